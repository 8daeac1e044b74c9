// The calculator's arithmetic and keys. The accumulator and memory are long double; the display
// goes through the edit's number formatting. No text that fails to convert leaves a key handler:
// it shows "Error" and leaves accumulator and memory as they were.
#include "dropdowns/ProCalculatorDropdown.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// The display text for a failed step. Handlers detect the error state by comparing Text() with it,
// since no separate flag is kept.
constexpr const char* ErrorText = "Error";

bool IsDigitKey(WideChar c) {
  return c >= u'0' && c <= u'9';
}
// Read from FormatSettings on each call, so Parse and the key rules follow the current locale
// settings rather than a cached copy.
char DS() {
  return FormatSettings().DecimalSeparator;
}
char TS() {
  return FormatSettings().ThousandSeparator;
}
// The accumulator is long double but the display takes a double. A finite long double above
// DBL_MAX, such as 1e400, fails here, as do infinities and NaN.
bool InDoubleRange(long double v) {
  return std::isfinite(v) && std::fabs(v) <= static_cast<long double>(DBL_MAX);
}

} // namespace

TProCalculatorDropdown::TProCalculatorDropdown(TComponent* AOwner)
    : TProCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>()) {
  // The base applied its style before this look existed: copy it now.
  SetComponentStyle(GetComponentStyle());
  SetDropDownColor(0xFFFFFF);
  SetDropDownWidth(230);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  // Starts as a float edit with two decimals. SetShowThousandSeparator later swaps between etFloat
  // and etMoney.
  SetEditType(etFloat);
  SetPrecision(2);
  // Built last, after the width set above, which the keypad's 230-pixel bounds in
  // CreateDropDownForm match.
  CreateDropDownForm();
}

TProCalculatorDropdown::~TProCalculatorDropdown() = default;

// ---- value

std::optional<long double> TProCalculatorDropdown::Parse(std::string Text) const {
  // Thousand separators are dropped only when they differ from the decimal separator, and the
  // decimal separator becomes '.' for from_chars. With ',' as decimal and '.' as thousands,
  // "1.234,5" becomes "1234.5".
  std::string plain;
  for (char c : Text) {
    if (c == TS() && TS() != DS()) continue;
    plain += c == DS() ? '.' : c;
  }
  if (plain.empty()) return std::nullopt;
  long double v = 0;
  const char* first = plain.data();
  // A leading '+' is refused here; a leading '-' goes on to from_chars.
  if (*first == '+') return std::nullopt;
  auto [ptr, ec] = std::from_chars(first, plain.data() + plain.size(), v, std::chars_format::fixed);
  // Any unread tail fails the whole parse instead of giving its numeric prefix. With the fixed
  // format, "1e5" stops after "1", and "Error" reads nothing.
  if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
  return v;
}

// Writes "0" into an empty display as a side effect; text that does not parse yields 0.
long double TProCalculatorDropdown::Value() {
  if (Text().empty()) ShowDisplay("0");
  return Parse(Text()).value_or(0);
}

void TProCalculatorDropdown::SetValue(long double Value) {
  // Narrowed to double and formatted with %g directly, not through the edit's float formatting.
  SetText(Format("%g", {static_cast<double>(Value)}));
}

void TProCalculatorDropdown::SetShowThousandSeparator(bool Value) {
  if (FShowThousandSeparator == Value) return;
  FShowThousandSeparator = Value;
  // Read before the edit type changes, because the new type would reformat the text. It is then
  // written back under the new type.
  const double v = ValueAsFloat();
  SetEditType(Value ? etMoney : etFloat);
  SetValueAsFloat(v);
}

