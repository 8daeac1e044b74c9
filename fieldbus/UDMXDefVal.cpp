/*
 * The DMX default-values window: a single-grid table editor whose caption, description, OK and
 * Cancel buttons and column layout are given by Window_Shape to TTableEditorForm, which loads,
 * checks and writes the table. Each event handler here only forwards to the base's matching Table_
 * routine. Before each showing, Prepare_Show sets the grid's row count to the channel count that
 * DMX_Channel_Count reads from the ParGen file, so the number of rows follows that file rather
 * than the user.
 */
#include "fieldbus/UDMXDefVal.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/XmlFile.h"
#include "fieldbus/DMXDefValLayout.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"

TWindowRef<TFDMXDefVal> FDMXDefVal;

namespace {

// Only OK and Cancel: the rows come from the channel count, so there are no row buttons.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 4002, {}, 4004},
    {TTableButtonKind::Cancel, "Btn_Cancel", 4003, {}, 4005},
};

constexpr TTableShape Window_Shape{
    .Name = "FDMXDefVal",
    .Client_Width = DMX_Client_Width,
    .Client_Height = DMX_Client_Height,
    .Caption = 4000,
    .Description = 4001,
    .Buttons = Buttons,
    .Layout = &DMX_Default_Values_Layout,
};

} // namespace

// Reads the ParGen file with Load_Xml_File and takes the text of its DMX_Num_Channels element.
int DMX_Channel_Count(const std::string& parGenPath) {
  const TXmlFile file = Load_Xml_File(parGenPath);
  if (file.State == TXmlFileState::Unreadable)
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {parGenPath, file.Error}), mtError, mbOK);
  // Every state but Loaded gives the maximum; an unreadable file gets there only after its error
  // message.
  if (file.State != TXmlFileState::Loaded) return DMX_Max_Channels;
  const std::optional<std::string> count = Element_Text(file.Root, "DMX_Num_Channels");
  if (!count) return DMX_Max_Channels;
  // A count the table cannot hold is no count at all.
  const std::int32_t n = StrToInt(*count);
  // For example, DMX_Num_Channels of 24 gives 24 rows, while 0 or 600 give DMX_Max_Channels.
  return n >= 1 && n <= DMX_Max_Channels ? n : DMX_Max_Channels;
}

// Grid(0) and Button(kind) return controls the base built from Window_Shape; only their handlers
// are attached here, and Cancel gets none.
TFDMXDefVal::TFDMXDefVal(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  ACG_DMX_Def_Val = Grid(0);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  ACG_DMX_Def_Val->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  ACG_DMX_Def_Val->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  ACG_DMX_Def_Val->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
  ACG_DMX_Def_Val->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Clears the global reference only while it still names this window.
TFDMXDefVal::~TFDMXDefVal() {
  if (FDMXDefVal == this) FDMXDefVal = nullptr;
}

void TFDMXDefVal::FormCreate(TObject*) {
  Table_Create();
}

void TFDMXDefVal::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFDMXDefVal::Table_File() const {
  return FileName_DMX_Default_Values;
}

// Runs on every showing, so a changed channel count takes effect the next time the window opens;
// Channels() reads this row count back.
void TFDMXDefVal::Prepare_Show() {
  Set_Grid_Rows(0, DMX_Channel_Count(FileName_ParGen));
}

void TFDMXDefVal::FormShow(TObject*) {
  Table_Show();
}

// Reached through Run_Check, so the base's check goes through this name.
bool TFDMXDefVal::Controllo_dati() {
  return Table_Check();
}

void TFDMXDefVal::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFDMXDefVal::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFDMXDefVal::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFDMXDefVal::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFDMXDefVal::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
