/*
 * Drives the wireless scan engine against a scripted simulated gateway and checks the exact
 * command bytes it sends, the step it reaches and the result it ends with. Each test loads a radio
 * script, starts a scan with settings pointing at the fixture's gateway, and runs the fixture's
 * clock until a given step or the end. Telit scans are checked as text AT commands and RadioCrafts
 * scans as raw bytes. Key downloads, telegram decoding while listening, and refused starts are
 * also covered. Device notifications are collected through Record_Devices and only reach the test
 * after Ui.Run.
 */
#include "ScanFixture.h"
#include "SimulatedRadio.h"
#include "mbus/GatewayProtocol.h"

#include <string>

namespace {

// Turns one gateway request into a string byte for byte, so AT commands can be compared as text.
std::string Text_Of(const TGatewayBytes& b) {
  return std::string(b.begin(), b.end());
}

// Converts the whole request log in order, so a failing EXPECT_EQ prints readable command lists.
std::vector<std::string> Texts(const std::vector<TGatewayBytes>& requests) {
  std::vector<std::string> out;
  for (const auto& r : requests)
    out.push_back(Text_Of(r));
  return out;
}

// Configuration commands that surround the radio traffic: Enable and Type lead every scan log
// checked here, and Disable is the last request after a stop.
const std::string Enable = "Ormida_Enable_Configuration_Mode";
const std::string Type = "Ormida_Type_Radio_Module";
const std::string Disable = "Ormida_Disable_Configuration_Mode";

// Fixture for most scan tests: it adds a recorder of device notifications and a helper that puts
// devices straight into the wireless slave list.
class WirelessScan : public ::testing::Test, public TScanFixture {
public:
  WirelessScan() : TScanFixture("127.0.0.2", 0, "127.0.0.1") {}

  // Settings aimed at the simulated gateway; mode defaults to 5, and the tests pass 15 or 17 to
  // change it.
  TWirelessScanSettings Settings(int mode = 5) const {
    TWirelessScanSettings s;
    s.IP_COM = Gateway.Address();
    s.Port = Gateway.Port();
    s.wMBus_Mode = mode;
    return s;
  }
  // Each notification is checked to arrive on the test thread, which holds only if the engine
  // queues notifications for Ui.Run rather than calling back from its own thread.
  TWirelessProc Record_Devices() {
    return [this](int index, const std::optional<TSlave_wMBus>& device) {
      EXPECT_EQ(std::this_thread::get_id(), TestThread);
      Devices.emplace_back(index, device);
    };
  }
  int Add_Device(std::uint16_t manufacturer, std::int32_t address) {
    // The device is appended under the list lock, and its index, size minus one, is returned so
    // tests can insert a key for it; the first device added gets index 0.
    return List_Slave_wMBus().Locked([&](std::vector<TSlave_wMBus>& slaves) {
      TSlave_wMBus d;
      d.ALA_Manufacturer = manufacturer;
      d.ALA_Address = address;
      d.ALA_Version = 1;
      d.ALA_DeviceType = 7;
      slaves.push_back(d);
      return static_cast<int>(slaves.size()) - 1;
    });
  }

  // Notifications in arrival order: the list index and, in the full form, a copy of the device.
  std::vector<std::pair<int, std::optional<TSlave_wMBus>>> Devices;
};

// The Telit set-up expected for mode 5: escape with "+++", a run of ATS registers, then "ATO" to
// leave command mode.
const std::vector<std::string> Telit_T = {
    "+++",        "ATR\r",      "ATS400=5\r", "ATS401=0\r", "ATS402=191\r", "ATS420=0\r",
    "ATS421=0\r", "ATS422=3\r", "ATS430=5\r", "ATS431=5\r", "ATS440=0\r",   "ATS441=0\r",
    "ATS442=0\r", "ATS452=0\r", "ATS453=0\r", "ATS454=0\r", "ATO\r"};

// The first vector is taken by value and extended, so callers can pass brace lists without either
// one being changed.
template <class T> std::vector<T> Cat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(WirelessScan, TelitModeTListensThenStops) {
  Gateway.SetScript(Radio());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(5), Record_Devices()));
  // Step 134 is where the Telit scan stays while it listens; by then the whole set-up must have
  // been sent.
  ASSERT_TRUE(Run_To_Step(134));
  EXPECT_EQ(Texts(Gateway.Requests()), Cat({Enable, Type}, Telit_T));
  EXPECT_EQ(Engine->Radio_Module(), TRadioModule::rmTelit);
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
  // After a stop, the configuration mode is closed last, and the run ends with result 1 at step
  // 503.
  EXPECT_EQ(Texts(Gateway.Requests()).back(), Disable);
  EXPECT_EQ(Engine->Result(), 1);
  EXPECT_EQ(Engine->Step(), 503);
}

