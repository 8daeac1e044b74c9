/*
 * Builds a parameter-group window on TTableEditorForm. The constructor looks up grid 0 and the six
 * buttons the shape created, then wires button clicks, grid events and form create and show to
 * member handlers. Each handler only forwards to the matching Table_* routine of the base. No
 * handler is wired to Btn_Cancel here.
 */
#include "fieldbus/PgnTableWindow.h"

TPgnTableWindow::TPgnTableWindow(TComponent* AOwner, const TTableShape& Shape)
    : TTableEditorForm(AOwner, Shape) {
  // The pointers are stored before any handler is bound, since the bindings below go through them.
  sga = Grid(0);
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
  sga->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
  sga->OnDblClickCell = [this](TObject* s, int r, int c) { DblClickCell(s, r, c); };
  sga->OnKeyPress = [this](TObject* s, WideChar& k) { KeyPress(s, k); };
  // The hint text comes back through the HintStr reference.
  sga->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TPgnTableWindow::FormCreate(TObject*) {
  Table_Create();
}
void TPgnTableWindow::FormShow(TObject*) {
  Table_Show();
}
// Run_Check in the header reaches the base's Table_Check through this method.
bool TPgnTableWindow::Controllo_Dati() {
  return Table_Check();
}
void TPgnTableWindow::Btn_OKClick(TObject*) {
  Table_OK();
}
void TPgnTableWindow::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}
void TPgnTableWindow::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}
void TPgnTableWindow::Btn_CopyRowClick(TObject*) {
  Table_Copy_Row();
}
void TPgnTableWindow::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}
void TPgnTableWindow::ClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Click_Cell(Sender, ARow, ACol);
}
void TPgnTableWindow::DblClickCell(TObject* Sender, int ARow, int ACol) {
  Table_Dbl_Click_Cell(Sender, ARow, ACol);
}
void TPgnTableWindow::KeyPress(TObject* Sender, WideChar& Key) {
  Table_Key_Press(Sender, Key);
}
void TPgnTableWindow::GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  Table_Grid_Hint(Sender, ARow, ACol, HintStr);
}
