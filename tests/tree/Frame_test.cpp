// The tree window's frame: border, bevel and border band drawn around the client area and taken
// out of the window's size; the mouse counts from the client area's corner.
#include "InputFixture.h"
#include "ShownTreeFixture.h"
#include "platform/ui/StdCtrls.h"
#include "tree/VTHeader.h"

#include "support/PixelTools.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TColor Back = clYellow; // the tree's colour: no edge colour is yellow

using TSample = PixelTools::TEdgeSample;

// One row of the table. Set runs after the tree's colour and border colour are fixed. Edges is the
// expected FrameEdges and Border the expected GetFrameSize result. Samples are window pixels,
// placed by In from the window's width and height, with the colour each must have.
struct TFrameCase {
  const char* What;
  std::function<void(TBaseNodeTree&)> Set;
  TRect Edges; // left, top, right, bottom widths
  // Only the border style shows up here: the single border gives {-2, -2}, while a bevel or a band
  // alone gives {0, 0}.
  TSize Border;
  std::vector<TSample> Samples;
};

// Clears the border style first so that only the bevel makes up the frame; the last table row
// keeps the border, and its widths add up to 2 + 2 + 2 = 6.
void Bevel(TBaseNodeTree& t, TBevelKind kind) {
  t.SetBorderStyle(bsNone);
  t.SetBevelKind(kind);
}

