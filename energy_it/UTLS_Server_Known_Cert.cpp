/*
 * Edits the list of known TLS server certificates in a four-column string grid: row number, enable
 * check box, certificate text and mnemonic. The constructor builds the controls and wires the
 * handlers, FormCreate lays out the grid and sets the texts once, and each FormShow clears every
 * row and refills the grid from the loaded file, warning when the file is unreadable or holds more
 * rows than the grid has. Every row button and OK first calls Commit_Edits, so the text of an open
 * cell editor reaches the grid before the grid is used. OK checks the certificate column for gaps,
 * asks before replacing a damaged file, then writes all grid rows through XML1 and closes with
 * mrOk.
 */
#include "energy_it/UTLS_Server_Known_Cert.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/ui/Clipboard.h"

TWindowRef<TFTLS_Server_Known_Cert> FTLS_Server_Known_Cert;

namespace {

using namespace WindowLook;

// Grid column indices. Column 0 is the fixed row-number column.
constexpr int Col_Enable = 1;
constexpr int Col_Certificate = 2;
constexpr int Col_Mnemonic = 3;
// Pixel height of each data row, tall enough to show several wrapped lines of a certificate.
constexpr int Row_Height = 60;

// Copies the text with every CR removed, so "A\r\nB" and "A\nB" both give "A\nB". This lets two
// texts be compared while ignoring their line-break form.
std::string Without_CR(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Header language id, width and background colour of one column. Columns[c] describes grid column
// c, so the array holds exactly four entries.
struct TColumnLook {
  int Header;
  int Width;
  TColor Color;
};
// Blue-green-red values of the Part: $B0D8FF, $FEFAE0, $FFFFFF.
const TColumnLook Columns[] = {
    {5114, 40, clBtnFace},
    {5115, 50, RGB(0xFF, 0xD8, 0xB0)},
    {5116, 500, RGB(0xE0, 0xFA, 0xFE)},
    {5117, 160, RGB(0xFF, 0xFF, 0xFF)},
};

} // namespace

// Create_Controls runs before the handlers are assigned, so every control FormCreate and FormShow
// touch already exists.
TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(TComponent* AOwner) : TForm(AOwner) {
  SetName("FTLS_Server_Known_Cert");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(800);
  SetClientHeight(337);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Clears the global reference only when it still points at this window, so a newer instance keeps
// its reference.
TFTLS_Server_Known_Cert::~TFTLS_Server_Known_Cert() {
  if (FTLS_Server_Known_Cert == this) FTLS_Server_Known_Cert = nullptr;
}

// Buttons are 110 px wide and start 118 px apart from left 16, leaving an 8 px gap between them.
void TFTLS_Server_Known_Cert::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  auto button = [this](const char* name, int left, TNotifyEvent click) {
    TLbButton* b = Make<TLbButton>(this, P_Button, name);
    b->SetBounds(left, 6, 110, 28);
    b->OnClick = std::move(click);
    Style_Button(b);
    return b;
  };
  Btn_OK = button("Btn_OK", 16, [this](TObject* s) { Btn_OKClick(s); });
  // Cancel gets no click handler: it closes the window through its modal result alone.
  Btn_Cancel = button("Btn_Cancel", 134, nullptr);
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_DelRow = button("Btn_DelRow", 252, [this](TObject* s) { Btn_DelRowClick(s); });
  Btn_InsRow = button("Btn_InsRow", 370, [this](TObject* s) { Btn_InsRowClick(s); });
  Btn_CopyRow = button("Btn_CopyRow", 488, [this](TObject* s) { Btn_CopyRowClick(s); });
  Btn_PasteRow = button("Btn_PasteRow", 606, [this](TObject* s) { Btn_PasteRowClick(s); });

  // The grid fills the client area left over by the title panel and the bottom button panel.
  ASG = Make<TProStringGrid>(this, this, "ASG");
  ASG->SetAlign(alClient);
  ASG->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  ASG->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  ASG->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  ASG->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
  // The cell editor gives its lines back joined by CR LF; a certificate pasted whole keeps the line
  // breaks it came with.
  ASG->OnEditingDone = [this](TObject*) { Keep_Pasted_Line_Breaks(ASG->OldCol(), ASG->OldRow()); };
}

// One row more than TLS_Cert_Rows, because row 0 is the fixed header row.
void TFTLS_Server_Known_Cert::Init_Table() {
  ASG->SetColCount(4);
  ASG->SetRowCount(TLS_Cert_Rows + 1);
  ASG->SetFixedCols(1);
  ASG->SetFixedRows(1);
  ASG->SetOptions(ASG->Options() | goEditing | goRowSizing);
  // A certificate is pasted whole: its lines stay lines and the tall rows show it wrapped.
  ASG->SetMultilineCells(true);
  ASG->SetWordWrap(true);
  for (int c = 0; c < 4; ++c) {
    ASG->SetColWidths(c, Columns[c].Width);
    ASG->SetCells(c, 0, Lang_Text(Columns[c].Header));
  }
  ASG->AddCheckBoxColumn(Col_Enable, false, false);
  // Each data row gets its number r in column 0, the colours of columns 1 to 3 and a centred check
  // box.
  for (int r = 1; r < ASG->RowCount(); ++r) {
    ASG->SetRowHeights(r, Row_Height);
    ASG->SetCells(0, r, std::to_string(r));
    for (int c = 1; c < 4; ++c)
      ASG->CellProperties(c, r)->SetBrushColor(Columns[c].Color);
    ASG->CellProperties(Col_Enable, r)->SetAlignment(taCenter);
  }
}

// Init_Table must run first, because Set_Lang writes header cells that only exist once the grid
// has its columns.
void TFTLS_Server_Known_Cert::FormCreate(TObject*) {
  Init_Table();
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(800);
  SetClientHeight(337);
  Set_Lang();
}

void TFTLS_Server_Known_Cert::Set_Lang() {
  SetCaption(Lang_View(5100));
  L_SW_Desc->SetCaption(Lang_View(5101));
  // Captions 5102+i and hints 5108+i follow the array order, so the six buttons use ids 5102–5107
  // for captions and 5108–5113 for hints.
  TLbButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (int i = 0; i < 6; ++i) {
    buttons[i]->SetCaption(Lang_View(5102 + i));
    buttons[i]->SetHint(Lang_View(5108 + i));
  }
  for (int c = 0; c < 4; ++c)
    ASG->SetCells(c, 0, Lang_Text(Columns[c].Header));
  // Three hints for real columns 1 to 3; GridHint subtracts 1 from the column to index this list.
  Hint_List = {Lang_Text(5118), Lang_Text(5119), Lang_Text(5120)};
}

// Only header cells of non-fixed columns get a hint. The display column is mapped to its real
// column first; for example, real column 2 (Certificate) gives entry 1, which is text 5119. Any
// other cell gets an empty hint.
void TFTLS_Server_Known_Cert::GridHint(TObject*, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  if (ARow != 0 || ACol < 1) return;
  const int entry = ASG->DisplToRealCol(ACol) - 1;
  if (entry >= 0 && entry < static_cast<int>(Hint_List.size()))
    HintStr = Hint_List[static_cast<std::size_t>(entry)];
}

void TFTLS_Server_Known_Cert::ClickCell(TObject*, int ARow, int ACol) {
  // Clicking a row number selects that whole row.
  if (ACol == 0 && ARow >= 1 && ARow < ASG->RowCount()) ASG->SelectRows(ARow, 1);
}

void TFTLS_Server_Known_Cert::DblClickCell(TObject*, int ARow, int ACol) {
  Grid_DblClick_AutoSize(ASG, ARow, ACol);
}

void TFTLS_Server_Known_Cert::KeyPress(TObject*, WideChar& Key) {
  Grid_Enter_Next_Cell(ASG, Key);
}

// The editor's column and row are read before HideInplaceEdit. Hiding the editor stores its text
// in the cell, and the pasted line breaks are then put back in that same cell.
void TFTLS_Server_Known_Cert::Commit_Edits() {
  if (!ASG->EditorMode()) return;
  const int col = ASG->RealCol(), row = ASG->Row();
  ASG->HideInplaceEdit();
  Keep_Pasted_Line_Breaks(col, row);
}

// Acts only on certificate cells that contain an LF. If the clipboard text differs from the cell
// text but matches it once all CRs are removed, the clipboard form is written back. For example,
// clipboard "A\nB" against cell "A\r\nB" sets the cell to "A\nB". An empty or identical clipboard
// leaves the cell unchanged.
void TFTLS_Server_Known_Cert::Keep_Pasted_Line_Breaks(int ACol, int ARow) {
  if (ACol != Col_Certificate || ARow < 1 || ARow >= ASG->RowCount()) return;
  const std::string value = ASG->Cells(ACol, ARow);
  if (value.find('\n') == std::string::npos) return;
  const std::string pasted = Clipboard()->AsText();
  if (!pasted.empty() && pasted != value && Without_CR(pasted) == Without_CR(value))
    ASG->SetCells(ACol, ARow, pasted);
}

void TFTLS_Server_Known_Cert::Btn_InsRowClick(TObject*) {
  Commit_Edits();
  Insert_Grid_Row_CheckBox(ASG->Row(), ASG, true);
}

// A row outside 1..RowCount-1 is ignored without a question. Otherwise the row number is appended
// to text 5121 in the confirmation.
void TFTLS_Server_Known_Cert::Btn_DelRowClick(TObject*) {
  Commit_Edits();
  const int row = ASG->Row();
  if (row < 1 || row >= ASG->RowCount()) return;
  if (MessageDlg(Lang_Text(5121) + std::to_string(row), mtConfirmation, mbYesNo) != mrYes) return;
  Delete_Grid_Row_CheckBox(row, ASG, true);
}

void TFTLS_Server_Known_Cert::Btn_CopyRowClick(TObject*) {
  Commit_Edits();
  // Do_Copy turns true only after a successful copy; paste passes it on so it can tell that
  // something was copied.
  if (Copy_Grid_Row_CheckBox(ASG, ASG->Row())) Do_Copy = true;
}

void TFTLS_Server_Known_Cert::Btn_PasteRowClick(TObject*) {
  Commit_Edits();
  Paste_Grid_Row_CheckBox(ASG, ASG->Row(), Do_Copy);
}

// Always passes, so OK depends on the gap check and the damaged-file question that follow it.
bool TFTLS_Server_Known_Cert::Controllo_dati() {
  return true;
}

// The open edit is cancelled first, so its text cannot land in a row that has just been cleared.
// Every row is renumbered, enabled and emptied.
void TFTLS_Server_Known_Cert::Reset_Rows() {
  ASG->CancelEdit();
  for (int r = 1; r < ASG->RowCount(); ++r) {
    ASG->SetCells(0, r, std::to_string(r));
    ASG->SetCheckBoxState(Col_Enable, r, true);
    ASG->SetCells(Col_Certificate, r, "");
    ASG->SetCells(Col_Mnemonic, r, "");
  }
}

void TFTLS_Server_Known_Cert::FormShow(TObject*) {
  Reset_Rows();
  Do_Copy = false;
  // The table starts at its beginning, however it was left at the last showing.
  Show_Grid_From_Start(ASG);
  SetActiveControl(ASG);
  // Damaged_File records whether the file could not be read, and that state decides the question
  // May_Replace asks on OK. An unreadable file leaves the grid cleared after the error message.
  const TTLS_Cert_Load load = Load_TLS_Known_Cert(FileName_TLS_Known_Cert);
  Damaged_File.Opened(load.State == TTLS_Cert_State::Unreadable);
  if (load.State == TTLS_Cert_State::Unreadable) {
    MessageDlg(Format(Lang_Text(1107), {FileName_TLS_Known_Cert, load.Error}), mtError, mbOK);
    return;
  }
  // Loaded row i goes into grid row i+1, because row 0 is the header.
  for (std::size_t i = 0; i < load.Rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    ASG->SetCheckBoxState(Col_Enable, r, load.Rows[i].Enable);
    ASG->SetCells(Col_Certificate, r, load.Rows[i].Certificate);
    ASG->SetCells(Col_Mnemonic, r, load.Rows[i].Mnemonic);
  }
  // Overflow reports that the file held more rows than TLS_Cert_Rows.
  if (load.Overflow)
    MessageDlg(Format(Lang_Text(1108), {FileName_TLS_Known_Cert, static_cast<std::int64_t>(TLS_Cert_Rows)}),
               mtWarning, mbOK);
}

// checked starts false, so a box whose state cannot be read counts as disabled. Blank rows are
// included, giving one entry per data row.
std::vector<TTLS_Cert_Row> TFTLS_Server_Known_Cert::Rows_Of_Grid() const {
  std::vector<TTLS_Cert_Row> rows;
  for (int r = 1; r < ASG->RowCount(); ++r) {
    bool checked = false;
    ASG->GetCheckBoxState(Col_Enable, r, checked);
    rows.push_back({checked, ASG->Cells(Col_Certificate, r), ASG->Cells(Col_Mnemonic, r)});
  }
  return rows;
}

// The steps run in a fixed order: commit edits, check, ask about a damaged file, build the
// document, save. On any failure the window stays open.
void TFTLS_Server_Known_Cert::Btn_OKClick(TObject*) {
  Commit_Edits();
  if (!Controllo_dati()) return;
  // Rows from a blank certificate on would be dropped without a word.
  if (!Check_Grid_Key_Gap(ASG, Col_Certificate, true, {{}, {}, Col_Enable})) return;
  if (!Damaged_File.May_Replace(Text_Table_Replace_Unreadable, FileName_TLS_Known_Cert)) return;
  TLS_Known_Cert_To_Document(Rows_Of_Grid(), XML1);
  std::string error;
  // A failed save shows the file name and error, and the window stays open without a modal result.
  if (!XML1.SaveToFile(FileName_TLS_Known_Cert, &error)) {
    MessageDlg(Format(Lang_Text(1110), {FileName_TLS_Known_Cert, error}), mtError, mbOK);
    return;
  }
  SetModalResult(mrOk);
}
