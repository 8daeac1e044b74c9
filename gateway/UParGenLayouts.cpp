// Layout routines of the other models' panels. They keep no state: each run derives the layout
// from the controls' present values, so a second run changes nothing.
#include "gateway/UParGen.h"
#include "gateway/UParGenRows.h"

using namespace ParGenRows;
using P = TParGenPanel;

// False when the named control is not built, is not a check box, or is unchecked.
bool TFParGen::Checked(std::string_view check) const {
  auto* c = Control_As<TCheckBox>(check);
  return c && c->Checked();
}

// Gives -1 when the list is not built or is not a combo box, as well as when nothing is selected.
// Callers that compare with 0 therefore treat these cases as "not the first entry".
int TFParGen::Choice(std::string_view list) const {
  auto* l = Control_As<TComboBox>(list);
  return l ? l->ItemIndex() : -1;
}

void TFParGen::Show_Row(std::string_view name, bool shown) {
  // The head, the boxes and the separators of a row always share one visibility.
  TBuiltRow& row = Row(name);
  row.Head->SetVisible(shown);
  for (TControl* c : row.Boxes)
    c->SetVisible(shown);
  for (TControl* c : row.Dots)
    c->SetVisible(shown);
}

void TFParGen::Place(std::string_view name, int y) {
  TBuiltRow& row = Row(name);
  row.Head->SetTop(y);
  // In a check-box row the check boxes stay at y. For example, in a labelled row with y = 100, the
  // boxes go to 100 - Label_Below_Control; in a check-box row the separators go to 101.
  for (TControl* c : row.Boxes)
    c->SetTop(row.Check_Head && dynamic_cast<TCheckBox*>(c) ? y : y - Label_Below_Control);
  for (TControl* c : row.Dots)
    c->SetTop(row.Check_Head ? y + 1 : y);
  // Placing a row always shows it, so callers must hide separately any row they skip.
  Show_Row(name, true);
}

void TFParGen::Fit(TParGenPanel panel, const TControl* lowest) {
  // The height includes the header. For example, a lowest control with top 200 and height 21 gives
  // 221 + Panel_Bottom_Margin + 24, 24 being the header height set in Create_Frame.
  Panel(panel)->SetHeight(lowest->Top() + lowest->Height() + Panel_Bottom_Margin + CPG->HeaderHeight());
}

void TFParGen::Fit(TParGenPanel panel, std::string_view lowest) {
  Fit(panel, Control(lowest));
}

void TFParGen::Cable_DHCP(std::string_view prefix, std::string_view gateway) {
  // Address boxes are enabled only while cable DHCP is off. The prefix is joined with _IP, _SM or
  // _GAT and 1 to 4, so "E_PROFINET" covers E_PROFINET_IP1 to E_PROFINET_GAT4; names that are not
  // built are passed over.
  const bool fixedAddress = !CB_EthConn_En_DHCP_Cable->Checked();
  for (std::string_view row : {"_IP", "_SM", "_GAT"})
    for (int i = 1; i <= 4; ++i)
      if (TControl* c = Control(std::string(prefix) + std::string(row) + std::to_string(i)))
        c->SetEnabled(fixedAddress);
  // A named gateway check box follows the same rule as the boxes.
  if (!gateway.empty()) Control(gateway)->SetEnabled(fixedAddress);
}

void TFParGen::Plain_Layout(TParGenPanel panel, std::string_view lowest, std::string_view addressPrefix,
                            std::string_view gateway) {
  // Enabling or greying does not move any row, so fitting before Cable_DHCP gives the same height.
  Fit(panel, lowest);
  if (!addressPrefix.empty()) Cable_DHCP(addressPrefix, gateway);
}

