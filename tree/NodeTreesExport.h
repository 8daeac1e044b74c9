// Content export of the string tree: the nodes of a source as an HTML table, an RTF table,
// separator-delimited text, the clipboard's renderings and a CSV file.
#pragma once

#include "platform/LargeBuffer.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// The regional settings the exports read: the CSV separator and whether paper is measured in
// metric units. Read from the environment at first use unless injected.
struct TExportLocale {
  std::string ListSeparator = ",";
  bool Metric = true;
};
const TExportLocale& ExportLocale();
void SetExportLocale(const TExportLocale& Locale);
void ResetExportLocale();

// The clipboard's HTML envelope around UTF-8 HTML (byte offsets as eight digits).
void WrapCFHTML(std::string& Html);

// Text as HTML character data: &, <, > and " escaped.
std::string HtmlEscape(std::string_view Text);

// Append-only text buffer (UTF-8 here, so one class serves characters and bytes). It grows
// geometrically, so an export of many rows copies its text a few times at most. The string's size
// is the room made so far, of which Size() is written: an append is a check and a copy, and a writer
// that knows a bound for its bytes writes them in place (Room, then Commit).
class TBufferedString {
public:
  void Add(std::string_view S) {
    if (S.size() > FText.size() - FSize) Grow(S.size());
    std::char_traits<char>::copy(FText.data() + FSize, S.data(), S.size());
    FSize += S.size();
  }
  void AddNewLine() { Add("\r\n"); }
  void AddNumber(long long Value) {
    char* p = Room(24);
    Commit(std::to_chars(p, p + 24, Value).ptr);
  }
  // At least N writable bytes after the text; the bytes written there count from Commit on.
  char* Room(std::size_t N) {
    if (N > FText.size() - FSize) Grow(N);
    return FText.data() + FSize;
  }
  void Commit(const char* End) { FSize = static_cast<std::size_t>(End - FText.data()); }
  std::string_view AsString() const { return {FText.data(), FSize}; }
  std::string Take() {
    FText.resize(FSize);
    FSize = 0;
    return std::move(FText);
  }
  std::size_t Size() const { return FSize; }
  // After Done of Total rows, written from size Start on, room for the rest at the rate so far
  // and a quarter more, so a large export is not copied on every doubling; pages never written
  // are never touched. Nothing happens while the room suffices.
  void ReserveForRows(std::size_t Start, std::size_t Done, std::size_t Total) {
    if (Done == 0 || Total <= Done || FSize < Start) return;
    const std::size_t perRow = (FSize - Start) / Done + 1;
    const std::size_t rest = Total - Done;
    if (perRow > (std::size_t(1) << 40) / rest) return;
    const std::size_t need = FSize + perRow * rest;
    // Room never written costs no memory; a copy of what was written costs time. The room is
    // filled at once, so it is asked for in large pages.
    if (need > FText.capacity()) {
      FText.reserve(need + perRow * rest);
      Advise_Large_Buffer(FText.data(), FText.capacity());
    }
  }

private:
  void Grow(std::size_t N);
  std::string FText;
  std::size_t FSize = 0;
};
using TBufferedRawByteString = TBufferedString;
