/*
 * Shows the objects parsed from an EDE file in a grid and asks for the device address. For each
 * object the user ticks whether to import it and whether to read or write it. The caller sets
 * EDE_File and App_BACnet_Type before showing. FormShow blanks the grid, parses the file into
 * List_EDE_Var and writes one row per object. Check box clicks and the two select buttons update
 * both the list and the grid, so the caller reads the choices from List_EDE_Var after an OK.
 */
#include "building_industrial/UImportEDEFile.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/Validators.h"
#include "app/WindowLook.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StrToInt.h"

TWindowRef<TFImportEDEFile> FImportEDEFile;

using namespace WindowLook;

namespace {

// Column indexes in display order; Col_Count sizes both the Columns table and the grid.
enum : int {
  Col_N,
  Col_Import,
  Col_Read,
  Col_Write,
  Col_Name,
  Col_Type,
  Col_Instance,
  Col_Description,
  Col_Commandable,
  Col_Count
};

struct TColumnSpec {
  int Header;
  int Width;
  bool CheckBox, ReadOnly;
};

// Each entry holds the header text number, the width, whether the cell is a check box and whether
// it is read-only. Commandable is a check box that is also read-only.
constexpr TColumnSpec Columns[Col_Count] = {
    {1404, 40, false, true}, {1405, 56, true, false},  {1406, 50, true, false},
    {1407, 50, true, false}, {1408, 200, false, true}, {1409, 86, false, true},
    {1410, 80, false, true}, {1411, 200, false, true}, {1412, 90, true, true},
};

// Before the file is loaded, the grid shows this many blank, numbered rows.
constexpr int Grid_Rows = 512;

// "Y" and "N" are the cell texts the check box columns use.
const char* Yes_No(bool b) {
  return b ? "Y" : "N";
}

TLbButton* Button_At(TForm* form, TWinControl* parent, std::string_view name, int left) {
  auto* b = Make<TLbButton>(form, parent, name);
  b->SetBounds(left, 6, 110, 28);
  Style_Button(b);
  return b;
}

} // namespace

TFImportEDEFile::TFImportEDEFile(TComponent* AOwner) : TForm(AOwner) {
  SetName("FImportEDEFile");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetClientWidth(Import_EDE_Client_Width);
  SetClientHeight(Import_EDE_Client_Height);
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFImportEDEFile::~TFImportEDEFile() {
  if (FImportEDEFile == this) FImportEDEFile = nullptr;
}

void TFImportEDEFile::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_ID_IP = Make_Panel(this, this, "P_ID_IP", 34);
  P_ID_IP->SetAlign(alTop);
  P_ID_IP->SetTop(P_Title->Top() + P_Title->Height());
  LID_IP = Make<TLabel>(this, P_ID_IP, "LID_IP");
  LID_IP->SetLeft(16);
  LID_IP->SetTop(10);
  E_ID_IP = Make<TEdit>(this, P_ID_IP, "E_ID_IP");
  E_ID_IP->SetBounds(300, 6, 160, 21);

  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  Btn_OK = Button_At(this, P_Button, "Btn_OK", 16);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Button_At(this, P_Button, "Btn_Cancel", 134);
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Select_All = Button_At(this, P_Button, "Btn_Select_All", 252);
  Btn_Select_All->OnClick = [this](TObject* s) { Btn_Select_AllClick(s); };
  Btn_Unselect_All = Button_At(this, P_Button, "Btn_Unselect_All", 370);
  Btn_Unselect_All->OnClick = [this](TObject* s) { Btn_Unselect_AllClick(s); };

  ACG = Make<TProColumnGrid>(this, this, "ACG");
  TGridLayoutHold hold(*ACG);
  ACG->SetAlign(alClient);
  ACG->SetColCount(Col_Count);
  ACG->SetRowCount(Grid_Rows + 1);
  ACG->SetFixedCols(1);
  ACG->SetFixedRows(1);
  ACG->SetDefaultRowHeight(22);
  // Editing is switched on so the check boxes can toggle; the read-only columns stay closed to
  // edits.
  ACG->SetOptions(ACG->Options() | goEditing);
  for (int c = 0; c < Col_Count; ++c) {
    TGridColumnItem* item = ACG->Columns().Items(c);
    item->SetWidth(Columns[c].Width);
    item->SetReadOnly(Columns[c].ReadOnly);
    if (Columns[c].CheckBox) item->SetEditor(edDataCheckBox);
  }
  ACG->OnCheckBoxClick = [this](TObject* s, int c, int r, bool state) { ACGCheckBoxClick(s, c, r, state); };
  // The commandable box only shows the file's answer.
  ACG->OnCanEditCell = [](TObject*, int, int ACol, bool& can) {
    // The read-only flag alone is not relied on for this column: the edit is refused here as well.
    if (ACol == Col_Commandable) can = false;
  };
}

void TFImportEDEFile::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(Import_EDE_Client_Width);
  SetClientHeight(Import_EDE_Client_Height);
  Set_Lang();
}

