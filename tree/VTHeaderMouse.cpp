// The header under the mouse: hot tracking, pressing and clicking columns (check controls and
// automatic sorting), context menus, dragging a column to a new place, dragging a splitter or the
// bottom edge, double clicks on splitters, the cursor, and cancelling with Escape or lost focus.
#include "platform/ui/KeyState.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"
#include "tree/VTHeaderPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
TPoint PointOf(const TMessage& Message) {
  // Mouse messages pack x and y into LParam; for non-client messages these are screen coordinates.
  return TPoint{LParamX(Message.LParam), LParamY(Message.LParam)};
}

bool IsNonClient(unsigned msg) {
  // This relies on the non-client mouse messages being numbered A0 through A9 without gaps.
  return msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK;
}
} // namespace

TShiftState TVTHeader::CurrentShiftState() const {
  return KeyboardShiftState();
}

TPoint TVTHeader::MessageClientPoint(const TMessage& Message, bool NonClient) const {
  const TPoint p = PointOf(Message);
  if (!NonClient) return p;
  return FOwner->ScreenToClient(p);
}

bool TVTHeader::HoverTimerRunning() const {
  return FOwner->TreeTimerRunning(HeaderHoverTimer);
}

void TVTHeader::NoteMousePosition(TPoint Client, bool Inside) {
  FMousePos = Client;
  FMouseInside = Inside;
}

void TVTHeader::HoverTimerTick() {
  const TPoint p = FMousePos;
  TNodeTreeColumns& c = *FColumns;
  // The hot and pressed state is dropped once the mouse is outside the tree or the header, or once
  // a pressed column no longer lies under it. Otherwise the timer keeps running and checks again
  // on its next tick.
  if (!FMouseInside || !InHeader(p) || (c.FDownIndex > NoColumn && c.FDownIndex != c.FHoverIndex)) {
    FOwner->StopTreeTimer(HeaderHoverTimer);
    c.FHoverIndex = c.FClickIndex = c.FDownIndex = NoColumn;
    c.FCheckBoxHit = false;
    Invalidate(nullptr);
  }
}

bool TVTHeader::CanSizeHeader(TPoint P) {
  // hoHeightResize gives the default answer, and the handler may change it.
  return DoCanSplitterResizeHeader(P, Has(hoHeightResize));
}

bool TNodeTreeColumns::CanSizeColumn(TColumnIndex Index, TPoint P) {
  return DoCanSplitterResizeColumn(P, Index);
}

bool TNodeTreeColumns::DoCanSplitterResizeColumn(TPoint P, TColumnIndex Column) {
  // By default only a visible, resizable column with a valid index can be resized by its splitter;
  // OnCanSplitterResizeColumn may override that.
  bool allowed = Column > NoColumn && IsValidColumn(Column) && Items(Column)->Has(coVisible) &&
                 Items(Column)->Has(coResizable);
  if (TBaseNodeTree* tree = Tree(); tree && tree->OnCanSplitterResizeColumn)
    tree->OnCanSplitterResizeColumn(FHeader, P, Column, allowed);
  return allowed;
}

bool TVTHeader::FindSplitterColumn(TPoint P) {
  TNodeTreeColumns& c = *FColumns;
  if (c.Count() == 0) return false;
  // FTrackIndex is reset first and set only on a hit, so callers read it as the splitter found.
  c.FTrackIndex = NoColumn;
  const int t = FSplitterHitTolerance;
  // The grab zone is t pixels wide, with r of them on the outer side of the edge. With t = 8 and r
  // = 5, an edge at e is hit left to right for x from e-2 to e+4; right to left the zone is
  // mirrored, e-4 to e+2.
  const int r = static_cast<int>(std::lround(t * 0.6));
  const int offset = FOwner->EffectiveOffsetX();
  const bool rtl = FOwner->BiDiMode() == bdRightToLeft;
  const int fixedWidth = c.GetVisibleFixedWidth();
  auto test = [&](TColumnIndex index, int edge, int opposite) {
    TNodeTreeColumn* column = c.Items(index);
    int e = edge;
    // Fixed columns don't scroll, so their edge is moved back by the scroll offset.
    if (column->Has(coFixed))
      e += offset;
    else if (P.X <= fixedWidth)
      return false; // a scrolled splitter under the fixed area cannot be grabbed
    const bool inZone = rtl ? (e - r < P.X && P.X < e + (t - r)) : (e - (t - r) < P.X && P.X < e + r);
    if (!inZone || !c.CanSizeColumn(index, P)) return false;
    c.FTrackIndex = index;
    // FTrackPoint takes the column's other edge, and TrackMouseMove measures the new width from
    // it.
    FTrackPoint = TPoint{opposite + (column->Has(coFixed) ? offset : 0), P.Y};
    return true;
  };
  const auto& map = c.FPositionToIndex;
  if (!rtl) {
    // Left to right, the walk starts at the right end of all columns and goes by position from
    // last to first, so where two zones overlap the right-hand edge wins.
    int e = static_cast<int>(FOwner->RangeX()) - offset;
    for (auto it = map.rbegin(); it != map.rend(); ++it) {
      TNodeTreeColumn* column = c.Items(*it);
      if (!column->Has(coVisible)) continue;
      if (test(*it, e, e - column->Width())) return true;
      e -= column->Width();
    }
  } else {
    int e = -offset;
    // Right to left, the columns sit at the right when the client is wider than their range, so
    // the start moves by the spare width; the walk then goes from the first position.
    if (FOwner->ClientWidth() > static_cast<int>(FOwner->RangeX()))
      e += FOwner->ClientWidth() - static_cast<int>(FOwner->RangeX());
    for (TColumnIndex index : map) {
      TNodeTreeColumn* column = c.Items(index);
      if (!column->Has(coVisible)) continue;
      if (test(index, e, e + column->Width())) return true;
      e += column->Width();
    }
  }
  return false;
}

