// A click on an open group's header row selects the group when Grouping.AutoSelectGroup is on.
#include "ProGridFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture grid has 5 columns and 8 rows, with one group node at row 2 spanning three rows. It
// is focused, and its messages are processed so that clicks land on a grid that is already laid
// out.
class ProGridAutoSelectGroup : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(5);
    Grid->SetRowCount(8);
    Grid->AddNode(2, 3); // rows 2..4
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  // Presses and releases at the cell's centre, then processes messages so the selection is final
  // before it is read.
  void Click(int c, int r) {
    const TRect cr = Grid->CellRect(c, r);
    const TPoint at{(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  // Renders the selection as Left,Top..Right,Bottom so a case compares it in one string.
  std::string Sel() const {
    const TGridRect s = Grid->Selection();
    return std::to_string(s.Left) + "," + std::to_string(s.Top) + ".." + std::to_string(s.Right) + "," +
           std::to_string(s.Bottom);
  }
};

TEST_F(ProGridAutoSelectGroup, AClickOnAnOpenHeaderRowSelectsItsGroup) {
  struct TCase {
    const char* Name;
    bool On, Contracted;
    int Col, Row;
    const char* Selected;
  };
  // With the option on, a click on header row 2 selects 1,2..4,4: columns 1 to 4 and rows 2 to 4
  // of the node. Otherwise, or on a child row, only the clicked cell is selected.
  const TCase cases[] = {
      {"open header row", true, false, 3, 2, "1,2..4,4"},
      {"option off", false, false, 3, 2, "3,2..3,2"},
      {"a row inside the group", true, false, 3, 3, "3,3..3,3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->Grouping().SetAutoSelectGroup(c.On);
    // Clicking row 6, outside the group, first clears the selection left by the previous case.
    Click(1, 6);
    Click(c.Col, c.Row);
    EXPECT_EQ(Sel(), c.Selected);
  }
  // A closed group shows one row only; nothing more is selected.
  Grid->Grouping().SetAutoSelectGroup(true);
  // Contracting node 2 hides its child rows 3 and 4.
  Grid->ContractNode(2);
  Click(1, 6);
  Click(3, 2);
  EXPECT_EQ(Grid->Selection().Bottom, 2);
}

// With disjunct row selection, a header click flags the child rows 3 and 4 in the per-row flags,
// while row 5, past the group, stays unflagged.
TEST_F(ProGridAutoSelectGroup, WithDisjunctRowsTheChildRowsAreFlagged) {
  Grid->Grouping().SetAutoSelectGroup(true);
  Grid->MouseActions().SetDisjunctRowSelect(true);
  Click(3, 2);
  EXPECT_TRUE(Grid->RowSelect(3));
  EXPECT_TRUE(Grid->RowSelect(4));
  EXPECT_FALSE(Grid->RowSelect(5));
}

} // namespace
