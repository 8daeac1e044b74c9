// Answers over the serial line: the bytes the line brings, gathered into one frame that ends when
// the line has been quiet for a while.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TSerialFrames {
public:
  // `gapMs`: how long the line stays quiet after a frame's last byte.
  explicit TSerialFrames(std::int64_t gapMs) : FGap(gapMs) {}
  // Forgets the bytes gathered: what came late for the last request answers nothing.
  void Clear() { FFrame.clear(); }
  // Bytes read from the line at `nowMs`.
  void Add(std::span<const std::uint8_t> bytes, std::int64_t nowMs);
  // The frame gathered once the line has been quiet for the gap at `nowMs` (the gathering starts
  // anew); nothing before, or when no byte came.
  std::optional<std::vector<std::uint8_t>> Take(std::int64_t nowMs);

private:
  std::int64_t FGap;
  std::vector<std::uint8_t> FFrame;
  std::int64_t FLast = 0;
};
