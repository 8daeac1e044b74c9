// A change is a person taking another item, nothing else. The item taken from a combo box's open
// list stays taken whatever the box's own handlers do to it while they hear of it (hide it, disable
// it, refill it, move it to another parent, move the focus, close its window), and is told of
// once. F4 keeps only when pressed alone: Alt+F4 and Ctrl+F4 drop the list, and Alt+F4 then closes
// the window as its frame does. Alt+Up opens and closes a list as Alt+Down does. The wheel over a
// box whose list is open changes nothing. A list box tells of a click once. Each where the list
// stands in (headless) and where the toolkit shows it.
#include "support/UiTestFixture.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Where the open list is: standing in for a list window (headless), or shown by the toolkit.
enum class TList { StandIn, Shown };

std::string ListName(TList list) {
  return list == TList::StandIn ? "StandIn" : "Shown";
}

// A form with a box of alpha, beta, gamma and delta showing beta, an edit beside it and a panel;
// the box counts what it tells.
class TComboForm {
public:
  explicit TComboForm(TComboBoxStyle style = csDropDownList) {
    Form.reset(new TForm(nullptr));
    Form->SetBounds(80, 80, 420, 320);
    Box = new TComboBox(Form.get());
    Box->SetParent(Form.get());
    Box->SetStyle(style);
    Box->SetBounds(20, 20, 150, 21);
    for (const char* item : Items)
      Box->Items().Add(item);
    Box->SetItemIndex(1);
    Box->OnChange = [this](TObject*) {
      ++Changes;
      if (Handler) Handler();
    };
    Box->OnCloseUp = [this](TObject*) { ++CloseUps; };
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(20, 200, 150, 21);
    Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(220, 20, 180, 120);
  }
  void Show() {
    Form->Show();
    Box->SetFocus();
    Application->ProcessMessages();
  }
  bool Key(std::uint16_t vk, TShiftState shift = 0) {
    if (!Form->Visible()) return false;
    Headless::KeyDown(*Form, vk, shift);
    Headless::KeyUp(*Form, vk, shift);
    return true;
  }

  static constexpr const char* Items[] = {"alpha", "beta", "gamma", "delta"};
  TOwned<TForm> Form;
  TComboBox* Box = nullptr;
  TEdit* Other = nullptr;
  TPanel* Panel = nullptr;
  std::function<void()> Handler;
  int Changes = 0;
  int CloseUps = 0;
};

class TListModeTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    WasHeadless = Application->Headless();
  }
  void TearDown() override {
    Application->SetHeadless(WasHeadless);
    TUiTest::TearDown();
  }
  bool WasHeadless = true;
};

// ---- the take survives its own handler

// What the change handler does to its own box.
enum class TDoes { Nothing, HideAndShow, Disable, Refill, Reparent, MoveFocus, CloseForm };
// The keeping roads out of the open list, by their keys.
enum class TKeep { Enter, Tab, F4, AltUp, AltDown };

struct TTakeRow {
  TList List;
  TDoes Does;
  TKeep Keep;
};

std::string TakeRowName(const ::testing::TestParamInfo<TTakeRow>& info) {
  constexpr const char* does[] = {"Nothing",  "HideAndShow", "Disable",  "Refill",
                                  "Reparent", "MoveFocus",   "CloseForm"};
  constexpr const char* keep[] = {"Enter", "Tab", "F4", "AltUp", "AltDown"};
  return ListName(info.param.List) + "_" + does[static_cast<int>(info.param.Does)] + "_" +
         keep[static_cast<int>(info.param.Keep)];
}

class ComboTakeSurvivesItsHandler : public TListModeTest, public ::testing::WithParamInterface<TTakeRow> {};

