// The header filter list: opened by a release on a filter button of the filter row, filled from
// the column's filter entries, and what a pick does to the column's condition.
#include "grid/FilterDropCheckList.h"
#include "grid/FilterDropList.h"
#include "grid/ProGrid.h"

#include <algorithm>

namespace {

// The shown part of a filter entry and its condition: before and after the first "=".
void SplitFilterEntry(const std::string& Entry, std::string& Name, std::string& Condition) {
  // Only the first "=" splits: "Big=>100" gives Name "Big" and Condition ">100", "a=b=c" gives "a"
  // and "b=c", and an entry with no "=" such as "Apples" gives "Apples" for both.
  const size_t eq = Entry.find('=');
  Name = eq == std::string::npos ? Entry : Entry.substr(0, eq);
  Condition = eq == std::string::npos ? Entry : Entry.substr(eq + 1);
}

// Counted once on each side, so the list's auto size in OpenFilterList adds 4 pixels to the text's
// width and height.
constexpr int EdgeSize = 2; // the list's sunken frame on each side

} // namespace

// The plain list is made on the first call and kept. A pick runs FilterSelect for the column the
// list was opened for and then forgets that column; a cancel only forgets it.
TDropList* TProStringGrid::DropList() {
  if (!FDropList) {
    FDropList = new TDropList(this);
    FDropList->OnSelect = [this](TObject*, int ItemIndex) {
      FilterSelect(FFilterCol, ItemIndex);
      FFilterCol = -1;
    };
    FDropList->OnCancel = [this](TObject*) { FFilterCol = -1; };
  }
  return FDropList;
}

// Made on the first call and kept. A check runs FilterCheck but leaves FFilterCol set, so several
// checks in one opening all go to the same column; only a cancel clears it.
TDropCheckList* TProStringGrid::DropCheckList() {
  if (!FDropCheckList) {
    FDropCheckList = new TDropCheckList(this);
    FDropCheckList->OnSelect = [this](TObject*, int ItemIndex) { FilterCheck(ItemIndex); };
    FDropCheckList->OnCancel = [this](TObject*) { FFilterCol = -1; };
  }
  return FDropCheckList;
}

// A release opens a list only on a filter-row cell, and only on the button area: X strictly
// between Right - 16 and Right - 3 and Y above Top + 19. For a cell whose right edge is 200 that
// is X from 185 to 196. The column must also differ from the one already open, and GetColumnFilter
// must report a filter for it.
void TProStringGrid::FilterListRelease(int X, int Y) {
  const TGridCoord cell = MouseToCell(X, Y);
  if (cell.Y >= 0 && cell.Y == FFilterDropDownRow && cell.Y < FixedRows() && cell.X >= 0 &&
      cell.X < ColCount()) {
    const int rc = RealColIndex(cell.X);
    const TRect r = CellRect(cell.X, cell.Y);
    if (rc != FFilterCol && X > r.Right - 16 && Y < r.Top + 19 && X < r.Right - 3 && GetColumnFilter(rc)) {
      OpenFilterList(rc, cell.X, r);
      return;
    }
  }
  // Any other release, including a second one on the button of the open column, hides a shown
  // plain list and forgets the column; the check list is not hidden here.
  if (FDropList && FDropList->Visible()) FDropList->SetVisible(false);
  FFilterCol = -1;
}

