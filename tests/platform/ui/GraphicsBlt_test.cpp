/*
 * Checks the block-transfer drawing calls pixel by pixel on small bitmaps of known colours. BitBlt
 * combines source, destination and brush pattern by raster operation; TransparentBlt, transparent
 * bitmaps and BrushCopy skip or replace a key colour; StretchBlt scales and mirrors; AlphaBlend
 * mixes. Further cases cover clipping, window origin, overlapping copies, sources only partly
 * covering the block, and bad arguments. Results are compared as pixel sets from PixelsOf against
 * Area rectangles with exclusive right and bottom edges.
 */
#include "GraphicsTestSupport.h"

#include <functional>

namespace {

class BlockTransfer : public GraphicsTest {};

// Returns a w by h bitmap filled with a single colour, used for sources and backgrounds.
TBitmap Filled(int w, int h, TColor color) {
  TBitmap b(w, h);
  FillRect(b.Canvas(), Rect(0, 0, w, h), color);
  return b;
}

TEST_F(BlockTransfer, RasterOperationsCombinePixels) {
  // Three distinct colours so each operation's bitwise result differs: D the destination, S the
  // source, P the brush pattern. For example SRCAND gives S & D = RGB(0x10, 0x20, 0x30). inv keeps
  // only the low 24 bits so inverted values stay plain colours.
  const TColor D = RGB(0x50, 0xA0, 0xF0), S = RGB(0x99, 0x66, 0x33), P = RGB(0x0F, 0xF0, 0x3C);
  const auto inv = [](TColor c) { return ~c & 0xFFFFFFu; };
  const struct {
    const char* Name;
    unsigned Rop;
    TColor Expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCAND", SRCAND, S & D},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & inv(D)},
      {"NOTSRCCOPY", NOTSRCCOPY, inv(S)},
      {"NOTSRCERASE", NOTSRCERASE, inv(S | D)},
      {"MERGEPAINT", MERGEPAINT, inv(S) | D},
      {"MERGECOPY", MERGECOPY, S & P},
      {"DSTINVERT", DSTINVERT, inv(D)},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"PATPAINT", PATPAINT, P | inv(S) | D},
      {"BLACKNESS", BLACKNESS, clBlack},
      {"WHITENESS", WHITENESS, clWhite},
  };
  const TBitmap source = Filled(4, 4, S);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TBitmap dest = Filled(6, 6, D);
    // The brush colour is the pattern P used by the pattern operations; it is set on each fresh
    // destination before the transfer.
    dest.Canvas().Brush().SetColor(P);
    ASSERT_TRUE(BitBlt(dest.Canvas(), 1, 1, 4, 4, &source.Canvas(), 0, 0, k.Rop));
    // Exactly the 4 by 4 block from (1,1) to (5,5), exclusive, must carry the expected colour; on
    // failure the first pixel is printed in hex.
    EXPECT_EQ(PixelsOf(dest, k.Expected), Area(1, 1, 5, 5)) << std::hex << dest.Pixel(1, 1);
    EXPECT_EQ(dest.Pixel(0, 0), D) << "outside the block untouched";
    EXPECT_EQ(dest.Pixel(5, 5), D);
  }
}

// Key-colour pixels are left out wherever they fall in a row (rows are masked four pixels at a
// time, the rest one by one), and only an exact match of the key's colour counts.
TEST_F(BlockTransfer, TransparentBlockLeavesOutExactlyTheKeyPixelsAtEveryWidth) {
  const TColor key = RGB(255, 0, 255), nearKey = RGB(255, 0, 254), back = RGB(10, 20, 30);
  // Widths 1 to 9 cover rows shorter than, equal to and longer than four pixels, with leftovers of
  // 0 to 3.
  for (int w = 1; w <= 9; ++w) {
    SCOPED_TRACE(w);
    TBitmap source(w, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x)
        source.SetPixel(x, y, (x + y) % 3 == 0 ? key : (x + y) % 3 == 1 ? nearKey : RGB(x * 20, y * 50, 7));
    TBitmap dest = Filled(w + 2, 5, back);
    ASSERT_TRUE(TransparentBlt(dest.Canvas(), 1, 1, w, 3, source.Canvas(), 0, 0, w, 3, key));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) {
        const TColor s = source.Pixel(x, y);
        EXPECT_EQ(dest.Pixel(x + 1, y + 1), s == key ? back : s) << x << "," << y;
      }
  }
}

