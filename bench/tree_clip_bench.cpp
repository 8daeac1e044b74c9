// The string tree's exports of 100,000 nodes in 5 columns to HTML, RTF and CSV text, each against
// joining the same cell texts and separators into one std::string; and a cut of 100,000 nodes in
// one tree pasted into another of the process.
//
// Recorded on the shared build machine (offscreen, RelWithDebInfo). The exports write 38 MB of HTML
// and 58 MB of RTF (116 bytes a cell: every character as \uN\'3f) against the anchor's 6.5 MB; that
// room lies past malloc's mapping threshold, so every export takes fresh pages where the anchor's
// string reuses heap, and it is asked for in large pages (platform/LargeBuffer.h; an RTF export's
// page faults 14,200 to 125). The buffer keeps zeroed room ahead of its text, so an append is a
// check and a copy; RTF text is written in place, an ASCII character one 16-byte copy of its
// \uN\'3f form from a table; an HTML cell's opening is made once per row height.
// Callgrind, one export: RTF 502 M instructions (592 M before), HTML 433 M (500 M before), the
// anchor 224 M (2.2x and 1.9x). Of the RTF export's, the cell texts (the handler's std::function
// and strings, the anchor's own work) take 252 M, the \uN\'3f forms about 80 M, zeroing the room
// 58 M (rep stosb, which callgrind counts a byte at a time: a few percent of the time), the walk
// and the cells' switches the rest. In time (perf) a fifth of the RTF export is the kernel clearing
// the fresh pages of its result, which the anchor's reused string does not pay.
// CPU medians of 3 in one run of every pair (load 18 to 37): RTF 47.5 ms against 20.8 ms (2.3x)
// plainly and 55.3 ms against 20.6 ms (2.7x) with random interleaving; HTML 40.3 ms against
// 21.1 ms (1.9x) and 41.1 ms against 20.9 ms (2.0x).
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessServices.h"
#include "tree/StringTree.h"
#include "tree/VTColumns.h"
#include "tree/VTHeader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int Nodes = 100000;
constexpr int Columns = 5;

void EnsureApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize();
}

std::string CellText(std::uint32_t node, int column) {
  return "cell " + std::to_string(node) + "/" + std::to_string(column);
}

using TTreePtr = std::unique_ptr<TNodeStringTree, void (*)(TNodeStringTree*)>;

TTreePtr MakeTree(int nodes, int columns) {
  EnsureApplication();
  TTreePtr tree(new TNodeStringTree(nullptr), [](TNodeStringTree* t) { t->Free(); });
  tree->SetNodeDataSize(sizeof(std::uint32_t));
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  tree->SetClipboardFormats({"Node Tree Data"});
  for (int c = 0; c < columns; ++c) {
    TNodeTreeColumn* column = tree->Header().Columns().Add();
    column->SetText("Column " + std::to_string(c));
    column->SetWidth(80);
  }
  if (columns > 0) tree->Header().SetMainColumn(0);
  tree->OnGetText = [](TBaseNodeTree* t, PVNode n, TColumnIndex c, TVSTTextType type, std::string& text) {
    if (type == ttNormal) text = CellText(*static_cast<std::uint32_t*>(t->GetNodeData(n)), c);
  };
  tree->BeginUpdate();
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(nodes); ++i)
    *static_cast<std::uint32_t*>(tree->GetNodeData(tree->AddChild(nullptr))) = i;
  tree->EndUpdate();
  return tree;
}

// The anchor: the same texts and separators joined into one string.
struct TJoinAnchor {
  void Run() {
    std::string out;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(Nodes); ++i) {
      for (int c = 0; c < Columns; ++c) {
        out += CellText(i, c);
        if (c + 1 < Columns) out += ',';
      }
      out += "\r\n";
    }
    benchmark::DoNotOptimize(out.data());
  }
  void Report(benchmark::State& state) const { state.SetItemsProcessed(state.iterations() * Nodes); }
};

// Ours: the whole tree exported to `TFormat`.
struct THtml {
  static std::size_t Export(TNodeStringTree& tree) { return tree.ContentToHTML(tstAll).size(); }
};
struct TRtf {
  static std::size_t Export(TNodeStringTree& tree) { return tree.ContentToRTF(tstAll).size(); }
};
struct TCsv {
  static std::size_t Export(TNodeStringTree& tree) { return tree.ContentToText(tstAll, ",").size(); }
};

template <class TFormat> struct TExportOurs {
  const TTreePtr Made = MakeTree(Nodes, Columns);
  void Run() { benchmark::DoNotOptimize(TFormat::Export(*Made)); }
  void Report(benchmark::State& state) const { state.SetItemsProcessed(state.iterations() * Nodes); }
};

// Cut in one tree, paste into another: the nodes move without the clipboard's node data.
void CutPasteBetweenTrees(benchmark::State& state) {
  Headless::TClipboardScope clip;
  for (auto _ : state) {
    state.PauseTiming();
    TTreePtr source = MakeTree(Nodes, 0);
    TTreePtr target = MakeTree(0, 0);
    source->SelectAll(false);
    state.ResumeTiming();
    source->CutToClipboard();
    target->PasteFromClipboard();
    state.PauseTiming();
    if (target->RootNodeCount() != static_cast<std::uint32_t>(Nodes) || source->RootNodeCount() != 0)
      state.SkipWithError("the nodes did not move");
    source.reset();
    target.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * Nodes);
}

} // namespace

[[maybe_unused]] const bool TreeExportHtml_Pair =
    Register_Pair<TExportOurs<THtml>, TJoinAnchor>("TreeExportHtml", benchmark::kMillisecond);
[[maybe_unused]] const bool TreeExportRtf_Pair =
    Register_Pair<TExportOurs<TRtf>, TJoinAnchor>("TreeExportRtf", benchmark::kMillisecond);
[[maybe_unused]] const bool TreeExportCsv_Pair =
    Register_Pair<TExportOurs<TCsv>, TJoinAnchor>("TreeExportCsv", benchmark::kMillisecond);
BENCHMARK(CutPasteBetweenTrees)->Name("TreeCutPaste100k")->Unit(benchmark::kMillisecond)->Iterations(1);
