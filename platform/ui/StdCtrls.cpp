#include "platform/ui/StdCtrls.h"

#include "platform/ui/EditBoxWidget.h"
#include "platform/ui/GraphicsQt.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/LabelWidget.h"
#include "platform/ui/ListTypeAhead.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/StandInPopupPress.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool SameText(std::string_view a, std::string_view b) {
  return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) == 0;
}

void SetBaseColor(QWidget* w, TColor color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, ToQColor(color));
  w->setPalette(pal);
}

Qt::Alignment HorizontalAlignment(TAlignment alignment) {
  return alignment == taCenter         ? Qt::AlignHCenter
         : alignment == taRightJustify ? Qt::AlignRight
                                       : Qt::AlignLeft;
}

QChar WithCharCase(QChar ch, TEditCharCase charCase) {
  return charCase == ecUpperCase ? ch.toUpper() : charCase == ecLowerCase ? ch.toLower() : ch;
}

// Typed letters become capitals or small letters as the char case asks.
void ApplyCharCase(TMessage& M, TEditCharCase charCase) {
  if (M.Msg != WM_CHAR || charCase == ecNormal) return;
  M.WParam = WithCharCase(QChar(static_cast<char16_t>(M.WParam)), charCase).unicode();
}

// A button's focus states: a button (other than a radio button) has the focus.
bool IsButtonClass(const TControl* c) {
  if (!c) return false;
  std::string name = c->ClassName();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return name.find("BUTTON") != std::string::npos && name.find("RADIOBUTTON") == std::string::npos;
}

// Refuses an edit that makes the text longer than the limit (typing, pasting); text set by code
// stays as given. With a filter, what the user inserts other than by typing (pasting, dropping)
// passes through it; the filter hands back typed text and text set by code unchanged. The line
// edit holds the new text while validating, so the text before the change is kept here.
class TEditValidator : public QValidator {
public:
  using TFilter = std::function<QString(const QString&)>;
  TEditValidator(QLineEdit* edit, int maxLength, TFilter filter)
      : QValidator(edit), FMax(maxLength), FFilter(std::move(filter)), FPrevious(edit->text()) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      FPrevious = text;
      FFiltered.reset();
    });
  }
  State validate(QString& input, int& pos) const override {
    // The line edit validates the text it was handed back once more; that text is filtered already.
    if (FFilter && !(FFiltered && input == *FFiltered)) {
      const qsizetype before = FPrevious.size(), after = input.size();
      qsizetype head = 0, tail = 0;
      while (head < before && head < after && FPrevious[head] == input[head])
        ++head;
      while (tail < before - head && tail < after - head &&
             FPrevious[before - 1 - tail] == input[after - 1 - tail])
        ++tail;
      const QString inserted = input.mid(head, after - head - tail);
      if (!inserted.isEmpty()) {
        const QString kept = FFilter(inserted);
        if (kept != inserted) {
          input = input.left(head) + kept + input.right(tail);
          pos = static_cast<int>(head + kept.size());
          FFiltered = input;
        }
      }
    }
    if (FMax > 0 && input.size() > FPrevious.size() && CharCount(input) > FMax) return Invalid;
    return Acceptable;
  }

private:
  int FMax;
  TFilter FFilter;
  QString FPrevious;
  mutable std::optional<QString> FFiltered;
};

void SetLengthLimit(QLineEdit* edit, int maxLength, TEditValidator::TFilter filter = {}) {
  delete edit->validator();
  edit->setValidator(maxLength > 0 || filter ? new TEditValidator(edit, maxLength, std::move(filter))
                                             : nullptr);
}

// List controls expand a TAB to the next stop; the stops lie eight average characters apart.
qreal TabStopDistance(const QFontMetrics& fm) {
  static const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (fm.horizontalAdvance(Alphabet) / 26 + 1) / 2;
  return 8.0 * std::max(1, average);
}

QTextOption TabbedTextOption(const QFontMetrics& fm, Qt::Alignment alignment) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(TabStopDistance(fm));
  return option;
}

int TabbedTextWidth(const QFontMetrics& fm, const QString& text) {
  return fm.size(Qt::TextSingleLine | Qt::TextExpandTabs, text, static_cast<int>(TabStopDistance(fm)))
      .width();
}

// A combo box's items show their first TAB as a column stop, where the widest text in front of a
// TAB among the items ends, one blank further on: the texts after it line up, and so do texts
// that put a blank where others have the TAB. 0 when no item holds a TAB.
// Measured in fractions of a pixel, as the text is laid out, so that a blank after the widest
// text lands where the column does.
qreal TabColumn(const QStringList& items, const QFont& font) {
  const QFontMetricsF fm(font);
  qreal widest = -1;
  for (const QString& text : items)
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
      widest = std::max(widest, fm.horizontalAdvance(text.left(tab)));
  return widest < 0 ? 0 : widest + fm.horizontalAdvance(QLatin1Char(' '));
}

QTextOption ColumnTextOption(const QFontMetrics& fm, qreal column, Qt::Alignment alignment) {
  QTextOption option = TabbedTextOption(fm, alignment);
  if (column > 0) option.setTabArray({column});
  return option;
}

int ColumnTextWidth(const QFontMetrics& fm, qreal column, const QString& text) {
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (column <= 0 || tab < 0) return TabbedTextWidth(fm, text);
  return static_cast<int>(std::ceil(column)) + TabbedTextWidth(fm, text.mid(tab + 1));
}

int ItemTextMargin(const QWidget* w) {
  return w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

// Draws item texts of list views with their TABs expanded to the list's tab stops, or with the
// first TAB at the column the list gives.
// Items are at least as wide as the list's scroll width where it gives one.
class TTabbedItemDelegate : public QStyledItemDelegate {
public:
  using TColumn = std::function<qreal()>;
  using TMinWidth = std::function<int()>;
  explicit TTabbedItemDelegate(QObject* parent, TColumn column = {}, TMinWidth minWidth = {})
      : QStyledItemDelegate(parent), FColumn(std::move(column)), FMinWidth(std::move(minWidth)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!opt.text.contains(QLatin1Char('\t'))) return QStyledItemDelegate::paint(painter, option, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    const int margin = w ? ItemTextMargin(w) : 3;
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    painter->setClipRect(r);
    painter->drawText(QRectF(r), text,
                      ColumnTextOption(opt.fontMetrics, Column(), Qt::AlignLeft | Qt::AlignVCenter));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (opt.text.contains(QLatin1Char('\t'))) {
      const int margin = opt.widget ? ItemTextMargin(opt.widget) : 3;
      size.setWidth(ColumnTextWidth(opt.fontMetrics, Column(), opt.text) + 2 * margin + 2);
    }
    if (FMinWidth) size.setWidth(std::max(size.width(), FMinWidth()));
    return size;
  }

private:
  qreal Column() const { return FColumn ? FColumn() : 0; }
  TColumn FColumn;
  TMinWidth FMinWidth;
};

} // namespace

