// The Update Device step end to end: parameters set in their window, images compiled and written,
// the update dialog opened; and every failure on the way stops the step before the dialog.
#include "GatewayTestSupport.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/BootTexts.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ParGenFile.h"
#include "gateway/SaveBin.h"
#include "gateway/UBoot.h"
#include "gateway/UParGen.h"
#include "gateway/UpdateDevice.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class UpdateDeviceTest : public TProgramWindowTest {
protected:
  // Both forms are freed before the base TearDown runs. Update_Device creates FBoot when it is
  // still null, so any test that reaches the update dialog leaves one behind.
  void TearDown() override {
    if (FBoot) FBoot->Free();
    if (FParGen) FParGen->Free();
    TProgramWindowTest::TearDown();
  }
  // The project sits at program/PROJECTS/Plant under the temporary directory. Image and the
  // bin-folder checks in the tests read from exactly this path.
  void PlaceFolders() override {
    Program_Dir = Dir.MakeDir("program");
    Master_Dir = Dir.MakeDir("program/MASTER");
    Project_Path = Dir.MakeDir("program/PROJECTS/Plant");
  }

  // Queues a script for the update dialog that notes it was shown and closes it.
  void Expect_Update_Dialog() {
    // The script runs only for the next modal form. A test that expects the dialog calls this
    // before Update_Device, and DialogShown stays null when the step stops earlier.
    Headless::OnNextModal([this](TForm& f) {
      DialogShown = &f;
      DialogCaption = f.Caption();
      EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
    });
  }
  // Returns the bytes of an image that Update_Device wrote into the project's bin folder, so it
  // can be compared with a golden file or checked by offset.
  std::vector<std::uint8_t> Image(const std::string& name) const {
    const std::string bytes = Dir.Read("program/PROJECTS/Plant/bin/" + name);
    return {bytes.begin(), bytes.end()};
  }
  // Replaces the saved access rules with one uplink rule that starts at byte 0 and spans numByte
  // bytes.
  void Save_Rules(const std::string& numByte) {
    TLoRaWANSetAccess rules;
    TLoRaUplinkRule rule;
    rule.StartByte = "0";
    rule.NumByte = numByte;
    rules.Uplink.push_back(rule);
    ASSERT_TRUE(Save_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess, rules, true));
  }

  // Parameters whose activation keys are all given, so Update asks nothing about them.
  static TParGen Keyed_ParGen() {
    // The "ABP, nothing given" case below shows that New_ParGen's method asks for Device Address
    // and the two session keys. Filling these three is enough to keep the zero-keys question away.
    TParGen values = New_ParGen();
    values.LoRa_Device_Address = "26011BDA";
    values.LoRa_Network_Session_Key = "2B7E151628AED2A6ABF7158809CF4F3C";
    values.LoRa_Application_Session_Key = "000102030405060708090A0B0C0D0E0F";
    return values;
  }

  // Set by the Expect_Update_Dialog script; nullptr means the dialog never opened. The fixture
  // keeps it across loop iterations, so the last test resets it for each case.
  TForm* DialogShown = nullptr;
  std::string DialogCaption;
};

// The expected warning text; %s receives the names of the zero keys, joined by ", " in the order
// Update_Device lists them.
constexpr const char* Keys_Zero_Question =
    "Warning!! These LoRaWAN keys are all zero: %s. The device cannot reach the network with them. "
    "Do you want to build the device images anyway?";

std::string Keys_Zero_Text(const std::string& names) {
  return Format(Keys_Zero_Question, {names});
}

