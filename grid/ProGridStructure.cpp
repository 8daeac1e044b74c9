// Structural edits: rows and columns inserted, removed, cleared, merged, split and swapped, with
// everything the grid keeps per row and per column following them. Bulk removals compact the
// rows in one pass, so their cost grows with the grid, not with the rows removed times the grid.
#include "controls/ProUtilUnicode.h"
#include "grid/ProGrid.h"
#include "platform/SysUtils.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// Erases the entries [At, At + Count) of a per-row or per-column list that reaches there.
template <class V> void EraseEntries(V& list, int At, int Count) {
  // A start at or past the end leaves the list unchanged, so lists that were never filled out to
  // the full row or column count need no padding.
  if (At >= static_cast<int>(list.size())) return;
  // The end is clamped to the size. For example, size 5, At 3, Count 4 erases entries 3 and 4
  // only.
  const int end = std::min<int>(At + Count, static_cast<int>(list.size()));
  list.erase(list.begin() + At, list.begin() + end);
}

template <class V> void InsertEntries(V& list, int At, int Count) {
  // A list shorter than At is left as is; its missing entries already read as defaults. Otherwise
  // Count value-initialised entries go in at At.
  if (At > static_cast<int>(list.size())) return;
  list.insert(list.begin() + At, Count, typename V::value_type{});
}

// Keeps the flagged entries only (Keep indexed like the list; entries past it are kept).
template <class V> void CompactEntries(V& list, const std::vector<char>& Remove) {
  // Writes each unflagged entry forward over the flagged ones in one pass, then truncates. For
  // example, list [a,b,c,d] with flags [0,1,0] gives [a,c,d]: d lies past the flags and is kept.
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (i >= Remove.size() || !Remove[i]) list[out++] = list[i];
  list.resize(out);
}

} // namespace

// --- Rows ----------------------------------------------------------------------------------------

void TProStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  const int n = RowCount();
  // Inserting at RowIndex == n appends after the last row; anything outside 0..n, or a
  // non-positive count, does nothing.
  if (RCount <= 0 || RowIndex < 0 || RowIndex > n) return;
  HideEditor();
  // A fixed-last-row footer stays last.
  if (FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow && RowIndex == n && n > 0)
    RowIndex = n - 1;
  // The real index counts hidden rows too. Appending uses TotalRowCount, so every hidden row stays
  // above the new ones.
  const int real = RowIndex < n ? DisplToRealRow(RowIndex) : TotalRowCount();
  // Heights are saved by display row before the count grows, then reapplied by position after the
  // permutation.
  std::vector<int> heights(n);
  for (int r = 0; r < n; ++r)
    heights[r] = RowHeights(r);
  TBaseGrid::SetRowCount(n + RCount);
  FMaxRowCount = std::max(FMaxRowCount, n + RCount);
  SetNormalRowCount(n + RCount);
  std::vector<int> order(n + RCount);
  for (int r = 0; r < n + RCount; ++r)
    order[r] = r < RowIndex ? r : r < RowIndex + RCount ? n + (r - RowIndex) : r - RCount;
  PermuteRows(order);
  for (int r = RowIndex; r < n + RCount; ++r) {
    // New rows get the default height; each shifted row gets the height it had RCount positions
    // earlier.
    int h = r < RowIndex + RCount ? DefaultRowHeight() : heights[r - RCount];
    if (RowHeights(r) != h) SetRowHeights(r, h);
  }
  for (std::vector<char>* flags : {&FModifiedRows, &FDisabledRows, &FRowSelect})
    InsertEntries(*flags, RowIndex, RCount);
  // Selected display rows at or below the insertion point move down with their rows.
  for (int& r : FSelectedRows)
    if (r >= RowIndex) r += RCount;
  // A hidden row at or below the insertion point stays below the rows it stood below.
  for (TGridItem& item : FGridItems)
    if (item.Idx >= real) item.Idx += RCount;
  // A sort cross-reference sized to the old row count no longer matches the rows, so it is
  // dropped.
  if (!FSortRowXRef.empty() && static_cast<int>(FSortRowXRef.size()) == n) FSortRowXRef.clear();
  // Only a normal current row is moved, and only when the shifted position still exists.
  if (Row() >= RowIndex && Row() + RCount < RowCount() && Row() >= FixedRows()) {
    // The current cell stays on its row.
    FForceSel = true;
    SetRow(Row() + RCount);
    FForceSel = false;
  }
  // Controls live in the cells' properties and moved with them; the list follows.
  if (UpdateCellControls && FControlList.Count() > 0) CellControlsUpdate(true);
  CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
  Invalidate();
}

