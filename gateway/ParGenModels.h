// The panels of the communication parameters form and the panel set of every model of the family:
// which panels a model shows, in which order, under which caption texts.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

enum class TParGenPanel : int {
  Ethernet_Connection,
  LoRa,
  Ethernet,
  Modbus_Slave,
  Modbus_Master,
  Modbus_TCP_Master,
  Modbus_TCP_Slave,
  Serial,
  MBus,
  wMBus,
  BACnet_Master,
  BACnet_Slave,
  CAN,
  CANopen,
  DeviceNet_Master,
  DeviceNet_Slave,
  DMX,
  EtherNetIP_Master,
  EtherNetIP,
  J1939,
  KNX,
  NMEA2000,
  PROFIBUS,
  PROFINET,
  IEC61850_Client,
  IEC61850_Server,
  TLS_Server,
  TLS,
  NTP,
  MQTT,
  WiFi,
  OPC_UA_Client,
  OPC_UA_Server,
  S7_Protocol,
  SNMP_Manager,
  SNMP_Agent,
};
constexpr std::size_t ParGen_Panel_Count = 36;

struct TParGenPanelInfo {
  TParGenPanel Panel;
  std::string_view Name;    // the component, "CP_..."
  int Title;                // caption text
  std::string_view Routine; // its layout routine
};
const TParGenPanelInfo& ParGen_Panel_Info(TParGenPanel panel);

struct TParGenModel {
  std::string_view Code; // "Z9K51" ...
  // In display order; every model starts with Ethernet Connection and LoRaWAN.
  std::span<const TParGenPanel> Panels;
  // Z9K57, Z9K58: the Ethernet panel is shown only while the BACnet type is MS/TP.
  bool Ethernet_Only_For_MSTP = false;
};

std::span<const TParGenModel> ParGen_Models();
// The model of that code; nullptr for none of the family.
const TParGenModel* Find_ParGen_Model(std::string_view code);
// The model this program is built for (a build setting).
const TParGenModel& ParGen_Build_Model();
