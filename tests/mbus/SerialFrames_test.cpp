// Serial answers: the pieces the line brings make one frame, taken once the line has been quiet
// for the gap after its last byte.
#include "mbus/SerialFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

TEST(SerialFrames, PiecesMakeOneFrameTakenOnceTheLineIsQuietForTheGap) {
  TSerialFrames frames(20);
  EXPECT_FALSE(frames.Take(1000)) << "no byte came";
  frames.Add(TBytes{0x68, 0x03}, 100);
  frames.Add(TBytes{}, 110); // a read that brought nothing does not count as a byte
  frames.Add(TBytes{0x03, 0x68}, 115);
  EXPECT_FALSE(frames.Take(134)) << "quiet for 19 ms: the frame may go on";
  const auto frame = frames.Take(135);
  ASSERT_TRUE(frame) << "quiet for 20 ms: the frame has ended";
  EXPECT_EQ(*frame, (TBytes{0x68, 0x03, 0x03, 0x68}));
  EXPECT_FALSE(frames.Take(500)) << "a frame is taken once";
}

TEST(SerialFrames, ClearForgetsWhatCameLateForTheLastRequest) {
  TSerialFrames frames(20);
  frames.Add(TBytes{0xE5}, 0);
  frames.Clear();
  EXPECT_FALSE(frames.Take(100));
  frames.Add(TBytes{0x10, 0x16}, 100);
  const auto frame = frames.Take(120);
  ASSERT_TRUE(frame);
  EXPECT_EQ(*frame, (TBytes{0x10, 0x16}));
}

} // namespace
