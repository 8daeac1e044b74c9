// What the two table drop-downs share of their tables: the style looks, stretching the columns to
// the pop-up and the heights of rows with wrapped text.
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <cmath>

namespace ProMultiColumnDropDown {

// Looks Style up in the static table and returns a pointer into it, valid for the program's life;
// a style with no row gives nullptr, so callers must check before reading.
const TTableStyle* TableStyleOf(TZUZStyle Style) {
  static constexpr TTableStyle rows[] = {
      {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, scOffice2007, clNone, 0, 0x962D00, 0x962D00},
      {tsOffice2003Silver, 0xBDA4A5, 0x957475, KeepFontColor, scOffice2007, clNone, 0, 0x947C7C, 0x947C7C},
      {tsOffice2003Olive, 0x82C0AF, 0x447A63, KeepFontColor, scOffice2007, clNone, 0, 0x588060, 0x588060},
      {tsOffice2003Classic, 0x808080, 0x808080, KeepFontColor, scOffice2007, clNone, 0, 0x808080, 0x808080},
      {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, clNone, 0, 0xFFD2AF, 0xFFD2AF},
      {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, clNone, 0, 0x5C534C, 0x5C534C},
      {tsWindowsXP, clBtnFace, clBtnFace, 0, scCustom, clHighlight, clHighlightText, 0xC0C0C0, 0},
      {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, scOffice2007, clNone, 0, 0x962D00, 0x962D00},
      {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, clNone, 0, 0x74706F, 0x74706F},
      {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0, scWindowsVista, clNone, 0, 0xFCF2DA, 0xFCF2DA},
      {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0, scWindows7, clNone, 0, 0xFBD6B8, 0xFBD6B8},
      {tsTerminal, clBtnFace, clBtnFace, 0, scCustom, clHighlight, clHighlightText, 0x808080, 0x808080},
      {tsOffice2010Blue, 0xEDDBCD, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0, 0xEEDDCF, 0xEEDDCF},
      {tsOffice2010Silver, 0xEDE9E5, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0, 0xEEDDCF, 0xEEDDCF},
      {tsOffice2010Black, 0x828282, clNone, 0xD7D7D6, scCustom, 0x6CD0FF, 0, 0xEEDDCF, 0xEEDDCF},
  };
  for (const TTableStyle& r : rows)
    if (r.Style == Style) return &r;
  return nullptr;
}

// Scales the column widths to fill Available and carries each column's rounding error into the
// next, so the sum drifts little from the exact share.
std::vector<int> StretchedWidths(const std::vector<int>& Widths, int Available) {
  // Starting at 1 keeps the divisor nonzero for an empty or all-zero list, and the scaled sum
  // falls just short of Available. Example: widths {50, 50} and Available 200 give total 101 and F
  // about 1.98, so each exact width is 99.01 and the result is {99, 99}.
  int total = 1;
  for (int w : Widths)
    total += w;
  const double F = static_cast<double>(Available) / total;
  std::vector<int> out;
  out.reserve(Widths.size());
  double carry = 0;
  for (int w : Widths) {
    const double exact = F * w;
    const int R = static_cast<int>(std::nearbyint(exact));
    // The carry gathers the fractions lost to rounding, and goes negative when R rounds up; once
    // it passes 1, this column takes one extra pixel and the carry drops by 1.
    carry += exact - R;
    if (carry > 1) {
      out.push_back(R + 1);
      carry -= 1;
    } else {
      out.push_back(R);
    }
  }
  return out;
}

// True as soon as one column wraps; no columns gives false.
bool AnyWordwrap(const TDropDownColumns& Columns) {
  for (int c = 0; c < Columns.Count(); ++c)
    if (Columns.Items(c)->Wordwrap) return true;
  return false;
}

// Height of one row: the tallest wrapped cell's measured text plus 6, never below 24. Text(c)
// supplies column c's cell text, and columns past the end of Widths are not measured.
int WrappedRowHeight(TCanvas& Canvas, const TDropDownColumns& Columns, const std::vector<int>& Widths,
                     const std::function<std::string(int)>& Text, int ImageIndex, TImageList* Images) {
  int height = 24;
  for (int c = 0; c < Columns.Count() && c < static_cast<int>(Widths.size()); ++c) {
    const TDropDownColumn& col = *Columns.Items(c);
    if (!col.Wordwrap) continue;
    Canvas.Font().Assign(col.Font);
    const std::string text = Text(c);
    // DT_CALCRECT makes DrawText measure rather than draw, so only the width matters; the minimum
    // of 1 keeps the rectangle from being empty. Example: two lines of 16 pixels give h 32 and a
    // height of 38.
    TRect r{0, 0, std::max(1, Widths[static_cast<std::size_t>(c)]), 0};
    const int h = text.empty()
                      ? 0
                      : Canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    height = std::max(height, h + 6);
    // Reached only for wrapping columns, so an image column adds its list's height plus 6 only
    // when it also wraps and the row has an image.
    if (col.ColumnType == ctImage && ImageIndex >= 0 && Images)
      height = std::max(height, Images->Height() + 6);
  }
  return height;
}

} // namespace ProMultiColumnDropDown
