// The BACnet server tables: the objects clients read and those they write, and their file
// BACnet_Slave_SetAccess.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int BACnet_In_Read_Grid = 0;
constexpr int BACnet_In_Write_Grid = 1;

extern const TTableLayout BACnet_Slave_SetAccess_Layout;
