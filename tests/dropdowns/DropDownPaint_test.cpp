// Gradient bands of the drop-down painting helpers.
#include "dropdowns/DropDownPaint.h"

#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

namespace {

class DropDownPaintTest : public TUiTest {};

// Paints a gradient from RGB(200,0,0) to RGB(0,0,200) over a white 40 by 40 bitmap and reads the
// first pixel of the run and a pixel just before its end.
TEST_F(DropDownPaintTest, BandsRunFromOneColourToTheOther) {
  struct TCase {
    const char* Name;
    bool Horizontal;
    int Steps;
    TColor First, Last; // at the start and just before the end of the run
  } cases[] = {
      {"no steps count as one: FromColor only", false, 0, RGB(200, 0, 0), RGB(200, 0, 0)},
      {"vertical", false, 4, RGB(200, 0, 0), RGB(50, 0, 150)},
      {"horizontal", true, 4, RGB(200, 0, 0), RGB(50, 0, 150)},
  };
  for (const TCase& c : cases) {
    TBitmap b(40, 40);
    FillRect(b.Canvas(), {0, 0, 40, 40}, clWhite);
    // With 4 steps the red channel goes 200, 150, 100, 50, so pixel 38 falls in the last band and
    // reads RGB(50,0,150), not the end colour. With 0 steps only the first colour is painted.
    DrawGradientBands(b.Canvas(), RGB(200, 0, 0), RGB(0, 0, 200), c.Horizontal, {0, 0, 40, 40}, c.Steps);
    const TPoint first{0, 0}, last = c.Horizontal ? TPoint{38, 0} : TPoint{0, 38};
    EXPECT_EQ(b.Pixel(first.X, first.Y), c.First) << c.Name;
    EXPECT_EQ(b.Pixel(last.X, last.Y), c.Last) << c.Name;
    // Bands overlap, so no pixel of the rectangle keeps the background.
    for (int y = 0; y < 39; ++y)
      for (int x = 0; x < 39; ++x)
        ASSERT_NE(b.Pixel(x, y), clWhite) << c.Name << " at " << x << "," << y;
  }
}

TEST_F(DropDownPaintTest, BlendAndDarkenColours) {
  // A percentage of 100 gives the first colour. A percentage of 0, or any negative one, gives the
  // second colour.
  EXPECT_EQ(BlendColor(clRed, clWhite, 50), RGB(0xFF, 0x80, 0x80)) << "half-way rounds to even";
  EXPECT_EQ(BlendColor(clRed, clWhite, 100), clRed);
  EXPECT_EQ(BlendColor(clRed, clWhite, 0), clWhite);
  EXPECT_EQ(BlendColor(clRed, clWhite, -5), clWhite);
  struct TCase {
    const char* Name;
    TColor Color;
    int R, G, B;
    TColor Expected;
  } cases[] = {
      {"checked colours", 0xFFFFFF, -10, -10, 0, 0xFFE6E6},
      {"a positive percentage leaves a channel", 0x808080, 20, 0, -50, 0x408080},
      // Mended: every channel stays within its byte.
      {"below -100 is zero, not negative", 0x808080, -150, -100, -100, 0x000000},
      {"a positive percentage on a zero channel is clamped", 0x000000, 300, 10, 0, RGB(255, 10, 0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DarkenColor(c.Color, c.R, c.G, c.B), c.Expected);
  }
}

TEST_F(DropDownPaintTest, FilledRectWithoutColoursOnlyFrames) {
  TBitmap b(20, 20);
  FillRect(b.Canvas(), {0, 0, 20, 20}, clWhite);
  // With no fill colour and a red frame, only the border is drawn: both 2,2 and 17,10 lie on the
  // frame.
  DrawFilledRect(&b.Canvas(), {2, 2, 18, 18}, clNone, gdVertical, 1, clRed, clNone);
  EXPECT_EQ(b.Pixel(2, 2), clRed);
  EXPECT_EQ(b.Pixel(17, 10), clRed);
  EXPECT_EQ(b.Pixel(10, 10), clWhite) << "inside stays";
  DrawFilledRect(nullptr, {2, 2, 18, 18}, clRed, gdVertical, 1, clRed, clNone); // no canvas: nothing
  // A blue fill with no frame colour paints the inside.
  DrawFilledRect(&b.Canvas(), {2, 2, 18, 18}, clBlue, gdVertical, 1, clNone, clNone);
  EXPECT_EQ(b.Pixel(10, 10), clBlue);
}

TEST_F(DropDownPaintTest, TextSizeAndTruncation) {
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  c.Font().SetName("DejaVu Sans");
  EXPECT_EQ(GetTextSize(c, ""), (TSize{0, 0}));
  EXPECT_GT(GetTextSize(c, "Wide").cx, 0);
  std::string result;
  TruncateText(c, "fits", 1000, result, true);
  EXPECT_EQ(result, "fits");
  TruncateText(c, "a long text", 2, result, true);
  EXPECT_EQ(result, "a long text") << "no cut fits: the whole text";
  // One pixel more than the width of "a long..." lets that cut fit, so the text is cut there.
  const int width = c.TextWidth("a long...") + 1;
  TruncateText(c, "a long text", width, result, true);
  EXPECT_EQ(result, "a long...");
  std::string folded;
  // With false, CaseFold upper-cases the text. With true, it leaves the text as given.
  CaseFold("Mixed", false, folded);
  EXPECT_EQ(folded, "MIXED");
  CaseFold("Mixed", true, folded);
  EXPECT_EQ(folded, "Mixed");
}

} // namespace
