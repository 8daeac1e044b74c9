/*
 * Edits the OPC UA client table. A read-only grid lists the servers, and two editable grids on
 * separate pages show the read and write variables of one server at a time. The servers and their
 * variable lists live in OPC_UA_Server_List, and Ind_Server names the server the variable grids
 * currently hold, which can lag behind the selected server row. Actions that may change the
 * selection or the lists first call Save_Variables to copy the grids into the Ind_Server server;
 * Show_OPC_UA_Var_List then reloads the grids from the selected server and sets Ind_Server anew.
 * FormShow reads the file into the list, and OK stores, checks and writes it back before closing.
 */
#include "energy_it/UOPC_UA_Client_Access.h"

#include "app/CodeTables.h"
#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "energy_it/OpcUaClientFile.h"
#include "energy_it/OpcUaClientRules.h"
#include "energy_it/OpcUaClientTexts.h"
#include "energy_it/UOPC_UA_Add_Server.h"
#include "energy_it/UOPC_UA_Scan_Server.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

#include <algorithm>

TWindowRef<TFOPC_UA_Client_Access> FOPC_UA_Client_Access;

namespace {

using namespace WindowLook;

constexpr int Server_Columns = 11;
// One width per column of each grid; the server grid's column count is fixed here, while the
// variable grids take theirs from OPC_UA_Var_R_Columns and OPC_UA_Var_W_Columns.
constexpr int Server_Widths[Server_Columns] = {30, 50, 200, 130, 90, 90, 120, 120, 110, 150, 150};
constexpr int Var_R_Widths[OPC_UA_Var_R_Columns] = {40, 50, 170, 90, 220, 90, 70, 70, 70, 200};
constexpr int Var_W_Widths[OPC_UA_Var_W_Columns] = {40, 50, 170, 90, 200, 90, 70, 60, 60, 60, 70, 70, 150};

// Four background colours, each for one band of a variable grid's data columns.
const TColor Colours[] = {RGB(255, 216, 176), RGB(224, 250, 254), RGB(168, 255, 168), RGB(252, 214, 244)};

// Copies the fixed names into strings for a combo column's item list.
std::vector<std::string> Items(std::span<const std::string_view> names) {
  return {names.begin(), names.end()};
}

} // namespace

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(TComponent* AOwner) : TForm(AOwner) {
  SetName("FOPC_UA_Client_Access");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetShowHint(true);
  SetClientWidth(1150);
  SetClientHeight(660);
  Create_Controls();
  OnShow = [this](TObject* s) { FormShow(s); };
  // FormCreate
  L_SW_Code->SetCaption(SW_Code);
  Set_Lang();
}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access() {
  if (FOPC_UA_Client_Access == this) FOPC_UA_Client_Access = nullptr;
}

