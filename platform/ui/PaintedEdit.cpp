#include "platform/ui/PaintedEdit.h"

#include "platform/ui/GraphicsQt.h"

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
    if (!over && !framed) return;
    QPainter painter(this);
    if (!FOwner->FOverCanvas) FOwner->FOverCanvas = std::make_unique<TCanvas>();
    TCanvas& canvas = *FOwner->FOverCanvas;
    const TRect& frame = FOwner->FrameEdges();
    const TRect client =
        Bounds(frame.Left, frame.Top, FOwner->WindowClientWidth(), FOwner->WindowClientHeight());
    if (over) {
      painter.save();
      painter.translate(frame.Left, frame.Top);
      painter.setClipRect(QRect(0, 0, client.Width(), client.Height()), Qt::IntersectClip);
      canvas.Font().Assign(FOwner->Font());
      TCanvasBinding bind(canvas, painter);
      FOwner->PaintOver(canvas);
      canvas.ResetClip();
      canvas.SetWindowOrg({0, 0});
    }
    if (over) painter.restore();
    if (framed) {
      TCanvasBinding bind(canvas, painter);
      canvas.ExcludeClipRect(client);
      FOwner->FBevel.Paint(canvas, {0, 0, width(), height()}, FOwner->Color(), FOwner->Color(), false);
      canvas.ResetClip();
    }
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
