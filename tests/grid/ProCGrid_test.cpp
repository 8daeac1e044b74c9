/*
 * Checks the column grid, whose columns are backed by a collection of items holding each column's
 * settings. ProCGridTest resizes the shared grid from TProGridTest to 5 columns and 6 rows, and
 * TFreshColumnGrid builds an unshown grid of the same size for table cases that each need their
 * own. The tests follow how the item count and ColCount track each other, and how headers reach
 * row 0 and the header list. They also follow how per-cell answers (editor, editing, check text,
 * brush and font) come from the column under the cell and follow changes made between queries.
 * Column settings are then written to and read from streams, and column positions to and from INI
 * files in a temporary folder.
 */
#include "grid/EditLink.h"
#include "grid/GridSpin.h"
#include "grid/ProCGrid.h"
#include "grid/ProGridError.h"
#include "support/TestData.h"

#include "ProGridFixture.h"
#include "platform/Streams.h"
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A column grid of 5 columns and 6 rows on a form never shown, for cases that each need their own.
struct TFreshColumnGrid : TGridOnForm<TProColumnGrid> {
  // Gives the same 5 columns and 6 rows as ProCGridTest::SetUp, so a case's column and row numbers
  // mean the same on either grid.
  TFreshColumnGrid() : TGridOnForm(false) {
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
  }
};

// Runs each test on the grid set up by TProGridTest, resized to items 0..4 and rows 0..5; row 0 is
// the fixed header row in the tests that rely on it.
class ProCGridTest : public TProGridTest<TProColumnGrid> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
  }
  // Returns the item by reference; Items raises EListError for an index below 0 or at Count() and
  // beyond, so only valid indexes go here.
  TGridColumnItem& Col(int i) { return *Grid->Columns().Items(i); }
};

TEST_F(ProCGridTest, NewItemTakesTheGridDefaults) {
  Grid->SetColor(0x00ABCDEF);
  Grid->Font().SetSize(11);
  // Colour and font are set first, so item 5, added by going from 5 to 6 columns, can show whether
  // it takes them from the grid.
  Grid->SetColCount(6);
  const TGridColumnItem& c = Col(5);
  // Each case pairs a label with a condition already evaluated, so a failure names the default
  // that did not hold while the other cases still run.
  struct TCase {
    const char* What;
    bool Holds;
  } cases[] = {
      {"width from the grid", c.Width() == Grid->AllColWidths(5)},
      {"grid colour", c.Color() == 0x00ABCDEF},
      {"grid font", c.Font().Size() == 11},
      {"border pen", c.BorderPen().Color() == clSilver && c.BorderPen().Width() == 1},
      {"print pen", c.PrintBorderPen().Color() == clBlack && c.PrintBorderPen().Width() == 1},
      {"print borders", c.PrintBorders().Bits() == 0xF},
      {"print colour", c.PrintColor() == clWhite},
      {"drop-down count", c.DropDownCount() == 8},
      {"check texts", c.CheckTrue() == "Y" && c.CheckFalse() == "N"},
      {"spin step", c.SpinStep() == 1 && c.SpinMin() == 0 && c.SpinMax() == 0},
      {"editor", c.Editor() == edNormal && !c.ReadOnly() && !c.Fixed() && c.Header().empty()},
      {"popup type", c.ColumnPopupType() == cpFixedCellsRClick},
  };
  // The fresh item of a raised count copies the look before it, so check a first item too.
  for (const TCase& t : cases)
    EXPECT_TRUE(t.Holds) << t.What;
  // Item 0 was built by SetUp before the grid's colour and font changed; it shows the default
  // silver border pen and a stored width of 50.
  EXPECT_EQ(Col(0).BorderPen().Color(), clSilver);
  EXPECT_EQ(Col(0).StoredWidth(), 50);
  // A separate grid covers a new item with nothing before it: after Clear and Add, the only item
  // takes its print and header fonts from the grid's size 13.
  TGridOnForm<TProColumnGrid> fresh(false);
  fresh.Grid->Font().SetSize(13);
  fresh.Grid->Columns().Clear();
  fresh.Grid->Columns().Add();
  EXPECT_EQ(fresh.Grid->Columns().Items(0)->PrintFont().Size(), 13);
  EXPECT_EQ(fresh.Grid->Columns().Items(0)->HeaderFont().Size(), 13);
}

// Item 4 gets both visual and identity settings; items 5 and 6, added by raising the count from 5
// to 7, must take only the visual ones.
TEST_F(ProCGridTest, RaisingTheCountCopiesVisualsButNotIdentity) {
  TGridColumnItem& last = Col(4);
  last.SetEditor(edComboList);
  last.SetCheckTrue("1");
  last.SetAlignment(taRightJustify);
  last.SetReadOnly(true);
  last.SetMinSize(30);
  last.SetHeader("Port");
  last.SetName("port");
  last.SetTag(7);
  last.ComboItems().Add("a");
  last.SetDropDownCount(3);
  last.SetColor(clRed);
  Grid->SetColCount(7);
  // ASSERT stops the test if the items were not added, since Col(5) and Col(6) would otherwise
  // raise EListError.
  ASSERT_EQ(Grid->Columns().Count(), 7);
  for (int i : {5, 6}) {
    EXPECT_EQ(Col(i).Editor(), edComboList);
    EXPECT_EQ(Col(i).CheckTrue(), "1");
    EXPECT_EQ(Col(i).Alignment(), taRightJustify);
    EXPECT_TRUE(Col(i).ReadOnly());
    EXPECT_EQ(Col(i).MinSize(), 30);
    // Header, name, tag and combo items count as identity: each new item starts empty or zero
    // instead of 'Port', 'port', 7 and one entry.
    EXPECT_EQ(Col(i).Header(), "");
    EXPECT_EQ(Col(i).Name(), "");
    EXPECT_EQ(Col(i).Tag(), 0);
    EXPECT_EQ(Col(i).ComboItems().Count(), 0);
    // Drop-down count and colour are not carried either: the 3 set on item 4 becomes the default
    // 8, and clRed becomes the grid's colour.
    EXPECT_EQ(Col(i).DropDownCount(), 8);
    EXPECT_EQ(Col(i).Color(), Grid->Color());
  }
}

TEST_F(ProCGridTest, CollectionDrivesTheColumnCountButNeverToFixedCols) {
  // With one fixed column the grid needs at least 2 columns, which limits how far deletes can
  // shrink ColCount.
  Grid->SetFixedCols(1);
  Grid->Columns().Add();
  EXPECT_EQ(Grid->ColCount(), 6);
  Grid->Columns().Delete(5);
  EXPECT_EQ(Grid->ColCount(), 5);
  // Three deletes of the last item take the collection from 5 to 2 items, and ColCount follows to
  // 2.
  for (int i = 0; i < 3; ++i)
    Grid->Columns().Delete(Grid->Columns().Count() - 1);
  EXPECT_EQ(Grid->ColCount(), 2);
  // Deleting item 1 leaves one item, but ColCount stays at 2, because 1 would equal FixedCols.
  Grid->Columns().Delete(1);
  EXPECT_EQ(Grid->ColCount(), 2) << "the count never falls to FixedCols";
  // Both -1 and Count() lie outside 0..Count()-1, so each raises EListError.
  EXPECT_THROW(Grid->Columns().Items(-1), EListError);
  EXPECT_THROW(Grid->Columns().Items(Grid->Columns().Count()), EListError);
}

TEST_F(ProCGridTest, HidingKeepsTheItems) {
  Col(2).SetName("two");
  // Hiding lowers ColCount from 5 to 4 while the collection keeps all 5 items, the hidden one with
  // its name.
  Grid->HideColumn(2);
  EXPECT_EQ(Grid->ColCount(), 4);
  EXPECT_EQ(Grid->Columns().Count(), 5);
  EXPECT_EQ(Col(2).Name(), "two");
}

// The count set while a column is hidden counts the shown columns: the hidden column's item and
// the last column's stay with all their settings.
TEST_F(ProCGridTest, SettingTheCountWhileAColumnIsHiddenKeepsTheLastColumnsSettings) {
  for (int count : {4, 5, 6}) {
    SCOPED_TRACE(count);
    TFreshColumnGrid g;
    TGridColumnCollection& cols = g.Grid->Columns();
    cols.Items(2)->SetName("two");
    cols.Items(4)->SetName("last");
    cols.Items(4)->SetEditor(edComboList);
    cols.Items(4)->ComboItems().Add("a");
    g.Grid->HideColumn(2);
    g.Grid->SetColCount(count);
    EXPECT_EQ(g.Grid->ColCount(), count);
    // The hidden item stays beside the shown ones, so the collection holds one more than ColCount:
    // 5, 6 and 7 items for counts 4, 5 and 6. At count 4 nothing is removed, which is how items 2
    // and 4 keep their name, editor and list in every case.
    ASSERT_EQ(cols.Count(), count + 1);
    EXPECT_EQ(cols.Items(2)->Name(), "two");
    EXPECT_EQ(cols.Items(4)->Name(), "last");
    EXPECT_EQ(cols.Items(4)->Editor(), edComboList);
    EXPECT_EQ(cols.Items(4)->ComboItems().Count(), 1);
    // Once shown again, the hidden item is counted, so the collection and ColCount agree.
    g.Grid->UnHideColumn(2);
    EXPECT_EQ(g.Grid->Columns().Count(), g.Grid->ColCount());
  }
}

