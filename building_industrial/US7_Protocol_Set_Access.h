// The S7 tables: PLC variables the gateway reads into its data array and writes from it, over at
// most 10 connections counted over both tables, kept in S7_Protocol.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <cstdint>
#include <string>
#include <vector>

// One PLC connection: address and port; a slot whose IP1 is -1 is free.
struct TIPPort {
  int IP1 = -1, IP2 = -1, IP3 = -1, IP4 = -1;
  int Port = -1;
};

constexpr int S7_Connections = 10;

class TFS7_Protocol_Set_Access : public TTableEditorForm {
public:
  explicit TFS7_Protocol_Set_Access(TComponent* AOwner);
  ~TFS7_Protocol_Set_Access() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_S7_Read = nullptr;
  TTabSheet* TS_S7_Write = nullptr;
  TProColumnGrid* ACG_S7_Read = nullptr;
  TProColumnGrid* ACG_S7_Write = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  std::vector<TIPPort> array_ip_Port;
  bool Do_Copy_In_Read = false;
  bool Do_Copy_In_Write = false;
  int NByte_IN = 1500;
  int NByte_OUT = 1500;
  std::vector<std::string> Hint_S7_Set_Access_Read;
  std::vector<std::string> Hint_S7_Set_Access_Write;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  // The connection slot of an address and port: a free one is taken, an equal one reused; -1 when
  // all 10 hold other connections.
  int Check_IP_Port(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, int p);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_In_Read : Do_Copy_In_Write; }
  std::vector<std::string>& Hint_List(int g) override {
    return g == 0 ? Hint_S7_Set_Access_Read : Hint_S7_Set_Access_Write;
  }
  int Combo_Range_To(int g, int col, int to) const override;
  bool Run_Check() override { return Controllo_dati(); }
};

extern TWindowRef<TFS7_Protocol_Set_Access> FS7_Protocol_Set_Access;
