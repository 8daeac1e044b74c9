// The grid under a person's mouse and keyboard: a click on the current cell of the rule editor
// opens it for typing, a click inside an open cell editor places the caret, a click on a row of a
// header filter list picks that row, a dropped combo list ends the edit on each closing key while
// a click on one of its items only picks it, and a press on the focus frame around an open editor
// reaches the cell beneath the frame. By the test driver and through the X server.
#include "ProgramBothWays.h"

#include "gateway/ULoRa_Set_Access.h"
#include "grid/FilterDropList.h"
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"
#include "grid/TGridFocusWindow.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- the rule editor

class RuleEditorClick : public TProgramBothWaysTest {
protected:
  void SetUp() override {
    TProgramBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Dir.Write("ParGen.xml", "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size><LoRa_FPort>FIXED</LoRa_FPort>"
                            "</Par_Gen>");
    Form.reset(NewForm<TFLoRa_Set_Access>(nullptr));
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramBothWaysTest::TearDown();
  }
  TOwned<TFLoRa_Set_Access> Form;
};

// A click behind the text of the current cell opens its editor as the grid's settings say: by
// default the whole text selected, so a typed digit replaces it; with caret positioning the caret
// where the click was, so it is appended.
TEST_P(RuleEditorClick, AClickOnTheCurrentCellOpensItsEditorForTyping) {
  // Each case on a row of its own: two clicks on one point in a moment are a double click.
  const struct {
    const char* Name;
    bool CaretPositioning, SelectAll;
    int Row;
    const char* Stored;
  } cases[] = {
      {"the grid's defaults", false, true, 1, "5"},
      {"caret positioning", true, false, 2, "25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::remove(FileName_LoRaWAN_SetAccess.c_str());
    if (Form->Visible()) Form->Hide();
    Form->Show();
    Hands.Active(*Form);
    TProColumnGrid* g = Form->ACG_LoRa_Uplink;
    for (int row = 1; row <= c.Row; ++row)
      for (int col = 1; const char* text : {"Y", "2", "1"})
        g->SetCells(col++, row, text);
    g->MouseActions().SetCaretPositioning(c.CaretPositioning);
    g->Navigation().SetEditSelectAll(c.SelectAll);
    g->SetFocus();
    g->MoveCurrentCell(g->RealToDisplCol(LoRa_Col_StartByte), c.Row);
    Application->ProcessMessages();
    const TRect cell = g->CellRect(g->RealToDisplCol(LoRa_Col_StartByte), c.Row);
    Hands.Click(*g, {cell.Right - 4, (cell.Top + cell.Bottom) / 2});
    TProInplaceEdit* e = g->NormalEdit();
    ASSERT_TRUE(g->EditorMode() && e && e->Focused());
    EXPECT_TRUE(Hands.Type(*Form, "5"));
    EXPECT_TRUE(Hands.Key(*Form, VK_RETURN));
    EXPECT_EQ(g->Cells(LoRa_Col_StartByte, c.Row), c.Stored);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, RuleEditorClick, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

// ---- a grid of its own

class GridClick : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 520, 400);
    Grid = new TProColumnGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 480, 300);
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    Grid->SetOptions(Grid->Options() | goEditing);
  }
  void TearDown() override {
    if (Form) Form->Free();
    TBothWaysTest::TearDown();
  }
  void Show() {
    Form->Show();
    Hands.Active(*Form);
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  // Column 2 edits with a combo list of "alpha", "beta" and "gamma".
  void UseComboColumn() {
    TGridColumnItem& item = *Grid->Columns().Items(2);
    item.SetEditor(edComboList);
    for (const char* s : {"alpha", "beta", "gamma"})
      item.ComboItems().Add(s);
  }
  // On cell 2,1 F2 opens the combo and F4 drops its list; nullptr when either does not happen.
  TGridCombo* DropComboList() {
    Grid->GotoCell(2, 1);
    Application->ProcessMessages();
    if (!Hands.Key(*Form, VK_F2)) return nullptr;
    TGridCombo* combo = Grid->EditCombo();
    if (!combo || !combo->Visible() || !combo->Focused()) return nullptr;
    if (!Hands.Key(*Form, VK_F4) || !combo->DroppedDown()) return nullptr;
    return combo;
  }
  TForm* Form = nullptr;
  TProColumnGrid* Grid = nullptr;
};

TEST_P(GridClick, AClickInsideAnOpenCellEditorPlacesTheCaret) {
  Grid->SetCells(1, 1, "abcdef");
  Show();
  Grid->GotoCell(1, 1);
  Grid->ShowInplaceEdit();
  Application->ProcessMessages();
  TProInplaceEdit* e = Grid->NormalEdit();
  ASSERT_TRUE(e && e->Visible() && e->Focused());
  // Just right of the left edge of "d": the caret goes before it.
  const TPoint d = e->PosFromChar(3);
  Hands.Click(*e, {d.X + 1, e->Height() / 2});
  EXPECT_TRUE(e->Visible());
  EXPECT_EQ(e->SelStart(), 3);
  EXPECT_EQ(e->SelLength(), 0);
}

