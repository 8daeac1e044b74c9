/*
 * An integer drop-down whose pop-up holds a track bar. Min, Max, Position, PageSize and Frequency
 * live in fields, which are pushed into the track bar when it is made, when set, and again before
 * each opening. Moving the bar writes the position into the edit and raises OnTrackChange. Typed
 * integer text sets the position. With the editor off, keys and drags on the edit change it
 * directly.
 */
#include "dropdowns/ProTrackBarDropDown.h"

#include "platform/ui/KeyState.h"
#include "platform/ui/TrackBar.h"

#include <algorithm>
#include <charconv>

TProTrackBarDropDown::TProTrackBarDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  CreateDropDownForm();
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetEditType(etNumeric);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  SetForceShadow(true);
}

void TProTrackBarDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  if (FTrackBar || !DropDownForm()) return;
  FTrackBar = new TTrackBar(this);
  FTrackBar->SetName("TrackBar");
  FTrackBar->SetParent(DropDownForm());
  // Only the height is fixed here; DoBeforeDropDown sets the width to the edit's width before each
  // opening.
  FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
  FTrackBar->SetMin(FMin);
  FTrackBar->SetMax(FMax);
  FTrackBar->SetPosition(FPosition);
  FTrackBar->OnChange = [this](TObject* Sender) { TrackChange(Sender); };
}

void TProTrackBarDropDown::SetMin(int Value) {
  FMin = Value;
  if (FTrackBar) {
    FTrackBar->SetMin(Value);
    // Both bounds are read back from the track bar, so the fields hold whatever the bar kept after
    // the change.
    FMin = FTrackBar->Min();
    FMax = FTrackBar->Max();
  }
}

void TProTrackBarDropDown::SetMax(int Value) {
  FMax = Value;
  if (FTrackBar) {
    FTrackBar->SetMax(Value);
    FMax = FTrackBar->Max();
    FMin = FTrackBar->Min();
  }
}

void TProTrackBarDropDown::SetPosition(int Value) {
  FPosition = Value;
  if (FTrackBar) {
    FTrackBar->SetPosition(Value);
    // The position is read back, so the field holds the value the bar accepted.
    FPosition = FTrackBar->Position();
  }
}

void TProTrackBarDropDown::SetPageSize(int Value) {
  FPageSize = Value;
  if (FTrackBar) FTrackBar->SetPageSize(Value);
}

void TProTrackBarDropDown::SetFrequency(int Value) {
  FFrequency = Value;
  if (FTrackBar) FTrackBar->SetFrequency(Value);
}

void TProTrackBarDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  // A click elsewhere keeps the value chosen.
  DropDownForm()->SetCancelOnDeActivate(false);
  // Every field is pushed again before opening, so values set without a track bar still reach it.
  FTrackBar->SetMin(FMin);
  FTrackBar->SetMax(FMax);
  FTrackBar->SetPosition(FPosition);
  FTrackBar->SetPageSize(FPageSize);
  FTrackBar->SetFrequency(FFrequency);
  FTrackBar->SetWidth(Width());
  SetControl(FTrackBar);
  // The pop-up is sized from the track bar's own size, which its alignment to the pop-up hides.
  FControlSize = {Width(), 40};
}

void TProTrackBarDropDown::TrackChange(TObject*) {
  // FPosition is taken from the bar and written into the edit as decimal text before OnTrackChange
  // is raised.
  FPosition = FTrackBar->Position();
  SetTextDirect(std::to_string(FPosition));
  if (OnTrackChange && CanFire()) OnTrackChange(this);
}

void TProTrackBarDropDown::WMKeyDown(TMessage& Message) {
  TProCustomDropDown::WMKeyDown(Message);
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const bool alt = (ShiftOfKeyData(Message.LParam) & ssAlt) || GetKeyState(VK_MENU) < 0;
  if (EditorEnabled() || alt) return;
  // A step that would leave Min..Max is skipped, not clamped: with Min 0, Position 1 and Frequency
  // 2, Up does nothing. Up lowers the value and Down raises it.
  if (key == VK_UP && FPosition - FFrequency >= FMin) SetPosition(FPosition - FFrequency);
  if (key == VK_DOWN && FPosition + FFrequency <= FMax) SetPosition(FPosition + FFrequency);
}

void TProTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProCustomDropDown::MouseDown(Button, Shift, X, Y);
  // A drag only starts while the pop-up is enabled and the editor is off.
  if (DropDownEnabled() && !EditorEnabled()) {
    FMouseDraging = true;
    FMouseX = X;
    FDragRest = 0;
  }
}

void TProTrackBarDropDown::MouseMove(TShiftState Shift, int X, int Y) {
  TProCustomDropDown::MouseMove(Shift, X, Y);
  if (!FMouseDraging) return;
  // Below 1 counts as 1, and what a move leaves over counts with the next one, so slow drags
  // move the value as fast ones do.
  const int page = std::max(1, FPageSize);
  FDragRest += X - FMouseX;
  FMouseX = X;
  // Integer division truncates toward zero. With PageSize 2, moves of +1 and +1 give no step and
  // then one step, leaving 0 over. A move of -3 gives -1 step and leaves -1. A drag moves the
  // value by 1 a step, not by Frequency.
  const int steps = FDragRest / page;
  FDragRest -= steps * page;
  if (steps != 0) SetPosition(FPosition + steps);
}

void TProTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProCustomDropDown::MouseUp(Button, Shift, X, Y);
  // Any button release ends the drag.
  FMouseDraging = false;
}

void TProTrackBarDropDown::Change() {
  TProCustomDropDown::Change();
  // A text that is no integer leaves Position as it is.
  const std::string text = Text();
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one integer in int range: "12a", an empty text and out-of-range numbers
  // are ignored, while "-5" is taken.
  if (ec == std::errc() && p == end && !text.empty()) SetPosition(value);
}
