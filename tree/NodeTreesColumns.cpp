// What the tree does for its header and columns: the main column, the resize notification, the
// header's place above the client area and its repaint.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"

#include <algorithm>

// Connects the tree to its header. Every point and rectangle that passes between the tree's client
// coordinates and the control's surface gains or loses the visible header height, so client y 0 is
// the first row below the header. RouteHeaderMessage sees mouse messages first: those in the
// header strip go to the header as non-client messages, and the rest are shifted by the header
// height. A column resize remeasures multi-line nodes, repaints the affected part of the rows and
// the header column, and then notifies listeners once the header has left resizing. BiDi and
// parent changes are pushed down to every column and to the header font.
TColumnIndex TBaseNodeTree::MainColumn() const {
  return FHeader ? FHeader->MainColumn() : NoColumn;
}

void TBaseNodeTree::SetHeader(const TVTHeader& Value) {
  FHeader->Assign(&Value);
}

void TBaseNodeTree::CycleColumnCheckState(TColumnIndex Column) {
  TNodeTreeColumns& columns = FHeader->Columns();
  // An index outside the column list leaves every check state unchanged.
  if (!columns.IsValidColumn(Column)) return;
  TNodeTreeColumn* column = columns[Column];
  // The next state depends on both the column's check type and its current state.
  column->SetCheckState(NextCheckState(column->CheckType(), column->CheckState()));
}

void TBaseNodeTree::DoColumnResize(TColumnIndex Column) {
  if (Destroying()) return;
  // Multi-line nodes are measured again for the new width.
  for (PVNode node = GetFirstInitialized(); node; node = GetNextInitialized(node))
    if (node->States.Has(vsMultiline)) node->States.Exclude(vsHeightMeasured);
  // The total width changed, so the horizontal range is recomputed before repainting.
  UpdateHorizontalScrollBar(false);
  TNodeTreeColumns& columns = FHeader->Columns();
  if (columns.IsValidColumn(Column)) {
    // With auto-spanned columns a cell may reach into its neighbours, so the whole control is
    // repainted rather than a strip.
    if (Has(toAutoSpanColumns)) {
      Invalidate();
    } else {
      // Only the part that can shift is repainted. Right to left, that is from x 0 to the column's
      // right bound; otherwise it is from its left bound to the client's right edge. For example,
      // a column spanning 100..180 repaints x 100 to ClientWidth.
      int left = 0, right = 0;
      columns.GetColumnBounds(Column, left, right);
      if (FBiDiMode == bdRightToLeft)
        InvalidateClientRect(TRect{0, 0, right, ClientHeight()});
      else
        InvalidateClientRect(TRect{left, 0, ClientWidth(), ClientHeight()});
    }
    FHeader->Invalidate(columns[Column], true);
  }
  // Update paints at once only while width tracking is on and no resize is in progress; the event
  // below is likewise held back during hsResizing.
  if (FHeader->States().Has(hsColumnWidthTracking) && !FHeader->States().Has(hsResizing)) Update();
  if (OnColumnResize && !FHeader->States().Has(hsResizing)) OnColumnResize(FHeader.get(), Column);
  // An open editor is moved to its cell's new bounds.
  UpdateEditBounds();
}

void TBaseNodeTree::DoColumnVisibilityChanged(TColumnIndex Column, bool Visible) {
  if (OnColumnVisibilityChanged) OnColumnVisibilityChanged(this, Column, Visible);
}

int TBaseNodeTree::HeaderHeightShown() const {
  // The header takes room only while hoVisible is set, so with a hidden or absent header every
  // coordinate shift below becomes 0.
  return FHeader && FHeader->Has(hoVisible) ? FHeader->Height() : 0;
}

void TBaseNodeTree::HeaderFrameChanged() {
  if (Destroying()) return;
  UpdateScrollBars(false);
  Invalidate();
  // The rows moved under a running edit: its box follows its cell.
  if (IsEditing()) UpdateEditBounds();
}

void TBaseNodeTree::InvalidateHeaderRect(const TRect& R) {
  if (Destroying()) return;
  // The header lies above the client area; the control's surface holds both.
  InvalidateRect(R);
}

void TBaseNodeTree::InvalidateClientRect(const TRect& R) {
  // Client rectangles start below the header: with a 24-pixel header, client rect {0,0,50,10}
  // becomes surface rect {0,24,50,34}.
  const int shift = HeaderHeightShown();
  InvalidateRect(TRect{R.Left, R.Top + shift, R.Right, R.Bottom + shift});
}

bool TBaseNodeTree::ShowHeaderCursor(TPoint P) {
  if (!FHeader || !FHeader->UseColumns()) return false;
  // The header-relative point travels in LParam, and the header writes the cursor to show back
  // into that same field.
  TMessage m{WM_SETCURSOR, 0, MakeLParam(P.X, P.Y), 0};
  // The position is noted first so the header's hover state matches the point it is asked about.
  FHeader->NoteMousePosition(P, true);
  if (!FHeader->ProcessMessage(m)) return false;
  // While tracking the cursor stays as it is.
  if (FHeader->States().Empty()) ShowWindowCursor(static_cast<TCursor>(m.LParam));
  return true;
}

