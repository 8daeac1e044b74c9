// Answers to REQ_UD2 as the wired scan reads them, one slave frame by frame: each answer is judged
// and decoded as the scan's wait step does, a slave read whole (or an answer refused) ends the
// reading and the next answers are the next slave's. Byte 0 is the "cut after" count; then each
// answer is a control byte (bit 0: L fields, checksum and stop byte repaired), its length and bytes.
#include "mbus/WiredReading.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::size_t Var_Count(const TWiredSlaveList& list, int index) {
  const auto slave = list.SnapshotAt(index);
  return slave ? slave->List_Var.size() : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int cutAfter = in.ConsumeIntegralInRange<int>(0, 7);
  TWiredSlaveList list;
  TWiredReading reading;
  int decodedOfSlave = 0;
  while (in.remaining_bytes() > 0) {
    const std::uint8_t control = in.ConsumeIntegral<std::uint8_t>();
    std::vector<std::uint8_t> answer =
        in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
    const bool repaired = (control & 1) && answer.size() >= 22 && answer.size() <= 261;
    if (repaired) RepairLongFrame(answer);
    const int before = list.Count();
    const std::size_t varsBefore = Var_Count(list, reading.Device);
    const TWiredAnswer verdict = Read_Wired_Answer(answer, reading, cutAfter, list);
    FuzzCheck(verdict.Decoded || !repaired, "a frame with its checks repaired is decoded");
    if (!verdict.Decoded) {
      FuzzCheck(list.Count() == before, "a refused answer adds no slave");
      FuzzCheck(!verdict.Finished, "a refused answer finishes nothing");
      reading = {}; // the scan goes on to the next address
      decodedOfSlave = 0;
      continue;
    }
    ++decodedOfSlave;
    FuzzCheck(reading.Frames == decodedOfSlave, "every frame decoded is counted");
    FuzzCheck(reading.Device >= 0 && reading.Device < list.Count(), "the slave read is in the list");
    if (decodedOfSlave == 1)
      FuzzCheck(list.Count() == before + 1 && reading.Device == before, "a first frame makes a new slave");
    else
      FuzzCheck(list.Count() == before && Var_Count(list, reading.Device) >= varsBefore,
                "a later frame adds to its slave");
    FuzzCheck(reading.Frames <= std::max(cutAfter, 1), "no more frames are read than the cut");
    if (verdict.Finished) {
      reading = {};
      decodedOfSlave = 0;
    }
  }
  return 0;
}
