// The objects a drag carries: the control dragged and where the mouse is; for a dock drag also
// the dock site under the mouse and the screen rectangle the control would take there.
#pragma once

#include "platform/ui/Controls.h"

class TDragObject : public TObject {
public:
  explicit TDragObject(TControl* control) : FControl(control) {}
  TControl* Control() const { return FControl; }
  // The mouse, in screen coordinates.
  TPoint DragPos() const { return FDragPos; }
  // The control the drag is over (a dock site for a dock drag), nullptr when none takes it.
  TControl* DragTarget() const { return FDragTarget; }
  bool Dropped() const { return FDropped; }
  // The cursor shown: the control's DragCursor where the target accepts, crNoDrop elsewhere.
  virtual TCursor GetDragCursor(bool Accepted, int X, int Y) const;

private:
  friend class TDragManager;
  friend class TControl;
  TControl* FControl;
  TPoint FDragPos;
  TControl* FDragTarget = nullptr;
  bool FDropped = false;
};

class TDragDockObject : public TDragObject {
public:
  explicit TDragDockObject(TControl* control) : TDragObject(control) {}
  // Where the control goes (screen): inside the dock site under the mouse, or where it floats.
  TRect DockRect;
  // Where the mouse took hold of the control (client point), kept as the control floats.
  TPoint GrabPoint;
  TAlign DropAlign = alNone;
  TControl* DropOnControl = nullptr;
  // No dock site takes the control where the mouse is: it floats at DockRect.
  bool Floating() const { return DragTarget() == nullptr; }
  TCursor GetDragCursor(bool Accepted, int X, int Y) const override { return crDefault; }
};

// The mouse must move this far (either way) after a press before a drag that waits for it starts.
constexpr int DragThreshold = 5;

// The frame shown where a dock drag would put its control (screen), empty when no dock drag runs.
TRect ShownDockFrame();
