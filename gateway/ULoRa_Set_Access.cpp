/*
 * Builds and runs the LoRaWAN rule editor: the constructor makes a title, a bottom button row and
 * one column grid on each of two tab pages, and wires the window and grid events. FormShow reads
 * the ParGen settings into MaxPayloadSize and FPortFixed, sizes and clears both grids, then fills
 * them from the set-access file. Btn_OKClick commits open editors, reads every row back through
 * Rules_Of_Grids, checks them against the same two settings and saves with them, so FormShow must
 * have run first. The row buttons act on Active_Grid, and the two copy flags tie a copied row to
 * its grid.
 */
#include "gateway/ULoRa_Set_Access.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/GatewayLook.h"
#include "gateway/LoRaWANTexts.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

#include <algorithm>
#include <string>

// Cleared again by the destructor when this instance goes away, so the next use makes a new
// window.
TWindowRef<TFLoRa_Set_Access> FLoRa_Set_Access;

namespace {

using namespace GatewayLook;

constexpr int Data_Row_Height = 22;

// Header and Hint are language text numbers passed to Lang_Text and Lang_View; CheckBox gives the
// column a data check box editor; Width is in pixels.
struct TColumnSpec {
  int Header;
  bool CheckBox;
  int Width;
  int Hint; // 0 for the number column
};

// One entry per real uplink column: the rule number, then Enable, StartByte, NumByte, OnChange,
// OnCMD, OnTimer, Time, FPort and Mnemonic, the order used by Show_Rules and Rules_Of_Grids; entry
// 8 is LoRa_Up_Col_FPort.
const TColumnSpec Uplink_Columns[LoRa_Up_Col_Count] = {
    {1216, false, 40, 0},    {1217, true, 50, 1225},   {1218, false, 80, 1226}, {1219, false, 80, 1227},
    {1220, true, 70, 1228},  {1221, true, 55, 1229},   {1222, true, 65, 1230},  {1223, false, 80, 1231},
    {1250, false, 60, 1251}, {1224, false, 280, 1232},
};

// Real downlink columns: the number, then Enable, StartByte, NumByte, FPort (entry 4,
// LoRa_Down_Col_FPort) and Mnemonic.
const TColumnSpec Downlink_Columns[LoRa_Down_Col_Count] = {
    {1233, false, 40, 0},    {1234, true, 50, 1238},  {1235, false, 80, 1239},
    {1236, false, 80, 1240}, {1252, false, 60, 1253}, {1237, false, 550, 1241},
};

// Rebuilds hints with N - 1 entries, skipping column 0, so hints[c - 1] belongs to real column c,
// which is what GridHint looks up.
template <std::size_t N>
void Set_Headers(TProColumnGrid* grid, const TColumnSpec (&specs)[N], std::vector<std::string>& hints) {
  hints.clear();
  hints.reserve(N - 1);
  // The grid takes the headers in once, not again at each column.
  grid->Columns().BeginUpdate();
  for (std::size_t c = 0; c < N; ++c) {
    grid->Columns().Items(static_cast<int>(c))->SetHeader(Lang_Text(specs[c].Header));
    if (c > 0) hints.emplace_back(Lang_View(specs[c].Hint));
  }
  grid->Columns().EndUpdate();
}

// Hides or unhides only when the column's state differs from the wanted one.
void Show_FPort(TProColumnGrid* grid, int col, bool shown) {
  if (shown && grid->IsHiddenColumn(col)) grid->UnHideColumn(col);
  if (!shown && !grid->IsHiddenColumn(col)) grid->HideColumn(col);
}

} // namespace

