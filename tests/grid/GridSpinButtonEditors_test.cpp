// The spin, ellipsis, unit and button editors driven in their cells.
#include "grid/GridButton.h"
#include "grid/GridCheckBox.h"
#include "grid/GridEditBtn.h"
#include "grid/GridSpin.h"

#include "EditorKindsFixture.h"
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

namespace {

using SpinEditorTest = EditorKindsTest;

TEST_F(SpinEditorTest, ValueKeysStayWithinTheBoundsAndAlwaysReport) {
  // Each case gives the starting text, the key, the expected value and the up flag OnSpinClick
  // must report. PageUp and PageDown step by 10, and a step past a bound is refused rather than
  // clamped: 95 stays 95 and 90 becomes 100. Home goes to 100 and End to 0.
  struct {
    const char* Start;
    std::uint16_t Key;
    int Expected;
    bool UpDown;
  } cases[] = {
      {"95", VK_PRIOR, 95, true},   {"90", VK_PRIOR, 100, true}, {"5", VK_NEXT, 5, false},
      {"40", VK_NEXT, 30, false},   {"95", VK_HOME, 100, true},  {"95", VK_END, 0, false},
      {"100", VK_PRIOR, 100, true},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, bool>> clicks;
    // The handler is reattached for each case, so the vector holds only this case's clicks.
    Grid->OnSpinClick = [&](TObject*, int, int, int v, bool up) { clicks.push_back({v, up}); };
    Grid->SetCells(SpinCol, 1, c.Start);
    Open(SpinCol, 1);
    TGridSpin* spin = Grid->SpinEdit();
    ASSERT_TRUE(spin->Visible()) << c.Start;
    Press(*spin, c.Key);
    EXPECT_TRUE(spin->Visible()) << "value keys do not leave the cell";
    EXPECT_EQ(spin->Value(), c.Expected) << c.Start << " key " << c.Key;
    ASSERT_EQ(clicks.size(), 1u) << "reported whether or not the value moved";
    EXPECT_EQ(clicks[0], std::make_pair(c.Expected, c.UpDown));
    // Enter commits, so the cell gets the value as a decimal string.
    Press(*spin, VK_RETURN);
    EXPECT_EQ(Grid->Cells(SpinCol, 1), std::to_string(c.Expected));
  }
}

TEST_F(SpinEditorTest, LoadAndWriteBack) {
  // "12abc" opens as its number; Esc keeps the text as it was (mended: it wrote the number).
  Grid->SetCells(SpinCol, 1, "12abc");
  Open(SpinCol, 1);
  EXPECT_EQ(Grid->SpinEdit()->Value(), 12);
  // Leaving without a key writes the parsed number, which drops the trailing letters.
  Leave();
  EXPECT_EQ(Grid->Cells(SpinCol, 1), "12");

  Grid->SetCells(SpinCol, 2, "12 kg");
  Open(SpinCol, 2);
  TGridSpin* spin = Grid->SpinEdit();
  // PageUp changes the value, but Esc restores the cell's text, unit included.
  Press(*spin, VK_PRIOR);
  Press(*spin, VK_ESCAPE);
  EXPECT_FALSE(spin->Visible());
  EXPECT_EQ(Grid->Cells(SpinCol, 2), "12 kg");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1);

  // An empty cell stays empty with AllowEmptyValue, else gets the spin's value.
  for (bool allow : {true, false}) {
    // AllowEmptyValue is set on the editor before the cell opens again.
    spin->SetAllowEmptyValue(allow);
    Grid->SetCells(SpinCol, 3, "");
    Open(SpinCol, 3);
    Leave();
    EXPECT_EQ(Grid->Cells(SpinCol, 3), allow ? "" : "0");
  }
  // Set back to false for the tests that follow.
  spin->SetAllowEmptyValue(false);
}

