/*
 * Gives the edit box a Qt line edit that, after Qt's own painting, draws the bevel in its contents
 * margins and, when the subclass asks, an overlay on a canvas kept between paints. The bevel
 * setters rebuild the frame widths, and FrameChanged copies those widths into the widget's margins
 * so the text starts inside the bevel.
 */
#include "platform/ui/PaintedEdit.h"

#include "platform/ui/GraphicsQt.h"
#include "platform/ui/QtBridge.h"

#include <QLineEdit>
#include <QPainter>

class QtPaintedLineEdit : public QLineEdit {
public:
  explicit QtPaintedLineEdit(TPaintedEdit* owner) : FOwner(owner) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    // The box paints itself inside its contents margins, which are the frame.
    QLineEdit::paintEvent(event);
    const bool over = FOwner->PaintsOver(), framed = FOwner->HasFrame();
    // With neither overlay nor frame there is nothing to add, and no canvas is made.
    if (!over && !framed) return;
    QPainter painter(this);
    // The canvas is created on the first paint that needs it and reused afterwards.
    if (!FOwner->FOverCanvas) FOwner->FOverCanvas = std::make_unique<TCanvas>();
    TCanvas& canvas = *FOwner->FOverCanvas;
    std::function<void()> client;
    if (over) {
      canvas.Font().Assign(FOwner->Font());
      client = [&] {
        FOwner->PaintOver(canvas);
        // Clip and origin go back to their defaults so what PaintOver set does not outlast it.
        canvas.ResetClip();
        canvas.SetWindowOrg({0, 0});
      };
    }
    PaintClientAndFrame(*FOwner, painter, canvas, client, [&] {
      FOwner->FBevel.Paint(canvas, {0, 0, width(), height()}, FOwner->Color(), FOwner->Color(), false);
    });
  }

private:
  TPaintedEdit* FOwner;
};

TPaintedEdit::TPaintedEdit(TComponent* AOwner) : TEdit(AOwner) {}

TPaintedEdit::~TPaintedEdit() = default;

QWidget* TPaintedEdit::CreateWidget() {
  auto* e = new QtPaintedLineEdit(this);
  e->setFocusPolicy(Qt::StrongFocus);
  e->setMaxLength(32767);
  const TRect& frame = FrameEdges();
  e->setContentsMargins(frame.Left, frame.Top, frame.Right, frame.Bottom);
  return e;
}

void TPaintedEdit::FrameChanged() {
  // Before the widget exists there is nothing to update; CreateWidget applies the margins then.
  if (QWidget* w = HasWidget() ? Widget() : nullptr) {
    const TRect& frame = FrameEdges();
    w->setContentsMargins(frame.Left, frame.Top, frame.Right, frame.Bottom);
  }
  TEdit::FrameChanged();
}

void TPaintedEdit::UpdateFrame() {
  SetFrameEdges(FBevel.Widths());
  Invalidate();
}

void TPaintedEdit::SetBevelKind(TBevelKind Value) {
  // Only a setter that returns true rebuilds the frame and repaints.
  if (FBevel.SetKind(Value)) UpdateFrame();
}

void TPaintedEdit::SetBevelEdges(TBevelEdges Value) {
  if (FBevel.SetEdges(Value)) UpdateFrame();
}

void TPaintedEdit::SetBevelInner(TBevelCut Value) {
  if (FBevel.SetInner(Value)) UpdateFrame();
}

void TPaintedEdit::SetBevelOuter(TBevelCut Value) {
  if (FBevel.SetOuter(Value)) UpdateFrame();
}
