// The BACnet client tables: the properties of remote BACnet objects the gateway reads and those
// it writes, each mapped into its data array, on two tab pages, kept in BACnet_Master_Access.xml
// and filled from a device's EDE file.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"
#include "platform/ui/FileDialogs.h"

#include <optional>
#include <string>

constexpr int BACnetAccess_Client_Height = 337;
// The client area is wider on a wider screen.
int BACnet_Access_Client_Width(int screenWidth);

class TFBACnetAccess : public TTableEditorForm {
public:
  explicit TFBACnetAccess(TComponent* AOwner);
  ~TFBACnetAccess() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_BACnet_Read = nullptr;
  TTabSheet* TS_BACnet_Write = nullptr;
  TProColumnGrid* ACG1 = nullptr;
  TProColumnGrid* ACG2 = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_Import_CSV = nullptr;
  TOpenDialog* OD_EDE_File = nullptr;

  // The addressing mode read from ParGen.xml on every showing: 0 IPv4 addresses, 1 station
  // numbers, any other value none.
  int App_BACnet_Type = 0;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_Import_CSVClick(TObject* Sender);
  void ACG1GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  int Key_Column(int g) const override;
  bool Run_Check() override { return Controllo_dati(); }

private:
  // Column 2's headers and visibility for the addressing mode.
  void Apply_Mode();
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFBACnetAccess> FBACnetAccess;
