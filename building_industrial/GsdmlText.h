// The PROFINET device description (GSDML) of the family's PROFINET IO device: a fixed document into
// which the station name and the two data lengths are inserted.
#pragma once

#include <string>

// The values read from the configuration's ParGen.xml (as the gateway names them: the gateway's
// output data are the controller's inputs).
struct TProfinetParameters {
  int PN_NB_In = 1438;
  int PN_NB_Out = 1438;
  std::string PN_Name_Station = "SERIAL";
};

struct TGsdmlText {
  bool Ok = false;
  std::string Bytes;   // UTF-8 with a byte-order mark, the declaration, every line ended by CR LF
  std::string Refusal; // why it cannot be written, when not Ok
};

// A negative length is written as 0; a station name that no XML file can hold is refused.
TGsdmlText GSDML_Text(const TProfinetParameters& values);
