// Block transfers between canvases: raster operations, stretching, key-colour transparency, blending.
#include "platform/ui/GraphicsImpl.h"

#include <cstdlib>
#include <optional>

namespace {

// Source pixels of a block, mirrored when the signs of the sizes differ and scaled (nearest pixel)
// to w x h. Pixels outside the source surface are black.
std::optional<QImage> SourceBlock(const TCanvas& src, int sx, int sy, int sw, int sh, int w, int h) {
  // Source coordinates are logical, so the canvas origin is taken off to reach image pixels. A
  // zero size on either side yields no block.
  const QImage* img = src.impl().PixelImage();
  if (!img || sw == 0 || sh == 0 || w == 0 || h == 0) return std::nullopt;
  const QPoint org = src.impl().Org;
  QRect r(sx - org.x(), sy - org.y(), std::abs(sw), std::abs(sh));
  // A negative width reads leftward from sx: sx = 50, sw = -10 (origin 0) covers columns 40..49.
  // Negative heights work the same way upward.
  if (sw < 0) r.moveLeft(sx - org.x() + sw);
  if (sh < 0) r.moveTop(sy - org.y() + sh);
  QImage block = img->copy(r);
  // Later steps read and write each pixel as one 32-bit word, so the block must be RGB32.
  if (block.format() != QImage::Format_RGB32) block = block.convertToFormat(QImage::Format_RGB32);
  // A sign that differs between the source and target size mirrors the block. When both are
  // negative there is no flip: callers place the target at min(x, x + w) with abs(w), so the
  // orientation is kept.
  const bool flipX = (sw < 0) != (w < 0), flipY = (sh < 0) != (h < 0);
  if (flipX || flipY) block = block.mirrored(flipX, flipY);
  // The block is scaled only when the magnitudes differ. FastTransformation picks the nearest
  // pixel, so no new colours appear.
  if (std::abs(w) != std::abs(sw) || std::abs(h) != std::abs(sh))
    block = block.scaled(std::abs(w), std::abs(h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return block;
}

// These codes have a direct Qt composition; every other code returns nullopt and falls back to
// TernaryBlt. SRCCOPY uses CompositionMode_Source, so the target is replaced rather than blended.
std::optional<QPainter::CompositionMode> SourceComposition(unsigned rop) {
  switch (rop) {
  case SRCCOPY:
    return QPainter::CompositionMode_Source;
  case SRCAND:
    return QPainter::RasterOp_SourceAndDestination;
  case SRCPAINT:
    return QPainter::RasterOp_SourceOrDestination;
  case SRCINVERT:
    return QPainter::RasterOp_SourceXorDestination;
  case NOTSRCCOPY:
    return QPainter::RasterOp_NotSource;
  case SRCERASE:
    return QPainter::RasterOp_SourceAndNotDestination;
  case NOTSRCERASE:
    return QPainter::RasterOp_NotSourceAndNotDestination;
  case MERGEPAINT:
    return QPainter::RasterOp_NotSourceOrDestination;
  default:
    return std::nullopt;
  }
}

// Codes that only need the target and the brush, drawn as fills.
bool PatternFill(TCanvas& dest, QPainter& p, const QRect& r, unsigned rop) {
  // Returns false for codes not listed here, so Transfer falls back to the pixel loop. The painter
  // is left in SourceOver afterwards.
  QColor color;
  QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
  switch (rop) {
  case BLACKNESS:
    color = Qt::black;
    break;
  case WHITENESS:
    color = Qt::white;
    break;
  // With NotDestination, the fill colour is ignored and every target pixel is inverted.
  case DSTINVERT:
    color = Qt::white;
    mode = QPainter::RasterOp_NotDestination;
    break;
  case PATCOPY:
    // The pattern is the brush colour; the brush style plays no part here.
    color = QColor(ToQRgb(dest.Brush().Color()));
    break;
  case PATINVERT:
    color = QColor(ToQRgb(dest.Brush().Color()));
    mode = QPainter::RasterOp_SourceXorDestination;
    break;
  default:
    return false;
  }
  p.setCompositionMode(mode);
  p.fillRect(r, color);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

// Any ternary raster operation, pixel by pixel; needs a target whose pixels can be read.
bool TernaryBlt(TCanvas& dest, int x, int y, int w, int h, const QImage* block, unsigned rop) {
  // Writes the target's pixel memory directly and needs no painter. It fails only when the target
  // has no readable image.
  auto& d = dest.impl();
  QImage* img = d.PixelImage();
  if (!img) return false;
  // Bits 16..23 of the code are the truth table. Bit i gives the result for P = bit 2, S = bit 1
  // and D = bit 0 of i. For SRCCOPY (0xCC), bits 2, 3, 6 and 7 are set, which are exactly the
  // indexes where S is 1, so the result is S.
  const unsigned code = (rop >> 16) & 0xFF;
  const std::uint32_t pattern = ToQRgb(dest.Brush().Color()) & 0xFFFFFFu;
  // The target is moved to device coordinates and limited to what the canvas may draw. An empty
  // area counts as success.
  const QRect target(x - d.Org.x(), y - d.Org.y(), w, h);
  const QRegion area = d.DrawableRegion().intersected(target);
  if (area.isEmpty()) return true;
  std::uint32_t* bits = d.MutableBits();
  const qsizetype stride = img->bytesPerLine() / 4;
  for (const QRect& part : area) {
    for (int py = part.top(); py <= part.bottom(); ++py) {
      std::uint32_t* row = bits + py * stride;
      const std::uint32_t* srow =
          block ? reinterpret_cast<const std::uint32_t*>(block->constScanLine(py - target.top())) : nullptr;
      for (int px = part.left(); px <= part.right(); ++px) {
        // Without a block, S is 0; only codes that do not read the source arrive here that way.
        const std::uint32_t D = row[px], S = srow ? srow[px - target.left()] : 0, P = pattern;
        std::uint32_t result = 0;
        // Each set bit adds its minterm, worked on all 24 colour bits at once. For example, i = 6
        // adds P & S & ~D.
        for (unsigned i = 0; i < 8; ++i) {
          if (!((code >> i) & 1)) continue;
          result |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
        }
        // The complements set the top byte, so only the colour bits are kept and the top byte is
        // forced to 0xFF.
        row[px] = 0xFF000000u | (result & 0xFFFFFFu);
      }
    }
  }
  return true;
}

// Bits 0, 1, 4 and 5 (mask 0x33) are the cases where S is 0; shifting by 2 lines up the same cases
// with S at 1. For PATCOPY (0xF0), both sides give 0x30, so no source is needed. For SRCCOPY
// (0xCC), the sides are 0x00 and 0x33, so the source is used.
bool UsesSource(unsigned rop) {
  const unsigned code = (rop >> 16) & 0xFF;
  // The result depends on S when swapping S changes some bit of the truth table.
  return ((code >> 2) & 0x33) != (code & 0x33);
}

// Tries the Qt composition for source codes first, then the pattern fills, and finally the pixel
// loop. There is no painter on an unbound canvas, so drawing there fails. Empty sizes succeed.
bool Transfer(TCanvas& dest, int x, int y, int w, int h, const QImage* block, unsigned rop) {
  QPainter* p = dest.impl().Painter();
  if (!p) return false;
  if (w <= 0 || h <= 0) return true;
  if (block) {
    if (auto mode = SourceComposition(rop)) {
      p->setCompositionMode(*mode);
      p->drawImage(QPoint(x, y), *block);
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
      return true;
    }
  } else if (PatternFill(dest, *p, QRect(x, y, w, h), rop)) {
    return true;
  }
  return TernaryBlt(dest, x, y, w, h, block, rop);
}

} // namespace

bool BitBlt(TCanvas& dest, int x, int y, int w, int h, const TCanvas* src, int sx, int sy, unsigned rop) {
  // Empty sizes report success exactly when the target could draw.
  if (w <= 0 || h <= 0) return dest.impl().Painter() != nullptr;
  if (!UsesSource(rop)) return Transfer(dest, x, y, w, h, nullptr, rop);
  if (!src || !src->impl().PixelImage()) return false;
  // Only the part of the block that lies on the source is copied.
  const QPoint org = src->impl().Org;
  // The block is clipped to the source image, and the target is moved by the same amount. With sx
  // = -5, w = 20 and origin 0, the result is dx = 5: 15 columns land at x + 5, and the first five
  // target columns are left untouched.
  const QRect wanted(sx - org.x(), sy - org.y(), w, h);
  const QRect have = wanted.intersected(src->impl().PixelImage()->rect());
  if (have.isEmpty()) return dest.impl().Painter() != nullptr;
  const int dx = have.left() - wanted.left(), dy = have.top() - wanted.top();
  // The origin is added back because SourceBlock subtracts it again. The sizes are equal, so no
  // scaling happens.
  auto block = SourceBlock(*src, sx + dx, sy + dy, have.width(), have.height(), have.width(), have.height());
  return block && Transfer(dest, x + dx, y + dy, have.width(), have.height(), &*block, rop);
}

bool StretchBlt(TCanvas& dest, int x, int y, int w, int h, const TCanvas& src, int sx, int sy, int sw, int sh,
                unsigned rop) {
  // Negative sizes are allowed. The target becomes its top-left corner with positive sizes, and
  // SourceBlock mirrors the pixels. For example, x = 100 and w = -20 with sw = 20 draws columns
  // 80..99, flipped.
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return dest.impl().Painter() != nullptr;
  if (!UsesSource(rop))
    return Transfer(dest, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), nullptr, rop);
  auto block = SourceBlock(src, sx, sy, sw, sh, w, h);
  return block &&
         Transfer(dest, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), &*block, rop);
}

bool PatBlt(TCanvas& dest, int x, int y, int w, int h, unsigned rop) {
  // Codes that read a source fail here, since PatBlt has none to give.
  if (UsesSource(rop)) return false;
  return Transfer(dest, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), nullptr, rop);
}