TFLoRa_Set_Access::TFLoRa_Set_Access(TComponent* AOwner) : TForm(AOwner) {
  SetName("FLoRa_Set_Access");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(LoRa_Set_Access_Client_Width);
  // Fixed height; only the width is set again in FormCreate.
  SetClientHeight(600);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFLoRa_Set_Access::~TFLoRa_Set_Access() {
  if (FLoRa_Set_Access == this) FLoRa_Set_Access = nullptr;
}

void TFLoRa_Set_Access::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);

  P_Button = Make_Panel(this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  // Each button sits in P_Button at the given left edge, 6 pixels down, 110 by 28.
  auto button = [this](const char* name, int left, TNotifyEvent click) {
    TLbButton* b = Make<TLbButton>(this, P_Button, name);
    b->SetBounds(left, 6, 110, 28);
    b->OnClick = std::move(click);
    Style_Button(b);
    return b;
  };
  Btn_DelRow = button("Btn_DelRow", 10, [this](TObject* s) { Btn_DelRowClick(s); });
  Btn_InsRow = button("Btn_InsRow", 128, [this](TObject* s) { Btn_InsRowClick(s); });
  Btn_CopyRow = button("Btn_CopyRow", 246, [this](TObject* s) { Btn_CopyRowClick(s); });
  Btn_PasteRow = button("Btn_PasteRow", 364, [this](TObject* s) { Btn_PasteRowClick(s); });
  Btn_OK = button("Btn_OK", 662, [this](TObject* s) { Btn_OKClick(s); });
  // No click handler: the modal result alone closes the dialog without saving.
  Btn_Cancel = button("Btn_Cancel", 780, nullptr);
  Btn_Cancel->SetModalResult(mrCancel);
  // Anchored right, so OK and Cancel keep their distance from the right edge if the width changes.
  for (TLbButton* b : {Btn_OK, Btn_Cancel})
    b->SetAnchors(akTop | akRight);

  PC_LoRa = Make<TPageControl>(this, this, "PC_LoRa");
  PC_LoRa->SetAlign(alClient);
  TS_LoRa_Uplink = new TTabSheet(this);
  TS_LoRa_Uplink->SetName("TS_LoRa_Uplink");
  TS_LoRa_Uplink->SetPageControl(PC_LoRa);
  TS_LoRa_Downlink = new TTabSheet(this);
  TS_LoRa_Downlink->SetName("TS_LoRa_Downlink");
  TS_LoRa_Downlink->SetPageControl(PC_LoRa);

  // Row 0 holds the headers and column 0 the rule numbers; FormShow later replaces this row count
  // with the capacity for the FPort setting.
  auto grid = [this](TTabSheet* page, const char* name, const TColumnSpec* specs, int count) {
    auto* g = Make<TProColumnGrid>(this, page, name);
    TGridLayoutHold hold(*g);
    g->SetAlign(alClient);
    g->SetColCount(count);
    g->SetRowCount(LoRaWAN_Table_Slots + 1);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(Data_Row_Height);
    // Columns sized by mouse and header hints shown, as in every table window.
    g->SetOptions(g->Options() | goEditing | goColSizing);
    g->SetShowHint(true);
    g->SetHintShowCells(true);
    for (int c = 0; c < count; ++c) {
      TGridColumnItem* item = g->Columns().Items(c);
      item->SetWidth(specs[c].Width);
      if (specs[c].CheckBox) item->SetEditor(edDataCheckBox);
    }
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
    return g;
  };
  ACG_LoRa_Uplink = grid(TS_LoRa_Uplink, "ACG_LoRa_Uplink", Uplink_Columns, LoRa_Up_Col_Count);
  ACG_LoRa_Downlink = grid(TS_LoRa_Downlink, "ACG_LoRa_Downlink", Downlink_Columns, LoRa_Down_Col_Count);
}

void TFLoRa_Set_Access::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(LoRa_Set_Access_Client_Width);
  TS_LoRa_Downlink->SetTabVisible(true);
  Set_Lang();
}

// Counts hidden columns too, so a hidden FPort column is blanked like the others; row r gets the
// number r - 1, so the first rule shows 0.
void TFLoRa_Set_Access::Clear_Grids() {
  for (TProColumnGrid* g : {ACG_LoRa_Uplink, ACG_LoRa_Downlink}) {
    // Drops an open editor first, so its text does not return to a cell after clearing.
    g->CancelEdit();
    const int columns = g->ColCount() + g->NumHiddenColumns();
    for (int r = 1; r < g->RowCount(); ++r) {
      g->SetCells(0, r, std::to_string(r - 1));
      g->SetCells(LoRa_Col_Enable, r, "Y");
      for (int c = LoRa_Col_Enable + 1; c < columns; ++c)
        g->SetCells(c, r, "");
    }
  }
}

