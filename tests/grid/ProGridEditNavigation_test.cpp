/*
 * Checks how the editable grid moves between cells and ends edits. It covers advancing at the
 * table's end, passing over read-only cells, the OnAutoAdvance hook, Enter, Escape and OnKeyPress
 * in the inplace editor, validation and its balloon, incremental search in the sort column, the
 * event order of a combo-list edit, cursor walking, and moving on when an edit is full. Tests set
 * navigation options, drive keys through Headless, and compare the current cell, cell texts and
 * the fixture's Log with what they expect. Application->ProcessMessages() runs after key presses
 * whose effects the grid posts, so those effects have happened before the checks.
 */
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"

#include "EditGridFixture.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every test here runs on a focused grid that TEditGridTest builds from the values passed below.
class ProGridEditNavigation : public TEditGridTest {
protected:
  ProGridEditNavigation() : TEditGridTest({480, 300, 6, 6, 320}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    Grid->SetFocus();
  }
  // Advances from the current cell as AdvanceEdit would after an edit; Forward chooses the
  // direction and the other flags stay false.
  void Advance(bool Forward = true) {
    Grid->AdvanceEdit(Grid->Col(), Grid->Row(), false, false, Forward, false, false);
  }
  // Marks whole columns read-only through their column items, so every row of those columns counts
  // as read-only.
  void ReadOnly(std::initializer_list<int> Cols) {
    for (int c : Cols)
      Grid->Columns().Items(c)->SetReadOnly(true);
  }
};

TEST_F(ProGridEditNavigation, AdvanceAtTheEndOfTheTable) {
  // Each case makes one advance from start, then compares the current cell, the grid's size, the
  // logged insert events and the marker in cell (1, 5). X is the column and Y the row.
  struct TCase {
    const char* name;
    TAdvanceDirection dir;
    bool insert, loop;
    TGridCoord expect;
    int rows, cols;
    std::vector<std::string> log;
    // By default the advance starts in the bottom-right cell of the 6 x 6 grid, whose normal cells
    // run from 1 to 5.
    TGridCoord start{5, 5};
    std::optional<TFooterStyle> footer = std::nullopt; // a floating footer of that style
  };
  // Traced examples: with insert from (5, 5) left to right, row 6 is appended, RowCount goes from
  // 6 to 7, OnAutoAddRow logs "row 6" and the edit lands on (1, 6). Top to bottom with insert
  // appends column 6 and lands on (6, 1). Top to bottom from (3, 5) goes to (4, 1), or to (3, 1)
  // when it stays in its column. From (5, 5) without insert or loop, top to bottom wraps to (1, 1)
  // while left to right stays.
  const TCase cases[] = {
      {"insert appends a row", adLeftRight, true, false, {1, 6}, 7, 6, {"row 6"}},
      // A floating footer panel takes no row: the row is appended below the last one.
      {"insert below a column preview footer",
       adLeftRight,
       true,
       false,
       {1, 6},
       7,
       6,
       {"row 6"},
       {5, 5},
       fsColumnPreview},
      {"insert below a template footer",
       adLeftRight,
       true,
       false,
       {1, 6},
       7,
       6,
       {"row 6"},
       {5, 5},
       fsCustomPreview},
      {"insert below a painted footer",
       adLeftRight,
       true,
       false,
       {1, 6},
       7,
       6,
       {"row 6"},
       {5, 5},
       fsCustomPaint},
      {"loop wraps to the first normal row", adLeftRight, false, true, {1, 1}, 6, 6, {}},
      {"neither stays", adLeftRight, false, false, {5, 5}, 6, 6, {}},
      {"top to bottom inserts a column", adTopBottom, true, false, {6, 1}, 6, 7, {"col 6"}},
      // Enter on the last row of a column goes on at the top of the next one.
      {"top to bottom on the last row", adTopBottom, false, false, {4, 1}, 6, 6, {}, {3, 5}},
      {"top to bottom in the column", adTopBottomInCol, false, false, {3, 1}, 6, 6, {}, {3, 5}},
      {"top to bottom from the last cell", adTopBottom, false, false, {1, 1}, 6, 6, {}},
  };
  // Each case starts from the same 6 x 6 grid, so a row or column added by one case does not leak
  // into the next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid->SetColCount(6);
    Grid->SetRowCount(6);
    // A marker in the last normal row shows that appending adds the row below it and does not
    // shift it.
    Grid->SetCells(1, 5, "last");
    // Without a footer the style falls back to fsFixedLastRow, and the next line hides the footer.
    Grid->FloatingFooter().SetFooterStyle(c.footer.value_or(fsFixedLastRow));
    Grid->FloatingFooter().SetVisible(c.footer.has_value());
    // Cleared so that only this case's insert events are compared.
    Log.clear();
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->Navigation().SetAdvanceDirection(c.dir);
    Grid->Navigation().SetAdvanceInsert(c.insert);
    Grid->Navigation().SetAdvanceOnEnterLoop(c.loop);
    // Both handlers log the index of the row or column that the advance added.
    Grid->OnAutoAddRow = [this](TObject*, int r) { Log.push_back("row " + std::to_string(r)); };
    Grid->OnAutoInsertCol = [this](TObject*, int col) { Log.push_back("col " + std::to_string(col)); };
    Grid->GotoCell(c.start.X, c.start.Y);
    Advance();
    EXPECT_EQ(Cell(), c.expect);
    EXPECT_EQ(Grid->RowCount(), c.rows);
    EXPECT_EQ(Grid->ColCount(), c.cols);
    EXPECT_EQ(Log, c.log);
    EXPECT_EQ(Grid->Cells(1, 5), "last") << "the last row keeps its place";
    // Hidden after every case, with the style restored after the loop, so the footer settings do
    // not carry over.
    Grid->FloatingFooter().SetVisible(false);
  }
  Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
}

