// The Scan & Decode window listening to the radio: an encrypted device's row, its key entered and
// downloaded to the module, the next telegram readable, a record unticked, and the wireless save.
#include "ScanDecodeFixture.h"
#include "SimulatedRadio.h"
#include "tree/StringTree.h"

namespace {

// Helpers for the wireless tests: the window opened and set to listen on the gateway's port,
// telegrams pushed and settled into the grid, and the requests sent after a given point.
class ScanDecodeWireless : public TScanDecodeTest {
protected:
  // One port number at both ends: the gateway on 127.0.0.2, the engine bound to 127.0.0.1.
  ScanDecodeWireless() : TScanDecodeTest("127.0.0.2", "127.0.0.1") {}

  // Method index 1 with Move_Object_Type_Form brings up the wireless controls; the port box takes
  // the gateway's port, and the tests later wait for step 134 again after each key download.
  void Start() {
    Open(1);
    Form->CB_ScanMethod->SetItemIndex(1);
    Form->Move_Object_Type_Form();
    Form->E_Port->SetText(std::to_string(Gateway.Port()));
    Form->Btn_StartScan->Click();
    ASSERT_EQ(Form->Face(), 4);
    ASSERT_TRUE(Run_Until([&] { return Engine().Step() == 134; }));
  }
  // Settle lets the datagram arrive and the engine take it; ProcessMessages then runs the queued
  // window calls so the grid reflects the telegram before the caller checks it.
  void Push(const char* telegram) {
    Gateway.Push(Telit(Hex(telegram)));
    ASSERT_TRUE(Settle());
    Application->ProcessMessages();
  }
  // Copies every request from index from onward as a string, so the AT commands can be compared as
  // text.
  std::vector<std::string> Requests_Since(std::size_t from) {
    std::vector<std::string> out;
    const auto all = Gateway.Requests();
    for (std::size_t i = from; i < all.size(); ++i)
      out.emplace_back(all[i].begin(), all[i].end());
    return out;
  }
};

TEST_F(ScanDecodeWireless, EncryptedDeviceKeyDownloadReadableTelegramAndSave) {
  Gateway.SetScript(Radio());
  Start();

  Push(telegrams::T1);
  // Two rows: the header row and one row for the device.
  ASSERT_EQ(Form->Wireless_Row_Count(), 2);
  EXPECT_EQ(Form->Wireless_Cell(0, 1).Text, "1");
  EXPECT_EQ(Form->Wireless_Cell(8, 1).Text, "12345678");
  // Columns 1 to 12 are drawn light red, and image 0 in column 12 marks the telegram as encrypted.
  for (int c = 1; c <= 12; ++c)
    EXPECT_EQ(Form->Wireless_Cell(c, 1).Color, RGB(0xFF, 0xBB, 0xB9)) << c;
  EXPECT_EQ(Form->Wireless_Cell(12, 1).Image, 0) << "encrypted";

  // The key dialog: the key typed in small letters goes to the module.
  const std::size_t before = Gateway.Requests().size();
  Headless::OnNextModal([](TForm& dialog) {
    Headless::TypeText(dialog, "E_Key", "0102030405060708090a0b0c0d0e0f11");
    Headless::Click(dialog, "Btn_OK");
  });
  Form->ASG_WirelessDblClickCell(nullptr, 1, 3);
  // Done once the engine is back at step 134 and at least one request has gone out since the
  // double click.
  ASSERT_TRUE(Run_Until([&] { return Engine().Step() == 134 && Gateway.Requests().size() > before; }));
  const std::vector<std::string> sent = Requests_Since(before);
  ASSERT_GE(sent.size(), 10u);
  EXPECT_EQ(sent[0], "+++");
  // 0x93 is sent as its decimal 147; the 16 key bytes go to registers 470 to 485, so sent[9]
  // carries 0x01 and sent[24], 15 commands later, carries 0x11, which is 17.
  EXPECT_EQ(sent[1], "ATS461=" + std::to_string(0x93) + "\r");
  EXPECT_EQ(sent[9], "ATS470=1\r") << "the first key byte";
  EXPECT_EQ(sent[24], "ATS485=17\r") << "the last key byte";
  EXPECT_EQ(sent.back(), "ATO\r");
  const auto device = List_Slave_wMBus().SnapshotAt(0);
  ASSERT_TRUE(device);
  // The download also sets Enable_Key on the device in the wireless slave list.
  EXPECT_TRUE(device->Enable_Key);

  // The module now passes the telegram on decrypted: the row turns green.
  Push(telegrams::T3);
  EXPECT_EQ(Form->Wireless_Row_Count(), 2) << "one row per device";
  // Light green A8FFA8 and image 1 replace the red and image 0 once the telegram reads.
  EXPECT_EQ(Form->Wireless_Cell(3, 1).Color, RGB(0xA8, 0xFF, 0xA8));
  EXPECT_EQ(Form->Wireless_Cell(12, 1).Image, 1);

  // Stopping leads to face 5, where the devices can be clicked and saved.
  Form->Btn_StopScan->Click();
  ASSERT_TRUE(Run_To_Face(5));

  // Clicking row 1 fills VST_Wireless with that device alone.
  Form->ASG_WirelessClickCell(nullptr, 1, 1);
  TNodeStringTree* tree = Form->VST_Wireless;
  ASSERT_EQ(tree->RootNodeCount(), 1u);
  PVNode slave = tree->GetFirst();
  EXPECT_EQ(tree->Text(slave, NoColumn).substr(0, 44), "Manufacturer = ELS - Address = 12345678 - Ve");
  EXPECT_EQ(tree->CheckState(slave), csCheckedNormal);
  ASSERT_EQ(tree->ChildCount(slave), 18u) << "two fillers, three records, thirteen fillers";
  PVNode filler = tree->GetFirstChild(slave);
  EXPECT_EQ(tree->Text(filler, NoColumn), "Idle Filler");
  EXPECT_EQ(tree->ChildCount(filler), 12u) << "a filler keeps its detail lines";
  // The tree index and the List_Var index match, fillers included: volume is child 2 and errors
  // child 4, so unticking child 4 clears List_Var[4].Enable.
  PVNode volume = tree->GetNextSibling(tree->GetNextSibling(filler));
  EXPECT_EQ(tree->Text(volume, NoColumn).substr(0, 8), "Value = ");
  PVNode errors = tree->GetNextSibling(tree->GetNextSibling(volume));
  tree->SetCheckState(errors, csUncheckedNormal);
  EXPECT_FALSE(List_Slave_wMBus().SnapshotAt(0).value().List_Var[4].Enable) << "written back to the list";
  EXPECT_TRUE(List_Slave_wMBus().SnapshotAt(0).value().List_Var[2].Enable);

  TMessageResponder saved({mrOk});
  Form->Btn_SaveConf->Click();
  EXPECT_EQ(saved.Texts(), std::vector<std::string>{Lang_Text(2130)});
  const std::string file = Dir.Read("M_Bus.xml");
  // 305419896 is 0x12345678 in decimal; the manufacturer id 5523 and the key enabled flag are
  // written with it.
  EXPECT_NE(file.find("MBus_Type=\"0\" wMBus_ManID=\"5523\" wMBus_Add=\"305419896\" wMBus_Ver=\"51\" "
                      "wMBus_DevType=\"3\" wMBus_En_Key=\"1\" wMBus_Key_1=\"1\""),
            std::string::npos)
      << file;
  // Positions 1 and 2 are fillers and left out; 3 and 4 stay enabled and 5 is the unticked record.
  EXPECT_EQ(file.find("Position=\"1\""), std::string::npos) << "fillers are not written";
  EXPECT_NE(file.find("<Variabile Enable=\"1\" Position=\"3\""), std::string::npos);
  EXPECT_NE(file.find("<Variabile Enable=\"1\" Position=\"4\""), std::string::npos);
  EXPECT_NE(file.find("<Variabile Enable=\"0\" Position=\"5\""), std::string::npos) << "the unticked record";
}

TEST_F(ScanDecodeWireless, ADeviceHeardAgainKeepsItsRowAndHeaderClicksDoNothing) {
  Gateway.SetScript(Radio());
  Start();
  // The same device heard three times still occupies a single row.
  Push(telegrams::T2);
  Push(telegrams::T2);
  Push(telegrams::T2);
  EXPECT_EQ(Form->Wireless_Row_Count(), 2);
  EXPECT_EQ(Form->Wireless_Cell(12, 1).Image, 1);
  // Neither click builds a tree, so VST_Wireless stays empty.
  Form->ASG_WirelessClickCell(nullptr, 0, 1);
  Form->ASG_WirelessClickCell(nullptr, 2, 1);
  EXPECT_EQ(Form->VST_Wireless->RootNodeCount(), 0u);
  Form->ASG_WirelessDblClickCell(nullptr, 1, 1); // not encrypted: no dialog
  Form->Btn_AbortScan->Click();
  ASSERT_TRUE(Run_To_Face(5));
}

TEST_F(ScanDecodeWireless, AnEncryptedDeviceIsMarkedInTheTreeAndItsLongHeaderTelegramIsDecryptedHere) {
  Gateway.SetScript(Radio());
  Start();
  Push(telegrams::T1);
  Form->ASG_WirelessClickCell(nullptr, 1, 1);
  TNodeStringTree* tree = Form->VST_Wireless;
  ASSERT_EQ(tree->RootNodeCount(), 1u);
  const std::string caption = tree->Text(tree->GetFirst(), NoColumn);
  // The marker " - CRIPTED!!" is 12 characters long, so the last 12 of the caption are compared.
  EXPECT_EQ(caption.substr(caption.size() - 12), " - CRIPTED!!");
  // Ticking the slave's node writes its Enable back to the wireless list each way.
  tree->SetCheckState(tree->GetFirst(), csUncheckedNormal);
  EXPECT_FALSE(List_Slave_wMBus().SnapshotAt(0).value().Enable) << "the slave unticked";
  tree->SetCheckState(tree->GetFirst(), csCheckedNormal);
  EXPECT_TRUE(List_Slave_wMBus().SnapshotAt(0).value().Enable);

  Headless::OnNextModal([](TForm& dialog) {
    // KeyT1 is the key that belongs to telegram T1's device, used below to read T4.
    Headless::TypeText(dialog, "E_Key", telegrams::KeyT1);
    Headless::Click(dialog, "Btn_OK");
  });
  const std::size_t before = Gateway.Requests().size();
  Form->ASG_WirelessDblClickCell(nullptr, 1, 3);
  ASSERT_TRUE(Run_Until([&] { return Engine().Step() == 134 && Gateway.Requests().size() > before; }));

  // Still encrypted on the air, with the long header: decrypted with the key given.
  Push(telegrams::T4);
  EXPECT_EQ(Form->Wireless_Row_Count(), 2);
  EXPECT_EQ(Form->Wireless_Cell(3, 1).Color, RGB(0xA8, 0xFF, 0xA8));
  EXPECT_EQ(Form->Wireless_Cell(12, 1).Image, 1);
  Form->ASG_WirelessClickCell(nullptr, 1, 1);
  PVNode slave = tree->GetFirst();
  ASSERT_NE(slave, nullptr);
  EXPECT_EQ(tree->Text(slave, NoColumn).find("CRIPTED"), std::string::npos);
  // The third child of the slave, past the two fillers, is the first record.
  PVNode volume = tree->GetNextSibling(tree->GetNextSibling(tree->GetFirstChild(slave)));
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(tree->Text(volume, NoColumn).substr(0, 8), "Value = ");
  Form->Btn_AbortScan->Click();
  ASSERT_TRUE(Run_To_Face(5));
}

} // namespace
