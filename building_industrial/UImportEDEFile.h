// The EDE import dialog of the BACnet client tables: the objects of a device's EDE file, each to
// be imported or not, into the read table, the write table or both, and the device's address.
#pragma once

#include "app/WindowRef.h"
#include "building_industrial/BACnetEdeParser.h"
#include "controls/LbButton.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

constexpr int Import_EDE_Client_Width = 863;
constexpr int Import_EDE_Client_Height = 337;

class TFImportEDEFile : public TForm {
public:
  explicit TFImportEDEFile(TComponent* AOwner);
  ~TFImportEDEFile() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_ID_IP = nullptr;
  TLabel* LID_IP = nullptr;
  TEdit* E_ID_IP = nullptr;
  TProColumnGrid* ACG = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_Select_All = nullptr;
  TLbButton* Btn_Unselect_All = nullptr;

  // Set by the caller before showing.
  std::string EDE_File;
  int App_BACnet_Type = 0;
  // The objects of the file with the user's choices.
  std::vector<TBACnet_Var> List_EDE_Var;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang();
  void Load_EDE_File();
  void Show_Data_in_Grid();
  void Cancel_EDE_List_Vars();
  void ACGCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);
  void Btn_Select_AllClick(TObject* Sender);
  void Btn_Unselect_AllClick(TObject* Sender);
  void Btn_OKClick(TObject* Sender);

private:
  void Create_Controls();
  void Select_All(bool import);
};

extern TWindowRef<TFImportEDEFile> FImportEDEFile;
