/*
 * Tests what clicks on the grid do: the order of checkbox events, when the editor opens, header
 * borders, the empty grey area, cell-reference and web anchors, radio items, ratings, nodes, cell
 * buttons, double and right clicks, header sorting, pressed drawing and the scroll options for
 * cut-off cells. The ProGridMouse fixture connects the grid's cell, checkbox, button and mouse
 * events to handlers that append short text records to Log, so tests can compare exact sequences.
 * It also replaces the global URL opener with RecordOpen and restores the previous opener in
 * TearDown, so a link click only adds to Opened. ProGridHeaderSort uses a grid whose sort
 * overrides only record the direction asked for. Pummel fires a burst of every kind of pointer
 * event at one point, for tests that only need the grid to survive odd layouts.
 */
#include "ProGridFixture.h"

#include "platform/Process.h"
#include "platform/StringList.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects every URL given to the opener. SetUp empties it before each test.
std::vector<std::string> Opened;
void RecordOpen(const std::string& url) {
  Opened.push_back(url);
}

// Logs the grid's mouse events in the order they fire.
class ProGridMouse : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    // Click-cell handlers receive the row before the column. The record swaps them, so every log
    // line reads column and then row, like the checkbox records.
    auto cell = [this](const char* what) {
      return [this, what](TObject*, int r, int c) { Log.push_back(Event(what, c, r)); };
    };
    Grid->OnClickCell = cell("clickcell");
    Grid->OnDblClickCell = cell("dblclickcell");
    Grid->OnRightClickCell = cell("rightclickcell");
    Grid->OnCheckBoxChange = [this](TObject*, int c, int r, bool s) {
      Log.push_back(Event("change", c, r, s));
    };
    Grid->OnCheckBoxClick = [this](TObject*, int c, int r, bool s) {
      Log.push_back(Event("checkclick", c, r, s));
    };
    Grid->OnCheckBoxMouseUp = [this](TObject*, int c, int r, bool s) {
      Log.push_back(Event("checkup", c, r, s));
    };
    Grid->OnSelectCell = [this](TObject*, int c, int r, bool&) { Log.push_back(Event("select", c, r)); };
    Grid->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
      Log.push_back(b == mbRight ? "mousedown right" : "mousedown");
    };
    Grid->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) {
      Log.push_back(b == mbRight ? "mouseup right" : "mouseup");
    };
    Grid->OnClick = [this](TObject*) { Log.push_back("click"); };
    Grid->OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
    Grid->OnButtonClick = [this](TObject*, int c, int r) { Log.push_back(Event("button", c, r)); };
    Grid->SetFocus();
    Application->ProcessMessages();
    Opened.clear();
    // Keeps the opener that was installed before, so TearDown can put it back.
    PreviousOpener = SetUrlOpener(RecordOpen);
  }
  void TearDown() override {
    SetUrlOpener(PreviousOpener);
    TProGridTest::TearDown();
  }
  // A value of -2 means no value, and the record is just "what c r". A bool value logs as 1 or 0,
  // so Event("change", 2, 3, true) gives "change 2 3 1".
  static std::string Event(const char* what, int c, int r, int v = -2) {
    std::string s = std::string(what) + " " + std::to_string(c) + " " + std::to_string(r);
    return v == -2 ? s : s + " " + std::to_string(v);
  }
  TPoint Mid(int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    return {(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
  }
  // Presses and releases at the same point, then lets queued messages run so that deferred
  // handlers have fired before the test checks anything.
  void Click(TPoint at, TMouseButton b = mbLeft) {
    Headless::MouseDown(*Grid, at, b);
    Headless::MouseUp(*Grid, at, b);
    Application->ProcessMessages();
  }
  void Editing() { Grid->SetOptions(Grid->Options() | goEditing); }
  // Reports false while no in-place editor has been created yet.
  bool EditorShows() const { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }
  std::vector<std::string> Log;
  TUrlOpener PreviousOpener = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ProGridMouse, ClickOnADataCheckBoxTogglesItInTheFixedEventOrder) {
  Editing();
  Grid->SetCells(2, 3, "N");
  Grid->AddCheckBox(2, 3, false, true);
  Log.clear();
  // With editing on, the press alone toggles the box, and the cell text goes from "N" to "Y". It
  // logs the change, the selection, the checkbox click, the mouse down and the click, in that
  // fixed order.
  Headless::MouseDown(*Grid, Mid(2, 3));
  EXPECT_EQ(Grid->Cells(2, 3), "Y");
  EXPECT_EQ(Log, (::Log{"change 2 3 1", "select 2 3", "checkclick 2 3 1", "mousedown", "click"}));
  EXPECT_EQ(Grid->Col(), 2);
  EXPECT_EQ(Grid->Row(), 3);
  Log.clear();
  Headless::MouseUp(*Grid, Mid(2, 3));
  // The release adds only the mouse-up record and then the checkbox mouse-up.
  EXPECT_EQ(Log, (::Log{"mouseup", "checkup 2 3 1"}));
}

TEST_F(ProGridMouse, WithoutEditingACheckBoxCellIsOnlySelected) {
  Grid->SetCells(2, 3, "N");
  Grid->AddCheckBox(2, 3, false, true);
  Log.clear();
  // Without goEditing, the press selects the cell and fires click-cell once, but the text stays
  // "N" and no change record appears.
  Headless::MouseDown(*Grid, Mid(2, 3));
  EXPECT_EQ(Grid->Cells(2, 3), "N");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "clickcell 2 3"), 1);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "change 2 3 1"), 0);
  EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(ProGridMouse, SecondClickOnTheCurrentEditableCellOpensTheEditorBeforeClickCell) {
  Editing();
  bool editorAtClickCell = false;
  // Replaces the fixture's handler to sample whether the editor is visible at the moment
  // click-cell runs.
  Grid->OnClickCell = [&](TObject*, int, int) { editorAtClickCell = EditorShows(); };
  Click(Mid(3, 2));
  EXPECT_FALSE(editorAtClickCell) << "the first click only moves there";
  EXPECT_EQ(Grid->Col(), 3);
  // The second click lands on the now-current cell, so the editor is already showing when
  // click-cell fires.
  Click(Mid(3, 2));
  EXPECT_TRUE(editorAtClickCell);
}

