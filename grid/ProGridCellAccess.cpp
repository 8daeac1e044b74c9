// Cell access around the plain cells: the edit text, the current cell, cells and objects by real
// index, and the per-cell look kept in each cell's properties.
#include "grid/EditTextForm.h"
#include "grid/ProGrid.h"
#include "grid/ProInplaceEdit.h"

#include "controls/HTMLTextTools.h"
#include "controls/ProUtilText.h"

#include <algorithm>

// --- Edit text and current cell ------------------------------------------------------------------

std::string TProStringGrid::GetEditText(int ACol, int ARow) {
  // An unknown real column gives empty text, and the editor is not touched.
  const int rc = RealColIndex(ACol);
  if (rc < 0) return {};
  // Text is read from, and written to, the cell that BaseCell gives for the real column, not ACol
  // itself.
  const TPoint base = BaseCell(rc, ARow);
  if (TProInplaceEdit* edit = NormalEdit()) {
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    // The editor's alignment is set from the base cell before the text is returned.
    CalcCellAlignment(base.X, base.Y, ha, va);
    edit->SetVAlign(ha == taRightJustify);
  }
  std::string text = DecodeWideCellText(TBaseGrid::GetEditText(base.X, base.Y));
  // HTML tags are stripped unless FEditWithTags is set, so the editor sees plain text.
  if (!FEditWithTags) text = StripHTMLTags(text);
  return text;
}

void TProStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  const int rc = RealColIndex(ACol);
  if (rc < 0) return;
  const TPoint base = BaseCell(rc, ARow);
  const TProInplaceEdit* edit = NormalEdit();
  // If the editor reports the text unchanged for this display cell, the stored text it returns is
  // written back as is. Otherwise the stored form is built by StoredEditText from the current raw
  // cell and Value.
  if (const std::string* cell = edit ? edit->UntouchedCellText(ACol, ARow, Value) : nullptr)
    TBaseGrid::SetEditText(base.X, base.Y, *cell);
  else
    TBaseGrid::SetEditText(base.X, base.Y, StoredEditText(GridCells(base.X, base.Y), Value));
}

std::string TProStringGrid::CurrentCell() const {
  // CurrentCell reads the raw GridCells, while GetCurrentCellText reads Cells. Both return empty
  // when the base cell is negative.
  const TPoint base = BaseCell(RealCol(), Row());
  return base.X >= 0 && base.Y >= 0 ? GridCells(base.X, base.Y) : std::string();
}

void TProStringGrid::SetCurrentCell(const std::string& Value) {
  const TPoint base = BaseCell(RealCol(), Row());
  if (base.X >= 0 && base.Y >= 0) SetCells(base.X, base.Y, Value);
}

std::string TProStringGrid::GetCurrentCellText() const {
  const TPoint base = BaseCell(RealCol(), Row());
  return base.X >= 0 && base.Y >= 0 ? Cells(base.X, base.Y) : std::string();
}

void TProStringGrid::SetCurrentCellText(const std::string& Value) {
  // This goes through SetEditText with the display column, so it takes the same untouched-text
  // check.
  SetEditText(Col(), Row(), Value);
}

int TProStringGrid::LinesInCell(int ACol, int ARow) const {
  return CountTextLines(Cells(ACol, ARow), true);
}

// --- Real-index access ---------------------------------------------------------------------------

std::string TProStringGrid::AllGridCells(int ACol, int ARow) const {
  // Row indices here are real. A row held in FGridItems answers first, and the first item with a
  // matching Idx wins. Any other row is mapped to its displayed row. No upper row bound is checked
  // here.
  if (ACol < 0 || ACol >= TotalColCount() || ARow < 0) return {};
  for (const TGridItem& item : FGridItems)
    if (item.Idx == ARow) return item.Text(ACol);
  const int r = RealToDisplRow(ARow);
  return r >= 0 ? GridCells(ACol, r) : std::string();
}

void TProStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value) {
  // A hidden row is written through SetAllCells. For other rows, an out-of-range column or a row
  // that maps to a negative displayed row is ignored without notice.
  if (IsHiddenRow(ARow)) {
    SetAllCells(ACol, ARow, Value);
    return;
  }
  const int r = RealToDisplRow(ARow);
  if (ACol >= 0 && ACol < TotalColCount() && r >= 0) SetGridCells(ACol, r, Value);
}

// --- Per-cell look -------------------------------------------------------------------------------

namespace {
// Getters return the given default when a cell has no properties record, and they look it up with
// FindCellProperties only.
template <class T, class Get> T ReadProp(const TCellProperties* p, T Default, Get get) {
  return p ? get(*p) : Default;
}
} // namespace

TColor TProStringGrid::Colors(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), clNone,
                  [](const TCellProperties& p) { return p.BrushColor(); });
}

