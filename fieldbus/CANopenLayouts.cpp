/*
 * Holds the column tables and grid descriptions of the three CANopen files as constant data. Each
 * file has two grids, a receive or read page and a transmit or write page. Each column gives its
 * header, hint and error text numbers, width, colour, XML attribute and an optional integer range
 * check. The column constants of CANopenLayouts.h are positions in these arrays, so inserting or
 * moving a column shifts every constant after it.
 */
#include "fieldbus/CANopenLayouts.h"

namespace {

// By use below: Key_Color marks identifying cells, Address_Color byte addresses, and Time_Color
// times and check boxes.
constexpr TColor Key_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Address_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Time_Color = RGB(0xA8, 0xFF, 0xA8);

// The CANopen files have no defaults: a missing attribute is an empty cell.
constexpr TTableColumn Cell(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}) {
  // Fields not named here, such as the editor, alignment and reset, keep the defaults of
  // TTableColumn.
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Check = check};
}
// Check-box columns have a fixed width of 68, are centred and carry no column check of their own,
// so only the row rules could judge their text.
constexpr TTableColumn Check_Box(int header, int hint, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 68,
          .Color = Time_Color,
          .Alignment = taCenter,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty};
}

// Row number at 0, COB-ID at 1 (0 .. 2047), Dimension at 2 (1 .. 8), Address_B1 .. B8 at 3 .. 10
// and TimeOut at 11 match PDO_Col_*. The address cells carry no column check here.
constexpr TTableColumn PDO_Receive_Columns[] = {
    Row_Number_Column(3516),
    Cell(3517, 3543, 65, Key_Color, "COB-ID", Int_Range(0, 2047, 3569)),
    Cell(3518, 3544, 65, Key_Color, "Dimension", Int_Range(1, 8, 3570)),
    Cell(3519, 3545, 45, Address_Color, "Address_B1"),
    Cell(3520, 3546, 45, Address_Color, "Address_B2"),
    Cell(3521, 3547, 45, Address_Color, "Address_B3"),
    Cell(3522, 3548, 45, Address_Color, "Address_B4"),
    Cell(3523, 3549, 45, Address_Color, "Address_B5"),
    Cell(3524, 3550, 45, Address_Color, "Address_B6"),
    Cell(3525, 3551, 45, Address_Color, "Address_B7"),
    Cell(3526, 3552, 45, Address_Color, "Address_B8"),
    Cell(3527, 3553, 65, Time_Color, "TimeOut", Int_Range(0, 65535, 3579)),
    Cell(3528, 3554, 173, clWhite, "Mnemonic"),
};

// This table matches the receive table up to column 11, where Send_Time allows 0 .. 100000000.
// On_Change at 12 moves the Mnemonic to 13.
constexpr TTableColumn PDO_Transmit_Columns[] = {
    Row_Number_Column(3529),
    Cell(3530, 3555, 65, Key_Color, "COB-ID", Int_Range(0, 2047, 3580)),
    Cell(3531, 3556, 65, Key_Color, "Dimension", Int_Range(1, 8, 3581)),
    Cell(3532, 3557, 45, Address_Color, "Address_B1"),
    Cell(3533, 3558, 45, Address_Color, "Address_B2"),
    Cell(3534, 3559, 45, Address_Color, "Address_B3"),
    Cell(3535, 3560, 45, Address_Color, "Address_B4"),
    Cell(3536, 3561, 45, Address_Color, "Address_B5"),
    Cell(3537, 3562, 45, Address_Color, "Address_B6"),
    Cell(3538, 3563, 45, Address_Color, "Address_B7"),
    Cell(3539, 3564, 45, Address_Color, "Address_B8"),
    Cell(3540, 3565, 65, Time_Color, "Send_Time", Int_Range(0, 100000000, 3590)),
    Check_Box(3541, 3566, "On_Change"),
    Cell(3542, 3567, 105, clWhite, "Mnemonic"),
};

