#include "grid/ProGrid.h"

#include "ProGridFixture.h"
#include "grid/FooterPanel.h"
#include "grid/ProGridUnit.h"
#include "grid/SearchPanel.h"
#include "platform/Dialogs.h"
#include "platform/Locale.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StdCtrls.h"
#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ProGridCurrentTest : public TProGridTest<> {
protected:
  void TearDown() override {
    TProGridTest::TearDown();
    ResetFormatSettings();
  }
};

struct TRecorder : ITProStringGridSelect {
  std::vector<std::pair<int, int>> Seen;
  void CellSelected(int ACol, int ARow) override { Seen.push_back({ACol, ARow}); }
};

struct TCountingNotifier : TGridChangeNotifier {
  using TGridChangeNotifier::TGridChangeNotifier;
  int Calls = 0;
  void CellsChanged(TProStringGrid*, const TRect&) override { ++Calls; }
};

} // namespace

TEST_F(ProGridCurrentTest, FooterRowNeverBecomesCurrent) {
  Grid->FloatingFooter().SetVisible(true);
  Grid->SetRow(9);
  EXPECT_NE(Grid->Row(), 9);
  Grid->FloatingFooter().SetVisible(false);
  Grid->SetRow(9);
  EXPECT_EQ(Grid->Row(), 9);
}

