/*
 * Checks Decode_Wireless_Telegram on its own: how wireless M-Bus datagrams in Telit or RadioCrafts
 * framing create or update devices in a TWirelessSlaveList and report them through a callback. The
 * fixture keeps the list, records each notification, and enters keys as the window would, so tests
 * can decode a telegram, add a key and decode it again. Decryption is tested for modes 5 and 7,
 * including ciphertext built here with the project's AES and a mode-7 key derived by CMAC. Further
 * tests cover header layouts, application addresses, signal strength, malformed or cut datagrams,
 * and hex parsing. A fixed wall clock makes the device timestamps predictable.
 */
#include "mbus/Aes128.h"
#include "mbus/AesCbc.h"
#include "mbus/AesCmac.h"
#include "mbus/WirelessTelegram.h"

#include "MBusTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Parses a hex string and keeps its first 16 bytes as a key; the string must hold at least 16
// bytes.
Aes128Key Key(const char* hex) {
  const TBytes b = Hex(hex);
  Aes128Key k{};
  std::copy_n(b.begin(), 16, k.begin());
  return k;
}

// The wireless list, a record of the notifications and the key entry of the window.
class WirelessTelegram : public ::testing::Test {
protected:
  // Decodes into the fixture's list and returns the device index, or -1 when the datagram is
  // dropped; every reported device is recorded with a copy.
  int Decode(const TBytes& datagram, TRadioModule module = TRadioModule::rmTelit) {
    return Decode_Wireless_Telegram(datagram, module, List, [this](int index, const TSlave_wMBus& slave) {
      Notified.emplace_back(index, slave);
    });
  }
  void EnterKey(int index, const char* hex) {
    List.Locked([&](std::vector<TSlave_wMBus>& slaves) {
      slaves[static_cast<std::size_t>(index)].Key = Key(hex);
      slaves[static_cast<std::size_t>(index)].Enable_Key = true;
    });
  }
  // A copy of the device at the index, or a default device when there is none, so checks can run
  // on missing entries.
  TSlave_wMBus Slave(int index) const { return List.SnapshotAt(index).value_or(TSlave_wMBus{}); }

  // The records of the plain example telegram: three real ones among fifteen fillers.
  static void ExpectT2Records(const TSlave_wMBus& s) {
    // The plain T2 records: 18 in all, of which only the three marked Real_Wireless_Var hold data.
    ASSERT_EQ(s.List_Var.size(), 18u);
    std::vector<const TVariable_MBus*> real;
    for (const TVariable_MBus& r : s.List_Var)
      if (r.Real_Wireless_Var) real.push_back(&r);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[0]->Desc_Type_Data, "Volume m3");
    EXPECT_EQ(real[0]->ValueStr, "28504.27");
    EXPECT_EQ(real[1]->Desc_Type_Data, "Time Point Date and Time (Type F)");
    EXPECT_EQ(real[1]->ValueStr, "31/05/08 23:50");
    EXPECT_EQ(real[2]->Desc_Type_Data, "Error Flag (Binary)");
    EXPECT_EQ(real[2]->Type_Data_Vife, 18);
    EXPECT_EQ(real[2]->ValueStr, "0");
  }

  // A fixed clock, so DateTime of a new device equals TFixedWallClock::Moment, and moving
  // Fake.Local moves it.
  TFixedWallClock Clock;
  TScopedSettings Settings;
  TWirelessSlaveList List;
  std::vector<std::pair<int, TSlave_wMBus>> Notified;
};

} // namespace

