/*
 * Reads RTF into UTF-8 text with one vertical offset and one character format per code point, and
 * writes such a document back as RTF. TReader walks the source once, keeping a stack of groups
 * that each start as a copy of their parent. Control words go to ControlWord and characters to
 * Emit, while 8-bit bytes and \'hh escapes collect in Bytes until FlushBytes decodes them under
 * one code page. The font and colour tables are read as text inside their skipped groups, so that
 * \f and \cf can later resolve to a font index and a colour value. RichTextWrite walks the same
 * parallel arrays back, so Text, Offsets and Formats must stay in step.
 */
#include "platform/ui/RichEditText.h"

#include "platform/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Returns -1 for anything that is not a hex digit; Read uses that to spot truncated \' escapes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Destinations whose text is not part of the body.
bool SkippedDestination(std::string_view word) {
  // A match makes the group skipped. Only fonttbl and colortbl still read text after that (see
  // ControlWord).
  for (std::string_view d : {"fonttbl",
                             "colortbl",
                             "stylesheet",
                             "info",
                             "pict",
                             "header",
                             "footer",
                             "listtable",
                             "listoverridetable",
                             "rsidtbl",
                             "generator",
                             "xmlnstbl",
                             "themedata",
                             "colorschememapping",
                             "latentstyles",
                             "datastore",
                             "filetbl",
                             "object",
                             "field",
                             "fldinst",
                             "headerl",
                             "headerr",
                             "footerl",
                             "footerr"})
    if (word == d) return true;
  return false;
}

// Bytes of a code page as UTF-8; a code page this cannot read is taken as Windows-1252.
std::string DecodeBytes(std::string_view bytes, int codePage) {
  // Zero covers a \ansicpg0. Under 65001, bytes that are not valid UTF-8 go through the name chain
  // below like any other number.
  if (codePage == 1252 || codePage <= 0) return Windows1252ToUtf8(bytes);
  if (codePage == 850) return Cp850ToUtf8(bytes);
  if (codePage == 65001 && IsValidUtf8(bytes)) return std::string(bytes);
  // For example, 1251 gives "windows-1251" and 437 gives "IBM437". Any name Qt's decoder does not
  // know falls back to Windows-1252 below.
  const QByteArray name = codePage == 932     ? QByteArray("windows-932")
                          : codePage == 936   ? QByteArray("GBK")
                          : codePage == 949   ? QByteArray("windows-949")
                          : codePage == 950   ? QByteArray("windows-950")
                          : codePage == 10000 ? QByteArray("macintosh")
                          : codePage == 874 || (codePage >= 1250 && codePage <= 1258)
                              ? QByteArray("windows-") + QByteArray::number(codePage)
                              : QByteArray("IBM") + QByteArray::number(codePage);
  QStringDecoder decoder(name.constData());
  if (!decoder.isValid()) return Windows1252ToUtf8(bytes);
  // The whole run is decoded in one call, so a multi-byte character spread over several \'hh
  // escapes comes out whole.
  const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return text.toStdString();
}

enum TTable { tbNone, tbFonts, tbColors };

// Copied into each nested group on '{' and dropped on '}', so a format, offset or skip ends with
// its group.
struct TGroup {
  bool Skip = false;
  int UnicodeSkip = 1;
  int Offset = 0;
  TRichCharFormat Format;
  long long FontNumber = -1; // the \f in force (-1: the document's default font)
  TTable Table = tbNone;     // inside the font or colour table: their names are read
};

// Read moves Out away, so each reader serves one Read call.
class TReader {
public:
  explicit TReader(std::string_view rtf) : R(rtf) {}
  TRichPlainText Read();

private:
  void Emit(char32_t c);
  void FlushBytes();
  void ControlWord(std::string_view word, bool hasParam, long long param);
  // A character of the font or colour table; true when it was one.
  bool TableChar(char32_t c);
  void AppendToFontName(char32_t c);
  int FontOf(long long number);
  // The code page of text in the group's font (0: the document's).
  int FontCodePage(const TGroup& g) const;

