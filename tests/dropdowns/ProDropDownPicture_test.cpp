// What the drop-down shows, read from rendered pictures at sample points (never text pixels).
#include "DropDownFixture.h"

#include "support/ControlPicture.h"

#include <cstdlib>

namespace {

// A kind with nothing in its pop-up but the bars: the background shows everywhere else.
class TBareDropDown : public TProCustomDropDown {
public:
  using TProCustomDropDown::TProCustomDropDown;
};

// Compares red, green and blue separately, each within the tolerance. The channels are cast to int
// before subtracting because unsigned subtraction would wrap around instead of going negative.
bool Near(TColor a, TColor b, int tolerance) {
  auto d = [](unsigned x, unsigned y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
  return d(GetRValue(a), GetRValue(b)) <= tolerance && d(GetGValue(a), GetGValue(b)) <= tolerance &&
         d(GetBValue(a), GetBValue(b)) <= tolerance;
}

// Adds a bare drop-down at fixed bounds with a 160 x 120 pop-up, so that the sample points below
// are coordinates in a picture of that size.
class DropDownPictureTest : public TDropDownTest {
protected:
  void SetUp() override {
    TDropDownTest::SetUp();
    Bare = new TBareDropDown(Form);
    Bare->SetName("Bare");
    Bare->SetParent(Form);
    Bare->SetBounds(40, 80, 200, 21);
    Bare->Font().SetName("DejaVu Sans");
    Bare->SetDropDownWidth(160);
    Bare->SetDropDownHeight(120);
    Form->Show();
  }
  // Advances the fake clock by 1000 ms before opening, so an opening right after a close is not
  // taken as part of the same press (see the 250 ms rule in the pop-up tests). It then renders the
  // pop-up form, not the edit.
  TBitmap OpenPicture() {
    ClockNow.Advance(1000);
    Bare->ShowDropDown();
    EXPECT_TRUE(Bare->DroppedDown());
    return RenderPicture(*Bare->DropDownForm());
  }
  TBareDropDown* Bare = nullptr;
};

TEST_F(DropDownPictureTest, Office2003BluePopupWithHeaderAndFooter) {
  Bare->SetComponentStyle(tsOffice2003Blue);
  const TBitmap p = OpenPicture();
  ASSERT_EQ(p.Width(), 160);
  ASSERT_EQ(p.Height(), 120);
  // The pop-up: a black one-pixel outline, white inside.
  EXPECT_EQ(p.Pixel(0, 60), clBlack);
  EXPECT_EQ(p.Pixel(159, 60), clBlack);
  EXPECT_EQ(p.Pixel(80, 0), clBlack);
  EXPECT_EQ(p.Pixel(80, 119), clBlack);
  EXPECT_EQ(p.Pixel(80, 60), clWhite);
  EXPECT_EQ(p.Pixel(1, 60), clWhite);
  // The header (y 1 .. 22): inner outline, shading, inner outline, black bottom line.
  const int hTop = 1, hBottom = 1 + 22;
  EXPECT_EQ(p.Pixel(80, hTop), TColor(0xCCCCCC));
  EXPECT_TRUE(Near(p.Pixel(80, hTop + 1), 0xFCE1CB, 8)) << std::hex << p.Pixel(80, hTop + 1);
  EXPECT_TRUE(Near(p.Pixel(80, hBottom - 3), 0xE0A57D, 8)) << std::hex << p.Pixel(80, hBottom - 3);
  EXPECT_EQ(p.Pixel(80, hBottom - 2), TColor(0xCCCCCC));
  EXPECT_EQ(p.Pixel(80, hBottom - 1), clBlack);
  // The footer (its bottom at y 118): top line, inner outline, the grip's dots.
  const int fTop = 119 - 22, fBottom = 119;
  EXPECT_EQ(p.Pixel(80, fTop), TColor(0x962D00));
  EXPECT_EQ(p.Pixel(80, fTop + 1), TColor(0xEAD5CC));
  // L is 142 and B is 22. The grip dot checks therefore land at (147, 115) in white and (146, 114)
  // in the dark colour.
  const int L = 1 + 158 - 1 - 16, B = fBottom - fTop; // in the footer's own coordinates
  EXPECT_EQ(p.Pixel(L + 5, fTop + B - 4), clWhite);
  EXPECT_EQ(p.Pixel(L + 4, fTop + B - 5), TColor(0x962D00));
}

TEST_F(DropDownPictureTest, LunaBackgroundRunsLeftToRight) {
  Bare->DropDownHeader().SetVisible(false);
  Bare->DropDownFooter().SetVisible(false);
  const TBitmap p = OpenPicture();
  // With header and footer hidden, rows of the background are sampled at x 1 and x 158. The left
  // end is exact and the right end is allowed 1 of rounding.
  EXPECT_EQ(p.Pixel(1, 60), TColor(0xF3E5DA));
  EXPECT_TRUE(Near(p.Pixel(158, 60), 0xF0DED0, 1)) << std::hex << p.Pixel(158, 60);
}

TEST_F(DropDownPictureTest, AThickBorderStartsOnePixelIn) {
  Bare->DropDownHeader().SetVisible(false);
  Bare->DropDownFooter().SetVisible(false);
  Bare->SetDropDownBorderColor(clRed);
  Bare->SetDropDownBorderWidth(3);
  const TBitmap p = OpenPicture();
  // A border width of 3 paints columns 1 to 3 and not column 4, so the border starts one pixel in
  // from the edge.
  for (int x : {1, 2, 3})
    EXPECT_EQ(p.Pixel(x, 60), clRed) << x;
  EXPECT_NE(p.Pixel(4, 60), clRed);
  Bare->HideDropDown(false);
  Bare->SetDropDownBorderWidth(0);
  // After closing, a width of 0 leaves column 0 without the red border colour.
  const TBitmap none = OpenPicture();
  EXPECT_NE(none.Pixel(0, 60), clRed) << "no border";
}

TEST_F(DropDownPictureTest, FlatArrowButtonInItsColoursAndHot) {
  TDropDownEditButton& button = *Bare->Button();
  button.FButtonColor = clWhite;
  button.FButtonColorHot = clYellow;
  button.FButtonTextColor = clNavy;
  button.FButtonTextColorHot = clNavy;
  // The button's top-left corner in Bare's coordinates. The offsets (8, 8) fall inside the arrow's
  // triangle and (14, 12) on the face.
  const TPoint at{button.Left(), button.Top()};
  TBitmap p = RenderPicture(*Bare);
  EXPECT_EQ(p.Pixel(at.X + 8, at.Y + 8), clNavy) << "inside the triangle";
  EXPECT_EQ(p.Pixel(at.X + 14, at.Y + 12), clWhite) << "the face";
  // Moving the mouse over the button's inner control makes it hot. The face turns yellow while the
  // triangle stays navy, since the hot text colour is the same navy.
  Headless::MouseMove(*button.Button(), {3, 3});
  p = RenderPicture(*Bare);
  EXPECT_EQ(p.Pixel(at.X + 14, at.Y + 12), clYellow) << "hot";
  EXPECT_EQ(p.Pixel(at.X + 8, at.Y + 8), clNavy);
}

TEST_F(DropDownPictureTest, EditFramesDisabledByColourAndByFocus) {
  Bare->SetEnabled(false);
  TBitmap p = RenderPicture(*Bare);
  // Disabled, the frame is silver at (0, 10) and at (100, 20), which is the bottom row of the
  // 21-high control.
  EXPECT_EQ(p.Pixel(0, 10), clSilver);
  EXPECT_EQ(p.Pixel(100, 20), clSilver);
  Bare->SetEnabled(true);
  Bare->SetBorderColor(clRed);
  Bare->SetFocusBorderColor(clLime);
  // The focus goes elsewhere first, so the frame shows the unfocused border colour before the
  // focused one is checked.
  Other->SetFocus();
  p = RenderPicture(*Bare);
  EXPECT_EQ(p.Pixel(0, 10), clRed);
  Bare->SetFocus();
  p = RenderPicture(*Bare);
  EXPECT_EQ(p.Pixel(0, 10), clLime) << "focused";
}

TEST_F(DropDownPictureTest, EditorOffValueStandsOnTheHighlight) {
  Bare->SetText("value");
  Bare->SetEditorEnabled(false);
  Bare->SetFocus();
  const TBitmap p = RenderPicture(*Bare);
  // With the editor off and the focus on the control, the value area is filled with the highlight
  // colour. It is sampled near both ends, at x 3 and x Width() - 20. ColorToRGB turns the system
  // colour constant into the RGB value the bitmap holds.
  EXPECT_EQ(p.Pixel(3, 4), ColorToRGB(clHighlight));
  EXPECT_EQ(p.Pixel(Bare->Width() - 17 - 3, 4), ColorToRGB(clHighlight));
}

TEST_F(DropDownPictureTest, ProButtonHotPressedAndChecked) {
  TProButtonAppearance look;
  look.SetColor(clWhite);
  look.SetColorHot(0x00FFFF);
  look.SetColorDown(0x00FF00);
  look.SetBorderColorHot(clBlue);
  look.Font().SetName("DejaVu Sans");
  auto* button = new TProButton(Form);
  button->SetParent(Form);
  button->SetBounds(10, 200, 60, 22);
  // The button keeps a pointer to the local appearance, so look must stay alive while the button
  // paints in this test.
  button->FAppearance = &look;
  TBitmap p = RenderPicture(*button);
  EXPECT_EQ(p.Pixel(2, 2), clWhite);
  Headless::MouseMove(*button, {5, 5});
  p = RenderPicture(*button);
  EXPECT_EQ(p.Pixel(2, 2), TColor(0x00FFFF)) << "hot";
  // When hot, the corner pixel takes the hot border colour.
  EXPECT_EQ(p.Pixel(0, 0), clBlue);
  Headless::MouseDown(*button, {5, 5});
  p = RenderPicture(*button);
  EXPECT_EQ(p.Pixel(2, 2), TColor(0x00FF00)) << "pressed";
  // Releasing and leaving end the pressed and hot states, so the checked look is sampled on its
  // own.
  Headless::MouseUp(*button, {5, 5});
  Headless::MouseLeave();
  button->SetStyle(tasCheck);
  button->SetDown(true);
  p = RenderPicture(*button);
  EXPECT_EQ(p.Pixel(2, 2), look.ColorChecked()) << "checked";
  EXPECT_EQ(p.Pixel(0, 0), look.BorderColorChecked());
}

TEST_F(DropDownPictureTest, NoPopupColourLeavesTheFormsBackgroundAndNoBorderGivesTheHeaderItsSides) {
  Bare->SetDropDownColor(clNone);
  Bare->DropDownFooter().SetVisible(false);
  Bare->DropDownHeader().SetBorderColor(clRed);
  Bare->DropDownHeader().SetBorderWidth(3);
  Bare->SetDropDownBorderColor(clBlack); // the Luna look has none
  // Red in the header's first three columns at mid-height: its left side.
  auto sideShows = [](const TBitmap& p, int headerLeft) {
    for (int x = headerLeft; x < headerLeft + 3; ++x)
      if (p.Pixel(x, 11) == clRed) return true;
    return false;
  };
  TBitmap p = OpenPicture();
  // With clNone as the pop-up colour nothing is filled, and the form's own colour shows through.
  EXPECT_EQ(p.Pixel(80, 80), ColorToRGB(Bare->DropDownForm()->Color())) << "no fill";
  EXPECT_FALSE(sideShows(p, 1)) << "inside a pop-up border the header draws its bottom line only";
  Bare->HideDropDown(false);
  // Without a pop-up border the header starts at column 0, not column 1, so the scan start moves
  // with it.
  Bare->SetDropDownBorderWidth(0);
  p = OpenPicture();
  EXPECT_TRUE(sideShows(p, 0)) << "without one, its sides too";
}

TEST_F(DropDownPictureTest, ABarDrawnByItsHandlerShowsOnlyThatAndItsButtons) {
  Bare->DropDownHeader().SetCaption("Caption");
  Bare->DropDownHeader().Buttons().Add()->SetCaption("X");
  Bare->OnDrawHeader = [](TObject*, TCanvas& canvas, TRect r) {
    canvas.Brush().SetColor(clLime);
    canvas.FillRect(r);
  };
  const TBitmap p = OpenPicture();
  TProHeader* header = Bare->DropDownForm()->Header();
  ASSERT_NE(header, nullptr);
  const TRect button = header->ButtonList().Items(0)->BoundsRect();
  int other = 0;
  // Scans every pixel of the header area inside the one-pixel pop-up border. Subtracting 1 from x
  // and y gives header coordinates, so each pixel can be tested against the button's bounds.
  for (int y = 1; y < 1 + header->Height(); ++y)
    for (int x = 1; x < 159; ++x) {
      const TPoint at{x - 1, y - 1}; // in the header
      if (!button.Contains(at) && p.Pixel(x, y) != clLime) ++other;
    }
  // The handler filled the whole rectangle lime, so any other colour outside the button would be
  // something the header drew itself.
  EXPECT_EQ(other, 0) << "no caption, image or border of its own";
}

TEST_F(DropDownPictureTest, AnUnsetHotColourPaintsNoFace) {
  TDropDownEditButton& button = *Bare->Button();
  button.FButtonColor = clRed;
  button.FButtonTextColor = clNavy;
  Headless::MouseMove(*button.Button(), {3, 3});
  const TBitmap p = RenderPicture(*Bare);
  // No hot colour is set, yet the button is hot. The face is then not painted in the normal red.
  EXPECT_NE(p.Pixel(button.Left() + 14, button.Top() + 12), clRed);
}

} // namespace
