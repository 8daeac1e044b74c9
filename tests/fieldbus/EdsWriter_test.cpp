/*
 * Tests the EDS writer against golden sheets built from PDO and SDO server files. They also cover
 * the time stamp, the order of SDO entries, missing sections, the save dialog of the main window's
 * step, refusals that leave every file as it was, and a large sample. The fixture points the
 * project path and both input file names into a temporary folder and fixes the clock.
 * Create_EDS_File writes to a given path directly. Run_Step goes through Build_EDS_File, whose
 * file dialog is answered by a handler installed for the call.
 */
#include "EdsTestSupport.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "fieldbus/UEds.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"
#include "support/MessageResponder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

class EdsWriter : public ::testing::Test {
protected:
  void SetUp() override {
    // The default texts are loaded first, so the messages compared below are in the default
    // language.
    Load_Default_Texts();
    Project_Path = Dir.Path();
    FileName_PDO_CANopen = Dir.File("PDO_CANopen.xml");
    FileName_SDO_Server_CANopen = Dir.File("SDO_Server_CANopen.xml");
    Time.Local = Eds_Test_Time(10, 0);
  }
  void TearDown() override {
    // Puts back the dialog handler replaced by the last Run_Step. The global names are cleared so
    // that no later test sees this temporary folder.
    SetFileDialogHandler(PreviousDialog);
    Project_Path.clear();
    FileName_PDO_CANopen.clear();
    FileName_SDO_Server_CANopen.clear();
  }

  void Inputs(const std::optional<std::string>& pdo, const std::optional<std::string>& sdo) {
    // nullopt leaves that input file absent.
    if (pdo) Dir.Write("PDO_CANopen.xml", *pdo);
    if (sdo) Dir.Write("SDO_Server_CANopen.xml", *sdo);
  }

  // Runs the main window's step with the save dialog answering `chosen` (nothing: cancelled).
  void Run_Step(const std::optional<std::string>& chosen) {
    // The handler copies the request into Asked. Returning false acts as a cancel.
    PreviousDialog = SetFileDialogHandler([this, chosen](TFileDialogRequest& r) {
      Asked = r;
      if (!chosen) return false;
      r.FileName = *chosen;
      return true;
    });
    Build_EDS_File();
  }

  TTempDir Dir;
  TFakeClock Time;
  // Declared after Time, which it holds, so Time is built first and destroyed last.
  TScopedClock Clock_In_Use{Time};
  TFileDialogRequest Asked;
  TFileDialogHandler PreviousDialog;
};

std::string Golden(const std::string& name) {
  std::string bytes;
  ReadFileBytes(Fieldbus_Data("eds/" + name), bytes);
  return bytes;
}

struct TGoldenCase {
  const char* Name;
  std::optional<std::string> Pdo;
  std::optional<std::string> Sdo;
  int Hour, Minute;
};

// The COB-IDs are "0x" followed by 200 + i in decimal. For example, i = 10 gives "0x210".
std::vector<TPdoRow> Pdos(int count, const std::string& dimension) {
  std::vector<TPdoRow> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({"0x" + std::to_string(200 + i), dimension});
  return rows;
}

// The numbers appear with "0x", "$" or no prefix. One Dimension is not a number at all.
const TGoldenCase Golden_Cases[] = {
    {"no_input_files.eds", std::nullopt, std::nullopt, 0, 5},
    {"two_receive_one_transmit.eds", Pdo_File({{"0x181", "2"}, {"$182", "abc"}}, {{"641", "1"}}),
     std::nullopt, 12, 0},
    {"cob_id_0x201_dimension_3.eds", Pdo_File({{"0x201", "3"}}, {}), Sdo_Server_File({}, {}), 12, 30},
    {"thirty_receive_eleven_transmit.eds", Pdo_File(Pdos(30, "1"), Pdos(11, "2")), std::nullopt, 17, 45},
    {"sdo_objects.eds", std::nullopt,
     Sdo_Server_File({{"0x3000", "1", "4"},
                      {"0x2000", "3", "1"},
                      {"0x2000", "1", "1"},
                      {"0x2100", "5", "2"},
                      {"$2100", "0", "3"}},
                     {{"8192", "2", "2"}}),
     9, 15},
    {"sdo_sizes_and_large_sub_indexes.eds", Pdo_File({}, {}),
     Sdo_Server_File({{"0x2000", "200", "4"}, {"0x2000", "10", "3"}, {"0x2001", "0", "2"}},
                     {{"0x2000", "9", "1"}}),
     23, 59},
};

