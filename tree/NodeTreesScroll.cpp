// Scrolling: the two offsets and their clamping, the scroll bars' state and requests, the wheel,
// and bringing a node into view.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ImageList.h"

#include <algorithm>
#include <cmath>

// The owner rebuilds both bars only when the value actually changes; setting the same value does
// nothing.
void TScrollBarOptions::SetAlwaysVisible(bool value) {
  if (FAlwaysVisible == value) return;
  FAlwaysVisible = value;
  FOwner->UpdateScrollBars(true);
}

void TScrollBarOptions::SetScrollBars(TScrollStyle value) {
  if (FScrollBars == value) return;
  FScrollBars = value;
  FOwner->UpdateScrollBars(true);
}

// The step is held between 1 and 10000, so a line scroll always moves by at least one pixel; for
// example 0 becomes 1 and 20000 becomes 10000.
void TScrollBarOptions::SetHorizontalIncrement(int value) {
  FIncrementX = std::clamp(value, 1, 10000);
}

void TScrollBarOptions::SetVerticalIncrement(int value) {
  FIncrementY = std::clamp(value, 1, 10000);
}

// Visibility and bar kind go through their setters, so the owner rebuilds its bars when they
// differ. The increments and style are copied as they stand, without the setters' clamp.
void TScrollBarOptions::Assign(const TScrollBarOptions& source) {
  SetAlwaysVisible(source.FAlwaysVisible);
  FIncrementX = source.FIncrementX;
  SetScrollBars(source.FScrollBars);
  FScrollBarStyle = source.FScrollBarStyle;
  FIncrementY = source.FIncrementY;
}

// Each offset is held between client size minus range and 0. For example, with a range of 1000 and
// a client of 300, a Y of -900 becomes max(-900, -700) = -700. If the range is smaller than the
// client, the lower limit is positive and min(...,0) gives 0. The method returns false when
// neither offset moves.
bool TBaseNodeTree::ApplyScrollOffsets(TPoint Value, unsigned Options) {
  const int x = std::min(std::max(Value.X, ClientWidth() - static_cast<int>(RangeX())), 0);
  const int y = std::min(std::max(Value.Y, ClientHeight() - static_cast<int>(RangeY())), 0);
  int deltaX = x - FOffsetX;
  // In right-to-left mode only the horizontal delta reported to DoScroll is negated; the stored
  // offset keeps its sign.
  if (FBiDiMode != bdLeftToRight) deltaX = -deltaX;
  const int deltaY = y - FOffsetY;
  if (deltaX == 0 && deltaY == 0) return false;
  FOffsetX = x;
  FOffsetY = y;
  // Inside an update only the offsets are stored; repainting and bar updates are skipped, but
  // DoScroll is still told of the move.
  if (FUpdateCount == 0) {
    // Our surface repaints whole; scrolling the client means repainting it. The edit box, the
    // one window on it, moves with the cell it stands over.
    if (Options & ScrollClient) {
      Invalidate();
      if (IsEditing()) UpdateEditBounds();
    }
    if (Options & ScrollUpdateBars) {
      if (deltaX != 0 && !TreeStates().Has(tsSizing) && FScrollBarOptions.HasHorizontal())
        UpdateHorizontalScrollBar(Options & ScrollRepaintBars);
      // While the thumb is dragged the vertical bar is not rebuilt, so the thumb under the mouse
      // is not moved; SB_ENDSCROLL rebuilds the bars afterwards.
      if (deltaY != 0 && !TreeStates().Has(tsSizing) && !TreeStates().Has(tsThumbTracking)) {
        UpdateVerticalScrollBar(Options & ScrollRepaintBars);
        // Other rows came into view: the widest of them sets the horizontal range.
        if (FScrollBarOptions.HasHorizontal() && !TreeStates().Has(tsDrawSelecting))
          UpdateHorizontalScrollBar(Options & ScrollRepaintBars);
      }
    }
  }
  DoScroll(deltaX, deltaY);
  return true;
}

void TBaseNodeTree::UpdateVerticalRange() {
  // RangeY is read from the root's total height whenever asked; nothing is kept.
}

