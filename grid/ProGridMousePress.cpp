// The left press on the grid: what it hit (a control in a cell, a node, a link, a header, an
// ordinary cell) and what that does, in the order the cell events promise.
#include "grid/ProGrid.h"

#include "controls/AsgHTMLE.h"
#include "controls/ProUtilCellText.h"
#include "controls/ProUtilUnicode.h"
#include "grid/CellScrollBarLayout.h"
#include "platform/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Handles mouse button messages on the grid, above all the left press, which is sorted by what
// lies under the pointer and answered in a fixed order. MouseMessage routes button messages and
// starts or stops middle-button panning. WMLButtonDown records the press state that MouseMove and
// the release read later, handles the resizer, cell scroll bars and header drop-downs itself, and
// hands the rest to PressClassify, which tries spin buttons, nodes, radio groups, drags out of the
// grid, ratings, cell buttons, disjunct selection, anchors and header selection in turn.
// PressCheckOrCell finishes with check boxes, the runtime's own selection and direct editing. Many
// steps check the cell again after an event because a handler may remove rows.
bool InCells(const TProStringGrid& g, int ACol, int ARow) {
  return ACol >= 0 && ARow >= 0 && ACol < g.ColCount() && ARow < g.RowCount();
}

// Only web and mail addresses leave the program; a cell text must never start a local program
// or open a local file.
bool IsOpenableAnchor(const std::string& Anchor) {
  std::string lower;
  lower.reserve(Anchor.size());
  for (char ch : Anchor)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Leading blanks would let "  file:..." pass a naive test elsewhere; none is opened here.
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

// A press on the arrows or the track of a cell's scroll bar moves it by a line (10) or a page
// (100) within its range, repaints the cell and reports the new position; a press on the thumb
// gives the thumb's top for the drag that follows.
bool PressCellScrollBar(TProStringGrid& g, int ACol, int ARow, int X, int Y, int& ThumbTop) {
  // ThumbTop stays -1 in every case but a press on the thumb, which is how the caller tells a
  // thumb drag from a step.
  ThumbTop = -1;
  if (!InCells(g, ACol, ARow) || ACol < g.FixedCols() || ARow < g.FixedRows()) return false;
  const int rc = g.RealColIndex(ACol);
  if (!g.HasScrollBar(rc, ARow)) return false;
  const TScrollProp sp = g.GetScrollProp(rc, ARow);
  // A page that covers the whole range leaves nothing to scroll, so the press goes on as an
  // ordinary cell press.
  if (sp.PageSize >= sp.Range) return false;
  const TRect cell = g.CellRect(ACol, ARow);
  // The bar is at most the cell's width, at the cell's right edge.
  const int w = std::min(g.ScrollWidth(), cell.Right - cell.Left);
  const int pos = g.GetScrollPosition(rc, ARow);
  const TCellScrollBarLayout l =
      CellScrollBarLayout({cell.Right - w, cell.Top, cell.Right, cell.Bottom}, sp.PageSize, sp.Range, pos);
  const TPoint at{X, Y};
  // A press in the cell but off the bar returns false and is handled as an ordinary press.
  if (!l.Bar.Contains(at)) return false;
  int step = 0;
  if (l.HasThumb && l.Thumb.Contains(at)) {
    ThumbTop = l.Thumb.Top;
    return true;
  }
  if (l.Up.Contains(at))
    step = -10;
  else if (l.Down.Contains(at))
    step = 10;
  else if (l.HasThumb && Y < l.Thumb.Top)
    step = -100;
  else if (l.HasThumb && Y >= l.Thumb.Bottom)
    step = 100;
  // The thumb's farthest place shows the last page, not an empty one below it.
  const int now = std::clamp(pos + step, 0, std::max(0, sp.Range - sp.PageSize));
  // With Range 120, PageSize 30 and pos 95, a step of 10 clamps to 90; a press that changes
  // nothing, or hits the bar with no thumb and no arrow, still returns true.
  if (now != pos) {
    g.SetScrollPosition(rc, ARow, now);
    g.RepaintCell(ACol, ARow);
    g.ScrollCell(rc, ARow, now, 0, sp.Range);
  }
  return true;
}

} // namespace

// Returns true for the left and right button messages it handles in full; the middle button and
// key messages return false after their panning work, so normal handling still runs.
bool TProStringGrid::MouseMessage(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    if (FPanning) StopPanning();
    WMLButtonDown(Message);
    return true;
  case WM_LBUTTONUP:
    WMLButtonUp(Message);
    return true;
  case WM_LBUTTONDBLCLK:
    if (FPanning) StopPanning();
    WMLButtonDblClk(Message);
    return true;
  case WM_RBUTTONDOWN:
    if (FPanning) StopPanning();
    WMRButtonDown(Message);
    return true;
  case WM_RBUTTONUP:
    WMRButtonUp(Message);
    return true;
  case WM_MBUTTONDOWN:
    // A second middle press ends panning; a first one starts it only when there are normal rows to
    // scroll.
    if (FPanning) {
      StopPanning();
    } else if (FIntelliPan != ipNone && RowCount() > FixedRows()) {
      FPanPrevCursor = Cursor();
      FPanning = true;
      FPanOrigin = {LParamX(Message.LParam), LParamY(Message.LParam)};
      FPanPoint = FPanOrigin;
      SetOwnCursor(8000);
      // Capture keeps moves arriving beyond the grid, and hints stay off while panning; the timer
      // is made once, reused, and calls PanStep every 10 ms.
      SetMouseCapture(true);
      SetShowHint(false);
      if (!FPanTimer) {
        FPanTimer = new TTimer(this);
        FPanTimer->OnTimer = [this](TObject*) { PanStep(); };
      }
      FPanTimer->SetInterval(10);
      FPanTimer->SetEnabled(true);
      Invalidate();
    }
    return false;
  // Any key ends panning.
  case WM_KEYDOWN:
    if (FPanning) StopPanning();
    return false;
  default:
    return false;
  }
}

