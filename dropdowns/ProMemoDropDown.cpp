/*
 * Drops a borderless memo under the edit and keeps the entered lines in FMemoText. Each opening
 * copies FMemoText and the memo settings into the memo, and hiding the pop-up copies the memo
 * lines back. The edit then shows either all lines joined or, with the editor disabled, the first
 * line cut to fit. FInternalUpdate marks edit text written by this class, and FAutoDrop opens the
 * pop-up whenever the edit gains focus.
 */
#include "dropdowns/ProMemoDropDown.h"

#include "dropdowns/DropDownPaint.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menus.h"

#include <utility>

TProMemoDropDown::TProMemoDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  CreateDropDownForm();
  SetEditorEnabled(true);
}

void TProMemoDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  // Returns when the memo already exists or the base made no form, so repeated calls build at most
  // one memo.
  if (FMemo || !DropDownForm()) return;
  FMemo = new TMemo(this);
  FMemo->SetName("Memo");
  FMemo->SetParent(DropDownForm());
  FMemo->SetBounds(0, 0, FMemo->Width(), 100);
  FMemo->SetBorderStyle(bsNone);
  FMemo->OnChange = [this](TObject*) {
    if (OnMemoChange && CanFire()) OnMemoChange(this);
  };
  SetControl(FMemo);
}

void TProMemoDropDown::Notification(TComponent* AComponent, TOperation Operation) {
  TProCustomDropDown::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Clears the pointer to a freed memo or popup menu so later code sees nullptr.
  if (AComponent == FMemo) FMemo = nullptr;
  if (AComponent == FMemoPopup) FMemoPopup = nullptr;
}

void TProMemoDropDown::SetMemoText(const std::vector<std::string>& Value) {
  FMemoText = Value;
  if (FMemo) FMemo->SetLines(FMemoText);
  UpdateEditFromMemo();
}

void TProMemoDropDown::SetMemoReadOnly(bool Value) {
  FMemoReadOnly = Value;
  // While the pop-up is closed only the field changes; DoBeforeDropDown applies it at the next
  // opening.
  if (FMemo && DroppedDown()) FMemo->SetReadOnly(Value);
}

void TProMemoDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  DropDownForm()->SetCancelOnDeActivate(false);
  FMemo->SetLines(FMemoText);
  FMemo->SetPopupMenu(FMemoPopup);
  FMemo->SetMaxLength(MaxLength());
  FMemo->SetScrollBars(FMemoScrollBars);
  FMemo->SetReadOnly(FMemoReadOnly);
  SetControl(FMemo);
  SetFocusControl(FMemo);
}

void TProMemoDropDown::CloseDropDown(bool Cancelled) {
  if (!DropDownForm() || !DropDownForm()->Visible()) return;
  // FAutoDrop is off during the close and restored afterwards, so a DoEnter reached meanwhile does
  // not reopen the pop-up.
  const bool autoDrop = std::exchange(FAutoDrop, false);
  if (Cancelled && FMemo) FMemo->SetLines(FMemoText);
  // A cancel writes the old value text back through the edit; MemoText keeps what it held at the
  // opening (it may have been set as lines, never as a text), so that write must not reach it.
  const bool internal = std::exchange(FInternalUpdate, Cancelled);
  TProCustomDropDown::CloseDropDown(Cancelled);
  FInternalUpdate = internal;
  if (Cancelled) UpdateEditFromMemo();
  FAutoDrop = autoDrop;
}

void TProMemoDropDown::DropDownFormHide(TObject* Sender) {
  TProCustomDropDown::DropDownFormHide(Sender);
  if (FMemo) FMemoText = FMemo->Lines();
  UpdateEditFromMemo();
  SetSelStart(0);
  SetSelLength(0);
}

void TProMemoDropDown::UpdateEditFromMemo() {
  std::string shown;
  // The empty check also keeps front() below from reading an empty vector.
  if (EditorEnabled() || FMemoText.empty()) {
    shown = JoinTextLines(FMemoText);
  } else {
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas().Font().Assign(Font());
    const std::string& first = FMemoText.front();
    const int room = EditRect().Right - EditRect().Left;
    // With lines {"abc","def"} and "abc" narrower than the edit, the edit shows "abc..."; a lone
    // line is shown as it is, and a line too wide is truncated.
    if (GetTextSize(measure.Canvas(), first).cx < room)
      shown = FMemoText.size() > 1 ? first + "..." : first;
    else
      TruncateText(measure.Canvas(), first, room, shown, true);
  }
  const bool internal = std::exchange(FInternalUpdate, true);
  SetTextDirect(shown);
  FInternalUpdate = internal;
}

void TProMemoDropDown::Change() {
  // Only text typed or set from outside is split into lines; otherwise shown text such as "abc..."
  // would replace the stored lines.
  if (!FInternalUpdate) FMemoText = SplitTextLines(Text());
  TProCustomDropDown::Change();
}

void TProMemoDropDown::DoEnter() {
  TProCustomDropDown::DoEnter();
  if (FAutoDrop) ShowDropDown();
}

namespace {
bool AltHeld(TShiftState Shift) {
  // GetKeyState is negative while the key is down, so Alt counts even when Shift lacks ssAlt.
  return (Shift & ssAlt) || GetKeyState(VK_MENU) < 0;
}
} // namespace

void TProMemoDropDown::ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  // Only Alt combinations, Escape and F4 go on to the base handler; all other keys are left to the
  // memo.
  if (AltHeld(Shift) || Key == VK_ESCAPE || Key == VK_F4)
    TProCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TProMemoDropDown::ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (AltHeld(Shift) || Key == VK_ESCAPE || Key == VK_F4)
    TProCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TProMemoDropDown::ControlKeyPress(TObject* Sender, WideChar& Key) {
  // 27 is the Escape character.
  if (GetKeyState(VK_MENU) < 0 || Key == 27) TProCustomDropDown::ControlKeyPress(Sender, Key);
}
