// Integer texts: the reader agrees with a plain reading of the same grammar.
#include "platform/SysUtils.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(AsText(data, size));
  const std::optional<std::int32_t> value = TryStrToInt(text);
  // Leading spaces are skipped; empty or all-space text leaves expected unset, so the reader must
  // refuse it.
  std::size_t i = text.find_first_not_of(' ');
  std::optional<std::int64_t> expected;
  if (i != std::string::npos) {
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int base = 10;
    // A single hex marker ($, x, X) or the two-character 0x/0X switches to base 16; for example
    // "-$1F" expects -31.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
      base = 16;
      ++i;
    } else if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
      base = 16;
      i += 2;
    }
    const std::string digits = text.substr(std::min(i, text.size()));
    const char* allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (!digits.empty() && digits.find_first_not_of(allowed) == std::string::npos) {
      // Leading zeros are dropped so the length cap counts only significant digits: "00000012"
      // becomes "12".
      const std::size_t first = digits.find_first_not_of('0');
      const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
      // Twelve digits stay below 2^48 even in base 16, so strtoll cannot overflow and the int32
      // range test alone decides; "$80000000" is refused, "-$80000000" gives INT32_MIN.
      if (significant.size() <= 12) {
        const std::int64_t magnitude = std::strtoll(significant.c_str(), nullptr, base);
        const std::int64_t v = negative ? -magnitude : magnitude;
        if (v >= INT32_MIN && v <= INT32_MAX) expected = v;
      }
    }
  }
  FuzzCheck(value.has_value() == expected.has_value() && (!value || *value == *expected),
            "reads as the grammar says", text);
  // The result is not checked; the call only has to run on any text.
  IsIntInRange(text, -5, 5);
  return 0;
}
