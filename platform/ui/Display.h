// Whether the program can open a window at all: a platform chosen by QT_QPA_PLATFORM, a Wayland
// display, or an X display that answers (a local one is tried on its socket; a remote one is left
// to the toolkit). Asked before anything is created, so a start without one changes nothing.
#pragma once

bool Display_Available();

// Whether windows laid over others are blended with what lies under them (per-pixel alpha and
// opacity): on an X display only while a compositing manager runs; the off-screen platform and
// Wayland always blend. Asked each time, as a compositor may start or stop while the program runs.
bool Display_BlendsWindows();

// Makes a shown window the active one, with the keyboard. On an X display without a window manager
// the toolkit asks for the keyboard with the time of the last event it saw, which the server
// refuses once the keyboard moved since (a window that had it was hidden, and the server took it
// back): there the window is given the keyboard directly as well. A window shown again that the
// toolkit still counts as the one with the keyboard becomes its active window again: at once where
// the program gives the keyboard itself, under a window manager once the server gave it back.
class QWidget;
void Display_ActivateWindow(QWidget* window);
