/*
 * Implements the table editor window that the column tables drive. The constructor builds the
 * title, the buttons and one grid per layout grid, placed on tab sheets when there are several.
 * Table_Show resets every row and loads the table file into the grids. Table_OK commits open
 * edits, runs the check, tests each grid for key gaps and writes the file. FGrids, FRows, FCopied
 * and FHints are indexed by the layout's grid index and stay parallel to Layout().Grids, as does
 * FSheets when there are several grids. FChecked carries the cells a check read into the write of
 * the same OK.
 */
#include "app/TableEditor.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/LargeBuffer.h"
#include "platform/SysUtils.h"

#include <algorithm>

using namespace WindowLook;

namespace {

// Buttons sit 118 pixels apart and are 110 wide, leaving an 8-pixel gap; the third button starts
// at 16 + 2 * 118 = 252.
constexpr int Button_Left = 16;
constexpr int Button_Step = 118;

// RowNumber gives the row in decimal (row 7 reads "7"). Empty gives an empty text.
std::string Reset_Text(TResetValue reset, int row) {
  switch (reset) {
  case TResetValue::RowNumber:
    return std::to_string(row);
  case TResetValue::Yes:
    return "Y";
  case TResetValue::Zero:
    return "0";
  case TResetValue::Empty:
    break;
  }
  return {};
}

// The same stop rule as Key_Stops, applied to a single key text read from the grid.
bool Stops_At(const TTableGrid& spec, const std::string& key) {
  return spec.Key_Stop == TKeyStop::Blank ? IsBlank(key) : key.empty();
}

} // namespace

TTableEditorForm::TTableEditorForm(TComponent* AOwner, const TTableShape& Shape)
    : TForm(AOwner), FShape(Shape) {
  SetName(FShape.Name);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMaximize);
  SetPosition(poScreenCenter);
  SetClientWidth(FShape.Client_Width);
  SetClientHeight(FShape.Client_Height);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  // FRows starts from each grid's layout row count; Set_Grid_Rows may change it before the next
  // reset. FCopied and FHints get one entry per grid.
  const std::size_t grids = Layout().Grids.size();
  FRows.resize(grids);
  for (std::size_t g = 0; g < grids; ++g)
    FRows[g] = Layout().Grids[g].Rows;
  FCopied.assign(grids, false);
  FHints.resize(grids);
  Create_Controls();
  // Bound after Create_Controls, so the labels and grids these handlers touch already exist.
  OnCreate = [this](TObject*) { Table_Create(); };
  OnShow = [this](TObject*) { Table_Show(); };
}

TTableEditorForm::~TTableEditorForm() = default;

void TTableEditorForm::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  // FButtons is pushed in the shape's order, so index i in FShape.Buttons and in FButtons names
  // the same button; Button and Set_Table_Texts rely on this.
  for (std::size_t i = 0; i < FShape.Buttons.size(); ++i) {
    const TTableButton& spec = FShape.Buttons[i];
    auto* b = Make<TLbButton>(this, P_Button, spec.Name);
    b->SetBounds(Button_Left + static_cast<int>(i) * Button_Step, 6, 110, 28);
    b->SetShowHint(true);
    Style_Button(b);
    switch (spec.Kind) {
    case TTableButtonKind::OK:
      b->OnClick = [this](TObject*) { Table_OK(); };
      break;
    case TTableButtonKind::Cancel:
      // Cancel only sets a modal result, so it closes the window without reading or writing
      // anything.
      b->SetModalResult(mrCancel);
      break;
    case TTableButtonKind::Delete_Row:
      b->OnClick = [this](TObject*) { Table_Delete_Row(); };
      break;
    case TTableButtonKind::Insert_Row:
      b->OnClick = [this](TObject*) { Table_Insert_Row(); };
      break;
    case TTableButtonKind::Copy_Row:
      b->OnClick = [this](TObject*) { Table_Copy_Row(); };
      break;
    case TTableButtonKind::Paste_Row:
      b->OnClick = [this](TObject*) { Table_Paste_Row(); };
      break;
    case TTableButtonKind::Extra:
      // Extra buttons get no handler here.
      break;
    }
    // A fixed caption stands from the start; the others come with the texts.
    if (spec.Caption == 0) b->SetCaption(spec.Fixed_Caption);
    FButtons.push_back(b);
  }

  const std::span<const TTableGrid> grids = Layout().Grids;
  // With several grids each one gets its own tab sheet, pushed alongside it. A single grid sits on
  // the form and leaves FSheets empty, which Sheet(g) turns into null.
  if (grids.size() > 1) {
    Page_Control = Make<TPageControl>(this, this, FShape.Pages);
    Page_Control->SetAlign(alClient);
    for (const TTableGrid& spec : grids) {
      auto* sheet = new TTabSheet(this);
      sheet->SetName(spec.Page);
      sheet->SetPageControl(Page_Control);
      FSheets.push_back(sheet);
      FGrids.push_back(Create_Grid(spec, sheet));
    }
  } else if (!grids.empty()) {
    FGrids.push_back(Create_Grid(grids.front(), this));
  }
}