void TFLoRa_Set_Access::FormShow(TObject*) {
  PC_LoRa->SetActivePage(TS_LoRa_Uplink);
  // Typing goes into the rules, not to the first row button (where Enter would ask to delete).
  SetActiveControl(ACG_LoRa_Uplink);
  FPortFixed = true;
  MaxPayloadSize = 0;
  const TLoRaWANParGenSettings settings = Read_LoRaWAN_ParGen_Settings(FileName_ParGen);
  // An unreadable ParGen.xml is told and then treated as a missing one.
  if (settings.State == TXmlFileState::Unreadable) MessageDlg(settings.Message, mtError, mbOK);
  MaxPayloadSize = settings.MaxPayloadSize;
  FPortFixed = settings.FPortFixed;

  // The FPort column is shown only when the settings say the port is not fixed.
  Show_FPort(ACG_LoRa_Uplink, LoRa_Up_Col_FPort, !FPortFixed);
  Show_FPort(ACG_LoRa_Downlink, LoRa_Down_Col_FPort, !FPortFixed);
  // One header row plus the rule capacity, which depends on FPortFixed.
  for (TProColumnGrid* g : {ACG_LoRa_Uplink, ACG_LoRa_Downlink})
    g->SetRowCount(LoRaWAN_Capacity(FPortFixed) + 1);
  // After the row count is settled, so rows that came back with a larger count are cleared too.
  Clear_Grids();
  // Both tables start at their first rule, however they were left at the last showing.
  for (TProColumnGrid* g : {ACG_LoRa_Uplink, ACG_LoRa_Downlink})
    Show_Grid_From_Start(g);

  if (MaxPayloadSize == 0) MessageDlg(Lang_Text(Txt_LoRa_Payload_Not_Set), mtWarning, mbOK);

  const TLoRaWANLoad load = Load_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess);
  // Remembers whether the file was unreadable; Btn_OKClick asks May_Replace before overwriting
  // such a file.
  Damaged_File.Opened(load.State == TXmlFileState::Unreadable);
  if (load.State == TXmlFileState::Unreadable) MessageDlg(load.Message, mtError, mbOK);
  // Only a loaded file fills rows; a missing or unreadable one leaves the cleared grids.
  if (load.State == TXmlFileState::Loaded) Show_Rules(load.Rules);

  // A copy from an earlier showing is not offered for pasting.
  Do_Copy_Uplink = false;
  Do_Copy_Downlink = false;
}

// Rule i goes to row i + 1, and column c takes the (c - 1)th value; rules past the last row are
// left out, e.g. 40 uplink rules in 32 rows show the first 32 and warn with 32.
void TFLoRa_Set_Access::Show_Rules(const TLoRaWANSetAccess& rules) {
  TProColumnGrid* up = ACG_LoRa_Uplink;
  TProColumnGrid* down = ACG_LoRa_Downlink;
  const std::size_t upRows = static_cast<std::size_t>(up->RowCount() - 1);
  const std::size_t downRows = static_cast<std::size_t>(down->RowCount() - 1);
  for (std::size_t i = 0; i < std::min(rules.Uplink.size(), upRows); ++i) {
    const TLoRaUplinkRule& u = rules.Uplink[i];
    const int r = static_cast<int>(i) + 1;
    // Must stay in the column order of Uplink_Columns, or values land under the wrong headers.
    const std::string* values[] = {&u.Enable,  &u.StartByte, &u.NumByte, &u.OnChange, &u.OnCMD,
                                   &u.OnTimer, &u.Time,      &u.FPort,   &u.Mnemonic};
    for (int c = 1; c < LoRa_Up_Col_Count; ++c)
      up->SetCells(c, r, *values[c - 1]);
  }
  for (std::size_t i = 0; i < std::min(rules.Downlink.size(), downRows); ++i) {
    const TLoRaDownlinkRule& d = rules.Downlink[i];
    const int r = static_cast<int>(i) + 1;
    const std::string* values[] = {&d.Enable, &d.StartByte, &d.NumByte, &d.FPort, &d.Mnemonic};
    for (int c = 1; c < LoRa_Down_Col_Count; ++c)
      down->SetCells(c, r, *values[c - 1]);
  }
  // Rules past the table would be lost at the next save without a word.
  if (rules.Uplink.size() > upRows || rules.Downlink.size() > downRows)
    MessageDlg(Format(Lang_Text(Txt_LoRa_Too_Many_Rules), {static_cast<std::int64_t>(upRows)}), mtWarning,
               mbOK);
}