TEST_F(ProGridCurrentTest, MergedCellsDisabledRowsAndRefusals) {
  Grid->SetOptions(Grid->Options() & ~goRangeSelect);
  Grid->MergeCells(2, 3, 2, 2);
  Grid->GotoCell(3, 4);
  EXPECT_EQ(Grid->Col(), 2);
  EXPECT_EQ(Grid->Row(), 3) << "the area's base cell";
  Grid->SetRowEnabled(6, false);
  Grid->SetRow(6);
  EXPECT_EQ(Grid->Row(), 3) << "disabled rows are skipped";
  int asked = 0;
  Grid->OnCellChanging = [&](TObject*, int oldRow, int oldCol, int newRow, int newCol, bool& allow) {
    ++asked;
    EXPECT_EQ(oldRow, 3);
    EXPECT_EQ(oldCol, 2);
    EXPECT_EQ(newRow, 7);
    EXPECT_EQ(newCol, 2);
    allow = false;
  };
  Grid->SetRow(7);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(ProGridCurrentTest, RowUpdateListenerAndNotifiers) {
  std::vector<std::pair<int, int>> updates;
  Grid->OnRowUpdate = [&](TObject*, int oldRow, int newRow) { updates.push_back({oldRow, newRow}); };
  TRecorder rec;
  Grid->RegisterSelListener(&rec);
  Grid->GotoCell(2, 5);
  Grid->GotoCell(3, 5);
  Grid->GotoCell(3, 7);
  ASSERT_EQ(updates.size(), 2u) << "once per change of the current row";
  EXPECT_EQ(updates[1], (std::pair<int, int>{5, 7}));
  ASSERT_FALSE(rec.Seen.empty());
  EXPECT_EQ(rec.Seen.back(), (std::pair<int, int>{3, 7}));
  Grid->UnRegisterSelListener(nullptr);
  Grid->SetRow(2);
  size_t seen = rec.Seen.size();
  Grid->SetRow(3);
  EXPECT_EQ(rec.Seen.size(), seen);
  TCountingNotifier n(nullptr);
  Grid->RegisterNotifier(&n);
  Grid->RegisterNotifier(&n);
  TRect changed{};
  Grid->OnCellsChanged = [&](TObject*, const TRect& r) { changed = r; };
  Grid->CellsChanged({1, 2, 3, 4});
  EXPECT_EQ(n.Calls, 1) << "registered once";
  EXPECT_EQ(changed.Right, 3);
  Grid->UnRegisterNotifier(&n);
  Grid->CellsChanged({1, 2, 3, 4});
  EXPECT_EQ(n.Calls, 1);
}

namespace {

// A way a user takes a grid to its end.
struct TWayToTheEnd {
  const char* Name;
  std::function<void(TProStringGrid&)> Go;
};

// The ways the footer tables share: the scroll bar's thumb at its end, Ctrl+End, the wheel and End
// in its first-and-last-row mode.
std::vector<TWayToTheEnd> SharedWaysToTheEnd() {
  return {
      {"scroll bar thumb",
       [](TProStringGrid& g) {
         // Dragged with the mouse past the bar's end and let go there.
         TScrollBar* bar = g.VertScrollBar();
         ASSERT_NE(bar, nullptr);
         const TRect thumb = Headless::ScrollBarThumb(*bar);
         ASSERT_FALSE(thumb.IsEmpty());
         const TPoint from{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
         const TPoint past{from.X, bar->Height() + 40};
         Headless::MouseMove(*bar, from);
         Headless::MouseDown(*bar, from);
         Headless::MouseMove(*bar, past);
         Headless::MouseUp(*bar, past);
       }},
      {"Ctrl+End",
       [](TProStringGrid& g) {
         Headless::THeldKeys ctrl{VK_CONTROL};
         Headless::PressKey(g, VK_END, ssCtrl);
       }},
      {"wheel",
       [](TProStringGrid& g) {
         for (int i = 0; i < 100; ++i)
           Headless::MouseWheel(g, {50, 50}, -120);
       }},
      {"End, first and last row",
       [](TProStringGrid& g) {
         g.Navigation().SetHomeEndKey(heFirstLastRow);
         Headless::PressKey(g, VK_END);
         g.Navigation().SetHomeEndKey(heFirstLastColumn);
       }},
  };
}

// A frameless grid 300 pixels high with a vertical scroll bar and 60 rows, "row 1" .. "row 59".
void SixtyNamedRows(TProStringGrid& g) {
  g.SetBorderStyle(bsNone);
  g.SetScrollBars(ssVertical);
  g.SetBounds(0, 0, 400, 300);
  g.SetRowCount(60);
  for (int r = 1; r < 60; ++r)
    g.SetCells(1, r, "row " + std::to_string(r));
}

} // namespace

// With the search footer showing, every way a user scrolls to the end leaves the last row whole
// above the panel: the scroll bar's arrow, its thumb, Ctrl+End, the wheel, Down, End (in its row
// and its cell mode), a click on the last normal row and ScrollInView. With fixed footer rows the
// last normal row and the footers below it all come above the panel. The last normal row is
// painted red, the footer rows blue; the picture shows where they end.
TEST_F(ProGridCurrentTest, ScrollingToTheEndShowsTheLastRowAboveTheSearchFooter) {
  std::vector<TWayToTheEnd> cases = SharedWaysToTheEnd();
  cases.insert(cases.end(),
               {
                   {"scroll bar arrow",
                    [](TProStringGrid& g) {
                      TScrollBar* bar = g.VertScrollBar();
                      ASSERT_NE(bar, nullptr);
                      const TPoint arrow{bar->Width() / 2, bar->Height() - 3};
                      Headless::MouseMove(*bar, arrow);
                      for (int i = 0; i < 80; ++i) {
                        Headless::MouseDown(*bar, arrow);
                        Headless::MouseUp(*bar, arrow);
                      }
                    }},
                   {"Down",
                    [](TProStringGrid& g) {
                      for (int i = 0; i < 65; ++i)
                        Headless::PressKey(g, VK_DOWN);
                    }},
                   {"End, first and last cell",
                    [](TProStringGrid& g) {
                      g.Navigation().SetHomeEndKey(heFirstLastCell);
                      Headless::PressKey(g, VK_END);
                      g.Navigation().SetHomeEndKey(heFirstLastColumn);
                    }},
                   {"click on the last normal row",
                    [](TProStringGrid& g) {
                      // Scrolled by code until the last normal row shows whole above the panel, the footer
                      // rows under it; then the user clicks that row.
                      const int last = g.RowCount() - g.FixedFooters() - 1;
                      const int panelTop = g.ClientHeight() - g.SearchPanelHeight();
                      for (int top = g.TopRow(); top < last; ++top) {
                        g.SetTopRow(top);
                        const TRect r = g.CellRect(1, last);
                        if (!r.IsEmpty() && r.Bottom <= panelTop) break;
                      }
                      const TRect r = g.CellRect(1, last);
                      ASSERT_FALSE(r.IsEmpty()) << "the last normal row in view before the click";
                      const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
                      Headless::MouseMove(g, at);
                      Headless::MouseDown(g, at);
                      Headless::MouseUp(g, at);
                      EXPECT_EQ(g.Row(), last) << "the click made it current";
                    }},
                   {"ScrollInView", [](TProStringGrid& g) { g.ScrollInView(1, g.RowCount() - 1); }},
               });
  Grid->SetBorderStyle(bsNone);
  Grid->SetScrollBars(ssVertical);
  Grid->SetBounds(0, 0, 400, 300);
  Grid->SetRowCount(60);
  Grid->SearchFooter().SetVisible(true);
  for (int footers : {0, 1, 2}) {
    Grid->SetFixedFooters(footers);
    const int lastNormal = 59 - footers;
    Grid->OnGetCellColor = [&](TObject*, int ARow, int, TGridDrawState, TBrush& ABrush, TFont&) {
      if (ARow == lastNormal) ABrush.SetColor(clRed);
      if (ARow > lastNormal) ABrush.SetColor(clBlue);
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", fixed footer rows: " + std::to_string(footers));
      Grid->GotoCell(1, 1);
      Grid->SetTopRow(1);
      Grid->SetFocus();
      Application->ProcessMessages();
      c.Go(*Grid);
      Application->ProcessMessages();
      const TBitmap shot = RenderPicture(*Grid);
      const int panelTop = Grid->ClientHeight() - Grid->SearchPanelHeight();
      const TRect red = ColorBounds(shot, clRed);
      if (red.IsEmpty()) {
        ADD_FAILURE() << "the last normal row does not show";
        continue;
      }
      EXPECT_LE(red.Bottom, panelTop) << "it ends above the panel";
      EXPECT_GE(red.Bottom - red.Top, Grid->DefaultRowHeight() - 2) << "whole";
      if (!footers) continue;
      // The footer rows have the fixed look: a gradient into their blue. Between the last normal
      // row and the panel they show their whole height.
      const TRect between{0, red.Bottom, shot.Width(), panelTop};
      const TRect blue = PixelTools::BoundsWhere(shot, between, [](TColor px) {
        const int r = GetRValue(px), g = GetGValue(px), b = GetBValue(px);
        return b >= 0x80 && b > r + 0x30 && b > g + 0x30;
      });
      EXPECT_FALSE(blue.IsEmpty()) << "the footer rows show";
      EXPECT_GE(blue.Bottom - red.Bottom, footers * Grid->DefaultRowHeight() - Grid->DefaultRowHeight() / 2)
          << "above the panel";
      EXPECT_LE(Grid->CellRect(1, 59).Bottom, panelTop) << "whole";
    }
  }
  Grid->OnGetCellColor = nullptr;
}

// A cell scrolled into view comes out above the search footer's panel, from below the view and
// from the rows the panel covers alike; without the footer the rows stay where they were.
TEST_F(ProGridCurrentTest, ScrollInViewKeepsTheCellClearOfTheSearchFooter) {
  Grid->SetRowCount(50);
  Grid->SetBounds(0, 0, 400, 300);
  const int covered = Grid->TopRow() + Grid->VisibleRowCount() - 1; // fully shown, under the panel
  struct {
    bool Footer;
    int Row;
  } cases[] = {{true, 30}, {true, covered}, {false, covered}};
  for (const auto& c : cases) {
    Grid->SetTopRow(1);
    Grid->SearchFooter().SetVisible(c.Footer);
    Grid->ScrollInView(1, c.Row);
    const TRect r = Grid->CellRect(1, c.Row);
    ASSERT_FALSE(r.IsEmpty()) << c.Row;
    if (c.Footer)
      EXPECT_LE(r.Bottom, Grid->ClientHeight() - Grid->SearchPanelHeight()) << c.Row;
    else
      EXPECT_EQ(Grid->TopRow(), 1) << "a fully shown row needs no scrolling";
  }
  Grid->SearchFooter().SetVisible(false);
}

// The rows the grid counts as visible are the rows shown whole above the search footer's panel,
// or above the grid's foot without it, and PageDown moves the current row by that many.
TEST_F(ProGridCurrentTest, TheVisibleRowsEndAtTheSearchFooterAndPageDownMovesByThem) {
  Grid->SetBorderStyle(bsNone);
  Grid->SetScrollBars(ssVertical);
  Grid->SetBounds(0, 0, 400, 300);
  Grid->SetRowCount(60);
  for (const bool footer : {false, true}) {
    SCOPED_TRACE(footer ? "search footer shown" : "no search footer");
    Grid->SearchFooter().SetVisible(footer);
    Grid->GotoCell(1, 1);
    Grid->SetTopRow(1);
    Grid->SetFocus();
    Application->ProcessMessages();
    const int foot = Grid->ClientHeight() - (footer ? Grid->SearchPanelHeight() : 0);
    int whole = 0;
    for (int r = Grid->TopRow(); r < Grid->RowCount(); ++r) {
      const TRect cell = Grid->CellRect(1, r);
      if (cell.IsEmpty() || cell.Bottom > foot) break;
      ++whole;
    }
    ASSERT_GT(whole, 1);
    EXPECT_EQ(Grid->VisibleRowCount(), whole);
    Headless::PressKey(*Grid, VK_NEXT);
    EXPECT_EQ(Grid->Row(), 1 + whole);
  }
  Grid->SearchFooter().SetVisible(false);
}

// A match the search bar finds below the view comes out whole above the floating footer's panel,
// whichever its style: every style's panel covers the foot of the rows above the search bar.
TEST_F(ProGridCurrentTest, AMatchFoundBelowTheViewShowsAboveTheFloatingFooter) {
  SixtyNamedRows(*Grid);
  Grid->SearchFooter().SetVisible(true);
  Application->ProcessMessages();
  ASSERT_NE(Grid->SearchPanel(), nullptr);
  TWinControl& edit = *Grid->SearchPanel()->Edit();
  for (const TFooterStyle style : {fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint}) {
    SCOPED_TRACE("footer style " + std::to_string(style));
    Grid->FloatingFooter().SetFooterStyle(style);
    Grid->FloatingFooter().SetVisible(true);
    Grid->GotoCell(1, 1);
    Grid->SetTopRow(1);
    Application->ProcessMessages();
    Grid->SearchPanel()->Edit()->SetText("");
    Headless::TypeText(edit, "row 5");   // found as typed: row 5
    Headless::PressKey(edit, VK_RETURN); // the next match
    Application->ProcessMessages();
    ASSERT_EQ(Grid->Row(), 50);
    ASSERT_NE(Grid->FooterPanel(), nullptr);
    const TRect r = Grid->CellRect(1, 50);
    ASSERT_FALSE(r.IsEmpty()) << "the match is in view";
    EXPECT_LE(r.Bottom, Grid->FooterPanel()->Top()) << "clear of the footer's panel";
    Grid->FloatingFooter().SetVisible(false);
  }
  Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
  Grid->SearchFooter().SetVisible(false);
}

// A floating footer shown as a panel (every style but the fixed last row) covers the foot of the
// rows, above the search bar when that shows too. Every way a user reaches the end leaves the last
// row whole above the panels.
TEST_F(ProGridCurrentTest, TheLastRowScrollsWholeAboveTheFloatingFooterPanel) {
  // The top of the lowest strip of rows the panels leave free.
  const auto panelsTop = [](TProStringGrid& g) {
    int top = g.GridClientHeight();
    if (g.FooterPanel() && g.FooterPanel()->Visible()) top = std::min(top, g.FooterPanel()->Top());
    if (g.SearchPanel() && g.SearchPanel()->Visible()) top = std::min(top, g.SearchPanel()->Top());
    return top;
  };
  std::vector<TWayToTheEnd> ways = SharedWaysToTheEnd();
  ways.insert(ways.end(),
              {
                  {"Down on the last row",
                   [](TProStringGrid& g) {
                     while (g.Row() < g.RowCount() - 1)
                       Headless::PressKey(g, VK_DOWN);
                     Headless::PressKey(g, VK_DOWN);
                   }},
                  {"click on the last row",
                   [panelsTop](TProStringGrid& g) {
                     // Scrolled by code as far as it goes, then back while the last row still shows: the
                     // click lands on the part of it above the panels.
                     const int last = g.RowCount() - 1;
                     g.SetTopRow(g.MaxTopRow());
                     const int panel = panelsTop(g);
                     while (g.TopRow() > g.FixedRows() && g.CellRect(1, last).Bottom <= panel) {
                       const int before = g.TopRow();
                       g.SetTopRow(before - 1);
                       if (g.CellRect(1, last).IsEmpty() || g.CellRect(1, last).Top >= panel) {
                         g.SetTopRow(before);
                         break;
                       }
                     }
                     const TRect r = g.CellRect(1, last);
                     ASSERT_FALSE(r.IsEmpty()) << "the last row in view before the click";
                     ASSERT_LT(r.Top, panel) << "part of it above the panels";
                     const TPoint at{(r.Left + r.Right) / 2, (r.Top + std::min(r.Bottom, panel)) / 2};
                     Headless::MouseMove(g, at);
                     Headless::MouseDown(g, at);
                     Headless::MouseUp(g, at);
                     EXPECT_EQ(g.Row(), last) << "the click made it current";
                   }},
              });
  SixtyNamedRows(*Grid);
  for (const TFooterStyle style : {fsColumnPreview, fsCustomPreview, fsCustomPaint}) {
    for (const bool bar : {false, true}) {
      Grid->FloatingFooter().SetFooterStyle(style);
      Grid->FloatingFooter().SetVisible(true);
      Grid->SearchFooter().SetVisible(bar);
      Application->ProcessMessages();
      ASSERT_NE(Grid->FooterPanel(), nullptr);
      ASSERT_EQ(Grid->RowCount(), 60) << "a panel style keeps the rows";
      for (const auto& way : ways) {
        SCOPED_TRACE(std::string(way.Name) + ", footer style " + std::to_string(style) +
                     (bar ? ", search bar" : ", no search bar"));
        Grid->GotoCell(1, 1);
        Grid->SetTopRow(1);
        Grid->SetFocus();
        Application->ProcessMessages();
        way.Go(*Grid);
        Application->ProcessMessages();
        const TRect r = Grid->CellRect(1, 59);
        ASSERT_FALSE(r.IsEmpty()) << "the last row shows";
        EXPECT_EQ(r.Bottom - r.Top, Grid->RowHeights(59)) << "whole";
        EXPECT_LE(r.Bottom, panelsTop(*Grid)) << "above the panels";
      }
    }
  }
  Grid->FloatingFooter().SetVisible(false);
  Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
  Grid->SearchFooter().SetVisible(false);
}

TEST_F(ProGridCurrentTest, CopyingFromAnotherGrid) {
  TProStringGrid other(Form);
  other.SetColCount(7);
  other.SetRowCount(4);
  other.SetCells(6, 3, "last");
  other.SetColWidths(2, 99);
  other.SetActiveCellShow(true);
  Grid->Assign(&other);
  EXPECT_EQ(Grid->ColCount(), 7);
  EXPECT_EQ(Grid->Cells(6, 3), "last");
  EXPECT_EQ(Grid->ColWidths(2), 99);
  EXPECT_TRUE(Grid->ActiveCellShow());
  TObject stranger;
  Grid->Assign(&stranger);
  EXPECT_EQ(Grid->ColCount(), 7) << "another class changes nothing";
}

TEST_F(ProGridCurrentTest, UnitServices) {
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  fs.TimeSeparator = '.';
  fs.DateSeparator = '-';
  fs.LongTimeFormat = "hh.nn.ss";
  SetFormatSettings(fs);
  EXPECT_EQ(GetDecimalSeparator(), ',');
  EXPECT_EQ(GetThousandSeparator(), '.');
  EXPECT_EQ(GetTimeSeparator(), '.');
  EXPECT_EQ(GetDateSeparator(), '-');
  EXPECT_EQ(GetShortTimeFormat(), "hh.nn");
  EXPECT_EQ(GetLongTimeFormat(), "hh.nn.ss");
  EXPECT_EQ(GetFileVersion("COMCTL32.DLL") >> 16, 6);
  EXPECT_EQ(GetFileVersion("user32.dll"), -1);
  EXPECT_EQ(LinkCursor(), crHandPoint);
  SetCurrentGrid(Grid);
  EXPECT_EQ(CurrentGrid(), Grid);
}

// An accessor misused in a key handler ends as an error message; the grid lives on.
TEST_F(ProGridCurrentTest, ErrorsLeavingHandlersBecomeMessages) {
  std::vector<std::string> shown;
  TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& m) {
    shown.push_back(m.Text);
    return mrOk;
  });
  Grid->SetCells(2, 2, "abc");
  Grid->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { Grid->SetInts(1, 1, Grid->Ints(2, 2)); };
  Grid->SetFocus();
  Headless::PressKey(*Grid, 0x41);
  SetMessageHandler(previous);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Cell does not contain integer value");
  EXPECT_EQ(Grid->Cells(1, 1), "");
}
