// Moving columns and rows, hiding the selection, scrolling into view, scroll hints, drag scrolling,
// the stretched column, rows inserted and removed, and the update lock.
#include "grid/GridAuxWindows.h"
#include "grid/ProGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Moves one element from index from to index to, shifting those between: 0 to 2 in a, b, c gives
// b, c, a. Any index out of range leaves the vector unchanged.
template <class T> void MoveEntry(std::vector<T>& v, int from, int to) {
  if (from < 0 || to < 0 || from >= static_cast<int>(v.size()) || to >= static_cast<int>(v.size())) return;
  T item = v[from];
  v.erase(v.begin() + from);
  v.insert(v.begin() + to, item);
}

// The scroll hint's widest window.
constexpr int kScrollHintWidth = 100;

// Computes a * b / c rounded to nearest, with a 64-bit product so it does not overflow int; a zero
// divisor gives 0. MulDiv(50, 90, 100) = (4500 + 50) / 100 = 45.
int MulDiv(int a, int b, int c) {
  return c == 0 ? 0 : static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}
} // namespace

// --- Moving ------------------------------------------------------------------------------------

void TProStringGrid::SetColumnOrder() {
  // Identity order, with displayed index i holding column i; a negative count gives an empty list.
  FColumnOrder.resize(std::max(0, ColCount()));
  std::iota(FColumnOrder.begin(), FColumnOrder.end(), 0);
}

void TProStringGrid::MoveColumn(int FromIndex, int ToIndex) {
  // The order list is filled before the first move, so ColumnMoved has something to permute.
  if (FColumnOrder.empty()) SetColumnOrder();
  TGridCore::MoveColumn(FromIndex, ToIndex);
}

void TProStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // The indexes come as displayed, but the stored data is moved by real index, which differs once
  // columns are hidden. An index with no real column stops the move before anything changes.
  int from = DisplToRealCol(FromIndex), to = DisplToRealCol(ToIndex);
  if (from < 0 || to < 0) return;
  TStringGrid::ColumnMoved(from, to);
  std::vector<bool> visible(FVisibleCol.begin(), FVisibleCol.end());
  // The visibility flags and saved widths are kept per real column and only need moving while some
  // column is hidden.
  if (FNumHidden > 0) {
    MoveEntry(visible, from, to);
    FVisibleCol.assign(visible.begin(), visible.end());
    MoveEntry(FAllColWidths, from, to);
  }
  // FColumnOrder is moved by displayed index, unlike the data above.
  MoveEntry(FColumnOrder, FromIndex, ToIndex);
  ColumnMovedFollow(FromIndex, ToIndex, from, to);
  auto* other = dynamic_cast<TProStringGrid*>(FSyncGrid->Grid());
  // The other grid's FSyncedMove is set while it moves, so its own ColumnMoved does not send the
  // move back here.
  if (other && FSyncGrid->MoveColumn() && !FSyncedMove) {
    other->FSyncedMove = true;
    other->MoveColumn(FromIndex, ToIndex);
    other->FSyncedMove = false;
  }
}

void TProStringGrid::RowMoved(int FromIndex, int ToIndex) {
  TStringGrid::RowMoved(FromIndex, ToIndex);
  auto* other = dynamic_cast<TProStringGrid*>(FSyncGrid->Grid());
  if (other && FSyncGrid->MoveRow() && !FSyncedMove) {
    other->FSyncedMove = true;
    other->MoveRow(FromIndex, ToIndex);
    other->FSyncedMove = false;
  }
}

void TProStringGrid::MoveRow(int FromIndex, int ToIndex) {
  // With a floating footer fixed as the last row, that row can neither be moved nor be a target.
  if (FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow &&
      (ToIndex == RowCount() - 1 || FromIndex == RowCount() - 1))
    return;
  TGridCore::MoveRow(FromIndex, ToIndex);
}

