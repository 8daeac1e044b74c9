// The date, time and date-and-time pickers driven in their cells, on the test clock.
#include "grid/GridDatePicker.h"
#include "grid/ProGridUnit.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Locale.h"
#include "support/ControlPicture.h"

#include "EditorKindsFixture.h"

#include <gtest/gtest.h>

namespace {

// Puts every test under a dd/mm/yyyy short date and an hh:nn:ss long time, and under the fake
// clock. Open, Leave, Press and the column numbers come from EditorKindsTest. TearDown lets the
// base fixture finish first and only then resets the formats, so the grid is torn down while the
// test's formats still hold.
class DatePickerTest : public EditorKindsTest {
protected:
  void SetUp() override {
    EditorKindsTest::SetUp();
    TFormatSettings fs;
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    SetFormatSettings(fs);
    // The local now the pickers read is 10 December 2026, 08:15:00, read under the format set just
    // above. A cell with no readable date opens on this day, as EscLeavesTheCellAsItWas checks.
    Clock.Local = StrToDate("10/12/2026") + StrToTime("08:15:00");
  }
  void TearDown() override {
    EditorKindsTest::TearDown();
    ResetFormatSettings();
  }
  void Type(TWinControl& c, const std::string& text) {
    Headless::TypeText(c, text);
    Application->ProcessMessages();
  }
  // Members are built in declaration order and destroyed in reverse. Scope is therefore made after
  // Clock and ends before Clock goes, so the clock it puts in force outlives the scope.
  TFakeClock Clock;
  TScopedClock Scope{Clock};
};

// Fields count from 0: day, month, year. Typing 3 on day 15 gives day 03, which is a change, so
// the caret moves to the month. The month is already 3, so a second 3 changes nothing and the
// caret stays.
TEST_F(DatePickerTest, ADigitThatChangesAFieldMovesToTheNext) {
  Grid->SetCells(DateCol, 1, "15/03/2020");
  TGridDatePicker* picker = Grid->DateTimePicker();
  picker->SetFormat("dd/MM/yyyy");
  Open(DateCol, 1);
  ASSERT_TRUE(picker->Visible());
  picker->SetFieldIndex(0);
  Type(*picker, "3");
  EXPECT_EQ(picker->Text(), "03/03/2020");
  EXPECT_EQ(picker->FieldIndex(), 1) << "the day changed: on to the month";
  Type(*picker, "3");
  EXPECT_EQ(picker->FieldIndex(), 1) << "the month stayed 3: no move";
  picker->SetFieldIndex(2);
  Type(*picker, "2");
  EXPECT_EQ(picker->FieldIndex(), 2) << "the year is the last field";

  // Time: a digit that leaves the hour as it was does not move.
  picker->SetFormat("");
  Grid->SetCells(TimeCol, 1, "01:30:00");
  Open(TimeCol, 1);
  ASSERT_EQ(picker->Kind(), dtkTime);
  picker->SetFieldIndex(0);
  // From hour 01, the digit 1 leaves the hour at 1 and so does not move on. The 2 then joins it
  // into 12, which is a change, so the caret goes to the minutes.
  Type(*picker, "1");
  EXPECT_EQ(picker->FieldIndex(), 0);
  Type(*picker, "2");
  EXPECT_EQ(picker->Text(), "12:30:00");
  EXPECT_EQ(picker->FieldIndex(), 1);
  // The format is cleared again at the end, so a later case starts from the default.
  picker->SetFormat("");
}

// The year field holds 19 as a partial entry, so the text shows the old year. Enter completes it
// to 2019 before OnCellValidate runs, and validated is captured by reference to see that completed
// text.
TEST_F(DatePickerTest, EnterCompletesAFieldTypedInPartBeforeValidating) {
  std::string validated;
  Grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) { validated = v; };
  Grid->SetCells(DateCol, 2, "15/03/2020");
  Open(DateCol, 2);
  TGridDatePicker* picker = Grid->DateTimePicker();
  picker->SetFieldIndex(2);
  Type(*picker, "19");
  EXPECT_EQ(picker->Text(), "15/03/2020") << "a year waits for its digits";
  Press(*picker, VK_RETURN);
  EXPECT_EQ(validated, "15/03/2019");
  EXPECT_EQ(Grid->Cells(DateCol, 2), "15/03/2019");
  EXPECT_FALSE(picker->Visible());
}