// A cell written outside the rows is not kept, and rows lost to a smaller count come back empty,
// hidden columns included: a table that grows again shows nothing it was not given.
TEST_F(ProCGridTest, CellsOutsideTheRowsAreNotKept) {
  // Column 2 is hidden first, so the checks below cover a hidden column's cells as well as those
  // of shown columns 1 and 4.
  Grid->HideColumn(2);
  for (int c : {1, 2, 4}) {
    // Row 5 is the last of rows 0..5 and takes the text; row 6 lies past the end, so that write is
    // not kept.
    Grid->SetCells(c, 5, "kept");
    Grid->SetCells(c, 6, "past");
  }
  // Going from 6 to 4 rows drops rows 4 and 5, so row 4 is now past the end and the write to (4,
  // 4) below is not kept.
  Grid->SetRowCount(4);
  Grid->SetCells(4, 4, "past");
  EXPECT_EQ(Grid->Cells(4, 4), "");
  Grid->SetRowCount(6);
  for (int c : {1, 2, 4}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Grid->Cells(c, 4), "");
    EXPECT_EQ(Grid->Cells(c, 5), "") << "dropped with the rows";
  }
  // Growing to 8 rows shows row 6 empty, although it was written to while the grid had only 6
  // rows.
  Grid->SetRowCount(8);
  EXPECT_EQ(Grid->Cells(1, 6), "");
}

// Setting an item's header writes row 0 of its column while a fixed row exists, and always updates
// ColumnHeaders, which has one entry per item.
TEST_F(ProCGridTest, HeadersGoToRowZeroAndTheHeaderList) {
  Col(3).SetHeader("Address");
  EXPECT_EQ(Grid->Cells(3, 0), "Address");
  ASSERT_EQ(Grid->ColumnHeaders().size(), 5u);
  EXPECT_EQ(Grid->ColumnHeaders()[3], "Address");
  // A list of 3 headers sets items 0..2 in order.
  Grid->SetColumnHeaders({"a", "b", "c"});
  EXPECT_EQ(Col(0).Header(), "a");
  EXPECT_EQ(Col(2).Header(), "c");

  // Without fixed rows, row 0 is a data row: it keeps the 'b' written by the list above, while the
  // header list takes the new 'x'.
  Grid->SetFixedRows(0);
  Col(1).SetHeader("x");
  EXPECT_EQ(Grid->Cells(1, 0), "b") << "no fixed row: the cell is left alone";
  EXPECT_EQ(Grid->ColumnHeaders()[1], "x");
}

// Whatever happened between two sets, the header list ends holding every item's header in order,
// with updates held (only the set keeps the list) or not (the collection's update keeps it too).
TEST_F(ProCGridTest, HeaderListFollowsTheItemsAfterEverySet) {
  using TStep = std::function<void(TProColumnGrid&)>;
  // set(c, h) builds a step that gives item c the header h, so each case reads as a sequence of
  // steps.
  const auto set = [](int c, const char* h) {
    return [c, h](TProColumnGrid& g) { g.Columns().Items(c)->SetHeader(h); };
  };
  struct TCase {
    const char* What;
    std::vector<TStep> Steps;
    bool Held = true; // also asked with updates held
  } cases[] = {
      {"each set in turn", {set(0, "a"), set(1, "b"), set(4, "e"), set(1, "B")}},
      {"no fixed row", {[](TProColumnGrid& g) { g.SetFixedRows(0); }, set(0, "a"), set(3, "d"), set(0, "A")}},
      {"item moved between sets",
       {set(0, "a"), set(1, "b"), [](TProColumnGrid& g) { g.Columns().Items(1)->SetIndex(3); }, set(0, "A")}},
      {"item inserted between sets",
       {set(0, "a"), set(1, "b"), [](TProColumnGrid& g) { g.Columns().Insert(1); }, set(0, "A")}},
      {"item deleted between sets",
       {set(0, "a"), set(2, "c"), [](TProColumnGrid& g) { g.Columns().Delete(1); }, set(0, "A")}},
      {"item assigned between sets",
       {set(0, "a"), set(3, "d"),
        [](TProColumnGrid& g) { g.Columns().Items(1)->Assign(g.Columns().Items(3)); }, set(0, "A")}},
      {"header stored without its cell between sets",
       {set(0, "a"), [](TProColumnGrid& g) { g.Columns().Items(2)->StoreHeader("s"); }, set(0, "A")}},
      {"header list set between sets",
       {set(0, "a"),
        [](TProColumnGrid& g) {
          // Two entries for five items: after the later set of item 4, the list must still hold
          // five headers matching the items.
          g.SetColumnHeaders({"x", "y"});
        },
        set(4, "e")}},
      {"grid assigned between sets",
       {set(0, "a"),
        [](TProColumnGrid& g) {
          // A grid with no owner, whose headers are stored without their cells, is assigned to g
          // between the two header sets.
          TProColumnGrid other(nullptr);
          other.SetColCount(5);
          other.SetRowCount(6);
          other.StoreColumnHeaders({"o0", "o1", "o2", "o3", "o4"});
          g.Assign(&other);
        },
        set(0, "A")}},
      // Any change the collection is told of keeps the list too.
      {"item assigned, then a colour changed",
       {set(0, "a"), set(3, "d"),
        [](TProColumnGrid& g) {
          // No header set follows this assign, so only the collection's update for the colour
          // change can bring the list up to date. While updates are held that update does not
          // come, so Held is false and the case runs unheld only.
          g.Columns().Items(1)->Assign(g.Columns().Items(3));
          g.Columns().Items(0)->SetColor(clRed);
        }},
       false},
  };
  // Each case runs first with updates not held and then held, and the held run is skipped when
  // Held is false.
  for (const TCase& t : cases)
    for (const bool held : {false, true}) {
      if (held && !t.Held) continue;
      SCOPED_TRACE(std::string(t.What) + (held ? ", inside an update" : ""));
      TFreshColumnGrid fresh;
      TProColumnGrid& g = *fresh.Grid;
      // BeginUpdate is never ended: the fresh grid goes away at the end of the iteration, so the
      // check sees the state while updates are still held.
      if (held) g.Columns().BeginUpdate();
      for (const TStep& step : t.Steps)
        step(g);
      const TGridColumnCollection& cols = g.Columns();
      // The expected list is read from the items themselves, so the check holds for any mix of
      // steps: one header per item, in collection order.
      std::vector<std::string> items;
      for (int i = 0; i < cols.Count(); ++i)
        items.push_back(cols.Items(i)->Header());
      EXPECT_EQ(g.ColumnHeaders(), items);
    }
}

TEST_F(ProCGridTest, MovingAColumnCarriesItsItemWithHiddenColumnBefore) {
  for (int i = 0; i < 5; ++i)
    Col(i).SetName("c" + std::to_string(i));
  Col(2).SetEditor(edComboList);
  // With column 1 hidden, MoveColumn takes display indexes, while the event and the items use
  // collection indexes.
  Grid->HideColumn(1);
  int from = -1, to = -1;
  // Records the indexes the grid reports after the move, so they can be compared with the
  // collection's.
  Grid->OnAfterColumnMoved = [&](TObject*, int f, int t) { from = f, to = t; };
  // Display 1 is real 2; display 3 is real 4.
  Grid->MoveColumn(1, 3);
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 4);
  // The item named c2, with its combo-list editor, now sits at index 4; the hidden c1 stays at 1,
  // and the count stays 5.
  EXPECT_EQ(Col(4).Name(), "c2");
  EXPECT_EQ(Col(4).Editor(), edComboList);
  EXPECT_EQ(Col(1).Name(), "c1") << "the hidden column stays";
  EXPECT_EQ(Grid->Columns().Count(), 5);
}

TEST_F(ProCGridTest, ColumnByNameTakesTheLowerIndexAndNilForNone) {
  Col(1).SetName("dup");
  Col(3).SetName("dup");
  // With two items named 'dup', the lower index, 1, is returned; the lookup is case-sensitive, so
  // 'Dup' finds nothing.
  EXPECT_EQ(Grid->ColumnByName("dup"), &Col(1));
  EXPECT_EQ(Grid->ColumnByName("Dup"), nullptr);
  // A named item displays as 'Col <index>: <name>', and an unnamed one as 'Column <index>'.
  EXPECT_EQ(Col(1).DisplayName(), "Col 1: dup");
  EXPECT_EQ(Col(2).DisplayName(), "Column 2");
}

