/*
 * Checks how the SNMP agent's table file becomes a MIB module. The XML is read into per-table
 * variables by MIB_Variables_Of, screened by MIB_Refusal, turned into text lines by MIB_Lines and
 * joined into bytes by MIB_Bytes. The bytes are compared with a golden file and passed to the
 * external smilint tool, which must report nothing. The cases pin which rows count, the names
 * generated for them, and the descriptions that are refused.
 */
#include "energy_it/SnmpMib.h"
#include "support/TestData.h"

#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// These fixed maker fields go into the module text, so the golden file depends on them.
const TMIB_Maker Maker{"www.ormida.example", "Via Esempio 1", "00000 Citta (XX)", "ITALY", "ormida.example"};

// Returns a path, not file contents.
std::string Data(const std::string& name) {
  return TestDataDir() + "/energy_it/" + name;
}

// A malformed document fails the test but still yields the variables of whatever was loaded.
TMIB_Variables Of(std::string_view xml) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadFromString(xml).Ok) << xml;
  return MIB_Variables_Of(doc.DocumentElement());
}

// Values are inserted unescaped, so a caller that wants a quote passes "&quot;" itself.
std::string Read_Row(std::string_view enable, std::string_view type, std::string_view desc) {
  return "<row Enable=\"" + std::string(enable) + "\" Community_Name=\"public\" Type=\"" + std::string(type) +
         "\" Description=\"" + std::string(desc) + "\"/>";
}

// The Part's example: an Int read variable with a description, a String one without, an Int
// write variable; a disabled row between them takes no index.
const std::string Example = "<SNMP_Trap><SNMP_Trap_Read>" + Read_Row("Y", "Int", "temperature") +
                            Read_Row("N", "Int", "ignored") + Read_Row("y", "String", "") +
                            "</SNMP_Trap_Read><SNMP_Trap_Write>" + Read_Row("Y", "int", "setpoint") +
                            "</SNMP_Trap_Write></SNMP_Trap>";

// What smilint says of a module at level 3, with a minimal SNMPv2-SMI of our own preloaded.
std::string Smilint(const std::string& module_text) {
  TTempDir dir;
  // The minimal SNMPv2-SMI defines the path down to enterprises and the three macros with empty
  // bodies, so the module's imports resolve without a system MIB library.
  dir.Write("SNMPv2-SMI", "SNMPv2-SMI DEFINITIONS ::= BEGIN\n"
                          "org OBJECT IDENTIFIER ::= { iso 3 }\n"
                          "dod OBJECT IDENTIFIER ::= { org 6 }\n"
                          "internet OBJECT IDENTIFIER ::= { dod 1 }\n"
                          "private OBJECT IDENTIFIER ::= { internet 4 }\n"
                          "enterprises OBJECT IDENTIFIER ::= { private 1 }\n"
                          "MODULE-IDENTITY MACRO ::= BEGIN END\n"
                          "OBJECT-TYPE MACRO ::= BEGIN END\n"
                          "NOTIFICATION-TYPE MACRO ::= BEGIN END\n"
                          "END\n");
  const std::string mib = dir.Write("GATEWAY.mib", module_text);
  // Paths are single-quoted for the shell, and stderr is merged so diagnostics appear in the
  // output. The appended exit status makes a clean run read exactly "exit 0\n".
  const std::string command =
      "smilint -s -l 3 -p '" + dir.File("SNMPv2-SMI") + "' '" + mib + "' 2>&1; echo \"exit $?\"";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // This text can never equal the expected output, so a failed launch fails the test.
  if (!pipe) return "popen failed";
  char buffer[512];
  // fgets stops at 511 characters, so a longer line arrives over several calls and is still
  // appended whole.
  while (std::fgets(buffer, sizeof buffer, pipe))
    out += buffer;
  pclose(pipe);
  return out;
}

