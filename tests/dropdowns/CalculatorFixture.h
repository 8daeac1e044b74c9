// A form with a calculator drop-down (DejaVu Sans, as the pictures need) and the test clock.
#pragma once

#include "dropdowns/ProCalculatorDropdown.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/UiTestFixture.h"

#include <sstream>
#include <string>

// A form with one calculator drop-down whose font is fixed to DejaVu Sans, and a fake clock the
// tests move forward.
class TCalculatorTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // The fake clock is installed before any control is made and starts at 100000. TearDown
    // removes it last.
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    // Format settings start from a default-constructed set, and TearDown resets them.
    SetFormatSettings(TFormatSettings{});
    Form = new TForm(nullptr);
    Form->SetName("CalcForm");
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    NewCalc();
  }
  void TearDown() override {
    // Calc has Form as its owner and is not freed on its own here.
    Form->Free();
    ResetFormatSettings();
    SetClock(nullptr);
    TUiTest::TearDown();
  }
  void NewCalc() {
    // Frees any earlier calculator, so a test can start again with a new one on the same form.
    if (Calc) Calc->Free();
    Calc = new TProCalculatorDropdown(Form);
    Calc->SetName("Calc");
    Calc->SetParent(Form);
    Calc->SetBounds(20, 20, 160, 21);
    Calc->Font().SetName("DejaVu Sans");
  }
  void Open() {
    // Each Open moves the clock 1000 forward. ShowDropDown is called only when the pop-up is not
    // already showing, so a second Open leaves an open pop-up as it is.
    ClockNow.Advance(1000);
    if (!Calc->DroppedDown() || !Calc->DropDownForm()->Visible()) Calc->ShowDropDown();
    ASSERT_TRUE(Calc->DropDownForm()->Visible());
  }
  TCustomButtonPanel& Pad() { return *Calc->ButtonPanel(); }
  int KeyIndex(const std::string& caption) {
    for (int i = 0; i < Pad().Buttons().Count(); ++i)
      if (Pad().Buttons().Items(i)->Caption() == caption) return i;
    ADD_FAILURE() << "no key " << caption;
    return -1;
  }
  // Clicks the keys named in `keys` (blank separated) on the open keypad, as the mouse does.
  void ClickKeys(const std::string& keys) {
    std::istringstream in(keys);
    std::string k;
    while (in >> k) {
      // The word n stands for the key with an empty caption, because a blank-separated list cannot
      // hold an empty word.
      const int i = KeyIndex(k == "n" ? "" : k);
      // KeyIndex has already reported the missing key, so the keys after it are skipped.
      if (i < 0) return;
      const TRect r = Pad().Buttons().Items(i)->GetRect();
      // Clicks at the centre of the button, moving there first as a real pointer does.
      const TPoint c{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
      Headless::MouseMove(Pad(), c);
      Headless::MouseDown(Pad(), c);
      Headless::MouseUp(Pad(), c);
    }
  }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
  TProCalculatorDropdown* Calc = nullptr;
};
