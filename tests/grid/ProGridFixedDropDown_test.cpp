// The drop-down button of a header cell: the program's menu pops up under it, and the press
// neither sorts nor selects.
#include "ProGridFixture.h"

#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridFixedDropDown : public TProGridTest<> {
protected:
  // Header cells hover and show the drop-down button, and sorting is shown so a press on the rest
  // of a header can sort. The click handler logs "column row" and hands back the fixture's menu,
  // which the form owns.
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    Grid->SetHoverFixedCells(hfFixedRows);
    Grid->ControlLook().SetFixedDropDownButton(true);
    Grid->SortSettings().SetShow(true);
    Menu = new TPopupMenu(Form);
    Grid->OnFixedDropDownClick = [this](TObject*, int c, int r, TPopupMenu*& menu, bool&) {
      Log.push_back(std::to_string(c) + " " + std::to_string(r));
      menu = Menu;
    };
    Application->ProcessMessages();
  }
  // The move comes first because the button is only offered while the header cell is hovered; the
  // last test turns hovering off to take the button away.
  void Press(TPoint at) {
    Headless::MouseMove(*Grid, at);
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  TPopupMenu* Menu = nullptr;
  std::vector<std::string> Log;
};

TEST_F(ProGridFixedDropDown, TheButtonPopsTheMenuUpAndTheRestOfTheHeaderSorts) {
  const TRect h = Grid->CellRect(2, 0);
  // Eight pixels inside the right edge falls on the button; sort column `-1` shows the press did
  // not sort, and the menu's `Tag` carries the column the menu was popped for.
  Press({h.Right - 8, (h.Top + h.Bottom) / 2});
  EXPECT_EQ(Log, std::vector<std::string>{"2 0"});
  EXPECT_EQ(Headless::LastPopupMenu(), Menu);
  EXPECT_EQ(Menu->Tag(), 2);
  EXPECT_EQ(Grid->SortSettings().Column(), -1);

  // The left part of the same header sorts column 2 and fires no drop-down event, so the log keeps
  // its single entry.
  Press({h.Left + 8, (h.Top + h.Bottom) / 2});
  EXPECT_EQ(Log.size(), 1u);
  EXPECT_EQ(Grid->SortSettings().Column(), 2);
}

TEST_F(ProGridFixedDropDown, NoButtonWhereTheProgramRefusesItOrHeadersDoNotHover) {
  // Column 3 is refused by the program; column 1 loses its button once fixed cells stop hovering,
  // so neither press logs anything.
  Grid->OnCanShowFixedDropDown = [](TObject*, int c, bool& can) { can = c != 3; };
  const TRect h3 = Grid->CellRect(3, 0);
  Press({h3.Right - 8, (h3.Top + h3.Bottom) / 2});
  Grid->SetHoverFixedCells(hfNone);
  const TRect h1 = Grid->CellRect(1, 0);
  Press({h1.Right - 8, (h1.Top + h1.Bottom) / 2});
  EXPECT_TRUE(Log.empty());
}

TEST_F(ProGridFixedDropDown, AKeptHighlightStaysUntilTheProgramResetsIt) {
  bool keep = true;
  // Setting the last argument to true asks the grid to keep the header highlighted after the menu.
  Grid->OnFixedDropDownClick = [&](TObject*, int, int, TPopupMenu*& menu, bool& k) {
    menu = Menu;
    k = keep;
  };
  const TRect h = Grid->CellRect(2, 0);
  struct TCase {
    const char* Name;
    bool Keep;
    bool LitAfterLeaving;
  };
  for (const TCase& c : {TCase{"kept", true, true}, TCase{"not kept", false, false}}) {
    SCOPED_TRACE(c.Name);
    keep = c.Keep;
    Press({h.Right - 8, (h.Top + h.Bottom) / 2});
    // The pointer crosses to header 4 and leaves the grid; only a kept highlight stays on header
    // 2.
    Headless::MouseMove(*Grid, {Grid->CellRect(4, 0).Left + 5, h.Top + 5}); // another header
    Headless::MouseLeave();
    EXPECT_EQ(Grid->HoverFixedCell().X == 2 && Grid->HoverFixedCell().Y == 0, c.LitAfterLeaving);
    // Resetting clears the hover cell to `X == -1` whether the highlight was kept or not.
    Grid->ResetFixedCellHighlight();
    EXPECT_EQ(Grid->HoverFixedCell().X, -1);
    // Hovering follows the pointer again.
    Headless::MouseMove(*Grid, {Grid->CellRect(3, 0).Left + 5, h.Top + 5});
    EXPECT_EQ(Grid->HoverFixedCell().X, 3);
    Headless::MouseLeave();
  }
}

} // namespace
