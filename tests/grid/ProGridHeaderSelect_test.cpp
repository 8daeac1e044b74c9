// Clicks and drags on the fixed cells select whole columns, rows or all, and the pointer shows
// what a press there would select.
#include "ProGridFixture.h"

#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Seven columns and ten rows with one fixed column and row leave normal cells in columns 1..6 and
// rows 1..9, the bounds the expected selections use.
class ProGridHeaderSelect : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(7);
    Grid->SetRowCount(10);
    // goColSizing gives headers a sizing border, which the pointer test relies on.
    Grid->SetOptions(Grid->Options() | goRangeSelect | goColSizing);
    Grid->MouseActions().SetColSelect(true);
    Grid->MouseActions().SetRowSelect(true);
    Grid->MouseActions().SetAllSelect(true);
    Grid->SetFocus();
    // Lets the focus change be handled before the first simulated click.
    Application->ProcessMessages();
  }
  // The middle of a cell's rectangle, so a click lands inside that cell and not on a border.
  TPoint Mid(int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    return {(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
  }
  // With shift, Shift is held as a key for the whole click and also sent in the mouse messages'
  // shift state, so both agree.
  void Click(int c, int r, bool shift = false) {
    std::optional<Headless::THeldKeys> held;
    // The held key is released when held goes out of scope at the end of Click.
    if (shift) held.emplace(std::initializer_list<std::uint16_t>{VK_SHIFT});
    const TPoint at = Mid(c, r);
    Headless::MouseMove(*Grid, at);
    Headless::MouseDown(*Grid, at, mbLeft, shift ? TShiftState(ssShift) : TShiftState(0));
    Headless::MouseUp(*Grid, at, mbLeft, shift ? TShiftState(ssShift) : TShiftState(0));
    Application->ProcessMessages();
  }
  // Formats the selection as "Left,Top..Right,Bottom" to compare with the cases' strings.
  std::string Sel() const {
    const TGridRect s = Grid->Selection();
    return std::to_string(s.Left) + "," + std::to_string(s.Top) + ".." + std::to_string(s.Right) + "," +
           std::to_string(s.Bottom);
  }
};

struct TClick {
  int Col, Row;
  bool Shift;
};

// A column press selects that column over rows 1..9; a row press selects that row over columns
// 1..6; Shift extends from the earlier press.
TEST_F(ProGridHeaderSelect, ClicksOnFixedCellsSelectColumnsRowsAndAll) {
  struct TCase {
    const char* Name;
    std::vector<TClick> Clicks;
    const char* Selected;
  };
  const TCase cases[] = {
      {"column header", {{3, 0, false}}, "3,1..3,9"},
      {"shift extends right", {{3, 0, false}, {5, 0, true}}, "3,1..5,9"},
      {"shift extends left", {{4, 0, false}, {2, 0, true}}, "2,1..4,9"},
      {"plain click starts anew", {{3, 0, false}, {5, 0, false}}, "5,1..5,9"},
      {"row header", {{0, 4, false}}, "1,4..6,4"},
      {"shift extends rows", {{0, 4, false}, {0, 2, true}}, "1,2..6,4"},
      {"corner selects all", {{0, 0, false}}, "1,1..6,9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from cell 2,2 so the previous case's anchor does not carry over.
    Click(2, 2);
    for (const TClick& k : c.Clicks)
      Click(k.Col, k.Row, k.Shift);
    EXPECT_EQ(Sel(), c.Selected);
  }
}

// The press and release are on different header cells, with one move between them over the target
// cell.
TEST_F(ProGridHeaderSelect, DragsOverHeadersSelectTheSpan) {
  struct TCase {
    const char* Name;
    TPoint From, To;
    const char* Selected;
  };
  const TCase cases[] = {
      {"columns rightwards", {2, 0}, {5, 0}, "2,1..5,9"},
      {"columns leftwards", {5, 0}, {3, 0}, "3,1..5,9"},
      {"rows downwards", {0, 3}, {0, 6}, "1,3..6,6"},
      {"columns past the fixed column stop at the first normal one", {3, 0}, {0, 0}, "1,1..3,9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Click(2, 2);
    Headless::MouseMove(*Grid, Mid(c.From.X, c.From.Y));
    Headless::MouseDown(*Grid, Mid(c.From.X, c.From.Y));
    Headless::MouseMove(*Grid, Mid(c.To.X, c.To.Y));
    Headless::MouseUp(*Grid, Mid(c.To.X, c.To.Y));
    Application->ProcessMessages();
    EXPECT_EQ(Sel(), c.Selected);
  }
}

TEST_F(ProGridHeaderSelect, ThePointerShowsWhatAPressWouldSelect) {
  // Its right edge is the border between columns 2 and 3, where the sizing pointer wins over the
  // column selection pointer.
  const TRect header = Grid->CellRect(2, 0);
  struct TCase {
    const char* Name;
    TPoint At;
    TCursor Cursor;
  };
  const TCase cases[] = {
      {"column header", Mid(3, 0), 8011},
      {"row header", Mid(0, 5), 8010},
      {"corner", Mid(0, 0), 8012},
      {"normal cell", Mid(3, 3), crDefault},
      {"header border sizes instead", {header.Right, (header.Top + header.Bottom) / 2}, crHSplit},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Headless::MouseMove(*Grid, c.At);
    // Each case expects its own pointer after a move to that point.
    EXPECT_TRUE(Headless::ShowsCursor(*Grid, c.Cursor));
  }
}

// With column, row and all selection off, header clicks leave the selection made by the click at
// 2,2.
TEST_F(ProGridHeaderSelect, WithoutTheOptionsHeadersSelectNothingWhole) {
  Grid->MouseActions().SetColSelect(false);
  Grid->MouseActions().SetRowSelect(false);
  Grid->MouseActions().SetAllSelect(false);
  Click(2, 2);
  Headless::MouseMove(*Grid, Mid(3, 0));
  EXPECT_TRUE(Headless::ShowsCursor(*Grid, crDefault));
  Click(3, 0);
  Click(0, 4);
  Click(0, 0);
  EXPECT_EQ(Sel(), "2,2..2,2");
}

// Without goRangeSelect a column or corner press keeps the single-cell selection, while a row
// press still selects the whole row.
TEST_F(ProGridHeaderSelect, ColumnsAndTheCornerNeedRangeSelectionRowsDoNot) {
  Grid->SetOptions(Grid->Options() & ~goRangeSelect);
  struct TCase {
    const char* Name;
    TClick Press;
    const char* Selected;
  };
  const TCase cases[] = {
      {"column header", {3, 0, false}, "2,2..2,2"},
      {"corner", {0, 0, false}, "2,2..2,2"},
      {"row header", {0, 4, false}, "1,4..6,4"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Click(2, 2);
    Click(c.Press.Col, c.Press.Row);
    EXPECT_EQ(Sel(), c.Selected);
  }
}

TEST_F(ProGridHeaderSelect, AHeaderPressEndsTheEditAsLeavingTheGridDoes) {
  Grid->SetOptions(Grid->Options() | goEditing);
  int exits = 0;
  Grid->OnExit = [&](TObject*) { ++exits; };
  for (const TClick& k : {TClick{3, 0, false}, TClick{0, 4, false}, TClick{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(k.Col) + "," + std::to_string(k.Row));
    Click(2, 2);
    OpenNormalEdit(*Grid, 2, 2);
    // The counter is reset after the editor opens, so only exits caused by the header press are
    // counted.
    exits = 0;
    Click(k.Col, k.Row);
    EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
    EXPECT_EQ(exits, 1);
  }
}

TEST_F(ProGridHeaderSelect, ARowHeaderDragScrollsAtTheEdges) {
  // Forty rows give more rows than fit, so the view can scroll.
  Grid->SetRowCount(40);
  Click(2, 2);
  const int visible = Grid->VisibleRowCount();
  const TPoint start = Mid(0, 3);
  Headless::MouseMove(*Grid, start);
  Headless::MouseDown(*Grid, start);
  // Near the bottom edge: one more row per move, the selection following. The pointer has to
  // move for a move to come: it goes one pixel further each time.
  const TPoint bottom{start.X, Grid->ClientHeight() - 2};
  // Each move two pixels above the bottom edge scrolls one row, so TopRow goes 2, 3, 4.
  for (int i = 1; i <= 3; ++i) {
    Headless::MouseMove(*Grid, {bottom.X + i, bottom.Y});
    EXPECT_EQ(Grid->TopRow(), 1 + i);
  }
  // The pressed row 3 stays the anchor while the bottom follows the scrolled rows.
  EXPECT_EQ(Grid->Selection().Top, 3);
  EXPECT_GE(Grid->Selection().Bottom, visible);
  // Over the header row: back up one row per move, down to the first normal row.
  const TPoint header{start.X, Mid(0, 0).Y};
  // Four moves over the header row scroll up from TopRow 4: three steps reach row 1 and the fourth
  // stops there.
  for (int i = 1; i <= 4; ++i)
    Headless::MouseMove(*Grid, {header.X + i, header.Y});
  EXPECT_EQ(Grid->TopRow(), 1);
  Headless::MouseUp(*Grid, {header.X + 4, header.Y});
  // Releasing over the header ends the span at the first normal row, so rows 1..3 across columns
  // 1..6 are selected.
  EXPECT_EQ(Sel(), "1,1..6,3");
  // A plain move near the edge without a header drag scrolls nothing.
  Headless::MouseMove(*Grid, bottom);
  // The button is up, so no header drag is in progress.
  EXPECT_EQ(Grid->TopRow(), 1);
}

TEST_F(ProGridHeaderSelect, ACursorTheProgramSetsEndsTheHeaderSelectMode) {
  Click(2, 2);
  const TPoint at = Mid(3, 0);
  Headless::MouseMove(*Grid, at);
  ASSERT_TRUE(Headless::ShowsCursor(*Grid, 8011));
  // Setting the cursor from the program while the pointer is over the header ends the column
  // select mode for the next press.
  Grid->SetCursor(crHandPoint);
  Headless::MouseDown(*Grid, at);
  Headless::MouseUp(*Grid, at);
  EXPECT_NE(Sel(), "3,1..3,9") << "the press was no column selection";
  // The next move over the header finds the mode again (a pointer held still makes no move).
  Headless::MouseMove(*Grid, {at.X + 1, at.Y});
  // After the move the mode is back, so a plain click selects column 3 again.
  Click(3, 0);
  EXPECT_EQ(Sel(), "3,1..3,9");
}

} // namespace
