#include "platform/ui/BalloonHint.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GraphicsQt.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/ToolTipWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Margin = 8, Tail = 12, IconSize = 16, MaxTextWidth = 300, PointerHeight = 20;

// The balloon's window: a rounded box with a tail on its top edge, pointing up at the anchor.
class QtBalloon : public QWidget {
public:
  // A tool tip, which keeps its transparency for the mouse (below) on X too.
  QtBalloon() : QWidget(nullptr, ToolTipWindowFlags()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
  }
  QString Title, Text;
  TBalloonIcon Icon = bhNone;
  TColor TextColor = clNone, BoxColor = clNone;

  QSize Layout() const {
    QFont bold = font();
    bold.setBold(true);
    QRect title = QFontMetrics(bold).boundingRect(QRect(0, 0, MaxTextWidth, 1000), Qt::TextWordWrap, Title);
    QRect text = fontMetrics().boundingRect(QRect(0, 0, MaxTextWidth, 1000), Qt::TextWordWrap, Text);
    int head = Title.isEmpty() && Icon == bhNone ? 0 : std::max(title.height(), IconSize) + 4;
    int iconWidth = Icon == bhNone ? 0 : IconSize + 6;
    int w = std::max(title.width() + iconWidth, text.width()) + 2 * Margin;
    return {std::max(w, 3 * Tail), head + text.height() + 2 * Margin + Tail};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(0.5, Tail + 0.5, width() - 1.0, height() - Tail - 1.0);
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    QPolygonF tail;
    tail << QPointF(Tail, Tail + 1) << QPointF(Tail, 0.5) << QPointF(2 * Tail, Tail + 1);
    path.addPolygon(tail);
    path = path.simplified();
    p.setPen(TextColor == clNone ? palette().color(QPalette::ToolTipText) : ToQColor(TextColor));
    p.setBrush(BoxColor == clNone ? palette().color(QPalette::ToolTipBase) : ToQColor(BoxColor));
    p.drawPath(path);
    int x = Margin, y = Tail + Margin;
    if (Icon != bhNone) {
      QStyle::StandardPixmap sp = Icon == bhInfo      ? QStyle::SP_MessageBoxInformation
                                  : Icon == bhWarning ? QStyle::SP_MessageBoxWarning
                                                      : QStyle::SP_MessageBoxCritical;
      style()->standardIcon(sp).paint(&p, x, y, IconSize, IconSize);
      x += IconSize + 6;
    }
    QFont bold = font();
    bold.setBold(true);
    int head = 0;
    if (!Title.isEmpty() || Icon != bhNone) {
      p.setFont(bold);
      QRect r(x, y, MaxTextWidth, 1000);
      QRect used = p.boundingRect(r, Qt::TextWordWrap, Title);
      p.drawText(r, Qt::TextWordWrap, Title);
      head = std::max(used.height(), IconSize) + 4;
    }
    p.setFont(font());
    p.drawText(QRect(Margin, y + head, MaxTextWidth, 1000), Qt::TextWordWrap, Text);
  }
};

} // namespace

struct TBalloonHint::TWindow {
  QtBalloon Widget;
};

// Watches the program's mouse for a balloon that follows it: the mouse leaving the control, or
// coming into any other window of the program (a child of the control too), takes the balloon
// away; so do a press of a button and a turn of the wheel anywhere. The mouse passes through such a
// balloon: over it, the mouse is over what lies beneath.
struct TBalloonHint::TMouseWatch : QObject {
  explicit TMouseWatch(TBalloonHint& owner) : Owner(owner) { qApp->installEventFilter(this); }
  ~TMouseWatch() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (!Owner.Engaged() || !object->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::Leave:
      if (object == Tool) Owner.Hide();
      break;
    case QEvent::Enter:
      if (!Holds(static_cast<QWidget*>(object))) Owner.Hide();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      Owner.Pop();
      break;
    default:
      break;
    }
    return false;
  }
  // The control's window or one it lies in: the mouse entering them does not leave the control.
  bool Holds(const QWidget* w) const {
    for (const QWidget* t = Tool; t; t = t->parentWidget())
      if (t == w) return true;
    return false;
  }

  TBalloonHint& Owner;
  QPointer<QWidget> Tool;
};

TBalloonHint::TBalloonHint(TComponent* AOwner) : TComponent(AOwner) {
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { TimerFired(); };
}

TBalloonHint::~TBalloonHint() = default;

