// Editing the form controls of mini-HTML cells, and fixed cells.
#include "controls/AsgHTMLE.h"
#include "controls/HTMLControlTags.h"
#include "grid/ControlEditors.h"
#include "grid/ProGrid.h"
#include "grid/SpecialEditors.h"

#include <cctype>

namespace {

// Upper-cases each byte through unsigned char, since std::toupper is undefined for negative char
// values; this lets control types compare regardless of case, so "edit" matches "EDIT".
std::string Upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

// Creates the one edit shared by EDIT, PASSWORD and MASK controls on first use and returns the
// same object afterwards. It starts hidden and borderless, and leaving it commits the value
// through EndControlEdit.
TControlEdit* TProStringGrid::FormControlEdit() {
  TProGridEditors& e = Editors();
  if (!e.ControlEdit) {
    e.ControlEdit = new TControlEdit(this);
    e.ControlEdit->SetParent(this);
    e.ControlEdit->SetVisible(false);
    e.ControlEdit->SetBorderStyle(bsNone);
    e.ControlEdit->OnExit = [this](TObject*) { EndControlEdit(); };
  }
  return e.ControlEdit;
}

// Lazily creates the COMBO control's editor in the same way. Besides committing on exit, each pick
// in its list is reported through ControlComboSelect.
TControlCombo* TProStringGrid::FormControlCombo() {
  TProGridEditors& e = Editors();
  if (!e.ControlCombo) {
    e.ControlCombo = new TControlCombo(this);
    e.ControlCombo->SetParent(this);
    e.ControlCombo->SetVisible(false);
    e.ControlCombo->OnExit = [this](TObject*) { EndControlEdit(); };
    e.ControlCombo->OnSelect = [this](TObject*) { ControlComboSelect(); };
  }
  return e.ControlCombo;
}

// Lazily creates the fixed-cell text editor and keeps it in the editor set, so later calls reuse
// it.
TGridTransEdit* TProStringGrid::EditTrans() {
  TProGridEditors& e = Editors();
  if (!e.EditTrans) {
    e.EditTrans = new TGridTransEdit(this);
    e.EditTrans->SetParent(this);
  }
  return e.EditTrans;
}

TGridTransCombo* TProStringGrid::ComboTrans() {
  TProGridEditors& e = Editors();
  if (!e.ComboTrans) {
    e.ComboTrans = new TGridTransCombo(this);
    e.ComboTrans->SetParent(this);
  }
  return e.ComboTrans;
}

// Before the editor set exists, no control counts as being edited.
bool TProStringGrid::ControlEditing() const {
  return FEditors && FEditors->CtrlEditing;
}

// (-1,-1) stands for "no cell" here and in FixedCellEditing.
TPoint TProStringGrid::ControlEditCell() const {
  return FEditors ? FEditors->CtrlXY : TPoint{-1, -1};
}

std::string TProStringGrid::ControlEditID() const {
  return FEditors ? FEditors->CtrlID : std::string();
}

TPoint TProStringGrid::FixedCellEditing() const {
  return FEditors ? FEditors->FixedEdit : TPoint{-1, -1};
}

// Finds a control's rectangle by drawing the cell's HTML in hit-test mode with the cell's font,
// with X and Y set far outside any cell. The draw reports the control named by ID. If the reported
// ID differs, an empty rect is returned. When Type is given, it receives the reported control type
// in upper case.
TRect TProStringGrid::FormControlRect(int ACol, int ARow, const std::string& ID, std::string* Type) {
  const int rc = RealColIndex(ACol);
  const std::string text = Cells(rc, ARow);
  THTMLDrawParams p = CellHTMLParams();
  p.HitTestOnly = true;
  p.ControlID = ID;
  p.X = p.Y = -10000;
  THTMLDrawResult res;
  Canvas().Font().Assign(GetCellFont(rc, ARow));
  DrawHTML(Canvas(), text, HTMLTextRect(ACol, ARow), p, res);
  if (Type) *Type = Upper(res.ControlType);
  return res.ControlID == ID ? res.ControlRect : TRect{};
}

// Opens an editor over a form control of the cell: an edit for EDIT, PASSWORD and MASK, or a
// dropped-down combo for COMBO. Any other type opens nothing and leaves the editing state
// unchanged. CtrlXY, CtrlID, CtrlType and CtrlEditing set here are what EndControlEdit later
// writes back from.
void TProStringGrid::StartControlEdit(int ACol, int ARow, const std::string& ID, const std::string& Type) {
  const int rc = RealColIndex(ACol);
  if (rc < 0 || ID.empty()) return;
  const std::string html = Cells(rc, ARow);
  std::string value;
  // A control that is not there (no such ID) opens nothing.
  if (!GetHTMLControlValue(html, ID, value)) return;
  const std::string type = Upper(Type);
  const TRect r = FormControlRect(ACol, ARow, ID, nullptr);
  const int maxLen = GetHTMLControlMaxLen(html, ID);
  TProGridEditors& e = Editors();
  if (type == "EDIT" || type == "PASSWORD" || type == "MASK") {
    e.CtrlXY = {ACol, ARow};
    e.CtrlID = ID;
    e.CtrlType = type;
    e.CtrlEditing = true;
    TControlEdit* edit = FormControlEdit();
    // PASSWORD masks input with '*', and MASK takes its edit mask from the control's property. The
    // max length is clamped to 0, so a negative result from GetHTMLControlMaxLen becomes 0.
    edit->SetPasswordChar(type == "PASSWORD" ? u'*' : 0);
    edit->SetEditMask(type == "MASK" ? GetHTMLControlProp(html, ID) : std::string());
    edit->SetText(value);
    // Placed inside the control rect: a rect at Left 20, Top 30, width 100 gives an edit at 21,38
    // that is 96 wide and 14 high.
    edit->SetBounds(r.Left + 1, r.Top + 8, r.Width() - 4, 14);
    edit->SetMaxLength(std::max(0, maxLen));
    edit->SetVisible(true);
    edit->BringToFront();
    if (edit->CanFocus()) edit->SetFocus();
  } else if (type == "COMBO") {
    e.CtrlXY = {ACol, ARow};
    e.CtrlID = ID;
    e.CtrlType = type;
    e.CtrlEditing = true;
    TControlCombo* combo = FormControlCombo();
    TStringList values;
    bool editable = true;
    int dropCount = 8;
    // The handler fills the list, can make it fixed (csDropDownList) and can change how many rows
    // drop. Without a handler, the list is empty and editable with 8 rows.
    if (OnControlComboList)
      OnControlComboList(this, ARow, ACol, ID, type, value, &values, editable, dropCount);
    combo->SetStyle(editable ? csDropDown : csDropDownList);
    combo->Items().Clear();
    for (int i = 0; i < values.Count(); ++i)
      combo->Items().Add(values[i]);
    const int i = combo->Items().IndexOf(value);
    if (i >= 0) combo->SetItemIndex(i);
    if (editable) combo->SetText(value);
    combo->SetDropDownCount(dropCount);
    // The height leaves room for the dropped list at 16 pixels per row plus two, so 8 rows give
    // 160.
    combo->SetBounds(r.Left - 1, r.Top + 4, r.Width(), 16 * (dropCount + 2));
    combo->SetMaxLength(std::max(0, maxLen));
    combo->SetVisible(true);
    combo->SetDroppedDown(true);
    if (combo->CanFocus()) combo->SetFocus();
  }
}

// CtrlEditing is cleared first, so any call reached while the commit runs returns at the guard.
// The editor is chosen by the CtrlType saved at start.
void TProStringGrid::EndControlEdit() {
  if (!FEditors || !FEditors->CtrlEditing) return;
  TProGridEditors& e = *FEditors;
  e.CtrlEditing = false;
  TWinControl* editor = e.CtrlType == "COMBO" ? static_cast<TWinControl*>(e.ControlCombo)
                                              : static_cast<TWinControl*>(e.ControlEdit);
  const std::string value = editor ? editor->Text() : std::string();
  const int rc = RealColIndex(e.CtrlXY.X);
  // The value is written back only while the row is still in range and SetHTMLControlValue finds
  // the ID. OnControlEditDone is called either way, with the edited value.
  if (rc >= 0 && e.CtrlXY.Y >= 0 && e.CtrlXY.Y < RowCount()) {
    std::string html = Cells(rc, e.CtrlXY.Y);
    if (SetHTMLControlValue(html, e.CtrlID, value)) SetCells(rc, e.CtrlXY.Y, html);
  }
  if (editor) editor->SetVisible(false);
  if (OnControlEditDone) OnControlEditDone(this, e.CtrlXY.Y, e.CtrlXY.X, e.CtrlID, e.CtrlType, value);
  // Only the type is cleared; CtrlXY and CtrlID keep their last values.
  e.CtrlType.clear();
}

// Reports the picked item, or index -1 with empty text when nothing is selected.
void TProStringGrid::ControlComboSelect() {
  if (!FEditors || !FEditors->ControlCombo || !OnControlComboSelect) return;
  TControlCombo* combo = FEditors->ControlCombo;
  const int i = combo->ItemIndex();
  OnControlComboSelect(this, FEditors->CtrlXY.Y, FEditors->CtrlXY.X, i, FEditors->CtrlID,
                       i >= 0 ? combo->Items()[i] : std::string());
}

// Moves to the control following ID in the current cell's HTML, using FormControlRect's hit test
// to learn its type. When none follows, focus returns to the grid.
void TProStringGrid::EditControlByID(const std::string& ID) {
  const int rc = RealColIndex(Col());
  const std::string next = rc >= 0 ? NextHTMLEditControlID(Cells(rc, Row()), ID) : std::string();
  if (next.empty()) {
    if (CanFocus()) SetFocus();
    return;
  }
  std::string type;
  FormControlRect(Col(), Row(), next, &type);
  StartControlEdit(Col(), Row(), next, type);
}

// Forwards typing in a fixed-cell editor: the visible EditTrans wins, otherwise ComboTrans. The
// display coordinates saved in FixedEdit are reported.
void TProStringGrid::FixedEditChange() {
  if (!FEditors || !OnEditChange) return;
  const TPoint c = FEditors->FixedEdit;
  TWinControl* editor = FEditors->EditTrans && FEditors->EditTrans->Visible()
                            ? static_cast<TWinControl*>(FEditors->EditTrans)
                            : static_cast<TWinControl*>(FEditors->ComboTrans);
  if (editor) OnEditChange(this, c.X, c.Y, editor->Text());
}

// A visible fixed editor must stop first; if its StopEdit refuses, no new edit starts.
// OnCanEditCell may also veto the edit.
void TProStringGrid::StartFixedCellEdit(int ACol, int ARow) {
  TProGridEditors& e = Editors();
  if (e.EditTrans && e.EditTrans->Visible() && !e.EditTrans->StopEdit()) return;
  if (e.ComboTrans && e.ComboTrans->Visible() && !e.ComboTrans->StopEdit()) return;
  bool canEdit = true;
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, canEdit);
  if (!canEdit) return;
  const int rc = RealColIndex(ACol);
  if (rc < 0) return;
  e.FixedEdit = {ACol, ARow};
  // Column 0 uses the fixed-columns editor kind and any other column uses the fixed-rows kind.
  // FixedCellEdit receives a copy of the kind and may fill the values list, but the editor built
  // below follows kind.
  TGridFixedCellEditor kind = ACol == 0 ? FMouseActions->FixedColsEditor() : FMouseActions->FixedRowsEditor();
  TStringList values;
  values.Assign(FMouseActions->FixedComboValues());
  TGridFixedCellEditor asked = kind;
  FixedCellEdit(ACol, ARow, asked, &values);
  TRect r = CellRect(ACol, ARow);
  // Inset by one pixel on each side so the cell's grid lines stay visible.
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  TWinControl* editor;
  if (kind == fceEdit) {
    TGridTransEdit* edit = EditTrans();
    edit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    edit->OnChange = [this](TObject*) { FixedEditChange(); };
    edit->SetText(Cells(rc, ARow));
    edit->SetCol(rc);
    edit->SetRow(ARow);
    editor = edit;
  } else {
    TGridTransCombo* combo = ComboTrans();
    combo->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height());
    combo->SetStyle(kind == fceComboEdit ? csDropDown : csDropDownList);
    combo->Items().Clear();
    for (int i = 0; i < values.Count(); ++i)
      combo->Items().Add(values[i]);
    combo->OnChange = [this](TObject*) { FixedEditChange(); };
    const std::string text = Cells(rc, ARow);
    // fceComboEdit accepts free text; the list-only style selects the matching item instead, or
    // index -1 when the text is not in the list.
    if (kind == fceComboEdit)
      combo->SetText(text);
    else
      combo->SetItemIndex(combo->Items().IndexOf(text));
    combo->SetCol(rc);
    combo->SetRow(ARow);
    editor = combo;
  }
  editor->SetVisible(true);
  if (editor->CanFocus()) editor->SetFocus();
}
