/*
 * Tests the shared row routines of the table windows on a small grid: deleting, inserting, copying
 * and pasting rows, Enter moving to the next cell, double-click sizing of a header, and leading
 * the user to a cell or to the start of a table. TRowFixture builds a form holding a grid of four
 * data columns under a header row. ColumnRowsTest makes it a column grid with a check-box column
 * and a hidden column, and CheckBoxRowsTest makes it a string grid with per-cell boxes.
 * Row_Clipboard, Clipboard_CheckBox_Cols and the option flags are shared state that each test
 * resets, and TMessageResponder answers the questions asked and records the texts shown.
 */
#include "app/ComboPick.h"
#include "app/GridRowRoutines.h"
#include "app/ShellTexts.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"

#include "support/MessageResponder.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::vector<std::string>>; // data rows 1 .. 3, data columns 1 .. 4

// Rows 1 .. 3 under a header, columns 1 .. 4 of which 1 is the Enable box and 4 is hidden.
template <class TGrid> class TRowFixture : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // Clipboard and option flags set by one test are reset here and again in TearDown, so they
    // cannot reach the next test.
    Reset_Shared_State();
    Lang_Texts.FillBuiltIn(Lang_Text_Count, " ");
    // The routines' own texts are written over the filled table, so the texts a case compares
    // through Lang_Text are the ones the routines show.
    for (const TDefaultText& t : RowRoutineTexts())
      Lang_Texts[t.Number] = std::string(t.Text);
    Form = new TForm(nullptr);
    Grid = new TGrid(Form);
    Grid->SetParent(Form);
    // Five columns, with fixed column 0 and data columns 1 .. 4, and four rows, with header row 0
    // and data rows 1 .. 3.
    Grid->SetColCount(5);
    Grid->SetRowCount(4);
    // Every row case checks this header afterwards, so no routine may write to row 0.
    Grid->SetCells(1, 0, "Enable");
  }
  void TearDown() override {
    // The grid is created with the form as owner, so freeing the form is enough.
    Form->Free();
    Reset_Shared_State();
    TUiTest::TearDown();
  }
  TForm* Form = nullptr;
  TGrid* Grid = nullptr;
};

class ColumnRowsTest : public TRowFixture<TProColumnGrid> {
protected:
  void SetUp() override {
    TRowFixture::SetUp();
    // Column 1 becomes the Enable box; the cases show that a row whose only content is this box
    // counts as unused for paste and insert.
    Grid->Columns().Items(1)->SetEditor(edDataCheckBox);
    // Column 4 is hidden but still holds data, and the h1 and h2 values in the cases show that
    // delete, insert, copy and paste carry it.
    Grid->HideColumn(4);
  }
  // Writes rows[r][c] to cell (c + 1, r + 1), because the vectors start at 0 while the data starts
  // past the fixed column and the header row.
  void Fill(const TRows& rows) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        Grid->SetCells(c + 1, r + 1, rows[r][c]);
  }
  // Reads back the same 3 x 4 block that Fill writes, so a case's Expected compares directly.
  TRows Read() const {
    TRows rows(3, std::vector<std::string>(4));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        rows[r][c] = Grid->Cells(c + 1, r + 1);
    return rows;
  }
};

// Row 3 holds only the box value Y, which the routines treat as an unused row.
const TRows Sample = {{"Y", "a", "b", "h1"}, {"N", "c", "d", "h2"}, {"Y", "", "", ""}};
// Row 3 also holds a text here, so no row is free and an insert has to refuse.
const TRows Full = {{"Y", "a", "b", "h1"}, {"N", "c", "d", "h2"}, {"Y", "e", "", ""}};

// One row-operation case: the content before, the call, the answers queued for the questions it
// asks, the content after, and whether the routine reports a change.
struct TColumnCase {
  const char* Name;
  TRows Start;
  std::function<bool(TProColumnGrid*)> Op;
  // Answers are given in the order the boxes appear; mrOk only closes a notice.
  std::vector<int> Answers;
  TRows Expected;
  std::vector<int> Texts; // message numbers shown, in order
  // Every refusal in the table returns false and leaves the content as it was.
  bool Changed;
};

