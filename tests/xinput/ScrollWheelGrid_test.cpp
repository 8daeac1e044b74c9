// The grid's scroll bars under a person's mouse: the wheel turned over either bar scrolls the rows
// as over the cells and the bars then stand where the grid is; a right click on a bar opens no
// menu; notches that come with one time stamp each count. By the test driver and through the X
// server.
#include "ScrollWheel.h"

#include "gateway/ULoRa_Set_Access.h"
#include "gateway/UParGen.h"
#include "grid/GridAuxWindows.h"
#include "grid/ProCGrid.h"
#include "platform/ui/CategoryPanels.h"
#include "platform/ui/Menus.h"

#include <vector>

namespace {

// A grid at its first cell, the first rows and columns shown; where it stands: the current row and
// the first row shown.
TScrolled GridRows(TProStringGrid* g) {
  return {[g] {
            g->GotoCell(g->FixedCols(), g->FixedRows());
            g->SetTopRow(g->FixedRows());
            g->SetLeftCol(g->FixedCols());
            Application->ProcessMessages();
          },
          [g] {
            return std::vector<int>{g->Row(), g->TopRow()};
          }};
}

// A grid of 12 columns and 100 rows, 400 x 300 pixels: both bars show.
class GridScrollWheel : public TScrollWheelTest {
protected:
  void SetUp() override {
    TScrollWheelTest::SetUp();
    if (IsSkipped()) return;
    Grid = new TProColumnGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetColCount(12);
    Grid->SetRowCount(100);
  }
  TScrolled Rows() { return GridRows(Grid); }
  // No scroll hint on the screen.
  bool NoHintShown() const {
    const auto* window = dynamic_cast<const THTMLHintWindow*>(Grid->FindComponent("ScrollHintWindow"));
    return Grid->ScrollHintText().empty() && (!window || !window->Visible());
  }
  TProColumnGrid* Grid = nullptr;
};

// Five notches towards the user over either bar do what they do over the cells (by default the
// current row moves on and the rows follow it), with and without thumb tracking and hints: the
// columns stay, both thumbs stand where the grid is, no hint is left, and an arrow click steps on
// from there.
TEST_P(GridScrollWheel, TheWheelOverABarDoesWhatItDoesOverTheCells) {
  const struct {
    const char* Name;
    bool Vertical, ThumbTracking;
    TScrollHintType Hints;
  } cases[] = {
      {"the vertical bar", true, false, shNone},
      {"the vertical bar, hints", true, false, shBoth},
      {"the vertical bar, thumb tracking", true, true, shNone},
      {"the vertical bar, thumb tracking and hints", true, true, shBoth},
      {"the horizontal bar", false, false, shNone},
      {"the horizontal bar, hints", false, false, shBoth},
      {"the horizontal bar, thumb tracking", false, true, shNone},
      {"the horizontal bar, thumb tracking and hints", false, true, shBoth},
  };
  Show(*Form);
  ASSERT_NE(Grid->VertScrollBar(), nullptr);
  ASSERT_NE(Grid->HorzScrollBar(), nullptr);
  const TScrolled rows = Rows();
  rows.Home();
  const TRect leftThumb = Headless::ScrollBarThumb(*Grid->HorzScrollBar());
  Hands.Wheel(*Grid, {100, 100}, -5);
  const std::vector<int> turned = rows.Place();
  const int top = Grid->TopRow();
  ASSERT_GT(top, Grid->FixedRows());
  const TRect topThumb = Headless::ScrollBarThumb(*Grid->VertScrollBar());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetOptions(c.ThumbTracking ? Grid->Options() | goThumbTracking
                                     : Grid->Options() & ~goThumbTracking);
    Grid->SetScrollHints(c.Hints);
    rows.Home();
    TScrollBar* bar = c.Vertical ? Grid->VertScrollBar() : Grid->HorzScrollBar();
    ASSERT_NE(bar, nullptr);
    Hands.Wheel(*bar, Middle(*bar), -5);
    EXPECT_EQ(rows.Place(), turned);
    EXPECT_EQ(Grid->LeftCol(), Grid->FixedCols());
    EXPECT_EQ(Headless::ScrollBarThumb(*Grid->VertScrollBar()), topThumb) << "the thumb stands for the rows";
    EXPECT_EQ(Headless::ScrollBarThumb(*Grid->HorzScrollBar()), leftThumb);
    EXPECT_TRUE(NoHintShown());
    Hands.Click(*bar, FarArrow(*bar));
    EXPECT_EQ(Grid->TopRow(), c.Vertical ? top + 1 : top);
    EXPECT_EQ(Grid->LeftCol(), Grid->FixedCols() + (c.Vertical ? 0 : 1));
    EXPECT_TRUE(NoHintShown());
  }
}

