// Opening and closing the editor over the current cell, the editability queries and the
// end-of-edit message.
#include "grid/ProGrid.h"

#include "grid/ProGridUnit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// Any one of the editing option, range-select-and-edit or FEditDisable hands the answer to the
// per-cell check; with none set, no cell is editable.
bool TProStringGrid::IsEditable(int ACol, int ARow) {
  if (!(Options() & goEditing) && !FMouseActions->RangeSelectAndEdit() && !FEditDisable) return false;
  return IsCellEditable(ACol, ARow);
}

bool TProStringGrid::IsCellEditable(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  const TPoint base = BaseCell(ACol, ARow);
  bool canEdit = true;
  // canEdit starts true, so a cell with no CanEditCell handler counts as editable.
  CanEditCell(base.X, base.Y, canEdit);
  if (!canEdit) return false;
  // IsFixedCell works on display columns, as IsFixed asks it.
  bool fixed = false;
  IsFixedCell(RealToDisplCol(base.X), base.Y, fixed);
  return !fixed;
}

void TProStringGrid::CheckBoxClick(int ACol, int ARow, bool State) {
  if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}

void TProStringGrid::ShowInplaceEdit() {
  const TPoint base = BaseCell(RealColIndex(Col()), Row());
  // A cell showing a control graphic gets no text editor.
  if (base.X >= 0 && HasControlGraphic(base.X, base.Y)) return;
  // Scrolls the current cell into view before the editor opens.
  if (Row() < TopRow()) SetTopRow(Row());
  if (Col() < LeftCol()) SetLeftCol(Col());
  ShowEditor();
  // Edit mode is entered only if the editor actually became visible.
  if (InplaceEditor() && InplaceEditor()->Visible()) FEditMode = true;
}

void TProStringGrid::ShowCellEdit() {
  Perform(WM_KEYDOWN, VK_F2, 0);
}

void TProStringGrid::HideInplaceEdit() {
  if (!FEditMode) return;
  HideEditor();
  CommitSpecialEdit(Col(), Row());
  FEditMode = false;
  SelectCell(Col(), Row());
}

void TProStringGrid::SimulateCellClick(int ACol, int ARow) {
  const TRect r = CellRect(ACol, ARow);
  FForceSel = true;
  // The program's mouse handlers are detached so this synthetic click never reaches them, then put
  // back.
  TMouseEvent down = std::move(OnMouseDown), up = std::move(OnMouseUp);
  OnMouseDown = nullptr;
  OnMouseUp = nullptr;
  // Clicks 2 pixels inside the top-left corner: a cell at (100, 40) is clicked at (102, 42).
  MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
  MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
  OnMouseDown = std::move(down);
  OnMouseUp = std::move(up);
  FForceSel = false;
}

void TProStringGrid::SaveOldCell(int ACol, int ARow) {
  FOldCol = ACol;
  FOldRow = ARow;
  // Kept so a refused value can restore the modified flag.
  FOldModifiedValue = FGridModified;
  const int rc = RealColIndex(ACol);
  FOldCellText = rc >= 0 && ARow >= 0 && ARow < RowCount() ? GridCells(rc, ARow) : std::string();
}

void TProStringGrid::PostEditDone(int ACol, int ARow) {
  if (OnEditingDone) OnEditingDone(this);
  FEditMode = false;
  // The message is posted, so it is handled later, with the column in wParam and the row in
  // lParam.
  PostMessage(this, GridEditDoneMessage(), static_cast<WPARAM>(ACol), static_cast<LPARAM>(ARow));
}