void TProStringGrid::RemoveRows(int RowIndex, int RCount) {
  const int n = RowCount();
  if (RowIndex < 0 || RowIndex >= n || RCount <= 0) return;
  // The count is clamped to the rows that exist. For example, n=10, RowIndex=8, RCount=5 removes
  // rows 8 and 9.
  RCount = std::min(RCount, n - RowIndex);
  std::vector<char> remove(n, 0);
  std::fill(remove.begin() + RowIndex, remove.begin() + RowIndex + RCount, 1);
  RemoveRowSet(remove);
}

void TProStringGrid::RemoveRowSet(const std::vector<char>& Remove) {
  const int n = RowCount();
  // One pass finds the first and last flagged rows, for the changed rectangle, and the count k.
  // Flags past RowCount are ignored.
  int first = -1, last = -1, k = 0;
  for (int r = 0; r < n && r < static_cast<int>(Remove.size()); ++r)
    if (Remove[r]) {
      if (first < 0) first = r;
      last = r;
      ++k;
    }
  // An empty set returns before the editor, the controls or any state is touched.
  if (k == 0) return;
  HideEditor();
  // Controls of removed rows are hidden: their cells go, the controls stay their owners'.
  if (FControlList.Count() > 0)
    for (int i = 0; i < FControlList.Count(); ++i) {
      const TControlItem* item = FControlList.Control(i);
      // Controls anchored in a flagged row are hidden; controls in rows without a flag are left
      // alone.
      if (item->Y() >= 0 && item->Y() < n && item->Y() < static_cast<int>(Remove.size()) && Remove[item->Y()])
        item->Control()->SetVisible(false);
    }
  std::vector<int> removedReal;
  removedReal.reserve(k);
  std::vector<int> order;
  order.reserve(n);
  std::vector<int> heights;
  heights.reserve(n - k);
  // Kept rows go first in order, keeping their sequence, with their heights saved alongside. Rows
  // past the end of Remove count as kept.
  for (int r = 0; r < n; ++r)
    if (r >= static_cast<int>(Remove.size()) || !Remove[r]) {
      order.push_back(r);
      heights.push_back(RowHeights(r));
    }
  const int kept = static_cast<int>(order.size());
  if (!FGridItems.empty()) {
    // Real indexes of the removed rows, ascending, in one walk over rows and items together.
    size_t it = 0;
    int real = 0;
    // Relies on FGridItems being sorted by Idx. Real indexes taken by hidden items are skipped, so
    // each display row d maps to its real index. For example, one item at Idx 1 makes display rows
    // 0,1,2 real 0,2,3.
    for (int d = 0; d < n; ++d, ++real) {
      while (it < FGridItems.size() && FGridItems[it].Idx == real) {
        ++it;
        ++real;
      }
      if (d < static_cast<int>(Remove.size()) && Remove[d]) removedReal.push_back(real);
    }
  }
  // The removed rows are appended after the kept ones, so cutting the count to kept drops exactly
  // them.
  for (int r = 0; r < n; ++r)
    if (r < static_cast<int>(Remove.size()) && Remove[r]) order.push_back(r);
  const int oldRow = Row(), oldTop = TopRow();
  // The current row and top row are read before the permutation, which reorders rows under them.
  int rowsAbove = 0; // removed rows above the current one
  for (int r = 0; r < std::min(oldRow, n); ++r)
    if (r < static_cast<int>(Remove.size()) && Remove[r]) ++rowsAbove;
  const bool currentRemoved = oldRow < static_cast<int>(Remove.size()) && oldRow >= 0 && Remove[oldRow];
  PermuteRows(order);
  for (int r = 0; r < kept; ++r)
    if (RowHeights(r) != heights[r]) SetRowHeights(r, heights[r]);
  // The footer row (last) may not be removed with a visible fixed-last-row footer; the count
  // drop through the base grid keeps the footer where it is.
  TBaseGrid::SetRowCount(kept); // frees the removed rows' cell properties
  SetNormalRowCount(kept);
  // The high-water mark shrinks by k but never below the rows left.
  FMaxRowCount = std::max(kept, FMaxRowCount - k);
  for (std::vector<char>* flags : {&FModifiedRows, &FDisabledRows, &FRowSelect})
    CompactEntries(*flags, Remove);
  {
    // Selected rows renumbered; removed ones dropped.
    std::vector<int> below(n + 1, 0);
    for (int r = 0; r < n; ++r)
      below[r + 1] = below[r] + (r < static_cast<int>(Remove.size()) && Remove[r] ? 1 : 0);
    std::vector<int> keptRows;
    for (int r : FSelectedRows)
      if (r >= n)
        keptRows.push_back(r - k);
      else if (r >= 0 && !(r < static_cast<int>(Remove.size()) && Remove[r]))
        keptRows.push_back(r - below[r]);
    FSelectedRows = std::move(keptRows);
  }
  // lower_bound gives the number of removed real indexes below each item's Idx. For example,
  // removedReal {2,5} turns Idx 6 into 4, keeping hidden rows between the same neighbours.
  for (TGridItem& item : FGridItems)
    item.Idx -= static_cast<int>(std::lower_bound(removedReal.begin(), removedReal.end(), item.Idx) -
                                 removedReal.begin());
  if (!FSortRowXRef.empty() && static_cast<int>(FSortRowXRef.size()) == n) FSortRowXRef.clear();
  // The current cell stays on its row, or goes to the last normal row when its row went.
  if (RowCount() > FixedRows()) {
    // A removed current row goes to the row that took its place, but no lower than the last row
    // above the footers. For example, 10 rows with 1 fixed, current 5, removing 3..5: rowsAbove 2,
    // target 3.
    int target =
        currentRemoved ? std::min(oldRow - rowsAbove, RowCount() - FFixedFooters - 1) : oldRow - rowsAbove;
    // The target is then clamped to the normal range, in case the fixed rows are all that come
    // before it.
    target = std::max(FixedRows(), std::min(target, RowCount() - 1));
    if (target != Row()) {
      FForceSel = true;
      SetRow(target);
      FForceSel = false;
    }
    // The old top row is kept unless the grid has become too short for it.
    SetTopRow(std::min(oldTop, std::max(FixedRows(), RowCount() - 1)));
  }
  if (FControlList.Count() > 0) CellControlsUpdate(true);
  CellsChanged(TRect{0, first, ColCount() - 1, last});
  Invalidate();
}

void TProStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
  std::vector<char> remove(RowCount(), 0);
  // Fixed rows are never flagged. The check box is read by real row, so a row that has no check
  // box in that column is kept.
  for (int r = FixedRows(); r < RowCount(); ++r) {
    bool state = false;
    if (GetCheckBoxState(CheckBoxColumn, DisplToRealRow(r), state) && state == RemoveChecked) remove[r] = 1;
  }
  // The removal is bracketed by BeginUpdate and EndUpdate so that it repaints once.
  BeginUpdate();
  RemoveRowSet(remove);
  EndUpdate();
}

void TProStringGrid::RemoveSelectedRows() {
  std::vector<char> remove(RowCount(), 0);
  // Rows from here on are fixed footers and are never removed.
  const int last = RowCount() - FFixedFooters;
  if (FMouseActions->DisjunctRowSelect()) {
    for (int r = FixedRows(); r < last; ++r)
      if (RowSelect(FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r)) remove[r] = 1;
  } else {
    const TGridRect s = Selection();
    // A block selection removes its display rows, clipped below the fixed rows and above the
    // footers.
    for (int r = std::max(FixedRows(), s.Top); r <= s.Bottom && r < last; ++r)
      remove[r] = 1;
  }
  BeginUpdate();
  RemoveRowSet(remove);
  if (FMouseActions->DisjunctRowSelect()) ClearRowSelect();
  EndUpdate();
}

void TProStringGrid::RemoveUnSelectedRows() {
  std::vector<char> remove(RowCount(), 0);
  // Every normal row without a selection flag is flagged for removal.
  for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
    if (!RowSelect(r)) remove[r] = 1;
  BeginUpdate();
  RemoveRowSet(remove);
  // Only selected normal rows remain, so a persistent selection is set on all of them; otherwise
  // the flags are cleared.
  if (FMouseActions->RowSelectPersistent())
    SelectRows(FixedRows(), RowCount() - FFixedFooters - FixedRows());
  else
    ClearRowSelect();
  EndUpdate();
}

void TProStringGrid::RemoveDuplicates(int ACol, bool DoCase) {
  const int rc = DisplToRealCol(ACol);
  if (rc < 0) return;
  // The first occurrence of each text is kept and later ones are flagged. Without DoCase the key
  // is upper-cased, so "ab" and "AB" count as equal.
  std::unordered_set<std::string> seen;
  std::vector<char> remove(RowCount(), 0);
  for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r) {
    const std::string& text = GridCells(rc, r);
    if (!seen.insert(DoCase ? text : UnicodeUpperCase(text)).second) remove[r] = 1;
  }
  BeginUpdate();
  RemoveRowSet(remove);
  EndUpdate();
}

void TProStringGrid::HideSelectedRows() {
  std::vector<int> rows;
  const bool persistent = FMouseActions->RowSelectPersistent();
  // Real row indexes are collected, since HideRealRows takes real rows; fixed rows are not
  // considered.
  for (int r = FixedRows(); r < RowCount(); ++r) {
    const int real = DisplToRealRow(r);
    if (RowSelect(persistent ? real : r)) rows.push_back(real);
  }
  BeginUpdate();
  HideRealRows(rows, -1);
  EndUpdate();
}

void TProStringGrid::HideUnSelectedRows() {
  std::vector<int> rows;
  const bool persistent = FMouseActions->RowSelectPersistent();
  for (int r = FixedRows(); r < RowCount(); ++r) {
    const int real = DisplToRealRow(r);
    if (!RowSelect(persistent ? real : r)) rows.push_back(real);
  }
  BeginUpdate();
  HideRealRows(rows, -1);
  EndUpdate();
}

