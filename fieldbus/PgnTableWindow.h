// The shape the four J1939 and NMEA 2000 parameter-group windows share: one grid `sga`, the six
// row buttons and the handlers their layouts bind by name; each window adds its columns, rules
// and byte area.
#pragma once

#include "app/TableEditor.h"

#include <string>
#include <vector>

class TPgnTableWindow : public TTableEditorForm {
public:
  TPgnTableWindow(TComponent* AOwner, const TTableShape& Shape);

  TProColumnGrid* sga = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;
  bool Do_Copy = false;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  bool Controllo_Dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  bool& Copied_Flag(int) override { return Do_Copy; }
  bool Run_Check() override { return Controllo_Dati(); }
};
