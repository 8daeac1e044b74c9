// The page control: pages and tabs, the active page, closing and reopening, keys, veto and events.
#include "PageControlTestSupport.h"

#include "tests/support/MessageResponder.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts spaces from the end backwards and stops at the first other character, so "Nodes   " gives
// 3, a string of only blanks gives its length and an empty string gives 0.
int TrailingBlanks(const std::string& s) {
  int n = 0;
  for (auto it = s.rbegin(); it != s.rend() && *it == ' '; ++it)
    ++n;
  return n;
}

} // namespace

// Each case runs against a freshly built fixture, because the loop below rebuilds it before every
// case. A case may therefore change captions, fonts, bounds or tab visibility freely. The cases
// index the fixture's sheets directly, so they rely on SetUp creating three pages with page 0
// active.
TEST_F(PageControlTest, EdgeCases) {
  struct TCase {
    const char* Name;
    std::function<void()> Run;
  };
  const std::vector<TCase> cases = {
      {"a caption with five trailing blanks: three in the tab, six with a close button",
       [&] {
         // Per the case name the caption ends in five blanks, yet the tab text keeps only three of
         // them; the exact string is compared.
         EXPECT_EQ(PC->TabText(0), "Nodes   ");
         // Showing a close button adds three more blanks to the tab text, so the button's room is
         // made of spaces. The blank count is also checked on its own, so a failure reports the
         // number found.
         Sheets[0]->SetShowClose(true);
         EXPECT_EQ(PC->TabText(0), "Nodes      ");
         EXPECT_EQ(TrailingBlanks(PC->TabText(0)), 6);
       }},
      {"a caption of one or two characters gives an empty tab text",
       [&] {
         // Both the control's TabText(index) and the sheet's own TabText() must give an empty
         // string, once for two characters and once for one.
         Sheets[1]->SetCaption("AB");
         EXPECT_EQ(PC->TabText(1), "");
         Sheets[1]->SetCaption("A");
         EXPECT_EQ(Sheets[1]->TabText(), "");
       }},
      {"a bold active font pads the active tab only, and only while it is active",
       [&] {
         // With a bold active font, the active tab's padding is only required to exceed the plain
         // three blanks, not to equal a fixed count. Inactive tab 1 keeps three. Once tab 1 is
         // active, tab 0 returns exactly to "Nodes   " and the extra padding moves to tab 1, so
         // padding follows the active page.
         PC->ActiveFont().SetStyle(fsBold);
         const int padded = TrailingBlanks(PC->TabText(0));
         EXPECT_GT(padded, 3);
         EXPECT_EQ(TrailingBlanks(PC->TabText(1)), 3);
         PC->SetActivePage(Sheets[1]);
         EXPECT_EQ(PC->TabText(0), "Nodes   ");
         EXPECT_GT(TrailingBlanks(PC->TabText(1)), 3);
       }},
      {"a hidden tab: no tab, later tabs shift down, the page is still listed",
       [&] {
         // Hiding tab 1 separates tab indexes from page indexes. TabCount drops to 2, the hidden
         // sheet's TabIndex is -1 and sheet 2 moves from tab 2 to tab 1, while Pages(1) and
         // PageCount still count all three pages. Showing it again restores tab indexes 1 and 2.
         Sheets[1]->SetTabVisible(false);
         EXPECT_EQ(PC->TabCount(), 2);
         EXPECT_EQ(Sheets[1]->TabIndex(), -1);
         EXPECT_EQ(Sheets[2]->TabIndex(), 1);
         EXPECT_EQ(PC->TabObject(1), Sheets[2]);
         EXPECT_EQ(PC->Pages(1), Sheets[1]);
         EXPECT_EQ(PC->PageCount(), 3);
         Sheets[1]->SetTabVisible(true);
         EXPECT_EQ(Sheets[1]->TabIndex(), 1);
         EXPECT_EQ(Sheets[2]->TabIndex(), 2);
       }},
      {"a disabled page cannot be made active at run time",
       [&] {
         // A page that is not active may be disabled. A later request to activate it is ignored,
         // so page 0 stays active and shown, and page 2 stays hidden.
         Sheets[2]->SetTabEnable(false);
         PC->SetActivePage(Sheets[2]);
         EXPECT_EQ(PC->ActivePage(), Sheets[0]);
         EXPECT_TRUE(Sheets[0]->Visible());
         EXPECT_FALSE(Sheets[2]->Visible());
       }},
      {"finding the next page wraps; with every tab hidden there is none",
       [&] {
         // The second argument picks the direction, and the search wraps: forward from the last
         // page gives the first, backward from the first gives the last. A null start gives the
         // first page going forward and the last going backward.
         EXPECT_EQ(PC->FindNextPage(Sheets[2], true, true), Sheets[0]);
         EXPECT_EQ(PC->FindNextPage(Sheets[0], false, true), Sheets[2]);
         EXPECT_EQ(PC->FindNextPage(nullptr, true, true), Sheets[0]);
         EXPECT_EQ(PC->FindNextPage(nullptr, false, true), Sheets[2]);
         // With every tab hidden, a search with true as the third argument finds nothing and
         // returns nullptr. With false, hidden tabs still count, so the page after page 0 is page
         // 1.
         for (TProTabSheet* s : Sheets)
           s->SetTabVisible(false);
         EXPECT_EQ(PC->FindNextPage(Sheets[0], true, true), nullptr);
         EXPECT_EQ(PC->FindNextPage(Sheets[0], true, false), Sheets[1]);
       }},
      {"closing the active page keeps it by name; reopening puts it last and keeps the name",
       [&] {
         Form->Show(); // the mouse reaches a shown window only
         // The close button must be shown for CloseButtonHitRect to be non-empty; a click is a
         // button-down and a button-up at the rectangle's centre.
         Sheets[0]->SetShowClose(true);
         const TPoint at = CentreOf(PC->CloseButtonHitRect(Sheets[0]));
         Headless::MouseDown(*PC, at);
         Headless::MouseUp(*PC, at);
         // Closing takes the page out of the control (three pages to two), detaches it and makes
         // the next page active. The page object stays alive and is listed in ClosedTabList under
         // its component name, "TS_0".
         EXPECT_EQ(PC->PageCount(), 2);
         EXPECT_EQ(Sheets[0]->ProPageControl(), nullptr);
         EXPECT_EQ(PC->ActivePage(), Sheets[1]);
         ASSERT_EQ(PC->ClosedTabList().size(), 1u);
         EXPECT_EQ(PC->ClosedTabList()[0].first, "TS_0");
         // OpenClosedTab matches names regardless of letter case, so "ts_0" finds "TS_0"; a name
         // not in the list returns false.
         EXPECT_FALSE(PC->OpenClosedTab("TS_9"));
         EXPECT_TRUE(PC->OpenClosedTab("ts_0"));
         // The reopened page is appended after the others, at page and tab index 2, not put back
         // at 0. Its entry stays in ClosedTabList after reopening.
         EXPECT_EQ(PC->Pages(2), Sheets[0]);
         EXPECT_EQ(Sheets[0]->TabIndex(), 2);
         EXPECT_EQ(PC->ClosedTabList().size(), 1u);
       }},
      {"tabs are measured anew for a new font or text, not for a new size",
       [&] {
         // Tab size depends on font and caption only, so new bounds leave the width as it was. A
         // bigger font, set with a negative height, makes the tab taller and wider. Restoring the
         // old height gives back the very same rectangle, so the size is measured again each time.
         const TRect plain = TabRectOf(Sheets[1]);
         const int height = PC->Font().Height();
         PC->SetBounds(10, 10, 320, 220);
         EXPECT_EQ(TabRectOf(Sheets[1]).Width(), plain.Width());
         PC->Font().SetHeight(-20);
         EXPECT_GT(TabRectOf(Sheets[1]).Height(), plain.Height());
         EXPECT_GT(TabRectOf(Sheets[1]).Width(), plain.Width());
         PC->Font().SetHeight(height);
         EXPECT_EQ(TabRectOf(Sheets[1]), plain);
         // A longer caption widens the tab but leaves its height, which follows the font alone.
         Sheets[1]->SetCaption("Variables and values     ");
         EXPECT_GT(TabRectOf(Sheets[1]).Width(), plain.Width());
         EXPECT_EQ(TabRectOf(Sheets[1]).Height(), plain.Height());
       }},
      {"left tabs with top margin 10 and right margin 20 are 30 pixels longer",
       [&] {
         // Left tabs run down the side, so margins lengthen a tab's height. Top margin 10 plus
         // right margin 20 gives 30, reported in DummyImageSize().cy and added to the plain
         // height. A left margin of 7 leaves left tabs unchanged. Back on top, DummyImageSize().cx
         // is 20 + 7 = 27, the right and left margins.
         PC->SetBounds(10, 10, 300, 600);
         PC->SetTabPosition(tpLeft);
         const int plain = TabRectOf(Sheets[0]).Height();
         PC->TabMargin().SetTopMargin(10);
         PC->TabMargin().SetRightMargin(20);
         EXPECT_EQ(PC->DummyImageSize().cy, 30);
         EXPECT_EQ(TabRectOf(Sheets[0]).Height(), plain + 30);
         PC->TabMargin().SetLeftMargin(7); // along top and bottom tabs only
         EXPECT_EQ(TabRectOf(Sheets[0]).Height(), plain + 30);
         PC->SetTabPosition(tpTop);
         EXPECT_EQ(PC->DummyImageSize().cx, 27);
       }},
  };
  // SCOPED_TRACE tags any failure inside the case with its name. Sheets is emptied between
  // TearDown and SetUp so it holds only the pages built for this case.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    Sheets.clear();
    SetUp();
    c.Run();
  }
}

