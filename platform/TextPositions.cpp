#include "platform/TextPositions.h"

#include <algorithm>

namespace {

// A unit that goes on the character before it: a UTF-8 continuation byte, or the low half of a
// surrogate pair (a lone low half is a character of its own).
bool Continues(std::string_view text, std::size_t i) {
  return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}
bool Continues(std::u16string_view text, std::size_t i) {
  const auto low = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
  const auto high = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
  return i > 0 && low(text[i]) && high(text[i - 1]);
}

template <class S> std::size_t Units(S text, int chars) {
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < chars; ++n)
    do
      ++i;
    while (i < text.size() && Continues(text, i));
  return i;
}

template <class S> int Chars(S text, std::size_t units) {
  const std::size_t end = std::min(units, text.size());
  int n = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (!Continues(text, i)) ++n;
  return n;
}

} // namespace

std::size_t UnitsOfChars(std::string_view text, int chars) {
  return Units(text, chars);
}
std::size_t UnitsOfChars(std::u16string_view text, int chars) {
  return Units(text, chars);
}
int CharsOfUnits(std::string_view text, std::size_t units) {
  return Chars(text, units);
}
int CharsOfUnits(std::u16string_view text, std::size_t units) {
  return Chars(text, units);
}
