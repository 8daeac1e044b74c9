#include "fieldbus/DeviceNetLayouts.h"

namespace {

constexpr TColor ID_Color = RGB(0xCE, 0xFF, 0xCE);
constexpr TColor Count_Color = RGB(0xFF, 0xFF, 0xD5);

// A row lacking an attribute shows an empty cell.
constexpr TTableColumn Cell(int header, int hint, int width, TColor color, std::string_view attribute,
                            TColumnCheck check = {}) {
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Check = check};
}

constexpr TTableColumn Columns[] = {
    {.Header = 3814, .Width = 45, .Reset = TResetValue::RowNumber},
    Cell(3815, 3819, 100, ID_Color, "ID", Int_Range(0, 63, 3824)),
    Cell(3816, 3820, 100, Count_Color, "NB_IN", Int_Range(0, 65535, 3825)),
    Cell(3817, 3821, 100, Count_Color, "NB_OUT", Int_Range(0, 65535, 3826)),
    Cell(3818, 3822, 375, clWindow, "Mnemonic"),
};

// The key stop is an ID cell with no text at all: a cell of blanks is checked, and fails.
constexpr TTableGrid Grids[] = {{.Name = "ASG",
                                 .Columns = Columns,
                                 .Rows = DNet_Rows,
                                 .Row_Height = 21,
                                 .Key_Column = DNet_Col_ID,
                                 .Key_Stop = TKeyStop::Empty,
                                 .Row_Prefix = 3823,
                                 .Delete_Question = 3827}};

} // namespace

extern const TTableLayout DNETM_Net_Layout{
    .Name = "DNETM_Net.xml", .Root = "DNET_Net", .Version = "1.000", .Grids = Grids};