// The dotted-net style is set first so that turning on split lines is refused. Each case must
// throw an exception whose what() text equals the message exactly. A case that throws nothing is
// recorded as a failure under its name, and the loop goes on.
TEST_F(PageControlTest, FailureCases) {
  PC->SetTabStyle(tsDotNet);
  struct TCase {
    const char* Name;
    std::function<void()> Run;
    std::string Message;
  };
  // Page indexes run 0 to 2 for three pages. An index past the end and a negative index give
  // different messages, and both are compared in full, spacing included.
  const std::vector<TCase> cases = {
      {"disabling the active page", [&] { Sheets[0]->SetTabEnable(false); }, "Can not disable active tab."},
      {"enabling the active page", [&] { Sheets[0]->SetTabEnable(true); }, "Can not disable active tab."},
      {"split lines with dotted-net tabs", [&] { PC->SetTabSplitLine(true); },
       "TabSplitLine must be false when TabStyle is tsDotNet"},
      {"a page index past the last page", [&] { Sheets[0]->SetPageIndex(3); },
       "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2"},
      {"a negative page index", [&] { Sheets[0]->SetPageIndex(-1); }, "List index out of bounds (-1)"},
  };
  for (const TCase& c : cases) {
    try {
      c.Run();
      ADD_FAILURE() << c.Name << ": nothing raised";
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.Message) << c.Name;
    }
  }
  // Nothing changed.
  EXPECT_TRUE(Sheets[0]->TabEnable());
  // Each refused call left its setting as it was: the active page is still enabled, split lines
  // are off and page 0 keeps index 0.
  EXPECT_FALSE(PC->TabSplitLine());
  EXPECT_EQ(Sheets[0]->PageIndex(), 0);
  // With the classic style the same split-line setting is accepted, and a page that is not active
  // can be disabled.
  PC->SetTabStyle(tsClassic);
  PC->SetTabSplitLine(true);
  EXPECT_TRUE(PC->TabSplitLine());
  Sheets[1]->SetTabEnable(false);
  EXPECT_FALSE(Sheets[1]->TabEnable());
}

