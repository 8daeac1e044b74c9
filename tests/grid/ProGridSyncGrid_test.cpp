// A grid kept in step with another: scrolling it (by code, scroll bar or wheel) and moving its
// rows and columns does the same to the other grid while the matching setting is on, and nothing
// while it is off.
#include "ProGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <functional>

namespace {

// Two grids of 20 x 50 cells ("c,r") side by side; the first keeps the second in step.
struct TSyncPair {
  // Both grids get identical text, so a cell's text tells where it came from. The 240 x 160 bounds
  // show only part of the cells, so either grid can scroll. Messages are processed before SetGrid
  // links Grid to Other, and no sync setting is switched on yet.
  TSyncPair() {
    Other = new TProStringGrid(Place.Form);
    Other->SetParent(Place.Form);
    for (TProStringGrid* g : {Grid, Other}) {
      g->SetColCount(20);
      g->SetRowCount(50);
      for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
          g->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
    }
    Grid->SetBounds(0, 0, 240, 160);
    Other->SetBounds(250, 0, 240, 160);
    Application->ProcessMessages();
    Grid->SyncGrid().SetGrid(Other);
  }
  // Place owns the form and the first grid. Grid is declared after Place, so it is initialised
  // from Place.Grid once Place exists.
  TGridOnForm<> Place;
  TProStringGrid* Grid = Place.Grid;
  TProStringGrid* Other = nullptr;
};

class ProGridSyncGrid : public TUiTest {};

// One kind of movement. Setting is the TSyncGrid switch for it, and Act performs it on the first
// grid.
struct TSyncCase {
  const char* Name;
  void (TSyncGrid::*Setting)(bool);
  std::function<void(TProStringGrid&)> Act;
  // What the other grid shows: the same top row, left column or cell as the moved grid.
  std::function<std::string(TProStringGrid&)> Seen;
};

// Centre point of the cell's CellRect, where the headless mouse events aim.
TPoint Mid(const TProStringGrid& g, int c, int r) {
  const TRect cell = g.CellRect(c, r);
  return {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
}

std::string TopRow(TProStringGrid& g) {
  return std::to_string(g.TopRow());
}

std::string LeftCol(TProStringGrid& g) {
  return std::to_string(g.LeftCol());
}

} // namespace

// Each case runs with its setting off and then on, each time on a fresh pair. The action must
// change the first grid. The other grid must then match it when the setting is on, and keep its
// earlier state when off.
TEST_F(ProGridSyncGrid, TheOtherGridFollowsOnlyWhatItsSettingsName) {
  const TSyncCase cases[] = {
      {"SetTopRow", &TSyncGrid::SetScrollVertical, [](TProStringGrid& g) { g.SetTopRow(12); }, TopRow},
      {"SetLeftCol", &TSyncGrid::SetScrollHorizontal, [](TProStringGrid& g) { g.SetLeftCol(6); }, LeftCol},
      {"vertical scroll bar", &TSyncGrid::SetScrollVertical,
       [](TProStringGrid& g) {
         // A click on the track below the thumb: a page down.
         ASSERT_NE(g.VertScrollBar(), nullptr);
         TScrollBar& bar = *g.VertScrollBar();
         const TPoint track{bar.Width() / 2, bar.Height() - bar.Width() - 4};
         Headless::MouseDown(bar, track);
         Headless::MouseUp(bar, track);
       },
       TopRow},
      {"horizontal scroll bar", &TSyncGrid::SetScrollHorizontal,
       [](TProStringGrid& g) {
         // Two clicks on the right arrow.
         ASSERT_NE(g.HorzScrollBar(), nullptr);
         TScrollBar& bar = *g.HorzScrollBar();
         const TPoint arrow{bar.Width() - 3, bar.Height() / 2};
         for (int i = 0; i < 2; ++i) {
           Headless::MouseDown(bar, arrow);
           Headless::MouseUp(bar, arrow);
         }
       },
       LeftCol},
      {"wheel", &TSyncGrid::SetScrollVertical,
       [](TProStringGrid& g) {
         // The wheel is set to scroll so the -120 notch changes the top row.
         g.MouseActions().SetWheelAction(waScroll);
         Headless::MouseWheel(g, {40, 60}, -120);
       },
       TopRow},
      {"moved row", &TSyncGrid::SetMoveRow, [](TProStringGrid& g) { g.MoveRow(2, 5); },
       [](TProStringGrid& g) { return g.Cells(1, 5); }},
      {"moved column", &TSyncGrid::SetMoveColumn, [](TProStringGrid& g) { g.MoveColumn(1, 3); },
       [](TProStringGrid& g) { return g.Cells(3, 1); }},
      {"column dragged by its header", &TSyncGrid::SetMoveColumn,
       [](TProStringGrid& g) {
         g.SetOptions(g.Options() | goColMoving);
         // The first small move away from the press point comes before the move onto the target
         // cell, and likewise in the row drag below.
         const TPoint from = Mid(g, 1, 0), to = Mid(g, 2, 0);
         Headless::MouseDown(g, from);
         Headless::MouseMove(g, {from.X + 20, from.Y});
         Headless::MouseMove(g, to);
         Headless::MouseUp(g, to);
       },
       [](TProStringGrid& g) { return g.Cells(2, 1); }},
      {"row dragged by its fixed cell", &TSyncGrid::SetMoveRow,
       [](TProStringGrid& g) {
         g.SetOptions(g.Options() | goRowMoving);
         const TPoint from = Mid(g, 0, 2), to = Mid(g, 0, 5);
         Headless::MouseDown(g, from);
         Headless::MouseMove(g, {from.X, from.Y + 10});
         Headless::MouseMove(g, to);
         Headless::MouseUp(g, to);
       },
       [](TProStringGrid& g) { return g.Cells(1, 5); }},
  };
  for (bool on : {false, true}) {
    for (const TSyncCase& c : cases) {
      TSyncPair p;
      // The other grid's state is read before the setting is changed and the action runs.
      const std::string before = c.Seen(*p.Other);
      (p.Grid->SyncGrid().*c.Setting)(on);
      c.Act(*p.Grid);
      // Pending messages are handled before either grid is read.
      Application->ProcessMessages();
      // Guards against a vacuous pass: if the first grid did not change, the off and on checks
      // would prove nothing.
      ASSERT_NE(c.Seen(*p.Grid), before) << c.Name << ": the action changed the grid itself";
      EXPECT_EQ(c.Seen(*p.Other), on ? c.Seen(*p.Grid) : before) << c.Name << (on ? " on" : " off");
    }
  }
}

// Each grid syncs the other. If Other echoed the move back, Grid's move would be repeated or
// undone. "1,2" at row 5 with "1,5" at row 4 shows exactly one MoveRow(2, 5) reached Other.
// Scrolling is then checked from Other's side.
TEST_F(ProGridSyncGrid, TwoGridsInStepWithEachOtherMoveOnce) {
  TSyncPair p;
  TProStringGrid *Grid = p.Grid, *Other = p.Other;
  Other->SyncGrid().SetGrid(Grid);
  for (TProStringGrid* g : {Grid, Other}) {
    g->SyncGrid().SetMoveRow(true);
    g->SyncGrid().SetScrollVertical(true);
  }
  Grid->MoveRow(2, 5);
  EXPECT_EQ(Other->Cells(1, 5), "1,2");
  EXPECT_EQ(Other->Cells(1, 4), "1,5") << "the row moved once, not back";
  Other->SetTopRow(20);
  EXPECT_EQ(Grid->TopRow(), 20);
}

TEST_F(ProGridSyncGrid, AShorterGridKeepsItsOwnTopRow) {
  TSyncPair p;
  TProStringGrid *Grid = p.Grid, *Other = p.Other;
  Grid->SyncGrid().SetScrollVertical(true);
  // Other keeps only 10 rows, so row 30 cannot be its top row.
  Other->SetRowCount(10);
  const int top = Other->TopRow();
  Grid->SetTopRow(30);
  EXPECT_EQ(Grid->TopRow(), 30);
  EXPECT_EQ(Other->TopRow(), top) << "row 30 is past the other grid's rows";
}
