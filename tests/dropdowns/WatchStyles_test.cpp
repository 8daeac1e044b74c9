// The clock face's presets and component-style colours: what each sets, and what it keeps.
#include "WatchFixture.h"

namespace {

class WatchStylesTest : public TWatchTest {};

// Each row gives what SetStyle must leave behind. In ShowAMPM, nullopt means the style keeps the
// value, which the loop has set to true beforehand.
TEST_F(WatchStylesTest, Presets) {
  struct TCase {
    TWatchStyle Style;
    TWatchShape Shape;
    TPointerStyle Pointer;
    TTickMarks Marks;
    TColor Background, BackgroundTo, Border;
    int BorderWidth, CenterSize, HourMarkLength, MinuteMarkLength;
    TColor HourPointer, HourShadow, SecondPointer;
    std::string HourFontName;
    std::optional<bool> ShowAMPM; // nullopt: kept
    bool ShowNumbers;
  };
  const TCase cases[] = {
      {wsClassic, wsCircle, psLine, tmAll, clWhite, clNone, clBlack, 4, 4, 8, 4, clBlack, clBtnShadow, clRed,
       "Comic Sans MS", true, true},
      {wsTower, wsRect, psPointer, tmHours, 0xB1F0FE, 0x5BCCE8, clBlack, 1, 6, 0, 0, clBlack, clBtnShadow,
       0x002BD5, "Century", std::nullopt, false},
      {wsFluorescent, wsRoundRect, psLine, tmHours, clBlack, clBlack, 0xFF3E3E, 4, 20, 10, 0, 0xFF3E3E,
       clBtnShadow, clRed, "MS Sans Serif", false, false},
      {wsEmerald, wsRect, psPointer, tmHours, 0x3AE800, clBlack, 0x3AE800, 4, 16, 0, 0, 0x40FF00, clBtnShadow,
       0x00FFFF, "MS Sans Serif", false, false},
      {wsBlueStar, wsRoundRect, psPointer, tmAll, 0xFFD5D5, 0xA00000, 0xFFD5D5, 4, 4, 0, 0, 0xA00000,
       clBtnShadow, clRed, "MS Sans Serif", true, true},
      {wsFuchsia, wsRect, psLine, tmQuartHours, clBlack, clBlack, 0xFFD0FF, 4, 20, 10, 0, 0xFFD0FF,
       clBtnShadow, 0xDD68DD, "MS Sans Serif", false, false},
      {wsBlack, wsCircle, psLine, tmAll, 0x202020, clNone, clBlack, 4, 4, 0, 4, clWhite, clBtnShadow, clRed,
       "Century Gothic", false, true},
      {wsBlackWhite, wsCircle, psPointer, tmQuartHours, clWhite, clNone, clBlack, 8, 8, 0, 4, clBlack,
       clBtnShadow, 0x000080, "Century Gothic", false, true},
      {wsGray, wsCircle, psLine, tmAll, 0xD1D1D1, 0x6C6C6C, 0x454545, 4, 4, 0, 0, 0x4E4E4E, clNone, 0x0000FF,
       "Comic Sans MS", true, true},
      {wsSuperNova, wsCircle, psLine, tmAll, clWhite, 0xD1D3D3, clNone, 4, 10, 40, 60, clBlack, clBtnShadow,
       clRed, "Tahoma", false, false},
      {wsSports, wsCircle, psLine, tmQuartHours, clBlack, clNone, clBlack, 1, 50, 0, 1, 0x0000FF, clNone,
       0x188BFE, "Times New Roman", false, true},
      {wsSmooth, wsCircle, psLine, tmQuartHours, clWhite, 0xABB0B1, 0x585858, 1, 6, 0, 1, 0x4A4A4A, 0xB2B2B2,
       0x4A4A4A, "Times New Roman", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    // From another style, so that every preset applies (the one set already does nothing).
    Watch->SetStyle(c.Style == wsGray ? wsBlack : wsGray);
    // ShowAMPM is set to true and a 4 by 4 picture is installed, so the checks can see which
    // styles switch AM/PM off and that every style clears the picture.
    Watch->SetShowAMPM(true);
    Watch->Appearance().SetPicture([] {
      TBitmap b;
      b.SetSize(4, 4);
      return b;
    }());
    Watch->SetStyle(c.Style);
    const TWatchAppearance& a = Watch->Appearance();
    EXPECT_EQ(a.Shape(), c.Shape);
    EXPECT_EQ(a.PointerStyle(), c.Pointer);
    EXPECT_EQ(a.TickMarks(), c.Marks);
    EXPECT_EQ(a.BackgroundColor(), c.Background);
    EXPECT_EQ(a.BackgroundColorTo(), c.BackgroundTo);
    EXPECT_EQ(a.BorderColor(), c.Border);
    EXPECT_EQ(a.BorderWidth(), c.BorderWidth);
    EXPECT_EQ(a.CenterPointSize(), c.CenterSize);
    EXPECT_EQ(a.HourMarkLength(), c.HourMarkLength);
    EXPECT_EQ(a.MinuteMarkLength(), c.MinuteMarkLength);
    EXPECT_EQ(a.HourPointer(), c.HourPointer);
    EXPECT_EQ(a.HourPointerShadow(), c.HourShadow);
    EXPECT_EQ(a.SecondPointer(), c.SecondPointer);
    EXPECT_EQ(a.HourFont().Name(), c.HourFontName);
    EXPECT_TRUE(a.Picture().Empty()) << "a style throws the picture away";
    EXPECT_EQ(Watch->ShowAMPM(), c.ShowAMPM.value_or(true));
    EXPECT_EQ(Watch->ShowNumbers(), c.ShowNumbers);
  }
  // The classic preset also switches the animation back on.
  Watch->SetAnimation(false);
  Watch->SetAnimationFactor(3);
  Watch->SetStyle(wsClassic);
  EXPECT_TRUE(Watch->Animation());
  EXPECT_EQ(Watch->AnimationFactor(), 10);
}

TEST_F(WatchStylesTest, ANewWatchIsClassicWithoutThePresetAndSizedPresetsClampToAByte) {
  // At creation the style already reads wsClassic, yet its preset hour mark length of 8 is absent.
  EXPECT_EQ(Watch->Appearance().HourMarkLength(), 0) << "wsClassic is not applied at creation";
  Watch->SetStyle(wsClassic);
  EXPECT_EQ(Watch->Appearance().HourMarkLength(), 0) << "assigning the style already set does nothing";
  // Mark and centre sizes scale with the control. wsSuperNova's 40 and 60 at width 180 become 200
  // and 300 at 900, and 300 is held at 255. wsSports' centre of 50 becomes 250.
  Watch->SetBounds(0, 0, 900, 900);
  Watch->SetStyle(wsSuperNova);
  EXPECT_EQ(Watch->Appearance().HourMarkLength(), 200);
  EXPECT_EQ(Watch->Appearance().MinuteMarkLength(), 255) << "mended: 300 would wrap to 44";
  Watch->SetStyle(wsSports);
  EXPECT_EQ(Watch->Appearance().CenterPointSize(), 250);
  Watch->SetBounds(0, 0, 1000, 1000);
  // The style is already wsSports, so it must first change to another style for wsSports to apply
  // again at the new size. There 50 × 1000 / 180 ≈ 278, which is held at 255.
  Watch->SetStyle(wsSmooth);
  Watch->SetStyle(wsSports);
  EXPECT_EQ(Watch->Appearance().CenterPointSize(), 255) << "mended: 278 would wrap to 22";
}

// Each row lists the colours a component style sets. Marks covers four colours at once, and
// Shadows covers both hand shadows.
TEST_F(WatchStylesTest, ComponentStyles) {
  struct TCase {
    TZUZStyle Style;
    TColor AMPMBorder, AMPMFill, From, To, Border, Ring, Fill, Marks, Second, Shadows;
  };
  const TCase cases[] = {
      {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759,
       clWhite, clWhite},
      {tsOffice2003Silver, 0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5,
       clWhite, clWhite},
      {tsOffice2003Olive, 0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF,
       clWhite, clWhite},
      {tsOffice2003Classic, 0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080,
       0x808080, clWhite},
      {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708,
       0x723708, clWhite},
      {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0,
       0xF2F1F0, clWhite},
      {tsWindowsXP, clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clBlack,
       clWhite},
      {tsWhidbey, 0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898,
       clWhite},
      {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F,
       0x74706F, clWhite},
      {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A,
       0xFEDF9A, clWhite},
      {tsWindows7, 0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8,
       clWhite},
      {tsTerminal, 0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080,
       0x808080, clWhite},
      {tsOffice2010Blue, 0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F,
       0xC7B29F, clWhite},
      {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, clWhite, clWhite, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8,
       0xD2CDC8, 0xC0C0C0},
      {tsOffice2010Black, 0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D,
       0x6D6D6D, clWhite},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    // The hour font is turned red before each style, so every row shows that the style itself sets
    // the font colour back: black, or the light colour for Obsidian.
    Watch->Appearance().HourFont().SetColor(clRed);
    Watch->SetComponentStyle(c.Style);
    const TWatchAppearance& a = Watch->Appearance();
    EXPECT_EQ(a.AMPMBorderColor(), c.AMPMBorder);
    EXPECT_EQ(a.AMPMColor(), c.AMPMFill);
    EXPECT_EQ(a.BackgroundColor(), c.From);
    EXPECT_EQ(a.BackgroundColorTo(), c.To);
    EXPECT_EQ(a.BorderColor(), c.Border);
    EXPECT_EQ(a.CenterPointBorderColor(), c.Ring);
    EXPECT_EQ(a.CenterPointColor(), c.Fill);
    EXPECT_EQ(a.CenterPointOuterBorderColor(), clBlack);
    for (TColor marks : {a.HourColor(), a.MinuteColor(), a.HourPointer(), a.MinutePointer()})
      EXPECT_EQ(marks, c.Marks);
    EXPECT_EQ(a.SecondPointer(), c.Second);
    EXPECT_EQ(a.HourPointerShadow(), c.Shadows);
    EXPECT_EQ(a.MinutePointerShadow(), c.Shadows);
    const TColor fonts = c.Style == tsOffice2007Obsidian ? TColor(0xF2F1F0) : clBlack;
    EXPECT_EQ(a.HourFont().Color(), fonts);
    EXPECT_EQ(a.AMPMFont().Color(), fonts);
  }
  // tsCustom only turns the outer ring and the fonts black.
  Watch->Appearance().SetCenterPointOuterBorderColor(clRed);
  Watch->Appearance().HourFont().SetColor(clRed);
  Watch->SetComponentStyle(tsCustom);
  EXPECT_EQ(Watch->Appearance().CenterPointOuterBorderColor(), clBlack);
  EXPECT_EQ(Watch->Appearance().HourFont().Color(), clBlack);
  EXPECT_EQ(Watch->Appearance().BackgroundColor(), 0xBFBFBF) << "the rest stays";
}

} // namespace
