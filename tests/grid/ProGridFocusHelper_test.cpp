// The focus frame's window around a cell: shown over the cell without taking the activation or
// the focus, only its frame taking room, moved with the current cell, hidden, and gone with its
// grid.
#include "ProGridFixture.h"

#include "grid/ProGridUnit.h"
#include "grid/TGridFocusWindow.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProGridFocusHelperTest : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  // The window's place on the screen, as the cell's rectangle around it should give it.
  TRect ExpectedAround(const TRect& cell) const {
    TPoint at = Grid->ClientToScreen({cell.Left, cell.Top});
    return {at.X - 4, at.Y - 4, at.X - 4 + cell.Right - cell.Left + 9, at.Y - 4 + cell.Bottom - cell.Top + 9};
  }
  static TRect Bounds(const TControl& c) {
    return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
  }
};

} // namespace

TEST_F(ProGridFocusHelperTest, FrameShowsAroundTheCellWithoutTakingTheFocus) {
  EXPECT_EQ(Grid->FocusWindow(), nullptr) << "made on first use";
  const TRect cell = Grid->CellRect(2, 3);
  Grid->ShowFocusHelper(cell);
  Application->ProcessMessages();
  TGridFocusWindow* w = Grid->FocusWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(Bounds(*w), ExpectedAround(cell));
  EXPECT_EQ(w->ImageWidth(), w->Width());
  EXPECT_EQ(w->ImageHeight(), w->Height());
  EXPECT_EQ(w->Opacity(), 230);
  EXPECT_EQ(Screen->ActiveForm(), Form) << "the form stays active";
  EXPECT_TRUE(Grid->Focused());

  // Only the 4-pixel frame belongs to the window; the cell inside stays the grid's.
  const int cw = cell.Right - cell.Left, ch = cell.Bottom - cell.Top;
  for (TPoint p : {TPoint{0, 0}, TPoint{3, 3}, TPoint{cw + 4, ch + 4}, TPoint{cw + 8, ch / 2}})
    EXPECT_TRUE(w->RegionContains(p)) << p.X << "," << p.Y;
  for (TPoint p : {TPoint{4, 4}, TPoint{cw / 2, ch / 2}, TPoint{cw + 3, ch + 3}})
    EXPECT_FALSE(w->RegionContains(p)) << p.X << "," << p.Y;

  // Shown again around another rectangle: the same window, new size and place.
  const TRect wide = Grid->CellRect(1, 5);
  Grid->ShowFocusHelper({wide.Left, wide.Top, wide.Right + 40, wide.Bottom});
  EXPECT_EQ(Grid->FocusWindow(), w);
  EXPECT_EQ(w->Width(), cw + 40 + 9);
  EXPECT_EQ(Bounds(*w).Left, ExpectedAround(wide).Left);
}

TEST_F(ProGridFocusHelperTest, MovesWithTheCurrentCellAndHides) {
  Grid->MoveFocusHelper(); // nothing shown yet: nothing happens
  EXPECT_EQ(Grid->FocusWindow(), nullptr);
  Grid->ShowFocusHelper(Grid->CellRect(Grid->Col(), Grid->Row()));
  Grid->MoveColRow(4, 6, true, true);
  Grid->MoveFocusHelper();
  EXPECT_EQ(Bounds(*Grid->FocusWindow()), ExpectedAround(Grid->CellRect(4, 6)));

  SetCurrentGrid(Grid);
  Grid->HideFocusHelper();
  EXPECT_FALSE(Grid->FocusWindow()->Visible());
  EXPECT_EQ(CurrentGrid(), nullptr);
  Grid->HideFocusHelper(); // twice: still hidden
  EXPECT_FALSE(Grid->FocusWindow()->Visible());
}

TEST_F(ProGridFocusHelperTest, FocusHelperStaysOffInANewGrid) {
  EXPECT_FALSE(Grid->FocusHelper().Enabled());
}

// With FocusHelper on, the frame comes with the editor a user opens, follows the editor and the
// form, and goes when the edit ends however it ends.
TEST_F(ProGridFocusHelperTest, FrameAroundTheEditedCellUntilTheEditEnds) {
  struct {
    const char* Name;
    std::uint16_t EndKey;
  } cases[] = {{"Enter commits", VK_RETURN}, {"Escape cancels", VK_ESCAPE}};
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->FocusHelper().SetEnabled(true);
  for (const auto& c : cases) {
    TProInplaceEdit* e = OpenNormalEdit(*Grid, 2, 3);
    ASSERT_NE(e, nullptr) << c.Name;
    TGridFocusWindow* w = Grid->FocusWindow();
    ASSERT_NE(w, nullptr) << c.Name;
    EXPECT_TRUE(w->Visible()) << c.Name;
    EXPECT_EQ(CurrentGrid(), Grid) << c.Name;
    const TRect cell = Grid->CellRect(2, 3);
    EXPECT_EQ(Bounds(*w), ExpectedAround(cell)) << c.Name;
    // The glow's colour on the frame line, nothing over the cell inside it.
    const TColor line = w->ComposedPixel(2, (cell.Bottom - cell.Top) / 2 + 4, clBlack);
    EXPECT_GT(GetBValue(ColorToRGB(line)), 0x40) << c.Name;
    EXPECT_GT(GetBValue(ColorToRGB(line)), GetRValue(ColorToRGB(line))) << c.Name << ": the glow's blue";
    EXPECT_FALSE(w->RegionContains({(cell.Right - cell.Left) / 2 + 4, (cell.Bottom - cell.Top) / 2 + 4}));

    Headless::TypeText(*e, "x");
    Headless::PressKey(*e, c.EndKey);
    Application->ProcessMessages();
    EXPECT_FALSE(w->Visible()) << c.Name;
    EXPECT_EQ(CurrentGrid(), nullptr) << c.Name;
  }
}

