// The date-and-time picker: its kinds, its companion time field and its values.
#include "controls/ProStyleIFSystem.h"
#include "dropdowns/ProDateTimePicker.h"
#include "platform/DateText.h"
#include "platform/Locale.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture fixes the date and time formats, so StrToDate and TimeToStr texts are the same
// everywhere. It then owns a 200 x 22 picker on a new form that the test must Show itself.
class ProDateTimePickerTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // The formats must be in place before any test parses a date string.
    TFormatSettings fs;
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    SetFormatSettings(fs);
    Form = new TForm(nullptr);
    Picker = new TProDateTimePicker(Form);
    Picker->SetParent(Form);
    Picker->SetBounds(0, 0, 200, 22);
  }
  void TearDown() override {
    // Freeing the form also frees the picker, which it owns, before the format settings are
    // restored.
    Form->Free();
    ResetFormatSettings();
    TUiTest::TearDown();
  }
  TForm* Form = nullptr;
  TProDateTimePicker* Picker = nullptr;
};

TEST_F(ProDateTimePickerTest, KindsAndTheCompanionTimeField) {
  EXPECT_EQ(Picker->Kind(), dkDateTime);
  ASSERT_NE(Picker->TimePicker(), nullptr);
  // The default kind dkDateTime places a companion time field in the right part. dkDate removes
  // it, and going back to dkDateTime creates a new one.
  EXPECT_GT(Picker->TimePicker()->Left(), Picker->Width() / 3) << "at the right end";
  Picker->SetKind(dkDate);
  EXPECT_EQ(Picker->TimePicker(), nullptr);
  Picker->SetKind(dkDateTime);
  EXPECT_NE(Picker->TimePicker(), nullptr);
  EXPECT_EQ(Picker->Version(), "1.2.0.0");
}

TEST_F(ProDateTimePickerTest, ValuesDropMillisecondsAndDateKeepsTheTime) {
  // The extra 0.4 / 86400 is 0.4 of a second, since the value counts days. The picker drops it, so
  // the stored value equals the exact date plus time.
  const double value = StrToDate("15/03/2020") + StrToTime("10:45:30") + 0.4 / 86400.0;
  Picker->SetDateTime(value);
  EXPECT_EQ(TimeToStr(Picker->DateTime()), "10:45:30");
  EXPECT_DOUBLE_EQ(Picker->DateTime(), StrToDate("15/03/2020") + StrToTime("10:45:30"));
  // SetDate replaces only the date part, so 10:45:30 survives.
  Picker->SetDate(StrToDate("01/01/2021"));
  EXPECT_EQ(DateToStr(Picker->DateTime()), "01/01/2021");
  EXPECT_EQ(TimeToStr(Picker->DateTime()), "10:45:30");
}

TEST_F(ProDateTimePickerTest, UncheckedDisablesTheTimeField) {
  Picker->SetShowCheckbox(true);
  // With the checkbox shown, unchecking disables the time field. These calls run before OnChange
  // is set, so they do not count toward the changes below.
  Picker->SetChecked(false);
  EXPECT_FALSE(Picker->TimePicker()->Enabled());
  Picker->SetChecked(true);
  EXPECT_TRUE(Picker->TimePicker()->Enabled());
  // The user's toggle (Space) couples the same way and reports a change.
  int changes = 0;
  Picker->OnChange = [&](TObject*) { ++changes; };
  Form->Show();
  // Space toggles Checked as the user would, and each of the two toggles fires OnChange once.
  Headless::PressKey(*Picker, VK_SPACE);
  EXPECT_FALSE(Picker->Checked());
  EXPECT_FALSE(Picker->TimePicker()->Enabled());
  Headless::PressKey(*Picker, VK_SPACE);
  EXPECT_TRUE(Picker->TimePicker()->Enabled());
  EXPECT_EQ(changes, 2);
}

