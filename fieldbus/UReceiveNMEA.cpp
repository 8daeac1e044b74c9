/*
 * Sets up the NMEA 2000 receive window on the shared PGN table window: its buttons, its shape and
 * the rules for its single grid. It has no Time rule, and its byte set names one more column than
 * the J1939 window's. The byte total is held against NUM_BYTE_IN, which Prepare_Show resets to
 * 512.
 */
#include "fieldbus/UReceiveNMEA.h"

#include "app/UComon.h"
#include "fieldbus/PgnTables.h"

TWindowRef<TFReceiveNMEA> FReceiveNMEA;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4602, {}, 4608},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4603, {}, 4609},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4604, {}, 4610},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4605, {}, 4611},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4606, {}, 4612},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4607, {}, 4613},
};

constexpr TTableShape Window_Shape{
    .Name = "FReceiveNMEA",
    .Client_Width = 810,
    .Client_Height = 337,
    .Caption = 4600,
    .Description = 4601,
    .Buttons = Buttons,
    .Layout = &NMEA_Rec_Frames_Layout,
};

} // namespace

TFReceiveNMEA::TFReceiveNMEA(TComponent* AOwner) : TPgnTableWindow(AOwner, Window_Shape) {
  using namespace NMEA_Rec;
  // Shared by the frame rule and the byte total, so both read a row's bytes alike.
  const TReceivedBytes bytes{.TP = TP, .FP = FP, .Start = Start, .NByte = NByte};
  Checks = {{0,
             {Column_Rule(PGN), Column_Rule(SA),
              Receive_Frame_Rule(bytes, {4634, 4635, 4636, 4637, 4638, 4639, 4640, 4641}),
              Received.Rule(NByte, 4642, NUM_BYTE_IN,
                            [bytes](const TCheckRow& row) { return Received_Bytes(bytes, row); })}}};
}

// Clears the global only while it still refers to this window.
TFReceiveNMEA::~TFReceiveNMEA() {
  if (FReceiveNMEA == this) FReceiveNMEA = nullptr;
}

const std::string& TFReceiveNMEA::Table_File() const {
  return FileName_NMEA_Rec_Frames;
}
