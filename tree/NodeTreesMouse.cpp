// Mouse input: presses, releases and double clicks of the three buttons, the pending states they
// leave for the release (check, clear, band, edit), moves (band, hot node, height tracking) and
// the context menu, mouse enter and leave and cancel mode.
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The system's drag threshold in pixels.
constexpr int SystemDragThreshold = 5;

TShiftState ShiftOf(const TMessage& M) {
  return static_cast<TShiftState>(M.WParam) & (ssShift | ssCtrl | ssAlt);
}

TPoint PointOf(const TMessage& M) {
  return {LParamX(M.LParam), LParamY(M.LParam)};
}

// What lies under the mouse position a button message carries.
THitInfo HitAt(TBaseNodeTree& Tree, const TMessage& M) {
  THitInfo hit;
  const TPoint p = PointOf(M);
  Tree.GetHitTestInfoAt(p.X, p.Y, true, hit);
  return hit;
}

bool HasAny(const THitPositions& p, std::initializer_list<THitPosition> list) {
  for (THitPosition h : list)
    if (p.Has(h)) return true;
  return false;
}

} // namespace

// ---------------------------------------------------------------- button messages

void TBaseNodeTree::WMLButtonDown(TMessage& Message) {
  // The button flag is set before the default handling and the hit test, so ProcessMouseDown
  // already sees tsLeftButtonDown, for example when it decides at its end whether to call
  // BeginDrag.
  DoStateChange({tsLeftButtonDown});
  TCustomControl::WndProc(Message);
  THitInfo hit = HitAt(*this, Message);
  ProcessMouseDown(Message, hit);
}

void TBaseNodeTree::WMLButtonUp(TMessage& Message) {
  // Height tracking and the button flag are cleared before ProcessMouseUp runs, so a move arriving
  // after the release no longer resizes the node. Unlike the press, the default handling comes
  // after the tree's own processing.
  DoStateChange({}, {tsNodeHeightTracking, tsNodeHeightTrackPending, tsLeftButtonDown});
  THitInfo hit = HitAt(*this, Message);
  ProcessMouseUp(Message, hit);
  TCustomControl::WndProc(Message);
}

void TBaseNodeTree::WMLButtonDblClk(TMessage& Message) {
  // tsLeftDblClick is set only for the span of ProcessMouseDblClick and is cleared again right
  // after it.
  DoStateChange({tsLeftDblClick});
  TCustomControl::WndProc(Message);
  THitInfo hit = HitAt(*this, Message);
  ProcessMouseDblClick(Message, hit);
  DoStateChange({}, {tsLeftDblClick});
}

void TBaseNodeTree::WMRButtonDown(TMessage& Message) {
  DoStateChange({tsRightButtonDown});
  TCustomControl::WndProc(Message);
  // Without toRightClickSelect a right press only records the button state and leaves focus and
  // selection untouched.
  if (Has(toRightClickSelect)) {
    THitInfo hit = HitAt(*this, Message);
    ProcessMouseDown(Message, hit);
  }
}

void TBaseNodeTree::WMRButtonUp(TMessage& Message) {
  // tsPopupMenuShown is cleared here, and DoPopupMenu below may set it again, so each release
  // starts with a fresh menu state.
  DoStateChange({}, {tsRightButtonDown, tsPopupMenuShown});
  Application->CancelHint();
  // When the control has an assigned PopupMenu, a pending or running band selection is dropped and
  // the whole control is repainted to erase the band.
  if (IsMouseSelecting() && PopupMenu()) {
    DoStateChange({}, {tsDrawSelPending, tsDrawSelecting});
    Invalidate();
  }
  TCustomControl::WndProc(Message);
  const TPoint p = PointOf(Message);
  THitInfo hit = HitAt(*this, Message);
  if (Has(toRightClickSelect)) ProcessMouseUp(Message, hit);
  // Without an assigned PopupMenu, the tree asks DoGetPopupMenu for a menu at the release point.
  // DoPopupMenu then sets tsPopupMenuShown, which makes WMContextMenu skip the base handler for
  // the context-menu message that follows.
  if (!PopupMenu()) DoPopupMenu(hit.HitNode, hit.HitColumn, p);
}

void TBaseNodeTree::WMRButtonDblClk(TMessage& Message) {
  DoStateChange({tsRightDblClick});
  TCustomControl::WndProc(Message);
  if (Has(toRightClickSelect)) {
    THitInfo hit = HitAt(*this, Message);
    ProcessMouseDblClick(Message, hit);
  }
  DoStateChange({}, {tsRightDblClick});
}

