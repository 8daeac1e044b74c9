// Bytes over the serial line as the scan engine gathers them into answers: pieces arrive at any
// moments, a frame is taken once the line has been quiet, a new request forgets what came late,
// and every frame taken is judged as an answer to REQ_UD2. Each step of the input is a control
// byte (bit 0: a request is sent first), the milliseconds since the last step, and a piece of bytes.
#include "mbus/SerialFrames.h"
#include "mbus/WiredReading.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t gap = 20;
  FuzzedDataProvider in(data, size);
  TSerialFrames frames(gap);
  TWiredSlaveList list;
  TWiredReading reading;
  std::vector<std::uint8_t> pending; // the bytes since the last frame taken or request sent
  std::int64_t now = 0, last = -1;
  while (in.remaining_bytes() > 0) {
    const std::uint8_t control = in.ConsumeIntegral<std::uint8_t>();
    now += in.ConsumeIntegralInRange<int>(0, 45);
    const std::vector<std::uint8_t> piece =
        in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
    if (control & 1) {
      frames.Clear();
      pending.clear();
    }
    frames.Add(piece, now);
    pending.insert(pending.end(), piece.begin(), piece.end());
    if (!piece.empty()) last = now;
    const auto frame = frames.Take(now);
    if (!frame) {
      FuzzCheck(pending.empty() || now - last < gap, "a frame is taken once the line is quiet");
      continue;
    }
    FuzzCheck(!pending.empty() && now - last >= gap, "no frame before the line is quiet");
    FuzzCheck(*frame == pending, "a frame is the bytes since the last, whole and in order");
    pending.clear();
    FuzzCheck(!frames.Take(now), "a frame is taken once");
    const TWiredAnswer verdict = Read_Wired_Answer(*frame, reading, 3, list);
    if (!verdict.Decoded || verdict.Finished) reading = {};
  }
  return 0;
}