TEST_F(SpinEditorTest, UpAndDownLeaveTheCellAndEnterValidates) {
  Grid->SetCells(SpinCol, 2, "20");
  // Refuses the value 30 and nothing else.
  Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) { valid = v != "30"; };
  Open(SpinCol, 2);
  TGridSpin* spin = Grid->SpinEdit();
  // PageUp turns 20 into 30. Enter is refused, so the editor stays and its text falls back to the
  // cell's 20.
  Press(*spin, VK_PRIOR);
  Press(*spin, VK_RETURN);
  EXPECT_TRUE(spin->Visible()) << "refused: the editor stays";
  EXPECT_EQ(Grid->Cells(SpinCol, 2), "20");
  EXPECT_EQ(spin->Text(), "20") << "the refused value gives way to the cell's";
  // Two more steps reach 40, and Down commits it and moves to the next row.
  Press(*spin, VK_PRIOR);
  Press(*spin, VK_PRIOR);
  Press(*spin, VK_DOWN);
  EXPECT_FALSE(spin->Visible());
  EXPECT_EQ(Grid->Cells(SpinCol, 2), "40");
  EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(SpinEditorTest, FloatSpinStoresItsNumber) {
  Grid->SetCells(FloatSpinCol, 1, "2.5");
  Open(FloatSpinCol, 1);
  TGridSpin* spin = Grid->SpinEdit();
  // A float column opens the spin in float mode.
  EXPECT_EQ(spin->SpinType(), sptFloat);
  EXPECT_DOUBLE_EQ(spin->FloatValue(), 2.5);
  Press(*spin, VK_ESCAPE);
  EXPECT_EQ(Grid->Cells(FloatSpinCol, 1), "2.5");
}

using EditButtonTest = EditorKindsTest;

TEST_F(EditButtonTest, EllipsisShowsTheAnswerSelectedAndMayStoreIt) {
  // The handler wraps the text in angle brackets, which shows that it received the editor's text.
  Grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s = "<" + s + ">"; };
  for (bool stop : {false, true}) {
    Grid->SetCells(EllipsCol, 1, "abc");
    Open(EllipsCol, 1);
    TGridEditBtn* edit = Grid->EditBtn();
    ASSERT_TRUE(edit->Visible());
    // With StopEditAfterClick, the click ends the edit and stores the answer. Without it, the
    // answer stays in the editor, selected over its whole length of 5.
    edit->SetStopEditAfterClick(stop);
    edit->ButtonClick(edit->Button());
    // Handles pending messages so that the click's effects are complete before the checks.
    Application->ProcessMessages();
    EXPECT_EQ(edit->Text(), "<abc>");
    if (!stop) {
      EXPECT_EQ(edit->SelLength(), 5);
    }
    EXPECT_EQ(edit->Visible(), !stop);
    if (stop)
      EXPECT_EQ(Grid->Cells(EllipsCol, 1), "<abc>");
    else
      Press(*edit, VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(EllipsCol, 1), stop ? "<abc>" : "abc");
  }
}

TEST_F(EditButtonTest, TypedTextIsStoredAndEscKeepsTheCell) {
  Grid->SetCells(EllipsCol, 2, "old");
  Open(EllipsCol, 2);
  TGridEditBtn* edit = Grid->EditBtn();
  edit->SelectAll();
  Headless::TypeText(*edit, "new");
  // Esc after typing leaves "old", while Enter stores the typed text and closes the editor.
  Press(*edit, VK_ESCAPE);
  EXPECT_EQ(Grid->Cells(EllipsCol, 2), "old");
  Open(EllipsCol, 2);
  edit->SelectAll();
  Headless::TypeText(*edit, "new");
  Press(*edit, VK_RETURN);
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(Grid->Cells(EllipsCol, 2), "new");
}