void TBaseNodeTree::WMMButtonDown(TMessage& Message) {
  DoStateChange({tsMiddleButtonDown});
  TCustomControl::WndProc(Message);
  const TPoint p = PointOf(Message);
  // Panning needs content larger than the client area in either direction. For example, FRangeX
  // 800 in a 600-pixel-wide client qualifies. The casts make both comparisons signed.
  const bool panning = TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling);
  const bool larger =
      static_cast<int>(FRangeX) > ClientWidth() || static_cast<int>(RangeY()) > ClientHeight();
  if (Has(toWheelPanning) && !panning && larger) {
    // MouseMove measures the distance from FLastClickPos to decide when the pan stops being a pure
    // scroll.
    FLastClickPos = p;
    BeginWheelPanning(FLastClickPos);
    return;
  }
  // A middle press that cannot start a pan ends any running one before the optional selection
  // handling.
  EndWheelPanning();
  if (Has(toMiddleClickSelect)) {
    THitInfo hit = HitAt(*this, Message);
    ProcessMouseDown(Message, hit);
  }
}

void TBaseNodeTree::WMMButtonUp(TMessage& Message) {
  DoStateChange({}, {tsMiddleButtonDown});
  // MouseMove clears tsWheelScrolling once the mouse has moved SystemDragThreshold pixels from the
  // start, so a release after such a move reaches EndWheelPanning. The return skips the default
  // handling and selection.
  if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) {
    // Released without moving: the pan goes on until the next click.
    if (TreeStates().Has(tsWheelScrolling))
      DoStateChange({}, {tsWheelPanning});
    else
      EndWheelPanning();
    return;
  }
  TCustomControl::WndProc(Message);
  if (Has(toMiddleClickSelect)) {
    THitInfo hit = HitAt(*this, Message);
    ProcessMouseUp(Message, hit);
  }
}

void TBaseNodeTree::WMMButtonDblClk(TMessage& Message) {
  DoStateChange({tsMiddleDblClick});
  TCustomControl::WndProc(Message);
  if (Has(toMiddleClickSelect)) {
    THitInfo hit = HitAt(*this, Message);
    ProcessMouseDblClick(Message, hit);
  }
  DoStateChange({}, {tsMiddleDblClick});
}

// ---------------------------------------------------------------- press