TEST_F(PageControlTest, NewControlAndPages) {
  // A fresh control reports these defaults, including its version string and fonts; changing any
  // of them makes this test fail.
  EXPECT_EQ(PC->Version(), "1.4.0.0");
  EXPECT_EQ(PC->ActiveFont().Name(), "Tahoma");
  EXPECT_EQ(PC->Font().Name(), "Tahoma");
  EXPECT_EQ(PC->TabStyle(), tsClassic);
  EXPECT_EQ(PC->LowerActive(), 2);
  EXPECT_EQ(PC->TabBorderColor(), RGB(128, 128, 128));
  EXPECT_EQ(PC->TabBackGroundColor(), clBtnFace);
  // The first page inserted became active; the others stay hidden and take the defaults.
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
  EXPECT_EQ(PC->ActivePageIndex(), 0);
  EXPECT_EQ(PC->TabIndex(), 0);
  // Only the first page is shown. Page 1 carries clBtnFace as tab colour, TabColorTo clNone,
  // ImageIndex -1 and its insertion position as PageIndex.
  EXPECT_TRUE(Sheets[0]->Visible());
  EXPECT_FALSE(Sheets[1]->Visible());
  EXPECT_EQ(Sheets[1]->TabColor(), clBtnFace);
  EXPECT_EQ(Sheets[1]->TabColorTo(), clNone);
  EXPECT_EQ(Sheets[1]->ImageIndex(), -1);
  EXPECT_EQ(Sheets[1]->PageIndex(), 1);
  // Pages fill the page area.
  EXPECT_EQ(Sheets[0]->BoundsRect(), PC->DisplayRect());
  // The page's bounds equal DisplayRect, and that rectangle starts below the first tab's bottom
  // edge, so top tabs and page do not overlap.
  EXPECT_GT(PC->DisplayRect().Top, TabRectOf(Sheets[0]).Bottom);
}

