#include "dropdowns/DropShadow.h"

#include "platform/ui/LayeredWindow.h"

#include <algorithm>

std::vector<std::uint32_t> DropShadowPixels(int Width, int Height) {
  const int w = std::max(0, Width), h = std::max(0, Height), d = DropShadowDepth;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
  // Steps into a run of d pixels, 1 .. d: the darkest alpha's share in d-ths.
  const auto ramp = [d](int step) { return static_cast<std::uint32_t>(std::clamp(step, 0, d)); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w - d, below = y >= h - d;
      if (!right && !below) continue; // under the pop-up
      // Away from the pop-up's edge it lightens; along the strip it fades in over its first pixels.
      const std::uint32_t fx = right ? ramp(w - x) : ramp(x + 1);
      const std::uint32_t fy = below ? ramp(h - y) : ramp(y + 1);
      const std::uint32_t a = DropShadowAlpha * fx * fy / static_cast<std::uint32_t>(d * d);
      pixels[static_cast<std::size_t>(y) * w + x] = a << 24;
    }
  return pixels;
}

void TDropShadow::Cast(const TRect& Bounds) {
  if (!FWindow) FWindow = new TLayeredWindow(FOwner);
  const TSize size{Bounds.Width(), Bounds.Height()};
  if (size.cx != FPictureSize.cx || size.cy != FPictureSize.cy) {
    FWindow->SetLayeredImage(size.cx, size.cy, DropShadowPixels(size.cx, size.cy), 255);
    FPictureSize = size;
  }
  FWindow->SetBounds(Bounds.Left + DropShadowDepth, Bounds.Top + DropShadowDepth, size.cx, size.cy);
  if (!FWindow->Visible()) FWindow->Show();
}

void TDropShadow::Hide() {
  if (FWindow && FWindow->Visible()) FWindow->Hide();
}
