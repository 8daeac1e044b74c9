// The door the test driver's input comes in by: the window system's entry for a top-level window,
// the one a display's own mouse and keyboard events take. From there the toolkit routes it as it
// routes a person's input (pop-ups and their grab, the mouse grabber, double clicks from the time
// stamps, the focus a press gives, enter and leave, shortcuts), so nothing the driver does reaches
// a widget in a way a person's input could not. Platform-private (the driver's own).
#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QString>

class QWidget;
class QWindow;

namespace WindowSystemInput {

// The top-level window that holds the widget (one is made for a window never shown).
QWindow* TopLevelWindowOf(QWidget* widget);

// The mouse: `local` in the window's coordinates, `global` on the screen; `buttons` as held after
// the event. The toolkit turns a second press soon after the first (by the time stamps) into a
// double click.
void Mouse(QWindow* window, QPointF local, QPointF global, Qt::MouseButtons buttons, Qt::MouseButton button,
           QEvent::Type type, Qt::KeyboardModifiers modifiers, quint64 stamp);
void Wheel(QWindow* window, QPointF local, QPointF global, int delta, Qt::KeyboardModifiers modifiers,
           quint64 stamp);
// The mouse comes into `entered` (nullptr: into no window of the program) from `left` (nullptr: from none).
void EnterLeave(QWindow* entered, QWindow* left, QPointF local, QPointF global);
// The mouse moves off every window of the program (so that coming back anywhere is a move).
void MoveAway(quint64 stamp);
void Key(QWindow* window, bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text,
         quint64 stamp);

// Waits, a bounded while, until the window system has delivered what it was asked for so far:
// the program has handled every event the X server sent before now (so an activation a window
// put off until it is on the screen has been asked for), windows shown are on the screen, and the
// window it gives the keyboard to is the program's focus window. Headless everything is delivered
// by handling the events queued.
void Settle();
// The program's top-level window that is on top at a point of the screen, the one a press there
// reaches (nullptr: none of them). On a display the window system answers; headless the windows
// stack as on a display without a window manager: the one shown last is on top.
QWindow* TopLevelWindowAt(QPointF global);
// Asks the window system to activate the window and waits until it has; true when it has.
bool Activate(QWindow* window);
// Another program takes the activation (and the keyboard).
void DeactivateAll();

} // namespace WindowSystemInput
