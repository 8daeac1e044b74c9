// The New Configuration dialog: a valid name creates the configuration and opens it, bad names get
// their messages and keep the dialog open with the name as typed.
#include "MainWindowFixture.h"

#include "app/UNew_Project.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using TNewProjectTest = TShellTest;

TEST_F(TNewProjectTest, NewConfigurationIsCreatedOpenedAndReopenedAtTheNextStart) {
  TFVelmariceFirmWare& f = Start();
  // The edit having focus means typed text goes straight into the name.
  Headless::OnNextModal([](TForm& d) {
    EXPECT_EQ(d.Caption(), "Create New Configuration");
    EXPECT_EQ(d.ClientWidth(), 331);
    EXPECT_EQ(d.ClientHeight(), 162);
    EXPECT_EQ(Headless::Find<TLabel>(d, "L_SW_Code")->Caption(), "SWZ9K59");
    EXPECT_TRUE(Headless::Find<TEdit>(d, "E_New_Proj")->Focused());
    Headless::TypeText(d, "E_New_Proj", "Plant1");
    Headless::Click(d, "Btn_OK");
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_New"));

  // A new configuration comes with its bin subfolder.
  EXPECT_TRUE(DirectoryExists(Dir.File("PROJECTS/Plant1/bin")));
  EXPECT_EQ(Project_Name, "Plant1");
  EXPECT_EQ(Project_Path, Dir.File("PROJECTS/Plant1"));
  // The configuration's file names follow from the new folder.
  EXPECT_EQ(FileName_LoRaWAN_SetAccess, Dir.File("PROJECTS/Plant1/LoRaWAN_SetAccess.xml"));
  EXPECT_EQ(f.L_Name_Conf->Caption(), "Opened Configuration of the Converter : ");
  EXPECT_EQ(f.L_Name_Conf_L2->Caption(), "Plant1");
  EXPECT_EQ(Messages.Count(), 0u);

  // Restart closes the main window, which writes the settings, and starts again, so this checks
  // that the name was saved and reopened.
  TFVelmariceFirmWare& again = Restart();
  EXPECT_EQ(Project_Path, Dir.File("PROJECTS/Plant1"));
  EXPECT_EQ(again.L_Name_Conf_L2->Caption(), "Plant1");
}

TEST_F(TNewProjectTest, BadNamesGetTheirTextAndTheDialogKeepsTheName) {
  // With Plant1 present, the cases show that the existing-folder check ignores letter case.
  Dir.MakeDir("PROJECTS/Plant1");
  TFVelmariceFirmWare& f = Start();
  const std::string not_valid = "Error! Name project is not valid";
  const std::string exists = "Error! Name project is not valid because directory already exists";
  // The empty name has its own text, which differs from the invalid-name text in the capital N of
  // "Name Project".
  const std::string empty = "Error! Name Project is not valid";
  const std::pair<std::string, std::string> cases[] = {
      {"", empty},         {"plant1", exists},   {"PLANT1", exists},    {"Plant1", exists},
      {"a?b", not_valid},  {"a/b", not_valid},   {"..", not_valid},     {".", not_valid},
      {"../x", not_valid}, {"a\\b", not_valid},  {"a:b", not_valid},    {"a*b", not_valid},
      {"a\"b", not_valid}, {"a<b", not_valid},   {"a>b", not_valid},    {"a|b", not_valid},
      {"a\tb", not_valid}, {" lead", not_valid}, {"trail ", not_valid}, {"dot.", not_valid},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE("\"" + name + "\"");
    Messages.ClearShown();
    Messages.Answer(mrOk);
    // The name is copied into the capture because a structured binding cannot be captured by a
    // lambda before C++20.
    Headless::OnNextModal([&, name = name](TForm& d) {
      auto* edit = Headless::Find<TEdit>(d, "E_New_Proj");
      Headless::SetText(d, "E_New_Proj", name);
      Headless::Click(d, "Btn_OK");
      EXPECT_TRUE(d.Visible()) << "the dialog stays open";
      EXPECT_EQ(edit->Text(), name);
      // A bad name leaves the dialog open, so Cancel closes it and each case gets a new dialog.
      Headless::Click(d, "Btn_Cancel");
    });
    ASSERT_TRUE(Headless::Click(f, "Btn_New"));
    ASSERT_EQ(Messages.Count(), 1u);
    EXPECT_EQ(Messages.Last().Text, text);
    EXPECT_EQ(Messages.Last().Type, mtError);
  }
  EXPECT_EQ(Dir.Entries("PROJECTS"), std::vector<std::string>{"Plant1"});
  EXPECT_EQ(Project_Path, "");
  // No bad name left anything outside PROJECTS either; "a/b" and "../x" made no folders.
  EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"LANGUAGE", "MASTER", "PROJECTS"}));
}

TEST_F(TNewProjectTest, AFolderThatCannotBeCreatedIsReportedAsSuchNotAsABadName) {
  TFVelmariceFirmWare& f = Start();
  // remove deletes a directory only if it is empty, which PROJECTS is at this point, so the later
  // creation of Plant1 inside it fails.
  ASSERT_EQ(std::remove(Dir.File("PROJECTS").c_str()), 0);
  Messages.Answer(mrOk);
  Headless::OnNextModal([](TForm& d) {
    Headless::TypeText(d, "E_New_Proj", "Plant1");
    Headless::Click(d, "Btn_OK");
    // A failed creation keeps the dialog open, so Cancel is needed to close it.
    Headless::Click(d, "Btn_Cancel");
  });
  Headless::Click(f, "Btn_New");
  // The message names the full path and the system's error text.
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Error!! The folder \"" + Dir.File("PROJECTS/Plant1") +
                                                       "\" cannot be created (No such file or directory)"});
  EXPECT_EQ(Project_Path, "");
}

TEST_F(TNewProjectTest, EnterActsLikeOkAndEveryShowingStartsEmpty) {
  TFVelmariceFirmWare& f = Start();
  Headless::OnNextModal([](TForm& d) {
    Headless::TypeText(d, "E_New_Proj", "Plant2");
    Headless::PressKey(d, "E_New_Proj", VK_RETURN);
  });
  Headless::Click(f, "Btn_New");
  EXPECT_TRUE(DirectoryExists(Dir.File("PROJECTS/Plant2/bin")));
  EXPECT_EQ(Project_Name, "Plant2");

  // Cancel changes nothing, and the name typed before is gone.
  Headless::OnNextModal([](TForm& d) {
    // The name typed in the earlier showing is gone, so every showing starts with an empty edit.
    EXPECT_EQ(Headless::Find<TEdit>(d, "E_New_Proj")->Text(), "");
    Headless::TypeText(d, "E_New_Proj", "Plant3");
    Headless::Click(d, "Btn_Cancel");
  });
  Headless::Click(f, "Btn_New");
  EXPECT_FALSE(DirectoryExists(Dir.File("PROJECTS/Plant3")));
  EXPECT_EQ(Project_Name, "Plant2");
  EXPECT_EQ(f.L_Name_Conf_L2->Caption(), "Plant2");
}

} // namespace
