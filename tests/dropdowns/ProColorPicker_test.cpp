// The colour picker with its palette, honeycomb and spectrum: values and texts, choosing by
// mouse, keys and wheel, Esc and a click elsewhere, and the pictures at sample points.
#include "dropdowns/ProColorPickerDropDown.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/FormOnClock.h"

#include <set>

namespace {

class ColorPickerTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Pick = new TProColorPickerDropDown(Form);
    Pick->SetName("Pick");
    Pick->SetParent(Form);
    Pick->SetBounds(20, 20, 180, 21);
    Pick->Font().SetName("DejaVu Sans");
    // OnSelect only counts into Selects, so each test can check exactly how many times a call
    // fired the event.
    Pick->OnSelect = [this](TObject*) { ++Selects; };
    // Other is a second focusable control far below the picker, and clicking it is how the tests
    // take activation away from an open drop-down.
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(20, 260, 80, 21);
    Form->Show();
  }
  void Open() {
    // Every opening first moves the test clock on by 1000, so successive openings within one test
    // each start at a later clock time.
    ClockNow.Advance(1000);
    Pick->ShowDropDown();
    // An ASSERT inside this void helper only returns from Open itself, not from the test, so a
    // caller carries on after a failed opening.
    ASSERT_TRUE(Pick->DropDownForm()->Visible());
  }
  bool IsOpen() { return Pick->DropDownForm()->Visible(); }
  // The mouse is moved to the point before the press and release, so the control sees the hover
  // first, as a real click would give it.
  void ClickAt(TControl& c, TPoint p) {
    Headless::MouseMove(c, p);
    Headless::MouseDown(c, p);
    Headless::MouseUp(c, p);
  }

  TProColorPickerDropDown* Pick = nullptr;
  TEdit* Other = nullptr;
  int Selects = 0;
};

TEST_F(ColorPickerTest, ValuesAndTheirTexts) {
  EXPECT_EQ(Pick->Colors().Count(), 0) << "no colours at run time";
  Pick->AddDefaultColors();
  ASSERT_EQ(Pick->Colors().Count(), 16);
  // Index 9 of the default list is red. TColor keeps red in its low byte, which is why red is
  // 0x0000FF here and "#FF0000" in the HTML form below.
  Pick->SetItemIndex(9);
  EXPECT_EQ(Pick->SelectedColor(), 0x0000FFu);
  EXPECT_EQ(Pick->SelectedColorText(), "Red");
  EXPECT_EQ(Selects, 1);

  Pick->SetItemIndex(-1);
  EXPECT_EQ(Pick->SelectedColor(), 0x0000FFu) << "-1 keeps the colour";
  EXPECT_EQ(Selects, 2) << "and still fires";
  // 16 equals Count, one past the last item, so the call is dropped: the index stays at the -1 set
  // above and no event fires.
  Pick->SetItemIndex(16);
  EXPECT_EQ(Pick->ItemIndex(), -1) << "Colors.Count is ignored";
  EXPECT_EQ(Selects, 2);

  // Setting a colour looks it up in the list: green in the middle byte is item 10, whose caption
  // is "Lime".
  Pick->SetSelectedColor(0x00FF00);
  EXPECT_EQ(Pick->ItemIndex(), 10);
  EXPECT_EQ(Selects, 3);
  // An unlisted colour changes the value but keeps index 10. Once the style is discrete and the
  // form is HTML, the text shows the value itself: bytes 12, 34, 56 from low to high read back as
  // #563412.
  Pick->SetSelectedColor(0x123456);
  EXPECT_EQ(Pick->ItemIndex(), 10) << "no match keeps the index";
  EXPECT_EQ(Pick->SelectedColorText(), "Lime") << "the list shows the item's caption";
  Pick->SetColorSelectionStyle(csDiscrete);
  Pick->SetColorValueText(cvtHTML);
  EXPECT_EQ(Pick->SelectedColorText(), "#563412");

  struct TCase {
    TColor Color;
    TColorValueText Form;
    const char* Text;
  };
  // Each case gives a colour, a text form and the expected text. cvtHex prints the stored value,
  // cvtHTML reverses it to #RRGGBB, and cvtRGB gives decimal parts. A value with no web name falls
  // back to the HTML text under cvtWebName, and cvtNone gives an empty string.
  const TCase cases[] = {
      {clRed, cvtHex, "0000FF"},   {clRed, cvtWebName, "clWebRed"}, {clRed, cvtRGB, "Red:255,Green:0,Blue:0"},
      {clRed, cvtHTML, "#FF0000"}, {clBtnFace, cvtHex, "FF00000F"}, {0x010203, cvtWebName, "#030201"},
      {clRed, cvtNone, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ColorValueText(c.Color, c.Form), c.Text);
  }
  // clBtnFace in the other forms is its system colour's RGB.
  const TColor face = ColorToRGB(clBtnFace);
  // For the HTML and RGB forms a system colour is first resolved with ColorToRGB, so the expected
  // texts are built from the resolved value rather than fixed.
  const std::string html = ColorValueText(clBtnFace, cvtHTML);
  EXPECT_EQ(html, ColorValueText(face, cvtHTML));
  EXPECT_EQ(ColorValueText(clBtnFace, cvtRGB), "Red:" + std::to_string(GetRValue(face)) +
                                                   ",Green:" + std::to_string(GetGValue(face)) +
                                                   ",Blue:" + std::to_string(GetBValue(face)));
  const std::string web = ColorValueText(clBtnFace, cvtWebName);
  // Which text comes back depends on the resolved face colour: either some clWeb name or, with
  // none matching, the same text as the HTML form.
  EXPECT_TRUE(web == html || web.rfind("clWeb", 0) == 0);

  int count = 0;
  // WebColors returns the table and writes its length through count; putting the colours into a
  // set checks that none appears twice.
  const TWebColor* webColors = WebColors(count);
  ASSERT_EQ(count, 138);
  std::set<TColor> distinct;
  for (int i = 0; i < count; ++i)
    distinct.insert(webColors[i].Color);
  EXPECT_EQ(distinct.size(), 138u) << "no value twice";
}

