#include "platform/ui/LabelWidget.h"

#include "platform/ui/LookPalette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Texts QLabel draws as they are: tabs, carriage returns and length variants it changes first,
// right-to-left text it aligns the other way, and underlines it draws after the whole line.
bool PlainLines(const QString& text, const QFont& font) {
  if (text.isEmpty() || text.isRightToLeft() || font.underline() || font.strikeOut() || font.overline())
    return false;
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar(0x9c);
  });
}

// The top of the next line, as QPainter::drawText stacks them: whole pixels, the font's leading
// between lines.
qreal NextTop(qreal bottom, qreal leading, bool first) {
  return first ? std::ceil(bottom) : std::ceil(bottom + leading);
}

} // namespace

std::shared_ptr<const TLaidLabelText> LayOutLabelText(const QString& text, const QFont& font,
                                                      std::vector<int>& widths) {
  widths.clear();
  if (!PlainLines(text, font)) return nullptr;
  auto laid = std::make_shared<TLaidLabelText>();
  laid->Text = text;
  laid->Font = font;
  laid->Leading = QFontMetricsF(font).leading();
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout& layout = laid->Layout;
  layout.setText(lines);
  layout.setFont(font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.setCacheEnabled(true); // keeps the shaped glyphs for drawing
  layout.beginLayout();
  qreal bottom = 0;
  for (bool first = true;; first = false) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(0x01000000); // never wrapped
    const qreal top = NextTop(bottom, laid->Leading, first);
    line.setPosition(QPointF(0., top));
    bottom = top + line.ascent() + line.descent();
  }
  layout.endLayout();

  if (layout.lineCount() != text.count(QLatin1Char('\n')) + 1) return nullptr;
  qsizetype start = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const qsizetype end = i + 1 < layout.lineCount() ? text.indexOf(QLatin1Char('\n'), start) : text.size();
    const QStringView part = QStringView(text).sliced(start, end - start);
    start = end + 1;
    // A line's advance leaves out its trailing blanks when another line follows.
    const bool blanksLeftOut = i + 1 < layout.lineCount() && part.endsWith(QLatin1Char(' '));
    widths.push_back(blanksLeftOut ? QFontMetrics(font).horizontalAdvance(part.toString())
                                   : qRound(layout.lineAt(i).horizontalAdvance()));
  }
  return laid;
}

namespace {

// A label's accessible face, as Qt gives its own labels: static text, named by its text.
class TLabelAccessible : public QAccessibleWidget {
public:
  explicit TLabelAccessible(QtLabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Name) {
      s = widget()->accessibleName();
      if (s.isEmpty()) s = static_cast<const QtLabelWidget*>(widget())->Text();
    }
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }
};

QAccessibleInterface* LabelAccessible(const QString& className, QObject* object) {
  // A label has no class name of its own: it is asked for as a plain widget.
  if (className != QLatin1String("QWidget")) return nullptr;
  auto* label = dynamic_cast<QtLabelWidget*>(object);
  return label ? new TLabelAccessible(label) : nullptr;
}

} // namespace

QtLabelWidget::QtLabelWidget(QWidget* parent) : QWidget(parent) {
  static const bool accessible = (QAccessible::installFactory(LabelAccessible), true);
  (void)accessible;
}

void QtLabelWidget::SetText(const QString& text) {
  if (text == FText) return;
  FText = text;
  update();
  // A QLabel tells its new name; only tools listening hear it.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void QtLabelWidget::SetAlignment(Qt::Alignment alignment) {
  alignment &= Qt::AlignVertical_Mask | Qt::AlignHorizontal_Mask;
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  update();
}

void QtLabelWidget::SetWordWrap(bool wrap) {
  if (wrap == FWordWrap) return;
  FWordWrap = wrap;
  update();
}

void QtLabelWidget::SetLook(const QFont& font, const QColor& text, const QColor& disabledText) {
  if (font == FFont && text == FTextColor && disabledText == FDisabledTextColor) return;
  FFont = font;
  FTextColor = text;
  FDisabledTextColor = disabledText;
  update();
}

QBrush QtLabelWidget::TextBrush() const {
  const QPalette::ColorRole role = foregroundRole();
  if (!IsLookTextRole(role)) return palette().brush(role);
  return QBrush(isEnabled() ? FTextColor : FDisabledTextColor);
}

bool QtLabelWidget::Drawable(const TLaidLabelText& laid) const {
  return laid.Text == FText && laid.Font == FFont && !FWordWrap && isEnabled() &&
         !(FAlignment & Qt::AlignJustify) &&
         style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void QtLabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!FLaid || !Drawable(*FLaid)) {
    // As a QLabel draws plain text (tabs expanded), through the style, in the palette a style
    // option takes from the widget; a frame of none draws nothing.
    const Qt::LayoutDirection direction = FText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int align = static_cast<int>(FAlignment) | Qt::TextExpandTabs;
    if (FWordWrap) align |= Qt::TextWordWrap;
    const int flags = static_cast<int>(QStyle::visualAlignment(direction, QFlag(align))) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QPalette pal = palette();
    SetLookText(pal, FTextColor, FDisabledTextColor);
    painter.setFont(FFont);
    style()->drawItemText(&painter, contentsRect(), flags, pal, isEnabled(), FText, foregroundRole());
    return;
  }
  // The style's item text: the palette's foreground brush, in the current colour group (the
  // palette a style option takes from the widget).
  painter.setPen(QPen(TextBrush(), painter.pen().widthF()));

  // The lines the box holds (the first one reaching its bottom is the last), aligned as a block
  // and each line within it.
  const QRectF r(contentsRect());
  const int align = static_cast<int>(FAlignment);
  const QTextLayout& layout = FLaid->Layout;
  qreal height = 0, width = 0;
  int count = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    height = NextTop(height, FLaid->Leading, i == 0) + line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
    ++count;
    if (height >= r.height()) break;
  }
  qreal top = 0, left = 0;
  if (align & Qt::AlignBottom)
    top = r.height() - height;
  else if (align & Qt::AlignVCenter)
    top = (r.height() - height) / 2;
  if (align & Qt::AlignRight)
    left = r.width() - width;
  else if (align & Qt::AlignHCenter)
    left = (r.width() - width) / 2;
  const bool clip = !r.contains(QRectF(r.x() + left, r.y() + top, width, height));
  if (clip) painter.setClipRect(r, Qt::IntersectClip);
  for (int i = 0; i < count; ++i) {
    const QTextLine line = layout.lineAt(i);
    const qreal advance = line.horizontalAdvance();
    left = 0;
    if (align & Qt::AlignRight)
      left = r.width() - advance;
    else if (align & Qt::AlignHCenter)
      left = (r.width() - advance) / 2;
    line.draw(&painter, QPointF(r.x() + left, r.y() + top));
  }
}
