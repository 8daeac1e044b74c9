// The thumb of a cell's scroll bar dragged with the mouse: the position follows the pointer
// within the range, the cell's text scrolls with it and each new position is reported.
#include "grid/ProGrid.h"

#include "grid/CellScrollBarLayout.h"

#include <algorithm>

bool TProStringGrid::CellThumbDrag(int X, int Y) {
  (void)X;
  const int c = FThumbCell.X, r = FThumbCell.Y;
  const int rc = c < ColCount() && r < RowCount() ? RealColIndex(c) : -1;
  if (rc < 0 || !HasScrollBar(rc, r)) {
    FThumbCell = {-1, -1};
    return false;
  }
  const TScrollProp sp = GetScrollProp(rc, r);
  const TRect cell = CellRect(c, r);
  const int w = std::min(ScrollWidth(), cell.Right - cell.Left);
  const int pos = GetScrollPosition(rc, r);
  const TCellScrollBarLayout l =
      CellScrollBarLayout({cell.Right - w, cell.Top, cell.Right, cell.Bottom}, sp.PageSize, sp.Range, pos);
  if (!l.HasThumb) return true;
  const int free = (l.Down.Top - l.Up.Bottom) - (l.Thumb.Bottom - l.Thumb.Top);
  const int span = std::max(1, sp.Range - sp.PageSize);
  const int offset = std::clamp(Y - FThumbGrab - l.Up.Bottom, 0, std::max(0, free));
  const int now = free > 0 ? (offset * span + free / 2) / free : 0;
  if (now != pos) {
    SetScrollPosition(rc, r, now);
    RepaintCell(c, r);
    ScrollCell(rc, r, now, 0, sp.Range);
  }
  return true;
}

void TProStringGrid::ScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) {
  if (OnScrollCell) OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}
