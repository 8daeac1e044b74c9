#include "building_industrial/EdsConnections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An entry whose connection parameters and path are the case's; the name and help text quoted.
std::string Entry(const std::string& parameters, const std::string& path) {
  return "0x04010002, " + parameters + ", , , , , , , , , , , \"Exclusive Owner\", \"Help\", \"" + path +
         "\";";
}

struct TPathCase {
  const char* Path;
  bool Accepted;
  int InstanceOT = 0, ConnPointOT = 0, InstanceTO = 0, ConnPointTO = 0;
};

TEST(EdsConnections, PathsGiveTheirInstancesAndConnectionPoints) {
  const TPathCase cases[] = {
      // The examples the decoding was first written for.
      {"20 04 24 01 2C 65 2C 64", true, 1, 101, 1, 100},
      {"20 04 24 66 2C 65 24 67 2C 64", true, 102, 101, 103, 100},
      {"20 04 25 00 96 00 2C 96 2C 64", true, 150, 150, 150, 100},
      {"20 04 2C 96 2C 64", true, 1, 150, 1, 100},
      {"20 04 2C 96 2C", false},
      {"21 00 04 00 2C 96 2C 64", false},
      // Walked segment by segment: full 16-bit values, 16-bit points, value bytes that look like
      // segments.
      {"20 04 25 00 96 01 2C 96 2C 64", true, 406, 150, 406, 100},
      {"20 04 24 01 2D 00 34 12 2C 64", true, 1, 0x1234, 1, 100},
      {"20 04 24 2C 2C 65 2C 64", true, 44, 101, 44, 100},
      {"20 04 24 24 2C 2C 2C 24", true, 36, 44, 36, 36},
      {"20 04 26 00 01 00 00 00 2C 65 2C 64", true, 1, 101, 1, 100},
      {"20 04 26 00 00 00 01 00 2C 65 2C 64", false}, // past 65535
      {"20 04 24 01 2C 65 80 01 AA BB 2C 64", true, 1, 101, 1, 100},
      {"20 04 24 01 2C 65 34 04 00 01 00 02 00 03 01 02 2C 64", true, 1, 101, 1, 100},
      {"20 04 24 01 2C 65 99 2C 64", false}, // an unknown segment
      {"20 04 25 00 96", false},             // cut short
      // Tokens that are no hexadecimal byte are passed over.
      {"20 04 24 [param] 01 2C 65 100 2C 64", true, 1, 101, 1, 100},
  };
  for (const auto& c : cases) {
    auto conn = Decode_Conn_Entry(Entry("0x44640405", c.Path));
    ASSERT_EQ(conn.has_value(), c.Accepted) << c.Path;
    if (!conn) continue;
    EXPECT_EQ(conn->InstanceOT, c.InstanceOT) << c.Path;
    EXPECT_EQ(conn->ConnPointOT, c.ConnPointOT) << c.Path;
    EXPECT_EQ(conn->InstanceTO, c.InstanceTO) << c.Path;
    EXPECT_EQ(conn->ConnPointTO, c.ConnPointTO) << c.Path;
    EXPECT_EQ(conn->NumClass, 0) << c.Path;
  }
}

TEST(EdsConnections, HeaderCodesComeFromTheConnectionParameters) {
  const struct {
    const char* Parameters;
    int OT, TO;
  } cases[] = {
      {"0x44640405", 4, 0}, {"0x0000440F", 4, 4}, {"$00002300", 3, 2}, {"9216", 4, 2}, {"Param1", 7, 7}};
  for (const auto& c : cases) {
    auto conn = Decode_Conn_Entry(Entry(c.Parameters, "20 04 24 01 2C 65 2C 64"));
    ASSERT_TRUE(conn) << c.Parameters;
    EXPECT_EQ(conn->DimHeaderOT, c.OT) << c.Parameters;
    EXPECT_EQ(conn->DimHeaderTO, c.TO) << c.Parameters;
  }
  auto conn = Decode_Conn_Entry(Entry("0x44640405", "20 04 24 01 2C 65 2C 64"));
  EXPECT_EQ(conn->ConnName, "\"Exclusive Owner\"");
  EXPECT_EQ(conn->HelpStr, "\"Help\"");
}

TEST(EdsConnections, TheDefaultsOfAFreshRecord) {
  TConnData conn;
  EXPECT_EQ(conn.ConnIndex, 0);
  EXPECT_EQ(conn.DimHeaderTO, 0);
  EXPECT_EQ(conn.DimHeaderOT, 4);
  EXPECT_EQ(conn.NumClass, 4);
  EXPECT_EQ(conn.InstanceTO, 30);
  EXPECT_EQ(conn.InstanceOT, 30);
  EXPECT_EQ(conn.ConnPointTO, 0);
  EXPECT_EQ(conn.ConnPointOT, 0);
}