TEST_F(PageControlTest, DefaultColoursReachPagesThatKeptTheOldDefault) {
  // A page whose colour was set away from the default keeps it when the default changes. Page 0,
  // still on the old default, follows to yellow; page 1 stays red.
  Sheets[1]->SetTabColor(clRed);
  PC->SetDefaultTabColor(clYellow);
  EXPECT_EQ(Sheets[0]->TabColor(), clYellow);
  EXPECT_EQ(Sheets[1]->TabColor(), clRed);
  PC->SetDefaultTextColor(clBlue);
  EXPECT_EQ(Sheets[2]->TextColor(), clBlue);
  // A page attached after the defaults changed takes the current tab and text defaults on joining.
  auto* later = new TProTabSheet(Form.get());
  later->SetProPageControl(PC);
  EXPECT_EQ(later->TabColor(), clYellow);
  EXPECT_EQ(later->TextColor(), clBlue);
}

TEST_F(PageControlTest, ActivePageByIndexAndByControl) {
  // Activating by index shows the new page and hides the old one; TabIndex follows.
  PC->SetActivePageIndex(2);
  EXPECT_EQ(PC->ActivePage(), Sheets[2]);
  EXPECT_EQ(PC->TabIndex(), 2);
  EXPECT_FALSE(Sheets[0]->Visible());
  EXPECT_TRUE(Sheets[2]->Visible());
  PC->ShowControl(Sheets[1]);
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  // An index past the last page leaves no page active, and both ActivePageIndex and TabIndex
  // report -1.
  PC->SetActivePageIndex(7);
  EXPECT_EQ(PC->ActivePage(), nullptr);
  EXPECT_EQ(PC->TabIndex(), -1);
  EXPECT_EQ(PC->ActivePageIndex(), -1);
  // A page of another control is ignored.
  auto* other = new TProPageControl(Form.get());
  other->SetParent(Form.get());
  auto* foreign = new TProTabSheet(Form.get());
  foreign->SetProPageControl(other);
  // Page 0 is made active first, so the next call can be seen to leave it unchanged: a page of
  // another control is not taken.
  PC->SetActivePage(Sheets[0]);
  PC->SetActivePage(foreign);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
}

TEST_F(PageControlTest, MovingPagesMovesTheirTabs) {
  // Moving page 2 to index 0 moves its tab too, so tab 0 shows "Values". The active page stays
  // page 0, but its tab index becomes 1.
  Sheets[2]->SetPageIndex(0);
  EXPECT_EQ(PC->Pages(0), Sheets[2]);
  EXPECT_EQ(PC->TabObject(0), Sheets[2]);
  EXPECT_EQ(PC->TabText(0), "Values");
  EXPECT_EQ(PC->TabObject(1), Sheets[0]);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
  EXPECT_EQ(PC->TabIndex(), 1);
  // A page moved to another control leaves this one; the next page becomes active.
  auto* other = new TProPageControl(Form.get());
  other->SetParent(Form.get());
  // Giving page 0 to another control removes it here and activates the next page. The page becomes
  // the other control's active page and child.
  Sheets[0]->SetProPageControl(other);
  EXPECT_EQ(PC->PageCount(), 2);
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  EXPECT_EQ(other->ActivePage(), Sheets[0]);
  EXPECT_EQ(Sheets[0]->Parent(), other);
}

TEST_F(PageControlTest, DestroyingPagesAndTheControl) {
  // Freeing a page removes both its page entry and its tab, and the next page becomes active.
  Sheets[0]->Free();
  EXPECT_EQ(PC->PageCount(), 2);
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  EXPECT_EQ(PC->TabCount(), 2);
  // The control goes first: its pages go with it and nothing refers back.
  PC->Free();
  EXPECT_EQ(Form->FindComponent("TS_1"), nullptr);
  EXPECT_EQ(Form->FindComponent("PC"), nullptr);
}