TProColumnGrid* TTableEditorForm::Create_Grid(const TTableGrid& spec, TWinControl* parent) {
  auto* g = Make<TProColumnGrid>(this, parent, spec.Name);
  TGridLayoutHold hold(*g);
  g->SetAlign(alClient);
  const int columns = static_cast<int>(spec.Columns.size());
  g->SetColCount(columns);
  // One row more than the table, for the fixed header row: Rows 512 gives a RowCount of 513.
  g->SetRowCount(spec.Rows + 1);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetDefaultRowHeight(spec.Row_Height);
  g->SetOptions(g->Options() | goEditing | goRangeSelect | goColSizing);
  bool hints = false;
  for (int c = 0; c < columns; ++c) {
    const TTableColumn& column = spec.Columns[static_cast<std::size_t>(c)];
    TGridColumnItem* item = g->Columns().Items(c);
    item->SetWidth(column.Width);
    // Column 0 is the fixed row-number column and keeps the grid's own color.
    if (c > 0) item->SetColor(column.Color);
    item->SetAlignment(column.Alignment);
    if (column.Editor != edNormal) item->SetEditor(column.Editor);
    if (column.Editor == edDataCheckBox) {
      item->SetCheckTrue("Y");
      item->SetCheckFalse("N");
    }
    if (column.Read_Only) item->SetReadOnly(true);
    hints = hints || column.Hint != 0;
  }
  // A grid with a header-hint list shows its header hints.
  g->SetShowHint(hints);
  // Every grid shares these handlers; each handler finds its grid from the sender.
  g->OnClickCell = [this](TObject* s, int r, int c) { Table_Click_Cell(s, r, c); };
  g->OnDblClickCell = [this](TObject* s, int r, int c) { Table_Dbl_Click_Cell(s, r, c); };
  g->OnKeyPress = [this](TObject* s, WideChar& k) { Table_Key_Press(s, k); };
  g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { Table_Grid_Hint(s, r, c, h); };
  return g;
}

// A linear search that returns the first button of that kind.
TLbButton* TTableEditorForm::Button(TTableButtonKind Kind) const {
  for (std::size_t i = 0; i < FShape.Buttons.size(); ++i)
    if (FShape.Buttons[i].Kind == Kind) return FButtons[i];
  return nullptr;
}

int TTableEditorForm::Grid_Index(const TObject* Sender) const {
  for (std::size_t g = 0; g < FGrids.size(); ++g)
    if (FGrids[g] == Sender) return static_cast<int>(g);
  return -1;
}

// Tabs are made visible and all language texts are set once the window is created.
void TTableEditorForm::Table_Create() {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(FShape.Client_Width);
  for (TTabSheet* sheet : FSheets)
    sheet->SetTabVisible(true);
  Set_Lang();
}

void TTableEditorForm::Set_Table_Texts() {
  SetCaption(Lang_View(FShape.Caption));
  L_SW_Desc->SetCaption(Lang_View(FShape.Description));
  for (std::size_t i = 0; i < FShape.Buttons.size(); ++i) {
    const TTableButton& spec = FShape.Buttons[i];
    if (spec.Caption != 0) FButtons[i]->SetCaption(Lang_View(spec.Caption));
    if (spec.Hint != 0) FButtons[i]->SetHint(Lang_View(spec.Hint));
  }
  for (int g = 0; g < Grid_Count(); ++g) {
    const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
    if (TTabSheet* sheet = Sheet(g)) sheet->SetCaption(Lang_View(spec.Page_Caption));
    TProColumnGrid* grid = Grid(g);
    // The hint list gets one entry per column from column 1 on, so entry c-1 belongs to column c;
    // Table_Grid_Hint reads it that way.
    std::vector<std::string>& hints = Hint_List(g);
    hints.clear();
    // The grid takes the headers in once, not again at each column.
    grid->Columns().BeginUpdate();
    for (std::size_t c = 0; c < spec.Columns.size(); ++c) {
      const TTableColumn& column = spec.Columns[c];
      grid->Columns()
          .Items(static_cast<int>(c))
          ->SetHeader(column.Header != 0 ? Lang_Text(column.Header) : std::string(column.Caption));
      if (c > 0) hints.emplace_back(column.Hint != 0 ? Lang_View(column.Hint) : std::string_view{});
    }
    grid->Columns().EndUpdate();
  }
}

