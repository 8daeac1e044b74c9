#include "mbus/WiredReading.h"

#include "mbus/LongFrame.h"
#include "mbus/RequestFrames.h"

TWiredAnswer Read_Wired_Answer(std::span<const std::uint8_t> answer, TWiredReading& reading, int cutAfter,
                               TWiredSlaveList& list) {
  if (!Is_Valid_Long_Frame(answer)) return {};
  bool noFurtherFrame = true;
  const int index = Add_Wired_Slave(answer, reading.Frames == 0 ? -1 : reading.Device, list, noFurtherFrame);
  if (index < 0) return {}; // the decoder refused it (its L field disagrees with its length)
  reading.Device = index;
  ++reading.Frames;
  return {true, noFurtherFrame || reading.Frames >= cutAfter};
}
