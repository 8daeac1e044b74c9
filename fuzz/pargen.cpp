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

// Where the text of each element of kParGen starts and ends.
struct TField {
  std::size_t Begin, End;
};

const std::vector<TField>& Fields() {
  static const std::vector<TField> fields = [] {
    const std::string_view file = kParGen;
    std::vector<TField> found;
    for (std::size_t open = file.find('<', 1); open != std::string_view::npos;
         open = file.find('<', open + 1)) {
      const std::size_t close = file.find('>', open);
      if (file[open + 1] == '/' || file[open + 1] == '!' || close == std::string_view::npos) continue;
      const std::string end = "</" + std::string(file.substr(open + 1, close - open - 1)) + ">";
      const std::size_t text = close + 1, after = file.find(end, text);
      if (after != std::string_view::npos &&
          file.substr(text, after - text).find('<') == std::string_view::npos)
        found.push_back({text, after});
    }
    const TParGenLoad valid = Load_ParGen(WriteFuzzFile("ParGen.xml", kParGen));
    FuzzCheck(valid.State == TXmlFileState::Loaded && Check_ParGen_Values(valid.Values).Ok,
              "the valid file passes the checks", Check_ParGen_Values(valid.Values).Message);
    return found;
  }();
  return fields;
}

std::string WithField(std::uint8_t which, std::string_view value) {
  const std::string_view file = kParGen;
  const TField& f = Fields()[which % Fields().size()];
  return std::string(file.substr(0, f.Begin)) + XmlEscaped(value) + std::string(file.substr(f.End));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string_view input = AsText(data, size);
  const std::string file =
      input.empty() || input[0] == '<' ? std::string(input) : WithField(data[0], input.substr(1));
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
