// A resize of the grid: with ColumnSize.SynchWithGrid the columns keep the proportions they had
// when their widths were kept; with ColumnSize.Stretch the stretch column takes up the room.
#include "grid/ProGrid.h"

#include <cmath>

void TProStringGrid::InitOrigColSizes() {
  FOrigColSizes.clear();
  for (int c = 0; c < ColCount(); ++c)
    FOrigColSizes.push_back(ColWidths(c));
  FOldSize = Width();
}

void TProStringGrid::SynchColumnsWithWidth() {
  if (FOldSize <= 0) return;
  HideInplaceEdit();
  const int border = BorderStyle() == bsSingle ? 2 : 0;
  const double factor = static_cast<double>(ClientWidth() + border) / FOldSize;
  int first = 0, last = ColCount() - 1;
  if (FColumnSize.SynchNormalCellsOnly()) {
    first = FixedCols();
    last = ColCount() - FFixedRightCols - 1;
  }
  for (int c = first; c <= last && c < static_cast<int>(FOrigColSizes.size()); ++c)
    SetColWidths(c, static_cast<int>(std::trunc(FOrigColSizes[c] * factor)));
}

void TProStringGrid::Resize() {
  TBaseGrid::Resize();
  // A grid that was never told its widths keeps the ones it had before this first resize.
  if (FColumnSize.SynchWithGrid() && FOldSize <= 0 && FLastWidth > 0) {
    InitOrigColSizes();
    FOldSize = FLastWidth;
  }
  FLastWidth = Width();
  if (FColumnSize.SynchWithGrid()) SynchColumnsWithWidth();
  const TScrollBarAlways always = FScrollBarAlways;
  if (!FColumnSize.Stretch() || (always != saNone && always != saVert) || ColCount() == 0) return;
  int stretch = FColumnSize.StretchColumn();
  if (stretch < 0 || stretch >= ColCount()) stretch = ColCount() - 1;
  int sum = 0;
  for (int c = 0; c < ColCount(); ++c)
    if (c != stretch) sum += ColWidths(c);
  if (sum >= Width()) return;
  DoStretchColumn(stretch);
  if (always == saNone && OnGridResize && CanFire()) OnGridResize(this);
}
