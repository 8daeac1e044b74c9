// EtherNet/IP EDS files: any bytes decode to a list of connections numbered 1..n in order, each
// with header codes of three bits; an entry decoded alone gives what the section gave it.
// An input that starts with "[" or "0" is a whole file, and is also decoded as one entry. Any other
// builds a valid sheet around fuzzed values: one to four connection entries, each with fuzzed
// trigger and parameter words, fields, name, help text and a path of fuzzed segments behind the
// valid start, so most inputs reach the path walk, each entry broken over two lines at a fuzzed
// place between two characters that are no blanks (with a "$" comment after the break where it
// lies outside quotes); the sheet's list then holds exactly the entries that decode alone, each
// as it decodes alone.
#include "building_industrial/EdsConnections.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void CheckList(const std::vector<TConnData>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    FuzzCheck(list[i].ConnIndex == static_cast<int>(i) + 1, "connections are numbered in order");
    FuzzCheck(list[i].DimHeaderOT <= 7 && list[i].DimHeaderTO <= 7, "header codes hold three bits");
    FuzzCheck(list[i].NumClass == 0, "a decoded connection holds no class");
  }
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Text that stays inside its field and its line (no separator, quote, comment or line break) and
// reads alike alone and in a sheet: UTF-8, which a sheet is read as where it is valid.
std::string FieldText(std::string text) {
  text = Utf32ToUtf8(Utf8ToUtf32(text));
  for (char& c : text)
    if (c == ',' || c == ';' || c == '"' || c == '$' || c == '\r' || c == '\n' || c == '[' || c == '=')
      c = '_';
  return text;
}

std::string Entry(FuzzedDataProvider& in) {
  std::string entry = Hex(in.ConsumeIntegral<std::uint32_t>()) + ", ";
  // The parameters: a word, a decimal number or anything.
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0:
    entry += Hex(in.ConsumeIntegral<std::uint32_t>());
    break;
  case 1:
    entry += std::to_string(in.ConsumeIntegral<std::int32_t>());
    break;
  default:
    entry += FieldText(in.ConsumeRandomLengthString(10));
  }
  for (int field = 3; field <= 12; ++field)
    entry += "," + (in.ConsumeBool() ? FieldText(in.ConsumeRandomLengthString(6)) : std::string());
  entry += ", \"" + FieldText(in.ConsumeRandomLengthString(16)) + "\"";
  entry += ", \"" + FieldText(in.ConsumeRandomLengthString(16)) + "\"";
  // The path: the class segment of the assembly class, then fuzzed segments.
  std::string path = "20 04";
  for (const std::uint8_t byte : in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 24))) {
    char pair[4];
    std::snprintf(pair, sizeof pair, " %02X", byte);
    path += pair;
  }
  return entry + ", \"" + path + "\";";
}

// An entry's lines are read as joined with nothing between them, and each is trimmed: a break
// between two characters that are no blanks reads as the entry on one line. (Not inside a UTF-8
// sequence, which would make the sheet no UTF-8.)
std::string Broken(const std::string& entry, std::size_t at) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  if (at == 0 || at == entry.size() || blank(entry[at - 1]) || blank(entry[at]) ||
      (static_cast<unsigned char>(entry[at]) & 0xC0) == 0x80)
    return entry;
  const std::string head = entry.substr(0, at);
  const bool quoted = std::count(head.begin(), head.end(), '"') % 2 != 0;
  return head + (quoted ? "" : " $ \"comment\"") + "\r\n  " + entry.substr(at);
}

void Sheet(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int count = in.ConsumeIntegralInRange(1, 4);
  std::vector<std::string> entries;
  std::string sheet = "[File]\r\nDescText = \"fuzz\";\r\n[Connection Manager]\r\n";
  for (int i = 0; i < count; ++i) {
    // Taken first, while the input lasts: an entry that reaches the path walk uses most of it.
    const std::size_t cut = in.ConsumeIntegral<std::uint16_t>();
    entries.push_back(Entry(in));
    sheet += "Connection" + std::to_string(i + 1) + " = " +
             Broken(entries.back(), cut % (entries.back().size() + 1)) + "\r\n";
  }
  sheet += "[Params]\r\n";
  const std::vector<TConnData> list = Read_EDS_Bytes(sheet);
  CheckList(list);
  std::size_t k = 0;
  for (const std::string& entry : entries) {
    const std::optional<TConnData> alone = Decode_Conn_Entry(entry);
    if (!alone) continue;
    FuzzCheck(k < list.size(), "every entry that decodes alone is in the list", entry);
    const TConnData& c = list[k++];
    FuzzCheck(c.ConnName == alone->ConnName && c.HelpStr == alone->HelpStr &&
                  c.DimHeaderOT == alone->DimHeaderOT && c.DimHeaderTO == alone->DimHeaderTO &&
                  c.InstanceOT == alone->InstanceOT && c.InstanceTO == alone->InstanceTO &&
                  c.ConnPointOT == alone->ConnPointOT && c.ConnPointTO == alone->ConnPointTO,
              "an entry in the sheet decodes as it does alone", entry);
  }
  FuzzCheck(k == list.size(), "the list holds only entries that decode alone", sheet);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || (data[0] != '[' && data[0] != '0')) {
    Sheet(data, size);
    return 0;
  }
  CheckList(Read_EDS_Bytes(AsText(data, size)));
  if (auto conn = Decode_Conn_Entry(AsText(data, size)))
    FuzzCheck(conn->DimHeaderOT <= 7 && conn->DimHeaderTO <= 7, "header codes hold three bits");
  return 0;
}
