#include "gateway/UpdateDevice.h"

#include "app/ShellTexts.h"
#include "app/ULanguage.h"
#include "gateway/GatewayShell.h"
#include "gateway/GatewaySteps.h"
#include "gateway/LoRaWANKeyCheck.h"
#include "gateway/UBoot.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"

namespace {

// Zero keys are what empty boxes of the form compile to: the user is asked before such images
// are built, and the form keeps taking a configuration that is not complete yet.
bool Keys_Accepted(const TDeviceImages& images) {
  const std::vector<int> zero = Zero_LoRaWAN_Keys(images);
  if (zero.empty()) return true;
  std::string names;
  for (int caption : zero)
    names += (names.empty() ? "" : ", ") + Lang_Text(caption);
  return MessageDlg(Format(Lang_Text(Text_LoRaWAN_Keys_Zero), {names}), mtWarning, mbYes | mbNo) == mrYes;
}

} // namespace

bool Update_Device() {
  // Building images from defaults into a recreated folder would hide that the configuration is gone.
  if (!Configuration_Folder_Present()) return false;
  if (!Passed(Check_Config_LoraWAN())) return false;
  TCompileResult compiled = Compile_Bin();
  if (!Passed(compiled)) return false;
  if (!Keys_Accepted(compiled.Images)) return false;
  if (!Passed(Save_Bin(compiled.Images))) return false;
  if (!FBoot) FBoot = NewForm<TFBoot>(Application);
  FBoot->Form_Type = Boot_Form_Ethernet;
  FBoot->ShowModal();
  return true;
}
