// The update dialog: its layout for the Ethernet transport, the address boxes, the reachability
// check against a scripted echo client on a test clock, the command file and the updater run with
// a stub updater in the program folder.
#include "GatewayTestSupport.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UStartProgram.h"
#include "gateway/BootTexts.h"
#include "gateway/UBoot.h"
#include "platform/Clock.h"
#include "platform/Ping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/MessageResponder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Moves only when the echo client says time went by: the dialog's short waits cost nothing, and
// the updater run waits until the stub really ends.
class TStepClock : public TClock {
public:
  // Time moves only when Now is changed, by the echo client or a test.
  std::int64_t NowMs() override { return Now; }
  // Sleeping costs nothing, so a wait in the dialog never moves time. Any loop bounded by time
  // ends only through the time the echo replies add.
  void SleepMs(std::int64_t) override {}
  std::int64_t Now = 0;
};

// Answers from a script: 'A' answered, 'L' lost (its whole time-out passes), 'S' cannot be sent,
// 'N' no socket. The last entry repeats.
class TScriptedEcho : public TEchoClient {
public:
  // The echo client holds the fixture's clock by reference, and the fixture builds Clock before
  // Echo.
  explicit TScriptedEcho(TStepClock& clock) : Clock(clock) {}
  // Each request is recorded and OnRequest runs before the reply is chosen. A hook can therefore
  // act while the dialog is mid-check.
  TEchoReply Echo(const std::string& address, int dataSize, int timeoutMs) override {
    Requests.push_back({address, dataSize, timeoutMs});
    if (OnRequest) OnRequest();
    // The nth request uses script entry n, and past the end the last entry repeats. With "ALA" the
    // answers run A, L, A, A, …; an empty script loses every request. Requests is never empty
    // here, so the index cannot fall below 0.
    const char step = Script.empty() ? 'L' : Script[std::min(Requests.size(), Script.size()) - 1];
    switch (step) {
    case 'A':
      // An answer costs 1 ms, and its reply size is the data size plus 8.
      Clock.Now += 1;
      return {TEchoStatus::Answered, 8 + dataSize, {}};
    case 'S':
      return {TEchoStatus::SendFailed, 0, "no route"};
    case 'N':
      return {TEchoStatus::NoSocket, 0, "cannot send echo requests: not allowed"};
    default:
      // 'L' and any other letter count as lost: the request's whole time-out passes.
      Clock.Now += timeoutMs;
      return {TEchoStatus::TimedOut, 0, {}};
    }
  }
  struct TRequest {
    std::string Address;
    int Size;
    int Timeout;
  };
  TStepClock& Clock;
  std::string Script;
  std::vector<TRequest> Requests;
  // Runs inside Echo on each request, while the dialog's check is running.
  std::function<void()> OnRequest;
};

// Copies the command file it finds in its folder, so the test sees what the updater saw.
constexpr char Copying_Stub[] = "cp Ethernet_Update.xml seen.xml";

class BootTest : public TProgramWindowTest {
protected:
  // The clock and echo client are installed before the dialog is made, so the dialog uses the
  // test's time and replies from its start.
  void SetUp() override {
    TProgramWindowTest::SetUp();
    SetClock(&Clock);
    SetEchoClient(&Echo);
    Form.reset(NewForm<TFBoot>(nullptr));
  }
  // The steps run in reverse of SetUp, so the dialog is gone before its clock and echo client are
  // taken away.
  void TearDown() override {
    Form.reset();
    SetEchoClient(nullptr);
    SetClock(nullptr);
    TProgramWindowTest::TearDown();
  }
  // The firmware file in MASTER and the project folder are the inputs that the missing-file cases
  // and the command file check refer to.
  void PlaceFolders() override {
    Program_Dir = Dir.MakeDir("program");
    Master_Dir = Dir.MakeDir("program/MASTER");
    Dir.Write("program/MASTER/SimZ9K59.sim", "firmware");
    Project_Path = Dir.MakeDir("program/PROJECTS/Plant");
  }