TEST_F(WirelessTelegram, FirstTelegramCreatesTheDevice) {
  ASSERT_EQ(Decode(Telit(Hex(telegrams::T1))), 0);
  const TSlave_wMBus s = Slave(0);
  EXPECT_EQ(s.ALA_Manu_str, "ELS");
  EXPECT_EQ(s.LLA_Manu_str, "ELS");
  EXPECT_EQ(s.ALA_Address, 0x12345678);
  EXPECT_EQ(s.ALA_Version, 0x33);
  EXPECT_EQ(s.ALA_DeviceType, 3);
  EXPECT_EQ(s.Message_Type, 0x44);
  EXPECT_EQ(s.RSSI, -82);
  EXPECT_EQ(s.RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_DOUBLE_EQ(s.DateTime, TFixedWallClock::Moment);
  EXPECT_TRUE(s.Cripted);
  EXPECT_TRUE(s.List_Var.empty());
  EXPECT_TRUE(s.Enable);
  EXPECT_FALSE(s.Enable_Key);
  ASSERT_EQ(Notified.size(), 1u);
  EXPECT_EQ(Notified[0].first, 0);
  EXPECT_EQ(Notified[0].second.ALA_Address, 0x12345678);
}

// Each case starts from an empty list and decodes its telegrams into index 0; a step may enter a
// key first, and then checks the encryption flag and the records.
TEST_F(WirelessTelegram, PublicTelegramsInSequence) {
  struct TStep {
    const char* Telegram;
    const char* Key; // entered before this telegram; nullptr for none
    bool Cripted;
    bool T2Records;
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
  };
  const TCase cases[] = {
      {"T1: mode 5 in a short header is the module's to decrypt",
       {{telegrams::T1, nullptr, true, false}, {telegrams::T1, telegrams::KeyT1, true, false}}},
      {"T2: plain", {{telegrams::T2, nullptr, false, true}}},
      {"T3: mode 5 already decrypted", {{telegrams::T3, nullptr, false, true}}},
      {"T4: mode 5 behind the extended link layer",
       {{telegrams::T4, nullptr, true, false}, {telegrams::T4, telegrams::KeyT1, false, true}}},
      {"T4 with a wrong key",
       {{telegrams::T4, nullptr, true, false}, {telegrams::T4, telegrams::KeyT5, true, false}}},
      {"T5: mode 7", {{telegrams::T5, nullptr, true, false}, {telegrams::T5, telegrams::KeyT5, false, true}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    List.Clear();
    for (const TStep& step : c.Steps) {
      if (step.Key) EnterKey(0, step.Key);
      ASSERT_EQ(Decode(Telit(Hex(step.Telegram))), 0);
      const TSlave_wMBus s = Slave(0);
      EXPECT_EQ(s.Cripted, step.Cripted);
      if (step.T2Records)
        ExpectT2Records(s);
      else
        EXPECT_TRUE(s.List_Var.empty());
    }
    // Repeated telegrams of one meter never add a second device.
    EXPECT_EQ(List.Count(), 1);
  }
}

namespace {

// CBC encryption with the project's own block cipher, for telegrams of chosen ciphertext.
TBytes CbcEncrypt(const TBytes& plain, const Aes128Key& key, AesBlock chain) {
  // Plain CBC over whole blocks, the plaintext length taken to be a multiple of 16: each block is
  // XORed with the previous ciphertext, starting from the given chain value, then encrypted.
  const Aes128Schedule schedule = Aes128KeySchedule(key);
  TBytes out;
  for (std::size_t at = 0; at < plain.size(); at += 16) {
    AesBlock block;
    for (std::size_t i = 0; i < 16; ++i)
      block[i] = static_cast<std::uint8_t>(plain[at + i] ^ chain[i]);
    chain = Aes128EncryptBlock(block, schedule);
    out.insert(out.end(), chain.begin(), chain.end());
  }
  return out;
}

// A mode-5 telegram behind the extended link layer whose ciphertext starts with the two given
// bytes: the meter address is searched until the initial vector gives them.
TBytes Mode5TelegramStartingWith(std::uint8_t first, std::uint8_t second, const Aes128Key& key) {
  // 32 bytes of plaintext, two blocks, which start with two 0x2F fillers and hold the volume
  // record found later as 28504.27.
  const TBytes plain = Hex("2F2F 0C14 27048502 02FD17 0000 2F2F2F 2F2F2F2F2F2F2F2F2F2F2F2F2F2F2F2F");
  // L is 0x31 = 49, since the head of 18 bytes plus 32 bytes of ciphertext make 50; bytes 4 to 7
  // hold the address and are overwritten on each try.
  TBytes head = Hex("31 44 9315 00000000 33 03 8C 20 2A 7A 2A 00 20 25");
  for (std::uint32_t address = 0;; ++address) {
    for (int i = 0; i < 4; ++i)
      head[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(address >> (8 * i));
    AesBlock iv;
    // The initial vector is head bytes 2 to 9 followed by eight copies of byte 14.
    for (int i = 0; i < 8; ++i)
      iv[static_cast<std::size_t>(i)] = head[static_cast<std::size_t>(2 + i)];
    for (int i = 8; i < 16; ++i)
      iv[static_cast<std::size_t>(i)] = head[14];
    const TBytes cipher = CbcEncrypt(plain, key, iv);
    // The loop has no bound and ends only once the first two ciphertext bytes match; each address
    // gives new ciphertext.
    if (cipher[0] == first && cipher[1] == second) return Join(head, cipher);
  }
}

} // namespace

// Without a key the telegram must count as encrypted, and with the key it is decrypted, even when
// ciphertext happens to begin with one 0x2F.
TEST_F(WirelessTelegram, Mode5CiphertextStartingWithOneFillerByteIsDecrypted) {
  struct TCase {
    std::uint8_t First, Second;
  };
  // One 0x2F at the start of ciphertext is chance, not plain data.
  for (const TCase c : {TCase{0x2F, 0x05}, TCase{0x05, 0x2F}}) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.First} << " " << int{c.Second});
    List.Clear();
    const TBytes telegram = Mode5TelegramStartingWith(c.First, c.Second, Key(telegrams::KeyT1));
    ASSERT_EQ(Decode(Telit(telegram)), 0);
    EXPECT_TRUE(Slave(0).Cripted);
    EnterKey(0, telegrams::KeyT1);
    ASSERT_EQ(Decode(Telit(telegram)), 0);
    const TSlave_wMBus s = Slave(0);
    EXPECT_FALSE(s.Cripted);
    const auto real = std::find_if(s.List_Var.begin(), s.List_Var.end(),
                                   [](const TVariable_MBus& v) { return v.Real_Wireless_Var; });
    ASSERT_NE(real, s.List_Var.end());
    EXPECT_EQ(real->Desc_Type_Data, "Volume m3");
    EXPECT_EQ(real->ValueStr, "28504.27");
  }
}

TEST_F(WirelessTelegram, Mode7DerivesItsKeyFromCounterAndAddress) {
  // Message: 00, counter B3 0A 00 00, identification 78 56 34 12, then 07 x 7.
  TMemoryStream message;
  LoadBytes(message, Hex("00 B30A0000 78563412 07070707070707"));
  AesBlock derived;
  // The derived 16-byte key is the CMAC of the message under KeyT5; the expected tag is fixed.
  CmacTag(message, 16, Key(telegrams::KeyT5), derived);
  EXPECT_EQ(TBytes(derived.begin(), derived.end()), Hex("eccf39d475d730b8284fdfdc1995d52f"));
}

// A later telegram that fails to decrypt under a wrong key must leave the device's records, signal
// strength and timestamp as the last good telegram set them.
TEST_F(WirelessTelegram, Mode7WithAWrongKeyLeavesTheDeviceAsItWas) {
  ASSERT_EQ(Decode(Telit(Hex(telegrams::T5))), 0);
  EnterKey(0, telegrams::KeyT5);
  // Signal byte 0x40 here and 0x60 below, so a changed RSSI would show the failed telegram had
  // been applied.
  ASSERT_EQ(Decode(Telit(Hex(telegrams::T5), 0x40)), 0);
  const TSlave_wMBus before = Slave(0);
  ExpectT2Records(before);
  EnterKey(0, telegrams::KeyT1);
  // The clock moves by one, so an updated timestamp would differ from the one kept.
  Clock.Fake.Local += 1;
  ASSERT_EQ(Decode(Telit(Hex(telegrams::T5), 0x60)), 0);
  const TSlave_wMBus after = Slave(0);
  EXPECT_FALSE(after.Cripted);
  EXPECT_EQ(after.RSSI, before.RSSI);
  EXPECT_DOUBLE_EQ(after.DateTime, before.DateTime);
  EXPECT_EQ(after.List_Var.size(), before.List_Var.size());
  // Each of the three decodes notifies, the failed one included.
  EXPECT_EQ(Notified.size(), 3u) << "the window still hears of the telegram";
}

TEST_F(WirelessTelegram, SignalStrengthOfBothModules) {
  struct TCase {
    TRadioModule Module;
    std::uint8_t Signal;
    int Rssi;
  };
  // For Telit the values fit RSSI = -signal - 2: 0x50 = 80 gives -82 and 0x00 gives -2.
  const TCase cases[] = {{TRadioModule::rmTelit, 0x50, -82},
                         {TRadioModule::rmTelit, 0x00, -2},
                         {TRadioModule::rmRadioCrafts, 0xB0, -39},
                         {TRadioModule::rmRadioCrafts, 0x21, 17},
                         {TRadioModule::rmRadioCrafts, 0xFF, 1}};
  for (const TCase& c : cases) {
    List.Clear();
    const TBytes telegram = Hex(telegrams::T2);
    const TBytes datagram =
        c.Module == TRadioModule::rmTelit ? Telit(telegram, c.Signal) : RadioCrafts(telegram, c.Signal);
    ASSERT_EQ(Decode(datagram, c.Module), 0);
    EXPECT_EQ(Slave(0).RSSI, c.Rssi) << int{c.Signal};
    // The records end before the signal byte: the last filler is the telegram's last byte.
    ExpectT2Records(Slave(0));
  }
}

TEST_F(WirelessTelegram, RadioCraftsMode7) {
  ASSERT_EQ(Decode(RadioCrafts(Hex(telegrams::T5)), TRadioModule::rmRadioCrafts), 0);
  EnterKey(0, telegrams::KeyT5);
  ASSERT_EQ(Decode(RadioCrafts(Hex(telegrams::T5)), TRadioModule::rmRadioCrafts), 0);
  EXPECT_FALSE(Slave(0).Cripted);
  ExpectT2Records(Slave(0));
}

TEST_F(WirelessTelegram, TwoTelegramsOfOneDeviceKeepOneSlave) {
  const TBytes first = Hex(telegrams::T2);
  TBytes second = first;
  // Byte 19 is the lowest volume byte, so the value becomes 28504.99 in the third record.
  second[19] = 0x99; // another volume
  ASSERT_EQ(Decode(Telit(first)), 0);
  Clock.Fake.Local += 0.5;
  // Signal 0x30 = 48 gives RSSI -50, and the timestamp moves by the clock's 0.5.
  ASSERT_EQ(Decode(Telit(second, 0x30)), 0);
  EXPECT_EQ(List.Count(), 1);
  const TSlave_wMBus s = Slave(0);
  ASSERT_EQ(s.List_Var.size(), 18u) << "the second telegram's records replace the first's";
  EXPECT_EQ(s.List_Var[2].ValueStr, "28504.99");
  EXPECT_EQ(s.RSSI, -50);
  EXPECT_DOUBLE_EQ(s.DateTime, TFixedWallClock::Moment + 0.5);

  TBytes other = first;
  // Byte 4 is the low byte of the identification 0x12345678, so this meter is 0x12345679 and is
  // added as index 1.
  other[4] = 0x79; // another identification number
  EXPECT_EQ(Decode(Telit(other)), 1);
  EXPECT_EQ(List.Count(), 2);
}

TEST_F(WirelessTelegram, ReadabilityByHeader) {
  struct TCase {
    const char* Name;
    const char* Telegram;
    bool Cripted;
    std::size_t Records;
  };
  const TCase cases[] = {
      // long header, CW 00 00: unencrypted even without the two fillers
      {"CI 72 mode 0", "1C 44 9315 78563412 33 03 72 21436587 9315 33 03 2A 00 0000 04 13 10 27 00 00", false,
       1},
      {"CI 72 mode 5 with fillers",
       "1E 44 9315 78563412 33 03 72 21436587 9315 33 03 2A 00 1025 2F2F 04 13 10 27 00 00", false, 3},
      {"CI 72 mode 5 encrypted",
       "1C 44 9315 78563412 33 03 72 21436587 9315 33 03 2A 00 1025 04 13 10 27 00 00", true, 0},
      {"CI 8C inner 78", "13 44 9315 78563412 33 03 8C 20 2A 78 04 13 10 27 00 00", false, 1},
      {"CI 8D inner 7A mode 0",
       "1D 44 9315 78563412 33 03 8D 20 2A 01020304 0506 7A 2A 00 0000 04 13 10 27 00 00", false, 1},
      {"CI 8C inner 72 mode 0",
       "1F 44 9315 78563412 33 03 8C 20 2A 72 21436587 9315 33 03 2A 00 0000 04 13 10 27 00 00", false, 1},
      {"CI 78 has no header: plain records", "10 44 9315 78563412 33 03 78 04 13 10 27 00 00", false, 1},
      {"CI 8E", "18 44 9315 78563412 33 03 8E 21436587 9315 33 03 04 13 10 27 00 00", true, 0},
      {"CI 8F", "18 44 9315 78563412 33 03 8F 21436587 9315 33 03 2F 2F 10 27 00 00", true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    List.Clear();
    const TBytes telegram = Hex(c.Telegram);
    // The L field must equal the length of the telegram minus one, so each case is well formed.
    ASSERT_EQ(telegram[0] + 1u, telegram.size());
    ASSERT_EQ(Decode(Telit(telegram)), 0);
    EXPECT_EQ(Slave(0).Cripted, c.Cripted);
    EXPECT_EQ(Slave(0).List_Var.size(), c.Records);
  }
}

TEST_F(WirelessTelegram, CiWithoutHeaderDecodesEveryRecordWithItsUnit) {
  // Volume 10.000 m3 and a flow temperature of 30.0, right after the CI; no application address.
  ASSERT_EQ(Decode(Telit(Hex("14 44 9315 78563412 33 03 78 04 13 10270000 02 5A 2C01"))), 0);
  const TSlave_wMBus s = Slave(0);
  EXPECT_FALSE(s.Cripted);
  EXPECT_EQ(s.ALA_Address, 0x12345678);
  EXPECT_EQ(s.ALA_Manu_str, "ELS");
  ASSERT_EQ(s.List_Var.size(), 2u);
  EXPECT_EQ(s.List_Var[0].Desc_Type_Data, "Volume m3");
  EXPECT_EQ(s.List_Var[0].ValueStr, "10");
  EXPECT_NE(s.List_Var[1].Desc_Type_Data.find("Flow Temperature"), std::string::npos)
      << s.List_Var[1].Desc_Type_Data;
  EXPECT_EQ(s.List_Var[1].ValueStr, "30");
}

TEST_F(WirelessTelegram, ApplicationAddress) {
  struct TCase {
    const char* Name;
    const char* Telegram;
    std::uint32_t Address;
    const char* Manufacturer;
  };
  // The application address comes from the eight bytes after the CI when they exist; with fewer,
  // or with CI 78, which carries records, the link-layer address and manufacturer are used.
  const TCase cases[] = {
      {"long header", "1C 44 9315 78563412 33 03 72 21436587 4204 33 03 2A 00 0000 04 13 10 27 00 00",
       0x87654321, "ABB"},
      {"unknown CI with eight bytes after it", "12 44 9315 78563412 33 03 73 21436587 4204 33 03", 0x87654321,
       "ABB"},
      {"unknown CI with fewer", "0F 44 9315 78563412 33 03 73 2143658742", 0x12345678, "ELS"},
      {"CI 78 carries records, no address", "12 44 9315 78563412 33 03 78 21436587 4204 33 03", 0x12345678,
       "ELS"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    List.Clear();
    ASSERT_EQ(Decode(Telit(Hex(c.Telegram))), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(Slave(0).ALA_Address), c.Address);
    EXPECT_EQ(Slave(0).ALA_Manu_str, c.Manufacturer);
    EXPECT_EQ(Slave(0).LLA_Address, 0x12345678);
  }
}

TEST_F(WirelessTelegram, MalformedDatagrams) {
  struct TCase {
    const char* Name;
    TBytes Datagram;
    TRadioModule Module;
    int Index; // -1: dropped
  };
  // T5 is 68 bytes, so an AFL length of 255 points far past its end.
  TBytes afl = Hex(telegrams::T5);
  afl[14] = 0xFF; // AFL length 255 in a 68-byte telegram
  TBytes blocks = Hex(telegrams::T4);
  blocks[16] = 0xF0; // fifteen blocks announced, two there
  TBytes longL = Hex(telegrams::T2);
  // L = 0x40 claims more bytes than the datagram carries.
  longL[0] = 0x40;
  const TCase cases[] = {
      {"empty", {}, TRadioModule::rmTelit, -1},
      {"L longer than the datagram", Telit(longL), TRadioModule::rmTelit, -1},
      {"Telit framing read as RadioCrafts", Telit(Hex(telegrams::T2)), TRadioModule::rmRadioCrafts, -1},
      {"link layer cut", Telit(Hex("09 44 9315 78563412 33 03")), TRadioModule::rmTelit, -1},
      {"AFL length 255", Telit(afl), TRadioModule::rmTelit, 0},
      {"fifteen blocks over two", Telit(blocks), TRadioModule::rmTelit, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    List.Clear();
    // A dropped datagram returns -1 and adds nothing; the damaged headers still give a device at
    // index 0.
    EXPECT_EQ(Decode(c.Datagram, c.Module), c.Index);
    EXPECT_EQ(List.Count(), c.Index < 0 ? 0 : 1);
  }
}

TEST_F(WirelessTelegram, HeadersBeyondTheTelegramAreNeitherDecryptedNorParsed) {
  // A known, keyed device: its records stay while a damaged telegram arrives.
  struct TCase {
    const char* Name;
    const char* Telegram;
    const char* Key;
    std::size_t At;
    std::uint8_t Value;
  };
  const TCase cases[] = {{"mode 5 block count over the payload", telegrams::T4, telegrams::KeyT1, 16, 0xF0},
                         {"mode 7 AFL beyond the telegram", telegrams::T5, telegrams::KeyT5, 14, 0xFF},
                         {"mode 7 block count over the payload", telegrams::T5, telegrams::KeyT5, 33, 0xF0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    List.Clear();
    ASSERT_EQ(Decode(Telit(Hex(c.Telegram))), 0);
    EnterKey(0, c.Key);
    ASSERT_EQ(Decode(Telit(Hex(c.Telegram))), 0);
    ExpectT2Records(Slave(0));
    TBytes damaged = Hex(c.Telegram);
    damaged[c.At] = c.Value;
    // Signal 0x10 would give an RSSI of -18 if applied; the check below expects -82 from the good
    // telegram, so the damaged telegram changes nothing.
    ASSERT_EQ(Decode(Telit(damaged, 0x10)), 0);
    ExpectT2Records(Slave(0));
    EXPECT_EQ(Slave(0).RSSI, -82);
  }
}

// Cuts of ten bytes or fewer are dropped, as in the link layer cut case of MalformedDatagrams, and
// every longer cut is kept as index 0.
TEST_F(WirelessTelegram, EveryCutOfEveryTelegramStaysInsideItsBytes) {
  // Each telegram cut after every byte, its L field fitted to the cut, in both framings and for
  // a device that holds the right key; a read past the datagram fails under AddressSanitizer.
  const std::pair<const char*, const char*> vectors[] = {{telegrams::T1, telegrams::KeyT1},
                                                         {telegrams::T2, telegrams::KeyT1},
                                                         {telegrams::T3, telegrams::KeyT1},
                                                         {telegrams::T4, telegrams::KeyT1},
                                                         {telegrams::T5, telegrams::KeyT5}};
  for (const auto& [hex, key] : vectors) {
    const TBytes whole = Hex(hex);
    for (std::size_t n = 1; n <= whole.size(); ++n) {
      for (TRadioModule module : {TRadioModule::rmTelit, TRadioModule::rmRadioCrafts}) {
        List.Clear();
        ASSERT_EQ(Decode(module == TRadioModule::rmTelit ? Telit(whole) : RadioCrafts(whole), module), 0);
        EnterKey(0, key);
        TBytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        // L is fitted to the cut, so only the missing bytes tell it apart from a whole telegram.
        cut[0] = static_cast<std::uint8_t>(n - 1);
        const TBytes datagram = module == TRadioModule::rmTelit ? Telit(cut) : RadioCrafts(cut);
        const int index = Decode(datagram, module);
        EXPECT_EQ(index, n >= 11 ? 0 : -1) << hex << " cut at " << n;
        // The unframed cut alone must be dropped or kept inside its bytes as well.
        Decode(cut, module);
      }
    }
  }
}

TEST_F(WirelessTelegram, HexToBytes) {
  // Case doesn't matter, an odd final digit becomes a byte of its own ("ABC" gives AB 0C), an
  // empty string gives no bytes, and a non-hex digit gives nullopt.
  EXPECT_EQ(Hex_To_Bytes("0A1bFF"), std::optional<TBytes>(TBytes{0x0A, 0x1B, 0xFF}));
  EXPECT_EQ(Hex_To_Bytes("ABC"), std::optional<TBytes>(TBytes{0xAB, 0x0C}));
  EXPECT_EQ(Hex_To_Bytes(""), std::optional<TBytes>(TBytes{}));
  EXPECT_EQ(Hex_To_Bytes("0G"), std::nullopt);
}
