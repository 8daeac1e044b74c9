/*
 * Describes the two BACnet client grids, read requests and write requests, as constant column
 * tables, and the file BACnet_Master_Access.xml that stores them. Small builder functions turn a
 * header text number, width and colour into one kind of TTableColumn: row number, enable box, free
 * text, fixed list, flag, numeric range or hidden option. Each grid lists its columns in the order
 * of the BACnetRead or BACnetWrite column numbers that the checks and the EDE import index by. The
 * grids array follows the order BACnet_Read_Grid, then BACnet_Write_Grid.
 */
#include "building_industrial/BACnetAccessLayout.h"

#include "building_industrial/BACnetClientChecks.h"

namespace {

// Background colours group the columns: the enable box, the object fields, the routed destination,
// polling, and the place of the value in the data array (Position, StartBit); Mnemonic keeps
// clWindow.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Object_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Route_Color = RGB(0xFF, 0xFF, 0xA8);
constexpr TColor Poll_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);

// Upper-cased, these spellings are the names Check_Object_Type matches, and the EDE import writes
// the same strings, so imported rows pass the check.
constexpr std::string_view Read_Objects[] = {
    "Accumulator",   "Multi-State Input",  "Multi-State Output",     "Multi-State Value", "Analog Input",
    "Analog Output", "Analog Value",       "Binary Input",           "Binary Output",     "Binary Value",
    "Integer Value", "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone"};
// The input-only types and Accumulator are left out; Check_Object_Type with write set rejects them
// as well.
constexpr std::string_view Write_Objects[] = {
    "Multi-State Output", "Multi-State Value", "Analog Output",      "Analog Value",          "Binary Output",
    "Binary Value",       "Integer Value",     "Large Analog Value", "Positive Integer Value"};
// The bracketed number is part of the text Check_Property compares, so a changed spelling here
// must change there too.
constexpr std::string_view Read_Properties[] = {
    "Present Value (85)", "Object Identifier (75)", "Units (117)",      "Scale (187)",
    "PreScale (185)",     "Polarity (84)",          "Event State (36)", "Status Flags (111)",
    "Object Type (79)",   "Number of States (74)"};
constexpr std::string_view Write_Properties[] = {"Present Value (85)"};
constexpr std::string_view Data_Types[] = {"Null",       "Boolean",    "Unsigned Int", "Signed Int",
                                           "Real",       "Double",     "Octet String", "Character String",
                                           "Bit String", "Enumerated", "Date",         "Time",
                                           "Object ID"};
// In the checks, 1, 2 and 6 each select a fixed address form, and M1..M8 select an address of that
// many comma-separated bytes.
constexpr std::string_view Lengths[] = {"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"};
// Choices for the hidden Conversion column; the read grid gets Read_Conversions and the write grid
// gets Write_Conversions.
constexpr std::string_view Read_Conversions[] = {"None", "Float to Int", "(Float to Int) * 10",
                                                 "(Float to Int) * 100"};
constexpr std::string_view Write_Conversions[] = {"None", "Int to Float", "(Int to Float) / 10",
                                                  "(Int to Float) / 100"};

// Carries no Attribute; TResetValue::RowNumber refills it with the row's own number.
constexpr TTableColumn Number(int header) {
  return {.Header = header, .Width = 36, .Reset = TResetValue::RowNumber};
}
// A row that lacks the attribute reads as "Y", yet the save check only treats a cell that is
// exactly "Y" as enabled.
constexpr TTableColumn Enable(int header) {
  return {.Header = header,
          .Editor = edDataCheckBox,
          .Width = 46,
          .Color = Enable_Color,
          .Attribute = "Enable",
          .Missing = TMissingValue::Default,
          .Default = "Y",
          .Reset = TResetValue::Yes};
}
// A stored value that a row may lack: the cell stays empty.
constexpr TTableColumn Text(int header, int width, TColor color, std::string_view attribute) {
  return {.Header = header,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty};
}
// Object Type and Property use edComboEdit, and their checks also accept numbers outside the list;
// the other lists use edComboList.
constexpr TTableColumn List(int header, TEditorType editor, int width, TColor color,
                            std::string_view attribute, std::span<const std::string_view> items) {
  return {.Header = header,
          .Editor = editor,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Fixed = items};
}
// The missing value defaults to "N", unlike Enable's "Y", and no reset value is set.
constexpr TTableColumn Flag(int header, int width, TColor color, std::string_view attribute) {
  return {.Header = header,
          .Editor = edDataCheckBox,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "N"};
}
constexpr TTableColumn Range(int header, int width, std::string_view attribute, int to) {
  return {.Header = header,
          .Editor = edComboList,
          .Width = width,
          .Color = Place_Color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Range = {{}, 0, to}};
}
// Kept in the grid for the family's other models, never shown or stored here.
constexpr TTableColumn Swap(int header) {
  return {.Header = header, .Editor = edDataCheckBox, .Width = 40, .Hidden_On_Show = true};
}
// Like Swap, hidden on show and without an Attribute.
constexpr TTableColumn Conversion(int header, std::span<const std::string_view> items) {
  return {
      .Header = header, .Editor = edComboList, .Width = 120, .Hidden_On_Show = true, .Combo_Fixed = items};
}

