// The walks of a deeper tree: leaves, initialised nodes, checked nodes, cut and copied nodes,
// levels, and IterateSubtree with its state filter, initialisation and child-only forms.
#include "TreeFixture.h"

#include "platform/ui/HeadlessServices.h"

namespace {

// A(A1(A1a, A1b), A2), B(B1(B1a)), C, made without initialising anything.
class TWalkTest : public TTreeTest {
protected:
  void SetUp() override {
    TTreeTest::SetUp();
    // Automatic sorting would initialise every node it sorts.
    Tree->TreeOptions().SetAutoOptions(Tree->TreeOptions().AutoOptions() - TVTAutoOptions{toAutoSort});
    // Nodes are reached through GetFirstNoInit and the FirstChild and NextSibling fields, not
    // through the initialising getters, so after set-up no node is initialised; the initialised
    // walk and the IterateSubtree test both rely on that.
    Tree->SetRootNodeCount(3);
    A = Tree->GetFirstNoInit();
    B = A->NextSibling;
    C = B->NextSibling;
    // Only A, A1, B and B1 get children; A1a, A1b, A2, B1a and C stay childless, which makes them
    // the five leaves.
    Tree->SetChildCount(A, 2);
    A1 = A->FirstChild;
    A2 = A1->NextSibling;
    Tree->SetChildCount(A1, 2);
    A1a = A1->FirstChild;
    A1b = A1a->NextSibling;
    Tree->SetChildCount(B, 1);
    B1 = B->FirstChild;
    Tree->SetChildCount(B1, 1);
    B1a = B1->FirstChild;
  }
  using TStep = std::function<PVNode(PVNode)>;
  // Starts at first and applies next until it yields null, so a null first gives an empty list;
  // the result is the visit order the tests compare.
  static std::vector<PVNode> Walk(PVNode first, const TStep& next) {
    std::vector<PVNode> order;
    for (PVNode n = first; n; n = next(n))
      order.push_back(n);
    return order;
  }
  // Gathers whatever a range-for over the enumeration yields, so each enumeration form can be
  // compared with its step-by-step walk.
  template <class TEnumeration> static std::vector<PVNode> Each(const TEnumeration& e) {
    std::vector<PVNode> order;
    for (PVNode n : e)
      order.push_back(n);
    return order;
  }
  // Reads the state flag straight from the node, so asking does not initialise it.
  bool Initialized(PVNode n) const { return n->States.Has(vsInitialized); }
  PVNode A, A1, A1a, A1b, A2, B, B1, B1a, C;
};

} // namespace

// A2 follows A1's two children, and the childless root C is itself a leaf. Starting
// GetPreviousLeaf from null begins at the last leaf, so the backward walk is the exact reverse.
TEST_F(TWalkTest, LeavesComeInTreeOrderBothWaysAndAreInitialised) {
  const std::vector<PVNode> leaves{A1a, A1b, A2, B1a, C};
  EXPECT_EQ(Walk(Tree->GetFirstLeaf(), [&](PVNode n) { return Tree->GetNextLeaf(n); }), leaves);
  EXPECT_EQ(Each(Tree->LeafNodes()), leaves);
  for (PVNode n : leaves)
    EXPECT_TRUE(Initialized(n));
  EXPECT_EQ(Walk(Tree->GetPreviousLeaf(nullptr), [&](PVNode n) { return Tree->GetPreviousLeaf(n); }),
            (std::vector<PVNode>{C, B1a, A2, A1b, A1a}));
}

// The three validated nodes are scattered: B is initialised while its child B1 is not, and B1a
// while its parent B1 is not. The walk has to look beneath uninitialised nodes without
// initialising them, which the final loop checks.
TEST_F(TWalkTest, TheInitialisedWalkSkipsWhatWasNeverTouchedAndTouchesNothing) {
  for (PVNode n : {A1b, B, B1a})
    Tree->ValidateNode(n, false);
  const std::vector<PVNode> touched{A1b, B, B1a};
  EXPECT_EQ(Walk(Tree->GetFirstInitialized(), [&](PVNode n) { return Tree->GetNextInitialized(n); }),
            touched);
  EXPECT_EQ(Each(Tree->InitializedNodes()), touched);
  // B1a is the last initialised node in tree order; stepping back from it skips the untouched B1
  // and lands on B.
  EXPECT_EQ(Tree->GetLastInitialized(), B1a);
  EXPECT_EQ(Tree->GetPreviousInitialized(B1a), B);
  for (PVNode n : {A, A1, A1a, A2, B1, C})
    EXPECT_FALSE(Initialized(n)) << "the walk initialises nothing";
}

