/*
 * Speaks to the X server over a connection of its own, opened on first use and kept only when the
 * server has the XTest extension; without it every call does nothing or returns 0 or false. Faked
 * motion, button and key events go out through that extension stamped with the current time, and
 * Sync waits for the server's reply, so every one of them has been delivered by then. Virtual keys
 * and ASCII characters become key codes through the server's keyboard map. The queries read the
 * pointer, the input focus and a window's geometry, and CloseWindow asks either the window manager
 * or the window itself to close.
 */
#include "platform/realinput/RealInputX.h"

#include "platform/ui/Messages.h"

// The X headers last: they define names (None, KeyPress, Bool, ...) that clash with others.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Made once and then kept for the whole process. A server without the test extension has its
// connection closed here, so this and every later call return nullptr.
Display* Server() {
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return d;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
      XCloseDisplay(d);
      return static_cast<Display*>(nullptr);
    }
    return d;
  }();
  return display;
}

// Letters map to lower-case keysyms, and digits, F1 to F12 and the numpad digits map by offset:
// 'C' gives XK_a + 2. Left and plain variants of Shift, Control and Alt give the left key.
// Anything not listed gives NoSymbol, which CodeOfVirtualKey turns into 0.
KeySym SymOfVirtualKey(std::uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return XK_KP_0 + (vk - VK_NUMPAD0);
  switch (vk) {
  case VK_BACK:
    return XK_BackSpace;
  case VK_TAB:
    return XK_Tab;
  case VK_RETURN:
    return XK_Return;
  case VK_SHIFT:
  case VK_LSHIFT:
    return XK_Shift_L;
  case VK_CONTROL:
  case VK_LCONTROL:
    return XK_Control_L;
  case VK_MENU:
  case VK_LMENU:
    return XK_Alt_L;
  case VK_ESCAPE:
    return XK_Escape;
  case VK_SPACE:
    return XK_space;
  case VK_PRIOR:
    return XK_Prior;
  case VK_NEXT:
    return XK_Next;
  case VK_END:
    return XK_End;
  case VK_HOME:
    return XK_Home;
  case VK_LEFT:
    return XK_Left;
  case VK_UP:
    return XK_Up;
  case VK_RIGHT:
    return XK_Right;
  case VK_DOWN:
    return XK_Down;
  case VK_INSERT:
    return XK_Insert;
  case VK_DELETE:
    return XK_Delete;
  case VK_MULTIPLY:
    return XK_KP_Multiply;
  case VK_ADD:
    return XK_KP_Add;
  case VK_SUBTRACT:
    return XK_KP_Subtract;
  case VK_DIVIDE:
    return XK_KP_Divide;
  case VK_DECIMAL:
    return XK_KP_Decimal;
  default:
    return NoSymbol;
  }
}

// Set while a request may name a window that is gone: the error is noted instead of ending the
// program, as the library's own handler would.
bool Refused = false;
// Returning 0 lets Xlib carry on. WindowSize clears Refused before each query.
int NoteRefusal(Display*, XErrorEvent*) {
  Refused = true;
  return 0;
}

// A window manager runs: it names its check window on the root window.
bool Managed(Display* d) {
  // With True for only_if_exists the atom is 0 when no client ever made it, and then no manager
  // can have set the property.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most one item of type WINDOW. A manager that set the property leaves exactly one
  // window id there, so only count 1 counts as managed.
  const bool read = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                       &count, &after, &data) == Success;
  // The buffer is freed even when the read failed or the type did not match.
  if (data) XFree(data);
  return read && count == 1;
}

} // namespace

namespace RealInputX {

bool Open() {
  return Server() != nullptr;
}

// Passing False keeps the events already queued for this connection.
void Sync() {
  if (Display* d = Server()) XSync(d, False);
}

void Motion(int x, int y) {
  // Screen -1 means the screen the pointer is on now. The coordinates are absolute on that screen.
  if (Display* d = Server()) XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
}

void Button(unsigned button, bool down) {
  if (Display* d = Server()) XTestFakeButtonEvent(d, button, down ? True : False, CurrentTime);
}

void Key(unsigned code, bool down) {
  if (Display* d = Server()) XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

// Gives 0 when there is no connection or no keysym for the virtual key. XKeysymToKeycode also
// gives 0 when no key of the keyboard carries the symbol.
unsigned CodeOfVirtualKey(std::uint16_t vk) {
  Display* d = Server();
  const KeySym sym = SymOfVirtualKey(vk);
  return d && sym != NoSymbol ? XKeysymToKeycode(d, sym) : 0;
}

unsigned CodeOfCharacter(char c, bool& shifted) {
  shifted = false;
  Display* d = Server();
  // Goes through unsigned char so bytes above 127 do not turn negative. Printable ASCII keysyms
  // equal their character codes ('a' is 0x61), so any byte outside 0x20 to 0x7e is refused.
  const auto sym = static_cast<KeySym>(static_cast<unsigned char>(c));
  if (!d || sym < 0x20 || sym > 0x7e) return 0;
  const KeyCode code = XKeysymToKeycode(d, sym);
  // A symbol on the key's first level needs no Shift; one on its second level does.
  if (code) shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
  return code;
}

TPointer Pointer() {
  TPointer p;
  Display* d = Server();
  Window root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  // When XQueryPointer fails (the pointer is on another screen) p stays at 0,0 with no buttons
  // down. Only buttons 1 to 3 count, so the wheel buttons 4 and 5 never do.
  if (d && XQueryPointer(d, DefaultRootWindow(d), &root, &child, &p.X, &p.Y, &wx, &wy, &mask))
    p.ButtonsDown = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
  return p;
}

std::uint32_t KeyboardWindow() {
  Display* d = Server();
  Window focus = 0;
  int revert = 0;
  if (!d) return 0;
  XGetInputFocus(d, &focus, &revert);
  // PointerRoot means the keyboard follows the pointer. It gives 0, like no connection and like
  // None, which is 0 itself.
  return focus == PointerRoot ? 0 : static_cast<std::uint32_t>(focus);
}

bool WindowSize(std::uint32_t window, int& width, int& height) {
  Display* d = Server();
  if (!d || !window) return false;
  // Flushes and answers earlier requests first, so an error they cause cannot set Refused during
  // this query.
  XSync(d, False);
  Refused = false;
  // Asking the geometry of a window that is gone raises BadWindow. The handler notes it instead of
  // letting the default handler end the program.
  const auto former = XSetErrorHandler(NoteRefusal);
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  const bool answered = XGetGeometry(d, window, &root, &x, &y, &w, &h, &border, &depth) != 0;
  // The second sync makes any error of the geometry request reach NoteRefusal before the former
  // handler is put back.
  XSync(d, False);
  XSetErrorHandler(former);
  if (!answered || Refused) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void CloseWindow(std::uint32_t window) {
  Display* d = Server();
  if (!d || !window) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.format = 32;
  // A managed screen takes the request on the root window with the substructure masks. A bare
  // server gets WM_DELETE_WINDOW sent straight to the window with no event mask.
  if (Managed(d)) {
    // From a person's own tool (source 2), as the manager's close box and Alt+F4 are.
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  } else {
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
  }
  // Only flushes, without waiting. The caller's Sync then waits until the message has been
  // delivered.
  XFlush(d);
}

} // namespace RealInputX
