// The communication parameters window driven as a user would: its panels and their relayout, the
// key handling of the address and key boxes, the wheel, OK and Cancel with the file they write.
#include "GatewayTestSupport.h"
#include "ParGenView.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/LoRaWANRadio.h"
#include "gateway/ParGenFile.h"
#include "gateway/UParGen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/MessageResponder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh TFParGen on top of the program window fixture. The form is destroyed
// before the base tears down, so it never outlives what the base set up.
class ParGenFormTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFParGen>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }

  // Shows the window modally; the script runs inside and must close it.
  int ShowModalWith(const std::function<void(TFParGen&)>& script) {
    // The script is registered before ShowModal starts its loop. ShowModal returns the modal
    // result that the script's button click or Close leaves.
    Headless::OnNextModal([this, script](TForm&) { script(*Form); });
    return Form->ShowModal();
  }
  void Pick(const std::string& list, const std::string& item) {
    // A failed pick is reported with the list and item but does not stop the test.
    EXPECT_TRUE(Headless::PickItem(*Form, list, item)) << list << " " << item;
  }
  // The LoRaWAN panel's height changes with band and method, and several tests compare it with
  // design heights.
  int LoRaHeight() const { return Form->CP_LoRa->Height(); }
  // The window as the user sees it, and a control's place in that picture.
  TBitmap Render() { return RenderPicture(*Form); }
  // The difference between the two client origins places the control in the form's client
  // coordinates, the same ones the Render picture uses. For example, a control whose origin is 10
  // right and 20 down from the form's gives Bounds(10, 20, width, height).
  TRect Place(const TControl& c) const {
    const TPoint at = c.ClientOrigin(), origin = Form->ClientOrigin();
    return Bounds(at.X - origin.X, at.Y - origin.Y, c.Width(), c.Height());
  }
  // Shown inside the panel group's view.
  bool InView(const TControl& c) const {
    // The control counts as shown only if both its top and bottom edges lie inside the group's
    // client height; a partly shown control does not count.
    const int top = c.ClientOrigin().Y - Form->CPG->ClientOrigin().Y;
    return top >= 0 && top + c.Height() <= Form->CPG->ClientHeight();
  }
  TOwned<TFParGen> Form;
};

// The panels stack without gaps: each top is the sum of the heights above it, 0, then 206, then
// 206 + 372 = 578.
TEST_F(ParGenFormTest, ThreePanelsInTheirOrderNumberedWithTheirDesignHeights) {
  Form->Show();
  TCategoryPanelGroup& cpg = *Form->CPG;
  std::vector<std::string> captions;
  std::vector<int> tops, heights, tabOrders;
  // Hidden panels are skipped, so the vectors describe only what the user sees.
  for (int i = 0; i < cpg.PanelCount(); ++i) {
    TCategoryPanel* p = cpg.Panels(i);
    if (!p->Visible()) continue;
    captions.push_back(p->Caption());
    tops.push_back(p->Top());
    heights.push_back(p->Height());
    tabOrders.push_back(p->TabOrder());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"1. Ethernet Connection", "2. LoRaWAN", "3. Ethernet"}));
  EXPECT_EQ(heights, (std::vector<int>{206, 372, 178})) << "a new configuration: AS923, ABP";
  EXPECT_EQ(tops, (std::vector<int>{0, 206, 578}));
  EXPECT_EQ(tabOrders, (std::vector<int>{0, 1, 2}));
  // The client area is 460 by 700 pixels.
  EXPECT_EQ(Form->ClientWidth(), 460);
  EXPECT_EQ(Form->ClientHeight(), 700);
  EXPECT_EQ(Form->Caption(), "Set Communication");
  EXPECT_EQ(Form->L_SW_Code->Caption(), "SWZ9K59");
  // The software code is checked only for a height of at least 32 pixels.
  EXPECT_GE(Form->L_SW_Code->Height(), 32) << "the code in 32-pixel letters";
  EXPECT_EQ(Form->Btn_OK->Caption(), "OK");
  EXPECT_EQ(Headless::HintOf(*Form->Btn_Cancel), "Exit and Discard the current configuration");
  EXPECT_EQ(Headless::HintOf(*Form->E_Ethernet_GAT[2]), "Insert Third byte of Default Gateway");
  // The default band's data rate and the payload maximum that follows from it.
  EXPECT_EQ(Form->CB_LoRa_DataRate->Text(), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
  EXPECT_EQ(Form->E_LoRa_Payload_Size->Text(), "230");
}

// Rows are 28 pixels apart. OTAA drops two rows, so EU868 goes from 372 to 316. The sub-band row
// adds one, so US915 with OTAA is 316 + 28 = 344, and US915-Hybrid with ABP is 372 + 28 = 400.
// AU915 shows no sub-band and stays at 372.
TEST_F(ParGenFormTest, LoRaWANPanelFollowsBandAndActivationMethod) {
  Form->Show();
  struct TCase {
    const char* Band;
    const char* Method;
    int Height;
    bool SubBand;
  };
  const TCase cases[] = {
      {"EU868", "Activation by Personalization [ABP]", 372, false},
      {"EU868", "Over-the-Air Activation [OTAA]", 316, false},
      {"US915", "Over-the-Air Activation [OTAA]", 344, true},
      {"US915-Hybrid", "Activation by Personalization [ABP]", 400, true},
      {"AU915", "Activation by Personalization [ABP]", 372, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Band) + " " + c.Method);
    Pick("CB_LoRa_RF_Band", c.Band);
    Pick("CB_LoRa_Activation_Method", c.Method);
    EXPECT_EQ(LoRaHeight(), c.Height);
    EXPECT_EQ(Form->CB_LoRa_FrequencySubBand->Visible(), c.SubBand);
    EXPECT_EQ(Form->L_LoRa_FrequencySubBand->Visible(), c.SubBand);
    // The sub-band row sits under the band row and pushes every later row down by one pitch.
    EXPECT_EQ(Form->L_LoRa_Network_Type->Top(), c.SubBand ? 65 : 37);
    if (c.SubBand) {
      EXPECT_EQ(Form->L_LoRa_FrequencySubBand->Top(), 37);
    }
    // Each list sits three pixels above its label.
    EXPECT_EQ(Form->CB_LoRa_Network_Type->Top(), Form->L_LoRa_Network_Type->Top() - 3);
    // The Ethernet panel is relaid out below the LoRaWAN panel, at the top of the LoRaWAN panel
    // (206) plus its new height.
    EXPECT_EQ(Form->CP_Ethernet->Top(), 206 + c.Height) << "the panel below follows";
  }
}

