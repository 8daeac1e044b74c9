// The left release and the double click: held buttons, the end of drags, check-box and radio
// releases and the header click that sorts.
#include "grid/ProGrid.h"

#include "platform/Clock.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Every drag and press flag is cleared first, so each early return below leaves no stale mouse
// state. A fixed-cell sizing release or a thumb drag then ends the release on its own. Otherwise a
// held cell button is released, disjunct selection is applied, moves and selection resizes are
// finished and the message goes to the runtime. Last come check-box and radio handlers and the
// header sort, unless the release ended a move, a size or a double click.
void TProStringGrid::WMLButtonUp(TMessage& Message) {
  const int X = LParamX(Message.LParam), Y = LParamY(Message.LParam);
  FColMoveFlg = FColSizeFlg = false;
  FMouseDownDisjunct = FMouseKeepDown = FMouseDownMove = false;
  FMouseSelectMode = msNormal;
  FMouseSelectStart = -1;
  if (FCtrlDown) {
    FCtrlDown = false;
    // A negative X means no cell was marked; the other bounds keep the repaint inside the current
    // column and row counts.
    if (FCtrlXY.X >= 0 && FCtrlXY.X < ColCount() && FCtrlXY.Y < RowCount()) RepaintCell(FCtrlXY.X, FCtrlXY.Y);
  }
  if (FFixedCellPushed) {
    FFixedCellPushed = false;
    InvalidateRect(FPushedFixedCell);
  }

  // A true result consumes the release: neither the runtime handler nor any click, selection or
  // sort runs.
  if (FixedSizingRelease(X, Y)) return;
  // A thumb drag only gives up mouse capture and returns, without passing the message to the
  // runtime.
  if (FThumbCell.X >= 0) {
    FThumbCell = {-1, -1};
    SetMouseCapture(false);
    return;
  }
  TGridCoord hit = MouseToCell(X, Y);
  const bool inCells = hit.X >= 0 && hit.Y >= 0;
  bool onButton = false;
  // onButton starts as whether the point is on any cell. After the held button is released, it
  // narrows to whether the point lies on that cell's button or expand rectangle. A release there
  // returns, so no click, selection or sort follows.
  if (FPushedCellButton.X >= 0) {
    onButton = inCells;
    ReleaseHeldButton(hit.X, hit.Y, X, Y);
    if (onButton) {
      const int rc = RealColIndex(hit.X);
      onButton = (HasButton(rc, hit.Y) && GetCellButtonRect(hit.X, hit.Y).Contains({X, Y})) ||
                 (HasExpand(rc, hit.Y) && GetExpandRect(rc, hit.Y).Contains({X, Y}));
    }
  }
  HideSizingHint();
  if (onButton) return;

  // OnClick fires only for fixed cells, and not when the release falls on a column-sizing border
  // in a fixed row.
  const bool fixedRelease = inCells && (hit.X < FixedCols() || hit.Y < FixedRows());
  if (FDoOnClick && fixedRelease &&
      !(hit.Y < FixedRows() && (Options() & goColSizing) && IsSizingBorder(X, Y)))
    Click();
  FDoOnClick = false;

  if (FSelectionClick && inCells && hit.X >= FixedCols() && hit.Y >= FixedRows()) {
    FSelectionClick = false;
    // When disjunct row selection is combined with an OLE drag source, a plain release first
    // clears the row selection. With Ctrl, or with the no-Ctrl option, the row's flag is flipped
    // and OnMouseUp is told ssCtrl whatever keys are down. The method then returns before the
    // runtime sees the message.
    const bool disjunctDrag = FMouseActions->DisjunctRowSelect() && FDragDropSettings.OleDropSource();
    const bool ctrl = (KeyShiftState() & ssCtrl) != 0;
    if (disjunctDrag && !ctrl) ClearRowSelect();
    if (disjunctDrag && (ctrl || FMouseActions->DisjunctRowSelectNoCtrl())) {
      // With persistent row selection the flag is keyed by RealRowIndex rather than by the
      // displayed row.
      const int row = FMouseActions->RowSelectPersistent() ? RealRowIndex(hit.Y) : hit.Y;
      SetRowSelect(row, !RowSelect(row));
      if (OnMouseUp) OnMouseUp(this, mbLeft, ssCtrl, X, Y);
      return;
    }
    // Column 0 of the current row is repainted both before and after the selection moves, so the
    // old and the new current row are both redrawn.
    const bool indicator = FixedCols() > 0 && Row() < RowCount();
    if (indicator) RepaintCell(0, Row());
    if (Options() & goRowSelect)
      SetSelection(TGridRect{FixedCols(), hit.Y, ColCount() - 1, hit.Y});
    else
      SetSelection(TGridRect{hit.X, hit.Y, hit.X, hit.Y});
    if (indicator && Row() < RowCount()) RepaintCell(0, Row());
  }

  // When this release unselects the clicked row, FSelChange is reset after the runtime handler.
  bool deselected = false;
  // The rows of the selection rectangle below the fixed rows join the disjunct set; for example
  // rows 3..5 with one fixed row marks 3, 4 and 5. Column 0 of a node row is excluded, and column
  // 0 with HotmailRowSelect skips this marking. With FDeselectState set, the clicked body row,
  // which must not be a footer, is then unmarked.
  if (FMouseActions->DisjunctRowSelect() && inCells && !(hit.X == 0 && IsNode(hit.Y))) {
    if (!(hit.X == 0 && FMouseActions->HotmailRowSelect())) {
      const TGridRect s = Selection();
      for (int r = std::max(s.Top, FixedRows()); r <= s.Bottom && r < RowCount(); ++r)
        SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(r) : r, true);
    }
    if (FDeselectState && hit.Y >= FixedRows() && hit.Y < RowCount() - FFixedFooters) {
      SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(hit.Y) : hit.Y, false);
      deselected = true;
    }
  }
  // This is the column counterpart; fixed right columns are never unmarked.
  if (FMouseActions->DisjunctColSelect() && inCells) {
    const TGridRect s = Selection();
    for (int c = std::max(s.Left, FixedCols()); c <= s.Right && c < ColCount(); ++c)
      SetColSelect(c, true);
    if (FDeselectState && hit.X >= FixedCols() && hit.X < ColCount() - FFixedRightCols)
      SetColSelect(hit.X, false);
  }
  FDeselectState = false;

  // A move or size that this release ends is no header click.
  const TGridState state = GridState();
  if (state == gsColMoving || state == gsRowMoving) FColMoveFlg = true;
  if (state == gsColSizing || state == gsRowSizing) FColSizeFlg = true;
  // The column or row moves from FMoveCell to the released cell only when the cursor still shows
  // crDrag, the target is a non-fixed cell and it differs from a valid FMoveCell.
  if (FEnhMoving) {
    FEnhMoving = false;
    FColMoveFlg = true;
    const bool drop = Screen->Cursor() == crDrag;
    Screen->SetCursor(crDefault);
    if (drop && state == gsColMoving && hit.X >= FixedCols() && hit.X != FMoveCell && FMoveCell >= 0)
      MoveColumn(FMoveCell, hit.X);
    else if (drop && state == gsRowMoving && hit.Y >= FixedRows() && hit.Y != FMoveCell && FMoveCell >= 0)
      MoveRow(FMoveCell, hit.Y);
    // The runtime must not move a second time.
    SetGridState(gsNormal);
  }
  // Handlers get FDropSelection as the old rectangle. OnSelectionResized sees Selection() after
  // FillFromResizedSelection, which may differ from the rectangle OnSelectionResize was given.
  if (FMouseResize) {
    FMouseResize = false;
    const TGridRect now = Selection();
    if (OnSelectionResize) OnSelectionResize(this, FDropSelection, now);
    FillFromResizedSelection();
    if (OnSelectionResized) OnSelectionResized(this, FDropSelection, Selection());
    SetGridState(gsNormal);
  }

  // The state is read before the runtime handles the message, since it may change there. Click
  // fires only for a release that ended a drag-select.
  const bool selecting = GridState() == gsSelecting;
  RuntimeWndProc(Message);
  if (selecting) Click();
  if (deselected) FSelChange = false;
  if (GridState() == gsSelecting) SetGridState(gsNormal);
  // A click on an open group's header row selects the whole group, after the runtime's own
  // selection of the clicked cell.
  if (FGrouping.AutoSelectGroup() && inCells && hit.X > 0 && IsNode(hit.Y) && !GetNodeState(hit.Y)) {
    // The group ends at hit.Y plus the span minus one, taking a span of at least 1 and clamping to
    // the last row. For example, a node at row 4 with span 3 in 20 rows gives last = 6. Disjunct
    // mode then marks rows 5 and 6; otherwise the selection covers rows 4..6 across all non-fixed
    // columns.
    const int last = std::min(RowCount() - 1, hit.Y + std::max(1, GetNodeSpan(hit.Y)) - 1);
    if (FMouseActions->DisjunctRowSelect()) {
      for (int r = hit.Y + 1; r <= last; ++r)
        SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(r) : r, true);
    } else {
      SetSelection(TGridRect{FixedCols(), hit.Y, ColCount() - 1, last});
    }
  }

  // Handlers may have changed the grid: look at the point again.
  hit = MouseToCell(X, Y);
  // A release that ended a move or a size, or that fell outside the cells, fires no check-box,
  // radio or sort handler.
  if (FColMoveFlg || FColSizeFlg || hit.X < 0 || hit.Y < 0) return;
  // Fixed columns take part only when the sort settings allow fixed columns.
  if (hit.X < FixedCols() && !FSortSettings.FixedCols()) return;
  const int rc = RealColIndex(hit.X);
  if (rc < 0) return;
  if (HasCheckBox(rc, hit.Y) && OnCheckBoxMouseUp) {
    bool checked = false;
    GetCheckBoxState(rc, hit.Y, checked);
    OnCheckBoxMouseUp(this, rc, hit.Y, checked);
  } else if (IsRadio(rc, hit.Y) && OnRadioMouseUp) {
    int idx = -1;
    GetRadioIdx(rc, hit.Y, idx);
    OnRadioMouseUp(this, rc, hit.Y, idx);
  }
  // A release that follows a border double click consumes FDblClk and skips the sort.
  if (FDblClk) {
    FDblClk = false;
    return;
  }
  hit = MouseToCell(X, Y);
  if (hit.X >= 0 && hit.Y >= 0) HeaderClickSort(hit.X, hit.Y, X, Y);
}

