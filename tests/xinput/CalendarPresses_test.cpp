// A press outside the date picker's open calendar closes it and goes no further: while the calendar
// is open it holds the mouse, so the display hands the press to no window. Nothing under the point
// is focused, clicked, toggled or told of the press or its release, not even a part of the picker
// itself, nor another form of the program (it is not activated), and the picker keeps the keyboard
// and its field. Each place pressed is a row, by the test driver and through the X server.
#include "Person.h"

#include "platform/Clock.h"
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
class CalendarPress : public TBothWaysRowsTest<TPlace> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    SetFormatSettings(TFormatSettings{});
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 520, 400);
    Picker = new TDateTimePicker(Form.get());
    Picker->SetParent(Form.get());
    Picker->SetBounds(20, 20, 160, 24);
    Picker->OnDropDown = [this](TObject*) { ++DropDowns; };
    Picker->OnCloseUp = [this](TObject*) { ++CloseUps; };
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(300, 20, 160, 21);
    Edit->SetText("abcdef");
    Button = new TButton(Form.get());
    Button->SetParent(Form.get());
    Button->SetBounds(300, 80, 100, 25);
    Button->OnClick = [this](TObject*) { ++Clicks; };
    Check = new TCheckBox(Form.get());
    Check->SetParent(Form.get());
    Check->SetBounds(300, 140, 120, 21);
    Other.reset(new TForm(nullptr));
    Other->SetBounds(620, 60, 300, 200);
    OtherEdit = new TEdit(Other.get());
    OtherEdit->SetParent(Other.get());
    OtherEdit->SetBounds(20, 20, 160, 21);
    for (TControl* c :
         {static_cast<TControl*>(Form.get()), static_cast<TControl*>(Picker), static_cast<TControl*>(Edit),
          static_cast<TControl*>(Button), static_cast<TControl*>(Check), static_cast<TControl*>(Other.get()),
          static_cast<TControl*>(OtherEdit)}) {
      c->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseDowns; };
      c->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseUps; };
    }
  }
  void TearDown() override {
    Form.reset();
    Other.reset();
    ResetFormatSettings();
    SetClock(nullptr);
    TBothWaysRowsTest::TearDown();
  }
  // Shows the form and waits until it is the active window: the driver switches to it as a person
  // would, through the server the window system activates it.
  void ShowActive(TForm& form) {
    form.Show();
    if (Hands.ByServer())
      Hands.Active(form);
    else
      Headless::SwitchToWindow(form);
  }
  // The control pressed and the point of it.
  std::pair<TControl*, TPoint> Place() const {
    switch (Row()) {
    case TPlace::EditBox:
      // Just right of the left edge of "d".
      return {Edit, {Edit->PosFromChar(3).X + 1, Edit->Height() / 2}};
    case TPlace::Button:
      return {Button, {Button->Width() / 2, Button->Height() / 2}};
    case TPlace::CheckBox:
      return {Check, {8, Check->Height() / 2}};
    case TPlace::BareSpotOfTheForm:
      return {Form.get(), {Form->ClientWidth() - 20, Form->ClientHeight() - 20}};
    case TPlace::PickersDayField:
      return {Picker, {8, Picker->Height() / 2}};
    case TPlace::PickersDropDownButton:
      return {Picker, {Picker->Width() - 6, Picker->Height() / 2}};
    case TPlace::EditOfAnotherForm:
      return {OtherEdit, {OtherEdit->Width() / 2, OtherEdit->Height() / 2}};
    }
    return {nullptr, {}};
  }

  TFakeClock ClockNow;
  TOwned<TForm> Form;
  TDateTimePicker* Picker = nullptr;
  TEdit* Edit = nullptr;
  TButton* Button = nullptr;
  TCheckBox* Check = nullptr;
  TOwned<TForm> Other;
  TEdit* OtherEdit = nullptr;
  int DropDowns = 0, CloseUps = 0, Clicks = 0, MouseDowns = 0, MouseUps = 0;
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
