// The Scan & Decode window's option rows, faces, refusals and closing, driven headless.
#include "ScanDecodeFixture.h"
#include "platform/Files.h"
#include "tree/StringTree.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Fixture for the Scan & Decode cases; its one helper puts the window into face 3 with a wired
// scan result already in place.
class ScanDecodeCases : public TScanDecodeTest {
protected:
  // A finished wired scan as the engine leaves it, shown in face 3.
  void Finished_Wired_Scan() {
    // One slave with two identical variables, stored twice, so the tree gets two nodes; the save
    // cases expect registers 1 and 3 among the numbers written for them.
    TSlave_MBus s;
    s.Primary_Addresss = 5;
    s.Secondary_Addresss = "12345678";
    s.descManufacture = "ELS";
    TVariable_MBus v;
    v.dimension = 4;
    v.Desc_Type_Data = "Volume m3";
    s.List_Var = {v, v};
    // Replaces the whole shared wired list under its lock, so results from an earlier case cannot
    // remain.
    List_Slave_MBus().Locked([&](std::vector<TSlave_MBus>& slaves) { slaves = {s, s}; });
    // The face is set before the tree is filled from the list.
    Form->Form_Style(3);
    Form->Show_Slave_in_Tree();
  }
};

// The option panel's layout depends on three inputs at once: the form type, the chosen scan method
// and the device code.
TEST_F(ScanDecodeCases, OptionRowsByFormTypeMethodAndDeviceCode) {
  struct TCase {
    const char* Name;
    int Form_Type;
    int Method;
    int Code;
    int Height;
    int ScanBy_Top; // -1: hidden
    int Remote_Top;
    bool Port_Shown;
    std::string Port;
    bool Port_Enabled;
  };
  // Each row lists the expected height, the scan-by top, the remote-scan top and the port box
  // state. A wireless scan hides scan-by and moves the remote option up to 259. Codes 12 and 15
  // write port 10001 and lock the box, while code 18 writes 10001 but leaves the box editable.
  const TCase cases[] = {
      {"wired only", 0, 0, 0, 523, 8, 323, false, "502", true},
      {"choice, wired", 1, 0, 0, 571, 40, 355, false, "502", true},
      {"choice, wireless", 1, 1, 0, 571, -1, 259, true, "502", true},
      {"wireless, code 12", 1, 1, 12, 571, -1, 259, true, "10001", false},
      {"wireless, code 15", 1, 1, 15, 571, -1, 259, true, "10001", false},
      {"wireless, code 18", 1, 1, 18, 571, -1, 259, true, "10001", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The port is reset to 502 on every row, so a row that still reads 502 proves the layout left
    // the port alone, and 10001 proves it was written.
    Form->E_Port->SetText("502");
    Form->Form_Type = c.Form_Type;
    Form->XML_Code_Dev = c.Code;
    Form->CB_ScanMethod->SetItemIndex(c.Method);
    // Lays the panel out from the three fields set just above, so it must come after them.
    Form->Move_Object_Type_Form();
    EXPECT_EQ(Form->ClientHeight(), c.Height);
    EXPECT_EQ(Form->CB_ScanMethod->Visible(), c.Form_Type == 1);
    EXPECT_EQ(Form->CB_ScanBy->Visible(), c.ScanBy_Top >= 0);
    if (c.ScanBy_Top >= 0) {
      EXPECT_EQ(Form->CB_ScanBy->Top(), c.ScanBy_Top);
      EXPECT_EQ(Form->L_ScanBy->Top(), c.ScanBy_Top + 3);
    }
    EXPECT_EQ(Form->CB_Opt_Enable_Remote_Scan->Top(), c.Remote_Top);
    EXPECT_EQ(Form->E_Port->Visible(), c.Port_Shown);
    // The wired controls (baud, SND_NKE) and the wireless ones (port, mode) must show as opposite
    // pairs on every row.
    EXPECT_EQ(Form->CB_MBus_Baud->Visible(), !c.Port_Shown);
    EXPECT_EQ(Form->CB_wMBus_Mode->Visible(), c.Port_Shown);
    EXPECT_EQ(Form->CB_Opt_SND_NKE->Visible(), !c.Port_Shown);
    EXPECT_EQ(Form->E_Port->Text(), c.Port);
    if (c.Port_Shown) {
      EXPECT_EQ(Form->E_Port->Enabled(), c.Port_Enabled);
      EXPECT_EQ(Form->CB_wMBus_Radio_Channel->Top(), 176);
    }
    // The IP boxes keep the same horizontal place in every layout.
    EXPECT_EQ(Form->E_IP1->Left(), 176);
    EXPECT_EQ(Form->E_IP4->Left(), 374);
  }
}

TEST_F(ScanDecodeCases, SerialCannotBeChosenAndADotMovesToTheNextOctet) {
  Open();
  // The hardware list is disabled, but a program can still set it. The next face change has to put
  // it back to the first item.
  EXPECT_FALSE(Form->CB_HardwareType->Enabled());
  Form->CB_HardwareType->SetItemIndex(1);
  Form->Form_Style(1);
  EXPECT_EQ(Form->CB_HardwareType->ItemIndex(), 0) << "every face chooses Ethernet again";
  Form->E_IP3->SetText("");
  // The dot is not kept in the box, and it moves the focus to the next octet.
  Headless::TypeText(*Form->E_IP3, "7.");
  EXPECT_EQ(Form->E_IP3->Text(), "7");
  EXPECT_TRUE(Form->E_IP4->Focused());
  Form->E_IP4->SetText("");
  Headless::TypeText(*Form->E_IP4, "9.");
  EXPECT_EQ(Form->E_IP4->Text(), "9") << "the dot is swallowed in the last box too";
}

// Every bad address or port must be refused with exactly one message, before any scan starts.
TEST_F(ScanDecodeCases, StartRefusesBadAddressesAndPorts) {
  Gateway.SetScript(Line({}));
  struct TCase {
    const char* Name;
    std::string Ip1, Port;
    int Method;
    int Message;
  };
  const TCase cases[] = {
      {"an octet above 255", "256", "10001", 0, Txt_Scan_Bad_IP},
      {"an empty octet", "", "10001", 0, Txt_Scan_Bad_IP},
      {"a sign", "-1", "10001", 0, Txt_Scan_Bad_IP},
      {"hexadecimal", "0x7F", "10001", 1, Txt_Scan_Bad_IP},
      {"port -1", "127", "-1", 1, Txt_Scan_Bad_Port},
      {"port 0", "127", "0", 1, Txt_Scan_Bad_Port},
      {"port 65536", "127", "65536", 1, Txt_Scan_Bad_Port},
  };
  // The choice form is used so the method can change per row. The port cases use method 1 because
  // only the wireless layout shows the port box.
  Open(1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form->CB_ScanMethod->SetItemIndex(c.Method);
    Form->Move_Object_Type_Form();
    Form->E_IP1->SetText(c.Ip1);
    Form->E_Port->SetText(c.Port);
    // Answers each message box with OK and records its text. It is built anew per row, so texts
    // from one row cannot leak into the next.
    TMessageResponder answers({mrOk});
    Form->Btn_StartScan->Click();
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Lang_Text(c.Message)});
    EXPECT_FALSE(Engine().InScan());
    EXPECT_EQ(Form->Face(), 1);
  }
}

