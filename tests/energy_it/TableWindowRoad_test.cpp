// The road of every energy and IT table window on the table-editor base as a user meets it (see
// TableWindowRoad.h).
#include "SnmpManagerRows.h"
#include "app/TableWindowRoad.h"
#include "energy_it/IEC61850VariablesLayout.h"
#include "energy_it/MQTTSetTopicLayout.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/SnmpTrapLayout.h"
#include "energy_it/UIEC61850_Variables.h"
#include "energy_it/UMQTT_Set_Topic.h"
#include "energy_it/USNMPManagerAccess.h"
#include "energy_it/USNMP_Trap_Access.h"

namespace {

using TableWindowRoad = TTableWindowRoadTest;

TEST_F(TableWindowRoad, EnergyAndITWindows) {
  // Each case names a window class and a label, then one row given as column-to-text pairs.
  // From_Column_1 turns a plain list into pairs starting at column 1. The MQTT case sets only the
  // columns it lists and uses MQTT_Publish_Grid where the other windows pass 0.
  const TTableWindowCase cases[] = {
      Window_Case<TFIEC61850_Variables>(
          "IEC 61850 variables", {From_Column_1({"Y", "V1", "Int", "2", "N", "0", "", "None", "None"})}, 0,
          12),
      Window_Case<TFMQTT_Set_Topic>("MQTT topics",
                                    {{{1, "plant/t1"},
                                      {2, "N"},
                                      {3, "0"},
                                      {4, "Int"},
                                      {5, "2"},
                                      {6, "0"},
                                      {9, "$VALUE$"},
                                      {12, "N"},
                                      {17, "m"}}},
                                    MQTT_Publish_Grid, 17),
      Window_Case<TFSNMPManagerAccess>("SNMP manager", {From_Column_1(Snmp_Manager_Valid_Row())}, 0,
                                       smMnemonic),
      Window_Case<TFSNMP_Trap_Access>("SNMP agent",
                                      {From_Column_1({"Y", "public", "Int", "N", "N", "N", "", "0", "0", "16",
                                                      "temp", "192.168.1.2", "None", "m"})},
                                      0, srMnemonic),
  };
  // Every window goes down the same road in turn inside this one test, so a failure names its case
  // through the label.
  for (const TTableWindowCase& t : cases)
    Run_Road(t);
}

} // namespace
