/*
 * Edits the Modbus TCP master's read and write request tables through the shared table editor. The
 * constructor builds the window from Window_Shape, takes its pages, grids and buttons, routes
 * their events to the editor's Table_ methods and declares each grid's row checks. The read grid's
 * topic column is stored as a position in List_Publish_Topic. Before_Save turns the shown text
 * into that position, and Row_Loaded turns it back into text on load. Check_IP_Address is the
 * address test that IP_Rule applies to the key column.
 */
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"

#include "app/UComon.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/ModbusMasterRules.h"
#include "platform/SysUtils.h"

TWindowRef<TFModbus_TCP_Master_Set_Access> FModbus_TCP_Master_Set_Access;

namespace {

// Copy Row and Paste Row keep their English captions in every language.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3102, {}, 3163},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3103, {}, 3164},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3104, {}, 3165},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3105, {}, 3166},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 0, "Copy Row", 3167},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 0, "Paste Row", 3168},
};

constexpr TTableShape Window_Shape{
    .Name = "FModbus_TCP_Master_Set_Access",
    .Client_Width = Modbus_TCP_Master_Client_Width,
    .Client_Height = Modbus_TCP_Master_Client_Height,
    .Caption = 3100,
    .Description = 3101,
    .Buttons = Buttons,
    .Layout = &ModbusTCPM_SetAccess_Layout,
};

constexpr TModbusColumns R = TCP_Read_Cols;
constexpr TModbusColumns W = TCP_Write_Cols;

// A row fails with the given text when its address cell does not pass Check_IP_Address. A blank
// cell fails too, since empty text counts as invalid.
TRowRule IP_Rule(int text) {
  return {TCP_Col_IP_Address, [text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (!Check_IP_Address(row.Cell(TCP_Col_IP_Address))) return std::nullopt;
            return TRuleFailure{text};
          }};
}

} // namespace

bool Check_IP_Address(std::string_view Text) {
  // A return of true here means the text is not valid.
  if (Text.empty()) return true;
  bool invalid = false;
  std::string_view rest = Text;
  for (int part = 1; part <= 4; ++part) {
    std::string_view piece;
    if (part < 4) {
      const std::size_t dot = rest.find('.');
      // A missing dot gives an empty part.
      piece = dot == std::string_view::npos ? std::string_view{} : rest.substr(0, dot);
      rest = dot == std::string_view::npos ? rest : rest.substr(dot + 1);
    } else {
      piece = rest;
    }
    const std::int32_t value = StrToInt(piece);
    if (value < 0 || value > 255) invalid = true;
  }
  return invalid;
}

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(TComponent* AOwner)
    : TTableEditorForm(AOwner, Window_Shape) {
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
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  // Both grids move on with Enter and show their header hints.
  for (TProColumnGrid* g : {ACG_Modbus_Read, ACG_Modbus_Write}) {
    // Both grids share one handler per event, named after one of the grids; each handler receives
    // Sender and passes it on to the editor.
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { ACG_Modbus_ReadDblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_Modbus_WriteKeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) {
      ACG_Modbus_WriteGridHint(s, r, c, h);
    };
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // shown binds a reference to the grid pointer member, not its current value, so each conditional
  // rule asks at check time whether its column is visible.
  auto shown = [](TProColumnGrid*& grid, int col) {
    return [&grid, col] { return !grid->IsHiddenColumn(col); };
  };
  // The rule texts are the numeric ids passed in. On the read grid, the position, bit and
  // last-byte rules, and the rule that refuses a blank topic with 3198, apply only while their
  // column is shown. The write grid applies its position, bit and last-byte rules always.
  Checks = {
      {Modbus_Read_Grid,
       {IP_Rule(3139), Column_Rule(TCP_Col_Port), Column_Rule(R.Slave_ID), Column_Rule(R.Type),
        Column_Rule(R.Address), Modbus_NPoint_Rule(R, false, 3144), Column_Rule(R.Poll_Time),
        Column_Rule(R.Max_Error),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Position_Rule(R, NByte_IN, 3147)),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Bit_Rule(R, false, 3148)),
        Rule_When(shown(ACG_Modbus_Read, R.Position), Modbus_Last_Byte_Rule(R, false, NByte_IN, 3149)),
        Rule_When(shown(ACG_Modbus_Read, R.Topic), {R.Topic,
                                                    [](const TCheckRow& row) -> std::optional<TRuleFailure> {
                                                      if (!IsBlank(row.Cell(R.Topic))) return std::nullopt;
                                                      return TRuleFailure{3198};
                                                    }})}},
      {Modbus_Write_Grid,
       {IP_Rule(3150), Column_Rule(TCP_Col_Port), Column_Rule(W.Slave_ID), Column_Rule(W.Type),
        Column_Rule(W.Address), Modbus_NPoint_Rule(W, true, 3155), Column_Rule(W.Poll_Time),
        Column_Rule(W.Max_Error), Modbus_Position_Rule(W, NByte_OUT, 3158), Modbus_Bit_Rule(W, true, 3159),
        Modbus_Last_Byte_Rule(W, true, NByte_OUT, 3160)}},
  };
}

