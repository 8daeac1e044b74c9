// The SNMP manager's request table: its grid's columns and its file SNMP_Manager.xml.
#pragma once

#include "app/TableColumns.h"

constexpr int SNMP_Manager_Rows = 512;

// Real columns the rules read.
enum TSNMPManagerColumn {
  smEnable = 1,
  smIP_Address,
  smVersion,
  smCommunity,
  smOID,
  smType,
  smMode,
  smOnChange,
  smOnCMD,
  smOnTimer,
  smTime,
  smPosition,
  smNum_Bytes,
  smConversion,
  smCancel,
  smUser,
  smAuth_Pass,
  smPriv_Pass,
  smSecurity_Level,
  smAuth_Mode,
  smPriv_Mode,
  smMnemonic,
};

extern const TTableLayout SNMP_Manager_Layout;
