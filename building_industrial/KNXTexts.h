// Built-in English texts of the KNX table (4500 .. 4599).
#pragma once

#include "app/DefaultTexts.h"

TTextBlock KNXAccessTexts();
