/*
 * The DeviceNet default-offset window: a read-only list of slaves from the network file above, and
 * below it, on two tabs, an input and an output byte table, each row a byte number, an offset
 * chosen from a combo list, and a name. List_Slaves_DN holds the data, and the byte tables only
 * show the selected slave. FormShow reads the slaves, reads the offsets file against them, and
 * selects the first one. Each move in the slave list first stores the tables into the slave in
 * Slave_Before_Select, then shows the new one. OK stores, checks every slave, asks before
 * replacing a damaged file, writes, and only then closes.
 */
#include "fieldbus/UDefOffset.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

using namespace WindowLook;

TWindowRef<TFDefOffset> FDefOffset;

namespace {

constexpr TColor ID_Color = RGB(0xCE, 0xFF, 0xCE);
constexpr TColor Count_Color = RGB(0xFF, 0xFF, 0xD5);
constexpr int Row_Height = 21;
// The warning that reports the network file's first invalid row, numbered by net.Invalid_Row.
constexpr int Text_Invalid_Network = 3926;

// The slave list follows its current row: every move of it, by mouse, key or program, clicks it.
class TSlaveListGrid : public TProColumnGrid {
public:
  using TProColumnGrid::TProColumnGrid;

protected:
  // Each change of the current cell, including SetRow from Select_First and Check_Data, fires
  // Click and so ACG_DN_SlavesClick.
  void CurrentCellChanged() override {
    TProColumnGrid::CurrentCellChanged();
    Click();
  }
};

// A table of `rows` rows below its header; the header stays fixed while there are rows, and a
// table of none has nothing to edit.
void Set_Table_Rows(TProColumnGrid* grid, int rows, bool editing) {
  // Drops any open editor; edits worth keeping were already taken into the slave by
  // Commit_Byte_Edits.
  grid->CancelEdit();
  // One extra row for the header: a slave with 8 bytes gives a grid of 9 rows.
  grid->SetRowCount(rows + 1);
  // A grid needs a non-fixed row below its fixed ones, so with no rows the header stays unfixed.
  if (rows > 0) grid->SetFixedRows(1);
  const TGridOptions options = grid->Options() & ~TGridOptions(goEditing);
  // goEditing is always cleared first, then set again only when editing is asked for and there is
  // a row to edit.
  grid->SetOptions(editing && rows > 0 ? options | goEditing : options);
}

// Column c takes text first + c: the slave list 3911 to 3914, input bytes 3915 to 3917, output
// bytes 3918 to 3920.
void Set_Headers(TProColumnGrid* grid, int first) {
  grid->Columns().BeginUpdate();
  for (int c = 0; c < grid->ColCount(); ++c)
    grid->Columns().Items(c)->SetHeader(Lang_Text(first + c));
  grid->Columns().EndUpdate();
  // Also while a table has no rows and so no fixed header.
  for (int c = 0; c < grid->ColCount(); ++c)
    grid->SetCells(c, 0, Lang_Text(first + c));
}

// Column 0 is the fixed byte number, column 1 the offset picked from a combo list that
// Fill_Offsets fills, and column 2 the byte's name.
TProColumnGrid* Make_Byte_Grid(TForm* form, TWinControl* parent, std::string_view name) {
  auto* g = Make<TProColumnGrid>(form, parent, name);
  TGridLayoutHold hold(*g);
  g->SetAlign(alClient);
  g->SetColCount(3);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetDefaultRowHeight(Row_Height);
  g->SetOptions(g->Options() | goEditing);
  const int widths[] = {60, 90, 300};
  for (int c = 0; c < 3; ++c)
    g->Columns().Items(c)->SetWidth(widths[c]);
  g->Columns().Items(1)->SetEditor(edComboList);
  return g;
}

} // namespace

TFDefOffset::TFDefOffset(TComponent* AOwner) : TForm(AOwner) {
  SetName("FDefOffset");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMaximize);
  SetPosition(poScreenCenter);
  SetClientWidth(DefOffset_Client_Width);
  SetClientHeight(DefOffset_Client_Height);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFDefOffset::~TFDefOffset() {
  if (FDefOffset == this) FDefOffset = nullptr;
}

