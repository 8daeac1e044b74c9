/*
 * Checks the grid's Sort on column 1 across sort styles, directions, ties, footer rows, blank
 * placement, random compare results, unsorting, index sorts and stored settings strings. The
 * fixture's Load puts the texts under one fixed row and writes each row's starting number into
 * column 2, so a test can tell which original row ended where and how ties were broken. Tests pick
 * a style per column through OnGetFormat; where none is set, the grid chooses one itself. Each
 * test reads column 1 or 2 back with Col, which skips the fixed row.
 */
#include "grid/ProGrid.h"

#include "ProGridFixture.h"
#include "platform/Collate.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// One fixed row, texts in column 1; column 2 holds each row's starting index.
class ProGridSortTest : public TProGridTest<> {
protected:
  void Load(const std::vector<std::string>& Texts) {
    Grid->SetColCount(3);
    // One row more than the texts for the fixed row 0; column 2 holds "1" for the first text, not
    // "0".
    Grid->SetRowCount(static_cast<int>(Texts.size()) + 1);
    for (int i = 0; i < static_cast<int>(Texts.size()); ++i) {
      Grid->SetCells(1, i + 1, Texts[i]);
      Grid->SetCells(2, i + 1, std::to_string(i + 1));
    }
  }
  std::vector<std::string> Col(int c) const {
    std::vector<std::string> out;
    for (int r = 1; r < Grid->RowCount(); ++r)
      out.push_back(Grid->Cells(c, r));
    return out;
  }
  using V = std::vector<std::string>;
};

} // namespace

TEST_F(ProGridSortTest, StylesCases) {
  struct Case {
    const char* name;
    TSortStyle style;
    TSortDirection dir;
    V in, want;
  } cases[] = {
      {"numbers by value", ssNumeric, sdAscending, {"10", "9", "-1", "2.5"}, {"-1", "2.5", "9", "10"}},
      {"descending", ssNumeric, sdDescending, {"10", "9", "-1"}, {"10", "9", "-1"}},
      // Mended: texts that are no numbers take one place after the numbers, ordered by text,
      // before them descending.
      {"words after numbers", ssNumeric, sdAscending, {"b", "3", "a", "1"}, {"1", "3", "a", "b"}},
      {"words before numbers descending",
       ssNumeric,
       sdDescending,
       {"b", "3", "a", "1"},
       {"b", "a", "3", "1"}},
      {"empty counts as 0", ssNumeric, sdAscending, {"5", "", "-2"}, {"-2", "", "5"}},
      {"ordinal text", ssAlphabetic, sdAscending, {"b", "B", "a"}, {"B", "a", "b"}},
      {"ASCII case folded", ssAlphaNoCase, sdAscending, {"b", "C", "a"}, {"a", "b", "C"}},
      {"html stripped", ssHTML, sdAscending, {"<b>z</b>", "y"}, {"y", "<b>z</b>"}},
      {"dates day first",
       ssShortDateEU,
       sdAscending,
       {"01/02/2020", "31/01/2020"},
       {"31/01/2020", "01/02/2020"}},
      {"dates month first",
       ssShortDateUS,
       sdAscending,
       {"02/01/2020", "01/31/2020"},
       {"01/31/2020", "02/01/2020"}},
      // Mended: numbers before texts, so the order is one order whatever the pairs.
      {"alphanumeric", ssAlphaNumeric, sdAscending, {"10", "2", "1a"}, {"2", "10", "1a"}},
  };
  for (const Case& c : cases) {
    Load(c.in);
    // The handler captures the current case by reference and is replaced each round, so each sort
    // sees that case's style.
    Grid->OnGetFormat = [&](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = c.style; };
    Grid->Sort(1, c.dir);
    // Ordinal text puts "B" before "a" by character code; empty numeric text counts as 0 and falls
    // between -2 and 5; alphanumeric puts "2" before "10" by value and the text "1a" after both.
    EXPECT_EQ(Col(1), c.want) << c.name;
  }
}

TEST_F(ProGridSortTest, AutomaticStyleIsResolvedOnceForTheColumn) {
  Load({"12", "abc", "9", "x", "100"});
  Grid->Sort(1, sdAscending);
  // With "12" first the column is sorted as numbers, and the words follow the numbers in text
  // order.
  EXPECT_EQ(Col(1), (V{"9", "12", "100", "abc", "x"}));
  Load({"abc", "12", "9"});
  Grid->Sort(1, sdAscending);
  // With "abc" first the column is sorted as text, so "12" comes before "9" character by
  // character.
  EXPECT_EQ(Col(1), (V{"12", "9", "abc"})) << "a first text makes the column textual";
}

