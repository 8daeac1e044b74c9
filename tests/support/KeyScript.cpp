/*
 * Turns each character of the script into one key event on the control, in order: four characters
 * stand for navigation and Backspace, and every other one is typed as text.
 */
#include "support/KeyScript.h"

#include "platform/ui/Headless.h"
#include "platform/ui/Messages.h"

void PlayKeys(TWinControl& Control, const std::string& Keys) {
  for (const char k : Keys) {
    switch (k) {
    case '^':
      Headless::PressKey(Control, VK_HOME);
      break;
    case '$':
      Headless::PressKey(Control, VK_END);
      break;
    case '<':
      Headless::PressKey(Control, VK_LEFT);
      break;
    // This is the backspace character itself, not a backslash followed by b.
    case '\b':
      Headless::PressKey(Control, VK_BACK);
      break;
    default:
      Headless::TypeText(Control, std::string(1, k));
      break;
    }
  }
}
