// The base grid's cell model: texts through merged areas and display events, cell properties
// made on demand and owned by the grid, and cells outside the grid left alone.
#include "BaseGridFixture.h"

#include "controls/ProUtilCellText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

TEST_F(BaseGridTest, NewGridDefaults) {
  TBaseGridForm f;
  TBaseGrid& g = *f.Grid;
  EXPECT_FALSE(g.DefaultDrawing());
  g.SetDefaultDrawing(true);
  EXPECT_TRUE(g.DefaultDrawing());
  // The grid's DefaultDrawing flag is kept apart from the platform grid's, which stays false.
  EXPECT_FALSE(g.TCustomGrid::DefaultDrawing()) << "the platform grid never draws the cells itself";
  EXPECT_EQ(g.GridLineWidth(), 1);
  EXPECT_EQ(g.TGridCore::GridLineWidth(), 0) << "lines take no room between cells";
  EXPECT_EQ(g.GridLineColor(), 0xC0C0C0u);
  EXPECT_EQ(g.GridFixedLineColor(), 0x808080u);
  EXPECT_EQ(g.PaintID() >= 1, true);
  EXPECT_FALSE(g.HideLastRow());
  EXPECT_EQ(g.NormalRowCount(), 0);
  EXPECT_EQ(g.UndoRedo(), nullptr);
  EXPECT_TRUE(g.WordWrap());
  EXPECT_FALSE(g.ActiveRowShow());
  EXPECT_EQ(g.ActiveRowColor(), clInfoBk);
  EXPECT_EQ(g.ActiveRowColorTo(), clNone);
  EXPECT_EQ(g.ActiveRowMirrorColor(), clNone);
  EXPECT_EQ(g.ActiveRowMirrorColorTo(), clNone);
  EXPECT_EQ(g.SelectionStyle(), ssDefault);
  EXPECT_EQ(g.HoverRowIdx(), -1);
  EXPECT_FALSE(g.HoverRow());
  EXPECT_EQ(g.HoverRowCells().Bits(), 0b101u);
  EXPECT_EQ(g.HoverRowColor(), clInfoBk);
  EXPECT_EQ(g.HoverRowColorTo(), clNone);
  EXPECT_TRUE(g.ShowSel());
  EXPECT_FALSE(g.HasCellProps());
  EXPECT_EQ(g.MergeCount(), 0);
}

TEST_F(BaseGridTest, NewPropertiesTakeTheCellDefaults) {
  TBaseGridForm f;
  f.Grid->SetColor(clYellow);
  f.Grid->SetWordWrap(false);
  f.Grid->Font().SetName("Courier New");
  EXPECT_FALSE(f.Grid->HasCellProperties(2, 3));
  // Properties made on first request copy the grid's colour, word wrap and font as they stand at
  // that moment, so the settings above show in p.
  TCellProperties* p = f.Grid->CellProperties(2, 3);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(f.Grid->HasCellProperties(2, 3));
  EXPECT_TRUE(f.Grid->HasCellProps());
  EXPECT_EQ(f.Grid->CellProperties(2, 3), p) << "made once";
  EXPECT_EQ(p->Alignment(), taLeftJustify);
  EXPECT_EQ(p->VAlignment(), vtaTop);
  EXPECT_FALSE(p->WordWrap());
  EXPECT_EQ(p->FontName(), "Courier New");
  EXPECT_EQ(p->BrushColor(), clYellow);
  EXPECT_EQ(p->BrushColorTo(), clNone);
  // Spans of -1 and the owner column and row 2,3 are the values a cell that is not merged gets.
  EXPECT_EQ(p->CellSpanX(), -1);
  EXPECT_EQ(p->CellSpanY(), -1);
  EXPECT_TRUE(p->IsBaseCell());
  EXPECT_EQ(p->Editor(), edNormal);
  EXPECT_EQ(p->CalcType(), acNONE);
  EXPECT_EQ(p->OwnerCol(), 2);
  EXPECT_EQ(p->OwnerRow(), 3);
  EXPECT_EQ(p->PaintID(), 0);
}

