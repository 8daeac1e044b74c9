/*
 * Lists the connections read from an EDS file in a grid that only shows data and selects whole
 * rows, so the user can pick one. The caller sets EDS_FileName and shows the window modally.
 * FormShow reads the file into List_Conn and ShowDatainGrid writes one row per entry. After an OK,
 * the caller reads the entry under the current row through Selected_Connection. When no connection
 * is found, a one-shot timer reports it and closes the window with a cancel result.
 */
#include "building_industrial/UEtherNetIP_EDS.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UVelmariceFirmWareLook.h"
#include "building_industrial/EtherNetIPTexts.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

TWindowRef<TFEtherNEtIP_EDS> FEtherNEtIP_EDS;

namespace {

constexpr int Columns = 9;
// Widths in pixels, one for each column, in the order ShowDatainGrid fills them.
constexpr int Column_Widths[Columns] = {110, 200, 260, 100, 110, 100, 110, 110, 110};

// "Default" for the header code each direction takes when none is given.
std::string Header_Text(int code, int defaultCode) {
  // For example, Header_Text(4, 4) gives "Default" and Header_Text(2, 4) gives "2".
  return code == defaultCode ? "Default" : std::to_string(code);
}

} // namespace

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(TComponent* AOwner) : TForm(AOwner) {
  SetName("FEtherNEtIP_EDS");
  Shell_Form_Look(*this);
  SetClientWidth(1150);
  SetClientHeight(337);
  Make_Title_Panel(*this, P_Title, L_SW_Code, L_SW_Desc);
  Make_Button_Panel(*this, 16, P_Buttons, Btn_OK, Btn_Cancel);
  Btn_OK->SetModalResult(mrOk);
  ACG = Make_Control<TProColumnGrid>(*this, this, "ACG");
  ACG->SetAlign(alClient);
  ACG->SetColCount(Columns);
  ACG->SetRowCount(2);
  ACG->SetFixedCols(0);
  ACG->SetFixedRows(1);
  // Row selection without editing: the selected row is the one Selected_Connection reads.
  ACG->SetOptions((ACG->Options() | goRowSelect) & ~goEditing);
  for (int c = 0; c < Columns; ++c)
    ACG->Columns().Items(c)->SetWidth(Column_Widths[c]);
  TClose = new TTimer(this);
  TClose->SetName("TClose");
  TClose->SetEnabled(false);
  // Kept disabled until ShowDatainGrid finds no connection. It then fires after 10 ms, from the
  // message loop, instead of closing the window inside FormShow.
  TClose->SetInterval(10);
  TClose->OnTimer = [this](TObject* s) { TCloseTimer(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFEtherNEtIP_EDS::~TFEtherNEtIP_EDS() {
  // The global reference is cleared only while it still names this window.
  if (FEtherNEtIP_EDS == this) FEtherNEtIP_EDS = nullptr;
}

void TFEtherNEtIP_EDS::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(1150);
  SetClientHeight(337);
  List_Conn.clear();
  Set_Lang();
}

void TFEtherNEtIP_EDS::Set_Lang() {
  SetCaption(Lang_View(4200));
  L_SW_Desc->SetCaption(Lang_View(4201));
  Btn_OK->SetCaption(Lang_View(4202));
  Btn_Cancel->SetCaption(Lang_View(4203));
  Btn_OK->SetHint(Lang_View(4204));
  Btn_Cancel->SetHint(Lang_View(4205));
  for (int c = 0; c < Columns; ++c)
    ACG->Columns().Items(c)->SetHeader(Lang_Text(4206 + c));
}

void TFEtherNEtIP_EDS::FormShow(TObject*) {
  List_Conn.clear();
  std::string bytes;
  // A missing or unreadable file leaves List_Conn empty, which ShowDatainGrid turns into the error
  // and the cancel.
  if (FileExists(EDS_FileName) && ReadFileBytes(EDS_FileName, bytes)) List_Conn = Read_EDS_Bytes(bytes);
  ShowDatainGrid();
}

std::string TFEtherNEtIP_EDS::DecodeConnStr(const std::string& ConnStr) {
  if (auto conn = Decode_Conn_Entry(ConnStr)) {
    // Numbers follow the list size and start at 1: with two entries held, the new one gets 3.
    conn->ConnIndex = static_cast<int>(List_Conn.size()) + 1;
    List_Conn.push_back(std::move(*conn));
  }
  return {};
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
  // Reset to one blank data row, so rows from an earlier list do not remain.
  ACG->SetRowCount(2);
  for (int c = 0; c < Columns; ++c)
    ACG->SetCells(c, 1, "");
  if (List_Conn.empty()) {
    // Closed from the message loop once the window is up.
    TClose->SetEnabled(true);
    return;
  }
  // One header row plus one per connection: 3 connections give 4 rows.
  ACG->SetRowCount(static_cast<int>(List_Conn.size()) + 1);
  for (std::size_t i = 0; i < List_Conn.size(); ++i) {
    const TConnData& conn = List_Conn[i];
    const int row = static_cast<int>(i) + 1;
    ACG->SetCells(0, row, "Connection" + std::to_string(conn.ConnIndex));
    ACG->SetCells(1, row, conn.ConnName);
    ACG->SetCells(2, row, conn.HelpStr);
    ACG->SetCells(3, row, std::to_string(conn.InstanceOT));
    ACG->SetCells(4, row, std::to_string(conn.ConnPointOT));
    ACG->SetCells(5, row, std::to_string(conn.InstanceTO));
    ACG->SetCells(6, row, std::to_string(conn.ConnPointTO));
    // The default code is 4 for O>T and 0 for T>O, so only those values show as "Default".
    ACG->SetCells(7, row, Header_Text(conn.DimHeaderOT, 4));
    ACG->SetCells(8, row, Header_Text(conn.DimHeaderTO, 0));
  }
  // Row 1 is preselected, so an OK without a click still yields a connection.
  ACG->SetRow(1);
}

void TFEtherNEtIP_EDS::TCloseTimer(TObject*) {
  TClose->SetEnabled(false);
  MessageDlg(Lang_Text(Text_EDS_No_Connection), mtError, mbOK);
  SetModalResult(mrCancel);
}

const TConnData* TFEtherNEtIP_EDS::Selected_Connection() const {
  const int row = ACG->Row();
  // Row 0 is the header. The blank row shown for an empty list is beyond the list, so it also
  // gives null.
  if (row < 1 || row > static_cast<int>(List_Conn.size())) return nullptr;
  return &List_Conn[static_cast<std::size_t>(row - 1)];
}