TEST_F(ProGridSortTest, MixedColumnSortsToOneOrderWhateverTheStart) {
  V texts{"7", "x", "-3", "", "b", "12", "a", "0.5"};
  Grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssNumeric; };
  std::mt19937 rng(7);
  V first;
  // Twenty shuffles from a fixed seed must all give one order, whatever order the rows start in.
  for (int round = 0; round < 20; ++round) {
    std::shuffle(texts.begin(), texts.end(), rng);
    Load(texts);
    Grid->Sort(1, sdAscending);
    if (round == 0)
      first = Col(1);
    else
      EXPECT_EQ(Col(1), first);
  }
  // The empty text counts as 0, between -3 and 0.5, and the words follow the numbers in text
  // order.
  EXPECT_EQ(first, (V{"-3", "", "0.5", "7", "12", "a", "b", "x"}));
}

TEST_F(ProGridSortTest, StableAndFullBreakTies) {
  Load({"b", "a", "b", "a"});
  Grid->SortSettings().SetFull(false);
  Grid->Sort(1, sdAscending);
  // The "a" rows started as rows 2 and 4 and the "b" rows as 1 and 3; without Full their order is
  // kept.
  EXPECT_EQ(Col(2), (V{"2", "4", "1", "3"})) << "equal rows keep their order";
  Load({"b", "a", "b", "a"});
  Grid->SetCells(2, 2, "9");
  Grid->SortSettings().SetFull(true);
  Grid->Sort(1, sdAscending);
  // Full breaks ties on column 2: row 2 now holds "9", so row 4's "4" comes first among the "a"
  // rows.
  EXPECT_EQ(Col(2), (V{"4", "9", "1", "3"})) << "the next column decides";
}

TEST_F(ProGridSortTest, NumericColumnsMatchAComparisonSortInBothDirections) {
  // Negative numbers, zeros of both signs, repeated values broken by the next column, and words.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> pick(0, 9);
  // The pool holds "7" twice and three spellings of zero, so many rows tie on column 1 and column
  // 2 must decide.
  const V pool{"-2.5", "0", "-0", "1e3", "7", "-1000", "3.25", "word", "7", "0.0"};
  Grid->OnGetFormat = [](TObject*, int c, TSortStyle& s, std::string&, std::string&) {
    s = c == 1 ? ssNumeric : ssAlphabetic;
  };
  for (int round = 0; round < 10; ++round) {
    V texts(60);
    for (std::string& t : texts)
      t = pool[static_cast<size_t>(pick(rng))];
    for (const bool descending : {false, true}) {
      Load(texts);
      for (int r = 1; r < Grid->RowCount(); ++r)
        Grid->SetCells(2, r, std::to_string(pick(rng)));
      std::vector<std::pair<std::string, std::string>> rows;
      for (int r = 1; r < Grid->RowCount(); ++r)
        rows.emplace_back(Grid->Cells(1, r), Grid->Cells(2, r));
      auto key = [](const std::string& t) { return t == "word" ? 0.0 : std::stod(t); };
      std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const bool wa = a.first == "word", wb = b.first == "word";
        // Words come after numbers ascending and before them descending; the tie-breaker is turned
        // round with the direction too.
        if (wa != wb) return descending ? wa : wb;
        if (!wa && key(a.first) != key(b.first))
          return descending ? key(a.first) > key(b.first) : key(a.first) < key(b.first);
        const double x = std::stod(a.second), y = std::stod(b.second);
        return descending ? x > y : x < y;
      });
      Grid->Sort(1, descending ? sdDescending : sdAscending);
      for (int r = 1; r < Grid->RowCount(); ++r) {
        // Column 1 is compared by value, since "0", "-0" and "0.0" tie and may stand in any of
        // their spellings; column 2 must match exactly.
        ASSERT_EQ(key(Grid->Cells(1, r)), key(rows[static_cast<size_t>(r - 1)].first)) << r;
        ASSERT_EQ(Grid->Cells(2, r), rows[static_cast<size_t>(r - 1)].second) << r;
      }
    }
  }
}

