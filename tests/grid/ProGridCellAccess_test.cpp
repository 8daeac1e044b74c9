/*
 * Checks the grid's cell accessors and its look settings. The All* and Unsorted* accessors take
 * real row indices: they reach cells in hidden rows and rows that sorting has moved, and what they
 * write appears once the row shows again. Other tests cover when per-cell property records are
 * made or freed, what the in-place editor shows for markup and behind a hidden column, and which
 * cells are repainted after a write. The last two tests use TControlLook and
 * TGridProgressAppearance directly, with no grid: their defaults, which fields Assign copies, and
 * when OnChange fires.
 */
#include "ProGridFixture.h"

#include "dropdowns/ProDropDownBars.h"
#include "platform/ui/HeadlessPaint.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

namespace {

using ProGridCellAccess = TProGridTest<>;

TEST_F(ProGridCellAccess, RealIndexCells) {
  // Negative indices return an empty text rather than failing.
  EXPECT_EQ(Grid->AllCells(-1, 0), "");
  EXPECT_EQ(Grid->AllGridCells(0, -1), "");
  Grid->SetColCount(3);
  Grid->SetCells(1, 4, "x");
  Grid->HideRow(4);
  // Row 4 held text only up to column 1 when it was hidden; writing column 2 through its real
  // index lengthens that row's text list.
  Grid->SetAllCells(2, 4, "grown");
  EXPECT_EQ(Grid->AllCells(2, 4), "grown") << "the hidden row's texts grow to the column";
  EXPECT_EQ(Grid->AllGridCells(1, 4), "x");
  Grid->UnHideRow(4);
  EXPECT_EQ(Grid->Cells(2, 4), "grown") << "and show when the row does";
}

TEST_F(ProGridCellAccess, ObjectsByRealRowReachHiddenRows) {
  TObject shown, hidden, added;
  Grid->SetColCount(3);
  EXPECT_EQ(Grid->AllObjects(-1, 0), nullptr);
  Grid->SetAllObjects(1, 2, &shown);
  EXPECT_EQ(Grid->Objects(1, 2), &shown);
  Grid->SetCells(1, 4, "x");
  Grid->SetObjects(1, 4, &hidden);
  Grid->HideRow(4);
  EXPECT_EQ(Grid->AllObjects(1, 4), &hidden) << "the object kept in the hidden row's record";
  EXPECT_EQ(Grid->AllObjects(2, 4), nullptr);
  Grid->SetAllObjects(2, 4, &added);
  Grid->SetAllObjects(1, 4, nullptr);
  EXPECT_EQ(Grid->AllObjects(2, 4), &added);
  Grid->UnHideRow(4);
  EXPECT_EQ(Grid->Objects(2, 4), &added) << "and in the row when it shows";
  EXPECT_EQ(Grid->Objects(1, 4), nullptr);
  EXPECT_EQ(Grid->Cells(1, 4), "x");
}

TEST_F(ProGridCellAccess, ImageSortKeysAndWideCellsByRealRow) {
  Grid->SetColCount(3);
  TImageList images(16, 16);
  Grid->SetGridImages(&images);
  Grid->AddImageIdx(1, 1, 7, haLeft, vaTop);
  TBitmap* bmp = Grid->CreateBitmap(1, 2, false, haLeft, vaTop);
  EXPECT_EQ(Grid->GetImageSortKey(1, 1), 7);
  // A bitmap cell sorts by the bitmap's address, an image-list cell by its index (7), and a cell
  // with no image gets -1.
  EXPECT_EQ(Grid->GetImageSortKey(1, 2), reinterpret_cast<std::intptr_t>(bmp));
  EXPECT_EQ(Grid->GetImageSortKey(2, 2), -1);
  Grid->SetGridImages(nullptr);
  Grid->SetCells(2, 3, "wide \xE2\x82\xAC");
  Grid->HideRow(3);
  EXPECT_EQ(Grid->AllWideCells(2, 3), "wide \xE2\x82\xAC");
  Grid->SetAllWideCells(2, 3, "back");
  Grid->UnHideRow(3);
  EXPECT_EQ(Grid->Cells(2, 3), "back");
}

TEST_F(ProGridCellAccess, UnSortedCellsAddressRowsByWhereTheyStoodBeforeSorting) {
  Grid->SetColCount(2);
  Grid->SetRowCount(5);
  // The empty first entry stands for the fixed row 0, so rows 1 to 4 hold "d","b","c","a".
  const char* names[] = {"", "d", "b", "c", "a"};
  for (int r = 1; r < 5; ++r)
    Grid->SetCells(1, r, names[r]);
  EXPECT_EQ(Grid->UnSortedCells(1, 2), "b") << "unsorted, rows are where they are";
  // After the ascending sort, rows 1 to 4 read a, b, c, d, yet UnSortedCells still answers by each
  // row's place before the sort.
  Grid->Sort(1, sdAscending);
  EXPECT_EQ(Grid->Cells(1, 1), "a");
  for (int r = 1; r < 5; ++r)
    EXPECT_EQ(Grid->UnSortedCells(1, r), names[r]) << r;
  // Unsorted row 1 held "d", which the sort moved to row 4, so the write shows up there.
  Grid->SetUnSortedCells(1, 1, "dd");
  EXPECT_EQ(Grid->Cells(1, 4), "dd") << "the row that stood first now stands last";
  EXPECT_EQ(Grid->UnSortedCells(1, 99), "") << "past every row";
}

TEST_F(ProGridCellAccess, LookArraysCreateRecordsOnlyWhenWritten) {
  EXPECT_EQ(Grid->Colors(2, 2), clNone);
  EXPECT_EQ(Grid->FontSizes(2, 2), 0);
  EXPECT_FALSE(Grid->ReadOnly(2, 2));
  EXPECT_FALSE(Grid->HasCellProperties(2, 2)) << "reading creates nothing";
  // WordWraps is only read here, yet it creates the cell's property record, unlike the readers
  // above.
  Grid->WordWraps(2, 2);
  EXPECT_TRUE(Grid->HasCellProperties(2, 2)) << "but WordWraps does";
  Grid->SetColors(3, 3, 0x112233);
  Grid->SetFontNames(3, 3, "DejaVu Sans");
  EXPECT_EQ(Grid->Colors(3, 3), 0x112233u);
  EXPECT_EQ(Grid->FontNames(3, 3), "DejaVu Sans");
}

TEST_F(ProGridCellAccess, RowColorNoneFreesPlainCellsButKeepsGraphics) {
  Grid->SetRowColor(2, 0x00FF00);
  Grid->SetFontColors(2, 2, 0xFF);
  Grid->AddCheckBox(3, 2, true, false);
  // Clearing the row colour frees the property records of plain cells, taking their font colour
  // with them, while the check box cell keeps its graphic.
  Grid->SetRowColor(2, clNone);
  EXPECT_FALSE(Grid->HasCellProperties(2, 2)) << "the plain cell's font went with its record";
  EXPECT_EQ(Grid->FontColors(2, 2), clNone);
  EXPECT_TRUE(Grid->HasCheckBox(3, 2));
  EXPECT_EQ(Grid->Colors(3, 2), clNone);

  Grid->SetRowColorTo(2, 0x0000FF);
  Grid->SetRowColorTo(2, clNone);
  EXPECT_TRUE(Grid->HasCheckBox(3, 2)) << "taking a gradient away never takes a check box";
  EXPECT_FALSE(Grid->HasCellProperties(1, 2));
}

TEST_F(ProGridCellAccess, EditTextOfMarkupAndMergedCells) {
  Grid->SetCells(1, 1, "one<BR>two");
  Grid->MoveCurrentCell(1, 1);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetFocus();
  Grid->ShowEditor();
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  // A <BR> tag is shown as a line break in the editor unless EditWithTags is on, as the next block
  // shows.
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "one\r\ntwo") << "edited as two lines";
  Grid->HideEditor();
  Grid->SetEditWithTags(true);
  Grid->SetCells(1, 1, "one<BR>two");
  Grid->InplaceEditor()->Reload();
  Grid->ShowEditor();
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "one<BR>two");
  Grid->HideEditor();

  // A hidden column to the left: the editor reads and writes the real column.
  Grid->SetCells(2, 2, "real");
  // With column 1 hidden, displayed column 1 is real column 2, so the current cell reads "real"
  // and a typed text goes to real column 2.
  Grid->HideColumn(1);
  Grid->MoveCurrentCell(1, 2);
  EXPECT_EQ(Grid->CurrentCell(), "real");
  Grid->SetCurrentCellText("typed");
  EXPECT_EQ(Grid->AllCells(2, 2), "typed");
}

