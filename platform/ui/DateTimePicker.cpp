/*
 * Wraps a Qt date-time edit as a picker whose value is a double: whole days since 30 December 1899
 * plus the time of day as a fraction, converted to and from QDateTime at each read and write. Code
 * that sets the value goes through SetSilently, so the edit's dateTimeChanged reaches Change (and
 * OnChange) only for the user's edits. The drop-down calendar is watched through event filters
 * named PickerHook, which report opening and closing and route its keys to CalendarKey; the
 * destructor deletes these hooks by name. Typed digits collect in FTyped per field, and a year is
 * applied only once CompleteField runs.
 */
#include "platform/ui/DateTimePicker.h"

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicsQt.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/StandInPopupPress.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

const QDate Epoch(1899, 12, 30);

QDateTime ToQDateTime(double value) {
  const double days = std::floor(value);
  const auto ms = static_cast<qint64>(std::llround((value - days) * 86400000.0));
  return QDateTime(Epoch.addDays(static_cast<qint64>(days)), QTime(0, 0).addMSecs(ms));
}

// The inverse of ToQDateTime: whole days from the epoch plus milliseconds since midnight as a
// fraction of a day, so 06:00 adds 0.25.
double FromQDateTime(const QDateTime& dt) {
  return static_cast<double>(Epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// A regional format (d dd m mm yy yyyy, h hh n nn s ss, "/" and ":" for the separators) in Qt's
// letters.
QString QtFormat(const std::string& format, bool time) {
  // Maps the regional letters to Qt's display letters. 'm' is the month in a date but the minute
  // in a time, and 'n' is always the minute, so "dd/mm/yyyy" becomes "dd/MM/yyyy" and "hh:nn:ss"
  // becomes "hh:mm:ss". '/' and ':' take the regional separators, and other characters pass
  // through unchanged.
  const TFormatSettings& fs = FormatSettings();
  QString out;
  for (char c : format) {
    switch (c) {
    case 'm':
    case 'M':
      out += time ? QChar('m') : QChar('M');
      break;
    case 'n':
    case 'N':
      out += QChar('m');
      break;
    case 'D':
    case 'Y':
    case 'H':
    case 'S':
      out += QChar(QChar::fromLatin1(c).toLower());
      break;
    case '/':
      out += QChar::fromLatin1(fs.DateSeparator);
      break;
    case ':':
      out += QChar::fromLatin1(fs.TimeSeparator);
      break;
    default:
      out += QChar::fromLatin1(c);
      break;
    }
  }
  return out;
}

// The calendar chooses a day, and shows its month, without a word to the picker: only a pick
// changes the date.
void ChooseInCalendar(QCalendarWidget& cal, const QDate& day) {
  // Blocking the calendar's signals keeps the edit from taking the selection as its date. Only
  // PickCalendarDate commits a day, so Esc can close the calendar and leave the date as it was.
  const QSignalBlocker quiet(&cal);
  cal.setSelectedDate(day);
  cal.setCurrentPage(day.year(), day.month());
}

// The name of the hooks by which the calendar and the program's presses reach the picker: a picker
// that goes takes them away first.
constexpr const char* PickerHook = "velmaricPickerHook";

// Tells the picker when its calendar's window opens and closes.
class TCalendarWatch : public QObject {
public:
  // The callback gets true on Show and false on Hide of the watched window. The event is never
  // consumed, so the window still handles it.
  TCalendarWatch(QObject* parent, std::function<void(bool)> shown)
      : QObject(parent), FShown(std::move(shown)) {
    setObjectName(PickerHook);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) FShown(true);
    if (event->type() == QEvent::Hide) FShown(false);
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void(bool)> FShown;
};

// Keys the open calendar gets from the keyboard go to the picker's handling of them.
class TCalendarKeys : public QObject {
public:
  // The callback decides whether a key press is used up.
  TCalendarKeys(QObject* parent, std::function<bool(std::uint16_t, TShiftState)> key)
      : QObject(parent), FKey(std::move(key)) {
    setObjectName(PickerHook);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A press is swallowed only when it maps to a virtual key and the callback takes it; any other
    // press reaches the calendar as usual.
    if (event->type() == QEvent::KeyPress) {
      auto* press = static_cast<QKeyEvent*>(event);
      if (const std::uint16_t vk = VirtualKeyFromQt(press->key(), press->modifiers());
          vk && FKey(vk, ShiftFromQt(press->modifiers())))
        return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<bool(std::uint16_t, TShiftState)> FKey;
};

} // namespace

class QtDateTimeEdit : public QDateTimeEdit {
public:
  // FOwner is not owned by the edit. The edit stays alive after the picker, which is why the
  // picker's destructor removes the hooks that call back into it.
  explicit QtDateTimeEdit(TDateTimePicker* owner) : FOwner(owner) {}

  // The check box sits inside the left end; the fields move right of it and grey out unchecked.
  void ShowCheckbox(bool shown, bool checked) {
    // The check box is created the first time it is shown and kept afterwards; hiding it only sets
    // it invisible.
    if (shown && !FCheck) {
      FCheck = new QCheckBox(this);
      FCheck->setFocusPolicy(Qt::NoFocus);
      QObject::connect(FCheck, &QCheckBox::toggled, [this](bool on) {
        if (!FSettingCheck) FOwner->UserToggled(on);
      });
    }
    if (FCheck) {
      // FSettingCheck marks changes made by code, so the toggled handler does not report them to
      // the picker as the user's toggle.
      FSettingCheck = true;
      FCheck->setChecked(checked);
      FSettingCheck = false;
      FCheck->setVisible(shown);
      const int side = FCheck->sizeHint().height();
      // The box sits 2 pixels from the left, centred vertically and clamped to 0 when the edit is
      // shorter than the box.
      FCheck->setGeometry(2, std::max(0, (height() - side) / 2), FCheck->sizeHint().width(), side);
    }
    // The text is indented by the box width plus 2, so the fields start to the right of the box;
    // without a visible box the margin goes back to 0.
    const int margin = shown && FCheck ? FCheck->sizeHint().width() + 2 : 0;
    lineEdit()->setTextMargins(margin, 0, 0, 0);
    QPalette pal = lineEdit()->palette();
    // When the box is shown and unchecked, the field text takes the disabled colour. Otherwise it
    // takes the edit's active text colour.
    pal.setColor(QPalette::Text, shown && !checked ? pal.color(QPalette::Disabled, QPalette::Text)
                                                   : palette().color(QPalette::Active, QPalette::Text));
    lineEdit()->setPalette(pal);
  }
  void ToggleCheck() {
    if (FCheck && FCheck->isVisible()) FCheck->toggle();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    // The overlay is drawn after Qt's own painting, so it lands on top. Its canvas is created on
    // first use and gets the picker's font again on each paint.
    QDateTimeEdit::paintEvent(event);
    if (!FOwner->PaintsOver()) return;
    QPainter painter(this);
    if (!FOwner->FOverCanvas) FOwner->FOverCanvas = std::make_unique<TCanvas>();
    FOwner->FOverCanvas->Font().Assign(FOwner->Font());
    TCanvasBinding bind(*FOwner->FOverCanvas, painter);
    FOwner->PaintOver(*FOwner->FOverCanvas);
  }

  void resizeEvent(QResizeEvent* event) override {
    QDateTimeEdit::resizeEvent(event);
    // A resize re-centres a visible box vertically at the same x of 2.
    if (FCheck && FCheck->isVisible()) FCheck->move(2, std::max(0, (height() - FCheck->height()) / 2));
  }

private:
  TDateTimePicker* FOwner;
  QCheckBox* FCheck = nullptr;
  bool FSettingCheck = false;
};

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
  auto* e = new QtDateTimeEdit(this);
  e->setFocusPolicy(Qt::StrongFocus);
  e->setCalendarPopup(true);
  // Sets the lowest date the picker takes. SetMinDate(0) restores this same floor.
  e->setMinimumDate(QDate(100, 1, 1));
  QObject::connect(e, &QDateTimeEdit::dateTimeChanged, [this] {
    // The FSilent check is what keeps SetSilently from firing OnChange.
    if (!FSilent) Change();
  });
  AttachWidget(e);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 186, 21);
  // The display format has to be in place before the first value is set. Starting with the current
  // local time through SetSilently means a new picker fires no OnChange.
  ApplyFormat();
  SetSilently(Clock().LocalNow());
}

TDateTimePicker::~TDateTimePicker() {
  // The edit goes after the picker, and an open calendar closes with it: the picker hears of that
  // no more, nor of any press.
  // (The calendar's window is the edit's own child.)
  if (HasWidget()) qDeleteAll(Widget()->findChildren<QObject*>(PickerHook));
}

void TDateTimePicker::SetSilently(double value) {
  // std::exchange returns the previous flag, which is restored afterwards, so a nested silent set
  // does not clear an outer one.
  const bool silent = std::exchange(FSilent, true);
  static_cast<QDateTimeEdit*>(Widget())->setDateTime(ToQDateTime(value));
  FSilent = silent;
}

void TDateTimePicker::ApplyFormat() {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  const TFormatSettings& fs = FormatSettings();
  // A format of the picker's own takes precedence. For a time picker its 'm' means minutes;
  // otherwise the regional short date or long time format is used.
  if (!FFormat.empty())
    e->setDisplayFormat(QtFormat(FFormat, FKind == dtkTime));
  else
    e->setDisplayFormat(FKind == dtkDate ? QtFormat(fs.ShortDateFormat, false)
                                         : QtFormat(fs.LongTimeFormat, true));
  // Only a date picker with CalendarPopup gets the calendar. A time picker, or a picker without
  // the popup, shows up and down buttons instead.
  e->setCalendarPopup(FKind == dtkDate && FCalendarPopup);
  if (FKind == dtkDate) ApplyCalendar();
}

void TDateTimePicker::ApplyCalendar() {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  QCalendarWidget* cal = e->calendarWidget();
  if (!cal) return;
  // The hooks go in once, and only when the calendar has a window of its own to watch. Opening and
  // closing that window then reaches DropDown and CloseUp.
  if (!FCalendarWatched && cal->window() != cal) {
    FCalendarWatched = true;
    cal->window()->installEventFilter(
        new TCalendarWatch(cal, [this](bool shown) { shown ? DropDown() : CloseUp(); }));
    // Keys go to the calendar's focus proxy when it has one, so the filter sits where the presses
    // actually arrive.
    QWidget* keys = cal->focusProxy() ? cal->focusProxy() : cal;
    keys->installEventFilter(new TCalendarKeys(
        cal, [this](std::uint16_t key, TShiftState shift) { return CalendarKey(key, shift); }));
  }
  cal->setVerticalHeaderFormat(FWeekNumbers ? QCalendarWidget::ISOWeekNumbers
                                            : QCalendarWidget::NoVerticalHeader);
  // A null date clears every date's format, so a day marked on an earlier call loses its mark
  // before today is marked again.
  cal->setDateTextFormat(QDate(), QTextCharFormat());
  if (FShowToday || FShowTodayCircle) {
    QTextCharFormat today;
    if (FShowToday) today.setFontWeight(QFont::Bold);
    if (FShowTodayCircle) {
      today.setFontUnderline(true);
      today.setUnderlineColor(Qt::red);
    }
    // Today is worked out when this runs, so the mark stays on that day until the calendar
    // settings are applied again.
    cal->setDateTextFormat(ToQDateTime(Clock().LocalNow()).date(), today);
  }
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
  if (kind == FKind) return;
  // The value is read before the format changes and written back silently afterwards, so switching
  // kind does not fire OnChange.
  const double value = DateTime();
  FKind = kind;
  ApplyFormat();
  SetSilently(value);
}

double TDateTimePicker::DateTime() const {
  return FromQDateTime(static_cast<QDateTimeEdit*>(Widget())->dateTime());
}

void TDateTimePicker::SetDateTime(double value) {
  SetSilently(value);
}

double TDateTimePicker::Date() const {
  return std::floor(DateTime());
}

void TDateTimePicker::SetDate(double value) {
  // Keeps the time of day and replaces the day. With a current value of 45000.75, SetDate(45010.2)
  // gives 45010.75.
  SetSilently(std::floor(value) + (DateTime() - Date()));
}

double TDateTimePicker::Time() const {
  return DateTime() - Date();
}

void TDateTimePicker::SetTime(double value) {
  // Keeps the day and takes only the fraction of value, so SetTime(1.5) sets 12:00.
  SetSilently(Date() + (value - std::floor(value)));
}

void TDateTimePicker::SetWeekNumbers(bool on) {
  FWeekNumbers = on;
  ApplyCalendar();
}

void TDateTimePicker::SetShowToday(bool on) {
  FShowToday = on;
  ApplyCalendar();
}

void TDateTimePicker::SetShowTodayCircle(bool on) {
  FShowTodayCircle = on;
  ApplyCalendar();
}

bool TDateTimePicker::CalendarCirclesToday() const {
  QCalendarWidget* cal = static_cast<QDateTimeEdit*>(Widget())->calendarWidget();
  // Reads back the widget's own format for today, not the flag; false when there is no calendar.
  return cal && cal->dateTextFormat(ToQDateTime(Clock().LocalNow()).date()).fontUnderline();
}

void TDateTimePicker::SetShowCheckbox(bool on) {
  FShowCheckbox = on;
  ApplyCheckbox();
}

void TDateTimePicker::SetChecked(bool on) {
  FChecked = on;
  ApplyCheckbox();
}

void TDateTimePicker::ApplyCheckbox() {
  static_cast<QtDateTimeEdit*>(Widget())->ShowCheckbox(FShowCheckbox, FChecked);
}

void TDateTimePicker::UserToggled(bool checked) {
  // FChecked follows the click first, then ApplyCheckbox greys or restores the text before
  // OnChange fires.
  FChecked = checked;
  ApplyCheckbox();
  if (!FSilent) Change();
}

bool TDateTimePicker::CalendarShowsWeekNumbers() const {
  QCalendarWidget* cal = static_cast<QDateTimeEdit*>(Widget())->calendarWidget();
  return cal && cal->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
}

bool TDateTimePicker::CalendarMarksToday() const {
  QCalendarWidget* cal = static_cast<QDateTimeEdit*>(Widget())->calendarWidget();
  return cal && cal->dateTextFormat(ToQDateTime(Clock().LocalNow()).date()).fontWeight() == QFont::Bold;
}

bool TDateTimePicker::DroppedDown() const {
  // Without a display, the state lives only in FHeadlessDropped.
  if (FHeadlessDropped) return true;
  QCalendarWidget* cal = static_cast<QDateTimeEdit*>(Widget())->calendarWidget();
  return FKind == dtkDate && cal && cal->isVisible();
}

void TDateTimePicker::SetDroppedDown(bool dropped) {
  // Only a date picker can open its calendar, and asking for the state it already has does
  // nothing, so DropDown and CloseUp fire only on a real change.
  if (FKind != dtkDate || dropped == DroppedDown()) return;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  QCalendarWidget* cal = e->calendarWidget();
  // The calendar opens with the picker's date selected and that month shown, whatever was chosen
  // in it before.
  if (dropped && cal) ChooseInCalendar(*cal, e->date());
  if (Application->Headless()) {
    FHeadlessDropped = dropped;
    static constexpr const char* StandInWatched = "velmaricStandInWatched";
    if (dropped && !e->property(StandInWatched).toBool() && QCoreApplication::instance()) {
      e->setProperty(StandInWatched, true);
      (new TStandInPopupPress(
           e, [this] { return FHeadlessDropped; }, [this] { SetDroppedDown(false); }))
          ->setObjectName(PickerHook);
    }
    // With no window to show or hide, the events are fired directly here.
    dropped ? DropDown() : CloseUp();
    return;
  }
  if (!cal) return;
  // The calendar's window tells the picker.
  QWidget* popup = cal->window();
  if (!dropped) {
    // Hiding the window makes TCalendarWatch report Hide, which calls CloseUp.
    popup->hide();
    return;
  }
  // Below the picker, or above it where the screen ends below.
  popup->adjustSize();
  QPoint at = e->mapToGlobal(QPoint(0, e->height()));
  if (const QScreen* screen = e->screen()) {
    const QRect area = screen->availableGeometry();
    // Flips above the picker when the bottom does not fit. For example, with the area's bottom at
    // 1079, a popup 200 high and the picker's bottom at y 950, 1150 > 1080, so the popup's top
    // goes to the picker's top minus 200.
    if (at.y() + popup->height() > area.bottom() + 1)
      at.setY(e->mapToGlobal(QPoint(0, 0)).y() - popup->height());
    // Keeps the popup inside the area horizontally. The max keeps the range valid when the popup
    // is wider than the area, which pins it to the left edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - popup->width())));
  }
  popup->move(at);
  popup->show();
  // The open calendar has the keyboard.
  cal->setFocus(Qt::PopupFocusReason);
}

bool TDateTimePicker::PickCalendarDay(int day) {
  if (!DroppedDown()) return false;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  const QCalendarWidget* cal = e->calendarWidget();
  const QDate current = e->date();
  // The day is taken in the month the calendar is showing. Without a calendar, the month of the
  // edit's date is used.
  return PickCalendarDate(cal ? cal->yearShown() : current.year(), cal ? cal->monthShown() : current.month(),
                          day);
}

bool TDateTimePicker::PickCalendarDate(int year, int month, int day) {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  const QDate picked(year, month, day);
  // An impossible day (31 in a 30-day month) or a date outside the minimum and maximum returns
  // false and changes nothing.
  if (!picked.isValid() || picked < e->minimumDate() || picked > e->maximumDate()) return false;
  e->setDate(picked); // a change by the user: OnChange fires
  SetDroppedDown(false);
  return true;
}

bool TDateTimePicker::CalendarKey(std::uint16_t key, TShiftState shift) {
  if (!DroppedDown()) return false;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  QCalendarWidget* cal = e->calendarWidget();
  if (!cal) return false;
  // Alt counts if the key's shift state carries it or if the Alt key is down now (a negative
  // GetKeyState result).
  const bool alt = (shift & ssAlt) || GetKeyState(VK_MENU) < 0;
  if (key == VK_ESCAPE || key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    SetDroppedDown(false);
    return true;
  }
  // Keys move the calendar's own selection, which becomes the picker's date only on Enter.
  const QDate at = cal->selectedDate();
  if (key == VK_RETURN) {
    PickCalendarDate(at.year(), at.month(), at.day());
    return true;
  }
  QDate next;
  switch (key) {
  case VK_LEFT:
    next = at.addDays(-1);
    break;
  case VK_RIGHT:
    next = at.addDays(1);
    break;
  case VK_UP:
    next = at.addDays(-7);
    break;
  case VK_DOWN:
    next = at.addDays(7);
    break;
  case VK_PRIOR:
    // addMonths clamps to the month's last day, so Page Down from 31 January lands on the last day
    // of February.
    next = at.addMonths(-1);
    break;
  case VK_NEXT:
    next = at.addMonths(1);
    break;
  case VK_HOME:
    next = QDate(at.year(), at.month(), 1);
    break;
  case VK_END:
    next = QDate(at.year(), at.month(), at.daysInMonth());
    break;
  default:
    return false;
  }
  // A move past the picker's limits stops at the nearest limit, and the edit's date is left
  // unchanged.
  ChooseInCalendar(*cal, std::clamp(next, e->minimumDate(), e->maximumDate()));
  return true;
}

void TDateTimePicker::WndProc(TMessage& Message) {
  // While the calendar is open it takes the keys, before the picker and its form see them.
  if ((Message.Msg == CN_KEYDOWN || Message.Msg == WM_KEYDOWN) && DroppedDown() &&
      CalendarKey(static_cast<std::uint16_t>(Message.WParam), ShiftOfKeyData(Message.LParam))) {
    // A result of 1 marks the key as used, and the message goes no further.
    Message.Result = 1;
    return;
  }
  TWinControl::WndProc(Message);
}

void TDateTimePicker::Change() {
  if (OnChange && CanFire()) OnChange(this);
}

void TDateTimePicker::DropDown() {
  if (OnDropDown && CanFire()) OnDropDown(this);
}

void TDateTimePicker::CloseUp() {
  if (OnCloseUp && CanFire()) OnCloseUp(this);
}

void TDateTimePicker::ApplyLook() {
  // After the base look, the picker's colour becomes the field background.
  TWinControl::ApplyLook();
  if (QWidget* w = Widget()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    w->setPalette(pal);
  }
}

void TDateTimePicker::SetFormat(const std::string& format) {
  if (format == FFormat) return;
  // Keeps the value across the change of format, as SetKind does.
  const double value = DateTime();
  FFormat = format;
  ApplyFormat();
  SetSilently(value);
}

void TDateTimePicker::SetMinDate(double value) {
  FMinDate = value;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  // 0 leaves the end open: the minimum falls back to 1 January 100 and the maximum to the edit's
  // default, so 30 December 1899 itself can't be a limit.
  if (value != 0)
    e->setMinimumDate(ToQDateTime(value).date());
  else
    e->setMinimumDate(QDate(100, 1, 1));
}

void TDateTimePicker::SetMaxDate(double value) {
  FMaxDate = value;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  if (value != 0)
    e->setMaximumDate(ToQDateTime(value).date());
  else
    e->clearMaximumDate();
}

void TDateTimePicker::SetCalendarPopup(bool on) {
  FCalendarPopup = on;
  ApplyFormat();
}

int TDateTimePicker::FieldIndex() const {
  return static_cast<QDateTimeEdit*>(Widget())->currentSectionIndex();
}

int TDateTimePicker::FieldCount() const {
  return static_cast<QDateTimeEdit*>(Widget())->sectionCount();
}

void TDateTimePicker::SetFieldIndex(int index) {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  // An index out of range is ignored. A valid move drops any digits typed so far, so they do not
  // carry into the new field.
  if (index < 0 || index >= e->sectionCount()) return;
  FTyped.clear();
  e->setCurrentSectionIndex(index);
}

void TDateTimePicker::CompleteField() {
  if (FTyped.empty()) return;
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  // The typed digits are taken and cleared before the checks, so input that is rejected is dropped
  // too.
  const std::string typed = std::exchange(FTyped, std::string());
  // Only a year still under the caret is applied. Other fields have already taken their digits as
  // they were typed.
  if (FTypedField != e->currentSectionIndex() || e->sectionAt(FTypedField) != QDateTimeEdit::YearSection)
    return;
  int year = std::stoi(typed);
  // One or two digits mean a year in the 2000s ("24" is 2024, "7" is 2007). Three or four digits
  // are taken as they stand, and anything outside 100 to 9999 is ignored.
  if (typed.size() <= 2) year += 2000;
  if (year < 100 || year > 9999) return;
  QDateTime dt = e->dateTime();
  QDate d = dt.date();
  // The day is clamped to the new month's length: 29 February 2024 with year 2023 becomes 28
  // February.
  const int day = std::min(d.day(), QDate(year, d.month(), 1).daysInMonth());
  dt.setDate(QDate(year, d.month(), day));
  e->setDateTime(dt);
}

// A digit into the field at the caret. Day, month and time fields take it at once (a second
// digit joins the first while the two make a valid value); a year waits for its four digits.
void TDateTimePicker::TypeDigit(int digit) {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  const int field = e->currentSectionIndex();
  // Moving to another field starts a new run of digits.
  if (field != FTypedField) FTyped.clear();
  FTypedField = field;
  const QDateTimeEdit::Section section = e->sectionAt(field);
  FTyped += static_cast<char>('0' + digit);
  if (section == QDateTimeEdit::YearSection) {
    // A year is applied only at its fourth digit, or when CompleteField runs on a move or on exit.
    if (FTyped.size() >= 4) CompleteField();
    return;
  }
  QDateTime dt = e->dateTime();
  const QDate d = dt.date();
  const QTime t = dt.time();
  auto fits = [&](int v) {
    switch (section) {
    case QDateTimeEdit::DaySection:
      return v >= 1 && v <= d.daysInMonth();
    case QDateTimeEdit::MonthSection:
      return v >= 1 && v <= 12;
    case QDateTimeEdit::HourSection:
      return v >= 0 && v <= 23;
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection:
      return v >= 0 && v <= 59;
    default:
      return false;
    }
  };
  int v = std::stoi(FTyped);
  // A digit that makes the run invalid starts a new run. For a day, 4 then 5 gives 5, because 45
  // is not a day. A leading 0 doesn't fit by itself but stays in FTyped, so 0 then 7 gives 7.
  if (!fits(v)) {
    FTyped = std::string(1, static_cast<char>('0' + digit));
    v = digit;
    if (!fits(v)) return;
  }
  switch (section) {
  case QDateTimeEdit::DaySection:
    dt.setDate(QDate(d.year(), d.month(), v));
    break;
  case QDateTimeEdit::MonthSection:
    // A new month keeps the day where it can and otherwise clamps it: 31 with month 4 becomes 30.
    dt.setDate(QDate(d.year(), v, std::min(d.day(), QDate(d.year(), v, 1).daysInMonth())));
    break;
  case QDateTimeEdit::HourSection:
    dt.setTime(QTime(v, t.minute(), t.second()));
    break;
  case QDateTimeEdit::MinuteSection:
    dt.setTime(QTime(t.hour(), v, t.second()));
    break;
  default:
    dt.setTime(QTime(t.hour(), t.minute(), v));
    break;
  }
  // After two digits the field is full, so the next digit starts a fresh run. A single digit stays
  // in FTyped so that a second one can join it.
  if (FTyped.size() >= 2) FTyped.clear();
  e->setDateTime(dt);
  // Setting the date-time can move the caret, so the field typed in is made current again.
  e->setCurrentSectionIndex(field);
}

void TDateTimePicker::DefaultHandler(TMessage& Message) {
  auto* e = static_cast<QDateTimeEdit*>(Widget());
  if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_RIGHT || Message.WParam == VK_LEFT)) {
    // A pending year is applied before the caret leaves it, and the move stops at the first and
    // last fields.
    CompleteField();
    const int next = e->currentSectionIndex() + (Message.WParam == VK_RIGHT ? 1 : -1);
    if (next >= 0 && next < e->sectionCount()) e->setCurrentSectionIndex(next);
    return;
  }
  // F4 and Alt+Down open the calendar (the open one takes them to close).
  if (Message.Msg == WM_KEYDOWN && FKind == dtkDate && FCalendarPopup &&
      (Message.WParam == VK_F4 || (Message.WParam == VK_DOWN &&
                                   ((ShiftOfKeyData(Message.LParam) & ssAlt) || GetKeyState(VK_MENU) < 0)))) {
    // Only a closed calendar gets here, because WndProc hands these keys to an open one first.
    SetDroppedDown(!DroppedDown());
    return;
  }
  // Space toggles the box only when it is shown; otherwise the space goes on to the edit.
  if (Message.Msg == WM_CHAR && Message.WParam == ' ' && FShowCheckbox) {
    static_cast<QtDateTimeEdit*>(Widget())->ToggleCheck();
    return;
  }
  if (Message.Msg == WM_CHAR && Message.WParam >= '0' && Message.WParam <= '9') {
    TypeDigit(static_cast<int>(Message.WParam - '0'));
    return;
  }
  if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    // Up and Down step the field through the base handler, so a pending year is applied first and
    // the partial digits are dropped.
    CompleteField();
    FTyped.clear();
  }
  TWinControl::DefaultHandler(Message);
}

void TDateTimePicker::DoExit() {
  // Leaving the picker applies a year typed in part before focus moves on.
  CompleteField();
  TWinControl::DoExit();
}

std::string TDateTimePicker::GetText() const {
  return static_cast<QDateTimeEdit*>(Widget())->text().toStdString();
}
