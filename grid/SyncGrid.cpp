#include "grid/SyncGrid.h"
#include "grid/BaseGrid.h"

// The owner is told when the grid it follows is freed (its Notification lets go of it).
void TSyncGrid::SetGrid(TBaseGrid* Value) {
  if (Value == FOwner || Value == FGrid) return;
  if (FGrid && FOwner && !FGrid->Destroying()) FGrid->RemoveFreeNotification(FOwner);
  FGrid = Value;
  if (FGrid && FOwner) FGrid->FreeNotification(FOwner);
}

void TSyncGrid::Assign(const TPersistent* Source) {
  auto* s = dynamic_cast<const TSyncGrid*>(Source);
  if (!s) return;
  SetGrid(s->FGrid);
  FScrollHorizontal = s->FScrollHorizontal;
  FScrollVertical = s->FScrollVertical;
  FSelectionRow = s->FSelectionRow;
  FSelectionColumn = s->FSelectionColumn;
  FMoveRow = s->FMoveRow;
  FMoveColumn = s->FMoveColumn;
}