TEST_F(PageControlTest, ClickingTabsVetoesAndNotifications) {
  // The form is shown so the simulated mouse reaches the control. OnCanChange gets the current and
  // requested indexes and refuses only page 2.
  Form->Show();
  std::vector<std::string> log;
  PC->OnCanChange = [&](TObject*, int from, int to, bool& allow) {
    log.push_back("can " + std::to_string(from) + ">" + std::to_string(to));
    allow = to != 2;
  };
  PC->OnChanging = [&](TObject*, bool&) { log.push_back("changing"); };
  PC->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(PC->ActivePageIndex())); };
  Sheets[1]->OnShow = [&](TObject*) { log.push_back("show 1"); };
  Sheets[0]->OnHide = [&](TObject*) { log.push_back("hide 0"); };

  Headless::MouseDown(*PC, CentreOf(TabRectOf(Sheets[1])));
  Headless::MouseUp(*PC, CentreOf(TabRectOf(Sheets[1])));
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  // The order is: the veto is asked, then OnChanging, the new page is shown, the old page is
  // hidden, and finally OnChange, which already sees index 1.
  EXPECT_EQ(log, (std::vector<std::string>{"can 0>1", "changing", "show 1", "hide 0", "change 1"}));

  log.clear();
  Headless::MouseDown(*PC, CentreOf(TabRectOf(Sheets[2])));
  Headless::MouseUp(*PC, CentreOf(TabRectOf(Sheets[2])));
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  // A veto stops the change at once. Only OnCanChange is logged, with neither OnChanging nor
  // OnChange, and page 1 stays active.
  EXPECT_EQ(log, (std::vector<std::string>{"can 1>2"}));

  // The selected tab clicked again changes nothing.
  log.clear();
  Headless::MouseDown(*PC, CentreOf(TabRectOf(Sheets[1])));
  Headless::MouseUp(*PC, CentreOf(TabRectOf(Sheets[1])));
  EXPECT_TRUE(log.empty());

  // A disabled page's tab is not chosen.
  Sheets[0]->SetTabEnable(false);
  // Only a button-down is sent, and page 1 stays active.
  Headless::MouseDown(*PC, CentreOf(TabRectOf(Sheets[0])));
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
}

TEST_F(PageControlTest, KeyboardChangeVetoSeesThePageItGoesTo) {
  // Keys reach the control only when the form is shown and the control has focus, hence the
  // assertion before any key. The handler only records the index it is offered.
  Form->Show();
  PC->SetFocus();
  ASSERT_TRUE(PC->Focused());
  std::vector<int> targets;
  PC->OnCanChange = [&](TObject*, int, int to, bool&) { targets.push_back(to); };
  // Mended: the page passed was the one under the mouse pointer, whatever the key chose.
  Headless::MouseMove(*PC, CentreOf(TabRectOf(Sheets[2])));
  // Right arrow from page 0 activates page 1, and OnCanChange is offered 1 while the pointer rests
  // over tab 2.
  Headless::PressKey(*Form, VK_RIGHT);
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  EXPECT_EQ(targets, std::vector<int>{1});
}

TEST_F(PageControlTest, CtrlTabCyclesThroughVisiblePages) {
  Form->Show();
  // There is one edit box on page 0 and one on page 2, and focus starts in the first, so Ctrl+Tab
  // is pressed with focus inside the control's pages.
  auto* edit = new TEdit(Form.get());
  edit->SetParent(Sheets[0]);
  edit->SetBounds(10, 10, 80, 21);
  auto* edit2 = new TEdit(Form.get());
  edit2->SetParent(Sheets[2]);
  edit2->SetBounds(10, 10, 80, 21);
  edit->SetFocus();
  ASSERT_EQ(Form->ActiveControl(), edit);
  // Page 1's tab is hidden, so Ctrl+Tab must skip it.
  Sheets[1]->SetTabVisible(false);

  // Ctrl+Tab goes from page 0 to page 2 and moves focus to that page's edit box; pressed again it
  // wraps to page 0. Ctrl+Shift+Tab goes backwards, wrapping from page 0 to page 2.
  Headless::PressKey(*Form, VK_TAB, ssCtrl);
  EXPECT_EQ(PC->ActivePage(), Sheets[2]);
  EXPECT_EQ(Form->ActiveControl(), edit2); // the first control of the new page
  Headless::PressKey(*Form, VK_TAB, ssCtrl);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
  Headless::PressKey(*Form, VK_TAB, ssCtrl | ssShift);
  EXPECT_EQ(PC->ActivePage(), Sheets[2]);

  // Outside the control Ctrl+Tab does nothing here.
  auto* outside = new TEdit(Form.get());
  outside->SetParent(Form.get());
  outside->SetBounds(10, 250, 80, 21);
  outside->SetFocus();
  // With focus in an edit box outside the control, the key leaves the active page alone.
  Headless::PressKey(*Form, VK_TAB, ssCtrl);
  EXPECT_EQ(PC->ActivePage(), Sheets[2]);
}