// The held button and mouse capture are cleared before any early return, so the button is always
// let go. The button is raised unless the held cell is a node row. ButtonClick fires when the
// release lands on the button of the base cell under the mouse, or when the held cell is a fixed
// trigger. A matching expand rectangle toggles the held cell and reports its new state.
void TProStringGrid::ReleaseHeldButton(int ACol, int ARow, int X, int Y) {
  const TPoint held = FPushedCellButton;
  FPushedCellButton = {-1, -1};
  SetMouseCapture(false);
  if (held.X < 0 || held.X >= ColCount() || held.Y >= RowCount()) return;
  const bool inCells = ACol >= 0 && ARow >= 0;
  bool enabled;
  // With the disabled look, enabling depends on whether the cell under the mouse is editable;
  // otherwise it depends on goEditing. Held fixed cells always proceed.
  if (inCells && !FControlLook.NoDisabledButtonLook())
    enabled = IsCellEditable(RealColIndex(ACol), ARow);
  else
    enabled = (Options() & goEditing) != 0;
  const bool heldFixed = held.X < FixedCols() || held.Y < FixedRows();
  if (!(enabled || FControlLook.NoDisabledButtonLook() || heldFixed)) return;
  if (!IsNode(held.Y)) PushButton(held.X, held.Y, false);
  if (!inCells) return;
  const int rc = RealColIndex(ACol);
  // BaseCell maps a merged cell to its base. The rectangle needs the display column bcol, while
  // HasButton takes the real column.
  const TPoint base = BaseCell(rc, ARow);
  const int bcol = RealToDisplCol(base.X);
  // Fixed columns act as buttons only with FFixedAsButtons; fixed rows always do.
  const bool fixedTrigger = (held.X < FixedCols() && FFixedAsButtons) || held.Y < FixedRows();
  if ((HasButton(base.X, base.Y) && GetCellButtonRect(bcol, base.Y).Contains({X, Y})) || fixedTrigger)
    ButtonClick(held.X, held.Y);
  if (held.X >= ColCount() || held.Y >= RowCount()) return;
  const int heldReal = RealColIndex(held.X);
  if ((HasExpand(base.X, base.Y) && GetExpandRect(base.X, base.Y).Contains({X, Y})) ||
      (fixedTrigger && HasExpand(heldReal, held.Y))) {
    const bool expanded = ToggleExpand(heldReal, held.Y);
    ExpandClick(held.X, held.Y, expanded);
  }
}

