// OPC_UA_Client.xml: the OPC UA client editor's servers and their variables. Its layout is its own
// (no version comment, "1"/"0" flags, the variables nested in their server).
#pragma once

#include "energy_it/OpcUaClientModel.h"

#include <string>
#include <string_view>

enum class TOPC_UA_Client_File_State { Missing, Loaded, Unreadable };

struct TOPC_UA_Client_Load {
  TOPC_UA_Client_File_State State = TOPC_UA_Client_File_State::Missing;
  std::string Error; // why an unreadable file could not be used
  // The first value the file lacks, which the model then holds empty: the server's number (from
  // 1; 0 when nothing is missing) and the attribute or element name.
  int Missing_Server = 0;
  std::string Missing_Name;
};

// Replaces List with the file's servers. Reading goes on past a missing element or value; an
// unreadable file (or one whose root is not OPC_UA_Client) leaves List empty.
TOPC_UA_Client_Load Read_OPC_UA_Client(std::string_view Bytes, TOPC_UA_Server_List& List);
TOPC_UA_Client_Load Read_OPC_UA_Client_File(const std::string& Path, TOPC_UA_Server_List& List);

// The document text of the list (UTF-8, no declaration).
std::string OPC_UA_Client_Text(const TOPC_UA_Server_List& List);
// Written whole or not at all; false with the reason in Error.
bool Write_OPC_UA_Client_File(const std::string& Path, const TOPC_UA_Server_List& List, std::string& Error);
