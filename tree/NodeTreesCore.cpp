// The node model: allocation, the hidden root, user data, initialisation on demand, totals and
// heights, tree states and the tree's life cycle.
#include "tree/NodeTrees.h"
#include "tree/NodeTreesWorkerThread.h"
#include "tree/VTHeader.h"

#include "platform/ui/DragDrop.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <new>

namespace {
// Holds the node model behind the tree. Each ordinary node is one allocator block holding the node
// record, the aligned user data area and the internal data areas reserved through
// ReserveInternalNodeData. The hidden root is a separately allocated zeroed block whose Parent
// points back at the tree. Nodes are initialised on demand through InitNode and InitChildren,
// which call the DoInit hooks and turn the returned init states into node states. Every node keeps
// a TotalCount and a TotalHeight covering itself and its descendants; AddToTotalCount and
// AddToTotalHeight push differences toward the root, and heights stop at collapsed or invisible
// links. Tree states change only through DoStateChange, which notifies listeners and then stores
// the new bits.
constexpr const char* NodeDataSizeText = "NodeDataSize not initialized.";
constexpr const char* InternalDataText = "Internal data allocation must be done before any node is created.";
} // namespace

// Walks up to the first node that is its own NextSibling, as the root is created to be, then reads
// the tree pointer stored in the root's Parent.
TBaseNodeTree* TreeOfNode(PVNode Node) {
  Assert(Node != nullptr, "Node must not be nil.");
  while (Node->NextSibling != Node)
    Node = Node->Parent;
  return reinterpret_cast<TBaseNodeTree*>(Node->Parent);
}

TBaseNodeTree::TBaseNodeTree(TComponent* AOwner)
    : TCustomControl(AOwner), FOptions(std::make_unique<TCustomNodeTreeOptions>(this)) {
  FHeader = std::make_unique<TVTHeader>(this);
  SetControlStyle((ControlStyle() & ~csSetCaption) | csCaptureMouse | csOpaque);
  SetBounds(Left(), Top(), 200, 100);
  SetTabStop(true);
  SetParentColor(false);
  UpdateFrame();
  // Delayed change notifications: both timers start disabled and, when fired, report the last
  // recorded node and reason.
  FChangeTimer = new TTimer(this);
  FChangeTimer->SetEnabled(false);
  FChangeTimer->OnTimer = [this](TObject*) { DoChange(FLastChangedNode); };
  FStructureChangeTimer = new TTimer(this);
  FStructureChangeTimer->SetEnabled(false);
  FStructureChangeTimer->OnTimer = [this](TObject*) {
    DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
  };
  CreateRootNode();
  FColors = std::make_unique<TVTColors>(this);
  RebuildBitmaps(true, true);
  // Each tree holds one reference on the shared worker thread; the flag makes sure it is released
  // exactly once.
  TWorkerThread::AddReference();
  FWorkerReferenced = true;
  ScaleDefaultNodeHeight();
  UpdateDropTargetRegistration();
}

TBaseNodeTree::~TBaseNodeTree() {
  // The drop target registration is revoked before anything else is torn down.
  if (FDropTargetRegistered) {
    RevokeDragDrop(this);
    FDropTargetRegistered = false;
  }
  UnlinkImageLists();
  StopCacheValidation();
  // toReadOnly is dropped because read-only trees refuse changes, as SetHasChildren and
  // SetNodeHeight do, and the clearing below must go through.
  FOptions->SetMiscOptions(FOptions->MiscOptions() - TVTMiscOptions{toReadOnly});
  if (FWorkerReferenced) {
    FWorkerReferenced = false;
    TWorkerThread::ReleaseReference(this);
  }
  // The tree is marked destroying before Clear, so DoStateChange, column resizes and header
  // repaints stay silent while nodes are freed.
  MarkDestroying();
  Clear();
  // The root's separately allocated block is released last.
  FreeNodeBlock(FRoot);
  FRoot = nullptr;
  FHeader.reset();
}

// ---------------------------------------------------------------- allocation

