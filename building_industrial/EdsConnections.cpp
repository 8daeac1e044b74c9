#include "building_industrial/EdsConnections.h"

#include "platform/StrToInt.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace {

constexpr std::size_t Max_Path_Bytes = 1001;

// The field before the next ",", and the rest after it trimmed; nothing when there is no ",".
std::optional<std::string_view> Take_Field(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view field = rest.substr(0, comma);
  rest = Trim(rest.substr(comma + 1));
  return field;
}

// The path's tokens (cut at blanks, double quotes dropped) read as hexadecimal bytes; a token that
// is no hexadecimal number or passes 255 is skipped. The bytes go into `out`; answers their count.
std::size_t Path_Bytes(std::string_view path, std::span<std::uint8_t, Max_Path_Bytes> out) {
  std::size_t count = 0;
  int value = 0;
  bool digits = false, bad = false;
  auto end_token = [&] {
    if (digits && !bad && count < Max_Path_Bytes) out[count++] = static_cast<std::uint8_t>(value);
    value = 0, digits = false, bad = false;
  };
  for (char c : path) {
    if (c == '"') continue;
    if (static_cast<unsigned char>(c) <= ' ') {
      end_token();
      continue;
    }
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0 || bad) {
      bad = true;
      continue;
    }
    value = value * 16 + digit;
    digits = true;
    if (value > 255) bad = true;
  }
  end_token();
  return count;
}

// Walks the logical segments after the class segment: the first connection point is O > T's, the
// second T > O's; an instance before the first serves both directions, one between them T > O.
bool Walk_Path(std::span<const std::uint8_t> b, TConnData& conn) {
  std::uint32_t instance = 1;
  std::optional<std::uint32_t> instanceTO, pointOT;
  std::size_t i = 2;
  auto value16 = [&](std::size_t at) { return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)); };
  while (i < b.size()) {
    const std::uint8_t segment = b[i];
    std::size_t size = 0;
    std::optional<std::uint32_t> value;
    switch (segment) {
    case 0x20:
    case 0x24:
    case 0x2C:
      size = 2;
      if (i + size <= b.size()) value = b[i + 1];
      break;
    case 0x21:
    case 0x25:
    case 0x2D:
      size = 4;
      if (i + size <= b.size()) value = value16(i + 2);
      break;
    case 0x26:
      size = 6;
      if (i + size <= b.size()) value = value16(i + 2) | (value16(i + 4) << 16);
      break;
    case 0x34:
      size = 10;
      break;
    case 0x80:
      size = i + 1 < b.size() ? 2 + 2 * std::size_t{b[i + 1]} : 2;
      break;
    default:
      return false;
    }
    if (i + size > b.size()) return false;
    if (value && *value > 0xFFFF) return false;
    const bool isInstance = segment == 0x24 || segment == 0x25 || segment == 0x26;
    const bool isPoint = segment == 0x2C || segment == 0x2D;
    if (isInstance) {
      if (pointOT)
        instanceTO = *value;
      else
        instance = *value;
    } else if (isPoint) {
      if (!pointOT) {
        pointOT = *value;
      } else {
        conn.InstanceOT = static_cast<std::uint16_t>(instance);
        conn.InstanceTO = static_cast<std::uint16_t>(instanceTO.value_or(instance));
        conn.ConnPointOT = static_cast<std::uint16_t>(*pointOT);
        conn.ConnPointTO = static_cast<std::uint16_t>(*value);
        return true;
      }
    }
    i += size;
  }
  return false;
}

// Where a "$" comment starts: the first "$" outside double quotes. The quotes before each "$" are
// counted on from the last one's, jumping from quote to quote.
std::size_t Comment_Start(std::string_view line) {
  std::size_t quotes = 0, counted = 0;
  for (std::size_t at = line.find('$'); at != std::string_view::npos; at = line.find('$', at + 1)) {
    for (std::size_t q = line.find('"', counted); q < at; q = line.find('"', q + 1))
      ++quotes;
    counted = at;
    if (quotes % 2 == 0) return at;
  }
  return std::string_view::npos;
}