void TProStringGrid::WMLButtonDown(TMessage& Message) {
  const int X = LParamX(Message.LParam), Y = LParamY(Message.LParam);
  // FMouseDownMove tells MouseMove a press is held, and FMouseKeepDown lets it put the left column
  // back; both are set before any case below can return.
  FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
  FSpinUpClick = FSpinDnClick = false;
  const TGridCoord hit = MouseToCell(X, Y);
  int ACol = hit.X, ARow = hit.Y;

  // A drag on the resizer's handle copies the selection over a larger range.
  if (FMouseSelectMode == msResize && FSelectionResizer && FSelectionRectangle) {
    // The selection as it stood at the press, before the drag grows it.
    FDropSelection = Selection();
    // The release pastes this into the grown selection, which fills it.
    CopySelectionToClipboard();
    FMouseResize = true;
    SetGridState(gsSelecting);
    Message.Result = 1;
    return;
  }

  // A press outside the current selection turns editing off, so the press selects instead of
  // editing.
  if ((Options() & goEditing) && FMouseActions->RangeSelectAndEdit()) {
    // A one-cell selection contains its cell: the test is inclusive on every side.
    const TGridRect s = Selection();
    const bool inside = ACol >= s.Left && ACol <= s.Right && ARow >= s.Top && ARow <= s.Bottom;
    if (!inside) SetOptions(Options() & ~goEditing);
  }

  // The program can refuse the press before anything else, including the cell selector, acts on
  // it.
  if (OnCanClickCell) {
    bool allow = true;
    OnCanClickCell(this, ARow, ACol, allow);
    if (!allow) return;
  }
  if (FCellSelectorMode) {
    CellSelectorClick(ACol, ARow);
    return;
  }

  int thumbTop = -1;
  if (PressCellScrollBar(*this, ACol, ARow, X, Y, thumbTop)) {
    if (thumbTop >= 0) {
      FThumbCell = {ACol, ARow};
      // FThumbGrab is where inside the thumb it was grabbed, so the drag moves the thumb without a
      // jump.
      FThumbGrab = Y - thumbTop;
      SetMouseCapture(true);
    }
    Message.Result = 1;
    return;
  }

  // The drop-down button at a hover-styled header's right end opens the program's menu there.
  if (InCells(*this, ACol, ARow) && ARow < FixedRows() && FControlLook.FixedDropDownButton() &&
      IsHoverFixedCell(ACol, ARow)) {
    const TRect r = CellRect(ACol, ARow);
    // The button is the rightmost 16 pixels of the header, less 2 pixels when columns can be
    // sized, so the sizing edge stays usable.
    const int right = r.Right - ((Options() & goColSizing) ? 2 : 0);
    if (X > r.Right - 16 && X < right && CanShowFixedDropDown(RealColIndex(ACol))) {
      FDropDownDown = true;
      TPopupMenu* menu = nullptr;
      bool keepHighlighted = false;
      if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, menu, keepHighlighted);
      // Without a menu from the program the press is still taken with no other effect.
      if (menu) {
        menu->SetTag(ACol);
        // The moves that follow are not treated as a held drag, and the header keeps its highlight
        // while the menu shows.
        FMouseDownMove = false;
        FHoverFixedX = ACol;
        FHoverFixedY = ARow;
        RepaintCell(ACol, ARow);
        const TPoint at = ClientToScreen(TPoint{r.Right - 16, r.Bottom});
        menu->Popup(at.X, at.Y);
        // A kept highlight stays through moves and the pointer leaving until the program resets it.
        FNoMouseLeave = keepHighlighted;
        if (!keepHighlighted) {
          FHoverFixedX = FHoverFixedY = -1;
          RepaintCell(ACol, ARow);
        }
      }
      Message.Result = 1;
      return;
    }
  }

  // The shift state the grid's own OnMouseDown calls pass: one key, the last that holds.
  const TShiftState held = KeyShiftState();
  // With Ctrl and Shift both held, keyShift ends up ssShift; with Alt among them, ssAlt.
  TShiftState keyShift = 0;
  if (held & ssCtrl) keyShift = ssCtrl;
  if (held & ssShift) keyShift = ssShift;
  if (held & ssAlt) keyShift = ssAlt;

  // Disjunct cell selection forgets the earlier picked cells on a press without Ctrl in the normal
  // area.
  if (FMouseActions->DisjunctCellSelect() && !(held & ssCtrl) && ACol >= FixedCols() && ARow >= FixedRows()) {
    ClearSelectedCells();
    Invalidate();
  }

  // Each press starts with no incremental search text, no move target, no kept selection and no
  // pushed button.
  SetSearchInc("");
  FMoveColInd = FMoveRowInd = -1;
  FSelectionClick = false;
  FPushedCellButton = {-1, -1};
  FOldKeepLeftCol = LeftCol();
  FOldTopRow = TopRow();
  FClickPos = {X, Y};
  FClickPosDX = FClickPosDY = 0;
  {
    // The border a sizing press grabs belongs to the cell left of (above) it.
    const TGridCoord sized = MouseToCell(X - 5, Y - 4);
    // A press at X 203 near a border at 200: the cell found 5 pixels to the left ends at 200, so
    // FClickPosDX is 3, and MouseMove subtracts it so the width starts where the border stood.
    if (sized.X >= 0) FClickPosDX = X - ComputeCellRect(sized.X, std::max(sized.Y, 0)).Right;
    if (sized.Y >= 0) FClickPosDY = Y - ComputeCellRect(std::max(sized.X, 0), sized.Y).Bottom;
  }

  // A press outside the cells hides the editor and reaches the runtime only without
  // FFixedRowAlways.
  if (ACol < 0 || ARow < 0) {
    HideInplaceEdit();
    if (!FFixedRowAlways) RuntimeWndProc(Message);
    return;
  }
  // The pressed cell is kept, while ACol and ARow become the merged area's base cell from here on.
  const int pressCol = ACol, pressRow = ARow;
  {
    const int rc = RealColIndex(ACol);
    if (rc >= 0) {
      const TPoint base = BaseCell(rc, ARow);
      ACol = RealToDisplCol(base.X);
      ARow = base.Y;
    }
  }
  if (FMouseActions->CaretPositioning()) FLButFlg = true;
  // A press that FixedSizingPress takes ends the handling here with Result 1.
  if (FixedSizingPress(X, Y)) {
    Message.Result = 1;
    return;
  }

  const bool fixedArea = ACol < FixedCols() || ARow < FixedRows();
  // A press on a fixed row, column or fixed cell never leaves an editor open.
  if (fixedArea || IsFixed(ACol, ARow)) HideInplaceEdit();

  // Fixed cells drawn as buttons look pushed only when both fixed grid lines are shown;
  // PaintOverlay draws the sunken edge from FPushedFixedCell. A press on a node's toggle in column
  // 0 is not a push.
  if (fixedArea && FFixedAsButtons && (Options() & goFixedVertLine) && (Options() & goFixedHorzLine) &&
      !(ACol == 0 && IsNode(ARow) && IsNodeClick(ARow, X))) {
    FPushedFixedCell = ComputeCellRect(ACol, ARow);
    FPushedCellButton = {ACol, ARow};
    FFixedCellPushed = true;
    InvalidateRect(FPushedFixedCell);
  }

  PressClassify(ACol, ARow, pressCol, pressRow, X, Y, Message, keyShift);
}

