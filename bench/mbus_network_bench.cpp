// The M-Bus network file of a large network (250 nodes of 40 variables) read and written, against
// pugixml parsing and saving the same text; and one whole primary scan of a line with two meters
// against the fake gateway on the loopback interface, in virtual time.
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "mbus/NetworkFile.h"
#include "mbus/ScanEngine.h"
#include "support/FakeGateway.h"
#include "support/SteppedClock.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace {

// Builds the large network: 250 nodes of 40 variables each, 10,000 variables in all, with primary
// addresses 0 to 249, secondary addresses 10000000 to 10000249 and the bus type alternating 0 and
// 1.
TNodi_List Large_Network() {
  TNodi_List nodes;
  for (int n = 0; n < 250; ++n) {
    TNodo node;
    node.Enable = 1;
    node.Description = "Meter " + std::to_string(n);
    node.Node_Pri = n;
    node.Node_Sec = 10000000 + n;
    node.MBus_Type = static_cast<std::uint8_t>(n % 2);
    node.wMBus_ManID = "0x2C2D";
    node.wMBus_Add = std::to_string(0x12345600 + n);
    for (auto& k : node.wMBus_Key)
      k = "255";
    for (int v = 0; v < 40; ++v) {
      TVariabile var;
      var.Enable = true;
      var.Description = "Energy (U0S" + std::to_string(v) + "T0)";
      var.Type_Of_Data = v % 26;
      var.Dimension = v % 8;
      // PositionData cycles through 1 to 1536 over all variables: node 38, variable 16 gives 38 *
      // 40 + 16 = 1536, which wraps to 0 and so to position 1.
      var.PositionData = 1 + (n * 40 + v) % 1536;
      var.Storage_Number = static_cast<std::uint32_t>(v);
      var.Position = static_cast<std::uint16_t>(v + 1);
      node.Var_List.push_back(var);
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Built on the first call and kept, so the read sides and the pugixml write anchor all work on the
// same text, and no Run pays for producing it.
const std::string& Large_Text() {
  static const std::string text = MBus_Network_Xml(Large_Network());
  return text;
}

struct TNetworkReadOurs {
  const std::string& Text = Large_Text();
  void Run() {
    TNetworkRead read = Parse_MBus_Network(Text);
    benchmark::DoNotOptimize(read.Nodes.data());
  }
  // Throughput counts the whole text once per iteration, the same figure as the anchor's, so the
  // two rates compare directly.
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text.size()));
  }
};

struct TNetworkReadAnchor {
  const std::string& Text = Large_Text();
  void Run() {
    pugi::xml_document doc;
    doc.load_buffer(Text.data(), Text.size());
    // Passing the first child's object to DoNotOptimize keeps the parse from being dropped as
    // unused.
    benchmark::DoNotOptimize(doc.first_child().internal_object());
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text.size()));
  }
};

// The node list is built once at construction, so each Run times only the XML writing.
struct TNetworkWriteOurs {
  const TNodi_List Nodes = Large_Network();
  void Run() {
    std::string text = MBus_Network_Xml(Nodes);
    benchmark::DoNotOptimize(text.data());
  }
};

struct TNetworkWriteAnchor {
  pugi::xml_document Doc;
  // The anchor parses once here, so its Run times the tab-indented save alone, without the
  // declaration.
  TNetworkWriteAnchor() { Doc.load_buffer(Large_Text().data(), Large_Text().size()); }
  void Run() {
    std::ostringstream out;
    Doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration);
    std::string text = out.str();
    benchmark::DoNotOptimize(text.data());
  }
};

[[maybe_unused]] const bool MBusNetworkRead_Pair =
    Register_Pair<TNetworkReadOurs, TNetworkReadAnchor>("MBusNetworkRead", benchmark::kMillisecond);
[[maybe_unused]] const bool MBusNetworkWrite_Pair =
    Register_Pair<TNetworkWriteOurs, TNetworkWriteAnchor>("MBusNetworkWrite", benchmark::kMillisecond);

// Wraps a fixed 21-byte body, whose second byte is the asked address, in a long frame: start byte,
// the length twice, the start byte again, the body, a checksum (the body's bytes summed modulo 256
// through the 8-bit cast) and the stop byte.
TGatewayBytes Frame(int address) {
  TGatewayBytes body = {0x08, static_cast<std::uint8_t>(address),
                        0x72, 0x78,
                        0x56, 0x34,
                        0x12, 0x93,
                        0x15, 0x33,
                        0x03, 0x2A,
                        0x00, 0x00,
                        0x00, 0x04,
                        0x13, 0x10,
                        0x27, 0x00,
                        0x00};
  TGatewayBytes f = {0x68, static_cast<std::uint8_t>(body.size()), static_cast<std::uint8_t>(body.size()),
                     0x68};
  std::uint8_t sum = 0;
  for (auto b : body)
    f.push_back(b), sum = static_cast<std::uint8_t>(sum + b);
  f.push_back(sum);
  f.push_back(0x16);
  return f;
}

// Every address 0 to 250 asked in turn; meters answer at 5 and 200. Wall time of the whole scan,
// with the engine's turns run one by one as the virtual clock moves on.
void MBusPrimaryScanVirtualTime(benchmark::State& state) {
  for (auto _ : state) {
    TSteppedClock clock;
    TScopedClock scope(clock);
    TFakeGateway gateway;
    // The three text commands get their fixed answers; a 5-byte request whose second byte is not
    // 0x40 and whose third is 5 or 200 gets a frame for that address; anything else gets no reply,
    // so every other address stays silent.
    gateway.SetScript([](const TGatewayBytes& r) -> std::vector<TGatewayReply> {
      const std::string text(r.begin(), r.end());
      if (text == "Ormida_Enable_Analyzer_Mode") return {{Bytes_Of("\n\rAnalyzer_Mode Enabled!\n\r")}};
      if (text.starts_with("Ormida_S_M:")) return {{Bytes_Of("\n\rDone!")}};
      if (text == "Ormida_Disable_Analyzer_Mode") return {{Bytes_Of("\n\rAnalyzer_Mode Disabled!\n\r")}};
      if (r.size() == 5 && r[1] != 0x40 && (r[2] == 5 || r[2] == 200)) return {{Frame(r[2])}};
      return {};
    });
    // The global slave list is emptied so that slaves found in an earlier iteration do not carry
    // over into this one.
    List_Slave_MBus().Clear();
    TMBusScanDecode engine([](std::function<void()>) {}, TScanEndpoints{gateway.Port(), ""});
    engine.Open_Gate();
    TWiredScanSettings s;
    s.IP_COM = gateway.Address();
    engine.Start_Scan(s, {});
    // Quiet means every datagram the engine sent has reached the gateway and every reply the
    // gateway sent has reached the engine.
    auto quiet = [&] {
      return engine.Datagrams_Sent() == gateway.Received() && gateway.Sent() == engine.Datagrams_Received();
    };
    // Each pass calls Settle with the quiet test; while that succeeds and the scan is still
    // running, the clock moves on to the next wake.
    while (clock.Settle(1, quiet) && engine.InScan())
      clock.AdvanceToNextWake();
    state.counters["virtual_s"] = static_cast<double>(clock.NowMs()) / 1000.0;
    clock.Release();
  }
}

// A fixed three iterations, each a whole scan set up from scratch.
BENCHMARK(MBusPrimaryScanVirtualTime)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
