// The SNMP manager table's round trip: a file of 10,000 requests loaded into its window on show
// (the table raised to 10,000 rows for the run), checked and saved, against pugixml parsing the
// same file and writing it back. Aim: ours within 3x of the anchor, same run.
// Figures (RelWithDebInfo; callgrind, one round): ours 259 M instructions against the anchor's 88 M
// (2.95x; 488 M, 5.6x, before: the check of repeated attributes kept a hash set per row of 22
// attributes, 133 M per load, and the window's own check read every cell a second time). CPU,
// shared 8-core machine at load 23, median of 5: ours 18.2 to 18.7 ms, anchor 9.1 to 11.9 ms.
// Where ours goes: on show the file read 100 M (parsing 42 M, rows into cells 39 M, attribute
// check 16 M) and the grid's cells 38 M; on OK the cells read back 47 M, rules 16 M, writing 33 M.
#include "app/Composition.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/USNMPManagerAccess.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "program/Composition.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Rows = 10000;

TTableData Requests() {
  TTableData data;
  TTableSection& s = data.Sections.emplace_back();
  s.Columns = Table_Columns(SNMP_Manager_Layout.Grids[0]);
  for (int i = 0; i < Rows; ++i) {
    const int r = s.Add_Row();
    const std::string cells[] = {std::to_string(r + 1),
                                 i % 7 ? "Y" : "N",
                                 "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250),
                                 i % 3 ? "2" : "3",
                                 "public",
                                 "1." + std::to_string(i % 10), // short: 10,000 OIDs fit the storage
                                 "Int",
                                 "Get",
                                 "N",
                                 "N",
                                 "Y",
                                 "1000",
                                 std::to_string(i % 1440),
                                 "4",
                                 "None",
                                 "N",
                                 "",
                                 "",
                                 "",
                                 "NoAuth NoPriv",
                                 "",
                                 "",
                                 "Request " + std::to_string(i)};
    for (int c = 0; c < s.Columns; ++c)
      s.Cell(r, c) = cells[c];
  }
  return data;
}

// The window's messages caught for the side's life: the last one tells why the table did not save.
struct TCaughtMessages {
  std::string Last;
  const TMessageHandler Earlier = SetMessageHandler([this](const TMessageRequest& request) {
    Last = request.Text;
    return mrOk;
  });
  TCaughtMessages() = default;
  TCaughtMessages(const TCaughtMessages&) = delete;
  TCaughtMessages& operator=(const TCaughtMessages&) = delete;
  ~TCaughtMessages() { SetMessageHandler(Earlier); }
};

struct TSnmpManagerOurs : TCaughtMessages, TWindowRoundTrip<TFSNMPManagerAccess> {
  TSnmpManagerOurs()
      : TWindowRoundTrip("velmaric_snmp_bench", SNMP_Manager_Layout, Requests(), FileName_SNMP_Manager,
                         [](auto& f) { f.Set_Grid_Rows(0, Rows); }) {}
  void Run() {
    if (!Saved([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OKClick(&f); }))
      throw TBenchFailure("the table did not save: " + Last);
  }
};

struct TSnmpManagerAnchor : TPugixmlTableRoundTrip {
  TSnmpManagerAnchor() : TPugixmlTableRoundTrip("velmaric_snmp_bench", SNMP_Manager_Layout, Requests()) {}
};

} // namespace

[[maybe_unused]] const bool SnmpManagerRoundTrip_Pair =
    Register_Pair<TSnmpManagerOurs, TSnmpManagerAnchor>("SnmpManagerRoundTrip", benchmark::kMillisecond);
