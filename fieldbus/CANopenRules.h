// Rules the CANopen windows share beside their column checks.
#pragma once

#include "app/TableCheck.h"

// The address cells of the bytes a row carries: the count in `countColumn` (already checked) names
// how many, from `firstAddress` on; each must lie in 0 .. *arraySize - 1, else text
// `firstText` + k - 1 for byte k with that limit appended. The array size is read when the check
// runs (the window sets it on every showing).
TRowRule Address_Bytes_Rule(int countColumn, int firstAddress, int firstText, const int* arraySize);

// The size of an SDO value: 1, 2 or 4 bytes.
TRowRule NByte_Rule(int column, int text);
