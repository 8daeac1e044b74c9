#include "platform/ui/Headless.h"

#include "platform/AtomicFile.h"
#include "platform/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Driven.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Popup.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/StandInPopupPress.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/WindowSystemInput.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

namespace {

Headless::TFailureReporter& Reporter() {
  static auto* reporter = new Headless::TFailureReporter;
  return *reporter;
}

std::deque<std::function<void(TForm&)>>& ModalScripts() {
  static auto* scripts = new std::deque<std::function<void(TForm&)>>;
  return *scripts;
}

bool& DrivenFlag() {
  static bool driven = false;
  return driven;
}

// A driven program starts no browser: the test installs an opener to see the URL.
void UnansweredUrl(const std::string& url) {
  Headless::ReportFailure("OpenURL(\"" + url + "\") with no opener installed (SetUrlOpener); nothing opens");
}

namespace WSI = WindowSystemInput;

TPopupMenu* LastPopup = nullptr;
// The window the mouse is in, and the one that had the press while a button is held: the display
// keeps the mouse for that window until the last button comes up.
QPointer<QWindow> HoverWindow;
QPointer<QWindow> PressWindow;
// Where the driver's mouse was last, on the screen.
QPointF LastGlobal(-1, -1);
Qt::MouseButtons ButtonsDown;
// The time stamps of the driver's events, in milliseconds: the toolkit makes a double click of a
// second press that comes soon enough after the first.
quint64 Stamp = 1000;

// A press that starts a click of its own comes later than any double click would.
void PauseBeforePress() {
  Stamp += static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
}

// How many scopes hold each key.
std::map<std::uint16_t, int>& HeldCounts() {
  static auto* counts = new std::map<std::uint16_t, int>;
  return *counts;
}

// The modifiers of the held keys, as a keyboard reports them (AltGr as the group switch).
Qt::KeyboardModifiers HeldModifiers() {
  Qt::KeyboardModifiers m;
  for (auto [vk, count] : HeldCounts()) {
    if (count <= 0) continue;
    if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) m |= Qt::ShiftModifier;
    if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) m |= Qt::ControlModifier;
    if (vk == VK_LMENU) m |= Qt::AltModifier;
    if (vk == VK_RMENU) m |= Qt::GroupSwitchModifier;
  }
  return m;
}

// After an event that carried extra modifiers the keyboard is back to what the scopes hold.
void RestoreHeld() {
  SyncKeyState(HeldModifiers());
  for (auto [vk, count] : HeldCounts())
    if (count > 0) SetKeyHeld(vk, true);
}

std::string Describe(const TComponent& c) {
  std::string name = c.Name().empty() ? "(unnamed)" : std::string(c.Name());
  return name + " (" + c.ClassName() + ")";
}

// Visible and enabled up to its form (the form itself need not be shown).
bool Reachable(const TControl& control, std::string& why) {
  for (const TControl* c = &control; c; c = c->Parent()) {
    if (dynamic_cast<const TForm*>(c)) break;
    if (!c->Visible()) {
      why = Describe(*c) + " is hidden";
      return false;
    }
    if (!c->Enabled()) {
      why = Describe(*c) + " is disabled";
      return false;
    }
  }
  return true;
}

