/*
 * Completes the text typed before the caret from the first item whose start matches it character
 * for character. The match is case-sensitive, or compares locale upper case otherwise. The result
 * keeps the typed characters and selects the added remainder. The TStrings form copies the list
 * and uses the vector form.
 */
#include "grid/LookupCompletion.h"

#include "platform/Collate.h"
#include "platform/StringList.h"
#include "platform/TextPositions.h"

namespace {
// The completion takes at most this many characters of the item.
constexpr int MaxCompletion = 255;
} // namespace

std::optional<TLookupCompletion> CompleteFromItems(const TStrings& Items, const std::string& Text, int Caret,
                                                   bool CaseSensitive) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(Items.Count()));
  for (int i = 0; i < Items.Count(); ++i)
    items.push_back(Items[i]);
  return CompleteFromItems(items, Text, Caret, CaseSensitive);
}

std::optional<TLookupCompletion> CompleteFromItems(const std::vector<std::string>& Items,
                                                   const std::string& Text, int Caret, bool CaseSensitive) {
  const std::string prefix = Text.substr(0, UnitsOfChars(Text, Caret));
  // An empty prefix, whether from an empty text or a caret at 0, offers no completion.
  if (prefix.empty()) return std::nullopt;
  const std::string key = CaseSensitive ? prefix : LocaleUpperCase(prefix);
  const int typed = CharCount(prefix);
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const std::string& item = Items[i];
    const std::string head = item.substr(0, UnitsOfChars(item, typed));
    if ((CaseSensitive ? head : LocaleUpperCase(head)) != key) continue;
    const std::string rest = item.substr(head.size());
    TLookupCompletion c;
    // Typed "ab" against "Abcdef", case-insensitive, gives "abcdef" with SelStart 2 and SelLength
    // 4; the typed case is kept.
    c.Text = prefix + rest.substr(0, UnitsOfChars(rest, MaxCompletion));
    c.Index = static_cast<int>(i);
    c.SelStart = typed;
    c.SelLength = CharCount(c.Text) - typed;
    return c;
  }
  return std::nullopt;
}
