/*
 * Sets up the clock face in one of two ways: a named preset or a shared component colour scheme.
 * ApplyWatchStyle resets the appearance, then changes only what the chosen preset needs and sets
 * some of the watch flags. ApplyWatchComponentStyle first recolours the fonts and centre ring. It
 * then spreads one row of a colour table from ColorsOf over the backgrounds, marks and hands.
 * Fonts are changed by copying the current font, altering the fields a TFontChange names and
 * setting the copy back, so later calls build on earlier ones.
 */
#include "dropdowns/WatchStyles.h"

#include "controls/ProUtilDraw.h"
#include "dropdowns/WatchAppearance.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Font name shared by the AM/PM text of most presets and by some hour fonts.
const char* const MSFont = "MS Sans Serif";

// Each empty field leaves that property of the source font as it is; {{}, {}, clBlack, {}} changes
// only the colour.
struct TFontChange {
  std::optional<std::string> Name;
  std::optional<int> Size;
  std::optional<TColor> Color;
  std::optional<TFontStyles> Style;
};

// Works on a copy, so the appearance receives a whole font through its setter rather than having
// its own font edited in place.
TFont Changed(const TFont& Source, const TFontChange& c) {
  TFont f = Source;
  if (c.Name) f.SetName(*c.Name);
  if (c.Size) f.SetSize(*c.Size);
  if (c.Color) f.SetColor(*c.Color);
  if (c.Style) f.SetStyle(*c.Style);
  return f;
}

// Reads the current hour font, so within one preset the font left by Reset is the starting point.
void HourFont(TWatchAppearance& A, const TFontChange& c) {
  A.SetHourFont(Changed(A.HourFont(), c));
}
void AMPMFont(TWatchAppearance& A, const TFontChange& c) {
  A.SetAMPMFont(Changed(A.AMPMFont(), c));
}

// Passing Regular clears every style bit, while leaving the Style field empty keeps whatever style
// the font already had.
const TFontStyles Regular = 0;
const TFontStyles Bold = fsBold;

// A byte property sized by the control: a large watch gives the most a byte holds.
std::uint8_t ByteOf(int Value) {
  // Clamping keeps a size computed from a large control from wrapping. Example: side 1200 gives
  // 1200 / 3 = 400, stored as 255, and a negative value becomes 0.
  return static_cast<std::uint8_t>(std::clamp(Value, 0, 255));
}

// The common part of wsSports and wsSmooth.
void SportsAndSmooth(TWatchAppearance& A) {
  // Sets HourPointerSize and MinuteColor among others, so a caller that wants different values for
  // these must set them after the call, as both callers do with the pointer colours.
  A.SetHourColor(0xABB0B1);
  HourFont(A, {"Times New Roman", 9, TColor(0x797979), {}});
  A.SetHourPointerSize(2);
  A.SetMinutePointerSize(2);
  A.SetMinuteColor(0x808080);
  A.SetMinuteMarkLength(1);
  A.SetTickMarks(tmQuartHours);
}

} // namespace

