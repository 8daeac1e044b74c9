// The soft shadow a drop-down pop-up casts on what lies under it: a layered window the pop-up's
// size, set off down and to the right, dark along the pop-up's right and bottom edges and clear
// where the pop-up covers it, so it may lie above or below the pop-up alike.
#pragma once

#include "platform/ui/Graphics.h"

#include <cstdint>
#include <vector>

class TComponent;
class TLayeredWindow;

// How far the shadow reaches past the pop-up's right and bottom edges, and its darkest alpha.
constexpr int DropShadowDepth = 4;
constexpr std::uint32_t DropShadowAlpha = 96;

// The shadow's pixels for a Width x Height pop-up (premultiplied 0xAARRGGBB, row by row): black
// whose alpha falls off away from the pop-up's edge and fades in at the ends of each strip.
std::vector<std::uint32_t> DropShadowPixels(int Width, int Height);

class TDropShadow {
public:
  explicit TDropShadow(TComponent* Owner) : FOwner(Owner) {}
  TDropShadow(const TDropShadow&) = delete;
  TDropShadow& operator=(const TDropShadow&) = delete;

  // Shows the shadow of a pop-up at Bounds (screen coordinates), or moves it there.
  void Cast(const TRect& Bounds);
  void Hide();
  // The shadow's window while one was made (owned by the owner given at construction).
  TLayeredWindow* Window() const { return FWindow; }

private:
  TComponent* FOwner;
  TLayeredWindow* FWindow = nullptr;
  TSize FPictureSize{0, 0};
};
