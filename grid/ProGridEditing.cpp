// The grid's side of editing: the text editor it creates.
#include "grid/EditTextForm.h"
#include "grid/GridCheckBox.h"
#include "grid/GridCombo.h"
#include "grid/ProGrid.h"
#include "grid/ProGridUnit.h"
#include "grid/ProInplaceEdit.h"
#include "grid/SpecialEditors.h"

TInplaceEdit* TProStringGrid::CreateEditor() {
  return new TProInplaceEdit(this);
}

TProInplaceEdit* TProStringGrid::NormalEdit() const {
  return dynamic_cast<TProInplaceEdit*>(InplaceEditor());
}

TGridCombo* TProStringGrid::EditCombo() {
  if (!FEditCombo) {
    FEditCombo = new TGridCombo(this);
    FEditCombo->SetParent(this);
    FEditCombo->SetVisible(false);
    FEditCombo->SetEnabled(false);
  }
  return FEditCombo;
}

TGridCheckBox* TProStringGrid::EditCheck() {
  if (!FEditCheck) {
    FEditCheck = new TGridCheckBox(this);
    FEditCheck->SetParent(this);
    FEditCheck->SetVisible(false);
    FEditCheck->SetEnabled(false);
  }
  return FEditCheck;
}

bool TProStringGrid::RemoveComboString(const std::string& S) {
  const int i = FComboStrings.IndexOf(S);
  if (i < 0) return false;
  FComboStrings.Delete(i);
  return true;
}

bool TProStringGrid::SetComboSelectionString(const std::string& S) {
  const int i = FComboStrings.IndexOf(S);
  if (i < 0) return false;
  FComboIdx = i;
  return true;
}

int TProStringGrid::ComboIndex(int ACol, int ARow) {
  if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, nullptr);
  return FComboStrings.IndexOf(Cells(ACol, ARow));
}

void TProStringGrid::SetComboIndex(int ACol, int ARow, int Index) {
  if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, nullptr);
  if (Index >= 0 && Index < FComboStrings.Count()) SetCells(ACol, ARow, FComboStrings[Index]);
}

void TProStringGrid::FireComboChange(int AItemIndex, const std::string& ASelection) {
  const int rc = RealCol();
  if (OnComboChange) OnComboChange(this, rc, Row(), AItemIndex, ASelection);
  TObject* obj = FEditCombo && AItemIndex >= 0 && AItemIndex < FEditCombo->Items().Count()
                     ? FEditCombo->Items().Objects(AItemIndex)
                     : nullptr;
  if (OnComboObjectChange) OnComboObjectChange(this, rc, Row(), AItemIndex, ASelection, obj);
}

namespace {
bool IsTextKind(TEditorType Kind) {
  switch (Kind) {
  case edNormal:
  case edNumeric:
  case edPositiveNumeric:
  case edFloat:
  case edCapital:
  case edMixedCase:
  case edPassword:
  case edLowerCase:
  case edUpperCase:
  case edValidChars:
  case edPositiveFloat:
    return true;
  default:
    return false;
  }
}
// The spin and edit-button kinds, whose typing reaches the cell as the text editor's does.
bool WritesWhileTyping(TEditorType Kind) {
  switch (Kind) {
  case edSpinEdit:
  case edFloatSpinEdit:
  case edTimeSpinEdit:
  case edDateSpinEdit:
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    return true;
  default:
    return false;
  }
}
} // namespace

void TProStringGrid::EditTextTyped(const std::string& Text) {
  if (FNoEditChange) return;
  // Footers and change handlers see the cell as typed; Esc puts the text of the start back.
  if (FShowEditProcess && FEditMode && !FEditStart) SetEditText(Col(), Row(), Text);
  if (OnEditChange) OnEditChange(this, Col(), Row(), Text);
}

bool TProStringGrid::CanEditShow() {
  if (FValidating) return false;
  // A filter that shows no row leaves the header alone on view, and no cell to edit.
  if (ShowsOnlyHeaderOfHiddenRows()) return false;
  bool result = TBaseGrid::CanEditShow();
  const TPoint base = BaseCell(RealCol(), Row());
  if (base.X < 0) return false;
  // An edit that ended without the commit (the cell moved under it) starts afresh.
  if (FEditMode && !FSpecialEditor && !(InplaceEditor() && InplaceEditor()->Visible())) FEditMode = false;
  if (result && !FEditMode && HasControlGraphic(base.X, base.Y)) return false;
  if (!result || FEditMode) return result;
  // A new edit starts from the cell as it is now, also when the text editor was left showing an
  // earlier edit of the same cell (its focus went to the grid) and the cell changed since.
  if (InplaceEditor()) InplaceEditor()->Reload();
  FNoEditChange = true;
  // The text as stored: Esc puts it back, and a display handler's text is no cell's text.
  FCellCache = CurrentCell();
  KeepEditRow();
  if (FEditors) FEditors->Unvalidated = false;
  FEditControl = FDefaultEditor;
  GetCellEditor(base.X, base.Y, FEditControl);
  if (FEditControl == edNone || FEditControl == edDataCheckBox) return false;
  FEditMode = true;
  SaveOldCell(Col(), Row());
  FShowEditProcess = IsTextKind(FEditControl) || WritesWhileTyping(FEditControl);
  if (IsTextKind(FEditControl)) {
    FEditing = true;
    return true;
  }
  ShowSpecialEdit(Col(), Row());
  if (FFocusHelper->Enabled()) {
    // The frame follows the form while this grid edits, whatever the editor.
    SetCurrentGrid(this);
    ShowFocusHelper(CellRect(Col(), Row()));
  }
  return false;
}