void TBaseNodeTree::ProcessMouseDown(TMessage& Message, THitInfo& HitInfo) {
  const TPoint p = PointOf(Message);
  if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) {
    // The click only ends the pan.
    EndWheelPanning();
    return;
  }
  // A new press cancels an edit that an earlier click left pending, stopping its timer so the
  // editor does not open under this click.
  if (TreeStates().Has(tsEditPending)) {
    StopTreeTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
  }
  // An open editor must close first; if DoEndEdit refuses, the press is ignored entirely.
  if (IsEditing() && !DoEndEdit()) return;
  if (!Focused() && CanFocus()) {
    SetFocus();
    // Taking the focus may have scrolled.
    GetHitTestInfoAt(p.X, p.Y, true, HitInfo);
  }
  PVNode hitNode = HitInfo.HitNode;
  const THitPositions& pos = HitInfo.HitPositions;
  const TColumnIndex hitColumn = HitInfo.HitColumn;
  // The release (or the double click) fires the column's click when it hits the same column.
  FHeader->Columns().SetClickIndex(hitColumn);

  bool columnChange = false;
  TColumnIndex newColumn = FFocusedColumn;
  // The focused column moves only when the label is hit or row or grid options make whole cells
  // clickable. With toExtendedFocus the hit column becomes focused; otherwise MainColumn does.
  if (pos.Has(hiOnItemLabel) || Has(toFullRowSelect) || Has(toGridExtensions)) {
    columnChange = hitColumn != FFocusedColumn;
    newColumn = Has(toExtendedFocus) ? hitColumn : MainColumn();
  }
  const bool nodeChange = hitNode != FFocusedNode;

  TShiftState shift = ShiftOf(Message);
  bool altPressed = false;
  // Alt is removed from shift, so shiftEmpty treats an Alt-click like a plain click. altPressed
  // instead rules out label and cell hits and allows the single-node reselect further down.
  if (shift & ssAlt) {
    altPressed = true;
    shift &= ~ssAlt;
  }
  const bool shiftEmpty = shift == 0;
  const bool multiSelect = Has(toMultiSelect);

  const bool labelHit =
      !altPressed && !Has(toSimpleDrawSelection) && HasAny(pos, {hiOnItemLabel, hiOnNormalIcon});
  // A cell hit needs a node, a position other than nowhere, the expand button or the checkbox, and
  // either full-row selection or grid extensions on a real column. For example, a grid click in
  // the body of column 2 qualifies.
  const bool cellHit = !altPressed && !labelHit && hitNode && !pos.Has(hiNowhere) &&
                       !pos.Has(hiOnItemButton) && !pos.Has(hiOnItemCheckbox) &&
                       (Has(toFullRowSelect) || (Has(toGridExtensions) && hitColumn >= 0));
  const bool nodeHit = labelHit || cellHit;
  const bool hitSelected = nodeHit && hitNode->States.Has(vsSelected);
  bool fullRowDrag = Has(toFullRowDrag);
  // In multi-select with band selection enabled, a full-row drag only counts on a cell hit that is
  // either selected or on the label or icon. A press on blank row space of an unselected node can
  // therefore start a band instead.
  if (multiSelect && !Has(toDisableDrawSelection))
    fullRowDrag = Has(toFullRowDrag) && cellHit && !pos.Has(hiNowhere) &&
                  (hitSelected || HasAny(pos, {hiOnItemLabel, hiOnNormalIcon}));
  // Only the left button on a splitter of an item can size a node.
  const bool heightTrack = Message.Msg == WM_LBUTTONDOWN && pos.Has(hiOnItem) &&
                           (pos.Has(hiUpperSplitter) || pos.Has(hiLowerSplitter));
  // Dragging belongs to drag and drop; a tree asks its handler only.
  bool autoDrag = false;
  // autoDrag also needs the hit to be on a label, or full-row drag to apply.
  if (hitNode) autoDrag = DoBeforeDrag(hitNode, newColumn) && (fullRowDrag || labelHit);

  if (heightTrack) {
    // The upper splitter is the bottom edge of the previous visible node, so that node is sized.
    // FHeightTrackPoint keeps the top-left of its display rect, and MouseMove derives the height
    // from its Y.
    PVNode sized = pos.Has(hiUpperSplitter) ? GetPreviousVisible(hitNode) : hitNode;
    if (NodeSplitterAllowed(p, sized, hitColumn)) {
      FHeightTrackNode = sized;
      FHeightTrackColumn = hitColumn;
      const TRect r = GetDisplayRect(sized, hitColumn, false);
      FHeightTrackPoint = {r.Left, r.Top};
      // This only arms tracking; the first MouseMove turns it into tsNodeHeightTracking, and the
      // left release clears both states.
      DoStateChange({tsNodeHeightTrackPending});
      return;
    }
  }

  // The button toggles only nodes with vsHasChildren; otherwise the press falls through to
  // selection.
  if (pos.Has(hiOnItemButton) && hitNode && hitNode->States.Has(vsHasChildren)) {
    ToggleNode(hitNode);
    return;
  }

  if (pos.Has(hiOnItemCheckbox) && hitNode) {
    const TNodeTreeStates s = TreeStates();
    // A second check cannot start while a keyboard or mouse check is pending, and disabled nodes
    // never change.
    if (s.Has(tsKeyCheckPending) || s.Has(tsMouseCheckPending) || hitNode->States.Has(vsDisabled)) return;
    TCheckState newState = NextCheckState(hitNode->CheckType, hitNode->CheckState);
    // Only left presses start a check, and DoChecking may veto it. The node shows the pressed
    // look, and FPendingCheckState is applied by ProcessMouseUp only if the release lands on the
    // same node. Any other button returns without touching the selection.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
      if (DoChecking(hitNode, newState)) {
        DoStateChange({tsMouseCheckPending});
        FCheckNode = hitNode;
        FPendingCheckState = newState;
        hitNode->CheckState = PressedCheckState(hitNode->CheckState);
        InvalidateNode(hitNode);
      }
    }
    return;
  }

  if ((RootNodeCount() > 0 && shiftEmpty) || FSelectionCount == 0) {
    // If the press missed every node, the level is taken from the last visible node. With no nodes
    // at all, FLastSelectionLevel is kept.
    PVNode levelNode = hitNode ? hitNode : GetLastVisible();
    if (levelNode) FLastSelectionLevel = static_cast<int>(GetNodeLevel(levelNode));
  }

  // Pressing an already selected, draggable node of a multi-selection without modifiers defers the
  // clearing to the release. A drag that starts first thus keeps the whole selection, and
  // ProcessMouseUp then collapses it to the focused node.
  if (multiSelect && shiftEmpty && nodeHit && autoDrag && hitSelected && !FSelectionLocked)
    DoStateChange({tsClearPending});

  // True when no drag is possible and the press is either not a right press or finds no menu. A
  // right click with a menu therefore keeps a selected node's selection for that menu.
  const bool noDragNoMenu =
      !autoDrag && (!TreeStates().Has(tsRightButtonDown) || !PopupMenuAvailable(hitNode, hitColumn, p));

  // The band starts as a zero-sized rect at the press point in content coordinates. For example,
  // p=(10,20) with EffectiveOffsetX 30 and FOffsetY -100 gives (40,120,40,120). Capture keeps
  // moves outside the control arriving.
  const bool mayBand = !Has(toDisableDrawSelection) && !(labelHit || fullRowDrag);
  if (mayBand && multiSelect) {
    SetMouseCapture(true);
    DoStateChange({tsDrawSelPending});
    FDrawSelShiftState = shift;
    FNewSelRect = Rect(p.X + EffectiveOffsetX(), p.Y - FOffsetY, p.X + EffectiveOffsetX(), p.Y - FOffsetY);
    FLastSelRect = Rect(0, 0, 0, 0);
  }

  if (!FSelectionLocked) {
    // resetEmpty covers a plain multi-select press on nothing. resetHit covers a node hit that is
    // unselected or has no drag or menu, made without modifiers or in single-select mode.
    const bool resetEmpty = !nodeHit && !fullRowDrag && multiSelect && shiftEmpty;
    const bool resetHit = nodeHit && (!hitSelected || noDragNoMenu) && (shiftEmpty || !multiSelect);
    if (resetEmpty || resetHit) {
      Assert(!TreeStates().Has(tsClearPending), "Pending and direct clearance are mutual exclusive!");
      // A selected hit, or an Alt-click on the main column, collapses the selection to the hit
      // node. The repaint and change notice happen only when more than one node was selected
      // before.
      if (hitSelected || (altPressed && hitNode && hitColumn == MainColumn() && !pos.Has(hiNowhere))) {
        const bool several = FSelectionCount > 1;
        EmptySelection();
        MergeNodeIntoSelection(hitNode, true);
        if (several) {
          Invalidate();
          NotifyChange(nullptr);
        }
      } else if (!(pos.Has(hiNowhere) && Has(toAlwaysSelectNode))) {
        ResetSelection(false);
      }
    }
  }

  // A plain click on the label of a node that is already selected, focused and in the same column
  // arms editing. The release decides whether the edit timer actually starts.
  if (Focused() && (pos.Has(hiOnItemLabel) || (Has(toGridExtensions) && pos.Has(hiOnItem))) && hitSelected &&
      !columnChange && shiftEmpty)
    DoStateChange({tsEditPending});

  // Presses that may start a band stop here when in multi-select or on empty space, unless a cell
  // was hit; the band handles focus and selection.
  if (mayBand && (multiSelect || pos.Has(hiNowhere)) && !cellHit) return;

  FLastClickPos = p;
  // DoFocusChanging can veto; then neither focus, column nor selection changes.
  if (nodeHit && DoFocusChanging(FFocusedNode, hitNode, FFocusedColumn, newColumn)) {
    if (columnChange) {
      InvalidateColumn(FFocusedColumn);
      InvalidateColumn(newColumn);
      FFocusedColumn = newColumn;
    }
    if (nodeChange) MoveFocusTo(hitNode, false);
    // Modifier clicks in multi-select go to ApplyClickSelection. A plain click makes the node the
    // range anchor and selects it.
    if (multiSelect && !shiftEmpty) {
      ApplyClickSelection(hitNode, autoDrag, shift);
    } else {
      if (shiftEmpty) FRangeAnchor = hitNode;
      if (!hitNode->States.Has(vsSelected)) AddToSelection(hitNode);
    }
    if (nodeChange || columnChange) {
      // Horizontal autoscroll on focus is off with toFullRowSelect or toDisableAutoscrollOnFocus.
      ScrollIntoView(FFocusedNode, Has(toCenterScrollIntoView),
                     !Has(toDisableAutoscrollOnFocus) && !Has(toFullRowSelect));
      DoFocusChange(FFocusedNode, FFocusedColumn);
    }
  }
  // Covers presses that left nothing selected, such as a plain click on empty space after
  // ResetSelection.
  if (FSelectionCount == 0) NotifyChange(nullptr);
  // A press on a node that may be dragged: the drag starts once the mouse moved far enough.
  const TNodeTreeStates buttons = TreeStates();
  if (autoDrag && nodeHit &&
      (buttons.Has(tsLeftButtonDown) || buttons.Has(tsMiddleButtonDown) || buttons.Has(tsRightButtonDown)))
    BeginDrag(false);
}

