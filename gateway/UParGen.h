// The communication parameters window: the gateway's Ethernet connection, LoRaWAN and Ethernet
// parameters of the open configuration, kept in its ParGen.xml. One collapsible panel per
// protocol of this model, numbered in display order; the panels relay out after every change
// that shows or hides rows.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "gateway/OneLineEdit.h"
#include "gateway/ParGenFile.h"
#include "gateway/ParGenModels.h"
#include "platform/ui/CategoryPanels.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

constexpr int ParGen_Client_Width = 460;
constexpr int ParGen_Client_Height = 700;

using TOctetEdits = std::array<TEdit*, 4>;

class TFParGen : public TForm {
public:
  explicit TFParGen(TComponent* AOwner);
  // The form of a model of the family. Only the panels of its set are built, unless all are asked
  // for; the program always builds the form of its own model.
  TFParGen(TComponent* AOwner, const TParGenModel& model, bool allPanels = false);
  ~TFParGen() override;

  // ---- frame
  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TCategoryPanelGroup* CPG = nullptr;
  TCategoryPanel* CP_Ethernet_Connection = nullptr;
  TCategoryPanel* CP_LoRa = nullptr;
  TCategoryPanel* CP_Ethernet = nullptr;

  // ---- "Ethernet Connection" (octet boxes named E_EthConn_Pri_DNS_IP1 .. 4 and so on)
  TLabel* L_EthConn_Device_Name = nullptr;
  TOneLineEdit* E_EthConn_Device_Name = nullptr;
  TCheckBox* CB_EthConn_En_DHCP_Cable = nullptr;
  TCheckBox* CB_EthConn_En_DHCP_WiFi = nullptr;
  TCheckBox* CB_EthConn_Enable_DNS = nullptr;
  TLabel* L_EthConn_Primary_DNS = nullptr;
  TOctetEdits E_EthConn_Pri_DNS_IP{};
  TLabel* L_EthConn_Secondary_DNS = nullptr;
  TOctetEdits E_EthConn_Sec_DNS_IP{};

  // ---- "LoRaWAN"
  TLabel* L_LoRa_RF_Band = nullptr;
  TComboBox* CB_LoRa_RF_Band = nullptr;
  TLabel* L_LoRa_FrequencySubBand = nullptr;
  TComboBox* CB_LoRa_FrequencySubBand = nullptr;
  TLabel* L_LoRa_Network_Type = nullptr;
  TComboBox* CB_LoRa_Network_Type = nullptr;
  TCheckBox* CB_LoRa_Adaptive_DataRate = nullptr;
  TLabel* L_LoRa_DataRate = nullptr;
  TComboBox* CB_LoRa_DataRate = nullptr;
  TLabel* L_LoRa_Transmission_Type = nullptr;
  TComboBox* CB_LoRa_Transmission_Type = nullptr;
  TLabel* L_LoRa_Payload_Size = nullptr;
  TEdit* E_LoRa_Payload_Size = nullptr;
  TLabel* L_LoRa_JoinEUI = nullptr;
  TEdit* E_LoRa_JoinEUI = nullptr;
  TLabel* L_LoRa_Activation_Method = nullptr;
  TComboBox* CB_LoRa_Activation_Method = nullptr;
  TLabel* L_LoRa_Device_Address = nullptr;
  TEdit* E_LoRa_Device_Address = nullptr;
  TLabel* L_LoRa_Network_Session_Key = nullptr;
  TEdit* E_LoRa_Network_Session_Key = nullptr;
  TLabel* L_LoRa_Application_Session_Key = nullptr;
  TEdit* E_LoRa_Application_Session_Key = nullptr;
  TLabel* L_LoRa_Application_Key = nullptr;
  TEdit* E_LoRa_Application_Key = nullptr;
  TLabel* L_LoRa_FPort = nullptr;
  TComboBox* CB_LoRa_FPort = nullptr;

  // ---- "Ethernet"
  TLabel* L_Ethernet_IP = nullptr;
  TOctetEdits E_Ethernet_IP{};
  TLabel* L_Ethernet_SM = nullptr;
  TOctetEdits E_Ethernet_SM{};
  TCheckBox* CB_Ethernet_En_GAT = nullptr;
  TOctetEdits E_Ethernet_GAT{};
  TLabel* L_Ethernet_TCP_Port = nullptr;
  TEdit* E_Ethernet_TCP_Port = nullptr;
  TLabel* L_Ethernet_UDP_Port = nullptr;
  TEdit* E_Ethernet_UDP_Port = nullptr;

  // ---- window events
  void FormCreate(TObject* Sender);
  // Loads ParGen.xml (the defaults when it is missing or cannot be read), then relays out.
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
  // Checks the values; the first failure is shown and nothing is written. Otherwise writes
  // ParGen.xml and closes with OK.
  void Btn_OKClick(TObject* Sender);

