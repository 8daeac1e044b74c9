// The grid's window messages: the posted end of an edit, the grid's half-second timer, the wheel,
// focus entry and exit.
#include "grid/ProGrid.h"

#include "controls/ThemeNotifier.h"
#include "grid/GridAuxWindows.h"
#include "grid/ProGridUnit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyState.h"

#include <algorithm>
#include <cmath>

// The timer fires every 500 ms and each tick runs GridTimerTick.
void TProStringGrid::StartGridTimer() {
  FGridTimer = new TTimer(this);
  FGridTimer->SetInterval(500);
  FGridTimer->OnTimer = [this](TObject*) { GridTimerTick(); };
}

void TProStringGrid::GridTimerTick() {
  ++FTimerTicks;
  // With incremental search on, the typed search text is dropped after four ticks, about two
  // seconds.
  if (FNavigation.AutoGotoIncremental() && ++FSearchTics >= 4) {
    FSearchInc.clear();
    FSearchTics = 0;
  }
  TimerHover();
  TimerBlink();
}

// Drops every update lock at once, however deeply nested.
void TProStringGrid::ResetUpdate() {
  FUpdateCount = 0;
  // The window must not stay switched off once no lock is held; nothing is repainted here.
  if (!Redraw()) SetRedraw(true);
}

void TProStringGrid::Paint() {
  // No painting at all while an update lock is held.
  if (FUpdateCount > 0) return;
  PaintGrid();
}

void TProStringGrid::WndProc(TMessage& Message) {
  // A mouse message that MouseMessage handles ends here and never reaches the base grid.
  if (MouseMessage(Message)) return;
  if (Message.Msg == CM_CURSORCHANGED) {
    // A cursor the program sets ends what a press on the headers would select.
    TBaseGrid::WndProc(Message);
    // While FInvokedChange is set, a cursor change keeps the header select mode.
    if (!FInvokedChange) FMouseSelectMode = msNormal;
    return;
  }
  // The theme is applied and the message still goes on to the base grid.
  if (Message.Msg == WM_OFFICETHEMECHANGE && FAutoThemeAdapt) ApplyOfficeTheme();
  // The posted message carries the column in WParam and the row in LParam. A zero message id never
  // matches, so ordinary messages numbered 0 are not taken for it.
  if (Message.Msg == GridEditDoneMessage() && GridEditDoneMessage() != 0) {
    if (OnEditCellDone && CanFire())
      OnEditCellDone(this, static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
    // When editing opens on a double click only, editing is switched off again after each edit.
    if (FMouseActions->EditOnDblClickOnly()) {
      HideInplaceEdit();
      FEditMode = false;
      SetOptions(Options() & ~goEditing);
    }
  }
  TBaseGrid::WndProc(Message);
}

void TProStringGrid::WMMouseWheel(TMessage& Message) {
  // The low word of WParam holds the keys and the high word the signed wheel distance; a negative
  // distance is a turn towards the user, which scrolls or moves down.
  const auto shift = static_cast<TShiftState>(Message.WParam & 0xFFFF);
  const int delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
  const bool towardsUser = delta < 0;
  Message.Result = 0;
  // The window the grid sits in may take the wheel first.
  if (Parent() && Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) != 0) {
    Message.Result = 1;
    return;
  }
  // Ctrl with IntelliZoom zooms by the system's wheel lines, up for a turn towards the user and
  // down otherwise, then sizes the cells again.
  if ((shift & ssCtrl) && FIntelliZoom) {
    const int lines = WheelScrollLines();
    Zoom(towardsUser ? lines : -lines);
    AutoSizeCells(true, 4, 4);
    Message.Result = 1;
    return;
  }
  // Nothing happens when the wheel is off, or when the fixed row is kept and is the only row.
  if (!FEnableWheel || (FFixedRowAlways && RowCount() == 1)) return;
  const int lines = WheelScrollLines();
  int step = FMouseActions->WheelIncrement();
  // Step: the configured increment, else the system's wheel lines, else one page of visible rows,
  // and never below 1.
  if (step < 1) step = lines > 0 ? lines : std::max(1, VisibleRowCount());
  const TGridRect before = Selection();
  const bool moveSelection = FMouseActions->WheelAction() == waMoveSelection;
  int target = Row();
  if (!moveSelection) {
    if (towardsUser) {
      // Scrolling only changes the top row. Down stops once the last page is shown; up never
      // passes the first normal row: top row 5, one fixed row and step 6 give a move of 4, to row
      // 1.
      if (TopRow() < RowCount() - VisibleRowCount()) SetTopRow(TopRow() + step);
    } else {
      const int s = std::min(step, TopRow() - FixedRows());
      if (TopRow() > FixedRows()) SetTopRow(TopRow() - s);
    }
  } else {
    target = towardsUser ? Row() + step : Row() - step;
  }
  // The target lies between the first normal row and the last row above the fixed footers: with 20
  // rows, 1 fixed row and 2 footers, from 1 to 17. In scroll mode the target is the current row
  // brought into that range.
  target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - FFixedFooters - 1));
  // Keeps the current column among the normal columns.
  if (Col() > ColCount() - 1) SetCol(ColCount() - 1);
  if (Col() < FixedCols()) SetCol(FixedCols());
  int moved = 0;
  if (target >= 0 && target < RowCount()) {
    const int oldLeft = LeftCol();
    StartUpdate();
    if (FMouseActions->DisjunctRowSelect() && moveSelection) ClearRowSelect();
    moved = target - Row();
    if (moveSelection) {
      SetRow(target);
      // A refused row goes half the remaining way, rounded: a refused target 14 from row 10 moves
      // to row 12, and the view then goes up one row.
      if (Row() != target) {
        // A refused row: go half the way.
        const int half = static_cast<int>(std::nearbyint((target - Row()) / 2.0));
        SetRow(Row() + half);
        if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
      }
    }
    // In row select with KeepHorizScroll the horizontal position stays where it was.
    if ((Options() & goRowSelect) && FNavigation.KeepHorizScroll()) SetLeftCol(oldLeft);
    // The lock is dropped and the grid repainted once for all steps above.
    ResetUpdate();
    Invalidate();
  }
  bool handled = true;
  MouseWheelMoved(moved, handled);
  // The wheel events fire only with an increment set or disjunct row select, and only when
  // MouseWheelMoved leaves handled true.
  if ((FMouseActions->WheelIncrement() != 0 || FMouseActions->DisjunctRowSelect()) && handled) {
    Message.Result = 1;
    bool h = false;
    const TPoint pos{LParamX(Message.LParam), LParamY(Message.LParam)};
    if (towardsUser && OnMouseWheelDown) OnMouseWheelDown(this, shift, pos, h);
    if (!towardsUser && OnMouseWheelUp) OnMouseWheelUp(this, shift, pos, h);
  }
  // Every path that reaches this point reports the wheel as taken.
  Message.Result = 1;
  const TGridRect after = Selection();
  // A selection that differs after the wheel is reported once, with its new bounds.
  if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TProStringGrid::Click() {
  TBaseGrid::Click();
  // The clicked cell is remembered as the old cell.
  SaveOldCell(Col(), Row());
}