void ApplyWatchStyle(TWatchStyle Style, TWatchAppearance& A, TWatchFlags& Flags, int Width, int Height) {
  // Every preset starts from the defaults, so a property a case does not touch takes its reset
  // value, not the previous preset's. Flags is not reset: a flag a case leaves alone keeps the
  // caller's value.
  A.Reset();
  // Only wsSuperNova and wsSports size anything by this. A 150 x 120 watch gives side 120.
  const int side = std::min(Width, Height);
  // There is no default branch: a value outside the enum leaves only the reset appearance, with
  // Flags unchanged.
  switch (Style) {
  // The only preset that sets Animation and AnimationFactor. The others leave those flags as the
  // caller had them.
  case wsClassic:
    AMPMFont(A, {MSFont, {}, {}, Regular});
    HourFont(A, {"Comic Sans MS", 10, {}, Bold});
    A.SetHourMarkLength(8);
    A.SetMinuteMarkLength(4);
    A.SetHourPointer(clBlack);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointerShadow(clBtnShadow);
    Flags.Animation = true;
    Flags.AnimationFactor = 10;
    Flags.ShowAMPM = true;
    Flags.ShowNumbers = true;
    break;
  // ShowAMPM is not assigned here, so it keeps the caller's value. The AM/PM fill is given the
  // same value as the gradient's start colour.
  case wsTower:
    AMPMFont(A, {MSFont, {}, {}, Regular});
    A.SetAMPMFrame(apRect);
    A.SetBorderWidth(1);
    A.SetBackgroundColor(0xB1F0FE);
    A.SetBackgroundColorTo(0x5BCCE8);
    A.SetBackgroundGradient(wgDiagonalForward);
    A.SetCenterPointColor(0x002BD5);
    A.SetCenterPointSize(6);
    HourFont(A, {"Century", {}, clWindowText, Bold});
    A.SetHourPointer(clBlack);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetSecondPointer(0x002BD5);
    A.SetShape(wsRect);
    A.SetPointerStyle(psPointer);
    A.SetAMPMColor(0xB1F0FE);
    A.SetTickMarks(tmHours);
    Flags.ShowNumbers = false;
    break;
  // The hour and AM/PM fonts use one name, both regular, at sizes 8 and 10. The marks, hands and
  // border share one colour value.
  case wsFluorescent:
    AMPMFont(A, {MSFont, 10, clWindowText, Regular});
    A.SetAMPMFrame(apRoundRect);
    A.SetBorderColor(0xFF3E3E);
    A.SetBackgroundColor(clBlack);
    A.SetBackgroundColorTo(clBlack);
    A.SetCenterPointColor(0xFF3E3E);
    A.SetCenterPointSize(20);
    A.SetCenterPointBorderColor(clBlack);
    A.SetCenterPointOuterBorderColor(clBlack);
    HourFont(A, {MSFont, 8, clWindowText, Regular});
    A.SetHourColor(0xFF3E3E);
    A.SetMinuteColor(0xFF3E3E);
    A.SetHourMarkLength(10);
    A.SetHourMarkWidth(2);
    A.SetHourMarkStyle(hmsQuartDblLine);
    A.SetHourPointer(0xFF3E3E);
    A.SetMinutePointer(0xFF3E3E);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetHourPointerSize(2);
    A.SetMinutePointerSize(2);
    A.SetShape(wsRoundRect);
    A.SetTickMarks(tmHours);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = false;
    break;
  case wsEmerald:
    AMPMFont(A, {MSFont, {}, TColor(0xA00000), Regular});
    A.SetAMPMFrame(apRoundRect);
    A.SetAMPMColor(clNone);
    A.SetBorderColor(0x3AE800);
    A.SetBackgroundColor(0x3AE800);
    A.SetBackgroundColorTo(clBlack);
    A.SetBackgroundGradient(wgDiagonalForward);
    A.SetCenterPointColor(0x38E100);
    A.SetCenterPointBorderColor(0x40FF00);
    A.SetCenterPointOuterBorderColor(clBlack);
    A.SetCenterPointSize(16);
    HourFont(A, {MSFont, {}, TColor(0x3AE800), Regular});
    A.SetHourColor(0x3AE800);
    A.SetHourMarkStyle(hmsQuartDblLine);
    A.SetHourPointer(0x40FF00);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointer(0x40FF00);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetSecondPointer(0x00FFFF);
    A.SetShape(wsRect);
    A.SetPointerStyle(psPointer);
    A.SetTickMarks(tmHours);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = false;
    break;
  case wsBlueStar:
    AMPMFont(A, {MSFont, 10, TColor(0xA00000), Regular});
    A.SetAMPMBorderColor(clNone);
    A.SetAMPMFrame(apRoundRect);
    A.SetAMPMColor(clNone);
    A.SetBorderColor(0xFFD5D5);
    A.SetBackgroundColor(0xFFD5D5);
    A.SetBackgroundColorTo(0xA00000);
    A.SetBackgroundGradient(wgRadial);
    HourFont(A, {MSFont, 8, TColor(0xFFD5D5), Regular});
    A.SetHourPointer(0xA00000);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointer(0xA00000);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetShape(wsRoundRect);
    A.SetPointerStyle(psPointer);
    Flags.ShowAMPM = true;
    Flags.ShowNumbers = true;
    break;
  // Built like wsFluorescent, with its own colour value. It sets no centre fill colour, so the
  // reset one stays, and it uses quarter-hour tick marks.
  case wsFuchsia:
    AMPMFont(A, {MSFont, 10, clWindowText, Regular});
    A.SetAMPMFrame(apRoundRect);
    A.SetBorderColor(0xFFD0FF);
    A.SetBackgroundColor(clBlack);
    A.SetBackgroundColorTo(clBlack);
    A.SetCenterPointBorderColor(0xDD68DD);
    A.SetCenterPointOuterBorderColor(clBlack);
    A.SetCenterPointSize(20);
    HourFont(A, {MSFont, 8, clWindowText, Regular});
    A.SetHourColor(0xFFD0FF);
    A.SetMinuteColor(0xFFD0FF);
    A.SetHourMarkLength(10);
    A.SetHourMarkWidth(2);
    A.SetHourMarkStyle(hmsQuartDblLine);
    A.SetHourPointer(0xFFD0FF);
    A.SetMinutePointer(0xFFD0FF);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetHourPointerSize(2);
    A.SetMinutePointerSize(2);
    A.SetSecondPointer(0xDD68DD);
    A.SetShape(wsRect);
    A.SetTickMarks(tmQuartHours);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = false;
    break;
  case wsBlack:
    // Only the AM/PM font's name and style change. Its size and colour stay as Reset left them.
    AMPMFont(A, {MSFont, {}, {}, Regular});
    A.SetBackgroundColor(0x202020);
    A.SetBackgroundColorTo(clNone);
    A.SetBorderColor(clBlack);
    A.SetCenterPointColor(clWhite);
    A.SetCenterPointBorderColor(clWhite);
    A.SetCenterPointOuterBorderColor(clWhite);
    A.SetHourColor(0x585858);
    A.SetMinuteColor(0x585858);
    HourFont(A, {"Century Gothic", 11, clWhite, {}});
    A.SetHourPointer(clWhite);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointer(clWhite);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetMinuteMarkLength(4);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = true;
    break;
  // Makes no AM/PM font call, so the reset AM/PM font is kept. This is harmless here because
  // ShowAMPM is switched off below.
  case wsBlackWhite:
    A.SetBackgroundColor(clWhite);
    A.SetBackgroundColorTo(clNone);
    A.SetBorderColor(clBlack);
    A.SetBorderWidth(8);
    A.SetCenterPointColor(clBlack);
    A.SetCenterPointBorderColor(clBlack);
    A.SetCenterPointOuterBorderColor(clBlack);
    A.SetCenterPointSize(8);
    A.SetHourColor(0x585858);
    HourFont(A, {"Century Gothic", 14, clBlack, Bold});
    A.SetHourPointer(clBlack);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetHourPointerSize(5);
    A.SetMinutePointer(clBlack);
    A.SetMinutePointerShadow(clBtnShadow);
    A.SetMinuteMarkLength(4);
    A.SetSecondPointer(0x000080);
    A.SetPointerStyle(psPointer);
    A.SetTickMarks(tmQuartHours);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = true;
    break;
  case wsGray:
    // The AM/PM style field is left empty, so the style the font had after Reset is kept, unlike
    // the presets that pass Regular.
    AMPMFont(A, {MSFont, 10, {}, {}});
    A.SetBackgroundColor(0xD1D1D1);
    A.SetBackgroundColorTo(0x6C6C6C);
    A.SetBackgroundGradient(wgRadial);
    A.SetBorderColor(0x454545);
    A.SetCenterPointBorderColor(0x454545);
    A.SetCenterPointColor(clBlack);
    A.SetCenterPointOuterBorderColor(clNone);
    A.SetHourColor(clBlack);
    HourFont(A, {"Comic Sans MS", 8, {}, Regular});
    A.SetHourPointer(0x4E4E4E);
    A.SetMinutePointer(0x4E4E4E);
    A.SetHourPointerShadow(clNone);
    A.SetMinutePointerShadow(clNone);
    A.SetHourPointerSize(1);
    A.SetMinutePointerSize(1);
    A.SetMinuteColor(0x808080);
    A.SetSecondPointer(0x0000FF);
    Flags.ShowAMPM = true;
    Flags.ShowNumbers = true;
    break;
  case wsSuperNova:
    A.SetBackgroundColorTo(0xD1D3D3);
    A.SetBorderColor(clNone);
    A.SetCenterPointOuterBorderColor(clBlack);
    A.SetCenterPointSize(10);
    // Hour marks scale with the watch. For side 120, 120 / 4.5 = 26.67 and RoundHalfEven gives 27;
    // for side 90 the value is exactly 20.
    A.SetHourMarkLength(ByteOf(RoundHalfEven(side / 4.5)));
    // Integer division: side 120 gives 40, so here minute marks are longer than hour marks. At
    // side 766 or more the value reaches 255 and is clamped.
    A.SetMinuteMarkLength(ByteOf(side / 3));
    A.SetHourPointer(clBlack);
    A.SetHourPointerShadow(clBtnShadow);
    A.SetMinutePointer(clBlack);
    A.SetMinuteColor(0x808080);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = false;
    break;
  case wsSports:
    A.SetBackgroundColor(clBlack);
    A.SetBackgroundColorTo(clNone);
    A.SetBorderColor(clBlack);
    A.SetBorderWidth(1);
    A.SetCenterPointColor(0x191919);
    A.SetCenterPointBorderColor(0xFF0000);
    A.SetCenterPointOuterBorderColor(clBlack);
    // The centre point scales with the watch: side 120 gives 120 / 3.6 = 33.33, which
    // RoundHalfEven makes 33.
    A.SetCenterPointSize(ByteOf(RoundHalfEven(side / 3.6)));
    // Runs after the centre-point settings and before the hand colours, which therefore override
    // anything SportsAndSmooth sets for them.
    SportsAndSmooth(A);
    A.SetHourPointer(0x0000FF);
    A.SetMinutePointer(0x00FFFF);
    A.SetHourPointerShadow(clNone);
    A.SetMinutePointerShadow(clNone);
    A.SetSecondPointer(0x188BFE);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = true;
    break;
  case wsSmooth:
    A.SetBackgroundColor(clWhite);
    A.SetBackgroundColorTo(0xABB0B1);
    A.SetBorderColor(0x585858);
    A.SetBorderWidth(1);
    A.SetCenterPointColor(clWhite);
    A.SetCenterPointBorderColor(clBlack);
    A.SetCenterPointOuterBorderColor(0x4A4A4A);
    A.SetCenterPointSize(6);
    // Same order as wsSports. Only the border, centre and hand colours differ, plus the fixed
    // centre size of 6.
    SportsAndSmooth(A);
    A.SetHourPointer(0x4A4A4A);
    A.SetMinutePointer(0x4A4A4A);
    A.SetHourPointerShadow(0xB2B2B2);
    A.SetMinutePointerShadow(0xB2B2B2);
    A.SetSecondPointer(0x4A4A4A);
    Flags.ShowAMPM = false;
    Flags.ShowNumbers = true;
    break;
  }
}