void TProStringGrid::AddRow() {
  // Only a fixed-last-row footer is a row, which stays last; a footer panel takes none.
  if (FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow && RowCount() > 0) {
    InsertRows(RowCount() - 1, 1, true);
    ClearRows(RowCount() - 2, 1);
  } else {
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
  }
}

// --- Columns -------------------------------------------------------------------------------------

void TProStringGrid::ShiftColumnState(int At, int Delta) {
  // Maps a real column index through the insert or removal. For example, At 3 and Delta -2 send 3
  // and 4 to -1 (gone) and 5 to 3; At 3 and Delta +2 send 3 to 5.
  auto shift = [&](int c) {
    if (c < At) return c;
    if (Delta < 0 && c < At - Delta) return -1; // removed
    return c + Delta;
  };
  const int sortCol = FSortSettings.Column();
  if (sortCol >= 0) FSortSettings.SetColumn(shift(sortCol));
  // Walked backwards, so Delete(i) does not shift entries still to be visited.
  for (int i = FSortIndexes.Count() - 1; i >= 0; --i) {
    const int c = shift(FSortIndexes.SortColumns(i));
    if (c < 0)
      FSortIndexes.Delete(i);
    else
      FSortIndexes.SetSortColumns(i, c);
  }
  if (!FColumnOrder.empty()) {
    if (Delta > 0) {
      // On insert, existing initial indexes at or past At move up by Delta, and the new columns
      // take their own indexes at their positions.
      for (int& v : FColumnOrder)
        if (v >= At) v += Delta;
      if (At <= static_cast<int>(FColumnOrder.size()))
        for (int k = 0; k < Delta; ++k)
          FColumnOrder.insert(FColumnOrder.begin() + At + k, At + k);
    } else {
      std::vector<int> gone;
      // On removal, the initial indexes of the removed positions are gathered, then each remaining
      // value drops by how many gathered values are below it. For example, [2,0,3,1] with position
      // 1 removed gives [1,2,0].
      for (int p = At; p < At - Delta && p < static_cast<int>(FColumnOrder.size()); ++p)
        gone.push_back(FColumnOrder[p]);
      EraseEntries(FColumnOrder, At, -Delta);
      std::sort(gone.begin(), gone.end());
      // The initial indexes stay a permutation of 0 .. n - 1.
      for (int& v : FColumnOrder)
        v -= static_cast<int>(std::lower_bound(gone.begin(), gone.end(), v) - gone.begin());
    }
  }
  if (Delta > 0)
    InsertEntries(FColSelect, At, Delta);
  else
    EraseEntries(FColSelect, At, -Delta);
  for (int i = FFilter->Count() - 1; i >= 0; --i) {
    TFilterData* f = FFilter->Items(i);
    // Filters with a negative column are not tied to a column and are left alone.
    if (f->Column() < 0) continue;
    const int c = shift(f->Column());
    if (c < 0)
      FFilter->Delete(i);
    else
      f->SetColumn(c);
  }
  // The ignored set is rebuilt rather than edited in place, because shifting can reorder or drop
  // its members.
  std::set<int> ignored;
  for (int c : FIgnoreColumns)
    if (int s = shift(c); s >= 0) ignored.insert(s);
  FIgnoreColumns = std::move(ignored);
}

void TProStringGrid::InsertCols(int ColIndex, int CCount) {
  const int total = TotalColCount();
  // ColIndex is a real column index, hidden columns included; ColIndex == total appends.
  if (CCount <= 0 || ColIndex < 0 || ColIndex > total) return;
  HideEditor();
  std::vector<int> widths(total);
  for (int c = 0; c < total; ++c)
    widths[c] = AllColWidths(c);
  const int oldCount = ColCount();
  // The new columns count as visible, so the displayed count grows by CCount as well.
  TBaseGrid::SetColCount(oldCount + CCount); // the new columns are visible
  FMaxColCount = std::max(FMaxColCount, ColCount());
  if (CellCapacity() < total + CCount) SetCellCapacity(total + CCount);
  auto shiftRow = [&](TGridCellRow& cells) {
    // Rows whose cell arrays stop before ColIndex need no shift.
    if (static_cast<int>(cells.size()) <= ColIndex) return;
    cells.insert(cells.begin() + ColIndex, CCount, TGridCell{});
  };
  // Each row's cells are taken out, spliced and put back, and hidden-row items are spliced the
  // same way, so every cell keeps its column.
  for (int r = 0; r < RowCount(); ++r) {
    TGridCellRow cells = TakeRowCells(r);
    shiftRow(cells);
    PutRowCells(r, std::move(cells));
  }
  for (TGridItem& item : FGridItems)
    shiftRow(item.Cells);
  // Both per-column arrays are padded to the old total first, so the insert position exists.
  FVisibleCol.resize(static_cast<size_t>(total), true);
  FVisibleCol.insert(FVisibleCol.begin() + ColIndex, CCount, true);
  FAllColWidths.resize(static_cast<size_t>(total), 0);
  widths.insert(widths.begin() + ColIndex, CCount, DefaultColWidth());
  FAllColWidths.insert(FAllColWidths.begin() + ColIndex, CCount, DefaultColWidth());
  // Saved widths are reapplied through RealToDisplCol; hidden columns have no display width to
  // set.
  for (int c = 0; c < total + CCount; ++c)
    if (FVisibleCol[c]) {
      const int d = RealToDisplCol(c);
      if (d >= 0 && d < ColCount() && ColWidths(d) != widths[c]) SetColWidths(d, widths[c]);
    }
  ShiftColumnState(ColIndex, CCount);
  if (FControlList.Count() > 0) CellControlsUpdate(true);
  CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
  Invalidate();
}

