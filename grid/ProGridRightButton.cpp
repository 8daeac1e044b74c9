// The right button: it may select the cell it presses, and every press is reported.
#include "grid/ProGrid.h"

#include "controls/ProUtilCellText.h"

#include <algorithm>

void TProStringGrid::WMRButtonDown(TMessage& Message) {
  const int X = LParamX(Message.LParam), Y = LParamY(Message.LParam);
  // The default handling runs first, before the cell is worked out from the press position.
  RuntimeWndProc(Message);
  TGridCoord hit = MouseToCell(X, Y);
  const int ACol = hit.X, ARow = hit.Y;
  const bool inCells = ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount();
  // Selection happens only on a non-fixed cell, and not when the press lands on a cell already in
  // a disjunct cell selection, which then stays as it is.
  if (FMouseActions->SelectOnRightClick() && inCells && ACol >= FixedCols() && ARow >= FixedRows() &&
      !IsFixed(ACol, ARow) && !(FMouseActions->DisjunctCellSelect() && SelectedCells(ACol, ARow))) {
    const int rc = RealColIndex(ACol);
    if (!HasControlGraphic(rc, ARow)) {
      // With an OnRightClickCell handler the cell is only focused. Otherwise a left click is
      // played through MouseDown and MouseUp, so the usual click handling selects it.
      if (OnRightClickCell) {
        FocusCell(ACol, ARow);
      } else {
        MouseDown(mbLeft, 0, X, Y);
        MouseUp(mbLeft, 0, X, Y);
      }
    }
    if (ACol < ColCount() && ARow < RowCount()) {
      // Inside the current selection only OnSelectCell hears of the press, and its answer is not
      // used. Elsewhere the cursor moves to the base cell of a merged cell.
      if (Selection().Contains(ACol, ARow)) {
        bool canSelect = true;
        if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
      } else {
        const TPoint base = BaseCell(rc, ARow);
        const bool keepLeft = FNavigation.KeepHorizScroll();
        const int oldLeft = LeftCol();
        // With KeepHorizScroll the old left column is put back after the move, inside an update
        // lock so the interim scroll is not drawn.
        if (keepLeft) BeginUpdate();
        MoveColRow(RealToDisplCol(base.X), base.Y, true, true);
        if (keepLeft) {
          SetLeftCol(std::min(oldLeft, std::max(FixedCols(), ColCount() - 1)));
          EndUpdate();
        }
      }
    }
    if (FMouseActions->DisjunctRowSelect() && ARow < RowCount()) {
      const int r = FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow;
      // Ctrl, or DisjunctRowSelectNoCtrl, toggles the row. A plain press replaces the row
      // selection, except on one of several selected rows while a popup menu is set.
      if ((KeyShiftState() & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl()) {
        SetRowSelect(r, !RowSelect(r));
      } else if (!(RowSelectCount() > 1 && PopupMenu() && RowSelect(r))) {
        ClearRowSelect();
        SetRowSelect(r, true);
      }
    }
  }
  // Every press is reported, with -1 for both outside the cells.
  if (OnRightClickCell) OnRightClickCell(this, inCells ? ARow : -1, inCells ? ACol : -1);
  if (FURLShow && FURLEdit && inCells && !IsFixed(ACol, ARow) && IsURLText(Cells(RealColIndex(ACol), ARow))) {
    MoveColRow(ACol, ARow, true, true);
    if (CanFocus()) SetFocus();
    ShowInplaceEdit();
  }
}

void TProStringGrid::WMRButtonUp(TMessage& Message) {
  // The right button does not end an enhanced move.
  if (FEnhMoving && (GridState() == gsColMoving || GridState() == gsRowMoving)) {
    Message.Result = 0;
    return;
  }
  RuntimeWndProc(Message);
}
