// The drop-down edit's bevel: drawn around the client area and taken out of it; the edit's own
// layout (border, button, text, caret, pop-up) keeps to the client area inside it.
#include "DropDownFixture.h"

#include "support/ControlPicture.h"

#include "support/PixelTools.h"

#include <functional>
#include <vector>

namespace {

constexpr TColor Back = clYellow; // the edit's colour: no edge colour is yellow

using TSample = PixelTools::TEdgeSample;

// One bevel setup: a label, a setter applied on top of the baseline reset in the loop, the frame
// edge widths it must produce, and the pixels it must paint.
struct TBevelCase {
  const char* What;
  std::function<void(TProCustomDropDown&)> Set;
  TRect Edges; // left, top, right, bottom widths
  // Negative coordinates count back from the right or bottom edge; In resolves them against the
  // edit's width and height, so -1 is the last column or row.
  std::vector<TSample> Samples;
};

class DropDownBevelTest : public TDropDownTest {
protected:
  void SetUp() override {
    // With the edit coloured Back, any pixel where no line is drawn shows yellow, which no edge
    // colour matches.
    TDropDownTest::SetUp();
    Edit->Font().SetName("DejaVu Sans");
    Edit->SetColor(Back);
  }
  // The window pixel of a sample in a picture of the edit's client area.
  TColor At(const TBitmap& shot, int x, int y) {
    // The picture is of the whole form, so the client origin minus the form's client origin gives
    // the client's offset in the picture. Subtracting the frame edges then moves back to the
    // window's corner. With the client at (42, 12) in the form and 2-pixel edges, window pixel (0,
    // 0) is picture pixel (40, 10).
    const TPoint client = Edit->ClientToScreen(TPoint{0, 0});
    const TPoint form = Form->ClientToScreen(TPoint{0, 0});
    const TRect& e = Edit->FrameEdges();
    return shot.Pixel(client.X - form.X - e.Left + x, client.Y - form.Y - e.Top + y);
  }
};

// Every bevel kind, every pair of cuts and every edge choice must give the expected frame widths,
// shrink the client area by them, keep the button and text rectangle inside it, and paint the
// sampled pixels.
TEST_F(DropDownBevelTest, EachKindAndEdgeDrawsItsLinesAndTakesThemOutOfTheClientArea) {
  const TBevelCase cases[] = {
      {"no bevel (the default)", [](TProCustomDropDown&) {}, {0, 0, 0, 0}, {}},
      {"a kind without either cut takes no room",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelInner(bvNone);
         e.SetBevelOuter(bvNone);
       },
       {0, 0, 0, 0},
       {}},
      {"tile: lowered outside, raised inside",
       [](TProCustomDropDown& e) { e.SetBevelKind(bkTile); },
       {2, 2, 2, 2},
       {{0, 0, clBtnShadow},
        {1, 1, clBtnHighlight},
        {-1, -1, clBtnHighlight},
        {-2, -2, clBtnShadow},
        {0, 10, clBtnShadow},
        {-1, 10, clBtnHighlight}}},
      {"soft",
       [](TProCustomDropDown& e) { e.SetBevelKind(bkSoft); },
       {2, 2, 2, 2},
       {{0, 0, cl3DDkShadow}, {1, 1, cl3DLight}, {-1, -1, clBtnHighlight}, {-2, -2, clBtnShadow}}},
      {"flat",
       [](TProCustomDropDown& e) { e.SetBevelKind(bkFlat); },
       {2, 2, 2, 2},
       {{0, 0, clBtnShadow}, {1, 1, clBtnFace}, {-1, -1, clBtnShadow}, {-2, -2, clBtnFace}}},
      {"raised outside, lowered inside",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelOuter(bvRaised);
         e.SetBevelInner(bvLowered);
       },
       {2, 2, 2, 2},
       {{0, 0, cl3DLight}, {1, 1, cl3DDkShadow}, {-1, -1, cl3DDkShadow}, {-2, -2, cl3DLight}}},
      {"one cut: one line",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelInner(bvNone);
       },
       {1, 1, 1, 1},
       {{0, 0, clBtnShadow}, {-1, -1, clBtnHighlight}}},
      {"a space cut takes its width and shows the edit's colour",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelOuter(bvSpace);
       },
       {2, 2, 2, 2},
       {{0, 10, clBtnHighlight}, {1, 10, Back}, {-1, 10, clBtnShadow}, {-2, 10, Back}}},
      {"left edge only",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelEdges(beLeft);
       },
       {2, 0, 0, 0},
       {{0, 10, clBtnShadow}, {1, 10, clBtnHighlight}}},
      {"top edge only",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelEdges(beTop);
       },
       {0, 2, 0, 0},
       {{100, 0, clBtnShadow}, {100, 1, clBtnHighlight}}},
      {"right edge only",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelEdges(beRight);
       },
       {0, 0, 2, 0},
       {{-1, 10, clBtnHighlight}, {-2, 10, clBtnShadow}}},
      {"bottom edge only",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelEdges(beBottom);
       },
       {0, 0, 0, 2},
       {{100, -1, clBtnHighlight}, {100, -2, clBtnShadow}}},
      {"no edges: no room",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBevelEdges(0);
       },
       {0, 0, 0, 0},
       {}},
      {"the border colour frames the edit inside the bevel",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBorderColor(clRed);
       },
       {2, 2, 2, 2},
       {{0, 10, clBtnShadow},
        {2, 10, clRed},
        {100, 2, clRed},
        {-3, 10, clRed},
        {100, -3, clRed},
        {5, 10, Back}}},
      {"the edit's own border sits inside the bevel",
       [](TProCustomDropDown& e) {
         e.SetBevelKind(bkTile);
         e.SetBorderStyle(bsNone);
         e.SetBorderColor(clRed);
       },
       {2, 2, 2, 2},
       {{1, 10, clBtnHighlight}, {2, 10, clRed}, {3, 10, Back}}},
  };
  Form->Show();
  for (const TBevelCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Reset to a fixed baseline before each case: no bevel, inner cut raised, outer cut lowered,
    // all four edges, single border and no border colour. Each case's setter then changes only
    // what differs.
    Edit->SetBevelKind(bkNone);
    Edit->SetBevelInner(bvRaised);
    Edit->SetBevelOuter(bvLowered);
    Edit->SetBevelEdges(beLeft | beTop | beRight | beBottom);
    Edit->SetBorderStyle(bsSingle);
    Edit->SetBorderColor(clNone);
    c.Set(*Edit);
    // Processing pending messages lets the new frame be laid out and painted before it is measured
    // and captured.
    Application->ProcessMessages();
    const TRect& e = Edit->FrameEdges();
    EXPECT_EQ((std::vector<int>{e.Left, e.Top, e.Right, e.Bottom}),
              (std::vector<int>{c.Edges.Left, c.Edges.Top, c.Edges.Right, c.Edges.Bottom}));
    // The outer size stays 200 by 21 in every case, and the bevel comes out of the client area. A
    // tile bevel on all four edges leaves a client area of 196 by 17.
    ASSERT_EQ(Edit->Width(), 200);
    ASSERT_EQ(Edit->Height(), 21);
    EXPECT_EQ(Edit->ClientWidth(), 200 - c.Edges.Left - c.Edges.Right);
    EXPECT_EQ(Edit->ClientHeight(), 21 - c.Edges.Top - c.Edges.Bottom);
    // The button stands at the client area's right end, inside the edit's border.
    ASSERT_NE(Edit->Button(), nullptr);
    // A single border takes 2 pixels on each side inside the client area; bsNone takes none.
    const int border = Edit->BorderStyle() == bsSingle ? 2 : 0;
    const TPoint button = Edit->Button()->ClientToScreen(TPoint{0, 0});
    const TPoint client = Edit->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(button.X - client.X + Edit->Button()->Width(), Edit->ClientWidth() - border);
    // The text rectangle ends at the client width minus both borders, the 17-pixel button and 3
    // more pixels. With no bevel and a single border, that is 200 - 4 - 17 - 3 = 176.
    EXPECT_EQ(Edit->EditRect().Right, Edit->ClientWidth() - 2 * border - 17 - 3);
    const TBitmap shot = RenderPicture(*Form);
    ASSERT_GT(shot.Width(), 0);
    for (const TSample& s : c.Samples) {
      const auto [x, y] = s.In(Edit->Width(), Edit->Height());
      // ColorToRGB turns system colours such as clBtnShadow into the plain RGB value that the
      // picture holds.
      EXPECT_EQ(At(shot, x, y), ColorToRGB(s.Color)) << "window pixel " << x << ", " << y;
    }
  }
}

