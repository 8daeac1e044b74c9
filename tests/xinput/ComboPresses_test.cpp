// A press outside a combo box's open list closes it and goes no further: while the list is open it
// holds the mouse, so the display hands the press to no window. Nothing under the point is focused,
// clicked or told of the press or its release (a panel that acts on the release alone neither), and
// no other form is activated; the box keeps the keyboard and its item. The form holds two boxes, and
// the first was opened and closed once before the second opens, as a person goes from one to the
// next. Each place pressed is a row, by the test driver and through the X server.
#include "PressBeside.h"

#include "platform/ui/ExtCtrls.h"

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
class ComboPress : public TPressBesideTest<TPlace> {
protected:
  void SetUp() override {
    TPressBesideTest::SetUp();
    if (IsSkipped()) return;
    First = NewBox(20);
    Second = NewBox(60);
    Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(300, 140, 120, 60);
    CountMouse({First, Second, Panel});
  }
  TComboBox* NewBox(int top) {
    auto* box = new TComboBox(Form);
    box->SetParent(Form);
    box->SetStyle(csDropDownList);
    box->SetBounds(20, top, 160, 21);
    for (const char* item : {"one", "two", "three"})
      box->Items().Add(item);
    box->SetItemIndex(1);
    return box;
  }
  // The control pressed and the point of it.
  std::pair<TControl*, TPoint> Place() const {
    switch (Row()) {
    case TPlace::EditBox:
      return {Edit, Middle(*Edit)};
    case TPlace::Button:
      return {Button, Middle(*Button)};
    case TPlace::PanelActingOnRelease:
      return {Panel, Middle(*Panel)};
    case TPlace::BareSpotOfTheForm:
      return {Form, BareSpot()};
    case TPlace::EditOfAnotherForm:
      return {OtherEdit, Middle(*OtherEdit)};
    }
    return {nullptr, {}};
  }
  void Drop(TComboBox& box, bool dropped) {
    box.SetDroppedDown(dropped);
    Application->ProcessMessages();
  }

  TComboBox* First = nullptr;
  TComboBox* Second = nullptr;
  TPanel* Panel = nullptr;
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
