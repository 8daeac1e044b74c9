// The LoRaWAN rule editor on show: a full rule file (256 uplink and 256 downlink rules, every
// attribute) read and moved into the two grids, against one full repaint of the editor window.
// The load must cost less than the repaint; both run in the same process.
// Figures (RelWithDebInfo, offscreen, 900 x 600 window): load on show 0.48-0.54 ms, full repaint
// 2.9-3.5 ms.
#include "app/UComon.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ParGenFile.h"
#include "gateway/ULoRa_Set_Access.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "TableRoundTrip.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The editor over a full rule file, in a configuration of the run's own.
struct TEditorOnFullFile {
  TBenchConfiguration Configuration{"velmaric_lorawan_editor_bench"};
  std::unique_ptr<TBenchWindow<TFLoRa_Set_Access>> Window;

  TEditorOnFullFile() {
    Save_ParGen(FileName_ParGen, New_ParGen());
    TLoRaWANSetAccess rules;
    for (int i = 0; i < LoRaWAN_Table_Slots; ++i) {
      TLoRaUplinkRule up;
      up.Enable = i % 3 ? "Y" : "N";
      up.StartByte = std::to_string(i * 6);
      up.NumByte = "6";
      up.OnChange = "Y";
      up.OnCMD = "N";
      up.OnTimer = "Y";
      up.Time = "3600";
      up.FPort = std::to_string(1 + i % 223);
      up.Mnemonic = "Meter " + std::to_string(i);
      rules.Uplink.push_back(up);
      TLoRaDownlinkRule down;
      down.StartByte = std::to_string(i * 4);
      down.NumByte = "4";
      down.FPort = "10";
      down.Mnemonic = "Set point " + std::to_string(i);
      rules.Downlink.push_back(down);
    }
    Save_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess, rules, true);
    Window = std::make_unique<TBenchWindow<TFLoRa_Set_Access>>();
  }
};

void LoRaEditorLoadOnShow(benchmark::State& state) {
  TEditorOnFullFile editor;
  TFLoRa_Set_Access* form = editor.Window->Form;
  for (auto _ : state)
    form->FormShow(form);
}

void LoRaEditorFullRepaint(benchmark::State& state) {
  TEditorOnFullFile editor;
  TFLoRa_Set_Access* form = editor.Window->Form;
  for (auto _ : state)
    form->Repaint();
}

BENCHMARK(LoRaEditorLoadOnShow)->Unit(benchmark::kMillisecond);
BENCHMARK(LoRaEditorFullRepaint)->Unit(benchmark::kMillisecond);

} // namespace