  std::string_view R;
  // Starts with one group that '}' never pops, so Groups.back() is always valid, even with stray
  // braces.
  std::vector<TGroup> Groups{{}};
  TRichPlainText Out;
  std::string Bytes;     // \'hh and 8-bit bytes waiting to be decoded together
  std::string NameBytes; // the same inside a font name
  int BytesOffset = 0;   // their offset
  int PendingSkip = 0;   // fallback characters still to drop after \uN
  char32_t HighHalf = 0; // a \uN high surrogate waiting for its low half
  int CodePage = 1252;
  int BytesCodePage = 0;  // the code page of the bytes waiting (0: the document's)
  // Lets Read drop a final \par that would otherwise add an empty last line.
  std::size_t ParEnd = 0; // output size just after the last \par's line break (0: none)
  TRichCharFormat BytesFormat;
  // The font table (number to name), the document's default font and the colour table.
  std::vector<std::pair<long long, std::string>> FontNames;
  long long DefaultFont = 0;
  // -1 until a \f inside the font table. A name that ends at ';' with no number is dropped.
  long long TableFont = -1;
  int TableCodePage = 0; // of the font being read, from its \fcharset (0: the document's)
  std::string TableName;
  // The fonts whose \fcharset names a code page of their own.
  std::vector<std::pair<long long, int>> FontCodePages;
  std::vector<int> Colors;
  // -1 means the component is unset. An entry with none set becomes -1 (the automatic colour).
  int Red = -1, Green = -1, Blue = -1;
};

void TReader::AppendToFontName(char32_t c) {
  // Names are capped at 256 bytes.
  if (TableName.size() < 256) AppendUtf8(TableName, c);
}

bool TReader::TableChar(char32_t c) {
  const TTable table = Groups.back().Table;
  if (table == tbFonts) {
    if (c != U';') {
      AppendToFontName(c);
    } else {
      // Trims spaces from both ends of the name before it is stored.
      while (!TableName.empty() && TableName.back() == ' ')
        TableName.pop_back();
      TableName.erase(0, TableName.find_first_not_of(' ') == std::string::npos
                             ? TableName.size()
                             : TableName.find_first_not_of(' '));
      // At most 4096 fonts are kept. The \fcharset code page is stored only when it is known.
      if (TableFont >= 0 && FontNames.size() < 4096) {
        FontNames.emplace_back(TableFont, TableName);
        if (TableCodePage != 0) FontCodePages.emplace_back(TableFont, TableCodePage);
      }
      TableName.clear();
    }
    return true;
  }
  if (table == tbColors) {
    if (c == U';' && Colors.size() < 4096) {
      const bool none = Red < 0 && Green < 0 && Blue < 0;
      // Packed as 0x00BBGGRR: \red255\green128\blue0 gives 255 | 128<<8 = 0x80FF. A missing
      // component counts as 0 once any other is set.
      Colors.push_back(none ? -1 : std::max(Red, 0) | std::max(Green, 0) << 8 | std::max(Blue, 0) << 16);
      Red = Green = Blue = -1;
    }
    return true;
  }
  return false;
}

int TReader::FontOf(long long number) {
  // The default font maps to -1. Other fonts are added to Out.Fonts in order of first use and
  // shared by name: if \f1 and \f2 are both "Times", both resolve to the same index.
  if (number == DefaultFont) return -1;
  const auto named =
      std::find_if(FontNames.begin(), FontNames.end(), [number](const auto& f) { return f.first == number; });
  if (named == FontNames.end()) return -1;
  auto& fonts = Out.Fonts;
  const auto used = std::find(fonts.begin(), fonts.end(), named->second);
  if (used != fonts.end()) return static_cast<int>(used - fonts.begin());
  fonts.push_back(named->second);
  return static_cast<int>(fonts.size()) - 1;
}

int TReader::FontCodePage(const TGroup& g) const {
  // A group with no \f uses the default font's code page. 0 means the document's code page.
  const long long number = g.FontNumber >= 0 ? g.FontNumber : DefaultFont;
  const auto font = std::find_if(FontCodePages.begin(), FontCodePages.end(),
                                 [number](const auto& f) { return f.first == number; });
  return font == FontCodePages.end() ? 0 : font->second;
}

