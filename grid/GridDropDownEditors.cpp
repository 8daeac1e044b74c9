/*
 * Decides, for each drop-down editor kind, which keys end the grid's in-place edit and what ending
 * it does. A static table holds one row per kind. TGridDropDownLink looks up its row once, at
 * construction, and keeps a reference to it together with the edit and the owning grid.
 * ClosingKeyDown validates and stores the value through the grid before calling DoneInplaceEdit.
 * Esc instead sets Restored, so CommitDropDownEdit puts the start text back. The other handlers
 * relay key presses, changes, focus and exit to the grid.
 */
#include "grid/GridDropDownEditors.h"

#include "grid/EditTextForm.h"
#include "grid/ProGrid.h"
#include "grid/SpecialEditors.h"
#include "platform/ui/Application.h"

#include <iterator>

namespace {

//                          kind                   Enter/Esc picker  Up/Down formatted caret  calc
constexpr TGridDropDownKind Kinds[] = {
    {edTrackbarDropDown, true, false, true, true, true, false},
    {edMemoDropDown, false, false, true, false, true, false},
    {edCalculatorDropDown, false, false, true, false, true, true},
    {edTimePickerDropDown, false, false, true, false, false, false},
    {edDetailDropDown, false, false, true, false, false, false},
    {edGridDropDown, false, false, true, false, false, false},
    {edColorPickerDropDown, true, true, false, false, false, false},
    {edImagePickerDropDown, false, false, true, false, false, false},
    {edProGridDropDown, false, false, true, false, false, false},
};

bool IsStandardClosingKey(std::uint16_t Key) {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
         Key == VK_END || Key == VK_UP || Key == VK_DOWN;
}

} // namespace

// A linear search of the nine rows. The link constructor dereferences the result, so a link may
// only be built for a kind listed in the table.
const TGridDropDownKind* GridDropDownKind(TEditorType Kind) {
  for (const TGridDropDownKind& k : Kinds)
    if (k.Kind == Kind) return &k;
  return nullptr;
}

// FGrid is null when the owner is not a grid; the grid-facing handlers then return at once.
TGridDropDownLink::TGridDropDownLink(TProCustomDropDown& Edit, TComponent* AOwner, TEditorType Kind)
    : FEdit(Edit), FGrid(dynamic_cast<TProStringGrid*>(AOwner)), FKind(*GridDropDownKind(Kind)) {}

// Take the colour picker as an example. While it is open, Up moves in its list and is not closing.
// While it is closed, Home also ends the edit.
bool TGridDropDownLink::IsClosingKey(std::uint16_t Key, TShiftState Shift) const {
  // Alt with an arrow opens and closes the pop-up.
  if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) return false;
  if (FKind.PickerClosing && FEdit.DroppedDown())
    return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE;
  return IsStandardClosingKey(Key) || (FKind.PickerClosing && Key == VK_HOME);
}

void TGridDropDownLink::ShowValidated() {
  FGrid->ShowPendingEditValue(FGrid->NewCellText());
}

