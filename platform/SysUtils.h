// Small text routines of the runtime library that every folder uses.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// Drop every character up to the blank (control characters included) at the start only, at the
// end only, or at both ends. In line and eight bytes at a time: the readers trim every line of
// their files, and most lines start with an indent and end in the blanks that line up comments.
namespace SysUtilsDetail {
// The high bit of each byte of `word` that is no blank. A byte past ASCII has it already; below,
// adding 0x5F carries a byte from "!" on into it (and never into the next byte).
inline std::uint64_t NonBlanks(std::uint64_t word) {
  return (((word & 0x7F7F7F7F7F7F7F7Full) + 0x5F5F5F5F5F5F5F5Full) | word) & 0x8080808080808080ull;
}
inline bool IsBlankChar(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
} // namespace SysUtilsDetail

inline std::string_view TrimLeft(std::string_view text) {
  using namespace SysUtilsDetail;
  std::size_t first = 0;
  if constexpr (std::endian::native == std::endian::little)
    for (std::uint64_t word; first + 8 <= text.size(); first += 8) {
      std::memcpy(&word, text.data() + first, 8);
      if (const std::uint64_t marks = NonBlanks(word))
        return text.substr(first + static_cast<std::size_t>(std::countr_zero(marks)) / 8);
    }
  while (first < text.size() && IsBlankChar(text[first]))
    ++first;
  return text.substr(first);
}

inline std::string_view TrimRight(std::string_view text) {
  using namespace SysUtilsDetail;
  std::size_t last = text.size();
  if constexpr (std::endian::native == std::endian::little)
    for (std::uint64_t word; last >= 8; last -= 8) {
      std::memcpy(&word, text.data() + last - 8, 8);
      if (const std::uint64_t marks = NonBlanks(word))
        return text.substr(0, last - static_cast<std::size_t>(std::countl_zero(marks)) / 8);
    }
  while (last > 0 && IsBlankChar(text[last - 1]))
    --last;
  return text.substr(0, last);
}

inline std::string_view Trim(std::string_view text) {
  return TrimRight(TrimLeft(text));
}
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
