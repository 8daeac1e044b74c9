// The colour styles of the drop-down edit: the pop-up, its bars and buttons in the colours of a
// named look, the colour tones of the style interface, the selection presets and their painting.
#include "dropdowns/ProDropDown.h"

#include "controls/ProUtilDraw.h"
#include "dropdowns/DropDownPaint.h"

#include <array>

namespace {

// A row whose DropDownBorderColor equals this value makes SetComponentStyle skip the border
// assignment, so FDropDownBorderColor keeps whatever it held. No real border colour in the table
// may equal it, or that row would stop setting its border.
constexpr TColor Kept = 0x3FFFFFFF; // the pop-up border colour stays as it is

// The four colours ApplyBar writes into a header or footer bar: the fill, the gradient end, the
// font colour and the border.
struct TBarColors {
  TColor Color, ColorTo, Font, Border;
};

// One row of PopupStyles: Style is the key that SetComponentStyle searches for, and the rest is
// copied into the pop-up's colour fields and its two bars.
struct TPopupStyle {
  TZUZStyle Style;
  TColor DropDownColor, DropDownColorTo, DropDownBorderColor;
  TBarColors Header, Footer;
};

// This is constexpr so that every row of PopupStyles can still be built at compile time.
constexpr TBarColors Bar(TColor c, TColor to, TColor font, TColor border) {
  return {c, to, font, border};
}

// Every style but tsCustom; a footer equal to the header is written out again.
constexpr std::array<TPopupStyle, 15> PopupStyles{{
    {tsOffice2003Blue, 0xFFFFFF, clNone, Kept, Bar(0xFCE1CB, 0xE0A57D, 0x000000, 0x000000),
     Bar(0xFCE1CB, 0xE0A57D, 0x000000, 0x962D00)},
    {tsOffice2003Silver, 0xFFFFFF, clNone, Kept, Bar(0xECE2E1, 0xB39698, 0x000000, 0x947C7C),
     Bar(0xECE2E1, 0xB39698, 0x000000, 0x947C7C)},
    {tsOffice2003Olive, 0xFFFFFF, clNone, clNone, Bar(0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060),
     Bar(0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060)},
    {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, clNone, Bar(0x808080, 0x808080, 0xFFFFFF, 0x808080),
     Bar(0x808080, 0x808080, 0xFFFFFF, 0x808080)},
    {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, clNone, Bar(0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF),
     Bar(0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF)},
    {tsOffice2007Obsidian, 0xFFFFFF, clNone, clNone, Bar(0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C),
     Bar(0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C)},
    {tsWindowsXP, 0xFFFFFF, clNone, Kept, Bar(0xFFFFFF, clBtnFace, 0x000000, 0x808080),
     Bar(0xFFFFFF, clBtnFace, 0x000000, 0x808080)},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, Bar(0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00),
     Bar(0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00)},
    {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, clNone, Bar(0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F),
     Bar(0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F)},
    {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797, Bar(0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA),
     Bar(0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA)},
    {tsWindows7, 0xFFFFFF, 0xFFFFFF, 0x979797, Bar(0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8),
     Bar(0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8)},
    {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080, Bar(clBtnFace, clBtnFace, 0x000000, clNone),
     Bar(clBtnFace, clBtnFace, 0x000000, clNone)},
    {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, Bar(0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F),
     Bar(0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F)},
    {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, Bar(0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8),
     Bar(0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8)},
    {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, Bar(0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D),
     Bar(0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D)},
}};

// These are fourteen colours for the five button states: normal, hot, down, disabled and checked.
// Office, Office2010 and the brace lists in ButtonStyleOf fill them by position, so reordering
// these fields would silently shift every colour into another slot.
struct TButtonStyleColors {
  TColor Color, ColorTo, BorderColor;
  TColor ColorHot, ColorHotTo, BorderColorHot;
  TColor ColorDown, ColorDownTo, BorderColorDown;
  TColor ColorDisabled, ColorDisabledTo;
  TColor ColorChecked, ColorCheckedTo, BorderColorChecked;
};