TEST_F(ColumnRowsTest, RowOperations) {
  // Holds a value for each of the four data columns, hidden one included, so its width matches the
  // grid; a shorter clipboard is refused by paste.
  const std::vector<std::string> copied = {"N", "x", "y", "hx"};
  // Deleting row 1 of Sample moves rows 2 and 3 up to rows 1 and 2, with the hidden h2 going
  // along, and leaves row 3 empty in all four columns.
  const TColumnCase cases[] = {
      {"delete moves the rows below up, hidden column included",
       Sample,
       [](TProColumnGrid* g) { return Delete_Grid_Row(1, g); },
       {},
       {{"N", "c", "d", "h2"}, {"Y", "", "", ""}, {"", "", "", ""}},
       {},
       true},
      {"delete of the last row only empties it",
       Sample,
       [](TProColumnGrid* g) { return Delete_Grid_Row(3, g); },
       {},
       {Sample[0], Sample[1], {"", "", "", ""}},
       {},
       true},
      {"insert with SetEnable puts Y in column 1 only",
       Sample,
       [](TProColumnGrid* g) { return Insert_Grid_Row(2, g, true); },
       {},
       {Sample[0], {"Y", "", "", ""}, Sample[1]},
       {},
       true},
      {"insert at the last row only empties it (a lone box does not use it)",
       Sample,
       [](TProColumnGrid* g) { return Insert_Grid_Row(3, g, false); },
       {},
       {Sample[0], Sample[1], {"", "", "", ""}},
       {},
       true},
      {"insert into a full table refuses",
       Full,
       [](TProColumnGrid* g) { return Insert_Grid_Row(1, g, true); },
       {mrOk},
       Full,
       {Text_Table_Full},
       false},
      {"delete of the header row",
       Sample,
       [](TProColumnGrid* g) { return Delete_Grid_Row(0, g); },
       {},
       Sample,
       {},
       false},
      {"delete past the rows",
       Sample,
       [](TProColumnGrid* g) { return Delete_Grid_Row(4, g); },
       {},
       Sample,
       {},
       false},
      {"insert at the header row",
       Sample,
       [](TProColumnGrid* g) { return Insert_Grid_Row(0, g, true); },
       {},
       Sample,
       {},
       false},
      {"insert past the rows",
       Sample,
       [](TProColumnGrid* g) { return Insert_Grid_Row(4, g, true); },
       {},
       Sample,
       {},
       false},
      {"paste into the header row",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 0, true); },
       {},
       Sample,
       {},
       false},
      {"paste past the rows",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 4, true); },
       {},
       Sample,
       {},
       false},
      {"paste without a copy",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 3, false); },
       {mrOk},
       Sample,
       {1102},
       false},
      {"paste into a row whose only content is a box asks nothing",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 3, true); },
       {},
       {Sample[0], Sample[1], copied},
       {},
       true},
      {"paste into a used row asks, No keeps it",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 1, true); },
       {mrNo},
       Sample,
       {1100},
       false},
      {"paste into a used row asks, Yes writes it",
       Sample,
       [](TProColumnGrid* g) { return Paste_Grid_Row(g, 1, true); },
       {mrYes},
       {copied, Sample[1], Sample[2]},
       {1100},
       true},
  };
  for (const TColumnCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // Each case starts from its own content, so a change made by an earlier case cannot carry
    // over.
    Fill(t.Start);
    // The clipboard is set afresh as well, since a copy or paste in an earlier case may have
    // changed it.
    Row_Clipboard = copied;
    // The responder is made inside the loop, so it records only this case's messages and answers
    // only this case's questions.
    TMessageResponder messages;
    for (int a : t.Answers)
      messages.Answer(a);
    // Both the return value and the cells are checked, so a refusal must also leave every cell
    // untouched.
    EXPECT_EQ(t.Op(Grid), t.Changed);
    EXPECT_EQ(Read(), t.Expected);
    std::vector<std::string> texts;
    for (int n : t.Texts)
      texts.push_back(Lang_Text(n));
    EXPECT_EQ(messages.Texts(), texts);
    // The header is checked after every case, whatever row the case passed in.
    EXPECT_EQ(Grid->Cells(1, 0), "Enable");
  }
}

