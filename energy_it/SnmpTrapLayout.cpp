/*
 * Declares the two SNMP trap tables, read and write, as constant column data. Each table sits on
 * its own page and is saved under its own section of SNMP_Trap.xml: SNMP_Trap_Read and
 * SNMP_Trap_Write, the sections that MIB_Variables_Of reads back. The builders give every column
 * of one kind the same editor, width, color and missing-value rule. The read table adds trigger
 * flags and a time, which the write table lacks.
 */
#include "energy_it/SnmpTrapLayout.h"

#include "energy_it/SnmpTrapTexts.h"

namespace {

constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Variable_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Trigger_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Name_Color = RGB(0xFF, 0xFF, 0xA8);

constexpr std::string_view Communities[] = {"public", "private"};
// The item order differs from the manager table's; the MIB reader matches the stored text against
// INT with SameText, not by position.
constexpr std::string_view Types[] = {"Int", "String"};
// Adds two division entries beyond the manager table's four conversions.
constexpr std::string_view Conversions[] = {"None",        "Float",      "Float * 10",
                                            "Float * 100", "Float / 10", "Float / 100"};

// A row without Enable reads Y, so such a row counts as enabled.
constexpr TTableColumn Enable(int header, int hint) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 50,
          .Color = Enable_Color,
          .Alignment = taCenter,
          .Attribute = "Enable",
          .Missing = TMissingValue::Default,
          .Default = "Y",
          .Reset = TResetValue::Yes};
}
constexpr TTableColumn Plain(int header, int hint, int width, TColor color, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty};
}
constexpr TTableColumn List(int header, int hint, int width, TColor color, std::string_view attribute,
                            std::span<const std::string_view> items, TEditorType editor = edComboList) {
  return {.Header = header,
          .Hint = hint,
          .Editor = editor,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Fixed = items};
}
// A combo over the integers 0 to `to`: 1439 for Position and 7 for Bit.
constexpr TTableColumn Range(int header, int hint, int width, std::string_view attribute, int to) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = width,
          .Color = Place_Color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Range = {{}, 0, to}};
}
// Trigger check boxes that read N when a row lacks them; only the read table has them.
constexpr TTableColumn Flag(int header, int hint, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 65,
          .Color = Trigger_Color,
          .Alignment = taCenter,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "N"};
}
// A row without Conversion reads None.
constexpr TTableColumn Conversion(int header, int hint) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = 90,
          .Color = Place_Color,
          .Attribute = "Conversion",
          .Missing = TMissingValue::Default,
          .Default = "None",
          .Combo_Fixed = Conversions};
}

// The Description column's text becomes the variable's MIB object name, so it must pass
// MIB_Refusal; an empty description gets a numbered default name.
constexpr TTableColumn Read_Columns[] = {
    Row_Number_Column(6216),
    Enable(6217, 6239),
    List(6218, 6240, 120, Variable_Color, "Community_Name", Communities, edComboEdit),
    List(6219, 6241, 60, Variable_Color, "Type", Types),
    Flag(6220, 6242, "On_Change"),
    Flag(6221, 6243, "On_Command"),
    Flag(6222, 6244, "On_Timer"),
    Plain(6223, 6245, 80, Trigger_Color, "Time"),
    Range(6224, 6246, 70, "Position", 1439),
    Range(6225, 6247, 60, "Bit", 7),
    Plain(6226, 6248, 100, Place_Color, "NumBits"),
    Plain(6227, 6249, 120, Name_Color, "Description"),
    Plain(6228, 6250, 110, Name_Color, "IP_Address"),
    Conversion(6281, 6283),
    Plain(6229, 6251, 150, clWindow, "Mnemonic"),
};

// The same columns without the trigger flags and Time, so its entries sit at different positions
// from the read table's.
constexpr TTableColumn Write_Columns[] = {
    Row_Number_Column(6230),
    Enable(6231, 6252),
    List(6232, 6253, 120, Variable_Color, "Community_Name", Communities, edComboEdit),
    List(6233, 6254, 60, Variable_Color, "Type", Types),
    Range(6234, 6255, 70, "Position", 1439),
    Range(6235, 6256, 60, "Bit", 7),
    Plain(6236, 6257, 100, Place_Color, "NumBits"),
    Plain(6237, 6258, 120, Name_Color, "Description"),
    Conversion(6282, 6284),
    Plain(6238, 6259, 250, clWindow, "Mnemonic"),
};

// Each grid names its own page and section and keys on its own community constant (srCommunity or
// swCommunity). Both grids share the row count, the error-row text and the delete question.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG_SNMP_Read",
     .Page = "TS_SNMP_Read",
     .Page_Caption = Txt_SNMP_Read_Sheet,
     .Section = "SNMP_Trap_Read",
     .Columns = Read_Columns,
     .Rows = SNMP_Trap_Rows,
     .Key_Column = srCommunity,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = srEnable,
     .Enable_Test = TEnableTest::Trimmed_Upper_Y,
     .Row_Prefix = Txt_SNMP_Trap_Error_Row,
     .Delete_Question = Txt_SNMP_Trap_Delete_Row},
    {.Name = "ACG_SNMP_Write",
     .Page = "TS_SNMP_Write",
     .Page_Caption = Txt_SNMP_Write_Sheet,
     .Section = "SNMP_Trap_Write",
     .Columns = Write_Columns,
     .Rows = SNMP_Trap_Rows,
     .Key_Column = swCommunity,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = swEnable,
     .Enable_Test = TEnableTest::Trimmed_Upper_Y,
     .Row_Prefix = Txt_SNMP_Trap_Error_Row,
     .Delete_Question = Txt_SNMP_Trap_Delete_Row},
};

} // namespace

// The read and write sections sit under one SNMP_Trap root element.
const TTableLayout SNMP_Trap_Layout{
    .Name = "SNMP_Trap.xml", .Root = "SNMP_Trap", .Version = "1.000", .Grids = Grids};