void TProStringGrid::MoveRows(int FromIndex, int ToIndex, int Count) {
  const int n = RowCount();
  if (FromIndex < 0 || FromIndex >= n || ToIndex < 0) return;
  Count = std::min(Count, n - FromIndex);
  if (Count <= 0 || FromIndex == ToIndex) return;
  // ToIndex counts in the grid before the block is taken out. Past the block it is shifted by
  // Count so that it counts in the remaining rows, then capped so the block fits. With 10 rows,
  // From 2, Count 3 and To 8, To becomes 5 and the order is 0, 1, 5, 6, 7, 2, 3, 4, 8, 9.
  if (FromIndex + Count < ToIndex) ToIndex -= Count;
  ToIndex = std::min(ToIndex, n - Count);
  if (ToIndex == FromIndex) return;
  // The rows without the block, then the block put back at ToIndex; heights stay in place.
  std::vector<int> rest, order;
  rest.reserve(n);
  for (int r = 0; r < n; ++r)
    if (r < FromIndex || r >= FromIndex + Count) rest.push_back(r);
  order.reserve(n);
  order.insert(order.end(), rest.begin(), rest.begin() + ToIndex);
  for (int r = FromIndex; r < FromIndex + Count; ++r)
    order.push_back(r);
  order.insert(order.end(), rest.begin() + ToIndex, rest.end());
  // The editor is closed before rows move under it.
  HideEditor();
  PermuteRows(order);
}

// --- Selection hidden ----------------------------------------------------------------------------

void TProStringGrid::HideSelection() {
  // The old selection is saved only on the first hide, so hiding twice keeps the real selection
  // instead of the hidden one.
  if (!FSelHidden) FOldSelection = Selection();
  // A rectangle just past the last column and row holds no cell, so nothing shows as selected.
  SetSelection({ColCount(), RowCount(), ColCount(), RowCount()});
  FSelHidden = true;
}

void TProStringGrid::UnHideSelection() {
  FSelHidden = false;
  // The saved selection comes back only if its top-left still lies in the grid. Otherwise the
  // first non-fixed cell is focused, or index 0 when all rows or columns are fixed and
  // FFixedRowAlways or FFixedColAlways holds.
  if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
    SetSelection(FOldSelection);
    return;
  }
  int r = FFixedRowAlways && FixedRows() >= RowCount() ? 0 : FixedRows();
  int c = FFixedColAlways && FixedCols() >= ColCount() ? 0 : FixedCols();
  FocusCell(c, r);
}

// --- Scrolling -----------------------------------------------------------------------------------

void TProStringGrid::SetTopRow(int Value) {
  // Rows outside the scrollable range are ignored rather than passed on.
  if (Value < FixedRows() || Value >= RowCount()) return;
  TBaseGrid::SetTopRow(Value);
}

void TProStringGrid::ScrollInView(int ColIndex, int RowIndex) {
  if (ColIndex >= ColCount() || RowIndex >= RowCount() || ColIndex < 0 || RowIndex < 0) return;
  int left = LeftCol(), top = TopRow();
  const int vc = VisibleColCount(), vr = VisibleRowCount();
  // A column out of view is centered, never left of the fixed columns: 6 visible columns and
  // ColIndex 20 give left column 17. Rows work the same way.
  if (ColIndex >= FixedCols() && (ColIndex < left || ColIndex >= left + vc)) {
    SetCol(ColIndex);
    left = std::max(FixedCols(), ColIndex - vc / 2);
  }
  if (RowIndex >= FixedRows() && (RowIndex < top || RowIndex >= top + vr)) {
    SetRow(RowIndex);
    top = std::max(FixedRows(), RowIndex - vr / 2);
  }
  // Capped so the view does not run past the end. Left and top are applied only when not all
  // columns or rows fit.
  left = std::min(left, ColCount() - vc + 1);
  if (FixedCols() + vc < ColCount()) TBaseGrid::SetLeftCol(left);
  top = std::min(top, RowCount() - vr + 1);
  if (FixedRows() + vr >= RowCount()) return;
  TBaseGrid::SetTopRow(top);
  // A footer panel covers the bottom of the client area: the cell moves up above it.
  if (RowsCoveredBottom() == 0) return;
  const int limit = GridClientHeight() - RowsCoveredBottom();
  // Scrolls one row at a time until the cell's bottom is above the panel; the loop stops once
  // TopRow no longer changes at the end of the grid.
  while (CellRect(0, RowIndex).Bottom > limit) {
    const int before = TopRow();
    TBaseGrid::SetTopRow(before + 1);
    if (TopRow() == before) break;
  }
}