  // Form_Type is set before Show, since the Ethernet layout is the one tested.
  void Show() {
    Form->Form_Type = Boot_Form_Ethernet;
    Form->Show();
  }
  // Writes the four boxes directly, bypassing the key handling; it needs four octets.
  void Address(const std::vector<std::string>& octets) {
    for (std::size_t i = 0; i < 4; ++i)
      Form->E_IP[i]->SetText(octets[i]);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (TEdit* e : Form->E_IP)
      texts.push_back(e->Text());
    return texts;
  }
  bool Command_File_Written() const { return Dir.Exists("program/Ethernet_Update.xml"); }

  // Clock is declared before Echo because Echo holds a reference to it, and the dialog is declared
  // last.
  TStepClock Clock;
  TScriptedEcho Echo{Clock};
  TOwned<TFBoot> Form;
};

TEST_F(BootTest, LaidOutForEthernetWithTheRememberedChoices) {
  // Leading zeros in the remembered address are dropped when it is split into the boxes.
  Last_IP_Address = "192.168.002.001";
  Last_Update_Option = 1;
  Last_Read_Back = false;
  Show();
  EXPECT_EQ(Form->ClientWidth(), 449);
  EXPECT_EQ(Form->ClientHeight(), 230);
  // The panels stack without gaps: the address panel runs from 69 to 118. The options panel runs
  // from 118 to 190, where the button panel starts.
  EXPECT_EQ(Form->P_IP_Address->BoundsRect(), Bounds(0, 69, 449, 49));
  EXPECT_EQ(Form->P_Options->BoundsRect(), Bounds(0, 118, 449, 72));
  EXPECT_EQ(Form->P_Button->Top(), 190);
  EXPECT_FALSE(Form->P_Eth_Search->Visible());
  EXPECT_EQ(Form->Caption(), "Update Device by Ethernet (UDP)");
  EXPECT_EQ(Form->L_SW_Desc->Caption(), "Update Device Using the Ethernet Port");
  EXPECT_EQ(Form->L_SW_Code->Caption(), "SWZ9K59");
  EXPECT_GE(Form->L_SW_Code->Height(), 32) << "the code in 32-pixel letters, as in the other windows";
  EXPECT_EQ(Form->CB_Update_Options->Items().ToVector(),
            (std::vector<std::string>{"Firmware + Configuration", "Firmware", "Configuration"}));
  EXPECT_EQ(Form->Btn_Update->Caption(), "Execute Update Firmware");
  EXPECT_EQ(Headless::HintOf(*Form->E_IP[2]), "Insert third byte of IP Address");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"192", "168", "2", "1"})) << "written as octets";
  // The remembered option 1 selects the second item, "Firmware".
  EXPECT_EQ(Form->CB_Update_Options->ItemIndex(), 1);
  EXPECT_FALSE(Form->CB_Update_Option_Read_Back->Checked());
  EXPECT_EQ(Form->ActiveControl(), Form->E_IP[0]);
}

TEST_F(BootTest, TheDeviceListTakesItsHeadersFromTheLanguageAndStaysHiddenAndEmpty) {
  Show();
  TProColumnGrid* list = Form->ACG_List_Devices;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Cells(0, 0), "IP Address");
  EXPECT_EQ(list->Cells(1, 0), "MAC Address");
  EXPECT_EQ(Headless::HintOf(*list), "Select a device in the list");
  // Texts 1011 and 1012 give the list headers, and Set_Lang applies them to both the column
  // headers and header cells.
  Lang_Texts[1011] = "IP-Adresse";
  Lang_Texts[1012] = "MAC-Adresse";
  Form->Set_Lang();
  EXPECT_EQ(list->Columns().Items(0)->Header(), "IP-Adresse");
  EXPECT_EQ(list->Cells(0, 0), "IP-Adresse");
  EXPECT_EQ(list->Cells(1, 0), "MAC-Adresse");
  EXPECT_EQ(list->ColCount(), 2);
  EXPECT_EQ(list->FixedRows(), 1);
  EXPECT_EQ(list->FixedCols(), 0);
  EXPECT_FALSE(list->Showing());
  Form->Btn_Search->Click();
  // A search yields one header row and one empty data row.
  EXPECT_EQ(list->RowCount(), 2);
  EXPECT_EQ(list->Cells(0, 1) + list->Cells(1, 1), "") << "the search finds nothing in this build";
}