void TProStringGrid::DoEnter() {
  // While FBlockFocus is set, entry runs nothing, not even the base grid's.
  if (FBlockFocus) return;
  TBaseGrid::DoEnter();
  SaveOldCell(Col(), Row());
}

void TProStringGrid::DoExit() {
  if (FBlockKill) return;
  if (FSelChange && FMouseActions->DisjunctRowSelect()) {
    // A pending row selection flags the rows of the selection before the focus goes.
    const TGridRect s = Selection();
    // With persistent row select the flags are set by real row; otherwise by the row shown.
    for (int r = s.Top; r <= s.Bottom; ++r)
      SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(r) : r, true);
  }
  FSelChange = false;
  TBaseGrid::DoExit();
}

void TProStringGrid::WMKillFocus(TMessage& Message) {
  // While FBlockKill is set, the message is answered with 1 and not passed on.
  if (FBlockKill) {
    Message.Result = 1;
    return;
  }
  TBaseGrid::WMKillFocus(Message);
  // A merged current cell is repainted so its look follows the loss of focus.
  if (IsMergedCell(RealCol(), Row())) RepaintCell(Col(), Row());
}

void TProStringGrid::WMSetFocus(TMessage& Message) {
  // While FInvokedFocusChange is set, even the base grid does not see the message.
  if (FInvokedFocusChange) return;
  TBaseGrid::WMSetFocus(Message);
  const int rc = RealCol();
  // No editor opens for an invalid column or a check box cell.
  if (rc < 0 || HasCheckBox(rc, Row())) return;
  const bool visible = LeftCol() <= Col() && Col() < LeftCol() + VisibleColCount() && TopRow() <= Row() &&
                       Row() < TopRow() + VisibleRowCount();
  // When the focus returns from the in-place editor, the editor is not opened again.
  const bool fromEditor = InplaceEditor() && FocusPeer(Message) == InplaceEditor();
  // AlwaysEdit opens the editor on focus only if the grid is idle, the current cell is in view,
  // CanEditCell allows it and the cell has no control graphic.
  if (FNavigation.AlwaysEdit() && !fromEditor && GridState() == gsNormal && visible) {
    bool canEdit = true;
    CanEditCell(rc, Row(), canEdit);
    if (canEdit && !HasControlGraphic(rc, Row())) {
      ShowInplaceEdit();
      Message.Result = 0;
      return;
    }
  }
  if (IsMergedCell(rc, Row())) RepaintCell(Col(), Row());
}

void TProStringGrid::ApplyStyleColors() {
  // The platform runs no application styles: the grid keeps its own colours.
  FUseVCLStyles = false;
}

// Disarms fixed sizing and clears the hover highlight, repainting the cell that was lit.
void TProStringGrid::ResetFixedCellHighlight() {
  FSizeFixed = FSizeFixedR = false;
  FNoMouseLeave = false;
  if (FHoverFixedCells == hfNone || FHoverFixedX < 0) return;
  const int c = FHoverFixedX, r = FHoverFixedY;
  FHoverFixedX = FHoverFixedY = -1;
  RepaintCell(c, r);
}

// Which cells may light up under the pointer: fixed columns, fixed rows, both, or none.
bool TProStringGrid::IsHoverFixedCell(int ACol, int ARow) const {
  const bool fixedCol = ACol < FixedCols(), fixedRow = ARow < FixedRows();
  switch (FHoverFixedCells) {
  case hfAll:
    return fixedCol || fixedRow;
  case hfFixedRows:
    return fixedRow;
  case hfFixedColumns:
    return fixedCol;
  default:
    return false;
  }
}

void TProStringGrid::SetHTMLHint(bool Value) {
  FHTMLHint = Value;
}

THintWindowClass TProStringGrid::HintWindowClass() const {
  // Without HTML hints no window class is given.
  if (!FHTMLHint) return nullptr;
  return HTMLHintWindowClass();
}

THintWindowClass TProStringGrid::HTMLHintWindowClass() const {
  // The hint colour is copied when this is called, so later changes of FHintColor reach only
  // windows of a later call; each call of the returned function makes a new window.
  return [color = FHintColor] {
    auto* window = new THTMLHintWindow(nullptr);
    window->SetColor(color);
    return window;
  };
}