void TProStringGrid::SetColors(int ACol, int ARow, TColor Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetBrushColor(Value);
  // Columns are real indices and are turned into display columns for the repaint. SetColors and
  // SetFonts repaint only when FUpdateCount is 0; the other setters always repaint.
  if (FUpdateCount == 0) RepaintCell(RealToDisplCol(ACol), ARow);
}

TColor TProStringGrid::ColorsTo(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), clNone,
                  [](const TCellProperties& p) { return p.BrushColorTo(); });
}

void TProStringGrid::SetColorsTo(int ACol, int ARow, TColor Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetBrushColorTo(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

TColor TProStringGrid::FontColors(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), clNone,
                  [](const TCellProperties& p) { return p.FontColor(); });
}

void TProStringGrid::SetFontColors(int ACol, int ARow, TColor Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetFontColor(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

TFontStyles TProStringGrid::FontStyles(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), TFontStyles(0),
                  [](const TCellProperties& p) { return p.FontStyle(); });
}

void TProStringGrid::SetFontStyles(int ACol, int ARow, TFontStyles Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetFontStyle(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

std::string TProStringGrid::FontNames(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), std::string(),
                  [](const TCellProperties& p) { return p.FontName(); });
}

void TProStringGrid::SetFontNames(int ACol, int ARow, const std::string& Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetFontName(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

int TProStringGrid::FontSizes(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), 0, [](const TCellProperties& p) { return p.FontSize(); });
}

void TProStringGrid::SetFontSizes(int ACol, int ARow, int Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetFontSize(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

TAlignment TProStringGrid::Alignments(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), taLeftJustify,
                  [](const TCellProperties& p) { return p.Alignment(); });
}

void TProStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetAlignment(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

bool TProStringGrid::ReadOnly(int ACol, int ARow) const {
  return ReadProp(FindCellProperties(ACol, ARow), false,
                  [](const TCellProperties& p) { return p.ReadOnly(); });
}

void TProStringGrid::SetReadOnly(int ACol, int ARow, bool Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetReadOnly(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

bool TProStringGrid::WordWraps(int ACol, int ARow) {
  // Unlike the other getters, this one goes through CellProperties rather than FindCellProperties,
  // and it is not const.
  const TCellProperties* p = CellProperties(ACol, ARow);
  return p && p->WordWrap();
}

void TProStringGrid::SetWordWraps(int ACol, int ARow, bool Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) p->SetWordWrap(Value);
  RepaintCell(RealToDisplCol(ACol), ARow);
}

void TProStringGrid::SetFonts(int ACol, int ARow, const TFont& Value) {
  if (TCellProperties* p = CellProperties(ACol, ARow)) {
    p->SetFontName(Value.Name());
    p->SetFontSize(Value.Size());
    p->SetFontStyle(Value.Style());
    p->SetFontColor(Value.Color());
  }
  if (FUpdateCount == 0) RepaintCell(RealToDisplCol(ACol), ARow);
}

void TProStringGrid::SetRowColor(int ARow, TColor Value) {
  // The loop covers every real column from FixedCols on, so fixed columns are never changed.
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value == clNone) {
      if (!FindCellProperties(c, ARow)) continue;
      // Clearing skips cells with no record. Records of type ctEmpty or ctNone are freed whole,
      // along with their font and other settings. Other records only lose their brush colour.
      if (GetCellType(c, ARow) == ctEmpty || GetCellType(c, ARow) == ctNone)
        FreeCellProperties(c, ARow);
      else
        CellProperties(c, ARow)->SetBrushColor(clNone);
    } else if (TCellProperties* p = CellProperties(c, ARow)) {
      p->SetBrushColor(Value);
    }
  }
  // The row is repainted once, after all its cells are set.
  RepaintRow(ARow);
}

void TProStringGrid::SetRowColorTo(int ARow, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value == clNone) {
      // A cell's graphic (a check box, a picture) lives in its record and stays.
      if (!FindCellProperties(c, ARow)) continue;
      // Here only ctEmpty records are freed; ctNone records keep their record and just lose the
      // end colour.
      if (GetCellType(c, ARow) == ctEmpty)
        FreeCellProperties(c, ARow);
      else
        CellProperties(c, ARow)->SetBrushColorTo(clNone);
    } else if (TCellProperties* p = CellProperties(c, ARow)) {
      p->SetBrushColorTo(Value);
    }
  }
  RepaintRow(ARow);
}

void TProStringGrid::SetRowFontColor(int ARow, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value == clNone) {
      // When clearing, cells that still have a brush colour are skipped, so their font colour
      // stays.
      if (!FindCellProperties(c, ARow) || Colors(c, ARow) != clNone) continue;
      if (GetCellType(c, ARow) == ctEmpty)
        FreeCellProperties(c, ARow);
      else
        CellProperties(c, ARow)->SetFontColor(clNone);
    } else if (TCellProperties* p = CellProperties(c, ARow)) {
      p->SetFontColor(Value);
    }
  }
  RepaintRow(ARow);
}