TEST_F(ColorPickerTest, PaletteLayoutSelectionAndKeys) {
  TCustomColorSelector palette(nullptr);
  int events = 0;
  palette.OnItemSelect = [&](TObject*) { ++events; };
  // LayoutItems sizes the control from its items: 100 x 50 with none, 165 x 84 once the default
  // palette's 60 boxes are in.
  palette.LayoutItems();
  EXPECT_EQ(palette.Width(), 100);
  EXPECT_EQ(palette.Height(), 50) << "no items";
  palette.AddDefaultPalette();
  palette.LayoutItems();
  EXPECT_EQ(palette.Width(), 165);
  EXPECT_EQ(palette.Height(), 84);
  // Boxes step 16 pixels across; items 0 to 9 form the first row, so item 10 starts the second.
  EXPECT_EQ(palette.Items().Items(1)->Rect().Left - palette.Items().Items(0)->Rect().Left, 16);
  EXPECT_EQ(palette.Items().Items(10)->Rect().Top - palette.Items().Items(0)->Rect().Bottom, 4)
      << "a gap under the first row";
  EXPECT_EQ(palette.Items().Items(20)->Rect().Top, palette.Items().Items(10)->Rect().Bottom)
      << "shade rows touch";

  palette.SetSelectedColor(0x7F7F7F);
  // With 10 boxes to a row, index 11 is the second box of the second row.
  EXPECT_EQ(palette.ItemIndex(), 11) << "row 2, column 2, not row 6";
  EXPECT_EQ(events, 1);
  palette.SetSelectedColor(0x123456);
  EXPECT_EQ(palette.ItemIndex(), -1);
  EXPECT_EQ(events, 1) << "no box has it: no event";
  // 60 is the box count, so the call is dropped and the -1 left by the unmatched colour stays.
  palette.SetItemIndex(60);
  EXPECT_EQ(palette.ItemIndex(), -1) << "at or past the count is ignored";

  struct TKeyCase {
    int From;
    std::uint16_t Key;
    bool Editor, Dropped;
    int To;
  };
  // Each case sets From, presses Key with the editor and dropped flags, and expects To. Dropped,
  // Up and Down move by a row of 10 (15 to 5, 5 to 15); not dropped, they step by one (15 to 14,
  // 15 to 16). End goes to 59 and Home or PageUp to 0. Left with the editor flag moves only when
  // dropped. Down from none picks 0, while Left from none stays -1.
  const TKeyCase keys[] = {
      {5, VK_UP, false, true, 5}, // the first row: no box above
      {15, VK_UP, false, true, 5},    {5, VK_DOWN, false, true, 15},    {-1, VK_DOWN, false, true, 0},
      {15, VK_UP, false, false, 14},  {15, VK_DOWN, false, false, 16},  {15, VK_HOME, false, false, 0},
      {15, VK_PRIOR, false, true, 0}, {15, VK_END, false, true, 59},    {15, VK_LEFT, true, false, 15},
      {15, VK_LEFT, true, true, 14},  {15, VK_RIGHT, false, false, 16}, {-1, VK_LEFT, false, true, -1},
  };
  for (const TKeyCase& k : keys) {
    SCOPED_TRACE(std::to_string(k.From) + " key " + std::to_string(k.Key));
    // Clearing to -1 first gives every case the same start; for From = -1 only this clear runs.
    palette.SetItemIndex(-1);
    if (k.From >= 0) palette.SetItemIndex(k.From);
    palette.HandleKeyDown(k.Key, k.Editor, k.Dropped);
    EXPECT_EQ(palette.ItemIndex(), k.To);
  }
}

