// Built-in English texts of the IEC 61850 server variables window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock IEC61850VariablesTexts();
