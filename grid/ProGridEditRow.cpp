// The row an edit found: an edit cancelled leaves its row as it was, whatever the edit's change
// events set in the row's other cells while it was open (a length that follows a type, a cell
// made read-only).
#include "grid/GridCombo.h"
#include "grid/ProGrid.h"
#include "grid/ProInplaceEdit.h"

void TProStringGrid::KeepEditRow() {
  const int row = Row();
  const int cols = TotalColCount();
  FEditRow.Row = row;
  FEditRow.Texts.resize(static_cast<std::size_t>(cols));
  FEditRow.ReadOnly.resize(static_cast<std::size_t>(cols));
  for (int c = 0; c < cols; ++c) {
    FEditRow.Texts[static_cast<std::size_t>(c)] = GridCells(c, row);
    FEditRow.ReadOnly[static_cast<std::size_t>(c)] = ReadOnly(c, row);
  }
}

void TProStringGrid::RestoreEditRow() {
  const int row = FEditRow.Row;
  // A row that is no longer where the edit found it (the rows changed meanwhile) is left alone.
  if (row != Row() || row < 0 || row >= RowCount() ||
      static_cast<int>(FEditRow.Texts.size()) != TotalColCount())
    return;
  for (int c = 0; c < TotalColCount(); ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (GridCells(c, row) != FEditRow.Texts[i]) SetCells(c, row, FEditRow.Texts[i]);
    if (ReadOnly(c, row) != FEditRow.ReadOnly[i]) SetReadOnly(c, row, FEditRow.ReadOnly[i]);
  }
}

void TProStringGrid::CancelEdit() {
  auto* text = dynamic_cast<TProInplaceEdit*>(InplaceEditor());
  const bool textShown = text && text->Visible();
  if (!FEditMode && !textShown) return;
  const bool modified = FOldModifiedValue;
  if (FSpecialEditor) {
    const bool combo = FEditControl == edComboList || FEditControl == edComboEdit;
    // The list closes without its choice; the commit then stores nothing.
    if (combo && FEditCombo && FEditCombo->DroppedDown()) FEditCombo->SetDroppedDown(false);
    FComboTouched = false;
    // The other special editors store nothing when told the edit was undone (the check box never
    // stores).
    if (!combo && FEditControl != edCheckBox) SetEditRestored(true);
  } else if (textShown) {
    text->ShowStored(FCellCache);
  }
  if (FEditMode)
    HideInplaceEdit();
  else
    HideEditor();
  RestoreEditRow();
  SetModified(modified);
}
