/*
 * Describes the J1939 and NMEA 2000 receive and send tables, one grid each, as constexpr column
 * arrays that Pgn_Grid wraps into four XML layouts, and supplies the row rules their windows
 * share. Received_Bytes and Receive_Frame_Rule read a receive row through the column indices in
 * TReceivedBytes; an FP index below 0 means the grid has no FP column. TByteTotal::Rule sums the
 * bytes of successive rows against a limit, and Send_Timer_Rule guards the send timer. Every
 * check-box test goes through Is_Y.
 */
#include "fieldbus/PgnTables.h"

#include "platform/SysUtils.h"

#include <array>
#include <string_view>

namespace {

constexpr TColor Id_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Protocol_Color = RGB(0xFF, 0xFF, 0xA8);
constexpr TColor Bytes_Color = RGB(0xCA, 0xFF, 0xCA);
constexpr TColor Delete_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Request_Color = RGB(0xFF, 0xD8, 0xB0);

constexpr std::array<std::string_view, 2> Data_Pages = {"0", "1"};

// A text cell whose missing attribute reads empty.
constexpr TTableColumn Text(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}) {
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Check = check};
}
// A check box whose missing attribute reads "N".
constexpr TTableColumn Box(int header, int hint, int width, TColor color, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = width,
          .Color = color,
          .Alignment = taCenter,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "N"};
}
// The DP combo offers only "0" or "1" and refuses an empty choice with text id text.
constexpr TTableColumn Data_Page(int header, int hint, int text) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = 65,
          .Color = Id_Color,
          .Attribute = "DP",
          .Missing = TMissingValue::Empty,
          .Combo_Fixed = Data_Pages,
          .Check = Not_Empty(text)};
}

// Columns are in grid order; J1939_Rec::PGN and the TReceivedBytes indices callers pass must match
// these positions. OnReq_Time reads "1000" when a row lacks it. TP_Start and TP_NByte carry no
// fixed check because their ranges depend on TP and are left to Receive_Frame_Rule.
constexpr TTableColumn J1939_Rec_Columns[] = {
    Row_Number_Column(4314),
    Data_Page(4315, 4325, 4336),
    Text(4316, 4326, 85, Id_Color, "PGN", Int_Range(0, 65535, 4337)),
    Text(4317, 4327, 95, Id_Color, "SA", Int_Range(0, 239, 4338)),
    Box(4318, 4328, 113, Protocol_Color, "TP"),
    Text(4319, 4329, 65, Bytes_Color, "TP_Start"),
    Text(4320, 4330, 55, Bytes_Color, "TP_NByte"),
    Box(4321, 4331, 75, Delete_Color, "Delete"),
    Box(4322, 4332, 75, Request_Color, "OnRequest"),
    {.Header = 4323,
     .Hint = 4333,
     .Width = 65,
     .Color = Request_Color,
     .Attribute = "OnReq_Time",
     .Missing = TMissingValue::Default,
     .Default = "1000"},
    Text(4324, 4334, 120, clWindow, "Mnemonic"),
};

// PGN runs to 131071 and SA to 255 here, against 65535 and 239 on the J1939 receive side, and
// TP_NByte reads "8" when missing. The last column has zero width, is hidden on show and uses a
// literal caption instead of text ids; it keeps the T_Type attribute with Legacy set.
constexpr TTableColumn J1939_Send_Columns[] = {
    Row_Number_Column(4414),
    Text(4415, 4425, 50, Id_Color, "Priority", Int_Range(0, 7, 4436)),
    Data_Page(4416, 4426, 4437),
    Text(4417, 4427, 85, Id_Color, "PGN", Int_Range(0, 131071, 4438)),
    Text(4418, 4428, 95, Id_Color, "SA", Int_Range(0, 255, 4439)),
    {.Header = 4419,
     .Hint = 4429,
     .Width = 60,
     .Color = Protocol_Color,
     .Attribute = "TP_NByte",
     .Missing = TMissingValue::Default,
     .Default = "8"},
    Box(4420, 4430, 55, Bytes_Color, "On_Request"),
    Box(4421, 4431, 80, Bytes_Color, "On_Data_Change"),
    Box(4422, 4432, 60, Bytes_Color, "On_Timer"),
    Text(4423, 4433, 70, Bytes_Color, "SendTimer"),
    Text(4424, 4434, 115, clWindow, "Mnemonic"),
    {.Caption = "T_Type",
     .Width = 0,
     .Hidden_On_Show = true,
     .Attribute = "T_Type",
     .Legacy = true,
     .Missing = TMissingValue::Empty},
};

