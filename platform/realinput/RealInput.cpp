#include "platform/realinput/RealInput.h"

#include "platform/realinput/RealInputX.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WindowSystemInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The server is asked over a connection of its own; what it delivers reaches the program's windows
// over the toolkit's connection.
bool Server() {
  static const bool open =
      QGuiApplication::platformName().startsWith(QLatin1String("xcb")) && RealInputX::Open();
  return open;
}

// One input event the program took from the window system.
struct TArrival {
  QEvent::Type Type;
  quint32 ScanCode; // keys: the X key code
  QPoint Global;    // mouse: the screen point
};

// Records the input events the window system delivers to the program's windows.
class TArrivalLog : public QObject {
public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!event->spontaneous()) return false;
    switch (event->type()) {
    case QEvent::Wheel:
      // Once, at the window (the widget under the pointer has it after).
      if (object->isWindowType()) Seen.push_back({event->type(), 0, {}});
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      Seen.push_back({event->type(), static_cast<QKeyEvent*>(event)->nativeScanCode(), {}});
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      Seen.push_back({event->type(), 0, static_cast<QMouseEvent*>(event)->globalPosition().toPoint()});
      break;
    case QEvent::Close:
      // Once, at the widget the window holds.
      if (object->isWidgetType()) Seen.push_back({event->type(), 0, {}});
      break;
    default:
      break;
    }
    return false;
  }
  std::vector<TArrival> Seen;
};

TArrivalLog& Log() {
  static TArrivalLog* log = [] {
    auto* l = new TArrivalLog;
    QCoreApplication::instance()->installEventFilter(l);
    return l;
  }();
  return *log;
}

void Mark() {
  Log().Seen.clear();
}

// Bound of every wait: far beyond any answer of a server, reached only when what is waited for
// never comes (the keyboard focus lies outside the program).
constexpr int BoundMs = 5000;

// Handles the program's events until `arrived` holds for an input event that came since the mark.
// The server has delivered the input once it answered the sync.
bool Await(const std::function<bool(const TArrival&)>& arrived) {
  RealInputX::Sync();
  auto& seen = Log().Seen;
  const QDeadlineTimer bound(BoundMs);
  std::size_t checked = 0;
  for (;;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (; checked < seen.size(); ++checked)
      if (arrived(seen[checked])) {
        seen.clear();
        Application->ProcessMessages();
        return true;
      }
    if (bound.hasExpired()) {
      seen.clear();
      return false;
    }
    QThread::yieldCurrentThread();
  }
}

// Handles the program's events until it reached a state.
bool AwaitState(const std::function<bool()>& reached) {
  RealInputX::Sync();
  const QDeadlineTimer bound(BoundMs);
  for (;;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (reached()) {
      Application->ProcessMessages();
      return true;
    }
    if (bound.hasExpired()) return false;
    QThread::yieldCurrentThread();
  }
}

// Handles the program's events until its window reached a state.
bool AwaitWindow(const TForm& form, const std::function<bool(QWidget*, QWindow*)>& reached) {
  QWidget* w = form.Widget();
  if (!w || !Server()) return false;
  return AwaitState([&] {
    QWindow* handle = w->windowHandle();
    return handle && reached(w, handle);
  });
}

unsigned XButton(TMouseButton button) {
  switch (button) {
  case mbRight:
    return 3;
  case mbMiddle:
    return 2;
  default:
    return 1;
  }
}

using TKeyEvents = std::vector<std::pair<unsigned, bool>>;

// Sends key events and waits for the last one to arrive.
bool SendKeys(const TKeyEvents& events) {
  if (!Server() || events.empty()) return false;
  for (const auto& [code, down] : events)
    if (!code) return false;
  Mark();
  for (const auto& [code, down] : events)
    RealInputX::Key(code, down);
  const unsigned last = events.back().first;
  const QEvent::Type type = events.back().second ? QEvent::KeyPress : QEvent::KeyRelease;
  return Await([&](const TArrival& a) { return a.Type == type && a.ScanCode == last; });
}

// The stroke of one key with the shift keys held around it.
TKeyEvents Stroke(unsigned code, TShiftState shift) {
  std::vector<unsigned> held;
  if (shift & ssCtrl) held.push_back(RealInputX::CodeOfVirtualKey(VK_CONTROL));
  if (shift & ssAlt) held.push_back(RealInputX::CodeOfVirtualKey(VK_MENU));
  if (shift & ssShift) held.push_back(RealInputX::CodeOfVirtualKey(VK_SHIFT));
  TKeyEvents events;
  for (unsigned h : held)
    events.emplace_back(h, true);
  events.emplace_back(code, true);
  events.emplace_back(code, false);
  for (auto h = held.rbegin(); h != held.rend(); ++h)
    events.emplace_back(*h, false);
  return events;
}