TEST_P(GridClick, AClickOnARowOfAHeaderFilterListPicksThatRow) {
  // A string grid whose filter list offers the values of the column.
  Grid->SetVisible(false);
  auto* grid = new TProStringGrid(Form);
  grid->SetParent(Form);
  grid->SetBounds(0, 0, 480, 300);
  grid->SetColCount(4);
  grid->SetRowCount(6);
  const char* fruit[] = {"apple", "pear", "apple", "fig", "pear"};
  for (int r = 1; r <= 5; ++r)
    grid->SetCells(1, r, fruit[r - 1]);
  grid->SetFilterDropDownAuto(true);
  Form->Show();
  Hands.Active(*Form);
  grid->SetFocus();
  Application->ProcessMessages();
  const TRect header = grid->CellRect(1, 0);
  Hands.Click(*grid, {header.Right - 8, header.Top + 5});
  TDropList* list = grid->DropList();
  ASSERT_TRUE(list->Visible());
  ASSERT_GE(list->Items().Count(), 2);
  ASSERT_EQ(list->Items()[1], "apple");
  const int h = list->ItemHeight();
  Hands.Click(*list, {10, h + h / 2});
  EXPECT_FALSE(list->Visible());
  std::vector<std::string> shown;
  for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
    shown.push_back(grid->Cells(1, r));
  EXPECT_EQ(shown, (std::vector<std::string>{"apple", "apple"}));
}

// With the list of an edComboList cell dropped (F2 opens the editor, F4 the list), Down moves to
// the next item, which the combo shows at once. Each closing key then closes the list and ends the
// edit, also where the shown list has the keyboard: Esc keeps the cell's stored text, the others
// store the item reached and move on as with the list closed.
TEST_P(GridClick, ADroppedComboListEndsTheEditOnEachClosingKey) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    const char* Stored;
    int ColAfter;
  } cases[] = {
      {"Enter", VK_RETURN, "gamma", 2}, {"Esc", VK_ESCAPE, "beta", 2},   {"Tab", VK_TAB, "gamma", 3},
      {"Left", VK_LEFT, "gamma", 1},    {"Right", VK_RIGHT, "gamma", 3},
  };
  UseComboColumn();
  Grid->SetOptions(Grid->Options() | goTabs);
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetCells(2, 1, "beta");
    TGridCombo* combo = DropComboList();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Hands.Key(*Form, VK_DOWN));
    EXPECT_EQ(combo->Text(), "beta") << "looking through the list chooses nothing";
    EXPECT_TRUE(Hands.Key(*Form, c.Key));
    Application->ProcessMessages();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Cells(2, 1), c.Stored);
    EXPECT_EQ(Grid->Col(), c.ColAfter);
    EXPECT_EQ(Grid->Row(), 1);
  }
}

// A click on an item of the shown list only picks it (without DirectComboClose): the list closes
// on the item and the edit goes on. The driver has no shown list to click.
TEST_P(GridClick, AClickOnAnItemOfTheDroppedListOnlyPicksIt) {
  if (!Hands.ByServer()) GTEST_SKIP() << "only the server's way reaches the shown list";
  UseComboColumn();
  Grid->SetCells(2, 1, "beta");
  Show();
  TGridCombo* combo = DropComboList();
  ASSERT_NE(combo, nullptr);
  const TRect list = combo->DroppedBounds();
  const int row = (list.Bottom - list.Top) / 3;
  Hands.PressOnScreen(*combo, {list.Left + 10, list.Top + 2 * row + row / 2});
  Hands.ReleaseOnScreen(*combo, {list.Left + 10, list.Top + 2 * row + row / 2});
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "gamma");
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(Grid->Cells(2, 1), "beta");
  ASSERT_TRUE(Hands.Key(*Form, VK_RETURN));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(2, 1), "gamma");
}

// The focus frame's glow lies 4 pixels wide around the open editor, over the neighbouring cells on
// every side. A press there reaches the cell beneath, as though the frame were not there: the edit
// ends, the frame goes and the pressed cell becomes the current one.
TEST_P(GridClick, APressOnTheFocusFrameReachesTheCellBeneath) {
  const struct {
    const char* Name;
    int Col, Row;
  } sides[] = {{"left", 1, 2}, {"right", 3, 2}, {"above", 2, 1}, {"below", 2, 3}};
  Grid->FocusHelper().SetEnabled(true);
  Show();
  for (const auto& s : sides) {
    SCOPED_TRACE(s.Name);
    Grid->GotoCell(2, 2);
    Application->ProcessMessages();
    ASSERT_TRUE(Hands.Key(*Form, VK_F2));
    TGridFocusWindow* frame = Grid->FocusWindow();
    ASSERT_TRUE(Grid->EditorMode() && frame && frame->Visible());
    Hands.Shown(*frame);
    // Two pixels out from the edited cell, halfway along the side: on the glow and the cell beside.
    const TRect edited = Grid->CellRect(2, 2);
    const TPoint mid{(edited.Left + edited.Right) / 2, (edited.Top + edited.Bottom) / 2};
    const TPoint at = s.Col < 2   ? TPoint{edited.Left - 2, mid.Y}
                      : s.Col > 2 ? TPoint{edited.Right + 2, mid.Y}
                      : s.Row < 2 ? TPoint{mid.X, edited.Top - 2}
                                  : TPoint{mid.X, edited.Bottom + 2};
    const TPoint screen = Grid->ClientToScreen(at);
    ASSERT_TRUE(frame->RegionContains({screen.X - frame->Left(), screen.Y - frame->Top()}));
    const TGridCoord beneath = Grid->MouseToCell(at.X, at.Y);
    ASSERT_EQ(beneath.X, s.Col);
    ASSERT_EQ(beneath.Y, s.Row);
    Hands.Click(*Grid, at);
    EXPECT_EQ(Grid->Col(), s.Col);
    EXPECT_EQ(Grid->Row(), s.Row);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_FALSE(frame->Visible());
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridClick, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
