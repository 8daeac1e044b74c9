// The look of the grid's scroll bars: thumbs sized to the visible part (ScrollProportional) and
// the metro style's two thin bars in place of the normal ones.
#include "grid/ProGrid.h"

#include "grid/GridAuxWindows.h"

#include <algorithm>
#include <cmath>

void TProStringGrid::SetScrollProportional(bool Value) {
  if (FScrollProportional == Value) return;
  FScrollProportional = Value;
  GridScrollBarsChanged();
}

TGridScrollInfo TProStringGrid::GetScrollInfo(bool vertical) const {
  TGridScrollInfo info = TBaseGrid::GetScrollInfo(vertical);
  if (!FScrollProportional || FScrollLock) return info;
  // Positions 0..127 as always; the page grows with the part of the scrolling area that shows.
  const int lw = GridLineWidth();
  const int count = vertical ? RowCount() : ColCount();
  const int fixed = vertical ? FixedRows() : FixedCols();
  const int first = vertical ? TopRow() : LeftCol();
  auto size = [&](int i) { return (vertical ? RowHeights(i) : ColWidths(i)) + lw; };
  if (vertical && VisibleRowCount() + fixed >= count) return info;
  double F = lw, T = lw, L = lw;
  for (int i = 0; i < count; ++i) {
    if (i < fixed)
      F += size(i);
    else
      T += size(i);
    if (i >= fixed && i < first) L += size(i);
  }
  const double W = vertical ? Height() : Width();
  if (T <= 0) return info;
  const float e = static_cast<float>((W - F) / T);
  if (e >= 0.9999f) return info;
  if (!vertical && F + T - W < 5) return info;
  const double f = (e + 127.0) / (1.0 - e);
  const double p = W < T ? L / (T - W) * 128.0 : (vertical ? 127.0 : info.Pos);
  info.Min = 0;
  info.Max = static_cast<int>(std::trunc(f));
  info.Page = std::max(1, info.Max - 126);
  info.Pos = std::clamp(static_cast<int>(std::trunc(p)), 0, ThumbMax);
  return info;
}

void TProStringGrid::MetroBars(bool Make) {
  if (!Make) {
    if (!FMetroBars[0] && !FMetroBars[1]) return;
    for (TScrollControl*& b : FMetroBars) {
      if (b) b->Free();
      b = nullptr;
    }
    SetScrollBars(ssBoth);
    return;
  }
  // The thin bars stand where the normal ones were.
  SetScrollBars(ssNone);
  for (int i = 0; i < 2; ++i) {
    if (FMetroBars[i]) continue;
    auto* b = new TScrollControl(this);
    const bool vertical = i == 0;
    b->SetDirection(vertical ? sdVertical : sdHorizontal);
    b->SetParent(this);
    if (vertical) {
      b->SetWidth(6);
      b->SetAlign(alRight);
    } else {
      b->SetHeight(6);
      b->SetAlign(alBottom);
    }
    b->SetVisible(true);
    FMetroBars[i] = b;
  }
}
