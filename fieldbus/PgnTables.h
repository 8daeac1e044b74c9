// The J1939 and NMEA 2000 parameter-group tables: their columns and files, and the rules of their
// rows, with the running byte totals the gateway's areas allow.
#pragma once

#include "app/TableCheck.h"
#include "app/TableColumns.h"

#include <memory>

// J1939 receive (J1939_Rec_Frames.xml).
namespace J1939_Rec {
constexpr int DP = 1, PGN = 2, SA = 3, TP = 4, Start = 5, NByte = 6, Delete = 7, On_Request = 8, Time = 9,
              Mnemonic = 10;
} // namespace J1939_Rec
// J1939 transmit (J1939_Send_Frames.xml); column 11 keeps an older file's T_Type, never shown or written.
namespace J1939_Send {
constexpr int Priority = 1, DP = 2, PGN = 3, SA = 4, NByte = 5, On_Request = 6, On_Data_Change = 7,
              On_Timer = 8, Send_Timer = 9, Mnemonic = 10, T_Type = 11;
} // namespace J1939_Send
// NMEA 2000 receive (NMEA_Rec_Frames.xml).
namespace NMEA_Rec {
constexpr int PGN = 1, SA = 2, TP = 3, FP = 4, Start = 5, NByte = 6, Delete = 7, Mnemonic = 8;
} // namespace NMEA_Rec
// NMEA 2000 transmit (NMEA_Send_Frames.xml).
namespace NMEA_Send {
constexpr int Priority = 1, PGN = 2, SA = 3, FP = 4, NByte = 5, On_Request = 6, On_Data_Change = 7,
              On_Timer = 8, Send_Timer = 9, Mnemonic = 10;
} // namespace NMEA_Send

extern const TTableLayout J1939_Rec_Frames_Layout;
extern const TTableLayout J1939_Send_Frames_Layout;
extern const TTableLayout NMEA_Rec_Frames_Layout;
extern const TTableLayout NMEA_Send_Frames_Layout;

// The bytes a receive row keeps, after its own rules: a transport (or fast-packet) row its N Byte,
// a whole single frame 8, a single frame naming its bytes its N Byte.
struct TReceivedBytes {
  int TP = -1;    // the transport-protocol column
  int FP = -1;    // the fast-packet column, -1 for none
  int Start = -1; // Start Byte
  int NByte = -1; // N Byte
};
int Received_Bytes(const TReceivedBytes& cols, const TCheckRow& row);

// The rules of a receive row from the transport check on, with their texts: transport limits
// (0 to 1785), fast-packet limits (0 to 223), then a single frame's both-or-none, start byte,
// N Byte and end rules.
struct TReceiveTexts {
  int TP_Start, TP_End, FP_Start, FP_End, Both, Start, NByte, End;
};
TRowRule Receive_Frame_Rule(const TReceivedBytes& cols, const TReceiveTexts& texts);

// A running total over the rows checked, reported as a whole-table failure with the limit when it
// passes `limit` (read at each check, as the window sets it on show). The total starts again with
// every check.
class TByteTotal {
public:
  TRowRule Rule(int column, int text, const int& limit, std::function<int(const TCheckRow&)> bytes);

private:
  std::shared_ptr<long long> FTotal = std::make_shared<long long>(0);
};

// A send timer of 1 to 65535 ms while the row's On Timer is exactly "Y".
TRowRule Send_Timer_Rule(int onTimer, int sendTimer, int text);