// The bar's state is computed from RangeY and ClientHeight and stored in FVertBar; then the offset
// is set from the bar's position and the controls are placed. Inside an update nothing happens
// after the range refresh.
void TBaseNodeTree::UpdateVerticalScrollBar(bool DoRepaint) {
  UpdateVerticalRange();
  if (TreeStates().Has(tsUpdating) || FUpdateCount > 0) return;
  const int range = static_cast<int>(RangeY());
  TVTScrollBarState bar;
  if (!FScrollBarOptions.HasVertical()) {
    if (FVertBar.Shown) DoShowScrollBar(SB_VERT, false);
    FVertBar = bar;
    SetOffsetY(FOffsetY);
    return;
  }
  // The bar is enabled only when the content is taller than the client; AlwaysVisible shows it
  // disabled otherwise.
  const bool needed = ClientHeight() < range;
  if (needed || FScrollBarOptions.AlwaysVisible()) {
    bar.Shown = true;
    bar.Enabled = needed;
    bar.Max = range;
    // Page is ClientHeight + 1, so the highest position is Max - Page + 1 = range - ClientHeight.
    // For example, range 1000 and client 300 give Page 301 and a top position of 700, which
    // matches the -700 lower limit in ApplyScrollOffsets.
    bar.Page = std::max(ClientHeight() + 1, 0);
    // As the platform corrects it: never past the last full page.
    bar.Position = std::clamp(-FOffsetY, 0, std::max(bar.Max - bar.Page + 1, 0));
  }
  if (bar.Shown != FVertBar.Shown) DoShowScrollBar(SB_VERT, bar.Shown);
  // Storing the state changes ClientWidth, which reads FVertBar.Shown, for every later call.
  FVertBar = bar;
  (void)DoRepaint;
  SetOffsetY(-bar.Position);
  PlaceScrollBarControls();
}

// Walks the visible nodes from the one at the client's top until past the client's height, and
// takes the widest right edge. That edge is level times indent, plus image widths, plus the check
// image when shown, plus content and extra width. The margin is added at the end. Only on-screen
// rows count, which is why ApplyScrollOffsets refreshes the horizontal range after a vertical
// move.
int TBaseNodeTree::MaxVisibleRight() {
  int top = 0;
  PVNode node = GetNodeAt(0, 0, true, top);
  if (!node) return 0;
  const int indent = static_cast<int>(FIndent);
  // Each image list present adds its image width plus a 2 px gap; two 16 px lists add 36.
  const int images = (FStateImages ? FStateImages->Width() + 2 : 0) + (FImages ? FImages->Width() + 2 : 0);
  // With toShowRoot the top level is indented too. For example, a node at level 2 with indent 18
  // starts at 3 × 18 = 54 before images.
  int level = static_cast<int>(GetNodeLevel(node)) + (Has(toShowRoot) ? 1 : 0);
  int widest = 0;
  const int height = ClientHeight();
  while (node && top < height) {
    if (!node->States.Has(vsInitialized)) InitNode(node);
    int start = level * indent + images;
    if (Has(toCheckSupport) && CheckImageWidth() > 0 && node->CheckType != ctNone)
      start += CheckImageWidth() + 2;
    widest = std::max(widest, start + GetNodeContentWidth(node, NoColumn, nullptr) +
                                  GetNodeExtraWidth(node, NoColumn, nullptr));
    top += static_cast<int>(node->NodeHeight);
    PVNode next = GetNextVisible(node, true);
    // The level is carried along by the difference between consecutive nodes' levels, so the
    // toShowRoot extra level stays in it.
    if (next) level += static_cast<int>(GetNodeLevel(next)) - static_cast<int>(GetNodeLevel(node));
    node = next;
  }
  return widest + FMargin;
}

void TBaseNodeTree::UpdateHorizontalRange() {
  // With columns the content is as wide as the columns together.
  if (FHeader && FHeader->UseColumns())
    FRangeX = static_cast<std::uint32_t>(std::max(FHeader->Columns().TotalWidth(), 0));
  else
    FRangeX = static_cast<std::uint32_t>(std::max(MaxVisibleRight(), 0));
}

void TBaseNodeTree::UpdateHorizontalScrollBar(bool DoRepaint) {
  UpdateHorizontalRange();
  if (TreeStates().Has(tsUpdating) || FUpdateCount > 0) return;
  const int range = static_cast<int>(RangeX());
  TVTScrollBarState bar;
  int newOffset = FOffsetX;
  if (FScrollBarOptions.HasHorizontal()) {
    const bool needed = ClientWidth() < range;
    if (needed || FScrollBarOptions.AlwaysVisible()) {
      bar.Shown = true;
      bar.Enabled = needed;
      bar.Max = range;
      bar.Page = std::max(ClientWidth() + 1, 0);
      const int effective = FBiDiMode == bdLeftToRight ? -FOffsetX : range + FOffsetX - ClientWidth();
      bar.Position = std::clamp(effective, 0, std::max(bar.Max - bar.Page + 1, 0));
    }
    newOffset = FBiDiMode == bdLeftToRight ? -bar.Position : ClientWidth() + bar.Position - range;
  }
  if (bar.Shown != FHorzBar.Shown) DoShowScrollBar(SB_HORZ, bar.Shown);
  FHorzBar = bar;
  (void)DoRepaint;
  SetOffsetX(newOffset);
  PlaceScrollBarControls();
}

