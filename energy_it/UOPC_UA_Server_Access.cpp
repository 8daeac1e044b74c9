/*
 * Edits the table of variables an OPC UA server gateway publishes: an eight-column string grid
 * with an Enable check box per row, loaded from its table file each time the window shows and
 * written back on OK. The constructor builds the title, button panel and grid and hooks their
 * events. FormCreate then fills the drop-down lists, texts and headers. FormShow clears every row,
 * adds the check boxes and colours once, and loads the file. Choosing a type sets the row's Length
 * cell and whether it may be edited. OK commits any open editor, runs the checks, then writes the
 * rows up to the first blank type and closes with mrOk.
 */
#include "energy_it/UOPC_UA_Server_Access.h"

#include "app/GridRowRoutines.h"
#include "app/TableFile.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/OpcUaServerTexts.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"

TWindowRef<TFOPC_UA_Server_Access> FOPC_UA_Server_Access;

namespace {

using namespace WindowLook;

constexpr int Columns = 8;
// One width per column. Index 0 is the fixed row-number column, because Init_Table sets one fixed
// column.
constexpr int Widths[Columns] = {40, 50, 120, 100, 100, 280, 100, 280};
// Blue-green-red values of the Part: $B0D8FF, $FEFAE0, $A8FFA8, $F4D6FC, white.
const TColor Colours[Columns] = {clBtnFace,
                                 RGB(0xFF, 0xD8, 0xB0),
                                 RGB(0xE0, 0xFA, 0xFE),
                                 RGB(0xA8, 0xFF, 0xA8),
                                 RGB(0xA8, 0xFF, 0xA8),
                                 RGB(0xFC, 0xD6, 0xF4),
                                 RGB(0xFC, 0xD6, 0xF4),
                                 clWhite};
// Text numbers of the column headers. Init_Table looks them up, and Set_Lang looks them up again
// when the language changes.
constexpr int Headers[Columns] = {5814, 5815, 5816, 5817, 5818, 5819, 5829, 5820};

// A pattern from the text table that does not take these numbers is shown as it stands.
std::string Safe_Format(int text, std::initializer_list<TFormatArg> args) {
  std::string out;
  // TryFormat fills out only when it succeeds. On failure the raw pattern is fetched again and
  // returned, so a bad pattern never produces an empty message.
  return TryFormat(Lang_Text(text), args, out) ? out : Lang_Text(text);
}

} // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(TComponent* AOwner) : TForm(AOwner) {
  SetName("FOPC_UA_Server_Access");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(1200);
  SetClientHeight(337);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetShowHint(true);
  // The controls must exist before OnCreate is hooked, because FormCreate and Set_Lang write into
  // the labels, buttons and grid.
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFOPC_UA_Server_Access::~TFOPC_UA_Server_Access() {
  // The global reference is cleared only while it still points at this window, so a newer window
  // stored there is left in place.
  if (FOPC_UA_Server_Access == this) FOPC_UA_Server_Access = nullptr;
}

void TFOPC_UA_Server_Access::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  // Every button is 110 wide on a 118 step, leaving an 8 pixel gap: Btn_OK at 16, Cancel at 134,
  // and so on up to Paste at 606.
  auto button = [this](const char* name, int left, TNotifyEvent click) {
    TLbButton* b = Make<TLbButton>(this, P_Button, name);
    b->SetBounds(left, 6, 110, 28);
    b->OnClick = std::move(click);
    Style_Button(b);
    return b;
  };
  Btn_OK = button("Btn_OK", 16, [this](TObject* s) { Btn_OKClick(s); });
  // Cancel gets no click handler; its modal result alone closes the window.
  Btn_Cancel = button("Btn_Cancel", 134, nullptr);
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_DelRow = button("Btn_DelRow", 252, [this](TObject* s) { Btn_DelRowClick(s); });
  Btn_InsRow = button("Btn_InsRow", 370, [this](TObject* s) { Btn_InsRowClick(s); });
  Btn_CopyRow = button("Btn_CopyRow", 488, [this](TObject* s) { Btn_CopyRowClick(s); });
  Btn_PasteRow = button("Btn_PasteRow", 606, [this](TObject* s) { Btn_PasteRowClick(s); });

  ASG = Make<TProStringGrid>(this, this, "ASG");
  ASG->SetAlign(alClient);
  ASG->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) { ASGGetEditorType(s, c, r, e); };
  ASG->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& t) {
    ASGComboChange(s, c, r, i, t);
  };
  // The grid passes row before column here, matching ClickCell's parameters.
  ASG->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  ASG->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  ASG->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
}

