// Built-in English texts of the DMX default-values window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock DMXDefValTexts(); // 4000 .. 4012