void TProCalculatorDropdown::SetComponentStyle(TZUZStyle AStyle) {
  // The base runs first, so ButtonAppearance already holds the new style's colours when they are
  // copied below.
  TProCustomDropDown::SetComponentStyle(AStyle);
  // No calculator look exists yet while the members are being set up; the constructor calls this
  // again once it does.
  if (!FCalcButtonAppearance) return;
  TButtonAppearance& c = *FCalcButtonAppearance;
  const TProButtonAppearance& b = ButtonAppearance();
  c.SetBorderColor(b.BorderColor());
  c.SetBorderColorHot(b.BorderColorHot());
  c.SetBorderColorDown(b.BorderColorDown());
  c.SetColor(b.Color());
  c.SetColorTo(b.ColorTo());
  c.SetColorDown(b.ColorDown());
  c.SetColorDownTo(b.ColorDownTo());
  c.SetColorHot(b.ColorHot());
  c.SetColorHotTo(b.ColorHotTo());
  // The three Office 2010 styles glow with the hot colour for both hot and down. The other styles
  // take a fixed down glow and use the base's ColorDownTo as the hot glow.
  if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
    c.SetGlowColorHot(b.ColorHot());
    c.SetGlowColorDown(b.ColorHot());
  } else {
    c.SetGlowColorDown(0xD5C244);
    c.SetGlowColorHot(b.ColorDownTo());
  }
}

// ---- pop-up

void TProCalculatorDropdown::CreateDropDownForm() {
  // The base creates the form; with no form there is nothing to host the keypad.
  TProCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The keypad is created once and kept across calls. The control, focus control and click handler
  // below are set again on every call.
  if (!FProButtonPanel) {
    FProButtonPanel = new TCustomButtonPanel(this);
    FProButtonPanel->SetName("ButtonPanel");
    FProButtonPanel->SetParent(DropDownForm());
    FProButtonPanel->SetProDropDown(this);
    FProButtonPanel->SetBounds(0, 0, 230, 150);
    FProButtonPanel->CreateButtons();
    // The keypad takes the keys while the pop-up is open; they come to the calculator's rules.
    FProButtonPanel->SetTabStop(true);
  }
  SetControl(FProButtonPanel);
  SetFocusControl(FProButtonPanel);
  // Clicks reach ButtonClick with the button's index, and the tag of that button picks the action.
  FProButtonPanel->OnButtonClick = [this](TObject* Sender, int Index) { ButtonClick(Sender, Index); };
}

void TProCalculatorDropdown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  // Turned off on every opening, after the base's own preparation.
  if (DropDownForm()) DropDownForm()->SetCancelOnDeActivate(false);
  if (FProButtonPanel) {
    // Copied at each opening, so changes made to CalcButtonAppearance while closed appear on the
    // next drop-down.
    FProButtonPanel->SetButtonAppearance(*FCalcButtonAppearance);
    FProButtonPanel->SetColor(DropDownColor());
    FProButtonPanel->ArrangeButtons();
  }
  // Each opening starts a fresh entry: the next digit replaces the display, and entry is in whole
  // numbers. The accumulator, pending operator and memory carry over.
  FNewval = true;
  FDecim = 0;
  FCalcClosed = false;
}

bool TProCalculatorDropdown::PopupClosed() const {
  // FCalcClosed starts true and DoBeforeDropDown clears it, so the edit counts as closed before
  // the first opening. After that, the form's visibility decides.
  return FCalcClosed || (DropDownForm() && !DropDownForm()->Visible());
}

// ---- the display

void TProCalculatorDropdown::ShowDisplay(const std::string& Value) {
  // The caret goes after the value and before the suffix. Prefix "$", value "12" and suffix " kg"
  // give "$12 kg" with the caret at 3.
  SetRawContent(Prefix() + Value + Suffix(), static_cast<int>(Prefix().size() + Value.size()));
}

void TProCalculatorDropdown::ShowNumber(long double Value) {
  // Out-of-range values show "Error" instead of reaching the double display; other values go
  // through the edit's number formatting.
  if (!InDoubleRange(Value)) {
    ShowDisplay(ErrorText);
    return;
  }
  SetValueAsFloat(static_cast<double>(Value));
}

