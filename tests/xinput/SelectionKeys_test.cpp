// The caret keys over a selection in the program's one-line boxes: an edit box, a detail drop-down,
// and the grid's text and combo-edit cell editors take Left, Right, Home and End (with and without
// Shift) and Ctrl+Left and Ctrl+Right over a selection as an X display does, whichever platform
// runs the program. By the test driver and through the X server.
#include "Person.h"

#include "dropdowns/ProDetailDropDown.h"
#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

enum class TBox { Edit, DetailDropDown, CellEditor, CellCombo };

std::string BoxName(TBox box) {
  switch (box) {
  case TBox::Edit:
    return "Edit";
  case TBox::DetailDropDown:
    return "DetailDropDown";
  case TBox::CellEditor:
    return "CellEditor";
  case TBox::CellCombo:
    return "CellCombo";
  }
  return "?";
}

struct TStroke {
  std::uint16_t Vk;
  TShiftState Shift = 0;
};

class SelectionKeys : public TBothWaysRowsTest<TBox> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 520, 360);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 200, 21);
    Detail = new TProDetailDropDown(Form.get());
    Detail->SetParent(Form.get());
    Detail->SetBounds(10, 40, 200, 21);
    Detail->Items().Add()->SetCaption("alphabet");
    Grid = new TProColumnGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(10, 80, 480, 200);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetOptions(Grid->Options() | goEditing);
    TGridColumnItem& combo = *Grid->Columns().Items(2);
    combo.SetEditor(edComboEdit);
    for (const char* s : {"alpha", "beta"})
      combo.ComboItems().Add(s);
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    Form.reset();
    TBothWaysRowsTest::TearDown();
  }

  // The box of the row, focused and holding `text`.
  void Prepare(const std::string& text) {
    switch (Row()) {
    case TBox::Edit:
    case TBox::DetailDropDown: {
      TEdit& box = Box();
      box.SetText(text);
      box.SetFocus();
      box.SetSelStart(static_cast<int>(text.size()));
      box.SetSelLength(0);
      Application->ProcessMessages();
      return;
    }
    case TBox::CellEditor:
    case TBox::CellCombo: {
      // The user ends the last row's edit, and F2 opens the cell's editor on the text.
      if (CellEditing()) {
        EXPECT_TRUE(Hands.Key(*Form, VK_ESCAPE));
      }
      const int col = Row() == TBox::CellCombo ? 2 : 1;
      Grid->SetCells(col, 1, text);
      Grid->SetFocus();
      Grid->GotoCell(col, 1);
      Application->ProcessMessages();
      EXPECT_TRUE(Hands.Key(*Form, VK_F2));
      EXPECT_TRUE(CellEditing());
      return;
    }
    }
  }
  // The cell's editor of the row is open and has the keyboard.
  bool CellEditing() {
    TWinControl* editor = nullptr;
    if (Row() == TBox::CellCombo)
      editor = Grid->EditCombo();
    else
      editor = Grid->NormalEdit();
    return editor && editor->Visible() && editor->Focused();
  }
  TEdit& Box() { return Row() == TBox::Edit ? *Edit : static_cast<TEdit&>(*Detail); }
  // The text the box shows now.
  std::string Shown() {
    switch (Row()) {
    case TBox::Edit:
    case TBox::DetailDropDown:
      return Box().Text();
    case TBox::CellEditor:
      return Grid->NormalEdit() ? Grid->NormalEdit()->Text() : std::string("(no editor)");
    case TBox::CellCombo:
      return Grid->EditCombo()->Text();
    }
    return {};
  }
  std::string Typed(const std::string& text, const std::vector<TStroke>& keys, const std::string& after) {
    Prepare(text);
    for (const TStroke& k : keys)
      EXPECT_TRUE(Hands.Key(*Form, k.Vk, k.Shift));
    EXPECT_TRUE(Hands.Type(*Form, after));
    return Shown();
  }

  TOwned<TForm> Form;
  TEdit* Edit = nullptr;
  TProDetailDropDown* Detail = nullptr;
  TProColumnGrid* Grid = nullptr;
};

