/*
 * Keeps Min <= Position <= Max and draws a thumb over a channel that runs from x 12 to Width() -
 * 12. PositionX maps a value to a pixel and PositionAt maps a pixel back to a value. Keys and
 * mouse both go through SetPosition, so clamping, repainting and OnChange all happen in one place.
 */
#include "platform/ui/TrackBar.h"

#include "platform/ui/Graphics.h"

#include <algorithm>

namespace {
constexpr int ThumbWidth = 11;
constexpr int ThumbHeight = 20;
} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

void TTrackBar::SetMin(int value) {
  if (value == FMin) return;
  FMin = value;
  // Raising Min past Max drags Max along; SetPosition then clamps Position again, and OnChange
  // fires only if that moved it.
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(int value) {
  if (value == FMax) return;
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetPosition(int value) {
  value = std::clamp(value, FMin, FMax);
  if (value == FPosition) return;
  FPosition = value;
  Invalidate();
  if (OnChange) OnChange(this);
}

void TTrackBar::SetPageSize(int value) {
  // At least 1, so paging always moves the thumb.
  FPageSize = std::max(1, value);
}

void TTrackBar::SetFrequency(int value) {
  // At least 1, so the tick loop in Paint always moves forward.
  FFrequency = std::max(1, value);
  Invalidate();
}

int TTrackBar::PositionX(int position) const {
  // With Min == Max the span becomes 1 instead of 0, and every position maps to the channel's left
  // end.
  const int span = std::max(1, FMax - FMin);
  const int width = std::max(0, ChannelRight() - ChannelLeft());
  // A width of 150 gives a channel from 12 to 138 (126 wide), so position 5 of 0..10 maps to 12 +
  // 5*126/10 = 75.
  return ChannelLeft() + static_cast<int>(static_cast<long long>(position - FMin) * width / span);
}

int TTrackBar::PositionAt(int x) const {
  const int width = std::max(1, ChannelRight() - ChannelLeft());
  const long long span = FMax - FMin;
  // Clamping keeps the result within Min..Max. The last line rounds offset*span/width by adding
  // half a width: offset 70 gives (1400+126)/252 = 6.
  const long long offset = std::clamp(x - ChannelLeft(), 0, width);
  // nearest position to x
  return FMin + static_cast<int>((offset * span * 2 + width) / (2LL * width));
}

TRect TTrackBar::ThumbRect() const {
  const int cx = PositionX(FPosition);
  // The 11-pixel thumb spans cx-5 to cx+6 and sits 4 pixels below the top.
  return TRect{cx - ThumbWidth / 2, 4, cx - ThumbWidth / 2 + ThumbWidth, 4 + ThumbHeight};
}

void TTrackBar::Paint() {
  TCanvas& c = Canvas();
  c.Brush().SetColor(Color());
  c.FillRect(ClientRect());
  // channel
  const int cy = 4 + ThumbHeight / 2;
  c.Brush().SetColor(clWhite);
  c.Pen().SetColor(clBtnShadow);
  c.Pen().SetWidth(1);
  // The channel is drawn a little wider than ChannelLeft..ChannelRight so the thumb never
  // overhangs its ends.
  c.Rectangle(TRect{ChannelLeft() - 2, cy - 2, ChannelRight() + 3, cy + 2});
  // ticks
  c.Pen().SetColor(clBlack);
  // A long long counter lets p step past FMax without overflowing when FMax is near INT_MAX.
  for (long long p = FMin; p <= FMax; p += FFrequency) {
    const int x = PositionX(static_cast<int>(p));
    c.MoveTo(x, 4 + ThumbHeight + 2);
    c.LineTo(x, 4 + ThumbHeight + 6);
  }
  // thumb
  c.Brush().SetColor(Focused() ? clHighlight : clBtnFace);
  c.Pen().SetColor(clBtnShadow);
  c.Rectangle(ThumbRect());
}

void TTrackBar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  switch (Key) {
  case VK_LEFT:
  case VK_UP:
    SetPosition(FPosition - 1);
    break;
  case VK_RIGHT:
  case VK_DOWN:
    SetPosition(FPosition + 1);
    break;
  case VK_PRIOR:
    SetPosition(FPosition - FPageSize);
    break;
  case VK_NEXT:
    SetPosition(FPosition + FPageSize);
    break;
  case VK_HOME:
    SetPosition(FMin);
    break;
  case VK_END:
    SetPosition(FMax);
    break;
  default:
    // Other keys return here without clearing Key, so they are not consumed.
    return;
  }
  // Setting Key to 0 marks the key as handled.
  Key = 0;
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus()) SetFocus();
  const TRect thumb = ThumbRect();
  // Only x is tested, so a press anywhere in the thumb's column grabs it.
  if (X >= thumb.Left && X < thumb.Right) {
    FDragging = true;
    // The offset keeps the grab point under the pointer, so the thumb does not jump its centre
    // onto the mouse.
    FDragOffset = X - PositionX(FPosition);
    return;
  }
  // A press beside the thumb moves one page toward the press.
  SetPosition(X < thumb.Left ? FPosition - FPageSize : FPosition + FPageSize);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FDragging) SetPosition(PositionAt(X - FDragOffset));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Only releasing the left button ends a drag.
  if (FDragging && Button == mbLeft) FDragging = false;
}
