// Middle-button panning: from the press the view (or the current cell) follows the direction of
// the pointer from the press point, one step every 10 ms, until any button or key.
#include "grid/ProGrid.h"

#include "platform/ui/ExtCtrls.h"

#include <algorithm>

namespace {
// 8000 none, then down, left, right, up, up-right, up-left, down-right, down-left.
int PanCursor(int dx, int dy) {
  if (dx == 0 && dy == 0) return 8000;
  if (dx == 0) return dy > 0 ? 8001 : 8004;
  if (dy == 0) return dx < 0 ? 8002 : 8003;
  if (dy < 0) return dx > 0 ? 8005 : 8006;
  return dx > 0 ? 8007 : 8008;
}
} // namespace

void TProStringGrid::StopPanning() {
  if (!FPanning) return;
  FPanning = false;
  if (FPanTimer) FPanTimer->SetEnabled(false);
  SetMouseCapture(false);
  SetOwnCursor(FPanPrevCursor);
  SetShowHint(true);
  InvalidateRect(TRect{FPanOrigin.X, FPanOrigin.Y, FPanOrigin.X + 32, FPanOrigin.Y + 32});
}

void TProStringGrid::PanStep() {
  if (!FPanning || FIntelliPan == ipNone) return;
  // A dead zone of 5 pixels around the press point.
  int dy = 0, dx = 0;
  if (FIntelliPan != ipHorizontal) {
    if (FPanPoint.Y < FPanOrigin.Y - 5) dy = -1;
    if (FPanPoint.Y > FPanOrigin.Y + 5) dy = 1;
  }
  if (FIntelliPan != ipVertical) {
    if (FPanPoint.X > FPanOrigin.X + 5) dx = 1;
    if (FPanPoint.X < FPanOrigin.X - 5) dx = -1;
  }
  const TGridRect before = Selection();
  const int lastRow = std::max(FixedRows(), RowCount() - FFixedFooters - 1);
  const int lastCol = std::max(FixedCols(), ColCount() - FFixedRightCols - 1);
  if (Row() < FixedRows() || Row() > lastRow || Col() < FixedCols() || Col() > lastCol)
    MoveColRow(std::clamp(Col(), FixedCols(), lastCol), std::clamp(Row(), FixedRows(), lastRow), true, false);
  if (dx != 0 || dy != 0) {
    InvalidateRect(TRect{FPanOrigin.X, FPanOrigin.Y, FPanOrigin.X + 32, FPanOrigin.Y + 32});
    if (FMouseActions->WheelAction() == waScroll) {
      const int maxLeft = std::max(FixedCols(), ColCount() - VisibleColCount());
      const int maxTop = std::max(FixedRows(), RowCount() - VisibleRowCount());
      const int left = std::clamp(LeftCol() + dx, FixedCols(), maxLeft);
      const int top = std::clamp(TopRow() + dy, FixedRows(), maxTop);
      if (left != LeftCol()) SetLeftCol(left);
      if (top != TopRow()) SetTopRow(top);
    } else {
      MoveColRow(std::clamp(Col() + dx, FixedCols(), lastCol), std::clamp(Row() + dy, FixedRows(), lastRow),
                 true, true);
    }
  }
  SetOwnCursor(PanCursor(dx, dy));
  const TGridRect after = Selection();
  if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TProStringGrid::DrawPanOrigin(TCanvas& C) {
  // A round mark at the press point with arrows for the directions the view can follow.
  if (!FPanning || FIntelliPan == ipNone) return;
  const int x = FPanOrigin.X, y = FPanOrigin.Y;
  C.Pen().SetStyle(psSolid);
  C.Pen().SetColor(clGray);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(clWhite);
  C.Ellipse(x + 2, y + 2, x + 30, y + 30);
  C.Brush().SetColor(clBlack);
  C.Pen().SetColor(clBlack);
  C.Rectangle(x + 15, y + 15, x + 17, y + 17);
  if (FIntelliPan != ipHorizontal) {
    C.Polygon({{x + 16, y + 5}, {x + 12, y + 10}, {x + 20, y + 10}});
    C.Polygon({{x + 16, y + 27}, {x + 12, y + 22}, {x + 20, y + 22}});
  }
  if (FIntelliPan != ipVertical) {
    C.Polygon({{x + 5, y + 16}, {x + 10, y + 12}, {x + 10, y + 20}});
    C.Polygon({{x + 27, y + 16}, {x + 22, y + 12}, {x + 22, y + 20}});
  }
}
