/*
 * Configures the SNMP trap editor on the shared table-editor base, with a read grid and a write
 * grid on separate sheets and a rule list for each. Column 0 of each grid numbers the rows whose
 * column 1 holds "Y". It is rebuilt after showing, after loading and when a column-1 check box is
 * clicked. The Position drop-downs end one below NByte_IN or NByte_OUT. Controllo_dati runs the
 * base check, then refuses two enabled rows in either grid that share a description.
 */
#include "energy_it/USNMP_Trap_Access.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/Validators.h"
#include "energy_it/SnmpTrapLayout.h"
#include "energy_it/SnmpTrapTexts.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

#include <unordered_set>

TWindowRef<TFSNMP_Trap_Access> FSNMP_Trap_Access;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 6202, {}, 6210},
    {TTableButtonKind::Cancel, "Btn_Cancel", 6203, {}, 6211},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 6204, {}, 6212},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 6205, {}, 6213},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 6206, {}, 6214},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 6207, {}, 6215},
};

constexpr TTableShape Window_Shape{
    .Name = "FSNMP_Trap_Access",
    .Client_Width = 1256,
    .Client_Height = 337,
    .Caption = 6200,
    .Description = 6201,
    .Buttons = Buttons,
    .Layout = &SNMP_Trap_Layout,
};

using TFailure = std::optional<TRuleFailure>;

bool Is_Int(const TCheckRow& row, int type) {
  // The type is compared with "INT" ignoring case. Every other type, blank included, is treated as
  // a string.
  return SameText(row.Cell(type), "INT");
}

TRowRule Name_Rule(int col, int check_type, int text) {
  return {col, [col, check_type, text](const TCheckRow& row) -> TFailure {
            // Check_Error_CommName_Desc returns true on a bad text, and that produces the failure.
            if (!Check_Error_CommName_Desc(row.Cell(col), check_type)) return std::nullopt;
            return TRuleFailure{text};
          }};
}

TRowRule Filled_Rule(int col, int text) {
  return {col, [col, text](const TCheckRow& row) -> TFailure {
            if (!IsBlank(row.Cell(col))) return std::nullopt;
            return TRuleFailure{text};
          }};
}

TRowRule Time_Rule() {
  return {srTime, [](const TCheckRow& row) -> TFailure {
            // The time is checked only when On Timer equals "Y" ignoring case. The range is 1 to
            // 1000000000 inclusive.
            if (!SameText(row.Cell(srOnTimer), "Y")) return std::nullopt;
            const int time = StrToInt(row.Cell(srTime));
            if (time >= 1 && time <= 1000000000) return std::nullopt;
            return TRuleFailure{6262};
          }};
}

TRowRule String_Bit_Rule(int type, int bit, int text) {
  return {bit, [type, bit, text](const TCheckRow& row) -> TFailure {
            // For any type other than INT, the bit cell must trim to exactly "0". INT rows accept
            // any bit.
            if (Is_Int(row, type) || Trim(row.Cell(bit)) == "0") return std::nullopt;
            return TRuleFailure{text};
          }};
}

TRowRule Size_Rule(int type, int size, int int_text, int string_text) {
  return {size, [type, size, int_text, string_text](const TCheckRow& row) -> TFailure {
            const int n = StrToInt(row.Cell(size));
            const bool is_int = Is_Int(row, type);
            // The limit is 64 for INT and 16 otherwise. For example, a String row with 20 fails
            // with string_text.
            if (n >= 1 && n <= (is_int ? 64 : 16)) return std::nullopt;
            return TRuleFailure{is_int ? int_text : string_text};
          }};
}

TRowRule IP_Rule() {
  return {srIP_Address, [](const TCheckRow& row) -> TFailure {
            std::string a, b, c, d;
            if (Split_IP_Address(row.Cell(srIP_Address), a, b, c, d)) return std::nullopt;
            return TRuleFailure{6268};
          }};
}

} // namespace

// Returns true when Text holds a character that is not an ASCII letter or digit. With Check_Type
// 1, the first character must also be a lowercase letter. An empty text passes. For example,
// "Temp1" fails with type 1 but passes with 0, and "temp_1" fails both.
bool Check_Error_CommName_Desc(std::string_view Text, int Check_Type) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (Check_Type == 1 && i == 0) {
      if (c < 'a' || c > 'z') return true;
    } else if (!letter(c) && !digit(c)) {
      return true;
    }
  }
  return false;
}

