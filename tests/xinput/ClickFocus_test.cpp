// The keyboard goes to the control a person clicked, in whichever order the window system delivers
// the press and the activation of the form it lands in (an X display without a window manager
// delivers the press first, a window manager activates first), and a form brought up without a
// click on one of its controls gives the keys back to the control it kept. Each row by the test
// driver and through the X server.
#include "Person.h"

#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProMemoDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum class TMove {
  SecondEditOfTheActiveForm,
  SecondEditOfAnotherForm,
  BareSpotOfAnotherForm,
  SwitchToAnotherForm,
  EditBesideAnOpenMemo,
  EditBesideAnOpenDetailList,
  EditBesideAnOpenCalculator,
};

std::string MoveName(TMove move) {
  static const char* const names[] = {"SecondEditOfTheActiveForm", "SecondEditOfAnotherForm",
                                      "BareSpotOfAnotherForm",     "SwitchToAnotherForm",
                                      "EditBesideAnOpenMemo",      "EditBesideAnOpenDetailList",
                                      "EditBesideAnOpenCalculator"};
  return names[static_cast<int>(move)];
}

bool OpensADropDown(TMove move) {
  return move == TMove::EditBesideAnOpenMemo || move == TMove::EditBesideAnOpenDetailList ||
         move == TMove::EditBesideAnOpenCalculator;
}

// Form A holds a first control (a drop-down for the rows that open one) and, right of its pop-up, a
// second edit; form B, beside it, two edits. On the test clock, so a drop-down's button counts its
// presses apart.
class ClickFocus : public TBothWaysRowsTest<TMove> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    A.reset(new TForm(nullptr));
    A->SetBounds(60, 60, 420, 240);
    B.reset(new TForm(nullptr));
    B->SetBounds(540, 60, 420, 240);
    switch (Row()) {
    case TMove::EditBesideAnOpenMemo: {
      auto* memo = new TProMemoDropDown(A.get());
      memo->SetMemoText({"m"});
      First = memo;
      break;
    }
    case TMove::EditBesideAnOpenDetailList: {
      auto* detail = new TProDetailDropDown(A.get());
      for (const char* caption : {"m", "n", "o"})
        detail->Items().Add()->SetCaption(caption);
      First = detail;
      break;
    }
    case TMove::EditBesideAnOpenCalculator:
      First = new TProCalculatorDropdown(A.get());
      break;
    default:
      First = new TEdit(A.get());
      break;
    }
    First->SetParent(A.get());
    First->SetBounds(10, 10, 160, 21);
    Second = NewEdit(*A, 220, 10);
    B1 = NewEdit(*B, 10, 10);
    B2 = NewEdit(*B, 220, 10);
  }
  void TearDown() override {
    A.reset();
    B.reset();
    SetClock(nullptr);
    TBothWaysRowsTest::TearDown();
  }
  static TEdit* NewEdit(TForm& form, int left, int top) {
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(left, top, 160, 21);
    return edit;
  }
  // Shows the form and gives the keys to the control.
  void ShowWithKeysIn(TForm& form, TWinControl& control) {
    form.Show();
    Hands.Active(form);
    control.SetFocus();
    Application->ProcessMessages();
  }
  // A point of the control of its own for each row: two clicks on one point in a moment are a
  // double click.
  TPoint Spot() const { return {8 + 10 * static_cast<int>(Row()), 10}; }

  TFakeClock ClockNow;
  TOwned<TForm> A, B;
  TWinControl* First = nullptr;
  TEdit* Second = nullptr;
  TEdit* B1 = nullptr;
  TEdit* B2 = nullptr;
};

// Form A is active with the keys in its first control; form B, where it shows, keeps its keys in
// its first edit. The person clicks (or switches windows) and types "12": it lands in the control
// clicked, or in the control the form kept where the click hit none or there was no click.
TEST_P(ClickFocus, TypedTextLandsWhereThePersonClicked) {
  const TMove move = Row();
  if (!OpensADropDown(move) && move != TMove::SecondEditOfTheActiveForm) ShowWithKeysIn(*B, *B1);
  ShowWithKeysIn(*A, *First);
  TEdit* expected = B1;
  auto* dropDown = dynamic_cast<TProCustomDropDown*>(First);
  const std::pair<TWinControl*, const char*> controls[] = {{First, "A's first control"},
                                                           {Second, "A's second edit"},
                                                           {B1, "B's first edit"},
                                                           {B2, "B's second edit"}};
  std::vector<std::string> before;
  for (const auto& [c, name] : controls)
    before.push_back(c->Text());
  switch (move) {
  case TMove::SecondEditOfTheActiveForm:
    Hands.Click(*Second, Spot());
    expected = Second;
    break;
  case TMove::SecondEditOfAnotherForm:
    Hands.Click(*B2, Spot());
    expected = B2;
    break;
  case TMove::BareSpotOfAnotherForm:
    Hands.Click(*B, {B->ClientWidth() - 20, B->ClientHeight() - 20});
    break;
  case TMove::SwitchToAnotherForm:
    // The mouse rests over the other edit: no click, the window system activates the form.
    Hands.Move(*B2, Spot());
    Headless::SwitchToWindow(*B);
    break;
  default: {
    ASSERT_NE(dropDown, nullptr);
    ClockNow.Advance(1000);
    dropDown->ShowDropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(dropDown->DroppedDown());
    ASSERT_NE(dropDown->DropDownForm(), nullptr);
    Hands.Active(*dropDown->DropDownForm());
    Hands.Click(*Second, Spot());
    EXPECT_FALSE(dropDown->DroppedDown()) << "the click beside left the pop-up open";
    expected = Second;
    break;
  }
  }
  EXPECT_TRUE(Hands.Type(*GetParentForm(expected), "12")) << "the keys did not arrive";
  EXPECT_EQ(expected->Text(), "12");
  ASSERT_EQ(before.size(), std::size(controls));
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (controls[i].first == expected) continue;
    EXPECT_EQ(controls[i].first->Text(), before[i]) << "the keys went to " << controls[i].second;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMove, ClickFocus,
    ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                       ::testing::Values(TMove::SecondEditOfTheActiveForm, TMove::SecondEditOfAnotherForm,
                                         TMove::BareSpotOfAnotherForm, TMove::SwitchToAnotherForm,
                                         TMove::EditBesideAnOpenMemo, TMove::EditBesideAnOpenDetailList,
                                         TMove::EditBesideAnOpenCalculator)),
    TRowAndWayNames<TMove>{MoveName});

} // namespace
