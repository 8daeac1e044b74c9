// The wheel over the grid: the grid's window asked first, Ctrl+wheel zooming, the wheel switched
// off, and the mark a middle-button pan shows at its start.
#include "ProGridFixture.h"

#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"
#include "support/FakeTimers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProGridWheel : public TProGridTest<> {
protected:
  TFakeTimers Timers{1000};
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(60);
    for (int r = 0; r < Grid->RowCount(); ++r)
      Grid->SetCells(1, r, "Row text " + std::to_string(r));
    Grid->SetColWidths(1, 150); // one line of text
    Application->ProcessMessages();
  }
  // Rows of the cell that hold dark (text) pixels.
  int TextHeight(int c, int r) {
    const TBitmap b = RenderPicture(*Grid);
    const TRect cr = Grid->CellRect(c, r);
    int rows = 0;
    for (int y = cr.Top + 1; y < cr.Bottom - 1; ++y) {
      bool dark = false;
      for (int x = cr.Left + 1; x < cr.Right - 1 && !dark; ++x) {
        const TColor p = b.Pixel(x, y);
        dark = (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80;
      }
      rows += dark;
    }
    return rows;
  }
};

// With zoom on, each Ctrl notch moves ZoomFactor by WheelScrollLines: -120 zooms in, 120 zooms
// out, and the current row stays 1. With zoom off the same notch moves the row instead. With 3
// lines that gives factors 3, 0, -3, then row 4 with the factor kept at -3.
TEST_F(ProGridWheel, CtrlWheelZoomsTheTextAndSizesTheCells) {
  const int lines = WheelScrollLines();
  ASSERT_GT(lines, 0);
  const int before = TextHeight(1, 2);
  struct TCase {
    const char* Name;
    int Delta;
    bool Zoom;
    int Factor;
    int Row;
  };
  const TCase cases[] = {
      {"a notch towards the user zooms in", -120, true, lines, 1},
      {"away zooms back", 120, true, 0, 1},
      {"away again zooms out", 120, true, -lines, 1},
      {"zoom off: the wheel moves on", -120, false, -lines, 1 + lines},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetIntelliZoom(c.Zoom);
    Headless::MouseWheel(*Grid, {100, 100}, c.Delta, ssCtrl);
    EXPECT_EQ(Grid->ZoomFactor(), c.Factor);
    EXPECT_EQ(Grid->Row(), c.Row);
    // Text and row height are checked only at the zoomed-in factor.
    if (c.Factor == lines) {
      EXPECT_GT(TextHeight(1, 2), before) << "bigger text";
      EXPECT_GE(Grid->RowHeights(2), TextHeight(1, 2)) << "the rows grew with it";
    }
  }
}

// The form's OnMouseWheel is asked first each time. Setting handled to true keeps the grid from
// moving, and false lets the grid scroll.
TEST_F(ProGridWheel, TheGridsWindowMayTakeTheWheelFirst) {
  int asked = 0;
  bool take = true;
  Form->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
    ++asked;
    handled = take;
  };
  Headless::MouseWheel(*Grid, {100, 100}, -120);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Grid->Row(), 1) << "taken by the form";
  take = false;
  Headless::MouseWheel(*Grid, {100, 100}, -120);
  EXPECT_EQ(asked, 2);
  EXPECT_GT(Grid->Row(), 1);
}

// With the wheel disabled neither the top row nor the current row moves. Enabled again, the same
// notch moves the row.
TEST_F(ProGridWheel, WithTheWheelSwitchedOffNothingScrolls) {
  Grid->SetEnableWheel(false);
  Headless::MouseWheel(*Grid, {100, 100}, -120);
  EXPECT_EQ(Grid->TopRow(), 1);
  EXPECT_EQ(Grid->Row(), 1);
  Grid->SetEnableWheel(true);
  Headless::MouseWheel(*Grid, {100, 100}, -120);
  EXPECT_GT(Grid->Row(), 1);
}

TEST_F(ProGridWheel, AMiddleButtonPanShowsItsMarkUntilItEnds) {
  // ipVertical is the value before any setting.
  EXPECT_EQ(Grid->IntelliPan(), TProStringGrid::ipVertical);
  const TPoint origin{200, 150};
  const TBitmap before = RenderPicture(*Grid);
  // Counts pixels in the 32 x 32 square from the origin that differ from the picture before the
  // pan.
  auto marked = [&](const TBitmap& b) {
    int n = 0;
    for (int y = origin.Y; y < origin.Y + 32; ++y)
      for (int x = origin.X; x < origin.X + 32; ++x)
        n += b.Pixel(x, y) != before.Pixel(x, y);
    return n;
  };
  // A middle press and release at the origin starts the pan.
  Headless::MouseDown(*Grid, origin, mbMiddle);
  Headless::MouseUp(*Grid, origin, mbMiddle);
  ASSERT_TRUE(Grid->Panning());
  const TBitmap during = RenderPicture(*Grid);
  EXPECT_GT(marked(during), 50);
  // Only up and down here: the arrows left and right of the centre are not drawn.
  EXPECT_EQ(during.Pixel(origin.X + 7, origin.Y + 16), during.Pixel(origin.X + 24, origin.Y + 8));
  EXPECT_NE(during.Pixel(origin.X + 16, origin.Y + 7), during.Pixel(origin.X + 24, origin.Y + 8));
  // Escape ends the pan, and the mark is gone from the next render.
  Headless::PressKey(*Grid, VK_ESCAPE);
  EXPECT_FALSE(Grid->Panning());
  EXPECT_EQ(marked(RenderPicture(*Grid)), 0);

  // With ipNone, the same middle click starts no pan.
  Grid->SetIntelliPan(TProStringGrid::ipNone);
  Headless::MouseDown(*Grid, origin, mbMiddle);
  Headless::MouseUp(*Grid, origin, mbMiddle);
  EXPECT_FALSE(Grid->Panning());
}

} // namespace