// Two cases: a second start during a scan is refused, and a gateway that never confirms analyzer
// mode sends the scan back to face 1.
TEST_F(ScanDecodeCases, AStartDuringAScanAndAGatewayThatNeverConfirms) {
  Gateway.SetScript(Line({}, Opts([](TLineOptions& o) { o.Confirm_Analyzer = false; })));
  Open();
  // Stopping with no scan running must not change the face.
  Form->StopScan(); // nothing runs: nothing happens
  EXPECT_EQ(Form->Face(), 1);
  Form->Btn_StartScan->Click();
  ASSERT_TRUE(Engine().InScan());
  {
    TMessageResponder answers({mrOk});
    // A start while the engine is scanning shows message 2126 and leaves the scan running in face
    // 2.
    Form->StartScan();
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Lang_Text(2126)});
    EXPECT_EQ(Form->Face(), 2);
  }
  TMessageResponder answers({mrOk});
  // Without confirmation the scan returns to face 1 with message 2129, and the engine's result is
  // 2.
  ASSERT_TRUE(Run_To_Face(1));
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{Lang_Text(2129)});
  EXPECT_EQ(Engine().Result(), 2);
  EXPECT_TRUE(Form->Btn_StartScan->Visible());
}

// An empty line finishes in face 3 with a count of 0 and an empty tree. New Scan then returns to
// face 1.
TEST_F(ScanDecodeCases, NoSlaveEndsInFaceThreeWithNone) {
  Gateway.SetScript(Line({}));
  Open();
  Form->Btn_StartScan->Click();
  ASSERT_TRUE(Run_To_Face(3));
  EXPECT_EQ(Form->L_Num_Slave->Caption(), "0");
  EXPECT_EQ(Form->VST->RootNodeCount(), 0u);
  Form->Btn_NewScan->Click();
  EXPECT_EQ(Form->Face(), 1);
}

