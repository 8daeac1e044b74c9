// The MQTT topic editor on the table-editor base: a file of 10,000 publish and 10,000 subscribe
// rows (the grids raised for the run) loaded on show, checked and saved on OK, against pugixml
// parsing and writing the same file. Aim: ours within 3x of the anchor.
// Figures (RelWithDebInfo; callgrind, one round): ours 372 M instructions against the anchor's 106 M
// (3.5x; 486 M, 4.6x, before the cells the load fills were no longer reset first). CPU, shared 8-core
// machine at load 23, median of 5: ours 30 to 51 ms, anchor 11 to 12 ms. Where ours goes: on show
// the file read 114 M (parsing 52 M as the anchor does, rows into cells 49 M, the repeated-attribute
// check 11 M) and the cells written into the grids 112 M, of which 40 M is the grid mapping each
// real column past the hidden swap columns to its place on screen, a walk over the columns per cell;
// on OK the cells read back 70 M, the column rules 22 M and the text written 44 M.
#include "app/UComon.h"
#include "energy_it/UMQTT_Set_Topic.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Rows = 10000;

std::string Topics_File() {
  std::string file = "<MQTT_Set_Topic>\n\t<MQTT_Publish>\n";
  for (int i = 0; i < Rows; ++i)
    file += "\t\t<row Topic=\"plant/meter" + std::to_string(i) +
            "/power\" Retained=\"N\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"" +
            std::to_string(i % 1496) +
            "\" IPAddress=\"\" InputTemplate=\"\" Template=\"{&quot;v&quot;:$VALUE$}\" OnChange=\"Y\" "
            "OnTimer=\"Y\" Time=\"60000\" Mnemonic=\"Meter " +
            std::to_string(i) + "\" />\n";
  file += "\t</MQTT_Publish>\n\t<MQTT_Subscribe>\n";
  for (int i = 0; i < Rows; ++i)
    file +=
        "\t\t<row Topic=\"plant/set" + std::to_string(i) +
        "\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" "
        "Dimension=\"2\" Position=\"" +
        std::to_string(i % 1498) +
        "\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"$VALUE$\" Mnemonic=\"Set " +
        std::to_string(i) + "\" />\n";
  file += "\t</MQTT_Subscribe>\n</MQTT_Set_Topic>\n<!--SW_VERSION = 1.001-->\n";
  return file;
}

void Write_Topics(const std::string& path) {
  if (!WriteFileAtomic(path, Topics_File())) throw TBenchFailure("not written");
}

struct TMqttOurs : TWindowRoundTrip<TFMQTT_Set_Topic> {
  TMqttOurs()
      : TWindowRoundTrip(
            "velmaric_mqtt_bench", [] { Write_Topics(FileName_MQTT_Set_Topic); },
            [](auto& f) {
              f.Set_Grid_Rows(0, Rows);
              f.Set_Grid_Rows(1, Rows);
            }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OKClick(&f); });
  }
};

struct TMqttAnchor : TPugixmlRoundTrip {
  TMqttAnchor() : TPugixmlRoundTrip("velmaric_mqtt_bench_anchor", "MQTT_Set_Topic.xml") {
    Write_Topics(Path);
  }
};

[[maybe_unused]] const bool MqttRoundTrip_Pair =
    Register_Pair<TMqttOurs, TMqttAnchor>("MqttRoundTrip", benchmark::kMillisecond);

} // namespace
