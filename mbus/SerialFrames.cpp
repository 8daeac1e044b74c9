/*
 * Gathers serial bytes into one frame, handed out once the line has stayed quiet for the gap after
 * its last byte.
 */
#include "mbus/SerialFrames.h"

#include <utility>

void TSerialFrames::Add(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
  if (bytes.empty()) return;
  FFrame.insert(FFrame.end(), bytes.begin(), bytes.end());
  FLast = nowMs;
}

std::optional<std::vector<std::uint8_t>> TSerialFrames::Take(std::int64_t nowMs) {
  if (FFrame.empty() || nowMs - FLast < FGap) return std::nullopt;
  return std::exchange(FFrame, {});
}
