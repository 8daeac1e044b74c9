/*
 * Describes the table file OPC_UA_Server.xml for the shared table reader and writer, and gives
 * each OPC UA server type its fixed byte length. The single grid "ASG" keeps its rows in section
 * OPC_UA_Server_Variables, with osType as its key column.
 */
#include "energy_it/OpcUaServerLayout.h"

namespace {

// Entries follow TOPCUAServerColumn: index 0 is the row number, then osEnable at 1 through
// osMnemonic at 7. Only Enable has a default, "Y", when its attribute is absent; the other
// attributes read as empty.
constexpr TTableColumn Columns[] = {
    {.Header = 5814, .Width = 40, .Reset = TResetValue::RowNumber},
    {.Header = 5815,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "Y",
     .Reset = TResetValue::Yes},
    {.Header = 5816, .Attribute = "Type", .Missing = TMissingValue::Empty},
    {.Header = 5817, .Attribute = "Position", .Missing = TMissingValue::Empty},
    {.Header = 5818, .Attribute = "Length", .Missing = TMissingValue::Empty},
    {.Header = 5819, .Attribute = "Name", .Missing = TMissingValue::Empty},
    {.Header = 5829, .Attribute = "ReadWrite", .Missing = TMissingValue::Empty},
    {.Header = 5820, .Attribute = "Mnemonic", .Missing = TMissingValue::Empty},
};

constexpr TTableGrid Grids[] = {{.Name = "ASG",
                                 .Section = "OPC_UA_Server_Variables",
                                 .Columns = Columns,
                                 .Rows = OPC_UA_Server_Rows,
                                 .Key_Column = osType,
                                 .Key_Stop = TKeyStop::Blank}};

struct TNamedLength {
  std::string_view Type;
  TOPC_UA_Server_Length Length;
};
constexpr TNamedLength Lengths[] = {
    {"Boolean", {"1", true}},      {"Signed Byte", {"1", true}}, {"Byte", {"1", true}},
    {"Int16", {"2", true}},        {"UInt16", {"2", true}},      {"Int32", {"4", true}},
    {"UInt32", {"4", true}},       {"Float", {"4", true}},       {"Int64", {"8", true}},
    {"UInt64", {"8", true}},       {"Double", {"8", true}},      {"String", {"10", false}},
    {"ByteString", {"10", false}},
};

} // namespace

const TTableLayout OPC_UA_Server_Layout{
    .Name = "OPC_UA_Server.xml", .Root = "OPC_UA_Server", .Version = "1.000", .Grids = Grids};

const TOPC_UA_Server_Length* OPC_UA_Server_Length_Of(std::string_view Type) {
  // Type names are compared exactly, letter case included. "Float" gives "4" read-only, "String"
  // gives "10" editable, and an unknown type gives nullptr.
  for (const TNamedLength& l : Lengths)
    if (l.Type == Type) return &l.Length;
  return nullptr;
}
