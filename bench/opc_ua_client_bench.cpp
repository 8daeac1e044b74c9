// The OPC UA client editor reads OPC_UA_Client.xml on every showing and writes it on OK: 100
// servers of 1024 read and 1024 write variables, read into the model and written back. The anchor
// parses the same text with pugixml and writes it back.
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "energy_it/OpcUaClientFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sstream>

namespace {

// Builds the file text once per process through a function-local static, so both sides read the
// same string and its construction stays outside every timed run. Each of the 100 servers gets
// 2048 variables: indexes below 1024 go to the read list with OnChange "N", the rest to the write
// list with "Y".
const std::string& Client_File() {
  static const std::string text = [] {
    TOPC_UA_Server_List list;
    for (int s = 0; s < 100; ++s) {
      auto server = std::make_unique<TOPC_UA_Server>();
      server->Enable = true;
      server->ServerAddress = "opc.tcp://10.0.0." + std::to_string(s) + ":4840";
      server->Authorization = "Anonymous";
      server->SecurityType = "None";
      server->SecurityPolicy = "None";
      for (int i = 0; i < 2048; ++i) {
        TOPC_UA_Variable v;
        v.Enable = true;
        v.DispalyName = "Variable" + std::to_string(i);
        v.SetNodeType(i % 3 == 0 ? "String" : "Numeric");
        // Every third variable (i % 3 == 0) gets a string node ID and node type "String"; the
        // others get the number 1000 + i.
        v.SetNodeID(i % 3 == 0 ? "ns=2;s=Channel1.Device1.Tag" + std::to_string(i)
                               : std::to_string(1000 + i));
        v.SetVarType(i % 2 ? "Int32" : "Float");
        v.nameSpaceIndex = 2;
        v.OnChange = i < 1024 ? "N" : "Y";
        v.OnCMD = v.OnTimer = "N";
        v.Time = "1000";
        // Positions repeat across the read and write halves, for example i = 1023 gives 4092 %
        // 1500 = 1092 and i = 1024 gives 0.
        v.Position = std::to_string((i % 1024) * 4 % 1500);
        (i < 1024 ? server->Var_List_R : server->Var_List_W).push_back(std::move(v));
      }
      list.push_back(std::move(server));
    }
    return OPC_UA_Client_Text(list);
  }();
  return text;
}

struct TClientFileOurs {
  // A reference to the shared static text, so nothing is copied per run.
  const std::string& Text = Client_File();
  void Run() {
    TOPC_UA_Server_List list;
    // One timed run covers the read into a fresh list and the write back to text.
    Read_OPC_UA_Client(Text, list);
    std::string back = OPC_UA_Client_Text(list);
    benchmark::DoNotOptimize(back.data());
  }
  // Throughput counts the input text's size once per iteration.
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
  }
};

struct TClientFileAnchor {
  const std::string& Text = Client_File();
  void Run() {
    pugi::xml_document doc;
    doc.load_buffer(Text.data(), Text.size());
    std::ostringstream out;
    // Tab indentation, and the XML declaration is left out of the saved text.
    doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
    std::string back = out.str();
    benchmark::DoNotOptimize(back.data());
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
  }
};

} // namespace

// Registers ours and the anchor as one pair under this name, reported in milliseconds.
[[maybe_unused]] const bool OpcUaClientFile_Pair =
    Register_Pair<TClientFileOurs, TClientFileAnchor>("OpcUaClientFile", benchmark::kMillisecond);
