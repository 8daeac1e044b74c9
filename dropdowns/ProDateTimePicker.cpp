/*
 * Implements the platform's date picker with auto-tab, plus a date-and-time picker made of two
 * pickers. With AutoTab on, a typed digit first records the current field values. The key is
 * handled next, and then a registered message is posted. When that message arrives, DoShiftFocus
 * compares the new value with the recorded one and, if a field changed, sends Right or moves the
 * focus to the companion. TProDateTimePicker adds a caption label on its parent and, for
 * dkDateTime, a child time picker whose time of day is added to the date part. Values are cut down
 * to whole seconds. UpdateTimePicker brings the companion back in line after most setters.
 */
#include "dropdowns/ProDateTimePicker.h"

#include "controls/ProStyleIF.h"
#include "platform/DateText.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>

// The message is registered on the first call only; the static keeps the same id for every later
// call.
unsigned DTPShiftFocusMsg() {
  static const unsigned id = RegisterWindowMessage("DTPShiftFocus");
  return id;
}

namespace {

// Takes only the fraction of a day and rounds it to milliseconds. For example, 0.5 gives
// 43,200,000 ms, which is 12:00:00.000. A fraction that rounds up to a full day gives h = 24 % 24
// = 0.
void SplitTime(double value, int& h, int& m, int& s, int& ms) {
  const double frac = value - std::floor(value);
  auto total = static_cast<long long>(std::llround(frac * 86400000.0));
  ms = static_cast<int>(total % 1000);
  total /= 1000;
  s = static_cast<int>(total % 60);
  m = static_cast<int>(total / 60 % 60);
  h = static_cast<int>(total / 3600 % 24);
}

// Whole seconds: the picker keeps no milliseconds.
double DropMilliseconds(double value) {
  // Floors the time of day to whole seconds; 0.75 plus 0.4 s gives 64800.4 s, which floors to
  // 64800, so the result is 0.75. The 1e-6 stops an exact second that floating-point error puts
  // just below the whole number from dropping one second.
  const double day = std::floor(value);
  return day + std::floor((value - day) * 86400.0 + 1e-6) / 86400.0;
}

} // namespace

// ---- the auto-tab picker

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner)
    : TFlatDateTimePicker(AOwner, clBlack, false) {}

void TCustomDateTimePicker::KeyPress(WideChar& Key) {
  if (FAutoTab && Key >= u'0' && Key <= u'9') {
    // Records the time before the digit so DoShiftFocus can tell whether this key changed a field.
    SplitTime(TDateTimePicker::DateTime(), Fh, Fm, Fs, Fms);
    TDateTimePicker::KeyPress(Key);
    // Posted, not called, so the check runs after the base has applied the digit to the value.
    PostMessage(this, DTPShiftFocusMsg());
    return;
  }
  TDateTimePicker::KeyPress(Key);
}

void TCustomDateTimePicker::WndProc(TMessage& Message) {
  // The base still handles the message after the auto-tab step.
  if (Message.Msg == DTPShiftFocusMsg()) DoShiftFocus();
  TDateTimePicker::WndProc(Message);
}

void TCustomDateTimePicker::DoShiftFocus() {
  // Only time pickers compare here; milliseconds take no part in the comparison.
  if (Kind() != dtkTime) return;
  int h, m, s, ms;
  SplitTime(TDateTimePicker::DateTime(), h, m, s, ms);
  // A Right key-down sent to itself moves the input to the next field.
  if (h != Fh || m != Fm || s != Fs) PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
}

// ---- the date, time or date-and-time picker

TProDateTimePicker::TProDateTimePicker(TComponent* AOwner) : TCustomDateTimePicker(AOwner) {
  SetBorderStyle(bsSingle);
  SetCtl3D(true);
  // A change to the label font lays the label out again.
  FLabelFont.OnChange = [this] { UpdateLabel(); };
  // FKind starts as dkDateTime, so the constructor already makes the companion time picker.
  CreateTimePicker();
  UpdateTimePicker();
}

