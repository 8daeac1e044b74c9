// Compile_Bin and the update gate on a fixed valid ParGen.xml and a fuzzed LoRaWAN_SetAccess.xml,
// so every input reaches the rule compiler: the images are built or refused with a reason, the
// same rules compile to the same images twice, and the gate answers.
#include "app/ULanguage.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenFile.h"
#include "gateway/SaveBin.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

namespace {

const std::string& ParGenPath() {
  static const std::string path = [] {
    const std::string written = WriteFuzzFile("ParGen.xml", kParGen);
    FuzzCheck(Load_ParGen(written).State == TXmlFileState::Loaded, "the fixed ParGen.xml loads");
    return written;
  }();
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string rules = WriteFuzzFile("LoRaWAN_SetAccess.xml", AsText(data, size));
  const TCompileResult compiled = Compile_Bin(ParGenPath(), rules);
  FuzzCheck(compiled.Ok || !compiled.Message.empty(), "refused images say why");
  const TCompileResult again = Compile_Bin(ParGenPath(), rules);
  FuzzCheck(again.Ok == compiled.Ok && again.Message == compiled.Message, "the same rules compile alike");
  if (compiled.Ok)
    FuzzCheck(again.Images.Bank1 == compiled.Images.Bank1 && again.Images.Bank2 == compiled.Images.Bank2,
              "the same rules give the same images");
  const TGatewayResult gate = Check_Config_LoraWAN(ParGenPath(), rules);
  FuzzCheck(gate.Ok || !gate.Message.empty(), "a closed gate says why");
  return 0;
}