TEST_F(ProCGridTest, ScalingChangesDisplayedColumnFonts) {
  Col(1).Font().SetSize(8);
  Col(1).HeaderFont().SetSize(8);
  Col(1).PrintFont().SetSize(8);
  // Scaling by 120/96 turns size 8 into 8 * 120 / 96 = 10 for the cell and header fonts; the print
  // font keeps 8.
  Grid->ChangeScale(120, 96);
  EXPECT_EQ(Col(1).Font().Size(), 10);
  EXPECT_EQ(Col(1).HeaderFont().Size(), 10);
  EXPECT_EQ(Col(1).PrintFont().Size(), 8);
}

TEST_F(ProCGridTest, WidthIsTheGridsAndSizeBoundsClamp) {
  // Item width and the grid's ColWidths are one value: a width set through either reads back
  // through the other.
  Col(2).SetWidth(77);
  EXPECT_EQ(Grid->ColWidths(2), 77);
  Grid->SetColWidths(3, 64);
  EXPECT_EQ(Col(3).Width(), 64);
  Col(2).SetMinSize(30);
  Col(2).SetMaxSize(100);
  int w = 10;
  // UpdateColumnSize clamps the proposed width into the item's MinSize..MaxSize, so 10 rises to 30
  // and 300 falls to 100. Item 1 has no bounds set in this test, and its 300 passes unchanged.
  Grid->UpdateColumnSize(2, w);
  EXPECT_EQ(w, 30);
  w = 300;
  Grid->UpdateColumnSize(2, w);
  EXPECT_EQ(w, 100);
  w = 300;
  Grid->UpdateColumnSize(1, w);
  EXPECT_EQ(w, 300);
}

// --- Answers ------------------------------------------------------------------------------------

TEST_F(ProCGridTest, FloatFormatGoesThroughTheSafeFormatter) {
  // Only a format fitting one float applies: '%.2f' shows 3.14159 as 3.14. Two arguments, an
  // integer conversion, non-numeric text and an empty format all show the cell text unchanged.
  Grid->SetCells(2, 1, "3.14159");
  Grid->SetCells(2, 2, "text");
  struct {
    const char* Fmt;
    int Row;
    const char* Shown;
  } cases[] = {{"%.2f", 1, "3.14"},
               {"%s%s", 1, "3.14159"},
               {"%d", 1, "3.14159"},
               {"%.2f", 2, "text"},
               {"", 1, "3.14159"}};
  for (const auto& c : cases) {
    Col(2).SetFloatFormat(c.Fmt);
    EXPECT_EQ(Grid->GetFormattedCell(2, c.Row), c.Shown) << c.Fmt;
  }
}

TEST_F(ProCGridTest, DataCheckBoxColumnsUseTheColumnTexts) {
  // A data check-box cell is checked only when its text equals the column's CheckTrue, 'Y' by
  // default. The grid's own check text and the OnGetCheckTrue handler, both set to other values,
  // do not change that.
  Grid->SetFixedFooters(1);
  Col(2).SetEditor(edDataCheckBox);
  Grid->SetCheckTrue("X");
  Grid->OnGetCheckTrue = [](TObject*, int, int, std::string& v) { v = "Z"; };
  struct {
    const char* Text;
    bool Checked;
  } cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"", false}, {"1", false}};
  // The match is exact: 'y' does not match 'Y', and empty or other texts count as unchecked.
  for (const auto& c : cases) {
    Grid->SetCells(2, 1, c.Text);
    EXPECT_EQ(Grid->IsChecked(2, 1), c.Checked) << c.Text;
  }
  Grid->SetCells(2, 1, "1");
  // '1' is not the column's true text, so the first toggle writes 'Y' and the second writes 'N'.
  Grid->ToggleCheckBox(2, 1);
  EXPECT_EQ(Grid->Cells(2, 1), "Y");
  Grid->ToggleCheckBox(2, 1);
  EXPECT_EQ(Grid->Cells(2, 1), "N");
  Col(2).SetCheckTrue("1");
  Col(2).SetCheckFalse("0");
  // With the texts now '1' and '0', 'N' counts as unchecked, and the toggle writes the new true
  // text '1'.
  Grid->ToggleCheckBox(2, 1);
  EXPECT_EQ(Grid->Cells(2, 1), "1");
  // Row 0 is fixed and row 5 is the footer set above, so neither holds a check box; data row 1
  // does, with no combo box.
  EXPECT_EQ(Grid->GetCellType(2, 0), ctEmpty) << "fixed row";
  EXPECT_EQ(Grid->GetCellType(2, Grid->RowCount() - 1), ctEmpty) << "footer row";
  EXPECT_EQ(Grid->GetCellType(2, 1), ctVirtCheckBox);
  EXPECT_FALSE(Grid->HasComboBox(2, 1));
}

TEST_F(ProCGridTest, ReadOnlyAndFixedColumnsRefuseEditingUnlessTheHandlerAllows) {
  Col(1).SetReadOnly(true);
  Col(3).SetFixed(true);
  // canEdit starts from true and returns what CanEditCell leaves: false for read-only column 1,
  // fixed column 3 and fixed row 0, and true for plain column 2.
  auto canEdit = [&](int c, int r) {
    bool b = true;
    Grid->CanEditCell(c, r, b);
    return b;
  };
  EXPECT_FALSE(canEdit(1, 2));
  EXPECT_FALSE(canEdit(3, 2));
  EXPECT_TRUE(canEdit(2, 2));
  EXPECT_FALSE(canEdit(2, 0)) << "fixed row";
  bool isFixed = false;
  Grid->IsFixedCell(3, 2, isFixed);
  EXPECT_TRUE(isFixed);
  // The handler receives the grid's answer, false for column 1, and may turn it to true; with the
  // handler set, column 1 becomes editable.
  Grid->OnCanEditCell = [](TObject*, int, int c, bool& b) { b = b || c == 1; };
  EXPECT_TRUE(canEdit(1, 2));
}

TEST_F(ProCGridTest, CellColorsComeFromTheColumn) {
  Col(1).SetColor(0x00E0F0FF);
  Col(2).SetFixed(true);
  Col(3).SetShowBands(true);
  Col(3).SetColor(0x0000FF00);
  Col(1).HeaderFont().SetSize(14);
  // brush starts each query at clWindow and returns the colour GetCellColor leaves.
  auto brush = [&](int c, int r) {
    TBrush b;
    TFont f;
    b.SetColor(clWindow);
    Grid->GetCellColor(c, r, {}, b, f);
    return b.Color();
  };
  // Column 1 gives its own colour, fixed column 2 the grid's FixedColor, and banded column 3 its
  // own colour while bands are off.
  EXPECT_EQ(brush(1, 2), 0x00E0F0FFu);
  EXPECT_EQ(brush(2, 2), Grid->FixedColor());
  EXPECT_EQ(brush(3, 2), 0x0000FF00u);
  // Once bands are active, the banded column's colour no longer applies and the brush keeps
  // clWindow.
  Grid->Bands().SetActive(true);
  EXPECT_EQ(brush(3, 2), static_cast<TColor>(clWindow)) << "bands colour the row";
  TBrush b;
  TFont f;
  // Row 0 is the header row, so the font comes from column 1's header font, size 14.
  Grid->GetCellColor(1, 0, {}, b, f);
  EXPECT_EQ(f.Size(), 14);
}