TProDateTimePicker::~TProDateTimePicker() {
  // Cleared so that font changes during destruction no longer reach UpdateLabel.
  FLabelFont.OnChange = nullptr;
  // The label sits on the parent: it is taken off before it goes with the picker.
  if (FLabel) {
    TLabel* label = FLabel;
    // FLabel is cleared before the delete, so nothing reached during the delete finds a label half
    // gone.
    FLabel = nullptr;
    label->SetParent(nullptr);
    delete label;
  }
}

void TProDateTimePicker::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDateTimePicker::Notification(AComponent, Operation);
  // The label was freed from elsewhere; the picker drops its pointer.
  if (Operation == opRemove && AComponent == FLabel) FLabel = nullptr;
}

std::string TProDateTimePicker::LabelCaption() const {
  return FLabel ? FLabel->Caption() : std::string();
}

void TProDateTimePicker::SetLabelCaption(const std::string& Value) {
  if (!FLabel) {
    // The picker owns the label, but the label is placed on the picker's parent, which may still
    // be null here; SetParent moves the label later.
    FLabel = new TLabel(this);
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->SetFont(FLabelFont);
    FLabel->OnClick = [this](TObject*) {
      if (OnLabelClick && CanFire()) OnLabelClick(this);
    };
    FLabel->OnDblClick = [this](TObject*) {
      if (OnLabelDblClick && CanFire()) OnLabelDblClick(this);
    };
    // A disabled picker gets a disabled label unless LabelAlwaysEnabled is set.
    FLabel->SetEnabled(Enabled() || FLabelAlwaysEnabled);
  }
  FLabel->SetCaption(Value);
  UpdateLabel();
}

void TProDateTimePicker::SetLabelPosition(TLabelPosition Value) {
  FLabelPosition = Value;
  UpdateLabel();
}

void TProDateTimePicker::SetLabelMargin(int Value) {
  FLabelMargin = Value;
  UpdateLabel();
}

void TProDateTimePicker::SetLabelTransparent(bool Value) {
  FLabelTransparent = Value;
  UpdateLabel();
}

void TProDateTimePicker::SetLabelAlwaysEnabled(bool Value) {
  FLabelAlwaysEnabled = Value;
  // Only turning the option on changes the label; turning it off leaves the label as it is until
  // the next SetEnabled.
  if (FLabel && Value) FLabel->SetEnabled(true);
  Invalidate();
}

void TProDateTimePicker::SetLabelFont(const TFont& Value) {
  FLabelFont.Assign(Value);
  UpdateLabel();
}

void TProDateTimePicker::UpdateLabel() {
  if (!FLabel) return;
  FLabel->SetTransparent(FLabelTransparent);
  TFont font;
  // With ParentFont the label uses the picker's font instead of LabelFont.
  font.Assign(ParentFont() ? Font() : FLabelFont);
  if (FFocusLabel && Focused()) font.SetStyle(font.Style() | fsBold);
  FLabel->SetFont(font);
  TRect measure = Rect(0, 0, 1000, 255);
  FLabel->Canvas().Font().Assign(FLabel->Font());
  // DT_CALCRECT only measures the caption within a 1000 by 255 box; LabelPlace gets the measured
  // width.
  FLabel->Canvas().DrawText(FLabel->Caption(), measure, DT_CALCRECT | DT_HIDEPREFIX);
  const TPoint at = LabelPlace(FLabelPosition, BoundsRect(), measure.Width(), FLabel->Width(),
                               FLabel->Height(), FLabelMargin);
  FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
  // The label follows the picker's visibility.
  FLabel->SetVisible(Visible());
}

void TProDateTimePicker::SetParent(TWinControl* AParent) {
  // The base moves first; then the label goes to the same parent and is placed again.
  TCustomDateTimePicker::SetParent(AParent);
  if (FLabel) {
    FLabel->SetParent(AParent);
    UpdateLabel();
  }
}

void TProDateTimePicker::SetEnabled(bool Value) {
  TCustomDateTimePicker::SetEnabled(Value);
  if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Value);
  // Refreshes the companion, whose enabled state depends on the picker's.
  UpdateTimePicker();
}

