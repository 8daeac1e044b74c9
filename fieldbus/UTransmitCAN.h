// The CAN frames a CAN gateway sends on the bus: identifier, type, length, the events that send it and the
// array position feeding each data byte, kept in CAN_Send_Frames.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int TransmitCAN_Client_Width = 1100;
constexpr int TransmitCAN_Client_Height = 337;

class TFTransmitCAN : public TTableEditorForm {
public:
  explicit TFTransmitCAN(TComponent* AOwner);
  ~TFTransmitCAN() override;

  TProColumnGrid* ACG_CAN_Transmit = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_TransmitCAN;
  // Array positions a data byte may name (0 .. MAX_Byte - 1), set on every showing.
  int MAX_Byte = 3400;
  bool Do_Copy = false;
  // 1: each row's identifier type comes from its Type cell; set on every showing.
  int Hard_Type = 1;
  // What an older row lacking its type, send mode or time gets: 2.0A, on change, 0 ms. Nothing
  // sets them.
  int CAN_Type = 0;
  int Send_Type = 0;
  int Send_Time = 0;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ACG_CAN_TransmitDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_CAN_TransmitKeyPress(TObject* Sender, WideChar& Key);
  void ACG_CAN_TransmitGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  void Row_Loaded(int g, const TTableRow& row) override;
  bool& Copied_Flag(int) override { return Do_Copy; }
  std::vector<std::string>& Hint_List(int) override { return Hint_TransmitCAN; }
  int Combo_Range_To(int, int, int) const override { return MAX_Byte - 1; }
  bool Run_Check() override { return Controllo_dati(); }
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFTransmitCAN> FTransmitCAN;
