// The tree core against Qt's tree view over a standard item model: adding 1,000 top-level nodes of
// 999 children inside one update, expanding everything, the node at evenly spaced heights, and
// sorting by a precomputed key per node.
#include "bench/BenchSide.h"
#include "bench/ModelViewAnchor.h"
#include "bench/RatioPair.h"
#include "platform/ui/Application.h"
#include "tree/NodeTrees.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Tops = 1000;
constexpr int Children = 999;

// The multiply wraps modulo 2^32 and the shift by 8 leaves keys below 2^24, so keys follow no
// order of creation and the sort has real work to do.
std::uint32_t KeyOf(std::uint32_t i) {
  return (i * 2654435761u) >> 8;
}

void EnsureApplication() {
  // The last argument 0 keeps any platform already set in the environment, so only an unset one
  // becomes offscreen and no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize();
}

struct TOurs {
  // The tree is released through Free, not delete, by the deleter given with the null start value.
  std::unique_ptr<TBaseNodeTree, void (*)(TBaseNodeTree*)> Tree{nullptr, [](TBaseNodeTree* t) { t->Free(); }};
  explicit TOurs(int tops, int children) {
    EnsureApplication();
    Tree.reset(new TBaseNodeTree(nullptr));
    Tree->TreeOptions().SetAutoOptions({});
    // Each node carries one uint32 key, read back through GetNodeData by the sort's compare
    // handler.
    Tree->SetNodeDataSize(sizeof(std::uint32_t));
    Tree->BeginUpdate();
    // n counts nodes in creation order, a top and then its children, so the keys are KeyOf(0) up
    // to KeyOf(tops * (children + 1) - 1).
    std::uint32_t n = 0;
    for (int i = 0; i < tops; ++i) {
      PVNode top = Tree->AddChild(nullptr);
      *static_cast<std::uint32_t*>(Tree->GetNodeData(top)) = KeyOf(n++);
      for (int j = 0; j < children; ++j)
        *static_cast<std::uint32_t*>(Tree->GetNodeData(Tree->AddChild(top))) = KeyOf(n++);
    }
    Tree->EndUpdate();
  }
};

// The anchor stores the same keys under Qt::UserRole in a standard item model, with no display
// text.
struct TAnchor : TModelViewAnchor<QTreeView> {
  TAnchor(int tops, int children) {
    std::uint32_t n = 0;
    for (int i = 0; i < tops; ++i) {
      auto* top = new QStandardItem;
      top->setData(KeyOf(n++), Qt::UserRole);
      for (int j = 0; j < children; ++j) {
        auto* child = new QStandardItem;
        child->setData(KeyOf(n++), Qt::UserRole);
        top->appendRow(child);
      }
      Model.appendRow(top);
    }
    View.setUniformRowHeights(true);
    // With ScrollPerItem the vertical scroll bar counts rows, not pixels, which TTreeNodeAtAnchor
    // relies on.
    View.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    View.resize(200, 100);
    View.setModel(&Model);
  }
};

struct TTreeAddOurs {
  void Run() {
    TOurs ours(Tops, Children);
    // Construction and destruction both fall inside Run, so the add benchmark times building and
    // freeing the whole tree.
    benchmark::DoNotOptimize(ours.Tree->RootNodeCount());
  }
};

struct TTreeAddAnchor {
  void Run() {
    TAnchor anchor(Tops, Children);
    benchmark::DoNotOptimize(anchor.Model.rowCount());
  }
};

// One iteration each: the tree is built before the timed step, and every ratio round builds it anew.
struct TTreeExpandOurs {
  static constexpr bool Once = true;
  TOurs Ours{Tops, Children};
  void Run() {
    Ours.Tree->FullExpand();
    benchmark::DoNotOptimize(Ours.Tree->VisibleCount());
  }
};

struct TTreeExpandAnchor {
  static constexpr bool Once = true;
  TAnchor Anchor{Tops, Children};
  void Run() {
    Anchor.View.expandAll();
    // doItemsLayout forces the layout the expansion makes pending, so its cost lands in the timed
    // step.
    Anchor.View.doItemsLayout();
  }
};

