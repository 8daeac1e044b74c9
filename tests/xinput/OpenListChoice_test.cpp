// What a person picks in an open list is what the list's closing key keeps, and looking through
// the list chooses nothing. The grid's combo cells (a pick from a list, and a text with a list of
// suggestions), in a grid of their own and in the IEC 61850 variables window: the list opened by
// F4, Alt+Down or the combo's button, each key that moves its choice, then Enter or Tab store the
// item reached, telling of it once. A combo box of a form: F4, Alt+Up, Enter and Tab close the
// list on the item reached, Esc and a press outside on the item the box showed before. While the
// list is open the box shows what it showed at opening and tells nobody; the mouse over an item
// only highlights it, and the closing keys keep the item highlighted. By the test driver and
// through the X server.
#include "BoxOnForm.h"
#include "LookedList.h"
#include "Person.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "energy_it/IEC61850VariablesLayout.h"
#include "energy_it/UIEC61850_Variables.h"
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "platform/ui/StdCtrls.h"
#include "support/TempDir.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class TOpener { F4, AltDown, Button };
enum class TPlace { Grid, Window };

// ---- the grid's combo cells

struct TCellRow {
  const char* Name;
  TPlace Place;
  TEditorType Editor;
  TOpener Opener;
  TLook Move;
  const char* Letters; // typed by Letter
  std::uint16_t Closer;
  const char* Before; // the cell's text
  const char* Stored; // the item the list reached, stored by the closer
};

std::string CellRowName(TCellRow row) {
  return row.Name;
}
void PrintTo(const TCellRow& row, std::ostream* os) {
  *os << row.Name;
}