namespace {

// The block (RGB32) with key-colour pixels made fully transparent. Every pixel is either opaque or
// clear, so the premultiplied form holds the same colours and the painter blends it unconverted.
inline std::uint32_t MaskedPixel(std::uint32_t v, std::uint32_t key) {
  // The key is compared without the top byte. A match becomes 0, which is fully transparent in
  // premultiplied form; every other pixel gets alpha 0xFF.
  return (v & 0xFFFFFFu) == key ? 0u : (v | 0xFF000000u);
}
// Four pixels at once: the compiler makes one vector step of them.
inline void MaskFour(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, std::uint32_t key) {
  for (int k = 0; k < 4; ++k)
    out[k] = MaskedPixel(in[k], key);
}

QImage Masked(const QImage& block, TColor keyColor) {
  QImage out(block.size(), QImage::Format_ARGB32_Premultiplied);
  const std::uint32_t key = ToQRgb(keyColor) & 0xFFFFFFu;
  const int w = out.width(), h = out.height();
  const qsizetype inStride = block.bytesPerLine(), outStride = out.bytesPerLine();
  const uchar* inBits = block.constBits();
  uchar* outBits = out.bits();
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(inBits + y * inStride);
    auto* row = reinterpret_cast<std::uint32_t*>(outBits + y * outStride);
    int x = 0;
    // Groups of four go first, then the tail one pixel at a time: a width of 10 gives two groups
    // and two single pixels.
    for (; x + 4 <= w; x += 4)
      MaskFour(in + x, row + x, key);
    for (; x < w; ++x)
      row[x] = MaskedPixel(in[x], key);
  }
  return out;
}

} // namespace