Qt::MouseButton QtButton(TMouseButton b) {
  return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// The widget's point of a client point (the widget holds the control's frame too).
QPoint WidgetPoint(const TControl& control, TPoint at) {
  return QPoint(at.X + control.FrameEdges().Left, at.Y + control.FrameEdges().Top);
}

// Where a click lands: the centre of the client area, or the box of a check box or radio button.
TPoint ClickPoint(const TControl& control) {
  int w = control.WindowClientWidth(), h = control.WindowClientHeight();
  TAlignment align = taRightJustify;
  if (auto* cb = dynamic_cast<const TCheckBox*>(&control))
    align = cb->Alignment();
  else if (auto* rb = dynamic_cast<const TRadioButton*>(&control))
    align = rb->Alignment();
  else
    return {w / 2, h / 2};
  return {align == taLeftJustify ? std::max(0, w - 7) : std::min(6, std::max(0, w - 1)), h / 2};
}

// The window a mouse event goes to: the one that had the press while a button is held, else the
// one the mouse grabber is in, else the one under the mouse (the control's).
QWindow* MouseWindow(QWidget* under) {
  if (ButtonsDown != Qt::NoButton && PressWindow) return PressWindow;
  if (QWidget* grabber = QWidget::mouseGrabber()) return WSI::TopLevelWindowOf(grabber);
  return WSI::TopLevelWindowOf(under);
}

// The window's point and the screen's point of a client point of the control.
struct TWindowPoint {
  QWindow* Window = nullptr;
  QPointF Local;
  QPointF Global;
};

TWindowPoint WindowPointOf(TControl& control, TPoint at) {
  QWidget* w = control.Widget();
  if (!w) return {};
  TWindowPoint p;
  // The mouse reaches only what a window on the screen shows; a window holding the mouse (by a
  // press or a grab) gets the events where the mouse is.
  if (!w->window()->isVisible()) {
    QWindow* holder = MouseWindow(w);
    if (holder && holder->isVisible() && holder != w->window()->windowHandle()) {
      p.Window = holder;
      p.Global = LastGlobal;
      p.Local = QPointF(holder->mapFromGlobal(LastGlobal.toPoint()));
      return p;
    }
    Headless::ReportFailure("the mouse cannot reach " + Describe(control) + ": its window is not shown");
    return {};
  }
  p.Window = MouseWindow(w);
  if (!p.Window) return {};
  const QPoint inTop = w->mapTo(w->window(), WidgetPoint(control, at));
  // Without a button held or a grab, the window on top at the point has the mouse, as on a display
  // (an open pop-up over the control).
  if (ButtonsDown == Qt::NoButton && !QWidget::mouseGrabber() && p.Window == w->window()->windowHandle()) {
    if (QWindow* top = WSI::TopLevelWindowAt(QPointF(p.Window->mapToGlobal(inTop)))) p.Window = top;
  }
  if (w->window()->windowHandle() == p.Window) {
    p.Local = QPointF(inTop);
    p.Global = QPointF(p.Window->mapToGlobal(inTop));
  } else {
    p.Global = QPointF(w->window()->windowHandle()->mapToGlobal(inTop));
    p.Local = QPointF(p.Window->mapFromGlobal(p.Global.toPoint()));
  }
  return p;
}

// The mouse comes into the window (nullptr: leaves the program's windows).
void Hover(QWindow* window, QPointF local, QPointF global) {
  if (window == HoverWindow) return;
  WSI::EnterLeave(window, HoverWindow, local, global);
  HoverWindow = window;
}

// A press in a window that is not active makes it active first, as a window manager does with a
// click, unless the window takes no focus or a pop-up has the mouse.
void ActivateForPress(QWindow* window) {
  if (!window || !window->isVisible() || QGuiApplication::focusWindow() == window) return;
  // An open pop-up holds the mouse: the press activates no window (also a list or calendar that
  // stands in for its pop-up headless).
  if (QApplication::activePopupWidget() || TStandInPopupPress::AnyOpen()) return;
  if (window->flags() & Qt::WindowDoesNotAcceptFocus) return;
  const Qt::WindowType type = window->type();
  if (type == Qt::Popup || type == Qt::ToolTip) return;
  WSI::Activate(window);
}

void SendMouse(QEvent::Type type, TControl& control, TPoint at, Qt::MouseButton button, TShiftState shift) {
  // A person points at what the screen shows: a window's place and size as the window system
  // last made them, not as an older report the program has yet to read over says.
  WSI::Settle();
  // The window that had the press went away (a pop-up a press closed): the display's hold on the
  // mouse went with it, and the release reaches a window that saw no press (the toolkit notes the
  // button up and hands it to no widget).
  if (ButtonsDown != Qt::NoButton && PressWindow && !PressWindow->isVisible()) PressWindow = nullptr;
  // Buttons still held for a window that is gone (a test that ended with a button down) come up
  // before the mouse does anything else.
  if (ButtonsDown != Qt::NoButton && !PressWindow && type != QEvent::MouseButtonRelease) {
    for (Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (!(ButtonsDown & held)) continue;
      ButtonsDown &= ~held;
      WSI::Mouse(nullptr, LastGlobal, LastGlobal, ButtonsDown, held, QEvent::MouseButtonRelease,
                 HeldModifiers(), ++Stamp);
    }
  }
  if (type == QEvent::MouseButtonRelease && !PressWindow) {
    ButtonsDown &= ~button;
    QWindow* under = nullptr;
    QWidget* w = control.Widget();
    if (w && w->window()->isVisible()) under = WSI::TopLevelWindowOf(w);
    const QPointF global = LastGlobal;
    WSI::Mouse(under, under ? QPointF(under->mapFromGlobal(global.toPoint())) : global, global, ButtonsDown,
               button, type, QtModifiersFromShift(shift) | HeldModifiers(), ++Stamp);
    RestoreHeld();
    return;
  }
  TWindowPoint p = WindowPointOf(control, at);
  if (!p.Window) return;
  Screen->SetDrivenCursorPos({static_cast<int>(p.Global.x()), static_cast<int>(p.Global.y())});
  // A window that came up where the mouse rests (as the window of a test before) sees the mouse
  // come in: the toolkit passes on no move that does not move.
  if (type == QEvent::MouseMove && p.Window != HoverWindow && p.Global == LastGlobal) WSI::MoveAway(++Stamp);
  LastGlobal = p.Global;
  if (ButtonsDown == Qt::NoButton || type == QEvent::MouseButtonPress) Hover(p.Window, p.Local, p.Global);
  if (type == QEvent::MouseButtonPress) {
    ActivateForPress(p.Window);
    ButtonsDown |= button;
    PressWindow = p.Window;
  } else if (type == QEvent::MouseButtonRelease) {
    ButtonsDown &= ~button;
  }
  WSI::Mouse(p.Window, p.Local, p.Global, ButtonsDown, button, type,
             QtModifiersFromShift(shift) | HeldModifiers(), ++Stamp);
  if (ButtonsDown == Qt::NoButton) PressWindow = nullptr;
  RestoreHeld();
}

// The window keys go to: the one the window system gives the keyboard to when that is the form's
// own or a pop-up's (an open pop-up has the keyboard as long as it is open); otherwise the form is
// made the active window first, as the user would switch to it.
QWindow* KeyWindow(TForm& form) {
  WSI::Settle();
  if (QWidget* popup = QApplication::activePopupWidget()) return WSI::TopLevelWindowOf(popup);
  QWindow* own = WSI::TopLevelWindowOf(form.Widget());
  QWindow* focus = QGuiApplication::focusWindow();
  if (!own || focus == own) return own;
  // A window that takes no focus never has the keyboard on a display (the off-screen platform
  // activates every window it shows); a hidden one has lost it.
  if (focus && focus->isVisible() && !(focus->flags() & Qt::WindowDoesNotAcceptFocus)) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == focus && dynamic_cast<TPopupForm*>(ControlOfWidget(top))) return focus;
  }
  if (own->isVisible()) WSI::Activate(own);
  return own;
}

