// Positions in a text count characters (code points), whatever the text is held in: UTF-8 here,
// UTF-16 in the toolkit's text boxes. A caret, a selection or a length limit is turned into code
// units and back only through these, so every editor counts an emoji, a combining accent or a CJK
// character alike.
#pragma once

#include <cstddef>
#include <string_view>

// The code units of the first `chars` characters (the whole text when it has fewer; 0 for none).
std::size_t UnitsOfChars(std::string_view text, int chars);
std::size_t UnitsOfChars(std::u16string_view text, int chars);

// The characters that start in the first `units` code units (a position inside a character counts
// that character).
int CharsOfUnits(std::string_view text, std::size_t units);
int CharsOfUnits(std::u16string_view text, std::size_t units);

// The characters of the whole text.
inline int CharCount(std::string_view text) {
  return CharsOfUnits(text, text.size());
}
inline int CharCount(std::u16string_view text) {
  return CharsOfUnits(text, text.size());
}