TColumnIndex TNodeTreeColumns::PressColumn(TPoint P) {
  // Client y is negative inside the header, and adding the height gives header coordinates: y = -5
  // with height 19 becomes 14.
  const TPoint h{P.X, P.Y + FHeader->Height()};
  const TColumnIndex index = ColumnFromPosition(h, true);
  // Only a clickable, enabled column other than the one already pressed becomes pressed, and the
  // old one is repainted first. The index is returned even when nothing was pressed.
  if (index > NoColumn && index != FDownIndex && Items(index)->Has(coAllowClick) &&
      Items(index)->Has(coEnabled)) {
    InvalidateColumn(FDownIndex);
    FDownIndex = index;
    TNodeTreeColumn* column = Items(index);
    // FCheckBoxHit notes a press on the image of a check-box column.
    FCheckBoxHit = column->FHasImage && column->FImageRect.Contains(h) && column->CheckBox();
    InvalidateColumn(index);
  }
  return index;
}

bool TNodeTreeColumns::UpdateHoverColumn(TPoint P) {
  const TColumnIndex index = ColumnFromPosition(TPoint{P.X, P.Y + FHeader->Height()}, true);
  // This returns true only when the hot column changed, after both columns are repainted.
  if (index == FHoverIndex) return false;
  InvalidateColumn(FHoverIndex);
  FHoverIndex = index;
  InvalidateColumn(index);
  return true;
}

void TNodeTreeColumns::ProcessHeaderClick(TPoint P, TMouseButton Button, bool Force, bool DblClick) {
  TBaseNodeTree* tree = Tree();
  const TPoint h{P.X, P.Y + FHeader->Height()};
  const TColumnIndex index = ColumnFromPosition(h, true);
  TVTHeaderHitInfo hit;
  hit.X = h.X;
  hit.Y = h.Y;
  hit.Button = Button;
  hit.Shift = FHeader->CurrentShiftState() | (DblClick ? ssDouble : 0u);
  // A click counts on a clickable column when it is released over the pressed column. With Force
  // it counts regardless, as the right, middle and double clicks use it.
  if (index > NoColumn && Items(index)->Has(coAllowClick) && (Force || index == FDownIndex)) {
    FClickIndex = index;
    hit.Column = index;
    hit.HitPosition = {hhiOnColumn};
    TNodeTreeColumn* column = Items(index);
    if (column->FHasImage && column->FImageRect.Contains(h)) {
      hit.HitPosition.Include(hhiOnIcon);
      if (column->CheckBox()) {
        // Only the left button changes the check state; other buttons just report the check box
        // hit.
        if (Button == mbLeft) tree->CycleColumnCheckState(index);
        hit.HitPosition.Include(hhiOnCheckbox);
      }
    }
  } else {
    FClickIndex = NoColumn;
    hit.Column = NoColumn;
    hit.HitPosition = {hhiNoWhere};
  }
  if (DblClick) {
    if (tree->OnHeaderDblClick) tree->OnHeaderDblClick(FHeader, hit);
  } else {
    // Automatic sorting reacts to a single left click that misses the check box. On the current
    // sort column it toggles the direction; on another column that column becomes the sort column
    // with its own default direction.
    if (FHeader->Has(hoHeaderClickAutoSort) && Button == mbLeft && !hit.HitPosition.Has(hhiOnCheckbox) &&
        hit.Column >= 0) {
      if (hit.Column == tree->SortColumn()) {
        FHeader->SetSortDirection(tree->SortDirection() == sdAscending ? sdDescending : sdAscending);
      } else {
        FHeader->SetSortColumn(hit.Column);
        FHeader->SetSortDirection(Items(hit.Column)->DefaultSortDirection());
      }
    }
    if (Button == mbRight && FHeader->Has(hoAutoColumnPopupMenu)) {
      // A new column popup is made for each right click and replaces the previous one. Its
      // resize-to-fit item is offered only with double-click resizing and at least one root node.
      FColumnPopupMenu = std::make_unique<TVTHeaderPopupMenu>(nullptr);
      FColumnPopupMenu->OnColumnChange = [tree](TBaseNodeTree*, TColumnIndex column, bool visible) {
        tree->DoColumnVisibilityChanged(column, visible);
      };
      FColumnPopupMenu->SetPopupComponent(tree);
      FColumnPopupMenu->SetOptions(FHeader->Has(hoDblClickResize) && tree->RootNodeCount() > 0
                                       ? TVTHeaderPopupOptions{poResizeToFitItem}
                                       : TVTHeaderPopupOptions{});
      const TPoint screen = tree->ClientToScreen(h);
      FColumnPopupMenu->Popup(screen.X, screen.Y);
    }
    if (tree->OnHeaderClick) tree->OnHeaderClick(FHeader, hit);
  }
  // hhiNoWhere means no column took the click, so nothing is repainted.
  if (!hit.HitPosition.Has(hhiNoWhere)) InvalidateColumn(index);
}