// Each step that takes the press returns, so the order decides which wins when a cell holds
// several things: a node toggle before a radio group, a drag out of the grid before a rating, a
// cell button before the runtime's selection.
void TProStringGrid::PressClassify(int ACol, int ARow, int PressCol, int PressRow, int X, int Y,
                                   TMessage& Message, TShiftState KeyShift) {
  const int RealCol = RealColIndex(ACol);
  const TRect r = ComputeCellRect(ACol, ARow);

  // A spin edit with buttons always shown uses the rightmost 18 pixels: the lower half flags down,
  // the upper half up; handling goes on after the flag.
  if (FControlLook.SpinButtonsAlwaysVisible() && HasSpinEdit(RealCol, ARow) && X > r.Right - 18) {
    if (Y > (r.Top + r.Bottom) / 2)
      FSpinDnClick = true;
    else
      FSpinUpClick = true;
  }

  // A node toggle in a header row expands or contracts every node by that header's node state,
  // then flips the state.
  if (ACol == 0 && ARow < FixedRows() && IsNode(ARow) && IsNodeClick(ARow, X) &&
      FMouseActions->NodeAllExpandContract()) {
    if (GetNodeState(ARow))
      ExpandAll();
    else
      ContractAll();
    SetNodeState(ARow, !GetNodeState(ARow));
  }

  if (PressNode(ACol, ARow, X, Y, KeyShift)) return;

  // A radio group acts when editable or always active; X and Y passed on are relative to the
  // cell's top-left.
  if (IsRadio(RealCol, ARow) && (IsEditable(RealCol, ARow) || FControlLook.RadioAlwaysActive())) {
    HideInplaceEdit();
    RadioGroupClick(RealCol, ARow, X - r.Left, Y - r.Top);
    if (CanFocus()) SetFocus();
    return;
  }

  // In a tree without row selection or row sizing, column 0 of a normal row only reports the press
  // and selects nothing.
  if (ACol == 0 && ARow >= FixedRows() && HasNodes() && !FMouseActions->RowSelect() &&
      !(Options() & goRowSizing)) {
    FireMouseDown(mbLeft, KeyShift, X, Y);
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }

  // A press on the selection keeps it, so that moving the mouse can drag it out of the grid; the
  // release selects the cell when no drag started.
  const bool fixedRow = ARow < FixedRows();
  // No drag start on a cell button, a check box, a header that selects columns or all, or with
  // column sizing within 4 pixels of a cell's side edge.
  if (FDragDropSettings.OleDropSource() && !(Options() & goEditing) && ACol >= FixedCols() &&
      (IsSelected(ACol, ARow) || (fixedRow && !FEnhRowColMove)) && !HasButton(RealCol, ARow) &&
      !HasCheckBox(RealCol, ARow) &&
      !(fixedRow && (FMouseActions->ColSelect() || FMouseActions->AllSelect())) &&
      (!(Options() & goColSizing) || (X >= r.Left + 4 && X <= r.Right - 4))) {
    if (CanFocus()) SetFocus();
    FireMouseDown(mbLeft, KeyShift, X, Y);
    FSelectionClick = true;
    FOlePressCell = {ACol, ARow};
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }

  if (HasRating(RealCol, ARow) && IsEditable(RealCol, ARow)) {
    HideInplaceEdit();
    // Every 9 pixels from the cell's left add 0.5: X 23 pixels in gives 2.55, truncated to 2,
    // halved to 1.0.
    double value = std::trunc((X - r.Left) / 9.0) / 2.0;
    // The new value is stored and painted only when RatingChange accepts it.
    if (RatingChange(RealCol, ARow, value)) {
      SetFloats(RealCol, ARow, value);
      RepaintCell(ACol, ARow);
    }
    return;
  }

  if (PressCellButton(ACol, ARow, X, Y)) return;

  // A cell past the counts, as left by the handlers above, goes to the runtime unchanged.
  if (ACol >= ColCount() || ARow >= RowCount()) {
    RuntimeWndProc(Message);
    return;
  }

  // A covered cell of a merged area: the runtime selects the area's base cell.
  if ((PressCol != ACol || PressRow != ARow) && !OnMouseDown && !IsFixed(ACol, ARow)) {
    // The runtime gets a point 2 pixels inside the base cell so its selection lands on the merged
    // area's base; this happens only when no OnMouseDown handler is set.
    const TRect b = CellRect(ACol, ARow);
    Message.LParam = MakeLParam(b.Left + 2, b.Top + 2);
  }

  const TShiftState held = KeyShiftState();
  if (FMouseActions->DisjunctRowSelect() && ARow >= FixedRows() &&
      !(ACol == 0 && FMouseActions->HotmailRowSelect())) {
    // Shift spans from the selection's top-left, taken before the runtime handles the press, to
    // the pressed cell.
    if (held & ssShift) {
      const TGridRect anchor = Selection();
      RuntimeWndProc(Message);
      SetSelection(TGridRect{std::min(ACol, anchor.Left), std::min(ARow, anchor.Top),
                             std::max(ACol, anchor.Left), std::max(ARow, anchor.Top)});
      return;
    }
    if ((held & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl()) {
      // Ctrl, or the mode that needs no Ctrl, toggles the row and keeps the result in
      // FDeselectState; persistent row selection uses the real row index instead of the shown one.
      FDeselectState = RowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow);
    } else {
      FMouseDownDisjunct = true;
      // A plain press clears the earlier rows unless Alt is held, and marks the press as disjunct.
      if (!(held & ssAlt)) ClearRowSelect();
    }
  }
  if (FMouseActions->DisjunctColSelect() && ACol >= FixedCols()) {
    if (held & ssCtrl) {
      // Columns work the same way, with Ctrl only.
      FDeselectState = ColSelect(ACol);
    } else {
      FMouseDownDisjunct = true;
      ClearColSelect();
    }
  }

  // Anchors are tested when URLs are shown or the text is of the kind PressAnchor hit-tests as
  // mark-up.
  if (FURLShow || CellTextKind(Cells(RealCol, ARow), FEnableHTML) == 1)
    if (PressAnchor(ACol, ARow, PressCol, PressRow, X, Y)) return;

  // Header selection: the corner selects all, a header its column, a row header its row.
  if (PressHeaderSelect(ACol, ARow, held)) return;

  PressCheckOrCell(ACol, ARow, PressCol, PressRow, X, Y, Message, KeyShift);
}