// White is cell 64, whose centre the picture test places at (91, 80). CellAt hits within a radius
// of a centre, while (2, 2) lies outside every cell.
TEST_F(ColorPickerTest, CubeCellsHitsAndHint) {
  TProColorCubePanel cube(nullptr);
  cube.SetSelectedColor(0xFFFFFF);
  EXPECT_EQ(cube.SelectedIndex(), 64);
  cube.SetSelectedColor(0x123456);
  EXPECT_EQ(cube.SelectedIndex(), -1);
  EXPECT_EQ(cube.Cell(70).Center.X, 163);
  EXPECT_EQ(cube.CellAt(91, 80), 64);
  EXPECT_EQ(cube.CellAt(97, 80), 64) << "6 pixels away still hits";
  EXPECT_EQ(cube.CellAt(2, 2), -1);
}

TEST_F(ColorPickerTest, PaletteStyleChoosesByMouseKeysAndWheel) {
  Pick->SetColorSelectionStyle(csDiscrete);
  Open();
  TCustomColorSelector& pal = *Pick->Palette();
  // The drop-down form is the palette plus 2 in each direction.
  EXPECT_EQ(Pick->DropDownForm()->Width(), 165 + 2);
  EXPECT_EQ(Pick->DropDownForm()->Height(), 84 + 2);
  // A click on row 1, column 2 (black) takes it and closes.
  ClickAt(pal, {26, 10});
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), 0x000000u);
  // The colour black came from the palette, and the picker has no colour list here, so its own
  // index stays -1.
  EXPECT_EQ(Pick->ItemIndex(), -1);
  EXPECT_GE(Selects, 1);

  // Keys in the open palette move without closing; Esc gives back the colour of the opening.
  Open();
  // Down from box 1 moves a row to box 11, and the picker's colour follows it while the list is
  // still open.
  Headless::PressKey(*Pick, VK_DOWN);
  EXPECT_TRUE(IsOpen()) << "moving with keys keeps it open";
  EXPECT_EQ(pal.ItemIndex(), 11);
  EXPECT_EQ(Pick->SelectedColor(), 0x7F7F7Fu);
  Headless::PressKey(*Pick, VK_ESCAPE);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), 0x000000u) << "Esc restores";

  // Hot by the wheel, Enter takes the hot box.
  Open();
  // Two notches of -120 over the open picker make a palette box hot; Enter then takes that hot box
  // and closes.
  Headless::MouseWheel(*Pick, {5, 5}, -120);
  Headless::MouseWheel(*Pick, {5, 5}, -120);
  EXPECT_GE(pal.ItemHot(), 0);
  const int hot = pal.ItemHot();
  Headless::PressKey(*Pick, VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), pal.Items().Items(hot)->Color());

  // A click elsewhere cancels.
  Open();
  // End jumps to box 59, 0x064897, applied live. Clicking Other drops the list and gives back the
  // colour that Enter had taken.
  Headless::PressKey(*Pick, VK_END);
  EXPECT_EQ(Pick->SelectedColor(), 0x064897u);
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), pal.Items().Items(hot)->Color());

  // Closed: the wheel selects.
  Pick->SetFocus();
  // With the drop-down closed and the picker focused, one notch down selects the box after the
  // current one.
  const int before = pal.ItemIndex();
  Headless::MouseWheel(*Pick, {5, 5}, -120);
  EXPECT_EQ(pal.ItemIndex(), before + 1);
}