// Outside the unnamed namespace: the box is a friend of its control.
class QtComboBox : public QComboBox {
public:
  explicit QtComboBox(TComboBox* owner) : FOwner(owner) {
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { FColumn.reset(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { FColumn.reset(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { FColumn.reset(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { FColumn.reset(); });
  }
  // The column of the items' first TAB in the box's font (see TabColumn), kept until the items or
  // the font change.
  qreal Column() {
    if (!FColumn) {
      QStringList items;
      for (int i = 0; i < count(); ++i)
        items << itemText(i);
      FColumn = TabColumn(items, font());
    }
    return *FColumn;
  }
  // The list view and its pop-up are made on first use: most boxes of a window are never opened.
  QAbstractItemView* List() {
    if (!FListReady) {
      FListReady = true;
      view()->setItemDelegate(new TTabbedItemDelegate(view(), [this] { return Column(); }));
      if (QWidget* popup = view()->parentWidget()) popup->setFont(font());
    }
    return view();
  }
  bool ListShown() const { return FListReady && view()->isVisible(); }
  // The item the box shows: with an edit part the one its text names (in any case), if any.
  int ItemShown() const {
    return isEditable() ? findText(currentText(), Qt::MatchFixedString) : currentIndex();
  }
  void showPopup() override {
    FOwner->DropDown();
    List()->setMinimumWidth(PopupWidth());
    // Opening the list changes nothing the box shows or tells. On a display the edit part loses the
    // focus to the list, and the widget would take the item its text names as if it were picked.
    const int index = currentIndex();
    const QString shown = currentText();
    FOwner->FSilent = true;
    QComboBox::showPopup();
    FOwner->FSilent = false;
    if (currentIndex() != index || currentText() != shown) FOwner->ShowSilently(index, shown);
    // Installed (again) after the pop-up's own filters, so the list's keys and presses come here
    // first.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    if (QWidget* popup = view()->parentWidget()) popup->installEventFilter(this);
    Opened();
    if (!FOwner->FDropDownRight) return;
    // Sideways only: width, height and top stay as the box placed them.
    QWidget* popup = view()->parentWidget();
    const int right = mapToGlobal(QPoint(width(), 0)).x();
    const QRect list = ShownList();
    if (popup && list.right() + 1 != right) popup->move(popup->x() + right - (list.right() + 1), popup->y());
  }
  // The list's own rectangle on the screen, inside the frame of its pop-up.
  QRect ShownList() { return QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size()); }
  // The open list's screen rectangle, or the one opening it would give.
  QRect PopupGeometry() {
    if (ListShown()) return ShownList();
    const int width = PopupWidth();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const int rows = std::max(1, std::min(count(), maxVisibleItems()));
    const int row = count() > 0 ? List()->sizeHintForRow(0) : height();
    const int left = FOwner->FDropDownRight ? below.x() + this->width() - width : below.x();
    return QRect(left, below.y(), width, rows * row + 2 * view()->frameWidth());
  }
  // The open list is as wide as its longest item needs, never narrower than the box.
  int PopupWidth() {
    List();
    int widest = 0;
    QStyleOptionViewItem option;
    option.initFrom(view());
    option.font = view()->font();
    option.fontMetrics = QFontMetrics(option.font);
    for (int i = 0; i < count(); ++i)
      widest = std::max(widest, view()->itemDelegate()->sizeHint(option, model()->index(i, 0)).width());
    if (count() > maxVisibleItems()) widest += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max({width(), widest + 2 * view()->frameWidth(), FOwner->LeastDroppedWidth()});
  }
  void hidePopup() override {
    if (!ListShown() || FEnding) return QComboBox::hidePopup();
    {
      const TEnding ending(FEnding);
      Settle();
      QComboBox::hidePopup();
    }
    // The toolkit's own pick of a row clicked comes after the list has gone, from the row its view
    // has chosen: the item taken, whatever the handlers did to the items meanwhile.
    if (FOwner->FListKept && currentIndex() >= 0) SetListChoice(currentIndex());
    FOwner->CloseUp();
  }
  // The stand-in list closes as the shown one does.
  void CloseStandIn() {
    if (FEnding) {
      FOwner->FHeadlessDropped = false;
      return;
    }
    {
      const TEnding ending(FEnding);
      Settle();
    }
    FOwner->FHeadlessDropped = false;
    FOwner->CloseUp();
  }

  // How an open list ends. Every road a person closes it by keeps the item it chose (Enter, Tab,
  // F4, Alt+Up, a click on an item) or drops it (Esc, a press outside it); the program closing it
  // changes nothing.
  enum class TListEnd { Plain, Keep, Drop };
  void EndList(TListEnd end) {
    FEnd = end;
    FOwner->SetDroppedDown(false);
    FEnd = TListEnd::Plain;
  }
  // Just before the list goes. Looking through an open list chooses nothing: the box has shown
  // what it showed at opening all along and told nobody of the list's moves. Kept, the box takes
  // the item the list shows as chosen (the one a key reached or the mouse highlights) and tells
  // of it once, if it is another; dropped or closed by the program, it stays as it is. What the
  // handlers then do to the box (hide it, disable it, refill it, close its form) closes the list
  // once more from inside: that only closes it, so the item taken stays and is told of once.
  void Settle() {
    const TListEnd end = std::exchange(FEnd, TListEnd::Plain);
    FOwner->FListKept = end == TListEnd::Keep;
    if (end == TListEnd::Keep) {
      if (const int choice = ListChoice(); choice >= 0) FOwner->SelectByUser(choice);
      return;
    }
    // Nothing the list did reaches the box; should the widget have moved it, it goes back unheard.
    if (currentIndex() != FOpenedIndex || currentText() != FOpenedText)
      FOwner->ShowSilently(FOpenedIndex, FOpenedText);
  }
  // The program changed what the box shows while its list is open: the list chooses it, and a
  // dropped list leaves it.
  void ShownByProgram() {
    FOpenedIndex = currentIndex();
    FOpenedText = currentText();
    const int shown = ItemShown();
    SetListChoice(shown);
  }
  // The list opens at the item the box shows; the keys move on from there, and type-ahead starts
  // afresh: letters typed in an earlier opening are no part of what is typed in this one.
  void Opened() {
    FOpenedIndex = currentIndex();
    FOpenedText = currentText();
    FEnd = TListEnd::Plain;
    FTypeAhead.Reset();
    const int shown = ItemShown();
    List()->selectionModel()->setCurrentIndex(shown >= 0 ? model()->index(shown, modelColumn())
                                                         : QModelIndex(),
                                              QItemSelectionModel::ClearAndSelect);
  }
  // Down and Up move the choice by one item, PageDown and PageUp by the rows the open list shows
  // less one; never past the list's ends.
  void MoveListChoice(std::uint16_t key) {
    const int from = ListChoice();
    const int page = std::max(1, std::min(count(), maxVisibleItems()) - 1);
    int to = 0;
    if (from >= 0) {
      switch (key) {
      case VK_DOWN:
        to = from + 1;
        break;
      case VK_UP:
        to = from - 1;
        break;
      case VK_NEXT:
        to = from + page;
        break;
      default:
        to = from - page;
        break;
      }
    }
    SetListChoice(std::clamp(to, 0, count() - 1));
  }
  // The open list's keys, after the box's own key handling left them: F4 alone, Alt+Down and
  // Alt+Up open and close it (without a list window the box stands in for its list); while it is
  // open Down, Up, PageDown and PageUp move its choice, Enter closes it on the choice and Esc
  // closes it without. F4 with another modifier (Alt+F4, Ctrl+F4) drops the list and goes on as
  // it does with the list closed: Alt+F4 closes the window.
  bool ListKey(std::uint16_t key, TShiftState shift) {
    const TShiftState held = shift & (ssShift | ssAlt | ssCtrl);
    if ((key == VK_F4 && held == 0) || ((held & ssAlt) && (key == VK_DOWN || key == VK_UP))) {
      if (FOwner->DroppedDown())
        EndList(TListEnd::Keep);
      else
        FOwner->SetDroppedDown(true);
      return true;
    }
    if (!FOwner->DroppedDown()) return false;
    switch (key) {
    case VK_F4:
      EndList(TListEnd::Drop);
      return false;
    case VK_DOWN:
    case VK_UP:
    case VK_NEXT:
    case VK_PRIOR:
      if (count() > 0) MoveListChoice(key);
      return true;
    case VK_RETURN:
      EndList(TListEnd::Keep);
      return true;
    case VK_ESCAPE:
      EndList(TListEnd::Drop);
      return true;
    default:
      return false;
    }
  }
  // The stand-in list opens at the item the box shows, and a press closes it without a pick.
  void StandIn() {
    Opened();
    if (FStandInPress || !QCoreApplication::instance()) return;
    FStandInPress = new TStandInPopupPress(
        this, [this] { return FOwner->FHeadlessDropped; }, [this] { EndList(TListEnd::Drop); });
  }
  // The item the list has chosen (-1: none): its view's, shown or standing in.
  int ListChoice() {
    const QModelIndex chosen = List()->currentIndex();
    return chosen.isValid() ? chosen.row() : -1;
  }
  void SetListChoice(int choice) {
    List()->setCurrentIndex(choice >= 0 ? model()->index(choice, modelColumn()) : QModelIndex());
  }
  // The keys the box takes from its open list; the list keeps the others.
  static bool BoxTakesListKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
      return true;
    default:
      return false;
    }
  }
  // While the list stands in headless it has the keyboard, as the shown list has: the keys the
  // box takes from it go the box's way; every other key, and the characters of a key that went
  // down while it was open, go to the list alone (they move its choice, as type-ahead does), and
  // the releases too while it is open. True when the message went to the list.
  bool StandInListKey(TMessage& M) {
    const auto vk = static_cast<std::uint16_t>(M.WParam);
    const auto shift = ShiftOfKeyData(M.LParam);
    switch (M.Msg) {
    case CN_KEYDOWN:
      FKeyWhileOpen = FOwner->FHeadlessDropped;
      FKeyForList = FKeyWhileOpen && !BoxTakesListKey(QtKeyFromVirtualKey(vk));
      return FKeyForList;
    case WM_KEYDOWN:
      if (!FKeyForList) return false;
      ToList(vk, shift);
      return true;
    case CN_CHAR:
    case WM_CHAR:
      if (!FKeyWhileOpen) return false;
      if (FKeyForList && M.Msg == WM_CHAR && vk >= 32 && vk != 127) TypeAhead(QString(QChar(vk)));
      return true;
    case CN_KEYUP:
    case WM_KEYUP:
      if (!FOwner->FHeadlessDropped) return false;
      M.Result = 1;
      return true;
    default:
      return false;
    }
  }

  // A key the list keeps goes to it: it moves the list's choice only.
  void ToList(std::uint16_t vk, TShiftState shift) { SendNativeKey(List(), true, vk, shift, QString()); }
  // A character typed into the open list moves its choice as type-ahead does.
  void TypeAhead(const QString& text) {
    const int found = FTypeAhead.Find(text, ListChoice(), count(), [this](int i) { return itemText(i); });
    if (found >= 0) SetListChoice(found);
  }

protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Show) FOwner->Box();
    // A box that goes closes its list, the one standing in too.
    if (event->type() == QEvent::Hide && FOwner->FHeadlessDropped) FOwner->SetDroppedDown(false);
    return QComboBox::event(event);
  }
  // The shown list has the keyboard; the keys that move in it or close it go the box's own way
  // first, as they do while the list stands in headless: the box's key handling sees them (an
  // editor learns of the Enter or Esc that ends it) and leaves the rest to ListKey. The keys the
  // list keeps go to it here, so the box follows the choice they move to. A release on an item
  // picks it and a press outside the list drops the choice: the box settles as the pop-up closes.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!FListReady || !ListShown()) return QComboBox::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && watched == view()->viewport()) {
      const QModelIndex item = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      FEnd = item.isValid() && (item.flags() & Qt::ItemIsEnabled) ? TListEnd::Keep : TListEnd::Plain;
    } else if (type == QEvent::MouseButtonPress && watched == view()->parentWidget()) {
      FEnd = TListEnd::Drop;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::KeyPress) {
      FEnd = TListEnd::Plain;
    }
    const bool press = type == QEvent::KeyPress;
    if ((!press && type != QEvent::ShortcutOverride) || watched != view())
      return QComboBox::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (!BoxTakesListKey(k->key())) {
      if (!press) return QComboBox::eventFilter(watched, event);
      const QString text = k->text();
      if (!text.isEmpty() && text.front().isPrint() &&
          !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        TypeAhead(text);
      else
        static_cast<QObject*>(view())->event(event);
      return true;
    }
    // The key is not taken as a shortcut first: it comes as a press.
    if (!press) {
      event->accept();
      return true;
    }
    DeliverKeyPress(FOwner, VirtualKeyFromQt(k->key(), k->modifiers()), ShiftFromQt(k->modifiers()), {},
                    false);
    return true;
  }
  // The box would make its list only to hand it the new font; a list made later takes the font then.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) FColumn.reset();
    if (event->type() == QEvent::FontChange && !FListReady) return QWidget::changeEvent(event);
    QComboBox::changeEvent(event);
  }
  // A list without an edit part draws its own text: a TAB goes to the items' column, and while the box
  // has the focus its text stands on the highlight, as the system's lists mark the focus.
  void paintEvent(QPaintEvent* event) override {
    NativePaint(event);
    if (!FOwner->PaintsOver()) return;
    QPainter painter(this);
    if (!FOverCanvas) FOverCanvas = std::make_unique<TCanvas>();
    FOverCanvas->Font().Assign(FOwner->Font());
    TCanvasBinding bind(*FOverCanvas, painter);
    FOwner->PaintOver(*FOverCanvas);
  }
  void NativePaint(QPaintEvent* event) {
    if (isEditable()) return QComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString text = opt.currentText;
    opt.currentText.clear();
    opt.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const bool enabled = isEnabled();
    QColor pen = palette().color(enabled ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText);
    if (hasFocus() && enabled) {
      painter.fillRect(field.adjusted(1, 1, -1, -1), ToQColor(clHighlight));
      pen = ToQColor(clHighlightText);
    }
    painter.setPen(pen);
    painter.setClipRect(field);
    const QRect textRect = field.adjusted(3, 0, -2, 0);
    painter.drawText(QRectF(textRect), text,
                     ColumnTextOption(fontMetrics(), Column(), Qt::AlignLeft | Qt::AlignVCenter));
  }