void TProStringGrid::ScrollHint(bool Vertical, TMessage& Message) {
  // The low word of WParam is the scroll code and the high word the thumb position, capped to the
  // int range.
  const unsigned code = static_cast<unsigned>(Message.WParam & 0xFFFF);
  const int pos = static_cast<int>(std::min<WPARAM>(Message.WParam >> 16, 0x7FFFFFFF));
  bool wanted = FScrollHints == shBoth || FScrollHints == (Vertical ? shVertical : shHorizontal);
  // Target row or column of the thumb; an empty grid has none (no division by its counts).
  int target = Vertical ? MulDiv(pos, RowCount() - VisibleRowCount() - FixedRows(), ThumbMax) + FixedRows()
                        : MulDiv(pos, ColCount() - VisibleColCount() - FixedCols(), ThumbMax) + FixedCols();
  // The grid owns one hint window for this, made on the first thumb drag.
  auto* window = dynamic_cast<THTMLHintWindow*>(FindComponent("ScrollHintWindow"));
  if (wanted && code == SB_ENDSCROLL) {
    FScrollHintText.clear();
    if (window) window->ReleaseHint();
  }
  // The text defaults to "Row : n" or "Col : n", and the OnScrollHint handler may rewrite it.
  if (wanted && code == SB_THUMBTRACK) {
    std::string text = (Vertical ? "Row : " : "Col : ") + std::to_string(target);
    if (OnScrollHint) OnScrollHint(this, target, text);
    FScrollHintText = text;
    if (!window) {
      // Named so that FindComponent finds it on later drags; the grid is its owner.
      window = new THTMLHintWindow(this);
      window->SetName("ScrollHintWindow");
      window->SetMaxWindowWidth(kScrollHintWidth);
    }
    // Beside the pointer that drags the thumb, at most 100 pixels wide (the frame included).
    TRect r = window->CalcHintRect(kScrollHintWidth - 16, text, this);
    const TPoint cursor = Screen->CursorPos();
    OffsetRect(r, cursor.X + 10, cursor.Y);
    window->SetColor(FHintColor);
    window->ActivateHint(r, text);
  }
  // With FScrollSynch the grid follows the thumb while it is dragged. A vertical target is
  // range-checked by SetTopRow, a horizontal one here.
  if (code == SB_THUMBTRACK && FScrollSynch) {
    if (Vertical)
      SetTopRow(target);
    else if (target >= FixedCols() && target < ColCount())
      SetLeftCol(target);
  }
}

void TProStringGrid::WMVScroll(TMessage& Message) {
  ScrollHint(true, Message);
  const unsigned code = static_cast<unsigned>(Message.WParam & 0xFFFF);
  const bool bar = FSearchFooter->Visible(), down = code == SB_ENDSCROLL || code == SB_LINEDOWN;
  // With the search footer shown, scrolling down once the last row already sits above the panel is
  // swallowed, so rows do not slide under it.
  if (bar && down && IsLastRowAboveSearchPanel()) {
    Message.Result = 1;
    return;
  }
  TBaseGrid::WMVScroll(Message);
  // At the lowest top row, a line up steps one row further, and a downward scroll lifts the last
  // row above the panel.
  if (!bar || TopRow() != RowCount() - VisibleRowCount()) return;
  if (code == SB_LINEUP)
    SetTopRow(TopRow() - 1);
  else if (down)
    ShowLastRowAboveSearchPanel();
}