void TFOPC_UA_Server_Access::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  // The items offered in the Type drop-down. VarSetLength looks each chosen name up for its
  // length.
  VarType = {"Boolean", "Signed Byte", "Byte",  "Int16",  "UInt16", "Int32",     "UInt32",
             "Int64",   "UInt64",      "Float", "Double", "String", "ByteString"};
  RWType = {"Read Only", "Read/Write"};
  // Set_Lang runs before Init_Table, so its header loop is skipped while the grid does not yet
  // have eight columns. Init_Table then writes the headers itself.
  Set_Lang();
  Init_Table();
}

void TFOPC_UA_Server_Access::Init_Table() {
  ASG->SetColCount(Columns);
  // Row 0 holds the headers, so rows 1 to OPC_UA_Server_Rows are the editable ones. File row i
  // always maps to grid row i + 1.
  ASG->SetRowCount(OPC_UA_Server_Rows + 1);
  ASG->SetFixedCols(1);
  ASG->SetFixedRows(1);
  ASG->SetOptions(ASG->Options() | goEditing);
  for (int c = 0; c < Columns; ++c) {
    ASG->SetColWidths(c, Widths[c]);
    ASG->SetCells(c, 0, Lang_Text(Headers[c]));
  }
}

// The check boxes and cell colours of the rows come with the first showing: most runs never show
// this window.
void TFOPC_UA_Server_Access::Init_Rows() {
  // FRows_Made makes this run once per window. Later showings only reset the contents.
  if (FRows_Made) return;
  FRows_Made = true;
  ASG->AddCheckBoxColumn(osEnable, true, false);
  for (int r = 1; r < ASG->RowCount(); ++r) {
    // Columns start at 1, so the fixed number column keeps the grid's own look.
    for (int c = 1; c < Columns; ++c)
      ASG->CellProperties(c, r)->SetBrushColor(Colours[c]);
    ASG->CellProperties(osEnable, r)->SetAlignment(taCenter);
  }
}

void TFOPC_UA_Server_Access::Set_Lang() {
  SetCaption(Lang_Text(5800));
  L_SW_Desc->SetCaption(Lang_Text(5801));
  // Captions take consecutive text numbers from 5802 and hints from 5808, in this array's order.
  // Reordering the array changes which button gets which text.
  TLbButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (int i = 0; i < 6; ++i) {
    buttons[i]->SetCaption(Lang_Text(5802 + i));
    buttons[i]->SetHint(Lang_Text(5808 + i));
  }
  // The headers are rewritten only once Init_Table has set the column count.
  if (ASG->ColCount() == Columns)
    for (int c = 0; c < Columns; ++c)
      ASG->SetCells(c, 0, Lang_Text(Headers[c]));
  // Cleared first, so a second language change replaces the hints instead of appending to them.
  Hint.clear();
  for (int t : {5821, 5822, 5823, 5824, 5825, 5830, 5826})
    Hint.push_back(Lang_Text(t));
}

void TFOPC_UA_Server_Access::ASGGetEditorType(TObject*, int ACol, int, TEditorType& AEditor) {
  // Only the Type and R/W columns get a drop-down; every other column keeps the grid's default
  // editor.
  if (ACol != osType && ACol != osReadWrite) return;
  AEditor = edComboList;
  // The shared combo list is emptied first, so items from the other column never remain in it.
  ASG->ClearComboString();
  for (const std::string& item : ACol == osType ? VarType : RWType)
    ASG->AddComboString(item);
}

void TFOPC_UA_Server_Access::ASGComboChange(TObject*, int ACol, int ARow, int,
                                            const std::string& ASelection) {
  // Only a type change affects the length; an R/W choice needs nothing more.
  if (ACol == osType) VarSetLength(ASelection, ARow);
}