private:
  std::unique_ptr<TCanvas> FOverCanvas;
  TComboBox* FOwner;
  bool FListReady = false;
  std::optional<qreal> FColumn;
  // The key going down came while the stand-in list was open; and the list keeps it.
  bool FKeyWhileOpen = false;
  bool FKeyForList = false;
  TStandInPopupPress* FStandInPress = nullptr;
  TListTypeAhead FTypeAhead;
  // What the box showed when the list opened.
  int FOpenedIndex = -1;
  QString FOpenedText;
  // How the list now closing ends (a person's road, or the program's).
  TListEnd FEnd = TListEnd::Plain;
  // The list is ending: its item is being taken and told of.
  bool FEnding = false;
  struct TEnding {
    explicit TEnding(bool& ending) : Ending(ending) { Ending = true; }
    ~TEnding() { Ending = false; }
    TEnding(const TEnding&) = delete;
    TEnding& operator=(const TEnding&) = delete;
    bool& Ending;
  };
};

namespace {

class QtCheckBox : public QCheckBox {
public:
  explicit QtCheckBox(TCheckBox* owner) : FOwner(owner) {}

protected:
  // The focus is a dotted frame around the caption, shown whenever the box has the focus.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const bool focused = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_CheckBox, opt);
    if (!focused) return;
    QRect frame = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &opt, this);
    frame = frame.intersected(rect().adjusted(0, 0, -1, -1));
    QPen pen(palette().color(QPalette::WindowText), 1, Qt::CustomDashLine);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }

  // Unchecked, checked, then grayed when allowed: the order the control's Toggle uses.
  void nextCheckState() override { FOwner->Toggle(); }

private:
  TCheckBox* FOwner;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Items

void TControlItems::Own() const {
  if (FStatic.empty()) return;
  FItems.assign(FStatic.begin(), FStatic.end());
  FStatic = {};
}

std::string TControlItems::Strings(int index) const {
  return std::string(View(index));
}

std::string_view TControlItems::View(int index) const {
  if (index < 0 || index >= Count()) return {};
  const auto i = static_cast<std::size_t>(index);
  return FStatic.empty() ? std::string_view(FItems[i]) : FStatic[i];
}

void TControlItems::SetStrings(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  Own();
  FItems[static_cast<std::size_t>(index)] = text;
  Changed();
}

TObject* TControlItems::Objects(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FObjects[static_cast<std::size_t>(index)];
}

void TControlItems::SetObjects(int index, TObject* object) {
  if (index < 0 || index >= Count()) return;
  FObjects[static_cast<std::size_t>(index)] = object; // no look changes: nothing to show
}

int TControlItems::Add(const std::string& text) {
  return AddObject(text, nullptr);
}

int TControlItems::AddObject(const std::string& text, TObject* object) {
  Own();
  FItems.push_back(text);
  FObjects.push_back(object);
  Changed();
  return Count() - 1;
}

void TControlItems::Insert(int index, const std::string& text) {
  InsertObject(index, text, nullptr);
}

void TControlItems::InsertObject(int index, const std::string& text, TObject* object) {
  index = std::clamp(index, 0, Count());
  Own();
  FItems.insert(FItems.begin() + index, text);
  FObjects.insert(FObjects.begin() + index, object);
  Changed();
}

void TControlItems::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  Own();
  FItems.erase(FItems.begin() + index);
  FObjects.erase(FObjects.begin() + index);
  Changed();
}

void TControlItems::Clear() {
  FStatic = {};
  FItems.clear();
  FObjects.clear();
  Changed();
}

int TControlItems::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(View(i), text)) return i;
  return -1;
}

void TControlItems::Assign(const std::vector<std::string>& items) {
  Assign(std::vector<std::string>(items));
}

void TControlItems::Assign(std::vector<std::string>&& items) {
  FStatic = {};
  FItems = std::move(items);
  FObjects.assign(FItems.size(), nullptr);
  Changed();
}