void TProStringGrid::WMHScroll(TMessage& Message) {
  ScrollHint(false, Message);
  // Without fixed columns, the editor is closed before the columns scroll.
  if (FixedCols() == 0 && Col() >= 0) HideEditor();
  TBaseGrid::WMHScroll(Message);
}

// --- Drag scrolling ------------------------------------------------------------------------------

void TProStringGrid::DragScrollOver(int X, int Y, bool Leaving) {
  TDragScrollDirection oldV = FDragVert, oldH = FDragHorz;
  // The directions are worked out anew on each call, and a pointer near two edges scrolls both
  // ways.
  FDragVert = FDragHorz = dsdNone;
  if (!FDragScrollOptions.Active() || Leaving) {
    StopDragScroll();
    return;
  }
  if (Y < FDragScrollOptions.TopMargin())
    FDragVert = dsdUp;
  else if (Y > Height() - FDragScrollOptions.BottomMargin())
    FDragVert = dsdDown;
  if (X < FDragScrollOptions.LeftMargin())
    FDragHorz = dsdLeft;
  else if (X > Width() - FDragScrollOptions.RightMargin())
    FDragHorz = dsdRight;
  if (FDragVert == dsdNone && FDragHorz == dsdNone) {
    StopDragScroll();
    return;
  }
  // The timer is made on the first call near an edge and starts with InitialDelay; its first tick
  // switches it to RepeatDelay. While scrolling is already under way, each call sets InitialDelay
  // again.
  if (!FDragTimer) {
    FDragTimer = new TTimer(this);
    FDragTimer->SetInterval(static_cast<unsigned>(FDragScrollOptions.InitialDelay()));
    FDragTimer->OnTimer = [this](TObject*) { DragScrollTick(); };
    FDragTimer->SetEnabled(true);
  } else if (oldV != dsdNone || oldH != dsdNone) {
    FDragTimer->SetInterval(static_cast<unsigned>(FDragScrollOptions.InitialDelay()));
  }
}

void TProStringGrid::StopDragScroll() {
  if (!FDragTimer) return;
  // The timer is disabled before it is freed and reset to nullptr, so the next drag over an edge
  // makes a new one.
  FDragTimer->SetEnabled(false);
  FDragTimer->Free();
  FDragTimer = nullptr;
}

