// The variables an OPC UA server gateway publishes from its data array: a plain string grid with
// an Enable check box per row, kept in OPC_UA_Server.xml. The type fixes the length.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "grid/ProGrid.h"
#include "platform/StringList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

class TFOPC_UA_Server_Access : public TForm {
public:
  explicit TFOPC_UA_Server_Access(TComponent* AOwner);
  ~TFOPC_UA_Server_Access() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TProStringGrid* ASG = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy = false;
  // The drop-down items of the Type and R/W columns.
  std::vector<std::string> VarType, RWType;
  std::vector<std::string> Hint;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang();
  void Init_Table();
  void ASGGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void ASGComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);
  // The row's Length and its read-only state by the type; an empty R/W becomes "Read/Write".
  void VarSetLength(const std::string& Type, int Row);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  bool Controllo_dati();
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void Commit_Edits();

private:
  TDamagedFile Damaged_File;
  void Create_Controls();
  void Init_Rows();
  void Reset_Rows();
  bool FRows_Made = false;
};

extern TWindowRef<TFOPC_UA_Server_Access> FOPC_UA_Server_Access;
