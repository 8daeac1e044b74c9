// A combo cell's change is a person taking another item, nothing else. A key or wheel notch that
// moves no item (at an end of the list, or with the list open) changes nothing and tells nothing;
// an editor opened on a text that is none of its items takes none, whichever way it is left, and
// the item the program prefers is shown but not stored; Alt+Up opens and closes the list as
// Alt+Down does; a dropped list leaves the edit open; Esc leaves every cell of the row as it was,
// a hidden column's too; each take tells each event once. Driven headless.
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"

#include "EditGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Greek[] = {"alpha", "beta", "gamma", "delta"};
constexpr int List_Col = 1, Edit_Col = 2;

// What a take tells, in order: the text, the item, the item's object.
std::vector<std::string> Take(int item) {
  const std::string s = std::to_string(item) + " " + Greek[item];
  return {"edit " + std::string(Greek[item]), "combo " + s, "object " + s};
}

// Column 1 picks from alpha, beta, gamma and delta, column 2 suggests them, column 3 takes text;
// Tab moves between the cells. Every change the grid tells is written down.
class GridComboTakes : public TEditGridTest {
protected:
  GridComboTakes() : TEditGridTest({460, 240, 5, 5, 260}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    Grid->SetOptions(Grid->Options() | goTabs);
    for (int c : {List_Col, Edit_Col}) {
      TGridColumnItem& item = *Grid->Columns().Items(c);
      item.SetEditor(c == List_Col ? edComboList : edComboEdit);
      for (const char* s : Greek)
        item.ComboItems().Add(s);
    }
    Grid->OnComboChange = [this](TObject*, int, int, int i, const std::string& s) {
      Told.push_back("combo " + std::to_string(i) + " " + s);
    };
    Grid->OnComboObjectChange = [this](TObject*, int, int, int i, const std::string& s, TObject*) {
      Told.push_back("object " + std::to_string(i) + " " + s);
    };
    Grid->OnEditChange = [this](TObject*, int, int, const std::string& s) { Told.push_back("edit " + s); };
  }
  void Enter(int col) {
    Grid->SetFocus();
    Grid->GotoCell(col, 1);
    Application->ProcessMessages();
  }
  // Cell (col, 1) holding `text`, its editor opened by F2 as the user does; nullptr (with the
  // failure told) when no combo has the keys. What the grid told before is forgotten.
  TGridCombo* OpenByF2(int col, const std::string& text) {
    Grid->SetCells(col, 1, text);
    Enter(col);
    Headless::PressKey(*Form, VK_F2);
    return Opened();
  }
  // The same opened by a click on the current cell.
  TGridCombo* OpenByClick(int col, const std::string& text) {
    Grid->SetCells(col, 1, text);
    Enter(col);
    ClickAt(col, 1);
    return Opened();
  }
  TGridCombo* Opened() {
    Told.clear();
    TGridCombo* combo = Grid->EditCombo();
    if (combo && combo->Visible() && combo->Focused()) return combo;
    ADD_FAILURE() << "no combo editor has the keys";
    return nullptr;
  }
  // A click in the middle of a cell.
  void ClickAt(int col, int row) {
    const TRect cell = Grid->CellRect(col, row);
    const TPoint at{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    Headless::MouseMove(*Grid, at);
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  // One notch over the combo's text (negative: towards the user).
  static void Notch(TGridCombo& combo, int delta) {
    Headless::MouseWheel(combo, {10, combo.Height() / 2}, delta);
    Application->ProcessMessages();
  }
  void Key(std::uint16_t key, TShiftState shift = 0) {
    Headless::PressKey(*Form, key, shift);
    Application->ProcessMessages();
  }
  std::vector<std::string> Told;
};

// ---- a key or notch with the list closed

// A key, or a notch of the wheel (Key 0; negative: towards the user).
struct TAct {
  std::uint16_t Key;
  int Notch;
};
constexpr TAct Press(std::uint16_t key) {
  return {key, 0};
}
constexpr TAct Towards{0, -120}, Away{0, 120};

struct TEndRow {
  const char* Name;
  int Col;
  const char* Before;
  TAct Act;
  int Taken; // the item the act takes, -1: none (the combo shows what it showed)
};
void PrintTo(const TEndRow& row, std::ostream* os) {
  *os << row.Name;
}

// Each key that moves a closed list's item and each way of the wheel, at the end it cannot pass
// and one step inside it, on the list's last and first items and on no item at all; the wheel over
// a closed editable combo, whose closed keys end the edit instead.
constexpr TEndRow End_Rows[] = {
    {"List_Last_Down", List_Col, "delta", Press(VK_DOWN), -1},
    {"List_Last_End", List_Col, "delta", Press(VK_END), -1},
    {"List_Last_PageDown", List_Col, "delta", Press(VK_NEXT), -1},
    {"List_Last_Towards", List_Col, "delta", Towards, -1},
    {"List_Last_Up", List_Col, "delta", Press(VK_UP), 2},
    {"List_Last_Away", List_Col, "delta", Away, 2},
    {"List_First_Up", List_Col, "alpha", Press(VK_UP), -1},
    {"List_First_Home", List_Col, "alpha", Press(VK_HOME), -1},
    {"List_First_PageUp", List_Col, "alpha", Press(VK_PRIOR), -1},
    {"List_First_Away", List_Col, "alpha", Away, -1},
    {"List_First_Down", List_Col, "alpha", Press(VK_DOWN), 1},
    {"List_First_Towards", List_Col, "alpha", Towards, 1},
    {"List_None_Up", List_Col, "", Press(VK_UP), -1},
    {"List_None_Away", List_Col, "", Away, -1},
    {"List_None_Down", List_Col, "", Press(VK_DOWN), 0},
    {"List_None_Towards", List_Col, "", Towards, 0},
    {"Edit_Last_Towards", Edit_Col, "delta", Towards, -1},
    {"Edit_Last_Away", Edit_Col, "delta", Away, 2},
    {"Edit_First_Away", Edit_Col, "alpha", Away, -1},
    {"Edit_First_Towards", Edit_Col, "alpha", Towards, 1},
    {"Edit_Unchanged", Edit_Col, "beta", Press(0), -1},
    {"List_Unchanged", List_Col, "beta", Press(0), -1},
};

class GridComboEnds : public GridComboTakes, public ::testing::WithParamInterface<TEndRow> {};

// The item taken is told once, and Enter stores it; what moves nothing tells nothing, not even at
// Enter, and leaves the cell as it was.
TEST_P(GridComboEnds, OnlyAMoveChangesAndTellsOnce) {
  const TEndRow& row = GetParam();
  TGridCombo* combo = OpenByF2(row.Col, row.Before);
  ASSERT_NE(combo, nullptr);
  if (row.Act.Notch)
    Notch(*combo, row.Act.Notch);
  else if (row.Act.Key)
    Key(row.Act.Key);
  const std::string shown = row.Taken >= 0 ? Greek[row.Taken] : row.Before;
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), shown);
  const std::vector<std::string> told = row.Taken >= 0 ? Take(row.Taken) : std::vector<std::string>{};
  EXPECT_EQ(Told, told);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->Visible()) << "Enter ends the edit";
  EXPECT_EQ(Grid->Cells(row.Col, 1), shown);
  EXPECT_EQ(Told, told) << "Enter tells nothing more";
}

