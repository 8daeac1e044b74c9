// Lists the variables of one OPC UA server through the search library and lets the user tick
// which go into the server's read list and which into its write list. The client table fills
// Server, shows the window and, on OK, reads List_Var and the ticks of the grid's columns 1 and 2.
#pragma once

#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "energy_it/OpcUaScan.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <vector>

// The scan starts this long after the window shows, so it is painted first.
constexpr unsigned OPC_UA_Scan_Delay_Ms = 100;

class TFOPC_UA_Scan_Server : public TForm {
public:
  explicit TFOPC_UA_Scan_Server(TComponent* AOwner);
  ~TFOPC_UA_Scan_Server() override;

  TOPC_UA_Scan_Server Server;
  // The variables of the last scan: grid row r shows element r - 1.
  std::vector<TOPC_UA_Found_Variable> List_Var;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TLabel* LWaiting = nullptr;
  TProColumnGrid* ACG_OPC_UA_Scan_Var = nullptr;
  TTimer* Timer_Scan = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_SelectAllRead = nullptr;
  TLbButton* Btn_ClearAllRead = nullptr;
  TLbButton* Btn_SelectAllWrite = nullptr;
  TLbButton* Btn_ClearAllWrite = nullptr;

  void FormShow(TObject* Sender);
  void Timer_ScanTimer(TObject* Sender);
  // Shared by the Read and Write buttons: the sender says which column.
  void Btn_SelectAllReadClick(TObject* Sender);
  void Btn_ClearAllReadClick(TObject* Sender);
  void Erase_Table();
  void Show_Variables_List();
  void Set_Lang();

private:
  void Create_Controls();
  void Tick_All(TObject* Sender, const char* Value);
};

extern TWindowRef<TFOPC_UA_Scan_Server> FOPC_UA_Scan_Server;
