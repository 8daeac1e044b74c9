// Adding, inserting, linking, unlinking and deleting nodes, and the change notifications.
#include "tree/NodeTrees.h"

#include "platform/ui/ExtCtrls.h"

#include <algorithm>

namespace {
constexpr const char* IteratingText = "Deleting nodes during tree iteration leads to invalid pointers.";
constexpr const char* UnlinkText = "Node must neither be nil nor the root node.";
} // namespace

// Read-only trees are left alone; nil means the root. Zero deletes every child. A larger count
// appends fresh nodes and a smaller one deletes from the last child back. For example, 3 to 5
// appends two nodes indexed 3 and 4.
void TBaseNodeTree::SetChildCount(PVNode Node, std::uint32_t NewChildCount) {
  if (Has(toReadOnly)) return;
  if (!Node) Node = FRoot;
  if (NewChildCount == 0) {
    DeleteChildren(Node, false);
    return;
  }
  if (NewChildCount == Node->ChildCount) return;
  StopCacheValidation();
  if (NewChildCount > Node->ChildCount) {
    const std::uint32_t delta = NewChildCount - Node->ChildCount;
    std::uint32_t index = 0;
    if (Node->LastChild)
      index = Node->LastChild->Index + 1;
    else
      Node->States.Include(vsHasChildren);
    Node->States.Exclude({vsAllChildrenHidden, vsHeightMeasured});
    // Visible rows grow only when the parent is expanded and itself fully visible.
    if (Node->States.Has(vsExpanded) && FullyVisible(Node)) FVisibleCount += delta;
    std::int64_t heights = 0;
    for (std::uint32_t i = 0; i < delta; ++i) {
      PVNode child = AllocateNode();
      child->Index = index++;
      child->PrevSibling = Node->LastChild;
      if (Node->LastChild) Node->LastChild->NextSibling = child;
      child->Parent = Node;
      Node->LastChild = child;
      if (!Node->FirstChild) Node->FirstChild = child;
      // With variable heights each new child is measured at once, so its TotalHeight is right
      // before it is summed.
      if (Has(toVariableNodeHeight)) NodeHeight(child);
      heights += child->TotalHeight;
    }
    // The value passed is the parent's new total, its old total plus the children's heights; only
    // an expanded parent shows them.
    if (Node->States.Has(vsExpanded)) AddToTotalHeight(Node, Node->TotalHeight + heights, false);
    AddToTotalCount(Node, delta, true);
    Node->ChildCount = NewChildCount;
    // Outside updates with a sort column, the new children are sorted in right away.
    if (FUpdateCount == 0 && Has(toAutoSort) && FSortColumn >= NoColumn)
      Sort(Node, FSortColumn, FSortDirection, true);
    InvalidatePositionCache();
  } else {
    while (Node->ChildCount > NewChildCount) DeleteNode(Node->LastChild);
  }
  if (FUpdateCount == 0) {
    ValidatePositionCache();
    UpdateScrollBars(true);
    InvalidateTree();
  }
  // A change under the root is reported with nil as the node.
  NotifyStructureChange(Node == FRoot ? nullptr : Node, crChildAdded);
}

