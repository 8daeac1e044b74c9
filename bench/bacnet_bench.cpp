// The BACnet server's EDE export over full server tables: 5,000 read and 5,000 write objects.
// Figures (RelWithDebInfo, callgrind, one export of 10,000 objects): ours 45.3 M instructions
// against the anchor's 15.4 M (2.94x). Timed on the shared machine the CPU times swing with page
// faults (7.5 to 50 ms against 2 to 3 ms).
#include "app/TableFile.h"
#include "app/UComon.h"
#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/BACnetSlaveLayout.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "building_industrial/UBACnet_EDE_File.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Objects_Per_Table = 5000;

// ParGen.xml and a server file in a folder of the benchmark's own, for the length of its run.
struct TEdeBenchFiles : TBenchFolder {
  std::string ParGen = File("ParGen.xml"), Server = File("BACnet_Slave_SetAccess.xml"),
              Output = File("device.csv");

  explicit TEdeBenchFiles(const std::string& name) : TBenchFolder(name) {
    WriteFileAtomic(ParGen, "<Par_Gen><BACnet_DEV_IDE>260001</BACnet_DEV_IDE></Par_Gen>");
    const char* const types[] = {"Analog Input", "Binary Input", "Analog Value", "Multi State Value"};
    std::string text = "<BACnet_to_Modbus>\n";
    for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
      text += std::string("\t<") + section + ">\n";
      for (int i = 0; i < Objects_Per_Table; ++i)
        text += "\t\t<row Data_Type=\"" + std::string(types[i % 4]) + "\" Eng_Unit=\"" +
                std::to_string(i % 237) + "\" Position=\"" + std::to_string(i % 1496) +
                "\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + "Zone " + std::to_string(i) +
                " supply air temperature\"/>\n";
      text += std::string("\t</") + section + ">\n";
    }
    text += "</BACnet_to_Modbus>\n<!--SW_VERSION = 1.000-->";
    WriteFileAtomic(Server, text);
  }
};

struct TEdeExportOurs {
  TEdeBenchFiles Files{"velmaric_ede_ours"};
  TEdeExportOurs() { Project_Name = "Bench"; }
  void Run() {
    const TDescriptionResult r = Build_EDE_File(Files.Output, Files.ParGen, Files.Server);
    if (!r) throw TBenchFailure(r.Message);
  }
};

// pugixml parses both files and the same bytes are written the way every file is.
struct TEdeExportAnchor {
  TEdeBenchFiles Files{"velmaric_ede_anchor"};
  std::string Bytes;
  TEdeExportAnchor() {
    Project_Name = "Bench";
    if (!Build_EDE_File(Files.Output, Files.ParGen, Files.Server)) throw TBenchFailure("no export");
    ReadFileBytes(Files.Output, Bytes);
  }
  void Run() {
    pugi::xml_document parGen, server;
    if (!parGen.load_file(Files.ParGen.c_str()) || !server.load_file(Files.Server.c_str()))
      throw TBenchFailure("pugixml cannot read the files");
    benchmark::DoNotOptimize(server.first_child().internal_object());
    if (!WriteFileAtomic(Files.Output, Bytes)) throw TBenchFailure("not written");
  }
};

// The server tables' round trip: a file of 10,000 read and 10,000 write objects loaded on show (the
// tables raised to 10,000 rows for the run), checked and saved, against pugixml parsing the same
// file and writing it back. Aim: ours within 3x of the anchor, same run.
// Figures (RelWithDebInfo; shared 8-core machine at load 12 to 22; CPU medians of 3 in one run):
// ours 13.2 ms against 7.83 ms plainly (1.69x), 13.4 ms against 7.14 ms with random interleaving
// (1.88x). Callgrind, one round: ours 135 M instructions against the anchor's 63 M (load 30 M, save
// 33 M): 2.16x, from 231 M (3.6x, 3.85 to 4.1x CPU) when the load copied every cell into a table
// of its own and then into the grid one cell at a time, and the check read every cell again
// through a callback while OK read them all once more to write them. Where ours goes now: on show
// 83 M, the file parsed 34 M (pugixml's parse 30 M, the repeated-attribute and UTF-8 checks 4 M),
// each row's attributes found and handed over 19 M (the look-up 12 M), the rows into the grid 29 M
// (each row written once, its cells compared with what they hold 18 M); on OK 52 M, the cells read
// back once 15 M, the BACnet rules on them 7 M, writing 24 M (the anchor's writer 33 M).
constexpr int Round_Trip_Rows = 10000;

// The window with its tables raised: as many rows, and as many objects in all, as the run needs.
class TRaisedServerTables : public TFBACnetSlaveSetAccess {
public:
  using TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess;

protected:
  void Prepare_Show() override {
    TFBACnetSlaveSetAccess::Prepare_Show();
    for (int g : {BACnet_In_Read_Grid, BACnet_In_Write_Grid})
      Set_Grid_Rows(g, Round_Trip_Rows);
  }
  bool Run_Check() override {
    const TTableData& data = Check_Cells();
    return !Check_BACnet_Server_Tables(data.Sections[BACnet_In_Read_Grid],
                                       data.Sections[BACnet_In_Write_Grid], 2 * Round_Trip_Rows);
  }
};

// 10,000 read and 10,000 write objects.
TTableData Server_Tables() {
  const char* const types[] = {"Analog Value", "Binary Value", "Integer Value", "Multi State Value"};
  TTableData data;
  for (std::size_t g = 0; g < BACnet_Slave_SetAccess_Layout.Grids.size(); ++g) {
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(BACnet_Slave_SetAccess_Layout.Grids[g]);
    for (int i = 0; i < Round_Trip_Rows; ++i) {
      const int r = s.Add_Row();
      const std::string cells[] = {std::to_string(r + 1),
                                   types[i % 4],
                                   std::to_string(i % 237),
                                   std::to_string(i % 1496),
                                   i % 4 == 1 ? "3" : "",
                                   "4",
                                   "N",
                                   "Zone " + std::to_string(i) + " supply air"};
      for (int c = 0; c < s.Columns; ++c)
        s.Cell(r, c) = cells[c];
    }
  }
  return data;
}

struct TServerRoundTripOurs : TWindowRoundTrip<TRaisedServerTables> {
  TServerRoundTripOurs()
      : TWindowRoundTrip("velmaric_bacnet_trip", BACnet_Slave_SetAccess_Layout, Server_Tables(),
                         FileName_BACnet_Slave_SetAccess, [](auto&) {}) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.bitbtn1Click(&f); });
  }
};

struct TServerRoundTripAnchor : TPugixmlTableRoundTrip {
  TServerRoundTripAnchor()
      : TPugixmlTableRoundTrip("velmaric_bacnet_trip", BACnet_Slave_SetAccess_Layout, Server_Tables()) {}
};

} // namespace

[[maybe_unused]] const bool BACnetServerRoundTrip_Pair =
    Register_Pair<TServerRoundTripOurs, TServerRoundTripAnchor>("BACnetServerRoundTrip",
                                                                benchmark::kMillisecond);
[[maybe_unused]] const bool EdeExport_Pair =
    Register_Pair<TEdeExportOurs, TEdeExportAnchor>("EdeExport", benchmark::kMillisecond);