// Every row below the fixed ones is sorted down to the last one, or down to the footer rows,
// which keep their place.
TEST_F(ProGridSortTest, FooterRowsKeepTheirPlaceBelowTheSortedRows) {
  const struct {
    const char* Name;
    int Footers;
    bool Floating;
    V Want;
  } cases[] = {
      {"no footer: the last row is sorted too", 0, false, {"a", "b", "c", "d"}},
      {"one footer row", 1, false, {"b", "c", "d", "a"}},
      {"two footer rows", 2, false, {"c", "d", "b", "a"}},
      {"a floating footer on the last row", 0, true, {"b", "c", "d", "a"}},
  };
  for (const auto& c : cases)
    for (TSortDirection dir : {sdAscending, sdDescending}) {
      Load({"d", "c", "b", "a"});
      Grid->SetFixedFooters(c.Footers);
      Grid->FloatingFooter().SetVisible(c.Floating);
      // Sorting descending first means the ascending pass starts from rows in the other order.
      Grid->Sort(1, sdDescending);
      Grid->Sort(1, dir);
      V want = c.Want;
      // Only the rows above the footers are sorted; with one footer, d c b sorts to b c d while
      // "a" stays last.
      const std::size_t sorted = want.size() - static_cast<std::size_t>(c.Footers + (c.Floating ? 1 : 0));
      // Descending turns round only the sorted part, leaving the footer rows as they are.
      if (dir == sdDescending) std::reverse(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(sorted));
      EXPECT_EQ(Col(1), want) << c.Name << (dir == sdDescending ? ", descending" : "");
      // Footers and the floating footer are reset so the next case starts without them.
      Grid->FloatingFooter().SetVisible(false);
      Grid->SetFixedFooters(0);
    }
}

TEST_F(ProGridSortTest, RowsTakeTheirLooksFlagsAndHeights) {
  Load({"c", "a", "b"});
  Grid->SetColors(2, 1, 0x0000FF);
  Grid->SetRowHeights(1, 40);
  Grid->SetRowModified(1, true);
  // Row 1 holds "c", with a colour in column 2, a height of 40 and the modified flag.
  Grid->Sort(1, sdAscending);
  EXPECT_EQ(Col(1), (V{"a", "b", "c"}));
  // All of them follow "c" to row 3, and row 1 no longer shows as modified.
  EXPECT_EQ(Grid->Colors(2, 3), 0x0000FF);
  EXPECT_EQ(Grid->RowHeights(3), 40);
  EXPECT_TRUE(Grid->RowModified(3));
  EXPECT_FALSE(Grid->RowModified(1));
}

TEST_F(ProGridSortTest, BlanksGoToOneEndInBothDirections) {
  for (TSortDirection dir : {sdAscending, sdDescending}) {
    Load({"b", "", "a"});
    Grid->SortSettings().SetIgnoreBlanks(true);
    Grid->SortSettings().SetBlankPos(blLast);
    Grid->Sort(1, dir);
    // With blLast the blank row ends last in both directions, not only ascending.
    EXPECT_EQ(Col(1).back(), "");
  }
}

TEST_F(ProGridSortTest, CompareEventsAnsweringAtRandomEndWithoutACrash) {
  std::mt19937 rng(3);
  std::vector<std::string> texts;
  for (int i = 0; i < 500; ++i)
    texts.push_back(std::to_string(i));
  Load(texts);
  Grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssCustom; };
  Grid->OnCustomCompare = [&](TObject*, const std::string&, const std::string&, int& Res) {
    // Results of -1, 0 or 1 at random give no consistent order; the sort must still finish.
    Res = static_cast<int>(rng() % 3) - 1;
  };
  Grid->Sort(1, sdAscending);
  V got = Col(1);
  // Both lists are sorted as text, so the check is that every row is kept exactly once, in any
  // order.
  std::sort(got.begin(), got.end());
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(got, texts) << "every row is still there once";

  Grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssRaw; };
  Grid->OnRawCompare = [&](TObject*, int, int, int, int& Res) { Res = static_cast<int>(rng() % 3) - 1; };
  Grid->Sort(1, sdDescending);
  // 500 rows plus the fixed row: the raw compare lost or added none.
  EXPECT_EQ(Grid->RowCount(), 501);
}

