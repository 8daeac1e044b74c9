// Placing the objects chosen in an EDE file as new rows of the BACnet client tables: after the
// rows in use, each at the end of its table's used area of the data array.
#pragma once

#include "building_industrial/BACnetEdeParser.h"

#include <functional>
#include <string>
#include <vector>

// One client table as the import sees it: its cells by column and row (from 1), and its rows.
struct TBACnetImportTable {
  std::function<std::string(int col, int row)> Get;
  std::function<void(int col, int row, const std::string& text)> Set;
  int Rows = 0;
};

// The data array the rows map into: a value may not pass its last byte.
constexpr int BACnet_Client_Array_Bytes = 1440;

// Adds a row per chosen object and table; `address` goes into the address column. Answers how many
// chosen objects were not imported (whole or in part) because a table was full or the value would
// pass the end of the data array.
int Import_EDE_Objects(const std::vector<TBACnet_Var>& objects, const std::string& address, int mode,
                       TBACnetImportTable& read, TBACnetImportTable& write);

constexpr int Txt_EDE_Table_Full = 1422; // "%d": the objects not imported
