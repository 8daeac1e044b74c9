// The wireless grid of the Scan & Decode window (one row per device heard), the key entry from
// it, and the saving of a scan, which fills the per-node dialog's grid.
#include "mbus/UInsertKeyWireless.h"
#include "mbus/UScanDecode.h"

#include "grid/ProGrid.h"
#include "mbus/MBusLook.h"
#include "platform/DateText.h"

#include <cstdio>
#include <cstdlib>

using namespace MBusLook;

namespace {

// Background of columns 1 to 12 of a row whose device sends encrypted data. Row_Plain is used for
// every other device. Column 0 is fixed and keeps the grid's own colour.
constexpr TColor Row_Encrypted = RGB(0xFF, 0xBB, 0xB9);
constexpr TColor Row_Plain = RGB(0xA8, 0xFF, 0xA8);

// Prints upper-case hex, zero-padded to at least `digits` places, and never cuts a longer value:
// Hex(0x1A, 4) gives "001A" and Hex(0x12345, 4) gives "12345".
std::string Hex(std::uint64_t value, int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
  return buf;
}

} // namespace

// Builds the grid inside P_W_Table, so that panel must already exist. It has 13 columns, one fixed
// header row and one fixed column. Starting with two rows leaves a single blank data row under the
// header.
void TFScanDecode::Create_Wireless_Grid() {
  ASG_Wireless = Make<TProStringGrid>(this, P_W_Table, "ASG_Wireless");
  TGridLayoutHold hold(*ASG_Wireless);
  ASG_Wireless->SetAlign(alClient);
  ASG_Wireless->SetColCount(13);
  ASG_Wireless->SetRowCount(2);
  ASG_Wireless->SetFixedCols(1);
  ASG_Wireless->SetFixedRows(1);
  // The current options are read and changed rather than replaced, so the grid keeps its other
  // defaults. Whole-row selection and column sizing are added, and editing is taken away.
  ASG_Wireless->SetOptions((ASG_Wireless->Options() | goRowSelect | goColSizing) & ~goEditing);
  ASG_Wireless->Font().SetName("Tahoma");
  ASG_Wireless->Font().SetHeight(-11);
  ASG_Wireless->FixedFont().SetName("Tahoma");
  ASG_Wireless->FixedFont().SetHeight(-11);
  ASG_Wireless->FixedFont().SetStyle(fsBold);
  ASG_Wireless->SetRowHeights(0, 22);
  ASG_Wireless->SetGridImages(&IL_Wireless_Table);
  const char* headers[] = {"N",
                           "Date Time",
                           "Message Type",
                           "Manufacturer (LLA)",
                           "Address (LLA)",
                           "Version (LLA)",
                           "Device Type (LLA)",
                           "Manufacturer (ALA)",
                           "Address (ALA)",
                           "Version (ALA)",
                           "Device Type (ALA)",
                           "RSSI",
                           "Cripted"};
  for (int c = 0; c < 13; ++c)
    ASG_Wireless->SetCells(c, 0, headers[c]);
  ASG_Wireless->OnClickCell = [this](TObject* s, int r, int c) { ASG_WirelessClickCell(s, r, c); };
  ASG_Wireless->OnDblClickCell = [this](TObject* s, int r, int c) { ASG_WirelessDblClickCell(s, r, c); };
  // The click events give only row and column. This press point, kept in screen coordinates, is
  // what the double click uses to place the key dialog.
  ASG_Wireless->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    FLast_Mouse = ASG_Wireless->ClientToScreen({x, y});
  };
}

void TFScanDecode::Colomns_Width_Init() {
  // Pixel widths, one per header and in the same order as the headers.
  const int widths[] = {40, 65, 90, 120, 90, 85, 110, 120, 90, 85, 110, 50, 70};
  TGridLayoutHold hold(*ASG_Wireless);
  for (int c = 0; c < 13; ++c)
    ASG_Wireless->SetColWidths(c, widths[c]);
}

// Writes device `index` into grid row index+1, because row 0 is the header. The grid grows when
// needed: index 4 needs a RowCount of 6. Rows in between are left as they were. A negative index
// or an empty slave changes nothing.
void TFScanDecode::Show_Wireless_Slave(int index, const std::optional<TSlave_wMBus>& slave) {
  if (index < 0 || !slave) return;
  if (ASG_Wireless->RowCount() < index + 2) ASG_Wireless->SetRowCount(index + 2);
  const int r = index + 1;
  const TSlave_wMBus& s = *slave;
  // Shows a byte in decimal and in hex, e.g. 26 gives "26 (1A)".
  auto version = [](std::uint8_t v) { return std::to_string(v) + " (" + Hex(v, 2) + ")"; };
  // Addresses are cut to 32 bits before being printed as 8 hex digits. The last column gets no
  // text because its image shows the encryption state.
  const std::string cells[13] = {std::to_string(index + 1),
                                 DateToStr(s.DateTime) + " " + TimeToStr(s.DateTime),
                                 "0x" + Hex(s.Message_Type, 2),
                                 s.LLA_Manu_str + "(" + Hex(s.LLA_Manufacturer, 4) + ")",
                                 Hex(static_cast<std::uint32_t>(s.LLA_Address), 8),
                                 version(s.LLA_Version),
                                 version(s.LLA_DeviceType),
                                 s.ALA_Manu_str + "(" + Hex(s.ALA_Manufacturer, 4) + ")",
                                 Hex(static_cast<std::uint32_t>(s.ALA_Address), 8),
                                 version(s.ALA_Version),
                                 version(s.ALA_DeviceType),
                                 std::to_string(s.RSSI),
                                 ""};
  for (int c = 0; c < 13; ++c)
    ASG_Wireless->SetCells(c, r, cells[c]);
  // The old image is removed first so a row that is written again holds only one image. Index 0
  // means encrypted and 1 means plain, matching the order of IL_Wireless_Table.
  ASG_Wireless->RemoveImageIdx(12, r);
  ASG_Wireless->AddImageIdx(12, r, s.Cripted ? 0 : 1, haCenter, vaCenter);
  for (int c = 1; c < 13; ++c)
    ASG_Wireless->CellProperties(c, r)->SetBrushColor(s.Cripted ? Row_Encrypted : Row_Plain);
  ASG_Wireless->Invalidate();
}

