// The IEC 61850 server variables' columns and their file IEC61850_Variables.xml.
#pragma once

#include "app/TableColumns.h"

inline constexpr int IEC61850_Variables_Rows = 50;
// The internal data array the variables map onto.
inline constexpr int IEC61850_Variables_NByte_IN = 1438;

enum : int {
  IEC61850_Var_Enable = 1,
  IEC61850_Var_Name = 2,
  IEC61850_Var_Type = 3,
  IEC61850_Var_Length = 4,
  IEC61850_Var_Position = 6,
  IEC61850_Var_StartBit = 7,
  IEC61850_Var_Conversion = 8,
  IEC61850_Var_Factor = 9,
};

extern const TTableLayout IEC61850_Variables_Layout;
