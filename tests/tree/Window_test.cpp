// The tree's window: buffering, invalidation inside updates, the wheel, timers on the program
// clock and the toggle animation stepped on it.
#include "InputFixture.h"

#include "platform/ui/StdCtrls.h"
#include "tree/VTHeader.h"

namespace {

class TreeWindowTest : public TTreeInputTest {};

} // namespace

// Turning double buffering off has no effect on what the tree reports: the getter still reads true
// right after SetDoubleBuffered(false).
TEST_F(TreeWindowTest, DoubleBufferedAlwaysReadsTrue) {
  Tree->SetDoubleBuffered(false);
  EXPECT_TRUE(Tree->DoubleBuffered());
}

TEST_F(TreeWindowTest, InvalidateNodeInsideAnUpdateAnswersMinusOnes) {
  Build({"a", "b"});
  // Outside an update the rectangle returned is the node's display rectangle for no column, so the
  // two calls must agree.
  EXPECT_EQ(Tree->InvalidateNodeRect(Top(1)), Tree->GetDisplayRect(Top(1), NoColumn, false));
  Tree->BeginUpdate();
  // Inside BeginUpdate/EndUpdate the same call returns the all-minus-one rectangle instead of a
  // real one.
  EXPECT_EQ(Tree->InvalidateNodeRect(Top(1)), Rect(-1, -1, -1, -1));
  Tree->EndUpdate();
}

TEST_F(TreeWindowTest, TheWheelScrollsLinesAPageWithCtrlAndSidewaysWithShift) {
  // Forty rows and a content width of 600 give both ranges room to scroll; UpdateRanges recomputes
  // them after ContentWidth is set directly.
  Build(std::vector<std::string>(40, "n"));
  Tree->ContentWidth = 600;
  Tree->UpdateRanges();
  Tree->SetWheelScrollLines(3);
  // One notch down (-120) with three wheel lines scrolls three rows of 18 pixels, so OffsetY goes
  // from 0 to -54.
  Headless::MouseWheel(*Tree, {50, 50}, -120);
  EXPECT_EQ(Tree->OffsetY(), -3 * 18);
  // With Ctrl the same notch scrolls a whole client height further, from -54 to -54 minus
  // ClientHeight.
  Headless::MouseWheel(*Tree, {50, 50}, -120, ssCtrl);
  EXPECT_EQ(Tree->OffsetY(), -3 * 18 - Tree->ClientHeight());
  // With Shift the notch scrolls sideways by three horizontal increments instead.
  Headless::MouseWheel(*Tree, {50, 50}, -120, ssShift);
  EXPECT_EQ(Tree->OffsetX(), -3 * Tree->ScrollBarOptions().HorizontalIncrement());
}

TEST_F(TreeWindowTest, TheToggleAnimationStepsOnTheClockAndNeverInsideUpdatesOrFullExpand) {
  Build({"a", "b", "c"}, {"a", "b"});
  auto anim = Tree->TreeOptions().AnimationOptions();
  anim.Include(toAnimatedToggle);
  Tree->TreeOptions().SetAnimationOptions(anim);
  // With a 200 ms duration, the animation is still running after 100 ms of the test clock and has
  // ended by 250 ms.
  Tree->SetAnimationDuration(200);
  Tree->ToggleNode(Top(0));
  // The toggle is done at once; the animation runs on from the clock without blocking.
  EXPECT_TRUE(Tree->Expanded(Top(0)));
  EXPECT_TRUE(Tree->Animating());
  const auto& a = Tree->ToggleAnimationData();
  // Area1 starts at 18, just below node a's row, and moves its two 18-pixel child rows down
  // (direction 1) by 36 in all.
  EXPECT_EQ(a.Amount1, 36) << "the two children's rows";
  EXPECT_EQ(a.Area1.Top, 18);
  EXPECT_EQ(a.Direction1, 1);
  Timers.Advance(100);
  EXPECT_TRUE(Tree->Animating());
  Timers.Advance(150);
  EXPECT_FALSE(Tree->Animating());

  // Inside an update the toggle, here a collapse, is done without animating.
  Tree->BeginUpdate();
  Tree->ToggleNode(Top(0));
  EXPECT_FALSE(Tree->Animating());
  Tree->EndUpdate();
  // FullExpand also expands without animating, and reaches the second top node as well.
  Tree->FullExpand();
  EXPECT_FALSE(Tree->Animating());
  EXPECT_TRUE(Tree->Expanded(Top(1)));
}