TEST_F(BaseGridTest, TextsGoThroughMergedAreasToTheBaseCell) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  g.SetCells(4, 3, "hidden under the area");
  // The merged area is 2x2 with base cell 3,2, covering 3..4 by 2..3, so cell 4,3 falls under it.
  g.MergeCells(3, 2, 2, 2);
  g.SetCells(3, 2, "base");
  for (auto [c, r] : {std::pair{3, 2}, {4, 2}, {3, 3}, {4, 3}})
    EXPECT_EQ(g.Cells(c, r), "base") << c << "," << r;
  g.TextChanged.clear();
  // A write to a covered cell goes to the base cell. Only the base cell is reported through
  // TextChanged, and the raw text underneath stays.
  g.SetCells(4, 3, "written through a covered cell");
  EXPECT_EQ(g.GridCells(3, 2), "written through a covered cell");
  EXPECT_EQ(g.GridCells(4, 3), "hidden under the area") << "the raw text stays";
  EXPECT_EQ(g.TextChanged, (std::vector<std::pair<int, int>>{{3, 2}}));
  g.SplitCells(4, 3);
  EXPECT_EQ(g.Cells(4, 3), "hidden under the area") << "it shows again after the split";
  g.SetCells(1, 1, "plain");
  EXPECT_EQ(g.Cells(1, 1), "plain");
  EXPECT_FALSE(g.HasCellProperties(1, 1)) << "a plain write makes no properties";
}

TEST_F(BaseGridTest, DisplayEventsBelowNormalRowCountOnly) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  // Rows below 5 pass through the display events; row 5 and beyond return the raw text.
  g.SetNormalRowCount(5);
  g.SetCells(1, 4, "raw");
  g.SetCells(1, 5, "raw");
  g.OnGetDisplText = [](TObject*, int c, int r, std::string& v) { v = "shown " + v; };
  EXPECT_EQ(g.Cells(1, 4), "shown raw");
  EXPECT_EQ(g.Cells(1, 5), "raw") << "at NormalRowCount: no event";
  EXPECT_EQ(g.GridCells(1, 4), "raw");

  g.OnGetDisplWideText = [](TObject*, int c, int r, std::string& v) {};
  // Once OnGetDisplWideText is set, Cells returns the wide encoding of the text after both events,
  // even when the wide handler changes nothing.
  EXPECT_EQ(g.Cells(1, 4), EncodeWideCellText("shown raw")) << "the wide form even for plain text";
  EXPECT_EQ(g.Cells(1, 5), "raw");
  g.OnGetDisplWideText = [](TObject*, int c, int r, std::string& v) { v += "!"; };
  EXPECT_EQ(DecodeWideCellText(g.Cells(1, 4)), "shown raw!");
}

TEST_F(BaseGridTest, LastRowChangedOnlyForTheHiddenLastRow) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  // Row 19 is the last row of the fixture's grid. LastRowChanges counts writes to it only while
  // HideLastRow is on.
  g.SetCells(1, 19, "a");
  EXPECT_EQ(g.LastRowChanges, 0) << "not while the last row shows";
  g.SetHideLastRow(true);
  g.SetCells(1, 18, "b");
  EXPECT_EQ(g.LastRowChanges, 0);
  g.SetCells(1, 19, "c");
  EXPECT_EQ(g.LastRowChanges, 1);
}

