/*
 * Tests the grid's pointer behaviour by feeding it headless press, move, release, double-click and
 * leave events and then checking grid state, handler records or rendered pixels. The cases cover
 * column sizing and its hint, autosizing on a header border, column and row moves, the hover row,
 * cell hints, dragging a column, the selection resizer and the list-view header light. Before each
 * test the fixture gives the grid a fixed 480 by 380 size with 6 columns and 10 rows, focuses it
 * and lets pending messages run. Mid turns a cell into its centre pixel so that events land inside
 * the cell.
 */
#include "ProGridFixture.h"

#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridMouseMove : public TProGridTest<> {
protected:
  // The size and the column and row counts are fixed before each test, so every CellRect the tests
  // use comes from the same layout.
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  // Takes the integer centre of the cell's rectangle; a cell from Left 64 to Right 128 gives X 96.
  TPoint Mid(int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    return {(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
  }
};

TEST_F(ProGridMouseMove, RefusingColumnSizePreventsTheDrag) {
  Grid->SetOptions(Grid->Options() | goColSizing);
  std::vector<int> asked;
  Grid->OnColumnSize = [&](TObject*, int c, bool& allow) {
    asked.push_back(c);
    allow = false;
  };
  const int before = Grid->ColWidths(2);
  const TRect h = Grid->CellRect(2, 0);
  // One pixel inside the right edge of header 2 is on the border between columns 2 and 3. The
  // handler refuses, so the grid never enters a sizing state.
  Headless::MouseDown(*Grid, {h.Right - 1, h.Top + 5});
  EXPECT_EQ(Grid->GridState(), gsNormal);
  // The 30-pixel drag and the release must leave the width as it was, because no sizing started.
  Headless::MouseMove(*Grid, {h.Right + 30, h.Top + 5});
  Headless::MouseUp(*Grid, {h.Right + 30, h.Top + 5});
  EXPECT_EQ(Grid->ColWidths(2), before);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), 2) << "asked for the column left of the pointer";
}

TEST_F(ProGridMouseMove, SizingReportsTheWidthAndShowsItsHint) {
  Grid->SetOptions(Grid->Options() | goColSizing);
  Grid->SetHintShowSizing(true);
  std::vector<int> widths;
  Grid->OnColumnSizing = [&](TObject*, int c, int w) {
    if (c == 1) widths.push_back(w);
  };
  const TRect h = Grid->CellRect(1, 0);
  Headless::MouseDown(*Grid, {h.Right - 1, h.Top + 5});
  ASSERT_EQ(Grid->GridState(), gsColSizing);
  // The press was on the column's last pixel, h.Right - 1, so moving it to h.Left + 59 makes the
  // column 60 wide; with h.Left at 64 the pointer goes to 123.
  const int x = h.Left + 60 - 1;
  Headless::MouseMove(*Grid, {x, h.Top + 5});
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.back(), 60);
  // The hint text carries the width inside bold markup.
  EXPECT_EQ(Grid->SizingHint(), "cw=<b>60</b>");
  EXPECT_EQ(Grid->SizingHintPos().X, h.Left) << "at the sized column's header";
  Headless::MouseUp(*Grid, {x, h.Top + 5});
  EXPECT_EQ(Grid->ColWidths(1), 60);
  EXPECT_EQ(Grid->SizingHint(), "") << "the release closes it";
}

// Records the sorts a header click would run.
class TSortGrid : public TProStringGrid {
public:
  using TProStringGrid::TProStringGrid;
  int Sorts = 0;
  // Counts the call instead of sorting, so a test can tell whether a click asked for a sort.
  void QSort() override { ++Sorts; }
};

// Adds nothing to the base fixture, so the test sets its own size and counts.
class ProGridSortingMove : public TProGridTest<TSortGrid> {};

TEST_F(ProGridSortingMove, DoubleClickOnAHeaderBorderSizesTheColumnAndDoesNotSort) {
  Grid->SetBounds(0, 0, 480, 380);
  Grid->SetColCount(6);
  Grid->SetRowCount(10);
  Grid->SetOptions(Grid->Options() | goColSizing);
  Grid->SortSettings().SetShow(true);
  Grid->SetCells(2, 3, "A rather long text in the column");
  Application->ProcessMessages();
  // Gives the canvas the grid's font, so the measured text width matches the width the grid works
  // with.
  Grid->Canvas().Font().Assign(Grid->Font());
  const int text = Grid->Canvas().TextWidth("A rather long text in the column");
  const TRect h = Grid->CellRect(3, 0);
  // One pixel inside header 3's left edge is the border with column 2, so the double click sizes
  // column 2. The bounds allow up to 12 pixels of padding, and Sorts staying 0 shows that no sort
  // ran.
  Headless::DoubleClick(*Grid, {h.Left + 1, h.Top + 5});
  EXPECT_GE(Grid->ColWidths(2), text);
  EXPECT_LE(Grid->ColWidths(2), text + 12);
  EXPECT_EQ(Grid->Sorts, 0);
}

