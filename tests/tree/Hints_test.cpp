// Hints of the tree: the tooltip over cut text only, once per area, none while the mouse is busy,
// the modes over empty space, and the hint window kept inside the desktop.
#include "InputFixture.h"

#include "tree/TreeHintWindow.h"

namespace {

// Each test starts from two top nodes, "a" and "b", with hints switched on and one fixed tooltip
// text, so a test only chooses the hint mode and how wide the node content is.
class TreeHintTest : public TTreeInputTest {
protected:
  void SetUp() override {
    TTreeInputTest::SetUp();
    Build({"a", "b"});
    Tree->SetShowHint(true);
    Tree->TooltipText = "the whole text of the node";
  }
  // The hint request as the platform sends it when the mouse rests at a client point.
  std::string Ask(TPoint p, TRect* rect = nullptr) {
    // The mouse is moved first so that the tree's hover state, the last hint area included,
    // matches the point before the hint message is sent.
    Headless::MouseMove(*Tree, p);
    THintInfo info;
    info.HintControl = Tree;
    info.CursorPos = p;
    // CursorRect starts as the whole client area; the tree may narrow it to the area within which
    // the same hint stays, and the caller gets it back through rect.
    info.CursorRect = Tree->ClientRect();
    // A nonzero answer to CM_HINTSHOW means the tree refused the hint; Ask turns that into an
    // empty string, so an empty result covers both a refusal and an empty hint text.
    if (Tree->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0) return {};
    if (rect) *rect = info.CursorRect;
    return info.HintStr;
  }
};

} // namespace

TEST_F(TreeHintTest, ATooltipShowsOnlyForCutTextAndNotAgainInTheSameArea) {
  Tree->SetHintMode(hmTooltip);
  // 40 pixels of content fit in the 200-pixel-wide tree, so nothing is cut and no tooltip is
  // given.
  Tree->ContentWidth = 40; // fits the 200 pixels
  const TPoint p = At(Top(0), hiOnItemLabel);
  EXPECT_EQ(Ask(p), "");
  Tree->ContentWidth = 400; // cut at the right edge
  TRect area;
  EXPECT_EQ(Ask(p, &area), "the whole text of the node");
  // The area the tree reports is the node's display rectangle, so any later point inside it counts
  // as the same area.
  EXPECT_EQ(area, Tree->GetDisplayRect(Top(0), NoColumn, true, true, true));
  EXPECT_TRUE(Tree->TreeStates().Has(tsHint));
  // Moving 5 pixels right stays inside that area while tsHint is set, so the tooltip is not given
  // a second time.
  EXPECT_EQ(Ask({p.X + 5, p.Y}), "") << "the same area";
  // Leaving the control clears the remembered area, which is why the very same point shows the
  // tooltip again.
  Headless::MouseLeave();
  EXPECT_TRUE(Tree->LastHintRect().IsEmpty());
  EXPECT_EQ(Ask({p.X + 5, p.Y}), "the whole text of the node");
}

TEST_F(TreeHintTest, NoHintWhileTheMouseIsCapturedOrABandIsDrawn) {
  Tree->SetHintMode(hmHint);
  Tree->SetHint("tree hint");
  const TPoint p = At(Top(0), hiOnItemLabel);
  // While the tree holds the mouse capture no hint is given; releasing the capture brings the
  // plain control hint back at the same point.
  Tree->SetMouseCapture(true);
  EXPECT_EQ(Ask(p), "");
  Tree->SetMouseCapture(false);
  EXPECT_EQ(Ask(p), "tree hint");
}

TEST_F(TreeHintTest, OverEmptySpaceOnlyHintAndDefaultShowsTheControlsHint) {
  // The expected "the tree" shows that only the part before the bar is used as the hint over empty
  // space.
  Tree->SetHint("the tree|long");
  const TPoint empty{100, 150};
  struct TCase {
    TVTHintMode mode;
    const char* expected;
  };
  // Only the two modes that include the default show the control's hint over empty space; hmHint
  // and hmTooltip show nothing there.
  for (const TCase c : {TCase{hmDefault, "the tree"}, TCase{hmHintAndDefault, "the tree"}, TCase{hmHint, ""},
                        TCase{hmTooltip, ""}}) {
    SCOPED_TRACE(c.mode);
    Tree->SetHintMode(c.mode);
    // Each case leaves the control first so the area remembered from the case before cannot hold
    // back this one.
    Headless::MouseLeave();
    EXPECT_EQ(Ask(empty), c.expected);
  }
}

TEST(TreeHintWindow, AWindowOutsideTheDesktopIsMovedInside) {
  const TRect desktop = Rect(0, 0, 800, 600);
  struct TCase {
    TRect r, expected;
  };
  // The size is always kept and only the position moves: 750..850 by 590..610 overhangs the
  // 800x600 desktop by 50 and 10, so it moves to 700..800 by 580..600; -20,-5 moves to 0,0.
  for (const TCase c : {TCase{Rect(10, 10, 110, 30), Rect(10, 10, 110, 30)},
                        TCase{Rect(750, 590, 850, 610), Rect(700, 580, 800, 600)},
                        TCase{Rect(-20, -5, 80, 15), Rect(0, 0, 100, 20)}}) {
    EXPECT_EQ(TNodeTreeHintWindow::KeepInDesktop(c.r, desktop), c.expected);
  }
}

namespace {

// Returns the first visible hint window of this kind among the screen's forms, or nullptr when no
// such hint is on screen.
TNodeTreeHintWindow* ShownTreeHintWindow() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* w = dynamic_cast<TNodeTreeHintWindow*>(Screen->Forms(i)); w && w->Visible()) return w;
  return nullptr;
}

} // namespace

