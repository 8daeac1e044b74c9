/*
 * Builds a modal dialog with two option boxes and a two-column grid holding one row per node: the
 * node's caption in the fixed first column and an editable start value in the tinted second
 * column. The caller fills the rows with Fill, may overwrite single cells with Set_Start_Cell, and
 * after OK reads the second column back with Start_Cells. OK closes the dialog with mrOk only when
 * Check_Data finds no failing row, while Cancel closes it through its modal result alone.
 */
#include "mbus/UModbusStartAdd_SD.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "grid/ProCGrid.h"
#include "mbus/MBusLook.h"
#include "mbus/ScanDialogChecks.h"
#include "platform/Dialogs.h"

TWindowRef<TFModbusStartAdd_SD> FModbusStartAdd_SD;

using namespace MBusLook;

namespace {
constexpr int Client_Width = 511;
constexpr int Client_Height = 336;
constexpr TColor Start_Column_Color = RGB(0xE0, 0xFA, 0xFE);
} // namespace

TFModbusStartAdd_SD::TFModbusStartAdd_SD(TComponent* AOwner) : TForm(AOwner) {
  SetName("FModbusStartAdd_SD");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  Set_Form_Look(this, Client_Width, Client_Height);

  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Check = Make_Panel(this, this, "P_Check", 52);
  P_Check->SetAlign(alTop);
  P_Check->SetTop(70);
  CB_En_NodeState = Make<TCheckBox>(this, P_Check, "CB_En_NodeState");
  CB_En_NodeState->SetBounds(16, 4, 300, 20);
  CB_En_IndNum = Make<TCheckBox>(this, P_Check, "CB_En_IndNum");
  CB_En_IndNum->SetBounds(16, 28, 300, 20);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  Btn_OK =
      Make_Button(this, P_Button, "Btn_OK", Bounds(270, 6, 110, 28), [this](TObject* s) { Btn_OKClick(s); });
  Btn_Cancel = Make_Button(this, P_Button, "Btn_Cancel", Bounds(390, 6, 110, 28), nullptr);
  Btn_Cancel->SetModalResult(mrCancel);

  sga = Make<TProColumnGrid>(this, this, "sga");
  // The hold covers every grid setting below and lasts until the constructor returns.
  TGridLayoutHold hold(*sga);
  sga->SetAlign(alClient);
  sga->SetColCount(2);
  sga->SetRowCount(31);
  sga->SetFixedCols(1);
  sga->SetFixedRows(1);
  sga->SetDefaultRowHeight(21);
  sga->SetOptions(sga->Options() | goEditing);
  sga->Columns().Items(0)->SetWidth(200);
  sga->Columns().Items(1)->SetWidth(200);
  sga->Columns().Items(1)->SetColor(Start_Column_Color);
  OnCreate = [this](TObject* s) { FormCreate(s); };
}

TFModbusStartAdd_SD::~TFModbusStartAdd_SD() {
  // Clears the global reference only when it still points at this form, so freeing an older
  // instance cannot drop a newer one.
  if (FModbusStartAdd_SD == this) FModbusStartAdd_SD = nullptr;
}

void TFModbusStartAdd_SD::FormCreate(TObject*) {
  SetClientWidth(Client_Width);
  SetClientHeight(Client_Height);
  L_SW_Code->SetCaption(SW_Code);
  Set_Lang();
}

void TFModbusStartAdd_SD::Fill(const std::vector<std::string>& captions) {
  sga->CancelEdit();
  // Keeps at least two rows, the fixed header plus one data row. Three captions give 4 rows with
  // rows 1 to 3 filled, while no captions give 2 rows with row 1 blank in both columns.
  sga->SetRowCount(static_cast<int>(captions.size()) + 1 > 1 ? static_cast<int>(captions.size()) + 1 : 2);
  for (int r = 1; r < sga->RowCount(); ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    sga->SetCells(0, r, i < captions.size() ? captions[i] : "");
    // Each filled row starts at "1"; the rows beyond the captions stay empty.
    sga->SetCells(1, r, i < captions.size() ? "1" : "");
  }
}

std::vector<std::string> TFModbusStartAdd_SD::Start_Cells() const {
  std::vector<std::string> cells;
  for (int r = 1; r < sga->RowCount(); ++r)
    cells.push_back(sga->Cells(1, r));
  return cells;
}

void TFModbusStartAdd_SD::Set_Start_Cell(int row, const std::string& text) {
  sga->SetCells(1, row, text);
}

bool TFModbusStartAdd_SD::Check_Data() {
  // Closes the in-place editor first, so the check reads the grid rather than an edit still open.
  if (sga->EditorMode()) sga->HideEditor();
  // A returned message means some row failed; the dialog shows it and stays open.
  if (auto message = Check_Start_Add_Rows(Start_Cells())) {
    MessageDlg(*message, mtError, mbOK);
    return false;
  }
  return true;
}

void TFModbusStartAdd_SD::Btn_OKClick(TObject*) {
  if (Check_Data()) SetModalResult(mrOk);
}

void TFModbusStartAdd_SD::Set_Lang() {
  SetCaption(Lang_View(2400));
  L_SW_Desc->SetCaption(Lang_View(2401));
  CB_En_NodeState->SetCaption(Lang_View(2402));
  CB_En_IndNum->SetCaption(Lang_View(2403));
  sga->Columns().Items(0)->SetHeader(Lang_Text(2404));
  sga->Columns().Items(1)->SetHeader(Lang_Text(2405));
  Btn_OK->SetCaption(Lang_View(2406));
  Btn_Cancel->SetCaption(Lang_View(2407));
}
