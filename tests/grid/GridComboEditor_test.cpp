// The combo and check-box editors at the edges: typed picks reported by real column, closing keys
// of editable and list combos, the walk out at the text's edges, list width, remembered texts.
#include "grid/GridCheckBox.h"
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"

#include "EditGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Columns 1 and 2 get a list-only combo and an editable combo, each holding alpha, beta and gamma.
// Every combo change is logged as "combo col,row index text".
class GridComboEditor : public TEditGridTest {
protected:
  GridComboEditor() : TEditGridTest({460, 240, 5, 5, 260}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    for (int c : {1, 2}) {
      TGridColumnItem& item = *Grid->Columns().Items(c);
      item.SetEditor(c == 1 ? edComboList : edComboEdit);
      for (const char* s : {"alpha", "beta", "gamma"})
        item.ComboItems().Add(s);
    }
    // For example, picking item 1 in real column 3, row 1 logs "combo 3,1 1 beta".
    Grid->OnComboChange = [this](TObject*, int col, int row, int i, const std::string& s) {
      Log.push_back("combo " + std::to_string(col) + "," + std::to_string(row) + " " + std::to_string(i) +
                    " " + s);
    };
  }
  // The combo is returned even when it is not visible, so the test carries on after the failed
  // expectation.
  TGridCombo* Open(int ACol, int ARow) {
    ShowEditorAt(ACol, ARow);
    TGridCombo* combo = Grid->EditCombo();
    EXPECT_TRUE(combo->Visible());
    return combo;
  }
  // Cell ACol,1 holding "beta" opened by F2, as the user does; nullptr when no combo took the keys.
  TGridCombo* OpenByF2(int ACol) {
    // beta is item 1, so one Down press reaches gamma.
    Grid->SetCells(ACol, 1, "beta");
    Grid->SetFocus();
    Grid->GotoCell(ACol, 1);
    Application->ProcessMessages();
    Headless::PressKey(*Form, VK_F2);
    TGridCombo* combo = Grid->EditCombo();
    // Keys in these tests go to the form and so reach whichever control has focus; a combo that is
    // shown but unfocused would not see them.
    return combo->Visible() && combo->Focused() ? combo : nullptr;
  }
};

// The first press on the current cell opens its editor, so the second press of the user's double
// click reaches the editor: each kind reports it as the cell's double click, once.
TEST_F(GridComboEditor, ADoubleClickOnTheCurrentCellReportsTheCellWhateverEditorTheFirstPressOpened) {
  std::vector<TGridCoord> clicks;
  // The handler receives the row before the column, so the pair is stored in column-then-row order
  // for comparison.
  Grid->OnDblClickCell = [&](TObject* Sender, int ARow, int ACol) {
    EXPECT_EQ(Sender, Grid);
    clicks.push_back({ACol, ARow});
  };
  // Column 3 keeps the text editor in this fixture.
  for (int col : {1, 2, 3}) { // list combo, editable combo, text
    SCOPED_TRACE(col);
    clicks.clear();
    Grid->SetFocus();
    Grid->GotoCell(col, 2);
    Application->ProcessMessages();
    const TRect cell = Grid->CellRect(col, 2);
    ASSERT_TRUE(Headless::DoubleClick(*Grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
    EXPECT_EQ(clicks, (std::vector<TGridCoord>{{col, 2}}));
    // The editor is hidden and Esc is pressed so that each column starts from a closed editor.
    Grid->HideInplaceEdit();
    Headless::PressKey(*Grid, VK_ESCAPE);
  }
}

TEST_F(GridComboEditor, AKeyThatChangesThePickReportsTheRealColumn) {
  TGridColumnItem& item = *Grid->Columns().Items(3);
  item.SetEditor(edComboList);
  item.ComboItems().Assign(Grid->Columns().Items(1)->ComboItems());
  // Hiding column 2 makes display column 2 show real column 3, so the combo opened at display
  // column 2 must report 3.
  Grid->HideColumn(2);
  // Display column 2 is now real column 3.
  Grid->SetCells(3, 1, "alpha");
  TGridCombo* combo = Open(2, 1);
  Headless::PressKey(*combo, VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "combo 3,1 1 beta");
}

TEST_F(GridComboEditor, ARefusedComboEditStaysWithTheCorrectedTextSelected) {
  // Enter would normally advance; a refused value must keep the editor on its cell instead.
  Grid->Navigation().SetAdvanceOnEnter(true);
  // The validator refuses every value and replaces it with "fixed", which the combo must then
  // show.
  Grid->OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) {
    Valid = false;
    Value = "fixed";
  };
  TGridCombo* combo = Open(2, 1);
  combo->SetText("typed");
  Headless::PressKey(*combo, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Cell(), (TGridCoord{2, 1})) << "no advance";
  ASSERT_TRUE(Grid->EditCombo()->Visible());
  EXPECT_EQ(Grid->EditCombo()->Text(), "fixed");
}

TEST_F(GridComboEditor, DownStaysInAListAndLeavesAClosedEditableCombo) {
  Grid->SetCells(1, 1, "alpha");
  TGridCombo* combo = Open(1, 1);
  // In a list-only combo, Down steps through the items and stays in the cell.
  Headless::PressKey(*combo, VK_DOWN);
  EXPECT_TRUE(combo->Visible());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(Cell(), (TGridCoord{1, 1}));
  Grid->HideInplaceEdit();

  combo = Open(2, 1);
  combo->SetText("own text");
  // In a closed editable combo, Down ends the edit, stores the typed text and moves to row 2.
  Headless::PressKey(*combo, VK_DOWN);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(2, 1), "own text") << "validated and stored";
  EXPECT_EQ(Cell(), (TGridCoord{2, 2}));
}

