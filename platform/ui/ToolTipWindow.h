// The window flags of a tool-tip window: borderless, above the other windows, in no task bar.
#pragma once

#include <Qt>

// Staying on top is said from the start. On X the toolkit makes a tool tip's window anew when it
// first shows unless it stays on top already, and the new window takes the mouse again: a window
// made transparent for the mouse (Qt::WindowTransparentForInput) would take presses and moves
// from the windows beneath it.
inline Qt::WindowFlags ToolTipWindowFlags() {
  return Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}