// Handles a press on a node's toggle in column 0 of a normal row: reports the press, then
// contracts or expands the real row, each with a before-event that can refuse and an after-event.
// It returns true for any toggle press, also when a handler took the row away.
bool TProStringGrid::PressNode(int ACol, int ARow, int X, int Y, TShiftState KeyShift) {
  if (ACol != 0 || ARow < FixedRows() || !IsNode(ARow) || !IsNodeClick(ARow, X)) return false;
  FireMouseDown(mbLeft, KeyShift, X, Y);
  if (OnClickCell) OnClickCell(this, ARow, ACol);
  // A handler may have taken the row away.
  if (ARow >= RowCount() || !IsNode(ARow)) return true;
  const int realRow = RealRowIndex(ARow);
  bool allow = true;
  // A false node state contracts and a true one expands, the same reading as the header case in
  // PressClassify.
  if (!GetNodeState(ARow)) {
    if (OnBeforeContractNode) OnBeforeContractNode(this, ARow, realRow, allow);
    if (allow && ARow < RowCount()) {
      ContractNode(realRow);
      if (OnContractNode) OnContractNode(this, ARow, realRow);
    }
  } else {
    if (OnBeforeExpandNode) OnBeforeExpandNode(this, ARow, realRow, allow);
    if (allow && ARow < RowCount()) {
      ExpandNode(realRow);
      if (OnExpandNode) OnExpandNode(this, ARow, realRow);
    }
  }
  // The current row moves to the node only when still inside the grid.
  if (FMouseActions->MoveRowOnNodeClick() && ARow < RowCount()) SetRow(ARow);
  return true;
}

