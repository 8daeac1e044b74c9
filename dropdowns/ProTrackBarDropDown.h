// An integer field whose pop-up holds a horizontal track bar. With the editor off, Up and Down
// step the value by Frequency and a drag across the edit moves it one step per PageSize pixels.
#pragma once

#include "dropdowns/ProDropDown.h"

class TTrackBar;

class TProTrackBarDropDown : public TProCustomDropDown {
public:
  explicit TProTrackBarDropDown(TComponent* AOwner);
  void PublishSettings(TPublishedSettings& P) override;

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  TTrackBar* TrackBar() const { return FTrackBar; }
  std::uint32_t GetVersionNr() const override { return 0x01000000; }

  TNotifyEvent OnTrackChange;

  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;

protected:
  void WMKeyDown(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Change() override;

private:
  void TrackChange(TObject* Sender);
  TTrackBar* FTrackBar = nullptr;
  int FMin = 0, FMax = 10, FPosition = 0, FPageSize = 2, FFrequency = 1;
  bool FMouseDraging = false;
  int FMouseX = 0;
  // Pixels dragged that made no whole step yet; they count with the next move.
  int FDragRest = 0;
};
