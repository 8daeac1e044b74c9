#include "gateway/GatewaySteps.h"

#include "gateway/GatewayShell.h"
#include "gateway/ULoRa_Set_Access.h"
#include "gateway/UParGen.h"
#include "platform/Dialogs.h"

bool Configuration_Folder_Present() {
  const TGatewayResult present = Check_Project_Folder();
  if (!present) MessageDlg(present.Message, mtError, mbOK);
  return present.Ok;
}

void Set_Communication() {
  if (Configuration_Folder_Present() && FParGen) FParGen->ShowModal();
}

void Set_LoRaWAN_Access() {
  if (Configuration_Folder_Present() && FLoRa_Set_Access) FLoRa_Set_Access->ShowModal();
}
