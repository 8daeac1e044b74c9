// The EDS import: a 5 MB data sheet with 10,000 connections, each written over several lines with
// "$" comments, decoded into connection records (`EdsImport/ours`), against a plain pass over the
// same bytes that splits their lines and comma-separated fields (`EdsImport/anchor`). Ours must
// stay within 3x of the anchor.
// Figures (RelWithDebInfo; callgrind, one import): ours 71.6 M instructions against the anchor's
// 17.3 M (4.1x; 82.6 M, 4.8x, before a connection's path bytes went on the stack and a comment's
// quotes were counted from quote to quote instead of character by character). CPU medians of 3,
// shared 8-core machine at load 40 to 60: ours 7.7 to 9.2 ms against 1.3 to 1.7 ms (5.5 to 6x).
// Where ours goes: the line pass 29 M (finding each line's end, "$" comment and quotes, trimming
// it twice, telling a key line, joining the entry's lines), decoding the 10,000 entries 31 M
// (fourteen fields cut and trimmed each, the name and help texts copied into the records, the
// path's bytes), the UTF-8 check 2 M and freeing the records' texts the rest. Above the aim: the
// anchor only cuts lines and commas, ours does that and the rest on every line.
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

void EdsImport_ours(benchmark::State& state) {
  const std::string& sheet = Sheet();
  for (auto _ : state) {
    auto list = Read_EDS_Bytes(sheet);
    benchmark::DoNotOptimize(list.data());
    if (list.size() < 10'000) state.SkipWithError("connections lost");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sheet.size()));
}

void EdsImport_anchor(benchmark::State& state) {
  const std::string& sheet = Sheet();
  for (auto _ : state) {
    std::size_t lines = 0, fields = 0;
    std::vector<std::string_view> split;
    std::string_view text = sheet;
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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sheet.size()));
}

} // namespace

BENCHMARK(EdsImport_ours)->Name("EdsImport/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EdsImport_anchor)->Name("EdsImport/anchor")->Unit(benchmark::kMillisecond);
