// The pop-ups of the drop-down edits and the date picker's calendar under a person's mouse: a
// press inside one keeps it open, a press on the form it belongs to closes it; the memo's grip
// sizes its pop-up; the calculator's keys count; and the keyboard is back in the form after the
// calculator's pop-up closes. Each row by the test driver and through the X server.
#include "Person.h"

#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProDropDownBars.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProItemSelector.h"
#include "dropdowns/ProMemoDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProTrackBarDropDown.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <tuple>

namespace {

enum class TKind {
  Memo,
  Calculator,
  TimePicker,
  TrackBar,
  ColorPicker,
  ImagePicker,
  Detail,
  MultiColumn,
  ItemSelector,
  Calendar
};

std::string KindName(TKind kind) {
  switch (kind) {
  case TKind::Memo:
    return "Memo";
  case TKind::Calculator:
    return "Calculator";
  case TKind::TimePicker:
    return "TimePicker";
  case TKind::TrackBar:
    return "TrackBar";
  case TKind::ColorPicker:
    return "ColorPicker";
  case TKind::ImagePicker:
    return "ImagePicker";
  case TKind::Detail:
    return "Detail";
  case TKind::MultiColumn:
    return "MultiColumn";
  case TKind::ItemSelector:
    return "ItemSelectorScrollBar";
  case TKind::Calendar:
    return "DatePickerCalendar";
  }
  return "?";
}

// A form of its own, large enough that a point of it lies beside every pop-up, on the test clock.
class TPopupForms {
public:
  TPopupForms() {
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    SetFormatSettings(TFormatSettings{});
    Form = new TForm(nullptr);
    Form->SetName("PopupHost");
    Form->SetBounds(60, 60, 760, 560);
  }
  ~TPopupForms() {
    Form->Free();
    ResetFormatSettings();
    SetClock(nullptr);
  }
  TPopupForms(const TPopupForms&) = delete;
  TPopupForms& operator=(const TPopupForms&) = delete;

  // A point of the form that no pop-up covers; one of its own for each kind, as two presses on one
  // point in a moment are a double click.
  TPoint Beside(int kind = 0) const {
    return {Form->ClientWidth() - 20 - 12 * kind, Form->ClientHeight() - 20};
  }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
};

// The drop-down edit of a kind (none for the calendar), opened.
class TOpenPopup {
public:
  TOpenPopup(TPopupForms& place, TKind kind) : FPlace(place), FKind(kind) {
    TForm* f = place.Form;
    if (kind == TKind::Calendar) {
      Picker = new TDateTimePicker(f);
      Picker->SetParent(f);
      Picker->SetBounds(20, 20, 160, 24);
      return;
    }
    switch (kind) {
    case TKind::Memo: {
      auto* memo = new TProMemoDropDown(f);
      Edit = memo;
      break;
    }
    case TKind::Calculator:
      Edit = new TProCalculatorDropdown(f);
      break;
    case TKind::TimePicker:
      Edit = new TProTimePickerDropDown(f);
      break;
    case TKind::TrackBar:
      Edit = new TProTrackBarDropDown(f);
      break;
    case TKind::ColorPicker:
      Edit = new TProColorPickerDropDown(f);
      break;
    case TKind::ImagePicker:
      Edit = new TProImagePickerDropDown(f);
      break;
    case TKind::Detail:
    case TKind::ItemSelector: {
      auto* detail = new TProDetailDropDown(f);
      // Enough items that the selector scrolls.
      for (int i = 0; i < (kind == TKind::ItemSelector ? 30 : 3); ++i)
        detail->Items().Add()->SetCaption("Item " + std::to_string(i));
      // A press on an item picks it (and so closes the pop-up): the list gets room below its items.
      if (kind == TKind::Detail) detail->SetDropDownHeight(300);
      Edit = detail;
      break;
    }
    case TKind::MultiColumn: {
      auto* mc = new ProMultiColumnDropDown::TProMultiColumnDropDown(f);
      mc->Columns().Add()->SetHeader("Name");
      mc->Columns().Add()->SetHeader("Colour");
      mc->Items().Add()->Text() = {"Apple", "red"};
      mc->Items().Add()->Text() = {"Pear", "green"};
      Edit = mc;
      break;
    }
    default:
      break;
    }
    Edit->SetName("Edit");
    Edit->SetParent(f);
    Edit->SetBounds(20, 20, 160, 21);
  }

