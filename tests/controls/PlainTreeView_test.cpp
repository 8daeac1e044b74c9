/*
 * Tests a plain tree view placed on a 200 by 200 form. SetUp makes the tree five rows high and
 * gives it a two-picture image list, red at index 0 and lime at index 1. The tests add entries and
 * then drive the tree by rendering it, by headless mouse clicks and by wheel notches. Row turns a
 * row number into a point at the vertical middle of that row.
 */
#include "controls/PlainTreeView.h"
#include "platform/ui/Forms.h"
#include "support/ControlPicture.h"
#include "support/UiTestFixture.h"

#include <string>

namespace {

class PlainTreeViewTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetClientWidth(200);
    Form->SetClientHeight(200);
    Tree = new TPlainTreeView(Form.get());
    Tree->SetParent(Form.get());
    // Exactly five rows fit, so a tree showing 13 rows can move its top row at most to 13 - 5 = 8.
    Tree->SetBounds(0, 0, 200, 5 * Tree->RowHeight());
    Images.SetSize(16, 16);
    // Image index 0 is a solid red square and index 1 a solid lime one, so a single pixel tells
    // which picture was drawn.
    for (TColor c : {clRed, clLime}) {
      TBitmap b;
      b.SetSize(16, 16);
      b.Canvas().Brush().SetColor(c);
      b.Canvas().FillRect(TRect{0, 0, 16, 16});
      Images.Add(b);
    }
    Tree->SetImages(&Images);
    Form->Show();
  }
  // The default x of 80 lies away from the sign, which the tests click at x 6 to open and close an
  // entry.
  TPoint Row(int row, int x = 80) const { return {x, row * Tree->RowHeight() + Tree->RowHeight() / 2}; }
  TOwned<TForm> Form;
  TPlainTreeView* Tree = nullptr;
  TImageList Images;
};

// The picture of a selected entry is its selected one; an entry's own text colour shows.
TEST_F(PlainTreeViewTest, ImagesFollowTheSelection) {
  TTreeEntry* a = Tree->Add(nullptr, "a");
  a->SetImageIndex(0);
  a->SetSelectedIndex(1);
  a->SetTextColor(clBlue);
  Tree->Add(nullptr, "b");
  // The picture is checked 26 pixels from the left (4 + 14 + 8), in the middle of the first row.
  // Entry b has no image, so the same spot one row lower keeps the window colour.
  const int imageX = 4 + 14 + 8, y = Tree->RowHeight() / 2;
  EXPECT_EQ(RenderPicture(*Tree).Pixel(imageX, y), ColorToRGB(clRed));
  Tree->SetSelected(a);
  EXPECT_EQ(RenderPicture(*Tree).Pixel(imageX, y), ColorToRGB(clLime));
  EXPECT_EQ(RenderPicture(*Tree).Pixel(imageX, y + Tree->RowHeight()), ColorToRGB(clWindow)) << "no image";
  EXPECT_EQ(a->TextColor(), clBlue);
}

// A click on the sign opens and closes an entry; a click anywhere on the row selects it and
// fires OnClick; the wheel scrolls a long tree within its ends.
TEST_F(PlainTreeViewTest, SignClickAndWheel) {
  TTreeEntry* top = Tree->Add(nullptr, "top");
  for (int i = 0; i < 12; ++i)
    Tree->Add(top, "child " + std::to_string(i));
  int clicks = 0;
  Tree->OnClick = [&](TObject*) { ++clicks; };
  Headless::MouseDown(*Tree, Row(0, 6));
  Headless::MouseUp(*Tree, Row(0, 6));
  EXPECT_TRUE(top->Expanded());
  EXPECT_EQ(Tree->Selected(), top);
  EXPECT_EQ(clicks, 1);
  Headless::MouseDown(*Tree, Row(2));
  Headless::MouseUp(*Tree, Row(2));
  EXPECT_EQ(Tree->Selected(), top->Item(1)) << "a click elsewhere only selects";
  EXPECT_TRUE(top->Expanded());

  // A notch of -120 moves the top row to 3. The rows are top, child 0, child 1 and child 2, so
  // child 2, which is top->Item(2), comes first in the view.
  Headless::MouseWheel(*Tree, Row(1), -120);
  EXPECT_EQ(Tree->TopRow(), 3);
  EXPECT_EQ(Tree->EntryAt(Row(0).Y), top->Item(2));
  // Ten more notches would pass the end, so the top row stops at 8, where the 13 rows (top and its
  // 12 children) end at the view's last visible row.
  for (int i = 0; i < 10; ++i)
    Headless::MouseWheel(*Tree, Row(1), -120);
  EXPECT_EQ(Tree->TopRow(), 13 - 5) << "the last rows fill the view";
  // One event worth ten notches upward stops at row 0 and does not go below it.
  Headless::MouseWheel(*Tree, Row(1), 120 * 10);
  EXPECT_EQ(Tree->TopRow(), 0);
  Headless::MouseDown(*Tree, Row(0, 6));
  Headless::MouseUp(*Tree, Row(0, 6));
  EXPECT_FALSE(top->Expanded());
}

} // namespace
