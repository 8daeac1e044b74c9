/*
 * Describes, as constant data for the generic table code, the two BACnet server grids and their
 * XML file: one grid for the objects clients read, one for those they write. Each grid has the
 * eight columns of BACnetServer's enum. Columns builds a column from its index, so Read_Columns
 * and Write_Columns must follow that enum, which Check_BACnet_Server_Tables also uses to find
 * cells. Both grids stop at the first blank Data Type, the same stop the checks use.
 */
#include "building_industrial/BACnetSlaveLayout.h"

#include "building_industrial/BACnetServerChecks.h"

namespace {

// The cell colours group the columns: the object's type, its unit, and its place in the data
// array, shared by Position, Start Bit and Length.
constexpr TColor Object_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Unit_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);

constexpr std::string_view Read_Types[] = {
    "Analog Input",       "Analog Value",  "Binary Input",      "Binary Value",      "Positive Integer Value",
    "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value", "Life Safety Point",
    "Life Safety Zone",   "Access Door",   "Accumulator"};
constexpr std::string_view Write_Types[] = {"Analog Out",    "Analog Value",           "Binary Out",
                                            "Binary Value",  "Positive Integer Value", "Large Analog Value",
                                            "Integer Value", "Multi State Output",     "Multi State Value",
                                            "Access Door"};

// This editor writes every value: a row without one is shown with the cell empty and a warning.
constexpr TTableColumn Text(int header, int width, TColor color, std::string_view attribute) {
  return {.Header = header, .Width = width, .Color = color, .Attribute = attribute};
}

// Column i takes header first plus i, so the read headers are 1516 to 1523 and the write headers
// 1524 to 1531, just before the shared row prefix 1532.
constexpr TTableColumn Columns(int first, std::span<const std::string_view> types, int i) {
  switch (i) {
  case BACnetServer::N:
    return {.Header = first, .Width = 40, .Reset = TResetValue::RowNumber};
  case BACnetServer::Data_Type:
    return {.Header = first + 1,
            .Editor = edComboList,
            .Width = 150,
            .Color = Object_Color,
            .Attribute = "Data_Type",
            .Combo_Fixed = types};
  case BACnetServer::Eng_Unit:
    return Text(first + 2, 70, Unit_Color, "Eng_Unit");
  case BACnetServer::Position:
    return {.Header = first + 3,
            .Editor = edComboList,
            .Width = 64,
            .Color = Place_Color,
            .Attribute = "Position",
            .Combo_Range = {{}, 0, BACnet_Server_Array_Bytes - 1}};
  case BACnetServer::Start_Bit:
    return {.Header = first + 4,
            .Editor = edComboList,
            .Width = 60,
            .Color = Place_Color,
            .Attribute = "Bit",
            .Combo_Range = {{}, 0, 7}};
  case BACnetServer::Length:
    return Text(first + 5, 56, Place_Color, "Length");
  case BACnetServer::Swap:
    // Hidden, yet kept and stored: files of older versions carry it.
    return {.Header = first + 6,
            .Editor = edDataCheckBox,
            .Width = 44,
            .Hidden_On_Show = true,
            .Attribute = "Swap",
            .Missing = TMissingValue::Default,
            .Default = "N"};
  // Mnemonic, and any index past the enum, takes the last header.
  default:
    return Text(first + 7, 240, clWindow, "Mnemonic");
  }
}

constexpr TTableColumn Read_Columns[] = {Columns(1516, Read_Types, 0), Columns(1516, Read_Types, 1),
                                         Columns(1516, Read_Types, 2), Columns(1516, Read_Types, 3),
                                         Columns(1516, Read_Types, 4), Columns(1516, Read_Types, 5),
                                         Columns(1516, Read_Types, 6), Columns(1516, Read_Types, 7)};
constexpr TTableColumn Write_Columns[] = {Columns(1524, Write_Types, 0), Columns(1524, Write_Types, 1),
                                          Columns(1524, Write_Types, 2), Columns(1524, Write_Types, 3),
                                          Columns(1524, Write_Types, 4), Columns(1524, Write_Types, 5),
                                          Columns(1524, Write_Types, 6), Columns(1524, Write_Types, 7)};
// Only the read array is checked against the enum count; both arrays are built from indices 0 to
// 7.
static_assert(std::size(Read_Columns) == BACnetServer::Count);

// The grids sit in the order that BACnet_In_Read_Grid and BACnet_In_Write_Grid number them. Rows
// 2000 equals BACnet_Server_Rows(false); the checks' limit can be lower, 1000 with long
// descriptions.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG_BACnet_in_Read",
     .Page = "TS_BACnet_in_Read",
     .Page_Caption = 1508,
     .Section = "BACnet_in_Read",
     .Columns = Read_Columns,
     .Rows = 2000,
     .Key_Column = BACnetServer::Data_Type,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 1532,
     .Delete_Question = 1560},
    {.Name = "ACG_BACnet_in_Write",
     .Page = "TS_BACnet_in_Write",
     .Page_Caption = 1509,
     .Section = "BACnet_in_Write",
     .Columns = Write_Columns,
     .Rows = 2000,
     .Key_Column = BACnetServer::Data_Type,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 1532,
     .Delete_Question = 1560},
};

} // namespace

// Both grids go into BACnet_Slave_SetAccess.xml under the root BACnet_to_Modbus, each in its own
// Section.
const TTableLayout BACnet_Slave_SetAccess_Layout{
    .Name = "BACnet_Slave_SetAccess.xml", .Root = "BACnet_to_Modbus", .Version = "1.000", .Grids = Grids};
