/*
 * Exercises the grid's row and column moves, hiding, scrolling, scroll hints, column stretching,
 * drag scrolling, update locking and a few settings classes. Each test drives the grid through its
 * public calls and window messages and then reads its state back. The fixture's Fill writes each
 * cell's own "column,row" text, and Column cuts a column back to the row part, so after any move,
 * insert or remove a test can see which original row now stands where. Scroll messages go through
 * Perform with the thumb position in the high word, and drag scrolling runs on a fake clock so its
 * delays are stepped in exact milliseconds.
 */
#include "grid/ProGrid.h"

#include "ProGridFixture.h"
#include "grid/GridAuxWindows.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StdCtrls.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

namespace {

class ProGridScrollTest : public TProGridTest<> {
protected:
  // TotalColCount takes in hidden columns too, so every real cell names its starting place.
  void Fill() {
    for (int r = 0; r < Grid->RowCount(); ++r)
      for (int c = 0; c < Grid->TotalColCount(); ++c)
        Grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
  }
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (int r = 0; r < Grid->RowCount(); ++r)
      out.push_back(Grid->Cells(c, r).substr(Grid->Cells(c, r).find(',') + 1));
    return out;
  }
};

} // namespace

TEST_F(ProGridScrollTest, MoveRowsCases) {
  struct Case {
    int from, to, count;
    std::vector<std::string> want; // rows 0 .. 9 by their old index
  } cases[] = {
      {2, 6, 2, {"0", "1", "4", "5", "2", "3", "6", "7", "8", "9"}},
      {2, 2, 3, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {2, 6, 0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {6, 1, 2, {"0", "6", "7", "1", "2", "3", "4", "5", "8", "9"}},
      // Mended: a block or target past the last row is cut to the rows there.
      {8, 2, 5, {"0", "1", "8", "9", "2", "3", "4", "5", "6", "7"}},
      {1, 50, 2, {"0", "3", "4", "5", "6", "7", "8", "9", "1", "2"}},
      {12, 1, 2, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Case& c : cases) {
    Fill();
    // With ten rows, {2, 6, 2} takes old rows 2 and 3 out and puts them in front of old row 6,
    // giving 0 1 4 5 2 3 6; a count of zero, or from equal to to, leaves the order, and a block
    // starting at 12 lies wholly past row 9 and moves nothing.
    Grid->MoveRows(c.from, c.to, c.count);
    EXPECT_EQ(Column(1), c.want) << c.from << "->" << c.to << " x" << c.count;
  }
}

TEST_F(ProGridScrollTest, MoveColumnMovesTheRealColumnsAndTheirVisibility) {
  Fill();
  Grid->HideColumn(2);
  // With real column 2 hidden, display columns skip it, which is why display 3 is real 4.
  Grid->MoveColumn(1, 3); // display 1 = real 1, display 3 = real 4
  EXPECT_EQ(Grid->ColumnOrder(), (std::vector<int>{0, 2, 3, 1}));
  // Real column 1's texts now stand at real index 4, after the column that display 3 named.
  EXPECT_EQ(Grid->Cells(4, 1), "1,1");
  EXPECT_EQ(Grid->Cells(1, 1), "2,1") << "the hidden column moved one place left";
  EXPECT_TRUE(Grid->IsHiddenColumn(1));
  EXPECT_EQ(Grid->RealColIndex(3), 4);
  // Unhiding changes no real index, so real column 1 still holds the texts that started in column
  // 2.
  Grid->UnHideColumnsAll();
  EXPECT_EQ(Grid->Cells(1, 1), "2,1");
}

TEST_F(ProGridScrollTest, HideAndUnHideSelection) {
  Grid->SetSelection({1, 2, 3, 4});
  Grid->HideSelection();
  // While hidden, the selection's left edge sits at ColCount, one past the last column.
  EXPECT_EQ(Grid->Selection().Left, Grid->ColCount());
  Grid->UnHideSelection();
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 4}));
  Grid->HideSelection();
  Grid->SetRowCount(2);
  // The rows the selection covered no longer all exist; it comes back as {1, 1, 1, 1}.
  Grid->UnHideSelection();
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(ProGridScrollTest, ScrollInView) {
  Grid->SetRowCount(100);
  Grid->SetColCount(30);
  int top = Grid->TopRow(), left = Grid->LeftCol();
  // Cell (2,3) is already in view, so neither TopRow nor LeftCol moves.
  Grid->ScrollInView(2, 3);
  EXPECT_EQ(Grid->TopRow(), top);
  EXPECT_EQ(Grid->LeftCol(), left);
  // Column 100 is past the 30 columns and row 100 past rows 0 to 99; both calls leave the view as
  // it was.
  Grid->ScrollInView(100, 3);
  Grid->ScrollInView(2, 100);
  EXPECT_EQ(Grid->TopRow(), top);
  // An out-of-view row becomes the current row and the view scrolls just far enough to contain it.
  Grid->ScrollInView(2, 60);
  EXPECT_EQ(Grid->Row(), 60);
  EXPECT_LE(Grid->TopRow(), 60);
  EXPECT_GT(Grid->TopRow() + Grid->VisibleRowCount(), 60);
  // Row 0 is a fixed row and 100 is past the end, so both calls are ignored and TopRow stays where
  // the last scroll left it.
  Grid->SetTopRow(0);
  Grid->SetTopRow(100);
  EXPECT_GT(Grid->TopRow(), 1) << "values outside the scrolling rows are ignored";
}

TEST_F(ProGridScrollTest, ScrollHintsAndEmptyGrids) {
  Grid->SetRowCount(100);
  Grid->SetBounds(0, 0, 400, 22 * 21 + 4);
  Grid->SetScrollHints(shBoth);
  int visible = Grid->VisibleRowCount();
  // 127 in the high word is the last thumb position, so the hint names the last possible top row,
  // 100 minus the visible rows.
  Grid->Perform(WM_VSCROLL, SB_THUMBTRACK | (127u << 16));
  EXPECT_EQ(Grid->ScrollHintText(), "Row : " + std::to_string(100 - visible));
  // The handler gets the row the thumb stands for; position 0 maps to row 1, the first row below
  // the fixed one.
  Grid->OnScrollHint = [](TObject*, int r, std::string& s) { s = "to " + std::to_string(r); };
  Grid->Perform(WM_VSCROLL, SB_THUMBTRACK | (0u << 16));
  EXPECT_EQ(Grid->ScrollHintText(), "to 1");
  // Ending the scroll clears the hint text.
  Grid->Perform(WM_VSCROLL, SB_ENDSCROLL);
  EXPECT_EQ(Grid->ScrollHintText(), "");
  // No columns or rows at all: scroll messages change nothing and raise nothing.
  Grid->SetColCount(0);
  Grid->SetRowCount(0);
  // Each scroll code is sent for both bars to a grid with no cells; the test passes if none of
  // them throws.
  for (unsigned code : {SB_THUMBTRACK, SB_THUMBPOSITION, SB_LINEDOWN, SB_ENDSCROLL}) {
    Grid->Perform(WM_HSCROLL, code | (64u << 16));
    Grid->Perform(WM_VSCROLL, code | (64u << 16));
  }
  EXPECT_EQ(Grid->ColCount(), 0);
}

TEST_F(ProGridScrollTest, HintRowForAHundredRows) {
  // 100 rows, 1 fixed, 20 visible, thumb at 127: "Row : 80".
  Grid->SetRowCount(100);
  Grid->SetScrollBars(ssVertical);
  // Starts from one header row plus 20 rows of 22 pixels and steps one pixel at a time toward a
  // height that shows exactly 20 rows; h > 0 ends the loop if none does.
  int h = 22 + 20 * 22 + 3;
  while (Grid->VisibleRowCount() != 20 && h > 0) {
    Grid->SetBounds(0, 0, 400, h);
    h += Grid->VisibleRowCount() < 20 ? 1 : -1;
  }
  ASSERT_EQ(Grid->VisibleRowCount(), 20);
  Grid->SetScrollHints(shVertical);
  Grid->Perform(WM_VSCROLL, SB_THUMBTRACK | (127u << 16));
  // Position 127 maps to the last top row: 100 rows minus 20 visible gives row 80.
  EXPECT_EQ(Grid->ScrollHintText(), "Row : 80");
}

// The user drags the thumb with the mouse: the hint names the row it stands for, the rows wait for
// the thumb to be let go (no thumb tracking), and letting go scrolls there and takes the hint away.
TEST_F(ProGridScrollTest, ADraggedThumbShowsItsRowAndLettingGoScrollsThereAndEndsTheHint) {
  Grid->SetRowCount(100);
  Grid->SetScrollBars(ssVertical);
  Grid->SetBounds(0, 0, 400, 300);
  Grid->SetScrollHints(shVertical);
  Grid->SetTopRow(1);
  // Without thumb tracking the rows must not move until the thumb is let go, which the checks
  // below rely on.
  ASSERT_FALSE(Grid->Options() & goThumbTracking);
  Application->ProcessMessages();
  TScrollBar* bar = Grid->VertScrollBar();
  ASSERT_NE(bar, nullptr);
  const TRect thumb = Headless::ScrollBarThumb(*bar);
  ASSERT_FALSE(thumb.IsEmpty());
  // The press is made at the centre of the thumb so that it grabs the thumb, not the groove.
  const TPoint from{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
  Headless::MouseMove(*bar, from);
  Headless::MouseDown(*bar, from);
  Headless::MouseMove(*bar, {from.X, bar->Height() / 2});
  EXPECT_EQ(Grid->TopRow(), 1) << "the rows wait for the thumb";
  const std::string hint = Grid->ScrollHintText();
  EXPECT_EQ(hint.rfind("Row : ", 0), 0u) << hint;
  // The hint window is looked up by its component name, as the grid creates it.
  const auto* window = dynamic_cast<THTMLHintWindow*>(Grid->FindComponent("ScrollHintWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  Headless::MouseUp(*bar, {from.X, bar->Height() / 2});
  // The row named while dragging is exactly the top row after the release.
  EXPECT_EQ("Row : " + std::to_string(Grid->TopRow()), hint) << "let go, the grid stands at the row named";
  EXPECT_GT(Grid->TopRow(), 1);
  // The drag went to half the bar's height, so the grid lands strictly between the first row and
  // MaxTopRow.
  EXPECT_LT(Grid->TopRow(), Grid->MaxTopRow());
  EXPECT_EQ(Grid->ScrollHintText(), "");
  EXPECT_FALSE(window->Visible()) << "the hint goes with the thumb";
}

TEST_F(ProGridScrollTest, StretchColumn) {
  Grid->SetColCount(3);
  Grid->SetBorderStyle(bsNone);
  Grid->SetScrollBars(ssNone);
  Grid->SetBounds(0, 0, 300, 200);
  // No border and no scroll bars leave the whole 300 pixels as client width, which the widths
  // below depend on.
  ASSERT_EQ(Grid->ClientWidth(), 300);
  Grid->ColumnSize().SetStretch(true);
  // The last column takes what the first two leave of the client width, 171 here.
  EXPECT_EQ(Grid->ColWidths(2), 171);
  Grid->SetColWidths(0, 200);
  Grid->SetColWidths(1, 200);
  // Two 200-pixel columns already overfill 300 pixels, so the stretched column falls back to the
  // default width.
  EXPECT_EQ(Grid->ColWidths(2), 64) << "no room: the default width";
  for (int bad : {3, -2})
    EXPECT_THROW(Grid->DoStretchColumn(bad), std::out_of_range) << bad;
  // Mended: after columns were removed an internal stretch skips the column that is gone.
  Grid->ColumnSize().SetStretchColumn(2);
  Grid->SetColCount(2);
  Grid->SetColWidths(0, 50);
  // Resizing the form makes the grid stretch again, this time with the stretch column set to a
  // column that no longer exists.
  Form->SetBounds(0, 0, 600, 500);
  EXPECT_EQ(Grid->ColCount(), 2);
}

TEST_F(ProGridScrollTest, DragScrollingOnTheTestClock) {
  TFakeClock clock;
  // Scopes the fake clock so the grid's timers read time only from it.
  TScopedClock use(clock);
  Grid->SetRowCount(100);
  Grid->SetTopRow(5);
  Grid->DragScrollOptions().SetActive(true);
  // A point three pixels from the top edge sets the direction to up.
  Grid->DragScrollOver(100, 3, false);
  EXPECT_EQ(Grid->DragScrollVert(), dsdUp);
  Application->ProcessTimers();
  EXPECT_EQ(Grid->TopRow(), 5) << "not before the initial delay";
  clock.Advance(999);
  Application->ProcessTimers();
  EXPECT_EQ(Grid->TopRow(), 5) << "not before the initial delay";
  // The first step comes at 1000 ms exactly: one row up.
  clock.Advance(1);
  Application->ProcessTimers();
  EXPECT_EQ(Grid->TopRow(), 4);
  // After the first step, rows follow every 250 ms.
  clock.Advance(250);
  Application->ProcessTimers();
  EXPECT_EQ(Grid->TopRow(), 3);
  int calls = 0;
  Grid->OnDragScroll = [&](TObject*, int, int, TDragScrollDirection&, bool& can) {
    ++calls;
    // Setting can to false vetoes this step, so the handler runs once and the top row stays at 3.
    can = false;
  };
  clock.Advance(250);
  Application->ProcessTimers();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Grid->TopRow(), 3);
  Grid->OnDragScroll = nullptr;
  // Ten more steps would pass row 1, but row 0 is fixed, so scrolling stops at 1.
  for (int i = 0; i < 10; ++i) {
    clock.Advance(250);
    Application->ProcessTimers();
  }
  EXPECT_EQ(Grid->TopRow(), 1) << "stops at the fixed rows";
  Grid->DragScrollOver(100, 100, true);
}

TEST_F(ProGridScrollTest, InsertAndRemoveRowsKeepHiddenRowsAndFlags) {
  Fill();
  Grid->HideRow(6);
  // Row 6 is hidden, so display row 7 is real row 8.
  Grid->SetRowModified(7, true); // display 7 = real 8
  Grid->InsertRows(2, 2);
  // Nine shown rows plus two inserted make 11; the hidden row is not counted.
  EXPECT_EQ(Grid->RowCount(), 11);
  EXPECT_EQ(Grid->Cells(1, 2), "");
  // Everything from old row 2 on moves down by the two inserted rows.
  EXPECT_EQ(Grid->Cells(1, 4), "1,2");
  EXPECT_TRUE(Grid->RowModified(9));
  EXPECT_TRUE(Grid->IsHiddenRow(8));
  // AllCells reads by real index: the hidden row moved from 6 to 8 and still holds its text.
  EXPECT_EQ(Grid->AllCells(1, 8), "1,6");
  // Removes the two inserted rows and old row 2, leaving 8 shown rows; the modified flag and
  // hidden row both move up by three.
  Grid->RemoveRows(2, 3);
  EXPECT_EQ(Grid->RowCount(), 8);
  EXPECT_EQ(Grid->Cells(1, 2), "1,3");
  EXPECT_TRUE(Grid->RowModified(6));
  EXPECT_TRUE(Grid->IsHiddenRow(5));
  Grid->UnHideRowsAll();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"0", "1", "3", "4", "5", "6", "7", "8", "9"}));
  // ClearRows empties rows 1 and 2 but keeps them, so row 3 still holds old row 4.
  Grid->ClearRows(1, 2);
  EXPECT_EQ(Grid->Cells(1, 1), "");
  EXPECT_EQ(Grid->Cells(1, 3), "1,4");
  // A count past the end removes only the rows that are there, leaving rows 0 to 4.
  Grid->RemoveRows(5, 100);
  EXPECT_EQ(Grid->RowCount(), 5);
}