// Under ABP the three session rows show and the application key row is hidden; OTAA swaps them.
TEST_F(ParGenFormTest, SwitchingABPToOTAASwapsTheKeyRows) {
  Form->Show();
  // Taken before the switch, to show that the application key row moves up into the address row's
  // place.
  const int addressTop = Form->E_LoRa_Device_Address->Top();
  EXPECT_TRUE(Form->E_LoRa_Network_Session_Key->Visible());
  EXPECT_FALSE(Form->E_LoRa_Application_Key->Visible());
  Pick("CB_LoRa_Activation_Method", "Over-the-Air Activation [OTAA]");
  for (TControl* hidden : std::initializer_list<TControl*>{
           Form->L_LoRa_Device_Address, Form->E_LoRa_Device_Address, Form->L_LoRa_Network_Session_Key,
           Form->E_LoRa_Network_Session_Key, Form->L_LoRa_Application_Session_Key,
           Form->E_LoRa_Application_Session_Key})
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  EXPECT_TRUE(Form->E_LoRa_Application_Key->Visible());
  EXPECT_TRUE(Form->L_LoRa_Application_Key->Visible());
  // The application key row takes the address row's place, and FPort follows one pitch below.
  EXPECT_EQ(Form->E_LoRa_Application_Key->Top(), addressTop);
  EXPECT_EQ(Form->CB_LoRa_FPort->Top(), addressTop + 28);
  // Three rows go and one comes, a net loss of two 28-pixel pitches.
  EXPECT_EQ(LoRaHeight(), 372 - 56);
}

TEST_F(ParGenFormTest, BandAndDataRateSetTheShownMaximumPayload) {
  Form->Show();
  Pick("CB_LoRa_RF_Band", "US915");
  // US915 has 11 data rates. Picking a band selects its first rate, whose maximum payload is 11.
  EXPECT_EQ(Form->CB_LoRa_DataRate->Items().Count(), 11);
  EXPECT_EQ(Form->CB_LoRa_DataRate->Text(), "0  -\tLoRa: SF10/125kHz 980 [bit/s]");
  EXPECT_EQ(Form->E_LoRa_Payload_Size->Text(), "11");
  EXPECT_TRUE(Headless::PickItem(*Form, "CB_LoRa_DataRate", 3));
  // Picking rate 3 raises the maximum to 242.
  EXPECT_EQ(Form->E_LoRa_Payload_Size->Text(), "242");
  Pick("CB_LoRa_RF_Band", "EU868");
  EXPECT_EQ(Form->E_LoRa_Payload_Size->Text(), "51") << "the first data rate after every band change";
}

TEST_F(ParGenFormTest, DHCPForCableGreysTheStaticAddressRowsAndKeepsTheirValues) {
  Form->Show();
  // The Wi-Fi DHCP box is disabled even before anything is ticked.
  EXPECT_FALSE(Form->CB_EthConn_En_DHCP_WiFi->Enabled());
  // The gateway box and all twelve octet boxes of the IP address, mask and gateway are the
  // controls that DHCP greys.
  std::vector<TWinControl*> greyed{Form->CB_Ethernet_En_GAT};
  for (const TOctetEdits* octets : {&Form->E_Ethernet_IP, &Form->E_Ethernet_SM, &Form->E_Ethernet_GAT})
    greyed.insert(greyed.end(), octets->begin(), octets->end());

  EXPECT_TRUE(Tick_In_View(*Form, "CB_EthConn_En_DHCP_Cable", true));
  for (TWinControl* c : greyed)
    EXPECT_FALSE(c->Enabled()) << c->Name();
  // The port boxes stay enabled under DHCP.
  EXPECT_TRUE(Form->E_Ethernet_TCP_Port->Enabled());
  // Greying keeps the octet's value.
  EXPECT_EQ(Form->E_Ethernet_IP[3]->Text(), "10");

  EXPECT_TRUE(Tick_In_View(*Form, "CB_EthConn_En_DHCP_Cable", false));
  // Unticking DHCP leaves the gateway box unticked, yet its octets are enabled again.
  EXPECT_FALSE(Form->CB_Ethernet_En_GAT->Checked());
  for (TWinControl* c : greyed)
    EXPECT_TRUE(c->Enabled()) << c->Name() << " (the gateway octets too, whatever the Gateway box)";
}

TEST_F(ParGenFormTest, DotMovesAlongTheOctetChainsAndIsNeverTyped) {
  Form->Show();
  // Each dot moves the focus to the next box along the chain IP, then mask, then gateway, and no
  // dot reaches any box's text. The final dot has no box to move to, so the focus stays on the
  // last gateway octet.
  EXPECT_TRUE(Headless::TypeText(*Form, "E_Ethernet_IP1", "192.168.0.7.255.255.255.0.10.0.0.1."));
  auto texts = [](const TOctetEdits& e) {
    return std::vector<std::string>{e[0]->Text(), e[1]->Text(), e[2]->Text(), e[3]->Text()};
  };
  EXPECT_EQ(texts(Form->E_Ethernet_IP), (std::vector<std::string>{"192", "168", "0", "7"}));
  EXPECT_EQ(texts(Form->E_Ethernet_SM), (std::vector<std::string>{"255", "255", "255", "0"}));
  EXPECT_EQ(texts(Form->E_Ethernet_GAT), (std::vector<std::string>{"10", "0", "0", "1"}));
  EXPECT_TRUE(Form->E_Ethernet_GAT[3]->Focused()) << "the chain ends at the last gateway box";

  // Typing starts in primary DNS octet 3, so "9.9." fills octets 3 and 4, the chain continues into
  // the secondary DNS, and primary octets 1 and 2 keep their "8".
  EXPECT_TRUE(Headless::TypeText(*Form, "E_EthConn_Pri_DNS_IP3", "9.9.1.1.1.1."));
  EXPECT_EQ(texts(Form->E_EthConn_Pri_DNS_IP), (std::vector<std::string>{"8", "8", "9", "9"}));
  EXPECT_EQ(texts(Form->E_EthConn_Sec_DNS_IP), (std::vector<std::string>{"1", "1", "1", "1"}));
  EXPECT_TRUE(Form->E_EthConn_Sec_DNS_IP[3]->Focused());

  // A box that cannot take the focus stops the jump; the dot is dropped all the same.
  EXPECT_TRUE(Tick_In_View(*Form, "CB_EthConn_En_DHCP_Cable", true));
  Form->E_EthConn_Sec_DNS_IP[0]->SetFocus();
  WideChar dot = '.';
  // The handler is called directly with the disabled fourth IP octet as sender; the dot is cleared
  // to 0 and the focus stays where it was.
  Form->Octet_KeyPress(Form->E_Ethernet_IP[3], dot);
  EXPECT_EQ(dot, 0);
  EXPECT_TRUE(Form->E_EthConn_Sec_DNS_IP[0]->Focused());
}

TEST_F(ParGenFormTest, KeyBoxesTakeHexDigitsBlanksAndControlKeysOnly) {
  Form->Show();
  // Letters past F, punctuation and a non-ASCII character are all turned into 0, so they are never
  // typed.
  for (WideChar key :
       {WideChar('g'), WideChar('-'), WideChar('.'), WideChar('G'), WideChar('z'), WideChar(0xE9)}) {
    WideChar k = key;
    Form->Hex_KeyPress(Form->E_LoRa_JoinEUI, k);
    EXPECT_EQ(k, 0) << "key " << int(key);
  }
  // Backspace, TAB, Enter, Escape, the blank, digits and the letters a to F pass unchanged.
  for (WideChar key : {WideChar(8), WideChar(9), WideChar(13), WideChar(27), WideChar(' '), WideChar('0'),
                       WideChar('9'), WideChar('a'), WideChar('F')}) {
    WideChar k = key;
    Form->Hex_KeyPress(Form->E_LoRa_JoinEUI, k);
    EXPECT_EQ(k, key) << "key " << int(key);
  }

  // The dash, g and dot are dropped, and the blank is kept.
  EXPECT_TRUE(Headless::TypeText(*Form, "E_LoRa_Device_Address", "ab-g.c 1"));
  EXPECT_EQ(Form->E_LoRa_Device_Address->Text(), "ABC 1") << "letters become capitals";
  EXPECT_TRUE(Headless::PressKey(*Form, "E_LoRa_Device_Address", VK_BACK));
  EXPECT_EQ(Form->E_LoRa_Device_Address->Text(), "ABC ");
  // Twenty digits are typed, but the box keeps 16.
  EXPECT_TRUE(Headless::TypeText(*Form, "E_LoRa_JoinEUI", "0123456789abcdef0123"));
  EXPECT_EQ(Form->E_LoRa_JoinEUI->Text(), "0123456789ABCDEF") << "16 digits at most";
}