void TControlItems::AssignStatic(std::span<const std::string_view> texts) {
  FItems.clear();
  FStatic = texts;
  FObjects.assign(texts.size(), nullptr);
  Changed();
}

void TControlItems::SortItems(const std::function<bool(const std::string&, const std::string&)>& less) {
  Own();
  std::vector<std::size_t> order(FItems.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return less(FItems[a], FItems[b]); });
  std::vector<std::string> items;
  std::vector<TObject*> objects;
  for (std::size_t i : order) {
    items.push_back(std::move(FItems[i]));
    objects.push_back(FObjects[i]);
  }
  FItems = std::move(items);
  FObjects = std::move(objects);
}

std::string TControlItems::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    out += View(i);
    out += '\n';
  }
  return out;
}

void TControlItems::SetText(const std::string& text) {
  std::vector<std::string> items;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      items.push_back(line);
      line.clear();
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += ch;
    }
  }
  if (!line.empty()) items.push_back(line);
  Assign(items);
}

void TControlItems::EndUpdate() {
  if (FUpdating > 0 && --FUpdating == 0) Changed();
}

void TControlItems::Changed() {
  if (FUpdating == 0 && FOnChange) FOnChange();
}

// ---------------------------------------------------------------------------------------------
// Label

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  DeferWidget();
  SetBounds(0, 0, 65, 17);
  ApplyText();
}

QWidget* TLabel::CreateWidget() {
  return new QtLabelWidget(NewWidgetParent());
}

void TLabel::WidgetCreated() {
  ApplyText();
  PassLaidText();
}

void TLabel::PassLaidText() {
  if (HasWidget()) static_cast<QtLabelWidget*>(Widget())->SetLaidText(FMeasured.Laid);
}

bool TLabel::ShowsWithWindow() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

std::string TLabel::ShownText() const {
  std::string text = GetText();
  if (FShowAccelChar && text.find('&') != std::string::npos) return StripHotkey(text);
  return text; // most texts have no marks: no second copy
}

void TLabel::ApplyText() {
  if (HasWidget()) {
    auto* l = static_cast<QtLabelWidget*>(Widget());
    l->SetText(Q(ShownText()));
    Qt::Alignment align = HorizontalAlignment(FAlignment);
    align |= FLayout == tlCenter ? Qt::AlignVCenter : FLayout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    l->SetAlignment(align);
    l->SetWordWrap(FWordWrap);
  }
  AdjustBounds();
}

void TLabel::SetTextNative(std::string text) {
  TGraphicControl::SetTextNative(std::move(text));
  ApplyText();
}

void TLabel::ApplyLook() {
  if (!HasWidget()) return TGraphicControl::ApplyLook();
  // The widget draws the text in the label's font and colours itself; only a label that fills
  // its background gives Qt its colour (and with it its font), as other controls do.
  const bool fills = !FTransparent && !ParentColor();
  if (fills) TGraphicControl::ApplyLook();
  static_cast<QtLabelWidget*>(Widget())->SetLook(ToQFont(Font(), true), ToQColor(Font().Color()),
                                                 ToQColor(clGrayText));
  Widget()->setAutoFillBackground(fills);
  AdjustBounds();
}

void TLabel::LookDeferred() {
  AdjustBounds();
}

std::vector<TLabel::TMeasured>& TLabel::EmptyLines() {
  static std::vector<TMeasured> lines;
  return lines;
}

bool TLabel::TMeasured::Holds(const TFont& font, const std::string& text, bool wordWrap,
                              int wrapWidth) const {
  // The numbers first: they tell most differences before any text is compared.
  return Valid && FontHeight == font.Height() && FontStyle == font.Style() && FontPitch == font.Pitch() &&
         WordWrap == wordWrap && (!wordWrap || WrapWidth == wrapWidth) && Text.size() == text.size() &&
         FontName == font.Name() && Text == text;
}

bool TLabel::MeasureCanWait() const {
  return !HasWidget() && Align() == alNone && Anchors() == (akLeft | akTop) && !OnResize;
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || FAdjusting) return;
  // Most labels belong to windows that start hidden, and many are never shown: shaping their
  // texts waits until their bounds are read or their widget is made. Nothing can tell meanwhile:
  // the measured size depends only on the font, the text and the wrapping at that time (a
  // right-aligned label keeps its right edge whatever the sizes between).
  if (MeasureCanWait()) return MarkSizePending();
  SettleSize();
  Measure();
}

void TLabel::SettlePendingSize() {
  // As if measured when asked: no OnResize could have heard it then.
  FSettling = true;
  Measure();
  FSettling = false;
}

bool TLabel::PendingSizeKeepsLeft() const {
  return FAlignment != taRightJustify || FWordWrap; // as Measure places it
}

void TLabel::Measure() {
  if (!FAutoSize || FAdjusting) return;
  FAdjusting = true;
  // Shaping the text is the costly part: it is measured again only when the font, the text or
  // the wrapping changed. The control's font is what the widget shows, or will once it is first
  // shown; its colour plays no part in the size.
  const TFont& font = Font();
  const std::string shown = ShownText();
  TMeasured& m = FMeasured;
  if (!m.Holds(font, shown, FWordWrap, Width())) {
    auto& empty = EmptyLines();
    auto known = std::find_if(empty.begin(), empty.end(),
                              [&](const TMeasured& e) { return e.Holds(font, shown, FWordWrap, Width()); });
    if (known != empty.end()) {
      m = *known;
    } else {
      const QFont qfont = ToQFont(font, true);
      QFontMetrics fm(qfont);
      QString text = Q(shown);
      if (text.isEmpty()) text = " ";
      int w = 0, h = 0;
      std::shared_ptr<const TLaidLabelText> laid;
      if (FWordWrap) {
        w = Width();
        h = fm.boundingRect(QRect(0, 0, std::max(1, w), 100000), Qt::TextWordWrap, text).height();
      } else {
        // A label about to show measures its lines as its widget lays them out to paint them:
        // shaped once for both. (A layout costs a third more than measuring alone, so labels of
        // hidden windows only measure.) One width a line.
        std::vector<int> widths;
        if (ShowsWithWindow() && !shown.empty()) laid = LayOutLabelText(text, qfont, widths);
        if (!laid)
          for (const QString& line : text.split('\n'))
            widths.push_back(fm.horizontalAdvance(line));
        w = *std::max_element(widths.begin(), widths.end());
        h = fm.height() * static_cast<int>(widths.size());
      }
      m = {true, font.Name(), font.Height(), font.Style(), font.Pitch(), shown, FWordWrap, Width(),
           w,    h,           laid};
      if (shown.empty() && !FWordWrap) {
        constexpr std::size_t kept = 8;
        if (empty.size() == kept) empty.erase(empty.begin());
        empty.push_back(m);
      }
    }
    PassLaidText();
  }
  int left = Left();
  if (FAlignment == taRightJustify && !FWordWrap) left = Left() + Width() - m.Width;
  SetBounds(left, Top(), m.Width, m.Height);
  FAdjusting = false;
}

void TLabel::Resize() {
  if (FWordWrap) AdjustBounds();
  if (!FSettling) TGraphicControl::Resize();
}

// The size waiting to be measured is measured with the settings it was asked under first: the
// auto-size switch, the wrapping and the alignment decide how the next size follows from it.
void TLabel::SetAutoSize(bool autoSize) {
  SettleSize();
  FAutoSize = autoSize;
  AdjustBounds();
}
void TLabel::SetWordWrap(bool wrap) {
  SettleSize();
  FWordWrap = wrap;
  ApplyText();
}
void TLabel::SetAlignment(TAlignment alignment) {
  SettleSize();
  FAlignment = alignment;
  ApplyText();
}
void TLabel::SetLayout(TTextLayout layout) {
  FLayout = layout;
  ApplyText();
}
void TLabel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  ApplyLook();
}
void TLabel::SetShowAccelChar(bool show) {
  FShowAccelChar = show;
  ApplyText();
}

void TLabel::WndProc(TMessage& M) {
  if (M.Msg == CM_DIALOGCHAR && FFocusControl && FShowAccelChar && Enabled() &&
      IsAccel(static_cast<WideChar>(M.WParam), GetText()) && FFocusControl->CanFocus()) {
    FFocusControl->SetFocus();
    M.Result = 1;
    return;
  }
  TGraphicControl::WndProc(M);
}

// ---------------------------------------------------------------------------------------------
// Edit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  DeferWidget();
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
  SetMaxLength(0);
}

