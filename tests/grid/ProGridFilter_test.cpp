/*
 * Tests the grid's row filter. A fixture fills column 1 with texts and column 2 with each row's
 * starting index, builds conditions with `Grid->Filter().Add()` and reads back the column-1 texts
 * of the rows left after filtering. `ApplyFilter` hides rows that fail the conditions. The tests
 * cover matching options, how a condition's operation combines it with the ones before it, footer
 * rows, stacked filter levels, `FilterActive`, `NarrowDown` as a user types, the condition's own
 * fields, and node rows.
 */
#include "grid/GridFilter.h"
#include "grid/ProGrid.h"

#include "ProGridFixture.h"

#include <gtest/gtest.h>

namespace {

// Column 1 holds texts, column 2 each row's starting index.
class ProGridFilterTest : public TProGridTest<> {
protected:
  // Row 0 stays the header, so five texts give six rows with data in rows 1 to 5; column 0 is left
  // empty.
  void Load(const std::vector<std::string>& Texts) {
    Grid->SetColCount(3);
    Grid->SetRowCount(static_cast<int>(Texts.size()) + 1);
    for (int i = 0; i < static_cast<int>(Texts.size()); ++i) {
      Grid->SetCells(1, i + 1, Texts[i]);
      Grid->SetCells(2, i + 1, std::to_string(i + 1));
    }
  }
  // Reads every row from 1 to `RowCount() - 1`, footer rows included, so after filtering it lists
  // exactly what the grid still holds.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int r = 1; r < Grid->RowCount(); ++r)
      out.push_back(Grid->Cells(1, r));
    return out;
  }

public:
  void Footers(int Count) { Grid->SetFixedFooters(Count); }
  // Returns the new condition so a case can go on to set its method, prefix, suffix or data
  // source; `Op` says how its result joins the results of the conditions added before it.
  TFilterData* Condition(int Col, const std::string& Text, TFilterOperation Op) {
    TFilterData* f = Grid->Filter().Add();
    f->SetColumn(Col);
    f->SetCondition(Text);
    f->SetOperation(Op);
    return f;
  }

protected:
  using V = std::vector<std::string>;
};

} // namespace

TEST_F(ProGridFilterTest, ConditionCases) {
  struct Case {
    const char* name;
    std::function<void(ProGridFilterTest&)> setup;
    V want;
  } cases[] = {
      {"pattern", [](ProGridFilterTest& t) { t.Condition(1, "a*", foNONE); }, {"apple", "avocado"}},
      {"empty condition accepts all",
       [](ProGridFilterTest& t) { t.Condition(1, "", foNONE); },
       {"apple", "banana", "avocado", "$$5", "5kg"}},
      {"literal",
       [](ProGridFilterTest& t) { t.Condition(1, "banana", foNONE)->SetMethod(fmLiteral); },
       {"banana"}},
      {"prefix removed once",
       [](ProGridFilterTest& t) { t.Condition(1, "$5", foNONE)->SetPrefix("$"); },
       {"$$5"}},
      {"suffix only at the end",
       [](ProGridFilterTest& t) { t.Condition(1, "5", foNONE)->SetSuffix("kg"); },
       {"5kg"}},
      {"a failing short condition ends the evaluation",
       [](ProGridFilterTest& t) {
         // `"*"` passes every row, but the `foSHORT` `"zzz"` fails for all of them and stops the
         // evaluation there, so the later `foOR` `"*"` never brings any row back and nothing is
         // shown.
         t.Condition(1, "*", foNONE);
         t.Condition(1, "zzz", foSHORT);
         t.Condition(1, "*", foOR);
       },
       {}},
      {"whole row", [](ProGridFilterTest& t) { t.Condition(-1, "NAN", foNONE)->SetData(fcRow); }, {"banana"}},
      // Either condition but not both: "apple" and "avocado" match both, "$$5" and "5kg" only the second.
      {"exclusive or",
       [](ProGridFilterTest& t) {
         t.Condition(1, "a*", foNONE);
         t.Condition(1, "*5*|a*", foXOR);
       },
       {"$$5", "5kg"}},
      {"and",
       [](ProGridFilterTest& t) {
         // `"apple"` has no `o` and `"avocado"` has both, so only `"avocado"` passes both
         // conditions.
         t.Condition(1, "a*", foNONE);
         t.Condition(1, "*o*", foAND);
       },
       {"avocado"}},
      // The footer rows are never tested, so never hidden.
      {"a footer row stays",
       [](ProGridFilterTest& t) {
         // With one footer, `"5kg"` is the last row and becomes the footer, so it is shown though
         // it fails `"a*"`.
         t.Footers(1);
         t.Condition(1, "a*", foNONE);
       },
       {"apple", "avocado", "5kg"}},
      {"two footer rows stay",
       [](ProGridFilterTest& t) {
         // Two footers take `"$$5"` and `"5kg"`; among the first three rows only `"banana"`
         // matches `"b*"`.
         t.Footers(2);
         t.Condition(1, "b*", foNONE);
       },
       {"banana", "$$5", "5kg"}},
  };
  // Each case starts from no footers, freshly loaded rows and an empty condition list, and removes
  // all filters afterwards so no filter level carries over to the next case.
  for (const Case& c : cases) {
    Footers(0);
    Load({"apple", "banana", "avocado", "$$5", "5kg"});
    Grid->Filter().Clear();
    c.setup(*this);
    Grid->ApplyFilter();
    EXPECT_EQ(Shown(), c.want) << c.name;
    Grid->RemoveAllFilters();
  }
}

