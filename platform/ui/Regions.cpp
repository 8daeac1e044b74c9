#include "platform/ui/Regions.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the width of an ellipse of radii rx, ry at a row whose centre lies dy from the middle.
double HalfWidthAt(double rx, double ry, double dy) {
  if (ry <= 0) return -1;
  const double t = dy / ry;
  return t * t > 1 ? -1 : rx * std::sqrt(1 - t * t);
}

} // namespace

TRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  TRegion region;
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return region;
  const double rx = std::min(cornerWidth, width) / 2.0, ry = std::min(cornerHeight, height) / 2.0;
  for (int y = top; y < bottom; ++y) {
    const double rowMiddle = y + 0.5;
    // distance into the corner band, from the corner ellipse's centre
    double dy = 0;
    if (rowMiddle < top + ry)
      dy = top + ry - rowMiddle;
    else if (rowMiddle > bottom - ry)
      dy = rowMiddle - (bottom - ry);
    int x1 = left, x2 = right;
    if (dy > 0) {
      const double hw = HalfWidthAt(rx, ry, dy);
      if (hw < 0) continue;
      x1 = static_cast<int>(std::lround(left + rx - hw));
      x2 = static_cast<int>(std::lround(right - rx + hw));
    }
    if (x2 > x1) region.Unite(TRegion(Rect(x1, y, x2, y + 1)));
  }
  return region;
}

TRegion CreateEllipticRgn(int left, int top, int right, int bottom) {
  return CreateRoundRectRgn(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}