void TFOPC_UA_Server_Access::VarSetLength(const std::string& Type, int Row) {
  // An unknown or blank type leaves Length and its read-only state as they were. Only the R/W
  // default below still applies.
  if (const TOPC_UA_Server_Length* length = OPC_UA_Server_Length_Of(Type)) {
    ASG->SetCells(osLength, Row, std::string(length->Length));
    ASG->CellProperties(osLength, Row)->SetReadOnly(length->Read_Only);
  }
  if (ASG->Cells(osReadWrite, Row).empty()) ASG->SetCells(osReadWrite, Row, "Read/Write");
}

void TFOPC_UA_Server_Access::Commit_Edits() {
  ASG->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
}

void TFOPC_UA_Server_Access::Reset_Rows() {
  // An open editor is dropped unsaved, so text from the last showing never lands in the fresh
  // rows.
  ASG->CancelEdit();
  // The check-box column must exist before the check-box states below are set.
  Init_Rows();
  for (int r = 1; r < ASG->RowCount(); ++r) {
    ASG->SetCells(0, r, std::to_string(r));
    ASG->SetCheckBoxState(osEnable, r, true);
    for (int c = osType; c < Columns; ++c)
      ASG->SetCells(c, r, "");
    // Editing is allowed again, since a previous type may have locked this cell.
    ASG->CellProperties(osLength, r)->SetReadOnly(false);
  }
}

void TFOPC_UA_Server_Access::FormShow(TObject*) {
  Reset_Rows();
  // Paste is given Do_Copy, so nothing copied in an earlier showing can be pasted into this one.
  Do_Copy = false;
  // The table starts at its beginning, however it was left at the last showing.
  Show_Grid_From_Start(ASG);
  SetActiveControl(ASG);
  const TTableLoad load = Read_Table_File(OPC_UA_Server_Layout, FileName_OPC_UA_Server);
  // Records whether the file could not be read, so Damaged_File.May_Replace can ask before OK
  // overwrites it.
  Damaged_File.Opened(load.State == TXmlFileState::Unreadable);
  if (load.State == TXmlFileState::Unreadable) {
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_OPC_UA_Server, load.Error}), mtError,
               mbOK);
    return;
  }
  // A missing file or one without sections leaves the blank rows with no message.
  if (load.State != TXmlFileState::Loaded || load.Data.Sections.empty()) return;
  const TTableSection& rows = load.Data.Sections[0];
  // File rows beyond OPC_UA_Server_Rows are not shown. The warning below reports them after the
  // visible rows are loaded.
  for (int i = 0; i < rows.Rows() && i < OPC_UA_Server_Rows; ++i) {
    const int r = i + 1;
    // Only the exact value "N" unticks a row. Any other value, even an empty one, leaves it
    // ticked.
    ASG->SetCheckBoxState(osEnable, r, rows.Cell(i, osEnable) != "N");
    ASG->SetCells(osType, r, rows.Cell(i, osType));
    VarSetLength(rows.Cell(i, osType), r);
    // The file's length stands; the read-only state follows the type.
    for (int c = osPosition; c < Columns; ++c)
      ASG->SetCells(c, r, rows.Cell(i, c));
  }
  if (load.Overflow_Rows > 0)
    MessageDlg(Format(Lang_Text(Text_Table_Too_Many_Rows),
                      {FileName_OPC_UA_Server, std::int64_t{OPC_UA_Server_Rows}}),
               mtWarning, mbOK);
}

bool TFOPC_UA_Server_Access::Controllo_dati() {
  for (int r = 1; r < ASG->RowCount(); ++r) {
    bool enabled = false;
    ASG->GetCheckBoxState(osEnable, r, enabled);
    // Unticked rows and rows without a type are not checked.
    if (!enabled || IsBlank(ASG->Cells(osType, r))) continue;
    const int position = StrToInt(ASG->Cells(osPosition, r));
    // Valid positions run from 0 up to one below OPC_UA_Server_Position_Limit. The message names
    // the grid row and that limit.
    if (position < 0 || position >= OPC_UA_Server_Position_Limit) {
      MessageDlg(Safe_Format(Txt_OPC_UA_Server_Position,
                             {std::int64_t{r}, std::int64_t{OPC_UA_Server_Position_Limit}}),
                 mtError, mbOK);
      // The first bad row stops the check, and its Position cell is brought into view.
      Show_Grid_Cell(ASG, osPosition, r);
      return false;
    }
  }
  return true;
}

