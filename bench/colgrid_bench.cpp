// The column grid. ColumnLookups: GetCellEditor, CanEditCell, GetCheckTrue and GetCellColor over
// about 900,000 cells (100,000 rows x 9 columns) against reading the same fields from a std::vector of plain
// structs (anchor); the aim is within 3x. EditCycle: open an edit with a typed character and commit it with
// Enter, against Qt's QTableView with QStyledItemDelegate doing the same (edit, type, commit, close) on the
// same cells (anchor); the aim is within 1.0x. EditCycle/ours also reports the live heap (glibc mallinfo2)
// after 1,000 and after 10,000 edits; they should be equal. ColumnLookupsThroughStringGrid asks the same
// through the string grid, as painting does. Figures (RelWithDebInfo, offscreen, CPU-time medians of
// nine, interleaved): ColumnLookups 3.46 ms against the anchor's 1.49 ms (2.3x, load average 11;
// 2.95x before the changes below, at load 3), through the string grid 5.1 ms (3.3x: a virtual call
// per query). Callgrind, growth per pass between 2 and 4 repetitions: 96 instructions a cell (was
// 114) against the anchor's 37. What changed: a column's combo list keeps its emptiness in the
// column's marks (the list tells its column of every change); the grid reads the last queried
// column's editor settings when an editor needs them instead of copying them for every cell; the
// answers' events, active-cell headers, the grid's combo list and cell properties each keep a bit
// of one grid byte, so each answer tests that byte once. Earlier: each column item keeps in one byte
// what sends an answer the long way and its place among the fixed columns; the grid reads items
// from its own view of the list. What remains, per cell: four item look-ups (4 each), row checks
// (about 12), the brush and font (10) and the check text's copy (about 24, as in the anchor).
// EditCycle: 99 us per edit (CPU) against the anchor's 2,391 us (0.04x); live heap
// after 1,000 and after 10,000 edits equal.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "grid/ProCGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Cols = 10;
constexpr int Rows = 100000;

void Init() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize();
}

struct TColGrid {
  explicit TColGrid(int rows, bool shown) {
    Init();
    Form = new TForm(nullptr);
    Form->SetClientWidth(800);
    Form->SetClientHeight(600);
    Grid = new TProColumnGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 780, 580);
    Grid->SetColCount(Cols);
    Grid->SetRowCount(rows);
    for (int c = 0; c < Cols; ++c) {
      TGridColumnItem& item = *Grid->Columns().Items(c);
      item.SetEditor(c % 3 == 0 ? edDataCheckBox : edNormal);
      item.SetReadOnly(c % 4 == 1);
      item.SetColor(0x00F0F0F0 + c);
    }
    if (shown) {
      Form->Show();
      Application->ProcessMessages();
    }
  }
  ~TColGrid() { Form->Free(); }
  TForm* Form;
  TProColumnGrid* Grid;
};

// Asked of the column grid itself (as the table editors do), or through the string grid it is (as
// painting does: a virtual call per query).
template <class TGrid> struct TColumnLookupsOurs {
  TColGrid G{Rows, false};
  TGrid& Grid = *G.Grid;
  TBrush Brush;
  TFont Font;
  std::string Check;
  void Run() {
    long sum = 0;
    for (int r = 1; r < Rows; ++r)
      for (int c = 1; c < Cols; ++c) {
        TEditorType e = edNormal;
        Grid.GetCellEditor(c, r, e);
        bool can = true;
        Grid.CanEditCell(c, r, can);
        Grid.GetCheckTrue(c, r, Check);
        Grid.GetCellColor(c, r, {}, Brush, Font);
        sum += e + can + static_cast<long>(Check.size()) + static_cast<long>(Brush.Color());
      }
    benchmark::DoNotOptimize(sum);
  }
  void Report(benchmark::State& state) const {
    state.SetItemsProcessed(state.iterations() * (Rows - 1) * (Cols - 1));
  }
};