// The per-cell answers asked again after a change made between two queries: column settings,
// hidden, moved, inserted and removed columns, and the fixed counts on every side. Column k has
// its own editor, check text and colour; column 3 is read-only. -1: no column answers (the
// editor stays as passed, no edit, the grid's check text, the brush untouched). The column
// settings the answers keep a summary of (read-only, fixed, bands, float format, lists) are each
// changed both ways.
TEST_F(ProCGridTest, AnswersFollowChangesMadeBetweenQueries) {
  const TEditorType editors[] = {edEditBtn, edComboEdit, edComboList, edNumeric, edPassword};
  // edCustom and clWindow are values no column answer gives here, so a field a query left alone
  // shows up as that value.
  struct TAnswers {
    TEditorType Editor = edCustom;
    bool CanEdit = true;
    std::string Check = "?";
    TColor Brush = clWindow;
    std::string Format;
    int Combo = 0;
    int SpinMax = -1;
  };
  // ask runs every per-cell query on one cell, then reads what the grid kept from them: float
  // format, combo-list size and spin maximum.
  const auto ask = [](TProColumnGrid& g, int c, int r) {
    TAnswers a;
    g.GetCellEditor(c, r, a.Editor);
    g.CanEditCell(c, r, a.CanEdit);
    g.GetCheckTrue(c, r, a.Check);
    TBrush brush;
    TFont font;
    brush.SetColor(clWindow);
    g.GetCellColor(c, r, {}, brush, font);
    a.Brush = brush.Color();
    a.Format = g.FloatFormat();
    a.Combo = g.ComboList().Count();
    a.SpinMax = g.SpinMax();
    return a;
  };
  using TStep = std::function<void(TProColumnGrid&)>;
  const TStep none = [](TProColumnGrid&) {};
  struct TCase {
    const char* What;
    TStep Before, Change;
    int Col, Row;
    int EditorFrom; // the column whose editor answers (-1: none)
    bool CanEdit;
    int CheckFrom; // the column whose check text and colour answer (-1: none)
    // bColumn expects the column's colour, bUntouched expects the brush to keep clWindow, and
    // bFixed expects the grid's FixedColor.
    enum { bColumn, bUntouched, bFixed } Brush = bColumn;
    const char* Format = nullptr; // the grid's float format after the query (nullptr: its own)
    int Combo = 0;                // entries of the grid's combo list after the query
  } cases[] = {
      {"read-only cleared", none, [](TProColumnGrid& g) { g.Columns().Items(3)->SetReadOnly(false); }, 3, 2,
       3, true, 3},
      {"read-only settings assigned", none,
       [](TProColumnGrid& g) { g.Columns().Items(2)->Assign(g.Columns().Items(3)); }, 2, 2, 3, false, 3},
      {"fixed set", none, [](TProColumnGrid& g) { g.Columns().Items(2)->SetFixed(true); }, 2, 2, 2, false, 2,
       TCase::bFixed},
      {"fixed cleared", [](TProColumnGrid& g) { g.Columns().Items(2)->SetFixed(true); },
       [](TProColumnGrid& g) { g.Columns().Items(2)->SetFixed(false); }, 2, 2, 2, true, 2},
      {"bands shown", [](TProColumnGrid& g) { g.Bands().SetActive(true); },
       [](TProColumnGrid& g) { g.Columns().Items(2)->SetShowBands(true); }, 2, 2, 2, true, 2,
       TCase::bUntouched},
      {"bands hidden",
       [](TProColumnGrid& g) {
         g.Bands().SetActive(true);
         g.Columns().Items(2)->SetShowBands(true);
       },
       [](TProColumnGrid& g) { g.Columns().Items(2)->SetShowBands(false); }, 2, 2, 2, true, 2},
      {"float format set", none, [](TProColumnGrid& g) { g.Columns().Items(2)->SetFloatFormat("%.3f"); }, 2,
       2, 2, true, 2, TCase::bColumn, "%.3f"},
      {"list filled in place", none, [](TProColumnGrid& g) { g.Columns().Items(2)->ComboItems().Add("x"); },
       2, 2, 2, true, 2, TCase::bColumn, nullptr, 1},
      {"list emptied in place", [](TProColumnGrid& g) { g.Columns().Items(2)->ComboItems().Add("x"); },
       [](TProColumnGrid& g) { g.Columns().Items(2)->ComboItems().Clear(); }, 2, 2, 2, true, 2},
      {"list filled inside an update", none,
       [](TProColumnGrid& g) {
         // The list's update is left open, and the query must still see the added entry.
         g.Columns().Items(2)->ComboItems().BeginUpdate();
         g.Columns().Items(2)->ComboItems().Add("x");
       },
       2, 2, 2, true, 2, TCase::bColumn, nullptr, 1},
      {"list filled by an update", none,
       [](TProColumnGrid& g) {
         // The list is filled inside an update that EndUpdate closes, after which the grid's list
         // must hold both entries.
         TStringList& list = g.Columns().Items(2)->ComboItems();
         list.BeginUpdate();
         list.Add("x");
         list.Add("y");
         list.EndUpdate();
       },
       2, 2, 2, true, 2, TCase::bColumn, nullptr, 2},
      {"list emptied by an update", [](TProColumnGrid& g) { g.Columns().Items(2)->ComboItems().Add("x"); },
       [](TProColumnGrid& g) {
         // The list is emptied inside a closed update, so the grid's list must then show 0
         // entries.
         TStringList& list = g.Columns().Items(2)->ComboItems();
         list.BeginUpdate();
         list.Clear();
         list.EndUpdate();
       },
       2, 2, 2, true, 2},
      {"list assigned", none,
       [](TProColumnGrid& g) {
         // A local list is handed to SetComboItems; the expected 1 entry shows that the column now
         // lists 'x'.
         TStringList list;
         list.Add("x");
         g.Columns().Items(2)->SetComboItems(list);
       },
       2, 2, 2, true, 2, TCase::bColumn, nullptr, 1},
      {"settings with a list assigned",
       [](TProColumnGrid& g) { g.Columns().Items(4)->ComboItems().Add("x"); },
       [](TProColumnGrid& g) { g.Columns().Items(2)->Assign(g.Columns().Items(4)); }, 2, 2, 4, true, 4,
       TCase::bColumn, nullptr, 1},
      {"settings without a list assigned",
       [](TProColumnGrid& g) { g.Columns().Items(2)->ComboItems().Add("x"); },
       [](TProColumnGrid& g) { g.Columns().Items(2)->Assign(g.Columns().Items(4)); }, 2, 2, 4, true, 4},
      {"read-only set", none, [](TProColumnGrid& g) { g.Columns().Items(2)->SetReadOnly(true); }, 2, 2, 2,
       false, 2},
      {"settings assigned", none,
       [](TProColumnGrid& g) { g.Columns().Items(2)->Assign(g.Columns().Items(4)); }, 2, 2, 4, true, 4},
      {"column hidden before", [](TProColumnGrid& g) { g.SetFixedRightCols(1); },
       [](TProColumnGrid& g) { g.HideColumn(1); }, 3, 2, 3, false, 3},
      {"column moved", none, [](TProColumnGrid& g) { g.MoveColumn(1, 3); }, 3, 2, 1, true, 1},
      {"column inserted before", none, [](TProColumnGrid& g) { g.InsertCols(1, 1); }, 3, 2, 2, true, 2},
      {"column removed before", none, [](TProColumnGrid& g) { g.RemoveCols(1, 1); }, 2, 2, 3, false, 3},
      {"fixed columns raised", none, [](TProColumnGrid& g) { g.SetFixedCols(2); }, 1, 2, -1, false, -1},
      {"fixed column kept shown", [](TProColumnGrid& g) { g.SetFixedCols(0); },
       [](TProColumnGrid& g) { g.SetFixedColAlways(true); }, 0, 2, -1, false, -1},
      {"fixed rows raised", none, [](TProColumnGrid& g) { g.SetFixedRows(2); }, 2, 1, -1, false, -1},
      {"right column fixed", none, [](TProColumnGrid& g) { g.SetFixedRightCols(1); }, 4, 2, 4, true, -1},
      {"footer row", none, [](TProColumnGrid& g) { g.SetFixedFooters(1); }, 2, 5, 2, true, -1},
      {"rows cut to the footer", [](TProColumnGrid& g) { g.SetFixedFooters(1); },
       [](TProColumnGrid& g) { g.SetRowCount(5); }, 2, 4, 2, true, -1},
      {"column shown again",
       [](TProColumnGrid& g) {
         // Column 1 is hidden with one fixed right column; once it is shown again, the query at
         // (3, 2) must give read-only column 3's answers.
         g.SetFixedRightCols(1);
         g.HideColumn(1);
       },
       [](TProColumnGrid& g) { g.UnHideColumn(1); }, 3, 2, 3, false, 3},
      {"hidden column removed",
       [](TProColumnGrid& g) {
         // From the same start, RemoveCols takes out a column; the query at (3, 2) then gets
         // editors[4] and the grid's check text, as a fixed right column does.
         g.SetFixedRightCols(1);
         g.HideColumn(1);
       },
       [](TProColumnGrid& g) { g.RemoveCols(1, 1); }, 3, 2, 4, true, -1},
      {"fixed columns lowered", [](TProColumnGrid& g) { g.SetFixedCols(2); },
       [](TProColumnGrid& g) { g.SetFixedCols(1); }, 1, 2, 1, true, 1},
      {"fixed row kept shown", [](TProColumnGrid& g) { g.SetFixedRows(0); },
       [](TProColumnGrid& g) { g.SetFixedRowAlways(true); }, 2, 0, -1, false, -1},
      {"fixed column no longer kept",
       [](TProColumnGrid& g) {
         // With no fixed columns, keeping the fixed column shown makes column 0 fixed; turning
         // that off again must bring back column 0's answers.
         g.SetFixedCols(0);
         g.SetFixedColAlways(true);
       },
       [](TProColumnGrid& g) { g.SetFixedColAlways(false); }, 0, 2, 0, true, 0},
      {"right column released", [](TProColumnGrid& g) { g.SetFixedRightCols(1); },
       [](TProColumnGrid& g) { g.SetFixedRightCols(0); }, 4, 2, 4, true, 4},
      {"columns added past the fixed right", [](TProColumnGrid& g) { g.SetFixedRightCols(1); },
       [](TProColumnGrid& g) { g.SetColCount(6); }, 4, 2, 4, true, 4},
      {"footer released", [](TProColumnGrid& g) { g.SetFixedFooters(1); },
       [](TProColumnGrid& g) { g.SetFixedFooters(0); }, 2, 5, 2, true, 2},
      {"rows added past the footer", [](TProColumnGrid& g) { g.SetFixedFooters(1); },
       [](TProColumnGrid& g) { g.SetRowCount(7); }, 2, 5, 2, true, 2},
      {"item moved by the collection", none, [](TProColumnGrid& g) { g.Columns().Items(1)->SetIndex(3); }, 3,
       2, 1, true, 1},
      {"item moved inside an update", none,
       [](TProColumnGrid& g) {
         // Item 3 moves to index 1 inside a closed update, so the query at (1, 2) answers as
         // read-only column 3.
         g.Columns().BeginUpdate();
         g.Columns().Items(3)->SetIndex(1);
         g.Columns().EndUpdate();
       },
       1, 2, 3, false, 3},
      {"item inserted by the collection", none, [](TProColumnGrid& g) { g.Columns().Insert(1); }, 3, 2, 2,
       true, 2},
      // Inside an update the grid's columns stay as they are: only the list itself tells the grid.
      {"item moved to the fixed column", none, [](TProColumnGrid& g) { g.Columns().Items(2)->SetIndex(0); },
       0, 2, -1, false, -1},
      {"fixed column's item deleted inside an update", none,
       [](TProColumnGrid& g) {
         // The update stays open after item 0 is deleted, and column 0 still gives no column
         // answers.
         g.Columns().BeginUpdate();
         g.Columns().Delete(0);
       },
       0, 2, -1, false, -1},
      {"item inserted inside an update pushes one among the fixed on the right",
       [](TProColumnGrid& g) { g.SetFixedRightCols(1); },
       [](TProColumnGrid& g) {
         // With one fixed right column, inserting at 1 inside an open update puts item 3 at index
         // 4 while the grid still treats column 4 as fixed right: editors[3], no edit, and the
         // grid's check text.
         g.Columns().BeginUpdate();
         g.Columns().Insert(1);
       },
       4, 2, 3, false, -1},
      {"item built into the collection inside an update", none,
       [](TProColumnGrid& g) {
         // An item built straight into the collection inside an open update gets edEditBtn, the
         // same as editors[0]; queried at (5, 2), it answers with that editor and the grid's check
         // text.
         g.Columns().BeginUpdate();
         (new TGridColumnItem(&g.Columns()))->SetEditor(edEditBtn);
       },
       5, 2, 0, true, -1},
      {"item deleted by the collection", none, [](TProColumnGrid& g) { g.Columns().Delete(1); }, 2, 2, 3,
       false, 3},
      {"item destroyed", none, [](TProColumnGrid& g) { delete g.Columns().Items(2); }, 2, 2, 3, false, 3},
      {"columns reordered by their organisation",
       [](TProColumnGrid& g) {
         // SetOrganization stores the order before MoveColumn(3, 1); ResetOrganization walks back
         // to it, so (1, 2) gives column 1's answers again.
         g.Columns().SetOrganization();
         g.MoveColumn(3, 1);
       },
       [](TProColumnGrid& g) { g.Columns().ResetOrganization(); }, 1, 2, 1, true, 1},
      {"columns assigned from another grid", none,
       [](TProColumnGrid& g) {
         // A grid with no owner copies g's columns, moves item 1 to 2 and hands them back; the
         // query at (2, 2) then answers as column 1.
         TProColumnGrid other(nullptr);
         other.SetColCount(5);
         other.Columns().Assign(&g.Columns());
         other.Columns().Items(1)->SetIndex(2);
         g.SetColumns(other.Columns());
       },
       2, 2, 1, true, 1},
      {"look assigned from another grid", [](TProColumnGrid& g) { g.SetFixedRows(0); },
       [](TProColumnGrid& g) {
         // Assigning a grid that has no fixed rows but keeps a fixed row shown makes g's row 0
         // fixed, so (2, 0) gets no column answers.
         TProColumnGrid other(nullptr);
         other.SetColCount(5);
         other.SetRowCount(6);
         other.SetFixedRows(0);
         other.SetFixedRowAlways(true);
         g.Assign(&other);
       },
       2, 0, -1, false, -1},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.What);
    TFreshColumnGrid fresh;
    TProColumnGrid& g = *fresh.Grid;
    // 'grid' is the check text a cell gets when no column answers.
    g.SetCheckTrue("grid");
    // Each item gets its own values, so an answer names its source: item k has editors[k],
    // CheckTrue 'c<k>', colour 0x00F00000 + k and SpinMax 10 * k. For 'column moved',
    // MoveColumn(1, 3) brings item 1 to index 3, so (3, 2) expects edComboEdit, 'c1', colour
    // 0x00F00001 and SpinMax 10, and can edit because read-only item 3 moved to 2.
    for (int k = 0; k < 5; ++k) {
      TGridColumnItem& item = *g.Columns().Items(k);
      item.SetEditor(editors[k]);
      item.SetCheckTrue("c" + std::to_string(k));
      item.SetColor(0x00F00000 + k);
      item.SetSpinMax(10 * k);
    }
    // Only item 3 is read-only, so only cases where it lands on the queried cell expect no edit
    // from the column.
    g.Columns().Items(3)->SetReadOnly(true);
    t.Before(g);
    // Read after Before but before any query, as the format to expect when a case names none.
    const std::string ownFormat = g.FloatFormat();
    ask(g, t.Col, t.Row); // answered once before the change
    t.Change(g);
    // The second query must reflect the change, not what the first one left behind in the grid.
    const TAnswers a = ask(g, t.Col, t.Row);
    EXPECT_EQ(a.Editor, t.EditorFrom < 0 ? edCustom : editors[t.EditorFrom]);
    EXPECT_EQ(a.CanEdit, t.CanEdit);
    EXPECT_EQ(a.Check, t.CheckFrom < 0 ? "grid" : "c" + std::to_string(t.CheckFrom));
    // A fixed cell takes FixedColor; a cell with no column answer, or with bands active, keeps
    // clWindow; any other cell gets 0x00F00000 + CheckFrom.
    if (t.Brush == TCase::bFixed)
      EXPECT_EQ(a.Brush, g.FixedColor());
    else
      EXPECT_EQ(a.Brush, t.CheckFrom < 0 || t.Brush == TCase::bUntouched ? static_cast<TColor>(clWindow)
                                                                         : 0x00F00000u + t.CheckFrom);
    EXPECT_EQ(a.Format, t.Format ? t.Format : ownFormat);
    EXPECT_EQ(a.Combo, t.Combo);
    // The spin maximum is checked only when a column answers, as 10 times that column's number.
    if (t.EditorFrom >= 0) {
      EXPECT_EQ(a.SpinMax, 10 * t.EditorFrom) << "the queried column's settings";
    }
  }
}