TEST_F(ColumnRowsTest, CopyTakesEveryDataColumnAndAnotherTableIsRefused) {
  Fill(Sample);
  Row_Clipboard = {"old"};
  // Row 0 is the header and row 4 lies past the three data rows; both copies fail and keep the old
  // clipboard.
  EXPECT_FALSE(Copy_Grid_Row(Grid, 0));
  EXPECT_FALSE(Copy_Grid_Row(Grid, 4));
  EXPECT_EQ(Row_Clipboard, std::vector<std::string>{"old"});
  ASSERT_TRUE(Copy_Grid_Row(Grid, 2));
  // Copying row 2 takes all four data columns, including the hidden h2.
  EXPECT_EQ(Row_Clipboard, Sample[1]);

  Row_Clipboard.pop_back(); // as copied from a table with one column less
  TMessageResponder messages({mrOk});
  // A clipboard one value short shows text 1101, answered with OK, and leaves the grid unchanged.
  EXPECT_FALSE(Paste_Grid_Row(Grid, 3, true));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Lang_Text(1101)});
  EXPECT_EQ(Read(), Sample);
}

// One Enter case: the option flag, the starting cell, the cell expected after, and the key left
// over, which is 0 when the routine took Enter and 13 when it passed it to the grid.
struct TEnterCase {
  const char* Name;
  bool Option;
  int Col, Row;
  int ExpectCol, ExpectRow;
  WideChar ExpectKey;
};

TEST_F(ColumnRowsTest, EnterJumpsToTheNextCell) {
  Form->Show();
  // Column 3 is the last visible one because column 4 is hidden, so Enter there goes to column 1
  // of the next row, and from row 3 back to row 1.
  const TEnterCase cases[] = {
      {"next column", true, 1, 2, 2, 2, 0},
      {"last visible column to the next row", true, 3, 1, 1, 2, 0},
      {"last visible column of the last row back to row 1", true, 3, 3, 1, 1, 0},
      {"option off leaves the key to the grid", false, 1, 2, 1, 2, 13},
  };
  for (const TEnterCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // The option decides whether the routine handles Enter at all.
    Opt_Jump_Field_Tables = t.Option;
    Grid->FocusCell(t.Col, t.Row);
    WideChar key = 13;
    Grid_Enter_Next_Cell(Grid, key);
    EXPECT_EQ(key, t.ExpectKey);
    EXPECT_EQ(Grid->Col(), t.ExpectCol);
    EXPECT_EQ(Grid->Row(), t.ExpectRow);
  }
  // Even with the option on, any key but Enter passes through unchanged.
  Opt_Jump_Field_Tables = true;
  WideChar other = 'a';
  Grid_Enter_Next_Cell(Grid, other);
  EXPECT_EQ(other, 'a');
}

// Enter past the last column shows the cell it goes to, also when that row lies outside the view.
TEST_F(ColumnRowsTest, EnterBringsTheNextRowIntoView) {
  // A grid of 100 rows in a window 120 pixels high shows only a few rows, so the routine has to
  // scroll to the cell it goes to.
  Grid->SetRowCount(100);
  Grid->SetBounds(0, 0, 300, 120);
  Form->Show();
  Opt_Jump_Field_Tables = true;
  auto shown = [this](int row) {
    return row >= Grid->TopRow() && row < Grid->TopRow() + Grid->VisibleRowCount();
  };

  // Enter in the last visible column of row 99 wraps to row 1, column 1, which lies far above the
  // view until the grid scrolls back.
  Grid->MoveCurrentCell(3, 99);
  WideChar key = 13;
  Grid_Enter_Next_Cell(Grid, key);
  EXPECT_EQ(Grid->Row(), 1);
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_TRUE(shown(1)) << "back at the top";

  // The last row now on screen; Enter from its last visible column moves one row down, just past
  // the view.
  const int lastShown = Grid->TopRow() + Grid->VisibleRowCount() - 1;
  Grid->MoveCurrentCell(3, lastShown);
  key = 13;
  Grid_Enter_Next_Cell(Grid, key);
  EXPECT_EQ(Grid->Row(), lastShown + 1);
  EXPECT_TRUE(shown(lastShown + 1)) << "the view follows down";
}

TEST_F(ColumnRowsTest, DoubleClickSizesOnlyAHeaderWithTheOption) {
  Grid->SetCells(2, 0, "A rather long header text");
  Grid->SetColWidths(2, 10);
  Opt_Double_Click_Auto_Size = true;
  // Row 1 is a data row, so the width stays even with the option on.
  Grid_DblClick_AutoSize(Grid, 1, 2);
  EXPECT_EQ(Grid->ColWidths(2), 10) << "a data cell never sizes";
  Opt_Double_Click_Auto_Size = false;
  Grid_DblClick_AutoSize(Grid, 0, 2);
  EXPECT_EQ(Grid->ColWidths(2), 10) << "the option is off";
  Opt_Double_Click_Auto_Size = true;
  Grid_DblClick_AutoSize(Grid, 0, 2);
  // With the option on and the header row clicked, the column widens to fit its long header text.
  EXPECT_GT(Grid->ColWidths(2), 10);
}

