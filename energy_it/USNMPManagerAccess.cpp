/*
 * Sets up the SNMP manager's request table on the shared table-editor base. The shape constant
 * gives the window's name, size, texts, six buttons and grid layout. The constructor wires the
 * buttons and grid events to the base's Table_ methods and hands Checks one rule list for grid 0.
 * Run_Check calls Controllo_dati, which first runs Table_Check. It then refuses repeated requests
 * to the same agent, version and OID, and totals that overflow the device's string storage.
 */
#include "energy_it/USNMPManagerAccess.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/Validators.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/SnmpManagerTexts.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

#include <unordered_map>

TWindowRef<TFSNMPManagerAccess> FSNMPManagerAccess;

namespace {

// Each entry gives a button's kind, its control name and two text numbers. The constructor fetches
// the controls back by kind.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 6102, {}, 6148},
    {TTableButtonKind::Cancel, "Btn_Cancel", 6103, {}, 6149},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 6104, {}, 6150},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 6105, {}, 6151},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 6106, {}, 6152},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 6107, {}, 6153},
};

constexpr TTableShape Window_Shape{
    .Name = "FSNMPManagerAccess",
    .Client_Width = 1230,
    .Client_Height = 337,
    .Caption = 6100,
    .Description = 6101,
    .Buttons = Buttons,
    .Layout = &SNMP_Manager_Layout,
};

using TFailure = std::optional<TRuleFailure>;

bool Is_Version_3(const TCheckRow& row) {
  // A row counts as SNMPv3 when its Version cell converts to 3.
  return StrToInt(row.Cell(smVersion)) == 3;
}

TRowRule IP_Rule() {
  return {smIP_Address, [](const TCheckRow& row) -> TFailure {
            std::string a, b, c, d;
            // The four parts are not used. Only whether the address splits decides the result.
            if (Split_IP_Address(row.Cell(smIP_Address), a, b, c, d)) return std::nullopt;
            return TRuleFailure{Txt_SNMP_Manager_IP};
          }};
}

// An empty OID is refused as holding no digits.
TRowRule OID_Rule() {
  return {smOID, [](const TCheckRow& row) -> TFailure {
            const std::string& oid = row.Cell(smOID);
            const int code = oid.empty() ? oidBadChar : Check_SNMP_OID(oid);
            if (code == 0) return std::nullopt;
            // Each nonzero code n from Check_SNMP_OID selects the message n - 1 places after
            // Txt_SNMP_Manager_OID_First. For example, code 2 gives the message just after the
            // first one.
            return TRuleFailure{Txt_SNMP_Manager_OID_First + code - 1};
          }};
}

TRowRule Time_Rule() {
  return {smTime, [](const TCheckRow& row) -> TFailure {
            // The time is checked only when the On Timer cell trims to exactly "Y". The range is 1
            // to 100000000 inclusive.
            if (Trim(row.Cell(smOnTimer)) != "Y") return std::nullopt;
            const int time = StrToInt(row.Cell(smTime));
            if (time >= 1 && time <= 100000000) return std::nullopt;
            return TRuleFailure{Txt_SNMP_Manager_Time};
          }};
}

TRowRule Conversion_Rule() {
  return {smConversion, [](const TCheckRow& row) -> TFailure {
            if (!IsBlank(row.Cell(smConversion))) return std::nullopt;
            return TRuleFailure{Txt_SNMP_Manager_Conversion};
          }};
}

TRowRule Mode_Rule(int column, int bit, int text) {
  // Applies only to SNMPv3 rows. The column must be filled when the security level has the given
  // bit: 1 for the authentication mode, 2 for the privacy mode.
  return {column, [column, bit, text](const TCheckRow& row) -> TFailure {
            if (!Is_Version_3(row)) return std::nullopt;
            const int level = SNMP_Security_Level(row.Cell(smSecurity_Level));
            if ((level & bit) == 0 || !IsBlank(row.Cell(column))) return std::nullopt;
            return TRuleFailure{text};
          }};
}

