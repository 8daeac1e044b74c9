// Painting helpers of the drop-down controls (the grid shares the gradient bands). They keep no
// state; colours are turned into RGB before any arithmetic.
#pragma once

#include "dropdowns/ProDropDownTypes.h"
#include "platform/ui/Graphics.h"

#include <string>

class TImageList;
class TControl;

// Fills Rect with a gradient from FromColor to ToColor in Steps bands (at least one), each band
// the per-channel mix of the two colours; left to right when Horizontal, else top to bottom.
// Neighbouring bands overlap by a pixel so that no gap shows.
void DrawGradientBands(TCanvas& Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect& Rect,
                       int Steps);

// Percent of Color1 mixed into Color2 (100 or more: Color1, 0 or less: Color2), halves to even.
TColor BlendColor(TColor Color1, TColor Color2, int Percent);
// Each channel scaled by (100 + its percentage) %; a zero channel takes the percentage itself.
// Every channel stays within 0 .. 255.
TColor DarkenColor(TColor Color, int R, int G, int B);
// A solid or 80-band gradient fill (either colour clNone skips it), then a frame of BorderWidth.
void DrawFilledRect(TCanvas* Canvas, const TRect& Rect, TColor Color, TGradientDirection Direction,
                    int BorderWidth, TColor BorderColor, TColor ColorTo);
// An optional image 4 pixels in, then one line of text, vertically centred with an end ellipsis:
// centred across without an image, left-aligned after it.
void DrawImageText(TCanvas* Canvas, const TRect& Rect, const std::string& Text, int ImageIndex,
                   const TImageList* Images);
// The glyph copied onto Canvas at Rect, its transparent colour (its top-left pixel) shown as BackColor.
void DrawGlyphOnColor(TCanvas& Canvas, const TBitmap& Bitmap, TColor BackColor, const TRect& Rect);
// Width and height of one line of text; 0 x 0 for the empty text.
TSize GetTextSize(TCanvas& Canvas, const std::string& Text);
// The text cut at its end (with "..." when Ellipsis) until narrower than MaxWidth; the whole text
// when it fits or when no cut fits.
void TruncateText(TCanvas& Canvas, const std::string& Text, int MaxWidth, std::string& Result, bool Ellipsis);
// Draws (or only measures) mini-HTML text in Rect; Extent gets its width and height.
void DrawHTMLText(TCanvas& Canvas, const std::string& Text, const TRect& Rect, TSize& Extent,
                  const TControl* Window, bool Draw, TImageList* Images);
// The text itself when CaseSensitive, else in capitals.
void CaseFold(const std::string& Text, bool CaseSensitive, std::string& Result);
