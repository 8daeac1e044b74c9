// The fixed column's right border and the fixed row's bottom border dragged with the mouse where
// the mouse actions allow it: cursor, sizing line, events and the new size.
#include "ProGridFixture.h"

#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridFixedSizing : public TProGridTest<> {
protected:
  // Each event handler appends a line to `Log`. `OnColumnSize` answers with `AllowSize`, and
  // `OnUpdateColumnSize` caps the final width at `Cap` when `Cap` is above zero.
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(6);
    Grid->SetRowCount(8);
    Grid->OnColumnSize = [this](TObject*, int c, bool& allow) {
      Log.push_back("size col " + std::to_string(c));
      allow = AllowSize;
    };
    Grid->OnColumnSizing = [this](TObject*, int c, int w) {
      Log.push_back("sizing col " + std::to_string(c) + " " + std::to_string(w));
    };
    Grid->OnEndColumnSize = [this](TObject*, int c) { Log.push_back("end col " + std::to_string(c)); };
    Grid->OnUpdateColumnSize = [this](TObject*, int c, int& w) {
      Log.push_back("update col " + std::to_string(c) + " " + std::to_string(w));
      if (Cap > 0) w = std::min(w, Cap);
    };
    Grid->OnRowSizing = [this](TObject*, int r, int h) {
      Log.push_back("sizing row " + std::to_string(r) + " " + std::to_string(h));
    };
    Grid->OnEndRowSize = [this](TObject*, int r) { Log.push_back("end row " + std::to_string(r)); };
    Application->ProcessMessages();
  }
  // The fixed column's right border, half way down the normal rows.
  TPoint ColBorder() const { return {Grid->ColWidths(0), Grid->CellRect(0, 4).Top + 5}; }
  // A point on the bottom border of fixed row 0, ten pixels into column 3.
  TPoint RowBorder() const { return {Grid->CellRect(3, 0).Left + 10, Grid->RowHeights(0)}; }
  // Moving onto `from` before the press lets the grid take the pointer as over the border, ask
  // `OnColumnSize` and set the sizing cursor, as a user's pointer would.
  void Drag(TPoint from, TPoint to) {
    Headless::MouseMove(*Grid, from);
    Headless::MouseDown(*Grid, from);
    Headless::MouseMove(*Grid, to);
    Headless::MouseUp(*Grid, to);
    Application->ProcessMessages();
  }
  std::vector<std::string> Log;
  bool AllowSize = true;
  int Cap = 0;
};