const char* const Sheet = R"([File]
DescText = "A device";
[Connection Manager]
Object_Name = "Connection Manager Object";
Object_Class_Code = 0x06;
Connection1 =
    0x04010002,             $ trigger and transport
    0x44640405,             $ connection parameters
    ,0,Param1,,,,,,,,
    "Exclusive Owner",      $ name
    "Help with $ and Connection inside",
    "20 04 24 01 2C 65 2C 64";
  $ a comment line that names Connection
Connection2 = 0x04010002, 0x44640405, , , , , , , , , ,,"Broken", "", "21 04 24 01 2C 65 2C 64";
Connection3 = 0x04010002, 0x0000040F, , , , , , , , , ,,"Listen Only", "", "20 04 24 66 2C 65 24 67 2C 64";
Help_Connection = "not an entry";
[Params]
Connection9 = 0x04010002, 0x44640405, , , , , , , , , ,,"Outside", "", "20 04 24 01 2C 65 2C 64";
)";

TEST(EdsConnections, TheSectionIsCutIntoEntriesByTheirKeys) {
  const auto list = Read_EDS_Connections(Sheet);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ConnIndex, 1);
  EXPECT_EQ(list[0].ConnName, "\"Exclusive Owner\"");
  EXPECT_EQ(list[0].HelpStr, "\"Help with $ and Connection inside\"");
  EXPECT_EQ(list[0].ConnPointOT, 101);
  EXPECT_EQ(list[1].ConnIndex, 2); // numbered as accepted, not by its key
  EXPECT_EQ(list[1].ConnName, "\"Listen Only\"");
  EXPECT_EQ(list[1].InstanceTO, 103);
  EXPECT_EQ(list[1].DimHeaderTO, 0);
}

TEST(EdsConnections, AnEntryOverSeveralLinesDecodesLikeOneLine) {
  const std::string oneLine =
      "[Connection Manager]\nConnection1 = 0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclusive "
      "Owner\",\"Help with $ and Connection inside\",\"20 04 24 01 2C 65 2C 64\";\n";
  const auto a = Read_EDS_Connections(Sheet), b = Read_EDS_Connections(oneLine);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].ConnName, b[0].ConnName);
  EXPECT_EQ(a[0].HelpStr, b[0].HelpStr);
  EXPECT_EQ(a[0].ConnPointOT, b[0].ConnPointOT);
  EXPECT_EQ(a[0].DimHeaderOT, b[0].DimHeaderOT);
}

// An entry's lines are joined with nothing between them, so a field, a number or a path token may
// be broken over two lines anywhere.
TEST(EdsConnections, AFieldBrokenOverLinesReadsAsJoined) {
  const std::string oneLine = "0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclusive Owner\",\"Help text\","
                              "\"20 04 24 66 2C 65 24 67 2C 64\";";
  const auto whole = Decode_Conn_Entry(oneLine);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->DimHeaderOT, 4);
  EXPECT_EQ(whole->InstanceTO, 103);
  // Each row breaks the entry after its text; a comment follows where the break is outside quotes.
  const char* const breaks[] = {
      "0x0401",                                                               // the first field
      "0x04010002,0x4464",                                                    // the connection parameters
      "0x04010002,0x44640405,,0,Par",                                         // a field passed over
      "0x04010002,0x44640405,,0,Param1,,,,,",                                 // between two commas
      "0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclu",                       // the name
      "0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclusive Owner\",\"Help te", // the help text
      "0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclusive Owner\",\"Help text\",\"20 04 2", // a path byte
      "0x04010002,0x44640405,,0,Param1,,,,,,,,\"Exclusive Owner\",\"Help text\",\"20 04 24 66 2C 65 24 67 2C "
      "64\"",
  };
  for (const std::string head : breaks) {
    const bool quoted = std::count(head.begin(), head.end(), '"') % 2 != 0;
    const std::string sheet = "[Connection Manager]\r\nConnection1 =\r\n  " + head +
                              (quoted ? "" : "   $ cut \"here\"") + "\r\n  " + oneLine.substr(head.size()) +
                              "\r\n";
    const auto list = Read_EDS_Connections(sheet);
    ASSERT_EQ(list.size(), 1u) << head;
    EXPECT_EQ(list[0].ConnName, whole->ConnName) << head;
    EXPECT_EQ(list[0].HelpStr, whole->HelpStr) << head;
    EXPECT_EQ(list[0].DimHeaderOT, whole->DimHeaderOT) << head;
    EXPECT_EQ(list[0].DimHeaderTO, whole->DimHeaderTO) << head;
    EXPECT_EQ(list[0].InstanceOT, whole->InstanceOT) << head;
    EXPECT_EQ(list[0].InstanceTO, whole->InstanceTO) << head;
    EXPECT_EQ(list[0].ConnPointOT, whole->ConnPointOT) << head;
    EXPECT_EQ(list[0].ConnPointTO, whole->ConnPointTO) << head;
  }
  // A blank at a line's end is trimmed away with the line's own: the path bytes join.
  const auto joined =
      Read_EDS_Connections("[Connection Manager]\nConnection1 = 0x04010002,0x44640405,,,,,,,,,,"
                           ",\"n\",\"h\",\"20 04 2 \n4 66 2C 65 2C 64\";\n");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].InstanceOT, 0x66);
}

