// The texts a cell shows, calculates, saves and loads, and the room its text needs.
#include "grid/ProGrid.h"

#include "controls/AsgHTMLE.h"
#include "controls/HTMLTextTools.h"
#include "controls/ProUtilCellText.h"
#include "controls/ProUtilNumbers.h"
#include "controls/ProUtilText.h"
#include "controls/ReplaceAll.h"
#include "platform/Format.h"
#include "platform/ui/RichEditText.h"

#include <cmath>
#include <numbers>

// The stored text is reformatted only when OnGetFloatFormat is set and ClassifyNumberText gives
// kind 0, 1 or 5. The handler can stop it by clearing isFloat or the pattern.
std::string TProStringGrid::GetFormattedCell(int ACol, int ARow) {
  std::string result = Cells(ACol, ARow);
  if (!OnGetFloatFormat) return result;
  int kind = ClassifyNumberText(result);
  bool isFloat = kind == 0 || kind == 1 || kind == 5;
  if (!isFloat) return result;
  std::string fmt = FFloatFormat;
  OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
  if (!isFloat || fmt.empty()) return result;
  // The pattern is the owner's text: only the safe formatter sees it, and any failure (a pattern
  // that does not fit, a value that does not read) keeps the stored text.
  try {
    std::string out;
    // A "d" anywhere in the pattern picks the integer reading of the cell; any other pattern gets
    // its floating-point reading.
    bool ok = fmt.find('d') != std::string::npos
                  ? TryFormat(fmt, {static_cast<std::int64_t>(Ints(ACol, ARow))}, out)
                  : TryFormat(fmt, {Floats(ACol, ARow)}, out);
    if (ok) result = out;
  } catch (const std::exception&) {
  }
  return result;
}

// Returns the stored text unchanged.
std::string TProStringGrid::GetCalculatedCell(int ACol, int ARow) {
  return Cells(ACol, ARow);
}

// FSaveVirtCells saves the formatted text, otherwise the stored text. An empty check box cell
// saves its true or false text; the state is read by real row, the text by display row.
std::string TProStringGrid::GetSaveCellText(int ACol, int ARow) {
  std::string result = FSaveVirtCells ? GetFormattedCell(ACol, ARow) : GridCells(ACol, ARow);
  if (result.empty()) {
    if (const TCellGraphic* g = GetCellGraphic(ACol, ARow)) {
      int real = DisplToRealRow(ARow);
      if (g->CellType() == ctCheckBox) {
        bool state = false;
        GetCheckBoxState(ACol, real, state);
        state ? GetCheckTrue(ACol, ARow, result) : GetCheckFalse(ACol, ARow, result);
      } else if (g->CellType() == ctTriStateCheckBox) {
        TCheckBoxState state = cbUnchecked;
        GetCheckBoxState(ACol, real, state);
        // A tri-state box saves its true text only when checked, so a grayed one saves the false
        // text.
        state == cbChecked ? GetCheckTrue(ACol, ARow, result) : GetCheckFalse(ACol, ARow, result);
      }
    }
  }
  // Kind 1 text loses its tags unless FSaveWithHTML is set. Kind 2 text either stays as rich text
  // on one line, with line feeds and carriage returns taken out, or becomes plain text.
  switch (CellTextKind(result, true)) {
  case 1:
    if (!FSaveWithHTML) result = StripHTMLTags(result);
    break;
  case 2:
    if (FSaveWithRTF)
      result = RemoveAllCR(ReplaceAll(result, "\n", ""));
    else
      result = RichTextToPlain(result);
    break;
  default:
    break;
  }
  // The handler sees the text last and may change what is saved.
  if (OnSaveCell) OnSaveCell(this, ACol, ARow, result);
  return result;
}

// With OnLoadCell set, the handler may change the text before it is stored.
void TProStringGrid::LoadCellText(int ACol, int ARow, const std::string& Value) {
  if (!OnLoadCell) {
    SetGridCells(ACol, ARow, Value);
    return;
  }
  std::string v = Value;
  if (OnLoadCell) OnLoadCell(this, ACol, ARow, v);
  SetGridCells(ACol, ARow, v);
}

// ACol is a real column; its display column is found for the cell's rectangle.
TSize TProStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB) {
  return GetCellTextSizeEx(ACol, RealToDisplCol(ACol), ARow, VS, SB);
}

