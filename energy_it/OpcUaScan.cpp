/*
 * Runs one scan of an OPC UA server through the search library and copies each listed variable
 * into strings it owns. Scan_OPC_UA_Server converts the connection texts from UTF-8 to
 * Windows-1252 and asks how many variables the server has. It caps that count at Max, then fetches
 * each variable by index, and OPC_UA_Library_Text turns each returned text into UTF-8. View
 * rebuilds a library record whose text pointers point at a found variable's strings.
 */
#include "energy_it/OpcUaScan.h"

#include "platform/OpcUaSearch.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <memory>

opcua_structure TOPC_UA_Found_Variable::View() const {
  opcua_structure view = Record;
  view.stringname = stringname.c_str();
  view.byteString = byteString.c_str();
  view.displayName = displayName.c_str();
  return view;
}

std::string OPC_UA_Library_Text(const char* Text) {
  if (!Text) return {};
  const std::string_view bytes(Text, std::strlen(Text));
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

TOPC_UA_Scan_Result Scan_OPC_UA_Server(const TOPC_UA_Scan_Server& Server, std::size_t Max) {
  TOPC_UA_Scan_Result result;
  std::unique_ptr<TOpcUaSearchLibrary> library;
  switch (Load_OPC_UA_Search(library)) {
  case TOpcUaSearchLoad::NotFound:
    result.State = TOPC_UA_Scan_State::Library_Missing;
    return result;
  case TOpcUaSearchLoad::EntryPointMissing:
    result.State = TOPC_UA_Scan_State::Functions_Missing;
    return result;
  case TOpcUaSearchLoad::Loaded:
    break;
  }
  // A load reported as Loaded but with no library object counts as a missing library.
  if (!library) {
    result.State = TOPC_UA_Scan_State::Library_Missing;
    return result;
  }
  // The library takes the texts in the ANSI code page; they live until it has answered.
  const std::string address = Utf8ToWindows1252(Server.server_address);
  const std::string user = Utf8ToWindows1252(Server.username);
  const std::string password = Utf8ToWindows1252(Server.password);
  const std::string cert = Utf8ToWindows1252(Server.cert);
  const std::string key = Utf8ToWindows1252(Server.priv_key);
  opcua_server_to_discover server;
  server.server_address = address.c_str();
  server.user_pass_auth_flag = Server.user_pass_auth_flag;
  server.username = user.c_str();
  server.password = password.c_str();
  server.cert = cert.c_str();
  server.priv_key = key.c_str();
  server.security_type = Server.security_type;
  server.security_policy = Server.security_policy;

  const std::int32_t count = library->opcua_client_begin(server);
  // A count of zero or less gives State Done with an empty list.
  if (count <= 0) return result;
  std::size_t n = static_cast<std::size_t>(count);
  // Example: a count of 150000 with the default Max lists 100000 and sets Cut.
  if (n > Max) {
    n = Max;
    result.Cut = true;
  }
  result.List.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    opcua_structure buffer;
    library->opcua_return_variable(&buffer, static_cast<std::int32_t>(i));
    TOPC_UA_Found_Variable found;
    // The texts are copied before Record takes the buffer. Record's text pointers are then nulled,
    // so nothing points into library memory.
    found.stringname = OPC_UA_Library_Text(buffer.stringname);
    found.byteString = OPC_UA_Library_Text(buffer.byteString);
    found.displayName = OPC_UA_Library_Text(buffer.displayName);
    found.Record = buffer;
    found.Record.stringname = found.Record.byteString = found.Record.displayName = nullptr;
    result.List.push_back(std::move(found));
  }
  return result;
}
