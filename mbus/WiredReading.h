// Reading a wired slave frame by frame: each answer to REQ_UD2 that passes as a long frame goes to
// the decoder, the first as a new slave of the list, the later ones added to that slave.
#pragma once

#include "mbus/SlaveLists.h"

#include <cstdint>
#include <span>

// One slave being read: the frames decoded so far and its index in the list once it has one.
struct TWiredReading {
  int Frames = 0;
  int Device = -1;
};

// What an answer did: Decoded when the decoder took it, and then Finished when the slave is read
// whole (it announced no further frame, or `cutAfter` frames are read).
struct TWiredAnswer {
  bool Decoded = false;
  bool Finished = false;
};

TWiredAnswer Read_Wired_Answer(std::span<const std::uint8_t> answer, TWiredReading& reading, int cutAfter,
                               TWiredSlaveList& list);
