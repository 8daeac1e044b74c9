/*
 * Calls Check_BACnet_Server_Tables directly on small read and write table sections built in
 * memory. It checks the failure each case reports: its text number, which table, the row and the
 * value shown with it. One test gives a single row per case. Another fills both tables past the
 * total row limit and shows that rows after a blank Data Type are skipped. The last covers the
 * Length that BACnet_Server_Default_Length proposes for each write type.
 */
#include "building_industrial/BACnetServerChecks.h"

#include <gtest/gtest.h>

namespace {

// A section with BACnetServer::Count columns, so each column constant indexes a real cell; Add
// appends a row and fills only the five columns the checks read.
struct TTable {
  TTableSection Section = [] {
    TTableSection s;
    s.Columns = BACnetServer::Count;
    return s;
  }();
  void Add(std::string type, std::string unit, std::string position, std::string bit, std::string length) {
    using namespace BACnetServer;
    const int i = Section.Add_Row();
    for (auto& [col, text] : {std::pair{Data_Type, type},
                              {Eng_Unit, unit},
                              {Position, position},
                              {Start_Bit, bit},
                              {Length, length}})
      Section.Cell(i, col) = text;
  }
};

struct TCase {
  const char* Name;
  bool Write;
  const char *Type, *Unit, *Position, *Bit, *Length;
  int Text; // 0: passes
  // The value the failure carries; empty unless a case sets it, as the position cases do with
  // "1499".
  std::string Value = {};
};

TEST(BACnetServerTables, OneRowAgainstEveryRule) {
  // An Analog Input of length 4 at 1496 covers bytes 1496..1499 and passes; at 1497 it would need
  // byte 1500 and fails. A bit must be 0..7, so 7 passes while empty, 9 and -1 fail. The same
  // fault has a different text number in the write table, as bit 9 shows.
  const TCase cases[] = {
      {"analog input at the end", false, "Analog Input", "95", "1496", "", "4", 0},
      {"analog input past the end", false, "Analog Input", "95", "1497", "", "4", 1546},
      {"binary value last bit", false, "Binary Value", "95", "1499", "7", "", 0},
      {"binary value empty bit", false, "Binary Value", "95", "1499", "", "", 1545},
      {"binary value bit 9", false, "Binary Value", "95", "0", "9", "", 1545},
      {"binary out bit 9", true, "Binary Out", "95", "0", "9", "", 1557},
      {"binary input bit -1", false, "Binary Input", "95", "0", "-1", "", 1545},
      {"integer value length 0", false, "Integer Value", "95", "0", "", "0", 0},
      {"integer value length 0 write", true, "Integer Value", "95", "0", "", "0", 1553},
      {"unit 95", false, "Analog Value", "95", "0", "", "4", 0},
      {"unit 70000", false, "Analog Value", "70000", "0", "", "4", 1533},
      {"unit empty", false, "Analog Value", "", "0", "", "4", 1533},
      {"unit 70000 write", true, "Analog Value", "70000", "0", "", "4", 1547},
      {"position 1500", false, "Analog Value", "1", "1500", "", "4", 1534, "1499"},
      {"position x write", true, "Analog Value", "1", "x", "", "4", 1548, "1499"},
      {"large analog 8", false, "Large Analog Value", "1", "0", "", "8", 0},
      {"large analog 9", false, "Large Analog Value", "1", "0", "", "9", 1537},
      {"life safety 3", false, "Life Safety Point", "1", "0", "", "3", 1541},
      {"access door 2", true, "Access Door", "1", "0", "", "2", 1556},
      {"length not a number", false, "Accumulator", "1", "0", "", "four", 1544},
      {"multi state output in read has no rule", false, "Multi State Output", "1", "0", "", "9", 0},
      {"analog out write past end", true, "Analog Out", "1", "1498", "", "4", 1558},
      {"types compared exactly", false, "analog input", "1", "0", "", "9", 0},
  };
  for (const TCase& c : cases) {
    TTable read, write;
    (c.Write ? write : read).Add(c.Type, c.Unit, c.Position, c.Bit, c.Length);
    // The row limit of 2000 is far above one row, so only the per-row rules can fail here.
    const auto failure = Check_BACnet_Server_Tables(read.Section, write.Section, 2000);
    if (c.Text == 0) {
      // The text after << is built only when the expectation fails, which is when failure holds a
      // value.
      EXPECT_FALSE(failure) << c.Name << ": " << failure->Text;
      continue;
    }
    // ASSERT ends the test on an empty result, before the dereferences below.
    ASSERT_TRUE(failure) << c.Name;
    EXPECT_EQ(failure->Text, c.Text) << c.Name;
    EXPECT_EQ(failure->Write, c.Write) << c.Name;
    EXPECT_EQ(failure->Row, 1) << c.Name;
    EXPECT_EQ(failure->Value, c.Value) << c.Name;
  }
}

TEST(BACnetServerTables, TotalOfBothTablesByDescriptionLength) {
  TTable read, write;
  for (int i = 0; i < 600; ++i)
    read.Add("Binary Input", "95", "0", "0", "");
  for (int i = 0; i < 500; ++i)
    write.Add("Binary Value", "95", "0", "0", "");
  // 600 + 500 = 1100 rows across both tables exceed the limit BACnet_Server_Rows(true) returns.
  // That limit is reported as "1000" on row 0, which stands for no single row. The same tables
  // pass against 2000.
  auto failure = Check_BACnet_Server_Tables(read.Section, write.Section, BACnet_Server_Rows(true));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Text, 1559);
  EXPECT_EQ(failure->Row, 0);
  EXPECT_EQ(failure->Value, "1000");
  EXPECT_FALSE(Check_BACnet_Server_Tables(read.Section, write.Section, 2000));
  // Rows after a blank Data Type are not counted nor checked.
  TTable gap;
  gap.Add("Analog Input", "95", "0", "", "4");
  // A Data Type of one space counts as blank, so row 3 is skipped too, although its unit, position
  // and length would fail.
  gap.Add(" ", "x", "x", "x", "x");
  gap.Add("Analog Input", "x", "x", "", "x");
  EXPECT_FALSE(Check_BACnet_Server_Tables(gap.Section, TTable().Section, 2000));
}

TEST(BACnetServerTables, WriteLengthDefaultsByType) {
  const std::pair<const char*, const char*> cases[] = {
      {"Analog Out", "4"},         {"Analog Value", "4"},       {"Positive Integer Value", "4"},
      {"Integer Value", "4"},      {"Multi State Output", "4"}, {"Multi State Value", "4"},
      {"Large Analog Value", "8"}, {"Binary Out", "1"},         {"Binary Value", "1"},
      {"Access Door", "1"},        {"analog out", "4"},         {"Analog Input", ""},
  };
  // The checks matched no rule for "analog input", but the default length accepts the lowercase
  // "analog out". A type with no default, such as Analog Input, gives the empty string.
  for (auto [type, length] : cases)
    EXPECT_EQ(BACnet_Server_Default_Length(type), length) << type;
}

} // namespace
