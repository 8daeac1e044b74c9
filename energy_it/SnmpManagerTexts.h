// Built-in English texts of the SNMP manager table and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock SnmpManagerTexts();

constexpr int Txt_SNMP_Manager_Error_Row = 6137;
constexpr int Txt_SNMP_Manager_IP = 6138;
constexpr int Txt_SNMP_Manager_OID_First = 6139; // .. 6144 for the OID check's codes 1 .. 6
constexpr int Txt_SNMP_Manager_Time = 6145;
constexpr int Txt_SNMP_Manager_Num_Bytes = 6146;
constexpr int Txt_SNMP_Manager_Delete_Row = 6147;
constexpr int Txt_SNMP_Manager_Conversion = 6156;
constexpr int Txt_SNMP_Manager_Auth_Mode = 6184;
constexpr int Txt_SNMP_Manager_Priv_Mode = 6185;
constexpr int Txt_SNMP_Manager_Same_Rows = 6186; // 6187 between the rows, 6188 after them
constexpr int Txt_SNMP_Manager_Too_Many_Chars = 6189;
