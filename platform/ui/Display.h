// Whether the program can open a window at all: a platform chosen by QT_QPA_PLATFORM, a Wayland
// display, or an X display that answers (a local one is tried on its socket; a remote one is left
// to the toolkit). Asked before anything is created, so a start without one changes nothing.
#pragma once

bool Display_Available();