TEST_F(PageControlTest, CloseButtonVetoEventsAndFreeing) {
  Form->Show();
  for (TProTabSheet* s : Sheets)
    s->SetShowClose(true);
  std::vector<std::string> log;
  bool allow = false;
  // OnCanClose answers with allow, which starts false, so the first click is refused.
  Sheets[0]->OnCanClose = [&](TObject*, bool& canClose) {
    log.push_back("can close");
    canClose = allow;
  };
  Sheets[0]->OnClose = [&](TObject*) { log.push_back("close"); };
  auto click = [&](const TRect& r) {
    Headless::MouseDown(*PC, CentreOf(r));
    Headless::MouseUp(*PC, CentreOf(r));
  };
  click(PC->CloseButtonHitRect(Sheets[0]));
  EXPECT_EQ(PC->PageCount(), 3);
  // A refused close leaves all three pages and skips OnClose.
  EXPECT_EQ(log, std::vector<std::string>{"can close"});

  // A tab without a close button has none to hit.
  Sheets[2]->SetShowClose(false);
  EXPECT_TRUE(PC->CloseButtonHitRect(Sheets[2]).IsEmpty());

  allow = true;
  // With closing allowed and FreeOnClose set, OnClose runs after the veto. The page is destroyed
  // ("TS_0" is gone from the form) and, unlike a plain close, is not kept in ClosedTabList.
  PC->SetFreeOnClose(true);
  log.clear();
  click(PC->CloseButtonHitRect(Sheets[0]));
  EXPECT_EQ(log, (std::vector<std::string>{"can close", "close"}));
  EXPECT_EQ(PC->PageCount(), 2);
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  EXPECT_EQ(Form->FindComponent("TS_0"), nullptr);
  EXPECT_TRUE(PC->ClosedTabList().empty());

  // With no active page nothing reacts.
  PC->SetActivePage(nullptr);
  // Only a button-up is sent, at page 1's close button; with no active page it closes nothing.
  Headless::MouseUp(*PC, CentreOf(PC->CloseButtonHitRect(Sheets[1])));
  EXPECT_EQ(PC->PageCount(), 2);
}

TEST_F(PageControlTest, ClosedPageDestroyedLaterLeavesNoDanglingEntry) {
  Form->Show();
  Sheets[0]->SetShowClose(true);
  const TPoint at = CentreOf(PC->CloseButtonHitRect(Sheets[0]));
  Headless::MouseDown(*PC, at);
  Headless::MouseUp(*PC, at);
  ASSERT_EQ(PC->ClosedTabList().size(), 1u);
  // Freeing the closed page afterwards drops its entry as well. Reopening it by name fails, and
  // OpenAllClosedTabs adds nothing, leaving two pages.
  Sheets[0]->Free();
  EXPECT_FALSE(PC->OpenClosedTab("TS_0"));
  PC->OpenAllClosedTabs();
  EXPECT_EQ(PC->PageCount(), 2);
}

TEST_F(PageControlTest, HoverFollowsTheMouseWhenHoverColoursAreSet) {
  Form->Show();
  Headless::MouseMove(*PC, CentreOf(TabRectOf(Sheets[2])));
  // Before a hover colour is set, moving over a tab does not mark it.
  EXPECT_EQ(PC->HoverTab(), -1); // no hover colour: no hover
  PC->SetTabHoverColor(clYellow);
  // The mouse has to move to be seen again: a resting mouse sends nothing.
  const TPoint centre = CentreOf(TabRectOf(Sheets[2]));
  // The pointer moves one pixel, since a move to the point where it already rests sends no event
  // and the hover would not update.
  Headless::MouseMove(*PC, {centre.X + 1, centre.Y});
  EXPECT_EQ(PC->HoverTab(), 2);
  Headless::MouseMove(*PC, CentreOf(TabRectOf(Sheets[1])));
  EXPECT_EQ(PC->HoverTab(), 1);
  // Leaving the control clears the hover back to -1.
  Headless::MouseLeave();
  EXPECT_EQ(PC->HoverTab(), -1);
}