INSTANTIATE_TEST_SUITE_P(Rows, GridComboEnds, ::testing::ValuesIn(End_Rows),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---- opening is not choosing

enum class TOpener { F2, Click };
enum class TLeave { Tab, ShiftTab, Enter, Left, Right, GridDown, ClickCell, ClickOther, Esc };

struct TOpenRow {
  const char* Name;
  const char* Before; // none of the items
  int Preferred;      // the program's preferred item (SetComboSelection), -1: none
  TOpener Opener;
  TLeave Leave;
};
void PrintTo(const TOpenRow& row, std::ostream* os) {
  *os << row.Name;
}

// Every way out of the editor (GridDown: Down where the grid takes Up and Down), on an empty cell
// opened by F2; a text none of the items names and a click to open, by the main ways; the item the
// program prefers, by the ways that keep what the combo shows.
constexpr TOpenRow Open_Rows[] = {
    {"Empty_Tab", "", -1, TOpener::F2, TLeave::Tab},
    {"Empty_ShiftTab", "", -1, TOpener::F2, TLeave::ShiftTab},
    {"Empty_Enter", "", -1, TOpener::F2, TLeave::Enter},
    {"Empty_Left", "", -1, TOpener::F2, TLeave::Left},
    {"Empty_Right", "", -1, TOpener::F2, TLeave::Right},
    {"Empty_GridDown", "", -1, TOpener::F2, TLeave::GridDown},
    {"Empty_ClickCell", "", -1, TOpener::F2, TLeave::ClickCell},
    {"Empty_ClickOther", "", -1, TOpener::F2, TLeave::ClickOther},
    {"Empty_Esc", "", -1, TOpener::F2, TLeave::Esc},
    {"Empty_Click_Tab", "", -1, TOpener::Click, TLeave::Tab},
    {"Empty_Click_Enter", "", -1, TOpener::Click, TLeave::Enter},
    {"Other_Tab", "zz", -1, TOpener::F2, TLeave::Tab},
    {"Other_Enter", "zz", -1, TOpener::F2, TLeave::Enter},
    {"Other_Right", "zz", -1, TOpener::F2, TLeave::Right},
    {"Other_GridDown", "zz", -1, TOpener::F2, TLeave::GridDown},
    {"Other_ClickCell", "zz", -1, TOpener::F2, TLeave::ClickCell},
    {"Other_Click_ClickOther", "zz", -1, TOpener::Click, TLeave::ClickOther},
    {"Preferred_Tab", "zz", 2, TOpener::F2, TLeave::Tab},
    {"Preferred_Enter", "zz", 2, TOpener::F2, TLeave::Enter},
    {"Preferred_Left", "zz", 2, TOpener::F2, TLeave::Left},
    {"Preferred_GridDown", "zz", 2, TOpener::F2, TLeave::GridDown},
    {"Preferred_ClickCell", "zz", 2, TOpener::F2, TLeave::ClickCell},
    {"Preferred_Click_ClickOther", "zz", 2, TOpener::Click, TLeave::ClickOther},
};

// Mended: an editor opened on a text that names no item chose the list's first item and told of
// it, and the edit then stored that item, which nobody chose, in the cell and its row.
class GridComboOpening : public GridComboTakes, public ::testing::WithParamInterface<TOpenRow> {};

TEST_P(GridComboOpening, TakesNoItemAndLeavesTheCellAsItWas) {
  const TOpenRow& row = GetParam();
  Grid->SetComboSelection(row.Preferred);
  if (row.Leave == TLeave::GridDown) Grid->Navigation().SetComboGetUpDown(false);
  Grid->SetCells(3, 1, "text");
  TGridCombo* combo =
      row.Opener == TOpener::F2 ? OpenByF2(List_Col, row.Before) : OpenByClick(List_Col, row.Before);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), row.Preferred >= 0 ? Greek[row.Preferred] : "") << "what the combo shows";
  switch (row.Leave) {
  case TLeave::Tab:
    Key(VK_TAB);
    break;
  case TLeave::ShiftTab:
    Key(VK_TAB, ssShift);
    break;
  case TLeave::Enter:
    Key(VK_RETURN);
    break;
  case TLeave::Left:
    Key(VK_LEFT);
    break;
  case TLeave::Right:
    Key(VK_RIGHT);
    break;
  case TLeave::GridDown:
    Key(VK_DOWN);
    break;
  case TLeave::ClickCell:
    ClickAt(3, 2);
    break;
  case TLeave::ClickOther:
    Headless::Click(*Other);
    break;
  case TLeave::Esc:
    Key(VK_ESCAPE);
    break;
  }
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible()) << "the edit has ended";
  EXPECT_EQ(Grid->Cells(List_Col, 1), row.Before) << "nothing taken, nothing stored";
  EXPECT_EQ(Grid->Cells(3, 1), "text");
  EXPECT_TRUE(Told.empty()) << "nothing is told";
}

