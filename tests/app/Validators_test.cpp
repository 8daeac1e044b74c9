/*
 * Table-driven checks of the validators: IPv4 text split into parts, turned into bytes, or split
 * with a port; KNX individual and group addresses; SNMP OIDs and security levels; and reading
 * numbers under the user's decimal separator. Each test walks an array of cases, calls the routine
 * once per case, and compares its result and every output, tagging each failure with the input
 * text. The DecimalSeparator fixture changes process-wide format settings through
 * SetFormatSettings and resets them in TearDown. One of its tests also changes locale variables in
 * the environment and sets them back after its loop.
 */
#include "app/Validators.h"

#include "platform/Locale.h"

#include "platform/Format.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include <string>
#include <vector>

namespace {

// The expected parts are given even for invalid text, because the routine writes whatever it
// split; for example "1.2.3.4.5" leaves "4.5" in the last part.
struct TSplitIPCase {
  const char* Text;
  bool Valid;
  const char *A, *B, *C, *D;
};

TEST(Validators, SplitIPAddress) {
  const TSplitIPCase cases[] = {
      {" 192.168.1.10 ", true, "192", "168", "1", "10"},
      {"10 . 0 .0. 1", true, "10", "0", "0", "1"},
      {"0.0.0.0", true, "0", "0", "0", "0"},
      {"255.255.255.255", true, "255", "255", "255", "255"},
      {"192.168.1", false, "192", "168", "", ""},
      {"192", false, "", "", "", ""},
      {"", false, "", "", "", ""},
      {"192.168.1.256", false, "192", "168", "1", "256"},
      {"a.b.c.d", false, "a", "b", "c", "d"},
      {"1.2.3.4.5", false, "1", "2", "3", "4.5"},
      {"-1.2.3.4", false, "-1", "2", "3", "4"},
      {"1.2.3.", false, "1", "2", "3", ""},
  };
  for (const auto& c : cases) {
    // Each output starts as "x", so a case expecting "" shows the routine cleared it; the empty
    // text clears all four.
    std::string a = "x", b = "x", cc = "x", d = "x";
    EXPECT_EQ(Split_IP_Address(c.Text, a, b, cc, d), c.Valid) << c.Text;
    EXPECT_EQ(a, c.A) << c.Text;
    EXPECT_EQ(b, c.B) << c.Text;
    EXPECT_EQ(cc, c.C) << c.Text;
    EXPECT_EQ(d, c.D) << c.Text;
  }
}

struct TIPBytesCase {
  const char* Text;
  bool Error;
  int B1, B2, B3, B4;
};

TEST(Validators, IPTextToBytes) {
  const TIPBytesCase cases[] = {
      {"192.168.1.10", false, 192, 168, 1, 10},
      {"10.0.0.300", true, 10, 0, 0, 0},
      {"1.2.3.4.5", true, 1, 2, 3, 0},
      {"1.2.3", true, 1, 2, 0, 0},
      {" 1.2.3.4", true, 0, 2, 3, 4}, // parts are taken as they stand
      {"x.2.3.4", true, 0, 2, 3, 4},
      {"", true, 7, 7, 7, 7}, // nothing is set
  };
  for (const auto& c : cases) {
    // Each byte starts at 7, so the empty-text case shows nothing is written, while the other
    // failures write 0 for a part they cannot read.
    std::uint8_t b1 = 7, b2 = 7, b3 = 7, b4 = 7;
    EXPECT_EQ(IP_Text_To_Bytes(c.Text, b1, b2, b3, b4), c.Error) << c.Text;
    EXPECT_EQ(b1, c.B1) << c.Text;
    EXPECT_EQ(b2, c.B2) << c.Text;
    EXPECT_EQ(b3, c.B3) << c.Text;
    EXPECT_EQ(b4, c.B4) << c.Text;
  }
}

struct TIPPortCase {
  const char* Text;
  bool Valid;
  int B1, B2, B3, B4, Port;
};

// A valid text needs exactly four byte parts and one port from 0 to 65535, with blanks allowed
// around each.
TEST(Validators, SplitIPPort) {
  const TIPPortCase cases[] = {
      {"10.0.0.1:502", true, 10, 0, 0, 1, 502},
      {" 192 . 168.1.2 : 65535 ", true, 192, 168, 1, 2, 65535},
      {"0.0.0.0:0", true, 0, 0, 0, 0, 0},
      {"192.168.1.255:502", true, 192, 168, 1, 255, 502},
      // Anything invalid leaves every output 0, also the parts already read.
      {"10.0.0.1", false, 0, 0, 0, 0, 0},
      {"10.0.0.1:70000", false, 0, 0, 0, 0, 0},
      {"10.0.0.1:", false, 0, 0, 0, 0, 0},
      {"10.0.0.256:80", false, 0, 0, 0, 0, 0},
      {"10.0.0:80", false, 0, 0, 0, 0, 0},
      {"10.0.0.1.2:80", false, 0, 0, 0, 0, 0},
      {"10.0.0.1:80:81", false, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Each output starts at 9, so every invalid case shows all five outputs are reset to 0 rather
    // than left as they were.
    std::uint8_t b1 = 9, b2 = 9, b3 = 9, b4 = 9;
    std::uint16_t port = 9;
    EXPECT_EQ(Split_IP_Port(c.Text, b1, b2, b3, b4, port), c.Valid) << c.Text;
    EXPECT_EQ(b1, c.B1) << c.Text;
    EXPECT_EQ(b2, c.B2) << c.Text;
    EXPECT_EQ(b3, c.B3) << c.Text;
    EXPECT_EQ(b4, c.B4) << c.Text;
    EXPECT_EQ(port, c.Port) << c.Text;
  }
}

// Expected is 0 when the address is accepted and 1 when it is refused; AllowZero decides whether
// the individual address "0.0.0" is accepted.
struct TKNXCase {
  const char* Text;
  bool IsGroup, AllowZero;
  int Expected;
};

TEST(Validators, CheckKNXAddress) {
  const TKNXCase cases[] = {
      // Individual addresses.
      {"1.1.1", false, false, 0},
      {"15.15.255", false, false, 0},
      {" 1 . 2 . 3 ", false, false, 0},
      {"16.0.0", false, false, 1},
      {"0.16.0", false, false, 1},
      {"0.0.256", false, false, 1},
      {"0.0.0", false, false, 1},
      {"0.0.0", false, true, 0},
      {"1.1.1.1", false, true, 1},
      {"1.x.1", false, false, 1},
      {"1..1", false, false, 1},
      {"1/2/3", false, false, 1},
      {"4660", false, false, 0},
      {"65535", false, false, 0},
      {"65536", false, false, 1},
      {"0", false, true, 1},
      {"", false, true, 1},
      // A two-part individual address has no device part.
      {"1.1", false, false, 1},
      {"1.1", false, true, 1},
      // Group addresses.
      {"31/7/255", true, false, 0},
      {"0/0/1", true, false, 0},
      {"0/0/0", true, true, 1},
      {"32/0/0", true, false, 1},
      {"0/8/0", true, false, 1},
      {"0/0/256", true, false, 1},
      {"31/2047", true, false, 0},
      {" 0 / 1 ", true, false, 0},
      {"0/0", true, true, 1},
      {"0/2048", true, false, 1},
      {"32/1", true, false, 1},
      {"1/2/3/4", true, false, 1},
      {"1.2", true, false, 1},
      {"1", true, false, 0},
      {"0", true, false, 1},
      {"a/1", true, false, 1},
  };
  // The table gives these limits: individual addresses up to 15.15.255 or a plain number up to
  // 65535; group addresses up to 31/7/255 or 31/2047. An all-zero group address is refused even
  // with AllowZero.
  for (const auto& c : cases)
    EXPECT_EQ(Check_KNX_Address(c.Text, c.IsGroup, c.AllowZero), c.Expected)
        << c.Text << (c.IsGroup ? " group" : " individual") << (c.AllowZero ? " zero allowed" : "");
}

// Text with no dot counts as a group address, so the plain number "4660" does too.
TEST(Validators, KNXGroupAddressIsChosenByDot) {
  EXPECT_TRUE(Is_KNX_Group_Address("1/2/3"));
  EXPECT_TRUE(Is_KNX_Group_Address("4660"));
  EXPECT_FALSE(Is_KNX_Group_Address("1.2.3"));
}

class DecimalSeparator : public ::testing::Test {
protected:
  // The thousand separator is set to whichever of ',' and '.' the decimal separator is not, so the
  // two never match.
  void UseSeparator(char separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    settings.ThousandSeparator = separator == ',' ? '.' : ',';
    SetFormatSettings(settings);
  }
  void TearDown() override { ResetFormatSettings(); }
};

TEST_F(DecimalSeparator, TakesOnlyCommaOrDot) {
  const struct {
    char User, Expected;
  } cases[] = {{'.', '.'}, {',', ','}, {';', ','}, {'\0', ','}, {' ', ','}};
  for (const auto& c : cases) {
    UseSeparator(c.User);
    EXPECT_EQ(Get_Decimal_Separator(), c.Expected) << int(c.User);
  }
}

// The user's separator comes from the locale the program starts under, with or without the C
// library's data for it; numbers the program writes use it too.
TEST_F(DecimalSeparator, FollowsTheUsersLocale) {
  // A variable that was unset is saved as nullopt and is removed again at the end instead of being
  // set to an empty value.
  struct TSavedVariable {
    const char* Name;
    std::optional<std::string> Value;
  };
  std::vector<TSavedVariable> saved;
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  const struct {
    const char* Locale;
    char Separator;
    const char* Written;
  } cases[] = {{"de_DE.UTF-8", ',', "2,50"},
               {"en_US.UTF-8", '.', "2.50"},
               {"it_IT", ',', "2,50"},
               {"en_GB", '.', "2.50"}};
  for (const auto& c : cases) {
    setenv("LC_ALL", c.Locale, 1);
    // The settings are reset after LC_ALL changes so they are read again from the new locale.
    ResetFormatSettings();
    EXPECT_EQ(Get_Decimal_Separator(), c.Separator) << c.Locale;
    EXPECT_NE(FormatSettings().ThousandSeparator, c.Separator) << c.Locale;
    EXPECT_EQ(Format("%.2f", {2.5}), c.Written) << c.Locale;
    float value = 0;
    // "1,25" gives 1.25 under both separators, since the reader accepts either one.
    EXPECT_TRUE(Str_To_Float_Sep("1,25", Get_Decimal_Separator(), value)) << c.Locale;
    EXPECT_FLOAT_EQ(value, 1.25f);
  }
  for (const TSavedVariable& v : saved)
    v.Value ? setenv(v.Name, v.Value->c_str(), 1) : unsetenv(v.Name);
}

// Under either user separator, both ',' and '.' are read as the decimal point, while thousands
// grouping, hex, a space inside the number, and a value beyond float range are refused.
TEST_F(DecimalSeparator, StrToFloatSepAcceptsEitherSeparator) {
  const struct {
    char User;
    const char* Text;
    bool Ok;
    float Value;
  } cases[] = {
      {'.', "1,5", true, 1.5f},  {'.', "1.5", true, 1.5f},         {',', "1.5", true, 1.5f},
      {',', "1,5", true, 1.5f},  {',', " -2,25E1 ", true, -22.5f}, {'.', "+.5", true, 0.5f},
      {'.', "3", true, 3.0f},    {'.', "abc", false, 1.0f},        {'.', "", false, 1.0f},
      {'.', "-", false, 1.0f},   {'.', "1.2.3", false, 1.0f},      {'.', "1,000.5", false, 1.0f},
      {'.', "1e", false, 1.0f},  {'.', "1e39", false, 1.0f}, // no single holds it
      {'.', "1 5", false, 1.0f}, {'.', "0x10", false, 1.0f},
  };
  for (const auto& c : cases) {
    UseSeparator(c.User);
    // The output starts at 42, and every failing case expects 1.0, so a refused text still
    // overwrites the output.
    float value = 42.0f;
    EXPECT_EQ(Str_To_Float_Sep(c.Text, Get_Decimal_Separator(), value), c.Ok) << c.Text;
    EXPECT_FLOAT_EQ(value, c.Value) << c.Text;
  }
}

// Codes follow the table: 0 valid, 1 longer than 128 characters, 2 a character other than a digit
// or dot, 3 a leading dot, 4 a trailing dot, 5 an empty arc, 6 an arc above 4294967295.
TEST(Validators, CheckSNMPOID) {
  // 128 digits is exactly the length allowed, so this arc passes the length test and is refused
  // only for its value (code 6).
  const std::string longArc(128, '1');
  const struct {
    std::string Text;
    int Expected;
  } cases[] = {
      {"1.3.6.1.4.1", 0},
      {"1", 0},
      {"1.3.6.1.4.1.4294967295", 0},
      {std::string(129, '1'), 1},
      {std::string(129, 'a'), 1}, // length is tested first
      {"1.3a", 2},
      {"1 .3", 2},
      {".a", 2},
      {"", 2},
      {".1.3", 3},
      {".", 3},
      {"1.3.", 4},
      {"1..3", 5},
      {"1.4294967296", 6},
      {"4294967296.1", 6},
      // Arcs too long for 64 bits are not 0: they are far beyond 32 bits.
      {"1.99999999999999999999", 6},
      {"1.18446744073709551616", 6},
      {longArc, 6},
      {"1.00000000001", 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Check_SNMP_OID(c.Text), c.Expected) << c.Text;
}

// Case and surrounding blanks are ignored: "auth priv" gives 3 and "auth nopriv" gives 1. Blank
// text gives -1, and any other text, including "noauth nopriv", gives 0.
TEST(Validators, SNMPSecurityLevel) {
  const struct {
    const char* Text;
    int Expected;
  } cases[] = {
      {"  auth priv  ", 3}, {"AUTH PRIV", 3},     {"Auth NoPriv", 1}, {"", -1},
      {"   ", -1},          {"noauth nopriv", 0}, {"AUTH  PRIV", 0},  {"AUTHPRIV", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SNMP_Security_Level(c.Text), c.Expected) << c.Text;
}

} // namespace
