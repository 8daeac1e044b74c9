/*
 * Describes the Modbus RTU and Modbus TCP master tables as constexpr data. Small helpers fill
 * TTableColumn descriptors (editor, width, color, XML attribute, missing-value policy and range
 * check), the column arrays list them in display order, and each TTableLayout ties a read grid and
 * a write grid to its XML file and root element. A column's position in its array is its grid
 * index. These indices must stay in step with RTU_Read_Cols, RTU_Write_Cols, TCP_Read_Cols,
 * TCP_Write_Cols and TCP_Col_* in the header, which the row rules use to read cells. All four
 * grids hold Modbus_Master_Rows rows and use column 1 as the enable column.
 */
#include "fieldbus/ModbusMasterLayouts.h"

namespace {

// Cell background colors group the columns: enable, request fields, polling fields, placement in
// the data array, swap flags and topic.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Request_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Poll_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Swap_Color = RGB(0xFF, 0xFF, 0xA8);
constexpr TColor Topic_Color = RGB(0xD5, 0xD5, 0xFF);

// Choices of the Type combo. Modbus_Bit_Type treats both Status entries as bit types in the read
// list, but only Coil Status in the write list.
constexpr std::string_view Read_Types[] = {"Coil Status", "Input Status", "Holding Register",
                                           "Input Register"};
constexpr std::string_view Write_Types[] = {"Coil Status", "Holding Register"};

// The enable check box; a row with no Enable attribute reads "Y".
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
// A plain text cell with an optional check; the editor and missing-value policy keep the
// TTableColumn defaults.
constexpr TTableColumn Text(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}) {
  return {
      .Header = header, .Hint = hint, .Width = width, .Color = color, .Attribute = attribute, .Check = check};
}
// The Type combo, limited to the given items, refuses an empty choice with text id text.
constexpr TTableColumn Types(int header, int hint, int width, std::span<const std::string_view> items,
                             int text) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = Request_Color,
          .Attribute = "Type",
          .Combo_Fixed = items,
          .Check = Not_Empty(text)};
}
// Check boxes added in later versions of the file: "N" when a row lacks them.
constexpr TTableColumn Flag(int header, int hint, int width, TColor color, std::string_view attribute,
                            TMissingValue missing = TMissingValue::Default) {
  // Only the Default policy gets "N"; OnChange passes Required and so has no default text.
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = missing,
          .Default = missing == TMissingValue::Default ? "N" : ""};
}
// Bytes of the data array, refilled on show for the array's size.
constexpr TTableColumn Position(int header, int hint, int width) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = Place_Color,
          .Attribute = "Position",
          .Combo_Range = {{}, 0, 1499}};
}
// The start bit within one byte, 0 to 7.
constexpr TTableColumn Start_Bit(int header, int hint, int width) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = Place_Color,
          .Attribute = "Bit",
          .Combo_Range = {{}, 0, 7}};
}
// Hidden on show, and read as empty when a row lacks the attribute.
constexpr TTableColumn Topic(int header, int hint) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = 120,
          .Color = Topic_Color,
          .Hidden_On_Show = true,
          .Attribute = "Index_Topic",
          .Missing = TMissingValue::Empty};
}
constexpr TTableColumn Mnemonic(int header, int hint, int width) {
  return Text(header, hint, width, clWhite, "Mnemonic");
}

// Upper bound for PollTime and MaxError in every table. Read tables start PollTime at 1, while
// write tables allow 0.
constexpr int Max_Poll = 100000000;

// NPoint has no fixed range here because its limit depends on Type; Modbus_NPoint_Rule bounds it.
// Slave IDs run from 1 to 247 and addresses from 0 to 65535 in all four tables.
constexpr TTableColumn RTU_Read[] = {
    Row_Number_Column(3016),
    Enable(3017, 3043),
    Text(3018, 3044, 60, Request_Color, "Slave_ID", Int_Range(1, 247, 3069)),
    Types(3019, 3045, 115, Read_Types, 3070),
    Text(3020, 3046, 60, Request_Color, "Address", Int_Range(0, 65535, 3071)),
    Text(3021, 3047, 64, Request_Color, "NPoint"),
    Text(3022, 3048, 64, Poll_Color, "PollTime", Int_Range(1, Max_Poll, 3073)),
    Text(3023, 3049, 64, Poll_Color, "MaxError", Int_Range(0, Max_Poll, 3074)),
    Position(3024, 3050, 61),
    Start_Bit(3025, 3051, 64),
    Flag(3026, 3052, 40, Swap_Color, "Swap"),
    Flag(3090, 3092, 80, Swap_Color, "SwapWord"),
    Topic(3042, 3053),
    Mnemonic(3027, 3054, 120),
};

// Unlike the read table, this one has OnChange and OnCMD flags at columns 7 and 8. That shifts
// MaxError, Position and Bit to 9 to 11, and there is no Topic column, hence Topic = -1 in
// RTU_Write_Cols.
constexpr TTableColumn RTU_Write[] = {
    Row_Number_Column(3028),
    Enable(3029, 3055),
    Text(3030, 3056, 60, Request_Color, "Slave_ID", Int_Range(1, 247, 3079)),
    Types(3031, 3057, 115, Write_Types, 3080),
    Text(3032, 3058, 60, Request_Color, "Address", Int_Range(0, 65535, 3081)),
    Text(3033, 3059, 64, Request_Color, "NPoint"),
    Text(3034, 3060, 64, Poll_Color, "PollTime", Int_Range(0, Max_Poll, 3083)),
    Flag(3035, 3061, 68, Poll_Color, "OnChange", TMissingValue::Required),
    Flag(3036, 3062, 56, Poll_Color, "OnCMD"),
    Text(3037, 3063, 64, Poll_Color, "MaxError", Int_Range(0, Max_Poll, 3084)),
    Position(3038, 3064, 64),
    Start_Bit(3039, 3065, 64),
    Flag(3040, 3066, 40, Swap_Color, "Swap"),
    Flag(3091, 3093, 80, Swap_Color, "SwapWord"),
    Mnemonic(3041, 3067, 113),
};

