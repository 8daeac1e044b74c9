// Highlighting and marking text in cells, the cell checker, values of controls embedded in cell
// mark-up, addresses shown as links and the cell under a screen point.
#include "controls/HTMLControlTags.h"
#include "controls/HTMLEntities.h"
#include "controls/HTMLTextTools.h"
#include "controls/ProUtilCellText.h"
#include "grid/ProGrid.h"

#include <algorithm>

namespace {
// Highlights and marks use different tag names, so removing one kind passes only its own tag to
// UnhighlightInHTML and leaves the other kind in the text.
constexpr const char* HilightTag = "hi";
constexpr const char* MarkTag = "e";
} // namespace

// Works on the given string only and touches no cell; unlike TagCells, it does not entity-encode S
// or Text before wrapping the matches.
std::string TProStringGrid::HilightText(bool DoCase, const std::string& S, const std::string& Text) {
  return HighlightInHTML(S, Text, HilightTag, DoCase);
}
std::string TProStringGrid::UnHilightText(const std::string& S) {
  return UnhighlightInHTML(S, HilightTag);
}
std::string TProStringGrid::MarkText(bool DoCase, const std::string& S, const std::string& Text) {
  return HighlightInHTML(S, Text, MarkTag, DoCase);
}
std::string TProStringGrid::UnMarkText(const std::string& S) {
  return UnhighlightInHTML(S, MarkTag);
}

// With DoFixed every row is included; without it the fixed header rows and the footer rows are
// left out. For example, RowCount 10, FixedRows 1 and FixedFooters 2 give rows 1 to 7.
void TProStringGrid::FixedRangeRows(bool DoFixed, int& FromRow, int& ToRow) const {
  FromRow = DoFixed ? 0 : FixedRows();
  ToRow = DoFixed ? RowCount() - 1 : RowCount() - FixedFooters() - 1;
}

// This is the column counterpart of FixedRangeRows, over TotalColCount. For example, TotalColCount
// 8, FixedCols 1 and FixedRightCols 1 give columns 1 to 6.
void TProStringGrid::FixedRangeCols(bool DoFixed, int& FromCol, int& ToCol) const {
  FromCol = DoFixed ? 0 : FixedCols();
  ToCol = DoFixed ? TotalColCount() - 1 : TotalColCount() - FixedRightCols() - 1;
}

// Does both the adding and the removing for every highlight and mark method. Add selects which
// one, and Tag selects the kind.
void TProStringGrid::TagCells(int FromCol, int FromRow, int ToCol, int ToRow, const char* Tag, bool Add,
                              bool DoCase, const std::string& HiText) {
  // The range is clamped to the grid rather than rejected. A column of -1 gives FromCol 0 and
  // ToCol -1, so the loops run zero times.
  FromCol = std::max(FromCol, 0);
  FromRow = std::max(FromRow, 0);
  ToCol = std::min(ToCol, TotalColCount() - 1);
  ToRow = std::min(ToRow, RowCount() - 1);
  // Search text and cell text are compared entity-encoded, so a "<" in either matches.
  const std::string search = Add ? EncodeHTMLEntities(HiText, false) : std::string();
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) {
      // Cells that IsBaseCell rejects keep their text.
      if (!IsBaseCell(c, r)) continue;
      // When OnGetDisplText is assigned, the text is read through Cells instead of GridCells.
      const std::string text = OnGetDisplText ? Cells(c, r) : GridCells(c, r);
      // To add, the cell text is encoded and then the matches are wrapped. To remove, entities are
      // decoded and then the tag is stripped. In the removing case the search text stays empty and
      // is not used.
      std::string out = Add ? HighlightInHTML(EncodeHTMLEntities(text, false), search, Tag, DoCase)
                            : UnhighlightInHTML(DecodeHTMLEntities(text, false), Tag);
      // SetCells is called only for cells whose text changed.
      if (out != text) SetCells(c, r, out);
    }
}

void TProStringGrid::HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  TagCells(Col, Row, Col, Row, HilightTag, true, DoCase, HiText);
}
// Col is not checked here. Because TagCells clamps, a column outside the grid leaves the loops
// empty, and nothing happens.
void TProStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  int r0, r1;
  FixedRangeRows(DoFixed, r0, r1);
  TagCells(Col, r0, Col, r1, HilightTag, true, DoCase, HiText);
}
void TProStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  int c0, c1;
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, Row, c1, Row, HilightTag, true, DoCase, HiText);
}
void TProStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  int r0, r1, c0, c1;
  FixedRangeRows(DoFixed, r0, r1);
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, r0, c1, r1, HilightTag, true, DoCase, HiText);
}
// DoCase and the search text play no part in removal, so fixed values are passed.
void TProStringGrid::UnHilightInCell(int Col, int Row) {
  TagCells(Col, Row, Col, Row, HilightTag, false, false, {});
}
void TProStringGrid::UnHilightInCol(bool DoFixed, int Col) {
  int r0, r1;
  FixedRangeRows(DoFixed, r0, r1);
  TagCells(Col, r0, Col, r1, HilightTag, false, false, {});
}
void TProStringGrid::UnHilightInRow(bool DoFixed, int Row) {
  int c0, c1;
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, Row, c1, Row, HilightTag, false, false, {});
}
void TProStringGrid::UnHilightInGrid(bool DoFixed) {
  int r0, r1, c0, c1;
  FixedRangeRows(DoFixed, r0, r1);
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, r0, c1, r1, HilightTag, false, false, {});
}
void TProStringGrid::MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  TagCells(Col, Row, Col, Row, MarkTag, true, DoCase, HiText);
}
void TProStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  int r0, r1;
  FixedRangeRows(DoFixed, r0, r1);
  TagCells(Col, r0, Col, r1, MarkTag, true, DoCase, HiText);
}
void TProStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  int c0, c1;
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, Row, c1, Row, MarkTag, true, DoCase, HiText);
}
void TProStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  int r0, r1, c0, c1;
  FixedRangeRows(DoFixed, r0, r1);
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, r0, c1, r1, MarkTag, true, DoCase, HiText);
}
void TProStringGrid::UnMarkInCell(int Col, int Row) {
  TagCells(Col, Row, Col, Row, MarkTag, false, false, {});
}
void TProStringGrid::UnMarkInCol(bool DoFixed, int Col) {
  int r0, r1;
  FixedRangeRows(DoFixed, r0, r1);
  TagCells(Col, r0, Col, r1, MarkTag, false, false, {});
}
void TProStringGrid::UnMarkInRow(bool DoFixed, int Row) {
  int c0, c1;
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, Row, c1, Row, MarkTag, false, false, {});
}
void TProStringGrid::UnMarkInGrid(bool DoFixed) {
  int r0, r1, c0, c1;
  FixedRangeRows(DoFixed, r0, r1);
  FixedRangeCols(DoFixed, c0, c1);
  TagCells(c0, r0, c1, r1, MarkTag, false, false, {});
}