void SendKey(TForm& form, bool press, std::uint16_t vk, TShiftState shift, QString text) {
  QWindow* window = KeyWindow(form);
  if (!window) return;
  int key = QtKeyFromVirtualKey(vk);
  Qt::KeyboardModifiers modifiers = QtModifiersFromShift(shift) | HeldModifiers();
  if (IsKeypadVirtualKey(vk)) modifiers |= Qt::KeypadModifier;
  WSI::Key(window, press, key, modifiers, text, ++Stamp);
  RestoreHeld();
}

// Wheel events at a client point of the control, all with one time stamp.
void SendWheel(TControl& control, TPoint at, const std::vector<int>& deltas, TShiftState shift) {
  WSI::Settle();
  TWindowPoint p = WindowPointOf(control, at);
  if (!p.Window) return;
  if (ButtonsDown == Qt::NoButton) Hover(p.Window, p.Local, p.Global);
  const quint64 stamp = ++Stamp;
  for (int delta : deltas)
    WSI::Wheel(p.Window, p.Local, p.Global, delta, QtModifiersFromShift(shift) | HeldModifiers(), stamp);
  RestoreHeld();
  Application->ProcessMessages();
}

// The key that types a character (US layout), with Shift when it needs it.
std::pair<std::uint16_t, TShiftState> KeyForChar(char16_t ch) {
  if (ch >= 'a' && ch <= 'z') return {static_cast<std::uint16_t>(ch - 'a' + 'A'), 0};
  if (ch >= 'A' && ch <= 'Z') return {static_cast<std::uint16_t>(ch), ssShift};
  if (ch >= '0' && ch <= '9') return {static_cast<std::uint16_t>(ch), 0};
  switch (ch) {
  case ' ':
    return {VK_SPACE, 0};
  case '\r':
  case '\n':
    return {VK_RETURN, 0};
  case '\t':
    return {VK_TAB, 0};
  case 8:
    return {VK_BACK, 0};
  case 27:
    return {VK_ESCAPE, 0};
  default:
    break;
  }
  static const std::uint16_t oem[] = {VK_OEM_PERIOD, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PLUS,
                                      VK_OEM_1,      VK_OEM_2,     VK_OEM_3,     VK_OEM_4,
                                      VK_OEM_5,      VK_OEM_6,     VK_OEM_7};
  for (std::uint16_t vk : oem) {
    if (CharOfVirtualKey(vk, 0) == ch) return {vk, 0};
    if (CharOfVirtualKey(vk, ssShift) == ch) return {vk, ssShift};
  }
  static const char shifted[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d)
    if (shifted[d] == ch) return {static_cast<std::uint16_t>('0' + d), ssShift};
  return {0, 0};
}