// The data sheets, byte for byte; VELMARIC_UPDATE_GOLDEN=1 writes them anew for review.
TEST_F(EdsWriter, GoldenFiles) {
  // When the variable is set, each sheet is written over its stored copy instead of being
  // compared.
  const bool update = std::getenv("VELMARIC_UPDATE_GOLDEN") != nullptr;
  for (const TGoldenCase& c : Golden_Cases) {
    SCOPED_TRACE(c.Name);
    // Both inputs are removed before each case, so a case that gives nullopt really has no file.
    std::remove(FileName_PDO_CANopen.c_str());
    std::remove(FileName_SDO_Server_CANopen.c_str());
    Inputs(c.Pdo, c.Sdo);
    Time.Local = Eds_Test_Time(c.Hour, c.Minute);
    // Whatever the chosen name, the sheet names itself the same.
    const std::string out = Dir.File(std::string("Chosen ") + c.Name);
    ASSERT_TRUE(Create_EDS_File(out));
    const std::string written = Dir.Read(std::string("Chosen ") + c.Name);
    if (update) {
      Dir.Write("golden", written);
      ASSERT_TRUE(WriteFileAtomic(Fieldbus_Data("eds/" + std::string(c.Name)), written));
      continue;
    }
    EXPECT_EQ(written, Golden(c.Name));
  }
}

// Midnight, noon and the minutes on either side of each.
TEST_F(EdsWriter, TimeStampUsesTheTwelveHourClock) {
  const struct {
    int Hour, Minute;
    const char* Time;
  } cases[] = {{0, 5, "12:05AM"},   {11, 59, "11:59AM"}, {12, 0, "12:00PM"},
               {12, 30, "12:30PM"}, {17, 45, "05:45PM"}, {23, 59, "11:59PM"}};
  for (const auto& c : cases) {
    const TEds_Stamp stamp = EDS_Stamp(Eds_Test_Time(c.Hour, c.Minute));
    EXPECT_EQ(stamp.Time, c.Time) << c.Hour << ":" << c.Minute;
    EXPECT_EQ(stamp.Date, "02-09-2023");
  }
}

// Index 0x3000 comes first in the file, so it stays first. Its sub-indexes from the read and write
// sections are merged and sorted to 2, 5, 7.
TEST_F(EdsWriter, SubEntriesSortStablyAndIndexesKeepFileOrder) {
  TEds_Data data;
  ASSERT_TRUE(
      Read_SDO_Server_Text(data,
                           Sdo_Server_File({{"0x3000", "7", "1"}, {"0x2000", "3", "1"}, {"0x3000", "2", "1"}},
                                           {{"0x3000", "5", "2"}}),
                           "SDO_Server_CANopen.xml"));
  Sort_SDO_Sub_Indexs(data.SDO_Indexes);
  ASSERT_EQ(data.SDO_Indexes.size(), 2u);
  EXPECT_EQ(data.SDO_Indexes[0].Index, 0x3000);
  EXPECT_EQ(Find_SDO_Index(data.SDO_Indexes, 0x2000), 1);
  EXPECT_EQ(Find_SDO_Index(data.SDO_Indexes, 0x2001), -1);
  std::vector<int> subs;
  for (const SDO_Sub_Type& s : data.SDO_Indexes[0].Sub_Indexs)
    subs.push_back(s.Sub);
  EXPECT_EQ(subs, (std::vector<int>{2, 5, 7}));
}

// A missing section gives no PDOs or objects of that kind; the other section still counts.
TEST_F(EdsWriter, MissingSectionsGiveNothingOfTheirKind) {
  // Any root element works, even after a comment or a processing instruction. A section is found
  // by its own name.
  Inputs("<!-- by hand --><Any><Transmit_PDO><row COB-ID=\"0x181\"/></Transmit_PDO></Any>",
         "<?pi x?><Other><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\"/></SDO_Write></Other>");
  TEds_Data data;
  ASSERT_TRUE(Read_PDO_File(data, FileName_PDO_CANopen));
  ASSERT_TRUE(Read_SDO_Server_File(data, FileName_SDO_Server_CANopen));
  EXPECT_EQ(data.NrOfRXPDO, 0);
  EXPECT_EQ(data.NrOfTXPDO, 1);
  // Missing Dimension: the whole PDO.
  EXPECT_EQ(data.PDO_Table[EDS_Max_PDO].Dimension, 8);
  EXPECT_EQ(data.PDO_Table[EDS_Max_PDO].COB_ID, 0x181);
  ASSERT_EQ(data.SDO_Indexes.size(), 1u);
  // An entry taken from SDO_Write is not read-only.
  EXPECT_FALSE(data.SDO_Indexes[0].Sub_Indexs[0].Readonly);
}