TEST_F(UpdateDeviceTest, ParametersSetInTheWindowBecomeTheImagesAndTheDialogOpens) {
  // The parameter form is shown for real and driven by the script: band EU868, data-rate item 5,
  // then OK, which saves the values Update_Device reads back.
  FParGen = NewForm<TFParGen>(nullptr);
  Headless::OnNextModal([](TForm& f) {
    EXPECT_TRUE(Headless::PickItem(f, "CB_LoRa_RF_Band", "EU868"));
    EXPECT_TRUE(Headless::PickItem(f, "CB_LoRa_DataRate", 5));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
  });
  ASSERT_EQ(FParGen->ShowModal(), mrOk);

  // No boot form exists yet, so this test also covers Update_Device creating one.
  ASSERT_EQ(FBoot, nullptr);
  Expect_Update_Dialog();
  TMessageResponder responder{mrYes}; // a new configuration's keys are not given yet
  EXPECT_TRUE(Update_Device());
  EXPECT_EQ(responder.Texts(), std::vector<std::string>{Keys_Zero_Text(
                                   "Device Address, Network Session Key, Application Session Key")});
  // The dialog that opened must be that newly made boot form, in its Ethernet type with the UDP
  // caption.
  ASSERT_NE(FBoot, nullptr) << "the dialog is created when the shell has not";
  EXPECT_EQ(DialogShown, FBoot);
  EXPECT_EQ(FBoot->Form_Type, Boot_Form_Ethernet);
  EXPECT_EQ(DialogCaption, "Update Device by Ethernet (UDP)");

  // Both banks are compared whole against golden files of their fixed sizes; Describe_Differences
  // reports where the bytes part.
  const auto bank1 = Image("bank1.bin");
  const auto bank2 = Image("bank2.bin");
  const auto expected1 = Read_Golden("bank1_new.golden", Bank1_Size);
  const auto expected2 = Read_Golden("bank2_update_device_eu868.golden", Bank2_Size);
  EXPECT_EQ(bank1, expected1) << Describe_Differences(bank1, expected1);
  EXPECT_EQ(bank2, expected2) << Describe_Differences(bank2, expected2);
}

TEST_F(UpdateDeviceTest, TheUplinkRulesMustFitThePayloadSize) {
  TParGen values = Keyed_ParGen();
  values.LoRa_RF_Band = "EU868";
  // The data rate is derived from the band before the payload size, since Set_Max_Payload_Size
  // works from the chosen rate.
  Change_LoRa_DataRate(values);
  Set_Max_Payload_Size(values); // 51
  ASSERT_TRUE(Save_ParGen(FileName_ParGen, values));

  // With a payload size of 51, a rule of 50 bytes from byte 0 is refused while 49 below is
  // accepted, so the boundary is pinned one byte apart.
  Save_Rules("50");
  {
    TMessageResponder responder{mrOk};
    EXPECT_FALSE(Update_Device());
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, Lang_Text(30));
    EXPECT_EQ(responder.Last().Type, mtError);
    // The rule check runs before any image is written: the bin folder is not even created.
    EXPECT_FALSE(Dir.Exists("program/PROJECTS/Plant/bin"));
    EXPECT_EQ(DialogShown, nullptr);
  }

  Save_Rules("49");
  Expect_Update_Dialog();
  // Keyed_ParGen gives every key, so no question is expected and no answer is queued.
  TMessageResponder responder;
  EXPECT_TRUE(Update_Device());
  EXPECT_NE(DialogShown, nullptr);
  EXPECT_TRUE(Dir.Exists("program/PROJECTS/Plant/bin/bank2.bin"));
}