  // ---- the model's panels
  const TParGenModel& Model() const { return *FModel; }
  // nullptr while the panel is not built.
  TCategoryPanel* Panel(TParGenPanel panel) const { return FPanels[static_cast<std::size_t>(panel)]; }
  // A control of the other models' panels by its name; nullptr when it is not built.
  TControl* Control(std::string_view name) const;
  template <class T> T* Control_As(std::string_view name) const { return dynamic_cast<T*>(Control(name)); }
  // Told the name of every layout routine as it runs.
  std::function<void(std::string_view)> OnLayoutRoutine;

  // ---- layout
  void Order_TAB_Panels();
  void Move_GroupBoxs();
  // Shows, stacks, numbers and orders a model's panels; runs its relayout list.
  void Order_TAB_Panels_Of(const TParGenModel& model);
  void RePosition_Objects(const TParGenModel& model);
  void RePosition_Object(TParGenPanel panel);
  // ---- each model's set by its code, as the family's sheets name them
  void Order_TAB_Panels_Z9K51();
  void RePosition_Objects_Z9K51();
  void Order_TAB_Panels_Z9K52();
  void RePosition_Objects_Z9K52();
  void Order_TAB_Panels_Z9K53();
  void RePosition_Objects_Z9K53();
  void Order_TAB_Panels_Z9K54();
  void RePosition_Objects_Z9K54();
  void Order_TAB_Panels_Z9K55();
  void RePosition_Objects_Z9K55();
  void Order_TAB_Panels_Z9K56();
  void RePosition_Objects_Z9K56();
  void Order_TAB_Panels_Z9K57();
  void RePosition_Objects_Z9K57();
  void Order_TAB_Panels_Z9K58();
  void RePosition_Objects_Z9K58();
  void Order_TAB_Panels_Z9K59();
  void RePosition_Objects_Z9K59();
  void Order_TAB_Panels_Z9K60();
  void RePosition_Objects_Z9K60();
  void Order_TAB_Panels_Z9K61();
  void RePosition_Objects_Z9K61();
  void Order_TAB_Panels_Z9K62();
  void RePosition_Objects_Z9K62();
  void Order_TAB_Panels_Z9K63();
  void RePosition_Objects_Z9K63();
  void Order_TAB_Panels_Z9K64();
  void RePosition_Objects_Z9K64();
  void Order_TAB_Panels_Z9K65();
  void RePosition_Objects_Z9K65();
  void Order_TAB_Panels_Z9K66();
  void RePosition_Objects_Z9K66();
  void Order_TAB_Panels_Z9K67();
  void RePosition_Objects_Z9K67();
  void Order_TAB_Panels_Z9K68();
  void RePosition_Objects_Z9K68();
  void Order_TAB_Panels_Z9K69();
  void RePosition_Objects_Z9K69();
  void Order_TAB_Panels_Z9K70();
  void RePosition_Objects_Z9K70();
  void Order_TAB_Panels_Z9K71();
  void RePosition_Objects_Z9K71();
  void Order_TAB_Panels_Z9K72();
  void RePosition_Objects_Z9K72();
  void Order_TAB_Panels_Z9K73();
  void RePosition_Objects_Z9K73();
  void Order_TAB_Panels_Z9K74();
  void RePosition_Objects_Z9K74();
  void Order_TAB_Panels_Z9K75();
  void RePosition_Objects_Z9K75();
  void Order_TAB_Panels_Z9K76();
  void RePosition_Objects_Z9K76();
  void Order_TAB_Panels_Z9K77();
  void RePosition_Objects_Z9K77();
  void Order_TAB_Panels_Z9K78();
  void RePosition_Objects_Z9K78();
  void Order_TAB_Panels_Z9K79();
  void RePosition_Objects_Z9K79();
  void RePosition_Object_Ethernet_Connection();
  void RePosition_Object_LoRa();
  void RePosition_Object_Ethernet();
  void RePosition_Object_Modbus_Master();
  void RePosition_Object_Modbus_Slave();
  void RePosition_Object_Serial();
  void RePosition_Object_Modbus_TCP_Master();
  void RePosition_Object_Modbus_TCP_Slave();
  void RePosition_Object_MBus();
  void RePosition_Object_wMBus();
  void RePosition_Object_BACnet_Master();
  void RePosition_Object_BACnet_Slave();
  void RePosition_Object_CAN();
  void RePosition_Object_CANopen();
  void RePosition_Object_DeviceNet_Master();
  void RePosition_Object_DeviceNet_Slave();
  void RePosition_Object_DMX();
  void RePosition_Object_EtherNetIP_Master();
  void RePosition_Object_EtherNetIP();
  void RePosition_Object_J1939();
  void RePosition_Object_KNX();
  void RePosition_Object_NMEA2000();
  void RePosition_Object_PROFIBUS();
  void RePosition_Object_PROFINET();
  void RePosition_Object_IEC61850_Client();
  void RePosition_Object_IEC61850_Server();
  void RePosition_Object_TLS_Server();
  void RePosition_Object_NTP();
  void RePosition_Object_MQTT();
  void RePosition_Object_TLS();
  void RePosition_Object_OPC_UA_Client();
  void RePosition_Object_OPC_UA_Server();
  void RePosition_Object_S7_Protocol();
  void RePosition_Object_SNMP_Manager();
  void RePosition_Object_SNMP_Agent();
  void RePosition_Object_WiFi();

