// Rules the building-automation table windows share beside the column checks of their tables.
#pragma once

#include "app/TableCheck.h"

// The cell must not be blank after trimming.
TRowRule Not_Blank_Rule(int col, int text);
