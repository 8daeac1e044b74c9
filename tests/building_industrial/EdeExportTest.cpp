/*
 * Tests Build_EDE_File, which turns a ParGen file and a server-table file into a
 * semicolon-separated export with CR LF lines, and the main-window step BACnet_EDE_File, which
 * asks for the target. Each test writes its inputs into a temporary folder, exports, and compares
 * the bytes or lines. A fake clock and a fixed project name make the header reproducible. Refusals
 * must leave an existing target untouched, and Parse_EDE_File reads one export back.
 */
#include "building_industrial/UBACnet_EDE_File.h"
#include "support/TestData.h"

#include "app/ShellTexts.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/BACnetEdeParser.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"
#include "support/MessageResponder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string Data(const std::string& name) {
  return TestDataDir() + "/building_industrial/" + name;
}

// Wraps read rows and write rows in the server file's structure, followed by a version comment.
std::string Server(std::string_view readRows, std::string_view writeRows) {
  return "<BACnet_to_Modbus><BACnet_in_Read>" + std::string(readRows) + "</BACnet_in_Read><BACnet_in_Write>" +
         std::string(writeRows) + "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->";
}

// Fixes every field but the type, the mnemonic and the unit, which defaults to 95.
std::string Row(std::string_view type, std::string_view mnemonic, std::string_view unit = "95") {
  return "<row Data_Type=\"" + std::string(type) + "\" Eng_Unit=\"" + std::string(unit) +
         "\" Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + std::string(mnemonic) + "\"/>";
}

// Splits on CR LF. Anything left after the last CR LF fails the expectation, so "a\r\nb" gives
// {"a"} and a failure, as does a line ended by LF alone.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(bytes.substr(start, at - start));
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return out;
}

// Exports written here are read back by Python's csv reader (see ede_csv_reference.py).
std::string Reference_Folder() {
  const char* folder = std::getenv("VELMARIC_EDE_OUT");
  return folder ? folder : "";
}

class EdeExport : public ::testing::Test {
protected:
  void SetUp() override {
    Load_Default_Texts();
    // Local time in days plus a fraction of a day: 10 h 30 min 5.25 s is 37805.25 of 86400
    // seconds, which the header shows as 10:30:05.
    Clock.Local = 46368.0 + (10 * 3600 + 30 * 60 + 5.25) / 86400.0; // 12/12/2026 10:30:05
    // Project_Name is global, so it is saved here and restored in TearDown.
    Saved_Name = Project_Name;
    Project_Name = "Plant";
  }
  void TearDown() override { Project_Name = Saved_Name; }

  // Exports the server rows with these ParGen elements; the bytes written, or "" on a refusal.
  std::string Export(const std::string& server, std::string_view pargen, TDescriptionResult* result = nullptr,
                     std::string_view name = "out.csv") {
    const std::string parGenPath = Dir.Write("ParGen.xml", "<Par_Gen>" + std::string(pargen) + "</Par_Gen>");
    // An empty server string gives a path that is never written, for the missing-file case.
    const std::string serverPath = server.empty() ? Dir.File("none.xml") : Dir.Write("Slave.xml", server);
    const std::string out = Dir.File(name);
    const TDescriptionResult r = Build_EDE_File(out, parGenPath, serverPath);
    if (result) *result = r;
    // A refusal returns "" without reading the target.
    if (!r) return {};
    const std::string bytes = Dir.Read(name);
    Keep_For_Reference(bytes, server);
    return bytes;
  }

  // The output and the rows it came from, for the independent reader.
  void Keep_For_Reference(const std::string& bytes, const std::string& server) {
    const std::string folder = Reference_Folder();
    if (folder.empty()) return;
    // The test name plus a running count keeps several exports from one test apart.
    const std::string base = folder + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             std::to_string(++Outputs);
    std::ofstream(base + ".csv", std::ios::binary) << bytes;
    std::ofstream(base + ".xml", std::ios::binary) << server;
  }