TEST_F(BlockTransfer, RespectsClipAndOrigin) {
  // MERGECOPY reads the brush, so each destination gets a white brush first.
  for (unsigned rop : {SRCCOPY, MERGECOPY}) { // a composition and a pixel-by-pixel operation
    SCOPED_TRACE(rop);
    const TBitmap source = Filled(8, 8, clRed);
    TBitmap dest(8, 8);
    dest.Canvas().Brush().SetColor(clWhite);
    // The clip keeps drawing to 2..4, so the full 8 by 8 copy turns only the 2 by 2 square inside
    // it red.
    IntersectClipRect(dest.Canvas(), 2, 2, 4, 4);
    BitBlt(dest.Canvas(), 0, 0, 8, 8, &source.Canvas(), 0, 0, rop);
    EXPECT_EQ(PixelsOf(dest, clRed), Area(2, 2, 4, 4));

    TBitmap moved(8, 8);
    moved.Canvas().Brush().SetColor(clWhite);
    // Origin (2,2) maps logical (2,2) to device (0,0), so the 3 by 3 block lands at device 0..3.
    moved.Canvas().SetWindowOrg({2, 2});
    BitBlt(moved.Canvas(), 2, 2, 3, 3, &source.Canvas(), 0, 0, rop);
    EXPECT_EQ(PixelsOf(moved, clRed), Area(0, 0, 3, 3));
  }
}

TEST_F(BlockTransfer, OverlappingCopyWithinOneBitmap) {
  TBitmap b(6, 1);
  for (int x = 0; x < 6; ++x)
    b.SetPixel(x, 0, RGB(x * 40, 0, 0));
  // Source and destination overlap in one row; the copy must read the source before writing, so
  // each pixel takes its left neighbour's old value, e.g. x = 5 gets red 160.
  BitBlt(b.Canvas(), 1, 0, 5, 1, &b.Canvas(), 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x)
    EXPECT_EQ(b.Pixel(x, 0), RGB((x - 1) * 40, 0, 0)) << x;
}

TEST_F(BlockTransfer, PartsOutsideTheSourceAreLeftAlone) {
  const TBitmap source = Filled(3, 3, clRed);
  TBitmap dest = Filled(8, 8, clBlue);
  // Source origin (-2,-2) puts source pixel (0,0) at dest (2,2); dest pixels mapping outside the 3
  // by 3 source stay blue, 64 - 9 = 55 of them.
  EXPECT_TRUE(BitBlt(dest.Canvas(), 0, 0, 8, 8, &source.Canvas(), -2, -2, SRCCOPY));
  EXPECT_EQ(PixelsOf(dest, clRed), Area(2, 2, 5, 5));
  EXPECT_EQ(PixelsOf(dest, clBlue).size(), 64u - 9u);
}

