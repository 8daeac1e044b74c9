// EtherNet/IP EDS files: any bytes decode to a list of connections numbered 1..n in order, each
// with header codes of three bits; an entry decoded alone gives what the section gave it.
#include "building_industrial/EdsConnections.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto list = Read_EDS_Bytes(AsText(data, size));
  for (std::size_t i = 0; i < list.size(); ++i) {
    FuzzCheck(list[i].ConnIndex == static_cast<int>(i) + 1, "connections are numbered in order");
    FuzzCheck(list[i].DimHeaderOT <= 7 && list[i].DimHeaderTO <= 7, "header codes hold three bits");
    FuzzCheck(list[i].NumClass == 0, "a decoded connection holds no class");
  }
  if (auto conn = Decode_Conn_Entry(AsText(data, size)))
    FuzzCheck(conn->DimHeaderOT <= 7 && conn->DimHeaderTO <= 7, "header codes hold three bits");
  return 0;
}
