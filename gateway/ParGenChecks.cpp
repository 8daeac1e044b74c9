#include "gateway/ParGenChecks.h"

#include "app/ULanguage.h"
#include "gateway/LoRaWANRadio.h"
#include "gateway/ParGenTexts.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

TParGenCheck Fail(TGatewayResult result, std::string element, int position = 0) {
  TParGenCheck check;
  static_cast<TGatewayResult&>(check) = std::move(result);
  check.Element = std::move(element);
  check.Position = position;
  return check;
}

TParGenCheck Fail(int number, std::string element) {
  return Fail(TGatewayResult::Failure(Lang_Text(number), number), std::move(element));
}

// The first octet of the four that is not 0 to 255, as 0..3, or -1.
int BadOctet(const std::array<std::string, 4>& octets) {
  for (int i = 0; i < 4; ++i)
    if (!IsIntInRange(octets[static_cast<std::size_t>(i)], 0, 255)) return i;
  return -1;
}

// The element of octet i (0..3) of an address kept as `prefix`1 .. `prefix`4.
std::string Octet_Element(std::string_view prefix, int i) {
  return std::string(prefix) + std::to_string(i + 1);
}

bool IsPort(std::string_view text) {
  return IsIntInRange(text, 0, 65535) && StrToIntDef(text, -1) != 10000;
}

// A key or identifier fits when it holds only hexadecimal digits, at most `digits` of them. A
// character that is no digit is named with its place, so a blank is not taken for a length fault.
std::optional<TParGenCheck> Check_Hex_Key(std::string_view text, std::size_t digits, int tooLong, int badChar,
                                          std::string_view element) {
  int position = 0;
  for (std::size_t i = 0; i < text.size();) {
    ++position;
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (!IsHexDigit(text[i])) {
      const std::string character(text.substr(i, std::min(length, text.size() - i)));
      return Fail(
          TGatewayResult::Failure(Format(Lang_Text(badChar), {character, std::int64_t{position}}), badChar),
          std::string(element), position);
    }
    i += length;
  }
  if (text.size() > digits) return Fail(tooLong, std::string(element));
  return std::nullopt;
}

bool Is_Control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "U+0009": a control character has no sign a message could show.
std::string Code_Name(char32_t c) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = 12; shift >= 0; shift -= 4)
    name += Digits[(c >> shift) & 0xF];
  return name;
}

} // namespace

std::optional<TDeviceNameFault> Device_Name_Fault(std::string_view name) {
  const std::u32string chars = Utf8ToUtf32(name);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const int position = static_cast<int>(i) + 1;
    if (Is_Control(c)) return TDeviceNameFault{Code_Name(c), position, true, false};
    if (c == 0x20 || c == 0xA0) return TDeviceNameFault{Code_Name(c), position, false, true};
    if (c > 0xFF) return TDeviceNameFault{Utf32ToUtf8(chars.substr(i, 1)), position, false, false};
  }
  return std::nullopt;
}

