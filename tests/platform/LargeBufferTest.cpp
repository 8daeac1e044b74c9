// The large-page hint keeps what a buffer holds, wherever in its pages the buffer starts and ends.
#include "platform/LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(LargeBuffer, TheHintKeepsTheContentsOfAnyRange) {
  std::string text(std::size_t(9) << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>('a' + i % 23);
  const std::string before = text;
  struct TRange {
    std::size_t Offset, Size;
  };
  // Page-aligned or not, shorter than worth a hint, empty.
  for (const TRange r : {TRange{0, text.size()}, TRange{1, text.size() - 3},
                         TRange{4095, (std::size_t(5) << 20) + 7}, TRange{100, 1000}, TRange{0, 0}})
    Advise_Large_Buffer(text.data() + r.Offset, r.Size);
  Advise_Large_Buffer(nullptr, std::size_t(8) << 20);
  EXPECT_TRUE(text == before);
  // Written after the hint, too.
  text.replace(text.size() / 2, 5, "hello");
  EXPECT_EQ(text.substr(text.size() / 2, 5), "hello");
}

} // namespace