// Each list is rebuilt from scratch: the fixed texts first, then the language texts, then the
// range. For example, a range with From 1 and To 3 adds its Lead and then "1", "2", "3".
void TTableEditorForm::Fill_Combos(int g) {
  const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
  TProColumnGrid* grid = Grid(g);
  for (std::size_t c = 0; c < spec.Columns.size(); ++c) {
    const TTableColumn& column = spec.Columns[c];
    if (column.Editor != edComboList && column.Editor != edComboEdit) continue;
    TStringList& items = grid->Columns().Items(static_cast<int>(c))->ComboItems();
    items.BeginUpdate();
    items.Clear();
    for (std::string_view text : column.Combo_Fixed)
      items.Add(std::string(text));
    for (int text : column.Combo_Texts)
      items.Add(Lang_Text(text));
    const TComboRange& range = column.Combo_Range;
    if (range.To >= range.From) {
      if (!range.Lead.empty()) items.Add(std::string(range.Lead));
      // Only the range's end can move; if Combo_Range_To returns less than From, no numbers are
      // added but the Lead stays.
      const int to = Combo_Range_To(g, static_cast<int>(c), range.To);
      for (int v = range.From; v <= to; ++v)
        items.Add(std::to_string(v));
    }
    items.EndUpdate();
  }
}

// Texts is only sized here. Its views are pointed by Reset_Texts at Reset's strings and by the
// load at the file row's cells, so each row's views are set before that row is written.
TTableEditorForm::TRowTexts TTableEditorForm::Row_Texts(int g) const {
  const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
  TRowTexts row;
  row.Reset.resize(spec.Columns.size());
  row.Texts.resize(spec.Columns.size());
  for (std::size_t c = 0; c < spec.Columns.size(); ++c) {
    row.All.push_back(static_cast<int>(c));
    // A column with no attribute keeps its reset text when a row is loaded.
    row.From_File.push_back(!spec.Columns[c].Attribute.empty());
    // Row 0 only fills the slot; Reset_Texts replaces the row-number text for each row.
    row.Reset[c] = Reset_Text(spec.Columns[c].Reset, 0);
  }
  return row;
}

// For r = 5, row-number columns become "5". Every view is pointed back at Reset, which drops the
// previous row's file texts.
void TTableEditorForm::Reset_Texts(int g, int r, TRowTexts& row) const {
  // Only a row number differs from row to row.
  const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
  for (std::size_t c = 0; c < spec.Columns.size(); ++c) {
    if (spec.Columns[c].Reset == TResetValue::RowNumber) row.Reset[c] = Reset_Text(TResetValue::RowNumber, r);
    row.Texts[c] = row.Reset[c];
  }
}

void TTableEditorForm::Prepare_Grid(int g) {
  const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
  TProColumnGrid* grid = Grid(g);
  // An edit left open when the window went (its frame closed it) is dropped, not stored over
  // the rows about to be read.
  grid->CancelEdit();
  // The row count comes from FRows, so a Set_Grid_Rows call in Prepare_Show takes effect here.
  grid->SetRowCount(Grid_Rows(g) + 1);
  // Column 0 is left as it is; the other columns are hidden or shown only when their state differs
  // from the table's.
  for (int c = 1; c < static_cast<int>(spec.Columns.size()); ++c) {
    const bool hidden = spec.Columns[static_cast<std::size_t>(c)].Hidden_On_Show;
    if (hidden && !grid->IsHiddenColumn(c)) grid->HideColumn(c);
    if (!hidden && grid->IsHiddenColumn(c)) grid->UnHideColumn(c);
  }
  Fill_Combos(g);
}