// Whatever sends an answer the long way (an event, active-cell headers, the grid's combo list,
// cell properties) is seen as soon as it is set, however it is set, and the column's quick
// answer comes back once it is gone.
TEST_F(ProCGridTest, AnswersTakeTheLongWayExactlyWhileSomethingAsksForIt) {
  // Defaults match a quick answer with nothing set; Heard counts the check event's calls during
  // one ask, and the defaulted == compares every field at once.
  struct TAnswers {
    TEditorType Editor = edNormal;
    bool CanEdit = true;
    std::string Check;
    TColor Brush = clWindow;
    int Combo = -1;
    int Heard = 0; // questions the check event heard
    bool operator==(const TAnswers&) const = default;
  };
  int heard = 0;
  // ask queries column 2 at the given row and reads the grid's combo-list count right after the
  // editor query.
  const auto ask = [&heard](TProColumnGrid& g, int row) {
    heard = 0;
    TAnswers a;
    g.GetCellEditor(2, row, a.Editor);
    a.Combo = g.ComboList().Count();
    g.CanEditCell(2, row, a.CanEdit);
    g.GetCheckTrue(2, row, a.Check);
    TBrush brush;
    TFont font;
    brush.SetColor(clWindow);
    g.GetCellColor(2, row, {}, brush, font);
    a.Brush = brush.Color();
    a.Heard = heard;
    return a;
  };
  using TStep = std::function<void(TProColumnGrid&)>;
  // The colour handler paints every cell 0x0000AA; the cases either set it directly or copy it
  // from another grid.
  const auto colour = [](TObject*, int, int, TGridDrawState, TBrush& b, TFont&) { b.SetColor(0x0000AA); };
  struct TCase {
    const char* What;
    TStep Set, Clear;
    int Row;
    std::function<void(TAnswers&)> Expect; // the column's answers changed by what was set
  } cases[] = {
      {"colour event", [&](TProColumnGrid& g) { g.OnGetCellColor = colour; },
       [](TProColumnGrid& g) { g.OnGetCellColor = nullptr; }, 2, [](TAnswers& a) { a.Brush = 0x0000AA; }},
      {"colour event copied from another grid",
       [&](TProColumnGrid& g) {
         TProColumnGrid other(nullptr);
         other.OnGetCellColor = colour;
         g.OnGetCellColor = other.OnGetCellColor;
       },
       [](TProColumnGrid& g) { g.OnGetCellColor = {}; }, 2, [](TAnswers& a) { a.Brush = 0x0000AA; }},
      {"editor event",
       [](TProColumnGrid& g) {
         g.OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edNumeric; };
       },
       [](TProColumnGrid& g) { g.OnGetEditorType = TGetEditorTypeEvent(); }, 2,
       [](TAnswers& a) { a.Editor = edNumeric; }},
      {"can-edit event",
       [](TProColumnGrid& g) { g.OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; }; },
       [](TProColumnGrid& g) { g.OnCanEditCell = nullptr; }, 2, [](TAnswers& a) { a.CanEdit = false; }},
      {"check event heard",
       [&](TProColumnGrid& g) { g.OnGetCheckTrue = [&](TObject*, int, int, std::string&) { ++heard; }; },
       [](TProColumnGrid& g) { g.OnGetCheckTrue = nullptr; }, 2, [](TAnswers& a) { a.Heard = 1; }},
      {"active-cell headers", [](TProColumnGrid& g) { g.SetActiveCellShow(true); },
       [](TProColumnGrid& g) { g.SetActiveCellShow(false); }, 0, [](TAnswers& a) { a.Brush = 0x808080; }},
      {"active-cell headers assigned from another grid",
       [](TProColumnGrid& g) {
         // Assigning a grid with active-cell headers on must turn them on in g, just as
         // SetActiveCellShow does.
         TProColumnGrid other(nullptr);
         other.SetActiveCellShow(true);
         g.Assign(&other);
       },
       [](TProColumnGrid& g) { g.SetActiveCellShow(false); }, 0, [](TAnswers& a) { a.Brush = 0x808080; }},
      {"grid's combo list filled", [](TProColumnGrid& g) { g.ComboList().Add("stale"); },
       [](TProColumnGrid& g) { g.ComboList().Clear(); }, 2, [](TAnswers&) {}},
      {"grid's combo list filled inside an update",
       [](TProColumnGrid& g) {
         // The grid's list gets an entry inside an open update, and the next query must still
         // leave it holding column 2's entries, of which there are none.
         g.ComboList().BeginUpdate();
         g.ComboList().Add("stale");
       },
       [](TProColumnGrid& g) {
         g.ComboList().Clear();
         g.ComboList().EndUpdate();
       },
       2, [](TAnswers&) {}},
      {"cell properties",
       [](TProColumnGrid& g) {
         // Cell properties make (2, 2) read-only with its own brush; SetCellProperties with
         // nullptr takes them away again.
         g.CellProperties(2, 2)->SetReadOnly(true);
         g.CellProperties(2, 2)->SetBrushColor(0x00BB00);
       },
       [](TProColumnGrid& g) { g.SetCellProperties(2, 2, nullptr); }, 2,
       [](TAnswers& a) {
         a.CanEdit = false;
         a.Brush = 0x00BB00;
       }},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.What);
    TFreshColumnGrid fresh;
    TProColumnGrid& g = *fresh.Grid;
    // The active cell is (2, 2), the cell the row-2 cases query; the row-0 cases query the header
    // of the same column.
    g.GotoCell(2, 2);
    TGridColumnItem& item = *g.Columns().Items(2);
    item.SetCheckTrue("c2");
    item.SetColor(0x00F00002);
    // quick is taken with nothing set, and each case's Expect edits a copy of it into the answers
    // expected while set.
    const TAnswers quick = ask(g, t.Row);
    t.Set(g);
    TAnswers expected = quick;
    t.Expect(expected);
    EXPECT_EQ(ask(g, t.Row), expected) << "while set";
    // Even after a case put 'stale' into the grid's list, the query leaves it holding column 2's
    // entries, of which there are none.
    EXPECT_EQ(g.ComboList().Count(), 0) << "the grid's list holds the column's (none)";
    t.Clear(g);
    // Once cleared, every answer, including a heard count of 0, equals quick again.
    EXPECT_EQ(ask(g, t.Row), quick) << "once cleared";
  }
}

