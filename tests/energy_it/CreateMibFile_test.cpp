// The main window's MIB step as a person meets it: the save dialog in the configuration's folder,
// the question before a file is replaced, a refusal that writes nothing, and the module written.
#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "energy_it/UCreate_MIB_File.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

namespace {

// The file dialog handler records every request. An empty Chosen acts as a cancelled dialog;
// otherwise Chosen becomes the picked file. TearDown puts the previous handler back, so other
// tests see the dialog as before.
class CreateMibFile : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Previous = SetFileDialogHandler([this](TFileDialogRequest& request) {
      Requests.push_back(request);
      if (Chosen.empty()) return false;
      request.FileName = Chosen;
      return true;
    });
  }
  void TearDown() override {
    SetFileDialogHandler(Previous);
    TProgramWindowTest::TearDown();
  }
  // Writes SNMP_Trap.xml into the test folder, with the given rows in the Read section and an
  // empty Write section.
  void Trap_File(std::string_view rows) {
    Dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + std::string(rows) +
                                   "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
  }
  std::string Chosen;
  std::vector<TFileDialogRequest> Requests;
  TFileDialogHandler Previous;
};

TEST_F(CreateMibFile, WritesTheModuleInTheChosenFile) {
  // Only rows enabled with 'Y' are written. 'temp' becomes entry 1, with the lower-case 'int'
  // giving INTEGER. The disabled row is skipped, and the String row with an empty description is
  // named bufferinval2 from its place among the written rows.
  Trap_File("<row Enable='Y' Type='int' Description='temp'/><row Enable='N' Description='x'/>"
            "<row Enable='Y' Type='String' Description=''/>");
  Chosen = Dir.File("agent.mib");
  TMessageResponder answers;
  Create_MIB_File();
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].InitialDir, Project_Path);
  EXPECT_EQ(Requests[0].Filter, "Management Information Base (*.mib)|*.mib");
  EXPECT_EQ(Requests[0].DefaultExt, "mib");
  const std::string mib = Dir.Read("agent.mib");
  EXPECT_NE(
      mib.find("temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= "
               "{ bufferinval 1 }\r\n"),
      std::string::npos);
  EXPECT_NE(mib.find("bufferinval2 OBJECT-TYPE SYNTAX OCTET STRING"), std::string::npos);
  EXPECT_NE(mib.find("    ORGANIZATION \"" + std::string(Maker_Web_Site) + "\"\r\n    CONTACT-INFO\r\n\t \"" +
                     Maker_Street + "\r\n    " + Maker_Postcode + " "),
            std::string::npos)
      << mib;
  EXPECT_NE(mib.find(std::string("    email:    ") + Maker_Contact_Domain + "\"\r\n"), std::string::npos);
  EXPECT_TRUE(mib.ends_with("END\r\n"));
  // The lists hold only the two enabled rows: their descriptions, and which of them is an integer.
  EXPECT_EQ(List_MIB_Read, (std::vector<std::string>{"temp", ""}));
  EXPECT_EQ(MIB_Type_Int.Read, (std::vector<bool>{true, false}));
}

// A file is already there, so the question is asked. No keeps the old contents, and a later Yes
// replaces them with the module.
TEST_F(CreateMibFile, NoToTheQuestionWritesNothing) {
  Trap_File("<row Enable='Y' Type='Int' Description='temp'/>");
  Chosen = Dir.Write("agent.mib", "old");
  TMessageResponder answers{mrNo};
  Create_MIB_File();
  EXPECT_EQ(answers.Last().Text, "File already exists. Do you want to overwrite?");
  EXPECT_EQ(Dir.Read("agent.mib"), "old");
  answers.Answer(mrYes);
  Create_MIB_File();
  EXPECT_TRUE(Dir.Read("agent.mib").starts_with("GATEWAY DEFINITIONS ::= BEGIN\r\n"));
}

// The row named in the message is counted among all rows, the disabled second row included, so the
// refused row is number 3.
TEST_F(CreateMibFile, ARefusedRowIsNamedAndNothingIsWritten) {
  Trap_File(
      "<row Enable='Y' Type='Int' Description='ok'/><row Enable='N'/><row Enable='Y' Description='Temp'/>");
  Chosen = Dir.File("agent.mib");
  TMessageResponder answers{mrOk};
  Create_MIB_File();
  EXPECT_EQ(answers.Last().Text, "Error!! The description file is not written: SNMP Read 3: \"Temp\"");
  EXPECT_FALSE(Dir.Exists("agent.mib"));
}

// Cut-off XML gives a message naming the table file and writes nothing. Then, with Chosen empty,
// the cancelled dialog writes nothing and shows no message.
TEST_F(CreateMibFile, UnreadableTableOrCancelledDialog) {
  Dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>");
  Chosen = Dir.File("agent.mib");
  {
    TMessageResponder answers{mrOk};
    Create_MIB_File();
    EXPECT_NE(answers.Last().Text.find("SNMP_Trap.xml"), std::string::npos) << answers.Last().Text;
    EXPECT_FALSE(Dir.Exists("agent.mib"));
  }
  Chosen.clear();
  TMessageResponder none;
  Create_MIB_File();
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_FALSE(Dir.Exists("agent.mib"));
}

// With no SNMP_Trap.xml in the folder, the module still ends with the fixed traps entry and END.
TEST_F(CreateMibFile, WithoutTheTableFileTheFixedModuleIsWritten) {
  Chosen = Dir.File("agent.mib");
  TMessageResponder answers;
  Create_MIB_File();
  const std::string mib = Dir.Read("agent.mib");
  EXPECT_NE(mib.find(" trapsval OBJECT IDENTIFIER::= { traps 1 }\r\nEND\r\n"), std::string::npos);
}

} // namespace
