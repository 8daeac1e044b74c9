// The dispatchers: each fires its event when one is assigned, with the presets of its arguments,
// and adds the tree's own step before or after.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ExtCtrls.h"

// The handler may change InitStates, which the caller then reads back; without a handler they stay
// as the caller set them.
void TBaseNodeTree::DoInitNode(PVNode Parent, PVNode Node, TVNodeInitStates& InitStates) {
  if (OnInitNode) OnInitNode(this, Parent, Node, InitStates);
}

// Returns false only when no handler is assigned, so the caller can tell "nobody answered" apart
// from "answered with the same count". A handler that leaves ChildCount untouched still yields
// true.
bool TBaseNodeTree::DoInitChildren(PVNode Node, std::uint32_t& ChildCount) {
  if (!OnInitChildren) return false;
  OnInitChildren(this, Node, ChildCount);
  return true;
}

// Four bytes is the default, and the handler may replace it. The caller reads the size back from
// Size.
void TBaseNodeTree::DoGetNodeDataSize(int& Size) {
  Size = 4;
  if (OnGetNodeDataSize) OnGetNodeDataSize(this, Size);
}

void TBaseNodeTree::DoMeasureItem(TCanvas* TargetCanvas, PVNode Node, int& Height) {
  // The node is initialized before the handler runs, so the handler never measures a node whose
  // init event has not fired yet.
  if (!Node->States.Has(vsInitialized)) InitNode(Node);
  if (OnMeasureItem) OnMeasureItem(this, TargetCanvas, Node, Height);
}

void TBaseNodeTree::DoResetNode(PVNode Node) {
  if (OnResetNode) OnResetNode(this, Node);
}

void TBaseNodeTree::DoChange(PVNode Node) {
  // The change timer is stopped first, so a delayed change for this node does not fire a second
  // time after this direct call. The pending state and the last changed node are cleared only once
  // the handler has returned.
  FChangeTimer->SetEnabled(false);
  if (OnChange) OnChange(this, Node);
  DoStateChange({}, {tsChangePending});
  FLastChangedNode = nullptr;
}

void TBaseNodeTree::DoStructureChange(PVNode Node, TChangeReason Reason) {
  // This follows the same order as DoChange. The timer stops, the handler runs, and then the
  // pending state, node and reason are cleared, with the reason reset to crIgnore.
  FStructureChangeTimer->SetEnabled(false);
  if (OnStructureChange) OnStructureChange(this, Node, Reason);
  DoStateChange({}, {tsStructureChangePending});
  FLastStructureChangeNode = nullptr;
  FLastStructureChangeReason = crIgnore;
}

bool TBaseNodeTree::DoExpanding(PVNode Node) {
  // Expanding is allowed unless a handler sets allowed to false.
  bool allowed = true;
  if (OnExpanding) OnExpanding(this, Node, allowed);
  return allowed;
}

