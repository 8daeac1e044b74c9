// Typed text entry of the drop-down edit: the value between prefix and suffix, its numeric views,
// the character filter by edit type, the caret keys' limits, the clipboard and the normalisation
// on leaving. Separators are read from the regional settings at each use.
#include "dropdowns/ProDropDown.h"

#include "controls/ProUtilText.h"
#include "controls/ProUtilUnicode.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using U32 = std::u32string;

// U and S convert between UTF-8 and UTF-32, so each position below counts code points, and Len
// counts the code points of UTF-8 text in the same unit.
U32 U(std::string_view s) {
  return Utf8ToUtf32(s);
}
std::string S(const U32& s) {
  return Utf32ToUtf8(s);
}
int Len(std::string_view s) {
  return static_cast<int>(Utf8Length(s));
}
// The separators are read on every call and widened through unsigned char, so a byte above 0x7F
// becomes a code point from 0x80 to 0xFF instead of a negative value.
char32_t DS() {
  return static_cast<unsigned char>(FormatSettings().DecimalSeparator);
}
char32_t TS() {
  return static_cast<unsigned char>(FormatSettings().ThousandSeparator);
}
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsHex(char32_t c) {
  return IsDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}
bool IsNumberType(TDropDownEditType t) {
  return t == etNumeric || t == etFloat || t == etMoney;
}
// 1-based position of c in s, 0 when absent.
int Pos(char32_t c, const U32& s) {
  const auto p = s.find(c);
  return p == U32::npos ? 0 : static_cast<int>(p) + 1;
}
U32 Without(const U32& s, char32_t c) {
  U32 r;
  for (char32_t ch : s)
    if (ch != c) r += ch;
  return r;
}
// Plain "%.<p><kind>" pattern for the formatter.
std::string Pattern(int precision, char kind) {
  return precision < 0 ? std::string("%g") : "%." + std::to_string(precision) + kind;
}

} // namespace

// ---- value

std::string TProCustomDropDown::GetText() const {
  // The prefix is stripped only when the text starts with it, but the suffix by its length alone:
  // prefix "$", suffix " kg" and text "$12 kg" give "12"; text shorter than the suffix gives an
  // empty value.
  U32 raw = U(TPaintedEdit::GetText());
  const U32 prefix = U(FPrefix);
  if (!prefix.empty() && raw.compare(0, prefix.size(), prefix) == 0) raw.erase(0, prefix.size());
  const std::size_t suffix = U(FSuffix).size();
  if (suffix > 0) raw.erase(raw.size() - std::min(suffix, raw.size()));
  return S(raw);
}

void TProCustomDropDown::SetTextNative(std::string text) {
  SetText(text);
}

void TProCustomDropDown::SetText(std::string_view Value) {
  // Empty numeric or hex text becomes "0". With a positive precision, money and float text is
  // parsed and formatted again, so etFloat with precision 2 turns "3.14159" into "3.14", while
  // "Error" is kept as typed. FOldText keeps the value without prefix and suffix, and the modified
  // flag is cleared.
  std::string value(Value);
  if (value.empty() && (IsNumberType(FEditType) || FEditType == etHex)) value = "0";
  if (FPrecision > 0 && !value.empty() && value != "Error") {
    if (FEditType == etMoney) value = Format(Pattern(FPrecision, 'n'), {TextToFloat(value)});
    if (FEditType == etFloat) value = Format(Pattern(FPrecision, 'f'), {TextToFloat(value)});
  }
  if (FEditType == etHex) value = UnicodeUpperCase(value);
  TPaintedEdit::SetTextNative(FPrefix + value + FSuffix);
  FOldText = value;
  SetIsModified(false);
}

// Writes the whole edit text as given, with no prefix, suffix or formatting added.
void TProCustomDropDown::SetTextDirect(const std::string& Value) {
  TPaintedEdit::SetTextNative(Value);
}

// Raw includes prefix and suffix, and Caret is a position in that whole text.
void TProCustomDropDown::SetRawContent(const std::string& Raw, int Caret) {
  TPaintedEdit::SetTextNative(Raw);
  SetSelStart(Caret);
}

