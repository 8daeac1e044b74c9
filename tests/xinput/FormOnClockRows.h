// A table of rows run both ways on a form of each row's own, with the program clock replaced by one
// the test moves (standing at 100 s), so the drop-downs' pauses pass only as the row says.
#pragma once

#include "Person.h"

#include "platform/Clock.h"
#include "platform/ui/Forms.h"

template <class TRow> class TFormOnClockRowsTest : public TBothWaysRowsTest<TRow> {
protected:
  void SetUp() override {
    TBothWaysRowsTest<TRow>::SetUp();
    if (this->IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 420, 320);
  }
  void TearDown() override {
    if (Form) Form->Free();
    SetClock(nullptr);
    TBothWaysRowsTest<TRow>::TearDown();
  }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
};
