/*
 * Painting and measuring helpers for the drop-down controls, each working only on the canvas,
 * colours or text it is handed. DrawFilledRect builds on DrawGradientBands for gradients.
 * DrawImageText, GetTextSize, TruncateText and DrawHTMLText lay out text through the canvas's own
 * text calls. The blending helpers convert colours with ColorToRGB before splitting them into
 * channels. Several helpers change the canvas's pen or brush. The gradient leaves both set to its
 * last band's colour, and the border drawing resets pen width to 1 and brush style to solid
 * instead of restoring the earlier values.
 */
#include "dropdowns/DropDownPaint.h"

#include "controls/AsgHTMLE.h"
#include "controls/ProUtilUnicode.h"
#include "platform/Colors.h"
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves round to even, as the default rounding mode does.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

} // namespace

void DrawGradientBands(TCanvas& Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect& Rect,
                       int Steps) {
  // Clamping to at least one band keeps the divisions by Steps below from dividing by zero.
  Steps = std::max(1, Steps);
  const TColor from = ColorToRGB(FromColor), to = ColorToRGB(ToColor);
  const int r0 = static_cast<int>(GetRValue(from)), g0 = static_cast<int>(GetGValue(from)),
            b0 = static_cast<int>(GetBValue(from));
  const int dr = static_cast<int>(GetRValue(to)) - r0, dg = static_cast<int>(GetGValue(to)) - g0,
            db = static_cast<int>(GetBValue(to)) - b0;
  TRect r = Rect;
  // The far edge is pulled in by one pixel because every band is drawn one pixel longer than its
  // share, while the last band still reaches the original Rect edge in the other direction. For a
  // width of 100 and 80 steps, d is 99 / 80 = 1.2375, band 0 covers 0..2 and band 1 starts at
  // round(1.2375) = 1.
  if (Horizontal)
    --r.Right;
  else
    --r.Bottom;
  const double d = (Horizontal ? r.Right - r.Left : r.Bottom - r.Top) / static_cast<double>(Steps);
  for (int i = 0; i < Steps; ++i) {
    auto channel = [&](int from0, int delta) {
      // Because i stops at Steps - 1, the last band stays one step short of ToColor. Going from 0
      // to 255 in 80 steps, the last band gets round(79 * 255 / 80) = round(251.8125) = 252.
      return static_cast<unsigned>(from0 + RoundEven(i * static_cast<double>(delta) / Steps));
    };
    const TColor c = RGB(channel(r0, dr), channel(g0, dg), channel(b0, db));
    // Pen and brush both get the band colour so the rectangle's outline does not differ from its
    // fill.
    Canvas.Pen().SetColor(c);
    Canvas.Brush().SetColor(c);
    const int start = (Horizontal ? r.Left : r.Top) + RoundEven(i * d);
    const int end = start + RoundEven(d) + 1;
    if (Horizontal)
      Canvas.Rectangle(start, r.Top, end, Rect.Bottom);
    else
      Canvas.Rectangle(r.Left, start, Rect.Right, end);
  }
}