void TProCustomDropDown::SetPrefix(const std::string& Value) {
  // The value is read while the old prefix is still in place, so the old prefix is the one
  // stripped before the new one is put around it.
  const std::string value = Text();
  FPrefix = Value;
  TPaintedEdit::SetTextNative(FPrefix + value + FSuffix);
}

void TProCustomDropDown::SetSuffix(const std::string& Value) {
  const std::string value = Text();
  FSuffix = Value;
  TPaintedEdit::SetTextNative(FPrefix + value + FSuffix);
}

void TProCustomDropDown::SetIsModified(bool Value) {
  // Does nothing while the editor is disabled or read-only; the platform's flag is cleared only
  // when a widget exists, but it is set in either case.
  if (!FEditorEnabled || ReadOnly()) return;
  if (HasWidget() || Value) SetModified(Value);
  FIsModified = Value;
}

void TProCustomDropDown::Change() {
  // FBlockChange swallows exactly one Change and is reset by it.
  if (FBlockChange) {
    FBlockChange = false;
    return;
  }
  // What an open list shows is told when it closes, if kept.
  if (Looking()) return;
  TPaintedEdit::Change();
}

int TProCustomDropDown::CheckNumberText(std::string_view Value) const {
  // Classifies text. It returns 0 for digits and minus signs only, 1 for digits mixed with ',',
  // '.' and '-', and 5 for hex digits. It returns 2 for empty text, for more than one minus or
  // decimal separator, or for anything else. Integer wins over hex, so "12" gives 0 and "1A" gives
  // 5. A thousand separator that comes first, or fewer than three characters after the previous
  // one, rules out 1: with ',' as thousand separator "1,234.5" gives 1 and "1,2,345" gives 2.
  const U32 s = U(Value);
  if (s.empty()) return 2;
  const char32_t ds = DS(), ts = TS();
  bool hex = true, integer = true, floating = true;
  int minus = 0, separators = 0;
  int sinceTs = -1; // characters since the last thousand separator; -1 before any
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'-') ++minus;
    if (c == ds) ++separators;
    if (!IsHex(c) && c != U'-') hex = false;
    if (!IsDigit(c) && c != U'-') integer = false;
    if (!IsDigit(c) && c != U',' && c != U'-' && c != U'.') floating = false;
    if (c == ts) {
      if (i == 0 || (sinceTs >= 0 && sinceTs < 3)) floating = false;
      sinceTs = 0;
    } else if (sinceTs >= 0) {
      ++sinceTs;
    }
  }
  if (minus > 1 || separators > 1) return 2;
  if (integer) return 0;
  if (floating) return 1;
  if (hex) return 5;
  return 2;
}

double TProCustomDropDown::TextToFloat(std::string_view Value) const {
  // Thousand separators are dropped and the decimal separator becomes '.', then the whole text
  // must parse: with ',' as decimal and '.' as thousand separator, "1.234,5" gives 1234.5. Any
  // non-ASCII character, trailing text, a non-finite result or a leading '+', which from_chars
  // does not accept, gives 0.
  U32 s = Without(U(Value), TS());
  std::string plain;
  for (char32_t c : s) {
    if (c == DS())
      plain += '.';
    else if (c < 0x80)
      plain += static_cast<char>(c);
    else
      return 0;
  }
  double v = 0;
  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return 0;
  return v;
}

double TProCustomDropDown::ValueAsFloat() const {
  const std::string text = Text();
  switch (FEditType) {
  case etString: {
    // The leading number of the text, "." as the point; 0 when there is none.
    const std::string_view t = Trim(text);
    double v = 0;
    // Text after the number is ignored, so "12abc" gives 12.
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && std::isfinite(v) ? v : 0;
  }
  case etNumeric:
  case etFloat:
    if (text.empty() || text == "Error" || text == "-") return 0;
    return TextToFloat(text);
  case etMoney: {
    // A trailing decimal separator, as left while typing "12,", is dropped first, and a lone minus
    // reads as 0.
    U32 s = Without(U(text), TS());
    if (!s.empty() && s.back() == DS()) s.pop_back();
    if (s.empty() || s == U"-") return 0;
    return TextToFloat(S(s));
  }
  case etHex: {
    // Digits are accumulated in base 16, so "FF" gives 255.
    double v = 0;
    for (char32_t c : U(text)) {
      int d = 0;
      if (IsDigit(c))
        d = static_cast<int>(c - U'0');
      else if (c >= U'a' && c <= U'f')
        d = static_cast<int>(c - U'a') + 10;
      else if (c >= U'A' && c <= U'F')
        d = static_cast<int>(c - U'A') + 10;
      v = v * 16 + d;
    }
    return v;
  }
  default:
    return 0;
  }
}