// ---------------------------------------------------------------- release

void TBaseNodeTree::ProcessMouseUp(TMessage& Message, const THitInfo& HitInfo) {
  // Capture is always released first, even when a pending VCL drag makes the rest of the release
  // return early with all states intact.
  SetMouseCapture(false);
  if (TreeStates().Has(tsVCLDragPending)) return;
  if (IsMouseSelecting()) {
    DoStateChange({}, {tsToggleFocusedSelection, tsDrawSelPending, tsDrawSelecting});
    Invalidate();
  }
  // The clearing deferred by the press: the selection collapses to the focused node, but only if
  // that node was selected.
  if (TreeStates().Has(tsClearPending)) {
    const bool focusedSelected = FFocusedNode && FFocusedNode->States.Has(vsSelected);
    ClearSelection();
    if (focusedSelected) AddToSelection(FFocusedNode);
  }
  // The focused node's selection is toggled only when the release lands on it. With
  // toAlwaysSelectNode, the last selected node cannot be deselected.
  if (TreeStates().Has(tsToggleFocusedSelection) && HitInfo.HitNode && HitInfo.HitNode == FFocusedNode) {
    PVNode node = HitInfo.HitNode;
    if (!node->States.Has(vsSelected))
      AddToSelection(node);
    else if (!(Has(toAlwaysSelectNode) && FSelectionCount == 1))
      RemoveFromSelection(node);
    InvalidateNode(node);
  }
  // All pending click, drag and autoscroll states end here, so the next press starts from a clean
  // state.
  DoStateChange({}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsOLEDragging,
                     tsOLEDragPending, tsScrolling, tsScrollPending});
  StopTreeTimer(ScrollTimer);

  if (TreeStates().Has(tsMouseCheckPending)) {
    DoStateChange({}, {tsMouseCheckPending});
    if (PVNode node = FCheckNode) {
      FCheckNode = nullptr;
      // The pressed look is always removed. The new state is applied only when the release is over
      // the same node's item; releasing elsewhere cancels the check.
      if (HitInfo.HitNode == node && HitInfo.HitPositions.Has(hiOnItem)) {
        node->CheckState = UnpressedCheckState(node->CheckState);
        ApplyCheckState(node, FPendingCheckState);
      } else {
        node->CheckState = UnpressedCheckState(node->CheckState);
      }
      InvalidateNode(node);
    }
  }

  const TColumnIndex clicked = FHeader->Columns().ClickIndex();
  // The column click fires only when press and release hit the same real column, using the index
  // stored by ProcessMouseDown.
  if (clicked >= 0 && clicked == HitInfo.HitColumn) DoColumnClick(clicked, ShiftOf(Message));
  if (HitInfo.HitNode) DoNodeClick(HitInfo);

  if (TreeStates().Has(tsEditPending)) {
    // The edit starts through EditTimer after FEditDelay rather than at once. A double click
    // arriving meanwhile stops that timer in ProcessMouseDblClick.
    if (HitInfo.HitNode && HitInfo.HitNode == FFocusedNode && HitInfo.HitPositions.Has(hiOnItem) &&
        Has(toEditOnClick) && HitInfo.HitColumn == FFocusedColumn &&
        CanEdit(FFocusedNode, HitInfo.HitColumn)) {
      FEditColumn = FFocusedColumn;
      SetTreeTimer(EditTimer, FEditDelay);
    } else {
      DoStateChange({}, {tsEditPending});
    }
  }
}

