/*
 * The BACnet client table window is a TTableEditorForm built from BACnet_Shape, which supplies the
 * pages, grids and buttons that the constructor binds to named members and handlers. On each
 * showing, Prepare_Show reads ParGen.xml into App_BACnet_Type. That mode then chooses the key
 * column, the Address headers and visibility, the client checks behind Run_Check, and how an EDE
 * import fills the read and write grids.
 */
#include "building_industrial/UBACnetAccess.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/BACnetAccessLayout.h"
#include "building_industrial/BACnetAccessTexts.h"
#include "building_industrial/BACnetClientChecks.h"
#include "building_industrial/BACnetEdeImport.h"
#include "building_industrial/ParGenElements.h"
#include "building_industrial/UImportEDEFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"

TWindowRef<TFBACnetAccess> FBACnetAccess;

namespace {

// Each button kind pairs a control name with its caption text; the Extra slot is the EDE import.
constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 1302},
    {TTableButtonKind::Cancel, "Btn_Cancel", 1303},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 1304},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 1305},
    {TTableButtonKind::Extra, "Btn_Import_CSV", 1359},
};

constexpr TTableShape BACnet_Shape{
    .Name = "FBACnetAccess",
    .Client_Width = 1000,
    .Client_Height = BACnetAccess_Client_Height,
    .Caption = 1300,
    .Description = 1301,
    .Buttons = Buttons,
    .Layout = &BACnet_Master_Access_Layout,
};

// The cells of a grid as the import and the checks read and write them.
TBACnetImportTable Import_Table(TProColumnGrid* grid) {
  // Row 0 is the header, so the data rows number RowCount - 1. The lambdas keep the grid pointer,
  // so the table works only while the grid exists.
  return {[grid](int col, int row) { return grid->Cells(col, row); },
          [grid](int col, int row, const std::string& text) { grid->SetCells(col, row, text); },
          grid->RowCount() - 1};
}

} // namespace

// A screen 1270 wide or less gets 1000; a 1280-wide screen gets 1305.
int BACnet_Access_Client_Width(int screenWidth) {
  return screenWidth <= 1270 ? 1000 : 1305;
}