void TTableEditorForm::Table_Show() {
  Prepare_Show();
  for (int g = 0; g < Grid_Count(); ++g) {
    Prepare_Grid(g);
    // Copy flags from the last showing are cleared for every grid.
    Copied_Flag(g) = false;
  }
  // Each row of the file goes into its grid as it is read, with the reset texts of the columns
  // the file does not fill: every row is written once and no cell is copied on the way.
  std::vector<TRowTexts> texts;
  for (int g = 0; g < Grid_Count(); ++g)
    texts.push_back(Row_Texts(g));
  // For each grid, the last grid row the file filled (1-based); 0 means none.
  std::vector<int> loaded(texts.size(), 0);
  const TTableLoad load = Read_File([&](int g, const TTableRow& row) {
    // Rows for an unknown grid, or beyond the grid's row count, are dropped. File row index 0 goes
    // to grid row 1, below the header.
    if (g < 0 || g >= Grid_Count() || row.Index >= Grid_Rows(g)) return;
    TRowTexts& t = texts[static_cast<std::size_t>(g)];
    Reset_Texts(g, row.Index + 1, t);
    for (std::size_t c = 0; c < t.Texts.size() && c < row.Cells.size(); ++c)
      if (t.From_File[c]) t.Texts[c] = row.Cells[c];
    Grid(g)->SetRowCells(row.Index + 1, t.Texts, t.All);
    // The reset loop below starts after this row.
    loaded[static_cast<std::size_t>(g)] = row.Index + 1;
    Row_Loaded(g, row);
  });
  // The rows the file left are reset.
  for (int g = 0; g < Grid_Count(); ++g) {
    TRowTexts& t = texts[static_cast<std::size_t>(g)];
    // For example, if the file fills 10 of 512 rows, rows 11 to 512 get their reset texts, with
    // row numbers 11 to 512.
    for (int r = loaded[static_cast<std::size_t>(g)] + 1; r <= Grid_Rows(g); ++r) {
      Reset_Texts(g, r, t);
      Grid(g)->SetRowCells(r, t.Texts, t.All);
    }
  }
  // Every table starts at its first row, however it was left at the last showing.
  for (TProColumnGrid* grid : FGrids)
    Show_Grid_From_Start(grid);
  if (Page_Control && !FSheets.empty()) Page_Control->SetActivePage(FSheets.front());
  if (!FGrids.empty()) SetActiveControl(FGrids.front());
  Show_Load(load);
}

void TTableEditorForm::Show_Load(const TTableLoad& load) {
  const std::string& file = Table_File();
  // FDamaged records whether the file could not be read; Table_OK asks it before writing.
  FDamaged.Opened(load.State == TXmlFileState::Unreadable);
  if (load.State == TXmlFileState::Unreadable) {
    // The reset tables stand, and nothing overwrites the file until OK and a Yes.
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {file, load.Error}), mtError, mbOK);
    return;
  }
  // Any state other than Loaded shows nothing more and skips After_Load.
  if (load.State != TXmlFileState::Loaded) return;
  After_Load();
  // Each warning is shown separately, after After_Load has run.
  if (load.Overflow_Rows > 0)
    MessageDlg(Format(Lang_Text(Text_Table_Too_Many_Rows), {file, std::int64_t{load.Overflow_Rows}}),
               mtWarning, mbOK);
  if (load.Missing_Row > 0)
    MessageDlg(Format(Lang_Text(Text_Table_Values_Missing),
                      {file, std::int64_t{load.Missing_Row}, load.Missing_Attribute}),
               mtWarning, mbOK);
}

// Rows go into one flat vector with Columns texts per row, row after row. Section.Cell(r - 1, key)
// therefore reads grid row r.
TTableData TTableEditorForm::Table_Data() const {
  TTableData data;
  data.Sections.resize(FGrids.size());
  for (int g = 0; g < Grid_Count(); ++g) {
    const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
    TProColumnGrid* grid = Grid(g);
    TTableSection& section = data.Sections[static_cast<std::size_t>(g)];
    section.Columns = static_cast<int>(spec.Columns.size());
    // Capped at both FRows and the grid's real rows, leaving out the header row.
    const int rows = std::min(Grid_Rows(g), grid->RowCount() - 1);
    // Reserved for the largest case, so the appends below do not reallocate.
    section.Cells.reserve(static_cast<std::size_t>(rows * section.Columns));
    Advise_Large_Buffer(section.Cells.data(), section.Cells.capacity() * sizeof(std::string));
    const int key = Key_Column(g);
    const bool keyRead = key >= 0 && key < section.Columns;
    for (int r = 1; r <= rows; ++r) {
      if (spec.Key_Stop != TKeyStop::None && !keyRead && Stops_At(spec, grid->Cells(key, r))) break;
      grid->AppendRowCells(r, section.Columns, section.Cells);
      // The key is read with its row.
      if (spec.Key_Stop != TKeyStop::None && keyRead && Stops_At(spec, section.Cell(r - 1, key))) {
        // The stop row has already been appended, so one row's worth of cells is removed again (8
        // strings for 8 columns).
        section.Cells.resize(section.Cells.size() - static_cast<std::size_t>(section.Columns));
        break;
      }
    }
  }
  return data;
}