TEST_F(ProGridMouseMove, MovedColumnsTakeTheSortColumnAlong) {
  Grid->SetColCount(8);
  struct Case {
    int From, To, SortBefore, SortAfter;
  };
  // The column standing at the target moves aside with the others between.
  for (const Case& c : {Case{2, 5, 3, 2}, Case{5, 2, 2, 3}, Case{2, 5, 2, 5}, Case{2, 5, 5, 4},
                        Case{2, 5, 6, 6}, Case{5, 2, 1, 1}}) {
    // The sort column is set afresh for each case, so the column moves left over from earlier
    // cases do not matter to the check.
    Grid->SortSettings().SetColumn(c.SortBefore);
    Grid->MoveColumn(c.From, c.To);
    EXPECT_EQ(Grid->SortSettings().Column(), c.SortAfter)
        << c.From << " to " << c.To << " sorted " << c.SortBefore;
  }
}

TEST_F(ProGridMouseMove, ARowMoveOntoTheFooterRowDoesNothing) {
  Grid->FloatingFooter().SetVisible(true);
  Grid->SetCells(1, 3, "three");
  // With the fixture's 10 rows this is row 9, the row the floating footer takes.
  const int last = Grid->RowCount() - 1;
  // The move targets the footer row, so it is dropped and row 3 keeps its text.
  Grid->MoveRow(3, last);
  EXPECT_EQ(Grid->Cells(1, 3), "three");
}

TEST_F(ProGridMouseMove, LeavingTheGridClearsTheHoverRow) {
  Grid->SetHoverRow(true);
  Headless::MouseMove(*Grid, Mid(2, 4));
  EXPECT_EQ(Grid->HoverRowIdx(), 4);
  Headless::MouseMove(*Grid, Mid(2, 5));
  EXPECT_EQ(Grid->HoverRowIdx(), 5);
  // Leaving the grid resets the hover index to -1, which means that no row is hovered.
  Headless::MouseLeave();
  EXPECT_EQ(Grid->HoverRowIdx(), -1);
}

TEST_F(ProGridMouseMove, AHintGoesInAnotherCellButNotInsideOneMergedArea) {
  Grid->SetHintShowCells(true);
  Grid->SetShowHint(true);
  Grid->SetCells(1, 1, "first");
  Grid->SetCells(3, 3, "merged");
  // Merges a 2 by 2 area from (3,3), so (4,4) is inside the same area as (3,3).
  Grid->MergeCells(3, 3, 2, 2);
  EXPECT_EQ(Headless::HintAt(*Grid, Mid(3, 3)), "merged");
  // LastHintPos records the hinted cell; inside a merged area that is the area's base column, 3.
  EXPECT_EQ(Grid->LastHintPos().X, 3);
  Headless::MouseMove(*Grid, Mid(4, 4));
  EXPECT_EQ(Headless::ShownHint(), "merged") << "still the same area";
  EXPECT_EQ(Grid->LastHintPos().X, 3);
  Headless::MouseMove(*Grid, Mid(1, 1));
  EXPECT_EQ(Headless::ShownHint(), "first") << "the old hint went; the new cell's shows";
  EXPECT_EQ(Grid->LastHintPos().X, 1);
}

// The owner's hint handler hears of the column under the mouse as its click handler does, as the
// column is shown, wherever a hidden column stands; the cell's own text, the hint it is handed, is
// that of the column behind.
TEST_F(ProGridMouseMove, AHintHandlerHearsOfTheColumnAsAClickHandlerDoes) {
  const struct {
    const char* Name;
    int Hidden; // -1: none
    int Behind; // the real column behind display column 2
  } cases[] = {
      {"no column hidden", -1, 2},
      {"a column before it hidden", 1, 3},
      {"a column after it hidden", 3, 2},
  };
  Grid->SetShowHint(true);
  Grid->SetHintShowCells(true);
  // Row 2 gets one distinct text per real column, so the hint text shows which real column stands
  // behind display column 2.
  for (int c = 1; c < 6; ++c)
    Grid->SetCells(c, 2, "cell " + std::to_string(c));
  int hinted = -1, clicked = -1;
  Grid->OnGridHint = [&](TObject*, int, int c, std::string&) { hinted = c; };
  Grid->OnClickCell = [&](TObject*, int, int c) { clicked = c; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->UnHideColumnsAll();
    // Hiding column 1 brings real column 3 into display column 2. Hiding column 3 leaves display
    // column 2 showing real column 2.
    if (c.Hidden >= 0) Grid->HideColumn(c.Hidden);
    // The pointer first goes to an empty cell, because a hint stays put while the pointer remains
    // in the same cell; this way each case's HintAt starts from a different cell.
    Headless::MouseMove(*Grid, Mid(1, 5)); // an empty cell: no hint
    EXPECT_EQ(Headless::HintAt(*Grid, Mid(2, 2)), "cell " + std::to_string(c.Behind));
    Headless::MouseDown(*Grid, Mid(2, 2));
    Headless::MouseUp(*Grid, Mid(2, 2));
    // Both the click handler and the hint handler report display column 2, whichever column is
    // hidden.
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(hinted, 2);
  }
}