TEST_F(ScanDecodeCases, ClosingMidScanRunsTheClosingStepsAndReopeningShowsFaceOne) {
  // One meter at address 17 keeps sending the same telegram, so the device list keeps growing
  // until the window is closed.
  Gateway.SetScript(Line({{17, "00000017", {Hex(telegrams::W1)}}}));
  Open();
  Form->Btn_StartScan->Click();
  ASSERT_TRUE(Run_Until([&] { return Form->LB_AvailableDevice->Count() >= 20; }));
  // The window's thread waits in its close while the engine's turns go on.
  std::thread driver([&] {
    while (Engine().InScan() && Settle())
      Clock.AdvanceToNextWake();
  });
  Form->Close();
  driver.join();
  EXPECT_FALSE(Engine().InScan());
  EXPECT_FALSE(Form->Visible());
  // The last request sent is the one that takes the gateway out of analyzer mode.
  EXPECT_EQ(Labels(Gateway.Requests()).back(), "Ormida_Disable_Analyzer_Mode")
      << "the gateway left analyzer mode";
  EXPECT_EQ(List_Slave_MBus().Count(), 1) << "the results stay until the next start";
  Form->Show();
  EXPECT_EQ(Form->Face(), 1);
}

// With Confirm_Disable_After at -1 the gateway never confirms leaving analyzer mode, so the close
// can only end through its bound.
TEST_F(ScanDecodeCases, ClosingWhileTheGatewayNeverLeavesAnalyzerModeEndsWithinItsBound) {
  Gateway.SetScript(Line({}, Opts([](TLineOptions& o) { o.Confirm_Disable_After = -1; })));
  Open();
  Form->Btn_StartScan->Click();
  ASSERT_TRUE(Run_Until([&] { return Form->LB_AvailableDevice->Count() >= 3; }));
  // Once the close has asked the engine to stop, the engine's turns go on until the close has ended,
  // on the program clock: the close waits for at most three attempts of the engine's, counted from
  // the moment it starts waiting, which this thread cannot see. A cap far past that bound keeps the
  // clock from running on for ever; a close that hangs then meets the test's time-out.
  std::atomic<bool> closing{false};
  const auto close = Form->OnClose;
  // The wrapper asks the engine to stop first, then signals the driver, then runs the window's own
  // close handler.
  Form->OnClose = [&](TObject* sender, TCloseAction& action) {
    Engine().Abort_Scan();
    closing = true;
    if (close) close(sender, action);
  };
  std::atomic<bool> closed{false};
  std::thread driver([&] {
    // Spins until the close has begun or already ended, so the clock does not move before then.
    while (!closing && !closed)
      std::this_thread::yield();
    // Caps the loop at 60 s of program clock, measured from when the driver starts.
    const std::int64_t cap = Clock.NowMs() + 60 * 1000;
    while (!closed && Clock.NowMs() <= cap)
      if (Settle()) Clock.AdvanceToNextWake();
  });
  Form->Close();
  // Set only after Close returns, which is what lets the driver finish.
  closed = true;
  driver.join();
  Form->OnClose = close;
  EXPECT_FALSE(Form->Visible());
  // Shown again: face 1; the engine ends its closing steps and a new scan can start.
  Form->Show();
  EXPECT_EQ(Form->Face(), 1);
  // The engine finishes its closing steps after the window is shown again.
  ASSERT_TRUE(Run_Until([&] { return !Engine().InScan(); }));
  const auto labels = Labels(Gateway.Requests());
  // Exactly three disable requests are sent, one per attempt within the close's bound.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), std::string(Gateway_Text::Disable_Analyzer)), 3);
  // A fresh script, so the new scan can complete and reach face 3.
  Gateway.SetScript(Line({}));
  Form->Btn_StartScan->Click();
  EXPECT_EQ(Form->Face(), 2) << "a new scan starts";
  ASSERT_TRUE(Run_To_Face(3));
}