// A button wins over an expand mark in the same cell. The cell is made current first; a press in
// the cell but off the button rectangle returns false, so later steps treat it as an ordinary
// press.
bool TProStringGrid::PressCellButton(int ACol, int ARow, int X, int Y) {
  const int RealCol = RealColIndex(ACol);
  const bool button = HasButton(RealCol, ARow);
  const bool expand = !button && HasExpand(RealCol, ARow);
  if (!button && !expand) return false;
  HideInplaceEdit();
  if (!IsFixed(ACol, ARow) && ACol >= FixedCols() && ARow >= FixedRows()) {
    // FForceSel is set only around this move of the current cell.
    FForceSel = true;
    MoveColRow(ACol, ARow, true, false);
    FForceSel = false;
  }
  // A cell lost to handlers during the move still counts as taken.
  if (!InCells(*this, ACol, ARow)) return true;
  const TRect br = button ? GetCellButtonRect(ACol, ARow) : GetExpandRect(RealCol, ARow);
  if (!br.Contains({X, Y})) return false;
  if (button) PushButton(ACol, ARow, true);
  FPushedCellButton = {ACol, ARow};
  // Capture makes the release reach the grid even beyond it; FPushedCellButton records which cell
  // holds the pressed button.
  SetMouseCapture(true);
  if (OnClickCell) OnClickCell(this, ARow, ACol);
  return true;
}

// The rectangle mark-up is laid out in for hit testing: the cell inset by 1 pixel plus the text
// offset, less 17 pixels on the right for a scroll bar and the check box's width on the left.
TRect TProStringGrid::HTMLTextRect(int ACol, int RCol, int ARow) const {
  TRect r = ComputeCellRect(ACol, ARow);
  r.Left += 1 + FXYOffset.X;
  r.Top += 1 + FXYOffset.Y;
  r.Right -= FXYOffset.X;
  if (HasScrollBar(RCol, ARow)) r.Right -= 17;
  if (HasCheckBox(RCol, ARow)) r.Left += FControlLook.CheckSize();
  return r;
}

bool TProStringGrid::PressAnchor(int ACol, int ARow, int PressCol, int PressRow, int X, int Y) {
  const int RealCol = RealColIndex(ACol);
  const std::string text = Cells(RealCol, ARow);
  std::string anchor;
  THTMLDrawResult res;
  const bool html = CellTextKind(text, FEnableHTML) == 1;
  if (!html) {
    if (IsURLText(text)) anchor = text;
  } else {
    THTMLDrawParams p = CellHTMLParams();
    p.X = X;
    // The scroll position is added so the hit test matches the scrolled content.
    p.Y = Y + (HasScrollBar(RealCol, ARow) ? GetScrollPosition(RealCol, ARow) : 0);
    p.HitTestOnly = true;
    // The canvas gets the cell's font so the hit test lays the text out as it is painted.
    TCanvas& c = const_cast<TProStringGrid*>(this)->Canvas();
    c.Font().Assign(GetCellFont(RealCol, ARow));
    if (DrawHTML(c, text, HTMLTextRect(ACol, RealCol, ARow), p, res)) anchor = res.AnchorHRef;
  }

  if (!anchor.empty()) {
    bool autoHandle = true;
    // res is filled only by the mark-up hit test; plain URL text has no control ID and goes to
    // OnAnchorClick.
    const bool isControl = !res.ControlID.empty();
    if (isControl) {
      // A control counts as editable with editing on or FEditDisable set, unless the cell is
      // read-only; the program can still change that.
      bool canEdit = ((Options() & goEditing) || FEditDisable) && !ReadOnly(RealCol, ARow);
      DoCanEditCell(RealCol, ARow, canEdit);
      if (canEdit) {
        // A running control edit ends before another control acts.
        EndControlEdit();
        const std::string type = AsciiUpperCase(res.ControlType);
        const std::string before = res.ControlValue;
        if (type == "BUTTON") {
          FCtrlXY = {ACol, ARow};
          FCtrlDown = true;
          RepaintCell(ACol, ARow);
        } else if (type == "CHECK") {
          // A check control flips between TRUE and FALSE, read case-insensitively; a radio control
          // is set to TRUE.
          SetControlValues(RealCol, ARow, res.ControlID, AsciiUpperCase(before) == "TRUE" ? "FALSE" : "TRUE");
        } else if (type == "RADIO") {
          SetControlValues(RealCol, ARow, res.ControlID, "TRUE");
        }
        // The program sees the control's value from before the press.
        if (OnControlClick) OnControlClick(this, ARow, ACol, res.ControlID, res.ControlType, before);
        // Edit-like controls start their editor only after the click event.
        if (type == "EDIT" || type == "PASSWORD" || type == "MASK" || type == "COMBO")
          StartControlEdit(ACol, ARow, res.ControlID, type);
        // A handled control never also runs the link action.
        autoHandle = false;
      }
    } else if (OnAnchorClick) {
      OnAnchorClick(this, ARow, ACol, anchor, autoHandle);
    }
    if (autoHandle) {
      const std::string upper = AsciiUpperCase(anchor);
      const auto at = upper.find("CELL://");
      if (at != std::string::npos) {
        int c = -1, rr = -1;
        // A reference to a cell outside the grid does nothing.
        if (ParseRCCellRef(std::string_view(anchor).substr(at + 7), c, rr) && InCells(*this, c, rr) &&
            c >= FixedCols() && rr >= FixedRows()) {
          // The cell scrolls into view only when moving to it succeeded.
          if (MoveColRow(c, rr, true, true)) ScrollInView(c, rr);
        }
      } else if (IsOpenableAnchor(anchor)) {
        OpenURL(anchor);
      }
    }
    return true;
  }

  // A mark-up cell holding controls but pressed off all of them selects the pressed cell and takes
  // the press.
  if (html && AsciiUpperCase(text).find("<CONTROL") != std::string::npos) {
    if (OnClickCell) OnClickCell(this, PressRow, PressCol);
    HideInplaceEdit();
    if (InCells(*this, PressCol, PressRow)) SetSelection(TGridRect{PressCol, PressRow, PressCol, PressRow});
    return true;
  }
  return false;
}

