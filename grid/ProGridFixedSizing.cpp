// Fixed columns and rows sized by dragging their right (bottom) border anywhere along it: the
// pointer shows the split cursor there, a dotted line follows the drag and the release sets
// the size.
#include "grid/ProGrid.h"

#include <algorithm>
#include <string>

namespace {
// Pixels on either side of a fixed border that count as on it.
constexpr int FixedBorderReach = 3;
} // namespace

// Borders are running sums of sizes with one grid line between cells. With widths 40 and 30 and a
// line width of 1 the borders lie at 40 and 71, so Pos 69 finds column 1 and Pos 55 finds none
// (-1). When two borders are both within reach, the later one wins.
int TProStringGrid::FixedBorderAt(int Pos, bool Columns) const {
  // The last fixed column (row) whose right (bottom) border lies within reach.
  const int count = Columns ? FixedCols() : FixedRows();
  const int lw = GridLineWidth();
  int border = 0, found = -1;
  for (int i = 0; i < count; ++i) {
    border += (Columns ? ColWidths(i) : RowHeights(i)) + (i > 0 ? lw : 0);
    if (std::abs(Pos - border) <= FixedBorderReach) found = i;
  }
  return found;
}

// During a drag this moves the sizing line: invalidate at the old position, store, invalidate at
// the new one. Otherwise it only decides whether a press here would start sizing, columns before
// rows, and OnColumnSize or OnRowSize may refuse through allow.
void TProStringGrid::FixedSizingMove(int X, int Y, bool InCells) {
  if (FSizingFixed) {
    DrawColSizingLine(FSizeFixedX);
    FSizeFixedX = X;
    DrawColSizingLine(FSizeFixedX);
    if (OnColumnSizing) OnColumnSizing(this, 0, X);
    // The hint shows the pointer's X, not the width the column will get.
    if (FHintShowSizing) ShowSizingHint("cw=<b>" + std::to_string(X) + "</b>", {0, 0});
    return;
  }
  if (FSizingFixedR) {
    DrawRowSizingLine(FSizeFixedY);
    FSizeFixedY = Y;
    DrawRowSizingLine(FSizeFixedY);
    if (OnRowSizing) OnRowSizing(this, 0, Y);
    if (FHintShowSizing) ShowSizingHint("rh=<b>" + std::to_string(Y) + "</b>", {0, 0});
    return;
  }
  // Cleared on each move outside a drag, so a press starts sizing only while the pointer still
  // sits on a border.
  FSizeFixed = FSizeFixedR = false;
  if (!InCells) return;
  if (FMouseActions->SizeFixedCol()) {
    const int c = FixedBorderAt(X, true);
    bool allow = c >= 0;
    if (allow && OnColumnSize) OnColumnSize(this, c, allow);
    FSizeFixed = allow;
  }
  if (!FSizeFixed && FMouseActions->SizeFixedRow()) {
    const int r = FixedBorderAt(Y, false);
    bool allow = r >= 0;
    if (allow && OnRowSize) OnRowSize(this, r, allow);
    FSizeFixedR = allow;
  }
}

// The border is looked up again at the press position; false leaves the press to other handling.
bool TProStringGrid::FixedSizingPress(int X, int Y) {
  if (FSizeFixed) {
    FSizingFixedCol = FixedBorderAt(X, true);
    if (FSizingFixedCol < 0) return false;
    FSizingFixed = true;
    FSizeFixedX = X;
    DrawColSizingLine(FSizeFixedX);
    return true;
  }
  if (FSizeFixedR) {
    FSizingFixedRow = FixedBorderAt(Y, false);
    if (FSizingFixedRow < 0) return false;
    FSizingFixedR = true;
    FSizeFixedY = Y;
    DrawRowSizingLine(FSizeFixedY);
    return true;
  }
  return false;
}

// The new size is the release position less the start of the fixed cell. Example: column 1 after a
// 40-pixel column with a line width of 1 starts at 41, so a release at X 100 gives 59. A release
// left of the start gives 0.
bool TProStringGrid::FixedSizingRelease(int X, int Y) {
  if (!FSizingFixed && !FSizingFixedR) return false;
  const int lw = GridLineWidth();
  if (FSizingFixed) {
    FSizingFixed = FSizeFixed = false;
    DrawColSizingLine(FSizeFixedX);
    const int c = FSizingFixedCol;
    int left = 0;
    for (int i = 0; i < c; ++i)
      left += ColWidths(i) + lw;
    // The border lands where the button went up.
    SetColWidths(c, std::max(0, X - left));
    if (OnEndColumnSize) OnEndColumnSize(this, c);
    // UpdateColumnSize may change the width; the column is written again only if it did.
    int width = ColWidths(c);
    UpdateColumnSize(c, width);
    if (width != ColWidths(c)) SetColWidths(c, width);
  } else {
    FSizingFixedR = FSizeFixedR = false;
    DrawRowSizingLine(FSizeFixedY);
    const int r = FSizingFixedRow;
    int top = 0;
    for (int i = 0; i < r; ++i)
      top += RowHeights(i) + lw;
    SetRowHeights(r, std::max(0, Y - top));
    if (OnEndRowSize) OnEndRowSize(this, r);
  }
  // Hides the hint for both column and row sizing.
  HideSizingHint();
  return true;
}

// Only invalidates a 3-pixel strip around X over the full height; PaintFixedSizingLine draws the
// line during the paint. Calling it at the old and the new position erases the one and shows the
// other.
void TProStringGrid::DrawColSizingLine(int X) {
  InvalidateRect({X - 1, 0, X + 2, ClientHeight()});
}

void TProStringGrid::DrawRowSizingLine(int Y) {
  InvalidateRect({0, Y - 1, ClientWidth(), Y + 2});
}

// Draws the line of any running fixed drag at its stored position.
void TProStringGrid::PaintFixedSizingLine() {
  if (FSizingFixed) DrawColumnSizeLine(FSizeFixedX);
  if (FSizingFixedR) DrawRowSizeLine(FSizeFixedY);
}
