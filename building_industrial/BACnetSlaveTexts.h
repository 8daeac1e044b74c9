// Built-in English texts of the BACnet server tables window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock BACnetSlaveTexts(); // 1500 .. 1560

constexpr int Txt_BACnet_Slave_Error_Row = 1532; // followed by the row number and the message
constexpr int Txt_BACnet_Slave_Delete_Row = 1560;
