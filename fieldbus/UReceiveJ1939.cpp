/*
 * Sets up the J1939 receive window on the shared PGN table window: a button set, a window shape
 * and the rules for its single grid. Rows are judged in the listed rule order. The byte total is
 * held against NUM_BYTE_IN, which Prepare_Show resets to 1440.
 */
#include "fieldbus/UReceiveJ1939.h"

#include "app/UComon.h"
#include "fieldbus/PgnTables.h"
#include "platform/SysUtils.h"

TWindowRef<TFReceiveJ1939> FReceiveJ1939;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4302, {}, 4308},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4303, {}, 4309},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4304, {}, 4310},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4305, {}, 4311},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4306, {}, 4312},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4307, {}, 4313},
};

constexpr TTableShape Window_Shape{
    .Name = "FReceiveJ1939",
    .Client_Width = 876,
    .Client_Height = 337,
    .Caption = 4300,
    .Description = 4301,
    .Buttons = Buttons,
    .Layout = &J1939_Rec_Frames_Layout,
};

} // namespace

TFReceiveJ1939::TFReceiveJ1939(TComponent* AOwner) : TPgnTableWindow(AOwner, Window_Shape) {
  using namespace J1939_Rec;
  // One set of byte columns shared by the frame rule and the byte total, so both count a row's
  // bytes alike.
  const TReceivedBytes bytes{.TP = TP, .Start = Start, .NByte = NByte};
  Checks = {{0,
             {Column_Rule(DP),
              Column_Rule(PGN),
              Column_Rule(SA),
              Receive_Frame_Rule(bytes, {4339, 4340, 0, 0, 4341, 4342, 4343, 4344}),
              Received.Rule(NByte, 4345, NUM_BYTE_IN,
                            [bytes](const TCheckRow& row) { return Received_Bytes(bytes, row); }),
              {Time, [](const TCheckRow& row) -> std::optional<TRuleFailure> {
                 // Rows whose On_Request cell is anything other than exactly "Y" pass, whatever
                 // Time holds.
                 if (row.Cell(On_Request) != "Y") return std::nullopt;
                 const std::int32_t ms = StrToInt(row.Cell(Time));
                 // Both bounds are inclusive: 2 and 10000000 pass, and 1 fails with text 4346.
                 if (ms >= 2 && ms <= 10000000) return std::nullopt;
                 return TRuleFailure{4346};
               }}}}};
}

// Clears the global only while it still refers to this window, so destroying another instance
// leaves it alone.
TFReceiveJ1939::~TFReceiveJ1939() {
  if (FReceiveJ1939 == this) FReceiveJ1939 = nullptr;
}

const std::string& TFReceiveJ1939::Table_File() const {
  return FileName_J1939_Rec_Frames;
}
