// Private to the real input: the X server's side, kept apart from the toolkit's and the program's
// headers (the X headers define names such as Screen, None and KeyPress that clash with theirs).
#pragma once

#include <cstdint>

namespace RealInputX {

// The connection to the server named by DISPLAY, when it takes test input.
bool Open();
// Returns once the server has handled every request sent (and so delivered their events).
void Sync();

void Motion(int x, int y);
// Buttons 1 (left), 2 (middle), 3 (right); 4 and 5 are notches of the wheel (away, towards).
void Button(unsigned button, bool down);
void Key(unsigned code, bool down);

// The key code of a virtual key (0: none); of the shift keys.
unsigned CodeOfVirtualKey(std::uint16_t vk);
// The key code of a printable ASCII character (0: none), and whether it needs Shift.
unsigned CodeOfCharacter(char c, bool& shifted);

struct TPointer {
  int X = 0, Y = 0;
  bool ButtonsDown = false;
};
TPointer Pointer();

// The window the server gives the keyboard to (0: none, or the window under the pointer).
std::uint32_t KeyboardWindow();

// The size the server gives a window now; false when there is no such window.
bool WindowSize(std::uint32_t window, int& width, int& height);

// Asks for a window to close as its frame's close box does: under a window manager its close is
// asked of the manager, which tells the window; on a bare server the window is told itself.
void CloseWindow(std::uint32_t window);

} // namespace RealInputX
