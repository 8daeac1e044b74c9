// How the grid's scroll bars look: the metro style's thin bars in place of the normal ones, and
// thumbs as long as the part of the grid that shows.
#include "ProGridFixture.h"

#include "platform/ui/StdCtrls.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

class ProGridScrollStyles : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(5);
    Grid->SetRowCount(30);
    Application->ProcessMessages();
  }
  // Rows of the bar's middle column (bar in grid coordinates) in the colour seen most often there.
  static int MostCommonRun(const TBitmap& b, const TRect& bar) {
    std::map<TColor, int> seen;
    const int x = (bar.Left + bar.Right) / 2;
    for (int y = bar.Top + bar.Width(); y < bar.Bottom - bar.Width(); ++y)
      ++seen[b.Pixel(x, y)];
    int best = 0;
    for (const auto& [color, n] : seen)
      best = std::max(best, n);
    return best;
  }
};

TEST_F(ProGridScrollStyles, MetroShowsTwoThinBarsWhoseThumbFollowsTheView) {
  Grid->SetColCount(20);
  Grid->SetScrollType(ssMetro);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->ScrollBars(), ssNone);
  EXPECT_EQ(Grid->VertScrollBar(), nullptr);
  auto thumbRows = [&](const TBitmap& b) {
    // The thin bar's thumb along the right edge: the longest run of its colour (grid lines
    // crossing there are one pixel high).
    const int x = Grid->ClientWidth() - 3;
    int first = -1, last = -1, runStart = -1;
    for (int y = 0; y <= Grid->ClientHeight(); ++y) {
      const bool on = y < Grid->ClientHeight() && b.Pixel(x, y) == 0xC0C0C0;
      if (on && runStart < 0) runStart = y;
      if (!on && runStart >= 0) {
        if (y - runStart > last - first + 1 && y - runStart > 4) {
          first = runStart;
          last = y - 1;
        }
        runStart = -1;
      }
    }
    return std::pair<int, int>{first, last};
  };
  const auto top = thumbRows(RenderPicture(*Grid));
  ASSERT_GE(top.first, 0) << "a thumb on the right edge";
  Grid->SetTopRow(15);
  Application->ProcessMessages();
  const auto lower = thumbRows(RenderPicture(*Grid));
  EXPECT_GT(lower.first, top.first) << "it moved down with the view";
  EXPECT_EQ(lower.second - lower.first, top.second - top.first);
  // The bottom bar's thumb runs along the bottom edge.
  const TBitmap b = RenderPicture(*Grid);
  int bottomThumb = 0, run = 0;
  for (int x = 0; x < Grid->ClientWidth() - 6; ++x) {
    run = b.Pixel(x, Grid->ClientHeight() - 3) == 0xC0C0C0 ? run + 1 : 0;
    bottomThumb = std::max(bottomThumb, run);
  }
  EXPECT_GT(bottomThumb, 20);

  Grid->SetScrollType(ssNormal);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->ScrollBars(), ssBoth);
  EXPECT_NE(Grid->VertScrollBar(), nullptr);
  const auto gone = thumbRows(RenderPicture(*Grid));
  EXPECT_LT(gone.first, 0);
}

TEST_F(ProGridScrollStyles, ProportionalThumbsShowHowMuchOfTheGridIsInView) {
  TScrollBar* bar = Grid->VertScrollBar();
  ASSERT_NE(bar, nullptr);
  const TRect where = bar->BoundsRect();
  const int plainGroove = MostCommonRun(RenderPicture(*Grid), where);
  Grid->SetScrollProportional(true);
  Application->ProcessMessages();
  bar = Grid->VertScrollBar();
  ASSERT_NE(bar, nullptr);
  // Positions 0..127 still; the page is the shown part.
  EXPECT_EQ(bar->Max() - bar->PageSize() + 1, 127);
  const double shown = static_cast<double>(bar->PageSize()) / (bar->Max() + 1);
  const double rows = static_cast<double>(Grid->VisibleRowCount()) / (Grid->RowCount() - Grid->FixedRows());
  EXPECT_NEAR(shown, rows, 0.1);
  const int proportionalGroove = MostCommonRun(RenderPicture(*Grid), where);
  EXPECT_LT(proportionalGroove, plainGroove * 3 / 4) << "a longer thumb leaves less groove";
  // Scrolled to the end the thumb stands at the last position.
  Grid->SetTopRow(Grid->RowCount() - Grid->VisibleRowCount());
  Application->ProcessMessages();
  EXPECT_EQ(Grid->VertScrollBar()->Position(), 127);
}

} // namespace