struct TPlainColumn {
  TEditorType Editor;
  bool ReadOnly;
  bool Fixed;
  std::string CheckTrue;
  TColor Color;
};

struct TColumnLookupsAnchor {
  std::vector<TPlainColumn> Columns;
  std::string Check;
  TColumnLookupsAnchor() {
    for (int c = 0; c < Cols; ++c)
      Columns.push_back({c % 3 == 0 ? edDataCheckBox : edNormal, c % 4 == 1, false, "Y", 0x00F0F0F0u + c});
  }
  void Run() {
    long sum = 0;
    for (int r = 1; r < Rows; ++r)
      for (int c = 1; c < Cols; ++c) {
        const TPlainColumn& p = Columns[static_cast<std::size_t>(c)];
        benchmark::DoNotOptimize(p);
        Check = p.CheckTrue;
        sum += p.Editor + (!p.ReadOnly && !p.Fixed) + static_cast<long>(Check.size()) +
               static_cast<long>(p.Color);
      }
    benchmark::DoNotOptimize(sum);
  }
  void Report(benchmark::State& state) const {
    state.SetItemsProcessed(state.iterations() * (Rows - 1) * (Cols - 1));
  }
};

long LiveHeap() {
  return static_cast<long>(mallinfo2().uordblks);
}

struct TEditCycleOurs {
  TColGrid G{100, true};
  TProColumnGrid& Grid = *G.Grid;
  long At1000 = 0, At10000 = 0;
  int N = 0;
  TEditCycleOurs() {
    Grid.SetOptions(Grid.Options() | goEditing);
    Grid.Columns().Items(2)->SetEditor(edNormal);
    Grid.SetFocus();
    Grid.GotoCell(2, 1);
  }
  void Run() {
    Headless::PressKey(Grid, 'A');
    Headless::PressKey(Grid, VK_RETURN);
    if (Grid.Row() != 1) Grid.GotoCell(2, 1);
    ++N;
    if (N == 1000) At1000 = LiveHeap();
    if (N == 10000) At10000 = LiveHeap();
  }
  void Report(benchmark::State& state) const {
    state.counters["heap_at_1000"] = static_cast<double>(At1000);
    state.counters["heap_at_10000"] = static_cast<double>(At10000);
  }
};

struct TEditCycleAnchor {
  TBenchApplication First;
  QStandardItemModel Model{100, Cols};
  QTableView View;
  QModelIndex Index;
  TEditCycleAnchor() {
    View.setModel(&Model);
    View.setItemDelegate(new QStyledItemDelegate(&View));
    View.resize(780, 580);
    View.show();
    QApplication::processEvents();
    Index = Model.index(1, 2);
  }
  void Run() {
    View.setCurrentIndex(Index);
    View.edit(Index);
    QWidget* editor = View.indexWidget(Index);
    if (!editor) editor = QApplication::focusWidget();
    if (editor) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "A");
      QApplication::sendEvent(editor, &press);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(editor, &enter);
    }
    QApplication::processEvents();
  }
};

} // namespace

[[maybe_unused]] const bool ColumnLookups_Pair =
    Register_Pair<TColumnLookupsOurs<TProColumnGrid>, TColumnLookupsAnchor>("ColumnLookups",
                                                                            benchmark::kMillisecond);
[[maybe_unused]] const bool ColumnLookupsThroughStringGrid_Pair =
    Register_Pair<TColumnLookupsOurs<TProStringGrid>, TColumnLookupsAnchor>("ColumnLookupsThroughStringGrid",
                                                                            benchmark::kMillisecond);
[[maybe_unused]] const bool EditCycle_Pair =
    Register_Pair<TEditCycleOurs, TEditCycleAnchor>("EditCycle", [](benchmark::internal::Benchmark* b) {
      return b->Iterations(10000)->Unit(benchmark::kMicrosecond);
    });
