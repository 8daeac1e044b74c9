// Header clicks with the index key build a sort by several columns; merged columns come through
// a click sort merged again.
#include "ProGridFixture.h"

#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class ProGridMultiSort : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SortSettings().SetShow(true);
    // Column 3 holds four distinct letters, so its top-to-bottom text shows the row order after
    // any sort.
    const char* rows[4][4] = {
        {"b", "2", "x", "A"}, {"a", "2", "y", "A"}, {"b", "1", "z", "B"}, {"a", "1", "w", "B"}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        Grid->SetCells(c + 1, r + 1, rows[r][c]);
    Application->ProcessMessages();
  }
  void HeaderClick(int c, bool key) {
    std::optional<Headless::THeldKeys> held;
    // When key is true, Shift is held from here until the optional goes out of scope at the end of
    // the click.
    if (key) held.emplace(std::initializer_list<std::uint16_t>{VK_SHIFT});
    const TRect r = Grid->CellRect(c, 0);
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  // Joins rows 1 and down for column c; before any sort, column 3 gives "xyzw".
  std::string Column(int c) const {
    std::string s;
    for (int r = 1; r < Grid->RowCount(); ++r)
      s += Grid->Cells(c, r);
    return s;
  }
};

TEST_F(ProGridMultiSort, ShiftClicksBuildAndToggleTheSortKeys) {
  Grid->SortSettings().SetIndexShow(true);
  struct TCase {
    const char* Name;
    std::vector<std::pair<int, bool>> Clicks;
    const char* Keys;
    int Column;
    const char* Order; // column 3 top to bottom
  };
  // Keys lists "u" for up or "d" for down followed by the column, separated by semicolons. For
  // "shift adds a key", sorting by column 1 and then column 2 gives rows a1w, a2y, b1z, b2x, so
  // column 3 reads "wyzx".
  const TCase cases[] = {
      {"one plain click", {{3, false}}, "u3", 3, "wxyz"},
      {"plain click twice turns it", {{3, false}, {3, false}}, "d3", 3, "zyxw"},
      {"shift adds a key", {{1, false}, {2, true}}, "u1;u2", 1, "wyzx"},
      {"shift on a key turns it", {{2, true}, {1, true}, {2, true}}, "d2;u1", 2, "yxwz"},
      {"a plain click starts anew", {{1, true}, {2, true}, {3, false}}, "u3", 3, "wxyz"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the sort keys are cleared; each case's own keys then decide the final order.
    Grid->SortIndexes().Clear();
    for (const auto& [col, key] : c.Clicks)
      HeaderClick(col, key);
    EXPECT_EQ(Grid->SortIndexes().SaveToString(), c.Keys);
    EXPECT_EQ(Grid->SortSettings().Column(), c.Column);
    EXPECT_EQ(Column(3), c.Order);
  }
}

TEST_F(ProGridMultiSort, CtrlIsTheIndexKeyWhenChosen) {
  Grid->SortSettings().SetIndexShow(true);
  Grid->SortSettings().SetIndexSortKey(ikCtrl);
  HeaderClick(1, false);
  HeaderClick(2, true); // Shift is no index key now
  EXPECT_EQ(Grid->SortIndexes().SaveToString(), "u2");
  {
    // Ctrl is held only inside this block and released before the check.
    Headless::THeldKeys ctrl{VK_CONTROL};
    const TRect r = Grid->CellRect(4, 0);
    Headless::MouseDown(*Grid, {r.Left + 10, r.Top + 5});
    Headless::MouseUp(*Grid, {r.Left + 10, r.Top + 5});
  }
  EXPECT_EQ(Grid->SortIndexes().SaveToString(), "u2;u4");
}

TEST_F(ProGridMultiSort, MergedColumnsAreMergedAgainAfterAClickSort) {
  Grid->SortSettings().SetAutoColumnMerge(true);
  Grid->MergeColumnCells(4, true);
  ASSERT_EQ(Grid->CellSpan(4, 1).Y, 1);
  // Column 2 ascending puts the rows with "1", which hold B, first, so column 4 becomes "BBAA".
  HeaderClick(2, false); // column 2 ascending: the B rows come first
  EXPECT_EQ(Column(4), "BBAA");
  EXPECT_EQ(Grid->CellSpan(4, 1).Y, 1);
  EXPECT_EQ(Grid->CellSpan(4, 3).Y, 1);
}

} // namespace
