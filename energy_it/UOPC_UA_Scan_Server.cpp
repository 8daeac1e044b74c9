/*
 * Lists the variables found on one OPC UA server so the user can tick which ones to read and which
 * to write. Showing the window clears the grid. With a server address set, it empties List_Var,
 * shows the waiting label and starts a timer; the timer's single tick runs Scan_OPC_UA_Server and
 * fills the grid from the result. Without an address, it shows List_Var as it stands. The four
 * select and clear buttons share two handlers, which tell the Read column from the Write column by
 * the sender. Row r of the grid shows List_Var entry r-1, so the ticks keep the list's order.
 */
#include "energy_it/UOPC_UA_Scan_Server.h"

#include "app/CodeTables.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "energy_it/OpcUaScanTexts.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

TWindowRef<TFOPC_UA_Scan_Server> FOPC_UA_Scan_Server;

namespace {

using namespace WindowLook;

constexpr int Columns = 9;
constexpr int Col_Read = 1;
constexpr int Col_Write = 2;
constexpr int Col_Access = 8;
constexpr int Column_Widths[Columns] = {40, 50, 50, 250, 90, 250, 90, 110, 90};
// Header text numbers per column; the 0 of the last, access column gets the fixed header
// "Read/Write" in Set_Lang.
constexpr int Header_Texts[Columns] = {5710, 5711, 5724, 5712, 5713, 5714, 5715, 5716, 0};

// Access level as a word: 1 gives Read, 2 gives Write, and every other value, 0 and 3 included,
// gives Read/Write.
const char* Access_Text(std::uint8_t access) {
  if (access == 1) return "Read";
  if (access == 2) return "Write";
  return "Read/Write";
}

} // namespace

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(TComponent* AOwner) : TForm(AOwner) {
  SetName("FOPC_UA_Scan_Server");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetShowHint(true);
  Create_Controls();
  OnShow = [this](TObject* s) { FormShow(s); };
  // FormCreate
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(1035);
  SetClientHeight(337);
  Set_Lang();
}

TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() {
  // Clears the global reference only while it still points to this window, so a reference to a
  // different window is left alone.
  if (FOPC_UA_Scan_Server == this) FOPC_UA_Scan_Server = nullptr;
}

void TFOPC_UA_Scan_Server::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  LWaiting = Make<TLabel>(this, P_Title, "LWaiting");
  LWaiting->SetBounds(400, 20, 10, 10);
  LWaiting->Font().SetHeight(-19);
  LWaiting->Font().SetStyle(fsBold);
  LWaiting->Font().SetColor(clRed);
  LWaiting->SetVisible(false);

  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  auto button = [this](TLbButton*& b, std::string_view name, int index) {
    b = Make<TLbButton>(this, P_Button, name);
    // Buttons are 110 wide on a 118 pitch, leaving an 8-pixel gap: index 2 starts at 16 + 236 =
    // 252.
    b->SetBounds(16 + 118 * index, 6, 110, 28);
    Style_Button(b);
  };
  button(Btn_OK, "Btn_OK", 0);
  Btn_OK->SetModalResult(mrOk);
  button(Btn_Cancel, "Btn_Cancel", 1);
  Btn_Cancel->SetModalResult(mrCancel);
  button(Btn_SelectAllRead, "Btn_SelectAllRead", 2);
  button(Btn_ClearAllRead, "Btn_ClearAllRead", 3);
  button(Btn_SelectAllWrite, "Btn_SelectAllWrite", 4);
  button(Btn_ClearAllWrite, "Btn_ClearAllWrite", 5);
  // The select and clear handlers are each shared by a Read and a Write button; Tick_All picks the
  // column from the sender.
  for (TLbButton* b : {Btn_SelectAllRead, Btn_SelectAllWrite})
    b->OnClick = [this](TObject* s) { Btn_SelectAllReadClick(s); };
  for (TLbButton* b : {Btn_ClearAllRead, Btn_ClearAllWrite})
    b->OnClick = [this](TObject* s) { Btn_ClearAllReadClick(s); };

  ACG_OPC_UA_Scan_Var = Make<TProColumnGrid>(this, this, "ACG_OPC_UA_Scan_Var");
  {
    TGridLayoutHold hold(*ACG_OPC_UA_Scan_Var);
    ACG_OPC_UA_Scan_Var->SetAlign(alClient);
    ACG_OPC_UA_Scan_Var->SetColCount(Columns);
    // One fixed header row plus one blank data row, the smallest table, which Erase_Table also
    // restores when nothing is listed.
    ACG_OPC_UA_Scan_Var->SetRowCount(2);
    ACG_OPC_UA_Scan_Var->SetFixedCols(1);
    ACG_OPC_UA_Scan_Var->SetFixedRows(1);
    ACG_OPC_UA_Scan_Var->SetOptions(ACG_OPC_UA_Scan_Var->Options() | goEditing | goColSizing);
    for (int c = 0; c < Columns; ++c) {
      TGridColumnItem* item = ACG_OPC_UA_Scan_Var->Columns().Items(c);
      item->SetWidth(Column_Widths[c]);
      // Only the Read and Write columns are editable, as Y/N check boxes; column 0 holds the fixed
      // row number and the other columns are read-only.
      if (c == Col_Read || c == Col_Write) {
        item->SetEditor(edDataCheckBox);
        item->SetCheckTrue("Y");
        item->SetCheckFalse("N");
        item->SetAlignment(taCenter);
      } else if (c > 0) {
        item->SetReadOnly(true);
      }
    }
  }

  Timer_Scan = new TTimer(this);
  Timer_Scan->SetName("Timer_Scan");
  // Starts off; FormShow enables it only when there is an address to scan.
  Timer_Scan->SetEnabled(false);
  Timer_Scan->SetInterval(OPC_UA_Scan_Delay_Ms);
  Timer_Scan->OnTimer = [this](TObject* s) { Timer_ScanTimer(s); };
}