void TFOPC_UA_Server_Access::Btn_OKClick(TObject*) {
  // Every handler commits first, so text still being typed reaches Cells before it is read.
  Commit_Edits();
  if (!Controllo_dati()) return;
  // Rows from a blank type on would be dropped without a word.
  if (!Check_Grid_Key_Gap(ASG, osType, true, {{}, {}, osEnable})) return;
  // Declining to replace an unreadable file keeps the window open with nothing written.
  if (!Damaged_File.May_Replace(Text_Table_Replace_Unreadable, FileName_OPC_UA_Server)) return;
  TTableData data;
  TTableSection& rows = data.Sections.emplace_back();
  rows.Columns = Columns;
  // Saving ends at the first blank type. The gap check above has already refused any filled rows
  // after a blank one.
  for (int r = 1; r < ASG->RowCount() && !IsBlank(ASG->Cells(osType, r)); ++r) {
    const int i = rows.Add_Row();
    bool enabled = false;
    ASG->GetCheckBoxState(osEnable, r, enabled);
    // Stored as a single 'Y' or 'N', which the load test against "N" reads back.
    rows.Cell(i, osEnable).assign(1, enabled ? 'Y' : 'N');
    for (int c = osType; c < Columns; ++c)
      rows.Cell(i, c) = ASG->Cells(c, r);
  }
  const TWriteResult written = Write_Table_File(OPC_UA_Server_Layout, data, FileName_OPC_UA_Server);
  // When writing fails the message shows the error, and the window stays open with the edits
  // intact.
  if (!written) {
    MessageDlg(Format(Lang_Text(Text_Table_File_Not_Written), {FileName_OPC_UA_Server, written.Error}),
               mtError, mbOK);
    return;
  }
  SetModalResult(mrOk);
}

void TFOPC_UA_Server_Access::Btn_InsRowClick(TObject*) {
  Commit_Edits();
  Insert_Grid_Row_CheckBox(ASG->Row(), ASG, true);
}

void TFOPC_UA_Server_Access::Btn_DelRowClick(TObject*) {
  Commit_Edits();
  const int row = ASG->Row();
  // Does nothing when no data row is current. Otherwise the user must confirm with the row number
  // first.
  if (row < 1 || row >= ASG->RowCount()) return;
  if (MessageDlg(Safe_Format(Txt_OPC_UA_Server_Delete_Row, {std::int64_t{row}}), mtConfirmation, mbYesNo) !=
      mrYes)
    return;
  Delete_Grid_Row_CheckBox(row, ASG, true);
}

void TFOPC_UA_Server_Access::Btn_CopyRowClick(TObject*) {
  Commit_Edits();
  // Do_Copy is set only when the copy succeeds. Paste depends on it.
  if (Copy_Grid_Row_CheckBox(ASG, ASG->Row())) Do_Copy = true;
}

void TFOPC_UA_Server_Access::Btn_PasteRowClick(TObject*) {
  Commit_Edits();
  const int row = ASG->Row();
  if (!Paste_Grid_Row_CheckBox(ASG, row, Do_Copy)) return;
  // The pasted length stays; its read-only state follows the pasted type.
  const std::string length = ASG->Cells(osLength, row);
  VarSetLength(ASG->Cells(osType, row), row);
  ASG->SetCells(osLength, row, length);
}

void TFOPC_UA_Server_Access::ClickCell(TObject*, int ARow, int ACol) {
  // A click in the number column selects that whole row.
  if (ACol == 0 && ARow >= 1 && ARow < ASG->RowCount()) ASG->SelectRows(ARow, 1);
}

void TFOPC_UA_Server_Access::DblClickCell(TObject*, int ARow, int ACol) {
  Grid_DblClick_AutoSize(ASG, ARow, ACol);
}

void TFOPC_UA_Server_Access::KeyPress(TObject*, WideChar& Key) {
  Grid_Enter_Next_Cell(ASG, Key);
}