TEST_F(UpdateDeviceTest, AStepThatFailsIsShownAndTheDialogNeverOpens) {
  // Each case breaks one thing after a valid keyed configuration is saved. MessageStart is the
  // prefix the single error message must begin with.
  struct TCase {
    const char* Name;
    std::function<void(const TTempDir& folder)> Break;
    std::string MessageStart;
  };
  const TCase cases[] = {
      {"no configuration open", [](const TTempDir&) { Project_Path.clear(); }, "Error! Project not Valid"},
      {"ParGen.xml cannot be parsed",
       [](const TTempDir& d) { d.Write("Plant/ParGen.xml", "<Par_Gen><LoRa_RF_Band>"); }, "Error!!"},
      {"the images cannot be written", [](const TTempDir& d) { d.Write("Plant/bin", "not a folder"); },
       "Error!! The folder"},
      {"the configuration's folder was deleted outside the program",
       [](const TTempDir& d) { std::filesystem::remove_all(d.File("Plant")); },
       "Error!! The folder of the configuration is missing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case gets its own temporary folder, so deleting or overwriting Plant cannot leak into
    // the next case.
    TTempDir fresh;
    Project_Path = fresh.MakeDir("Plant");
    // Called after Project_Path changes so the file names, FileName_ParGen among them, point into
    // the new folder.
    Set_Files();
    ASSERT_TRUE(Save_ParGen(FileName_ParGen, Keyed_ParGen()));
    // The break runs after the save. "no configuration open" clears Project_Path only after
    // Set_Files has already used it.
    c.Break(fresh);
    TMessageResponder responder{mrOk};
    EXPECT_FALSE(Update_Device());
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Type, mtError);
    // rfind(prefix, 0) == 0 holds exactly when the text starts with the prefix.
    EXPECT_EQ(responder.Last().Text.rfind(c.MessageStart, 0), 0u) << responder.Last().Text;
    EXPECT_EQ(DialogShown, nullptr);
    EXPECT_FALSE(fresh.Exists("Plant/bin/bank1.bin"));
    // Plant must still exist in every case except the one whose name contains "deleted";
    // Update_Device must not recreate that folder.
    EXPECT_EQ(fresh.Exists("Plant"), std::string(c.Name).find("deleted") == std::string::npos)
        << "a deleted folder stays deleted";
  }
}