// At most two passes: the second covers a bar whose showing or hiding changed the other's client
// size; the loop stops early once neither bar's shown state changed.
void TBaseNodeTree::UpdateScrollBars(bool DoRepaint) {
  // A bar that comes or goes changes the room of the other: once more when one did.
  for (int pass = 0; pass < 2; ++pass) {
    const bool vertical = FVertBar.Shown, horizontal = FHorzBar.Shown;
    UpdateVerticalScrollBar(DoRepaint);
    UpdateHorizontalScrollBar(DoRepaint);
    if (vertical == FVertBar.Shown && horizontal == FHorzBar.Shown) break;
  }
}

void TBaseNodeTree::SetBottomSpace(std::uint32_t value) {
  if (FBottomSpace == value) return;
  FBottomSpace = value;
  UpdateVerticalScrollBar(true);
}

namespace {
// Collects the collapsed ancestors below the root, then expands them from the root downward.
// Expanded ancestors are left as they are.
void ExpandParents(TBaseNodeTree& tree, PVNode Node) {
  std::vector<PVNode> collapsed;
  for (PVNode p = Node->Parent; p != tree.RootNode(); p = p->Parent)
    if (!p->States.Has(vsExpanded)) collapsed.push_back(p);
  // Outermost first, so every toggle sees its own parents open.
  for (auto it = collapsed.rbegin(); it != collapsed.rend(); ++it)
    tree.ToggleNode(*it);
}
} // namespace

void TBaseNodeTree::SetTopNode(PVNode Node) {
  if (!Node) return;
  ExpandParents(*this, Node);
  const TRect r = GetDisplayRect(Node, NoColumn, true);
  // The node's top relative to the client is subtracted, to put its top at the client's top. For
  // example, r.Top 120 at offset -40 gives -160.
  SetOffsetY(FOffsetY - r.Top);
}

void TBaseNodeTree::SetBottomNode(PVNode Node) {
  if (!Node) return;
  ExpandParents(*this, Node);
  const TRect r = GetDisplayRect(Node, NoColumn, true);
  // The target puts the node's bottom on the client's bottom. For example, client 300, offset -40,
  // top 500, height 20 give -40 + 300 - 500 - 20 = -260; the node moves up 220 to top 280 and
  // bottom 300. ApplyScrollOffsets clamps the result.
  ApplyScrollOffsets(TPoint{FOffsetX, ClientHeight() + FOffsetY - r.Top - static_cast<int>(NodeHeight(Node))},
                     ScrollRepaintBars | ScrollUpdateBars);
}

// Returns false for nil or the root. Otherwise a node above the client is brought to the top, or
// its top to the middle with Center. A node below the bottom, or any node with Center, has its
// bottom aligned to the client's bottom or middle.
bool TBaseNodeTree::ScrollIntoView(PVNode Node, bool Center, bool Horizontally) {
  if (!Node || Node == FRoot) return false;
  ExpandParents(*this, Node);
  const bool columnFocus = FHeader->UseColumns() && FHeader->Columns().IsValidColumn(FFocusedColumn);
  // When columns are used and the focused column is valid, only that cell's rectangle is aimed at;
  // otherwise the node's row is used.
  const TRect r = GetDisplayRect(Node, columnFocus ? FFocusedColumn : NoColumn, !Has(toGridExtensions));
  const int height = ClientHeight();
  const int before = FOffsetY;
  if (r.Top < 0) {
    SetOffsetY(FOffsetY - r.Top + (Center ? height / 2 : 0));
  } else if (r.Bottom > height || Center) {
    SetOffsetY(FOffsetY + (Center ? height / 2 : height) - r.Bottom);
  }
  // The column is scrolled only when Horizontally is set; the column overload returns true for any
  // valid column, even one that did not move.
  const bool horizontal = Horizontally && ScrollIntoView(FFocusedColumn, Center);
  return FOffsetY != before || horizontal;
}

// Works in an effective offset e that counts pixels scrolled from the start. Center moves the
// column's middle to the middle of the area between the fixed columns and the client's right edge.
// Otherwise a non-fixed column sticking out on the right is aligned to the right edge, and one
// hidden under the fixed columns is aligned to their right side. Fixed columns never move.
bool TBaseNodeTree::ScrollIntoView(TColumnIndex Column, bool Center) {
  const TNodeTreeColumns& columns = FHeader->Columns();
  if (!FHeader->UseColumns() || !columns.IsValidColumn(Column)) return false;
  const TNodeTreeColumn& column = *columns[Column];
  const int left = column.Left(), width = column.Width(), fixedWidth = columns.GetVisibleFixedWidth();
  const int clientWidth = ClientWidth();
  const int before = EffectiveOffsetX();
  int e = before;
  if (Center) {
    e = left + before + width / 2 - fixedWidth / 2 - clientWidth / 2;
  } else if (!column.Has(coFixed)) {
    if (left + width > clientWidth)
      e = left + width + before - clientWidth;
    else if (left < fixedWidth)
      e = before + left - fixedWidth;
  }
  // The effective offset is turned back into FOffsetX the same way as in
  // UpdateHorizontalScrollBar, with the range for right-to-left mode.
  if (e != before) SetOffsetX(FBiDiMode == bdLeftToRight ? -e : clientWidth + e - static_cast<int>(RangeX()));
  return true;
}