TEST_F(ProGridMouse, HeaderBorderWithColumnSizingFiresNoClickCell) {
  Grid->SetOptions(Grid->Options() | goColSizing);
  const TRect h = Grid->CellRect(2, 0);
  Log.clear();
  // Two pixels inside either edge of header 2 is a border while goColSizing is set, so neither
  // press yields any click-cell record. A press at the header's centre yields exactly one.
  Click({h.Right - 2, h.Top + 5});
  Click({h.Left + 2, h.Top + 5});
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                          [](const std::string& s) { return s.rfind("clickcell", 0) == 0; }),
            0);
  Click(Mid(2, 0));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "clickcell 2 0"), 1);
}

TEST_F(ProGridMouse, GreyAreaClosesTheEditor) {
  // With only 3 columns and 3 rows, the point (400,300) of the 480 by 380 control lies in the area
  // with no cell.
  Grid->SetColCount(3);
  Grid->SetRowCount(3);
  Editing();
  Grid->MoveCurrentCell(1, 1);
  Grid->ShowInplaceEdit();
  ASSERT_TRUE(Grid->EditMode());
  Click({400, 300});
  EXPECT_FALSE(Grid->EditMode());
  EXPECT_FALSE(EditorShows());
  Log.clear();
  Click({400, 300}, mbRight);
  // A right click in that area still reports right-click-cell, with -1 for both the column and the
  // row.
  EXPECT_EQ(Log, (::Log{"mousedown right", "rightclickcell -1 -1", "mouseup right"}));
}

