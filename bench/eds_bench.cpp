// The CANopen EDS writer: 30 + 30 PDOs and 500 + 500 SDO server rows read from their table files
// and the data sheet written, against pugixml parsing the same two files and the same sheet
// written through the same writer.
#include "app/UComon.h"
#include "fieldbus/UEds.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

std::string Row(const std::string& attributes) {
  return "\t\t<row " + attributes + "/>\n";
}

// The two table files in a configuration of the benchmark's own, for the length of its run.
struct TEdsBenchFiles : TBenchConfiguration {
  std::string Output = File("Gateway.eds");

  explicit TEdsBenchFiles(const std::string& name) : TBenchConfiguration(name) {
    std::string pdo = "<PDO_CANopen>\n";
    for (const char* section : {"Receive_PDO", "Transmit_PDO"}) {
      pdo += std::string("\t<") + section + ">\n";
      for (int i = 0; i < EDS_Max_PDO; ++i)
        pdo += Row("COB-ID=\"0x" + EDS_Hex(0x181 + i, 3) +
                   "\" Dimension=\"8\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" "
                   "Address_B5=\"4\" Address_B6=\"5\" Address_B7=\"6\" Address_B8=\"7\" TimeOut=\"100\" "
                   "Mnemonic=\"PDO\"");
      pdo += std::string("\t</") + section + ">\n";
    }
    pdo += "</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n";
    std::string sdo = "<SDO_Server_CANopen>\n";
    for (const char* section : {"SDO_Read", "SDO_Write"}) {
      const bool read = section[4] == 'R';
      sdo += std::string("\t<") + section + ">\n";
      for (int i = 0; i < 500; ++i)
        sdo +=
            Row("Index=\"0x" + EDS_Hex(0x2000 + i / 2, 4) + "\" SubIndex=\"" +
                std::to_string(i % 2 + (read ? 0 : 2)) + "\" NByte=\"" + std::to_string(1 << (i % 3)) +
                "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"Object\"");
      sdo += std::string("\t</") + section + ">\n";
    }
    sdo += "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.000-->\n";
    WriteFileAtomic(FileName_PDO_CANopen, pdo);
    WriteFileAtomic(FileName_SDO_Server_CANopen, sdo);
  }
};

struct TEdsWriterOurs {
  TEdsBenchFiles Files{"velmaric_eds_bench"};
  void Run() {
    TDescriptionResult written = Create_EDS_File(Files.Output);
    if (!written) throw TBenchFailure(written.Message);
  }
};

struct TEdsWriterAnchor {
  TEdsBenchFiles Files{"velmaric_eds_bench_anchor"};
  std::string Sheet;
  TEdsWriterAnchor() {
    if (!Create_EDS_File(Files.Output)) throw TBenchFailure("no sheet");
    ReadFileBytes(Files.Output, Sheet);
  }
  void Run() {
    pugi::xml_document pdo, sdo;
    if (!pdo.load_file(FileName_PDO_CANopen.c_str()) || !sdo.load_file(FileName_SDO_Server_CANopen.c_str()))
      throw TBenchFailure("pugixml cannot read the files");
    benchmark::DoNotOptimize(sdo.first_child().internal_object());
    if (!WriteFileAtomic(Files.Output, Sheet)) throw TBenchFailure("not written");
  }
};

} // namespace

// Figures (RelWithDebInfo, shared 8-core machine under load average 19, median of 5): ours 14.5 ms
// real, 2.0 ms CPU against the anchor's 11.5 ms real, 1.2 ms CPU (1.3x real, 1.7x CPU); most of the
// real time of both is the write's flush to disk. Reading the two files as text first and parsing the
// copy, with the sheet built in one string, cost 10 ms CPU: the large buffers freed each run made
// about 230 page faults a run, which this machine serves slowly; the files are now parsed where the
// XML layer reads them.
[[maybe_unused]] const bool EdsWriter_Pair =
    Register_Pair<TEdsWriterOurs, TEdsWriterAnchor>("EdsWriter", benchmark::kMicrosecond);