TEST_F(EdsWriter, StepOffersTheSheetFilterInTheConfigurationFolder) {
  TMessageResponder messages;
  // A cancelled dialog writes nothing into the folder.
  Run_Step(std::nullopt);
  EXPECT_TRUE(Asked.Save);
  EXPECT_EQ(Asked.Filter, "Electronic Data Sheet (*.eds)|*.eds");
  EXPECT_EQ(Asked.InitialDir, Dir.Path());
  EXPECT_TRUE(Dir.Entries().empty());

  Run_Step(Dir.File("out.eds"));
  EXPECT_TRUE(messages.Shown().empty());
  // The sheet's FileName line is the same whatever name the user chose.
  EXPECT_NE(Dir.Read("out.eds").find("FileName=NMEA_Send_Frames_CANopen.eds\r\n"), std::string::npos);
}

struct TRefusalCase {
  const char* Name;
  std::optional<std::string> Pdo;
  std::optional<std::string> Sdo;
  bool Unwritable_Target;
  std::string Message;
};

const std::string Refused = "Error!! The description file is not written: ";

// The refusals cover too many rows, a Dimension or SubIndex out of range, an Index that is not a
// number or lies outside the manufacturer range, a missing NByte, one index and sub-index pair
// given in both sections, an unparsable file and a folder that cannot be written.
const TRefusalCase Refusal_Cases[] = {
    {"31 receive rows", Pdo_File(Pdos(31, "1"), {}), std::nullopt, false,
     Refused + "\"PDO_CANopen.xml\", section Receive_PDO holds 31 rows, at most 30 can be described"},
    {"Dimension 9", Pdo_File({{"1", "2"}, {"2", "9"}}, {}), std::nullopt, false,
     Refused + "\"PDO_CANopen.xml\", section Receive_PDO, row 2, attribute Dimension: \"9\" is not between 1 "
               "and 8"},
    {"Dimension -1", Pdo_File({}, {{"1", "-1"}}), std::nullopt, false,
     Refused + "\"PDO_CANopen.xml\", section Transmit_PDO, row 1, attribute Dimension: \"-1\" is not between "
               "1 and 8"},
    {"Index x", std::nullopt, Sdo_Server_File({{"x", "1", "1"}}, {}), false,
     Refused + "\"SDO_Server_CANopen.xml\", section SDO_Read, row 1, attribute Index: \"x\" is not a number"},
    {"Index above 16 bits", std::nullopt, Sdo_Server_File({}, {{"0x2000", "1", "1"}, {"0x12000", "1", "1"}}),
     false,
     Refused +
         "\"SDO_Server_CANopen.xml\", section SDO_Write, row 2, attribute Index: \"0x12000\" is not between "
         "0x2000 and 0x5FFF"},
    {"Index of a fixed object", std::nullopt, Sdo_Server_File({{"0x1018", "1", "1"}}, {}), false,
     Refused +
         "\"SDO_Server_CANopen.xml\", section SDO_Read, row 1, attribute Index: \"0x1018\" is not between "
         "0x2000 and 0x5FFF"},
    {"SubIndex 300", std::nullopt, Sdo_Server_File({{"0x2000", "300", "1"}}, {}), false,
     Refused + "\"SDO_Server_CANopen.xml\", section SDO_Read, row 1, attribute SubIndex: \"300\" is not "
               "between 0 and "
               "255"},
    {"NByte missing", std::nullopt,
     "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\"/></SDO_Read></SDO_Server_CANopen>",
     false, Refused + "\"SDO_Server_CANopen.xml\", section SDO_Read, row 1, attribute NByte is missing"},
    {"same pair in read and write", std::nullopt,
     Sdo_Server_File({{"0x2000", "2", "1"}, {"0x2000", "1", "1"}}, {{"8192", "$1", "2"}}), false,
     Refused +
         "\"SDO_Server_CANopen.xml\": index 0x2000 sub-index 1 is named twice, in section SDO_Read row 2 and "
         "in section SDO_Write row 1"},
    {"unparsable SDO file", Pdo_File({}, {}), "<SDO_Server_CANopen><SDO_Read>", false,
     "Error!! The configuration cannot be read: \"SDO_Server_CANopen.xml\": "},
    {"unwritable target", Pdo_File({{"0x181", "1"}}, {}), std::nullopt, true, "Error!! The file \""},
};