void TReader::FlushBytes() {
  // Font-name bytes decode with the code page of the table font being read.
  if (!NameBytes.empty()) {
    const std::string name = DecodeBytes(NameBytes, TableCodePage != 0 ? TableCodePage : CodePage);
    NameBytes.clear();
    for (std::size_t i = 0; i < name.size();)
      AppendToFontName(Utf8Next(name, i));
  }
  if (Bytes.empty()) return;
  // The run decodes with the code page, offset and format recorded when its bytes arrived, not
  // with those of the group now in force.
  const std::string text = DecodeBytes(Bytes, BytesCodePage != 0 ? BytesCodePage : CodePage);
  Bytes.clear();
  Out.Text += text;
  std::size_t i = 0;
  // Adds one offset and format entry per decoded code point, keeping the arrays parallel to Text.
  while (i < text.size()) {
    Utf8Next(text, i);
    Out.Offsets.push_back(BytesOffset);
    Out.Formats.push_back(BytesFormat);
  }
}

void TReader::Emit(char32_t c) {
  // Flushing first keeps bytes gathered before this character ahead of it in the output.
  FlushBytes();
  // Only the tables read text inside a skipped group.
  if (Groups.back().Skip && Groups.back().Table == tbNone) return;
  if (HighHalf) {
    const char32_t high = HighHalf;
    HighHalf = 0;
    if (c >= 0xDC00 && c < 0xE000)
      c = 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00);
    else
      Emit(U'?');
  }
  if (c >= 0xD800 && c < 0xDC00) {
    HighHalf = c;
    return;
  }
  // A lone low half becomes '?'.
  if (c >= 0xDC00 && c < 0xE000) c = U'?';
  // Inside a table, the character feeds the font name or colour entry, not the body.
  if (TableChar(c)) return;
  AppendUtf8(Out.Text, c);
  Out.Offsets.push_back(Groups.back().Offset);
  Out.Formats.push_back(Groups.back().Format);
}

void TReader::ControlWord(std::string_view word, bool hasParam, long long param) {
  // Only pending name bytes are decoded here, so a following \f or \fcharset cannot change their
  // code page. Body bytes stay gathered; the byte lambda in Read flushes them when their format,
  // offset or code page changes.
  if (!NameBytes.empty()) FlushBytes();
  TGroup& g = Groups.back();
  if (SkippedDestination(word)) {
    g.Skip = true;
    // Any other skipped destination reads nothing. TableFont is reset so a name before the first
    // \f is dropped.
    g.Table = word == "fonttbl" ? tbFonts : word == "colortbl" ? tbColors : tbNone;
    if (g.Table == tbFonts) TableFont = -1;
  } else if (g.Table == tbFonts && word == "f") {
    TableFont = hasParam ? param : -1;
    TableCodePage = 0;
    TableName.clear();
  } else if (g.Table == tbFonts && word == "fcharset" && hasParam) {
    // An unknown charset gives 0, meaning the document's code page.
    TableCodePage = RichCharsetCodePage(static_cast<int>(std::clamp(param, -1LL, 256LL)));
  } else if (g.Table == tbColors && (word == "red" || word == "green" || word == "blue")) {
    const int v = static_cast<int>(std::clamp(param, 0LL, 255LL));
    (word == "red" ? Red : word == "green" ? Green : Blue) = v;
  } else if (word == "deff" && hasParam) {
    DefaultFont = param;
  } else if (word == "b" || word == "i" || word == "ul" || word == "ulnone") {
    const bool on = word != "ulnone" && !(hasParam && param == 0);
    (word == "b" ? g.Format.Bold : word == "i" ? g.Format.Italic : g.Format.Underline) = on;
  } else if (word == "cf") {
    const long long n = hasParam ? param : 0;
    // \cf0, a bare \cf and an index past the table all give -1. Entry 0 is whatever came before
    // the table's first ';'.
    g.Format.Color =
        n >= 0 && n < static_cast<long long>(Colors.size()) ? Colors[static_cast<std::size_t>(n)] : -1;
  } else if (word == "f" && hasParam) {
    g.Format.Font = FontOf(param);
    // The number is kept as well because Format.Font is -1 for the default font, but the code page
    // lookup needs the number.
    g.FontNumber = param;
  } else if (word == "fs") {
    // A bare \fs gives 24. The value is clamped to 0..3276.
    g.Format.Size = static_cast<int>(hasParam ? std::clamp(param, 0LL, 3276LL) : 24);
  } else if (word == "par" || word == "line" || word == "row") {
    Emit(U'\r');
    Emit(U'\n');
    // ParEnd is set only outside skipped groups. It marks the text size right after the CR LF.
    if (word == "par" && !g.Skip) ParEnd = Out.Text.size();
  } else if (word == "tab" || word == "cell") {
    Emit(U'\t');
  } else if (word == "uc" && hasParam) {
    g.UnicodeSkip = static_cast<int>(std::clamp(param, 0LL, 16LL));
  } else if (word == "u" && hasParam) {
    long long v = param < 0 ? param + 65536 : param;
    Emit(v >= 0 && v < 0x110000 ? static_cast<char32_t>(v) : U'?');
    // Set after Emit, so the next UnicodeSkip characters or bytes (the fallback text) are dropped.
    PendingSkip = g.UnicodeSkip;
  } else if (word == "ansicpg" && hasParam) {
    FlushBytes();
    // Bytes already gathered still decode with the old code page.
    CodePage = static_cast<int>(std::clamp(param, 0LL, 100000LL));
  } else if (word == "up") {
    g.Offset = static_cast<int>(hasParam ? std::clamp(param, -32000LL, 32000LL) : 6);
  } else if (word == "dn") {
    g.Offset = -static_cast<int>(hasParam ? std::clamp(param, -32000LL, 32000LL) : 6);
  } else if (word == "plain") {
    g.Offset = 0;
    g.Format = {};
  } else if (word == "emdash") {
    Emit(0x2014);
  } else if (word == "endash") {
    Emit(0x2013);
  } else if (word == "bullet") {
    Emit(0x2022);
  }
}