// The update bracket defers scroll bar and paint work to EndUpdate, which also runs if
// SetChildCount throws.
void TBaseNodeTree::SetRootNodeCount(std::uint32_t value) {
  if (value == FRoot->ChildCount) return;
  BeginUpdate();
  try {
    StopCacheValidation();
    SetChildCount(FRoot, value);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

PVNode TBaseNodeTree::AddChild(PVNode Parent, void* UserData) {
  if (Has(toReadOnly)) return nullptr;
  CancelEditNode();
  if (!Parent) Parent = FRoot;
  if (Parent != FRoot && !Parent->States.Has(vsInitialized)) InitNode(Parent);
  // Raising the update count makes SetChildCount skip its own cache, bar and paint work. It also
  // makes NotifyStructureChange only record the change, so the change is delivered once below.
  ++FUpdateCount;
  try {
    SetChildCount(Parent, Parent->ChildCount + 1);
  } catch (...) {
    --FUpdateCount;
    throw;
  }
  --FUpdateCount;
  Parent->States.Exclude(vsAllChildrenHidden);
  PVNode result = Parent->LastChild;
  if (UserData) SetNodeData(result, UserData);
  InvalidatePositionCache();
  if (FUpdateCount == 0) {
    ValidatePositionCache();
    // The change the child count recorded is delivered now; it is one change, not two.
    if (TreeStates().Has(tsStructureChangePending)) {
      // With a delay and outside synch mode the timer is restarted; otherwise the recorded node
      // and reason are delivered at once.
      if (FChangeDelay > 0 && !TreeStates().Has(tsSynchMode)) {
        FStructureChangeTimer->SetInterval(FChangeDelay);
        FStructureChangeTimer->SetEnabled(true);
      } else {
        DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
      }
    }
    if (Has(toAutoSort) && FSortColumn >= NoColumn) Sort(Parent, FSortColumn, FSortDirection, true);
    InvalidateToBottom(Parent);
    UpdateScrollBars(true);
  }
  return result;
}

PVNode TBaseNodeTree::InsertNode(PVNode Node, TVTNodeAttachMode Mode, void* UserData) {
  if (Mode == amNoWhere) return nullptr;
  // Initial data needs room for at least a pointer in the node's data area.
  if (UserData)
    Assert(FNodeDataSize >= static_cast<int>(sizeof(void*)),
           ClassName() + ": Cannot set initial user data because there is not enough user data space allocated.");
  CancelEditNode();
  if (!Node) Node = FRoot;
  PVNode result = AllocateNode();
  // The root has no siblings, so inserting before or after it becomes adding a first or last
  // child.
  if (Node == FRoot) {
    if (Mode == amInsertBefore) Mode = amAddChildFirst;
    if (Mode == amInsertAfter) Mode = amAddChildLast;
  }
  // The destination is initialized only when it is to become the new node's parent.
  if ((Mode == amAddChildFirst || Mode == amAddChildLast) && Node != FRoot && !Node->States.Has(vsInitialized))
    InitNode(Node);
  LinkNode(result, Node, this, Mode);
  if (UserData) SetNodeData(result, UserData);
  if (FUpdateCount == 0) {
    if (Has(toAutoSort) && FSortColumn >= NoColumn)
      Sort(Mode == amInsertBefore || Mode == amInsertAfter ? Node->Parent : Node, FSortColumn, FSortDirection,
           true);
    UpdateScrollBars(true);
    // Repainting starts at the new node when it went before Node, and at Node otherwise.
    InvalidateToBottom(Mode == amInsertBefore ? result : Node);
  }
  NotifyStructureChange(result, crNodeAdded);
  return result;
}

// Attaches an already allocated node and adds its subtree to Target's counts. The following
// siblings' indexes move up by one: inserting before index 2 among 0..4 gives the new node 2 and
// the old 2..4 become 3..5.
void TBaseNodeTree::LinkNode(PVNode Node, PVNode Destination, TBaseNodeTree* Target, TVTNodeAttachMode Mode) {
  if (Mode == amNoWhere) return;
  Target->StopCacheValidation();
  PVNode parent;
  switch (Mode) {
  case amInsertBefore:
    parent = Destination->Parent;
    Node->PrevSibling = Destination->PrevSibling;
    Node->NextSibling = Destination;
    Node->Parent = parent;
    Node->Index = Destination->Index;
    if (Node->PrevSibling)
      Node->PrevSibling->NextSibling = Node;
    else
      parent->FirstChild = Node;
    Destination->PrevSibling = Node;
    for (PVNode run = Destination; run; run = run->NextSibling) ++run->Index;
    break;
  case amInsertAfter:
    parent = Destination->Parent;
    Node->PrevSibling = Destination;
    Node->NextSibling = Destination->NextSibling;
    Node->Parent = parent;
    Node->Index = Destination->Index + 1;
    Destination->NextSibling = Node;
    if (Node->NextSibling)
      Node->NextSibling->PrevSibling = Node;
    else
      parent->LastChild = Node;
    for (PVNode run = Node->NextSibling; run; run = run->NextSibling) ++run->Index;
    break;
  case amAddChildFirst:
    parent = Destination;
    Node->PrevSibling = nullptr;
    Node->NextSibling = parent->FirstChild;
    Node->Parent = parent;
    Node->Index = 0;
    if (parent->FirstChild)
      parent->FirstChild->PrevSibling = Node;
    else
      parent->LastChild = Node;
    parent->FirstChild = Node;
    for (PVNode run = Node->NextSibling; run; run = run->NextSibling) ++run->Index;
    break;
  default: // amAddChildLast
    parent = Destination;
    Node->PrevSibling = parent->LastChild;
    Node->NextSibling = nullptr;
    Node->Parent = parent;
    Node->Index = parent->LastChild ? parent->LastChild->Index + 1 : 0;
    if (parent->LastChild)
      parent->LastChild->NextSibling = Node;
    else
      parent->FirstChild = Node;
    parent->LastChild = Node;
    break;
  }
  // Flags carried from copying, checking or deleting are dropped from the node.
  Node->States.Exclude({vsChecking, vsCutOrCopy, vsDeleting});
  ++parent->ChildCount;
  parent->States.Include(vsHasChildren);
  // The whole subtree's count goes up the parent chain, not just one.
  Target->AddToTotalCount(parent, Node->TotalCount, true);
  if (parent->States.Has(vsExpanded) && Node->States.Has(vsVisible)) {
    Target->AddToTotalHeight(parent, Node->TotalHeight, true);
    if (Target->FullyVisible(Node))
      Target->FVisibleCount += Target->CountVisibleDescendants(Node) + (Target->IsEffectivelyVisible(Node) ? 1 : 0);
  }
  // The root's hidden-children mark is not kept. A visible new node clears it, and a hidden node
  // that is the only child sets it.
  if (parent != Target->FRoot) {
    if (Target->IsEffectivelyVisible(Node))
      parent->States.Exclude(vsAllChildrenHidden);
    else if (parent->ChildCount == 1)
      parent->States.Include(vsAllChildrenHidden);
  }
}

// Detaches a node without freeing it. Focus and the selection anchor are dropped first. A node
// marked vsDeleting is detached by DeleteChildren itself, which fixes counts and links, so the
// rest is skipped.
void TBaseNodeTree::UnlinkNode(PVNode Node, bool KeepFocus, bool Reindex, bool ParentClearing) {
  Assert(Node != nullptr && Node != FRoot, UnlinkText);
  if (Node == FFocusedNode && !KeepFocus) {
    FFocusedNode = nullptr;
    DoFocusChange(nullptr, FFocusedColumn);
  }
  if (Node == FRangeAnchor) ResetSelectionAnchor();
  if (Node->States.Has(vsDeleting)) return;
  StopCacheValidation();
  PVNode parent = Node->Parent;
  // Judged before the parent may lose its expanded mark below.
  const bool wasFullyVisible = FullyVisible(Node);
  // Rows the node and its visible descendants took, counted only when they were on screen.
  const std::uint32_t shownBelow = wasFullyVisible ? CountVisibleDescendants(Node) + (IsEffectivelyVisible(Node) ? 1 : 0) : 0;
  Node->States.Exclude(vsChecking);
  --parent->ChildCount;
  const bool wasShown = parent->States.Has(vsExpanded) && Node->States.Has(vsVisible);
  if (parent->ChildCount == 0) {
    // A parent left with no children loses its children marks, and a non-root parent is also
    // collapsed.
    parent->States.Exclude({vsHasChildren, vsAllChildrenHidden});
    if (parent != FRoot) parent->States.Exclude(vsExpanded);
  }
  AddToTotalCount(parent, -static_cast<std::int64_t>(Node->TotalCount), true);
  if (wasShown) AddToTotalHeight(parent, -static_cast<std::int64_t>(Node->TotalHeight), true);
  FVisibleCount -= shownBelow;
  if (Node->PrevSibling)
    Node->PrevSibling->NextSibling = Node->NextSibling;
  else
    parent->FirstChild = Node->NextSibling;
  if (Node->NextSibling) {
    Node->NextSibling->PrevSibling = Node->PrevSibling;
    if (Reindex) {
      // Within an update the renumbering waits for its end: removing many siblings one by one
      // would otherwise renumber the rest each time. Until then the gaps keep the siblings' order.
      if (FUpdateCount > 0) {
        FReindexPending.insert(parent);
      } else {
        std::uint32_t index = Node->Index;
        // Renumbering starts at the removed node's index. Removing index 1 from 0..3 makes the old
        // 2 and 3 into 1 and 2.
        for (PVNode run = Node->NextSibling; run; run = run->NextSibling) run->Index = index++;
      }
    }
  } else {
    parent->LastChild = Node->PrevSibling;
  }
  // The parent's hidden-children mark is judged on the children that remain.
  if (parent != FRoot && !ParentClearing && parent->ChildCount > 0) {
    if (FUpdateCount == 0)
      UpdateAllChildrenHiddenFlag(parent);
    else
      FStates.fetch_or(TNodeTreeStates{tsUpdateHiddenChildrenNeeded}.Bits(), std::memory_order_relaxed);
  }
}

// Renumbers the children of Parent, or of every parent still waiting when Parent is nil.
void TBaseNodeTree::ReindexPendingChildren(PVNode Parent) {
  auto renumber = [](PVNode parent) {
    std::uint32_t index = 0;
    for (PVNode run = parent->FirstChild; run; run = run->NextSibling) run->Index = index++;
  };
  if (Parent) {
    // A parent not waiting is left as it is. Every renumbering starts from 0.
    if (FReindexPending.erase(Parent)) renumber(Parent);
    return;
  }
  std::unordered_set<PVNode> pending;
  // Swapping out the set first leaves it empty when the loop is done.
  pending.swap(FReindexPending);
  for (PVNode parent : pending) renumber(parent);
}

void TBaseNodeTree::DeleteNode(PVNode Node, bool Reindex, bool ParentClearing) {
  if (!Node || Node == FRoot || Has(toReadOnly)) return;
  Assert(!TreeStates().Has(tsIterating), IteratingText);
  PVNode parent = Node->Parent;
  // A deletion driven by DeleteChildren is not reported per node; DeleteChildren reports once at
  // its end.
  if (!ParentClearing) NotifyStructureChange(parent == FRoot ? nullptr : parent, crChildDeleted);
  const int oldX = FOffsetX, oldY = FOffsetY;
  if (Node->States.Has(vsSelected)) {
    if (FUpdateCount == 0) {
      const bool wasSynch = TreeStates().Has(tsSynchMode);
      // Outside updates the selection change runs in synch mode so its events fire at once; the
      // previous synch state is restored even when it throws.
      DoStateChange({tsSynchMode});
      try {
        RemoveFromSelection(Node);
      } catch (...) {
        if (!wasSynch) DoStateChange({}, {tsSynchMode});
        throw;
      }
      if (!wasSynch) DoStateChange({}, {tsSynchMode});
      InvalidateToBottom(parent);
    } else {
      int index;
      if (LocateInSelection(Node, index, -1, -1)) {
        Node->States.Exclude(vsSelected);
        // Inside an update the node's selection slot is only marked; CompactSelection closes the
        // gaps later.
        MarkRemovedFromSelection(index);
      }
    }
  } else {
    InvalidateToBottom(parent);
  }
  if (TreeStates().Has(tsHint)) DoStateChange({}, {tsHint});
  if (!ParentClearing) StopCacheValidation();
  // The subtree is freed bottom-up before the node itself is unlinked and freed.
  DeleteChildren(Node, false);
  UnlinkNode(Node, false, Reindex, false);
  DoFreeNode(Node);
  if (!ParentClearing) {
    if (parent != FRoot && parent->ChildCount > 0) UpdateAllChildrenHiddenFlag(parent);
    InvalidatePositionCache();
    if (FUpdateCount == 0) {
      ValidatePositionCache();
      UpdateScrollBars(true);
      // A full repaint is needed only when updating the bars moved an offset.
      if (oldX != FOffsetX || oldY != FOffsetY) InvalidateTree();
    }
  }
}

// Children go from the last back to the first. Each is cut from its predecessor and marked
// vsDeleting before DeleteNode, so its UnlinkNode skips the relinking and count work. The visible
// row count is lowered here instead, once per effectively visible child.
void TBaseNodeTree::DeleteChildren(PVNode Node, bool ResetHasChildren) {
  if (!Node || Node->ChildCount == 0 || Has(toReadOnly)) {
    if (ResetHasChildren && Node) Node->States.Exclude(vsHasChildren);
    return;
  }
  Assert(!TreeStates().Has(tsIterating), IteratingText);
  ++FUpdateCount;
  const int oldX = FOffsetX, oldY = FOffsetY;
  try {
    StopCacheValidation();
    const bool counted = Node == FRoot || (FullyVisible(Node) && Node->States.Has(vsExpanded));
    PVNode run = Node->LastChild;
    while (run) {
      PVNode previous = run->PrevSibling;
      if (counted && IsEffectivelyVisible(run)) --FVisibleCount;
      run->States.Include(vsDeleting);
      if (previous) previous->NextSibling = nullptr;
      Node->LastChild = previous;
      DeleteNode(run, false, true);
      run = previous;
    }
    if (ResetHasChildren) Node->States.Exclude(vsHasChildren);
    if (Node != FRoot) Node->States.Exclude(vsExpanded);
    Node->ChildCount = 0;
    if (Node == FRoot || Node->States.Has(vsDeleting)) {
      Node->TotalHeight = (Node == FRoot ? 0 : NodeHeight(Node)) + FDefaultNodeHeight;
      Node->TotalCount = 1;
    } else {
      // A filtered node contributes no row of its own.
      AddToTotalHeight(Node, IsEffectivelyFiltered(Node) ? 0 : NodeHeight(Node), false);
      // With its children gone the node counts only itself.
      AddToTotalCount(Node, 1, false);
    }
    Node->FirstChild = Node->LastChild = nullptr;
  } catch (...) {
    --FUpdateCount;
    throw;
  }
  --FUpdateCount;
  InvalidatePositionCache();
  if (FUpdateCount == 0) {
    // Selection gaps left by deletions are closed first; then a pending change is delivered and a
    // selected node ensured.
    CompactSelection();
    ValidatePositionCache();
    UpdateScrollBars(true);
    if (oldX != FOffsetX || oldY != FOffsetY)
      InvalidateTree();
    else
      InvalidateToBottom(Node);
    if (TreeStates().Has(tsChangePending)) {
      DoChange(FLastChangedNode);
      EnsureNodeSelected();
    }
  }
  NotifyStructureChange(Node == FRoot ? nullptr : Node, crChildDeleted);
}

void TBaseNodeTree::DeleteSelectedNodes() {
  if (FSelectionCount == 0 || Has(toReadOnly)) return;
  BeginUpdate();
  try {
    TNodeArray nodes = GetSortedSelection(true);
    // Nodes go from the back of the sorted selection. Renumbering is asked for only when the
    // previous selected node has another parent; inside the update it is deferred to the pending
    // set anyway.
    for (std::size_t i = nodes.size(); i-- > 1;)
      DeleteNode(nodes[i], nodes[i]->Parent != nodes[i - 1]->Parent, false);
    if (!nodes.empty()) DeleteNode(nodes[0], true, false);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TBaseNodeTree::Clear() {
  // Clearing runs while destroying, or when the root has children and the tree is not read-only.
  if (!(Destroying() || (FRoot->ChildCount > 0 && !Has(toReadOnly)))) return;
  BeginUpdate();
  try {
    StopCacheValidation();
    CancelEditNode();
    if (TreeStates().Has(tsCutPending) || TreeStates().Has(tsCopyPending))
      DoStateChange({}, {tsCutPending, tsCopyPending});
    ClearSelection();
    // Every cached node pointer is dropped before the nodes are freed, so none is left pointing at
    // freed memory.
    FFocusedNode = FLastSelected = FCurrentHotNode = FDropTargetNode = FLastChangedNode = FRangeAnchor =
        FCheckNode = FLastSearchNode = nullptr;
    FCurrentHotColumn = NoColumn;
    DeleteChildren(FRoot, true);
    FOffsetX = FOffsetY = 0;
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Clears each tree field that points at the node. The next node to select falls back to the
// parent, or to nil under the root. OnFreeNode runs only for initialized or flagged nodes, and the
// data destructor only for constructed data, before the block is freed.
void TBaseNodeTree::DoFreeNode(PVNode Node) {
  if (FLastChangedNode == Node) FLastChangedNode = nullptr;
  if (FCurrentHotNode == Node) {
    FCurrentHotNode = nullptr;
    FCurrentHotColumn = NoColumn;
  }
  if (FDropTargetNode == Node) FDropTargetNode = nullptr;
  if (FLastStructureChangeNode == Node) FLastStructureChangeNode = nullptr;
  if (FNextNodeToSelect == Node) FNextNodeToSelect = Node->Parent == FRoot ? nullptr : Node->Parent;
  if (FFocusedNode == Node) FFocusedNode = nullptr;
  if (FRangeAnchor == Node) FRangeAnchor = nullptr;
  if (FLastSelected == Node) FLastSelected = nullptr;
  if (OnFreeNode && (Node->States.Has(vsInitialized) || Node->States.Has(vsOnFreeNodeCallRequired)))
    OnFreeNode(this, Node);
  if (Node->States.Has(vsUserDataConstructed) && FDataDestroy) FDataDestroy(Node->GetData());
  FreeNodeBlock(Node);
  if (FUpdateCount == 0) EnsureNodeSelected();
}

// ---------------------------------------------------------------- notifications

void TBaseNodeTree::RecordPendingChange(bool StructureChange, PVNode Node, TChangeReason Reason) {
  // A running timer is stopped so the delay starts over from the newest change. The first reason
  // is kept, and a second one that is not crIgnore turns it into crAccumulated; crChildAdded then
  // crChildDeleted give crAccumulated.
  if (StructureChange) {
    if (TreeStates().Has(tsStructureChangePending))
      FStructureChangeTimer->SetEnabled(false);
    else
      DoStateChange({tsStructureChangePending});
    FLastStructureChangeNode = Node;
    if (FLastStructureChangeReason == crIgnore)
      FLastStructureChangeReason = Reason;
    else if (Reason != crIgnore)
      FLastStructureChangeReason = crAccumulated;
  } else {
    if (TreeStates().Has(tsChangePending))
      FChangeTimer->SetEnabled(false);
    else
      DoStateChange({tsChangePending});
    FLastChangedNode = Node;
  }
}

void TBaseNodeTree::NotifyStructureChange(PVNode Node, TChangeReason Reason) {
  RecordPendingChange(true, Node, Reason);
  // Inside an update the change is only recorded; it is delivered later in one go.
  if (FUpdateCount > 0) return;
  if (FChangeDelay > 0 && !TreeStates().Has(tsSynchMode)) {
    FStructureChangeTimer->SetInterval(FChangeDelay);
    FStructureChangeTimer->SetEnabled(true);
  } else {
    DoStructureChange(Node, FLastStructureChangeReason);
  }
}

void TBaseNodeTree::NotifyChange(PVNode Node) {
  RecordPendingChange(false, Node, crIgnore);
  if (FUpdateCount > 0) return;
  if (FChangeDelay > 0 && !TreeStates().Has(tsSynchMode)) {
    FChangeTimer->SetInterval(FChangeDelay);
    FChangeTimer->SetEnabled(true);
  } else {
    DoChange(Node);
  }
}

void TBaseNodeTree::AppendTempNode(PVNode Node) {
  // The cache first grows to 100 entries and then by a tenth each time it is full: 100, 110, 121.
  if (FTempNodeCount == FTempNodeCache.size())
    FTempNodeCache.resize(FTempNodeCache.size() < 100 ? 100 : FTempNodeCache.size() + FTempNodeCache.size() / 10);
  FTempNodeCache[FTempNodeCount++] = Node;
}

void TBaseNodeTree::ClearTempNodes() {
  // With the size back to 0, the next append grows the cache to 100 again.
  FTempNodeCache.clear();
  FTempNodeCount = 0;
}
