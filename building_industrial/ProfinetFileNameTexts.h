// Built-in English texts of the PROFINET file-name dialog and the GSDML step (4800 .. 4899).
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ProfinetFileNameTexts();

// The overwrite question of the GSDML step.
constexpr int Text_GSDML_Overwrite = 4808;
// The name built from the user part would not stay a plain file name in its folder.
constexpr int Text_GSDML_Name_Not_Valid = 4809;
