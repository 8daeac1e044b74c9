/*
 * Compiles ParGen.xml and LoRaWAN_SetAccess.xml into the two device images and writes them to the
 * project's bin folder. Compile_Bin first fills TBank1 and TBank2 with defaults.
 * Read_ParGen_To_Banks then overwrites them from the parameter document through a TParGenReader,
 * which keeps only the first refused value as its status. ReadRuleTables fills the uplink and
 * downlink tables through Fill_Table, and needs FPort_Variable already read from ParGen.xml.
 * Build_Bank1 and Build_Bank2 lay the banks out as little-endian bytes, bank1 with its checksum,
 * and Save_Bin writes both files, bank1.bin first.
 */
#include "gateway/SaveBin.h"

#include "app/ShellTexts.h"
#include "app/ULanguage.h"
#include "gateway/LoRaWANRadio.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"
#include "platform/WriteFailure.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view ParGen_Name = "ParGen.xml";
// Counted in characters, not UTF-8 bytes; the name is stored from offset 1300, so it takes at most
// bytes 1300 to 1330.
constexpr std::size_t Device_Name_Chars = 31;

// Low byte first: 10001 (0x2711) is stored as 0x11 then 0x27. The span's operator[] checks no
// bounds, so at + 1 must lie inside out.
void PutU16(std::span<std::uint8_t> out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Same low-byte-first order over four bytes: 250000 (0x0003D090) becomes 90 D0 03 00.
void PutU32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  out[at + 2] = static_cast<std::uint8_t>(v >> 16);
  out[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Every refusal is reported under Text_Images_Not_Built, with the reason as its only argument.
TGatewayResult NotBuilt(const std::string& why) {
  return TGatewayResult::Failure(Text_Images_Not_Built, {why});
}

// Reads the elements of ParGen.xml; the first refused value is kept and ends the reading.
class TParGenReader {
public:
  explicit TParGenReader(const TXmlNode& root) : Root(root) {}

  // IsOne accepts exactly the text "1"; "true" or " 1" read as off.
  std::optional<std::string> Text(std::string_view name) const { return Element_Text(Root, name); }
  std::string TextOr(std::string_view name, std::string_view def) const { return Root.ChildText(name, def); }
  bool IsOne(std::string_view name) const { return Text(name) == "1"; }

  // The element as an integer in [low, high]; its default when missing or not a number.
  std::int64_t Number(std::string_view name, std::int32_t def, std::int64_t low, std::int64_t high) {
    std::optional<std::string> text = Text(name);
    if (!text) return def;
    // A text that is no int32 number falls back to the default without a refusal; only a number
    // outside [low, high] is refused. For example, Byte with "300" is refused, while "abc" yields
    // the default.
    std::optional<std::int32_t> value = TryStrToInt(*text);
    if (!value) return def;
    return Checked(name, *text, *value, low, high);
  }
  // Byte and Word narrow only after Number has checked the range, so the cast cannot wrap; a
  // refused value comes back as 0.
  std::uint8_t Byte(std::string_view name, std::int32_t def) {
    return static_cast<std::uint8_t>(Number(name, def, 0, 255));
  }
  std::uint16_t Word(std::string_view name, std::int32_t def) {
    return static_cast<std::uint16_t>(Number(name, def, 0, 65535));
  }

  // Returns 0 on refusal; that value no longer matters, because Status then holds the failure and
  // Compile_Bin builds no images.
  std::int64_t Checked(std::string_view name, std::string_view text, std::int64_t value, std::int64_t low,
                       std::int64_t high) {
    if (value >= low && value <= high) return value;
    Refuse(std::string(name) + " of ParGen.xml holds " + Quoted(text) + ", which must be between " +
           std::to_string(low) + " and " + std::to_string(high));
    return 0;
  }
  // Status changes only while it tests true, so the first refusal in reading order is the one the
  // user sees and later ones are dropped.
  void Refuse(const std::string& why) {
    if (Status) Status = NotBuilt(why);
  }
  // Merges a helper's result by the same first-failure rule; a success never overwrites an earlier
  // failure.
  void Take(TGatewayResult result) {
    if (Status && !result) Status = std::move(result);
  }

  // Reads prefix1 to prefix4, so "Ethernet_IP" gives Ethernet_IP1 to Ethernet_IP4, each a byte
  // with its own default; out must hold four bytes.
  void Octets(std::string_view prefix, const std::array<std::int32_t, 4>& defaults,
              std::span<std::uint8_t> out) {
    std::string name(prefix);
    name += '1';
    for (std::size_t i = 0; i < 4; ++i) {
      // Only the last character changes, so the name is built once and reused for the four
      // elements.
      name.back() = static_cast<char>('1' + i);
      out[i] = Byte(name, defaults[i]);
    }
  }

  // Read_ParGen_To_Banks returns this as the overall outcome of the reading.
  TGatewayResult Status;

private:
  // A reference: the reader must not outlive the document root it was built from.
  const TXmlNode& Root;
};

// The device name as single bytes: each character is one byte of its code. A refusal names the
// field as the communication window shows it, where the user mends it.
void Read_Device_Name(TParGenReader& in, TBank1& bank) {
  // A missing element reads as an empty name.
  const std::string name = in.TextOr("Eth_Conn_Device_Name", "");
  const std::string field = Lang_Text(Txt_Device_Name_Field) + " of ParGen.xml";
  // Blanks get their own wording because a host name cannot hold one. Other faulty characters are
  // shown quoted or, for control characters, by the text Device_Name_Fault gives.
  if (auto bad = Device_Name_Fault(name)) {
    if (bad->Blank) {
      in.Refuse(field + " holds a blank at position " + std::to_string(bad->Position) +
                ", which a host name cannot hold");
      return;
    }
    const std::string held =
        bad->Control ? "the control character " + bad->Character : "\"" + bad->Character + "\"";
    in.Refuse(field + " holds " + held + " at position " + std::to_string(bad->Position) +
              ", which the device cannot store");
    return;
  }
  // The limit counts code points, so a name of 31 non-ASCII characters is accepted although its
  // UTF-8 form is longer.
  const std::u32string chars = Utf8ToUtf32(name);
  if (chars.size() > Device_Name_Chars) {
    in.Refuse(field + " is longer than " + std::to_string(Device_Name_Chars) + " characters");
    return;
  }
  // Each code point is narrowed to its low byte. No terminator is written; the bytes after the
  // name keep what Init_Bank1 put there.
  for (std::size_t i = 0; i < chars.size(); ++i)
    bank.Bytes[1300 + i] = static_cast<std::uint8_t>(chars[i]);
}

// Fills the LoRaWAN settings of TBank2 from the LoRa_ elements. Band, network type, transmission
// type, activation and port texts are mapped by their helpers, and the numbers are range-checked
// by the reader.
void Read_LoRaWAN_Keys(TParGenReader& in, TBank2& b) {
  b.RF_Band = Get_LoRa_Band_Code(in.TextOr("LoRa_RF_Band", ""));
  b.Network_Type = Get_LoRa_Network_Type(in.TextOr("LoRa_Network_Type", ""));
  b.ADR = in.Byte("LoRa_Adaptive_DataRate", 0);
  // A missing LoRa_DataRate gives 0, not the struct's default of 6. A present one is converted by
  // LoRa_DataRate_Number and refused outside 0 to 255.
  if (auto text = in.Text("LoRa_DataRate"))
    b.DataRate =
        static_cast<std::uint8_t>(in.Checked("LoRa_DataRate", *text, LoRa_DataRate_Number(*text), 0, 255));
  else
    b.DataRate = 0;
  b.Confirmed = Get_LoRa_Confirmed(in.TextOr("LoRa_Transmission_Type", ""));
  b.Payload_Size = in.Byte("LoRa_Payload_Size", 1);
  // The Join EUI is read for both activation methods, so its failure comes before any key failure
  // below.
  in.Take(Hex_To_JoinEUI(b, in.TextOr("LoRa_JoinEUI", "")));
  b.Tx_Interval = static_cast<std::uint32_t>(
      in.Number("LoRa_Transmit_Interval", 1, 0, std::numeric_limits<std::int32_t>::max()));
  b.Activation = Get_LoRa_Activation(in.TextOr("LoRa_Activation_Method", ""));
  // Activation 0 (ABP) takes the device address and both session keys; any other value takes only
  // the application key. The fields not read keep the zeros from Init_LoRaWAN_Bank.
  if (b.Activation == 0) {
    in.Take(Hex_To_DevAddr(b, in.TextOr("LoRa_Device_Address", "")));
    in.Take(Hex_To_NwkSKey(b, in.TextOr("LoRa_Network_Session_Key", "")));
    in.Take(Hex_To_AppSKey(b, in.TextOr("LoRa_Application_Session_Key", "")));
  } else {
    in.Take(Hex_To_AppKey(b, in.TextOr("LoRa_Application_Key", "")));
  }
  // FPort_Variable is only ever set to 1 here, never cleared. ReadRuleTables reads it afterwards
  // to decide whether rules carry their own port.
  if (Is_FPort_Variable(in.TextOr("LoRa_FPort", ""))) b.FPort_Variable = 1;
  b.Sub_Band = in.Byte("LoRa_Frequency_SubBand", 1);
}

// One section of the rule file into its table: enabled rules only, in file order, no gaps.
// `rows(take)` hands each rule of the section to `take` in order and stops when it answers false.
template <typename TRule, typename TRows, typename TFill>
TGatewayResult Fill_Table(const TRows& rows, std::string_view section,
                          std::array<TLoRaWAN_Rule, LoRaWAN_Table_Slots>& table, std::uint16_t& count,
                          TFill fill) {
  TGatewayResult status = TGatewayResult::Success();
  std::size_t row = 0;
  rows([&](const TRule& rule) {
    // Counts every rule, disabled ones too, so the row in a message matches the rule's place in
    // the section.
    ++row;
    if (!Is_LoRaWAN_Rule_Enabled(rule.Enable)) return true;
    // Exactly LoRaWAN_Table_Slots enabled rules fit; the failure comes only when one more enabled
    // rule arrives.
    if (count == LoRaWAN_Table_Slots) {
      status = NotBuilt(std::string(section) + " of LoRaWAN_SetAccess.xml holds more than " +
                        std::to_string(LoRaWAN_Table_Slots) + " enabled rules");
      return false;
    }
    std::string error;
    // The rule is built in a fresh slot and stored only when fill succeeds, so count always equals
    // the number of rules stored.
    TLoRaWAN_Rule slot;
    if (!fill(rule, slot, error)) {
      status = NotBuilt(error + " in row " + std::to_string(row) + " of " + std::string(section) +
                        " of LoRaWAN_SetAccess.xml");
      return false;
    }
    table[count++] = slot;
    return true;
  });
  return status;
}

// Kept out of line: the message is built only for the one value that ends the compilation.
[[gnu::noinline]] bool RuleOutOfRange(std::string_view attribute, std::string_view text, std::int64_t high,
                                      std::string& error) {
  error = std::string(attribute) + " " + Quoted(text) + " must be between 0 and " + std::to_string(high);
  return false;
}

// A rule value as an integer in [low, high]; its default when it is no number. In line: a call
// with all these arguments costs more than reading the number.
[[gnu::always_inline]] inline bool RuleNumber(std::string_view attribute, std::string_view text,
                                              std::int32_t def, std::int64_t high, std::int64_t& value,
                                              std::string& error) {
  // A text that is no number takes the default without complaint, so an empty Time becomes 30. A
  // negative number such as "-5" is parsed and then refused by the range test.
  value = TryStrToIntInline(text).value_or(def);
  // The short-circuit means RuleOutOfRange, and so the message, runs only when the range test
  // fails.
  return (value >= 0 && value <= high) || RuleOutOfRange(attribute, text, high, error);
}

// SameText(text, "Y") in line, for the three flags of every uplink rule.
bool IsYes(std::string_view text) {
  // Only a lone Y or y counts; "Yes" or " Y" reads as no.
  return text.size() == 1 && (text[0] == 'Y' || text[0] == 'y');
}

// Fills the fields shared by uplink and downlink rules. The first bad value returns false with
// error set and leaves slot partly filled, which Fill_Table then discards.
bool Fill_Common(std::string_view startByte, std::string_view numByte, std::string_view fport,
                 bool fportVariable, TLoRaWAN_Rule& slot, std::string& error) {
  std::int64_t v = 0;
  if (!RuleNumber("StartByte", startByte, 0, 65535, v, error)) return false;
  slot.Start_Byte = static_cast<std::uint16_t>(v);
  if (!RuleNumber("NumByte", numByte, 0, 65535, v, error)) return false;
  slot.Num_Byte = static_cast<std::uint16_t>(v);
  // Port 2 is used whenever ParGen.xml fixes the port, whatever the rule holds. With variable
  // ports, an empty or non-numeric FPort still gives 2.
  slot.FPort = 2;
  if (fportVariable) {
    if (!RuleNumber("FPort", fport, 2, 255, v, error)) return false;
    slot.FPort = static_cast<std::uint8_t>(v);
  }
  return true;
}

} // namespace

// For example, "ABC" with width 8 becomes "00000ABC". A text of 9 characters stays 9 long, which
// Hex_To_Bytes then refuses.
std::string Pad_Hex_Left(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

TGatewayResult Hex_To_Bytes(std::string_view text, std::span<std::uint8_t> field, std::string_view element) {
  // Two digits per byte: the 4-byte device address takes 8, a 16-byte key 32.
  const std::size_t digits = field.size() * 2;
  const std::string padded = Pad_Hex_Left(text, digits);
  // Padding never shortens a text, so one longer than the field fails this length test.
  bool hex = padded.size() == digits;
  for (char c : padded)
    hex = hex && IsHexDigit(c);
  if (!hex)
    return NotBuilt(std::string(element) + " of " + std::string(ParGen_Name) + " holds " + Quoted(text) +
                    ", which must be at most " + std::to_string(digits) + " hexadecimal digits");
  // Every character is a hexadecimal digit by now.
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  // Digits are read in pairs from the left, so "01A2" gives 0x01 then 0xA2. OR with 0x20 folds A-F
  // to a-f, so 'F' becomes 15.
  for (std::size_t k = 0; k < field.size(); ++k)
    field[k] = static_cast<std::uint8_t>(digit(padded[2 * k]) * 16 + digit(padded[2 * k + 1]));
  return TGatewayResult::Success();
}

// Each wrapper only binds a TBank2 field to the element name used in its messages.
TGatewayResult Hex_To_DevAddr(TBank2& b, std::string_view t) {
  return Hex_To_Bytes(t, b.Dev_Addr, "LoRa_Device_Address");
}
TGatewayResult Hex_To_JoinEUI(TBank2& b, std::string_view t) {
  return Hex_To_Bytes(t, b.Join_EUI, "LoRa_JoinEUI");
}
TGatewayResult Hex_To_NwkSKey(TBank2& b, std::string_view t) {
  return Hex_To_Bytes(t, b.Nwk_SKey, "LoRa_Network_Session_Key");
}
TGatewayResult Hex_To_AppSKey(TBank2& b, std::string_view t) {
  return Hex_To_Bytes(t, b.App_SKey, "LoRa_Application_Session_Key");
}
TGatewayResult Hex_To_AppKey(TBank2& b, std::string_view t) {
  return Hex_To_Bytes(t, b.App_Key, "LoRa_Application_Key");
}

// Sets the parameter image's values before ParGen.xml is read. Read_ParGen_To_Banks overwrites
// several of them, such as the ports at 54 and 56 and the octets at 40, 44 and 48.
void Init_Bank1(TBank1& bank) {
  // Zeroing first leaves every byte the code does not name at zero, including the device name area
  // and the checksum slot.
  bank.Bytes.fill(0);
  auto out = std::span(bank.Bytes);
  PutU32(out, 0, 250000);
  PutU32(out, 4, 250000);
  PutU32(out, 8, 0);
  PutU32(out, 12, 9600);
  constexpr std::uint8_t ip[] = {192, 168, 2, 205}, mask[] = {255, 255, 255, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    out[40 + i] = ip[i];
    out[44 + i] = mask[i];
    out[48 + i] = 255;
  }
  PutU16(out, 52, 10000);
  PutU16(out, 54, 10001);
  PutU16(out, 56, 10001);
  // Bytes 436 to 443 all get 8; Read_ParGen_To_Banks later writes 441 again and leaves the others.
  for (std::size_t i = 436; i <= 443; ++i)
    out[i] = 8;
}

// Writes "1.000" into the eight bytes from 1644 and fills the three remaining bytes with zeros.
void Set_Bank1_Version(TBank1& bank) {
  constexpr std::string_view version = "1.000";
  for (std::size_t i = 0; i < 8; ++i)
    bank.Bytes[1644 + i] = i < version.size() ? version[i] : 0;
}

void Init_LoRaWAN_Bank(TBank2& bank) {
  // Value-initialises every field: keys and rule tables become zero, while DataRate, Payload_Size
  // and Tx_Interval take their declared defaults.
  bank = TBank2{};
}

// Expects Init_Bank1 and Init_LoRaWAN_Bank to have run, since missing elements keep those values
// or the defaults given here. Reading goes on after a refusal and every field is still written,
// but the returned status carries the first refusal.
TGatewayResult Read_ParGen_To_Banks(const TXmlNode& root, TBank1& bank1, TBank2& bank2) {
  TParGenReader in(root);
  auto out = std::span(bank1.Bytes);
  Set_Bank1_Version(bank1);
  Read_Device_Name(in, bank1);
  // DHCP as bits: cable is 1, WiFi 2, both give 3.
  PutU16(out, 1256,
         static_cast<std::uint16_t>((in.IsOne("Eth_Conn_DHCP_Cable") ? 1 : 0) |
                                    (in.IsOne("Eth_Conn_DHCP_WiFi") ? 2 : 0)));
  // With DNS disabled, both addresses are zeroed instead of taking their defaults.
  if (in.IsOne("Eth_Conn_Enable_DNS")) {
    in.Octets("Eth_Conn_Primary_DNS", {8, 8, 8, 8}, out.subspan(1420, 4));
    in.Octets("Eth_Conn_Secondary_DNS", {8, 8, 4, 4}, out.subspan(1340, 4));
  } else {
    std::fill_n(out.begin() + 1420, 4, 0);
    std::fill_n(out.begin() + 1340, 4, 0);
  }
  // The LoRaWAN values are read before the Ethernet ones, so a refused key takes precedence over a
  // refused Ethernet value.
  Read_LoRaWAN_Keys(in, bank2);
  PutU32(out, 420, 19200);
  out[429] = 0;
  out[435] = 1;
  out[441] = 8;
  in.Octets("Ethernet_IP", {192, 168, 0, 10}, out.subspan(40, 4));
  in.Octets("Ethernet_SM", {255, 255, 255, 0}, out.subspan(44, 4));
  // Without the gateway the device is given the "no gateway" address, whatever the octets say.
  if (in.IsOne("Ethernet_EN_GAT"))
    in.Octets("Ethernet_GAT", {192, 168, 0, 1}, out.subspan(48, 4));
  else
    std::fill_n(out.begin() + 48, 4, 255);
  // These overwrite what Init_Bank1 put at 54 and 56; the value at 52 stays.
  PutU16(out, 54, in.Word("Ethernet_TCP_Port", 10001));
  PutU16(out, 56, in.Word("Ethernet_UDP_Port", 10001));
  return in.Status;
}

namespace {

// The rule tables from copies or straight from the document alike; `upRows` and `downRows` hand
// out the rules of each section as Fill_Table asks. Without a rule file both tables stay empty.
template <class TText, class TUpRows, class TDownRows>
TGatewayResult ReadRuleTables(bool present, const TUpRows& upRows, const TDownRows& downRows,
                              std::uint32_t base, TBank2& bank) {
  // The addresses match where Build_Bank2 places the tables, 1024 (0x400) and 4096 (0x1000) into
  // the image. With base 0x80000 they are 0x80400 and 0x81000. They are set even when no rule file
  // is present.
  bank.Uplink_Table_Addr = base + 0x400;
  bank.Downlink_Table_Addr = base + 0x1000;
  // Counts restart at 0 so Fill_Table appends from the first slot.
  bank.Uplink_Count = 0;
  bank.Downlink_Count = 0;
  if (!present) return TGatewayResult::Success();
  // FPort_Variable must already hold the ParGen.xml setting, so this runs after
  // Read_ParGen_To_Banks.
  const bool variable = bank.FPort_Variable == 1;
  TGatewayResult up = Fill_Table<TBasicUplinkRule<TText>>(
      upRows, "LoRaWAN_Uplink", bank.Uplink, bank.Uplink_Count,
      [&](const TBasicUplinkRule<TText>& r, TLoRaWAN_Rule& slot, std::string& error) {
        if (!Fill_Common(r.StartByte, r.NumByte, r.FPort, variable, slot, error)) return false;
        // The flags compare the text ignoring case as it stands, blanks kept.
        slot.Flags = static_cast<std::uint8_t>((IsYes(r.OnChange) ? 1 : 0) | (IsYes(r.OnCMD) ? 2 : 0) |
                                               (IsYes(r.OnTimer) ? 4 : 0));
        std::int64_t time = 0;
        if (!RuleNumber("Time", r.Time, 30, std::numeric_limits<std::int32_t>::max(), time, error))
          return false;
        slot.Time = static_cast<std::uint32_t>(time);
        return true;
      });
  // A failing uplink section stops here; the downlink table is then not read and keeps count 0.
  if (!up) return up;
  return Fill_Table<TBasicDownlinkRule<TText>>(
      downRows, "LoRaWAN_Downlink", bank.Downlink, bank.Downlink_Count,
      [&](const TBasicDownlinkRule<TText>& r, TLoRaWAN_Rule& slot, std::string& error) {
        return Fill_Common(r.StartByte, r.NumByte, r.FPort, variable, slot, error);
      });
}

// The rules of a vector handed out one by one.
template <class TRule> auto VectorRows(const std::vector<TRule>* rules) {
  // A null vector hands out no rules; take returning false stops the walk, as Fill_Table asks.
  return [rules](const auto& take) {
    if (rules)
      for (const TRule& rule : *rules)
        if (!take(rule)) return;
  };
}

} // namespace

TGatewayResult Read_LoRaWAN_Rules(const TLoRaWANSetAccess* rules, std::uint32_t base, TBank2& bank) {
  // rules is tested before its members are used, so a null pointer gives two empty walks and
  // present false.
  return ReadRuleTables<std::string>(rules != nullptr, VectorRows(rules ? &rules->Uplink : nullptr),
                                     VectorRows(rules ? &rules->Downlink : nullptr), base, bank);
}

std::size_t Build_Bank1(TBank1& bank, std::size_t pos, std::span<std::uint8_t> buffer) {
  std::uint32_t sum = 0;
  // The checksum is the plain byte sum of bytes 0 to 2043, wrapping at 2^32, stored little-endian
  // in the last four bytes. A bank whose only nonzero bytes are two 0xFF sums to 510, stored as FE
  // 01 00 00.
  for (std::size_t i = 0; i < Bank1_Checksum_Offset; ++i)
    sum += bank.Bytes[i];
  // The bank itself is changed, so any later edit to it needs another Build_Bank1 to keep the sum
  // right.
  PutU32(bank.Bytes, Bank1_Checksum_Offset, sum);
  // buffer must hold pos + Bank1_Size bytes; the returned position is where a following image
  // would start.
  std::copy(bank.Bytes.begin(), bank.Bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(pos));
  return pos + Bank1_Size;
}

std::size_t Build_Bank2(const TBank2& b, std::size_t pos, std::span<std::uint8_t> buffer) {
  auto out = buffer.subspan(pos, Bank2_Size);
  // Zeroing the whole 8192-byte slot first leaves every gap and every unused rule slot zero.
  std::fill(out.begin(), out.end(), 0);
  out[0] = b.RF_Band;
  out[1] = b.Network_Type;
  out[Bank2_Activation_Offset] = b.Activation;
  out[3] = b.DataRate;
  std::ranges::copy(b.Dev_Addr, out.begin() + Bank2_Dev_Addr_Offset);
  std::ranges::copy(b.Join_EUI, out.begin() + Bank2_Join_EUI_Offset);
  std::ranges::copy(b.Nwk_SKey, out.begin() + Bank2_Nwk_SKey_Offset);
  std::ranges::copy(b.App_SKey, out.begin() + Bank2_App_SKey_Offset);
  std::ranges::copy(b.App_Key, out.begin() + Bank2_App_Key_Offset);
  out[64] = b.ADR;
  out[65] = b.Confirmed;
  out[66] = b.Payload_Size;
  out[67] = b.FPort_Variable;
  PutU32(out, 68, b.Tx_Interval);
  PutU32(out, 72, b.Uplink_Table_Addr);
  PutU32(out, 76, b.Downlink_Table_Addr);
  PutU16(out, 80, b.Uplink_Count);
  PutU16(out, 82, b.Downlink_Count);
  out[84] = b.Sub_Band;
  // Each rule takes 12 bytes: start and count as 16-bit values, flags, port, two zero bytes, then
  // the 32-bit time. Every slot is written, used or not, so uplink slot k starts at 1024 + 12k.
  auto putRules = [&](const std::array<TLoRaWAN_Rule, LoRaWAN_Table_Slots>& table, std::size_t at) {
    for (const TLoRaWAN_Rule& r : table) {
      PutU16(out, at, r.Start_Byte);
      PutU16(out, at + 2, r.Num_Byte);
      out[at + 4] = r.Flags;
      out[at + 5] = r.FPort;
      PutU32(out, at + 8, r.Time);
      at += 12;
    }
  };
  putRules(b.Uplink, 1024);
  putRules(b.Downlink, 4096);
  return pos + Bank2_Size;
}

TCompileResult Compile_Bin(const std::string& parGenPath, const std::string& setAccessPath) {
  // Every way out returns this one result, so the images are built where the caller keeps them.
  TCompileResult result;
  // Only the status part is replaced, and Images stays zero; that is why Images count only on
  // success.
  auto fail = [&](TGatewayResult why) { static_cast<TGatewayResult&>(result) = std::move(why); };
  TBank1 bank1;
  TBank2 bank2;
  Init_Bank1(bank1);
  Init_LoRaWAN_Bank(bank2);

  // An unreadable ParGen.xml fails the compilation. A file in any state other than Unreadable or
  // Loaded is skipped, and the defaults are compiled.
  TXmlFile parGen = Load_Xml_File(parGenPath);
  if (parGen.State == TXmlFileState::Unreadable) {
    fail(NotBuilt(parGen.Error));
    return result;
  }
  if (parGen.State == TXmlFileState::Loaded) {
    if (TGatewayResult read = Read_ParGen_To_Banks(parGen.Root, bank1, bank2); !read) {
      fail(std::move(read));
      return result;
    }
  }
  // The LoRaWAN image's device address goes into bank1 at 1628; the rule table addresses below are
  // computed from the same base.
  PutU32(bank1.Bytes, 1628, LoRaWAN_Bank_Address);

  // The rows go from the document straight into the table slots: no copy of thousands of texts
  // and no list of rules in between.
  TLoRaWANViewFile rules = Open_LoRaWAN_SetAccess(setAccessPath);
  if (rules.State == TXmlFileState::Unreadable) {
    fail(NotBuilt(rules.Error));
    return result;
  }
  // With string_view texts, each rule is read from its row only when Fill_Table asks, and a
  // refusal stops the walk at that row.
  TGatewayResult read = ReadRuleTables<std::string_view>(
      rules.State == TXmlFileState::Loaded,
      [&](const auto& take) {
        for (TXmlNode row = rules.Uplink.FirstChildElement(); row; row = row.NextSiblingElement())
          if (!take(Read_Uplink_Rule(row))) return;
      },
      [&](const auto& take) {
        for (TXmlNode row = rules.Downlink.FirstChildElement(); row; row = row.NextSiblingElement())
          if (!take(Read_Downlink_Rule(row))) return;
      },
      LoRaWAN_Bank_Address, bank2);
  if (!read) {
    fail(std::move(read));
    return result;
  }
  // Checksum and byte layout happen only here, after every step succeeded.
  Build_Bank1(bank1, 0, result.Images.Bank1);
  Build_Bank2(bank2, 0, result.Images.Bank2);
  return result;
}

std::string Bank1_Path(const std::string& projectPath) {
  return JoinPath(JoinPath(projectPath, "bin"), "bank1.bin");
}
std::string Bank2_Path(const std::string& projectPath) {
  return JoinPath(JoinPath(projectPath, "bin"), "bank2.bin");
}

TGatewayResult Save_Bin(const std::string& projectPath, const TDeviceImages& images) {
  // An empty project path is refused before any folder is made.
  if (projectPath.empty()) return TGatewayResult::Failure(Text_Project_Not_Valid, {});
  const std::string folder = JoinPath(projectPath, "bin");
  std::string reason;
  if (!DirectoryExists(folder) && !ForceDirectories(folder, &reason))
    return TGatewayResult::Failure(Folder_Not_Created_Text(folder, reason), Text_Folder_Not_Created);
  // Each image goes through WriteFileAtomic; on failure the message quotes the path and adds
  // WriteFailureReason's text.
  auto write = [](const std::string& path, std::span<const std::uint8_t> bytes) {
    TWriteResult w =
        WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!w)
      return TGatewayResult::Failure(Text_File_Not_Written, {Quoted(path), WriteFailureReason(w, path)});
    return TGatewayResult::Success();
  };
  // bank1.bin is written first; if that fails, bank2.bin is not touched.
  if (TGatewayResult r = write(Bank1_Path(projectPath), images.Bank1); !r) return r;
  return write(Bank2_Path(projectPath), images.Bank2);
}

TGatewayResult Compile_And_Save_Bin(const std::string& parGenPath, const std::string& setAccessPath,
                                    const std::string& projectPath) {
  TCompileResult compiled = Compile_Bin(parGenPath, setAccessPath);
  // A failed compilation is returned as its TGatewayResult part, and no file is written.
  if (!compiled) return compiled;
  return Save_Bin(projectPath, compiled.Images);
}
