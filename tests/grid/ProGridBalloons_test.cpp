// Balloon texts over cells, the focus frame's geometry and the row hooks.
#include "ProGridFixture.h"

#include "support/ControlPicture.h"
#include "support/FakeTimers.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

class ProGridBalloonsTest : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Timers.emplace(5'000'000);
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    Grid->Balloon().SetEnable(true);
  }
  void Advance(std::int64_t ms) { Timers->Advance(ms); }
  TPoint Centre(int ACol, int ARow) const {
    const TRect r = Grid->CellRect(ACol, ARow);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  bool Shows() const { return Grid->BalloonTip() && Grid->BalloonTip()->Showing(); }
  // The balloon's delays in milliseconds (-1: the display's own).
  void Delays(int Initial, int Reshow, int AutoHide) {
    Grid->Balloon().SetInitialDelay(Initial);
    Grid->Balloon().SetReshowDelay(Reshow);
    Grid->Balloon().SetAutoHideDelay(AutoHide);
  }
  std::optional<TFakeTimers> Timers;
  struct TBalloon {
    bool Shown = false;
    std::string Title, Text;
    int Icon = -1;
  };
  TBalloon Over(int ACol, int ARow) {
    TRect r = Grid->CellRect(ACol, ARow);
    TBalloon b;
    b.Shown = Grid->CellBalloon((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, b.Title, b.Text, b.Icon);
    return b;
  }
};

} // namespace

TEST_F(ProGridBalloonsTest, TextsAsTheBalloonShowsThem) {
  struct TCase {
    std::string Stored, Expected;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a\tb\tc", "a b c"},
      {"\r\n\r\nlead", "lead"},
      {"\r\n\tlead", " lead"}, // tabs become blanks first
      {"<b>bold</b> and <i>it</i>", "bold and it"},
      {"{\\rtf1 Rich\\par}", "Rich"},
      {std::string(2048, 'x'), std::string(2048, 'x')},
      {std::string(5000, 'x'), std::string(2045, 'x') + "..."},
  };
  for (const TCase& c : cases) {
    Grid->SetCells(2, 2, c.Stored);
    TBalloon b = Over(2, 2);
    EXPECT_TRUE(b.Shown);
    EXPECT_EQ(b.Text, c.Expected) << c.Stored.substr(0, 20);
    EXPECT_EQ(b.Title, " ");
    EXPECT_EQ(b.Icon, 1);
  }
}

TEST_F(ProGridBalloonsTest, EventGetsTheRealColumnAndLongTitlesAreCut) {
  Grid->HideColumn(1);
  Grid->SetCells(3, 2, "behind");
  int col = -1, row = -1;
  Grid->OnCellBalloon = [&](TObject*, int ACol, int ARow, std::string& ATitle, std::string& AText,
                            int& AIcon) {
    col = ACol;
    row = ARow;
    ATitle = std::string(120, 't');
    AText += "!";
    AIcon = 3;
  };
  TBalloon b = Over(2, 2);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(b.Text, "behind!");
  EXPECT_EQ(b.Title, std::string(97, 't') + "...");
  EXPECT_EQ(b.Icon, 3);
  EXPECT_EQ(Grid->LastBalloonPos(), (TPoint{2, 2}));
}

TEST_F(ProGridBalloonsTest, MergedCellsShowTheBaseCellAndDisabledBalloonsNothing) {
  Grid->SetCells(1, 1, "base");
  Grid->MergeCells(1, 1, 2, 2);
  EXPECT_EQ(Over(2, 2).Text, "base");
  Grid->Balloon().SetEnable(false);
  EXPECT_FALSE(Over(2, 2).Shown);
}

TEST(ProGridFocusFrame, FrameSurroundsTheCellByFourPixels) {
  TFocusFrameGeometry g = TProStringGrid::FocusFrameGeometry({100, 50, 164, 70});
  EXPECT_EQ(g.Window, (TRect{96, 46, 96 + 73, 46 + 29}));
  EXPECT_EQ(g.Hole, (TRect{4, 4, 68, 24}));
  EXPECT_EQ(g.Color, 0xFDD397);
  EXPECT_EQ(g.Opacity, 230);
}