// The data is kept in FChecked so that Table_OK writes the same cells the check saw.
const TTableData& TTableEditorForm::Check_Cells() {
  FChecked = Table_Data();
  return *FChecked;
}

bool TTableEditorForm::Table_Check() {
  const TTableData& data = Check_Cells();
  // With no Checks, one TGridCheck is built per grid, holding a Column_Rule for each column that
  // has a check, in column order.
  if (Checks.empty()) {
    std::vector<TGridCheck> all;
    for (int g = 0; g < Grid_Count(); ++g) {
      TGridCheck& check = all.emplace_back(TGridCheck{g, {}});
      const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
      for (std::size_t c = 0; c < spec.Columns.size(); ++c)
        if (spec.Columns[c].Check.Kind != TCheckKind::None)
          check.Rules.push_back(Column_Rule(static_cast<int>(c)));
    }
    Last_Failure = Run_Table_Checks(Layout(), data, all);
  } else {
    Last_Failure = Run_Table_Checks(Layout(), data, Checks);
  }
  // An empty failure means every table passed.
  if (!Last_Failure) return true;
  MessageDlg(Last_Failure.Message, mtError, mbOK);
  return false;
}

void TTableEditorForm::Commit_Edits() {
  // Every open editor, the drop-down ones too (they are no text editor): one left open would write
  // its old text over the cell when it closes later.
  for (TProColumnGrid* g : FGrids)
    g->HideInplaceEdit();
}

// Missing keeps the Default text only for Default columns and is empty for the others. The enable
// column is passed on with them.
TBlankRow TTableEditorForm::Blank_Row(int g) const {
  const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
  TBlankRow blank{{}, {}, spec.Enable_Column};
  for (const TTableColumn& column : spec.Columns) {
    blank.Reset.push_back(Reset_Text(column.Reset, 0));
    blank.Missing.emplace_back(column.Missing == TMissingValue::Default ? column.Default
                                                                        : std::string_view{});
  }
  return blank;
}

void TTableEditorForm::Table_OK() {
  Commit_Edits();
  // Cells from an earlier check are dropped, so a Run_Check that never calls Check_Cells leaves
  // FChecked empty and the write reads the grids.
  FChecked.reset();
  Last_Failure = {};
  if (!Run_Check()) {
    // The user goes on where the check stopped.
    if (Last_Failure.Grid >= 0 && Last_Failure.Grid < Grid_Count() && Last_Failure.Row > 0)
      Show_Grid_Cell(Grid(Last_Failure.Grid),
                     Last_Failure.Column >= 0 ? Last_Failure.Column : Key_Column(Last_Failure.Grid),
                     Last_Failure.Row);
    return;
  }
  // The cells the check read are the ones written; a check of the window's own reads them anew.
  TTableData data = FChecked ? std::move(*FChecked) : Table_Data();
  FChecked.reset();
  for (int g = 0; g < Grid_Count(); ++g) {
    const TTableGrid& spec = Layout().Grids[static_cast<std::size_t>(g)];
    if (spec.Key_Stop == TKeyStop::None) continue;
    // The rows read hold their keys: the blank one is looked for below them.
    const int from = g < static_cast<int>(data.Sections.size())
                         ? data.Sections[static_cast<std::size_t>(g)].Rows() + 1
                         : 0;
    // A refused key gap ends OK without writing.
    if (!Check_Grid_Key_Gap(Grid(g), Key_Column(g), spec.Key_Stop == TKeyStop::Blank, Blank_Row(g), from))
      return;
  }
  // Asked only when the load found the file unreadable (see Show_Load); a No keeps the window open
  // and the file untouched.
  if (!FDamaged.May_Replace(Text_Table_Replace_Unreadable, Table_File())) return;
  Before_Save(data);
  const TWriteResult written = Write_File(data);
  // A failed write keeps the window open, so the user's rows are not lost.
  if (!written) {
    MessageDlg(Format(Lang_Text(Text_Table_File_Not_Written), {Table_File(), written.Error}), mtError, mbOK);
    return;
  }
  SetModalResult(mrOk);
}

