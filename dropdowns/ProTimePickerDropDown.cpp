/*
 * Keeps a time of day in FTime, shows it in a masked edit as two-digit groups joined by the
 * locale's time separator, and mirrors it into a pop-up clock face and an optional time field.
 * Text written by the code itself goes through WriteText with FInternalCall raised, so Change only
 * parses what the user types. Up and Down in the edit step one group, and a complete typed time is
 * taken into FTime. While the pop-up is open, changes on the face come back through WatchChange
 * and SetTime. Cancelling the pop-up restores FTimeAtOpen; any other close takes the face's time.
 */
#include "dropdowns/ProTimePickerDropDown.h"

#include "dropdowns/ProWatch.h"
#include "dropdowns/TimeOfDay.h"
#include "dropdowns/WatchStyles.h"
#include "platform/Locale.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

// Pads values below 10 with a zero: 7 gives "07", 12 gives "12".
std::string TwoDigits(int Value) {
  return (Value < 10 ? "0" : "") + std::to_string(Value);
}

// Alt counts as held when the event's shift state has it or when the live key state reports the
// key down (a negative result).
bool AltHeld(TShiftState Shift) {
  return (Shift & ssAlt) || GetKeyState(VK_MENU) < 0;
}

// Page Up, Page Down, Up and Down belong to the clock face unless Alt is held.
bool FaceKey(std::uint16_t Key, TShiftState Shift) {
  return (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !AltHeld(Shift);
}

// Strips spaces only, and only at both ends; a string of spaces gives an empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A part of a typed time: its first and second characters digits; empty counts as 0.
bool PartValue(const std::string& Part, int& Value) {
  const std::string p = Trim(Part);
  Value = 0;
  if (p.empty()) return true;
  if (!std::isdigit(static_cast<unsigned char>(p[0]))) return false;
  if (p.size() > 1 && !std::isdigit(static_cast<unsigned char>(p[1]))) return false;
  // Only the first two characters are checked for digits; stoi then reads the leading digits, so
  // "07" gives 7 and "1x" is rejected before it is read.
  Value = std::stoi(p.substr(0, std::min<std::size_t>(p.size(), 9)));
  return true;
}

} // namespace

TProTimePickerDropDown::TProTimePickerDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  CreateDropDownForm();
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  // FInternalCall is raised so that the Change calls caused by setting the mask and the first text
  // are not parsed as typing.
  FInternalCall = true;
  SetEditMask(Mask());
  SetTextDirect(TimeText(0));
  FInternalCall = false;
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
}

std::string TProTimePickerDropDown::Mask() const {
  const char s = FormatSettings().TimeSeparator;
  // With seconds the mask has three two-character groups and two separators; without seconds it
  // has two groups and one separator, matching TimeText.
  return FShowSeconds ? std::string("!90") + s + "00" + s + "00;1; " : std::string("!90") + s + "00;1; ";
}

// Hour 9, minute 5 and second 3 with ':' as the separator give "09:05:03", or "09:05" with seconds
// off.
std::string TProTimePickerDropDown::TimeText(double Value) const {
  const char s = FormatSettings().TimeSeparator;
  const TTimeOfDay t = DecodeTimeOfDay(Value);
  std::string text = TwoDigits(t.Hour) + s + TwoDigits(t.Minute);
  if (FShowSeconds) text += s + TwoDigits(t.Second);
  return text;
}

void TProTimePickerDropDown::WriteText() {
  // The previous flag is restored rather than cleared, so a call from code that already raised
  // FInternalCall leaves it raised.
  const bool internal = std::exchange(FInternalCall, true);
  SetTextDirect(TimeText(FTime));
  FInternalCall = internal;
}

void TProTimePickerDropDown::SetTime(double Value) {
  // An unchanged value returns before the text is rewritten, so the caret and the typed text stay
  // as they are.
  if (Value == FTime) return;
  FTime = Value;
  WriteText();
  // The face and the time field are only pushed while the pop-up is open; DoBeforeDropDown copies
  // FTime into them when it opens.
  if (DroppedDown() && FProWatch) {
    FProWatch->SetTime(Value);
    if (FShowTimePicker && FDateTimePicker) FDateTimePicker->SetTime(Value);
  }
}