// A click into either part of the picker is one click on the picker.
TEST_F(ProDateTimePickerTest, AClickIntoEitherPartFiresOnClickOnce) {
  Picker->SetBounds(0, 0, 400, 22); // the picker's centre left of the time field
  Form->SetBounds(0, 0, 480, 120);   // the whole picker on the form, where a user can click it
  Form->Show();
  int clicks = 0;
  Picker->OnClick = [&](TObject*) { ++clicks; };
  // Each case names the control to click: the picker itself or its time field. Each click must
  // raise the picker's OnClick once, after ProcessMessages has delivered anything posted.
  const struct {
    const char* Name;
    std::function<TControl*()> Part;
  } cases[] = {
      {"the date", [this] { return Picker; }},
      {"the time field", [this] { return Picker->TimePicker(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TControl* part = c.Part();
    ASSERT_NE(part, nullptr);
    clicks = 0;
    Headless::Click(*part);
    Application->ProcessMessages();
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ProDateTimePickerTest, TheLabelSitsBesideThePickerAndFollowsIt) {
  Picker->SetBounds(100, 50, 200, 21);
  // The label is only created by the first caption and is parented to the picker's form, not to
  // the picker.
  EXPECT_EQ(Picker->PickerLabel(), nullptr) << "no label before a caption";
  int clicks = 0;
  Picker->OnLabelClick = [&](TObject*) { ++clicks; };
  Picker->SetLabelCaption("Start");
  TLabel* label = Picker->PickerLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), Form);
  // For each position the label must lie wholly left of x = 100, wholly above y = 50, or at or
  // below y = 71, the picker's bottom (50 + 21).
  struct {
    TLabelPosition Position;
    bool Left, Above, Below;
  } cases[] = {
      {lpLeftTop, true, false, false}, {lpTopLeft, false, true, false}, {lpBottomCenter, false, false, true}};
  for (const auto& c : cases) {
    Picker->SetLabelPosition(c.Position);
    EXPECT_EQ(label->Left() + label->Width() <= 100, c.Left) << c.Position;
    EXPECT_EQ(label->Top() + label->Height() <= 50, c.Above) << c.Position;
    EXPECT_EQ(label->Top() >= 71, c.Below) << c.Position;
  }
  Picker->SetLabelPosition(lpLeftCenter);
  Picker->SetLabelMargin(10);
  // Centring uses integer division: a 13-pixel label gives a top of 50 + 4 = 54.
  EXPECT_EQ(label->Top(), 50 + (21 - label->Height()) / 2);
  const int left = label->Left();
  // Moving the picker 20 pixels right moves the label by the same 20.
  Picker->SetBounds(120, 50, 200, 21);
  EXPECT_EQ(label->Left(), left + 20) << "moves with the picker";

  // Disabling the picker also disables the label and the time field; LabelAlwaysEnabled then
  // re-enables only the label.
  Picker->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  EXPECT_FALSE(Picker->TimePicker()->Enabled());
  Picker->SetLabelAlwaysEnabled(true);
  EXPECT_TRUE(label->Enabled());
  Picker->SetEnabled(true);
  Picker->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  Picker->SetVisible(true);
  EXPECT_TRUE(label->Visible());

  // With FocusLabel on, the label turns bold while the picker has focus and plain again when focus
  // leaves; a click on the label fires OnLabelClick once.
  Picker->SetFocusLabel(true);
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  Form->Show();
  Picker->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(label->Font().Style() & fsBold) << "bold while the picker has the focus";
  other->SetFocus();
  Application->ProcessMessages();
  EXPECT_FALSE(label->Font().Style() & fsBold);
  Headless::Click(*label);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ProDateTimePickerTest, FlatAndMetroLooks) {
  Form->SetColor(clYellow);
  Picker->SetColor(clWhite);
  Picker->SetKind(dkDate);
  Form->Show();
  // The defaults are a 3D, single-border look with a black border colour.
  EXPECT_TRUE(Picker->Ctl3D());
  EXPECT_EQ(Picker->BorderStyle(), bsSingle);
  EXPECT_EQ(Picker->BorderColor(), clBlack);
  const int w = Picker->Width(), h = Picker->Height();
  // Each case sets a look and renders it. It samples the top edge at a third of the width (row 0
  // outer, row 1 inner), the middle of the left edge, and 4 pixels in from the right for the
  // button. Both sides go through ColorToRGB, so system colours compare as RGB.
  struct {
    bool Ctl3D, Metro;
    TBorderStyle Style;
    TColor Outer, Inner, Button;
  } cases[] = {
      {false, false, bsNone, clYellow, clYellow, clNone},   // both rings in the parent's colour
      {false, false, bsSingle, 0xB99D7F, clYellow, clNone}, // the themed frame, inner in the parent's
      {true, true, bsSingle, clRed, clNone, clBlue},        // Metro: its border and its button
  };
  for (const auto& c : cases) {
    Picker->SetCtl3D(c.Ctl3D);
    Picker->SetMetroStyle(c.Metro);
    Picker->SetBorderStyle(c.Style);
    Picker->SetBorderColor(c.Metro ? clRed : clBlack);
    Picker->SetButtonColor(c.Metro ? clBlue : clNone);
    Application->ProcessMessages();
    const TBitmap shot = RenderPicture(*Picker);
    EXPECT_EQ(ColorToRGB(shot.Canvas().Pixels(w / 3, 0)), ColorToRGB(c.Outer)) << c.Style << c.Metro;
    EXPECT_EQ(ColorToRGB(shot.Canvas().Pixels(0, h / 2)), ColorToRGB(c.Outer));
    if (c.Inner != clNone) {
      EXPECT_EQ(ColorToRGB(shot.Canvas().Pixels(w / 3, 1)), ColorToRGB(c.Inner));
    }
    if (c.Button != clNone) {
      EXPECT_EQ(ColorToRGB(shot.Canvas().Pixels(w - 4, h / 2)), ColorToRGB(c.Button)) << "the button";
    }
  }
  // The companion time field has no 3D border: it draws the flat frame.
  Picker->SetKind(dkDateTime);
  // The companion time field's Ctl3D is off whatever the picker's setting is.
  EXPECT_FALSE(Picker->TimePicker()->Ctl3D());
}

// Where the system stands: Vista or later with common controls 6, the theme on or off.
class TThemeSystem : public TStyleSystem {
public:
  explicit TThemeSystem(bool Themed) : FThemed(Themed) {}
  bool ThemeActive() const override { return FThemed; }

private:
  bool FThemed;
};

TEST_F(ProDateTimePickerTest, TheCompanionSitsInsideTheRightEndByTheLook) {
  Picker->SetBounds(0, 0, 200, 22);
  struct TCase {
    const char* Name;
    bool Themed, Metro;
    int RightGap, Top, HeightLoss;
  };
  // Each case gives how far the time field's right edge sits from the picker's right edge, its
  // top, and how much height it loses. Only themed without Metro leaves 34; unthemed also sits 2
  // down and loses 4.
  const TCase cases[] = {
      {"themed", true, false, 34, 1, 2},
      {"themed, Metro", true, true, 21, 1, 2},
      {"no theme", false, false, 21, 2, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TThemeSystem system(c.Themed);
    const TScopedStyleSystem scope(system);
    Picker->SetMetroStyle(c.Metro);
    // Each case sets the time after switching system and look, and the checks read the layout that
    // follows.
    Picker->SetTime(StrToTime("10:45:30"));
    const TControl& t = *Picker->TimePicker();
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.Left() + t.Width(), 200 - c.RightGap);
    EXPECT_EQ(t.Top(), c.Top);
    EXPECT_EQ(t.Height(), 22 - c.HeightLoss);
    // as wide as its text in the picker's font and 31 more
    TBitmap measure;
    // A 1 x 1 bitmap is just a canvas for measuring the text in the picker's font.
    measure.SetSize(1, 1);
    measure.Canvas().Font().Assign(Picker->Font());
    EXPECT_EQ(t.Width(), measure.Canvas().TextWidth(t.Text()) + 31);
  }
  // A wider font widens it, still ending at the same place.
  const int narrow = Picker->TimePicker()->Width();
  // After a size-14 font and a new time, the field grows while its right end still follows the
  // rule checked above.
  Picker->Font().SetSize(14);
  Picker->SetTime(StrToTime("10:45:31"));
  EXPECT_GT(Picker->TimePicker()->Width(), narrow);
}

TEST_F(ProDateTimePickerTest, AutoTabMovesOnThroughTheDateIntoTheTimeField) {
  Form->Show();
  // AutoTab set on the picker is passed on to the time field.
  Picker->SetAutoTab(true);
  EXPECT_TRUE(Picker->TimePicker()->AutoTab());
  struct TCase {
    const char* Format;
    const char* Typed;
    int FieldBefore; // the field the typing starts in
  };
  // In the first case the typing starts in the day field, and its two digits move on to the month
  // before the rest completes the year. In the second, "09" fills the day, which is the last
  // field. Either way the time field ends up focused.
  const TCase cases[] = {
      {"dd/MM/yyyy", "15032021", 0}, {"yyyy/MM/dd", "09", 2}, // ending in the day: completing it moves on
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    Picker->SetFormat(c.Format);
    Picker->SetDateTime(StrToDate("01/01/2020") + StrToTime("08:00:00"));
    Picker->SetFocus();
    Picker->SetFieldIndex(c.FieldBefore);
    // substr(0, 2) is all of "09"; only the first case has more text to type afterwards.
    Headless::TypeText(*Picker, std::string(c.Typed).substr(0, 2));
    if (c.FieldBefore == 0) {
      EXPECT_EQ(Picker->FieldIndex(), 1) << "the day's two digits move on to the month";
      EXPECT_TRUE(Picker->Focused());
      Headless::TypeText(*Picker, std::string(c.Typed).substr(2));
    }
    Application->ProcessMessages();
    EXPECT_TRUE(Picker->TimePicker()->Focused())
        << "the last field completed: the time field takes the focus";
  }
}

// The picker spans x 150 to 270 and y 100 to 121. Left places end the label M short of x = 150,
// while the LeftxLeft places start it M to the left whatever its width. Centred places use (120 -
// W) / 2 with integer division; for example W = 60, M = 4 puts lpTopCenter at x = 180.
TEST_F(ProDateTimePickerTest, TheThirteenLabelPlaces) {
  Picker->SetBounds(150, 100, 120, 21);
  Picker->SetLabelCaption("Start time");
  const TLabel& label = *Picker->PickerLabel();
  // As the drop-down edit places its label: W the caption's width, M the margin, the picker at
  // (150, 100) of 120 x 21.
  struct TCase {
    TLabelPosition Position;
    std::function<TPoint(int W, int LH, int M)> At;
  };
  const TCase cases[] = {
      {lpLeftTop,
       [](int W, int, int M) {
         return TPoint{150 - W - M, 100};
       }},
      {lpLeftCenter,
       [](int W, int LH, int M) {
         return TPoint{150 - W - M, 100 + (21 - LH) / 2};
       }},
      {lpLeftBottom,
       [](int W, int LH, int M) {
         return TPoint{150 - W - M, 121 - LH};
       }},
      {lpTopLeft,
       [](int, int LH, int M) {
         return TPoint{150, 100 - LH - M};
       }},
      {lpBottomLeft,
       [](int, int, int M) {
         return TPoint{150, 121 + M};
       }},
      {lpLeftTopLeft,
       [](int, int, int M) {
         return TPoint{150 - M, 100};
       }},
      {lpLeftCenterLeft,
       [](int, int LH, int M) {
         return TPoint{150 - M, 100 + (21 - LH) / 2};
       }},
      {lpLeftBottomLeft,
       [](int, int LH, int M) {
         return TPoint{150 - M, 121 - LH};
       }},
      {lpTopCenter,
       [](int W, int LH, int M) {
         return TPoint{150 + (120 - W) / 2, 100 - LH - M};
       }},
      {lpBottomCenter,
       [](int W, int, int M) {
         return TPoint{150 + (120 - W) / 2, 121 + M};
       }},
      {lpRightTop,
       [](int, int, int M) {
         return TPoint{270 + M, 100};
       }},
      {lpRightCenter,
       [](int, int LH, int M) {
         return TPoint{270 + M, 100 + (21 - LH) / 2};
       }},
      {lpRighBottom,
       [](int, int LH, int M) {
         return TPoint{270 + M, 121 - LH};
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    for (int margin : {0, 4, 9}) {
      // Margin then position, read back at once, for margins 0, 4 and 9.
      Picker->SetLabelMargin(margin);
      Picker->SetLabelPosition(c.Position);
      const TPoint expected = c.At(label.Width(), label.Height(), margin);
      EXPECT_EQ(label.Left(), expected.X) << "margin " << margin;
      EXPECT_EQ(label.Top(), expected.Y) << "margin " << margin;
    }
  }
}

} // namespace

namespace {

// The month calendar opened from the keyboard and a day clicked in it, for both kinds with a date.
TEST_F(ProDateTimePickerTest, ADayPickedInTheMonthCalendarBecomesTheDate) {
  Form->Show();
  // Each case gives the kind, the opening key (F4, or Alt+Down), the day to click and the expected
  // date. February 2024 has 29 days, so 29 is taken while 30 and 0 are refused; the 08:30:00 time
  // is kept in every case.
  const struct {
    TProDateTimeKind Kind;
    std::uint16_t Key;
    TShiftState Shift;
    int Day;
    const char* Date; // empty: refused, nothing changes
  } cases[] = {
      {dkDate, VK_F4, 0, 21, "21/02/2024"},
      {dkDateTime, VK_DOWN, ssAlt, 29, "29/02/2024"},
      {dkDate, VK_F4, 0, 1, "01/02/2024"},
      {dkDate, VK_F4, 0, 30, ""},
      {dkDate, VK_F4, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Day) + (c.Kind == dkDate ? " date" : " date and time"));
    Picker->SetKind(c.Kind);
    Picker->SetDateTime(StrToDate("10/02/2024") + StrToTime("08:30:00"));
    int changes = 0, opened = 0, closed = 0;
    Picker->OnChange = [&](TObject*) { ++changes; };
    Picker->OnDropDown = [&](TObject*) { ++opened; };
    Picker->OnCloseUp = [&](TObject*) { ++closed; };
    Picker->SetFocus();
    EXPECT_FALSE(Headless::PickCalendarDay(*Picker, c.Day)) << "closed: nothing to click";
    Headless::PressKey(*Picker, c.Key, c.Shift);
    ASSERT_TRUE(Picker->DroppedDown());
    EXPECT_EQ(opened, 1);
    const bool picked = Headless::PickCalendarDay(*Picker, c.Day);
    // A case counts as picked when its date string is non-empty, tested on the first character.
    EXPECT_EQ(picked, *c.Date != 0);
    EXPECT_EQ(DateToStr(Picker->DateTime()), *c.Date ? c.Date : "10/02/2024");
    EXPECT_EQ(TimeToStr(Picker->DateTime()), "08:30:00");
    EXPECT_EQ(changes, picked ? 1 : 0);
    EXPECT_EQ(Picker->DroppedDown(), !picked);
    EXPECT_EQ(closed, picked ? 1 : 0);
    // A refused day leaves the calendar open, so F4 closes it before the next case.
    if (!picked) Headless::PressKey(*Picker, VK_F4);
    EXPECT_FALSE(Picker->DroppedDown());
  }
}

} // namespace
