// The EDE file of a BACnet server gateway: every object of its server tables, one ";"-separated
// line each after seven header lines, in Windows-1252 with CR LF line ends.
#pragma once

#include "app/DescriptionFile.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TBACnet_EDE_Obj {
  std::string Keyname;
  std::string DevObjInstance;
  std::string ObjectName;
  std::string ObjectType;
  std::string ObjectInstance;
  std::string Description;
  std::string UnitCode;
};

// What an export reads: the device instance and name length from ParGen.xml, the objects from the
// server tables.
struct TBACnet_EDE_Export {
  std::string EDE_Device_Id;
  bool EDE_Long_Names = false;
  std::vector<TBACnet_EDE_Obj> EDE_Obj_List;
};

// Writes the EDE file of the open configuration to FileName; nothing is written when it refuses.
TDescriptionResult Create_EDE_File(const std::string& FileName);
// The same from the two files named.
TDescriptionResult Build_EDE_File(const std::string& FileName, const std::string& parGen,
                                  const std::string& serverTables);

// The steps, for whoever needs one of them alone.
TDescriptionResult Read_EDE_ParGen(const std::string& parGen, TBACnet_EDE_Export& out);
TDescriptionResult Read_EDE_Objects(const std::string& serverTables, TBACnet_EDE_Export& out);
// The same object by object, for a writer that needs no list; `settings` gives the device instance
// and the name length. The object handed on is valid during the call only.
TDescriptionResult Read_EDE_Objects(const std::string& serverTables, const TBACnet_EDE_Export& settings,
                                    const std::function<void(const TBACnet_EDE_Obj&)>& each);
// The bytes of the file, in Windows-1252, or a refusal.
TDescriptionResult Write_EDE_Text(const TBACnet_EDE_Export& objects, std::string& bytes);

// "hh:mm:ss dd/mm/yyyy" of the program clock's local time.
std::string EDE_Time_Stamp();
std::string_view EDE_Device_Code(); // "DIR9I81"
int EDE_Object_Type_Code(std::string_view Text);
// The next instance number of each object type during one export, from 0.
using TEDE_Instance_Counters = std::array<int, 64>;
// The type's counter, then counted on; 0 for a type without a counter.
int Next_EDE_Instance(TEDE_Instance_Counters& counters, int ObjectType);

// The main window's step: the save dialog in the configuration's folder, ".csv" added unless the
// name ends so, a question before an existing file is replaced, then the export.
void BACnet_EDE_File();
