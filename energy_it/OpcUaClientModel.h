// The OPC UA client gateway's configuration in memory: the servers it connects to and, for each,
// the variables read into and written from the gateway's data array. Window-free: the client
// table editor shows it, the file code stores it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One variable of a server, with the node identifier in the fields of its kind.
class TOPC_UA_Variable {
public:
  bool Enable = false;
  std::string DispalyName; // spelled as the configuration files and the editor name it
  std::string OnChange;    // "Y"/"N": write triggers of a write variable
  std::string OnCMD;
  std::string OnTimer;
  std::string Time;
  std::string Position;
  std::string Mnemonic;
  std::uint16_t nameSpaceIndex = 0;
  std::uint16_t identifierType = 0; // 0 Numeric, 3 String, 4 Guid, 5 ByteString
  std::uint32_t numeric = 0;
  std::string stringname;
  std::uint32_t guide1 = 0;
  std::uint16_t guide2 = 0;
  std::uint16_t guide3 = 0;
  std::array<std::uint8_t, 8> guide4{};
  std::string byteString;
  std::int32_t dataType = 0;

  std::string NodeType() const;
  void SetNodeType(std::string_view Text);
  // The identifier of the kind set by NodeType, so NodeType is set first.
  std::string NodeID() const;
  void SetNodeID(std::string_view Text);
  std::string VarType() const;
  void SetVarType(std::string_view Text);
};

class TOPC_UA_Server {
public:
  bool Enable = false;
  std::string ServerAddress;
  std::string Authorization; // "Anonymous", "Username and Password" or "Certificate"
  std::string UserName;
  std::string Password;
  std::string Certificate;
  std::string PrivateKey;
  std::string SecurityType;
  std::string SecurityPolicy;
  std::string Mnemonic;
  std::vector<TOPC_UA_Variable> Var_List_R;
  std::vector<TOPC_UA_Variable> Var_List_W;
};

using TOPC_UA_Server_List = std::vector<std::unique_ptr<TOPC_UA_Server>>;

// The fifteen data type names in code order.
constexpr std::array<std::string_view, 15> OPC_UA_Var_Type_Names{
    "Boolean", "Int8",  "UInt8",  "Int16",  "UInt16",   "Int32", "UInt32",    "Int64",
    "UInt64",  "Float", "Double", "String", "DateTime", "Guid",  "ByteString"};
// The node kinds the editor offers.
constexpr std::array<std::string_view, 4> OPC_UA_Node_Type_Names{"Numeric", "String", "Guid", "ByteString"};

// Bytes a type takes in the data array (strings a fixed 20); 0 for a name that is none of them.
// Any letter case.
int GetLenVarType(std::string_view VarType);

// A Numeric identifier: 0 .. 4294967295 in decimal or hexadecimal ("$" or "0x"); a negative
// 32-bit number keeps its bit pattern; anything else gives 0.
std::uint32_t Str_To_OPC_UA_Numeric(std::string_view Text);
// A namespace index: a whole number 0 .. 65535, nothing otherwise.
std::optional<std::uint16_t> Str_To_NameSpaceIndex(std::string_view Text);
