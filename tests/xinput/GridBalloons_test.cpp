// A cell balloon under a person's mouse: it waits its delays on the program clock, lets the mouse
// through to the cells beneath it, and goes when the mouse leaves the grid or clicks into another
// control. By the test driver and through the X server.
#include "Person.h"

#include "grid/ProGrid.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeTimers.h"

#include <functional>
#include <optional>
#include <string>

namespace {

class GridBalloon : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Timers.emplace(5'000'000);
    Elsewhere = new TForm(nullptr);
    Elsewhere->SetBounds(700, 60, 200, 150);
    Elsewhere->Show();
    Hands.Shown(*Elsewhere);
    Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 520, 400);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (int c = 1; c < 4; ++c)
      for (int r = 1; r < 6; ++r)
        Grid->SetCells(c, r, "cell " + std::to_string(c) + "," + std::to_string(r));
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(410, 10, 90, 21);
    Grid->Balloon().SetEnable(true);
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    if (Form) Form->Free();
    if (Elsewhere) Elsewhere->Free();
    Timers.reset();
    TBothWaysTest::TearDown();
  }

  TPoint Centre(int ACol, int ARow) const {
    const TRect r = Grid->CellRect(ACol, ARow);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The mouse onto another window of the program, a pixel aside from the last time (back at the
  // point it left, the toolkit would take the move for none).
  void Away() {
    Aside = 1 - Aside;
    Hands.Move(*Elsewhere, {50 + Aside, 50});
  }
  // The mouse comes anew onto a cell (often within the same millisecond of the X server as the
  // move away: still a move of its own).
  void Enter(int ACol, int ARow) {
    Away();
    const TPoint at = Centre(ACol, ARow);
    Hands.Move(*Grid, {at.X + Aside, at.Y});
  }
  void Delays(int Initial, int Reshow, int AutoHide) {
    Grid->Balloon().SetInitialDelay(Initial);
    Grid->Balloon().SetReshowDelay(Reshow);
    Grid->Balloon().SetAutoHideDelay(AutoHide);
  }
  void Advance(std::int64_t ms) {
    Timers->Advance(ms);
    Application->ProcessMessages();
  }
  std::string Shown() const {
    TBalloonHint* tip = Grid->BalloonTip();
    return tip && tip->Showing() ? tip->Text() : "(none)";
  }

  std::optional<TFakeTimers> Timers;
  TForm* Elsewhere = nullptr; // a window of the program away from the grid's
  TForm* Form = nullptr;
  TProStringGrid* Grid = nullptr;
  TEdit* Other = nullptr;
  int Aside = 0;
};

// Each delay to the moment: the last millisecond before it and the first at it. -1 (or less) takes
// the display's own, as its tool tips keep them: 700 ms before the first, 20 ms before the next
// while one shows, 10 s shown plus 40 ms for each character past the hundredth. An initial delay
// of 0 shows at once; an auto-hide delay of 0 keeps the balloon while the mouse stays. Moving on
// before the first balloon showed, the next waits the initial delay anew.
TEST_P(GridBalloon, ABalloonKeepsEachDelay) {
  enum TDelay { Initial, Reshow, AutoHide };
  const struct {
    const char* Name;
    TDelay Delay;
    int Setting;
    int Ms; // -1: never
    std::string Text = "cell 1,2";
    bool MovesOnWhileWaiting = false; // to the next cell before the first shows
  } cases[] = {
      {"initial, set", Initial, 300, 300},
      {"initial, the next cell before the first shows", Initial, 300, 300, "cell 1,2", true},
      {"initial, none", Initial, 0, 0},
      {"initial, the display's", Initial, -1, 700},
      {"initial, below -1", Initial, -2, 700},
      {"reshow, set", Reshow, 50, 50},
      {"reshow, the display's", Reshow, -1, 20},
      {"auto-hide, set", AutoHide, 2000, 2000},
      {"auto-hide, the display's", AutoHide, -1, 10000},
      {"auto-hide, the display's for a long text", AutoHide, -1, 12000, std::string(150, 'x')},
      {"auto-hide, never", AutoHide, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Delays(c.Delay == Initial ? c.Setting : 100, c.Delay == Reshow ? c.Setting : 1000,
           c.Delay == AutoHide ? c.Setting : 0);
    Grid->SetCells(1, 2, c.Text);
    Enter(1, 2);
    if (c.MovesOnWhileWaiting) {
      Advance(c.Ms - 1);
      Hands.Move(*Grid, Centre(2, 2));
    }
    if (c.Delay == Initial) {
      if (c.Ms > 0) {
        Advance(c.Ms - 1);
        EXPECT_EQ(Shown(), "(none)");
        Advance(1);
      }
      EXPECT_EQ(Shown(), c.MovesOnWhileWaiting ? "cell 2,2" : c.Text);
      continue;
    }
    Advance(100);
    ASSERT_EQ(Shown(), c.Text);
    if (c.Delay == Reshow) {
      Hands.Move(*Grid, Centre(2, 2));
      Advance(c.Ms - 1);
      EXPECT_EQ(Shown(), "(none)") << "the first went at once, the next waits";
      Advance(1);
      EXPECT_EQ(Shown(), "cell 2,2");
      continue;
    }
    if (c.Ms < 0) {
      Advance(3'600'000);
      EXPECT_EQ(Shown(), c.Text) << "an hour later";
      continue;
    }
    Advance(c.Ms - 1);
    EXPECT_EQ(Shown(), c.Text);
    Advance(1);
    EXPECT_EQ(Shown(), "(none)");
    // Gone by itself, it stays gone while the mouse stays on the cell.
    const TPoint nearby = Centre(1, 2);
    Hands.Move(*Grid, {nearby.X + 2, nearby.Y + 1});
    Advance(60'000);
    EXPECT_EQ(Shown(), "(none)");
  }
}

// Shown or still waiting, the balloon goes when the mouse leaves the grid, onto another window or
// onto the form beside the grid, and when it clicks into another control; none comes later.
TEST_P(GridBalloon, ABalloonGoesWhenTheMouseLeavesTheGrid) {
  const struct {
    const char* Name;
    std::function<void()> Act;
  } cases[] = {
      {"onto another window", [&] { Away(); }},
      {"onto the form beside the grid",
       [&] {
         Hands.Move(*Form, {405, 200});
       }},
      {"a click into another control",
       [&] {
         Hands.Click(*Other, {5, 5});
       }},
  };
  for (const auto& c : cases)
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (shown ? ", shown" : ", waiting"));
      Delays(300, 0, 0);
      Enter(2, 3);
      if (shown) {
        Advance(300);
        ASSERT_EQ(Shown(), "cell 2,3");
      }
      c.Act();
      EXPECT_EQ(Shown(), "(none)");
      Advance(60'000);
      EXPECT_EQ(Shown(), "(none)") << "a minute later";
    }
}

// The mouse walks a pixel at a time down a column, up it and sideways along a row, as a person
// reads the cells. At every step the balloon of the cell under the mouse shows: at once while the
// mouse stays on a cell, after the reshow delay when it comes onto the next. The balloon stands
// below the mouse and takes none of it: walking down onto it, the mouse is still over the cells
// beneath.
TEST_P(GridBalloon, ABalloonShowsAtEveryStepOfAWalkOverTheCells) {
  const struct {
    const char* Name;
    TPoint From, To;
  } walks[] = {
      {"down a column", Centre(2, 1), Centre(2, 5)},
      {"up a column", Centre(2, 5), Centre(2, 1)},
      {"sideways along a row", Centre(1, 3), Centre(3, 3)},
  };
  constexpr int Initial = 500, Reshow = 50;
  for (const auto& w : walks) {
    SCOPED_TRACE(w.Name);
    Delays(Initial, Reshow, 0);
    Away();
    Hands.Move(*Grid, w.From);
    Advance(Initial);
    ASSERT_NE(Shown(), "(none)");
    const TPoint step{(w.To.X > w.From.X) - (w.To.X < w.From.X), (w.To.Y > w.From.Y) - (w.To.Y < w.From.Y)};
    int steps = 0;
    std::string missed;
    for (TPoint at = w.From; at != w.To;) {
      at = {at.X + step.X, at.Y + step.Y};
      ++steps;
      Hands.Move(*Grid, at);
      const TGridCoord cell = Grid->MouseToCell(at.X, at.Y);
      const std::string text = "cell " + std::to_string(cell.X) + "," + std::to_string(cell.Y);
      if (Shown() != text) Advance(Reshow);
      if (Shown() != text) missed += " (" + std::to_string(at.X) + "," + std::to_string(at.Y) + ")";
    }
    EXPECT_EQ(missed, "") << "steps without a balloon, of " << steps;
  }
}

// A press over the balloon reaches the cell beneath it: the cell becomes the current one, and the
// balloon goes.
TEST_P(GridBalloon, APressOverTheBalloonReachesTheCellBeneath) {
  Delays(100, 0, 0);
  Enter(2, 1);
  Advance(100);
  ASSERT_EQ(Shown(), "cell 2,1");
  const TRect box = Grid->BalloonTip()->BoundsRect();
  const TPoint at = Grid->ScreenToClient({(box.Left + box.Right) / 2, box.Bottom - 8});
  const TGridCoord beneath = Grid->MouseToCell(at.X, at.Y);
  ASSERT_GT(beneath.Y, 1) << "the balloon stands over a cell below";
  Hands.Click(*Grid, at);
  EXPECT_EQ(Grid->Row(), beneath.Y);
  EXPECT_EQ(Grid->Col(), beneath.X);
  EXPECT_EQ(Shown(), "(none)");
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridBalloon, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
