// ParGen.xml: any file loads or is reported; the values loaded pass or fail the checks, and saved
// they load back the same. An input that does not start with "<" changes one field of a valid
// file (the first byte picks it, the rest is its text), so the checks after the first field are
// reached too; the valid file itself passes them.
#include "app/ULanguage.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenFile.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

#include <vector>

namespace {

const std::vector<TElementText>& Fields() {
  static const std::vector<TElementText> fields = [] {
    const TParGenLoad valid = Load_ParGen(WriteFuzzFile("ParGen.xml", kParGen));
    FuzzCheck(valid.State == TXmlFileState::Loaded && Check_ParGen_Values(valid.Values).Ok,
              "the valid file passes the checks", Check_ParGen_Values(valid.Values).Message);
    return ElementTexts(kParGen);
  }();
  return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string_view input = AsText(data, size);
  const std::string file = input.empty() || input[0] == '<'
                               ? std::string(input)
                               : WithElementText(kParGen, Fields(), data[0], input.substr(1));
  const TParGenLoad load = Load_ParGen(WriteFuzzFile("ParGen.xml", file));
  if (load.State == TXmlFileState::Unreadable)
    FuzzCheck(!load.Message.empty(), "an unreadable file is reported");
  const TGatewayResult checked = Check_ParGen_Values(load.Values);
  FuzzCheck(checked.Ok || !checked.Message.empty(), "a failed check says why");
  const std::string saved = FuzzFolder() + "/ParGen_saved.xml";
  FuzzCheck(Save_ParGen(saved, load.Values).Ok, "values are saved");
  const TParGenLoad back = Load_ParGen(saved);
  FuzzCheck(back.State == TXmlFileState::Loaded, "a saved file loads");
  FuzzCheck(back.Values == load.Values, "save then load keeps the values", load.Values.Eth_Conn_Device_Name);
  return 0;
}
