/*
 * Checks keyboard handling of the grid: the order in which OnKeyDown, OnKeyPress and check box
 * events fire, Home and End under each mode and footer style, Space on check boxes, Tab walking,
 * wrapping and appending, Ctrl+A, snake and loop cursor advance, typing into the editor and the
 * keypad decimal key. The fixture logs each event as a string in Log, so tests compare order as
 * well as content. TKeyPanel notes the key-down messages its child grid passes on.
 */
#include "ProGridFixture.h"

#include "platform/Locale.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A panel that notes the key messages it receives.
class TKeyPanel : public TPanel {
public:
  using TPanel::TPanel;
  // The WParam of each WM_KEYDOWN that reaches the panel, in arrival order, before TPanel handles
  // it.
  std::vector<unsigned> Keys;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_KEYDOWN) Keys.push_back(static_cast<unsigned>(Message.WParam));
    TPanel::WndProc(Message);
  }
};

// Six columns and ten rows leave normal cells in columns 1..5 and rows 1..9, the coordinates the
// expected cells use.
class ProGridKeys : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    // Key events log the key code, so "down 65" is the virtual key and "press 97" the character
    // typed.
    Grid->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
      Log.push_back("down " + std::to_string(Key));
    };
    Grid->OnKeyPress = [this](TObject*, WideChar& Key) { Log.push_back("press " + std::to_string(Key)); };
    Grid->OnCheckBoxChange = [this](TObject*, int c, int r, bool s) {
      Log.push_back(Event("change", c, r, s));
    };
    Grid->OnCheckBoxClick = [this](TObject*, int c, int r, bool s) {
      Log.push_back(Event("click", c, r, s));
    };
    Grid->SetFocus();
  }
  // The check box state arrives as a bool and is logged as 0 or 1.
  static std::string Event(const char* what, int c, int r, int v) {
    return std::string(what) + " " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(v);
  }
  void Press(std::uint16_t key, TShiftState shift = 0) { Headless::PressKey(*Grid, key, shift); }
  void Editing() { Grid->SetOptions(Grid->Options() | goEditing); }
  TGridCoord Cell() const { return {Grid->Col(), Grid->Row()}; }
  std::vector<std::string> Log;
};

// Without goEditing, Enter reaches both handlers as key 13 but does not move the current cell.
TEST_F(ProGridKeys, EnterWithoutEditingIsSwallowedButItsCharacterArrives) {
  Grid->FocusCell(2, 3);
  Press(VK_RETURN);
  EXPECT_EQ(Log, (std::vector<std::string>{"down 13", "press 13"}));
  EXPECT_EQ(Cell(), (TGridCoord{2, 3}));
}

