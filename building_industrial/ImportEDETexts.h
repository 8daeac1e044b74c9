// Built-in English texts of the EDE import dialog.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ImportEDETexts(); // 1400 .. 1422
