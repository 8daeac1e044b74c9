// Built-in English texts of the engineering-unit picker.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock EngUnitTexts(); // 1600 .. 1608
