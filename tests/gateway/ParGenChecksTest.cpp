/*
 * Drives Check_ParGen_Values through tables of cases. Each case starts from New_ParGen, applies
 * one change, and compares the outcome: Ok, the text number of the first failing field, the
 * message, the element name and the character position. The fixture loads the default texts before
 * each test, so messages can be compared word for word. Several cases break two fields at once and
 * expect the earlier one's text, which pins parts of the checking order: DNS before the IP address
 * and before the device name, the device name before the band, and the band before the data rate.
 */
#include "gateway/ParGenChecks.h"

#include "GatewayTestSupport.h"
#include "app/ULanguage.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the first table: a label printed on failure, a change applied to a fresh
// configuration, and the expected text number, where 0 also means Ok must be true.
struct TCheckCase {
  const char* Name;
  std::function<void(TParGen&)> Change;
  int Text; // 0: the checks pass
};

// The fixture's only duty is loading the default texts, which the message comparisons depend on.
class ParGenChecks : public ::testing::Test {
protected:
  // Runs before every test, so each test sees the default wording of every text number it
  // compares.
  void SetUp() override { Load_Default_Texts(); }
};

// Each case needs only its text number to show which field the checks stopped at; messages,
// elements and positions are left to the later tests.
TEST_F(ParGenChecks, FirstFailingFieldAnswersWithItsText) {
  // Where one case sets two bad fields, the expected text is that of the field checked first, so
  // the order of the checks is part of what this table fixes.
  const TCheckCase cases[] = {
      {"new configuration", [](TParGen&) {}, 0},
      // DNS only while enabled.
      {"bad DNS while disabled",
       [](TParGen& v) {
         // With Eth_Conn_Enable_DNS left off, octets that are out of range, not digits, empty or
         // negative all pass, because the DNS octets are only checked while the box is ticked.
         v.Eth_Conn_Primary_DNS = {"300", "abc", "", "-1"};
       },
       0},
      {"DNS 1",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         // 256 is one above the octet range 0..255, so primary octet 1 fails with 2925.
         v.Eth_Conn_Primary_DNS[0] = "256";
       },
       2925},
      {"DNS 4",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         // Primary DNS octets answer 2925 for the first through 2928 for the fourth, so a letter
         // in octet 4 gives 2928.
         v.Eth_Conn_Primary_DNS[3] = "abc";
       },
       2928},
      {"secondary DNS 3",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         // An empty octet is refused like an out-of-range one; secondary octet 3 answers 2931.
         v.Eth_Conn_Secondary_DNS[2] = "";
       },
       2931},
      {"DNS before IP",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         v.Eth_Conn_Secondary_DNS[3] = "999";
         // Both the fourth secondary DNS octet and the first IP octet are bad; 2932 rather than
         // the IP text 465 shows that DNS is checked before the Ethernet address.
         v.Ethernet_IP[0] = "999";
       },
       2932},
      // The device name keeps one byte per character: U+00FF is the last that fits.
      {"device name up to U+00FF",
       [](TParGen& v) { v.Eth_Conn_Device_Name = "Gateway-S\xC3\xBC\x64-\xC3\xBF"; }, 0},
      {"device name with U+0100", [](TParGen& v) { v.Eth_Conn_Device_Name = "A\xC4\x80"; }, 2950},
      {"device name before band",
       [](TParGen& v) {
         // The name and the band are both bad; 2950 rather than the band's 493 shows that the
         // device name is checked first.
         v.Eth_Conn_Device_Name = "\xE2\x82\xAC";
         v.LoRa_RF_Band = "";
       },
       2950},
      {"DNS before device name",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         v.Eth_Conn_Primary_DNS[0] = "256";
         // The DNS text 2925 wins over the device name's 2950, so DNS comes before the name.
         v.Eth_Conn_Device_Name = "\xE2\x82\xAC";
       },
       2925},
      // Lists.
      {"band",
       [](TParGen& v) {
         v.LoRa_RF_Band = "";
         // Both lists are emptied; the band's 493 is reported and the data rate's 495 is not.
         v.LoRa_DataRate = "";
       },
       493},
      {"network type of blanks", [](TParGen& v) { v.LoRa_Network_Type = " \t"; }, 494},
      {"data rate", [](TParGen& v) { v.LoRa_DataRate = ""; }, 495},
      {"transmission type", [](TParGen& v) { v.LoRa_Transmission_Type = ""; }, 496},
      {"payload 0", [](TParGen& v) { v.LoRa_Payload_Size = "0"; }, 497},
      {"payload above the maximum", [](TParGen& v) { v.LoRa_Payload_Size = "231"; }, 497},
      {"payload at the maximum", [](TParGen& v) { v.LoRa_Payload_Size = "230"; }, 0},
      {"payload 1", [](TParGen& v) { v.LoRa_Payload_Size = "1"; }, 0},
      {"activation method", [](TParGen& v) { v.LoRa_Activation_Method = ""; }, 499},
      // Identifiers and keys: hexadecimal digits only, at most the field.
      {"full ABP keys",
       [](TParGen& v) {
         // Every ABP field at its full length: 16 digits for the JoinEUI, 8 for the address and 32
         // for each session key. The lower-case digits in the application session key are
         // accepted.
         v.LoRa_JoinEUI = "70B3D57ED0000001";
         v.LoRa_Device_Address = "26011BDA";
         v.LoRa_Network_Session_Key = "2B7E151628AED2A6ABF7158809CF4F3C";
         v.LoRa_Application_Session_Key = "000102030405060708090a0b0c0d0e0f";
       },
       0},
      // A field of the chosen method is complete or empty: a short one would become another key.
      {"short device address", [](TParGen& v) { v.LoRa_Device_Address = "1234567"; }, 2946},
      {"short JoinEUI", [](TParGen& v) { v.LoRa_JoinEUI = "1"; }, 2945},
      {"JoinEUI one short with OTAA",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         // The JoinEUI is checked for completeness under OTAA too: 15 digits, one short, give
         // 2945.
         v.LoRa_JoinEUI = "70B3D57ED000000";
       },
       2945},
      {"network session key one short", [](TParGen& v) { v.LoRa_Network_Session_Key = std::string(31, 'A'); },
       2947},
      {"application session key one short",
       [](TParGen& v) { v.LoRa_Application_Session_Key = std::string(31, '0'); }, 2948},
      {"short application key unused with ABP", [](TParGen& v) { v.LoRa_Application_Key = "12"; }, 0},
      {"application key one short with OTAA",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         // Under OTAA the application key is one of the method's fields, so 31 digits give 2949.
         // The same short key passes under ABP, as the case above shows.
         v.LoRa_Application_Key = std::string(31, 'f');
       },
       2949},
      {"short session keys unused with OTAA",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         // Under OTAA the device address and network session key are not checked, so too-short
         // values pass.
         v.LoRa_Device_Address = "12";
         v.LoRa_Network_Session_Key = "AB";
       },
       0},
      {"JoinEUI too long", [](TParGen& v) { v.LoRa_JoinEUI = "70B3D57ED00000011"; }, 2933},
      {"JoinEUI with a blank", [](TParGen& v) { v.LoRa_JoinEUI = "70B3 D57E"; }, 2940},
      {"device address not hex", [](TParGen& v) { v.LoRa_Device_Address = "12G4"; }, 2941},
      {"device address of 9 digits", [](TParGen& v) { v.LoRa_Device_Address = "123456789"; }, 2934},
      {"device address a blank", [](TParGen& v) { v.LoRa_Device_Address = " "; }, 2941},
      {"device address too long and not hex", [](TParGen& v) { v.LoRa_Device_Address = "12345678Z"; }, 2941},
      {"network session key with 0x", [](TParGen& v) { v.LoRa_Network_Session_Key = "0x2B7E"; }, 2942},
      {"network session key of 33", [](TParGen& v) { v.LoRa_Network_Session_Key = std::string(33, '0'); },
       2935},
      {"application session key with a blank", [](TParGen& v) { v.LoRa_Application_Session_Key = "12AB CD"; },
       2943},
      {"application session key of 33",
       [](TParGen& v) { v.LoRa_Application_Session_Key = std::string(33, 'A'); }, 2936},
      {"application key unused with ABP", [](TParGen& v) { v.LoRa_Application_Key = "not a key"; }, 0},
      {"application key with OTAA",
       [](TParGen& v) {
         // A key that is not hexadecimal counts only under OTAA: 2944 here, while the same text
         // passes with ABP a few cases above.
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         v.LoRa_Application_Key = "not a key";
       },
       2944},
      {"application key of 33 with OTAA",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         // 33 digits is one over the field; the length text 2937 is given rather than a character
         // text.
         v.LoRa_Application_Key = std::string(33, 'f');
       },
       2937},
      {"full OTAA application key",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         v.LoRa_Application_Key = "2B7E151628AED2A6ABF7158809CF4F3C";
       },
       0},
      {"session keys unused with OTAA",
       [](TParGen& v) {
         v.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
         // Values that are neither complete nor hexadecimal pass while OTAA leaves the session
         // fields unused.
         v.LoRa_Device_Address = "zz";
         v.LoRa_Network_Session_Key = "-";
       },
       0},
      // Ethernet.
      {"IP 1 greyed by DHCP still checked",
       [](TParGen& v) {
         // DHCP greys the address out in the window, but the check still runs on it: octet 1 at
         // 999 fails with 465.
         v.Eth_Conn_DHCP_Cable = true;
         v.Ethernet_IP[0] = "999";
       },
       465},
      {"IP 4", [](TParGen& v) { v.Ethernet_IP[3] = "12a"; }, 468},
      {"hex octets",
       [](TParGen& v) {
         // Each of these octets passes, including one with a leading blank; a trailing blank in a
         // port is refused further down.
         v.Ethernet_IP = {"$FF", "0x1F", "x0", " 1"};
       },
       0},
      {"mask 2", [](TParGen& v) { v.Ethernet_SM[1] = "-1"; }, 470},
      {"gateway unchecked",
       [](TParGen& v) {
         // Without Ethernet_EN_GAT ticked, these gateway octets pass however bad they are.
         v.Ethernet_GAT = {"999", "", "x", "-1"};
       },
       0},
      {"gateway 3",
       [](TParGen& v) {
         v.Ethernet_EN_GAT = true;
         // With the gateway enabled, octet 3 at 256 fails with 475.
         v.Ethernet_GAT[2] = "256";
       },
       475},
      {"TCP 10000", [](TParGen& v) { v.Ethernet_TCP_Port = "10000"; }, 481},
      {"TCP $2710", [](TParGen& v) { v.Ethernet_TCP_Port = "$2710"; }, 481},
      {"TCP 0", [](TParGen& v) { v.Ethernet_TCP_Port = "0"; }, 0},
      {"TCP 65535", [](TParGen& v) { v.Ethernet_TCP_Port = "65535"; }, 0},
      {"TCP 65536", [](TParGen& v) { v.Ethernet_TCP_Port = "65536"; }, 481},
      {"TCP -1", [](TParGen& v) { v.Ethernet_TCP_Port = "-1"; }, 481},
      {"TCP empty", [](TParGen& v) { v.Ethernet_TCP_Port = ""; }, 481},
      {"TCP trailing blank", [](TParGen& v) { v.Ethernet_TCP_Port = "80 "; }, 481},
      {"UDP 10000", [](TParGen& v) { v.Ethernet_UDP_Port = "10000"; }, 482},
      {"UDP of 2^31", [](TParGen& v) { v.Ethernet_UDP_Port = "2147483648"; }, 482},
      {"UDP $FFFFFFFF", [](TParGen& v) { v.Ethernet_UDP_Port = "$FFFFFFFF"; }, 482},
  };
  // The TCP cases above fix the port range as 0..65535 with 10000 excluded; an empty port or one
  // with a trailing blank is refused with 481.
  for (const TCheckCase& c : cases) {
    // Each case starts from a fresh default configuration, so no change carries over into the next
    // case.
    TParGen values = New_ParGen();
    c.Change(values);
    TGatewayResult r = Check_ParGen_Values(values);
    // Ok must be true exactly when the case expects text 0.
    EXPECT_EQ(r.Ok, c.Text == 0) << c.Name;
    // The message is printed on a mismatch to show which field the checks actually stopped at.
    EXPECT_EQ(r.TextNumber, c.Text) << c.Name << ": " << r.Message;
  }
}

