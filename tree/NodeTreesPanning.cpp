// Wheel panning with the middle button and the automatic scrolling at the window's edges, both
// stepped by timer 4.
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/PanningWindow.h"
#include "platform/ui/Resources.h"
#include "tree/NodeTrees.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

// The panning pictures and direction cursors, each registered with the screen under its own number.
constexpr std::array<const char*, 11> PanningNames = {"VT_MOVEALL", "VT_MOVEEW", "VT_MOVENS", "VT_MOVEN",
                                                      "VT_MOVENE",  "VT_MOVEE",  "VT_MOVESE", "VT_MOVES",
                                                      "VT_MOVESW",  "VT_MOVEW",  "VT_MOVENW"};
// Cursor numbers follow the name order from 70, so "VT_MOVEN" is 73.
constexpr TCursor FirstPanningCursor = 70;

// A cursor is registered with the screen only the first time its number is missing. Names not in
// the list give crDefault.
TCursor PanningCursor(const std::string& name) {
  for (std::size_t i = 0; i < PanningNames.size(); ++i)
    if (name == PanningNames[i]) {
      const TCursor index = FirstPanningCursor + static_cast<TCursor>(i);
      if (!Screen->HasCursor(index))
        Screen->SetCursors(index, ResourceBitmap(name), {16, 16}, ResourceKeyColor);
      return index;
    }
  return crDefault;
}

} // namespace

const std::vector<std::string>& TreeResourceNames() {
  // The list is built on the first call, in array order.
  static const std::vector<std::string> names(PanningNames.begin(), PanningNames.end());
  return names;
}

void TBaseNodeTree::BeginWheelPanning(TPoint Position) {
  // The picture depends on which ranges exceed the client area. Both give all directions, only
  // width gives east–west, and every other case, including neither, gives north–south.
  StopTreeTimer(ScrollTimer);
  DoStateChange({tsWheelPanning, tsWheelScrolling});
  const bool wider = static_cast<int>(FRangeX) > ClientWidth();
  const bool taller = static_cast<int>(RangeY()) > ClientHeight();
  const char* image = wider && taller ? "VT_MOVEALL" : wider ? "VT_MOVEEW" : "VT_MOVENS";
  // A click that closes the window reaches the tree too (it has the mouse), which ends the pan.
  if (!FPanningWindow) FPanningWindow = new TPanningWindow(nullptr);
  FPanningWindow->ShowAt(ClientToScreen(Position), ResourceBitmap(image));
  FPanningCursorName = image;
  ShowWindowCursor(PanningCursor(image));
  // The tree takes focus and mouse capture, and the scroll timer steps every 20 ms until
  // EndWheelPanning.
  if (CanFocus() && !Focused()) SetFocus();
  SetMouseCapture(true);
  SetTreeTimer(ScrollTimer, 20);
}

void TBaseNodeTree::EndWheelPanning() {
  // Calls made while not panning return at once. The pointer is cleared before the window is
  // freed.
  if (!TreeStates().Has(tsWheelPanning) && !TreeStates().Has(tsWheelScrolling)) return;
  StopTreeTimer(ScrollTimer);
  SetMouseCapture(false);
  DoStateChange({}, {tsWheelPanning, tsWheelScrolling});
  if (TPanningWindow* w = FPanningWindow) {
    FPanningWindow = nullptr;
    w->Free();
  }
  FPanningCursorName.clear();
  ShowWindowCursor(Cursor());
}

void TBaseNodeTree::UpdatePanningCursor(int X, int Y) {
  // Within 7 pixels of the click, the resting picture is shown. Example with both ranges
  // scrollable: dx -20 and dy 3 give band 1 and "VT_MOVEW". With dx between -8 and 8, only the
  // sign of dy chooses north or south.
  const int dx = X - FLastClickPos.X, dy = Y - FLastClickPos.Y;
  const bool wider = static_cast<int>(FRangeX) > ClientWidth();
  const bool taller = static_cast<int>(RangeY()) > ClientHeight();
  std::string name;
  if (std::abs(dx) > 7 || std::abs(dy) > 7) {
    if (wider && taller) {
      const int band = dy < -8 ? 0 : dy < 9 ? 1 : 2;
      if (dx < -8)
        name = band == 0 ? "VT_MOVENW" : band == 1 ? "VT_MOVEW" : "VT_MOVESW";
      else if (dx < 9)
        name = dy < 0 ? "VT_MOVEN" : "VT_MOVES";
      else
        name = band == 0 ? "VT_MOVENE" : band == 1 ? "VT_MOVEE" : "VT_MOVESE";
    } else if (wider) {
      name = dx < 0 ? "VT_MOVEW" : "VT_MOVEE";
    } else {
      name = dy < 0 ? "VT_MOVEN" : "VT_MOVES";
    }
  } else {
    name = !wider ? "VT_MOVENS" : taller ? "VT_MOVEALL" : "VT_MOVEEW";
  }
  // The cursor is replaced only when the chosen name changes.
  if (name == FPanningCursorName) return;
  FPanningCursorName = name;
  ShowWindowCursor(PanningCursor(name));
}

// ---------------------------------------------------------------- automatic scrolling

bool TBaseNodeTree::AutoScrollAllowed() const {
  const bool panning = TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling);
  const bool dragOver = (FDragManager && FDragManager->GetIsDropTarget()) || TreeStates().Has(tsVCLDragging);
  // Panning always allows scrolling. Otherwise toAutoScroll is needed together with mouse
  // selection or a drag over the tree.
  return (Has(toAutoScroll) || panning) && (IsMouseSelecting() || dragOver || panning);
}