// Columns 2 and 3 are read-only. By default the advance from (1, 2) passes over them to (4, 2);
// with skipping off it stops on (2, 2).
TEST_F(ProGridEditNavigation, ReadOnlyCellsArePassedOverOnlyWhenAsked) {
  ReadOnly({2, 3});
  Grid->Navigation().SetAdvanceOnEnter(true);
  Grid->GotoCell(1, 2);
  Advance();
  EXPECT_EQ(Cell(), (TGridCoord{4, 2}));
  Grid->Navigation().SetAdvanceSkipReadOnlyCells(false);
  Grid->GotoCell(1, 2);
  Advance();
  EXPECT_EQ(Cell(), (TGridCoord{2, 2}));
}

// Every normal column is read-only, so no cell can take the edit; the advance must still return,
// and the test only checks that the current column is still a normal one.
TEST_F(ProGridEditNavigation, AnAdvanceOverATableWithoutEditableCellsEnds) {
  ReadOnly({1, 2, 3, 4, 5});
  Grid->Navigation().SetAdvanceOnEnter(true);
  Grid->GotoCell(2, 3);
  Advance();
  EXPECT_GE(Grid->Col(), 1);
}

// OnAutoAdvance may set Allow to false, which keeps (1, 1). It may instead change the target
// column through its fifth argument, which moves the advance to (4, 1).
TEST_F(ProGridEditNavigation, AutoAdvanceMayRefuseOrRedirect) {
  Grid->Navigation().SetAdvanceOnEnter(true);
  Grid->OnAutoAdvance = [](TObject*, int, int, int&, int&, bool& Allow) { Allow = false; };
  Grid->GotoCell(1, 1);
  Advance();
  EXPECT_EQ(Cell(), (TGridCoord{1, 1}));
  Grid->OnAutoAdvance = [](TObject*, int, int, int&, int& NewCol, bool&) { NewCol = 4; };
  Advance();
  EXPECT_EQ(Cell(), (TGridCoord{4, 1}));
  // The redirecting handler is still set, yet with AdvanceOnEnter off the advance moves nothing.
  Grid->Navigation().SetAdvanceOnEnter(false);
  Advance();
  EXPECT_EQ(Cell(), (TGridCoord{4, 1})) << "no advance without AdvanceOnEnter";
}

// Enter in an open editor writes its text to (1, 1), advances to (2, 1) and opens the editor
// there.
TEST_F(ProGridEditNavigation, EnterInTheEditorAdvancesAndOpensTheNextEditor) {
  Grid->Navigation().SetAdvanceOnEnter(true);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  e->SetText("x");
  Headless::PressKey(*e, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "x");
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));
  EXPECT_TRUE(Grid->NormalEdit()->Visible()) << "AdvanceAutoEdit opens the next cell";
}

