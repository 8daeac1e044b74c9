// The DeviceNet network file DNETM_Net.xml: the master's slaves with their node ID and byte counts.
// The byte-offsets window reads it as its slave list.
#pragma once

#include "app/TableColumns.h"

constexpr int DNet_Rows = 64;
constexpr int DNet_Col_ID = 1;
constexpr int DNet_Col_NB_IN = 2;
constexpr int DNet_Col_NB_OUT = 3;
constexpr int DNet_Col_Mnemonic = 4;

extern const TTableLayout DNETM_Net_Layout;
