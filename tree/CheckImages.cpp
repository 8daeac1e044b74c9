/*
 * Paints the built-in check, radio and push-button images and keeps one image list per kind.
 * LookOf turns a kind into the colours and shape flags that set it apart. DrawCheckImage paints
 * one 16 x 16 image from an index and that look. BuiltInCheckImages draws images 1 to 24 on a
 * strip with DrawCheckImage the first time a kind is asked for, then returns the same list on
 * every later call.
 */
#include "tree/CheckImages.h"

#include "platform/ui/ImageList.h"

#include <array>
#include <memory>

namespace {

// What tells the kinds apart: faces and frames (light or dark), the mark (a cross or a tick),
// flat frames without a shadow, and the rounded blue look of ckXP.
struct TKindLook {
  // Face fills normal images, HotFace hot ones, and PressedFace both pressed and disabled ones.
  // Ink draws the mark and the radio dot.
  TColor Face, HotFace, PressedFace, Frame, Ink;
  bool Tick, Flat, Rounded;
};

// Any kind not named in the switch, ckSystemDefault among them, takes the default look made of
// system colours.
TKindLook LookOf(TCheckImageKind kind) {
  switch (kind) {
  case ckLightCheck:
    return {clWhite, TColor(0xF8F0E8), TColor(0xE0E0E0), TColor(0xA0A0A0), TColor(0x404040), false, false,
            false};
  case ckDarkCheck:
    return {
        TColor(0xC0C0C0), TColor(0xD0C8C0), TColor(0x909090), TColor(0x404040), clBlack, false, false, false};
  case ckLightTick:
    return {clWhite, TColor(0xF8F0E8), TColor(0xE0E0E0), TColor(0xA0A0A0), TColor(0x008000), true, false,
            false};
  case ckDarkTick:
    return {TColor(0xC0C0C0),
            TColor(0xD0C8C0),
            TColor(0x909090),
            TColor(0x404040),
            TColor(0x004000),
            true,
            false,
            false};
  case ckFlat:
    return {clWhite, TColor(0xF0F0F0), TColor(0xD8D8D8), TColor(0x707070), TColor(0x303030), true, true,
            false};
  case ckXP:
    return {TColor(0xF4F4F4),
            TColor(0xFFE8D8),
            TColor(0xE0C8B0),
            TColor(0x7F3F1C),
            TColor(0x21A121),
            true,
            false,
            true};
  case ckSystemFlat:
    return {clWindow, TColor(0xFFF0E0), clBtnFace, clWindowText, clWindowText, true, true, false};
  default:
    return {clWindow, TColor(0xFFF0E0), clBtnFace, clBtnShadow, clWindowText, true, false, false};
  }
}

} // namespace

void DrawCheckImage(TCanvas& canvas, int x, int y, int index, TCheckImageKind kind) {
  if (index < 1 || index > 24) return;
  const TKindLook look = LookOf(kind);
  // Example: index 14 gives group 13 / 4 = 3 and variant 13 % 4 = 1, so a checked check box with
  // the hot face.
  const int group = (index - 1) / 4;   // 0,1 radio; 2,3,4 check box; 5 push button
  const int variant = (index - 1) % 4; // normal, hot, pressed, disabled
  const TColor face = variant == 0 ? look.Face : variant == 1 ? look.HotFace : look.PressedFace;
  const TColor ink = variant == 3 ? clGrayText : look.Ink;
  canvas.Pen().SetColor(variant == 3 ? clGrayText : look.Frame);
  canvas.Brush().SetColor(face);
  canvas.Brush().SetStyle(bsSolid);
  // The box covers 13 x 13 pixels, inset by 1 and centred in the 16 x 16 image.
  const TRect box{x + 1, y + 1, x + 14, y + 14};
  if (group <= 1) {
    canvas.Ellipse(box);
    if (group == 1) {
      canvas.Brush().SetColor(ink);
      canvas.Pen().SetColor(ink);
      canvas.Ellipse(x + 5, y + 5, x + 10, y + 10);
    }
    return;
  }
  if (group == 5) {
    // Push buttons get no mark. The pressed one is filled with the frame colour and the others
    // with PressedFace, replacing the face chosen above.
    canvas.Brush().SetColor(variant == 2 ? look.Frame : look.PressedFace);
    canvas.Rectangle(box);
    return;
  }
  if (look.Rounded)
    canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 4, 4);
  else
    canvas.Rectangle(box);
  if (kind <= ckDarkTick) {
    // The light and dark kinds: a shadow inside the top and left edges.
    canvas.Pen().SetColor(variant == 3 ? clGrayText : look.Frame);
    canvas.MoveTo(x + 2, y + 12);
    canvas.LineTo(x + 2, y + 2);
    canvas.LineTo(x + 13, y + 2);
  }
  canvas.Pen().SetColor(ink);
  // Group 2, the unchecked box, gets no mark. Group 3 takes a tick or a cross by look.Tick, and
  // group 4, the mixed state, takes a filled square.
  if (group == 3) {
    if (look.Tick) {
      // A tick of three-pixel-thick strokes.
      for (int d = 0; d < 3; ++d) {
        canvas.MoveTo(x + 4, y + 6 + d);
        canvas.LineTo(x + 6, y + 8 + d);
        canvas.LineTo(x + 11, y + 3 + d);
      }
    } else {
      // A cross of two-pixel-thick strokes.
      for (int d = 0; d < 2; ++d) {
        canvas.MoveTo(x + 4 + d, y + 4);
        canvas.LineTo(x + 11 + d, y + 11);
        canvas.MoveTo(x + 10 + d, y + 4);
        canvas.LineTo(x + 3 + d, y + 11);
      }
    }
  } else if (group == 4) {
    canvas.Brush().SetColor(ink);
    canvas.FillRect(TRect{x + 4, y + 4, x + 11, y + 11});
  }
}

TImageList* BuiltInCheckImages(TCheckImageKind kind) {
  // The kind's value indexes the nine-slot cache. Kinds outside ckLightCheck to ckSystemDefault,
  // and ckCustom, get nullptr.
  if (kind == ckCustom || kind < ckLightCheck || kind > ckSystemDefault) return nullptr;
  static std::array<std::unique_ptr<TImageList>, 9> lists;
  std::unique_ptr<TImageList>& list = lists[static_cast<std::size_t>(kind)];
  if (!list) {
    list = std::make_unique<TImageList>(CheckImageSize, CheckImageSize);
    // Image i sits at x = i * 16, so index 13 starts at pixel 208. Slot 0 stays filled with
    // clFuchsia, the mask colour, and so becomes the empty image.
    TBitmap strip(25 * CheckImageSize, CheckImageSize);
    strip.Canvas().Brush().SetColor(clFuchsia);
    strip.Canvas().FillRect(TRect{0, 0, strip.Width(), strip.Height()});
    for (int i = 1; i < 25; ++i)
      DrawCheckImage(strip.Canvas(), i * CheckImageSize, 0, i, kind);
    list->AddMasked(strip, clFuchsia);
  }
  return list.get();
}