bool TBaseNodeTree::RouteHeaderMessage(TMessage& Message) {
  if (!FHeader) return false;
  const unsigned msg = Message.Msg;
  // This covers the client mouse messages from move through middle double-click, relying on their
  // contiguous numbering; the non-client mapping below relies on the same numbering.
  const bool mouse = msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK;
  const int shown = HeaderHeightShown();
  if (mouse && shown > 0) {
    const TPoint w{LParamX(Message.LParam), LParamY(Message.LParam)};
    // This applies only while the header is idle; while it tracks, the messages fall through, get
    // shifted coordinates, and go to the header's own handling.
    if (w.Y < shown && FHeader->States().Empty()) {
      // The header's strip: a non-client message with the screen point.
      const TPoint screen = TControl::ClientToScreen(w);
      TMessage nc{msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, Message.WParam, MakeLParam(screen.X, screen.Y), 0};
      const bool handled = FHeader->ProcessMessage(nc);
      // A move over the strip shows the header's cursor, or the control's own when the header
      // offers none.
      if (msg == WM_MOUSEMOVE) {
        if (!ShowHeaderCursor(TPoint{w.X, w.Y - shown})) ShowWindowCursor(Cursor());
      } else if (!handled && msg == WM_LBUTTONDOWN && CanFocus() && !Focused()) {
        SetFocus();
      }
      Message.Result = nc.Result;
      return true;
    }
    // Outside the strip the point becomes client-relative: y 30 with a 24-pixel header becomes y
    // 6.
    Message.LParam = MakeLParam(w.X, w.Y - shown);
  }
  // A context menu asked for over the header is the header's (its right-button release shows it).
  if (msg == WM_CONTEXTMENU && shown > 0 && Message.LParam != MakeLParam(-1, -1) &&
      ScreenToClient(TPoint{LParamX(Message.LParam), LParamY(Message.LParam)}).Y < 0)
    return true;
  if (mouse && msg == WM_MOUSEMOVE)
    FHeader->NoteMousePosition(TPoint{LParamX(Message.LParam), LParamY(Message.LParam)}, true);
  // On leaving the control the header is told the mouse is at (-1,-1), so it holds no stale
  // position.
  if (msg == CM_MOUSELEAVE) FHeader->NoteMousePosition(TPoint{-1, -1}, false);
  // With no columns and no header operation in progress, the header takes no part in the message.
  if (!FHeader->UseColumns() && FHeader->States().Empty()) return false;
  return FHeader->ProcessMessage(Message);
}

void TBaseNodeTree::SetBiDiMode(TBiDiMode value) {
  if (FBiDiMode == value) return;
  FBiDiMode = value;
  if (!FHeader) return;
  // The columns' parent-derived colour and BiDi mode are refreshed before any reordering.
  HeaderParentChanged();
  // With automatic ordering, the columns run right to left exactly when the tree does.
  if (Has(toAutoBidiColumnOrdering)) FHeader->Columns().ResetPositionOrder(FBiDiMode == bdRightToLeft);
}

void TBaseNodeTree::HeaderParentChanged() {
  if (!FHeader) return;
  TNodeTreeColumns& columns = FHeader->Columns();
  for (int i = 0; i < columns.Count(); ++i) {
    columns[i]->ParentColorChanged();
    columns[i]->ParentBiDiModeChanged();
  }
  // A header that follows its parent's font copies the tree's font.
  if (FHeader->ParentFont()) FHeader->Font().Assign(Font());
}

bool TBaseNodeTree::ShowHeaderHint(THintInfo& Info) {
  // Cleared first, so a refused hint leaves no old rectangle behind.
  FLastHintRect = Rect(0, 0, 0, 0);
  if (!FHeader->UseColumns() || !FHeader->Has(hoShowHint) || !EffectiveShowHint() ||
      !FHeader->States().Empty() || MouseCapture())
    return false;
  // No hint while the left button is held on the header.
  if (GetKeyState(VK_LBUTTON) < 0) return false;
  int left = 0, right = 0;
  // A negative index means the cursor is over no column.
  const TColumnIndex column = FHeader->Columns().ColumnAndEdgesAt(Info.CursorPos, left, true, right);
  if (column < 0) return false;
  const std::string& hint = FHeader->Columns()[column]->Hint();
  if (hint.empty()) return false;
  const int shown = HeaderHeightShown();
  Info.HintStr = hint;
  // The hint stays valid while the cursor stays inside the column's strip, from y 0 to the header
  // height.
  Info.CursorRect = TRect{left, 0, right, shown};
  // The hint is pushed down to at least the screen y of client row 0, which lies just below the
  // header because this ClientToScreen adds the header height.
  Info.HintPos.Y = std::max(Info.HintPos.Y, ClientToScreen(TPoint{0, 0}).Y);
  return true;
}

TPoint TBaseNodeTree::ClientToScreen(TPoint P) const {
  // Client y counts from the row area, so the header height is added before the base conversion.
  return TControl::ClientToScreen(TPoint{P.X, P.Y + HeaderHeightShown()});
}

TPoint TBaseNodeTree::ScreenToClient(TPoint P) const {
  // The header height is removed after the base conversion, mirroring ClientToScreen.
  const TPoint local = TControl::ScreenToClient(P);
  return TPoint{local.X, local.Y - HeaderHeightShown()};
}