// Leading the user to a cell a check stopped at: the grid lies on a page not shown, and the combo
// of column 2 is open with an item picked by the keys. A data cell of a shown column becomes
// current (the first data column too); a hidden or fixed column keeps the current column; a row
// outside the table changes nothing.
// A table shown anew, left scrolled down and to the right with a range selected and an editor
// open, starts at its first row in its first column the user can edit (read-only columns are
// passed over; the hidden column 4 is none of the shown ones), with no editor open and the columns
// from the first on in view, as far as that column lets them: column 3 is wider than the grid.
TEST_F(ColumnRowsTest, ATableShownAnewStartsAtItsFirstEditableCell) {
  // With columns 1 and 2 read-only the start is column 3, and because column 3 is 400 pixels wide
  // in a grid 300 wide, LeftCol becomes 3 rather than 1.
  const struct {
    const char* Name;
    std::vector<int> ReadOnly; // real columns
    int Col;                   // display column
    int LeftCol;
  } cases[] = {
      {"every column editable", {}, 1, 1},
      {"the first read-only", {1}, 2, 1},
      {"the first two read-only", {1, 2}, 3, 3},
      {"every shown column read-only: the last", {1, 2, 3}, 3, 3},
  };
  Grid->SetRowCount(100);
  Grid->SetBounds(0, 0, 300, 120);
  Grid->SetColWidths(3, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Read-only flags left by the previous case are cleared before the grid is scrolled and an
    // editor opened.
    for (int col = 1; col < 5; ++col)
      Grid->Columns().Items(col)->SetReadOnly(false);
    Grid->SetOptions(Grid->Options() | goEditing | goRangeSelect);
    // Leaves the grid at row 99 of column 3 with a range selected and the in-place editor open,
    // the state Show_Grid_From_Start has to undo.
    Grid->MoveCurrentCell(3, 99);
    Grid->SetSelection({2, 90, 3, 99});
    Grid->ShowInplaceEdit();
    // These checks prove the table really started away from its first row and column.
    ASSERT_GT(Grid->TopRow(), 1);
    ASSERT_GT(Grid->LeftCol(), 1);
    for (int col : c.ReadOnly)
      Grid->Columns().Items(col)->SetReadOnly(true);
    Show_Grid_From_Start(Grid);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), c.Col);
    // The range selection shrinks to the single current cell.
    EXPECT_EQ(Grid->Selection(), (TGridRect{c.Col, 1, c.Col, 1}));
    EXPECT_EQ(Grid->LeftCol(), c.LeftCol);
  }
}

// Puts the grid on the second of two tab pages and gives column 2 a combo-list editor with two
// items, so leading to a cell has to switch pages and end an open combo edit.
class ShowGridCellTest : public ColumnRowsTest {
protected:
  void SetUp() override {
    ColumnRowsTest::SetUp();
    Form->SetBounds(0, 0, 500, 300);
    Pages = new TPageControl(Form);
    Pages->SetParent(Form);
    Pages->SetAlign(alClient);
    for (TTabSheet*& sheet : Sheets) {
      sheet = new TTabSheet(Form);
      sheet->SetPageControl(Pages);
    }
    // The grid sits on Sheets[1]; the last check starts with Sheets[0] active to see the page
    // switch.
    Grid->SetParent(Sheets[1]);
    Grid->SetAlign(alClient);
    Grid->SetOptions(Grid->Options() | goEditing);
    TGridColumnItem& combo = *Grid->Columns().Items(2);
    combo.SetEditor(edComboList);
    for (const char* item : {"alpha", "beta"})
      combo.ComboItems().Add(item);
    Form->Show();
  }
  TPageControl* Pages = nullptr;
  TTabSheet* Sheets[2] = {};
};

