#include "building_industrial/EdsConnections.h"

#include "platform/StrToInt.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t Max_Path_Bytes = 1001;

// An entry's text as the lines it was written on, read as if they were joined with nothing between
// them. The lines are views into the sheet, so an entry is not copied whole: a field is cut from
// its line where it lies, and joined in `room` only when it runs over a line's end.
class TEntryText {
public:
  TEntryText(std::span<const std::string_view> lines, std::string& room) : Lines(lines), Room(room) {}

  // The text before the next character that `find` finds in a line, then past it; nothing when
  // there is none. The answer may point into the room, until the next cut.
  template <class Find> std::optional<std::string_view> Cut(Find find) {
    while (Rest.empty() && Next < Lines.size())
      Rest = Lines[Next++];
    const std::size_t stop = find(Rest);
    if (stop == std::string_view::npos) return Join(find);
    const std::string_view part(Rest.data(), stop);
    Rest.remove_prefix(stop + 1);
    return part;
  }

  // Passes `count` fields. The sizes and formats are a few characters each, so their commas are
  // looked for one character at a time.
  bool Skip_Fields(int count) {
    return Read_To_End([&count](std::string_view text) {
      for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ',' && --count == 0) return i;
      return std::string_view::npos;
    });
  }

  // The field before the next ",".
  std::optional<std::string_view> Take_Field() {
    return Cut([](std::string_view text) { return text.find(','); });
  }

  // Gives `read` the text line by line until it answers where its part ends, then passes that
  // end; false when the entry ends first.
  template <class Read> bool Read_To_End(Read read) {
    for (;;) {
      if (const std::size_t end = read(Rest); end != std::string_view::npos) {
        Rest.remove_prefix(end + 1);
        return true;
      }
      if (Next == Lines.size()) return false;
      Rest = Lines[Next++];
    }
  }

private:
  // The cut of a text that runs over a line's end, joined in the room.
  template <class Find> std::optional<std::string_view> Join(Find find) {
    Room.assign(Rest);
    while (Next < Lines.size()) {
      Rest = Lines[Next++];
      if (const std::size_t stop = find(Rest); stop != std::string_view::npos) {
        Room.append(Rest.data(), stop);
        Rest.remove_prefix(stop + 1);
        return std::string_view(Room);
      }
      Room.append(Rest);
    }
    Rest = {};
    return std::nullopt;
  }

  std::span<const std::string_view> Lines;
  std::string& Room;
  std::string_view Rest; // what is left of the line being read
  std::size_t Next = 0;  // the line after it
};

// What a character is to a path: a hexadecimal digit's value, or one of the kinds after them.
enum : std::uint8_t { Path_Quote = 16, Path_Blank, Path_End, Path_Other };

constexpr std::array<std::uint8_t, 256> Path_Chars = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[c] = c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c == '"'             ? Path_Quote
               : c <= ' '             ? Path_Blank
               : c == ',' || c == ';' ? Path_End
                                      : Path_Other;
  return kinds;
}();

// The bytes of a path, read as its text comes, up to the "," or ";" that ends it: tokens cut at
// blanks, double quotes dropped, each read as a hexadecimal byte; a token that is no hexadecimal
// number or passes 255 is skipped.
class TPathBytes {
public:
  // Reads on through `text`; answers where the path ends in it, npos when it goes on after it.
  std::size_t Read(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint8_t kind = Path_Chars[static_cast<unsigned char>(text[i])];
      if (kind < Path_Quote) {
        if (Bad) continue;
        Value = Value * 16 + kind;
        Digits = true;
        Bad = Value > 255;
      } else if (kind == Path_Blank) {
        End_Token();
      } else if (kind == Path_End) {
        End_Token();
        return i;
      } else if (kind == Path_Other) {
        Bad = true;
      }
    }
    return std::string_view::npos;
  }

  std::span<const std::uint8_t> Bytes() const { return {Room.data(), Count}; }