void TProStringGrid::ShowSpecialEdit(int ACol, int ARow) {
  FSpecialEditor = FEditActive = FEditing = true;
  FComboTouched = false;
  const TRect r = CellRect(ACol, ARow);
  const int rc = RealColIndex(ACol);
  const std::string text = GetEditText(ACol, ARow);
  switch (FEditControl) {
  case edComboList:
  case edComboEdit: {
    TGridCombo* combo = EditCombo();
    combo->SetStyle(FEditControl == edComboList ? csDropDownList : csDropDown);
    combo->Items().Clear();
    for (int i = 0; i < FComboStrings.Count(); ++i)
      combo->Items().AddObject(FComboStrings[i], FComboStrings.Objects(i));
    combo->SetBounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    combo->SetDropDownCount(ComboDropDownCount());
    if (FEditControl == edComboEdit) combo->SetMaxLength(FMaxComboLength);
    if (FNavigation.AutoComboDropSize())
      combo->SizeDropDownWidth();
    else
      combo->SetDroppedWidth(combo->DropWidth());
    if (OnGetEditorProp) OnGetEditorProp(this, rc, ARow, nullptr);
    // Opening takes no item: a text that is none of the items shows none (or the item the program
    // prefers), tells nobody, and stays in the cell until the person picks one.
    const int i = combo->Items().IndexOf(text);
    if (FEditControl == edComboEdit) {
      combo->SetText(text);
      // The item the text names is the one shown, so that leaving finds no other item in it.
      if (i >= 0) combo->SetItemIndex(i);
    } else if (i < 0 && FComboIdx >= 0 && FComboIdx < combo->Items().Count()) {
      combo->SetItemIndex(FComboIdx);
    } else {
      combo->SetItemIndex(i);
    }
    FComboTouched = false;
    FComboOffered = FEditControl == edComboList && i < 0;
    combo->SetEnabled(true);
    combo->SetVisible(true);
    if (combo->CanFocus()) combo->SetFocus();
    if (FMouseActions->DirectComboDrop() || FControlLook.DropDownAlwaysVisible()) combo->SetDroppedDown(true);
    if (FMouseActions->DirectEdit() && FMouseActions->DirectComboDrop()) {
      const TGridRect s = Selection();
      SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    break;
  }
  case edCheckBox: {
    TGridCheckBox* check = EditCheck();
    check->SetCaption(text);
    check->SetBounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    if (OnGetEditorProp) OnGetEditorProp(this, rc, ARow, nullptr);
    check->SetEnabled(true);
    check->SetVisible(true);
    if (check->CanFocus()) check->SetFocus();
    break;
  }
  default:
    // A kind whose control is not here (or an edit link missing) shows nothing; the edit stays
    // open and its commit writes nothing.
    ShowOtherEdit(ACol, ARow);
    break;
  }
  FStartEditChar = 0;
}

void TProStringGrid::StoreEditValue(int ACol, int ARow, const std::string& Value) {
  const int dc = RealToDisplCol(ACol);
  if (dc >= 0) TBaseGrid::SetEditText(ACol, ARow, Value);
  SetCells(ACol, ARow, Value);
}

void TProStringGrid::CommitSpecialEdit(int ACol, int ARow) {
  // Still editing: no closing key validated the value, so the next move of the cell does.
  if (FSpecialEditor && FEditMode && FEditing) Editors().Unvalidated = true;
  // The frame goes with the editor, also when Esc left the value as it was.
  if (FSpecialEditor && FFocusHelper->Enabled()) HideFocusHelper();
  FSpecialEditor = false;
  const int rc = RealColIndex(ACol);
  FStartEditChar = 0;
  switch (FEditControl) {
  case edComboList:
  case edComboEdit:
    if (FEditMode && FEditCombo) {
      // An untouched combo (or one left with Esc) leaves the cell exactly as it was.
      if (FComboTouched && rc >= 0)
        StoreEditValue(rc, ARow, StoredCurrentCellText(*this, FEditCombo->Text()));
      FComboTouched = false;
      FEditCombo->SetVisible(false);
      FEditCombo->SetEnabled(false);
      FEditMode = false;
    }
    break;
  case edCheckBox:
    if (FEditCheck) {
      FEditCheck->SetVisible(false);
      FEditCheck->SetEnabled(false);
    }
    FEditMode = false;
    break;
  default:
    CommitOtherEdit(ACol, ARow);
    break;
  }
  if (FEditControl != edNormal && FEditActive) {
    FEditActive = false;
    PostEditDone(rc, ARow);
  }
}

bool TProStringGrid::EditorWantsTab() const {
  return (Options() & goTabs) || OnCellValidate || OnCellValidateWide;
}
