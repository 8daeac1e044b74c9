/*
 * Edits the single table of CAN frames that are received, kept in the file named by
 * FileName_CAN_Rec_Frames, through the shared table editor. The constructor builds the window from
 * Window_Shape, takes grid 0 and the six buttons, sends grid and button events to the editor's
 * Table_ methods and declares the checks for grid 0. Prepare_Show sets, before each showing, the
 * byte limit those checks read.
 */
#include "fieldbus/UReceiveCAN.h"

#include "app/UComon.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/CANFrameRules.h"

TWindowRef<TFReceiveCAN> FReceiveCAN;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3302, {}, 3323},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3303, {}, 3324},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3304, {}, 3325},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3305, {}, 3326},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3306, {}, 3327},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3307, {}, 3328},
};

constexpr TTableShape Window_Shape{
    .Name = "FReceiveCAN",
    .Client_Width = ReceiveCAN_Client_Width,
    .Client_Height = ReceiveCAN_Client_Height,
    .Caption = 3300,
    .Description = 3301,
    .Buttons = Buttons,
    .Layout = &CAN_Rec_Frames_Layout,
};

} // namespace

TFReceiveCAN::TFReceiveCAN(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  ACG_CAN_Receive = Grid(0);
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
  ACG_CAN_Receive->OnDblClickCell = [this](TObject* s, int r, int c) {
    ACG_CAN_ReceiveDblClickCell(s, r, c);
  };
  ACG_CAN_Receive->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_CAN_ReceiveKeyPress(s, k); };
  ACG_CAN_Receive->OnGridHint = [this](TObject* s, int r, int c, std::string& h) {
    ACG_CAN_ReceiveGridHint(s, r, c, h);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // Data_Bytes_Rule is given the address of MAX_Byte, so it reads the value Prepare_Show sets
  // rather than the one at construction. It also gets the Dimension column and the first data-byte
  // column, and CobID_Rule gets the type and COB-ID columns, each with its own message texts.
  Checks = {{0,
             {CobID_Rule(CAN_Col_Type, CAN_Col_CobID, 3345, 3346), Column_Rule(CAN_Col_Dimension),
              Column_Rule(CAN_Rec_Col_TimeOut),
              Data_Bytes_Rule(CAN_Col_Dimension, CAN_Rec_Col_Byte1, 3349, 3351, 3350, &MAX_Byte)}}};
}

TFReceiveCAN::~TFReceiveCAN() {
  // The global reference is cleared only when it still names this window.
  if (FReceiveCAN == this) FReceiveCAN = nullptr;
}

void TFReceiveCAN::FormCreate(TObject*) {
  Table_Create();
}

void TFReceiveCAN::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFReceiveCAN::Table_File() const {
  return FileName_CAN_Rec_Frames;
}

void TFReceiveCAN::Prepare_Show() {
  // Set on every showing, before any check reads it through the pointer held in Checks.
  MAX_Byte = 2000;
}

void TFReceiveCAN::FormShow(TObject*) {
  Table_Show();
}

bool TFReceiveCAN::Controllo_dati() {
  return Table_Check();
}

void TFReceiveCAN::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFReceiveCAN::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFReceiveCAN::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFReceiveCAN::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFReceiveCAN::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

// Double clicks, key presses and header hints of the grid go straight to the editor's common
// handlers.
void TFReceiveCAN::ACG_CAN_ReceiveDblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFReceiveCAN::ACG_CAN_ReceiveKeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFReceiveCAN::ACG_CAN_ReceiveGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
