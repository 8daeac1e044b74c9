// The communication form built for each model of the family: its panel set, the other protocols'
// panels and the routines that lay their rows out as the choices change.
#include "GatewayTestSupport.h"
#include "ParGenView.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/ParGenModels.h"
#include "gateway/UParGen.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Test fixture that builds one communication form at a time and records, in order, the name of
// every layout routine the form reports. Helpers fetch controls by name, pick list items, tick
// boxes and read back the visible panel stack. Each helper reports a failed lookup or action
// through a non-fatal expectation that names the control, so a long table-driven loop keeps
// running and the trace shows which row failed.
class ParGenModelsTest : public TProgramWindowTest {
protected:
  // Builds the form for the given model code and shows it. When allPanels is true, the panels of
  // every other model are built as well, so a test can check that they stay hidden.
  TFParGen& Open(const char* model, bool allPanels = false) {
    const TParGenModel* m = Find_ParGen_Model(model);
    EXPECT_NE(m, nullptr) << model;
    Form.reset(NewForm<TFParGen>(nullptr, *m, allPanels));
    // The hook is set before Show, so the relayout that showing triggers is captured in Routines.
    // The hook appends to the fixture's member, and that member outlives each form.
    Form->OnLayoutRoutine = [this](std::string_view routine) { Routines.emplace_back(routine); };
    Form->Show();
    return *Form;
  }
  // The form is released before the base TearDown, so the program window fixture still exists
  // while the form is destroyed.
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Looks a control up by its component name. A missing name is reported with that name.
  TControl& C(const std::string& name) const {
    TControl* c = Form->Control(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Picks the item by its text through the headless driver. The expectation fails if the driver
  // cannot make the pick.
  void Pick(const std::string& list, const std::string& item) {
    EXPECT_TRUE(Headless::PickItem(*Form, list, item)) << list << " " << item;
  }
  // Tick_In_View ticks or clears a check box, reporting the box's name if that fails.
  void Tick(const std::string& box, bool checked) { EXPECT_TRUE(Tick_In_View(*Form, box, checked)) << box; }
  // The visible panels from the top: their captions, checked to stand one on another.
  Names Shown_Captions() const {
    // The walk follows the panel group's index order, not the screen order. The tops check is
    // therefore what proves that the visible panels are stacked without gaps in index order.
    Names captions;
    // Bottom edge of the last visible panel. The first visible panel must start at 0.
    int bottom = 0;
    for (int i = 0; i < Form->CPG->PanelCount(); ++i) {
      TCategoryPanel* p = Form->CPG->Panels(i);
      // Hidden panels take no space and no tab position, so they are skipped before both checks.
      if (!p->Visible()) continue;
      EXPECT_EQ(p->Top(), bottom) << p->Caption() << " stands right below the panel above";
      // Example: a visible panel at top 0 with height 120 means the next visible panel must have
      // top 120.
      bottom = p->Top() + p->Height();
      // Tab order counts only the visible panels above, so the third visible panel must have
      // TabOrder 2 whatever hidden panels lie between.
      EXPECT_EQ(p->TabOrder(), static_cast<int>(captions.size())) << p->Caption();
      captions.push_back(p->Caption());
    }
    return captions;
  }
  TOwned<TFParGen> Form;
  Names Routines;
};

// Prefix shared by every layout routine name the form reports, e.g. R + "LoRa".
const std::string R = "RePosition_Object_";

// One row per model: the captions of the panels it adds after the two common ones, and the layout
// routines expected after the two common routines.
struct TModelCase {
  const char* Model;
  Names Captions;
  Names Routines; // after the Ethernet Connection and LoRaWAN routines
};

// Each model's panels below Ethernet Connection and LoRaWAN, as the family's sheets give them.
const std::vector<TModelCase>& Model_Cases() {
  // Built once on first call. The next test relies on this exact order, because it pairs its own
  // table with these rows by index.
  static const std::vector<TModelCase> cases = {
      {"Z9K51", {"3. Modbus Master", "4. Ethernet"}, {"Modbus_Master", "Ethernet"}},
      {"Z9K52", {"3. Modbus Slave", "4. Ethernet"}, {"Modbus_Slave", "Ethernet"}},
      {"Z9K53", {"3. Modbus TCP Master"}, {"Modbus_TCP_Master"}},
      {"Z9K54", {"3. Modbus TCP Slave"}, {"Modbus_TCP_Slave"}},
      {"Z9K55", {"3. Serial", "4. Ethernet"}, {"Serial", "Ethernet"}},
      {"Z9K56", {"3. M-Bus", "4. M-Bus Wireless", "5. Ethernet"}, {"MBus", "wMBus", "Ethernet"}},
      {"Z9K57", {"3. BACnet Master"}, {"BACnet_Master", "Ethernet"}},
      {"Z9K58", {"3. BACnet Slave"}, {"BACnet_Slave", "Ethernet"}},
      {"Z9K59", {"3. Ethernet"}, {"Ethernet"}},
      {"Z9K60", {"3. CAN", "4. Ethernet"}, {"CAN", "Ethernet"}},
      {"Z9K61", {"3. CANopen", "4. Ethernet"}, {"CANopen", "Ethernet"}},
      {"Z9K62", {"3. DeviceNet Master", "4. Ethernet"}, {"DeviceNet_Master", "Ethernet"}},
      {"Z9K63", {"3. DeviceNet Slave", "4. Ethernet"}, {"DeviceNet_Slave", "Ethernet"}},
      {"Z9K64", {"3. DMX", "4. Ethernet"}, {"DMX", "Ethernet"}},
      {"Z9K65", {"3. EtherNet/IP Master"}, {"EtherNetIP_Master"}},
      {"Z9K66", {"3. EtherNet/IP"}, {"EtherNetIP"}},
      {"Z9K67", {"3. J1939", "4. Ethernet"}, {"J1939", "Ethernet"}},
      {"Z9K68", {"3. KNX", "4. Ethernet"}, {"KNX", "Ethernet"}},
      {"Z9K69", {"3. NMEA 2000", "4. Ethernet"}, {"NMEA2000", "Ethernet"}},
      {"Z9K70", {"3. PROFIBUS", "4. Ethernet"}, {"PROFIBUS", "Ethernet"}},
      {"Z9K71", {"3. PROFINET"}, {"PROFINET"}},
      {"Z9K72", {"3. IEC61850 Client"}, {"IEC61850_Client"}},
      {"Z9K73",
       {"3. IEC61850 Server", "4. TLS (Transport Layer Security) Server", "5. NTP (Network Time Protocol)"},
       {"IEC61850_Server", "TLS_Server", "NTP"}},
      {"Z9K74",
       {"3. MQTT", "4. Ethernet", "5. TLS (Transport Layer Security)", "6. NTP (Network Time Protocol)"},
       {"MQTT", "Ethernet", "TLS", "NTP"}},
      {"Z9K75", {"3. OPC UA Client", "4. NTP (Network Time Protocol)"}, {"OPC_UA_Client", "NTP"}},
      {"Z9K76", {"3. OPC UA Server", "4. NTP (Network Time Protocol)"}, {"OPC_UA_Server", "NTP"}},
      {"Z9K77", {"3. S7comm"}, {"S7_Protocol"}},
      {"Z9K78", {"3. SNMP Manager"}, {"SNMP_Manager"}},
      {"Z9K79", {"3. SNMP Agent"}, {"SNMP_Agent"}},
  };
  return cases;
}

// For each model, checks the visible panel stack and the exact sequence of layout routines run by
// showing the form.
TEST_F(ParGenModelsTest, EveryModelShowsItsPanelsInOrderNumberedAndRelaysThemOut) {
  // Pins the table at 29 rows. The next test also requires its named table to have this same
  // length.
  ASSERT_EQ(Model_Cases().size(), 29u);
  for (const TModelCase& c : Model_Cases()) {
    SCOPED_TRACE(c.Model);
    // Routines is a fixture member, so it is emptied before each model. Otherwise one model's
    // routines would pile onto the next.
    Routines.clear();
    Open(c.Model, true); // every panel built: those of other models must stay hidden
    Names captions = {"1. Ethernet Connection", "2. LoRaWAN"};
    // Expected captions: the two common panels, then the model's own panels numbered from 3.
    captions.insert(captions.end(), c.Captions.begin(), c.Captions.end());
    EXPECT_EQ(Shown_Captions(), captions);
    EXPECT_FALSE(Form->Panel(TParGenPanel::WiFi)->Visible()) << "no model shows Wi-Fi";
    // The showing's relayout: the model's list in order.
    Names once = {R + "Ethernet_Connection", R + "LoRa"};
    for (const std::string& routine : c.Routines)
      once.push_back(R + routine);
    // The comparison is exact: a routine that is missing, extra, repeated or out of order fails
    // it.
    EXPECT_EQ(Routines, once);
    // Dropping the form here destroys it before the next Open builds a new one. Otherwise reset
    // would construct the new form while the old one still exists.
    Form.reset();
  }
}

// Each model's named ordering and relayout, run directly on a fresh form that holds every panel.
TEST_F(ParGenModelsTest, EachModelsNamedSetOrdersAndRelaysOutItsOwnPanels) {
  // Pairs a model with its ordering and relayout members, called through member pointers on a
  // fresh form.
  struct TNamed {
    const char* Model;
    void (TFParGen::*Order)();
    void (TFParGen::*Relayout)();
  };
  const TNamed named[] = {
      {"Z9K51", &TFParGen::Order_TAB_Panels_Z9K51, &TFParGen::RePosition_Objects_Z9K51},
      {"Z9K52", &TFParGen::Order_TAB_Panels_Z9K52, &TFParGen::RePosition_Objects_Z9K52},
      {"Z9K53", &TFParGen::Order_TAB_Panels_Z9K53, &TFParGen::RePosition_Objects_Z9K53},
      {"Z9K54", &TFParGen::Order_TAB_Panels_Z9K54, &TFParGen::RePosition_Objects_Z9K54},
      {"Z9K55", &TFParGen::Order_TAB_Panels_Z9K55, &TFParGen::RePosition_Objects_Z9K55},
      {"Z9K56", &TFParGen::Order_TAB_Panels_Z9K56, &TFParGen::RePosition_Objects_Z9K56},
      {"Z9K57", &TFParGen::Order_TAB_Panels_Z9K57, &TFParGen::RePosition_Objects_Z9K57},
      {"Z9K58", &TFParGen::Order_TAB_Panels_Z9K58, &TFParGen::RePosition_Objects_Z9K58},
      {"Z9K59", &TFParGen::Order_TAB_Panels_Z9K59, &TFParGen::RePosition_Objects_Z9K59},
      {"Z9K60", &TFParGen::Order_TAB_Panels_Z9K60, &TFParGen::RePosition_Objects_Z9K60},
      {"Z9K61", &TFParGen::Order_TAB_Panels_Z9K61, &TFParGen::RePosition_Objects_Z9K61},
      {"Z9K62", &TFParGen::Order_TAB_Panels_Z9K62, &TFParGen::RePosition_Objects_Z9K62},
      {"Z9K63", &TFParGen::Order_TAB_Panels_Z9K63, &TFParGen::RePosition_Objects_Z9K63},
      {"Z9K64", &TFParGen::Order_TAB_Panels_Z9K64, &TFParGen::RePosition_Objects_Z9K64},
      {"Z9K65", &TFParGen::Order_TAB_Panels_Z9K65, &TFParGen::RePosition_Objects_Z9K65},
      {"Z9K66", &TFParGen::Order_TAB_Panels_Z9K66, &TFParGen::RePosition_Objects_Z9K66},
      {"Z9K67", &TFParGen::Order_TAB_Panels_Z9K67, &TFParGen::RePosition_Objects_Z9K67},
      {"Z9K68", &TFParGen::Order_TAB_Panels_Z9K68, &TFParGen::RePosition_Objects_Z9K68},
      {"Z9K69", &TFParGen::Order_TAB_Panels_Z9K69, &TFParGen::RePosition_Objects_Z9K69},
      {"Z9K70", &TFParGen::Order_TAB_Panels_Z9K70, &TFParGen::RePosition_Objects_Z9K70},
      {"Z9K71", &TFParGen::Order_TAB_Panels_Z9K71, &TFParGen::RePosition_Objects_Z9K71},
      {"Z9K72", &TFParGen::Order_TAB_Panels_Z9K72, &TFParGen::RePosition_Objects_Z9K72},
      {"Z9K73", &TFParGen::Order_TAB_Panels_Z9K73, &TFParGen::RePosition_Objects_Z9K73},
      {"Z9K74", &TFParGen::Order_TAB_Panels_Z9K74, &TFParGen::RePosition_Objects_Z9K74},
      {"Z9K75", &TFParGen::Order_TAB_Panels_Z9K75, &TFParGen::RePosition_Objects_Z9K75},
      {"Z9K76", &TFParGen::Order_TAB_Panels_Z9K76, &TFParGen::RePosition_Objects_Z9K76},
      {"Z9K77", &TFParGen::Order_TAB_Panels_Z9K77, &TFParGen::RePosition_Objects_Z9K77},
      {"Z9K78", &TFParGen::Order_TAB_Panels_Z9K78, &TFParGen::RePosition_Objects_Z9K78},
      {"Z9K79", &TFParGen::Order_TAB_Panels_Z9K79, &TFParGen::RePosition_Objects_Z9K79},
  };
  // The size check and the code check below together ensure that row i of this table matches row i
  // of Model_Cases().
  ASSERT_EQ(std::size(named), Model_Cases().size());
  for (std::size_t i = 0; i < std::size(named); ++i) {
    const TModelCase& c = Model_Cases()[i];
    ASSERT_STREQ(named[i].Model, c.Model);
    SCOPED_TRACE(c.Model);
    // Every test here builds the form for the program's own build model with all panels. Only the
    // named member functions then decide which panels show.
    Form.reset(NewForm<TFParGen>(nullptr, ParGen_Build_Model(), true));
    // All panels are hidden first, so any panel that shows afterwards was shown by the model's
    // Order or Relayout call.
    for (int p = 0; p < Form->CPG->PanelCount(); ++p)
      Form->CPG->Panels(p)->Hide();
    (Form.get()->*named[i].Order)();
    // Cleared, and the hook set, only after the ordering call. This way only the relayout's
    // routines are compared.
    Routines.clear();
    Form->OnLayoutRoutine = [this](std::string_view routine) { Routines.emplace_back(routine); };
    (Form.get()->*named[i].Relayout)();
    Names captions = {"1. Ethernet Connection", "2. LoRaWAN"};
    captions.insert(captions.end(), c.Captions.begin(), c.Captions.end());
    // Arrange runs before the captions are read, so that panel tops reflect the new visibility and
    // order.
    Form->CPG->Arrange();
    EXPECT_EQ(Shown_Captions(), captions);
    Names once = {R + "Ethernet_Connection", R + "LoRa"};
    for (const std::string& routine : c.Routines)
      once.push_back(R + routine);
    EXPECT_EQ(Routines, once);
    Form.reset();
  }
}

// The program's own build model is Z9K59. Built without a model argument, the form creates only
// that model's three panels.
TEST_F(ParGenModelsTest, ThisBuildShowsItsThreePanelsAndBuildsNoOther) {
  EXPECT_EQ(ParGen_Build_Model().Code, "Z9K59");
  Form.reset(NewForm<TFParGen>(nullptr));
  Form->Show();
  EXPECT_EQ(Shown_Captions(), (Names{"1. Ethernet Connection", "2. LoRaWAN", "3. Ethernet"}));
  // Exactly three panels exist, so no panel of another model was even built.
  EXPECT_EQ(Form->CPG->PanelCount(), 3) << "the other models' panels cost nothing at start-up";
  // A control on the MQTT panel does not exist on this form at all, and the name lookup returns
  // null.
  EXPECT_EQ(Form->Control("CB_MQTT_WillFlag"), nullptr);
}

// For both BACnet models, choosing MS/TP adds the Ethernet panel as panel 4, and choosing
// BACnet/IP removes it again.
TEST_F(ParGenModelsTest, BACnetMSTPShowsTheEthernetPanelBelowAndIPHidesItAgain) {
  for (const char* model : {"Z9K57", "Z9K58"}) {
    SCOPED_TRACE(model);
    Open(model);
    // Each model has its own type list and panel caption, picked by model code.
    const std::string type = std::string(model) == "Z9K57" ? "CB_BACnet_Master_Type" : "CB_BACnet_Slave_Type";
    const std::string bacnet = std::string(model) == "Z9K57" ? "3. BACnet Master" : "3. BACnet Slave";
    EXPECT_EQ(Shown_Captions(), (Names{"1. Ethernet Connection", "2. LoRaWAN", bacnet}));
    Pick(type, "BACnet MS/TP");
    EXPECT_EQ(Shown_Captions(), (Names{"1. Ethernet Connection", "2. LoRaWAN", bacnet, "4. Ethernet"}));
    Pick(type, "BACnet/IP");
    EXPECT_EQ(Shown_Captions(), (Names{"1. Ethernet Connection", "2. LoRaWAN", bacnet}));
    // The Ethernet panel keeps its number 4 even while hidden, so showing it again needs no
    // renumbering.
    EXPECT_EQ(Form->CP_Ethernet->Caption(), "4. Ethernet") << "numbered while hidden";
    Form.reset();
  }
}

// Z9K56 with all panels. Two M-Bus lists and the Wi-Fi security list are moved off their first
// item; then new language texts are set and Set_Lang runs.
TEST_F(ParGenModelsTest, ALanguageChangeKeepsTheCaptionsAndRefillsTheFiveLists) {
  // All panels are built so that the Wi-Fi lists, which no model shows, exist to be checked.
  Open("Z9K56", true);
  Pick("CB_MBus_OnWire_Present", "Present");
  Pick("CB_wMBus_Wireless_Present", "Present");
  Form->Control_As<TComboBox>("CB_WiFi_Secure_Type")->SetItemIndex(2); // no model shows Wi-Fi
  Form->Hide();
  // Only some entries are read back below: 636 as the baud label, 633 as the on-wire list's first
  // item and 2630 as the first security type.
  Lang_Texts[631] = "M-Bus (cavo)";
  Lang_Texts[633] = "Assente";
  Lang_Texts[634] = "Presente";
  Lang_Texts[636] = "Velocita";
  Lang_Texts[2630] = "Non protetta";
  Form->Set_Lang();
  // Panel captions keep the start-up language, while the labels and the five refilled lists take
  // the new texts.
  EXPECT_EQ(Form->Panel(TParGenPanel::MBus)->Caption(), "3. M-Bus") << "the start-up language";
  EXPECT_EQ(C("L_MBus_Baud").Caption(), "Velocita");
  auto* onWire = Form->Control_As<TComboBox>("CB_MBus_OnWire_Present");
  EXPECT_EQ(onWire->Items().Count(), 2);
  // Refilling resets the list to index 0 even though Present was picked before.
  EXPECT_EQ(onWire->Text(), "Assente") << "refilled and back at its first item";
  for (const char* list :
       {"CB_wMBus_Wireless_Present", "CB_WiFi_Type", "CB_WiFi_Secure_Type", "CB_WiFi_Channel"})
    EXPECT_EQ(Form->Control_As<TComboBox>(list)->ItemIndex(), 0) << list;
  EXPECT_EQ(Form->Control_As<TComboBox>("CB_WiFi_Secure_Type")->Text(), "Non protetta");
  // The channel list is rebuilt too, and still holds 12 items afterwards.
  EXPECT_EQ(Form->Control_As<TComboBox>("CB_WiFi_Channel")->Items().Count(), 12);
  // The parity list is not refilled, so it keeps its starting text.
  EXPECT_EQ(Form->Control_As<TComboBox>("CB_MBus_Parity")->Text(), "EVEN") << "not a refilled list";
}

// ---- the layout routines

class ParGenLayoutTest : public ParGenModelsTest {
public:
  using ParGenModelsTest::Pick;
  using ParGenModelsTest::Tick;
  // Ticks cable DHCP on the Ethernet Connection panel. The layout cases use this to check which
  // address boxes of a protocol panel become disabled.
  void Cable_DHCP() { Tick("CB_EthConn_En_DHCP_Cable", true); }
  // Height, tops, hidden rows and enabled boxes of a layout, to compare two runs.
  std::string Snapshot(TParGenPanel panel) {
    // Snapshot format: the panel height, then one "name:top" entry per control followed by v or h
    // and e or d. For example, "205 CB_ModbusSlave_ReadInput:152ve" describes a visible, enabled
    // box at top 152.
    std::string s = std::to_string(Form->Panel(panel)->Height());
    TCategoryPanel* p = Form->Panel(panel);
    for (int i = 0; i < p->ControlCount(); ++i) {
      TControl* c = p->Controls(i);
      s += " " + std::string(c->Name()) + ":" + std::to_string(c->Top()) + (c->Visible() ? "v" : "h") +
           (c->Enabled() ? "e" : "d");
    }
    return s;
  }
};

// One layout scenario: the model to open, the panel to inspect, the choices to make, then the
// expected height, row tops, hidden rows and enabled states.
struct TLayoutCase {
  const char* Name;
  const char* Model;
  TParGenPanel Panel;
  // Runs on the fixture after Open. It may pick items or tick boxes, which triggers the panel's
  // relayout.
  std::function<void(ParGenLayoutTest&)> Choose;
  // A height of 0 skips the height check. Every other field is checked only for the names listed.
  int Height; // 0: not checked
  // Each listed control must be visible as well as at the given top.
  std::vector<std::pair<std::string, int>> Tops;
  Names Hidden;
  std::vector<std::pair<std::string, bool>> Enabled;
};

// In several rows, the first term of the height sum is the top of the lowest listed row. For
// example, CB_MBus_SelectCField sits at 149, and the panel height is 149 + 22 + 12 + 24 = 207.
const std::vector<TLayoutCase>& Layout_Cases() {
  using P = TParGenPanel;
  using T = ParGenLayoutTest;
  // M-Bus not present gives 67, the same height as wireless M-Bus not present (9 + 22 + 12 + 24).
  // The BACnet master panel stays 262 high for both MS/TP and IP.
  static const std::vector<TLayoutCase> cases = {
      {"Modbus slave", "Z9K52", P::Modbus_Slave, [](T&) {}, 205, {{"CB_ModbusSlave_ReadInput", 152}}, {}, {}},
      {"M-Bus not present",
       "Z9K56",
       P::MBus,
       [](T&) {},
       67,
       {{"CB_MBus_OnWire_Present", 9}},
       {"CB_MBus_Baud", "L_MBus_Parity", "E_MBus_Cyclic_Delay", "E_MBus_NodeState", "CB_MBus_FixCField",
        "CB_MBus_SelectCField"},
       {}},
      {"M-Bus present",
       "Z9K56",
       P::MBus,
       [](T& t) { t.Pick("CB_MBus_OnWire_Present", "Present"); },
       149 + 22 + 12 + 24,
       {{"CB_MBus_Baud", 37},
        {"E_MBus_NodeState", 121},
        {"CB_MBus_FixCField", 152},
        {"CB_MBus_SelectCField", 149}},
       {},
       {}},
      {"wireless M-Bus not present",
       "Z9K56",
       P::wMBus,
       [](T&) {},
       9 + 22 + 12 + 24,
       {},
       {"CB_wMBus_Mode", "CB_wMBus_Radio_Channel"},
       {}},
      {"BACnet master MS/TP",
       "Z9K57",
       P::BACnet_Master,
       [](T& t) { t.Pick("CB_BACnet_Master_Type", "BACnet MS/TP"); },
       262,
       {{"L_BACnet_MSTP_Master_Baudrate", 40},
        {"CB_BACnet_MSTP_Master_Baudrate", 37},
        {"L_BACnet_MSTP_Master_Device_Instance", 208}},
       {"E_BACnet_IP_Master_IP1", "CB_BACnet_IP_Master_GAT", "E_BACnet_IP_Master_TimeOut_Polling"},
       {}},
      {"BACnet master IP",
       "Z9K57",
       P::BACnet_Master,
       [](T&) {},
       262,
       {{"L_BACnet_IP_Master_TimeOut_Polling", 208}},
       {"CB_BACnet_MSTP_Master_Baudrate", "E_BACnet_MSTP_Master_Device_Instance"},
       {}},
      {"BACnet/IP with cable DHCP",
       "Z9K57",
       P::BACnet_Master,
       [](T& t) { t.Cable_DHCP(); },
       262,
       {},
       {},
       {{"E_BACnet_IP_Master_IP1", false},
        {"E_BACnet_IP_Master_SM4", false},
        {"E_BACnet_IP_Master_GAT4", false},
        {"CB_BACnet_IP_Master_GAT", true}}},
      {"BACnet slave IP",
       "Z9K58",
       P::BACnet_Slave,
       [](T&) {},
       208 + 17 + 36,
       {{"CB_BACnet_Slave_Desc_32_Chars", 208}},
       {},
       {}},
      {"BACnet slave MS/TP",
       "Z9K58",
       P::BACnet_Slave,
       [](T& t) { t.Pick("CB_BACnet_Slave_Type", "BACnet MS/TP"); },
       264 + 17 + 36,
       {{"L_BACnet_MSTP_Slave_Network", 236}, {"CB_BACnet_Slave_Desc_32_Chars", 264}},
       {},
       {}},
      {"Modbus TCP master with cable DHCP",
       "Z9K53",
       P::Modbus_TCP_Master,
       [](T& t) { t.Cable_DHCP(); },
       0,
       {},
       {},
       {{"E_ModbusTCPMaster_IP1", false}, {"CB_ModbusTCPMaster_En_GAT", false}}},
      {"MQTT will off, publish on",
       "Z9K74",
       P::MQTT,
       [](T& t) { t.Tick("CB_MQTT_PublishTopicConnection", true); },
       345 + 21 + 36,
       {{"CB_MQTT_PublishTopicConnection", 180},
        {"L_MQTT_Connection_TopicName", 208},
        {"L_MQTT_Connection_Message", 236},
        {"CB_MQTT_Connection_Retained", 264},
        {"L_MQTT_Username", 292},
        {"L_MQTT_Password", 320},
        {"E_MQTT_Password", 317},
        {"L_MQTT_ASync_Send_Time", 348}},
       {"E_MQTT_Will_TopicName", "CB_MQTT_Will_QoS"},
       {}},
      {"MQTT both off",
       "Z9K74",
       P::MQTT,
       [](T&) {},
       261 + 21 + 36,
       {{"CB_MQTT_PublishTopicConnection", 180},
        {"L_MQTT_Username", 208},
        {"L_MQTT_Password", 236},
        {"L_MQTT_ASync_Send_Time", 264}},
       {"E_MQTT_Connection_TopicName", "CB_MQTT_Connection_Retained"},
       {}},
      {"MQTT both on",
       "Z9K74",
       P::MQTT,
       [](T& t) {
         // Both ticks are made, so the will rows and the connection-publish rows show together.
         // This pushes L_MQTT_ASync_Send_Time down to 460.
         t.Tick("CB_MQTT_WillFlag", true);
         t.Tick("CB_MQTT_PublishTopicConnection", true);
       },
       457 + 21 + 36,
       {{"L_MQTT_Will_QoS", 264}, {"L_MQTT_ASync_Send_Time", 460}},
       {},
       {}},
      {"TLS client, both authentications",
       "Z9K74",
       P::TLS,
       [](T& t) {
         // TLS must be enabled before the authentication boxes matter. With both authentications
         // ticked, the server certificate row appears at 63.
         t.Tick("CB_TLS_Enable", true);
         t.Tick("CB_TLS_En_Server_Auth", true);
         t.Tick("CB_TLS_En_Client_Auth", true);
       },
       172 + 21 + 36,
       {{"E_TLS_Server_Cert", 63},
        {"CB_TLS_En_Client_Auth", 91},
        {"L_TLS_Client_Cert", 119},
        {"L_TLS_Client_Cert_Key", 147},
        {"L_TLS_Client_Cert_Key_Pass", 175}},
       {},
       {}},
      {"TLS client, client authentication only",
       "Z9K74",
       P::TLS,
       [](T& t) {
         // Without server authentication, the server certificate row hides, and the client rows
         // move up from 91 to 68.
         t.Tick("CB_TLS_Enable", true);
         t.Tick("CB_TLS_En_Client_Auth", true);
       },
       149 + 21 + 36,
       {{"CB_TLS_En_Client_Auth", 68},
        {"L_TLS_Client_Cert", 96},
        {"L_TLS_Client_Cert_Key", 124},
        {"L_TLS_Client_Cert_Key_Pass", 152}},
       {"E_TLS_Server_Cert"},
       {}},
      {"TLS off",
       "Z9K74",
       P::TLS,
       [](T&) {},
       12 + 17 + 36,
       {},
       {"CB_TLS_En_Server_Auth", "E_TLS_Client_Cert_Key_Pass"},
       {}},
      {"TLS server off",
       "Z9K73",
       P::TLS_Server,
       [](T&) {},
       12 + 17 + 36,
       {},
       {"E_TLS_Server_Key", "CB_TLS_Server_En_Known_Cert"},
       {}},
      {"SNMP agent v3, authority without privacy",
       "Z9K79",
       P::SNMP_Agent,
       [](T& t) {
         // Version 3 must be ticked before the security level list applies. Authority NoPrivacy
         // then hides the privacy rows.
         t.Tick("CB_SNMP_Agent_Version3", true);
         t.Pick("CB_SNMP_Agent_SecurityLevel", "Authority NoPrivacy");
       },
       289 + 22 + 36,
       {{"CB_SNMP_Agent_AuthorityMode", 289}},
       {"E_SNMP_Agent_Privacy", "CB_SNMP_Agent_PrivacyMode"},
       {}},
      {"SNMP agent v1 only",
       "Z9K79",
       P::SNMP_Agent,
       [](T&) {},
       180 + 17 + 36,
       {},
       {"E_SNMP_Agent_User", "CB_SNMP_Agent_SecurityLevel"},
       {}},
      {"PROFINET never shows its diagnostic row",
       "Z9K71",
       P::PROFINET,
       [](T&) {},
       177 + 21 + 36,
       {},
       {"CB_PROFINET_Diagnostic", "E_PROFINET_Diagnostic"},
       {}},
  };
  return cases;
}

// Checks every layout case, then runs Move_GroupBoxs once more and expects an identical snapshot.
// This shows that a second layout pass moves, hides and enables nothing.
TEST_F(ParGenLayoutTest, RoutinesFollowTheChoicesAndASecondRunChangesNothing) {
  for (const TLayoutCase& c : Layout_Cases()) {
    SCOPED_TRACE(c.Name);
    Open(c.Model);
    c.Choose(*this);
    // The panel group's header height is checked in every case, whatever the model.
    EXPECT_EQ(Form->CPG->HeaderHeight(), 24);
    if (c.Height) {
      EXPECT_EQ(Form->Panel(c.Panel)->Height(), c.Height);
    }
    for (const auto& [name, top] : c.Tops) {
      EXPECT_EQ(C(name).Top(), top) << name;
      EXPECT_TRUE(C(name).Visible()) << name;
    }
    for (const std::string& name : c.Hidden)
      EXPECT_FALSE(C(name).Visible()) << name;
    for (const auto& [name, enabled] : c.Enabled)
      EXPECT_EQ(C(name).Enabled(), enabled) << name;
    // Taken after all the checks, so the second pass is compared against a layout already known to
    // be right.
    const std::string first = Snapshot(c.Panel);
    Form->Move_GroupBoxs();
    EXPECT_EQ(Snapshot(c.Panel), first) << "a second run";
    Form.reset();
  }
}

// No model shows Wi-Fi, so RePosition_Object_WiFi is called directly after each change to type,
// address or security.
TEST_F(ParGenLayoutTest, WiFiRowsFollowTypeAddressAndSecurity) {
  Open("Z9K59", true); // no model shows the panel: its routine is run directly
  // Reads the tops of the named controls in the given order, for comparison as one vector.
  auto tops = [this](const Names& rows) {
    std::vector<int> t;
    for (const std::string& r : rows)
      t.push_back(C(r).Top());
    return t;
  };
  Form->RePosition_Object_WiFi();
  const Names ap = {"L_WiFi_IP",         "L_WiFi_SM",     "CB_WiFi_En_Gat",     "CB_WiFi_En_DNS",
                    "L_WiFi_Port",       "L_WiFi_SSID",   "L_WiFi_Secure_Type", "CB_WiFi_En_DHCP",
                    "L_WiFi_Max_Client", "L_WiFi_Channel"};
  // In the default type, the rows step by 28 from 40 to 292.
  EXPECT_EQ(tops(ap), (std::vector<int>{40, 68, 96, 124, 152, 180, 208, 236, 264, 292}));
  for (const char* hidden :
       {"CB_WiFi_IP_Auto", "CB_WiFi_En_WPS", "E_WiFi_Password", "E_WiFi_Name", "E_WiFi_Lease_Time"})
    EXPECT_FALSE(C(hidden).Visible()) << hidden;
  // The gateway edit sits 3 above the CB_WiFi_En_Gat row at 96. Edits in these panels generally
  // sit 3 above their row's label or check box.
  EXPECT_EQ(C("E_WiFi_GAT1").Top(), 93);
  EXPECT_EQ(Form->Panel(TParGenPanel::WiFi)->Height(), 289 + 22 + 36);
  // Each secured type of the access point shows the password below the type; Unsecured hides it.
  for (int secure : {1, 2, 3, 0}) {
    SCOPED_TRACE(secure);
    Form->Control_As<TComboBox>("CB_WiFi_Secure_Type")->SetItemIndex(secure);
    Form->RePosition_Object_WiFi();
    EXPECT_EQ(C("E_WiFi_Password").Visible(), secure != 0);
    if (secure != 0) {
      EXPECT_GT(C("E_WiFi_Password").Top(), C("CB_WiFi_Secure_Type").Top());
    }
  }

  // Type 1 with automatic IP hides the address and channel rows. Name, port, SSID and password
  // then step by 28 from 68.
  Form->Control_As<TComboBox>("CB_WiFi_Type")->SetItemIndex(1);
  Form->Control_As<TCheckBox>("CB_WiFi_IP_Auto")->SetChecked(true);
  Form->RePosition_Object_WiFi();
  EXPECT_EQ(tops({"L_WiFi_Name", "L_WiFi_Port", "L_WiFi_SSID", "L_WiFi_Password"}),
            (std::vector<int>{68, 96, 124, 152}));
  EXPECT_FALSE(C("E_WiFi_IP1").Visible());
  EXPECT_FALSE(C("CB_WiFi_Channel").Visible());

  // The height is taken in type 1, to show that type 2 gives the same height and the same password
  // row.
  const int height = Form->Panel(TParGenPanel::WiFi)->Height();
  Form->Control_As<TComboBox>("CB_WiFi_Type")->SetItemIndex(2);
  Form->RePosition_Object_WiFi();
  EXPECT_EQ(Form->Panel(TParGenPanel::WiFi)->Height(), height) << "WiFi Direct changes nothing";
  EXPECT_EQ(C("L_WiFi_Password").Top(), 152);
}

// Each list starts at a fixed entry. The two EtherNet/IP port boxes and two lists are disabled and
// keep their values when the driver tries to change them.
TEST_F(ParGenModelsTest, ListsStartAtTheirEntriesAndFixedValuesCannotBeTyped) {
  Open("Z9K59", true);
  const std::map<std::string, std::string> starts = {
      {"CB_MBus_Parity", "EVEN"},
      {"CB_DMX_DMX", "OUT"},
      {"CB_WiFi_Max_Client", "10"},
      {"CB_ModbusMaster_Baudrate", "115200"},
      {"CB_CAN_Baudrate", "1000K"},
      {"CB_CANopen_Baudrate", "1000K"},
      {"CB_BACnet_MSTP_Master_Baudrate", "115200"},
      {"CB_DeviceNet_Slave_Baudrate", "500K"},
      {"CB_KNX_Type", "KNX TP"},
      {"CB_PROFIBUS_Baudrate", "Auto Baudrate"},
      {"CB_wMBus_Radio_Channel", "1a @ 4800 bps"},
  };
  for (const auto& [list, text] : starts)
    EXPECT_EQ(Form->Control_As<TComboBox>(list)->Text(), text) << list;
  // The CANopen baud list holds 9 items.
  EXPECT_EQ(Form->Control_As<TComboBox>("CB_CANopen_Baudrate")->Items().Count(), 9);
  ExpectFailures = true; // the driver refuses to type into a disabled box
  for (const char* box : {"E_EtherNetIP_Master_Port", "E_EtherNetIP_TunnelPort"}) {
    auto* e = Form->Control_As<TEdit>(box);
    EXPECT_FALSE(e->Enabled()) << box;
    Headless::TypeText(*e, "1");
    // Both disabled port boxes keep 44818 after the attempt to type.
    EXPECT_EQ(e->Text(), "44818") << box;
  }
  for (const char* list : {"CB_KNX_Type", "CB_PROFIBUS_Baudrate"}) {
    EXPECT_FALSE(C(list).Enabled()) << list;
    // Picking index 1 on a disabled list leaves it at index 0.
    Headless::PickItem(*Form, list, 1);
    EXPECT_EQ(Form->Control_As<TComboBox>(list)->ItemIndex(), 0) << list;
  }
}

// Each box filters or trims typed text, and the focus stays in the box afterwards.
TEST_F(ParGenModelsTest, TypingFollowsEachBoxsLimits) {
  struct TCase {
    const char* Model;
    const char* Box;
    const char* Typed;
    const char* Shown;
  };
  // The device name is lowercased and cut to 15 characters ("boiler-room-nor"). The SNMP contact
  // keeps "facility.manager", 16 characters. The VLAN box keeps digits only, at most 8 of them.
  const TCase cases[] = {
      {"Z9K53", "E_ModbusTCPMaster_IP1", "10.2", "102"}, // the dot is dropped, the focus stays
      {"Z9K79", "E_SNMP_Agent_GAT4", "1.", "1"},
      {"Z9K72", "E_IEC61850_Client_VLAN", "12a4-5", "1245"},
      {"Z9K72", "E_IEC61850_Client_VLAN", "19", "19"},   // the last digit and the first taken
      {"Z9K72", "E_IEC61850_Client_VLAN", "0/:9", "09"}, // the characters beside the digits
      {"Z9K72", "E_IEC61850_Client_VLAN", "1234567890", "12345678"},
      {"Z9K57", "E_BACnet_IP_Master_Device_Name", "Boiler-Room-North", "boiler-room-nor"},
      {"Z9K79", "E_SNMP_Agent_Contact", "facility.manager@site", "facility.manager"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Model) + " " + c.Box);
    // A fresh form is opened for each case, so one case's text cannot affect the next.
    Open(c.Model);
    auto& box = *Form->Control_As<TEdit>(c.Box);
    box.SetFocus();
    EXPECT_TRUE(Headless::TypeText(box, c.Typed));
    EXPECT_EQ(box.Text(), c.Shown);
    EXPECT_TRUE(box.Focused());
    Form.reset();
  }
}

// With server authentication on, the certificate box is 23 high and accepts Enter as a line break
// rather than closing the form.
TEST_F(ParGenModelsTest, CertificateBoxesTakeSeveralLines) {
  Open("Z9K74");
  Tick("CB_TLS_Enable", true);
  Tick("CB_TLS_En_Server_Auth", true);
  auto& box = *Form->Control_As<TEdit>("E_TLS_Server_Cert");
  EXPECT_EQ(box.Height(), 23);
  box.SetFocus();
  EXPECT_TRUE(Headless::TypeText(box, "-----BEGIN"));
  EXPECT_TRUE(Headless::PressKey(box, VK_RETURN));
  EXPECT_TRUE(Headless::TypeText(box, "MIIB"));
  const std::string text = box.Text();
  EXPECT_EQ(text.substr(0, 10), "-----BEGIN");
  EXPECT_NE(text.find('\n'), std::string::npos) << text;
  // The text runs from the first typed line to the last, with a newline between them.
  EXPECT_EQ(text.substr(text.size() - 4), "MIIB");
  EXPECT_TRUE(Form->Visible()) << "Enter stays in the box";
}

// Saves the build model's form twice: once untouched, and once with values changed on the panels
// of other models. The written files must be identical.
TEST_F(ParGenModelsTest, SavedConfigurationIgnoresTheOtherPanels) {
  // Each save builds a fresh form with all panels. The modal callback makes the changes and then
  // clicks OK, and ShowModal must return mrOk.
  auto save = [this](bool touch) {
    Form.reset(NewForm<TFParGen>(nullptr, ParGen_Build_Model(), true));
    Headless::OnNextModal([&](TForm&) {
      if (touch) {
        Form->Control_As<TEdit>("E_MQTT_Server")->SetText("broker.local");
        Form->Control_As<TComboBox>("CB_BACnet_Master_Type")->SetItemIndex(1);
        Form->Control_As<TCheckBox>("CB_TLS_Enable")->SetChecked(true);
        Form->Control_As<TEdit>("E_SNMP_Agent_IP1")->SetText("10");
      }
      EXPECT_TRUE(Headless::Click(*Form, "Btn_OK"));
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    return Dir.Read("ParGen.xml");
  };
  const std::string untouched = save(false);
  // The first file is removed, so the second read can only see what the second save wrote.
  std::filesystem::remove(Dir.File("ParGen.xml"));
  EXPECT_EQ(save(true), untouched);
}

// ---- pictures

TEST_F(ParGenModelsTest, PanelSetsRenderTheirHeadersAndControlsInPlace) {
  // For two models, renders the form with the model's third panel scrolled to the top, then
  // samples header and box pixels.
  for (const char* model : {"Z9K74", "Z9K56"}) {
    SCOPED_TRACE(model);
    Open(model);
    // The model's own panel, third, scrolled to the top of the view.
    TCategoryPanel* third = Form->Panel(Form->Model().Panels[2]);
    Form->CPG->SetVertScrollPosition(third->Top());
    const TBitmap picture = RenderPicture(*Form);
    const TPoint origin = Form->ClientOrigin();
    for (int i = 0; i < Form->CPG->PanelCount(); ++i) {
      TCategoryPanel* p = Form->CPG->Panels(i);
      if (!p->Visible()) continue;
      // Header centre in form client coordinates. For example, a panel 100 below the form's origin
      // with a 24-high header gives headerY 112.
      const int headerY = p->ClientOrigin().Y - origin.Y + p->HeaderHeight() / 2;
      // Headers whose centre falls in the top 69 or the bottom 40 pixels are not sampled.
      if (headerY < 69 || headerY >= picture.Height() - 40) continue; // outside the group's view
      EXPECT_EQ(picture.Pixel(300, headerY), RGB(231, 216, 216)) << p->Name() << " header";
    }
    // The first edit box of the third panel: white inside, at the grid's left.
    const std::string box = std::string(model) == "Z9K74" ? "E_MQTT_Server" : "CB_MBus_OnWire_Present";
    TControl& c = C(box);
    const TPoint at = c.ClientOrigin();
    const int x = at.X - origin.X, y = at.Y - origin.Y;
    // The third panel's first box starts 191 from the form's left edge in both models.
    EXPECT_EQ(x, 191);
    // A point 4 pixels inside the box's right edge must differ from the panel colour, while 4
    // pixels left of the box must match it.
    EXPECT_NE(picture.Pixel(x + c.Width() - 4, y + c.Height() / 2), RGB(248, 247, 237)) << "the box is drawn";
    EXPECT_EQ(picture.Pixel(x - 4, y + c.Height() / 2), RGB(248, 247, 237)) << "the panel beside it";
    Form.reset();
  }
}

} // namespace
