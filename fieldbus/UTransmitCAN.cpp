/*
 * Edits the CAN frames the gateway sends, on the shared table editor. The button table and window
 * shape give the layout and texts. The constructor picks out the one grid and the buttons, routes
 * their events to handlers that each only forward to the matching Table_ method, and sets the
 * column checks the editor runs for grid 0. Prepare_Show resets the limits and hints before each
 * showing, and Row_Loaded fills the cells an older file row lacks.
 */
#include "fieldbus/UTransmitCAN.h"

#include "app/UComon.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/CANFrameRules.h"
#include "platform/SysUtils.h"

TWindowRef<TFTransmitCAN> FTransmitCAN;

namespace {

// Each entry gives a button its kind and component name, and the constructor later finds each
// button by that kind through Button().
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3402, {}, 3425},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3403, {}, 3426},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3404, {}, 3427},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3405, {}, 3428},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3406, {}, 3429},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3407, {}, 3430},
};

// The layout supplies the grid and its columns, and the client size comes from the header
// constants.
constexpr TTableShape Window_Shape{
    .Name = "FTransmitCAN",
    .Client_Width = TransmitCAN_Client_Width,
    .Client_Height = TransmitCAN_Client_Height,
    .Caption = 3400,
    .Description = 3401,
    .Buttons = Buttons,
    .Layout = &CAN_Send_Frames_Layout,
};

} // namespace

TFTransmitCAN::TFTransmitCAN(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  // Grid 0 is the layout's only grid, which is why the checks below are keyed to index 0.
  ACG_CAN_Transmit = Grid(0);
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
  ACG_CAN_Transmit->OnDblClickCell = [this](TObject* s, int r, int c) {
    ACG_CAN_TransmitDblClickCell(s, r, c);
  };
  ACG_CAN_Transmit->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_CAN_TransmitKeyPress(s, k); };
  ACG_CAN_Transmit->OnGridHint = [this](TObject* s, int r, int c, std::string& h) {
    ACG_CAN_TransmitGridHint(s, r, c, h);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // The time counts only for a row sent on its timer.
  const auto on_timer = [](const TCheckRow& row) {
    return SameText(Trim(row.Cell(CAN_Send_Col_OnTimer)), "Y");
  };
  // The rules run per column. The time rule passes any row not sent on its timer, so OnTimer "N"
  // with time "-5" passes, and OnTimer "Y" with time "200000000" fails with 3451. Data_Bytes_Rule
  // takes &MAX_Byte, so it reads the value Prepare_Show last set rather than the value at
  // construction.
  Checks = {{0,
             {CobID_Rule(CAN_Col_Type, CAN_Col_CobID, 3448, 3449),
              Column_Rule(CAN_Col_Dimension),
              {CAN_Send_Col_Time,
               [on_timer](const TCheckRow& row) -> std::optional<TRuleFailure> {
                 if (!on_timer(row)) return std::nullopt;
                 const std::int32_t time = StrToInt(row.Cell(CAN_Send_Col_Time));
                 if (time >= 0 && time <= 100000000) return std::nullopt;
                 return TRuleFailure{3451};
               }},
              Data_Bytes_Rule(CAN_Col_Dimension, CAN_Send_Col_Byte1, 3452, 3454, 3453, &MAX_Byte)}}};
}

TFTransmitCAN::~TFTransmitCAN() {
  // The global reference is cleared only while it still points at this window.
  if (FTransmitCAN == this) FTransmitCAN = nullptr;
}

void TFTransmitCAN::FormCreate(TObject*) {
  Table_Create();
}

void TFTransmitCAN::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFTransmitCAN::Table_File() const {
  return FileName_CAN_Send_Frames;
}

// These are reset on every showing, so Combo_Range_To offers array positions 0 to 3399.
void TFTransmitCAN::Prepare_Show() {
  Hard_Type = 1;
  MAX_Byte = 3400;
  // Every showing fills the hints again.
  Set_Table_Texts();
}

// An older row: the type and send mode follow the window's settings, and the time, read after
// OnTimer, is the default period only for a row whose final OnTimer cell is "Y".
void TFTransmitCAN::Row_Loaded(int, const TTableRow& loaded) {
  // The grid row is one past the loaded index, so the first loaded row (Index 0) lands on row 1.
  const int row = loaded.Index + 1;
  if (!loaded.Has(CAN_Col_Type))
    ACG_CAN_Transmit->SetCells(CAN_Col_Type, row,
                               std::string(CAN_Type == 0 ? CAN_Type_11_Bits : CAN_Type_29_Bits));
  if (!loaded.Has(CAN_Send_Col_OnChange))
    ACG_CAN_Transmit->SetCells(CAN_Send_Col_OnChange, row, Send_Type == 0 ? "Y" : "N");
  if (!loaded.Has(CAN_Send_Col_OnTimer))
    ACG_CAN_Transmit->SetCells(CAN_Send_Col_OnTimer, row, Send_Type == 1 ? "Y" : "N");
  if (!loaded.Has(CAN_Send_Col_Time) && ACG_CAN_Transmit->Cells(CAN_Send_Col_OnTimer, row) == "Y")
    ACG_CAN_Transmit->SetCells(CAN_Send_Col_Time, row, std::to_string(Send_Time));
}

void TFTransmitCAN::FormShow(TObject*) {
  Table_Show();
}

// The base class calls this through Run_Check, and it returns Table_Check's verdict over Checks.
bool TFTransmitCAN::Controllo_dati() {
  return Table_Check();
}

void TFTransmitCAN::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFTransmitCAN::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFTransmitCAN::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFTransmitCAN::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFTransmitCAN::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFTransmitCAN::ACG_CAN_TransmitDblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFTransmitCAN::ACG_CAN_TransmitKeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFTransmitCAN::ACG_CAN_TransmitGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