// Last step of a left press: records where a header move starts, handles check and radio boxes,
// lets the runtime select, and may open the editor directly.
void TProStringGrid::PressCheckOrCell(int ACol, int ARow, int PressCol, int PressRow, int X, int Y,
                                      TMessage& Message, TShiftState KeyShift) {
  const int RealCol = RealColIndex(ACol);
  const TRect r = ComputeCellRect(ACol, ARow);
  const bool normal = ACol >= FixedCols() && ARow >= FixedRows() && !IsFixed(ACol, ARow);

  // FMoveCell holds the column of a pressed column header or the row of a pressed row header, -1
  // otherwise; MouseMove reads it to allow moves.
  if (ARow < FixedRows() && ACol >= FixedCols())
    FMoveCell = ACol;
  else if (ACol < FixedCols() && ARow >= FixedRows())
    FMoveCell = ARow;
  else
    FMoveCell = -1;
  // The press offset inside the cell, for the move that may follow.
  FMoveOfsX = X - r.Left;
  FMoveOfsY = Y - r.Top;

  bool canEdit = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit();
  CanEditCell(RealCol, ARow, canEdit);

  // A box acts only inside the cells, on the box itself, and when the cell can be edited, boxes
  // are always active, or column 0 runs the row-select mode.
  if (InCells(*this, ACol, ARow) &&
      (canEdit || FControlLook.CheckAlwaysActive() || (ACol == 0 && FMouseActions->HotmailRowSelect())) &&
      (HasCheckBox(RealCol, ARow) || HasRadioButton(RealCol, ARow)) && IsInCheckBox(RealCol, ARow, X, Y)) {
    HideInplaceEdit();
    if (CanFocus()) SetFocus();
    if (HasRadioButton(RealCol, ARow)) {
      DoToggleRadioButton(RealCol, ARow, true);
      if (OnRadioButtonClick) OnRadioButtonClick(this, RealCol, ARow);
    } else {
      DoToggleCheck(RealCol, ARow, true);
    }
    // The toggle's handlers may have removed the row.
    if (ARow >= RowCount()) return;
    if (FShowModified.Enabled()) {
      SetRowModified(ARow, true);
      RepaintCell(0, ARow);
    }
    // The state is read after the toggle, so CheckBoxClick and the check-all below use the new
    // value.
    bool state = false;
    GetCheckBoxState(RealCol, ARow, state);
    if (!FNavigation.AlwaysEdit() && normal) {
      MoveColRow(ACol, ARow, true, true);
      FitClickedRowAboveSearchPanel();
    }
    CheckBoxClick(ACol, ARow, state);
    if (FHideFocusRect && InCells(*this, ACol, ARow)) RepaintCell(ACol, ARow);
    // A header box with check-all sets every normal row's box, or row selection in the row-select
    // mode, to the header's state.
    if (ARow < FixedRows() && FMouseActions->CheckAllCheck()) {
      for (int rr = FixedRows(); rr < RowCount(); ++rr) {
        if (FMouseActions->HotmailRowSelect())
          SetRowSelect(rr, state);
        else
          SetCheckBoxState(RealCol, rr, state);
      }
      Invalidate();
    }
    // The press and click are reported after everything else.
    FireMouseDown(mbLeft, KeyShift, X, Y);
    Click();
    return;
  }

  // A drop-down always shown on a normal cell counts as a direct edit, also when editing waits for
  // a double click.
  const bool comboDrop = normal && FControlLook.DropDownAlwaysVisible() && HasComboBox(RealCol, ARow);
  const bool dblOnlyCombo = FMouseActions->EditOnDblClickOnly() && comboDrop;
  const bool directEdit = normal && (canEdit || dblOnlyCombo) && (FMouseActions->DirectEdit() || comboDrop);
  if (directEdit) {
    HideInplaceEdit();
    if (CanFocus()) SetFocus();
  }

  const TGridRect sel = Selection();
  // True only when the selection is just the pressed cell and the point lies in its rectangle.
  const bool clickedCurrent =
      r.Contains({X, Y}) && sel.Left == ACol && sel.Right == ACol && sel.Top == ARow && sel.Bottom == ARow;

  bool selectingAtEnd = false;
  // A press elsewhere on a cell that cannot be edited turns editing off; the state becomes
  // gsSelecting at the end so a drag goes on as a range.
  if (FMouseActions->RangeSelectAndEdit() && !clickedCurrent && normal && !IsEditable(RealCol, ARow)) {
    SetOptions(Options() & ~goEditing);
    selectingAtEnd = true;
  }

  // A fixed cell in the normal area only gets the click event, except the fixed footer row.
  if (!(ACol < FixedCols() || ARow < FixedRows()) && IsFixed(ACol, ARow)) {
    const bool footerRow = FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow &&
                           ARow == RowCount() - 1;
    if (!footerRow && OnClickCell) OnClickCell(this, ARow, ACol);
    return;
  }

  if (!FSelHidden) {
    // A cell cut off by the grid's edge: the row below the last whole row, the column right of the
    // last whole column, or the first column shown when scrolled sideways. The press scrolls it
    // into view, which would carry a range drag on from the row or column under the pointer.
    const bool partlyShown = ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount() ||
                             (ACol == LeftCol() && LeftCol() > FixedCols());
    // AlwaysEdit is off while the runtime handles the press and restored after, so that press
    // alone never opens the editor.
    const bool alwaysEdit = FNavigation.AlwaysEdit();
    FNavigation.SetAlwaysEdit(false);
    const bool keepLeft = (Options() & goRowSelect) && FNavigation.KeepHorizScroll();
    const int oldLeft = LeftCol();
    if (keepLeft) BeginUpdate();
    RuntimeWndProc(Message);
    if (keepLeft) {
      // The left column goes back to where it was, clamped to the columns there are.
      SetLeftCol(std::min(oldLeft, std::max(FixedCols(), ColCount() - 1)));
      EndUpdate();
    }
    FNavigation.SetAlwaysEdit(alwaysEdit);
    // A press on a partly shown cell ends the range drag the scrolling would otherwise carry on.
    if (FMouseActions->NoAutoRangeScroll() && partlyShown && GridState() == gsSelecting)
      SetGridState(gsNormal);
    // The last normal row comes above the search footer with the footer rows below it, as the
    // keys bring it.
    FitClickedRowAboveSearchPanel();
    // The top row goes back too, and the selecting state ends.
    if (FMouseActions->NoScrollOnPartialRow() && TopRow() != FOldTopRow && FOldTopRow < RowCount()) {
      SetTopRow(FOldTopRow);
      SetGridState(gsNormal);
    }
  }

  // The handlers above may have shrunk the grid.
  const bool nearEdge = std::abs(X - r.Left) < 4 || std::abs(r.Right - X) < 4;
  // No click event for a press within 4 pixels of a header's side edge while columns can be sized.
  if (!(ARow < FixedRows() && (Options() & goColSizing) && nearEdge) && OnClickCell)
    OnClickCell(this, ARow, ACol);
  if (!InCells(*this, ACol, ARow)) return;

  // The current cell is saved for validation before any editor opens.
  if (OnCellValidate) SaveOldCell(Col(), Row());

  // A press on a covered cell of a merged area opens the editor on the base cell.
  if ((PressCol != ACol || PressRow != ARow) && normal && IsEditable(RealCol, ARow) &&
      (clickedCurrent || FMouseActions->DirectEdit()))
    ShowInplaceEdit();

  // A press near a side edge stops here.
  if (nearEdge) return;
  if (directEdit && !HasControlGraphic(RealCol, ARow)) {
    if (dblOnlyCombo) {
      SetOptions(Options() | goEditing);
      if (CanFocus()) SetFocus();
    }
    bool allow = true;
    // Each change event runs only while the ones before it allowed the change; any refusal leaves
    // the current cell as it is.
    if (ARow != Row() && OnRowChanging) OnRowChanging(this, Row(), ARow, allow);
    if (allow && ACol != Col() && OnColChanging) OnColChanging(this, Col(), ACol, allow);
    if (allow && (ARow != Row() || ACol != Col()) && OnCellChanging)
      OnCellChanging(this, Row(), Col(), ARow, ACol, allow);
    if (allow && InCells(*this, ACol, ARow)) {
      SetSelection(TGridRect{ACol, ARow, ACol, ARow});
      SaveOldCell(ACol, ARow);
      ShowEditor();
      // Edit mode is set only when an editor actually shows.
      if (InplaceEditor() && InplaceEditor()->Visible()) FEditMode = true;
    }
  }
  // Set last, so none of the steps above runs while the grid is selecting.
  if (selectingAtEnd) SetGridState(gsSelecting);
}

