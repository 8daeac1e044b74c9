/*
 * Edits the NMEA 2000 groups the gateway sends, on the PGN table window. The constructor sets
 * per-column checks like the J1939 window's, but with no DP column and with a row allowed zero
 * data bytes.
 */
#include "fieldbus/UTransmitNMEA.h"

#include "app/UComon.h"
#include "fieldbus/PgnTables.h"
#include "platform/SysUtils.h"

TWindowRef<TFTransmitNMEA> FTransmitNMEA;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4702, {}, 4708},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4703, {}, 4709},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4704, {}, 4710},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4705, {}, 4711},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4706, {}, 4712},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4707, {}, 4713},
};

constexpr TTableShape Window_Shape{
    .Name = "FTransmitNMEA",
    .Client_Width = 810,
    .Client_Height = 337,
    .Caption = 4700,
    .Description = 4701,
    .Buttons = Buttons,
    .Layout = &NMEA_Send_Frames_Layout,
};

} // namespace

TFTransmitNMEA::TFTransmitNMEA(TComponent* AOwner) : TPgnTableWindow(AOwner, Window_Shape) {
  using namespace NMEA_Send;
  Checks = {
      {0,
       {Column_Rule(Priority),
        Column_Rule(PGN),
        Column_Rule(SA),
        {NByte,
         [this](const TCheckRow& row) -> std::optional<TRuleFailure> {
           const std::int32_t n = StrToInt(row.Cell(NByte));
           if (n >= 0 && n <= NUM_BYTE_OUT) return std::nullopt;
           return TRuleFailure{4739, NUM_BYTE_OUT};
         }},
        Sent.Rule(NByte, 4740, NUM_BYTE_OUT, [](const TCheckRow& row) { return StrToInt(row.Cell(NByte)); }),
        Send_Timer_Rule(On_Timer, Send_Timer, 4741)}}};
}

TFTransmitNMEA::~TFTransmitNMEA() {
  if (FTransmitNMEA == this) FTransmitNMEA = nullptr;
}

const std::string& TFTransmitNMEA::Table_File() const {
  return FileName_NMEA_Send_Frames;
}
