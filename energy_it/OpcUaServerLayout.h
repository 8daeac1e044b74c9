// The OPC UA server's variables: their file OPC_UA_Server.xml, read and written by the table
// files' reader and writer.
#pragma once

#include "app/TableColumns.h"

#include <string_view>

constexpr int OPC_UA_Server_Rows = 250;
constexpr int OPC_UA_Server_Position_Limit = 2000; // positions 0 .. 1999

enum TOPCUAServerColumn { osEnable = 1, osType, osPosition, osLength, osName, osReadWrite, osMnemonic };

extern const TTableLayout OPC_UA_Server_Layout;

// The bytes a type fixes, and whether the user may change them: "1" .. "8" read-only, "10" for the
// strings editable; a text that is no type changes nothing (nullopt).
struct TOPC_UA_Server_Length {
  std::string_view Length;
  bool Read_Only;
};
const TOPC_UA_Server_Length* OPC_UA_Server_Length_Of(std::string_view Type);