void TProStringGrid::HeaderClickSort(int ACol, int ARow, int X, int Y) {
  const int RealCol = RealColIndex(ACol);
  const TRect r = ComputeCellRect(ACol, ARow);
  // Row 0 keeps a 4-pixel band at each border for column sizing. For example, a cell Left of 100
  // and X of 103 gives a distance of 3, so the click does not sort.
  if (ARow == 0 && (Options() & goColSizing) && (std::abs(X - r.Left) < 4 || std::abs(r.Right - X) < 4))
    return;
  // The right 16 pixels are left to the fixed drop-down or the filter button.
  if (FControlLook.FixedDropDownButton() && X > r.Right - 16 &&
      (CanShowFixedDropDown(RealCol) || GetColumnFilter(RealCol)))
    return;
  // The press point FClickPos must also lie on the sort row, so a press elsewhere that is released
  // on the header does not sort. Grids with fewer than three rows are not sorted.
  const bool pressedHere = MouseToCell(FClickPos.X, FClickPos.Y).Y == FSortSettings.Row();
  if (ARow != FSortSettings.Row() || !pressedHere || FixedRows() <= 0 || IsInCheckBox(RealCol, ARow, X, Y) ||
      !FSortSettings.Show() || FColMoveFlg || RowCount() <= 2)
    return;
  // FIgnoreColumns gives the default, and OnCanSort may override it either way. A refused sort
  // only repaints the header cell.
  bool canSort = FIgnoreColumns.count(RealCol) == 0;
  if (OnCanSort) OnCanSort(this, RealCol, canSort);
  if (!canSort) {
    if (ACol < ColCount() && FSortSettings.Row() < RowCount()) RepaintCell(ACol, FSortSettings.Row());
    return;
  }
  HideInplaceEdit();
  InitSortXRef();
  // FSortTime covers everything below: splitting, sorting, re-merging and restoring the scroll
  // position.
  const std::int64_t start = Clock().NowMs();
  // Once the sort ends, LeftCol is restored and clamped. For example, an oldLeft of 7 with 5
  // columns and 1 fixed column gives min(7, max(1, 4)) = 4.
  const bool keepLeft = FNavigation.KeepHorizScroll() && (Options() & goRowSelect);
  const int oldLeft = LeftCol();
  if (keepLeft) BeginUpdate();
  // Merged cells would tear apart under the moved rows: split the merged columns, merge after.
  std::vector<int> mergedCols;
  // Listed merged columns are all split and then restored by MergeListedColumns. Otherwise every
  // column is scanned for a base cell with a vertical span in the body rows. The break records
  // each such column once, and re-merging passes true only for the first column.
  const bool listed = FSortSettings.AutoColumnMerge() && FMergedColumns.Count() > 0;
  if (listed) {
    SplitAllColumns();
  } else if (FSortSettings.AutoColumnMerge()) {
    for (int c = 0; c < TotalColCount(); ++c)
      for (int row = FixedRows(); row < RowCount() - FFixedFooters; ++row)
        if (IsBaseCell(c, row) && CellSpan(c, row).Y > 0) {
          mergedCols.push_back(c);
          break;
        }
    for (int c : mergedCols)
      SplitColumnCells(c);
  }
  if (FSortSettings.IndexShow()) {
    // The index key adds a column to the keys or turns its direction; a plain click sorts by
    // this column alone.
    const TShiftState held = KeyShiftState();
    const bool indexKey =
        FSortSettings.IndexSortKey() == ikShift ? (held & ssShift) != 0 : (held & ssCtrl) != 0;
    // A key column that is new gets the direction !FInitSortDescending, and an existing key column
    // flips. The first key then becomes the displayed sort column, or -1 when there are no keys.
    if (indexKey) {
      if (FSortIndexes.FindIndex(RealCol) < 0)
        FSortIndexes.AddIndex(RealCol, !FInitSortDescending);
      else
        FSortIndexes.ToggleIndex(RealCol);
    } else if (FSortIndexes.Count() == 1 && FSortIndexes.SortColumns(0) == RealCol) {
      FSortIndexes.ToggleIndex(RealCol);
    } else {
      FSortIndexes.Clear();
      FSortIndexes.AddIndex(RealCol, !FInitSortDescending);
    }
    if (HasNodes())
      QSortGroupIndexed();
    else
      QSortIndexed();
    FSortSettings.SetColumn(FSortIndexes.Count() > 0 ? FSortIndexes.SortColumns(0) : -1);
  } else {
    // Clicking the sorted column flips its direction. If it is already away from the initial
    // direction and FUndoSort is set, the click unsorts instead. With FInitSortDescending false,
    // successive clicks give ascending, then descending, then unsorted when there are no nodes.
    bool unsort = false;
    const bool wasDescending = FSortSettings.Descending();
    if (FSortSettings.Column() == RealCol) {
      if (wasDescending != FInitSortDescending && FUndoSort)
        unsort = true;
      else
        FSortSettings.SetDescending(!wasDescending);
    } else {
      FSortSettings.SetDescending(FInitSortDescending);
      FSortSettings.SetColumn(RealCol);
    }
    if (HasNodes()) {
      QSortGroup();
    } else if (unsort) {
      QUnSort();
      FSortSettings.SetColumn(-1);
    } else {
      QSort();
    }
  }
  for (std::size_t i = 0; i < mergedCols.size(); ++i)
    MergeColumnCells(mergedCols[i], i == 0);
  if (listed) MergeListedColumns();
  if (keepLeft) {
    SetLeftCol(std::min(oldLeft, std::max(FixedCols(), ColCount() - 1)));
    EndUpdate();
  }
  FSortTime = Clock().NowMs() - start;
  // ClickSort receives the final sort column, which is -1 after an unsort.
  if (FControlList.Count() > 0) CellControlsUpdate(false);
  ClickSort(FSortSettings.Column());
}

void TProStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Left releases, and right releases with SelectOnRightClick, report the selection as it stood
  // before the release.
  const bool notice = Button == mbLeft || (Button == mbRight && FMouseActions->SelectOnRightClick());
  const TGridRect before = Selection();
  FilterListRelease(X, Y);
  FDropDownDown = false;
  // A size dragged out of the grid is cancelled.
  if ((GridState() == gsColSizing && X > Width()) || (GridState() == gsRowSizing && Y > Height())) {
    SetGridState(gsNormal);
    return;
  }
  const TGridCoord cell = MouseToCell(X, Y);
  // OnSelectCell receives the base cell in display coordinates. Shift marks the clicked cell
  // itself, Ctrl toggles the base cell and a plain click leaves only the base cell marked. A fixed
  // cell clears the marks unless Ctrl is held.
  if (FMouseActions->DisjunctCellSelect() && Button == mbLeft && cell.X >= 0 && cell.Y >= 0) {
    const int rc = RealColIndex(cell.X);
    const TPoint base = BaseCell(rc, cell.Y);
    const int bcol = RealToDisplCol(base.X);
    const bool fixed = cell.X < FixedCols() || cell.Y < FixedRows();
    if (!fixed) {
      bool canSelect = true;
      if (OnSelectCell) OnSelectCell(this, bcol, base.Y, canSelect);
      if (!canSelect) return;
      if (Shift & ssShift) {
        SetSelectedCells(cell.X, cell.Y, true);
      } else if (Shift & ssCtrl) {
        SetSelectedCells(bcol, base.Y, !SelectedCells(bcol, base.Y));
      } else {
        ClearSelectedCells();
        SetSelectedCells(bcol, base.Y, true);
      }
    } else if (!(Shift & ssCtrl)) {
      ClearSelectedCells();
    }
  }
  if (notice) SelectionChanged(before.Left, before.Top, before.Right, before.Bottom);
  // A right release during a move returns before the base class can end the move.
  if (Button == mbRight && (GridState() == gsColMoving || GridState() == gsRowMoving)) return;
  // The size change the base makes on release is the user's resize.
  FColSized = GridState() == gsColSizing && FColClicked >= 0;
  FRowSized = GridState() == gsRowSizing && FRowClicked >= 0;
  TBaseGrid::MouseUp(Button, Shift, X, Y);
  FColSized = FRowSized = false;
  const TGridRect after = Selection();
  // A second notice goes out only when the release changed the selection.
  if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

