// The other models' 28 step buttons of the main window, which this build keeps hidden: each is
// gated by an open configuration like the visible steps, and behind the gate reaches its window or
// its save dialog through the program's dispatch table.
#include "MainWindowFixture.h"

#include "platform/ui/FileDialogs.h"

#include <string>
#include <vector>

namespace {

using THiddenStepsTest = TShellTest;

// One hidden step: the button's component name and what it reaches once a configuration is open,
// either a modal window given by its form name or a save dialog given by its filter. Each entry
// below sets exactly one of the two.
struct TStep {
  const char* Button;
  const char* Window; // the window shown modally, or
  const char* Filter; // the filter of the save dialog run
};

const TStep Hidden_Steps[] = {
    {"Btn_IEC61850_Client", "FIEC_61850_Access", nullptr},
    {"Btn_IEC61850_Access", "FIEC61850_Variables", nullptr},
    {"Btn_MQTT_Set_Topic", "FMQTT_Set_Topic", nullptr},
    {"Btn_TLS_List_Certificates", "FTLS_Server_Known_Cert", nullptr},
    {"Btn_BACnet_SetAccess", "FBACnetAccess", nullptr},
    {"Btn_BACnet_EDE_File", nullptr, "CSV (MS-DOS) (*.csv)|*.csv"},
    {"Btn_SNMP_MIB", nullptr, "Management Information Base (*.mib)|*.mib"},
    {"Btn_PROFIBUS_GSD", nullptr, "Generic Station Description (*.gsd)|*.gsd"},
    {"Btn_KNX_Access", "FKNXAccess", nullptr},
    {"Btn_EtherNetIP_Access", "FEtherNetIP_Master_Access", nullptr},
    {"Btn_S7_Protocol_Access", "FS7_Protocol_Set_Access", nullptr},
    {"Btn_PROFINET_XML", "FProfinetFileName", nullptr},
    {"Btn_SNMP_Manager_Access", "FSNMPManagerAccess", nullptr},
    {"Btn_OPC_UA_Server_Access", "FOPC_UA_Server_Access", nullptr},
    {"Btn_SNMP_Trap", "FSNMP_Trap_Access", nullptr},
    {"Btn_OPC_UA_Client_Access", "FOPC_UA_Client_Access", nullptr},
    {"Btn_MBus", "FMeter_Bus", nullptr},
    {"Btn_Modbus_Set_Access", "FModbus_TCP_Master_Set_Access", nullptr},
    {"Btn_DMX_Default", "FDMXDefVal", nullptr},
    {"Btn_ScanDecode", "FScanDecode", nullptr},
    {"Btn_CANopen_EDS", nullptr, "Electronic Data Sheet (*.eds)|*.eds"},
    {"Btn_PDO_CANopen", "FSet_PDO_Access", nullptr},
    {"Btn_SDO_Client_CANopen", "FSet_SDO_Client_Access", nullptr},
    {"Btn_SDO_Server_CANopen", "FSet_SDO_Server_Access", nullptr},
    {"Btn_CAN_Rec_Frame", "FReceiveCAN", nullptr},
    {"Btn_CAN_Send_Frame", "FTransmitCAN", nullptr},
    {"Btn_DNet_Net", "FDNet", nullptr},
    {"Btn_DNet_Offset", "FDefOffset", nullptr},
};

// Finds a button by component name among the main window's components and returns null if none has
// that name; a null fails the ASSERT that follows.
TLbButton* Step_Button(TFVelmariceFirmWare& f, const std::string& name) {
  for (int i = 0; i < f.ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TLbButton*>(f.Components(i)); b && b->Name() == name) return b;
  return nullptr;
}

TEST_F(THiddenStepsTest, EachAnswersText18WithoutAConfigurationAndReachesItsWindowWithOne) {
  TFVelmariceFirmWare& f = Start();
  std::vector<std::string> opened, dialogs;
  // Every file dialog is recorded, with open dialogs marked, and cancelled, so no step goes on to
  // write a file.
  const TFileDialogHandler previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
    dialogs.push_back(r.Save ? r.Filter : "open: " + r.Filter);
    return false;
  });
  for (const TStep& step : Hidden_Steps) {
    SCOPED_TRACE(step.Button);
    TLbButton* button = Step_Button(f, step.Button);
    ASSERT_NE(button, nullptr);
    // Every button is hidden in this build, but its handler still runs when Btn_Click is called
    // directly.
    EXPECT_FALSE(button->Visible());
    Messages.ClearShown();
    // The one error box each step is expected to show is answered with OK.
    Messages.Answer(mrOk);
    f.Btn_Click(button);
    ASSERT_EQ(Messages.Count(), 1u);
    EXPECT_EQ(Messages.Last().Text, "Error! Project not Valid");
    EXPECT_EQ(Messages.Last().Type, mtError);
  }
  EXPECT_TRUE(dialogs.empty());

  // The second pass opens a configuration: a project folder holding a ParGen.xml, named in
  // Project_Name and Project_Path before Set_Files is called.
  Dir.MakeDir("PROJECTS/Plant1");
  // The BACnet client table asks for its addressing mode, the GSD writer for ParGen.xml.
  Dir.Write("PROJECTS/Plant1/ParGen.xml", "<ParGen><BACnet_Master_Type>0</BACnet_Master_Type></ParGen>");
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  for (const TStep& step : Hidden_Steps) {
    SCOPED_TRACE(step.Button);
    TLbButton* button = Step_Button(f, step.Button);
    ASSERT_NE(button, nullptr);
    Messages.ClearShown();
    opened.clear();
    dialogs.clear();
    // The next modal window is recorded by name and closed with Cancel at once, so the click
    // returns.
    Headless::OnNextModal([&](TForm& form) {
      opened.emplace_back(form.Name());
      form.SetModalResult(mrCancel);
    });
    f.Btn_Click(button);
    // A script left unused by a step that ran a dialog instead is cleared, so it cannot fire in
    // the next step.
    Headless::ClearModalScripts();
    EXPECT_EQ(Messages.Count(), 0u) << (Messages.Count() ? Messages.Last().Text : "");
    // Each step must reach its own target and nothing else, without any message box.
    EXPECT_EQ(opened, step.Window ? std::vector<std::string>{step.Window} : std::vector<std::string>{});
    EXPECT_EQ(dialogs, step.Filter ? std::vector<std::string>{step.Filter} : std::vector<std::string>{});
  }
  SetFileDialogHandler(previous);
}

} // namespace