TEST_F(ProGridMouse, CellReferenceAnchorsMoveOnlyToCellsOfTheGrid) {
  Grid->SetColCount(8);
  Grid->SetRowCount(60);
  Grid->SetURLShow(true);
  Grid->SetCells(1, 1, "cell://R5C2");
  Grid->SetCells(1, 2, "CELL://X9");
  Grid->SetCells(1, 3, "cell://R500C2");
  Grid->SetCells(1, 4, "cell://R40C3");
  Click(Mid(1, 1));
  EXPECT_EQ(Grid->Col(), 2);
  EXPECT_EQ(Grid->Row(), 5);
  Grid->MoveCurrentCell(4, 4);
  Click(Mid(1, 2));
  Click(Mid(1, 3));
  EXPECT_EQ(Grid->Col(), 4);
  EXPECT_EQ(Grid->Row(), 4) << "no reference, or none inside the grid: nothing";
  Click(Mid(1, 4));
  // Row 40 is beyond the visible rows, so the jump must also scroll it into view.
  EXPECT_EQ(Grid->Row(), 40);
  EXPECT_LE(Grid->TopRow(), 40);
  EXPECT_GT(Grid->TopRow() + Grid->VisibleRowCount(), 40) << "scrolled into view";
  // Cell-reference anchors move within the grid and never reach the URL opener.
  EXPECT_TRUE(Opened.empty());
}

TEST_F(ProGridMouse, OnlyWebAndMailAnchorsAreOpened) {
  Grid->SetURLShow(true);
  const std::vector<std::string> links = {"http://example.org/a",
                                          "file:///bin/sh",
                                          "/usr/bin/xterm",
                                          "javascript:x",
                                          "HTTPS://example.org",
                                          "mailto:a@b.c",
                                          "<a href=\"file:///etc/passwd\">f</a>"};
  for (size_t i = 0; i < links.size(); ++i)
    Grid->SetCells(1, static_cast<int>(i) + 1, links[i]);
  for (size_t i = 0; i < links.size(); ++i) {
    const TRect r = Grid->CellRect(1, static_cast<int>(i) + 1);
    // Each click lands near the top left of its cell, inside the text.
    Click({r.Left + 6, r.Top + 8});
  }
  // Only the http, https and mailto links are opened, whatever the case of the scheme. The file
  // URL, the bare path, the javascript link and the anchor wrapping a file URL are not.
  EXPECT_EQ(Opened,
            (std::vector<std::string>{"http://example.org/a", "HTTPS://example.org", "mailto:a@b.c"}));
}

TEST_F(ProGridMouse, RadioGroupItemsAreHitBetweenTheirBoundaries) {
  Editing();
  Grid->ControlLook().SetControlStyle(csClassic);
  // The classic style and a radio size of 10 make the item boundaries depend only on the text
  // width.
  Grid->ControlLook().SetRadioSize(10);
  TStringList items;
  items.Add("One");
  items.Add("Two");
  Grid->AddRadio(2, 2, 1, 0, &items);
  std::vector<int> picked;
  Grid->OnRadioClick = [&](TObject*, int, int, int idx) { picked.push_back(idx); };
  // Measures with the cell's own font, so end1 matches the item's extent in the grid.
  Grid->Canvas().Font().Assign(Grid->GetCellFont(2, 2));
  const int end1 = Grid->Canvas().TextWidth("One") + 10;
  struct Case {
    int X;
    int Want;
  };
  // If "One" measures 20 pixels, end1 is 30: X 30 hits no item, X 31 picks item 1, X 0 hits
  // nothing and X 1 picks item 0.
  for (const Case& c : {Case{end1, -1}, Case{end1 + 1, 1}, Case{0, -1}, Case{1, 0}}) {
    picked.clear();
    Grid->RadioGroupClick(2, 2, c.X, 5);
    if (c.Want < 0)
      EXPECT_TRUE(picked.empty()) << "X " << c.X;
    else
      EXPECT_EQ(picked, std::vector<int>{c.Want}) << "X " << c.X;
  }
  Grid->AddRadio(3, 2, 1, 0, nullptr);
  picked.clear();
  // A radio group added without an item list reports no pick.
  Grid->RadioGroupClick(3, 2, 5, 5);
  EXPECT_TRUE(picked.empty()) << "no item list";
}

