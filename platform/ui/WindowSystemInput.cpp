#include "platform/ui/WindowSystemInput.h"

#include "platform/ui/Application.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Sync = QWindowSystemInterface::SynchronousDelivery;

// How long the window system may take to show a window or move the keyboard before the driver
// goes on without it (a failing test then says what is missing).
constexpr int kDeliveryBoundMs = 10000;

bool OnX() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t* XConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

void HandleQueued() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QWindowSystemInterface::flushWindowSystemEvents();
}

// Handles events as they come until `done` holds or the bound passes; true when it holds. It
// sleeps only while nothing comes: each event the window system sends wakes it.
bool WaitUntil(const std::function<bool()>& done) {
  HandleQueued();
  if (done()) return true;
  const QDeadlineTimer deadline(kDeliveryBoundMs);
  QTimer wake;
  wake.setSingleShot(true);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  return true;
}

QWidget* WidgetOfWindow(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

// The marks the driver sends itself through the X server, and the last one the program has handled.
class TServerMarks : public QAbstractNativeEventFilter {
public:
  explicit TServerMarks(xcb_atom_t type) : FType(type) {}
  bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override {
    if (kind != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != FType) return false;
    Handled = client->data.data32[0];
    return true;
  }
  xcb_atom_t Type() const { return FType; }
  std::uint32_t Sent = 0;
  std::uint32_t Handled = 0;

private:
  xcb_atom_t FType;
};

TServerMarks* ServerMarks(xcb_connection_t* c) {
  static TServerMarks* marks = nullptr;
  if (marks) return marks;
  static const char name[] = "_VELMARIC_DRIVER_MARK";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &std::free);
  if (!atom) return nullptr;
  marks = new TServerMarks(atom->atom);
  QCoreApplication::instance()->installNativeEventFilter(marks);
  return marks;
}

// Waits until the program has handled every event the X server sent before now. The toolkit reads
// the server's events on a thread of its own and handles them later, so a window just shown again
// may still count as on the screen from before, and a request it makes when its map is handled (an
// activation it put off) would come after the driver's next step. A mark sent to one of the
// program's own windows comes back behind all of them.
void CatchUpWithTheServer() {
  xcb_connection_t* c = XConnection();
  QWindow* target = nullptr;
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && !w->parent()) target = w;
  if (!c || !target) return;
  TServerMarks* marks = ServerMarks(c);
  if (!marks) return;
  xcb_client_message_event_t mark;
  std::memset(&mark, 0, sizeof mark);
  mark.response_type = XCB_CLIENT_MESSAGE;
  mark.format = 32;
  mark.window = static_cast<xcb_window_t>(target->winId());
  mark.type = marks->Type();
  mark.data.data32[0] = ++marks->Sent;
  // No event mask: the server hands it to the window's own client, this program.
  xcb_send_event(c, 0, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
  xcb_flush(c);
  const std::uint32_t sent = marks->Sent;
  WaitUntil([&] { return marks->Handled >= sent; });
}

// The windows the display was slow to show past the bound: not waited for again.
std::vector<QPointer<QWindow>>& NeverExposed() {
  static auto* windows = new std::vector<QPointer<QWindow>>;
  return *windows;
}

// Waits until every shown top-level window is on the screen: a window mapped late takes the
// activation asked for it only then.
void AwaitShownWindowsExposed() {
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible() || w->isExposed() || w->geometry().isEmpty() || !w->handle()) continue;
    bool skipped = false;
    for (const QPointer<QWindow>& slow : NeverExposed())
      if (slow == w) skipped = true;
    if (skipped) continue;
    QPointer<QWindow> guard(w);
    if (!WaitUntil([&] { return !guard || !guard->isVisible() || guard->isExposed(); }))
      NeverExposed().push_back(guard);
  }
}