void TProCustomDropDown::SetValueAsFloat(double Value) {
  // etNumeric uses the 'n' kind and the other types 'f'; money is then regrouped by
  // FormatMoneyText. Types not listed return without touching the text or the modified flag.
  switch (FEditType) {
  case etString:
  case etFloat:
    SetText(Format(Pattern(FPrecision, 'f'), {Value}));
    break;
  case etNumeric:
    SetText(Format(Pattern(FPrecision, 'n'), {Value}));
    break;
  case etMoney:
    SetText(Format(Pattern(FPrecision, 'f'), {Value}));
    FormatMoneyText();
    break;
  case etHex: {
    // A value without a whole number in range keeps the one shown.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(Value) || Value >= limit || Value < -limit) return;
    // The value is truncated toward zero: 255.9 becomes "ff", which SetText turns into "FF".
    SetText(Format("%x", {static_cast<std::int64_t>(std::trunc(Value))}));
    break;
  }
  default:
    return;
  }
  SetIsModified(true);
}

std::int64_t TProCustomDropDown::ValueAsInteger() const {
  const double v = ValueAsFloat();
  constexpr double limit = 9223372036854775807.0;
  // NaN and infinities give 0; other values are truncated toward zero and then clamped.
  return std::isfinite(v) ? static_cast<std::int64_t>(std::clamp(std::trunc(v), -limit, limit)) : 0;
}

void TProCustomDropDown::SetValueAsInteger(std::int64_t Value) {
  // Float types are formatted again by SetText, so with precision 2 an etFloat given 5 shows
  // "5.00"; string-like types return unchanged and are not marked modified.
  switch (FEditType) {
  case etNumeric:
  case etFloat:
    SetText(std::to_string(Value));
    break;
  case etMoney:
    SetText(std::to_string(Value));
    FormatMoneyText();
    break;
  case etHex:
    SetText(Format("%x", {Value}));
    break;
  default:
    return;
  }
  SetIsModified(true);
}

int TProCustomDropDown::IntegerPartLength(std::string_view Value) const {
  // Returns the 1-based position of the decimal separator in the value without thousand
  // separators, or its length plus one, less one for a signed number holding a minus; that is the
  // count of integer characters plus one. With '.' as decimal and ',' as thousand separator,
  // "-1,234.5" gives 5, and a length limit of 4 then blocks a fifth digit.
  const U32 s = Without(U(Value), TS());
  int p = Pos(DS(), s);
  if (p == 0) p = static_cast<int>(s.size()) + 1;
  if (FSigned && IsNumberType(FEditType) && s.find(U'-') != U32::npos) --p;
  return p;
}

int TProCustomDropDown::DecimalSeparatorPosition() const {
  // A 1-based position in the whole edit text, so a SelStart below it means the caret is left of
  // the separator; without a separator it points just past the suffix. Prefix "$" and value "12.5"
  // give 4.
  const U32 value = U(Text());
  const int p = Pos(DS(), value);
  if (p == 0) return Len(FPrefix) + static_cast<int>(value.size()) + Len(FSuffix) + 1;
  return Len(FPrefix) + p;
}

int TProCustomDropDown::CaretInValue() const {
  // Turns SelStart into a position within the value, so a caret in the prefix reads 0 and one in
  // the suffix reads the value's length.
  return std::clamp(SelStart() - Len(FPrefix), 0, Len(Text()));
}

void TProCustomDropDown::SelectAll() {
  SetSelStart(Len(FPrefix));
  SetSelLength(Len(Text()));
}

void TProCustomDropDown::SelectAfterDecimal() {
  // Without a separator the caret goes to the value's start.
  const int p = Pos(DS(), U(Text()));
  SetSelStart(Len(FPrefix) + p);
}

