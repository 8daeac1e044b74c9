// Built-in English texts of the OPC UA server settings dialog and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock OpcUaAddServerTexts();

constexpr int Txt_Add_Server_Caption = 5600;
constexpr int Txt_Add_Server_Subtitle = 5601;
constexpr int Txt_Modify_Server_Caption = 5602;
constexpr int Txt_Modify_Server_Subtitle = 5603;
constexpr int Txt_Server_Address_Empty = 5628;
constexpr int Txt_Username_Empty = 5629;
constexpr int Txt_Password_Empty = 5630;
constexpr int Txt_Certificate_Empty = 5631;
constexpr int Txt_Private_Key_Empty = 5632;