PVNode TBaseNodeTree::AllocateNode() {
  // The data size is asked for lazily, while it is still -1; a negative answer counts as no user
  // data.
  if (FNodeDataSize == -1) DoGetNodeDataSize(FNodeDataSize);
  const std::size_t dataSize = TVNode::AlignUp(static_cast<std::size_t>(std::max(FNodeDataSize, 0)));
  // The block size is set on every allocation as record plus aligned user data plus internal
  // areas. For example, DataOffset 64, aligned data 16 and internal 8 give 88-byte blocks.
  FAllocator.SetBlockSize(TVNode::DataOffset() + dataSize + FTotalInternalDataSize);
  auto* node = new (FAllocator.Allocate()) TVNode;
  // A new node counts itself and has the default height; Align 50 is the middle of the 0..100
  // range that SetVerticalAlignment allows.
  node->TotalCount = 1;
  node->TotalHeight = node->NodeHeight = static_cast<std::uint16_t>(FDefaultNodeHeight);
  node->States.Set({vsVisible});
  node->Align = 50;
  return node;
}

void TBaseNodeTree::CreateRootNode() {
  if (FRoot) FreeNodeBlock(FRoot);
  // The root carries no user data, only the record and the internal areas, which is why
  // InternalData uses a data offset of 0 for it.
  const std::size_t size = TVNode::DataOffset() + FTotalInternalDataSize;
  void* block = ::operator new(size, std::align_val_t(TVNode::AreaAlignment));
  // Zero-filled, so the root's internal data areas start cleared.
  std::fill_n(static_cast<std::byte*>(block), size, std::byte{0});
  FRoot = new (block) TVNode;
  FRoot->TotalCount = 1;
  FRoot->TotalHeight = FRoot->NodeHeight = static_cast<std::uint16_t>(FDefaultNodeHeight);
  FRoot->Align = 50;
  // The root is always initialised, expanded and visible, so walks and height sums pass through
  // it.
  FRoot->States.Set({vsInitialized, vsExpanded, vsHasChildren, vsVisible});
  // Pointing its siblings at itself is what lets TreeOfNode recognise the root.
  FRoot->PrevSibling = FRoot->NextSibling = FRoot;
  // The root's parent names the tree: it ends every upward walk.
  FRoot->Parent = reinterpret_cast<PVNode>(this);
}

void TBaseNodeTree::FreeNodeBlock(PVNode Node) {
  if (!Node) return;
  // Freed nodes leave the pending reindex set, so it never keeps a pointer to freed memory.
  if (!FReindexPending.empty()) FReindexPending.erase(Node);
  Node->~TVNode();
  // The root came from aligned operator new and the other nodes from the allocator; each block
  // goes back where it came from.
  if (Node == FRoot)
    ::operator delete(Node, std::align_val_t(TVNode::AreaAlignment));
  else
    FAllocator.Free(Node);
}

std::uint32_t TBaseNodeTree::ReserveInternalNodeData(std::uint32_t Size) {
  // Reservations are allowed only while the root has no children, because existing blocks were
  // sized without the new area.
  Assert(FRoot == nullptr || FRoot->ChildCount == 0, InternalDataText);
  const std::uint32_t position = FTotalInternalDataSize;
  // Returns the offset of the new area; sizes are aligned up so the next area starts aligned. For
  // example, requests of 4 and then 8 bytes return 0 and then AlignUp(4).
  FTotalInternalDataSize += static_cast<std::uint32_t>(TVNode::AlignUp(Size));
  const std::uint32_t childCount = FRoot ? FRoot->ChildCount : 0;
  (void)childCount;
  // The root is rebuilt with the larger internal area, and its old block is freed.
  CreateRootNode();
  return position;
}

void* TBaseNodeTree::InternalData(PVNode Node, std::uint32_t position) const {
  if (!Node) return nullptr;
  // In ordinary nodes the internal areas follow the aligned user data; in the root they begin
  // right after the record.
  const std::size_t data =
      Node == FRoot ? 0 : TVNode::AlignUp(static_cast<std::size_t>(std::max(FNodeDataSize, 0)));
  return static_cast<std::byte*>(Node->GetData()) + data + position;
}

// ---------------------------------------------------------------- user data

void TBaseNodeTree::SetNodeDataSize(int value) {
  // Values below -1 become -1, which makes the next allocation ask DoGetNodeDataSize again.
  if (value < -1) value = -1;
  if (value == FNodeDataSize) return;
  // A new size changes every block's layout, so the tree is cleared and refilled with the same
  // number of empty root nodes; old node data is lost.
  const std::uint32_t count = RootNodeCount();
  Clear();
  FNodeDataSize = value;
  // The typed construct and destroy hooks are dropped along with the old layout.
  FDataType = nullptr;
  FDataConstruct = FDataDestroy = nullptr;
  SetRootNodeCount(count);
}

