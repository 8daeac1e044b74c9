/*
 * Edits the two BACnet server tables (objects read from the input array and objects written to the
 * output array) as two grids of a TTableEditorForm built from BACnet_Shape. The constructor
 * fetches the controls that the shape creates and routes each grid and button event to a handler
 * that forwards to the base's Table_* routines. Prepare_Show reads ParGen.xml on every showing to
 * set the long-description flag and the row count of both grids. Controllo_dati is the check the
 * base runs through Run_Check. Double-clicks open the unit picker, and a type change on the write
 * grid fills in a default length.
 */
#include "building_industrial/UBACnetSlaveSetAccess.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/BACnetSlaveLayout.h"
#include "building_industrial/BACnetSlaveTexts.h"
#include "building_industrial/ParGenElements.h"
#include "building_industrial/UBACnet_Eng_Unit.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

// Set and cleared through the destructor, so it never refers to a destroyed form.
TWindowRef<TFBACnetSlaveSetAccess> FBACnetSlaveSetAccess;

namespace {

// One entry per button the base creates; the constructor looks each one up by its kind.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 1502, {}, 1510},
    {TTableButtonKind::Cancel, "Btn_Cancel", 1503, {}, 1511},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 1504, {}, 1512},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 1505, {}, 1513},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 1506, {}, 1514},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 1507, {}, 1515},
};

constexpr TTableShape BACnet_Shape{
    .Name = "FBACnetSlaveSetAccess",
    .Client_Width = BACnetSlave_Client_Width,
    .Client_Height = BACnetSlave_Client_Height,
    .Caption = 1500,
    .Description = 1501,
    .Buttons = Buttons,
    .Layout = &BACnet_Slave_SetAccess_Layout,
};

} // namespace

