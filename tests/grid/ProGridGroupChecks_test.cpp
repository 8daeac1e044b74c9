// A grouped grid's node rows: the count of their rows after the text, and check boxes that pass a
// group's state to its rows and take it back from them.
#include "ProGridFixture.h"

#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Grouped by the letters: row 1 "A" over rows 2 and 3, row 4 "B" over row 5.
class ProGridGroupChecks : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    const char* rows[3][3] = {{"1", "A", "x"}, {"2", "A", "y"}, {"3", "B", "x"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        Grid->SetCells(c + 1, r + 1, rows[r][c]);
    Grid->Group(2);
  }
  void AddChecks() { Grid->AddCheckBoxColumn(2, false, false); }
  TCheckBoxState Tri(int r) {
    TCheckBoxState s = cbGrayed;
    EXPECT_TRUE(Grid->GetCheckBoxState(2, r, s)) << r;
    return s;
  }
  bool Checked(int r) {
    bool b = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(2, r, b)) << r;
    return b;
  }
};

TEST_F(ProGridGroupChecks, NodeRowsShowTheirCount) {
  ASSERT_TRUE(Grid->IsNode(1));
  ASSERT_TRUE(Grid->IsNode(4));
  const std::string a = Grid->Cells(1, 1), b = Grid->Cells(1, 4), data = Grid->Cells(1, 2);
  struct {
    bool Show;
    const char* Format;
    std::string A, B;
  } cases[] = {
      {false, "", a, b}, {true, "", a + " (2)", b + " (1)"}, {true, " [%d]", a + " [2]", b + " [1]"}};
  for (const auto& c : cases) {
    Grid->Grouping().SetShowGroupCount(c.Show);
    Grid->Grouping().SetGroupCountFormat(c.Format);
    EXPECT_EQ(Grid->Cells(1, 1), c.A) << c.Show << c.Format;
    std::vector<std::string> row;
    Grid->AppendRowCells(1, 2, row);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1], c.A) << "a whole row reads as its cells";
    EXPECT_EQ(Grid->Cells(1, 4), c.B) << c.Show << c.Format;
    EXPECT_EQ(Grid->Cells(1, 2), data) << "a data row has no count";
    EXPECT_EQ(Grid->Cells(2, 1), "") << "only column 1";
  }
  Grid->UnGroup();
  EXPECT_EQ(Grid->Cells(2, 1), "A") << "the count is never stored";
}

TEST_F(ProGridGroupChecks, NodeChecksItsRowsAndRowsSetTheNodesTriState) {
  Grid->Grouping().SetAutoCheckGroup(true);
  AddChecks();
  struct {
    int Row;
    TCheckBoxState A, B;
    bool R2, R3, R5;
  } steps[] = {
      {1, cbChecked, cbUnchecked, true, true, false},     // the node checks its rows
      {2, cbGrayed, cbUnchecked, false, true, false},     // one row off: grayed
      {3, cbUnchecked, cbUnchecked, false, false, false}, // all off: unchecked
      {5, cbUnchecked, cbChecked, false, false, true},    // the other group alone
      {4, cbUnchecked, cbUnchecked, false, false, false},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(Grid->ToggleCheckBox(2, s.Row)) << s.Row;
    EXPECT_EQ(Tri(1), s.A) << "after row " << s.Row;
    EXPECT_EQ(Tri(4), s.B) << "after row " << s.Row;
    EXPECT_EQ(Checked(2), s.R2) << "after row " << s.Row;
    EXPECT_EQ(Checked(3), s.R3) << "after row " << s.Row;
    EXPECT_EQ(Checked(5), s.R5) << "after row " << s.Row;
  }
}

TEST_F(ProGridGroupChecks, CollapsedNodeChecksItsHiddenRows) {
  Grid->Grouping().SetAutoCheckGroup(true);
  AddChecks();
  Grid->ContractNode(1);
  ASSERT_TRUE(Grid->IsNode(2)) << "B's node moves up";
  Grid->ToggleCheckBox(2, 1);
  Grid->ExpandNode(1);
  EXPECT_TRUE(Checked(2));
  EXPECT_TRUE(Checked(3));
  EXPECT_FALSE(Checked(5)) << "the next group keeps its state";
}

TEST_F(ProGridGroupChecks, CheckBoxColumnGivesNodeRowsATriStateBox) {
  Grid->AddSummary(5);
  AddChecks();
  for (int r : {1, 4}) {
    EXPECT_EQ(Tri(r), cbUnchecked) << r;
    Grid->ToggleCheckBox(2, r);
    EXPECT_EQ(Tri(r), cbGrayed) << "a tri-state box cycles";
  }
  EXPECT_EQ(Grid->GetCellType(2, 2), ctCheckBox);
  EXPECT_EQ(Grid->GetCellType(2, 5), ctEmpty) << "a summary row gets none";
}

