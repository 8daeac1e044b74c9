/*
 * Edits the Modbus RTU master's read and write tables on two tab pages. The constructor names the
 * components the base class supplies, wires both grids to the shared table handlers and lists each
 * grid's rules. The read grid's Topic column keeps a list position per row in ComboItem_Topic.
 * Row_Loaded turns a saved position into text, ComboChange and Topic_Edit_Done keep the position
 * in step with edits, and Before_Save turns the text back into a position.
 */
#include "fieldbus/USetAccess.h"

#include "app/UComon.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/ModbusMasterRules.h"
#include "platform/SysUtils.h"

TWindowRef<TFSetAccess> FSetAccess;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3002, {}, 3008},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3003, {}, 3009},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3004, {}, 3010},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3005, {}, 3011},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3006, {}, 3012},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3007, {}, 3013},
};

constexpr TTableShape Window_Shape{
    .Name = "FSetAccess",
    .Client_Width = SetAccess_Client_Width,
    .Client_Height = SetAccess_Client_Height,
    .Caption = 3000,
    .Description = 3001,
    .Buttons = Buttons,
    .Layout = &ModbusM_SetAccess_Layout,
};

// Column positions of the read and write grids, in short form for the rules below.
constexpr TModbusColumns R = RTU_Read_Cols;
constexpr TModbusColumns W = RTU_Write_Cols;

} // namespace

TFSetAccess::TFSetAccess(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  // Each field points at a component the base class supplies; the handler wiring below
  // dereferences them, so these assignments come first.
  PageControl1 = Page_Control;
  TS_Modbus_Read = Sheet(Modbus_Read_Grid);
  TS_Modbus_Write = Sheet(Modbus_Write_Grid);
  ACG_Modbus_Read = Grid(Modbus_Read_Grid);
  ACG_Modbus_Write = Grid(Modbus_Write_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { bitbtn1Click(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsertRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  // Both grids share one set of click, double-click, key and hint handlers, the
  // ACG_Modbus_Read-named ones included.
  for (TProColumnGrid* g : {ACG_Modbus_Read, ACG_Modbus_Write}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { ACG_Modbus_ReadDblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_Modbus_ReadKeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ACG_Modbus_ReadGridHint(s, r, c, h); };
  }
  // Only the read grid has a Topic column, so only it reports combo changes, stored edit text and
  // the end of an edit.
  ACG_Modbus_Read->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& t) {
    ComboChange(s, c, r, i, t);
  };
  ACG_Modbus_Read->OnSetEditText = [this](TObject*, int c, int r, const std::string&) { Topic_Stored(c, r); };
  ACG_Modbus_Read->OnEditingDone = [this](TObject*) { Topic_Edit_Done(); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // The Part's order of the rules; the Position and Topic rules only while their column shows.
  auto shown = [](TProColumnGrid*& grid, int col) {
    // The grid field is captured by reference and read when the rule runs, so hiding a column
    // later changes which rules apply.
    return [&grid, col] { return !grid->IsHiddenColumn(col); };
  };
  Checks = {
      {Modbus_Read_Grid,
       {Column_Rule(R.Slave_ID), Column_Rule(R.Type), Column_Rule(R.Address),
        Modbus_NPoint_Rule(R, false, 3072), Column_Rule(R.Poll_Time), Column_Rule(R.Max_Error),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Position_Rule(R, NByte_IN, 3075)),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Bit_Rule(R, false, 3076)),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Last_Byte_Rule(R, false, NByte_IN, 3077)),
        Rule_When(shown(ACG_Modbus_Read, R.Topic), {R.Topic,
                                                    [](const TCheckRow& row) -> std::optional<TRuleFailure> {
                                                      // A blank Topic fails with text 3078.
                                                      if (!IsBlank(row.Cell(R.Topic))) return std::nullopt;
                                                      return TRuleFailure{3078};
                                                    }})}},
      {Modbus_Write_Grid,
       {Column_Rule(W.Slave_ID), Column_Rule(W.Type), Column_Rule(W.Address),
        Modbus_NPoint_Rule(W, true, 3082), Column_Rule(W.Poll_Time), Column_Rule(W.Max_Error),
        Modbus_Position_Rule(W, NByte_OUT, 3085), Modbus_Bit_Rule(W, true, 3086),
        Modbus_Last_Byte_Rule(W, true, NByte_OUT, 3087)}},
  };
}

TFSetAccess::~TFSetAccess() {
  if (FSetAccess == this) FSetAccess = nullptr;
}

void TFSetAccess::FormCreate(TObject*) {
  // The topic list is emptied before the tables are built; nothing in this file adds to it.
  List_Publish_Topic.clear();
  Table_Create();
}

void TFSetAccess::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFSetAccess::Table_File() const {
  return FileName_ModbusM_SetAccess;
}

