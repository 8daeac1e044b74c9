#include "app/ULanguage.h"

#include "app/DefaultTexts.h"
#include "app/UComon.h"
#include "app/Windows.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <functional>
#include <string_view>
#include <vector>

TLangTable Lang_Texts;

namespace {

constexpr int Empty_Text_Slot = 2592;
constexpr std::string_view Comment_Mark = "/#/";
constexpr std::string_view Pilcrow = "\xC2\xB6"; // U+00B6 in UTF-8

[[gnu::always_inline]] inline bool IsBlankOrControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7F;
}

[[gnu::always_inline]] inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back()))
    s.remove_suffix(1);
  return s;
}

// A decimal integer and nothing else; false for anything else, including overflow.
bool ParseTextNumber(std::string_view s, int& number) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
  return ec == std::errc() && end == s.data() + s.size();
}

void ApplyLine(TLangTable::TLoad& load, std::string_view line) {
  line = Trim(line);
  if (!line.starts_with("STR")) return;
  line.remove_prefix(3);
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  int number = 0;
  if (!ParseTextNumber(Trim(line.substr(0, equals)), number)) return;
  if (number < 0 || number >= Lang_Text_Count) return;

  std::string_view value = Trim(line.substr(equals + 1));
  if (const std::size_t comment = value.find(Comment_Mark); comment != std::string_view::npos)
    value = Trim(value.substr(0, comment));
  if (value.empty()) return;
  // Pilcrows quote a text so that its leading and trailing blanks survive: an opening one is
  // dropped, and the value ends before the next one, quoted or not.
  if (value.starts_with(Pilcrow)) value.remove_prefix(Pilcrow.size());
  if (const std::size_t close = value.find(Pilcrow); close != std::string_view::npos)
    value = value.substr(0, close);
  load.Set(static_cast<std::size_t>(number), value);
}

// The first CR or LF, or the end; sixteen bytes at a time where the processor allows.
[[gnu::always_inline]] inline std::size_t FindLineEnd(std::string_view s) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= s.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  for (; i < s.size(); ++i)
    if (s[i] == '\r' || s[i] == '\n') return i;
  return s.size();
}

#if defined(__x86_64__)
// The same search in the AVX encoding. Once Qt's painting and text code have left the upper halves
// of the vector registers in use (as they do for the rest of the run), every instruction in the
// SSE2 encoding pays for it, and the search took four times as long.
[[gnu::target("avx2")]] std::size_t FindLineEndAvx(std::string_view s) {
  return FindLineEnd(s);
}

std::size_t LineEnd(std::string_view s) {
  static const bool avx = __builtin_cpu_supports("avx2");
  return avx ? FindLineEndAvx(s) : FindLineEnd(s);
}
#else
std::size_t LineEnd(std::string_view s) {
  return FindLineEnd(s);
}
#endif

// A text of `block`'s characters (the empty text lies in none).
bool LiesIn(const std::vector<char>& block, std::string_view text) {
  return !text.empty() && std::less_equal<const char*>()(block.data(), text.data()) &&
         std::less<const char*>()(text.data(), block.data() + block.size());
}

} // namespace

void TLangTable::clear() {
  FSlots.clear();
  FMade.clear();
  FBlock = {};
  FNext = {};
}

void TLangTable::Resize(std::size_t count, std::string_view text) {
  clear();
  FMade.reserve(count);
  FSlots.assign(count, TSlot{text, nullptr});
}

std::string& TLangTable::Made(TSlot& slot) {
  if (!slot.Made) slot.Made = &FMade.emplace_back();
  return *slot.Made;
}

std::string& TLangTable::operator[](std::size_t n) {
  TSlot& slot = FSlots[n];
  std::string& text = Made(slot);
  if (slot.Waiting.data()) {
    text.assign(slot.Waiting); // keeps its room
    slot.Waiting = {};
  }
  return text;
}

std::string_view TLangTable::View(std::size_t n) const {
  const TSlot& slot = FSlots[n];
  if (slot.Waiting.data()) return slot.Waiting;
  return slot.Made ? std::string_view(*slot.Made) : std::string_view();
}

void TLangTable::Set(std::size_t n, std::string_view text) {
  TSlot& slot = FSlots[n];
  slot.Waiting = {};
  Made(slot).assign(text); // keeps its room
}