void TFDefOffset::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  Btn_OK = Make<TLbButton>(this, P_Button, "Btn_OK");
  Btn_OK->SetBounds(16, 6, 110, 28);
  Btn_Cancel = Make<TLbButton>(this, P_Button, "Btn_Cancel");
  Btn_Cancel->SetBounds(134, 6, 110, 28);
  for (TLbButton* b : {Btn_OK, Btn_Cancel}) {
    b->SetShowHint(true);
    Style_Button(b);
  }
  // Cancel closes through its modal result; OK has none and sets mrOk in bitbtn1Click only after
  // every step succeeds.
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_OK->OnClick = [this](TObject* s) { bitbtn1Click(s); };

  Panel1 = Make_Panel(this, this, "Panel1", 162);
  Panel1->SetAlign(alTop);
  // Placed under the title so that top alignment keeps the slave panel below it; the splitter and
  // lower panel follow the same way.
  Panel1->SetTop(P_Title->Top() + P_Title->Height());
  Label1 = Make<TLabel>(this, Panel1, "Label1");
  Label1->SetBounds(8, 4, 460, 14);
  // A TSlaveListGrid, so every move of its current row reaches ACG_DN_SlavesClick.
  ACG_DN_Slaves = new TSlaveListGrid(this);
  ACG_DN_Slaves->SetName("ACG_DN_Slaves");
  ACG_DN_Slaves->SetParent(Panel1);
  {
    TGridLayoutHold hold(*ACG_DN_Slaves);
    ACG_DN_Slaves->SetBounds(8, 22, DefOffset_Client_Width - 16, 162 - 26);
    ACG_DN_Slaves->SetAnchors(akLeft | akTop | akRight | akBottom);
    ACG_DN_Slaves->SetColCount(4);
    ACG_DN_Slaves->SetRowCount(1);
    ACG_DN_Slaves->SetFixedCols(0);
    ACG_DN_Slaves->SetDefaultRowHeight(Row_Height);
    const int widths[] = {100, 100, 100, 160};
    const TColor colours[] = {ID_Color, Count_Color, Count_Color, clWindow};
    for (int c = 0; c < 4; ++c) {
      TGridColumnItem* item = ACG_DN_Slaves->Columns().Items(c);
      item->SetWidth(widths[c]);
      item->SetColor(colours[c]);
      // Every column is read-only: slaves are changed in the network window, not here.
      item->SetReadOnly(true);
    }
  }
  ACG_DN_Slaves->OnClick = [this](TObject* s) { ACG_DN_SlavesClick(s); };

  Splitter1 = Make<TSplitter>(this, this, "Splitter1");
  Splitter1->SetAlign(alTop);
  Splitter1->SetHeight(3);
  Splitter1->SetTop(Panel1->Top() + Panel1->Height());

  Panel3 = Make_Panel(this, this, "Panel3", 0);
  Panel3->SetAlign(alClient);
  Label2 = Make<TLabel>(this, Panel3, "Label2");
  Label2->SetBounds(8, 4, 460, 14);
  Label3 = Make<TLabel>(this, Panel3, "Label3");
  Label3->SetBounds(8, 20, 460, 14);
  PageControl1 = Make<TPageControl>(this, Panel3, "PageControl1");
  PageControl1->SetBounds(8, 38, DefOffset_Client_Width - 16, 200);
  PageControl1->SetAnchors(akLeft | akTop | akRight | akBottom);
  TabSheet1 = new TTabSheet(this);
  TabSheet1->SetName("TabSheet1");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet2 = new TTabSheet(this);
  TabSheet2->SetName("TabSheet2");
  TabSheet2->SetPageControl(PageControl1);
  ACG_ByteIN = Make_Byte_Grid(this, TabSheet1, "ACG_ByteIN");
  ACG_ByteOUT = Make_Byte_Grid(this, TabSheet2, "ACG_ByteOUT");
}

void TFDefOffset::FormCreate(TObject*) {
  List_Slaves_DN.clear();
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(DefOffset_Client_Width);
  SetClientHeight(DefOffset_Client_Height);
  // The page control fills what the labels leave of the lower panel.
  PageControl1->SetBounds(8, 38, Panel3->ClientWidth() - 16, Panel3->ClientHeight() - 42);
  PageControl1->SetActivePage(TabSheet1);
  Set_Lang();
}

void TFDefOffset::Set_Lang() {
  SetCaption(Lang_View(3900));
  L_SW_Desc->SetCaption(Lang_View(3901));
  Btn_OK->SetCaption(Lang_View(3902));
  Btn_Cancel->SetCaption(Lang_View(3903));
  Btn_OK->SetHint(Lang_View(3904));
  Btn_Cancel->SetHint(Lang_View(3905));
  TabSheet1->SetCaption(Lang_View(3906));
  TabSheet2->SetCaption(Lang_View(3907));
  Label1->SetCaption(Lang_View(3908));
  Label2->SetCaption(Lang_View(3909));
  Label3->SetCaption(Lang_View(3910));
  Set_Headers(ACG_DN_Slaves, 3911);
  Set_Headers(ACG_ByteIN, 3915);
  Set_Headers(ACG_ByteOUT, 3918);
}

