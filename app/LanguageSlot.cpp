/*
 * Draws and drives one language-list entry. The setters repaint only on a real change. Paint fills
 * the selection colour or a lighter tint and frames the focused entry, and focus changes repaint
 * that frame. A left click takes the focus, and Space is turned into Click.
 */
#include "app/LanguageSlot.h"

#include "platform/Colors.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Messages.h"

TLanguageSlot::TLanguageSlot(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
}

void TLanguageSlot::SetSelected(bool selected) {
  if (selected == FSelected) return;
  FSelected = selected;
  Invalidate();
}

void TLanguageSlot::SetHot(bool hot) {
  if (hot == FHot) return;
  FHot = hot;
  Invalidate();
}

TColor TLanguageSlot::Hot_Color() {
  // A quarter of the selection colour over the window's.
  const TColor h = ColorToRGB(clHighlight), w = ColorToRGB(clWindow);
  // Weights the window colour three to one and rounds; e.g. highlight red 0 over window red 255
  // gives (0 + 765 + 2) / 4 = 191.
  auto mix = [](unsigned a, unsigned b) { return (a + 3 * b + 2) / 4; };
  return RGB(mix(GetRValue(h), GetRValue(w)), mix(GetGValue(h), GetGValue(w)),
             mix(GetBValue(h), GetBValue(w)));
}

void TLanguageSlot::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  // An entry in no state shows the page behind it.
  if (FSelected || FHot) {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(FSelected ? clHighlight : Hot_Color());
    c.FillRect(r);
  }
  // The focus frame is inset by one pixel so that it stays inside the filled area.
  if (Focused()) c.DrawFocusRect(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
}

void TLanguageSlot::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_SPACE) {
    Key = 0;
    Click();
  }
}

void TLanguageSlot::DoEnter() {
  TCustomControl::DoEnter();
  Invalidate();
}

void TLanguageSlot::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

void TLanguageSlot::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && CanFocus()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
}
