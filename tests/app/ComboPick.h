// A pick in a grid's combo cell as a user makes it: the cell made current, a click on it opens its
// combo, and Down moves the combo to the next item. The combo is left open, so whatever the user
// presses next (OK, another server, another slave) meets an edit that has not ended yet. Or the
// cell's combo opened by a click and F2 in a window shown, its list open or closed, Down pressed.
// And what a user does in a combo cell's editor that must change nothing in its row.
#pragma once

#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

// The open combo of the cell (a real column), its item moved by one Down; nullptr, with a failure,
// when the click opened no combo.
inline TGridCombo* Pick_Next_Item_By_Keys(TProColumnGrid& grid, int realCol, int row) {
  grid.SetFocus();
  grid.MoveCurrentCell(grid.RealToDisplCol(realCol), row);
  Application->ProcessMessages();
  const TRect cell = grid.CellRect(grid.Col(), grid.Row());
  const TPoint at{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  Headless::MouseMove(grid, at);
  Headless::MouseDown(grid, at);
  Headless::MouseUp(grid, at);
  TGridCombo* combo = grid.EditCombo();
  if (!combo || !combo->Visible() || !combo->Focused()) {
    ADD_FAILURE() << "the click on the current cell opened no combo";
    return nullptr;
  }
  Headless::PressKey(*combo, VK_DOWN);
  return combo;
}

// In `form`: a click in the middle of the cell (a real column), F2, F4 when the list is to be
// open, and Down. Whether the combo stands open on the cell then.
inline bool Down_In_Cell_Combo(TForm& form, TProStringGrid& grid, int realCol, int row, bool listOpen) {
  const TRect cell = grid.CellRect(grid.RealToDisplCol(realCol), row);
  const TPoint at{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  Headless::MouseDown(grid, at);
  Headless::MouseUp(grid, at);
  EXPECT_TRUE(Headless::PressKey(form, VK_F2));
  if (listOpen) {
    EXPECT_TRUE(Headless::PressKey(form, VK_F4));
  }
  EXPECT_TRUE(Headless::PressKey(form, VK_DOWN));
  return grid.EditCombo()->Visible();
}

// What a person does in the open editor of the combo cell of `Row`, ending the edit.
struct TComboCellAct {
  const char* Name;
  int Row;
  std::function<void(TGridCombo&)> Do;
};

// Each act on the combo cell of real column `col`: the cell made current, its editor opened by F2
// and the act done. Then that edit has ended, the row from `col` on reads as before (read-only
// marks too), and the grid told of no change of the combo.
inline void Expect_Acts_Change_Nothing(TForm& form, TProStringGrid& grid, int col,
                                       std::span<const TComboCellAct> acts) {
  auto row = [&](int r) {
    std::vector<std::string> cells;
    for (int c = col; c < grid.ColCount() + grid.NumHiddenColumns(); ++c)
      cells.push_back(grid.Cells(c, r) + (grid.ReadOnly(c, r) ? " (read-only)" : ""));
    return cells;
  };
  const TComboChangeEvent shown = grid.OnComboChange;
  int told = 0;
  grid.OnComboChange = [&told, shown](TObject* s, int c, int r, int i, const std::string& t) {
    ++told;
    if (shown) shown(s, c, r, i, t);
  };
  for (const TComboCellAct& act : acts) {
    SCOPED_TRACE(act.Name);
    told = 0;
    const std::vector<std::string> before = row(act.Row);
    grid.SetFocus();
    grid.GotoCell(grid.RealToDisplCol(col), act.Row);
    Application->ProcessMessages();
    Headless::PressKey(form, VK_F2);
    TGridCombo* combo = grid.EditCombo();
    if (!combo || !combo->Visible() || !combo->Focused()) {
      ADD_FAILURE() << "F2 opened no combo";
      continue;
    }
    act.Do(*combo);
    Application->ProcessMessages();
    EXPECT_FALSE(combo->Visible() && grid.Row() == act.Row) << "the edit has ended";
    EXPECT_EQ(row(act.Row), before);
    EXPECT_EQ(told, 0) << "nothing is told";
  }
  grid.OnComboChange = shown;
}
