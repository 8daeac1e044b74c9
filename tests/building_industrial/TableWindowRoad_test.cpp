// The road of every building-automation and industrial table window as a user meets it (see
// TableWindowRoad.h).
#include "app/TableWindowRoad.h"
#include "building_industrial/BACnetAccessLayout.h"
#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/EtherNetIPLayout.h"
#include "building_industrial/KNXLayout.h"
#include "building_industrial/S7Layout.h"
#include "building_industrial/UBACnetAccess.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "building_industrial/UEtherNetIP_Master_Access.h"
#include "building_industrial/UKNXAccess.h"
#include "building_industrial/US7_Protocol_Set_Access.h"

namespace {

using TableWindowRoad = TTableWindowRoadTest;

// Each case gives a window type, a label, one row of cells that should pass that window's checks,
// and two more numbers, and Run_Road then drives every case through the same steps. In the BACnet
// server, EtherNet/IP and KNX cases the last number is that table's mnemonic column constant. In
// the BACnet client case it is 17, the column where the 17-value list puts its last value, Temp.
TEST_F(TableWindowRoad, BuildingAndIndustrialWindows) {
  namespace S = BACnetServer;
  // The BACnet client row is a plain value list passed through From_Column_1, holding 17 values in
  // order. Every other case names each cell's column explicitly, through shared column constants
  // or, for S7, the read page's own Position and Start Bit columns.
  const TTableWindowCase cases[] = {
      Window_Case<TFBACnetAccess>(
          "BACnet client",
          {From_Column_1({"Y", "192.168.0.10", "Analog Input", "1", "Present Value (85)", "4", "N", "", "",
                          "", "1000", "0", "0", "0", "", "", "Temp"})},
          0, 17,
          [](TTempDir& dir) {
            // Only this case prepares the folder: it writes a ParGen.xml whose BACnet master type
            // is 0 before the BACnet client window opens. The other cases pass no setup step.
            dir.Write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
          }),
      Window_Case<TFBACnetSlaveSetAccess>("BACnet server",
                                          {{{S::Data_Type, "Analog Input"},
                                            {S::Eng_Unit, "62"},
                                            {S::Position, "0"},
                                            {S::Length, "4"},
                                            {S::Swap, "N"},
                                            {S::Mnemonic, "a"}}},
                                          0, S::Mnemonic),
      Window_Case<TFEtherNetIP_Master_Access>("EtherNet/IP scanner",
                                              {{{EIP_Col_Enable, "Y"},
                                                {EIP_Col_IP, "192.168.1.10"},
                                                {EIP_Col_Start_Input, "0"},
                                                {EIP_Col_Num_Input, "10"},
                                                {EIP_Col_Start_Output, "0"},
                                                {EIP_Col_Num_Output, "10"},
                                                {EIP_Col_Time_Poll, "100"},
                                                {EIP_Col_Instance_TO, "1"},
                                                {EIP_Col_Point_TO, "100"},
                                                {EIP_Col_Instance_OT, "1"},
                                                {EIP_Col_Point_OT, "101"},
                                                {EIP_Col_Header_TO, "Default"},
                                                {EIP_Col_Header_OT, "4"}}},
                                              0, EIP_Col_Mnemonic),
      Window_Case<TFKNXAccess>("KNX",
                               {{{KNX_Col_Enable, "Y"},
                                 {KNX_Col_Source, "1.1.20"},
                                 {KNX_Col_Destination, "1/2/3"},
                                 {KNX_Col_APCI, "Write"},
                                 {KNX_Col_Priority, "Low"},
                                 {KNX_Col_Format, "None"},
                                 {KNX_Col_Extended, "N"},
                                 {KNX_Col_ReTest, "N"},
                                 {KNX_Col_OnCMD, "N"},
                                 {KNX_Col_OnChange, "Y"},
                                 {KNX_Col_OnTimer, "N"},
                                 {KNX_Col_Position, "0"},
                                 {KNX_Col_Bit_Mode, "No"},
                                 {KNX_Col_Length, "2"},
                                 {KNX_Col_TimeOut, "0"},
                                 {KNX_Col_Mnemonic, "m"}}},
                               0, KNX_Col_Mnemonic),
      Window_Case<TFS7_Protocol_Set_Access>("S7",
                                            {{{1, "Y"},
                                              {S7_Col_Address, "192.168.1.10"},
                                              {S7_Col_Port, "102"},
                                              {S7_Col_Type, "S71200"},
                                              {S7_Col_Rack, "0"},
                                              {S7_Col_Slot, "1"},
                                              {S7_Col_Data_Type, "Int"},
                                              {S7_Col_Identifier, "DB"},
                                              {S7_Col_DB_Number, "1"},
                                              {S7_Col_Area, "Inputs (I)"},
                                              {S7_Col_PLC_Add, "0"},
                                              {S7_Col_PLC_Bit, "0"},
                                              {S7_Col_Poll_Time, "1000"},
                                              {S7_Read_Cols.Position, "0"},
                                              {S7_Read_Cols.Start_Bit, "0"}}},
                                            0, 18),
  };
  // Every window goes through the same road, so another window needs only one more case in the
  // array.
  for (const TTableWindowCase& t : cases)
    Run_Road(t);
}

} // namespace
