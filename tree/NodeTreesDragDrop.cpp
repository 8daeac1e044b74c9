// Dragging nodes out of the tree and dropping onto it: drop target node and mode, the suggested
// effect, expanding a collapsed parent held under the mouse, and scrolling at the edges.
#include "tree/NodeTrees.h"

#include "platform/ui/DragDrop.h"
#include "platform/ui/KeyState.h"
#include "tree/VTDataObject.h"

#include <algorithm>

namespace {

// Handles both sides of dragging. As a source, BeginDrag either marks a drag as pending or starts
// it at once. StartOLEDrag snapshots the selection, builds the drag image and runs the system drag
// loop, then cleans up and may delete nodes that were moved. As a target, the tree registers with
// the drag manager, and its enter, over, leave and drop handlers do the rest. They hit-test the
// point to pick the target node and drop mode, auto-scroll near the edges, arm a timer that
// expands a target with children, and ask OnDragOver whether to accept. The drop gathers the data
// object's formats and hands everything to OnDragDrop.
TRect UnionRect(const TRect& a, const TRect& b) {
  // An empty rectangle, with no width or no height, adds nothing, so the other one is returned as
  // it is.
  if (a.Right <= a.Left || a.Bottom <= a.Top) return b;
  if (b.Right <= b.Left || b.Bottom <= b.Top) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

} // namespace

// ---------------------------------------------------------------- drag source

void TBaseNodeTree::BeginDrag(bool Immediate, int Threshold) {
  // VCL-type drags only record a pending state here.
  if (FDragType == dtVCL) {
    DoStateChange({tsVCLDragPending});
    return;
  }
  const TNodeTreeStates s = TreeStates();
  // A request while an OLE drag is running or pending is ignored.
  if (s.Has(tsOLEDragging) || s.Has(tsOLEDragPending)) return;
  // A negative threshold picks the default of 5 pixels.
  FDragThreshold = Threshold < 0 ? 5 : Threshold;
  // Immediate drags start from the last click position; otherwise the drag waits in
  // tsOLEDragPending.
  if (Immediate)
    StartOLEDrag(FLastClickPos);
  else
    DoStateChange({tsOLEDragPending});
}

bool TBaseNodeTree::Dragging() const {
  const TNodeTreeStates s = TreeStates();
  return s.Has(tsOLEDragging) || s.Has(tsOLEDragPending) || s.Has(tsVCLDragging);
}

void TBaseNodeTree::StartOLEDrag(TPoint P) {
  if (IsEditing()) CancelEditNode();
  if (FCurrentHotNode) {
    InvalidateNode(FCurrentHotNode);
    FCurrentHotNode = nullptr;
    FCurrentHotColumn = NoColumn;
  }
  // A focused but unselected node is selected so that it is dragged too.
  if (FFocusedNode && !Selected(FFocusedNode)) AddToSelection(FFocusedNode);
  // The dragged nodes are kept as a sorted snapshot for the whole drag.
  FDragSelection = GetSortedSelection(true);
  DoStateChange({tsOLEDragging}, {tsOLEDragPending, tsClearPending});
  if (OnStartDrag) OnStartDrag(this);
  IDataObjectPtr data = DragManager()->GetDataObject();
  PrepareDragImage(P, data);
  FLastDropMode = dmOnNode;
  FLastDragEffect = DROPEFFECT_NONE;
  // Maps drag operations to allowed effects; copy and move, for example, give DROPEFFECT_COPY |
  // DROPEFFECT_MOVE.
  unsigned allowed = 0;
  if (FDragOperations.Has(doCopy)) allowed |= DROPEFFECT_COPY;
  if (FDragOperations.Has(doMove)) allowed |= DROPEFFECT_MOVE;
  if (FDragOperations.Has(doLink)) allowed |= DROPEFFECT_LINK;
  // The same cleanup runs whether the loop returns or throws.
  auto finish = [&] {
    const TPoint at = FLastMousePos;
    if (OnEndDrag) OnEndDrag(this, nullptr, at.X, at.Y);
    EndDragCleanup();
    FDragImage.EndDrag();
    // Moved nodes are deleted only when the target reported a move and toAutoDeleteMovedNodes is
    // set.
    if (FLastDragEffect == DROPEFFECT_MOVE && Has(toAutoDeleteMovedNodes)) DeleteSelectedNodes();
    DoStateChange({}, {tsOLEDragging});
    FDragSelection.clear();
  };
  try {
    RunOLEDragLoop(allowed, data, FLastDragEffect);
    DragManager()->ForceDragLeave();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TBaseNodeTree::RunOLEDragLoop(unsigned AllowedEffects, const IDataObjectPtr& DataObject,
                                   unsigned& DragEffect) {
  // The drag manager serves as drop source when it implements IDropSource; otherwise a default
  // source is used.
  auto source = std::dynamic_pointer_cast<IDropSource>(DragManager());
  if (!source) source = std::make_shared<TDefaultDropSource>();
  ::DoDragDrop(DataObject, source, AllowedEffects, DragEffect);
}

void TBaseNodeTree::EndDragCleanup() {
  const TNodeTreeStates s = TreeStates();
  // Nothing is cleaned up unless some drag state is set.
  if (!s.Has(tsOLEDragging) && !s.Has(tsVCLDragging) && !s.Has(tsVCLDragPending) && !s.Has(tsVCLDragFinished))
    return;
  // tsOLEDragging stays set here; the cleanup in StartOLEDrag clears it.
  DoStateChange({}, {tsUserDragObject, tsVCLDragging, tsVCLDragPending, tsVCLDragFinished});
  // The click that started the drag ends as a button release at the mouse.
  TMessage message{};
  message.Msg = s.Has(tsRightButtonDown)    ? WM_RBUTTONUP
                : s.Has(tsMiddleButtonDown) ? WM_MBUTTONUP
                                            : WM_LBUTTONUP;
  // Packs the last mouse position as low and high 16-bit words.
  message.LParam =
      static_cast<std::intptr_t>((FLastMousePos.X & 0xFFFF) | ((FLastMousePos.Y & 0xFFFF) << 16));
  // The release is sent only if a button was recorded as down.
  if (s.Has(tsRightButtonDown) || s.Has(tsMiddleButtonDown) || s.Has(tsLeftButtonDown)) WndProc(message);
}

void TBaseNodeTree::PrepareDragImage(TPoint HotSpot, const IDataObjectPtr& DataObject) {
  if (FDragImageKind == diNoImage) return;
  // Applies the current scroll offsets to the hotspot.
  TPoint p{HotSpot.X + EffectiveOffsetX(), HotSpot.Y - FOffsetY};
  // The image area is a FDragWidth by FDragHeight rectangle centred on that point.
  TRect area{p.X - FDragWidth / 2, p.Y - FDragHeight / 2, p.X + FDragWidth / 2, p.Y + FDragHeight / 2};
  TPoint target{0, 0};
  // Parts before the origin are clipped and moved into the bitmap through target: an area starting
  // at x -30 is drawn from 0 with a 30-pixel offset.
  if (area.Left < 0) {
    target.X = -area.Left;
    area.Left = 0;
  }
  if (area.Top < 0) {
    target.Y = -area.Top;
    area.Top = 0;
  }
  TBitmap image;
  image.SetPixelFormat(pf32bit);
  image.SetSize(area.Right - area.Left + target.X, area.Bottom - area.Top + target.Y);
  image.Canvas().Brush().SetColor(FColors->BackGroundColor());
  image.Canvas().FillRect({0, 0, image.Width(), image.Height()});
  // Only selected nodes are painted, and only their main column with diMainColumnOnly.
  TVTInternalPaintOptions options{poDrawSelection, poSelectedOnly};
  if (FDragImageKind == diMainColumnOnly) options.Include(poMainOnly);
  PaintTree(image.Canvas(), area, target, options);
  const TPoint position =
      ClientToScreen({area.Left - target.X - EffectiveOffsetX(), area.Top - target.Y + FOffsetY});
  // The background colour is the colour key, so only the painted nodes show.
  FDragImage.SetColorKey(FColors->BackGroundColor());
  FDragImage.PrepareDrag(image, position, ClientToScreen(HotSpot), DataObject);
}

// ---------------------------------------------------------------- drop target

void TBaseNodeTree::UpdateDropTargetRegistration() {
  // Registration is wanted only with toAcceptOLEDrop set, a root present and the tree not being
  // destroyed.
  const bool wanted = Has(toAcceptOLEDrop) && !Destroying() && FRoot;
  if (wanted == FDropTargetRegistered) return;
  if (wanted) {
    auto target = std::dynamic_pointer_cast<IDropTarget>(DragManager());
    // This counts as registered only when the manager is a drop target and registration succeeds;
    // a failure leaves the flag false, so the next call tries again.
    FDropTargetRegistered = target && RegisterDragDrop(this, target) == S_OK;
  } else {
    RevokeDragDrop(this);
    FDropTargetRegistered = false;
  }
}

TShiftState TBaseNodeTree::DragShiftState(unsigned KeyState, bool ForDrop) const {
  TShiftState shift = 0;
  if (KeyState & MK_SHIFT) shift |= ssShift;
  if (KeyState & MK_CONTROL) shift |= ssCtrl;
  if (KeyState & MK_ALT) shift |= ssAlt;
  const TNodeTreeStates s = TreeStates();
  if (ForDrop) {
    // A drop reports exactly one button: right, else middle, else left.
    shift |= s.Has(tsRightButtonDown) ? ssRight : s.Has(tsMiddleButtonDown) ? ssMiddle : ssLeft;
  } else {
    // During dragging every recorded button is reported.
    if (s.Has(tsLeftButtonDown)) shift |= ssLeft;
    if (s.Has(tsMiddleButtonDown)) shift |= ssMiddle;
    if (s.Has(tsRightButtonDown)) shift |= ssRight;
  }
  return shift;
}

bool TBaseNodeTree::DoDragOver(TObject* Source, TShiftState Shift, TDragState State, TPoint Pt,
                               TDropMode Mode, unsigned& Effect) {
  // Without an OnDragOver handler nothing is accepted.
  bool accept = false;
  if (OnDragOver) OnDragOver(this, Source, Shift, State, Pt, Mode, Effect, accept);
  return accept;
}

void TBaseNodeTree::DoDragDrop(TObject* Source, const IDataObjectPtr& DataObject, const TFormatArray& Formats,
                               TShiftState Shift, TPoint Pt, unsigned& Effect, TDropMode Mode) {
  if (OnDragDrop) OnDragDrop(this, Source, DataObject, Formats, Shift, Pt, Effect, Mode);
}

unsigned TBaseNodeTree::SuggestDropEffect(TObject* Source, TShiftState Shift, TPoint,
                                          unsigned AllowedEffects) {
  unsigned result;
  // The default effect is move within the same tree, copy from elsewhere, and otherwise all
  // allowed effects.
  if (Source == this && (AllowedEffects & DROPEFFECT_MOVE))
    result = DROPEFFECT_MOVE;
  else if (Source != this && (AllowedEffects & DROPEFFECT_COPY))
    result = DROPEFFECT_COPY;
  else
    result = AllowedEffects;
  const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift, alt = Shift & ssAlt;
  unsigned wanted = 0;
  // Modifiers override if allowed: Ctrl+Shift or Alt links, Ctrl copies and Shift moves. For
  // example, Shift over another tree that allows copy and move gives move.
  if (ctrl && shift)
    wanted = DROPEFFECT_LINK;
  else if (ctrl)
    wanted = DROPEFFECT_COPY;
  else if (shift)
    wanted = DROPEFFECT_MOVE;
  else if (alt)
    wanted = DROPEFFECT_LINK;
  if (wanted && (AllowedEffects & wanted)) result = wanted;
  return result;
}

HRESULT TBaseNodeTree::HandleOLEDragEnter(unsigned KeyState, TPoint Pt, unsigned& Effect) {
  try {
    FDragScrollStart = 0;
    const TShiftState shift = DragShiftState(KeyState, false);
    // The point arrives in screen coordinates.
    Pt = ScreenToClient(Pt);
    TBaseNodeTree* source = DragManager()->GetDragSource();
    Effect = SuggestDropEffect(source, shift, Pt, Effect);
    // The drop mode passed to listeners is the one left from the previous drag.
    if (!DoDragOver(source, shift, dsDragEnter, Pt, FLastDropMode, Effect)) {
      Effect = DROPEFFECT_NONE;
    } else {
      THitInfo hit;
      GetHitTestInfoAt(Pt.X, Pt.Y, true, hit);
      if (hit.HitNode) {
        FDropTargetNode = hit.HitNode;
        const TRect r = GetDisplayRect(hit.HitNode, MainColumn(), false);
        // A drop lands on the node when over its label, or anywhere on the row with full-row drag
        // or select; otherwise the upper half means above and the lower half below.
        if (hit.HitPositions.Has(hiOnItemLabel) ||
            (hit.HitPositions.Has(hiOnItem) && (Has(toFullRowDrag) || Has(toFullRowSelect))))
          FLastDropMode = dmOnNode;
        else
          FLastDropMode = (r.Top + r.Bottom) / 2 > Pt.Y ? dmAbove : dmBelow;
      } else {
        FLastDropMode = dmNowhere;
      }
    }
    if (source) source->DragImage().ShowDragImage();
    return S_OK;
  } catch (...) {
    // Exceptions are not let out of the OLE call; they become E_UNEXPECTED.
    return E_UNEXPECTED;
  }
}

TDropMode TBaseNodeTree::DropModeAt(TPoint P, THitInfo& HitInfo, TRect& NodeRect) {
  const bool imageHit = HitInfo.HitPositions.Has(hiOnNormalIcon) || HitInfo.HitPositions.Has(hiOnStateIcon) ||
                        HitInfo.HitPositions.Has(hiOnItemLabel);
  const bool rowHit = HitInfo.HitPositions.Has(hiOnItem) && (Has(toFullRowDrag) || Has(toFullRowSelect));
  // In report mode a hit counts only on a full-row drag or select row, or on the main column's
  // icons or label; elsewhere there is no target.
  if (Has(toReportMode) && !rowHit && !(imageHit && HitInfo.HitColumn == MainColumn()))
    HitInfo.HitNode = nullptr;
  if (!HitInfo.HitNode) return dmNowhere;
  // An icon or label hit, or disabled drop marks, drops onto the node; otherwise the midpoint
  // decides. For a node from y 40 to 58, y 45 is above.
  if (imageHit || !Has(toShowDropmark)) return dmOnNode;
  return P.Y < (NodeRect.Top + NodeRect.Bottom) / 2 ? dmAbove : dmBelow;
}

HRESULT TBaseNodeTree::HandleDragOver(TObject* Source, unsigned KeyState, TDragState State, TPoint Pt,
                                      unsigned& Effect) {
  try {
    auto* sourceTree = dynamic_cast<TBaseNodeTree*>(Source);
    TPoint client = ScreenToClient(Pt);
    bool scrolled = false;
    if (AutoScrollAllowed()) {
      const TScrollDirections dirs = ScrollDirectionsAt(client.X, client.Y);
      int dx = 0, dy = 0;
      // Each direction scrolls only if there is room that way; vertical steps are capped at the
      // client height.
      if (dirs.Has(sdUp) && FOffsetY != 0)
        dy = std::min(FScrollBarOptions.VerticalIncrement(), ClientHeight());
      if (dirs.Has(sdDown) && ClientHeight() - FOffsetY != static_cast<int>(RangeY()))
        dy = -std::min(FScrollBarOptions.VerticalIncrement(), ClientHeight());
      if (dirs.Has(sdLeft) && EffectiveOffsetX() != 0) dx = FScrollBarOptions.HorizontalIncrement();
      if (dirs.Has(sdRight) && ClientWidth() + EffectiveOffsetX() != static_cast<int>(FRangeX))
        dx = -FScrollBarOptions.HorizontalIncrement();
      if (dx || dy) {
        const TPoint before{FOffsetX, FOffsetY};
        SetOffsetXY(FOffsetX + dx, FOffsetY + dy);
        // scrolled is set only if an offset really changed, as SetOffsetXY may clamp.
        scrolled = before.X != FOffsetX || before.Y != FOffsetY;
      }
    }
    const TShiftState shift = DragShiftState(KeyState, false);
    THitInfo hit;
    GetHitTestInfoAt(client.X, client.Y, true, hit);
    TRect r = hit.HitNode ? GetDisplayRect(hit.HitNode, NoColumn, false) : TRect{};
    const TDropMode mode = DropModeAt(client, hit, r);
    const bool willMove = sourceTree && sourceTree->DragImage().WillMove(Pt);
    // A new target repaints both the old and the new rows; a new mode on the same node repaints
    // just that row.
    if (hit.HitNode != FDropTargetNode || mode != FLastDropMode) {
      FLastDropMode = mode;
      if (hit.HitNode != FDropTargetNode) {
        StopTreeTimer(ExpandTimer);
        const TRect old = FDropTargetNode ? GetDisplayRect(FDropTargetNode, NoColumn, false) : TRect{};
        FDropTargetNode = hit.HitNode;
        if (FFocusedColumn < 0) FFocusedColumn = MainColumn();
        InvalidateRect(UnionRect(old, r));
        // The expand timer is stopped on every change of target and armed again only for a target
        // with children.
        if (Has(toAutoDropExpand) && FDropTargetNode && FDropTargetNode->States.Has(vsHasChildren))
          SetTreeTimer(ExpandTimer, FAutoExpandDelay);
      } else {
        InvalidateRect(r);
      }
    } else if (scrolled) {
      // A scroll with no target change repaints the whole control.
      Invalidate();
    }
    // The source's drag image follows the mouse when it reports that it will move.
    if (willMove) sourceTree->DragImage().DragTo(Pt, false);
    Effect = SuggestDropEffect(Source, shift, client, Effect);
    if (!DoDragOver(Source, shift, State, client, FLastDropMode, Effect)) Effect = DROPEFFECT_NONE;
    // DROPEFFECT_SCROLL marks that the target scrolled during this step.
    if (scrolled) Effect |= DROPEFFECT_SCROLL;
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

void TBaseNodeTree::HandleOLEDragLeave() {
  StopTreeTimer(ExpandTimer);
  if (TBaseNodeTree* source = DragManager()->GetDragSource()) source->DragImage().HideDragImage();
  if (FDropTargetNode) {
    InvalidateNode(FDropTargetNode);
    FDropTargetNode = nullptr;
  }
  unsigned effect = 0;
  // Listeners get dsDragLeave with no source and no effect.
  DoDragOver(nullptr, 0, dsDragLeave, {0, 0}, FLastDropMode, effect);
}

HRESULT TBaseNodeTree::HandleOLEDrop(const IDataObjectPtr& DataObject, unsigned KeyState, TPoint Pt,
                                     unsigned& Effect) {
  HRESULT result = S_OK;
  StopTreeTimer(ExpandTimer);
  StopTreeTimer(ScrollTimer);
  // Any pending or running auto-scroll ends with the drop.
  DoStateChange({}, {tsScrollPending, tsScrolling});
  TBaseNodeTree* source = DragManager()->GetDragSource();
  // A final drag-over settles target, mode and effect; the drop fails if that errors or leaves no
  // effect besides scrolling.
  if (HandleDragOver(source, KeyState, dsDragMove, Pt, Effect) != S_OK ||
      (Effect & ~DROPEFFECT_SCROLL) == 0) {
    result = E_FAIL;
  } else {
    const TShiftState shift = DragShiftState(KeyState, true);
    const TPoint client = ScreenToClient(Pt);
    TFormatArray formats;
    std::shared_ptr<IEnumFormatEtc> formatEnum;
    // Formats are read one at a time; a missing or failing enumerator leaves the list empty.
    if (DataObject && DataObject->EnumFormatEtc(DATADIR_GET, formatEnum) == S_OK && formatEnum &&
        formatEnum->Reset() == S_OK) {
      std::vector<TFormatEtc> one;
      while (formatEnum->Next(1, one, nullptr) == S_OK && !one.empty()) {
        formats.push_back(one.back().cfFormat);
        one.clear();
      }
    }
    try {
      DoDragDrop(source, DataObject, formats, shift, client, Effect, FLastDropMode);
    } catch (...) {
      // A throwing handler yields E_UNEXPECTED, and the target is still cleared below.
      result = E_UNEXPECTED;
    }
  }
  // The target highlight is removed whatever the outcome.
  if (FDropTargetNode) {
    InvalidateNode(FDropTargetNode);
    FDropTargetNode = nullptr;
  }
  return result;
}

void TBaseNodeTree::ExpandDropTarget() {
  StopTreeTimer(ExpandTimer);
  // Only a collapsed target with children is expanded.
  if (FDropTargetNode && FDropTargetNode->States.Has(vsHasChildren) &&
      !FDropTargetNode->States.Has(vsExpanded)) {
    TBaseNodeTree* source = FDragManager ? FDragManager->GetDragSource() : nullptr;
    // The drag image is hidden around the expansion and the synchronous Update, then shown again.
    if (source) source->DragImage().HideDragImage();
    ToggleNode(FDropTargetNode);
    Update();
    if (source) source->DragImage().ShowDragImage();
  }
}