// The order gives PDO_Receive_Grid 0 and PDO_Transmit_Grid 1. Both grids key on the COB-ID column
// and share the row prefix 3568 and the delete question 3591.
constexpr TTableGrid PDO_Grids[] = {
    {.Name = "sga",
     .Page = "TS_Receive_PDO",
     .Page_Caption = 3514,
     .Section = "Receive_PDO",
     .Columns = PDO_Receive_Columns,
     .Rows = PDO_Rows,
     .Row_Height = 21,
     .Key_Column = PDO_Col_COB_ID,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3568,
     .Delete_Question = 3591},
    {.Name = "sgb",
     .Page = "TS_Transmit_PDO",
     .Page_Caption = 3515,
     .Section = "Transmit_PDO",
     .Columns = PDO_Transmit_Columns,
     .Rows = PDO_Rows,
     .Row_Height = 21,
     .Key_Column = PDO_Col_COB_ID,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3568,
     .Delete_Question = 3591},
};

// Device_ID is limited to 1 .. 127, Index to 4096 .. 65535 and Poll_Time to 1 .. 100000000. NByte
// has no range here; NByte_Rule accepts 1, 2 or 4. The addresses start at column 6, as
// SDO_Client_Read_Add_B1 says.
constexpr TTableColumn SDO_Client_Read_Columns[] = {
    Row_Number_Column(3616),
    Cell(3617, 3639, 60, Key_Color, "Device_ID", Int_Range(1, 127, 3661)),
    Cell(3618, 3640, 55, Key_Color, "Index", Int_Range(4096, 65535, 3662)),
    Cell(3619, 3641, 60, Key_Color, "SubIndex", Int_Range(0, 255, 3663)),
    Cell(3620, 3642, 45, Key_Color, "NByte"),
    Cell(3621, 3643, 60, Time_Color, "Poll_Time", Int_Range(1, 100000000, 3665)),
    Cell(3622, 3644, 70, Address_Color, "Address_B1"),
    Cell(3623, 3645, 70, Address_Color, "Address_B2"),
    Cell(3624, 3646, 70, Address_Color, "Address_B3"),
    Cell(3625, 3647, 70, Address_Color, "Address_B4"),
    Cell(3626, 3648, 163, clWhite, "Mnemonic"),
};

// Poll_Time may be 0 here, unlike in the read grid. On_Change at column 6 pushes the four
// addresses to 7 .. 10, which SDO_Client_Write_Add_B1 follows.
constexpr TTableColumn SDO_Client_Write_Columns[] = {
    Row_Number_Column(3627),
    Cell(3628, 3649, 60, Key_Color, "Device_ID", Int_Range(1, 127, 3670)),
    Cell(3629, 3650, 55, Key_Color, "Index", Int_Range(4096, 65535, 3671)),
    Cell(3630, 3651, 60, Key_Color, "SubIndex", Int_Range(0, 255, 3672)),
    Cell(3631, 3652, 45, Key_Color, "NByte"),
    Cell(3632, 3653, 60, Time_Color, "Poll_Time", Int_Range(0, 100000000, 3674)),
    Check_Box(3633, 3654, "On_Change"),
    Cell(3634, 3655, 70, Address_Color, "Address_B1"),
    Cell(3635, 3656, 70, Address_Color, "Address_B2"),
    Cell(3636, 3657, 70, Address_Color, "Address_B3"),
    Cell(3637, 3658, 70, Address_Color, "Address_B4"),
    Cell(3638, 3659, 95, clWhite, "Mnemonic"),
};

