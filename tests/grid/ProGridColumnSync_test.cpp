// A grid resized with ColumnSize.SynchWithGrid keeps its columns in their first proportions; one
// with ColumnSize.Stretch widens its stretch column and tells the program.
#include "ProGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ProGridColumnSync : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetScrollBars(ssNone);
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    Grid->SetBounds(0, 0, 300, 200);
    for (int c = 0; c < 4; ++c)
      Grid->SetColWidths(c, Widths[c]);
    Grid->OnGridResize = [this](TObject*) { ++Resized; };
    Application->ProcessMessages();
  }
  std::vector<int> Now() const {
    std::vector<int> w;
    for (int c = 0; c < Grid->ColCount(); ++c)
      w.push_back(Grid->ColWidths(c));
    return w;
  }
  // The factor a width gets: the new outer width over the one the widths were kept with.
  static int Scaled(int w, int from, int to) { return w * to / from; }
  const int Widths[4] = {30, 60, 90, 120};
  int Resized = 0;
};

TEST_F(ProGridColumnSync, ColumnsKeepTheirProportionsOnEveryResize) {
  Grid->ColumnSize().SetSynchWithGrid(true);
  Grid->InitOrigColSizes();
  const int outer = Grid->Width();
  for (int width : {600, 450, 300, 900}) {
    SCOPED_TRACE(width);
    Grid->SetWidth(width);
    Application->ProcessMessages();
    std::vector<int> want;
    for (int w : Widths)
      want.push_back(Scaled(w, outer, width));
    EXPECT_EQ(Now(), want) << "scaled from the kept widths, not from the last ones";
  }
  EXPECT_EQ(Resized, 0) << "nothing stretched";
}

TEST_F(ProGridColumnSync, NormalColumnsOnlyLeaveTheFixedOneAlone) {
  Grid->ColumnSize().SetSynchWithGrid(true);
  Grid->ColumnSize().SetSynchNormalCellsOnly(true);
  Grid->InitOrigColSizes();
  const int outer = Grid->Width();
  Grid->SetWidth(600);
  EXPECT_EQ(Now(),
            (std::vector<int>{30, Scaled(60, outer, 600), Scaled(90, outer, 600), Scaled(120, outer, 600)}));
}

TEST_F(ProGridColumnSync, AGridNeverToldItsWidthsScalesFromTheFirstResize) {
  Grid->ColumnSize().SetSynchWithGrid(true);
  const int outer = Grid->Width();
  Grid->SetWidth(outer * 2);
  EXPECT_EQ(Now(), (std::vector<int>{60, 120, 180, 240}));
}

TEST_F(ProGridColumnSync, AStretchedGridWidensItsLastColumnAndSaysSoOnce) {
  Grid->ColumnSize().SetStretch(true);
  Grid->ColumnSize().SetStretchColumn(-1);
  Resized = 0;
  Grid->SetWidth(500);
  Application->ProcessMessages();
  EXPECT_EQ(Resized, 1);
  const std::vector<int> w = Now();
  EXPECT_EQ(w[0] + w[1] + w[2] + w[3] + 1, Grid->ClientWidth()) << "the last column takes the rest";
  // With the bars always shown the program is not told.
  Grid->SetScrollBarAlways(saBoth);
  Grid->SetWidth(520);
  EXPECT_EQ(Resized, 1);
}

} // namespace
