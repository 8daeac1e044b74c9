/*
 * Edits the EtherNet/IP scanner table through the shared table editor. The editor builds the
 * window from Window_Shape and applies the per-column rules placed in Checks. Controllo_dati adds
 * a whole-table test: the input and output byte counts of the enabled rows must fit the 1438-byte
 * areas set in Prepare_Show. The Import EDS button opens the EDS window on a chosen file and
 * copies the chosen connection into the first free grid row. Err_Check_Data_Path checks data path
 * text made of comma-separated hexadecimal bytes.
 */
#include "building_industrial/UEtherNetIP_Master_Access.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/Validators.h"
#include "building_industrial/EtherNetIPLayout.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

#include <cctype>

TWindowRef<TFEtherNetIP_Master_Access> FEtherNetIP_Master_Access;

namespace {

// Each entry holds the button kind, the component name, the caption text number and the hint text
// number. The Extra entry becomes the Import EDS button.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4102, {}, 4108},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4103, {}, 4109},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 4104, {}, 4110},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 4105, {}, 4111},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 4106, {}, 4112},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 4107, {}, 4113},
    {TTableButtonKind::Extra, "Btn_Import_EDS", 4159, {}, 4160},
};

constexpr TTableShape Window_Shape{
    .Name = "FEtherNetIP_Master_Access",
    .Client_Width = 1180,
    .Client_Height = 337,
    .Caption = 4100,
    .Description = 4101,
    .Buttons = Buttons,
    .Layout = &EtherNetIP_Master_Rules_Layout,
};

// "Default" in any case with blanks around it, or a code 0..7.
TRowRule Header_Rule(int col, int text) {
  // The closure captures col and text by value, so the rule stays valid after Header_Rule returns.
  return {col, [col, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const std::string_view cell = Trim(row.Cell(col));
            // Blanks are trimmed first, so " default " passes as well.
            if (SameText(cell, "DEFAULT")) return std::nullopt;
            // Any code from 0 to 7 passes. A value such as 8 fails with the column's text number,
            // 4157 for T>O or 4158 for O>T.
            const int code = StrToInt(row.Cell(col));
            if (code >= 0 && code <= 7) return std::nullopt;
            return TRuleFailure{text};
          }};
}

} // namespace

