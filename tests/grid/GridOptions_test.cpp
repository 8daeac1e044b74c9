/*
 * Tests the option objects a grid carries (navigation, mouse actions, search footer, bands, focus
 * helper and the string check) through their setters, their notification callbacks and Assign.
 * Each test attaches lambdas that count OnChange, OnInvalidate or OnDisableEdit calls. It then
 * sets changed and unchanged values to pin down which setters notify, which only store, and which
 * notify even when nothing changes. The Assign tests give source and target different fields and
 * check which fields travel, which stay on the target, and that Assign itself sends no notice.
 * Setters that also switch other fields are checked together with the fields they touch.
 */
#include "grid/GridOptions.h"

#include <gtest/gtest.h>

TEST(Navigation, AdvanceAutoAndChangeNotices) {
  TNavigation n;
  int changes = 0;
  n.OnChange = [&](TObject*) { ++changes; };
  // Switching AdvanceAuto on also turns AdvanceOnEnter on. None of these three calls fires
  // OnChange, so the count is still zero afterwards.
  n.SetAdvanceAuto(true);
  EXPECT_TRUE(n.AdvanceOnEnter());
  n.SetAdvanceOnEnter(true);
  n.SetAdvanceAuto(false);
  EXPECT_TRUE(n.AdvanceOnEnter()) << "switching it off leaves AdvanceOnEnter";
  EXPECT_EQ(changes, 0);
  // Setting the same direction twice notifies once, SetAdvanceInsert notifies, and
  // SetAllowInsertRow does not, which gives the count of 2.
  n.SetAdvanceDirection(adTopBottom);
  n.SetAdvanceDirection(adTopBottom);
  n.SetAdvanceInsert(true);
  n.SetAllowInsertRow(true); // stores only
  EXPECT_EQ(changes, 2);
}

TEST(Navigation, AssignCopiesAllButKeepScrollOnSort) {
  TNavigation source, target;
  source.SetTabAdvanceDirection(adTopBottom);
  source.SetAdvanceDirection(adLeftRight);
  source.SetKeepScrollOnSort(true);
  source.SetHomeEndKey(heFirstLastCell);
  source.SetAdvanceAuto(true);
  int changes = 0;
  target.OnChange = [&](TObject*) { ++changes; };
  // This change notifies before the count is reset, so the zero after Assign shows that Assign
  // itself sends no OnChange.
  target.SetAdvanceDirection(adTopBottomInCol);
  changes = 0;
  target.Assign(&source);
  EXPECT_EQ(target.TabAdvanceDirection(), adTopBottom);
  EXPECT_EQ(target.AdvanceDirection(), adLeftRight);
  EXPECT_EQ(target.HomeEndKey(), heFirstLastCell);
  EXPECT_TRUE(target.AdvanceAuto());
  // KeepScrollOnSort was set on the source but is still off on the target, so Assign skips it.
  EXPECT_FALSE(target.KeepScrollOnSort());
  EXPECT_EQ(changes, 0);
  // Assign from an object of another class leaves every field as it was, as the unchanged
  // HomeEndKey shows.
  TBands other;
  target.Assign(&other); // ignored
  EXPECT_EQ(target.HomeEndKey(), heFirstLastCell);
}

TEST(MouseActions, DisjunctSelectionsExcludeEachOtherOnlyWhileDesigning) {
  // Each case gives whether an OnIsDesigning handler is attached, what it reports, and the
  // DisjunctRowSelect expected after DisjunctColSelect is also switched on.
  struct TCase {
    bool Handler;
    bool Designing;
    bool RowAfter;
  };
  // Only the third case, a handler reporting design time, makes switching DisjunctColSelect on
  // clear DisjunctRowSelect. With no handler, or outside design time, both stay on.
  for (TCase c : {TCase{false, false, true}, TCase{true, false, true}, TCase{true, true, false}}) {
    TMouseActions m(nullptr);
    // With no handler attached, the result matches the not-designing case.
    if (c.Handler) m.OnIsDesigning = [&](TObject*, bool& d) { d = c.Designing; };
    m.SetDisjunctRowSelect(true);
    m.SetDisjunctColSelect(true);
    EXPECT_EQ(m.DisjunctRowSelect(), c.RowAfter) << c.Handler << c.Designing;
    EXPECT_TRUE(m.DisjunctColSelect());
  }
}

TEST(MouseActions, SettersWithSideEffectsAndAssign) {
  TMouseActions m(nullptr);
  int invalidates = 0, disables = 0, changes = 0;
  m.OnInvalidate = [&](TObject*) { ++invalidates; };
  m.OnDisableEdit = [&](TObject*) { ++disables; };
  m.OnChange = [&](TObject*) { ++changes; };
  // Switching HotmailRowSelect on also turns DisjunctRowSelect and CheckAllCheck on. The switch on
  // and the switch off each invalidate once, giving two.
  m.SetHotmailRowSelect(true);
  EXPECT_TRUE(m.DisjunctRowSelect());
  EXPECT_TRUE(m.CheckAllCheck());
  m.SetHotmailRowSelect(false);
  EXPECT_EQ(invalidates, 2);
  // The two calls fire OnDisableEdit once, when the option is switched on.
  m.SetEditOnDblClickOnly(false);
  m.SetEditOnDblClickOnly(true);
  EXPECT_EQ(disables, 1);
  // Repeating the same wheel action notifies only once.
  m.SetWheelAction(waScroll);
  m.SetWheelAction(waScroll);
  EXPECT_EQ(changes, 1);
  // The source gets a fixed combo value, which Assign is later shown not to copy.
  m.FixedComboValues().Add("a");

  TMouseActions target(nullptr);
  // SizeFixedRow is set on the target only, and Assign does not clear it.
  target.SetSizeFixedRow(true);
  m.SetRowSelect(true);
  m.SetWheelIncrement(3);
  target.Assign(&m);
  EXPECT_TRUE(target.RowSelect());
  EXPECT_EQ(target.WheelIncrement(), 3);
  EXPECT_EQ(target.WheelAction(), waScroll);
  // DisjunctRowSelect stayed on in the source after HotmailRowSelect went off, and Assign copies
  // it.
  EXPECT_TRUE(target.DisjunctRowSelect());
  EXPECT_TRUE(target.SizeFixedRow()) << "kept";
  EXPECT_FALSE(target.EditOnDblClickOnly()) << "not copied";
  EXPECT_FALSE(target.HotmailRowSelect()) << "not copied";
  EXPECT_EQ(target.FixedComboValues().Count(), 0) << "not copied";
}