// A grid of its own: column 2 picks from alpha, beta, gamma and delta, column 3 suggests them
// (all four show in the open list). In the IEC 61850 variables window: the type column (Int,
// Float, Digital (Bit)) picks, the multiplication factor column suggests "None".
// The table covers each key with Enter and with Tab on the list opened by F4, and each opener with
// one key, for both kinds of cell, in both places.
constexpr TCellRow CellRows[] = {
    // A grid of its own, a pick from the list.
    {"Grid_List_F4_Down_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::Down, "", VK_RETURN, "beta",
     "gamma"},
    {"Grid_List_F4_Down_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::Down, "", VK_TAB, "beta",
     "gamma"},
    {"Grid_List_F4_Up_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::Up, "", VK_RETURN, "beta",
     "alpha"},
    {"Grid_List_F4_Up_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::Up, "", VK_TAB, "beta", "alpha"},
    {"Grid_List_F4_Letter_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::Letter, "g", VK_RETURN,
     "beta", "gamma"},
    {"Grid_List_F4_Letter_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::Letter, "g", VK_TAB, "beta",
     "gamma"},
    {"Grid_List_F4_Home_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::Home, "", VK_RETURN, "gamma",
     "alpha"},
    {"Grid_List_F4_Home_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::Home, "", VK_TAB, "gamma",
     "alpha"},
    {"Grid_List_F4_End_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::End, "", VK_RETURN, "beta",
     "delta"},
    {"Grid_List_F4_End_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::End, "", VK_TAB, "beta", "delta"},
    {"Grid_List_F4_PageUp_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::PageUp, "", VK_RETURN,
     "gamma", "alpha"},
    {"Grid_List_F4_PageUp_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::PageUp, "", VK_TAB, "gamma",
     "alpha"},
    {"Grid_List_F4_PageDown_Enter", TPlace::Grid, edComboList, TOpener::F4, TLook::PageDown, "", VK_RETURN,
     "beta", "delta"},
    {"Grid_List_F4_PageDown_Tab", TPlace::Grid, edComboList, TOpener::F4, TLook::PageDown, "", VK_TAB, "beta",
     "delta"},
    {"Grid_List_AltDown_End_Enter", TPlace::Grid, edComboList, TOpener::AltDown, TLook::End, "", VK_RETURN,
     "beta", "delta"},
    {"Grid_List_Button_Letter_Enter", TPlace::Grid, edComboList, TOpener::Button, TLook::Letter, "g",
     VK_RETURN, "beta", "gamma"},
    // A grid of its own, a text with suggestions.
    {"Grid_Edit_F4_Down_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Down, "", VK_RETURN, "beta",
     "gamma"},
    {"Grid_Edit_F4_Down_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Down, "", VK_TAB, "beta",
     "gamma"},
    {"Grid_Edit_F4_Up_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Up, "", VK_RETURN, "beta",
     "alpha"},
    {"Grid_Edit_F4_Up_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Up, "", VK_TAB, "beta", "alpha"},
    {"Grid_Edit_F4_Letter_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Letter, "g", VK_RETURN,
     "beta", "gamma"},
    {"Grid_Edit_F4_Letter_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Letter, "g", VK_TAB, "beta",
     "gamma"},
    {"Grid_Edit_F4_Typed_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Letter, "ga", VK_RETURN,
     "beta", "gamma"},
    {"Grid_Edit_F4_Typed_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Letter, "de", VK_TAB, "beta",
     "delta"},
    {"Grid_Edit_F4_Home_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Home, "", VK_RETURN, "gamma",
     "alpha"},
    {"Grid_Edit_F4_Home_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::Home, "", VK_TAB, "gamma",
     "alpha"},
    {"Grid_Edit_F4_End_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::End, "", VK_RETURN, "beta",
     "delta"},
    {"Grid_Edit_F4_End_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::End, "", VK_TAB, "beta", "delta"},
    {"Grid_Edit_F4_PageUp_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::PageUp, "", VK_RETURN,
     "gamma", "alpha"},
    {"Grid_Edit_F4_PageUp_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::PageUp, "", VK_TAB, "gamma",
     "alpha"},
    {"Grid_Edit_F4_PageDown_Enter", TPlace::Grid, edComboEdit, TOpener::F4, TLook::PageDown, "", VK_RETURN,
     "beta", "delta"},
    {"Grid_Edit_F4_PageDown_Tab", TPlace::Grid, edComboEdit, TOpener::F4, TLook::PageDown, "", VK_TAB, "beta",
     "delta"},
    {"Grid_Edit_AltDown_Typed_Enter", TPlace::Grid, edComboEdit, TOpener::AltDown, TLook::Letter, "de",
     VK_RETURN, "beta", "delta"},
    {"Grid_Edit_Button_End_Enter", TPlace::Grid, edComboEdit, TOpener::Button, TLook::End, "", VK_RETURN,
     "beta", "delta"},
    // The IEC 61850 variables window, the type: a pick from the list.
    {"Window_List_F4_Down_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::Down, "", VK_RETURN,
     "Float", "Digital (Bit)"},
    {"Window_List_F4_Down_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::Down, "", VK_TAB, "Float",
     "Digital (Bit)"},
    {"Window_List_F4_Up_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::Up, "", VK_RETURN, "Float",
     "Int"},
    {"Window_List_F4_Up_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::Up, "", VK_TAB, "Float",
     "Int"},
    {"Window_List_F4_Letter_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::Letter, "d", VK_RETURN,
     "Float", "Digital (Bit)"},
    {"Window_List_F4_Letter_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::Letter, "i", VK_TAB,
     "Float", "Int"},
    {"Window_List_F4_Home_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::Home, "", VK_RETURN,
     "Float", "Int"},
    {"Window_List_F4_Home_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::Home, "", VK_TAB, "Float",
     "Int"},
    {"Window_List_F4_End_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::End, "", VK_RETURN, "Float",
     "Digital (Bit)"},
    {"Window_List_F4_End_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::End, "", VK_TAB, "Float",
     "Digital (Bit)"},
    {"Window_List_F4_PageUp_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::PageUp, "", VK_RETURN,
     "Float", "Int"},
    {"Window_List_F4_PageUp_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::PageUp, "", VK_TAB,
     "Float", "Int"},
    {"Window_List_F4_PageDown_Enter", TPlace::Window, edComboList, TOpener::F4, TLook::PageDown, "",
     VK_RETURN, "Float", "Digital (Bit)"},
    {"Window_List_F4_PageDown_Tab", TPlace::Window, edComboList, TOpener::F4, TLook::PageDown, "", VK_TAB,
     "Float", "Digital (Bit)"},
    {"Window_List_AltDown_End_Enter", TPlace::Window, edComboList, TOpener::AltDown, TLook::End, "",
     VK_RETURN, "Float", "Digital (Bit)"},
    {"Window_List_Button_Home_Enter", TPlace::Window, edComboList, TOpener::Button, TLook::Home, "",
     VK_RETURN, "Float", "Int"},
    // The IEC 61850 variables window, the multiplication factor: a text with a suggestion.
    {"Window_Edit_F4_Typed_Enter", TPlace::Window, edComboEdit, TOpener::F4, TLook::Letter, "no", VK_RETURN,
     "2", "None"},
    {"Window_Edit_F4_Typed_Tab", TPlace::Window, edComboEdit, TOpener::F4, TLook::Letter, "no", VK_TAB, "2",
     "None"},
    {"Window_Edit_F4_End_Enter", TPlace::Window, edComboEdit, TOpener::F4, TLook::End, "", VK_RETURN, "2",
     "None"},
    {"Window_Edit_AltDown_Home_Tab", TPlace::Window, edComboEdit, TOpener::AltDown, TLook::Home, "", VK_TAB,
     "2", "None"},
    {"Window_Edit_Button_Down_Enter", TPlace::Window, edComboEdit, TOpener::Button, TLook::Down, "",
     VK_RETURN, "2", "None"},
};

// Column `item` of a grid picking from alpha, beta, gamma and delta with `editor`.
void Greek_Column(TGridColumnItem& item, TEditorType editor) {
  item.SetEditor(editor);
  for (const char* s : {"alpha", "beta", "gamma", "delta"})
    item.ComboItems().Add(s);
}

// A grid of `cols` columns on `form` whose column 2 picks from alpha, beta, gamma and delta.
TProColumnGrid* Greek_Grid(TForm& form, const TRect& bounds, TGridOptions extra = 0, int cols = 4) {
  auto* grid = new TProColumnGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  grid->SetColCount(cols);
  grid->SetRowCount(4);
  grid->SetOptions(grid->Options() | goEditing | extra);
  Greek_Column(*grid->Columns().Items(2), edComboList);
  return grid;
}

class OpenListCell : public TBothWaysRowsTest<TCellRow> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    if (Row().Place == TPlace::Window) {
      Load_Default_Texts();
      Reset_Shared_State();
      Set_Model_Identity();
      Project_Path = Dir.Path();
      Set_Files();
      Window.reset(NewForm<TFIEC61850_Variables>(nullptr));
      Form = Window.get();
      Grid = Window->ACG;
      Col = Row().Editor == edComboList ? IEC61850_Var_Type : IEC61850_Var_Factor;
    } else {
      Own.reset(new TForm(nullptr));
      Form = Own.get();
      Form->SetBounds(60, 60, 520, 360);
      Grid = Greek_Grid(*Form, {10, 10, 490, 210}, goTabs, 5);
      Greek_Column(*Grid->Columns().Items(3), edComboEdit);
      Col = Row().Editor == edComboList ? 2 : 3;
    }
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Window.reset();
    Own.reset();
    if (Row().Place == TPlace::Window) Reset_Shared_State();
    TBothWaysRowsTest::TearDown();
  }
  // The cell's editor open on its text (a click on the cell, then F2), and its list opened.
  TGridCombo* OpenList() {
    Form->Show();
    Hands.Active(*Form);
    Grid->SetCells(Col, 1, Row().Before);
    const TRect cell = Grid->CellRect(Grid->RealToDisplCol(Col), 1);
    Hands.Click(*Grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    EXPECT_TRUE(Hands.Key(*Form, VK_F2));
    TGridCombo* combo = Grid->EditCombo();
    if (!combo || !combo->Visible() || !combo->Focused()) return nullptr;
    EXPECT_EQ(combo->Text(), Row().Before);
    switch (Row().Opener) {
    case TOpener::F4:
      EXPECT_TRUE(Hands.Key(*Form, VK_F4));
      break;
    case TOpener::AltDown:
      EXPECT_TRUE(Hands.Key(*Form, VK_DOWN, ssAlt));
      break;
    case TOpener::Button:
      Hands.Click(*combo, {combo->Width() - combo->ButtonWidth() / 2 - 1, combo->Height() / 2});
      break;
    }
    return combo->DroppedDown() ? combo : nullptr;
  }

  TTempDir Dir;
  TOwned<TFIEC61850_Variables> Window;
  TOwned<TForm> Own;
  TForm* Form = nullptr;
  TProColumnGrid* Grid = nullptr;
  int Col = 0;
};

TEST_P(OpenListCell, TheClosingKeyStoresTheItemTheListReached) {
  TGridCombo* combo = OpenList();
  ASSERT_NE(combo, nullptr) << "the list did not open";
  // Every change the grid tells of, on top of what the window does with it.
  std::vector<std::string> told;
  TComboChangeEvent window = Grid->OnComboChange;
  Grid->OnComboChange = [&](TObject* s, int c, int r, int i, const std::string& t) {
    told.push_back(t);
    if (window) window(s, c, r, i, t);
  };
  EXPECT_TRUE(PressLook(Hands, *Form, Row().Move, Row().Letters));
  EXPECT_TRUE(combo->DroppedDown()) << "the key only moves the list's choice";
  EXPECT_EQ(combo->Text(), Row().Before) << "looking through the list chooses nothing";
  EXPECT_TRUE(told.empty()) << "nothing is told while the list is open";
  EXPECT_TRUE(Hands.Key(*Form, Row().Closer));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_FALSE(combo->Visible()) << "the edit has ended";
  EXPECT_EQ(Grid->Cells(Col, 1), Row().Stored);
  EXPECT_EQ(told, std::vector<std::string>{Row().Stored}) << "the item taken is told once";
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenListCell,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(CellRows)),
                         TRowAndWayNames<TCellRow>{CellRowName});

// ---- a combo box of a form

struct TBoxRow {
  const char* Name;
  TComboBoxStyle Style;
  std::uint16_t Opener; // with Alt for Alt+Down
  TShiftState OpenerShift;
  TLook Move;
  const char* Letters;
  std::uint16_t Closer; // 0: a press on the edit box beside the list
  TShiftState CloserShift;
  const char* Kept; // what the box shows once the list closed
};

std::string BoxRowName(TBoxRow row) {
  return row.Name;
}
void PrintTo(const TBoxRow& row, std::ostream* os) {
  *os << row.Name;
}

// A list box and a box with an edit part, on "beta" of alpha, beta, gamma and delta; an edit box
// after it in the tab order, beside the open list. Each closing road after a key, and Esc after
// each kind of key.
constexpr TBoxRow BoxRows[] = {
    {"List_F4_Letter_F4", csDropDownList, VK_F4, 0, TLook::Letter, "g", VK_F4, 0, "gamma"},
    {"List_AltDown_End_AltUp", csDropDownList, VK_DOWN, ssAlt, TLook::End, "", VK_UP, ssAlt, "delta"},
    {"List_F4_Home_Enter", csDropDownList, VK_F4, 0, TLook::Home, "", VK_RETURN, 0, "alpha"},
    {"List_F4_Letter_Tab", csDropDownList, VK_F4, 0, TLook::Letter, "g", VK_TAB, 0, "gamma"},
    {"List_F4_End_Esc", csDropDownList, VK_F4, 0, TLook::End, "", VK_ESCAPE, 0, "beta"},
    {"List_F4_Down_Esc", csDropDownList, VK_F4, 0, TLook::Down, "", VK_ESCAPE, 0, "beta"},
    {"List_AltDown_Letter_Esc", csDropDownList, VK_DOWN, ssAlt, TLook::Letter, "g", VK_ESCAPE, 0, "beta"},
    {"List_F4_End_PressOutside", csDropDownList, VK_F4, 0, TLook::End, "", 0, 0, "beta"},
    {"Edit_F4_Typed_AltUp", csDropDown, VK_F4, 0, TLook::Letter, "de", VK_UP, ssAlt, "delta"},
    {"Edit_F4_Letter_Tab", csDropDown, VK_F4, 0, TLook::Letter, "g", VK_TAB, 0, "gamma"},
    {"Edit_F4_Home_Esc", csDropDown, VK_F4, 0, TLook::Home, "", VK_ESCAPE, 0, "beta"},
};

class OpenListBox : public TBoxOnForm<TBothWaysRowsTest<TBoxRow>> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    Make_Box(Row().Style);
    for (const char* s : {"alpha", "beta", "gamma", "delta"})
      Box->Items().Add(s);
    Box->SetItemIndex(1);
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetBounds(200, 60, 150, 21);
    Box->OnChange = [this](TObject*) { Changes.push_back(Box->Text()); };
  }
  TEdit* Next = nullptr;
  std::vector<std::string> Changes;
};