// Escape in the editor puts back the cell's old text and closes the editor; an Escape sent to the
// grid itself still reaches OnKeyPress as key 27.
TEST_F(ProGridEditNavigation, EscapeRestoresTheTextAndStillReachesOnKeyPress) {
  Grid->SetCells(2, 2, "old");
  Grid->OnKeyPress = [this](TObject*, WideChar& Key) { Log.push_back("press " + std::to_string(Key)); };
  TProInplaceEdit* e = Open(2, 2);
  ASSERT_TRUE(e);
  e->SetText("new");
  Headless::PressKey(*e, VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(2, 2), "old");
  EXPECT_FALSE(Grid->NormalEdit()->Visible());
  // Cleared so that only the Escape sent to the grid is compared.
  Log.clear();
  Headless::PressKey(*Grid, VK_ESCAPE);
  EXPECT_EQ(Log, (std::vector<std::string>{"press 27"}));
}

// OnKeyPress gets Enter once per press, whether the editor is closed or open. Setting the key to 0
// cancels what Enter would do: opening a closed editor or closing an open one.
TEST_F(ProGridEditNavigation, OnKeyPressSeesEnterOnceAndMayStopIt) {
  int enters = 0;
  bool stop = false;
  Grid->OnKeyPress = [&](TObject*, WideChar& Key) {
    if (Key == 13) ++enters;
    if (stop) Key = 0;
  };
  Grid->GotoCell(1, 1);
  Headless::PressKey(*Grid, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(enters, 1) << "closed cell";
  ASSERT_TRUE(Grid->NormalEdit());
  EXPECT_TRUE(Grid->NormalEdit()->Visible()) << "Enter opened the editor";
  Headless::PressKey(*Grid->NormalEdit(), VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(enters, 2) << "open editor";
  EXPECT_FALSE(Grid->NormalEdit()->Visible());

  stop = true;
  Headless::PressKey(*Grid, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(enters, 3);
  EXPECT_FALSE(Grid->NormalEdit()->Visible()) << "Key 0 keeps the editor closed";
  stop = false;
  // stop is off while Open runs, so only the Enter sent to the open editor below is cancelled.
  TProInplaceEdit* e = Open(1, 1);
  stop = true;
  Headless::PressKey(*e, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(enters, 4);
  EXPECT_TRUE(e->Visible()) << "Key 0 keeps the editor open";
}

// A refusing OnCellValidate keeps the editor on (1, 1). Example: the cell holds "old" and "bad" is
// typed. With no rewrite, both the cell and the editor show "bad"; with the rewrite, both show
// "fixed". Escape then gives "old" in the first case and "fixed" in the second.
TEST_F(ProGridEditNavigation, ValidationRefusesKeepsOrRewrites) {
  struct TCase {
    const char* name;
    std::string rewrite;      // empty: the handler refuses without touching the text
    std::string cell, editor; // the cell follows the editor while it stays open
  };
  const TCase cases[] = {
      {"refused unchanged", "", "bad", "bad"},
      {"refused and rewritten", "fixed", "fixed", "fixed"},
  };
  // The keys that end the edit: each asks the validation once (a validator that warns, warns once).
  const struct {
    const char* name;
    std::uint16_t key;
  } keys[] = {{"Down", VK_DOWN}, {"Enter", VK_RETURN}};
  for (const TCase& c : cases)
    for (const auto& k : keys) {
      SCOPED_TRACE(std::string(c.name) + ", " + k.name);
      Grid->SetCells(1, 1, "old");
      // asked and c live only for one pass of the loop. The handler that refers to them is reset
      // to nullptr before the pass ends, so the grid keeps no handler pointing at them.
      int asked = 0;
      Grid->OnCellValidate = [&](TObject*, int, int, std::string& Value, bool& Valid) {
        ++asked;
        Valid = false;
        // An empty rewrite leaves Value as typed.
        if (!c.rewrite.empty()) Value = c.rewrite;
      };
      TProInplaceEdit* e = Open(1, 1);
      ASSERT_TRUE(e);
      e->SetText("bad");
      Headless::PressKey(*e, k.key);
      Application->ProcessMessages();
      EXPECT_EQ(asked, 1) << "one key, one validation";
      EXPECT_EQ(Cell(), (TGridCoord{1, 1})) << "the editor stays on the cell";
      EXPECT_EQ(Grid->Cells(1, 1), c.cell);
      EXPECT_TRUE(Grid->NormalEdit()->Visible());
      EXPECT_EQ(Grid->NormalEdit()->Text(), c.editor);
      EXPECT_FALSE(Grid->LastValidation());
      Grid->OnCellValidate = nullptr;
      Headless::PressKey(*e, VK_ESCAPE);
      Application->ProcessMessages();
      EXPECT_EQ(Grid->Cells(1, 1), c.rewrite.empty() ? "old" : c.rewrite)
          << "Esc: the cell's text of the edit's start";
    }
}

// The handler counts calls and leaves Valid as given. Down on an unchanged text asks nothing. With
// AlwaysValidate it asks once but the grid stays unmodified. A changed text marks both the grid
// and row 1 modified.
TEST_F(ProGridEditNavigation, AnUnchangedValueIsValidatedOnlyWhenAlwaysAsked) {
  int asked = 0;
  Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++asked; };
  Grid->SetCells(1, 1, "same");
  TProInplaceEdit* e = Open(1, 1);
  Headless::PressKey(*e, VK_DOWN);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Grid->Modified());
  Grid->SetAlwaysValidate(true);
  e = Open(1, 1);
  Headless::PressKey(*e, VK_DOWN);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Grid->Modified()) << "an equal text never marks the grid modified";
  e = Open(1, 1);
  e->SetText("other");
  Headless::PressKey(*e, VK_DOWN);
  EXPECT_TRUE(Grid->Modified());
  EXPECT_TRUE(Grid->RowModified(1));
}

// Refusing with no invalid-entry text shows no balloon, whether or not a balloon object exists.
// Once a title and text are set, the next refusal shows the balloon with that title.
TEST_F(ProGridEditNavigation, TheRefusalBalloonShowsOnlyWithAText) {
  Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
  TProInplaceEdit* e = Open(1, 1);
  e->SetText("x");
  Headless::PressKey(*e, VK_DOWN);
  EXPECT_FALSE(e->BalloonTip() && e->BalloonTip()->Showing());
  Grid->SetInvalidEntryTitle("Invalid");
  Grid->SetInvalidEntryText("Not a number");
  e->SetText("y");
  Headless::PressKey(*e, VK_DOWN);
  ASSERT_TRUE(e->BalloonTip());
  EXPECT_TRUE(e->BalloonTip()->Showing());
  EXPECT_EQ(e->BalloonTip()->Title(), "Invalid");
}

// With editing off and column 1 read-only, typed characters go to incremental search in sort
// column 2 instead of opening an editor.
TEST_F(ProGridEditNavigation, IncrementalSearchInTheSortColumn) {
  Grid->SetOptions(Grid->Options() & ~goEditing);
  ReadOnly({1}); // an editable cell would switch editing on, and typing would open its editor
  Grid->Navigation().SetAutoGotoWhenSorted(true);
  Grid->Navigation().SetAutoGotoIncremental(true);
  Grid->SortSettings().SetColumn(2);
  // Rows 1 to 5 get these texts; texts[0] is never read.
  const char* texts[] = {"", "apple", "Abacus", "abd", "zebra", "Abz"};
  for (int r = 1; r < 6; ++r)
    Grid->SetCells(2, r, texts[r]);
  Grid->GotoCell(1, 1);
  // Matching ignores case and takes the first matching row. "ab" finds "Abacus" in row 2 before
  // "abd" in row 3, and "abz" then finds "Abz" in row 5.
  Headless::TypeText(*Grid, "ab");
  EXPECT_EQ(Grid->Row(), 2) << "upper-cased prefix";
  EXPECT_EQ(Grid->SearchInc(), "ab");
  Headless::TypeText(*Grid, "z");
  EXPECT_EQ(Grid->Row(), 5);
  // Backspace drops the last character of the search text. Then "abq" matches no row, so the
  // search text is emptied.
  Headless::PressKey(*Grid, VK_BACK);
  EXPECT_EQ(Grid->SearchInc(), "ab");
  Headless::TypeText(*Grid, "q");
  EXPECT_EQ(Grid->SearchInc(), "") << "a failed search starts afresh";
}

// Traces one combo-list edit ended with Enter and the order of every event it fires.
TEST_F(ProGridEditNavigation, ComboListEditEndedWithEnterInOrder) {
  TGridColumnItem& col = *Grid->Columns().Items(1);
  col.SetEditor(edComboList);
  for (const char* s : {"a", "b", "c"})
    col.ComboItems().Add(s);
  Grid->Navigation().SetAdvanceOnEnter(true);
  Grid->SetCells(1, 1, "zz");
  Grid->OnGetEditorType = [this](TObject*, int, int, TEditorType&) { Log.push_back("type"); };
  Grid->OnGetEditorProp = [this](TObject*, int, int, TEditLink*) { Log.push_back("prop"); };
  Grid->OnComboChange = [this](TObject*, int, int, int i, const std::string&) {
    Log.push_back("combo " + std::to_string(i));
  };
  Grid->OnComboObjectChange = [this](TObject*, int, int, int i, const std::string&, TObject*) {
    Log.push_back("object " + std::to_string(i));
  };
  Grid->OnCellValidate = [this](TObject*, int, int, std::string&, bool&) { Log.push_back("validate"); };
  Grid->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
  Grid->OnAutoAdvance = [this](TObject*, int, int, int&, int&, bool&) { Log.push_back("advance"); };
  Grid->OnCellChanging = [this](TObject*, int, int, int, int, bool&) { Log.push_back("changing"); };
  Grid->OnEditCellDone = [this](TObject*, int, int) { Log.push_back("celldone"); };
  Grid->GotoCell(1, 1);
  // Cleared after moving, so only the events of the edit are compared.
  Log.clear();
  Grid->ShowInplaceEdit();
  TGridCombo* combo = Grid->EditCombo();
  ASSERT_TRUE(combo->Visible());
  // "zz" is none of the items: the editor opens on none, and Down takes the first.
  EXPECT_EQ(combo->ItemIndex(), -1);
  Headless::PressKey(*combo, VK_DOWN);
  Headless::PressKey(*combo, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "a");
  // Opening logs type and prop. Down picks item 0 and logs combo and object. Enter validates,
  // announces done, advances, changes the cell and asks for the next cell's editor type. celldone
  // comes last, only when the posted message is processed.
  EXPECT_EQ(Log, (std::vector<std::string>{"type", "prop", "combo 0", "object 0", "validate", "done",
                                           "advance", "changing", "type", "celldone"}))
      << "the next cell's editor opens before the posted end arrives";
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));
}