TEST_F(ParGenFormTest, OnlyTheHeightFollowsAResize) {
  Form->Show();
  // The width does not follow a resize: it stays 460.
  Form->SetClientWidth(600);
  EXPECT_EQ(Form->ClientWidth(), 460);
  // The width grows by 80 and the height shrinks by 100. Only the height follows: 700 − 100 = 600.
  Form->SetBounds(Form->Left(), Form->Top(), Form->Width() + 80, Form->Height() - 100);
  EXPECT_EQ(Form->ClientWidth(), 460);
  EXPECT_EQ(Form->ClientHeight(), 600);
}

TEST_F(ParGenFormTest, TheWheelScrollsThePanelsOnlyWithThePointerOverThem) {
  Form->Show();
  EXPECT_EQ(Form->CPG->VertScrollPosition(), 0);
  // One notch down (−120) over a panel scrolls by WheelScrollLines times the group's scroll
  // increment.
  Headless::MouseWheel(*Form->CP_LoRa, {40, 60}, -120);
  const int down = Form->CPG->VertScrollPosition();
  EXPECT_EQ(down, WheelScrollLines() * Form->CPG->VertScrollIncrement());
  // Notches over the title panel and the OK button leave the scroll position where it was.
  Headless::MouseWheel(*Form->P_Title, {40, 20}, -120);
  Headless::MouseWheel(*Form->Btn_OK, {10, 10}, -120);
  EXPECT_EQ(Form->CPG->VertScrollPosition(), down);
  // One notch up over the first panel brings the position back to 0.
  Headless::MouseWheel(*Form->CP_Ethernet_Connection, {40, 100}, 120);
  EXPECT_EQ(Form->CPG->VertScrollPosition(), 0);
}

TEST_F(ParGenFormTest, OKWithABadValueShowsItsTextAndWritesNothing) {
  struct TCase {
    const char* Name;
    std::function<void(TFParGen&)> Edit;
    int Text;
    // The greyed-out suffix is expected only when DHCP greys the field.
    bool Greyed = false; // the message tells how to reach the field DHCP greys out
  };
  const TCase cases[] = {
      {"IP octet 256", [](TFParGen& f) { f.E_Ethernet_IP[2]->SetText("256"); }, 467},
      {"greyed IP octet",
       [](TFParGen& f) {
         // Tick_In_View called without a value ticks the box.
         EXPECT_TRUE(Tick_In_View(f, "CB_EthConn_En_DHCP_Cable"));
         f.E_Ethernet_IP[0]->SetText("999");
       },
       465, true},
      {"TCP port 10000", [](TFParGen& f) { f.E_Ethernet_TCP_Port->SetText("10000"); }, 481},
      {"UDP port with a trailing blank", [](TFParGen& f) { f.E_Ethernet_UDP_Port->SetText("80 "); }, 482},
      {"DNS before the address",
       [](TFParGen& f) {
         EXPECT_TRUE(Tick_In_View(f, "CB_EthConn_Enable_DNS"));
         f.E_EthConn_Pri_DNS_IP[1]->SetText("abc");
         // A DNS octet and a mask octet are both bad; primary octet 2's text 2926 is shown,
         // because DNS is checked first.
         f.E_Ethernet_SM[0]->SetText("-1");
       },
       2926},
      {"gateway checked",
       [](TFParGen& f) {
         EXPECT_TRUE(Tick_In_View(f, "CB_Ethernet_En_GAT"));
         f.E_Ethernet_GAT[3]->SetText("");
       },
       476},
      {"a band that is no item", [](TFParGen& f) { f.CB_LoRa_RF_Band->SetItemIndex(-1); }, 493},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Answers OK to the single error box so the script can go on.
    TMessageResponder responder{mrOk};
    const int result = ShowModalWith([&](TFParGen& f) {
      c.Edit(f);
      EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
      // The refusal keeps the window open, with no modal result set.
      EXPECT_EQ(f.ModalResult(), mrNone) << "the window stays open";
      EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
    });
    // The window closes only through Cancel, so the result is mrCancel.
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(responder.Count(), 1u);
    const std::string untick =
        ". The field is greyed out while \"Obtain an IP Address Automatically (DHCP for Cable "
        "Connection)\" is ticked: untick it to correct the field";
    // The message is the table text for the failing field, plus the DHCP suffix where the field is
    // greyed.
    EXPECT_EQ(responder.Last().Text, Lang_Text(c.Text) + (c.Greyed ? untick : ""));
    EXPECT_EQ(responder.Last().Type, mtError);
    // A refusal writes no file at all.
    EXPECT_TRUE(Dir.Entries().empty()) << "nothing written";
  }
}

// A name the device cannot store is refused at OK, naming the field as the window shows it, not
// later by Update.
TEST_F(ParGenFormTest, OKRefusesADeviceNameTheDeviceCannotStore) {
  TMessageResponder responder{mrOk};
  const int result = ShowModalWith([&](TFParGen& f) {
    // Characters are counted, not bytes. The two-byte character at position 10 is accepted, as the
    // checks table shows, and the refused character starts at byte 14 but is at position 13.
    EXPECT_TRUE(Headless::TypeText(f, "E_EthConn_Device_Name", "Gateway-S\xC3\xBC\x64-\xCE\xA9-01"));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
    EXPECT_EQ(f.ModalResult(), mrNone) << "the window stays open";
    EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
  });
  EXPECT_EQ(result, mrCancel);
  ASSERT_EQ(responder.Count(), 1u);
  EXPECT_EQ(
      responder.Last().Text,
      "Error!! Device Name (Hostname) holds \"\xCE\xA9\" at position 13, which the device cannot store");
  EXPECT_EQ(responder.Last().Type, mtError);
  EXPECT_TRUE(Dir.Entries().empty()) << "nothing written";
}