// The device stores its name one byte per character and hands it on as its host name: the limits
// of what fits, at both ends of every range it refuses. A refusal names the character's position.
TEST_F(ParGenChecks, DeviceNameCharactersAtTheEdgesOfWhatTheDeviceStores) {
  // Number is the expected text, Position the 1-based character position of the refused character,
  // and Message the full text; the last two are compared only when Number is nonzero.
  struct TNameCase {
    const char* Name;
    std::string Text;
    int Number;   // 0: accepted
    int Position; // of the refused character
    std::string Message;
  };
  // The shared start and end of the refusal texts; each case appends its own middle part.
  const std::string field = "Error!! Device Name (Hostname) holds ";
  const std::string cannot = ", which the device cannot store";
  // Control characters from U+0000 to U+001F and from U+007F to U+009F give 2952, the blanks
  // U+0020 and U+00A0 give 2954, and characters above U+00FF give 2950. Positions count
  // characters, not bytes: in the U+0100 case the refused character starts at byte 3 but is
  // reported at position 2. The string's length is given in the U+0000 case so that the zero byte
  // stays inside the name.
  const TNameCase cases[] = {
      {"U+0000", std::string("a\0b", 3), 2952, 2,
       field + "the control character U+0000 at position 2" + cannot},
      {"TAB", "Gate\tway", 2952, 5, field + "the control character U+0009 at position 5" + cannot},
      {"line feed", "Gateway\n", 2952, 8, field + "the control character U+000A at position 8" + cannot},
      {"U+001F", "a\x1F", 2952, 2, field + "the control character U+001F at position 2" + cannot},
      {"U+0020", "a b", 2954, 2, field + "a blank at position 2, which a host name cannot hold"},
      {"U+0021", "a!", 0, 0, ""},
      {"U+007E", "a~", 0, 0, ""},
      {"U+007F",
       "\x7F"
       "a",
       2952, 1, field + "the control character U+007F at position 1" + cannot},
      {"U+0080", "\xC2\x80", 2952, 1, field + "the control character U+0080 at position 1" + cannot},
      {"U+009F", "ab\xC2\x9F", 2952, 3, field + "the control character U+009F at position 3" + cannot},
      {"U+00A0", "a\xC2\xA0", 2954, 2, field + "a blank at position 2, which a host name cannot hold"},
      {"U+00A1", "a\xC2\xA1", 0, 0, ""},
      {"a closing blank", "Gateway01 ", 2954, 10,
       field + "a blank at position 10, which a host name cannot hold"},
      {"U+00FF", "\xC3\xBF", 0, 0, ""},
      {"U+0100", "\xC3\xA9\xC4\x80", 2950, 2, field + "\"\xC4\x80\" at position 2" + cannot},
      {"the first of two", "\xE2\x82\xAC\t", 2950, 1, field + "\"\xE2\x82\xAC\" at position 1" + cannot},
  };
  for (const TNameCase& c : cases) {
    // Labels every expectation in the loop with the case name.
    SCOPED_TRACE(c.Name);
    TParGen values = New_ParGen();
    values.Eth_Conn_Device_Name = c.Text;
    const TParGenCheck r = Check_ParGen_Values(values);
    EXPECT_EQ(r.TextNumber, c.Number) << r.Message;
    // An accepted name carries no message, element or position to compare.
    if (c.Number == 0) continue;
    EXPECT_EQ(r.Message, c.Message);
    // Every refusal here belongs to the device name field, which is named without an index.
    EXPECT_EQ(r.Element, "Eth_Conn_Device_Name");
    EXPECT_EQ(r.Position, c.Position);
  }
}

