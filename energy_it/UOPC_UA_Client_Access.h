// The OPC UA client table editor: the servers in the upper grid, the read and write variables of
// the selected server in the lower pages. The grids are views of the model; OPC_UA_Client.xml is
// read on every showing and written on OK.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "controls/Splitter.h"
#include "energy_it/OpcUaClientModel.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

// Variable rows a grid shows at least.
constexpr int OPC_UA_Var_Rows = 1024;
// The variable grids' name column: a server's variables end at the first row where it is empty.
constexpr int OPC_UA_Var_Key_Column = 2;

class TFOPC_UA_Client_Access : public TForm {
public:
  explicit TFOPC_UA_Client_Access(TComponent* AOwner);
  ~TFOPC_UA_Client_Access() override;

  TOPC_UA_Server_List OPC_UA_Server_List;
  // The server whose variables the two grids show, or -1.
  int Ind_Server = -1;
  bool Do_Copy_Read = false;
  bool Do_Copy_Write = false;
  std::vector<std::string> Hint_Server_List, Hint_Var_R_List, Hint_Var_W_List;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Server = nullptr;
  TLabel* L_Server_List_Title = nullptr;
  TProColumnGrid* ACG_OPC_UA_Server = nullptr;
  TLbButton* Btn_Add_Server = nullptr;
  TLbButton* Btn_Modify_Server = nullptr;
  TLbButton* Btn_Delete_Server = nullptr;
  TLbButton* Btn_Scan_Server = nullptr;
  TSplitter* Splitter1 = nullptr; // between the servers and their variables
  TPanel* P_Variables = nullptr;
  TLabel* L_Variables_List_Title = nullptr;
  TPageControl* PC_OPC_UA_Vars = nullptr;
  TTabSheet* TS_OPC_UA_Var_Read = nullptr;
  TTabSheet* TS_OPC_UA_Var_Write = nullptr;
  TProColumnGrid* ACG_OPC_UA_Var_R = nullptr;
  TProColumnGrid* ACG_OPC_UA_Var_W = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;
  TLbButton* Btn_AutoPosition = nullptr;

  void FormShow(TObject* Sender);
  void Set_Lang();
  void ACG_OPC_UA_ServerClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_OPC_UA_ServerDblClickCell(TObject* Sender, int ARow, int ACol);
  void Btn_Add_ServerClick(TObject* Sender);
  void Btn_Modify_ServerClick(TObject* Sender);
  void Btn_Delete_ServerClick(TObject* Sender);
  void Btn_Scan_ServerClick(TObject* Sender);
  void Btn_AutoPositionClick(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  // Entering a variable grid after another server was chosen by keyboard shows that server first.
  void ACG_OPC_UA_Var_Enter(TObject* Sender);
  void ACG_OPC_UA_Var_Exit(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  void Grid_KeyPress(TObject* Sender, WideChar& Key);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

  void Show_OPC_UA_Server_List();
  void Erase_OPC_UA_Var_R_List();
  void Erase_OPC_UA_Var_W_List();
  void Delete_Server_Var_OPC_UA();
  // The grids into the lists of server Ind_Server.
  void Save_Variable_in_Read();
  void Save_Variable_in_Write();
  void Delete_Server();
  void Scan_Server();
  // The rows ticked in the scan window's Read (Write) column, appended to the selected server.
  void Add_Variables_In_Read();
  void Add_Variables_In_Write();
  void Show_OPC_UA_Var_List();
  // Writes an open cell editor back and the shown variables into their server's lists.
  void Save_Variables();
  bool Controllo_Dati();
  // The server of the server grid's current row, or -1.
  int Selected_Server() const;

private:
  TDamagedFile Damaged_File;
  void Create_Controls();
  TProColumnGrid* Create_Var_Grid(TTabSheet* Sheet, std::string_view Name, bool Write);
  TProColumnGrid* Active_Var_Grid() const;
  void Erase_Var_Grid(TProColumnGrid* Grid);
  void Save_Variable_List(TProColumnGrid* Grid, std::vector<TOPC_UA_Variable>& List, bool Write);
  bool May_Leave_Shown_Server();
  void Add_Server();
  void Modify_Server();
};

extern TWindowRef<TFOPC_UA_Client_Access> FOPC_UA_Client_Access;
