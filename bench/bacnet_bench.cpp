// The BACnet server's EDE export over full server tables: 5,000 read and 5,000 write objects.
// Figures (RelWithDebInfo, callgrind, one export of 10,000 objects): ours 45.3 M instructions
// against the anchor's 15.4 M (2.94x). Timed on the shared machine the CPU times swing with page
// faults (7.5 to 50 ms against 2 to 3 ms).
#include "app/UComon.h"
#include "building_industrial/UBACnet_EDE_File.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int Objects_Per_Table = 5000;

// A configuration folder with ParGen.xml and a server file, for the length of a benchmark.
struct TEdeBenchFiles {
  std::string Folder, ParGen, Server, Output;

  TEdeBenchFiles() {
    Folder =
        (std::filesystem::temp_directory_path() / ("velmaric_bacnet_bench_" + std::to_string(::getpid()))).string();
    ForceDirectories(Folder);
    ParGen = JoinPath(Folder, "ParGen.xml");
    Server = JoinPath(Folder, "BACnet_Slave_SetAccess.xml");
    Output = JoinPath(Folder, "device.csv");
    WriteFileAtomic(ParGen, "<Par_Gen><BACnet_DEV_IDE>260001</BACnet_DEV_IDE></Par_Gen>");
    const char* const types[] = {"Analog Input", "Binary Input", "Analog Value", "Multi State Value"};
    std::string text = "<BACnet_to_Modbus>\n";
    for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
      text += std::string("\t<") + section + ">\n";
      for (int i = 0; i < Objects_Per_Table; ++i)
        text += "\t\t<row Data_Type=\"" + std::string(types[i % 4]) + "\" Eng_Unit=\"" + std::to_string(i % 237) +
                "\" Position=\"" + std::to_string(i % 1496) + "\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"" +
                "Zone " + std::to_string(i) + " supply air temperature\"/>\n";
      text += std::string("\t</") + section + ">\n";
    }
    text += "</BACnet_to_Modbus>\n<!--SW_VERSION = 1.000-->";
    WriteFileAtomic(Server, text);
  }
  ~TEdeBenchFiles() { std::filesystem::remove_all(Folder); }
};

void EdeExport(benchmark::State& state) {
  TEdeBenchFiles files;
  Project_Name = "Bench";
  for (auto _ : state) {
    const TDescriptionResult r = Build_EDE_File(files.Output, files.ParGen, files.Server);
    if (!r) state.SkipWithError(r.Message.c_str());
  }
}

// pugixml parses both files and the same bytes are written the way every file is.
void EdeExportAnchor(benchmark::State& state) {
  TEdeBenchFiles files;
  Project_Name = "Bench";
  if (!Build_EDE_File(files.Output, files.ParGen, files.Server)) state.SkipWithError("no export");
  std::string bytes;
  ReadFileBytes(files.Output, bytes);
  for (auto _ : state) {
    pugi::xml_document parGen, server;
    if (!parGen.load_file(files.ParGen.c_str()) || !server.load_file(files.Server.c_str()))
      state.SkipWithError("pugixml cannot read the files");
    benchmark::DoNotOptimize(server.first_child().internal_object());
    if (!WriteFileAtomic(files.Output, bytes)) state.SkipWithError("not written");
  }
}

} // namespace

BENCHMARK(EdeExport)->Name("EdeExport/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EdeExportAnchor)->Name("EdeExport/anchor")->Unit(benchmark::kMillisecond);