void TFOPC_UA_Client_Access::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);

  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  int slot = 0;
  // Without left, a button goes to the next slot at 16 + 118 × slot and advances it: OK at 16,
  // Cancel at 134, and so on up to Btn_AutoPosition at 724. A given left leaves the slot count
  // alone.
  auto button = [this, &slot](TWinControl* parent, TLbButton*& b, std::string_view name, int left = -1) {
    b = Make<TLbButton>(this, parent, name);
    b->SetBounds(left >= 0 ? left : 16 + 118 * slot++, 6, 110, 28);
    Style_Button(b);
  };
  button(P_Button, Btn_OK, "Btn_OK");
  button(P_Button, Btn_Cancel, "Btn_Cancel");
  Btn_Cancel->SetModalResult(mrCancel);
  button(P_Button, Btn_DelRow, "Btn_DelRow");
  button(P_Button, Btn_InsRow, "Btn_InsRow");
  button(P_Button, Btn_CopyRow, "Btn_CopyRow");
  button(P_Button, Btn_PasteRow, "Btn_PasteRow");
  button(P_Button, Btn_AutoPosition, "Btn_AutoPosition");
  // Set_Lang does not touch this button, so it keeps this caption and has no hint.
  Btn_AutoPosition->SetCaption("Auto Pos");
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  Btn_AutoPosition->OnClick = [this](TObject* s) { Btn_AutoPositionClick(s); };

  P_Server = Make_Panel(this, this, "P_Server", 220);
  P_Server->SetAlign(alTop);
  L_Server_List_Title = Make<TLabel>(this, P_Server, "L_Server_List_Title");
  L_Server_List_Title->SetBounds(16, 4, 10, 10);
  L_Server_List_Title->Font().SetStyle(fsBold);
  button(P_Server, Btn_Add_Server, "Btn_Add_Server", 16);
  button(P_Server, Btn_Modify_Server, "Btn_Modify_Server", 134);
  button(P_Server, Btn_Delete_Server, "Btn_Delete_Server", 252);
  button(P_Server, Btn_Scan_Server, "Btn_Scan_Server", 370);
  // The server buttons sit below the grid at 184; the helper had placed them at 6.
  for (TLbButton* b : {Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server})
    b->SetTop(184);
  Btn_Add_Server->OnClick = [this](TObject* s) { Btn_Add_ServerClick(s); };
  Btn_Modify_Server->OnClick = [this](TObject* s) { Btn_Modify_ServerClick(s); };
  Btn_Delete_Server->OnClick = [this](TObject* s) { Btn_Delete_ServerClick(s); };
  Btn_Scan_Server->OnClick = [this](TObject* s) { Btn_Scan_ServerClick(s); };

  ACG_OPC_UA_Server = Make<TProColumnGrid>(this, P_Server, "ACG_OPC_UA_Server");
  {
    TGridLayoutHold hold(*ACG_OPC_UA_Server);
    ACG_OPC_UA_Server->SetBounds(16, 22, 1118, 156);
    ACG_OPC_UA_Server->SetColCount(Server_Columns);
    ACG_OPC_UA_Server->SetRowCount(2);
    ACG_OPC_UA_Server->SetFixedCols(1);
    ACG_OPC_UA_Server->SetFixedRows(1);
    // Rows are selected whole and cannot be edited, so a server changes only through the add and
    // modify dialog.
    ACG_OPC_UA_Server->SetOptions((ACG_OPC_UA_Server->Options() | goRowSelect | goColSizing) & ~goEditing);
    for (int c = 0; c < Server_Columns; ++c) {
      TGridColumnItem* item = ACG_OPC_UA_Server->Columns().Items(c);
      item->SetWidth(Server_Widths[c]);
      item->SetReadOnly(true);
    }
  }
  ACG_OPC_UA_Server->SetShowHint(true);
  ACG_OPC_UA_Server->OnClickCell = [this](TObject* s, int r, int c) { ACG_OPC_UA_ServerClickCell(s, r, c); };
  ACG_OPC_UA_Server->OnDblClickCell = [this](TObject* s, int r, int c) {
    ACG_OPC_UA_ServerDblClickCell(s, r, c);
  };
  ACG_OPC_UA_Server->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };

  Splitter1 = Make<TSplitter>(this, this, "Splitter1");
  Splitter1->SetAlign(alTop);
  // The top is set past the title and server panels so the splitter lines up below them and above
  // the variables panel.
  Splitter1->SetTop(P_Title->Height() + P_Server->Height());
  Splitter1->SetHeight(5);
  Splitter1->SetMinSize(120);

  P_Variables = Make_Panel(this, this, "P_Variables", 300);
  P_Variables->SetAlign(alClient);
  L_Variables_List_Title = Make<TLabel>(this, P_Variables, "L_Variables_List_Title");
  L_Variables_List_Title->SetBounds(16, 4, 10, 10);
  L_Variables_List_Title->Font().SetStyle(fsBold);
  PC_OPC_UA_Vars = Make<TPageControl>(this, P_Variables, "PC_OPC_UA_Vars");
  PC_OPC_UA_Vars->SetBounds(16, 22, 1118, 300);
  PC_OPC_UA_Vars->SetAnchors(akLeft | akTop | akRight | akBottom);
  TS_OPC_UA_Var_Read = new TTabSheet(this);
  TS_OPC_UA_Var_Read->SetName("TS_OPC_UA_Var_Read");
  TS_OPC_UA_Var_Read->SetPageControl(PC_OPC_UA_Vars);
  TS_OPC_UA_Var_Read->SetCaption("Variables in Read");
  TS_OPC_UA_Var_Write = new TTabSheet(this);
  TS_OPC_UA_Var_Write->SetName("TS_OPC_UA_Var_Write");
  TS_OPC_UA_Var_Write->SetPageControl(PC_OPC_UA_Vars);
  TS_OPC_UA_Var_Write->SetCaption("Variables in Write");
  PC_OPC_UA_Vars->SetActivePage(TS_OPC_UA_Var_Read);
  ACG_OPC_UA_Var_R = Create_Var_Grid(TS_OPC_UA_Var_Read, "ACG_OPC_UA_Var_R", false);
  ACG_OPC_UA_Var_W = Create_Var_Grid(TS_OPC_UA_Var_Write, "ACG_OPC_UA_Var_W", true);
}