// Under a large font, a plain edit raises its own height above 30. The same edit with a
// top-and-bottom tile bevel must come out exactly 4 pixels taller, with the same client height.
TEST_F(DropDownBevelTest, TheFontsMinimumHeightIsTheClientAreasAndTheBevelComesOnTop) {
  auto* plain = new TListDropDown(Form);
  plain->SetParent(Form);
  for (TListDropDown* e : {Edit, plain})
    e->Font().SetHeight(-30);
  Edit->SetBevelKind(bkTile);
  Edit->SetBevelEdges(beTop | beBottom);
  // Asking for 22 pixels with a font height of -30 makes both edits raise their heights to fit the
  // font.
  plain->SetHeight(22);
  Edit->SetHeight(22);
  ASSERT_GT(plain->Height(), 30);
  EXPECT_EQ(Edit->Height(), plain->Height() + 4);
  EXPECT_EQ(Edit->ClientHeight(), plain->ClientHeight());
  // A height that holds the minimum and the bevel stays; one pixel less is raised.
  Edit->SetHeight(plain->Height() + 5);
  EXPECT_EQ(Edit->Height(), plain->Height() + 5);
  Edit->SetHeight(plain->Height() + 4);
  EXPECT_EQ(Edit->Height(), plain->Height() + 4);
  // A height of plain+3 cannot hold both the font minimum and the 4 bevel pixels, so it is raised
  // to plain+4.
  Edit->SetHeight(plain->Height() + 3);
  EXPECT_EQ(Edit->Height(), plain->Height() + 4);
}

