// The S7 read and write tables: their grids' columns and their file S7_Protocol.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int S7_Rows = 512;
constexpr int S7_Read_Grid = 0;
constexpr int S7_Write_Grid = 1;

// Real columns of one grid; the write grid has On Change and On CMD after Poll Time.
struct TS7Columns {
  int Position, Start_Bit;
};
constexpr int S7_Col_Address = 2;
constexpr int S7_Col_Port = 3;
constexpr int S7_Col_Type = 4;
constexpr int S7_Col_Rack = 5;
constexpr int S7_Col_Slot = 6;
constexpr int S7_Col_Data_Type = 7;
constexpr int S7_Col_Identifier = 8;
constexpr int S7_Col_DB_Number = 9;
constexpr int S7_Col_Area = 10;
constexpr int S7_Col_PLC_Add = 11;
constexpr int S7_Col_PLC_Bit = 12;
constexpr int S7_Col_Poll_Time = 13;
constexpr TS7Columns S7_Read_Cols{14, 15};
constexpr TS7Columns S7_Write_Cols{16, 17};

// The delete question, a spare number of the window's block.
constexpr int Text_S7_Delete_Question = 6025;

extern const TTableLayout S7_Protocol_Layout;