private:
  void End_Token() {
    if (Digits && !Bad && Count < Max_Path_Bytes) Room[Count++] = static_cast<std::uint8_t>(Value);
    Value = 0, Digits = false, Bad = false;
  }

  // On the stack: a path is short, and one allocation per connection is most of a large sheet's.
  std::array<std::uint8_t, Max_Path_Bytes> Room;
  std::size_t Count = 0;
  int Value = 0;
  bool Digits = false, Bad = false;
};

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

// The line ends, "$" signs and double quotes of a text, one after the other: all that the line
// pass stops at. Sixty-four bytes are looked at together, sixteen at a time where the processor
// allows; on the way, whether the text is plain ASCII.
class TMarks {
public:
  explicit TMarks(std::string_view text) : Text(text) { Load(); }

  // The position of the next mark; npos at the end of the text.
  std::size_t Next() {
    while (Bits == 0) {
      Base += 64;
      if (Base >= Text.size()) return std::string_view::npos;
      Load();
    }
    const std::size_t at = Base + static_cast<std::size_t>(std::countr_zero(Bits));
    Bits &= Bits - 1;
    return at;
  }

  // No byte past ASCII in the text read so far.
  bool Ascii() const { return High == 0; }

private:
  // The marks of the 64 bytes from Base on (fewer at the text's end).
  void Load() {
    const std::size_t n = std::min<std::size_t>(64, Text.size() - Base);
    const char* const block = Text.data() + Base;
#if defined(__SSE2__)
    if (n == 64) {
      Bits = 0;
      __m128i bytes = _mm_setzero_si128();
      for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const __m128i marks = _mm_or_si128(
            _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('$')), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        Bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(marks))) << (16 * i);
        bytes = _mm_or_si128(bytes, v);
      }
      High |= static_cast<unsigned>(_mm_movemask_epi8(bytes));
      return;
    }
#endif
    Bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const char c = block[i];
      if (c == '\n' || c == '$' || c == '"') Bits |= std::uint64_t{1} << i;
      High |= static_cast<unsigned char>(c) & 0x80u;
    }
  }

  std::string_view Text;
  std::size_t Base = 0;
  std::uint64_t Bits = 0;
  unsigned High = 0; // the high bits of the bytes loaded
};

// Whether the line holds "[Connection Manager]", letter case aside; looked for at each "[".
bool Names_Section(std::string_view line) {
  constexpr std::string_view name = "[Connection Manager]";
  for (std::size_t at = line.find('['); at != std::string_view::npos && line.size() - at >= name.size();
       at = line.find('[', at + 1))
    if (SameText(line.substr(at, name.size()), name)) return true;
  return false;
}

constexpr std::array<bool, 256> Key_Chars = [] {
  std::array<bool, 256> chars{};
  for (int c = 0; c < 256; ++c)
    chars[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return chars;
}();

// The key of a "key = value" line: a keyword, blanks, then "="; empty when the line has none.
std::string_view Key_Of(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && Key_Chars[static_cast<unsigned char>(line[end])])
    ++end;
  if (end == 0) return {};
  std::size_t i = end;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
    ++i;
  if (i == line.size() || line[i] != '=') return {};
  return line.substr(0, end);
}

