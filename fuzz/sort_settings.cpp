// A stored sort ("u3", "d0", "i;u2;d1") read back into a grid of fuzzed cells, under sort options
// from the last byte: a text of one character is refused, any other sorts or leaves the grid,
// the rows stay the rows they were (moved, never lost or doubled), and what the grid then saves
// sorts a second grid of the same cells the same way.
#include "support/FuzzGrid.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kCols = 4, kRows = 9;

TProStringGrid& SecondGrid() {
  static TProStringGrid* grid = [] {
    auto* form = new TForm(nullptr);
    auto* g = new TProStringGrid(form);
    g->SetParent(form);
    return g;
  }();
  return *grid;
}

void Fill(TProStringGrid& g, std::uint8_t options, const std::vector<std::string>& cells) {
  g.SortSettings().Remove();
  g.SortSettings().SetIndexShow(false);
  g.SortSettings().SetColumn(-1);
  g.SetColCount(kCols);
  g.SetRowCount(kRows);
  g.SetFixedRows(options & 1);
  g.SetFixedCols(options & 128 ? 1 : 0);
  g.SortSettings().SetFull(options & 2);
  g.SortSettings().SetIgnoreBlanks(options & 4);
  g.SortSettings().SetBlankPos(options & 8 ? blLast : blFirst);
  g.SortSettings().SetAutoFormat(options & 16);
  g.SortSettings().SetIgnoreCase(options & 32);
  g.SortSettings().SetNormalCellsOnly(options & 64);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * kCols + c);
      // The last column numbers the rows, so each row is told apart.
      g.SetCells(c, r, c == kCols - 1 ? std::to_string(r) : i < cells.size() ? cells[i] : std::string());
    }
}

// The rows as a sort moves them: without the fixed columns when it moves the normal cells only.
std::vector<std::string> Rows(TProStringGrid& g) {
  std::vector<std::string> rows;
  const int from = g.SortSettings().NormalCellsOnly() ? g.FixedCols() : 0;
  for (int r = 0; r < g.RowCount(); ++r) {
    std::string row;
    for (int c = from; c < g.ColCount(); ++c)
      row += g.Cells(c, r) + '\x1f';
    rows.push_back(row);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows)
    out += row + "\n";
  return out;
}

// Loads the text; false when it is refused.
bool Load(TProStringGrid& g, const std::string& text) {
  try {
    g.SortSettings().LoadFromString(text);
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::uint8_t options = in.ConsumeIntegral<std::uint8_t>();
  const std::string text = in.ConsumeRandomLengthString(48);
  std::vector<std::string> cells;
  while (in.remaining_bytes() > 0 && cells.size() < kRows * kCols)
    cells.push_back(in.ConsumeRandomLengthString(6));

  TProStringGrid& grid = FuzzStringGrid();
  Fill(grid, options, cells);
  std::vector<std::string> before = Rows(grid);
  const bool loaded = Load(grid, text);
  FuzzCheck(loaded || text.size() == 1, "only a text of one character is refused", text);
  std::vector<std::string> after = Rows(grid);
  const std::vector<std::string> sorted = after;
  const std::string shown = Joined(before) + "\n->\n" + Joined(after);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  FuzzCheck(before == after, "a sort moves rows, never loses or doubles one", shown);
  if (!loaded || text.empty()) return 0;

  const std::string saved = grid.SortSettings().SaveToString();
  TProStringGrid& second = SecondGrid();
  Fill(second, options, cells);
  FuzzCheck(Load(second, saved), "a saved sort loads", saved);
  FuzzCheck(second.SortSettings().SaveToString() == saved, "a saved sort saves the same", saved);
  FuzzCheck(Rows(second) == sorted, "a saved sort sorts the same cells the same way", text + " | " + saved);
  return 0;
}
