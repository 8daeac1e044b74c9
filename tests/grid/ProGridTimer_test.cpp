// The grid's half-second timer on the test clock: a resting pointer makes its cell current with
// Hovering, and blinking mini-HTML text changes phase, repainting only its own cells.
#include "ProGridFixture.h"

#include "support/ControlPicture.h"
#include "support/FakeTimers.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class ProGridTimerTicks : public TProGridTest<> {
protected:
  TFakeTimers Timers{1000};
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Application->ProcessMessages();
  }
  TPoint Mid(int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    return {(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
  }
  // Dark (text) pixels inside the cell.
  int Ink(const TBitmap& b, int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    int n = 0;
    for (int y = cr.Top + 2; y < cr.Bottom - 2; ++y)
      for (int x = cr.Left + 2; x < cr.Right - 2; ++x) {
        const TColor p = b.Pixel(x, y);
        n += (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80;
      }
    return n;
  }
};

// Each case focuses (1,1), rests the pointer, then advances 499 and 1. The cell changes only on
// the 500 tick, and only for a normal cell with Hovering on and the pointer still over the grid.
TEST_F(ProGridTimerTicks, ARestingPointerMakesItsNormalCellCurrentWithHovering) {
  struct TCase {
    const char* Name;
    bool Hovering;
    TPoint Cell; // where the pointer rests
    bool Leave;  // the pointer left the grid before the tick
    TGridCoord Current;
  };
  const TCase cases[] = {
      {"a normal cell", true, {3, 4}, false, {3, 4}},   {"another one", true, {4, 2}, false, {4, 2}},
      {"hovering off", false, {3, 4}, false, {1, 1}},   {"a header cell", true, {3, 0}, false, {1, 1}},
      {"the pointer left", true, {3, 4}, true, {1, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->FocusCell(1, 1);
    Grid->SetHovering(c.Hovering);
    Headless::MouseMove(*Grid, Mid(c.Cell.X, c.Cell.Y));
    if (c.Leave) Headless::MouseLeave();
    Timers.Advance(499);
    EXPECT_EQ(Grid->Col(), 1) << "not before the tick";
    Timers.Advance(1);
    EXPECT_EQ(Grid->Col(), c.Current.X);
    EXPECT_EQ(Grid->Row(), c.Current.Y);
    // Where the current cell moved, the grid also holds the focus.
    if (c.Current.X != 1) {
      EXPECT_TRUE(Grid->Focused());
    }
    // The pointer leaves so the next case starts from outside the grid.
    Headless::MouseLeave();
  }
}

// Blinking text sits in normal cell (2,3) and header cell (4,0), beside steady text in (3,3). The
// first tick hides the blinking text, the second shows it again, and a repaint touches only those
// two cells.
TEST_F(ProGridTimerTicks, BlinkingTextChangesPhaseEveryTickInItsCellsOnly) {
  Grid->SetCells(2, 3, "<BLINK>Alarm</BLINK>");
  Grid->SetCells(4, 0, "<blink>Hdr</blink>");
  Grid->SetCells(3, 3, "Steady");
  Grid->SetEnableBlink(true);
  Application->ProcessMessages();
  const TBitmap shown = RenderPicture(*Grid);
  ASSERT_GT(Ink(shown, 2, 3), 0);
  ASSERT_GT(Ink(shown, 4, 0), 0);

  std::set<std::pair<int, int>> painted;
  // Records which cells are drawn during the tick's repaint.
  Grid->OnCustomCellDraw = [&](TObject*, TCanvas&, int c, int r, TGridDrawState, const TRect&, bool) {
    painted.insert({c, r});
  };
  Application->ProcessMessages();
  // Paints from before the tick are dropped so only the tick's repaint is recorded.
  painted.clear();
  Timers.Advance(500);
  Application->ProcessMessages();
  EXPECT_FALSE(Grid->GridBlink());
  EXPECT_EQ(painted, (std::set<std::pair<int, int>>{{2, 3}, {4, 0}})) << "only the blinking cells";
  Grid->OnCustomCellDraw = nullptr;

  const TBitmap hidden = RenderPicture(*Grid);
  EXPECT_EQ(Ink(hidden, 2, 3), 0) << "the text is gone in this phase";
  EXPECT_EQ(Ink(hidden, 4, 0), 0);
  EXPECT_EQ(Ink(hidden, 3, 3), Ink(shown, 3, 3)) << "steady text stays";
  // Everything but the two blinking cells is as it was.
  int elsewhere = 0;
  const TRect a = Grid->CellRect(2, 3), h = Grid->CellRect(4, 0);
  // Every pixel outside the two blinking cells is identical between phases.
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      if (!a.Contains({x, y}) && !h.Contains({x, y})) elsewhere += shown.Pixel(x, y) != hidden.Pixel(x, y);
  EXPECT_EQ(elsewhere, 0);

  Timers.Advance(500);
  EXPECT_TRUE(Grid->GridBlink());
  EXPECT_EQ(Ink(RenderPicture(*Grid), 2, 3), Ink(shown, 2, 3)) << "and back one tick later";

  // Switched off in the hidden phase, the text shows and stays.
  Timers.Advance(500);
  // Three ticks in, the text is in its hidden phase when blinking is switched off.
  Grid->SetEnableBlink(false);
  Timers.Advance(500);
  EXPECT_EQ(Ink(RenderPicture(*Grid), 2, 3), Ink(shown, 2, 3));
}

} // namespace