// "Connection" and digits, letter case aside. The key holds letters, digits and "_" only, so a
// letter matches its own in either case once the lower-case bit is set.
bool Is_Connection_Key(std::string_view key) {
  constexpr std::string_view word = "connection";
  if (key.size() <= word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((key[i] | 0x20) != word[i]) return false;
  for (char c : key.substr(word.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

// The fields of one entry: 1 trigger and transport, 2 connection parameters, 3 to 12 sizes and
// formats, 13 name, 14 help text, then the path up to "," or ";". Blanks around a field change
// nothing: the fields read are trimmed, and in the path a blank ends a token. Decoded into `conn`,
// a fresh record; false when the entry is malformed.
bool Decode_Entry(TEntryText entry, TConnData& conn) {
  conn.NumClass = 0;
  if (!entry.Skip_Fields(1)) return false; // trigger and transport
  auto parameters = entry.Take_Field();
  if (!parameters) return false;
  int value = -1;
  if (!TryStrToInt(*parameters, value)) value = -1; // blanks around it are passed over
  conn.DimHeaderOT = static_cast<std::uint8_t>((value >> 8) & 7);
  conn.DimHeaderTO = static_cast<std::uint8_t>((value >> 12) & 7);
  if (!entry.Skip_Fields(10)) return false; // fields 3 to 12
  auto name = entry.Take_Field();
  if (!name) return false;
  conn.ConnName = std::string(Trim(*name));
  auto help = entry.Take_Field();
  if (!help) return false;
  conn.HelpStr = std::string(Trim(*help));

  TPathBytes reader;
  if (!entry.Read_To_End([&reader](std::string_view text) { return reader.Read(text); })) return false;
  const std::span<const std::uint8_t> path = reader.Bytes();
  return path.size() >= 6 && path[0] == 0x20 && Walk_Path(path, conn);
}

} // namespace

std::optional<TConnData> Decode_Conn_Entry(std::string_view entry) {
  std::string room;
  TConnData conn;
  if (!Decode_Entry(TEntryText({&entry, 1}, room), conn)) return std::nullopt;
  return conn;
}

namespace {

// The connections of the text, and whether it is plain ASCII.
std::vector<TConnData> Read_Connections(std::string_view text, bool& ascii) {
  std::vector<TConnData> list;
  // The lines of the entry being read, as views into the text; and the room for a field written
  // over several of them. Both serve every connection of the sheet.
  std::vector<std::string_view> entry;
  entry.reserve(16);
  std::string room;
  bool inSection = false;
  auto decode = [&] {
    if (entry.empty()) return;
    // Decoded in its place in the list, and taken out again when it fails.
    TConnData& conn = list.emplace_back();
    if (Decode_Entry(TEntryText(entry, room), conn))
      conn.ConnIndex = static_cast<int>(list.size());
    else
      list.pop_back();
    entry.clear();
  };

  auto take_line = [&](std::string_view line) {
    line = Trim(line);
    if (line.empty()) return;
    if (!inSection) {
      inSection = Names_Section(line);
      return;
    }
    if (line.front() == '[') {
      decode();
      inSection = Names_Section(line);
      return;
    }
    const std::string_view key = Key_Of(line);
    if (key.empty()) {
      entry.push_back(line);
      return;
    }
    decode();
    if (Is_Connection_Key(key))
      if (const std::string_view value = TrimLeft(line.substr(line.find('=') + 1)); !value.empty())
        entry.push_back(value);
  };

  // Each line is taken up to its "$" comment: the first "$" with an even count of double quotes
  // before it in the line.
  TMarks marks(text);
  std::size_t start = 0, comment = std::string_view::npos;
  bool quoted = false;
  for (;;) {
    const std::size_t at = marks.Next();
    if (at != std::string_view::npos && text[at] != '\n') {
      if (text[at] == '"')
        quoted = !quoted;
      else if (!quoted && comment == std::string_view::npos)
        comment = at;
      continue;
    }
    const std::size_t end = std::min(at == std::string_view::npos ? text.size() : at, comment);
    take_line(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + 1, comment = std::string_view::npos, quoted = false;
  }
  decode();
  ascii = marks.Ascii();
  return list;
}

} // namespace

std::vector<TConnData> Read_EDS_Connections(std::string_view text) {
  bool ascii;
  return Read_Connections(text, ascii);
}

std::vector<TConnData> Read_EDS_Bytes(std::string_view bytes) {
  // A sheet in UTF-8 without a byte-order mark, the usual one, is read where it lies: decoding
  // would give the same text in a copy of a file that may take megabytes. Most sheets are plain
  // ASCII, which the read itself tells, so their bytes are passed once; a sheet with other bytes
  // is checked whole after, and read again from its decoded text when it is no UTF-8.
  const bool marked =
      bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!marked) {
    bool ascii;
    std::vector<TConnData> list = Read_Connections(bytes, ascii);
    if (ascii || IsValidUtf8(bytes)) return list;
  }
  return Read_EDS_Connections(DecodeTextFile(bytes));
}
