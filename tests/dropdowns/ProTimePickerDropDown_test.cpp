// The time drop-down as a user meets it: the masked text in the locale's separator, Up and Down
// on the field under the caret, typed times, and the pop-up's clock face and time field.
#include "DropDownFixture.h"

#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProWatch.h"
#include "dropdowns/TimeOfDay.h"
#include "platform/Locale.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DateTimePicker.h"
#include "support/ControlPicture.h"

namespace {

// Turns an hour, minute and second into the time value every check compares, through
// EncodeTimeOfDay. The fixture saves the format settings and the beep sink in SetUp and puts both
// back in TearDown; it also counts OnTimeChange and beeps, and focuses the picker. Open() presses
// Alt+Down on the edit. Step() runs the test clock forward one millisecond at a time, processing
// timers after each, which is what moves the animated face. The tests cover the masked text and
// its separator, Up and Down on each field, typed times, the face's clicks and keys, the time
// field, live mode, styles and the face's picture.
double At(int h, int m, int s = 0) {
  return EncodeTimeOfDay(h, m, s);
}

class TimePickerTest : public TDropDownTest {
protected:
  void SetUp() override {
    TDropDownTest::SetUp();
    // Copied before any test changes the separator. TearDown restores it, so later tests see the
    // locale as it was.
    Saved = FormatSettings();
    Time = new TProTimePickerDropDown(Form);
    Time->SetName("TimeEdit");
    Time->SetParent(Form);
    Time->SetBounds(40, 80, 120, 21);
    Time->OnTimeChange = [this](TObject*) { ++TimeChanges; };
    // SetBeepSink hands back the sink it replaces. That sink is kept so TearDown can put it back,
    // while beeps during the test only raise the count.
    PreviousBeep = SetBeepSink([this](unsigned) { ++Beeps; });
    Form->Show();
    Time->SetFocus();
  }
  void TearDown() override {
    SetBeepSink(PreviousBeep);
    SetFormatSettings(Saved);
    TDropDownTest::TearDown();
  }
  // Starts from the saved settings, so only the separator differs from the locale's own.
  void Separator(char s) {
    TFormatSettings fs = Saved;
    fs.TimeSeparator = s;
    SetFormatSettings(fs);
  }
  // One millisecond per step with timers processed after each, so every tick due within ms gets
  // its own pass in order rather than one pass after a single jump.
  void Step(int ms) {
    for (int i = 0; i < ms; ++i) {
      ClockNow.Advance(1);
      Application->ProcessTimers();
    }
  }
  void Open() {
    // 1000 ms of test clock pass before each opening, including between openings in one test.
    ClockNow.Advance(1000);
    Headless::PressKey(*Time, VK_DOWN, ssAlt);
    ASSERT_TRUE(Time->DroppedDown());
  }
  // The move comes first, so the face sees the pointer at P before the press.
  void ClickAt(TControl& Control, TPoint P) {
    Headless::MouseMove(Control, P);
    Headless::MouseDown(Control, P);
    Headless::MouseUp(Control, P);
  }
  TProWatch& Watch() { return *Time->Watch(); }
  TTimeOfDay Face() { return DecodeTimeOfDay(Watch().Time()); }