// The order must match the BACnetRead enum, because cells are addressed by those numbers; the
// static_assert below only catches a wrong count, not two swapped columns.
constexpr TTableColumn Read_Columns[] = {
    Number(1308),
    Enable(1390),
    Text(1309, 100, Object_Color, "IP_Address_Slave_ID"),
    List(1311, edComboEdit, 130, Object_Color, "Object_Type", Read_Objects),
    Text(1312, 76, Object_Color, "Instance"),
    List(1313, edComboEdit, 140, Object_Color, "Property", Read_Properties),
    Text(1314, 46, Object_Color, "NumByte"),
    Flag(1362, 52, Route_Color, "Enable_Destination"),
    Text(1363, 50, Route_Color, "Destination_Network"),
    List(1364, edComboList, 46, Route_Color, "Destination_Length", Lengths),
    Text(1365, 110, Route_Color, "Destination_Address"),
    Text(1315, 64, Poll_Color, "PollTime"),
    Text(1316, 54, Poll_Color, "MaxError"),
    Range(1317, 60, "Position", 1439),
    Range(1318, 56, "StartBit", 7),
    Swap(1360),
    Conversion(1380, Read_Conversions),
    Text(1319, 160, clWindow, "Mnemonic"),
};
static_assert(std::size(Read_Columns) == BACnetRead::Count);

// Same scheme for writes in BACnetWrite order, adding Data_Type, Priority and the OnChange and
// OnTimer flags.
constexpr TTableColumn Write_Columns[] = {
    Number(1320),
    Enable(1391),
    Text(1321, 100, Object_Color, "IP_Address_Slave_ID"),
    List(1323, edComboEdit, 130, Object_Color, "Object_Type", Write_Objects),
    List(1324, edComboList, 100, Object_Color, "Data_Type", Data_Types),
    Text(1325, 76, Object_Color, "Instance"),
    List(1326, edComboEdit, 130, Object_Color, "Property", Write_Properties),
    Text(1327, 50, Object_Color, "Priority"),
    Text(1328, 46, Object_Color, "NumByte"),
    Flag(1366, 52, Route_Color, "Enable_Destination"),
    Text(1367, 50, Route_Color, "Destination_Network"),
    List(1368, edComboList, 46, Route_Color, "Destination_Length", Lengths),
    Text(1369, 110, Route_Color, "Destination_Address"),
    Flag(1329, 52, Poll_Color, "OnChange"),
    Flag(1330, 46, Poll_Color, "OnTimer"),
    Text(1331, 64, Poll_Color, "PollTime"),
    Text(1332, 54, Poll_Color, "MaxError"),
    Range(1333, 60, "Position", 1439),
    Range(1334, 56, "StartBit", 7),
    Swap(1361),
    Conversion(1381, Write_Conversions),
    Text(1335, 160, clWindow, "Mnemonic"),
};
static_assert(std::size(Write_Columns) == BACnetWrite::Count);

// Each grid allows BACnet_Client_Rows rows, ends at the first blank address and treats a row as
// enabled when its trimmed cell is "Y". Row_Prefix equals the header's error-row text for that
// table, and both grids share the delete question Txt_BACnet_Delete_Row.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG1",
     .Page = "TS_BACnet_Read",
     .Page_Caption = 1306,
     .Section = "BACnet_Read",
     .Columns = Read_Columns,
     .Rows = BACnet_Client_Rows,
     .Key_Column = BACnetRead::Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = BACnetRead::Enable,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 1337,
     .Delete_Question = 1336},
    {.Name = "ACG2",
     .Page = "TS_BACnet_Write",
     .Page_Caption = 1307,
     .Section = "BACnet_Write",
     .Columns = Write_Columns,
     .Rows = BACnet_Client_Rows,
     .Key_Column = BACnetWrite::Address,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = BACnetWrite::Enable,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = 1346,
     .Delete_Question = 1336},
};

} // namespace

// The exported layout: the file name, root element and version of the stored tables, together with
// both grids.
const TTableLayout BACnet_Master_Access_Layout{
    .Name = "BACnet_Master_Access.xml", .Root = "BACnet_Master_Access", .Version = "1.001", .Grids = Grids};