// Takes the generic pages, grids and buttons made from BACnet_Shape and gives them the names and
// handlers the rest of the window uses; Btn_Cancel gets no handler here.
TFBACnetAccess::TFBACnetAccess(TComponent* AOwner) : TTableEditorForm(AOwner, BACnet_Shape) {
  PageControl1 = Page_Control;
  TS_BACnet_Read = Sheet(BACnet_Read_Grid);
  TS_BACnet_Write = Sheet(BACnet_Write_Grid);
  ACG1 = Grid(BACnet_Read_Grid);
  ACG2 = Grid(BACnet_Write_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_Import_CSV = Button(TTableButtonKind::Extra);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_Import_CSV->OnClick = [this](TObject* s) { Btn_Import_CSVClick(s); };
  OD_EDE_File = new TOpenDialog(this);
  OD_EDE_File->SetName("OD_EDE_File");
  OD_EDE_File->SetFilter("BACnet EDE File (*.csv)|*.csv");
  // No key or double-click handlers of their own; the read grid hints the bytes of its rows.
  for (TProColumnGrid* g : {ACG1, ACG2}) {
    g->OnKeyPress = nullptr;
    g->OnDblClickCell = nullptr;
    // Both grids share the hint handler, which answers only for ACG1.
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ACG1GridHint(s, r, c, h); };
  }
  ACG1->SetShowHint(true);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFBACnetAccess::~TFBACnetAccess() {
  // Cleared only when it names this window, so destroying another instance leaves it alone.
  if (FBACnetAccess == this) FBACnetAccess = nullptr;
}

void TFBACnetAccess::FormCreate(TObject*) {
  Table_Create();
  // The width follows the screen; the height comes from BACnet_Shape.
  SetClientWidth(BACnet_Access_Client_Width(Screen->Width()));
  OD_EDE_File->SetInitialDir(EDE_Import_Dir);
}

void TFBACnetAccess::Set_Lang() {
  Set_Table_Texts();
  Apply_Mode();
}

const std::string& TFBACnetAccess::Table_File() const {
  return FileName_BACnet_Master_Access;
}

void TFBACnetAccess::Prepare_Show() {
  const TParGenElements pargen = Read_ParGen_Elements(FileName_ParGen);
  // An unreadable file is reported but does not stop the showing. Every element stays missing, so
  // the mode falls to 0 and the missing-type message follows.
  if (pargen.State == TParGenFileState::Unreadable)
    MessageDlg(Format(Lang_Text(Text_Table_File_Unreadable), {FileName_ParGen, pargen.Error}), mtError, mbOK);
  const TBACnetMasterType type = BACnet_Master_Type(pargen);
  // Read by Key_Column, Apply_Mode, the checks and the import.
  App_BACnet_Type = type.Mode;
  if (type.Missing) MessageDlg(Lang_Text(Txt_BACnet_Master_Type_Missing), mtError, mbOK);
}

int TFBACnetAccess::Key_Column(int) const {
  return BACnet_Key_Column(App_BACnet_Type);
}

void TFBACnetAccess::Apply_Mode() {
  const bool slave = App_BACnet_Type == 1;
  // Mode 1 takes the second header of each pair, and every other mode the first.
  ACG1->Columns().Items(BACnetRead::Address)->SetHeader(Lang_Text(slave ? 1310 : 1309));
  ACG2->Columns().Items(BACnetWrite::Address)->SetHeader(Lang_Text(slave ? 1322 : 1321));
  // Modes other than 0 and 1 have no address, so the column is hidden in both grids. Testing first
  // means a hide or unhide is called only on a real change.
  const bool shown = App_BACnet_Type == 0 || App_BACnet_Type == 1;
  for (TProColumnGrid* g : {ACG1, ACG2}) {
    if (shown && g->IsHiddenColumn(BACnetRead::Address)) g->UnHideColumn(BACnetRead::Address);
    if (!shown && !g->IsHiddenColumn(BACnetRead::Address)) g->HideColumn(BACnetRead::Address);
  }
}

void TFBACnetAccess::FormShow(TObject*) {
  Table_Show();
  Apply_Mode();
}

bool TFBACnetAccess::Controllo_dati() {
  auto cells = [](TProColumnGrid* g) { return [g](int col, int row) { return g->Cells(col, row); }; };
  // Both grids' data rows go to the checks with the current mode; at most one failure comes back.
  const auto failure = Check_BACnet_Client_Tables(cells(ACG1), ACG1->RowCount() - 1, cells(ACG2),
                                                  ACG2->RowCount() - 1, App_BACnet_Type);
  if (!failure) return true;
  const int prefix = failure->Write ? Txt_BACnet_Error_Write_Row : Txt_BACnet_Error_Read_Row;
  // The message is the read or write row prefix, then the row number, the failure text and the
  // failing value.
  MessageDlg(Lang_Text(prefix) + std::to_string(failure->Row) + Lang_Text(failure->Text) + failure->Value,
             mtError, mbOK);
  return false;
}

void TFBACnetAccess::Btn_OKClick(TObject*) {
  Table_OK();
}

void TFBACnetAccess::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}

void TFBACnetAccess::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFBACnetAccess::Btn_Import_CSVClick(TObject*) {
  // Pending cell edits are committed first so the import sees them.
  Commit_Edits();
  // Without the import dialog window the click does nothing, and the folder is not remembered.
  if (!FImportEDEFile) return;
  FImportEDEFile->App_BACnet_Type = App_BACnet_Type;
  // Cancelling the file dialog also returns before the folder is remembered.
  if (!OD_EDE_File->Execute()) return;
  const std::string file = OD_EDE_File->FileName();
  if (FileExists(file)) {
    FImportEDEFile->EDE_File = file;
    if (FImportEDEFile->ShowModal() == mrOk) {
      TBACnetImportTable read = Import_Table(ACG1), write = Import_Table(ACG2);
      const int left = Import_EDE_Objects(FImportEDEFile->List_EDE_Var, FImportEDEFile->E_ID_IP->Text(),
                                          App_BACnet_Type, read, write);
      // A positive `left` is reported as a count in the table-full warning.
      if (left > 0) MessageDlg(Format(Lang_Text(Txt_EDE_Table_Full), {std::int64_t{left}}), mtWarning, mbOK);
    }
  }
  // The folder is remembered for the rest of the run, also after Cancel.
  std::string folder = ExtractFilePath(file);
  // Trailing slashes are dropped, but a lone / stays; /data/ede/ becomes /data/ede.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  EDE_Import_Dir = folder;
  OD_EDE_File->SetInitialDir(EDE_Import_Dir);
}

void TFBACnetAccess::ACG1GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  // DisplToRealCol maps the shown column to its real index, so the hint stays on NByte when the
  // Address column is hidden; the header row gets no hint.
  if (Sender != ACG1 || ARow < 1 || ACG1->DisplToRealCol(ACol) != BACnetRead::NByte) return;
  HintStr = Read_Property_Bytes(ACG1->Cells(BACnetRead::Object_Type, ARow),
                                ACG1->Cells(BACnetRead::Property, ARow));
}