void TProTimePickerDropDown::SetShowSeconds(bool Value) {
  if (Value == FShowSeconds) return;
  FShowSeconds = Value;
  const bool internal = std::exchange(FInternalCall, true);
  // The mask and text are cleared first so that the old text never has to fit the new mask;
  // WriteText then writes FTime in the new form.
  SetEditMask("");
  SetTextDirect("");
  SetEditMask(Mask());
  FInternalCall = internal;
  WriteText();
}

void TProTimePickerDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  // The style also goes into FWatchAppearance, which DoBeforeDropDown hands to the face at the
  // next opening.
  ApplyWatchComponentStyle(AStyle, FWatchAppearance);
}

// ---- typed entry and the field keys

void TProTimePickerDropDown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TProCustomDropDown::KeyDown(Key, Shift);
  // Alt and Ctrl combinations and every key other than Up and Down are left to the base handling.
  if (AltHeld(Shift) || (Shift & ssCtrl)) return;
  if (Key != VK_UP && Key != VK_DOWN) return;
  const int caret = SelStart();
  const std::string text = RawText();
  const char s = FormatSettings().TimeSeparator;
  const auto first = text.find(s);
  // The caret picks the group. With "12:34:56", a caret at 0 to 2 steps the hour, 3 to 5 the
  // minute, and 6 or more the second. With no separator, every position picks the hour.
  const int firstPos =
      first == std::string::npos ? static_cast<int>(text.size()) + 1 : static_cast<int>(first) + 1;
  const auto second = first == std::string::npos ? std::string::npos : text.find(s, first + 1);
  TTimeOfDay t = DecodeTimeOfDay(FTime);
  // Up subtracts and Down adds. Each group wraps on its own without carrying: minute 59 plus one
  // gives 0, and the hour stays.
  const int delta = Key == VK_UP ? -1 : 1;
  if (caret < firstPos)
    t.Hour = (t.Hour + delta + 24) % 24;
  else if (FShowSeconds && second != std::string::npos && caret >= static_cast<int>(second) + 1)
    t.Second = (t.Second + delta + 60) % 60;
  else
    t.Minute = (t.Minute + delta + 60) % 60;
  const double stepped = EncodeTimeOfDay(t);
  // OnTimeChange is raised only when the stepped value differs from FTime.
  if (stepped != FTime) {
    SetTime(stepped);
    if (OnTimeChange && CanFire()) OnTimeChange(this);
  }
  // SetTime rewrote the text, so the caret is put back and the selection cleared; Key = 0 keeps
  // the key from being handled again.
  SetSelStart(caret);
  SetSelLength(0);
  Key = 0;
}

void TProTimePickerDropDown::Change() {
  TProCustomDropDown::Change();
  const std::string text = RawText();
  // Text written internally and empty text are never parsed.
  if (text.empty() || FInternalCall) return;
  const std::size_t complete = FShowSeconds ? 8 : 5;
  // Only a complete entry is taken: after trimming it must be 8 characters with two separators, or
  // 5 with one when seconds are off.
  if (Trim(text).size() != complete) return;
  const char s = FormatSettings().TimeSeparator;
  if (std::count(text.begin(), text.end(), s) != (FShowSeconds ? 2 : 1)) return;
  std::string filled = text;
  // Blanks left inside a group become zeros, so "1 :30:00" is read as 10:30:00.
  std::replace(filled.begin(), filled.end(), ' ', '0');
  const auto first = filled.find(s);
  const auto second = FShowSeconds ? filled.find(s, first + 1) : std::string::npos;
  int hour = 0, minute = 0, secondValue = 0;
  if (!PartValue(filled.substr(0, first), hour)) return;
  if (!PartValue(
          filled.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
          minute))
    return;
  if (FShowSeconds && !PartValue(filled.substr(second + 1), secondValue)) return;
  // Any group out of range rejects the whole entry: "25:00:00" beeps and shows FTime again.
  if (hour > 23 || minute > 59 || secondValue > 59) {
    // No such time of day: nothing is taken and the field shows Time again.
    MessageBeep(0);
    WriteText();
    return;
  }
  // FTime is set directly, not through SetTime, so the face is not pushed and OnTimeChange is not
  // raised for typed entry.
  FTime = EncodeTimeOfDay(hour, minute, secondValue);
  const std::string formatted = TimeText(FTime);
  // The text is rewritten only when it differs from the formatted time and both minute and second
  // are zero, as "07: 0:00" becoming "07:00:00".
  if (formatted != text && minute == 0 && secondValue == 0) {
    const bool internal = std::exchange(FInternalCall, true);
    SetText(formatted);
    FInternalCall = internal;
  }
}