// ---------------------------------------------------------------- double click

void TBaseNodeTree::ProcessMouseDblClick(TMessage& Message, const THitInfo& HitInfo) {
  // This is decided before the editor is closed below, so a double click that ends an open edit
  // does not start a new one.
  bool editOnDouble = !IsEditing() && Has(toEditOnDblClick);
  if (TreeStates().Has(tsEditPending)) {
    StopTreeTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
  }
  if (IsEditing() && !DoEndEdit()) return;
  PVNode hitNode = HitInfo.HitNode;
  const THitPositions& pos = HitInfo.HitPositions;
  const TColumnIndex hitColumn = HitInfo.HitColumn;
  // Only a real column: -1 (no columns) and -2 (right of the last one) index none.
  if (hitColumn >= 0 && hitColumn == FHeader->Columns().ClickIndex())
    DoColumnDblClick(hitColumn, ShiftOf(Message));
  if (hitNode) DoNodeDblClick(HitInfo);

  // A double click on a node's splitter in a fixed column resets its height.
  PVNode heightNode = nullptr;
  // The bounds check keeps Columns()[hitColumn] valid before its options are read.
  if (pos.Has(hiOnItem) && hitColumn >= 0 && hitColumn < FHeader->Columns().Count() &&
      FHeader->Columns()[hitColumn]->Options().Has(coFixed)) {
    if (pos.Has(hiUpperSplitter))
      heightNode = hitNode ? GetPreviousVisible(hitNode) : nullptr;
    else if (pos.Has(hiLowerSplitter))
      heightNode = hitNode;
  }
  // The root is never resized, and the handler may veto. On success the height returns to
  // FDefaultNodeHeight, Update repaints at once, and no edit follows.
  if (heightNode && heightNode != FRoot && Has(toNodeHeightDblClickResize)) {
    if (DoNodeHeightDblClickResize(heightNode, hitColumn, ShiftOf(Message), PointOf(Message))) {
      SetNodeHeight(heightNode, FDefaultNodeHeight);
      Update();
      editOnDouble = false;
    }
  } else if (pos.Has(hiOnItemCheckbox) && hitNode) {
    const TNodeTreeStates s = TreeStates();
    if (!s.Has(tsKeyCheckPending) && !s.Has(tsMouseCheckPending) && !hitNode->States.Has(vsDisabled) &&
        Message.Msg == WM_LBUTTONDBLCLK) {
      TCheckState newState = NextCheckState(hitNode->CheckType, hitNode->CheckState);
      if (DoChecking(hitNode, newState)) {
        DoStateChange({tsMouseCheckPending});
        FCheckNode = hitNode;
        FPendingCheckState = newState;
        hitNode->CheckState = PressedCheckState(hitNode->CheckState);
        InvalidateNode(hitNode);
      }
    }
    editOnDouble = false;
  } else if (hitNode && (pos.Has(hiOnItemButton) ||
                         (Has(toToggleOnDblClick) &&
                          (HasAny(pos, {hiOnItemButton, hiOnItemLabel, hiOnNormalIcon, hiOnStateIcon}) ||
                           Has(toFullRowSelect))))) {
    ToggleNode(hitNode);
    editOnDouble = false;
  }

  // With delay 0 the edit starts on the next timer tick, skipping FEditDelay.
  if (editOnDouble && FFocusedNode && hitNode == FFocusedNode && HitInfo.HitColumn == FFocusedColumn &&
      CanEdit(FFocusedNode, FFocusedColumn)) {
    DoStateChange({tsEditPending});
    FEditColumn = FFocusedColumn;
    SetTreeTimer(EditTimer, 0);
  }
}