TColor BlendColor(TColor Color1, TColor Color2, int Percent) {
  // Out-of-range percentages return the colour unconverted, while values in between go through
  // ColorToRGB. For 50 percent, channels 255 and 0 give 127.5, which rounds to 128.
  if (Percent >= 100) return Color1;
  if (Percent <= 0) return Color2;
  const TColor a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  const double p = Percent / 100.0;
  auto mix = [p](unsigned x, unsigned y) { return static_cast<unsigned>(RoundEven(p * x + (1 - p) * y)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

TColor DarkenColor(TColor Color, int R, int G, int B) {
  const TColor c = ColorToRGB(Color);
  auto channel = [](unsigned value, int percent) {
    // The factor is capped at 100 percent, so a non-zero channel can only darken: with value 200,
    // -25 gives 150, +30 leaves 200, and -150 gives -100, clamped to 0. A zero channel becomes the
    // percentage itself when that is positive, else 0.
    const int v = value != 0 ? RoundEven(std::min(100, percent + 100) / 100.0 * value) : std::max(0, percent);
    return static_cast<unsigned>(std::clamp(v, 0, 255));
  };
  return RGB(channel(GetRValue(c), R), channel(GetGValue(c), G), channel(GetBValue(c), B));
}

void DrawFilledRect(TCanvas* Canvas, const TRect& Rect, TColor Color, TGradientDirection Direction,
                    int BorderWidth, TColor BorderColor, TColor ColorTo) {
  if (!Canvas) return;
  // When ColorTo is set, the gradient always uses 80 bands and takes the place of the solid fill.
  if (ColorTo != clNone) {
    DrawGradientBands(*Canvas, Color, ColorTo, Direction == gdHorizontal, Rect, 80);
  } else if (Color != clNone) {
    Canvas->Brush().SetColor(Color);
    Canvas->FillRect(Rect);
  }
  if (BorderColor != clNone && BorderWidth > 0) {
    // A clear brush makes Rectangle draw only the frame. Afterwards width and style are set to 1
    // and solid, not to whatever they were before.
    Canvas->Brush().SetStyle(bsClear);
    Canvas->Pen().SetColor(BorderColor);
    Canvas->Pen().SetWidth(BorderWidth);
    Canvas->Rectangle(Rect);
    Canvas->Pen().SetWidth(1);
    Canvas->Brush().SetStyle(bsSolid);
  }
}

void DrawImageText(TCanvas* Canvas, const TRect& Rect, const std::string& Text, int ImageIndex,
                   const TImageList* Images) {
  if (!Canvas) return;
  TRect r = Rect;
  bool image = false;
  if (ImageIndex >= 0 && Images) {
    // The image is centred vertically: a 20-pixel-high rect with a 16-pixel image puts it 2 pixels
    // below the top. The text then starts 8 pixels past the image width.
    Images->Draw(*Canvas, Rect.Left + 4, Rect.Top + (Rect.Height() - Images->Height()) / 2, ImageIndex);
    r.Left = Rect.Left + Images->Width() + 8;
    image = true;
  }
  // The background mode is saved and set to transparent so the text does not paint over the fill
  // beneath it, then put back.
  const int mode = Canvas->BkMode();
  Canvas->SetBkMode(TRANSPARENT);
  Canvas->DrawText(Text, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (image ? DT_LEFT : DT_CENTER));
  Canvas->SetBkMode(mode);
}

void DrawGlyphOnColor(TCanvas& Canvas, const TBitmap& Bitmap, TColor BackColor, const TRect& Rect) {
  if (Bitmap.Empty()) return;
  // The glyph is composed on a bitmap of its own size first. BrushCopy replaces pixels of the
  // top-left pixel's colour with the brush colour, BackColor, before the result goes to Canvas.
  TBitmap temp(Bitmap.Width(), Bitmap.Height());
  const TRect whole{0, 0, Bitmap.Width(), Bitmap.Height()};
  temp.Canvas().Brush().SetColor(BackColor);
  temp.Canvas().FillRect(whole);
  temp.Canvas().BrushCopy(whole, Bitmap, whole, Bitmap.Pixel(0, 0));
  Canvas.CopyRect(Rect, temp.Canvas(), {0, 0, Rect.Width(), Rect.Height()});
}

TSize GetTextSize(TCanvas& Canvas, const std::string& Text) {
  if (Text.empty()) return {0, 0};
  // DT_CALCRECT only measures: DrawText shrinks or grows r to the single line's extent, starting
  // from a 1000 x 500 box.
  TRect r{0, 0, 1000, 500};
  Canvas.DrawText(Text, r, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
  return {r.Width(), r.Height()};
}

void TruncateText(TCanvas& Canvas, const std::string& Text, int MaxWidth, std::string& Result,
                  bool Ellipsis) {
  // Result starts as the whole text, which is what stays when the text fits or when no shorter
  // candidate fits.
  Result = Text;
  if (Canvas.TextWidth(Text) <= MaxWidth) return;
  std::string cut = Text;
  while (!cut.empty()) {
    // Cut whole characters: continuation bytes go with the character they belong to.
    do
      cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
    const std::string candidate = Ellipsis ? cut + "..." : cut;
    // Candidates must be strictly narrower than MaxWidth, while the whole text is accepted at
    // equal width. Once cut is empty, "..." alone is the last candidate tried when Ellipsis is
    // set.
    if (Canvas.TextWidth(candidate) < MaxWidth) {
      Result = candidate;
      return;
    }
  }
}

void DrawHTMLText(TCanvas& Canvas, const std::string& Text, const TRect& Rect, TSize& Extent,
                  const TControl* Window, bool Draw, TImageList* Images) {
  // Extent is cleared first, so empty text reports 0 x 0 without calling the HTML renderer.
  Extent = {0, 0};
  if (Text.empty()) return;
  THTMLDrawParams params;
  params.Images = Images;
  params.Window = Window;
  // With Draw false the renderer only measures, and its XSize and YSize still fill Extent.
  params.MeasureOnly = !Draw;
  THTMLDrawResult result;
  DrawHTML(Canvas, Text, Rect, params, result);
  Extent = {result.XSize, result.YSize};
}

void CaseFold(const std::string& Text, bool CaseSensitive, std::string& Result) {
  Result = CaseSensitive ? Text : UnicodeUpperCase(Text);
}