void TProStringGrid::RemoveCols(int ColIndex, int CCount) {
  const int total = TotalColCount();
  // Indexes are real; CCount is clamped to the columns that exist.
  if (ColIndex < 0 || ColIndex >= total || CCount <= 0) return;
  CCount = std::min(CCount, total - ColIndex);
  HideEditor();
  if (FControlList.Count() > 0)
    for (int i = 0; i < FControlList.Count(); ++i) {
      const TControlItem* item = FControlList.Control(i);
      if (item->X() >= ColIndex && item->X() < ColIndex + CCount) item->Control()->SetVisible(false);
    }
  // Properties of displayed cells are freed here, so cutRow frees only those of hidden-row items,
  // with free set to true.
  FreeCellPropertiesRange(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
  std::vector<int> widths(total);
  for (int c = 0; c < total; ++c)
    widths[c] = AllColWidths(c);
  auto cutRow = [&](TGridCellRow& cells, bool free) {
    if (static_cast<int>(cells.size()) <= ColIndex) return;
    const int end = std::min<int>(ColIndex + CCount, static_cast<int>(cells.size()));
    if (free)
      for (int c = ColIndex; c < end; ++c)
        DeleteCellProperties(cells[c].Object);
    cells.erase(cells.begin() + ColIndex, cells.begin() + end);
  };
  for (int r = 0; r < RowCount(); ++r) {
    TGridCellRow cells = TakeRowCells(r);
    cutRow(cells, false);
    PutRowCells(r, std::move(cells));
  }
  for (TGridItem& item : FGridItems)
    cutRow(item.Cells, true);
  // Removed columns are split into visible and hidden: the visible ones shrink the displayed
  // count, the hidden ones the hidden count.
  int visibleGone = 0, hiddenGone = 0;
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    (FVisibleCol[c] ? visibleGone : hiddenGone)++;
  FVisibleCol.erase(FVisibleCol.begin() + ColIndex, FVisibleCol.begin() + ColIndex + CCount);
  FVisibleCol.resize(static_cast<size_t>(total), true);
  FAllColWidths.erase(FAllColWidths.begin() + ColIndex, FAllColWidths.begin() + ColIndex + CCount);
  FAllColWidths.resize(static_cast<size_t>(total), 0);
  widths.erase(widths.begin() + ColIndex, widths.begin() + ColIndex + CCount);
  FNumHidden -= hiddenGone;
  RefreshPlainRange();
  // The current column is moved inside the range that will remain before the count shrinks, unless
  // only fixed columns would be left.
  if (Col() >= ColCount() - visibleGone && ColCount() - visibleGone > FixedCols()) {
    FForceSel = true;
    SetCol(ColCount() - visibleGone - 1);
    FForceSel = false;
  }
  TBaseGrid::SetColCount(ColCount() - visibleGone);
  for (int c = 0; c < TotalColCount(); ++c)
    if (FVisibleCol[c]) {
      const int d = RealToDisplCol(c);
      if (d >= 0 && d < ColCount() && ColWidths(d) != widths[c]) SetColWidths(d, widths[c]);
    }
  ShiftColumnState(ColIndex, -CCount);
  if (FControlList.Count() > 0) CellControlsUpdate(true);
  CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
  Invalidate();
}

void TProStringGrid::RemoveSelectedCols() {
  // Descending order keeps the lower real indexes valid after each single-column removal.
  if (FMouseActions->DisjunctColSelect()) {
    for (int c = TotalColCount() - 1; c >= FixedCols(); --c)
      if (ColSelect(c)) RemoveCols(c, 1);
    ClearColSelect();
    return;
  }
  const TGridRect s = Selection();
  // A block selection maps its display edges to real indexes, and the whole real range between
  // them goes, hidden columns inside it too.
  const int from = DisplToRealCol(s.Left), to = DisplToRealCol(s.Right);
  if (from >= 0 && to >= from) RemoveCols(from, to - from + 1);
}

void TProStringGrid::RemoveUnSelectedCols() {
  if (FMouseActions->DisjunctColSelect()) {
    // In disjunct mode, unselected hidden columns are kept.
    for (int c = TotalColCount() - 1; c >= FixedCols(); --c)
      if (!ColSelect(c) && !IsHiddenColumn(c)) RemoveCols(c, 1);
  } else {
    const TGridRect s = Selection();
    // Right of the selection first, so the left part's indexes stay valid; hidden columns stay.
    for (int d = ColCount() - 1; d > s.Right; --d)
      RemoveCols(DisplToRealCol(d), 1);
    for (int d = s.Left - 1; d >= FixedCols(); --d)
      RemoveCols(DisplToRealCol(d), 1);
  }
  ClearColSelect();
}

void TProStringGrid::MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator) {
  if (ColIndex1 < 0 || ColIndex2 < 0 || ColIndex1 >= TotalColCount() || ColIndex2 >= TotalColCount() ||
      ColIndex1 == ColIndex2)
    return;
  // Only non-fixed rows are joined, and the result is trimmed. When ColIndex2 is left of
  // ColIndex1, the merged column moves left by one after the removal.
  for (int r = FixedRows(); r < RowCount(); ++r)
    SetGridCells(ColIndex1, r,
                 std::string(Trim(GridCells(ColIndex1, r) + Separator + GridCells(ColIndex2, r))));
  RemoveCols(ColIndex2, 1);
}