  TFormatSettings Saved;
  TBeepSink PreviousBeep;
  TProTimePickerDropDown* Time = nullptr;
  int TimeChanges = 0;
  int Beeps = 0;
};

TEST_F(TimePickerTest, TextAndMaskFollowTheLocaleSeparatorAndShowSeconds) {
  EXPECT_EQ(Time->RawText(), "00:00:00");
  EXPECT_EQ(Time->EditMask(), "!90:00:00;1; ");
  EXPECT_EQ(Time->Time(), 0);
  // Only a picker created after the change is checked for the dotted separator.
  Separator('.');
  auto* dotted = new TProTimePickerDropDown(Form);
  dotted->SetParent(Form);
  EXPECT_EQ(dotted->RawText(), "00.00.00");
  EXPECT_EQ(dotted->EditMask(), "!90.00.00;1; ");
  Separator(':');
  Time->SetTime(At(12, 34, 56));
  // Hiding seconds drops them from the text and the mask only. Time keeps its 56 seconds, and they
  // show again once seconds are turned back on.
  Time->SetShowSeconds(false);
  EXPECT_EQ(Time->RawText(), "12:34");
  EXPECT_EQ(Time->EditMask(), "!90:00;1; ");
  EXPECT_EQ(Time->Time(), At(12, 34, 56));
  Time->SetShowSeconds(true);
  EXPECT_EQ(Time->RawText(), "12:34:56");
}

TEST_F(TimePickerTest, UpAndDownStepTheFieldUnderTheCaretWithoutCarry) {
  Time->SetEditorEnabled(true);
  struct TCase {
    const char* Name;
    int Caret;
    std::uint16_t Key;
    const char* Text;
  };
  // On 23:59:10, carets 1 and 2 step the hour, 3 and 4 the minute, and 6 the second. Down raises a
  // field and Up lowers it, wrapping inside that field alone: minute 59 plus one gives 23:00:10
  // with the hour unchanged.
  const TCase cases[] = {
      {"minute: Down at 59 gives 0, no carry", 4, VK_DOWN, "23:00:10"},
      {"hour: Down at 23 gives 0", 1, VK_DOWN, "00:59:10"},
      {"hour up to the separator", 2, VK_DOWN, "00:59:10"},
      {"second", 6, VK_UP, "23:59:09"},
      {"minute from the separator on", 3, VK_UP, "23:58:10"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Time->SetTime(At(23, 59, 10));
    TimeChanges = 0;
    Time->SetSelStart(c.Caret);
    Headless::PressKey(*Time, c.Key);
    EXPECT_EQ(Time->RawText(), c.Text);
    EXPECT_EQ(Time->SelStart(), c.Caret) << "the caret stays";
    EXPECT_EQ(TimeChanges, 1);
    EXPECT_FALSE(Time->DroppedDown());
  }
  // Up at hour 0 wraps to 23 instead of going below midnight.
  Time->SetTime(At(0, 0, 0));
  Time->SetSelStart(0);
  Headless::PressKey(*Time, VK_UP);
  EXPECT_EQ(Time->Time(), At(23, 0)) << "a time of day, never negative";
}

TEST_F(TimePickerTest, TypedTimes) {
  Time->SetShowSeconds(false);
  struct TCase {
    const char* Name;
    const char* Typed;
    double Time;
    const char* Shown;
    int Beeps;
  };
  // There are three outcomes. A valid time is taken and rewritten in full, so 1 :00 reads its
  // blank digit as 0 and becomes 10:00. A text that trims to four characters leaves Time and the
  // typed text as they are, with no beep. An hour or minute out of range beeps once and puts back
  // 03:03.
  const TCase cases[] = {
      {"a complete time", "07:30", At(7, 30), "07:30", 0},
      {"a blank second digit counts as 0 and is rewritten", "1 :00", At(10, 0), "10:00", 0},
      {"four characters once trimmed are not taken", " 7:30", At(3, 3), " 7:30", 0},
      {"25:00: no such hour (mended: nothing thrown, a beep, the text back)", "25:00", At(3, 3), "03:03", 1},
      {"07:61: no such minute (mended)", "07:61", At(3, 3), "03:03", 1},
      // The last hour and minute taken and the first refused, and the first of the day.
      {"the last minute of the day", "23:59", At(23, 59), "23:59", 0},
      {"24:00 is no time of day", "24:00", At(3, 3), "03:03", 1},
      {"07:60: no such minute", "07:60", At(3, 3), "03:03", 1},
      {"midnight", "00:00", At(0, 0), "00:00", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Time->SetTime(At(3, 3));
    Beeps = 0;
    // An invalid time must come back as a beep and restored text, never as an exception.
    EXPECT_NO_THROW(Time->SetTextDirect(c.Typed));
    EXPECT_EQ(Time->Time(), c.Time);
    EXPECT_EQ(Time->RawText(), c.Shown);
    EXPECT_EQ(Beeps, c.Beeps);
  }
}

TEST_F(TimePickerTest, ThePopupFaceSetsTheTimeKeysStepItEscRestores) {
  // With animation off, each click or key moves the face at once, with no Step() needed.
  Time->SetAnimation(false);
  Time->SetTime(At(8, 20));
  Open();
  EXPECT_EQ(Face().Hour, 8) << "the face opens at Time";
  EXPECT_EQ(Face().Minute, 20);
  EXPECT_EQ(Time->Panel()->Width(), 170);
  EXPECT_EQ(Time->Panel()->Height(), 170);
  const TPoint c = Watch().Center();
  // A click 40 pixels right of centre sets the hour to 3. A click two pixels from the right edge,
  // in the margin, sets the minute to 15, and the edit text follows both.
  ClickAt(Watch(), {c.X + 40, c.Y}); // inside: 3 o'clock
  EXPECT_EQ(Face().Hour, 3);
  ClickAt(Watch(), {Watch().Width() - 2, c.Y}); // the margin: minute 15
  EXPECT_EQ(Face().Minute, 15);
  EXPECT_EQ(Time->RawText(), "03:15:00") << "the edit follows the face";
  struct TKey {
    std::uint16_t Key;
    int Hour, Minute;
  };
  // Traced from 3:15: PgUp adds an hour and PgDn takes it back. End sets minute 0, Left steps back
  // across the hour to 2:59, and Right forward to 3:00. P and A switch to 15 and back to 3, and
  // Home gives 12:00.
  const TKey keys[] = {{VK_PRIOR, 4, 15}, {VK_NEXT, 3, 15}, {VK_END, 3, 0}, {VK_LEFT, 2, 59},
                       {VK_RIGHT, 3, 0},  {'P', 15, 0},     {'A', 3, 0},    {VK_HOME, 12, 0}};
  for (const TKey& k : keys) {
    SCOPED_TRACE(k.Key);
    // The keys go to the pop-up form, and none of them closes it.
    Headless::KeyDown(*Time->DropDownForm(), k.Key);
    EXPECT_TRUE(Time->DroppedDown());
    EXPECT_EQ(Face().Hour, k.Hour);
    EXPECT_EQ(Face().Minute, k.Minute);
  }
  // Esc puts back the time of the opening, both on the edit and on the face.
  Headless::PressKey(*Time->DropDownForm(), VK_ESCAPE);
  EXPECT_FALSE(Time->DroppedDown());
  EXPECT_EQ(Time->Time(), At(8, 20)) << "Esc restores the time of the opening";
  EXPECT_EQ(Face().Hour, 8);
  EXPECT_EQ(Time->RawText(), "08:20:00");

  // Enter and a click on Other both close and keep the face's time: PgUp from 8:20 gives 9:20.
  for (bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "a click elsewhere");
    Time->SetTime(At(8, 20));
    Open();
    Headless::KeyDown(*Time->DropDownForm(), VK_PRIOR);
    if (enter)
      Headless::PressKey(*Time->DropDownForm(), VK_RETURN);
    else
      Headless::Click(*Other);
    EXPECT_FALSE(Time->DroppedDown());
    EXPECT_EQ(Time->Time(), At(9, 20)) << "the face's time is kept";
    // The click moved focus to Other, and the next Open() needs the picker focused for its
    // Alt+Down.
    Time->SetFocus();
  }
  Open();
  Headless::KeyDown(*Time->DropDownForm(), VK_UP, ssAlt);
  EXPECT_FALSE(Time->DroppedDown()) << "Alt+Up closes";
}

TEST_F(TimePickerTest, TheAnimatedFaceAndTheTimeFieldFollowEachOther) {
  Time->SetShowTimePicker(true);
  Time->SetTime(At(6, 10));
  Open();
  TDateTimePicker& field = *Time->TimeField();
  EXPECT_TRUE(field.Visible());
  EXPECT_EQ(Time->Panel()->Height(), field.Height() + 170);
  EXPECT_NEAR(field.Time(), At(6, 10), 1e-9);
  // With animation on, the hand moves only on timer ticks. The hour is still 6 right after PgUp
  // and reaches 7 after 20 ms of Step().
  Headless::KeyDown(*Time->DropDownForm(), VK_PRIOR);
  EXPECT_EQ(Face().Hour, 6) << "the hand sweeps on the program clock";
  Step(20);
  EXPECT_EQ(Face().Hour, 7);
  EXPECT_NEAR(field.Time(), At(7, 10), 1e-9) << "the field follows the face";
  EXPECT_EQ(TimeChanges, 1);
  EXPECT_EQ(Time->RawText(), "07:10:00");
  // the field's own change moves the face
  field.SetTime(At(9, 45));
  // The test calls the field's OnChange itself after SetTime. That handler carries 9:45 to the
  // face, and Enter then makes it Time.
  if (field.OnChange) field.OnChange(&field);
  EXPECT_EQ(Face().Hour, 9);
  EXPECT_EQ(Face().Minute, 45);
  Headless::PressKey(*Time->DropDownForm(), VK_RETURN);
  EXPECT_EQ(Time->Time(), At(9, 45));
  // With the time field turned off, the next opening hides the field kept from the last one.
  Time->SetShowTimePicker(false);
  Open();
  EXPECT_FALSE(field.Visible());
  Time->HideDropDown(false);
}

TEST_F(TimePickerTest, LiveModeShowsTheClockAndGivesTheTimeOfItsStart) {
  // ClockNow.Local reads 14:05 as its time of day. With live mode on and an offset of 30, the face
  // shows minute 35, which is five plus thirty.
  ClockNow.Local = 46000 + At(14, 5, 0);
  Time->WatchSettings().SetAuto(true);
  Time->WatchSettings().SetTimeOffset(30);
  Open();
  EXPECT_EQ(DecodeTimeOfDay(Watch().ShownTime()).Minute, 35);
  // One more minute of local time and 100 ms of timer steps move the shown minute to 36 with no
  // input.
  ClockNow.Local += At(0, 1);
  Step(100);
  EXPECT_EQ(DecodeTimeOfDay(Watch().ShownTime()).Minute, 36) << "it moves by itself";
  // Closing gives 14:35, the face's time when live mode began, not the 14:36 shown at closing.
  Time->HideDropDown(false);
  EXPECT_EQ(DecodeTimeOfDay(Time->Time()).Hour, 14);
  EXPECT_EQ(DecodeTimeOfDay(Time->Time()).Minute, 35) << "the time live mode was switched on at";
}

TEST_F(TimePickerTest, SettingsAndStylesReachTheFaceAtEveryOpening) {
  // Everything is set before the first opening and checked on the face that opening shows.
  Time->SetComponentStyle(tsOffice2003Blue);
  Time->SetShowWatchAMPM(false);
  Time->SetShowWatchNumbers(false);
  Time->SetAnimationFactor(4);
  Time->WatchAppearance().SetPointerStyle(psPointer);
  Open();
  EXPECT_EQ(Watch().Appearance().BackgroundColor(), TColor(0xFFD2AF));
  EXPECT_EQ(Watch().Appearance().PointerStyle(), psPointer);
  EXPECT_FALSE(Watch().ShowAMPM());
  EXPECT_FALSE(Watch().ShowNumbers());
  EXPECT_EQ(Watch().AnimationFactor(), 4);
  Time->HideDropDown(false);
  // Changed while closed: the next opening copies it to the face again.
  Time->WatchAppearance().SetPointerStyle(psLine);
  Open();
  EXPECT_EQ(Watch().Appearance().PointerStyle(), psLine);
  Time->HideDropDown(false);
}

TEST_F(TimePickerTest, PopupPicture) {
  // At 3:00 the hour hand points right and the minute hand points up, on straight lines from the
  // centre.
  Time->SetTime(At(3, 0));
  Open();
  const TBitmap p = RenderPicture(*Time->Panel());
  ASSERT_EQ(p.Width(), 170);
  ASSERT_EQ(p.Height(), 170);
  // The 170 by 170 panel holds a face from 10 to 160, so its centre is at 85,85 and its left
  // outline at x 10. Point 115,85 lies on the hour hand and 85,45 on the minute hand.
  EXPECT_EQ(Watch().FaceRect(), (TRect{10, 10, 160, 160})) << "the face centred in the panel";
  EXPECT_EQ(p.Pixel(85, 85), clBlack) << "centre";
  EXPECT_EQ(p.Pixel(10, 85), clBlack) << "outline";
  EXPECT_EQ(p.Pixel(115, 85), clBlack) << "hour hand at 3";
  EXPECT_EQ(p.Pixel(85, 45), clBlack) << "minute hand at 12";
}

} // namespace
