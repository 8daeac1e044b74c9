#include "platform/ui/StandInPopupPress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <utility>

TStandInPopupPress::TStandInPopupPress(QObject* parent, std::function<bool()> close)
    : QObject(parent), FClose(std::move(close)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool TStandInPopupPress::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (type == QEvent::MouseButtonRelease) {
    if (button != FSwallowed) return QObject::eventFilter(watched, event);
    FSwallowed = Qt::NoButton;
    return true;
  }
  if (!FClose()) return QObject::eventFilter(watched, event);
  FSwallowed = button;
  return true;
}
