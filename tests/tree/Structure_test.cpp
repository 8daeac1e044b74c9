/*
 * Checks the base tree's structure through the fixture's Tree: the defaults of a new tree, how the
 * user-data size and typed records are fixed, handed out and freed, insertion, deletion and
 * read-only refusal. Most structure checks end by expecting CheckCounts to report nothing, so the
 * counts and heights stay consistent after each change. Change notifications are checked inside
 * nested updates and on a fake clock with a delay. The last tests batch sibling deletions and
 * moves inside BeginUpdate/EndUpdate and compare the resulting indices with those of the same
 * changes made one by one.
 */
#include "TreeFixture.h"

#include "platform/Clock.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

TEST_F(TTreeTest, NewTreeIsEmptyWithTheDefaults) {
  EXPECT_EQ(Tree->RootNodeCount(), 0u);
  EXPECT_EQ(Tree->TotalCount(), 0u);
  EXPECT_EQ(Tree->GetNodeLevel(nullptr), 0u);
  EXPECT_TRUE(Tree->IsEmpty());
  EXPECT_EQ(Tree->NodeDataSize(), -1);
  EXPECT_EQ(Tree->DefaultNodeHeight(), 18u);
  // Option sets are compared as whole bit masks, so a change to any default flag shows up here.
  EXPECT_EQ(Tree->TreeOptions().PaintOptions().Bits(), 0x1B60u);
  EXPECT_EQ(Tree->TreeOptions().AutoOptions().Bits(), 0x559u);
  EXPECT_EQ(Tree->TreeOptions().MiscOptions().Bits(), 0x41A9u);
  EXPECT_EQ(Tree->TreeOptions().SelectionOptions().Bits(), 0u);
  EXPECT_EQ(Tree->Width(), 200);
  EXPECT_EQ(Tree->Height(), 100);
  EXPECT_TRUE(Tree->TabStop());
  EXPECT_FALSE(Tree->ParentColor());
  EXPECT_EQ(Tree->Indent(), 18u);
  EXPECT_EQ(Tree->Margin(), 4);
  EXPECT_EQ(Tree->TextMargin(), 4);
  EXPECT_EQ(Tree->HotCursor(), crDefault);
  EXPECT_EQ(Tree->SelectionBlendFactor(), 128);
  EXPECT_EQ(Tree->AutoScrollDelay(), 1000u);
  EXPECT_EQ(Tree->AutoScrollInterval(), 1u);
  EXPECT_EQ(Tree->AutoExpandDelay(), 1000u);
  EXPECT_EQ(Tree->EditDelay(), 1000u);
  EXPECT_EQ(Tree->DefaultPasteMode(), amAddChildLast);
  EXPECT_EQ(Tree->DragWidth(), 200);
  EXPECT_EQ(Tree->DragHeight(), 350);
  EXPECT_EQ(Tree->AnimationDuration(), 200u);
}

TEST_F(TTreeTest, FirstNodeFixesTheDataSizeAndChildrenCount) {
  PVNode a = Tree->AddChild(nullptr);
  // A new tree reports -1 for the data size. Adding the first node fixes it at 4.
  EXPECT_EQ(Tree->NodeDataSize(), 4);
  PVNode b = Tree->AddChild(nullptr);
  EXPECT_EQ(a->Index, 0u);
  EXPECT_EQ(b->Index, 1u);
  EXPECT_EQ(Tree->RootNodeCount(), 2u);
  PVNode a1 = Tree->AddChild(a);
  EXPECT_EQ(Tree->GetNodeLevel(a), 0u);
  EXPECT_EQ(Tree->GetNodeLevel(a1), 1u);
  // Neither a null node nor the hidden root node has user data.
  EXPECT_EQ(Tree->GetNodeData(nullptr), nullptr);
  EXPECT_EQ(Tree->GetNodeData(Tree->RootNode()), nullptr);
  EXPECT_EQ(CheckCounts(*Tree), "");
}

// Automatic sorting initialises every node it sorts; these tests need nodes left alone.
static void NoAutoSort(TBaseNodeTree& t) {
  // The set difference removes only toAutoSort and keeps the other automatic options.
  t.TreeOptions().SetAutoOptions(t.TreeOptions().AutoOptions() - TVTAutoOptions{toAutoSort});
}