TEdit::~TEdit() {
  // On its way out the control's base takes the focus from the box, and the box checks its text
  // with its validator once more: the typed-text filter would then reach into an edit already
  // gone. The box keeps no validator from here on.
  if (HasWidget())
    if (QLineEdit* line = EditBoxOf(this).lineEdit()) SetLengthLimit(line, 0);
}

QWidget* TEdit::CreateWidget() {
  auto* e = new QLineEdit;
  e->setFocusPolicy(Qt::StrongFocus);
  e->setMaxLength(32767);
  return e;
}

void TEdit::WidgetCreated() {
  // The box takes the text kept so far (the box's own text: with a mask, the formatted one).
  auto* e = static_cast<QLineEdit*>(Widget());
  e->setText(Q(TWinControl::GetText()));
  e->setCursorPosition(0);
  QObject::connect(e, &QLineEdit::textChanged, [this] { Change(); });
  SetMaxLength(FMaxLength);
  if (FReadOnly) e->setReadOnly(true);
  if (FPasswordChar) e->setEchoMode(QLineEdit::Password);
  if (FAlignment != taLeftJustify) e->setAlignment(HorizontalAlignment(FAlignment) | Qt::AlignVCenter);
  if (FBorderStyle == bsNone) e->setFrame(false);
}