// ---- the pop-up

void TProTimePickerDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  // Runs once: a second call, or a call made before the base has a form, leaves the panel and face
  // as they are.
  if (FPanelCtrl || !DropDownForm()) return;
  FPanelCtrl = new TPanel(this);
  FPanelCtrl->SetName("WatchPanel");
  FPanelCtrl->SetParent(DropDownForm());
  FPanelCtrl->SetBevelOuter(bvNone);
  FPanelCtrl->SetBevelInner(bvNone);
  FPanelCtrl->SetBorderWidth(0);
  FPanelCtrl->SetShowCaption(false);
  FPanelCtrl->SetBounds(0, 0, 180, 180);
  FProWatch = new TProWatch(this);
  FProWatch->SetName("Watch");
  FProWatch->SetParent(FPanelCtrl);
  FProWatch->SetAlign(alClient);
  // The face holds the pop-up's focus; its keys are the pop-up's keys.
  FProWatch->SetTabStop(true);
  // Key events on the face go to the form's handlers, so keys pressed while the face has focus act
  // as pop-up keys; FormKeyDown in turn hands them to HandleKeyDown.
  FProWatch->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState Shift) {
    FormKeyDown(DropDownForm(), Key, Shift);
  };
  FProWatch->OnKeyUp = [this](TObject*, std::uint16_t& Key, TShiftState Shift) {
    FormKeyUp(DropDownForm(), Key, Shift);
  };
  FProWatch->OnKeyPress = [this](TObject*, WideChar& Key) { FormKeyPress(DropDownForm(), Key); };
  SetControl(FPanelCtrl);
  SetFocusControl(FProWatch);
}

void TProTimePickerDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  // Saved so that CloseDropDown can restore the time on a cancel, however far the face moved
  // meanwhile.
  FTimeAtOpen = FTime;
  FPanelCtrl->SetBounds(0, 0, 170, 170);
  TDropDownForm& form = *DropDownForm();
  // Growing and shrinking the form by one pixel leaves its width as it was.
  form.SetWidth(form.Width() + 1);
  form.SetWidth(form.Width() - 1);
  // A click elsewhere takes the time set on the face.
  form.SetCancelOnDeActivate(false);
  FPanelCtrl->SetColor(DropDownColor());
  FProWatch->SetAppearance(FWatchAppearance);
  FProWatch->SetSettings(FWatchSettings);
  FProWatch->SetShowAMPM(FShowWatchAMPM);
  FProWatch->SetShowNumbers(FShowWatchNumbers);
  FProWatch->SetAnimation(FAnimation);
  FProWatch->SetAnimationFactor(FAnimationFactor);
  // The handler is removed while the face takes FTime, so that copy does not come back through
  // WatchChange as a change.
  FProWatch->OnChange = nullptr;
  // With Auto settings the face shows its own clock and is not given FTime.
  if (!FWatchSettings.Auto()) FProWatch->SetTime(FTime);
  FProWatch->OnChange = [this](TObject* Sender) { WatchChange(Sender); };
  if (FShowTimePicker) {
    if (!FDateTimePicker) {
      FDateTimePicker = new TDateTimePicker(this);
      FDateTimePicker->SetName("TimeField");
      FDateTimePicker->SetParent(FPanelCtrl);
      FDateTimePicker->SetKind(dtkTime);
      FDateTimePicker->SetAlign(alBottom);
    }
    FDateTimePicker->SetVisible(true);
    // Removed while the field takes FTime, so that copy does not reach the face as an edit.
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->SetTime(FTime);
    FDateTimePicker->BringToFront();
    // Edits in the time field move the face, and the face's OnChange then brings the value back
    // through WatchChange.
    FDateTimePicker->OnChange = [this](TObject*) {
      if (!FWatchSettings.Auto()) FProWatch->SetTime(FDateTimePicker->Time());
    };
    FDateTimePicker->OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
      ControlKeyDown(Sender, Key, Shift);
    };
    FDateTimePicker->OnKeyUp = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
      ControlKeyUp(Sender, Key, Shift);
    };
    FDateTimePicker->OnKeyPress = [this](TObject* Sender, WideChar& Key) { ControlKeyPress(Sender, Key); };
    FDateTimePicker->SetFormat(FShowSeconds ? "hh:nn:ss" : "hh:nn");
    // The panel grows by the field's height so the face keeps its 170 pixels above it.
    FPanelCtrl->SetHeight(FDateTimePicker->Height() + 170);
  } else if (FDateTimePicker) {
    FDateTimePicker->SetVisible(false);
  }
  // The pop-up is sized from the panel's own size, which its alignment to the pop-up hides.
  // The pop-up's width counts its borders, its height adds them.
  FControlSize = {170 + 2 * std::max(0, DropDownBorderWidth()),
                  FShowTimePicker && FDateTimePicker ? FDateTimePicker->Height() + 170 : 170};
}

