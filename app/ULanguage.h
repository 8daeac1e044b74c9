// The numbered text table: built-in English texts, replaced by number from the chosen language file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int Lang_Text_Count = 6300;

// Texts by number. A built-in text becomes a string only when first read: a start-up shows a few
// hundred of them, and copying them all cost an allocation each.
class TLangTable {
public:
  std::size_t size() const { return FSlots.size(); }
  bool empty() const { return FSlots.empty(); }
  void clear();
  // Slot n (below size()); the string stays the slot's until the table is cleared or resized, and
  // what is written there stays until the slot is set again.
  std::string& operator[](std::size_t n);
  // Slot n (below size()) as it reads, without making it a string; valid until the slot changes.
  std::string_view View(std::size_t n) const;
  // Slot n (below size()) set to `text` at once.
  void Set(std::size_t n, std::string_view text);

  // `count` slots, and slot n, holding a static text, made into a string when first read.
  void FillBuiltIn(std::size_t count, std::string_view text);
  void SetBuiltIn(std::size_t n, std::string_view text) { FSlots[n].Waiting = Waiting(text); }

private:
  struct TSlot {
    std::string_view Waiting; // the static text to copy at the next read; data() null if none
    std::string* Made = nullptr;
  };
  static std::string_view Waiting(std::string_view text) {
    return text.data() ? text : std::string_view("", 0);
  }
  // A new table: `count` slots waiting for `text` (none if its data() is null).
  void Resize(std::size_t count, std::string_view text);
  std::string& Made(TSlot& slot);

  std::vector<TSlot> FSlots;
  // At most one string per slot, room kept for all of them, so a slot's string never moves.
  std::vector<std::string> FMade;
};

// Text n of the current language (UTF-8); Lang_Text_Count slots once loaded.
extern TLangTable Lang_Texts;

// Text n, or an empty text for a number outside the table.
const std::string& Lang_Text(int n);
// The same text for a setter that copies it at once: a text nobody reads as a string (most hints)
// is never made into one.
std::string_view Lang_View(int n);

// Fills the table with the built-in texts: every spare slot holds one blank, slot 2592 the empty text.
void Load_Default_Texts();
// Applies one language file on top of the table. False (table unchanged) when it cannot be read.
bool Load_Lng_File(const std::string& path);
// The built-in texts, then the file of Language_Name in Language_Dir; when that file is missing, or
// the name would leave the folder, Language_Name becomes "English" and English.lng is applied if present.
void Load_Language();