TEST_F(GridComboEditor, LeftAndRightCloseAListAndMoveTheCaretInAnEditableCombo) {
  Grid->SetCells(1, 1, "alpha");
  TGridCombo* combo = Open(1, 1);
  Headless::PressKey(*combo, VK_DOWN);
  // After Down has picked beta, Right in a list combo stores it and moves one column right.
  Headless::PressKey(*combo, VK_RIGHT);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "beta") << "the selected item is stored";
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));

  combo = Open(2, 1);
  combo->SetText("abc");
  // With the caret at 1 in "abc", Right moves it to 2 and Left moves it back; neither is at an
  // edge.
  combo->SetSelStart(1);
  Headless::PressKey(*combo, VK_RIGHT);
  Headless::PressKey(*combo, VK_LEFT);
  EXPECT_TRUE(combo->Visible()) << "inside the text the keys move the caret";
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));

  // With the walk on, a caret at 3, the length of "abc", lets Right leave the editor.
  Grid->Navigation().SetCursorWalkEditor(true);
  combo->SetSelStart(3);
  Headless::PressKey(*combo, VK_RIGHT);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(2, 1), "abc");
  EXPECT_EQ(Cell(), (TGridCoord{3, 1})) << "at the text's end it walks out";
}

// With the list dropped (F2 opens the editor, F4 the list) Down moves to the next item, which the
// combo shows at once; each closing key then closes the list and ends the edit: Esc keeps the
// cell's stored text, the others store the item reached and move as they do with the list closed.
TEST_F(GridComboEditor, WithTheListOpenEachClosingKeyEndsTheEdit) {
  // Every case starts at "beta", and Down in the dropped list reaches gamma. The list cases use
  // column 3 and the edit cases column 2, so Tab goes to 4, Shift+Tab and Left go one column left,
  // and Right goes one column right.
  const struct {
    const char* Name;
    int Col; // 2: edComboEdit, 3: edComboList
    std::uint16_t Key;
    TShiftState Shift;
    const char* Stored;
    int ColAfter;
  } cases[] = {
      {"list, Enter", 3, VK_RETURN, 0, "gamma", 3}, {"list, Esc", 3, VK_ESCAPE, 0, "beta", 3},
      {"list, Tab", 3, VK_TAB, 0, "gamma", 4},      {"list, Shift+Tab", 3, VK_TAB, ssShift, "gamma", 2},
      {"list, Left", 3, VK_LEFT, 0, "gamma", 2},    {"list, Right", 3, VK_RIGHT, 0, "gamma", 4},
      {"edit, Enter", 2, VK_RETURN, 0, "gamma", 2}, {"edit, Esc", 2, VK_ESCAPE, 0, "beta", 2},
      {"edit, Left", 2, VK_LEFT, 0, "gamma", 1},    {"edit, Right", 2, VK_RIGHT, 0, "gamma", 3},
  };
  // Column 3 becomes a list-only combo with column 1's three items.
  TGridColumnItem& list = *Grid->Columns().Items(3);
  list.SetEditor(edComboList);
  list.ComboItems().Assign(Grid->Columns().Items(1)->ComboItems());
  // With goTabs, Tab and Shift+Tab move between cells.
  Grid->SetOptions(Grid->Options() | goTabs);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TGridCombo* combo = OpenByF2(c.Col);
    ASSERT_NE(combo, nullptr);
    // F4 drops the list of the focused combo.
    Headless::PressKey(*Form, VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    Headless::PressKey(*Form, VK_DOWN);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "beta") << "looking through the list chooses nothing";
    Headless::PressKey(*Form, c.Key, c.Shift);
    Application->ProcessMessages();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Cells(c.Col, 1), c.Stored);
    EXPECT_EQ(Cell(), (TGridCoord{c.ColAfter, 1}));
  }
}