std::string TEdit::GetText() const {
  if (!HasWidget() && !IsMasked()) {
    // Plain ASCII reads back from the box as it went in: no trip through Qt's text.
    std::string kept = TWinControl::GetText();
    if (std::all_of(kept.begin(), kept.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return kept;
  }
  QString text = HasWidget() ? EditBoxOf(this).text() : Q(TWinControl::GetText());
  if (IsMasked()) return QString::fromStdU16String(FMask.Value(text.toStdU16String())).toStdString();
  return text.toStdString();
}

void TEdit::SetTextNative(std::string text) {
  if (!HasWidget()) {
    // As the box would: it holds the formatted text, and any change of it is a change.
    if (IsMasked()) text = QString::fromStdU16String(FMask.Format(Q(text).toStdU16String())).toStdString();
    if (text == StoredText()) return;
    TWinControl::SetTextNative(std::move(text));
    const bool setting = std::exchange(FSettingText, true);
    Change();
    FSettingText = setting;
    return;
  }
  QtEditBox e = EditBoxOf(this);
  const bool setting = std::exchange(FSettingText, true);
  if (IsMasked())
    e.setText(QString::fromStdU16String(FMask.Format(Q(text).toStdU16String())));
  else
    e.setText(Q(text));
  FSettingText = setting;
  e.setCursorPosition(0);
}

void TEdit::ApplyLook() {
  TWinControl::ApplyLook();
  if (!HasWidget()) return;
  QWidget* e = Widget();
  // A box the user cannot change stands on the button face, unless it was given a colour of its own.
  const bool plain = Color() == clWindow;
  const bool readOnly = EditBoxOf(this).isReadOnly();
  QPalette pal = e->palette();
  const QColor base = ToQColor(Color());
  const QColor face = ToQColor(clBtnFace);
  pal.setColor(QPalette::Active, QPalette::Base, plain && readOnly ? face : base);
  pal.setColor(QPalette::Inactive, QPalette::Base, plain && readOnly ? face : base);
  pal.setColor(QPalette::Disabled, QPalette::Base, plain ? face : base);
  e->setPalette(pal);
}

void TEdit::SetMaxLength(int length) {
  FMaxLength = std::max(0, length);
  if (!HasWidget()) return;
  // Pasted or dropped text goes through the key handler and the letter case, a character at a
  // time, as if it were typed.
  if (QLineEdit* line = EditBoxOf(this).lineEdit())
    SetLengthLimit(line, FMaxLength, [this](const QString& inserted) {
      if (FKeyed || FSettingText || !CanFire()) return inserted;
      return QString::fromStdU16String(ThroughKeyHandler(inserted.toStdU16String()));
    });
}

std::u16string TEdit::ThroughKeyHandler(const std::u16string& text) {
  std::u16string kept;
  TForm* form = GetParentForm(this);
  for (std::size_t i = 0; i < text.size(); ++i) {
    WideChar ch = text[i];
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    KeyPress(ch);
    if (ch != 0) kept += WithCharCase(QChar(ch), FCharCase).unicode();
    // A key that moved the focus on (the octet boxes' ".") sends the rest where typing would go.
    if (!form || form->ActiveControl() == focused) continue;
    if (auto* next = dynamic_cast<TEdit*>(form->ActiveControl()); next && next != this) {
      if (i + 1 < text.size()) next->InsertAsTyped(text.substr(i + 1));
      break;
    }
  }
  return kept;
}

bool TEdit::ReadOnly() const {
  return HasWidget() ? EditBoxOf(this).isReadOnly() : FReadOnly;
}
void TEdit::SetReadOnly(bool readOnly) {
  FReadOnly = readOnly;
  if (!HasWidget()) return;
  EditBoxOf(this).setReadOnly(readOnly);
  ApplyLook();
}

void TEdit::SetPasswordChar(WideChar ch) {
  FPasswordChar = ch;
  if (HasWidget()) EditBoxOf(this).setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

int TEdit::SelStart() const {
  QtEditBox e = EditBoxOf(this);
  return CharPosOfUnit(e.text(), e.hasSelectedText() ? e.selectionStart() : e.cursorPosition());
}

void TEdit::SetSelStart(int start) {
  QtEditBox e = EditBoxOf(this);
  e.setCursorPosition(UnitPosOfChar(e.text(), start));
}

int TEdit::SelLength() const {
  QtEditBox e = EditBoxOf(this);
  if (!e.hasSelectedText()) return 0;
  const QString text = e.text();
  const int start = e.selectionStart();
  return CharPosOfUnit(text, start + static_cast<int>(e.selectedText().size())) - CharPosOfUnit(text, start);
}

void TEdit::SetSelLength(int length) {
  QtEditBox e = EditBoxOf(this);
  const QString text = e.text();
  const int start = SelStart();
  const int from = UnitPosOfChar(text, start), to = UnitPosOfChar(text, start + std::max(0, length));
  e.setSelection(from, to - from);
}

std::string TEdit::SelText() const {
  return EditBoxOf(this).selectedText().toStdString();
}
void TEdit::SetSelText(const std::string& text) {
  const bool setting = std::exchange(FSettingText, true);
  EditBoxOf(this).insert(Q(text));
  FSettingText = setting;
}
void TEdit::SelectAll() {
  EditBoxOf(this).selectAll();
}
void TEdit::ClearSelection() {
  Perform(WM_CLEAR);
}
bool TEdit::Modified() const {
  // Only the user modifies a box, in a box that exists.
  return HasWidget() && EditBoxOf(this).isModified();
}
void TEdit::SetModified(bool modified) {
  if (HasWidget() || modified) EditBoxOf(this).setModified(modified);
}

void TEdit::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  if (HasWidget()) EditBoxOf(this).setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TEdit::DefaultHandler(TMessage& M) {
  // What arrives by a message (a typed character, a paste) has been through the key handler.
  const bool keyed = std::exchange(FKeyed, true);
  DefaultEditHandler(M);
  FKeyed = keyed;
}

void TEdit::DefaultEditHandler(TMessage& M) {
  if (EditMessage(M)) return;
  if (M.Msg == WM_CHAR && FMaxLength > 0 && M.WParam >= 32) {
    QtEditBox e = EditBoxOf(this);
    if (CharCount(e.text()) - CharCount(e.selectedText()) >= FMaxLength) return;
  }
  ApplyCharCase(M, FCharCase);
  TWinControl::DefaultHandler(M);
}

void TEdit::DoEnter() {
  // Entering by the keyboard (or by code, as a grid opening its editor) selects the text; a click
  // into the box places the caret instead.
  if (FAutoSelect && !FocusArrivesByMouse()) SelectAll();
  TWinControl::DoEnter();
}

void TEdit::Change() {
  if (OnChange && CanFire()) OnChange(this);
}

// ---------------------------------------------------------------------------------------------
// Combo box

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FItems.FOnChange = [this] { ItemsChanged(); };
  DeferWidget();
  // The edit part is made when the box is first shown or used: most boxes become lists at once.
  FEditPending = true;
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() {
  FItems.FOnChange = nullptr;
}

QWidget* TComboBox::CreateWidget() {
  auto* cb = new QtComboBox(this);
  cb->setFocusPolicy(Qt::StrongFocus);
  return cb;
}

void TComboBox::WidgetCreated() {
  // The box takes the style, items, choice and text kept so far, silently.
  auto* cb = static_cast<QComboBox*>(Widget());
  FSilent = true;
  cb->setMaxVisibleItems(FDropDownCount);
  if (FEditable) {
    cb->setEditable(true);
    EditPartMade(cb);
  }
  QStringList items;
  for (int i = 0; i < FItems.Count(); ++i)
    items << Q(FItems.View(i));
  cb->addItems(items);
  cb->setCurrentIndex(FLastIndex);
  if (FEditable) cb->setEditText(Q(TWinControl::GetText()));
  QObject::connect(cb, &QComboBox::activated, [this](int index) { UserPicked(index); });
  FSilent = false;
}

void TComboBox::EditPartMade(QComboBox* cb) {
  cb->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, [this] {
    if (!FSilent) Change();
  });
  SetMaxLength(FMaxLength);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  FStyle = style;
  FEditPending = false;
  bool editable = style == csDropDown || style == csSimple;
  if (!HasWidget()) {
    if (editable == FEditable) return;
    std::string text = GetText();
    FEditable = editable;
    if (editable) TWinControl::SetTextNative(std::move(text));
    return;
  }
  auto* cb = static_cast<QComboBox*>(Widget());
  if (editable == cb->isEditable()) return;
  std::string text = GetText();
  FSilent = true;
  FEditable = editable;
  cb->setEditable(editable);
  if (editable) {
    EditPartMade(cb);
    cb->setEditText(Q(text));
  }
  FSilent = false;
  ApplyLook();
}

void TComboBox::EnsureEditPart() const {
  if (FEditPending) const_cast<TComboBox*>(this)->SetStyle(FStyle);
}

QComboBox* TComboBox::Box() const {
  EnsureEditPart();
  return static_cast<QComboBox*>(Widget());
}

int TComboBox::ItemIndex() const {
  if (!HasWidget()) {
    EnsureEditPart();
    return FLastIndex;
  }
  return Box()->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  if (!HasWidget()) {
    EnsureEditPart();
    if (index < -1 || index >= FItems.Count()) index = -1;
    FLastIndex = index;
    // An editable box shows the item chosen (nothing for none).
    if (FEditable) TWinControl::SetTextNative(FItems.Strings(index));
    return;
  }
  auto* cb = Box();
  if (index < -1 || index >= cb->count()) index = -1;
  FSilent = true;
  cb->setCurrentIndex(index);
  if (index == -1 && cb->isEditable()) cb->setEditText(QString());
  FSilent = false;
  FLastIndex = index;
  if (DroppedDown()) static_cast<QtComboBox*>(cb)->ShownByProgram();
}

void TComboBox::SetDropDownCount(int count) {
  FDropDownCount = std::max(1, count);
  FDroppedMeasured = false;
  if (HasWidget()) static_cast<QComboBox*>(Widget())->setMaxVisibleItems(FDropDownCount);
}

void TComboBox::SetMaxLength(int length) {
  FMaxLength = std::max(0, length);
  if (!HasWidget()) return;
  auto* cb = static_cast<QComboBox*>(Widget());
  if (QLineEdit* e = cb->lineEdit()) SetLengthLimit(e, FMaxLength);
}

bool TComboBox::DroppedDown() const {
  return FHeadlessDropped || (HasWidget() && static_cast<QtComboBox*>(Widget())->ListShown());
}

void TComboBox::SetDroppedDown(bool dropped) {
  auto* cb = Box();
  if (dropped == DroppedDown()) return;
  if (Application->Headless() && !static_cast<QtComboBox*>(cb)->ListShown()) {
    // No list window headless (a click on the box shows one): the state, the item chosen and the
    // notifications, in the shown list's order. OnDropDown comes first (it may fill the list); a
    // list without items then does not open, as the shown one does not.
    if (!dropped) return static_cast<QtComboBox*>(cb)->CloseStandIn();
    DropDown();
    if (cb->count() == 0 || DroppedDown()) return;
    FHeadlessDropped = true;
    static_cast<QtComboBox*>(cb)->StandIn();
    return;
  }
  dropped ? cb->showPopup() : cb->hidePopup();
}

void TComboBox::CloseList(bool keepChoice) {
  if (!DroppedDown()) return;
  static_cast<QtComboBox*>(Box())->EndList(keepChoice ? QtComboBox::TListEnd::Keep
                                                      : QtComboBox::TListEnd::Drop);
}

void TComboBox::DropDown() {
  if (OnDropDown && CanFire()) OnDropDown(this);
}

void TComboBox::CloseUp() {
  if (OnCloseUp && CanFire()) OnCloseUp(this);
}

void TComboBox::SetDroppedWidth(int width) {
  FDroppedMeasure = nullptr;
  FDroppedWidth = std::max(0, width);
}

void TComboBox::SetDroppedWidthMeasure(std::function<int()> measure) {
  FDroppedMeasure = std::move(measure);
  FDroppedMeasured = false;
}

int TComboBox::LeastDroppedWidth() const {
  if (FDroppedMeasure && !FDroppedMeasured) {
    FDroppedMeasured = true;
    FDroppedWidth = std::max(0, FDroppedMeasure());
  }
  return FDroppedWidth;
}

void TComboBox::CMFontChanged(TMessage& M) {
  FDroppedMeasured = false;
  TWinControl::CMFontChanged(M);
}

int TComboBox::SelStart() const {
  const QLineEdit* e = Box()->lineEdit();
  return !e ? 0 : CharPosOfUnit(e->text(), e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
}

void TComboBox::SetSelStart(int start) {
  if (QLineEdit* e = Box()->lineEdit()) e->setCursorPosition(UnitPosOfChar(e->text(), start));
}

int TComboBox::CharFromPos(TPoint p) const {
  QComboBox* box = Box();
  QLineEdit* e = box->lineEdit();
  if (!e) return -1;
  const QPoint local = e->mapFrom(box, QPoint(p.X, p.Y));
  if (!e->rect().contains(local)) return -1;
  return CharPosOfUnit(e->text(), e->cursorPositionAt(local));
}

int TComboBox::SelLength() const {
  const QLineEdit* e = Box()->lineEdit();
  if (!e || !e->hasSelectedText()) return 0;
  const QString text = e->text();
  const int start = e->selectionStart();
  return CharPosOfUnit(text, start + static_cast<int>(e->selectedText().size())) - CharPosOfUnit(text, start);
}

void TComboBox::SetSelLength(int length) {
  QLineEdit* e = Box()->lineEdit();
  if (!e) return;
  const QString text = e->text();
  const int start = SelStart();
  const int from = UnitPosOfChar(text, start), to = UnitPosOfChar(text, start + std::max(0, length));
  e->setSelection(from, to - from);
}

int TComboBox::DroppedWidth() const {
  return static_cast<QtComboBox*>(Widget())->PopupWidth();
}

TRect TComboBox::DroppedBounds() const {
  const QRect g = static_cast<QtComboBox*>(Widget())->PopupGeometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

unsigned TComboBox::DialogCode() const {
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (DroppedDown() ? DLGC_WANTALLKEYS : 0);
}

std::string TComboBox::GetText() const {
  // A box without items whose edit part is still to come has had no text set.
  if (FEditPending && FItems.Count() == 0) return {};
  if (!HasWidget()) {
    EnsureEditPart();
    return FEditable ? TWinControl::GetText() : FItems.Strings(FLastIndex);
  }
  return Box()->currentText().toStdString();
}

void TComboBox::SetTextNative(std::string text) {
  if (!HasWidget()) {
    EnsureEditPart();
    if (FEditable)
      TWinControl::SetTextNative(std::move(text));
    else
      SetItemIndex(FItems.IndexOf(text));
    return;
  }
  auto* cb = Box();
  if (cb->isEditable()) {
    FSilent = true;
    cb->setEditText(Q(text));
    FSilent = false;
    if (DroppedDown()) static_cast<QtComboBox*>(cb)->ShownByProgram();
  } else {
    SetItemIndex(FItems.IndexOf(text));
  }
}

void TComboBox::ApplyLook() {
  TWinControl::ApplyLook();
  if (!HasWidget()) return;
  auto* cb = static_cast<QComboBox*>(Widget());
  SetBaseColor(cb, Color());
  if (QLineEdit* e = cb->lineEdit()) {
    e->setPalette(cb->palette());
    e->setFont(cb->font());
  }
}

void TComboBox::ItemsChanged() {
  FDroppedMeasured = false;
  if (!HasWidget()) {
    // As the box does: the choice stays when it is still an item; an editable box without a
    // choice keeps its text while it has items.
    EnsureEditPart();
    if (FLastIndex >= FItems.Count()) FLastIndex = -1;
    if (FEditable)
      TWinControl::SetTextNative(FLastIndex >= 0      ? FItems.Strings(FLastIndex)
                                 : FItems.Count() > 0 ? TWinControl::GetText()
                                                      : std::string());
    return;
  }
  auto* cb = Box();
  int index = cb->currentIndex();
  QString text = cb->currentText();
  FSilent = true;
  cb->clear();
  QStringList items;
  for (int i = 0; i < FItems.Count(); ++i)
    items << Q(FItems.View(i));
  cb->addItems(items);
  // Adding items never selects one by itself.
  if (index >= cb->count()) index = -1;
  cb->setCurrentIndex(index);
  if (cb->isEditable() && index == -1) cb->setEditText(FItems.Count() ? text : QString());
  FSilent = false;
  FLastIndex = index;
}

void TComboBox::UserPicked(int index) {
  if (FSilent || index == FLastIndex) return;
  FLastIndex = index;
  Click();
  Select();
}

void TComboBox::SelectByUser(int index) {
  auto* cb = Box();
  if (index < 0 || index >= cb->count() || !Enabled()) return;
  // An edit part shows the item picked, also where its text was typed over the item.
  const bool retyped = cb->isEditable() && index == FLastIndex && cb->currentText() != cb->itemText(index);
  FSilent = true;
  cb->setCurrentIndex(index);
  if (retyped) cb->setEditText(cb->itemText(index));
  FSilent = false;
  if (retyped) {
    Click();
    Select();
    return;
  }
  UserPicked(index);
}

void TComboBox::ShowSilently(int index, const QString& text) {
  auto* cb = Box();
  FSilent = true;
  cb->setCurrentIndex(index);
  if (cb->isEditable()) cb->setEditText(text);
  FSilent = false;
  FLastIndex = cb->currentIndex();
}

void TComboBox::Change() {
  if (OnChange && CanFire()) OnChange(this);
}

void TComboBox::Select() {
  if (OnSelect) {
    if (CanFire()) OnSelect(this);
  } else {
    Change();
  }
}

void TComboBox::WndProc(TMessage& M) {
  // Tab closes an open list on the item it chose and goes on as Tab does.
  if (M.Msg == CN_KEYDOWN && M.WParam == VK_TAB && DroppedDown()) CloseList(true);
  // The wheel over a box whose list stands in changes nothing, as the shown list keeps the mouse.
  if (M.Msg == WM_MOUSEWHEEL && FHeadlessDropped) {
    M.Result = 1;
    return;
  }
  if (Application->Headless() && HasWidget() && static_cast<QtComboBox*>(Widget())->StandInListKey(M)) return;
  TWinControl::WndProc(M);
}

void TComboBox::DefaultHandler(TMessage& M) {
  // Notifications leave the edit part to come; what reaches the native box needs it.
  const bool notification = M.Msg >= CM_BASE && M.Msg < CM_BASE + 0x100;
  if (notification && !HasWidget()) return TWinControl::DefaultHandler(M);
  auto* cb = notification ? static_cast<QComboBox*>(Widget()) : Box();
  if (M.Msg == CB_GETDROPPEDWIDTH) {
    M.Result = static_cast<QtComboBox*>(cb)->PopupWidth();
    return;
  }
  if (M.Msg == CB_SETDROPPEDWIDTH) {
    SetDroppedWidth(static_cast<int>(M.WParam));
    M.Result = DroppedWidth();
    return;
  }
  // A closed list does not open on the space bar (F4 and Alt+Down open it).
  if (M.Msg == WM_KEYDOWN && M.WParam == VK_SPACE && !cb->isEditable()) return;
  if (M.Msg == WM_KEYDOWN &&
      static_cast<QtComboBox*>(cb)->ListKey(static_cast<std::uint16_t>(M.WParam), ShiftOfKeyData(M.LParam)))
    return;
  ApplyCharCase(M, FCharCase);
  TWinControl::DefaultHandler(M);
}

// ---------------------------------------------------------------------------------------------
// Buttons

std::string TButtonControl::GetText() const {
  if (!HasWidget()) return TWinControl::GetText();
  return static_cast<QAbstractButton*>(Widget())->text().toStdString();
}
void TButtonControl::SetTextNative(std::string text) {
  TWinControl::SetTextNative(std::move(text));
  if (HasWidget()) static_cast<QAbstractButton*>(Widget())->setText(Q(StoredText()));
}
void TButtonControl::WidgetCreated() {
  const std::string text = TWinControl::GetText();
  if (!text.empty()) static_cast<QAbstractButton*>(Widget())->setText(Q(text));
}

// ---------------------------------------------------------------------------------------------
// Check box and radio button

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  DeferWidget();
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

QWidget* TCheckBox::CreateWidget() {
  auto* cb = new QtCheckBox(this);
  cb->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(cb, &QCheckBox::stateChanged, [this] { StateFromWidget(); });
  return cb;
}

void TCheckBox::WidgetCreated() {
  TButtonControl::WidgetCreated();
  auto* cb = static_cast<QCheckBox*>(Widget());
  FSetting = true;
  if (FAllowGrayed) cb->setTristate(true);
  if (FState != cbUnchecked) cb->setCheckState(FState == cbChecked ? Qt::Checked : Qt::PartiallyChecked);
  FSetting = false;
  if (FAlignment == taLeftJustify) cb->setLayoutDirection(Qt::RightToLeft);
}

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == FState) return;
  FState = state;
  if (HasWidget()) {
    FSetting = true;
    static_cast<QCheckBox*>(Widget())->setCheckState(state == cbChecked  ? Qt::Checked
                                                     : state == cbGrayed ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
    FSetting = false;
  }
  Click();
}

void TCheckBox::StateFromWidget() {
  if (FSetting) return;
  auto s = static_cast<QCheckBox*>(Widget())->checkState();
  TCheckBoxState state = s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
  if (state == FState) return;
  FState = state;
  Click();
}

void TCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(cbChecked);
    break;
  case cbChecked:
    SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbUnchecked);
    break;
  }
}

