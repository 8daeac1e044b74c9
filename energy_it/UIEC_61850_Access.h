// The IEC 61850 client editor: a catalog of SCL files parsed into devices, one device shown as a
// tree, and the attributes and datasets picked from it in two tables with the members' settings of
// each dataset, stored in IEC_61850_Client.xml.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "controls/PlainTreeView.h"
#include "controls/Splitter.h"
#include "energy_it/UIEC_61850_AccessModel.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StdCtrls.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

constexpr int IEC_DA_Col_Count = 19;
constexpr int IEC_DataSet_Col_Count = 9;
constexpr int IEC_DS_Vars_Col_Count = 8;

// Tree images of IL_IEC.
enum : int { IEC_Img_Device, IEC_Img_LDevice, IEC_Img_LN, IEC_Img_DO, IEC_Img_DA, IEC_Img_DataSet };

class TFIEC_61850_Access : public TForm {
public:
  explicit TFIEC_61850_Access(TComponent* AOwner);
  ~TFIEC_61850_Access() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_AddVar = nullptr;
  TLbButton* Btn_RemoveVar = nullptr;
  TLbButton* Btn_MoveUp = nullptr;
  TLbButton* Btn_ModeDown = nullptr;
  TPanel* PDevIEC = nullptr;
  TPanel* PDevIECList = nullptr;
  TLbButton* Btn_Add_IEC_Device = nullptr;
  TListBox* LB_IEC_Devices = nullptr;
  TLbButton* Btn_Remove_IEC_Device = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* PDevIECTree = nullptr;
  TPlainTreeView* TV_IEC_Device = nullptr;
  TPanel* PTable = nullptr;
  TPageControl* PC_DA_DataSet = nullptr;
  TTabSheet* TS_DA = nullptr;
  TTabSheet* TS_DataSet = nullptr;
  TProColumnGrid* ACG_DA = nullptr;
  TProColumnGrid* ACG_DataSet = nullptr;
  TProColumnGrid* ACG_DS_Vars = nullptr;
  TOpenDialog* OD_IcdFile = nullptr;
  TImageList IL_IEC;
  TXmlDocument XML1; // the document the file is built in

  TIEC_Devices List_IEC_Dev; // the device index is the position here
  TTreeEntry* NODE_ORIG = nullptr;
  TIEC_DA* Selected_IEC_DA = nullptr;
  TIEC_DataSet* Selected_IEC_DS = nullptr;
  std::vector<std::string> Hint;                       // header hints of ACG_DA by column
  std::vector<std::unique_ptr<TDataSet>> List_DataSet; // one per row of ACG_DataSet
  int DataSet_Row_Select = 0;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang();
  void Btn_Add_IEC_DeviceClick(TObject* Sender);
  void Btn_Remove_IEC_DeviceClick(TObject* Sender);
  void LB_IEC_DevicesClick(TObject* Sender);
  void TV_IEC_DeviceClick(TObject* Sender);
  // The text colour of a tree entry by its image: data objects blue, datasets green.
  static TColor TV_IEC_DeviceCustomDrawItem(int ImageIndex);
  void Show_IEC_Devices();
  void Show_Tree_IEC_Device(TIEC_Device& Device);
  TIEC_DA* Search_Node_Selected();
  TIEC_DataSet* Search_Node_Selected_DataSet();
  void Btn_AddVarClick(TObject* Sender);
  void Btn_RemoveVarClick(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void Set_Start_Num_Byte();
  void Show_DataSet_DAs();
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_DADblClickCell(TObject* Sender, int ARow, int ACol);
  void ACG_DAKeyPress(TObject* Sender, WideChar& Key);
  void ACG_DAGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ACG_DS_VarsSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void ACG_DS_VarsEditCellDone(TObject* Sender, int ACol, int ARow);

  // The catalog folder of the open configuration.
  std::string Catalog_Folder() const;
  // The file as the window would write it now.
  TIEC_Client_Table Table_Of_Window() const;
  // Writes an open cell editor of any grid back into its cell.
  void Commit_Edits();

private:
  TDamagedFile Damaged_File;
  void Create_Controls();
  void Reset_Grids();
  void Forget_Tree();
  static bool Grid_Empty(const TProColumnGrid* grid);
  // Row r of a grid that grows with Add Var: row 1 of an empty grid, else a new last row.
  static int Next_Row(TProColumnGrid* grid);
  static void Remove_Row(TProColumnGrid* grid, int row);
  void Show_Tree_IEC_LDevice(TIEC_LDevice& LDevice, TTreeEntry* Parent);
  void Show_Tree_IEC_LN(TIEC_LN& LN, TTreeEntry* Parent);
  void Show_Tree_IEC_DataSet(TIEC_DataSet& DataSet, TTreeEntry* Parent);
  void Show_Tree_IEC_DO(TIEC_DO& Object, TTreeEntry* Parent);
  void Show_Tree_IEC_DA(TIEC_DA& Attribute, TTreeEntry* Parent);
  TTreeEntry* Add_Node(TTreeEntry* Parent, const std::string& Text, int Image);
};

extern TWindowRef<TFIEC_61850_Access> FIEC_61850_Access;

// The fixed question when a file of that name is already in the catalog.
inline constexpr std::string_view IEC_Catalog_Overwrite_Question =
    "File already exists in catalog directory. Do you want to overwrite file?";
inline constexpr std::string_view IEC_Icd_Filter =
    "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; *.cid;|Any File "
    "(*.*)|*.*";