TEST_F(WirelessScan, TelitModeN1SkipsThreeCommands) {
  Gateway.SetScript(Radio());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(15), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(134));
  std::vector<std::string> expected;
  // Mode 15 leaves out the ATS421, ATS442 and ATS454 commands and writes 15 into ATS400; every
  // other command keeps its place.
  for (const std::string& c : Telit_T)
    if (c != "ATS421=0\r" && c != "ATS442=0\r" && c != "ATS454=0\r")
      expected.push_back(c == "ATS400=5\r" ? "ATS400=15\r" : c);
  EXPECT_EQ(Texts(Gateway.Requests()), Cat({Enable, Type}, expected));
  Engine->Abort_Scan();
  ASSERT_TRUE(Run_To_End());
}

TEST_F(WirelessScan, TelitAnswerWithOtherLineEndsFails) {
  TModuleOptions o;
  // The module's answer uses other line ends, so the engine must reject it right after "+++".
  o.Telit_Answer = "\r\nOK\r\n";
  Gateway.SetScript(Radio(o));
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), Record_Devices()));
  ASSERT_TRUE(Run_To_End());
  // The failed answer stops the set-up at once: only "+++" goes to the radio, then configuration
  // mode is closed, and the result is 2.
  EXPECT_EQ(Texts(Gateway.Requests()), (std::vector<std::string>{Enable, Type, "+++", Disable}));
  EXPECT_EQ(Engine->Result(), 2);
}

TEST_F(WirelessScan, TelitKeyDownload) {
  Gateway.SetScript(Radio());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(134));
  const int index = Add_Device(0x2C2D, 0x12345678);
  Aes128Key key;
  // Key bytes 240 to 255, so each one can be found again in the ATS470 to ATS485 commands.
  for (int i = 0; i < 16; ++i)
    key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(240 + i);
  // Requests are counted before the download so only the download's own commands are compared
  // later.
  const std::size_t before = Gateway.Requests().size();
  // An index one past the last device is refused, and the engine stays in its listening step.
  EXPECT_FALSE(Engine->Insert_Wireless_Key(index + 1, key)) << "outside the list";
  EXPECT_EQ(Engine->Step(), 134);
  ASSERT_TRUE(Engine->Insert_Wireless_Key(index, key));
  // The download is done once the engine is back at step 134 and has sent new requests.
  ASSERT_TRUE(Run_Until([&] { return Engine->Step() == 134 && Gateway.Requests().size() > before; }));
  const auto all = Texts(Gateway.Requests());
  // ATS461 to ATS468 carry the device identity from Add_Device in decimal: manufacturer 0x2C2D as
  // low byte 45 then 44, address 0x12345678 as 120, 86, 52, 18, then version 1 and type 7.
  std::vector<std::string> expected = {"+++",          "ATS461=45\r", "ATS462=44\r",
                                       "ATS463=120\r", "ATS464=86\r", "ATS465=52\r",
                                       "ATS466=18\r",  "ATS467=1\r",  "ATS468=7\r"};
  // Key byte i goes to register 470 + i, for example ATS470=240 and ATS485=255.
  for (int i = 0; i < 16; ++i)
    expected.push_back("ATS" + std::to_string(470 + i) + "=" + std::to_string(240 + i) + "\r");
  expected.push_back("ATS460=5\r");
  expected.push_back("ATO\r");
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
  // A successful download also marks the device in the list as keyed and stores the key.
  const auto device = List_Slave_wMBus().SnapshotAt(index);
  EXPECT_TRUE(device->Enable_Key);
  EXPECT_EQ(device->Key, key);
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
}