void TProDateTimePicker::CMVisibleChanged(TMessage& Message) {
  TCustomDateTimePicker::CMVisibleChanged(Message);
  if (FLabel) FLabel->SetVisible(Visible());
}

void TProDateTimePicker::DoEnter() {
  TCustomDateTimePicker::DoEnter();
  if (FFocusLabel) UpdateLabel();
}

void TProDateTimePicker::DoExit() {
  TCustomDateTimePicker::DoExit();
  if (FFocusLabel) UpdateLabel();
}

void TProDateTimePicker::CreateTimePicker() {
  // Made only for dkDateTime, and only once.
  if (FKind != dkDateTime || FTimePicker) return;
  FTimePicker = new TCustomDateTimePicker(this);
  FTimePicker->SetParent(this);
  FTimePicker->SetKind(dtkTime);
  // These bounds last only until UpdateTimePicker places the companion.
  FTimePicker->SetBounds(0, 0, 90, 17);
  FTimePicker->OnChange = [this](TObject*) {
    Change();
    if (OnTimeChange && CanFire()) OnTimeChange(this);
  };
  // Keys in the time field run this picker's KeyDown as well.
  FTimePicker->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); };
  FTimePicker->OnKeyPress = [this](TObject* Sender, WideChar& Key) { TimePickerKeyPress(Sender, Key); };
  FTimePicker->OnClick = [this](TObject*) { DoClick(); };
}

void TProDateTimePicker::DoClick() {
  if (OnClick && CanFire()) OnClick(this);
}

