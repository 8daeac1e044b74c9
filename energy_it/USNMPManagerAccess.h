// The SNMP manager's request table: each enabled row is one request to one agent, kept in
// SNMP_Manager.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

// Characters the device keeps for the OIDs, SNMPv3 users and passwords of all requests.
constexpr int SNMP_Manager_String_Storage = 47104;

class TFSNMPManagerAccess : public TTableEditorForm {
public:
  explicit TFSNMPManagerAccess(TComponent* AOwner);
  ~TFSNMPManagerAccess() override;

  TProColumnGrid* ACG_SNMP = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy_SNMP = false;
  std::vector<std::string> Hint_SNMP;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void ACG_SNMPGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ACG_SNMPDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_SNMPKeyPress(TObject* Sender, WideChar& Key);
  // The rows, then the same agent, version and OID asked twice, then the string storage.
  bool Controllo_dati();

protected:
  const std::string& Table_File() const override;
  void After_Load() override;
  bool& Copied_Flag(int) override { return Do_Copy_SNMP; }
  std::vector<std::string>& Hint_List(int) override { return Hint_SNMP; }
  bool Run_Check() override { return Controllo_dati(); }
};

extern TWindowRef<TFSNMPManagerAccess> FSNMPManagerAccess;
