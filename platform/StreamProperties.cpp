/*
 * Reads the named properties of a component image through typed getters and writes a font back
 * under the same "<Name>.<part>" keys that Font reads. Each getter calls Find, which counts a
 * found name in FTaken, returns nullopt when the name is absent, and calls InvalidStream
 * (EReadError) when the stored value is of the wrong kind. The constructor refuses a name given
 * twice. Done, called after the getters, compares the number of successful lookups with the number
 * of properties.
 */
#include "platform/StreamProperties.h"

#include "platform/ColorNames.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// The character sets by the names the runtime writes for them.
constexpr std::array<std::pair<std::string_view, int>, 19> kCharsets{{{"ANSI_CHARSET", 0},
                                                                      {"DEFAULT_CHARSET", 1},
                                                                      {"SYMBOL_CHARSET", 2},
                                                                      {"MAC_CHARSET", 77},
                                                                      {"SHIFTJIS_CHARSET", 128},
                                                                      {"HANGEUL_CHARSET", 129},
                                                                      {"JOHAB_CHARSET", 130},
                                                                      {"GB2312_CHARSET", 134},
                                                                      {"CHINESEBIG5_CHARSET", 136},
                                                                      {"GREEK_CHARSET", 161},
                                                                      {"TURKISH_CHARSET", 162},
                                                                      {"VIETNAMESE_CHARSET", 163},
                                                                      {"HEBREW_CHARSET", 177},
                                                                      {"ARABIC_CHARSET", 178},
                                                                      {"BALTIC_CHARSET", 186},
                                                                      {"RUSSIAN_CHARSET", 204},
                                                                      {"THAI_CHARSET", 222},
                                                                      {"EASTEUROPE_CHARSET", 238},
                                                                      {"OEM_CHARSET", 255}}};

} // namespace

// Linear search by number. A number the table lacks, such as 3, gives an empty view, and WriteFont
// then writes the number itself.
std::string_view CharsetIdent(int Charset) {
  const auto known =
      std::find_if(kCharsets.begin(), kCharsets.end(), [&](const auto& c) { return c.second == Charset; });
  return known != kCharsets.end() ? known->first : std::string_view();
}

// Always throws. The header marks it [[noreturn]], which lets Float end after calling it without a
// return.
void InvalidStream() {
  throw EReadError("Invalid stream format");
}

TStreamProperties::TStreamProperties(std::vector<TStreamProperty> Properties)
    : FProperties(std::move(Properties)) {
  // The views point into FProperties after the move, so they stay valid for the loop. The first
  // repeated name throws.
  std::set<std::string_view> seen;
  for (const TStreamProperty& p : FProperties)
    if (!seen.insert(p.Name).second) InvalidStream();
}

// A name looked up twice counts twice, so each name should be asked for only once for this count
// to mean that every property was taken.
void TStreamProperties::Done() const {
  if (FTaken != FProperties.size()) InvalidStream();
}

// Linear search that stops at the first match. The name is counted even when the caller then
// throws over its kind. The pointer stays valid while FProperties is unchanged.
const TStreamValue* TStreamProperties::Find(std::string_view Name) {
  for (const TStreamProperty& p : FProperties)
    if (p.Name == Name) {
      ++FTaken;
      return &p.Value;
    }
  return nullptr;
}

std::optional<std::int64_t> TStreamProperties::Int(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (!v->IsInteger()) InvalidStream();
  return v->Int;
}

std::optional<bool> TStreamProperties::Bool(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (!v->IsBoolean()) InvalidStream();
  return v->Type == vaTrue;
}

// An integer is accepted too, so a stored 12 reads as 12.0.
std::optional<double> TStreamProperties::Float(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type == vaExtended) return v->Float;
  if (v->IsInteger()) return static_cast<double>(v->Int);
  InvalidStream();
}

std::optional<std::string> TStreamProperties::Text(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (!v->IsString()) InvalidStream();
  return v->Text;
}

// The bytes of a binary value are held in Text.
std::optional<std::string> TStreamProperties::Binary(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaBinary) InvalidStream();
  return v->Text;
}

// An integer is taken as the colour value itself. Any other value must be an identifier that
// IdentToColor knows.
std::optional<TColor> TStreamProperties::Color(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  TColor c = 0;
  if (v->IsInteger()) return static_cast<TColor>(v->Int);
  if (v->Type != vaIdent || !IdentToColor(v->Text, c)) InvalidStream();
  return c;
}

