#include "platform/ui/Popup.h"

#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Display.h"
#include "platform/ui/QtBridge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

std::vector<TPopupForm*>& OpenPopups() {
  static auto* open = new std::vector<TPopupForm*>;
  return *open;
}

TRect FromQ(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool WidgetInside(const QWidget* inner, const QWidget* outer) {
  return inner && outer && (inner == outer || outer->isAncestorOf(inner));
}

} // namespace

// Watches the program's input while pop-ups are open: a press outside closes them, Escape closes
// the topmost one.
class TPopupWatch : public QObject {
public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto& open = OpenPopups();
    if (open.empty()) return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      auto* w = qobject_cast<QWidget*>(object);
      // The press reaches the top-level window first, which is no widget: the copy the window
      // hands on to the widget under the mouse says where it landed.
      if (!w) return false;
      // Propagated copies of one press reach the parents too; the first one decides.
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->timestamp() != 0 && press->timestamp() == FLastStamp) return false;
      FLastStamp = press->timestamp();
      // From the topmost down: a press inside a pop-up keeps it and those under it, and so does
      // a pop-up that stays open.
      while (!open.empty()) {
        TPopupForm* top = open.back();
        if (WidgetInside(w, top->Widget())) break;
        top->OutsidePress();
        if (!open.empty() && open.back() == top) break;
      }
      return false; // the press goes on to where it was aimed
    }
    if (event->type() == QEvent::ApplicationDeactivate) {
      PopupsActivationLost(nullptr);
      return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        open.back()->FEscapeCloses) {
      open.back()->ClosePopup(true);
      return true; // the form under it does not see the Escape (no Cancel button fires)
    }
    return false;
  }

private:
  quint64 FLastStamp = 0;
};

namespace {

void EnsureWatch() {
  static TPopupWatch* watch = nullptr;
  if (watch || !QCoreApplication::instance()) return;
  watch = new TPopupWatch;
  QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

TRect WorkAreaAt(TPoint p) {
  Application->Initialize();
  QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
  if (!s) {
    // The nearest screen: the one whose area is closest to the point.
    long long best = -1;
    for (QScreen* candidate : QGuiApplication::screens()) {
      const QRect g = candidate->geometry();
      const long long dx = std::max({g.left() - p.X, 0, p.X - g.right()});
      const long long dy = std::max({g.top() - p.Y, 0, p.Y - g.bottom()});
      if (best < 0 || dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        s = candidate;
      }
    }
  }
  if (!s) return {0, 0, 1024, 768};
  return FromQ(s->availableGeometry());
}

TRect WorkArea() {
  Application->Initialize();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? FromQ(s->availableGeometry()) : TRect{0, 0, 1024, 768};
}

TRect PlacePopup(const TRect& anchor, TSize size, const TRect& area) {
  const int w = std::min(std::max(size.cx, 0), area.Width());
  const int h = std::min(std::max(size.cy, 0), area.Height());
  int y = anchor.Bottom;
  if (y + h > area.Bottom && anchor.Top - h >= area.Top) y = anchor.Top - h;
  int x = anchor.Left;
  x = std::max(area.Left, std::min(x, area.Right - w));
  y = std::max(area.Top, std::min(y, area.Bottom - h));
  return Bounds(x, y, w, h);
}

// ---------------------------------------------------------------------------------------------

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsNone);
  ApplyPopupFlags();
}

TPopupForm::~TPopupForm() {
  std::erase(OpenPopups(), this);
}

void TPopupForm::ApplyPopupFlags() {
  QWidget* w = Widget();
  if (!w) return;
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (!FTakesFocus) flags |= Qt::WindowDoesNotAcceptFocus;
  // Without a display nothing can cover it (and the off-screen platform cannot raise windows).
  if (!Application->Headless()) flags |= Qt::Tool | Qt::WindowStaysOnTopHint;
  w->setWindowFlags(flags);
  w->setAttribute(Qt::WA_ShowWithoutActivating, !FTakesFocus);
}

