// The CANopen PDO tables: the receive PDOs whose bytes the gateway puts into its exchange array and
// the transmit PDOs it sends from it, kept in PDO_CANopen.xml (read by the EDS writer too).
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int PDO_Client_Width = 798;
constexpr int PDO_Client_Height = 337;

class TFSet_PDO_Access : public TTableEditorForm {
public:
  explicit TFSet_PDO_Access(TComponent* AOwner);
  ~TFSet_PDO_Access() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_Receive_PDO = nullptr;
  TProColumnGrid* sga = nullptr;
  TTabSheet* TS_Transmit_PDO = nullptr;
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
  std::vector<std::string> Hint_PDO_Receive;
  std::vector<std::string> Hint_PDO_Transmit;
  bool Do_Copy_Receive_PDO = false;
  bool Do_Copy_Transmit_PDO = false;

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
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_Receive_PDO : Do_Copy_Transmit_PDO; }
  std::vector<std::string>& Hint_List(int g) override {
    return g == 0 ? Hint_PDO_Receive : Hint_PDO_Transmit;
  }
  bool Run_Check() override { return Controllo_dati(); }
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFSet_PDO_Access> FSet_PDO_Access;