  // Shows the form and opens the pop-up; on a display once the window system shows both.
  void Open(TPerson& hands) {
    FPlace.Form->Show();
    hands.Active(*FPlace.Form);
    FPlace.ClockNow.Advance(1000);
    if (Picker) {
      Picker->SetFocus();
      Picker->SetDroppedDown(true);
      Application->ProcessMessages();
      return;
    }
    Edit->SetFocus();
    Edit->ShowDropDown();
    Application->ProcessMessages();
    ASSERT_NE(Edit->DropDownForm(), nullptr);
    hands.Shown(*Edit->DropDownForm());
  }
  bool IsOpen() const {
    if (Picker) return Picker->DroppedDown();
    return Edit->DroppedDown() && Edit->DropDownForm()->Visible();
  }
  // The control of the pop-up pressed and the point of it (nullptr: the driver cannot reach it).
  std::pair<TControl*, TPoint> Inside() const {
    if (Picker) return {Picker, {Picker->Width() / 2, Picker->Height() + 60}};
    TControl* c = Edit->Control();
    if (FKind == TKind::ItemSelector) {
      auto* detail = static_cast<TProDetailDropDown*>(Edit);
      c = detail->ItemSelector() ? detail->ItemSelector()->VertScrollBar() : nullptr;
    }
    if (!c) return {nullptr, {}};
    if (FKind == TKind::Detail) return {c, {c->Width() / 2, c->Height() - 8}};
    return {c, {c->Width() / 2, c->Height() / 2}};
  }
  void Close() {
    if (Picker)
      Picker->SetDroppedDown(false);
    else if (IsOpen())
      Edit->HideDropDown(true);
    Application->ProcessMessages();
  }

  TProCustomDropDown* Edit = nullptr;
  TDateTimePicker* Picker = nullptr;

private:
  TPopupForms& FPlace;
  TKind FKind;
};

class PopupPress : public TBothWaysRowsTest<TKind> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    Place.emplace();
    Popup.emplace(*Place, Row());
  }
  void TearDown() override {
    Popup.reset();
    Place.reset();
    TBothWaysRowsTest::TearDown();
  }
  std::optional<TPopupForms> Place;
  std::optional<TOpenPopup> Popup;
};

TEST_P(PopupPress, APressInsideKeepsItOpen) {
  Popup->Open(Hands);
  ASSERT_TRUE(Popup->IsOpen());
  auto [control, at] = Popup->Inside();
  if (Popup->Picker && !Hands.ByServer())
    GTEST_SKIP() << "the driver reaches the calendar only through PickCalendarDay";
  ASSERT_NE(control, nullptr);
  if (Popup->Picker) {
    // The calendar is no control of the program: the press goes through the server at a point
    // of the screen below the picker.
    EXPECT_TRUE(RealInput::MoveTo(control->ClientToScreen(at)));
    EXPECT_TRUE(RealInput::Press());
  } else {
    Hands.Press(*control, at);
  }
  EXPECT_TRUE(Popup->IsOpen()) << "a press inside the pop-up closed it";
  if (Popup->Picker)
    EXPECT_TRUE(RealInput::Release());
  else
    Hands.Release(*control, at);
  Popup->Close();
}

TEST_P(PopupPress, APressOnTheFormItBelongsToClosesIt) {
  Popup->Open(Hands);
  ASSERT_TRUE(Popup->IsOpen());
  const TPoint beside = Place->Beside(static_cast<int>(Row()));
  Hands.Press(*Place->Form, beside);
  EXPECT_FALSE(Popup->IsOpen()) << "a press on the form left the pop-up open";
  Hands.Release(*Place->Form, beside);
  Popup->Close();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, PopupPress,
    ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                       ::testing::Values(TKind::Memo, TKind::Calculator, TKind::TimePicker, TKind::TrackBar,
                                         TKind::ColorPicker, TKind::ImagePicker, TKind::Detail,
                                         TKind::MultiColumn, TKind::ItemSelector, TKind::Calendar)),
    TRowAndWayNames<TKind>{KindName});

// ---- the memo's grip and the calculator's keys

class PopupUse : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Place.emplace();
  }
  void TearDown() override {
    Place.reset();
    TBothWaysTest::TearDown();
  }
  std::optional<TPopupForms> Place;
};

