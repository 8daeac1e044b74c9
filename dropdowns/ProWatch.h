// An analogue clock face. A click inside the face sets the hour, one outside it the minute, one on
// the AM/PM box switches AM and PM; HandleKeyDown steps the hands. Hand moves sweep in steps of
// the program clock (1 ms each), the AM/PM box rolls one pixel per 10 ms. With Settings.Auto it
// runs as a live clock (the program clock's local time plus TimeOffset), ticking every 100 ms.
// The face, marks, numbers and AM/PM box are drawn into a cache once; ticks and hand moves only
// draw the hands over a copy of it.
#pragma once

#include "controls/ProStyleIF.h"
#include "dropdowns/WatchAppearance.h"
#include "dropdowns/WatchSettings.h"
#include "dropdowns/WatchStyles.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

#include <cstdint>

class TTimer;

class TProWatch : public TCustomControl, public IZUZStyle {
public:
  explicit TProWatch(TComponent* AOwner);
  ~TProWatch() override;

  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value) { FAnimation = Value; }
  int AnimationFactor() const { return FAnimationFactor; }
  void SetAnimationFactor(int Value) { FAnimationFactor = Value; }
  TWatchAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const TWatchAppearance& Value) { FAppearance.Assign(&Value); }
  TWatchSettings& Settings() { return FSettings; }
  void SetSettings(const TWatchSettings& Value) { FSettings.Assign(&Value); }
  double Time() const { return FTime; }
  void SetTime(double Value);
  bool ShowAMPM() const { return FShowAMPM; }
  void SetShowAMPM(bool Value);
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool Value);
  TWatchStyle Style() const { return FStyle; }
  void SetStyle(TWatchStyle Value);
  void SetComponentStyle(TZUZStyle AStyle) override;

  // Hour 0..23 (above 23 does nothing) and minute 0..59 (60 or more raises "Invalid time").
  void SetHour(int Value);
  void SetMinute(int Value);
  void HandleKeyDown(std::uint16_t Key);

  // What the face shows now: Time, or in live mode the clock's local time plus TimeOffset.
  double ShownTime() const;
  bool AM() const { return FAM; }
  // Geometry of the face in client coordinates.
  TRect FaceRect() const;
  TPoint Center() const;
  int Radius() const;
  TRect AMPMRect();
  // The minute and hour a click at a client point stands for.
  int MinuteAt(TPoint P) const;
  int HourAt(TPoint P) const;
  bool Animating() const;
  bool Rolling() const { return FRollStepsLeft > 0; }
  // How often the face was drawn into its cache (hand moves and ticks never redraw it).
  int FacePaints() const { return FFacePaints; }
  std::uint32_t GetVersionNr() const { return 0x01000000; }

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void Resize() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  unsigned DialogCode() const override { return TabStop() ? 5u : 0u; }

private:
  void FaceChanged();
  void SettingsChanged();
  void RefreshHands() { Invalidate(); }
  void BuildCache();
  void DrawBackground(TCanvas& C);
  void DrawTickMarks(TCanvas& C);
  void DrawNumbers(TCanvas& C);
  void DrawAMPM(TCanvas& C);
  void DrawHands(TCanvas& C);
  void DrawCenterPoint(TCanvas& C);
  void DrawRollFrame(TCanvas& C);
  void SetAMFlag(bool Value);
  void SetAMFromTime(double Value);
  void StoreTime(double Value);
  void FireChange();
  void AnimationStep();
  void RollStep();
  void FinishRoll();
  void LiveTick();
  int Round(double Value) const;

  TWatchAppearance FAppearance;
  TWatchSettings FSettings;
  bool FAnimation = true;
  int FAnimationFactor = 10;
  double FTime = 0;
  bool FShowAMPM = true, FShowNumbers = true;
  TWatchStyle FStyle = wsClassic;
  bool FAM = true;
  TBitmap FBKGCache, FWork;
  bool FFaceDirty = true;
  int FFacePaints = 0;
  TTimer* FWatchTimer = nullptr;
  TTimer* FAnimationTimer = nullptr;
  TTimer* FRollTimer = nullptr;
  int FCurrentHourTo = 0, FCurrentMinuteTo = 0, FMinuteFrom = 0;
  bool FHourAnimating = false;
  bool FInternalCall = false, FInternalSet = false;
  // The AM/PM roll: "AM" over "PM" in a strip, viewed from FRollOffset, one pixel per step.
  TBitmap FRollStrip;
  int FRollOffset = 0, FRollDirection = 0, FRollStepsLeft = 0;
};
