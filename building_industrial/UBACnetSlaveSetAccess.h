// The BACnet server tables: the objects the gateway offers to BACnet clients, read from its input
// array or written into its output array, with their engineering units, kept in
// BACnet_Slave_SetAccess.xml, which the EDE export reads.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

constexpr int BACnetSlave_Client_Width = 764;
constexpr int BACnetSlave_Client_Height = 337;

class TFBACnetSlaveSetAccess : public TTableEditorForm {
public:
  explicit TFBACnetSlaveSetAccess(TComponent* AOwner);
  ~TFBACnetSlaveSetAccess() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_BACnet_in_Read = nullptr;
  TTabSheet* TS_BACnet_in_Write = nullptr;
  TProColumnGrid* ACG_BACnet_in_Read = nullptr;
  TProColumnGrid* ACG_BACnet_in_Write = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // Long object descriptions: fewer objects fit. Read from ParGen.xml on every showing.
  bool Desc_Lenght = false;
  bool Do_Copy_Read = false;
  bool Do_Copy_Write = false;
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void bitbtn1Click(TObject* Sender);
  void Btn_DelRow_Click(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void Grid_KeyPress(TObject* Sender, WideChar& Key);
  void ACG_BACnet_in_ReadDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_BACnet_in_WriteDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_BACnet_in_WriteComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                      const std::string& ASelection);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_Read : Do_Copy_Write; }
  bool Run_Check() override { return Controllo_dati(); }

private:
  // The unit picker on a cell of the Eng. Unit column, then the header's sizing.
  void Dbl_Click(TProColumnGrid* grid, int ARow, int ACol);
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFBACnetSlaveSetAccess> FBACnetSlaveSetAccess;