bool TGridDropDownLink::ClosingKeyDown(std::uint16_t& Key, TShiftState Shift) {
  TProStringGrid* g = FGrid;
  if (!g || !g->EditMode() || !IsClosingKey(Key, Shift)) return false;
  const bool open = FEdit.DroppedDown();
  // Closed, End moves the caret.
  if (Key == VK_END && !open) return false;
  TProGridEditors& e = g->Editors();
  if (Key == VK_ESCAPE) {
    // The cell keeps what it held when the edit began; nothing picked meanwhile counts.
    e.Restored = true;
    if (open) FEdit.HideDropDown(true);
    Key = 0;
    g->DoneInplaceEdit(0, Shift);
    return true;
  }
  // Enter and Tab always validate. Up and Down validate only for kinds whose row sets
  // ValidatesUpDown, which in the table is the trackbar alone.
  const bool validated = Key == VK_RETURN || Key == VK_TAB || (FKind.ValidatesUpDown && (Key == VK_UP || Key == VK_DOWN));
  // What the pop-up holds is the value the key validates.
  if (validated && open) FEdit.HideDropDown(false);
  if (Key == VK_RETURN && FKind.CalcOnEnter)
    if (auto* calc = dynamic_cast<TProCalculatorDropdown*>(&FEdit)) calc->CalcResult();
  // A closing key stores the editor's value, changed or not.
  e.DropDownForced = true;
  // A Tab the editor does not want skips validation and only ends the edit. A wanted Tab is
  // validated like Enter.
  const bool wantedTab = Key == VK_TAB && g->EditorWantsTab();
  if (validated && (Key != VK_TAB || wantedTab)) {
    const std::optional<std::string> value = g->PendingEditValue();
    if (value) {
      const std::string stored = StoredCurrentCellText(*g, *value);
      g->SetCurrentCell(stored);
      const bool valid = g->ValidateCell(stored);
      ShowValidated();
      // Invalid text keeps the edit open and consumes the key. After Tab the caret goes to the end
      // of the text; after any other key the whole text is selected for retyping.
      if (!valid) {
        if (Key == VK_TAB) {
          FEdit.SetSelStart(static_cast<int>(FEdit.RawText().size()));
          FEdit.SetSelLength(0);
        } else {
          FEdit.SelectAll();
        }
        FEdit.Repaint();
        Key = 0;
        return true;
      }
    }
  }
  // With goTabs, a wanted Tab moves straight to the next cell. Without goTabs, a Tab is posted to
  // the grid and the edit then ends.
  if (wantedTab) {
    if (g->Options() & goTabs) {
      Key = 0;
      g->HideInplaceEdit();
      if (g->CanFocus()) g->SetFocus();
      g->TabNavigate(Shift & ssShift);
      return true;
    }
    PostMessage(g, WM_KEYDOWN, VK_TAB, 0);
  }
  // The posted Tab is the grid's one Tab.
  std::uint16_t k = wantedTab ? 0 : Key;
  if (open) {
    g->HideInplaceEdit();
    // With the pop-up open, paging and arrow keys only closed the list, so they are dropped and do
    // not also move the grid's cell.
    if (k == VK_PRIOR || k == VK_NEXT || k == VK_UP || k == VK_DOWN) k = 0;
  }
  Key = 0;
  g->DoneInplaceEdit(k, Shift);
  // Enter reopens an editor in the next cell only when both AdvanceOnEnter and AdvanceAutoEdit are
  // set.
  if (k == VK_RETURN && g->Navigation().AdvanceOnEnter() && g->Navigation().AdvanceAutoEdit())
    g->ShowInplaceEdit();
  return true;
}

void TGridDropDownLink::KeyPress(WideChar& Key) {
  if (!FGrid) return;
  if (FGrid->OnKeyPress) FGrid->OnKeyPress(&FEdit, Key);
  // Enter, Esc and Tab are cleared after the grid's OnKeyPress has seen them, since ClosingKeyDown
  // already acted on their key down.
  if (Key == 27 || Key == 13 || Key == 9) Key = 0;
}

void TGridDropDownLink::Changed() {
  // Change events reach the grid only during an edit, and never while ShowDropDownEdit is loading
  // the editor (NoEditChange).
  if (FGrid && FGrid->OnEditChange && FGrid->EditMode() && !FGrid->NoEditChange())
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), FEdit.Text());
}

void TGridDropDownLink::Exit() {
  if (FGrid) FGrid->HideInplaceEdit();
}

void TGridDropDownLink::FocusSet() {
  TProStringGrid* g = FGrid;
  // Runs while ShowDropDownEdit focuses the editor, which happens before it clears FLButFlg. The
  // click position is turned into the editor's coordinates, and a click outside the client area
  // places nothing.
  if (!g || !FKind.MouseCaret || !g->FLButFlg || !FEdit.Visible()) return;
  // Opened by a click on the cell: the caret goes where the click was.
  const TPoint at{g->FClickPos.X - FEdit.Left(), g->FClickPos.Y - FEdit.Top()};
  if (!FEdit.ClientRect().Contains(at)) return;
  const int i = FEdit.CharFromPos(at);
  if (i < 0) return;
  FEdit.SetSelStart(i);
  FEdit.SetSelLength(0);
  g->FLButFlg = false;
}

void TGridDropDownLink::WantSpecialKey(TMessage& Message) {
  if (!FGrid) return;
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  // A Result of 1 claims the key for the editor, so the dialog's default or cancel button does not
  // take it.
  if (key == VK_TAB && FGrid->EditorWantsTab()) Message.Result = 1;
  if (FKind.ClaimsEnterEsc && (key == VK_RETURN || key == VK_ESCAPE)) Message.Result = 1;
}
