// The scroll bar control: the platform's bar, reporting each step the user takes with the scroll
// codes, as the bar's owner expects them.
#include "platform/ui/StdCtrls.h"

#include "platform/ui/Headless.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The platform's bar reports each step as it is taken, but not when the user lets go. Letting go
// of the mouse (or of the key) after a step is what ends a scroll: a dragged thumb then stands at
// its place, and whoever scrolls along tidies up (a tracking hint goes away).
class QtScrollBar : public QScrollBar {
public:
  explicit QtScrollBar(std::function<void(bool thumb)> letGo)
      : QScrollBar(Qt::Horizontal), FLetGo(std::move(letGo)) {}
  bool Acted = false;

  QRect Thumb() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  }

protected:
  // The wheel is the owner's (TScrollBar::WMMouseWheel): the bar does not move by itself, and a
  // turn that the owner leaves goes on to the widgets behind.
  bool event(QEvent* e) override {
    if (e->type() != QEvent::Wheel) return QScrollBar::event(e);
    e->ignore();
    return false;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool thumb = isSliderDown();
    QScrollBar::mouseReleaseEvent(e);
    if (e->buttons() == Qt::NoButton) Ended(thumb);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    QScrollBar::keyReleaseEvent(e);
    if (!e->isAutoRepeat()) Ended(false);
  }

private:
  void Ended(bool thumb) {
    if (!Acted && !thumb) return;
    Acted = false;
    FLetGo(thumb);
  }
  std::function<void(bool thumb)> FLetGo;
};

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  DeferWidget();
  SetTabStop(true);
  SetBounds(0, 0, 121, 17);
}

QWidget* TScrollBar::CreateWidget() {
  auto* sb = new QtScrollBar([this](bool thumb) { LetGo(thumb); });
  sb->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(sb, &QScrollBar::actionTriggered, [this, sb](int action) {
    if (FApplying) return;
    sb->Acted = true;
    TScrollCode code = scPosition;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = scLineDown;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = scLineUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = scPageDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = scPageUp;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = scTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = scBottom;
      break;
    case QAbstractSlider::SliderMove:
      code = scTrack;
      break;
    default:
      break;
    }
    int pos = sb->sliderPosition();
    if (OnScroll && CanFire()) OnScroll(this, code, pos);
    if (pos != sb->sliderPosition()) sb->setSliderPosition(pos);
  });
  QObject::connect(sb, &QScrollBar::valueChanged, [this](int value) {
    if (FApplying || value == FPosition) return;
    FPosition = value;
    if (OnChange && CanFire()) OnChange(this);
  });
  return sb;
}

void TScrollBar::WidgetCreated() {
  Apply();
}

void TScrollBar::Apply() {
  if (!HasWidget()) return;
  auto* sb = static_cast<QScrollBar*>(Widget());
  FApplying = true;
  sb->setOrientation(FKind == sbVertical ? Qt::Vertical : Qt::Horizontal);
  // A bar that is no Tab stop belongs to a scrolling control: a click on it leaves the keyboard
  // focus where it was.
  sb->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::NoFocus);
  int maxPos = FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax;
  sb->setRange(FMin, maxPos);
  sb->setSingleStep(FSmallChange);
  sb->setPageStep(FPageSize > 0 ? FPageSize : FLargeChange);
  sb->setValue(FPosition);
  FApplying = false;
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  FKind = kind;
  Apply();
}

void TScrollBar::SetPosition(int position) {
  SetParams(position, FMin, FMax);
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) max = min;
  FMin = min;
  FMax = max;
  int maxPos = FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax;
  position = std::clamp(position, FMin, maxPos);
  bool moved = position != FPosition;
  FPosition = position;
  Apply();
  if (moved && OnChange && CanFire()) OnChange(this);
}

void TScrollBar::SetSmallChange(int change) {
  FSmallChange = std::max(1, change);
  Apply();
}
void TScrollBar::SetLargeChange(int change) {
  FLargeChange = std::max(1, change);
  Apply();
}
void TScrollBar::SetPageSize(int size) {
  FPageSize = std::max(0, size);
  SetParams(FPosition, FMin, FMax);
}

void TScrollBar::Scroll(TScrollCode code, int pos) {
  switch (code) {
  case scLineUp:
    pos = FPosition - FSmallChange;
    break;
  case scLineDown:
    pos = FPosition + FSmallChange;
    break;
  case scPageUp:
    pos = FPosition - FLargeChange;
    break;
  case scPageDown:
    pos = FPosition + FLargeChange;
    break;
  case scTop:
    pos = FMin;
    break;
  case scBottom:
    pos = FMax;
    break;
  case scEndScroll:
    pos = FPosition;
    break;
  default:
    break;
  }
  if (OnScroll && CanFire()) OnScroll(this, code, pos);
  if (code != scEndScroll) SetPosition(pos);
}

void TScrollBar::WMVScroll(TMessage& M) {
  Scroll(static_cast<TScrollCode>(std::min<WPARAM>(M.WParam & 0xFFFF, scEndScroll)),
         static_cast<int>(M.WParam >> 16));
}
void TScrollBar::WMHScroll(TMessage& M) {
  WMVScroll(M);
}

void TScrollBar::WMMouseWheel(TMessage& M) {
  // The wheel turns the window the bar stands in: over the bar it does what it does over that
  // window (a grid's rows, a tree's lines), and the bar shows where that left them.
  M.Result = Parent() ? Parent()->Perform(WM_MOUSEWHEEL, M.WParam, M.LParam) : 0;
}

void TScrollBar::LetGo(bool thumb) {
  if (FApplying || !HasWidget()) return;
  if (thumb) Scroll(scPosition, static_cast<QScrollBar*>(Widget())->sliderPosition());
  Scroll(scEndScroll, FPosition);
}

namespace Headless {

TRect ScrollBarThumb(TScrollBar& bar) {
  const auto* sb = dynamic_cast<const QtScrollBar*>(bar.Widget());
  if (!sb) return {};
  const QRect r = sb->Thumb();
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

} // namespace Headless
