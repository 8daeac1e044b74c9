// Built-in English texts of the GSD step.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ProfibusGsdTexts();

constexpr int Text_GSD_Overwrite = 1103;
constexpr int Text_GSD_No_ParGen = 1104;