bool TProCalculatorDropdown::AtMaxLength() const {
  // A MaxLength of 0 or less means no limit.
  return MaxLength() > 0 && static_cast<int>(Text().size()) >= MaxLength();
}

void TProCalculatorDropdown::ClearAll() {
  // Clears the display, accumulator and pending operator. The memory is kept, and FNewval and
  // FDecim are left to the caller.
  ShowDisplay("0");
  FPrevval = 0;
  FPrevop = -1;
}

bool TProCalculatorDropdown::ClearError() {
  if (Text() != ErrorText) return false;
  ShowDisplay("0");
  FDecim = 0;
  // FNewval makes the next digit replace this 0 instead of appending to it.
  FNewval = true;
  return true;
}

// Runs the pending operator (0 add, 1 multiply, 2 subtract, 3 divide) on the accumulator and the
// display, strictly left to right; with none pending (-1), the display becomes the accumulator.
// For 2 + 3 × 4, pressing × applies + to give 5, and = then gives 20.
void TProCalculatorDropdown::ApplyOperator() {
  // An empty or "Error" display counts as 0, so an operator after an error goes on from 0.
  if (Text().empty() || Text() == ErrorText) ShowDisplay("0");
  const std::optional<long double> x = Parse(Text());
  if (!x) {
    ShowDisplay(ErrorText);
    return;
  }
  long double r = FPrevval;
  switch (FPrevop) {
  case 0:
    r = FPrevval + *x;
    break;
  case 1:
    r = FPrevval * *x;
    break;
  case 2:
    r = FPrevval - *x;
    break;
  case 3:
    // Dividing by zero drops the accumulator to 0 and shows "Error"; the pending operator stays as
    // it was.
    if (*x == 0) {
      FPrevval = 0;
      ShowDisplay(ErrorText);
      return;
    }
    r = FPrevval / *x;
    break;
  default:
    r = *x;
    break;
  }
  // Beyond what the display holds is an overflow: the accumulator starts again from 0.
  FPrevval = InDoubleRange(r) ? r : 0;
  // The result goes through the edit's formatting, and FNewval makes the next digit start a new
  // operand.
  SetValueAsFloat(static_cast<double>(FPrevval));
  FNewval = true;
}

// After the pending operator runs and is cleared, the accumulator is read back from the display,
// so it takes the value as the edit's formatting shows it. A display that does not parse shows
// "Error".
void TProCalculatorDropdown::CalcEquals() {
  ApplyOperator();
  if (Text().empty()) ShowDisplay("0");
  FPrevop = -1;
  if (Text() == ErrorText) return;
  if (const std::optional<long double> x = Parse(Text()))
    FPrevval = *x;
  else
    ShowDisplay(ErrorText);
}

// Percent of the accumulator, shown but not applied. After 200 +, typing 10 and % shows 20 (200 ×
// 10 / 100), and = then gives 220 because + is still pending.
void TProCalculatorDropdown::CalcPercent() {
  if (Text().empty() || Text() == ErrorText) ShowDisplay("0");
  const std::optional<long double> x = Parse(Text());
  const long double r = x ? FPrevval * *x / 100 : 0;
  if (!x || !InDoubleRange(r)) {
    ShowDisplay(ErrorText);
    return;
  }
  // Shown raw through %g rather than through the edit's number formatting.
  ShowDisplay(Format("%g", {static_cast<double>(r)}));
}

// ---- keys

