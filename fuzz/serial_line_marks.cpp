// The marked input of a serial port: any byte stream, in pieces of any size, decodes without fault
// and gives the same data and counts as the whole stream at once.
#include "platform/SerialLineMarks.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 7 + 1;
  ++data, --size;
  TLineMarkDecoder whole, split;
  std::string a, b;
  whole.Feed(data, size, a);
  for (std::size_t i = 0; i < size; i += piece)
    split.Feed(data + i, std::min(piece, size - i), b);
  if (a != b || whole.Breaks() != split.Breaks() || whole.Errors() != split.Errors()) std::abort();
  if (a.size() > size) std::abort();
  return 0;
}
