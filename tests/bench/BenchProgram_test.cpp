// The benchmark program run briefly, its benchmarks in random order as a shared machine's figures
// are taken: every benchmark of the run finishes without an error, the program exits 0 (no window
// outlives the application), and each benchmark removes the folders it made. No timing is checked.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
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

// The value of a counter of the named benchmark in the program's JSON results.
std::optional<double> Counter(const std::string& results, const std::string& benchmark,
                              const std::string& counter) {
  const std::size_t at = results.find("\"name\": \"" + benchmark + "\"");
  if (at == std::string::npos) return std::nullopt;
  const std::size_t end = results.find('}', at);
  const std::size_t key = results.find("\"" + counter + "\": ", at);
  if (key == std::string::npos || key > end) return std::nullopt;
  return std::strtod(results.c_str() + key + counter.size() + 4, nullptr);
}

// A pair's ratio measured in its rounds, for a pair that paints (its fills go to Qt's pool, which
// the rounds keep to one helper made anew for each generation) and for one that does not: each
// finishes, and its counters agree with one another.
TEST(BenchmarkProgram, RatiosFinishWithTheirCounters) {
  TTempDir temp;
  const std::string out = temp.File("results.json");
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + VELMARIC_BENCH_PROGRAM +
                              "' '--benchmark_filter=^(EditCycle|SclParse)/ratio/'" +
                              " --benchmark_out_format=json '--benchmark_out=" + out + "' > '" +
                              temp.File("console.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << Read_All(temp.File("console.txt"));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read_All(temp.File("console.txt"));

  const std::string results = Read_All(out);
  EXPECT_EQ(results.find("\"error_occurred\": true"), std::string::npos) << results;
  for (const char* name : {"EditCycle/ratio/iterations:1", "SclParse/ratio/iterations:1"}) {
    SCOPED_TRACE(name);
    const auto ratio = Counter(results, name, "ratio"), low = Counter(results, name, "ratio_lo"),
               high = Counter(results, name, "ratio_hi"), ours = Counter(results, name, "ours_s"),
               anchor = Counter(results, name, "anchor_s"), rounds = Counter(results, name, "rounds"),
               generations = Counter(results, name, "generations");
    ASSERT_TRUE(ratio && low && high && ours && anchor && rounds && generations) << results;
    EXPECT_GT(*ours, 0);
    EXPECT_GT(*anchor, 0);
    EXPECT_NEAR(*ratio, *ours / *anchor, 1e-9 * *ratio);
    EXPECT_LE(*low, *ratio);
    EXPECT_GE(*high, *ratio);
    EXPECT_EQ(*generations, 4);
    EXPECT_GE(*rounds, 4 * 2) << "at least two rounds a generation";
    EXPECT_LE(*rounds, 4 * 30) << "at most thirty rounds a generation";
  }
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