TEST_F(DatePickerTest, EscLeavesTheCellAsItWas) {
  // A readable date, an empty cell and an unreadable one. In each, a typed day digit followed by
  // Esc must leave the starting text exactly, including the empty and the unreadable ones.
  for (const char* start : {"15/03/2020", "", "n/a"}) {
    Grid->SetCells(DateCol, 1, start);
    Open(DateCol, 1);
    TGridDatePicker* picker = Grid->DateTimePicker();
    ASSERT_TRUE(picker->Visible());
    if (*start == 0 || start[0] == 'n') {
      EXPECT_EQ(picker->Text(), "10/12/2026") << "opens on today";
    }
    picker->SetFieldIndex(0);
    Type(*picker, "4");
    Press(*picker, VK_ESCAPE);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(DateCol, 1), start) << "mended: an empty or unreadable cell kept its text";
  }
  // The date-and-time picker follows the same rule: a date set from code on an empty cell, then
  // Esc, stores nothing.
  Grid->SetCells(DateTimeCol, 1, "");
  Open(DateTimeCol, 1);
  TGridDateTimePicker* dt = Grid->DateAndTimePicker();
  dt->SetDate(StrToDate("01/01/2000"));
  Press(*dt, VK_ESCAPE);
  EXPECT_EQ(Grid->Cells(DateTimeCol, 1), "");
}

// With the limits 01/01/2020 to 31/01/2020, a later date opens as the maximum and an earlier one
// as the minimum. Dates on or inside the bounds open as they are, and leaving stores what was
// opened.
TEST_F(DatePickerTest, LimitsClampToThemselves) {
  TGridDatePicker* picker = Grid->DateTimePicker();
  picker->SetMinDate(StrToDate("01/01/2020"));
  picker->SetMaxDate(StrToDate("31/01/2020"));
  struct {
    const char* Cell;
    const char* Opens;
  } cases[] = {{"15/02/2020", "31/01/2020"},
               {"01/01/2020", "01/01/2020"}, // mended: a boundary date opened one day inside
               {"15/01/2020", "15/01/2020"},
               {"31/12/2019", "01/01/2020"}};
  for (const auto& c : cases) {
    Grid->SetCells(DateCol, 3, c.Cell);
    Open(DateCol, 3);
    EXPECT_EQ(picker->Text(), c.Opens) << c.Cell;
    Leave();
    EXPECT_EQ(Grid->Cells(DateCol, 3), c.Opens);
  }
  // Zero removes both limits again for any later use of the picker.
  picker->SetMinDate(0);
  picker->SetMaxDate(0);
}

// The loaded 10:45:30 keeps its date in OriginalDateTime. Enter writes the short date and the time
// without seconds. Unchecking and then leaving writes an empty cell, and the check is put back at
// the end.
TEST_F(DatePickerTest, DateAndTimeWritesShortDateAndTimeOrNothingUnchecked) {
  Grid->SetCells(DateTimeCol, 2, "15/03/2020 10:45:30");
  Open(DateTimeCol, 2);
  TGridDateTimePicker* dt = Grid->DateAndTimePicker();
  ASSERT_TRUE(dt->Visible());
  EXPECT_EQ(DateToStr(Grid->OriginalDateTime()), "15/03/2020");
  Press(*dt, VK_RETURN);
  EXPECT_EQ(Grid->Cells(DateTimeCol, 2), "15/03/2020 10:45");
  Open(DateTimeCol, 2);
  dt->SetChecked(false);
  Leave();
  EXPECT_EQ(Grid->Cells(DateTimeCol, 2), "");
  dt->SetChecked(true);
}

// Space clears the check box and leaving then writes nothing. A cell that holds a date opens
// checked again, and leaving keeps its text.
TEST_F(DatePickerTest, UncheckedWritesNothingAndTimeFollowsThePickersFormat) {
  TGridDatePicker* picker = Grid->DateTimePicker();
  picker->SetShowCheckbox(true);
  Grid->SetCells(DateCol, 4, "15/03/2020");
  Open(DateCol, 4);
  EXPECT_TRUE(picker->Checked());
  Press(*picker, VK_SPACE);
  EXPECT_FALSE(picker->Checked()) << "Space toggles the check box";
  Leave();
  EXPECT_EQ(Grid->Cells(DateCol, 4), "");
  Grid->SetCells(DateCol, 4, "16/03/2020");
  Open(DateCol, 4);
  EXPECT_TRUE(picker->Checked()) << "a loaded value opens checked";
  Leave();
  EXPECT_EQ(Grid->Cells(DateCol, 4), "16/03/2020");
  picker->SetShowCheckbox(false);

  // An hh:nn picker format drops the seconds both in what is shown and in what Enter stores:
  // 12:30:45 becomes 12:30.
  picker->SetFormat("hh:nn");
  Grid->SetCells(TimeCol, 4, "12:30:45");
  Open(TimeCol, 4);
  EXPECT_EQ(picker->Text(), "12:30");
  Press(*picker, VK_RETURN);
  EXPECT_EQ(Grid->Cells(TimeCol, 4), "12:30");
  picker->SetFormat("");
}

