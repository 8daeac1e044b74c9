/*
 * Sets up the IEC 61850 server variables editor on the shared table editor base. The window's
 * size, caption, buttons and column layout come from Window_Shape. The constructor binds each
 * button and grid event to a member that forwards to the matching Table_ routine of the base. The
 * only logic of its own is the check list for grid 0: the Length and Position column rules, then
 * three rules for Start Bit, Conversion and the multiplication factor.
 */
#include "energy_it/UIEC61850_Variables.h"

#include "app/UComon.h"
#include "app/Validators.h"
#include "energy_it/IEC61850VariablesLayout.h"
#include "platform/SysUtils.h"

#include <cctype>

// Refers to the open window; the destructor clears it.
TWindowRef<TFIEC61850_Variables> FIEC61850_Variables;

namespace {

// The numbers name texts of IEC61850VariablesTexts. 5002 to 5007 are the button captions "OK" to
// "Paste Row", and 5008 to 5013 are their longer explanations in the same order.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 5002, {}, 5008},
    {TTableButtonKind::Cancel, "Btn_Cancel", 5003, {}, 5009},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 5004, {}, 5010},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 5005, {}, 5011},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 5006, {}, 5012},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 5007, {}, 5013},
};

// 5000 and 5001 are the window's caption and description texts; the grid columns come from
// IEC61850_Variables_Layout.
constexpr TTableShape Window_Shape{
    .Name = "FIEC61850_Variables",
    .Client_Width = 1155,
    .Client_Height = 337,
    .Caption = 5000,
    .Description = 5001,
    .Buttons = Buttons,
    .Layout = &IEC61850_Variables_Layout,
};

// Turns a failing condition into a failure that carries the text number, and a passing one into no
// failure.
std::optional<TRuleFailure> Failed(bool fails, int text) {
  return fails ? std::optional<TRuleFailure>(TRuleFailure{text}) : std::nullopt;
}

} // namespace

TFIEC61850_Variables::TFIEC61850_Variables(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  // The layout has a single grid, so index 0 is the only one the window uses; the check list below
  // targets the same index.
  ACG = Grid(0);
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
  ACG->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  ACG->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  ACG->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
  ACG->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  ACG->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& t) {
    ComboChange(s, c, r, i, t);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // The Part's order: Length, Position, then the three rules of its own.
  Checks = {
      {0,
       {Column_Rule(IEC61850_Var_Length),
        Column_Rule(IEC61850_Var_Position),
        {IEC61850_Var_StartBit,
         [](const TCheckRow& row) {
           // A start bit is required only for rows whose type is "Digital (Bit)"; a failure
           // reports text 5038.
           return Failed(row.Cell(IEC61850_Var_Type) == "Digital (Bit)" &&
                             IsBlank(row.Cell(IEC61850_Var_StartBit)),
                         5038);
         }},
        {IEC61850_Var_Conversion,
         [](const TCheckRow& row) { return Failed(IsBlank(row.Cell(IEC61850_Var_Conversion)), 5039); }},
        {IEC61850_Var_Factor,
         [](const TCheckRow& row) {
           const std::string& factor = row.Cell(IEC61850_Var_Factor);
           // "none" in any letter case, with blanks around it, means no factor and passes the
           // rule.
           std::string upper(Trim(factor));
           for (char& ch : upper)
             ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
           if (upper == "NONE") return std::optional<TRuleFailure>{};
           float value = 0;
           // Any other text must parse as a float using the system's decimal separator; the cell
           // is parsed as entered, and a failure reports text 5040.
           return Failed(!Str_To_Float_Sep(factor, Get_Decimal_Separator(), value), 5040);
         }}}},
  };
}

TFIEC61850_Variables::~TFIEC61850_Variables() {
  // The reference is cleared only when it still points at this window, so destroying some other
  // instance leaves the live window reachable.
  if (FIEC61850_Variables == this) FIEC61850_Variables = nullptr;
}

void TFIEC61850_Variables::FormCreate(TObject*) {
  Table_Create();
}

void TFIEC61850_Variables::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFIEC61850_Variables::Table_File() const {
  return FileName_IEC61850_Variables;
}

void TFIEC61850_Variables::Prepare_Show() {
  // Copied from IEC61850_Variables_NByte_IN before each show, so a change to that value since the
  // last show is picked up.
  NByte_IN = IEC61850_Variables_NByte_IN;
}

void TFIEC61850_Variables::FormShow(TObject*) {
  Table_Show();
}

bool TFIEC61850_Variables::Controllo_dati() {
  // Run_Check in the header calls this, so the base's check path and any direct call run the same
  // Table_Check.
  return Table_Check();
}

void TFIEC61850_Variables::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFIEC61850_Variables::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFIEC61850_Variables::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFIEC61850_Variables::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFIEC61850_Variables::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFIEC61850_Variables::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFIEC61850_Variables::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFIEC61850_Variables::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFIEC61850_Variables::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}

void TFIEC61850_Variables::ComboChange(TObject*, int, int, int, const std::string&) {}