void TVTHeader::StartColumnDrag(TPoint P, TPoint Start) {
  TNodeTreeColumns& c = *FColumns;
  // The dragged column is the one under the press point, not the current point. When that point
  // hits no column, nothing is shown.
  c.FDropTarget = NoColumn;
  const TPoint local = FOwner->ScreenToClient(Start);
  c.FDragIndex = c.ColumnFromPosition(TPoint{local.X, local.Y + FHeight}, true);
  if (!c.IsValidColumn(c.FDragIndex)) return;
  TNodeTreeColumn* column = c.Items(c.FDragIndex);
  // The image position: the column's header cell in screen coordinates.
  const TPoint origin = FOwner->ClientToScreen(TPoint{column->Left(), -FHeight});
  FDragImagePos = origin;
  // FDragHotSpot is the mouse's offset within the cell, so the image keeps its place relative to
  // the pointer.
  FDragHotSpot = TPoint{P.X - origin.X, P.Y - origin.Y};
  FDragHorizontalOnly = Has(hoRestrictDrag);
  FDragImageShown = true;
  // The column's header cell, painted on the button face, follows the mouse.
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(column->Width(), FHeight);
  picture.Canvas().Brush().SetColor(clBtnFace);
  picture.Canvas().FillRect(TRect{0, 0, column->Width(), FHeight});
  const int left = column->UnscrolledLeft();
  c.PaintHeader(picture.Canvas(), TRect{left, 0, left + column->Width(), FHeight}, TPoint{0, 0}, 0);
  // With hoRestrictDrag the image only moves sideways.
  FDragImage.SetMoveRestriction(FDragHorizontalOnly ? dmrHorizontalOnly : dmrNone);
  FDragImage.PrepareDrag(picture, origin, P, nullptr);
  FDragImage.ShowDragImage();
}

void TVTHeader::EndColumnDrag() {
  FDragImageShown = false;
  FDragImage.EndDrag();
}

void TVTHeader::MoveDragImage(TPoint P) {
  TNodeTreeColumns& c = *FColumns;
  const TPoint local = FOwner->ScreenToClient(P);
  const TPoint h{local.X, local.Y + FHeight};
  const TColumnIndex column = c.ColumnFromPosition(h, true);
  // The drop marker is repainted when the column under the mouse changes or when the mouse crosses
  // the middle of the target. With bounds 100 to 180 the middle is 140, so x = 130 means drop
  // before.
  bool repaint = column != InvalidColumn && column != c.FDropTarget;
  if (column >= 0) {
    int left = 0, right = 0;
    c.GetColumnBounds(column, left, right);
    const bool before = h.X < (left + right) / 2;
    if (before != c.FDropBefore) {
      c.FDropBefore = before;
      repaint = true;
    }
  }
  if (repaint) {
    c.InvalidateColumn(c.FDropTarget);
    c.FDropTarget = NoColumn;
    if (column >= 0) {
      c.InvalidateColumn(column);
      c.FDropTarget = column;
    }
  }
  // A horizontal-only drag keeps the image's last y.
  const TPoint target{P.X - FDragHotSpot.X, FDragHorizontalOnly ? FDragImagePos.Y : P.Y - FDragHotSpot.Y};
  FDragImagePos = target;
  FDragImage.DragTo(P, repaint);
}