TEST_F(ProGridBalloonsTest, RowHooks) {
  Grid->SetRowCount(2);
  Grid->SetCells(1, 1, "only");
  int deleted = -1;
  Grid->OnAutoDeleteRow = [&](TObject*, int ARow) { deleted = ARow; };
  Grid->AutoDeleteRow(1);
  EXPECT_EQ(Grid->RowCount(), 2) << "the only normal row is cleared, not removed";
  EXPECT_EQ(Grid->Cells(1, 1), "");
  EXPECT_EQ(deleted, 1);
  Grid->AutoInsertRow(1);
  EXPECT_EQ(Grid->RowCount(), 3);
  Grid->AutoDeleteRow(1);
  EXPECT_EQ(Grid->RowCount(), 2);

  int l = -1, b = -1;
  Grid->OnSelectionChanged = [&](TObject*, int ALeft, int, int, int ABottom) {
    l = ALeft;
    b = ABottom;
  };
  Grid->SelectionChanged(1, 1, 3, 1);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(Grid->SelChange());
}

TEST_F(ProGridBalloonsTest, RowHooksWithNodesInsertChildAndNormalRows) {
  Grid->SetRowCount(8);
  Grid->AddNode(2, 3); // rows 2 .. 4
  Grid->AutoInsertRow(3);
  EXPECT_EQ(Grid->RowCount(), 9);
  EXPECT_EQ(Grid->GetNodeSpan(2), 4) << "a child row joins the group";
  Grid->AutoInsertRow(7);
  EXPECT_EQ(Grid->RowCount(), 10);
  EXPECT_EQ(Grid->GetNodeSpan(2), 4) << "a normal row outside the group";
  Grid->AutoDeleteRow(3);
  EXPECT_EQ(Grid->RowCount(), 9);
  EXPECT_EQ(Grid->GetNodeSpan(2), 3);
}

TEST_F(ProGridBalloonsTest, MovingOverACellShowsItsBalloon) {
  Grid->SetCells(2, 2, "first");
  Grid->SetCells(3, 2, "second");
  Delays(0, 0, 0); // at once, and for as long as the mouse stays
  Headless::MouseMove(*Grid, Centre(2, 2));
  ASSERT_NE(Grid->BalloonTip(), nullptr);
  EXPECT_TRUE(Grid->BalloonTip()->Showing());
  EXPECT_EQ(Grid->BalloonTip()->Text(), "first");
  EXPECT_EQ(Grid->BalloonTip()->Icon(), bhInfo);
  Headless::MouseMove(*Grid, Centre(3, 2));
  EXPECT_EQ(Grid->BalloonTip()->Text(), "second");
  // Switched off while it shows: the balloon goes, and no other comes.
  Grid->Balloon().SetEnable(false);
  Application->ProcessMessages();
  EXPECT_FALSE(Shows()) << "switched off";
  Headless::MouseMove(*Grid, Centre(2, 2));
  EXPECT_FALSE(Shows()) << "moved on";
  Grid->Balloon().SetEnable(true);
  Headless::MouseMove(*Grid, Centre(3, 2));
  ASSERT_TRUE(Shows()) << "switched on again";
  EXPECT_EQ(Grid->BalloonTip()->Text(), "second");
}

