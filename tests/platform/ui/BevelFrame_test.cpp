// The bevel frame of the platform's own framed controls: the widths it takes on each side, and the
// client area inside it where children and client points start.
#include "support/ControlPicture.h"
#include "support/UiTestFixture.h"

#include "platform/ui/BevelFrame.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PaintedEdit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Sides(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

// Every setting of the frame, one at a time from the plain tile bevel, and the band.
TEST(BevelFrame, WidthsCountEachCutAlongEachEdgeAndTheBandOnEverySide) {
  struct TCase {
    const char* Name;
    void (*Set)(TBevelFrame&);
    std::vector<int> Widths; // left, top, right, bottom
  };
  const TCase cases[] = {
      {"no bevel", [](TBevelFrame& f) { f.SetKind(bkNone); }, {0, 0, 0, 0}},
      {"no bevel, band 3",
       [](TBevelFrame& f) {
         f.SetKind(bkNone);
         f.SetBorderWidth(3);
       },
       {3, 3, 3, 3}},
      {"tile", [](TBevelFrame&) {}, {2, 2, 2, 2}},
      {"soft", [](TBevelFrame& f) { f.SetKind(bkSoft); }, {2, 2, 2, 2}},
      {"flat", [](TBevelFrame& f) { f.SetKind(bkFlat); }, {2, 2, 2, 2}},
      {"left and top", [](TBevelFrame& f) { f.SetEdges(beLeft | beTop); }, {2, 2, 0, 0}},
      {"right and bottom", [](TBevelFrame& f) { f.SetEdges(beRight | beBottom); }, {0, 0, 2, 2}},
      {"other bits dropped", [](TBevelFrame& f) { f.SetEdges(beRight | 0x30u); }, {0, 0, 2, 0}},
      {"no inner cut", [](TBevelFrame& f) { f.SetInner(bvNone); }, {1, 1, 1, 1}},
      {"no outer cut", [](TBevelFrame& f) { f.SetOuter(bvNone); }, {1, 1, 1, 1}},
      {"a space cut takes its width", [](TBevelFrame& f) { f.SetOuter(bvSpace); }, {2, 2, 2, 2}},
      {"width 3", [](TBevelFrame& f) { f.SetWidth(3); }, {6, 6, 6, 6}},
      {"width 0 counts as 1", [](TBevelFrame& f) { f.SetWidth(0); }, {2, 2, 2, 2}},
      {"band 2 inside the bevel", [](TBevelFrame& f) { f.SetBorderWidth(2); }, {4, 4, 4, 4}},
      {"a negative band counts as none", [](TBevelFrame& f) { f.SetBorderWidth(-2); }, {2, 2, 2, 2}},
  };
  for (const TCase& c : cases) {
    TBevelFrame f;
    f.SetKind(bkTile);
    c.Set(f);
    EXPECT_EQ(Sides(f.Widths()), c.Widths) << c.Name;
  }
}

// The band between the bevel and the client area, painted on each of the four sides: its outer and
// inner line of pixels there take the band's colour, and the client area next to it does not.
TEST(BevelFrame, TheBandRunsAboveBelowAndBesideTheClientArea) {
  struct TCase {
    const char* Name;
    TBevelKind Kind;
    TPoint Outer, Inner, Client; // in a 30 x 24 window with a band of 3
  };
  // Without a bevel the band starts at the window's edge; the tile bevel takes 2 on every side.
  const TCase cases[] = {
      {"above, no bevel", bkNone, {15, 0}, {15, 2}, {15, 3}},
      {"below, no bevel", bkNone, {15, 23}, {15, 21}, {15, 20}},
      {"left, no bevel", bkNone, {0, 12}, {2, 12}, {3, 12}},
      {"right, no bevel", bkNone, {29, 12}, {27, 12}, {26, 12}},
      {"above the tile bevel's inside", bkTile, {15, 2}, {15, 4}, {15, 5}},
      {"below the tile bevel's inside", bkTile, {15, 21}, {15, 19}, {15, 18}},
      {"left, inside the tile bevel", bkTile, {2, 12}, {4, 12}, {5, 12}},
      {"right, inside the tile bevel", bkTile, {27, 12}, {25, 12}, {24, 12}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBevelFrame f;
    f.SetKind(c.Kind);
    f.SetBorderWidth(3);
    TBitmap b(30, 24);
    b.Canvas().Brush().SetColor(clFuchsia);
    b.Canvas().FillRect(Rect(0, 0, 30, 24));
    f.Paint(b.Canvas(), Rect(0, 0, 30, 24), clWhite, clRed, false);
    EXPECT_EQ(b.Pixel(c.Outer.X, c.Outer.Y), clRed);
    EXPECT_EQ(b.Pixel(c.Inner.X, c.Inner.Y), clRed);
    EXPECT_EQ(b.Pixel(c.Client.X, c.Client.Y), c.Kind == bkNone ? clFuchsia : clWhite) << "the client area";
  }
}

using BevelFrameControl = TUiTest;

// A character's position counts from the client area's corner: inside a bevel on any edge it is
// where it is in the same edit without a bevel, as large as that client area.
TEST_F(BevelFrameControl, ACharactersPositionCountsFromTheClientArea) {
  const struct {
    const char* Name;
    TBevelEdges Edges;
  } cases[] = {
      {"top", beTop},       {"left", beLeft},   {"left and top", beLeft | beTop},
      {"bottom", beBottom}, {"right", beRight}, {"all four", beLeft | beTop | beRight | beBottom},
  };
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(50, 50, 300, 200);
  auto* plain = new TPaintedEdit(form.get());
  plain->SetParent(form.get());
  plain->SetBounds(20, 100, 160, 24);
  plain->SetText("mmmmmmmm");
  form->Show();
  Application->ProcessMessages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* edit = new TPaintedEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBevelKind(bkTile);
    edit->SetBevelEdges(c.Edges);
    const TRect& frame = edit->FrameEdges();
    edit->SetBounds(20, 30, 160 + frame.Left + frame.Right, 24 + frame.Top + frame.Bottom);
    edit->SetText("mmmmmmmm");
    Application->ProcessMessages();
    ASSERT_EQ(edit->ClientWidth(), plain->ClientWidth());
    ASSERT_EQ(edit->ClientHeight(), plain->ClientHeight());
    for (int i : {0, 3}) {
      EXPECT_EQ(edit->PosFromChar(i).X, plain->PosFromChar(i).X) << "character " << i;
      EXPECT_EQ(edit->PosFromChar(i).Y, plain->PosFromChar(i).Y) << "character " << i;
    }
    edit->Free();
  }
}

