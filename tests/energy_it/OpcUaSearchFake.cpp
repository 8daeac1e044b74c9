/*
 * Replaces the search-library loader for as long as a TFakeOpcUaSearch lives. The constructor
 * installs a lambda that counts loads, records the requested name and, when Answer is Loaded,
 * hands out a TLibrary bound to the fake. The destructor puts back the loader it displaced. The
 * TLibrary writes each scan's server settings into the fake's fields and serves Variables by
 * index, copying their texts into buffers it owns. It fills those buffers with 'X' when it is
 * destroyed, so a caller that kept a text pointer past unloading reads Xs instead of the old
 * value.
 */
#include "OpcUaSearchFake.h"

#include <algorithm>
#include <cstring>

class TFakeOpcUaSearch::TLibrary : public TOpcUaSearchLibrary {
public:
  // Loaded is set here and cleared in the destructor, so it is true exactly while a library object
  // exists.
  explicit TLibrary(TFakeOpcUaSearch& fake) : Fake(fake) { Fake.Loaded = true; }
  ~TLibrary() override {
    // The texts die with the library: overwrite them before freeing, so a kept pointer shows it.
    for (auto& text : Texts)
      std::fill(text.begin(), text.end(), 'X');
    Fake.Loaded = false;
  }
  std::int32_t opcua_client_begin(opcua_server_to_discover server) override {
    Fake.Address = server.server_address;
    Fake.User = server.username;
    Fake.Auth = server.user_pass_auth_flag;
    Fake.Type = server.security_type;
    Fake.Policy = server.security_policy;
    // Count, when set, overrides the size of Variables, so a test can announce a different number
    // of variables than it lists.
    return Fake.Count.value_or(static_cast<std::int32_t>(Fake.Variables.size()));
  }
  void opcua_return_variable(opcua_structure* buffer, std::int32_t index) override {
    const TFakeOpcUaVariable& v =
        Fake.Variables[static_cast<std::size_t>(index) % std::max<std::size_t>(1, Fake.Variables.size())];
    *buffer = v.Record;
    // The record copy carries the template's pointers, so each text pointer is replaced with one
    // into Texts, which lives until the library is destroyed.
    buffer->stringname = Own(v.stringname);
    buffer->byteString = Own(v.byteString);
    buffer->displayName = Own(v.displayName);
  }

private:
  const char* Own(const std::string& text) {
    // Each call appends a new buffer, and earlier buffers keep their addresses, because growing
    // the outer vector moves the inner vectors without moving their data.
    Texts.emplace_back(text.begin(), text.end());
    Texts.back().push_back('\0');
    return Texts.back().data();
  }
  TFakeOpcUaSearch& Fake;
  std::vector<std::vector<char>> Texts;
};

TFakeOpcUaSearch::TFakeOpcUaSearch() {
  // The displaced loader is kept so the destructor can restore it.
  Previous =
      SetOpcUaSearchLoader([this](std::string_view name, std::unique_ptr<TOpcUaSearchLibrary>& library) {
        ++Loads;
        Name = std::string(name);
        if (Answer == TOpcUaSearchLoad::Loaded) library = std::make_unique<TLibrary>(*this);
        return Answer;
      });
}

TFakeOpcUaSearch::~TFakeOpcUaSearch() {
  SetOpcUaSearchLoader(Previous);
}

TFakeOpcUaVariable TFakeOpcUaSearch::Numeric(std::string name, std::uint32_t id, std::uint8_t access,
                                             int type) {
  TFakeOpcUaVariable v;
  v.Record.identifierType = 0;
  v.Record.numeric = id;
  v.Record.nameSpaceIndex = 2;
  v.Record.dataType = type;
  v.Record.accessLevel = access;
  v.displayName = std::move(name);
  return v;
}

TFakeOpcUaVariable TFakeOpcUaSearch::String(std::string name, std::string id, std::uint8_t access, int type) {
  TFakeOpcUaVariable v = Numeric(std::move(name), 0, access, type);
  v.Record.identifierType = 3;
  v.stringname = std::move(id);
  return v;
}

TFakeOpcUaVariable TFakeOpcUaSearch::Guid(std::string name, std::uint8_t access) {
  TFakeOpcUaVariable v = Numeric(std::move(name), 0, access, 13);
  v.Record.identifierType = 4;
  v.Record.guide1 = 0x72962B91;
  v.Record.guide2 = 0xFA75;
  v.Record.guide3 = 0x4AE6;
  v.Record.guide4 = {0x8D, 0x28, 0xB4, 0x04, 0xDC, 0x7D, 0xAF, 0x63};
  return v;
}

TFakeOpcUaVariable TFakeOpcUaSearch::ByteString(std::string name, std::string id, std::uint8_t access) {
  TFakeOpcUaVariable v = Numeric(std::move(name), 0, access, 14);
  v.Record.identifierType = 5;
  v.byteString = std::move(id);
  return v;
}
