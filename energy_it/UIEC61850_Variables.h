// The IEC 61850 server variables: up to 50 named variables the gateway publishes, each placed in
// the internal data array with its type, length, access and conversion; IEC61850_Variables.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

class TFIEC61850_Variables : public TTableEditorForm {
public:
  explicit TFIEC61850_Variables(TComponent* AOwner);
  ~TFIEC61850_Variables() override;

  TProColumnGrid* ACG = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // The header hints are the base's Hint_List(0).
  bool Do_Copy = false;
  int NByte_IN = 0;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void ComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int) override { return Do_Copy; }
  bool Run_Check() override { return Controllo_dati(); }
};

extern TWindowRef<TFIEC61850_Variables> FIEC61850_Variables;