TEST_F(ProGridFixedSizing, TheFixedColumnsBorderSizesItWhereAllowed) {
  const int width = Grid->ColWidths(0);
  struct TCase {
    const char* Name;
    bool Option, Allow;
    int Cap;
    int Width;
    std::vector<std::string> Events;
  };
  // In "the program narrows it" the drag still reports 100 in both the sizing and update events,
  // but the handler's cap of 90 is the width that stays. A refusal leaves only the question asked,
  // and with the option off nothing is asked at all.
  const TCase cases[] = {
      {"allowed", true, true, 0, 100, {"size col 0", "sizing col 0 100", "end col 0", "update col 0 100"}},
      {"the program narrows it",
       true,
       true,
       90,
       90,
       {"size col 0", "sizing col 0 100", "end col 0", "update col 0 100"}},
      {"refused by the program", true, false, 0, width, {"size col 0"}},
      {"option off", false, true, 0, width, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Restores the starting width so each case drags from the same border position.
    Grid->SetColWidths(0, width);
    Grid->MouseActions().SetSizeFixedCol(c.Option);
    AllowSize = c.Allow;
    Cap = c.Cap;
    const TPoint from = ColBorder();
    Log.clear();
    Headless::MouseMove(*Grid, from);
    // The split cursor shows only when the option is on and the program allows sizing.
    EXPECT_EQ(Headless::ShowsCursor(*Grid, crHSplit), c.Option && c.Allow);
    Drag(from, {100, from.Y});
    EXPECT_EQ(Grid->ColWidths(0), c.Width);
    // The move onto the border asks (a pointer held still there asks nothing more); the drag's
    // own events follow.
    std::vector<std::string> seen;
    // Drops a `"size col 0"` that directly follows another one, e.g. `{"size col 0", "size col 0",
    // "sizing col 0 100"}` becomes `{"size col 0", "sizing col 0 100"}`, so the count of repeated
    // asks does not matter.
    for (const std::string& e : Log)
      if (seen.empty() || e != "size col 0" || seen.back() != "size col 0") seen.push_back(e);
    EXPECT_EQ(seen, c.Events);
  }
}

TEST_F(ProGridFixedSizing, TheFixedRowsBorderSizesIt) {
  Grid->MouseActions().SetSizeFixedRow(true);
  const TPoint from = RowBorder();
  Headless::MouseMove(*Grid, from);
  EXPECT_TRUE(Headless::ShowsCursor(*Grid, crVSplit));
  Log.clear();
  // The border is dragged to y 50, giving row 0 a height of 50; there is no row-size question in
  // the log because no handler for it is set.
  Drag(from, {from.X, 50});
  EXPECT_EQ(Grid->RowHeights(0), 50);
  EXPECT_EQ(Log, (std::vector<std::string>{"sizing row 0 50", "end row 0"}));
  // Away from the border the pointer is plain again.
  Headless::MouseMove(*Grid, {from.X, 120});
  EXPECT_TRUE(Headless::ShowsCursor(*Grid, crDefault));
}

TEST_F(ProGridFixedSizing, ADotLineFollowsTheDragAndGoesAtTheRelease) {
  Grid->MouseActions().SetSizeFixedCol(true);
  const TPoint from = ColBorder();
  const TBitmap before = RenderPicture(*Grid);
  Headless::MouseMove(*Grid, from);
  Headless::MouseDown(*Grid, from);
  Headless::MouseMove(*Grid, {150, from.Y});
  Application->ProcessMessages();
  const TBitmap during = RenderPicture(*Grid);
  int changed = 0;
  // Counts, over the top 150 pixel rows, the pixels at x 150 that differ from the picture before
  // the drag; more than 20 are taken as the dotted sizing line.
  for (int y = 0; y < 150; ++y)
    changed += during.Pixel(150, y) != before.Pixel(150, y);
  EXPECT_GT(changed, 20) << "a dotted line down x 150";
  const int cellX = Grid->CellRect(1, 1).Left + 40; // beside the line nothing changed
  EXPECT_EQ(during.Pixel(cellX, 60), before.Pixel(cellX, 60));
  Headless::MouseUp(*Grid, {150, from.Y});
  Application->ProcessMessages();
  EXPECT_EQ(Grid->ColWidths(0), 150);
  const TBitmap after = RenderPicture(*Grid);
  // After the release column 0 is 150 wide, so column 1 starts at or past x 150 and `inside` falls
  // within its cells.
  const int inside = Grid->CellRect(1, 4).Left + 20; // the first normal column moved right
  EXPECT_GT(inside, 150);
  int stillLine = 0;
  for (int y = Grid->CellRect(1, 4).Top + 2; y < Grid->CellRect(1, 4).Bottom - 2; ++y)
    stillLine += after.Pixel(inside, y) != after.Pixel(inside + 1, y);
  EXPECT_EQ(stillLine, 0) << "no line left in the cells";
}

TEST_F(ProGridFixedSizing, APressOnTheBorderSelectsNothing) {
  Grid->MouseActions().SetSizeFixedCol(true);
  // Row select and range select are on so that a press taken as a cell click would change the
  // selection; the border press must leave it as it was.
  Grid->MouseActions().SetRowSelect(true);
  Grid->SetOptions(Grid->Options() | goRangeSelect);
  const TGridRect before = Grid->Selection();
  const TPoint from = ColBorder();
  Drag(from, {from.X + 10, from.Y});
  EXPECT_EQ(Grid->Selection(), before);
}

} // namespace
