// The J1939 receive table's round trip: a file of 10,000 rows loaded into the window on show (its
// table raised to 10,000 rows for the run), checked with the running byte total and saved, against
// pugixml parsing the same file and writing it back. Aim: ours within 3x of the anchor, same run.
#include "app/UComon.h"
#include "fieldbus/PgnTables.h"
#include "fieldbus/UReceiveJ1939.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Rows = 10000;

TTableData J1939_Table() {
  TTableData data;
  TTableSection& s = data.Sections.emplace_back();
  s.Columns = Table_Columns(J1939_Rec_Frames_Layout.Grids[0]);
  for (int i = 0; i < Rows; ++i) {
    const int r = s.Add_Row();
    const bool frame = i % 100 == 0;
    s.Cell(r, J1939_Rec::DP) = std::to_string(i % 2);
    s.Cell(r, J1939_Rec::PGN) = std::to_string(i % 65536);
    s.Cell(r, J1939_Rec::SA) = std::to_string(i % 240);
    s.Cell(r, J1939_Rec::TP) = frame ? "N" : "Y";
    s.Cell(r, J1939_Rec::Start) = frame ? "" : "0";
    s.Cell(r, J1939_Rec::NByte) = frame ? "" : "0";
    s.Cell(r, J1939_Rec::Delete) = "N";
    s.Cell(r, J1939_Rec::On_Request) = i % 3 ? "N" : "Y";
    s.Cell(r, J1939_Rec::Time) = "1000";
    s.Cell(r, J1939_Rec::Mnemonic) = "Group " + std::to_string(i);
  }
  return data;
}

struct TJ1939Ours : TWindowRoundTrip<TFReceiveJ1939> {
  TJ1939Ours()
      : TWindowRoundTrip("velmaric_j1939_bench", J1939_Rec_Frames_Layout, J1939_Table(),
                         FileName_J1939_Rec_Frames, [](auto& f) { f.Set_Grid_Rows(0, Rows); }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OKClick(&f); });
  }
};

struct TJ1939Anchor : TPugixmlTableRoundTrip {
  TJ1939Anchor() : TPugixmlTableRoundTrip("velmaric_j1939_bench", J1939_Rec_Frames_Layout, J1939_Table()) {}
};

} // namespace

// Figures (RelWithDebInfo, shared 8-core machine at load average 14): ours 13.0 ms CPU (22.5 ms real)
// against the anchor's 4.7 ms CPU (7.9 ms real), 2.8 times, within the aim. Before the base wrote its
// table files as text in one pass and read each row's cells once it was about 190 ms CPU.
[[maybe_unused]] const bool J1939ReceiveRoundTrip_Pair =
    Register_Pair<TJ1939Ours, TJ1939Anchor>("J1939ReceiveRoundTrip", benchmark::kMillisecond);
