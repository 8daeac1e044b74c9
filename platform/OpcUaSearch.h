// The maker's OPC UA search library, which lists the variables of one OPC UA server. It is outside
// this program: it is loaded by name (libOPC_UA_Search.so or OPC_UA_Search.so, from the program
// folder, else from the system's library path) for one scan and unloaded at its end. Its two entry points
// keep their meaning here: opcua_client_begin answers how many variables it found, then
// opcua_return_variable fills one record per index. The texts a record points to belong to the
// library and die with it, so a caller copies them at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// The connection settings handed to the library (8-bit texts, kept alive by the caller).
struct opcua_server_to_discover {
  const char* server_address = nullptr;
  std::int32_t user_pass_auth_flag = 0; // 0 anonymous, 1 user name and password, 2 certificate
  const char* username = nullptr;
  const char* password = nullptr;
  const char* cert = nullptr;
  const char* priv_key = nullptr;
  std::int32_t security_type = 0;   // 0 None, 1 Sign, 2 Sign and Encrypt
  std::int32_t security_policy = 0; // 0 None .. 5 AES 256 SHA 256 RSA PSS
};

// One variable of an OPC UA server as the library hands it back.
struct opcua_structure {
  std::uint16_t nameSpaceIndex = 0;
  std::uint16_t identifierType = 0; // 0 numeric, 3 string, 4 Guid, 5 ByteString
  std::uint32_t numeric = 0;
  const char* stringname = nullptr; // zero-terminated; owned by the library
  std::uint32_t stringLength = 0;
  std::uint32_t guide1 = 0;
  std::uint16_t guide2 = 0;
  std::uint16_t guide3 = 0;
  std::array<std::uint8_t, 8> guide4{};
  const char* byteString = nullptr;
  std::uint32_t byteStringLength = 0;
  const char* displayName = nullptr;
  std::uint32_t displayNameLength = 0;
  std::int32_t dataType = 0;    // 0 .. 14, see OPC_UA_DataType_To_Str
  std::uint8_t accessLevel = 0; // bit 0 readable, bit 1 writable
  std::array<std::uint8_t, 3> spare{};
};

// A loaded library; destroying it unloads it (and with it every text it handed out).
class TOpcUaSearchLibrary {
public:
  virtual ~TOpcUaSearchLibrary() = default;
  // The count of variables found on the server; 0 or less means none.
  virtual std::int32_t opcua_client_begin(opcua_server_to_discover server) = 0;
  // Fills the buffer with variable `index` (0 .. count - 1).
  virtual void opcua_return_variable(opcua_structure* buffer, std::int32_t index) = 0;
};

enum class TOpcUaSearchLoad {
  Loaded,
  NotFound,          // the library cannot be loaded
  EntryPointMissing, // it lacks one of the two entry points
};

// The name the library is loaded by.
inline constexpr char OPC_UA_Search[] = "OPC_UA_Search";

// Loads the library of that name; on Loaded, `library` holds it.
using TOpcUaSearchLoader =
    std::function<TOpcUaSearchLoad(std::string_view name, std::unique_ptr<TOpcUaSearchLibrary>& library)>;
TOpcUaSearchLoad Load_OPC_UA_Search(std::unique_ptr<TOpcUaSearchLibrary>& library);
// Installs the loader (tests install a fake); nullptr restores the default, the shared library.
// Returns the previous one.
TOpcUaSearchLoader SetOpcUaSearchLoader(TOpcUaSearchLoader loader);