// With CursorWalkEditor, Right with the caret after the last character (2 in "ab") moves to (2, 1)
// and opens its editor. With CursorWalkAlwaysEdit off, Left with the caret at 0 moves back to (1,
// 1) and leaves the editor closed.
TEST_F(ProGridEditNavigation, RightAtTheTextsEndWalksIntoTheNextCell) {
  Grid->Navigation().SetCursorWalkEditor(true);
  Grid->SetCells(1, 1, "ab");
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  e->SetSelStart(2);
  e->SetSelLength(0);
  Headless::PressKey(*e, VK_RIGHT);
  Application->ProcessMessages();
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));
  EXPECT_TRUE(Grid->NormalEdit()->Visible()) << "CursorWalkAlwaysEdit opens the editor there";
  Grid->Navigation().SetCursorWalkAlwaysEdit(false);
  e = Grid->NormalEdit();
  e->SetSelStart(0);
  Headless::PressKey(*e, VK_LEFT);
  Application->ProcessMessages();
  EXPECT_EQ(Cell(), (TGridCoord{1, 1}));
  EXPECT_FALSE(Grid->NormalEdit()->Visible());
}

// With AdvanceAuto and a maximum length of 3, typing the third character commits "abc" and moves
// to (2, 1).
TEST_F(ProGridEditNavigation, AFullEditMovesOnWithAdvanceAuto) {
  Grid->Navigation().SetAdvanceAuto(true);
  Grid->SetMaxEditLength(3);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  // Emptied first so that the typed characters alone fill the editor.
  e->SetText("");
  Headless::TypeText(*e, "abc");
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "abc");
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));
}

} // namespace