// The font a painter keeps from cell to cell follows the column's font whichever way either
// changed since the last query.
TEST_F(ProCGridTest, CellFontFollowsTheColumnAcrossQueries) {
  using TStep = std::function<void(TProColumnGrid&, TFont&)>;
  struct TCase {
    const char* What;
    TStep Change;
    int Row;
    std::function<const TFont&(TProColumnGrid&)> Expected;
  } cases[] = {
      {"size changed in place", [](TProColumnGrid& g, TFont&) { g.Columns().Items(2)->Font().SetSize(14); },
       2, [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"another column's font set",
       [](TProColumnGrid& g, TFont&) { g.Columns().Items(2)->SetFont(g.Columns().Items(1)->Font()); }, 2,
       [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(1)->Font(); }},
      {"changed and changed back",
       [](TProColumnGrid& g, TFont&) {
         // The height goes down by 5 and back, so the font ends as it began, after two changes.
         TFont& f = g.Columns().Items(2)->Font();
         const int h = f.Height();
         f.SetHeight(h - 5);
         f.SetHeight(h);
       },
       2, [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"long name changed past its first bytes",
       [](TProColumnGrid& g, TFont&) { g.Columns().Items(2)->Font().SetName("DejaVu Sans Mono Bold B"); }, 2,
       [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"held font changed by the painter", [](TProColumnGrid&, TFont& held) { held.SetStyle(fsItalic); }, 2,
       [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"held font equal to the column's under another identity",
       [](TProColumnGrid& g, TFont& held) {
         // held's height moves away and back, so it ends equal to the column's font after being
         // changed twice.
         TFont& f = g.Columns().Items(2)->Font();
         held.SetHeight(f.Height() - 1);
         held.SetHeight(f.Height());
       },
       2, [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"column moved", [](TProColumnGrid& g, TFont&) { g.MoveColumn(1, 2); }, 2,
       [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->Font(); }},
      {"header row asked", [](TProColumnGrid&, TFont&) {}, 0,
       [](TProColumnGrid& g) -> const TFont& { return g.Columns().Items(2)->HeaderFont(); }},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.What);
    TFreshColumnGrid fresh;
    TProColumnGrid& g = *fresh.Grid;
    // Column k has font size 8 + k and header size 20 + k, and its font name ends in 'A' for even
    // k and 'B' for odd k. Column 2 (size 10, 'A') and column 1 (size 9, 'B') thus differ in size
    // and in the name's last character.
    for (int k = 0; k < 5; ++k) {
      g.Columns().Items(k)->Font().SetSize(8 + k);
      g.Columns().Items(k)->Font().SetName("DejaVu Sans Mono Bold " + std::string(1, char('A' + k % 2)));
      g.Columns().Items(k)->HeaderFont().SetSize(20 + k);
    }
    // held stands for a painter's font: the first GetCellColor fills it, the case changes one
    // side, and the second query must bring it back in line.
    TFont held;
    TBrush brush;
    g.GetCellColor(2, t.Row, {}, brush, held);
    t.Change(g, held);
    g.GetCellColor(2, t.Row, {}, brush, held);
    const TFont& want = t.Expected(g);
    // Name, height, colour and style are compared one by one, so a failure shows which one
    // differs; SameAs must agree as well.
    EXPECT_EQ(held.Name(), want.Name());
    EXPECT_EQ(held.Height(), want.Height());
    EXPECT_EQ(held.Color(), want.Color());
    EXPECT_EQ(held.Style(), want.Style());
    EXPECT_TRUE(held.SameAs(want));
  }
}

// Only spin columns set the grid's spin editor up, whichever way the column became one (or
// stopped being one) after an earlier query.
TEST_F(ProCGridTest, SpinSetUpFollowsTheColumnsEditor) {
  using TStep = std::function<void(TGridColumnItem & Two, const TGridColumnItem& Spin)>;
  struct TCase {
    const char* What;
    bool SpinBefore;
    TStep Change;
    int Max; // the spin editor's maximum after the second query
  } cases[] = {
      {"made a spin column", false,
       [](TGridColumnItem& c, const TGridColumnItem&) {
         c.SetEditor(edFloatSpinEdit);
         c.SetSpinMax(9);
       },
       9},
      {"assigned a spin column", false, [](TGridColumnItem& c, const TGridColumnItem& s) { c.Assign(&s); },
       7},
      {"made a plain column", true, [](TGridColumnItem& c, const TGridColumnItem&) { c.SetEditor(edNormal); },
       -1},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.What);
    TGridOnForm<TProColumnGrid> fresh(false);
    TProColumnGrid& g = *fresh.Grid;
    g.SetColCount(5);
    // Item 4 is a spin column with maximum 7; item 2 has maximum 5 and is a spin column only in
    // the case that says so.
    TGridColumnItem& spin = *g.Columns().Items(4);
    spin.SetEditor(edSpinEdit);
    spin.SetSpinMax(7);
    TGridColumnItem& two = *g.Columns().Items(2);
    two.SetSpinMax(5);
    if (t.SpinBefore) two.SetEditor(edSpinEdit);
    TEditorType e = edNormal;
    // The first query is on item 2, so the grid already holds its settings before the change.
    g.GetCellEditor(2, 1, e);
    // -1 marks the spin editor, so a query that does not set it up leaves -1 behind.
    g.SpinEdit()->SetMaxValue(-1);
    t.Change(two, spin);
    g.GetCellEditor(2, 1, e);
    // Max is 9 for the column just made a spin column, 7 for one assigned from item 4, and -1 once
    // item 2 is plain.
    EXPECT_EQ(g.SpinEdit()->MaxValue(), t.Max);
    EXPECT_EQ(g.SpinMax(), two.SpinMax()) << "the grid holds the column's settings either way";
  }
}

// The settings the editors take are those of the column last queried, for as long as it and
// what it refers to last: a freed edit link or a removed column leaves nothing dangling.
TEST_F(ProCGridTest, EditorSettingsGoWithTheQueriedColumn) {
  // The link is owned by Form; deleting it below must clear both the item's reference and the
  // grid's.
  auto* link = new TEditLink(Form);
  Col(2).SetEditLink(link);
  Col(2).SetDropDownCount(3);
  TEditorType e = edNormal;
  // Querying column 2 makes the grid hold its link and its drop-down count of 3.
  Grid->GetCellEditor(2, 1, e);
  EXPECT_EQ(Grid->CellEditLink(), link);
  EXPECT_EQ(Grid->ComboDropDownCount(), 3);
  delete link;
  EXPECT_EQ(Col(2).EditLink(), nullptr);
  EXPECT_EQ(Grid->CellEditLink(), nullptr);
  Col(3).SetDropDownCount(4);
  Grid->GetCellEditor(3, 1, e);
  EXPECT_EQ(Grid->ComboDropDownCount(), 4);
  // Removing column 3, the one last queried, leaves the count 4 in the grid and in its control
  // look, and the spin step at 1.
  Grid->RemoveCols(3, 1);
  EXPECT_EQ(Grid->ComboDropDownCount(), 4) << "the control look keeps the last column's count";
  EXPECT_EQ(Grid->ControlLook().DropDownCount(), 4);
  EXPECT_EQ(Grid->SpinStep(), 1);
}

TEST_F(ProCGridTest, EditorQueryLoadsTheColumnBeforeTheHandler) {
  Col(2).SetEditor(edComboList);
  Col(2).ComboItems().Add("a");
  Col(2).ComboItems().Add("b");
  Col(2).SetSpinMax(9);
  std::vector<std::string> seen;
  // The handler runs after the column is loaded: it sees 'a' and 'b' in the grid's list and the
  // editor already set to edComboList, then replaces the list with 'own', which stays.
  Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& e) {
    for (int i = 0; i < Grid->ComboList().Count(); ++i)
      seen.push_back(Grid->ComboList()[i]);
    Grid->ComboList().Clear();
    Grid->ComboList().Add("own");
    EXPECT_EQ(e, edComboList);
  };
  TEditorType e = edNormal;
  Grid->GetCellEditor(2, 1, e);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Grid->ComboList()[0], "own");
  // The column's spin maximum of 9 came in with the same query; the combo box shows on data row 1
  // but not on header row 0.
  EXPECT_EQ(Grid->SpinMax(), 9);
  EXPECT_TRUE(Grid->HasComboBox(2, 1));
  EXPECT_FALSE(Grid->HasComboBox(2, 0));
}

TEST_F(ProCGridTest, FilterEntriesOfferNamesAndPickConditions) {
  // 'Low=<10' splits at '=' into the name 'Low' and the condition '<10'; 'High' has no '=' and
  // serves as both.
  Col(1).Filter().Add("Low=<10");
  Col(1).Filter().Add("High");
  // GetColumnFilter is true only for a column with entries, and fills FilterList with their names
  // in order.
  ASSERT_TRUE(Grid->GetColumnFilter(1));
  EXPECT_EQ(Grid->FilterList(), (std::vector<std::string>{"Low", "High"}));
  EXPECT_FALSE(Grid->GetColumnFilter(2));
  Grid->SetAutoFilterDisplay(true);
  // With the auto filter display on, picking entry 0 writes its name into header cell (1, 0).
  Grid->FilterSelect(1, 0);
  EXPECT_EQ(Grid->LastFilterCondition(), "<10");
  EXPECT_EQ(Grid->Cells(1, 0), "Low");
  Grid->FilterSelect(1, 1);
  EXPECT_EQ(Grid->LastFilterCondition(), "High");
}

TEST_F(ProCGridTest, VersionAndEditLimits) {
  EXPECT_EQ(Grid->GetVersionString(), "3.1.3.1 Aug, 2012");
  // Version() is the version string up to its first space.
  EXPECT_EQ(Grid->Version(), "3.1.3.1");
}

// --- Persistence --------------------------------------------------------------------------------

TEST_F(ProCGridTest, ColumnStreamReadsBackEveryProperty) {
  // Item 2 gets a value other than the default for each setting, so a property not written or not
  // read back changes the second stream.
  TGridColumnItem& c = Col(2);
  c.SetAutoMinSize(3);
  c.SetAutoMaxSize(300);
  c.SetAlignment(taCenter);
  c.SetBorders({cbTop, cbBottom});
  c.BorderPen().SetColor(clRed);
  c.BorderPen().SetWidth(2);
  c.SetCheckFalse("off");
  c.SetCheckTrue("on");
  c.SetColor(0x123456);
  c.SetColumnPopupType(cpAllCellsLClick);
  c.ComboItems().Add("x=1");
  c.ComboItems().Add("line\nbreak\\");
  c.SetDropDownCount(12);
  c.SetEditLength(40000);
  c.SetEditMask("!99;1;_");
  c.SetEditor(edComboEdit);
  c.Filter().Add("Low=<10");
  c.SetFilterCaseSensitive(true);
  c.SetFixed(true);
  c.SetFloatFormat("%.3f");
  c.Font().SetName("Courier New");
  c.Font().SetStyle(1);
  c.SetHeader("Hdr");
  c.SetHeaderAlignment(taRightJustify);
  c.HeaderFont().SetSize(12);
  c.SetMinSize(10);
  c.SetMaxSize(90);
  c.SetName("name, with comma");
  c.SetPassword(true);
  c.SetPrintBorderCustom(false);
  c.SetPrintBorders({cbLeft});
  c.PrintBorderPen().SetWidth(3);
  c.SetPrintColor(clYellow);
  c.SetPrintFontCustom(false);
  c.PrintFont().SetColor(clBlue);
  c.SetReadOnly(true);
  c.SetShowBands(true);
  c.SetSortStyle(ssNumeric);
  c.SetSortPrefix("$");
  c.SetSortSuffix(" V");
  c.SetSpinMax(5);
  c.SetSpinMin(-5);
  c.SetSpinStep(2);
  c.SetTag(42);
  c.SetWidth(88);

  TMemoryStream s;
  Grid->SaveColumnsToStream(s);
  // A second grid of 5 columns loads the stream and writes it out again; equal bytes show that
  // everything written was read back.
  TGridOnForm<TProColumnGrid> other(false);
  other.Grid->SetColCount(5);
  s.SetPosition(0);
  other.Grid->LoadColumnsFromStream(s);
  TMemoryStream again;
  other.Grid->SaveColumnsToStream(again);
  EXPECT_EQ(again.Bytes(), s.Bytes());
  const TGridColumnItem& d = *other.Grid->Columns().Items(2);
  // Spot checks cover texts with a line break, a backslash and a comma, a width of 88 and an edit
  // length of 40000.
  EXPECT_EQ(d.ComboItems()[1], "line\nbreak\\");
  EXPECT_EQ(d.Name(), "name, with comma");
  EXPECT_EQ(d.Width(), 88);
  EXPECT_EQ(d.EditLength(), 40000);
  EXPECT_EQ(d.Font().Name(), "Courier New");
}

TEST_F(ProCGridTest, DamagedColumnStreamRaisesAndLeavesColumns) {
  Col(1).SetName("keep");
  Col(2).SetEditor(edComboEdit);
  TMemoryStream good;
  Grid->SaveColumnsToStream(good);
  // text is the stream for the settings above, and each damaged form is either made from it or
  // stands alone.
  const std::string text = good.Bytes();
  // replaced swaps the first occurrence of from; if from is missing, EXPECT_NE reports it and the
  // text comes back unchanged.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string out = text;
    const auto at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? out : out.replace(at, from.size(), to);
  };
  const std::string damaged[] = {
      "",
      "garbage",
      text.substr(0, text.size() / 2),
      replaced("TProColumnGridIO", "TProColumnGridXX"), // another class
      replaced(std::string("\x04Name\x06\x04keep", 11),
               std::string("\x04Nome\x06\x04keep", 11)), // no such property
      replaced(std::string("\x04Name\x06\x04keep", 11),
               std::string("\x04Name\x02\x05", 7)), // a number for a text
      replaced("edComboEdit", "edBogusEdit"),       // no such editor
      replaced("\x05Items\x0e", "\x05Items\x01"),   // a list for the collection
  };
  // Each damaged stream must raise EReadError and leave all 5 items with their settings; the
  // stream's size names the case on failure.
  for (const std::string& bytes : damaged) {
    TMemoryStream s;
    s.WriteBuffer(bytes);
    s.SetPosition(0);
    EXPECT_THROW(Grid->LoadColumnsFromStream(s), EReadError) << bytes.size();
    EXPECT_EQ(Grid->Columns().Count(), 5);
    EXPECT_EQ(Col(1).Name(), "keep");
    EXPECT_EQ(Col(2).Editor(), edComboEdit);
  }
}

