// The main window's hidden PROFIBUS GSD and PROFINET XML steps with the program started headless:
// the ParGen.xml values they take, their dialogs, the names they build, the overwrite questions
// and the refusals.
#include "app/MainWindowFixture.h"
#include "building_industrial/UProfibus_GSD.h"
#include "building_industrial/UProfinetFileName.h"
#include "building_industrial/UProfinetXML.h"
#include "platform/ui/FileDialogs.h"
#include "support/TestData.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Replaces the file dialog for each test. Every request is kept in Asked and gets Answer as its
// file name; an empty Answer counts as Cancel. TearDown puts the previous handler back.
class DescriptionSteps : public TShellTest {
protected:
  void SetUp() override {
    TShellTest::SetUp();
    Previous = SetFileDialogHandler([this](TFileDialogRequest& r) {
      Asked.push_back(r);
      r.FileName = Answer;
      return !Answer.empty();
    });
  }
  void TearDown() override {
    SetFileDialogHandler(Previous);
    TShellTest::TearDown();
  }
  // Starts the main window, then makes PROJECTS/Plant1 the current project before Set_Files.
  // BothStepsNeedAConfiguration uses plain Start to get the refusal instead.
  TFVelmariceFirmWare& Start_With_Configuration() {
    TFVelmariceFirmWare& f = Start();
    Dir.MakeDir("PROJECTS/Plant1");
    Project_Name = "Plant1";
    Project_Path = Dir.File("PROJECTS/Plant1");
    Set_Files();
    return f;
  }
  void Write_ParGen(const std::string& elements) {
    Dir.Write("PROJECTS/Plant1/ParGen.xml", "<ParGen>" + elements + "</ParGen>");
  }
  std::string Project_File(const std::string& name) const { return Dir.File("PROJECTS/Plant1/" + name); }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the PROFINET step: the file-name dialog gets `user` and OK (or Cancel when null).
  void Run_Profinet(TFVelmariceFirmWare& f, const char* user) {
    Headless::OnNextModal([user](TForm& form) {
      // The lambda returns SetModalResult's void result, ending the script without filling the
      // form.
      if (!user) return form.SetModalResult(mrCancel);
      Headless::SetText(form, "E_XML_User", user);
      Headless::Click(form, "Btn_OK");
    });
    f.Btn_Click(f.Btn_PROFINET_XML);
    // A step that stops before its dialog leaves the script unused. Clearing it keeps it from
    // answering a later modal.
    Headless::ClearModalScripts();
  }

  std::vector<TFileDialogRequest> Asked;
  std::string Answer;
  TFileDialogHandler Previous;
};