TRichPlainText TReader::Read() {
  std::size_t i = 0;
  const std::size_t n = R.size();
  // Handles a raw 8-bit byte or a \'hh byte. Each one counts as a fallback character while
  // PendingSkip lasts.
  auto byte = [&](char c) {
    if (PendingSkip > 0) {
      --PendingSkip;
      return;
    }
    // The bytes of a font name are decoded into the name.
    if (Groups.back().Table == tbFonts) {
      NameBytes += c;
      return;
    }
    if (Groups.back().Skip) return;
    const TGroup& g = Groups.back();
    const int codePage = FontCodePage(g);
    // A run breaks wherever offset, format or code page change, so every decoded run carries one
    // format.
    if (!Bytes.empty() &&
        (BytesOffset != g.Offset || !(BytesFormat == g.Format) || BytesCodePage != codePage))
      FlushBytes();
    BytesOffset = g.Offset;
    BytesFormat = g.Format;
    BytesCodePage = codePage;
    Bytes += c;
  };
  while (i < n) {
    const char c = R[i];
    if (c == '{') {
      FlushBytes();
      // The new group inherits everything from its parent.
      Groups.push_back(Groups.back());
      ++i;
      continue;
    }
    if (c == '}') {
      FlushBytes();
      if (Groups.size() > 1) Groups.pop_back();
      // Fallback skipping never crosses the end of a group.
      PendingSkip = 0;
      ++i;
      continue;
    }
    // Raw line breaks in RTF source are not text.
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      // A raw byte of 0x80 or above is treated like a \'hh escape.
      if (static_cast<unsigned char>(c) >= 0x80) {
        byte(c);
      } else if (PendingSkip > 0) {
        --PendingSkip;
      } else {
        Emit(static_cast<char32_t>(c));
      }
      ++i;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= n) break;
    const char s = R[i];
    // An escaped semicolon is part of a font name, not its end.
    if (s == ';' && Groups.back().Table == tbFonts) {
      FlushBytes();
      if (PendingSkip > 0)
        --PendingSkip;
      else
        AppendToFontName(U';');
      ++i;
      continue;
    }
    if (s == '\\' || s == '{' || s == '}') {
      if (PendingSkip > 0)
        --PendingSkip;
      else
        Emit(static_cast<char32_t>(s));
      ++i;
      continue;
    }
    if (s == '\'') {
      // Both digits are checked against the end of the input before they are read.
      const int hi = i + 1 < n ? HexValue(R[i + 1]) : -1;
      const int lo = i + 2 < n ? HexValue(R[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        // A truncated escape: its digits are no text.
        ++i;
        for (int k = 0; k < 2 && i < n && HexValue(R[i]) >= 0; ++k)
          ++i;
        continue;
      }
      i += 3;
      // For example, \'e9 gives byte 0xE9.
      byte(static_cast<char>(hi * 16 + lo));
      continue;
    }
    if (s == '*') {
      // \* marks an optional destination: the whole group is ignored.
      Groups.back().Skip = true;
      Groups.back().Table = tbNone; // a destination inside a table is no name
      ++i;
      continue;
    }
    if (s == '~') {
      Emit(0xA0);
      ++i;
      continue;
    }
    if (s == '\r' || s == '\n') {
      // A backslash before a line break is a paragraph mark.
      ControlWord("par", false, 0);
      ++i;
      continue;
    }
    // Any other control symbol is dropped.
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && i - start < 32 && std::isalpha(static_cast<unsigned char>(R[i])))
      ++i;
    const std::string_view word = R.substr(start, i - start);
    bool negative = false;
    long long param = 0;
    bool hasParam = false;
    if (i < n && R[i] == '-') {
      negative = true;
      ++i;
    }
    while (i < n && std::isdigit(static_cast<unsigned char>(R[i]))) {
      // The value stops growing past 100000000 so it cannot overflow, but every digit is still
      // consumed.
      if (param < 100000000LL) param = param * 10 + (R[i] - '0');
      hasParam = true;
      ++i;
    }
    if (negative) param = -param;
    // One space after a control word is its delimiter, not text.
    if (i < n && R[i] == ' ') ++i;
    PendingSkip = 0;
    ControlWord(word, hasParam, param);
  }
  FlushBytes();
  // A high half left waiting at the end of the input becomes '?'.
  if (HighHalf) {
    HighHalf = 0;
    AppendUtf8(Out.Text, U'?');
    Out.Offsets.push_back(Groups.back().Offset);
    Out.Formats.push_back(Groups.back().Format);
  }
  // The paragraph mark that ends the document ends no line of it.
  if (ParEnd != 0 && ParEnd == Out.Text.size()) {
    Out.Text.resize(Out.Text.size() - 2);
    Out.Offsets.resize(Out.Offsets.size() - 2);
    Out.Formats.resize(Out.Formats.size() - 2);
  }
  return std::move(Out);
}