void TFParGen::RePosition_Object(TParGenPanel panel) {
  // The observer is told the routine's name before the routine runs.
  if (OnLayoutRoutine) OnLayoutRoutine(ParGen_Panel_Info(panel).Routine);
  switch (panel) {
  case P::Ethernet_Connection:
    RePosition_Object_Ethernet_Connection();
    break;
  case P::LoRa:
    RePosition_Object_LoRa();
    break;
  case P::Ethernet:
    RePosition_Object_Ethernet();
    break;
  case P::Modbus_Slave:
    RePosition_Object_Modbus_Slave();
    break;
  case P::Modbus_Master:
    RePosition_Object_Modbus_Master();
    break;
  case P::Modbus_TCP_Master:
    RePosition_Object_Modbus_TCP_Master();
    break;
  case P::Modbus_TCP_Slave:
    RePosition_Object_Modbus_TCP_Slave();
    break;
  case P::Serial:
    RePosition_Object_Serial();
    break;
  case P::MBus:
    RePosition_Object_MBus();
    break;
  case P::wMBus:
    RePosition_Object_wMBus();
    break;
  case P::BACnet_Master:
    RePosition_Object_BACnet_Master();
    break;
  case P::BACnet_Slave:
    RePosition_Object_BACnet_Slave();
    break;
  case P::CAN:
    RePosition_Object_CAN();
    break;
  case P::CANopen:
    RePosition_Object_CANopen();
    break;
  case P::DeviceNet_Master:
    RePosition_Object_DeviceNet_Master();
    break;
  case P::DeviceNet_Slave:
    RePosition_Object_DeviceNet_Slave();
    break;
  case P::DMX:
    RePosition_Object_DMX();
    break;
  case P::EtherNetIP_Master:
    RePosition_Object_EtherNetIP_Master();
    break;
  case P::EtherNetIP:
    RePosition_Object_EtherNetIP();
    break;
  case P::J1939:
    RePosition_Object_J1939();
    break;
  case P::KNX:
    RePosition_Object_KNX();
    break;
  case P::NMEA2000:
    RePosition_Object_NMEA2000();
    break;
  case P::PROFIBUS:
    RePosition_Object_PROFIBUS();
    break;
  case P::PROFINET:
    RePosition_Object_PROFINET();
    break;
  case P::IEC61850_Client:
    RePosition_Object_IEC61850_Client();
    break;
  case P::IEC61850_Server:
    RePosition_Object_IEC61850_Server();
    break;
  case P::TLS_Server:
    RePosition_Object_TLS_Server();
    break;
  case P::TLS:
    RePosition_Object_TLS();
    break;
  case P::NTP:
    RePosition_Object_NTP();
    break;
  case P::MQTT:
    RePosition_Object_MQTT();
    break;
  case P::WiFi:
    RePosition_Object_WiFi();
    break;
  case P::OPC_UA_Client:
    RePosition_Object_OPC_UA_Client();
    break;
  case P::OPC_UA_Server:
    RePosition_Object_OPC_UA_Server();
    break;
  case P::S7_Protocol:
    RePosition_Object_S7_Protocol();
    break;
  case P::SNMP_Manager:
    RePosition_Object_SNMP_Manager();
    break;
  case P::SNMP_Agent:
    RePosition_Object_SNMP_Agent();
    break;
  }
}

// ---- the panels that only fit their height (and follow the cable DHCP box)

