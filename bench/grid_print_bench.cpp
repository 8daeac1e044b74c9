// The print engine's counting pass over a 100,000 x 10 grid, against measuring the same cell texts
// once with Qt's font metrics.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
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

struct TPrintCountOurs {
  TPrintGrid D;
  int Pages = 0;
  // The count goes through no DoNotOptimize: its in-out operand reads back 0 in a GCC sanitizer build.
  void Run() {
    Pages = D.Grid->CountPages(D.Page.Canvas());
    benchmark::ClobberMemory();
  }
  void Check() const {
    if (Pages < 100) throw TBenchFailure("too few pages counted");
  }
  void Report(benchmark::State& state) const { state.counters["pages"] = Pages; }
};

QFont Print_Font() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(35);
  return font;
}

// The anchor's own copy of the texts.
struct TPrintCountAnchor {
  TBenchApplication First;
  std::vector<std::string> Texts;
  const QFont Font = Print_Font();
  const QFontMetrics Metrics{Font};
  TPrintCountAnchor() {
    for (int r = 0; r < 100000; ++r)
      for (int c = 0; c < 10; ++c)
        Texts.push_back(Cell_Text(c, r));
  }
  void Run() {
    long long total = 0;
    for (const std::string& text : Texts)
      total += Metrics.horizontalAdvance(QString::fromStdString(text));
    benchmark::DoNotOptimize(total);
  }
};

} // namespace

[[maybe_unused]] const bool GridPrintCount_Pair =
    Register_Pair<TPrintCountOurs, TPrintCountAnchor>("GridPrintCount", benchmark::kMillisecond);