TEST_F(TreeWindowTest, CancelModeEndsPendingStatesAndStopsTheTimers) {
  Build({"apple", "banana"});
  Tree->SetIncrementalSearch(isAll);
  // Typing a letter with incremental search on starts the search timer and fills the search
  // buffer, which the kill-focus message must clear.
  Key('B');
  ASSERT_TRUE(Tree->TreeTimerRunning(SearchTimer));
  Headless::MouseDown(*Tree, {150, 150});
  Tree->Perform(WM_KILLFOCUS);
  EXPECT_FALSE(Tree->TreeTimerRunning(SearchTimer));
  EXPECT_TRUE(Tree->SearchBuffer().empty());
  EXPECT_FALSE(Tree->TreeStates().Has(tsLeftButtonDown));
  // Releases the press so no mouse capture outlives the test.
  Headless::MouseUp(*Tree, {150, 150});
}

TEST_F(TreeWindowTest, TheToggleAnimationMovesItsAreasByTheirAmountsInSteps) {
  std::vector<std::string> names(20, "n");
  Build(names);
  Tree->SetChildCount(Top(0), 4);
  // Each of these nodes gets four children, 72 pixels of rows when expanded.
  Tree->SetChildCount(Top(8), 4);
  auto anim = Tree->TreeOptions().AnimationOptions();
  anim.Include(toAnimatedToggle);
  anim.Include(toAdvancedAnimatedToggle);
  Tree->TreeOptions().SetAnimationOptions(anim);
  const int ch = Tree->ClientHeight();
  // Guarantees that Top(8)'s row, ending at 162, lies inside the client area.
  ASSERT_GE(ch, 170);
  // Steps the clock one millisecond at a time, at most 1000 times, until the animation ends, then
  // returns its data.
  auto run = [&](PVNode node) {
    Tree->ToggleNode(node);
    for (int i = 0; i < 1000 && Tree->Animating(); ++i)
      Timers.Advance(1);
    EXPECT_FALSE(Tree->Animating());
    return Tree->ToggleAnimationData();
  };
  // Expanding a node near the bottom whose children do not fit below it: the rows above move up
  // and the rest moves down, in proportion.
  auto a = run(Top(8));
  // b is one past the bottom of Top(8)'s row: 8 * 18 + 18 + 1 = 163.
  const int b = 8 * 18 + 18 + 1;
  EXPECT_EQ(a.Area1.Top, 0);
  EXPECT_EQ(a.Area1.Bottom, b);
  EXPECT_EQ(a.Direction1, -1);
  // Only ch - b of the 72 pixels fit below, so the rows above move up by the shortfall, capped at
  // 145; with ch = 170 that is 72 - 7 = 65.
  EXPECT_EQ(a.Amount1, std::min(72 - (ch - b), 8 * 18 + 1));
  EXPECT_EQ(a.Area2.Top, b);
  EXPECT_EQ(a.Direction2, 1);
  EXPECT_EQ(a.Amount2, ch - b);
  EXPECT_EQ(a.Moved1, a.Amount1);
  EXPECT_EQ(a.Moved2, a.Amount2) << "the scaled steps add up to the second area's amount";

  Tree->SetOffsetY(0);
  // This toggle expands Top(0) and still animates, so the loop below waits for it before the
  // collapse is measured.
  Tree->ToggleNode(Top(0)); // expanded inside no animation run: collapse it animated below
  while (Tree->Animating())
    Timers.Advance(10);
  a = run(Top(0));
  EXPECT_EQ(a.Area1.Top, 18);
  EXPECT_EQ(a.Direction1, -1);
  // Collapsing moves the area below Top(0)'s row up by its four child rows, 72 pixels, and no
  // second area moves.
  EXPECT_EQ(a.Amount1, 72);
  EXPECT_EQ(a.Direction2, 0);
}