bool TransparentBlt(TCanvas& dest, int x, int y, int w, int h, const TCanvas& src, int sx, int sy, int sw,
                    int sh, TColor keyColor) {
  QPainter* p = dest.impl().Painter();
  if (!p) return false;
  // Unlike StretchBlt, negative sizes draw nothing here but still succeed.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;
  auto block = SourceBlock(src, sx, sy, sw, sh, w, h);
  if (!block) return false;
  // SourceOver is set explicitly so the clear key pixels leave the target as it was, whatever mode
  // the painter held.
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->drawImage(QPoint(x, y), Masked(*block, keyColor));
  return true;
}

bool AlphaBlend(TCanvas& dest, int x, int y, int w, int h, const TCanvas& src, int sx, int sy, int sw, int sh,
                int opacity) {
  QPainter* p = dest.impl().Painter();
  if (!p) return false;
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;
  auto block = SourceBlock(src, sx, sy, sw, sh, w, h);
  if (!block) return false;
  // save and restore keep the opacity and mode from reaching later painting. An opacity of 128
  // becomes about 0.502.
  p->save();
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setOpacity(std::clamp(opacity, 0, 255) / 255.0);
  p->drawImage(QPoint(x, y), *block);
  p->restore();
  return true;
}

// ---------------------------------------------------------------------------------------------

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  // The bitmap's own size is used, so StretchDraw copies it unscaled.
  StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
  TDrawCallScope call(*this, TDrawCallKind::Picture, dest);
  if (d->Scaled()) return MappedStretchDraw(*this, dest, bitmap);
  if (bitmap.Empty() || dest.IsEmpty()) return;
  const TCanvas& src = bitmap.Canvas();
  // Passing the bitmap's origin as the source position makes SourceBlock's subtraction start at
  // image pixel (0, 0).
  const TPoint org = src.WindowOrg(); // the bitmap's own origin does not move its picture
  // A transparent bitmap is drawn through its key colour and ignores CopyMode.
  if (bitmap.Transparent())
    TransparentBlt(*this, dest.Left, dest.Top, dest.Width(), dest.Height(), src, org.X, org.Y, bitmap.Width(),
                   bitmap.Height(), bitmap.TransparentColor());
  else
    StretchBlt(*this, dest.Left, dest.Top, dest.Width(), dest.Height(), src, org.X, org.Y, bitmap.Width(),
               bitmap.Height(), FCopyMode);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  StretchBlt(*this, dest.Left, dest.Top, dest.Width(), dest.Height(), source, sourceRect.Left, sourceRect.Top,
             sourceRect.Width(), sourceRect.Height(), FCopyMode);
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& sourceRect, TColor color) {
  if (dest.IsEmpty() || sourceRect.IsEmpty() || bitmap.Empty()) return;
  const TPoint org = bitmap.Canvas().WindowOrg();
  // The block is scaled by nearest pixel before the key test, so key pixels keep their exact
  // colour and are still matched.
  auto block = SourceBlock(bitmap.Canvas(), sourceRect.Left + org.X, sourceRect.Top + org.Y,
                           sourceRect.Width(), sourceRect.Height(), dest.Width(), dest.Height());
  if (!block) return;
  // The key is compared on 24 bits; the fill takes the brush colour as ToQRgb gives it.
  const std::uint32_t key = ToQRgb(color) & 0xFFFFFFu, fill = ToQRgb(FBrush.Color());
  for (int y = 0; y < block->height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(block->scanLine(y));
    for (int x = 0; x < block->width(); ++x)
      if ((row[x] & 0xFFFFFFu) == key) row[x] = fill;
  }
  // Drawn with SRCCOPY whatever CopyMode holds. Without a painter, Transfer draws nothing, and its
  // result is not checked.
  Transfer(*this, dest.Left, dest.Top, dest.Width(), dest.Height(), &*block, SRCCOPY);
}
