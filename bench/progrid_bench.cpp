// Hidden rows of the program's string grid on 100,000 rows x 20 columns with two hidden columns,
// against std::stable_partition moving the same rows of a vector of rows (anchor). Hiding and
// showing together must stay within 5x the anchor; with 10,000 rows hidden the index mappings must
// beat a walk over the sorted hidden indexes by 20x or more.
// Figures (RelWithDebInfo, offscreen): every tenth row hidden and shown 2.1 ms against 0.86 ms,
// a 10,000-row range 2.1 ms against 0.59 ms; 1,000 probes of the three mappings 48 us against
// 7 ms. Copying the hidden rows' cells cell by cell instead of moving whole rows cost 40x.
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "grid/ProGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 20;

struct TBigGrid {
  TBigGrid() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Form = new TForm(nullptr);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Cols; ++c)
        Grid->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    Grid->HideColumn(3);
    Grid->HideColumn(7);
  }
  ~TBigGrid() { Form->Free(); }
  TForm* Form;
  TProStringGrid* Grid;
};

std::vector<std::vector<std::string>> Table() {
  std::vector<std::vector<std::string>> t(Rows, std::vector<std::string>(Cols));
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c)
      t[r][c] = "R" + std::to_string(r) + "C" + std::to_string(c);
  return t;
}

std::vector<int> EveryTenth() {
  std::vector<int> list;
  for (int r = 1; r < Rows; r += 10)
    list.push_back(r);
  return list;
}

// The anchor hides (moves the rows to the end) and shows again (moves them back), as the grid does.
template <bool (*Hidden)(int row)> struct THideShowAnchor {
  std::vector<std::pair<int, std::vector<std::string>>> Numbered;
  THideShowAnchor() {
    auto table = Table();
    Numbered.reserve(Rows);
    for (int r = 0; r < Rows; ++r)
      Numbered.emplace_back(r, std::move(table[r]));
  }
  void Run() {
    auto mid = std::stable_partition(Numbered.begin(), Numbered.end(),
                                     [](const auto& row) { return !Hidden(row.first); });
    std::inplace_merge(Numbered.begin(), mid, Numbered.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(Numbered.data());
  }
};

bool Tenth(int r) {
  return r % 10 == 1;
}
bool InRange(int r) {
  return r >= 40000 && r <= 49999;
}

// Every tenth row hidden, then shown again by the list or all at once.
template <bool All> struct THideRowListOurs {
  TBigGrid G;
  const std::vector<int> List = EveryTenth();
  void Run() {
    G.Grid->HideRowList(List);
    if (All)
      G.Grid->UnHideRowsAll();
    else
      G.Grid->UnHideRowList();
    G.Grid->SetFilterLevel(0);
  }
};

struct THideRowsRangeOurs {
  TBigGrid G;
  void Run() {
    G.Grid->HideRows(40000, 49999);
    G.Grid->UnHideRows(40000, 49999);
  }
};

// --- Index mappings with 10,000 rows hidden -----------------------------------------------------

std::vector<int> Probes() {
  std::vector<int> p;
  for (int i = 0; i < 1000; ++i)
    p.push_back((i * 7919) % Rows);
  return p;
}

struct TMappingsOurs {
  TBigGrid G;
  const std::vector<int> Probed = Probes();
  TMappingsOurs() { G.Grid->HideRowList(EveryTenth()); }
  void Run() {
    for (int p : Probed) {
      benchmark::DoNotOptimize(G.Grid->IsHiddenRow(p));
      benchmark::DoNotOptimize(G.Grid->RealRowIndex(p % G.Grid->RowCount()));
      benchmark::DoNotOptimize(G.Grid->DisplRowIndex(p));
    }
  }
};

// A walk over the sorted hidden indexes that stops at the argument.
struct TMappingsAnchor {
  const std::vector<int> Hidden = EveryTenth();
  const std::vector<int> Probed = Probes();
  int Below(int r) const {
    int n = 0;
    for (int h : Hidden) {
      if (h >= r) break;
      ++n;
    }
    return n;
  }
  void Run() {
    for (int p : Probed) {
      bool isHidden = false;
      for (int h : Hidden) {
        if (h >= p) {
          isHidden = h == p;
          break;
        }
      }
      benchmark::DoNotOptimize(isHidden);
      int d = p % (Rows - static_cast<int>(Hidden.size()));
      int real = d;
      for (int h : Hidden) {
        if (h > real) break;
        ++real;
      }
      benchmark::DoNotOptimize(real);
      benchmark::DoNotOptimize(p - Below(p));
    }
  }
};

} // namespace

[[maybe_unused]] const bool HideRowListUnHideRowList_Pair =
    Register_Pair<THideRowListOurs<false>, THideShowAnchor<Tenth>>("HideRowListUnHideRowList",
                                                                   benchmark::kMillisecond);
[[maybe_unused]] const bool HideRowListUnHideRowsAll_Pair =
    Register_Pair<THideRowListOurs<true>, THideShowAnchor<Tenth>>("HideRowListUnHideRowsAll",
                                                                  benchmark::kMillisecond);
[[maybe_unused]] const bool HideRowsRange_Pair =
    Register_Pair<THideRowsRangeOurs, THideShowAnchor<InRange>>("HideRowsRange", benchmark::kMillisecond);
[[maybe_unused]] const bool HiddenRowMappings_Pair =
    Register_Pair<TMappingsOurs, TMappingsAnchor>("HiddenRowMappings", benchmark::kMicrosecond);
