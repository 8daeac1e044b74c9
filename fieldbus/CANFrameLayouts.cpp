/*
 * Describes the CAN receive and transmit frame tables as constant layouts. Each grid column names
 * its header and hint text ids, editor, width, colour, XML attribute and missing-value rule. The
 * builders Flag, Text, Type and Byte fill a TTableColumn for each kind of column. Two exported
 * layouts tie each one-grid table to its file name, root element and version, and both grids share
 * the COBID key, blank-key stop and trimmed upper-case Y enable test.
 */
#include "fieldbus/CANFrameLayouts.h"

namespace {

// Background colours of the column groups: enable flags, key fields, timing fields and byte
// selectors.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Key_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Time_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Byte_Color = RGB(0xFC, 0xD6, 0xF4);

// The two fixed choices of the CAN type combo, in this order.
constexpr std::string_view CAN_Types[] = {CAN_Type_11_Bits, CAN_Type_29_Bits};

// The CAN readers give every missing attribute its default, empty unless the Part names one.
constexpr TTableColumn Flag(int header, int hint, int width, TColor color, std::string_view attribute,
                            std::string_view missing) {
  // A flag with an empty missing value gets TMissingValue::Empty; otherwise it gets Default with
  // that value. For example, "Enable" with "Y" gives Default "Y" and Reset Yes, while "OnChange"
  // with no value gives Empty and Reset Empty.
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = width,
          .Color = color,
          .Alignment = taCenter,
          .Attribute = attribute,
          .Missing = missing.empty() ? TMissingValue::Empty : TMissingValue::Default,
          .Default = missing,
          .Reset = attribute == "Enable" ? TResetValue::Yes : TResetValue::Empty};
}
// A plain text column with an optional check; "TimeOut" passes "0", so a missing time-out reads as
// 0.
constexpr TTableColumn Text(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}, std::string_view missing = {}) {
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = missing.empty() ? TMissingValue::Empty : TMissingValue::Default,
          .Default = missing,
          .Check = check};
}
// The CAN type combo list: 90 px wide, key colour, fixed choices from CAN_Types, and empty when
// missing.
constexpr TTableColumn Type(int header, int hint) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = 90,
          .Color = Key_Color,
          .Attribute = "CAN_Type",
          .Missing = TMissingValue::Empty,
          .Combo_Fixed = CAN_Types};
}
// "None", then the array's positions; the window moves the end to its array size on show.
constexpr TTableColumn Byte(int header, int hint, std::string_view attribute, int last) {
  // Receive bytes end their range at 1999 and transmit bytes at 3399.
  return {.Header = header,
          .Hint = hint,
          .Editor = edComboList,
          .Width = 48,
          .Color = Byte_Color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Range = {"None", 0, last}};
}

// Header hints after the language table: the time-out takes 3334, byte k 3334 + k, the
// description 3343 (3333 stands for no column).
constexpr TTableColumn Receive_Columns[] = {
    Row_Number_Column(3308),
    Flag(3309, 3329, 50, Enable_Color, "Enable", "Y"),
    Text(3310, 3330, 90, Key_Color, "COBID"),
    Type(3311, 3331),
    Text(3312, 3332, 70, Key_Color, "Dim", Int_Range(1, 8, 3347)),
    Text(3313, 3334, 75, Time_Color, "TimeOut", Int_Range(0, 100000000, 3348), "0"),
    Byte(3314, 3335, "Byte1", 1999),
    Byte(3315, 3336, "Byte2", 1999),
    Byte(3316, 3337, "Byte3", 1999),
    Byte(3317, 3338, "Byte4", 1999),
    Byte(3318, 3339, "Byte5", 1999),
    Byte(3319, 3340, "Byte6", 1999),
    Byte(3320, 3341, "Byte7", 1999),
    Byte(3321, 3342, "Byte8", 1999),
    Text(3322, 3343, 185, clWindow, "Mnemonic"),
};

// The type, OnChange, OnTimer and Time of an older row are completed by the window (its row hook).
constexpr TTableColumn Transmit_Columns[] = {
    Row_Number_Column(3408),
    Flag(3409, 3431, 50, Enable_Color, "Enable", "Y"),
    Text(3410, 3432, 90, Key_Color, "COBID"),
    Type(3411, 3433),
    Text(3412, 3434, 70, Key_Color, "Dim", Int_Range(1, 8, 3450)),
    Flag(3413, 3435, 65, Time_Color, "OnChange", {}),
    Flag(3462, 3463, 50, Time_Color, "OnCMD", "N"),
    Flag(3414, 3436, 55, Time_Color, "OnTimer", {}),
    Text(3415, 3437, 70, Time_Color, "Time", Int_Range(0, 100000000, 3451)),
    Byte(3416, 3438, "Byte1", 3399),
    Byte(3417, 3439, "Byte2", 3399),
    Byte(3418, 3440, "Byte3", 3399),
    Byte(3419, 3441, "Byte4", 3399),
    Byte(3420, 3442, "Byte5", 3399),
    Byte(3421, 3443, "Byte6", 3399),
    Byte(3422, 3444, "Byte7", 3399),
    Byte(3423, 3445, "Byte8", 3399),
    Text(3424, 3446, 110, clWindow, "Mnemonic"),
};

// Receive frames are keyed by the COBID column, stop at a blank key, and count a row as enabled by
// a trimmed upper-case Y. Ids 3344 and 3358 are the row prefix and delete question.
constexpr TTableGrid Receive_Grids[] = {{.Name = "ACG_CAN_Receive",
                                         .Columns = Receive_Columns,
                                         .Rows = CAN_Rows,
                                         .Key_Column = CAN_Col_CobID,
                                         .Key_Stop = TKeyStop::Blank,
                                         .Enable_Column = CAN_Col_Enable,
                                         .Enable_Test = TEnableTest::Trimmed_Upper_Y,
                                         .Row_Prefix = 3344,
                                         .Delete_Question = 3358}};

// Same keying as the receive grid; only the row prefix 3447 and delete question 3461 differ.
constexpr TTableGrid Transmit_Grids[] = {{.Name = "ACG_CAN_Transmit",
                                          .Columns = Transmit_Columns,
                                          .Rows = CAN_Rows,
                                          .Key_Column = CAN_Col_CobID,
                                          .Key_Stop = TKeyStop::Blank,
                                          .Enable_Column = CAN_Col_Enable,
                                          .Enable_Test = TEnableTest::Trimmed_Upper_Y,
                                          .Row_Prefix = 3447,
                                          .Delete_Question = 3461}};

} // namespace

// Each exported layout names its XML file, root element and version, and holds a single grid.
extern const TTableLayout CAN_Rec_Frames_Layout{
    .Name = "CAN_Rec_Frames.xml", .Root = "Receive_Frames", .Version = "1.000", .Grids = Receive_Grids};
extern const TTableLayout CAN_Send_Frames_Layout{
    .Name = "CAN_Send_Frames.xml", .Root = "Transmit_Frames", .Version = "1.000", .Grids = Transmit_Grids};