// Whole rows written and read at once end as the same cells, and read as the same texts, as
// their cells written and read one by one, whatever stands in the row.
TEST_F(BaseGridTest, WholeRowsReadAndWriteAsTheirCells) {
  const std::vector<int> cols = {1, 2, 3, 4, 5, 6};
  const struct {
    const char* Name;
    int Row;
    std::function<void(TTestBaseGrid&)> Setup;
    std::vector<int> Cols;
  } cases[] = {
      {"plain", 3, [](TTestBaseGrid&) {}, cols},
      {"a column outside the grid", 3, [](TTestBaseGrid&) {}, {1, 2, 11}},
      {"merged area over two written cells", 3, [](TTestBaseGrid& g) { g.MergeCells(2, 3, 2, 1); }, cols},
      {"merged area reaching in from above", 3, [](TTestBaseGrid& g) { g.MergeCells(4, 2, 1, 2); }, cols},
      {"properties of a cell", 3, [](TTestBaseGrid& g) { g.CellProperties(5, 3); }, cols},
      {"display events", 3,
       [](TTestBaseGrid& g) {
         g.SetNormalRowCount(10);
         g.OnGetDisplText = [](TObject*, int c, int, std::string& v) { v += c == 2 ? "!" : ""; };
       },
       cols},
      {"hidden last row", 19, [](TTestBaseGrid& g) { g.SetHideLastRow(true); }, cols},
  };
  // Column c is written with texts[c]; index 0 is never used since columns start at 1. Column 11
  // lies outside the grid, whose columns run 0 to 9.
  const std::vector<std::string_view> texts = {"x", "a", "", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  for (const auto& c : cases) {
    TBaseGridForm rows, cells;
    // Two twin grids get the same setup. One is written by whole row and the other cell by cell,
    // then they are compared.
    for (TTestBaseGrid* g : {rows.Grid, cells.Grid}) {
      c.Setup(*g);
      // "old" stands in columns 2 and 6 so both an overwrite and an empty text over old text are
      // covered.
      g->SetCells(2, c.Row, "old");
      g->SetCells(6, c.Row, "old");
    }
    rows.Grid->SetRowCells(c.Row, texts, c.Cols);
    for (int col : c.Cols)
      cells.Grid->SetCells(col, c.Row, std::string(texts[static_cast<std::size_t>(col)]));
    // The row above is compared too, for the area that reaches in from above. The loop stops at
    // row 19, the last row.
    for (int r = c.Row - 1; r <= c.Row && r < 20; ++r)
      for (int col = 0; col < 10; ++col)
        EXPECT_EQ(rows.Grid->GridCells(col, r), cells.Grid->GridCells(col, r))
            << c.Name << " " << col << "," << r;
    EXPECT_EQ(rows.Grid->LastRowChanges > 0, cells.Grid->LastRowChanges > 0) << c.Name;
    EXPECT_EQ(rows.Grid->TextChanged.empty(), cells.Grid->TextChanged.empty()) << c.Name;
    std::vector<std::string> read = {"before"};
    // Ten display texts are appended after what is already in the vector, so "before" stays at
    // index 0.
    rows.Grid->AppendRowCells(c.Row, 10, read);
    ASSERT_EQ(read.size(), 11u) << c.Name;
    EXPECT_EQ(read[0], "before") << c.Name;
    for (int col = 0; col < 10; ++col)
      EXPECT_EQ(read[static_cast<std::size_t>(col) + 1], rows.Grid->Cells(col, c.Row))
          << c.Name << " " << col;
  }
}

TEST_F(BaseGridTest, AWholeRowWrittenRepaintsWhenItChangesAndShows) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  const std::vector<std::string_view> texts = {"", "a", "b"};
  const std::vector<int> cols = {1, 2};
  const TRect row = g.CellRect(1, 3);
  // True when any invalidated rectangle overlaps cell 1,3's rectangle.
  auto repainted = [&] {
    for (const TRect& r : g.Invalidated)
      if (r.Top < row.Bottom && r.Bottom > row.Top && r.Left < row.Right && r.Right > row.Left) return true;
    return false;
  };
  g.Invalidated.clear();
  g.SetRowCells(3, texts, cols);
  EXPECT_TRUE(repainted()) << "new texts show";
  g.Invalidated.clear();
  g.SetRowCells(3, texts, cols);
  EXPECT_FALSE(repainted()) << "the same texts again change nothing on screen";
}

TEST_F(BaseGridTest, ObjectsOnAnEmptyCellLeaveItEmpty) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  TObject user;
  // The user object is stored in the cell's properties without giving the cell any text.
  g.SetObjects(2, 2, &user);
  EXPECT_EQ(g.Objects(2, 2), &user);
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(g.Objects(3, 3), nullptr);
  EXPECT_FALSE(g.HasCellProperties(3, 3)) << "reading makes nothing";
  g.SetCells(5, 5, "kept");
  g.SetObjects(5, 5, &user);
  EXPECT_EQ(g.Cells(5, 5), "kept");
  // Properties taken out before the cell is cleared are the taker's; the cell is left bare.
  std::unique_ptr<TCellProperties> moved = g.TakeCellProperties(5, 5);
  ASSERT_NE(moved, nullptr);
  g.ClearCell(5, 5);
  EXPECT_EQ(g.Cells(5, 5), "");
  EXPECT_EQ(g.GridObjects(5, 5), nullptr);
  EXPECT_EQ(g.GraphicObjects(5, 5), nullptr);
  EXPECT_EQ(moved->CellObject(), &user);
  EXPECT_EQ(g.TakeCellProperties(5, 5), nullptr) << "nothing left to take";
  EXPECT_EQ(g.TakeCellProperties(-1, 5), nullptr);
}

