// A clock face on a form of its own, with the program clock in the test's hand: Step moves it on
// a millisecond at a time and fires what falls due, as the animation timers expect.
#pragma once

#include "dropdowns/ProWatch.h"
#include "dropdowns/TimeOfDay.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/ControlPicture.h"
#include "support/FormOnClock.h"
#include "support/PixelTools.h"

class TWatchTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Form->SetName("WatchTestForm");
    Watch = new TProWatch(Form);
    Watch->SetName("Watch");
    Watch->SetParent(Form);
    Watch->SetBounds(10, 10, 180, 180);
    Watch->SetColor(clBtnFace);
    Watch->OnChange = [this](TObject*) { ++Changes; };
    Form->Show();
  }
  void Step(int ms) {
    for (int i = 0; i < ms; ++i) {
      ClockNow.Advance(1);
      Application->ProcessTimers();
    }
  }
  // Runs the animation to its end; returns the minutes (or hours) shown after each step.
  std::vector<int> Sweep(bool Hours = false) {
    std::vector<int> seen;
    for (int guard = 0; Watch->Animating() && guard < 1000; ++guard) {
      Step(1);
      const TTimeOfDay t = DecodeTimeOfDay(Watch->Time());
      seen.push_back(Hours ? t.Hour : t.Minute);
    }
    return seen;
  }
  // A click of the left button at a client point.
  void ClickAt(TControl& Control, TPoint P) {
    Headless::MouseMove(Control, P);
    Headless::MouseDown(Control, P);
    Headless::MouseUp(Control, P);
  }
  static double At(int h, int m, int s = 0) { return EncodeTimeOfDay(h, m, s); }
  TTimeOfDay Shown() const { return DecodeTimeOfDay(Watch->Time()); }
  TBitmap Picture() { return RenderPicture(*Watch); }

  TProWatch* Watch = nullptr;
  int Changes = 0;
};