// The first item is DN_No_Offset, then one item per position; for example, 4 positions give
// DN_No_Offset, "0", "1", "2", "3".
void TFDefOffset::Fill_Offsets(TProColumnGrid* grid, int positions) {
  TStringList& items = grid->Columns().Items(1)->ComboItems();
  items.BeginUpdate();
  items.Clear();
  items.Add(std::string(DN_No_Offset));
  for (int v = 0; v < positions; ++v)
    items.Add(std::to_string(v));
  items.EndUpdate();
}

// Order matters: clearing the list and setting Slave_Before_Select to -1 keeps the first click
// from storing into a slave of an earlier showing, and the slaves must be loaded before the
// offsets are read against them.
void TFDefOffset::FormShow(TObject*) {
  List_Slaves_DN.clear();
  Last_Failure = {};
  MAX_BYTE_IN = DN_Array_Bytes;
  MAX_BYTE_OUT = DN_Array_Bytes;
  Fill_Offsets(ACG_ByteIN, MAX_BYTE_IN);
  Fill_Offsets(ACG_ByteOUT, MAX_BYTE_OUT);
  Slave_Before_Select = -1;
  Load_Slave_DN();
  Load_Offset_Slave_DN();
  Select_First();
}

void TFDefOffset::Load_Slave_DN() {
  Slave_Before_Select = -1;
  // Only the header row is left, so an unreadable file returns with an empty list (FormShow has
  // already cleared it).
  ACG_DN_Slaves->SetRowCount(1);
  const TDN_Network net = Read_DN_Network(Load_Xml_File(FileName_DNETM_Net));
  if (net.State == TXmlFileState::Unreadable) {
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_DNETM_Net, net.Error}), mtError, mbOK);
    return;
  }
  const int rows = static_cast<int>(net.Rows.size());
  if (rows > 0) {
    ACG_DN_Slaves->SetRowCount(rows + 1);
    ACG_DN_Slaves->SetFixedRows(1);
  }
  for (int i = 0; i < rows; ++i) {
    const TDN_Net_Row& row = net.Rows[static_cast<std::size_t>(i)];
    ACG_DN_Slaves->SetCells(0, i + 1, row.ID);
    ACG_DN_Slaves->SetCells(1, i + 1, row.NB_IN);
    ACG_DN_Slaves->SetCells(2, i + 1, row.NB_OUT);
    ACG_DN_Slaves->SetCells(3, i + 1, row.Mnemonic);
  }
  // The grid shows net.Rows while the editable data is net.Slaves; the two are filled from the
  // same read.
  List_Slaves_DN = net.Slaves;
  // The list holds at most DN_Max_Slaves; an overflow is only reported, and the slaves that were
  // read are kept.
  if (net.Overflow)
    MessageDlg(Format(Lang_Text(Text_Table_Too_Many_Rows), {FileName_DNETM_Net, std::int64_t{DN_Max_Slaves}}),
               mtWarning, mbOK);
  if (net.Invalid_Row > 0)
    MessageDlg(Format(Lang_Text(Text_Invalid_Network), {std::int64_t{net.Invalid_Row}}), mtWarning, mbOK);
}

void TFDefOffset::Load_Offset_Slave_DN() {
  const TDN_Offsets_Load load = Read_DN_Offsets(Load_Xml_File(FileName_DNETM_DefOff), List_Slaves_DN);
  // Recorded so that May_Replace can ask before OK overwrites a file that could not be read.
  Damaged_File.Opened(load.State == TXmlFileState::Unreadable);
  // A damaged file leaves every byte at "None"; it stays as it is until OK.
  if (load.State == TXmlFileState::Unreadable)
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_DNETM_DefOff, load.Error}), mtError,
               mbOK);
}

// With no slaves, Update_Slave_DN empties both byte tables.
void TFDefOffset::Select_First() {
  if (List_Slaves_DN.empty()) {
    Update_Slave_DN();
    return;
  }
  // Moving the current row clicks the list; on the same row the click is made here.
  if (ACG_DN_Slaves->Row() != 1)
    ACG_DN_Slaves->SetRow(1);
  else
    ACG_DN_SlavesClick(ACG_DN_Slaves);
}

void TFDefOffset::Commit_Byte_Edits() {
  for (TProColumnGrid* g : {ACG_ByteIN, ACG_ByteOUT})
    g->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
}