// FForceSel is set for range-select-and-edit on cells without a control graphic, and every exit
// path clears it.
void TProStringGrid::WMLButtonDblClk(TMessage& Message) {
  const int X = LParamX(Message.LParam), Y = LParamY(Message.LParam);
  TGridCoord hit = MouseToCell(X, Y);
  int ACol = hit.X, ARow = hit.Y;
  if (FMouseActions->RangeSelectAndEdit() && ACol >= 0 && ARow >= 0 &&
      !HasControlGraphic(RealColIndex(ACol), ARow))
    FForceSel = true;
  // Outside the columns, the double click is handled as one on row 0 of the last column, unless
  // FFixedRowAlways is set or the grid is empty.
  if (ACol < 0) {
    if (FFixedRowAlways || ColCount() == 0 || RowCount() == 0) {
      RuntimeWndProc(Message);
      FForceSel = false;
      return;
    }
    ACol = ColCount() - 1;
    ARow = 0;
  }
  if (ARow < 0) {
    RuntimeWndProc(Message);
    FForceSel = false;
    return;
  }

  // Within 3 pixels of a cell's left border, the previous column is sized if it is not fixed; for
  // example, a left border at 200 and X of 202 sizes ACol - 1. Near the right border, this column
  // is sized. FDblClk is set even when no column is sized, so the following release skips the
  // sort.
  if (ARow < FixedRows() && (Options() & goColSizing) && FMouseActions->AutoSizeColOnDblClick()) {
    const TRect r = ComputeCellRect(ACol, ARow);
    int sized = -1;
    if (std::abs(X - r.Left) <= 3) {
      FDblClk = true;
      if (ACol - 1 >= FixedCols()) sized = ACol - 1;
    } else if (std::abs(r.Right - X) <= 3 && ACol >= FixedCols()) {
      FDblClk = true;
      sized = ACol;
    }
    if (sized >= 0) {
      bool allow = true;
      if (OnColumnSize) OnColumnSize(this, sized, allow);
      if (allow && sized < ColCount()) {
        AutoSizeCol(sized, 0);
        if (OnEndColumnSize) OnEndColumnSize(this, sized);
      }
      FForceSel = false;
      RuntimeWndProc(Message);
      return;
    }
  }

  const int rc = RealColIndex(ACol);
  if (ACol < ColCount() && ARow < RowCount()) {
    // A double click on a button or expand rectangle returns without the runtime handler or
    // OnDblClickCell.
    if ((HasButton(rc, ARow) && GetCellButtonRect(ACol, ARow).Contains({X, Y})) ||
        (HasExpand(rc, ARow) && GetExpandRect(rc, ARow).Contains({X, Y}))) {
      FForceSel = false;
      return;
    }
    if (HasControlGraphic(rc, ARow)) {
      RuntimeWndProc(Message);
      FForceSel = false;
      return;
    }
  }
  RuntimeWndProc(Message);
  if (OnDblClickCell) OnDblClickCell(this, ARow, ACol);

  if (ACol < ColCount() && ARow < RowCount()) {
    // RangeSelectAndEdit is forced true only around the editability check and ShowInplaceEdit,
    // then restored.
    if (FMouseActions->EditOnDblClickOnly()) {
      const bool range = FMouseActions->RangeSelectAndEdit();
      FMouseActions->SetRangeSelectAndEdit(true);
      if (IsEditable(RealColIndex(ACol), ARow)) {
        SetOptions(Options() | goEditing);
        FOldCol = ACol;
        FOldRow = ARow;
        ShowInplaceEdit();
      }
      FMouseActions->SetRangeSelectAndEdit(range);
    } else if (FMouseActions->RangeSelectAndEdit() && IsEditable(RealColIndex(ACol), ARow)) {
      SetOptions(Options() | goEditing);
      // A left press is replayed 4 pixels inside the top-left corner of the base cell, so a merged
      // cell is entered at its base.
      const TPoint base = BaseCell(RealColIndex(ACol), ARow);
      const TRect b = ComputeCellRect(RealToDisplCol(base.X), base.Y);
      MouseDown(mbLeft, 0, b.Left + 4, b.Top + 4);
    }
  }
  FForceSel = false;
  if (ACol < ColCount() && ARow < RowCount()) {
    // Fixed cells whose edit mode is fceDblClick start fixed-cell editing after all the other
    // double-click handling.
    if ((ARow < FixedRows() && FMouseActions->FixedRowsEdit() == fceDblClick) ||
        (ACol < FixedCols() && FMouseActions->FixedColsEdit() == fceDblClick))
      StartFixedCellEdit(ACol, ARow);
  }
}