void TBaseNodeTree::HandleVScroll(unsigned Code, int TrackPos) {
  const int inc = FScrollBarOptions.VerticalIncrement();
  switch (Code) {
  case SB_LINEUP:
    // A larger (less negative) offset shows content further up, so line up adds the increment.
    SetOffsetY(FOffsetY + inc);
    break;
  case SB_LINEDOWN:
    SetOffsetY(FOffsetY - inc);
    break;
  case SB_PAGEUP:
    SetOffsetY(FOffsetY + ClientHeight());
    break;
  case SB_PAGEDOWN:
    SetOffsetY(FOffsetY - ClientHeight());
    break;
  case SB_TOP:
    SetOffsetY(0);
    break;
  case SB_BOTTOM:
    SetOffsetY(-static_cast<int>(FRoot->TotalHeight));
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    // Marking thumb tracking stops ApplyScrollOffsets from rebuilding the vertical bar during the
    // drag; SB_ENDSCROLL clears the mark and rebuilds both bars.
    DoStateChange({tsThumbTracking});
    SetOffsetY(-TrackPos);
    break;
  case SB_ENDSCROLL:
    DoStateChange({}, {tsThumbTracking});
    UpdateScrollBars(true);
    break;
  default:
    break;
  }
}

void TBaseNodeTree::HandleHScroll(unsigned Code, int TrackPos) {
  // In right-to-left mode the offset runs the other way, so the direction factor flips the line
  // and page moves.
  const int dir = FBiDiMode == bdLeftToRight ? 1 : -1;
  const int inc = FScrollBarOptions.HorizontalIncrement();
  const int page = ClientWidth();
  switch (Code) {
  case SB_LINELEFT:
    SetOffsetX(FOffsetX + dir * inc);
    break;
  case SB_LINERIGHT:
    SetOffsetX(FOffsetX - dir * inc);
    break;
  case SB_PAGELEFT:
    SetOffsetX(FOffsetX + dir * page);
    break;
  case SB_PAGERIGHT:
    SetOffsetX(FOffsetX - dir * page);
    break;
  case SB_LEFT:
    SetOffsetX(0);
    break;
  case SB_RIGHT:
    SetOffsetX(-static_cast<int>(RangeX()));
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    DoStateChange({tsThumbTracking});
    SetOffsetX(FBiDiMode == bdLeftToRight ? -TrackPos
                                          : ClientWidth() + TrackPos - static_cast<int>(RangeX()));
    break;
  case SB_ENDSCROLL:
    DoStateChange({}, {tsThumbTracking});
    // Only the horizontal bar is rebuilt here, without a repaint request.
    UpdateHorizontalScrollBar(false);
    break;
  default:
    break;
  }
}

void TBaseNodeTree::HandleWheelScroll(int WheelDelta, TShiftState Shift) {
  // One wheel notch is 120 units; a delta of 240 gives 2 steps and -120 gives -1.
  const double steps = WheelDelta / 120.0;
  const bool ctrl = Shift & ssCtrl;
  // The wheel scrolls vertically when the content is taller than the client and Shift is not held,
  // and horizontally otherwise.
  if (ClientHeight() < static_cast<int>(RangeY()) && !(Shift & ssShift)) {
    const int delta = ctrl || FWheelScrollLines == -1
                          ? static_cast<int>(std::trunc(ClientHeight() * steps))
                          : static_cast<int>(std::trunc(FWheelScrollLines * steps * FDefaultNodeHeight));
    SetOffsetY(FOffsetY + delta);
    return;
  }
  const int dir = FBiDiMode == bdLeftToRight ? 1 : -1;
  // A page per notch when asked for by Ctrl or by the system's "one screen" setting.
  const int delta =
      ctrl || FWheelScrollLines == -1
          ? static_cast<int>(std::trunc(ClientWidth() * steps))
          : static_cast<int>(std::trunc(FScrollBarOptions.HorizontalIncrement() * FWheelScrollLines * steps));
  SetOffsetX(FOffsetX + dir * delta);
}
