/*
 * Reads a component's named properties, as parsed from a stream, with a check on each value's
 * type. Each typed reader finds the name and returns nullopt when it is absent. A value of the
 * wrong type throws EReadError. The constructor rejects duplicate names. Each found lookup counts,
 * and Done then requires the count to reach the number of properties, so properties that were
 * never read make the stream fail. All reads come first, then Done.
 */
#include "grid/StreamProperties.h"

#include "grid/GridBinStream.h"
#include "platform/ColorNames.h"

#include <algorithm>
#include <set>

void InvalidStream() {
  throw EReadError("Invalid stream format");
}

TStreamProperties::TStreamProperties(std::vector<TStreamProperty> Properties)
    : FProperties(std::move(Properties)) {
  // The views point into FProperties' own names, which stay alive for the whole check.
  std::set<std::string_view> seen;
  for (const TStreamProperty& p : FProperties)
    if (!seen.insert(p.Name).second) InvalidStream();
}

void TStreamProperties::Done() const {
  if (FTaken != FProperties.size()) InvalidStream();
}

const TStreamValue* TStreamProperties::Find(std::string_view Name) {
  for (const TStreamProperty& p : FProperties)
    if (p.Name == Name) {
      // FTaken counts lookups, not names: reading one name twice counts it twice.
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
  // A boolean is held in the value's type, vaTrue or vaFalse, not in a payload.
  return v->Type == vaTrue;
}

std::optional<double> TStreamProperties::Float(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type == vaExtended) return v->Float;
  // An integer is also accepted as a float and widened.
  if (v->IsInteger()) return static_cast<double>(v->Int);
  InvalidStream();
}

std::optional<std::string> TStreamProperties::Text(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (!v->IsString()) InvalidStream();
  return v->Text;
}

std::optional<std::string> TStreamProperties::Binary(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaBinary) InvalidStream();
  return v->Text;
}

std::optional<TColor> TStreamProperties::Color(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  TColor c = 0;
  if (v->IsInteger()) return static_cast<TColor>(v->Int);
  // A colour is either a number or an identifier that IdentToColor resolves; any other value
  // throws.
  if (v->Type != vaIdent || !IdentToColor(v->Text, c)) InvalidStream();
  return c;
}

std::optional<unsigned> TStreamProperties::Set(std::string_view Name,
                                               const std::vector<std::string_view>& Names) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaSet) InvalidStream();
  unsigned bits = 0;
  for (const std::string& name : v->Names) {
    const auto it = std::find(Names.begin(), Names.end(), name);
    if (it == Names.end()) InvalidStream();
    // The bit index is the name's position in Names. With Names {A, B, C}, the set [A, C] gives
    // 0b101, which is 5. An unknown name throws.
    bits |= 1u << (it - Names.begin());
  }
  return bits;
}

std::optional<TFontStyles> TStreamProperties::FontStyles(std::string_view Name) {
  // The bits follow the order of FontStyleNames.
  return Set(Name, {FontStyleNames.begin(), FontStyleNames.end()});
}

std::optional<std::vector<std::string>> TStreamProperties::Strings(std::string_view Name) {
  const TStreamValue* v = Find(Name);
  if (!v) return std::nullopt;
  if (v->Type != vaList) InvalidStream();
  std::vector<std::string> items;
  for (const TStreamValue& item : v->Items) {
    if (!item.IsString()) InvalidStream();
    items.push_back(item.Text);
  }
  return items;
}

int CheckedInt(std::optional<std::int64_t> v, std::int64_t lo, std::int64_t hi) {
  // An absent value counts as invalid too. The bounds are inclusive: with lo 0 and hi 255, 255
  // passes and 256 throws.
  if (!v || *v < lo || *v > hi) InvalidStream();
  return static_cast<int>(*v);
}