// Each case starts from cell 3,4. A column mode moves within row 4 and row modes keep column 3. A
// fixed footer or a fixed-last-row floating footer takes row 9, so End stops at 8; the panel
// footer styles take no row, so End reaches 9.
TEST_F(ProGridKeys, HomeAndEnd) {
  struct TCase {
    const char* name;
    THomeEndAction mode;
    std::uint16_t key;
    TShiftState shift;
    int footers;
    TGridCoord to;
    TGridRect selection;
    std::optional<TFooterStyle> floating = std::nullopt; // a floating footer of that style
  };
  const TCase cases[] = {
      {"Home", heFirstLastColumn, VK_HOME, 0, 0, {1, 4}, {1, 4, 1, 4}},
      {"End", heFirstLastColumn, VK_END, 0, 0, {5, 4}, {5, 4, 5, 4}},
      {"Shift+Home selects back to the first column",
       heFirstLastColumn,
       VK_HOME,
       ssShift,
       0,
       {1, 4},
       {1, 4, 3, 4}},
      {"Shift+End selects to the last column", heFirstLastColumn, VK_END, ssShift, 0, {5, 4}, {3, 4, 5, 4}},
      {"Ctrl+Home", heFirstLastColumn, VK_HOME, ssCtrl, 0, {1, 1}, {1, 1, 1, 1}},
      {"Ctrl+End is the runtime grid's", heFirstLastColumn, VK_END, ssCtrl, 0, {5, 9}, {5, 9, 5, 9}},
      {"Home, first cell", heFirstLastCell, VK_HOME, 0, 0, {1, 1}, {1, 1, 1, 1}},
      {"End, last cell", heFirstLastCell, VK_END, 0, 0, {5, 9}, {5, 9, 5, 9}},
      {"Home, first row", heFirstLastRow, VK_HOME, 0, 0, {3, 1}, {3, 1, 3, 1}},
      {"End, last row", heFirstLastRow, VK_END, 0, 0, {3, 9}, {3, 9, 3, 9}},
      {"End, last row above the footer", heFirstLastRow, VK_END, 0, 1, {3, 8}, {3, 8, 3, 8}},
      // Only a fixed-last-row floating footer is a row; the other styles are a panel below the rows.
      {"End, last row above a floating footer row",
       heFirstLastRow,
       VK_END,
       0,
       0,
       {3, 8},
       {3, 8, 3, 8},
       fsFixedLastRow},
      {"End, last row above a column preview footer",
       heFirstLastRow,
       VK_END,
       0,
       0,
       {3, 9},
       {3, 9, 3, 9},
       fsColumnPreview},
      {"End, last row above a template footer",
       heFirstLastRow,
       VK_END,
       0,
       0,
       {3, 9},
       {3, 9, 3, 9},
       fsCustomPreview},
      {"End, last row above a painted footer",
       heFirstLastRow,
       VK_END,
       0,
       0,
       {3, 9},
       {3, 9, 3, 9},
       fsCustomPaint},
      {"Shift+End, rows", heFirstLastRow, VK_END, ssShift, 0, {5, 9}, {0, 4, 5, 9}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log.clear();
    Grid->Navigation().SetHomeEndKey(c.mode);
    // Footers and floating footer style are reset for every case so that one case's footer does
    // not carry into the next.
    Grid->SetFixedFooters(c.footers);
    Grid->FloatingFooter().SetFooterStyle(c.floating.value_or(fsFixedLastRow));
    Grid->FloatingFooter().SetVisible(c.floating.has_value());
    Grid->MoveCurrentCell(3, 4);
    Press(c.key, c.shift);
    EXPECT_EQ(Cell(), c.to);
    EXPECT_EQ(Grid->Selection(), c.selection);
    EXPECT_EQ(Log.front(), "down " + std::to_string(c.key)) << "OnKeyDown fires once";
    // The key-down entry appears exactly once, so the key is not handed on twice.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), Log.front()), 1);
    Grid->FloatingFooter().SetVisible(false);
  }
}

TEST_F(ProGridKeys, SpaceTogglesADataCheckBoxWhereItMayBeEdited) {
  Editing();
  for (int r = 1; r <= 3; ++r) {
    Grid->SetCells(2, r, "N");
    Grid->AddCheckBox(2, r, false, true);
  }
  // Rows 2 and 3 are read-only: with checks not always active, Space leaves row 2 unchanged; with
  // them always active, row 3 toggles despite being read-only.
  Grid->CellProperties(2, 2)->SetReadOnly(true);
  Grid->CellProperties(2, 3)->SetReadOnly(true);
  Grid->ControlLook().SetCheckAlwaysActive(false);

  Grid->MoveCurrentCell(2, 1);
  Press(VK_SPACE);
  EXPECT_EQ(Grid->Cells(2, 1), "Y");
  // The check box events come before the key events, so the toggle happens before the handlers see
  // Space.
  EXPECT_EQ(Log, (std::vector<std::string>{"change 2 1 1", "click 2 1 1", "down 32", "press 32"}))
      << "toggled before the runtime grid sees the key";
  EXPECT_FALSE(Grid->EditorMode()) << "a check box cell opens no editor";

  Log.clear();
  Grid->MoveCurrentCell(2, 2);
  Press(VK_SPACE);
  EXPECT_EQ(Grid->Cells(2, 2), "N") << "read-only";
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "click 2 2 1"), 0);

  Grid->ControlLook().SetCheckAlwaysActive(true);
  Log.clear();
  Grid->MoveCurrentCell(2, 3);
  Press(VK_SPACE);
  EXPECT_EQ(Grid->Cells(2, 3), "Y") << "checks always active";
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "click 2 3 1"), 1);
}

