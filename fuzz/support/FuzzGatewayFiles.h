// Valid gateway files that fuzz targets vary one part of, so each input reaches the checks past
// the part it changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ABP gateway of every field set, as the ParGen window saves it.
inline constexpr const char* kParGen =
    "<Par_Gen>"
    "<Eth_Conn_Device_Name>Gateway-01</Eth_Conn_Device_Name>"
    "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>"
    "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
    "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1>"
    "<Eth_Conn_Primary_DNS2>1</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>1</Eth_Conn_Primary_DNS3>"
    "<Eth_Conn_Primary_DNS4>1</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>149</Eth_Conn_Secondary_DNS1>"
    "<Eth_Conn_Secondary_DNS2>112</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>112</Eth_Conn_Secondary_DNS3>"
    "<Eth_Conn_Secondary_DNS4>112</Eth_Conn_Secondary_DNS4>"
    "<LoRa_RF_Band>US915-Hybrid</LoRa_RF_Band>"
    "<LoRa_Network_Type>Public</LoRa_Network_Type>"
    "<LoRa_Adaptive_DataRate>1</LoRa_Adaptive_DataRate>"
    "<LoRa_DataRate>11 - LoRa: SF9/500kHz 7000 [bit/s]</LoRa_DataRate>"
    "<LoRa_Transmission_Type>Confirmed</LoRa_Transmission_Type>"
    "<LoRa_Payload_Size>222</LoRa_Payload_Size>"
    "<LoRa_Activation_Method>Activation by Personalization [ABP]</LoRa_Activation_Method>"
    "<LoRa_Device_Address>26011234</LoRa_Device_Address>"
    "<LoRa_JoinEUI>70B3D57ED0000001</LoRa_JoinEUI>"
    "<LoRa_Network_Session_Key>2B7E151628AED2A6ABF7158809CF4F3C</LoRa_Network_Session_Key>"
    "<LoRa_Application_Session_Key>000102030405060708090a0b0c0d0e0f</LoRa_Application_Session_Key>"
    "<LoRa_Application_Key>FFEEDDCCBBAA99887766554433221100</LoRa_Application_Key>"
    "<LoRa_FPort>Variable</LoRa_FPort>"
    "<LoRa_Frequency_SubBand>2</LoRa_Frequency_SubBand>"
    "<Ethernet_IP1>10</Ethernet_IP1>"
    "<Ethernet_IP2>0</Ethernet_IP2>"
    "<Ethernet_IP3>0</Ethernet_IP3>"
    "<Ethernet_IP4>50</Ethernet_IP4>"
    "<Ethernet_SM1>255</Ethernet_SM1>"
    "<Ethernet_SM2>255</Ethernet_SM2>"
    "<Ethernet_SM3>0</Ethernet_SM3>"
    "<Ethernet_SM4>0</Ethernet_SM4>"
    "<Ethernet_GAT1>10</Ethernet_GAT1>"
    "<Ethernet_GAT2>0</Ethernet_GAT2>"
    "<Ethernet_GAT3>0</Ethernet_GAT3>"
    "<Ethernet_GAT4>1</Ethernet_GAT4>"
    "<Ethernet_EN_GAT>1</Ethernet_EN_GAT>"
    "<Ethernet_TCP_Port>502</Ethernet_TCP_Port>"
    "<Ethernet_UDP_Port>$1F90</Ethernet_UDP_Port>"
    "<LoRa_Transmit_Interval>600</LoRa_Transmit_Interval>"
    "</Par_Gen>"
    "<!--SW_VERSION = 1.000-->";

// Rules of every kind that pass the editor's check for a payload of 222 bytes and a variable FPort.
inline constexpr const char* kRules =
    "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
    "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"10\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" "
    "FPort=\"5\" Mnemonic=\"first\"/>"
    "<row Enable=\"Y\" StartByte=\"100\" NumByte=\"20\" OnChange=\"Y\" OnCMD=\"Y\" OnTimer=\"N\" Time=\"\" "
    "FPort=\"9\" Mnemonic=\"second\"/>"
    "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
    "<row Enable=\"Y\" StartByte=\"300\" NumByte=\"8\" FPort=\"10\" Mnemonic=\"set point\"/>"
    "</LoRaWAN_Downlink></LoRaWAN_Set_Access>";

// `value` with the characters markup gives a meaning escaped, to stand as element text or an
// attribute value.
inline std::string XmlEscaped(std::string_view value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Where the text of an element that holds text only starts and ends in a file.
struct TElementText {
  std::size_t Begin, End;
};

// The text-only elements below the root of `file`, in order.
inline std::vector<TElementText> ElementTexts(std::string_view file) {
  std::vector<TElementText> found;
  for (std::size_t open = file.find('<', 1); open != std::string_view::npos;
       open = file.find('<', open + 1)) {
    const std::size_t close = file.find('>', open);
    if (file[open + 1] == '/' || file[open + 1] == '!' || close == std::string_view::npos) continue;
    const std::string end = "</" + std::string(file.substr(open + 1, close - open - 1)) + ">";
    const std::size_t text = close + 1, after = file.find(end, text);
    if (after != std::string_view::npos &&
        file.substr(text, after - text).find('<') == std::string_view::npos)
      found.push_back({text, after});
  }
  return found;
}

// `file` with the text of its element `which` (modulo their count) replaced by `value`, escaped.
inline std::string WithElementText(std::string_view file, const std::vector<TElementText>& elements,
                                   std::uint8_t which, std::string_view value) {
  const TElementText& e = elements[which % elements.size()];
  return std::string(file.substr(0, e.Begin)) + XmlEscaped(value) + std::string(file.substr(e.End));
}
