// Display settings a program sets and then meets on screen: the hint with the whole text of a
// cell too small for it, the floating footer's creation event, the merged-columns list, image
// sorting of picture cells, the drop arrows' colour, the border fitted over the cells, and what
// Loaded completes.
#include "ProGridFixture.h"
#include "grid/GridAuxWindows.h"
#include "grid/TArrowWindow.h"
#include "platform/ui/Headless.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/ImageList.h"
#include "support/ControlPicture.h"

#include <algorithm>
#include <memory>

namespace {

// Fixture with two helpers for the tests below: the centre of a cell, used as the mouse point, and
// a sampled background colour of a shown hint window.
class ProGridDisplaySettings : public TProGridTest<> {
protected:
  // Takes the midpoint of the cell rectangle by integer halving; a cell spanning Left 64 to Right
  // 128 gives X 96.
  TPoint Mid(int c, int r) const {
    const TRect cell = Grid->CellRect(c, r);
    return {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  }
  // A point of the shown hint window that no text reaches (its right margin), read from a
  // rendering of the window.
  TColor HintBackground(THintWindow& w) {
    const TBitmap shot = RenderPicture(w);
    // A rendering four pixels wide or less fails the test and returns clNone, so the sample column
    // Width - 4 is only read when it lies inside the picture.
    EXPECT_GT(shot.Width(), 4);
    if (shot.Width() <= 4) return clNone;
    return shot.Pixel(shot.Width() - 4, shot.Height() / 2);
  }
};

} // namespace

TEST_F(ProGridDisplaySettings, TheLargeTextHintShowsOnlyOverACellTooSmallForItsText) {
  Grid->SetShowHint(true);
  Grid->SetHintShowLargeText(true);
  Grid->SetHTMLHint(true);
  Grid->SetHintColor(0x80FFFF);
  Grid->SetColWidths(1, 60);
  // Row 3 is 6 pixels high, lower than one line of text, so its short text still counts as too
  // large for the cell.
  Grid->SetRowHeights(3, 6);
  const std::string wide = "a text far wider than sixty pixels";
  struct {
    int Row;
    std::string Text;
    bool Hint;
  } cases[] = {
      {1, "fits", false},
      {2, wide, true},
      {3, "low", true}, // one line, but the row is lower than the text
      {4, "", false},
  };
  for (const auto& c : cases) {
    Grid->SetCells(1, c.Row, c.Text);
    // Before each case the mouse goes to a point of the form away from the grid, so HintAt starts
    // from no hint shown over a cell.
    Headless::MouseMove(*Form, {490, 390});
    // The expected hint is the cell's whole text when the case says so, else empty; the empty cell
    // in row 4 gives no hint.
    EXPECT_EQ(Headless::HintAt(*Grid, Mid(1, c.Row)), c.Hint ? c.Text : "") << c.Row;
  }
  Grid->SetHintShowLargeText(false);
  Headless::MouseMove(*Form, {490, 390});
  EXPECT_EQ(Headless::HintAt(*Grid, Mid(1, 2)), "") << "off: no hint";
}

TEST_F(ProGridDisplaySettings, TheLargeTextHintStandsWhereItsPositionSettingSays) {
  Grid->SetShowHint(true);
  Grid->SetHintShowLargeText(true);
  Grid->SetHTMLHint(true);
  Grid->SetHintColor(0x80FFFF);
  Grid->SetColWidths(2, 50);
  Grid->SetCells(2, 2, "much more text than fifty pixels hold");
  const TRect cell = Grid->CellRect(2, 2);
  const TPoint at{cell.Left + 20, cell.Top + 5};
  for (THintShowLargeTextPos pos : {hpCell, hpCursor}) {
    Grid->SetHintShowLargeTextPos(pos);
    Headless::MouseMove(*Form, {490, 390});
    ASSERT_EQ(Headless::HintAt(*Grid, at), Grid->Cells(2, 2));
    THintWindow* w = ShownHintWindow();
    ASSERT_NE(w, nullptr);
    // hpCell puts the window's top-left on the cell's top-left; hpCursor puts it at the mouse X
    // and 6 pixels below the cell's bottom; both are turned into screen coordinates to match the
    // window's position.
    const TPoint want =
        Grid->ClientToScreen(pos == hpCell ? TPoint{cell.Left, cell.Top} : TPoint{at.X, cell.Bottom + 6});
    EXPECT_EQ(w->Left(), want.X) << pos;
    EXPECT_EQ(w->Top(), want.Y) << pos;
    EXPECT_EQ(HintBackground(*w), TColor(0x80FFFF)) << "the hint takes HintColor";
  }
}

// Show, hide, show must fire the creation event once, and the handler checks that the footer panel
// already exists when it is called.
TEST_F(ProGridDisplaySettings, TheFloatingFooterWindowIsAnnouncedOnce) {
  int created = 0;
  Grid->OnCreatedFloatingFooter = [&](TObject* sender) {
    EXPECT_EQ(sender, Grid);
    EXPECT_NE(Grid->FooterPanel(), nullptr) << "the window exists when the event fires";
    ++created;
  };
  Grid->FloatingFooter().SetVisible(true);
  Grid->FloatingFooter().SetVisible(false);
  Grid->FloatingFooter().SetVisible(true);
  EXPECT_EQ(created, 1);
}

TEST_F(ProGridDisplaySettings, TheMergedColumnsListMergesItsColumnsAgainOnEveryChange) {
  Grid->SetColCount(4);
  Grid->SetRowCount(6);
  const char* first[] = {"A", "A", "B", "B", "B"};
  const char* second[] = {"X", "X", "X", "Y", "Y"};
  for (int r = 1; r < 6; ++r) {
    Grid->SetCells(1, r, first[r - 1]);
    Grid->SetCells(2, r, second[r - 1]);
  }
  // Gives, for rows 1 to 5 of column c, the row span (CellSpan Y plus one) of a base cell and 0
  // for a covered cell; column 1's A A B B B gives 2, 0, 3, 0, 0.
  auto spans = [&](int c) {
    std::vector<int> out;
    for (int r = 1; r < 6; ++r)
      out.push_back(Grid->IsBaseCell(c, r) ? Grid->CellSpan(c, r).Y + 1 : 0);
    return out;
  };
  Grid->MergedColumns().Add(1);
  EXPECT_EQ(spans(1), (std::vector<int>{2, 0, 3, 0, 0}));
  EXPECT_EQ(spans(2), (std::vector<int>{1, 1, 1, 1, 1}));
  Grid->MergedColumns().Add(2);
  // Column 2's X X X Y Y is split at column 1's area edges: rows 1-2 (X X) give 2, row 3 stands
  // alone in the B area, and rows 4-5 (Y Y) give 2.
  EXPECT_EQ(spans(2), (std::vector<int>{2, 0, 1, 2, 0})) << "within the first listed column's areas";
  Grid->MergedColumns().Delete(0);
  EXPECT_EQ(spans(1), (std::vector<int>{1, 1, 1, 1, 1})) << "a column taken off the list is split";
  // With column 2 listed first, X X X gives 3 and Y Y gives 2.
  EXPECT_EQ(spans(2), (std::vector<int>{3, 0, 0, 2, 0})) << "now the first listed: merged on its own";
}

TEST_F(ProGridDisplaySettings, ImageSortingOrdersPictureCellsByTheirKeys) {
  Grid->SetColCount(3);
  Grid->SetRowCount(7);
  std::vector<std::unique_ptr<TBitmap>> pictures;
  for (int i = 0; i < 4; ++i)
    pictures.push_back(std::make_unique<TBitmap>(4, 4));
  // The pictures in falling order of their keys, then an image-list cell and an empty cell.
  std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.get() > b.get(); });
  // Rows 1 to 3 get bitmaps with falling keys and row 4 the icon with the lowest of the four; row
  // 5 gets image index 2 and row 6 stays empty. Column 2 records each row's first position, so the
  // order after sorting can be read back.
  for (int i = 0; i < 3; ++i)
    Grid->AddBitmap(1, i + 1, pictures[i].get(), false, haLeft, vaTop);
  Grid->AddIcon(1, 4, pictures[3].get(), haLeft, vaTop);
  TImageList images(8, 8);
  Grid->SetGridImages(&images);
  Grid->AddImageIdx(1, 5, 2, haLeft, vaTop);
  for (int r = 1; r < 7; ++r)
    Grid->SetCells(2, r, std::to_string(r));
  // Every column reports ssImages, so SortByColumn orders rows by GetImageSortKey.
  Grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssImages; };
  Grid->SortByColumn(1);
  std::vector<std::intptr_t> keys;
  for (int r = 1; r < 7; ++r)
    keys.push_back(Grid->GetImageSortKey(1, r));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(Grid->Cells(2, 1), "6") << "the empty cell (-1) first";
  EXPECT_EQ(Grid->Cells(2, 2), "5") << "then image index 2";
  EXPECT_EQ(Grid->Cells(2, 6), "1") << "the picture of the highest key last";
  Grid->SetGridImages(nullptr);
}

