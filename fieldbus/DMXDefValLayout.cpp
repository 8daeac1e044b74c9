/*
 * Describes one grid of DMX_Max_Channels rows: the channel number, a default value checked against
 * 0 .. 255, and a mnemonic.
 */
#include "fieldbus/DMXDefValLayout.h"

namespace {

// The first column names no attribute and is reset to the row number. An absent Default_Value
// shows "0" and a reset sets it to zero.
constexpr TTableColumn Columns[] = {
    {.Header = 4006, .Width = 100, .Reset = TResetValue::RowNumber},
    {.Header = 4007,
     .Hint = 4009,
     .Width = 100,
     .Color = RGB(0xE0, 0xFA, 0xFE),
     .Attribute = "Default_Value",
     .Missing = TMissingValue::Default,
     .Default = "0",
     .Reset = TResetValue::Zero,
     .Check = Int_Range(0, 255, 4012)},
    {.Header = 4008, .Hint = 4010, .Width = 250, .Attribute = "Mnemonic", .Missing = TMissingValue::Empty},
};

// The channel number is the row's place in the file: no key, every channel written.
constexpr TTableGrid Grids[] = {
    {.Name = "ACG_DMX_Def_Val", .Columns = Columns, .Rows = DMX_Max_Channels, .Row_Prefix = 4011},
};

} // namespace

// Unlike the CANopen layouts, this one names "Row" as the element of each row.
const TTableLayout DMX_Default_Values_Layout{
    .Name = "DMX_Default_Values.xml",
    .Root = "DMX_Default_Values",
    .Version = "1.000",
    .Row_Element = "Row",
    .Grids = Grids,
};
