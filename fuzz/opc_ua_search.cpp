// The OPC UA search library's answers, from a stand-in library that answers what the input says:
// a count, then each record's numbers and texts (any bytes, or none). The scan keeps at most its
// maximum, every text it keeps is UTF-8 of its own, the variables ticked are added each with a name,
// and a server holding them saves and loads back the same.
#include "energy_it/OpcUaClientFile.h"
#include "energy_it/OpcUaClientRules.h"
#include "energy_it/OpcUaScan.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

#include <deque>
#include <memory>
#include <string>

namespace {

constexpr std::size_t Max_Variables = 64;

class TInputLibrary final : public TOpcUaSearchLibrary {
public:
  explicit TInputLibrary(FuzzedDataProvider& In) : FIn(In) {}
  std::int32_t opcua_client_begin(opcua_server_to_discover) override {
    return FIn.ConsumeIntegralInRange<std::int32_t>(-2, static_cast<std::int32_t>(Max_Variables) + 8);
  }
  void opcua_return_variable(opcua_structure* buffer, std::int32_t) override {
    opcua_structure r;
    r.nameSpaceIndex = FIn.ConsumeIntegral<std::uint16_t>();
    // The kinds the library's interface has: numeric, String, Guid, ByteString.
    static constexpr std::uint16_t kinds[] = {0, 3, 4, 5};
    r.identifierType = kinds[FIn.ConsumeIntegralInRange<std::size_t>(0, 3)];
    r.numeric = FIn.ConsumeIntegral<std::uint32_t>();
    r.guide1 = FIn.ConsumeIntegral<std::uint32_t>();
    r.guide2 = FIn.ConsumeIntegral<std::uint16_t>();
    r.guide3 = FIn.ConsumeIntegral<std::uint16_t>();
    for (std::uint8_t& b : r.guide4)
      b = FIn.ConsumeIntegral<std::uint8_t>();
    r.dataType = FIn.ConsumeIntegralInRange<std::int32_t>(-1, 15);
    r.accessLevel = FIn.ConsumeIntegral<std::uint8_t>();
    r.stringname = Text(r.stringLength);
    r.byteString = Text(r.byteStringLength);
    r.displayName = Text(r.displayNameLength);
    *buffer = r;
  }

private:
  // Texts live as long as the library, as the real one's do.
  const char* Text(std::uint32_t& length) {
    if (!FIn.ConsumeBool()) return nullptr;
    const std::string& text = FTexts.emplace_back(FIn.ConsumeRandomLengthString(96));
    length = static_cast<std::uint32_t>(text.size());
    return text.c_str();
  }
  FuzzedDataProvider& FIn;
  std::deque<std::string> FTexts;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  SetOpcUaSearchLoader([&](std::string_view, std::unique_ptr<TOpcUaSearchLibrary>& library) {
    library = std::make_unique<TInputLibrary>(in);
    return TOpcUaSearchLoad::Loaded;
  });
  TOPC_UA_Scan_Server address;
  address.server_address = "opc.tcp://10.0.0.1:4840";
  const TOPC_UA_Scan_Result scan = Scan_OPC_UA_Server(address, Max_Variables);
  SetOpcUaSearchLoader(nullptr);
  FuzzCheck(scan.State == TOPC_UA_Scan_State::Done && scan.List.size() <= Max_Variables,
            "a scan keeps at most its maximum");
  FuzzCheck(!scan.Cut || scan.List.size() == Max_Variables, "a scan cut short is full");
  std::vector<std::string> ticks;
  for (const TOPC_UA_Found_Variable& v : scan.List) {
    FuzzCheck(!v.Record.stringname && !v.Record.byteString && !v.Record.displayName,
              "a record kept points into no library");
    for (const std::string* text : {&v.stringname, &v.byteString, &v.displayName})
      FuzzCheck(IsValidUtf8(*text), "a text kept is UTF-8", *text);
    ticks.push_back(in.ConsumeBool() ? "Y" : "N");
  }
  auto server = std::make_unique<TOPC_UA_Server>();
  server->Enable = true;
  server->ServerAddress = "opc.tcp://10.0.0.1:4840";
  Add_Scanned_Variables(server->Var_List_R, scan.List, ticks);
  for (const TOPC_UA_Variable& v : server->Var_List_R)
    FuzzCheck(!v.DispalyName.empty(), "a variable added has a name");
  TOPC_UA_Server_List list;
  list.push_back(std::move(server));
  const std::string text = OPC_UA_Client_Text(list);
  TOPC_UA_Server_List back;
  const TOPC_UA_Client_Load load = Read_OPC_UA_Client(text, back);
  FuzzCheck(load.State == TOPC_UA_Client_File_State::Loaded && load.Missing_Server == 0,
            "a saved scan loads whole", load.Missing_Name);
  const std::string again = OPC_UA_Client_Text(back);
  FuzzCheck(again == text, "a saved scan loads back the same", text + "\n---\n" + again);
  return 0;
}
