// Rules of the CAN frame tables beside their column checks.
#pragma once

#include "app/TableCheck.h"

// The identifier: 0 to 2047 when the Type cell trimmed is exactly the 11-bit text, else 0 to
// 0x1FFFFFFF (an empty Type included).
TRowRule CobID_Rule(int typeColumn, int cobColumn, int text11, int text29);

// The data bytes up to the row's Dimension (already checked): each cell trimmed is empty, "None" or
// a position 0 .. *maxByte - 1; byte 1 fails with `byte1Text`, byte k > 1 with `byte2Text` + k - 2,
// the limit and `orNone` after it. Bytes beyond the Dimension are not looked at.
TRowRule Data_Bytes_Rule(int dimColumn, int byte1Column, int byte1Text, int byte2Text, int orNone,
                         const int* maxByte);
