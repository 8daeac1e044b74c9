// The base grid's cells against a plain vector of the same texts, 50,000 rows x 20 columns:
// writing and reading through Cells within 3x of copying into and out of the vector, the reads
// with a quarter of the cells in 2 x 2 merged areas and a BaseCell/IsMergedCell pass within 4x,
// and the rectangles of a page of merged cells as cheap at row 45,000 as at the top (within 1.2x).
// Figures (RelWithDebInfo, offscreen, CPU-time medians of five, ours and anchor interleaved in one
// run on a shared machine with load about 35 on 8 cores): writes 9.0 ms against 3.2 ms (2.8x),
// reads 5.7 ms against 2.9 ms (2.0x), merged reads 10.2 ms against 2.9 ms (3.5x), the
// BaseCell/IsMergedCell pass 8.7 ms against 2.8 ms (3.1x); page rectangles 28 us at the top and at
// row 45,000 (1.0x). A read looks into the store once for the text and the properties, and a
// write asks the column count once instead of also asking for the column mapping. What remains of
// a merged read is the cache miss on each merged cell's properties; of a write, the look-up of the
// row's own vector, where the anchor writes one contiguous array. (Earlier: writes 3.2x and merged
// reads 4.1x with two store look-ups per read and two virtual questions per write; writes 85 ms
// while every written cell walked the visible rows and columns to learn whether it shows; 17 ms
// while every write compared the new text with the old one; merged reads 13.7 ms with an
// out-of-line look-up per cell.)
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "grid/BaseGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 50000, Cols = 20;

const std::vector<std::string>& TextsA() {
  static const std::vector<std::string> t = Grid_Texts("R", Rows, Cols);
  return t;
}
const std::vector<std::string>& TextsB() {
  static const std::vector<std::string> t = Grid_Texts("S", Rows, Cols);
  return t;
}

// A 800 x 600 form holding the grid; shown only when asked (painting is not measured here).
struct TBench {
  explicit TBench(bool merged, bool show = false) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Form = new TForm(nullptr);
    Form->SetClientWidth(800);
    Form->SetClientHeight(600);
    Grid = new TBaseGrid(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    const auto& t = TextsA();
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Cols; ++c)
        Grid->SetCells(c, r, t[static_cast<std::size_t>(r) * Cols + c]);
    // A quarter of the cells in 2 x 2 areas: every second pair of rows, every second pair of columns.
    if (merged)
      for (int r = 1; r + 1 < Rows; r += 4)
        for (int c = 1; c + 1 < Cols; c += 4)
          Grid->MergeCells(c, r, 2, 2);
    if (show) {
      Form->Show();
      Application->ProcessMessages();
    }
  }
  ~TBench() { Form->Free(); }
  TForm* Form;
  TBaseGrid* Grid;
};

struct TCellsWriteOurs {
  TBench B{false};
  int K = 0;
  void Run() {
    const auto& t = (++K & 1) ? TextsB() : TextsA();
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Cols; ++c)
        B.Grid->SetCells(c, r, t[static_cast<std::size_t>(r) * Cols + c]);
  }
};

struct TCellsWriteAnchor {
  std::vector<std::string> Cells = TextsA();
  int K = 0;
  void Run() {
    const auto& t = (++K & 1) ? TextsB() : TextsA();
    for (std::size_t i = 0; i < Cells.size(); ++i)
      Cells[i] = t[i];
    benchmark::ClobberMemory();
  }
};

std::size_t ReadAll(const TBaseGrid& g) {
  std::size_t n = 0;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) {
      std::string s = g.Cells(c, r);
      n += s.size();
    }
  return n;
}

// Every cell read; `Merged`: a quarter of them in merged areas.
template <bool Merged> struct TCellsReadOurs {
  TBench B{Merged};
  void Run() { benchmark::DoNotOptimize(ReadAll(*B.Grid)); }
};

// The anchor of every read: a copy of the texts the grid was filled from, made with the side (a
// fresh 32 MB copy per run read 2.8 to 7.5 ms from one run to the next, following where its pages
// landed; the ratio takes each side in the fastest of several makings).
struct TCellsReadAnchor {
  const std::vector<std::string> Cells = TextsA();
  void Run() {
    std::size_t n = 0;
    for (const auto& cell : Cells) {
      std::string s = cell;
      n += s.size();
    }
    benchmark::DoNotOptimize(n);
  }
};

struct TMergeQueriesOurs {
  TBench B{true};
  void Run() {
    long n = 0;
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Cols; ++c) {
        TPoint p = B.Grid->BaseCell(c, r);
        n += p.X + p.Y + (B.Grid->IsMergedCell(c, r) ? 1 : 0);
      }
    benchmark::DoNotOptimize(n);
  }
};

// The rectangles of every cell of one page, at the top and scrolled to row 45,000.
void PageCellRects(benchmark::State& state) {
  TBench b(true, true);
  b.Grid->SetTopRow(static_cast<int>(state.range(0)));
  const int top = b.Grid->TopRow(), rows = b.Grid->VisibleRowCount() + 1;
  for (auto _ : state) {
    long n = 0;
    for (int r = top; r < top + rows; ++r)
      for (int c = 0; c < Cols; ++c)
        n += b.Grid->CellRect(c, r).Bottom;
    benchmark::DoNotOptimize(n);
  }
  state.counters["top_row"] = top;
}

} // namespace

[[maybe_unused]] const bool CellsWrite_Pair =
    Register_Pair<TCellsWriteOurs, TCellsWriteAnchor>("CellsWrite", benchmark::kMillisecond);
[[maybe_unused]] const bool CellsRead_Pair =
    Register_Pair<TCellsReadOurs<false>, TCellsReadAnchor>("CellsRead", benchmark::kMillisecond);
[[maybe_unused]] const bool MergedCellsRead_Pair =
    Register_Pair<TCellsReadOurs<true>, TCellsReadAnchor>("MergedCellsRead", benchmark::kMillisecond);
[[maybe_unused]] const bool MergeQueries_Pair =
    Register_Pair<TMergeQueriesOurs, TCellsReadAnchor>("MergeQueries", benchmark::kMillisecond);
BENCHMARK(PageCellRects)->Name("PageCellRects/top")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageCellRects)->Name("PageCellRects/row45000")->Arg(45000)->Unit(benchmark::kMicrosecond);
