/*
 * Sets up the MQTT topic table editor on top of TTableEditorForm. A shape table names the window,
 * its pages, its six buttons and its column layout, and most handlers pass straight to a Table_
 * method of the base, which loads, edits, checks and stores the rows. The constructor binds the
 * named fields to the base's sheets, grids and buttons, wires their events and fills Checks with
 * per-grid row rules. Most rules apply only while their column is visible, and they read the grid
 * fields and Byte_IN/Byte_OUT at check time through references. Prepare_Show sets those byte
 * limits, and Row_Loaded resets the two swap columns of every loaded row.
 */
#include "energy_it/UMQTT_Set_Topic.h"

#include "app/UComon.h"
#include "app/Validators.h"
#include "energy_it/MQTTSetTopicLayout.h"
#include "energy_it/MQTTTemplateRule.h"
#include "energy_it/UTopicTemplate.h"
#include "platform/SysUtils.h"

#include <cctype>

TWindowRef<TFMQTT_Set_Topic> FMQTT_Set_Topic;

namespace {

// Each entry ties a button kind to its component name; the constructor later fetches each button
// again by kind through Button().
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 5202, {}, 5208},
    {TTableButtonKind::Cancel, "Btn_Cancel", 5203, {}, 5209},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 5204, {}, 5210},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 5205, {}, 5211},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 5206, {}, 5212},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 5207, {}, 5213},
};

// The shape the base form builds the window from: client size, caption and description texts, page
// control, buttons and column layout.
constexpr TTableShape Window_Shape{
    .Name = "FMQTT_Set_Topic",
    .Client_Width = 1100,
    .Client_Height = 337,
    .Caption = 5200,
    .Description = 5201,
    .Pages = "PageControl1",
    .Buttons = Buttons,
    .Layout = &MQTT_Set_Topic_Layout,
};

using TFailure = std::optional<TRuleFailure>;

// Turns a condition into a rule result: a failure with the message text and the limit when one is
// given, or no failure when the condition is false.
TFailure Failed(bool fails, int text, std::optional<std::int64_t> limit = std::nullopt) {
  return fails ? TFailure(TRuleFailure{text, limit}) : std::nullopt;
}

// Trims, then uppercases byte by byte; the cast to unsigned char keeps std::toupper defined for
// bytes above 127, so " int " and "Int" both become "INT".
std::string Upper_Trimmed(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Data Type, then the Dimension its type allows; `first` is the table's "must be selected" text,
// the three dimension texts follow it.
TRowRule Type_Rule(int first) {
  // Worked cases: "float" with dimension 2 fails with first + 2, and "int" with 8 passes. Any
  // other non-empty type only needs a dimension of at least 1, so 0 fails with first + 3.
  return {MQTT_Col_DataType, [first](const TCheckRow& row) -> TFailure {
            const std::string type = Upper_Trimmed(row.Cell(MQTT_Col_DataType));
            if (type.empty()) return TRuleFailure{first};
            const int dim = StrToInt(row.Cell(MQTT_Col_Dimension));
            if (type == "INT") return Failed(dim != 1 && dim != 2 && dim != 4 && dim != 8, first + 1);
            if (type == "FLOAT") return Failed(dim != 4 && dim != 8, first + 2);
            return Failed(dim < 1, first + 3);
          }};
}

// bytes is held by reference, so the rule reads Byte_IN or Byte_OUT when it runs, not when it is
// made. With 1500, positions 0 to 1499 pass, and a failure carries 1499 as its limit.
TRowRule Position_Rule(const int& bytes, int text) {
  return {MQTT_Col_Position, [&bytes, text](const TCheckRow& row) {
            const int position = StrToInt(row.Cell(MQTT_Col_Position));
            return Failed(position < 0 || position > bytes - 1, text, bytes - 1);
          }};
}

TRowRule IP_Rule(int text) {
  // The four parts are thrown away; only whether Split_IP_Address accepts the trimmed cell counts.
  return {MQTT_Col_IPAddress, [text](const TCheckRow& row) {
            std::string a, b, c, d;
            return Failed(!Split_IP_Address(Trim(row.Cell(MQTT_Col_IPAddress)), a, b, c, d), text);
          }};
}

TRowRule Template_Rule(int col, int text) {
  return {col, [col, text](const TCheckRow& row) {
            return Failed(Error_In_Topic_Template(Trim(row.Cell(col))), text);
          }};
}

} // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  PageControl1 = Page_Control;
  TS_MQTT_Publish = Sheet(MQTT_Publish_Grid);
  TS_MQTT_Subscribe = Sheet(MQTT_Subscribe_Grid);
  ACG_Pub = Grid(MQTT_Publish_Grid);
  ACG_Sub = Grid(MQTT_Subscribe_Grid);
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
  for (TProColumnGrid* g : {ACG_Pub, ACG_Sub}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { ACG_MQTT_DblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_MQTT_KeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ACG_MQTT_GridHint(s, r, c, h); };
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // Each rule only while its column shows, but the timer rule always.
  auto shown = [](TProColumnGrid*& grid, int col) {
    // The lambda holds a reference to the ACG_Pub or ACG_Sub field and asks for hidden columns at
    // each check, so hiding a column after construction switches its rule off.
    return [&grid, col] { return !grid->IsHiddenColumn(col); };
  };
  const TRowRule timer{MQTT_Pub_Col_Time, [](const TCheckRow& row) -> TFailure {
                         // The time only counts on rows whose on-timer cell reads Y after trimming
                         // and uppercasing; on those rows it must lie between 1 and 1000000000.
                         if (Upper_Trimmed(row.Cell(MQTT_Pub_Col_OnTimer)) != "Y") return std::nullopt;
                         const int time = StrToInt(row.Cell(MQTT_Pub_Col_Time));
                         return Failed(time < 1 || time > 1000000000, 5289);
                       }};
  Checks = {
      {MQTT_Publish_Grid,
       {Rule_When(shown(ACG_Pub, MQTT_Col_DataType), Type_Rule(5252)),
        Rule_When(shown(ACG_Pub, MQTT_Col_Position), Position_Rule(Byte_IN, 5256)),
        Rule_When(shown(ACG_Pub, MQTT_Col_IPAddress), IP_Rule(5274)),
        Rule_When(shown(ACG_Pub, MQTT_Pub_Col_InputTemplate),
                  Template_Rule(MQTT_Pub_Col_InputTemplate, 5277)),
        Rule_When(shown(ACG_Pub, MQTT_Pub_Col_Template), Template_Rule(MQTT_Pub_Col_Template, 5278)), timer}},
      {MQTT_Subscribe_Grid,
       {Rule_When(shown(ACG_Sub, MQTT_Col_DataType), Type_Rule(5257)),
        Rule_When(shown(ACG_Sub, MQTT_Col_Position), Position_Rule(Byte_OUT, 5261)),
        Rule_When(shown(ACG_Sub, MQTT_Col_IPAddress), IP_Rule(5275)),
        Rule_When(shown(ACG_Sub, MQTT_Sub_Col_Port), {MQTT_Sub_Col_Port,
                                                      [](const TCheckRow& row) {
                                                        const int port =
                                                            StrToInt(row.Cell(MQTT_Sub_Col_Port));
                                                        return Failed(port < 0 || port > 65535, 5276);
                                                      }}),
        Rule_When(shown(ACG_Sub, MQTT_Sub_Col_InputTemplate),
                  Template_Rule(MQTT_Sub_Col_InputTemplate, 5279)),
        Rule_When(shown(ACG_Sub, MQTT_Sub_Col_Template), Template_Rule(MQTT_Sub_Col_Template, 5280))}},
  };
}

