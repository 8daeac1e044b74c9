// The grid's keyboard: its own commands around the runtime grid's moves (key down, the typed
// character, key up), Tab navigation and appending rows from the keyboard.
#include "grid/ProGrid.h"
#include "grid/SearchPanel.h"

#include "controls/ProUtilText.h"
#include "platform/Locale.h"
#include "platform/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyState.h"

#include <algorithm>

namespace {
// GetKeyState sets the high bit, so the value is negative, while the key is held down.
bool IsDown(int vk) {
  return GetKeyState(vk) < 0;
}
// In virtual-key order this range holds exactly Left, Up, Right and Down.
bool IsArrow(unsigned Key) {
  return Key >= VK_LEFT && Key <= VK_DOWN;
}
// Covers Page Up, Page Down, End, Home and the four arrows, which are contiguous virtual-key
// codes.
bool IsPageToArrow(unsigned Key) {
  return Key >= VK_PRIOR && Key <= VK_DOWN;
}
// Mini-HTML form controls take their own keys and characters.
bool HoldsFormControl(const std::string& Text) {
  // Any positive position counts as the cell holding a form control, wherever the tag appears in
  // the text.
  return PosInUpperCase("<CONTROL", Text) > 0;
}
// A floating footer of the fixed-last-row style is the grid's last row; the other styles show
// their panel below the rows and take none of them.
bool FooterIsLastRow(const TFloatingFooter& Footer) {
  return Footer.Visible() && Footer.FooterStyle() == fsFixedLastRow;
}
} // namespace

// Reads the live keyboard, not the message. Alt is taken only from the left Alt key, so the right
// Alt key never sets ssAlt here.
TShiftState TProStringGrid::KeyShiftState() {
  TShiftState s = 0;
  if (IsDown(VK_CONTROL)) s |= ssCtrl;
  if (IsDown(VK_SHIFT)) s |= ssShift;
  if (IsDown(VK_LMENU)) s |= ssAlt;
  return s;
}

int TProStringGrid::FirstNavCol() const {
  return FixedCols();
}

// Example: ColCount 10, FixedCols 2 and FFixedRightCols 12 give min(12, 8) = 8, so the count never
// exceeds the non-fixed columns.
int TProStringGrid::NumFixedRightCols() const {
  // Right fixed columns are the last displayed ones; hidden columns never count among them.
  return std::min(FFixedRightCols, std::max(0, ColCount() - FixedCols()));
}

// With a last-row footer the normal rows end at RowCount-2 and FFixedFooters is not subtracted.
// Otherwise, with RowCount 12 and 2 fixed footers, the last normal row is 9.
bool TProStringGrid::IsLastNormalRow() const {
  if (FooterIsLastRow(FFloatingFooter)) return Row() + 2 == RowCount();
  return Row() + 1 == RowCount() - FFixedFooters;
}

int TProStringGrid::NearestNormalRow(int ARow) const {
  // A footer row is the last row, counted once whether or not it is a fixed footer.
  const int last = FooterIsLastRow(FFloatingFooter) ? RowCount() - 2 : RowCount() - FFixedFooters - 1;
  // Clamps into [FixedRows, last]. With RowCount 10, 1 fixed footer and 1 fixed row, last is 8:
  // ARow 9 gives 8 and ARow 0 gives 1. If there are no normal rows, max wins and the result is
  // FixedRows.
  return std::max(FixedRows(), std::min(ARow, last));
}

