// The date and time picker on the pinned locale: its kinds and texts, the value by code (silent)
// and by the keys (OnChange), and the drop-down calendar's state and settings.
#include "platform/ui/DateTimePicker.h"

#include "platform/Locale.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class DateTimePickerTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // The settings in force are saved first, so TearDown can put them back and later tests do not
    // see the pinned locale.
    Previous = FormatSettings();
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.DateSeparator = '.';
    fs.ShortDateFormat = "dd.mm.yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    SetFormatSettings(fs);
    Form.reset(new TForm(nullptr));
    Form->SetBounds(0, 0, 300, 100);
    Picker = new TDateTimePicker(Form.get());
    Picker->SetParent(Form.get());
    Picker->SetBounds(10, 10, 150, 24);
    // Changes counts only OnChange calls, so a value set by code must leave it at 0.
    Picker->OnChange = [this](TObject*) { ++Changes; };
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form.reset();
    SetFormatSettings(Previous);
    TUiTest::TearDown();
  }
  TFormatSettings Previous;
  TOwned<TForm> Form;
  TDateTimePicker* Picker = nullptr;
  int Changes = 0;
};

// 10 December 2026, 14:30:15.
constexpr double Sample = 46366 + (14 * 3600 + 30 * 60 + 15) / 86400.0;

// Sample's date part is 46366, shown as 10.12.2026. VK_UP steps the day at the caret to 46367 and
// fires OnChange once. In dtkTime kind the text is the time part 14:30:15, and SetTime(0.5) is
// half a day, so 12:00:00, while the date part stays at 46367.
TEST_F(DateTimePickerTest, ValueByCodeIsSilentAndKeysStepTheDay) {
  EXPECT_EQ(Picker->Kind(), dtkDate);
  Picker->SetDateTime(Sample);
  EXPECT_NEAR(Picker->DateTime(), Sample, 1e-6);
  EXPECT_EQ(Picker->Date(), 46366);
  EXPECT_EQ(Picker->Text(), "10.12.2026");
  EXPECT_EQ(Changes, 0) << "set by code";
  Headless::PressKey(*Picker, VK_UP);
  EXPECT_EQ(Picker->Date(), 46367) << "the day part at the caret";
  EXPECT_EQ(Changes, 1);
  Picker->SetKind(dtkTime);
  EXPECT_EQ(Picker->Text(), "14:30:15");
  Picker->SetTime(0.5);
  EXPECT_EQ(Picker->Text(), "12:00:00");
  EXPECT_EQ(Picker->Date(), 46367) << "the date stays";
}

// Each of the three calendar settings is read back from the calendar itself. One drop and one
// close fire one OnDropDown and one OnCloseUp, and asking a time picker to drop down leaves it
// closed.
TEST_F(DateTimePickerTest, CalendarOpensAndClosesWithItsSettings) {
  int drops = 0, closes = 0;
  Picker->OnDropDown = [&](TObject*) { ++drops; };
  Picker->OnCloseUp = [&](TObject*) { ++closes; };
  Picker->SetWeekNumbers(true);
  Picker->SetShowToday(false);
  EXPECT_TRUE(Picker->CalendarShowsWeekNumbers());
  EXPECT_FALSE(Picker->CalendarMarksToday());
  Picker->SetShowToday(true);
  EXPECT_TRUE(Picker->CalendarMarksToday());
  Picker->SetDroppedDown(true);
  EXPECT_TRUE(Picker->DroppedDown());
  Picker->SetDroppedDown(false);
  EXPECT_FALSE(Picker->DroppedDown());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(closes, 1);
  Picker->SetKind(dtkTime);
  Picker->SetDroppedDown(true);
  EXPECT_FALSE(Picker->DroppedDown()) << "a time has no calendar";
}

