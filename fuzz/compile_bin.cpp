// Compile_Bin and the update gate on one fixed valid file and one fuzzed: an input that starts with
// "<" (or none) is LoRaWAN_SetAccess.xml beside a valid ParGen.xml, so it reaches the rule
// compiler; any other is ParGen.xml beside valid rules, whole after a first byte "P", else the
// valid one with the element the first byte picks given the rest as its text, so it reaches the
// reading of every element into the banks. The images are built or refused with a reason, the
// same files compile to the same images twice, and the gate answers.
#include "app/ULanguage.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenFile.h"
#include "gateway/SaveBin.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

#include <vector>

namespace {

// The valid files, written again before each input that does not fuzz them (the last input may
// have put its own in their place); checked once.
std::string ValidParGen() {
  const std::string written = WriteFuzzFile("ParGen.xml", kParGen);
  static const bool loads = Load_ParGen(written).State == TXmlFileState::Loaded;
  FuzzCheck(loads, "the fixed ParGen.xml loads");
  return written;
}

std::string ValidRules() {
  const std::string written = WriteFuzzFile("LoRaWAN_SetAccess.xml", kRules);
  static const bool loads = Load_LoRaWAN_SetAccess(written).State == TXmlFileState::Loaded;
  FuzzCheck(loads, "the fixed rules load");
  return written;
}

const std::vector<TElementText>& ParGenElements() {
  static const std::vector<TElementText> elements = ElementTexts(kParGen);
  return elements;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string_view input = AsText(data, size);
  std::string parGen, rules;
  if (input.empty() || input[0] == '<') {
    parGen = ValidParGen();
    rules = WriteFuzzFile("LoRaWAN_SetAccess.xml", input);
  } else {
    parGen = WriteFuzzFile(
        "ParGen.xml", input[0] == 'P' ? std::string(input.substr(1))
                                      : WithElementText(kParGen, ParGenElements(), data[0], input.substr(1)));
    rules = ValidRules();
  }
  const TCompileResult compiled = Compile_Bin(parGen, rules);
  FuzzCheck(compiled.Ok || !compiled.Message.empty(), "refused images say why");
  const TCompileResult again = Compile_Bin(parGen, rules);
  FuzzCheck(again.Ok == compiled.Ok && again.Message == compiled.Message, "the same rules compile alike");
  if (compiled.Ok)
    FuzzCheck(again.Images.Bank1 == compiled.Images.Bank1 && again.Images.Bank2 == compiled.Images.Bank2,
              "the same rules give the same images");
  const TGatewayResult gate = Check_Config_LoraWAN(parGen, rules);
  FuzzCheck(gate.Ok || !gate.Message.empty(), "a closed gate says why");
  return 0;
}