void TFParGen::RePosition_Object_Modbus_Master() {
  // These panels keep their rows where they were built; the named control is the lowest one, and
  // its bottom sets the panel height.
  Plain_Layout(P::Modbus_Master, "E_ModbusMaster_CyclicDelay");
}
void TFParGen::RePosition_Object_Modbus_Slave() {
  Plain_Layout(P::Modbus_Slave, "CB_ModbusSlave_ReadInput");
}
void TFParGen::RePosition_Object_Serial() {
  Plain_Layout(P::Serial, "CB_Serial_StopBits");
}
void TFParGen::RePosition_Object_Modbus_TCP_Master() {
  // Panels with an address block also pass their name prefix and, where there is one, their
  // gateway check box, so that cable DHCP greys them.
  Plain_Layout(P::Modbus_TCP_Master, "E_ModbusTCPMaster_CyclicDelay", "E_ModbusTCPMaster",
               "CB_ModbusTCPMaster_En_GAT");
}
void TFParGen::RePosition_Object_Modbus_TCP_Slave() {
  Plain_Layout(P::Modbus_TCP_Slave, "CB_ModbusTCPSlave_ReadInput", "E_ModbusTCPSlave",
               "CB_ModbusTCPSlave_En_GAT");
}
void TFParGen::RePosition_Object_CAN() {
  Plain_Layout(P::CAN, "CB_CAN_Baudrate");
}
void TFParGen::RePosition_Object_CANopen() {
  Plain_Layout(P::CANopen, "E_CANopen_SDO_Timeout");
}
void TFParGen::RePosition_Object_DeviceNet_Master() {
  Plain_Layout(P::DeviceNet_Master, "CB_DeviceNet_Master_Baudrate");
}
void TFParGen::RePosition_Object_DeviceNet_Slave() {
  Plain_Layout(P::DeviceNet_Slave, "E_DeviceNet_Slave_NumByteOut");
}
void TFParGen::RePosition_Object_DMX() {
  Plain_Layout(P::DMX, "E_DMX_ChannelNum");
}
void TFParGen::RePosition_Object_EtherNetIP_Master() {
  Plain_Layout(P::EtherNetIP_Master, "E_EtherNetIP_Master_Port", "E_EtherNetIP_Master");
}
void TFParGen::RePosition_Object_EtherNetIP() {
  Plain_Layout(P::EtherNetIP, "E_EtherNetIP_NByte_Out", "E_EtherNetIP");
}
void TFParGen::RePosition_Object_J1939() {
  Plain_Layout(P::J1939, "E_J1939_ID_Device");
}
void TFParGen::RePosition_Object_KNX() {
  Plain_Layout(P::KNX, "E_KNX_IDDevice");
}
void TFParGen::RePosition_Object_NMEA2000() {
  Plain_Layout(P::NMEA2000, "CB_NMEA2000_Peer_To_Peer");
}
void TFParGen::RePosition_Object_PROFIBUS() {
  Plain_Layout(P::PROFIBUS, "E_PROFIBUS_NByte_Out");
}
void TFParGen::RePosition_Object_PROFINET() {
  // The diagnostic row is never offered.
  Show_Row("CB_PROFINET_Diagnostic", false);
  // Hiding the row does not change the height, since Fit measures only the named lowest control.
  Plain_Layout(P::PROFINET, "E_PROFINET_NByte_Out", "E_PROFINET");
}
void TFParGen::RePosition_Object_IEC61850_Client() {
  Plain_Layout(P::IEC61850_Client, "E_IEC61850_Client_AppID", "E_IEC61850_Client");
}
void TFParGen::RePosition_Object_IEC61850_Server() {
  Plain_Layout(P::IEC61850_Server, "E_IEC61850_Server_Password", "E_IEC61850_Server");
}
void TFParGen::RePosition_Object_NTP() {
  Plain_Layout(P::NTP, "E_NTP_Poll_Time");
}
void TFParGen::RePosition_Object_OPC_UA_Client() {
  // Here the lowest control is the gateway's fourth octet box.
  Plain_Layout(P::OPC_UA_Client, "E_OPC_UA_Client_GAT4", "E_OPC_UA_Client");
}
void TFParGen::RePosition_Object_OPC_UA_Server() {
  Plain_Layout(P::OPC_UA_Server, "E_OPC_UA_Server_Port", "E_OPC_UA_Server");
}
void TFParGen::RePosition_Object_S7_Protocol() {
  Plain_Layout(P::S7_Protocol, "E_S7_Protocol_GAT4", "E_S7_Protocol");
}
void TFParGen::RePosition_Object_SNMP_Manager() {
  Plain_Layout(P::SNMP_Manager, "E_SNMP_Manager_NameStation", "E_SNMP_Manager");
}

// ---- the panels whose rows follow the choices

void TFParGen::RePosition_Object_MBus() {
  // Any choice but the first, no selection (-1) included, shows the wire rows.
  // CB_MBus_SelectCField is not among the rows hidden here and is the lowest control while they
  // show.
  const bool present = Choice("CB_MBus_OnWire_Present") != 0;
  for (std::string_view row :
       {"CB_MBus_Baud", "CB_MBus_Parity", "E_MBus_Cyclic_Delay", "E_MBus_NodeState", "CB_MBus_FixCField"})
    Show_Row(row, present);
  Fit(P::MBus, present ? "CB_MBus_SelectCField" : "CB_MBus_OnWire_Present");
}