// Each pass drops the calendar with the circle flag already set. The calendar must take the flag
// at that moment, and OldDropped must follow the dropped state both ways. The handlers are set
// after Open, so only these drops count.
TEST_F(DatePickerTest, CalendarTakesItsDisplayFlagsWhenItDrops) {
  TGridDatePicker* picker = Grid->DateTimePicker();
  EXPECT_TRUE(picker->ShowTodayCircle());
  Grid->SetCells(DateCol, 5, "15/03/2020");
  Open(DateCol, 5);
  bool dropped = false, closed = false;
  Grid->OnDatePickerDropDown = [&](TObject*, int, int) { dropped = true; };
  Grid->OnDatePickerCloseUp = [&](TObject*, int, int) { closed = true; };
  for (bool circle : {false, true}) {
    picker->SetShowTodayCircle(circle);
    picker->SetDroppedDown(true);
    EXPECT_TRUE(picker->OldDropped());
    EXPECT_EQ(picker->CalendarCirclesToday(), circle);
    Press(*picker, VK_RETURN);
    EXPECT_TRUE(picker->Visible()) << "Enter while the calendar is open does not end the edit";
    picker->SetDroppedDown(false);
    EXPECT_FALSE(picker->OldDropped());
  }
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(closed);
  Leave();
}

// In the cell too, F4 and Alt+Down open the month calendar; a day picked by keys or a click becomes
// the picker's date without ending the edit, and the next Enter stores it.
TEST_F(DatePickerTest, TheCellsCalendarOpensByKeysAndADayPickedIsStoredByTheNextEnter) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    // Right moves one day, 15 to 16. Down moves one week in the month view, 15 to 22. A click
    // picks the 20th.
    std::uint16_t Move; // a key moving the calendar's choice before Enter (0: a click on the 20th)
    const char* Cell;
  } cases[] = {
      {"F4, Right, Enter", VK_F4, 0, VK_RIGHT, "16/03/2020"},
      {"Alt+Down, Down, Enter", VK_DOWN, ssAlt, VK_DOWN, "22/03/2020"},
      {"F4, a click", VK_F4, 0, 0, "20/03/2020"},
      {"Alt+Down, a click", VK_DOWN, ssAlt, 0, "20/03/2020"},
  };
  TGridDatePicker* picker = Grid->DateTimePicker();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The counters are fresh for each case, so each drop and each close must be told exactly once
    // per case.
    int dropped = 0, closed = 0;
    Grid->OnDatePickerDropDown = [&](TObject*, int, int) { ++dropped; };
    Grid->OnDatePickerCloseUp = [&](TObject*, int, int) { ++closed; };
    Grid->SetCells(DateCol, 3, "15/03/2020");
    Open(DateCol, 3);
    ASSERT_TRUE(picker->Visible());
    Press(*picker, c.Key, c.Shift);
    EXPECT_TRUE(picker->DroppedDown());
    EXPECT_EQ(dropped, 1);
    if (c.Move) {
      Press(*picker, c.Move);
      Press(*picker, VK_RETURN);
    } else {
      EXPECT_TRUE(Headless::PickCalendarDay(*picker, 20));
    }
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(picker->Visible()) << "the pick does not end the edit";
    // After the pick the cell still holds its starting date; only the second Enter writes the
    // picked one.
    EXPECT_EQ(Grid->Cells(DateCol, 3), "15/03/2020");
    Press(*picker, VK_RETURN);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(DateCol, 3), c.Cell);
  }
}

// The picker is painted yellow, and at the two outermost rings, sampled at the middle of each
// edge, the pixels must still be clWindow's colour.
TEST_F(DatePickerTest, NoBorderInsideTheCell) {
  Grid->SetCells(DateCol, 1, "15/03/2020");
  Open(DateCol, 1);
  TGridDatePicker* picker = Grid->DateTimePicker();
  picker->SetColor(clYellow);
  Application->ProcessMessages();
  TBitmap shot = RenderPicture(*picker);
  // More than six pixels wide, so the samples on opposite sides fall on different pixels.
  ASSERT_GT(shot.Width(), 6);
  const TColor window = ColorToRGB(clWindow);
  for (int ring : {0, 1}) {
    for (TPoint p : {TPoint{ring, shot.Height() / 2}, TPoint{shot.Width() / 2, ring},
                     TPoint{shot.Width() - 1 - ring, shot.Height() / 2},
                     TPoint{shot.Width() / 2, shot.Height() - 1 - ring}})
      EXPECT_EQ(ColorToRGB(shot.Canvas().Pixels(p.X, p.Y)), window) << ring << " at " << p.X << "," << p.Y;
  }
}

} // namespace