void TProTimePickerDropDown::WatchChange(TObject*) {
  const double faceTime = FProWatch->Time();
  // The field is compared with the time-of-day part of the face's value. OnTimeChange is raised
  // here only when the field is visible and lags behind the face.
  if (FDateTimePicker && FDateTimePicker->Visible() &&
      FDateTimePicker->Time() != faceTime - std::floor(faceTime)) {
    FDateTimePicker->SetTime(faceTime);
    if (OnTimeChange && CanFire()) OnTimeChange(this);
  }
  // SetTime rewrites the edit and, since the pop-up is open, pushes the value back to the face and
  // the field.
  SetTime(faceTime);
}

void TProTimePickerDropDown::CloseDropDown(bool Cancelled) {
  if (!DropDownForm() || !DropDownForm()->Visible()) return;
  // FCancelling holds Cancelled while the base closes the form, so DropDownFormHide, if it runs
  // then, does not take the face's time on a cancel.
  const bool cancelling = std::exchange(FCancelling, Cancelled);
  TProCustomDropDown::CloseDropDown(Cancelled);
  FCancelling = cancelling;
  if (Cancelled) {
    // Back to the time of the opening, which the face followed meanwhile.
    FTime = FTimeAtOpen;
    // FTime is assigned directly because SetTime would return early when it already equals
    // FTimeAtOpen, leaving the face and text behind.
    FProWatch->SetTime(FTime);
    WriteText();
  } else {
    // A close that is not a cancel takes the face's time.
    SetTime(FProWatch->Time());
  }
}

void TProTimePickerDropDown::DropDownFormHide(TObject* Sender) {
  TProCustomDropDown::DropDownFormHide(Sender);
  // A hide that is not a cancel, such as a click elsewhere, takes the face's time.
  if (!FCancelling && FProWatch) SetTime(FProWatch->Time());
}

void TProTimePickerDropDown::FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  // Face keys skip the base handler; every key, the face keys included, then goes to the face
  // while the pop-up is visible.
  if (!FaceKey(Key, Shift)) TProCustomDropDown::FormKeyDown(Sender, Key, Shift);
  if (DropDownForm() && DropDownForm()->Visible() && FProWatch) FProWatch->HandleKeyDown(Key);
}

void TProTimePickerDropDown::FormKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (!FaceKey(Key, Shift)) TProCustomDropDown::FormKeyUp(Sender, Key, Shift);
}

void TProTimePickerDropDown::ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  // The same filter applies to keys in the time field: Page Up, Page Down, Up and Down without Alt
  // do not reach the base handling.
  if (!FaceKey(Key, Shift)) TProCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TProTimePickerDropDown::ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (!FaceKey(Key, Shift)) TProCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}
