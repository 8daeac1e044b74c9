// The connections of an EtherNet/IP electronic data sheet (EDS): the entries of its
// [Connection Manager] section, each decoded into the instances, connection points and header
// codes that the scanner table copies into a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One decoded connection.
class TConnData {
public:
  TConnData() = default;

  int ConnIndex = 0;            // 1-based, in the order the connections were accepted
  std::string ConnName;         // field 13, trimmed, quotes kept
  std::string HelpStr;          // field 14, trimmed, quotes kept
  std::uint8_t DimHeaderTO = 0; // T > O real-time format: bits 12..14 of the connection parameters
  std::uint8_t DimHeaderOT = 4; // O > T real-time format: bits 8..10
  std::uint8_t NumClass = 4;    // never taken from the path: a decoded connection holds 0
  std::uint16_t InstanceTO = 30;
  std::uint16_t ConnPointTO = 0;
  std::uint16_t InstanceOT = 30;
  std::uint16_t ConnPointOT = 0;
};

// Decodes the text of one entry after its "=" (the comma-separated fields, the path last); nothing
// when the entry is malformed. ConnIndex is left 0.
std::optional<TConnData> Decode_Conn_Entry(std::string_view entry);

// Cuts the text of an EDS into entries of its [Connection Manager] section and decodes each,
// numbering the accepted ones from 1. `text` is UTF-8 (decode the file's bytes first).
std::vector<TConnData> Read_EDS_Connections(std::string_view text);

// The same from the bytes of a file, through the platform's text decoding.
std::vector<TConnData> Read_EDS_Bytes(std::string_view bytes);