// The address, mask and gateway reach the device's image whether DHCP is on or not, so they are
// checked while DHCP greys them out too; the message then tells how to reach the field.
TEST_F(ParGenChecks, AnAddressFieldGreyedByDHCPIsNamedWithTheWayToReachIt) {
  // Change breaks one field, Dhcp sets the DHCP box first, and Message is the full expected text,
  // with or without the greyed-out suffix.
  struct TDhcpCase {
    const char* Name;
    std::function<void(TParGen&)> Change;
    bool Dhcp;
    int Number;
    std::string Message;
  };
  // Appended only when DHCP is on and the failing field is one that DHCP greys out.
  const std::string greyed =
      ". The field is greyed out while \"Obtain an IP Address Automatically (DHCP for Cable "
      "Connection)\" is ticked: untick it to correct the field";
  // Octet 4 at 256 is one above the range.
  const auto ip = [](TParGen& v) { v.Ethernet_IP[3] = "256"; };
  const auto mask = [](TParGen& v) { v.Ethernet_SM[0] = "-1"; };
  // The gateway octets are only checked with Ethernet_EN_GAT ticked, so the change ticks it before
  // putting a letter in octet 2.
  const auto gateway = [](TParGen& v) {
    v.Ethernet_EN_GAT = true;
    v.Ethernet_GAT[1] = "x";
  };
  // The port case shows that a field DHCP leaves enabled gets no suffix, even with DHCP on.
  const TDhcpCase cases[] = {
      {"IP address", ip, false, 468, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
      {"IP address, DHCP", ip, true, 468, "Error Ethernet!! IP Address 4 must be between 0 and 255" + greyed},
      {"mask", mask, false, 469, "Error Ethernet!! SubNet Mask 1 must be between 0 and 255"},
      {"mask, DHCP", mask, true, 469, "Error Ethernet!! SubNet Mask 1 must be between 0 and 255" + greyed},
      {"gateway", gateway, false, 474, "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"},
      {"gateway, DHCP", gateway, true, 474,
       "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255" + greyed},
      {"port, DHCP: not greyed", [](TParGen& v) { v.Ethernet_TCP_Port = "10000"; }, true, 481,
       "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000"},
  };
  for (const TDhcpCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParGen values = New_ParGen();
    // DHCP is set before the change, so the field is broken in a configuration where it is already
    // greyed.
    values.Eth_Conn_DHCP_Cable = c.Dhcp;
    c.Change(values);
    const TParGenCheck r = Check_ParGen_Values(values);
    EXPECT_EQ(r.TextNumber, c.Number);
    EXPECT_EQ(r.Message, c.Message);
  }
}

// A refusal names the element of the field it refuses, and the position of a character it names.
TEST_F(ParGenChecks, ARefusalNamesItsFieldAndTheCharacter) {
  // Element names the field, with the octet index 1..4 appended for DNS, IP, mask and gateway
  // octets; Position is 0 when no single character is at fault.
  struct TFieldCase {
    const char* Name;
    std::function<void(TParGen&)> Change;
    std::string Element;
    int Position;
  };
  // The JoinEUI "70B3 D5" has its blank fifth, so Position is 5. A session key of two digits is
  // refused for its length, so it names no position.
  const TFieldCase cases[] = {
      {"secondary DNS 3",
       [](TParGen& v) {
         v.Eth_Conn_Enable_DNS = true;
         v.Eth_Conn_Secondary_DNS[2] = "300";
       },
       "Eth_Conn_Secondary_DNS3", 0},
      {"payload", [](TParGen& v) { v.LoRa_Payload_Size = "0"; }, "LoRa_Payload_Size", 0},
      {"JoinEUI character", [](TParGen& v) { v.LoRa_JoinEUI = "70B3 D5"; }, "LoRa_JoinEUI", 5},
      {"session key length", [](TParGen& v) { v.LoRa_Application_Session_Key = "12"; },
       "LoRa_Application_Session_Key", 0},
      {"IP 1", [](TParGen& v) { v.Ethernet_IP[0] = "300"; }, "Ethernet_IP1", 0},
      {"mask 4", [](TParGen& v) { v.Ethernet_SM[3] = "-1"; }, "Ethernet_SM4", 0},
      {"gateway 2",
       [](TParGen& v) {
         v.Ethernet_EN_GAT = true;
         v.Ethernet_GAT[1] = "x";
       },
       "Ethernet_GAT2", 0},
      {"UDP port", [](TParGen& v) { v.Ethernet_UDP_Port = "10000"; }, "Ethernet_UDP_Port", 0},
      {"passes", [](TParGen&) {}, "", 0},
  };
  for (const TFieldCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParGen values = New_ParGen();
    c.Change(values);
    const TParGenCheck r = Check_ParGen_Values(values);
    // An empty Element marks the passing case, which must also be Ok.
    EXPECT_EQ(r.Ok, c.Element.empty()) << r.Message;
    EXPECT_EQ(r.Element, c.Element);
    EXPECT_EQ(r.Position, c.Position);
  }
}

TEST_F(ParGenChecks, MessagesAreTheTextsOfTheTable) {
  TParGen values = New_ParGen();
  values.Ethernet_SM[3] = "256";
  // The mask text names the octet's index, 4 here.
  EXPECT_EQ(Check_ParGen_Values(values).Message, "Error Ethernet!! SubNet Mask 4 must be between 0 and 255");

  // The payload message carries the maximum of band and data rate.
  values = New_ParGen();
  values.LoRa_RF_Band = "KR920";
  values.LoRa_DataRate = "5 -\tLoRa: SF7/125kHz 5470 [bit/s]";
  // KR920 with data rate 5 lowers the maximum from the default 230 to 222. So 223 is refused, and
  // the message carries 222.
  values.LoRa_Payload_Size = "223";
  EXPECT_EQ(Check_ParGen_Values(values).Message, "Error LoRa!! Payload Size must be between 1 and 222");

  // A key that is not too long but holds a blank or another character names it and its place.
  values = New_ParGen();
  // The blank is the fifth character, after "12AB".
  values.LoRa_Network_Session_Key = "12AB CD";
  EXPECT_EQ(Check_ParGen_Values(values).Message,
            "Error LoRa!! Network Session Key holds \" \" at position 5, "
            "which is not a hexadecimal digit (0-9, A-F)");
  // Positions count characters: the two-byte character after "12" is at position 3, and the
  // message quotes it whole.
  values.LoRa_Network_Session_Key = "12\xC3\xA9";
  EXPECT_EQ(Check_ParGen_Values(values).Message,
            "Error LoRa!! Network Session Key holds \"\xC3\xA9\" at position 3, "
            "which is not a hexadecimal digit (0-9, A-F)");
  values = New_ParGen();
  // Nine hexadecimal digits are refused for their length, so the message names no character.
  values.LoRa_Device_Address = "ABCDEF012";
  EXPECT_EQ(Check_ParGen_Values(values).Message,
            "Error LoRa!! Device Address must be at most 8 hexadecimal digits (0-9, A-F)");
}

} // namespace