// Btn_SaveConfManual is shown in face 3 only for codes 0 and 12, and in face 5 for every code
// except 15. Faces 1, 2 and 4 never show it. Btn_SaveConf shows in faces 3 and 5 whatever the
// code.
TEST_F(ScanDecodeCases, ThePerNodeSaveButtonByFaceAndDeviceCode) {
  Open(1);
  struct TCase {
    int Face;
    int Code;
    bool Shown;
  };
  const TCase cases[] = {{3, 0, true},  {3, 6, false}, {3, 11, false}, {3, 15, false}, {3, 20, false},
                         {3, 12, true}, {5, 0, true},  {5, 6, true},   {5, 11, true},  {5, 15, false},
                         {5, 20, true}, {1, 0, false}, {2, 0, false},  {4, 0, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Face) + " / " + std::to_string(c.Code));
    Form->XML_Code_Dev = c.Code;
    Form->Form_Style(c.Face);
    EXPECT_EQ(Form->Btn_SaveConfManual->Visible(), c.Shown);
    EXPECT_EQ(Form->Btn_SaveConf->Visible(), c.Face == 3 || c.Face == 5);
  }
}

TEST_F(ScanDecodeCases, SaveConfQuestionsDialogsAndFailures) {
  Open();
  Finished_Wired_Scan();
  struct TCase {
    const char* Name;
    int Code;
    std::string Existing; // "" none
    std::vector<int> Answers;
    std::string Start_Register; // typed into the start register dialog; "" when none shows
    std::function<void(const std::string& file)> Check;
  };
  // In the answers, No replaces an existing file, Yes adds to it, Cancel stops, and the final OK
  // acknowledges the last message. The add case expects the typed $10 to give register 16, read as
  // hexadecimal.
  const TCase cases[] = {
      {"no file: no question, registers from 1",
       0,
       "",
       {mrOk},
       "",
       [](const std::string& f) {
         EXPECT_NE(f.find("ModReg=\"1\""), std::string::npos);
         EXPECT_NE(f.find("ModReg=\"3\""), std::string::npos);
       }},
      {"replace an existing file",
       0,
       "<M-Bus_Network><Nodo Descrizione=\"old\"/></M-Bus_Network>",
       {mrNo, mrOk},
       "",
       [](const std::string& f) { EXPECT_EQ(f.find("old"), std::string::npos); }},
      {"add to it from the register typed",
       0,
       "<M-Bus_Network><Nodo Descrizione=\"old\"/></M-Bus_Network>",
       {mrYes, mrOk},
       "$10",
       [](const std::string& f) {
         // The old nodes come before the new ones.
         EXPECT_LT(f.find("old"), f.find("ELS"));
         EXPECT_NE(f.find("ModReg=\"16\""), std::string::npos);
       }},
      {"code 2 adds without a dialog",
       2,
       "<M-Bus_Network/>",
       {mrYes, mrOk},
       "",
       [](const std::string& f) { EXPECT_NE(f.find(" ID=\"5\""), std::string::npos); }},
      {"code 4 groups the nodes",
       4,
       "",
       {mrOk},
       "",
       [](const std::string& f) {
         // Baudrate 3 and parity 1 match the default 2400 and EVEN; the take tests show 4800
         // written as 4 and ODD as 2.
         EXPECT_NE(f.find("<Group Baudrate=\"3\" Parity=\"1\">"), std::string::npos);
       }},
      {"code 12 writes BACnet and no registers",
       12,
       "",
       {mrOk},
       "",
       [](const std::string& f) {
         EXPECT_EQ(f.find("ModReg"), std::string::npos);
         EXPECT_NE(f.find("BACnet_EngUnits=\"95\" BACnet_DataType=\"0\" Post_Operation=\"0\""),
                   std::string::npos);
       }},
      {"cancel saves nothing", 0, "keep", {mrCancel}, "", [](const std::string& f) { EXPECT_EQ(f, "keep"); }},
      {"an unparsable file to add to: its error, nothing written",
       0,
       "<M-Bus_Network",
       {mrYes, mrOk},
       "1",
       [](const std::string& f) { EXPECT_EQ(f, "<M-Bus_Network"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Deleted first so each case starts with either no file or only the content it writes.
    std::remove(FileName_M_Bus.c_str());
    if (!c.Existing.empty()) Dir.Write("M_Bus.xml", c.Existing);
    Form->XML_Code_Dev = c.Code;
    TMessageResponder answers;
    for (int a : c.Answers)
      answers.Answer(a);
    // The modal dialog blocks the click, so the hook that fills in the start register and presses
    // OK is installed before the click.
    if (!c.Start_Register.empty()) {
      Headless::OnNextModal([&](TForm&) {
        Headless::SetText(*FScanModbusStart, "E_StartModAdd", c.Start_Register);
        FScanModbusStart->Btn_OK->Click();
      });
    }
    Form->Btn_SaveConf->Click();
    // Every queued answer must be used, with no extra message boxes.
    EXPECT_EQ(answers.Count(), c.Answers.size());
    std::string file;
    ReadFileBytes(FileName_M_Bus, file);
    c.Check(file);
  }
}

// The target folder does not exist, so the save must give one error message and create no file.
TEST_F(ScanDecodeCases, AnUnwritableConfigurationFolderIsReported) {
  Open();
  Finished_Wired_Scan();
  Form->FileName_MBus = Dir.File("missing/M_Bus.xml");
  TMessageResponder answers({mrOk});
  Form->Btn_SaveConf->Click();
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_EQ(answers.Last().Type, mtError);
  EXPECT_FALSE(FileExists(Form->FileName_MBus));
}

TEST_F(ScanDecodeCases, IpAddressFromParGenByDeviceCode) {
  // With the default code the window reads IP_1 to IP_4. With code 6 it reads the BACnet elements.
  // BACnet_IP2 and BACnet_IP4 are missing here, so those boxes keep 1 and 3 from the previous
  // show.
  Dir.Write("ParGen.xml", "<!-- first --><Par_Gen><IP_1>10</IP_1><IP_2>1</IP_2><IP_3>2</IP_3><IP_4>3</IP_4>"
                          "<BACnet_IP1>172</BACnet_IP1><BACnet_IP3>5</BACnet_IP3></Par_Gen>");
  Form->Show();
  EXPECT_EQ(Form->E_IP1->Text() + "." + Form->E_IP2->Text() + "." + Form->E_IP3->Text() + "." +
                Form->E_IP4->Text(),
            "10.1.2.3");
  Form->Hide();
  Form->XML_Code_Dev = 6;
  Form->Show();
  EXPECT_EQ(Form->E_IP1->Text() + "." + Form->E_IP2->Text() + "." + Form->E_IP3->Text() + "." +
                Form->E_IP4->Text(),
            "172.1.5.3")
      << "a missing element leaves its box";
}

TEST_F(ScanDecodeCases, PicturesOfTheFaces) {
  Open(1);
  // The form's background colour; pixels that differ from it count as drawn.
  const TColor form = RGB(248, 247, 237);
  const TBitmap one = RenderPicture(*Form);
  EXPECT_EQ(one.Width(), ScanDecode_Client_Width);
  EXPECT_EQ(one.Height(), ScanDecode_Height_Choice);
  const TPoint ip = In_Form(*Form->E_IP1, *Form, {30, 10});
  EXPECT_EQ(one.Pixel(ip.X, ip.Y), clWhite) << "the options panel's IP box";
  // A button shows as a frame of other colours along its top edge.
  auto button_at = [&](const TBitmap& b, int left) {
    const TPoint a = In_Form(*Form->P_Button, *Form, {left + 10, 6});
    int framed = 0;
    for (int x = a.X; x < a.X + 120; ++x)
      if (b.Pixel(x, a.Y) != form) ++framed;
    return framed > 60;
  };
  // Buttons are 145 wide with gaps of 8, so the second starts at 161 and the third at 314.
  const int second = 8 + 145 + 8, third = second + 145 + 8;
  EXPECT_TRUE(button_at(one, 8));
  EXPECT_FALSE(button_at(one, second)) << "one button only";

  Form->Form_Style(2);
  Form->Show_Scan_Progress(2, 0, 0, 1);
  Form->Show_Scan_Progress(2, 1, 1, 1);
  // Scrolls to the top so that rows 0 and 1 are the two progress lines just added.
  Form->LB_AvailableDevice->SetTopIndex(0);
  const TBitmap two = RenderPicture(*Form);
  const TRect list = Form->LB_AvailableDevice->BoundsRect();
  const TPoint inList = In_Form(*Form->P_TreeView, *Form, {list.Left + 200, list.Bottom - 5});
  EXPECT_EQ(two.Pixel(inList.X, inList.Y), clWhite) << "the device list";
  EXPECT_TRUE(button_at(two, second)) << "Abort Scan beside Stop Scan";
  EXPECT_FALSE(button_at(two, third));
  // Counts pixels of one colour inside a list row, with the row's rectangle moved into form
  // coordinates.
  auto ink_in_row = [&](const TBitmap& b, int row, TColor color) {
    const TRect r = Form->LB_AvailableDevice->ItemRect(row);
    const TPoint a = In_Form(*Form->LB_AvailableDevice, *Form, {r.Left, r.Top});
    const TPoint z = In_Form(*Form->LB_AvailableDevice, *Form, {r.Right, r.Bottom});
    return CountColor(b, color, TRect{a.X, a.Y, z.X, z.Y});
  };
  EXPECT_GT(ink_in_row(two, 0, clRed), 0);
  EXPECT_GT(ink_in_row(two, 1, clBlue), 0);

  Finished_Wired_Scan();
  const TBitmap three = RenderPicture(*Form);
  const TRect tree = Form->VST->BoundsRect();
  const TPoint inTree = In_Form(*Form->P_TreeView, *Form, {tree.Right - 10, tree.Bottom - 10});
  EXPECT_EQ(three.Pixel(inTree.X, inTree.Y), clWhite) << "the tree in place of the list";
  EXPECT_TRUE(button_at(three, third)) << "three buttons";

  for (int face : {4, 5}) {
    SCOPED_TRACE(face);
    Form->Form_Style(face);
    TSlave_wMBus s;
    // Row 0 is drawn selected, so the colour checks below rely on rows 1 and 2.
    Form->Show_Wireless_Slave(0, s); // the current row: drawn selected
    s.Cripted = true;
    Form->Show_Wireless_Slave(1, s);
    s.Cripted = false;
    Form->Show_Wireless_Slave(2, s);
    const TBitmap w = RenderPicture(*Form);
    const TPoint title = In_Form(*Form->P_W_Title, *Form, {400, 14});
    EXPECT_EQ(w.Pixel(title.X, title.Y), form) << "the heading strip";
    const TPoint below = In_Form(*Form->VST_Wireless, *Form, {400, 60});
    EXPECT_EQ(w.Pixel(below.X, below.Y), clWhite) << "the tree below the splitter";
    // A band 400 pixels tall, ending at the tree sample point, that holds the wireless rows.
    const TRect band{0, below.Y - 400, w.Width(), below.Y};
    EXPECT_GT(CountColor(w, RGB(0xFF, 0xBB, 0xB9), band), 200) << "the encrypted device's row";
    EXPECT_GT(CountColor(w, RGB(0xA8, 0xFF, 0xA8), band), 200) << "the plain device's row";
    EXPECT_EQ(button_at(w, third), face == 5);
  }
}

} // namespace