TEST_P(ComboTakeSurvivesItsHandler, TheItemTakenStaysAndIsToldOnce) {
  const TTakeRow row = GetParam();
  Application->SetHeadless(row.List == TList::StandIn);
  TComboForm f;
  f.Show();
  f.Handler = [&] {
    TComboBox& box = *f.Box;
    switch (row.Does) {
    case TDoes::Nothing:
      break;
    case TDoes::HideAndShow:
      box.SetVisible(false);
      Application->ProcessMessages();
      box.SetVisible(true);
      break;
    case TDoes::Disable:
      box.SetEnabled(false);
      break;
    case TDoes::Refill:
      box.Items().Assign(std::vector<std::string>(std::begin(TComboForm::Items), std::end(TComboForm::Items)));
      break;
    case TDoes::Reparent:
      box.SetParent(f.Panel);
      break;
    case TDoes::MoveFocus:
      f.Other->SetFocus();
      break;
    case TDoes::CloseForm:
      f.Form->Close();
      break;
    }
    Application->ProcessMessages();
  };
  ASSERT_TRUE(f.Key(VK_F4));
  ASSERT_TRUE(f.Box->DroppedDown());
  ASSERT_TRUE(f.Key(VK_DOWN));
  switch (row.Keep) {
  case TKeep::Enter:
    f.Key(VK_RETURN);
    break;
  case TKeep::Tab:
    f.Key(VK_TAB);
    break;
  case TKeep::F4:
    f.Key(VK_F4);
    break;
  case TKeep::AltUp:
    f.Key(VK_UP, ssAlt);
    break;
  case TKeep::AltDown:
    f.Key(VK_DOWN, ssAlt);
    break;
  }
  Application->ProcessMessages();
  EXPECT_FALSE(f.Box->DroppedDown());
  EXPECT_EQ(f.Box->Text(), "gamma") << "the item taken";
  EXPECT_EQ(f.Box->ItemIndex(), 2);
  EXPECT_EQ(f.Changes, 1) << "told once";
  EXPECT_EQ(f.CloseUps, 1) << "the list closed once";
}

std::vector<TTakeRow> TakeRows() {
  std::vector<TTakeRow> rows;
  for (TList list : {TList::StandIn, TList::Shown})
    for (TDoes does : {TDoes::Nothing, TDoes::HideAndShow, TDoes::Disable, TDoes::Refill, TDoes::Reparent,
                       TDoes::MoveFocus, TDoes::CloseForm})
      for (TKeep keep : {TKeep::Enter, TKeep::Tab, TKeep::F4, TKeep::AltUp, TKeep::AltDown})
        rows.push_back({list, does, keep});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, ComboTakeSurvivesItsHandler, ::testing::ValuesIn(TakeRows()), TakeRowName);

// ---- F4 with a modifier, and Alt+Up

using ComboListKeys = TListModeTest;

// F4 keeps only when pressed alone: with Alt or Ctrl it drops the list as Esc does, then acts as
// with the list closed (Alt+F4 closes the window as its frame does, Ctrl+F4 does nothing). With the
// list closed, Alt+F4 closes the window too.
TEST_F(ComboListKeys, F4WithAModifierDropsTheListAndAltF4ClosesTheWindow) {
  const struct {
    const char* Name;
    bool Open; // the list opened and moved first
    TShiftState Shift;
    bool Closes;
  } cases[] = {
      {"Alt+F4, list open", true, ssAlt, true},
      {"Ctrl+F4, list open", true, ssCtrl, false},
      {"Alt+F4, list closed", false, ssAlt, true},
      {"Ctrl+F4, list closed", false, ssCtrl, false},
  };
  for (TList list : {TList::StandIn, TList::Shown}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + ListName(list));
      Application->SetHeadless(list == TList::StandIn);
      TComboForm f;
      f.Show();
      if (c.Open) {
        ASSERT_TRUE(f.Key(VK_F4));
        ASSERT_TRUE(f.Box->DroppedDown());
        ASSERT_TRUE(f.Key(VK_DOWN));
      }
      ASSERT_TRUE(f.Key(VK_F4, c.Shift));
      EXPECT_FALSE(f.Box->DroppedDown());
      EXPECT_EQ(f.Box->Text(), "beta") << "nothing taken";
      EXPECT_EQ(f.Changes, 0);
      EXPECT_EQ(f.Form->Visible(), !c.Closes);
    }
  }
}

