// The Modbus TCP master tables: the twin of the Modbus RTU master window, each request naming the
// slave's IPv4 address (the key) and TCP port, kept in ModbusTCPM_SetAccess.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int Modbus_TCP_Master_Client_Width = 1150;
constexpr int Modbus_TCP_Master_Client_Height = 337;

class TFModbus_TCP_Master_Set_Access : public TTableEditorForm {
public:
  explicit TFModbus_TCP_Master_Set_Access(TComponent* AOwner);
  ~TFModbus_TCP_Master_Set_Access() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_Modbus_Read = nullptr;
  TTabSheet* TS_Modbus_Write = nullptr;
  TProColumnGrid* ACG_Modbus_Read = nullptr;
  TProColumnGrid* ACG_Modbus_Write = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy_In_Read = false;
  bool Do_Copy_In_Write = false;
  // Header hints, entry c-1 for real column c.
  std::vector<std::string> Hint_Modbus_Set_Access_Read;
  std::vector<std::string> Hint_Modbus_Set_Access_Write;
  // The publish topics a read row may name; nothing fills it in this program.
  std::vector<std::string> List_Publish_Topic;
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_Modbus_ReadDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_Modbus_WriteKeyPress(TObject* Sender, WideChar& Key);
  void ACG_Modbus_WriteGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  // The first entry of List_Publish_Topic equal to the text, -1 when none.
  int Get_Index_From_Topic(const std::string& Topic) const;
  std::string Get_Topic_From_Index(int Index) const;

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  void Row_Loaded(int g, const TTableRow& row) override;
  void Before_Save(TTableData& data) override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_In_Read : Do_Copy_In_Write; }
  std::vector<std::string>& Hint_List(int g) override {
    return g == 0 ? Hint_Modbus_Set_Access_Read : Hint_Modbus_Set_Access_Write;
  }
  int Combo_Range_To(int g, int col, int to) const override;
  bool Run_Check() override { return Controllo_dati(); }
};

// True when the text is NOT a valid IPv4 address: four dot-separated parts, each a number by the
// cells' number rule (blanks before it allowed, after it not; "$" and "0x" accepted) from 0 to 255.
bool Check_IP_Address(std::string_view Text);

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFModbus_TCP_Master_Set_Access> FModbus_TCP_Master_Set_Access;