// Stores first, then switches: moving from row 2 to row 3 writes the tables into slave index 1,
// then sets Slave_Before_Select to 2. A row outside the list stores and returns without switching.
void TFDefOffset::ACG_DN_SlavesClick(TObject*) {
  if (Slave_Before_Select != -1) Save_Data_ByteIN_ByteOUT();
  const int row = ACG_DN_Slaves->Row();
  if (row < 1 || row > static_cast<int>(List_Slaves_DN.size())) return;
  ACG_DN_Slaves->SelectRows(row, 1);
  Slave_Before_Select = row - 1;
  Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN() {
  // Slave index is grid row minus the header row; a current row outside the list empties both
  // tables.
  const int index = ACG_DN_Slaves->Row() - 1;
  if (List_Slaves_DN.empty() || index < 0 || index >= static_cast<int>(List_Slaves_DN.size())) {
    Set_Table_Rows(ACG_ByteIN, 0, true);
    Set_Table_Rows(ACG_ByteOUT, 0, true);
    return;
  }
  const TSlave_DN& slave = List_Slaves_DN[static_cast<std::size_t>(index)];
  const auto fill = [](TProColumnGrid* grid, const std::vector<std::string>& offsets,
                       const std::vector<std::string>& names) {
    TGridLayoutHold hold(*grid);
    const int rows = static_cast<int>(offsets.size());
    Set_Table_Rows(grid, rows, true);
    for (int i = 0; i < rows; ++i) {
      grid->SetCells(0, i + 1, std::to_string(i));
      grid->SetCells(1, i + 1, offsets[static_cast<std::size_t>(i)]);
      grid->SetCells(2, i + 1, names[static_cast<std::size_t>(i)]);
    }
  };
  fill(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
  fill(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
}

// An edit still open in a byte table belongs to the slave it was made for.
bool TFDefOffset::Save_Data_ByteIN_ByteOUT() {
  // Commits open editors first so their text has reached Cells before it is copied.
  Commit_Byte_Edits();
  if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size())) return true;
  TSlave_DN& slave = List_Slaves_DN[static_cast<std::size_t>(Slave_Before_Select)];
  const auto store = [](const TProColumnGrid* grid, std::vector<std::string>& offsets,
                        std::vector<std::string>& names) {
    // Copies only as many rows as both the grid and the slave's vectors have: a 9-row grid and 8
    // offsets copy rows 1 to 8.
    const int rows = std::min(grid->RowCount() - 1, static_cast<int>(offsets.size()));
    for (int r = 1; r <= rows; ++r) {
      offsets[static_cast<std::size_t>(r - 1)] = grid->Cells(1, r);
      names[static_cast<std::size_t>(r - 1)] = grid->Cells(2, r);
    }
  };
  store(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
  store(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
  return true;
}

void TFDefOffset::Reset_Array_Check() {
  ::Reset_Array_Check(Check_Byte_Offset);
}

bool TFDefOffset::Check_Data() {
  // Clears the marks of any earlier check before Check_DN_Offsets fills Check_Byte_Offset again.
  Reset_Array_Check();
  // Checks List_Slaves_DN, not the grids, so the current slave must already be stored;
  // bitbtn1Click does that first.
  Last_Failure = Check_DN_Offsets(List_Slaves_DN, Check_Byte_Offset);
  if (!Last_Failure) return true;
  MessageDlg(Last_Failure.Message, mtError, mbOK);
  // The user is led to the refused output byte: its slave shown, its cell current.
  const int slave_row = static_cast<int>(Last_Failure.Second_Slave) + 1;
  if (ACG_DN_Slaves->Row() != slave_row) ACG_DN_Slaves->SetRow(slave_row); // clicks the list
  // The cell is shown only if the output table has that byte's row.
  if (Last_Failure.Second_Byte + 1 < ACG_ByteOUT->RowCount())
    Show_Grid_Cell(ACG_ByteOUT, 1, Last_Failure.Second_Byte + 1);
  return false;
}

bool TFDefOffset::Save_Offset_Slave_DN() {
  const TWriteResult written = Write_DN_Offsets(List_Slaves_DN, FileName_DNETM_DefOff);
  if (written) return true;
  MessageDlg(Format(Lang_Text(Text_Table_File_Not_Written), {FileName_DNETM_DefOff, written.Error}), mtError,
             mbOK);
  return false;
}

void TFDefOffset::bitbtn1Click(TObject*) {
  // Steps in order: store the shown slave, check every slave, confirm replacing a damaged file,
  // write; any step that fails leaves the window open with its edits.
  if (!Save_Data_ByteIN_ByteOUT() || !Check_Data()) return;
  if (!Damaged_File.May_Replace(Text_Table_Replace_Unreadable, FileName_DNETM_DefOff)) return;
  if (!Save_Offset_Slave_DN()) return;
  SetModalResult(mrOk);
}