void TCheckBox::SetAllowGrayed(bool allow) {
  FAllowGrayed = allow;
  if (HasWidget()) static_cast<QCheckBox*>(Widget())->setTristate(allow);
}

void TCheckBox::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  if (HasWidget())
    Widget()->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::SetWordWrap(bool wrap) {
  FWordWrap = wrap;
}

void TCheckBox::CMDialogChar(TMessage& M) {
  if (IsAccel(static_cast<WideChar>(M.WParam), Caption()) && CanFocus()) {
    SetFocus();
    if (Focused()) Toggle();
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(M);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  DeferWidget();
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(0, 0, 113, 17);
}

QWidget* TRadioButton::CreateWidget() {
  auto* rb = new QRadioButton;
  rb->setFocusPolicy(Qt::StrongFocus);
  return rb;
}

void TRadioButton::WidgetCreated() {
  TButtonControl::WidgetCreated();
  auto* rb = static_cast<QRadioButton*>(Widget());
  if (FChecked) rb->setChecked(true);
  if (FAlignment == taLeftJustify) rb->setLayoutDirection(Qt::RightToLeft);
  QObject::connect(rb, &QRadioButton::toggled, [this](bool on) {
    if (on) Click();
  });
}

bool TRadioButton::Checked() const {
  if (!HasWidget()) return FChecked;
  return static_cast<QRadioButton*>(Widget())->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
  if (!HasWidget()) {
    if (checked == FChecked) return;
    FChecked = checked;
    if (!checked) return;
    // The buttons of one parent exclude each other (their widgets are still to come too).
    if (Parent())
      for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
          other->FChecked = false;
    Click();
    return;
  }
  auto* rb = static_cast<QRadioButton*>(Widget());
  if (checked == rb->isChecked()) return;
  if (checked) {
    rb->setChecked(true);
    return;
  }
  // Qt keeps one button of an exclusive group checked; unchecking by code is allowed here.
  rb->setAutoExclusive(false);
  rb->setChecked(false);
  rb->setAutoExclusive(true);
}

void TRadioButton::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  if (HasWidget())
    Widget()->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::CMDialogChar(TMessage& M) {
  if (IsAccel(static_cast<WideChar>(M.WParam), Caption()) && CanFocus()) {
    SetFocus();
    SetChecked(true);
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(M);
}

// ---------------------------------------------------------------------------------------------
// List box

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
  FItems.FOnChange = [this] { ItemsChanged(); };
  DeferWidget();
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);
}