// A name pasted from a table or from several lines stays on one line, as in the grid's cells: one
// closing line break of any kind is dropped (a line copied on Linux ends in LF, on Windows in
// CR LF), every other break (CR LF counting as one) and every TAB becomes one blank.
TEST_F(ParGenFormTest, APasteIntoTheDeviceNameDropsTheClosingBreakAndTurnsOthersIntoBlanks) {
  // Before is the text already in the box; the paste goes at its end.
  struct TCase {
    const char* Name;
    std::string Before, Pasted, After;
  };
  const TCase cases[] = {
      {"LF at the end", "", "Gateway01\n", "Gateway01"},
      {"CR LF at the end", "", "Gateway01\r\n", "Gateway01"},
      {"CR at the end", "", "Gateway01\r", "Gateway01"},
      {"LF inside", "", "North\nHall", "North Hall"},
      {"CR LF inside", "", "North\r\nHall", "North Hall"},
      {"CR inside", "", "North\rHall", "North Hall"},
      {"TAB", "", "Gate\tway", "Gate way"},
      {"to the length limit, the closing break not counted", "Gateway-", std::string(23, 'x') + "\r\n",
       "Gateway-" + std::string(23, 'x')},
  };
  Form->Show();
  TEdit& name = *Form->E_EthConn_Device_Name;
  TMessageResponder responder; // all taken without a word
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    name.SetText(c.Before);
    name.SetFocus();
    // The caret goes at the end of the existing text, so the paste appends.
    name.SetSelStart(static_cast<int>(c.Before.size()));
    Clipboard()->SetAsText(c.Pasted);
    // Ctrl+V pastes through the box's own paste handling, where breaks and TABs are turned into
    // blanks.
    EXPECT_TRUE(Headless::PressKey(name, 'V', ssCtrl));
    EXPECT_EQ(name.Text(), c.After);
  }

  // A line copied on Linux: what is saved is the name, with no blank before the zero byte.
  name.SetText("");
  Clipboard()->SetAsText("Gateway01\n");
  // Shift+Insert pastes the same way as Ctrl+V.
  EXPECT_TRUE(Headless::PressKey(name, VK_INSERT, ssShift));
  EXPECT_TRUE(Headless::Click(*Form, "Btn_OK"));
  // The saved name carries no blank in place of the LF.
  EXPECT_EQ(Load_ParGen(FileName_ParGen).Values.Eth_Conn_Device_Name, "Gateway01");
}

// A paste that does not fit a length-limited box changes nothing and says how many characters
// the field takes; it is never cut, so no shortened key reaches the device.
TEST_F(ParGenFormTest, APasteThatDoesNotFitIsRefusedWholeWithAMessage) {
  const std::string key32 = "000102030405060708090A0B0C0D0E0F";
  struct TCase {
    const char* Name;
    std::function<TEdit*(TFParGen&)> Box;
    std::string Before;
    int SelStart, SelLength;
    std::string Pasted, After, Message; // Message "": taken without a word
  };
  const std::string takes =
      "Error!! Network Session Key takes at most 32 characters, with the pasted text it would hold ";
  const std::string nothing = ": nothing was pasted";
  // The network session key box, used by most cases.
  const auto nwk = [](TFParGen& f) { return f.E_LoRa_Network_Session_Key; };
  const auto name = [](TFParGen& f) { return f.E_EthConn_Device_Name; };
  // The count is the text after the paste: existing length − selection + pasted. For example, 32 −
  // 2 + 4 = 34 is refused, while 32 − 32 + 32 = 32 fits. Characters the box's filter drops do not
  // count: 47 pasted characters with dashes are 32 digits, and "0x26011bdaff" loses its x to hold
  // 11. The device name case is 8 + 24 = 32, one over 31.
  const TCase cases[] = {
      {"a key of 32 digits", nwk, "", 0, 0, key32, key32, ""},
      {"a key of 32 digits and a closing break", nwk, "", 0, 0, key32 + "\n", key32, ""},
      {"a key of 33 digits", nwk, "", 0, 0, key32 + "1", "", takes + "33" + nothing},
      {"a key of 34 digits", nwk, "", 0, 0, key32 + "12", "", takes + "34" + nothing},
      {"34 digits over a selection of two", nwk, key32, 30, 2, "ABCD", key32, takes + "34" + nothing},
      {"over the whole text selected", nwk, key32, 0, 32, "ffeeddccbbaa99887766554433221100",
       "FFEEDDCCBBAA99887766554433221100", ""},
      {"what the key filter drops is not counted", nwk, "", 0, 0,
       "00-01-02-03-04-05-06-07-08-09-0a-0b-0c-0d-0e-0f", key32, ""},
      {"an address of 11 digits", [](TFParGen& f) { return f.E_LoRa_Device_Address; }, "", 0, 0,
       "0x26011bdaff", "",
       "Error!! Device Address takes at most 8 characters, with the pasted text it would hold 11" + nothing},
      {"a JoinEUI of 17 digits", [](TFParGen& f) { return f.E_LoRa_JoinEUI; }, "", 0, 0,
       "70B3D57ED0000000" + std::string("1"), "",
       "Error!! JoinEUI takes at most 16 characters, with the pasted text it would hold 17" + nothing},
      {"a device name of 31 characters", name, "", 0, 0, std::string(31, 'N'), std::string(31, 'N'), ""},
      {"a device name of 40 characters", name, "", 0, 0, std::string(40, 'N'), "",
       "Error!! Device Name (Hostname) takes at most 31 characters, with the pasted text it would hold 40" +
           nothing},
      {"a device name made too long by the paste", name, "Gateway-", 8, 0, std::string(24, 'x'), "Gateway-",
       "Error!! Device Name (Hostname) takes at most 31 characters, with the pasted text it would hold 32" +
           nothing},
  };
  Form->Show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& box = *c.Box(*Form);
    box.SetText(c.Before);
    box.SetFocus();
    box.SetSelStart(c.SelStart);
    box.SetSelLength(c.SelLength);
    Clipboard()->SetAsText(c.Pasted);
    // A responder that does not answer makes any message box count as unexpected.
    TMessageResponder responder;
    // An answer is given only when a refusal message is expected.
    if (!c.Message.empty()) responder.Answer(mrOk);
    EXPECT_TRUE(Headless::PressKey(box, 'V', ssCtrl));
    // A refused paste leaves the text as it was, and an accepted key is shown in capitals.
    EXPECT_EQ(box.Text(), c.After);
    if (c.Message.empty()) {
      EXPECT_EQ(responder.Count(), 0u);
      continue;
    }
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, c.Message);
    EXPECT_EQ(responder.Last().Type, mtError);
  }
}

// A device name is the device's host name: a blank, typed or pasted, is refused at OK with its
// position, and the caret is put on it.
TEST_F(ParGenFormTest, ABlankInTheDeviceNameIsRefusedAtOKWithItsPosition) {
  TMessageResponder responder{mrOk};
  const int result = ShowModalWith([&](TFParGen& f) {
    TEdit& name = *f.E_EthConn_Device_Name;
    name.SetFocus();
    // The TAB becomes a blank and the closing CR LF is dropped, giving "Gateway01 B".
    Clipboard()->SetAsText("Gateway01\tB\r\n");
    EXPECT_TRUE(Headless::PressKey(name, 'V', ssCtrl));
    EXPECT_EQ(name.Text(), "Gateway01 B");
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
    EXPECT_EQ(f.ModalResult(), mrNone) << "the window stays open";
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text,
              "Error!! Device Name (Hostname) holds a blank at position 10, which a host name cannot hold");
    EXPECT_EQ(f.ActiveControl(), &name);
    EXPECT_EQ(name.SelStart(), 9);
    EXPECT_EQ(name.SelText(), " ");
    // Typing replaces the selected blank, so the second OK saves "Gateway01-B".
    EXPECT_TRUE(Headless::TypeText(name, "-"));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Load_ParGen(FileName_ParGen).Values.Eth_Conn_Device_Name, "Gateway01-B");
}

