// The SDO server window's round trip: a file of 10,000 rows (5,000 objects read and 5,000 written)
// loaded on show (its tables raised to 5,000 rows for the run), checked and saved, against pugixml
// parsing the same file and writing it back. Aim: ours within 3x of the anchor, same run.
#include "app/UComon.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/USet_SDO_Server_Access.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Rows_Per_Section = 5000;

// Every object once over both tables: the window refuses an Index and SubIndex named twice.
TTableData SDO_Tables() {
  TTableData data;
  for (std::size_t g = 0; g < SDO_Server_CANopen_Layout.Grids.size(); ++g) {
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(SDO_Server_CANopen_Layout.Grids[g]);
    for (int i = 0; i < Rows_Per_Section; ++i) {
      const int r = s.Add_Row();
      const std::string cells[] = {
          std::to_string(r + 1),        "0x" + std::to_string(2000 + 40 * static_cast<int>(g) + i / 256),
          std::to_string(i % 256),      i % 3 == 0 ? "4" : "2",
          std::to_string(i % 1400),     std::to_string(i % 1400 + 1),
          std::to_string(i % 1400 + 2), std::to_string(i % 1400 + 3),
          "Object " + std::to_string(i)};
      for (int c = 0; c < s.Columns; ++c)
        s.Cell(r, c) = cells[c];
    }
  }
  return data;
}

struct TSdoServerOurs : TWindowRoundTrip<TFSet_SDO_Server_Access> {
  TSdoServerOurs()
      : TWindowRoundTrip("velmaric_sdo_server_bench", SDO_Server_CANopen_Layout, SDO_Tables(),
                         FileName_SDO_Server_CANopen, [](auto& f) {
                           f.Set_Grid_Rows(SDO_Read_Grid, Rows_Per_Section);
                           f.Set_Grid_Rows(SDO_Write_Grid, Rows_Per_Section);
                         }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OK_Click(&f); });
  }
};

struct TSdoServerAnchor : TPugixmlTableRoundTrip {
  TSdoServerAnchor()
      : TPugixmlTableRoundTrip("velmaric_sdo_server_bench", SDO_Server_CANopen_Layout, SDO_Tables()) {}
};

} // namespace

// Figures (RelWithDebInfo, shared 8-core machine at load 12 to 22, CPU medians of 3 in one run): ours
// 9.79 ms against the anchor's 3.78 ms plainly (2.6x), 9.58 ms against 4.84 ms interleaved (2.0x),
// within the aim. Before the base wrote its table files as text in one pass (an XML document built
// and saved) it was 3.4 to 4.2 times. Most of ours is the base's load and save, not this window's
// rules. On this machine fresh pages of large buffers cost more than the parsing, so the figures
// move with the load and with what ran before in the same process.
[[maybe_unused]] const bool SdoServerRoundTrip_Pair =
    Register_Pair<TSdoServerOurs, TSdoServerAnchor>("SdoServerRoundTrip", benchmark::kMillisecond);