TEST_F(ProGridDisplaySettings, ArrowColorColoursEveryDropArrow) {
  // The down arrow exists before the colour changes and the up arrow only after. Both must paint
  // red, so the setting reaches an existing arrow as well as a new one; 0x00FF00 is the value
  // before the change.
  TArrowWindow* down = Grid->DropArrow(arrDown);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(Grid->ArrowColor(), TColor(0x00FF00));
  Grid->SetArrowColor(clRed);
  TArrowWindow* up = Grid->DropArrow(arrUp);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(Grid->ArrowColor(), clRed);
  for (TArrowWindow* a : {down, up}) {
    a->SetVisible(true);
    const TBitmap shot = RenderPicture(*a);
    ASSERT_GT(shot.Width(), 5);
    // The pixel at 5,4 is read as the arrow's fill.
    EXPECT_EQ(shot.Pixel(5, 4), clRed) << a->Dir();
  }
}

TEST_F(ProGridDisplaySettings, FitCellsInGridMovesTheBorderOnePixelIn) {
  Grid->SetLook(glSoft);
  Grid->SetBorderColor(0x00C0C0);
  Form->SetColor(0x102030);
  const int w = Grid->ClientWidth(), h = Grid->ClientHeight();
  // Without fitting, the border colour lies on the outermost column and row. With fitting it moves
  // one pixel in (to w-2, 1 and y 1), and the outer pixels then show the form's colour 0x102030.
  struct {
    bool Fit;
    TPoint At;
    TColor Want;
  } cases[] = {
      {false, {w - 1, h / 2}, 0x00C0C0}, {false, {w / 2, 0}, 0x00C0C0},    {true, {w - 2, h / 2}, 0x00C0C0},
      {true, {1, h / 2}, 0x00C0C0},      {true, {w / 2, 1}, 0x00C0C0},     {true, {w - 1, h / 2}, 0x102030},
      {true, {w / 2, 0}, 0x102030},      {true, {w / 2, h - 1}, 0x102030},
  };
  for (const auto& c : cases) {
    Grid->SetFitCellsInGrid(c.Fit);
    const TBitmap shot = RenderPicture(*Grid);
    ASSERT_EQ(shot.Width(), w);
    EXPECT_EQ(shot.Pixel(c.At.X, c.At.Y), c.Want) << c.Fit << " at " << c.At.X << "," << c.At.Y;
  }
}

