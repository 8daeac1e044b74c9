#include "gateway/ParGenModels.h"

#include <algorithm>
#include <array>

#ifndef VELMARIC_MODEL
#define VELMARIC_MODEL "Z9K59"
#endif

namespace {

using P = TParGenPanel;

constexpr std::array<TParGenPanelInfo, ParGen_Panel_Count> Panels{{
    {P::Ethernet_Connection, "CP_Ethernet_Connection", 2906, "RePosition_Object_Ethernet_Connection"},
    {P::LoRa, "CP_LoRa", 406, "RePosition_Object_LoRa"},
    {P::Ethernet, "CP_Ethernet", 436, "RePosition_Object_Ethernet"},
    {P::Modbus_Slave, "CP_Modbus_Slave", 423, "RePosition_Object_Modbus_Slave"},
    {P::Modbus_Master, "CP_Modbus_Master", 658, "RePosition_Object_Modbus_Master"},
    {P::Modbus_TCP_Master, "CP_Modbus_TCP_Master", 674, "RePosition_Object_Modbus_TCP_Master"},
    {P::Modbus_TCP_Slave, "CP_Modbus_TCP_Slave", 709, "RePosition_Object_Modbus_TCP_Slave"},
    {P::Serial, "CP_Serial", 741, "RePosition_Object_Serial"},
    {P::MBus, "CP_MBus", 631, "RePosition_Object_MBus"},
    {P::wMBus, "CP_wMBus", 644, "RePosition_Object_wMBus"},
    {P::BACnet_Master, "CP_BACnet_Master", 505, "RePosition_Object_BACnet_Master"},
    {P::BACnet_Slave, "CP_BACnet_Slave", 546, "RePosition_Object_BACnet_Slave"},
    {P::CAN, "CP_CAN", 751, "RePosition_Object_CAN"},
    {P::CANopen, "CP_CANopen", 754, "RePosition_Object_CANopen"},
    {P::DeviceNet_Master, "CP_DeviceNet_Master", 769, "RePosition_Object_DeviceNet_Master"},
    {P::DeviceNet_Slave, "CP_DeviceNet_Slave", 775, "RePosition_Object_DeviceNet_Slave"},
    {P::DMX, "CP_DMX", 787, "RePosition_Object_DMX"},
    {P::EtherNetIP_Master, "CP_EtherNetIP_Master", 793, "RePosition_Object_EtherNetIP_Master"},
    {P::EtherNetIP, "CP_EtherNetIP", 824, "RePosition_Object_EtherNetIP"},
    {P::J1939, "CP_J1939", 866, "RePosition_Object_J1939"},
    {P::KNX, "CP_KNX", 877, "RePosition_Object_KNX"},
    {P::NMEA2000, "CP_NMEA2000", 883, "RePosition_Object_NMEA2000"},
    {P::PROFIBUS, "CP_PROFIBUS", 891, "RePosition_Object_PROFIBUS"},
    {P::PROFINET, "CP_PROFINET", 903, "RePosition_Object_PROFINET"},
    {P::IEC61850_Client, "CP_IEC61850_Client", 947, "RePosition_Object_IEC61850_Client"},
    {P::IEC61850_Server, "CP_IEC61850_Server", 2500, "RePosition_Object_IEC61850_Server"},
    {P::TLS_Server, "CP_TLS_Server", 2544, "RePosition_Object_TLS_Server"},
    {P::TLS, "CP_TLS", 2692, "RePosition_Object_TLS"},
    {P::NTP, "CP_NTP", 2557, "RePosition_Object_NTP"},
    {P::MQTT, "CP_MQTT", 2563, "RePosition_Object_MQTT"},
    {P::WiFi, "CP_WiFi", 2590, "RePosition_Object_WiFi"},
    {P::OPC_UA_Client, "CP_OPC_UA_Client", 2707, "RePosition_Object_OPC_UA_Client"},
    {P::OPC_UA_Server, "CP_OPC_UA_Server", 2746, "RePosition_Object_OPC_UA_Server"},
    {P::S7_Protocol, "CP_S7_Protocol", 2784, "RePosition_Object_S7_Protocol"},
    {P::SNMP_Manager, "CP_SNMP_Manager", 2813, "RePosition_Object_SNMP_Manager"},
    {P::SNMP_Agent, "CP_SNMP_Agent", 2843, "RePosition_Object_SNMP_Agent"},
}};

#define PANELS(name, ...) constexpr P name[] = {P::Ethernet_Connection, P::LoRa, __VA_ARGS__}
PANELS(Z9K51, P::Modbus_Master, P::Ethernet);
PANELS(Z9K52, P::Modbus_Slave, P::Ethernet);
PANELS(Z9K53, P::Modbus_TCP_Master);
PANELS(Z9K54, P::Modbus_TCP_Slave);
PANELS(Z9K55, P::Serial, P::Ethernet);
PANELS(Z9K56, P::MBus, P::wMBus, P::Ethernet);
PANELS(Z9K57, P::BACnet_Master, P::Ethernet);
PANELS(Z9K58, P::BACnet_Slave, P::Ethernet);
PANELS(Z9K59, P::Ethernet);
PANELS(Z9K60, P::CAN, P::Ethernet);
PANELS(Z9K61, P::CANopen, P::Ethernet);
PANELS(Z9K62, P::DeviceNet_Master, P::Ethernet);
PANELS(Z9K63, P::DeviceNet_Slave, P::Ethernet);
PANELS(Z9K64, P::DMX, P::Ethernet);
PANELS(Z9K65, P::EtherNetIP_Master);
PANELS(Z9K66, P::EtherNetIP);
PANELS(Z9K67, P::J1939, P::Ethernet);
PANELS(Z9K68, P::KNX, P::Ethernet);
PANELS(Z9K69, P::NMEA2000, P::Ethernet);
PANELS(Z9K70, P::PROFIBUS, P::Ethernet);
PANELS(Z9K71, P::PROFINET);
PANELS(Z9K72, P::IEC61850_Client);
PANELS(Z9K73, P::IEC61850_Server, P::TLS_Server, P::NTP);
PANELS(Z9K74, P::MQTT, P::Ethernet, P::TLS, P::NTP);
PANELS(Z9K75, P::OPC_UA_Client, P::NTP);
PANELS(Z9K76, P::OPC_UA_Server, P::NTP);
PANELS(Z9K77, P::S7_Protocol);
PANELS(Z9K78, P::SNMP_Manager);
PANELS(Z9K79, P::SNMP_Agent);
#undef PANELS

constexpr TParGenModel Models[] = {
    {"Z9K51", Z9K51}, {"Z9K52", Z9K52},       {"Z9K53", Z9K53},       {"Z9K54", Z9K54}, {"Z9K55", Z9K55},
    {"Z9K56", Z9K56}, {"Z9K57", Z9K57, true}, {"Z9K58", Z9K58, true}, {"Z9K59", Z9K59}, {"Z9K60", Z9K60},
    {"Z9K61", Z9K61}, {"Z9K62", Z9K62},       {"Z9K63", Z9K63},       {"Z9K64", Z9K64}, {"Z9K65", Z9K65},
    {"Z9K66", Z9K66}, {"Z9K67", Z9K67},       {"Z9K68", Z9K68},       {"Z9K69", Z9K69}, {"Z9K70", Z9K70},
    {"Z9K71", Z9K71}, {"Z9K72", Z9K72},       {"Z9K73", Z9K73},       {"Z9K74", Z9K74}, {"Z9K75", Z9K75},
    {"Z9K76", Z9K76}, {"Z9K77", Z9K77},       {"Z9K78", Z9K78},       {"Z9K79", Z9K79},
};

} // namespace

const TParGenPanelInfo& ParGen_Panel_Info(TParGenPanel panel) {
  return Panels[static_cast<std::size_t>(panel)];
}

std::span<const TParGenModel> ParGen_Models() {
  return Models;
}

const TParGenModel* Find_ParGen_Model(std::string_view code) {
  auto it = std::find_if(std::begin(Models), std::end(Models),
                         [code](const TParGenModel& m) { return m.Code == code; });
  return it == std::end(Models) ? nullptr : &*it;
}

const TParGenModel& ParGen_Build_Model() {
  // Fixed when the program is built; the configure step refuses codes outside the family.
  static const TParGenModel* model = Find_ParGen_Model(VELMARIC_MODEL);
  return model ? *model : Models[8];
}