// A character outside printable ASCII as \uN? (signed 16-bit, as readers expect; two halves above
// the first plane).
void AppendUnicodeWord(std::string& out, char32_t c) {
  auto word = [&out](long long v) { out += "\\u" + std::to_string(v >= 0x8000 ? v - 65536 : v) + "?"; };
  if (c < 0x10000) {
    word(c);
  } else {
    const char32_t v = c - 0x10000;
    word(0xD800 + (v >> 10));
    word(0xDC00 + (v & 0x3FF));
  }
}

// A font name in the font table: the characters that end or open a group or the name escaped.
std::string FontTableName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = Utf8Next(name, i);
    if (c == U'\\' || c == U'{' || c == U'}' || c == U';') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      AppendUnicodeWord(out, c);
    }
  }
  return out;
}

} // namespace

// Maps an RTF \fcharset number to a code page. Returns 0 when the charset is not in the table.
int RichCharsetCodePage(int charset) {
  struct TCharset {
    int Charset, CodePage;
  };
  static constexpr TCharset Charsets[] = {
      {0, 1252},   // ANSI
      {77, 10000}, // Mac Roman
      {128, 932},  // Shift-JIS
      {129, 949},  // Hangul
      {134, 936},  // GB2312
      {136, 950},  // Big5
      {161, 1253}, // Greek
      {162, 1254}, // Turkish
      {163, 1258}, // Vietnamese
      {177, 1255}, // Hebrew
      {178, 1256}, // Arabic
      {186, 1257}, // Baltic
      {204, 1251}, // Cyrillic
      {222, 874},  // Thai
      {238, 1250}, // Eastern European
      {254, 437},  // PC 437
      {255, 850},  // OEM
  };
  const auto* found = std::find_if(std::begin(Charsets), std::end(Charsets),
                                   [charset](const TCharset& c) { return c.Charset == charset; });
  return found == std::end(Charsets) ? 0 : found->CodePage;
}

// Text that does not start with {\rtf is kept as is, with offset 0 and the default format for
// every code point.
TRichPlainText RichTextRead(std::string_view rtf) {
  if (!rtf.starts_with("{\\rtf")) {
    TRichPlainText plain;
    plain.Text = std::string(rtf);
    std::size_t i = 0;
    while (i < plain.Text.size()) {
      Utf8Next(plain.Text, i);
      plain.Offsets.push_back(0);
    }
    plain.Formats.resize(plain.Offsets.size());
    return plain;
  }
  return TReader(rtf).Read();
}