  TFakeClock Clock;
  // Members are built in declaration order, so Scoped installs Clock after it exists and is
  // destroyed before it.
  TScopedClock Scoped{Clock};
  TTempDir Dir;
  std::string Saved_Name;
  int Outputs = 0;
};

TEST_F(EdeExport, GoldenFileForTheThreeObjectTypes) {
  std::string server;
  ASSERT_TRUE(ReadFileBytes(Data("BACnet_Slave_golden.xml"), server));
  const std::string bytes = Export(server, "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
  std::string golden;
  ASSERT_TRUE(ReadFileBytes(Data("EDE_golden.csv"), golden));
  EXPECT_EQ(bytes, golden);
  EXPECT_EQ(Lines(bytes).at(7), "1234_Temp1_0;1234;Temp1;0;0;Temp1;62;");
}

TEST_F(EdeExport, InstancesCountPerTypeAcrossBothTables) {
  const std::string bytes =
      Export(Server(Row("Multi State Value", "A") + Row("Analog Value", "B") + Row("x", "C"),
                    Row(" multi state value ", "D") + Row("Analog Value", "E")),
             "<BACnet_DEV_IDE>7</BACnet_DEV_IDE>");
  const std::vector<std::string> lines = Lines(bytes);
  // 7 header lines plus 5 rows make 12.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[7], "7_A_0;7;A;19;0;A;95;");
  EXPECT_EQ(lines[8], "7_B_0;7;B;2;0;B;95;");
  EXPECT_EQ(lines[9], "7_C_0;7;C;0;0;C;95;") << "an unknown type counts as an analog input";
  // D, though spaced and lowercase, is the second multi-state value, so it takes A's type 19 and
  // instance 1. E is likewise the second Analog Value.
  EXPECT_EQ(lines[10], "7_D_1;7;D;19;1;D;95;");
  EXPECT_EQ(lines[11], "7_E_1;7;E;2;1;E;95;");
}

TEST_F(EdeExport, NamesAreCutAfterSixteenOrThirtyTwoCharactersNeverInsideOne) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  // Limit 0 cuts the names to 16 characters and limit 1 to 32. The key keeps all 40.
  for (auto [limit, cut] : {std::pair{"0", 16}, {"1", 32}}) {
    const std::string bytes = Export(Server(Row("Analog Input", forty), ""),
                                     "<BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>" +
                                         std::string(limit) + "</BACnet_Desc_Chars_Limit>");
    const std::string name = forty.substr(0, cut);
    EXPECT_EQ(Lines(bytes).at(7), "1_" + forty + "_0;1;" + name + ";0;0;" + name + ";95;");
  }
  // "é" is one character: sixteen of them are written whole, in Windows-1252.
  std::string accents;
  for (int i = 0; i < 20; ++i)
    accents += "\xC3\xA9";
  // With an empty ParGen the device field is empty and the key starts with "_". The 40 input bytes
  // are 20 characters, so the key keeps 20 and the names keep 16, one byte each.
  const std::string bytes = Export(Server(Row("Analog Input", accents), ""), "");
  const std::string line = Lines(bytes).at(7);
  EXPECT_EQ(line, "_" + std::string(20, '\xE9') + "_0;;" + std::string(16, '\xE9') + ";0;0;" +
                      std::string(16, '\xE9') + ";95;");
}

TEST_F(EdeExport, DeviceInstanceByBACnetType) {
  const std::string ids = "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>55</BACnet_Ser_DEV_IDE>";
  // BACnet_Type 1 takes BACnet_Ser_DEV_IDE; any other value, even a non-number, takes
  // BACnet_DEV_IDE.
  for (auto [type, device] : {std::pair{"1", "55"}, {"0", "1234"}, {"2", "1234"}, {"x", "1234"}}) {
    const std::string bytes = Export(Server(Row("Analog Input", "T"), ""),
                                     "<BACnet_Type>" + std::string(type) + "</BACnet_Type>" + ids);
    EXPECT_EQ(Lines(bytes).at(7), std::string(device) + "_T_0;" + device + ";T;0;0;T;95;") << type;
  }
  // With neither value given, the device field and the key's prefix are empty.
  EXPECT_EQ(Lines(Export(Server(Row("Analog Input", "T"), ""), "")).at(7), "_T_0;;T;0;0;T;95;");
}

