// The column tables and files of the CAN frame windows: CAN_Rec_Frames.xml (frames taken from the
// bus) and CAN_Send_Frames.xml (frames sent on it).
#pragma once

#include "app/TableColumns.h"

#include <string_view>

constexpr int CAN_Rows = 512;
constexpr std::string_view CAN_Type_11_Bits = "2.0A (11 bits)";
constexpr std::string_view CAN_Type_29_Bits = "2.0B (29 bits)";

// Both grids.
constexpr int CAN_Col_Enable = 1;
constexpr int CAN_Col_CobID = 2;
constexpr int CAN_Col_Type = 3;
constexpr int CAN_Col_Dimension = 4;

// The receive grid.
constexpr int CAN_Rec_Col_TimeOut = 5;
constexpr int CAN_Rec_Col_Byte1 = 6; // to Byte8 in column 13
constexpr int CAN_Rec_Col_Mnemonic = 14;

// The transmit grid.
constexpr int CAN_Send_Col_OnChange = 5;
constexpr int CAN_Send_Col_OnCMD = 6;
constexpr int CAN_Send_Col_OnTimer = 7;
constexpr int CAN_Send_Col_Time = 8;
constexpr int CAN_Send_Col_Byte1 = 9; // to Byte8 in column 16
constexpr int CAN_Send_Col_Mnemonic = 17;

extern const TTableLayout CAN_Rec_Frames_Layout;
extern const TTableLayout CAN_Send_Frames_Layout;