INSTANTIATE_TEST_SUITE_P(Rows, GridComboOpening, ::testing::ValuesIn(Open_Rows),
                         [](const auto& row) { return std::string(row.param.Name); });

// Only a person's pick stores an item: Down and Up back to the item the program prefers take it.
TEST_F(GridComboTakes, ThePreferredItemIsStoredOnceThePersonTakesIt) {
  Grid->SetComboSelection(2);
  TGridCombo* combo = OpenByF2(List_Col, "zz");
  ASSERT_NE(combo, nullptr);
  Key(VK_DOWN);
  Key(VK_UP);
  std::vector<std::string> told = Take(3);
  for (const std::string& s : Take(2))
    told.push_back(s);
  EXPECT_EQ(Told, told);
  Key(VK_RETURN);
  EXPECT_EQ(Grid->Cells(List_Col, 1), "gamma");
}

// Tab through an empty combo cell (3) between two text cells, where each cell opens its editor as
// Tab reaches it, and back.
TEST_F(GridComboTakes, TabbingThroughAnEmptyComboCellStoresNothing) {
  Grid->SetOptions(Grid->Options() | goAlwaysShowEditor);
  Grid->Columns().Items(Edit_Col)->SetEditor(edNormal);
  TGridColumnItem& item = *Grid->Columns().Items(3);
  item.SetEditor(edComboList);
  item.ComboItems().Assign(Grid->Columns().Items(List_Col)->ComboItems());
  Enter(Edit_Col);
  for (TShiftState shift : {TShiftState(0), TShiftState(ssShift)}) {
    SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
    Key(VK_TAB, shift);
    EXPECT_EQ(Cell(), (TGridCoord{3, 1}));
    EXPECT_TRUE(Grid->EditCombo()->Visible()) << "Tab opened the empty cell's editor";
    Key(VK_TAB, shift);
    EXPECT_EQ(Cell(), (TGridCoord{shift ? Edit_Col : 4, 1}));
    EXPECT_EQ(Grid->Cells(3, 1), "") << "nothing taken, nothing stored";
  }
  EXPECT_TRUE(Told.empty());
}

