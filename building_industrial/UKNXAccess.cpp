/*
 * Edits the KNX telegram table through the shared table editor. The editor builds the window from
 * Window_Shape, loads the file named by Table_File and applies the rules built by KNX_Rules.
 * Controllo_dati refreshes Separator before Table_Check runs those rules. Prepare_Show sets
 * Max_Num_Byte, which also caps the Position choices through Combo_Range_To. As each row loads, a
 * priority not found in KNX_Priorities is replaced with "Normal".
 */
#include "building_industrial/UKNXAccess.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/Validators.h"
#include "building_industrial/KNXLayout.h"
#include "building_industrial/KNXRules.h"

#include <algorithm>

TWindowRef<TFKNXAccess> FKNXAccess;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4502, {}, 4508},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4503, {}, 4509},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4504, {}, 4510},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4505, {}, 4511},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4506, {}, 4512},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4507, {}, 4513},
};

constexpr TTableShape Window_Shape{
    .Name = "FKNXAccess",
    .Client_Width = 1250,
    .Client_Height = 337,
    .Caption = 4500,
    .Description = 4501,
    .Buttons = Buttons,
    .Layout = &KNX_SetAccess_Layout,
};

} // namespace

TFKNXAccess::TFKNXAccess(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  ACG_KNX_in_Write = Grid(0);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  ACG_KNX_in_Write->OnClickCell = [this](TObject* s, int r, int c) { ACG_KNX_in_WriteClickCell(s, r, c); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // The rules receive Max_Num_Byte and Separator, the two members that Prepare_Show and
  // Controllo_dati refresh.
  Checks = {{0, KNX_Rules(Max_Num_Byte, Separator)}};
}

TFKNXAccess::~TFKNXAccess() {
  if (FKNXAccess == this) FKNXAccess = nullptr;
}

void TFKNXAccess::FormCreate(TObject*) {
  Table_Create();
  SetClientHeight(337);
  for (int col : {KNX_Col_APCI, KNX_Col_OnCMD, KNX_Col_OnChange})
    ACG_KNX_in_Write->UnHideColumn(col);
  ACG_KNX_in_Write->Columns().Items(KNX_Col_TimeOut)->SetWidth(96);
}

void TFKNXAccess::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFKNXAccess::Table_File() const {
  return FileName_KNX_SetAccess;
}

void TFKNXAccess::Prepare_Show() {
  Max_Num_Byte = KNX_Max_Num_Byte;
}

int TFKNXAccess::Combo_Range_To(int, int col, int to) const {
  // Position choices end at the last byte index: with Max_Num_Byte 1500 the highest is 1499. Other
  // columns keep the range they were given.
  return col == KNX_Col_Position ? Max_Num_Byte - 1 : to;
}

void TFKNXAccess::FormShow(TObject*) {
  Table_Show();
  // The read-copy flag is cleared on every show, after the table has loaded.
  Do_Copy_In_Read = false;
}

void TFKNXAccess::Row_Loaded(int, const TTableRow& row) {
  // A priority that is not exactly one of the list becomes "Normal".
  const std::string_view priority = row.Cell(KNX_Col_Priority);
  // The match must be exact, so a priority in other letter case also becomes "Normal". The grid
  // row is row.Index + 1 because row 0 is the header.
  if (std::find(std::begin(KNX_Priorities), std::end(KNX_Priorities), priority) == std::end(KNX_Priorities))
    ACG_KNX_in_Write->SetCells(KNX_Col_Priority, row.Index + 1, "Normal");
}

bool TFKNXAccess::Controllo_dati() {
  Separator = Get_Decimal_Separator();
  return Table_Check();
}

void TFKNXAccess::Btn_OKClick(TObject*) {
  Table_OK();
}
void TFKNXAccess::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}
void TFKNXAccess::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFKNXAccess::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
  // When the copy has set the write flag, the read flag is cleared, so only one copy flag stays
  // set.
  if (Do_Copy_In_Write) Do_Copy_In_Read = false;
}

void TFKNXAccess::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFKNXAccess::ACG_KNX_in_WriteClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFKNXAccess::Delete_Row(int Num_Row, TProColumnGrid* SGA) {
  // Delete_Grid_Row from the shared row routines does the work on the grid passed in.
  Delete_Grid_Row(Num_Row, SGA);
}