// On a form with a default OK and a Cancel button, Enter and Esc belong to an open combo editor, its
// list closed or dropped: Enter stores the item reached and Esc keeps the cell's text, and neither
// button fires.
TEST_F(GridComboEditor, EnterAndEscEndTheEditNotTheFormsDefaultButtons) {
  const struct {
    const char* Name;
    int Col; // 1: edComboList, 2: edComboEdit
    bool Dropped;
    std::uint16_t Key;
    const char* Stored;
  } cases[] = {
      {"list, Enter", 1, false, VK_RETURN, "gamma"},        {"list, Esc", 1, false, VK_ESCAPE, "beta"},
      {"list dropped, Enter", 1, true, VK_RETURN, "gamma"}, {"list dropped, Esc", 1, true, VK_ESCAPE, "beta"},
      {"edit, Enter", 2, false, VK_RETURN, "beta!"},        {"edit, Esc", 2, false, VK_ESCAPE, "beta"},
      {"edit dropped, Enter", 2, true, VK_RETURN, "gamma"}, {"edit dropped, Esc", 2, true, VK_ESCAPE, "beta"},
  };
  int clicks = 0;
  // The default button would answer Enter and the cancel button Esc; any click counts as a
  // failure.
  auto* ok = new TButton(Form);
  ok->SetParent(Form);
  ok->SetBounds(120, 250, 80, 24);
  ok->SetDefault(true);
  ok->OnClick = [&](TObject*) { ++clicks; };
  auto* cancel = new TButton(Form);
  cancel->SetParent(Form);
  cancel->SetBounds(210, 250, 80, 24);
  cancel->SetCancel(true);
  cancel->OnClick = [&](TObject*) { ++clicks; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TGridCombo* combo = OpenByF2(c.Col);
    ASSERT_NE(combo, nullptr);
    // Each branch changes what the closing key will store: Down in the dropped list or in a closed
    // list-only combo reaches gamma, and typing "!" in a closed editable combo gives "beta!".
    if (c.Dropped) {
      Headless::PressKey(*Form, VK_F4);
      ASSERT_TRUE(combo->DroppedDown());
      Headless::PressKey(*Form, VK_DOWN);
    } else if (c.Col == 1) {
      Headless::PressKey(*Form, VK_DOWN);
    } else {
      Headless::TypeText(*Form, "!");
    }
    Headless::PressKey(*Form, c.Key);
    Application->ProcessMessages();
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(Grid->Cells(c.Col, 1), c.Stored);
    EXPECT_EQ(clicks, 0) << "a button of the form fired";
    // The count is reset so each case is judged on its own.
    clicks = 0;
  }
}

TEST_F(GridComboEditor, EndInAClosedEditableComboMovesTheCaret) {
  TGridCombo* combo = Open(2, 1);
  combo->SetText("abc");
  combo->SetSelStart(0);
  // End puts the caret at 3, the length of "abc", and leaves the editor open.
  Headless::PressKey(*combo, VK_END);
  EXPECT_TRUE(combo->Visible());
  EXPECT_EQ(combo->SelStart(), 3);
}

TEST_F(GridComboEditor, AutoComboDropSizeFitsTheWidestItem) {
  TGridColumnItem& item = *Grid->Columns().Items(2);
  item.ComboItems().Clear();
  // Eight shorter items plus this one make nine, and this one sets the width.
  const std::string longest = "an item text much longer than the cell is wide, the longest";
  for (int i = 0; i < 8; ++i)
    item.ComboItems().Add("an item text longer than the cell " + std::to_string(i));
  item.ComboItems().Add(longest);
  Grid->Navigation().SetAutoComboDropSize(true);
  TGridCombo* combo = Open(2, 1);
  const int widest = Grid->Canvas().TextWidth(longest);
  // The extra over the widest text is 25 with nine items and 8 with eight, so 17 pixels depend on
  // the item count.
  EXPECT_EQ(combo->SizeDropDownWidth(), widest + 25) << "nine items: a scroll bar beside them";
  EXPECT_GE(combo->DroppedWidth(), widest + 25);
  Grid->HideInplaceEdit();
  item.ComboItems().Delete(0);
  combo = Open(2, 1);
  EXPECT_EQ(combo->SizeDropDownWidth(), widest + 8) << "eight items show without one";
}