std::vector<TStroke> Then(std::vector<TStroke> keys, std::initializer_list<TStroke> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// In "ab cd ef", " cd" selected from its left end (the caret after "d") or from its right end (the
// caret after "b"); then the key, and "q" typed where the caret is or over what is selected.
TEST_P(SelectionKeys, KeysOverASelectionMoveFromItsEdges) {
  const std::vector<TStroke> forward{{VK_HOME},           {VK_RIGHT},          {VK_RIGHT},
                                     {VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}};
  const std::vector<TStroke> backward{{VK_END},           {VK_LEFT},          {VK_LEFT},         {VK_LEFT},
                                      {VK_LEFT, ssShift}, {VK_LEFT, ssShift}, {VK_LEFT, ssShift}};
  const struct {
    const char* Name;
    std::vector<TStroke> Keys;
    const char* Result;
  } cases[] = {
      {"Left", Then(forward, {{VK_LEFT}}), "abq cd ef"},
      {"Right", Then(forward, {{VK_RIGHT}}), "ab cdq ef"},
      {"Left, selected leftwards", Then(backward, {{VK_LEFT}}), "abq cd ef"},
      {"Right, selected leftwards", Then(backward, {{VK_RIGHT}}), "ab cdq ef"},
      {"Home", Then(forward, {{VK_HOME}}), "qab cd ef"},
      {"End", Then(forward, {{VK_END}}), "ab cd efq"},
      {"Shift+Left", Then(forward, {{VK_LEFT, ssShift}}), "abqd ef"},
      {"Shift+Right", Then(forward, {{VK_RIGHT, ssShift}}), "abqef"},
      {"Shift+Left, selected leftwards", Then(backward, {{VK_LEFT, ssShift}}), "aq ef"},
      {"Shift+Right, selected leftwards", Then(backward, {{VK_RIGHT, ssShift}}), "ab q ef"},
      {"Shift+Home", Then(forward, {{VK_HOME, ssShift}}), "q cd ef"},
      {"Shift+End", Then(forward, {{VK_END, ssShift}}), "abq"},
      {"Ctrl+Left", Then(forward, {{VK_LEFT, ssCtrl}}), "ab qcd ef"},
      {"Ctrl+Right", Then(forward, {{VK_RIGHT, ssCtrl}}), "ab cd qef"},
      {"Ctrl+Left, selected leftwards", Then(backward, {{VK_LEFT, ssCtrl}}), "qab cd ef"},
      {"Ctrl+Right, selected leftwards", Then(backward, {{VK_RIGHT, ssCtrl}}), "ab qcd ef"},
      {"Ctrl+Shift+Left", Then(forward, {{VK_LEFT, ssCtrl | ssShift}}), "abqcd ef"},
      {"Ctrl+Shift+Right", Then(forward, {{VK_RIGHT, ssCtrl | ssShift}}), "abqef"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Typed("ab cd ef", c.Keys, "q"), c.Result);
  }
}

// The detail drop-down completes "alp" to "alphabet" with "habet" selected; the caret keys leave
// that selection at its edges too.
class CompletedText : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 300, 200);
    Detail = new TProDetailDropDown(Form.get());
    Detail->SetParent(Form.get());
    Detail->SetBounds(10, 10, 200, 21);
    Detail->Items().Add()->SetCaption("alphabet");
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    Form.reset();
    TBothWaysTest::TearDown();
  }
  TOwned<TForm> Form;
  TProDetailDropDown* Detail = nullptr;
};

TEST_P(CompletedText, KeysOverTheCompletionMoveFromItsEdges) {
  const struct {
    const char* Name;
    std::vector<TStroke> Keys;
    const char* Result;
  } cases[] = {
      {"Left, Left", {{VK_LEFT}, {VK_LEFT}}, "alxphabet"},
      {"Right", {{VK_RIGHT}}, "alphabetx"},
      {"Home", {{VK_HOME}}, "xalphabet"},
      {"End", {{VK_END}}, "alphabetx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Detail->SetText("");
    Detail->SetFocus();
    Application->ProcessMessages();
    EXPECT_TRUE(Hands.Type(*Form, "alp"));
    ASSERT_EQ(Detail->Text(), "alphabet");
    ASSERT_EQ(Detail->SelText(), "habet");
    for (const TStroke& k : c.Keys)
      EXPECT_TRUE(Hands.Key(*Form, k.Vk, k.Shift));
    EXPECT_TRUE(Hands.Type(*Form, "x"));
    EXPECT_EQ(Detail->Text(), c.Result);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, CompletedText, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

INSTANTIATE_TEST_SUITE_P(EveryBox, SelectionKeys,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::Values(TBox::Edit, TBox::DetailDropDown,
                                                              TBox::CellEditor, TBox::CellCombo)),
                         TRowAndWayNames<TBox>{BoxName});

} // namespace