TEST(SnmpMib, ExampleMatchesTheGoldenFileAndSmilintAcceptsIt) {
  const TMIB_Variables vars = Of(Example);
  // Rows keeps each variable's 1-based place in its section, counting disabled rows, hence 1 and
  // 3. Enable "y" and Type "int" are accepted in lower case.
  EXPECT_EQ(vars.Read.Descriptions, (std::vector<std::string>{"temperature", ""}));
  EXPECT_EQ(vars.Read.Is_Int, (std::vector<bool>{true, false}));
  EXPECT_EQ(vars.Read.Rows, (std::vector<int>{1, 3}));
  EXPECT_EQ(vars.Write.Is_Int, (std::vector<bool>{true}));
  EXPECT_EQ(MIB_Refusal(vars, "SNMP Read", "SNMP Write"), "");
  const std::string bytes = MIB_Bytes(MIB_Lines(vars, Maker));
  std::string golden;
  ASSERT_TRUE(ReadFileBytes(Data("GATEWAY.mib"), golden));
  EXPECT_EQ(bytes, golden);
  EXPECT_EQ(Smilint(bytes), "exit 0\n");
}

// Only a row whose Enable is "Y" (in any case) takes a place in the MIB; a row without the
// attribute is no enabled row.
TEST(SnmpMib, OnlyRowsEnabledWithYAreInTheMib) {
  struct TCase {
    const char* Name;
    const char* Enable; // nullptr: no attribute
    bool In;
  };
  const TCase cases[] = {{"Y", "Y", true},
                         {"y", "y", true},
                         {"N", "N", false},
                         {"empty", "", false},
                         {"no Enable", nullptr, false},
                         {"YES", "YES", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // With a nullptr Enable the row is written without the attribute.
    const std::string row = c.Enable ? Read_Row(c.Enable, "Int", "probe")
                                     : std::string("<row Community_Name=\"public\" Type=\"Int\" "
                                                   "Description=\"probe\"/>");
    for (const char* section : {"SNMP_Trap_Read", "SNMP_Trap_Write"}) {
      SCOPED_TRACE(section);
      // A "first" row goes before the probe, so an accepted probe takes place 2.
      const TMIB_Variables vars = Of("<SNMP_Trap><" + std::string(section) + ">" +
                                     Read_Row("Y", "Int", "first") + row + "</" + section + "></SNMP_Trap>");
      const TMIB_Table& table = std::string(section) == "SNMP_Trap_Read" ? vars.Read : vars.Write;
      EXPECT_EQ(table.Rows, (c.In ? std::vector<int>{1, 2} : std::vector<int>{1}));
      const std::vector<std::string> lines = MIB_Lines(vars, Maker);
      const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // rfind at position 0 tests whether the line starts with the name.
        return line.rfind("probe OBJECT-TYPE", 0) == 0;
      });
      EXPECT_EQ(named, c.In);
    }
  }
}

TEST(SnmpMib, ObjectLines) {
  // A read variable without a description is named bufferinval plus its index, and each read
  // variable also gets a trapval notification that lists it. Int maps to INTEGER and String to
  // OCTET STRING; read variables are read-only and write variables read-write.
  const std::vector<std::string> lines = MIB_Lines(Of(Example), Maker);
  auto has = [&](std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("temperature OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "
                  "\"temperature\" ::= { bufferinval 1 }"));
  EXPECT_TRUE(has("bufferinval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current "
                  "DESCRIPTION \"\" ::= { bufferinval 2 }"));
  EXPECT_TRUE(has("setpoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION "
                  "\"setpoint\" ::= { bufferoutval 1 }"));
  EXPECT_TRUE(has("trapval1 NOTIFICATION-TYPE OBJECTS { temperature } STATUS current DESCRIPTION "
                  "\"temperature\" ::= { trapsval 1 }"));
  EXPECT_TRUE(has("trapval2 NOTIFICATION-TYPE OBJECTS { bufferinval2 } STATUS current DESCRIPTION \"\" ::= { "
                  "trapsval 2 }"));
  EXPECT_EQ(lines.back(), "END");
}

TEST(SnmpMib, NoTableFileGivesTheFixedModule) {
  // With no variables the module keeps only its fixed lines, 53 of them, and is still valid.
  const std::vector<std::string> lines = MIB_Lines({}, Maker);
  EXPECT_EQ(lines.size(), 53u);
  EXPECT_EQ(Smilint(MIB_Bytes(lines)), "exit 0\n");
}