void TFImportEDEFile::Set_Lang() {
  SetCaption(Lang_View(1400));
  L_SW_Desc->SetCaption(Lang_View(1401));
  Btn_OK->SetCaption(Lang_View(1402));
  Btn_Cancel->SetCaption(Lang_View(1403));
  Btn_Select_All->SetCaption(Lang_View(1420));
  Btn_Unselect_All->SetCaption(Lang_View(1421));
  LID_IP->SetCaption(Lang_View(1415));
  for (int c = 0; c < Col_Count; ++c)
    ACG->Columns().Items(c)->SetHeader(Lang_Text(Columns[c].Header));
}

void TFImportEDEFile::FormShow(TObject*) {
  // Any open edit is cancelled first, so it cannot write into rows that are being reset.
  ACG->CancelEdit();
  ACG->SetRowCount(Grid_Rows + 1);
  for (int r = 1; r <= Grid_Rows; ++r) {
    ACG->SetCells(Col_N, r, std::to_string(r));
    for (int c = 1; c < Col_Count; ++c)
      ACG->SetCells(c, r, "");
  }
  if (E_ID_IP->CanFocus()) E_ID_IP->SetFocus();
  // The list is cleared before loading, so an unreadable file leaves it empty instead of holding
  // the previous file's objects.
  Cancel_EDE_List_Vars();
  Load_EDE_File();
  Show_Data_in_Grid();
}

void TFImportEDEFile::Cancel_EDE_List_Vars() {
  List_EDE_Var.clear();
}

void TFImportEDEFile::Load_EDE_File() {
  std::string bytes;
  if (!ReadFileBytes(EDE_File, bytes)) return;
  List_EDE_Var = Parse_EDE_File(bytes);
}

void TFImportEDEFile::Show_Data_in_Grid() {
  const int count = static_cast<int>(List_EDE_Var.size());
  // The grid shrinks to the objects read: 10 objects give 11 rows. An empty list still keeps one
  // blank data row under the fixed header.
  ACG->SetRowCount(count > 0 ? count + 1 : 2);
  for (int k = 0; k < count; ++k) {
    const TBACnet_Var& v = List_EDE_Var[static_cast<std::size_t>(k)];
    const int r = k + 1;
    ACG->SetCells(Col_N, r, std::to_string(r));
    ACG->SetCells(Col_Import, r, Yes_No(v.import));
    ACG->SetCells(Col_Read, r, Yes_No(v.read));
    ACG->SetCells(Col_Write, r, Yes_No(v.write));
    ACG->SetCells(Col_Name, r, v.object_name);
    ACG->SetCells(Col_Type, r, std::to_string(v.object_type));
    ACG->SetCells(Col_Instance, r, std::to_string(v.object_instance));
    ACG->SetCells(Col_Description, r, v.description);
    ACG->SetCells(Col_Commandable, r, Yes_No(v.commandable));
  }
}

void TFImportEDEFile::ACGCheckBoxClick(TObject*, int ACol, int ARow, bool State) {
  // Row 0 is the header, and clicks on rows beyond the list are ignored.
  if (ARow < 1 || ARow > static_cast<int>(List_EDE_Var.size())) return;
  TBACnet_Var& v = List_EDE_Var[static_cast<std::size_t>(ARow - 1)];
  switch (ACol) {
  case Col_Import:
    v.import = State;
    break;
  case Col_Read:
    v.read = State;
    break;
  case Col_Write:
    // Writing is allowed only for commandable objects. Otherwise a message naming the row is shown
    // and the cell is set back to "N", while v.write keeps its old value.
    if (v.commandable) {
      v.write = State;
    } else {
      MessageDlg(Lang_Text(1413) + std::to_string(ARow) + Lang_Text(1414), mtError, mbOK);
      ACG->SetCells(Col_Write, ARow, "N");
    }
    break;
  default:
    break;
  }
}

void TFImportEDEFile::Select_All(bool import) {
  for (std::size_t k = 0; k < List_EDE_Var.size(); ++k) {
    List_EDE_Var[k].import = import;
    // Grid rows are list index plus 1.
    ACG->SetCells(Col_Import, static_cast<int>(k) + 1, Yes_No(import));
  }
}

void TFImportEDEFile::Btn_Select_AllClick(TObject*) {
  Select_All(true);
}

void TFImportEDEFile::Btn_Unselect_AllClick(TObject*) {
  Select_All(false);
}

void TFImportEDEFile::Btn_OKClick(TObject*) {
  const std::string address = E_ID_IP->Text();
  // Type 0 needs IP address text and type 1 a number from 0 to 254; any other type accepts the
  // text unchecked.
  if (App_BACnet_Type == 0) {
    std::uint8_t b[4];
    // A true answer from IP_Text_To_Bytes counts as a refused address here.
    if (IP_Text_To_Bytes(address, b[0], b[1], b[2], b[3])) {
      MessageDlg(Lang_Text(1416), mtError, mbOK);
      return;
    }
  } else if (App_BACnet_Type == 1) {
    int id = -1;
    // For example, "12" passes, while "255", "-1" and "abc" fail with text 1417.
    if (!TryStrToInt(address, id) || id < 0 || id > 254) {
      MessageDlg(Lang_Text(1417), mtError, mbOK);
      return;
    }
  }
  // Only the modal result is set; the caller reads the address and List_EDE_Var itself.
  SetModalResult(mrOk);
}