TEST_F(BlockTransfer, StretchingAndMirroring) {
  TBitmap source(2, 1);
  source.SetPixel(0, 0, clRed);
  source.SetPixel(1, 0, clBlue);
  TBitmap dest(4, 2);
  // 2 by 1 stretched to 4 by 2 doubles each pixel both ways, so red fills columns 0 and 1.
  ASSERT_TRUE(StretchBlt(dest.Canvas(), 0, 0, 4, 2, source.Canvas(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(PixelsOf(dest, clRed), Area(0, 0, 2, 2));
  EXPECT_EQ(PixelsOf(dest, clBlue), Area(2, 0, 4, 2));
  // A width of -4 starting at x = 4 draws right to left, so the blue source pixel ends up in
  // columns 0 and 1.
  ASSERT_TRUE(StretchBlt(dest.Canvas(), 4, 0, -4, 2, source.Canvas(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(PixelsOf(dest, clBlue), Area(0, 0, 2, 2)) << "negative width mirrors";

  TBitmap canvas(4, 2);
  canvas.Canvas().StretchDraw(Rect(0, 0, 4, 2), source);
  EXPECT_EQ(PixelsOf(canvas, clRed), Area(0, 0, 2, 2));
}

TEST_F(BlockTransfer, KeyColourLeavesTheTargetUntouched) {
  // A glyph: a green cross on a fuchsia key colour.
  TBitmap glyph = Filled(5, 5, clFuchsia);
  for (int i = 0; i < 5; ++i)
    glyph.SetPixel(i, 2, clGreen), glyph.SetPixel(2, i, clGreen);
  // Where the cross must land: the glyph's row 2 and column 2, offset by 3, give row y = 5 and
  // column x = 5, each from 3 to 7.
  const PixelSet cross = [] {
    PixelSet s;
    for (int i = 0; i < 5; ++i)
      s.insert({3 + i, 5}), s.insert({5, 3 + i});
    return s;
  }();

  const std::vector<std::pair<const char*, std::function<void(TCanvas&)>>> cases = {
      {"TransparentBlt",
       [&](TCanvas& c) { TransparentBlt(c, 3, 3, 5, 5, glyph.Canvas(), 0, 0, 5, 5, clFuchsia); }},
      {"transparent bitmap, automatic colour",
       [&](TCanvas& c) {
         TBitmap g = glyph;
         g.SetTransparent(true);
         // In automatic mode the key colour is taken from the lower-left pixel, fuchsia here.
         EXPECT_EQ(g.TransparentColor(), clFuchsia) << "lower-left pixel";
         c.Draw(3, 3, g);
       }},
      {"transparent bitmap, fixed colour",
       [&](TCanvas& c) {
         TBitmap g = glyph;
         g.SetTransparent(true);
         g.SetTransparentColor(clFuchsia);
         EXPECT_EQ(g.TransparentMode(), tmFixed);
         c.Draw(3, 3, g);
       }},
  };
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    TBitmap dest(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        dest.SetPixel(x, y, RGB(x * 20, y * 20, 100)); // a pattern to keep
    // A copy of the pattern to check that every pixel off the cross is unchanged.
    const TBitmap before = dest;
    draw(dest.Canvas());
    EXPECT_EQ(PixelsOf(dest, clGreen), cross);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if (!cross.count({x, y})) {
          ASSERT_EQ(dest.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
        }
  }
}

TEST_F(BlockTransfer, OpaqueDrawAndBrushCopy) {
  TBitmap glyph = Filled(3, 3, clFuchsia);
  glyph.SetPixel(1, 1, clGreen);
  TBitmap dest = Filled(5, 5, clBlue);
  dest.Canvas().Draw(1, 1, glyph);
  // Drawn without transparency, all eight fuchsia pixels around the green centre are copied.
  EXPECT_EQ(PixelsOf(dest, clFuchsia).size(), 8u) << "not transparent: the key colour is copied";

  TBitmap brushed = Filled(5, 5, clBlue);
  brushed.Canvas().Brush().SetColor(clYellow);
  // BrushCopy replaces the key-colour pixels with the brush colour, giving 8 yellow; the green
  // centre lands at (2,2) because the target starts at (1,1).
  brushed.Canvas().BrushCopy(Rect(1, 1, 4, 4), glyph, Rect(0, 0, 3, 3), clFuchsia);
  EXPECT_EQ(PixelsOf(brushed, clYellow).size(), 8u);
  EXPECT_EQ(PixelsOf(brushed, clGreen), PixelSet({{2, 2}}));

  TBitmap copied = Filled(5, 5, clBlue);
  copied.Canvas().CopyRect(Rect(0, 0, 3, 3), glyph.Canvas(), Rect(0, 0, 3, 3));
  EXPECT_EQ(PixelsOf(copied, clGreen), PixelSet({{1, 1}}));
}

TEST_F(BlockTransfer, AlphaBlendMixes) {
  const TBitmap source = Filled(2, 2, RGB(200, 0, 100));
  TBitmap dest = Filled(2, 2, RGB(0, 200, 100));
  // Alpha 128 is about half: red 200 and 0 and green 0 and 200 both mix to about 100, blue stays
  // 100; the tolerance of 2 allows for rounding.
  ASSERT_TRUE(AlphaBlend(dest.Canvas(), 0, 0, 2, 2, source.Canvas(), 0, 0, 2, 2, 128));
  const TColor c = dest.Pixel(0, 0);
  EXPECT_NEAR(GetRValue(c), 100, 2);
  EXPECT_NEAR(GetGValue(c), 100, 2);
  EXPECT_NEAR(GetBValue(c), 100, 2);
}

// Calls with no source or an unbound canvas return false, as does PatBlt with an operation that
// needs a source; zero or negative sizes and blocks lying wholly outside return true. The final
// count of 16 blue pixels shows that no call changed the destination.
TEST_F(BlockTransfer, BadArgumentsAreHarmless) {
  const TBitmap source = Filled(3, 3, clRed);
  TBitmap dest = Filled(4, 4, clBlue);
  TCanvas unbound;
  EXPECT_FALSE(BitBlt(dest.Canvas(), 0, 0, 3, 3, nullptr, 0, 0, SRCCOPY))
      << "a source operation needs a source";
  EXPECT_FALSE(BitBlt(dest.Canvas(), 0, 0, 3, 3, &unbound, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(unbound, 0, 0, 3, 3, &source.Canvas(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.Canvas(), 0, 0, 0, 3, &source.Canvas(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.Canvas(), 0, 0, -3, -3, &source.Canvas(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.Canvas(), 0, 0, 3, 3, &source.Canvas(), 50, 50, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.Canvas(), 100, 100, 3, 3, &source.Canvas(), 0, 0, SRCCOPY));
  EXPECT_TRUE(TransparentBlt(dest.Canvas(), 0, 0, 0, 0, source.Canvas(), 0, 0, 3, 3, clRed));
  EXPECT_FALSE(PatBlt(dest.Canvas(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dest.Canvas(), 0, 0, 4, 4, source.Canvas(), 0, 0, 0, 3, SRCCOPY));
  TBitmap empty;
  dest.Canvas().Draw(0, 0, empty);
  // A rectangle whose right and bottom are below its left and top.
  dest.Canvas().StretchDraw(Rect(4, 4, 0, 0), source);
  EXPECT_EQ(PixelsOf(dest, clBlue).size(), 16u);
}

} // namespace