TEST(SnmpMib, FullTablesPassSmilint) {
  std::string xml = "<SNMP_Trap><SNMP_Trap_Read>";
  for (int i = 0; i < 256; ++i)
    xml += Read_Row("Y", i % 2 ? "Int" : "String", i % 3 ? "r" + std::to_string(i) : "");
  xml += "</SNMP_Trap_Read><SNMP_Trap_Write>";
  for (int i = 0; i < 256; ++i)
    xml += Read_Row("Y", i % 2 ? "Int" : "String", i % 5 ? "w" + std::to_string(i) : "");
  xml += "</SNMP_Trap_Write></SNMP_Trap>";
  const TMIB_Variables vars = Of(xml);
  ASSERT_EQ(vars.Read.Descriptions.size(), 256u);
  ASSERT_EQ(MIB_Refusal(vars, "R", "W"), "");
  EXPECT_EQ(Smilint(MIB_Bytes(MIB_Lines(vars, Maker))), "exit 0\n");
}

TEST(SnmpMib, MoreEnabledRowsThanTheDeviceHoldsStillGetOneFlagEach) {
  std::string xml = "<SNMP_Trap><SNMP_Trap_Read>";
  // Only the last of the 600 rows is Int, so its flag must be the 600th entry and its object must
  // be named with index 600.
  for (int i = 0; i < 600; ++i)
    xml += Read_Row("Y", i == 599 ? "Int" : "String", "");
  xml += "</SNMP_Trap_Read></SNMP_Trap>";
  const TMIB_Variables vars = Of(xml);
  ASSERT_EQ(vars.Read.Is_Int.size(), 600u);
  EXPECT_TRUE(vars.Read.Is_Int.back());
  const std::vector<std::string> lines = MIB_Lines(vars, Maker);
  EXPECT_NE(
      std::find(
          lines.begin(), lines.end(),
          "bufferinval600 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"\" "
          "::= { bufferinval 600 }"),
      lines.end());
}

TEST(SnmpMib, Refusals) {
  struct Case {
    std::string_view Name;
    std::string Xml;
    std::string_view Refusal;
  };
  auto read = [](std::string rows) {
    return "<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read></SNMP_Trap>";
  };
  const Case cases[] = {
      {"a double quote", read(Read_Row("Y", "Int", "te&quot;mp")), "SNMP Read 1: \"te\"mp\""},
      {"an upper-case start", read(Read_Row("Y", "Int", "ok") + Read_Row("Y", "Int", "Temp")),
       "SNMP Read 2: \"Temp\""},
      {"a fixed name", read(Read_Row("Y", "Int", "data")), "SNMP Read 1: \"data\""},
      {"another fixed name", read(Read_Row("Y", "Int", "traps")), "SNMP Read 1: \"traps\""},
      {"a numbered name", read(Read_Row("Y", "Int", "bufferinval2") + Read_Row("Y", "Int", "")),
       "SNMP Read 1: \"bufferinval2\""},
      {"a notification's name", read(Read_Row("Y", "Int", "trapval1")), "SNMP Read 1: \"trapval1\""},
      {"a blank inside", read(Read_Row("Y", "Int", "a b")), "SNMP Read 1: \"a b\""},
      {"read and write alike",
       "<SNMP_Trap><SNMP_Trap_Read>" + Read_Row("Y", "Int", "same") + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
           Read_Row("N", "Int", "same") + Read_Row("Y", "Int", "same") + "</SNMP_Trap_Write></SNMP_Trap>",
       "SNMP Write 2: \"same\""},
      {"a disabled bad row", read(Read_Row("N", "Int", "Bad name")), ""},
      {"a numbered name past the table",
       read(Read_Row("Y", "Int", "bufferinval3") + Read_Row("Y", "Int", "")), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MIB_Refusal(Of(c.Xml), "SNMP Read", "SNMP Write"), c.Refusal) << c.Name;
}

} // namespace