// ---------------------------------------------------------------- moves

void TBaseNodeTree::MouseMove(TShiftState Shift, int X, int Y) {
  FLastMousePos = {X, Y};
  // The first move after a splitter press turns it into tracking. Hints, panning, timers,
  // incremental search and every other pending action are stopped, so none of them interferes with
  // the sizing.
  if (TreeStates().Has(tsNodeHeightTrackPending)) {
    Application->CancelHint();
    EndWheelPanning();
    for (unsigned id : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer})
      StopTreeTimer(id);
    FSearchBuffer.clear();
    FLastSearchNode = nullptr;
    DoStateChange({tsNodeHeightTracking}, {tsEditPending, tsNodeHeightTrackPending, tsIncrementalSearching,
                                           tsOLEDragPending, tsScrolling, tsScrollPending, tsVCLDragPending});
  }
  if (!TreeStates().Has(tsDrawSelPending)) {
    if (TreeStates().Has(tsNodeHeightTracking) && FHeightTrackNode) {
      TPoint track = FHeightTrackPoint;
      // The handler may adjust the track point or veto. The new height is Y minus the tracked top,
      // at least 1. For example, top 40 and Y 65 give 25, while Y 30 gives 1.
      if (DoNodeHeightTracking(FHeightTrackNode, FHeightTrackColumn, Shift, track, {X, Y})) {
        FHeightTrackPoint = track;
        SetNodeHeight(FHeightTrackNode, static_cast<std::uint32_t>(std::max(1, Y - FHeightTrackPoint.Y)));
        Update();
        return;
      }
    }
    // Moving SystemDragThreshold pixels from the pan start in either axis clears tsWheelScrolling.
    // The middle release then ends the pan instead of leaving it running.
    if (TreeStates().Has(tsWheelPanning) && TreeStates().Has(tsWheelScrolling) &&
        (std::abs(FLastClickPos.X - X) >= SystemDragThreshold ||
         std::abs(FLastClickPos.Y - Y) >= SystemDragThreshold))
      DoStateChange({}, {tsWheelScrolling});
    // The OLE drag starts once the mouse is FDragThreshold pixels from the press in either axis,
    // and it starts from the press point, not the current one.
    if (TreeStates().Has(tsOLEDragPending) && (std::abs(FLastClickPos.X - X) >= FDragThreshold ||
                                               std::abs(FLastClickPos.Y - Y) >= FDragThreshold)) {
      StartOLEDrag(FLastClickPos);
      return;
    }
    if (AutoScrollAllowed()) UpdateAutoScroll(X, Y);
    if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) UpdatePanningCursor(X, Y);
    // Outside a running band, a move only updates the hot node, the cursor and the base handling.
    if (!TreeStates().Has(tsDrawSelecting)) {
      TrackHotNode(X, Y);
      WMSetCursor({X, Y});
      TCustomControl::MouseMove(Shift, X, Y);
      return;
    }
    // Nothing is redrawn during autoscroll or when TrackSelectionRect reports false.
    if (TreeStates().Has(tsScrolling) || !TrackSelectionRect(X, Y)) return;
    if (ApplyBandSelection()) {
      Invalidate();
    } else {
      // If the selection did not change, only the union of the old and new band is repainted,
      // moved back to client coordinates and grown by one pixel. For example, old (10,10,50,40)
      // and new (10,10,60,45) give (10,10,60,45), then (9,9,61,46) after the one-pixel growth.
      TRect a = FLastSelRect, b = FNewSelRect;
      TRect u =
          Rect(std::min({a.Left, a.Right, b.Left, b.Right}), std::min({a.Top, a.Bottom, b.Top, b.Bottom}),
               std::max({a.Left, a.Right, b.Left, b.Right}), std::max({a.Top, a.Bottom, b.Top, b.Bottom}));
      OffsetRect(u, -EffectiveOffsetX(), FOffsetY);
      InflateRect(u, 1, 1);
      InvalidateClientRect(u);
    }
    Update();
    return;
  }
  // A pending band becomes a real one only once width or height exceeds 5 pixels. A clearing
  // deferred by the press is then done at once, and the focused column returns to MainColumn.
  if (TrackSelectionRect(X, Y)) {
    Invalidate();
    const int w = std::abs(FNewSelRect.Right - FNewSelRect.Left),
              h = std::abs(FNewSelRect.Bottom - FNewSelRect.Top);
    if (w > SystemDragThreshold || h > SystemDragThreshold) {
      if (TreeStates().Has(tsClearPending)) {
        DoStateChange({}, {tsClearPending});
        ClearSelection();
      }
      DoStateChange({tsDrawSelecting}, {tsDrawSelPending});
      FFocusedColumn = MainColumn();
      if (ApplyBandSelection()) Invalidate();
    }
  }
}