TEST_P(PopupUse, DraggingTheMemosGripSizesItsPopup) {
  TOpenPopup memo(*Place, TKind::Memo);
  memo.Edit->DropDownFooter().SetVisible(true);
  memo.Open(Hands);
  ASSERT_TRUE(memo.IsOpen());
  TDropDownForm& popup = *memo.Edit->DropDownForm();
  TProFooter* footer = popup.Footer();
  ASSERT_NE(footer, nullptr);
  ASSERT_TRUE(footer->Visible());
  const int w = popup.Width(), h = popup.Height();
  // The grip is the footer's bottom-right corner; the drag goes 40 right and 30 down in steps, at
  // points of the screen (the footer moves with the pop-up's bottom edge).
  const TPoint grip = footer->ClientToScreen({footer->Width() - 5, footer->Height() - 5});
  Hands.PressOnScreen(*footer, grip);
  for (int step = 1; step <= 10; ++step)
    Hands.MoveOnScreen(*footer, {grip.X + 4 * step, grip.Y + 3 * step});
  Hands.ReleaseOnScreen(*footer, {grip.X + 40, grip.Y + 30});
  Hands.Sized(popup, {w + 40, h + 30});
  EXPECT_EQ(popup.Width(), w + 40);
  EXPECT_EQ(popup.Height(), h + 30);
  EXPECT_TRUE(memo.IsOpen());
  memo.Close();
}

TEST_P(PopupUse, SevenTimesSixClickedOnTheCalculatorGives42) {
  TOpenPopup calc(*Place, TKind::Calculator);
  auto* c = static_cast<TProCalculatorDropdown*>(calc.Edit);
  c->SetPrecision(0);
  calc.Open(Hands);
  ASSERT_TRUE(calc.IsOpen());
  TCustomButtonPanel& pad = *c->ButtonPanel();
  for (const char* caption : {"7", "*", "6", "="}) {
    int key = -1;
    for (int i = 0; i < pad.Buttons().Count(); ++i)
      if (pad.Buttons().Items(i)->Caption() == caption) key = i;
    ASSERT_GE(key, 0) << caption;
    const TRect r = pad.Buttons().Items(key)->GetRect();
    Hands.Click(pad, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(calc.IsOpen()) << "clicking " << caption << " closed the pop-up";
    EXPECT_EQ(Place->Form->ActiveControl(), c)
        << "clicking " << caption << " moved the form's focused control";
  }
  EXPECT_EQ(c->Text(), "42");
  calc.Close();
}

// After the calculator's pop-up closes by a key, the keys typed next reach the calculator: the
// pop-up hands the keyboard back to the form itself (an X display without a window manager gives
// it to nobody).
TEST_P(PopupUse, KeysTypedAfterThePopupClosesReachTheCalculator) {
  const struct {
    const char* Name;
    std::uint16_t Closer;
  } cases[] = {{"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}};
  TOpenPopup calc(*Place, TKind::Calculator);
  auto* c = static_cast<TProCalculatorDropdown*>(calc.Edit);
  c->SetPrecision(0);
  Place->Form->Show();
  Hands.Active(*Place->Form);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    c->SetText("0");
    c->SetFocus();
    Application->ProcessMessages();
    Place->ClockNow.Advance(1000);
    ASSERT_TRUE(Hands.Key(*Place->Form, VK_F4));
    ASSERT_TRUE(calc.IsOpen());
    Hands.Active(*c->DropDownForm());
    ASSERT_TRUE(Hands.Key(*Place->Form, k.Closer));
    EXPECT_FALSE(calc.IsOpen());
    Hands.Active(*Place->Form);
    EXPECT_TRUE(Hands.Type(*Place->Form, "34")) << "the keys did not arrive";
    EXPECT_EQ(c->Text(), "34");
  }
}

// A press on another form closes the pop-up and leaves the keyboard with the form pressed: the
// form of the pop-up does not take it back.
TEST_P(PopupUse, APressOnAnotherFormLeavesTheKeyboardThere) {
  TOpenPopup calc(*Place, TKind::Calculator);
  TOwned<TForm> other(new TForm(nullptr));
  other->SetBounds(860, 60, 240, 160);
  auto* edit = new TEdit(other.get());
  edit->SetParent(other.get());
  edit->SetBounds(10, 10, 120, 21);
  other->Show();
  Hands.Active(*other);
  Application->ProcessMessages();
  calc.Open(Hands);
  ASSERT_TRUE(calc.IsOpen());
  Hands.Active(*calc.Edit->DropDownForm());
  Hands.Click(*edit, {5, 5});
  EXPECT_FALSE(calc.IsOpen());
  Hands.Active(*other);
  EXPECT_TRUE(Hands.Type(*other, "ab")) << "the keys did not arrive";
  EXPECT_EQ(edit->Text(), "ab");
  calc.Close();
}

INSTANTIATE_TEST_SUITE_P(BothWays, PopupUse, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