// --- Clearing, trimming, colouring ------------------------------------------------------------------

void TProStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  // The rectangle is clamped to the grid, and an empty or inverted rectangle does nothing.
  if (RowCount() == 0 || TotalColCount() == 0) return;
  ACol1 = std::max(0, ACol1);
  ARow1 = std::max(0, ARow1);
  ACol2 = std::min(ACol2, TotalColCount() - 1);
  ARow2 = std::min(ARow2, RowCount() - 1);
  if (ACol1 > ACol2 || ARow1 > ARow2) return;
  // Unless only text is to be cleared, the cells' properties are freed too.
  if (!FClearTextOnly) FreeCellPropertiesRange(ACol1, ARow1, ACol2, ARow2);
  // Only non-empty cells are written, which avoids change handling for cells that are already
  // blank.
  for (int r = ARow1; r <= ARow2; ++r)
    for (int c = ACol1; c <= ACol2; ++c)
      if (!GridCells(c, r).empty()) SetGridCells(c, r, "");
  // Clearing the whole grid with properties leaves no cell properties, so the flag is reset.
  if (!FClearTextOnly && ACol1 == 0 && ARow1 == 0 && ACol2 == TotalColCount() - 1 && ARow2 == RowCount() - 1)
    SetHasCellProps(false);
  CellsChanged(TRect{ACol1, ARow1, ACol2, ARow2});
  Invalidate();
}

