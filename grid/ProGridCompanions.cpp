// The objects a grid uses but does not own: the image list of its cells, the named pictures, the
// cell checker and the grid kept in step. Each may be freed first; the grid then lets go of it, so no later
// paint or edit reaches freed memory.
#include "controls/PictureContainer.h"
#include "grid/ProGrid.h"
#include "grid/ProStringGridCheck.h"
#include "platform/ui/ImageList.h"

void TProStringGrid::SetCellChecker(TProStringGridCheck* Value) {
  if (Value == FCellChecker) return;
  if (FCellChecker) FCellChecker->RemoveFreeNotification(this);
  FCellChecker = Value;
  if (FCellChecker) FCellChecker->FreeNotification(this);
}

void TProStringGrid::SetPictureContainer(TPictureContainer* Value) {
  if (Value == FPictureContainer) return;
  if (FPictureContainer) FPictureContainer->RemoveFreeNotification(this);
  FPictureContainer = Value;
  if (FPictureContainer) FPictureContainer->FreeNotification(this);
  if (!Destroying()) Invalidate();
}

void TProStringGrid::SetGridImages(TImageList* Value) {
  if (Value == FGridImages) return;
  if (FGridImages) FGridImages->UnregisterLink(this);
  FGridImages = Value;
  // A list freed with the grid's own form (before the form's components go) finds the grid
  // marked as destroying: it is let go of without a repaint.
  if (FGridImages)
    FGridImages->RegisterLink(
        this,
        [this] {
          if (!Destroying()) Invalidate();
        },
        [this] {
          FGridImages = nullptr;
          if (!Destroying()) Invalidate();
        });
  if (!Destroying()) Invalidate();
}

void TProStringGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TBaseGrid::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FCellChecker) FCellChecker = nullptr;
  if (AComponent == FPictureContainer) {
    FPictureContainer = nullptr;
    if (!Destroying()) Invalidate();
  }
  if (FSyncGrid && AComponent == FSyncGrid->Grid()) FSyncGrid->SetGrid(nullptr);
}

void TProStringGrid::CurrentCellChanged() {
  TBaseGrid::CurrentCellChanged();
  TBaseGrid* other = FSyncGrid ? FSyncGrid->Grid() : nullptr;
  if (!other || other->Destroying()) return;
  // A grid following back stops here: its move lands where this grid already is.
  const bool col = FSyncGrid->SelectionColumn() && Col() < other->ColCount() && Col() != other->Col();
  const bool row = FSyncGrid->SelectionRow() && Row() < other->RowCount() && Row() != other->Row();
  if (col && row)
    other->MoveColRow(Col(), Row(), true, true);
  else if (col)
    other->SetCol(Col());
  else if (row)
    other->SetRow(Row());
}