void TFSetAccess::Prepare_Show() {
  TS_Modbus_Write->SetTabVisible(true);
  // One entry per read row, all -1. Row_Loaded writes into this by row index, so it has to be
  // sized before rows load. An unfinished take from before is dropped.
  ComboItem_Topic.assign(static_cast<std::size_t>(Grid_Rows(Modbus_Read_Grid)), -1);
  Topic_Take = {};
  // Both arrays go back to 1500 bytes, which caps the Position combos at 1499 through
  // Combo_Range_To.
  NByte_IN = 1500;
  NByte_OUT = 1500;
}

int TFSetAccess::Combo_Range_To(int g, int col, int to) const {
  // The last Position choice is the array size minus one, so 1500 bytes give 0 .. 1499; every
  // other column keeps the layout's end.
  if (g == Modbus_Read_Grid && col == R.Position) return NByte_IN - 1;
  if (g == Modbus_Write_Grid && col == W.Position) return NByte_OUT - 1;
  return to;
}

void TFSetAccess::FormShow(TObject*) {
  Table_Show();
}

void TFSetAccess::Row_Loaded(int g, const TTableRow& row) {
  if (g != Modbus_Read_Grid || !row.Has(R.Topic)) return;
  // The saved cell holds a list position; -1, or a position past the list, shows as empty text.
  const int position = StrToInt(row.Cell(R.Topic));
  ComboItem_Topic[static_cast<std::size_t>(row.Index)] = position;
  ACG_Modbus_Read->SetCells(R.Topic, row.Index + 1, Get_Topic_From_Index(position));
}

void TFSetAccess::Before_Save(TTableData& data) {
  TTableSection& read = data.Sections[Modbus_Read_Grid];
  const bool hidden = ACG_Modbus_Read->IsHiddenColumn(R.Topic);
  // With Topic hidden, each row saves an empty cell. Otherwise the text goes back to a position:
  // the one remembered for the row while it still matches, and a topic not in the list saves as
  // "-1".
  for (int i = 0; i < read.Rows(); ++i) {
    std::string& topic = read.Cell(i, R.Topic);
    topic = hidden
                ? std::string()
                : std::to_string(Get_Index_From_Topic(topic, ComboItem_Topic[static_cast<std::size_t>(i)]));
  }
}

bool TFSetAccess::Controllo_dati() {
  return Table_Check();
}

void TFSetAccess::bitbtn1Click(TObject*) {
  Table_OK();
}

void TFSetAccess::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFSetAccess::Btn_InsertRowClick(TObject*) {
  Table_Insert_Row();
}

void TFSetAccess::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFSetAccess::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFSetAccess::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFSetAccess::ACG_Modbus_ReadDblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFSetAccess::ACG_Modbus_ReadKeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFSetAccess::ACG_Modbus_ReadGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

void TFSetAccess::ComboChange(TObject*, int ACol, int ARow, int AItemIndex, const std::string&) {
  // Other columns, header row 0 and rows past the vector are ignored; grid row ARow is entry ARow
  // - 1.
  if (ACol != R.Topic || ARow < 1 || ARow > static_cast<int>(ComboItem_Topic.size())) return;
  int& remembered = ComboItem_Topic[static_cast<std::size_t>(ARow - 1)];
  // Only the first change in a row records the earlier position. For example, row 3 remembering 2
  // and changed to 5, then 7, keeps Before at 2, so Esc returns it to 2.
  if (Topic_Take.Row != ARow) Topic_Take = {ARow, remembered, false};
  remembered = AItemIndex;
}

void TFSetAccess::Topic_Stored(int ACol, int ARow) {
  // A store in another row or column leaves the take unstored.
  if (ACol == R.Topic && ARow == Topic_Take.Row) Topic_Take.Stored = true;
}

void TFSetAccess::Topic_Edit_Done() {
  // An edit that ended without storing its cell (Esc) leaves the row as it was: the topic
  // remembered for it too.
  if (Topic_Take.Row >= 1 && !Topic_Take.Stored)
    ComboItem_Topic[static_cast<std::size_t>(Topic_Take.Row - 1)] = Topic_Take.Before;
  // Reset whether or not it restored, so the next edit starts without a take.
  Topic_Take = {};
}

int TFSetAccess::Get_Index_From_Topic(const std::string& Topic, int Remembered) const {
  const int count = static_cast<int>(List_Publish_Topic.size());
  // Of two equal topics the one chosen is kept.
  if (Remembered >= 0 && Remembered < count &&
      List_Publish_Topic[static_cast<std::size_t>(Remembered)] == Topic)
    return Remembered;
  // Without a usable remembered position the first equal entry wins. In {"a", "b", "a"}, topic "a"
  // with remembered 1 gives 0, and with remembered 2 gives 2.
  for (int i = 0; i < count; ++i)
    if (List_Publish_Topic[static_cast<std::size_t>(i)] == Topic) return i;
  return -1;
}

std::string TFSetAccess::Get_Topic_From_Index(int Index) const {
  // -1 and positions past the end give empty text.
  if (Index < 0 || Index >= static_cast<int>(List_Publish_Topic.size())) return {};
  return List_Publish_Topic[static_cast<std::size_t>(Index)];
}