TEST_F(ShowGridCellTest, TheCellBecomesCurrentOnItsPageAndAnOpenComboIsStored) {
  // For a hidden, fixed or out-of-range column, the current column 2, where the combo was opened,
  // stays and only the row moves. For a row outside the data rows nothing moves, so the combo
  // stays open at column 2, row 1.
  const struct {
    const char* Name;
    int RealCol, Row;
    int Col, ExpectRow; // display column, row
    bool Moves;
  } cases[] = {
      {"the cell being edited", 2, 1, 2, 1, true}, {"the first data column", 1, 3, 1, 3, true},
      {"the last shown column", 3, 1, 3, 1, true}, {"a hidden column", 4, 3, 2, 3, true},
      {"the fixed column", 0, 3, 2, 3, true},      {"past the columns", 5, 3, 2, 3, true},
      {"the header row", 1, 0, 2, 1, false},       {"past the rows", 1, 4, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts with the combo of cell (2, 1) opened on alpha and the next item picked by
    // keys; the cases show that the pick is stored when Show_Grid_Cell ends the edit.
    Grid->HideInplaceEdit();
    Grid->SetCells(2, 1, "alpha");
    Pages->SetActivePage(Sheets[1]);
    ASSERT_NE(Pick_Next_Item_By_Keys(*Grid, 2, 1), nullptr);
    Show_Grid_Cell(Grid, c.RealCol, c.Row);
    EXPECT_EQ(Grid->Col(), c.Col);
    EXPECT_EQ(Grid->Row(), c.ExpectRow);
    EXPECT_EQ(Grid->EditCombo()->Visible(), !c.Moves) << "the combo's edit has ended";
    if (c.Moves) {
      EXPECT_EQ(Grid->Cells(2, 1), "beta") << "the item picked is stored";
      EXPECT_TRUE(Grid->Focused());
    }
  }
  Grid->HideInplaceEdit();
  Pages->SetActivePage(Sheets[0]);
  // With the other page showing, leading to cell (3, 2) must switch to the grid's page and give
  // the grid the focus.
  Show_Grid_Cell(Grid, 3, 2);
  EXPECT_EQ(Pages->ActivePage(), Sheets[1]) << "the grid's page shows";
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Grid->Col(), 3);
  EXPECT_EQ(Grid->Row(), 2);
}

// Column 1 holds check boxes, columns 2 .. 4 texts.
class CheckBoxRowsTest : public TRowFixture<TProStringGrid> {
protected:
  // Each data row gets a check box in column 1.
  void SetUp() override {
    TRowFixture::SetUp();
    for (int r = 1; r < 4; ++r)
      Grid->AddCheckBox(1, r, false, false);
  }
  // A row as "Y"/"N" for the box, then the texts, then "ro" where column 2 is read-only.
  std::vector<std::string> Row(int r) {
    bool state = false;
    Grid->GetCheckBoxState(1, r, state);
    return {state ? "Y" : "N", Grid->Cells(2, r), Grid->Cells(3, r), Grid->Cells(4, r),
            Grid->ReadOnly(2, r) ? "ro" : "rw"};
  }
  // Sets a row's box, the texts of columns 2 and 3 and the read-only flag of column 2, and leaves
  // column 4 as it is.
  void Put(int r, bool box, const std::string& a, const std::string& b, bool ro) {
    Grid->SetCheckBoxState(1, r, box);
    Grid->SetCells(2, r, a);
    Grid->SetCells(3, r, b);
    Grid->SetReadOnly(2, r, ro);
  }
};

TEST_F(CheckBoxRowsTest, DeleteAndInsertCarryStatesAndReadOnly) {
  Put(1, true, "a", "b", false);
  Put(2, false, "c", "", true);
  Put(3, true, "", "", false);
  // Deleting row 1 moves rows 2 and 3 up together with their box states and read-only flags, and
  // the expected rows show the emptied last row marked read-only.
  ASSERT_TRUE(Delete_Grid_Row_CheckBox(1, Grid, true));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"N", "c", "", "", "ro"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"Y", "", "", "", "rw"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"Y", "", "", "", "ro"})) << "emptied by delete: read-only";

  // Row 3's column 2 is made editable again, so the insert's own effect on it can be seen.
  Grid->SetReadOnly(2, 3, false);
  // Inserting at row 1 shifts rows 1 and 2 down, drops the unused last row, and leaves row 1 empty
  // and editable.
  ASSERT_TRUE(Insert_Grid_Row_CheckBox(1, Grid, false));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"N", "", "", "", "rw"})) << "emptied by insert: editable";
  EXPECT_EQ(Row(2), (std::vector<std::string>{"N", "c", "", "", "ro"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"Y", "", "", "", "rw"}));

  Grid->SetCells(4, 3, " "); // blanks use a row in this family
  TMessageResponder messages({mrOk});
  // With the blank in row 3 no row is free, so the insert refuses with the table-full text and
  // leaves both row 1 and the blank as they were.
  EXPECT_FALSE(Insert_Grid_Row_CheckBox(1, Grid, true));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Lang_Text(Text_Table_Full)});
  EXPECT_EQ(Row(1), (std::vector<std::string>{"N", "", "", "", "rw"}));
  EXPECT_EQ(Grid->Cells(4, 3), " ");
}

