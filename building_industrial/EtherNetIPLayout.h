// The EtherNet/IP scanner table: its grid's columns and its file EtherNetIP_Master_Rules.xml.
#pragma once

#include "app/TableColumns.h"

// Row count of the scanner grid, used as its Rows.
constexpr int EIP_Rows = 10;
// Positions in the Columns array of EtherNetIPLayout.cpp, where 0 is the row-number column; each
// must equal its column's position there.
constexpr int EIP_Col_Enable = 1;
constexpr int EIP_Col_IP = 2;
constexpr int EIP_Col_Start_Input = 3;
constexpr int EIP_Col_Num_Input = 4;
constexpr int EIP_Col_Start_Output = 5;
constexpr int EIP_Col_Num_Output = 6;
constexpr int EIP_Col_Time_Poll = 7;
constexpr int EIP_Col_Instance_TO = 8;
constexpr int EIP_Col_Point_TO = 9;
constexpr int EIP_Col_Instance_OT = 10;
constexpr int EIP_Col_Point_OT = 11;
constexpr int EIP_Col_Header_TO = 12;
constexpr int EIP_Col_Header_OT = 13;
constexpr int EIP_Col_Mnemonic = 14;

extern const TTableLayout EtherNetIP_Master_Rules_Layout;