// Wraps the runtime's MouseDown; runtime() also records which column or row a sizing press grabbed
// and its size, for the sizing events in MouseMove. With range-select-and-edit, a press on the
// current editable cell turns editing on and shows the editor, and a Shift press elsewhere turns
// it off so the runtime grows the range.
void TProStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridCoord cell = MouseToCell(X, Y);
  auto runtime = [&] {
    TBaseGrid::MouseDown(Button, Shift, X, Y);
    if (GridState() == gsColSizing) {
      FColClicked = SizingIndex();
      FColClickedSize = ColWidths(FColClicked);
    } else if (GridState() == gsRowSizing) {
      FRowClicked = SizingIndex();
      FRowClickedSize = RowHeights(FRowClicked);
    }
  };
  if (FMouseActions->RangeSelectAndEdit() && Button == mbLeft && !(Shift & ssDouble) &&
      !FMouseActions->EditOnDblClickOnly() && cell.X >= 0 && cell.Y >= 0) {
    const bool current = cell.X == Col() && cell.Y == Row();
    if (current && !(Options() & goEditing) && IsEditable(RealColIndex(cell.X), cell.Y)) {
      SetOptions(Options() | goEditing);
      runtime();
      ShowInplaceEdit();
      return;
    }
    if (!current && (Shift & ssShift) && (Options() & goEditing)) {
      SetOptions(Options() & ~goEditing);
      runtime();
      return;
    }
  }
  // FEditStart is set only while the runtime handles the press.
  FEditStart = true;
  runtime();
  FEditStart = false;
  // A single left click on a header starts a header edit when set to; with sizing allowed the
  // click must be 4 pixels inside the edges, away from the sizing borders.
  if (Button == mbLeft && !(Shift & ssDouble) && cell.X >= 0 && cell.Y >= 0) {
    const bool fixedRow = cell.Y < FixedRows(), fixedCol = cell.X < FixedCols();
    const bool rowTrigger = fixedRow && FMouseActions->FixedRowsEdit() == fceLeftClick;
    // The corner cell counts as a header row and follows the header-row setting.
    const bool colTrigger = fixedCol && !fixedRow && FMouseActions->FixedColsEdit() == fceLeftClick;
    if (rowTrigger || colTrigger) {
      TRect inner = ComputeCellRect(cell.X, cell.Y);
      InflateRect(inner, -4, -4);
      const bool sizing = rowTrigger ? (Options() & goColSizing) : (Options() & goRowSizing);
      if (!sizing || inner.Contains({X, Y})) StartFixedCellEdit(cell.X, cell.Y);
    }
  }
}

