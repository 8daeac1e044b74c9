// Painting a widget into an off-screen frame of the view's size, once per run.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

class TWidgetFrame {
public:
  TWidgetFrame(QWidget& widget, int width, int height)
      : FWidget(widget), FFrame(width, height, QImage::Format_RGB32) {}

  void Render() {
    QPainter painter(&FFrame);
    FWidget.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(FFrame.bits());
  }

private:
  QWidget& FWidget;
  QImage FFrame;
};