// F4 and Alt+Down open the month calendar at the picker's date; its keys move the day chosen, and
// only a pick (Enter or a click) changes the date. The form's default button never sees the Enter.
TEST_F(DateTimePickerTest, TheCalendarOpensByKeysAndItsDayIsPickedByKeysOrAClick) {
  struct TKey {
    std::uint16_t Key;
    TShiftState Shift;
  };
  const TKey F4{VK_F4, 0}, AltDown{VK_DOWN, ssAlt}, Enter{VK_RETURN, 0};
  // A MinDate or MaxDate of 0 sets no limit, since Page Down reaches 10.01.2027. 46387 is 46366 +
  // 21, so 31.12.2026, and 46357 is 46366 - 9, so 01.12.2026. Down moves a week (10 to 17), and
  // Left then Up gives 9 - 7 = 2.
  const struct {
    const char* Name;
    std::vector<TKey> Keys; // the first opens the calendar
    int ClickedDay;         // clicked after the keys (0: none)
    double MinDate, MaxDate;
    const char* Date;
  } cases[] = {
      {"F4, Enter: the day it opened at", {F4, Enter}, 0, 0, 0, "10.12.2026"},
      {"Alt+Down, Right, Enter", {AltDown, {VK_RIGHT, 0}, Enter}, 0, 0, 0, "11.12.2026"},
      {"F4, Down, Enter", {F4, {VK_DOWN, 0}, Enter}, 0, 0, 0, "17.12.2026"},
      {"F4, Left, Up, Enter", {F4, {VK_LEFT, 0}, {VK_UP, 0}, Enter}, 0, 0, 0, "02.12.2026"},
      {"F4, Page Down, Enter", {F4, {VK_NEXT, 0}, Enter}, 0, 0, 0, "10.01.2027"},
      {"F4, Page Up, End, Enter", {F4, {VK_PRIOR, 0}, {VK_END, 0}, Enter}, 0, 0, 0, "30.11.2026"},
      {"F4, Home, Enter", {F4, {VK_HOME, 0}, Enter}, 0, 0, 0, "01.12.2026"},
      {"F4, End, Enter up to the latest date", {F4, {VK_END, 0}, Enter}, 0, 0, 46387, "31.12.2026"},
      {"F4, End, Right, Enter past the latest date",
       {F4, {VK_END, 0}, {VK_RIGHT, 0}, Enter},
       0,
       0,
       46387,
       "31.12.2026"},
      {"F4, Home, Enter down to the earliest date", {F4, {VK_HOME, 0}, Enter}, 0, 46357, 0, "01.12.2026"},
      {"F4, Home, Left, Enter before the earliest date",
       {F4, {VK_HOME, 0}, {VK_LEFT, 0}, Enter},
       0,
       46357,
       0,
       "01.12.2026"},
      {"F4, Right, Esc: closed as it was", {F4, {VK_RIGHT, 0}, {VK_ESCAPE, 0}}, 0, 0, 0, "10.12.2026"},
      {"F4, Right, F4: closed as it was", {F4, {VK_RIGHT, 0}, F4}, 0, 0, 0, "10.12.2026"},
      {"Alt+Down, Right, Alt+Down: closed as it was",
       {AltDown, {VK_RIGHT, 0}, AltDown},
       0,
       0,
       0,
       "10.12.2026"},
      {"F4, a click on the 20th", {F4}, 20, 0, 0, "20.12.2026"},
      {"Alt+Down, Page Down, a click on the 3rd", {AltDown, {VK_NEXT, 0}}, 3, 0, 0, "03.01.2027"},
  };
  // The default button must not be clicked by any case's Enter, which shows the open calendar
  // keeps that key from the form.
  auto* button = new TButton(Form.get());
  button->SetParent(Form.get());
  button->SetBounds(170, 10, 80, 24);
  button->SetDefault(true);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The picker is shared by all cases, so its limits, value and handlers are reset before each
    // one.
    Picker->SetMinDate(c.MinDate);
    Picker->SetMaxDate(c.MaxDate);
    Picker->SetDateTime(Sample);
    int drops = 0, closes = 0;
    Picker->OnDropDown = [&](TObject*) { ++drops; };
    Picker->OnCloseUp = [&](TObject*) { ++closes; };
    // Each case expects one OnChange, unless its final date equals the opening date 10.12.2026;
    // then it expects none.
    Changes = 0;
    ASSERT_FALSE(c.Keys.empty());
    // The first key alone must open the calendar and fire OnDropDown once before any other key is
    // pressed.
    Headless::PressKey(*Picker, c.Keys[0].Key, c.Keys[0].Shift);
    EXPECT_TRUE(Picker->DroppedDown());
    EXPECT_EQ(drops, 1);
    for (std::size_t i = 1; i < c.Keys.size(); ++i)
      Headless::PressKey(*Picker, c.Keys[i].Key, c.Keys[i].Shift);
    // A ClickedDay of 0 means no click; otherwise the click is the pick that closes the calendar.
    if (c.ClickedDay) {
      EXPECT_TRUE(Headless::PickCalendarDay(*Picker, c.ClickedDay));
    }
    // Every case ends closed, by Enter, Esc, the opening key again or a click, and each close
    // fires OnCloseUp once.
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->Text(), c.Date);
    // Only the date moves: the time part, Sample - 46366, is 52215/86400 of a day throughout.
    EXPECT_NEAR(Picker->Time(), Sample - 46366, 1e-6) << "the time stays";
    EXPECT_EQ(Changes, std::string(c.Date) == "10.12.2026" ? 0 : 1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0) << "the default button";
  }
}

// Showing the box starts it checked. SetChecked by code is silent, Space toggles it with one
// OnChange and keeps the date, and once the box is hidden Space is ignored.
TEST_F(DateTimePickerTest, CheckBoxTogglesByTheUserAndSilentlyByCode) {
  Picker->SetDateTime(Sample);
  Picker->SetShowCheckbox(true);
  EXPECT_TRUE(Picker->Checked());
  Picker->SetChecked(false);
  EXPECT_EQ(Changes, 0) << "by code";
  Headless::PressKey(*Picker, VK_SPACE);
  EXPECT_TRUE(Picker->Checked());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Picker->Text(), "10.12.2026") << "the value is kept";
  Picker->SetShowCheckbox(false);
  Headless::PressKey(*Picker, VK_SPACE);
  EXPECT_TRUE(Picker->Checked()) << "without the box Space changes nothing";
  Picker->SetShowTodayCircle(true);
  EXPECT_TRUE(Picker->CalendarCirclesToday());
  Picker->SetShowTodayCircle(false);
  EXPECT_FALSE(Picker->CalendarCirclesToday());
}

// A picker freed while its calendar is open (its form closed by code, say) goes quietly: the
// calendar goes with it and no event reaches the picker or its handlers on the way.
TEST_F(DateTimePickerTest, APickerFreedWithItsCalendarOpenFiresNothing) {
  // The picker is freed while dropped down, and ProcessMessages then drains the queue, so a late
  // OnCloseUp would be counted; the count must stay 0.
  int closeUps = 0;
  Picker->OnCloseUp = [&](TObject*) { ++closeUps; };
  Headless::PressKey(*Picker, VK_F4);
  ASSERT_TRUE(Picker->DroppedDown());
  Picker->Free();
  Picker = nullptr;
  Application->ProcessMessages();
  EXPECT_EQ(closeUps, 0);
  // The program goes on taking presses.
  Headless::Click(*Form);
}

} // namespace
