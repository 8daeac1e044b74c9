// A one-line edit box that draws over its own painting: frames in colours of its own, or the value
// on the highlight while it only shows it. Children placed in it (a button at its right end) show
// over the text. It may have a bevel around it, counted out of its client area.
#pragma once

#include "platform/ui/BevelFrame.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

class TPaintedEdit : public TEdit {
public:
  explicit TPaintedEdit(TComponent* AOwner);
  ~TPaintedEdit() override;

  // The bevel (none by default) lies around the client area, which holds the box with its own
  // border; the client area, its points, the text and the children start inside the bevel.
  TBevelKind BevelKind() const { return FBevel.Kind(); }
  void SetBevelKind(TBevelKind Value);
  TBevelEdges BevelEdges() const { return FBevel.Edges(); }
  void SetBevelEdges(TBevelEdges Value);
  TBevelCut BevelInner() const { return FBevel.Inner(); }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevel.Outer(); }
  void SetBevelOuter(TBevelCut Value);

protected:
  // Whether PaintOver is called after each painting of the box, on a canvas bound to that paint
  // (the box's client area, in the box's font).
  virtual bool PaintsOver() const { return false; }
  virtual void PaintOver(TCanvas& canvas) {}
  QWidget* CreateWidget() override;
  void FrameChanged() override;

private:
  friend class QtPaintedLineEdit;
  // New widths, and the new look where they stay.
  void UpdateFrame();
  std::unique_ptr<TCanvas> FOverCanvas;
  TBevelFrame FBevel;
};