// Measures with the font the cell would be painted with: bold for fixed cells when the active cell
// font is bold, and the size raised by the zoom factor. Kind 3 text is measured as its calculated
// text.
TSize TProStringGrid::GetCellTextSizeEx(int ACol, int RCol, int ARow, bool VS, bool SB) {
  std::string text = GetFormattedCell(ACol, ARow);
  int kind = CellTextKind(text, FEnableHTML);
  TCanvas& c = Canvas();
  TGridDrawState state = 0;
  TBrush brush;
  GetFontProperties(RCol, ACol, ARow, state, c.Font(), brush, false);
  bool fixedCell = ARow < FixedRows() || RCol < FixedCols();
  if (fixedCell && FActiveCellShow && (FActiveCellFont.Style() & fsBold))
    c.Font().SetStyle(c.Font().Style() | fsBold);
  c.Font().SetSize(c.Font().Size() + FZoomFactor);
  if (kind == 3) text = GetCalculatedCell(ACol, ARow);

  TRect r = CellRect(RCol, ARow);
  // The offsets move only the top-left corner, or shrink all four sides.
  if (FXYOffsetTopLeftOnly) {
    r.Left += FXYOffset.X;
    r.Top += FXYOffset.Y;
  } else {
    r = {r.Left + FXYOffset.X, r.Top + FXYOffset.Y, r.Right - FXYOffset.X, r.Bottom - FXYOffset.Y};
  }
  // SB leaves 17 pixels for a scroll bar.
  if (SB) r.Right -= 17;

  if (kind == 1) {
    // Without VS, HTML is measured in an unbounded rectangle, so no line is wrapped by the cell's
    // width.
    if (!VS) r.Right = r.Bottom = 65535;
    THTMLDrawParams p = CellHTMLParams();
    p.MeasureOnly = true;
    p.Selected = true;
    p.BlinkPhase = true;
    p.WordWrap = !FEnhTextSize;
    p.URLColor = FURLColor;
    p.ShadowColor = 0x808080;
    THTMLDrawResult res;
    DrawHTML(c, text, r, p, res);
    // Two pixels are added to each side of the measured HTML size.
    return {res.XSize + 2, res.YSize + 2};
  }
  if (kind == 2) text = RichTextToPlain(text);

  int angle = 0;
  bool rotated = IsRotated(ACol, ARow, angle);
  TSize size{0, 0};
  if (VS) {
    r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    // In the cell being edited, a "w" after a final line feed makes that empty last line count in
    // the height.
    if (EditorMode() && Col() == RCol && Row() == ARow && text.ends_with('\n')) text += "w";
    unsigned flags =
        DT_EDITCONTROL | DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | (rotated ? DT_SINGLELINE : DT_WORDBREAK);
    // With DT_CALCRECT, DrawText returns the height and narrows r, whose width is then taken.
    size.cy = c.DrawText(text, r, flags);
    size.cx = r.Right - r.Left;
  } else {
    std::string rest = text;
    int lines = 0;
    int widest = 0;
    // A do-while loop, so empty text still counts as one line; the height is the height of "gh"
    // times the lines that TakeFirstLine takes.
    do {
      std::string line = TakeFirstLine(rest, FMultilineCells);
      if (FURLShow && !FURLFull && kind == 0) StripURLScheme(line);
      widest = std::max(widest, c.TextWidth(line));
      ++lines;
    } while (!rest.empty());
    size.cx = widest;
    size.cy = c.TextHeight("gh") * lines;
  }
  // The box of rotated text plus 12 pixels. At 90 degrees with w 50 and h 10: cx = |10 - 0| + 12 =
  // 22 and cy = |0 - 50| + 12 = 62.
  if (rotated) {
    double a = angle * std::numbers::pi / 180.0;
    double s = std::sin(a), co = std::cos(a);
    int w = size.cx, h = size.cy;
    size.cx = std::abs(std::abs(static_cast<int>(std::trunc(h * s))) -
                       std::abs(static_cast<int>(std::trunc(w * co)))) +
              12;
    size.cy = std::abs(std::abs(static_cast<int>(std::trunc(h * co))) -
                       std::abs(static_cast<int>(std::trunc(w * s)))) +
              12;
  }
  return size;
}
