// The PROFINET file-name dialog driven as a user would: the name it builds from the user part, the
// date of program start in its suffix, and names that would not stay in their folder.
#include "app/ProgramWindowFixture.h"
#include "building_industrial/GsdmlFileName.h"
#include "building_industrial/UProfinetFileName.h"
#include "platform/Clock.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fake clock's local time is set to this day value in SetUp, and Suffix is the name ending the
// dialog builds from it.
constexpr double Start_Day = 46000.75; // 9 December 2025, 18:00
const std::string Suffix = "-20251209.xml";

// Time is declared before UseTime, so the fake clock exists when the scope installs it. The form
// is created in SetUp after the clock is set, and it is destroyed before the base teardown.
class ProfinetFileNameTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Time.Local = Start_Day;
    Form.reset(NewForm<TFProfinetFileName>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Types the user part and presses OK; answers the modal result.
  int Confirm(const std::string& user) {
    // The script runs inside ShowModal: it types the user part and clicks OK. If OK refused the
    // name and left the result at mrNone, the script closes with mrCancel so that ShowModal
    // returns instead of waiting.
    Headless::OnNextModal([&](TForm& f) {
      Headless::SetText(f, "E_XML_User", user);
      Headless::Click(f, "Btn_OK");
      if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
    });
    return Form->ShowModal();
  }

  TFakeClock Time;
  TScopedClock UseTime{Time};
  TOwned<TFProfinetFileName> Form;
};

// An underscore is put before the user part only when it has none, so _abc is not doubled. An
// empty or all-blank part leaves nothing between the fixed parts, and inner spaces are kept.
TEST_F(ProfinetFileNameTest, TheUserPartGoesBetweenTheFixedParts) {
  const struct {
    std::string User, Name;
  } cases[] = {
      {"Gateway1", "GSDML-V2.25-Ormida-_Gateway1" + Suffix},
      {"_abc", "GSDML-V2.25-Ormida-_abc" + Suffix},
      {"abc", "GSDML-V2.25-Ormida-_abc" + Suffix},
      {"", "GSDML-V2.25-Ormida-" + Suffix},
      {"   ", "GSDML-V2.25-Ormida-" + Suffix},
      {"a b", "GSDML-V2.25-Ormida-_a b" + Suffix},
  };
  for (const auto& c : cases) {
    TMessageResponder none;
    EXPECT_EQ(Confirm(c.User), mrOk) << c.User;
    EXPECT_EQ(Form->Name_File_XML, c.Name);
    EXPECT_EQ(none.Count(), 0u);
  }
  EXPECT_EQ(Form->E_XML_User->Text(), "a b"); // kept for the next use
}

// Both the local day and the running clock move a full day on after the form exists, yet the
// suffix label and the built name still carry the start day's date.
TEST_F(ProfinetFileNameTest, TheDateStaysThatOfProgramStartPastMidnight) {
  EXPECT_EQ(Form->L_XML_Fix2->Caption(), Suffix);
  Time.Local = Start_Day + 1.0;
  Time.Advance(24 * 3600 * 1000);
  ASSERT_EQ(Confirm("x"), mrOk);
  EXPECT_EQ(Form->Name_File_XML, "GSDML-V2.25-Ormida-_x" + Suffix);
}

// Each user part holds a slash, a backslash with dots, a drive colon or a tab. OK shows exactly
// one error box and leaves the result at mrNone, so the script cancels, and Name_File_XML keeps
// its earlier value.
TEST_F(ProfinetFileNameTest, ANameThatWouldLeaveItsFolderIsRefusedAndTheDialogStays) {
  for (const std::string user : {"a/b", "..\\x", "c:d", "x\ty"}) {
    TMessageResponder answers{mrOk};
    Form->Name_File_XML = "before";
    EXPECT_EQ(Confirm(user), mrCancel) << user;
    ASSERT_EQ(answers.Count(), 1u) << user;
    EXPECT_EQ(answers.Last().Text, "Error!!! The file name is not valid");
    EXPECT_EQ(answers.Last().Type, mtError);
    EXPECT_EQ(Form->Name_File_XML, "before");
  }
}

TEST_F(ProfinetFileNameTest, TextsAndPlaces) {
  EXPECT_EQ(Form->Caption(), "PROFINET XML File Name");
  EXPECT_EQ(Form->L_SW_Desc->Caption(), "Create the PROFINET XML GSD File");
  EXPECT_EQ(Form->L_Select_Name->Caption(), "Select the PROFINET XML File Name");
  EXPECT_EQ(Form->L_UsedPart->Caption(), "User Part");
  EXPECT_EQ(Form->L_XML_Fix1->Caption(), "GSDML-V2.25-Ormida-");
  EXPECT_EQ(Form->ClientWidth(), 540);
  EXPECT_EQ(Form->ClientHeight(), 205);
  EXPECT_EQ(Form->E_XML_User->Left(), 179);
  EXPECT_EQ(Form->L_XML_Fix2->Left(), 447);
  EXPECT_EQ(Form->L_SW_Code->Caption(), SW_Code);
}

// Only the whole-day part counts: 46000.99 gives the same suffix as the fixture's 46000.75.
TEST(GsdmlFileName, SuffixOfADate) {
  EXPECT_EQ(GSDML_Name_Suffix(46000.99), "-20251209.xml");
  EXPECT_EQ(GSDML_Name_Suffix(2.0), "-19000101.xml");
}

} // namespace