// Returns every data row, blank ones included, with the cell text as it stands; the checks and the
// save get the same vectors.
TLoRaWANSetAccess TFLoRa_Set_Access::Rules_Of_Grids() const {
  TLoRaWANSetAccess rules;
  const TProColumnGrid* up = ACG_LoRa_Uplink;
  for (int r = 1; r < up->RowCount(); ++r) {
    TLoRaUplinkRule& u = rules.Uplink.emplace_back();
    std::string* values[] = {&u.Enable,  &u.StartByte, &u.NumByte, &u.OnChange, &u.OnCMD,
                             &u.OnTimer, &u.Time,      &u.FPort,   &u.Mnemonic};
    for (int c = 1; c < LoRa_Up_Col_Count; ++c)
      *values[c - 1] = up->Cells(c, r);
  }
  const TProColumnGrid* down = ACG_LoRa_Downlink;
  for (int r = 1; r < down->RowCount(); ++r) {
    TLoRaDownlinkRule& d = rules.Downlink.emplace_back();
    std::string* values[] = {&d.Enable, &d.StartByte, &d.NumByte, &d.FPort, &d.Mnemonic};
    for (int c = 1; c < LoRa_Down_Col_Count; ++c)
      *values[c - 1] = down->Cells(c, r);
  }
  return rules;
}

void TFLoRa_Set_Access::Commit_Edits() {
  for (TProColumnGrid* g : {ACG_LoRa_Uplink, ACG_LoRa_Downlink})
    g->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
}

// Checks with the MaxPayloadSize and FPortFixed read in FormShow; on failure where names the grid,
// column and row, and that cell is shown for editing.
bool TFLoRa_Set_Access::Controllo_dati() {
  TLoRaRuleCell where;
  const TGatewayResult result = Check_LoRaWAN_Rules(Rules_Of_Grids(), MaxPayloadSize, FPortFixed, &where);
  if (result) return true;
  MessageDlg(result.Message, mtError, mbOK);
  // The user goes on where the check stopped.
  Show_Grid_Cell(where.Downlink ? ACG_LoRa_Downlink : ACG_LoRa_Uplink, where.Column, where.Row);
  return false;
}

// Order matters: editors are committed before the rows are read, the checks run before anything is
// written, and mrOk is set only after a successful save, so any failure keeps the dialog open.
void TFLoRa_Set_Access::Btn_OKClick(TObject*) {
  Commit_Edits();
  if (!Controllo_dati()) return;
  // Rules from a blank start byte on would be dropped without a word; a blank rule holds "Y" in
  // Enable and nothing else (a rule read without its flags has them unchecked).
  const TBlankRow blank{{}, {}, LoRa_Col_Enable};
  for (TProColumnGrid* g : {ACG_LoRa_Uplink, ACG_LoRa_Downlink})
    if (!Check_Grid_Key_Gap(g, LoRa_Col_StartByte, true, blank)) return;
  if (!Damaged_File.May_Replace(Txt_LoRa_Replace_Unreadable, FileName_LoRaWAN_SetAccess)) return;
  const TGatewayResult saved =
      Save_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess, Rules_Of_Grids(), FPortFixed);
  if (!saved) {
    MessageDlg(saved.Message, mtError, mbOK);
    return;
  }
  SetModalResult(mrOk);
}