// A TAB that reached ParGen.xml (written by hand or by an older version) is refused at OK; the
// user is led to it, mends it and saves.
TEST_F(ParGenFormTest, ADeviceNameWithATabIsRefusedAtOKWithTheCaretOnIt) {
  TParGen stored = New_ParGen();
  stored.Eth_Conn_Device_Name = "Gate\tway";
  // The TAB is put in by saving the file directly, since the paste filter would turn a pasted TAB
  // into a blank.
  ASSERT_TRUE(Save_ParGen(FileName_ParGen, stored));
  TMessageResponder responder{mrOk};
  const int result = ShowModalWith([&](TFParGen& f) {
    // Scrolled to the end with the focus on the last port, so the name starts out of view.
    f.CPG->SetVertScrollPosition(f.CPG->VertScrollRange());
    f.E_Ethernet_UDP_Port->SetFocus();
    ASSERT_FALSE(InView(*f.E_EthConn_Device_Name));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
    EXPECT_EQ(f.ModalResult(), mrNone);
    ASSERT_EQ(responder.Count(), 1u);
    EXPECT_EQ(responder.Last().Text, "Error!! Device Name (Hostname) holds the control character U+0009 at "
                                     "position 5, which the device cannot store");
    EXPECT_EQ(f.ActiveControl(), f.E_EthConn_Device_Name);
    EXPECT_TRUE(InView(*f.E_EthConn_Device_Name));
    // Position 5 becomes SelStart 4, with exactly the TAB selected.
    EXPECT_EQ(f.E_EthConn_Device_Name->SelStart(), 4);
    EXPECT_EQ(f.E_EthConn_Device_Name->SelText(), "\t");
    EXPECT_TRUE(Headless::TypeText(*f.ActiveControl(), "-"));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Load_ParGen(FileName_ParGen).Values.Eth_Conn_Device_Name, "Gate-way");
}

// Whatever OK refuses, the user lands on it: the field is scrolled into view and has the focus,
// the caret on the character the message names. A field greyed out by DHCP is shown.
TEST_F(ParGenFormTest, ARefusalAtOKLeadsToTheFieldItNames) {
  struct TCase {
    const char* Name;
    std::function<void(TFParGen&)> Edit;
    std::function<TEdit*(TFParGen&)> Field;
    int Text;
    // SelStart is 0-based, one less than the position the message names.
    int SelStart; // -1: the caret where the focus puts it
    // A field greyed out by DHCP can only be scrolled into view; it cannot take the focus.
    bool Focused; // false: greyed out, only shown
  };
  const TCase cases[] = {
      {"device name", [](TFParGen& f) { f.E_EthConn_Device_Name->SetText("Gateway-\xC4\x80"); },
       [](TFParGen& f) { return f.E_EthConn_Device_Name; }, 2950, 8, true},
      {"DNS octet",
       [](TFParGen& f) {
         EXPECT_TRUE(Tick_In_View(f, "CB_EthConn_Enable_DNS"));
         f.E_EthConn_Sec_DNS_IP[1]->SetText("300");
       },
       [](TFParGen& f) { return f.E_EthConn_Sec_DNS_IP[1]; }, 2930, -1, true},
      {"JoinEUI character", [](TFParGen& f) { f.E_LoRa_JoinEUI->SetText("70B3 D5"); },
       [](TFParGen& f) { return f.E_LoRa_JoinEUI; }, 2940, 4, true},
      {"application key length",
       [](TFParGen& f) {
         EXPECT_TRUE(Headless::PickItem(f, "CB_LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"));
         f.E_LoRa_Application_Key->SetText("12AB");
       },
       [](TFParGen& f) { return f.E_LoRa_Application_Key; }, 2949, -1, true},
      {"IP octet", [](TFParGen& f) { f.E_Ethernet_IP[2]->SetText("300"); },
       [](TFParGen& f) { return f.E_Ethernet_IP[2]; }, 467, -1, true},
      {"gateway octet",
       [](TFParGen& f) {
         EXPECT_TRUE(Tick_In_View(f, "CB_Ethernet_En_GAT"));
         f.E_Ethernet_GAT[3]->SetText("256");
       },
       [](TFParGen& f) { return f.E_Ethernet_GAT[3]; }, 476, -1, true},
      {"TCP port", [](TFParGen& f) { f.E_Ethernet_TCP_Port->SetText("10000"); },
       [](TFParGen& f) { return f.E_Ethernet_TCP_Port; }, 481, -1, true},
      {"UDP port in a collapsed panel",
       [](TFParGen& f) {
         f.E_Ethernet_UDP_Port->SetText("65536");
         // Collapsing the panel hides the UDP box; the refusal must expand it again.
         f.CP_Ethernet->SetCollapsed(true);
       },
       [](TFParGen& f) { return f.E_Ethernet_UDP_Port; }, 482, -1, true},
      {"IP octet greyed out by DHCP",
       [](TFParGen& f) {
         EXPECT_TRUE(Tick_In_View(f, "CB_EthConn_En_DHCP_Cable"));
         f.E_Ethernet_IP[0]->SetText("999");
       },
       [](TFParGen& f) { return f.E_Ethernet_IP[0]; }, 465, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMessageResponder responder{mrOk};
    ShowModalWith([&](TFParGen& f) {
      c.Edit(f);
      TEdit* field = c.Field(f);
      // The focus and the view far from the field, in a window the user made low.
      f.SetClientHeight(300);
      f.CB_LoRa_FPort->SetFocus();
      f.CPG->SetVertScrollPosition(0);
      // If the top of the group still shows the field, the view goes to the far end instead.
      if (InView(*field)) f.CPG->SetVertScrollPosition(f.CPG->VertScrollRange());
      // A field in a collapsed panel cannot count as in view, so the check is made only while the
      // panel is open.
      if (!f.CP_Ethernet->Collapsed()) {
        ASSERT_FALSE(InView(*field));
      }
      EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
      ASSERT_EQ(responder.Count(), 1u);
      // The text up to its first parameter (a field greyed out by DHCP says more after it).
      const std::string& text = Lang_Text(c.Text);
      // Only the text up to its first '%' parameter is compared, which also covers the greyed-out
      // suffix.
      EXPECT_TRUE(responder.Last().Text.starts_with(text.substr(0, text.find('%')))) << responder.Last().Text;
      EXPECT_FALSE(f.CP_Ethernet->Collapsed());
      EXPECT_TRUE(InView(*field));
      EXPECT_EQ(f.ActiveControl() == field, c.Focused);
      if (c.SelStart >= 0) {
        EXPECT_EQ(field->SelStart(), c.SelStart);
        EXPECT_EQ(field->SelLength(), 1);
      }
      EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
    });
  }
}

TEST_F(ParGenFormTest, OKWithGoodValuesWritesAFileTheCoreReadsBackEqual) {
  const int result = ShowModalWith([&](TFParGen& f) {
    EXPECT_TRUE(Headless::TypeText(f, "E_EthConn_Device_Name", "Gateway-7"));
    EXPECT_TRUE(Tick_In_View(f, "CB_EthConn_Enable_DNS"));
    // The dots carry the typing from primary DNS octet 1 through the secondary DNS.
    EXPECT_TRUE(Headless::TypeText(f, "E_EthConn_Pri_DNS_IP1", "1.1.1.1.9.9.9.9"));
    Pick("CB_LoRa_RF_Band", "EU868");
    // EU868 with rate 5 sets the maximum payload to 222, which the file then carries.
    EXPECT_TRUE(Headless::PickItem(f, "CB_LoRa_DataRate", 5));
    Pick("CB_LoRa_Network_Type", "Public");
    EXPECT_TRUE(Headless::TypeText(f, "E_LoRa_JoinEUI", "70b3d57ed0000001"));
    EXPECT_TRUE(Headless::TypeText(f, "E_LoRa_Device_Address", "26011bda"));
    EXPECT_TRUE(Tick_In_View(f, "CB_Ethernet_En_GAT"));
    // One string fills the IP address, mask and gateway through the dot chain.
    EXPECT_TRUE(Headless::TypeText(f, "E_Ethernet_IP1", "10.0.0.50.255.255.0.0.10.0.0.1"));
    EXPECT_TRUE(Headless::TypeText(f, "E_Ethernet_TCP_Port", "502"));
    EXPECT_TRUE(Headless::Click(f, "Btn_OK"));
  });
  EXPECT_EQ(result, mrOk);
  // Only ParGen.xml is left in the directory; no temporary or backup file remains.
  EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"ParGen.xml"}) << "written whole, nothing left beside it";
  TParGenLoad load = Load_ParGen(FileName_ParGen);
  ASSERT_EQ(load.State, TXmlFileState::Loaded);
  // The file read back equals what the controls held when OK was pressed.
  EXPECT_EQ(load.Values, Form->Values_From_Controls());
  EXPECT_EQ(load.Values.LoRa_RF_Band, "EU868");
  EXPECT_EQ(load.Values.LoRa_DataRate, "5 -\tLoRa: SF7/125kHz 5470 [bit/s]");
  EXPECT_EQ(load.Values.LoRa_Payload_Size, "222");
  // The address typed in lower case is saved in capitals.
  EXPECT_EQ(load.Values.LoRa_Device_Address, "26011BDA");
  EXPECT_EQ(load.Values.Eth_Conn_Secondary_DNS, (std::array<std::string, 4>{"9", "9", "9", "9"}));
  EXPECT_EQ(load.Values.Ethernet_GAT, (std::array<std::string, 4>{"10", "0", "0", "1"}));
}

