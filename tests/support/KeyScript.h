// Plays a short script of keys into a control the way a user presses them, for tests of editing
// at the caret: '^' Home, '$' End, '<' Left, '\b' Backspace; any other character is typed.
#pragma once

#include <string>

class TWinControl;

void PlayKeys(TWinControl& Control, const std::string& Keys);