std::string RichTextToPlain(std::string_view rtf) {
  if (!rtf.starts_with("{\\rtf")) return std::string(rtf);
  return RichTextRead(rtf).Text;
}

// No formats are given, so formatAt treats every character as plain.
std::string RichTextWrite(std::string_view text, const std::vector<int>& offsets) {
  TRichPlainText document;
  document.Text = std::string(text);
  document.Offsets = offsets;
  return RichTextWrite(document);
}

std::string RichTextWrite(const TRichPlainText& document) {
  const std::string_view text = document.Text;
  const std::vector<int>& offsets = document.Offsets;
  const std::vector<TRichCharFormat>& formats = document.Formats;
  const TRichCharFormat plain;
  const int fontCount = static_cast<int>(document.Fonts.size());
  // A font the document does not name is its default font.
  auto formatAt = [&](std::size_t index) {
    TRichCharFormat f = index < formats.size() ? formats[index] : plain;
    if (f.Font >= fontCount) f.Font = -1;
    return f;
  };
  // The tables hold what the characters use: fonts by their index + 1, colours in order met.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}";
  for (int f = 0; f < fontCount; ++f)
    out += "{\\f" + std::to_string(f + 1) + "\\fnil " +
           FontTableName(document.Fonts[static_cast<std::size_t>(f)]) + ";}";
  out += "}";
  std::vector<int> colors;
  // Colours appear in the order first met. The table starts with an empty entry, so colour k
  // (0-based) is written as \cf(k+1).
  for (const TRichCharFormat& f : formats)
    if (f.Color >= 0 && std::find(colors.begin(), colors.end(), f.Color) == colors.end())
      colors.push_back(f.Color);
  if (!colors.empty()) {
    out += "{\\colortbl;";
    for (int c : colors)
      out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
    out += "}";
  }
  out += "\\uc1\\pard\\f0 ";
  out.reserve(out.size() + text.size() + text.size() / 8 + 16);
  int current = 0;
  TRichCharFormat currentFormat;
  std::size_t index = 0;
  std::size_t i = 0;
  char buf[32];
  auto word = [&](const char* w, long long v) {
    // The buffer is large enough for the longest word and a 64-bit value.
    const int len = std::snprintf(buf, sizeof buf, "\\%s%lld ", w, v);
    out.append(buf, static_cast<std::size_t>(len));
  };
  while (i < text.size()) {
    char32_t c = Utf8Next(text, i);
    const int offset = index < offsets.size() ? offsets[index] : 0;
    const TRichCharFormat format = formatAt(index);
    ++index;
    // \plain also resets the vertical offset, so current goes back to 0 and the offset is written
    // again if it is not 0.
    if (!(format == currentFormat)) {
      // Every change starts from the plain format: what goes back to the default needs no word.
      out += "\\plain ";
      if (format.Bold) out += "\\b ";
      if (format.Italic) out += "\\i ";
      if (format.Underline) out += "\\ul ";
      if (format.Color >= 0)
        word("cf", 1 + (std::find(colors.begin(), colors.end(), format.Color) - colors.begin()));
      if (format.Font >= 0) word("f", format.Font + 1);
      if (format.Size > 0) word("fs", format.Size);
      currentFormat = format;
      current = 0;
    }
    if (offset != current) {
      if (offset > 0)
        word("up", offset);
      else if (offset < 0)
        word("dn", -static_cast<long long>(offset));
      else
        out += "\\up0 ";
      current = offset;
    }
    // CR LF is one paragraph mark, counted as two characters.
    if (c == U'\r' && i < text.size() && text[i] == '\n') {
      const int next = index < offsets.size() ? offsets[index] : 0;
      if (next == offset && formatAt(index) == format) {
        ++i;
        ++index;
        out += "\\par ";
        continue;
      }
    }
    if (c == U'\\' || c == U'{' || c == U'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == U'\t') {
      out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      AppendUnicodeWord(out, c);
    }
  }
  // The reader drops this final \par, so the text reads back unchanged.
  out += "\\par}";
  return out;
}