void TProCustomDropDown::SelectBeforeDecimal() {
  // Puts the caret just left of the separator, or at the value's start when there is none.
  const int p = Pos(DS(), U(Text()));
  SetSelStart(p == 0 ? Len(FPrefix) : Len(FPrefix) + p - 1);
}

void TProCustomDropDown::SetEditType(TDropDownEditType Value) {
  if (Value == FEditType) return;
  FEditType = Value;
  // A password edit shows '*' and gets no undo; any other type clears the password character.
  if (Value == etPassword) {
    SetPasswordChar(u'*');
    FCanUndo = false;
  } else {
    SetPasswordChar(0);
  }
  // The current text is then checked against the new type and replaced by 0 when it does not fit:
  // "1.5" is class 1, so switching to etNumeric shows "0" while etFloat keeps it, and etHex keeps
  // integer and hex text.
  const int kind = CheckNumberText(Text());
  if (Value == etNumeric && kind != 0)
    SetValueAsInteger(0);
  else if ((Value == etFloat || Value == etMoney) && kind > 1)
    SetValueAsFloat(0);
  else if (Value == etHex && kind != 0 && kind != 5)
    SetValueAsInteger(0);
}

void TProCustomDropDown::SetPrecision(int Value) {
  if (Value == FPrecision) return;
  // Only string, float and money edits take a precision. The text is then formatted at the new
  // precision, or set to 0 when it does not read as a number, and this holds for an etString edit
  // too, whose text becomes a formatted number.
  if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
  FPrecision = Value;
  if (CheckNumberText(Text()) > 1)
    SetValueAsFloat(0);
  else
    SetValueAsFloat(ValueAsFloat());
}

void TProCustomDropDown::FormatMoneyText() {
  // Rebuilds the money value. The sign, and the fraction from the decimal separator on, are kept
  // as typed. The integer part keeps only its digits without leading zeros, "0" when none remain,
  // and is grouped in threes from the right when FAutoThousandSeparator is set. With ',' as
  // thousand separator, "001234567.8" becomes "1,234,567.8".
  U32 value = U(Text());
  if (value.empty()) return;
  const int oldLength = Len(TPaintedEdit::GetText());
  const int oldCaret = SelStart();
  U32 sign;
  if (value.front() == U'-') {
    sign = U"-";
    value.erase(0, 1);
  }
  const std::size_t ds = value.find(DS());
  const U32 fraction = ds == U32::npos ? U32() : value.substr(ds);
  // The typed digits regrouped as text: past 15 digits a float would change them.
  U32 digits;
  for (char32_t c : value.substr(0, ds))
    if (IsDigit(c)) digits += c;
  const std::size_t first = digits.find_first_not_of(U'0');
  digits = first == U32::npos ? U32(U"0") : digits.substr(first);
  U32 integer;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (FAutoThousandSeparator && i > 0 && (digits.size() - i) % 3 == 0) integer += TS();
    integer += digits[i];
  }
  const std::string raw = FPrefix + S(sign + integer + fraction) + FSuffix;
  // FBlockChange is raised only when the value really changes, so the Change caused by this
  // rewrite is swallowed; it is lowered again in case no Change came.
  FBlockChange = Text() != S(sign + integer + fraction);
  // The caret moves by the change in total length: value "12345" with no prefix and the caret at
  // its end becomes "12,345", and the caret goes from 5 to 6.
  const int caret = oldCaret + Len(raw) - oldLength;
  TPaintedEdit::SetTextNative(raw);
  FBlockChange = false;
  SetSelStart(std::clamp(caret, 0, Len(raw)));
}

bool TProCustomDropDown::ThousandSeparatorTooClose() const {
  // When a thousand separator is present, returns true if the caret is within two positions of
  // one, or if the nearest is more than three away, so a separator is accepted only at a distance
  // of exactly 3. In "1,234" the separator counts as position 2: the caret at 5 gives distance 3
  // and false, and at 4 distance 2 and true.
  const U32 value = U(Text());
  const char32_t ts = TS();
  if (value.find(ts) == U32::npos) return false;
  const int b = CaretInValue();
  int nearest = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != ts) continue;
    const int d = std::abs(b - (static_cast<int>(i) + 1));
    if (d < 3) return true;
    nearest = std::min(nearest, d);
  }
  return nearest > 3;
}