// In the shared Office preset, only the normal fill and its gradient end change from style to
// style, and the border stays clNone. The hot, down, disabled and checked colours are the same for
// every style that uses it.
constexpr TButtonStyleColors Office(TColor c, TColor to) {
  return {c,        to,       clNone,   0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
          0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B};
}
// This is like Office but with an explicit border colour. The hot, down and checked gradient ends
// are clNone here, while the disabled pair matches Office.
constexpr TButtonStyleColors Office2010(TColor c, TColor to, TColor border) {
  return {c,      to,       border,   0x8AE3FD, clNone,   0x58CAF1, 0x6CD0FF,
          clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, clNone,   0x4FA0CE};
}

// The default branch returns Office(clNone, clNone) for any style not listed. SetComponentStyle
// returns before calling this for tsCustom, so that value never reaches here from that caller.
TButtonStyleColors ButtonStyleOf(TZUZStyle s) {
  switch (s) {
  case tsOffice2003Blue:
    return Office(0xFCE1CB, 0xE0A57D);
  case tsOffice2003Silver:
    return Office(0xECE2E1, 0xB39698);
  case tsOffice2003Olive:
    return Office(0xCFF0EA, 0x8CC0B1);
  case tsOffice2003Classic:
    return {0xFFFFFF, 0xC9D1D5, clNone,   0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285,
            0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0x808080};
  case tsOffice2007Luna:
    return Office(0xFFEFE3, 0xFFDDC4);
  case tsOffice2007Obsidian:
    return Office(0xF2F1F0, 0xC9C2BD);
  case tsWindowsXP:
    return {0xFFFFFF,          clBtnFace,   clNone,   0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption,
            clInactiveCaption, clHighlight, 0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC,    0x000000};
  case tsWhidbey:
    return Office(0xFFFFFF, 0xDFEDF0);
  case tsOffice2007Silver:
    return Office(0xF9F8F8, 0xE4E2DF);
  case tsWindowsVista:
    return {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0,
            0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A};
  case tsWindows7:
    return {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC,
            0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFCDBC1, 0xCEA27D};
  case tsTerminal:
    return {clBtnFace,   clBtnFace, clNone,    0xC0C0C0,  0xC0C0C0,  0x808080,  clHighlight,
            clHighlight, 0x808080,  clBtnFace, clBtnFace, clBtnFace, clBtnFace, clHighlight};
  case tsOffice2010Blue:
    return Office2010(0xFDF6EF, 0xF0DAC7, 0xC7B29F);
  case tsOffice2010Silver:
    return Office2010(0xFFFFFF, 0xEDE5E0, 0xD2CDC8);
  case tsOffice2010Black:
    return Office2010(0xBFBFBF, 0x919191, 0xD7D7D6);
  default:
    return Office(clNone, clNone);
  }
}

// The values go through the bar's setters rather than straight into its fields, so any side
// effects of those setters still run.
void ApplyBar(TBarAppearance& bar, const TBarColors& c) {
  bar.SetColor(c.Color);
  bar.SetColorTo(c.ColorTo);
  bar.Font().SetColor(c.Font);
  bar.SetBorderColor(c.Border);
}

} // namespace

// The style is stored before the tsCustom check. Choosing tsCustom is therefore remembered, while
// every colour already set stays untouched.
void TProCustomDropDown::SetComponentStyle(TZUZStyle AStyle) {
  FZUZStyle = AStyle;
  if (AStyle == tsCustom) return;
  // This is a linear search without a break. A style with no row, such as one outside the 15
  // listed, leaves the pop-up and bar colours as they were, but the button colours below are still
  // applied.
  for (const TPopupStyle& s : PopupStyles) {
    if (s.Style != AStyle) continue;
    FDropDownColor = s.DropDownColor;
    FDropDownColorTo = s.DropDownColorTo;
    // Only the Office2003Blue, Office2003Silver and WindowsXP rows carry Kept, so these three
    // styles keep the current pop-up border colour.
    if (s.DropDownBorderColor != Kept) FDropDownBorderColor = s.DropDownBorderColor;
    ApplyBar(*FDropDownHeader, s.Header);
    ApplyBar(*FDropDownFooter, s.Footer);
  }
  // Every style except tsCustom reaches this point and overwrites all fourteen button colours,
  // even a style that had no pop-up row.
  const TButtonStyleColors b = ButtonStyleOf(AStyle);
  TProButtonAppearance& a = *FButtonAppearance;
  a.SetColor(b.Color);
  a.SetColorTo(b.ColorTo);
  a.SetBorderColor(b.BorderColor);
  a.SetColorHot(b.ColorHot);
  a.SetColorHotTo(b.ColorHotTo);
  a.SetBorderColorHot(b.BorderColorHot);
  a.SetColorDown(b.ColorDown);
  a.SetColorDownTo(b.ColorDownTo);
  a.SetBorderColorDown(b.BorderColorDown);
  a.SetColorDisabled(b.ColorDisabled);
  a.SetColorDisabledTo(b.ColorDisabledTo);
  a.SetColorChecked(b.ColorChecked);
  a.SetColorCheckedTo(b.ColorCheckedTo);
  a.SetBorderColorChecked(b.BorderColorChecked);
  // Repainting is asked for only while the pop-up form exists and is dropped down.
  if (FDropDownForm && FDroppedDown) FDropDownForm->Invalidate();
}

