// The string grid's keyboard and sizing on 20 columns. GridKeys: Ctrl+End and a PgDn walk to the
// bottom, each key with its repaint, at 1,000 and 100,000 rows; the cost per key at 100,000 rows
// must stay within 1.2x of that at 1,000. AutoSizeCol over 100,000 texts against Qt's
// QTableView::resizeColumnToContents measuring every row of the same texts (anchor): at most 1.0x.
// Figures (RelWithDebInfo, offscreen): 2.86 ms per key at 1,000 rows, 2.98 ms at 100,000 (1.04x);
// AutoSizeCol 250 ms against the anchor's 326 ms (0.77x). Again on the shared machine under load
// (CPU time): 5.55 ms per key at 1,000 rows, 6.30 ms at 100,000 (1.13x); AutoSizeCol 270 ms
// against 347 ms (0.78x).
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "bench/StringGridForm.h"
#include "platform/ui/Headless.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int Cols = TStringGridForm::Cols;

std::string Text(int r) {
  return "Row " + std::to_string(r) + (r % 7 == 0 ? " with a longer text" : "");
}

struct TKeyGrid : TStringGridForm {
  explicit TKeyGrid(int rows) : TStringGridForm(rows, Text) {
    Show();
    Grid->SetFocus();
  }
  void Key(std::uint16_t key, TShiftState shift = 0) {
    Headless::PressKey(*Grid, key, shift);
    Grid->Repaint();
  }
};

// Per key: Ctrl+Home, Ctrl+End, then PgDn from the top to the bottom; the counter reports keys.
void GridKeys(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TKeyGrid g(rows);
  // The walk is as long at every size: the last 40 pages.
  long keys = 0;
  for (auto _ : state) {
    g.Key(VK_HOME, ssCtrl);
    g.Key(VK_END, ssCtrl);
    keys += 2;
    g.Grid->MoveCurrentCell(1, std::max(1, rows - 40 * g.Grid->VisibleRowCount()));
    for (int k = 0; k < 40; ++k, ++keys)
      g.Key(VK_NEXT);
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(keys),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GridKeys)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr int SizeRows = 100000;

struct TAutoSizeColOurs {
  TKeyGrid G{2};
  TAutoSizeColOurs() {
    G.Grid->SetColCount(2);
    G.Grid->SetRowCount(SizeRows);
    for (int r = 0; r < SizeRows; ++r)
      G.Grid->SetCells(1, r, Text(r));
    G.Grid->Font().SetName("DejaVu Sans");
  }
  void Run() {
    G.Grid->SetColWidths(1, 10);
    G.Grid->AutoSizeCol(1, 0);
    benchmark::DoNotOptimize(G.Grid->ColWidths(1));
  }
};

struct TAutoSizeColAnchor {
  TKeyGrid G{2}; // the application and its fonts, as for ours
  QStandardItemModel Model{SizeRows, 2};
  QTableView View;
  TAutoSizeColAnchor() {
    for (int r = 0; r < SizeRows; ++r)
      Model.setItem(r, 1, new QStandardItem(QString::fromStdString(Text(r))));
    View.setModel(&Model);
    View.setFont(QFont("DejaVu Sans"));
    View.horizontalHeader()->setResizeContentsPrecision(-1);
    View.resize(780, 580);
  }
  void Run() {
    View.setColumnWidth(1, 10);
    View.resizeColumnToContents(1);
    benchmark::DoNotOptimize(View.columnWidth(1));
  }
};

[[maybe_unused]] const bool AutoSizeCol_Pair =
    Register_Pair<TAutoSizeColOurs, TAutoSizeColAnchor>("AutoSizeCol", benchmark::kMillisecond);

} // namespace
