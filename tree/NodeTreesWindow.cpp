// The tree's window: its numbered timers on the program clock, the routing of the button
// messages, and the handlers of size, scroll bars, wheel, enabling and invalidation.
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include <algorithm>

// ---------------------------------------------------------------- timers

void TBaseNodeTree::SetTreeTimer(unsigned ID, std::uint32_t Ms) {
  // IDs outside 1 to FTreeTimers.size()-1 are ignored. ChangeTimer and StructureChangeTimer live
  // in their own fields, and every other ID uses its slot in FTreeTimers. The three timer methods
  // below pick the timer the same way.
  if (ID == 0 || ID >= FTreeTimers.size()) return;
  // This is a reference to the pointer, so a timer created below is stored back into whichever
  // field or slot the ID selected.
  TTimer*& timer = ID == ChangeTimer            ? FChangeTimer
                   : ID == StructureChangeTimer ? FStructureChangeTimer
                                                : FTreeTimers[ID];
  if (!timer) {
    // The timer is created on first use and owned by the tree. Its handler captures the ID, so
    // each tick comes back through WMTimer with that ID.
    timer = new TTimer(this);
    timer->SetEnabled(false);
    timer->OnTimer = [this, ID](TObject*) { WMTimer(ID); };
  }
  // A zero interval stands for "as soon as possible", as the window timer's minimum does.
  timer->SetEnabled(false);
  // A zero or one-millisecond request both run at 1 ms. The timer is disabled before the interval
  // changes and enabled after, so a call on a running timer reschedules it.
  timer->SetInterval(std::max<std::uint32_t>(Ms, 1));
  timer->SetEnabled(true);
}

void TBaseNodeTree::StopTreeTimer(unsigned ID) {
  if (ID == 0 || ID >= FTreeTimers.size()) return;
  TTimer* timer = ID == ChangeTimer            ? FChangeTimer
                  : ID == StructureChangeTimer ? FStructureChangeTimer
                                               : FTreeTimers[ID];
  // Stopping never frees the timer, and the next SetTreeTimer with this ID reuses it.
  if (timer) timer->SetEnabled(false);
}

bool TBaseNodeTree::TreeTimerRunning(unsigned ID) const {
  if (ID == 0 || ID >= FTreeTimers.size()) return false;
  const TTimer* timer = ID == ChangeTimer            ? FChangeTimer
                        : ID == StructureChangeTimer ? FStructureChangeTimer
                                                     : FTreeTimers[ID];
  // A timer that was never set, or an ID out of range, reports false.
  return timer && timer->Enabled();
}

// ThemeChangeTimer and unknown IDs are stopped here, so they fire once. The other cases leave
// their timer running and leave stopping it to the code they call or to later calls.
void TBaseNodeTree::WMTimer(unsigned TimerID) {
  switch (TimerID) {
  case ExpandTimer:
    ExpandDropTarget();
    break;
  case EditTimer:
    StartEditing();
    break;
  case ScrollTimer:
    // On the first tick after a scroll was requested, the hint is cancelled, the timer is re-armed
    // with FAutoScrollInterval and tsScrollPending becomes tsScrolling, so this runs once.
    // Scrolling itself happens on every tick, the first included.
    if (TreeStates().Has(tsScrollPending)) {
      Application->CancelHint();
      SetTreeTimer(ScrollTimer, FAutoScrollInterval);
      DoStateChange({tsScrolling}, {tsScrollPending});
    }
    ScrollOnTimer();
    break;
  case SearchTimer:
    StopIncrementalSearch();
    break;
  case HeaderTimer:
    FHeader->HoverTimerTick();
    break;
  case ThemeChangeTimer:
    StopTreeTimer(ThemeChangeTimer);
    Invalidate();
    break;
  default:
    StopTreeTimer(TimerID);
    break;
  }
}

// ---------------------------------------------------------------- message routing