TEST_P(OpenListBox, TheClosingRoadKeepsOrDropsTheItemTheListReached) {
  Form->Show();
  Hands.Active(*Form);
  Box->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(Hands.Key(*Form, Row().Opener, Row().OpenerShift));
  ASSERT_TRUE(Box->DroppedDown()) << "the list did not open";
  EXPECT_TRUE(PressLook(Hands, *Form, Row().Move, Row().Letters));
  EXPECT_TRUE(Box->DroppedDown()) << "the key only moves the list's choice";
  EXPECT_EQ(Box->Text(), "beta") << "looking through the list chooses nothing";
  EXPECT_TRUE(Changes.empty()) << "nothing is told while the list is open";
  if (Row().Closer)
    EXPECT_TRUE(Hands.Key(*Form, Row().Closer, Row().CloserShift));
  else
    Hands.Click(*Next, {Next->Width() - 5, Next->Height() / 2});
  Application->ProcessMessages();
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Box->Text(), Row().Kept);
  // A kept item is told once; a dropped list tells nothing.
  const std::vector<std::string> told =
      Row().Kept == std::string("beta") ? std::vector<std::string>{} : std::vector<std::string>{Row().Kept};
  EXPECT_EQ(Changes, told);
  if (Row().Closer == VK_TAB)
    EXPECT_TRUE(Next->Focused()) << "Tab moves on";
  else
    EXPECT_TRUE(Box->Focused());
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenListBox,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(BoxRows)),
                         TRowAndWayNames<TBoxRow>{BoxRowName});

