// The CAN frames a CAN gateway takes from the bus: identifier, type, length, time-out and the array
// position of each data byte, kept in CAN_Rec_Frames.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int ReceiveCAN_Client_Width = 1010;
constexpr int ReceiveCAN_Client_Height = 337;

class TFReceiveCAN : public TTableEditorForm {
public:
  explicit TFReceiveCAN(TComponent* AOwner);
  ~TFReceiveCAN() override;

  TProColumnGrid* ACG_CAN_Receive = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_ReceiveCAN;
  // Array positions a data byte may name (0 .. MAX_Byte - 1), set on every showing.
  int MAX_Byte = 2000;
  bool Do_Copy = false;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ACG_CAN_ReceiveDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_CAN_ReceiveKeyPress(TObject* Sender, WideChar& Key);
  void ACG_CAN_ReceiveGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int) override { return Do_Copy; }
  std::vector<std::string>& Hint_List(int) override { return Hint_ReceiveCAN; }
  int Combo_Range_To(int, int, int) const override { return MAX_Byte - 1; }
  bool Run_Check() override { return Controllo_dati(); }
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFReceiveCAN> FReceiveCAN;