TEST_F(TTreeTest, NodeDataSizeChangeClearsAndRecreatesUninitialisedNodes) {
  NoAutoSort(*Tree);
  Tree->SetRootNodeCount(3);
  int freed = 0;
  Tree->OnFreeNode = [&](TBaseNodeTree*, PVNode) { ++freed; };
  // Handing out the first node's data and initialising the second marks these two as used.
  // Changing the size then frees exactly those two, keeps all three nodes, and leaves each of them
  // uninitialised with 8 zeroed bytes.
  Tree->GetNodeData(Tree->GetFirstNoInit()); // data handed out
  Tree->GetNext(Tree->GetFirstNoInit());     // second node initialised
  Tree->SetNodeDataSize(8);
  EXPECT_EQ(freed, 2);
  ASSERT_EQ(Tree->RootNodeCount(), 3u);
  for (PVNode n : AllNodes(*Tree)) {
    EXPECT_FALSE(n->States.Has(vsInitialized));
    auto* data = static_cast<unsigned char*>(n->GetData());
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(data[i], 0);
  }
}

// Pointer-sized user data needs room for a whole pointer, and every area is aligned for any type.
TEST_F(TTreeTest, UserDataPointerNeedsPointerRoomAndAlignment) {
  Tree->SetNodeDataSize(4);
  PVNode n = Tree->AddChild(nullptr);
  int value = 0;
  // A 4-byte area is refused for a pointer, both by SetNodeData and by AddChild with data.
  EXPECT_THROW(Tree->SetNodeData(n, &value), EAssertionFailed);
  EXPECT_THROW(Tree->AddChild(nullptr, &value), EAssertionFailed);
  Tree->SetNodeDataSize(static_cast<int>(sizeof(void*)));
  PVNode m = Tree->AddChild(nullptr, &value);
  // The data area holds the pointer value itself, and its address is aligned for any type.
  EXPECT_EQ(*static_cast<int**>(Tree->GetNodeData(m)), &value);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Tree->GetNodeData(m)) % alignof(std::max_align_t), 0u);
}

// Alive counts live records, so the tests can see when the tree constructs and destroys them.
struct TRec {
  std::string Caption = "unset";
  static inline int Alive = 0;
  TRec() { ++Alive; }
  ~TRec() { --Alive; }
};

TEST_F(TTreeTest, TypedUserDataIsConstructedOnFirstUseAndDestroyedWithTheNode) {
  NoAutoSort(*Tree);
  Tree->SetNodeDataType<TRec>();
  EXPECT_GE(Tree->NodeDataSize(), static_cast<int>(sizeof(TRec)));
  Tree->OnInitNode = [](TBaseNodeTree* t, PVNode, PVNode n, TVNodeInitStates&) {
    t->GetNodeData<TRec>(n)->Caption = "node " + std::to_string(n->Index);
  };
  for (int i = 0; i < 5; ++i)
    Tree->AddChild(nullptr);
  // Adding nodes constructs no record. Only a node's first use through initialisation or
  // GetNodeData does.
  EXPECT_EQ(TRec::Alive, 0);
  PVNode first = Tree->GetFirst();
  EXPECT_EQ(Tree->GetNodeData<TRec>(first)->Caption, "node 0");
  EXPECT_EQ(TRec::Alive, 1);
  // Reading the data as a type other than the one set is an assertion failure.
  EXPECT_THROW(Tree->GetNodeData<int>(first), EAssertionFailed);
  // Initialising the second node constructs a second record. Clear must destroy both.
  Tree->GetNext(first);
  Tree->Clear();
  EXPECT_EQ(TRec::Alive, 0);
}

TEST_F(TTreeTest, InsertNodeTakesThePlaceOfItsTarget) {
  PVNode x = Tree->AddChild(nullptr);
  // With a null target, amInsertBefore places the new node first. Inserting y before x then gives
  // y index 1 and x index 2.
  PVNode first = Tree->InsertNode(nullptr, amInsertBefore);
  EXPECT_EQ(Tree->GetFirstNoInit(), first);
  PVNode y = Tree->InsertNode(x, amInsertBefore);
  EXPECT_EQ(y->Index, 1u);
  EXPECT_EQ(x->Index, 2u);
  // amNoWhere inserts nothing and returns null.
  EXPECT_EQ(Tree->InsertNode(x, amNoWhere), nullptr);
  EXPECT_EQ(CheckCounts(*Tree), "");
}