void TProCalculatorDropdown::ButtonClick(TObject*, int Index) {
  // Indices outside the keypad's buttons, or a missing keypad, are ignored.
  if (!FProButtonPanel || Index < 0 || Index >= FProButtonPanel->Buttons().Count()) return;
  // The button's Tag picks the action, not its position: 0 to 9 are digits, 10 to 13 add,
  // subtract, multiply and divide, 14 is the sign, 15 the point, 16, 30 and 32 clear all, 17 is
  // equals and 18 percent.
  const int tag = FProButtonPanel->Buttons().Items(Index)->Tag();
  BeforeCalcInput();
  // Operators, sign, clear, equals and percent end decimal entry, so the next digit enters whole
  // units again.
  if ((tag >= 10 && tag <= 14) || (tag >= 16 && tag <= 18) || tag == 30 || tag == 32) FDecim = 0;
  // The digits, the decimal point and the sign start a number.
  const bool startsNumber = (tag >= 0 && tag <= 9) || tag == 14 || tag == 15;
  // Only a key that starts a number clears "Error"; other keys see the "Error" text.
  const bool wasError = startsNumber && ClearError();
  // This return also skips the modified flag at the end.
  if (startsNumber && AtMaxLength()) return;
  if (tag >= 0 && tag <= 9) {
    const double shown = ValueAsFloat();
    // A digit replaces the display when it shows 0 in whole-number entry or when a new operand is
    // due. Otherwise the number grows arithmetically from the shown value.
    if ((shown == 0 && FDecim == 0) || FNewval) {
      ShowDisplay(std::to_string(tag));
      FNewval = false;
    } else {
      long double v = shown;
      if (FDecim > 0) {
        // FDecim is the divisor for the next decimal digit. After "3" and the point it is 10, so 5
        // gives 3 + 5/10 = 3.5 and FDecim becomes 100.
        v += static_cast<long double>(tag) / static_cast<long double>(FDecim);
        // The cap keeps FDecim within long long; further digits then divide by the same 1e18.
        if (FDecim < 1000000000000000000LL) FDecim *= 10;
      } else {
        // Whole-number entry: 12 then 3 gives 12 × 10 + 3 = 123.
        v = v * 10 + tag;
      }
      ShowNumber(v);
    }
  } else {
    switch (tag) {
    case 10:
    case 11:
    case 12:
    case 13:
      ApplyOperator();
      // The pending operator runs first. The tag then maps to the codes ApplyOperator uses: 10 to
      // 0, 11 to 2, 12 to 1 and 13 to 3.
      FPrevop = tag == 10 ? 0 : tag == 11 ? 2 : tag == 12 ? 1 : 3;
      break;
    case 14: {
      if (wasError) break; // the fresh 0 has no sign to change
      // The sign is toggled on the text by adding or removing a leading '-', so "0" becomes "-0".
      std::string t = Text();
      if (!t.empty() && t[0] == '-')
        t.erase(0, 1);
      else
        t.insert(t.begin(), '-');
      ShowDisplay(t);
      break;
    }
    case 15:
      // After an operator, the point starts a fresh "0." rather than extending the shown result.
      if (FNewval) ShowDisplay("0");
      if (Text().find(DS()) == std::string::npos) ShowDisplay(Text() + DS());
      // The next digit is tenths.
      FDecim = 10;
      FNewval = false;
      break;
    case 16:
    case 30:
    case 32:
      ClearAll();
      break;
    case 17:
      CalcEquals();
      break;
    case 18:
      CalcPercent();
      break;
    case 31:
      // Tag 31 works only with no operator pending. The value written with %.15g loses its last
      // character, so 123 becomes 12, and -5 leaves "-", which turns into "0".
      if (FPrevop == -1) {
        const std::string shown = Format("%.15g", {ValueAsFloat()});
        // The empty check keeps size() - 1 from wrapping round.
        const std::string_view t = std::string_view(shown).substr(0, shown.empty() ? 0 : shown.size() - 1);
        ShowDisplay(t.empty() || t == "-" ? std::string("0") : std::string(t));
      }
      break;
    case 33:
      // Tags 33 to 36 work the memory: 33 clears it, 34 shows it, 35 stores the display and 36
      // adds the display to it.
      FMVal = 0;
      break;
    case 34:
      ShowNumber(FMVal);
      break;
    case 35:
    case 36:
      // A display that does not parse shows "Error" and leaves the memory unchanged.
      if (const std::optional<long double> x = Parse(Text()))
        FMVal = tag == 35 ? *x : FMVal + *x;
      else
        ShowDisplay(ErrorText);
      break;
    case 37: {
      const double v = ValueAsFloat();
      // Square root: a negative value shows "Error", and the root is taken in long double.
      if (v < 0)
        ShowDisplay(ErrorText);
      else
        ShowNumber(std::sqrt(static_cast<long double>(v)));
      break;
    }
    case 38: {
      const double v = ValueAsFloat();
      // Reciprocal: zero shows "Error".
      if (v == 0)
        ShowDisplay(ErrorText);
      else
        ShowNumber(1.0L / v);
      break;
    }
    default:
      break;
    }
  }
  // Every click that reaches here marks the edit modified, whatever the tag did.
  SetIsModified(true);
}

