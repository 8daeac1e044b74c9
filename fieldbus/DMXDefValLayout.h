// The DMX default values: one grid row per channel and its file DMX_Default_Values.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int DMX_Col_Value = 1;
constexpr int DMX_Col_Mnemonic = 2;
constexpr int DMX_Max_Channels = 512;

extern const TTableLayout DMX_Default_Values_Layout;