namespace {

// The tables in ColorsOf fill these fields by position, in declaration order: AMPMBorder,
// AMPMFill, From, To, Border, CentreRing, CentreFill, Marks, SecondHand, Shadows. Reordering or
// inserting a field would shift the colours of every row.
struct TComponentColors {
  TColor AMPMBorder, AMPMFill, From, To, Border, CentreRing, CentreFill, Marks;
  std::optional<TColor> SecondHand; // else as the marks
  TColor Shadows;
};

// Gives no colours for tsCustom and, through the final return, for any value the switch does not
// list.
std::optional<TComponentColors> ColorsOf(TZUZStyle Style) {
  switch (Style) {
  case tsOffice2003Blue:
    // Only this row and the next two give the second hand its own colour, white. The other rows
    // leave it empty so it follows Marks.
    return TComponentColors{0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759,
                            0xD68759, 0xD68759, 0xD68759, clWhite,  clWhite};
  case tsOffice2003Silver:
    return TComponentColors{0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5,
                            0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite,  clWhite};
  case tsOffice2003Olive:
    return TComponentColors{0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF,
                            0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite,  clWhite};
  case tsOffice2003Classic:
    return TComponentColors{0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080,
                            0x808080, 0x808080, 0x808080, {},       clWhite};
  case tsOffice2007Luna:
    return TComponentColors{0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0,
                            0xFFEFE3, 0xFFEFE3, 0x723708, {},       clWhite};
  case tsOffice2007Obsidian:
    return TComponentColors{0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0,
                            0xFFEFE3, 0xFFEFE3, 0xF2F1F0, {},       clWhite};
  case tsWindowsXP:
    return TComponentColors{clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack,
                            clBlack, clBlack,   clBlack,   {},        clWhite};
  case tsWhidbey:
    return TComponentColors{0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898,
                            0x7E9898, 0x7E9898, 0x7E9898, {},       clWhite};
  case tsCustom:
    return std::nullopt;
  case tsOffice2007Silver:
    return TComponentColors{0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB,
                            0xE8E0DB, 0x74706F, 0x74706F, {},       clWhite};
  case tsWindowsVista:
    return TComponentColors{0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A,
                            0xFEDF9A, 0xFEDF9A, 0xFEDF9A, {},       clWhite};
  case tsWindows7:
    return TComponentColors{0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8,
                            0xFBD6B8, 0xFBD6B8, 0xFBD6B8, {},       clWhite};
  case tsTerminal:
    return TComponentColors{0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080,
                            0x808080, 0x808080,  0x808080,  {},        clWhite};
  case tsOffice2010Blue:
    return TComponentColors{0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F,
                            0xC7B29F, 0xC7B29F, 0xC7B29F, {},       clWhite};
  case tsOffice2010Silver:
    // The only row whose hand shadows are not white.
    return TComponentColors{0xD2CDC8, 0xEDE5E0, clWhite,  clWhite, 0xD2CDC8,
                            0xD2CDC8, 0xD2CDC8, 0xD2CDC8, {},      0xC0C0C0};
  case tsOffice2010Black:
    return TComponentColors{0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D,
                            0x6D6D6D, 0x6D6D6D, 0x6D6D6D, {},       clWhite};
  }
  // Reached only for values outside the enumeration's listed cases.
  return std::nullopt;
}

} // namespace