TEST(TreeFrameTest, EachSettingDrawsItsEdgesAndTakesThemOutOfTheClientArea) {
  const TFrameCase cases[] = {
      {"no border",
       [](TBaseNodeTree& t) { t.SetBorderStyle(bsNone); },
       {0, 0, 0, 0},
       {0, 0},
       {{0, 0, Back}, {-1, -1, Back}}},
      {"single border (the default): the sunken client edge",
       [](TBaseNodeTree&) {},
       {2, 2, 2, 2},
       {-2, -2},
       {{0, 0, clBtnShadow},
        {1, 1, cl3DDkShadow},
        {-1, -1, clBtnHighlight},
        {-2, -2, cl3DLight},
        {2, 2, Back},
        {-3, -3, Back}}},
      {"single border without the 3-D look: one line",
       [](TBaseNodeTree& t) { t.SetCtl3D(false); },
       {1, 1, 1, 1},
       {-1, -1},
       {{0, 0, clWindowFrame}, {-1, -1, clWindowFrame}, {1, 1, Back}, {-2, -2, Back}}},
      {"tile bevel: lowered outside, raised inside",
       [](TBaseNodeTree& t) { Bevel(t, bkTile); },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, clBtnShadow},
        {1, 1, clBtnHighlight},
        {-1, -1, clBtnHighlight},
        {-2, -2, clBtnShadow},
        {2, 2, Back}}},
      {"soft bevel",
       [](TBaseNodeTree& t) { Bevel(t, bkSoft); },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, cl3DDkShadow},
        {1, 1, cl3DLight},
        {-1, -1, clBtnHighlight},
        {-2, -2, clBtnShadow},
        {2, 2, Back}}},
      {"flat bevel",
       [](TBaseNodeTree& t) { Bevel(t, bkFlat); },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, clBtnShadow}, {1, 1, clBtnFace}, {-1, -1, clBtnShadow}, {-2, -2, clBtnFace}, {2, 2, Back}}},
      {"bevel without the 3-D look: mono",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         t.SetCtl3D(false);
       },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, clWindowFrame}, {1, 1, clWindow}, {-1, -1, clWindowFrame}, {2, 2, Back}}},
      {"raised outside, lowered inside",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         t.SetBevelOuter(bvRaised);
         t.SetBevelInner(bvLowered);
       },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, cl3DLight}, {1, 1, cl3DDkShadow}, {-1, -1, cl3DDkShadow}, {-2, -2, cl3DLight}}},
      {"bevel along the left and top edges only",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         // With only two edges bevelled, the right and bottom widths are 0, so the client area is
         // 198 by 98.
         t.SetBevelEdges(beLeft | beTop);
       },
       {2, 2, 0, 0},
       {0, 0},
       {{0, 0, clBtnShadow}, {1, 1, clBtnHighlight}, {2, 2, Back}, {-1, -1, Back}}},
      {"no inner cut: one line",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         // With the inner cut removed, one cut of width 1 is left on each side.
         t.SetBevelInner(bvNone);
       },
       {1, 1, 1, 1},
       {0, 0},
       {{0, 0, clBtnShadow}, {-1, -1, clBtnHighlight}, {1, 1, Back}}},
      {"a space cut takes its width and shows the tree's colour",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         // A space cut still takes its pixel, so the edges stay 2 wide.
         t.SetBevelOuter(bvSpace);
       },
       {2, 2, 2, 2},
       {0, 0},
       {{0, 0, clBtnHighlight}, {1, 1, Back}, {-1, -1, clBtnShadow}, {-2, -2, Back}}},
      {"bevel width 2 for each cut",
       [](TBaseNodeTree& t) {
         Bevel(t, bkTile);
         // Each of the two cuts becomes 2 wide, so each edge is 2 * 2 = 4.
         t.SetBevelWidth(2);
       },
       {4, 4, 4, 4},
       {0, 0},
       {{0, 0, clBtnShadow}, {1, 1, clBtnHighlight}, {3, 3, Back}}},
      {"border band of width 3 in the border colour",
       [](TBaseNodeTree& t) {
         t.SetBorderStyle(bsNone);
         t.SetBorderWidth(3);
       },
       {3, 3, 3, 3},
       {0, 0},
       {{0, 0, clRed}, {2, 2, clRed}, {-1, -1, clRed}, {-3, -3, clRed}, {3, 3, Back}}},
      {"border, flat bevel and band together, from the outside in",
       [](TBaseNodeTree& t) {
         // The single border stays on here, so its 2 pixels, the flat bevel's 2 and the band's 2
         // stack to 6, from the outside in.
         t.SetBevelKind(bkFlat);
         t.SetBorderWidth(2);
       },
       {6, 6, 6, 6},
       {-2, -2},
       {{0, 0, clBtnShadow},
        {1, 1, cl3DDkShadow},
        {2, 2, clBtnShadow},
        {3, 3, clBtnFace},
        {4, 4, clRed},
        {5, 5, clRed},
        {-5, -5, clRed},
        {6, 6, Back},
        {-7, -7, Back}}},
  };
  // A new shown tree is built for each case, so no setting carries over into the next one.
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.What);
    TShownTree<TBaseNodeTree> f;
    TBaseNodeTree& t = *f.Tree;
    // These are set before c.Set, so every case can expect Back inside the frame and clRed in the
    // band.
    t.SetColor(Back);
    t.Colors().SetColor(vcBorder, clRed);
    c.Set(t);
    // Lets queued messages run before the edges are read and the shot is taken.
    Application->ProcessMessages();
    const TRect& e = t.FrameEdges();
    EXPECT_EQ((std::vector<int>{e.Left, e.Top, e.Right, e.Bottom}),
              (std::vector<int>{c.Edges.Left, c.Edges.Top, c.Edges.Right, c.Edges.Bottom}));
    // Seeded with 7 so the check proves GetFrameSize wrote its result, for example {0, 0} for the
    // no-border case.
    TSize border{7, 7};
    t.GetFrameSize(border);
    EXPECT_EQ(border, c.Border);
    // The window keeps its 200 by 100 size and the frame comes out of the client area: the default
    // border gives 200 - 2 - 2 = 196.
    EXPECT_EQ(t.Width(), 200);
    EXPECT_EQ(t.Height(), 100);
    EXPECT_EQ(t.ClientWidth(), 200 - c.Edges.Left - c.Edges.Right);
    EXPECT_EQ(t.ClientHeight(), 100 - c.Edges.Top - c.Edges.Bottom);
    const TBitmap shot = f.Shot();
    // Stops this case when the shot is empty, so no sample reads outside the bitmap.
    ASSERT_GT(shot.Width(), 0);
    for (const TSample& s : c.Samples) {
      // In turns the sample into a window pixel; the next lines shift it into client coordinates
      // for At.
      const auto [x, y] = s.In(t.Width(), t.Height());
      // Offset is the client area's corner; the window's lies the frame before it.
      EXPECT_EQ(f.At(shot, x - c.Edges.Left, y - c.Edges.Top), ColorToRGB(s.Color))
          << "window pixel " << x << ", " << y;
    }
    // The header spans the client area: its last pixel, not one past it.
    t.Header().SetOptions(t.Header().Options() + TVTHeaderOptions{hoVisible});
    // y -1 is a header point. With the default border, x 195 is the last client pixel and lies in
    // the header, while x 196 does not.
    EXPECT_TRUE(t.Header().InHeader({0, -1}));
    EXPECT_FALSE(t.Header().InHeader({-1, -1}));
    EXPECT_TRUE(t.Header().InHeader({t.ClientWidth() - 1, -1}));
    EXPECT_FALSE(t.Header().InHeader({t.ClientWidth(), -1}));
  }
}

// Asking for 1 keeps 1. Asking for 0 or -1 gives bevel width 1 and border width 0. With the tile
// bevel's two cuts and no border style, the left edge is 2 * bevel + band: for a request of 0 that
// is 2 * 1 + 0 = 2.
TEST(TreeFrameTest, WidthsBelowTheirLeastCountAsTheLeast) {
  struct TCase {
    int Asked, BevelWidth, BorderWidth;
  } cases[] = {{1, 1, 1}, {0, 1, 0}, {-1, 1, 0}};
  for (const TCase& c : cases) {
    TShownTree<TBaseNodeTree> f;
    f.Tree->SetBorderStyle(bsNone);
    f.Tree->SetBevelKind(bkTile);
    f.Tree->SetBevelWidth(c.Asked);
    f.Tree->SetBorderWidth(c.Asked);
    EXPECT_EQ(f.Tree->BevelWidth(), c.BevelWidth) << c.Asked;
    EXPECT_EQ(f.Tree->BorderWidth(), c.BorderWidth) << c.Asked;
    EXPECT_EQ(f.Tree->FrameEdges().Left, 2 * c.BevelWidth + c.BorderWidth) << c.Asked;
  }
}

