/*
 * Checks text operations of a TProStringGrid on a 5 x 5 grid shown in a 500 x 400 form. The
 * operations are highlight and mark tagging as static calls and over cells, rows, columns and the
 * whole grid, a checker subclass run over cell ranges, values of embedded CONTROL tags, addresses
 * shown as links, and mapping screen points to cells. SetUp builds and shows the form with the
 * grid parented to it, and TearDown frees the form. GridCells and AllCells give stored text, while
 * Cells gives the form shown.
 */
#include "grid/ProGrid.h"

#include "platform/ui/Forms.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridTextTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetClientWidth(500);
    Form->SetClientHeight(400);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form->Free();
    TUiTest::TearDown();
  }
  // Loops over TotalColCount, so hidden columns get the text as well.
  void FillAll(const std::string& text) {
    for (int r = 0; r < Grid->RowCount(); ++r)
      for (int c = 0; c < Grid->TotalColCount(); ++c)
        Grid->SetGridCells(c, r, text);
  }
  TForm* Form = nullptr;
  TProStringGrid* Grid = nullptr;
};

// Upper-cases every cell it corrects and counts the cells it saw.
class TUpperChecker : public TProStringGridCheck {
public:
  using TProStringGridCheck::TProStringGridCheck;
  // Counts each call and returns the text upper-cased. The unsigned char cast keeps std::toupper
  // defined for bytes above 127.
  std::string Correct(int, int, const std::string& s) override {
    ++Seen;
    std::string out = s;
    for (char& ch : out)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
  }
  void StartCheck() override { ++Starts; }
  void StopCheck() override { ++Stops; }
  int Seen = 0, Starts = 0, Stops = 0;
};

} // namespace

// HilightText wraps matches in <hi> and MarkText in <e>. The first flag turns case matching on, so
// only the lowercase "hello" is tagged then. Existing <b> tags survive marking, and the matching
// un-call must give back the original.
TEST(ProGridTextOps, TagTextCases) {
  struct Case {
    bool mark, doCase;
    std::string s, text, want;
  } cases[] = {
      {false, true, "Hello hello", "hello", "Hello <hi>hello</hi>"},
      {false, false, "Hello hello", "hello", "<hi>Hello</hi> <hi>hello</hi>"},
      {true, true, "<b>a</b> bc", "bc", "<b>a</b> <e>bc</e>"},
      {false, true, "nothing", "x", "nothing"},
  };
  for (const Case& c : cases) {
    const std::string tagged = c.mark ? TProStringGrid::MarkText(c.doCase, c.s, c.text)
                                      : TProStringGrid::HilightText(c.doCase, c.s, c.text);
    EXPECT_EQ(tagged, c.want) << c.s;
    EXPECT_EQ(c.mark ? TProStringGrid::UnMarkText(tagged) : TProStringGrid::UnHilightText(tagged), c.s);
  }
}

TEST_F(ProGridTextTest, RangesOfHighlightingAndMarking) {
  FillAll("ab");
  Grid->HideColumn(1);
  // The row form takes the real columns: hidden column 1 and the last column are reached.
  Grid->HilightInRow(false, true, 2, "a");
  // Column 0 is left as it was.
  EXPECT_EQ(Grid->GridCells(0, 2), "ab");
  for (int c = 1; c < 5; ++c)
    EXPECT_EQ(Grid->AllCells(c, 2), "<hi>a</hi>b") << c;
  // Clearing highlights over the grid restores the row's cells, column 4 included.
  Grid->UnHilightInGrid(true);
  EXPECT_EQ(Grid->GridCells(4, 2), "ab");
  // MarkInCol tags rows 1 to 4 of column 4 but not row 0.
  Grid->MarkInCol(false, true, 4, "b");
  EXPECT_EQ(Grid->GridCells(4, 0), "ab");
  EXPECT_EQ(Grid->GridCells(4, 1), "a<e>b</e>");
  EXPECT_EQ(Grid->GridCells(4, 4), "a<e>b</e>");
  // Every row of column 4 is back to plain "ab" after the marks are removed.
  Grid->UnMarkInGrid(false);
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(Grid->GridCells(4, r), "ab") << r;
}

TEST_F(ProGridTextTest, HighlightingALessThanSignRoundTrips) {
  Grid->SetCells(2, 3, "a<b");
  // The < inside the match is stored escaped as &lt; within the tag, and unhighlighting turns it
  // back.
  Grid->HilightInCell(true, 2, 3, "<b");
  EXPECT_EQ(Grid->GridCells(2, 3), "a<hi>&lt;b</hi>");
  Grid->UnHilightInCell(2, 3);
  EXPECT_EQ(Grid->GridCells(2, 3), "a<b");
}

