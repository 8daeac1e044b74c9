/*
 * Each step checks the configuration folder first, with Passed showing a failed check as an error.
 * It then opens its window modally only if the check passed and the window exists.
 */
#include "gateway/GatewaySteps.h"

#include "gateway/GatewayShell.h"
#include "gateway/ULoRa_Set_Access.h"
#include "gateway/UParGen.h"
#include "platform/Dialogs.h"

bool Passed(const TGatewayResult& result) {
  if (!result) MessageDlg(result.Message, mtError, mbOK);
  return result.Ok;
}

bool Configuration_Folder_Present() {
  return Passed(Check_Project_Folder());
}

void Set_Communication() {
  if (Configuration_Folder_Present() && FParGen) FParGen->ShowModal();
}

void Set_LoRaWAN_Access() {
  if (Configuration_Folder_Present() && FLoRa_Set_Access) FLoRa_Set_Access->ShowModal();
}