TFSNMP_Trap_Access::TFSNMP_Trap_Access(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  PageControl1 = Page_Control;
  TS_SNMP_Read = Sheet(SNMP_Read_Grid);
  TS_SNMP_Write = Sheet(SNMP_Write_Grid);
  ACG_SNMP_Read = Grid(SNMP_Read_Grid);
  ACG_SNMP_Write = Grid(SNMP_Write_Grid);
  // The table rows come with the first showing (its reset sizes them): most runs never show it.
  for (int g = 0; g < Grid_Count(); ++g)
    Grid(g)->SetRowCount(2);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject*) { Table_Delete_Row(); };
  Btn_InsRow->OnClick = [this](TObject*) { Table_Insert_Row(); };
  Btn_CopyRow->OnClick = [this](TObject*) { Table_Copy_Row(); };
  Btn_PasteRow->OnClick = [this](TObject*) { Table_Paste_Row(); };
  // Both grids share these handlers. The check-box handler tells the grids apart by sender.
  for (TProColumnGrid* g : {ACG_SNMP_Read, ACG_SNMP_Write}) {
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { SGA_GridHint(s, r, c, h); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { Grid_DblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { SGA_KeyPress(s, k); };
    g->OnCheckBoxClick = [this](TObject* s, int c, int r, bool state) {
      ACG_SNMP_ReadCheckBoxClick(s, c, r, state);
    };
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // The Time and IP rules are used only for the read grid.
  Checks = {
      {SNMP_Read_Grid,
       {Name_Rule(srCommunity, 0, 6276), Filled_Rule(srType, 6261), Time_Rule(),
        Filled_Rule(srPosition, 6263), Filled_Rule(srBit, 6264), String_Bit_Rule(srType, srBit, 6265),
        Size_Rule(srType, srNumBits, 6266, 6267), Name_Rule(srDescription, 1, 6277), IP_Rule(),
        Filled_Rule(srConversion, 6285)}},
      {SNMP_Write_Grid,
       {Name_Rule(swCommunity, 0, 6278), Filled_Rule(swType, 6269), Filled_Rule(swPosition, 6270),
        Filled_Rule(swBit, 6271), String_Bit_Rule(swType, swBit, 6272),
        Size_Rule(swType, swNumBits, 6273, 6274), Name_Rule(swDescription, 1, 6279),
        Filled_Rule(swConversion, 6286)}},
  };
}

TFSNMP_Trap_Access::~TFSNMP_Trap_Access() {
  if (FSNMP_Trap_Access == this) FSNMP_Trap_Access = nullptr;
}

void TFSNMP_Trap_Access::FormCreate(TObject*) {
  Table_Create();
}

void TFSNMP_Trap_Access::FormShow(TObject*) {
  Table_Show();
  // Row numbers depend on column 1, so they are rebuilt once the rows are loaded.
  Index_Row_Build(ACG_SNMP_Read);
  Index_Row_Build(ACG_SNMP_Write);
}

const std::string& TFSNMP_Trap_Access::Table_File() const {
  return FileName_SNMP_Trap;
}

void TFSNMP_Trap_Access::Prepare_Show() {
  // With 1440 bytes each way, both Position drop-downs end at 1439.
  NByte_IN = 1440;
  NByte_OUT = 1440;
}

int TFSNMP_Trap_Access::Combo_Range_To(int g, int col, int to) const {
  // Only the Position columns get the byte-count bound. Other columns keep the layout's upper end.
  if (g == SNMP_Read_Grid && col == srPosition) return NByte_IN - 1;
  if (g == SNMP_Write_Grid && col == swPosition) return NByte_OUT - 1;
  return to;
}

void TFSNMP_Trap_Access::After_Load() {
  Index_Row_Build(ACG_SNMP_Read);
  Index_Row_Build(ACG_SNMP_Write);
}

void TFSNMP_Trap_Access::Index_Row_Build(TProColumnGrid* Grid) {
  int index = 0;
  for (int r = 1; r < Grid->RowCount(); ++r)
    Grid->SetCells(0, r, SameText(Grid->Cells(1, r), "Y") ? std::to_string(++index) : std::string());
}

void TFSNMP_Trap_Access::ACG_SNMP_ReadCheckBoxClick(TObject* Sender, int ACol, int, bool) {
  if (ACol != 1) return;
  // Only the column-1 check box changes numbering. Any sender other than the write grid rebuilds
  // the read grid.
  Index_Row_Build(Sender == ACG_SNMP_Write ? ACG_SNMP_Write : ACG_SNMP_Read);
}

bool TFSNMP_Trap_Access::Controllo_dati() {
  // Cleared first, so descriptions from an earlier check never count as repeats.
  SL_Check_Desc.clear();
  if (!Table_Check()) return false;
  const TTableData& data = Checked_Data();
  for (int g : {SNMP_Read_Grid, SNMP_Write_Grid}) {
    const TTableGrid& grid = Layout().Grids[static_cast<std::size_t>(g)];
    const TTableSection& rows = data.Sections[static_cast<std::size_t>(g)];
    const int desc = g == SNMP_Read_Grid ? int{srDescription} : int{swDescription};
    // Rows are taken until the key column stops the table, and only enabled ones, from both grids
    // into one list. A read row and a write row with the same description are refused too.
    for (int i = 0; i < rows.Rows() && !Key_Stops(grid, rows, i); ++i)
      if (Row_Enabled(grid, rows, i)) SL_Check_Desc.push_back(rows.Cell(i, desc));
  }
  std::unordered_set<std::string> seen;
  for (const std::string& d : SL_Check_Desc)
    if (!seen.insert(d).second) {
      MessageDlg(Lang_Text(Txt_SNMP_Trap_Same_Description), mtError, mbOK);
      return false;
    }
  return true;
}

void TFSNMP_Trap_Access::Btn_OKClick(TObject*) {
  // Table_OK runs the table's checks before saving.
  Table_OK();
}

void TFSNMP_Trap_Access::SGA_GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

void TFSNMP_Trap_Access::Grid_DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFSNMP_Trap_Access::SGA_KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}
