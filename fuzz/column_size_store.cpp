// The stored column sizes and positions (the "Col", "Pos" and the column grid's "CP" keys) read
// from any INI file. The first byte picks a column to hide before loading, whether the store
// stretches and whether the column grid reads through its store settings (LoadColPositions); the
// rest is the file. Widths stay within the grid's limits; a column order is applied
// whole (every column once, the hidden ones kept hidden) or not at all; and an applied order saves
// as keys that load into a fresh grid as the same order.
#include "grid/ProCGrid.h"
#include "platform/ui/Forms.h"
#include "support/FuzzGrid.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;

std::string Header(int c) {
  return std::string(1, static_cast<char>('a' + c));
}

// The header texts in their current places, hidden columns shown first.
std::string Headers(TProStringGrid& grid) {
  std::string out;
  for (int c = 0; c < grid.ColCount(); ++c)
    out += grid.Cells(c, 0);
  return out;
}

void Prepare(TProStringGrid& grid, const std::string& file, std::uint8_t options) {
  grid.ColumnSize().SetLocation(clIniFile);
  grid.ColumnSize().SetKey(file);
  grid.ColumnSize().SetSection("Grid");
  grid.ColumnSize().SetStretch(options & 8);
  grid.SetColCount(kColumns);
  grid.SetRowCount(2);
  for (int c = 0; c < kColumns; ++c) {
    grid.SetCells(c, 0, Header(c));
    grid.SetColWidths(c, 64);
  }
  if (options & 4) grid.HideColumn(options & 3);
}

bool IsPermutation(std::vector<int> order, int count) {
  std::sort(order.begin(), order.end());
  for (int i = 0; i < count; ++i)
    if (i >= static_cast<int>(order.size()) || order[static_cast<std::size_t>(i)] != i) return false;
  return static_cast<int>(order.size()) == count;
}

void StringGrid(const std::string& file, std::uint8_t options) {
  TForm form(nullptr);
  auto* grid = new TProStringGrid(&form);
  grid->SetParent(&form);
  Prepare(*grid, file, options);
  const int hidden = grid->NumHiddenColumns();
  try {
    grid->LoadColSizes();
    grid->LoadColPositions();
  } catch (const EProGridError&) {
    return; // a file name the store cannot take is reported, not a fault
  }
  for (int c = 0; c < grid->ColCount(); ++c)
    FuzzCheck(grid->ColWidths(c) >= 0 && grid->ColWidths(c) <= TGridCore::MaxCellExtent,
              "a loaded width stays within the grid's limits");
  FuzzCheck(grid->NumHiddenColumns() == hidden, "loading positions keeps the hidden columns hidden");
  const std::vector<int> order = grid->ColumnOrder();
  FuzzCheck(order.empty() || IsPermutation(order, kColumns), "an applied order names every column once");
  grid->UnHideColumnsAll();
  std::string headers = Headers(*grid);
  std::sort(headers.begin(), headers.end());
  FuzzCheck(headers == "abcd", "loading positions moves columns, never loses one", Headers(*grid));
  if (order.empty()) return;

  // What was applied saves and loads back the same.
  const std::string again = WriteFuzzFile("positions.ini", "");
  grid->ColumnSize().SetKey(again);
  grid->SaveColPositions();
  TForm otherForm(nullptr);
  auto* other = new TProStringGrid(&otherForm);
  other->SetParent(&otherForm);
  Prepare(*other, again, 0);
  other->LoadColPositions();
  FuzzCheck(other->ColumnOrder() == order, "saved positions load back as the same order");
  FuzzCheck(Headers(*other) == Headers(*grid), "saved positions put the columns back in place");
}

// Through the grid's store settings (as a form's load does) or straight from the file.
void ColumnGrid(const std::string& file, bool throughStore) {
  TForm form(nullptr);
  auto* grid = new TProColumnGrid(&form);
  grid->SetParent(&form);
  grid->SetColCount(kColumns);
  for (int c = 0; c < kColumns; ++c)
    grid->Columns().Items(c)->SetName(Header(c));
  grid->Loaded();
  bool applied = true; // not told when read through the store
  if (throughStore) {
    grid->ColumnSize().SetLocation(clIniFile);
    grid->ColumnSize().SetKey(file);
    grid->ColumnSize().SetSection("Grid");
    grid->LoadColPositions();
  } else {
    applied = grid->LoadColumnPositions(file, "Grid");
  }
  std::string names;
  for (int c = 0; c < grid->Columns().Count(); ++c)
    names += grid->Columns().Items(c)->Name();
  FuzzCheck(grid->Columns().Count() == kColumns, "loading positions keeps the columns");
  if (!applied) FuzzCheck(names == "abcd", "a refused order changes nothing", names);
  std::sort(names.begin(), names.end());
  FuzzCheck(names == "abcd", "an applied order moves columns, never loses one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  EnsureFuzzGui();
  const std::string file = WriteFuzzFile("columns.ini", AsText(data + 1, size - 1));
  StringGrid(file, data[0]);
  ColumnGrid(file, data[0] & 16);
  return 0;
}
