// A search library in memory: it lists the variables it was given, hands out texts it owns and
// wipes them when it is unloaded, as the real one's texts die with it.
#pragma once

#include "platform/OpcUaSearch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TFakeOpcUaVariable {
  opcua_structure Record;
  std::string stringname, byteString, displayName;
};

class TFakeOpcUaSearch {
public:
  TFakeOpcUaSearch();
  ~TFakeOpcUaSearch();
  TFakeOpcUaSearch(const TFakeOpcUaSearch&) = delete;
  TFakeOpcUaSearch& operator=(const TFakeOpcUaSearch&) = delete;

  TOpcUaSearchLoad Answer = TOpcUaSearchLoad::Loaded;
  std::vector<TFakeOpcUaVariable> Variables;
  // The count opcua_client_begin answers; none: the size of Variables.
  std::optional<std::int32_t> Count;
  // What the last scan was handed, and how often the library was loaded.
  std::string Address, User;
  int Auth = -1, Type = -1, Policy = -1;
  int Loads = 0;
  std::string Name; // the library asked for
  bool Loaded = false;

  static TFakeOpcUaVariable Numeric(std::string name, std::uint32_t id, std::uint8_t access, int type = 5);
  static TFakeOpcUaVariable String(std::string name, std::string id, std::uint8_t access, int type = 11);
  static TFakeOpcUaVariable Guid(std::string name, std::uint8_t access);
  static TFakeOpcUaVariable ByteString(std::string name, std::string id, std::uint8_t access);

private:
  class TLibrary;
  TOpcUaSearchLoader Previous;
};
