// The communication window's panels scroll: a user brings a row into view with the wheel before
// clicking it, and so do the tests.
#pragma once

#include "gateway/UParGen.h"
#include "platform/ui/Headless.h"

#include <string>

// Wheels over the left margin of the panel group (no control sits there) towards the control, a
// notch at a time, until the control is shown whole; false when the wheel gets no further.
inline bool Wheel_Into_View(TFParGen& form, const TControl& control) {
  TCategoryPanelGroup& group = *form.CPG;
  for (int notch = 0; notch < 200; ++notch) {
    const int top = control.ClientOrigin().Y - group.ClientOrigin().Y;
    if (top >= 0 && top + control.Height() <= group.ClientHeight()) return true;
    const int before = group.VertScrollPosition();
    Headless::MouseWheel(group, {2, group.ClientHeight() / 2}, top < 0 ? 120 : -120);
    if (group.VertScrollPosition() == before) return false;
  }
  return false;
}

// Ticks or clears a check box of the window where the user sees it.
inline bool Tick_In_View(TFParGen& form, const std::string& name, bool checked = true) {
  auto* box = dynamic_cast<TControl*>(Headless::FindComponentDeep(form, name));
  return box && Wheel_Into_View(form, *box) && Headless::Tick(form, name, checked);
}