QWidget* TListBox::CreateWidget() {
  auto* l = new QListWidget;
  l->setItemDelegate(new TTabbedItemDelegate(l, {}, [this] { return FScrollWidth; }));
  l->setFocusPolicy(Qt::StrongFocus);
  l->setUniformItemSizes(true);
  return l;
}

void TListBox::WidgetCreated() {
  auto* l = static_cast<QListWidget*>(Widget());
  if (FMultiSelect) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const auto& s : FItems.ToVector())
    l->addItem(Q(s));
  l->setCurrentRow(FItemIndex);
  if (FItemIndex < 0) l->clearSelection();
  QObject::connect(l, &QListWidget::currentRowChanged, [this] {
    if (FSilent) return;
    // A press that moves the choice tells of it once, by the click it ends in.
    if (GetKeyState(VK_LBUTTON) < 0) {
      FChosenInPress = true;
      return;
    }
    Click();
  });
}

void TListBox::WndProc(TMessage& M) {
  if (M.Msg != WM_LBUTTONUP) return TWinControl::WndProc(M);
  // A press moved the choice and the button came up outside the box, where no click comes: the
  // choice tells of itself.
  const bool chosen = std::exchange(FChosenInPress, false);
  const bool inside = ClientRect().Contains({LParamX(M.LParam), LParamY(M.LParam)});
  TWinControl::WndProc(M);
  if (chosen && !inside) Click();
}

void TListBox::ApplyLook() {
  TWinControl::ApplyLook();
  if (HasWidget()) SetBaseColor(Widget(), Color());
}

void TListBox::ItemsChanged() {
  if (FSorted)
    FItems.SortItems([](const std::string& a, const std::string& b) {
      return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
    });
  if (!HasWidget()) {
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    return;
  }
  auto* l = static_cast<QListWidget*>(Widget());
  int index = l->currentRow();
  FSilent = true;
  l->clear();
  for (const auto& s : FItems.ToVector())
    l->addItem(Q(s));
  l->setCurrentRow(index < l->count() ? index : -1);
  if (index >= l->count() || index < 0) l->clearSelection();
  FSilent = false;
}

int TListBox::ItemIndex() const {
  if (!HasWidget()) return FItemIndex;
  return static_cast<QListWidget*>(Widget())->currentRow();
}

void TListBox::SetItemIndex(int index) {
  if (!HasWidget()) {
    FItemIndex = index < -1 || index >= FItems.Count() ? -1 : index;
    return;
  }
  auto* l = static_cast<QListWidget*>(Widget());
  if (index < -1 || index >= l->count()) index = -1;
  FSilent = true;
  l->setCurrentRow(index);
  if (index == -1) l->clearSelection();
  FSilent = false;
}

void TListBox::SelectByUser(int index) {
  auto* l = static_cast<QListWidget*>(Widget());
  if (index < 0 || index >= l->count() || !Enabled()) return;
  l->setCurrentRow(index);
}

void TListBox::SetMultiSelect(bool multi) {
  FMultiSelect = multi;
  if (HasWidget())
    static_cast<QListWidget*>(Widget())->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                                                : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
  auto* item = static_cast<QListWidget*>(Widget())->item(index);
  return item && item->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
  auto* l = static_cast<QListWidget*>(Widget());
  auto* item = l->item(index);
  if (!item) return;
  FSilent = true;
  if (!FMultiSelect && selected)
    l->setCurrentRow(index);
  else
    item->setSelected(selected);
  FSilent = false;
}

int TListBox::SelCount() const {
  return FMultiSelect ? static_cast<int>(static_cast<QListWidget*>(Widget())->selectedItems().size()) : -1;
}

void TListBox::SetSorted(bool sorted) {
  FSorted = sorted;
  if (sorted) ItemsChanged();
}

int TListBox::TopIndex() const {
  auto* l = static_cast<QListWidget*>(Widget());
  QModelIndex i = l->indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void TListBox::SetTopIndex(int index) {
  auto* l = static_cast<QListWidget*>(Widget());
  if (auto* item = l->item(index)) l->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TListBox::SetScrollWidth(int width) {
  width = std::max(0, width);
  if (width == FScrollWidth) return;
  FScrollWidth = width;
  // The items are laid out anew at their new width; the bar follows the width they need.
  if (HasWidget()) static_cast<QListWidget*>(Widget())->doItemsLayout();
}

int TListBox::ItemWidth(const std::string& text) const {
  EnsureLook();
  const QWidget* w = Widget();
  const QFontMetrics fm(w->font());
  return ColumnTextWidth(fm, 0, Q(text)) + 2 * ItemTextMargin(w) + 2;
}

TRect TListBox::ItemRect(int index) const {
  auto* l = static_cast<QListWidget*>(Widget());
  QListWidgetItem* item = l->item(index);
  if (!item) return {};
  EnsureLook();
  const QRect r = l->visualItemRect(item);
  const QPoint at = l->viewport()->mapTo(l, r.topLeft()) - QPoint(FrameEdges().Left, FrameEdges().Top);
  return {at.x(), at.y(), at.x() + r.width(), at.y() + r.height()};
}

int TListBox::ItemHeight() const {
  auto* l = static_cast<QListWidget*>(Widget());
  EnsureLook();
  int h = l->count() ? l->sizeHintForRow(0) : -1;
  return h > 0 ? h : QFontMetrics(l->font()).height();
}

void TListBox::ClearSelection() {
  FSilent = true;
  static_cast<QListWidget*>(Widget())->clearSelection();
  FSilent = false;
}

// ---------------------------------------------------------------------------------------------
// Button

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  DeferWidget();
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

QWidget* TButton::CreateWidget() {
  auto* b = new QPushButton;
  b->setFocusPolicy(Qt::StrongFocus);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, [this] { Click(); });
  return b;
}

void TButton::WidgetCreated() {
  TButtonControl::WidgetCreated();
  if (FDefault) static_cast<QPushButton*>(Widget())->setDefault(true);
}

void TButton::SetDefault(bool isDefault) {
  FDefault = isDefault;
  if (HasWidget()) static_cast<QPushButton*>(Widget())->setDefault(isDefault);
  TForm* form = GetParentForm(this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  FActive = IsButtonClass(focused) ? focused == this : FDefault;
}

void TButton::Click() {
  if (!CanFire()) return;
  if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TButton::CMDialogKey(TMessage& M) {
  auto key = static_cast<std::uint16_t>(M.WParam);
  auto shift = static_cast<TShiftState>(M.LParam) & (ssShift | ssAlt | ssCtrl);
  if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) && shift == 0 && CanFocus()) {
    Click();
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(M);
}

void TButton::CMDialogChar(TMessage& M) {
  if (IsAccel(static_cast<WideChar>(M.WParam), Caption()) && CanFocus()) {
    Click();
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(M);
}

void TButton::CMFocusChanged(TMessage& M) {
  auto* focused = reinterpret_cast<TWinControl*>(M.LParam);
  FActive = IsButtonClass(focused) ? focused == this : FDefault;
  TButtonControl::CMFocusChanged(M);
}

// ---------------------------------------------------------------------------------------------
// Group box

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  DeferWidget();
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetBounds(0, 0, 185, 105);
}

QWidget* TGroupBox::CreateWidget() {
  auto* g = new QGroupBox;
  g->setFocusPolicy(Qt::NoFocus);
  return g;
}

void TGroupBox::WidgetCreated() {
  const std::string text = TWinControl::GetText();
  if (!text.empty()) static_cast<QGroupBox*>(Widget())->setTitle(Q(text));
}

std::string TGroupBox::GetText() const {
  if (!HasWidget()) return TWinControl::GetText();
  return static_cast<QGroupBox*>(Widget())->title().toStdString();
}
void TGroupBox::SetTextNative(std::string text) {
  TWinControl::SetTextNative(std::move(text));
  if (HasWidget()) static_cast<QGroupBox*>(Widget())->setTitle(Q(StoredText()));
}

TRect TGroupBox::AlignRect() const {
  TRect r = ClientRect();
  r.Top += QFontMetrics(ToQFont(Font(), true)).height();
  InflateRect(r, -2, -2);
  return r;
}
