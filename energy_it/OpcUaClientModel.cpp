/*
 * Converts a TOPC_UA_Variable's node identifier and data type texts to and from its numeric
 * fields, and gives each data type its byte length. The identifier text goes to or comes from the
 * field that identifierType picks, so SetNodeType must run before SetNodeID. A kind other than 0,
 * 3, 4 or 5 gives an empty text and ignores a set. Type names match OPC_UA_Var_Type_Names in any
 * letter case, and the matching index is the stored dataType.
 */
#include "energy_it/OpcUaClientModel.h"

#include "app/CodeTables.h"
#include "platform/StrToInt.h"
#include "platform/SysUtils.h"

#include <cstdio>

namespace {

// Hexadecimal the way a group of a Guid text is read: "0x" put in front, then the runtime's
// signed 32-bit conversion; what does not convert is 0.
std::uint32_t Hex_Group(std::string_view Text) {
  int value = 0;
  if (!TryStrToInt("0x" + std::string(Text), value)) return 0;
  return static_cast<std::uint32_t>(value);
}

// Cuts the text before the first "-" off Rest (the "-" too); without one the whole rest.
std::string_view Take_Group(std::string_view& Rest) {
  // When no dash is left, Rest becomes empty, so every later group is read from an empty text.
  const std::size_t dash = Rest.find('-');
  std::string_view group = Rest.substr(0, dash);
  Rest = dash == std::string_view::npos ? std::string_view{} : Rest.substr(dash + 1);
  return group;
}

// Gives one character's value in the base, or -1 when it is not a digit of that base. The 99 is
// above every base up to 16, so such a character fails. Example: 'A' in base 10 gives 10, which is
// not below 10, so -1.
int Digit(char c, int base) {
  const int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
  return d < base ? d : -1;
}

} // namespace

int GetLenVarType(std::string_view VarType) {
  // Sizes[i] belongs to OPC_UA_Var_Type_Names[i]: "UInt16" is at index 4 and gives 2.
  static constexpr int Sizes[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 20, 8, 16, 20};
  for (std::size_t i = 0; i < OPC_UA_Var_Type_Names.size(); ++i)
    if (SameText(VarType, OPC_UA_Var_Type_Names[i])) return Sizes[i];
  return 0;
}

std::uint32_t Str_To_OPC_UA_Numeric(std::string_view Text) {
  Text = Trim(Text);
  bool negative = false;
  // The sign comes before the "$" or "0x" prefix, so "-$10" reads as -16.
  if (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) {
    negative = Text[0] == '-';
    Text.remove_prefix(1);
  }
  int base = 10;
  if (!Text.empty() && Text[0] == '$') {
    base = 16;
    Text.remove_prefix(1);
  } else if (Text.size() > 1 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
    base = 16;
    Text.remove_prefix(2);
  }
  // A sign or prefix with no digits after it, such as "0x" or "-", gives 0.
  if (Text.empty()) return 0;
  // A negative value may reach 2147483648, so "-2147483648" fits. The check after each digit keeps
  // value within int64 and turns "4294967296" into 0.
  const std::int64_t limit = negative ? 0x80000000LL : 0xFFFFFFFFLL;
  std::int64_t value = 0;
  for (char c : Text) {
    const int d = Digit(c, base);
    if (d < 0) return 0;
    value = value * base + d;
    if (value > limit) return 0;
  }
  // The negation wraps in the unsigned cast: "-1" gives 4294967295.
  return static_cast<std::uint32_t>(negative ? -value : value);
}

std::optional<std::uint16_t> Str_To_NameSpaceIndex(std::string_view Text) {
  int value = 0;
  if (!TryStrToInt(Text, value) || value < 0 || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::string TOPC_UA_Variable::NodeType() const {
  return OPC_UA_IdType_To_Str(identifierType);
}

void TOPC_UA_Variable::SetNodeType(std::string_view Text) {
  identifierType = static_cast<std::uint16_t>(Str_To_OPC_UA_IdType(Text));
}

std::string TOPC_UA_Variable::NodeID() const {
  switch (identifierType) {
  case 0:
    return std::to_string(numeric);
  case 3:
    return stringname;
  case 4: {
    // The 36 upper-case hex characters (8-4-4-4-12) and the terminator fit in 40.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guide1, guide2,
                  guide3, guide4[0], guide4[1], guide4[2], guide4[3], guide4[4], guide4[5], guide4[6],
                  guide4[7]);
    return text;
  }
  case 5:
    return byteString;
  default:
    return {};
  }
}

void TOPC_UA_Variable::SetNodeID(std::string_view Text) {
  switch (identifierType) {
  case 0:
    numeric = Str_To_OPC_UA_Numeric(Text);
    break;
  case 3:
    stringname = std::string(Text);
    break;
  case 4: {
    std::string_view rest = Trim(Text);
    guide1 = Hex_Group(Take_Group(rest));
    guide2 = static_cast<std::uint16_t>(Hex_Group(Take_Group(rest)));
    guide3 = static_cast<std::uint16_t>(Hex_Group(Take_Group(rest)));
    // The last two groups byte by byte, the "-" between them skipped after the second byte.
    for (std::size_t i = 0; i < guide4.size(); ++i) {
      // Fewer than three characters left means a last pair or a short tail, which is read whole;
      // the bytes after it stay 0. Trace of "1122-334455667788": bytes 0 and 1 are 11 and 22, with
      // the dash skipped after 22; bytes 2 to 6 take two characters each; "88" is read here.
      if (rest.size() < 3) {
        guide4[i] = static_cast<std::uint8_t>(rest.empty() ? 0 : Hex_Group(rest));
        rest = {};
      } else {
        guide4[i] = static_cast<std::uint8_t>(Hex_Group(rest.substr(0, 2)));
        rest.remove_prefix(i == 1 ? 3 : 2);
      }
    }
    break;
  }
  case 5:
    byteString = std::string(Text);
    break;
  default:
    break;
  }
}

std::string TOPC_UA_Variable::VarType() const {
  // dataType 0 and any value outside the table both show as the name at index 0.
  const bool known = dataType >= 1 && dataType < static_cast<int>(OPC_UA_Var_Type_Names.size());
  return std::string(OPC_UA_Var_Type_Names[known ? static_cast<std::size_t>(dataType) : 0]);
}

void TOPC_UA_Variable::SetVarType(std::string_view Text) {
  // A name that matches nothing leaves 0, the same code as "Boolean".
  dataType = 0;
  for (std::size_t i = 0; i < OPC_UA_Var_Type_Names.size(); ++i)
    if (SameText(Text, OPC_UA_Var_Type_Names[i])) dataType = static_cast<std::int32_t>(i);
}
