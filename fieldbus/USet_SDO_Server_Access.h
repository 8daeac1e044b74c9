// The CANopen SDO server tables: the manufacturer objects a CANopen master reads from the gateway's
// array or writes into it, kept in SDO_Server_CANopen.xml (read by the EDS writer too). Both grids
// have the read grid's handlers: the write grid selects rows, sizes columns and shows its hints too.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int SDO_Server_Client_Width = 749;
constexpr int SDO_Server_Client_Height = 337;

class TFSet_SDO_Server_Access : public TTableEditorForm {
public:
  explicit TFSet_SDO_Server_Access(TComponent* AOwner);
  ~TFSet_SDO_Server_Access() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_SDO_Read = nullptr;
  TProColumnGrid* sga = nullptr;
  TTabSheet* TS_SDO_Write = nullptr;
  TProColumnGrid* sgb = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // Sizes of the exchange arrays the byte positions index, set on every showing.
  int PROFINET_NByte_IN = 1500;
  int PROFINET_NByte_OUT = 1500;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_SDO_Client_Read;
  std::vector<std::string> Hint_SDO_Client_Write;
  bool Do_Copy_SDO_Read = false;
  bool Do_Copy_SDO_Write = false;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OK_Click(TObject* Sender);
  void Btn_DelRow_Click(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_SDO_Read : Do_Copy_SDO_Write; }
  std::vector<std::string>& Hint_List(int g) override {
    return g == 0 ? Hint_SDO_Client_Read : Hint_SDO_Client_Write;
  }
  bool Run_Check() override { return Controllo_dati(); }

private:
  bool Check_Same_Objects();
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFSet_SDO_Server_Access> FSet_SDO_Server_Access;