// ---- the mouse over an open list

// Cell (2, 1) holding "beta", its editor opened by F2 and its list by F4: the combo, or nullptr
// (with the failure told) when either did not open.
TGridCombo* Open_Cell_List(TPerson& hands, TForm& form, TProColumnGrid& grid) {
  grid.SetCells(2, 1, "beta");
  grid.SetFocus();
  grid.GotoCell(2, 1);
  Application->ProcessMessages();
  EXPECT_TRUE(hands.Key(form, VK_F2));
  TGridCombo* combo = grid.EditCombo();
  if (!combo || !combo->Visible()) {
    ADD_FAILURE() << "F2 opened no editor";
    return nullptr;
  }
  EXPECT_TRUE(hands.Key(form, VK_F4));
  if (!combo->DroppedDown()) {
    ADD_FAILURE() << "the list did not open";
    return nullptr;
  }
  return combo;
}

// A list box on "beta" of alpha, beta, gamma and delta, an edit box beside its list, and a grid
// whose column 2 picks from the same items. The shown list alone is under the mouse: the driver
// has none to point at.
class OpenListMouse : public TBoxOnForm<TBothWaysTest> {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    if (!Hands.ByServer()) GTEST_SKIP() << "only the server's way reaches the shown list";
    Make_Box(csDropDownList, {60, 60, 580, 460});
    for (const char* s : {"alpha", "beta", "gamma", "delta"})
      Box->Items().Add(s);
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetBounds(200, 20, 150, 21);
    Grid = Greek_Grid(*Form, {10, 160, 490, 360});
    Form->Show();
    Hands.Active(*Form);
  }
  TEdit* Next = nullptr;
  TProColumnGrid* Grid = nullptr;
};