TEST_F(GridComboEditor, EachColumnOpensWithItsOwnDropDownCount) {
  Grid->Columns().Items(1)->SetDropDownCount(2);
  Grid->Columns().Items(2)->SetDropDownCount(12);
  // The two passes reopen each column on a new row, so a count left over from the other column
  // would show.
  for (int pass = 0; pass < 2; ++pass)
    for (int c : {1, 2}) {
      TGridCombo* combo = Open(c, 1 + pass);
      EXPECT_EQ(combo->DropDownCount(), c == 1 ? 2 : 12) << c << " pass " << pass;
      // Esc closes the editor before the next one opens.
      Headless::PressKey(*combo, VK_ESCAPE);
    }
}

TEST_F(GridComboEditor, TheControlLookTakesTheColumnsCountAndMaxComboLengthCutsTypedText) {
  Grid->Columns().Items(2)->SetDropDownCount(5);
  // With a limit of 4, typing "xyzuvw" keeps "xyzu".
  Grid->SetMaxComboLength(4);
  TGridCombo* combo = Open(2, 1);
  EXPECT_EQ(Grid->ControlLook().DropDownCount(), 5);
  EXPECT_EQ(Grid->CurrentEditor(), edComboEdit);
  combo->SetText("");
  Headless::TypeText(*combo, "xyzuvw");
  EXPECT_EQ(combo->Text(), "xyzu");
  Headless::PressKey(*combo, VK_ESCAPE);
}

// A plain string grid's combo opens with the control look's count.
class GridComboEditorPlain : public TUiTest {};

TEST_F(GridComboEditorPlain, AStringGridsComboOpensWithTheControlLooksCount) {
  TGridOnForm<> on;
  TProStringGrid* grid = on.Grid;
  grid->SetOptions(grid->Options() | goEditing);
  // Every cell gets an editable combo, and its count comes from the control look alone.
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edComboEdit; };
  grid->ControlLook().SetDropDownCount(3);
  grid->AddComboString("one");
  grid->SetFocus();
  grid->GotoCell(1, 1);
  grid->ShowInplaceEdit();
  Application->ProcessMessages();
  ASSERT_TRUE(grid->EditCombo()->Visible());
  EXPECT_EQ(grid->EditCombo()->DropDownCount(), 3);
}

TEST_F(GridComboEditor, LeavingStoresTheTextAndLookupHistoryRemembersIt) {
  Grid->SetLookupHistory(true);
  TGridCombo* combo = Open(2, 1);
  combo->SetText("delta");
  // The test sets the touched flag directly before focus leaves the grid.
  Grid->SetComboTouched(true);
  // Focus moving to the fixture's other control ends the edit and stores the text.
  Other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(2, 1), "delta");
  // Lookup history adds the stored text to the combo's items.
  EXPECT_GE(combo->Items().IndexOf("delta"), 0);
}

TEST_F(GridComboEditor, LookupCompletesFromTheItemsThenTheGridsList) {
  Grid->SetLookup(true);
  Grid->LookupItems().Add("zeta");
  TGridCombo* combo = Open(2, 1);
  combo->SetText("");
  // "ga" matches gamma among the combo items; "z" matches none of them, so it completes from the
  // grid's LookupItems.
  Headless::TypeText(*combo, "ga");
  EXPECT_EQ(combo->Text(), "gamma");
  combo->SetText("");
  Headless::TypeText(*combo, "z");
  EXPECT_EQ(combo->Text(), "zeta");
  EXPECT_EQ(combo->ItemIndex(), -1) << "a grid list entry selects no item";
}

TEST_F(GridComboEditor, CheckBoxEditorTogglesAndEscPutsTheCaptionBack) {
  // Column 3 gets a check-box editor; the cell's text becomes its caption, and it opens unchecked
  // whatever that text is.
  Grid->Columns().Items(3)->SetEditor(edCheckBox);
  Grid->SetCells(3, 1, "label");
  Grid->SetFocus();
  Grid->GotoCell(3, 1);
  Grid->ShowInplaceEdit();
  Application->ProcessMessages();
  TGridCheckBox* check = Grid->EditCheck();
  ASSERT_TRUE(check->Visible());
  EXPECT_FALSE(check->Checked()) << "opens unchecked";
  Headless::PressKey(*check, VK_SPACE);
  EXPECT_TRUE(check->Checked());
  // Esc must restore the caption "label" and leave the cell unchanged.
  check->SetCaption("changed");
  Headless::PressKey(*check, VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_FALSE(check->Visible());
  EXPECT_EQ(check->Caption(), "label");
  EXPECT_EQ(Grid->Cells(3, 1), "label") << "the check box writes nothing";
}

} // namespace
