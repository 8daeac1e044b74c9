// The EDS import: a 5 MB data sheet with 10,000 connections, each written over several lines with
// "$" comments, decoded into connection records (`EdsImport/ours`), against a plain pass over the
// same bytes that splits their lines and comma-separated fields (`EdsImport/anchor`). Ours must
// stay within 3x of the anchor. The anchor is the part of the work that any reader of the sheet
// does (every byte read, every line and field cut); ours does that and what the import adds: the
// comments, the trims, the keys, the numbers and the path, and a record per connection.
// Figures (RelWithDebInfo; callgrind, one import with the records freed): ours 48.1 M instructions
// against the anchor's 17.3 M (2.8x; 71.6 M, 4.1x, before one pass over the sheet's marks took
// the place of a search per line for its end, its comment and its quotes, an entry's lines were
// kept as views instead of joined into a copy, its fields were cut where they lie, the lines were
// trimmed eight bytes at a time, and the UTF-8 check of a plain-ASCII sheet was folded into the
// pass). CPU medians of 3 on an 8-core machine shared at load 20 to 25: ours 3.55 ms against
// 1.28 ms plainly (2.8x), 3.47 ms against 1.26 ms with random interleaving (2.75x); ten
// interleaved repetitions gave 3.4 to 4.3 ms against 1.26 to 1.37 ms (median 2.7x).
// Where ours goes: the line pass 25 M (the sheet's line ends, "$" and quotes found 64 bytes at a
// time and walked one by one 8.5 M, trimming the lines 3.4 M, telling key lines 2.9 M, the
// records' room in the list and the rest of the per-line work), decoding the 10,000 entries 19 M
// (the name and help texts copied into the records 5 M, the parameters read as a number 2.8 M,
// the path's bytes and segments 5.5 M, passing the ten size and format fields 1.7 M), freeing the
// records 3.9 M. The anchor allocates nothing and writes nothing; ours writes 10,000 records with
// 20,000 texts, which makes it the more sensitive of the two to a busy machine.
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "building_industrial/EdsConnections.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string& Sheet() {
  static const std::string sheet = [] {
    std::string s = "[File]\r\nDescText = \"A benchmark device\";\r\n[Connection Manager]\r\n"
                    "Object_Name = \"Connection Manager Object\";\r\n";
    const std::string padding(260, 'x');
    for (int i = 1; s.size() < 5'000'000 || i <= 10'000; ++i) {
      s += "Connection" + std::to_string(i) + " =\r\n";
      s += "    0x04010002,             $ trigger and transport\r\n";
      s += "    0x44640405,             $ connection parameters\r\n";
      s += "    ,0,Param1,,,,,,,,       $ sizes and formats\r\n";
      s += "    \"Exclusive Owner " + std::to_string(i) + "\",   $ name\r\n";
      s += "    \"Help " + padding + "\",\r\n";
      s += "    \"20 04 24 " + std::to_string(10 + i % 80) + " 2C 65 2C 64\";   $ path\r\n";
    }
    s += "[Params]\r\n";
    return s;
  }();
  return sheet;
}

struct TEdsImportOurs {
  const std::string& Text = Sheet();
  void Run() {
    auto list = Read_EDS_Bytes(Text);
    benchmark::DoNotOptimize(list.data());
    if (list.size() < 10'000) throw TBenchFailure("connections lost");
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
  }
};

struct TEdsImportAnchor {
  const std::string& Text = Sheet();
  void Run() {
    std::size_t lines = 0, fields = 0;
    std::vector<std::string_view> split;
    std::string_view text = Text;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      split.clear();
      for (std::size_t from = 0;;) {
        const std::size_t comma = line.find(',', from);
        split.push_back(
            line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
      }
      fields += split.size();
      ++lines;
      start = end + 1;
    }
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(fields);
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text.size()));
  }
};

} // namespace

[[maybe_unused]] const bool EdsImport_Pair =
    Register_Pair<TEdsImportOurs, TEdsImportAnchor>("EdsImport", benchmark::kMillisecond);