TEST_F(TTreeTest, ReadOnlyTreeRefusesStructureChanges) {
  PVNode a = Tree->AddChild(nullptr);
  // In a read-only tree AddChild returns null, while DeleteNode and Clear leave the one node in
  // place.
  Tree->TreeOptions().SetMiscOptions(Tree->TreeOptions().MiscOptions() + TVTMiscOptions{toReadOnly});
  EXPECT_EQ(Tree->AddChild(nullptr), nullptr);
  Tree->DeleteNode(a);
  Tree->Clear();
  EXPECT_EQ(Tree->RootNodeCount(), 1u);
}

TEST_F(TTreeTest, ChildCountOfACollapsedNodeChangesCountsNotHeight) {
  PVNode a = Tree->AddChild(nullptr);
  const std::uint32_t height = Tree->RootNode()->TotalHeight;
  // The parent stays collapsed, so its five children are counted (1 + 5 = 6) but add nothing to
  // the root's total height.
  Tree->SetChildCount(a, 5);
  EXPECT_EQ(Tree->RootNode()->TotalHeight, height);
  EXPECT_EQ(Tree->TotalCount(), 6u);
  EXPECT_EQ(CheckCounts(*Tree), "");
}

TEST_F(TTreeTest, DeletingTheOnlyChildClearsTheParentsMarks) {
  PVNode a = Tree->AddChild(nullptr);
  PVNode a1 = Tree->AddChild(a);
  // The parent is expanded first so that the expanded mark is set. Deleting its only child must
  // clear that mark along with the child-related ones.
  Tree->SetExpanded(a, true);
  Tree->DeleteNode(a1);
  EXPECT_FALSE(a->States.Has(vsHasChildren));
  EXPECT_FALSE(a->States.Has(vsExpanded));
  EXPECT_FALSE(a->States.Has(vsAllChildrenHidden));
  EXPECT_EQ(CheckCounts(*Tree), "");
}

TEST_F(TTreeTest, ClearFreesOnlyNodesThatWereUsedAndResetsOffsets) {
  NoAutoSort(*Tree);
  // Of the four nodes only the first is taken through GetFirst, which initialises it. Clear
  // reports only that node to OnFreeNode and also resets both scroll offsets.
  Tree->SetRootNodeCount(4);
  std::vector<PVNode> freed;
  Tree->OnFreeNode = [&](TBaseNodeTree*, PVNode n) { freed.push_back(n); };
  PVNode first = Tree->GetFirst();
  Tree->SetOffsetXY(-5, -40);
  Tree->Clear();
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0], first);
  EXPECT_EQ(Tree->RootNodeCount(), 0u);
  EXPECT_EQ(Tree->OffsetX(), 0);
  EXPECT_EQ(Tree->OffsetY(), 0);
}

TEST_F(TTreeTest, GuardsHoldInEveryBuild) {
  PVNode a = Tree->AddChild(nullptr);
  Tree->AddChild(a);
  EXPECT_THROW(Tree->ToggleNode(nullptr), EAssertionFailed);
  EXPECT_THROW(Tree->GetNext(Tree->RootNode()), EAssertionFailed);
  EXPECT_THROW(Tree->SetVisible(nullptr, false), EAssertionFailed);
  EXPECT_THROW(Tree->SetFiltered(Tree->RootNode(), true), EAssertionFailed);
  EXPECT_THROW(Tree->GetVisibleParent(nullptr), EAssertionFailed);
  try {
    // The iteration deletes the node it is visiting and must be stopped with this message.
    // Afterwards the iterating state is cleared and the node is still there.
    Tree->IterateSubtree(
        nullptr, [](TBaseNodeTree* t, PVNode n, void*, bool&) { t->DeleteNode(n); }, nullptr);
    FAIL() << "deleting while iterating was allowed";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Deleting nodes during tree iteration leads to invalid pointers.");
  }
  EXPECT_FALSE(Tree->TreeStates().Has(tsIterating));
  EXPECT_EQ(Tree->RootNodeCount(), 1u);
}