// A modal window closed by Alt+F4 with its list open ends as its frame ends it: cancelled.
TEST_F(ComboListKeys, AltF4CancelsAModalWindowWithItsListOpen) {
  for (TList list : {TList::StandIn, TList::Shown}) {
    SCOPED_TRACE(ListName(list));
    Application->SetHeadless(list == TList::StandIn);
    TComboForm f;
    Headless::OnNextModal([&](TForm&) {
      f.Box->SetFocus();
      f.Key(VK_F4);
      EXPECT_TRUE(f.Box->DroppedDown());
      f.Key(VK_DOWN);
      f.Key(VK_F4, ssAlt);
    });
    EXPECT_EQ(f.Form->ShowModal(), mrCancel);
    EXPECT_EQ(f.Box->Text(), "beta");
    EXPECT_EQ(f.Changes, 0);
  }
}

// Alt+Up opens a closed list as Alt+Down does, changing nothing; either closes it again on the
// item it shows, which is no change.
TEST_F(ComboListKeys, AltUpOpensAndClosesAsAltDownDoes) {
  const struct {
    const char* Name;
    std::uint16_t Opens, Closes;
  } cases[] = {
      {"Alt+Up, Alt+Up", VK_UP, VK_UP},
      {"Alt+Down, Alt+Down", VK_DOWN, VK_DOWN},
      {"Alt+Up, Alt+Down", VK_UP, VK_DOWN},
      {"Alt+Down, Alt+Up", VK_DOWN, VK_UP},
  };
  for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
    for (TList list : {TList::StandIn, TList::Shown}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + ", " + ListName(list) + (style == csDropDown ? ", edit" : ""));
        Application->SetHeadless(list == TList::StandIn);
        TComboForm f(style);
        f.Show();
        ASSERT_TRUE(f.Key(c.Opens, ssAlt));
        EXPECT_TRUE(f.Box->DroppedDown()) << "the list opens";
        EXPECT_EQ(f.Box->Text(), "beta");
        EXPECT_EQ(f.Changes, 0);
        ASSERT_TRUE(f.Key(c.Closes, ssAlt));
        EXPECT_FALSE(f.Box->DroppedDown());
        EXPECT_EQ(f.Box->Text(), "beta");
        EXPECT_EQ(f.Box->ItemIndex(), 1);
        EXPECT_EQ(f.Changes, 0);
      }
    }
  }
}

// ---- the wheel, a refill on opening, and what the program sets while the list is open

// A wheel notch over a box whose list is open changes nothing and tells nothing; once the list is
// closed a notch moves the item and tells of it.
TEST_F(ComboListKeys, TheWheelOverABoxWithItsListOpenChangesNothing) {
  for (TList list : {TList::StandIn, TList::Shown}) {
    for (int delta : {-120, 120}) {
      SCOPED_TRACE(ListName(list) + (delta < 0 ? ", towards the person" : ", away"));
      Application->SetHeadless(list == TList::StandIn);
      TComboForm f;
      f.Show();
      ASSERT_TRUE(f.Key(VK_F4));
      ASSERT_TRUE(f.Box->DroppedDown());
      Headless::MouseWheel(*f.Box, {20, 10}, delta);
      EXPECT_EQ(f.Box->Text(), "beta");
      EXPECT_EQ(f.Changes, 0);
      f.Key(VK_ESCAPE);
      EXPECT_FALSE(f.Box->DroppedDown());
      EXPECT_EQ(f.Box->Text(), "beta");
      EXPECT_EQ(f.Changes, 0);
    }
  }
}

// A list that OnDropDown fills anew as it opens (and, in some rows, sets an item of): Esc leaves the
// box as it stood once the list was open, the new items and whatever the handler set.
TEST_F(ComboListKeys, EscLeavesWhatOnDropDownSet) {
  const struct {
    const char* Name;
    TComboBoxStyle Style;
    int Sets; // the item the handler sets; -1: none, the box keeps its index
    const char* Shown;
  } cases[] = {
      {"list, refilled", csDropDownList, -1, "two"},
      {"list, refilled, an item set", csDropDownList, 2, "three"},
      {"edit, refilled", csDropDown, -1, "two"},
      {"edit, refilled, an item set", csDropDown, 2, "three"},
  };
  for (TList list : {TList::StandIn, TList::Shown}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + ListName(list));
      Application->SetHeadless(list == TList::StandIn);
      TComboForm f(c.Style);
      f.Box->OnDropDown = [&](TObject*) {
        f.Box->Items().Assign(std::vector<std::string>{"one", "two", "three"});
        if (c.Sets >= 0) f.Box->SetItemIndex(c.Sets);
      };
      f.Show();
      ASSERT_TRUE(f.Key(VK_F4));
      ASSERT_TRUE(f.Box->DroppedDown());
      EXPECT_EQ(f.Box->Text(), c.Shown);
      f.Key(VK_DOWN);
      f.Key(VK_ESCAPE);
      EXPECT_FALSE(f.Box->DroppedDown());
      EXPECT_EQ(f.Box->Text(), c.Shown);
      EXPECT_EQ(f.Changes, 0);
    }
  }
}

