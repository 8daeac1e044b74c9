// Node rows and cell graphics on a large grid: one 800 x 600 page of a 100,000-row outline (a
// node heading every 20 rows, a nested node inside each group, a rating, a comment and a radio
// group column) at the top (at:0) and at row 90,000 (at:1), which must cost the same: painting
// looks only at the rows on the page. Then closing and opening the whole outline (10,000 nodes).
// Figures (RelWithDebInfo, offscreen, CPU time): 2.55 ms at the top, 2.49 ms at row 90,000;
// closing and opening the outline 18.9 ms.
#include "bench/BenchFixtures.h"
#include "bench/WidgetFrames.h"
#include "grid/ProGrid.h"
#include "platform/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000, Cols = 8, ViewWidth = 800, ViewHeight = 600, Group = 20;

struct TOutline {
  TForm* Form = nullptr;
  TProStringGrid* Grid = nullptr;
  TStringList Items;
  TOutline() {
    Ensure_Bench_Application();
    Form = new TForm(nullptr);
    Form->SetClientWidth(ViewWidth);
    Form->SetClientHeight(ViewHeight);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, ViewWidth, ViewHeight);
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    Items.Add("on");
    Items.Add("off");
    for (int r = 1; r < Rows; ++r) {
      Grid->SetCells(1, r, "Row " + std::to_string(r));
      Grid->SetCells(2, r, std::to_string(r % 6) + ".5");
      Grid->AddRating(2, r, 5, 0x0000FF, 0xC0C0C0);
      if (r % 7 == 0) Grid->AddComment(3, r, "note");
      Grid->AddRadio(4, r, 1, r % 2, &Items);
    }
    for (int r = 1; r + Group <= Rows; r += Group) {
      Grid->AddNode(r, Group);
      Grid->AddNode(r + 2, 5);
    }
    Form->Show();
    Application->ProcessMessages();
  }
  ~TOutline() { Form->Free(); }
  TOutline(const TOutline&) = delete;
  TOutline& operator=(const TOutline&) = delete;
};

// Built once for the node pages and once for closing and opening: each changes its own outline.
TOutline& Outline(int user) {
  return Kept<TOutline>(user, [] { return std::make_unique<TOutline>(); });
}

void NodePage(benchmark::State& state) {
  TOutline& o = Outline(0);
  o.Grid->SetTopRow(state.range(0) == 0 ? 1 : 90000);
  Application->ProcessMessages();
  TWidgetFrame frame(*o.Grid->Widget(), ViewWidth, ViewHeight);
  for (auto _ : state)
    frame.Render();
}

void NodeOutlineCloseAndOpen(benchmark::State& state) {
  TOutline& o = Outline(1);
  for (auto _ : state) {
    o.Grid->ContractAll();
    o.Grid->ExpandAll();
  }
  o.Grid->SetTopRow(1);
}

} // namespace

BENCHMARK(NodePage)->Name("NodePage")->Arg(0)->Arg(1)->ArgName("at")->Unit(benchmark::kMicrosecond);
BENCHMARK(NodeOutlineCloseAndOpen)->Name("NodeOutline/CloseAndOpen")->Unit(benchmark::kMillisecond);
