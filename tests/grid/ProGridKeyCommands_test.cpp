// Keys that change the grid's content or view: the clipboard shortcuts, Insert and Delete of
// rows, Ctrl+Up/Down moving rows, and the paging keys that only scroll.
#include "ProGridFixture.h"

#include "grid/GridFilter.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ProGridKeyCommands : public TProGridTest<> {
protected:
  void SetUp() override {
    Previous = SetClipboardBackend(NewMemoryClipboard());
    TProGridTest::SetUp();
    Grid->SetColCount(4);
    Grid->SetRowCount(40);
    Grid->SetOptions(Grid->Options() | goEditing);
    for (int r = 1; r < Grid->RowCount(); ++r)
      Grid->SetCells(1, r, "r" + std::to_string(r));
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  void TearDown() override {
    TProGridTest::TearDown();
    SetClipboardBackend(std::move(Previous));
  }
  // The key as a user presses it, with Ctrl or Shift held down around it.
  void Press(std::uint16_t Key, TShiftState Shift = 0) {
    std::vector<std::uint16_t> held;
    if (Shift & ssCtrl) held.push_back(VK_CONTROL);
    if (Shift & ssShift) held.push_back(VK_SHIFT);
    if (held.size() == 2) {
      Headless::THeldKeys k{VK_CONTROL, VK_SHIFT};
      Headless::PressKey(*Grid, Key, Shift);
    } else if (held.size() == 1) {
      Headless::THeldKeys k{held[0]};
      Headless::PressKey(*Grid, Key, Shift);
    } else {
      Headless::PressKey(*Grid, Key, Shift);
    }
    Application->ProcessMessages();
  }
  std::string ClipText() const { return Clipboard()->AsText(); }
  std::unique_ptr<IClipboardBackend> Previous;
};

TEST_F(ProGridKeyCommands, ClipboardShortcutsOnlyWhenAllowed) {
  struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    bool Copies, Clears, Pastes;
  } cases[] = {
      {"Ctrl+C", 'C', ssCtrl, true, false, false}, {"Ctrl+Insert", VK_INSERT, ssCtrl, true, false, false},
      {"Ctrl+X", 'X', ssCtrl, true, true, false},  {"Shift+Delete", VK_DELETE, ssShift, true, true, false},
      {"Ctrl+V", 'V', ssCtrl, false, false, true}, {"Shift+Insert", VK_INSERT, ssShift, false, false, true},
  };
  for (bool allowed : {false, true}) {
    Grid->Navigation().SetAllowClipboardShortCuts(allowed);
    for (const auto& c : cases) {
      Grid->SetCells(1, 2, "r2");
      Clipboard()->SetAsText("pasted");
      Grid->GotoCell(1, 2);
      Press(c.Key, c.Shift);
      const bool copied = ClipText().find("r2") != std::string::npos;
      EXPECT_EQ(copied, allowed && c.Copies) << c.Name << " allowed " << allowed;
      if (allowed && c.Clears)
        EXPECT_EQ(Grid->Cells(1, 2), "") << c.Name;
      else if (allowed && c.Pastes)
        EXPECT_EQ(Grid->Cells(1, 2), "pasted") << c.Name;
      else
        EXPECT_EQ(Grid->Cells(1, 2), "r2") << c.Name << " allowed " << allowed;
    }
  }
}

TEST_F(ProGridKeyCommands, InsertAndDeleteRowsWhenAllowed) {
  struct {
    const char* Name;
    bool Allow;
    TInsertPosition Where;
    std::uint16_t Key;
    int Rows;        // row count after the key
    const char* At3; // the text of row 3 after it
  } cases[] = {
      {"Insert, not allowed", false, pInsertBefore, VK_INSERT, 40, "r3"},
      {"Insert before", true, pInsertBefore, VK_INSERT, 41, ""},
      {"Insert after", true, pInsertAfter, VK_INSERT, 41, "r3"},
      {"Delete, not allowed", false, pInsertBefore, VK_DELETE, 40, "r3"},
      {"Delete", true, pInsertBefore, VK_DELETE, 39, "r4"},
  };
  for (const auto& c : cases) {
    Grid->SetRowCount(40);
    for (int r = 1; r < 40; ++r)
      Grid->SetCells(1, r, "r" + std::to_string(r));
    Grid->Navigation().SetAllowInsertRow(c.Allow);
    Grid->Navigation().SetAllowDeleteRow(c.Allow);
    Grid->Navigation().SetInsertPosition(c.Where);
    Grid->GotoCell(1, 3);
    Press(c.Key);
    EXPECT_EQ(Grid->RowCount(), c.Rows) << c.Name;
    EXPECT_EQ(Grid->Cells(1, 3), c.At3) << c.Name;
    EXPECT_EQ(Grid->Cells(1, 2), "r2") << c.Name << ": rows above stay";
  }
}