TScrollDirections TBaseNodeTree::ScrollDirectionsAt(int X, int Y) {
  TScrollDirections result;
  if (!AutoScrollAllowed()) return result;
  if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) {
    // While panning, an 8-pixel dead zone around the click gives no direction.
    if (X < FLastClickPos.X - 8) result.Include(sdLeft);
    if (X > FLastClickPos.X + 8) result.Include(sdRight);
    if (Y < FLastClickPos.Y - 8) result.Include(sdUp);
    if (Y > FLastClickPos.Y + 8) result.Include(sdDown);
    return result;
  }
  // The edge zones are as wide as the default node height, and a direction counts only while there
  // is room to scroll that way. For an edge of 18 and a client 300 wide, the right zone is X above
  // 282.
  const int edge = static_cast<int>(FDefaultNodeHeight);
  if (X < edge && EffectiveOffsetX() != 0) result.Include(sdLeft);
  if (ClientWidth() + EffectiveOffsetX() < static_cast<int>(FRangeX) && X > ClientWidth() - edge)
    result.Include(sdRight);
  if (Y < edge && FOffsetY != 0) result.Include(sdUp);
  if (ClientHeight() - FOffsetY < static_cast<int>(RangeY()) && Y > ClientHeight() - edge)
    result.Include(sdDown);
  // Over a drop target the edges scroll only once the mouse has asked for AutoScrollDelay.
  const bool dropTarget =
      (FDragManager && FDragManager->GetIsDropTarget()) || TreeStates().Has(tsVCLDragging);
  if (!result.Empty() && dropTarget) {
    const std::int64_t now = Clock().NowMs();
    // The first time a direction appears over a drop target, the time is stamped. No direction is
    // reported until FAutoScrollDelay milliseconds have passed since then.
    if (FDragScrollStart == 0) FDragScrollStart = now;
    if (now - FDragScrollStart < static_cast<std::int64_t>(FAutoScrollDelay)) return {};
  }
  return result;
}

void TBaseNodeTree::SetAutoScrollInterval(std::uint32_t value) {
  FAutoScrollInterval = std::clamp<std::uint32_t>(value, MinAutoScrollInterval, MaxAutoScrollInterval);
}

void TBaseNodeTree::UpdateAutoScroll(int X, int Y) {
  const TScrollDirections directions = ScrollDirectionsAt(X, Y);
  // The panning states keep their own timer, so nothing changes here. A direction arms the timer
  // with the delay only if it is not already armed, while no direction stops it.
  if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) return;
  if (directions.Empty()) {
    if (TreeStates().Has(tsScrollPending) || TreeStates().Has(tsScrolling)) {
      StopTreeTimer(ScrollTimer);
      DoStateChange({}, {tsScrollPending, tsScrolling});
    }
  } else if (!TreeStates().Has(tsScrollPending) && !TreeStates().Has(tsScrolling)) {
    DoStateChange({tsScrollPending});
    SetTreeTimer(ScrollTimer, FAutoScrollDelay);
  }
}

void TBaseNodeTree::ScrollOnTimer() {
  const TPoint p = FLastMousePos;
  const bool inClient = ClientRect().Contains(p);
  const bool panning = TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling);
  const bool banding = TreeStates().Has(tsDrawSelecting);
  // Outside the client area, stepping continues only while drawing a band or panning.
  if (!banding && !inClient && !panning) return;
  const TScrollDirections dirs = ScrollDirectionsAt(p.X, p.Y);
  int dx = 0, dy = 0;
  // The vertical step never exceeds the client height.
  const int incY = std::min(FScrollBarOptions.VerticalIncrement(), ClientHeight());
  const int incX = FScrollBarOptions.HorizontalIncrement();
  if (dirs.Has(sdUp) && FOffsetY != 0) {
    if (panning)
      dy = FLastClickPos.Y - p.Y - 8;
    else
      dy = inClient ? incY : incY * std::max(1, -p.Y);
  }
  // Down and right are checked after up and left, so their values win when both are set.
  if (dirs.Has(sdDown) && ClientHeight() - FOffsetY != static_cast<int>(RangeY())) {
    if (panning)
      dy = FLastClickPos.Y - p.Y + 8;
    else
      dy = inClient ? -incY : -incY * std::max(1, p.Y - ClientHeight());
  }
  if (dirs.Has(sdLeft) && EffectiveOffsetX() != 0) {
    if (panning)
      dx = FLastClickPos.X - p.X - 8;
    else
      dx = inClient ? incX : incX * std::max(1, -p.X);
  }
  if (dirs.Has(sdRight) && ClientWidth() + EffectiveOffsetX() != static_cast<int>(FRangeX)) {
    if (panning)
      dx = FLastClickPos.X - p.X + 8;
    else
      dx = inClient ? -incX : -incX * std::max(1, p.X - ClientWidth());
  }
  if (FBiDiMode != bdLeftToRight) dx = -dx;
  if (banding) {
    // Band drawing scrolls even by zero, then extends the band and repaints.
    ApplyScrollOffsets(TPoint{FOffsetX + dx, FOffsetY + dy}, ScrollAll);
    if (TrackSelectionRect(p.X, p.Y) && ApplyBandSelection()) Invalidate();
    Invalidate();
  } else if (dx != 0 || dy != 0) {
    ApplyScrollOffsets(TPoint{FOffsetX + dx, FOffsetY + dy}, ScrollAll);
  }
  Update();
  // The timer stops once no direction remains, except while panning.
  if (dirs.Empty() && !panning) {
    StopTreeTimer(ScrollTimer);
    DoStateChange({}, {tsScrolling, tsScrollPending});
  }
}
