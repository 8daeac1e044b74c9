#include "platform/ui/Display.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The screen of DISPLAY (":0.1" is screen 1), 0 when it names none.
int X_Screen_Number() {
  const char* display = std::getenv("DISPLAY");
  if (!display) return 0;
  const char* colon = std::strrchr(display, ':');
  const char* dot = colon ? std::strchr(colon, '.') : nullptr;
  return dot ? std::atoi(dot + 1) : 0;
}

// A manager of the screen (a compositing manager: _NET_WM_CM_S<screen>; a window manager:
// WM_S<screen>) owns its selection while it runs.
bool X_Manager_Runs(xcb_connection_t* connection, const std::string& selection) {
  const std::string name = selection + std::to_string(X_Screen_Number());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
          nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

// The toolkit may count a window as the one with the keyboard while it is not its active window
// (below): it is told.
void ActiveAgainWithTheKeyboard(QWidget* window) {
  if (QGuiApplication::focusWindow() == window->windowHandle() && QApplication::activeWindow() != window)
    QApplication::setActiveWindow(window);
}

// The toolkit believes a window lost the keyboard only a moment after the server says so (another
// of its windows may take it meanwhile). A window hidden and shown again within that moment still
// counts as the one with the keyboard, while hiding it made it no longer the active window: when
// the server (a window manager) gives it the keyboard again the toolkit hears of no change, and the
// window gets the keys without being active (no activation; its focused control does not show the
// focus). The watch tells the toolkit once the server gave the keyboard back.
class TKeyboardReturnWatch : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override {
    if (kind != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    const auto* in = static_cast<const xcb_focus_in_event_t*>(message);
    // As the toolkit: the pointer's window hears of a focus that is not its own.
    if (in->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
    // After the toolkit has handled the event itself.
    const xcb_window_t window = in->event;
    QTimer::singleShot(0, qApp, [window] { KeyboardReturned(window); });
    return false;
  }

private:
  static void KeyboardReturned(xcb_window_t window) {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->handle() || focus->winId() != window) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == focus && w->isVisible()) ActiveAgainWithTheKeyboard(w);
  }
};

void WatchKeyboardReturns() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  QCoreApplication::instance()->installNativeEventFilter(new TKeyboardReturnWatch);
}

} // namespace

bool Display_BlendsWindows() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->connection() && X_Manager_Runs(x11->connection(), "_NET_WM_CM_S");
}

void Display_ActivateWindow(QWidget* window) {
  if (!window) return;
  const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
  if (onX) WatchKeyboardReturns();
  window->activateWindow();
  const QWindow* handle = window->windowHandle();
  if (!handle || (handle->flags() & Qt::WindowDoesNotAcceptFocus)) return;
  if (onX) {
    if (!handle->isExposed()) return;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // A window manager gives the keyboard when it sees fit (the watch tells the toolkit then).
    if (!connection || X_Manager_Runs(connection, "WM_S")) return;
    // Stamped with the toolkit's own time: a focus change stamped later (the server's current time)
    // would make the server refuse the toolkit's next request for the focus as out of date.
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
      time = static_cast<xcb_timestamp_t>(
          reinterpret_cast<quintptr>(native->nativeResourceForIntegration(QByteArrayLiteral("apptime"))));
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->winId()), time);
    xcb_flush(connection);
  }
  // The toolkit may still count the window as the one with the keyboard from before it was hidden,
  // and then hears of no change when the keyboard comes back.
  ActiveAgainWithTheKeyboard(window);
}