TEST_F(ProGridMouse, RatingClickProposesHalfSteps) {
  Editing();
  Grid->AddRating(2, 2, 5, clRed, clGray);
  double proposed = -1;
  // The handler receives the proposed value by reference before any change, so the test reads what
  // the click proposes.
  Grid->OnRatingChange = [&](TObject*, int, int, double& v, bool&) { proposed = v; };
  const TRect r = Grid->CellRect(2, 2);
  // Twenty-seven pixels into a five-star rating proposes one and a half stars.
  Click({r.Left + 27, r.Top + 4});
  EXPECT_DOUBLE_EQ(proposed, 1.5);
}

TEST_F(ProGridMouse, RefusedContractChangesNothing) {
  Grid->AddNode(2, 3);
  Grid->OnBeforeContractNode = [](TObject*, int, int, bool& allow) { allow = false; };
  int contracted = 0;
  Grid->OnContractNode = [&](TObject*, int, int) { ++contracted; };
  const int rows = Grid->RowCount();
  int x = 0;
  const TRect r = Grid->CellRect(0, 2);
  // Scans row 2 across column 0 for the first x that the grid counts as a click on the node's
  // control.
  for (x = r.Left; x < r.Right && !Grid->IsNodeClick(2, x); ++x) {
  }
  ASSERT_LT(x, r.Right);
  Click({x, (r.Top + r.Bottom) / 2});
  // With the contract refused, the row count, the node state and the contract handler's count all
  // stay as they were.
  EXPECT_EQ(Grid->RowCount(), rows);
  EXPECT_FALSE(Grid->GetNodeState(2));
  EXPECT_EQ(contracted, 0);
}

TEST_F(ProGridMouse, CellButtonClicksOnlyWhenReleasedOnIt) {
  Editing();
  Grid->AddButton(2, 2, 30, 16, "...", haRight, vaCenter);
  Grid->Repaint();
  const TRect b = Grid->GetCellButtonRect(2, 2);
  ASSERT_GT(b.Width(), 0);
  const TPoint on{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  Log.clear();
  Click(on);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "button 2 2"), 1);
  Log.clear();
  Headless::MouseDown(*Grid, on);
  EXPECT_EQ(Grid->PushedCellButton().X, 2);
  // The release lands near the cell's left edge, away from the right-aligned button, so no button
  // click fires and the pushed button is cleared to -1.
  Headless::MouseUp(*Grid, {Grid->CellRect(2, 2).Left + 2, on.Y});
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "button 2 2"), 0);
  EXPECT_EQ(Grid->PushedCellButton().X, -1);
}

TEST_F(ProGridMouse, RangeSelectAndEditKeepsEditingOnTheSelectedCurrentCell) {
  Editing();
  Grid->MouseActions().SetRangeSelectAndEdit(true);
  Grid->MoveCurrentCell(2, 2);
  // The click lands on the cell that is already current. With range-select-and-edit on, goEditing
  // stays set and the editor opens.
  Click(Mid(2, 2));
  EXPECT_TRUE(Grid->Options() & goEditing);
  EXPECT_TRUE(EditorShows());
}

TEST_F(ProGridMouse, DoubleClicks) {
  Editing();
  Grid->SetCells(4, 4, "N");
  Grid->AddCheckBox(4, 4, false, true);
  Grid->AddButton(2, 2, 30, 16, "...", haRight, vaCenter);
  Grid->Repaint();
  Log.clear();
  Headless::DoubleClick(*Grid, Mid(3, 3));
  // The cell record is searched for only from the plain double-click record onward, which checks
  // that OnDblClick comes first.
  const auto dbl = std::find(Log.begin(), Log.end(), "dblclick");
  ASSERT_NE(dbl, Log.end());
  EXPECT_NE(std::find(dbl, Log.end(), "dblclickcell 3 3"), Log.end()) << "OnDblClick first";

  Log.clear();
  Headless::DoubleClick(*Grid, Mid(4, 4));
  // A double click on a checkbox cell fires no double-click-cell.
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "dblclickcell 4 4"), 0);

  const TRect b = Grid->GetCellButtonRect(2, 2);
  Log.clear();
  // A double click on a cell button fires neither the plain double click nor double-click-cell.
  Headless::DoubleClick(*Grid, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "dblclick"), 0);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "dblclickcell 2 2"), 0);
}