// The base builds every control from BACnet_Shape, so all of the lookups below depend on the grid
// indices and button kinds declared there.
TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(TComponent* AOwner) : TTableEditorForm(AOwner, BACnet_Shape) {
  PageControl1 = Page_Control;
  TS_BACnet_in_Read = Sheet(BACnet_In_Read_Grid);
  TS_BACnet_in_Write = Sheet(BACnet_In_Write_Grid);
  ACG_BACnet_in_Read = Grid(BACnet_In_Read_Grid);
  ACG_BACnet_in_Write = Grid(BACnet_In_Write_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { bitbtn1Click(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRow_Click(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  // Both grids share the click and key handlers; the double-click handlers differ only in the grid
  // they pass on.
  for (TProColumnGrid* g : {ACG_BACnet_in_Read, ACG_BACnet_in_Write}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { Grid_KeyPress(s, k); };
    g->OnGridHint = nullptr;
  }
  ACG_BACnet_in_Read->OnDblClickCell = [this](TObject* s, int r, int c) {
    ACG_BACnet_in_ReadDblClickCell(s, r, c);
  };
  ACG_BACnet_in_Write->OnDblClickCell = [this](TObject* s, int r, int c) {
    ACG_BACnet_in_WriteDblClickCell(s, r, c);
  };
  // Only the write grid reacts to a combo change with a default length.
  ACG_BACnet_in_Write->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& t) {
    ACG_BACnet_in_WriteComboChange(s, c, r, i, t);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Clears the global only if it still refers to this form, so a newer instance stays reachable.
TFBACnetSlaveSetAccess::~TFBACnetSlaveSetAccess() {
  if (FBACnetSlaveSetAccess == this) FBACnetSlaveSetAccess = nullptr;
}

void TFBACnetSlaveSetAccess::FormCreate(TObject*) {
  Table_Create();
}

const std::string& TFBACnetSlaveSetAccess::Table_File() const {
  return FileName_BACnet_Slave_SetAccess;
}

// Runs on each showing, so a changed ParGen.xml changes the row count the next time the window
// opens.
void TFBACnetSlaveSetAccess::Prepare_Show() {
  for (TTabSheet* sheet : {TS_BACnet_in_Read, TS_BACnet_in_Write})
    sheet->SetTabVisible(true);
  NByte_IN = BACnet_Server_Array_Bytes;
  NByte_OUT = BACnet_Server_Array_Bytes;
  const TParGenElements pargen = Read_ParGen_Elements(FileName_ParGen);
  // An unreadable ParGen.xml is only reported; the showing goes on with whatever the elements read
  // give.
  if (pargen.State == TParGenFileState::Unreadable)
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_ParGen, pargen.Error}), mtError, mbOK);
  Desc_Lenght = BACnet_Long_Descriptions(pargen);
  // Both grids get the same row count; long descriptions leave room for fewer objects.
  for (int g : {BACnet_In_Read_Grid, BACnet_In_Write_Grid})
    Set_Grid_Rows(g, BACnet_Server_Rows(Desc_Lenght));
}

void TFBACnetSlaveSetAccess::FormShow(TObject*) {
  Table_Show();
}

bool TFBACnetSlaveSetAccess::Controllo_dati() {
  // The cells the check reads are the ones OK writes.
  const TTableData& data = Check_Cells();
  // Both tables are checked together against the row count of the current showing.
  const auto failure =
      Check_BACnet_Server_Tables(data.Sections[BACnet_In_Read_Grid], data.Sections[BACnet_In_Write_Grid],
                                 BACnet_Server_Rows(Desc_Lenght));
  if (!failure) return true;
  // Row 0 marks a failure that belongs to no row, so no row prefix is shown; for row 3 the message
  // is the row text, "3", the failure text, then its value.
  const std::string message = failure->Row == 0
                                  ? Lang_Text(failure->Text) + failure->Value
                                  : Lang_Text(Txt_BACnet_Slave_Error_Row) + std::to_string(failure->Row) +
                                        Lang_Text(failure->Text) + failure->Value;
  MessageDlg(message, mtError, mbOK);
  return false;
}

void TFBACnetSlaveSetAccess::bitbtn1Click(TObject*) {
  Table_OK();
}

void TFBACnetSlaveSetAccess::Btn_DelRow_Click(TObject*) {
  Table_Delete_Row();
}

void TFBACnetSlaveSetAccess::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFBACnetSlaveSetAccess::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFBACnetSlaveSetAccess::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFBACnetSlaveSetAccess::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFBACnetSlaveSetAccess::Grid_KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

// Shared by both grids' double-click handlers.
void TFBACnetSlaveSetAccess::Dbl_Click(TProColumnGrid* grid, int ARow, int ACol) {
  // Row 0 is the header, and the column is compared as a real column so the test holds whatever
  // the displayed order; without a picker window, only the sizing runs.
  if (ARow >= 1 && grid->DisplToRealCol(ACol) == BACnetServer::Eng_Unit && FBACnet_Eng_Unit) {
    if (grid->EditorMode()) grid->HideInplaceEdit();
    // A cancelled pick leaves the cell as it was.
    if (const auto unit = FBACnet_Eng_Unit->Pick(grid->Cells(BACnetServer::Eng_Unit, ARow)))
      grid->SetCells(BACnetServer::Eng_Unit, ARow, *unit);
  }
  // Runs for every double-click, the header row included.
  Grid_DblClick_AutoSize(grid, ARow, ACol);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_ReadDblClickCell(TObject*, int ARow, int ACol) {
  Dbl_Click(ACG_BACnet_in_Read, ARow, ACol);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteDblClickCell(TObject*, int ARow, int ACol) {
  Dbl_Click(ACG_BACnet_in_Write, ARow, ACol);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(TObject*, int ACol, int ARow, int,
                                                            const std::string& ASelection) {
  // Header clicks and other columns leave the row untouched.
  if (ARow < 1 || ACol != BACnetServer::Data_Type) return;
  const std::string_view length = BACnet_Server_Default_Length(ASelection);
  // A data type with no default length leaves the Length cell as the user set it.
  if (!length.empty()) ACG_BACnet_in_Write->SetCells(BACnetServer::Length, ARow, std::string(length));
}