// A stream written by hand in the runtime's component layout: "TPF0", the class name, the
// collection "Items" with two columns of settings that differ from a new column's.
TEST_F(ProCGridTest, AColumnStreamInTheComponentLayoutLoadsAndIsWrittenTheSame) {
  TMemoryStream golden;
  // ASSERT stops here when the file under TestDataDir() cannot be loaded.
  ASSERT_TRUE(golden.LoadFromFile(TestDataDir() + "/grid/column_stream.bin"));
  golden.SetPosition(0);
  Grid->LoadColumnsFromStream(golden);
  // The collection then holds only the stream's 2 items, while the grid's own column count is left
  // alone.
  ASSERT_EQ(Grid->Columns().Count(), 2);
  EXPECT_EQ(Col(0).Alignment(), taCenter);
  EXPECT_EQ(Col(0).Editor(), edDataCheckBox);
  // The header cell (0, 0) reads 'On' after the load.
  EXPECT_EQ(Grid->Cells(0, 0), "On");
  EXPECT_EQ(Grid->ColWidths(0), 40);
  EXPECT_EQ(Col(1).Borders(), (TCellBorders{cbTop, cbBottom}));
  EXPECT_EQ(Col(1).BorderPen().Color(), clRed);
  EXPECT_EQ(Col(1).BorderPen().Width(), 2);
  ASSERT_EQ(Col(1).ComboItems().Count(), 2);
  EXPECT_EQ(Col(1).ComboItems()[1], "High");
  EXPECT_EQ(Col(1).Editor(), edComboList);
  EXPECT_EQ(Col(1).Font().Style(), TFontStyles(fsBold));
  EXPECT_EQ(Col(1).HeaderFont().Style(), TFontStyles(0));
  EXPECT_EQ(Col(1).Name(), "Level");
  EXPECT_TRUE(Col(1).ReadOnly());
  EXPECT_EQ(Grid->ColWidths(1), 300);
  EXPECT_EQ(Col(1).CheckTrue(), "Y") << "what the stream leaves out keeps a new column's value";
  EXPECT_EQ(Grid->ColCount(), 5) << "loading leaves the column count";
  TMemoryStream again;
  Grid->SaveColumnsToStream(again);
  // Writing back gives the file's exact bytes, so settings the file leaves out are left out of the
  // new stream too.
  EXPECT_EQ(again.Bytes(), golden.Bytes());
}