void TProCalculatorDropdown::CalcKeyPress(WideChar& Key) {
  // With the pop-up closed, operator characters typed into the edit drive the calculator here;
  // with it open, FormKeyPress does.
  if (PopupClosed()) {
    BeforeCalcInput();
    switch (Key) {
    case u'-':
      ApplyOperator();
      FPrevop = 2;
      break;
    // 13 is Enter.
    case 13:
    case u'=':
      CalcEquals();
      break;
    case u'%':
      CalcPercent();
      break;
    case u'*':
      ApplyOperator();
      FPrevop = 1;
      break;
    case u'+':
      ApplyOperator();
      FPrevop = 0;
      break;
    case u'/':
      ApplyOperator();
      FPrevop = 3;
      break;
    case u'C':
    case u'c':
      // Unlike FormKeyPress's C and the keypad's clear keys, this clears the display and the
      // pending operator but keeps the accumulator.
      ShowDisplay("0");
      FNewval = true;
      FPrevop = -1;
      break;
    default:
      break;
    }
  }
  // "-" is the subtract key, closed (above) and open (FormKeyPress); the edit's sign toggle would
  // turn "9 -" into -9. The keypad's +/- changes the sign.
  if (Key == u'-') {
    Key = 0;
    return;
  }
  const bool digit = IsDigitKey(Key);
  // Past this point only digits, the decimal separator and backspace (8) reach the edit. Operators
  // handled above and all other characters are dropped.
  if (!(digit || Key == static_cast<unsigned char>(DS()) || Key == 8)) {
    Key = 0;
    return;
  }
  // The caret position just after a one-character display that follows the prefix.
  const int caret = static_cast<int>(Prefix().size()) + 1;
  // The decimal separator on "Error" starts a number at 0, as the keypad's point does.
  if (Key == static_cast<unsigned char>(DS()) && ClearError()) {
    ShowDisplay(std::string("0") + DS());
    FDecim = 10;
    FNewval = false;
    Key = 0;
    return;
  }
  // A digit replaces a lone 0 and the "Error" display, as the keypad's digits do.
  if (digit && (Text() == "0" || Text() == ErrorText || FNewval)) {
    ShowDisplay(std::string(1, static_cast<char>(Key)));
    SetSelStart(caret);
    SetSelLength(0);
    FNewval = false;
    Key = 0;
    return;
  }
  // Backspace on one character leaves "0" instead of an empty display.
  if (Key == 8 && Text().size() == 1) {
    ShowDisplay("0");
    SetSelStart(caret);
    SetSelLength(0);
    Key = 0;
    return;
  }
  // A second decimal separator is dropped.
  if (Key == static_cast<unsigned char>(DS()) && Text().find(DS()) != std::string::npos) Key = 0;
}

