// What every benchmark of a pair makes for itself before its timing loop: a folder of its own, the
// application, and fixtures too large to build on every run, kept for the side that built them
// and freed when the benchmarks are done (bench/BenchMain.cpp), while the application stands.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A fresh folder under the temporary folder, named after `name` and unique to this object;
// removed with everything in it when the object goes.
class TBenchFolder {
public:
  explicit TBenchFolder(const std::string& name);
  ~TBenchFolder();
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "/" + name; }

private:
  std::string FPath;
};

// The application, off-screen unless a platform is chosen.
void Ensure_Bench_Application();

// A first member or base that makes the application stand before the members after it are made.
struct TBenchApplication {
  TBenchApplication() { Ensure_Bench_Application(); }
};

// Registers what frees a kept fixture; run in reverse order by Free_Kept_Fixtures.
void Keep_Until_Benchmarks_End(std::function<void()> release);
void Free_Kept_Fixtures();

// The fixture for `key`, built by `make` the first time it is asked for. Every factory (every
// lambda) keeps fixtures of its own: a call site serves one benchmark, or one side of a pair, so
// no other benchmark reads or changes what it keeps.
template <class T, class TMake> T& Kept(int key, TMake make) {
  static std::map<int, std::unique_ptr<T>>* built = nullptr;
  if (!built) {
    built = new std::map<int, std::unique_ptr<T>>;
    Keep_Until_Benchmarks_End([] {
      delete built;
      built = nullptr;
    });
  }
  std::unique_ptr<T>& slot = (*built)[key];
  if (!slot) slot = make();
  return *slot;
}

// The texts of a grid of `rows` x `cols` cells, row after row: `prefix`, the row, "C", the column
// ("R12C3"), each short enough to sit inside its string.
inline std::vector<std::string> Grid_Texts(const char* prefix, int rows, int cols) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      texts.push_back(prefix + std::to_string(r) + "C" + std::to_string(c));
  return texts;
}
