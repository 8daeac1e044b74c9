// The DeviceNet byte offsets: the slaves of the network file in a read-only list, and on two pages
// the array position and description of each input and output byte of the slave chosen there,
// kept in DNETM_DefOff.xml.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "controls/Splitter.h"
#include "fieldbus/DeviceNetOffsets.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <array>
#include <utility>
#include <vector>

constexpr int DefOffset_Client_Width = 482;
constexpr int DefOffset_Client_Height = 610;

class TFDefOffset : public TForm {
public:
  explicit TFDefOffset(TComponent* AOwner);
  ~TFDefOffset() override;

  TPanel* Panel1 = nullptr;
  TPanel* Panel3 = nullptr;
  TSplitter* Splitter1 = nullptr;
  TLabel* Label1 = nullptr;
  TProColumnGrid* ACG_DN_Slaves = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TProColumnGrid* ACG_ByteIN = nullptr;
  TProColumnGrid* ACG_ByteOUT = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;

  // The slaves in network-file order, with the bytes of each.
  std::vector<TSlave_DN> List_Slaves_DN;
  // The slave whose bytes the two byte tables show; -1 for none.
  int Slave_Before_Select = -1;
  int MAX_BYTE_IN = DN_Array_Bytes;
  int MAX_BYTE_OUT = DN_Array_Bytes;
  // Who took each array position, filled by the duplicate check.
  TCheck_Byte_Offset Check_Byte_Offset{};

  void FormCreate(TObject* Sender);
  void Set_Lang();
  void FormShow(TObject* Sender);
  void Load_Slave_DN();
  void Load_Offset_Slave_DN();
  void Select_First();
  void ACG_DN_SlavesClick(TObject* Sender);
  void Update_Slave_DN();
  bool Save_Data_ByteIN_ByteOUT();
  void Reset_Array_Check();
  bool Check_Data();
  bool Save_Offset_Slave_DN();
  void bitbtn1Click(TObject* Sender);

  // The last failure of Check_Data (empty when it passed).
  TDN_Offset_Failure Last_Failure;

private:
  TDamagedFile Damaged_File;
  void Create_Controls();
  // An open cell editor of either byte table goes into its cell.
  void Commit_Byte_Edits();
  void Fill_Offsets(TProColumnGrid* grid, int positions);
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFDefOffset> FDefOffset;
