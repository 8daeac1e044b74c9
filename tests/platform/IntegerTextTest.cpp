#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TIntCase {
  const char* Text;
  std::optional<std::int32_t> Value;
};

TEST(IntegerText, ReadsDecimalAndHexadecimalWholeTextsWithinSigned32Bits) {
  const TIntCase cases[] = {
      {"0", 0},
      {"255", 255},
      {"  42", 42}, // leading blanks are skipped
      {"+7", 7},
      {"-1", -1},
      {"007", 7},
      {"$FF", 255},
      {"$ff", 255},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X10", 16},
      {"-$10", -16},
      {"-0x10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"12a", std::nullopt},
      {"80 ", std::nullopt}, // a trailing blank is not allowed
      {"\t80", std::nullopt},
      {"1 2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"x", std::nullopt},
      {"$G", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$FFFFFFFF", std::nullopt}, // does not fit a signed 32-bit integer
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x0x1", std::nullopt},
      {"999999999", 999999999},   // the longest text read without an overflow check
      {"1234567890", 1234567890}, // one digit more goes the checked way
      {"9/", std::nullopt},       // the characters either side of the digits
      {"9:", std::nullopt},
  };
  for (const TIntCase& c : cases) {
    EXPECT_EQ(TryStrToInt(c.Text), c.Value) << '"' << c.Text << '"';
    EXPECT_EQ(StrToIntDef(c.Text, -1), c.Value.value_or(-1)) << '"' << c.Text << '"';
    EXPECT_EQ(StrToInt(c.Text), c.Value.value_or(-1)) << '"' << c.Text << '"';
    // The 64-bit twin reads every 32-bit text alike.
    if (c.Value) {
      EXPECT_EQ(TryStrToInt64(c.Text), std::optional<std::int64_t>(*c.Value)) << c.Text;
    }
  }
}

TEST(IntegerText, The64BitTwinReadsUpToItsOwnLimits) {
  const struct {
    const char* Text;
    std::optional<std::int64_t> Value;
  } cases[] = {
      {"2147483648", 2147483648LL},
      {"$FFFFFFFF", 4294967295LL},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"$7FFFFFFFFFFFFFFF", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"$8000000000000000", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToInt64(c.Text), c.Value) << c.Text;
    EXPECT_EQ(StrToInt64(c.Text), c.Value.value_or(-1)) << c.Text;
  }
}

TEST(IntegerText, TrimDropsBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(Trim(" \t us915-hybrid \r\n"), "us915-hybrid");
  EXPECT_EQ(Trim("US 915"), "US 915");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_TRUE(SameText("Over-the-Air Activation [OTAA]", "OVER-THE-AIR ACTIVATION [otaa]"));
  EXPECT_FALSE(SameText("Fixed", "Fixed "));
}

// Blanks run up to " " (control characters included) and "!" is the first character kept; bytes
// past ASCII are kept. Runs of every length across the eight-byte steps, at either end or both.
TEST(IntegerText, TrimLeftAndRightDropBlanksUpToTheSpaceAtTheirEnd) {
  const std::string blanks[] = {" ", "\t", std::string(1, '\0'), "\x1f", "\r\n"};
  const std::string kept[] = {"!", "a b", "\x7f", "\x80", "\xff", "! !"};
  for (const std::string& blank : blanks)
    for (const std::string& core : kept)
      for (std::size_t lead = 0; lead <= 17; ++lead)
        for (std::size_t trail : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{9}, lead}) {
          std::string before, after;
          while (before.size() < lead)
            before += blank;
          while (after.size() < trail)
            after += blank;
          const std::string text = before + core + after;
          SCOPED_TRACE(testing::Message()
                       << "blank " << int(blank[0]) << ", kept " << core << ", " << lead << " + " << trail);
          EXPECT_EQ(TrimLeft(text), core + after);
          EXPECT_EQ(TrimRight(text), before + core);
          EXPECT_EQ(Trim(text), core);
        }
  for (std::size_t n = 0; n <= 17; ++n) {
    const std::string only(n, ' ');
    EXPECT_EQ(TrimLeft(only), "") << n;
    EXPECT_EQ(TrimRight(only), "") << n;
  }
}

} // namespace