TEST_F(ProGridKeys, TabWalk) {
  Grid->SetOptions(Grid->Options() | goTabs);
  // Without auto edit, moving by Tab opens no editor, so only the current cell changes.
  Grid->Navigation().SetAdvanceAutoEdit(false);
  Grid->MoveCurrentCell(5, 9);
  Press(VK_TAB);
  EXPECT_EQ(Cell(), (TGridCoord{1, 1})) << "the last cell wraps to the first";
  Press(VK_TAB, ssShift);
  EXPECT_EQ(Cell(), (TGridCoord{5, 9})) << "and back";

  // An OnKeyDown that changes Tab stops the move.
  Grid->OnKeyDown = [](TObject*, std::uint16_t& Key, TShiftState) {
    // Setting Key to 0 consumes the Tab: TabNavigate still reports it handled, but the cell stays.
    if (Key == VK_TAB) Key = 0;
  };
  Grid->MoveCurrentCell(2, 2);
  EXPECT_TRUE(Grid->TabNavigate(false));
  EXPECT_EQ(Cell(), (TGridCoord{2, 2}));
  Grid->OnKeyDown = nullptr;

  // Read-only cells are skipped while editing.
  Editing();
  // Cells 2,2 and 3,2 are read-only, so Tab from 1,2 lands on 4,2.
  Grid->CellProperties(2, 2)->SetReadOnly(true);
  Grid->CellProperties(3, 2)->SetReadOnly(true);
  Grid->MoveCurrentCell(1, 2);
  Grid->TabNavigate(false);
  EXPECT_EQ(Cell(), (TGridCoord{4, 2}));
}

TEST_F(ProGridKeys, TabAtTheEndHandsOnOrAppends) {
  auto* panel = new TKeyPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(0, 0, 480, 380);
  Grid->SetParent(panel);
  Grid->SetOptions(Grid->Options() | goTabs);
  Grid->Navigation().SetAdvanceAutoEdit(false);

  // At the last cell Tab leaves the grid: TabNavigate returns false and the parent panel receives
  // a Tab key.
  Grid->Navigation().SetTabToNextAtEnd(true);
  Grid->MoveCurrentCell(5, 9);
  EXPECT_FALSE(Grid->TabNavigate(false));
  Application->ProcessMessages();
  EXPECT_EQ(panel->Keys, (std::vector<unsigned>{VK_TAB})) << "the parent gets a Tab key";

  Grid->Navigation().SetTabToNextAtEnd(false);
  // With AdvanceInsert, Tab at the last cell appends row 10, tells OnAutoAddRow its index and
  // moves to its first normal cell.
  Grid->Navigation().SetAdvanceInsert(true);
  std::vector<int> added;
  Grid->OnAutoAddRow = [&](TObject*, int r) { added.push_back(r); };
  Grid->MoveCurrentCell(5, 9);
  EXPECT_TRUE(Grid->TabNavigate(false));
  EXPECT_EQ(Grid->RowCount(), 11);
  EXPECT_EQ(added, std::vector<int>{10});
  EXPECT_EQ(Cell(), (TGridCoord{1, 10}));

  // A floating footer panel takes no row: Tab at the end of the last row appends below it.
  for (const TFooterStyle style : {fsColumnPreview, fsCustomPreview, fsCustomPaint}) {
    SCOPED_TRACE("footer style " + std::to_string(style));
    // Back to ten rows so 5,9 is again the last cell for each style.
    Grid->SetRowCount(10);
    Grid->FloatingFooter().SetFooterStyle(style);
    Grid->FloatingFooter().SetVisible(true);
    added.clear();
    Grid->MoveCurrentCell(5, 9);
    EXPECT_TRUE(Grid->TabNavigate(false));
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(added, std::vector<int>{10});
    EXPECT_EQ(Cell(), (TGridCoord{1, 10}));
    Grid->FloatingFooter().SetVisible(false);
  }
  Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
}