// Tile bevel on the left and top edges only, so the client area's corner lies (2, 2) in; beside it
// the same edit without a bevel, as large as that client area.
class DropDownBevelInputTest : public DropDownBevelTest {
protected:
  void SetUp() override {
    // A tile bevel on the left and top edges takes 2 pixels from a 200 by 21 edit. That leaves a
    // 198 by 19 client area, the same size as Plain's bounds below.
    DropDownBevelTest::SetUp();
    Edit->SetBevelKind(bkTile);
    Edit->SetBevelEdges(beLeft | beTop);
    Plain = new TListDropDown(Form);
    Plain->SetParent(Form);
    Plain->SetBounds(40, 200, 198, 19);
    for (TListDropDown* e : {Edit, Plain}) {
      e->Font().SetName("DejaVu Sans");
      // Both edits hold the same ten characters in the same font, so their caret positions can be
      // compared click by click.
      e->SetText("mmmmmmmmmm");
    }
    ShowForm();
  }
  void ClickAt(TControl& c, TPoint at) {
    // The press and release land on the same point, and processing messages afterwards lets the
    // caret and selection settle before they are read.
    Headless::MouseDown(c, at);
    Headless::MouseUp(c, at);
    Application->ProcessMessages();
  }
  // Where each click along the text leaves the caret.
  std::vector<int> CaretsAlong(TListDropDown& e) {
    // At each x from 0 to 109, the selection is collapsed at 0, the edit is clicked, and the caret
    // is recorded. A click that leaves a selection is recorded as -1.
    std::vector<int> carets;
    for (int x = 0; x < 110; ++x) {
      e.SetSelStart(0);
      e.SetSelLength(0);
      ClickAt(e, {x, e.ClientHeight() / 2});
      carets.push_back(e.SelLength() == 0 ? e.SelStart() : -1);
    }
    return carets;
  }
  TListDropDown* Plain = nullptr;
};