int TopsOf(const benchmark::State& state) {
  // range(0) is a node count and each top brings 1,000 nodes: 10,000 gives 10 tops, 1,000,000
  // gives 1,000.
  return static_cast<int>(state.range(0)) / (Children + 1);
}

// The node at 1,000 evenly spaced heights over the whole content, per call.
struct TTreeNodeAtOurs {
  TOurs Ours;
  std::int64_t Height = 0;
  int K = 0;
  explicit TTreeNodeAtOurs(const benchmark::State& state) : Ours(TopsOf(state), Children) {
    Ours.Tree->FullExpand();
    // The position cache is complete before timing, so lookups measure the cached search and not
    // its building.
    Ours.Tree->WaitForPositionCache();
    Height = Ours.Tree->RangeY();
  }
  void Run() {
    int top = 0;
    benchmark::DoNotOptimize(
        Ours.Tree->GetNodeAt(0, static_cast<int>(Height * (K++ % 1000) / 1000), false, top));
  }
};

struct TTreeNodeAtAnchor {
  TAnchor Anchor;
  QScrollBar* Bar;
  int Rows;
  int K = 0;
  explicit TTreeNodeAtAnchor(const benchmark::State& state) : Anchor(TopsOf(state), Children) {
    Anchor.View.expandAll();
    Anchor.View.doItemsLayout();
    Bar = Anchor.View.verticalScrollBar();
    // With per-item scrolling, maximum plus page step is the total number of visible rows.
    Rows = Bar->maximum() + Bar->pageStep();
  }
  void Run() {
    // Scrolling puts the chosen row at the top, and indexAt just inside the viewport's corner
    // finds it.
    Bar->setValue(static_cast<int>(static_cast<std::int64_t>(Rows) * (K++ % 1000) / 1000));
    benchmark::DoNotOptimize(Anchor.View.indexAt(QPoint(5, 1)));
  }
};

struct TTreeSortOurs {
  static constexpr bool Once = true;
  TOurs Ours{Tops, Children};
  TTreeSortOurs() {
    Ours.Tree->OnCompareNodes = [](TBaseNodeTree*, PVNode a, PVNode b, TColumnIndex, int& result) {
      const std::uint32_t ka = *static_cast<std::uint32_t*>(a->GetData());
      const std::uint32_t kb = *static_cast<std::uint32_t*>(b->GetData());
      // A three-way compare of the stored keys, so ties give 0.
      result = ka < kb ? -1 : ka > kb ? 1 : 0;
    };
  }
  void Run() { Ours.Tree->SortTree(0, sdAscending, true); }
};

struct TTreeSortAnchor {
  static constexpr bool Once = true;
  TAnchor Anchor{Tops, Children};
  // Sorting by UserRole orders the items by key, as they carry no text.
  TTreeSortAnchor() { Anchor.Model.setSortRole(Qt::UserRole); }
  void Run() { Anchor.Model.sort(0); }
};

// The trees of a million nodes: one iteration each.
benchmark::internal::Benchmark* Built_Then_Timed_Once(benchmark::internal::Benchmark* b) {
  return b->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

// Each pair registers during static initialisation through this otherwise unused constant.
[[maybe_unused]] const bool TreeAdd_Pair =
    Register_Pair<TTreeAddOurs, TTreeAddAnchor>("TreeAdd", Built_Then_Timed_Once);
[[maybe_unused]] const bool TreeExpand_Pair =
    Register_Pair<TTreeExpandOurs, TTreeExpandAnchor>("TreeExpand", Built_Then_Timed_Once);
[[maybe_unused]] const bool TreeNodeAt_Pair =
    Register_Pair<TTreeNodeAtOurs, TTreeNodeAtAnchor>("TreeNodeAt", [](benchmark::internal::Benchmark* b) {
      // Node counts of 10,000 and 1,000,000, reported in microseconds since one lookup is short.
      return b->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
    });
[[maybe_unused]] const bool TreeSort_Pair =
    Register_Pair<TTreeSortOurs, TTreeSortAnchor>("TreeSort", Built_Then_Timed_Once);
