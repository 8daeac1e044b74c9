// The BACnet client tables: the read and the write requests' columns and their file
// BACnet_Master_Access.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int BACnet_Client_Rows = 512;
constexpr int BACnet_Read_Grid = 0;
constexpr int BACnet_Write_Grid = 1;

extern const TTableLayout BACnet_Master_Access_Layout;
