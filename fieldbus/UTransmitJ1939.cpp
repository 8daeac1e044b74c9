/*
 * Edits the J1939 groups the gateway sends, on the PGN table window. The constructor sets the
 * column checks. Row_Loaded turns an older row's single T_Type condition into the three Y/N boxes
 * and fills a missing byte count.
 */
#include "fieldbus/UTransmitJ1939.h"

#include "app/UComon.h"
#include "fieldbus/PgnTables.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cctype>

TWindowRef<TFTransmitJ1939> FTransmitJ1939;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4402, {}, 4408},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4403, {}, 4409},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4404, {}, 4410},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4405, {}, 4411},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4406, {}, 4412},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4407, {}, 4413},
};

constexpr TTableShape Window_Shape{
    .Name = "FTransmitJ1939",
    .Client_Width = 800,
    .Client_Height = 337,
    .Caption = 4400,
    .Description = 4401,
    .Buttons = Buttons,
    .Layout = &J1939_Send_Frames_Layout,
};

} // namespace

TFTransmitJ1939::TFTransmitJ1939(TComponent* AOwner) : TPgnTableWindow(AOwner, Window_Shape) {
  using namespace J1939_Send;
  Checks = {
      {0,
       {Column_Rule(Priority),
        Column_Rule(DP),
        Column_Rule(PGN),
        Column_Rule(SA),
        {NByte,
         [this](const TCheckRow& row) -> std::optional<TRuleFailure> {
           // The lambda reads NUM_BYTE_OUT through this when the check runs, so it always sees the
           // value Prepare_Show set. A row may carry 1 to 512 bytes.
           const std::int32_t n = StrToInt(row.Cell(NByte));
           if (n >= 1 && n <= NUM_BYTE_OUT) return std::nullopt;
           return TRuleFailure{4440, NUM_BYTE_OUT};
         }},
        Sent.Rule(NByte, 4441, NUM_BYTE_OUT, [](const TCheckRow& row) { return StrToInt(row.Cell(NByte)); }),
        Send_Timer_Rule(On_Timer, Send_Timer, 4442)}}};
}

TFTransmitJ1939::~TFTransmitJ1939() {
  if (FTransmitJ1939 == this) FTransmitJ1939 = nullptr;
}

const std::string& TFTransmitJ1939::Table_File() const {
  return FileName_J1939_Send_Frames;
}

void TFTransmitJ1939::Row_Loaded(int, const TTableRow& loaded) {
  using namespace J1939_Send;
  const int row = loaded.Index + 1;
  // This tests the grid cell rather than loaded.Has, so a blank cell that was loaded also becomes
  // "8".
  if (sga->Cells(NByte, row).empty()) sga->SetCells(NByte, row, "8");
  // An older file names one sending condition; its row's three boxes then follow it alone.
  if (!loaded.Has(T_Type)) return;
  std::string kind(loaded.Cell(T_Type));
  // Upper-casing makes the match case-insensitive, so "On Timer" sets On_Timer.
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::toupper(c); });
  for (int col : {On_Request, On_Data_Change, On_Timer})
    sga->SetCells(col, row, "N");
  // Any other text leaves all three boxes at "N".
  if (kind == "ON DATA CHANGE") sga->SetCells(On_Data_Change, row, "Y");
  if (kind == "ON TIMER") sga->SetCells(On_Timer, row, "Y");
  // Clearing the old cell leaves the three boxes as the row's only condition in the grid.
  sga->SetCells(T_Type, row, "");
}
