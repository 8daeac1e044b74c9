// The Modbus RTU and Modbus TCP master tables: their grids' columns and their files
// ModbusM_SetAccess.xml and ModbusTCPM_SetAccess.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int Modbus_Master_Rows = 512;
constexpr int Modbus_Read_Grid = 0;
constexpr int Modbus_Write_Grid = 1;

// Where the columns the rules look at sit in one grid (real columns).
struct TModbusColumns {
  int Slave_ID;
  int Type;
  int Address;
  int NPoint;
  int Poll_Time;
  int Max_Error;
  int Position;
  int Bit;
  int Topic; // -1 where the grid has none
};

// Modbus RTU master.
constexpr TModbusColumns RTU_Read_Cols{2, 3, 4, 5, 6, 7, 8, 9, 12};
constexpr TModbusColumns RTU_Write_Cols{2, 3, 4, 5, 6, 9, 10, 11, -1};
// Modbus TCP master: the slave's IP address (the key) and port come first.
constexpr int TCP_Col_IP_Address = 2;
constexpr int TCP_Col_Port = 3;
constexpr TModbusColumns TCP_Read_Cols{4, 5, 6, 7, 8, 9, 10, 11, 14};
constexpr TModbusColumns TCP_Write_Cols{4, 5, 6, 7, 8, 11, 12, 13, -1};

extern const TTableLayout ModbusM_SetAccess_Layout;
extern const TTableLayout ModbusTCPM_SetAccess_Layout;