void TBaseNodeTree::TrackHotNode(int X, int Y) {
  PVNode oldHot = FCurrentHotNode;
  THitInfo hit;
  GetHitTestInfoAt(X, Y, true, hit);
  PVNode newHot = nullptr;
  const THitPositions& pos = hit.HitPositions;
  // A node becomes hot on its label or checkbox, on the exact button under the explorer theme, or
  // anywhere on its row with full-row selection.
  if (hit.HitNode && (pos.Has(hiOnItemLabel) || pos.Has(hiOnItemCheckbox) ||
                      (TreeStates().Has(tsUseExplorerTheme) && pos.Has(hiOnItemButtonExact)) ||
                      (Has(toFullRowSelect) && !pos.Has(hiNowhere))))
    newHot = hit.HitNode;
  // The hot item is a cell: moving to another column of the hot node changes it too.
  const TColumnIndex newColumn = newHot ? hit.HitColumn : NoColumn;
  bool repaint = false;
  if (newHot != FCurrentHotNode || newColumn != FCurrentHotColumn) {
    // The old hot node is repainted here only with hot tracking or check support. DoHotChange
    // receives the old and new node before the fields change.
    repaint = Has(toHotTrack) || Has(toCheckSupport);
    DoHotChange(FCurrentHotNode, newHot);
    if (repaint && FCurrentHotNode) InvalidateNode(FCurrentHotNode);
    FCurrentHotNode = newHot;
    FCurrentHotColumn = newColumn;
  }
  // Hovering over the button is tracked separately, so the hot node repaints when the mouse moves
  // on or off its button within the same row.
  const bool buttonHit = pos.Has(hiOnItemButtonExact);
  if (FCurrentHotNode) {
    if (buttonHit != FHotNodeButtonHit || repaint) {
      FHotNodeButtonHit = buttonHit;
      InvalidateNode(FCurrentHotNode);
    }
  } else {
    FHotNodeButtonHit = false;
  }
  // A node that lost hot status is repainted regardless of the options above.
  if (oldHot && oldHot != FCurrentHotNode) InvalidateNode(oldHot);
}

bool TBaseNodeTree::NodeSplitterAllowed(TPoint P, PVNode Node, TColumnIndex Column) {
  // Only fixed columns allow sizing; without columns the handler alone decides.
  const bool allowed = false;
  (void)Column;
  // Null and root nodes never allow sizing; otherwise DoCanSplitterResizeNode decides, starting
  // from false.
  if (!Node || Node == FRoot) return false;
  return DoCanSplitterResizeNode(P, Node, Column, allowed);
}

