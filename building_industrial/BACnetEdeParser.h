// Reading a BACnet EDE file: header lines, then one object per line in sixteen ";"-separated
// fields. Only the object types the gateway's client can reach are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TBACnet_Var {
  std::string keyname;
  int device_obj_instance = -1;
  std::string object_name;
  int object_type = -1;
  int object_instance = -1;
  std::string description;
  std::string present_value_default;
  std::string min_present_value;
  std::string max_present_value;
  bool commandable = false;
  bool support_COV = false;
  std::string hi_limit;
  std::string low_limit;
  std::string stete_text_reference;
  std::string unit_code;
  std::string vendor_specific_address;
  bool import = false;
  bool read = false;
  bool write = false;

  bool operator==(const TBACnet_Var&) const = default;
};

// The objects of a file's bytes (byte-order marks honoured, else UTF-8 when valid, else
// Windows-1252; lines end at CR, LF or CR LF), each chosen for import, for the read table, and for
// the write table when commandable.
std::vector<TBACnet_Var> Parse_EDE_File(std::string_view bytes);
// The same for text already decoded.
std::vector<TBACnet_Var> Parse_EDE_Text(std::string_view text);

// The client tables' view of a BACnet object type: its name, the data type it is written with and
// its bytes; an empty name, "Null" and 4 for the types not kept.
std::string_view Get_ObjType_EDE(int objectType);
std::string_view Get_DataType_EDE(int objectType);
int Get_NumByte_EDE(int objectType);
bool Is_Kept_EDE_Type(int objectType);
