// Every public frame beside the tests: decoded without reading past it, with sane results, and
// matching the decode published with it where one is given.
#include "mbus/FixedHeader.h"
#include "mbus/LongFrame.h"
#include "platform/Xml.h"
#include "support/TestData.h"

#include "MBusTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string FramesDir = TestDataDir() + "/mbus/frames";

std::vector<fs::path> HexFiles(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(FramesDir + "/" + folder))
    if (entry.path().extension() == ".hex") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TBytes ReadHex(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Hex(text.str());
}

// The frames of a file as a meter would send them: acknowledgements (E5) skipped, each long frame
// taken by its L field, anything else as one last piece.
std::vector<TBytes> SplitFrames(const TBytes& bytes) {
  std::vector<TBytes> frames;
  std::size_t p = 0;
  while (p < bytes.size()) {
    if (bytes[p] == 0xE5) {
      ++p;
      continue;
    }
    std::size_t length = bytes.size() - p;
    if (bytes[p] == 0x68 && p + 1 < bytes.size()) length = std::min<std::size_t>(length, bytes[p + 1] + 6u);
    // Each frame in a buffer of its own, so a read past it is a read past an allocation.
    frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(p),
                        bytes.begin() + static_cast<std::ptrdiff_t>(p + length));
    p += length;
  }
  return frames;
}

struct TFileDecode {
  int Accepted = 0;
  int Rejected = 0;
  std::optional<TSlave_MBus> Slave;
};

TFileDecode DecodeFile(const fs::path& path) {
  TFileDecode result;
  TWiredSlaveList list;
  int index = -1;
  for (const TBytes& frame : SplitFrames(ReadHex(path))) {
    bool noFurtherFrame;
    const int at = Add_Wired_Slave(frame, index, list, noFurtherFrame);
    if (at < 0) {
      ++result.Rejected;
    } else {
      ++result.Accepted;
      index = at;
    }
  }
  result.Slave = list.SnapshotAt(0);
  return result;
}

