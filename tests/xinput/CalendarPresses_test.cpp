// A press outside the date picker's open calendar closes it and goes no further: while the calendar
// is open it holds the mouse, so the display hands the press to no window. Nothing under the point
// is focused, clicked, toggled or told of the press or its release, not even a part of the picker
// itself, nor another form of the program (it is not activated), and the picker keeps the keyboard
// and its field. Each place pressed is a row, by the test driver and through the X server.
#include "PressBeside.h"

#include "platform/Locale.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <tuple>

namespace {

enum class TPlace {
  EditBox,
  Button,
  CheckBox,
  BareSpotOfTheForm,
  PickersDayField,
  PickersDropDownButton,
  EditOfAnotherForm
};

std::string PlaceName(TPlace place) {
  static const char* const names[] = {"EditBox",           "Button",          "CheckBox",
                                      "BareSpotOfTheForm", "PickersDayField", "PickersDropDownButton",
                                      "EditOfAnotherForm"};
  return names[static_cast<int>(place)];
}

// A form with the picker (its year field current, its calendar open) and, right of the calendar, an
// edit box, a button and a check box; beside it another form with an edit box; on the test clock.
class CalendarPress : public TPressBesideTest<TPlace> {
protected:
  void SetUp() override {
    TPressBesideTest::SetUp();
    if (IsSkipped()) return;
    SetFormatSettings(TFormatSettings{});
    Picker = new TDateTimePicker(Form);
    Picker->SetParent(Form);
    Picker->SetBounds(20, 20, 160, 24);
    Picker->OnDropDown = [this](TObject*) { ++DropDowns; };
    Picker->OnCloseUp = [this](TObject*) { ++CloseUps; };
    Check = new TCheckBox(Form);
    Check->SetParent(Form);
    Check->SetBounds(300, 140, 120, 21);
    CountMouse({Picker, Check});
  }
  void TearDown() override {
    ResetFormatSettings();
    TPressBesideTest::TearDown();
  }
  // The control pressed and the point of it.
  std::pair<TControl*, TPoint> Place() const {
    switch (Row()) {
    case TPlace::EditBox:
      // Just right of the left edge of "d".
      return {Edit, {Edit->PosFromChar(3).X + 1, Edit->Height() / 2}};
    case TPlace::Button:
      return {Button, Middle(*Button)};
    case TPlace::CheckBox:
      return {Check, {8, Check->Height() / 2}};
    case TPlace::BareSpotOfTheForm:
      return {Form, BareSpot()};
    case TPlace::PickersDayField:
      return {Picker, {8, Picker->Height() / 2}};
    case TPlace::PickersDropDownButton:
      return {Picker, {Picker->Width() - 6, Picker->Height() / 2}};
    case TPlace::EditOfAnotherForm:
      return {OtherEdit, Middle(*OtherEdit)};
    }
    return {nullptr, {}};
  }

  TDateTimePicker* Picker = nullptr;
  TCheckBox* Check = nullptr;
  int DropDowns = 0, CloseUps = 0;
};

TEST_P(CalendarPress, ClosesTheCalendarAndGoesNoFurther) {
  if (Row() == TPlace::EditOfAnotherForm) ShowActive(*Other);
  ShowActive(*Form);
  ClockNow.Advance(1000);
  Picker->SetFocus();
  Application->ProcessMessages();
  Picker->SetFieldIndex(2);
  Picker->SetDroppedDown(true);
  Application->ProcessMessages();
  ASSERT_TRUE(Picker->DroppedDown());
  ASSERT_EQ(Picker->FieldIndex(), 2);
  const int caret = Edit->SelStart();
  auto [control, at] = Place();
  ASSERT_NE(control, nullptr);
  Hands.Press(*control, at);
  EXPECT_FALSE(Picker->DroppedDown()) << "the press left the calendar open";
  Hands.Release(*control, at);
  EXPECT_FALSE(Picker->DroppedDown()) << "the calendar opened again";
  EXPECT_EQ(DropDowns, 1);
  EXPECT_EQ(CloseUps, 1);
  EXPECT_TRUE(Picker->Focused()) << "the picker lost the keyboard";
  EXPECT_EQ(Picker->FieldIndex(), 2) << "the press chose a field of the picker";
  EXPECT_FALSE(Edit->Focused());
  EXPECT_TRUE(Form->Active()) << "the press activated another form";
  EXPECT_FALSE(Other->Active());
  EXPECT_EQ(Edit->SelStart(), caret) << "the press moved the edit box's caret";
  EXPECT_EQ(Clicks, 0) << "the button clicked";
  EXPECT_FALSE(Check->Checked()) << "the check box toggled";
  EXPECT_EQ(MouseDowns, 0) << "a control was told of the press";
  EXPECT_EQ(MouseUps, 0) << "a control was told of the release";
  Picker->SetDroppedDown(false);
  Application->ProcessMessages();
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, CalendarPress,
    ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                       ::testing::Values(TPlace::EditBox, TPlace::Button, TPlace::CheckBox,
                                         TPlace::BareSpotOfTheForm, TPlace::PickersDayField,
                                         TPlace::PickersDropDownButton, TPlace::EditOfAnotherForm)),
    TRowAndWayNames<TPlace>{PlaceName});

} // namespace