bool TProCustomDropDown::FractionFull() const {
  // True when a positive precision is already filled and the caret is right of the separator with
  // at most that many characters after it. With precision 2, "3.14" and the caret at 3, one
  // character is to the right, 3 is at least the separator position 2, and there are two fraction
  // digits, so it is true.
  if (FPrecision <= 0) return false;
  const U32 value = U(Text());
  const int p = Pos(DS(), value);
  if (p == 0) return false;
  const int caret = CaretInValue();
  const int right = static_cast<int>(value.size()) - caret;
  return right <= FPrecision && caret >= p && static_cast<int>(value.size()) - p >= FPrecision;
}

void TProCustomDropDown::ToggleSign(bool KeepPrecision) {
  // When a minus is present the value's first character is removed and the caret moves one left,
  // but never into the prefix; otherwise a minus goes in front and the caret moves one right.
  // Without KeepPrecision, FPrecision reads 0 during the rewrite and is restored afterwards.
  const int precision = FPrecision;
  if (!KeepPrecision) FPrecision = 0;
  U32 value = U(Text());
  const int prefix = Len(FPrefix);
  const int caret = SelStart();
  if (value.find(U'-') != U32::npos) {
    value.erase(0, 1);
    SetRawContent(FPrefix + S(value) + FSuffix, std::max(prefix, caret - 1));
  } else {
    SetRawContent(FPrefix + "-" + S(value) + FSuffix, caret + 1);
  }
  FPrecision = precision;
  SetIsModified(true);
}

// ---- typed characters