// Removes the images from every data row before shrinking the grid. It then blanks the one data
// row left and sets its colour back to white. The header row stays.
void TFScanDecode::Cancel_Grid_Wireless() {
  for (int r = 1; r < ASG_Wireless->RowCount(); ++r)
    ASG_Wireless->RemoveImageIdx(12, r);
  ASG_Wireless->SetRowCount(2);
  for (int c = 0; c < 13; ++c)
    ASG_Wireless->SetCells(c, 1, "");
  for (int c = 1; c < 13; ++c)
    ASG_Wireless->CellProperties(c, 1)->SetBrushColor(clWhite);
}

void TFScanDecode::ASG_WirelessClickCell(TObject*, int ARow, int) {
  // Row r shows the list entry at r-1. Rows past the list's count are ignored, such as the blank
  // row of an empty grid.
  if (ARow < 1 || ARow > List_Slave_wMBus().Count()) return;
  Show_Slave_in_Tree_Wireless(ARow - 1);
}

int TFScanDecode::Wireless_Row_Count() const {
  return ASG_Wireless->RowCount();
}

TWirelessCell TFScanDecode::Wireless_Cell(int ACol, int ARow) const {
  TWirelessCell cell;
  cell.Text = ASG_Wireless->Cells(ACol, ARow);
  // A cell without its own properties keeps clNone. Only image-list graphics set Image.
  if (const TCellProperties* p = ASG_Wireless->FindCellProperties(ACol, ARow)) cell.Color = p->BrushColor();
  if (const TCellGraphic* g = ASG_Wireless->GetCellGraphic(ACol, ARow); g && g->CellType() == ctImageList)
    cell.Image = g->CellIndex();
  return cell;
}

// Moves the point up and left by as much as the dialog would pass the client area's right or
// bottom edge. For example, client X 800 with width 300 in a 922-wide client gives dx 178. The
// point is never moved right or down.
TPoint TFScanDecode::Key_Dialog_Place(TPoint screen) const {
  const TPoint client = ScreenToClient(screen);
  const int w = FInsertKeyWireless ? FInsertKeyWireless->Width() : InsertKey_Client_Width;
  const int h = FInsertKeyWireless ? FInsertKeyWireless->Height() : InsertKey_Client_Height;
  const int dx = client.X + w > ClientWidth() ? client.X + w - ClientWidth() : 0;
  const int dy = client.Y + h > ClientHeight() ? client.Y + h - ClientHeight() : 0;
  return {screen.X - dx, screen.Y - dy};
}

void TFScanDecode::ASG_WirelessDblClickCell(TObject*, int ARow, int) {
  if (ARow < 1 || ARow > List_Slave_wMBus().Count() || !FInsertKeyWireless) return;
  const std::optional<TSlave_wMBus> slave = List_Slave_wMBus().SnapshotAt(ARow - 1);
  // The encryption state is read from a copy of the list entry taken now, not from the grid's
  // text. Only encrypted devices open the dialog.
  if (!slave || !slave->Cripted) return;
  const TPoint at = Key_Dialog_Place(FLast_Mouse);
  FInsertKeyWireless->SetLeft(at.X);
  FInsertKeyWireless->SetTop(at.Y);
  if (FInsertKeyWireless->ShowModal() != mrOk) return;
  const std::string text = FInsertKeyWireless->E_Key->Text();
  // Byte j comes from characters 2j and 2j+1 of the text. A pair that is missing, or that strtol
  // does not read through both characters, gives 0. So "0A1" gives 0x0A, then 0 for the lone "1".
  Aes128Key key{};
  for (std::size_t j = 0; j < key.size(); ++j) {
    int value = 0;
    if (2 * j + 2 <= text.size()) {
      const std::string pair = text.substr(2 * j, 2);
      char* end = nullptr;
      const long v = std::strtol(pair.c_str(), &end, 16);
      value = end == pair.c_str() + 2 ? static_cast<int>(v) : 0;
    }
    key[j] = static_cast<std::uint8_t>(value);
  }
  // The key goes to the engine by list position, which is the row minus one, as used for the
  // snapshot above.
  TR_ScanDecode->Insert_Wireless_Key(ARow - 1, key);
}
