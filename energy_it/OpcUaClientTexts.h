// Built-in English texts of the OPC UA client table editor and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock OpcUaClientTexts();

constexpr int Txt_OPC_UA_Client_Caption = 5400;
constexpr int Txt_OPC_UA_Delete_Server = 5489;
constexpr int Txt_OPC_UA_Select_Server_For_Scan = 5490;
constexpr int Txt_OPC_UA_Append_Read = 5491;
constexpr int Txt_OPC_UA_Append_Write = 5492;
constexpr int Txt_OPC_UA_Delete_Row = 5493;
constexpr int Txt_OPC_UA_Auto_Position = 5494;
// "%d" the server, "%d" the variable (and "%d" the limit).
constexpr int Txt_OPC_UA_Read_Time_Empty = 5497;
constexpr int Txt_OPC_UA_Read_Time_Low = 5498;
constexpr int Txt_OPC_UA_Read_Position_Empty = 5499;
constexpr int Txt_OPC_UA_Read_Position_Range = 5500;
constexpr int Txt_OPC_UA_Write_Time_Empty = 5501;
constexpr int Txt_OPC_UA_Write_Time_Low = 5502;
constexpr int Txt_OPC_UA_Write_Position_Empty = 5503;
constexpr int Txt_OPC_UA_Write_Position_Range = 5504;
