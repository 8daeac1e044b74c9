/*
 * Describes the S7 read and write tables for the generic table editor: two grids of S7_Rows rows
 * on their own tab pages, stored in separate sections of S7_Protocol.xml. Small constructors build
 * the repeated column shapes. Read_Columns and Write_Columns list them in the order that the
 * header's S7_Col_ constants, S7_Read_Cols and S7_Write_Cols name. The two lists are the same up
 * to Poll Time; the write list then adds On Change and On CMD, which moves Position and Bit from
 * 14 and 15 to 16 and 17. Column checks carry their ranges and failure texts.
 */
#include "building_industrial/S7Layout.h"

namespace {

// Background colours group the PLC connection, data, placement and swap columns.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor PLC_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Data_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Swap_Color = RGB(0xFF, 0xFF, 0xA8);

// Fixed choices shown by the list columns.
constexpr std::string_view PLC_Types[] = {"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"};
constexpr std::string_view Data_Types[] = {"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"};
constexpr std::string_view Identifiers[] = {"OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"};
constexpr std::string_view Areas[] = {"Direct peripheral access (P)", "Inputs (I)", "Output (Q)",
                                      "Flags (M) (Merker)"};

// The row-number column at index 0 of each grid.
constexpr TTableColumn Number(int header) {
  return {.Header = header, .Width = 40, .Reset = TResetValue::RowNumber};
}
// A row lacking the attribute gets Y.
constexpr TTableColumn Enable(int header, int hint) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 50,
          .Color = Enable_Color,
          .Attribute = "Enable",
          .Missing = TMissingValue::Default,
          .Default = "Y",
          .Reset = TResetValue::Yes};
}
// A plain text column; `check` stays default-constructed when not given.
constexpr TTableColumn Text(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}) {
  return {
      .Header = header, .Hint = hint, .Width = width, .Color = color, .Attribute = attribute, .Check = check};
}
// Rack and Slot: "0" when a row lacks them.
constexpr TTableColumn Zero_Default(int header, int hint, std::string_view attribute, TColumnCheck check) {
  return {.Header = header,
          .Hint = hint,
          .Width = 45,
          .Color = PLC_Color,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "0",
          .Check = check};
}
// A list column offering `items`.
constexpr TTableColumn List(int header, int hint, int width, TColor color, std::string_view attribute,
                            std::span<const std::string_view> items) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Combo_Fixed = items};
}
// A list column offering 0..`to`, with an empty first field, unlike the No of KNX Bit_Mode.
constexpr TTableColumn Range(int header, int hint, int width, TColor color, std::string_view attribute,
                             int to, TColumnCheck check = {}) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Combo_Range = {{}, 0, to},
          .Check = check};
}
// A check-box flag; unlike Enable and Zero_Default it sets no missing-value default.
constexpr TTableColumn Flag(int header, int hint, TColor color, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 60,
          .Color = color,
          .Attribute = attribute};
}

// Position offers 0..1499 and is checked against the same range. Rack is 0..3, Slot 0..31, and
// port, DB number and address are 0..65535. Poll Time is 1..100000000.
constexpr TTableColumn Read_Columns[] = {
    Number(5916),
    Enable(5917, 5944),
    Text(5918, 5945, 110, PLC_Color, "PLC_Address"),
    Text(5919, 5946, 60, PLC_Color, "PLC_Port", Int_Range(0, 65535, 5972)),
    List(5920, 5947, 80, PLC_Color, "PLC_Type", PLC_Types),
    Zero_Default(6013, 6017, "Rack", Int_Range(0, 3, 6021)),
    Zero_Default(6014, 6018, "Slot", Int_Range(0, 31, 6022)),
    List(5921, 5948, 70, Data_Color, "Data_Type", Data_Types),
    List(5922, 5949, 80, Data_Color, "Data_Identifier", Identifiers),
    Text(5989, 5997, 70, Data_Color, "DB_Number", Int_Range(0, 65535, 6005)),
    List(5990, 5998, 170, Data_Color, "PLC_Area", Areas),
    Text(5991, 5999, 60, Data_Color, "PLC_Add", Int_Range(0, 65535, 6007)),
    Range(5992, 6000, 50, Data_Color, "PLC_Bit", 7),
    Text(5923, 5950, 70, Data_Color, "PollTime", Int_Range(1, 100000000, 5976)),
    Range(5924, 5951, 60, Place_Color, "Position", 1499, Int_Range(0, 1499, 5977, true)),
    Range(5925, 5952, 60, Place_Color, "Bit", 7),
    Flag(5926, 5953, Swap_Color, "Swap"),
    Flag(5927, 5954, Swap_Color, "SwapWord"),
    Text(5928, 5955, 150, Swap_Color, "Mnemonic"),
};

