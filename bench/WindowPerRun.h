// A plain Qt window that an anchor makes in each run and frees outside the timing (Reset), with the
// events its going leaves, or with the side.
#pragma once

#include <QApplication>
#include <QWidget>

class TWindowPerRun {
public:
  TWindowPerRun() = default;
  TWindowPerRun(const TWindowPerRun&) = delete;
  TWindowPerRun& operator=(const TWindowPerRun&) = delete;
  ~TWindowPerRun() { Reset(); }

  // The run's window, `width` x `height`.
  QWidget* Make(int width, int height) {
    Reset();
    FWindow = new QWidget;
    FWindow->resize(width, height);
    return FWindow;
  }
  void Reset() {
    if (!FWindow) return;
    delete FWindow;
    FWindow = nullptr;
    QApplication::processEvents();
  }

private:
  QWidget* FWindow = nullptr;
};
