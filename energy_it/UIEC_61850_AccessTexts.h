// Built-in English texts of the IEC 61850 client window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock IEC61850AccessTexts();