TEST_F(ColorPickerTest, CubeAndSpectrumPicksCloseWithIndexMinusOne) {
  Pick->AddDefaultColors();
  Pick->SetItemIndex(3);
  Pick->SetColorSelectionStyle(csColorCube);
  Open();
  TProColorCubePanel& cube = *Pick->Cube();
  EXPECT_EQ(cube.Width(), 182);
  // (2, 2) hits no cell, so the click picks nothing and the drop-down stays open.
  ClickAt(cube, {2, 2});
  EXPECT_TRUE(IsOpen()) << "between cells: nothing";
  Headless::MouseMove(cube, {127, 140});
  EXPECT_EQ(cube.HotIndex(), 127);
  // Cell 127 holds 0x2100A5: red A5 is 165 and blue 21 is 33, matching the hint.
  EXPECT_EQ(cube.Hint(), "Red: 165,  Green: 0,  Blue: 33");
  Headless::MouseMove(cube, {2, 2});
  EXPECT_EQ(cube.HotIndex(), 127) << "a gap keeps the hot cell";
  EXPECT_EQ(cube.Hint(), "");
  ClickAt(cube, {91, 80});
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), 0xFFFFFFu);
  EXPECT_EQ(Pick->ItemIndex(), -1) << "a pick leaves no named colour chosen";

  Pick->SetColorSelectionStyle(csSpectrum);
  Open();
  TProColorSpectrumPanel& spec = *Pick->Spectrum();
  EXPECT_EQ(spec.Width(), 150);
  EXPECT_EQ(spec.Height(), 174);
  // The spectrum image shows the eyedropper cursor, whose hot spot is registered at (1, 30).
  EXPECT_TRUE(Headless::ShowsCursor(*spec.SpectrumImage(), crEyeDropper));
  EXPECT_EQ(Screen->CursorHotSpot(crEyeDropper), (TPoint{1, 30}));
  // mended: a press without a move before it takes the pixel under it.
  const TColor under = spec.SpectrumImage()->Picture().Bitmap().Pixel(64, 64);
  Headless::MouseDown(*spec.SpectrumImage(), {64, 64});
  Headless::MouseUp(*spec.SpectrumImage(), {64, 64});
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->SelectedColor(), under);
  EXPECT_NE(under, clNone);
  EXPECT_EQ(Pick->ItemIndex(), -1);
}

