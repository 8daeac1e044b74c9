// Built-in English texts of the BACnet client tables window and the numbers its checks use.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock BACnetAccessTexts(); // 1300 .. 1391

constexpr int Txt_BACnet_Delete_Row = 1336;
constexpr int Txt_BACnet_Error_Read_Row = 1337; // followed by the row number and the message
constexpr int Txt_BACnet_Error_Write_Row = 1346;
constexpr int Txt_BACnet_Master_Type_Missing = 1357;