bool TBaseNodeTree::DispatchTreeMessage(TMessage& Message) {
  // True means the message was handled here: the three clipboard messages and the down, up and
  // double-click messages of the three buttons. Anything else returns false for the caller to
  // handle.
  switch (Message.Msg) {
  case WM_COPY:
    CopyToClipboard();
    return true;
  case WM_CUT:
    CutToClipboard();
    return true;
  case WM_PASTE:
    PasteFromClipboard();
    return true;
  case WM_LBUTTONDOWN:
    WMLButtonDown(Message);
    return true;
  case WM_LBUTTONUP:
    WMLButtonUp(Message);
    return true;
  case WM_LBUTTONDBLCLK:
    WMLButtonDblClk(Message);
    return true;
  case WM_RBUTTONDOWN:
    WMRButtonDown(Message);
    return true;
  case WM_RBUTTONUP:
    WMRButtonUp(Message);
    return true;
  case WM_RBUTTONDBLCLK:
    WMRButtonDblClk(Message);
    return true;
  case WM_MBUTTONDOWN:
    WMMButtonDown(Message);
    return true;
  case WM_MBUTTONUP:
    WMMButtonUp(Message);
    return true;
  case WM_MBUTTONDBLCLK:
    WMMButtonDblClk(Message);
    return true;
  default:
    return false;
  }
}

// ---------------------------------------------------------------- size, scroll bars, wheel

void TBaseNodeTree::Resize() {
  TCustomControl::Resize();
  // Sizing during construction comes before the nodes exist.
  if (!FRoot || !FColors) return;
  // tsSizing blocks re-entry while the steps below run. Resizing is also skipped while the window
  // is being created or has no client height.
  if (TreeStates().Has(tsSizing) || TreeStates().Has(tsWindowCreating) || ClientHeight() < 1) return;
  DoStateChange({tsSizing});
  // The catch clears tsSizing before rethrowing; a flag left set would make every later Resize
  // return early.
  try {
    UpdateScrollBars(true);
    // The header gets a WM_SIZE with zero parameters, then its spring columns share out the new
    // width, and an open editor is moved to follow.
    TMessage size{WM_SIZE, 0, 0, 0};
    FHeader->ProcessMessage(size);
    FHeader->DistributeSpringWidth();
    if (IsEditing()) RefreshEditorBounds();
  } catch (...) {
    DoStateChange({}, {tsSizing});
    throw;
  }
  DoStateChange({}, {tsSizing});
}

void TBaseNodeTree::WMVScroll(TMessage& Message) {
  // The low word of WParam is the scroll code, and LParam is passed on as an int.
  HandleVScroll(static_cast<unsigned>(Message.WParam & 0xFFFF), static_cast<int>(Message.LParam));
}

void TBaseNodeTree::WMHScroll(TMessage& Message) {
  HandleHScroll(static_cast<unsigned>(Message.WParam & 0xFFFF), static_cast<int>(Message.LParam));
}

void TBaseNodeTree::WMMouseWheel(TMessage& Message) {
  // Wheel panning is ended before the wheel is handled in any way.
  EndWheelPanning();
  TCustomControl::WMMouseWheel(Message);
  // A nonzero Result means the base class consumed the wheel, so the tree does not scroll;
  // otherwise the message is marked handled.
  if (Message.Result != 0) return;
  Message.Result = 1;
  const auto shift = static_cast<TShiftState>(Message.WParam & 0xFFFF);
  // The high word is cast through int16 so a downward turn stays negative, e.g. 0xFF88 becomes
  // -120.
  const int delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
  HandleWheelScroll(delta, shift);
}

void TBaseNodeTree::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

// ---------------------------------------------------------------- invalidation

TRect TBaseNodeTree::InvalidateNodeRect(PVNode Node) {
  // Under an update lock, without a widget, or for a null or root node, nothing is invalidated and
  // (-1,-1,-1,-1) is returned.
  if (FUpdateCount > 0 || !HasWidget() || !Node || Node == FRoot) return Rect(-1, -1, -1, -1);
  if (!Node->States.Has(vsInitialized)) {
    // Its place would initialise it; a node just reset is repainted with the rest.
    Invalidate();
    return ClientRect();
  }
  const TRect r = GetDisplayRect(Node, NoColumn, false);
  InvalidateClientRect(r);
  return r;
}

void TBaseNodeTree::InvalidateNode(PVNode Node) {
  InvalidateNodeRect(Node);
}

