// Characters counted in UTF-8 and UTF-16 texts: a character of several code units counts once,
// and a surrogate half without its partner counts as a character of its own.
#include "platform/TextPositions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct TUtf16Case {
  const char* Name;
  std::u16string Text;
  int Chars;              // CharCount
  std::size_t UnitsOfOne; // UnitsOfChars(text, 1)
  std::size_t UnitsOfTwo; // UnitsOfChars(text, 2)
};

TEST(TextPositions, Utf16CharactersOfPairsAndLoneHalves) {
  const TUtf16Case cases[] = {
      {"plain", u"abc", 3, 1, 2},
      {"a pair after a", u"a\xD83D\xDE00z", 3, 1, 3},
      {"a pair first", u"\xD83D\xDE00z", 2, 2, 3},
      {"a lone low half", u"a\xDC00z", 3, 1, 2},
      {"a lone low half first", u"\xDC00z", 2, 1, 2},
      {"a lone high half", u"a\xD800z", 3, 1, 2},
      {"a high half at the end", u"a\xD800", 2, 1, 2},
      {"two low halves", u"\xDC00\xDC00", 2, 1, 2},
      {"a low half before a high one", u"\xDC00\xD800", 2, 1, 2},
  };
  for (const TUtf16Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::u16string_view text = c.Text;
    EXPECT_EQ(CharCount(text), c.Chars);
    EXPECT_EQ(UnitsOfChars(text, 1), c.UnitsOfOne);
    EXPECT_EQ(UnitsOfChars(text, 2), c.UnitsOfTwo);
    EXPECT_EQ(UnitsOfChars(text, c.Chars), text.size()) << "all characters are all units";
    EXPECT_EQ(UnitsOfChars(text, c.Chars + 1), text.size()) << "more characters than there are";
    EXPECT_EQ(UnitsOfChars(text, 0), 0u);
    EXPECT_EQ(CharsOfUnits(text, c.UnitsOfOne), 1);
  }
}

TEST(TextPositions, Utf8CharactersOfEveryLength) {
  const struct {
    const char* Name;
    std::string Text;
    int Chars;
    std::size_t UnitsOfOne;
  } cases[] = {
      {"one byte", "ab", 2, 1},
      {"two bytes", "\xC3\xA9x", 2, 2},
      {"three bytes",
       "\xE2\x82\xAC"
       "x",
       2, 3},
      {"four bytes", "\xF0\x9F\x98\x80x", 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CharCount(c.Text), c.Chars);
    EXPECT_EQ(UnitsOfChars(c.Text, 1), c.UnitsOfOne);
    // A position inside a character counts that character.
    EXPECT_EQ(CharsOfUnits(c.Text, 1), 1);
    EXPECT_EQ(CharsOfUnits(c.Text, c.UnitsOfOne + 1), 2);
  }
}

} // namespace