bool TVTHeader::TrackMouseMove(TMessage& Message) {
  const TPoint p = PointOf(Message);
  TNodeTreeColumns& c = *FColumns;
  // A pending width or height track turns into tracking on the first move. That move resizes
  // nothing and stops the hover timer.
  if (FStates.Has(hsColumnWidthTrackPending)) {
    FOwner->StopTreeTimer(HeaderHoverTimer);
    FStates.Exclude(hsColumnWidthTrackPending);
    FStates.Include(hsColumnWidthTracking);
    Message.Result = 0;
    return true;
  }
  if (FStates.Has(hsHeightTrackPending)) {
    FOwner->StopTreeTimer(HeaderHoverTimer);
    FStates.Exclude(hsHeightTrackPending);
    FStates.Include(hsHeightTracking);
    Message.Result = 0;
    return true;
  }
  if (FStates.Has(hsColumnWidthTracking)) {
    Message.Result = 0;
    // With no valid track column the move is swallowed.
    if (!c.IsValidColumn(c.FTrackIndex)) return true;
    if (DoColumnWidthTracking(c.FTrackIndex, CurrentShiftState(), FTrackPoint, p)) {
      const bool rtl = FOwner->BiDiMode() == bdRightToLeft;
      // The new width is the distance from the column's opposite edge to the mouse, mirrored in
      // right-to-left mode.
      const int w = rtl ? FTrackPoint.X - p.X : p.X - FTrackPoint.X;
      const TColumnIndex next =
          rtl ? c.GetPreviousVisibleColumn(c.FTrackIndex) : c.GetNextVisibleColumn(c.FTrackIndex);
      TNodeTreeColumn* tracked = c.Items(c.FTrackIndex);
      // This case is tracking the auto-size column under hoAutoResize, with a resizable neighbour
      // and a width strictly inside its limits. The change then goes into the neighbour and the
      // auto-size column is refit: tracked 100 to 120 with a neighbour of 80 sets the neighbour to
      // 60.
      if (Has(hoAutoResize) && c.FTrackIndex == FAutoSizeIndex && next > NoColumn &&
          c.Items(next)->Has(coResizable) && tracked->MinWidth() < w && w < tracked->MaxWidth()) {
        c.Items(next)->SetWidth(c.Items(next)->Width() + tracked->Width() - w);
        c.FitAutoSizeColumn(false);
      } else {
        tracked->SetWidth(w);
      }
    }
    return true;
  }
  if (FStates.Has(hsHeightTracking)) {
    Message.Result = 0;
    TPoint q = p;
    // y is relative to the header's bottom edge at 0, so it is the height change: 5 pixels below
    // adds 5. The handler may adjust q or refuse the change.
    if (DoHeaderHeightTracking(q, CurrentShiftState())) SetHeight(FHeight + q.Y);
    return true;
  }
  if (FStates.Has(hsDragPending)) {
    const TPoint screen = FOwner->ClientToScreen(p);
    bool allowed = Has(hoDrag);
    if (allowed) {
      allowed = true;
      if (FOwner->OnHeaderDragging) FOwner->OnHeaderDragging(this, c.FDownIndex, allowed);
    }
    // A press on a draggable column becomes a drag only with hoDrag, the handler's consent, and a
    // move beyond the drag threshold on either axis from the screen point of the press. Until then
    // the message is not handled.
    if (allowed && (std::abs(FDragStart.X - screen.X) > FOwner->DragThreshold() ||
                    std::abs(FDragStart.Y - screen.Y) > FOwner->DragThreshold())) {
      FOwner->StopTreeTimer(HeaderHoverTimer);
      const TColumnIndex pressed = c.FDownIndex;
      // The pressed look is cleared before the drag image is taken.
      c.FDownIndex = c.FHoverIndex = NoColumn;
      c.InvalidateColumn(pressed);
      StartColumnDrag(screen, FDragStart);
      FStates.Exclude(hsDragPending);
      FStates.Include(hsDragging);
      Message.Result = 0;
      return true;
    }
    return false;
  }
  if (FStates.Has(hsDragging)) {
    MoveDragImage(FOwner->ClientToScreen(p));
    Message.Result = 0;
    return true;
  }
  return false;
}

