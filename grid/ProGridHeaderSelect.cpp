// A press on the fixed cells that selects: the corner selects every normal cell, a column header
// its column, a row header its row; Shift extends from the selection that was there.
#include "grid/ProGrid.h"

#include <algorithm>

bool TProStringGrid::PressHeaderSelect(int ACol, int ARow, TShiftState Held) {
  const bool corner = ACol < FixedCols() && ARow < FixedRows();
  const bool colHeader = ARow < FixedRows() && ACol >= FixedCols();
  const bool rowHeader = ACol < FixedCols() && ARow >= FixedRows();
  const bool ranges = (Options() & goRangeSelect) != 0;
  const bool all = corner && FMouseActions->AllSelect() && ranges && FMouseSelectMode == msAll;
  const bool cols = colHeader && FMouseActions->ColSelect() && ranges && FMouseSelectMode == msColumn;
  const bool rows = rowHeader && FMouseActions->RowSelect() && FMouseSelectMode == msRow;
  if (!all && !cols && !rows) return false;

  // The anchor of a Shift press is the selection before the grid hides it.
  const TGridRect anchor = Selection();
  const TGridCoord oldCell{Col(), Row()};
  if (rows) {
    if (InplaceEditor() && InplaceEditor()->Visible() && CanFocus()) SetFocus();
  } else if (CanFocus()) {
    SetFocus();
  }
  HideSelection();
  if (!all && FMouseActions->DisjunctCellSelect()) ClearSelectedCells();

  TGridRect next{};
  if (all) {
    next = {FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
    GetCornerSelectRect(next);
  } else if (cols) {
    int left = ACol, right = ACol;
    if (Held & ssShift) {
      if (ACol < anchor.Left)
        right = anchor.Right;
      else
        left = anchor.Left;
    }
    next = {left, FixedRows(), right, RowCount() - 1};
    FMouseSelectStart = ACol;
  } else {
    const int top = (Held & ssShift) ? std::min(ARow, anchor.Top) : ARow;
    const int bottom = (Held & ssShift) ? std::max(ARow, anchor.Top) : ARow;
    next = {FixedCols(), top, ColCount() - 1, bottom};
    FMouseSelectStart = ARow;
  }
  SetSelection(next);
  FSelHidden = false;
  // Whatever the grid was editing ends as when the focus goes.
  DoExit();
  if (FActiveCellShow) RepaintActiveHeaders(oldCell.X, oldCell.Y, Row(), Col());
  if (rows && !FRowIndicator.Empty()) RepaintCol(0);
  return true;
}

void TProStringGrid::HeaderDragEdgeScroll(int Y) {
  // A row-header drag near the bottom edge brings the next row in; over the first fixed row it
  // brings back the row above the top one.
  if (FMouseSelectStart < 0 || FMouseSelectMode != msRow || !FMouseActions->RowSelect()) return;
  if (Y >= GridClientHeight() - 4) {
    if (TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
  } else if (FixedRows() > 0 && Y >= 0 && Y < RowHeights(0) && TopRow() > FixedRows()) {
    SetTopRow(TopRow() - 1);
    const int r = TopRow();
    SetSelection(TGridRect{FixedCols(), std::min(FMouseSelectStart, r), ColCount() - 1,
                           std::max(FMouseSelectStart, r)});
  }
}
