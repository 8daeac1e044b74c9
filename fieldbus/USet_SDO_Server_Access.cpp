/*
 * Edits the CANopen SDO server read and write tables on two tab pages, on the shared table form.
 * Controllo_dati first runs each grid's column rules. Then, across both grids together, it refuses
 * any pair of Index and column 2 given twice and reports both rows by number and page.
 * Prepare_Show resets the exchange array sizes the address rules measure against to 1500.
 */
#include "fieldbus/USet_SDO_Server_Access.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/CANopenRules.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"

#include <cstdint>
#include <map>
#include <utility>

TWindowRef<TFSet_SDO_Server_Access> FSet_SDO_Server_Access;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3702, {}, 3708},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3703, {}, 3709},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3704, {}, 3710},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3705, {}, 3711},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3706, {}, 3712},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3707, {}, 3713},
};

// Two rows of one Index and SubIndex make two sub-objects of one name, which the EDS writer refuses.
constexpr int Text_SDO_Same_Object = 3766;

constexpr TTableShape Window_Shape{
    .Name = "FSet_SDO_Server_Access",
    .Client_Width = SDO_Server_Client_Width,
    .Client_Height = SDO_Server_Client_Height,
    .Caption = 3700,
    .Description = 3701,
    .Buttons = Buttons,
    .Layout = &SDO_Server_CANopen_Layout,
};

} // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(TComponent* AOwner)
    : TTableEditorForm(AOwner, Window_Shape) {
  // Fields set from the components the base class supplies, before the handlers below use them.
  PageControl1 = Page_Control;
  TS_SDO_Read = Sheet(SDO_Read_Grid);
  TS_SDO_Write = Sheet(SDO_Write_Grid);
  sga = Grid(SDO_Read_Grid);
  sgb = Grid(SDO_Write_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OK_Click(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRow_Click(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  for (TProColumnGrid* g : {sga, sgb}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // Column 2 has no named constant here; it is the second half of the pair that Check_Same_Objects
  // compares. NByte_Rule runs before the address rule, which reads the same count column.
  Checks = {
      {SDO_Read_Grid,
       {Column_Rule(SDO_Server_Col_Index), Column_Rule(2), NByte_Rule(SDO_Server_Col_NByte, 3753),
        Address_Bytes_Rule(SDO_Server_Col_NByte, SDO_Server_Col_Add_B1, 3754, &PROFINET_NByte_IN)}},
      {SDO_Write_Grid,
       {Column_Rule(SDO_Server_Col_Index), Column_Rule(2), NByte_Rule(SDO_Server_Col_NByte, 3760),
        Address_Bytes_Rule(SDO_Server_Col_NByte, SDO_Server_Col_Add_B1, 3761, &PROFINET_NByte_OUT)}},
  };
}

TFSet_SDO_Server_Access::~TFSet_SDO_Server_Access() {
  if (FSet_SDO_Server_Access == this) FSet_SDO_Server_Access = nullptr;
}

void TFSet_SDO_Server_Access::FormCreate(TObject*) {
  Table_Create();
}

void TFSet_SDO_Server_Access::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFSet_SDO_Server_Access::Table_File() const {
  return FileName_SDO_Server_CANopen;
}

void TFSet_SDO_Server_Access::Prepare_Show() {
  PROFINET_NByte_IN = 1500;
  PROFINET_NByte_OUT = 1500;
}

void TFSet_SDO_Server_Access::FormShow(TObject*) {
  Table_Show();
}

bool TFSet_SDO_Server_Access::Controllo_dati() {
  // The && skips the pair search once a column rule fails, so the search only sees tables whose
  // cells passed.
  return Table_Check() && Check_Same_Objects();
}

// Both tables in checked order, the values compared as numbers ("0x2000" is "8192"); the first row
// that repeats an earlier pair is reported with that earlier row.
bool TFSet_SDO_Server_Access::Check_Same_Objects() {
  const TTableData& data = Checked_Data();
  std::map<std::pair<std::int32_t, std::int32_t>, std::pair<int, int>> seen; // pair -> grid, row
  // Read rows go in first, so a write row that repeats a read row is the one reported.
  for (int g : {SDO_Read_Grid, SDO_Write_Grid}) {
    // With fewer sections than grids, the missing ones are skipped.
    if (static_cast<std::size_t>(g) >= data.Sections.size()) break;
    const TTableSection& rows = data.Sections[static_cast<std::size_t>(g)];
    for (int i = 0; i < rows.Rows(); ++i) {
      // A pair that differs only in column 2, such as 8192 with 1 and 8192 with 2, passes.
      const std::pair key{StrToInt(rows.Cell(i, SDO_Server_Col_Index)), StrToInt(rows.Cell(i, 2))};
      // try_emplace keeps the first row of a pair; rows are stored 1-based, as the user sees them.
      const auto [first, added] = seen.try_emplace(key, g, i + 1);
      if (added) continue;
      const auto [firstGrid, firstRow] = first->second;
      // OK leads the user to the repeat's Index cell.
      Last_Failure = {g, i + 1, SDO_Server_Col_Index, Text_SDO_Same_Object, {}};
      // Names a grid by its page caption in the current language.
      const auto page = [this](int grid) {
        return Lang_Text(Layout().Grids[static_cast<std::size_t>(grid)].Page_Caption);
      };
      // The arguments are the earlier row, its page, the repeating row and its page. For example,
      // read row 2 and write row 1, both 8192 with 1, report row 2 of the read page and row 1 of
      // the write page.
      Last_Failure.Message = Format(Lang_View(Text_SDO_Same_Object),
                                    {std::int64_t{firstRow}, page(firstGrid), std::int64_t{i + 1}, page(g)});
      // The message shows once, and the search stops at the first repeat.
      MessageDlg(Last_Failure.Message, mtError, mbOK);
      return false;
    }
  }
  // Empty tables, and tables with no repeated pair, pass.
  return true;
}

void TFSet_SDO_Server_Access::Btn_OK_Click(TObject*) {
  Table_OK();
}

// No column is hidden, so the shared deletion is the window's own.
void TFSet_SDO_Server_Access::Btn_DelRow_Click(TObject*) {
  Table_Delete_Row();
}

void TFSet_SDO_Server_Access::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFSet_SDO_Server_Access::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFSet_SDO_Server_Access::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

// The handlers below only forward to the shared table routines.
void TFSet_SDO_Server_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFSet_SDO_Server_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFSet_SDO_Server_Access::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFSet_SDO_Server_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