// Behind a hidden column a cell shows one place further left than its real column: writing it
// repaints where it shows, also the last real column, which has no displayed column of its own.
TEST_F(ProGridCellAccess, WritingACellBehindAHiddenColumnRepaintsWhereItShows) {
  Grid->SetColCount(5);
  Grid->SetRowCount(4);
  Grid->HideColumn(2);
  // Pending paints are processed before each observer is created, so it records only the paints
  // caused by the write.
  Application->ProcessMessages();
  for (int real : {3, 4}) {
    SCOPED_TRACE(real);
    Headless::TPaintObserver seen;
    Grid->SetCells(real, 1, "x");
    Application->ProcessMessages();
    // Real column 3 shows at display column 2, and real column 4, the last, shows at display
    // column 3.
    const TRect shown = Grid->CellRect(real - 1, 1);
    bool covered = false;
    for (const Headless::TPaintRecord& p : seen.Paints())
      for (const TRect& r : p.Rects)
        covered = covered || (p.Control == Grid && r.Left <= shown.Left && r.Top <= shown.Top &&
                              r.Right >= shown.Right && r.Bottom >= shown.Bottom);
    EXPECT_TRUE(covered) << "the displayed cell " << real - 1 << " is repainted";
  }
}

TEST(ProGridLook, InitialLookAndAssign) {
  TControlLook look;
  EXPECT_EQ(look.CheckSize(), 15);
  EXPECT_EQ(look.RadioSize(), 10);
  EXPECT_EQ(look.ControlStyle(), csTheme);
  EXPECT_EQ(look.FixedGradientHoverFrom(), 0x808080u);
  EXPECT_EQ(look.FixedGradientHoverTo(), 0xFFFFFFu);
  EXPECT_EQ(look.FixedGradientDownFrom(), 0x808080u);
  EXPECT_EQ(look.FixedGradientDownTo(), 0xC0C0C0u);

  TControlLook other;
  other.SetFixedGradientMirrorTo(0x123456);
  other.SetFixedGradientHoverBorder(0x654321);
  other.SetFlatButton(true);
  other.SetProgressXP(true);
  other.SetCheckAlwaysActive(true);
  // Assign copies the gradient colours and CheckAlwaysActive, but FlatButton and ProgressXP keep
  // the target's values.
  look.Assign(&other);
  EXPECT_EQ(look.FixedGradientMirrorTo(), 0x123456u);
  EXPECT_EQ(look.FixedGradientHoverBorder(), 0x654321u);
  EXPECT_TRUE(look.CheckAlwaysActive());
  EXPECT_FALSE(look.FlatButton()) << "not copied";
  EXPECT_FALSE(look.ProgressXP()) << "not copied";

  // The drop-down settings the editors take are copied too, the bars as copies.
  other.SetDropDownCount(3);
  other.SetHintMaxWidth(120);
  other.DropDownHeader().SetCaption("head");
  other.DropDownFooter().SetVisible(false);
  // The first Assign happened before SetDropDownCount(3), so the look still has its count of 8
  // until it is assigned again.
  EXPECT_EQ(look.DropDownCount(), 8);
  look.Assign(&other);
  EXPECT_EQ(look.DropDownCount(), 3);
  EXPECT_EQ(look.HintMaxWidth(), 120);
  EXPECT_EQ(look.DropDownHeader().Caption(), "head");
  EXPECT_FALSE(look.DropDownFooter().Visible());
  // Changing the source's header afterwards leaves the look's header alone, so Assign copied the
  // bar instead of sharing it.
  other.DropDownHeader().SetCaption("changed");
  EXPECT_EQ(look.DropDownHeader().Caption(), "head");
}

TEST(ProGridLook, AProgressColourWrittenUnchangedFiresNothing) {
  TGridProgressAppearance p;
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  // Writing the colour it already has must not fire OnChange; only a different value, here
  // 0x123456, fires it, once.
  p.SetCompleteColor(p.CompleteColor());
  EXPECT_EQ(changes, 0);
  p.SetCompleteColor(0x123456);
  EXPECT_EQ(changes, 1);
}

} // namespace