TForm* FormOf(TControl& control) {
  if (auto* f = dynamic_cast<TForm*>(&control)) return f;
  return GetParentForm(&control);
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool RunHeadlessModalScript(TForm& form) {
  auto& scripts = ModalScripts();
  if (scripts.empty()) {
    Headless::ReportFailure("ShowModal of " + Describe(form) +
                            " with no script queued (Headless::OnNextModal); it returns mrCancel");
    return false;
  }
  auto script = std::move(scripts.front());
  scripts.pop_front();
  script(form);
  return true;
}

void ReportHeadlessUnclosed(TForm& form) {
  Headless::ReportFailure("the script run in ShowModal of " + Describe(form) +
                          " returned without closing it; ShowModal returns mrCancel");
}

void HeadlessPopupShown(TPopupMenu* menu) {
  LastPopup = menu;
}

void HeadlessToolkitMenuShown(QWidget* menu) {
  Headless::ReportFailure("a menu of the toolkit's own opened; the driver closes it");
  QMetaObject::invokeMethod(
      menu, [menu] { menu->close(); }, Qt::QueuedConnection);
}

void HeadlessPopupGone(TPopupMenu* menu) {
  if (LastPopup == menu) LastPopup = nullptr;
}

namespace Headless {

THeldKeys::THeldKeys(std::initializer_list<std::uint16_t> keys) : FKeys(keys) {
  for (std::uint16_t vk : FKeys) {
    if (vk == VK_MENU) vk = VK_LMENU;
    if (HeldCounts()[vk]++ == 0) SetKeyHeld(vk, true);
  }
}

THeldKeys::~THeldKeys() {
  for (std::uint16_t vk : FKeys) {
    if (vk == VK_MENU) vk = VK_LMENU;
    if (--HeldCounts()[vk] == 0) SetKeyHeld(vk, false);
  }
}

bool DriveProgram(bool driven) {
  const bool previous = DrivenFlag();
  DrivenFlag() = driven;
  if (driven) {
    static const bool opener = (SetUrlOpener(UnansweredUrl), true);
    (void)opener;
  }
  return previous;
}

bool Driven() {
  return DrivenFlag() || Application->Headless();
}

TFailureReporter SetFailureReporter(TFailureReporter reporter) {
  TFailureReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  // A driven test also hears of drawing outside a paint.
  SetUnboundDrawingHandler(Reporter() ? TUnboundDrawingHandler(ReportFailure) : TUnboundDrawingHandler());
  return previous;
}

void ReportFailure(const std::string& message) {
  if (Reporter()) {
    Reporter()(message);
    return;
  }
  std::fprintf(stderr, "headless UI: %s\n", message.c_str());
  std::abort();
}

TComponent* FindComponentDeep(const TComponent& root, const std::string& name) {
  if (TComponent* c = root.FindComponent(name)) return c;
  for (int i = 0; i < root.ComponentCount(); ++i)
    if (TComponent* c = FindComponentDeep(*root.Components(i), name)) return c;
  return nullptr;
}

TControl* FindControl(const TComponent& root, const std::string& name) {
  return dynamic_cast<TControl*>(FindComponentDeep(root, name));
}

// ---- mouse

void MouseMove(TControl& control, TPoint at) {
  SendMouse(QEvent::MouseMove, control, at, Qt::NoButton, 0);
}

void MouseDown(TControl& control, TPoint at, TMouseButton button, TShiftState shift) {
  PauseBeforePress();
  SendMouse(QEvent::MouseButtonPress, control, at, QtButton(button), shift);
}

void MouseUp(TControl& control, TPoint at, TMouseButton button, TShiftState shift) {
  SendMouse(QEvent::MouseButtonRelease, control, at, QtButton(button), shift);
}

void ContextMenu(TControl& control, TPoint at) {
  // A click of the right button: the toolkit asks for the menu as the display's button goes.
  MouseMove(control, at);
  MouseDown(control, at, mbRight);
  MouseUp(control, at, mbRight);
  Application->ProcessMessages();
  WSI::Settle();
}

void MouseLeave() {
  if (ButtonsDown == Qt::NoButton) {
    Hover(nullptr, {}, {});
    WSI::MoveAway(++Stamp);
  }
  CancelHint();
}

bool PickCalendarDay(TDateTimePicker& picker, int day) {
  std::string why;
  if (!Reachable(picker, why)) {
    ReportFailure("cannot pick a day in " + Describe(picker) + ": " + why);
    return false;
  }
  const bool picked = picker.PickCalendarDay(day);
  Application->ProcessMessages();
  return picked;
}

void SwitchToWindow(TForm& form) {
  if (!form.Showing() || !form.Widget()) return;
  if (!WSI::Activate(WSI::TopLevelWindowOf(form.Widget())))
    ReportFailure("the window system did not activate " + Describe(form));
  Application->ProcessMessages();
}

void SwitchToOtherProgram() {
  WSI::DeactivateAll();
  Application->ProcessMessages();
}

void MouseWheel(TControl& control, TPoint at, int delta, TShiftState shift) {
  SendWheel(control, at, {delta}, shift);
}

void MouseWheelNotches(TControl& control, TPoint at, int notches, TShiftState shift) {
  SendWheel(control, at,
            std::vector<int>(static_cast<std::size_t>(std::abs(notches)), notches < 0 ? -120 : 120), shift);
}

bool Click(TControl& control) {
  std::string why;
  if (!Reachable(control, why)) {
    ReportFailure("cannot click " + Describe(control) + ": " + why);
    return false;
  }
  TPoint p = ClickPoint(control);
  MouseMove(control, p);
  MouseDown(control, p);
  MouseUp(control, p);
  Application->ProcessMessages();
  WSI::Settle();
  return true;
}

bool DoubleClick(TControl& control) {
  return DoubleClick(control, ClickPoint(control));
}

bool DoubleClick(TControl& control, TPoint p) {
  std::string why;
  if (!Reachable(control, why)) {
    ReportFailure("cannot double-click " + Describe(control) + ": " + why);
    return false;
  }
  MouseMove(control, p);
  MouseDown(control, p);
  MouseUp(control, p);
  Application->ProcessMessages();
  // The second press, soon after the first: the toolkit makes it the double click.
  SendMouse(QEvent::MouseButtonPress, control, p, Qt::LeftButton, 0);
  MouseUp(control, p);
  Application->ProcessMessages();
  WSI::Settle();
  return true;
}

bool Click(const TComponent& root, const std::string& name) {
  TControl* c = Find<TControl>(root, name);
  return c && Click(*c);
}

// ---- values

bool SetText(const TComponent& root, const std::string& name, const std::string& text) {
  TControl* c = Find<TControl>(root, name);
  if (!c) return false;
  c->SetText(text);
  Application->ProcessMessages();
  return true;
}

bool PickItem(const TComponent& root, const std::string& name, int index) {
  TControl* c = Find<TControl>(root, name);
  if (!c) return false;
  std::string why;
  if (!Reachable(*c, why)) {
    ReportFailure("cannot pick an item of " + Describe(*c) + ": " + why);
    return false;
  }
  int count = -1;
  if (auto* cb = dynamic_cast<TComboBox*>(c))
    count = cb->Items().Count();
  else if (auto* lb = dynamic_cast<TListBox*>(c))
    count = lb->Items().Count();
  else if (auto* pc = dynamic_cast<TPageControl*>(c))
    count = pc->PageCount();
  if (count < 0) {
    ReportFailure(Describe(*c) + " has no items to pick");
    return false;
  }
  if (index < 0 || index >= count) {
    ReportFailure("item " + std::to_string(index) + " of " + Describe(*c) + " does not exist (" +
                  std::to_string(count) + " items)");
    return false;
  }
  if (auto* win = dynamic_cast<TWinControl*>(c); win && !dynamic_cast<TPageControl*>(c)) win->SetFocus();
  if (auto* cb = dynamic_cast<TComboBox*>(c))
    cb->SelectByUser(index);
  else if (auto* lb = dynamic_cast<TListBox*>(c))
    lb->SelectByUser(index);
  else if (auto* pc = dynamic_cast<TPageControl*>(c))
    pc->SelectByUser(index);
  Application->ProcessMessages();
  return true;
}

bool PickItem(const TComponent& root, const std::string& name, const std::string& itemText) {
  TControl* c = Find<TControl>(root, name);
  if (!c) return false;
  int index = -1;
  if (auto* cb = dynamic_cast<TComboBox*>(c))
    index = cb->Items().IndexOf(itemText);
  else if (auto* lb = dynamic_cast<TListBox*>(c))
    index = lb->Items().IndexOf(itemText);
  else if (auto* pc = dynamic_cast<TPageControl*>(c)) {
    for (int i = 0; i < pc->PageCount(); ++i)
      if (pc->Pages(i)->Caption() == itemText) index = i;
  }
  if (index < 0) {
    ReportFailure(Describe(*c) + " has no item \"" + itemText + "\"");
    return false;
  }
  return PickItem(root, name, index);
}

bool Tick(const TComponent& root, const std::string& name, bool checked) {
  TControl* c = Find<TControl>(root, name);
  if (!c) return false;
  if (auto* cb = dynamic_cast<TCheckBox*>(c)) {
    for (int i = 0; i < 3 && cb->Checked() != checked; ++i)
      if (!Click(*cb)) return false;
    return cb->Checked() == checked;
  }
  if (auto* rb = dynamic_cast<TRadioButton*>(c)) {
    if (rb->Checked() == checked) return true;
    if (!checked) {
      ReportFailure("a click cannot clear the radio button " + Describe(*rb));
      return false;
    }
    return Click(*rb) && rb->Checked();
  }
  ReportFailure(Describe(*c) + " cannot be ticked");
  return false;
}

// ---- keys

bool TypeText(TWinControl& control, const std::string& text) {
  TForm* form = FormOf(control);
  if (!form) {
    ReportFailure("cannot type into " + Describe(control) + ": it is on no form");
    return false;
  }
  if (&control != form) {
    if (!control.CanFocus()) {
      std::string why = "it cannot take the focus";
      Reachable(control, why);
      ReportFailure("cannot type into " + Describe(control) + ": " + why);
      return false;
    }
    control.SetFocus();
  }
  QString chars = QString::fromStdString(text);
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const QChar ch = chars[i];
    auto [vk, shift] = KeyForChar(ch.unicode());
    QString typed(ch == '\n' ? QChar('\r') : ch);
    // A character past U+FFFF is one key with both halves as its text.
    if (ch.isHighSurrogate() && i + 1 < chars.size() && chars[i + 1].isLowSurrogate()) typed += chars[++i];
    SendKey(*form, true, vk, shift, typed);
    SendKey(*form, false, vk, shift, QString());
    Application->ProcessMessages();
  }
  return true;
}

bool TypeText(const TComponent& root, const std::string& name, const std::string& text) {
  auto* c = Find<TWinControl>(root, name);
  return c && TypeText(*c, text);
}

bool PressKey(TWinControl& control, std::uint16_t key, TShiftState shift) {
  TForm* form = FormOf(control);
  if (!form) {
    ReportFailure("cannot press a key in " + Describe(control) + ": it is on no form");
    return false;
  }
  if (&control != form) {
    if (!control.CanFocus()) {
      ReportFailure("cannot press a key in " + Describe(control) + ": it cannot take the focus");
      return false;
    }
    control.SetFocus();
  }
  KeyDown(*form, key, shift);
  KeyUp(*form, key, shift);
  return true;
}

bool PressKey(const TComponent& root, const std::string& name, std::uint16_t key, TShiftState shift) {
  auto* c = Find<TWinControl>(root, name);
  return c && PressKey(*c, key, shift);
}

void KeyDown(TForm& form, std::uint16_t key, TShiftState shift) {
  // Delete comes with the text DEL, as an X server sends it.
  WideChar ch = key == VK_DELETE ? WideChar{127} : CharOfVirtualKey(key, shift);
  SendKey(form, true, key, shift, ch ? QString(QChar(ch)) : QString());
  Application->ProcessMessages();
  WSI::Settle();
}

void KeyUp(TForm& form, std::uint16_t key, TShiftState shift) {
  SendKey(form, false, key, shift, QString());
  Application->ProcessMessages();
  WSI::Settle();
}

// ---- modal forms

void OnNextModal(std::function<void(TForm& form)> script) {
  ModalScripts().push_back(std::move(script));
}
int PendingModalScripts() {
  return static_cast<int>(ModalScripts().size());
}
void ClearModalScripts() {
  ModalScripts().clear();
}

TRect ScrollBarOf(TWinControl& control, bool vertical) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(control.Widget());
  if (!area) return {};
  const QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
  if (!bar || !bar->isVisible()) return {};
  const QPoint g = bar->mapToGlobal(QPoint(0, 0));
  const TPoint at = control.ScreenToClient({g.x(), g.y()});
  return {at.X, at.Y, at.X + bar->width(), at.Y + bar->height()};
}