// Delete and Insert act on the row the user sees as current, whatever a filter, a hidden row or a
// contracted node hides or a sort reordered; the only data row is cleared, not removed, and the
// current row after a Delete is the data row nearest the deleted one, never a floating footer's
// row (only a fixed-last-row footer has one; the other styles show a panel below the rows). While
// a filter shows no row the header stays the header: the row keys, typing, the clipboard's cut and
// paste, and the program setting the row count to what it is leave it alone.
TEST_F(ProGridKeyCommands, DeleteAndInsertActOnTheVisibleCurrentRow) {
  using V = std::vector<std::string>;
  const V words{"apple", "banana", "avocado", "berry", "apricot", "bean"};
  const V noneShown{"banana", "berry", "bean"};
  // What else stands between the rows the user sees and the rows the grid holds.
  enum TShape {
    Plain,
    SecondRowHidden, // the second data row hidden by HideRow
    Contracted,      // the first data row heads the next two, contracted
    Footer,          // a floating footer in its own row below the data rows (fixed last row)
    PreviewFooter,   // a floating footer panel previewing a column, no row of its own
    TemplateFooter,  // a floating footer panel showing a template, no row of its own
    PaintedFooter    // a floating footer panel the program paints, no row of its own
  };
  struct {
    const char* Name;
    bool Filtered, Sorted, Nodes;
    V Rows;
    std::uint16_t Key;
    TInsertPosition Where;
    const char* Current;      // the row gone to first; none: the key where the filter left the grid
    V After;                  // every row's text after the key, the filter off
    const char* CurrentAfter; // the current row's text after the key
    TShape Shape = Plain;
    TShiftState Shift = 0;
    bool ThenEnter = false;                              // the key types a character, Enter ends the edit
    std::function<void(TProStringGrid&)> Code = nullptr; // the program's step instead of the key
  } cases[] = {
      {"Delete",
       false,
       false,
       false,
       words,
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana", "berry", "apricot", "bean"},
       "berry"},
      {"Delete, filtered",
       true,
       false,
       false,
       words,
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana", "berry", "apricot", "bean"},
       "apricot"},
      {"Delete, filtered, last shown",
       true,
       false,
       false,
       words,
       VK_DELETE,
       pInsertBefore,
       "apricot",
       {"apple", "banana", "avocado", "berry", "bean"},
       "avocado"},
      {"Delete, filtered and sorted",
       true,
       true,
       false,
       words,
       VK_DELETE,
       pInsertBefore,
       "apricot",
       {"apple", "avocado", "banana", "bean", "berry"},
       "avocado"},
      {"Delete, sorted",
       false,
       true,
       false,
       words,
       VK_DELETE,
       pInsertBefore,
       "banana",
       {"apple", "apricot", "avocado", "bean", "berry"},
       "bean"},
      {"Delete, nodes",
       false,
       false,
       true,
       words,
       VK_DELETE,
       pInsertBefore,
       "banana",
       {"apple", "avocado", "berry", "apricot", "bean"},
       "avocado"},
      {"Delete, one data row", false, false, false, {"apple"}, VK_DELETE, pInsertBefore, "apple", {""}, ""},
      // The row cleared no longer passes the filter: the header alone shows.
      {"Delete, filtered, one data row",
       true,
       false,
       false,
       {"apple"},
       VK_DELETE,
       pInsertBefore,
       "apple",
       {""},
       "head"},
      {"Insert before",
       false,
       false,
       false,
       words,
       VK_INSERT,
       pInsertBefore,
       "avocado",
       {"apple", "banana", "", "avocado", "berry", "apricot", "bean"},
       ""},
      {"Insert after",
       false,
       false,
       false,
       words,
       VK_INSERT,
       pInsertAfter,
       "avocado",
       {"apple", "banana", "avocado", "", "berry", "apricot", "bean"},
       ""},
      {"Insert before, filtered",
       true,
       false,
       false,
       words,
       VK_INSERT,
       pInsertBefore,
       "avocado",
       {"apple", "banana", "", "avocado", "berry", "apricot", "bean"},
       "avocado"},
      {"Insert after, filtered",
       true,
       false,
       false,
       words,
       VK_INSERT,
       pInsertAfter,
       "avocado",
       {"apple", "banana", "avocado", "", "berry", "apricot", "bean"},
       "avocado"},
      {"Insert after, filtered and sorted",
       true,
       true,
       false,
       words,
       VK_INSERT,
       pInsertAfter,
       "apple",
       {"apple", "", "apricot", "avocado", "banana", "bean", "berry"},
       "apple"},
      {"Insert after, nodes",
       false,
       false,
       true,
       words,
       VK_INSERT,
       pInsertAfter,
       "avocado",
       {"apple", "banana", "avocado", "", "berry", "apricot", "bean"},
       ""},
      {"Delete, a hidden row above",
       false,
       false,
       false,
       {"a", "b", "c", "d"},
       VK_DELETE,
       pInsertBefore,
       "c",
       {"a", "b", "d"},
       "d",
       SecondRowHidden},
      {"Insert before, a contracted node above",
       false,
       false,
       false,
       {"head", "child1", "child2", "x", "y"},
       VK_INSERT,
       pInsertBefore,
       "x",
       {"head", "child1", "child2", "", "x", "y"},
       "",
       Contracted},
      {"Delete, the last data row above a floating footer",
       false,
       false,
       false,
       {"apple", "banana", "avocado"},
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana"},
       "banana",
       Footer},
      {"Delete, the last data row above a column preview footer",
       false,
       false,
       false,
       {"apple", "banana", "avocado"},
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana"},
       "banana",
       PreviewFooter},
      {"Delete, the last data row above a template footer",
       false,
       false,
       false,
       {"apple", "banana", "avocado"},
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana"},
       "banana",
       TemplateFooter},
      {"Delete, the last data row above a painted footer",
       false,
       false,
       false,
       {"apple", "banana", "avocado"},
       VK_DELETE,
       pInsertBefore,
       "avocado",
       {"apple", "banana"},
       "banana",
       PaintedFooter},
      {"Delete, filter shows nothing", true, false, false, noneShown, VK_DELETE, pInsertBefore, nullptr,
       noneShown, "head"},
      {"Insert before, filter shows nothing", true, false, false, noneShown, VK_INSERT, pInsertBefore,
       nullptr, noneShown, "head"},
      {"Insert after, filter shows nothing", true, false, false, noneShown, VK_INSERT, pInsertAfter, nullptr,
       noneShown, "head"},
      {"Typing, filter shows nothing", true, false, false, noneShown, 'Z', pInsertBefore, nullptr, noneShown,
       "head", Plain, 0, true},
      {"Ctrl+V, filter shows nothing", true, false, false, noneShown, 'V', pInsertBefore, nullptr, noneShown,
       "head", Plain, ssCtrl},
      {"Ctrl+X, filter shows nothing", true, false, false, noneShown, 'X', pInsertBefore, nullptr, noneShown,
       "head", Plain, ssCtrl},
      {"the row count set to itself, filter shows nothing", true, false, false, noneShown, 0, pInsertBefore,
       nullptr, noneShown, "head", Plain, 0, false, [](TProStringGrid& g) { g.SetRowCount(g.RowCount()); }},
  };
  Grid->Navigation().SetAllowClipboardShortCuts(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetFilterActive(false);
    Grid->Filter().Clear();
    const int footer = c.Shape == Footer ? 1 : 0;
    Grid->SetRowCount(static_cast<int>(c.Rows.size()) + 1 + footer);
    Grid->SetCells(1, 0, "head");
    for (int r = 1; r <= static_cast<int>(c.Rows.size()); ++r)
      Grid->SetCells(1, r, c.Rows[r - 1]);
    if (c.Sorted) Grid->SortByColumn(1);
    if (c.Nodes) Grid->AddNode(1, 3); // apple heads banana and avocado
    if (c.Shape == SecondRowHidden) Grid->HideRow(2);
    if (c.Shape == Contracted) {
      Grid->AddNode(1, 3);
      Grid->ContractNode(1);
    }
    const TFooterStyle style = c.Shape == PreviewFooter    ? fsColumnPreview
                               : c.Shape == TemplateFooter ? fsCustomPreview
                               : c.Shape == PaintedFooter  ? fsCustomPaint
                                                           : fsFixedLastRow;
    Grid->FloatingFooter().SetFooterStyle(style);
    Grid->FloatingFooter().SetVisible(c.Shape == Footer || style != fsFixedLastRow);
    if (c.Filtered) {
      TFilterData* f = Grid->Filter().Add();
      f->SetColumn(1);
      f->SetCondition("a*");
      Grid->SetFilterActive(true);
    }
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->Navigation().SetAllowDeleteRow(true);
    Grid->Navigation().SetInsertPosition(c.Where);
    if (c.Current) {
      int row = -1;
      for (int r = 1; r < Grid->RowCount(); ++r)
        if (Grid->Cells(1, r) == c.Current) row = r;
      ASSERT_GE(row, 1) << "the row is shown";
      Grid->GotoCell(1, row);
    } else {
      ASSERT_EQ(Grid->RowCount(), 1) << "the filter shows the header alone";
      EXPECT_EQ(Grid->FixedRows(), 1) << "and it stays the header";
      Clipboard()->SetAsText("pasted");
    }
    if (c.Code)
      c.Code(*Grid);
    else
      Press(c.Key, c.Shift);
    if (c.ThenEnter) Press(VK_RETURN);
    if (!c.Current) {
      EXPECT_EQ(Grid->FixedRows(), 1) << "the header stays fixed while the filter shows nothing";
    }
    EXPECT_EQ(Grid->Cells(1, Grid->Row()), c.CurrentAfter);
    EXPECT_LT(Grid->Row(), Grid->RowCount() - footer) << "a data row is current";
    EXPECT_EQ(Grid->FilterActive(), c.Filtered) << "the filter stays as it was";
    Grid->SetFilterActive(false);
    Grid->UnHideRowsAll();
    if (c.Shape == Contracted) Grid->ExpandAll();
    V after;
    for (int r = 1; r < Grid->RowCount() - footer; ++r)
      after.push_back(Grid->Cells(1, r));
    EXPECT_EQ(after, c.After);
    EXPECT_EQ(Grid->FixedRows(), 1) << "the header row stays fixed";
    EXPECT_EQ(Grid->Cells(1, 0), "head") << "and keeps its text";
    Grid->FloatingFooter().SetVisible(false);
    Grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
    if (c.Nodes || c.Shape == Contracted) {
      Grid->RemoveAllNodes();
      Grid->SetFixedCols(1);
    }
  }
}

