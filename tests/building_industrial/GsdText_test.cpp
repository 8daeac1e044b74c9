/*
 * Checks the GSD text built from an input and an output byte count: a golden file for one pair,
 * the module lines and length keys for a table of counts, module numbering in hexadecimal, the
 * slot block with no modules, and the refusal once more modules are needed than two hex digits can
 * number. The helpers split the text on CR LF and pick lines by their start. A last test writes
 * the texts for a set of counts into a folder for an outside reader and is skipped unless that
 * folder is named.
 */
#include "building_industrial/GsdText.h"
#include "support/TestData.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Read in binary so CR LF pairs compare byte for byte; a missing file yields an empty string and a
// failing comparison.
std::string Golden(const std::string& name) {
  std::ifstream in(TestDataDir() + "/building_industrial/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only lines ended by CR LF are kept: "a\r\nb" gives {"a"}, and a bare LF does not split.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The module lines of a text, in order.
std::vector<std::string> Module_Lines(const std::string& text) {
  std::vector<std::string> modules;
  for (const std::string& line : Lines(text))
    if (line.starts_with("Module=")) modules.push_back(line);
  return modules;
}

// Returns the first matching line or an empty string, so a missing key compares unequal to the
// expected "Key=value".
std::string Line_Starting(const std::string& text, const std::string& keyword) {
  for (const std::string& line : Lines(text))
    if (line.starts_with(keyword)) return line;
  return {};
}

TEST(GsdText, ThePartsExampleMatchesItsHandMadeFile) {
  // PROFINET_NB_OUT 100 is the master's input, PROFINET_NB_IN 20 its output.
  TGsdText gsd = GSD_Text(100, 20);
  ASSERT_TRUE(gsd.Ok);
  EXPECT_EQ(gsd.Text, Golden("Example_100_20.gsd"));
}

struct TCountCase {
  int Input, Output;
  std::vector<std::string> Modules;
  std::string MaxInput, MaxOutput, MaxData;
};

// One module carries up to 64 bytes, and the second byte of a module line is its byte count minus
// one: 64 gives 0x3F, 20 gives 0x13, 1 gives 0x00. 65 inputs spill a second module of 1 byte.
// Max_Data_Len is the sum of the two lengths.
TEST(GsdText, ModulesFollowTheByteCounts) {
  const TCountCase cases[] = {
      {64, 0, {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"}, "64", "0", "64"},
      {65,
       0,
       {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02"},
       "65",
       "0",
       "65"},
      {1, 0, {"Module=\"DI  (PORT1)    \" 0x42,0x00,0x00,0x01"}, "1", "0", "1"},
      {0, 1, {"Module=\"DO  (PORT1)    \" 0x82,0x00,0x00,0x01"}, "0", "1", "1"},
      {0, 0, {}, "0", "0", "0"},
      // A negative count is no count: no modules and 0 in every length.
      {-5, 20, {"Module=\"DO  (PORT1)    \" 0x82,0x13,0x00,0x01"}, "0", "20", "20"},
      {-5, -5, {}, "0", "0", "0"},
  };
  for (const auto& c : cases) {
    TGsdText gsd = GSD_Text(c.Input, c.Output);
    ASSERT_TRUE(gsd.Ok);
    EXPECT_EQ(Module_Lines(gsd.Text), c.Modules) << c.Input << "/" << c.Output;
    EXPECT_EQ(Line_Starting(gsd.Text, "Max_Input_Len="), "Max_Input_Len=" + c.MaxInput);
    EXPECT_EQ(Line_Starting(gsd.Text, "Max_Output_Len="), "Max_Output_Len=" + c.MaxOutput);
    EXPECT_EQ(Line_Starting(gsd.Text, "Max_Data_Len="), "Max_Data_Len=" + c.MaxData);
  }
}

TEST(GsdText, ModuleNumbersRunOnIntoTheOutputsInHexadecimal) {
  // 9 * 64 inputs fill nine input modules, so the 64 outputs make module ten, named PORT10 and
  // numbered 0x0A.
  TGsdText gsd = GSD_Text(9 * 64, 64);
  ASSERT_TRUE(gsd.Ok);
  const auto modules = Module_Lines(gsd.Text);
  ASSERT_EQ(modules.size(), 10u);
  EXPECT_EQ(modules[9], "Module=\"DO  (PORT10)    \" 0x82,0x3F,0x00,0x0A");
  EXPECT_NE(gsd.Text.find("Slot(10) = \"Slot 10\" 10 10\r\nEndSlotDefinition\r\n\r\n\r\n\r\n\r\n"),
            std::string::npos);
}

TEST(GsdText, NoModulesStillWritesTheSlotBlock) {
  TGsdText gsd = GSD_Text(0, 0);
  ASSERT_TRUE(gsd.Ok);
  EXPECT_NE(gsd.Text.find("\r\n\r\n\r\n\r\nSlotDefinition\r\nEndSlotDefinition\r\n"), std::string::npos);
  EXPECT_EQ(Line_Starting(gsd.Text, "Max_Module="), "Max_Module=0");
}

TEST(GsdText, MoreModulesThanTwoHexadecimalDigitsNumberAreRefused) {
  // 255 * 64 needs 255 modules, as does 128 + 127; one more output byte needs a 256th module and
  // must be refused with an empty text and a reason that names 256 modules.
  EXPECT_TRUE(GSD_Text(255 * 64, 0).Ok);
  EXPECT_TRUE(GSD_Text(128 * 64, 127 * 64).Ok);
  TGsdText refused = GSD_Text(128 * 64, 127 * 64 + 1);
  EXPECT_FALSE(refused.Ok);
  EXPECT_TRUE(refused.Text.empty());
  EXPECT_NE(refused.Refusal.find("256 modules"), std::string::npos) << refused.Refusal;
}

// Writes the outputs that the independent reader (gsd_reference.py, run by CTest) checks; only when
// it names the folder.
TEST(GsdReferenceOutputs, WritesTheCasesForTheReader) {
  // Without the variable the test is skipped, so a normal run writes nothing.
  const char* folder = std::getenv("VELMARIC_GSD_OUT");
  if (!folder) GTEST_SKIP() << "run by the reference reader";
  const int counts[][2] = {{100, 20}, {64, 0},       {65, 0},     {1, 0},      {0, 0},
                           {-5, 7},   {0, 64 * 255}, {640, 1438}, {1438, 1438}};
  for (const auto& c : counts) {
    TGsdText gsd = GSD_Text(c[0], c[1]);
    ASSERT_TRUE(gsd.Ok);
    std::ofstream out(std::string(folder) + "/in" + std::to_string(c[0]) + "_out" + std::to_string(c[1]) +
                          ".gsd",
                      std::ios::binary);
    out << gsd.Text;
  }
}

} // namespace