void TProCalculatorDropdown::WMChar(TMessage& Message) {
  // With the editor disabled, characters go to the base unfiltered.
  if (!EditorEnabled()) {
    TProCustomDropDown::WMChar(Message);
    return;
  }
  auto key = static_cast<WideChar>(Message.WParam);
  CalcKeyPress(key);
  // A key zeroed by CalcKeyPress was taken or dropped and is not passed on. Otherwise the possibly
  // changed key goes to the base.
  if (key == 0) return;
  Message.WParam = key;
  TProCustomDropDown::WMChar(Message);
}

void TProCalculatorDropdown::FormKeyPress(TObject* Sender, WideChar& Key) {
  // The base handles the key first, and the calculator rules then act on the same Key.
  TProCustomDropDown::FormKeyPress(Sender, Key);
  BeforeCalcInput();
  // The decimal separator is appended when absent; FDecim is not changed here.
  if (Key == static_cast<unsigned char>(DS()) && Text().find(DS()) == std::string::npos)
    ShowDisplay(Text() + DS());
  if (IsDigitKey(Key) && AtMaxLength()) return;
  switch (Key) {
  case 13:
    CalcEquals();
    // Enter calculates and closes without cancelling; Esc (27) closes as cancelled.
    HideDropDown(false);
    break;
  case 27:
    HideDropDown(true);
    break;
  case u'%':
    CalcPercent();
    break;
  case u'*':
  case u'+':
  case u'-':
  case u'/':
    ApplyOperator();
    // Same codes as ApplyOperator: + is 0, * is 1, - is 2 and / is 3.
    FPrevop = Key == u'+' ? 0 : Key == u'*' ? 1 : Key == u'-' ? 2 : 3;
    break;
  case u'=':
    CalcEquals();
    break;
  case u'C':
  case u'c':
    // C here also zeroes the accumulator, unlike C typed with the pop-up closed.
    ShowDisplay("0");
    FPrevval = 0;
    FNewval = true;
    FPrevop = -1;
    break;
  default:
    // A digit only clears FNewval here; this method writes no digit to the display.
    if (IsDigitKey(Key)) FNewval = false;
    break;
  }
}

void TProCalculatorDropdown::FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  // Backspace is the calculator's own here: the edit would delete a character on the key already.
  if (Key == VK_BACK) {
    const std::string before = Text();
    // The last character is dropped, and an empty result or "Error" leaves "0". The base never
    // sees this key.
    const std::string t = before.empty() ? before : before.substr(0, before.size() - 1);
    ShowDisplay(t.empty() || before == ErrorText ? std::string("0") : t);
    return;
  }
  TProCustomDropDown::FormKeyDown(Sender, Key, Shift);
  // Tab and F4 close the pop-up, not cancelled, after the base has handled them.
  if (Key == VK_TAB || Key == VK_F4) HideDropDown(false);
}

void TProCalculatorDropdown::ControlKeyPress(TObject* Sender, WideChar& Key) {
  // Keys on the keypad follow the same rules as keys on the pop-up form.
  FormKeyPress(Sender, Key);
}

void TProCalculatorDropdown::ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  FormKeyDown(Sender, Key, Shift);
}

void TProCalculatorDropdown::WMSetFocus(TMessage& Message) {
  // Focus that a left press on the edit brings selects nothing: the press places the caret.
  const bool byPress = GetKeyState(VK_LBUTTON) < 0;
  TProCustomDropDown::WMSetFocus(Message);
  if (byPress && AutoSelect()) SetSelLength(0);
}

void TProCalculatorDropdown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Backspace on one character or on "Error" leaves "0" (the edit would delete on the key itself).
  if (Key == VK_BACK && EditorEnabled() && (Text().size() == 1 || Text() == ErrorText) && Shift == 0) {
    ShowDisplay("0");
    // Caret after the "0".
    SetSelStart(static_cast<int>(Prefix().size()) + 1);
    Key = 0;
    return;
  }
  TProCustomDropDown::KeyDown(Key, Shift);
  // A Delete that leaves an empty display or "Error" shows "0".
  if (Key == VK_DELETE && (Text().empty() || Text() == ErrorText)) ShowDisplay("0");
}
