// The rule file LoRaWAN_SetAccess.xml: any file loads or is reported, the rules get an answer
// from the check, and saved they load back as the rows the file keeps. An input that does not
// start with "<" changes one attribute of a valid file (the first byte picks it, the second the
// FPort mode, the rest is its value), so the checks of the rows after it are reached too; the
// valid file itself passes them.
#include "app/ULanguage.h"
#include "gateway/LoRaWANSetAccess.h"
#include "platform/SysUtils.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

namespace {

constexpr int kPayload = 222;

template <class TRule> std::vector<TRule> Kept(const std::vector<TRule>& rules, bool fportFixed) {
  std::vector<TRule> kept;
  for (const TRule& r : rules) {
    if (IsBlank(r.StartByte) || static_cast<int>(kept.size()) == LoRaWAN_Capacity(fportFixed)) break;
    kept.push_back(r);
  }
  return kept;
}

// Where the value of each attribute of kRules starts and ends.
struct TValue {
  std::size_t Begin, End;
};

const std::vector<TValue>& Values() {
  static const std::vector<TValue> values = [] {
    const std::string_view file = kRules;
    std::vector<TValue> found;
    for (std::size_t eq = file.find("=\""); eq != std::string_view::npos; eq = file.find("=\"", eq + 1)) {
      const std::size_t begin = eq + 2, end = file.find('"', begin);
      found.push_back({begin, end});
      eq = end;
    }
    const TLoRaWANLoad valid = Load_LoRaWAN_SetAccess(WriteFuzzFile("rules.xml", kRules));
    const TGatewayResult checked = Check_LoRaWAN_Rules(valid.Rules, kPayload, false);
    FuzzCheck(valid.State == TXmlFileState::Loaded && checked.Ok, "the valid file passes the check",
              checked.Message);
    return found;
  }();
  return values;
}

std::string WithValue(std::uint8_t which, std::string_view value) {
  const std::string_view file = kRules;
  const TValue& v = Values()[which % Values().size()];
  return std::string(file.substr(0, v.Begin)) + XmlEscaped(value) + std::string(file.substr(v.End));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  FuzzedDataProvider in(data, size);
  int payload = kPayload;
  bool fportFixed = false;
  std::string file;
  if (size >= 2 && data[0] != '<') {
    fportFixed = data[1] & 1;
    file = WithValue(data[0], AsText(data + 2, size - 2));
  } else {
    payload = in.ConsumeIntegral<int>();
    fportFixed = in.ConsumeBool();
    file = in.ConsumeRemainingBytesAsString();
  }
  const TLoRaWANLoad load = Load_LoRaWAN_SetAccess(WriteFuzzFile("rules.xml", file));
  if (load.State == TXmlFileState::Unreadable)
    FuzzCheck(!load.Message.empty(), "an unreadable file is reported");
  const TGatewayResult checked = Check_LoRaWAN_Rules(load.Rules, payload, fportFixed);
  FuzzCheck(checked.Ok || !checked.Message.empty(), "a failed check says why");
  const std::string saved = FuzzFolder() + "/rules_saved.xml";
  FuzzCheck(Save_LoRaWAN_SetAccess(saved, load.Rules, fportFixed).Ok, "rules are saved");
  const TLoRaWANLoad back = Load_LoRaWAN_SetAccess(saved);
  FuzzCheck(back.State == TXmlFileState::Loaded, "a saved file loads");
  FuzzCheck(back.Rules.Uplink == Kept(load.Rules.Uplink, fportFixed), "uplink rows survive");
  FuzzCheck(back.Rules.Downlink == Kept(load.Rules.Downlink, fportFixed), "downlink rows survive");
  return 0;
}