// NMEA receive rows add an FP box next to TP, so Received_Bytes and Receive_Frame_Rule apply both
// transfer kinds; the J1939 receive table has no FP column.
constexpr TTableColumn NMEA_Rec_Columns[] = {
    Row_Number_Column(4614),
    Text(4615, 4623, 80, Id_Color, "PGN", Int_Range(0, 131071, 4632)),
    Text(4616, 4624, 95, Id_Color, "SA", Int_Range(0, 239, 4633)),
    Box(4617, 4625, 113, Protocol_Color, "TP"),
    Box(4618, 4626, 73, Protocol_Color, "FP"),
    Text(4619, 4627, 65, Bytes_Color, "TP_Start"),
    Text(4620, 4628, 50, Bytes_Color, "TP_NByte"),
    Box(4621, 4629, 74, Delete_Color, "Delete"),
    Text(4622, 4630, 195, clWindow, "Mnemonic"),
};

// NMEA send rows have FP but no TP, and TP_NByte has no default here, unlike the J1939 send table.
constexpr TTableColumn NMEA_Send_Columns[] = {
    Row_Number_Column(4714),
    Text(4715, 4725, 50, Id_Color, "Priority", Int_Range(0, 7, 4736)),
    Text(4716, 4726, 75, Id_Color, "PGN", Int_Range(0, 131071, 4737)),
    Text(4717, 4727, 95, Id_Color, "SA", Int_Range(0, 239, 4738)),
    Box(4718, 4728, 75, Delete_Color, "FP"),
    Text(4719, 4729, 60, Protocol_Color, "TP_NByte"),
    Box(4720, 4730, 55, Bytes_Color, "On_Request"),
    Box(4721, 4731, 80, Bytes_Color, "On_Data_Change"),
    Box(4722, 4732, 64, Bytes_Color, "On_Timer"),
    Text(4723, 4733, 75, Bytes_Color, "SendTimer"),
    Text(4724, 4734, 116, clWindow, "Mnemonic"),
};

// One grid of rows right under the root; the first row whose PGN holds no text ends the table.
constexpr TTableGrid Pgn_Grid(std::span<const TTableColumn> columns, int rows, int key, int prefix,
                              int question) {
  // Every grid is named "sga", matching the grid field in TPgnTableWindow; the caller chooses the
  // row count, key column and texts.
  return {.Name = "sga",
          .Columns = columns,
          .Rows = rows,
          .Row_Height = 21,
          .Key_Column = key,
          .Key_Stop = TKeyStop::Empty,
          .Row_Prefix = prefix,
          .Delete_Question = question};
}

// J1939 tables hold 512 rows and NMEA tables 62.
constexpr TTableGrid J1939_Rec_Grids[] = {Pgn_Grid(J1939_Rec_Columns, 512, J1939_Rec::PGN, 4335, 4347)};
constexpr TTableGrid J1939_Send_Grids[] = {Pgn_Grid(J1939_Send_Columns, 512, J1939_Send::PGN, 4435, 4443)};
constexpr TTableGrid NMEA_Rec_Grids[] = {Pgn_Grid(NMEA_Rec_Columns, 62, NMEA_Rec::PGN, 4631, 4643)};
constexpr TTableGrid NMEA_Send_Grids[] = {Pgn_Grid(NMEA_Send_Columns, 62, NMEA_Send::PGN, 4735, 4742)};

// Only an exact match counts: "y" or " Y" reads as unchecked.
bool Is_Y(const std::string& cell) {
  return cell == "Y";
}

} // namespace

const TTableLayout J1939_Rec_Frames_Layout{
    .Name = "J1939_Rec_Frames.xml", .Root = "Receive_J1939", .Version = "1.000", .Grids = J1939_Rec_Grids};
const TTableLayout J1939_Send_Frames_Layout{
    .Name = "J1939_Send_Frames.xml", .Root = "Transmit_J1939", .Version = "1.000", .Grids = J1939_Send_Grids};
