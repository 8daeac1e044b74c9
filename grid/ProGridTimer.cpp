// What the grid's half-second timer does besides the incremental search: the cell under a
// resting pointer becomes current with Hovering, and blinking mini-HTML text changes phase.
#include "grid/ProGrid.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
bool Blinks(const std::string& Text) {
  // "<BLI" in any case; the cells without it need no repaint.
  for (std::size_t i = 0; i + 4 <= Text.size(); ++i)
    if (Text[i] == '<' && std::toupper(static_cast<unsigned char>(Text[i + 1])) == 'B' &&
        std::toupper(static_cast<unsigned char>(Text[i + 2])) == 'L' &&
        std::toupper(static_cast<unsigned char>(Text[i + 3])) == 'I')
      return true;
  return false;
}
} // namespace

void TProStringGrid::SetEnableBlink(bool Value) {
  if (FEnableBlink == Value) return;
  FEnableBlink = Value;
  // Switched off, the blinking text stays shown.
  if (!Value && !FGridBlink) {
    FGridBlink = true;
    Invalidate();
  }
}

void TProStringGrid::TimerHover() {
  if (!FHovering || FMousePoint.X < 0) return;
  const TPoint p = FMousePoint;
  if (p.X >= ClientWidth() || p.Y >= ClientHeight()) return;
  const TGridCoord hit = MouseToCell(p.X, p.Y);
  const bool normal = hit.X >= FixedCols() && hit.Y >= FixedRows() && hit.X < ColCount() - FFixedRightCols &&
                      hit.Y < RowCount() - FFixedFooters;
  if (!normal) return;
  if (!Focused() && CanFocus()) SetFocus();
  if (hit.X != Col() || hit.Y != Row()) MoveColRow(hit.X, hit.Y, true, false);
}

void TProStringGrid::TimerBlink() {
  if (!FEnableBlink) return;
  FGridBlink = !FGridBlink;
  const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
  const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
  auto repaintBlinking = [this](int c, int r) {
    const int rc = RealColIndex(c);
    if (rc >= 0 && Blinks(Cells(rc, r))) RepaintCell(c, r);
  };
  for (int r = TopRow(); r <= lastRow; ++r)
    for (int c = LeftCol(); c <= lastCol; ++c)
      repaintBlinking(c, r);
  // The headers over the rows and columns that show.
  for (int r = 0; r < FixedRows(); ++r)
    for (int c = LeftCol(); c <= lastCol; ++c)
      repaintBlinking(c, r);
  for (int c = 0; c < FixedCols(); ++c)
    for (int r = TopRow(); r <= lastRow; ++r)
      repaintBlinking(c, r);
}
