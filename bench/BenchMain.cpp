// The benchmark program's main: the benchmarks, then the fixtures kept between their runs freed
// while the application and Qt's globals still stand (a window freed after them takes the program
// down at exit).
#include "bench/BenchFixtures.h"

#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace {

std::vector<std::function<void()>>& Releases() {
  static std::vector<std::function<void()>> releases;
  return releases;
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Free_Kept_Fixtures();
  return 0;
}