bool TBaseNodeTree::PopupMenuAvailable(PVNode Node, TColumnIndex Column, TPoint P) {
  // True when a PopupMenu is assigned or the handler supplies a menu for this node, column and
  // point.
  return PopupMenu() != nullptr || DoGetPopupMenu(Node, Column, P) != nullptr;
}

void TBaseNodeTree::DoPopupMenu(PVNode Node, TColumnIndex Column, TPoint Position) {
  TPopupMenu* menu = DoGetPopupMenu(Node, Column, Position);
  if (!menu) return;
  // Autoscroll stops before the menu opens, so the tree does not keep scrolling under it.
  DoStateChange({tsPopupMenuShown});
  StopTreeTimer(ScrollTimer);
  DoStateChange({}, {tsScrolling, tsScrollPending});
  // A position of (-1,-1) is replaced by the client origin before conversion to screen
  // coordinates.
  if (Position.X == -1 && Position.Y == -1) Position = {0, 0};
  menu->SetPopupComponent(this);
  const TPoint screen = ClientToScreen(Position);
  menu->Popup(screen.X, screen.Y);
}

void TBaseNodeTree::WMSetCursor(TPoint P) {
  // Cursor precedence: panning leaves the cursor alone, then the header cursor wins. Next come the
  // split cursor over an allowed splitter and the hot cursor over a hot node. DoGetCursor has the
  // last word.
  if (TreeStates().Has(tsWheelPanning) || TreeStates().Has(tsWheelScrolling)) return;
  if (ShowHeaderCursor(P)) return;
  TCursor cursor = Cursor();
  bool split = false;
  if (Has(toNodeHeightResize)) {
    THitInfo hit;
    GetHitTestInfoAt(P.X, P.Y, true, hit);
    if (hit.HitNode && (hit.HitPositions.Has(hiUpperSplitter) || hit.HitPositions.Has(hiLowerSplitter))) {
      PVNode node = hit.HitPositions.Has(hiUpperSplitter) ? GetPreviousVisible(hit.HitNode) : hit.HitNode;
      split = NodeSplitterAllowed(P, node, hit.HitColumn);
    }
  }
  if (split)
    cursor = crVSplit;
  else if (Has(toHotTrack) && FCurrentHotNode && FHotCursor != crDefault)
    cursor = FHotCursor;
  DoGetCursor(cursor);
  ShowWindowCursor(cursor);
}

// ---------------------------------------------------------------- context menu, enter, leave, cancel

void TBaseNodeTree::WMContextMenu(TMessage& Message) {
  // A context-menu message cancels pending clear, edit and drag states. The base handler is
  // skipped when the tree has already shown its own menu.
  DoStateChange({}, {tsClearPending, tsEditPending, tsOLEDragPending, tsVCLDragPending});
  if (TreeStates().Has(tsPopupMenuShown)) return;
  TCustomControl::WMContextMenu(Message);
}

void TBaseNodeTree::CMMouseEnter(TMessage& Message) {
  DoMouseEnter();
  TCustomControl::CMMouseEnter(Message);
}

void TBaseNodeTree::CMMouseLeave(TMessage& Message) {
  // Leaving the control resets the hint rect and state. Autoscroll stops unless a pan is running,
  // and the hot node is released with DoHotChange so it repaints unhot.
  FLastHintRect = Rect(0, 0, 0, 0);
  DoStateChange({}, {tsHint});
  if (!TreeStates().Has(tsWheelPanning) && !TreeStates().Has(tsWheelScrolling)) {
    StopTreeTimer(ScrollTimer);
    DoStateChange({}, {tsScrolling, tsScrollPending});
  }
  if (FCurrentHotNode) {
    DoHotChange(FCurrentHotNode, nullptr);
    if (Has(toHotTrack) || Has(toCheckSupport)) InvalidateNode(FCurrentHotNode);
    FCurrentHotNode = nullptr;
    FCurrentHotColumn = NoColumn;
    FHotNodeButtonHit = false;
  }
  DoMouseLeave();
  TCustomControl::CMMouseLeave(Message);
}

void TBaseNodeTree::WMCancelMode() {
  // Unlike the height-tracking cleanup in MouseMove, this also stops ThemeChangeTimer. It ends all
  // pending click, band, edit, search and drag states and releases capture.
  for (unsigned id : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer, ThemeChangeTimer})
    StopTreeTimer(id);
  FSearchBuffer.clear();
  FLastSearchNode = nullptr;
  DoStateChange({}, {tsClearPending, tsDrawSelPending, tsDrawSelecting, tsEditPending, tsIncrementalSearching,
                     tsOLEDragPending, tsVCLDragPending});
  SetMouseCapture(false);
}