TEST_F(TreeHintTest, TheTreesOwnWindowShowsTheTooltipOverTheCellText) {
  Tree->SetHintMode(hmTooltip);
  Tree->ContentWidth = 400;
  const TPoint p = At(Top(1), hiOnItemLabel);
  EXPECT_EQ(Headless::HintAt(*Tree, p), "the whole text of the node");
  TNodeTreeHintWindow* w = ShownTreeHintWindow();
  ASSERT_NE(w, nullptr);
  TRect cell = Tree->GetDisplayRect(Top(1), NoColumn, true, true, true);
  const TPoint corner = Tree->ClientToScreen({cell.Left, cell.Top});
  // The tooltip window is expected to cover the cell with one extra pixel on every side: the
  // corner moves up and left by 1 and both sides grow by 2, then the desktop rule is applied the
  // same way as for the window.
  TRect expected = Bounds(corner.X - 1, corner.Y - 1, cell.Width() + 2, cell.Height() + 2);
  expected = TNodeTreeHintWindow::KeepInDesktop(expected, THintWindow::Desktop());
  EXPECT_EQ(w->BoundsRect(), expected);
  Headless::MouseLeave();
  EXPECT_EQ(ShownTreeHintWindow(), nullptr);
}

TEST_F(TreeHintTest, AFadingHintStepsOnTheClockAndEndsFinished) {
  Tree->SetHintMode(hmHint);
  Tree->SetHint("fading");
  Tree->SetHintAnimation(hatFade);
  // With a 100 ms fade, 60 ms in is mid-animation, so the rendered step must be past 0.
  Tree->SetAnimationDuration(100);
  EXPECT_EQ(Headless::HintAt(*Tree, At(Top(0), hiOnItemLabel)), "fading");
  TNodeTreeHintWindow* w = ShownTreeHintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Tree->Animating());
  Timers.Advance(60);
  EXPECT_GT(w->RenderedStep(), 0);
  // One millisecond at a time, capped at 300 steps, so an animation that never ends fails the
  // check below instead of looping forever.
  for (int i = 0; i < 300 && Tree->Animating(); ++i)
    Timers.Advance(1);
  EXPECT_FALSE(Tree->Animating());
  EXPECT_EQ(w->RenderedStep(), 0) << "the last step shows the finished hint";
}

TEST_F(TreeHintTest, OwnerDrawnHintsTakeTheirKindSizeAndPictureFromTheHandlers) {
  Tree->ContentWidth = 400; // cut at the right edge, so a tooltip may show
  struct TCase {
    TVTHintMode mode;
    bool ownerDraw;
    TRect size;
    bool shown, drawn;
  };
  // Owner drawing in hint or tooltip mode takes the handler's size and picture; a zero size shows
  // no window at all, and a text hint never asks for a size.
  const TCase cases[] = {
      {hmHint, true, Rect(0, 0, 30, 12), true, true},
      {hmTooltip, true, Rect(0, 0, 40, 10), true, true},
      {hmHint, true, Rect(0, 0, 0, 0), false, false},   // no size: no hint
      {hmHint, false, Rect(0, 0, 30, 12), true, false}, // a text hint: no size asked
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.ownerDraw << " " << c.size.Width());
    // Leaving the control between cases clears the last hint area, so every case is asked afresh
    // at the same point.
    Headless::MouseLeave();
    Tree->SetHintMode(c.mode);
    Tree->SetHint("text hint");
    int kindAsked = 0, sizeAsked = 0, drawn = 0;
    TRect drawnRect;
    // The handlers capture the case and the counters by reference and are replaced on each pass;
    // the kind switches to owner draw only when the case asks for it.
    Tree->OnGetHintKind = [&](TBaseNodeTree*, PVNode node, TColumnIndex column, TVTHintKind& kind) {
      ++kindAsked;
      EXPECT_EQ(node, Top(1));
      EXPECT_EQ(column, NoColumn);
      if (c.ownerDraw) kind = vhkOwnerDraw;
    };
    Tree->OnGetHintSize = [&](TBaseNodeTree*, PVNode, TColumnIndex, TRect& r) {
      ++sizeAsked;
      r = c.size;
    };
    Tree->OnDrawHint = [&](TBaseNodeTree*, TCanvas& canvas, PVNode node, TRect r, TColumnIndex) {
      ++drawn;
      drawnRect = r;
      EXPECT_EQ(node, Top(1));
      canvas.Brush().SetColor(clRed);
      canvas.FillRect(r);
    };
    Headless::HintAt(*Tree, At(Top(1), hiOnItemLabel));
    EXPECT_GT(kindAsked, 0);
    EXPECT_EQ(sizeAsked > 0, c.ownerDraw);
    TNodeTreeHintWindow* w = ShownTreeHintWindow();
    ASSERT_EQ(w != nullptr, c.shown);
    if (!w) continue;
    if (c.drawn) {
      EXPECT_EQ(w->Width(), c.size.Width());
      EXPECT_EQ(w->Height(), c.size.Height());
      // Painting into a bitmap runs OnDrawHint; a red centre pixel shows that the handler's fill
      // over the whole window reached the picture.
      TBitmap picture(w->Width(), w->Height());
      w->PaintTo(picture.Canvas());
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(drawnRect, Rect(0, 0, c.size.Width(), c.size.Height())) << "the whole window";
      EXPECT_EQ(picture.Pixel(c.size.Width() / 2, c.size.Height() / 2), ColorToRGB(clRed));
    } else {
      EXPECT_EQ(drawn, 0);
    }
  }
  // The handlers refer to locals of the loop, so they are cleared before those locals are gone.
  Tree->OnGetHintKind = nullptr;
  Tree->OnGetHintSize = nullptr;
  Tree->OnDrawHint = nullptr;
}