TEST_F(ColorPickerTest, Pictures) {
  // The honeycomb's corner cells and its white centre.
  TProColorCubePanel& cube = [&]() -> TProColorCubePanel& {
    Pick->SetColorSelectionStyle(csColorCube);
    Open();
    return *Pick->Cube();
  }();
  TBitmap p = RenderPicture(cube);
  const struct {
    TPoint At;
    TColor Color;
  } cells[] = {{{55, 20}, 0x663300},  {{127, 20}, 0x660000},  {{19, 80}, 0x003300}, {{163, 80}, 0x660066},
               {{55, 140}, 0x003366}, {{127, 140}, 0x2100A5}, {{91, 80}, 0xFFFFFF}};
  for (const auto& c : cells)
    EXPECT_EQ(p.Pixel(c.At.X, c.At.Y), c.Color) << c.At.X << "," << c.At.Y;
  // Selected: black and white outlines; hot: $0000FF.
  cube.SetSelectedColor(0x663300);
  Headless::MouseMove(cube, {127, 20});
  p = RenderPicture(cube);
  // The selected cell at (55, 20) has a black outline 5 pixels left of its centre with white just
  // inside; the hovered cell at (127, 20) has a 0x0000FF outline instead.
  EXPECT_EQ(p.Pixel(55 - 5, 20), clBlack);
  EXPECT_EQ(p.Pixel(55 - 4, 20), clWhite);
  EXPECT_EQ(p.Pixel(127 - 5, 20), 0x0000FFu);
  EXPECT_EQ(p.Pixel(127 - 4, 20), clWhite);
  Pick->HideDropDown(true);

  // The palette's boxes and frames.
  Pick->SetColorSelectionStyle(csDiscrete);
  Open();
  TCustomColorSelector& pal = *Pick->Palette();
  p = RenderPicture(pal);
  EXPECT_EQ(p.Pixel(26, 10), 0x000000u);
  EXPECT_EQ(p.Pixel(154, 74), 0x064897u);
  pal.SetHotItem(0);
  Pick->SetSelectedColor(0x064897);
  pal.SetSelectedColor(0x064897);
  p = RenderPicture(pal);
  // Box 59 is selected and box 0 is hot; the outer ring is sampled at the rect's left edge and the
  // inner ring one pixel in.
  const TRect sel = pal.Items().Items(59)->Rect();
  EXPECT_EQ(p.Pixel(sel.Left, sel.Top + 5), 0x0000FFu) << "selected outer";
  EXPECT_EQ(p.Pixel(sel.Left + 1, sel.Top + 5), 0x94E2FFu) << "selected inner";
  const TRect hot = pal.Items().Items(0)->Rect();
  EXPECT_EQ(p.Pixel(hot.Left, hot.Top + 5), 0x3694F2u) << "hot outer";
  Pick->HideDropDown(false);

  // The spectrum's selected box in the colour of the pixel pressed.
  Pick->SetColorSelectionStyle(csSpectrum);
  Open();
  TProColorSpectrumPanel& spec = *Pick->Spectrum();
  // The pixel is taken from the spectrum's bitmap at (20, 40). A move and press pick it, and the
  // reopened panel paints its selected box in that colour.
  const TColor under = spec.SpectrumImage()->Picture().Bitmap().Pixel(20, 40);
  Headless::MouseMove(*spec.SpectrumImage(), {20, 40});
  Headless::MouseDown(*spec.SpectrumImage(), {20, 40});
  ASSERT_EQ(Pick->SelectedColor(), under);
  Open();
  p = RenderPicture(spec);
  const TRect box = spec.SelectedRect();
  EXPECT_EQ(p.Pixel((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), under);
  // The picture: white at the top, black at the bottom, red at the middle of the left edge.
  EXPECT_EQ(p.Pixel(11 + 40, 10), clWhite);
  EXPECT_EQ(p.Pixel(11 + 40, 10 + 127), clBlack);
  Pick->HideDropDown(false);

  // The edit area: a 14 x 14 box of the colour; no box and no text for clNone.
  Pick->SetSelectedColor(0x00FF00);
  p = RenderPicture(*Pick);
  // The colour box is 14 pixels tall, centred with one extra pixel down; a 21-pixel picker gives
  // (21 - 14) / 2 + 1 = 4.
  const int top = (Pick->Height() - 14) / 2 + 1;
  EXPECT_EQ(p.Pixel(5, top), clBlack) << "the box's pen";
  EXPECT_EQ(p.Pixel(5 + 7, top + 7), 0x00FF00u);
  // clNone draws neither the black pen nor the fill.
  Pick->SetSelectedColor(clNone);
  p = RenderPicture(*Pick);
  EXPECT_NE(p.Pixel(5 + 7, top + 7), 0x00FF00u);
  EXPECT_NE(p.Pixel(5, top), clBlack);
}

} // namespace
