// The pointer over links and cells: the link cursor, the anchor events and hints, the program's
// own cell cursors.
#include "ProGridFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A link in a mini-HTML cell: the pointer over it shows the link cursor, entering and leaving
// fire once each, and the program's anchor hint is what shows.
class ProGridLinksUnderPointer : public TProGridTest<> {
protected:
  // Column 2 is widened to 200 so the whole link text fits inside cell (2,2). Each anchor event is
  // logged as column, row, then anchor, giving strings such as "enter 2 2 go".
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetBounds(0, 0, 480, 380);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetColWidths(2, 200);
    Grid->SetCells(2, 2, "<a href=\"go\">LINKLINKLINK</a>");
    Grid->OnAnchorEnter = [this](TObject*, int r, int c, const std::string& a) {
      Log.push_back("enter " + std::to_string(c) + " " + std::to_string(r) + " " + a);
    };
    Grid->OnAnchorExit = [this](TObject*, int r, int c, const std::string& a) {
      Log.push_back("exit " + std::to_string(c) + " " + std::to_string(r) + " " + a);
    };
    // Pending messages are processed here, before any test reads a cell rectangle.
    Application->ProcessMessages();
  }
  // The point is 10 pixels in from the left edge of cell (2,2), at its vertical middle, where the
  // link text starts. dx moves the point along the link; OnLink(6) lands at Left + 16.
  TPoint OnLink(int dx = 0) const {
    const TRect r = Grid->CellRect(2, 2);
    return {r.Left + 10 + dx, (r.Top + r.Bottom) / 2};
  }
  // The point is 6 pixels inside the right edge of the 200-pixel cell, past the end of the link
  // text but still in the same cell.
  TPoint OffLink() const {
    const TRect r = Grid->CellRect(2, 2);
    return {r.Right - 6, (r.Top + r.Bottom) / 2};
  }
  std::vector<std::string> Log;
};

TEST_F(ProGridLinksUnderPointer, EnterAndExitFireOnceAndTheLinkCursorShows) {
  struct TStep {
    const char* Name;
    TPoint At;
    TCursor Cursor;
    std::vector<std::string> Log;
  };
  // The steps run in order and Log is never cleared, so each step expects the whole log so far.
  // Moving along the link adds no second "enter", and the exit entry carries an empty anchor.
  const TStep steps[] = {
      {"onto the link", OnLink(), crHandPoint, {"enter 2 2 go"}},
      {"along the link", OnLink(6), crHandPoint, {"enter 2 2 go"}},
      {"off the link in the cell", OffLink(), crDefault, {"enter 2 2 go", "exit 2 2 "}},
      {"another cell", {5, 5}, crDefault, {"enter 2 2 go", "exit 2 2 "}},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Name);
    Headless::MouseMove(*Grid, s.At);
    EXPECT_TRUE(Headless::ShowsCursor(*Grid, s.Cursor));
    EXPECT_EQ(Log, s.Log);
  }
  // Going back onto the link fires a fresh enter. Leaving the control then fires the exit, so only
  // the last entry is checked.
  Headless::MouseMove(*Grid, OnLink());
  Headless::MouseLeave();
  EXPECT_EQ(Log.back(), "exit 2 2 ");
}

TEST_F(ProGridLinksUnderPointer, TheProgramChoosesCursorsAndLinkHints) {
  Grid->SetShowHint(true);
  Grid->OnAnchorHint = [](TObject*, int, int, std::string& a) { a = "opens go"; };
  EXPECT_EQ(Headless::HintAt(*Grid, OnLink()), "opens go");
  // This handler receives the column before the row, so only cell (1,3) gets crCross. Cell (1,2),
  // just above it, keeps the default cursor.
  Grid->OnGetCellCursor = [](TObject*, int c, int r, int, int, TCursor& cur) {
    if (c == 1 && r == 3) cur = crCross;
  };
  const TRect cr = Grid->CellRect(1, 3);
  Headless::MouseMove(*Grid, {cr.Left + 3, cr.Top + 3});
  EXPECT_TRUE(Headless::ShowsCursor(*Grid, crCross));
  Headless::MouseMove(*Grid, TPoint{Grid->CellRect(1, 2).Left + 5, Grid->CellRect(1, 2).Top + 5});
  EXPECT_TRUE(Headless::ShowsCursor(*Grid, crDefault));
}

} // namespace