TEST_F(ProGridDisplaySettings, LoadedCompletesTheSettingsReadBeforeIt) {
  // The settings made before Loaded stand for values read from a stored form. After Loaded the
  // balloon tip exists and glZUZ sets the grid line colour back to 0xC0C0C0 over the red.
  Grid->SetLook(glZUZ);
  Grid->SetGridLineColor(clRed); // as a stored form would have it after the look
  Grid->SetAutoSize(true);
  Grid->SetCells(1, 1, "a text that needs a much wider column");
  const int before = Grid->ColWidths(1);
  Grid->SetAutoThemeAdapt(true);
  Grid->MoveColumn(1, 2);
  Grid->Balloon().SetEnable(true);
  ASSERT_EQ(Grid->BalloonTip(), nullptr);
  Grid->Loaded();
  EXPECT_NE(Grid->BalloonTip(), nullptr) << "balloons set up";
  EXPECT_EQ(Grid->GridLineColor(), TColor(0xC0C0C0)) << "the look applied again";
  // MoveColumn moved the long text into column 2, so the width is checked there.
  EXPECT_GT(Grid->ColWidths(2), before) << "AutoSize sized the columns";
  EXPECT_EQ(Grid->MinColWidth(), 10);
  EXPECT_EQ(Grid->MinRowHeight(), Grid->DefaultRowHeight());
  EXPECT_TRUE(Grid->SearchFooter().AutoThemeAdapt());
  std::vector<int> order(static_cast<std::size_t>(Grid->ColCount()));
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  // Although a column was moved before Loaded, the order afterwards is 0 to ColCount-1.
  EXPECT_EQ(Grid->ColumnOrder(), order) << "the loaded order is the one to go back to";
}
