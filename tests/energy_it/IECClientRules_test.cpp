/*
 * Tests the IEC 61850 client row rules and the MQTT template rule as plain functions, without
 * windows. Fixed_Byte_Size gives a start and byte count for fixed basic types and none for types
 * sliced per row. Check_IEC_DA_Row takes a 19-cell row and returns the first failure.
 * IEC_DA_Failure_Column maps a failure to the cell it concerns. Error_In_Topic_Template checks the
 * dollar signs of a topic template. Row builds one valid row for a case to vary.
 */
#include "energy_it/MQTTTemplateRule.h"
#include "energy_it/UIEC_61850_AccessRules.h"

#include <gtest/gtest.h>

namespace {

// A valid row of the attribute grid, with the cells a case changes.
std::array<std::string, 19> Row(std::string_view bType, std::string start = "0", std::string num = "4") {
  // The zero-based cells that the cases change are 2 (basic type), 5 (start byte), 6 (byte count),
  // 7 (IP address), 8 (port), 11 (timer flag), 12 (time), 13 (position) and 17 (factor). All other
  // cells stay valid.
  return {"1",
          "0",
          std::string(bType),
          "ST",
          "IED1LD0/GGIO1.Ind.stVal",
          start,
          num,
          "192.168.1.10",
          "102",
          "N",
          "N",
          "N",
          "",
          "0",
          "0",
          "Read",
          "None",
          "None",
          ""};
}

// Fixed types give Start "0" and a byte count: FLOAT32 and Quality give 4, INT64 gives 8, and
// Timestamp and Enum give 1 here. The string, octet and structured types give none.
TEST(IECClientRules, ByteSizesByBasicType) {
  struct TCase {
    std::string_view type;
    std::optional<std::pair<std::string_view, std::string_view>> size;
  } cases[] = {
      {"FLOAT32", std::pair{"0", "4"}},   {"Quality", std::pair{"0", "4"}}, {"INT64", std::pair{"0", "8"}},
      {"Timestamp", std::pair{"0", "1"}}, {"Enum", std::pair{"0", "1"}},    {"INT16U", std::pair{"0", "2"}},
      {"VisString255", std::nullopt},     {"Octet64", std::nullopt},        {"Struct", std::nullopt},
  };
  for (const TCase& c : cases) {
    auto size = Fixed_Byte_Size(c.type);
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.type;
    if (size) {
      // Start and Num are compared as strings.
      EXPECT_EQ(std::pair(size->Start, size->Num), *c.size) << c.type;
    }
  }
}

// For VisString255, 100 + 155 = 255 passes and 100 + 156 fails on the sum. Start 255 with count 1
// fails with a different failure, on the start column, so that check comes before the sum. For
// Octet64, 60 + 4 = 64 passes and 60 + 5 fails. INT32 with 9 and 9 passes because fixed types are
// not sliced.
TEST(IECClientRules, RowChecksStopAtTheFirstFailure) {
  struct TCase {
    std::array<std::string, 19> row;
    std::optional<TIEC_Row_Failure> failure;
  } cases[] = {
      {Row("INT32"), std::nullopt},
      {Row("VisString255", "0", "255"), std::nullopt},
      {Row("VisString255", "100", "155"), std::nullopt},
      {Row("VisString255", "255", "1"), TIEC_Row_Failure{4962, ""}},
      {Row("VisString255", "0", "256"), TIEC_Row_Failure{4963, ""}},
      {Row("VisString255", "100", "156"), TIEC_Row_Failure{4964, ""}},
      {Row("Octet64", "60", "5"), TIEC_Row_Failure{4967, ""}},
      {Row("Octet64", "60", "4"), std::nullopt},
      {Row("Octet64", "x", "4"), TIEC_Row_Failure{4965, ""}},
      {Row("Octet64", "0", "65"), TIEC_Row_Failure{4966, ""}},
      {Row("INT32", "9", "9"), std::nullopt}, // fixed types are not sliced
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Check_IEC_DA_Row(c.row, '.'), c.failure) << c.row[2] << " " << c.row[5] << " " << c.row[6];

  // with copies the valid INT32 row and replaces a single cell, so each case tests one rule.
  auto with = [](std::size_t col, std::string value) {
    auto row = Row("INT32");
    row[col] = std::move(value);
    return row;
  };
  struct TCell {
    std::size_t col;
    std::string value;
    std::optional<TIEC_Row_Failure> failure;
  } cells[] = {
      {7, "192.168.1", TIEC_Row_Failure{4953, ""}},
      {7, "256.1.1.1", TIEC_Row_Failure{4953, ""}},
      {8, "65536", TIEC_Row_Failure{4954, ""}},
      {8, "", TIEC_Row_Failure{4954, ""}},
      {12, "0", std::nullopt}, // On Timer "N": any time
      {13, "1399", std::nullopt},
      {13, "1400", TIEC_Row_Failure{4956, "1399"}},
      {13, "-1", TIEC_Row_Failure{4956, "1399"}},
      {17, " none ", std::nullopt},
      {17, "NoNe", std::nullopt},
      {17, "", TIEC_Row_Failure{4957, ""}},
      {17, "1,5", std::nullopt},
      {17, "abc", TIEC_Row_Failure{4957, ""}},
  };
  // With the timer off, time 0 passes. Position 1399 passes and 1400 fails, and the failure
  // carries "1399" in its second field. The factor check ignores case and surrounding spaces, and
  // "1,5" passes too.
  for (const TCell& c : cells)
    EXPECT_EQ(Check_IEC_DA_Row(with(c.col, c.value), '.'), c.failure) << c.col << " '" << c.value << "'";

  auto timer = Row("INT32");
  // The flag " Y ", spaces included, still turns the timer on, and the time must then lie from 1
  // to 100000000.
  timer[11] = " Y ";
  timer[12] = "0";
  EXPECT_EQ(Check_IEC_DA_Row(timer, '.'), (TIEC_Row_Failure{4955, ""}));
  timer[12] = "100000000";
  EXPECT_EQ(Check_IEC_DA_Row(timer, '.'), std::nullopt);
  timer[12] = "100000001";
  EXPECT_EQ(Check_IEC_DA_Row(timer, '.'), (TIEC_Row_Failure{4955, ""}));
}

// In these cases, exactly those templates with an odd number of dollar signs are errors, for
// example "$$$" with three. The empty template passes.
TEST(MQTTTemplateRule, DollarsComeInPairs) {
  struct TCase {
    std::string_view text;
    bool error;
  } cases[] = {{"", false},
               {"$VALUE$", false},
               {"$", true},
               {"{\"v\":$VALUE$,\"t\":$TIME$}", false},
               {"$A$ $B$ $", true},
               {"$$$", true},
               {"line 1\r\nline $V$\n", false}};
  for (const TCase& c : cases)
    EXPECT_EQ(Error_In_Topic_Template(c.text), c.error) << c.text;
}

} // namespace

// Each failure leads to the cell of the value it names.
TEST(IECClientRules, EachFailureNamesItsColumn) {
  // Each column equals the zero-based cell index that produced the failure in the row checks, for
  // example 4956 from cell 13.
  const struct {
    int Text;
    int Column;
  } cases[] = {{4962, 5}, {4963, 6}, {4964, 6},  {4965, 5},  {4966, 6}, {4967, 6},
               {4953, 7}, {4954, 8}, {4955, 12}, {4956, 13}, {4957, 17}};
  for (const auto& c : cases)
    EXPECT_EQ(IEC_DA_Failure_Column(TIEC_Row_Failure{c.Text, ""}), c.Column) << c.Text;
}