void TFOPC_UA_Scan_Server::Set_Lang() {
  SetCaption(Lang_Text(5700));
  L_SW_Desc->SetCaption(Lang_Text(5701));
  LWaiting->SetCaption(Lang_Text(Txt_Scan_Waiting));
  const std::pair<TLbButton*, std::pair<int, int>> buttons[] = {{Btn_OK, {5702, 5706}},
                                                                {Btn_Cancel, {5703, 5707}},
                                                                {Btn_SelectAllRead, {5704, 5708}},
                                                                {Btn_ClearAllRead, {5705, 5709}},
                                                                {Btn_SelectAllWrite, {5726, 5728}},
                                                                {Btn_ClearAllWrite, {5727, 5729}}};
  for (auto [b, texts] : buttons) {
    b->SetCaption(Lang_Text(texts.first));
    b->SetHint(Lang_Text(texts.second));
  }
  for (int c = 0; c < Columns; ++c)
    ACG_OPC_UA_Scan_Var->Columns().Items(c)->SetHeader(Header_Texts[c] ? Lang_Text(Header_Texts[c])
                                                                       : "Read/Write");
}

void TFOPC_UA_Scan_Server::Erase_Table() {
  ACG_OPC_UA_Scan_Var->SetRowCount(2);
  for (int c = 0; c < Columns; ++c)
    ACG_OPC_UA_Scan_Var->SetCells(c, 1, "");
}

void TFOPC_UA_Scan_Server::FormShow(TObject*) {
  Erase_Table();
  // The scan runs from the timer rather than here, so FormShow returns and the window shows with
  // the waiting label before the scan runs to completion inside the timer event. Without an
  // address, whatever List_Var already holds is shown.
  if (!Server.server_address.empty()) {
    List_Var.clear();
    LWaiting->SetVisible(true);
    Timer_Scan->SetEnabled(true);
  } else {
    Show_Variables_List();
  }
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer(TObject*) {
  // Disabled first so the timer fires once per showing rather than again at every interval while
  // the scan runs.
  Timer_Scan->SetEnabled(false);
  TOPC_UA_Scan_Result result = Scan_OPC_UA_Server(Server);
  // No scan is running any more, whatever the answer: the label does not promise one.
  LWaiting->SetVisible(false);
  // On either missing-library state the error is shown and the grid stays as FormShow erased it,
  // with List_Var still empty.
  if (result.State == TOPC_UA_Scan_State::Library_Missing) {
    MessageDlg(Lang_Text(Txt_Search_Library_Missing), mtError, mbOK);
    return;
  }
  if (result.State == TOPC_UA_Scan_State::Functions_Missing) {
    MessageDlg(Lang_Text(Txt_Search_Library_Functions_Missing), mtError, mbOK);
    return;
  }
  List_Var = std::move(result.List);
  Show_Variables_List();
  // A cut list is still shown in full as received; the warning gives the number of variables it
  // holds.
  if (result.Cut)
    MessageDlg(Format(Lang_Text(Txt_Scan_List_Cut), {static_cast<std::int64_t>(List_Var.size())}), mtWarning,
               mbOK);
}

void TFOPC_UA_Scan_Server::Show_Variables_List() {
  // An empty list falls back to the single blank row, so no rows from an earlier list remain.
  if (List_Var.empty()) {
    Erase_Table();
    return;
  }
  TProColumnGrid& g = *ACG_OPC_UA_Scan_Var;
  g.SetRowCount(static_cast<int>(List_Var.size()) + 1);
  for (std::size_t i = 0; i < List_Var.size(); ++i) {
    const TOPC_UA_Found_Variable& v = List_Var[i];
    const int r = static_cast<int>(i) + 1;
    const std::uint8_t a = v.Record.accessLevel;
    g.SetCells(0, r, std::to_string(r));
    // Bit 1 of the access level ticks Read and bit 2 ticks Write; a level of 0 ticks both. Level 2
    // gives Read empty, Write Y and access text Write; level 3 gives Y, Y and Read/Write.
    g.SetCells(Col_Read, r, a == 0 || (a & 1) ? "Y" : "");
    g.SetCells(Col_Write, r, a == 0 || (a & 2) ? "Y" : "");
    g.SetCells(3, r, v.displayName);
    g.SetCells(4, r, OPC_UA_IdType_To_Str(v.Record.identifierType));
    g.SetCells(5, r, OPC_UA_NodeId_To_Str(v.View()));
    g.SetCells(6, r, OPC_UA_DataType_To_Str(v.Record.dataType));
    g.SetCells(7, r, std::to_string(v.Record.nameSpaceIndex));
    g.SetCells(Col_Access, r, Access_Text(a));
  }
}

void TFOPC_UA_Scan_Server::Tick_All(TObject* Sender, const char* Value) {
  // With nothing listed, the blank row is left unticked.
  if (List_Var.empty()) return;
  const int col = Sender == Btn_SelectAllRead || Sender == Btn_ClearAllRead ? Col_Read : Col_Write;
  for (int r = 1; r < ACG_OPC_UA_Scan_Var->RowCount(); ++r)
    ACG_OPC_UA_Scan_Var->SetCells(col, r, Value);
  ACG_OPC_UA_Scan_Var->Invalidate();
}

void TFOPC_UA_Scan_Server::Btn_SelectAllReadClick(TObject* Sender) {
  Tick_All(Sender, "Y");
}

void TFOPC_UA_Scan_Server::Btn_ClearAllReadClick(TObject* Sender) {
  // Clearing writes N, the check box's false value.
  Tick_All(Sender, "N");
}