TEST_F(ProGridMouseMove, EnhancedColumnMoveDropsWhereReleased) {
  Grid->SetOptions(Grid->Options() | goColMoving);
  for (int c = 0; c < Grid->ColCount(); ++c)
    Grid->SetCells(c, 0, "H" + std::to_string(c));
  bool refuse = false;
  // The refuse flag decides whether the move handler allows the drag, so one test checks both
  // outcomes.
  Grid->OnColumnMoving = [&](TObject*, int, bool& allow) { allow = !refuse; };
  Headless::MouseDown(*Grid, Mid(1, 0));
  // The drag goes in two steps: a 20-pixel move inside column 1, then onto column 3.
  Headless::MouseMove(*Grid, {Mid(1, 0).X + 20, Mid(1, 0).Y});
  Headless::MouseMove(*Grid, Mid(3, 0));
  ASSERT_EQ(Grid->GridState(), gsColMoving);
  EXPECT_EQ(Screen->Cursor(), crDrag);
  Headless::MouseUp(*Grid, Mid(3, 0));
  // Moving H1 from column 1 to 3 leaves the headers as H0 H2 H3 H1 H4 H5, so H4 is still in column
  // 4 for the refused drag below.
  EXPECT_EQ(Grid->Cells(3, 0), "H1");
  EXPECT_EQ(Grid->GridState(), gsNormal);
  EXPECT_EQ(Screen->Cursor(), crDefault);

  refuse = true;
  Headless::MouseDown(*Grid, Mid(1, 0));
  Headless::MouseMove(*Grid, {Mid(1, 0).X + 20, Mid(1, 0).Y});
  Headless::MouseMove(*Grid, Mid(4, 0));
  // While the handler refuses, the cursor over the target shows that no drop is possible. The
  // release then leaves every column in place and restores the default cursor.
  EXPECT_EQ(Screen->Cursor(), crNoDrop);
  Headless::MouseUp(*Grid, Mid(4, 0));
  EXPECT_EQ(Grid->Cells(4, 0), "H4") << "a refused move stays";
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ProGridMouseMove, TheResizerReportsTheOriginalAndTheNewSelection) {
  Grid->SetOptions(Grid->Options() | goRangeSelect);
  Grid->SetSelectionRectangle(true);
  Grid->SetSelectionResizer(true);
  Grid->SelectCells(1, 1, 2, 2);
  std::vector<TGridRect> reported;
  Grid->OnSelectionResize = [&](TObject*, TGridRect from, TGridRect to) {
    reported.push_back(from);
    reported.push_back(to);
  };
  const TRect corner = Grid->CellRect(2, 2);
  // The last pixel at the bottom right of corner cell (2,2) is the resize handle of the selected
  // range (1,1)-(2,2).
  const TPoint handle{corner.Right - 1, corner.Bottom - 1};
  // Just hovering over the handle switches the mouse mode to resizing, before any press.
  Headless::MouseMove(*Grid, handle);
  EXPECT_EQ(Grid->MouseSelectMode(), TProStringGrid::msResize);
  Headless::MouseDown(*Grid, handle);
  // Dragging the handle to row 5 reports the old range and a new one that keeps top row 1 and ends
  // at row 5.
  Headless::MouseMove(*Grid, Mid(2, 5));
  Headless::MouseUp(*Grid, Mid(2, 5));
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0], (TGridRect{1, 1, 2, 2}));
  EXPECT_EQ(reported[1].Bottom, 5);
  EXPECT_EQ(reported[1].Top, 1);
}

} // namespace

// The list-view look lights the header cell under the pointer by itself, with HoverFixedCells
// left off; the light goes when the pointer leaves the grid.
TEST_F(ProGridMouseMove, TheListViewLookLightsTheHeaderUnderThePointer) {
  Grid->SetBorderStyle(bsNone);
  Grid->SetLook(glListView);
  // The hover-fixed-cells option is confirmed off, so any light must come from the list-view look
  // alone.
  ASSERT_EQ(Grid->HoverFixedCells(), hfNone);
  const TRect head = Grid->CellRect(2, 0);
  // Three pictures are taken: idle, with the pointer over header 2, and after the pointer has
  // left.
  const TBitmap idle = RenderPicture(*Grid);
  Headless::MouseMove(*Grid, {head.Left + 10, head.Top + 5});
  Application->ProcessMessages();
  EXPECT_EQ(Grid->HotFixedCell(), (TPoint{2, 0}));
  const TBitmap hot = RenderPicture(*Grid);
  Headless::MouseLeave();
  Application->ProcessMessages();
  const TBitmap left = RenderPicture(*Grid);
  // Counts the pixels inside r that differ between the two pictures; 0 means that area is
  // unchanged.
  auto differs = [&](const TBitmap& a, const TBitmap& b, const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
  };
  // Checks that the picture reaches past the header cell, so every Pixel read is inside the
  // bitmap.
  ASSERT_GT(idle.Width(), head.Right);
  EXPECT_GT(differs(idle, hot, head), 0) << "the header cell lights";
  EXPECT_EQ(differs(idle, hot, Grid->CellRect(3, 0)), 0) << "its neighbour does not";
  EXPECT_EQ(differs(idle, left, head), 0) << "the light goes with the pointer";
}
