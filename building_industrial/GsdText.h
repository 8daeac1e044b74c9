// The PROFIBUS DP device description (GSD, revision 5) of the family's PROFIBUS slave: a fixed
// text and a module list of at most 64 bytes per module, sized from the gateway's byte counts.
#pragma once

#include <string>

struct TGsdText {
  bool Ok = false;
  std::string Text;    // the whole file, ASCII, every line ended by CR LF
  std::string Refusal; // why it cannot be written, when not Ok
};

// inputBytes and outputBytes as the PROFIBUS master sees them; a negative count is 0. More than
// 255 modules would need a module number past its two hexadecimal digits: refused.
TGsdText GSD_Text(int inputBytes, int outputBytes);

// Modules of one side: the count divided by 64, rounded up (none for 0 or less).
int GSD_Module_Count(int bytes);