// Reads the golden file whole and in binary, so the comparison below is byte for byte.
std::string Golden_Gsd() {
  std::ifstream in(TestDataDir() + "/building_industrial/Example_100_20.gsd", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(DescriptionSteps, GsdWithoutParGenSaysSoAndAsksNothing) {
  TFVelmariceFirmWare& f = Start_With_Configuration();
  Messages.Answer(mrOk);
  // Without ParGen.xml the step reports it and never opens the save dialog.
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  EXPECT_EQ(Messages.Last().Text,
            "Error! Please set the Set Communication Parameter before to create the GSD file");
  EXPECT_TRUE(Asked.empty());
}

TEST_F(DescriptionSteps, GsdTakesTheCountsAndTheNameChosen) {
  TFVelmariceFirmWare& f = Start_With_Configuration();
  Write_ParGen("<PROFINET_NB_IN>20</PROFINET_NB_IN><PROFINET_NB_OUT>100</PROFINET_NB_OUT>");
  const struct {
    std::string Chosen, Written;
  } names[] = {{"NAME.GSD", "NAME.GSD"}, {"name", "name.gsd"}, {"a.gsd.txt", "a.gsd.txt.gsd"}};
  for (const auto& n : names) {
    Answer = Project_File(n.Chosen);
    f.Btn_Click(f.Btn_PROFIBUS_GSD);
    // Each chosen name yields exactly the golden file, under the name it was written as.
    EXPECT_EQ(Read(Project_File(n.Written)), Golden_Gsd()) << n.Chosen;
  }
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_TRUE(Asked[0].Save);
  EXPECT_EQ(Asked[0].InitialDir, Project_Path);
  EXPECT_EQ(Asked[0].Filter, "Generic Station Description (*.gsd)|*.gsd");
  EXPECT_EQ(Messages.Count(), 0u);

  // An existing file is replaced only on Yes; Cancel in the dialog does nothing.
  Dir.Write("PROJECTS/Plant1/name.gsd", "old");
  Answer = Project_File("name");
  // No at the overwrite question keeps "old"; the Yes below replaces it.
  Messages.Answer(mrNo);
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  EXPECT_EQ(Messages.Last().Text, "File already exists! Do you want to overwrite the file?");
  EXPECT_EQ(Messages.Last().Buttons, mbYesNo);
  EXPECT_EQ(Read(Project_File("name.gsd")), "old");
  Messages.Answer(mrYes);
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  EXPECT_EQ(Read(Project_File("name.gsd")), Golden_Gsd());
  Answer.clear();
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  // The two messages are the two overwrite questions; the cancelled dialog added none.
  EXPECT_EQ(Messages.Count(), 2u);
}

TEST_F(DescriptionSteps, GsdCountsNoFileCanNumberAreRefusedAndNothingIsWritten) {
  TFVelmariceFirmWare& f = Start_With_Configuration();
  Write_ParGen("<PROFINET_NB_IN>1</PROFINET_NB_IN><PROFINET_NB_OUT>16320</PROFINET_NB_OUT>");
  Answer = Project_File("big");
  Messages.Answer(mrOk);
  // The refusal comes after the name is chosen, and it names the module count.
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  EXPECT_TRUE(Messages.Last().Text.starts_with("Error!! The description file is not written: "))
      << Messages.Last().Text;
  EXPECT_NE(Messages.Last().Text.find("256 modules"), std::string::npos);
  EXPECT_FALSE(Dir.Exists("PROJECTS/Plant1/big.gsd"));
}

TEST_F(DescriptionSteps, AnUnreadableParGenStopsBothStepsBeforeAnyDialog) {
  TFVelmariceFirmWare& f = Start_With_Configuration();
  Dir.Write("PROJECTS/Plant1/ParGen.xml", "<ParGen><PROFINET_NB_IN>");
  Answer = Project_File("x");
  Messages.Answer(mrOk);
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  EXPECT_TRUE(Messages.Last().Text.starts_with("Error!! The configuration cannot be read: "));
  // The step stops on the truncated ParGen.xml before the save dialog is ever requested.
  EXPECT_TRUE(Asked.empty());
  Messages.Answer(mrOk);
  Run_Profinet(f, "gw");
  EXPECT_TRUE(Messages.Last().Text.starts_with("Error!! The configuration cannot be read: "));
  // The folder still holds only ParGen.xml, so neither step wrote anything.
  EXPECT_EQ(Dir.Entries("PROJECTS/Plant1"), std::vector<std::string>{"ParGen.xml"});
}

TEST_F(DescriptionSteps, GsdmlGoesUnderTheBuiltNameIntoTheFolderChosen) {
  TFVelmariceFirmWare& f = Start_With_Configuration();
  // The expected name joins a fixed prefix, the user's text "gw" and the caption of the name
  // dialog's L_XML_Fix2.
  const std::string name = "GSDML-V2.25-Ormida-_gw" + FProfinetFileName->L_XML_Fix2->Caption();
  Dir.MakeDir("out");
  // The dialog's answer gives only the folder; the file is written there under the built name.
  Answer = Dir.File("out/typed-another-name.xml");
  Run_Profinet(f, "gw");
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].InitialDir, Project_Path);
  EXPECT_EQ(Asked[0].FileName, name);
  EXPECT_EQ(Asked[0].Filter, "PROFINET XML (*.xml)|" + name);
  EXPECT_EQ(Dir.Entries("out"), std::vector<std::string>{name});
  // Without ParGen.xml: the station SERIAL and both lengths 1438.
  const std::string written = Dir.Read("out/" + name);
  EXPECT_NE(written.find("DNS_CompatibleName=\"SERIAL\""), std::string::npos);
  EXPECT_NE(written.find("Length=\"1438\" TextId=\"IDT_Input_1\""), std::string::npos);
  EXPECT_NE(written.find("Length=\"1438\" TextId=\"IDT_Output_1\""), std::string::npos);

  // The values of ParGen.xml, escaped; an existing file replaced only on Yes.
  Write_ParGen("<PROFINET_NB_IN>20</PROFINET_NB_IN><PROFINET_NB_OUT>-3</PROFINET_NB_OUT>"
               "<PROFINET_NAME_STA> A&amp;B &lt;1&gt; </PROFINET_NAME_STA>");
  Messages.Answer(mrNo);
  Run_Profinet(f, "gw");
  EXPECT_EQ(Messages.Last().Text, "File already exists! Do you want to overwrite the file?");
  EXPECT_EQ(Dir.Read("out/" + name), written);
  Messages.Answer(mrYes);
  Run_Profinet(f, "gw");
  const std::string replaced = Dir.Read("out/" + name);
  EXPECT_NE(replaced.find("DNS_CompatibleName=\" A&amp;B &lt;1&gt; \""), std::string::npos);
  EXPECT_NE(replaced.find("Length=\"0\" TextId=\"IDT_Input_1\""), std::string::npos);
  EXPECT_NE(replaced.find("Length=\"20\" TextId=\"IDT_Output_1\""), std::string::npos);

  // Cancel in the file-name dialog asks for no folder.
  Run_Profinet(f, nullptr);
  // Three requests: the first run plus the two overwrite runs. The cancelled name dialog adds
  // none.
  EXPECT_EQ(Asked.size(), 3u);
}