// Clearing frees what the cells still hold (with the graphics they own), so a cleared cell never
// keeps properties nobody frees; a caller's object stays the caller's.
TEST_F(BaseGridTest, ClearingFreesThePropertiesStillHeld) {
  // TCountedGraphic::Alive counts live graphics: 5 in column 2, 5 in row 6 and 1 at 1,1 make the
  // 11 below.
  ASSERT_EQ(TCountedGraphic::Alive, 0);
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  TObject user;
  for (int i = 0; i < 5; ++i) {
    g.SetGraphicObjects(2, i, new TCountedGraphic);     // column 2, rows 0..4
    g.SetGraphicObjects(i + 4, 6, new TCountedGraphic); // row 6, columns 4..8
    g.SetCells(2, i, "c" + std::to_string(i));
    g.SetCells(i + 4, 6, "r" + std::to_string(i));
  }
  g.SetGraphicObjects(1, 1, new TCountedGraphic);
  g.SetObjects(1, 2, &user);
  EXPECT_EQ(TCountedGraphic::Alive, 11);

  g.ClearCell(1, 1);
  g.ClearCell(1, 2);
  // Only 1,1's graphic is freed; cell 1,2 held only the caller's object, which is not freed.
  EXPECT_EQ(TCountedGraphic::Alive, 10);
  EXPECT_FALSE(g.HasCellProperties(1, 1));
  EXPECT_FALSE(g.HasCellProperties(1, 2));
  // Column 2 and row 6 (columns 4..8) do not overlap, so each clear frees exactly five graphics.
  g.ClearColCells(2);
  EXPECT_EQ(TCountedGraphic::Alive, 5);
  g.ClearRowCells(6);
  EXPECT_EQ(TCountedGraphic::Alive, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.Cells(2, i), "");
    EXPECT_EQ(g.Cells(i + 4, 6), "");
    EXPECT_FALSE(g.HasCellProperties(2, i));
  }
  // Outside the grid: nothing.
  for (int bad : {-1, 10, 20, 1 << 30}) {
    g.ClearCell(bad, 1);
    g.ClearCell(1, bad);
    g.ClearColCells(bad);
    g.ClearRowCells(bad);
  }

  // A merged area cleared cell by cell leaves no properties behind.
  g.MergeCells(3, 3, 2, 2);
  g.SetCells(3, 3, "area");
  for (auto [c, r] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}})
    g.ClearCell(c, r);
  for (auto [c, r] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}}) {
    EXPECT_FALSE(g.HasCellProperties(c, r));
    EXPECT_EQ(g.Cells(c, r), "");
  }
}

// Every cell operation that would reach outside the store: nothing happens, nothing breaks.
TEST_F(BaseGridTest, CellsOutsideTheGridAreLeftAlone) {
  TBaseGridForm f;
  TTestBaseGrid& g = *f.Grid;
  // The red brush and the merge count are checked at the end to show that the refused calls
  // changed nothing.
  g.CellProperties(1, 1)->SetBrushColor(clRed);
  g.MergeCells(2, 2, 2, 2);
  const int merges = g.MergeCount();
  const std::pair<int, int> cells[] = {{-1, 1},     {1, -1},      {10, 1},       {1, 20},
                                       {100000, 5}, {5, 1 << 30}, {-1000, -1000}};
  TObject user;
  for (auto [c, r] : cells) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    EXPECT_EQ(g.CellProperties(c, r), nullptr);
    EXPECT_FALSE(g.HasCellProperties(c, r));
    auto props = std::make_unique<TCellProperties>(&g, 0, 0);
    g.SetCellProperties(c, r, std::move(props)); // refused: freed, not kept
    g.SetObjects(c, r, &user);
    EXPECT_EQ(g.Objects(c, r), nullptr);
    // The grid refuses the graphic outside, so the test deletes it itself; Alive of 0 at the end
    // confirms nothing was kept.
    auto* graphic = new TCountedGraphic;
    g.SetGraphicObjects(c, r, graphic);
    EXPECT_EQ(g.GraphicObjects(c, r), nullptr);
    delete graphic;
    g.SetCells(c, r, "x");
    EXPECT_EQ(g.Cells(c, r), "");
    g.MergeCells(c, r, 2, 2);
    g.SplitCells(c, r);
    g.FreeCellProperties(c, r);
    EXPECT_FALSE(g.IsMergedCell(c, r));
    EXPECT_EQ(g.CellSpan(c, r), (TPoint{0, 0}));
  }
  // Areas reaching over the edge are refused whole.
  for (auto [c, r, sx, sy] :
       {std::tuple{9, 1, 2, 1}, {1, 19, 1, 2}, {8, 18, 3, 3}, {1, 1, 0, 2}, {1, 1, 2, -1}})
    g.MergeCells(c, r, sx, sy);
  EXPECT_EQ(g.MergeCount(), merges);
  EXPECT_FALSE(g.HasCellProperties(9, 1));
  EXPECT_FALSE(g.IsMergedCell(1, 19));
  EXPECT_EQ(g.CellProperties(1, 1)->BrushColor(), clRed);
  EXPECT_EQ(g.CellSpan(3, 3), (TPoint{1, 1}));
  EXPECT_EQ(TCountedGraphic::Alive, 0);
}

