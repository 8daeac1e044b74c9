// Whether the headless driver answers for the user. It does without a display, and in a program
// that drives itself (every test program, on a display too): modal forms then run the scripts
// queued by the driver instead of waiting for input, pop-up menus are only noted, file dialogs,
// message boxes and drags take the answers installed, and a URL opened with no opener installed is
// reported instead of starting a browser.
#pragma once

namespace Headless {

// Makes the driver answer for the user from now on (false: hands the windows back to the user, as
// a test of the real modal loop needs). Returns the previous setting.
bool DriveProgram(bool driven = true);
bool Driven();

} // namespace Headless
