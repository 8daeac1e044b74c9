// One scan of an OPC UA server through the search library: the variables it lists, each copied
// out of the library's memory as it is received, so they outlive the library.
#pragma once

#include "app/OpcUaStructure.h"

#include <cstddef>
#include <string>
#include <vector>

// A variable the library listed, with its texts held here.
struct TOPC_UA_Found_Variable {
  opcua_structure Record; // its text pointers are null: the texts are the fields below
  std::string stringname;
  std::string byteString;
  std::string displayName;

  // The record with its texts pointing into this variable (valid while it lives unchanged).
  opcua_structure View() const;
};

// The server's connection settings, held as texts while a scan uses them.
struct TOPC_UA_Scan_Server {
  std::string server_address, username, password, cert, priv_key;
  int user_pass_auth_flag = 0;
  int security_type = 0;
  int security_policy = 0;
};

enum class TOPC_UA_Scan_State { Done, Library_Missing, Functions_Missing };

struct TOPC_UA_Scan_Result {
  TOPC_UA_Scan_State State = TOPC_UA_Scan_State::Done;
  std::vector<TOPC_UA_Found_Variable> List;
  bool Cut = false; // the library found more than the list takes
};

// The most variables one scan lists.
constexpr std::size_t OPC_UA_Scan_Max_Variables = 100000;

// Loads the library, asks for the server's variables and unloads it again.
TOPC_UA_Scan_Result Scan_OPC_UA_Server(const TOPC_UA_Scan_Server& Server,
                                       std::size_t Max = OPC_UA_Scan_Max_Variables);

// The texts the library returns are 8-bit: valid UTF-8 stays, anything else is Windows-1252.
std::string OPC_UA_Library_Text(const char* Text);
