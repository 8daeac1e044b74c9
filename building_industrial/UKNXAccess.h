// The KNX table: the telegrams the gateway sends or polls, with their addresses, service, data
// conversion, triggers and place in the internal data array, kept in KNX_SetAccess.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

class TFKNXAccess : public TTableEditorForm {
public:
  explicit TFKNXAccess(TComponent* AOwner);
  ~TFKNXAccess() override;

  TProColumnGrid* ACG_KNX_in_Write = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy_In_Write = false;
  bool Do_Copy_In_Read = false;
  int Max_Num_Byte = 1500;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  // A click in column 0 selects that row.
  void ACG_KNX_in_WriteClickCell(TObject* Sender, int ARow, int ACol);
  // The shared row routine: rows below move up, the last row is cleared.
  void Delete_Row(int Num_Row, TProColumnGrid* SGA);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  void Row_Loaded(int g, const TTableRow& row) override;
  bool& Copied_Flag(int) override { return Do_Copy_In_Write; }
  std::vector<std::string>& Hint_List(int) override { return Hint; }
  int Combo_Range_To(int g, int col, int to) const override;
  bool Run_Check() override { return Controllo_dati(); }

private:
  char Separator = ','; // the decimal separator of the check in progress
};

extern TWindowRef<TFKNXAccess> FKNXAccess;