void TFParGen::RePosition_Object_wMBus() {
  // As for M-Bus, any choice but the first, or none, shows the mode and channel rows.
  const bool present = Choice("CB_wMBus_Wireless_Present") != 0;
  Show_Row("CB_wMBus_Mode", present);
  Show_Row("CB_wMBus_Radio_Channel", present);
  Fit(P::wMBus, present ? "CB_wMBus_Radio_Channel" : "CB_wMBus_Wireless_Present");
}

void TFParGen::BACnet_Layout(bool master) {
  // The row names follow the side; for the master, for example, they are E_BACnet_IP_Master_IP and
  // CB_BACnet_MSTP_Master_Baudrate.
  const std::string side = master ? "Master" : "Slave";
  const std::string ip = "E_BACnet_IP_" + side;
  const std::string mstp = "_BACnet_MSTP_" + side + "_";
  std::vector<std::string> ipRows = {ip + "_IP",   ip + "_SM",          "CB_BACnet_IP_" + side + "_GAT",
                                     ip + "_Port", ip + "_Device_Name", ip + "_Device_Identifier"};
  // Only the master has the polling time-out row, and only the slave has the MS/TP network row.
  if (master) ipRows.push_back(ip + "_TimeOut_Polling");
  std::vector<std::string> mstpRows = {"CB" + mstp + "Baudrate",      "CB" + mstp + "Parity",
                                       "E" + mstp + "Device_Name",    "E" + mstp + "MAC_Address",
                                       "E" + mstp + "Max_Master",     "E" + mstp + "Max_Info_Frame",
                                       "E" + mstp + "Device_Instance"};
  if (!master) mstpRows.push_back("E" + mstp + "Network");
  const TParGenPanel panel = master ? P::BACnet_Master : P::BACnet_Slave;
  // Only the first type entry means over IP; no selection (-1) takes the MS/TP path.
  const bool overIP = Choice("CB_BACnet_" + side + "_Type") == 0;

  int lastLabel = 0;
  if (overIP) {
    for (const std::string& row : ipRows)
      Show_Row(row, true);
    for (const std::string& row : mstpRows)
      Show_Row(row, false);
    // Over IP, the IP rows keep their built positions and the address boxes follow cable DHCP.
    Cable_DHCP(ip);
    lastLabel = Row(ip + "_Device_Identifier").Head->Top();
  } else {
    for (const std::string& row : ipRows)
      Show_Row(row, false);
    // The MS/TP rows move up into the place of the IP rows.
    int y = Row(ip + "_IP").Head->Top();
    // For example, with the IP row at 40, the MS/TP rows land at 40, 40 + Row_Pitch and so on, and
    // lastLabel ends at the last of them.
    for (const std::string& row : mstpRows) {
      Place(row, y);
      lastLabel = y;
      y += Row_Pitch;
    }
  }
  if (master) {
    Fit(panel, overIP ? ip + "_TimeOut_Polling" : "E" + mstp + "Device_Instance");
  } else {
    // The slave's description row always goes one pitch below the last label of whichever path
    // ran.
    Place("CB_BACnet_Slave_Desc_32_Chars", lastLabel + Row_Pitch);
    Fit(panel, "CB_BACnet_Slave_Desc_32_Chars");
  }
}

void TFParGen::RePosition_Object_BACnet_Master() {
  BACnet_Layout(true);
}
void TFParGen::RePosition_Object_BACnet_Slave() {
  BACnet_Layout(false);
}