TFModbus_TCP_Master_Set_Access::~TFModbus_TCP_Master_Set_Access() {
  // The global reference is cleared only when it still names this window.
  if (FModbus_TCP_Master_Set_Access == this) FModbus_TCP_Master_Set_Access = nullptr;
}

void TFModbus_TCP_Master_Set_Access::FormCreate(TObject*) {
  // The topic list is emptied before the table is built.
  List_Publish_Topic.clear();
  Table_Create();
}

void TFModbus_TCP_Master_Set_Access::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFModbus_TCP_Master_Set_Access::Table_File() const {
  return FileName_ModbusTCPM_SetAccess;
}

void TFModbus_TCP_Master_Set_Access::Prepare_Show() {
  // Runs before each showing: the write page is made visible and both byte limits go back to 1500.
  TS_Modbus_Write->SetTabVisible(true);
  NByte_IN = 1500;
  NByte_OUT = 1500;
}

// The position combo of each grid ends one below its byte count, so with NByte_IN at 1500 the read
// positions run to 1499. Other columns keep the layout's limit `to`.
int TFModbus_TCP_Master_Set_Access::Combo_Range_To(int g, int col, int to) const {
  if (g == Modbus_Read_Grid && col == R.Position) return NByte_IN - 1;
  if (g == Modbus_Write_Grid && col == W.Position) return NByte_OUT - 1;
  return to;
}

void TFModbus_TCP_Master_Set_Access::FormShow(TObject*) {
  Table_Show();
}

void TFModbus_TCP_Master_Set_Access::Row_Loaded(int g, const TTableRow& row) {
  // Only read rows that carry a topic cell are converted. The stored position is looked up and its
  // text is put in grid row row.Index + 1; a position outside the list gives an empty cell.
  if (g != Modbus_Read_Grid || !row.Has(R.Topic)) return;
  ACG_Modbus_Read->SetCells(R.Topic, row.Index + 1, Get_Topic_From_Index(StrToInt(row.Cell(R.Topic))));
}

void TFModbus_TCP_Master_Set_Access::Before_Save(TTableData& data) {
  // The position of the row's topic, shown or hidden: -1 with no topics.
  TTableSection& read = data.Sections[Modbus_Read_Grid];
  // The saved data is rewritten here and the grid is left as it is. A text that is not in the list
  // becomes -1.
  for (int i = 0; i < read.Rows(); ++i) {
    std::string& topic = read.Cell(i, R.Topic);
    topic = std::to_string(Get_Index_From_Topic(topic));
  }
}

bool TFModbus_TCP_Master_Set_Access::Controllo_dati() {
  return Table_Check();
}

void TFModbus_TCP_Master_Set_Access::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFModbus_TCP_Master_Set_Access::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFModbus_TCP_Master_Set_Access::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFModbus_TCP_Master_Set_Access::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFModbus_TCP_Master_Set_Access::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFModbus_TCP_Master_Set_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFModbus_TCP_Master_Set_Access::ACG_Modbus_ReadDblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFModbus_TCP_Master_Set_Access::ACG_Modbus_WriteKeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFModbus_TCP_Master_Set_Access::ACG_Modbus_WriteGridHint(TObject* Sender, int ARow, int ACol,
                                                              std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

int TFModbus_TCP_Master_Set_Access::Get_Index_From_Topic(const std::string& Topic) const {
  for (std::size_t i = 0; i < List_Publish_Topic.size(); ++i)
    if (List_Publish_Topic[i] == Topic) return static_cast<int>(i);
  return -1;
}

// A negative or too large position, including the -1 that Before_Save stores, gives empty text.
std::string TFModbus_TCP_Master_Set_Access::Get_Topic_From_Index(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(List_Publish_Topic.size())) return {};
  return List_Publish_Topic[static_cast<std::size_t>(Index)];
}