TEST_F(WirelessScan, StopDuringAKeyDownloadEndsTheScanAndTheKeyStays) {
  Gateway.SetScript(Radio());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(134));
  const int index = Add_Device(0x2C2D, 0x12345678);
  // Only the first three key bytes are set; the rest are value-initialised to zero.
  const Aes128Key key{1, 2, 3};
  ASSERT_TRUE(Engine->Insert_Wireless_Key(index, key));
  // Step 206 is reached during the download, so the stop below arrives while the download is under
  // way.
  ASSERT_TRUE(Run_To_Step(206));
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
  EXPECT_EQ(Texts(Gateway.Requests()).back(), Disable);
  EXPECT_FALSE(Engine->StopScan());
  // Stopping in the middle of the download leaves the key already written into the device entry.
  EXPECT_TRUE(List_Slave_wMBus().SnapshotAt(index).value().Enable_Key);
  EXPECT_EQ(List_Slave_wMBus().SnapshotAt(index).value().Key, key);
}

// A RadioCrafts set-up sends single-byte commands and then clears all 64 key entries of the
// module.
TEST_F(WirelessScan, RadioCraftsSetUpErasesEveryKeyEntry) {
  TModuleOptions o;
  o.RadioCrafts = true;
  Gateway.SetScript(Radio(o));
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(15), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(320));
  const auto requests = Gateway.Requests();
  EXPECT_EQ(Engine->Radio_Module(), TRadioModule::rmRadioCrafts);
  // Requests 0 and 1 are Enable and Type, 2 to 6 are the set-up, and entry clearing starts at
  // request 7.
  ASSERT_GE(requests.size(), 9u);
  EXPECT_EQ(requests[2], Hex("00"));
  EXPECT_EQ(requests[3], Hex("30"));
  EXPECT_EQ(requests[4], Hex("4D"));
  EXPECT_EQ(requests[5], Build_RadioCrafts_Config(15));
  EXPECT_EQ(requests[6], Hex("FF"));
  // Entries 1 to 64, each: B, its number, eight zero bytes.
  std::vector<int> erased;
  // Each entry takes three requests; with 64 entries the last one starts at 7 + 63 * 3 = 196, and
  // the closing single byte at 199 is left out because 199 + 2 is not below the size of 200.
  for (std::size_t i = 7; i + 2 < requests.size(); i += 3) {
    ASSERT_EQ(requests[i], Hex("42"));
    // The entry number is the first byte of the second request, and it must run from 1 to 64 in
    // order.
    erased.push_back(requests[i + 1].at(0));
    EXPECT_EQ(requests[i + 2], TGatewayBytes(8, 0));
  }
  std::vector<int> all(64);
  for (int i = 0; i < 64; ++i)
    all[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(erased, all);
  EXPECT_EQ(requests.back(), Hex("58"));
  Engine->Abort_Scan();
  ASSERT_TRUE(Run_To_End());
  EXPECT_EQ(Engine->Result(), 1);
}

TEST(WirelessScanCases, RadioCraftsMemoryRead) {
  // A module whose memory is 257 bytes reaches the listening step 320 with result 1; one of 256
  // bytes ends the scan early with result 2.
  for (std::size_t size : {257u, 256u}) {
    SCOPED_TRACE(size);
    TScanFixture f("127.0.0.2", 0, "127.0.0.1");
    TModuleOptions o;
    o.RadioCrafts = true;
    o.Memory_Size = size;
    f.Gateway.SetScript(Radio(o));
    TWirelessScanSettings s;
    s.IP_COM = f.Gateway.Address();
    s.Port = f.Gateway.Port();
    ASSERT_TRUE(f.Engine->Start_Scan_Wireless(s, {}));
    // The wait stops at whichever comes first, the listening step or the end of the scan, so the
    // failing size doesn't hang the loop.
    ASSERT_TRUE(f.Run_Until([&] { return f.Engine->Step() == 320 || !f.Engine->InScan(); }));
    EXPECT_EQ(f.Engine->Step() == 320, size == 257);
    EXPECT_EQ(f.Engine->Result(), size == 257 ? 1 : 2);
    f.Engine->Abort_Scan();
    ASSERT_TRUE(f.Run_To_End());
  }
}