// Finds which radio item the press hit, measured from the cell's top-left: side by side by text
// width plus the button size when CellBoolean is set, stacked by line height, at least the button
// size, otherwise.
void TProStringGrid::RadioGroupClick(int ACol, int ARow, int X, int Y) {
  const TPoint base = BaseCell(ACol, ARow);
  const int dcol = RealToDisplCol(base.X);
  TCellGraphic* g = GetCellGraphic(base.X, base.Y);
  if (!g || g->CellType() != ctRadio) return;
  TStringList* items = g->CellStrings();
  if (dcol >= FixedCols() && base.Y >= FixedRows() && !IsFixed(dcol, base.Y))
    MoveColRow(dcol, base.Y, true, false);
  // Moving the cell may run handlers that remove it.
  g = GetCellGraphic(base.X, base.Y);
  if (!g || g->CellType() != ctRadio || !items || items->Count() == 0) return;
  TCanvas& c = Canvas();
  c.Font().Assign(GetCellFont(base.X, base.Y));
  const TGridControlStyle style = FControlLook.ControlStyle();
  // Classic and flat styles use the set radio size; the other styles use 16 pixels.
  const int ext = (style == csClassic || style == csFlat) ? FControlLook.RadioSize() : 16;
  int hit = -1;
  int prev = 0;
  // With ext 16 and item texts 30 and 40 wide side by side, item 0 spans 0..46 and item 1 46..102;
  // X 46 hits neither and changes nothing.
  for (int i = 0; i < items->Count(); ++i) {
    int end;
    if (g->CellBoolean())
      end = prev + c.TextWidth(items->Strings(i)) + ext;
    else
      end = prev + std::max(ext, c.TextHeight("gh"));
    const int p = g->CellBoolean() ? X : Y;
    // A boundary belongs to neither neighbour.
    if (p > prev && p < end) {
      hit = i;
      break;
    }
    prev = end;
  }
  if (hit < 0) return;
  // With CellIndex -1 the choice is kept as the cell's text, otherwise as the graphic's index.
  if (g->CellIndex() == -1)
    SetCells(base.X, base.Y, items->Strings(hit));
  else
    g->SetCellIndex(hit);
  SetCells(base.X, base.Y, Cells(base.X, base.Y));
  SetRadioIdx(base.X, base.Y, hit);
  if (OnRadioClick) OnRadioClick(this, dcol, base.Y, hit);
}

// The program can hide the drop-down per column; without a handler it always shows.
bool TProStringGrid::CanShowFixedDropDown(int ACol) {
  bool canShow = true;
  if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, canShow);
  return canShow;
}

// Draws over the base paint while a fixed cell is pushed, using the rectangle stored at the press.
void TProStringGrid::PaintOverlay() {
  TBaseGrid::PaintOverlay();
  if (!FFixedCellPushed) return;
  // The pressed fixed cell: a sunken inner edge, right and bottom first.
  TCanvas& c = Canvas();
  const TRect r = FPushedFixedCell;
  c.Pen().SetWidth(1);
  c.Pen().SetColor(clBtnHighlight);
  c.MoveTo(r.Right - 1, r.Top);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top);
  c.LineTo(r.Right, r.Top);
}