TEST_F(TWalkTest, CheckedWalksFindEachStateInTreeOrder) {
  // States are written straight into the node fields, bypassing SetCheckState.
  for (PVNode n : {A, A1, A1a, A1b, A2, B, B1, B1a, C})
    n->CheckType = ctCheckBox;
  A1a->CheckState = csCheckedNormal;
  A2->CheckState = csCheckedNormal;
  B1a->CheckState = csCheckedNormal;
  A1->CheckState = csMixedNormal;
  C->CheckState = csCheckedPressed;
  struct TCase {
    TCheckState state;
    std::vector<PVNode> expected;
  };
  // Each state is matched exactly: the mixed A1 and the pressed C stay out of the csCheckedNormal
  // walk, and the order is pre-order, so A1a comes before A2.
  for (const TCase& c :
       {TCase{csCheckedNormal, {A1a, A2, B1a}}, TCase{csMixedNormal, {A1}}, TCase{csCheckedPressed, {C}}}) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(
        Walk(Tree->GetFirstChecked(c.state), [&](PVNode n) { return Tree->GetNextChecked(n, c.state); }),
        c.expected);
    EXPECT_EQ(Each(Tree->CheckedNodes(c.state)), c.expected);
  }
  // Stepping back from B1a skips the unchecked B and B1.
  EXPECT_EQ(Tree->GetPreviousChecked(B1a, csCheckedNormal), A2);
}

// Copying marks the three selected nodes; they come back in tree order with a count of 3, and
// CancelCutOrCopy clears both the marks and the count.
TEST_F(TWalkTest, TheCutAndCopiedNodesAreWalkedAndCounted) {
  Headless::TClipboardScope clip;
  // Multi-selection keeps all three nodes selected after the three SetSelected calls.
  Tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  for (PVNode n : {A1, B1a, C})
    Tree->SetSelected(n, true);
  Tree->CopyToClipboard();
  const std::vector<PVNode> marked{A1, B1a, C};
  EXPECT_EQ(Walk(Tree->GetFirstCutCopy(), [&](PVNode n) { return Tree->GetNextCutCopy(n); }), marked);
  EXPECT_EQ(Each(Tree->CutCopyNodes()), marked);
  EXPECT_EQ(Tree->CutCopyCount(), 3u);
  EXPECT_EQ(Tree->GetPreviousCutCopy(C), B1a);
  Tree->CancelCutOrCopy();
  EXPECT_EQ(Tree->GetFirstCutCopy(), nullptr);
  EXPECT_EQ(Tree->CutCopyCount(), 0u);
}

// Roots are level 0. The level-2 walk crosses from A's subtree to B's, skipping the shallower A2
// and C; stepping back from B1a lands on A1b in the other subtree.
TEST_F(TWalkTest, LevelsAreWalkedAcrossParents) {
  EXPECT_EQ(Walk(Tree->GetFirstLevel(2), [&](PVNode n) { return Tree->GetNextLevel(n, 2); }),
            (std::vector<PVNode>{A1a, A1b, B1a}));
  EXPECT_EQ(Each(Tree->LevelNodes(1)), (std::vector<PVNode>{A1, A2, B1}));
  EXPECT_EQ(Tree->GetPreviousLevel(B1a, 2), A1b);
}

// The cases run in order against one tree. A null start covers the whole tree; childrenOnly leaves
// out the start node but still visits grandchildren such as A1a; a filter keeps only nodes in that
// state, so the unselected A drops out; a leaf has no children to give.
TEST_F(TWalkTest, IterateSubtreeFiltersByStateAndInitialisesOnlyWhenAsked) {
  std::vector<PVNode> seen;
  // The user data and the abort flag are ignored, so every node that passes the filter is
  // collected.
  auto collect = [&](TBaseNodeTree*, PVNode n, void*, bool&) { seen.push_back(n); };
  struct TCase {
    const char* what;
    PVNode start;
    TVNodeStates filter;
    bool doInit, childrenOnly;
    std::vector<PVNode> expected;
  };
  Tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  Tree->SetSelected(A1b, true);
  Tree->SetSelected(A2, true);
  Tree->SetSelected(B1a, true);
  const TCase cases[] = {
      {"subtree of A", A, {}, false, false, {A, A1, A1a, A1b, A2}},
      {"children of A", A, {}, false, true, {A1, A1a, A1b, A2}},
      {"selected below A", A, {vsSelected}, false, false, {A1b, A2}},
      {"selected in the tree", nullptr, {vsSelected}, false, false, {A1b, A2, B1a}},
      {"a leaf's children", C, {}, false, true, {}},
      {"subtree of B1", B1, {}, true, false, {B1, B1a}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the last case initialises, so just before it C, covered by the whole-tree case, must
    // still be uninitialised.
    if (c.doInit) {
      EXPECT_FALSE(Initialized(C)) << "the walks so far initialised nothing";
    }
    seen.clear();
    Tree->IterateSubtree(c.start, collect, nullptr, c.filter, c.doInit, c.childrenOnly);
    EXPECT_EQ(seen, c.expected);
  }
  // B1 was visited by the last case, the one with doInit set.
  EXPECT_TRUE(Initialized(B1)) << "initialised when asked";
  // The iterating state must be cleared once IterateSubtree returns.
  EXPECT_FALSE(Tree->TreeStates().Has(tsIterating));
}