void TVTHeader::CancelTracking(TMessage& Message) {
  TNodeTreeColumns& c = *FColumns;
  // Cancelling a drag hides the image and drops the target without moving the column, and the
  // function returns there.
  if (FStates.Has(hsDragging)) {
    FOwner->SetMouseCapture(false);
    EndColumnDrag();
    FStates.Exclude(hsDragging);
    c.FDropTarget = NoColumn;
    Invalidate(nullptr);
    Message.Result = 0;
    return;
  }
  if (FStates.Has(hsColumnWidthTracking) || FStates.Has(hsHeightTracking)) {
    FOwner->SetMouseCapture(false);
    // Active tracking ends with its after-event; pending tracking is cleared below without one.
    if (FStates.Has(hsColumnWidthTracking))
      DoAfterColumnWidthTracking(c.FTrackIndex);
    else
      DoAfterHeaderHeightTracking();
    Message.Result = 0;
  }
  for (THeaderState s :
       {hsColumnWidthTrackPending, hsColumnWidthTracking, hsHeightTrackPending, hsHeightTracking})
    FStates.Exclude(s);
}

bool TVTHeader::ProcessMessage(TMessage& Message) {
  TNodeTreeColumns& c = *FColumns;
  const unsigned msg = Message.Msg;
  const bool nonClient = IsNonClient(msg);
  // A column splitter counts anywhere in the header. Below it, only the border between a fixed
  // column and the scrolled column after it counts, down to the bottom of the nodes. Calling
  // FindSplitterColumn also sets FTrackIndex.
  auto columnSplit = [&](TPoint p) {
    if (!Has(hoColumnResize) || !FindSplitterColumn(p)) return false;
    if (InHeader(p)) return true;
    // In the node area only the border between the fixed and the scrolled columns, down to the last node.
    if (!c.IsValidColumn(c.FTrackIndex) || !c.Items(c.FTrackIndex)->Has(coFixed)) return false;
    const TColumnIndex next = c.GetNextVisibleColumn(c.FTrackIndex);
    return next >= 0 && !c.Items(next)->Has(coFixed) && p.Y <= static_cast<int>(FOwner->RangeY());
  };
  switch (msg) {
  case WM_LBUTTONDOWN:
  case WM_NCLBUTTONDOWN: {
    // Only a non-client press records FDragStart, the screen point from which the drag threshold
    // is measured.
    if (nonClient) FDragStart = PointOf(Message);
    const TPoint p = MessageClientPoint(Message, nonClient);
    NoteMousePosition(p, true);
    const bool inHeader = InHeader(p);
    // The height splitter takes precedence over column splitters where both apply.
    const bool heightSplit = InHeaderSplitterArea(p) && CanSizeHeader(p);
    const bool split = !heightSplit && columnSplit(p);
    bool handled = false;
    if (heightSplit || split) {
      FTrackStart = p;
      c.FHoverIndex = NoColumn;
      if (heightSplit) {
        DoBeforeHeaderHeightTracking(CurrentShiftState());
        FStates.Include(hsHeightTrackPending);
      } else {
        DoBeforeColumnWidthTracking(c.FTrackIndex, CurrentShiftState());
        FStates.Include(hsColumnWidthTrackPending);
      }
      // Capture keeps the moves and the release coming while the mouse leaves the header.
      FOwner->SetMouseCapture(true);
      Message.Result = 0;
      handled = true;
    } else if (inHeader) {
      const TColumnIndex index = c.PressColumn(p);
      // A plain press on a column arms a drag only with hoDrag and a draggable column. Otherwise
      // the press stays unhandled and default processing goes on.
      if (index > NoColumn && Has(hoDrag) && c.Items(index)->Has(coDraggable)) {
        FStates.Include(hsDragPending);
        FOwner->SetMouseCapture(true);
        Message.Result = 0;
        handled = true;
      }
    }
    // Handlers get header coordinates, with y from 0 at the header's top.
    if (inHeader && FOwner->OnHeaderMouseDown)
      FOwner->OnHeaderMouseDown(this, mbLeft, CurrentShiftState(), p.X, p.Y + FHeight);
    return handled;
  }
  case WM_MOUSEMOVE:
    // While captured, moves arrive as client messages; their point is kept for the hover timer.
    NoteMousePosition(PointOf(Message), true);
    return TrackMouseMove(Message);
  case WM_LBUTTONUP:
  case WM_NCLBUTTONUP: {
    const TPoint p = MessageClientPoint(Message, nonClient);
    bool handled = false;
    // Any state means the header captured the mouse, so capture is released and the release counts
    // as handled.
    const bool hadStates = !FStates.Empty();
    if (hadStates) {
      FOwner->SetMouseCapture(false);
      handled = true;
      Message.Result = 0;
      if (FStates.Has(hsDragging)) {
        EndColumnDrag();
        const TPoint screen = FOwner->ClientToScreen(p);
        const TPoint topLeft = FOwner->TControl::ClientToScreen(TPoint{0, 0});
        const TRect window{topLeft.X, topLeft.Y, topLeft.X + FOwner->WindowClientWidth(),
                           topLeft.Y + FOwner->WindowClientHeight()};
        const TColumnIndex drag = c.FDragIndex;
        // The column moves only onto another valid column and only when released inside the tree
        // window; otherwise OnHeaderDraggedOut gets the screen point.
        if (c.FDropTarget > NoColumn && c.FDropTarget != drag && c.IsValidColumn(drag) &&
            window.Contains(screen)) {
          const TColumnPosition d = c.Items(drag)->Position(), t = c.Items(c.FDropTarget)->Position();
          // Taking the dragged column out first shifts later positions down by one. From 2, before
          // 5 gives 4 and after 5 gives 5; from 5, before 2 gives 2 and after 2 gives 3.
          // OnHeaderDragged gets the old position.
          const TColumnPosition to = c.FDropBefore ? (d < t ? t - 1 : t) : (d < t ? t : t + 1);
          c.Items(drag)->SetPosition(to);
          if (FOwner->OnHeaderDragged) FOwner->OnHeaderDragged(this, drag, static_cast<int>(d));
        } else if (FOwner->OnHeaderDraggedOut) {
          FOwner->OnHeaderDraggedOut(this, drag, screen);
        }
        c.FDropTarget = NoColumn;
        Invalidate(nullptr);
      }
    }
    if (nonClient) {
      // A non-client release clicks only when it ends on the pressed column, since Force is false.
      c.ProcessHeaderClick(p, mbLeft, false, false);
      if (FOwner->OnHeaderMouseUp)
        FOwner->OnHeaderMouseUp(this, mbLeft, CurrentShiftState(), p.X, p.Y + FHeight);
    } else {
      if (c.FDownIndex > NoColumn) c.ProcessHeaderClick(p, mbLeft, false, false);
      // A captured client release reports the client point and takes the shift state from WParam.
      if (hadStates && FOwner->OnHeaderMouseUp)
        FOwner->OnHeaderMouseUp(this, mbLeft, static_cast<TShiftState>(Message.WParam), p.X, p.Y);
    }
    if (c.FTrackIndex > NoColumn) {
      if (FStates.Has(hsColumnWidthTracking)) DoAfterColumnWidthTracking(c.FTrackIndex);
      c.InvalidateColumn(c.FTrackIndex);
      c.FTrackIndex = NoColumn;
    }
    if (c.FDownIndex > NoColumn) {
      c.InvalidateColumn(c.FDownIndex);
      c.FDownIndex = NoColumn;
    }
    if (FStates.Has(hsHeightTracking)) DoAfterHeaderHeightTracking();
    // Each drag and tracking state ends with the release, whether pending or active.
    for (THeaderState s : {hsDragging, hsDragPending, hsColumnWidthTracking, hsColumnWidthTrackPending,
                           hsHeightTracking, hsHeightTrackPending})
      FStates.Exclude(s);
    return handled;
  }
  case WM_NCRBUTTONDOWN:
  case WM_NCMBUTTONDOWN: {
    const TPoint p = MessageClientPoint(Message, true);
    // Right and middle presses are only reported; returning false leaves the message to default
    // processing.
    if (InHeader(p) && FOwner->OnHeaderMouseDown)
      FOwner->OnHeaderMouseDown(this, msg == WM_NCRBUTTONDOWN ? mbRight : mbMiddle, CurrentShiftState(), p.X,
                                p.Y + FHeight);
    return false;
  }
  case WM_NCMBUTTONUP: {
    const TPoint p = MessageClientPoint(Message, true);
    if (InHeader(p)) {
      c.ProcessHeaderClick(p, mbMiddle, true, false);
      if (FOwner->OnHeaderMouseUp)
        FOwner->OnHeaderMouseUp(this, mbMiddle, CurrentShiftState(), p.X, p.Y + FHeight);
      // Forced middle clicks don't go through the pressed state, so the pressed column and check
      // box hit are cleared here.
      c.FDownIndex = NoColumn;
      c.FCheckBoxHit = false;
    }
    return false;
  }
  case WM_NCRBUTTONUP: {
    const TPoint p = MessageClientPoint(Message, true);
    if (!InHeader(p)) return false;
    c.ProcessHeaderClick(p, mbRight, true, false);
    if (FOwner->OnHeaderMouseUp)
      FOwner->OnHeaderMouseUp(this, mbRight, CurrentShiftState(), p.X, p.Y + FHeight);
    c.FDownIndex = c.FTrackIndex = NoColumn;
    c.FCheckBoxHit = false;
    // The header's own menu wins; otherwise the handler is asked for one for the column under the
    // mouse. The menu opens at the message's screen point after hot tracking is cleared.
    TPopupMenu* menu = FPopupMenu;
    if (!menu) menu = DoGetHeaderPopupMenu(c.ColumnFromPosition(TPoint{p.X, p.Y + FHeight}, true), p);
    if (!menu) return false;
    FOwner->StopTreeTimer(HeaderHoverTimer);
    c.FHoverIndex = NoColumn;
    menu->SetPopupComponent(FOwner);
    const TPoint screen = PointOf(Message);
    menu->Popup(screen.X, screen.Y);
    Message.Result = 0;
    return true;
  }
  case WM_LBUTTONDBLCLK:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDBLCLK:
  case WM_NCMBUTTONDBLCLK: {
    const TPoint p = MessageClientPoint(Message, nonClient);
    const TShiftState shift = CurrentShiftState();
    // A double click on the bottom edge sets the header to its minimum height when the handler
    // allows it.
    if (Has(hoHeightDblClickResize) && InHeaderSplitterArea(p) && FDefaultHeight > 0) {
      TPoint q = p;
      if (DoHeaderHeightDblClickResize(q, shift) && FDefaultHeight > 0) SetHeight(FMinHeight);
      Message.Result = 0;
      return true;
    }
    const bool leftDouble = msg == WM_LBUTTONDBLCLK || msg == WM_NCLBUTTONDBLCLK;
    // A left double click on a column splitter auto-fits just that column, passing its position as
    // both ends of the range.
    if (columnSplit(p) && leftDouble && Has(hoDblClickResize) && c.FTrackIndex > NoColumn) {
      if (DoColumnWidthDblClickResize(c.FTrackIndex, p, shift)) {
        const int position = static_cast<int>(c.Items(c.FTrackIndex)->Position());
        AutoFitColumns(true, smaUseColumnOption, position, position);
      }
      Message.Result = 0;
      return true;
    }
    if (InHeader(p) && nonClient) {
      const TMouseButton button = msg == WM_NCRBUTTONDBLCLK   ? mbRight
                                  : msg == WM_NCMBUTTONDBLCLK ? mbMiddle
                                                              : mbLeft;
      // A left double click presses the column first, so its check box hit is noted, and then
      // reports the click as a forced double click.
      if (button == mbLeft) c.PressColumn(p);
      c.ProcessHeaderClick(p, button, true, true);
    }
    return false;
  }
  case WM_NCMOUSEMOVE: {
    const TPoint p = MessageClientPoint(Message, true);
    NoteMousePosition(p, true);
    if (FOwner->OnHeaderMouseMove) FOwner->OnHeaderMouseMove(this, CurrentShiftState(), p.X, p.Y + FHeight);
    // A change of hot column, or a pressed column that is no longer hot, restarts the 50 ms hover
    // timer. Its tick clears the hot state once the mouse has gone.
    if (InHeader(p) &&
        (c.UpdateHoverColumn(p) || (c.FDownIndex > NoColumn && c.FDownIndex != c.FHoverIndex))) {
      FOwner->StopTreeTimer(HeaderHoverTimer);
      FOwner->SetTreeTimer(HeaderHoverTimer, 50);
    }
    return false;
  }
  case WM_TIMER:
    if (Message.WParam != HeaderHoverTimer) return false;
    HoverTimerTick();
    // The message counts as handled once the tick has stopped the timer.
    return !HoverTimerRunning();
  case WM_SETCURSOR: {
    // During any tracking or drag the cursor is left as it is and the message counts as handled.
    if (!FStates.Empty()) {
      Message.Result = 1;
      return true;
    }
    const TPoint p = FMousePos;
    const bool split = columnSplit(p);
    const bool heightSplit = InHeaderSplitterArea(p) && CanSizeHeader(p);
    if (!split && !heightSplit) return false;
    int cursor = FOwner->Cursor();
    // The vertical cursor also needs hoHeightResize, even when the handler allowed the edge.
    // OnGetHeaderCursor has the last word, and crDefault leaves the cursor to default processing.
    // The chosen cursor is handed back in LParam.
    if (heightSplit && Has(hoHeightResize))
      cursor = crVSplit;
    else if (split)
      cursor = crHSplit;
    if (FOwner->OnGetHeaderCursor) FOwner->OnGetHeaderCursor(this, cursor);
    if (cursor == crDefault) return false;
    Message.LParam = cursor;
    Message.Result = 1;
    return true;
  }
  case WM_SIZE:
    // With auto resize the auto-size column absorbs the new width. Otherwise the constraint
    // percentages are applied again, but not while scaling is already running.
    if (Has(hoAutoResize)) {
      c.FitAutoSizeColumn(false);
      Invalidate(nullptr);
    } else if (!FStates.Has(hsScaling)) {
      ApplyFixedAreaConstraints();
      Invalidate(nullptr);
    }
    return false;
  case CM_PARENTFONTCHANGED:
    if (FParentFont) FFont.Assign(FOwner->Font());
    return false;
  case WM_KILLFOCUS:
  case WM_KEYDOWN:
    // Escape or lost focus cancels. The message counts as handled only if a drag or an active
    // track was running.
    if (msg == WM_KEYDOWN && Message.WParam != VK_ESCAPE) return false;
    {
      const bool wasActive =
          FStates.Has(hsDragging) || FStates.Has(hsColumnWidthTracking) || FStates.Has(hsHeightTracking);
      CancelTracking(Message);
      return wasActive;
    }
  default:
    return false;
  }
}