// Both grids key on the slave ID column with a blank stop. Read and write differ in name, page,
// caption, section and columns, but share the row-prefix and delete-question texts.
constexpr TTableGrid RTU_Grids[] = {
    {.Name = "ACG_Modbus_Read",
     .Page = "TS_Modbus_Read",
     .Page_Caption = 3014,
     .Section = "Modbus_Read",
     .Columns = RTU_Read,
     .Rows = Modbus_Master_Rows,
     .Key_Column = RTU_Read_Cols.Slave_ID,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 3068,
     .Delete_Question = 3088},
    {.Name = "ACG_Modbus_Write",
     .Page = "TS_Modbus_Write",
     .Page_Caption = 3015,
     .Section = "Modbus_Write",
     .Columns = RTU_Write,
     .Rows = Modbus_Master_Rows,
     .Key_Column = RTU_Write_Cols.Slave_ID,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 3068,
     .Delete_Question = 3088},
};

// Same order as the RTU read table with IP_Address and Port inserted at 2 and 3, so every later
// index is two higher, as TCP_Read_Cols records.
constexpr TTableColumn TCP_Read[] = {
    Row_Number_Column(3108),
    Enable(3109, 3169),
    Text(3110, 3170, 101, Request_Color, "IP_Address"),
    Text(3111, 3171, 45, Request_Color, "Port", Int_Range(0, 65535, 3140)),
    Text(3112, 3172, 55, Request_Color, "Slave_ID", Int_Range(1, 247, 3141)),
    Types(3113, 3173, 100, Read_Types, 3142),
    Text(3114, 3174, 55, Request_Color, "Address", Int_Range(0, 65535, 3143)),
    Text(3115, 3175, 45, Request_Color, "NPoint"),
    Text(3116, 3176, 60, Poll_Color, "PollTime", Int_Range(1, Max_Poll, 3199)),
    Text(3117, 3177, 64, Poll_Color, "MaxError", Int_Range(0, Max_Poll, 3146)),
    Position(3118, 3178, 60),
    Start_Bit(3119, 3179, 60),
    Flag(3120, 3180, 40, Swap_Color, "Swap"),
    Flag(3200, 3202, 80, Swap_Color, "SwapWord"),
    Topic(3162, 3181),
    Mnemonic(3121, 3182, 140),
};

constexpr TTableColumn TCP_Write[] = {
    Row_Number_Column(3122),
    Enable(3123, 3183),
    Text(3124, 3184, 101, Request_Color, "IP_Address"),
    Text(3125, 3185, 45, Request_Color, "Port", Int_Range(0, 65535, 3151)),
    Text(3126, 3186, 55, Request_Color, "Slave_ID", Int_Range(1, 247, 3152)),
    Types(3127, 3187, 100, Write_Types, 3153),
    Text(3128, 3188, 55, Request_Color, "Address", Int_Range(0, 65535, 3154)),
    Text(3129, 3189, 45, Request_Color, "NPoint"),
    Text(3130, 3190, 60, Poll_Color, "PollTime", Int_Range(0, Max_Poll, 3156)),
    Flag(3131, 3191, 66, Poll_Color, "OnChange", TMissingValue::Required),
    Flag(3132, 3192, 56, Poll_Color, "OnCMD"),
    Text(3133, 3193, 62, Poll_Color, "MaxError", Int_Range(0, Max_Poll, 3157)),
    Position(3134, 3194, 55),
    Start_Bit(3135, 3195, 55),
    Flag(3136, 3196, 40, Swap_Color, "Swap"),
    Flag(3201, 3203, 80, Swap_Color, "SwapWord"),
    Mnemonic(3137, 3197, 150),
};

// These grids are keyed on the IP address rather than the slave ID.
constexpr TTableGrid TCP_Grids[] = {
    {.Name = "ACG_Modbus_Read",
     .Page = "TS_Modbus_Read",
     .Page_Caption = 3106,
     .Section = "Modbus_Read",
     .Columns = TCP_Read,
     .Rows = Modbus_Master_Rows,
     .Key_Column = TCP_Col_IP_Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 3138,
     .Delete_Question = 3161},
    {.Name = "ACG_Modbus_Write",
     .Page = "TS_Modbus_Write",
     .Page_Caption = 3107,
     .Section = "Modbus_Write",
     .Columns = TCP_Write,
     .Rows = Modbus_Master_Rows,
     .Key_Column = TCP_Col_IP_Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 3138,
     .Delete_Question = 3161},
};

} // namespace

// Both layouts reuse the same grid, page and section names, so what tells them apart is the file,
// root, version, columns and text ids.
const TTableLayout ModbusM_SetAccess_Layout{
    .Name = "ModbusM_SetAccess.xml",
    .Root = "EtherNetIP_to_Modbus",
    .Version = "1.001",
    .Grids = RTU_Grids,
};

const TTableLayout ModbusTCPM_SetAccess_Layout{
    .Name = "ModbusTCPM_SetAccess.xml",
    .Root = "PROFINET_Master_to_Modbus_TCP_Master",
    .Version = "1.005",
    .Grids = TCP_Grids,
};