// Characters a checked row takes in the device's string storage.
int Stored_Characters(const TTableSection& section, int i) {
  auto length = [&](int col) {
    const std::string& text = section.Cell(i, col);
    return text.empty() ? 0 : static_cast<int>(text.size()) + 1;
  };
  int count = length(smOID);
  // Users and passwords count only for version 3 rows, and each password only when its
  // security-level bit is set.
  if (StrToInt(section.Cell(i, smVersion)) == 3) {
    const int level = SNMP_Security_Level(section.Cell(i, smSecurity_Level));
    count += length(smUser);
    if (level & 1) count += length(smAuth_Pass);
    if (level & 2) count += length(smPriv_Pass);
  }
  return count;
}

} // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  // This window has a single grid, index 0, which every rule and section below refers to.
  ACG_SNMP = Grid(0);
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
  ACG_SNMP->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ACG_SNMPGridHint(s, r, c, h); };
  ACG_SNMP->OnDblClickCell = [this](TObject* s, int r, int c) { ACG_SNMPDblClickCell(s, r, c); };
  ACG_SNMP->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_SNMPKeyPress(s, k); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // Each rule reports against its own column. Column_Rule comes from the base.
  Checks = {{0,
             {IP_Rule(), OID_Rule(), Time_Rule(), Column_Rule(smNum_Bytes), Conversion_Rule(),
              Mode_Rule(smAuth_Mode, 1, Txt_SNMP_Manager_Auth_Mode),
              Mode_Rule(smPriv_Mode, 2, Txt_SNMP_Manager_Priv_Mode)}}};
}

TFSNMPManagerAccess::~TFSNMPManagerAccess() {
  if (FSNMPManagerAccess == this) FSNMPManagerAccess = nullptr;
}

void TFSNMPManagerAccess::FormCreate(TObject*) {
  Table_Create();
}

void TFSNMPManagerAccess::FormShow(TObject*) {
  Table_Show();
}

const std::string& TFSNMPManagerAccess::Table_File() const {
  return FileName_SNMP_Manager;
}

void TFSNMPManagerAccess::After_Load() {
  // Focus moves to the grid only when the grid can take it.
  if (ACG_SNMP->CanFocus()) SetActiveControl(ACG_SNMP);
}

bool TFSNMPManagerAccess::Controllo_dati() {
  if (!Table_Check()) return false;
  const TTableData& data = Checked_Data();
  const TTableSection& rows = data.Sections[0];
  const TTableGrid& grid = Layout().Grids[0];
  std::vector<int> enabled;
  // Rows are scanned until the key column stops the table, as on saving. Only enabled rows take
  // part in the checks below.
  for (int i = 0; i < rows.Rows() && !Key_Stops(grid, rows, i); ++i)
    if (Row_Enabled(grid, rows, i)) enabled.push_back(i);
  // The first row asked again later, and the first of its repeats: one pass over a map.
  std::unordered_map<std::string, std::pair<int, int>> seen; // key -> first row, first repeat
  for (int i : enabled) {
    std::string key;
    for (int col : {smIP_Address, smVersion, smOID}) {
      // Each part is trimmed and ends with a newline, so different splits of the same characters
      // never make one key.
      key += Trim(rows.Cell(i, col));
      key += '\n';
    }
    auto [it, added] = seen.try_emplace(std::move(key), i, -1);
    // try_emplace keeps a key's first row. The first later row with the same key becomes its
    // repeat, and any further repeats are ignored.
    if (!added && it->second.second < 0) it->second.second = i;
  }
  std::pair<int, int> same{-1, -1};
  // Map order is arbitrary, so the pair with the lowest first row is chosen. For example, with
  // indexes 2, 5 and 7 sharing one key and 3 and 4 another, the message names rows 3 and 6.
  for (const auto& [key, pair] : seen)
    if (pair.second >= 0 && (same.first < 0 || pair.first < same.first)) same = pair;
  if (same.first >= 0) {
    // The message is three consecutive texts, starting at Txt_SNMP_Manager_Same_Rows, with the two
    // one-based row numbers between them.
    MessageDlg(Lang_Text(Txt_SNMP_Manager_Same_Rows) + std::to_string(same.first + 1) +
                   Lang_Text(Txt_SNMP_Manager_Same_Rows + 1) + std::to_string(same.second + 1) +
                   Lang_Text(Txt_SNMP_Manager_Same_Rows + 2),
               mtError, mbOK);
    return false;
  }
  // The count starts at 1 before the rows are added. Two version 1 rows with 7-character OIDs
  // total 1 + 8 + 8 = 17, which must not exceed SNMP_Manager_String_Storage.
  int characters = 1;
  for (int i : enabled)
    characters += Stored_Characters(rows, i);
  if (characters > SNMP_Manager_String_Storage) {
    MessageDlg(Lang_Text(Txt_SNMP_Manager_Too_Many_Chars), mtError, mbOK);
    return false;
  }
  return true;
}

void TFSNMPManagerAccess::Btn_OKClick(TObject*) {
  // Table_OK runs Run_Check, and so Controllo_dati, before saving.
  Table_OK();
}

void TFSNMPManagerAccess::ACG_SNMPGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

void TFSNMPManagerAccess::ACG_SNMPDblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFSNMPManagerAccess::ACG_SNMPKeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}
