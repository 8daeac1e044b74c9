// Painting one 800 x 600 viewport of a fully expanded string tree, per frame, at the top, the
// middle and the end of the content, for 10,000 and 1,000,000 nodes; against Qt's tree view over
// a standard item model with the same texts and row height rendered into an image of the same size.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/ModelViewAnchor.h"
#include "bench/RatioPair.h"
#include "bench/WidgetFrames.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "tree/StringTree.h"

#include <QScrollBar>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// RowHeight sizes the anchor's rows and the rows counter, 600 / 18 = 33 with integer division.
constexpr int ViewWidth = 800, ViewHeight = 600, RowHeight = 18, Children = 999;

void EnsureApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize();
}

// Same texts on both sides: the level and the index among the siblings.
std::string TextOf(int level, std::uint32_t index) {
  return (level == 0 ? "Meter " : "Variable ") + std::to_string(index);
}

struct TOursTree {
  std::unique_ptr<TNodeStringTree, void (*)(TNodeStringTree*)> Tree{nullptr,
                                                                    [](TNodeStringTree* t) { t->Free(); }};
  explicit TOursTree(int nodes) {
    EnsureApplication();
    Tree.reset(new TNodeStringTree(nullptr));
    Tree->SetBounds(0, 0, ViewWidth, ViewHeight);
    Tree->Font().SetName("DejaVu Sans");
    Tree->TreeOptions().SetAutoOptions({});
    // No node data: texts come from a node's level and index alone.
    Tree->SetNodeDataSize(0);
    Tree->SetColor(clWhite);
    Tree->OnGetText = [](TBaseNodeTree* sender, PVNode node, TColumnIndex, TVSTTextType type,
                         std::string& text) {
      // A node whose parent is the root is a top, level 0; every other node is a child, level 1.
      if (type == ttNormal) text = TextOf(node->Parent == sender->RootNode() ? 0 : 1, node->Index);
    };
    const int tops = nodes / (Children + 1);
    Tree->BeginUpdate();
    for (int i = 0; i < tops; ++i) {
      PVNode top = Tree->AddChild(nullptr);
      // SetChildCount makes the 999 children of each top at once, without an AddChild per child.
      Tree->SetChildCount(top, Children);
    }
    Tree->EndUpdate();
    Tree->FullExpand();
    // Expansion and the position cache are done here, outside the timed frames.
    Tree->WaitForPositionCache();
  }
};

struct TAnchorTree : TModelViewAnchor<QTreeView> {
  explicit TAnchorTree(int nodes) {
    const int tops = nodes / (Children + 1);
    // Width -1 leaves the width unset, and height 18 matches RowHeight.
    const QSize rowSize(-1, RowHeight);
    for (int i = 0; i < tops; ++i) {
      auto* top = new QStandardItem(QString::fromStdString(TextOf(0, static_cast<std::uint32_t>(i))));
      top->setSizeHint(rowSize);
      // Each top's children are gathered and added in one appendRows call.
      QList<QStandardItem*> rows;
      rows.reserve(Children);
      for (int j = 0; j < Children; ++j) {
        auto* child = new QStandardItem(QString::fromStdString(TextOf(1, static_cast<std::uint32_t>(j))));
        child->setSizeHint(rowSize);
        rows.append(child);
      }
      top->appendRows(rows);
      Model.appendRow(top);
    }
    View.setFont(QFont("DejaVu Sans", 8));
    View.setHeaderHidden(true);
    View.setUniformRowHeights(true);
    // Per-pixel scrolling makes the scroll bar count pixels, like RangeY on our side, so TopOf
    // works in the same unit for both.
    View.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    View.setModel(&Model);
    View.resize(ViewWidth, ViewHeight);
    View.expandAll();
    View.doItemsLayout();
  }
};

// Built once per side and node count: building a million-node model takes far longer than a frame.
template <class T> T& Shared(int nodes) {
  // Kept holds one object per type and node count, so the three positions of a node count share
  // one build.
  return Kept<T>(nodes, [nodes] { return std::make_unique<T>(nodes); });
}

// Position 0: the top, 1: the middle, 2: the last full viewport.
int TopOf(std::int64_t range, int position) {
  // The last top keeps a full viewport below it, clamped at 0 for short content: a range of
  // 180,000 gives 179,400 for the end and 89,700 for the middle.
  const std::int64_t last = std::max<std::int64_t>(range - ViewHeight, 0);
  return static_cast<int>(position == 0 ? 0 : position == 1 ? last / 2 : last);
}

struct TTreePaintOurs {
  TNodeStringTree& Tree;
  const int Top;
  TBitmap Frame{ViewWidth, ViewHeight};
  const TVTInternalPaintOptions Options{poBackground,    poColumnColor,  poDrawFocusRect,
                                        poDrawSelection, poDrawDropMark, poGridLines};
  explicit TTreePaintOurs(const benchmark::State& state)
      : Tree(*Shared<TOursTree>(static_cast<int>(state.range(0))).Tree),
        Top(TopOf(Tree.RangeY(), static_cast<int>(state.range(1)))) {
    // A 32-bit pixel format for the frame that PaintTree draws into.
    Frame.SetPixelFormat(pf32bit);
  }
  void Run() {
    // The window is the content rectangle starting at Top, drawn at the frame's origin.
    Tree.PaintTree(Frame.Canvas(), TRect{0, Top, ViewWidth, Top + ViewHeight}, TPoint{0, 0}, Options);
    // Reading the first scan line keeps the painted result in use.
    benchmark::DoNotOptimize(Frame.ScanLine(0));
  }
  void Report(benchmark::State& state) const { state.counters["rows"] = ViewHeight / RowHeight; }
};

struct TTreePaintAnchor {
  TAnchorTree& Anchor;
  // Anchor is declared before Frame, so it is already bound when Frame's initializer reads its
  // viewport.
  TWidgetFrame Frame{*Anchor.View.viewport(), ViewWidth, ViewHeight};
  explicit TTreePaintAnchor(const benchmark::State& state)
      : Anchor(Shared<TAnchorTree>(static_cast<int>(state.range(0)))) {
    QScrollBar* bar = Anchor.View.verticalScrollBar();
    // With per-pixel scrolling, maximum plus page step is the content height in pixels.
    const std::int64_t range = static_cast<std::int64_t>(bar->maximum()) + bar->pageStep();
    // The scroll is set once, so every frame renders the same place.
    bar->setValue(TopOf(range, static_cast<int>(state.range(1))));
  }
  void Run() { Frame.Render(); }
  void Report(benchmark::State& state) const { state.counters["rows"] = ViewHeight / RowHeight; }
};

} // namespace

[[maybe_unused]] const bool TreePaint_Pair =
    Register_Pair<TTreePaintOurs, TTreePaintAnchor>("TreePaint", [](benchmark::internal::Benchmark* b) {
      // Two node counts by three positions make six pairs.
      return b->ArgsProduct({{10000, 1000000}, {0, 1, 2}})
          ->ArgNames({"nodes", "at"})
          ->Unit(benchmark::kMicrosecond);
    });