TEST_F(TreeWindowTest, ScalingFollowsTheResolutionAndTheFontOnlyWithAutoChangeScale) {
  struct TCase {
    bool option;
    int height, indent;
  };
  // Each case starts again from 18 so the 3/2 scale gives 27 when the option is on and leaves 18
  // when it is off.
  for (const TCase c : {TCase{true, 27, 27}, TCase{false, 18, 18}}) {
    SCOPED_TRACE(c.option);
    Tree->SetDefaultNodeHeight(18);
    Tree->SetIndent(18);
    Use(toAutoChangeScale, c.option);
    const int header = Tree->Header().Height();
    Tree->ChangeScale(3, 2);
    EXPECT_EQ(Tree->DefaultNodeHeight(), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(Tree->Indent(), static_cast<std::uint32_t>(c.indent));
    // The header height is scaled with rounding: a header of 17 becomes (51 + 1) / 2 = 26.
    EXPECT_EQ(Tree->Header().Height(), c.option ? (header * 3 + 1) / 2 : header);
  }
  // A larger font raises the default node height to its text height, a smaller one keeps it.
  Use(toAutoChangeScale);
  Tree->SetDefaultNodeHeight(18);
  Tree->Font().SetName("DejaVu Sans");
  Tree->Font().SetSize(30);
  // A one-pixel bitmap with the tree's font measures the text height the tree is expected to
  // adopt.
  TBitmap measure(1, 1);
  measure.Canvas().Font() = Tree->Font();
  const int textHeight = measure.Canvas().TextHeight("Tg");
  ASSERT_GT(textHeight, 18);
  EXPECT_EQ(Tree->DefaultNodeHeight(), static_cast<std::uint32_t>(textHeight));
  Build({"a"});
  EXPECT_EQ(Tree->NodeHeight(Top(0)), static_cast<std::uint32_t>(textHeight)) << "new nodes take it";
  // Shrinking the font to 6 leaves the raised default height in place.
  Tree->Font().SetSize(6);
  EXPECT_EQ(Tree->DefaultNodeHeight(), static_cast<std::uint32_t>(textHeight));
}

TEST_F(TreeWindowTest, InvalidateChildrenMakesChildrenStillToComeAndRepaintsThem) {
  Build({"a", "b"});
  Tree->SetHasChildren(Top(0), true);
  int asked = 0;
  Tree->OnInitChildren = [&](TBaseNodeTree*, PVNode, std::uint32_t& count) {
    ++asked;
    count = 3;
  };
  // With no node and no recursion, the top-level nodes themselves have no children set up, so the
  // handler is not asked.
  Tree->InvalidateChildren(nullptr, false);
  EXPECT_EQ(asked, 0) << "without recursion only the top level is touched";
  Tree->InvalidateChildren(Top(0), false);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Tree->ChildCount(Top(0)), 3u);
  // The handler captures a local by reference, so it is cleared before the test ends.
  Tree->OnInitChildren = nullptr;
}