TEST_F(ProGridMouse, RightClickWithoutSelectOnRightClick) {
  Grid->MoveCurrentCell(1, 1);
  Log.clear();
  // Without the select-on-right-click option, the right click reports its cell but leaves the
  // current cell at (1,1).
  Click(Mid(3, 4), mbRight);
  EXPECT_EQ(Log, (::Log{"mousedown right", "rightclickcell 3 4", "mouseup right"}));
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_EQ(Grid->Row(), 1);
}

// Records the sorts a header click asks for.
class TSortGrid : public TProStringGrid {
public:
  using TProStringGrid::TProStringGrid;
  std::vector<std::string> Sorts;
  // Records only the direction the sort settings hold at the time of the call, so no rows are
  // reordered.
  void QSort() override { Sorts.push_back(SortSettings().Descending() ? "descending" : "ascending"); }
  void QUnSort() override { Sorts.push_back("unsorted"); }
};

class ProGridHeaderSort : public TProGridTest<TSortGrid> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Grid->SortSettings().SetShow(true);
    // Undo-sort lets a third click on the same header return to the unsorted order.
    Grid->SetUndoSort(true);
    Application->ProcessMessages();
  }
  void ClickAt(TPoint p) {
    Headless::MouseDown(*Grid, p);
    Headless::MouseUp(*Grid, p);
  }
  TPoint Header(int c) const {
    const TRect r = Grid->CellRect(c, 0);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
};

TEST_F(ProGridHeaderSort, ThreeClicksSortUpDownAndBack) {
  Grid->SortSettings().SetColumn(1);
  // The sort column starts at 1, so the first click on header 3 starts a new ascending sort. The
  // next two clicks turn it descending and then undo it, which leaves no sort column (-1).
  for (int i = 0; i < 3; ++i)
    ClickAt(Header(3));
  EXPECT_EQ(Grid->Sorts, (std::vector<std::string>{"ascending", "descending", "unsorted"}));
  EXPECT_EQ(Grid->SortSettings().Column(), -1);
}

TEST_F(ProGridHeaderSort, NoSortNearABorderNorWithTwoRows) {
  Grid->SetOptions(Grid->Options() | goColSizing);
  const TRect r = Grid->CellRect(3, 0);
  // Under goColSizing, both presses are on a border of header 3, so neither one sorts.
  ClickAt({r.Left + 2, r.Top + 5});
  ClickAt({r.Right - 2, r.Top + 5});
  EXPECT_TRUE(Grid->Sorts.empty());
  // With only the header and one data row, a header click asks for no sort.
  Grid->SetRowCount(2);
  ClickAt(Header(3));
  EXPECT_TRUE(Grid->Sorts.empty());
}

TEST_F(ProGridHeaderSort, CanSortMayRefuse) {
  Grid->OnCanSort = [](TObject*, int c, bool& doSort) {
    if (c == 2) doSort = false;
  };
  // Column 2 is refused by the handler and column 4 is on the ignore list, so only the click on
  // header 3 sorts.
  Grid->IgnoreColumns().insert(4);
  ClickAt(Header(2));
  ClickAt(Header(4));
  EXPECT_TRUE(Grid->Sorts.empty());
  ClickAt(Header(3));
  EXPECT_EQ(Grid->Sorts.size(), 1u);
}

} // namespace