void ApplyWatchComponentStyle(TZUZStyle Style, TWatchAppearance& A) {
  // These three changes happen before the colour lookup, so even tsCustom, which has no table,
  // gets black fonts and a black outer centre ring. Unlike ApplyWatchStyle, nothing is reset
  // first.
  A.SetCenterPointOuterBorderColor(clBlack);
  HourFont(A, {{}, {}, clBlack, {}});
  AMPMFont(A, {{}, {}, clBlack, {}});
  const std::optional<TComponentColors> c = ColorsOf(Style);
  if (!c) return;
  // Both AM/PM colours are handed over in a single call.
  A.StoreAMPMColors(c->AMPMBorder, c->AMPMFill);
  A.SetBackgroundColor(c->From);
  A.SetBackgroundColorTo(c->To);
  A.SetBorderColor(c->Border);
  A.SetCenterPointBorderColor(c->CentreRing);
  A.SetCenterPointColor(c->CentreFill);
  // One Marks value colours the hour and minute marks and both hands. In the first table row, for
  // example, that value also appears as AMPMFill, Border, CentreRing and CentreFill.
  A.SetHourColor(c->Marks);
  A.SetMinuteColor(c->Marks);
  A.SetHourPointer(c->Marks);
  A.SetMinutePointer(c->Marks);
  // With an empty SecondHand, value_or gives the Marks colour, as in every row after the first
  // three.
  A.SetSecondPointer(c->SecondHand.value_or(c->Marks));
  A.SetHourPointerShadow(c->Shadows);
  A.SetMinutePointerShadow(c->Shadows);
  // This style's row uses one value for its AM/PM border, border and marks. The fonts made black
  // above are recoloured to that value so they match.
  if (Style == tsOffice2007Obsidian) {
    AMPMFont(A, {{}, {}, TColor(0xF2F1F0), {}});
    HourFont(A, {{}, {}, TColor(0xF2F1F0), {}});
  }
}
