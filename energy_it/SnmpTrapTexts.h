// Built-in English texts of the SNMP agent tables and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock SnmpTrapTexts();

constexpr int Txt_SNMP_Read_Sheet = 6208;
constexpr int Txt_SNMP_Write_Sheet = 6209;
constexpr int Txt_SNMP_Trap_Error_Row = 6260;
constexpr int Txt_SNMP_Trap_Delete_Row = 6275;
constexpr int Txt_SNMP_Trap_Same_Description = 6280;