TEST_F(EditButtonTest, PasteAsksTheGridDropsOneClosingBreakAndEscUndoesIt) {
  // Each case gives the clipboard text, the answer OnClipboardPaste gives, and the editor text
  // expected after pasting over the selected "b".
  struct {
    const char* Clip;
    bool Allow;
    const char* Text;
  } cases[] = {{"xyz\r\n", true, "axyzc"},
               {"xyz\n", true, "axyzc"},
               {"x\r\ny\r\n", true, "ax\r\ny\r\nc"},
               {"xyz", false, "abc"}};
  // A single closing break, CR LF or LF, is dropped, while a text of two lines keeps both breaks.
  // A refused paste leaves "abc".
  for (const auto& c : cases) {
    Clipboard()->SetAsText(c.Clip);
    std::vector<std::string> asked;
    Grid->OnClipboardPaste = [&](TObject*, const std::string& v, bool& allow) {
      asked.push_back(v);
      // The answer is ANDed with the incoming value, so the handler can refuse a paste but never
      // force one the grid refused.
      allow = allow && c.Allow;
    };
    // Called only for an allowed paste, and recorded as the second entry in the form column,row.
    Grid->OnClipboardBeforePasteCell = [&](TObject*, int col, int row, std::string&, bool&) {
      asked.push_back(std::to_string(col) + "," + std::to_string(row));
    };
    Grid->SetCells(EllipsCol, 3, "abc");
    Open(EllipsCol, 3);
    TGridEditBtn* edit = Grid->EditBtn();
    edit->SetSelStart(1);
    edit->SetSelLength(1);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), c.Text) << c.Clip;
    // A refused paste calls only OnClipboardPaste, while an allowed one also calls
    // OnClipboardBeforePasteCell.
    ASSERT_EQ(asked.size(), c.Allow ? 2u : 1u);
    if (c.Allow) {
      EXPECT_EQ(asked[1], std::to_string(EllipsCol) + ",3");
      EXPECT_EQ(Grid->Cells(EllipsCol, 3), c.Text) << "the pasted text reaches the cell";
    }
    Press(*edit, VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(EllipsCol, 3), "abc") << "Esc undoes the paste too";
  }
  // The handlers are cleared so later tests paste without them.
  Grid->OnClipboardPaste = nullptr;
  Grid->OnClipboardBeforePasteCell = nullptr;
}

TEST_F(EditButtonTest, TypingCompletesFromTheLookupItemsUntilBackspace) {
  Grid->SetLookup(true);
  // "Apple" shares only "ap", so typing "apr" matches "Apricot" alone. The typed letters keep
  // their case and the rest of the item is appended.
  Grid->LookupItems().Assign(std::vector<std::string>{"Apple", "Apricot"});
  Grid->SetCells(EllipsCol, 4, "");
  Open(EllipsCol, 4);
  TGridEditBtn* edit = Grid->EditBtn();
  edit->SetText("");
  Headless::TypeText(*edit, "apr");
  EXPECT_EQ(edit->Text(), "apricot");
  // The caret stays after the 3 typed characters, with the 4 completed ones selected.
  EXPECT_EQ(edit->SelStart(), 3);
  EXPECT_EQ(edit->SelLength(), 4) << "the completed part is selected";
  // Backspace removes the selected completion, and no new completion is offered.
  Headless::PressKey(*edit, VK_BACK);
  EXPECT_EQ(edit->Text(), "apr") << "no completion after Backspace";
  Press(*edit, VK_RETURN);
  EXPECT_EQ(Grid->Cells(EllipsCol, 4), "apr");
  Grid->SetLookup(false);
}