TEST_F(ProGridKeys, TabOverAGridWithoutEditableCellsReturnsAndStays) {
  // With 20 columns and 100000 rows and no cell editable, Tab must search the whole grid and come
  // back to the start cell in both directions.
  Grid->SetColCount(20);
  Grid->SetRowCount(100000);
  Grid->SetOptions(Grid->Options() | goEditing | goTabs);
  Grid->OnCanEditCell = [](TObject*, int, int, bool& CanEdit) { CanEdit = false; };
  Grid->MoveCurrentCell(3, 50);
  Grid->SetOptions(Grid->Options() | goEditing); // selecting may have switched it off
  EXPECT_TRUE(Grid->TabNavigate(false));
  EXPECT_EQ(Cell(), (TGridCoord{3, 50}));
  EXPECT_TRUE(Grid->TabNavigate(true));
  EXPECT_EQ(Cell(), (TGridCoord{3, 50}));
}

// With one fixed footer row at 9, Ctrl+A selects columns 1..5 and rows 1..8, leaving out the fixed
// column, the header row and the footer.
TEST_F(ProGridKeys, CtrlASelectsExactlyTheNormalCells) {
  Grid->SetFixedFooters(1);
  Grid->MoveCurrentCell(2, 2);
  Press('A', ssCtrl);
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 8}));
}

TEST_F(ProGridKeys, SnakeWrapsToTheNextAndPreviousRow) {
  // Snake advance leaves the last column of a row for the first of the next row, and Left from
  // there goes back.
  Grid->Navigation().SetCursorAdvance(caSnake);
  Grid->MoveCurrentCell(5, 3);
  Press(VK_RIGHT);
  EXPECT_EQ(Cell(), (TGridCoord{1, 4}));
  Press(VK_LEFT);
  EXPECT_EQ(Cell(), (TGridCoord{5, 3}));
  Grid->Navigation().SetCursorAdvance(caLoop);
  Grid->MoveCurrentCell(5, 3);
  Press(VK_RIGHT);
  EXPECT_EQ(Cell(), (TGridCoord{1, 3})) << "a loop wraps in the row";
}

TEST_F(ProGridKeys, TypingOpensTheEditorWithTheCharacter) {
  Editing();
  Grid->MoveCurrentCell(2, 2);
  Press('A');
  // 'A' without Shift is logged as key 65 and typed as 'a' (97), which opens the editor and
  // becomes its text.
  EXPECT_EQ(Log, (std::vector<std::string>{"down 65", "press 97"}));
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(Grid->InplaceEditor()->Visible());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "a");
  EXPECT_EQ(Grid->StartEditChar(), u'a');
}

TEST_F(ProGridKeys, KeypadDecimalTypesTheLocaleSeparator) {
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  // The locale is set to a comma just before each keypad press and reset right after it, before
  // any assertion can return, so later tests keep the default.
  SetFormatSettings(comma);
  Editing();
  // With Excel-style separators on, the keypad decimal key types the locale's separator, here ",".
  Grid->SetExcelStyleDecimalSeparator(true);
  Grid->MoveCurrentCell(2, 2);
  Press(VK_DECIMAL);
  ResetFormatSettings();
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  EXPECT_EQ(Grid->InplaceEditor()->Text(), ",");

  Grid->HideEditor();
  Grid->SetExcelStyleDecimalSeparator(false);
  SetFormatSettings(comma);
  Grid->MoveCurrentCell(3, 2);
  Press(VK_DECIMAL);
  ResetFormatSettings();
  EXPECT_EQ(Grid->InplaceEditor()->Text(), ".") << "without the setting the key types its own";
}

} // namespace