void* TBaseNodeTree::GetNodeData(PVNode Node) {
  Assert(FNodeDataSize > 0, NodeDataSizeText);
  if (FNodeDataSize <= 0 || !Node || Node == FRoot) return nullptr;
  // The node is flagged vsOnFreeNodeCallRequired, since the caller may now store data in it.
  Node->States.Include(vsOnFreeNodeCallRequired);
  return Node->GetData();
}

void TBaseNodeTree::SetNodeData(PVNode Node, void* UserData) {
  // A pointer needs a whole pointer's room; less would write past the node's data area.
  Assert(FNodeDataSize >= static_cast<int>(sizeof(void*)),
         ClassName() +
             ": Cannot set initial user data because there is not enough user data space allocated.");
  if (!Node || Node == FRoot) return;
  *static_cast<void**>(Node->GetData()) = UserData;
  Node->States.Include(vsOnFreeNodeCallRequired);
}

std::uint32_t TBaseNodeTree::GetNodeLevel(PVNode Node) const {
  std::uint32_t level = 0;
  if (!Node || Node == FRoot) return 0;
  // Counts ancestors below the root: a top-level node is level 0 and its child is level 1.
  for (PVNode p = Node->Parent; p != FRoot; p = p->Parent)
    ++level;
  return level;
}

// ---------------------------------------------------------------- simple properties

std::uint32_t TBaseNodeTree::TotalCount() {
  // FUpdateCount is raised so that nodes initialised during full validation skip the per-node
  // repaint and scroll-bar work that checks for 0; it is restored on both paths.
  ++FUpdateCount;
  try {
    ValidateNode(FRoot, true);
  } catch (...) {
    --FUpdateCount;
    throw;
  }
  --FUpdateCount;
  // The root counts itself in TotalCount, hence the minus one.
  return FRoot->TotalCount - 1;
}

std::uint32_t TBaseNodeTree::ChildCount(PVNode Node) const {
  return (Node ? Node : FRoot)->ChildCount;
}

bool TBaseNodeTree::ChildrenInitialized(PVNode Node) const {
  // A node claiming children but holding none has not had them created yet; a node without
  // vsHasChildren counts as done.
  return !(Node->States.Has(vsHasChildren) && Node->ChildCount == 0);
}

bool TBaseNodeTree::HasChildren(PVNode Node) const {
  return (Node ? Node : FRoot)->States.Has(vsHasChildren);
}

void TBaseNodeTree::SetHasChildren(PVNode Node, bool value) {
  if (!Node || Has(toReadOnly)) return;
  if (value) {
    Node->States.Include(vsHasChildren);
  } else {
    // Clearing the flag deletes any existing children first.
    DeleteChildren(Node);
    Node->States.Exclude(vsHasChildren);
  }
  InvalidateNode(Node);
}

bool TBaseNodeTree::IsDisabled(PVNode Node) const {
  return Node && Node->States.Has(vsDisabled);
}

void TBaseNodeTree::SetDisabled(PVNode Node, bool value) {
  if (!Node || Node->States.Has(vsDisabled) == value) return;
  value ? Node->States.Include(vsDisabled) : Node->States.Exclude(vsDisabled);
  // Repaints only when no update is in progress (FUpdateCount 0).
  if (FUpdateCount == 0) InvalidateNode(Node);
}

bool TBaseNodeTree::MultiLine(PVNode Node) const {
  return Node && Node != FRoot && Node->States.Has(vsMultiline);
}

void TBaseNodeTree::SetMultiLine(PVNode Node, bool value) {
  if (!Node || Node == FRoot || Node->States.Has(vsMultiline) == value) return;
  value ? Node->States.Include(vsMultiline) : Node->States.Exclude(vsMultiline);
  if (FUpdateCount == 0) InvalidateNode(Node);
}

PVNode TBaseNodeTree::NodeParent(PVNode Node) const {
  // Top-level nodes report no parent, so the root is never handed out.
  if (!Node || Node->Parent == FRoot) return nullptr;
  return Node->Parent;
}

