/*
 * Describes the EtherNet/IP scanner table as constant data. It defines one grid of EIP_Rows rows
 * and fifteen columns, each giving header and hint text numbers, editor, width, colour and XML
 * attribute. A layout binds that grid to EtherNetIP_Master_Rules.xml under the root
 * EtherNetIP_Master_Access. Text and Header_Code build the two repeated column kinds. The grid's
 * key and enable columns are indexes taken from the header, so the order of Columns must stay in
 * step with the EIP_Col_ constants.
 */
#include "building_industrial/EtherNetIPLayout.h"

namespace {

// One colour per column group: enable, slave address, data ranges, connection values and the
// mnemonic.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Slave_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Data_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Connection_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Text_Color = RGB(0xFF, 0xFF, 0xA8);

constexpr std::string_view Header_Items[] = {"Default"};

// A missing attribute is an empty cell (Enable and the header codes have defaults).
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
// Combo cells whose only fixed choice is "Default", which is also what a missing attribute reads
// as.
constexpr TTableColumn Header_Code(int header, int hint, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboEdit,
          .Width = 110,
          .Color = Connection_Color,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "Default",
          .Combo_Fixed = Header_Items};
}

// Index 0 has no attribute and is reset to the row number, and Enable falls back to "N" when
// missing. The connection headers run 4141, 4147, 4142, 4148, so the screen shows the T_O instance
// and point first, then the O_T pair.
constexpr TTableColumn Columns[] = {
    {.Header = 4114, .Width = 40, .Reset = TResetValue::RowNumber},
    {.Header = 4115,
     .Hint = 4123,
     .Editor = edDataCheckBox,
     .Width = 50,
     .Color = Enable_Color,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "N",
     .Reset = TResetValue::Yes},
    Text(4116, 4124, 110, Slave_Color, "IP_Address"),
    Text(4117, 4125, 70, Data_Color, "Start_Input", Int_Range(0, 65535, 4133)),
    Text(4118, 4126, 70, Data_Color, "Num_Input", Int_Range(0, 65535, 4134)),
    Text(4119, 4127, 70, Data_Color, "Start_Output", Int_Range(0, 65535, 4135)),
    Text(4120, 4128, 70, Data_Color, "Num_Output", Int_Range(0, 65535, 4136)),
    Text(4121, 4129, 70, Data_Color, "Time_Poll", Int_Range(1, 100000000, 4137)),
    Text(4141, 4143, 90, Connection_Color, "Instance_T_O", Int_Range(0, 65535, 4145)),
    Text(4147, 4149, 110, Connection_Color, "Connection_Point_T_O", Int_Range(0, 65535, 4151)),
    Text(4142, 4144, 90, Connection_Color, "Instance_O_T", Int_Range(0, 65535, 4146)),
    Text(4148, 4150, 110, Connection_Color, "Connection_Point_O_T", Int_Range(0, 65535, 4152)),
    Header_Code(4153, 4155, "Dim_Header_T_O"),
    Header_Code(4154, 4156, "Dim_Header_O_T"),
    Text(4122, 4130, 150, Text_Color, "Mnemonic"),
};

// The first row with a blank IP Address ends the table for the check and the writer alike,
// enabled or not.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG",
     .Columns = Columns,
     .Rows = EIP_Rows,
     .Key_Column = EIP_Col_IP,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = EIP_Col_Enable,
     .Enable_Test = TEnableTest::Trimmed_Upper_Y,
     .Row_Prefix = 4131,
     .Delete_Question = 4140},
};

} // namespace

const TTableLayout EtherNetIP_Master_Rules_Layout{.Name = "EtherNetIP_Master_Rules.xml",
                                                  .Root = "EtherNetIP_Master_Access",
                                                  .Version = "1.000",
                                                  .Grids = Grids};