TEST_F(DropDownBevelInputTest, AClickInTheTextPutsTheCaretAsAtTheSamePointOfAnEditWithoutBevel) {
  ASSERT_EQ(Edit->FrameEdges().Left, 2);
  ASSERT_EQ(Edit->ClientWidth(), Plain->Width());
  ASSERT_EQ(Edit->ClientHeight(), Plain->Height());
  // Requiring characters more than 6 pixels wide makes the 110 click points span several caret
  // positions.
  ASSERT_GT(Plain->PosFromChar(4).X - Plain->PosFromChar(3).X, 6) << "wide characters";
  EXPECT_EQ(Edit->PosFromChar(3).X, Plain->PosFromChar(3).X);
  EXPECT_EQ(Edit->PosFromChar(3).Y, Plain->PosFromChar(3).Y);
  const std::vector<int> carets = CaretsAlong(*Edit);
  // Plain is focused before its sweep so that both edits are clicked in the same state. Edit
  // already has focus after ShowForm, as the bevel test below checks.
  Plain->SetFocus();
  ASSERT_TRUE(Plain->Focused());
  const std::vector<int> plain = CaretsAlong(*Plain);
  EXPECT_EQ(carets, plain);
  ASSERT_EQ(plain.size(), 110u);
  EXPECT_EQ(plain.front(), 0);
  // A last caret beyond 5 proves the sweep crossed many character boundaries.
  EXPECT_GT(plain.back(), 5);
  // A press inside the selection places the caret where the button is released, through the
  // character at a client point.
  for (int x = 0; x < 110; ++x)
    ASSERT_EQ(Edit->CharFromPos({x, 8}), Plain->CharFromPos({x, 8})) << x;
  // A click inside a full selection collapses it, and the caret lands on the character under the
  // point where the button was released.
  for (int x : {5, 23, 41, 60}) {
    Edit->SetFocus();
    Edit->SelectAll();
    ASSERT_EQ(Edit->SelLength(), 10);
    ClickAt(*Edit, {x, 8});
    EXPECT_EQ(Edit->SelLength(), 0) << x;
    EXPECT_EQ(Edit->SelStart(), Plain->CharFromPos({x, 8})) << x;
  }
}

TEST_F(DropDownBevelInputTest, TheButtonOpensThePopupUnderTheWholeEdit) {
  ClockNow.Advance(1000);
  ASSERT_NE(Edit->Button(), nullptr);
  ASSERT_TRUE(Headless::Click(*Edit->Button()));
  ASSERT_TRUE(Open());
  // Under the window, bevel and all, from its left edge.
  const TPoint window = Edit->ClientToScreen(TPoint{-2, -2});
  EXPECT_EQ(Popup().Left(), window.X);
  // The pop-up's top overlaps the edit window's last row by one pixel.
  EXPECT_EQ(Popup().Top(), window.Y + Edit->Height() - 1);
}

TEST_F(DropDownBevelInputTest, APressOnTheBevelLeavesTheCaretWhereItIs) {
  ASSERT_TRUE(Edit->Focused());
  Edit->SetSelStart(1);
  Edit->SetSelLength(0);
  // Client x = -1 lies on the 2-pixel left bevel, so the press moves nothing. x = 0 is the client
  // area's first pixel and moves the caret to 0.
  ClickAt(*Edit, {-1, 8});
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 0);
  ClickAt(*Edit, {0, 8});
  EXPECT_EQ(Edit->SelStart(), 0) << "the client area's first pixel";
}

} // namespace