TEST_F(UpdateDeviceTest, AnImageThatCannotBeWrittenIsNamedOnce) {
  TTempDir fresh;
  Project_Path = fresh.MakeDir("Plant");
  Set_Files();
  ASSERT_TRUE(Save_ParGen(FileName_ParGen, Keyed_ParGen()));
  // An old bank1 is made readable only (owner and group read), so writing it fails partway through
  // the build.
  fresh.Write("Plant/bin/bank1.bin", "old image");
  const std::string bank1 = fresh.File("Plant/bin/bank1.bin");
  std::filesystem::permissions(bank1,
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  TMessageResponder responder{mrOk};
  EXPECT_FALSE(Update_Device());
  ASSERT_EQ(responder.Count(), 1u);
  const std::string& text = responder.Last().Text;
  EXPECT_EQ(text.rfind("Error!! The file \"" + bank1 + "\" cannot be written: ", 0), 0u) << text;
  // A second search that starts one past the first hit must find nothing, so the path appears
  // exactly once.
  EXPECT_EQ(text.find(bank1, text.find(bank1) + 1), std::string::npos) << "the path once: " << text;
  // The failed write leaves the old image content untouched.
  EXPECT_EQ(fresh.Read("Plant/bin/bank1.bin"), "old image");
  EXPECT_EQ(DialogShown, nullptr);
}

// The road of a half-done LoRaWAN set-up: the form takes OTAA with its keys left empty, and
// Update asks before it builds images a device could not join with.
TEST_F(UpdateDeviceTest, OTAAWithEmptyKeysIsAskedAboutAtUpdateNoBuildsNothingYesBuildsBoth) {
  FParGen = NewForm<TFParGen>(nullptr);
  Headless::OnNextModal([](TForm& f) {
    // Only the activation method is changed; JoinEUI and Application Key stay empty.
    EXPECT_TRUE(Headless::PickItem(f, "CB_LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
  });
  {
    TMessageResponder responder; // the form keeps accepting it
    ASSERT_EQ(FParGen->ShowModal(), mrOk);
  }

  {
    // Answering No makes Update_Device return false before building anything. The question is a
    // warning with Yes and No buttons.
    TMessageResponder responder{mrNo};
    EXPECT_FALSE(Update_Device());
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, Keys_Zero_Text("JoinEUI, Application Key"));
    EXPECT_EQ(responder.Last().Type, mtWarning);
    EXPECT_EQ(responder.Last().Buttons, mbYes | mbNo);
    EXPECT_FALSE(Dir.Exists("program/PROJECTS/Plant/bin")) << "No builds nothing";
    EXPECT_EQ(DialogShown, nullptr);
  }

  Expect_Update_Dialog();
  // Answering Yes builds both images at full size and opens the dialog. The activation byte at
  // Bank2_Activation_Offset is 1 for OTAA.
  TMessageResponder responder{mrYes};
  EXPECT_TRUE(Update_Device());
  EXPECT_EQ(responder.Count(), 1u);
  const auto bank1 = Image("bank1.bin");
  const auto bank2 = Image("bank2.bin");
  EXPECT_EQ(bank1.size(), Bank1_Size);
  ASSERT_EQ(bank2.size(), Bank2_Size);
  EXPECT_EQ(bank2[Bank2_Activation_Offset], 1) << "OTAA";
  EXPECT_NE(DialogShown, nullptr);
}

// Only the keys of the chosen activation method count; one digit that is not zero makes a key.
TEST_F(UpdateDeviceTest, TheQuestionNamesTheActivationMethodsKeysThatAreAllZero) {
  const std::string otaa = "Over-the-Air Activation [OTAA]";
  const std::string key = "2B7E151628AED2A6ABF7158809CF4F3C";
  struct TCase {
    const char* Name;
    std::function<void(TParGen&)> Set;
    std::string Zero; // the keys named, empty: no question
  };
  // Each case starts from New_ParGen and changes only what it names. Zero lists the key names
  // expected in the question, in order.
  const TCase cases[] = {
      {"ABP, nothing given", [](TParGen&) {}, "Device Address, Network Session Key, Application Session Key"},
      {"ABP, a session key of zeros",
       [&](TParGen& v) {
         v.LoRa_Device_Address = "26011BDA";
         v.LoRa_Network_Session_Key = std::string(32, '0');
         v.LoRa_Application_Session_Key = key;
       },
       "Network Session Key"},
      {"ABP, all given, the OTAA keys empty",
       [&](TParGen& v) {
         // "00000001", and 31 zeros followed by a 1, each contain one non-zero digit, so both
         // count as given keys.
         v.LoRa_Device_Address = "00000001";
         v.LoRa_Network_Session_Key = key;
         v.LoRa_Application_Session_Key = std::string(31, '0') + "1";
       },
       ""},
      {"OTAA, nothing given", [&](TParGen& v) { v.LoRa_Activation_Method = otaa; },
       "JoinEUI, Application Key"},
      {"OTAA, a JoinEUI of zeros",
       [&](TParGen& v) {
         v.LoRa_Activation_Method = otaa;
         v.LoRa_JoinEUI = std::string(16, '0');
         v.LoRa_Application_Key = key;
       },
       "JoinEUI"},
      {"OTAA, all given, the ABP keys empty",
       [&](TParGen& v) {
         v.LoRa_Activation_Method = otaa;
         v.LoRa_JoinEUI = "70B3D57ED0000001";
         v.LoRa_Application_Key = std::string(31, '0') + "1";
       },
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParGen values = New_ParGen();
    c.Set(values);
    ASSERT_TRUE(Save_ParGen(FileName_ParGen, values));
    // The bin folder is removed so that each case must write bank2 afresh for the check below.
    std::filesystem::remove_all(Dir.File("program/PROJECTS/Plant/bin"));
    DialogShown = nullptr;
    Expect_Update_Dialog();
    TMessageResponder responder;
    // Yes is queued only when a question is expected; the cases without one expect no message at
    // all.
    if (!c.Zero.empty()) responder.Answer(mrYes);
    EXPECT_TRUE(Update_Device());
    EXPECT_EQ(responder.Texts(),
              c.Zero.empty() ? std::vector<std::string>{} : std::vector<std::string>{Keys_Zero_Text(c.Zero)});
    EXPECT_TRUE(Dir.Exists("program/PROJECTS/Plant/bin/bank2.bin"));
    EXPECT_NE(DialogShown, nullptr);
  }
}

} // namespace