TEST_F(BootTest, ARememberedAddressThatIsNoAddressLeavesTheBoxes) {
  // Each text fails to be four numbers from 0 to 255: three parts, letters, empty, or 400.
  for (const char* remembered : {"10.0.0", "a.b.c.d", "", "1.2.3.400"}) {
    SCOPED_TRACE(remembered);
    // Set before Show, so the boxes keep these values only if the remembered address is refused.
    Address({"1", "2", "3", "4"});
    Last_IP_Address = remembered;
    Show();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Hiding lets the next Show run its setup again.
    Form->Hide();
  }
}

TEST_F(BootTest, DotMovesToTheNextAddressBoxAndIsNeverTyped) {
  Show();
  // Each dot moves focus to the next box instead of being typed. Dots typed in the last box are
  // dropped, and focus stays there.
  EXPECT_TRUE(Headless::TypeText(*Form, "E_IP1", "10.0.0.7.."));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"10", "0", "0", "7"}));
  EXPECT_TRUE(Form->E_IP[3]->Focused());
}

TEST_F(BootTest, TheCheckEndsAfterTwoAnswersOrWhenItsTimeIsUp) {
  struct TCase {
    const char* Script;
    std::size_t Requests;
    bool Found;
  };
  // The check stops once two answers have come or more than 5000 ms have passed. "L": 12 requests
  // make 4800 ms, so a 13th is sent, reaching 5200. "AL": 1 + 12 × 400 = 4801, so a 14th is sent,
  // ending at 5201.
  const TCase cases[] = {
      {"AA", 2, true},   {"ALA", 3, true},
      {"LAA", 3, true},  {"L", 13, false}, // 13 requests of 400 ms: a little over 5 s
      {"AL", 14, false},                   // one answer is not enough when the last request is lost
  };
  Show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    Echo.Script = c.Script;
    Echo.Requests.clear();
    const std::int64_t start = Clock.Now;
    EXPECT_EQ(Form->Send_Ping("10.0.0.7"), c.Found);
    EXPECT_EQ(Echo.Requests.size(), c.Requests);
    // ping_res is 1 when found and 2 when not.
    EXPECT_EQ(Form->ping_res, c.Found ? 1 : 2);
    for (const auto& r : Echo.Requests) {
      EXPECT_EQ(r.Address, "10.0.0.7");
      EXPECT_EQ(r.Size, 1024);
      EXPECT_EQ(r.Timeout, 400);
    }
    if (!c.Found) {
      // The check ends no later than one 400 ms time-out past the 5 s.
      EXPECT_GT(Clock.Now - start, 5000);
      EXPECT_LE(Clock.Now - start, 5400);
    }
  }
}

TEST_F(BootTest, AFoundDeviceIsRememberedAndItsUpdaterSeesTheCommandFile) {
  Dir.WriteScript("program/Ethernet_Update.exe", Copying_Stub);
  Echo.Script = "AA";
  Show();
  Address({"10", "0", "0", "7"});
  EXPECT_TRUE(Headless::PickItem(*Form, "CB_Update_Options", "Configuration"));
  EXPECT_TRUE(Headless::Tick(*Form, "CB_Update_Option_Read_Back", false));
  // With no answer set, any message box shown fails the test.
  TMessageResponder responder; // no box may show
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  EXPECT_EQ(Echo.Requests.size(), 2u);
  // The address and choices are remembered once the device answers. "Configuration" is item 2.
  EXPECT_EQ(Last_IP_Address, "10.0.0.7");
  EXPECT_EQ(Last_Update_Option, 2);
  EXPECT_FALSE(Last_Read_Back);

  const std::string command = Dir.Read("program/Ethernet_Update.xml");
  // The stub copies the command file as it starts, so an equal copy proves the file was complete
  // before the run.
  EXPECT_EQ(Dir.Read("program/seen.xml"), command) << "written before the updater started";
  EXPECT_NE(command.find("<IP_Address_Dev>10.0.0.7</IP_Address_Dev>"), std::string::npos) << command;
  EXPECT_NE(command.find(Project_Path + "/bin/bank2.bin"), std::string::npos);
  // With configuration only, the firmware file is left out of the command.
  EXPECT_EQ(command.find("SimZ9K59.sim"), std::string::npos) << "configuration only";
  EXPECT_EQ(command.find("<Ope_Read_Back>1"), std::string::npos);
  // After the run the cursor is back to normal and Update can be pressed again.
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(Form->Btn_Update->Enabled());

  // The next showing offers the same choices.
  Form->Hide();
  // Cleared boxes are filled from the remembered address on the next showing.
  Address({"0", "0", "0", "0"});
  Show();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"10", "0", "0", "7"}));
  EXPECT_EQ(Form->CB_Update_Options->ItemIndex(), 2);
  EXPECT_FALSE(Form->CB_Update_Option_Read_Back->Checked());
}

