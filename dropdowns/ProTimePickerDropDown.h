// A time-of-day field: two-digit fields joined by the locale's time separator under an edit mask,
// Up and Down stepping the field under the caret (editor on), a complete typed time taken over,
// and a pop-up with an analogue clock face and, on request, a time field under it.
#pragma once

#include "dropdowns/ProDropDown.h"
#include "dropdowns/WatchAppearance.h"
#include "dropdowns/WatchSettings.h"

#include <string>

class TPanel;
class TProWatch;
class TDateTimePicker;

class TProTimePickerDropDown : public TProCustomDropDown {
public:
  explicit TProTimePickerDropDown(TComponent* AOwner);
  void PublishSettings(TPublishedSettings& P) override;
  // No "Text": its value is Time.
  bool PublishesText() const override { return false; }

  double Time() const { return FTime; }
  void SetTime(double Value);
  bool ShowSeconds() const { return FShowSeconds; }
  void SetShowSeconds(bool Value);
  bool ShowTimePicker() const { return FShowTimePicker; }
  void SetShowTimePicker(bool Value) { FShowTimePicker = Value; }
  TWatchAppearance& WatchAppearance() { return FWatchAppearance; }
  void SetWatchAppearance(const TWatchAppearance& Value) { FWatchAppearance.Assign(&Value); }
  TWatchSettings& WatchSettings() { return FWatchSettings; }
  void SetWatchSettings(const TWatchSettings& Value) { FWatchSettings.Assign(&Value); }
  bool ShowWatchAMPM() const { return FShowWatchAMPM; }
  void SetShowWatchAMPM(bool Value) { FShowWatchAMPM = Value; }
  bool ShowWatchNumbers() const { return FShowWatchNumbers; }
  void SetShowWatchNumbers(bool Value) { FShowWatchNumbers = Value; }
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value) { FAnimation = Value; }
  int AnimationFactor() const { return FAnimationFactor; }
  void SetAnimationFactor(int Value) { FAnimationFactor = Value; }
  TNotifyEvent OnTimeChange;

  // The pop-up's parts (made on first need).
  TPanel* Panel() const { return FPanelCtrl; }
  TProWatch* Watch() const { return FProWatch; }
  TDateTimePicker* TimeField() const { return FDateTimePicker; }
  // Time as the edit shows it: hour S minute (S second), S the locale's time separator now.
  std::string TimeText(double Value) const;
  std::uint32_t GetVersionNr() const override { return 0x01000000; }

  void SetComponentStyle(TZUZStyle AStyle) override;
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void DropDownFormHide(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void FormKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;

protected:
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void Change() override;

private:
  std::string Mask() const;
  void WriteText();
  void WatchChange(TObject* Sender);
  TWatchAppearance FWatchAppearance;
  TWatchSettings FWatchSettings;
  double FTime = 0;
  // Time when the pop-up opened: a cancel goes back to it.
  double FTimeAtOpen = 0;
  bool FCancelling = false;
  bool FShowSeconds = true, FShowTimePicker = false;
  bool FShowWatchAMPM = true, FShowWatchNumbers = true, FAnimation = true;
  int FAnimationFactor = 10;
  TPanel* FPanelCtrl = nullptr;
  TProWatch* FProWatch = nullptr;
  TDateTimePicker* FDateTimePicker = nullptr;
  bool FInternalCall = false;
};