// A connection's key is "Connection" and at least one digit, letter case aside.
TEST(EdsConnections, SectionNameAndKeysIgnoreLetterCase) {
  const struct {
    const char *Section, *Key;
    bool Connection;
  } cases[] = {
      {"[connection manager]", "CONNECTION12", true},  {"[Connection Manager]", "Connection1", true},
      {"[Connection Manager]", "Connection", false},   {"[Connection Manager]", "Connection1a", false},
      {"[Connection Manager]", "Connection_1", false},
  };
  for (const auto& c : cases) {
    const auto list = Read_EDS_Connections(std::string(c.Section) + "\n" + c.Key +
                                           " = 0x04010002, 0x44640405, , , , , , , , , ,,\"n\", \"h\", "
                                           "\"20 04 24 01 2C 65 2C 64\";\n");
    EXPECT_EQ(list.size(), c.Connection ? 1u : 0u) << c.Section << " " << c.Key;
  }
}

// A "$" between double quotes is text, not a comment, wherever the sheet's bytes put it: in a block
// of 64 bytes looked at together or in the shorter block at the sheet's end.
TEST(EdsConnections, AQuotedDollarIsTextInEveryBlock) {
  const std::string entry = "Connection1 = 0x04010002, 0x44640405, , , , , , , , , ,,\"n\", \"cost $5\", "
                            "\"20 04 24 01 2C 65 2C 64\";\n";
  const struct {
    const char* Name;
    std::string After; // what follows the entry
  } cases[] = {
      {"a full block", "$ " + std::string(80, 'c') + "\n"},
      {"the last short block", ""},
  };
  for (const auto& c : cases) {
    // A comment line before the entry puts its help text's opening quote at the start of a block.
    std::string head = "[Connection Manager]\n$\n";
    const std::size_t quote = head.size() + entry.find("\"cost");
    head.insert(head.size() - 1, std::string((64 - quote % 64) % 64, 'x'));
    const std::string sheet = head + entry + c.After;
    ASSERT_EQ(sheet.find("\"cost") % 64, 0u) << c.Name;
    if (c.After.empty()) {
      ASSERT_LT(sheet.size() - sheet.find("\"cost"), 64u) << c.Name;
    }
    const auto list = Read_EDS_Connections(sheet);
    ASSERT_EQ(list.size(), 1u) << c.Name;
    EXPECT_EQ(list[0].HelpStr, "\"cost $5\"") << c.Name;
    EXPECT_EQ(list[0].ConnPointTO, 100) << c.Name;
  }
}

TEST(EdsConnections, NothingWithoutTheSection) {
  EXPECT_TRUE(Read_EDS_Connections("").empty());
  EXPECT_TRUE(Read_EDS_Connections("[Params]\nConnection1 = 0x04010002, 0x44640405, , , , , , , , , ,,\"n\", "
                                   "\"h\", \"20 04 24 01 2C 65 2C 64\";\n")
                  .empty());
}

TEST(EdsConnections, BytesGoThroughTheTextDecoding) {
  // UTF-16 LE with its byte-order mark, and Windows-1252 text.
  const std::string text = "[Connection Manager]\r\nConnection1 = 0x04010002, 0x44640405, , , , , , , , , "
                           ",,\"caf\xC3\xA9\", \"h\", \"20 04 24 01 2C 65 2C 64\";\r\n";
  std::string utf16 = "\xFF\xFE";
  for (unsigned char c : std::string("[Connection Manager]\r\nConnection1 = 0x04010002, 0x44640405, , , , , "
                                     ", , , , ,,\"n\", \"h\", \"20 04 24 01 2C 65 2C 64\";\r\n")) {
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  EXPECT_EQ(Read_EDS_Bytes(utf16).size(), 1u);
  const std::string ansi = "[Connection Manager]\r\nConnection1 = 0x04010002, 0x44640405, , , , , , , , , "
                           ",,\"caf\xE9\", \"h\", \"20 04 24 01 2C 65 2C 64\";\r\n";
  auto list = Read_EDS_Bytes(ansi);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].ConnName, "\"caf\xC3\xA9\"");
  EXPECT_EQ(Read_EDS_Bytes(text).size(), 1u);
}

} // namespace