// In the look with thin bars of the grid's own (ssMetro) the wheel over either bar does what it
// does over the cells too.
TEST_P(GridScrollWheel, TheWheelOverAThinBarDoesWhatItDoesOverTheCells) {
  Grid->SetScrollType(ssMetro);
  Show(*Form);
  const struct {
    const char* Name;
    TPoint At;
  } cases[] = {
      {"the vertical bar", {Grid->ClientWidth() - 3, Grid->ClientHeight() / 2}},
      {"the horizontal bar", {Grid->ClientWidth() / 2, Grid->ClientHeight() - 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectBarTurnsAsRows(
        Rows(),
        [&] {
          return TSpot{Grid, {100, 100}};
        },
        [&] {
          return TSpot{Grid, c.At};
        });
  }
}

// At either end of the rows the wheel turned on towards that end over the horizontal bar moves
// nothing: the grid has no row further, and the bar does not take the turn for itself, so the
// columns stay where they were (the grid scrolled sideways, so the bar could go either way).
TEST_P(GridScrollWheel, AtTheEndOfTheRowsTheWheelOverTheHorizontalBarMovesNothing) {
  const struct {
    const char* Name;
    bool LastRow;
    int Notches;
  } cases[] = {
      {"the last row, towards the user", true, -3},
      {"the first row, away from the user", false, 3},
  };
  Show(*Form);
  ASSERT_NE(Grid->HorzScrollBar(), nullptr);
  TScrollBar& bar = *Grid->HorzScrollBar();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const int row = c.LastRow ? Grid->RowCount() - 1 : Grid->FixedRows();
    Grid->GotoCell(Grid->FixedCols() + 2, row);
    Grid->SetLeftCol(Grid->FixedCols() + 2);
    Application->ProcessMessages();
    const int top = Grid->TopRow();
    const int left = Grid->LeftCol();
    ASSERT_GT(left, Grid->FixedCols());
    const TRect thumb = Headless::ScrollBarThumb(bar);
    Hands.Wheel(bar, Middle(bar), c.Notches);
    EXPECT_EQ(Grid->Row(), row);
    EXPECT_EQ(Grid->TopRow(), top);
    EXPECT_EQ(Grid->LeftCol(), left) << "the columns moved";
    EXPECT_EQ(Headless::ScrollBarThumb(bar), thumb);
  }
}

// A right click on a bar scrolls nothing and opens no menu: none of the bar's own (a display's
// would run a loop of its own that nothing ends) and not the grid's. Over the cells the grid's
// menu opens.
TEST_P(GridScrollWheel, ARightClickOnABarOpensNoMenu) {
  auto* menu = new TPopupMenu(Form);
  int opened = 0;
  menu->OnPopup = [&](TObject*) { ++opened; };
  Grid->SetPopupMenu(menu);
  Show(*Form);
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "the vertical bar" : "the horizontal bar");
    Rows().Home();
    TScrollBar* bar = vertical ? Grid->VertScrollBar() : Grid->HorzScrollBar();
    ASSERT_NE(bar, nullptr);
    const TRect thumb = Headless::ScrollBarThumb(*bar);
    Hands.RightClick(*bar, {bar->Width() - 6, bar->Height() - 6});
    Application->ProcessMessages();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Headless::ScrollBarThumb(*bar), thumb);
    EXPECT_EQ(Grid->TopRow(), Grid->FixedRows());
    EXPECT_EQ(Grid->LeftCol(), Grid->FixedCols());
  }
  Hands.RightClick(*Grid, {100, 100});
  EXPECT_EQ(opened, 1);
}

TEST_P(GridScrollWheel, NotchesWithOneTimeStampEachCount) {
  Show(*Form);
  ExpectQuickNotchesCount(Rows(), {Grid, {100, 100}});
}

// The windows where a person meets the grid's bar and a bar of its kind: the rule editor (Set
// LoRaWAN Access) and the panels of Set Communication, whose scroll bar is the panel group's.
TEST_P(GridScrollWheel, TheWindowsBarsTakeTheWheelAsWhatTheyScroll) {
  Dir.Write("ParGen.xml", "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size></Par_Gen>");
  TOwned<TFLoRa_Set_Access> rules(NewForm<TFLoRa_Set_Access>(nullptr));
  TOwned<TFParGen> communication(NewForm<TFParGen>(nullptr));
  TProColumnGrid* uplink = rules->ACG_LoRa_Uplink;
  TCategoryPanelGroup* group = communication->CPG;
  const struct {
    const char* Name;
    TForm* Window;
    TScrolled Scrolled;
    std::function<TSpot()> Rows, Bar;
  } cases[] = {
      {"Set LoRaWAN Access", rules.get(), GridRows(uplink),
       [&] {
         return TSpot{uplink, {100, 100}};
       },
       [&] { return MiddleOf(uplink->VertScrollBar()); }},
      {"Set Communication",
       communication.get(),
       {[&] { group->SetVertScrollPosition(0); },
        [&] { return std::vector<int>{group->VertScrollPosition()}; }},
       [&] {
         return TSpot{communication->CP_LoRa, {40, 60}};
       },
       [&] {
         return TSpot{group, {group->Width() - 5, group->Height() / 2}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(*c.Window);
    ExpectBarTurnsAsRows(c.Scrolled, c.Rows, c.Bar);
    c.Window->Hide();
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridScrollWheel, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