void TBaseNodeTree::SetNodeParent(PVNode Node, PVNode value) {
  // The node becomes the last child of its new parent.
  if (Node && value && Node->Parent != value) MoveTo(Node, value, amAddChildLast, false);
}

void TBaseNodeTree::SetVerticalAlignment(PVNode Node, std::uint8_t value) {
  // Values above 100 are clamped, e.g. 150 becomes 100.
  value = std::min<std::uint8_t>(value, 100);
  if (Node->Align == value) return;
  Node->Align = value;
  if (FullyVisible(Node) && !IsEffectivelyFiltered(Node)) InvalidateNode(Node);
}

void TBaseNodeTree::SetNodeAlignment(TVTNodeAlignment value) {
  if (FNodeAlignment == value) return;
  FNodeAlignment = value;
  InvalidateTree();
}

// ---------------------------------------------------------------- heights

std::uint32_t TBaseNodeTree::NodeHeight(PVNode Node) {
  if (!Node || Node == FRoot) return 0;
  // With variable heights the node is initialised and measured on first request; nodes being
  // deleted keep their stored height.
  if (Has(toVariableNodeHeight) && !Node->States.Has(vsDeleting)) {
    if (!Node->States.Has(vsInitialized)) InitNode(Node);
    MeasureItemHeight(&Canvas(), Node);
  }
  return Node->NodeHeight;
}

void TBaseNodeTree::MeasureItemHeight(TCanvas* TargetCanvas, PVNode Node) {
  // The measured flag is set before measuring, so a nested request does not measure again; it
  // stays set even when variable heights are off.
  if (Node->States.Has(vsHeightMeasured)) return;
  Node->States.Include(vsHeightMeasured);
  if (!Has(toVariableNodeHeight)) return;
  int newHeight = Node->NodeHeight;
  DoMeasureItem(TargetCanvas, Node, newHeight);
  // Negative heights from the handler become 0.
  SetNodeHeight(Node, static_cast<std::uint32_t>(std::max(newHeight, 0)));
}

void TBaseNodeTree::SetNodeHeight(PVNode Node, std::uint32_t value) {
  if (!Node || Node == FRoot || Has(toReadOnly)) return;
  // Heights are 16-bit: 70000 is stored as 65535.
  value = std::min<std::uint32_t>(value, 0xFFFF);
  if (Node->NodeHeight == value) return;
  // The worker reads heights: it must have left the tree, unless it is the one asking.
  if (!FInWorkerCall) StopCacheValidation();
  const std::uint32_t old = Node->NodeHeight;
  Node->NodeHeight = static_cast<std::uint16_t>(value);
  // A node hidden by filtering adds no height to its ancestors, so only its stored value changes.
  if (IsEffectivelyFiltered(Node)) return;
  // The difference travels up, not the value: 18 to 30 adds 12 to each total on the way.
  AddToTotalHeight(Node, static_cast<std::int64_t>(value) - old, true);
  UpdateEditBounds();
  InvalidatePositionCache();
  const TNodeTreeStates states = TreeStates();
  // Immediate layout and repaint are skipped during validation, painting, sizing or updates, and
  // for nodes that are not fully visible.
  if (!states.Has(tsValidating) && FullyVisible(Node) && FUpdateCount == 0 && !states.Has(tsPainting) &&
      !states.Has(tsSizing)) {
    ValidatePositionCache();
    InvalidateToBottom(Node);
    UpdateScrollBars(true);
  }
}

void TBaseNodeTree::SetDefaultNodeHeight(std::uint32_t value) {
  // Zero is replaced by 18.
  if (value == 0) value = 18;
  if (value == FDefaultNodeHeight) return;
  StopCacheValidation();
  const std::int64_t diff = static_cast<std::int64_t>(value) - FDefaultNodeHeight;
  // The root's NodeHeight and TotalHeight move by the same difference, e.g. 18 to 22 adds 4 to
  // each, so the root's sum stays consistent; other nodes keep their heights.
  FRoot->TotalHeight = static_cast<std::uint32_t>(FRoot->TotalHeight + diff);
  FRoot->NodeHeight = static_cast<std::uint16_t>(FRoot->NodeHeight + diff);
  FDefaultNodeHeight = value;
  InvalidatePositionCache();
  if (FUpdateCount == 0) {
    ValidatePositionCache();
    UpdateScrollBars(true);
    if (FFocusedNode) ScrollIntoView(FFocusedNode, Has(toCenterScrollIntoView), true);
    InvalidateTree();
  }
}