TEST_F(ProGridFilterTest, LevelsStackAndComeBackNewestFirst) {
  Load({"a1", "a2", "b1", "b2"});
  Condition(1, "a*|b1", foNONE);
  Grid->ApplyFilter();
  EXPECT_EQ(Shown(), (V{"a1", "a2", "b1"}));
  // Clearing the conditions does not undo the level already applied: the next `ApplyFilter` tests
  // `"*1"` only on `a1`, `a2`, `b1` and adds a second level.
  Grid->Filter().Clear();
  Condition(1, "*1", foNONE);
  Grid->ApplyFilter();
  EXPECT_EQ(Shown(), (V{"a1", "b1"}));
  EXPECT_EQ(Grid->FilterLevel(), 2);
  // The newest level goes and the rows it hid come back; the first level still hides `b2`.
  Grid->RemoveLastFilter();
  EXPECT_EQ(Shown(), (V{"a1", "a2", "b1"}));
  // The first call shows every row but keeps one condition in the list; only the second call
  // empties it, as the messages below check.
  Grid->RemoveAllFilters();
  EXPECT_EQ(Shown(), (V{"a1", "a2", "b1", "b2"}));
  EXPECT_EQ(Grid->Filter().Count(), 1) << "with levels the conditions stay";
  Grid->RemoveAllFilters();
  EXPECT_EQ(Grid->Filter().Count(), 0) << "without levels they go";
}

TEST_F(ProGridFilterTest, FilterActiveSwitchesTheNewestLevel) {
  Load({"x", "y", "x"});
  Condition(1, "x", foNONE);
  // Switching on hides the middle `"y"`; switching off shows all three rows again without removing
  // the condition.
  Grid->SetFilterActive(true);
  EXPECT_EQ(Shown(), (V{"x", "x"}));
  Grid->SetFilterActive(false);
  EXPECT_EQ(Shown(), (V{"x", "y", "x"}));
}

TEST_F(ProGridFilterTest, NarrowDownFollowsTyping) {
  Load({"abc", "abd", "xab", "zzz"});
  // The typed text matches anywhere in the cell, so `"xab"` passes `"a"` and `"ab"` too.
  Grid->NarrowDown("a", 1);
  EXPECT_EQ(Shown(), (V{"abc", "abd", "xab"}));
  Grid->NarrowDown("ab", 1);
  EXPECT_EQ(Shown(), (V{"abc", "abd", "xab"}));
  Grid->NarrowDown("abc", 1);
  EXPECT_EQ(Shown(), (V{"abc"}));
  // Shortening the text brings back the rows that `"abc"` hid, so the shown rows always follow the
  // current text, not the previous filter.
  Grid->NarrowDown("ab", 1);
  EXPECT_EQ(Shown(), (V{"abc", "abd", "xab"}));
  // Empty text shows every row and leaves `LastFilter` empty.
  Grid->NarrowDown("", 1);
  EXPECT_EQ(Shown(), (V{"abc", "abd", "xab", "zzz"}));
  EXPECT_EQ(Grid->LastFilter(), "");
  Grid->NarrowDown("a b", 1);
  // Text given in one call is wrapped in `*` on both sides as it stands, with no quotes added
  // around the space.
  EXPECT_EQ(Grid->Filter().Items(0)->Condition(), "*a b*") << "given at once: unquoted";
}

TEST_F(ProGridFilterTest, ConditionDataHoldsAnyColumnAndIgnoresOtherSources) {
  TFilterData* f = Grid->Filter().Add();
  // A column number above 32767 must read back unchanged.
  f->SetColumn(40000); // mended: a 16-bit field wrapped
  EXPECT_EQ(f->Column(), 40000);
  TFilterData* g = Grid->Filter().Add();
  g->SetCondition("keep");
  TSortSettings other;
  // Assigning from a sort-settings object leaves the condition's own text as it was.
  g->Assign(&other); // mended: another class is ignored
  EXPECT_EQ(g->Condition(), "keep");
}

TEST_F(ProGridFilterTest, NodeRowsStayWithFilterNormalCellsOnly) {
  Load({"h", "a", "b"});
  // Row 1 `"h"` becomes the node row; it fails the `"a"` condition yet stays shown, while `"b"` is
  // hidden.
  Grid->AddNode(1, 3);
  Condition(1, "a", foNONE);
  Grid->ApplyFilter();
  EXPECT_EQ(Shown(), (V{"h", "a"}));
}