std::string_view TLangTable::Append(std::vector<char>& block, std::string_view text) {
  if (block.capacity() - block.size() < text.size()) {
    std::vector<char> grown;
    grown.reserve(std::max(block.capacity() * 2, block.size() + text.size()));
    grown.insert(grown.end(), block.begin(), block.end());
    for (TSlot& slot : FSlots)
      if (LiesIn(block, slot.Waiting))
        slot.Waiting = {grown.data() + (slot.Waiting.data() - block.data()), slot.Waiting.size()};
    block = std::move(grown);
  }
  const std::size_t at = block.size();
  block.insert(block.end(), text.begin(), text.end());
  return {block.data() + at, text.size()};
}

void TLangTable::SetWaiting(std::vector<char>& block, std::size_t n, std::string_view text) {
  FSlots[n].Waiting = text.empty() ? std::string_view("", 0) : Append(block, text);
}

TLangTable::TLoad::TLoad(TLangTable& table, std::size_t room) : FTable(table) {
  FTable.FNext.clear();
  FTable.FNext.reserve(room);
}

void TLangTable::TLoad::Set(std::size_t n, std::string_view text) {
  FTable.SetWaiting(FTable.FNext, n, text);
}

TLangTable::TLoad::~TLoad() {
  // The texts of the old block that this load left move over; the old block's room serves the next.
  for (std::size_t n = 0; n < FTable.FSlots.size(); ++n)
    if (const std::string_view text = FTable.FSlots[n].Waiting; LiesIn(FTable.FBlock, text))
      FTable.SetWaiting(FTable.FNext, n, text);
  std::swap(FTable.FBlock, FTable.FNext);
  FTable.FNext.clear();
}

void TLangTable::FillBuiltIn(std::size_t count, std::string_view text) {
  if (FSlots.size() != count) return Resize(count, Waiting(text));
  for (TSlot& slot : FSlots)
    slot.Waiting = Waiting(text);
  FBlock.clear(); // no slot reads from it now; its room stays
}

const std::string& Lang_Text(int n) {
  static const std::string None;
  if (n < 0 || static_cast<std::size_t>(n) >= Lang_Texts.size()) return None;
  return Lang_Texts[static_cast<std::size_t>(n)];
}

std::string_view Lang_View(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= Lang_Texts.size()) return {};
  return Lang_Texts.View(static_cast<std::size_t>(n));
}

void Load_Default_Texts() {
  Lang_Texts.FillBuiltIn(Lang_Text_Count, " ");
  Lang_Texts.SetBuiltIn(Empty_Text_Slot, std::string_view("", 0));
  for (const TTextBlock& block : DefaultTextBlocks())
    for (const TDefaultText& text : block)
      if (text.Number >= 0 && text.Number < Lang_Text_Count)
        Lang_Texts.SetBuiltIn(static_cast<std::size_t>(text.Number), text.Text);
}

bool Load_Lng_File(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  if (Lang_Texts.size() != static_cast<std::size_t>(Lang_Text_Count)) Load_Default_Texts();
  // A UTF-8 file without a byte-order mark is read where it lies; anything else is decoded first.
  std::string decoded;
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF") && IsValidUtf8(text.substr(3))) {
    text.remove_prefix(3);
  } else if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
             text.starts_with("\xFE\xFF") || !IsValidUtf8(text)) {
    decoded = DecodeTextFile(bytes);
    text = decoded;
  }
  // Lines end at LF, CR or CR LF. The texts go into the table's next block as they are set, those of
  // its own that the file leaves follow as the load ends.
  TLangTable::TLoad load(Lang_Texts, text.size());
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = start + LineEnd(text.substr(start));
    ApplyLine(load, text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return true;
}

void Load_Language() {
  // The windows not made yet would have been made at start-up, with the texts in force until now.
  Create_Waiting_Windows();
  Load_Default_Texts();
  if (IsSafeFileName(Language_Name)) {
    const std::string file = JoinPath(Language_Dir, Language_Name + ".lng");
    if (FileExists(file)) {
      Load_Lng_File(file);
      return;
    }
    if (Language_Name == Default_Language_Name) return; // English.lng was just looked for
  }
  Language_Name = Default_Language_Name;
  const std::string english = JoinPath(Language_Dir, std::string(Default_Language_Name) + ".lng");
  if (FileExists(english)) Load_Lng_File(english);
}
