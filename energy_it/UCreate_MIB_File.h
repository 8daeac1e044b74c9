// The main window's MIB step: the SNMP agent's variables of the open configuration written as a
// MIB module the user names.
#pragma once

#include "app/DescriptionFile.h"
#include "energy_it/SnmpMib.h"

#include <string>

// Which enabled variables are integers: one flag per entry of List_MIB_Read and of List_MIB_Write,
// each list as long as its table.
struct TMIB_Type_Int {
  std::vector<bool> Read, Write;
};
extern TMIB_Type_Int MIB_Type_Int;

// The maker's lines of the module.
TMIB_Maker MIB_Maker();

// Fills List_MIB_Read, List_MIB_Write and the flags from SNMP_Trap.xml (all empty without it).
TDescriptionResult Read_MIB_Variables();
// The module of the lists and flags, written whole to FileName; nothing is written when a name
// or description cannot stand in a valid module.
TDescriptionResult Write_MIB_File(const std::string& FileName);
// The save dialog in the configuration's folder, the question before an existing file is
// replaced, then the two steps; a failure is shown.
void Create_MIB_File();