// The program's window the X server gives the keyboard to (nullptr when none of them), asked by a
// round trip: when the answer comes, the server has done what it was asked before.
std::optional<QWindow*> XKeyboardWindow() {
  xcb_connection_t* c = XConnection();
  if (!c) return std::nullopt;
  const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
  if (!reply) return std::nullopt;
  for (QWindow* w : QGuiApplication::allWindows()) {
    if (!w->handle() || w->winId() != reply->focus) continue;
    while (w->parent())
      w = w->parent();
    return w;
  }
  return static_cast<QWindow*>(nullptr);
}

// The disagreements of the program's focus window with the server's that did not end within the
// bound: not waited for again.
std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>>& StuckFocus() {
  static auto* stuck = new std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>>;
  return *stuck;
}

// The program's windows in the order they last came on the screen: headless no window system
// stacks them, and a display without a window manager puts the window shown last on top.
class TShowOrder : public QObject {
public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (!w->isWindow()) return false;
    std::erase_if(Shown, [w](const QPointer<QWidget>& s) { return !s || s == w; });
    Shown.emplace_back(w);
    return false;
  }
  // Above every window not seen shown (those shown before the watch began), which stack as made.
  int Height(QWindow* window) const {
    for (std::size_t i = 0; i < Shown.size(); ++i)
      if (Shown[i] && Shown[i]->windowHandle() == window) return static_cast<int>(i + 1);
    return 0;
  }
  std::vector<QPointer<QWidget>> Shown;
};

TShowOrder& ShowOrder() {
  static auto* order = new TShowOrder;
  static bool watching = false;
  if (!watching && QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(order);
    watching = true;
  }
  return *order;
}

} // namespace

namespace WindowSystemInput {

QWindow* TopLevelWindowOf(QWidget* widget) {
  // Headless the driver keeps the windows' stacking from its first step on.
  if (!OnX()) ShowOrder();
  if (!widget) return nullptr;
  QWidget* top = widget->window();
  if (!top->windowHandle()) top->winId();
  return top->windowHandle();
}

void Mouse(QWindow* window, QPointF local, QPointF global, Qt::MouseButtons buttons, Qt::MouseButton button,
           QEvent::Type type, Qt::KeyboardModifiers modifiers, quint64 stamp) {
  // No window: the toolkit finds the one at the point, or only notes the buttons.
  QWindowSystemInterface::handleMouseEvent<Sync>(window, static_cast<ulong>(stamp), local, global, buttons,
                                                 button, type, modifiers);
}

void Wheel(QWindow* window, QPointF local, QPointF global, int delta, Qt::KeyboardModifiers modifiers,
           quint64 stamp) {
  if (!window) return;
  QWindowSystemInterface::handleWheelEvent(window, static_cast<ulong>(stamp), local, global, QPoint(),
                                           QPoint(0, delta), modifiers);
  QWindowSystemInterface::flushWindowSystemEvents();
}

void EnterLeave(QWindow* entered, QWindow* left, QPointF local, QPointF global) {
  if (left) QWindowSystemInterface::handleLeaveEvent<Sync>(left);
  if (entered) QWindowSystemInterface::handleEnterEvent<Sync>(entered, local, global);
}

void MoveAway(quint64 stamp) {
  const QPointF nowhere(-100000, -100000);
  QWindowSystemInterface::handleMouseEvent<Sync>(nullptr, static_cast<ulong>(stamp), nowhere, nowhere,
                                                 Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                                                 Qt::NoModifier);
}

void Key(QWindow* window, bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text,
         quint64 stamp) {
  if (!window) return;
  QWindowSystemInterface::handleKeyEvent<Sync>(
      window, static_cast<ulong>(stamp), press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
}

void Settle() {
  HandleQueued();
  if (!OnX()) return;
  // The server is asked where the keyboard is before the program catches up with it, so that the
  // program has heard of every focus the server gave until then: a window shown again soon after
  // it was hidden still counts as the one with the keyboard, and would seem to agree with the
  // server before the program heard that the window got the keyboard back.
  const std::optional<QWindow*> keyboard = XKeyboardWindow();
  CatchUpWithTheServer();
  AwaitShownWindowsExposed();
  if (!keyboard) return;
  QPointer<QWindow> wanted(*keyboard);
  QPointer<QWindow> current(QGuiApplication::focusWindow());
  if (current == wanted) {
    HandleQueued();
    return;
  }
  // An open pop-up holds the keyboard by its grab, not by the server's focus.
  if (current && current->type() == Qt::Popup) return;
  for (const auto& [w, c] : StuckFocus())
    if (w == wanted && c == current) return;
  // The server is asked anew at each turn: an activation asked for earlier (a window manager's,
  // a pop-up's) may land meanwhile and move the keyboard on.
  if (!WaitUntil([] {
        const std::optional<QWindow*> now = XKeyboardWindow();
        return !now || QGuiApplication::focusWindow() == *now;
      })) {
    StuckFocus().emplace_back(wanted, current);
    return;
  }
  CatchUpWithTheServer();
  HandleQueued();
}

// A person's switch to a window comes with the server's time of that moment (a click or key
// carries it). The driver's input does not pass the server, so the toolkit's clock is brought up
// to the server's first: else the server may refuse the toolkit's request for the focus as older
// than the last change of the focus.
void CatchUpWithTheServersTime() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!native || !screen) return;
  const auto now = reinterpret_cast<quintptr>(native->nativeResourceForScreen("gettimestamp", screen));
  using TSetTime = void (*)(QScreen*, xcb_timestamp_t);
  // The toolkit hands its functions out under one generic type; void(*)() is the cast between them.
  auto setTime = reinterpret_cast<TSetTime>(
      reinterpret_cast<void (*)()>(native->nativeResourceFunctionForScreen("setapptime")));
  if (now && setTime) setTime(screen, static_cast<xcb_timestamp_t>(now));
}