TEST_F(BaseGridTest, PropertiesGoWithTheirRowsColumnsAndGrid) {
  ASSERT_EQ(TCountedGraphic::Alive, 0);
  {
    TBaseGridForm f;
    TTestBaseGrid& g = *f.Grid;
    // Each graphic is given to the cell's properties, which the grid then owns.
    auto give = [&](int c, int r) { g.SetGraphicObjects(c, r, new TCountedGraphic); };
    give(1, 19);
    give(1, 18);
    give(9, 1);
    give(2, 5);
    give(3, 3);
    give(4, 4);
    EXPECT_EQ(TCountedGraphic::Alive, 6);
    g.SetRowCount(19); // row 19 leaves
    EXPECT_EQ(TCountedGraphic::Alive, 5);
    g.DeleteRow(5); // row 5 leaves; rows below move up
    EXPECT_EQ(TCountedGraphic::Alive, 4);
    // Row 5 was removed, so the graphic from row 18 now answers at row 17.
    EXPECT_NE(g.GraphicObjects(1, 17), nullptr) << "row 18 moved up";
    g.SetColCount(9); // column 9 leaves
    EXPECT_EQ(TCountedGraphic::Alive, 3);
    g.SetColCount(10);
    EXPECT_FALSE(g.HasCellProperties(9, 1)) << "a column come back is new";
    // The old graphic at 3,3 is freed, so the count stays at 3.
    g.SetGraphicObjects(3, 3, new TCountedGraphic); // replaces the one the cell owned
    EXPECT_EQ(TCountedGraphic::Alive, 3);
    // Setting null properties frees 4,4's properties and its graphic.
    g.SetCellProperties(4, 4, nullptr);
    EXPECT_EQ(TCountedGraphic::Alive, 2);
    TObject user; // a caller's object is never the grid's to free
    g.SetGraphicObjects(6, 6, &user);
    g.FreeCellProperties(6, 6);
  }
  // The two left, at 1,17 and 3,3, are freed with the grid.
  EXPECT_EQ(TCountedGraphic::Alive, 0) << "the grid frees the rest";
}

// A descendant that hides columns keeps their cells behind the displayed ones.
class THidingGrid : public TTestBaseGrid {
public:
  using TTestBaseGrid::TTestBaseGrid;
  // Counts the columns hidden behind the displayed ones. TotalColCount adds them, and that total
  // is used as the cell capacity.
  int Hidden = 0;
  int TotalColCount() const override { return ColCount() + Hidden; }
  void HideLast() {
    ++Hidden;
    // Capacity grows before ColCount shrinks, so the hidden column's cells are not dropped as they
    // were by SetColCount(9) in the test above.
    SetCellCapacity(TotalColCount());
    SetColCount(ColCount() - 1);
  }
};

TEST_F(BaseGridTest, HiddenColumnsKeepTheirProperties) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  auto* g = new THidingGrid(form.get());
  g->SetParent(form.get());
  g->SetColCount(5);
  g->SetRowCount(5);
  g->CellProperties(4, 2)->SetEditor(edCheckBox);
  g->SetCells(4, 2, "kept");
  g->HideLast();
  EXPECT_EQ(g->ColCount(), 4);
  // Column 4 is past the four shown columns, yet its properties and text are still reached by its
  // real index.
  ASSERT_TRUE(g->HasCellProperties(4, 2)) << "addressed by real column";
  EXPECT_EQ(g->CellProperties(4, 2)->Editor(), edCheckBox);
  EXPECT_EQ(g->Cells(4, 2), "kept");
  EXPECT_FALSE(g->HasCellProperties(5, 2));
}
