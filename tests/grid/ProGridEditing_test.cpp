/*
 * Checks the grid's special inplace editors, mostly the combo list that SetUp gives column 1 with
 * the items a, b and c. The tests cover when opening, picking, committing, leaving, wheeling and
 * closing the list write to the cell, and which events each step fires. SetUp logs OnComboChange
 * with column, row, index and text, along with editor-type queries, OnEditingDone and
 * OnEditCellDone, into Log, so a test can compare the log with the events it expects. Also covered
 * are editor kinds that show no editor, the check box and custom kinds, the grid's combo string
 * list, and validation during a combo edit.
 */
#include "grid/GridCheckBox.h"
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"

#include "EditGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridEditingTest : public TEditGridTest {
protected:
  ProGridEditingTest() : TEditGridTest(SmallEditGrid) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    TGridColumnItem& c = *Grid->Columns().Items(1);
    c.SetEditor(edComboList);
    for (const char* s : {"a", "b", "c"})
      c.ComboItems().Add(s);
    // An entry reads, for example, "combo 1,1 2 c" for item 2, "c", picked in cell (1, 1).
    Grid->OnComboChange = [this](TObject*, int col, int row, int i, const std::string& s) {
      Log.push_back("combo " + std::to_string(col) + "," + std::to_string(row) + " " + std::to_string(i) +
                    " " + s);
    };
    Grid->OnGetEditorType = [this](TObject*, int, int, TEditorType&) { Log.push_back("type"); };
    Grid->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
    Grid->OnEditCellDone = [this](TObject*, int, int) { Log.push_back("celldone"); };
  }
  // Opens the editor through ShowEditorAt, in place of the fixture's own Open.
  void Open(int ACol, int ARow) { ShowEditorAt(ACol, ARow); }
};

// Opening is not choosing: a text that is none of the items opens on no item and tells nobody.
TEST_F(ProGridEditingTest, ComboListCellNotInTheListOpensOnNoItemAndKeepsItsText) {
  Grid->SetCells(1, 2, "zz");
  Open(1, 2);
  TGridCombo* combo = Grid->EditCombo();
  ASSERT_TRUE(combo->Visible());
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(Log, (std::vector<std::string>{"type"}));
  // Leaving an untouched combo ends the edit and announces it exactly once, but leaves the cell as
  // it was.
  Leave();
  EXPECT_EQ(Grid->Cells(1, 2), "zz") << "an untouched combo writes nothing";
  EXPECT_FALSE(combo->Visible());
  EXPECT_FALSE(Grid->EditMode());
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "celldone"), 1);
}

// SetComboSelection sets the index the editor opens on: 2 here, even though "zz" is not an item.
// Opening on it fires no combo event. With the preference back at -1 and the list empty, opening
// again fires none either.
TEST_F(ProGridEditingTest, PreferredIndexAndEmptyListFireNothing) {
  Grid->SetCells(1, 1, "zz");
  Grid->SetComboSelection(2);
  Open(1, 1);
  EXPECT_EQ(Grid->EditCombo()->ItemIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"type"}));
  Leave();
  Grid->SetComboSelection(-1);
  Grid->Columns().Items(1)->ComboItems().Clear();
  Open(1, 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"type"}));
}

// Down moves from a to b without closing, and Enter writes b. Up moves from c to b, and Escape
// leaves c in the cell.
TEST_F(ProGridEditingTest, EnterStoresThePickAndEscKeepsTheCell) {
  Grid->SetCells(1, 1, "a");
  Open(1, 1);
  TGridCombo* combo = Grid->EditCombo();
  ASSERT_EQ(combo->ItemIndex(), 0);
  Headless::PressKey(*combo, VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_TRUE(combo->Visible()) << "Down only moves the selection";
  Headless::PressKey(*combo, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "b");
  EXPECT_FALSE(combo->Visible());

  Grid->SetCells(1, 2, "c");
  Open(1, 2);
  Headless::PressKey(*combo, VK_UP);
  EXPECT_EQ(combo->ItemIndex(), 1);
  Headless::PressKey(*combo, VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 2), "c");
}

// After the first HideCellEdit has committed the touched combo, the cell is set to x. A second
// HideCellEdit must leave x and must not announce the end again.
TEST_F(ProGridEditingTest, ASecondCommitWritesAndAnnouncesNothing) {
  Grid->SetCells(1, 1, "a");
  Open(1, 1);
  // Marks the combo as chosen, since an untouched combo writes nothing when the edit ends.
  Grid->SetComboTouched(true);
  Grid->EditCombo()->SetItemIndex(2);
  Grid->HideCellEdit();
  Grid->SetCells(1, 1, "x");
  Grid->HideCellEdit();
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "x");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1);
}

// edNone and edDataCheckBox open neither an inplace editor nor edit mode; edNormal and edNumeric
// open both.
TEST_F(ProGridEditingTest, KindsWithoutAnEditor) {
  struct {
    TEditorType Kind;
    bool InplaceShows;
  } cases[] = {{edNone, false}, {edDataCheckBox, false}, {edNormal, true}, {edNumeric, true}};
  for (const auto& c : cases) {
    Grid->Columns().Items(2)->SetEditor(c.Kind);
    Open(2, 1);
    const bool shows = Grid->NormalEdit() && Grid->NormalEdit()->Visible();
    EXPECT_EQ(shows, c.InplaceShows) << EnumName(c.Kind);
    EXPECT_EQ(Grid->EditMode(), c.InplaceShows) << EnumName(c.Kind);
    // Closed after each kind so the next one starts outside edit mode.
    Grid->HideInplaceEdit();
  }
}

