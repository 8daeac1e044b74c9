// The system image list: the platform's file icons, numbered as they are first asked for, each
// in a small and a large size. The first numbers are fixed: 0 a file, 1 a folder, 2 a drive,
// 3 the computer, 4 the desktop, 5 the wastebasket, 6 the network.
#pragma once

#include "platform/ui/Graphics.h"

#include <string>

// Edge of an icon of the small (16) or large (32) list, in pixels at the screen's resolution.
int SystemIconSize(bool large);
// Number of icons the list holds so far.
int SystemIconCount();
// The icon of an existing file or folder.
int SystemIconIndexOfPath(const std::string& path);
// The icon a file of that name would get, judged by its extension alone.
int SystemIconIndexForName(const std::string& name);
// Draws icon `index` at (x, y) with its own transparency; false for a number the list lacks.
bool DrawSystemImage(TCanvas& canvas, int x, int y, int index, bool large);
// The icon on a bitmap of the icon's size over `background`; false for a number the list lacks.
bool GetSystemImage(TBitmap& bitmap, int index, bool large, TColor background);