TEST_F(ProGridFocusHelperTest, FrameFollowsAGridSizedWithItsForm) {
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->FocusHelper().SetEnabled(true);
  OpenNormalEdit(*Grid, 1, 1);
  TGridFocusWindow* w = Grid->FocusWindow();
  ASSERT_NE(w, nullptr);
  Grid->SetLeft(40);
  Form->SetWidth(Form->Width() + 30);
  Application->ProcessMessages();
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(Bounds(*w), ExpectedAround(Grid->CellRect(1, 1)));
}

TEST_F(ProGridFocusHelperTest, FrameFollowsItsFormMovedAndStaysOnceTheEditEnded) {
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->FocusHelper().SetEnabled(true);
  TProInplaceEdit* e = OpenNormalEdit(*Grid, 2, 2);
  TGridFocusWindow* w = Grid->FocusWindow();
  ASSERT_NE(w, nullptr);
  const TRect before = Bounds(*w);
  Form->SetBounds(Form->Left() + 60, Form->Top() + 25, Form->Width(), Form->Height());
  Application->ProcessMessages();
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(Bounds(*w), ExpectedAround(Grid->CellRect(2, 2)));
  EXPECT_EQ(Bounds(*w).Left - before.Left, 60);
  EXPECT_EQ(Bounds(*w).Top - before.Top, 25);

  Headless::PressKey(*e, VK_ESCAPE);
  Application->ProcessMessages();
  const TRect hidden = Bounds(*w);
  Form->SetLeft(Form->Left() - 60);
  Application->ProcessMessages();
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(Bounds(*w), hidden) << "no grid edits: the frame is left where it was";
}

TEST_F(ProGridFocusHelperTest, NoFrameWhileFocusHelperIsOff) {
  Grid->SetOptions(Grid->Options() | goEditing);
  OpenNormalEdit(*Grid, 1, 1);
  EXPECT_TRUE(Grid->FocusWindow() == nullptr || !Grid->FocusWindow()->Visible());
}

// Every kind of editor gets the frame as the text editor does: it follows the form moved while
// the editor is open, and goes when the edit ends, with the value taken or left with Esc.
TEST_F(ProGridFocusHelperTest, FrameAroundEveryEditorKind) {
  const struct {
    const char* Name;
    TEditorType Kind;
    const char* Text;
  } kinds[] = {{"combo list", edComboList, "one"}, {"combo edit", edComboEdit, "one"},
               {"spin", edSpinEdit, "1"},          {"date", edDateEdit, "3/4/2021"},
               {"time", edTimeEdit, "10:20:30"},   {"edit button", edEditBtn, "x"}};
  const struct {
    const char* Name;
    std::uint16_t Key;
  } ends[] = {{"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}};
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->FocusHelper().SetEnabled(true);
  for (const auto& kind : kinds)
    for (const auto& end : ends) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + end.Name);
      Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& t) {
        t = kind.Kind;
        Grid->ClearComboString();
        Grid->AddComboString("one");
        Grid->AddComboString("two");
      };
      Grid->SetCells(2, 3, kind.Text);
      Grid->GotoCell(2, 3);
      Grid->SetFocus();
      Headless::PressKey(*Grid, VK_F2);
      Application->ProcessMessages();
      ASSERT_TRUE(Grid->EditMode());
      TGridFocusWindow* w = Grid->FocusWindow();
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->Visible());
      const TRect cell = Grid->CellRect(2, 3);
      EXPECT_EQ(Bounds(*w), ExpectedAround(cell));
      const TColor line = w->ComposedPixel(2, (cell.Bottom - cell.Top) / 2 + 4, clBlack);
      EXPECT_GT(GetBValue(ColorToRGB(line)), 0x40) << "the glow on the frame line";
      EXPECT_GT(GetBValue(ColorToRGB(line)), GetRValue(ColorToRGB(line)));

      Form->SetBounds(Form->Left() + 60, Form->Top() + 25, Form->Width(), Form->Height());
      Application->ProcessMessages();
      EXPECT_EQ(Bounds(*w), ExpectedAround(cell)) << "the frame follows the form";

      TWinControl* editor = Screen->ActiveControl();
      ASSERT_NE(editor, nullptr);
      Headless::PressKey(*editor, end.Key);
      Application->ProcessMessages();
      EXPECT_FALSE(Grid->EditMode());
      EXPECT_FALSE(w->Visible()) << "the edit ended, the frame goes";
      EXPECT_EQ(CurrentGrid(), nullptr);
      Form->SetBounds(Form->Left() - 60, Form->Top() - 25, Form->Width(), Form->Height());
      Application->ProcessMessages();
    }
  Grid->OnGetEditorType = nullptr;
}