// ------------------------------------------------------------------------------------------ dispatchers

void TVTHeader::DoAfterAutoFitColumn(TColumnIndex Column) {
  if (FOwner->OnAfterAutoFitColumn) FOwner->OnAfterAutoFitColumn(this, Column);
}

void TVTHeader::DoAfterColumnWidthTracking(TColumnIndex Column) {
  if (FOwner->OnAfterColumnWidthTracking) FOwner->OnAfterColumnWidthTracking(this, Column);
}

void TVTHeader::DoAfterHeaderHeightTracking() {
  if (FOwner->OnAfterHeaderHeightTracking) FOwner->OnAfterHeaderHeightTracking(this);
}

bool TVTHeader::DoBeforeAutoFitColumn(TColumnIndex Column, TSmartAutoFitType SmartAutoFitType) {
  // These dispatchers default to allowed and let the tree's handler veto the action or adjust
  // points passed by reference.
  bool allowed = true;
  if (FOwner->OnBeforeAutoFitColumn) FOwner->OnBeforeAutoFitColumn(this, Column, SmartAutoFitType, allowed);
  return allowed;
}

void TVTHeader::DoBeforeColumnWidthTracking(TColumnIndex Column, TShiftState Shift) {
  if (FOwner->OnBeforeColumnWidthTracking) FOwner->OnBeforeColumnWidthTracking(this, Column, Shift);
}

