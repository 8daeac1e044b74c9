// Controls on a form of their own, with the program clock replaced by one the test moves (standing
// at 100 s): timers fire and the drop-downs' pauses pass only as the test says.
#pragma once

#include "platform/Clock.h"
#include "platform/ui/Forms.h"

#include "support/UiTestFixture.h"

class TFormOnClockTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 400, 300);
  }
  void TearDown() override {
    Form->Free();
    SetClock(nullptr);
    TUiTest::TearDown();
  }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
};
