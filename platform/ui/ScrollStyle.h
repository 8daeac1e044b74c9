// Which scroll bars a control may show (a grid, a memo).
#pragma once

enum TGridScrollBars { gsbNone, gsbHorizontal, gsbVertical, gsbBoth };
using TScrollStyle = TGridScrollBars;
constexpr TScrollStyle ssNone = gsbNone, ssHorizontal = gsbHorizontal, ssVertical = gsbVertical,
                       ssBoth = gsbBoth;
