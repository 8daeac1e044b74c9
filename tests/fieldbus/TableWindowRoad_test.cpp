// The road of every fieldbus table window as a user meets it (see TableWindowRoad.h).
#include "app/TableWindowRoad.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/PgnTables.h"
#include "fieldbus/UDMXDefVal.h"
#include "fieldbus/UDNet.h"
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "fieldbus/UReceiveCAN.h"
#include "fieldbus/UReceiveJ1939.h"
#include "fieldbus/UReceiveNMEA.h"
#include "fieldbus/USetAccess.h"
#include "fieldbus/USet_PDO_Access.h"
#include "fieldbus/USet_SDO_Client_Access.h"
#include "fieldbus/USet_SDO_Server_Access.h"
#include "fieldbus/UTransmitCAN.h"
#include "fieldbus/UTransmitJ1939.h"
#include "fieldbus/UTransmitNMEA.h"

namespace {

using TableWindowRoad = TTableWindowRoadTest;

// Each case gives a window, a title, its rows and two numbers. The last number equals the column
// of each row's final cell: 13 for the 13-cell Modbus RTU row, and 8 for the SDO server row. The
// J1939 and NMEA windows name that column Mnemonic.
TEST_F(TableWindowRoad, FieldbusWindows) {
  // The same 11-bit frame type text serves both the CAN receive row and the CAN transmit row.
  const std::string a11(CAN_Type_11_Bits);
  namespace JR = J1939_Rec;
  namespace JS = J1939_Send;
  namespace NR = NMEA_Rec;
  namespace NS = NMEA_Send;
  // From_Column_1 lays the cells out from column 1 onward. The J1939 and NMEA rows instead set
  // only the named columns they need. The DMX case gives no rows at all.
  const TTableWindowCase cases[] = {
      Window_Case<TFSetAccess>(
          "Modbus RTU master",
          {From_Column_1({"Y", "1", "Holding Register", "0", "1", "1000", "0", "0", "0", "N", "N", "", "m"})},
          0, 13),
      Window_Case<TFModbus_TCP_Master_Set_Access>(
          "Modbus TCP master",
          {From_Column_1({"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "1", "1000", "0", "0",
                          "0", "N", "N", "", "m"})},
          0, 15),
      Window_Case<TFReceiveCAN>(
          "CAN receive",
          {From_Column_1({"Y", "0x181", a11, "2", "100", "0", "1", "", "", "", "", "", "", "m"})}, 0, 14),
      Window_Case<TFTransmitCAN>(
          "CAN transmit",
          {From_Column_1({"Y", "0x201", a11, "1", "Y", "N", "N", "", "0", "", "", "", "", "", "", "", "t"})},
          0, 17),
      Window_Case<TFSet_PDO_Access>(
          "CANopen PDO", {From_Column_1({"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "m"})}, 0,
          12),
      Window_Case<TFSet_SDO_Client_Access>(
          "CANopen SDO client", {From_Column_1({"1", "0x2000", "0", "1", "100", "0", "", "", "", "r"})}, 0,
          10),
      Window_Case<TFSet_SDO_Server_Access>("CANopen SDO server",
                                           {From_Column_1({"0x2000", "1", "1", "0", "", "", "", "r"})}, 0, 8),
      Window_Case<TFDNet>("DeviceNet network", {From_Column_1({"1", "10", "20", "m"})}, 0, 4),
      Window_Case<TFDMXDefVal>("DMX default values", {}, 0, 2),
      Window_Case<TFReceiveJ1939>("J1939 receive",
                                  {{{JR::DP, "0"}, {JR::PGN, "100"}, {JR::SA, "1"}, {JR::TP, "N"}}}, 0,
                                  JR::Mnemonic),
      Window_Case<TFTransmitJ1939>(
          "J1939 transmit",
          {{{JS::Priority, "3"}, {JS::DP, "0"}, {JS::PGN, "100"}, {JS::SA, "1"}, {JS::NByte, "8"}}}, 0,
          JS::Mnemonic),
      Window_Case<TFReceiveNMEA>("NMEA 2000 receive",
                                 {{{NR::PGN, "1"}, {NR::SA, "1"}, {NR::TP, "N"}, {NR::FP, "N"}}}, 0,
                                 NR::Mnemonic),
      Window_Case<TFTransmitNMEA>("NMEA 2000 transmit",
                                  {{{NS::Priority, "2"}, {NS::PGN, "1"}, {NS::SA, "1"}, {NS::NByte, "8"}}}, 0,
                                  NS::Mnemonic),
  };
  // Each window is run through the same road in turn.
  for (const TTableWindowCase& t : cases)
    Run_Road(t);
}

} // namespace
