/*
 * Decodes the marked stream one byte at a time with a three-state machine. FState survives between
 * calls, so a 0xFF that ends one read is settled by the first byte of the next.
 */
#include "platform/SerialLineMarks.h"

void TLineMarkDecoder::Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, bool replace,
                            std::uint8_t errorChar) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = bytes[i];
    switch (FState) {
    case 0:
      if (b == 0xFF)
        FState = 1;
      else
        data += static_cast<char>(b);
      break;
    case 1:
      if (b == 0xFF) {
        data += static_cast<char>(0xFF);
        FState = 0;
      } else if (b == 0x00) {
        FState = 2;
      } else {
        // Not a mark the terminal makes: both bytes are data.
        data += static_cast<char>(0xFF);
        data += static_cast<char>(b);
        FState = 0;
      }
      break;
    default:
      // 0xFF 0x00 0x00 always counts as a break, never as a zero byte received in error.
      if (b == 0x00) {
        ++FBreaks;
      } else {
        ++FErrors;
        data += static_cast<char>(replace ? errorChar : b);
      }
      FState = 0;
      break;
    }
  }
}