// The mouse over "delta" highlights it without changing the box; every closing key keeps it, Esc
// goes back to "beta".
TEST_P(OpenListMouse, TheItemTheMouseHighlightsIsWhatTheClosingKeyKeeps) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    const char* Kept;
  } closers[] = {
      {"Enter", VK_RETURN, 0, "delta"}, {"F4", VK_F4, 0, "delta"},     {"Alt+Up", VK_UP, ssAlt, "delta"},
      {"Tab", VK_TAB, 0, "delta"},      {"Esc", VK_ESCAPE, 0, "beta"},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.Name);
    Box->SetItemIndex(1);
    Hands.Move(*Next, {5, 5});
    Box->SetFocus();
    Application->ProcessMessages();
    EXPECT_TRUE(Hands.Key(*Form, VK_F4));
    ASSERT_TRUE(Box->DroppedDown()) << "the list did not open";
    Hands.MoveOnScreen(*Box, ItemOnScreen(*Box, 3));
    EXPECT_EQ(Box->Text(), "beta") << "the mouse only highlights";
    EXPECT_TRUE(Hands.Key(*Form, c.Key, c.Shift));
    Application->ProcessMessages();
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->Text(), c.Kept);
  }
}

// A combo cell's open list under the mouse: every closing key of the cell stores the item the mouse
// highlights, Esc keeps the cell.
TEST_P(OpenListMouse, ACellsClosingKeyStoresTheItemTheMouseHighlights) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    const char* Stored;
  } closers[] = {
      {"Enter", VK_RETURN, "delta"}, {"Tab", VK_TAB, "delta"},   {"Left", VK_LEFT, "delta"},
      {"Right", VK_RIGHT, "delta"},  {"Esc", VK_ESCAPE, "beta"},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.Name);
    TGridCombo* combo = Open_Cell_List(Hands, *Form, *Grid);
    ASSERT_NE(combo, nullptr);
    Hands.MoveOnScreen(*combo, ItemOnScreen(*combo, 3));
    EXPECT_EQ(combo->Text(), "beta") << "the mouse only highlights";
    EXPECT_TRUE(Hands.Key(*Form, c.Key));
    Application->ProcessMessages();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(Grid->Cells(2, 1), c.Stored);
    Hands.Move(*Next, {5, 5});
  }
}

