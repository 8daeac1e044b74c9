// Compile_Bin and the update gate on a fixed valid ParGen.xml and a fuzzed LoRaWAN_SetAccess.xml,
// so every input reaches the rule compiler: the images are built or refused with a reason, the
// same rules compile to the same images twice, and the gate answers.
#include "app/ULanguage.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenFile.h"
#include "gateway/SaveBin.h"
#include "support/FuzzSupport.h"

namespace {

// An ABP gateway of every field set, as the ParGen window saves it.
constexpr const char* kParGen =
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
    "<LoRa_Device_Address>1234</LoRa_Device_Address>"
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

const std::string& ParGenPath() {
  static const std::string path = [] {
    const std::string written = WriteFuzzFile("ParGen.xml", kParGen);
    FuzzCheck(Load_ParGen(written).State == TXmlFileState::Loaded, "the fixed ParGen.xml loads");
    return written;
  }();
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string rules = WriteFuzzFile("LoRaWAN_SetAccess.xml", AsText(data, size));
  const TCompileResult compiled = Compile_Bin(ParGenPath(), rules);
  FuzzCheck(compiled.Ok || !compiled.Message.empty(), "refused images say why");
  const TCompileResult again = Compile_Bin(ParGenPath(), rules);
  FuzzCheck(again.Ok == compiled.Ok && again.Message == compiled.Message, "the same rules compile alike");
  if (compiled.Ok)
    FuzzCheck(again.Images.Bank1 == compiled.Images.Bank1 && again.Images.Bank2 == compiled.Images.Bank2,
              "the same rules give the same images");
  const TGatewayResult gate = Check_Config_LoraWAN(ParGenPath(), rules);
  FuzzCheck(gate.Ok || !gate.Message.empty(), "a closed gate says why");
  return 0;
}
