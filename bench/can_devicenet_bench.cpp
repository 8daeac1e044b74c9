// The CAN transmit window's round trip on a file of 10,000 rows (its table raised for the run) and
// the DeviceNet offsets window on 64 slaves of 1440 input and 1440 output bytes (shown, switched
// through slave by slave and saved), each against pugixml parsing and writing the same file. Aim:
// ours within 3x of the anchor, same run.
#include "app/UComon.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/DeviceNetOffsets.h"
#include "fieldbus/UDefOffset.h"
#include "fieldbus/UTransmitCAN.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int CAN_Bench_Rows = 10000;
constexpr int DN_Bench_Slaves = 64;

TTableData Transmit_Frames() {
  TTableData data;
  TTableSection& s = data.Sections.emplace_back();
  s.Columns = Table_Columns(CAN_Send_Frames_Layout.Grids[0]);
  for (int i = 0; i < CAN_Bench_Rows; ++i) {
    const int r = s.Add_Row();
    const std::string cells[] = {std::to_string(r + 1),
                                 "Y",
                                 std::to_string(i % 2048),
                                 std::string(CAN_Type_11_Bits),
                                 "8",
                                 "Y",
                                 "N",
                                 i % 2 ? "Y" : "N",
                                 "1000",
                                 std::to_string(i % 3392),
                                 std::to_string(i % 3392 + 1),
                                 std::to_string(i % 3392 + 2),
                                 std::to_string(i % 3392 + 3),
                                 std::to_string(i % 3392 + 4),
                                 std::to_string(i % 3392 + 5),
                                 std::to_string(i % 3392 + 6),
                                 "None",
                                 "Frame " + std::to_string(i)};
    for (int c = 0; c < s.Columns; ++c)
      s.Cell(r, c) = cells[c];
  }
  return data;
}

// The DeviceNet network and its offsets file, written into `net` and `offsets`.
void Write_DeviceNet_Files(const std::string& net, const std::string& offsets) {
  std::string text = "<DNET_Net>";
  std::vector<TSlave_DN> slaves(DN_Bench_Slaves);
  for (int k = 0; k < DN_Bench_Slaves; ++k) {
    text += "<row ID=\"" + std::to_string(k) + "\" NB_IN=\"1440\" NB_OUT=\"1440\" Mnemonic=\"Slave\"/>";
    TSlave_DN& slave = slaves[static_cast<std::size_t>(k)];
    for (int i = 0; i < DN_Array_Bytes; ++i) {
      slave.SL_ByteIN.push_back(std::to_string(i));
      slave.SL_ByteIN_M.push_back("in " + std::to_string(i));
      // Every output position once over all slaves.
      slave.SL_ByteOUT.push_back(i % DN_Bench_Slaves == k ? std::to_string(i) : "None");
      slave.SL_ByteOUT_M.push_back({});
    }
  }
  if (!WriteFileAtomic(net, text + "</DNET_Net>") || !Write_DN_Offsets(slaves, offsets))
    throw TBenchFailure("the DeviceNet files were not written");
}

struct TCanTransmitOurs : TWindowRoundTrip<TFTransmitCAN> {
  TCanTransmitOurs()
      : TWindowRoundTrip("velmaric_can_bench", CAN_Send_Frames_Layout, Transmit_Frames(),
                         FileName_CAN_Send_Frames, [](auto& f) { f.Set_Grid_Rows(0, CAN_Bench_Rows); }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OKClick(&f); });
  }
};

struct TCanTransmitAnchor : TPugixmlTableRoundTrip {
  TCanTransmitAnchor()
      : TPugixmlTableRoundTrip("velmaric_can_bench", CAN_Send_Frames_Layout, Transmit_Frames()) {}
};

// Shown, switched through slave by slave and saved.
struct TDeviceNetOffsetsOurs : TWindowRoundTrip<TFDefOffset> {
  TDeviceNetOffsetsOurs()
      : TWindowRoundTrip(
            "velmaric_dn_bench", [] { Write_DeviceNet_Files(FileName_DNETM_Net, FileName_DNETM_DefOff); },
            [](auto&) {}) {}
  void Run() {
    if (!Saved(
            [](TFDefOffset& f) {
              f.FormShow(&f);
              for (int k = 2; k <= DN_Bench_Slaves; ++k)
                f.ACG_DN_Slaves->SetRow(k);
            },
            [](TFDefOffset& f) { f.bitbtn1Click(&f); }))
      throw TBenchFailure("the offsets did not save");
  }
};

struct TDeviceNetOffsetsAnchor : TPugixmlRoundTrip {
  TDeviceNetOffsetsAnchor() : TPugixmlRoundTrip("velmaric_dn_bench_anchor", "offsets.xml") {
    Write_DeviceNet_Files(Folder.File("net.xml"), Path);
  }
};

} // namespace

// Figures (RelWithDebInfo; callgrind, one round): CanTransmitRoundTrip ours 159 M instructions
// against the anchor's 66 M (2.4x; 215 M, 3.25x, while the load copied every cell twice on its way
// into the grid and the check read the grid cell by cell; 378 M, 5.7x, before: the
// repeated-attribute check hashed the names of every row of more than 16 attributes, and every
// loaded cell was reset first). CPU, shared 8-core machine at load 12 to 22, medians of 3 in one
// run: ours 17.4 ms against 9.58 ms plainly, 15.2 ms against 8.40 ms interleaved (1.8x both).
// DeviceNetOffsets ours 890 ms real, 808 ms CPU against 178 ms, 156 ms (5 times): the 64 switches fill and
// read back 2 x 1440 rows each, and the writer builds a document of 184,320 rows before saving it; above the
// aim. With the offset rows read in one pass each, a later run under heavier load gave 896 ms, 759 ms against
// 342 ms, 280 ms (2.6 times): the anchor moves with the load more than ours, so the ratio is not settled.
[[maybe_unused]] const bool CanTransmitRoundTrip_Pair =
    Register_Pair<TCanTransmitOurs, TCanTransmitAnchor>("CanTransmitRoundTrip", benchmark::kMillisecond);
[[maybe_unused]] const bool DeviceNetOffsets_Pair =
    Register_Pair<TDeviceNetOffsetsOurs, TDeviceNetOffsetsAnchor>("DeviceNetOffsets",
                                                                  benchmark::kMillisecond);