TEST_F(ParGenFormTest, CancelWritesNothingAndTheNextShowingReadsTheFile) {
  TParGen stored = New_ParGen();
  stored.LoRa_RF_Band = "US915";
  // US915 with rate 3 should show a maximum of 242 and the sub-band row.
  stored.LoRa_DataRate = "3  -\tLoRa: SF7/125kHz 5470 [bit/s]";
  stored.Ethernet_IP = {"172", "16", "0", "9"};
  ASSERT_TRUE(Save_ParGen(FileName_ParGen, stored));
  const std::string before = Dir.Read("ParGen.xml");

  EXPECT_EQ(ShowModalWith([&](TFParGen& f) {
              EXPECT_EQ(f.E_Ethernet_IP[0]->Text(), "172");
              EXPECT_TRUE(f.CB_LoRa_FrequencySubBand->Visible());
              EXPECT_EQ(f.E_LoRa_Payload_Size->Text(), "242");
              Pick("CB_LoRa_RF_Band", "EU868");
              // The edits made before Cancel must not reach the file or the next showing.
              EXPECT_TRUE(Headless::TypeText(f, "E_Ethernet_IP1", "1"));
              EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
            }),
            mrCancel);
  // The file is byte for byte as it was before the window opened.
  EXPECT_EQ(Dir.Read("ParGen.xml"), before);

  EXPECT_EQ(ShowModalWith([&](TFParGen& f) {
              EXPECT_EQ(f.CB_LoRa_RF_Band->Text(), "US915");
              EXPECT_EQ(f.E_Ethernet_IP[0]->Text(), "172");
              // US915 with ABP gives the 400-pixel LoRaWAN panel again, read back from the file.
              EXPECT_EQ(LoRaHeight(), 400);
              // Closing without a button leaves the modal result as mrCancel.
              f.Close();
            }),
            mrCancel);
  EXPECT_EQ(Dir.Read("ParGen.xml"), before);
}

