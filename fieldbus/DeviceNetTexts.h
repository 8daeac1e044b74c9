// Built-in English texts of the DeviceNet network and byte-offsets windows.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock DNetTexts();      // 3800 .. 3827
TTextBlock DefOffsetTexts(); // 3900 .. 3927
