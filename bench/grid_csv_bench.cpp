// Saving and loading a 100,000 x 10 CSV, against a raw write and read of the same bytes.
//
// Load figures (RelWithDebInfo, offscreen, CPU-time medians of five, ours and anchor interleaved,
// load 11 to 14 on 8 cores): 3.9 and 4.5 ms against 1.5 and 1.8 ms (2.6x in two runs; before,
// 30.7 ms against 1.37 ms, 22x). A load reads the file in 256 KB pieces, each scanned while the
// processor still holds it: line ends, quote parity and the delimiters outside quotes of every line
// found sixty-four bytes at a time (AVX-512 or AVX2 chosen at run time, SSE2 otherwise), the UTF-8
// check only on blocks past ASCII. The cell store keeps each row as a range of the file's bytes and
// decodes it into cells when first reached, by the same routine an eager load uses; the bytes go
// when no row needs them. What remains: the scan costs about as much as the read (35 million
// instructions per load on the AVX2 path, 170 a block, half of them finding lines and fields on
// the masks); the read fills fresh memory each load, and page faults are dear on this virtual
// machine: under heavier load, runs of either side vary several-fold.
//
// Save, CPU medians of five, interleaved, fsync benchmarks at min_time 0.3 s, load 12 to 15 on 8
// cores: 10.5 to 12.9 ms against 4.7 to 5.8 ms (1.9x to 2.6x over three runs; before, 23.3 ms
// against 4.84 ms, 4.8x). Rows are read from the store a row at a time; a text of up to sixteen
// bytes is copied in one store, or quoted with its quotes doubled when only quotes and the
// delimiter ask for more (the rest of the text shifted in registers: read back from a stored block
// it waited on the store); the general way's byte table scan is done sixteen bytes at a time. Per
// save, callgrind: about 79 instructions a cell, from 210. What remains, by perf: writing the text
// is 37% of the save, the write into the page cache 32%, the rename (freeing the old file's pages,
// as the raw write's truncation does) 16% and the fsync 15%.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "grid/ProGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// A 100,000 x 10 grid saved as CSV into a folder of its own; a side that needs only the file lets
// the grid go once it is saved.
struct TCsvGrid {
  explicit TCsvGrid(const std::string& name, bool keepGrid) : Folder(name) {
    Ensure_Bench_Application();
    Form = new TForm(nullptr);
    Grid = new TProStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetColCount(10);
    Grid->SetRowCount(100000);
    for (int r = 0; r < 100000; ++r)
      for (int c = 0; c < 10; ++c)
        Grid->SetGridCells(
            c, r, c % 3 == 0 ? "say \"" + std::to_string(r) + "\", ok" : "cell " + std::to_string(r * c));
    Grid->SaveToCSV(Path);
    if (!keepGrid) {
      Form->Free();
      Form = nullptr;
      Grid = nullptr;
    }
  }
  ~TCsvGrid() {
    if (Form) Form->Free();
  }
  TCsvGrid(const TCsvGrid&) = delete;
  TCsvGrid& operator=(const TCsvGrid&) = delete;

  TBenchFolder Folder;
  std::string Path = Folder.File("grid.csv");
  std::string RawPath = Folder.File("raw.csv");
  TForm* Form = nullptr;
  TProStringGrid* Grid = nullptr;
};

// A raw read: the file's size, then its bytes in one read with the plain system calls.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return bytes;
}

// Each side builds its own grid and file and frees them with the side, so that nothing of one
// benchmark stays in the heap while another runs.
struct TCsvSaveOurs {
  TCsvGrid D{"velmaric_bench_grid_csv", true};
  void Run() { D.Grid->SaveToCSV(D.Path); }
};

// A raw write of the same bytes: created, written and closed with the plain system calls.
struct TCsvSaveAnchor {
  TCsvGrid D{"velmaric_bench_grid_csv_anchor", false};
  const std::string Bytes = ReadAll(D.Path);
  void Run() {
    int fd = ::open(D.RawPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
        ::close(fd) != 0)
      throw TBenchFailure("raw write failed");
  }
};

struct TCsvLoadOurs {
  TCsvGrid D{"velmaric_bench_grid_csv", true};
  const std::string Saved = ReadAll(D.Path);
  void Run() { D.Grid->LoadFromCSV(D.Path); }
  // The loaded grid holds what was saved: saving it again gives the same bytes.
  void Check() const {
    if (D.Grid->RowCount() != 100000 || D.Grid->ColCount() != 10 || D.Grid->CSVBytes(true) != Saved)
      throw TBenchFailure("loaded grid differs");
  }
};

struct TCsvLoadAnchor {
  TCsvGrid D{"velmaric_bench_grid_csv_anchor", false};
  void Run() { benchmark::DoNotOptimize(ReadAll(D.Path)); }
};

} // namespace

[[maybe_unused]] const bool GridCsvSave_Pair =
    Register_Pair<TCsvSaveOurs, TCsvSaveAnchor>("GridCsvSave", benchmark::kMillisecond);
[[maybe_unused]] const bool GridCsvLoad_Pair =
    Register_Pair<TCsvLoadOurs, TCsvLoadAnchor>("GridCsvLoad", benchmark::kMillisecond);