TParGenCheck Check_ParGen_Values(const TParGen& v) {
  if (v.Eth_Conn_Enable_DNS) {
    if (int i = BadOctet(v.Eth_Conn_Primary_DNS); i >= 0)
      return Fail(Txt_Error_Pri_DNS1 + i, Octet_Element("Eth_Conn_Primary_DNS", i));
    if (int i = BadOctet(v.Eth_Conn_Secondary_DNS); i >= 0)
      return Fail(Txt_Error_Sec_DNS1 + i, Octet_Element("Eth_Conn_Secondary_DNS", i));
  }
  if (auto bad = Device_Name_Fault(v.Eth_Conn_Device_Name)) {
    if (bad->Blank)
      return Fail(TGatewayResult::Failure(Txt_Error_Device_Name_Blank,
                                          {Lang_Text(Txt_Device_Name_Field), std::int64_t{bad->Position}}),
                  "Eth_Conn_Device_Name", bad->Position);
    const int number = bad->Control ? Txt_Error_Device_Name_Control : Txt_Error_Device_Name_Char;
    return Fail(TGatewayResult::Failure(
                    number, {Lang_Text(Txt_Device_Name_Field), bad->Character, std::int64_t{bad->Position}}),
                "Eth_Conn_Device_Name", bad->Position);
  }
  if (IsBlank(v.LoRa_RF_Band)) return Fail(Txt_Error_RF_Band, "LoRa_RF_Band");
  if (IsBlank(v.LoRa_Network_Type)) return Fail(Txt_Error_Network_Type, "LoRa_Network_Type");
  if (IsBlank(v.LoRa_DataRate)) return Fail(Txt_Error_DataRate, "LoRa_DataRate");
  if (IsBlank(v.LoRa_Transmission_Type)) return Fail(Txt_Error_Transmission_Type, "LoRa_Transmission_Type");
  const int maxPayload = Find_Max_PayLoad(v.LoRa_RF_Band, v.LoRa_DataRate);
  if (!IsIntInRange(v.LoRa_Payload_Size, 1, maxPayload))
    return Fail(TGatewayResult::Failure(Format(Lang_Text(Txt_Error_Payload_Size), {std::int64_t{maxPayload}}),
                                        Txt_Error_Payload_Size),
                "LoRa_Payload_Size");
  if (IsBlank(v.LoRa_Activation_Method)) return Fail(Txt_Error_Activation_Method, "LoRa_Activation_Method");

  // Only the identifiers of the chosen activation method reach the device; the others are hidden.
  if (auto bad = Check_Hex_Key(v.LoRa_JoinEUI, 16, Txt_Error_JoinEUI, Txt_Error_JoinEUI_Char, "LoRa_JoinEUI"))
    return *bad;
  if (Is_ABP_Activation(v)) {
    if (auto bad = Check_Hex_Key(v.LoRa_Device_Address, 8, Txt_Error_Device_Address,
                                 Txt_Error_Device_Address_Char, "LoRa_Device_Address"))
      return *bad;
    if (auto bad = Check_Hex_Key(v.LoRa_Network_Session_Key, 32, Txt_Error_Network_Session_Key,
                                 Txt_Error_Network_Session_Key_Char, "LoRa_Network_Session_Key"))
      return *bad;
    if (auto bad = Check_Hex_Key(v.LoRa_Application_Session_Key, 32, Txt_Error_Application_Session_Key,
                                 Txt_Error_Application_Session_Key_Char, "LoRa_Application_Session_Key"))
      return *bad;
  } else if (auto bad = Check_Hex_Key(v.LoRa_Application_Key, 32, Txt_Error_Application_Key,
                                      Txt_Error_Application_Key_Char, "LoRa_Application_Key")) {
    return *bad;
  }

  // A shorter text would be padded into another key than the one meant: the chosen method's
  // fields are complete or not given yet (empty, the device's zero value).
  const auto partial = [](const std::string& text, std::size_t digits) {
    return !text.empty() && text.size() != digits;
  };
  if (partial(v.LoRa_JoinEUI, 16)) return Fail(Txt_Error_JoinEUI_Length, "LoRa_JoinEUI");
  if (Is_ABP_Activation(v)) {
    if (partial(v.LoRa_Device_Address, 8))
      return Fail(Txt_Error_Device_Address_Length, "LoRa_Device_Address");
    if (partial(v.LoRa_Network_Session_Key, 32))
      return Fail(Txt_Error_Network_Session_Key_Length, "LoRa_Network_Session_Key");
    if (partial(v.LoRa_Application_Session_Key, 32))
      return Fail(Txt_Error_Application_Session_Key_Length, "LoRa_Application_Session_Key");
  } else if (partial(v.LoRa_Application_Key, 32)) {
    return Fail(Txt_Error_Application_Key_Length, "LoRa_Application_Key");
  }

  // The address, mask and gateway reach the device's image whether DHCP is on or not, so they are
  // checked even while DHCP greys them out; the message then says how to reach them.
  const auto address = [&v](int number, std::string element) {
    if (!v.Eth_Conn_DHCP_Cable) return Fail(number, std::move(element));
    return Fail(TGatewayResult::Failure(Format(Lang_Text(Txt_Error_Greyed_By_DHCP),
                                               {Lang_Text(number), Lang_Text(Txt_DHCP_Cable_Caption)}),
                                        number),
                std::move(element));
  };
  if (int i = BadOctet(v.Ethernet_IP); i >= 0)
    return address(Txt_Error_Ethernet_IP1 + i, Octet_Element("Ethernet_IP", i));
  if (int i = BadOctet(v.Ethernet_SM); i >= 0)
    return address(Txt_Error_Ethernet_SM1 + i, Octet_Element("Ethernet_SM", i));
  if (v.Ethernet_EN_GAT)
    if (int i = BadOctet(v.Ethernet_GAT); i >= 0)
      return address(Txt_Error_Ethernet_GAT1 + i, Octet_Element("Ethernet_GAT", i));
  if (!IsPort(v.Ethernet_TCP_Port)) return Fail(Txt_Error_TCP_Port, "Ethernet_TCP_Port");
  if (!IsPort(v.Ethernet_UDP_Port)) return Fail(Txt_Error_UDP_Port, "Ethernet_UDP_Port");
  return {};
}