TEST_F(BootTest, ADeviceThatDoesNotAnswerChangesNothing) {
  Dir.WriteScript("program/Ethernet_Update.exe", Copying_Stub);
  Echo.Script = "L";
  Show();
  Address({"10", "0", "0", "9"});
  TMessageResponder responder{mrOk};
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  ASSERT_EQ(responder.Count(), 1u);
  EXPECT_EQ(responder.Last().Text, "Device Not Found!");
  EXPECT_EQ(responder.Last().Type, mtWarning);
  // Every request was lost: 13 × 400 ms.
  EXPECT_EQ(Clock.Now, 13 * 400);
  EXPECT_FALSE(Command_File_Written());
  EXPECT_FALSE(Dir.Exists("program/seen.xml"));
  // The remembered values keep what they held at the start, since nothing was found.
  EXPECT_EQ(Last_IP_Address, "192.168.2.205");
  EXPECT_EQ(Last_Update_Option, 0);
  EXPECT_TRUE(Last_Read_Back);
}

TEST_F(BootTest, AnAddressThatIsNoAddressIsRefusedWithoutARequest) {
  Show();
  // Refused texts include a leading zero, over 255, empty, inner or leading space, a sign, a
  // decimal point and "-0".
  for (const char* octet : {"abc", "010", "256", "", "1 2", "+1", " 1", "1.5", "-0"}) {
    SCOPED_TRACE(octet);
    Address({"10", "0", octet, "7"});
    TMessageResponder responder{mrOk};
    EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, "Error!!! Check the Ip Address");
    EXPECT_EQ(responder.Last().Type, mtError);
  }
  // Refused before the check, so no echo request is ever sent.
  EXPECT_TRUE(Echo.Requests.empty());
  EXPECT_FALSE(Command_File_Written());
  EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

TEST_F(BootTest, ARequestThatCannotBeSentOrNoSocketIsReportedAsSuch) {
  struct TCase {
    const char* Script;
    std::string Text;
    TMsgDlgType Type;
  };
  // A send failure reads like a bad address. "LS" fails on its second request after the first was
  // lost, and is reported as not found. With no socket, the client's reason is appended to the
  // text.
  const TCase cases[] = {
      {"S", "Error!!! Check the Ip Address", mtError},
      {"LS", "Device Not Found!", mtWarning}, // the last request that went out was lost
      {"N", "Error!!! The device cannot be searched: cannot send echo requests: not allowed", mtError},
  };
  Show();
  Address({"10", "0", "0", "7"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    Echo.Script = c.Script;
    Echo.Requests.clear();
    TMessageResponder responder{mrOk};
    EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, c.Text);
    EXPECT_EQ(responder.Last().Type, c.Type);
    // The check stops at the first request that cannot be sent or has no socket.
    EXPECT_EQ(Echo.Requests.size(), std::string(c.Script).size());
  }
  EXPECT_FALSE(Command_File_Written());
}

TEST_F(BootTest, UpdateCannotBePressedAgainWhileTheCheckRuns) {
  Dir.WriteScript("program/Ethernet_Update.exe", "exit 0");
  Echo.Script = "AA";
  Show();
  Address({"10", "0", "0", "7"});
  int nested = 0;
  // Presses Update once from inside the first request, while the check runs and the button is
  // disabled. The counter stops a second nested press.
  Echo.OnRequest = [&] {
    EXPECT_TRUE(Form->Checking());
    EXPECT_FALSE(Form->Btn_Update->Enabled());
    if (nested++ == 0) Form->Btn_UpdateClick(Form->Btn_Update);
  };
  TMessageResponder responder;
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  // Both requests come from the outer press; the nested press sent none.
  EXPECT_EQ(Echo.Requests.size(), 2u) << "the press during the check started nothing";
  EXPECT_FALSE(Form->Checking());
  EXPECT_TRUE(Form->Btn_Update->Enabled());
}