TEST_F(WirelessScan, RadioCraftsKeysTheSixtyFifthIsRefused) {
  TModuleOptions o;
  o.RadioCrafts = true;
  Gateway.SetScript(Radio(o));
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(320));
  // 65 devices, one more than the 64 key entries, with addresses 0x12345600 to 0x12345640.
  for (int i = 0; i < 65; ++i)
    Add_Device(0x2C2D, 0x12345600 + i);
  const Aes128Key key{9};
  const std::size_t before = Gateway.Requests().size();
  // Only the first insert starts a download; the ones after it return false while the engine is
  // away from step 320.
  ASSERT_TRUE(Engine->Insert_Wireless_Key(0, key));
  // Outside listening the entries are given all the same, up to the 64th.
  for (int i = 1; i < 64; ++i)
    EXPECT_FALSE(Engine->Insert_Wireless_Key(i, key));
  ASSERT_TRUE(Run_Until([&] { return Engine->Step() == 320 && Gateway.Requests().size() > before; }));
  const auto requests = Gateway.Requests();
  const std::vector<TGatewayBytes> download(requests.begin() + static_cast<std::ptrdiff_t>(before),
                                            requests.end());
  TGatewayBytes keyBytes(key.begin(), key.end());
  // The entry is set from the device identity in byte order: address 0x12345600 as 00 56 34 12,
  // manufacturer 2D 2C, version 01 and type 07, then the key itself.
  EXPECT_EQ(download, (std::vector<TGatewayBytes>{Hex("00"), Hex("42"), Hex("01"),
                                                  Hex("00 56 34 12 2D 2C 01 07"), Hex("4B"), Hex("01"),
                                                  keyBytes, Hex("41"), Hex("01"), Hex("00 40"), Hex("58")}));
  // Listening again, the 65th device gets no entry and the step stays.
  EXPECT_FALSE(Engine->Insert_Wireless_Key(64, key));
  EXPECT_EQ(Engine->Step(), 320);
  // Devices 0 to 63 hold entries 1 to 64, so the 64th device has entry 64 and the 65th stays at -1
  // without a key.
  EXPECT_EQ(List_Slave_wMBus().SnapshotAt(63).value().RadioCrafts_Ind_Tab_Decript, 64);
  EXPECT_EQ(List_Slave_wMBus().SnapshotAt(64).value().RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_FALSE(List_Slave_wMBus().SnapshotAt(64).value().Enable_Key);
  // Indexes below 0 or past the last device are refused as well.
  EXPECT_FALSE(Engine->Insert_Wireless_Key(-1, key));
  EXPECT_FALSE(Engine->Insert_Wireless_Key(65, key));
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
}