// A plain string grid has read-only cells rather than columns: shown anew it starts in the first
// column whose cell of the first row the user can edit, whatever the rows below hold.
TEST_F(CheckBoxRowsTest, AStringGridShownAnewStartsAtTheFirstRowsFirstEditableCell) {
  const struct {
    const char* Name;
    int ReadOnlyCol, ReadOnlyRow; // 0: none
    int Col;
  } cases[] = {
      {"every cell editable", 0, 0, 1},
      {"the first row's first cell read-only", 1, 1, 2},
      {"a read-only cell below it", 1, 2, 1},
  };
  // Only the cell in the first row counts, so a read-only cell in row 2 of column 1 still starts
  // the table at column 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int r = 1; r < 4; ++r)
      Grid->SetReadOnly(1, r, false);
    if (c.ReadOnlyCol) Grid->SetReadOnly(c.ReadOnlyCol, c.ReadOnlyRow, true);
    // The grid starts away from its first cell, so the move back can be seen.
    Grid->MoveCurrentCell(3, 3);
    Show_Grid_From_Start(Grid);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), c.Col);
  }
}

TEST_F(CheckBoxRowsTest, HeaderAndRowsOutsideAreLeftAlone) {
  Put(1, true, "a", "b", false);
  // A four-value clipboard with a box in column 1 only, which a paste could use if the row lay
  // inside the table.
  Row_Clipboard = {"N", "x", "y", ""};
  Clipboard_CheckBox_Cols = {true, false, false, false};
  // Row 0 is the header and row 4 lies past the three data rows.
  for (int row : {0, 4}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(Delete_Grid_Row_CheckBox(row, Grid, true));
    EXPECT_FALSE(Insert_Grid_Row_CheckBox(row, Grid, true));
    EXPECT_FALSE(Copy_Grid_Row_CheckBox(Grid, row));
    EXPECT_FALSE(Paste_Grid_Row_CheckBox(Grid, row, true));
  }
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Y", "a", "b", "", "rw"}));
  EXPECT_EQ(Grid->Cells(1, 0), "Enable");
  // The refused copies left the clipboard with its four values.
  EXPECT_EQ(Row_Clipboard.size(), 4u);
}

TEST_F(CheckBoxRowsTest, CopyAndPasteCarryTheBoxes) {
  Put(1, true, "a", "", false);
  Put(2, false, "", "", false);
  // Row 3 holds only a blank in column 2.
  Put(3, false, " ", "", false);
  ASSERT_TRUE(Copy_Grid_Row_CheckBox(Grid, 1));
  // Copy records the box as Y or N and notes which columns hold boxes, here column 1 only.
  EXPECT_EQ(Row_Clipboard, (std::vector<std::string>{"Y", "a", "", ""}));
  EXPECT_EQ(Clipboard_CheckBox_Cols, (std::vector<bool>{true, false, false, false}));

  {
    // A responder with no answers: row 2 holds only an unchecked box, so the paste must ask
    // nothing.
    TMessageResponder none;
    ASSERT_TRUE(Paste_Grid_Row_CheckBox(Grid, 2, true));
  }
  EXPECT_EQ(Row(2), (std::vector<std::string>{"Y", "a", "", "", "rw"}));
  {
    TMessageResponder messages({mrNo});
    EXPECT_FALSE(Paste_Grid_Row_CheckBox(Grid, 3, true)) << "a blank counts as text";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Lang_Text(1100)});
  }
  {
    TMessageResponder messages({mrOk});
    // With false as the last argument the paste shows text 1102, the notice the column grid gives
    // for a paste without a copy, and changes nothing.
    EXPECT_FALSE(Paste_Grid_Row_CheckBox(Grid, 3, false));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Lang_Text(1102)});
  }
  // Neither refused paste touched row 3.
  EXPECT_EQ(Row(3), (std::vector<std::string>{"N", " ", "", "", "rw"}));
}

} // namespace
