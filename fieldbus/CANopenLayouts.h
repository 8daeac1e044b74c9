// The column tables and files of the CANopen windows: PDO_CANopen.xml (receive and transmit PDOs),
// SDO_Client_CANopen.xml and SDO_Server_CANopen.xml (objects read and written).
#pragma once

#include "app/TableColumns.h"

// Both PDO grids.
constexpr int PDO_Rows = 30;
constexpr int PDO_Col_COB_ID = 1;
constexpr int PDO_Col_Dimension = 2;
constexpr int PDO_Col_Add_B1 = 3; // to Add B8 in column 10
constexpr int PDO_Col_Time = 11;  // TimeOut (receive), Send Time (transmit)
constexpr int PDO_Receive_Grid = 0;
constexpr int PDO_Transmit_Grid = 1;

// The SDO client grids: the write grid has On Change before its addresses.
constexpr int SDO_Client_Rows = 256;
constexpr int SDO_Client_Col_Device_ID = 1;
constexpr int SDO_Client_Col_NByte = 4;
constexpr int SDO_Client_Read_Add_B1 = 6;
constexpr int SDO_Client_Write_Add_B1 = 7;

// Both SDO server grids.
constexpr int SDO_Server_Rows = 500;
constexpr int SDO_Server_Col_Index = 1;
constexpr int SDO_Server_Col_NByte = 3;
constexpr int SDO_Server_Col_Add_B1 = 4;

constexpr int SDO_Read_Grid = 0;
constexpr int SDO_Write_Grid = 1;

extern const TTableLayout PDO_CANopen_Layout;
extern const TTableLayout SDO_Client_CANopen_Layout;
extern const TTableLayout SDO_Server_CANopen_Layout;
