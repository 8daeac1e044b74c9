#include "platform/ui/PaintedEdit.h"

#include "platform/ui/GraphicsQt.h"

#include <QLineEdit>
#include <QPainter>

class QtPaintedLineEdit : public QLineEdit {
public:
  explicit QtPaintedLineEdit(TPaintedEdit* owner) : FOwner(owner) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!FOwner->PaintsOver()) return;
    QPainter painter(this);
    if (!FOwner->FOverCanvas) FOwner->FOverCanvas = std::make_unique<TCanvas>();
    TCanvas& canvas = *FOwner->FOverCanvas;
    canvas.Font().Assign(FOwner->Font());
    TCanvasBinding bind(canvas, painter);
    FOwner->PaintOver(canvas);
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
  return e;
}