int TBalloonHint::DisplayInitialDelay() {
  return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

int TBalloonHint::DisplayAutoHideDelay(const std::string& text) {
  const auto chars = static_cast<int>(QString::fromStdString(text).size());
  return 10000 + 40 * std::max(0, chars - 100);
}

double TBalloonHint::ShownOpacity() const {
  return FWindow ? FWindow->Widget.windowOpacity() : 1.0;
}

void TBalloonHint::SetTransparency(int transparency) {
  FTransparency = std::clamp(transparency, 0, 255);
  if (FWindow) FWindow->Widget.setWindowOpacity(Opacity());
}

void TBalloonHint::SetFollowsMouse(bool follows) {
  FFollowsMouse = follows;
  if (!follows)
    FWatch.reset();
  else if (!FWatch)
    FWatch = std::make_unique<TMouseWatch>(*this);
}

void TBalloonHint::Arm(int ms) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(static_cast<unsigned>(ms));
  FTimer->SetEnabled(true);
}

void TBalloonHint::ShowAt(TControl& control, TPoint clientPoint) {
  // Moving on from a shown balloon, or again while the next one waits, waits the reshow delay.
  const bool reshow = FState == sShowing || (FState == sPending && FReshowing);
  const int delay = reshow ? (FReshowDelay < 0 ? DisplayReshowDelay : FReshowDelay)
                           : (FInitialDelay < 0 ? DisplayInitialDelay() : FInitialDelay);
  Hide();
  if (!control.Widget() || (!OnBeforeShow && FTitle.empty() && FText.empty())) return;
  PointAt(control, clientPoint);
  if (FWatch) FWatch->Tool = control.Widget();
  FState = sPending;
  FReshowing = reshow;
  if (delay == 0) {
    ShowNow();
    return;
  }
  Arm(delay);
}

void TBalloonHint::PointAt(TControl& control, TPoint clientPoint) {
  FControlId = control.ControlId();
  // A balloon that follows the mouse points at the foot of the mouse pointer, as the program's
  // hints stand below it.
  FAnchor = control.ClientToScreen({clientPoint.X, clientPoint.Y + (FFollowsMouse ? PointerHeight : 0)});
}

void TBalloonHint::ShowNow() {
  if (FState != sPending) return;
  FTimer->SetEnabled(false);
  FState = sSpent;
  if (OnBeforeShow) {
    const std::weak_ptr<const char> life = FLife;
    const bool show = OnBeforeShow();
    if (life.expired() || !show || FState != sSpent) return; // freed, refused, or hidden meanwhile
  }
  if (!IsLiveControl(FControlId) || (FTitle.empty() && FText.empty())) return;
  if (!FWindow) FWindow = std::make_unique<TWindow>();
  QtBalloon& w = FWindow->Widget;
  w.Title = QString::fromStdString(FTitle);
  w.Text = QString::fromStdString(FText);
  w.Icon = FIcon;
  w.TextColor = FTextColor;
  w.BoxColor = FColor;
  w.setWindowOpacity(Opacity());
  // A balloon that follows the mouse takes none of it: a move or a press over it goes to the
  // window beneath, as though the balloon were not there.
  if (w.windowFlags().testFlag(Qt::WindowTransparentForInput) != FFollowsMouse)
    w.setWindowFlag(Qt::WindowTransparentForInput, FFollowsMouse);
  QSize size = w.Layout();
  w.setGeometry(FAnchor.X - Tail, FAnchor.Y, size.width(), size.height());
  FState = sShowing;
  w.show();
  w.update();
  const int stay = FAutoHideDelay < 0 ? DisplayAutoHideDelay(FText) : FAutoHideDelay;
  if (stay > 0) Arm(stay);
}

void TBalloonHint::Hide() {
  Pop();
  FState = sIdle;
}

void TBalloonHint::Pop() {
  if (FState == sIdle) return;
  FState = sSpent;
  FReshowing = false;
  FTimer->SetEnabled(false);
  if (FWindow) FWindow->Widget.hide();
}

bool TBalloonHint::Showing() const {
  return FState == sShowing && FWindow && FWindow->Widget.isVisible();
}

TRect TBalloonHint::BoundsRect() const {
  if (!Showing()) return {};
  QRect g = FWindow->Widget.geometry();
  return Bounds(g.x(), g.y(), g.width(), g.height());
}

QWidget* TBalloonHint::Widget() const {
  return FWindow ? &FWindow->Widget : nullptr;
}

TBitmap TBalloonHint::Picture() const {
  TBitmap picture;
  if (Showing()) BitmapImage(picture) = FWindow->Widget.grab().toImage();
  return picture;
}

void TBalloonHint::TimerFired() {
  if (FState == sPending)
    ShowNow();
  else
    Pop(); // its time is up
}
