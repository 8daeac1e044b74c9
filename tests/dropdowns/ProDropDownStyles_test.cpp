// The colour styles: one table over the sixteen styles, the colour tones and the selection presets.
#include "DropDownFixture.h"

#include "support/PixelTools.h"

namespace {

class DropDownStylesTest : public TDropDownTest {};

// Marks a row whose style must leave the pop-up border colour as it was; the check in the loop
// swaps it for 0x123456, the colour set just before each style.
constexpr TColor Kept = 0x3FFFFFFF;

// Each table row is one style, and each column is compared with one getter, so the fields must
// keep the same order as the values in the rows.
TEST_F(DropDownStylesTest, EachStyleColoursPopupBarsAndButtons) {
  struct TCase {
    TZUZStyle Style;
    TColor Color, ColorTo, Border; // pop-up
    TColor HeaderColor, HeaderTo, HeaderFont, HeaderBorder;
    TColor FooterColor, FooterTo, FooterBorder;
    // Hot colour and hot border of the drop-down button, read back through ButtonAppearance.
    TColor ButtonColor, ButtonColorTo, ButtonHot, ButtonHotBorder;
  } cases[] = {
      {tsOffice2003Blue, 0xFFFFFF, clNone, Kept, 0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0xFCE1CB, 0xE0A57D,
       0x962D00, 0xFCE1CB, 0xE0A57D, 0xEBFDFF, 0x99CEDB},
      {tsOffice2003Silver, 0xFFFFFF, clNone, Kept, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C, 0xECE2E1, 0xB39698,
       0x947C7C, 0xECE2E1, 0xB39698, 0xEBFDFF, 0x99CEDB},
      {tsOffice2003Olive, 0xFFFFFF, clNone, clNone, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, 0xCFF0EA,
       0x8CC0B1, 0x588060, 0xCFF0EA, 0x8CC0B1, 0xEBFDFF, 0x99CEDB},
      {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, clNone, 0x808080, 0x808080, 0xFFFFFF, 0x808080, 0x808080,
       0x808080, 0x808080, 0xFFFFFF, 0xC9D1D5, 0xD2BDB6, 0x808080},
      {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, clNone, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFEFE3,
       0xFFD2AF, 0xFFD2AF, 0xFFEFE3, 0xFFDDC4, 0xEBFDFF, 0x99CEDB},
      {tsOffice2007Obsidian, 0xFFFFFF, clNone, clNone, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0xF2F1F0,
       0xC9C2BD, 0x5C534C, 0xF2F1F0, 0xC9C2BD, 0xEBFDFF, 0x99CEDB},
      {tsWindowsXP, 0xFFFFFF, clNone, Kept, 0xFFFFFF, clBtnFace, 0x000000, 0x808080, 0xFFFFFF, clBtnFace,
       0x808080, 0xFFFFFF, clBtnFace, 0xEFD3C6, clHighlight},
      {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0xEBEEEF, 0x7E9898,
       0x962D00, 0xFFFFFF, 0xDFEDF0, 0xEBFDFF, 0x99CEDB},
      {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, clNone, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0xF8F7F6,
       0xE8E0DB, 0x74706F, 0xF9F8F8, 0xE4E2DF, 0xEBFDFF, 0x99CEDB},
      {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA, 0xFFFAF0,
       0xFFFDF9, 0xFCF2DA, 0xFFFDF9, 0xFFFAF0, 0xFEF9F0, 0xFCF2DA},
      {tsWindows7, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB,
       0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFDFBFA, 0xFBD6B8},
      {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080, clBtnFace, clBtnFace, 0x000000, clNone, clBtnFace, clBtnFace,
       clNone, clBtnFace, clBtnFace, 0xC0C0C0, 0x808080},
      {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F, 0xFDF6EF,
       0xF0DAC7, 0xC7B29F, 0xFDF6EF, 0xF0DAC7, 0x8AE3FD, 0x58CAF1},
      {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8, 0xFFFFFF,
       0xEDE5E0, 0xD2CDC8, 0xFFFFFF, 0xEDE5E0, 0x8AE3FD, 0x58CAF1},
      {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D, 0xBFBFBF,
       0x919191, 0x6D6D6D, 0xBFBFBF, 0x919191, 0x8AE3FD, 0x58CAF1},
  };
  // The rows run one after another on one edit, so each style is applied on top of the previous
  // style's colours. That is why the border is reset on every pass.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    // The border is set before the style so that a Kept row can show the style left it alone. For
    // tsOffice2003Blue it stays 0x123456; for tsOffice2003Olive it becomes clNone.
    Edit->SetDropDownBorderColor(0x123456);
    Edit->SetComponentStyle(c.Style);
    EXPECT_EQ(Edit->GetComponentStyle(), c.Style);
    EXPECT_EQ(Edit->DropDownColor(), c.Color);
    EXPECT_EQ(Edit->DropDownColorTo(), c.ColorTo);
    EXPECT_EQ(Edit->DropDownBorderColor(), c.Border == Kept ? TColor(0x123456) : c.Border);
    EXPECT_EQ(Edit->DropDownHeader().Color(), c.HeaderColor);
    EXPECT_EQ(Edit->DropDownHeader().ColorTo(), c.HeaderTo);
    EXPECT_EQ(Edit->DropDownHeader().Font().Color(), c.HeaderFont);
    EXPECT_EQ(Edit->DropDownHeader().BorderColor(), c.HeaderBorder);
    EXPECT_EQ(Edit->DropDownFooter().Color(), c.FooterColor);
    EXPECT_EQ(Edit->DropDownFooter().ColorTo(), c.FooterTo);
    // The table has no footer-font column, so the footer font is checked against HeaderFont: every
    // style must give both bars the same font colour.
    EXPECT_EQ(Edit->DropDownFooter().Font().Color(), c.HeaderFont);
    EXPECT_EQ(Edit->DropDownFooter().BorderColor(), c.FooterBorder);
    EXPECT_EQ(Edit->ButtonAppearance().Color(), c.ButtonColor);
    EXPECT_EQ(Edit->ButtonAppearance().ColorTo(), c.ButtonColorTo);
    EXPECT_EQ(Edit->ButtonAppearance().ColorHot(), c.ButtonHot);
    EXPECT_EQ(Edit->ButtonAppearance().BorderColorHot(), c.ButtonHotBorder);
  }
  // tsCustom changes nothing but the style kept.
  Edit->SetComponentStyle(tsOffice2010Black);
  // This follows tsOffice2010Black, so the checks below expect that row's header colour 0xBFBFBF
  // and hot button colour 0x8AE3FD to survive the switch.
  Edit->SetComponentStyle(tsCustom);
  EXPECT_EQ(Edit->GetComponentStyle(), tsCustom);
  EXPECT_EQ(Edit->DropDownHeader().Color(), TColor(0xBFBFBF));
  EXPECT_EQ(Edit->ButtonAppearance().ColorHot(), TColor(0x8AE3FD));
}