bool Contains_No_Case(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (SameText(text.substr(i, part.size()), part)) return true;
  return false;
}

bool Is_Key_Char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The key of a "key = value" line: a keyword, blanks, then "="; empty when the line has none.
std::string_view Key_Of(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && Is_Key_Char(line[end]))
    ++end;
  if (end == 0) return {};
  std::size_t i = end;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
    ++i;
  if (i == line.size() || line[i] != '=') return {};
  return line.substr(0, end);
}

bool Is_Connection_Key(std::string_view key) {
  constexpr std::string_view word = "Connection";
  if (key.size() <= word.size() || !SameText(key.substr(0, word.size()), word)) return false;
  for (char c : key.substr(word.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

} // namespace

std::optional<TConnData> Decode_Conn_Entry(std::string_view entry) {
  TConnData conn;
  conn.NumClass = 0;
  std::string_view rest = Trim(entry);
  if (!Take_Field(rest)) return std::nullopt; // trigger and transport
  auto parameters = Take_Field(rest);
  if (!parameters) return std::nullopt;
  int value = -1;
  if (!TryStrToInt(Trim(*parameters), value)) value = -1;
  conn.DimHeaderOT = static_cast<std::uint8_t>((value >> 8) & 7);
  conn.DimHeaderTO = static_cast<std::uint8_t>((value >> 12) & 7);
  for (int field = 3; field <= 12; ++field)
    if (!Take_Field(rest)) return std::nullopt;
  auto name = Take_Field(rest);
  if (!name) return std::nullopt;
  conn.ConnName = std::string(Trim(*name));
  auto help = Take_Field(rest);
  if (!help) return std::nullopt;
  conn.HelpStr = std::string(Trim(*help));

  const std::size_t comma = rest.find(','), semicolon = rest.find(';');
  std::string_view pathText;
  if (comma != std::string_view::npos && comma < semicolon)
    pathText = rest.substr(0, comma);
  else if (semicolon != std::string_view::npos)
    pathText = rest.substr(0, semicolon);
  // On the stack: a path is short, and one allocation per connection is most of a large sheet's.
  std::array<std::uint8_t, Max_Path_Bytes> room;
  const std::span<const std::uint8_t> bytes(room.data(), Path_Bytes(pathText, room));
  if (bytes.size() < 6 || bytes[0] != 0x20) return std::nullopt;
  if (!Walk_Path(bytes, conn)) return std::nullopt;
  return conn;
}

std::vector<TConnData> Read_EDS_Connections(std::string_view text) {
  std::vector<TConnData> list;
  std::string entry;
  bool inSection = false;
  auto decode = [&] {
    if (entry.empty()) return;
    if (auto conn = Decode_Conn_Entry(entry)) {
      conn->ConnIndex = static_cast<int>(list.size()) + 1;
      list.push_back(std::move(*conn));
    }
    entry.clear();
  };

  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (std::size_t comment = Comment_Start(line); comment != std::string_view::npos)
      line = Trim(line.substr(0, comment));
    if (line.empty()) continue;

    if (!inSection) {
      inSection = Contains_No_Case(line, "[Connection Manager]");
      continue;
    }
    if (line.front() == '[') {
      decode();
      inSection = Contains_No_Case(line, "[Connection Manager]");
      continue;
    }
    const std::string_view key = Key_Of(line);
    if (key.empty()) {
      entry += line;
      continue;
    }
    decode();
    // Assigned in place: the entry's buffer serves every connection of the sheet.
    if (Is_Connection_Key(key)) entry.assign(Trim(line.substr(line.find('=') + 1)));
  }
  decode();
  return list;
}

std::vector<TConnData> Read_EDS_Bytes(std::string_view bytes) {
  // A sheet in UTF-8 without a byte-order mark, the usual one, is read where it lies: decoding
  // would give the same text in a copy of a file that may take megabytes.
  const bool marked =
      bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!marked && IsValidUtf8(bytes)) return Read_EDS_Connections(bytes);
  return Read_EDS_Connections(DecodeTextFile(bytes));
}
