/*
 * Edits the CANopen receive and transmit PDO tables on two tab pages. The constructor names the
 * components the base class supplies, routes both grids and every button but Cancel to the shared
 * table routines, and lists each grid's rules. Prepare_Show resets both exchange array sizes to
 * 1500, and the OK, check and row buttons all go through the shared routines.
 */
#include "fieldbus/USet_PDO_Access.h"

#include "app/UComon.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/CANopenRules.h"

TWindowRef<TFSet_PDO_Access> FSet_PDO_Access;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3502, {}, 3508},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3503, {}, 3509},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3504, {}, 3510},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3505, {}, 3511},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3506, {}, 3512},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3507, {}, 3513},
};

constexpr TTableShape Window_Shape{
    .Name = "FSet_PDO_Access",
    .Client_Width = PDO_Client_Width,
    .Client_Height = PDO_Client_Height,
    .Caption = 3500,
    .Description = 3501,
    .Buttons = Buttons,
    .Layout = &PDO_CANopen_Layout,
};

} // namespace

TFSet_PDO_Access::TFSet_PDO_Access(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  // These fields point at components the base class supplies; the wiring below relies on them
  // being set.
  PageControl1 = Page_Control;
  TS_Receive_PDO = Sheet(PDO_Receive_Grid);
  TS_Transmit_PDO = Sheet(PDO_Transmit_Grid);
  sga = Grid(PDO_Receive_Grid);
  sgb = Grid(PDO_Transmit_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  // Cancel gets no handler here.
  Btn_OK->OnClick = [this](TObject* s) { Btn_OK_Click(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRow_Click(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  // The receive and transmit grids share one handler set.
  for (TProColumnGrid* g : {sga, sgb}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // Each grid checks COB_ID and Dimension before the address bytes, whose rule is given the
  // Dimension column. The sizes are passed by address rather than by value, so the rule can read
  // the 1500 that Prepare_Show sets.
  Checks = {
      {PDO_Receive_Grid,
       {Column_Rule(PDO_Col_COB_ID), Column_Rule(PDO_Col_Dimension),
        Address_Bytes_Rule(PDO_Col_Dimension, PDO_Col_Add_B1, 3571, &PROFINET_NByte_IN),
        Column_Rule(PDO_Col_Time)}},
      {PDO_Transmit_Grid,
       {Column_Rule(PDO_Col_COB_ID), Column_Rule(PDO_Col_Dimension),
        Address_Bytes_Rule(PDO_Col_Dimension, PDO_Col_Add_B1, 3582, &PROFINET_NByte_OUT),
        Column_Rule(PDO_Col_Time)}},
  };
}

TFSet_PDO_Access::~TFSet_PDO_Access() {
  if (FSet_PDO_Access == this) FSet_PDO_Access = nullptr;
}

void TFSet_PDO_Access::FormCreate(TObject*) {
  Table_Create();
}

void TFSet_PDO_Access::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFSet_PDO_Access::Table_File() const {
  return FileName_PDO_CANopen;
}

void TFSet_PDO_Access::Prepare_Show() {
  // Reset here, before the address rules read them.
  PROFINET_NByte_IN = 1500;
  PROFINET_NByte_OUT = 1500;
}

void TFSet_PDO_Access::FormShow(TObject*) {
  Table_Show();
}

// The Run_Check override routes the shared check through here.
bool TFSet_PDO_Access::Controllo_dati() {
  return Table_Check();
}

void TFSet_PDO_Access::Btn_OK_Click(TObject*) {
  Table_OK();
}

// No column is hidden, so the shared deletion is the window's own.
void TFSet_PDO_Access::Btn_DelRow_Click(TObject*) {
  Table_Delete_Row();
}

void TFSet_PDO_Access::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFSet_PDO_Access::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFSet_PDO_Access::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFSet_PDO_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFSet_PDO_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

// Overloads the form's KeyPress, which the header's using-declaration keeps visible; the grids
// reach this one through their OnKeyPress lambdas.
void TFSet_PDO_Access::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

// Hint_List supplies Hint_PDO_Receive for grid 0 and Hint_PDO_Transmit for any other.
void TFSet_PDO_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
