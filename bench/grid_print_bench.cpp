// The print engine's counting pass over a 100,000 x 10 grid, against measuring the same cell texts
// once with Qt's font metrics.
#include "bench/BenchFixtures.h"
#include "grid/ProGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class TCountingGrid : public TProStringGrid {
public:
  using TProStringGrid::TProStringGrid;
  int CountPages(TCanvas& c) { return PrintPages(c, 3, false, -1); }
};

std::string Cell_Text(int c, int r) {
  return c % 3 == 0 ? "meter " + std::to_string(r) : std::to_string(r * c + 7);
}

struct TPrintGrid {
  TPrintGrid() {
    Ensure_Bench_Application();
    Form = new TForm(nullptr);
    Grid = new TCountingGrid(Form);
    Grid->SetParent(Form);
    Grid->Font().SetName("DejaVu Sans");
    Grid->SetColCount(10);
    Grid->SetRowCount(100000);
    for (int r = 0; r < 100000; ++r)
      for (int c = 0; c < 10; ++c)
        Grid->SetGridCells(c, r, Cell_Text(c, r));
    // The page the preview lays out on: A4 at the screen's resolution.
    Grid->PrintDraw(Page.Canvas(), {0, 0, Page.Width(), Page.Height()});
    SetMapMode(Page.Canvas(), MM_LOMETRIC);
  }
  ~TPrintGrid() { Form->Free(); }
  TPrintGrid(const TPrintGrid&) = delete;
  TPrintGrid& operator=(const TPrintGrid&) = delete;
  TForm* Form = nullptr;
  TCountingGrid* Grid = nullptr;
  TBitmap Page{794, 1123};
};

void BM_GridPrintCount_ours(benchmark::State& state) {
  TPrintGrid d;
  int pages = 0;
  // The count goes through no DoNotOptimize: its in-out operand reads back 0 in a GCC sanitizer build.
  for (auto _ : state) {
    pages = d.Grid->CountPages(d.Page.Canvas());
    benchmark::ClobberMemory();
  }
  if (pages < 100) state.SkipWithError("too few pages counted");
  state.counters["pages"] = pages;
}

// The anchor's own copy of the texts.
void BM_GridPrintCount_anchor(benchmark::State& state) {
  Ensure_Bench_Application();
  std::vector<std::string> texts;
  for (int r = 0; r < 100000; ++r)
    for (int c = 0; c < 10; ++c)
      texts.push_back(Cell_Text(c, r));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(35);
  const QFontMetrics metrics(font);
  for (auto _ : state) {
    long long total = 0;
    for (const std::string& text : texts)
      total += metrics.horizontalAdvance(QString::fromStdString(text));
    benchmark::DoNotOptimize(total);
  }
}

} // namespace

BENCHMARK(BM_GridPrintCount_ours)->Name("GridPrintCount/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPrintCount_anchor)->Name("GridPrintCount/anchor")->Unit(benchmark::kMillisecond);