bool Activate(QWindow* window) {
  if (!window || !window->isVisible()) return false;
  Settle();
  if (QGuiApplication::focusWindow() == window) return true;
  if (OnX()) CatchUpWithTheServersTime();
  if (QWidget* w = WidgetOfWindow(window))
    w->activateWindow();
  else
    window->requestActivate();
  QPointer<QWindow> guard(window);
  return WaitUntil([&] { return guard && QGuiApplication::focusWindow() == guard; });
}

void DeactivateAll() {
  // An activation still on its way (a window mapped late takes it then) lands first.
  Settle();
  if (xcb_connection_t* c = OnX() ? XConnection() : nullptr) {
    // Stamped with the toolkit's own time: a focus change stamped later would make the server
    // refuse the toolkit's next request for the focus (stamped with its time) as out of date.
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
      time = static_cast<xcb_timestamp_t>(
          reinterpret_cast<quintptr>(native->nativeResourceForIntegration(QByteArrayLiteral("apptime"))));
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, time);
    xcb_flush(c);
    WaitUntil([] { return !QGuiApplication::focusWindow(); });
    return;
  }
  QWindowSystemInterface::handleWindowActivated<Sync>(nullptr);
  HandleQueued();
}

QWindow* TopLevelWindowAt(QPointF global) {
  const QPoint at = global.toPoint();
  if (OnX()) return QGuiApplication::topLevelAt(at);
  const TShowOrder& order = ShowOrder();
  QWindow* top = nullptr;
  int topHeight = -1;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible() || !w->geometry().contains(at) || (w->flags() & Qt::WindowTransparentForInput))
      continue;
    if (QWidget* widget = WidgetOfWindow(w);
        widget && widget->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    // Of two windows never seen shown, the one made later.
    if (const int height = order.Height(w); height >= topHeight) {
      top = w;
      topHeight = height;
    }
  }
  return top;
}

} // namespace WindowSystemInput