TEST_F(ProGridKeyCommands, CtrlUpAndDownMoveTheRowWithCursorMoveRows) {
  struct {
    bool Moves;
    std::uint16_t Key;
    int From, To;
  } cases[] = {{true, VK_DOWN, 3, 4}, {true, VK_UP, 3, 2}, {false, VK_DOWN, 3, 3}, {true, VK_UP, 1, 1}};
  for (const auto& c : cases) {
    for (int r = 1; r < 40; ++r)
      Grid->SetCells(1, r, "r" + std::to_string(r));
    Grid->Navigation().SetCursorMoveRows(c.Moves);
    Grid->GotoCell(1, c.From);
    Press(c.Key, ssCtrl);
    const std::string moved = "r" + std::to_string(c.From);
    EXPECT_EQ(Grid->Cells(1, c.To), moved) << c.Moves << " key " << c.Key << " from " << c.From;
    if (c.Moves && c.To != c.From) {
      EXPECT_EQ(Grid->Row(), c.To) << "the current row goes with it";
      EXPECT_EQ(Grid->Cells(1, c.From), "r" + std::to_string(c.To)) << "the rows swap";
    }
  }
}

TEST_F(ProGridKeyCommands, MoveScrollOnlyPagesTheViewAndKeepsTheCurrentCell) {
  Grid->Navigation().SetMoveScrollOnly(true);
  Grid->GotoCell(1, 2);
  const int vis = Grid->VisibleRowCount();
  struct {
    std::uint16_t Key;
    int Top;
  } steps[] = {
      {VK_NEXT, 1 + vis}, {VK_NEXT, 1 + 2 * vis}, {VK_PRIOR, 1 + vis}, {VK_END, 40 - vis}, {VK_HOME, 1}};
  for (const auto& s : steps) {
    Press(s.Key);
    EXPECT_EQ(Grid->TopRow(), s.Top) << "key " << s.Key;
    EXPECT_EQ(Grid->Row(), 2) << "key " << s.Key;
    EXPECT_EQ(Grid->Col(), 1) << "key " << s.Key;
  }
  Grid->Navigation().SetMoveScrollOnly(false);
  Press(VK_NEXT);
  EXPECT_NE(Grid->Row(), 2) << "without it the current cell moves";
}

} // namespace