// An item's name typed over the text of an editable combo: each change of the text is told once,
// the end of the edit tells nothing more (no item is taken by typing), whether Enter stores the
// text or Esc leaves the cell as it was.
TEST_F(GridComboTakes, ATypedItemNameIsToldOnceAsText) {
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "Esc");
    TGridCombo* combo = OpenByF2(Edit_Col, "beta");
    ASSERT_NE(combo, nullptr);
    combo->SetSelStart(0);
    combo->SetSelLength(4);
    Headless::TypeText(*Form, "gamma");
    Key(enter ? VK_RETURN : VK_ESCAPE);
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(Grid->Cells(Edit_Col, 1), enter ? "gamma" : "beta");
    EXPECT_EQ(Told, (std::vector<std::string>{"edit g", "edit ga", "edit gam", "edit gamm", "edit gamma"}));
  }
}

// ---- Alt+Up and Alt+Down

struct TAltRow {
  const char* Name;
  int Col;
  std::uint16_t Opener, Closer; // with Alt
  bool Moved;                   // Down while the list is open
};
void PrintTo(const TAltRow& row, std::ostream* os) {
  *os << row.Name;
}

// Each of the two keys opens the list and each closes it, in a list and in an editable combo;
// closing keeps an item looked at.
constexpr TAltRow Alt_Rows[] = {
    {"List_AltUp_AltUp", List_Col, VK_UP, VK_UP, false},
    {"List_AltUp_AltDown", List_Col, VK_UP, VK_DOWN, false},
    {"List_AltDown_AltUp", List_Col, VK_DOWN, VK_UP, false},
    {"List_AltUp_Down_AltUp", List_Col, VK_UP, VK_UP, true},
    {"Edit_AltUp_AltUp", Edit_Col, VK_UP, VK_UP, false},
    {"Edit_AltUp_AltDown", Edit_Col, VK_UP, VK_DOWN, false},
    {"Edit_AltDown_AltUp", Edit_Col, VK_DOWN, VK_UP, false},
    {"Edit_AltUp_Down_AltUp", Edit_Col, VK_UP, VK_UP, true},
};

class GridComboAltKeys : public GridComboTakes, public ::testing::WithParamInterface<TAltRow> {};

