// The check of both BACnet server tables before they are saved: engineering unit, place in the data
// array and length by object type, and the number of objects the gateway can serve.
#pragma once

#include "app/TableFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace BACnetServer {
enum : int { N, Data_Type, Eng_Unit, Position, Start_Bit, Length, Swap, Mnemonic, Count };
}

// Bytes of the input and of the output array.
constexpr int BACnet_Server_Array_Bytes = 1500;

// Objects per table and in all: fewer with long descriptions.
inline int BACnet_Server_Rows(bool longDescriptions) {
  return longDescriptions ? 1000 : 2000;
}

// The Length a write row's Data Type starts with; empty for a type without one.
std::string_view BACnet_Server_Default_Length(std::string_view dataType);

struct TBACnetServerFailure {
  bool Write = false;
  int Row = 0; // 0: a rule over both tables, shown without the row
  int Column = 0;
  int Text = 0;
  std::string Value; // the limit shown after the text, or empty
};

// Rows up to the first blank Data Type, the read table first, at most `limit` objects in all (see
// BACnet_Server_Rows); the first failure (its row from 1), or nothing. The cells are read where
// they stand.
std::optional<TBACnetServerFailure> Check_BACnet_Server_Tables(const TTableSection& read,
                                                               const TTableSection& write, int limit);
