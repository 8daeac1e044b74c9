/*
 * Checks how a 4 x 10 grid's structural edits carry cell text and row and column attributes. The
 * edits covered are row and column insertion and removal, bulk removal by duplicates, selection or
 * check box, clearing, swapping, merging, trimming, and the floating footer. SetUp writes each
 * row's starting index into column 1, so Rows and Shown reveal where each original row ended up.
 * Several tests call SetUp again to start over from a fresh fill. A TProColumnGrid fixture at the
 * end checks that column items follow column edits.
 */
#include "grid/ProCGrid.h"
#include "grid/ProGrid.h"

#include "ProGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 10 grid whose column 1 holds each row's starting index, so a row is known wherever it went.
class ProGridStructureTest : public TProGridTest<> {
protected:
  void SetUp() override {
    // The base setup runs first so Grid exists before it is sized and filled.
    TProGridTest::SetUp();
    Grid->SetColCount(4);
    // The fill loops over RowCount and TotalColCount, so hidden columns get text as well. Columns
    // other than 1 hold "c,r" (column 2, row 4 gives "2,4"), which the column tests use to spot
    // moved columns.
    for (int r = 0; r < Grid->RowCount(); ++r)
      for (int c = 0; c < Grid->TotalColCount(); ++c)
        Grid->SetCells(c, r, c == 1 ? std::to_string(r) : std::to_string(c) + "," + std::to_string(r));
  }
  // Column 1 of every row, hidden rows in their places.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    // TotalRowCount and AllCells include hidden rows, unlike Shown.
    for (int r = 0; r < Grid->TotalRowCount(); ++r)
      out.push_back(Grid->AllCells(1, r));
    return out;
  }
  // Column 1 of the rows counted by RowCount, read with Cells, as opposed to Rows.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int r = 0; r < Grid->RowCount(); ++r)
      out.push_back(Grid->Cells(1, r));
    return out;
  }
  using V = std::vector<std::string>;
};

} // namespace