// With DirectComboClose a click on an item of a combo cell's list ends the edit on that item.
TEST_P(OpenListMouse, AClickOnAnItemEndsADirectComboEditOnIt) {
  Grid->MouseActions().SetDirectComboClose(true);
  TGridCombo* combo = Open_Cell_List(Hands, *Form, *Grid);
  ASSERT_NE(combo, nullptr);
  Hands.PressOnScreen(*combo, ItemOnScreen(*combo, 3));
  Hands.ReleaseOnScreen(*combo, ItemOnScreen(*combo, 3));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_FALSE(combo->Visible()) << "the edit has ended";
  EXPECT_EQ(Grid->Cells(2, 1), "delta");
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenListMouse, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

// ---- a list closed on its choice ends a DirectComboClose edit once

// A grid whose column 2 picks from alpha, beta, gamma and delta, with DirectComboClose: F4, Down,
// then a closing key stores "gamma", tells of it once and ends the edit once.
class DirectComboKeys : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 520, 300);
    Grid = Greek_Grid(*Form, {10, 10, 490, 210}, goTabs);
    Grid->MouseActions().SetDirectComboClose(true);
    Grid->OnComboChange = [this](TObject*, int, int, int, const std::string& t) { Told.push_back(t); };
    Grid->OnEditCellDone = [this](TObject*, int, int) { ++Ended; };
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    Form.reset();
    TBothWaysTest::TearDown();
  }
  TOwned<TForm> Form;
  TProColumnGrid* Grid = nullptr;
  std::vector<std::string> Told;
  int Ended = 0;
};

TEST_P(DirectComboKeys, TheItemIsStoredAndTheEditEndsOnce) {
  for (const std::uint16_t closer : {VK_RETURN, VK_TAB, VK_RIGHT}) {
    SCOPED_TRACE(closer);
    Told.clear();
    Ended = 0;
    TGridCombo* combo = Open_Cell_List(Hands, *Form, *Grid);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Hands.Key(*Form, VK_DOWN));
    EXPECT_TRUE(Hands.Key(*Form, closer));
    Application->ProcessMessages();
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(Grid->Cells(2, 1), "gamma");
    EXPECT_EQ(Told, std::vector<std::string>{"gamma"});
    EXPECT_EQ(Ended, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, DirectComboKeys, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
