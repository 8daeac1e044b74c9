/*
 * Helpers for the gateway tests: a path under the gateway test data folder, a reader that turns a
 * text listing of offsets and hex bytes into a byte image of fixed size, and a short report of
 * where two byte images differ.
 */
#include "GatewayTestSupport.h"
#include "support/TestData.h"

#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sstream>

std::string Gateway_Data(const std::string& name) {
  return TestDataDir() + "/gateway/" + name;
}

// Each line gives a start offset, then two-digit hex bytes stored at rising offsets, so "16 0a ff"
// sets bytes 16 and 17 to 10 and 255. Unlisted bytes stay zero, and an offset at or past size
// fails the test.
std::vector<std::uint8_t> Read_Golden(const std::string& name, std::size_t size) {
  std::vector<std::uint8_t> image(size, 0);
  std::string text;
  EXPECT_TRUE(ReadFileBytes(Gateway_Data(name), text)) << name;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::size_t offset = 0;
    words >> offset;
    std::string word;
    while (words >> word && word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
           std::isxdigit(static_cast<unsigned char>(word[1]))) {
      EXPECT_LT(offset, size) << name << ": " << line;
      if (offset < size) image[offset++] = static_cast<std::uint8_t>(std::stoi(word, nullptr, 16));
    }
  }
  return image;
}

std::string Describe_Differences(std::span<const std::uint8_t> actual,
                                 std::span<const std::uint8_t> expected) {
  std::ostringstream out;
  int shown = 0;
  // Reports at most 20 mismatches, and only within the shorter length; a size difference is added
  // after them.
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && shown < 20; ++i)
    if (actual[i] != expected[i]) {
      out << "offset " << i << ": " << int(actual[i]) << " instead of " << int(expected[i]) << "\n";
      ++shown;
    }
  if (actual.size() != expected.size()) out << "size " << actual.size() << " instead of " << expected.size();
  return out.str();
}