// ---- menus and hints

TPopupMenu* LastPopupMenu() {
  return LastPopup;
}

bool ClickMenuItem(TMenuItem& item) {
  if (!item.Enabled() || !item.Visible()) {
    ReportFailure("cannot choose the menu item " + Describe(item) + ": it is " +
                  (item.Enabled() ? "hidden" : "disabled"));
    return false;
  }
  item.Action()->trigger();
  Application->ProcessMessages();
  return true;
}

std::string HintOf(const TControl& control) {
  if (!Application->ShowHint() || !control.EffectiveShowHint()) return {};
  auto& c = const_cast<TControl&>(control);
  THintInfo info;
  info.HintControl = &c;
  info.CursorPos = {control.WindowClientWidth() / 2, control.WindowClientHeight() / 2};
  info.CursorRect = control.ClientRect();
  if (c.Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0) return {};
  return info.HintStr;
}

std::string HintAt(TControl& control, TPoint at) {
  MouseMove(control, at);
  // The pause that brings a hint up: nothing new while one shows here.
  if (ShownHintText().empty() && !RequestHint(&control, at)) CancelHint();
  return ShownHintText();
}

std::string ShownHint() {
  return ShownHintText();
}

// ---- cursors

bool ShowsCursor(const TControl& control, TCursor cursor) {
  QWidget* w = control.Widget();
  if (!w) return false;
  QCursor shown = w->cursor(), wanted = QtCursorOf(cursor);
  if (shown.shape() != wanted.shape()) return false;
  if (shown.shape() != Qt::BitmapCursor) return true;
  return shown.hotSpot() == wanted.hotSpot() && shown.pixmap().cacheKey() == wanted.pixmap().cacheKey();
}

// ---- pictures

bool RenderToPng(TControl& control, const std::string& path) {
  QWidget* w = control.Widget();
  if (!w) {
    ReportFailure("cannot render " + Describe(control) + ": it has no window");
    return false;
  }
  Application->ProcessMessages();
  // The picture of what the screen shows, once the window system has done what it was asked.
  WSI::Settle();
  // A window never shown gets its looks as it would on showing.
  w->ensurePolished();
  QPixmap picture = w->grab();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (picture.isNull() || !picture.save(&buffer, "PNG")) {
    ReportFailure("cannot render " + Describe(control) + " into a picture");
    return false;
  }
  TWriteResult written =
      WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!written) {
    ReportFailure("cannot write " + path + ": " + written.Error);
    return false;
  }
  return true;
}

} // namespace Headless
