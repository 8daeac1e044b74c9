/*
 * Compares text without case and reads integers for the header's routines. ReadInteger serves both
 * widths: texts of up to nine plain digits are read at once, and every other text gets the full
 * reading with blanks, sign, hexadecimal prefix and an overflow check. The wrappers turn nullopt
 * into a default or a failed range test.
 */
#include "platform/SysUtils.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace {

// ASCII letters only, so bytes past ASCII must match exactly in SameText.
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

namespace {

// A hexadecimal letter in base 10 also gives -1, since 'a' is 10, which is not below 10.
int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The magnitude is gathered unsigned, so that the most negative value of the type still fits.
template <class T> std::optional<T> ReadInteger(std::string_view text) {
  // Tables hold thousands of short plain numbers: up to nine digits cannot overflow.
  if (!text.empty() && text.size() <= 9) {
    // Nine digits reach 999999999 at most, which fits int32. "0012" gives 12, while a sign or a
    // blank falls through to the full reading.
    T value = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      // A byte below '0' wraps to a large unsigned value, so the single test d > 9 rejects it too.
      const unsigned d = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (d > 9) break;
      value = static_cast<T>(value * 10 + static_cast<T>(d));
    }
    if (i == text.size()) return value;
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  // A lone "$", "x" or "X" is a prefix too, and so is "0x" or "0X".
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it, such as "-" or "$", gives nullopt.
  if (i == text.size()) return std::nullopt;
  using U = std::make_unsigned_t<T>;
  const U max = static_cast<U>(std::numeric_limits<T>::max());
  // A negative value may be one larger: 2147483648 for int32.
  const U limit = negative ? max + 1 : max;
  U value = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], static_cast<int>(base));
    if (d < 0) return std::nullopt;
    // The limit is tested before multiplying. For int32, value 214748364 with digit 8 fails
    // because (2147483647 - 8) / 10 = 214748363.
    if (value > (limit - static_cast<U>(d)) / base) return std::nullopt;
    value = value * base + static_cast<U>(d);
  }
  if (!negative) return static_cast<T>(value);
  // max + 1 is mapped straight to min, because negating it in T would overflow.
  return value == max + 1 ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(value));
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  return ReadInteger<std::int32_t>(text);
}

std::optional<std::int64_t> TryStrToInt64(std::string_view text) {
  return ReadInteger<std::int64_t>(text);
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t def) {
  return TryStrToInt(text).value_or(def);
}

bool IsIntInRange(std::string_view text, std::int32_t low, std::int32_t high) {
  const std::optional<std::int32_t> value = TryStrToInt(text);
  // A text that does not convert lies in no range.
  return value && *value >= low && *value <= high;
}