TProColumnGrid* TTableEditorForm::Active_Grid() const {
  const int g = Active_Index();
  return g >= 0 ? Grid(g) : nullptr;
}

// A one-grid window always answers 0, and an active page that is not among FSheets also counts as
// grid 0.
int TTableEditorForm::Active_Index() const {
  if (FGrids.empty()) return -1;
  if (!Page_Control) return 0;
  const auto it = std::find(FSheets.begin(), FSheets.end(), Page_Control->ActivePage());
  return it == FSheets.end() ? 0 : static_cast<int>(it - FSheets.begin());
}

void TTableEditorForm::Table_Delete_Row() {
  Commit_Edits();
  const int g = Active_Index();
  if (g < 0) return;
  TProColumnGrid* grid = Grid(g);
  const int row = grid->Row();
  // The header row and rows outside the grid are never deleted.
  if (row < grid->FixedRows() || row >= grid->RowCount()) return;
  const int question = Layout().Grids[static_cast<std::size_t>(g)].Delete_Question;
  // The question text is followed by the row number, for example the question and then "5".
  if (MessageDlg(Lang_Text(question) + std::to_string(row), mtConfirmation, mbYesNo) != mrYes) return;
  Delete_Grid_Row(row, grid);
}

void TTableEditorForm::Table_Insert_Row() {
  Commit_Edits();
  const int g = Active_Index();
  if (g < 0) return;
  TProColumnGrid* grid = Grid(g);
  // The last argument tells the row routine whether the grid has an enable column.
  Insert_Grid_Row(grid->Row(), grid, Layout().Grids[static_cast<std::size_t>(g)].Enable_Column >= 0);
}

void TTableEditorForm::Table_Copy_Row() {
  Commit_Edits();
  const int g = Active_Index();
  if (g < 0) return;
  TProColumnGrid* grid = Grid(g);
  if (!Copy_Grid_Row(grid, grid->Row())) return;
  // Only the grid copied from has its flag set; Table_Paste_Row passes the active grid's own flag
  // on.
  for (int k = 0; k < Grid_Count(); ++k)
    Copied_Flag(k) = k == g;
}

void TTableEditorForm::Table_Paste_Row() {
  Commit_Edits();
  const int g = Active_Index();
  if (g < 0) return;
  TProColumnGrid* grid = Grid(g);
  Paste_Grid_Row(grid, grid->Row(), Copied_Flag(g));
}

void TTableEditorForm::Table_Click_Cell(TObject* Sender, int ARow, int ACol) {
  const int g = Grid_Index(Sender);
  if (g < 0) return;
  TProColumnGrid* grid = Grid(g);
  // A click in the row-number column selects that whole row; other cells keep the grid's own click
  // behaviour.
  if (ACol != 0 || ARow < grid->FixedRows() || ARow >= grid->RowCount()) return;
  grid->SelectRows(ARow, 1);
}

void TTableEditorForm::Table_Dbl_Click_Cell(TObject* Sender, int ARow, int ACol) {
  const int g = Grid_Index(Sender);
  if (g >= 0) Grid_DblClick_AutoSize(Grid(g), ARow, ACol);
}

void TTableEditorForm::Table_Key_Press(TObject* Sender, WideChar& Key) {
  const int g = Grid_Index(Sender);
  if (g >= 0) Grid_Enter_Next_Cell(Grid(g), Key);
}

void TTableEditorForm::Table_Grid_Hint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  const int g = Grid_Index(Sender);
  // Only header cells from column 1 on have hints.
  if (g < 0 || ARow != 0 || ACol < 1) return;
  const std::vector<std::string>& hints = Hint_List(g);
  // Hidden columns keep their hints: the entry follows the real column.
  const int entry = Grid(g)->DisplToRealCol(ACol) - 1;
  // An entry outside the list, such as one for a column with no hint entry, leaves the hint
  // cleared.
  if (entry >= 0 && entry < static_cast<int>(hints.size())) HintStr = hints[static_cast<std::size_t>(entry)];
}
