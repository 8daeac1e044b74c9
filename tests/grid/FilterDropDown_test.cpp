// The header filter list: opened from a filter button of the filter row, and what a pick does.
#include "ProGridFixture.h"
#include "grid/FilterDropCheckList.h"
#include "grid/FilterDropList.h"
#include "grid/ProCGrid.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from columns 1 and 2 filled for rows 1 to 5 under a header row 0, with the
// filter lists switched on. Shown() then reads what the filters leave.
class FilterDropDownTest : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest<>::SetUp();
    // With four columns and six rows, the test names "column 7" and "entry 99" further down fall
    // outside the grid.
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    // Column 1 holds apple in rows 1 and 3, pear in rows 2 and 5, and fig in row 4: three distinct
    // values, which with "(All)" make the four list entries checked below.
    const char* fruit[] = {"apple", "pear", "apple", "fig", "pear"};
    // Column 2 holds big in rows 1, 4 and 5 and small in rows 2 and 3, so a "big" condition keeps
    // three rows and a "small" condition keeps two.
    const char* size[] = {"big", "small", "small", "big", "big"};
    for (int r = 1; r <= 5; ++r) {
      Grid->SetCells(1, r, fruit[r - 1]);
      Grid->SetCells(2, r, size[r - 1]);
    }
    Grid->SetFilterDropDownAuto(true);
  }
  // A release on the filter button of a header cell.
  void ReleaseOnButton(int ACol) {
    const TRect r = Grid->CellRect(ACol, 0);
    // x = Right - 8 falls in the last 16 pixels of the header cell, the strip the glyph test
    // compares, and y = Top + 5 stays inside the header row.
    Grid->FilterListRelease(r.Right - 8, r.Top + 5);
  }
  // Filtering drops rows from RowCount, so walking from the first non-fixed row to RowCount lists
  // only the rows that remain, in their order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
      out.push_back(Grid->Cells(1, r));
    return out;
  }
};

TEST_F(FilterDropDownTest, AReleaseOnTheButtonOpensTheColumnsList) {
  ReleaseOnButton(1);
  TDropList* list = Grid->DropList();
  ASSERT_TRUE(list->Visible());
  EXPECT_EQ(Grid->FilterCol(), 1);
  ASSERT_EQ(list->Items().Count(), 4);
  EXPECT_EQ(list->Items()[0], "(All)");
  EXPECT_EQ(list->Items()[1], "apple");
  EXPECT_EQ(list->ItemIndex(), 0) << "the first entry is chosen";
  const TRect r = Grid->CellRect(1, 0);
  // The list's left edge sits 16 pixels left of the cell's right edge, where the button strip
  // starts, and its top sits 16 pixels below the header's top.
  EXPECT_EQ(list->Left(), r.Right - 16);
  EXPECT_EQ(list->Top(), r.Top + 16);
  EXPECT_EQ(list->Width(), 150);

  const TRect body = Grid->CellRect(1, 2);
  // Row 2 is a body cell, outside every filter button.
  Grid->FilterListRelease(body.Left + 2, body.Top + 2);
  EXPECT_FALSE(list->Visible()) << "a release elsewhere closes it";
  EXPECT_EQ(Grid->FilterCol(), -1);
  const TRect mid = Grid->CellRect(1, 0);
  // Left + 2 is in the header row but left of the 16-pixel button strip.
  Grid->FilterListRelease(mid.Left + 2, mid.Top + 2);
  EXPECT_FALSE(list->Visible()) << "left of the button";
}

TEST_F(FilterDropDownTest, APickFiltersTheColumnAndTheClearEntryUndoesIt) {
  std::vector<std::string> names;
  // Each logged name has the form "column:entry", so the log shows both which column was picked
  // and what was picked there.
  Grid->OnFilterSelect = [&](TObject*, int Column, int, const std::string& Name, std::string&) {
    names.push_back(std::to_string(Column) + ":" + Name);
  };
  int done = 0;
  Grid->OnFilterDone = [&](TObject*) { ++done; };
  ReleaseOnButton(1);
  // Entry 1 is apple; Enter on the list confirms the pick, like a user choosing it.
  Grid->DropList()->SetItemIndex(1);
  Headless::PressKey(*Grid->DropList(), VK_RETURN);
  EXPECT_FALSE(Grid->DropList()->Visible());
  EXPECT_EQ(Grid->FilterCol(), -1);
  // Only rows 1 and 3 held apple, so two rows stay and the current row returns to the first body
  // row.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"apple", "apple"}));
  EXPECT_EQ(Grid->Row(), 1);
  EXPECT_EQ(done, 1);

  // A second column's condition stacks with the first.
  Grid->FilterSelect(2, 2); // "small"
  // Of the two apple rows, row 1 is big and row 3 is small, so one row is left.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"apple"}));
  Grid->FilterSelect(1, 0); // "(All)": column 1's condition goes, column 2's stays
  EXPECT_FALSE(Grid->Filter().HasFilter(1));
  EXPECT_TRUE(Grid->Filter().HasFilter(2));
  // With only "small" left, rows 2 (pear) and 3 (apple) remain, in that order.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"pear", "apple"}));
  EXPECT_EQ(names, (std::vector<std::string>{"1:apple", "2:small", "1:(All)"}));

  // Column 7 is beyond the four columns and entry 99 beyond the list, so neither call adds a name.
  Grid->FilterSelect(7, 0);
  Grid->FilterSelect(1, 99);
  EXPECT_EQ(names.size(), 3u) << "an invalid column or entry is ignored";
}

