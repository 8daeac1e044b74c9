// The CSV scanner fed piece by piece as a file load feeds it, with each processor variant forced
// in turn: every variant finds the same lines, fields, end and UTF-8 answer as the plain one given
// the whole text at once, and those lines lie inside the text, in order, at most the maximum.
// First bytes: the delimiter and the UTF-8 check, the maximum of lines, the piece size.
#include "support/FuzzSupport.h"

#include "grid/GridCsvScan.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <limits>

using namespace gridfile;

namespace {

bool SameScan(const TCsvScan& a, const TCsvScan& b) {
  if (a.End != b.End || a.Utf8 != b.Utf8 || a.Lines.size() != b.Lines.size()) return false;
  for (std::size_t i = 0; i < a.Lines.size(); ++i)
    if (a.Lines[i].Begin != b.Lines[i].Begin || a.Lines[i].Size != b.Lines[i].Size ||
        a.Lines[i].Fields != b.Lines[i].Fields)
      return false;
  return true;
}

std::string Describe(const TCsvScan& s) {
  std::string out = "end " + std::to_string(s.End) + (s.Utf8 ? "" : " not UTF-8") + ":";
  for (const TGridLazyRow& line : s.Lines)
    out += " " + std::to_string(line.Begin) + "+" + std::to_string(line.Size) + "/" +
           std::to_string(line.Fields);
  return out;
}

// Fed as the file arrives: the text so far grows (and may move) between pieces.
TCsvScan Pieced(std::string_view text, char delimiter, std::size_t maxLines, bool checkUtf8,
                std::size_t piece, TCsvVariant variant) {
  TCsvScanner scanner(delimiter, maxLines, checkUtf8, text.size(), variant);
  std::string arrived;
  // At most sixty-four pieces, so a long text stays quick.
  piece = std::max(piece, text.size() / 64 + 1);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    arrived.append(text.substr(at, piece));
    scanner.Feed(arrived);
  }
  return scanner.Finish(arrived);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static constexpr char kDelimiters[] = {0, ',', ';', '\t', '|', 'x'};
  const char delimiter = kDelimiters[(data[0] & 0x7f) % sizeof kDelimiters];
  const bool checkUtf8 = data[0] & 0x80;
  const std::size_t maxLines = data[1] >= 200 ? std::numeric_limits<std::size_t>::max() : data[1];
  const std::size_t piece = 1 + static_cast<std::size_t>(data[2]) * 37;
  const std::string_view text = AsText(data + 3, size - 3);

  const TCsvScan plain =
      TCsvScanner(delimiter, maxLines, checkUtf8, text.size(), TCsvVariant::Plain).Finish(text);
  FuzzCheck(plain.Lines.size() <= maxLines, "no more lines than the maximum");
  FuzzCheck(plain.End <= text.size(), "the scan ends inside the text");
  FuzzCheck(checkUtf8 || plain.Utf8, "only the UTF-8 check fails UTF-8");
  std::size_t next = 0;
  for (const TGridLazyRow& line : plain.Lines) {
    // A failed UTF-8 check leaves the scan incomplete: its lines then lie in the text only.
    FuzzCheck(line.Begin >= next &&
                  std::size_t{line.Begin} + line.Size <= (plain.Utf8 ? plain.End : text.size()),
              "lines in order inside the scan");
    FuzzCheck(line.Fields == -1 || line.Fields >= 1, "a counted line has a field");
    next = std::size_t{line.Begin} + line.Size + 1;
  }
  if (checkUtf8 && plain.Utf8 && plain.End == text.size())
    FuzzCheck(IsValidUtf8(text), "a text passed whole by the check is UTF-8");

  for (TCsvVariant variant :
       {TCsvVariant::Best, TCsvVariant::Avx512, TCsvVariant::Avx2, TCsvVariant::Sse2, TCsvVariant::Plain}) {
    if (!CsvVariantSupported(variant)) continue;
    const TCsvScan whole = TCsvScanner(delimiter, maxLines, checkUtf8, text.size(), variant).Finish(text);
    if (!SameScan(whole, plain))
      FuzzCheck(false, "a variant scans the whole text as the plain one",
                Describe(whole) + " | " + Describe(plain));
    const TCsvScan pieced = Pieced(text, delimiter, maxLines, checkUtf8, piece, variant);
    if (!SameScan(pieced, plain))
      FuzzCheck(false, "a variant fed in pieces scans as the plain one whole",
                std::to_string(static_cast<int>(variant)) + ": " + Describe(pieced) + " | " +
                    Describe(plain));
  }
  return 0;
}
