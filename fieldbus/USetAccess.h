// The Modbus RTU master tables: the read requests whose answers the gateway stores in its input
// data array and the write requests it takes from its output array, on two tab pages, kept in
// ModbusM_SetAccess.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int SetAccess_Client_Width = 1040;
constexpr int SetAccess_Client_Height = 337;

class TFSetAccess : public TTableEditorForm {
public:
  explicit TFSetAccess(TComponent* AOwner);
  ~TFSetAccess() override;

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
  // Per read row the list position of the topic chosen or loaded, -1 for none.
  std::vector<int> ComboItem_Topic;
  // A Topic taken in the edit under way: its row, the position remembered before, and whether the
  // grid stored the edit's value.
  struct TTopicTake {
    int Row = -1;
    int Before = -1;
    bool Stored = false;
  } Topic_Take;
  // Bytes of the gateway's input and output data arrays, set on every showing.
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void bitbtn1Click(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_InsertRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_Modbus_ReadDblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_Modbus_ReadKeyPress(TObject* Sender, WideChar& Key);
  void ACG_Modbus_ReadGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);
  // The grid stored an edit's value in a cell; an edit of the read grid ended.
  void Topic_Stored(int ACol, int ARow);
  void Topic_Edit_Done();
  // The remembered position when it still names this topic, else the first equal entry, else -1.
  int Get_Index_From_Topic(const std::string& Topic, int Remembered) const;
  // The topic at a list position; empty outside the list.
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

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFSetAccess> FSetAccess;
