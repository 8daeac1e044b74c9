/*
 * Describes, row by row, the controls of each protocol panel and numbers the texts those controls
 * show. Make_Tables builds one TPanelRows per panel from small row builders, Tables keeps that
 * list for the program's lifetime, and ParGen_Panel_Rows finds a panel's entry. ParGen_Panel_Texts
 * then walks a panel's rows in order and gives each caption, hint and refilled list item the next
 * number from the panel's caption-text ranges. The label beside a control is named by
 * Row_Label_Name. Because numbers are handed out in row order, inserting, removing or reordering a
 * row shifts the number of every later text in that panel.
 */
#include "gateway/ParGenPanelRows.h"

#include <array>
#include <memory>

namespace {

using K = TPanelRowKind;
using P = TParGenPanel;
using SV = std::string_view;

// The rows keep only spans and string_views of these arrays, so they must stay at namespace scope,
// living as long as the tables that point at them.
constexpr SV Serial_Items[] = {"RS232", "RS485"};
// Index 7 is "115200", the last item and the start index Serial_Rows gives every serial baud list.
constexpr SV Baud_Items[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
constexpr SV Parity_Items[] = {"NONE", "ODD", "EVEN"};
constexpr SV Stop_Items[] = {"1 Stop Bits", "2 Stop Bits"};
constexpr SV Presence_Items[] = {"Not Present", "Present"};
constexpr SV MBus_Baud_Items[] = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
constexpr SV CField_Items[] = {"0x5X", "0x7X"};
constexpr SV wMBus_Mode_Items[] = {"S", "T", "N1", "N2", "C"};
constexpr SV Radio_Items[] = {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps",
                              "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
                              "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"};
constexpr SV BACnet_Type_Items[] = {"BACnet/IP", "BACnet MS/TP"};
// Index 5 is "115200", the start index of both BACnet MS/TP baud lists.
constexpr SV MSTP_Baud_Items[] = {"9600", "19200", "38400", "57600", "76800", "115200"};
// Index 9 is "1000K", the start index of the CAN, J1939 and NMEA2000 baud lists.
constexpr SV CAN_Rate_Items[] = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                 "125K", "250K", "500K", "800K",  "1000K"};
// The resource's tenth, empty entry is left out: nothing reads it.
constexpr SV CANopen_Rate_Items[] = {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"};
// Index 2, "500K", is the start index of both DeviceNet baud lists.
constexpr SV DeviceNet_Rate_Items[] = {"125K", "250K", "500K"};
constexpr SV DMX_Items[] = {"IN", "OUT"};
constexpr SV KNX_Items[] = {"KNX TP", "KNXnet/IP"};
constexpr SV PROFIBUS_Items[] = {"Auto Baudrate"};
constexpr SV QoS_Items[] = {"0", "1", "2"};
constexpr SV Security_Items[] = {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"};
constexpr SV AuthMode_Items[] = {"MD5", "SHA"};
constexpr SV PrivMode_Items[] = {"DES", "AES"};
// Names of check boxes, not list items: the Versions row gives each of the three a hint text.
constexpr SV Versions[] = {"CB_SNMP_Agent_Version1", "CB_SNMP_Agent_Version2", "CB_SNMP_Agent_Version3"};
constexpr SV WiFi_Type_Items[] = {"Access Point", "Client Mode", "WiFi Direct"};
constexpr SV Secure_Items[] = {"Unsecured", "WPA", "WPA2", "WEP"};
// Index 9 is "10", the start index of the WiFi Max Client list.
constexpr SV Max_Client_Items[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr SV Channel_Items[] = {"Auto Search", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// The braced values follow the row's member order: kind, control name, caption, box, items, start
// index, maximum length, flags. An Edit row leaves box and items empty.
TPanelRow Edit(SV name, SV caption, int maxLength = 0, unsigned flags = 0) {
  return {K::Edit, name, caption, {}, {}, 0, maxLength, flags};
}
// The items are kept as a span, so the array passed must outlive the row.
TPanelRow List(SV name, SV caption, std::span<const SV> items, int start = 0, unsigned flags = 0) {
  return {K::List, name, caption, {}, items, start, 0, flags};
}
TPanelRow Check(SV name, SV caption, unsigned flags = 0) {
  return {K::Check, name, caption, {}, {}, 0, 0, flags};
}
// Rich and Address rows set only kind, name and caption; every other member keeps its default.
TPanelRow Rich(SV name, SV caption) {
  return {K::Rich, name, caption};
}
// The prefix is the stem of four octet boxes; ParGen_Panel_Texts appends 1 to 4 to it.
TPanelRow Address(SV prefix, SV caption) {
  return {K::Address, prefix, caption};
}
// The check box is the row's name and the octet prefix goes into the box member, so a Gateway row
// names five controls: the check and prefix1 to prefix4.
TPanelRow Gateway(SV check, SV prefix, SV caption = "Gateway", unsigned flags = 0) {
  return {K::Gateway, check, caption, prefix, {}, 0, 0, flags};
}
// "IP Address", "SubNet Mask" and the Gateway row of a prefix.
void Address_Block(std::vector<TPanelRow>& rows, std::string_view ip, std::string_view sm,
                   std::string_view gat, SV check, unsigned gatFlags = 0) {
  rows.push_back(Address(ip, "IP Address"));
  rows.push_back(Address(sm, "SubNet Mask"));
  // gatFlags reaches only the Gateway row; the BACnet master, EtherNet/IP master and IEC 61850
  // server blocks pass prNoClick here.
  rows.push_back(Gateway(check, gat, "Gateway", gatFlags));
}
// The three names are built by literal concatenation, so prefix must be a string literal: BLOCK(r,
// "E_PROFINET", "CB_PROFINET_GAT") gives E_PROFINET_IP, E_PROFINET_SM and the check
// CB_PROFINET_GAT with octets E_PROFINET_GAT1 to 4. __VA_OPT__ adds the comma only when gateway
// flags follow.
#define BLOCK(rows, prefix, check, ...)                                                                      \
  Address_Block(rows, prefix "_IP", prefix "_SM", prefix "_GAT", check __VA_OPT__(, ) __VA_ARGS__)

// Four lists, none refilled, so each takes a caption and a hint number, eight in all; only the
// baud list starts past index 0.
void Serial_Rows(std::vector<TPanelRow>& rows, SV serial, SV baud, SV parity, SV stop) {
  rows.push_back(List(serial, "Serial", Serial_Items));
  rows.push_back(List(baud, "Baudrate", Baud_Items, 7));
  rows.push_back(List(parity, "Parity", Parity_Items));
  rows.push_back(List(stop, "Stop Bits", Stop_Items));
}

// Rows go in screen order within each panel, and that order alone decides which text number each
// caption, hint or item receives.
std::vector<TPanelRows> Make_Tables() {
  std::vector<TPanelRows> t;
  // Appends the panel and returns a reference into t; the next push_back may reallocate and
  // invalidate it, so each block must finish with r before panel is called again. Each pair is an
  // inclusive range of text numbers.
  auto panel = [&t](P p, std::vector<std::pair<int, int>> texts) -> std::vector<TPanelRow>& {
    t.push_back({p, {}, std::move(texts)});
    return t.back().Rows;
  };

  {
    // The range 424 to 435 holds 12 numbers, exactly what the rows use: 8 for the serial lists, 2
    // for the edit and 2 for the check box.
    auto& r = panel(P::Modbus_Slave, {{424, 435}});
    Serial_Rows(r, "CB_ModbusSlave_Serial", "CB_ModbusSlave_Baudrate", "CB_ModbusSlave_Parity",
                "CB_ModbusSlave_StopBits");
    r.push_back(Edit("E_ModbusSlave_IDDevice", "ID Device"));
    r.push_back(Check("CB_ModbusSlave_ReadInput", "Read with Input Register / Status Function"));
  }
  {
    auto& r = panel(P::BACnet_Master, {{506, 545}});
    r.push_back(List("CB_BACnet_Master_Type", "Type", BACnet_Type_Items));
    BLOCK(r, "E_BACnet_IP_Master", "CB_BACnet_IP_Master_GAT", prNoClick);
    r.push_back(Edit("E_BACnet_IP_Master_Port", "Port"));
    r.push_back(Edit("E_BACnet_IP_Master_Device_Name", "BACnet Device Name", 15, prLowerCase));
    r.push_back(Edit("E_BACnet_IP_Master_Device_Identifier", "Device Identifier"));
    r.push_back(Edit("E_BACnet_IP_Master_TimeOut_Polling", "TimeOut Polling (ms)"));
    r.push_back(List("CB_BACnet_MSTP_Master_Baudrate", "Baudrate", MSTP_Baud_Items, 5));
    r.push_back(List("CB_BACnet_MSTP_Master_Parity", "Parity", Parity_Items));
    r.push_back(Edit("E_BACnet_MSTP_Master_Device_Name", "BACnet Device Name", 15, prLowerCase));
    r.push_back(Edit("E_BACnet_MSTP_Master_MAC_Address", "MAC Address"));
    r.push_back(Edit("E_BACnet_MSTP_Master_Max_Master", "Max Master"));
    r.push_back(Edit("E_BACnet_MSTP_Master_Max_Info_Frame", "Max Info Frame"));
    r.push_back(Edit("E_BACnet_MSTP_Master_Device_Instance", "Device Instance"));
  }
  {
    auto& r = panel(P::BACnet_Slave, {{547, 588}});
    r.push_back(List("CB_BACnet_Slave_Type", "Type", BACnet_Type_Items));
    BLOCK(r, "E_BACnet_IP_Slave", "CB_BACnet_IP_Slave_GAT");
    r.push_back(Edit("E_BACnet_IP_Slave_Port", "Port"));
    r.push_back(Edit("E_BACnet_IP_Slave_Device_Name", "BACnet Device Name", 15, prLowerCase));
    r.push_back(Edit("E_BACnet_IP_Slave_Device_Identifier", "Device Identifier"));
    r.push_back(List("CB_BACnet_MSTP_Slave_Baudrate", "Baudrate", MSTP_Baud_Items, 5));
    r.push_back(List("CB_BACnet_MSTP_Slave_Parity", "Parity", Parity_Items));
    r.push_back(Edit("E_BACnet_MSTP_Slave_Device_Name", "BACnet Device Name", 15, prLowerCase));
    r.push_back(Edit("E_BACnet_MSTP_Slave_MAC_Address", "MAC Address"));
    r.push_back(Edit("E_BACnet_MSTP_Slave_Max_Master", "Max Master"));
    r.push_back(Edit("E_BACnet_MSTP_Slave_Max_Info_Frame", "Max Info Frame"));
    r.push_back(Edit("E_BACnet_MSTP_Slave_Device_Instance", "Device Instance"));
    r.push_back(Edit("E_BACnet_MSTP_Slave_Network", "NetWork"));
    r.push_back(Check("CB_BACnet_Slave_Desc_32_Chars", "BACnet description up to 32 chars"));
  }
  {
    // Worked example: the first list uses 632 to 635, Baudrate 636 and 637, Parity 638 and 639,
    // the cyclic edit 640 and 641, the node edit 642 and 643; the range is then used up, so the
    // CheckList row jumps to 655, 656 and 657 and the second range ends exactly.
    auto& r = panel(P::MBus, {{632, 643}, {655, 657}});
    // Refilled with items first: caption, then "Not Present" and "Present", then the hint.
    r.push_back(
        List("CB_MBus_OnWire_Present", "M-Bus on Wire", Presence_Items, 0, prRefilled | prItemsFirst));
    r.push_back(List("CB_MBus_Baud", "Baudrate", MBus_Baud_Items));
    r.push_back(List("CB_MBus_Parity", "Parity", Parity_Items, 2));
    r.push_back(Edit("E_MBus_Cyclic_Delay", "Cyclic Delay (seconds)"));
    // The long caption gets its own box position: BoxLeft and BoxWidth are set for this row only.
    TPanelRow node = Edit("E_MBus_NodeState", "Node State value when slave device is not present");
    node.BoxLeft = 328;
    node.BoxWidth = 101;
    r.push_back(node);
    // CheckList row: the check box carries the caption, and the box member names the list beside
    // it, which gets a hint; CField_Items receive no text numbers.
    r.push_back({K::CheckList, "CB_MBus_FixCField", "Use Fix C Field", "CB_MBus_SelectCField", CField_Items});
  }
  {
    auto& r = panel(P::wMBus, {{645, 652}});
    r.push_back(
        List("CB_wMBus_Wireless_Present", "M-Bus Wireless", Presence_Items, 0, prRefilled | prItemsFirst));
    r.push_back(List("CB_wMBus_Mode", "Mode", wMBus_Mode_Items));
    r.push_back(List("CB_wMBus_Radio_Channel", "Radio Channel", Radio_Items));
  }
  {
    auto& r = panel(P::Modbus_Master, {{659, 670}});
    Serial_Rows(r, "CB_ModbusMaster_Serial", "CB_ModbusMaster_Baudrate", "CB_ModbusMaster_Parity",
                "CB_ModbusMaster_StopBits");
    r.push_back(Edit("E_ModbusMaster_TimeOut", "TimeOut (ms)"));
    r.push_back(Edit("E_ModbusMaster_CyclicDelay", "Cyclic Delay (ms)"));
  }
  {
    auto& r = panel(P::Modbus_TCP_Master, {{675, 694}});
    BLOCK(r, "E_ModbusTCPMaster", "CB_ModbusTCPMaster_En_GAT");
    r.push_back(Edit("E_ModbusTCPMaster_TimeOut", "TimeOut (ms)"));
    r.push_back(Edit("E_ModbusTCPMaster_CyclicDelay", "Cyclic Delay (ms)"));
  }
  {
    // The address block uses 16 numbers and the port edit 2, filling 710 to 727 exactly, so the
    // ReadInput check box takes 2894 and 2895.
    auto& r = panel(P::Modbus_TCP_Slave, {{710, 727}, {2894, 2895}});
    BLOCK(r, "E_ModbusTCPSlave", "CB_ModbusTCPSlave_En_GAT");
    r.push_back(Edit("E_ModbusTCPSlave_Port", "Port"));
    r.push_back(Check("CB_ModbusTCPSlave_ReadInput", "Read with Input Register / Status Function"));
  }
  {
    auto& r = panel(P::Serial, {{742, 749}});
    Serial_Rows(r, "CB_Serial_Serial", "CB_Serial_Baudrate", "Cb_Serial_Parity", "CB_Serial_StopBits");
  }
  // The reference from panel is used for this one push_back only, so it cannot outlive a later
  // reallocation.
  panel(P::CAN, {{752, 753}}).push_back(List("CB_CAN_Baudrate", "Baudrate", CAN_Rate_Items, 9));
  {
    auto& r = panel(P::CANopen, {{755, 765}});
    r.push_back(Edit("E_CANopen_IDDevice", "ID Device"));
    r.push_back(List("CB_CANopen_Baudrate", "Baudrate", CANopen_Rate_Items, 8));
    r.push_back(Check("CB_CANopen_SetOpe", "Set Operational State at Start-Up"));
    // CheckEdit row: the check box holds the caption and E_CANopen_NetOpe_Delay names the edit
    // beside it; CheckWidth, BoxLeft and BoxWidth are set for this row.
    TPanelRow net{K::CheckEdit, "CB_CANopen_NetOpe", "Network Start at Start-up. Delay (seconds)",
                  "E_CANopen_NetOpe_Delay"};
    net.CheckWidth = 293;
    net.BoxLeft = 313;
    net.BoxWidth = 116;
    r.push_back(net);
    TPanelRow sdo = Edit("E_CANopen_SDO_Timeout", "SDO Client TimeOut (1/10 millisecons)");
    sdo.BoxLeft = 252;
    sdo.BoxWidth = 177;
    r.push_back(sdo);
  }
  {
    auto& r = panel(P::DeviceNet_Master, {{770, 773}});
    r.push_back(Edit("E_DeviceNet_Master_IDDevice", "ID Device"));
    r.push_back(List("CB_DeviceNet_Master_Baudrate", "Baudrate", DeviceNet_Rate_Items, 2));
  }
  {
    auto& r = panel(P::DeviceNet_Slave, {{776, 783}});
    r.push_back(Edit("E_DeviceNet_Slave_IDDevice", "ID Device"));
    r.push_back(List("CB_DeviceNet_Slave_Baudrate", "Baudrate", DeviceNet_Rate_Items, 2));
    r.push_back(Edit("E_DeviceNet_Slave_NumByteIn", "Number Byte In"));
    r.push_back(Edit("E_DeviceNet_Slave_NumByteOut", "Number Byte Out"));
  }
  {
    auto& r = panel(P::DMX, {{788, 791}});
    r.push_back(List("CB_DMX_DMX", "DMX", DMX_Items, 1));
    r.push_back(Edit("E_DMX_ChannelNum", "Channel Number"));
  }
  {
    auto& r = panel(P::EtherNetIP_Master, {{794, 811}});
    BLOCK(r, "E_EtherNetIP_Master", "CB_EtherNetIP_Master_GAT", prNoClick);
    // Both EtherNet/IP panels give their port row the fixed text "44818" and the prDisabled flag.
    TPanelRow port = Edit("E_EtherNetIP_Master_Port", "Port", 0, prDisabled);
    port.Fixed = "44818";
    r.push_back(port);
  }
  {
    auto& r = panel(P::EtherNetIP, {{825, 846}});
    BLOCK(r, "E_EtherNetIP", "CB_EtherNetIP_GAT");
    TPanelRow port = Edit("E_EtherNetIP_TunnelPort", "Port", 0, prDisabled);
    port.Fixed = "44818";
    r.push_back(port);
    r.push_back(Edit("E_EtherNetIP_NByte_In", "Number Bytes Input"));
    r.push_back(Edit("E_EtherNetIP_NByte_Out", "Number Bytes Output"));
  }
  {
    auto& r = panel(P::J1939, {{867, 874}});
    r.push_back(List("CB_J1939_Baudrate", "Baudrate", CAN_Rate_Items, 9));
    r.push_back(Edit("E_J1939_TimeOut", "TimeOut Data (s)"));
    r.push_back(Check("CB_J1939_Enable_Peer_To_Peer", "Enable Peer to Peer"));
    r.push_back(Edit("E_J1939_ID_Device", "ID Device J1939"));
  }
  {
    auto& r = panel(P::KNX, {{878, 881}});
    r.push_back(List("CB_KNX_Type", "Type", KNX_Items, 0, prDisabled));
    r.push_back(Edit("E_KNX_IDDevice", "ID Device"));
  }
  {
    auto& r = panel(P::NMEA2000, {{884, 889}});
    r.push_back(List("CB_NMEA2000_Baudrate", "Baudrate", CAN_Rate_Items, 9));
    r.push_back(Edit("E_NMEA2000_TimeOut", "TimeOut Data (s)"));
    r.push_back(Check("CB_NMEA2000_Peer_To_Peer", "Enable Peer to Peer"));
  }
  {
    auto& r = panel(P::PROFIBUS, {{892, 899}});
    r.push_back(Edit("E_PROFIBUS_IDDevice", "ID Device"));
    r.push_back(List("CB_PROFIBUS_Baudrate", "Baudrate", PROFIBUS_Items, 0, prDisabled));
    r.push_back(Edit("E_PROFIBUS_NByte_In", "Number Byte In"));
    r.push_back(Edit("E_PROFIBUS_NByte_Out", "Number Byte Out"));
  }
  {
    auto& r = panel(P::PROFINET, {{904, 930}});
    BLOCK(r, "E_PROFINET", "CB_PROFINET_GAT");
    r.push_back(Edit("E_PROFINET_TunnelPort", "Tunneling Port"));
    r.push_back(Edit("E_PROFINET_NameStation", "Name of Station", 15, prLowerCase));
    r.push_back(Edit("E_PROFINET_NByte_In", "Number Bytes Input"));
    r.push_back(Edit("E_PROFINET_NByte_Out", "Number Bytes Output"));
    // CheckEdit row with only the check width set; the edit E_PROFINET_Diagnostic takes a hint
    // number.
    TPanelRow diag{K::CheckEdit, "CB_PROFINET_Diagnostic", "Diagnostic", "E_PROFINET_Diagnostic"};
    diag.CheckWidth = 175;
    r.push_back(diag);
  }
  {
    auto& r = panel(P::IEC61850_Client, {{948, 967}});
    BLOCK(r, "E_IEC61850_Client", "CB_IEC61850_Client_En_GAT");
    // The one row here with prDigits, with a maximum length of 8.
    r.push_back(Edit("E_IEC61850_Client_VLAN", "VLAN", 8, prDigits));
    r.push_back(Edit("E_IEC61850_Client_AppID", "Application ID"));
  }
  {
    auto& r = panel(P::IEC61850_Server, {{2501, 2520}});
    BLOCK(r, "E_IEC61850_Server", "CB_IEC61850_Server_En_GAT", prNoClick);
    r.push_back(Edit("E_IEC61850_Server_Port", "Port"));
    r.push_back(Edit("E_IEC61850_Server_Password", "Password"));
  }
  {
    auto& r = panel(P::TLS_Server, {{2545, 2556}});
    r.push_back(Check("CB_TLS_Server_Enable", "Enable TLS"));
    r.push_back(Rich("E_TLS_Server_Key", "Key"));
    r.push_back(Edit("E_TLS_Server_Key_Pass", "Key Password"));
    r.push_back(Rich("E_TLS_Server_Server_Cert", "Server Certificate"));
    r.push_back(Rich("E_TLS_Server_Root_Cert", "Root Certificate"));
    r.push_back(Check("CB_TLS_Server_En_Known_Cert", "Enable Only Known Certificates"));
  }
  {
    auto& r = panel(P::NTP, {{2558, 2561}});
    r.push_back(Edit("E_NTP_Server_URL", "Server URL"));
    r.push_back(Edit("E_NTP_Poll_Time", "Poll Time (seconds)"));
  }
  {
    // The first range, 26 numbers, covers the rows up to Message Connection; Retained Connection
    // starts the second range at 2896, and Send Time ends on 2903.
    auto& r = panel(P::MQTT, {{2564, 2589}, {2896, 2903}});
    r.push_back(Edit("E_MQTT_Server", "Server URL"));
    r.push_back(Edit("E_MQTT_Server_Port", "Server Port"));
    r.push_back(Edit("E_MQTT_Client_ID", "Client ID"));
    r.push_back(Edit("E_MQTT_Keep_Alive", "Keep Alive (seconds)"));
    r.push_back(Check("CB_MQTT_Clean_Session", "Clean Session"));
    r.push_back(Check("CB_MQTT_WillFlag", "Will Flag"));
    r.push_back(Edit("E_MQTT_Will_TopicName", "Topic Name Will"));
    r.push_back(Edit("E_MQTT_Will_Message", "Message Will"));
    r.push_back(Check("CB_MQTT_Will_Retained", "Retained Will"));
    r.push_back(List("CB_MQTT_Will_QoS", "QoS Will", QoS_Items));
    r.push_back(Check("CB_MQTT_PublishTopicConnection", "Publish Topic on Connection"));
    r.push_back(Edit("E_MQTT_Connection_TopicName", "Topic Name Connection"));
    r.push_back(Edit("E_MQTT_Connection_Message", "Message Connection"));
    r.push_back(Check("CB_MQTT_Connection_Retained", "Retained Connection"));
    r.push_back(Edit("E_MQTT_Username", "Username"));
    r.push_back(Rich("E_MQTT_Password", "Password"));
    r.push_back(Edit("E_MQTT_ASync_Send_Time", "Send Time (seconds)"));
  }
  {
    auto& r = panel(P::WiFi, {{2591, 2665}});
    // prRefilled without prItemsFirst: caption 2591, hint 2592, then the three type items 2593 to
    // 2595.
    r.push_back(List("CB_WiFi_Type", "Type", WiFi_Type_Items, 0, prRefilled));
    r.push_back(Check("CB_WiFi_IP_Auto", "Obtain an IP Address automatically"));
    r.push_back(Address("E_WiFi_IP", "IP Address"));
    r.push_back(Address("E_WiFi_SM", "SubNet Mask"));
    r.push_back(Gateway("CB_WiFi_En_Gat", "E_WiFi_GAT"));
    r.push_back(Gateway("CB_WiFi_En_DNS", "E_WiFi_DNS", "DNS"));
    r.push_back(Edit("E_WiFi_Port", "Port"));
    r.push_back(Check("CB_WiFi_En_WPS", "Enable WPS"));
    r.push_back(Edit("E_WiFi_SSID", "SSID"));
    r.push_back(Edit("E_WiFi_Password", "Password"));
    r.push_back(List("CB_WiFi_Secure_Type", "Secure Type", Secure_Items, 0, prRefilled));
    r.push_back(Check("CB_WiFi_En_DHCP", "Enable DHCP"));
    r.push_back(Address("E_WiFi_DHCP_First_IP", "DHCP First IP Address"));
    r.push_back(Address("E_WiFi_DHCP_SM", "DHCP SubNet Mask"));
    r.push_back(Edit("E_WiFi_Lease_Time", "Lease Time (seconds)"));
    r.push_back(Edit("E_WiFi_Name", "Name"));
    r.push_back(List("CB_WiFi_Max_Client", "Max Client", Max_Client_Items, 9));
    r.push_back(List("CB_WiFi_Channel", "Channel", Channel_Items, 0, prRefilled));
  }
  {
    // Built with emplace_back instead of panel because it also sets the fourth TPanelRows member,
    // to 5, which panel leaves at its default.
    auto& tls = t.emplace_back(TPanelRows{P::TLS, {}, {{2693, 2706}}, 5});
    auto& r = tls.Rows;
    r.push_back(Check("CB_TLS_Enable", "Enable TLS"));
    r.push_back(Check("CB_TLS_En_Server_Auth", "Server Authentication"));
    r.push_back(Rich("E_TLS_Server_Cert", "Server Certificate"));
    r.push_back(Check("CB_TLS_En_Client_Auth", "Client Authentication"));
    r.push_back(Rich("E_TLS_Client_Cert", "Client Certificate"));
    r.push_back(Rich("E_TLS_Client_Cert_Key", "Client Key"));
    r.push_back(Edit("E_TLS_Client_Cert_Key_Pass", "Client Key Password"));
  }
  // The reference panel returns goes straight into the macro, and this panel has just the address
  // block.
  BLOCK(panel(P::OPC_UA_Client, {{2708, 2723}}), "E_OPC_UA_Client", "CB_OPC_UA_Client_En_GAT");
  {
    auto& r = panel(P::OPC_UA_Server, {{2747, 2762}, {2769, 2770}});
    BLOCK(r, "E_OPC_UA_Server", "CB_OPC_UA_Server_En_GAT");
    r.push_back(Edit("E_OPC_UA_Server_Port", "Port"));
  }
  BLOCK(panel(P::S7_Protocol, {{2785, 2800}}), "E_S7_Protocol", "CB_S7_Protocol_En_GAT");
  {
    auto& r = panel(P::SNMP_Manager, {{2814, 2830}});
    BLOCK(r, "E_SNMP_Manager", "CB_SNMP_Manager_GAT");
    // prNoHint: this edit uses a caption number but no hint number, unlike the agent's
    // station-name edit.
    r.push_back(Edit("E_SNMP_Manager_NameStation", "Name of Station", 15, prLowerCase | prNoHint));
  }
  {
    auto& r = panel(P::SNMP_Agent, {{2844, 2881}});
    BLOCK(r, "E_SNMP_Agent", "CB_SNMP_Agent_GAT");
    r.push_back(Edit("E_SNMP_Agent_NameStation", "Name of Station", 15, prLowerCase));
    r.push_back(Edit("E_SNMP_Agent_Contact", "Contact", 16));
    r.push_back(Edit("E_SNMP_Agent_Location", "Location", 16));
    // Versions row: the label L_SNMP_Agent_Version carries the caption, and each check-box name in
    // Versions takes a hint.
    r.push_back({K::Versions, "L_SNMP_Agent_Version", "Version", {}, Versions});
    r.push_back(Edit("E_SNMP_Agent_User", "User", 19));
    r.push_back(List("CB_SNMP_Agent_SecurityLevel", "Security Level", Security_Items));
    r.push_back(Edit("E_SNMP_Agent_Authority", "Authority", 15));
    r.push_back(List("CB_SNMP_Agent_AuthorityMode", "Authority Mode", AuthMode_Items));
    r.push_back(Edit("E_SNMP_Agent_Privacy", "Privacy", 15));
    r.push_back(List("CB_SNMP_Agent_PrivacyMode", "Privacy Mode", PrivMode_Items));
  }
  return t;
}

// Built on the first call only and then shared; the spans and views in its rows point at
// namespace-scope arrays and string literals, which live as long.
const std::vector<TPanelRows>& Tables() {
  static const std::vector<TPanelRows> tables = Make_Tables();
  return tables;
}

// Octet("E_WiFi_IP", 3) is "E_WiFi_IP3".
std::string Octet(std::string_view prefix, int i) {
  return std::string(prefix) + std::to_string(i);
}

} // namespace

// Strips the first matching prefix and puts L_ in its place: "Cb_Serial_Parity" becomes
// "L_Serial_Parity", "L_X" stays "L_X", and a name with none of the prefixes gets L_ in front of
// the whole name.
std::string Row_Label_Name(std::string_view name) {
  for (std::string_view prefix : {"CB_", "Cb_", "E_", "L_"})
    if (name.starts_with(prefix)) return "L_" + std::string(name.substr(prefix.size()));
  return "L_" + std::string(name);
}

// Linear search over the tables; Ethernet_Connection, LoRa and Ethernet have no table here, so
// they get nullptr.
const TPanelRows* ParGen_Panel_Rows(TParGenPanel panel) {
  for (const TPanelRows& rows : Tables())
    if (rows.Panel == panel) return &rows;
  return nullptr;
}

std::vector<TPanelText> ParGen_Panel_Texts(const TPanelRows& panel) {
  std::vector<TPanelText> texts;
  std::size_t range = 0;
  // With no ranges next is 0, but nothing is ever added, because add returns while range is not
  // below Texts.size().
  int next = panel.Texts.empty() ? 0 : panel.Texts[0].first;
  auto add = [&](std::string target, TPanelTextUse use, std::string_view text) {
    if (range >= panel.Texts.size()) return; // the block is used up
    texts.push_back({next, std::move(target), use, text});
    // Ranges are inclusive, and the short-circuit moves range only once next passes its end; then
    // next jumps to the next range's start. After the last range, range equals the size and every
    // later text is dropped.
    if (++next > panel.Texts[range].second && ++range < panel.Texts.size()) next = panel.Texts[range].first;
  };
  using U = TPanelTextUse;
  for (const TPanelRow& row : panel.Rows) {
    const std::string name(row.Name);
    switch (row.Kind) {
    case K::Edit:
    case K::List:
    case K::Rich: {
      // Edit, List and Rich rows put their caption on a separate label named by Row_Label_Name,
      // and their hint on the control itself.
      add(Row_Label_Name(name), U::Caption, row.Caption);
      const bool refilled = (row.Flags & prRefilled) != 0;
      auto items = [&] {
        for (std::string_view item : row.Items)
          add(name, U::Item, item);
      };
      // List items get numbers only when the row is refilled; prItemsFirst puts them before the
      // hint, otherwise they follow it.
      if (refilled && (row.Flags & prItemsFirst)) items();
      if (!(row.Flags & prNoHint)) add(name, U::Hint, {});
      if (refilled && !(row.Flags & prItemsFirst)) items();
      break;
    }
    // A check box shows its own caption, so both of its texts target the control itself.
    case K::Check:
      add(name, U::Caption, row.Caption);
      add(name, U::Hint, {});
      break;
    case K::Address:
      add(Row_Label_Name(name), U::Caption, row.Caption);
      // The label takes the caption and the four octet boxes name1 to name4 take a hint each: five
      // numbers per address row.
      for (int i = 1; i <= 4; ++i)
        add(Octet(name, i), U::Hint, {});
      break;
    case K::Gateway:
      // Six numbers per gateway row: caption and hint on the check box, then one hint for each
      // octet of the box prefix.
      add(name, U::Caption, row.Caption);
      add(name, U::Hint, {});
      for (int i = 1; i <= 4; ++i)
        add(Octet(row.Box, i), U::Hint, {});
      break;
    case K::CheckEdit:
    case K::CheckList:
      add(name, U::Caption, row.Caption);
      add(name, U::Hint, {});
      // The box beside the check box takes a hint only; for a CheckList its items take no numbers.
      add(std::string(row.Box), U::Hint, {});
      break;
    case K::Versions:
      add(name, U::Caption, row.Caption);
      // One hint per check-box name listed in the row's items.
      for (std::string_view check : row.Items)
        add(std::string(check), U::Hint, {});
      break;
    }
  }
  return texts;
}
