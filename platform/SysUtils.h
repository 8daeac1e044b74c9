// Small text routines of the runtime library that every folder uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Drops every character up to the blank (control characters included) at both ends.
std::string_view Trim(std::string_view text);
// Empty after Trim: the blank cell of a grid or the empty text of a list.
bool IsBlank(std::string_view text);
// Equal when ASCII letters are compared without case.
bool SameText(std::string_view a, std::string_view b);
bool IsHexDigit(char c);

// Numbers typed into cells and boxes or stored in the configuration files: leading blanks, an
// optional sign, then decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X";
// nothing may follow the digits and the value must fit the type (no wrap of hexadecimal texts).
std::optional<std::int32_t> TryStrToInt(std::string_view text);
std::optional<std::int64_t> TryStrToInt64(std::string_view text);
std::int32_t StrToIntDef(std::string_view text, std::int32_t def);
// The checks' reading: a text that does not convert counts as -1, which every range excludes.
inline std::int32_t StrToInt(std::string_view text) {
  return StrToIntDef(text, -1);
}
inline std::int64_t StrToInt64(std::string_view text) {
  return TryStrToInt64(text).value_or(-1);
}
// True when the text is such a number and lies in [low, high].
bool IsIntInRange(std::string_view text, std::int32_t low, std::int32_t high);

// The same reading, with the plain digits that rule tables hold by the thousand taken in line.
inline std::optional<std::int32_t> TryStrToIntInline(std::string_view text) {
  // Up to nine digits cannot overflow.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t value = 0;
    for (char c : text) {
      const unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
      if (d > 9) return TryStrToInt(text);
      value = value * 10 + static_cast<std::int32_t>(d);
    }
    return value;
  }
  return TryStrToInt(text);
}
