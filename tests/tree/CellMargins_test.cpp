// Cell content margins, from OnBeforeCellPaint asked for the margin or from the draw tree's
// OnGetCellContentMargin: they move the display rectangle of the content, decide whether a
// tooltip is due and widen the width that auto-fitting gives a column.
#include "InputFixture.h"

#include "platform/ui/Headless.h"
#include "tree/DrawTree.h"
#include "tree/VTHeader.h"

namespace {

// The fixture adds one helper that installs margins through the paint event. It replaces any
// OnBeforeCellPaint set before.
class TreeCellMarginTest : public TTreeInputTest {
protected:
  // Margins left, top, right and bottom through OnBeforeCellPaint, only when asked for them.
  void Margins(TBaseNodeTree& tree, int l, int t, int r, int b) {
    // The handler answers only the cpmGetContentMargin pass. It shrinks the content rectangle by
    // l, t, r and b, and leaves other paint modes alone.
    tree.OnBeforeCellPaint = [=](TBaseNodeTree*, TCanvas&, PVNode, TColumnIndex, TVTCellPaintMode mode,
                                 const TRect&, TRect& content) {
      if (mode != cpmGetContentMargin) return;
      content.Left += l;
      content.Top += t;
      content.Right -= r;
      content.Bottom -= b;
    };
  }
};

} // namespace

// The rectangle from the last argument true is compared with one taken before the handler was
// installed. A second call with false shows the margins apply only when asked for.
TEST_F(TreeCellMarginTest, MarginsMoveTheContentRectangleAndAreReportedBySide) {
  Build({"a"});
  Tree->ContentWidth = 40;
  const TRect plain = Tree->GetDisplayRect(Top(0), NoColumn, true, false, true);
  Margins(*Tree, 6, 2, 9, 3);
  // Left moves by 6, top by 2 and bottom by -3, while the width stays 40. The rectangle is
  // shifted, not narrowed.
  const TRect moved = Tree->GetDisplayRect(Top(0), NoColumn, true, false, true);
  EXPECT_EQ(moved.Left, plain.Left + 6);
  EXPECT_EQ(moved.Top, plain.Top + 2);
  EXPECT_EQ(moved.Bottom, plain.Bottom - 3);
  EXPECT_EQ(moved.Width(), 40) << "the content keeps its width";
  EXPECT_EQ(Tree->GetDisplayRect(Top(0), NoColumn, true, false, false), plain)
      << "only when asked to apply them";
  struct TCase {
    TVTCellContentMarginType type;
    TPoint expected;
  };
  // The margins 6, 2, 9, 3 are summed per axis. ccmtAllSides gives 6+9 = 15 and 2+3 = 5, while the
  // single-corner kinds report only their own sides.
  for (const TCase c :
       {TCase{ccmtAllSides, {15, 5}}, TCase{ccmtTopLeftOnly, {6, 2}}, TCase{ccmtBottomRightOnly, {9, 3}}}) {
    SCOPED_TRACE(c.type);
    const TPoint m = Tree->QueryCellContentMargin(Top(0), NoColumn, c.type, nullptr);
    EXPECT_EQ(m.X, c.expected.X);
    EXPECT_EQ(m.Y, c.expected.Y);
  }
  // With no handler left, the queried margin falls back to 0.
  Tree->OnBeforeCellPaint = nullptr;
  EXPECT_EQ(Tree->QueryCellContentMargin(Top(0), NoColumn, ccmtAllSides, nullptr).X, 0);
}

TEST_F(TreeCellMarginTest, ARightMarginCutsATextThatWouldFitAndTheTooltipShows) {
  Build({"a", "b"});
  Tree->SetShowHint(true);
  Tree->SetHintMode(hmTooltip);
  Tree->TooltipText = "whole text";
  // The content ends 4 pixels short of the client's right edge.
  const TRect r = Tree->GetDisplayRect(Top(0), NoColumn, true, true, true);
  // The content is made to end 4 pixels before the client's right edge. A right margin of 0 or 3
  // still fits, but 8 goes 4 past the edge, so only that case shows the tooltip.
  Tree->ContentWidth = Tree->ClientWidth() - 4 - r.Left;
  struct TCase {
    int right;
    bool tooltip;
  };
  for (const TCase c : {TCase{0, false}, TCase{3, false}, TCase{8, true}}) {
    SCOPED_TRACE(c.right);
    Margins(*Tree, 0, 0, c.right, 0);
    // Each case starts the hint check from the mouse having left the tree.
    Headless::MouseLeave();
    const std::string shown = Headless::HintAt(*Tree, At(Top(0), hiOnItemLabel));
    EXPECT_EQ(shown == "whole text", c.tooltip);
  }
  Tree->OnBeforeCellPaint = nullptr;
}

// Every node reports a width of 70. Margins through OnBeforeCellPaint add 5+6 = 11.
// OnGetCellContentMargin adds 7, because it returns margins only for ccmtAllSides.
TEST_F(TreeCellMarginTest, AutoFitMakesRoomForTheMarginsOfEitherSource) {
  struct TCase {
    const char* source;
    int extra;
  };
  for (const TCase c :
       {TCase{"none", 0}, TCase{"OnBeforeCellPaint", 11}, TCase{"OnGetCellContentMargin", 7}}) {
    SCOPED_TRACE(c.source);
    auto* tree = new TNodeDrawTree(Form);
    tree->SetParent(Form);
    tree->SetNodeDataSize(0);
    tree->Header().Columns().Add()->SetWidth(50);
    tree->Header().SetMainColumn(0);
    tree->OnGetNodeWidth = [](TBaseNodeTree*, TCanvas&, PVNode, TColumnIndex, int& width) { width = 70; };
    tree->SetRootNodeCount(3);
    const int plain = tree->GetMaxColumnWidth(0);
    if (std::string(c.source) == "OnBeforeCellPaint") Margins(*tree, 5, 0, 6, 0);
    if (std::string(c.source) == "OnGetCellContentMargin")
      tree->OnGetCellContentMargin = [](TBaseNodeTree*, TCanvas&, PVNode, TColumnIndex,
                                        TVTCellContentMarginType type, TPoint& margin) {
        margin = type == ccmtAllSides ? TPoint{7, 2} : TPoint{0, 0};
      };
    EXPECT_EQ(tree->GetMaxColumnWidth(0), plain + c.extra);
    // Each case builds and frees its own tree, so one case's handlers cannot reach the next.
    tree->Free();
  }
}
