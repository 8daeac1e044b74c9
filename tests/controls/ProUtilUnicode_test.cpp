/*
 * Checks that AsciiUpperCase raises only the lowercase ASCII letters and leaves the digits and the
 * hyphen as they are.
 */
#include "controls/ProUtilUnicode.h"

#include <gtest/gtest.h>

namespace {

TEST(ProUtilUnicode, AsciiUpperCaseRaisesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiUpperCase("us915-Hybrid"), "US915-HYBRID");
}

} // namespace
