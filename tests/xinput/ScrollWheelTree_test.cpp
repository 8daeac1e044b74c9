// The tree's scroll bars under a person's mouse: the wheel turned over either bar scrolls the
// lines as over the lines themselves and the bar then stands where they are; a right click on a
// bar opens no menu; notches that come with one time stamp each count. By the test driver and
// through the X server.
#include "ScrollWheel.h"

#include "mbus/SlaveLists.h"
#include "mbus/UScanDecode.h"
#include "platform/ui/Menus.h"
#include "tree/StringTree.h"

#include <string>

#include <vector>

namespace {

// A tree of 200 lines wider than its 400 x 300 pixels: both bars show.
class TreeScrollWheel : public TScrollWheelTest {
protected:
  void SetUp() override {
    TScrollWheelTest::SetUp();
    if (IsSkipped()) return;
    Tree = new TNodeStringTree(Form);
    Tree->SetParent(Form);
    Tree->SetBounds(0, 0, 400, 300);
    Tree->SetNodeDataSize(0);
    Tree->OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType, std::string& s) {
      s = std::string(120, 'W');
    };
    Tree->SetRootNodeCount(200);
  }
  void Home() {
    Tree->SetOffsetXY(0, 0);
    Application->ProcessMessages();
  }
  TScrolled Lines() {
    return {[this] { Home(); }, [this] { return std::vector<int>{Tree->OffsetY()}; }};
  }
  TNodeStringTree* Tree = nullptr;
};

// Two notches towards the user over either bar scroll the lines as over the lines (the content is
// taller than the window), the vertical bar stands where they are, and an arrow click steps on
// from there.
TEST_P(TreeScrollWheel, TheWheelOverABarScrollsTheLinesAsOverTheLines) {
  Show(*Form);
  ASSERT_NE(Tree->VertScrollBarControl(), nullptr);
  ASSERT_NE(Tree->HorzScrollBarControl(), nullptr);
  Home();
  Hands.Wheel(*Tree, {40, 100}, -2);
  const int offset = Tree->OffsetY();
  ASSERT_LT(offset, 0);
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "the vertical bar" : "the horizontal bar");
    Home();
    TScrollBar* bar = vertical ? Tree->VertScrollBarControl() : Tree->HorzScrollBarControl();
    ASSERT_NE(bar, nullptr);
    Hands.Wheel(*bar, Middle(*bar), -2);
    EXPECT_EQ(Tree->OffsetY(), offset);
    EXPECT_EQ(Tree->OffsetX(), 0);
    ASSERT_NE(Tree->VertScrollBarControl(), nullptr);
    EXPECT_EQ(Tree->VertScrollBarControl()->Position(), -offset) << "the bar stands for the lines";
    Hands.Click(*bar, FarArrow(*bar));
    EXPECT_EQ(Tree->OffsetY(), vertical ? offset - Tree->ScrollBarOptions().VerticalIncrement() : offset);
    EXPECT_EQ(-Tree->OffsetX(), vertical ? 0 : Tree->ScrollBarOptions().HorizontalIncrement());
  }
}

// A right click on the bar scrolls nothing and opens no menu, neither the bar's own nor the
// tree's.
TEST_P(TreeScrollWheel, ARightClickOnABarOpensNoMenu) {
  auto* menu = new TPopupMenu(Form);
  int opened = 0;
  menu->OnPopup = [&](TObject*) { ++opened; };
  Tree->SetPopupMenu(menu);
  Show(*Form);
  Home();
  TScrollBar* bar = Tree->VertScrollBarControl();
  ASSERT_NE(bar, nullptr);
  Hands.RightClick(*bar, {bar->Width() / 2, bar->Height() - 30});
  Application->ProcessMessages();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Tree->OffsetY(), 0);
  EXPECT_EQ(bar->Position(), 0);
}

TEST_P(TreeScrollWheel, NotchesWithOneTimeStampEachCount) {
  Show(*Form);
  ExpectQuickNotchesCount(Lines(), {Tree, {40, 100}});
}

// The window where a person meets the tree's bar: the wired results of Scan & Decode.
TEST_P(TreeScrollWheel, TheScanWindowsTreeTakesTheWheelOverItsBarAsOverItsLines) {
  TOwned<TFScanDecode> scan(NewForm<TFScanDecode>(nullptr));
  TSlave_MBus slave;
  slave.Secondary_Addresss = "12345678";
  slave.List_Var.resize(4);
  List_Slave_MBus().Locked([&](std::vector<TSlave_MBus>& slaves) { slaves.assign(12, slave); });
  Show(*scan);
  scan->Form_Style(3);
  scan->Show_Slave_in_Tree();
  scan->VST->FullExpand();
  Application->ProcessMessages();
  TNodeStringTree* tree = scan->VST;
  ExpectBarTurnsAsRows(
      {[&] { tree->SetOffsetXY(0, 0); }, [&] { return std::vector<int>{tree->OffsetY()}; }},
      [&] {
        return TSpot{tree, {40, 60}};
      },
      [&] { return MiddleOf(tree->VertScrollBarControl()); });
  scan->Hide();
  List_Slave_MBus().Clear();
}

INSTANTIATE_TEST_SUITE_P(BothWays, TreeScrollWheel, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