TEST_P(GridComboAltKeys, OpenAndCloseTheListAndEndNoEdit) {
  const TAltRow& row = GetParam();
  TGridCombo* combo = OpenByF2(row.Col, "beta");
  ASSERT_NE(combo, nullptr);
  Key(row.Opener, ssAlt);
  EXPECT_TRUE(combo->DroppedDown()) << "the list opens";
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), "beta");
  if (row.Moved) Key(VK_DOWN);
  EXPECT_TRUE(Told.empty()) << "opening and looking tell nothing";
  Key(row.Closer, ssAlt);
  EXPECT_FALSE(combo->DroppedDown()) << "the list closes";
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), row.Moved ? "gamma" : "beta");
  EXPECT_EQ(Told, row.Moved ? Take(2) : std::vector<std::string>{});
  EXPECT_EQ(Grid->Cells(row.Col, 1), "beta") << "the cell changes when the edit ends";
  Key(VK_ESCAPE);
  EXPECT_EQ(Grid->Cells(row.Col, 1), "beta");
}

INSTANTIATE_TEST_SUITE_P(Rows, GridComboAltKeys, ::testing::ValuesIn(Alt_Rows),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---- the open list

// Seven looks through the open list and Enter: one take, told once.
TEST_F(GridComboTakes, SevenLooksThenEnterTellOnce) {
  TGridCombo* combo = OpenByF2(List_Col, "beta");
  ASSERT_NE(combo, nullptr);
  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  for (std::uint16_t look : {VK_HOME, VK_END, VK_UP, std::uint16_t('G'), VK_DOWN, VK_NEXT, VK_PRIOR})
    Key(look);
  EXPECT_TRUE(Told.empty()) << "looking tells nothing";
  Key(VK_RETURN);
  EXPECT_EQ(Grid->Cells(List_Col, 1), "alpha");
  EXPECT_EQ(Told, Take(0));
}

// The wheel over a combo whose list is open changes nothing and tells nothing; Esc then leaves the
// cell as it was.
TEST_F(GridComboTakes, TheWheelOverAnOpenListChangesNothing) {
  TGridCombo* combo = OpenByF2(List_Col, "beta");
  ASSERT_NE(combo, nullptr);
  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  for (int delta : {-120, -120, 120})
    Notch(*combo, delta);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_TRUE(Told.empty());
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(List_Col, 1), "beta");
  EXPECT_TRUE(Told.empty());
}

// With a pick ending the edit (DirectComboClose), a list dropped by a press outside it is no pick:
// the list closes and the edit goes on, on the item it had.
TEST_F(GridComboTakes, ADroppedListEndsNoDirectComboEdit) {
  Grid->MouseActions().SetDirectComboClose(true);
  TGridCombo* combo = OpenByF2(List_Col, "beta");
  ASSERT_NE(combo, nullptr);
  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  Key(VK_DOWN);
  // The form's bare ground, right of the edit box below the grid.
  const TPoint bare{Other->Left() + Other->Width() + 100, Other->Top() + 5};
  Headless::MouseDown(*Form, bare);
  Headless::MouseUp(*Form, bare);
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_EQ(Grid->Cells(List_Col, 1), "beta");
  EXPECT_TRUE(Told.empty());
}

// A grid whose column 3 is hidden and whose combo change sets its last column (4): PageDown takes
// the next item, whose change sets column 4; Esc leaves every cell of the row as it was.
TEST_F(GridComboTakes, EscLeavesAHiddenColumnsRowAsItWas) {
  Grid->HideColumn(3);
  Grid->OnComboChange = [this](TObject*, int, int row, int, const std::string& s) {
    Grid->SetCells(4, row, s);
  };
  Grid->SetCells(3, 1, "hidden");
  Grid->SetCells(4, 1, "held");
  TGridCombo* combo = OpenByF2(List_Col, "alpha");
  ASSERT_NE(combo, nullptr);
  Key(VK_NEXT);
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_EQ(Grid->Cells(4, 1), "beta") << "the change set the last column";
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(List_Col, 1), "alpha");
  EXPECT_EQ(Grid->Cells(3, 1), "hidden");
  EXPECT_EQ(Grid->Cells(4, 1), "held");
}

} // namespace