// The rendered grid: the header row's underline and the summary row's line above, in their
// colours and widths, never in column 0 and never on a plain row.
TEST_F(ProGridGroupChecks, HeaderUnderlineAndSummaryLineAsSet) {
  Grid->SetColor(clWhite);
  Grid->AddSummary(5);
  Grid->GotoCell(3, 3);
  struct {
    bool On;
    int Width;
  } cases[] = {{false, 2}, {true, 2}, {true, 4}};
  for (const auto& c : cases) {
    Grid->Grouping().SetHeaderUnderline(c.On);
    Grid->Grouping().SetHeaderLineColor(clRed);
    Grid->Grouping().SetHeaderLineWidth(c.Width);
    Grid->Grouping().SetSummaryLine(c.On);
    Grid->Grouping().SetSummaryLineColor(clBlue);
    Grid->Grouping().SetSummaryLineWidth(c.Width);
    const TBitmap b = RenderPicture(*Grid);
    // Rows of the colour in a one-pixel column through the middle of a cell, its edges included.
    auto thickness = [&](int col, int row, TColor color) {
      const TRect r = Grid->CellRect(col, row);
      const int x = (r.Left + r.Right) / 2;
      int n = 0;
      for (int y = std::max(0, r.Top - 4); y < r.Bottom + 4; ++y)
        n += b.Pixel(x, y) == color;
      return n;
    };
    const int header = thickness(2, 1, clRed), summary = thickness(2, 5, clBlue);
    if (!c.On) {
      EXPECT_EQ(header, 0);
      EXPECT_EQ(summary, 0);
      continue;
    }
    EXPECT_GE(header, c.Width) << c.Width;
    EXPECT_LE(header, c.Width + 1) << c.Width;
    EXPECT_GE(summary, c.Width) << c.Width;
    EXPECT_LE(summary, c.Width + 1) << c.Width;
    // The underline is at the bottom of the header row, the summary line at the top of its row.
    const TRect h = Grid->CellRect(2, 1), s = Grid->CellRect(2, 5);
    auto within = [&](const TRect& r, int y0, int y1, TColor color) {
      for (int y = y0; y <= y1; ++y)
        if (b.Pixel((r.Left + r.Right) / 2, y) == color) return true;
      return false;
    };
    EXPECT_EQ(b.Pixel((h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2), clWhite);
    EXPECT_TRUE(within(h, h.Bottom - c.Width - 1, h.Bottom + 1, clRed)) << c.Width;
    EXPECT_FALSE(within(h, h.Top - 2, h.Top + 2, clRed)) << c.Width;
    EXPECT_TRUE(within(s, s.Top - c.Width - 1, s.Top + 1, clBlue)) << c.Width;
    EXPECT_FALSE(within(s, s.Bottom - 2, s.Bottom + 2, clBlue)) << c.Width;
    EXPECT_EQ(thickness(0, 1, clRed), 0) << "column 0 stays clear";
    EXPECT_EQ(thickness(2, 2, clBlue) + thickness(2, 3, clRed), 0) << "plain rows get no lines";
  }
}

TEST_F(ProGridGroupChecks, WithoutAutoCheckGroupBoxesStayApart) {
  AddChecks();
  Grid->ToggleCheckBox(2, 1);
  EXPECT_FALSE(Checked(2));
  Grid->ToggleCheckBox(2, 2);
  EXPECT_EQ(Tri(1), cbGrayed) << "the node box cycled on its own and its row left it alone";
}

TEST_F(ProGridGroupChecks, OriginalCellsAddressTheUngroupedColumns) {
  // Column 3 ("x", "y", "x") stands at 2 while column 2 is grouped out.
  for (bool recorded : {false, true}) {
    if (recorded) Grid->ColumnAtPosition(0); // records the order
    EXPECT_EQ(Grid->ColumnPosition(3), 2) << recorded;
    EXPECT_EQ(Grid->ColumnPosition(1), 1) << recorded;
    EXPECT_EQ(Grid->ColumnAtPosition(2), 3) << recorded;
    EXPECT_EQ(Grid->OriginalCells(3, 2), "x") << recorded;
    EXPECT_EQ(Grid->OriginalCells(3, 3), "y") << recorded;
    EXPECT_EQ(Grid->OriginalCells(3, 5), "x") << recorded;
  }
  Grid->SetOriginalCells(3, 3, "z");
  EXPECT_EQ(Grid->Cells(2, 3), "z");
  Grid->UnGroup();
  EXPECT_EQ(Grid->ColumnPosition(3), 3);
}

} // namespace
