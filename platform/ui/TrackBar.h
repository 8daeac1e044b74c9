// A horizontal track bar: a thumb on a channel between Min and Max, with a tick every Frequency
// steps. The control keeps Position within Min..Max whatever it is given. Left/Up and Right/Down
// step by one, Page Up and Page Down by PageSize, Home and End go to the ends; the thumb follows
// a drag and a click on the channel moves it a page toward the click. OnChange fires for every
// change of Position, by the user or by code.
#pragma once

#include "platform/ui/Controls.h"

class TTrackBar : public TCustomControl {
public:
  explicit TTrackBar(TComponent* AOwner);

  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Position() const { return FPosition; }
  void SetPosition(int value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int value);
  // The thumb's rectangle in client coordinates (for dragging it).
  TRect ThumbRect() const;
  // The x of a position's thumb centre.
  int PositionX(int position) const;

  unsigned DialogCode() const override { return DLGC_WANTARROWS; }
  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  int PositionAt(int x) const;
  int ChannelLeft() const { return 12; }
  int ChannelRight() const { return Width() - 12; }
  int FMin = 0, FMax = 10, FPosition = 0;
  int FPageSize = 2, FFrequency = 1;
  bool FDragging = false;
  int FDragOffset = 0;
};
