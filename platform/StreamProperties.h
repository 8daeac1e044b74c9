// The published properties of one component image (or of one collection item in it), taken by
// name: a value of the wrong kind, a name given twice or one nobody asked for is no stream of
// ours, and raises EReadError "Invalid stream format".
#pragma once

#include "platform/ComponentStream.h"
#include "platform/EnumNames.h"
#include "platform/Streams.h"
#include "platform/ui/Graphics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

VELMARIC_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed");
// A font style set by its bits, fsBold first.
inline constexpr std::array<const char*, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline",
                                                           "fsStrikeOut"};

// The identifier the runtime writes for a character set; empty for a number it has no name for.
std::string_view CharsetIdent(int Charset);

[[noreturn]] void InvalidStream();

// A font stored whole, every part under "<Name>.<part>": where a new font's value is not the
// default (it follows another font), no part can be left out.
void WriteFont(TComponentWriter& W, std::string_view Name, const TFont& F);

class TStreamProperties {
public:
  explicit TStreamProperties(std::vector<TStreamProperty> Properties);
  // Every property was asked for.
  void Done() const;
  const TStreamValue* Find(std::string_view Name);
  std::optional<std::int64_t> Int(std::string_view Name);
  std::optional<bool> Bool(std::string_view Name);
  std::optional<double> Float(std::string_view Name);
  std::optional<std::string> Text(std::string_view Name);
  std::optional<std::string> Binary(std::string_view Name);
  // An enumeration value by its identifier (the type's VELMARIC_ENUM_NAMES).
  template <class E> std::optional<E> Enum(std::string_view Name) {
    const TStreamValue* v = Find(Name);
    if (!v) return std::nullopt;
    E value{};
    if (v->Type != vaIdent || !EnumValue<E>(v->Text, value)) InvalidStream();
    return value;
  }
  std::optional<TColor> Color(std::string_view Name);
  std::optional<TFontStyles> FontStyles(std::string_view Name);
  // A character set by its identifier or as a number 0 .. 255.
  std::optional<int> Charset(std::string_view Name);
  // A set's member names, each one of Names; bit i for Names[i].
  std::optional<unsigned> Set(std::string_view Name, const std::vector<std::string_view>& Names);
  std::optional<std::vector<std::string>> Strings(std::string_view Name);
  // The parts of the font Name the image holds, set in F; whether it holds any.
  bool Font(std::string_view Name, TFont& F);
  const std::vector<TStreamProperty>& Properties() const { return FProperties; }

private:
  std::vector<TStreamProperty> FProperties;
  std::size_t FTaken = 0;
};

// An integer within lo .. hi; anything else (also none) is no stream of ours.
int CheckedInt(std::optional<std::int64_t> v, std::int64_t lo = INT32_MIN, std::int64_t hi = INT32_MAX);
