// The benchmark program's main: the heap's thresholds fixed, the benchmarks, then the fixtures kept
// between their runs freed while the application and Qt's globals still stand (a window freed after
// them takes the program down at exit).
#include "bench/BenchFixtures.h"

#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::vector<std::function<void()>>& Releases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}

// By default the C library moves its thresholds with what the process has freed so far: whether a
// block of a few megabytes comes from the heap or from fresh pages, and whether the heap's top goes
// back to the system after it is freed, then depends on the benchmarks that ran before, so a pair's
// figures and its ratio moved with the order of the run. Fixed, every block comes from the heap,
// however large, and the heap keeps up to 1 GB free at its top: a side pays for the pages it uses
// the first time only, whatever ran before it. (With blocks over 32 MB taken from fresh pages on
// every run, a side writing tens of megabytes paid for faulting them in at each run, at a cost that
// followed what the rest of the machine had done with its memory: the same pugixml parse and save
// took 75 ms in one run and 270 ms in the next.)
void Fix_Heap_Thresholds() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The C library allocates without locking for as long as the process has had one thread only; the
// first thread a benchmark starts (a network peer, Qt's painting helpers) turns the locking on for
// good. Every benchmark after it then paid more per allocation than those before, so a pair's
// figures followed whether a thread had yet been started: building a tree of a million nodes took
// 70 ms before and 115 ms after, the anchor's 190 ms and 230 ms. A thread started and joined first
// puts the whole run in the mode the program runs in once Qt's painting has started its helpers.
void Start_A_Thread() {
  std::thread([] {}).join();
}

} // namespace

TBenchFolder::TBenchFolder(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (;;) {
    const std::filesystem::path path = temp / (name + "_" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(path, error)) {
      FPath = path.string();
      return;
    }
    if (error) throw std::filesystem::filesystem_error("benchmark folder", path, error);
  }
}

TBenchFolder::~TBenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

void Ensure_Bench_Application() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize();
}

void Keep_Until_Benchmarks_End(std::function<void()> release) {
  Releases().push_back(std::move(release));
}

void Free_Kept_Fixtures() {
  auto& releases = Releases();
  while (!releases.empty()) {
    auto release = std::move(releases.back());
    releases.pop_back();
    release();
  }
}

int main(int argc, char** argv) {
  Fix_Heap_Thresholds();
  Start_A_Thread();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Free_Kept_Fixtures();
  return 0;
}