void TProStringGrid::ClearRows(int RowIndex, int RCount) {
  if (RCount <= 0 || RowIndex < 0 || RowIndex >= RowCount()) return;
  // A count that runs past the last row is clamped by ClearRect.
  ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TProStringGrid::ClearCols(int ColIndex, int CCount) {
  if (CCount <= 0) return;
  ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TProStringGrid::ClearNormalCols(int ColIndex, int CCount) {
  if (CCount <= 0) return;
  // Fixed header and footer rows keep their contents.
  ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FFixedFooters - 1);
}

void TProStringGrid::ClearNormalRows(int RowIndex, int RCount) {
  if (RCount <= 0) return;
  // Only the columns between the fixed left and fixed right columns are cleared.
  ClearRect(FixedCols(), RowIndex, TotalColCount() - FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TProStringGrid::ClearNormalCells() {
  // Nodes are removed only when there are no fixed columns.
  if (FixedCols() == 0 && HasNodes()) RemoveAllNodes();
  ClearRect(FixedCols(), FixedRows(), TotalColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

void TProStringGrid::Clear() {
  RemoveAllNodes();
  ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
  // The incremental search text is reset along with the contents.
  FSearchInc.clear();
}

void TProStringGrid::ClearAll() {
  Clear();
  // Cells of hidden rows are kept in the items and are not touched by Clear, so their text is
  // emptied here.
  for (TGridItem& item : FGridItems)
    for (TGridCell& cell : item.Cells)
      cell.Text.clear();
}

void TProStringGrid::ClearSelection() {
  if (FMouseActions->DisjunctRowSelect()) {
    const bool persistent = FMouseActions->RowSelectPersistent();
    // Each selected row is cleared whole, looked up by real row when the selection is persistent.
    for (int r = FixedRows(); r < RowCount(); ++r)
      if (RowSelect(persistent ? DisplToRealRow(r) : r)) ClearRows(r, 1);
  } else if (FMouseActions->DisjunctColSelect()) {
    for (int c = FixedCols(); c < TotalColCount(); ++c)
      if (ColSelect(c)) ClearCols(c, 1);
  } else {
    const TGridRect s = Selection();
    // Display column edges are mapped to real ones; the rows are used as they are.
    ClearRect(DisplToRealCol(s.Left), s.Top, DisplToRealCol(s.Right), s.Bottom);
  }
}

void TProStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = std::max(0, ARow1); r <= ARow2 && r < RowCount(); ++r)
    for (int c = std::max(0, ACol1); c <= ACol2 && c < TotalColCount(); ++c) {
      const std::string& text = GridCells(c, r);
      std::string t(Trim(text));
      // Only cells whose text got shorter through trimming are written back.
      if (t.size() != text.size()) SetGridCells(c, r, t);
    }
  Invalidate();
}

void TProStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
  // Bounds are clipped to the grid, and the colour is set cell by cell.
  for (int r = std::max(0, ARow1); r <= ARow2 && r < RowCount(); ++r)
    for (int c = std::max(0, ACol1); c <= ACol2 && c < TotalColCount(); ++c)
      SetColors(c, r, AColor);
}

// --- Merging and splitting -------------------------------------------------------------------------

void TProStringGrid::MergeColumnCells(int ColIndex, bool MainMerge) {
  const int end = RowCount() - FFixedFooters;
  int start = FixedRows();
  // close merges a run only when it spans at least two rows. For example, with 1 fixed row and
  // rows 1..3 equal, close(4) merges from row 1 with a span of 3.
  auto close = [&](int r) {
    if (r - start > 1) MergeCells(ColIndex, start, 1, r - start);
  };
  for (int r = FixedRows() + 1; r < end; ++r) {
    // When MainMerge is false, equal text is not enough: RowSpanIdentical must also hold for the
    // two rows.
    if (Cells(ColIndex, r) == Cells(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) continue;
    close(r);
    start = r;
  }
  // The last run, up to the footers, is closed after the loop.
  close(end);
}

void TProStringGrid::MergeRowCells(int RowIndex, bool MainMerge) {
  const int end = ColCount() - FFixedRightCols;
  int start = FixedCols();
  for (int c = FixedCols() + 1; c < end; ++c) {
    // Works along the row, in display columns between the fixed left and fixed right ones, with
    // ColSpanIdentical in place of RowSpanIdentical.
    if (Cells(c, RowIndex) == Cells(c - 1, RowIndex) && (MainMerge || ColSpanIdentical(c, c - 1))) continue;
    if (c - start > 1) MergeCells(start, RowIndex, c - start, 1);
    start = c;
  }
  if (end - start > 1) MergeCells(start, RowIndex, end - start, 1);
}

void TProStringGrid::SplitColumnCells(int ColIndex) {
  for (int r = 0; r < RowCount() - FFixedFooters;) {
    const TPoint span = CellSpan(ColIndex, r);
    // Span Y counts the rows beyond the base row. After a split, the loop skips the whole span;
    // for example, Y 2 skips 3 rows.
    if (IsBaseCell(ColIndex, r) && span.Y > 0) {
      SplitCells(ColIndex, r);
      r += span.Y + 1;
    } else {
      ++r;
    }
  }
}

void TProStringGrid::SplitAllColumns() {
  for (int c = 0; c < ColCount(); ++c)
    SplitColumnCells(c);
}

void TProStringGrid::MergeListedColumns() {
  bool first = true;
  // The first listed column merges on text alone. Later ones also need the span test, and
  // out-of-range entries are skipped.
  for (int c : FMergedColumns.ToVector()) {
    if (c < 0 || c >= TotalColCount()) continue;
    MergeColumnCells(c, first);
    first = false;
  }
}

void TProStringGrid::SplitRowCells(int RowIndex) {
  for (int c = 0; c < ColCount() - FFixedRightCols;) {
    const TPoint span = CellSpan(c, RowIndex);
    // Span X counts the columns beyond the base cell, and the whole span is skipped after a split.
    if (IsBaseCell(c, RowIndex) && span.X > 0) {
      SplitCells(c, RowIndex);
      c += span.X + 1;
    } else {
      ++c;
    }
  }
}

void TProStringGrid::SplitAllCells() {
  // Returns at once when nothing is merged; otherwise each merged base cell over all real columns
  // is split.
  if (MergeCount() == 0) return;
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < TotalColCount(); ++c)
      if (IsBaseCell(c, r) && IsMergedCell(c, r)) SplitCells(c, r);
}

// --- Queries ---------------------------------------------------------------------------------------

bool TProStringGrid::IsWideCell(int ACol, int ARow) const {
  // A prefix test: rfind from position 0 matches only at the start of the text.
  return GridCells(ACol, ARow).rfind("|\\", 0) == 0;
}

bool TProStringGrid::IsCell(const std::string& SubStr, int& ACol, int& ARow) const {
  // Looks for an exact match in row-major order over display columns. The outputs are left
  // unchanged when no cell matches.
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c)
      if (GridCells(c, r) == SubStr) {
        ACol = c;
        ARow = r;
        return true;
      }
  return false;
}

// --- Swapping --------------------------------------------------------------------------------------

void TProStringGrid::SwapColumns(int Index, int Index2) {
  const int total = TotalColCount();
  if (Index < 0 || Index2 < 0 || Index >= total || Index2 >= total || Index == Index2) return;
  HideEditor();
  // Swaps displayed rows cell by cell, then hidden-row items, growing short items so both indexes
  // exist.
  for (int r = 0; r < RowCount(); ++r)
    SwapCells({Index, r}, {Index2, r});
  for (TGridItem& item : FGridItems) {
    const size_t need = static_cast<size_t>(std::max(Index, Index2)) + 1;
    if (item.Cells.size() < need) item.Cells.resize(need);
    std::swap(item.Cells[Index], item.Cells[Index2]);
  }
  // Widths are swapped by real index, and the sort column follows its data; other column state
  // stays by index.
  const int w1 = AllColWidths(Index), w2 = AllColWidths(Index2);
  SetAllColWidths(Index, w2);
  SetAllColWidths(Index2, w1);
  const int sortCol = FSortSettings.Column();
  if (sortCol == Index)
    FSortSettings.SetColumn(Index2);
  else if (sortCol == Index2)
    FSortSettings.SetColumn(Index);
  if (FControlList.Count() > 0) CellControlsUpdate(true);
  Invalidate();
}

std::vector<int> TProStringGrid::ExchangeRows(int Index, int Index2) {
  // The order is identity except for the two swapped rows. There is no bounds check here; both
  // callers check first.
  std::vector<int> order(static_cast<std::size_t>(RowCount()));
  std::iota(order.begin(), order.end(), 0);
  std::swap(order[Index], order[Index2]);
  // Heights are read before the permutation and reapplied crossed, only when they differ.
  const int h1 = RowHeights(Index), h2 = RowHeights(Index2);
  PermuteRows(order);
  if (h1 != h2) {
    SetRowHeights(Index, h2);
    SetRowHeights(Index2, h1);
  }
  // The order is returned so callers can permute their own per-row lists the same way.
  return order;
}

void TProStringGrid::SwapRows(int Index, int Index2) {
  const int n = RowCount();
  if (Index < 0 || Index2 < 0 || Index >= n || Index2 >= n || Index == Index2) return;
  HideEditor();
  ExchangeRows(Index, Index2);
  if (FControlList.Count() > 0) CellControlsUpdate(true);
  Invalidate();
}

void TProStringGrid::SortSwapRows(int Index, int Index2) {
  // FSwaps counts every call, including rejected ones.
  ++FSwaps;
  const int n = RowCount();
  if (Index < 0 || Index2 < 0 || Index >= n || Index2 >= n || Index == Index2) return;
  // The cross-reference entries are swapped only when both indexes fall inside it.
  if (Index < static_cast<int>(FSortRowXRef.size()) && Index2 < static_cast<int>(FSortRowXRef.size()))
    std::swap(FSortRowXRef[Index], FSortRowXRef[Index2]);
  // A single-column sort swaps just that column's cells; flags and the sort row are left in place.
  if (FSortSettings.SingleColumn()) {
    const int c = FSortSettings.Column();
    if (c >= 0 && c < TotalColCount()) SwapCells({c, Index}, {c, Index2});
    return;
  }
  const std::vector<int> order = ExchangeRows(Index, Index2);
  PermuteRowFlags(order);
  // The tracked sort row follows its row through the swap.
  if (FSortRow == Index)
    FSortRow = Index2;
  else if (FSortRow == Index2)
    FSortRow = Index;
}

void TProStringGrid::PermuteRowFlags(const std::vector<int>& Order) {
  const int n = static_cast<int>(Order.size());
  auto permute = [&](std::vector<char>& flags) {
    if (flags.empty()) return;
    // out[r] takes the flag of the row Order puts at r. A source past the list reads as 0, and
    // entries past Order keep their places.
    std::vector<char> out(std::max<size_t>(flags.size(), n), 0);
    for (int r = 0; r < n; ++r)
      out[r] = Order[r] < static_cast<int>(flags.size()) ? flags[Order[r]] : 0;
    for (size_t r = n; r < flags.size(); ++r)
      out[r] = flags[r];
    flags = std::move(out);
  };
  // Row selection flags move with the rows only under these three conditions; modified flags
  // always move.
  if (FMouseActions->DisjunctRowSelect() && FNavigation.MoveRowOnSort() && FGridItems.empty())
    permute(FRowSelect);
  permute(FModifiedRows);
}
