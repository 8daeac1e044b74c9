// The settings of one OPC UA server of the client table: enabled, address, how the client
// authenticates, message security and policy, and a mnemonic. The client table fills it, shows it
// and reads the fields back on OK; the dialog itself keeps no file.
#pragma once

#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

constexpr int OPC_UA_Form_Add = 1;
constexpr int OPC_UA_Form_Modify = 2;

class TFOPC_UA_Add_Server : public TForm {
public:
  explicit TFOPC_UA_Add_Server(TComponent* AOwner);
  ~TFOPC_UA_Add_Server() override;

  // 1 a new server is added, 2 the selected one is modified; set by the caller before showing.
  int FormType = OPC_UA_Form_Add;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TCheckBox* CB_OPC_UA_Server_Enable = nullptr;
  TLabel* L_Server_Add = nullptr;
  TEdit* E_Server_Add = nullptr;
  TLabel* L_Auth = nullptr;
  TComboBox* CB_Auth = nullptr;
  TLabel* L_User = nullptr;
  TEdit* E_User = nullptr;
  TLabel* L_Pass = nullptr;
  TEdit* E_Pass = nullptr;
  TLabel* L_Certificate = nullptr;
  TEdit* RE_Certificate = nullptr;
  TLabel* L_Priv_Key = nullptr;
  TEdit* RE_Priv_Key = nullptr;
  TLabel* L_Sec_Type = nullptr;
  TComboBox* CB_Sec_Type = nullptr;
  TLabel* L_Sec_Policy = nullptr;
  TComboBox* CB_Sec_Policy = nullptr;
  TLabel* L_Mnemonic = nullptr;
  TEdit* E_Mnemonic = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;

  void FormShow(TObject* Sender);
  void CB_AuthChange(TObject* Sender);
  void CB_Sec_TypeChange(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  // Lays the window out for the authorization chosen; with none chosen it stays as it is.
  void Change_Fields();
  // Security type "None" forces the policy "None" and locks it.
  void Check_Authorization();
  // The first missing value is shown; true when there is none.
  bool Controlla_Dati();
  void Set_Lang();

private:
  void Create_Controls();
};

extern TWindowRef<TFOPC_UA_Add_Server> FOPC_UA_Add_Server;