// Each item is trimmed and read as hexadecimal by prefixing "0x". For example, "20, 04, 24" gives
// 3 items: with Num_DP 3 the answer is 0, with Num_DP 4 it is 2, and "20, 1FF" gives 1 because
// 0x1FF is 511.
int Err_Check_Data_Path(std::string_view Data_Path, int Num_DP) {
  int items = 0;
  std::string_view rest = Data_Path;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = Trim(rest.substr(0, comma));
    const std::optional<std::int32_t> value = TryStrToInt("0x" + std::string(item));
    // The first bad item ends the scan, so a bad item takes precedence over a short count.
    if (!value || *value < 0 || *value > 255) return 1;
    ++items;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // A short count is reported only when every item read was a valid byte.
  return items < Num_DP ? 2 : 0;
}

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(TComponent* AOwner)
    : TTableEditorForm(AOwner, Window_Shape) {
  ACG = Grid(0);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_Import_EDS = Button(TTableButtonKind::Extra);
  OD_EDS = new TOpenDialog(this);
  OD_EDS->SetName("OD_EDS");
  OD_EDS->SetFilter("EtherNet/IP EDS (*.eds)|*.eds");
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  Btn_Import_EDS->OnClick = [this](TObject* s) { Btn_Import_EDSClick(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // Rules for grid 0. The IP Address must split into four parts or fail with text 4132. The
  // numeric columns use Column_Rule, and the two header columns accept "Default" or 0 to 7.
  Checks = {{0,
             {{EIP_Col_IP,
               [](const TCheckRow& row) -> std::optional<TRuleFailure> {
                 std::string a, b, c, d;
                 if (Split_IP_Address(row.Cell(EIP_Col_IP), a, b, c, d)) return std::nullopt;
                 return TRuleFailure{4132};
               }},
              Column_Rule(EIP_Col_Start_Input),
              Column_Rule(EIP_Col_Num_Input),
              Column_Rule(EIP_Col_Start_Output),
              Column_Rule(EIP_Col_Num_Output),
              Column_Rule(EIP_Col_Time_Poll),
              Column_Rule(EIP_Col_Instance_TO),
              Column_Rule(EIP_Col_Point_TO),
              Column_Rule(EIP_Col_Instance_OT),
              Column_Rule(EIP_Col_Point_OT),
              Header_Rule(EIP_Col_Header_TO, 4157),
              Header_Rule(EIP_Col_Header_OT, 4158)}}};
}

TFEtherNetIP_Master_Access::~TFEtherNetIP_Master_Access() {
  if (FEtherNetIP_Master_Access == this) FEtherNetIP_Master_Access = nullptr;
}

void TFEtherNetIP_Master_Access::FormCreate(TObject*) {
  Table_Create();
  SetClientHeight(337);
}

void TFEtherNetIP_Master_Access::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFEtherNetIP_Master_Access::Table_File() const {
  return FileName_EtherNetIP_Master_Rules;
}

void TFEtherNetIP_Master_Access::Prepare_Show() {
  // Both directions are reset to 1438 bytes on every show; Controllo_dati compares the totals
  // against these.
  Num_Byte_In = 1438;
  Num_Byte_Out = 1438;
}

void TFEtherNetIP_Master_Access::FormShow(TObject*) {
  Table_Show();
}

bool TFEtherNetIP_Master_Access::Controllo_dati() {
  if (!Table_Check()) return false;
  // The byte totals of the rows checked, against the gateway's areas.
  const TTableData data = Table_Data();
  const TTableGrid& grid = Layout().Grids[0];
  const TTableSection& rows = data.Sections[0];
  // The sums are 64-bit, so many large cells cannot overflow before the comparison.
  std::int64_t input = 0, output = 0;
  // Rows after the one where Key_Stops holds are not counted; disabled rows are skipped but do not
  // end the loop.
  for (int i = 0; i < rows.Rows() && !Key_Stops(grid, rows, i); ++i) {
    if (!Row_Enabled(grid, rows, i)) continue;
    input += StrToInt(rows.Cell(i, EIP_Col_Num_Input));
    output += StrToInt(rows.Cell(i, EIP_Col_Num_Output));
  }
  int text = 0, limit = 0;
  // Input is tested first, so when both totals are too large only the input message appears. For
  // example, 1000 + 500 = 1500 input bytes gives text 4138 with limit 1438.
  if (input > Num_Byte_In)
    text = 4138, limit = Num_Byte_In;
  else if (output > Num_Byte_Out)
    text = 4139, limit = Num_Byte_Out;
  if (text == 0) return true;
  TRuleFailure failure{text, limit};
  // The failure is marked as belonging to the whole table rather than to one cell, which shapes
  // the message Check_Message builds.
  failure.Whole_Table = true;
  Last_Failure = {0, 0, -1, text, Check_Message(grid.Row_Prefix, 0, failure)};
  MessageDlg(Last_Failure.Message, mtError, mbOK);
  return false;
}

void TFEtherNetIP_Master_Access::Btn_OKClick(TObject*) {
  Table_OK();
}
void TFEtherNetIP_Master_Access::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}
void TFEtherNetIP_Master_Access::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}
void TFEtherNetIP_Master_Access::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}
void TFEtherNetIP_Master_Access::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick(TObject*) {
  // Pending cell edits are committed first, so the blank test below sees what the user typed.
  Commit_Edits();
  // Nothing happens when the file dialog is cancelled or the EDS window does not exist.
  if (!OD_EDS->Execute() || !FEtherNEtIP_EDS) return;
  FEtherNEtIP_EDS->EDS_FileName = OD_EDS->FileName();
  if (FEtherNEtIP_EDS->ShowModal() != mrOk) return;
  const TConnData* conn = FEtherNEtIP_EDS->Selected_Connection();
  if (!conn) return;
  // A row is free when both IP Address and Instance T>O are blank. Only the first such row is
  // filled; if none is free, the connection is dropped without a message.
  for (int row = 1; row <= EIP_Rows; ++row) {
    if (!IsBlank(ACG->Cells(EIP_Col_IP, row)) || !IsBlank(ACG->Cells(EIP_Col_Instance_TO, row))) continue;
    ACG->SetCells(EIP_Col_Instance_OT, row, std::to_string(conn->InstanceOT));
    ACG->SetCells(EIP_Col_Point_OT, row, std::to_string(conn->ConnPointOT));
    ACG->SetCells(EIP_Col_Instance_TO, row, std::to_string(conn->InstanceTO));
    ACG->SetCells(EIP_Col_Point_TO, row, std::to_string(conn->ConnPointTO));
    // The same default codes as the EDS window: 0 for T>O and 4 for O>T appear as "Default", which
    // Header_Rule accepts.
    ACG->SetCells(EIP_Col_Header_TO, row,
                  conn->DimHeaderTO == 0 ? "Default" : std::to_string(conn->DimHeaderTO));
    ACG->SetCells(EIP_Col_Header_OT, row,
                  conn->DimHeaderOT == 4 ? "Default" : std::to_string(conn->DimHeaderOT));
    return;
  }
}