// With editing on a cell qualifies only if it is editable, checked by its real column. Otherwise
// any non-fixed cell qualifies. OnSelectCell sees every probed cell and may overturn the verdict
// through its flag.
bool TProStringGrid::CanTabToCell(int ACol, int ARow) {
  bool can = (Options() & goEditing) ? IsEditable(RealColIndex(ACol), ARow) : !IsFixed(ACol, ARow);
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

// Scans every column, fixed ones included, and relies on CanTabToCell to reject them. Returns -1
// when the row has no stop, which NextTabCell turns into Stay.
int TProStringGrid::FirstTabCol(int ARow) {
  for (int c = 0; c < ColCount(); ++c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

// Mirror of FirstTabCol, scanning from the right. It returns -1 when no column qualifies.
int TProStringGrid::LastTabCol(int ARow) {
  for (int c = ColCount() - 1; c >= 0; --c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

// Reports only a selection that differs from FMoveSelection, then stores it. WMKeyDown resets
// FMoveSelection on entry, so each keystroke reports at most the net change.
void TProStringGrid::ReportSelectionChange() {
  const TGridRect s = Selection();
  if (s == FMoveSelection) return;
  SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  FMoveSelection = s;
}

// CanAddRow may veto through its flag, in which case nothing changes.
void TProStringGrid::AutoAppendRow() {
  bool allow = true;
  CanAddRow(allow);
  if (!allow) return;
  const bool footerRow = FooterIsLastRow(FFloatingFooter);
  // Example: with RowCount 6 and the footer at row 5, AppendRow makes 7 rows. Row 5 becomes the
  // cleared new row and the saved texts go to row 6.
  if (footerRow) {
    // The footer stays the last row: its texts move down into the new row.
    std::vector<std::string> footer;
    for (int c = 0; c < TotalColCount(); ++c)
      footer.push_back(GridCells(c, RowCount() - 1));
    AppendRow();
    ClearRows(RowCount() - 2, 1);
    for (int c = 0; c < TotalColCount(); ++c)
      SetGridCells(c, RowCount() - 1, footer[c]);
  } else {
    AppendRow();
    ClearRows(RowCount() - 1, 1);
  }
  // When footer rows sit below the normal rows, the current row is moved down one here.
  if (footerRow || FFixedFooters > 0) SetRow(Row() + 1);
  if (FFloatingFooter.Visible()) CalcFooter(-1);
  // The handler receives RowCount - FFixedFooters - 1; for example 8 rows and 1 fixed footer give
  // 6.
  if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
}

// --- Tab navigation ------------------------------------------------------------------------------

// One step of the walk from cell `at`, without moving the current cell. `Stay` when the step has
// no cell to go to; `AtEnd` when it wrapped past the end of the grid.
struct TProStringGrid::TTabStep {
  // The display column and row reached. It only counts when Stay is false.
  TGridCoord Cell;
  bool AtEnd = false;
  bool Stay = false;
};

TProStringGrid::TTabStep TProStringGrid::NextTabCell(TGridCoord at, bool Backward) {
  TTabStep step;
  // Right fixed columns are never Tab targets.
  const int lastCol = ColCount() - NumFixedRightCols() - 1;
  // The last-row footer is excluded only when there are no fixed footers, so a footer is counted
  // once. Example: 10 rows, no fixed footers and a footer row give lastRow 8.
  const int lastRow =
      RowCount() - FFixedFooters - (FooterIsLastRow(FFloatingFooter) && FFixedFooters == 0 ? 1 : 0) - 1;
  const int nav = FirstNavCol();
  int c = at.X, r = at.Y;
  auto finish = [&](int col, int row) {
    if (col < 0) {
      step.Stay = true; // the row reached has no cell Tab may stop on
      return step;
    }
    step.Cell = {col, row};
    return step;
  };
  // adLeftRight walks along a row and then on to the next row; any other direction walks down a
  // column and then on to the next column.
  const bool rowMode = FNavigation.TabAdvanceDirection() == adLeftRight;
  if (Backward) {
    if (!rowMode) {
      // Column mode backward: up one row. From the top row the walk goes to lastRow of the
      // previous column, or from the first navigable column it wraps to lastCol.
      if (r > FixedRows()) return finish(c, r - 1);
      return finish(c > nav ? c - 1 : lastCol, lastRow);
    }
    // Row mode backward: take the nearest stop to the left that is also the base cell of any
    // merge. Failing that, take the last stop of the previous row, or of lastRow from the top,
    // snapped to its merge's base cell.
    if (c > nav) {
      for (int k = c - 1; k >= nav; --k)
        if (CanTabToCell(k, r) && IsBaseCell(RealColIndex(k), r)) return finish(k, r);
      const int row = r > FixedRows() ? r - 1 : lastRow;
      const int col = LastTabCol(row);
      if (col < 0) return finish(col, row);
      const TPoint base = BaseCell(col, row);
      return finish(base.X, base.Y);
    }
    // At or left of the first navigable column: the rightmost column that is a stop in this row is
    // kept, one row up (or lastRow from the top). With no such column the step is Stay.
    for (int k = lastCol; k >= FixedCols(); --k)
      if (CanTabToCell(k, r)) return finish(k, r > FixedRows() ? r - 1 : lastRow);
    return finish(-1, r);
  }
  if (!rowMode) {
    // The span's Y is the count of extra rows a merged cell covers. Example: row 3 with span 2
    // continues at row 6 if that is within lastRow; otherwise the walk goes to the top of the next
    // column.
    const int span = CellSpan(RealColIndex(c), r).Y;
    if (r + span + 1 <= lastRow) return finish(c, r + span + 1);
    if (c < lastCol) return finish(c + 1, FixedRows());
    // Past the last column the walk wraps to the first navigable column and is flagged AtEnd.
    step.AtEnd = true;
    return finish(nav, FixedRows());
  }
  // The span's X counts extra merged columns, so the search starts after the merge. Example:
  // column 2 with spanX 1 starts at column 4. A negative column has no span.
  const int spanX = c >= 0 ? CellSpan(RealColIndex(c), r).X : 0;
  if (c + spanX + 1 <= lastCol) {
    for (int k = c + spanX + 1; k <= lastCol; ++k)
      if (CanTabToCell(k, r)) return finish(k, r);
    // No stop remains to the right. The next row is used, falling back to FixedCols when it has no
    // stop. On the last row the walk wraps to the top and is flagged AtEnd.
    if (r < lastRow) {
      const int col = FirstTabCol(r + 1);
      return finish(col < 0 ? FixedCols() : col, r + 1);
    }
    step.AtEnd = true;
    return finish(FirstTabCol(FixedRows()), FixedRows());
  }
  // The merge reaches past lastCol: the walk scans the following rows for the first one that has a
  // stop.
  if (r < lastRow) {
    for (int row = r + 1; row <= lastRow; ++row) {
      const int col = FirstTabCol(row);
      if (col >= 0) return finish(col, row);
    }
  }
  // The last normal row: wrap, or append a row to Tab into.
  int row = FixedRows();
  // A row is added only when Tab does not leave the grid at the end and AdvanceInsert is on, and
  // CanAddRow may still refuse.
  if (!FNavigation.TabToNextAtEnd() && FNavigation.AdvanceInsert()) {
    bool allow = true;
    CanAddRow(allow);
    if (allow) {
      // The new row goes before the footer row so the footer stays last. Otherwise the grid grows
      // by one and the new row is the last.
      if (FooterIsLastRow(FFloatingFooter)) {
        InsertRows(RowCount() - 1, 1);
        row = RowCount() - 2;
      } else {
        SetRowCount(RowCount() + 1);
        row = RowCount() - 1;
      }
      if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
    }
  }
  step.AtEnd = true;
  // AtEnd is set even for an added row. A row without a stop yields Stay through finish.
  return finish(FirstTabCol(row), row);
}

bool TProStringGrid::TabNavigate(bool Backward) {
  // OnKeyDown sees a synthetic Tab, with Shift for backward. If the handler changes the key, the
  // Tab counts as handled and nothing moves.
  if (OnKeyDown) {
    std::uint16_t key = VK_TAB;
    OnKeyDown(this, key, Backward ? TShiftState(ssShift) : TShiftState(0));
    if (key != VK_TAB) return true;
  }
  // Guards against re-entry: a call arriving while a walk from this same cell is running returns
  // at once. The marks are cleared to -1 before returning.
  if (Col() == FLastTabCol && Row() == FLastTabRow) return true;
  FLastTabCol = Col();
  FLastTabRow = Row();
  const TGridCoord start{Col(), Row()};
  const bool editing = (Options() & goEditing) != 0;
  bool result = true;
  // A walk that skips cells it may not stop on ends after one pass over the grid.
  long long budget = static_cast<long long>(std::max(1, ColCount())) * std::max(1, RowCount()) + 1;
  TGridCoord at = start;
  bool found = false;
  while (budget-- > 0) {
    const TTabStep step = NextTabCell(at, Backward);
    if (step.Stay) break;
    at = step.Cell;
    // Leaving the grid: Tab is posted to the parent and false is returned.
    if (step.AtEnd && FNavigation.TabToNextAtEnd() && Parent()) {
      // The dialog moves the focus on after this message.
      PostMessage(Parent(), WM_KEYDOWN, VK_TAB, 0);
      result = false;
      found = true;
      break;
    }
    // Steps over cells that are not editable while editing. Moving forward it also steps over
    // cells inside a merge that are not its base; backward steps already land on base cells in row
    // mode.
    const bool skip = (editing && !IsEditable(RealColIndex(at.X), at.Y)) ||
                      (!Backward && !IsBaseCell(RealColIndex(at.X), at.Y));
    if (!skip) {
      found = true;
      break;
    }
    // Coming back round to the start cell ends the walk without moving.
    if (at == start) break;
  }
  if (found && !(at == start)) {
    // FForceSel is true only while the move runs. The row is set first, then MoveColRow moves both
    // coordinates.
    FForceSel = true;
    if (at.Y != Row()) SetRow(at.Y);
    MoveColRow(at.X, at.Y, true, true);
    FForceSel = false;
  }
  // Auto-edit opens the new cell as a click would, except on cells showing a control graphic.
  if (FNavigation.AdvanceAutoEdit() && found && !(at == start) &&
      !HasControlGraphic(RealColIndex(Col()), Row()))
    SimulateCellClick(Col(), Row());
  FLastTabCol = -1;
  FLastTabRow = -1;
  // With AlwaysEdit the grid takes the focus back after the move.
  if (FNavigation.AlwaysEdit() && CanFocus()) SetFocus();
  return result;
}

// --- Key down ------------------------------------------------------------------------------------

bool TProStringGrid::HomeEndKey(std::uint16_t Key, TShiftState Shift) {
  // Returns true when the key was handled here; false leaves Home/End to the runtime grid.
  const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift;
  const bool rowSelect = (Options() & goRowSelect) != 0;
  const THomeEndAction mode = FNavigation.HomeEndKey();
  // A grid kept to its single fixed row has no rows to move between.
  const bool single = FFixedRowAlways && RowCount() == 1;
  const int oldRow = Row();
  const int oldLeft = LeftCol();
  // With row select and KeepHorizScroll, the horizontal scroll from before the key is restored
  // inside an update bracket.
  auto keepLeft = [&] {
    if (rowSelect && FNavigation.KeepHorizScroll()) {
      StartUpdate();
      SetLeftCol(oldLeft);
      ResetUpdate();
    }
  };
  // For disjunct row marks: without Shift, old marks are cleared. With Shift, the selection spans
  // all columns from the old row to the new one. Then every row of the selection is marked.
  auto rowSelection = [&] {
    if (FMouseActions->DisjunctRowSelect() && !shift) ClearRowSelect();
    if (shift) SetSelection({0, oldRow, ColCount() - 1, Row()});
    if (FMouseActions->DisjunctRowSelect()) {
      const TGridRect s = Selection();
      for (int r = s.Top; r <= s.Bottom; ++r)
        SetRowSelect(r, true);
    }
  };
  // The last row below the footers: the runtime grid's Ctrl+End aims at the last row, a footer
  // that never becomes current, and would not move at all.
  const int lastNormal = RowCount() - FFixedFooters - 1;
  // Moves to the rightmost column unless rows are selected whole. Shift extends the selection only
  // when range selection is allowed.
  if (ctrl && Key == VK_END && FFixedFooters > 0 && lastNormal >= FixedRows()) {
    const bool extend = shift && (Options() & goRangeSelect);
    MoveColRow(rowSelect ? Col() : ColCount() - 1, lastNormal, !extend, true);
    if (RowsCoveredBottom() > 0) ShowLastRowAboveSearchPanel();
    return true;
  }
  switch (mode) {
  case heFirstLastCell:
    // Ctrl combinations are left to the runtime grid in this mode.
    if (ctrl) return false;
    if (Key == VK_HOME)
      GotoCell(FixedCols(), FixedRows());
    else
      GotoCell(ColCount() - 1, lastNormal);
    SnapToBaseCell();
    return true;
  case heFirstLastRow:
    // Ctrl, or a single fixed row, goes to the runtime grid.
    if (ctrl || single) return false;
    if (Key == VK_HOME) {
      SetRow(FixedRows());
    } else {
      // A last-row footer in a grid of more than 2 rows makes RowCount-2 the target. Example: 20
      // rows with 2 fixed footers and no floating footer give 17.
      const int last = FooterIsLastRow(FFloatingFooter) && RowCount() > 2 ? RowCount() - 2
                                                                          : RowCount() - FFixedFooters - 1;
      SetRow(last);
      if ((FFixedFooters > 0 && !FFloatingFooter.Visible()) || FFloatingFooter.Visible()) {
        // Scrolls to the very bottom so the footer rows below the target are visible too.
        SetTopRow(RowCount() - VisibleRowCount());
        if (RowsCoveredBottom() > 0) ShowLastRowAboveSearchPanel(); // the footers too
      }
    }
    SnapToBaseCell();
    rowSelection();
    keepLeft();
    return true;
  default: // heFirstLastColumn
    if (ctrl) {
      // Ctrl+Home goes to the top row's first stop and scrolls fully left.
      if (Key != VK_HOME) return false; // Ctrl+End is the runtime grid's
      SetRow(FixedRows());
      const int col = FirstTabCol(Row());
      if (col >= 0) SetCol(col);
      SnapToBaseCell();
      SetLeftCol(FirstNavCol());
      return true;
    }
    // These keys are left to the runtime grid when rows are selected whole or only one fixed row
    // exists.
    if (rowSelect || single) return false;
    if (shift) {
      // Shift selects along the current row to the first column, or to the last column before the
      // right fixed ones.
      const int to = Key == VK_HOME ? FixedCols() : ColCount() - FFixedRightCols - 1;
      SetSelection({Col(), Row(), to, Row()});
      RepaintRow(Row());
      return true;
    }
    if (Key == VK_HOME) {
      const int col = FirstTabCol(Row());
      if (col >= 0) SetCol(col);
      SnapToBaseCell();
      SetLeftCol(FirstNavCol());
    } else {
      // End takes the grid's last column, right fixed ones included, and scrolls so the last
      // columns fill the view.
      SetCol(ColCount() - 1);
      SnapToBaseCell();
      SetLeftCol(ColCount() - VisibleColCount());
    }
    return true;
  }
}

// Returns false when the neighbour in the key's direction is not fixed, so the runtime grid moves
// normally. Otherwise the run of fixed cells is jumped. Example: from column 3 with columns 4 and
// 5 fixed, Right lands on 6. With no free cell beyond the run, the key is consumed without moving.
bool TProStringGrid::SkipFixedCellsKey(std::uint16_t Key) {
  const int c = Col(), r = Row();
  auto fixedAt = [this](int col, int row) { return IsFixed(col, row); };
  switch (Key) {
  case VK_LEFT:
    if (c > FixedCols() && fixedAt(c - 1, r)) {
      for (int k = c - 1; k >= FixedCols(); --k)
        if (!fixedAt(k, r)) {
          SetCol(k);
          return true;
        }
      return true;
    }
    return false;
  case VK_RIGHT:
    // The search never enters the right fixed columns.
    if (c < ColCount() - FFixedRightCols && c + 1 < ColCount() && fixedAt(c + 1, r)) {
      for (int k = c + 1; k <= ColCount() - FFixedRightCols - 1; ++k)
        if (!fixedAt(k, r)) {
          SetCol(k);
          return true;
        }
      return true;
    }
    return false;
  case VK_UP:
    if (r > FixedRows() && fixedAt(c, r - 1)) {
      // In row select mode Up moves one row, onto the fixed row itself.
      if (Options() & goRowSelect) {
        SetRow(r - 1);
        return true;
      }
      for (int k = r - 1; k >= FixedRows(); --k)
        if (!fixedAt(c, k)) {
          SetRow(k);
          return true;
        }
      return true;
    }
    return false;
  case VK_DOWN:
    // The search never enters the fixed footers; in row select mode Down moves one row only when
    // the target lies above them.
    if (r < RowCount() - FFixedFooters && r + 1 < RowCount() && fixedAt(c, r + 1)) {
      if (Options() & goRowSelect) {
        if (r + 1 < RowCount() - FFixedFooters) SetRow(r + 1);
        return true;
      }
      for (int k = r + 1; k < RowCount() - FFixedFooters; ++k)
        if (!fixedAt(c, k)) {
          SetRow(k);
          return true;
        }
      return true;
    }
    return false;
  default:
    return false;
  }
}

void TProStringGrid::WMKeyDown(TMessage& Message) {
  std::uint16_t key = static_cast<std::uint16_t>(Message.WParam);
  // Shift and Ctrl are also taken from the message's key data, in addition to the live keyboard.
  const TShiftState shift = KeyShiftState() | (ShiftOfKeyData(Message.LParam) & (ssShift | ssCtrl));
  const bool ctrl = shift & ssCtrl, shifted = shift & ssShift;
  // Resets the baseline, so ReportSelectionChange reports only what this key changes.
  FMoveSelection = Selection();
  const int oldLeft = LeftCol();
  // The handler gets a copy of the key, so a key it rewrites has no effect on this path.
  auto fireKeyDown = [&] {
    std::uint16_t k = key;
    if (OnKeyDown && CanFire()) OnKeyDown(this, k, shift);
  };
  // Zeroes the key code and sets Result to 1.
  auto swallow = [&] {
    Message.WParam = 0;
    Message.Result = 1;
  };
  const int rc = RealColIndex(Col());
  const bool editKey = key == VK_RETURN || key == VK_F2;

  // Vertical keys in row select mode while scrolled right keep the horizontal scroll; LeftCol is
  // restored after the runtime grid has run.
  const bool keepScroll = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                          (Options() & goRowSelect) && LeftCol() != FixedCols() &&
                          FNavigation.KeepHorizScroll();

  // With MoveScrollOnly, vertical keys scroll the view and leave the current cell alone. Example:
  // Page Up with TopRow 30, 10 visible rows and 1 fixed row gives TopRow 20; from TopRow 8 it
  // gives 1.
  if (FNavigation.MoveScrollOnly() && (IsPageToArrow(key) && key != VK_LEFT && key != VK_RIGHT)) {
    const int vis = VisibleRowCount();
    switch (key) {
    case VK_PRIOR:
      SetTopRow(TopRow() > vis + FixedRows() ? TopRow() - vis : FixedRows());
      break;
    case VK_NEXT:
      if (TopRow() + vis < RowCount()) SetTopRow(TopRow() + vis);
      break;
    case VK_END:
      SetTopRow(RowCount() - vis);
      break;
    case VK_HOME:
      SetTopRow(FixedRows());
      break;
    case VK_UP:
      if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
      break;
    case VK_DOWN:
      if (TopRow() + vis < RowCount()) SetTopRow(TopRow() + 1);
      break;
    }
    Message.Result = 1;
    return;
  }

  // Editability is checked as if RangeSelectAndEdit were on, and the setting is then restored. If
  // the cell is editable, Enter or F2 turns editing on.
  if (FMouseActions->EditOnDblClickOnly() && editKey && !(Options() & goEditing)) {
    const bool old = FMouseActions->RangeSelectAndEdit();
    FMouseActions->SetRangeSelectAndEdit(true);
    const bool editable = IsEditable(rc, Row());
    FMouseActions->SetRangeSelectAndEdit(old);
    if (editable) SetOptions(Options() | goEditing);
  }

  // A non-editable cell still lets OnKeyDown see the key before it is consumed. An editable one
  // turns editing on and opens the editor at once.
  if (FMouseActions->RangeSelectAndEdit() && !(Options() & goEditing) && editKey) {
    if (!IsEditable(rc, Row())) {
      fireKeyDown();
      swallow();
      return;
    }
    SetOptions(Options() | goEditing);
    ShowInplaceEdit();
  }

  // Ctrl+F moves the focus to the search panel's edit box; processing of the key continues.
  if (key == 'F' && ctrl && FSearchFooter->Visible() && FSearchPanel && FSearchPanel->Edit()->CanFocus())
    FSearchPanel->Edit()->SetFocus();

  if (editKey) {
    if ((Options() & goEditing) && !IsEditable(rc, Row())) {
      fireKeyDown();
      swallow();
      return;
    }
    // Keys for a form control cell return before OnKeyDown runs.
    if (HoldsFormControl(Cells(rc, Row()))) {
      Message.Result = 1;
      return;
    }
  }

  // If the parent form previews keys, the runtime grid gets Enter directly. Otherwise Enter on a
  // non-editable cell is consumed after OnKeyDown.
  if (key == VK_RETURN && !IsEditable(rc, Row())) {
    TForm* form = GetParentForm(this);
    if (form && form->KeyPreview()) {
      TBaseGrid::WMKeyDown(Message);
      return;
    }
    fireKeyDown();
    swallow();
    return;
  }

  // canEdit starts from goEditing or RangeSelectAndEdit, and CanEditCell may overturn it. Space
  // toggles a check box, a radio button or a radio group; Enter or Space clicks a button cell.
  // Processing continues afterwards.
  if ((key == VK_RETURN || key == VK_SPACE) && rc >= 0 && HasControlGraphic(rc, Row())) {
    bool canEdit = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(rc, Row(), canEdit);
    TCellGraphic* g = GetCellGraphic(rc, Row());
    const TCellType kind = g ? g->CellType() : ctEmpty;
    const bool check = HasCheckBox(rc, Row());
    if (key == VK_SPACE && check && (canEdit || FControlLook.CheckAlwaysActive())) {
      if (DoToggleCheck(rc, Row(), true)) {
        // Marks the row modified and repaints cell 0 of that row. The check state is read by real
        // row index.
        if (FShowModified.Enabled()) {
          SetRowModified(Row(), true);
          RepaintCell(0, Row());
        }
        bool state = false;
        GetCheckBoxState(rc, RealRowIndex(Row()), state);
        CheckBoxClick(rc, Row(), state);
      }
    } else if (key == VK_SPACE && kind == ctRadioButton && (canEdit || FControlLook.RadioAlwaysActive())) {
      DoToggleRadioButton(rc, Row(), true);
      if (OnRadioButtonClick) OnRadioButtonClick(this, rc, Row());
    } else if (key == VK_SPACE && kind == ctRadio && (canEdit || FControlLook.RadioAlwaysActive())) {
      // Space moves the group's choice on by one, as a click on the next item would.
      if (AdvanceRadio(rc, Row(), true)) {
        int idx = -1;
        GetRadioIdx(rc, Row(), idx);
        if (OnRadioClick) OnRadioClick(this, rc, Row(), idx);
      }
    } else if (kind == ctButton && canEdit) {
      ButtonClick(rc, Row());
    }
    RepaintCell(Col(), Row());
  }

  // Home and End handled here never reach the runtime grid.
  if ((key == VK_HOME || key == VK_END)) {
    if (HomeEndKey(key, shift)) {
      fireKeyDown();
      Message.Result = 0;
      Message.WParam = 0;
      ReportSelectionChange();
      return;
    }
  }

  // The general path, before the runtime grid.
  if ((key == VK_LEFT || key == VK_RIGHT) && (Options() & goRowSelect) && VisibleColCount() < ColCount()) {
    const int step = key == VK_LEFT ? -1 : 1;
    // With LeftRightRowSelect only Ctrl scrolls, and the key still goes on to the runtime grid.
    if (FNavigation.LeftRightRowSelect()) {
      if (ctrl)
        SetLeftCol(
            std::clamp(LeftCol() + step, FixedCols(), std::max(FixedCols(), ColCount() - VisibleColCount())));
    } else {
      SetLeftCol(
          std::clamp(LeftCol() + step, FixedCols(), std::max(FixedCols(), ColCount() - VisibleColCount())));
      fireKeyDown();
      Message.Result = 0;
      Message.WParam = 0;
      return;
    }
  }
  // Tab is handled wholly by TabNavigate when goTabs is set.
  if (key == VK_TAB && (Options() & goTabs)) {
    TabNavigate(shifted);
    ReportSelectionChange();
    Message.WParam = 0;
    return;
  }
  if (FNavigation.SkipFixedCells() && IsArrow(key) && SkipFixedCellsKey(key)) {
    fireKeyDown();
    swallow();
    ReportSelectionChange();
    return;
  }
  // The row is appended before the runtime grid handles Down.
  if (key == VK_DOWN && IsLastNormalRow() && FNavigation.AppendOnArrowDown()) AutoAppendRow();
  // With the search bar showing at the bottom of the view, the last row stays above the bar.
  const bool bar = FSearchFooter->Visible();
  // The view is scrolled to its bottom while the search bar shows.
  const bool atBottom = bar && TopRow() >= RowCount() - VisibleRowCount();
  const bool onLastRow = Row() >= RowCount() - FFixedFooters - 1;
  const bool moveKey = key >= VK_PRIOR && key <= VK_DOWN;
  const bool lastRowKey =
      onLastRow && (key == VK_NEXT || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_DOWN);
  const int barTop = TopRow();
  bool barUpdate = false;
  if (atBottom) {
    // At the bottom edge these keys have nowhere to go. Down instead scrolls the last row above
    // the search footer; the runtime grid never sees them.
    if (onLastRow && (key == VK_DOWN || (key == VK_RIGHT && Col() == ColCount() - 1) ||
                      (key == VK_LEFT && Col() == FixedCols()))) {
      if (key == VK_DOWN) ScrollAboveSearchFooter();
      Message.Result = 1;
      fireKeyDown();
      return;
    }
    // Painting is suspended around the runtime grid for last-row keys and for keys that do not
    // move, apart from Shift and Alt.
    barUpdate = lastRowKey || (key != VK_SHIFT && key != VK_MENU && !moveKey);
  }
  if (barUpdate) BeginUpdate();
  if (keepScroll) BeginUpdate();

  TBaseGrid::WMKeyDown(Message);

  // Non-moving keys keep the scroll position captured before the runtime grid ran.
  if (atBottom && key != VK_SHIFT && key != VK_MENU && !moveKey && barTop < RowCount()) SetTopRow(barTop);
  if (barUpdate) EndUpdate();
  // Arriving on the last normal row brings the footer rows below it into view as well.
  if (bar && (lastRowKey || (moveKey && Row() >= RowCount() - FFixedFooters - 1)))
    ShowLastRowAboveSearchPanel();
  if (keepScroll) {
    SetLeftCol(oldLeft);
    EndUpdate();
  }

  // Post-processing.
  const int selRow = FMouseActions->RowSelectPersistent() ? RealRowIndex(Row()) : Row();
  const bool alt = IsDown(VK_MENU);
  // While a filter shows no row the header alone is on view: keys that change rows or cells
  // have nothing to act on.
  const bool headerOnly = ShowsOnlyHeaderOfHiddenRows();
  // Ctrl+X cuts, Ctrl+V pastes, Ctrl+C and Ctrl+Insert copy, Shift+Insert pastes and Shift+Delete
  // cuts. Each event may veto through allow, and its text argument is empty.
  if (FNavigation.AllowClipboardShortCuts() &&
      ((ctrl && (key == 'X' || key == 'V' || key == 'C' || key == VK_INSERT)) ||
       (shifted && (key == VK_INSERT || key == VK_DELETE)))) {
    bool allow = true;
    if (headerOnly && !(ctrl && (key == 'C' || key == VK_INSERT))) {
      // Cut and paste would write into the header.
    } else if (ctrl && key == 'X') {
      if (OnClipboardCut) OnClipboardCut(this, "", allow);
      if (allow) CutSelectionToClipboard();
    } else if (ctrl && key == 'V') {
      if (OnClipboardPaste) OnClipboardPaste(this, "", allow);
      if (allow) PasteSelectionFromClipboard();
    } else if (ctrl) {
      if (OnClipboardCopy) OnClipboardCopy(this, "", allow);
      if (allow) CopySelectionToClipboard();
    } else if (key == VK_INSERT) {
      if (OnClipboardPaste) OnClipboardPaste(this, "", allow);
      if (allow) PasteSelectionFromClipboard();
    } else {
      if (OnClipboardCut) OnClipboardCut(this, "", allow);
      if (allow) CutSelectionToClipboard();
    }
  } else if (key == VK_INSERT && FNavigation.AllowInsertRow() && !ctrl && !shifted && !alt && !headerOnly) {
    bool canInsert = true;
    CanInsertRow(Row(), canInsert);
    if (!canInsert) return;
    // The row the user sees is the one inserted at, whatever the filter hides.
    const int shown = Row(), real = RealRowIndex(shown);
    int at = real;
    if (FNavigation.InsertPosition() == pInsertAfter)
      at = FFixedRowAlways && RowCount() == FixedRows() ? shown : real + 1;
    WithFilterOff([&] {
      AutoInsertRow(at);
      if (OnAutoInsertRow) OnAutoInsertRow(this, at);
      SetModified(true);
    });
    // The cursor goes to the new row if it is visible; a hidden row sends it to the nearest normal
    // row to where it was.
    const int fresh = IsHiddenRow(at) ? -1 : RealToDisplRow(at);
    SetRow(fresh >= FixedRows() && fresh < RowCount() ? fresh : NearestNormalRow(shown));
    CalcFooter(-1);
  } else if (key == 'A' && ctrl && (Options() & (goRowSelect | goRangeSelect))) {
    // Covers every normal cell. A grid with no normal rows or columns returns, and
    // GetSelectAllRect may adjust the rectangle.
    TGridRect R{FirstNavCol(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1};
    if (R.Right < R.Left || R.Bottom < R.Top) return;
    if (FMouseActions->DisjunctRowSelect())
      for (int r = R.Top; r <= R.Bottom; ++r)
        SetRowSelect(r, true);
    GetSelectAllRect(R);
    MoveColRow(R.Right, R.Bottom, true, true);
    SetSelection(R);
  } else {
    // Navigation keys update disjunct row marks. A plain key leaves only the current row marked,
    // Shift marks the selection's rows, and Ctrl adds the current row.
    if (IsPageToArrow(key) && FMouseActions->DisjunctRowSelect()) {
      if (!shifted && !ctrl) {
        ClearRowSelect();
        SetRowSelect(selRow, true);
      } else if (shifted) {
        ClearRowSelect();
        const TGridRect s = Selection();
        for (int r = s.Top; r <= s.Bottom; ++r)
          SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(r) : r, true);
      } else {
        SetRowSelect(selRow, true);
      }
    }
    if (IsPageToArrow(key) && FMouseActions->DisjunctColSelect()) {
      if (!shifted && !ctrl) {
        ClearColSelect();
        SetColSelect(Col(), true);
      } else if (shifted) {
        ClearColSelect();
        const TGridRect s = Selection();
        for (int c = s.Left; c <= s.Right; ++c)
          SetColSelect(c, true);
      } else {
        SetColSelect(Col(), true);
      }
    }
    // Space toggles the current row's and column's marks.
    if (key == VK_SPACE) {
      if (FMouseActions->DisjunctRowSelect()) SetRowSelect(selRow, !RowSelect(selRow));
      if (FMouseActions->DisjunctColSelect()) SetColSelect(Col(), !ColSelect(Col()));
    }
  }
  // Requires at least one row beyond the fixed rows and fixed footers.
  if (key == VK_DELETE && FNavigation.AllowDeleteRow() && !alt && RowCount() > FixedRows() + FFixedFooters) {
    // Taken before the filter goes off: the row the user sees is the one deleted.
    const int shown = Row(), real = RealRowIndex(shown);
    bool canDelete = true;
    WithFilterOff([&] {
      if (OnCanDeleteRow) OnCanDeleteRow(this, real, canDelete);
      if (!canDelete) return;
      AutoDeleteRow(real);
      SetModified(true);
    });
    // A vetoed deletion returns without moving the cursor.
    if (!canDelete) return;
    // The cursor lands on the normal row nearest the deleted display position, clamped inside the
    // grid.
    SetRow(NearestNormalRow(shown));
    SaveOldCell(Col(), Row());
    CalcFooter(-1);
  }
  // Enter or F2 records the cell as the old cell, opens a form control cell through
  // EditControlByID, and F2 runs its own edit step.
  if (editKey) {
    SaveOldCell(Col(), Row());
    if (HoldsFormControl(Cells(RealColIndex(Col()), Row()))) EditControlByID("");
    if (key == VK_F2) EditKeyF2();
  }
  ReportSelectionChange();
}

void TProStringGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Records the cell before the runtime grid moves. Cursor advance uses it to detect an edge.
  FLastKeyCell = {Col(), Row()};
  const int rowBefore = Row();
  TBaseGrid::KeyDown(Key, Shift);
  const TGridRect s = Selection();
  const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
  // Ctrl+Up or Ctrl+Down with CursorMoveRows shifts the selected block one row. Example: rows 4 to
  // 6 with Ctrl+Down call MoveRows(4, 5, 3), and the selection becomes rows 5 to 7. Up never
  // passes the first normal row.
  if ((Shift & ssCtrl) && FNavigation.CursorMoveRows()) {
    const int count = bottom - top + 1;
    if (Key == VK_DOWN && bottom < RowCount() - 1) {
      if (count == 1) {
        MoveRow(top, top + 1);
        SetRow(top + 1);
      } else {
        MoveRows(top, top + 1, count);
        SetSelection({FixedCols(), top + 1, ColCount() - 1, bottom + 1});
      }
    } else if (Key == VK_UP && top > FixedRows()) {
      if (count == 1) {
        MoveRow(top, top - 1);
        SetRow(top - 1);
      } else {
        MoveRows(top, top - 1, count);
        SetSelection({FixedCols(), top - 1, ColCount() - 1, bottom - 1});
      }
    }
  }
  const TCursorAdvance adv = FNavigation.CursorAdvance();
  // Wraps at edges, checked from the cell before the key. Left at the first column goes to
  // lastCol; snake mode also goes one row up, so (FixedCols, 5) becomes (lastCol, 4). Right is
  // checked at the grid's last column and Down at its last row.
  if (adv != caDefault && Key != 0) {
    const bool snake = adv == caSnake;
    const TGridCoord from = FLastKeyCell;
    const int lastCol = ColCount() - FFixedRightCols - 1;
    const int lastRow = RowCount() - FFixedFooters - 1;
    if (Key == VK_LEFT && from.X == FixedCols()) {
      const int row = snake && from.Y > FixedRows() ? from.Y - 1 : from.Y;
      MoveColRow(lastCol, row, true, true);
    } else if (Key == VK_UP && from.Y == FixedRows()) {
      const int col = snake && from.X > FixedCols() ? from.X - 1 : from.X;
      MoveColRow(col, lastRow, true, true);
    } else if (Key == VK_RIGHT && from.X == ColCount() - 1) {
      const int row = snake && from.Y < lastRow ? from.Y + 1 : from.Y;
      MoveColRow(FixedCols(), row, true, true);
    } else if (Key == VK_DOWN && from.Y == RowCount() - 1) {
      const int col = snake && from.X < lastCol ? from.X + 1 : from.X;
      MoveColRow(col, FixedRows(), true, true);
    }
  }
  // Only when the key left the row unchanged, the nearest enabled row in the key's direction is
  // chosen. If there is none, the row stays.
  if (FUseEnabledRows && FNavigation.SkipDisabledRows() && Row() == rowBefore) {
    if (Key == VK_UP) {
      for (int r = Row() - 1; r >= FixedRows(); --r)
        if (RowEnabled(r)) {
          SetRow(r);
          break;
        }
    } else if (Key == VK_DOWN) {
      for (int r = Row() + 1; r <= RowCount() - 1; ++r)
        if (RowEnabled(r)) {
          SetRow(r);
          break;
        }
    }
  }
}

void TProStringGrid::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  // The incremental search text is dropped on navigation keys other than Home, and on Insert and
  // Delete.
  if (IsPageToArrow(Key) && Key != VK_HOME) FSearchInc.clear();
  if (Key == VK_INSERT || Key == VK_DELETE) FSearchInc.clear();
  // The key is copied because the runtime grid may change Key.
  const std::uint16_t key = Key;
  TBaseGrid::KeyUp(Key, Shift);
  // AlwaysEdit reopens the editor after arrows or Tab, except on cells showing a control graphic.
  if (FNavigation.AlwaysEdit() && (IsArrow(key) || (key == VK_TAB && (Options() & goTabs))) &&
      !HasControlGraphic(RealColIndex(Col()), Row()))
    ShowInplaceEdit();
  if (key == VK_TAB || IsArrow(key)) ReportSelectionChange();
  if (FMouseActions->DisjunctCellSelect() && !(Options() & goEditing)) {
    const TGridRect s = Selection();
    // Shift marks every cell of the selection except the current one.
    if (Shift & ssShift) {
      for (int c = s.Left; c <= s.Right; ++c)
        for (int r = s.Top; r <= s.Bottom; ++r)
          if (c != Col() || r != Row()) SetSelectedCells(c, r, true);
    }
    if (key == VK_SPACE) {
      // Space acts on the base cell of any merge. Fixed cells are refused before OnSelectCell is
      // asked.
      const TPoint base = BaseCell(Col(), Row());
      bool can = !IsFixed(base.X, base.Y);
      if (can && OnSelectCell) OnSelectCell(this, base.X, base.Y, can);
      if (can) {
        if (Shift & ssCtrl) {
          SetSelectedCells(base.X, base.Y, !SelectedCells(base.X, base.Y));
        } else {
          // Iterates over a copy, so changes SetSelectedCells makes to the picked list cannot
          // disturb the loop.
          for (const TGridCoord& cell : std::vector<TGridCoord>(FPickedCells.Cells()))
            SetSelectedCells(cell.X, cell.Y, false);
          SetSelectedCells(base.X, base.Y, true);
        }
        // A multi-cell selection is then marked in full.
        if (s.Left != s.Right || s.Top != s.Bottom)
          for (int c = s.Left; c <= s.Right; ++c)
            for (int r = s.Top; r <= s.Bottom; ++r)
              SetSelectedCells(c, r, true);
      }
    }
    RepaintCell(Col(), Row());
  }
}

// --- Typed characters ----------------------------------------------------------------------------

void TProStringGrid::WMChar(TMessage& Message) {
  auto ch = static_cast<WideChar>(Message.WParam);
  const int rc = RealColIndex(Col());
  // Characters typed into a form control cell are consumed here.
  if (rc >= 0 && HoldsFormControl(Cells(rc, Row()))) {
    Message.Result = 1;
    return;
  }
  // Typing turns editing on when CanEditCell allows.
  if (FMouseActions->EditOnDblClickOnly()) {
    bool canEdit = true;
    CanEditCell(rc, Row(), canEdit);
    if (canEdit) SetOptions(Options() | goEditing);
  }
  const bool ctrl = IsDown(VK_CONTROL);
  // Characters 3, 22 and 24 are the control characters for Ctrl+C, Ctrl+V and Ctrl+X; the key-down
  // path has already acted on those shortcuts.
  if (FNavigation.AllowClipboardShortCuts() && ctrl && (ch == 3 || ch == 22 || ch == 24)) return;
  const bool control = rc >= 0 && HasControlGraphic(rc, Row());
  // Only a typed character opens the editor with itself (Backspace opens it empty).
  const bool typed = (ch >= 32 && ch != 127) || ch == VK_BACK;
  // The editor opens with the typed character. OnKeyPress is notified, but its change to the key
  // is ignored. The cell is scrolled into view first if it lies outside the visible area.
  if (FMouseActions->RangeSelectAndEdit() && !control && IsEditable(rc, Row()) && typed && !ctrl) {
    WideChar key = ch;
    if (OnKeyPress) OnKeyPress(this, key); // only told; the typed character opens the editor
    FStartEditChar = ch;
    SetOptions(Options() | goEditing);
    if (Col() < LeftCol() || Col() >= LeftCol() + VisibleColCount() || Row() < TopRow() ||
        Row() >= TopRow() + VisibleRowCount())
      ScrollInView(Col(), Row());
    ShowEditorChar(ch);
    return;
  }
  if (ch == '.' && FExcelStyleDecimalSeparator && IsKeypadKey(Message.LParam))
    ch = static_cast<WideChar>(static_cast<unsigned char>(FormatSettings().DecimalSeparator));
  // Enter on a control cell goes to the runtime grid when Enter advances.
  if (control && ch == VK_RETURN && FNavigation.AdvanceOnEnter()) {
    Message.WParam = ch;
    TBaseGrid::WMChar(Message);
    return;
  }
  // While editing, OnKeyPress may replace the character or cancel it with 0. Control cells record
  // the start character but open no editor. Tab is excluded.
  if ((Options() & goEditing) && ch != VK_TAB && (ch == VK_BACK || (ch >= 32 && ch <= 255 && ch != 127))) {
    WideChar key = ch;
    if (OnKeyPress) OnKeyPress(this, key);
    if (key == 0) return;
    FStartEditChar = key;
    if (!control) ShowEditorChar(key);
    return;
  }
  // WParam is written back, since ch may have been replaced.
  Message.WParam = ch;
  TBaseGrid::WMChar(Message);
}