// Each case removes count rows at index from a fresh grid, and want is column 1 afterwards. For
// example, {2, 3} drops the rows holding "2", "3" and "4", leaving seven. Index -1 or count 0
// leaves all ten, and {5, 1000000} keeps the first five.
TEST_F(ProGridStructureTest, RemoveRowsCases) {
  struct Case {
    int index, count;
    V want;
  } cases[] = {
      {2, 3, {"0", "1", "5", "6", "7", "8", "9"}},
      {0, 1, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      // Mended: an index equal to RowCount removes nothing, a count past the end is cut to the
      // rows there.
      {10, 1, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {5, 1000000, {"0", "1", "2", "3", "4"}},
      {-1, 2, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {3, 0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Case& c : cases) {
    // Refills the grid so every case starts from the same ten rows.
    SetUp();
    Grid->RemoveRows(c.index, c.count);
    EXPECT_EQ(Shown(), c.want) << c.index << "," << c.count;
    // Whatever the arguments, removal never takes the row count below the fixed rows.
    EXPECT_GE(Grid->RowCount(), Grid->FixedRows());
  }
}

// Inserting two rows at 2 shifts hidden row 7 by two to 9. Removing three rows at 2 shifts it by
// three to 4.
TEST_F(ProGridStructureTest, HiddenRowsKeepTheirPlacesAcrossInsertAndRemove) {
  Grid->HideRow(7);
  Grid->InsertRows(2, 2); // mended: the hidden row below the insertion moves down with its rows
  EXPECT_TRUE(Grid->IsHiddenRow(9));
  Grid->UnHideRowsAll();
  // After unhiding, Rows shows both inserted rows, empty in column 1, at 2 and 3.
  EXPECT_EQ(Rows(), (V{"0", "1", "", "", "2", "3", "4", "5", "6", "7", "8", "9"}));

  SetUp();
  Grid->HideRow(7);
  Grid->RemoveRows(2, 3); // the hidden row at 7 comes to 4
  EXPECT_TRUE(Grid->IsHiddenRow(4));
  Grid->UnHideRowsAll();
  EXPECT_EQ(Rows(), (V{"0", "1", "5", "6", "7", "8", "9"}));
}

// Row 6 carries a colour, a modified flag and a height, and row 7 carries a selection and a cell
// control. Inserting two rows at 1 moves them to 8 and 9. Removing rows 2 to 4 then shifts 8 and 9
// down by three, to 5 and 6.
TEST_F(ProGridStructureTest, RowsCarryPropertiesFlagsSelectionAndControls) {
  Grid->MouseActions().SetDisjunctRowSelect(true);
  Grid->SetColors(2, 6, 0x0000FF);
  Grid->SetRowModified(6, true);
  Grid->SetRowSelect(7, true);
  Grid->SetRowHeights(6, 40);
  auto* box = new TEdit(Form);
  box->SetParent(Form);
  Grid->SetCellControls(2, 7, box);

  Grid->InsertRows(1, 2);
  EXPECT_EQ(Grid->Cells(1, 8), "6");
  EXPECT_EQ(Grid->Colors(2, 8), 0x0000FF);
  EXPECT_TRUE(Grid->RowModified(8));
  // The flag moves with its row instead of staying at index 6.
  EXPECT_FALSE(Grid->RowModified(6));
  EXPECT_TRUE(Grid->RowSelect(9));
  EXPECT_EQ(Grid->RowHeights(8), 40);
  EXPECT_EQ(Grid->CellControls(2, 9), box);
  // A newly inserted row gets the default height.
  EXPECT_EQ(Grid->RowHeights(1), Grid->DefaultRowHeight());

  Grid->RemoveRows(2, 3);
  EXPECT_EQ(Grid->Cells(1, 5), "6");
  EXPECT_EQ(Grid->Colors(2, 5), 0x0000FF);
  EXPECT_TRUE(Grid->RowModified(5));
  EXPECT_TRUE(Grid->RowSelect(6));
  EXPECT_EQ(Grid->CellControls(2, 6), box);
  EXPECT_EQ(Grid->RowHeights(5), 40);

  // A removed row's control is hidden, the others' list entries follow their rows.
  Grid->RemoveRows(6, 1);
  // Row 6 held box at this point, so removing that single row hides the control.
  EXPECT_FALSE(box->Visible());
}

TEST_F(ProGridStructureTest, BulkRemovalsCompactInOnePass) {
  // Column 2 cycles by r % 3: row 1 gets "A", row 2 "b", row 3 "a", and so on to row 9.
  for (int r = 1; r < 10; ++r)
    Grid->SetCells(2, r, r % 3 == 0 ? "a" : r % 3 == 1 ? "A" : "b");
  // Case-insensitive, "A" and "a" count as equal, so only rows 1 ("A") and 2 ("b") stay besides
  // row 0.
  Grid->RemoveDuplicates(2, false);
  EXPECT_EQ(Shown(), (V{"0", "1", "2"}));

  SetUp();
  for (int r = 1; r < 10; ++r)
    Grid->SetCells(2, r, r % 3 == 0 ? "a" : r % 3 == 1 ? "A" : "b");
  Grid->RemoveDuplicates(2, true); // mended: with case "A" and "a" both stay
  // Case-sensitive, the first "A", "b" and "a" (rows 1, 2 and 3) each stay.
  EXPECT_EQ(Shown(), (V{"0", "1", "2", "3"}));

  SetUp();
  Grid->MouseActions().SetDisjunctRowSelect(true);
  Grid->SetRowSelect(2, true);
  Grid->SetRowSelect(5, true);
  Grid->RemoveSelectedRows();
  EXPECT_EQ(Shown(), (V{"0", "1", "3", "4", "6", "7", "8", "9"}));
  // No selection remains once the selected rows are gone.
  EXPECT_EQ(Grid->RowSelectCount(), 0);

  SetUp();
  Grid->AddCheckBoxColumn(3, false, false);
  Grid->SetCheckBoxState(3, 4, true);
  Grid->SetCheckBoxState(3, 8, true);
  // Rows 4 and 8 were checked, so only they disappear.
  Grid->RemoveCheckedRows(3, true);
  EXPECT_EQ(Shown(), (V{"0", "1", "2", "3", "5", "6", "7", "9"}));
}

// Inserting a column at 2 shifts everything from column 2 right by one. Width 90 goes to column 3,
// the colour to column 4 and sort column 3 to 4. The new column 2 is empty with the default width,
// and ColumnOrder stays the identity after each edit.
TEST_F(ProGridStructureTest, ColumnsInsertAndRemoveWithWhatTheyCarry) {
  Grid->SetColWidths(2, 90);
  Grid->SetColors(3, 4, 0x00FF00);
  Grid->SortSettings().SetColumn(3);
  Grid->SetColumnOrder();
  Grid->InsertCols(2, 1);
  EXPECT_EQ(Grid->ColCount(), 5);
  EXPECT_EQ(Grid->Cells(2, 4), "");
  EXPECT_EQ(Grid->Cells(3, 4), "2,4");
  EXPECT_EQ(Grid->ColWidths(3), 90);
  EXPECT_EQ(Grid->ColWidths(2), Grid->DefaultColWidth());
  EXPECT_EQ(Grid->Colors(4, 4), 0x00FF00);
  EXPECT_EQ(Grid->SortSettings().Column(), 4);
  EXPECT_EQ(Grid->ColumnOrder(), (std::vector<int>{0, 1, 2, 3, 4}));

  // Removing columns 1 and 2 takes out the original column 1 and the inserted one. "2,4" lands in
  // column 1 and sort column 4 becomes 2.
  Grid->RemoveCols(1, 2);
  EXPECT_EQ(Grid->ColCount(), 3);
  EXPECT_EQ(Grid->Cells(1, 4), "2,4");
  EXPECT_EQ(Grid->Colors(2, 4), 0x00FF00);
  EXPECT_EQ(Grid->SortSettings().Column(), 2);
  EXPECT_EQ(Grid->ColumnOrder(), (std::vector<int>{0, 1, 2}));
  Grid->RemoveCols(2, 1); // the sort column goes
  // A removed sort column leaves SortSettings at -1.
  EXPECT_EQ(Grid->SortSettings().Column(), -1);
  Grid->RemoveCols(1, 100); // a count past the end is cut
  // Only column 0 is left.
  EXPECT_EQ(Grid->ColCount(), 1);
}

// Hidden column 2 moves to 3 when a column goes in at 1, and back to 2 when it is removed.
// AllCells reads its text while hidden, and unhiding brings ColCount back to 4.
TEST_F(ProGridStructureTest, HiddenColumnsKeepTheirCellsAcrossColumnEdits) {
  Grid->HideColumn(2);
  Grid->InsertCols(1, 1);
  EXPECT_TRUE(Grid->IsHiddenColumn(3));
  EXPECT_EQ(Grid->AllCells(3, 5), "2,5");
  Grid->RemoveCols(1, 1);
  EXPECT_TRUE(Grid->IsHiddenColumn(2));
  Grid->UnHideColumnsAll();
  EXPECT_EQ(Grid->Cells(2, 5), "2,5");
  EXPECT_EQ(Grid->ColCount(), 4);
}

TEST_F(ProGridStructureTest, ClearSwapMergeCases) {
  Grid->SetColors(2, 3, 0x0000FF);
  // With ClearTextOnly on, ClearRect empties the text but keeps the colour. Turned off, the next
  // clear resets the colour too.
  Grid->SetClearTextOnly(true);
  Grid->ClearRect(2, 3, 2, 3);
  EXPECT_EQ(Grid->Cells(2, 3), "");
  EXPECT_EQ(Grid->Colors(2, 3), 0x0000FF) << "ClearTextOnly keeps the look";
  Grid->SetClearTextOnly(false);
  Grid->ClearRect(2, 3, 2, 3);
  EXPECT_NE(Grid->Colors(2, 3), 0x0000FF);

  Grid->SetColors(3, 2, 0x00FF00);
  Grid->SortSettings().SetColumn(3);
  // Swapping moves text, colour and the sort column together, so sort column 3 becomes 2.
  Grid->SwapColumns(2, 3);
  EXPECT_EQ(Grid->Cells(2, 2), "3,2");
  EXPECT_EQ(Grid->Colors(2, 2), 0x00FF00);
  EXPECT_EQ(Grid->SortSettings().Column(), 2);

  Grid->SetRowHeights(2, 33);
  // The height of row 2 follows its text to row 5.
  Grid->SwapRows(2, 5);
  EXPECT_EQ(Grid->Cells(1, 5), "2");
  EXPECT_EQ(Grid->RowHeights(5), 33);

  SetUp();
  // Column 2 gets a run of two "A" (rows 1 to 2), a run of three "B" (rows 3 to 5) and four
  // distinct numbers.
  for (int r = 1; r <= 5; ++r)
    Grid->SetCells(2, r, r <= 2 ? "A" : "B");
  for (int r = 6; r < 10; ++r)
    Grid->SetCells(2, r, std::to_string(r));
  // Equal neighbours merge vertically, with span Y counting the rows beyond the first. The "A" run
  // of two rows gives 1, and the "B" run of three gives 2.
  Grid->MergeColumnCells(2, true);
  EXPECT_EQ(Grid->CellSpan(2, 1).Y, 1);
  EXPECT_EQ(Grid->CellSpan(2, 3).Y, 2);
  Grid->SplitColumnCells(2);
  EXPECT_FALSE(Grid->IsMergedCell(2, 3));

  Grid->SetCells(1, 1, "  x\t");
  // Both the leading spaces and the trailing tab go.
  Grid->TrimColumn(1);
  EXPECT_EQ(Grid->Cells(1, 1), "x");
  // Column 2 is joined onto column 1 with "-": "x" and "A" give "x-A".
  Grid->MergeCols(1, 2, "-");
  EXPECT_EQ(Grid->Cells(1, 1), "x-A");
  int c = -1, r = -1;
  // IsCell returns true for the found text and writes its column and row into c and r.
  EXPECT_TRUE(Grid->IsCell("x-A", c, r));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 1);
}

// With the footer visible, its text stays on the last row: AddRow inserts above it and RemoveRows
// takes rows above it.
TEST_F(ProGridStructureTest, FloatingFooterStaysLastWhenRowsComeAndGo) {
  Grid->FloatingFooter().SetVisible(true);
  Grid->SetCells(1, 9, "footer");
  Grid->AddRow();
  EXPECT_EQ(Grid->Cells(1, Grid->RowCount() - 1), "footer");
  Grid->RemoveRows(2, 2);
  EXPECT_EQ(Grid->Cells(1, Grid->RowCount() - 1), "footer");
}

// A row added while a floating footer shows comes below the data: above the footer where the
// footer is the last row, last where the footer is a panel below the rows (which takes none). End
// then reaches the new row.
TEST_F(ProGridStructureTest, AddRowComesBelowTheDataBesideEachFloatingFooterStyle) {
  const struct {
    TFooterStyle Style;
    V Rows;
    int End; // the row End reaches
  } cases[] = {
      {fsFixedLastRow, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "", "9"}, 9},
      {fsColumnPreview, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}, 10},
      {fsCustomPreview, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}, 10},
      {fsCustomPaint, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}, 10},
  };
  // Home and End go to the first and last rows, so End shows where the rows end in each style.
  Grid->Navigation().SetHomeEndKey(heFirstLastRow);
  for (const auto& c : cases) {
    SCOPED_TRACE("footer style " + std::to_string(c.Style));
    // The count goes back to ten before each case, because the previous case added a row.
    Grid->SetRowCount(10);
    for (int r = 0; r < 10; ++r)
      Grid->SetCells(1, r, std::to_string(r));
    Grid->FloatingFooter().SetFooterStyle(c.Style);
    Grid->FloatingFooter().SetVisible(true);
    Grid->MoveCurrentCell(1, 1);
    Grid->AddRow();
    EXPECT_EQ(Shown(), c.Rows);
    Grid->SetFocus();
    Headless::PressKey(*Grid, VK_END);
    EXPECT_EQ(Grid->Row(), c.End);
    EXPECT_EQ(Grid->Cells(1, Grid->Row()), "") << "the new row";
    // The footer is hidden before the next case changes the style.
    Grid->FloatingFooter().SetVisible(false);
  }
  // The style is set back to fsFixedLastRow after the loop.
  Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
}

namespace {
class ProCGridStructureTest : public TProGridTest<TProColumnGrid> {};
} // namespace

// Inserting a column at 2 adds a Columns item there, so "two" moves to item 3. Removing columns 2
// and 3 (the new one and "two") brings "three" to item 2. The ASSERTs stop the test before Items
// is read past Count.
TEST_F(ProCGridStructureTest, ColumnItemsFollowColumnEdits) {
  Grid->SetColCount(4);
  Grid->Columns().Items(2)->SetHeader("two");
  Grid->Columns().Items(3)->SetHeader("three");
  Grid->InsertCols(2, 1);
  ASSERT_EQ(Grid->Columns().Count(), 5);
  EXPECT_EQ(Grid->Columns().Items(3)->Header(), "two");
  EXPECT_EQ(Grid->Columns().Items(2)->Header(), "");
  Grid->RemoveCols(2, 2);
  ASSERT_EQ(Grid->Columns().Count(), 3);
  EXPECT_EQ(Grid->Columns().Items(2)->Header(), "three");
}
