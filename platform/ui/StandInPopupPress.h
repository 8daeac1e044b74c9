// Without a window of its own, a control stands in for the pop-up it opens (a combo box's list, a
// date picker's calendar), which a press anywhere but in it closes: with no window of its own to be
// pressed, any press the program takes closes the stand-in. The display hands such a press to no
// window (the open pop-up holds the mouse), so the press and its release go no further: nothing
// under the point is focused, clicked or told of them.
#pragma once

#include <QObject>

#include <functional>

class TStandInPopupPress : public QObject {
public:
  // Watches every press the program takes from now on, as long as it lives (a child of `parent`).
  // `open` answers whether the stand-in is open; `close` closes it.
  TStandInPopupPress(QObject* parent, std::function<bool()> open, std::function<void()> close);
  ~TStandInPopupPress() override;
  // Whether a stand-in holds the mouse now, as an open pop-up does: a press activates no window.
  static bool AnyOpen();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<bool()> FOpen;
  std::function<void()> FClose;
  Qt::MouseButton FSwallowed = Qt::NoButton;
};