// Each refusal shows its text, creates no file and leaves an existing one as it was.
TEST_F(EdsWriter, RefusalsWriteNothing) {
  // Each case runs twice: once to a new name and once over an existing old.eds.
  for (const TRefusalCase& c : Refusal_Cases) {
    SCOPED_TRACE(c.Name);
    std::remove(FileName_PDO_CANopen.c_str());
    std::remove(FileName_SDO_Server_CANopen.c_str());
    Inputs(c.Pdo, c.Sdo);
    const std::string folder = c.Unwritable_Target ? "locked" : "out";
    Dir.MakeDir(folder);
    const std::string old_name = folder + "/old.eds", new_name = folder + "/new.eds";
    Dir.Write(old_name, "old sheet\r\n");
    // The read-only folder makes writing fail.
    if (c.Unwritable_Target) Dir.SetReadOnly(folder, true);
    const auto run = [&](const std::string& name) {
      TMessageResponder messages({mrOk});
      Run_Step(Dir.File(name));
      return messages.Texts();
    };
    std::vector<std::string> shown_new, shown_old;
    if (c.Unwritable_Target) {
      // Permissions only hold for a user without super-user rights; the child reports whether
      // both runs showed the message.
      ASSERT_TRUE(RunUnprivileged(Dir, [&] {
        std::vector<std::string> shown;
        TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& m) {
          shown.push_back(m.Text);
          return mrOk;
        });
        Run_Step(Dir.File(new_name));
        Run_Step(Dir.File(old_name));
        SetMessageHandler(previous);
        const std::string expected = "Error!! The file \"" + Dir.File(new_name) + "\" cannot be written: ";
        return shown.size() == 2 && shown[0].rfind(expected, 0) == 0 &&
               shown[1].rfind("Error!! The file \"" + Dir.File(old_name) + "\" cannot be written: ", 0) == 0;
      }));
      shown_new = shown_old = {c.Message};
    } else {
      shown_new = run(new_name);
      shown_old = run(old_name);
    }
    ASSERT_EQ(shown_new.size(), 1u);
    EXPECT_EQ(shown_new[0].substr(0, c.Message.size()), c.Message);
    ASSERT_EQ(shown_old.size(), 1u);
    EXPECT_EQ(Dir.Read(old_name), "old sheet\r\n");
    if (c.Unwritable_Target) Dir.SetReadOnly(folder, false);
    EXPECT_FALSE(Dir.Exists(new_name));
    // No file is left in the folder apart from old.eds.
    EXPECT_EQ(Dir.Entries(folder), (std::vector<std::string>{"old.eds"}));
  }
}

} // namespace

namespace {

// 30 + 30 PDOs and 200 manufacturer objects; with EDS_SAMPLE_FOLDER set the sheet is left there
// for the independent reader (tests/fieldbus/check_eds.py).
TEST_F(EdsWriter, LargeSample) {
  std::vector<TSdoRow> read, write;
  for (int i = 0; i < 200; ++i) {
    // Indexes run from 0x2000 in four hex digits. Every third read row uses sub-index 0, the
    // others 1 + i % 200, and NByte cycles through 1, 2 and 4.
    const std::string index = "0x" + EDS_Hex(0x2000 + i, 4);
    read.push_back({index, std::to_string(i % 3 == 0 ? 0 : 1 + i % 200), std::to_string(1 << (i % 3))});
    // Write sub-indexes run from 200 to 249, so they never meet the read ones for the same index.
    write.push_back({index, std::to_string(200 + i % 50), "2"});
  }
  Inputs(Pdo_File(Pdos(30, "8"), Pdos(30, "5")), Sdo_Server_File(read, write));
  const char* folder = std::getenv("EDS_SAMPLE_FOLDER");
  const std::string out = folder ? std::string(folder) + "/large.eds" : Dir.File("large.eds");
  ASSERT_TRUE(Create_EDS_File(out));
  std::string text;
  ASSERT_TRUE(ReadFileBytes(out, text));
  EXPECT_NE(text.find("[7050sub5]"), std::string::npos);
  // Index 0x2000's first write row has sub-index 200, which is C8 in hex.
  EXPECT_NE(text.find("[2000subC8]"), std::string::npos);
}

} // namespace
