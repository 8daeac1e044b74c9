// Every test program drives its own windows: modal windows, pop-up menus and dialogs take the
// scripted answers on a display as they do headless, so no test waits for a person.
#include "platform/ui/Driven.h"

namespace {

[[maybe_unused]] const bool DrivenFromTheStart = Headless::DriveProgram();

} // namespace
