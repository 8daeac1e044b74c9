// A press outside a combo box's open list closes it and goes no further: while the list is open it
// holds the mouse, so the display hands the press to no window. Nothing under the point is focused,
// clicked or told of the press or its release (a panel that acts on the release alone neither), and
// no other form is activated; the box keeps the keyboard and its item. The form holds two boxes, and
// the first was opened and closed once before the second opens, as a person goes from one to the
// next. Each place pressed is a row, by the test driver and through the X server.
#include "Person.h"

#include "platform/Clock.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <tuple>

namespace {

enum class TPlace { EditBox, Button, PanelActingOnRelease, BareSpotOfTheForm, EditOfAnotherForm };

std::string PlaceName(TPlace place) {
  static const char* const names[] = {"EditBox", "Button", "PanelActingOnRelease", "BareSpotOfTheForm",
                                      "EditOfAnotherForm"};
  return names[static_cast<int>(place)];
}

// A form with two list boxes and, right of their lists, an edit box, a button and a panel; beside it
// another form with an edit box; on the test clock.
class ComboPress : public TBothWaysRowsTest<TPlace> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 520, 400);
    First = NewBox(20);
    Second = NewBox(60);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(300, 20, 160, 21);
    Edit->SetText("abcdef");
    Button = new TButton(Form.get());
    Button->SetParent(Form.get());
    Button->SetBounds(300, 80, 100, 25);
    Button->OnClick = [this](TObject*) { ++Clicks; };
    Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(300, 140, 120, 60);
    Other.reset(new TForm(nullptr));
    Other->SetBounds(620, 60, 300, 200);
    OtherEdit = new TEdit(Other.get());
    OtherEdit->SetParent(Other.get());
    OtherEdit->SetBounds(20, 20, 160, 21);
    for (TControl* c :
         {static_cast<TControl*>(Form.get()), static_cast<TControl*>(First), static_cast<TControl*>(Second),
          static_cast<TControl*>(Edit), static_cast<TControl*>(Button), static_cast<TControl*>(Panel),
          static_cast<TControl*>(Other.get()), static_cast<TControl*>(OtherEdit)}) {
      c->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseDowns; };
      c->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseUps; };
    }
  }
  void TearDown() override {
    Form.reset();
    Other.reset();
    SetClock(nullptr);
    TBothWaysRowsTest::TearDown();
  }
  TComboBox* NewBox(int top) {
    auto* box = new TComboBox(Form.get());
    box->SetParent(Form.get());
    box->SetStyle(csDropDownList);
    box->SetBounds(20, top, 160, 21);
    for (const char* item : {"one", "two", "three"})
      box->Items().Add(item);
    box->SetItemIndex(1);
    return box;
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
      return {Edit, {Edit->Width() / 2, Edit->Height() / 2}};
    case TPlace::Button:
      return {Button, {Button->Width() / 2, Button->Height() / 2}};
    case TPlace::PanelActingOnRelease:
      return {Panel, {Panel->Width() / 2, Panel->Height() / 2}};
    case TPlace::BareSpotOfTheForm:
      return {Form.get(), {Form->ClientWidth() - 20, Form->ClientHeight() - 20}};
    case TPlace::EditOfAnotherForm:
      return {OtherEdit, {OtherEdit->Width() / 2, OtherEdit->Height() / 2}};
    }
    return {nullptr, {}};
  }
  void Drop(TComboBox& box, bool dropped) {
    box.SetDroppedDown(dropped);
    Application->ProcessMessages();
  }

  TFakeClock ClockNow;
  TOwned<TForm> Form;
  TComboBox* First = nullptr;
  TComboBox* Second = nullptr;
  TEdit* Edit = nullptr;
  TButton* Button = nullptr;
  TPanel* Panel = nullptr;
  TOwned<TForm> Other;
  TEdit* OtherEdit = nullptr;
  int Clicks = 0, MouseDowns = 0, MouseUps = 0;
};

TEST_P(ComboPress, ClosesTheListAndGoesNoFurther) {
  if (Row() == TPlace::EditOfAnotherForm) ShowActive(*Other);
  ShowActive(*Form);
  ClockNow.Advance(1000);
  First->SetFocus();
  Application->ProcessMessages();
  Drop(*First, true);
  ASSERT_TRUE(First->DroppedDown());
  Drop(*First, false);
  ASSERT_FALSE(First->DroppedDown());
  Second->SetFocus();
  Application->ProcessMessages();
  Drop(*Second, true);
  ASSERT_TRUE(Second->DroppedDown());
  auto [control, at] = Place();
  ASSERT_NE(control, nullptr);
  Hands.Press(*control, at);
  EXPECT_FALSE(Second->DroppedDown()) << "the press left the list open";
  Hands.Release(*control, at);
  EXPECT_FALSE(Second->DroppedDown()) << "the list opened again";
  EXPECT_FALSE(First->DroppedDown());
  EXPECT_TRUE(Second->Focused()) << "the box lost the keyboard";
  EXPECT_EQ(Second->ItemIndex(), 1);
  EXPECT_FALSE(Edit->Focused());
  EXPECT_TRUE(Form->Active()) << "the press activated another form";
  EXPECT_FALSE(Other->Active());
  EXPECT_EQ(Clicks, 0) << "the button clicked";
  EXPECT_EQ(MouseDowns, 0) << "a control was told of the press";
  EXPECT_EQ(MouseUps, 0) << "a control was told of the release";
  Drop(*Second, false);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, ComboPress,
    ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                       ::testing::Values(TPlace::EditBox, TPlace::Button, TPlace::PanelActingOnRelease,
                                         TPlace::BareSpotOfTheForm, TPlace::EditOfAnotherForm)),
    TRowAndWayNames<TPlace>{PlaceName});

} // namespace
