#include "energy_it/UIEC_Client_Decode.h"
#include "support/TestData.h"

#include "SclDump.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

namespace {

std::string Data(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(TestDataDir() + "/energy_it/" + name, bytes)) << name;
  return bytes;
}

// Two samples in the style of the standard's examples parse to the trees pinned beside them.
TEST(SclSamples, ParseToTheirPinnedTrees) {
  for (const std::string name : {"substation.scd", "edition2.icd"}) {
    TSclResult result = Create_IEC_Device(TestDataDir() + "/energy_it/" + name);
    ASSERT_TRUE(result) << name;
    EXPECT_EQ(Dump_Device(*result.Device), Data(ChangeFileExt(name, ".tree"))) << name;
  }
}

} // namespace
