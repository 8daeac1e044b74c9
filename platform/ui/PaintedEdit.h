// A one-line edit box that draws over its own painting: frames in colours of its own, or the value
// on the highlight while it only shows it. Children placed in it (a button at its right end) show
// over the text.
#pragma once

#include "platform/ui/StdCtrls.h"

#include <memory>

class TPaintedEdit : public TEdit {
public:
  explicit TPaintedEdit(TComponent* AOwner);
  ~TPaintedEdit() override;

protected:
  // Whether PaintOver is called after each painting of the box, on a canvas bound to that paint
  // (the box's client area, in the box's font).
  virtual bool PaintsOver() const { return false; }
  virtual void PaintOver(TCanvas& canvas) {}
  QWidget* CreateWidget() override;

private:
  friend class QtPaintedLineEdit;
  std::unique_ptr<TCanvas> FOverCanvas;
};