TEST_F(ProGridSortTest, UnSortRestoresAndIgnoresAStaleCrossReference) {
  Load({"c", "a", "d", "b"});
  Grid->InitSortXRef();
  Grid->Sort(1, sdAscending);
  Grid->Sort(1, sdDescending);
  Grid->QUnSort();
  // After two sorts QUnSort brings back the order recorded by InitSortXRef.
  EXPECT_EQ(Col(1), (V{"c", "a", "d", "b"}));

  Grid->Sort(1, sdAscending);
  // The added row makes the rows outnumber the recorded order.
  Grid->AddRow(); // mended: the cross-reference no longer covers the rows
  const V before = Col(1);
  Grid->QUnSort();
  // With the record out of step, QUnSort leaves the rows as they are.
  EXPECT_EQ(Col(1), before);
}

TEST_F(ProGridSortTest, IndexedAndGroupSorts) {
  Load({"b", "a", "b", "a"});
  Grid->SetCells(2, 1, "1");
  Grid->SetCells(2, 3, "2");
  Grid->SortIndexes().Clear();
  // No keys at all raises EProGridError.
  EXPECT_THROW(Grid->QSortIndexed(), EProGridError);
  Grid->SortIndexes().AddIndex(1, true);
  Grid->SortIndexes().AddIndex(2, false);
  Grid->QSortIndexed();
  // The "a" rows hold "4" and "2" in column 2 and the "b" rows "2" and "1", so column 1 rises and
  // column 2 falls within each.
  EXPECT_EQ(Col(1), (V{"a", "a", "b", "b"}));
  EXPECT_EQ(Col(2), (V{"4", "2", "2", "1"}));
}

TEST_F(ProGridSortTest, SettingsStringsRoundTrip) {
  Load({"3", "1", "2"});
  // Six columns so that the columns named in the strings exist.
  Grid->SetColCount(6);
  for (const char* text : {"u3", "d4", "i;u2;d5"}) {
    Grid->SortSettings().LoadFromString(text);
    EXPECT_TRUE(Grid->SortSettings().Show());
    EXPECT_EQ(Grid->SortSettings().SaveToString(), text);
  }
  // "u" names no column and throws std::runtime_error.
  EXPECT_THROW(Grid->SortSettings().LoadFromString("u"), std::runtime_error);
  Grid->SortSettings().LoadFromString("d1");
  // Loading "d1" sorts column 1 descending there and then.
  EXPECT_EQ(Col(1), (V{"3", "2", "1"}));
}

// A stored index sort whose keys are all too short to name a column sorts by nothing: no throw,
// the rows as they were.
TEST_F(ProGridSortTest, IndexSettingsWithoutAKeyLeaveTheRows) {
  Load({"3", "1", "2"});
  for (const char* text : {"i;a", "i;;", "i;u;d"}) {
    EXPECT_NO_THROW(Grid->SortSettings().LoadFromString(text)) << text;
    EXPECT_EQ(Col(1), (V{"3", "1", "2"})) << text;
    // Keys too short to name a column are dropped, leaving only "i;".
    EXPECT_EQ(Grid->SortSettings().SaveToString(), "i;") << text;
  }
  Grid->SortSettings().LoadFromString("i;u1");
  // "i;u1" names column 1 and sorts it ascending.
  EXPECT_EQ(Col(1), (V{"1", "2", "3"}));
}

TEST_F(ProGridSortTest, SortCommitsAnOpenEditFirst) {
  Load({"b", "c", "a"});
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetFocus();
  Grid->FocusCell(1, 1);
  Grid->ShowInplaceEdit();
  if (!Grid->InplaceEditor()) GTEST_SKIP() << "no editor in this setup";
  // The open editor's "z" replaces row 1's "b" before the sort, so "z" is sorted with the others.
  Grid->InplaceEditor()->SetText("z");
  Grid->Sort(1, sdAscending);
  EXPECT_EQ(Col(1), (V{"a", "c", "z"}));
}

TEST_F(ProGridSortTest, LocaleStylesGoThroughTheCollation) {
  SetCollationLocale("de_DE");
  Load({"Zebra", "äpfel", "Apfel"});
  Grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssAnsiAlphaNoCase; };
  Grid->Sort(1, sdAscending);
  // Through the collation "äpfel" sorts beside "Apfel"; compared byte by byte, its UTF-8 first
  // byte would put it after "Zebra".
  EXPECT_EQ(Col(1).back(), "Zebra");
  SetCollationLocale("");
}