TEST_F(ParGenFormTest, AFileThatCannotBeParsedOpensWithTheDefaultsAfterTheError) {
  TParGen stored = New_ParGen();
  stored.LoRa_RF_Band = "KR920";
  stored.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
  stored.Ethernet_TCP_Port = "4000";
  ASSERT_TRUE(Save_ParGen(FileName_ParGen, stored));
  Form->Show();
  // The first showing reads the stored file, so it differs from the defaults later compared
  // against.
  EXPECT_EQ(Form->E_Ethernet_TCP_Port->Text(), "4000");
  Form->Hide();

  // The XML is cut off inside a closing tag, so it cannot be parsed.
  const std::string damaged = "<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF";
  Dir.Write("ParGen.xml", damaged);
  TMessageResponder responder{mrOk};
  Form->Show();
  ASSERT_EQ(responder.Count(), 1u);
  EXPECT_EQ(responder.Last().Type, mtError);
  EXPECT_EQ(responder.Last().Text.rfind("Error!! The Communication Setting cannot be read", 0), 0u)
      << responder.Last().Text;
  // The defaults are shown rather than the values left from the earlier showing, so the KR920 and
  // OTAA layout is gone too.
  EXPECT_EQ(Form->Values_From_Controls(), New_ParGen()) << "the defaults, not the earlier showing";
  EXPECT_EQ(LoRaHeight(), 372);
  Form->Hide();
  EXPECT_EQ(Dir.Read("ParGen.xml"), damaged) << "nothing overwrites it without OK";

  // OK asks first: No keeps the window and the file, Yes replaces it.
  {
    // Answers the read error that appears again when the window is shown.
    TMessageResponder told{mrOk};
    Form->Show();
  }
  const std::string question =
      "The file " + FileName_ParGen +
      " could not be read when this window opened. Replace it with what the window shows?";
  {
    TMessageResponder asked{mrNo};
    // The window is shown without ShowModal here, so the modal result is reset before OK is
    // checked.
    Form->SetModalResult(mrNone);
    Headless::Click(*Form->Btn_OK);
    // OK asks before replacing a file that could not be read.
    EXPECT_EQ(asked.Texts(), std::vector<std::string>{question});
  }
  EXPECT_EQ(Form->ModalResult(), mrNone);
  EXPECT_EQ(Dir.Read("ParGen.xml"), damaged);
  {
    TMessageResponder asked{mrYes};
    // Answering Yes writes the window's values over the damaged file.
    Headless::Click(*Form->Btn_OK);
    EXPECT_EQ(asked.Texts(), std::vector<std::string>{question});
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  EXPECT_EQ(Load_ParGen(FileName_ParGen).State, TXmlFileState::Loaded);
  Form->Hide();
}

TEST_F(ParGenFormTest, ALanguageChangeRenamesRowsButNotThePanels) {
  Form->Show();
  Pick("CB_LoRa_RF_Band", "IN865");
  EXPECT_TRUE(Headless::PickItem(*Form, "CB_LoRa_DataRate", 6));
  Form->Hide();
  // The replaced texts are the band row's caption, a panel caption, the first DNS octet's hint and
  // the OK caption. Only the panel caption keeps its English wording.
  Lang_Texts[407] = "Banda RF";
  Lang_Texts[2906] = "Connessione Ethernet";
  Lang_Texts[2916] = "Primo byte";
  Lang_Texts[402] = "Conferma";
  Form->Set_Lang();
  EXPECT_EQ(Form->L_LoRa_RF_Band->Caption(), "Banda RF");
  EXPECT_EQ(Form->E_EthConn_Pri_DNS_IP[0]->Hint(), "Primo byte");
  EXPECT_EQ(Form->Btn_OK->Caption(), "Conferma");
  EXPECT_EQ(Form->CP_Ethernet_Connection->Caption(), "1. Ethernet Connection");
  // Set_Lang keeps the chosen band and data rate.
  EXPECT_EQ(Form->CB_LoRa_RF_Band->Text(), "IN865");
  EXPECT_EQ(Form->CB_LoRa_DataRate->Text(), "7 -\tFSK: 50kbps 50000 [bit/s]");
}

// The darkest channel of the pixels in the area: text is near 0, greyed text far above.
int Darkest(const TBitmap& b, const TRect& r) {
  // Starts at 255, so an empty area reports 255, which the tests read as greyed.
  int darkest = 255;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor c = ColorToRGB(b.Pixel(x, y));
      // The lowest of the three channels over all pixels; one dark pixel of any hue is enough to
      // lower it.
      darkest = std::min({darkest, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
    }
  return darkest;
}

TEST_F(ParGenFormTest, TheDataRateListsShowTheirTabbedItemsWhole) {
  Form->Show();
  for (const char* band : {"AS923", "EU868", "KR920", "IN865", "US915"}) {
    SCOPED_TRACE(band);
    Pick("CB_LoRa_RF_Band", band);
    TComboBox& list = *Form->CB_LoRa_DataRate;
    // The dropped-down width is read from the list itself; it must be at least the box's width and
    // at most 400.
    const int dropped = static_cast<int>(list.Perform(CB_GETDROPPEDWIDTH));
    EXPECT_GE(dropped, list.Width());
    EXPECT_LE(dropped, 400) << "no wider than the longest item needs";
  }
}

// The columns of the closed box's text area (its button left out), counted from the box's left.
std::vector<std::vector<TColor>> Text_Columns(const TBitmap& picture, const TRect& box) {
  std::vector<std::vector<TColor>> columns;
  // Two columns of border are left out on the left, and 22 on the right for the button; four rows
  // are left out at the top and bottom.
  for (int x = box.Left + 2; x < box.Right - 22; ++x) {
    std::vector<TColor>& column = columns.emplace_back();
    for (int y = box.Top + 4; y < box.Bottom - 4; ++y)
      column.push_back(ColorToRGB(picture.Pixel(x, y)));
  }
  return columns;
}

bool Inked(const std::vector<TColor>& column) {
  return std::any_of(column.begin(), column.end(), [](TColor c) {
    // A pixel counts as ink when its darkest channel is below 100.
    return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 100;
  });
}

// The TAB of a data rate is a column stop: the descriptions start at one place whether their
// number is followed by a TAB or a blank, and the closed box shows the item whole.
TEST_F(ParGenFormTest, TheDataRateItemsLineUpAtTheirTabAndShowWholeInTheClosedBox) {
  Form->Show();
  TComboBox& list = *Form->CB_LoRa_DataRate;
  auto picture = [&](int item) {
    // The focus goes elsewhere so the box is drawn without the focus highlight, and the LoRaWAN
    // panel is scrolled to the top of the view before rendering.
    EXPECT_TRUE(Headless::PickItem(*Form, "CB_LoRa_DataRate", item));
    Form->E_EthConn_Device_Name->SetFocus();
    Form->CPG->SetVertScrollPosition(Form->CP_LoRa->Top());
    return Text_Columns(Render(), Place(list));
  };

  // Two items with the same description start ("LoRa: SF7/..." after "5 -<TAB>" and "6 - "): past
  // their numbers the pictures agree for the whole common part.
  struct TPair {
    const char* Band;
    int Tabbed, Blank;
  };
  // Band and item pairs: Tabbed is an item with a TAB after its number, Blank one with a blank,
  // and both share the start of their description.
  for (const TPair& pair : {TPair{"EU868", 5, 6}, TPair{"KR920", 1, 0}, TPair{"IN865", 1, 0}}) {
    SCOPED_TRACE(pair.Band);
    Pick("CB_LoRa_RF_Band", pair.Band);
    const auto tabbed = picture(pair.Tabbed);
    const auto blank = picture(pair.Blank);
    ASSERT_EQ(tabbed.size(), blank.size());
    std::vector<int> differ;
    for (std::size_t x = 0; x < tabbed.size(); ++x)
      if (tabbed[x] != blank[x]) differ.push_back(static_cast<int>(x));
    ASSERT_FALSE(differ.empty()) << "the numbers differ";
    // The first run of adjacent differing columns covers the numbers.
    std::size_t number = 1;
    while (number < differ.size() && differ[number] == differ[number - 1] + 1)
      ++number;
    ASSERT_LT(number, differ.size()) << "the descriptions differ after \"SF\"";
    // The next difference must lie more than 40 columns past that run, so the shared text is drawn
    // in the same columns in both pictures.
    EXPECT_GT(differ[number] - differ[number - 1], 40)
        << "\" - LoRa: SF\" in the same place in both, from column " << differ[number - 1];
  }

  // Every item holding a TAB shows whole: a box wide enough for anything shows the same text.
  for (const char* band : {"AS923", "EU868", "KR920", "IN865", "US915"}) {
    Pick("CB_LoRa_RF_Band", band);
    for (int item = 0; item < list.Items().Count(); ++item) {
      // Only items with a TAB are checked here.
      if (list.Items().Strings(item).find('\t') == std::string::npos) continue;
      SCOPED_TRACE(std::string(band) + " " + list.Items().Strings(item));
      auto designed = picture(item);
      // The box is widened to 420 pixels to render the item, then put back at its designed bounds
      // of 191 and 238.
      list.SetBounds(14, list.Top(), 420, list.Height());
      auto wide = picture(item);
      list.SetBounds(191, list.Top(), 238, list.Height());
      ASSERT_GT(wide.size(), designed.size());
      ASSERT_TRUE(std::any_of(designed.begin(), designed.end(), Inked));
      // From three columns before the designed width onwards, the wide picture must hold no ink.
      EXPECT_FALSE(
          std::any_of(wide.begin() + static_cast<std::ptrdiff_t>(designed.size()) - 3, wide.end(), Inked))
          << "nothing of the text lies beyond the designed box's text area";
      wide.resize(designed.size());
      // Cut to the designed width, the wide picture must match the designed one column for column.
      EXPECT_TRUE(wide == designed);
    }
  }
}

TEST_F(ParGenFormTest, GreyedRowsLookGreyedAndTheMaximumPayloadLooksReadOnly) {
  Form->Show();
  EXPECT_TRUE(Tick_In_View(*Form, "CB_EthConn_En_DHCP_Cable", true));
  Form->E_EthConn_Device_Name->SetFocus();
  const TBitmap top = Render();
  auto caption = [&](const TControl& c) {
    const TRect r = Place(c);
    // The caption starts 18 pixels into the check box, past its square, and is clipped at column
    // 440.
    return Rect(r.Left + 18, r.Top, std::min(r.Right, 440), r.Bottom);
  };
  // The Wi-Fi DHCP box is always disabled; the DNS box below it is not.
  EXPECT_GT(Darkest(top, caption(*Form->CB_EthConn_En_DHCP_WiFi)), 90);
  EXPECT_LT(Darkest(top, caption(*Form->CB_EthConn_Enable_DNS)), 60);

  Form->CPG->SetVertScrollPosition(Form->CPG->VertScrollRange());
  const TBitmap picture = Render();
  EXPECT_GT(Darkest(picture, caption(*Form->CB_Ethernet_En_GAT)), 90) << "greyed by DHCP";

  auto inside = [&](const TControl& c) {
    const TRect r = Place(c);
    // A pixel 6 from the right edge at mid-height shows the box's background, not its text.
    return ColorToRGB(picture.Pixel(r.Right - 6, r.Top + r.Height() / 2));
  };
  for (const TEdit* e : {Form->E_Ethernet_IP[0], Form->E_Ethernet_SM[3], Form->E_Ethernet_GAT[1]})
    EXPECT_EQ(inside(*e), ColorToRGB(clBtnFace)) << e->Name();
  // The UDP port box stays enabled under DHCP and is drawn white.
  EXPECT_EQ(inside(*Form->E_Ethernet_UDP_Port), RGB(255, 255, 255));

  Form->CPG->SetVertScrollPosition(0);
  Form->CPG->SetVertScrollPosition(Form->CP_LoRa->Top());
  const TBitmap lora = Render();
  const TRect payload = Place(*Form->E_LoRa_Payload_Size);
  // The maximum payload box is drawn with the button face colour, like a greyed octet box.
  EXPECT_EQ(ColorToRGB(lora.Pixel(payload.Right - 6, payload.Top + payload.Height() / 2)),
            ColorToRGB(clBtnFace))
      << "Max Payload Size is read-only";
  const TRect join = Place(*Form->E_LoRa_JoinEUI);
  EXPECT_EQ(ColorToRGB(lora.Pixel(join.Right - 6, join.Top + join.Height() / 2)), RGB(255, 255, 255));
}

TEST_F(ParGenFormTest, TabbingToThePortBoxesScrollsThemIntoViewAndMarksTheFocus) {
  Form->Show();
  EXPECT_EQ(Form->CPG->VertScrollPosition(), 0);
  ASSERT_FALSE(InView(*Form->E_Ethernet_TCP_Port));
  // Starts on the last gateway octet, so each TAB moves one box along.
  Form->E_Ethernet_GAT[3]->SetFocus();
  for (TEdit* port : {Form->E_Ethernet_TCP_Port, Form->E_Ethernet_UDP_Port}) {
    // Each TAB must scroll the port box it reaches into view.
    EXPECT_TRUE(Headless::PressKey(*Form->ActiveControl(), VK_TAB));
    ASSERT_EQ(Form->ActiveControl(), port);
    EXPECT_TRUE(InView(*port)) << port->Name();
  }
  TBitmap picture = Render();
  const TRect udp = Place(*Form->E_Ethernet_UDP_Port);
  EXPECT_EQ(ColorToRGB(picture.Pixel(udp.Right - 6, udp.Top + udp.Height() / 2)), RGB(255, 255, 255))
      << "the box is in the picture";

  // A list shows its focus on the highlight, a check box with a frame around its caption.
  Form->CPG->SetVertScrollPosition(0);
  const TBitmap unfocused = Render();
  Form->CB_LoRa_RF_Band->SetFocus();
  EXPECT_TRUE(InView(*Form->CB_LoRa_RF_Band));
  picture = Render();
  const TRect band = Place(*Form->CB_LoRa_RF_Band);
  // 120 pixels into the band box lies inside its highlighted text.
  EXPECT_EQ(ColorToRGB(picture.Pixel(band.Left + 120, band.Top + band.Height() / 2)),
            ColorToRGB(clHighlight));
  Form->CPG->SetVertScrollPosition(0);
  Form->CB_EthConn_Enable_DNS->SetFocus();
  picture = Render();
  const TRect dns = Place(*Form->CB_EthConn_Enable_DNS);
  // Counts the pixels right of the check square that changed against the unfocused picture; more
  // than 40 shows a drawn focus frame.
  int marked = 0;
  for (int y = dns.Top; y < dns.Bottom; ++y)
    for (int x = dns.Left + 16; x < dns.Right; ++x)
      if (picture.Pixel(x, y) != unfocused.Pixel(x, y)) ++marked;
  EXPECT_GT(marked, 40);
}

TEST_F(ParGenFormTest, PastedKeysPassTheHexFilterAndBecomeCapitals) {
  Form->Show();
  // Pasted keys lose their dashes and the x, and letters become capitals; "0x26011bd" keeps 8
  // digits.
  const std::pair<const char*, std::string> cases[] = {
      {"26011bda", "26011BDA"},
      {"26-01-1b-da", "26011BDA"},
      {"0x26011bd", "026011BD"},
  };
  for (const auto& [pasted, kept] : cases) {
    SCOPED_TRACE(pasted);
    Form->E_LoRa_Device_Address->SetText("");
    Form->E_LoRa_Device_Address->SetFocus();
    Clipboard()->SetAsText(pasted);
    EXPECT_TRUE(Headless::PressKey(*Form->E_LoRa_Device_Address, 'V', ssCtrl));
    EXPECT_EQ(Form->E_LoRa_Device_Address->Text(), kept);
  }

  // An address pasted into the first octet box fills the boxes as typing it would.
  for (TEdit* octet : Form->E_Ethernet_IP)
    octet->SetText("");
  Form->E_Ethernet_IP[0]->SetFocus();
  Clipboard()->SetAsText("10.0.0.7");
  EXPECT_TRUE(Headless::PressKey(*Form->E_Ethernet_IP[0], 'V', ssCtrl));
  std::vector<std::string> octets;
  for (const TEdit* octet : Form->E_Ethernet_IP)
    octets.push_back(octet->Text());
  EXPECT_EQ(octets, (std::vector<std::string>{"10", "0", "0", "7"}));
  EXPECT_TRUE(Form->E_Ethernet_IP[3]->Focused());
}

TEST_F(ParGenFormTest, EveryShowingStartsAtTheFirstPanel) {
  ShowModalWith([this](TFParGen& f) {
    // Scrolls to the end in the first showing to show that the second one does not keep that
    // position.
    f.CPG->SetVertScrollPosition(f.CPG->VertScrollRange());
    EXPECT_GT(f.CPG->VertScrollPosition(), 0);
    EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
  });
  ShowModalWith([this](TFParGen& f) {
    EXPECT_EQ(f.CPG->VertScrollPosition(), 0);
    EXPECT_TRUE(InView(*f.E_EthConn_Device_Name)) << "panel 1 shows";
    EXPECT_TRUE(Headless::Click(f, "Btn_Cancel"));
  });
}

TEST_F(ParGenFormTest, RendersToAPicture) {
  Form->Show();
  Pick("CB_LoRa_RF_Band", "US915");
  const TBitmap picture = Render();
  // The picture matches the 460 by 700 client area.
  EXPECT_EQ(picture.Width(), 460);
  EXPECT_EQ(picture.Height(), 700);
  EXPECT_EQ(picture.Pixel(440, 60), RGB(248, 247, 237)) << "the title panel";
}

} // namespace