void TFParGen::RePosition_Object_TLS_Server() {
  const bool enabled = Checked("CB_TLS_Server_Enable");
  for (std::string_view row : {"E_TLS_Server_Key", "E_TLS_Server_Key_Pass", "E_TLS_Server_Server_Cert",
                               "E_TLS_Server_Root_Cert", "CB_TLS_Server_En_Known_Cert"})
    Show_Row(row, enabled);
  // The panel ends at the enable box when the server is off, and at the last server row otherwise.
  Fit(P::TLS_Server, enabled ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable");
}

void TFParGen::RePosition_Object_MQTT() {
  int y = 0;
  const bool will = Checked("CB_MQTT_WillFlag");
  for (std::string_view row :
       {"E_MQTT_Will_TopicName", "E_MQTT_Will_Message", "CB_MQTT_Will_Retained", "CB_MQTT_Will_QoS"})
    Show_Row(row, will);
  // The publish row goes one pitch below the will QoS row when the will rows show; otherwise it
  // takes the place of the will topic row.
  y = will ? Row("CB_MQTT_Will_QoS").Head->Top() + Row_Pitch : Row("E_MQTT_Will_TopicName").Head->Top();
  auto place = [&](std::string_view row) {
    Place(row, y);
    y += Row_Pitch;
  };
  // From here on the rows are stacked one pitch apart; the connection rows take places only while
  // publishing is checked.
  place("CB_MQTT_PublishTopicConnection");
  const bool publish = Checked("CB_MQTT_PublishTopicConnection");
  for (std::string_view row :
       {"E_MQTT_Connection_TopicName", "E_MQTT_Connection_Message", "CB_MQTT_Connection_Retained"})
    if (publish)
      place(row);
    else
      Show_Row(row, false);
  place("E_MQTT_Username");
  place("E_MQTT_Password");
  place("E_MQTT_ASync_Send_Time");
  Fit(P::MQTT, "E_MQTT_ASync_Send_Time");
}

void TFParGen::RePosition_Object_TLS() {
  constexpr std::string_view others[] = {"CB_TLS_En_Server_Auth", "E_TLS_Server_Cert",
                                         "CB_TLS_En_Client_Auth", "E_TLS_Client_Cert",
                                         "E_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key_Pass"};
  // While TLS is off, every row but the enable box is hidden.
  if (!Checked("CB_TLS_Enable")) {
    for (std::string_view row : others)
      Show_Row(row, false);
    Fit(P::TLS, "CB_TLS_Enable");
    return;
  }
  Show_Row("CB_TLS_En_Server_Auth", true);
  // The server auth box keeps its built place. The client rows start one pitch below it, or one
  // pitch below the server certificate when that row shows.
  int y = Control("CB_TLS_En_Server_Auth")->Top() + Row_Pitch;
  if (Checked("CB_TLS_En_Server_Auth")) {
    Show_Row("E_TLS_Server_Cert", true);
    y = Control("E_TLS_Server_Cert")->Top() + Row_Pitch;
  } else {
    Show_Row("E_TLS_Server_Cert", false);
  }
  Place("CB_TLS_En_Client_Auth", y);
  y += Row_Pitch;
  const bool client = Checked("CB_TLS_En_Client_Auth");
  for (std::string_view row : {"E_TLS_Client_Cert", "E_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key_Pass"}) {
    if (client) {
      Place(row, y);
      y += Row_Pitch;
    } else {
      Show_Row(row, false);
    }
  }
  // The lowest row shown sets the height: the last client row, or the client auth box.
  Fit(P::TLS, client ? "E_TLS_Client_Cert_Key_Pass" : "CB_TLS_En_Client_Auth");
}

void TFParGen::RePosition_Object_SNMP_Agent() {
  const bool v3 = Checked("CB_SNMP_Agent_Version3");
  // Level 0 shows no key rows, 1 adds the authority rows, and 2 or more adds the privacy rows too.
  // A level of -1 is neither 0 nor 1, so it shows both.
  const int level = Choice("CB_SNMP_Agent_SecurityLevel");
  const bool authority = v3 && level != 0;
  const bool privacy = authority && level != 1;
  Show_Row("E_SNMP_Agent_User", v3);
  Show_Row("CB_SNMP_Agent_SecurityLevel", v3);
  Show_Row("E_SNMP_Agent_Authority", authority);
  Show_Row("CB_SNMP_Agent_AuthorityMode", authority);
  Show_Row("E_SNMP_Agent_Privacy", privacy);
  Show_Row("CB_SNMP_Agent_PrivacyMode", privacy);
  // The lowest row still visible decides the height.
  Fit(P::SNMP_Agent, !v3         ? "CB_SNMP_Agent_Version3"
                     : privacy   ? "CB_SNMP_Agent_PrivacyMode"
                     : authority ? "CB_SNMP_Agent_AuthorityMode"
                                 : "CB_SNMP_Agent_SecurityLevel");
  // The agent's address boxes follow cable DHCP whatever the version.
  Cable_DHCP("E_SNMP_Agent");
}

void TFParGen::RePosition_Object_WiFi() {
  const int type = Choice("CB_WiFi_Type");
  if (type != 0 && type != 1) return; // WiFi Direct: nothing changes
  // The type list's top plus Label_Below_Control gives its label line; the first row placed goes
  // one pitch below that line.
  int y = Control("CB_WiFi_Type")->Top() + Label_Below_Control + Row_Pitch;
  auto place = [&](std::string_view row) {
    Place(row, y);
    y += Row_Pitch;
  };
  auto hide = [this](std::initializer_list<std::string_view> rows) {
    for (std::string_view row : rows)
      Show_Row(row, false);
  };
  const std::initializer_list<std::string_view> address = {"E_WiFi_IP", "E_WiFi_SM", "CB_WiFi_En_Gat",
                                                           "CB_WiFi_En_DNS"};
  // In access point mode the address rows come first, and the DHCP server rows appear only while
  // its box is checked.
  if (type == 0) { // Access Point
    hide({"CB_WiFi_IP_Auto"});
    for (std::string_view row : address)
      place(row);
    place("E_WiFi_Port");
    hide({"CB_WiFi_En_WPS"});
    place("E_WiFi_SSID");
    place("CB_WiFi_Secure_Type");
    if (Choice("CB_WiFi_Secure_Type") != 0)
      place("E_WiFi_Password");
    else
      hide({"E_WiFi_Password"});
    place("CB_WiFi_En_DHCP");
    if (Checked("CB_WiFi_En_DHCP")) {
      place("E_WiFi_DHCP_First_IP");
      place("E_WiFi_DHCP_SM");
      place("E_WiFi_Lease_Time");
    } else {
      hide({"E_WiFi_DHCP_First_IP", "E_WiFi_DHCP_SM", "E_WiFi_Lease_Time"});
    }
    hide({"E_WiFi_Name"});
    place("CB_WiFi_Max_Client");
    place("CB_WiFi_Channel");
    Fit(P::WiFi, "CB_WiFi_Channel");
    return;
  }
  // Client Mode
  place("CB_WiFi_IP_Auto");
  // With automatic IP, the address rows give way to the name row.
  if (Checked("CB_WiFi_IP_Auto")) {
    hide(address);
    place("E_WiFi_Name");
  } else {
    for (std::string_view row : address)
      place(row);
    hide({"E_WiFi_Name"});
  }
  place("E_WiFi_Port");
  place("E_WiFi_SSID");
  hide({"CB_WiFi_Secure_Type", "CB_WiFi_En_WPS"});
  place("E_WiFi_Password");
  hide({"CB_WiFi_En_DHCP", "E_WiFi_DHCP_First_IP", "E_WiFi_DHCP_SM", "E_WiFi_Lease_Time",
        "CB_WiFi_Max_Client", "CB_WiFi_Channel"});
  Fit(P::WiFi, "E_WiFi_Password");
}

// ---- the model's set

void TFParGen::RePosition_Objects(const TParGenModel& model) {
  // The panels are laid out in the model's order.
  for (TParGenPanel panel : model.Panels)
    RePosition_Object(panel);
  // Only models flagged Ethernet_Only_For_MSTP tie the Ethernet panel to the BACnet type.
  if (model.Ethernet_Only_For_MSTP) Ethernet_Visibility(model);
}

void TFParGen::Ethernet_Visibility(const TParGenModel& model) {
  for (TParGenPanel panel : model.Panels)
    if (panel == P::BACnet_Master || panel == P::BACnet_Slave) {
      // No selection (-1) hides the Ethernet panel. When the model has both BACnet panels, the one
      // later in its list decides.
      const int type = Choice(panel == P::BACnet_Master ? "CB_BACnet_Master_Type" : "CB_BACnet_Slave_Type");
      // Any entry but the first, BACnet/IP, needs the Ethernet port.
      CP_Ethernet->SetVisible(type > 0);
    }
}