// FFilterCol is set first so the list's handlers work on this column. FFilterDropDownCheck chooses
// the check list or the plain list. Each name is measured with the drop-down font on a 1 x 1
// bitmap's canvas, plus 8 pixels, to get the widest item for auto size.
void TProStringGrid::OpenFilterList(int RealCol, int DisplayCol, const TRect& CellR) {
  FFilterCol = RealCol;
  TWinControl* shown = nullptr;
  int count = 0, itemHeight = 0;
  TBitmap measure(1, 1);
  measure.Canvas().Font().Assign(FFilterDropDown.Font());
  int widest = 0;
  if (FFilterDropDownCheck) {
    TDropCheckList& list = *DropCheckList();
    list.SetColor(FFilterDropDown.Color());
    list.Font().Assign(FFilterDropDown.Font());
    list.Clear();
    for (const std::string& entry : FFilterList) {
      std::string name, condition;
      SplitFilterEntry(entry, name, condition);
      list.Add(name);
      // A name with a space is compared in double quotes: the item "New York" is checked when a
      // filter on this column has the condition "\"New York\"". The comparison uses the shown
      // name, not the entry's condition.
      const std::string quoted = name.find(' ') != std::string::npos ? "\"" + name + "\"" : name;
      for (int i = 0; i < FFilter->Count(); ++i) {
        const TFilterData* f = FFilter->Items(i);
        // Count() - 1 is the item added just above.
        if (f->Column() == RealCol && f->Condition() == quoted) list.SetChecked(list.Count() - 1, true);
      }
      widest = std::max(widest, measure.Canvas().TextWidth(name) + 8);
    }
    shown = &list;
    count = list.Count();
    itemHeight = list.ItemHeight();
  } else {
    TDropList& list = *DropList();
    list.SetColor(FFilterDropDown.Color());
    list.Font().Assign(FFilterDropDown.Font());
    list.Items().Clear();
    for (const std::string& entry : FFilterList) {
      std::string name, condition;
      SplitFilterEntry(entry, name, condition);
      list.Items().Add(name);
      widest = std::max(widest, measure.Canvas().TextWidth(name) + 8);
    }
    // The first item starts highlighted, or none when the column has no entries.
    list.SetItemIndex(list.Items().Count() > 0 ? 0 : -1);
    shown = &list;
    count = list.Items().Count();
    itemHeight = list.ItemHeight();
  }
  TWinControl& list = *shown;

  int width = FFilterDropDown.Width(), height = FFilterDropDown.Height();
  if (FFilterDropDown.AutoSize()) {
    // Example: 5 items of 16 pixels and a widest name of 120 give a height of 5 * 16 + 4 = 84 and
    // a width of 124.
    height = count * itemHeight + 2 * EdgeSize;
    width = widest + 2 * EdgeSize;
  }
  // The list opens under the filter button: 16 pixels left of the cell's right edge and 16 below
  // its top. ColumnWidth instead lines it up with the whole cell.
  int left = CellR.Right - 16;
  const int top = CellR.Top + 16;
  if (FFilterDropDown.ColumnWidth()) {
    left = CellR.Left;
    width = CellR.Right - CellR.Left;
  }
  // A list that would run past the grid's right edge is right-aligned to the same display column's
  // cell in row 0, never left of 0. Example: grid width 400, left 350, width 124 and a row 0 cell
  // ending at 380 give left 256.
  if (left + width > Width()) left = std::max(0, CellRect(DisplayCol, 0).Right - width);
  list.SetParent(this);
  list.SetBounds(left, top, width, height);
  list.SetVisible(true);
  // Focus goes to the list so its keys pick or cancel.
  if (list.CanFocus()) list.SetFocus();
}

// Focus comes back to the grid first, even when the column or item then turns out to be out of
// range. FilterCol is a real column, so it is checked against TotalColCount, which counts hidden
// columns too.
void TProStringGrid::FilterSelect(int FilterCol, int ItemIndex) {
  if (CanFocus()) SetFocus();
  if (FilterCol < 0 || FilterCol >= TotalColCount()) return;
  GetColumnFilter(FilterCol);
  if (ItemIndex < 0 || ItemIndex >= static_cast<int>(FFilterList.size())) return;
  std::string name, condition;
  SplitFilterEntry(FFilterList[static_cast<size_t>(ItemIndex)], name, condition);
  // With auto update, filtering is off while the condition changes and is switched on again once
  // the new one is set.
  if (FAutoFilterUpdate) SetFilterActive(false);
  // The clear entry's condition becomes empty, so the steps below remove the column's filter
  // instead of setting one.
  if (condition == FFilterDropDownClear) condition.clear();
  if (OnFilterSelect) OnFilterSelect(this, FilterCol, ItemIndex, name, condition);
  // An empty condition removes the column's filter; any other replaces that column's condition.
  if (!condition.empty())
    FFilter->ColumnFilter(FilterCol)->SetCondition(condition);
  else
    FFilter->RemoveColumnFilter(FilterCol);
  if (FAutoFilterUpdate) {
    SetFixedRowAlways(true);
    SetFilterActive(true);
    // The current row goes to the first normal row, unless the grid has no normal row or only one
    // row in all.
    if (RowCount() != FixedRows() && RowCount() != 1) SetRow(FixedRows());
    FilterDone();
  }
}

// The filter is rebuilt from every checked item of the check list, for the column the list was
// opened on.
void TProStringGrid::FilterCheck(int) {
  if (FFilterCol < 0 || FFilterCol >= TotalColCount() || !FDropCheckList) return;
  GetColumnFilter(FFilterCol);
  if (FAutoFilterUpdate) SetFilterActive(false);
  // A choice in the check list replaces the conditions of every column.
  FFilter->Clear();
  bool first = true;
  // The smaller count keeps the loop inside both the check list and FFilterList when their lengths
  // differ.
  const int n = std::min(FDropCheckList->Count(), static_cast<int>(FFilterList.size()));
  for (int i = 0; i < n; ++i) {
    if (!FDropCheckList->Checked(i)) continue;
    std::string name, condition;
    SplitFilterEntry(FFilterList[static_cast<size_t>(i)], name, condition);
    if (condition == FFilterDropDownClear) condition.clear();
    if (OnFilterCheck) OnFilterCheck(this, FFilterCol, i, name, condition, FDropCheckList);
    TFilterData* f = FFilter->Add();
    f->SetColumn(FFilterCol);
    f->SetCondition(condition);
    // The first checked item has no operation and each later one is joined with OR: checks on "A"
    // and "C" give A OR C. A checked clear entry adds a filter with an empty condition.
    f->SetOperation(first ? foNONE : foOR);
    first = false;
  }
  // Filtering is switched on here whether or not FAutoFilterUpdate is set.
  SetFilterActive(true);
  // Repaints the list so its check marks match.
  FDropCheckList->Invalidate();
}