void TProCustomDropDown::WMChar(TMessage& Message) {
  // A disabled editor swallows every character.
  if (!FEditorEnabled) return;
  auto ch = static_cast<char32_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  const bool ctrl = shift & ssCtrl;
  const int prefix = Len(FPrefix);
  const U32 value = U(Text());
  const bool wholeSelected = SelLength() > 0 && SelLength() == static_cast<int>(value.size());
  // pass writes ch back before calling the base handler, because ch may have been mapped to the
  // decimal separator or changed in case.
  auto pass = [&] {
    Message.WParam = static_cast<WPARAM>(ch);
    TPaintedEdit::WMChar(Message);
  };
  // Ctrl+line feed and Ctrl+Enter are dropped.
  if (ch == 10 && ctrl) return;
  if (ch == 13 && ctrl) return;
  // Enter is never typed into the value. OnKeyPress gets a local copy, so changing the key has no
  // effect. Without default handling, Enter is posted to the parent as a key-down; it is then
  // handed to the edit when the form previews keys, and otherwise followed by a posted key-up.
  if (ch == 13) {
    WideChar key = 13;
    if (OnKeyPress && CanFire()) OnKeyPress(this, key);
    if (!FDefaultHandling && Parent()) {
      PostMessage(Parent(), WM_KEYDOWN, VK_RETURN, 0);
      TForm* form = GetParentForm(this);
      if (form && form->KeyPreview())
        pass();
      else
        PostMessage(Parent(), WM_KEYUP, VK_RETURN, 0);
    }
    return;
  }
  // Esc goes to the parent the same way, unless the form previews keys, in which case it goes only
  // to the edit.
  if (ch == 27 && !FDefaultHandling && Parent()) {
    TForm* form = GetParentForm(this);
    if (form && form->KeyPreview()) {
      pass();
      return;
    }
    PostMessage(Parent(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(Parent(), WM_KEYUP, VK_ESCAPE, 0);
  }
  // Esc types nothing: it is no change of the value (with CanUndo it has just cleared the flag).
  if (ch == 27) {
    pass();
    return;
  }
  if (ctrl && (ch == 3 || ch == 22 || ch == 24)) {
    pass();
    return;
  }
  // With this option, '.' and ',' from the keypad both become the regional decimal separator.
  if (FExcelStyleDecimalSeparator && (ch == U'.' || ch == U',') && IsKeypadKey(Message.LParam)) ch = DS();
  // Backspace cannot delete into the prefix.
  if (ch == 8 && !FPrefix.empty() && SelLength() == 0 && SelStart() <= prefix) return;
  // Once the integer part has reached FLengthLimit, with no selection and the caret left of the
  // separator, only the separator and, for signed numbers, the minus get through; backspace is
  // exempt.
  if (FLengthLimit > 0 && SelLength() == 0 && FLengthLimit < IntegerPartLength(S(value)) &&
      SelStart() < DecimalSeparatorPosition() && ch != 8) {
    if (!(ch == DS() || (ch == U'-' && FSigned && IsNumberType(FEditType)))) return;
  }
  if (ch == 8) {
    // Money is grouped again after each backspace.
    pass();
    if (FEditType == etMoney) FormatMoneyText();
    return;
  }
  // Unsigned numeric edits refuse the minus.
  if (ch == U'-' && IsNumberType(FEditType) && !FSigned) return;

  const bool controlChar = ch == 8 || ch == 9 || ch == 13;
  const int caret = CaretInValue();
  const bool hasDS = value.find(DS()) != U32::npos;
  const bool selectionHasDS = U(SelText()).find(DS()) != U32::npos;
  const char32_t ds = DS(), ts = TS();
  // (c) to (f) of the float and money rules; true when the character was handled.
  auto floatSteps = [&]() -> bool {
    // Steps in order: a separator too near a thousand separator is dropped. A full fraction makes
    // a digit overwrite the next character, and does nothing at the end. A separator typed into an
    // empty value gives "0" and the separator, with the caret after them. A minus with no
    // selection toggles the sign.
    if ((ch == ts || ch == ds) && ThousandSeparatorTooClose()) return true;
    if (FractionFull() && SelLength() == 0 && (IsDigit(ch) || ch == ds)) {
      if (ch != ds && caret < static_cast<int>(value.size())) {
        SetSelLength(1);
        pass();
      }
      return true;
    }
    if (caret == 0 && value.empty() && ch == ds) {
      SetRawContent(FPrefix + "0" + S(U32(1, ds)) + FSuffix, prefix + 2);
      SetIsModified(true);
      return true;
    }
    if (ch == U'-' && SelLength() == 0) {
      ToggleSign(false);
      return true;
    }
    return false;
  };

  switch (FEditType) {
  case etString:
  case etPassword:
    SetIsModified(true);
    pass();
    break;
  case etNumeric:
    // A minus with the whole value selected replaces it by the sign alone; otherwise it toggles
    // the sign wherever the caret is.
    if (ch == U'-') {
      if (wholeSelected) {
        // The new value is the sign alone: the prefix and suffix stay around it.
        SetRawContent(FPrefix + "-" + FSuffix, prefix + 1);
      } else {
        ToggleSign(true);
      }
      break;
    }
    // Other characters pass only when they are digits, control keys or typed with Ctrl.
    if (controlChar || IsDigit(ch) || ctrl) pass();
    break;
  case etFloat: {
    // ',' and '.' are refused unless one of the regional separators is that character.
    if (ch == U',' && ds != U',' && ts != U',') return;
    if (ch == U'.' && ds != U'.' && ts != U'.') return;
    if (!(controlChar || ch == U',' || ch == U'-' || ch == U'.' || IsDigit(ch))) return;
    // A decimal separator typed when one exists outside the selection, or with precision 0, is not
    // inserted. With a precision the caret instead jumps just after the existing one, so typing it
    // anywhere in "3.14" moves the caret after the point.
    if (ch == ds && !selectionHasDS && (hasDS || FPrecision == 0)) {
      if (FPrecision > 0) SetSelStart(prefix + Pos(ds, value));
      return;
    }
    // A second ',' is refused unless the selection holds one or ',' is the thousand separator.
    if (ch == U',' && value.find(U',') != U32::npos && U(SelText()).find(U',') == U32::npos && ts != U',')
      return;
    if (floatSteps()) return;
    pass();
    break;
  }
  case etUppercase:
    ch = UnicodeUpper(ch);
    pass();
    break;
  case etLowerCase:
    ch = UnicodeLower(ch);
    pass();
    break;
  case etMixedCase: {
    // After the character goes in, the whole value is rewritten by ToMixedCase, with the caret
    // kept where the insertion left it.
    pass();
    const int at = SelStart();
    SetRawContent(FPrefix + ToMixedCase(Text()) + FSuffix, at);
    break;
  }
  case etMoney: {
    // An extra decimal separator, or any with precision 0, is not inserted. With a precision the
    // caret moves after the separator, and a wholly selected value first becomes "0", the
    // separator and "0".
    if (ch == ds && (hasDS || FPrecision == 0)) {
      if (FPrecision > 0) {
        if (wholeSelected) SetText("0" + S(U32(1, ds)) + "0");
        SetSelStart(prefix + Pos(ds, U(Text())));
      }
      return;
    }
    if (!(controlChar || ch == U'-' || IsDigit(ch) || ch == ds)) return;
    if (floatSteps()) return;
    // The text before insertion tells whether the key changed anything; an empty value, a lone
    // minus or a just-typed separator is left as typed.
    const std::string before = RawText();
    pass();
    const std::string now = Text();
    if (!now.empty() && now != "-" && ch != ds) {
      if (RawText() != before) SetIsModified(true);
      FormatMoneyText();
    }
    break;
  }
  case etRange: {
    if (!(controlChar || ch == U',' || ch == U'-' || IsDigit(ch) || ch == U';')) return;
    SetIsModified(true);
    // A ',', '-' or ';' is refused at the prefix boundary and next to another of these separators,
    // so "1-" with the caret after '-' takes no ','.
    if (ch == U',' || ch == U'-' || ch == U';') {
      const U32 raw = U(RawText());
      const int at = SelStart();
      auto separator = [](char32_t c) { return c == U',' || c == U'-' || c == U';'; };
      if (at <= prefix) return;
      if (at > 0 && at - 1 < static_cast<int>(raw.size()) && separator(raw[static_cast<std::size_t>(at - 1)]))
        return;
      if (at < static_cast<int>(raw.size()) && separator(raw[static_cast<std::size_t>(at)])) return;
    }
    pass();
    break;
  }
  case etHex:
    if (!(controlChar || ch == U'-' || IsHex(ch))) return;
    SetIsModified(true);
    pass();
    break;
  case etAlphaNumeric:
    if (!(controlChar || IsDigit(ch) || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z'))) return;
    SetIsModified(true);
    pass();
    break;
  case etValidChars:
    if (ch != 8 && U(FValidChars).find(ch) == U32::npos) return;
    SetIsModified(true);
    pass();
    break;
  }
  // A change reported by the platform's modified flag is copied into FIsModified.
  if (Modified()) SetIsModified(true);
}

// ---- clipboard

void TProCustomDropDown::WMCut(TMessage& Message) {
  // Cut is refused when the editor is disabled or read-only, and OnClipboardCut can veto it.
  // FBlockCopy is raised across the base handling, so WMCopy skips OnClipboardCopy while it is
  // set.
  if (!FEditorEnabled || ReadOnly()) return;
  bool allow = true;
  FBlockCopy = true;
  if (OnClipboardCut && CanFire()) OnClipboardCut(this, SelText(), allow);
  if (allow) TPaintedEdit::WndProc(Message);
  FBlockCopy = false;
}

void TProCustomDropDown::WMCopy(TMessage& Message) {
  bool allow = true;
  if (!FBlockCopy && OnClipboardCopy && CanFire()) OnClipboardCopy(this, SelText(), allow);
  // The flag is cleared on every copy, so it exempts at most one copy message from the handler.
  FBlockCopy = false;
  if (allow) TPaintedEdit::WndProc(Message);
}

void TProCustomDropDown::WMPaste(TMessage& Message) {
  // Only clipboard text is taken, and the base handler never sees this message: the paste is
  // rebuilt here.
  if (ReadOnly() || !Clipboard()->HasFormat(CF_TEXT)) return;
  const std::string pasted = Clipboard()->AsText();
  const U32 clip = U(pasted);
  U32 value = U(Text());
  const int caret = CaretInValue();
  // The selection is clamped to the value, so the replacement never reaches into the suffix.
  // candidate is the value as it would read after the paste: value "12", caret 1, no selection and
  // clipboard "34" give "1342".
  const int selected = std::clamp(SelLength(), 0, static_cast<int>(value.size()) - caret);
  U32 candidate = value;
  candidate.replace(static_cast<std::size_t>(caret), static_cast<std::size_t>(selected), clip);
  bool allow = true;
  if (OnClipboardPaste && CanFire()) OnClipboardPaste(this, S(candidate), allow);
  if (!allow) return;
  // MaxLength is compared with the value's length in code points, not counting prefix and suffix.
  if (MaxLength() > 0 && static_cast<int>(clip.size() + value.size()) - selected > MaxLength()) return;
  const std::string c = S(candidate);
  const bool minus = candidate.find(U'-') != U32::npos;
  switch (FEditType) {
  case etString:
  case etPassword:
    SetText(c);
    break;
  case etNumeric:
    if (CheckNumberText(c) != 0 || (!FSigned && minus)) return;
    SetText(c);
    SetIsModified(true);
    break;
  case etFloat:
  case etMoney:
    // A float or money paste must read as a number and may not bring a decimal separator when
    // precision is 0; it is then formatted again through SetValueAsFloat.
    if (CheckNumberText(c) > 1 || (FPrecision == 0 && clip.find(DS()) != U32::npos)) return;
    if (!FSigned && minus) return;
    SetText(c);
    SetValueAsFloat(ValueAsFloat());
    SetIsModified(true);
    break;
  case etUppercase:
    SetText(UnicodeUpperCase(c));
    break;
  case etLowerCase:
    SetText(UnicodeLowerCase(c));
    break;
  case etMixedCase:
    SetText(ToMixedCase(c));
    break;
  case etAlphaNumeric:
  case etValidChars:
    // Every pasted character must pass the same filter as typed ones, or the whole paste is
    // dropped.
    for (char32_t ch : clip) {
      const bool ok = FEditType == etAlphaNumeric
                          ? IsDigit(ch) || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z')
                          : U(FValidChars).find(ch) != U32::npos;
      if (!ok) return;
    }
    SetText(c);
    SetIsModified(true);
    break;
  case etRange:
  // Range and hex edits take no paste.
  case etHex:
    return;
  }
  // Placed within the value as it reads after the edit type's reformatting (leading zeros
  // dropped, rounding, thousand separators), so the caret never lands in the suffix.
  const int prefix = Len(FPrefix), valueEnd = prefix + Len(Text());
  if (FEditType == etMoney && Len(Text()) > 3) {
    SelectAll();
  } else {
    // Without a selection the caret goes after the pasted text, to the prefix plus 3 in the
    // example above; replacing a selection leaves the pasted text selected, both bounded by the
    // value's end.
    const int start = std::min(prefix + caret + (selected > 0 ? 0 : static_cast<int>(clip.size())), valueEnd);
    SetSelStart(start);
    if (selected > 0) SetSelLength(std::min(static_cast<int>(clip.size()), valueEnd - start));
  }
  // Text-like types are marked modified here; the numeric ones were marked in their cases above.
  if (FEditType == etString || FEditType == etPassword || FEditType == etUppercase ||
      FEditType == etLowerCase || FEditType == etMixedCase)
    SetIsModified(true);
  (void)Message;
}

// ---- leaving

void TProCustomDropDown::WMKillFocus(TMessage& Message) {
  // On leaving, float and money edits with a precision are formatted again unless they are empty
  // with null values allowed, and both modified flags are saved around SetValueAsFloat, which
  // changes them. Empty numeric, float or money text becomes 0 unless null values are allowed.
  const std::string value = Text();
  if (FPrecision > 0 && (FEditType == etFloat || FEditType == etMoney) &&
      (!value.empty() || !FAllowNumericNullValue)) {
    const bool modified = FIsModified;
    const bool edited = Modified();
    SetValueAsFloat(ValueAsFloat());
    FIsModified = modified;
    if (HasWidget()) SetModified(edited);
  } else if (FEditType == etNumeric && value.empty() && !FAllowNumericNullValue) {
    SetText("0");
  } else if ((FEditType == etFloat || FEditType == etMoney) && value.empty() && !FAllowNumericNullValue) {
    SetValueAsFloat(0);
  }
  TPaintedEdit::WMKillFocus(Message);
  // A disabled editor is repainted after the base handling.
  if (!FEditorEnabled) Invalidate();
}
