// Settings of the editing flow as a user meets them: combo cells that drop their list at once,
// the drop button painted in idle combo cells, typing written into the cell while it goes on,
// the F2 operation, password cells, switching editing off, and link cells edited by a right press.
#include "grid/GridCombo.h"
#include "grid/GridEditBtn.h"
#include "grid/GridSpin.h"
#include "grid/ProCGrid.h"

#include "EditGridFixture.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GridEditSettings : public TEditGridTest {
protected:
  GridEditSettings() : TEditGridTest({460, 240, 5, 5, 260}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    TGridColumnItem& item = *Grid->Columns().Items(1);
    item.SetEditor(edComboList);
    for (const char* s : {"alpha", "beta", "gamma"})
      item.ComboItems().Add(s);
    Grid->SetCells(1, 2, "beta");
  }
  void Click(int X, int Y) {
    Headless::MouseDown(*Grid, {X, Y});
    Headless::MouseUp(*Grid, {X, Y});
    Application->ProcessMessages();
  }
};

} // namespace

// DirectComboDrop and DropDownAlwaysVisible open the list with the editor, from F2 and from a
// click alike; the click on the drop button that DropDownAlwaysVisible paints opens it too.
TEST_F(GridEditSettings, ComboCellsDropTheirListAtOnce) {
  enum TOpen { byF2, byClick, byButton };
  struct {
    const char* Name;
    bool DirectComboDrop, DirectEdit, AlwaysVisible;
    TOpen Open;
    bool Dropped;
  } cases[] = {
      {"F2", false, false, false, byF2, false},
      {"F2, DirectComboDrop", true, false, false, byF2, true},
      {"F2, DropDownAlwaysVisible", false, false, true, byF2, true},
      {"click, DirectEdit", false, true, false, byClick, false},
      {"click, DirectEdit and DirectComboDrop", true, true, false, byClick, true},
      {"click on the painted button", false, false, true, byButton, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->MouseActions().SetDirectComboDrop(c.DirectComboDrop);
    Grid->MouseActions().SetDirectEdit(c.DirectEdit);
    Grid->ControlLook().SetDropDownAlwaysVisible(c.AlwaysVisible);
    Grid->GotoCell(2, 3);
    Grid->SetFocus();
    Application->ProcessMessages();
    const TRect r = Grid->CellRect(1, 2);
    if (c.Open == byF2) {
      Grid->GotoCell(1, 2);
      Headless::PressKey(*Grid, VK_F2);
    } else {
      Click(c.Open == byButton ? r.Right - 6 : r.Left + 10, r.Top + r.Height() / 2);
    }
    Application->ProcessMessages();
    TGridCombo* combo = Grid->EditCombo();
    ASSERT_TRUE(combo && combo->Visible()) << "the editor opens";
    EXPECT_EQ(combo->DroppedDown(), c.Dropped);
    combo->SetDroppedDown(false);
    Headless::PressKey(*combo, VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(Grid->Cells(1, 2), "beta") << "nothing picked";
  }
}

// A plain string grid paints the drop button of DropDownAlwaysVisible in its combo cells too, and
// a press on it opens the list.
TEST_F(GridEditSettings, AStringGridPaintsAndOpensTheDropButton) {
  TGridOnForm<TProStringGrid> place;
  TProStringGrid& g = *place.Grid;
  g.SetBounds(0, 0, 400, 200);
  g.SetOptions(g.Options() | goEditing);
  g.OnGetEditorType = [&](TObject*, int ACol, int, TEditorType& t) {
    if (ACol != 1) return;
    t = edComboList;
    g.ClearComboString();
    g.AddComboString("one");
    g.AddComboString("two");
  };
  g.SetBorderStyle(bsNone);
  const TRect r = g.CellRect(1, 2), other = g.CellRect(2, 2);
  const TBitmap plain = RenderPicture(g);
  g.ControlLook().SetDropDownAlwaysVisible(true);
  const TBitmap looked = RenderPicture(g);
  // Pixels of the cell's right 16 that the look changed.
  auto changed = [&](const TRect& cell) {
    int n = 0;
    for (int y = cell.Top; y < cell.Bottom; ++y)
      for (int x = cell.Right - 16; x < cell.Right; ++x)
        n += plain.Pixel(x, y) != looked.Pixel(x, y);
    return n;
  };
  ASSERT_GT(plain.Width(), other.Right);
  EXPECT_GT(changed(r), 16 * 4) << "the drop button";
  EXPECT_EQ(changed(other), 0) << "no button in a cell without a combo";

  g.SetFocus();
  Headless::MouseDown(g, {r.Right - 6, r.Top + r.Height() / 2});
  Headless::MouseUp(g, {r.Right - 6, r.Top + r.Height() / 2});
  Application->ProcessMessages();
  TGridCombo* combo = g.EditCombo();
  ASSERT_TRUE(combo && combo->Visible());
  EXPECT_TRUE(combo->DroppedDown());
  combo->SetDroppedDown(false);
}

// Every change typed into the text, spin and edit-button editors is in the cell at once, where an
// OnEditChange handler (or a footer) reads it; Esc puts back the text of the start.
TEST_F(GridEditSettings, TypingIsWrittenIntoTheCellAsItGoes) {
  const TEditorType kinds[] = {edNormal, edSpinEdit, edEditBtn};
  for (TEditorType kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    Grid->Columns().Items(2)->SetEditor(kind);
    Grid->SetCells(2, 3, "7");
    std::vector<std::pair<std::string, std::string>> seen; // the cell and the editor's text
    Grid->OnEditChange = [&](TObject*, int, int ARow, const std::string& Value) {
      seen.emplace_back(Grid->Cells(2, ARow), Value);
    };
    Grid->GotoCell(2, 3);
    Grid->SetFocus();
    Headless::PressKey(*Grid, VK_F2);
    Application->ProcessMessages();
    TWinControl* editor = Screen->ActiveControl();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, static_cast<TWinControl*>(Grid)) << "an editor has the focus";
    Headless::TypeText(*editor, "42");
    Application->ProcessMessages();
    ASSERT_FALSE(seen.empty());
    for (const auto& [cell, typed] : seen)
      EXPECT_EQ(cell, typed) << "the handler reads the cell as typed";
    EXPECT_NE(Grid->Cells(2, 3), "7");
    EXPECT_NE(Grid->Cells(2, 3).find('2'), std::string::npos);
    Headless::PressKey(*editor, VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(Grid->Cells(2, 3), "7") << "Esc restores the start";
    Grid->OnEditChange = nullptr;
  }
}

// ShowCellEdit opens the current cell's editor as F2 does; after DisableEdit neither opens one.
// CellIsPassword answers the column's password setting.
TEST_F(GridEditSettings, ShowCellEditDisableEditAndPasswordCells) {
  Grid->GotoCell(3, 2);
  Grid->SetFocus();
  Grid->ShowCellEdit();
  Application->ProcessMessages();
  ASSERT_NE(Grid->NormalEdit(), nullptr);
  EXPECT_TRUE(Grid->NormalEdit()->Visible());
  Headless::PressKey(*Grid->NormalEdit(), VK_ESCAPE);
  Application->ProcessMessages();

  Grid->DisableEdit();
  EXPECT_FALSE(Grid->Options() & goEditing);
  Grid->ShowCellEdit();
  Headless::PressKey(*Grid, 'X');
  Application->ProcessMessages();
  EXPECT_FALSE(Grid->NormalEdit()->Visible());
  EXPECT_FALSE(Grid->EditMode());
  EXPECT_EQ(Grid->Cells(3, 2), "");

  Grid->Columns().Items(4)->SetPassword(true);
  EXPECT_TRUE(Grid->CellIsPassword(4, 2));
  EXPECT_FALSE(Grid->CellIsPassword(3, 2));
}

// With URLShow and URLEdit a right press on a link cell edits it; without URLEdit, or on a cell
// that is no link, it does not.
TEST_F(GridEditSettings, ARightPressEditsALinkCellWithURLEdit) {
  struct {
    const char* Name;
    bool URLEdit;
    const char* Text;
    bool Edits;
  } cases[] = {
      {"link, URLEdit", true, "http://example.org", true},
      {"link, no URLEdit", false, "http://example.org", false},
      {"plain text, URLEdit", true, "plain", false},
  };
  Grid->SetURLShow(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetURLEdit(c.URLEdit);
    Grid->SetCells(3, 3, c.Text);
    Grid->GotoCell(2, 1);
    Grid->SetFocus();
    Application->ProcessMessages();
    const TRect r = Grid->CellRect(3, 3);
    Headless::MouseDown(*Grid, {r.Left + 5, r.Top + 5}, mbRight);
    Headless::MouseUp(*Grid, {r.Left + 5, r.Top + 5}, mbRight);
    Application->ProcessMessages();
    const bool editing = Grid->NormalEdit() && Grid->NormalEdit()->Visible();
    EXPECT_EQ(editing, c.Edits);
    if (c.Edits) {
      EXPECT_EQ(Grid->Col(), 3);
      EXPECT_EQ(Grid->Row(), 3);
      EXPECT_EQ(Grid->NormalEdit()->Text(), c.Text);
      Headless::PressKey(*Grid->NormalEdit(), VK_ESCAPE);
      Application->ProcessMessages();
    }
  }
}

// Arriving by key on a merged area of a combo column moves to its base cell; with the drop button
// painted (or DirectEdit) the editor opens there at once, otherwise it waits.
TEST_F(GridEditSettings, ArrivingOnAMergedComboAreaOpensItsEditorWithTheButtonShown) {
  struct {
    const char* Name;
    bool AlwaysVisible, DirectEdit, Opens;
  } cases[] = {
      {"plain", false, false, false},
      {"DropDownAlwaysVisible", true, false, true},
      {"DirectEdit", false, true, true},
  };
  Grid->MergeCells(1, 2, 2, 1); // (1,2) and (2,2), based in the combo column
  Grid->SetOptions(Grid->Options() & ~goRangeSelect);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->ControlLook().SetDropDownAlwaysVisible(c.AlwaysVisible);
    Grid->MouseActions().SetDirectEdit(c.DirectEdit);
    Grid->GotoCell(2, 3);
    Grid->SetFocus();
    Application->ProcessMessages();
    Headless::PressKey(*Grid, VK_UP);
    Application->ProcessMessages();
    EXPECT_EQ(Cell(), (TGridCoord{1, 2})) << "the base cell";
    TGridCombo* combo = Grid->EditCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Visible(), c.Opens);
    if (combo->Visible()) {
      combo->SetDroppedDown(false);
      Headless::PressKey(*combo, VK_ESCAPE);
      Application->ProcessMessages();
    }
  }
}