TEST_F(ProGridScrollTest, UpdateLockNests) {
  Grid->BeginUpdate();
  Grid->BeginUpdate();
  // The lock counts: Redraw returns only when the count is back at zero.
  EXPECT_FALSE(Grid->Redraw());
  Grid->EndUpdate();
  EXPECT_FALSE(Grid->Redraw());
  Grid->EndUpdate();
  EXPECT_TRUE(Grid->Redraw());
  // An EndUpdate with no matching BeginUpdate leaves the count at zero.
  Grid->EndUpdate();
  EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(ProGridScrollTest, SettingsCopyAsTheyShould) {
  THTMLSettings a, b;
  a.SetBorderSize(3);
  a.SetExportImages(false);
  b.Assign(&a);
  EXPECT_EQ(b.BorderSize(), 3);
  // ExportImages is not copied: b keeps its own value.
  EXPECT_TRUE(b.ExportImages()) << "kept";
  TColumnSize cs;
  EXPECT_EQ(cs.StretchColumn(), -1);
  EXPECT_FALSE(cs.Stretch());
  // TColumnSize ignores an Assign from a class other than its own.
  cs.Assign(&a); // another class: ignored
  EXPECT_EQ(cs.StretchColumn(), -1);
}

namespace {
// Records the real columns whose text row 1 shows.
struct TRecordingGrid : TProStringGrid {
  using TProStringGrid::TProStringGrid;
  // Mutable because GetDisplText is const and still has to record each call.
  mutable std::vector<int> Drawn;
  void GetDisplText(int ACol, int ARow, std::string& Value) const override {
    // Only row 1 is recorded, so Drawn lists real column indexes in the order they were shown.
    if (ARow == 1) Drawn.push_back(ACol);
    TProStringGrid::GetDisplText(ACol, ARow, Value);
  }
};
} // namespace

// A hidden column's neighbours show their own texts.
TEST_F(ProGridScrollTest, DisplayedColumnsShowTheirRealColumns) {
  auto* g = new TRecordingGrid(Form);
  g->SetParent(Form);
  g->SetBounds(0, 0, 400, 100);
  for (int c = 0; c < 5; ++c)
    g->SetCells(c, 1, "c" + std::to_string(c));
  g->HideColumn(1);
  g->Drawn.clear();
  g->Repaint();
  ASSERT_GE(g->Drawn.size(), 4u);
  // Hidden column 1 is skipped: the first four columns shown are real 0, 2, 3 and 4.
  EXPECT_EQ(std::vector<int>(g->Drawn.begin(), g->Drawn.begin() + 4), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(ProGridScrollTest, GroupingAndLookSettings) {
  struct Case {
    const char* format;
    const char* want;
  } cases[] = {{"", " (7)"}, {" [%d]", " [7]"}, {"%s", " (7)"}, {"%d %d", " (7)"}};
  for (const Case& c : cases) {
    Grid->Grouping().SetGroupCountFormat(c.format);
    // An empty pattern, one with no %d, or one with two %d all give the " (7)" form; " [%d]" is
    // used as given.
    EXPECT_EQ(Grid->GroupCountText(7), c.want) << c.format; // mended: unfit patterns fall back
  }
  TGrouping g;
  g.SetShowGroupCount(true);
  g.SetHeaderLineWidth(5);
  Grid->Grouping().Assign(&g);
  EXPECT_TRUE(Grid->Grouping().ShowGroupCount());
  // ShowGroupCount is copied by Assign, but the header line width keeps its own value of 2.
  EXPECT_EQ(Grid->Grouping().HeaderLineWidth(), 2) << "line widths are not copied";
  TControlLook& look = Grid->ControlLook();
  EXPECT_EQ(look.ControlStyle(), csTheme);
  EXPECT_EQ(look.CheckSize(), 15);
  look.SetFixedGradientHoverFrom(0x123456);
  look.SetCheckSize(20);
  // Init resets the hover and down colours to their starting gray but keeps the check size set
  // before it.
  look.Init();
  EXPECT_EQ(look.FixedGradientHoverFrom(), 0x808080u) << "the initial hover colours, gray to white";
  EXPECT_EQ(look.FixedGradientDownBorder(), 0x808080u);
  EXPECT_EQ(look.CheckSize(), 20);
  EXPECT_EQ(Grid->SortSettings().Column(), -1);
  EXPECT_EQ(Grid->BackGround().ColorTo(), clBtnFace);
}

TEST_F(ProGridScrollTest, ScrollBarsAlwaysShownAndLoaded) {
  // At 480 by 380 all cells fit, so no vertical bar is shown by default.
  Grid->SetBounds(0, 0, 480, 380); // everything fits
  Application->ProcessMessages();
  EXPECT_EQ(Grid->VertScrollBar(), nullptr);
  Grid->SetScrollBarAlways(saVert);
  Application->ProcessMessages();
  ASSERT_NE(Grid->VertScrollBar(), nullptr);
  // saVert forces the vertical bar in, disabled, since there is nothing to scroll; the horizontal
  // bar stays away.
  EXPECT_FALSE(Grid->VertScrollBar()->Enabled());
  EXPECT_EQ(Grid->HorzScrollBar(), nullptr);
  Grid->SetOptions(Grid->Options() | goAlwaysShowEditor);
  Grid->SetColumnHeaders({"", "Name"});
  // Loaded moves goAlwaysShowEditor into Navigation().AlwaysEdit and writes the column headers
  // into fixed row 0.
  Grid->Loaded();
  EXPECT_FALSE(Grid->Options() & goAlwaysShowEditor);
  EXPECT_TRUE(Grid->Navigation().AlwaysEdit());
  EXPECT_EQ(Grid->Cells(1, 0), "Name");
}

TEST_F(ProGridScrollTest, TheScrollHintShowsBesideThePointerInHintColorAndGoesAtTheEnd) {
  Grid->SetRowCount(100);
  Grid->SetColCount(40);
  Grid->SetBounds(0, 0, 400, 300);
  Grid->SetScrollHints(shBoth);
  Grid->SetHintColor(0x80FFFF);
  std::string text;
  Grid->OnScrollHint = [&](TObject*, int, std::string& hint) {
    if (!text.empty()) hint = text;
  };
  struct {
    unsigned Message;
    TPoint Pointer;
    std::string Text; // "" keeps the grid's own
  } cases[] = {
      {WM_VSCROLL, {390, 40}, ""},
      {WM_VSCROLL, {390, 250}, "a hint text far longer than one hundred pixels"},
      {WM_HSCROLL, {120, 290}, ""},
  };
  // The first case's one-line height is kept, so the second case's wrapped hint can be checked as
  // taller; the case order matters.
  int oneLine = 0;
  for (const auto& c : cases) {
    text = c.Text;
    Headless::MouseMove(*Grid, c.Pointer);
    Grid->Perform(c.Message, SB_THUMBTRACK | (64u << 16));
    auto* window = dynamic_cast<THTMLHintWindow*>(Grid->FindComponent("ScrollHintWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    const TPoint pointer = Grid->ClientToScreen(c.Pointer);
    // The hint window stands 10 pixels right of the pointer in screen coordinates, at the
    // pointer's height.
    EXPECT_EQ(window->Left(), pointer.X + 10) << c.Text;
    EXPECT_EQ(window->Top(), pointer.Y) << c.Text;
    EXPECT_LE(window->Width(), 100) << c.Text;
    if (c.Text.empty())
      oneLine = window->Height();
    else
      EXPECT_GT(window->Height(), oneLine) << "the long text wraps";
    const TBitmap shot = RenderPicture(*window);
    ASSERT_GT(shot.Width(), 4);
    // A pixel near the right edge, halfway down, is in the hint colour rather than the text or
    // frame.
    EXPECT_EQ(shot.Pixel(shot.Width() - 4, shot.Height() / 2), TColor(0x80FFFF)) << "HintColor";
    Grid->Perform(c.Message, SB_ENDSCROLL);
    // Ending the scroll hides the window again before the next case.
    EXPECT_FALSE(window->Visible());
  }
  EXPECT_EQ(Grid->ScrollHintText(), "");
}

TEST_F(ProGridScrollTest, NoScrollHintWindowWithoutScrollHints) {
  Grid->SetRowCount(100);
  Grid->Perform(WM_VSCROLL, SB_THUMBTRACK | (64u << 16));
  // Without SetScrollHints a thumb track creates no hint window at all.
  EXPECT_EQ(Grid->FindComponent("ScrollHintWindow"), nullptr);
}
