#include "platform/ui/StandInPopupPress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<const TStandInPopupPress*>& Watches() {
  static std::vector<const TStandInPopupPress*> watches;
  return watches;
}

} // namespace

TStandInPopupPress::TStandInPopupPress(QObject* parent, std::function<bool()> open,
                                       std::function<void()> close)
    : QObject(parent), FOpen(std::move(open)), FClose(std::move(close)) {
  // Without an application object no filter is installed, yet the watch still counts for AnyOpen.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  Watches().push_back(this);
}

TStandInPopupPress::~TStandInPopupPress() {
  std::erase(Watches(), this);
}

bool TStandInPopupPress::AnyOpen() {
  return std::any_of(Watches().begin(), Watches().end(),
                     [](const TStandInPopupPress* w) { return w->FOpen(); });
}

bool TStandInPopupPress::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (type == QEvent::MouseButtonRelease) {
    // Only the release of the button whose press was eaten is swallowed, and only once; any other
    // release passes.
    if (button != FSwallowed) return QObject::eventFilter(watched, event);
    FSwallowed = Qt::NoButton;
    return true;
  }
  if (!FOpen()) return QObject::eventFilter(watched, event);
  FClose();
  FSwallowed = button;
  return true;
}