TFMQTT_Set_Topic::~TFMQTT_Set_Topic() {
  // Clears the global reference only while it still names this window, so other code finds no
  // window after this one is gone.
  if (FMQTT_Set_Topic == this) FMQTT_Set_Topic = nullptr;
}

bool TFMQTT_Set_Topic::Error_In_Topic_Template(std::string_view Text) {
  return ::Error_In_Topic_Template(Text);
}

void TFMQTT_Set_Topic::FormCreate(TObject*) {
  Table_Create();
}

void TFMQTT_Set_Topic::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFMQTT_Set_Topic::Table_File() const {
  return FileName_MQTT_Set_Topic;
}

void TFMQTT_Set_Topic::Prepare_Show() {
  // These values are set again on every preparation; the position rules read the two byte counts,
  // and the subscribe page is made visible.
  Working_Mode = 1;
  Byte_IN = 1500;
  Byte_OUT = 1500;
  TS_MQTT_Subscribe->SetTabVisible(true);
}

void TFMQTT_Set_Topic::Row_Loaded(int g, const TTableRow& row) {
  const int index = row.Index;
  // The swap flags are not stored; a loaded row shows them off.
  TProColumnGrid* grid = Grid(g);
  // Each grid keeps its swap pair at its own columns: the pair is swap and the column after it,
  // written at grid row index + 1.
  const int swap = g == MQTT_Publish_Grid ? MQTT_Pub_Col_Swap : MQTT_Sub_Col_Swap;
  grid->SetCells(swap, index + 1, "N");
  grid->SetCells(swap + 1, index + 1, "N");
}

void TFMQTT_Set_Topic::FormShow(TObject*) {
  Table_Show();
}

bool TFMQTT_Set_Topic::Controllo_dati() {
  return Table_Check();
}

void TFMQTT_Set_Topic::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFMQTT_Set_Topic::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFMQTT_Set_Topic::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFMQTT_Set_Topic::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFMQTT_Set_Topic::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFMQTT_Set_Topic::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFMQTT_Set_Topic::ACG_MQTT_KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFMQTT_Set_Topic::ACG_MQTT_GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
  // The base handling runs first. Only a double click past row 0, on the template column of its
  // own grid, then opens the template window, and it does so for the grid's current row rather
  // than ARow.
  auto* grid = dynamic_cast<TProColumnGrid*>(Sender);
  if (!grid || ARow < 1) return;
  const int col = grid->RealCol();
  if ((grid == ACG_Pub && col == MQTT_Pub_Col_Template) || (grid == ACG_Sub && col == MQTT_Sub_Col_Template))
    Show_Form_Topic(grid, grid->Row(), col);
}

void TFMQTT_Set_Topic::Show_Form_Topic(TProColumnGrid* Grid, int ARow, int ACol) {
  if (!FTopicTemplate || !Grid) return;
  // Pending in-place edits are committed first, so the template window starts from the cell's
  // current text.
  Commit_Edits();
  const bool publish = Grid == ACG_Pub;
  // 1 when the cell is its grid's template column, 0 otherwise; Pub_Sub is 0 for the publish grid
  // and 1 for the subscribe grid.
  FTopicTemplate->TopicTemplate =
      (publish && ACG_Pub && ACol == MQTT_Pub_Col_Template) || (!publish && ACol == MQTT_Sub_Col_Template)
          ? 1
          : 0;
  FTopicTemplate->Working_Mode = Working_Mode;
  FTopicTemplate->Pub_Sub = publish ? 0 : 1;
  FTopicTemplate->Set_Template_Text(Grid->Cells(ACol, ARow));
  // Opened from a double click: the grid lets go of the mouse, so the window gets the clicks.
  Grid->SetMouseCapture(false);
  if (FTopicTemplate->ShowModal() == mrOk) Grid->SetCells(ACol, ARow, FTopicTemplate->Template_Text());
}