void TVTHeader::DoBeforeHeaderHeightTracking(TShiftState Shift) {
  if (FOwner->OnBeforeHeaderHeightTracking) FOwner->OnBeforeHeaderHeightTracking(this, Shift);
}

bool TVTHeader::DoCanSplitterResizeHeader(TPoint P, bool Allowed) {
  if (FOwner->OnCanSplitterResizeHeader) FOwner->OnCanSplitterResizeHeader(this, P, Allowed);
  return Allowed;
}

bool TVTHeader::DoColumnWidthDblClickResize(TColumnIndex Column, TPoint P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnColumnWidthDblClickResize)
    FOwner->OnColumnWidthDblClickResize(this, Column, Shift, P, allowed);
  return allowed;
}

bool TVTHeader::DoColumnWidthTracking(TColumnIndex Column, TShiftState Shift, TPoint& TrackPoint, TPoint P) {
  bool allowed = true;
  if (FOwner->OnColumnWidthTracking)
    FOwner->OnColumnWidthTracking(this, Column, Shift, TrackPoint, P, allowed);
  return allowed;
}

TPopupMenu* TVTHeader::DoGetHeaderPopupMenu(TColumnIndex Column, TPoint Position) {
  TPopupMenu* menu = nullptr;
  bool askParent = true;
  // Only the menu the handler sets is used.
  if (FOwner->OnGetPopupMenu) FOwner->OnGetPopupMenu(FOwner, nullptr, Column, Position, askParent, menu);
  return menu;
}

bool TVTHeader::DoHeaderHeightTracking(TPoint& P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnHeaderHeightTracking) FOwner->OnHeaderHeightTracking(this, P, Shift, allowed);
  return allowed;
}

bool TVTHeader::DoHeaderHeightDblClickResize(TPoint& P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnHeaderHeightDblClickResize) FOwner->OnHeaderHeightDblClickResize(this, P, Shift, allowed);
  return allowed;
}