TEST_F(EditButtonTest, DoubleClickReportsTheCellAndArrowsWalkOutAtTheEnds) {
  std::vector<std::pair<int, int>> dbl;
  // The handler receives the row before the column, and stores them as column, row to compare with
  // the cell.
  Grid->OnDblClickCell = [&](TObject*, int row, int col) { dbl.push_back({col, row}); };
  Grid->SetCells(EllipsCol, 1, "ab");
  Open(EllipsCol, 1);
  TGridEditBtn* edit = Grid->EditBtn();
  Headless::DoubleClick(*edit, {3, 3});
  EXPECT_EQ(dbl, (std::vector<std::pair<int, int>>{{EllipsCol, 1}}));

  // With CursorWalkEditor, Right at the end of the text leaves the cell; inside the text it only
  // moves the caret.
  Grid->Navigation().SetCursorWalkEditor(true);
  edit->SetSelStart(1);
  edit->SetSelLength(0);
  Press(*edit, VK_RIGHT);
  EXPECT_TRUE(edit->Visible()) << "inside the text Right moves the caret";
  // Puts the caret after the last character.
  edit->SetText("abz");
  edit->SetSelStart(3);
  Press(*edit, VK_RIGHT);
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(Grid->Col(), EllipsCol + 1);
  EXPECT_EQ(Grid->Cells(EllipsCol, 1), "abz") << "leaving committed the text";

  // CursorWalkAlwaysEdit also opens the editor in the cell reached. The column to the left uses
  // the spin editor, as its visible SpinEdit shows.
  Grid->Navigation().SetCursorWalkAlwaysEdit(true);
  Grid->GotoCell(EllipsCol, 2);
  Open(EllipsCol, 2);
  edit->SetSelStart(0);
  edit->SetSelLength(0);
  Press(*edit, VK_LEFT);
  EXPECT_EQ(Grid->Col(), EllipsCol - 1) << "Left at the start walks back";
  EXPECT_TRUE(Grid->SpinEdit()->Visible()) << "and opens the editor there";
  Leave();
  // Both switches are reset for later tests.
  Grid->Navigation().SetCursorWalkEditor(false);
  Grid->Navigation().SetCursorWalkAlwaysEdit(false);
}

TEST_F(EditButtonTest, UnitCellSplitsAndEscKeepsTheUnit) {
  // With the units "kg" and "g", "5 kg" opens as the text "5 " and the unit "kg".
  Grid->UnitEditBtn()->SetUnits({"kg", "g"});
  Grid->SetCells(UnitCol, 1, "5 kg");
  Open(UnitCol, 1);
  TGridUnitEditBtn* edit = Grid->UnitEditBtn();
  ASSERT_TRUE(edit->Visible());
  EXPECT_EQ(edit->Text(), "5 ");
  EXPECT_EQ(edit->UnitID(), "kg");
  edit->SetText("7 ");
  // Esc drops the typed "7 " and keeps "5 kg", while Enter joins the text and the kept unit into
  // "7 kg".
  Press(*edit, VK_ESCAPE);
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(Grid->Cells(UnitCol, 1), "5 kg");

  Open(UnitCol, 1);
  edit->SetText("7 ");
  Press(*edit, VK_RETURN);
  EXPECT_EQ(Grid->Cells(UnitCol, 1), "7 kg");
}

TEST_F(EditButtonTest, ButtonAndCheckBoxCellsWriteNothingAndArrowsMove) {
  std::vector<std::pair<int, int>> clicks;
  Grid->OnButtonClick = [&](TObject*, int c, int r) { clicks.push_back({c, r}); };
  Grid->SetCells(ButtonCol, 2, "Press");
  Open(ButtonCol, 2);
  TGridButton* button = Grid->GridButton();
  ASSERT_TRUE(button->Visible());
  // The button shows the cell text as its caption.
  EXPECT_EQ(button->Caption(), "Press");
  Headless::Click(*button);
  Application->ProcessMessages();
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{ButtonCol, 2}}));
  // An arrow on the button moves the current cell, and the cell's text is never written.
  Press(*button, VK_RIGHT);
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(Grid->Col(), ButtonCol + 1) << "the arrow moved the current cell";
  EXPECT_EQ(Grid->Cells(ButtonCol, 2), "Press");

  Grid->SetCells(CheckCol, 2, "text");
  Open(CheckCol, 2);
  ASSERT_TRUE(Grid->EditCheck()->Visible());
  // Toggling the check box and leaving does not rewrite the cell's text.
  Grid->EditCheck()->Toggle();
  Leave();
  EXPECT_EQ(Grid->Cells(CheckCol, 2), "text");
}

} // namespace