TProColumnGrid* TFOPC_UA_Client_Access::Create_Var_Grid(TTabSheet* Sheet, std::string_view Name, bool Write) {
  auto* g = Make<TProColumnGrid>(this, Sheet, Name);
  {
    TGridLayoutHold hold(*g);
    g->SetAlign(alClient);
    const int columns = Write ? OPC_UA_Var_W_Columns : OPC_UA_Var_R_Columns;
    g->SetColCount(columns);
    // Its 1024 rows come with the first showing: most runs never show this window.
    g->SetRowCount(2);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    // Edited in place: the check needs a time and a position in every enabled row.
    g->SetOptions(g->Options() | goEditing | goColSizing);
    const int* widths = Write ? Var_W_Widths : Var_R_Widths;
    for (int c = 0; c < columns; ++c) {
      TGridColumnItem* item = g->Columns().Items(c);
      item->SetWidth(widths[c]);
      // The enable column 1 is a Y/N check box in both grids, and the write grid has check boxes
      // at columns 7 to 9 as well; columns 3 and 5 pick from the node type and variable type
      // names.
      const bool check = c == 1 || (Write && c >= 7 && c <= 9);
      if (check) {
        item->SetEditor(edDataCheckBox);
        item->SetCheckTrue("Y");
        item->SetCheckFalse("N");
        item->SetAlignment(taCenter);
      } else if (c == 3 || c == 5) {
        item->SetEditor(edComboList);
        item->ComboItems().Clear();
        item->ComboItems().AddStrings(Items(c == 3
                                                ? std::span<const std::string_view>(OPC_UA_Node_Type_Names)
                                                : std::span<const std::string_view>(OPC_UA_Var_Type_Names)));
      }
      // Data columns fall into four colour bands by (c - 1) × 4 / columns. In a 10-column grid,
      // columns 1 to 3 get the first colour, 4 and 5 the second, 6 to 8 the third and 9 the
      // fourth; column 0 is given none.
      if (c > 0) item->SetColor(Colours[(c - 1) * 4 / columns]);
    }
  }
  g->SetShowHint(true);
  g->OnEnter = [this](TObject* s) { ACG_OPC_UA_Var_Enter(s); };
  g->OnExit = [this](TObject* s) { ACG_OPC_UA_Var_Exit(s); };
  g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  g->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  g->OnKeyPress = [this](TObject* s, WideChar& k) { Grid_KeyPress(s, k); };
  g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  return g;
}

void TFOPC_UA_Client_Access::Set_Lang() {
  SetCaption(Lang_Text(Txt_OPC_UA_Client_Caption));
  L_SW_Desc->SetCaption(Lang_Text(5401));
  L_Server_List_Title->SetCaption(Lang_Text(5402));
  L_Variables_List_Title->SetCaption(Lang_Text(5432));
  const std::pair<TLbButton*, std::pair<int, int>> buttons[] = {{Btn_Add_Server, {5403, 5407}},
                                                                {Btn_Modify_Server, {5404, 5408}},
                                                                {Btn_Delete_Server, {5405, 5409}},
                                                                {Btn_Scan_Server, {5406, 5410}},
                                                                {Btn_OK, {5433, 5439}},
                                                                {Btn_Cancel, {5434, 5440}},
                                                                {Btn_DelRow, {5435, 5441}},
                                                                {Btn_InsRow, {5436, 5442}},
                                                                {Btn_CopyRow, {5437, 5443}},
                                                                {Btn_PasteRow, {5438, 5444}}};
  for (auto [b, texts] : buttons) {
    b->SetCaption(Lang_Text(texts.first));
    b->SetHint(Lang_Text(texts.second));
  }
  // Headers take one text per column: server 5411 to 5421, read 5445 to 5454 and write 5464 to
  // 5476, for the eleven, ten and thirteen columns of the width tables.
  for (int c = 0; c < Server_Columns; ++c)
    ACG_OPC_UA_Server->Columns().Items(c)->SetHeader(Lang_Text(5411 + c));
  for (int c = 0; c < OPC_UA_Var_R_Columns; ++c)
    ACG_OPC_UA_Var_R->Columns().Items(c)->SetHeader(Lang_Text(5445 + c));
  for (int c = 0; c < OPC_UA_Var_W_Columns; ++c)
    ACG_OPC_UA_Var_W->Columns().Items(c)->SetHeader(Lang_Text(5464 + c));
  // Hint lists hold one text per column from column 1 on, because GridHint indexes them with ACol
  // - 1: ten for the server grid and nine for the read grid.
  Hint_Server_List.clear();
  for (int t = 5422; t <= 5431; ++t)
    Hint_Server_List.push_back(Lang_Text(t));
  Hint_Var_R_List.clear();
  for (int t = 5455; t <= 5463; ++t)
    Hint_Var_R_List.push_back(Lang_Text(t));
  // Column 7 of the write grid takes 5484 and column 8 takes 5483; this list follows the column
  // order, not the text numbers.
  Hint_Var_W_List.clear();
  for (int t : {5477, 5478, 5479, 5480, 5481, 5482, 5484, 5483, 5485, 5486, 5487, 5488})
    Hint_Var_W_List.push_back(Lang_Text(t));
}

namespace {
// The variable grids' blank row: only the enable column holds a text a cleared row holds.
const TBlankRow Var_Blank_Row{{}, {}, 1};
} // namespace

int TFOPC_UA_Client_Access::Selected_Server() const {
  // Row 0 is the header, so row 1 is server index 0; with no servers, the one blank row gives -1,
  // as does any row past the end of the list.
  const int index = ACG_OPC_UA_Server->Row() - 1;
  return index >= 0 && index < static_cast<int>(OPC_UA_Server_List.size()) ? index : -1;
}