TProColumnGrid* TFLoRa_Set_Access::Active_Grid() const {
  return PC_LoRa->ActivePage() == TS_LoRa_Downlink ? ACG_LoRa_Downlink : ACG_LoRa_Uplink;
}

void TFLoRa_Set_Access::Btn_InsRowClick(TObject*) {
  Commit_Edits();
  TProColumnGrid* g = Active_Grid();
  Insert_Grid_Row(g->Row(), g, true);
}

void TFLoRa_Set_Access::Btn_DelRowClick(TObject*) {
  Commit_Edits();
  TProColumnGrid* g = Active_Grid();
  const int row = g->Row();
  // A row outside the data rows, such as the header, deletes nothing.
  if (row < g->FixedRows() || row >= g->RowCount()) return;
  if (MessageDlg(Lang_Text(Txt_LoRa_Delete_Row) + std::to_string(row), mtConfirmation, mbYesNo) != mrYes)
    return;
  Delete_Grid_Row(row, g);
}

void TFLoRa_Set_Access::Btn_CopyRowClick(TObject*) {
  Commit_Edits();
  TProColumnGrid* g = Active_Grid();
  // The flags change only when the copy succeeded; exactly one of them is then true, naming the
  // grid copied from.
  if (!Copy_Grid_Row(g, g->Row())) return;
  Do_Copy_Uplink = g == ACG_LoRa_Uplink;
  Do_Copy_Downlink = !Do_Copy_Uplink;
}

void TFLoRa_Set_Access::Btn_PasteRowClick(TObject*) {
  Commit_Edits();
  TProColumnGrid* g = Active_Grid();
  // Passes the flag of this grid, so a row copied from the other grid is passed as false.
  Paste_Grid_Row(g, g->Row(), g == ACG_LoRa_Uplink ? Do_Copy_Uplink : Do_Copy_Downlink);
}

// A click on the number column selects that whole row; clicks elsewhere are left to the grid.
void TFLoRa_Set_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TProColumnGrid*>(Sender);
  if (!g || ACol != 0 || ARow < g->FixedRows() || ARow >= g->RowCount()) return;
  g->SelectRows(ARow, 1);
}

void TFLoRa_Set_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Grid_DblClick_AutoSize(dynamic_cast<TProStringGrid*>(Sender), ARow, ACol);
}

void TFLoRa_Set_Access::KeyPress(TObject* Sender, WideChar& Key) {
  Grid_Enter_Next_Cell(dynamic_cast<TProStringGrid*>(Sender), Key);
}

// Only header cells of data columns in the active grid get a hint; DisplToRealCol maps the shown
// column to the real one, so with the uplink FPort hidden, shown column 8 maps to real 9 and takes
// entry 8, the Mnemonic hint.
void TFLoRa_Set_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  TProColumnGrid* g = Active_Grid();
  if (Sender != g || ARow != 0 || ACol < 1) return;
  const std::vector<std::string>& hints = g == ACG_LoRa_Uplink ? Hint_UpLink : Hint_DownLink;
  const int entry = g->DisplToRealCol(ACol) - 1;
  if (entry >= 0 && entry < static_cast<int>(hints.size())) HintStr = hints[static_cast<std::size_t>(entry)];
}

// The six buttons take captions from texts 1202 to 1207 and hints from 1208 to 1213, in the order
// of the array.
void TFLoRa_Set_Access::Set_Lang() {
  SetCaption(Lang_View(1200));
  L_SW_Desc->SetCaption(Lang_View(1201));
  TLbButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (int i = 0; i < 6; ++i) {
    buttons[i]->SetCaption(Lang_View(1202 + i));
    buttons[i]->SetHint(Lang_View(1208 + i));
  }
  TS_LoRa_Uplink->SetCaption(Lang_View(1214));
  TS_LoRa_Downlink->SetCaption(Lang_View(1215));
  Set_Headers(ACG_LoRa_Uplink, Uplink_Columns, Hint_UpLink);
  Set_Headers(ACG_LoRa_Downlink, Downlink_Columns, Hint_DownLink);
}