TEST_F(EdeExport, WithoutAServerFileOnlyTheHeaderIsWritten) {
  // A missing server file gives the 7 header lines and no rows.
  const std::vector<std::string> lines = Lines(Export("", ""));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "PROJECT_NAME; Ormida-DIR9I81-Plant;;;;;;");
  EXPECT_EQ(lines[2], "TIMESTAMP_OF_LAST_CHANGE;10:30:05 12/12/2026;;;;;;");
  EXPECT_EQ(lines[5], "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;");
}

TEST_F(EdeExport, RowsLackingValuesTakeThemEmpty) {
  // A row with only a Position has an empty type and gets type 0, like an unknown type. Binary Out
  // gets type 4. <Other/> is not a row, so 7 + 2 = 9 lines.
  const std::string bytes =
      Export(Server("<row Position=\"0\"/><Other/>", "<row Data_Type=\"Binary Out\"/>"), "");
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7], "__0;;;0;0;;;");
  EXPECT_EQ(lines[8], "__0;;;4;0;;;");
}

TEST_F(EdeExport, RefusalsWriteNothingAndNameTheRow) {
  struct TCase {
    std::string Server;
    std::string Part; // of the message
  } cases[] = {
      {Server(Row("Analog Input", "ok") + Row("Analog Input", "a;b"), ""),
       "table BACnet_in_Read, row 2: the Mnemonic"},
      {Server("", Row("Analog Out", "line&#10;feed")), "table BACnet_in_Write, row 1: the Mnemonic"},
      {Server("", Row("Analog Out", "cr&#13;")), "row 1: the Mnemonic"},
      {Server(Row("Analog Input", "\xE2\x82\xAC ok, \xE2\x98\x83 not"), ""), "code page"},
      {Server(Row("Analog Input", "u", "1;2"), ""), "the Eng. Unit"},
  };
  for (const TCase& c : cases) {
    // The target is filled with "old" before each case, to show that a refusal leaves it as it
    // was.
    Dir.Write("out.csv", "old");
    TDescriptionResult r;
    Export(c.Server, "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", &r);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.TextNumber, Text_Description_Not_Written);
    EXPECT_NE(r.Message.find(c.Part), std::string::npos) << r.Message;
    EXPECT_EQ(Dir.Read("out.csv"), "old");
  }
}

TEST_F(EdeExport, UnreadableInputsAndUnwritableTargetsAreReported) {
  TDescriptionResult r;
  Dir.Write("out.csv", "old");
  // Truncated server XML is unreadable; a truncated ParGen below gives the same text number.
  Export("<BACnet_to_Modbus><BACnet_in_Read>", "", &r);
  EXPECT_EQ(r.TextNumber, Text_Configuration_Unreadable);
  const std::string parGen = Dir.Write("Bad.xml", "<Par_Gen>");
  r = Build_EDE_File(Dir.File("out.csv"), parGen, Dir.File("none.xml"));
  EXPECT_EQ(r.TextNumber, Text_Configuration_Unreadable);
  EXPECT_EQ(Dir.Read("out.csv"), "old");

  Dir.MakeDir("locked");
  Dir.Write("locked/out.csv", "old");
  Dir.SetReadOnly("locked", true);
  // Without super-user rights, so that the folder's permission applies.
  const bool refused = RunUnprivileged(Dir, [&] {
    const TDescriptionResult w =
        Build_EDE_File(Dir.File("locked/out.csv"), Dir.File("none.xml"), Dir.File("none.xml"));
    return !w && w.TextNumber == Text_File_Not_Written;
  });
  // Write access is given back before the contents are read.
  Dir.SetReadOnly("locked", false);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dir.Read("locked/out.csv"), "old");
}

