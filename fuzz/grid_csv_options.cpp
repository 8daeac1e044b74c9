// CSV read into a grid under options from the first two bytes (JavaCSV, insert mode, hidden
// columns, first row as header, fixed rows and columns, a delimiter, a row maximum): a file load
// and a load from memory of the same bytes refuse or accept alike and leave the same cells, a
// refused load leaves the grid's size as it was, and no load goes past the grid's load maximums.
#include "support/FuzzGrid.h"

namespace {

// A second grid with the same load maximums, for the load from memory.
TProStringGrid& MemoryGrid() {
  static TProStringGrid* grid = [] {
    auto* form = new TForm(nullptr);
    auto* g = new TProStringGrid(form);
    g->SetParent(form);
    g->FileOptions() = FuzzStringGrid().FileOptions();
    return g;
  }();
  return *grid;
}

// 4 x 4 cells holding the same texts before each input, then the options of `flags`.
void Reset(TProStringGrid& g, std::uint8_t flags, char delimiter) {
  g.UnHideColumnsAll();
  g.SetFixedFooters(0);
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  g.SetColCount(4);
  g.SetRowCount(4);
  g.SetMultilineCells(flags & 0x40);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      g.SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
  g.SetFixedCols(flags & 0x10 ? 1 : 0);
  g.SetFixedRows(flags & 0x20 ? 1 : 0);
  if (flags & 0x80) g.SetFixedFooters(1);
  if (flags & 0x08) g.HideColumn(2);
  g.FileOptions().JavaCSV = flags & 0x01;
  g.FileOptions().LoadFirstRow = !(flags & 0x02);
  g.FileOptions().Delimiter = delimiter;
}

struct TOutcome {
  bool Refused = false;
  std::string Message;
};

template <class Load> TOutcome Run(TProStringGrid& g, Load load) {
  const int cols = g.ColCount(), rows = g.RowCount();
  try {
    load();
  } catch (const EProGridError& e) {
    FuzzCheck(g.ColCount() == cols && g.RowCount() == rows, "a refused file leaves the grid as it was",
              e.what());
    return {true, e.what()};
  }
  FuzzCheck(g.TotalColCount() <= 256 && g.RowCount() <= 4096, "a load stays within the maximums");
  return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr char kDelimiters[] = {0, ',', ';', '\t'};
  const std::uint8_t flags = data[0];
  const char delimiter = kDelimiters[data[1] % 4];
  const int maxRows = (data[1] / 4) % 8;
  const bool insert = flags & 0x04;
  const std::string_view bytes = AsText(data + 2, size - 2);
  const std::string path = WriteFuzzFile("options.csv", bytes);

  TProStringGrid& file = FuzzStringGrid();
  TProStringGrid& memory = MemoryGrid();
  Reset(file, flags, delimiter);
  Reset(memory, flags, delimiter);
  const TOutcome fromFile = Run(file, [&] {
    if (insert)
      file.InsertFromCSV(path, maxRows);
    else
      file.LoadFromCSV(path, maxRows);
  });
  const TOutcome fromMemory = Run(memory, [&] {
    if (insert)
      memory.InsertCSVBytes(bytes, maxRows);
    else
      memory.LoadCSVBytes(bytes, maxRows);
  });
  // An empty file is passed over while empty bytes are refused as "File is empty": both keep the
  // grid as it was, which the cells below compare.
  if (bytes.empty())
    FuzzCheck(fromMemory.Refused && !fromFile.Refused, "nothing to load keeps the grid");
  else
    FuzzCheck(fromFile.Refused == fromMemory.Refused, "a file and memory refuse alike",
              fromFile.Message + " | " + fromMemory.Message);
  FuzzCheck(file.ColCount() == memory.ColCount() && file.RowCount() == memory.RowCount() &&
                file.TotalColCount() == memory.TotalColCount() &&
                file.CellCapacity() == memory.CellCapacity(),
            "a file load sizes the grid as a load from memory");
  for (int r = 0; r < memory.RowCount(); ++r)
    for (int c = 0; c < memory.CellCapacity(); ++c)
      if (file.Cells(c, r) != memory.Cells(c, r))
        FuzzCheck(false, "a file load leaves the cells of a load from memory",
                  file.Cells(c, r) + " | " + memory.Cells(c, r));
  return 0;
}