TEST_F(PageControlTest, PageShowErrorsAreReportedNotPassedOn) {
  // The responder answers the message box with OK and records its text. The OnShow handler throws,
  // yet SetActivePage passes nothing on. The page still becomes active, and the exception's text
  // is shown once.
  TMessageResponder responder({mrOk});
  Sheets[1]->OnShow = [](TObject*) { throw std::runtime_error("Page data missing"); };
  EXPECT_NO_THROW(PC->SetActivePage(Sheets[1]));
  EXPECT_EQ(PC->ActivePage(), Sheets[1]);
  EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Page data missing"});
}

TEST_F(PageControlTest, HighlightAndBorder3DTexts) {
  // Highlighting is per tab and follows the sheet's flag both ways.
  Sheets[1]->SetHighlighted(true);
  EXPECT_TRUE(PC->TabHighlighted(1));
  EXPECT_FALSE(PC->TabHighlighted(0));
  Sheets[1]->SetHighlighted(false);
  EXPECT_FALSE(PC->TabHighlighted(1));
  // The plain tabs show the captions themselves.
  PC->SetTabBorder3D(true);
  // With 3D borders the control stops drawing tabs itself, and the tab text is the caption with
  // all five trailing blanks. Back to owner drawing, it is trimmed to three.
  EXPECT_FALSE(PC->OwnerDraw());
  EXPECT_EQ(PC->TabText(0), "Nodes     ");
  PC->SetTabBorder3D(false);
  EXPECT_TRUE(PC->OwnerDraw());
  EXPECT_EQ(PC->TabText(0), "Nodes   ");
}

TEST_F(PageControlTest, PagesFillWhatTheTabsLeaveWhereverTheTabsLie) {
  struct TCase {
    TTabPosition Position;
    bool MultiLine;
    int TabHeight;
    int Width;
  };
  // Each row sets the tab side, multi-line, a fixed tab height (0 leaves it measured) and the
  // control width. The last row returns to plain top tabs after right tabs.
  const TCase cases[] = {
      {tpTop, false, 0, 300},     {tpTop, false, 0, 120}, {tpTop, false, 30, 300},  {tpBottom, false, 0, 300},
      {tpBottom, false, 24, 120}, {tpTop, true, 0, 120},  {tpBottom, true, 0, 120}, {tpLeft, false, 0, 300},
      {tpRight, false, 0, 300},   {tpTop, false, 0, 300},
  };
  for (const TCase& c : cases) {
    // The position is printed as its numeric enum value.
    SCOPED_TRACE(std::to_string(c.Position) + (c.MultiLine ? " multi-line" : "") + " height " +
                 std::to_string(c.TabHeight) + " width " + std::to_string(c.Width));
    PC->SetTabPosition(c.Position);
    PC->SetMultiLine(c.MultiLine);
    PC->SetTabHeight(c.TabHeight);
    PC->SetBounds(10, 10, c.Width, 200);
    // Placed when the tabs changed, before anything asked where each tab lies.
    const TRect page = Sheets[0]->BoundsRect();
    // The strip is the smallest rectangle holding every tab, grown one tab at a time.
    TRect strip = PC->TabRect(0);
    for (int i = 1; i < PC->TabCount(); ++i) {
      const TRect r = PC->TabRect(i);
      strip = {std::min(strip.Left, r.Left), std::min(strip.Top, r.Top), std::max(strip.Right, r.Right),
               std::max(strip.Bottom, r.Bottom)};
    }
    EXPECT_EQ(page, PC->DisplayRect());
    // A fixed height is checked only for a single row, where the strip is one tab high.
    if (c.TabHeight > 0 && !c.MultiLine) {
      EXPECT_EQ(strip.Height(), c.TabHeight);
    }
    // On every side the page starts strictly beyond the strip, leaving at least one pixel between
    // tabs and page.
    switch (c.Position) {
    case tpTop:
      EXPECT_GT(page.Top, strip.Bottom);
      break;
    case tpBottom:
      EXPECT_LT(page.Bottom, strip.Top);
      break;
    case tpLeft:
      EXPECT_GT(page.Left, strip.Right);
      break;
    case tpRight:
      EXPECT_LT(page.Right, strip.Left);
      break;
    }
  }
}