TEST_F(ProGridTextTest, CheckCellsRunsTheCheckerOverEveryCell) {
  FillAll("ok");
  EXPECT_TRUE(Grid->CheckGrid(true)); // no checker: true, nothing changed
  EXPECT_EQ(Grid->GridCells(2, 2), "ok");

  TUpperChecker checker(nullptr);
  checker.SetUseCorrect(true);
  checker.SetGotoCell(true);
  Grid->SetCellChecker(&checker);
  // The current cell starts at (3,4). The checks at the end show it stays there even with
  // SetGotoCell on.
  Grid->GotoCell(3, 4);
  Grid->SetCells(1, 1, "<e>OK</e>"); // an old mark goes; an unchanged text passes
  Grid->SetCells(2, 1, "OK");
  // The <e> mark is stripped before checking, and "OK" is unchanged by upper-casing, so both cells
  // pass.
  EXPECT_TRUE(Grid->CheckCells(1, 1, 2, 1));
  EXPECT_EQ(Grid->GridCells(1, 1), "OK");
  // The range (1,2) to (4,3) holds 4 x 2 = 8 cells of "ok", which the checker turns into "OK". The
  // call returns false, yet every cell is still visited: 2 + 8 = 10 calls in all.
  EXPECT_FALSE(Grid->CheckCells(1, 2, 4, 3));
  EXPECT_EQ(checker.Seen, 2 + 8); // all cells, also after the first failure
  EXPECT_EQ(Grid->GridCells(4, 3), "OK");
  EXPECT_EQ(Grid->GridCells(4, 4), "ok");
  // Each CheckCells call starts and stops the checker once.
  EXPECT_EQ(checker.Starts, 2);
  EXPECT_EQ(checker.Stops, 2);
  EXPECT_EQ(Grid->Col(), 3);
  EXPECT_EQ(Grid->Row(), 4);
  // Returns false for row 4 while leaving (0,4) at "ok".
  EXPECT_FALSE(Grid->CheckRow(false, 4));
  EXPECT_EQ(Grid->GridCells(0, 4), "ok");
  // The checker is a local, so it is detached before it goes out of scope.
  Grid->SetCellChecker(nullptr);
}

TEST_F(ProGridTextTest, ControlValuesCases) {
  const std::string cell = R"(Qty <CONTROL TYPE="EDIT" ID="q" VALUE="5" WIDTH="40">)";
  Grid->SetCells(2, 1, cell);
  Grid->SetURLShowInText(true);
  // ControlValues gives the VALUE of the CONTROL with that ID. It returns "" for an unknown ID or
  // a cell outside the grid.
  EXPECT_EQ(Grid->ControlValues(2, 1, "q"), "5");
  EXPECT_EQ(Grid->ControlValues(2, 1, "x"), "");
  EXPECT_EQ(Grid->ControlValues(-1, 1, "q"), "");
  EXPECT_EQ(Grid->ControlValues(2, 99, "q"), "");
  // An unknown ID leaves the cell text exactly as it was.
  Grid->SetControlValues(2, 1, "x", "7");
  EXPECT_EQ(Grid->GridCells(2, 1), cell);
  // A value containing < reads back unchanged, and the text before the tag is kept.
  Grid->SetControlValues(2, 1, "q", "a<b");
  EXPECT_EQ(Grid->ControlValues(2, 1, "q"), "a<b");
  EXPECT_EQ(Grid->GridCells(2, 1).substr(0, 4), "Qty ");
  Grid->SetControlValues(9, 1, "q", "1"); // outside: nothing
}

TEST_F(ProGridTextTest, AddressesShownAsLinks) {
  struct Case {
    bool on;
    std::string stored, shown;
  } cases[] = {
      {false, "www.a.com", "www.a.com"},
      {true, "see www.a.com", "see <a href=\"www.a.com\">www.a.com</a>"},
      // "HTTP://" is tried first, so only that address becomes a link.
      {true, "www.a.com or http://b.com", "www.a.com or <a href=\"http://b.com\">http://b.com</a>"},
      {true, "mail MAILTO:x@y.org", "mail <a href=\"MAILTO:x@y.org\">MAILTO:x@y.org</a>"},
      {true, "plain", "plain"},
  };
  for (const Case& c : cases) {
    Grid->SetURLShowInText(c.on);
    // The text is stored raw. Cells shows it with links added, while GridCells keeps it as stored.
    Grid->SetGridCells(1, 2, c.stored);
    EXPECT_EQ(Grid->Cells(1, 2), c.shown) << c.stored;
    EXPECT_EQ(Grid->GridCells(1, 2), c.stored);
    std::vector<std::string> row;
    // Reading the row into a vector gives two entries, and entry 1 holds the shown form.
    Grid->AppendRowCells(2, 2, row);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1], c.shown) << "a whole row reads as its cells: " << c.stored;
  }
}

// The cases are a point inside cell (2,3), the client corner mapping to (0,0), and a point past
// every cell giving -1 for both. col and row start at 7, so the test sees that they are
// overwritten.
TEST_F(ProGridTextTest, ScreenToCellCases) {
  const TRect r = Grid->CellRect(2, 3);
  struct Case {
    TPoint client;
    int col, row;
  } cases[] = {
      {{r.Left + 3, r.Top + 3}, 2, 3},
      {{1, 1}, 0, 0},
      {{4000, 4000}, -1, -1},
  };
  for (const Case& c : cases) {
    int col = 7, row = 7;
    // Client points are converted to screen points before ScreenToCell.
    Grid->ScreenToCell(Grid->ClientToScreen(c.client), col, row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
}
