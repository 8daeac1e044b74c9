/*
 * Keeps each image as its own full-size ARGB32 copy, cut from a wider source picture, with
 * transparency taken either from a mask bitmap or from a key colour. Every change to the contents
 * ends in Changed, which runs OnChange and then each registered link's change callback. Draw works
 * on a copy of a stored image, recolouring it for the disabled state, the blend style or the mask
 * before painting it. Copies and assignment carry the images and settings but no links.
 */
#include "platform/ui/ImageList.h"
#include "platform/ui/GraphicsImpl.h"

#include <algorithm>
#include <vector>

struct TImageList::Impl {
  std::vector<QImage> Images; // ARGB32, alpha 0 where transparent

  // Appends the cut images; the index of the first, -1 when there are none.
  int Append(std::vector<QImage> parts) {
    // The index is taken before pushing, so it names the first new image: with 3 images and 2
    // parts it returns 3, and the parts land at 3 and 4.
    if (parts.empty()) return -1;
    const int first = static_cast<int>(Images.size());
    for (auto& p : parts)
      Images.push_back(std::move(p));
    return first;
  }
  // Puts the first cut image at a valid index; false when nothing was cut.
  bool Put(int index, std::vector<QImage> parts) {
    if (parts.empty()) return false;
    // Callers check the index first. Only the first part is kept, so a picture wide enough for
    // several images replaces just one.
    Images[index] = std::move(parts.front());
    return true;
  }
};

TImageList::TImageList(int width, int height)
    : d(std::make_unique<Impl>()), FWidth(std::max(1, width)), FHeight(std::max(1, height)) {}
TImageList::TImageList(const TImageList& o)
    : d(std::make_unique<Impl>(*o.d)), FWidth(o.FWidth), FHeight(o.FHeight), FMasked(o.FMasked),
      FBkColor(o.FBkColor), FBlendColor(o.FBlendColor), FDrawingStyle(o.FDrawingStyle) {}
TImageList& TImageList::operator=(const TImageList& o) {
  if (this == &o) return *this;
  *d = *o.d;
  FWidth = o.FWidth;
  FHeight = o.FHeight;
  FMasked = o.FMasked;
  FBkColor = o.FBkColor;
  FBlendColor = o.FBlendColor;
  FDrawingStyle = o.FDrawingStyle;
  // The assigned list keeps its own links, and they hear of the new contents.
  Changed();
  return *this;
}
TImageList::~TImageList() {
  // A user may unlink itself (or others) while being told.
  const std::vector<TLink> links = std::move(FLinks);
  FLinks.clear();
  for (const TLink& link : links)
    if (link.OnFree) link.OnFree();
}

void TImageList::RegisterLink(const void* client, std::function<void()> onChange,
                              std::function<void()> onFree) {
  // A client registering again keeps its place, and its callbacks are replaced.
  for (TLink& link : FLinks)
    if (link.Client == client) {
      link.OnChange = std::move(onChange);
      link.OnFree = std::move(onFree);
      return;
    }
  FLinks.push_back({client, std::move(onChange), std::move(onFree)});
}

void TImageList::UnregisterLink(const void* client) {
  std::erase_if(FLinks, [client](const TLink& link) { return link.Client == client; });
}

void TImageList::Changed() {
  if (OnChange) OnChange();
  // The calls run over a copy, so a callback may register or unregister links without breaking the
  // loop.
  const std::vector<TLink> links = FLinks;
  for (const TLink& link : links)
    if (link.OnChange) link.OnChange();
}

int TImageList::Count() const {
  return static_cast<int>(d->Images.size());
}

void TImageList::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == FWidth && height == FHeight) return;
  FWidth = width;
  FHeight = height;
  // The stored images were cut to the old size, so they cannot be kept.
  d->Images.clear();
  Changed();
}