TEST_F(PageControlTest, TabRowsWrapAndTheSelectedRowMeetsThePages) {
  // At width 160 the three tabs share one row; with multi-line they wrap into more.
  PC->SetBounds(10, 10, 160, 200);
  EXPECT_EQ(PC->RowCount(), 1);
  PC->SetMultiLine(true);
  ASSERT_GT(PC->RowCount(), 1);
  // The selected tab's row lies next to the pages (the lowest row of top tabs).
  int lowest = 0;
  for (int i = 0; i < PC->TabCount(); ++i)
    lowest = std::max(lowest, PC->TabRect(i).Bottom);
  // For page 0, and after the change for page 2, the selected tab's bottom is the lowest of all.
  // Selecting a tab therefore moves its row next to the pages, and the page area starts below that
  // row.
  EXPECT_EQ(TabRectOf(Sheets[0]).Bottom, lowest);
  PC->SetActivePage(Sheets[2]);
  EXPECT_EQ(TabRectOf(Sheets[2]).Bottom, lowest);
  EXPECT_GT(PC->DisplayRect().Top, lowest);
  // Every tab is found where it lies.
  for (int i = 0; i < PC->TabCount(); ++i)
    EXPECT_EQ(PC->IndexOfTabAt(CentreOf(PC->TabRect(i)).X, CentreOf(PC->TabRect(i)).Y), i);
}

namespace {

// With ScrollOpposite the rows between the selected row and the pages move to the pages' other
// side in their order, and the pages fill what lies between.
TEST_F(PageControlTest, ScrollOppositeMovesTheRowsInFrontToTheOtherSide) {
  // Each pass sets the side, a narrow width, multi-line and ScrollOpposite with page 0 active.
  // Three rows are required for the row comparisons to hold meaning.
  for (TTabPosition position : {tpTop, tpBottom}) {
    SCOPED_TRACE(position == tpTop ? "top" : "bottom");
    PC->SetTabPosition(position);
    PC->SetBounds(10, 10, 120, 200);
    PC->SetMultiLine(true);
    PC->SetScrollOpposite(true);
    PC->SetActivePage(Sheets[0]);
    ASSERT_EQ(PC->RowCount(), 3);
    const TRect pages = PC->DisplayRect();
    const TRect selected = TabRectOf(Sheets[0]), next = TabRectOf(Sheets[1]), last = TabRectOf(Sheets[2]);
    // Distances from the pages: the selected row meets them on the tabs' side, the others follow
    // in their order on the opposite side.
    const bool top = position == tpTop;
    // Each comparison serves both sides: top tabs compare bottom edges with top edges, bottom tabs
    // the mirror. The selected row touches the pages on the tabs' side, the next row lies across
    // the pages, and the last row lies beyond the next.
    EXPECT_LE(top ? selected.Bottom : pages.Bottom, top ? pages.Top : selected.Top);
    EXPECT_GE(top ? next.Top : pages.Top, top ? pages.Bottom : next.Bottom) << "on the other side";
    EXPECT_EQ(top ? next.Bottom : next.Top, top ? last.Top : last.Bottom) << "the next row nearer the pages";
    // The gap between the pages and the nearer opposite row is 0 to 4 pixels.
    EXPECT_GE(top ? next.Top - pages.Bottom : pages.Top - next.Bottom, 0);
    EXPECT_LE(top ? next.Top - pages.Bottom : pages.Top - next.Bottom, 4);
    const TRect page = Sheets[0]->BoundsRect();
    EXPECT_TRUE(page.Top >= pages.Top && page.Bottom <= pages.Bottom) << "the page between the tab rows";
    // Hit testing follows the moved rows: each tab is found at its own centre.
    for (int i = 0; i < PC->TabCount(); ++i)
      EXPECT_EQ(PC->IndexOfTabAt(CentreOf(PC->TabRect(i)).X, CentreOf(PC->TabRect(i)).Y), i);

    // The last row selected: every row stays on the tabs' side; without the option likewise.
    PC->SetActivePage(Sheets[2]);
    // With the last row selected, no row lies in front of it, so the page area reaches to 4 pixels
    // from the client edge on the opposite side.
    EXPECT_EQ(top ? PC->DisplayRect().Bottom : PC->DisplayRect().Top, top ? PC->ClientHeight() - 4 : 4)
        << "no rows on the other side";
    PC->SetActivePage(Sheets[0]);
    // With the option off, all rows stay on the tabs' side of the page area even with page 0
    // selected.
    PC->SetScrollOpposite(false);
    for (int i = 0; i < PC->TabCount(); ++i)
      EXPECT_LE(top ? PC->TabRect(i).Bottom : PC->DisplayRect().Bottom,
                top ? PC->DisplayRect().Top : PC->TabRect(i).Top);
    // Multi-line is turned off before the next pass, which sets it again after changing side.
    PC->SetMultiLine(false);
  }
}

} // namespace
