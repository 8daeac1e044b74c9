// A row the SNMP manager window accepts as it stands, shared by its window tests.
#pragma once

#include <string>
#include <vector>

// Enable .. Mnemonic of a valid row.
inline const std::vector<std::string>& Snmp_Manager_Valid_Row() {
  // Holds the cells in column order from column 1. Version "2" keeps the v3 security cells
  // unchecked, Conversion is "None" and On Timer is "N", so the time cell is not checked either.
  static const std::vector<std::string> row = {"Y",
                                               "192.168.1.10",
                                               "2",
                                               "public",
                                               "1.3.6.1.2.1.1.1.0",
                                               "Int",
                                               "Get",
                                               "N",
                                               "N",
                                               "N",
                                               "",
                                               "0",
                                               "4",
                                               "None",
                                               "N",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "m"};
  // The static row is built once on first call, so the reference that the window tests keep at
  // namespace scope stays valid.
  return row;
}