// --- Checking --------------------------------------------------------------------------------

bool TProStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
  // With no checker, nothing is checked and the range counts as passed.
  TProStringGridCheck* checker = FCellChecker;
  if (!checker) return true;
  // StartCheck and StopCheck bracket the whole range once, not each cell.
  checker->StartCheck();
  // The current cell is saved because CheckCell moves it to each checked cell when GotoCell is
  // set. It is moved back after the loop.
  const int oldCol = Col(), oldRow = Row();
  bool all = true;
  // Rows and columns are clamped to the grid as in TagCells.
  for (int r = std::max(FromRow, 0); r <= std::min(ToRow, RowCount() - 1); ++r)
    for (int c = std::max(FromCol, 0); c <= std::min(ToCol, TotalColCount() - 1); ++c)
      all = CheckCell(c, r) && all; // every cell is checked, also after a failure
  checker->StopCheck();
  if (checker->GotoCell()) MoveCurrentCell(oldCol, oldRow);
  return all;
}

// A cell outside the grid, or a grid with no checker, counts as passed without any call to the
// checker.
bool TProStringGrid::CheckCell(int Col, int Row) {
  TProStringGridCheck* checker = FCellChecker;
  if (!checker || Col < 0 || Row < 0 || Col >= TotalColCount() || Row >= RowCount()) return true;
  // The stored text: what the display adds (links) must not be written back.
  const std::string unmarked = UnMarkText(GridCells(Col, Row));
  if (checker->GotoCell()) {
    const int display = RealToDisplCol(Col);
    // A negative display column leaves the current cell where it is.
    if (display >= 0) MoveCurrentCell(display, Row);
  }
  std::string text = unmarked;
  // Correct runs before MarkError, and each one receives the text the previous step produced.
  if (checker->UseCorrect()) text = checker->Correct(Col, Row, text);
  if (checker->UseMarkError()) text = checker->MarkError(Col, Row, text);
  // The text is written back even when it is unchanged.
  SetCells(Col, Row, text);
  // A cell passes only when neither step changed its text, so a correction also makes the check
  // fail.
  return text == unmarked;
}

bool TProStringGrid::CheckCol(bool DoFixed, int Col) {
  int r0, r1;
  FixedRangeRows(DoFixed, r0, r1);
  return CheckCells(Col, r0, Col, r1);
}

bool TProStringGrid::CheckRow(bool DoFixed, int Row) {
  int c0, c1;
  FixedRangeCols(DoFixed, c0, c1);
  return CheckCells(c0, Row, c1, Row);
}

bool TProStringGrid::CheckGrid(bool DoFixed) {
  int r0, r1, c0, c1;
  FixedRangeRows(DoFixed, r0, r1);
  FixedRangeCols(DoFixed, c0, c1);
  return CheckCells(c0, r0, c1, r1);
}

// --- Embedded controls, links, positions --------------------------------------------------------

std::string TProStringGrid::ControlValues(int ACol, int ARow, const std::string& ID) const {
  // Out-of-range coordinates give an empty string, the same result as a cell without a control of
  // that ID.
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return {};
  std::string value;
  return GetHTMLControlValue(GridCells(ACol, ARow), ID, value) ? value : std::string();
}

void TProStringGrid::SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return;
  std::string text = GridCells(ACol, ARow);
  // The cell is rewritten only when SetHTMLControlValue reports that it found and set the control.
  if (SetHTMLControlValue(text, ID, Value)) SetCells(ACol, ARow, text);
}

void TProStringGrid::GetDisplText(int ACol, int ARow, std::string& Value) const {
  // Links and the group count are added to the shown text only and never stored in the cell.
  TBaseGrid::GetDisplText(ACol, ARow, Value);
  if (FURLShowInText)
    // The first scheme found wins; "HTTP://" goes before "WWW." so a full address keeps its scheme.
    for (const char* prefix : {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"}) {
      std::string linked;
      if (AnchorURLInText(Value, prefix, linked)) {
        Value = linked;
        break;
      }
    }
  // A group's node row counts its rows, its sub-groups' node rows not among them.
  if (FGrouping.ShowGroupCount() && ACol == 1 && IsNode(ARow))
    Value += GroupCountText(GetNodeSpan(ARow) - GetSubNodeCount(ARow) - 1);
}

// pt is in screen coordinates and is converted to client coordinates for MouseToCell. X gives the
// column and Y the row.
void TProStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow) const {
  const TPoint p = ScreenToClient(pt);
  const TGridCoord cell = MouseToCell(p.X, p.Y);
  ACol = cell.X;
  ARow = cell.Y;
}