TEST_F(FilterDropDownTest, TickingValuesInTheCheckListKeepsRowsHoldingAnyOfThem) {
  Grid->SetFilterDropDownCheck(true);
  // The "big" condition on column 2 leaves rows 1, 4 and 5: three body rows plus the header, so
  // RowCount is 4.
  Grid->Filter().ColumnFilter(2)->SetCondition("big");
  Grid->SetFilterActive(true);
  ASSERT_EQ(Grid->RowCount(), 4);
  ReleaseOnButton(1);
  TDropCheckList* list = Grid->DropCheckList();
  ASSERT_TRUE(list->Visible());
  ASSERT_EQ(list->Count(), 4); // (All), apple, fig, pear
  int checks = 0;
  Grid->OnFilterCheck = [&](TObject*, int Column, int, const std::string&, std::string&, TCheckListBox* l) {
    EXPECT_EQ(Column, 1);
    EXPECT_EQ(l, list);
    ++checks;
  };
  list->ToggleByUser(1); // apple
  const int h = list->ItemHeight();
  // Items start 2 pixels down and each is h pixels high, so index 3 (pear) is centred at 2 + 3h +
  // h/2; with h = 16 that is y = 58.
  const TPoint pear{20, 2 + 3 * h + h / 2};
  Headless::MouseDown(*list, pear);
  Headless::MouseUp(*list, pear);
  EXPECT_TRUE(list->Visible()) << "the check list stays open";
  EXPECT_EQ(Grid->FilterCol(), 1);
  EXPECT_FALSE(Grid->Filter().HasFilter(2)) << "the other column's condition is gone";
  // Ticking apple and pear keeps rows 1, 2, 3 and 5; fig's row 4 goes, and with column 2's "big"
  // condition gone, the small rows 2 and 3 are back.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"apple", "pear", "apple", "pear"}));
  // Each of the two ticks raises at least one check event.
  EXPECT_GE(checks, 2);
}

TEST_F(FilterDropDownTest, TheColumnGridsPickTakesTheColumnsCase) {
  TGridOnForm<TProColumnGrid> place;
  TProColumnGrid& g = *place.Grid;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.SetCells(1, 1, "Low");
  g.SetCells(1, 2, "low");
  g.SetCells(1, 3, "high");
  // The column grid keeps its filter entries on the column itself; entry 0 is the one picked
  // below.
  g.Columns()[1]->Filter().Add("Low=Low");
  g.Columns()[1]->SetFilterCaseSensitive(true);
  // Setting the filter column stands for an open list; FilterSelect resets it to -1.
  g.SetFilterCol(1);
  g.FilterSelect(1, 0);
  EXPECT_EQ(g.FilterCol(), -1);
  // Case-sensitive matching keeps only row 1's "Low": the header plus one row is 2.
  EXPECT_EQ(g.RowCount(), 2) << "only the row in the same case stays";
  EXPECT_EQ(g.Cells(1, 1), "Low");
  g.Columns()[1]->SetFilterCaseSensitive(false);
  g.FilterSelect(1, 0);
  // Without case, "Low" and "low" both match: three rows.
  EXPECT_EQ(g.RowCount(), 3);
}

} // namespace

// The filter buttons sit in a fixed row: row 0 unless set, and a row below the fixed ones is
// refused. A user's click on the default row's button opens the list.
TEST_F(FilterDropDownTest, FilterDropDownRowIsAFixedRow) {
  // With no row set, the default filter row is 0.
  EXPECT_EQ(Grid->FilterDropDownRow(), 0);
  const TRect r = Grid->CellRect(1, 0);
  // The button's glyph shows in the header row once the lists are on.
  Grid->SetBorderStyle(bsNone);
  const TBitmap on = RenderPicture(*Grid);
  Grid->SetFilterDropDownAuto(false);
  const TBitmap off = RenderPicture(*Grid);
  Grid->SetFilterDropDownAuto(true);
  ASSERT_GT(on.Width(), r.Right);
  int changed = 0;
  // The test counts pixels in the 16-pixel strip at the header cell's right edge that differ
  // between the pictures with the lists on and off.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Right - 16; x < r.Right; ++x)
      changed += on.Pixel(x, y) != off.Pixel(x, y);
  EXPECT_GT(changed, 0) << "the filter button of the default row";
  Headless::MouseDown(*Grid, {r.Right - 8, r.Top + 5});
  Headless::MouseUp(*Grid, {r.Right - 8, r.Top + 5});
  Application->ProcessMessages();
  ASSERT_NE(Grid->DropList(), nullptr);
  EXPECT_TRUE(Grid->DropList()->Visible()) << "the button of the default row";
  Grid->DropList()->SetVisible(false);

  // With two fixed rows, rows 0 and 1 are fixed. Rows 2 and 3 lie below them and come back as 1,
  // the last fixed row, while 0, 1 and -1 are kept as given.
  Grid->SetFixedRows(2);
  struct {
    int Value, Want;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {0, 0}, {-1, -1}};
  for (const auto& c : cases) {
    Grid->SetFilterDropDownRow(c.Value);
    EXPECT_EQ(Grid->FilterDropDownRow(), c.Want) << c.Value;
  }
}