TEST_F(TreeWindowTest, ThePrintClientPaintShowsTheTreeWithoutColumnColours) {
  Build({"a", "b"});
  Tree->SetColor(clWhite);
  TNodeTreeColumn* column = Tree->Header().Columns().Add();
  column->SetWidth(120);
  // Removing coParentColor lets the yellow column colour take effect on screen, which the printout
  // must ignore.
  column->SetOptions(column->Options() - TVTColumnOptions{coParentColor});
  column->SetColor(clYellow);
  Tree->Header().SetMainColumn(0);
  Tree->SetSelected(Top(1), true);
  Tree->SetFocusedNode(Top(1));
  const TPoint label = At(Top(1), hiOnItemLabel);
  TBitmap printed(Tree->ClientWidth(), Tree->ClientHeight());
  Tree->PrintClient(printed.Canvas(), true);
  EXPECT_EQ(printed.Pixel(100, 9), ColorToRGB(clWhite)) << "no column colour";
  EXPECT_EQ(printed.Pixel(label.X + 5, label.Y), ColorToRGB(Tree->Colors().FocusedSelectionColor()));
  // The blue fill shows whether PrintClient drew anything at all.
  TBitmap hidden(Tree->ClientWidth(), Tree->ClientHeight());
  hidden.Canvas().Brush().SetColor(clBlue);
  hidden.Canvas().FillRect(TRect{0, 0, hidden.Width(), hidden.Height()});
  Tree->Hide();
  Tree->PrintClient(hidden.Canvas(), true);
  EXPECT_EQ(hidden.Pixel(100, 9), ColorToRGB(clBlue)) << "a hidden tree prints nothing";
  // With the second argument false the hidden tree is printed anyway, so the pixel turns white.
  Tree->PrintClient(hidden.Canvas(), false);
  EXPECT_EQ(hidden.Pixel(100, 9), ColorToRGB(clWhite));
}

TEST_F(TreeWindowTest, RedrawingRestsDuringAnUpdateAndTheTreeRepaintsAfterIt) {
  Build({"a"});
  Tree->SetColor(clWhite);
  int paints = 0;
  Tree->OnBeforePaint = [&](TBaseNodeTree*, TCanvas&) { ++paints; };
  // Flushes pending paints first, so the count is proven to rise before it is reset.
  Application->ProcessMessages();
  Tree->Repaint();
  ASSERT_GT(paints, 0);
  paints = 0;
  Tree->BeginUpdate();
  // Neither the new root count nor an explicit Repaint paints while the update is open.
  Tree->SetRootNodeCount(5);
  Tree->Repaint();
  Application->ProcessMessages();
  EXPECT_EQ(paints, 0) << "nothing is painted inside the update";
  Tree->EndUpdate();
  Application->ProcessMessages();
  // Update forces the repaint queued by EndUpdate to run now.
  Tree->Update();
  EXPECT_GT(paints, 0) << "the update's end repaints";
  // Asking for a cell's margin does not paint either, whatever its handler does.
  paints = 0;
  Tree->OnBeforeCellPaint = [&](TBaseNodeTree* t, TCanvas&, PVNode, TColumnIndex, TVTCellPaintMode mode,
                                const TRect&, TRect&) {
    // The handler tries to repaint only while margins are queried; that must not reach the paint
    // handler.
    if (mode == cpmGetContentMargin) t->Repaint();
  };
  Tree->QueryCellContentMargin(Top(0), NoColumn, ccmtAllSides, nullptr);
  EXPECT_EQ(paints, 0);
  Tree->OnBeforeCellPaint = nullptr;
  Tree->OnBeforePaint = nullptr;
}

TEST_F(TreeWindowTest, WithThemesAskedForTheBarsAreThePlatformsOwnAndScrollTheTree) {
  // Framework styles report the plain system style: no styled bars replace the platform's.
  Use(toThemeAware);
  Use(toUseExplorerTheme);
  Build(std::vector<std::string>(40, "n"));
  Application->ProcessMessages();
  TScrollBar* bar = Tree->VertScrollBarControl();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Max() - bar->Min(), static_cast<int>(Tree->RangeY())) << "the bar spans the content";
  EXPECT_NEAR(bar->PageSize(), Tree->ClientHeight(), 1) << "its page is the client area";
  // A point three pixels above the bar's bottom edge, at the end that scrolls downwards.
  const TPoint end{bar->Width() / 2, bar->Height() - 3};
  Headless::MouseDown(*bar, end);
  Headless::MouseUp(*bar, end);
  EXPECT_LT(Tree->OffsetY(), 0) << "a click on the bar's end scrolls the tree";
  // The bar's position mirrors the tree's offset with its sign turned.
  EXPECT_EQ(bar->Position(), -Tree->OffsetY());
}