namespace {

// Cuts the picture into list-sized images; transparent(x, y) tells which picture pixels vanish.
template <typename Transparent>
std::vector<QImage> Cut(const TBitmap& image, int width, int height, bool masked, Transparent transparent) {
  std::vector<QImage> out;
  if (image.Empty()) return out;
  // A 40-wide picture in a 16-wide list gives 40/16 = 2 images, and its last 8 columns are
  // dropped. A picture narrower than the width still gives 1 image, padded with transparent
  // pixels.
  const int count = std::max(1, image.Width() / width);
  for (int n = 0; n < count; ++n) {
    QImage img(width, height, QImage::Format_ARGB32);
    if (img.isNull()) return {}; // a size no memory can hold: nothing is added
    img.fill(0);
    // Rows and columns beyond the picture stay at the fill of 0, which is fully transparent.
    for (int y = 0; y < height && y < image.Height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
      const std::uint32_t* src = image.ScanLine(y);
      for (int x = 0; x < width; ++x) {
        const int sx = n * width + x;
        if (sx >= image.Width()) break;
        // The source's alpha byte is replaced by full opacity; only masked pixels get alpha 0.
        row[x] = (masked && transparent(sx, y)) ? 0u : (0xFF000000u | src[sx]);
      }
    }
    out.push_back(std::move(img));
  }
  return out;
}

std::vector<QImage> CutWithMask(const TBitmap& image, const TBitmap* mask, int w, int h, bool masked) {
  // With no mask bitmap, nothing is transparent. A mask pixel must be exactly clWhite to clear the
  // image pixel.
  return Cut(image, w, h, masked && mask, [mask](int x, int y) {
    const TColor m = mask->Pixel(x, y);
    return m != clNone && m == clWhite;
  });
}

std::vector<QImage> CutWithColor(const TBitmap& image, TColor maskColor, int w, int h, bool masked) {
  // The key is compared with raw pixel values. clDefault takes the picture's top-left pixel, so a
  // picture whose corner is its background loses that background.
  const TColor key = maskColor == clDefault ? image.Pixel(0, 0) : ColorToRGB(maskColor);
  return Cut(image, w, h, masked, [&image, key](int x, int y) { return image.Pixel(x, y) == key; });
}

} // namespace

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
  const int first = d->Append(CutWithMask(image, mask, FWidth, FHeight, FMasked));
  if (first >= 0) Changed();
  return first;
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  const int first = d->Append(CutWithColor(image, maskColor, FWidth, FHeight, FMasked));
  if (first >= 0) Changed();
  return first;
}

bool TImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
  // The index is checked before cutting, so a bad index costs no work and sends no change notice.
  if (index < 0 || index >= Count() || !d->Put(index, CutWithMask(image, mask, FWidth, FHeight, FMasked)))
    return false;
  Changed();
  return true;
}

bool TImageList::ReplaceMasked(int index, const TBitmap& image, TColor maskColor) {
  if (index < 0 || index >= Count() ||
      !d->Put(index, CutWithColor(image, maskColor, FWidth, FHeight, FMasked)))
    return false;
  Changed();
  return true;
}

bool TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  d->Images.erase(d->Images.begin() + index);
  Changed();
  return true;
}

bool TImageList::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
  // The target index counts after the removal: moving 0 to 2 in [A, B, C] gives [B, C, A].
  QImage img = std::move(d->Images[from]);
  d->Images.erase(d->Images.begin() + from);
  d->Images.insert(d->Images.begin() + to, std::move(img));
  Changed();
  return true;
}

void TImageList::Clear() {
  if (d->Images.empty()) return;
  d->Images.clear();
  Changed();
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  Draw(canvas, x, y, index, FDrawingStyle, itImage, enabled);
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
                      bool enabled) const {
  if (index < 0 || index >= Count()) return;
  QPainter* p = canvas.impl().Painter();
  if (!p) return;
  // A copy, so recolouring never touches the stored image.
  QImage img = d->Images[index];
  if (type == itMask) {
    // Black where the image shows, white where it is transparent.
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx)
        row[xx] = qAlpha(row[xx]) ? 0xFF000000u : 0xFFFFFFFFu;
    }
  } else {
    const TColor blendWith = (FBlendColor == clNone || FBlendColor == clDefault) ? clHighlight : FBlendColor;
    const QRgb blend = ToQRgb(blendWith);
    // dsNormal and dsTransparent mix in nothing.
    const int percent = style == dsFocus ? 25 : style == dsSelected ? 50 : 0;
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) {
        QRgb c = row[xx];
        if (!qAlpha(c)) continue;
        int r = qRed(c), g = qGreen(c), b = qBlue(c);
        if (!enabled) {
          // Greyed and lightened.
          const int grey = (r * 30 + g * 59 + b * 11) / 100;
          r = g = b = 128 + grey / 2;
        }
        if (percent) {
          // At 50 % a red of 200 blended with a red of 0 becomes 100.
          r = (r * (100 - percent) + qRed(blend) * percent) / 100;
          g = (g * (100 - percent) + qGreen(blend) * percent) / 100;
          b = (b * (100 - percent) + qBlue(blend) * percent) / 100;
        }
        row[xx] = qRgba(r, g, b, 255);
      }
    }
    // Only dsNormal paints BkColor under the image; the other styles leave transparent pixels
    // showing what is beneath.
    if (style == dsNormal && FBkColor != clNone) {
      QImage under(img.size(), QImage::Format_ARGB32);
      under.fill(QColor(ToQRgb(FBkColor)));
      QPainter merge(&under);
      merge.drawImage(0, 0, img);
      merge.end();
      img = under;
    }
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->drawImage(QPoint(x, y), img);
}

bool TImageList::GetBitmap(int index, TBitmap& bitmap) const {
  if (index < 0 || index >= Count()) return false;
  bitmap.SetSize(FWidth, FHeight);
  // dsTransparent keeps BkColor from being applied, so the bitmap's own pixels show through the
  // transparent parts.
  Draw(bitmap.Canvas(), 0, 0, index, dsTransparent, itImage, true);
  return true;
}