// The check box shows the cell's text as its caption, and toggling it and then leaving changes no
// text.
TEST_F(ProGridEditingTest, CheckBoxAndCustomKindsWriteNothing) {
  Grid->SetCells(2, 1, "text");
  Grid->Columns().Items(2)->SetEditor(edCheckBox);
  Open(2, 1);
  TGridCheckBox* check = Grid->EditCheck();
  ASSERT_TRUE(check->Visible());
  EXPECT_EQ(check->Caption(), "text");
  check->Toggle();
  Leave();
  EXPECT_EQ(Grid->Cells(2, 1), "text");
  EXPECT_FALSE(check->Visible());

  // A custom kind with no edit link shows nothing, yet the edit stays open, and its end is still
  // announced once when it is hidden.
  Grid->Columns().Items(2)->SetEditor(edCustom);
  Open(2, 1);
  EXPECT_TRUE(Grid->EditMode()) << "no edit link: nothing shows, the edit stays open";
  // Cleared so only the done from the hide is counted.
  Log.clear();
  Grid->HideInplaceEdit();
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(2, 1), "text");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1) << "the end is still announced";
}

// Removing or selecting a string that is not in the list returns false and leaves the count at 2.
// ComboIndex finds the cell's text in the list, giving -1 for "zz", and SetComboIndex writes item
// 1, "two", to the cell.
TEST_F(ProGridEditingTest, ComboListOperations) {
  Grid->ClearComboString();
  Grid->AddComboString("one");
  Grid->AddComboString("two");
  EXPECT_FALSE(Grid->RemoveComboString("three"));
  EXPECT_FALSE(Grid->SetComboSelectionString("three"));
  EXPECT_EQ(Grid->GetComboCount(), 2);
  Grid->OnGetEditorProp = nullptr;
  Grid->SetCells(3, 1, "zz");
  EXPECT_EQ(Grid->ComboIndex(3, 1), -1);
  Grid->SetComboIndex(3, 1, 1);
  EXPECT_EQ(Grid->Cells(3, 1), "two");
  EXPECT_EQ(Grid->ComboIndex(3, 1), 1);
}

} // namespace

namespace {

// The validator refuses "c". Enter on item 2 keeps the editor open and the cell at "a"; Enter on
// item 1 closes it and writes "b".
TEST_F(ProGridEditingTest, ComboEnterValidatesAndARefusalKeepsTheEditorOpen) {
  Grid->SetCells(1, 1, "a");
  Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) { valid = v != "c"; };
  Open(1, 1);
  TGridCombo* combo = Grid->EditCombo();
  combo->SetItemIndex(2);
  Headless::PressKey(*combo, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_TRUE(combo->Visible()) << "refused: the editor stays";
  EXPECT_EQ(Grid->Cells(1, 1), "a");
  combo->SetItemIndex(1);
  Headless::PressKey(*combo, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(1, 1), "b");
}

// When OnCellValidate throws, ValidateCell passes the exception on but still leaves Validating()
// false, so a later editor can open.
TEST_F(ProGridEditingTest, AValidationHandlerThatRaisesLeavesValidationOff) {
  Grid->SetCells(1, 1, "a");
  Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool&) { throw std::runtime_error("bad"); };
  Open(1, 1);
  EXPECT_THROW(Grid->ValidateCell("b"), std::runtime_error);
  EXPECT_FALSE(Grid->Validating());
  Grid->HideInplaceEdit();
  Grid->OnCellValidate = nullptr;
  Open(1, 2);
  EXPECT_TRUE(Grid->EditCombo()->Visible()) << "editors open again";
}

} // namespace

namespace {

// With DirectComboClose, dropping and closing the list with no item picked keeps editing with the
// typed text and fires no combo event. Closing on a chosen item commits it and closes the editor.
TEST_F(ProGridEditingTest, DirectComboCloseCommitsAPickAndKeepsTheTextWithoutOne) {
  Grid->MouseActions().SetDirectComboClose(true);
  Grid->Columns().Items(2)->SetEditor(edComboEdit);
  Grid->Columns().Items(2)->ComboItems().Add("x");
  Grid->SetCells(2, 1, "typed");
  Open(2, 1);
  TGridCombo* combo = Grid->EditCombo();
  ASSERT_TRUE(combo->Visible());
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetDroppedDown(true);
  combo->SetDroppedDown(false);
  Application->ProcessMessages();
  EXPECT_TRUE(combo->Visible()) << "nothing picked: the edit goes on";
  EXPECT_EQ(combo->Text(), "typed");
  EXPECT_EQ(
      std::count_if(Log.begin(), Log.end(), [](const std::string& s) { return s.starts_with("combo"); }), 0);

  Grid->SetCells(1, 1, "a");
  Open(1, 1);
  combo->SetDroppedDown(true);
  combo->SetItemIndex(2);
  // Closed on its choice, as a click on a row closes it: a pick.
  combo->CloseList(true);
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(1, 1), "c");
}

} // namespace

namespace {

// A notch at the list's end moves nothing and tells nothing.
TEST_F(ProGridEditingTest, WheelStopsAtTheListEndsAndTellsNothingThere) {
  // From b, at index 1, three downward notches move to c once; the two notches at the end move
  // nothing and log nothing. One upward notch goes back to b.
  Grid->SetCells(1, 1, "b");
  Open(1, 1);
  TGridCombo* combo = Grid->EditCombo();
  Log.clear();
  for (int i = 0; i < 3; ++i)
    Headless::MouseWheel(*combo, {5, 5}, -120);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"combo 1,1 2 c"}));
  Headless::MouseWheel(*combo, {5, 5}, 120);
  EXPECT_EQ(combo->ItemIndex(), 1);
}

} // namespace