void TBaseNodeTree::InvalidateToBottom(PVNode Node) {
  if (FUpdateCount > 0 || !HasWidget()) return;
  if (!Node || Node == FRoot) {
    Invalidate();
    return;
  }
  // Uninitialized or hidden nodes, and nodes whose top lies below the client area, need nothing
  // repainted.
  if (!Node->States.Has(vsInitialized) || !IsEffectivelyVisible(Node)) return;
  TRect r = GetDisplayRect(Node, NoColumn, false);
  if (r.Top >= ClientHeight()) return;
  // With toChildrenAbove an expanded node's children sit above it, so the top moves up to take
  // them in, e.g. top 200, height 18, TotalHeight 90 gives 92.
  if (Has(toChildrenAbove) && Node->States.Has(vsExpanded))
    r.Top -= static_cast<int>(NodeHeight(Node) + Node->TotalHeight);
  r.Bottom = ClientHeight();
  InvalidateClientRect(r);
}

void TBaseNodeTree::RepaintNode(PVNode Node) {
  if (!Node || Node == FRoot) return;
  InvalidateNodeRect(Node);
  // Update paints the invalidated area at once instead of at the next paint cycle.
  Update();
}

void TBaseNodeTree::InvalidateChildren(PVNode Node, bool Recursive) {
  // A null node means the root. A non-root node is initialised first, and its children are created
  // when it claims some but has none, so the loop below can reach them.
  if (!Node) Node = FRoot;
  if (Node != FRoot) {
    if (!Node->States.Has(vsInitialized)) InitNode(Node);
    InvalidateNode(Node);
    if (Node->States.Has(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  }
  for (PVNode run = Node->FirstChild; run; run = run->NextSibling) {
    InvalidateNode(run);
    if (Recursive) InvalidateChildren(run, true);
  }
}

void TBaseNodeTree::InvalidateColumn(TColumnIndex Column) {
  // Nothing happens for an invalid column or under an update lock; the column's left and right
  // bounds are invalidated over the full client height.
  if (FUpdateCount > 0 || !HasWidget() || !FHeader->Columns().IsValidColumn(Column)) return;
  int left = 0, right = 0;
  FHeader->Columns().GetColumnBounds(Column, left, right);
  InvalidateClientRect(TRect{left, 0, right, ClientHeight()});
}

void TBaseNodeTree::ScaleDefaultNodeHeight() {
  // The height of "Tg" in the tree's font is measured on a 1x1 bitmap. The default node height
  // only grows here, never shrinks.
  if (!Has(toAutoChangeScale)) return;
  TBitmap measure(1, 1);
  measure.Canvas().Font() = Font();
  const int height = measure.Canvas().TextHeight("Tg");
  if (height > static_cast<int>(FDefaultNodeHeight)) SetDefaultNodeHeight(static_cast<std::uint32_t>(height));
}

void TBaseNodeTree::ChangeScale(int M, int D) {
  // Nothing is done when the scale is 1 (M equals D), when D is zero or when the option is off.
  if (M == D || D == 0 || !Has(toAutoChangeScale)) return;
  auto scaled = [M, D](std::int64_t v) {
    // This rounds to nearest by adding half of D, with the sign following M, before dividing, e.g.
    // indent 18 with M 5, D 4 gives (90+2)/4 = 23.
    return static_cast<std::uint32_t>((v * M + (M > 0 ? D / 2 : -D / 2)) / D);
  };
  // The header is scaled first, then the node height and indent. After that the scroll bars are
  // recomputed for the new sizes and the whole tree is repainted.
  FHeader->ScaleHeader(M, D);
  SetDefaultNodeHeight(scaled(FDefaultNodeHeight));
  FIndent = scaled(FIndent);
  UpdateScrollBars(true);
  InvalidateTree();
}

void TBaseNodeTree::PrintClient(TCanvas& Canvas, bool CheckVisible) {
  // With CheckVisible set, a hidden control prints nothing.
  if (CheckVisible && !Visible()) return;
  TRect window = ClientRect();
  const TPoint target{window.Left, window.Top};
  // The window is shifted by the horizontal offset and by minus FOffsetY, so the part scrolled
  // into view is drawn at the client's top-left on the target canvas.
  OffsetRect(window, EffectiveOffsetX(), -FOffsetY);
  PaintTree(Canvas, window, target,
            {poBackground, poDrawFocusRect, poDrawSelection, poDrawDropMark, poGridLines});
}