// Each row a box in a known state, what the person (or the program) does, and what the box shows
// and told at the end.
struct TStep {
  std::uint16_t Key = 0; // 0: Text is typed, or set by the program
  const char* Text = "";
  bool ByProgram = false;
};

TEST_F(ComboListKeys, WhatTheBoxShowsAndToldAfterTheList) {
  const struct {
    const char* Name;
    TComboBoxStyle Style;
    const char* Typed; // typed first, before the count starts
    std::vector<TStep> Steps;
    const char* Shown;
    int Changes;
  } cases[] = {
      {"edit: the program sets a text while the list is open, Esc keeps it",
       csDropDown,
       "",
       {{VK_F4}, {0, "zeta", true}, {VK_ESCAPE}},
       "zeta",
       0},
      {"edit over no item: Down, Enter takes the first; F4, Enter again tells nothing more",
       csDropDown,
       "xyz",
       {{VK_F4}, {VK_DOWN}, {VK_RETURN}, {VK_F4}, {VK_RETURN}},
       "alpha",
       1},
      {"a letter no item starts with moves nothing: Down moves on from beta",
       csDropDownList,
       "",
       {{VK_F4}, {0, "z"}, {VK_DOWN}, {VK_RETURN}},
       "gamma",
       1},
  };
  for (TList list : {TList::StandIn, TList::Shown}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + ListName(list));
      Application->SetHeadless(list == TList::StandIn);
      TComboForm f(c.Style);
      f.Show();
      if (*c.Typed) {
        f.Box->SetText("");
        Headless::TypeText(*f.Form, c.Typed);
        f.Changes = 0;
      }
      for (const TStep& step : c.Steps) {
        if (step.Key)
          f.Key(step.Key);
        else if (step.ByProgram)
          f.Box->SetText(step.Text);
        else
          Headless::TypeText(*f.Form, step.Text);
      }
      EXPECT_FALSE(f.Box->DroppedDown());
      EXPECT_EQ(f.Box->Text(), c.Shown);
      EXPECT_EQ(f.Changes, c.Changes);
    }
  }
}

// ---- a list box's click

void ClickRow(TListBox& list, int row) {
  const TRect r = list.ItemRect(row);
  const TPoint at{r.Left + 5, (r.Top + r.Bottom) / 2};
  Headless::MouseDown(list, at);
  Headless::MouseUp(list, at);
}

// A click on a row of a list box, another or the one chosen, tells of it once; so does a press that
// moves the choice and lets go outside the box, and an arrow key.
TEST_F(ComboListKeys, AListBoxTellsOfAClickOnce) {
  const struct {
    const char* Name;
    std::function<void(TListBox&)> Act;
    int Index;
  } cases[] = {
      {"a click on another row", [](TListBox& l) { ClickRow(l, 2); }, 2},
      {"a click on the row chosen", [](TListBox& l) { ClickRow(l, 0); }, 0},
      {"a press on another row let go outside the box",
       [](TListBox& l) {
         const TRect r = l.ItemRect(1);
         Headless::MouseDown(l, {r.Left + 5, (r.Top + r.Bottom) / 2});
         Headless::MouseUp(l, {l.Width() + 40, (r.Top + r.Bottom) / 2});
       },
       1},
      {"Down", [](TListBox& l) { Headless::PressKey(l, VK_DOWN); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(80, 80, 300, 260);
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(20, 20, 150, 150);
    for (const char* item : TComboForm::Items)
      list->Items().Add(item);
    list->SetItemIndex(0);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    list->SetFocus();
    Application->ProcessMessages();
    c.Act(*list);
    EXPECT_EQ(list->ItemIndex(), c.Index);
    EXPECT_EQ(clicks, 1);
  }
}

} // namespace
