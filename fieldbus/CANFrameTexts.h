// Built-in English texts of the CAN receive and transmit frame windows.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ReceiveCANTexts();  // 3300 .. 3358
TTextBlock TransmitCANTexts(); // 3400 .. 3463
