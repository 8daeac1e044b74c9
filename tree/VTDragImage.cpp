// The drag image: prepared once per drag, then moved with the mouse.
#include "tree/VTDragImage.h"

#include "platform/Colors.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/LayeredWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// With a data object and a non-empty picture, the platform's drag shows the picture and the states
// become only disSystemSupport, so Visible stays false and the window is never shown; otherwise
// the own image is copied, biased, given alpha and left hidden.
void TVTDragImage::PrepareDrag(const TBitmap& DragImage, TPoint ImagePosition, TPoint HotSpot,
                               const IDataObjectPtr& DataObject) {
  // A drag of data goes through the platform's drag, which shows the picture under the pointer
  // itself (opaque: its drag pictures have no alpha); the own image is then never prepared.
  if (DataObject && !DragImage.Empty()) {
    // The picture's offset from the pointer: an image at (100,50) with the hot spot at (110,60)
    // gives (-10,-10).
    SetDragPicture(DragImage, TPoint{ImagePosition.X - HotSpot.X, ImagePosition.Y - HotSpot.Y});
    FStates = {disSystemSupport};
    return;
  }
  FStates.Exclude(disSystemSupport);
  FLastPosition = HotSpot;
  FDragImage.Assign(DragImage);
  // Adds the bias to each colour channel, clamps it to 0..255 and sets the top byte to 0xFF; with
  // a bias of 40, a channel of 230 becomes 255.
  if (FPreBlendBias != 0) {
    for (int y = 0; y < FDragImage.Height(); ++y) {
      std::uint32_t* row = FDragImage.ScanLine(y);
      for (int x = 0; x < FDragImage.Width(); ++x) {
        std::uint32_t p = row[x], out = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
          int c = static_cast<int>((p >> shift) & 0xFF) + FPreBlendBias;
          c = c < 0 ? 0 : (c > 255 ? 255 : c);
          out |= static_cast<std::uint32_t>(c) << shift;
        }
        row[x] = out;
      }
    }
  }
  // Runs after the bias, so the colour key is matched against the biased pixels.
  ComputeAlpha();
  FImagePosition = ImagePosition;
  // ShowDragImage accepts only this exact set of states.
  FStates = {disHidden, disInDrag, disPrepared};
}

// Each pixel's alpha fades with its distance from the centre, measured in units of the longer
// side; pixels equal to the colour key get 0. In a 100×100 image the centre gets 255 and the
// corner gets about 1 (d≈0.707).
void TVTDragImage::ComputeAlpha() {
  const int W = FDragImage.Width(), H = FDragImage.Height();
  FAlpha.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
  const double M = std::max(W, H);
  const TColor key = FColorKey == clNone ? clNone : ColorToRGB(FColorKey);
  for (int y = 0; y < H; ++y) {
    const std::uint32_t* row = FDragImage.ScanLine(y);
    for (int x = 0; x < W; ++x) {
      std::uint8_t a;
      const std::uint32_t p = row[x];
      // Pixels are 0xRRGGBB on the scan line; colours are 0xBBGGRR.
      const TColor colour = static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
      if (key != clNone && colour == key) {
        a = 0;
      } else {
        const double dx = (x - W / 2) / M, dy = (y - H / 2) / M;
        const double d = std::sqrt(dx * dx + dy * dy);
        a = static_cast<std::uint8_t>(std::lround(255 * std::exp(-8 * d)));
      }
      FAlpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)] = a;
    }
  }
}

// True only while in a prepared drag that is neither hidden nor handed to the platform.
bool TVTDragImage::Visible() const {
  return FStates == TVTDragImageStates{disInDrag, disPrepared};
}

void TVTDragImage::ShowDragImage() {
  if (FStates != TVTDragImageStates{disHidden, disInDrag, disPrepared}) return;
  FStates.Exclude(disHidden);
  ShowWindow();
}

void TVTDragImage::HideDragImage() {
  if (!Visible()) return;
  FStates.Include(disHidden);
  if (FWindow) FWindow->Hide();
}

// Builds premultiplied pixels: the post-blend bias is applied first, then each channel is scaled
// by alpha with rounding. A channel of 200 at alpha 128 gives (25600+127)/255 = 100.
void TVTDragImage::ShowWindow() {
  const int w = FDragImage.Width(), h = FDragImage.Height();
  if (w <= 0 || h <= 0) return;
  // Faded or keyed: each pixel's own alpha; otherwise the picture is even, at the transparency.
  const bool perPixel = FFade || FColorKey != clNone;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = FDragImage.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      // Without fading or a key, every pixel is opaque here, and only the window-wide transparency
      // applies.
      const std::uint32_t a = perPixel ? FAlpha[i] : 255u;
      const std::uint32_t p = row[x];
      // The bias of each blend brightens or darkens the picture, within the channel's range.
      auto pre = [this, a](std::uint32_t c) {
        const int biased = std::clamp(static_cast<int>(c) + FPostBlendBias, 0, 255);
        return (static_cast<std::uint32_t>(biased) * a + 127) / 255;
      };
      pixels[i] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  // The window is created on first show and reused until FreeWindow.
  if (!FWindow) FWindow = new TLayeredWindow(nullptr);
  FWindow->SetLayeredImage(w, h, pixels, static_cast<std::uint8_t>(FTransparency));
  MoveWindow();
  FWindow->Show();
}

void TVTDragImage::MoveWindow() {
  if (FWindow)
    FWindow->SetBounds(FImagePosition.X, FImagePosition.Y, FDragImage.Width(), FDragImage.Height());
}

void TVTDragImage::FreeWindow() {
  // The pointer is cleared before Free, so it never refers to a freed window.
  if (TLayeredWindow* w = FWindow) {
    FWindow = nullptr;
    w->Free();
  }
}

void TVTDragImage::EndDrag() {
  // Hiding must come before the states are cleared, because HideDragImage does nothing unless
  // Visible still holds.
  HideDragImage();
  FreeWindow();
  FStates.Exclude(disInDrag);
  FStates.Exclude(disPrepared);
  FDragImage.SetSize(0, 0);
  FAlpha.clear();
}

TRect TVTDragImage::GetDragImageRect() const {
  if (!Visible()) return {};
  return {FImagePosition.X, FImagePosition.Y, FImagePosition.X + FDragImage.Width(),
          FImagePosition.Y + FDragImage.Height()};
}

bool TVTDragImage::WillMove(TPoint P) const {
  if (!Visible()) return false;
  switch (FRestriction) {
  case dmrHorizontalOnly:
    return P.X != FLastPosition.X;
  case dmrVerticalOnly:
    return P.Y != FLastPosition.Y;
  default:
    return P.X != FLastPosition.X || P.Y != FLastPosition.Y;
  }
}

// Moves the image by the pointer's movement along the allowed axes. From a last position of
// (10,10) to (15,12), the image shifts by +5,+2. The last position is updated even while the image
// is hidden, and ForceRepaint reports a move even with no motion.
bool TVTDragImage::DragTo(TPoint P, bool ForceRepaint) {
  int dx = FLastPosition.X - P.X, dy = FLastPosition.Y - P.Y;
  if (FRestriction == dmrHorizontalOnly) dy = 0;
  if (FRestriction == dmrVerticalOnly) dx = 0;
  const bool moved = dx != 0 || dy != 0 || ForceRepaint;
  if (!moved) return false;
  if (Visible()) {
    FImagePosition.X -= dx;
    FImagePosition.Y -= dy;
    MoveWindow();
  }
  FLastPosition = P;
  return true;
}
