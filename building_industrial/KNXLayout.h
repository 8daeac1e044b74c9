// The KNX table: its grid's columns and its file KNX_SetAccess.xml.
#pragma once

#include "app/TableColumns.h"

#include <string_view>

// Row count of the single grid in KNXLayout.cpp.
constexpr int KNX_Rows = 1024;
// Real column indexes. They follow the order of Columns in KNXLayout.cpp, where index 0 is the row
// number, so reordering that list means changing these too.
constexpr int KNX_Col_Enable = 1;
constexpr int KNX_Col_Source = 2;
constexpr int KNX_Col_Destination = 3;
constexpr int KNX_Col_APCI = 4;
constexpr int KNX_Col_Priority = 5;
constexpr int KNX_Col_Format = 6;
constexpr int KNX_Col_Factor = 7;
constexpr int KNX_Col_Extended = 8;
constexpr int KNX_Col_ReTest = 9;
constexpr int KNX_Col_OnCMD = 10;
constexpr int KNX_Col_OnChange = 11;
constexpr int KNX_Col_OnTimer = 12;
constexpr int KNX_Col_Poll_Time = 13;
constexpr int KNX_Col_Position = 14;
constexpr int KNX_Col_Bit_Mode = 15;
constexpr int KNX_Col_Length = 16;
constexpr int KNX_Col_TimeOut = 17;
constexpr int KNX_Col_Mnemonic = 18;

// The priorities, exactly as written.
inline constexpr std::string_view KNX_Priorities[] = {"System", "Urgent", "Normal", "Low"};

// Defined in KNXLayout.cpp with its one grid.
extern const TTableLayout KNX_SetAccess_Layout;