// Same as the read list up to PLC_Bit, except that Poll Time here accepts 0. On Change and On CMD
// follow it, so Position and Bit sit at 16 and 17.
constexpr TTableColumn Write_Columns[] = {
    Number(5929),
    Enable(5930, 5956),
    Text(5931, 5957, 110, PLC_Color, "PLC_Address"),
    Text(5932, 5958, 60, PLC_Color, "PLC_Port", Int_Range(0, 65535, 5980)),
    List(5933, 5959, 80, PLC_Color, "PLC_Type", PLC_Types),
    Zero_Default(6015, 6019, "Rack", Int_Range(0, 3, 6023)),
    Zero_Default(6016, 6020, "Slot", Int_Range(0, 31, 6024)),
    List(5934, 5960, 70, Data_Color, "Data_Type", Data_Types),
    List(5935, 5961, 80, Data_Color, "Data_Identifier", Identifiers),
    Text(5993, 6001, 70, Data_Color, "DB_Number", Int_Range(0, 65535, 6009)),
    List(5994, 6002, 170, Data_Color, "PLC_Area", Areas),
    Text(5995, 6003, 60, Data_Color, "PLC_Add", Int_Range(0, 65535, 6011)),
    Range(5996, 6004, 50, Data_Color, "PLC_Bit", 7),
    Text(5936, 5962, 70, Data_Color, "PollTime", Int_Range(0, 100000000, 5984)),
    Flag(5937, 5963, Data_Color, "OnChange"),
    Flag(5938, 5964, Data_Color, "OnCMD"),
    Range(5939, 5965, 60, Place_Color, "Position", 1499, Int_Range(0, 1499, 5985, true)),
    Range(5940, 5966, 60, Place_Color, "Bit", 7),
    Flag(5941, 5967, Swap_Color, "Swap"),
    Flag(5942, 5968, Swap_Color, "SwapWord"),
    Text(5943, 5969, 150, Swap_Color, "Mnemonic"),
};

// Both grids are keyed by the PLC address column, take column 1 as the enable column, and share
// the row prefix and delete question. Only the name, page, caption, section and columns differ.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG_S7_Read",
     .Page = "TS_S7_Read",
     .Page_Caption = 5914,
     .Section = "S7_Protocol_Read",
     .Columns = Read_Columns,
     .Rows = S7_Rows,
     .Key_Column = S7_Col_Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 5970,
     .Delete_Question = Text_S7_Delete_Question},
    {.Name = "ACG_S7_Write",
     .Page = "TS_S7_Write",
     .Page_Caption = 5915,
     .Section = "S7_Protocol_Write",
     .Columns = Write_Columns,
     .Rows = S7_Rows,
     .Key_Column = S7_Col_Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 5970,
     .Delete_Question = Text_S7_Delete_Question},
};

} // namespace

// Both grids go into the one file, each in its own section.
const TTableLayout S7_Protocol_Layout{
    .Name = "S7_Protocol.xml", .Root = "S7_Protocol", .Version = "1.000", .Grids = Grids};