  // ---- shared handlers
  void On_Change(TObject* Sender);
  void On_Click(TObject* Sender);
  // "." in an octet box moves along its chain and is never typed.
  void Octet_KeyPress(TObject* Sender, WideChar& Key);
  // The key boxes take hexadecimal digits, the blank and control keys only.
  void Hex_KeyPress(TObject* Sender, WideChar& Key);

  // ---- texts and LoRaWAN lists
  void Set_Lang();
  void Change_LoRa_DataRate();
  void Set_Max_Payload_Size();
  int Find_Max_PayLoad() const;
  // The first failing check shown as an error, after which the field it names is in view with
  // the focus, the caret on the character it names; true when all pass.
  bool Controllo_Dati();
  // The control that shows an element of ParGen.xml (an octet box for "Ethernet_IP2"); nullptr
  // when none of this form's three panels does.
  TWinControl* Field(std::string_view element) const;
  // Brings the control of an element into view, its panel expanded, and gives it the focus when it
  // can take it; in a text box the character at `position` (from 1; 0: none) is selected.
  void Lead_To(std::string_view element, int position);

  // A paste that a length-limited box cannot take whole: the box stays as it was and the user is
  // told how many characters the field takes. `head` is the row's label (or check box).
  void Paste_Too_Long(const TOneLineEdit& box, const TControl* head, int length);

  // ---- the controls as values
  TParGen Values_From_Controls() const;
  void Values_To_Controls(const TParGen& values);

private:
  // The controls of one row of the other panels.
  struct TBuiltRow {
    TControl* Head = nullptr; // label or check box
    bool Check_Head = false;
    std::vector<TControl*> Boxes;
    std::vector<TControl*> Dots;
  };
  TCategoryPanel* New_Panel(TParGenPanel panel);
  void Build_Panel(TParGenPanel panel);
  void Set_Lang_Panel(TParGenPanel panel);
  void Set_Lang_LoRa();
  void Set_Lang_Ethernet();
  void Set_Lang_Ethernet_Connection();
  TBuiltRow& Row(std::string_view name);
  bool Checked(std::string_view check) const;
  int Choice(std::string_view list) const;
  // Label (or check box) at y, boxes at y - 3, separators at y (y + 1 after a check box); shown.
  void Place(std::string_view row, int y);
  void Show_Row(std::string_view row, bool shown);
  void Fit(TParGenPanel panel, std::string_view lowest);
  void Fit(TParGenPanel panel, const TControl* lowest);
  // The twelve octet boxes of a standard address block follow the cable DHCP box.
  void Cable_DHCP(std::string_view prefix, std::string_view gateway = {});
  void Plain_Layout(TParGenPanel panel, std::string_view lowest, std::string_view addressPrefix = {},
                    std::string_view gateway = {});
  void BACnet_Layout(bool master);
  void Ethernet_Visibility(const TParGenModel& model);

  const TParGenModel* FModel = nullptr;
  TDamagedFile Damaged_File;
  std::array<TCategoryPanel*, ParGen_Panel_Count> FPanels{};
  std::unordered_map<std::string, TControl*> FControls;
  std::unordered_map<std::string, TBuiltRow> FRows;
  // Lists whose change and check boxes whose click lay the panels out again.
  std::unordered_set<const TObject*> FLayout_Triggers;

  void Create_Frame();
  void Create_Ethernet_Connection();
  void Create_LoRa();
  void Create_Ethernet();
  // A text box of a row that takes at most `maxLength` characters, typed or pasted.
  TOneLineEdit* Limited_Edit(TWinControl* parent, std::string_view name, int labelTop, int maxLength,
                             const TControl* head);
  TOctetEdits Create_Octets(TCategoryPanel* panel, const std::string& prefix, int top);
  // The box after `edit` in its "." chain, or nullptr at a chain's end.
  TEdit* Next_Octet(const TObject* edit) const;
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFParGen> FParGen;