// The fixture's edit has no style applied, yet it must already match the tsOffice2007Luna row of
// the table above.
TEST_F(DropDownStylesTest, ANewOneHasTheLunaLook) {
  EXPECT_EQ(Edit->DropDownColor(), TColor(0xF3E5DA));
  EXPECT_EQ(Edit->DropDownColorTo(), TColor(0xF0DED0));
  EXPECT_EQ(Edit->DropDownHeader().Color(), TColor(0xFFEFE3));
  EXPECT_EQ(Edit->DropDownHeader().ColorTo(), TColor(0xFFD2AF));
  EXPECT_EQ(Edit->DropDownHeader().Font().Color(), TColor(0x723708));
}

// One call to SetColorTones must colour both the edit's border and the button's normal, hot, down
// and border colours.
TEST_F(DropDownStylesTest, ColorTonesColourTheButtonAndTheBorder) {
  TColorTones tones;
  // From the checks below, the first value of a tone is the button fill; Background's second
  // value, clRed, becomes the border of both the edit and the button. The zero entries are not
  // checked.
  tones.Background = {0x00AA00, clRed, 0};
  tones.Hover = {0x00BB00, 0, 0};
  tones.Selected = {0x00CC00, 0, 0};
  Edit->SetColorTones(tones);
  EXPECT_EQ(Edit->BorderColor(), clRed);
  // The test reads the button's F-prefixed members directly, because there is no getter to go
  // through.
  EXPECT_EQ(Edit->Button()->FButtonColor, TColor(0x00AA00));
  EXPECT_EQ(Edit->Button()->FButtonColorHot, TColor(0x00BB00));
  EXPECT_EQ(Edit->Button()->FButtonColorDown, TColor(0x00CC00));
  EXPECT_EQ(Edit->Button()->FButtonBorderColor, clRed);
}

// This test has two parts: the colour pairs each preset sets, and how DrawSelectionBackground
// paints a custom selection compared with a preset one.
TEST_F(DropDownStylesTest, SelectionPresetsAndTheirPainting) {
  struct TCase {
    TSelectionColorStyle Style;
    TColor Color, ColorTo;
  } cases[] = {{scOffice2007, 0xD7FFFD, 0x58D4FC},
               {scWindowsVista, 0xFDF8F1, 0xFCEFD5},
               {scWindows7, 0xFCEBDC, 0xFCDBC1}};
  // The loop ends on scWindows7, so the colours kept by scCustom below are that preset's 0xFCEBDC
  // pair.
  for (const TCase& c : cases) {
    Edit->SetSelectionColorStyle(c.Style);
    EXPECT_EQ(Edit->SelectionColor(), c.Color);
    EXPECT_EQ(Edit->SelectionColorTo(), c.ColorTo);
  }
  Edit->SetSelectionColorStyle(scCustom);
  EXPECT_EQ(Edit->SelectionColor(), TColor(0xFCEBDC)) << "custom keeps the colours";
  // Custom fills flat; a preset paints a face with its border.
  TBitmap flat(30, 20);
  // The bitmap is not pre-filled. A custom style must therefore cover the whole rectangle itself,
  // which is checked at both the corner and the centre.
  Edit->DrawSelectionBackground(flat.Canvas(), {0, 0, 30, 20}, 0, clWhite);
  EXPECT_EQ(flat.Pixel(0, 0), TColor(0xFCEBDC));
  EXPECT_EQ(flat.Pixel(15, 10), TColor(0xFCEBDC));
  Edit->SetSelectionColorStyle(scOffice2007);
  TBitmap face(30, 20);
  // The bitmap is filled white first, so that any pixel the preset leaves unpainted reads as
  // clWhite.
  face.Canvas().Brush().SetColor(clWhite);
  face.Canvas().FillRect({0, 0, 30, 20});
  Edit->DrawSelectionBackground(face.Canvas(), {0, 0, 30, 20}, 0, clWhite);
  // The middle of the top row is on the preset's border line, which is painted 0x8DD7D3.
  EXPECT_EQ(face.Pixel(15, 0), TColor(0x8DD7D3)) << "the border line";
  // The corner is not part of the border line and keeps the background colour passed in, here
  // clWhite.
  EXPECT_EQ(face.Pixel(0, 0), clWhite) << "the outermost corner in the background colour";
}

} // namespace