TEST_F(TTreeTest, StructureChangesAreReportedOnceInsideAnUpdate) {
  std::vector<TChangeReason> reasons;
  std::vector<TVTUpdateState> updates;
  // Outside an update each change is reported at once. Inside nested updates it is reported once,
  // at the outermost EndUpdate. OnUpdating gives one state for each of the four Begin/End calls,
  // in call order.
  Tree->OnStructureChange = [&](TBaseNodeTree*, PVNode, TChangeReason r) { reasons.push_back(r); };
  Tree->OnUpdating = [&](TBaseNodeTree*, TVTUpdateState s) { updates.push_back(s); };
  Tree->AddChild(nullptr);
  EXPECT_EQ(reasons, std::vector<TChangeReason>{crChildAdded});
  reasons.clear();
  Tree->BeginUpdate();
  Tree->BeginUpdate();
  Tree->AddChild(nullptr);
  Tree->EndUpdate();
  Tree->EndUpdate();
  EXPECT_EQ(reasons, std::vector<TChangeReason>{crChildAdded});
  reasons.clear();
  EXPECT_EQ(updates, (std::vector<TVTUpdateState>{usBegin, usUpdate, usUpdate, usEnd}));
  Tree->BeginUpdate();
  Tree->AddChild(nullptr);
  Tree->DeleteNode(Tree->GetFirstNoInit());
  Tree->EndUpdate();
  // Two different changes in one update are merged into a single crAccumulated report.
  EXPECT_EQ(reasons, std::vector<TChangeReason>{crAccumulated});
}

TEST_F(TTreeTest, ChangeDelayHoldsNotificationsOnTheProgramClock) {
  TFakeClock clock;
  TScopedClock scoped(clock);
  int changes = 0;
  Tree->OnStructureChange = [&](TBaseNodeTree*, PVNode, TChangeReason) { ++changes; };
  // With a 100 ms delay the addition is not reported until the fake clock passes the delay and
  // timers run. BeginSynch reports the pending change at once.
  Tree->SetChangeDelay(100);
  Tree->AddChild(nullptr);
  EXPECT_EQ(changes, 0);
  clock.Advance(150);
  Application->ProcessTimers();
  EXPECT_EQ(changes, 1);
  Tree->AddChild(nullptr);
  Tree->BeginSynch();
  EXPECT_EQ(changes, 2);
  Tree->EndSynch();
}

TEST_F(TTreeTest, DeletingThreeSelectedSiblingsLeavesNoGap) {
  // Deleting three adjacent selected roots must leave three roots, no selection, and consistent
  // counts.
  Tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  Tree->SetRootNodeCount(6);
  std::vector<PVNode> nodes = AllNodes(*Tree);
  for (int i : {1, 2, 3})
    Tree->SetSelected(nodes[i], true);
  Tree->DeleteSelectedNodes();
  ASSERT_EQ(Tree->RootNodeCount(), 3u);
  EXPECT_EQ(Tree->SelectedCount(), 0);
  EXPECT_EQ(CheckCounts(*Tree), "");
}

TEST_F(TTreeTest, UpdatesDeferScrollBars) {
  Tree->AddChild(nullptr);
  // Every addition outside an update updates the scroll bars. Inside an update none do until
  // EndUpdate, which updates them once.
  EXPECT_GT(Tree->ScrollBarUpdates, 0);
  Tree->ScrollBarUpdates = 0;
  Tree->BeginUpdate();
  for (int i = 0; i < 10; ++i)
    Tree->AddChild(nullptr);
  EXPECT_EQ(Tree->ScrollBarUpdates, 0);
  Tree->EndUpdate();
  EXPECT_EQ(Tree->ScrollBarUpdates, 1);
}

struct TOtherRec {
  std::string Text;
  int Number = 0;
  // Pad is the difference when TRec is larger than a string and an int together, and one byte
  // otherwise.
  char Pad[sizeof(TRec) > sizeof(std::string) + sizeof(int) ? sizeof(TRec) - sizeof(std::string) - sizeof(int)
                                                            : 1];
};

TEST_F(TTreeTest, ChangingTheUserDataTypeFreesTheOldRecords) {
  NoAutoSort(*Tree);
  Tree->SetNodeDataType<TRec>();
  PVNode n = Tree->AddChild(nullptr);
  Tree->GetNodeData<TRec>(n);
  EXPECT_EQ(TRec::Alive, 1);
  // Changing the record type destroys the old records and clears the tree.
  Tree->SetNodeDataType<TOtherRec>();
  EXPECT_EQ(TRec::Alive, 0);
  EXPECT_EQ(Tree->RootNodeCount(), 0u);
}

