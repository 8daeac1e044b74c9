// The string tree's exports of 100,000 nodes in 5 columns to HTML, RTF and CSV text, each against
// joining the same cell texts and separators into one std::string; and a cut of 100,000 nodes in
// one tree pasted into another of the process.
//
// Recorded on the shared build machine (offscreen, RelWithDebInfo, load average 10 to 15): the
// HTML and RTF exports took 184 and 279 ms CPU against 80 to 90 ms for the anchor run after each
// (the same join takes 15 to 16 ms after the CSV export, and did after these in quieter runs: 24x
// and 27x). In instructions (callgrind, one export) they were 600 M and 688 M against the anchor's
// 224 M, so the time went elsewhere: the exports write 38 MB of HTML and 58 MB of RTF into room
// reserved at once past malloc's mapping threshold, and every export took its 9,000 to 14,000
// page faults again (a fifth of the samples in the kernel, most of memmove's share stalled on
// fresh pages), where the anchor's 6.5 MB string lands in reused heap. The reserved room is now
// asked for in large pages (platform/LargeBuffer.h; an RTF export's page faults 14,200 to 125),
// the HTML cells are checked for characters to escape in one pass (memchr once per character sought, 107 M)
// and ASCII RTF text is copied from a table of its \uN\'3f forms (to_chars per character): 500 M and 592 M
// instructions (2.2x and 2.6x the anchor); CPU time, medians of five under load average 14: 49 and 50 ms,
// against 89 and 81 ms for the anchor in its pair and 15.4 ms in the CSV pair (3.2x and 3.3x). Left: the cell
// texts themselves (the handler's std::function and string, as in the anchor, 252 M) and the
// bytes the formats need (about 75 and 116 a cell against the anchor's 13).
// Each export now builds its own tree within its run. CPU medians of 3 at load 40 to 60: RTF 78 ms
// against 21 ms (3.7x), HTML 55 ms against 23 ms (2.4x); the RTF export stays above its 3x aim by
// the 116 bytes a cell its format asks for (every character as \uN\'3f), not by the walk.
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
void JoinAnchor(benchmark::State& state) {
  for (auto _ : state) {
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
  state.SetItemsProcessed(state.iterations() * Nodes);
}

void ExportHtml(benchmark::State& state) {
  const TTreePtr made = MakeTree(Nodes, Columns);
  TNodeStringTree& tree = *made;
  for (auto _ : state)
    benchmark::DoNotOptimize(tree.ContentToHTML(tstAll).size());
  state.SetItemsProcessed(state.iterations() * Nodes);
}

void ExportRtf(benchmark::State& state) {
  const TTreePtr made = MakeTree(Nodes, Columns);
  TNodeStringTree& tree = *made;
  for (auto _ : state)
    benchmark::DoNotOptimize(tree.ContentToRTF(tstAll).size());
  state.SetItemsProcessed(state.iterations() * Nodes);
}

void ExportCsv(benchmark::State& state) {
  const TTreePtr made = MakeTree(Nodes, Columns);
  TNodeStringTree& tree = *made;
  for (auto _ : state)
    benchmark::DoNotOptimize(tree.ContentToText(tstAll, ",").size());
  state.SetItemsProcessed(state.iterations() * Nodes);
}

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

BENCHMARK(ExportHtml)->Name("TreeExportHtml/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(JoinAnchor)->Name("TreeExportHtml/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRtf)->Name("TreeExportRtf/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(JoinAnchor)->Name("TreeExportRtf/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsv)->Name("TreeExportCsv/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(JoinAnchor)->Name("TreeExportCsv/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(CutPasteBetweenTrees)->Name("TreeCutPaste100k")->Unit(benchmark::kMillisecond)->Iterations(1);
