/*
 * Describes the KNX table for the generic table editor: one grid of KNX_Rows rows whose columns
 * give header and hint text numbers, width, colour, editor, the XML attribute each cell is stored
 * in and what a row lacking that attribute gets. Text and Flag build the repeated column shapes.
 * Columns lists them in the order the header's KNX_Col_ constants name, and Grids binds that list
 * to the section KNX_in_Write. KNX_SetAccess_Layout ties the grid to its file, root and version.
 */
#include "building_industrial/KNXLayout.h"

namespace {

// Background colours group the columns: enable, addresses, telegram data, triggers and flags, and
// placement in the data array.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Address_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Data_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Trigger_Color = RGB(0xFF, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);

// Offered by the APCI combo; the APCI rule accepts these in any case, or a number from 0 to 1023.
constexpr std::string_view APCI_Items[] = {"Read", "Write"};
// A row without the attribute gets None, and the format rule rejects only a blank cell.
constexpr std::string_view Formats[] = {
    "None",          "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int", "Float16 to Float32",
    "Float16 to Int"};

constexpr TTableColumn Text(int header, int hint, int width, TColor color, std::string_view attribute) {
  return {.Header = header, .Hint = hint, .Width = width, .Color = color, .Attribute = attribute};
}
// Only when `missing` is Default does a row lacking the attribute get N; otherwise the default
// text is empty. Here that holds for On_Command and On_Timer only.
constexpr TTableColumn Flag(int header, int hint, std::string_view attribute,
                            TMissingValue missing = TMissingValue::Required) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 60,
          .Color = Trigger_Color,
          .Attribute = attribute,
          .Missing = missing,
          .Default = missing == TMissingValue::Default ? "N" : ""};
}

// Index 0 is the row number, so each entry's position must stay equal to its KNX_Col_ constant,
// which the rules use. Position offers 0..1499, one less than KNX_Max_Num_Byte. Bit_Mode carries
// No as well as 0..7, matching the rule that accepts No or 0..7. TimeOut defaults to 0, inside its
// rule's range.
constexpr TTableColumn Columns[] = {
    {.Header = 4514, .Width = 40, .Reset = TResetValue::RowNumber},
    {.Header = 4515,
     .Hint = 4531,
     .Editor = edDataCheckBox,
     .Width = 50,
     .Color = Enable_Color,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "Y",
     .Reset = TResetValue::Yes},
    Text(4516, 4532, 80, Address_Color, "Source_Address"),
    Text(4517, 4533, 80, Address_Color, "Destination_Address"),
    {.Header = 4518,
     .Hint = 4534,
     .Editor = edComboEdit,
     .Width = 60,
     .Color = Data_Color,
     .Attribute = "APCI",
     .Combo_Fixed = APCI_Items},
    {.Header = 4519,
     .Hint = 4535,
     .Editor = edComboList,
     .Width = 70,
     .Color = Data_Color,
     .Attribute = "Priority",
     .Missing = TMissingValue::Default,
     .Default = "Normal",
     .Combo_Fixed = KNX_Priorities},
    {.Header = 4520,
     .Hint = 4536,
     .Editor = edComboList,
     .Width = 120,
     .Color = Data_Color,
     .Attribute = "Format",
     .Missing = TMissingValue::Default,
     .Default = "None",
     .Combo_Fixed = Formats},
    {.Header = 4561,
     .Hint = 4563,
     .Width = 80,
     .Color = Data_Color,
     .Attribute = "MultiplicationFactor",
     .Missing = TMissingValue::Empty},
    Flag(4521, 4537, "Extended"),
    Flag(4522, 4538, "ReTest"),
    Flag(4523, 4540, "On_Command", TMissingValue::Default),
    Flag(4524, 4541, "On_Change"),
    Flag(4525, 4542, "On_Timer", TMissingValue::Default),
    Text(4526, 4543, 70, Trigger_Color, "Poll_Time"),
    {.Header = 4527,
     .Hint = 4544,
     .Editor = edComboList,
     .Width = 60,
     .Color = Place_Color,
     .Attribute = "Position",
     .Combo_Range = {{}, 0, 1499}},
    {.Header = 4528,
     .Hint = 4545,
     .Editor = edComboList,
     .Width = 60,
     .Color = Place_Color,
     .Attribute = "Bit_Mode",
     .Combo_Range = {"No", 0, 7}},
    Text(4529, 4546, 60, Place_Color, "Length"),
    {.Header = 4562,
     .Hint = 4564,
     .Width = 96,
     .Color = Place_Color,
     .Attribute = "TimeOut",
     .Missing = TMissingValue::Default,
     .Default = "0"},
    Text(4530, 4547, 150, Place_Color, "Mnemonic"),
};

// The one grid is keyed by the Source column (KNX_Col_Source), and column 1 decides whether a row
// is enabled.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG_KNX_in_Write",
     .Section = "KNX_in_Write",
     .Columns = Columns,
     .Rows = KNX_Rows,
     .Key_Column = KNX_Col_Source,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = KNX_Col_Enable,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 4548,
     .Delete_Question = 4560},
};

} // namespace

// The root keeps the name the gateway's firmware reads, although the file holds the KNX table.
const TTableLayout KNX_SetAccess_Layout{
    .Name = "KNX_SetAccess.xml", .Root = "BACnet_to_KNX", .Version = "1.002", .Grids = Grids};
