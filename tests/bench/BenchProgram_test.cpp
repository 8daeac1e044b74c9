// The benchmark program run briefly, its benchmarks in random order as a shared machine's figures
// are taken: every benchmark of the run finishes without an error, the program exits 0 (no window
// outlives the application), and each benchmark removes the folders it made. No timing is checked.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BenchmarkProgram, InterleavedShortRunFinishesAndExitsCleanly) {
  TTempDir temp;
  const std::string work = temp.MakeDir("work");
  const std::string out = temp.File("results.json");
  // Pairs on a table window and on a grid made within their runs, a parse from bytes, and an
  // outline kept from run to run until the benchmarks end.
  const std::string filter =
      "^((SnmpManagerRoundTrip|GridPrintCount|SclParse)/(ours|anchor)|NodeOutline/CloseAndOpen)$";
  const std::string command =
      "TMPDIR='" + work + "' QT_QPA_PLATFORM=offscreen '" VELMARIC_BENCH_PROGRAM "'" +
      " '--benchmark_filter=" + filter + "'" +
      " --benchmark_repetitions=2 --benchmark_enable_random_interleaving=true" +
      " --benchmark_min_time=0.01 --benchmark_out_format=json '--benchmark_out=" + out + "' > '" +
      temp.File("console.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << Read_All(temp.File("console.txt"));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read_All(temp.File("console.txt"));

  const std::string results = Read_All(out);
  for (const char* name :
       {"SnmpManagerRoundTrip/ours", "SnmpManagerRoundTrip/anchor", "GridPrintCount/ours",
        "GridPrintCount/anchor", "SclParse/ours", "SclParse/anchor", "NodeOutline/CloseAndOpen"})
    EXPECT_NE(results.find(std::string("\"run_name\": \"") + name + "\""), std::string::npos) << name;
  EXPECT_EQ(results.find("\"error_occurred\": true"), std::string::npos) << results;
  // Qt keeps its runtime folder there; the benchmarks' folders all start with "velmaric".
  for (const std::string& entry : temp.Entries("work"))
    EXPECT_NE(entry.rfind("velmaric", 0), 0u) << "left behind: " << entry;
}

// An anchor over one of Qt's views run by itself, with nothing before it to make the application:
// the small tree's node-at pair, whose anchor makes its view in its run.
TEST(BenchmarkProgram, ViewAnchorRunsAlone) {
  TTempDir temp;
  const std::string command =
      std::string("QT_QPA_PLATFORM=offscreen '") + VELMARIC_BENCH_PROGRAM +
      "' '--benchmark_filter=^TreeNodeAt/anchor/10000$' --benchmark_min_time=0.01 > '" +
      temp.File("console.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << Read_All(temp.File("console.txt"));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read_All(temp.File("console.txt"));
  EXPECT_NE(Read_All(temp.File("console.txt")).find("TreeNodeAt/anchor/10000"), std::string::npos);
}

} // namespace