void TPopupForm::SetTakesFocus(bool takes) {
  FTakesFocus = takes;
  if (FPoppedUp) ApplyPopupFlags();
}

TForm* TPopupForm::HostForm() const {
  // A pop-up opened from another pop-up belongs to the form that one belongs to.
  const TPopupForm* popup = this;
  for (int depth = 0; popup && depth < 16; ++depth) {
    auto* control = dynamic_cast<TControl*>(popup->Owner());
    TForm* form = control ? GetParentForm(control) : nullptr;
    if (form == popup) return nullptr;
    popup = dynamic_cast<TPopupForm*>(form);
    if (!popup) return form;
  }
  return nullptr;
}

void PopupsActivationLost(TForm* activated) {
  if (dynamic_cast<TPopupForm*>(activated)) return;
  auto& open = OpenPopups();
  for (std::size_t i = open.size(); i-- > 0;) {
    if (i >= open.size()) continue; // closing one closed others too
    TPopupForm* popup = open[i];
    if (!activated || popup->HostForm() != activated) popup->Deactivated();
  }
}

void TPopupForm::OutsidePress() {
  FOutsideCloseTime = Clock().NowMs();
  ClosePopup(FCancelOnOutsideClick);
}

void TPopupForm::PopupExactly(const TRect& bounds) {
  EnsureWatch();
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  if (!FPoppedUp) {
    ApplyPopupFlags();
    FPoppedUp = true;
    OpenPopups().push_back(this);
  }
  Show();
  // With a display, its content gets the keys only when the window is active.
  if (FTakesFocus && !Application->Headless() && Widget()) Widget()->activateWindow();
}

void TPopupForm::PopupAt(const TRect& bounds) {
  EnsureWatch();
  const TRect area = WorkAreaAt({bounds.Left, bounds.Top});
  const int w = std::min(std::max(bounds.Width(), 0), area.Width());
  const int h = std::min(std::max(bounds.Height(), 0), area.Height());
  const TRect placed = Bounds(std::max(area.Left, std::min(bounds.Left, area.Right - w)),
                              std::max(area.Top, std::min(bounds.Top, area.Bottom - h)), w, h);
  SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
  if (!FPoppedUp) {
    ApplyPopupFlags();
    FPoppedUp = true;
    OpenPopups().push_back(this);
  }
  Show();
}

void TPopupForm::PopupFor(const TRect& anchor) {
  EnsureWatch();
  const TRect placed = PlacePopup(anchor, {Width(), Height()}, WorkAreaAt({anchor.Left, anchor.Bottom}));
  PopupAt(placed);
}

void TPopupForm::DoHide() {
  if (FPoppedUp) {
    FPoppedUp = false;
    std::erase(OpenPopups(), this);
  }
  const bool hadKeyboard = HoldsKeyboard();
  TForm::DoHide();
  if (hadKeyboard) ReturnKeyboard();
}

bool TPopupForm::HoldsKeyboard() const {
  if (Application->Headless() || !HasWidget()) return false;
  const QWindow* window = Widget()->windowHandle();
  // A press elsewhere hands the keyboard to the window pressed, which the window system activates.
  return window && QGuiApplication::focusWindow() == window &&
         QGuiApplication::mouseButtons() == Qt::NoButton;
}

void TPopupForm::ReturnKeyboard() {
  // A window that goes away with the keyboard leaves it to the window system, which without a
  // window manager gives it to nobody: the form the pop-up belongs to takes it back itself.
  TForm* host = HostForm();
  if (!host || !host->Visible() || !host->HasWidget()) return;
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  if (!host->ActiveControl() && owner && owner != this && owner->CanFocus()) owner->SetFocus();
  Display_ActivateWindow(host->Widget());
}

void TPopupForm::ClosePopup(bool cancelled) {
  if (!FPoppedUp) return;
  FPoppedUp = false;
  std::erase(OpenPopups(), this);
  Hide();
  if (OnPopupClose && CanFire()) OnPopupClose(this, cancelled);
}
