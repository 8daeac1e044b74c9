// Drops on a tree through its drop target, at any point, with any keys and effects: the data of
// another program (node data and a tree reference of any bytes) or a drag of this program's other
// tree or of the tree itself, whose data object another program may have given node data of its
// own. After every drop each tree's count is the nodes it holds, a node moved leaves its tree, and
// a drop refused changes nothing.
#include "platform/Process.h"
#include "platform/ui/DragDrop.h"
#include "support/FuzzSupport.h"
#include "tree/ClipboardFormats.h"
#include "tree/StringTree.h"
#include "tree/VTDataObject.h"
#include "tree/VTDragManager.h"

#include <cstring>
#include <memory>

namespace {

TNodeStringTree* MakeTree() {
  auto* t = new TNodeStringTree(nullptr);
  t->SetNodeDataSize(sizeof(int));
  t->TreeOptions().SetSelectionOptions({toMultiSelect});
  t->SetClipboardFormats({"Node Tree Data"});
  t->SetBounds(0, 0, 200, 200);
  t->OnSaveNode = [](TBaseNodeTree* tree, PVNode n, TStream& s) {
    s.Write(tree->GetNodeData(n), sizeof(int));
  };
  t->OnLoadNode = [](TBaseNodeTree* tree, PVNode n, TStream& s) {
    s.Read(tree->GetNodeData(n), sizeof(int));
  };
  t->OnDragOver = [](TBaseNodeTree*, TObject*, TShiftState, TDragState, TPoint, TDropMode, unsigned&,
                     bool& accept) { accept = true; };
  t->OnDragDrop = [](TBaseNodeTree* sender, TObject*, const IDataObjectPtr& d, const TFormatArray&,
                     TShiftState, TPoint, unsigned& effect, TDropMode mode) {
    const TVTNodeAttachMode attach = mode == dmAbove    ? amInsertBefore
                                     : mode == dmBelow  ? amInsertAfter
                                     : mode == dmOnNode ? amAddChildLast
                                                        : amNoWhere;
    sender->ProcessDrop(d, sender->DropTargetNode(), effect, attach);
  };
  return t;
}

struct TTrees {
  TNodeStringTree* A = MakeTree();
  TNodeStringTree* B = MakeTree();
};

TTrees& Trees() {
  static TTrees trees = [] {
    EnsureFuzzGui();
    return TTrees{};
  }();
  return trees;
}

// Three nodes with a child each, expanded, the ones picked by `select` selected.
void Fill(TNodeStringTree& t, unsigned select) {
  t.Clear();
  int label = 0;
  for (int i = 0; i < 3; ++i) {
    PVNode parent = t.AddChild(nullptr);
    *static_cast<int*>(t.GetNodeData(parent)) = ++label;
    PVNode child = t.AddChild(parent);
    *static_cast<int*>(t.GetNodeData(child)) = ++label;
    t.SetExpanded(parent, true);
    if (select & (1u << (2 * i))) t.SetSelected(parent, true);
    if (select & (1u << (2 * i + 1))) t.SetSelected(child, true);
  }
}

std::uint32_t Walked(TNodeStringTree& t) {
  std::uint32_t n = 0;
  for (PVNode node = t.GetFirst(); node; node = t.GetNext(node))
    ++n;
  return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTrees& trees = Trees();
  TNodeStringTree& a = *trees.A;
  TNodeStringTree& b = *trees.B;
  FuzzedDataProvider in(data, size);
  const unsigned control = in.ConsumeIntegral<std::uint8_t>();
  Fill(a, in.ConsumeIntegral<std::uint8_t>());
  Fill(b, in.ConsumeIntegral<std::uint8_t>());
  const unsigned keyState = in.ConsumeIntegral<std::uint8_t>();
  unsigned effect =
      in.ConsumeIntegral<std::uint8_t>() & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  const TPoint at = b.ClientToScreen({in.ConsumeIntegralInRange(0, 199), in.ConsumeIntegralInRange(0, 199)});
  const std::string nodeData = in.ConsumeRandomLengthString(512);
  const std::string reference = in.ConsumeRemainingBytesAsString();

  IDataObjectPtr object;
  TNodeStringTree* source = nullptr;
  switch (control & 3) {
  case 0: { // another program's data
    auto foreign = std::make_shared<TDataObject>();
    foreign->SetGlobal(cfNodeTreeData(), nodeData);
    if (control & 4) foreign->SetGlobal(cfNodeTreeReference(), reference.substr(0, NodeTreeReferenceSize));
    object = foreign;
    break;
  }
  default: { // a drag of this program's tree (1: the other tree, 2 and 3: the tree itself)
    source = (control & 3) == 1 ? &a : &b;
    auto own = std::make_shared<TVTDataObject>(source, false);
    if (control & 4) {
      TStgMedium medium;
      medium.tymed = TYMED_HGLOBAL;
      medium.Global = nodeData;
      own->SetData(FormatEtc(cfNodeTreeData(), TYMED_HGLOBAL), medium, true);
    }
    object = own;
    break;
  }
  }
  const std::uint32_t beforeA = a.TotalCount(), beforeB = b.TotalCount();
  auto target = std::dynamic_pointer_cast<IDropTarget>(b.DragManager());
  FuzzCheck(target != nullptr, "a tree is a drop target");
  unsigned offered = effect;
  target->DragEnter(object, keyState, at, offered);
  offered = effect;
  target->DragOver(keyState, at, offered);
  target->Drop(object, keyState, at, effect);

  FuzzCheck(Walked(a) == a.TotalCount() && Walked(b) == b.TotalCount(),
            "a tree's count is the nodes it holds");
  if (source == &a && a.TotalCount() < beforeA)
    FuzzCheck(a.TotalCount() + b.TotalCount() == beforeA + beforeB, "nodes moved leave their tree");
  else
    FuzzCheck(a.TotalCount() == beforeA, "a drop on the other tree leaves this one as it was");
  if (source == &b) FuzzCheck(b.TotalCount() >= beforeB, "a move within a tree loses no node");
  return 0;
}
