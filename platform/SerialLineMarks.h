// Input of a terminal that marks line conditions in the data (PARMRK): 0xFF 0xFF is a data byte
// 0xFF, 0xFF 0x00 0x00 a break, 0xFF 0x00 c a byte c received with a framing or parity error.
// Sequences may be split over reads; the decoder keeps what it has seen of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Error flags as a port reports them to OnError.
constexpr unsigned CE_RXOVER = 0x1, CE_OVERRUN = 0x2, CE_RXPARITY = 0x4, CE_FRAME = 0x8, CE_BREAK = 0x10;

class TLineMarkDecoder {
public:
  // Appends the data bytes of `bytes` to `data`. A byte received in error is kept, or replaced by
  // `errorChar` when `replace` is set.
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, bool replace = false,
            std::uint8_t errorChar = 0);
  unsigned Breaks() const { return FBreaks; }
  unsigned Errors() const { return FErrors; } // bytes received in error
  // Counts since the last call, cleared.
  void TakeCounts(unsigned& breaks, unsigned& errors) {
    breaks = FBreaks, errors = FErrors;
    FBreaks = FErrors = 0;
  }

private:
  int FState = 0; // 0 plain, 1 after 0xFF, 2 after 0xFF 0x00
  unsigned FBreaks = 0, FErrors = 0;
};