// A frame of 7 pixels each way: border 2, tile bevel 2, band 3.
class TFramedTreeInputTest : public TTreeInputTest {
protected:
  // Every frame setting is made before Build and the last message pump, so the rows are laid out
  // inside the 7-pixel frame.
  void SetUp() override {
    TTreeInputTest::SetUp();
    Tree->SetBevelKind(bkTile);
    Tree->SetBorderWidth(3);
    Tree->Colors().SetColor(vcBorder, clRed);
    Tree->SetColor(clWhite);
    Build({"a", "b", "c"});
    Use(toFullRowSelect);
    Application->ProcessMessages();
  }
  // The vertical middle of top-level row i in client coordinates; with 18-pixel rows, row 1 gives
  // (18 + 36) / 2 = 27.
  int RowMiddle(int i) {
    const TRect r = Tree->GetDisplayRect(Top(i), NoColumn, false);
    return (r.Top + r.Bottom) / 2;
  }
};

// The cases run in order on one tree, so a frame click is expected to leave focus on the row
// focused by the case before it.
TEST_F(TFramedTreeInputTest, AClickAtAClientPointHitsTheNodeThereAndTheFrameHitsNone) {
  ASSERT_EQ(Tree->FrameEdges().Left, 7);
  ASSERT_EQ(Tree->FrameEdges().Top, 7);
  struct TCase {
    TPoint At; // client point
    int Focused;
    const char* What;
  } cases[] = {
      {{5, 18 + 9}, 1, "the second row"},
      {{20, -1}, 1, "the frame above the first row takes no click"},
      {{-1, 0}, 1, "nor does the frame to its left"},
      {{0, 0}, 0, "the client area's first pixel is the first row's"},
      {{150, 2 * 18}, 2, "the third row's top"},
  };
  // Pins the 18-pixel row height that the case table's coordinates assume.
  ASSERT_EQ(RowMiddle(1), 18 + 9);
  for (const TCase& c : cases) {
    Click(c.At);
    ASSERT_NE(Tree->FocusedNode(), nullptr) << c.What;
    EXPECT_EQ(Tree->FocusedNode(), Top(c.Focused)) << c.What;
  }
}

TEST_F(TFramedTreeInputTest, TheSelectedRowIsPaintedInsideTheFrame) {
  Click({5, RowMiddle(0)});
  ASSERT_EQ(Tree->FocusedNode(), Top(0));
  const TBitmap shot = RenderPicture(*Form);
  ASSERT_GT(shot.Width(), 0);
  // Both screen origins map a client point to a pixel of the form's picture; negative x values
  // then fall in the tree's frame.
  const TPoint client = Tree->ClientToScreen(TPoint{0, 0});
  const TPoint form = Form->ClientToScreen(TPoint{0, 0});
  auto at = [&](int x, int y) { return shot.Pixel(client.X - form.X + x, client.Y - form.Y + y); };
  const TColor selection = ColorToRGB(Tree->Colors().FocusedSelectionColor());
  EXPECT_EQ(at(1, RowMiddle(0)), selection) << "the row starts at the client area's left";
  // x -1 is the frame pixel next to the client area, which is the innermost part of the frame: the
  // red band.
  EXPECT_EQ(at(-1, RowMiddle(0)), ColorToRGB(clRed)) << "the band beside it";
  EXPECT_EQ(at(1, RowMiddle(1)), ColorToRGB(clWhite)) << "the next row";
}

} // namespace

namespace {

TEST_F(TFramedTreeInputTest, APressOnTheFrameLeavesTheFocusWhereItIs) {
  // The edit sits at y 190, away from the tree, so it can hold the focus while the frame is
  // pressed.
  auto* edit = new TEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(0, 190, 100, 22);
  edit->SetFocus();
  ASSERT_TRUE(edit->Focused());
  // x -4 lies inside the 7-pixel frame, not in the client area.
  Click({-4, RowMiddle(1)}); // the band beside the second row
  EXPECT_TRUE(edit->Focused());
  EXPECT_FALSE(Tree->Focused());
  // x 4 is inside the client area, so the same row now takes both the focus and the click.
  Click({4, RowMiddle(1)});
  EXPECT_TRUE(Tree->Focused());
  ASSERT_NE(Tree->FocusedNode(), nullptr);
  EXPECT_EQ(Tree->FocusedNode(), Top(1));
}

} // namespace