void TProStringGrid::DragScrollTick() {
  if (!FDragScrollOptions.Active()) {
    StopDragScroll();
    return;
  }
  FDragTimer->SetInterval(static_cast<unsigned>(FDragScrollOptions.RepeatDelay()));
  for (TDragScrollDirection* dir : {&FDragVert, &FDragHorz}) {
    TDragScrollDirection d = *dir;
    if (d == dsdNone) continue;
    bool can = true;
    // The handler may refuse each direction on its own. Each tick moves at most one row and one
    // column.
    if (OnDragScroll) OnDragScroll(this, TopRow(), LeftCol(), d, can);
    if (!can) continue;
    if (d == dsdUp && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    if (d == dsdDown && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    if (d == dsdLeft && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (d == dsdRight && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
  }
}

// --- Stretching ----------------------------------------------------------------------------------

void TProStringGrid::DoStretchColumn(int Index) {
  // -1 means the last column; any other index out of range throws before the remaining checks.
  if (Index < -1 || Index >= ColCount()) throw std::out_of_range("Stretch column index out of range");
  if (Index == -1) Index = ColCount() - 1;
  if (ColCount() == 0 || !FColumnSize.Stretch() || FIsColChanging) return;
  // SetColWidths leads to ColWidthsChanged and StretchIfWanted, so the flag stops this method from
  // running into itself.
  FIsColChanging = true;
  const int client = ClientWidth();
  if (ColCount() == 1) {
    SetColWidths(0, client);
  } else {
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
      if (c != Index) others += ColWidths(c);
    // The column takes the room the others leave, less one pixel: client 500 and others 380 give
    // 119. When the others fill the client, it falls back to DefaultColWidth only while the grid
    // is scrolled fully left.
    if (others < client)
      SetColWidths(Index, client - others - 1);
    else if (LeftCol() == FixedCols())
      SetColWidths(Index, DefaultColWidth());
  }
  FIsColChanging = false;
}

void TProStringGrid::StretchIfWanted() {
  int index = FColumnSize.StretchColumn();
  // Checking the range here keeps DoStretchColumn from throwing for a stale index.
  if (!FColumnSize.Stretch() || FIsColChanging || index < -1 || index >= ColCount()) return;
  DoStretchColumn(index);
}

void TProStringGrid::ColWidthsChanged() {
  TBaseGrid::ColWidthsChanged();
  StretchIfWanted();
  if (!FColSized) return;
  // The widths set below are no user resize.
  FColSized = false;
  const int sized = FColClicked;
  if (sized >= 0 && sized < ColCount()) {
    const int width = ColWidths(sized);
    // With AllColumnSize the other non-fixed columns scale by the same ratio: a column sized from
    // 100 to 150 gives factor 1.5, so a width of 80 becomes 120.
    if (MouseActions().AllColumnSize() && FColClickedSize > 0) {
      const double factor = static_cast<double>(width) / FColClickedSize;
      for (int c = FixedCols(); c < ColCount(); ++c)
        if (c != sized) SetColWidths(c, static_cast<int>(std::lround(ColWidths(c) * factor)));
    }
    if (OnEndColumnSize) OnEndColumnSize(this, sized);
    int w = ColWidths(sized);
    // UpdateColumnSize may change w, which is written back only when it differs.
    UpdateColumnSize(sized, w);
    if (w != ColWidths(sized)) SetColWidths(sized, w);
  }
  // Both clicked indexes are cleared, so a later width change is not taken for this resize.
  FColClicked = FRowClicked = -1;
}

void TProStringGrid::RowHeightsChanged() {
  TBaseGrid::RowHeightsChanged();
  if (!FRowSized) return;
  FRowSized = false;
  const int sized = FRowClicked;
  if (sized >= 0 && sized < RowCount()) {
    // Rows scale the same way as the columns above.
    if (MouseActions().AllRowSize() && FRowClickedSize > 0) {
      const double factor = static_cast<double>(RowHeights(sized)) / FRowClickedSize;
      for (int r = FixedRows(); r < RowCount(); ++r)
        if (r != sized) SetRowHeights(r, static_cast<int>(std::lround(RowHeights(r) * factor)));
    }
    if (OnEndRowSize) OnEndRowSize(this, sized);
  }
  FColClicked = FRowClicked = -1;
}

bool TProStringGrid::IsSizingBorder(int X, int Y) const {
  const TGridCoord cell = MouseToCell(X, Y);
  if (cell.X < 0 || cell.Y < 0) return false;
  const TRect r = CellRect(cell.X, cell.Y);
  bool result = false;
  // Within 4 pixels of a cell edge counts as the border. Where both checks apply, the row check
  // runs last and decides.
  if (cell.Y <= FixedRows() && (Options() & goColSizing))
    result = std::abs(X - r.Left) < 4 || std::abs(r.Right - X) < 4;
  if (cell.X <= FixedCols() && (Options() & goRowSizing))
    result = std::abs(Y - r.Top) < 4 || std::abs(r.Bottom - Y) < 4;
  return result;
}

// --- Update lock ---------------------------------------------------------------------------------

void TProStringGrid::BeginUpdate() {
  if (!Visible()) return;
  // Calls nest, and only the first turns redraw off. An invisible grid is ignored on both sides.
  if (FUpdateCount++ == 0) SetRedraw(false);
}

void TProStringGrid::EndUpdate() {
  if (!Visible() || FUpdateCount == 0) return;
  // The last EndUpdate turns redraw back on and repaints the whole grid.
  if (--FUpdateCount == 0) {
    SetRedraw(true);
    Invalidate();
  }
}