// Whether the program is to hear of the pointer at a point: over one of its windows, or while
// something holds the pointer (a button down, an open pop-up).
bool ProgramHearsPointerAt(TPoint p) {
  if (QApplication::activePopupWidget() || QWidget::mouseGrabber() || RealInputX::Pointer().ButtonsDown)
    return true;
  return QGuiApplication::topLevelAt(QPoint(p.X, p.Y)) != nullptr;
}

} // namespace

namespace RealInput {

bool Available() {
  return !Application->Headless() && Server();
}

bool MoveTo(TPoint screen) {
  if (!Server()) return false;
  const RealInputX::TPointer now = RealInputX::Pointer();
  if (now.X == screen.X && now.Y == screen.Y) return true;
  const bool heard = ProgramHearsPointerAt(screen);
  Mark();
  RealInputX::Motion(screen.X, screen.Y);
  if (!heard) {
    RealInputX::Sync();
    Application->ProcessMessages();
    return true;
  }
  const QPoint target(screen.X, screen.Y);
  return Await([&](const TArrival& a) { return a.Type == QEvent::MouseMove && a.Global == target; });
}

bool Press(TMouseButton button) {
  if (!Server()) return false;
  Mark();
  RealInputX::Button(XButton(button), true);
  return Await([](const TArrival& a) {
    return a.Type == QEvent::MouseButtonPress || a.Type == QEvent::MouseButtonDblClick;
  });
}

bool Release(TMouseButton button) {
  if (!Server()) return false;
  Mark();
  RealInputX::Button(XButton(button), false);
  return Await([](const TArrival& a) { return a.Type == QEvent::MouseButtonRelease; });
}

bool Click(TPoint screen, TMouseButton button) {
  const bool moved = MoveTo(screen);
  const bool pressed = Press(button);
  const bool released = Release(button);
  return moved && pressed && released;
}

bool Wheel(int notches) {
  if (!Server() || notches == 0) return false;
  // Buttons 4 and 5 are the wheel's notches away from the user and towards.
  const unsigned button = notches > 0 ? 4 : 5;
  const int count = std::abs(notches);
  Mark();
  for (int i = 0; i < count; ++i) {
    RealInputX::Button(button, true);
    RealInputX::Button(button, false);
  }
  int arrived = 0;
  return Await([&](const TArrival& a) { return a.Type == QEvent::Wheel && ++arrived == count; });
}

bool TypeKey(std::uint16_t vk, TShiftState shift) {
  const unsigned code = Server() ? RealInputX::CodeOfVirtualKey(vk) : 0;
  return code && SendKeys(Stroke(code, shift));
}

bool Type(const std::string& text) {
  if (!Server()) return false;
  for (char c : text) {
    bool shifted = false;
    const unsigned code = RealInputX::CodeOfCharacter(c, shifted);
    if (!code || !SendKeys(Stroke(code, shifted ? TShiftState{ssShift} : TShiftState{0}))) return false;
  }
  return true;
}

bool CloseByFrame(const TForm& form) {
  QWidget* w = form.Widget();
  QWindow* handle = w ? w->windowHandle() : nullptr;
  if (!Server() || !handle) return false;
  Mark();
  RealInputX::CloseWindow(static_cast<std::uint32_t>(handle->winId()));
  return Await([](const TArrival& a) { return a.Type == QEvent::Close; });
}

bool AwaitExposed(const TForm& form) {
  return AwaitWindow(form, [](QWidget* w, QWindow* handle) { return w->isVisible() && handle->isExposed(); });
}

TPoint OnScreen(const TControl& control, TPoint client) {
  WindowSystemInput::Settle();
  return control.ClientToScreen(client);
}

bool AwaitActive(const TForm& form) {
  // The server first, then everything it sent until then.
  const bool given = AwaitWindow(form, [](QWidget*, QWindow* handle) {
    return handle->isExposed() && RealInputX::KeyboardWindow() == handle->winId();
  });
  WindowSystemInput::Settle();
  QWidget* w = form.Widget();
  return given && w && w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle();
}

bool AwaitHint() {
  if (!Server()) return false;
  return AwaitState([] { return !ShownHintText().empty(); });
}

bool AwaitSize(const TForm& form, TSize size) {
  QWidget* w = form.Widget();
  if (!w || !Server()) return false;
  const TSize frame = form.FrameSize();
  const QSize wanted(size.cx - frame.cx, size.cy - frame.cy);
  // The server first (the program's requests go out as its events are handled), then everything it
  // sent until then.
  const bool given = AwaitWindow(form, [&](QWidget*, QWindow* handle) {
    int width = 0, height = 0;
    return RealInputX::WindowSize(static_cast<std::uint32_t>(handle->winId()), width, height) &&
           QSize(width, height) == wanted;
  });
  WindowSystemInput::Settle();
  return given && w->size() == wanted;
}

} // namespace RealInput