const TTableLayout NMEA_Rec_Frames_Layout{
    .Name = "NMEA_Rec_Frames.xml", .Root = "Receive_NMEA_2000", .Version = "1.000", .Grids = NMEA_Rec_Grids};
// The send file keeps the receive file's root name; the file names tell the two apart.
const TTableLayout NMEA_Send_Frames_Layout{.Name = "NMEA_Send_Frames.xml",
                                           .Root = "Receive_NMEA_2000",
                                           .Version = "1.000",
                                           .Grids = NMEA_Send_Grids};

// Bytes one receive row keeps: with TP or FP checked it is NByte. A single frame with Start and
// NByte both blank keeps all 8 bytes. Otherwise it is NByte, so Start 2 and NByte 4 gives 4.
int Received_Bytes(const TReceivedBytes& cols, const TCheckRow& row) {
  const bool tp = Is_Y(row.Cell(cols.TP));
  const bool fp = cols.FP >= 0 && Is_Y(row.Cell(cols.FP));
  if (tp || fp) return StrToInt(row.Cell(cols.NByte));
  // A single frame counts what it keeps: the whole frame, or the bytes it names.
  if (IsBlank(row.Cell(cols.Start)) && IsBlank(row.Cell(cols.NByte))) return 8;
  return StrToInt(row.Cell(cols.NByte));
}

TRowRule Receive_Frame_Rule(const TReceivedBytes& cols, const TReceiveTexts& texts) {
  return {cols.Start, [cols, texts](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const std::int32_t start = StrToInt(row.Cell(cols.Start));
            const std::int32_t bytes = StrToInt(row.Cell(cols.NByte));
            // For transfer rows, start must run from 0 to last and start + bytes may not pass
            // last. With TP, start 1780 and 10 bytes ends at 1790 > 1785 and fails with TP_End.
            const auto transfer = [&](int last, int startText, int endText) -> std::optional<TRuleFailure> {
              if (start < 0 || start > last) return TRuleFailure{startText};
              if (bytes < 0 || start + bytes > last) return TRuleFailure{endText};
              return std::nullopt;
            };
            // TP is tested before FP, so a row with both checked gets the TP limits.
            if (Is_Y(row.Cell(cols.TP))) return transfer(1785, texts.TP_Start, texts.TP_End);
            if (cols.FP >= 0 && Is_Y(row.Cell(cols.FP))) return transfer(223, texts.FP_Start, texts.FP_End);
            const bool noStart = IsBlank(row.Cell(cols.Start)), noBytes = IsBlank(row.Cell(cols.NByte));
            if (noStart && noBytes) return std::nullopt;
            if (noStart != noBytes) return TRuleFailure{texts.Both};
            // Counted from 0 like every other start byte: 0 to 7 leaves room for a byte.
            if (start < 0 || start > 7) return TRuleFailure{texts.Start};
            if (bytes < 1 || bytes > 8) return TRuleFailure{texts.NByte};
            // Start 6 with 3 bytes needs 9 bytes of an 8-byte frame and fails with End; start 7
            // with 1 byte fits.
            if (start + bytes > 8) return TRuleFailure{texts.End};
            return std::nullopt;
          }};
}

// The lambda copies the FTotal pointer, so every rule made from one TByteTotal adds to the same
// running sum. Rows must be checked in order from index 0, which resets the sum, and limit is read
// by reference at each check.
TRowRule TByteTotal::Rule(int column, int text, const int& limit,
                          std::function<int(const TCheckRow&)> bytes) {
  return {column,
          [total = FTotal, text, &limit,
           bytes = std::move(bytes)](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (row.Index == 0) *total = 0;
            *total += bytes(row);
            // With limit 100, rows of 60 and 50 bytes pass and then fail, and the failure carries
            // the limit.
            if (*total <= limit) return std::nullopt;
            return TRuleFailure{text, limit, {}, true};
          }};
}

// Checks SendTimer only on rows whose On_Timer box is "Y"; on those rows it must be between 1 and
// 65535.
TRowRule Send_Timer_Rule(int onTimer, int sendTimer, int text) {
  return {sendTimer, [onTimer, sendTimer, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (!Is_Y(row.Cell(onTimer))) return std::nullopt;
            const std::int32_t ms = StrToInt(row.Cell(sendTimer));
            if (ms >= 1 && ms <= 65535) return std::nullopt;
            return TRuleFailure{text};
          }};
}
