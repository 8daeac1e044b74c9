// A person's mouse and keyboard, sent through the X server itself (its test extension): the
// events reach the program's windows exactly as a display delivers them, with the pointer grabs,
// the keyboard focus and the stacking the server keeps. For the few tests that check what the
// test driver's stand-in for input cannot show.
//
//   if (!RealInput::Available()) GTEST_SKIP() << "no X display";
//   RealInput::Click(edit->ClientToScreen({5, 5}));
//   RealInput::Type("42");
//
// Every step waits until the program has taken the events it made: the server is asked to
// answer (so it has delivered them), then the program's events are handled until the input
// arrived. A step whose input goes to no window of the program (the keyboard focus lies
// elsewhere) gives up after a generous bound and returns false; nothing waits for a fixed time.
#pragma once

#include "platform/ui/Classes.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <string>

class TControl;
class TForm;

namespace RealInput {

// True on an X display whose server takes test input; false headless.
bool Available();

// The pointer moves to a screen point. True when the program saw the move (a point over none of
// its windows, or the pointer already there: true once the server has it).
bool MoveTo(TPoint screen);
// A button goes down or up where the pointer is. True when the program took it.
bool Press(TMouseButton button = mbLeft);
bool Release(TMouseButton button = mbLeft);
// Move, press and release.
bool Click(TPoint screen, TMouseButton button = mbLeft);
// Notches of the wheel where the pointer is (negative: towards the user), sent at once as a fast
// wheel turns: the server gives them one time stamp as a rule. True when the program took them all.
bool Wheel(int notches);

// One key (a virtual key code) down and up, with the shift keys of `shift` held around it.
// True when the program took the key.
bool TypeKey(std::uint16_t vk, TShiftState shift = 0);
// Types the text key by key (printable ASCII), with Shift where the keyboard needs it.
bool Type(const std::string& text);

// The form's window asked to close by its frame (the close box; under a window manager, the
// manager's close). True when the program took the request.
bool CloseByFrame(const TForm& form);

// The screen point of a client point of a control where the screen shows it now: once the program
// has read what the server sent before (a window manager places a window just shown itself).
TPoint OnScreen(const TControl& control, TPoint client);

// Waits until the window system shows the form's window (mapped and exposed).
bool AwaitExposed(const TForm& form);
// Waits until the server gives the keyboard to the form's window and the program has taken that
// in (the window it counts as the one with the keyboard is the form's). What the program makes of
// it is for the test to see, as a person sees it.
bool AwaitActive(const TForm& form);
// Waits until the program shows a hint where the pointer rests: the display asks for one once the
// pointer has rested its pause. False when none shows within the bound of every wait.
bool AwaitHint();
// Waits until the server gives the form's window a size (the form's outer size) and the program
// has read everything the server sent until then. A window manager takes a window's sizes one after
// another, after the program asked for them: a pop-up sized by a drag hears of a step's size only
// once the program asked for the next. True when the program's form has that size then.
bool AwaitSize(const TForm& form, TSize size);

} // namespace RealInput