TEST(SearchFooter, CaptionsWithInitDesignAndNoneWithout) {
  // Each pair holds the expected default text and the accessor name, which is used as the failure
  // message.
  const char* expected[][2] = {{"Find &previous", "FindPrevCaption"},
                               {"Find &next", "FindNextCaption"},
                               {"Match case", "MatchCaseCaption"},
                               {"Highlight", "HighLightCaption"},
                               {"Close", "HintClose"},
                               {"Find next occurrence", "HintFindNext"},
                               {"Find previous occurrence", "HintFindPrev"},
                               {"Highlight occurrences", "HintHighlight"}};
  for (bool init : {true, false}) {
    // The second argument decides whether the captions and hints are filled. Without it they stay
    // empty, while the Show flags, SearchColumn and Color get the same defaults either way.
    TSearchFooter f(nullptr, init);
    const std::string texts[] = {f.FindPrevCaption(),  f.FindNextCaption(), f.MatchCaseCaption(),
                                 f.HighLightCaption(), f.HintClose(),       f.HintFindNext(),
                                 f.HintFindPrev(),     f.HintHighlight()};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(texts[i], init ? expected[i][0] : "") << expected[i][1];
    EXPECT_TRUE(f.ShowClose() && f.ShowFindNext() && f.ShowFindPrev() && f.ShowHighLight() &&
                f.ShowMatchCase());
    EXPECT_EQ(f.SearchColumn(), -1);
    EXPECT_EQ(f.Color(), 0xFFFFFFu);
  }
}

TEST(SearchFooter, ChangeNoticesAndAssign) {
  // Built without the defaults, so every caption starts empty and Visible starts off.
  TSearchFooter f(nullptr, false);
  int changes = 0;
  f.OnChange = [&](TObject*) { ++changes; };
  f.SetColor(f.Color());   // fires even unchanged
  f.SetShowClose(true);    // fires even unchanged
  f.SetShowFindNext(true); // unchanged: silent
  f.SetVisible(true);      // changed: fires
  f.SetSearchColumn(3);    // stores only
  f.SetHintClose("x");     // fires
  EXPECT_EQ(changes, 4);

  // The target starts with the default captions, and Assign overwrites them with the source's
  // empty ones.
  TSearchFooter target(nullptr, true);
  target.SetAutoSearch(false);
  target.SetLastSearch("kept");
  f.SetSearchFixedCells(true);
  changes = 0;
  target.OnChange = [&](TObject*) { ++changes; };
  target.Assign(&f);
  EXPECT_EQ(target.HintClose(), "x");
  EXPECT_EQ(target.FindNextCaption(), "");
  EXPECT_TRUE(target.Visible());
  EXPECT_EQ(target.SearchColumn(), 3);
  // AutoSearch, SearchFixedCells and LastSearch are not copied by Assign.
  EXPECT_FALSE(target.AutoSearch()) << "left alone";
  EXPECT_FALSE(target.SearchFixedCells()) << "left alone";
  EXPECT_EQ(target.LastSearch(), "kept");
  EXPECT_EQ(changes, 0);
}

TEST(Bands, LengthsKeepTheTotalAlsoThroughAssign) {
  TBands b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  // TotalLength is the sum of both band lengths: the default 2 becomes 3 + 1 = 4 once the primary
  // length is 3.
  EXPECT_EQ(b.TotalLength(), 2);
  // While Active is off, neither the colour nor the length setter notifies.
  b.SetPrimaryColor(clRed); // not active: silent
  b.SetPrimaryLength(3);
  EXPECT_EQ(b.TotalLength(), 4);
  EXPECT_EQ(changes, 0);
  // SetActive and the two identical colour sets together fire two notices.
  b.SetActive(true);
  b.SetSecondaryColor(clBlue);
  b.SetSecondaryColor(clBlue);
  EXPECT_EQ(changes, 2);
  TBands copy;
  copy.Assign(&b);
  EXPECT_EQ(copy.PrimaryLength(), 3);
  EXPECT_EQ(copy.TotalLength(), 4) << "Assign recomputes the sum";
  EXPECT_TRUE(copy.Active());
}

// Assign copies Enabled from the other helper.
TEST(FocusHelper, AssignCopiesTheSwitch) {
  TFocusHelper a(nullptr), b(nullptr);
  a.SetEnabled(true);
  b.Assign(&a);
  EXPECT_TRUE(b.Enabled());
}

TEST(ProStringGridCheck, PassesTextsThrough) {
  TProStringGridCheck check(nullptr);
  // With every option off, Correct and MarkError return the text unchanged.
  EXPECT_EQ(check.Correct(1, 2, "abc"), "abc");
  EXPECT_EQ(check.MarkError(1, 2, "abc"), "abc");
  EXPECT_FALSE(check.AutoCorrect() || check.AutoMarkError() || check.GotoCell() || check.UseCorrect() ||
               check.UseMarkError());
}
