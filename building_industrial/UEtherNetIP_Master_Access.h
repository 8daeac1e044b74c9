// The EtherNet/IP scanner table: the slaves the gateway exchanges data with as originator, their
// data ranges, poll times and connections, kept in EtherNetIP_Master_Rules.xml; a connection may
// be taken from a slave's EDS file.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"
#include "platform/ui/FileDialogs.h"

#include <string>
#include <string_view>
#include <vector>

class TFEtherNetIP_Master_Access : public TTableEditorForm {
public:
  explicit TFEtherNetIP_Master_Access(TComponent* AOwner);
  ~TFEtherNetIP_Master_Access() override;

  TProColumnGrid* ACG = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;
  TLbButton* Btn_Import_EDS = nullptr;
  TOpenDialog* OD_EDS = nullptr;

  bool Do_Copy = false;
  int Num_Byte_In = 1438;
  int Num_Byte_Out = 1438;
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
  // Asks for an EDS file, lets the user pick a connection and copies it into the first row whose
  // IP Address and Instance T > O are blank.
  void Btn_Import_EDSClick(TObject* Sender);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int) override { return Do_Copy; }
  std::vector<std::string>& Hint_List(int) override { return Hint; }
  bool Run_Check() override { return Controllo_dati(); }
};

// A data path written as comma-separated hexadecimal bytes without prefix: 1 when an item is no
// such byte (an empty one included), 2 when fewer than Num_DP items were found, otherwise 0.
int Err_Check_Data_Path(std::string_view Data_Path, int Num_DP);

extern TWindowRef<TFEtherNetIP_Master_Access> FEtherNetIP_Master_Access;