// ---------------------------------------------------------------- initialisation

void TBaseNodeTree::InitNode(PVNode Node) {
  // Initialisation commonly maps the node's Index to its data, so it gets the final number.
  if (!FReindexPending.empty()) ReindexPendingChildren(Node->Parent);
  // vsInitializing marks the node while DoInitNode runs and is removed even if the handler throws.
  Node->States.Include(vsInitializing);
  TVNodeInitStates initStates;
  const bool wasFiltered = Node->States.Has(vsFiltered);
  try {
    // An already initialised node is being reinitialised, and ivsReInit tells the handler so.
    if (Node->States.Has(vsInitialized)) initStates.Include(ivsReInit);
    // vsInitialized is set before the handler runs, so calls made from inside it do not enter
    // InitNode again.
    Node->States.Include(vsInitialized);
    // Top-level nodes are given a null parent.
    DoInitNode(Node->Parent == FRoot ? nullptr : Node->Parent, Node, initStates);
  } catch (...) {
    Node->States.Exclude(vsInitializing);
    throw;
  }
  Node->States.Exclude(vsInitializing);
  if (initStates.Has(ivsDisabled)) Node->States.Include(vsDisabled);
  if (initStates.Has(ivsHasChildren)) Node->States.Include(vsHasChildren);
  if (initStates.Has(ivsSelected)) {
    // Selection takes an array, so a one-element array kept in the tree is reused.
    FSingletonNodeArray.assign(1, Node);
    AddNodesToSelection(FSingletonNodeArray, 1, false);
  }
  if (initStates.Has(ivsMultiline)) Node->States.Include(vsMultiline);
  if (initStates.Has(ivsFiltered)) {
    Node->States.Include(vsFiltered);
    // Only a node newly filtered while filtered nodes are hidden is taken out of the totals: its
    // height leaves every counted ancestor, and the visible count drops if it was showing.
    if (!(wasFiltered && initStates.Has(ivsReInit)) && !wasFiltered && !Has(toShowFilteredNodes)) {
      StopCacheValidation();
      AddToTotalHeight(Node, -static_cast<std::int64_t>(Node->NodeHeight), true);
      if (FullyVisible(Node)) --FVisibleCount;
      InvalidatePositionCache();
      if (Node->Parent != FRoot) {
        // Outside an update the parent's all-hidden flag is refreshed at once; inside one, a tree
        // state records that it is needed.
        if (FUpdateCount == 0)
          UpdateAllChildrenHiddenFlag(Node->Parent);
        else
          DoStateChange({tsUpdateHiddenChildrenNeeded});
      }
      if (FUpdateCount == 0) UpdateScrollBars(true);
    }
  }
  const bool expanded = Node->States.Has(vsExpanded);
  // The handler's choice wins: a node it marks expanded is toggled open, and a collapsed one with
  // children still gets them created.
  if (expanded != initStates.Has(ivsExpanded)) {
    if (initStates.Has(ivsExpanded))
      ToggleNode(Node);
    else if (Node->States.Has(vsHasChildren))
      InitChildren(Node);
  }
}

void TBaseNodeTree::InitChildren(PVNode Node) {
  if (!Node || Node == FRoot || !Node->States.Has(vsHasChildren)) return;
  std::uint32_t count = Node->ChildCount;
  // The handler may change the count, which is applied only when it returns true; a count of zero
  // clears vsHasChildren.
  if (DoInitChildren(Node, count)) {
    SetChildCount(Node, count);
    if (count == 0) Node->States.Exclude(vsHasChildren);
  }
}

void TBaseNodeTree::InitRecursive(PVNode Node, std::uint32_t Levels, bool VisibleOnly) {
  if (!Node) Node = FRoot;
  if (Node != FRoot && !Node->States.Has(vsInitialized)) InitNode(Node);
  // Levels counts down, so Levels 1 initialises a node and its children only; with VisibleOnly,
  // collapsed nodes are not descended.
  if (Levels == 0 || (VisibleOnly && !Node->States.Has(vsExpanded))) return;
  for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
    InitRecursive(child, Levels - 1, VisibleOnly);
}