TEST_F(BootTest, ClosingTheDialogDuringTheCheckEndsItQuietly) {
  Dir.WriteScript("program/Ethernet_Update.exe", Copying_Stub);
  Echo.Script = "L";
  // Cancel is pressed during the first request, which then ends the check.
  Echo.OnRequest = [&] { Headless::Click(*Form, "Btn_Cancel"); };
  TMessageResponder responder; // no box may show
  // Runs inside the modal loop, once the dialog is shown.
  Headless::OnNextModal([&](TForm&) {
    Address({"10", "0", "0", "7"});
    EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  });
  EXPECT_EQ(Form->ShowModal(), mrCancel);
  EXPECT_EQ(Echo.Requests.size(), 1u);
  EXPECT_FALSE(Command_File_Written());
  EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

// Kept at file scope because the idle step is a plain function that cannot capture the test.
std::vector<TCursor> CursorsSeen;
TTempDir* RunDir = nullptr;
// Records the cursor at each idle step of the updater run. It creates "go" once, which lets the
// waiting stub go on.
void Watch_Updater() {
  CursorsSeen.push_back(Screen->Cursor());
  if (RunDir && !RunDir->Exists("program/go")) RunDir->Write("program/go", "");
}

// The stub counts up to 1000000 while "go" is missing, then copies the command file.
TEST_F(BootTest, TheUpdaterRunsUnderABusyCursorWhileTheWindowsKeepPainting) {
  // The stub waits for the runner's idle step to let it go.
  Dir.WriteScript("program/Ethernet_Update.exe",
                  "i=0; while [ ! -e go ] && [ $i -lt 1000000 ]; do i=$((i+1)); done; " +
                      std::string(Copying_Stub));
  Echo.Script = "AA";
  Show();
  Address({"10", "0", "0", "7"});
  CursorsSeen.clear();
  RunDir = &Dir;
  // Returns the step installed before, which is put back afterwards.
  TStartProgramIdle previous = Set_Start_Program_Idle(Watch_Updater);
  TMessageResponder responder;
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  // Putting the earlier step back returns Watch_Updater, so the dialog left the installed step in
  // place.
  EXPECT_EQ(Set_Start_Program_Idle(previous), Watch_Updater) << "the installed idle step is kept";
  RunDir = nullptr;
  ASSERT_FALSE(CursorsSeen.empty());
  // The first idle step already sees the busy cursor.
  EXPECT_EQ(CursorsSeen.front(), crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(Dir.Exists("program/seen.xml"));

  // Without an idle step of the shell, the dialog brings its own painting and takes it away again.
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  // The dialog's own idle step is taken away after the run, leaving none installed.
  EXPECT_EQ(Set_Start_Program_Idle(nullptr), nullptr);
}

TEST_F(BootTest, AMissingUpdaterOrFirmwareIsReportedOnceBeforeTheUpdaterRuns) {
  struct TCase {
    const char* Name;
    bool Updater, Firmware;
    const char* Option;
    std::string Message; // "" when the updater runs
  };
  const std::string updater = "\"" + Dir.File("program/Ethernet_Update.exe") + "\"";
  const std::string firmware = "\"" + Dir.File("program/MASTER/SimZ9K59.sim") + "\"";
  // Configuration only needs no firmware. When both files are missing, one message lists the
  // firmware first and the updater second, joined by a line break.
  const TCase cases[] = {
      {"no updater", false, true, "Firmware + Configuration",
       "Error!!! The update program " + updater + " is missing"},
      // Every missing file in one message, the firmware first.
      {"no updater nor firmware", false, false, "Firmware",
       "Error!!! The firmware file " + firmware + " is missing\nError!!! The update program " + updater +
           " is missing"},
      {"no updater nor firmware, firmware and configuration", false, false, "Firmware + Configuration",
       "Error!!! The firmware file " + firmware + " is missing\nError!!! The update program " + updater +
           " is missing"},
      {"no updater nor firmware, configuration only", false, false, "Configuration",
       "Error!!! The update program " + updater + " is missing"},
      {"no firmware, firmware and configuration", true, false, "Firmware + Configuration",
       "Error!!! The firmware file " + firmware + " is missing"},
      {"no firmware, firmware only", true, false, "Firmware",
       "Error!!! The firmware file " + firmware + " is missing"},
      {"no firmware, configuration only", true, false, "Configuration", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts without the copy, updater or firmware; removing a file that is not there is
    // not an error.
    std::filesystem::remove(Dir.File("program/seen.xml"));
    std::filesystem::remove(Dir.File("program/Ethernet_Update.exe"));
    std::filesystem::remove(Dir.File("program/MASTER/SimZ9K59.sim"));
    if (c.Updater) Dir.WriteScript("program/Ethernet_Update.exe", Copying_Stub);
    if (c.Firmware) Dir.Write("program/MASTER/SimZ9K59.sim", "firmware");
    Echo.Script = "AA";
    Echo.Requests.clear();
    Show();
    Address({"10", "0", "0", "7"});
    EXPECT_TRUE(Headless::PickItem(*Form, "CB_Update_Options", c.Option));
    TMessageResponder responder;
    // A box is answered only when one is expected; an unexpected box fails the test.
    if (!c.Message.empty()) responder.Answer(mrOk);
    EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
    EXPECT_EQ(responder.Texts(),
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    if (!c.Message.empty()) {
      EXPECT_EQ(responder.Last().Type, mtError);
    }
    EXPECT_EQ(Dir.Exists("program/seen.xml"), c.Message.empty()) << "the updater runs only when all is there";
    // The command file is written even when a missing file stops the updater.
    EXPECT_TRUE(Command_File_Written());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Hiding lets the next case's Show run its setup again.
    Form->Hide();
  }
}

TEST_F(BootTest, ACommandFileThatCannotBeWrittenStopsTheStep) {
  Dir.WriteScript("program/Ethernet_Update.exe", Copying_Stub);
  // A folder at the command file's path makes the write fail.
  Dir.MakeDir("program/Ethernet_Update.xml"); // a folder where the file belongs
  Echo.Script = "AA";
  Show();
  Address({"10", "0", "0", "7"});
  TMessageResponder responder{mrOk};
  EXPECT_TRUE(Headless::Click(*Form, "Btn_Update"));
  ASSERT_EQ(responder.Count(), 1u);
  EXPECT_EQ(responder.Last().Type, mtError);
  EXPECT_NE(responder.Last().Text.find("Ethernet_Update.xml"), std::string::npos) << responder.Last().Text;
  EXPECT_FALSE(Dir.Exists("program/seen.xml")) << "the updater is not started";
}

TEST_F(BootTest, RendersToAPicture) {
  Show();
  const TBitmap picture = RenderPicture(*Form);
  EXPECT_EQ(picture.Width(), 449);
  EXPECT_EQ(picture.Height(), 230);
  // Row 60 lies above the address panel's top at 69, in the title panel.
  EXPECT_EQ(picture.Pixel(440, 60), RGB(248, 247, 237)) << "the title panel";
}

TEST_F(BootTest, CancelLosesItsHoverColourWhenTheDialogCloses) {
  // The face of Cancel, read from the rendered dialog at a point off its caption.
  auto face = [this](TFBoot& f) {
    const TBitmap picture = RenderPicture(f);
    const TPoint at = f.Btn_Cancel->ClientOrigin(), origin = f.ClientOrigin();
    return ColorToRGB(picture.Pixel(at.X - origin.X + 6, at.Y - origin.Y + f.Btn_Cancel->Height() / 2));
  };
  Form->Form_Type = Boot_Form_Ethernet;
  Headless::OnNextModal([&](TForm&) {
    // Cold, Cancel shows the same colour as the title panel.
    EXPECT_EQ(face(*Form), RGB(248, 247, 237));
    Headless::MouseMove(*Form->Btn_Cancel, {6, 6});
    EXPECT_EQ(face(*Form), ColorToRGB(clYellow)) << "hot while the mouse is over it";
    EXPECT_TRUE(Headless::Click(*Form, "Btn_Cancel"));
  });
  // The Cancel click ends the modal run with mrCancel.
  EXPECT_EQ(Form->ShowModal(), mrCancel);
  // Shown again with the mouse elsewhere: the button is cold.
  Headless::OnNextModal([&](TForm&) {
    // The second showing starts cold because the mouse never entered the button this time.
    EXPECT_EQ(face(*Form), RGB(248, 247, 237));
    Form->SetModalResult(mrCancel);
  });
  Form->ShowModal();
}

} // namespace
