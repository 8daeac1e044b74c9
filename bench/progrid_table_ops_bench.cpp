// Table operations of the string grid on 100,000 rows.
// - Sort: QSort by a numeric column against std::stable_sort of the same pre-parsed keys (within
//   1.5x wanted) and against Qt's QSortFilterProxyModel sorting a QStandardItemModel of the same
//   values (ours must be faster).
// - ApplyFilter with one condition against a plain loop calling MatchFilterCondition on the same
//   texts (within 2x wanted).
// Figures (RelWithDebInfo, offscreen, loaded machine): sort 9.3 ms against 9.9 ms (0.94x: the
// numeric key is radix-sorted, reading and parsing included) and against Qt 8.0 ms against 347 ms;
// filter 15.2 ms against 9.7 ms (1.57x); remove and insert 0.14 ms at 10,000 rows and 1.58 ms at
// 100,000.
// - RemoveRows then InsertRows of 1,000 rows in a grid with every tenth row hidden, at 10,000 and
//   100,000 rows (linear: the larger about ten times the smaller), against erasing and inserting
//   1,000 rows of a vector of rows.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "controls/FilterCondition.h"
#include "grid/ProGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000;

std::vector<std::string> Numbers() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> d(-1e6, 1e6);
  std::vector<std::string> out(Rows);
  for (std::string& s : out)
    s = std::to_string(d(rng));
  return out;
}

struct TTableGrid {
  explicit TTableGrid(int N, const std::vector<std::string>* Texts = nullptr) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Form = new TForm(nullptr);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetColCount(3);
    Grid->SetRowCount(N + 1);
    for (int r = 1; r <= N; ++r) {
      Grid->SetCells(1, r, Texts ? (*Texts)[r - 1] : std::to_string(r));
      Grid->SetCells(2, r, "row " + std::to_string(r));
    }
  }
  ~TTableGrid() { Form->Free(); }
  TForm* Form;
  TProStringGrid* Grid;
};

// Sorted per run, unsorted again outside the timing.
struct TSortNumericOurs {
  const std::vector<std::string> Texts = Numbers();
  TTableGrid T{Rows, &Texts};
  TSortNumericOurs() {
    T.Grid->SortSettings().SetColumn(1);
    T.Grid->InitSortXRef();
  }
  void Run() { T.Grid->QSort(); }
  void Reset() { T.Grid->QUnSort(); }
};

struct TSortNumericAnchor {
  const std::vector<std::string> Texts = Numbers();
  std::vector<double> Keys = std::vector<double>(Texts.size());
  std::vector<int> Order = std::vector<int>(Texts.size());
  TSortNumericAnchor() {
    for (size_t i = 0; i < Texts.size(); ++i)
      std::from_chars(Texts[i].data(), Texts[i].data() + Texts[i].size(), Keys[i]);
    Reset();
  }
  void Run() {
    std::stable_sort(Order.begin(), Order.end(), [this](int a, int b) { return Keys[a] < Keys[b]; });
    benchmark::DoNotOptimize(Order.data());
  }
  void Reset() { std::iota(Order.begin(), Order.end(), 0); }
};

struct TSortNumericQtAnchor {
  TBenchApplication First;
  const std::vector<std::string> Texts = Numbers();
  QStandardItemModel Model{Rows, 2};
  QSortFilterProxyModel Proxy;
  TSortNumericQtAnchor() {
    for (int r = 0; r < Rows; ++r) {
      double v = 0;
      std::from_chars(Texts[r].data(), Texts[r].data() + Texts[r].size(), v);
      Model.setItem(r, 0, new QStandardItem());
      Model.item(r, 0)->setData(v, Qt::DisplayRole);
      Model.setItem(r, 1, new QStandardItem(QString::fromStdString("row " + std::to_string(r))));
    }
    Proxy.setSourceModel(&Model);
  }
  void Run() { Proxy.sort(0); }
  void Reset() { Proxy.sort(-1); }
};

// Filtered per run, the filter removed outside the timing.
struct TApplyFilterOurs {
  TTableGrid T{Rows};
  TApplyFilterOurs() {
    TFilterData* f = T.Grid->Filter().Add();
    f->SetColumn(1);
    f->SetCondition("1*");
  }
  void Run() { T.Grid->ApplyFilter(); }
  void Reset() { T.Grid->RemoveAllFilters(); }
};

struct TApplyFilterAnchor {
  std::vector<std::string> Texts = std::vector<std::string>(Rows);
  std::vector<int> Failing;
  TApplyFilterAnchor() {
    for (int r = 0; r < Rows; ++r)
      Texts[r] = std::to_string(r + 1);
  }
  void Run() {
    Failing.clear();
    for (int r = 0; r < Rows; ++r)
      if (!MatchFilterCondition("1*", Texts[r], true)) Failing.push_back(r);
    benchmark::DoNotOptimize(Failing.data());
  }
};

struct TRemoveInsertRowsOurs {
  TTableGrid T;
  explicit TRemoveInsertRowsOurs(const benchmark::State& state) : T(static_cast<int>(state.range(0))) {
    for (int r = static_cast<int>(state.range(0)) - 1; r > 0; r -= 10)
      T.Grid->HideRow(r);
  }
  void Run() {
    T.Grid->RemoveRows(T.Grid->RowCount() / 2, 1000);
    T.Grid->InsertRows(T.Grid->RowCount() / 2, 1000);
  }
};

struct TRemoveInsertRowsAnchor {
  std::vector<std::vector<std::string>> Rows;
  explicit TRemoveInsertRowsAnchor(const benchmark::State& state)
      : Rows(static_cast<size_t>(state.range(0)), std::vector<std::string>(3, "x")) {}
  void Run() {
    const auto at = Rows.begin() + static_cast<std::ptrdiff_t>(Rows.size() / 2);
    Rows.erase(at, at + 1000);
    Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(Rows.size() / 2), 1000,
                std::vector<std::string>(3));
  }
};

} // namespace

[[maybe_unused]] const bool SortNumeric100k_Pair =
    Register_Pair<TSortNumericOurs, TSortNumericAnchor>("SortNumeric100k", benchmark::kMillisecond);
[[maybe_unused]] const bool SortNumericVsQt100k_Pair =
    Register_Pair<TSortNumericOurs, TSortNumericQtAnchor>("SortNumericVsQt100k", benchmark::kMillisecond);
[[maybe_unused]] const bool ApplyFilter100k_Pair =
    Register_Pair<TApplyFilterOurs, TApplyFilterAnchor>("ApplyFilter100k", benchmark::kMillisecond);
[[maybe_unused]] const bool RemoveInsertRows1000_Pair =
    Register_Pair<TRemoveInsertRowsOurs, TRemoveInsertRowsAnchor>(
        "RemoveInsertRows1000", [](benchmark::internal::Benchmark* b) {
          return b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
        });