TEST_F(EdeExport, OurImportReadsTheExportedObjectsOfTheTypesItKeeps) {
  const std::string bytes = Export(
      Server(Row("Analog Input", "T1") + Row("Access Door", "Door") + Row("Large Analog Value", "L") +
                 Row("Binary Value", "B"),
             Row("Analog Out", "AO") + Row("Multi State Output", "M") + Row("Positive Integer Value", "P")),
      "<BACnet_DEV_IDE>42</BACnet_DEV_IDE>");
  const std::vector<TBACnet_Var> vars = Parse_EDE_File(bytes);
  std::vector<std::pair<std::string, int>> seen;
  for (const TBACnet_Var& v : vars) {
    seen.emplace_back(v.object_name, v.object_type);
    EXPECT_EQ(v.device_obj_instance, 42);
    EXPECT_EQ(v.keyname, "42_" + v.object_name + "_" + std::to_string(v.object_instance));
    EXPECT_EQ(v.unit_code, "") << "the unit code is column 7, read as the present value's default";
    EXPECT_EQ(v.present_value_default, "95");
  }
  // Door is absent because the importer drops its type. The other six come back in export order,
  // read table first.
  const std::vector<std::pair<std::string, int>> expected = {{"T1", 0}, {"L", 46}, {"B", 5},
                                                             {"AO", 1}, {"M", 14}, {"P", 48}};
  EXPECT_EQ(seen, expected);
}

TEST_F(EdeExport, MainWindowStepAsksForTheFileAndBeforeReplacingIt) {
  // These globals are saved here and restored at the end of the test.
  const std::string savedPath = Project_Path, savedServer = FileName_BACnet_Slave_SetAccess,
                    savedParGen = FileName_ParGen;
  Project_Path = Dir.Path();
  FileName_ParGen = Dir.File("ParGen.xml");
  FileName_BACnet_Slave_SetAccess =
      Dir.Write("BACnet_Slave_SetAccess.xml", Server(Row("Analog Input", "T"), ""));
  std::vector<TFileDialogRequest> asked;
  std::string answer;
  const TFileDialogHandler previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
    asked.push_back(r);
    r.FileName = answer;
    return !answer.empty();
  });
  // "points" gets .csv appended; "POINTS.CSV" below is kept as typed, with no second extension.
  answer = Dir.File("points");
  BACnet_EDE_File();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].Save);
  EXPECT_EQ(asked[0].InitialDir, Dir.Path());
  EXPECT_EQ(asked[0].Filter, "CSV (MS-DOS) (*.csv)|*.csv");
  EXPECT_TRUE(Dir.Exists("points.csv"));

  answer = Dir.File("POINTS.CSV");
  BACnet_EDE_File();
  EXPECT_TRUE(Dir.Exists("POINTS.CSV"));
  EXPECT_FALSE(Dir.Exists("POINTS.CSV.csv"));
  {
    // An existing file: only Yes replaces it.
    Dir.Write("points.csv", "old");
    answer = Dir.File("points.csv");
    // The three runs meet the overwrite question in turn with No, Cancel and Yes. Only the third
    // replaces the file, and the question offers Yes, No and Cancel.
    TMessageResponder responder({mrNo, mrCancel, mrYes});
    BACnet_EDE_File();
    BACnet_EDE_File();
    EXPECT_EQ(Dir.Read("points.csv"), "old");
    BACnet_EDE_File();
    EXPECT_NE(Dir.Read("points.csv"), "old");
    EXPECT_EQ(responder.Shown()[0].Buttons, mbYesNoCancel);
  }
  answer.clear();
  BACnet_EDE_File(); // cancelled: nothing happens
  SetFileDialogHandler(previous);
  Project_Path = savedPath;
  FileName_ParGen = savedParGen;
  FileName_BACnet_Slave_SetAccess = savedServer;
}

} // namespace