void TBaseNodeTree::DoExpanded(PVNode Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

bool TBaseNodeTree::DoCollapsing(PVNode Node) {
  bool allowed = true;
  if (OnCollapsing) OnCollapsing(this, Node, allowed);
  return allowed;
}

void TBaseNodeTree::DoCollapsed(PVNode Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
  // With toAlwaysSelectNode, a selected node that the collapse hid gives its selection to its
  // nearest visible parent. If that parent is the root, nothing is selected there, and
  // EnsureNodeSelected then picks a node because the count is zero.
  if (Has(toAlwaysSelectNode)) {
    PVNode first = GetFirstSelected();
    if (first && !FullyVisible(first)) {
      SetSelected(first, false);
      PVNode parent = GetVisibleParent(first);
      if (parent != FRoot) SetSelected(parent, true);
    }
    if (FSelectionCount == 0) EnsureNodeSelected();
  }
}

bool TBaseNodeTree::DoChecking(PVNode Node, TCheckState& NewCheckState) {
  // A read-only tree refuses every check change before the handler is asked. The handler may also
  // rewrite NewCheckState before it is applied.
  if (Has(toReadOnly)) return false;
  bool allowed = true;
  if (OnChecking) OnChecking(this, Node, NewCheckState, allowed);
  return allowed;
}

void TBaseNodeTree::DoChecked(PVNode Node) {
  if (OnChecked) OnChecked(this, Node);
}

int TBaseNodeTree::DoCompare(PVNode Node1, PVNode Node2, TColumnIndex Column) {
  // With no handler every pair compares as 0, so the nodes count as equal.
  int result = 0;
  if (OnCompareNodes) OnCompareNodes(this, Node1, Node2, Column, result);
  return result;
}

bool TBaseNodeTree::DoNodeMoving(PVNode Node, PVNode Target) {
  bool allowed = true;
  if (OnNodeMoving) OnNodeMoving(this, Node, Target, allowed);
  return allowed;
}

void TBaseNodeTree::DoNodeMoved(PVNode Node) {
  if (OnNodeMoved) OnNodeMoved(this, Node);
}

bool TBaseNodeTree::DoNodeCopying(PVNode Node, PVNode Target) {
  bool allowed = true;
  if (OnNodeCopying) OnNodeCopying(this, Node, Target, allowed);
  return allowed;
}

void TBaseNodeTree::DoNodeCopied(PVNode Node) {
  if (OnNodeCopied) OnNodeCopied(this, Node);
}

void TBaseNodeTree::DoUpdating(TVTUpdateState State) {
  if (OnUpdating) OnUpdating(this, State);
}

void TBaseNodeTree::DoRemoveFromSelection(PVNode Node) {
  if (OnRemoveFromSelection) OnRemoveFromSelection(this, Node);
}

bool TBaseNodeTree::DoFocusChanging(PVNode OldNode, PVNode NewNode, TColumnIndex OldColumn,
                                    TColumnIndex NewColumn) {
  // Without columns every column index allows the focus; with them only a focusable column does.
  bool allowed = NewColumn == OldColumn || !FHeader->UseColumns() || FHeader->AllowFocus(NewColumn);
  // The handler sees the preset verdict and may override it either way, even for a column the
  // header would not focus.
  if (OnFocusChanging) OnFocusChanging(this, OldNode, NewNode, OldColumn, NewColumn, allowed);
  return allowed;
}

void TBaseNodeTree::DoFocusChange(PVNode Node, TColumnIndex Column) {
  if (OnFocusChanged) OnFocusChanged(this, Node, Column);
}

void TBaseNodeTree::DoLoadUserData(PVNode Node, TStream& Stream) {
  // The root is passed as nullptr, so the handler sees the tree-level data without a node.
  if (OnLoadNode) OnLoadNode(this, Node == FRoot ? nullptr : Node, Stream);
}

void TBaseNodeTree::DoSaveUserData(PVNode Node, TStream& Stream) {
  if (OnSaveNode) OnSaveNode(this, Node == FRoot ? nullptr : Node, Stream);
}

TImageList* TBaseNodeTree::DoGetImageIndex(PVNode Node, TVTImageKind Kind, TColumnIndex Column, bool& Ghosted,
                                           int& Index) {
  // The extended handler is preferred. It starts from the state images for ikState and from the
  // normal images otherwise, and it may replace the list. The returned list is what the caller
  // paints from; nullptr means only the older handler ran, or none.
  if (OnGetImageIndexEx) {
    TImageList* list = Kind == ikState ? FStateImages : FImages;
    OnGetImageIndexEx(this, Node, Kind, Column, Ghosted, Index, list);
    return list;
  }
  if (OnGetImageIndex) OnGetImageIndex(this, Node, Kind, Column, Ghosted, Index);
  return nullptr;
}

bool TBaseNodeTree::DoGetCellIsEmpty(PVNode Node, TColumnIndex Column) {
  // A cell counts as empty unless a handler says otherwise.
  bool empty = true;
  if (OnGetCellIsEmpty) OnGetCellIsEmpty(this, Node, Column, empty);
  return empty;
}

void TBaseNodeTree::DoHotChange(PVNode OldNode, PVNode NewNode) {
  if (OnHotChange) OnHotChange(this, OldNode, NewNode);
}

void TBaseNodeTree::DoNodeClick(const THitInfo& HitInfo) {
  if (OnNodeClick) OnNodeClick(this, HitInfo);
}

void TBaseNodeTree::DoNodeDblClick(const THitInfo& HitInfo) {
  if (OnNodeDblClick) OnNodeDblClick(this, HitInfo);
}

void TBaseNodeTree::DoColumnClick(TColumnIndex Column, TShiftState Shift) {
  if (OnColumnClick) OnColumnClick(this, Column, Shift);
}

void TBaseNodeTree::DoColumnDblClick(TColumnIndex Column, TShiftState Shift) {
  if (OnColumnDblClick) OnColumnDblClick(this, Column, Shift);
}

void TBaseNodeTree::DoMouseEnter() {
  if (OnTreeMouseEnter) OnTreeMouseEnter(this);
}

void TBaseNodeTree::DoMouseLeave() {
  if (OnTreeMouseLeave) OnTreeMouseLeave(this);
}

bool TBaseNodeTree::DoKeyAction(std::uint16_t& CharCode, TShiftState& Shift) {
  // The default action runs unless the handler clears doDefault. The handler may also rewrite the
  // key and shift state it gets.
  bool doDefault = true;
  if (OnKeyAction) OnKeyAction(this, CharCode, Shift, doDefault);
  return doDefault;
}

int TBaseNodeTree::DoIncrementalSearch(PVNode Node, const std::string& Text) {
  int result = 0;
  if (OnIncrementalSearch) OnIncrementalSearch(this, Node, Text, result);
  return result;
}

void TBaseNodeTree::DoGetCursor(TCursor& Cursor) {
  if (OnGetCursor) OnGetCursor(this, Cursor);
}

void TBaseNodeTree::DoScroll(int DeltaX, int DeltaY) {
  if (OnScroll) OnScroll(this, DeltaX, DeltaY);
}

void TBaseNodeTree::DoShowScrollBar(int Bar, bool Show) {
  if (OnShowScrollBar) OnShowScrollBar(this, Bar, Show);
}

bool TBaseNodeTree::DoCanSplitterResizeNode(TPoint P, PVNode Node, TColumnIndex Column, bool Allowed) {
  // Allowed comes in as the caller's preset verdict and goes back out, changed by the handler or
  // not.
  if (OnCanSplitterResizeNode) OnCanSplitterResizeNode(this, P, Node, Column, Allowed);
  return Allowed;
}

bool TBaseNodeTree::DoNodeHeightTracking(PVNode Node, TColumnIndex Column, TShiftState Shift,
                                         TPoint& TrackPoint, TPoint P) {
  bool allowed = true;
  if (OnNodeHeightTracking) OnNodeHeightTracking(this, Node, Column, Shift, TrackPoint, P, allowed);
  return allowed;
}

bool TBaseNodeTree::DoNodeHeightDblClickResize(PVNode Node, TColumnIndex Column, TShiftState Shift,
                                               TPoint P) {
  bool allowed = true;
  if (OnNodeHeightDblClickResize) OnNodeHeightDblClickResize(this, Node, Column, Shift, P, allowed);
  return allowed;
}

bool TBaseNodeTree::DoCanEdit(PVNode Node, TColumnIndex Column, bool Allowed) {
  // Allowed is the verdict CanEdit worked out from options and columns, and OnEditing may overturn
  // it.
  if (OnEditing) OnEditing(this, Node, Column, Allowed);
  return Allowed;
}

std::string TBaseNodeTree::DoGetImageText(PVNode Node, TVTImageKind Kind, TColumnIndex Column) {
  std::string text;
  if (OnGetImageText) OnGetImageText(this, Node, Kind, Column, text);
  return text;
}

int TBaseNodeTree::DoGetHelpContext(PVNode Node, TColumnIndex Column) {
  int context = 0;
  // The walk goes from the node up through its parents until a handler gives a non-zero context or
  // the root is reached. A negative column is asked as column 0. For example, a level-2 node whose
  // context is set only on its top-level ancestor leads to three handler calls.
  if (!OnGetHelpContext) return 0;
  for (PVNode run = Node; run && run != FRoot && context == 0; run = run->Parent)
    OnGetHelpContext(this, run, Column < 0 ? 0 : Column, context);
  return context;
}

void TBaseNodeTree::DoBeforePaint(TCanvas& TargetCanvas) {
  if (OnBeforePaint) OnBeforePaint(this, TargetCanvas);
}

void TBaseNodeTree::DoAfterPaint(TCanvas& TargetCanvas) {
  if (OnAfterPaint) OnAfterPaint(this, TargetCanvas);
}

bool TBaseNodeTree::DoPaintBackground(TCanvas& TargetCanvas, const TRect& R) {
  bool handled = false;
  // False means the tree paints its own background; a handler that paints sets handled.
  if (OnPaintBackground) OnPaintBackground(this, TargetCanvas, R, handled);
  return handled;
}

void TBaseNodeTree::DoBeforeItemErase(TCanvas& TargetCanvas, PVNode Node, const TRect& ItemRect,
                                      TColor& Color, TItemEraseAction& EraseAction) {
  if (OnBeforeItemErase) OnBeforeItemErase(this, TargetCanvas, Node, ItemRect, Color, EraseAction);
}

void TBaseNodeTree::DoAfterItemErase(TCanvas& TargetCanvas, PVNode Node, const TRect& ItemRect) {
  if (OnAfterItemErase) OnAfterItemErase(this, TargetCanvas, Node, ItemRect);
}

bool TBaseNodeTree::DoBeforeItemPaint(TCanvas& TargetCanvas, PVNode Node, const TRect& ItemRect) {
  // False lets the tree paint the item itself.
  bool customDraw = false;
  if (OnBeforeItemPaint) OnBeforeItemPaint(this, TargetCanvas, Node, ItemRect, customDraw);
  return customDraw;
}

void TBaseNodeTree::DoAfterItemPaint(TCanvas& TargetCanvas, PVNode Node, const TRect& ItemRect) {
  if (OnAfterItemPaint) OnAfterItemPaint(this, TargetCanvas, Node, ItemRect);
}

void TBaseNodeTree::DoBeforeCellPaint(TCanvas& TargetCanvas, PVNode Node, TColumnIndex Column,
                                      TVTCellPaintMode CellPaintMode, const TRect& CellRect,
                                      TRect& ContentRect) {
  if (!OnBeforeCellPaint) return;
  // The canvas starts each cell with the tree's font, so changes from the previous cell's handler
  // do not carry over.
  TargetCanvas.Font().Assign(Font());
  // Asking for a margin must not paint: redrawing is off around the handler.
  const bool quiet = CellPaintMode == cpmGetContentMargin && Visible() && FUpdateCount == 0;
  // Quiet mode is used only for a visible tree outside an update block. Elsewhere redrawing is not
  // switched at all, so no toggle can clash with an update already in progress.
  if (quiet) SuspendRedraw(true);
  try {
    OnBeforeCellPaint(this, TargetCanvas, Node, Column, CellPaintMode, CellRect, ContentRect);
  } catch (...) {
    // Redrawing is restored before the exception moves on, so a throwing handler does not leave
    // the tree frozen.
    if (quiet) SuspendRedraw(false);
    throw;
  }
  if (quiet) SuspendRedraw(false);
}

void TBaseNodeTree::DoAfterCellPaint(TCanvas& TargetCanvas, PVNode Node, TColumnIndex Column,
                                     const TRect& CellRect) {
  if (OnAfterCellPaint) OnAfterCellPaint(this, TargetCanvas, Node, Column, CellRect);
}

void TBaseNodeTree::DoGetLineStyle(void*& Bits) {
  // Bits is the line-pattern pointer; without a handler it keeps the caller's value.
  if (OnGetLineStyle) OnGetLineStyle(this, Bits);
}

void TBaseNodeTree::DoBeforeDrawLineImage(PVNode Node, int Level, int& PosX) {
  if (OnBeforeDrawTreeLine) OnBeforeDrawTreeLine(this, Node, Level, PosX);
}

TPopupMenu* TBaseNodeTree::DoGetPopupMenu(PVNode Node, TColumnIndex Column, TPoint Position) {
  TPopupMenu* menu = nullptr;
  if (!OnGetPopupMenu) return nullptr;
  // With no node, the handler is asked once with NoColumn and askParent already false, so there is
  // no parent walk.
  if (!Node) {
    bool askParent = false;
    OnGetPopupMenu(this, nullptr, NoColumn, Position, askParent, menu);
    return menu;
  }
  bool askParent = true;
  // Each step resets askParent to true. The walk climbs until a handler returns a menu or clears
  // askParent, and it stops below the root.
  for (PVNode run = Node; run && run != FRoot; run = run->Parent) {
    askParent = true;
    OnGetPopupMenu(this, run, Column, Position, askParent, menu);
    if (menu || !askParent) break;
  }
  return menu;
}

bool TBaseNodeTree::DoBeforeDrag(PVNode Node, TColumnIndex Column) {
  // Dragging is refused unless a handler explicitly allows it.
  bool allowed = false;
  if (OnDragAllowed) OnDragAllowed(this, Node, Column, allowed);
  return allowed;
}
