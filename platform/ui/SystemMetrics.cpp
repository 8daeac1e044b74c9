#include "platform/ui/SystemMetrics.h"

#include "platform/ui/Application.h"

namespace {
// The scroll bars of the platform's scrolling controls are drawn this wide.
constexpr int ScrollBarExtent = 17;
} // namespace

int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXSCREEN:
    return Screen->Width();
  case SM_CYSCREEN:
    return Screen->Height();
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
    return ScrollBarExtent;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXEDGE: // the sunken client edge: two lines
  case SM_CYEDGE:
    return 2;
  default:
    return 0;
  }
}