TEST_F(WirelessScan, TelegramsWhileListeningLandInTheListAndNotifyInOrder) {
  Gateway.SetScript(Radio());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), Record_Devices()));
  ASSERT_TRUE(Run_To_Step(134));
  const char* const telegrams[] = {telegrams::T1, telegrams::T2, telegrams::T3, telegrams::T4, telegrams::T5};
  // A separate list decodes the same datagrams, giving the indexes and record counts the engine's
  // notifications must match.
  TWirelessSlaveList reference;
  std::vector<std::pair<int, TSlave_wMBus>> expected;
  for (const char* t : telegrams) {
    // Each telegram is wrapped in Telit framing before it is pushed, as the gateway would deliver
    // it.
    const TBytes datagram = Telit(Hex(t));
    Gateway.Push(datagram);
    Decode_Wireless_Telegram(datagram, TRadioModule::rmTelit, reference,
                             [&](int index, const TSlave_wMBus& d) { expected.emplace_back(index, d); });
  }
  // A datagram whose length disagrees with its first byte is dropped, and is no answer either.
  Gateway.Push(Hex("05 01 02"));
  // Settle lets the engine take in every pushed datagram; Ui.Run then delivers the queued
  // notifications on this thread.
  ASSERT_TRUE(Settle());
  Ui.Run();
  // The short datagram adds no notification, so the counts agree only if it was dropped.
  ASSERT_EQ(Devices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Devices[i].first, expected[i].first);
    ASSERT_TRUE(Devices[i].second.has_value());
    EXPECT_EQ(Devices[i].second->ALA_Address, expected[i].second.ALA_Address);
    EXPECT_EQ(Devices[i].second->List_Var.size(), expected[i].second.List_Var.size());
  }
  EXPECT_EQ(List_Slave_wMBus().Count(), reference.Count());
  // Incoming telegrams don't move the engine off its listening step.
  EXPECT_EQ(Engine->Step(), 134);
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
}

TEST_F(WirelessScan, PortZeroAndASecondStartAreRefused) {
  Gateway.SetScript(Radio());
  TWirelessScanSettings s = Settings();
  // A port of 0 is refused before a scan starts.
  s.Port = 0;
  EXPECT_FALSE(Engine->Start_Scan_Wireless(s, {}));
  EXPECT_FALSE(Engine->InScan());
  ASSERT_TRUE(Engine->Start_Scan_Wireless(Settings(), {}));
  // While one scan runs, both a second wireless start and a wired start are refused.
  EXPECT_FALSE(Engine->Start_Scan_Wireless(Settings(17), {}));
  EXPECT_FALSE(Engine->Start_Scan(Wired(), {}));
  ASSERT_TRUE(Run_To_Step(134));
  // Request 4 follows Enable, Type, "+++" and "ATR", and it still shows mode 5, so the refused
  // start with mode 17 changed nothing.
  EXPECT_EQ(Texts(Gateway.Requests()).at(4), "ATS400=5\r");
  Engine->Abort_Scan();
  ASSERT_TRUE(Run_To_End());
}

} // namespace

namespace {

TEST_F(WirelessScan, ShortFormNotifiesTheIndexAlone) {
  Gateway.SetScript(Radio());
  TWirelessScanSettings s = Settings();
  // With FromDLL set, notifications carry only the index, and the device is given as nullopt.
  s.FromDLL = true;
  ASSERT_TRUE(Engine->Start_Scan_Wireless(s, Record_Devices()));
  ASSERT_TRUE(Run_To_Step(134));
  Gateway.Push(Telit(Hex(telegrams::T2)));
  ASSERT_TRUE(Settle());
  Ui.Run();
  ASSERT_EQ(Devices.size(), 1u);
  // T2 is the first device in an empty list, so its index is 0.
  EXPECT_EQ(Devices[0].first, 0);
  EXPECT_FALSE(Devices[0].second.has_value());
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
}

} // namespace

namespace {

TEST_F(WirelessScan, OverSerialTheScanWaitsInItsFirstStepUntilStopped) {
  TWirelessScanSettings s = Settings();
  // A serial link on COM1 instead of the network gateway.
  s.SelHard = TSelectHard::shSerial;
  s.IP_COM = "COM1";
  ASSERT_TRUE(Engine->Start_Scan_Wireless(s, Record_Devices()));
  // Fifty wake-ups of the clock give the scan many chances to move on.
  for (int turn = 0; turn < 50; ++turn) {
    ASSERT_TRUE(Settle());
    Clock.AdvanceToNextWake();
  }
  // Over serial the scan never leaves step 0 and sends nothing to the gateway, yet a stop still
  // ends it at step 503.
  EXPECT_EQ(Engine->Step(), 0);
  EXPECT_TRUE(Gateway.Requests().empty());
  Engine->Stop_Scan();
  ASSERT_TRUE(Run_To_End());
  EXPECT_EQ(Engine->Step(), 503);
  EXPECT_TRUE(Gateway.Requests().empty());
}

} // namespace