// The tones map onto the button this way: Background gives the normal fill and the border, Hover
// gives the hot fill, and Selected gives the down fill. The fields are written directly, so the
// button is invalidated by hand. The edit's own border follows Background even when there is no
// button.
void TProCustomDropDown::SetColorTones(const TColorTones& ATones) {
  if (FButton) {
    FButton->FButtonColor = ATones.Background.BrushColor;
    FButton->FButtonColorHot = ATones.Hover.BrushColor;
    FButton->FButtonColorDown = ATones.Selected.BrushColor;
    FButton->FButtonBorderColor = ATones.Background.BorderColor;
    FButton->Button()->Invalidate();
  }
  SetBorderColor(ATones.Background.BorderColor);
}

// scCustom, and any value outside the four cases, leaves FSelectionColor and FSelectionColorTo as
// they are. A user's own colours therefore survive a switch to scCustom, while the other three
// presets overwrite them.
void TProCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  FSelectionColorStyle = Value;
  switch (Value) {
  case scOffice2007:
    FSelectionColor = 0xD7FFFD;
    FSelectionColorTo = 0x58D4FC;
    break;
  case scWindowsVista:
    FSelectionColor = 0xFDF8F1;
    FSelectionColorTo = 0xFCEFD5;
    break;
  case scWindows7:
    FSelectionColor = 0xFCEBDC;
    FSelectionColorTo = 0xFCDBC1;
    break;
  case scCustom:
    break;
  }
}

// With scCustom the selection is one flat rectangle, with pen and brush both in FSelectionColor.
// Every other style paints a segmented button face whose gradient is FSelectionColor to
// FSelectionColorTo, whatever those currently hold.
void TProCustomDropDown::DrawSelectionBackground(TCanvas& Canvas, const TRect& ARect, int Kind,
                                                 TColor BackgroundColor) {
  if (FSelectionColorStyle == scCustom) {
    Canvas.Pen().SetColor(FSelectionColor);
    Canvas.Brush().SetColor(FSelectionColor);
    Canvas.Rectangle(ARect);
    return;
  }
  // Edge, border, bottom and top inner lines, then the mirror pair (end, start).
  struct TPreset {
    TColor Edge, Border, Bottom, Top, MirrorTo, Mirror;
  };
  // Any style that is neither scOffice2007 nor scWindowsVista (here scWindows7) takes the third
  // preset. Only the Office preset has a mirror gradient; the others pass clNone for both mirror
  // colours.
  const TPreset p = FSelectionColorStyle == scOffice2007
                        ? TPreset{0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0xB3F1FC, 0x58D4FC}
                    : FSelectionColorStyle == scWindowsVista
                        ? TPreset{0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone}
                        : TPreset{0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone};
  // The argument order differs from the preset's field order: Mirror comes before MirrorTo, and
  // Top before Bottom.
  DrawSegmentButtonFace(Canvas, ARect, Kind, FSelectionColor, FSelectionColorTo, p.Mirror, p.MirrorTo,
                        BackgroundColor, p.Edge, p.Border, p.Top, p.Bottom);
}

// Vertical is negated on the way in, so DrawGradientBands receives the opposite flag. The two
// colours are also reordered: ColorTo is this method's last parameter but the third argument
// there.
void TProCustomDropDown::DrawBackgroundGradient(TCanvas& Canvas, TColor Color, bool Vertical,
                                                const TRect& ARect, int Steps, TColor ColorTo) {
  DrawGradientBands(Canvas, Color, ColorTo, !Vertical, ARect, Steps);
}
