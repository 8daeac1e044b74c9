// A scroll bar inside a cell scrolls by clicks on its arrows and track, and shows where it is.
#include "ProGridFixture.h"

#include "grid/CellScrollBarLayout.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridCellScrollBar : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetColWidths(2, 120);
    Grid->SetRowHeights(2, 120);
    Grid->AddScrollBar(2, 2, false);
    Grid->SetScrollProp(2, 2, TScrollProp{20, 100});
    Grid->OnScrollCell = [this](TObject*, int c, int r, int pos, int min, int max) {
      Log.push_back(std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(pos) + " " +
                    std::to_string(min) + " " + std::to_string(max));
    };
    Application->ProcessMessages();
  }
  TRect Bar() const {
    const TRect r = Grid->CellRect(2, 2);
    return {r.Right - Grid->ScrollWidth(), r.Top, r.Right, r.Bottom};
  }
  void Press(TPoint at) {
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  std::vector<std::string> Log;
};

TEST_F(ProGridCellScrollBar, ArrowsMoveALineAndTheTrackAPageWithinTheRange) {
  const TRect b = Bar();
  const int x = (b.Left + b.Right) / 2;
  const TPoint up{x, b.Top + 3}, down{x, b.Bottom - 3}, trackEnd{x, b.Bottom - 20}, trackStart{x, b.Top + 20};
  struct TCase {
    const char* Name;
    TPoint At;
    int Position;
    const char* Event; // "" when none fires
  };
  const TCase cases[] = {
      {"up at the start stays", up, 0, ""},
      {"down arrow", down, 10, "2 2 10 0 100"},
      {"down again", down, 20, "2 2 20 0 100"},
      {"up arrow", up, 10, "2 2 10 0 100"},
      {"track below the thumb: a page, held at the last page", trackEnd, 80, "2 2 80 0 100"},
      {"down at the end stays", down, 80, ""},
      {"track above the thumb", trackStart, 0, "2 2 0 0 100"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    Press(c.At);
    EXPECT_EQ(Grid->GetScrollPosition(2, 2), c.Position);
    EXPECT_EQ(Log,
              std::string(c.Event).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Event});
  }
  // A press on the bar selects nothing.
  EXPECT_NE(Grid->Col(), 2);
}

TEST_F(ProGridCellScrollBar, TheThumbIsDrawnWhereThePositionIs) {
  const TRect b = Bar();
  const int x = (b.Left + b.Right) / 2;
  // The bottom edge of the thumb (its shadow line) at the first and at the last page.
  const int topEdge = CellScrollBarLayout(b, 20, 100, 0).Thumb.Bottom - 1;
  const int bottomEdge = CellScrollBarLayout(b, 20, 100, 80).Thumb.Bottom - 1;
  const TBitmap before = RenderPicture(*Grid);
  const TColor track = before.Pixel(x, (b.Top + b.Bottom) / 2); // the thumb is never there
  EXPECT_NE(before.Pixel(x, topEdge), track);
  for (int i = 0; i < 8; ++i)
    Press({x, b.Bottom - 3});
  const TBitmap after = RenderPicture(*Grid);
  EXPECT_EQ(after.Pixel(x, topEdge), track);
  EXPECT_NE(after.Pixel(x, bottomEdge), track);
  const TRect other = Grid->CellRect(1, 2);
  EXPECT_EQ(after.Pixel(other.Left + 3, other.Top + 3), before.Pixel(other.Left + 3, other.Top + 3));
}

TEST_F(ProGridCellScrollBar, ADraggedThumbGivesTheNearestPosition) {
  // Every pixel of the free track: the position nearest to the thumb's place, a half rounded up.
  const TRect b = Bar();
  const int x = (b.Left + b.Right) / 2;
  const TCellScrollBarLayout at0 = CellScrollBarLayout(b, 20, 100, 0);
  const int free = (at0.Down.Top - at0.Up.Bottom) - (at0.Thumb.Bottom - at0.Thumb.Top);
  ASSERT_GT(free, 10);
  const TPoint grab{x, at0.Thumb.Top + 4};
  Headless::MouseDown(*Grid, grab);
  int halves = 0;
  for (int dy = 0; dy <= free; ++dy) {
    SCOPED_TRACE(dy);
    Headless::MouseMove(*Grid, {x, grab.Y + dy});
    // The position of dy pixels out of `free` over 80 positions, as a whole and the rest.
    const int whole = dy * 80 / free, rest = dy * 80 % free;
    const bool up = 2 * rest >= free;
    halves += up && rest != 0;
    EXPECT_EQ(Grid->GetScrollPosition(2, 2), whole + (up ? 1 : 0));
  }
  Headless::MouseUp(*Grid, {x, grab.Y + free});
  EXPECT_GT(halves, 0) << "some pixels lie half a position or more past a whole one";
}

TEST_F(ProGridCellScrollBar, DraggingTheThumbFollowsThePointerWithinTheRange) {
  const TRect b = Bar();
  const int x = (b.Left + b.Right) / 2;
  const TCellScrollBarLayout at0 = CellScrollBarLayout(b, 20, 100, 0);
  const int free = (at0.Down.Top - at0.Up.Bottom) - (at0.Thumb.Bottom - at0.Thumb.Top);
  ASSERT_GT(free, 10);
  const TPoint grab{x, at0.Thumb.Top + 4};
  const TBitmap before = RenderPicture(*Grid);
  Headless::MouseDown(*Grid, grab);
  struct TCase {
    const char* Name;
    int Dy;       // from the grab point
    int Position; // 0..80 (range 100, page 20)
  };
  const TCase cases[] = {
      {"half way", free / 2, 40},
      {"to the end", free, 80},
      {"past the end stays at the last page", free + 40, 80},
      {"above the start stays at 0", -30, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    Headless::MouseMove(*Grid, {x, grab.Y + c.Dy});
    EXPECT_NEAR(Grid->GetScrollPosition(2, 2), c.Position, 1);
  }
  Log.clear();
  Headless::MouseMove(*Grid, {x, grab.Y + free});
  EXPECT_EQ(Log, std::vector<std::string>{"2 2 80 0 100"}) << "each new position reported once";
  Headless::MouseUp(*Grid, {x, grab.Y + free});
  Application->ProcessMessages();
  // After the release a move scrolls nothing and the cell was not selected.
  Log.clear();
  Headless::MouseMove(*Grid, grab);
  EXPECT_EQ(Grid->GetScrollPosition(2, 2), 80);
  EXPECT_TRUE(Log.empty());
  EXPECT_NE(Grid->Col(), 2);
  // The thumb is drawn at the end of the track now, its old place is track again.
  const TBitmap after = RenderPicture(*Grid);
  const TRect endThumb = CellScrollBarLayout(b, 20, 100, 80).Thumb;
  auto changed = [&](const TRect& t) {
    int n = 0;
    for (int y = t.Top + 2; y < t.Bottom - 2; ++y)
      for (int xx = t.Left + 2; xx < t.Right - 2; ++xx)
        n += after.Pixel(xx, y) != before.Pixel(xx, y);
    return n;
  };
  EXPECT_GT(changed(at0.Thumb), 10) << "the thumb left its first place";
  EXPECT_GT(changed(endThumb), 10) << "and stands at the end";
}

} // namespace
