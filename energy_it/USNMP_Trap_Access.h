// The SNMP agent's tables: the variables managers read (and that the agent sends as traps) and
// those they write, on two pages, kept in SNMP_Trap.xml. The N column numbers the enabled rows:
// that number is the variable's index in the agent and in the MIB.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

class TFSNMP_Trap_Access : public TTableEditorForm {
public:
  explicit TFSNMP_Trap_Access(TComponent* AOwner);
  ~TFSNMP_Trap_Access() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_SNMP_Read = nullptr;
  TTabSheet* TS_SNMP_Write = nullptr;
  TProColumnGrid* ACG_SNMP_Read = nullptr;
  TProColumnGrid* ACG_SNMP_Write = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy_In_Read = false;
  bool Do_Copy_In_Write = false;
  std::vector<std::string> Hint_SNMP_Read, Hint_SNMP_Write;
  // The descriptions met by the check, read and write together.
  std::vector<std::string> SL_Check_Desc;
  int NByte_IN = 1440;
  int NByte_OUT = 1440;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void SGA_GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void Grid_DblClickCell(TObject* Sender, int ARow, int ACol);
  void SGA_KeyPress(TObject* Sender, WideChar& Key);
  void ACG_SNMP_ReadCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);
  // Column 0 of each enabled row gets its index among the enabled rows; other rows stay empty.
  void Index_Row_Build(TProColumnGrid* Grid);
  bool Controllo_dati();

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  void After_Load() override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_In_Read : Do_Copy_In_Write; }
  std::vector<std::string>& Hint_List(int g) override { return g == 0 ? Hint_SNMP_Read : Hint_SNMP_Write; }
  int Combo_Range_To(int g, int col, int to) const override;
  bool Run_Check() override { return Controllo_dati(); }
};

// Community names (check type 0) take digits and ASCII letters; descriptions (type 1) a lower-case
// letter first. True when the text breaks the rule; the empty text passes.
bool Check_Error_CommName_Desc(std::string_view Text, int Check_Type);

extern TWindowRef<TFSNMP_Trap_Access> FSNMP_Trap_Access;
