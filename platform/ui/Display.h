// Whether the program can open a window at all: a platform chosen by QT_QPA_PLATFORM, a Wayland
// display, or an X display that answers (a local one is tried on its socket; a remote one is left
// to the toolkit). Asked before anything is created, so a start without one changes nothing.
#pragma once

bool Display_Available();

// Whether windows laid over others are blended with what lies under them (per-pixel alpha and
// opacity): on an X display only while a compositing manager runs; the off-screen platform and
// Wayland always blend. Asked each time, as a compositor may start or stop while the program runs.
bool Display_BlendsWindows();