// A child at client (0,0) of a framed control sits at the frame's top-left, on the screen and in
// the picture: the frame is the control's, the client area starts inside it.
TEST_F(BevelFrameControl, AChildAtTheClientOriginSitsAtTheFramesTopLeft) {
  struct TCase {
    const char* Name;
    TBevelKind Kind;
    TBevelEdges Edges;
    TBevelCut Inner;
    std::vector<int> Frame;
  };
  const TCase cases[] = {
      {"no bevel", bkNone, beLeft | beTop | beRight | beBottom, bvRaised, {0, 0, 0, 0}},
      {"tile bevel", bkTile, beLeft | beTop | beRight | beBottom, bvRaised, {2, 2, 2, 2}},
      {"left and top", bkFlat, beLeft | beTop, bvRaised, {2, 2, 0, 0}},
      {"right and bottom", bkTile, beRight | beBottom, bvRaised, {0, 0, 2, 2}},
      {"one cut", bkSoft, beLeft | beTop | beRight | beBottom, bvNone, {1, 1, 1, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOwned<TForm> form(NewForm<TForm>(nullptr));
    form->SetBounds(50, 50, 300, 200);
    auto* edit = new TPaintedEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(20, 30, 160, 40);
    edit->SetColor(clWhite);
    edit->SetBevelKind(c.Kind);
    edit->SetBevelEdges(c.Edges);
    edit->SetBevelInner(c.Inner);
    auto* child = new TPanel(form.get());
    child->SetParent(edit);
    child->SetBevelOuter(bvNone);
    child->SetColor(clRed);
    child->SetBounds(0, 0, 12, 12);
    form->Show();
    Application->ProcessMessages();

    const TRect& frame = edit->FrameEdges();
    ASSERT_EQ(Sides(frame), c.Frame);
    EXPECT_EQ(edit->ClientWidth(), 160 - frame.Left - frame.Right);
    EXPECT_EQ(edit->ClientHeight(), 40 - frame.Top - frame.Bottom);
    const TPoint window = form->ClientToScreen({20, 30});
    EXPECT_EQ(edit->ClientToScreen({0, 0}), (TPoint{window.X + frame.Left, window.Y + frame.Top}));
    EXPECT_EQ(child->ClientToScreen({0, 0}), edit->ClientToScreen({0, 0}));

    const TBitmap shot = RenderPicture(*edit);
    ASSERT_EQ(shot.Width(), 160);
    ASSERT_EQ(shot.Height(), 40);
    EXPECT_EQ(shot.Pixel(frame.Left, frame.Top), ColorToRGB(clRed)) << "the child's corner";
    EXPECT_EQ(shot.Pixel(frame.Left + 11, frame.Top + 11), ColorToRGB(clRed)) << "the child's far corner";
    EXPECT_NE(shot.Pixel(frame.Left + 12, frame.Top + 12), ColorToRGB(clRed)) << "past the child";
    if (frame.Left > 0) {
      EXPECT_NE(shot.Pixel(frame.Left - 1, frame.Top), ColorToRGB(clRed)) << "the frame";
    }
    if (frame.Top > 0) {
      EXPECT_NE(shot.Pixel(frame.Left, frame.Top - 1), ColorToRGB(clRed)) << "the frame";
    }
  }
}

} // namespace
