// The SNMP agent's two tables: their grids' columns and their file SNMP_Trap.xml, which the MIB
// writer reads too.
#pragma once

#include "app/TableColumns.h"

constexpr int SNMP_Trap_Rows = 256;
constexpr int SNMP_Read_Grid = 0;
constexpr int SNMP_Write_Grid = 1;

// Real columns of the read grid.
enum TSNMPReadColumn {
  srEnable = 1,
  srCommunity,
  srType,
  srOnChange,
  srOnCMD,
  srOnTimer,
  srTime,
  srPosition,
  srBit,
  srNumBits,
  srDescription,
  srIP_Address,
  srConversion,
  srMnemonic,
};
// Real columns of the write grid.
enum TSNMPWriteColumn {
  swEnable = 1,
  swCommunity,
  swType,
  swPosition,
  swBit,
  swNumBits,
  swDescription,
  swConversion,
  swMnemonic,
};

extern const TTableLayout SNMP_Trap_Layout;
