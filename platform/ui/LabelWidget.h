// The label's widget: a plain widget that draws its plain text from the layout made when the label
// was measured, so the text is shaped once and not again at every paint. It shows the text as a
// QLabel with plain text, no frame, margin, indent or buddy shows it under the Fusion style, pixel
// for pixel, and tells accessibility tools what a QLabel tells them; whatever it does not lay out
// itself (wrapped, right-to-left or disabled text, tabs, underlined fonts, other styles) the
// style draws as it does for a QLabel. A QLabel costs more to make, to fill and to restyle.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

// A label's text laid out in its font, one line for each '\n'-separated line, as QLabel lays it
// out to paint it.
struct TLaidLabelText {
  QString Text;
  QFont Font;
  QTextLayout Layout;
  qreal Leading = 0;
};

// The text laid out, and the advance of each of its lines as QFontMetrics measures them; nullptr
// (and no widths) for a text QLabel changes before drawing it.
std::shared_ptr<const TLaidLabelText> LayOutLabelText(const QString& text, const QFont& font,
                                                      std::vector<int>& widths);

class QtLabelWidget : public QWidget {
public:
  explicit QtLabelWidget(QWidget* parent);
  const QString& Text() const { return FText; }
  void SetText(const QString& text);
  void SetAlignment(Qt::Alignment alignment);
  void SetWordWrap(bool wrap);
  // The label's font and its text's colours (enabled and disabled): the widget draws with them
  // itself, so its Qt palette and font need not hold them (a transparent label's never do).
  void SetLook(const QFont& font, const QColor& text, const QColor& disabledText);
  // The layout to paint from while the label's text and font are the ones it was made for.
  void SetLaidText(std::shared_ptr<const TLaidLabelText> laid) { FLaid = std::move(laid); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool Drawable(const TLaidLabelText& laid) const;
  // The brush the text is drawn with, as a QLabel with the look in its palette would take it.
  QBrush TextBrush() const;
  QString FText;
  QFont FFont;
  QColor FTextColor, FDisabledTextColor;
  Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool FWordWrap = false;
  std::shared_ptr<const TLaidLabelText> FLaid;
};