void TBaseNodeTree::ValidateNode(PVNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  if (Node != FRoot && !Node->States.Has(vsInitialized)) InitNode(Node);
  if (!Recursive) return;
  // Children are created on demand before being walked, so recursive validation reaches the whole
  // subtree.
  if (Node->States.Has(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
    ValidateNode(child, true);
}

void TBaseNodeTree::ValidateChildren(PVNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  if (Node->States.Has(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
    ValidateNode(child, Recursive);
}

void TBaseNodeTree::ReinitNode(PVNode Node, bool Recursive) {
  if (!Node || Node == FRoot) return;
  // Transient flags and the measured height are cleared so the node is measured again.
  Node->States.Exclude({vsChecking, vsCutOrCopy, vsDeleting, vsHeightMeasured});
  // Only nodes that are already initialised are reinitialised; the others wait for first use.
  if (Node->States.Has(vsInitialized)) InitNode(Node);
  if (Recursive) ReinitChildren(Node, true);
}

void TBaseNodeTree::ReinitChildren(PVNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  InitChildren(Node);
  for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
    ReinitNode(child, Recursive);
}

void TBaseNodeTree::ResetNode(PVNode Node) {
  CancelEditNode();
  // Resetting the root, or passing null, clears the whole tree.
  if (!Node || Node == FRoot) {
    Clear();
    return;
  }
  DoResetNode(Node);
  DeleteChildren(Node);
  // The node returns to the uninitialised, collapsed, childless state, so its next use initialises
  // it again.
  Node->States.Exclude(
      {vsInitialized, vsChecking, vsCutOrCopy, vsDeleting, vsExpanded, vsHasChildren, vsHeightMeasured});
  InvalidateNode(Node);
}

// ---------------------------------------------------------------- totals

void TBaseNodeTree::AddToTotalCount(PVNode Node, std::int64_t Value, bool Relative) {
  // Absolute mode turns the target into a difference: setting 5 on a node with TotalCount 3 adds 2
  // to it and to each ancestor.
  if (!Relative) Value -= Node->TotalCount;
  if (Value == 0) return;
  // Counts reach every ancestor up to and including the root, whatever its visibility.
  for (PVNode run = Node;; run = run->Parent) {
    run->TotalCount = static_cast<std::uint32_t>(run->TotalCount + Value);
    if (run == FRoot) break;
  }
}

void TBaseNodeTree::AddToTotalHeight(PVNode Node, std::int64_t Value, bool Relative) {
  if (!Relative) Value -= Node->TotalHeight;
  if (Value != 0) {
    PVNode run = Node;
    run->TotalHeight = static_cast<std::uint32_t>(run->TotalHeight + Value);
    // Heights climb only while the node is visible and its parent is expanded, so a collapsed
    // ancestor stops the walk.
    while (run->States.Has(vsVisible) && run != FRoot && run->Parent && run->Parent->States.Has(vsExpanded)) {
      run = run->Parent;
      run->TotalHeight = static_cast<std::uint32_t>(run->TotalHeight + Value);
    }
  }
  // The vertical range is refreshed even when nothing changed.
  UpdateVerticalRange();
}

std::uint32_t TBaseNodeTree::CountVisibleDescendants(PVNode Node) const {
  if (!Node->States.Has(vsExpanded)) return 0;
  std::uint32_t count = 0;
  for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
    if (child->States.Has(vsVisible))
      count += CountVisibleDescendants(child) + (IsEffectivelyVisible(child) ? 1 : 0);
  return count;
}

void TBaseNodeTree::UpdateAllChildrenHiddenFlag(PVNode Node) {
  bool hidden;
  if (Node->ChildCount > 0) {
    hidden = true;
    for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
      if (IsEffectivelyVisible(child)) {
        hidden = false;
        break;
      }
  } else {
    // A childless node counts as all-hidden unless it still claims children yet to be created.
    hidden = !Node->States.Has(vsHasChildren);
  }
  hidden ? Node->States.Include(vsAllChildrenHidden) : Node->States.Exclude(vsAllChildrenHidden);
}

void TBaseNodeTree::RefreshAllChildrenHiddenFlags() {
  for (PVNode node = GetFirstNoInit(false); node; node = GetNextNoInit(node, false))
    UpdateAllChildrenHiddenFlag(node);
}

// ---------------------------------------------------------------- tree states

void TBaseNodeTree::DoStateChange(TNodeTreeStates Enter, TNodeTreeStates Leave) {
  const TNodeTreeStates states = TreeStates();
  // A tree being destroyed tells no one of its states any more.
  if (OnStateChange && !Destroying() && !((Enter - states) + (states * Leave)).Empty())
    OnStateChange(this, Enter, Leave);
  // States live in one atomic word; relaxed ordering gives no ordering with other memory.
  FStates.store(((TreeStates() + Enter) - Leave).Bits(), std::memory_order_relaxed);
}

// ---------------------------------------------------------------- copying properties

void TBaseNodeTree::Assign(const TBaseNodeTree& Source) {
  // Read-only targets and self-assignment are ignored.
  if (Has(toReadOnly) || &Source == this) return;
  SetAlign(Source.Align());
  SetAnchors(Source.Anchors());
  SetAutoScrollDelay(Source.FAutoScrollDelay);
  SetAutoScrollInterval(Source.FAutoScrollInterval);
  SetBackground(Source.FBackground.Bitmap());
  SetBevelEdges(Source.BevelEdges());
  SetBevelInner(Source.BevelInner());
  SetBevelOuter(Source.BevelOuter());
  SetBevelKind(Source.BevelKind());
  SetBevelWidth(Source.BevelWidth());
  SetBiDiMode(Source.FBiDiMode);
  SetBorderStyle(Source.FBorderStyle);
  SetBorderWidth(Source.BorderWidth());
  SetChangeDelay(Source.FChangeDelay);
  SetCheckImageKind(Source.FCheckImageKind);
  SetColor(Source.Color());
  SetColors(*Source.FColors);
  SetCtl3D(Source.FCtl3D);
  SetDefaultNodeHeight(Source.FDefaultNodeHeight);
  SetDefaultPasteMode(Source.FDefaultPasteMode);
  SetDragCursor(Source.DragCursor());
  SetDragImageKind(Source.FDragImageKind);
  SetDragKind(Source.DragKind());
  SetDragMode(Source.DragMode());
  SetEnabled(Source.Enabled());
  SetFont(Source.Font());
  SetHeader(*Source.FHeader);
  SetHintAnimation(Source.FAnimationType);
  SetHintMode(Source.FHintMode);
  SetHotCursor(Source.FHotCursor);
  SetImages(Source.FImages);
  SetIndent(Source.FIndent);
  SetMargin(Source.FMargin);
  SetNodeAlignment(Source.FNodeAlignment);
  // When the size differs this clears and refills the nodes, before the root node count is copied
  // below.
  SetNodeDataSize(Source.FNodeDataSize);
  FOptions->Assign(*Source.FOptions);
  SetParentColor(Source.ParentColor());
  SetParentFont(Source.ParentFont());
  SetParentShowHint(Source.ParentShowHint());
  SetPopupMenu(Source.PopupMenu());
  SetRootNodeCount(Source.RootNodeCount());
  FScrollBarOptions.Assign(Source.FScrollBarOptions);
  SetShowHint(Source.ShowHint());
  SetStateImages(Source.FStateImages);
  // Tab order is copied only when this control has a parent.
  if (Source.TabOrder() >= 0 && Parent()) SetTabOrder(Source.TabOrder());
  SetTabStop(Source.TabStop());
  TControl::SetVisible(Source.Visible());
  SetSelectionCurveRadius(Source.FSelectionCurveRadius);
  SetSelectionBlendFactor(Source.FSelectionBlendFactor);
  SetEmptyListMessage(Source.FEmptyListMessage);
  FAnimationDuration = Source.FAnimationDuration;
}

void TBaseNodeTree::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TREESTATECHANGE) {
    // Worker thread mail is delivered here, inside the control's own message handling.
    TWorkerThread::DeliverMail(this);
    return;
  }
  // The header sees messages first; anything it consumes never reaches the tree's own dispatch.
  if (RouteHeaderMessage(Message)) return;
  if (DispatchTreeMessage(Message)) return;
  TCustomControl::WndProc(Message);
}