// Both grids key on Device_ID. Page and section names match the server grids, but each set is
// stored in its own file.
constexpr TTableGrid SDO_Client_Grids[] = {
    {.Name = "sga",
     .Page = "TS_SDO_Read",
     .Page_Caption = 3614,
     .Section = "SDO_Read",
     .Columns = SDO_Client_Read_Columns,
     .Rows = SDO_Client_Rows,
     .Row_Height = 21,
     .Key_Column = SDO_Client_Col_Device_ID,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3660,
     .Delete_Question = 3679},
    {.Name = "sgb",
     .Page = "TS_SDO_Write",
     .Page_Caption = 3615,
     .Section = "SDO_Write",
     .Columns = SDO_Client_Write_Columns,
     .Rows = SDO_Client_Rows,
     .Row_Height = 21,
     .Key_Column = SDO_Client_Col_Device_ID,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3660,
     .Delete_Question = 3679},
};

// The server tables have no device column, so Index moves to column 1 with the range 8192 ..
// 24575. NByte sits at 3 and the addresses at 4 .. 7, as the SDO_Server_* constants say. The read
// and write tables differ only in their text numbers.
constexpr TTableColumn SDO_Server_Read_Columns[] = {
    Row_Number_Column(3716),
    Cell(3717, 3734, 65, Key_Color, "Index", Int_Range(8192, 24575, 3751)),
    Cell(3718, 3735, 61, Key_Color, "SubIndex", Int_Range(0, 255, 3752)),
    Cell(3719, 3736, 55, Key_Color, "NByte"),
    Cell(3720, 3737, 80, Address_Color, "Address_B1"),
    Cell(3721, 3738, 80, Address_Color, "Address_B2"),
    Cell(3722, 3739, 80, Address_Color, "Address_B3"),
    Cell(3723, 3740, 80, Address_Color, "Address_B4"),
    Cell(3724, 3741, 170, clWhite, "Mnemonic"),
};

constexpr TTableColumn SDO_Server_Write_Columns[] = {
    Row_Number_Column(3725),
    Cell(3726, 3742, 65, Key_Color, "Index", Int_Range(8192, 24575, 3758)),
    Cell(3727, 3743, 61, Key_Color, "SubIndex", Int_Range(0, 255, 3759)),
    Cell(3728, 3744, 55, Key_Color, "NByte"),
    Cell(3729, 3745, 80, Address_Color, "Address_B1"),
    Cell(3730, 3746, 80, Address_Color, "Address_B2"),
    Cell(3731, 3747, 80, Address_Color, "Address_B3"),
    Cell(3732, 3748, 80, Address_Color, "Address_B4"),
    Cell(3733, 3749, 170, clWhite, "Mnemonic"),
};

// The server grids key on the Index column rather than a device ID.
constexpr TTableGrid SDO_Server_Grids[] = {
    {.Name = "sga",
     .Page = "TS_SDO_Read",
     .Page_Caption = 3714,
     .Section = "SDO_Read",
     .Columns = SDO_Server_Read_Columns,
     .Rows = SDO_Server_Rows,
     .Row_Height = 21,
     .Key_Column = SDO_Server_Col_Index,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3750,
     .Delete_Question = 3765},
    {.Name = "sgb",
     .Page = "TS_SDO_Write",
     .Page_Caption = 3715,
     .Section = "SDO_Write",
     .Columns = SDO_Server_Write_Columns,
     .Rows = SDO_Server_Rows,
     .Row_Height = 21,
     .Key_Column = SDO_Server_Col_Index,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = 3750,
     .Delete_Question = 3765},
};

} // namespace

// Each root element is the file name without ".xml"; all three files carry version "1.000" and
// leave Row_Element at its default.
const TTableLayout PDO_CANopen_Layout{
    .Name = "PDO_CANopen.xml", .Root = "PDO_CANopen", .Version = "1.000", .Grids = PDO_Grids};
const TTableLayout SDO_Client_CANopen_Layout{.Name = "SDO_Client_CANopen.xml",
                                             .Root = "SDO_Client_CANopen",
                                             .Version = "1.000",
                                             .Grids = SDO_Client_Grids};
const TTableLayout SDO_Server_CANopen_Layout{.Name = "SDO_Server_CANopen.xml",
                                             .Root = "SDO_Server_CANopen",
                                             .Version = "1.000",
                                             .Grids = SDO_Server_Grids};