TEST_F(ProCGridTest, AColumnStreamNamesTheColumnsMenuAndFindsItOnTheForm) {
  // The menu is owned by Form and named, so the stream can refer to it by name.
  auto* menu = new TPopupMenu(Form);
  menu->SetName("ColumnMenu");
  Col(2).SetColumnPopup(menu);
  TMemoryStream s;
  Grid->SaveColumnsToStream(s);
  // The reference is cleared before loading, so a menu found afterwards comes from looking up the
  // stream's name on Form.
  Col(2).SetColumnPopup(nullptr);
  s.SetPosition(0);
  Grid->LoadColumnsFromStream(s);
  EXPECT_EQ(Col(2).ColumnPopup(), menu);
  // The other grid sits on its own form, which has no menu of that name.
  TGridOnForm<TProColumnGrid> other(false);
  other.Grid->SetColCount(5);
  s.SetPosition(0);
  other.Grid->LoadColumnsFromStream(s);
  EXPECT_EQ(other.Grid->Columns().Items(2)->ColumnPopup(), nullptr) << "no such menu on that form";
}

// Shrinks the grid to 3 items named c0, c1 and c2 and calls Loaded(); each run writes its INI file
// into a temporary folder named for the process.
class ProCGridPositionsTest : public ProCGridTest {
protected:
  void SetUp() override {
    ProCGridTest::SetUp();
    Grid->SetColCount(3);
    for (int i = 0; i < 3; ++i)
      Col(i).SetName("c" + std::to_string(i));
    Grid->Loaded();
    // The process id gives parallel test processes different folders.
    Dir = std::filesystem::temp_directory_path() / ("colgrid_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    File = (Dir / "cols.ini").string();
  }
  void TearDown() override {
    // The folder and the INI file go first, then the base class tears the grid down.
    std::filesystem::remove_all(Dir);
    ProCGridTest::TearDown();
  }
  // Each call truncates and rewrites the file, so every case starts from its own text.
  void WriteIni(const std::string& Text) { std::ofstream(File) << Text; }
  // Names lists the item names in collection order, which is how a change of positions shows.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < Grid->Columns().Count(); ++i)
      out.push_back(Col(i).Name());
    return out;
  }
  std::filesystem::path Dir;
  std::string File;
};

TEST_F(ProCGridPositionsTest, SavedOrderLoadsIntoAFreshGrid) {
  // Moving 0 to 2 gives the order c1, c2, c0; the file stores under CPi the starting index of the
  // column now at position i, that is 1, 2, 0.
  Grid->MoveColumn(0, 2);
  Grid->SaveColumnPositions(File, "Cols");
  std::ifstream in(File);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("CP0=1"), std::string::npos);
  EXPECT_NE(text.find("CP1=2"), std::string::npos);
  EXPECT_NE(text.find("CP2=0"), std::string::npos);

  // A fresh grid built the same way must reach the same order from the file alone.
  TGridOnForm<TProColumnGrid> fresh(false);
  fresh.Grid->SetColCount(3);
  for (int i = 0; i < 3; ++i)
    fresh.Grid->Columns().Items(i)->SetName("c" + std::to_string(i));
  fresh.Grid->Loaded();
  ASSERT_TRUE(fresh.Grid->LoadColumnPositions(File, "Cols"));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(fresh.Grid->Columns().Items(i)->Name(), Col(i).Name());
}

// Only a stored organisation naming every column once is walked back to; any other is refused
// and the columns stay where they are.
TEST_F(ProCGridPositionsTest, ResetOrganizationRefusesIndexesThatAreNoOrder) {
  using V = std::vector<int>;
  const struct {
    V DefIdx;
    bool Taken;
    std::vector<std::string> Names;
  } cases[] = {
      {{1, 0, 0}, false, {"c0", "c1", "c2"}}, {{2, 2, 1}, false, {"c0", "c1", "c2"}},
      {{0, 3, 1}, false, {"c0", "c1", "c2"}}, {{-1, 0, 1}, false, {"c0", "c1", "c2"}},
      {{2, 0, 1}, true, {"c1", "c2", "c0"}},  {{0, 1, 2}, true, {"c0", "c1", "c2"}},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (int d : c.DefIdx)
      trace += std::to_string(d) + " ";
    SCOPED_TRACE(trace);
    // Names are reset by position in each case, so every case starts from c0, c1, c2 whatever the
    // last one left.
    for (int i = 0; i < 3; ++i) {
      Col(i).SetName("c" + std::to_string(i));
      Col(i).SetDefIdx(c.DefIdx[static_cast<std::size_t>(i)]);
    }
    // The item with DefIdx d goes to position d: for {2, 0, 1}, c0 goes last and c1 and c2 move
    // up. Duplicates, 3 and -1 make no order of 0..2 and are refused.
    EXPECT_EQ(Grid->Columns().ResetOrganization(), c.Taken);
    EXPECT_EQ(Names(), c.Names);
    Grid->Columns().SetOrganization();
  }
}

TEST_F(ProCGridPositionsTest, IncompleteOrDuplicateKeysChangeNothing) {
  // Each text has one fault among CP0..CP2: a missing key, a duplicate 2, a 7 beyond the 3
  // columns, or -1.
  const char* bad[] = {"[Cols]\nCP0=1\nCP2=0\n", "[Cols]\nCP0=1\nCP1=2\nCP2=2\n",
                       "[Cols]\nCP0=1\nCP1=7\nCP2=0\n", "[Cols]\nCP0=-1\nCP1=2\nCP2=0\n"};
  for (const char* text : bad) {
    WriteIni(text);
    // A refused file leaves the order c0, c1, c2.
    EXPECT_FALSE(Grid->LoadColumnPositions(File, "Cols")) << text;
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2"})) << text;
  }
  // A complete permutation is taken: position i gets starting column CPi, giving c2, c0, c1.
  WriteIni("[Cols]\nCP0=2\nCP1=0\nCP2=1\n");
  EXPECT_TRUE(Grid->LoadColumnPositions(File, "Cols"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"c2", "c0", "c1"}));
}

} // namespace