// Removing or moving many siblings inside one update renumbers them once, at its end; the numbers
// read afterwards are those of removing them one by one outside an update.
TEST_F(TTreeTest, BatchedSiblingRemovalsAndMovesLeaveDenseIndices) {
  NoAutoSort(*Tree);
  // Each case makes its change to ten fresh roots inside one update, then lists the original
  // positions left under the root, in order.
  struct TCase {
    const char* Name;
    std::function<void(TTestTree&, std::vector<PVNode>&)> Change;
    std::vector<std::uint32_t> Kept; // original positions left under the root, in order
  };
  const std::vector<TCase> cases = {
      {"front half deleted",
       [](TTestTree& t, std::vector<PVNode>& n) {
         for (int i = 0; i < 5; ++i)
           t.DeleteNode(n[i]);
       },
       {5, 6, 7, 8, 9}},
      {"every other deleted",
       [](TTestTree& t, std::vector<PVNode>& n) {
         for (int i = 0; i < 10; i += 2)
           t.DeleteNode(n[i]);
       },
       {1, 3, 5, 7, 9}},
      {"moved under the last node",
       [](TTestTree& t, std::vector<PVNode>& n) {
         for (int i = 0; i < 6; ++i)
           t.MoveTo(n[i], n[9], amAddChildLast, false);
       },
       {6, 7, 8, 9}},
      {"moved behind a later sibling",
       [](TTestTree& t, std::vector<PVNode>& n) {
         // Moving 2, then 1, then 0 each after n[7] leaves them in their old order behind it: 3 to
         // 7, 0, 1, 2, 8, 9.
         for (int i = 2; i >= 0; --i)
           t.MoveTo(n[i], n[7], amInsertAfter, false);
       },
       {3, 4, 5, 6, 7, 0, 1, 2, 8, 9}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Tree->Clear();
    Tree->SetRootNodeCount(10);
    std::vector<PVNode> nodes = AllNodes(*Tree);
    Tree->BeginUpdate();
    c.Change(*Tree, nodes);
    Tree->EndUpdate();
    std::vector<std::uint32_t> kept;
    std::uint32_t index = 0;
    // Walking the siblings without initialising them, the indices must run 0, 1, 2 and so on with
    // no gap. Each node is mapped back to its original position.
    for (PVNode n = Tree->GetFirstChildNoInit(nullptr); n; n = n->NextSibling) {
      EXPECT_EQ(n->Index, index++);
      kept.push_back(static_cast<std::uint32_t>(std::find(nodes.begin(), nodes.end(), n) - nodes.begin()));
    }
    EXPECT_EQ(kept, c.Kept);
    EXPECT_EQ(CheckCounts(*Tree), "");
  }
}

// Within the update the siblings keep their order, and a node initialised then sees its final number.
TEST_F(TTreeTest, NodesInitialisedInsideABatchSeeTheirFinalIndex) {
  NoAutoSort(*Tree);
  Tree->SetRootNodeCount(6);
  std::vector<PVNode> nodes = AllNodes(*Tree);
  std::uint32_t seen = 99;
  Tree->OnInitNode = [&](TBaseNodeTree*, PVNode, PVNode n, TVNodeInitStates&) { seen = n->Index; };
  Tree->BeginUpdate();
  Tree->DeleteNode(nodes[0]);
  Tree->DeleteNode(nodes[1]);
  // Within the update, after two deletions, tree order still compares the remaining siblings
  // correctly.
  EXPECT_LT(Tree->CompareTreeOrder(nodes[2], nodes[3], false), 0);
  EXPECT_GT(Tree->CompareTreeOrder(nodes[5], nodes[4], false), 0);
  // Validating node 4 initialises it inside the batch, and the handler already sees its final
  // index 2, not its original 4.
  Tree->ValidateNode(nodes[4], false);
  EXPECT_EQ(seen, 2u);
  Tree->EndUpdate();
  EXPECT_EQ(nodes[5]->Index, 3u);
  EXPECT_EQ(CheckCounts(*Tree), "");
}
