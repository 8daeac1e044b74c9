/*
 * The DeviceNet master's network window: a table editor built from Window_Shape, with OK, Cancel
 * and four row buttons (delete, insert, copy, paste), and the DNETM_Net_Layout columns kept in
 * FileName_DNETM_Net. Every handler only forwards to the base's Table_ routine of the same
 * purpose. The base reaches the window's own state through overrides: Do_Copy through Copied_Flag,
 * the header hints through Hint_List, and the check through Run_Check. The default-offset window
 * reads its slave list from the same file.
 */
#include "fieldbus/UDNet.h"

#include "app/UComon.h"
#include "fieldbus/DeviceNetLayouts.h"

TWindowRef<TFDNet> FDNet;

namespace {

// One entry per button; the base creates each control, and the constructor fetches it by its kind.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 3802, {}, 3808},
    {TTableButtonKind::Cancel, "Btn_Cancel", 3803, {}, 3809},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 3804, {}, 3810},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 3805, {}, 3811},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 3806, {}, 3812},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 3807, {}, 3813},
};

constexpr TTableShape Window_Shape{
    .Name = "FDNet",
    .Client_Width = DNet_Client_Width,
    .Client_Height = DNet_Client_Height,
    .Caption = 3800,
    .Description = 3801,
    .Buttons = Buttons,
    .Layout = &DNETM_Net_Layout,
};

} // namespace

TFDNet::TFDNet(TComponent* AOwner) : TTableEditorForm(AOwner, Window_Shape) {
  ASG = Grid(0);
  // The column widths are fixed.
  ASG->SetOptions(ASG->Options() & ~TGridOptions(goColSizing));
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  // OK goes to bitbtn1Click and so to Table_OK; Cancel gets no handler here.
  Btn_OK->OnClick = [this](TObject* s) { bitbtn1Click(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRow_Click(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  ASG->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  ASG->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  ASG->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
  ASG->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Clears the global reference only while it still names this window.
TFDNet::~TFDNet() {
  if (FDNet == this) FDNet = nullptr;
}

void TFDNet::FormCreate(TObject*) {
  Table_Create();
}

void TFDNet::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFDNet::Table_File() const {
  return FileName_DNETM_Net;
}

void TFDNet::FormShow(TObject*) {
  Table_Show();
}

// Reached through Run_Check.
bool TFDNet::controllo_dati() {
  return Table_Check();
}

void TFDNet::bitbtn1Click(TObject*) {
  Table_OK();
}

// The four row buttons forward to the base's row routines; copy and paste share the Do_Copy flag
// that the base reaches through Copied_Flag.
void TFDNet::Btn_DelRow_Click(TObject*) {
  Table_Delete_Row();
}

void TFDNet::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFDNet::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}

void TFDNet::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}

void TFDNet::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}

void TFDNet::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}

void TFDNet::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}

void TFDNet::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