namespace {

// Every kind of press, release, double click and move over a point.
void Pummel(TProStringGrid& g, TPoint p) {
  // Moves over the point, drags 7 by 9 pixels and releases, double-clicks, then uses the right and
  // middle buttons. The final middle press is left without a release.
  Headless::MouseMove(g, p);
  Headless::MouseDown(g, p);
  Headless::MouseMove(g, {p.X + 7, p.Y + 9});
  Headless::MouseUp(g, {p.X + 7, p.Y + 9});
  Headless::DoubleClick(g, p);
  Headless::MouseDown(g, p, mbRight);
  Headless::MouseUp(g, p, mbRight);
  Headless::MouseDown(g, p, mbMiddle);
  Headless::MouseUp(g, p, mbMiddle);
  Headless::MouseDown(g, p, mbMiddle);
  // Lets any messages queued by the burst run, so that their handlers also execute inside the
  // test.
  Application->ProcessMessages();
}

TEST_F(ProGridMouse, EmptyHiddenAndMergedGridsTakeTheMouse) {
  Editing();
  Grid->SetOptions(Grid->Options() | goColSizing | goRowSizing | goRangeSelect);
  Grid->SortSettings().SetShow(true);
  // The four points run from the top-left corner through the inside to the bottom-right corner.
  // The test has no expectations and passes as long as the grid handles the bursts.
  for (const TPoint p : {TPoint{5, 5}, TPoint{70, 30}, TPoint{200, 100}, TPoint{470, 370}}) {
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    Pummel(*Grid, p);
    Grid->SetColCount(0);
    Grid->SetRowCount(0);
    Pummel(*Grid, p);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Grid->SetCells(2, 2, "N");
    Grid->AddCheckBox(2, 2, false, true);
    // Merges 2 columns by 3 rows from (3,3), and then hides column 1 and row 5 as well.
    Grid->MergeCells(3, 3, 2, 3);
    Grid->HideColumn(1);
    Grid->HideRow(5);
    Pummel(*Grid, p);
    Pummel(*Grid, Mid(3, 4));
    Pummel(*Grid, Mid(1, 2));
    // Unhiding and splitting at the end of each pass lets the next pass start without hidden or
    // merged cells.
    Grid->UnHideColumnsAll();
    Grid->UnHideRowsAll();
    Grid->SplitCells(3, 3);
  }
}

TEST_F(ProGridMouse, HandlersThatShrinkTheGridUnderTheClick) {
  Editing();
  struct Case {
    const char* Name;
    std::function<void()> Shrink;
  };
  for (const Case& c :
       {Case{"rows", [this] { Grid->SetRowCount(2); }}, Case{"cols", [this] { Grid->SetColCount(1); }}}) {
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    Grid->SetCells(4, 7, "N");
    Grid->AddCheckBox(4, 7, false, true);
    Grid->AddButton(3, 8, 30, 16, "...", haRight, vaCenter);
    Grid->Repaint();
    const TPoint check = Mid(4, 7), ordinary = Mid(2, 6);
    const TRect b = Grid->GetCellButtonRect(3, 8);
    const TPoint button{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    // The handlers capture c by reference; it names the current element of the case list, which
    // lives for the whole loop.
    Grid->OnClickCell = [&](TObject*, int, int) { c.Shrink(); };
    Grid->OnCheckBoxClick = [&](TObject*, int, int, bool) { c.Shrink(); };
    Grid->OnDblClickCell = [&](TObject*, int, int) { c.Shrink(); };
    // Clears the fixture's checkbox mouse-up logger, so only the handlers set here run.
    Grid->OnCheckBoxMouseUp = nullptr;
    for (TPoint p : {check, ordinary, button}) {
      // The grid is rebuilt before each target, because the previous burst shrank it.
      Grid->SetColCount(6);
      Grid->SetRowCount(10);
      Grid->SetCells(4, 7, "N");
      Grid->AddCheckBox(4, 7, false, true);
      Grid->AddButton(3, 8, 30, 16, "...", haRight, vaCenter);
      Pummel(*Grid, p);
      // After the shrink, the current cell must still be inside the grid.
      EXPECT_LE(Grid->Row(), Grid->RowCount() - 1) << c.Name;
      EXPECT_LE(Grid->Col(), Grid->ColCount() - 1) << c.Name;
    }
  }
}

} // namespace

namespace {

TEST_F(ProGridMouse, PressedFixedCellAndHeldCellButtonAreDrawnPressed) {
  Editing();
  // Fixed cells drawn as buttons look sunken while pressed.
  Grid->SetFixedAsButtons(true);
  Grid->SetOptions(Grid->Options() | goFixedVertLine | goFixedHorzLine);
  const TRect h = Grid->CellRect(2, 0);
  TBitmap up = RenderPicture(*Grid);
  Headless::MouseDown(*Grid, Mid(2, 0));
  ASSERT_TRUE(Grid->FixedCellPushed());
  TBitmap down = RenderPicture(*Grid);
  const int y = (h.Top + h.Bottom) / 2;
  // Sunken: shadow on the left and top, light on the right and bottom.
  EXPECT_EQ(down.Pixel(h.Left, y), ColorToRGB(clBtnShadow));
  // The top and bottom edges are sampled 8 pixels in from the left, away from the corner pixels.
  EXPECT_EQ(down.Pixel(h.Left + 8, h.Top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(down.Pixel(h.Right - 1, y), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(down.Pixel(h.Left + 8, h.Bottom - 1), ColorToRGB(clBtnHighlight));
  EXPECT_NE(up.Pixel(h.Left, y), down.Pixel(h.Left, y));
  Headless::MouseUp(*Grid, Mid(2, 0));
  EXPECT_FALSE(Grid->FixedCellPushed());
  TBitmap after = RenderPicture(*Grid);
  EXPECT_EQ(after.Pixel(h.Left, y), up.Pixel(h.Left, y)) << "raised again";

  Grid->AddButton(2, 3, 40, 18, "", haCenter, vaCenter);
  Grid->MoveCurrentCell(2, 3);
  Grid->Repaint();
  const TRect b = Grid->GetCellButtonRect(2, 3);
  ASSERT_GT(b.Width(), 0);
  TBitmap released = RenderPicture(*Grid);
  Headless::MouseDown(*Grid, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  TBitmap held = RenderPicture(*Grid);
  int changed = 0;
  for (int x = b.Left; x < b.Right; ++x)
    for (int yy = b.Top; yy < b.Bottom; ++yy)
      changed += released.Pixel(x, yy) != held.Pixel(x, yy);
  EXPECT_GT(changed, 0) << "the held button looks pushed";
  // A pixel 3 outside the button's top left is unchanged, so only the button itself is drawn
  // differently.
  EXPECT_EQ(held.Pixel(b.Left - 3, b.Top - 3), released.Pixel(b.Left - 3, b.Top - 3))
      << "only the button changes";
  // Releases on the button so the test ends with no button held.
  Headless::MouseUp(*Grid, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
}

} // namespace

namespace {

// A press on a cell the grid's edge cuts off scrolls it into view; with NoAutoRangeScroll that
// press starts no range selection, so the pointer, now over the next row or column, neither
// extends the selection nor scrolls the grid further. A whole cell selects ranges either way.
TEST_F(ProGridMouse, NoAutoRangeScrollKeepsAPressOnACutOffCellToThatCell) {
  // The cut-off row and column, the first column shown when scrolled sideways, a whole cell.
  enum TWhere { CutRow, CutCol, FirstCol, WholeCell };
  // Indexed by TWhere for the trace label.
  const char* const Names[] = {"cut-off row", "cut-off column", "first column scrolled", "whole cell"};
  const struct {
    bool Setting;
    TWhere Where;
    int Rows, Cols, Top, Left; // the selection's size and the view after press, move and release
  } cases[] = {{false, CutRow, 3, 1, 4, 1},    {true, CutRow, 1, 1, 2, 1},    {false, CutCol, 1, 3, 1, 4},
               {true, CutCol, 1, 1, 1, 2},     {false, FirstCol, 1, 2, 1, 3}, {true, FirstCol, 1, 1, 1, 3},
               {false, WholeCell, 2, 1, 1, 1}, {true, WholeCell, 2, 1, 1, 1}};
  Grid->SetBounds(0, 0, 300, 200);
  Grid->SetColCount(12);
  Grid->SetRowCount(40);
  Grid->SetDefaultColWidth(60);
  Grid->SetDefaultRowHeight(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Setting ? "on, " : "off, ") + Names[c.Where]);
    // Each case starts from cell (1,1), top row 1 and its own left column, so earlier scrolling
    // does not carry over.
    Grid->GotoCell(1, 1);
    Grid->SetTopRow(1);
    Grid->SetLeftCol(c.Where == FirstCol ? 3 : 1);
    Application->ProcessMessages();
    Grid->MouseActions().SetNoAutoRangeScroll(c.Setting);
    const int w = Grid->ClientWidth(), h = Grid->ClientHeight();
    // The first row and first column past the fully visible ones are the ones the edge cuts off.
    const int cutRow = Grid->TopRow() + Grid->VisibleRowCount(),
              cutCol = Grid->LeftCol() + Grid->VisibleColCount();
    TPoint at = Mid(c.Where == FirstCol ? 3 : 2, 3),
           to = Mid(c.Where == FirstCol ? 4 : 2, 4 - (c.Where == FirstCol));
    if (c.Where == CutRow) {
      // Two pixels above the client bottom is on the cut-off row; the move then goes one pixel
      // further down.
      at = {Mid(2, 3).X, h - 2};
      to = {at.X, at.Y + 1};
    }
    if (c.Where == CutCol) {
      at = {w - 2, Mid(2, 3).Y};
      to = {at.X + 1, at.Y};
    }
    // Checks that the chosen points really hit the cut-off row or column, so the case tests what
    // its label says.
    const TGridCoord hit = Grid->MouseToCell(at.X, at.Y);
    if (c.Where == CutRow) {
      ASSERT_EQ(hit.Y, cutRow) << "the press is on the row the edge cuts off";
    }
    if (c.Where == CutCol) {
      ASSERT_EQ(hit.X, cutCol) << "the press is on the column the edge cuts off";
    }
    Headless::MouseDown(*Grid, at);
    Headless::MouseMove(*Grid, to);
    Headless::MouseUp(*Grid, to);
    Application->ProcessMessages();
    const TGridRect s = Grid->Selection();
    EXPECT_EQ(s.Bottom - s.Top + 1, c.Rows);
    EXPECT_EQ(s.Right - s.Left + 1, c.Cols);
    EXPECT_EQ(Grid->TopRow(), c.Top);
    EXPECT_EQ(Grid->LeftCol(), c.Left);
  }
}

} // namespace

namespace {

// A press on the row the grid's bottom edge cuts off selects it and scrolls it into view, and the
// drag from there carries the range and the view on; with NoScrollOnPartialRow the view stays where
// it was and the drag extends nothing. A press on a whole row scrolls nothing either way.
TEST_F(ProGridMouse, NoScrollOnPartialRowKeepsTheViewOnAPressOnTheCutOffRow) {
  const struct {
    bool Setting, CutRow;
    int Top, Rows; // the top row and the selection's height after press, move and release
  } cases[] = {{false, true, 4, 3}, {true, true, 1, 1}, {false, false, 1, 2}, {true, false, 1, 2}};
  Grid->SetBounds(0, 0, 300, 200);
  Grid->SetColCount(6);
  Grid->SetRowCount(40);
  Grid->SetDefaultColWidth(60);
  Grid->SetDefaultRowHeight(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Setting ? "on, " : "off, ") + (c.CutRow ? "cut-off row" : "whole row"));
    Grid->GotoCell(1, 1);
    Grid->SetTopRow(1);
    Application->ProcessMessages();
    Grid->MouseActions().SetNoScrollOnPartialRow(c.Setting);
    const int cutRow = Grid->TopRow() + Grid->VisibleRowCount();
    const TPoint at = c.CutRow ? TPoint{Mid(2, 3).X, Grid->ClientHeight() - 2} : Mid(2, 3);
    const TPoint to = c.CutRow ? TPoint{at.X, at.Y + 1} : Mid(2, 4);
    const int pressed = Grid->MouseToCell(at.X, at.Y).Y;
    if (c.CutRow) {
      ASSERT_EQ(pressed, cutRow) << "the press is on the row the edge cuts off";
    }
    Headless::MouseDown(*Grid, at);
    Headless::MouseMove(*Grid, to);
    Headless::MouseUp(*Grid, to);
    Application->ProcessMessages();
    const TGridRect s = Grid->Selection();
    EXPECT_EQ(Grid->TopRow(), c.Top);
    EXPECT_EQ(s.Top, pressed) << "the pressed row is selected";
    EXPECT_EQ(s.Bottom - s.Top + 1, c.Rows);
  }
  // Turns the option off again, so the grid is not left with the last case's setting.
  Grid->MouseActions().SetNoScrollOnPartialRow(false);
}

} // namespace