void TProDateTimePicker::UpdateTimePicker() {
  if (!FTimePicker) return;
  if (FKind != dkDateTime) {
    // Any other kind has no companion, so it is destroyed.
    delete FTimePicker;
    FTimePicker = nullptr;
    return;
  }
  FTimePicker->SetAutoTab(AutoTab());
  FTimePicker->SetColor(Color());
  FTimePicker->SetFont(Font());
  if (!FTimeFormat.empty()) FTimePicker->SetFormat(FTimeFormat);
  // With the check box shown and unchecked, the time field is disabled.
  FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
  FTimePicker->SetVisible(true);
  // As wide as its text in the picker's font needs, inside the right end, clear of the button
  // the look draws there.
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas().Font().Assign(Font());
  // The width is the text width plus 31, so a text 60 wide gives a = 91.
  const int a = measure.Canvas().TextWidth(FTimePicker->Text().substr(0, 255)) + 31;
  const int W = Width(), H = Height();
  // The platform's controls have no bevel edges: nothing to keep clear of.
  const int b = 0;
  TRect r;
  // The platform decides the offsets. For example, with a theme active and no MetroStyle, W = 200
  // and a = 80 give left 200 - 80 - 34 = 86, top 1 and height H - 2.
  if (!RunsOnVistaOrLater())
    r = Bounds(W - a - 21, -2, a, H);
  else if (!IsComCtl6())
    r = Bounds(W - a - b - 23, -2, a, H - b);
  else if (!IsThemeActive())
    r = Bounds(W - a - b - 21, 2, a, H - b - 4);
  else if (MetroStyle())
    r = Bounds(W - a - b - 21, 1, a, H - b - 2);
  else
    r = Bounds(W - a - b - 34, 1, a, H - b - 2);
  FTimePicker->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TProDateTimePicker::SetBounds(int left, int top, int width, int height) {
  TCustomDateTimePicker::SetBounds(left, top, width, height);
  UpdateTimePicker();
  if (FLabel && Parent()) UpdateLabel();
}

void TProDateTimePicker::SetKind(TProDateTimeKind Value) {
  if (Value == FKind) return;
  // The value is read before the kind changes and written back after, so the date and time survive
  // the switch. The base picker is a time picker only for dkTime and a date picker otherwise.
  const double value = DateTime();
  FKind = Value;
  TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
  CreateTimePicker();
  UpdateTimePicker();
  SetDateTime(value);
}

double TProDateTimePicker::DateTime() const {
  const double own = TDateTimePicker::DateTime();
  // For dkDateTime the date part of the picker's own value is added to the companion's time. For
  // example, own 45000.25 and companion time 0.5 give 45000.5.
  if (FKind != dkDateTime || !FTimePicker) return DropMilliseconds(own);
  const double t = FTimePicker->Time();
  return DropMilliseconds(std::floor(own) + t);
}

void TProDateTimePicker::SetDateTime(double Value) {
  Value = DropMilliseconds(Value);
  TDateTimePicker::SetDateTime(Value);
  // Makes sure the companion exists before it takes the value.
  CreateTimePicker();
  if (FTimePicker) FTimePicker->SetDateTime(Value);
  UpdateTimePicker();
}

void TProDateTimePicker::SetDate(double Value) {
  const double t = Time();
  // For example, a date of 45010.9 with a time of 0.25 gives 45010.25.
  SetDateTime(std::floor(Value) + t);
}

double TProDateTimePicker::Time() const {
  if (FKind == dkDateTime && FTimePicker) return FTimePicker->Time();
  return TDateTimePicker::Time();
}

void TProDateTimePicker::SetTime(double Value) {
  // Only the fraction is kept, so 3.25 sets 0.25.
  const double frac = Value - std::floor(Value);
  TDateTimePicker::SetTime(frac);
  if (FTimePicker) FTimePicker->SetTime(frac);
  UpdateTimePicker();
}

void TProDateTimePicker::SetTimeFormat(const std::string& Value) {
  FTimeFormat = Value;
  // A dkTime picker uses the time format as its own format; the other kinds pass it only to the
  // companion in UpdateTimePicker.
  if (FKind == dkTime) SetFormat(Value);
  UpdateTimePicker();
}

void TProDateTimePicker::SetBorderStyle(TBorderStyle Value) {
  TCustomDateTimePicker::SetBorderStyle(Value);
  UpdateTimePicker();
}

void TProDateTimePicker::SetAutoTab(bool Value) {
  TCustomDateTimePicker::SetAutoTab(Value);
  if (FTimePicker) FTimePicker->SetAutoTab(Value);
}

void TProDateTimePicker::SetChecked(bool Value) {
  TCustomDateTimePicker::SetChecked(Value);
  UpdateTimePicker();
}

void TProDateTimePicker::Change() {
  // Ticking or unticking the check box enables or disables the time field.
  if (FTimePicker && ShowCheckbox()) FTimePicker->SetEnabled(Enabled() && Checked());
  TCustomDateTimePicker::Change();
}

void TProDateTimePicker::KeyPress(WideChar& Key) {
  if (AutoTab() && Key >= u'0' && Key <= u'9') {
    // Records the date before the digit so DoShiftFocus can see which field it changed; the base
    // then records the time and posts the message.
    const TDateParts p = DecodeDateTime(TDateTimePicker::DateTime());
    Fy = p.Year;
    Fmo = p.Month;
    Fd = p.Day;
  }
  TCustomDateTimePicker::KeyPress(Key);
}

void TProDateTimePicker::DoShiftFocus() {
  if (FKind == dkTime) {
    TCustomDateTimePicker::DoShiftFocus();
    return;
  }
  const TDateParts p = DecodeDateTime(TDateTimePicker::DateTime());
  const bool day = p.Day != Fd, month = p.Month != Fmo, year = p.Year != Fy;
  auto focusTime = [this] {
    if (FTimePicker && FTimePicker->CanFocus()) FTimePicker->SetFocus();
  };
  // The last character of Format decides. If the changed field is the one the format ends with,
  // the focus goes to the time field; any other change sends Right. For example, with "dd/MM/yyyy"
  // a changed year moves to the time field and a changed day sends Right.
  if (!Format().empty()) {
    const char last = Format().back();
    if ((day && (last == 'd' || last == 'D')) || (month && (last == 'm' || last == 'M')) ||
        (year && (last == 'y' || last == 'Y'))) {
      focusTime();
      return;
    }
    if (day || month || year) PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
    return;
  }
  // With no Format, a changed day or month sends Right, and a changed year moves to the time
  // field.
  if (day || month)
    PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
  else if (year)
    focusTime();
}