// Each member's index in Names becomes its bit. With FontStyleNames, the members fsItalic and
// fsStrikeOut give 2 | 8 = 10. An unknown member throws, and a repeated one sets the same bit
// again.
std::optional<unsigned> TStreamProperties::Set(std::string_view Name,
                                               const std::vector<std::string_view>& Names) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaSet) InvalidStream();
  unsigned bits = 0;
  for (const std::string& name : v->Names) {
    const auto it = std::find(Names.begin(), Names.end(), name);
    if (it == Names.end()) InvalidStream();
    bits |= 1u << (it - Names.begin());
  }
  return bits;
}

std::optional<TFontStyles> TStreamProperties::FontStyles(std::string_view Name) {
  // The bit order follows FontStyleNames, with fsBold as bit 0.
  return Set(Name, {FontStyleNames.begin(), FontStyleNames.end()});
}

std::optional<int> TStreamProperties::Charset(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  // An integer outside 0 .. 255, such as 300, matches no table entry, because entries match only
  // an identifier, so it throws. "GREEK_CHARSET" gives 161.
  if (v->IsInteger() && v->Int >= 0 && v->Int <= 255) return static_cast<int>(v->Int);
  const auto known = std::find_if(kCharsets.begin(), kCharsets.end(),
                                  [&](const auto& c) { return v->Type == vaIdent && c.first == v->Text; });
  if (known == kCharsets.end()) InvalidStream();
  return known->second;
}

std::optional<std::vector<std::string>> TStreamProperties::Strings(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaList) InvalidStream();
  std::vector<std::string> items;
  // A single item that is not a string rejects the whole list.
  for (const TStreamValue& item : v->Items) {
    if (!item.IsString()) InvalidStream();
    items.push_back(item.Text);
  }
  return items;
}

void WriteFont(TComponentWriter& W, std::string_view Name, const TFont& F) {
  const std::string n(Name);
  // Charset and Color are written as identifiers where one exists, and as numbers otherwise.
  if (const std::string_view ident = CharsetIdent(F.Charset()); !ident.empty())
    W.WriteIdent(n + ".Charset", ident);
  else
    W.WriteInteger(n + ".Charset", F.Charset());
  if (const std::string_view ident = ColorToIdent(F.Color()); !ident.empty())
    W.WriteIdent(n + ".Color", ident);
  else
    W.WriteInteger(n + ".Color", static_cast<std::int32_t>(F.Color()));
  W.WriteInteger(n + ".Height", F.Height());
  W.WriteString(n + ".Name", F.Name());
  // Pitch is left out at fpDefault, so reading the font back leaves the target's pitch as it was.
  if (F.Pitch() != fpDefault) W.WriteIdent(n + ".Pitch", EnumName(F.Pitch()));
  std::vector<std::string> styles;
  for (std::size_t i = 0; i < FontStyleNames.size(); ++i)
    if (F.Style() & (1u << i)) styles.emplace_back(FontStyleNames[i]);
  // Style is written even when the set is empty.
  W.WriteSet(n + ".Style", styles);
}

bool TStreamProperties::Font(std::string_view Name, TFont& F) {
  const std::string n(Name);
  // The count before the parts: any part found raises FTaken, which gives the result. A missing
  // part leaves that part of F unchanged.
  const std::size_t taken = FTaken;
  if (auto v = Charset(n + ".Charset")) F.SetCharset(*v);
  if (auto v = Color(n + ".Color")) F.SetColor(*v);
  // A height outside -10000 .. 10000 throws through CheckedInt.
  if (auto v = Int(n + ".Height")) F.SetHeight(CheckedInt(v, -10000, 10000));
  if (auto v = Text(n + ".Name")) F.SetName(*v);
  if (auto v = Enum<TFontPitch>(n + ".Pitch")) F.SetPitch(*v);
  if (auto v = FontStyles(n + ".Style")) F.SetStyle(*v);
  return FTaken != taken;
}

int CheckedInt(std::optional<std::int64_t> v, std::int64_t lo, std::int64_t hi) {
  // A missing value throws as well. The default bounds keep the cast to int from overflowing.
  if (!v || *v < lo || *v > hi) InvalidStream();
  return static_cast<int>(*v);
}