TEST_F(DescriptionSteps, BothStepsNeedAConfiguration) {
  TFVelmariceFirmWare& f = Start();
  Messages.Answer(mrOk);
  f.Btn_Click(f.Btn_PROFIBUS_GSD);
  Messages.Answer(mrOk);
  f.Btn_Click(f.Btn_PROFINET_XML);
  EXPECT_EQ(Messages.Texts(),
            (std::vector<std::string>{"Error! Project not Valid", "Error! Project not Valid"}));
  // Without a configuration both buttons stay hidden, and clicking them only reports the invalid
  // project.
  EXPECT_FALSE(f.Btn_PROFIBUS_GSD->Visible());
  EXPECT_FALSE(f.Btn_PROFINET_XML->Visible());
}

} // namespace

namespace {

TEST(DescriptionWriters, AnUnwritableTargetIsToldAndKeepsTheOldFile) {
  TTempDir dir;
  dir.MakeDir("locked");
  const std::string gsd = dir.Write("locked/a.gsd", "old gsd");
  const std::string gsdml = dir.Write("locked/a.xml", "old xml");
  dir.SetReadOnly("locked", true);
  // RunUnprivileged drops super-user rights so the read-only folder applies. Both writers must
  // fail with the same text number and leave the old contents.
  const bool refused = RunUnprivileged(dir, [&] {
    const TDescriptionResult a = Write_GSD_Text(gsd, {20, 100});
    const TDescriptionResult b = Write_GSDML_File(gsdml);
    return !a && a.TextNumber == 89 && !b && b.TextNumber == 89;
  });
  dir.SetReadOnly("locked", false);
  EXPECT_TRUE(refused);
  EXPECT_EQ(dir.Read("locked/a.gsd"), "old gsd");
  EXPECT_EQ(dir.Read("locked/a.xml"), "old xml");
}

} // namespace
