// Language switch and settings file: the costs paid at every start and every language change.
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/USettings.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory_resource>
#include <random>
#include <string>
#include <vector>

namespace {

// A folder of its own under the temporary folder, removed at the end of the benchmark.
struct TBenchFolder {
  TBenchFolder() {
    Path = (std::filesystem::temp_directory_path() /
            ("velmaric_app_bench_" + std::to_string(std::random_device{}())))
               .string();
    std::filesystem::create_directories(Path + "/LANGUAGE");
  }
  ~TBenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

// A language file that sets every text, with quoted blanks and comments as translators write them.
std::string FullLanguageFile() {
  std::string file = "\xEF\xBB\xBF; every text\r\n";
  for (int n = 0; n < Lang_Text_Count; ++n)
    file +=
        "STR" + std::to_string(n) + " = \xC2\xB6Testo numero " + std::to_string(n) + " \xC2\xB6 /#/ nota\r\n";
  return file;
}

void BM_LoadLanguageSettingAllTexts(benchmark::State& state) {
  TBenchFolder folder;
  Reset_Shared_State();
  Language_Dir = folder.Path + "/LANGUAGE";
  Language_Name = "Italiano";
  WriteFileAtomic(Language_Dir + "/Italiano.lng", FullLanguageFile());
  for (auto _ : state) {
    Load_Language();
    benchmark::DoNotOptimize(&Lang_Texts);
  }
  if (Lang_Text(6299) != "Testo numero 6299 ") state.SkipWithError("language file not applied");
  Reset_Shared_State();
}
BENCHMARK(BM_LoadLanguageSettingAllTexts)->Unit(benchmark::kMillisecond);

// A language file of 6,300 lines applied to the table, against reading its bytes and splitting them
// into one string per line, the strings' characters in a block of the run's own. Figures
// (RelWithDebInfo, shared 8-core machine, load about 20, CPU medians of 3, the pairs' filter run
// plainly and interleaved): ours 301 and 305 us against 75.6 us both times (4.0x); by callgrind
// 4.0 M instructions a load against 1.5 M (2.7x; the first load into a fresh table 4.05 M, 5.6 M
// while every text was a string of its own). Where ours goes: the UTF-8 check of the whole file
// (0.54 M), the file's read (0.5 M), each line's number, trims, comment and quotes (about 2.5 M).
// Earlier, against heap strings (2.2 M instructions): 228 to 321 us against 135 to 198 us alone,
// but after any benchmark that had shown a Qt window or text ours took 1,000 us, its SSE2 line
// search paying for the vector registers' upper halves Qt leaves in use (now built in the AVX
// encoding too), and the anchor's strings 220 to 300 us, scattered in the heap those benchmarks
// left.
struct TLanguageLoadOurs {
  TBenchFolder Folder;
  const std::string Path = Folder.Path + "/LANGUAGE/Italiano.lng";
  TLanguageLoadOurs() {
    WriteFileAtomic(Path, FullLanguageFile());
    // A table of the run's own, not the one another benchmark's loads left.
    Lang_Texts = TLangTable();
    Load_Default_Texts();
  }
  void Run() {
    Load_Lng_File(Path);
    benchmark::DoNotOptimize(&Lang_Texts);
  }
  void Check() const {
    if (Lang_Text(6299) != "Testo numero 6299 ") throw TBenchFailure("language file not applied");
  }
};

struct TLanguageLoadAnchor {
  TBenchFolder Folder;
  const std::string Path = Folder.Path + "/LANGUAGE/Italiano.lng";
  const std::string File = FullLanguageFile();
  // The lines' characters in a block of the run's own, as ours keeps its texts: strings from the
  // shared heap would cost what the benchmarks before this one left scattered there.
  std::vector<std::byte> Room = std::vector<std::byte>(2 * File.size());
  std::pmr::monotonic_buffer_resource Block{Room.data(), Room.size()};
  std::vector<std::pmr::string> Lines;
  TLanguageLoadAnchor() { WriteFileAtomic(Path, File); }
  void Run() {
    std::ifstream in(Path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Lines.clear();
    Block.release();
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      Lines.emplace_back(std::string_view(bytes).substr(start, end - start), &Block);
      start = end + 1;
    }
    benchmark::DoNotOptimize(Lines.data());
  }
};

[[maybe_unused]] const bool LanguageLoad_Pair =
    Register_Pair<TLanguageLoadOurs, TLanguageLoadAnchor>("LanguageLoad", benchmark::kMicrosecond);

void BM_LoadDefaultTexts(benchmark::State& state) {
  for (auto _ : state) {
    Load_Default_Texts();
    benchmark::DoNotOptimize(&Lang_Texts);
  }
}
BENCHMARK(BM_LoadDefaultTexts)->Unit(benchmark::kMicrosecond);

void BM_SettingsWriteAndRead(benchmark::State& state) {
  TBenchFolder folder;
  Reset_Shared_State();
  Load_Default_Texts();
  Program_Dir = folder.Path;
  Project_Name = "Plant A";
  Opt_Enable_Internet = true;
  for (auto _ : state) {
    if (!Save_Setting()) state.SkipWithError("settings not written");
    Load_Setting();
  }
  Reset_Shared_State();
}
BENCHMARK(BM_SettingsWriteAndRead)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
  TBenchFolder folder;
  Reset_Shared_State();
  Program_Dir = folder.Path;
  Save_Setting();
  for (auto _ : state)
    benchmark::DoNotOptimize(Load_Setting());
  Reset_Shared_State();
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

} // namespace