bool IsNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// The published decode prints six decimals.
bool SameNumber(double a, double b) {
  return std::fabs(a - b) <= 5e-7 + 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

// The published decode gives durations in seconds; ours keep the unit of the VIF.
double InSeconds(const std::string& description, double value) {
  const auto endsWith = [&](std::string_view tail) {
    return description.size() >= tail.size() &&
           description.compare(description.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith("Minutes")) return value * 60;
  if (endsWith("Hours")) return value * 3600;
  if (endsWith("Days")) return value * 86400;
  return value;
}

// BCD digits above 9 have no agreed value: the meter marks the value as invalid with them.
bool InvalidBcd(const TVariable_MBus& r) {
  if (!r.Is_BCD) return false;
  for (std::size_t i = 0; i < r.totdati.size(); ++i) {
    const char c = r.totdati[i];
    const bool signNibble = i + 2 == r.totdati.size() && c == 'F';
    if (c >= 'A' && c <= 'F' && !signNibble) return true;
  }
  return false;
}

void ExpectSane(const TSlave_MBus& slave) {
  ASSERT_EQ(slave.descManufacture.size(), 3u);
  for (char c : slave.descManufacture)
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '?') << slave.descManufacture;
  EXPECT_GE(slave.Secondary_Addresss.size(), 2u);
  EXPECT_EQ(slave.Secondary_Addresss.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  bool known = false;
  for (int m = 0; m < 256 && !known; ++m)
    known = Medium_Name(m) == slave.descmedium;
  EXPECT_TRUE(known) << slave.descmedium;
  for (const TVariable_MBus& r : slave.List_Var) {
    // Every record lies inside the frame: its value bytes are at most what a frame holds.
    EXPECT_LE(r.totdati.size(), 2u * 255);
    EXPECT_EQ(r.totdati.size(), 2u * static_cast<std::size_t>(r.nbyte));
    for (unsigned char c : r.ValueStr)
      EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control character in " << r.ValueStr;
  }
}

} // namespace

TEST(RealFrames, PublicTestFramesDecodeAsPublished) {
  TScopedSettings settings;
  const auto files = HexFiles("test-frames");
  ASSERT_GE(files.size(), 50u);
  int compared = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const TFileDecode decode = DecodeFile(file);
    EXPECT_EQ(decode.Rejected, 0);
    ASSERT_TRUE(decode.Slave);
    const TSlave_MBus& slave = *decode.Slave;
    ExpectSane(slave);

    fs::path expected = file;
    expected.replace_extension(".norm.xml");
    TXmlDocument doc;
    if (!fs::exists(expected) || !doc.LoadFromFile(expected.string())) continue;
    const TXmlNode info = doc.DocumentElement().Child("SlaveInformation");
    EXPECT_EQ(std::strtoull(info.ChildText("Id").c_str(), nullptr, 16),
              std::strtoull(slave.Secondary_Addresss.c_str(), nullptr, 16));
    const std::string manufacturer = info.ChildText("Manufacturer");
    if (manufacturer.size() == 3 &&
        manufacturer.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos) {
      EXPECT_EQ(slave.descManufacture, manufacturer);
    }
    // Only the variable data structure (CI 0x72) has version, medium and data records to compare;
    // the parser does not examine the CI, so a fixed-structure answer shows as variable records.
    if (ReadHex(file)[6] != 0x72) continue;
    EXPECT_EQ(std::atoi(info.ChildText("Version").c_str()), slave.Version);

    // Records in order; numbers compared where both sides give one.
    const auto published = doc.DocumentElement().Children("DataRecord");
    std::size_t i = 0;
    for (const TVariable_MBus& r : slave.List_Var) {
      if (i >= published.size()) break;
      const TXmlNode p = published[i++];
      double ours, theirs;
      if (IsNumber(r.ValueStr, ours) && IsNumber(p.ChildText("Value"), theirs) && !InvalidBcd(r)) {
        ++compared;
        if (p.ChildText("Unit") == "s") ours = InSeconds(r.Desc_Type_Data, ours);
        EXPECT_TRUE(SameNumber(ours, theirs))
            << "record " << i - 1 << " " << r.Desc_Type_Data << ": " << r.ValueStr << " vs "
            << p.ChildText("Value") << " (" << p.ChildText("Quantity") << " " << p.ChildText("Unit") << ")";
      }
      EXPECT_EQ(r.storage_number, std::atoll(p.ChildText("StorageNumber", "0").c_str()))
          << "record " << i - 1;
    }
  }
  EXPECT_GT(compared, 300);
}

TEST(RealFrames, DamagedFramesAreRejectedOrStopInsideThem) {
  TScopedSettings settings;
  // Valid frames whose records break off: the records before the fault stay. Any other file is
  // a short answer or damaged frame and is rejected.
  const std::map<std::string, std::size_t> stops = {
      {"premature_end_of_data1.hex", 2}, {"premature_end_of_data2.hex", 2},
      {"premature_end_of_dif1.hex", 2},  {"premature_end_of_dif2.hex", 2},
      {"premature_end_of_vif1.hex", 2},  {"premature_end_of_var_vif1.hex", 3},
      {"too_long_var_vif.hex", 3},       {"too_many_dife.hex", 2},
      {"too_many_vife.hex", 2},
  };
  int rejected = 0;
  const auto files = HexFiles("error-frames");
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const TFileDecode decode = DecodeFile(file);
    const auto stop = stops.find(file.filename().string());
    if (stop == stops.end()) {
      EXPECT_EQ(decode.Accepted, 0);
      EXPECT_FALSE(decode.Slave);
      rejected += decode.Rejected;
      continue;
    }
    EXPECT_EQ(decode.Rejected, 0);
    ASSERT_TRUE(decode.Slave);
    ExpectSane(*decode.Slave);
    EXPECT_EQ(decode.Slave->List_Var.size(), stop->second);
  }
  EXPECT_EQ(rejected, static_cast<int>(files.size() - stops.size()));
}