TProColumnGrid* TFOPC_UA_Client_Access::Active_Var_Grid() const {
  return PC_OPC_UA_Vars->ActivePage() == TS_OPC_UA_Var_Write ? ACG_OPC_UA_Var_W : ACG_OPC_UA_Var_R;
}

void TFOPC_UA_Client_Access::Erase_Var_Grid(TProColumnGrid* Grid) {
  // Brings the grid back to exactly OPC_UA_Var_Rows data rows, dropping any rows a long list
  // added, and marks every row enabled.
  Grid->SetRowCount(OPC_UA_Var_Rows + 1);
  const int columns = Grid->ColCount();
  for (int r = 1; r <= OPC_UA_Var_Rows; ++r) {
    Grid->SetCells(0, r, std::to_string(r));
    Grid->SetCells(1, r, "Y");
    for (int c = 2; c < columns; ++c)
      Grid->SetCells(c, r, "");
  }
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_R_List() {
  Erase_Var_Grid(ACG_OPC_UA_Var_R);
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_W_List() {
  Erase_Var_Grid(ACG_OPC_UA_Var_W);
}

void TFOPC_UA_Client_Access::Delete_Server_Var_OPC_UA() {
  // The list owns the servers, so clearing it destroys each server together with its variable
  // lists.
  OPC_UA_Server_List.clear();
}

void TFOPC_UA_Client_Access::FormShow(TObject*) {
  // An edit left open when the window went (its frame closed it) is dropped, not stored later over
  // the variables about to be read.
  for (TProColumnGrid* g : {ACG_OPC_UA_Server, ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W})
    g->CancelEdit();
  // The grid goes back to a header and one blank row before the file is read.
  ACG_OPC_UA_Server->SetRowCount(2);
  for (int c = 0; c < Server_Columns; ++c)
    ACG_OPC_UA_Server->SetCells(c, 1, "");
  Erase_OPC_UA_Var_R_List();
  Erase_OPC_UA_Var_W_List();
  // No server is shown now, so no save can write the grids into a server of the list about to be
  // read.
  Ind_Server = -1;
  Delete_Server_Var_OPC_UA();
  const TOPC_UA_Client_Load load = Read_OPC_UA_Client_File(FileName_OPC_UA_Client, OPC_UA_Server_List);
  // Records whether the file could not be read; OK passes through Damaged_File.May_Replace before
  // writing over it.
  Damaged_File.Opened(load.State == TOPC_UA_Client_File_State::Unreadable);
  Show_OPC_UA_Server_List();
  // Selecting row 1 makes the first server, if there is one, the server the variable grids show.
  ACG_OPC_UA_Server->SetRow(1);
  Show_OPC_UA_Var_List();
  // The copy flags start clear, as no row has been copied since this load.
  Do_Copy_Read = Do_Copy_Write = false;
  // An unreadable file is reported instead of the missing-value warning; a missing count of 0
  // gives no message.
  if (load.State == TOPC_UA_Client_File_State::Unreadable)
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_OPC_UA_Client, load.Error}), mtError,
               mbOK);
  else if (load.Missing_Server != 0)
    MessageDlg(Format(Lang_Text(Text_Table_Values_Missing),
                      {FileName_OPC_UA_Client, std::int64_t{load.Missing_Server}, load.Missing_Name}),
               mtWarning, mbOK);
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List() {
  TProColumnGrid& g = *ACG_OPC_UA_Server;
  const int servers = static_cast<int>(OPC_UA_Server_List.size());
  // At least one data row remains below the fixed header row; an empty list shows that row blank.
  g.SetRowCount(std::max(servers, 1) + 1);
  if (servers == 0)
    for (int c = 0; c < Server_Columns; ++c)
      g.SetCells(c, 1, "");
  for (int i = 0; i < servers; ++i) {
    const TOPC_UA_Server& s = *OPC_UA_Server_List[static_cast<std::size_t>(i)];
    // Cells follow the server grid's column order: the 1-based number in column 0 and Enable shown
    // as Y or N.
    const std::string cells[Server_Columns] = {std::to_string(i + 1),
                                               s.Enable ? "Y" : "N",
                                               s.ServerAddress,
                                               s.Authorization,
                                               s.UserName,
                                               s.Password,
                                               s.Certificate,
                                               s.PrivateKey,
                                               s.SecurityType,
                                               s.SecurityPolicy,
                                               s.Mnemonic};
    for (int c = 0; c < Server_Columns; ++c)
      g.SetCells(c, i + 1, cells[c]);
  }
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List() {
  // From here on, the grids belong to the selected server. Nothing is saved first, so callers
  // holding grid edits call Save_Variables before this.
  Ind_Server = Selected_Server();
  const std::vector<TOPC_UA_Variable> none;
  const TOPC_UA_Server* server =
      Ind_Server >= 0 ? OPC_UA_Server_List[static_cast<std::size_t>(Ind_Server)].get() : nullptr;
  for (bool write : {false, true}) {
    TProColumnGrid* grid = write ? ACG_OPC_UA_Var_W : ACG_OPC_UA_Var_R;
    // With no server, both grids are only erased.
    const auto& list = !server ? none : write ? server->Var_List_W : server->Var_List_R;
    Erase_Var_Grid(grid);
    // A longer list than the grid makes the grid longer, so storing it back keeps every variable.
    if (static_cast<int>(list.size()) > OPC_UA_Var_Rows) {
      // Example: OPC_UA_Var_Rows + 6 variables give OPC_UA_Var_Rows + 7 rows, and the six added
      // rows get their numbers in column 0.
      grid->SetRowCount(static_cast<int>(list.size()) + 1);
      for (int r = OPC_UA_Var_Rows + 1; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, std::to_string(r));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::vector<std::string> cells = Row_Of_Variable(list[i], write);
      // Column 0 keeps the row number Erase_Var_Grid wrote; the variable's own cells start at
      // column 1.
      for (std::size_t c = 1; c < cells.size(); ++c)
        grid->SetCells(static_cast<int>(c), static_cast<int>(i) + 1, cells[c]);
    }
  }
}

void TFOPC_UA_Client_Access::Save_Variable_List(TProColumnGrid* Grid, std::vector<TOPC_UA_Variable>& List,
                                                bool Write) {
  List.clear();
  const int columns = Grid->ColCount();
  for (int r = 1; r < Grid->RowCount(); ++r) {
    // The list ends at the first row whose key cell is empty; every column of a row, the row
    // number included, goes to Variable_Of_Row.
    if (Grid->Cells(OPC_UA_Var_Key_Column, r).empty()) break;
    std::vector<std::string> cells(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
      cells[static_cast<std::size_t>(c)] = Grid->Cells(c, r);
    List.push_back(Variable_Of_Row(cells, Write));
  }
}

void TFOPC_UA_Client_Access::Save_Variables() {
  for (TProColumnGrid* g : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W})
    g->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
  // Ind_Server is -1 until a server is shown, and then there is no server to store into; the
  // in-place edit above is committed either way.
  if (Ind_Server < 0 || Ind_Server >= static_cast<int>(OPC_UA_Server_List.size())) return;
  Save_Variable_in_Read();
  Save_Variable_in_Write();
}

void TFOPC_UA_Client_Access::Save_Variable_in_Read() {
  if (Ind_Server < 0 || Ind_Server >= static_cast<int>(OPC_UA_Server_List.size())) return;
  Save_Variable_List(ACG_OPC_UA_Var_R, OPC_UA_Server_List[static_cast<std::size_t>(Ind_Server)]->Var_List_R,
                     false);
}

void TFOPC_UA_Client_Access::Save_Variable_in_Write() {
  if (Ind_Server < 0 || Ind_Server >= static_cast<int>(OPC_UA_Server_List.size())) return;
  Save_Variable_List(ACG_OPC_UA_Var_W, OPC_UA_Server_List[static_cast<std::size_t>(Ind_Server)]->Var_List_W,
                     true);
}

// A server's lists end at the first row without a name, so leaving a server whose grids hold rows
// past such a row would drop them without a word: the switch is refused and the server stays shown.
bool TFOPC_UA_Client_Access::May_Leave_Shown_Server() {
  // Nothing can be lost when the selection has not moved or when no server is shown.
  if (Selected_Server() == Ind_Server || Ind_Server < 0) return true;
  for (TProColumnGrid* g : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W}) {
    g->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
    if (Grid_Key_Fault(g, OPC_UA_Var_Key_Column, false, Var_Blank_Row).Fault == TKeyFault::None) continue;
    // The selection goes back to the shown server before Check_Grid_Key_Gap runs, so the grids and
    // the selected row name the same server again.
    ACG_OPC_UA_Server->SetRow(Ind_Server + 1);
    Check_Grid_Key_Gap(g, OPC_UA_Var_Key_Column, false, Var_Blank_Row);
    return false;
  }
  return true;
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_Var_Enter(TObject*) {
  // When the selected server differs from the one shown, entering a grid stores the shown server
  // and loads the selected one before editing starts, unless leaving the shown server would lose
  // rows.
  if (Selected_Server() == Ind_Server) return;
  if (!May_Leave_Shown_Server()) return;
  Save_Variables();
  Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_Var_Exit(TObject*) {
  // Leaving a grid stores it, so the lists follow the edits even when no other action saves them.
  Save_Variables();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerClickCell(TObject*, int ARow, int) {
  if (ARow <= 0) return;
  if (!May_Leave_Shown_Server()) return;
  // The grids hold the server shown before: they go back to it first.
  Save_Variables();
  Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerDblClickCell(TObject*, int ARow, int) {
  // A negative row adds a server; any other row, the header included, modifies the selected
  // server, which Modify_Server skips when none is selected.
  if (ARow < 0)
    Add_Server();
  else
    Modify_Server();
}

void TFOPC_UA_Client_Access::Btn_Add_ServerClick(TObject*) {
  Add_Server();
}

void TFOPC_UA_Client_Access::Btn_Modify_ServerClick(TObject*) {
  Modify_Server();
}

void TFOPC_UA_Client_Access::Add_Server() {
  if (!FOPC_UA_Add_Server) return;
  // The grids' edits are stored before the dialog runs and the list changes.
  Save_Variables();
  TFOPC_UA_Add_Server& d = *FOPC_UA_Add_Server;
  d.FormType = OPC_UA_Form_Add;
  if (d.ShowModal() == mrOk) {
    auto s = std::make_unique<TOPC_UA_Server>();
    s->Enable = d.CB_OPC_UA_Server_Enable->Checked();
    s->ServerAddress = d.E_Server_Add->Text();
    s->Authorization = OPC_UA_Auth_To_Str(d.CB_Auth->ItemIndex());
    s->UserName = d.E_User->Text();
    s->Password = d.E_Pass->Text();
    s->Certificate = d.RE_Certificate->Text();
    s->PrivateKey = d.RE_Priv_Key->Text();
    s->SecurityType = OPC_UA_SecType_To_Str(d.CB_Sec_Type->ItemIndex());
    s->SecurityPolicy = OPC_UA_SecPolicy_To_Str(d.CB_Sec_Policy->ItemIndex());
    s->Mnemonic = d.E_Mnemonic->Text();
    // New servers go to the end of the list, with empty variable lists.
    OPC_UA_Server_List.push_back(std::move(s));
  }
  Show_OPC_UA_Server_List();
  // Example: adding the first server to an empty list moves Selected_Server from -1 to 0 while
  // Ind_Server stays -1, so the new server's empty lists are loaded into the grids.
  if (Selected_Server() != Ind_Server) Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Modify_Server() {
  const int index = Selected_Server();
  if (index < 0 || !FOPC_UA_Add_Server) return;
  Save_Variables();
  TOPC_UA_Server& s = *OPC_UA_Server_List[static_cast<std::size_t>(index)];
  TFOPC_UA_Add_Server& d = *FOPC_UA_Add_Server;
  d.FormType = OPC_UA_Form_Modify;
  d.CB_OPC_UA_Server_Enable->SetChecked(s.Enable);
  d.E_Server_Add->SetText(s.ServerAddress);
  // Stored texts become list indexes through the Str_To_ conversions, and on OK they turn back
  // into texts through the _To_Str ones.
  d.CB_Auth->SetItemIndex(Str_To_OPC_UA_Auth(s.Authorization));
  d.E_User->SetText(s.UserName);
  d.E_Pass->SetText(s.Password);
  d.RE_Certificate->SetText(s.Certificate);
  d.RE_Priv_Key->SetText(s.PrivateKey);
  d.CB_Sec_Type->SetItemIndex(Str_To_OPC_UA_SecType(s.SecurityType));
  d.CB_Sec_Policy->SetItemIndex(Str_To_OPC_UA_SecPolicy(s.SecurityPolicy));
  d.E_Mnemonic->SetText(s.Mnemonic);
  if (d.ShowModal() == mrOk) {
    s.Enable = d.CB_OPC_UA_Server_Enable->Checked();
    s.ServerAddress = d.E_Server_Add->Text();
    s.Authorization = OPC_UA_Auth_To_Str(d.CB_Auth->ItemIndex());
    s.UserName = d.E_User->Text();
    s.Password = d.E_Pass->Text();
    s.Certificate = d.RE_Certificate->Text();
    s.PrivateKey = d.RE_Priv_Key->Text();
    s.SecurityType = OPC_UA_SecType_To_Str(d.CB_Sec_Type->ItemIndex());
    s.SecurityPolicy = OPC_UA_SecPolicy_To_Str(d.CB_Sec_Policy->ItemIndex());
    s.Mnemonic = d.E_Mnemonic->Text();
  }
  // The variable lists are untouched; only the server row texts change.
  Show_OPC_UA_Server_List();
}

void TFOPC_UA_Client_Access::Btn_Delete_ServerClick(TObject*) {
  Delete_Server();
}

void TFOPC_UA_Client_Access::Delete_Server() {
  const int index = Selected_Server();
  if (index < 0) return;
  Save_Variables();
  // Only Yes deletes; No and Cancel keep the server, whose grids are already stored.
  if (MessageDlg(Lang_Text(Txt_OPC_UA_Delete_Server), mtConfirmation, mbYesNoCancel) != mrYes) return;
  OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + index);
  // No save may run between the erase and Show_OPC_UA_Var_List, because Ind_Server still holds the
  // erased index, which now names the next server or none.
  Show_OPC_UA_Server_List();
  Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Btn_Scan_ServerClick(TObject*) {
  Scan_Server();
}

void TFOPC_UA_Client_Access::Scan_Server() {
  const int index = Selected_Server();
  if (index < 0) {
    MessageDlg(Lang_Text(Txt_OPC_UA_Select_Server_For_Scan), mtError, mbOK);
    return;
  }
  if (!FOPC_UA_Scan_Server) return;
  Save_Variables();
  TOPC_UA_Server& s = *OPC_UA_Server_List[static_cast<std::size_t>(index)];
  TFOPC_UA_Scan_Server& scan = *FOPC_UA_Scan_Server;
  // The scan window gets the server's connection settings, with authorization, security type and
  // policy turned back into list indexes.
  scan.Server.server_address = s.ServerAddress;
  scan.Server.username = s.UserName;
  scan.Server.password = s.Password;
  scan.Server.cert = s.Certificate;
  scan.Server.priv_key = s.PrivateKey;
  scan.Server.user_pass_auth_flag = Str_To_OPC_UA_Auth(s.Authorization);
  scan.Server.security_type = Str_To_OPC_UA_SecType(s.SecurityType);
  scan.Server.security_policy = Str_To_OPC_UA_SecPolicy(s.SecurityPolicy);
  if (scan.ShowModal() != mrOk) return;
  // An empty scan result changes neither list, but the grids are still reloaded below.
  if (!scan.List_Var.empty()) {
    // An empty list takes the ticked rows at once; otherwise Yes appends, No replaces, Cancel keeps.
    for (bool write : {false, true}) {
      auto& list = write ? s.Var_List_W : s.Var_List_R;
      if (!list.empty()) {
        const int answer = MessageDlg(Lang_Text(write ? Txt_OPC_UA_Append_Write : Txt_OPC_UA_Append_Read),
                                      mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel) continue;
        if (answer == mrNo) list.clear();
      }
      if (write)
        Add_Variables_In_Write();
      else
        Add_Variables_In_Read();
    }
  }
  Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Add_Variables_In_Read() {
  const int index = Selected_Server();
  if (index < 0 || !FOPC_UA_Scan_Server) return;
  const TFOPC_UA_Scan_Server& scan = *FOPC_UA_Scan_Server;
  std::vector<std::string> ticks;
  for (std::size_t i = 0; i < scan.List_Var.size(); ++i)
    ticks.push_back(scan.ACG_OPC_UA_Scan_Var->Cells(1, static_cast<int>(i) + 1));
  Add_Scanned_Variables(OPC_UA_Server_List[static_cast<std::size_t>(index)]->Var_List_R, scan.List_Var,
                        ticks);
}

void TFOPC_UA_Client_Access::Add_Variables_In_Write() {
  const int index = Selected_Server();
  if (index < 0 || !FOPC_UA_Scan_Server) return;
  const TFOPC_UA_Scan_Server& scan = *FOPC_UA_Scan_Server;
  std::vector<std::string> ticks;
  for (std::size_t i = 0; i < scan.List_Var.size(); ++i)
    ticks.push_back(scan.ACG_OPC_UA_Scan_Var->Cells(2, static_cast<int>(i) + 1));
  Add_Scanned_Variables(OPC_UA_Server_List[static_cast<std::size_t>(index)]->Var_List_W, scan.List_Var,
                        ticks);
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick(TObject*) {
  const int index = Selected_Server();
  if (index < 0) return;
  Save_Variables();
  // The grids are stored before asking, so Auto_Positions works on what they show; it receives the
  // whole server list together with the selected index.
  if (MessageDlg(Lang_Text(Txt_OPC_UA_Auto_Position), mtConfirmation, mbYesNo) != mrYes) return;
  Auto_Positions(OPC_UA_Server_List, static_cast<std::size_t>(index));
  Show_OPC_UA_Var_List();
}

bool TFOPC_UA_Client_Access::Controllo_Dati() {
  const std::optional<TOPC_UA_Check_Failure> failure = Check_OPC_UA_Client(OPC_UA_Server_List);
  if (!failure) return true;
  std::string message = Lang_Text(failure->Text);
  std::string formatted;
  // Failure texts take two or three arguments; when formatting fails, the plain text is shown.
  if (failure->Args.size() == 2 && TryFormat(message, {failure->Args[0], failure->Args[1]}, formatted))
    message = formatted;
  else if (failure->Args.size() == 3 &&
           TryFormat(message, {failure->Args[0], failure->Args[1], failure->Args[2]}, formatted))
    message = formatted;
  MessageDlg(message, mtError, mbOK);
  // The user is led to the cell: its server shown, its page and the cell current.
  if (failure->Args.size() >= 2 && failure->Args[0] >= 1 &&
      failure->Args[0] <= static_cast<std::int64_t>(OPC_UA_Server_List.size())) {
    // Args[0] is the 1-based server number and Args[1] the variable row. With {2, 5}, server row 2
    // (list index 1) is selected, its grids are loaded (OK has already stored them), and row 5 of
    // the page chosen by Write is shown.
    ACG_OPC_UA_Server->SetRow(static_cast<int>(failure->Args[0]));
    Show_OPC_UA_Var_List();
    TProColumnGrid* grid = failure->Write ? ACG_OPC_UA_Var_W : ACG_OPC_UA_Var_R;
    const int row = static_cast<int>(failure->Args[1]);
    if (row >= 1 && row < grid->RowCount()) Show_Grid_Cell(grid, Failure_Column(*failure), row);
  }
  return false;
}

void TFOPC_UA_Client_Access::Btn_OKClick(TObject*) {
  Save_Variables();
  // A server's lists end at the first row without a name, so the rows from there on would be dropped
  // without a word.
  for (TProColumnGrid* g : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W})
    if (!Check_Grid_Key_Gap(g, OPC_UA_Var_Key_Column, false, Var_Blank_Row)) return;
  // Nothing is written until the grids have no gaps and every value passes, and even then only
  // when Damaged_File allows replacing a file that could not be read.
  if (!Controllo_Dati()) return;
  if (!Damaged_File.May_Replace(Text_Table_Replace_Unreadable, FileName_OPC_UA_Client)) return;
  std::string error;
  // A failed write reports the error and leaves the window open with all edits kept.
  if (!Write_OPC_UA_Client_File(FileName_OPC_UA_Client, OPC_UA_Server_List, error)) {
    MessageDlg(Format(Lang_Text(Text_Table_File_Not_Written), {FileName_OPC_UA_Client, error}), mtError,
               mbOK);
    return;
  }
  SetModalResult(mrOk);
}

void TFOPC_UA_Client_Access::Btn_InsRowClick(TObject*) {
  // Row actions need both a selected and a shown server. The grids are stored before the action,
  // which commits any open edit, and again after it, so the list follows the shifted rows.
  if (Selected_Server() < 0 || Ind_Server < 0) return;
  Save_Variables();
  TProColumnGrid* g = Active_Var_Grid();
  Insert_Grid_Row(g->Row(), g, true);
  Save_Variables();
}

void TFOPC_UA_Client_Access::Btn_DelRowClick(TObject*) {
  if (Selected_Server() < 0 || Ind_Server < 0) return;
  Save_Variables();
  TProColumnGrid* g = Active_Var_Grid();
  if (MessageDlg(Lang_Text(Txt_OPC_UA_Delete_Row) + std::to_string(g->Row()), mtConfirmation, mbYesNo) !=
      mrYes)
    return;
  Delete_Grid_Row(g->Row(), g);
  Save_Variables();
}

void TFOPC_UA_Client_Access::Btn_CopyRowClick(TObject*) {
  if (Selected_Server() < 0 || Ind_Server < 0) return;
  Save_Variables();
  TProColumnGrid* g = Active_Var_Grid();
  Copy_Grid_Row(g, g->Row());
  // Only the page copied from keeps its flag set; Paste passes its own page's flag to
  // Paste_Grid_Row.
  Do_Copy_Read = g == ACG_OPC_UA_Var_R;
  Do_Copy_Write = g == ACG_OPC_UA_Var_W;
}

void TFOPC_UA_Client_Access::Btn_PasteRowClick(TObject*) {
  if (Selected_Server() < 0 || Ind_Server < 0) return;
  Save_Variables();
  TProColumnGrid* g = Active_Var_Grid();
  Paste_Grid_Row(g, g->Row(), g == ACG_OPC_UA_Var_R ? Do_Copy_Read : Do_Copy_Write);
  Save_Variables();
}

void TFOPC_UA_Client_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = static_cast<TProColumnGrid*>(Sender);
  // A click in the row number column selects that whole row.
  if (ACol == 0 && ARow > 0 && ARow < g->RowCount()) g->SelectRows(ARow, 1);
}

void TFOPC_UA_Client_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Grid_DblClick_AutoSize(static_cast<TProColumnGrid*>(Sender), ARow, ACol);
}

void TFOPC_UA_Client_Access::Grid_KeyPress(TObject* Sender, WideChar& Key) {
  Grid_Enter_Next_Cell(static_cast<TProColumnGrid*>(Sender), Key);
}

void TFOPC_UA_Client_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  const std::vector<std::string>& list = Sender == ACG_OPC_UA_Server  ? Hint_Server_List
                                         : Sender == ACG_OPC_UA_Var_W ? Hint_Var_W_List
                                                                      : Hint_Var_R_List;
  // Only header cells from column 1 on get a hint; column 0 and columns past the end of the list
  // get an empty one.
  if (ARow == 0 && ACol >= 1 && static_cast<std::size_t>(ACol - 1) < list.size())
    HintStr = list[static_cast<std::size_t>(ACol - 1)];
}
