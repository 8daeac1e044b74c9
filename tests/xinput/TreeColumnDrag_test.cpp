// A tree's header column dragged by a person's mouse: the column's picture follows the pointer,
// and the column it is dropped on is the one under the pointer, beneath the picture. By the test
// driver and through the X server.
#include "Person.h"

#include "platform/ui/LayeredWindow.h"
#include "tree/StringTree.h"
#include "tree/VTHeader.h"

#include <string>
#include <vector>

namespace {

// A shown header of four columns, 80 pixels each, above a few nodes.
class TreeColumnDrag : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 420, 300);
    Tree = new TNodeStringTree(Form);
    Tree->SetParent(Form);
    Tree->SetBounds(0, 0, 400, 250);
    Tree->SetNodeDataSize(0);
    Header().SetOptions(Header().Options() + TVTHeaderOptions{hoVisible});
    for (int i = 0; i < 4; ++i) {
      TNodeTreeColumn* c = Columns().Add();
      c->SetWidth(80);
      c->SetText("C" + std::to_string(i));
    }
    Tree->OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType, std::string& s) { s = "node"; };
    Tree->SetRootNodeCount(5);
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    if (Form) Form->Free();
    TBothWaysTest::TearDown();
  }
  TVTHeader& Header() { return Tree->Header(); }
  TNodeTreeColumns& Columns() { return Header().Columns(); }
  // A point of the header strip, in the tree's window (the header lies above the nodes).
  TPoint InHeader(int x) { return {x, Header().Height() / 2}; }

  TForm* Form = nullptr;
  TNodeStringTree* Tree = nullptr;
};

// The column's picture lies under the pointer all along the drag. The column beneath it is the
// drop target at every step, and the dropped column goes before or after it by the half of the
// column the pointer is over.
TEST_P(TreeColumnDrag, TheColumnBeneathTheDraggedPictureTakesTheDrop) {
  const struct {
    TColumnIndex Dragged, Target;
    bool Before;
    TColumnPosition Expected;
  } cases[] = {{0, 2, true, 1}, {0, 2, false, 2}, {3, 1, true, 1}, {3, 1, false, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.Dragged) + (k.Before ? " before " : " after ") + std::to_string(k.Target));
    for (int i = 0; i < 4; ++i)
      Columns()[i]->SetPosition(static_cast<TColumnPosition>(i));
    Application->ProcessMessages();
    const int from = Columns()[k.Dragged]->Left() + 40;
    const int to = Columns()[k.Target]->Left() + (k.Before ? 20 : 60);
    const int step = to > from ? 10 : -10;
    // The first step past the threshold starts the drag; the picture shows from there on.
    Hands.Press(*Tree, InHeader(from));
    Hands.Move(*Tree, InHeader(from + step));
    ASSERT_TRUE(Header().States().Has(hsDragging));
    std::string missed;
    for (int x = from + 2 * step; step > 0 ? x <= to : x >= to; x += step) {
      Hands.Move(*Tree, InHeader(x));
      const TLayeredWindow* picture = Header().DragImage().Window();
      ASSERT_TRUE(picture && picture->Visible()) << "at " << x;
      const TPoint screen = Tree->TControl::ClientToScreen(InHeader(x));
      const TRect shown = Header().DragImage().GetDragImageRect();
      ASSERT_TRUE(screen.X >= shown.Left && screen.X < shown.Right && screen.Y >= shown.Top &&
                  screen.Y < shown.Bottom)
          << "the picture lies under the pointer at " << x;
      const TColumnIndex beneath = x / 80;
      if (Columns().DropTarget() != beneath) missed += " " + std::to_string(x);
    }
    EXPECT_EQ(missed, "") << "points where the column beneath the pointer was not the drop target";
    Hands.Release(*Tree, InHeader(to));
    Application->ProcessMessages();
    EXPECT_EQ(Columns()[k.Dragged]->Position(), k.Expected);
    EXPECT_EQ(Header().DragImage().Window(), nullptr) << "the picture goes with the drop";
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, TreeColumnDrag, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