// The balloon handler may change the grid under the mouse; when it returns the grid looks again
// and shows nothing where the balloon would be gone or about another cell: balloons switched off,
// the text emptied, the column hidden, the row removed, the grid freed (the mouse move then
// touches nothing of it). A handler that changes nothing lets the balloon show.
TEST_F(ProGridBalloonsTest, WhatTheHandlerChangedDecidesWhetherABalloonShows) {
  const struct {
    const char* Name;
    std::function<void(TProStringGrid&, std::string& AText)> Act;
    bool Shows = false;
    bool Frees = false;
  } cases[] = {
      {"nothing changed", [](TProStringGrid&, std::string&) {}, true},
      {"balloons switched off", [](TProStringGrid& g, std::string&) { g.Balloon().SetEnable(false); }},
      {"the text emptied", [](TProStringGrid&, std::string& AText) { AText.clear(); }},
      {"the column hidden", [](TProStringGrid& g, std::string&) { g.HideColumn(2); }},
      {"the row removed", [](TProStringGrid& g, std::string&) { g.SetRowCount(3); }},
      {"the grid freed", [](TProStringGrid& g, std::string&) { g.Free(); }, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* g = new TProStringGrid(Form);
    g->SetParent(Form);
    g->SetBounds(0, 0, 400, 300);
    g->SetColCount(5);
    g->SetRowCount(6);
    g->SetCells(2, 3, "over");
    g->SetCells(3, 3, "beside"); // comes under the mouse when column 2 is hidden
    g->Balloon().SetEnable(true);
    g->Balloon().SetInitialDelay(100);
    Application->ProcessMessages();
    int asked = 0;
    g->OnCellBalloon = [&c, &asked, g](TObject*, int, int, std::string&, std::string& AText, int&) {
      ++asked;
      c.Act(*g, AText); // last: it may free the grid, and this handler with it
    };
    const TRect r = g->CellRect(2, 3);
    // The mouse still rests where the last row left it; a user brings it in anew.
    Headless::MouseLeave();
    Headless::MouseMove(*g, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Application->ProcessMessages();
    EXPECT_EQ(asked, 0) << "asked when the balloon is to show";
    Advance(100);
    EXPECT_EQ(asked, 1);
    if (c.Frees) {
      EXPECT_EQ(Form->ControlCount(), 1) << "the grid is gone, the fixture's stays";
      continue;
    }
    const bool shows = g->BalloonTip() && g->BalloonTip()->Showing();
    EXPECT_EQ(shows, c.Shows);
    if (shows) {
      EXPECT_EQ(g->BalloonTip()->Text(), "over");
    }
    g->Free();
  }
}

TEST_F(ProGridBalloonsTest, FixedCellUnderTheMouseIsTracked) {
  Grid->Balloon().SetEnable(false);
  Grid->SetHoverFixedCells(hfFixedRows);
  TRect head = Grid->CellRect(2, 0);
  auto shot = [&] { return RenderPicture(*Grid); };
  TBitmap before = shot();
  Headless::MouseMove(*Grid, {(head.Left + head.Right) / 2, (head.Top + head.Bottom) / 2});
  TBitmap over = shot();
  EXPECT_FALSE(SamePixels(before, over));
  TRect cell = Grid->CellRect(2, 3);
  Headless::MouseMove(*Grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  EXPECT_TRUE(SamePixels(before, shot()));
}

TEST_F(ProGridBalloonsTest, LinkUnderTheMouseIsUnderlinedWithHoverStyle) {
  Grid->Balloon().SetEnable(false);
  Grid->SetColWidths(2, 150);
  Grid->SetCells(2, 2, "<a href=\"x\">link</a> and text");
  Grid->SetURLUnderlineOnHover(true);
  auto shot = [&] { return RenderPicture(*Grid); };
  TBitmap before = shot();
  TRect text = Grid->HTMLTextRect(2, 2);
  Headless::MouseMove(*Grid, {text.Left + 6, text.Top + 6});
  EXPECT_EQ(Grid->HoverLink(), 1);
  EXPECT_EQ(Grid->HoverCell(), (TPoint{2, 2}));
  TBitmap over = shot();
  EXPECT_FALSE(SamePixels(before, over)) << "the hovered link is underlined";
  Headless::MouseMove(*Grid, {text.Right - 4, text.Bottom - 4});
  EXPECT_EQ(Grid->HoverLink(), -1);
  EXPECT_TRUE(SamePixels(before, shot()));
}

namespace {

// The grid beside another control of its form.
class ProGridBalloonTimesTest : public ProGridBalloonsTest {
protected:
  void SetUp() override {
    ProGridBalloonsTest::SetUp();
    Grid->SetBounds(0, 0, 400, 300);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(410, 10, 80, 21);
    for (int c = 1; c < 5; ++c)
      for (int r = 1; r < 6; ++r)
        Grid->SetCells(c, r, "cell " + std::to_string(c) + "," + std::to_string(r));
    Application->ProcessMessages();
  }
  // The mouse comes anew onto a cell of the grid.
  void Enter(int ACol, int ARow) {
    Headless::MouseLeave();
    Headless::MouseMove(*Grid, Centre(ACol, ARow));
  }
  TEdit* Other = nullptr;
};

} // namespace

// The balloon goes, and one still waiting never comes, when the mouse leaves the cells or the
// grid, or the grid loses it, at a press or a turn of the wheel (one that scrolls nothing: up over
// a grid at its top row), when the grid is disabled, and when balloons are switched off, also by
// assigning settings or another grid's whole setup with balloons off. Each case both ways: the
// balloon shown, and waiting. (Onto another window or onto the form, and a click into another
// control, are rows of the tests that also send the mouse through the X server.)
TEST_F(ProGridBalloonTimesTest, ABalloonGoesWithTheMouse) {
  const int right = Grid->CellRect(Grid->ColCount() - 1, 1).Right;
  std::optional<TGridOnForm<>> window; // a window of its own over the grid
  const struct {
    const char* Name;
    std::function<void()> Act;
  } cases[] = {
      {"the mouse leaves the program's windows", [] { Headless::MouseLeave(); }},
      {"the mouse goes past the last column",
       [&] {
         Headless::MouseMove(*Grid, {right + 20, 40});
       }},
      {"the mouse goes onto another control",
       [&] {
         Headless::MouseMove(*Other, {5, 5});
       }},
      {"a click on the cell",
       [&] {
         Headless::MouseDown(*Grid, Centre(2, 3));
         Headless::MouseUp(*Grid, Centre(2, 3));
       }},
      {"the mouse goes onto the cell editor",
       [&] {
         Grid->SetOptions(Grid->Options() | goEditing);
         TProInplaceEdit* e = OpenNormalEdit(*Grid, 1, 1);
         ASSERT_NE(e, nullptr);
         Headless::MouseMove(*e, {3, 3});
       }},
      {"a window comes over the grid under the mouse",
       [&] {
         window.emplace();
         window->Form->SetBounds(Form->Left() + 10, Form->Top() + 10, 300, 200);
         Application->ProcessMessages();
         Headless::MouseMove(*window->Form, window->Form->ScreenToClient(Grid->ClientToScreen(Centre(2, 3))));
       }},
      {"the wheel turned up at the top row",
       [&] {
         ASSERT_EQ(Grid->TopRow(), Grid->FixedRows());
         Headless::MouseWheel(*Grid, Centre(2, 3), 120);
       }},
      {"the grid disabled", [&] { Grid->SetEnabled(false); }},
      {"balloons switched off", [&] { Grid->Balloon().SetEnable(false); }},
      {"settings with balloons off assigned", [&] { Grid->SetBalloon(TBalloonSettings()); }},
      {"a grid with balloons off assigned",
       [&] {
         TGridOnForm<> source(false);
         source.Grid->SetColCount(Grid->ColCount());
         source.Grid->SetRowCount(Grid->RowCount());
         Grid->Assign(source.Grid);
       }},
  };
  for (const auto& c : cases) {
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (shown ? ", shown" : ", waiting"));
      Grid->Balloon().SetEnable(true);
      Delays(300, 0, 0);
      Enter(2, 3);
      if (shown) {
        Advance(300);
        ASSERT_TRUE(Shows());
      }
      c.Act();
      Application->ProcessMessages();
      EXPECT_FALSE(Shows());
      Advance(60'000);
      EXPECT_FALSE(Shows()) << "a minute later";
      if (Grid->EditorMode()) Grid->HideInplaceEdit();
      Grid->SetEnabled(true);
      Grid->SetOptions(Grid->Options() & ~goEditing);
      window.reset();
    }
  }
}

// The balloon in the grid's colours, clNone taking the display's tool-tip colours, and with its
// transparency (0 to 255): its window's opacity is what the rest lets through.
TEST_F(ProGridBalloonTimesTest, ABalloonTakesTheGridsColoursAndTransparency) {
  const struct {
    TColor Background, Text;
    int Transparency;
    double Opacity;
  } cases[] = {
      {clNone, clNone, 0, 1.0},
      {clRed, clNone, 1, 254 / 255.0},
      {clNone, clBlue, 128, 127 / 255.0},
      {clYellow, clGreen, 255, 0.0},
  };
  Delays(0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Background) + " " + std::to_string(c.Text));
    Grid->Balloon().SetBackgroundColor(c.Background);
    Grid->Balloon().SetTextColor(c.Text);
    Grid->Balloon().SetTransparency(c.Transparency);
    Enter(2, 3);
    ASSERT_TRUE(Shows());
    EXPECT_NEAR(Grid->BalloonTip()->ShownOpacity(), c.Opacity, 1e-3);
    const TBitmap picture = Grid->BalloonTip()->Picture();
    ASSERT_GT(picture.Width(), 40);
    ASSERT_GT(picture.Height(), 30);
    const int area = picture.Width() * picture.Height();
    for (TColor own : {clRed, clYellow})
      EXPECT_EQ(CountColor(picture, own, PixelTools::Whole(picture)) > area / 2, c.Background == own) << own;
    for (TColor own : {clBlue, clGreen})
      EXPECT_EQ(CountColor(picture, own, PixelTools::Whole(picture)) > 20, c.Text == own) << own;
  }
}
