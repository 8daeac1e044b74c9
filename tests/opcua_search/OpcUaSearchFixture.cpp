// A stand-in for the maker's search library, built as a shared library of its own: it answers a
// fixed list of three variables, the last named after the server address it was handed. Built
// with VELMARIC_FIXTURE_WITHOUT_RETURN it lacks its second entry point.
#include "platform/OpcUaSearch.h"

#include <string>

namespace {

std::string Address;

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t opcua_client_begin(opcua_server_to_discover server) {
  Address = server.server_address ? server.server_address : "";
  return 3;
}

#ifndef VELMARIC_FIXTURE_WITHOUT_RETURN
__attribute__((visibility("default"))) void opcua_return_variable(opcua_structure* buffer,
                                                                  std::int32_t index) {
  *buffer = opcua_structure{};
  buffer->nameSpaceIndex = 2;
  switch (index) {
  case 0:
    buffer->identifierType = 0;
    buffer->numeric = 7;
    buffer->displayName = "Level";
    buffer->dataType = 5;
    buffer->accessLevel = 1;
    break;
  case 1:
    buffer->identifierType = 3;
    buffer->stringname = "Tag.A";
    buffer->displayName = "Name";
    buffer->dataType = 11;
    buffer->accessLevel = 3;
    break;
  default:
    buffer->identifierType = 0;
    buffer->numeric = 9;
    buffer->displayName = Address.c_str();
    buffer->dataType = 5;
    buffer->accessLevel = 2;
    break;
  }
}
#endif
}
