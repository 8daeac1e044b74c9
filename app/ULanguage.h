// The numbered text table: built-in English texts, replaced by number from the chosen language file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int Lang_Text_Count = 6300;

// Texts by number. A built-in text becomes a string only when first read: a start-up shows a few
// hundred of them, and copying them all cost an allocation each. The texts a language file sets
// keep their characters in one block of the table's own, made afresh at every file, so a load
// writes one run of memory however scattered the heap around it is.
class TLangTable {
public:
  TLangTable() = default;
  TLangTable(TLangTable&&) = default;
  TLangTable& operator=(TLangTable&&) = default;
  TLangTable(const TLangTable&) = delete; // its slots point into its own strings and block
  TLangTable& operator=(const TLangTable&) = delete;

  std::size_t size() const { return FSlots.size(); }
  bool empty() const { return FSlots.empty(); }
  void clear();
  // Slot n (below size()); the string stays the slot's until the table is cleared or resized. It
  // holds the slot's text as read here: a text set later is copied into it at its next read.
  std::string& operator[](std::size_t n);
  // Slot n (below size()) as it reads, without making it a string; valid until the slot changes or
  // a language file is applied.
  std::string_view View(std::size_t n) const;
  // Slot n (below size()) set to `text` at once.
  void Set(std::size_t n, std::string_view text);

  // `count` slots, and slot n, holding a static text, made into a string when first read.
  void FillBuiltIn(std::size_t count, std::string_view text);
  void SetBuiltIn(std::size_t n, std::string_view text) { FSlots[n].Waiting = Waiting(text); }

  // Many texts set at once (one language file), copied into a new block of the table's; the texts
  // of its own that the load leaves follow them as it ends, and the old block's room serves the next.
  class TLoad {
  public:
    // `room`: about as many characters as the load sets (more are taken too).
    TLoad(TLangTable& table, std::size_t room);
    ~TLoad();
    TLoad(const TLoad&) = delete;
    TLoad& operator=(const TLoad&) = delete;
    // Slot n (below size()) set to `text`, which lies outside the table.
    void Set(std::size_t n, std::string_view text);

  private:
    TLangTable& FTable;
  };

private:
  struct TSlot {
    // The text to copy into the string at the next read (static or in the block); data() null if none.
    std::string_view Waiting;
    std::string* Made = nullptr;
  };
  static std::string_view Waiting(std::string_view text) {
    return text.data() ? text : std::string_view("", 0);
  }
  // A new table: `count` slots waiting for `text` (none if its data() is null).
  void Resize(std::size_t count, std::string_view text);
  std::string& Made(TSlot& slot);
  // `text` copied to the end of `block`; the slots whose texts lie in it follow it when it grows.
  std::string_view Append(std::vector<char>& block, std::string_view text);
  void SetWaiting(std::vector<char>& block, std::size_t n, std::string_view text);

  std::vector<TSlot> FSlots;
  // At most one string per slot, room kept for all of them, so a slot's string never moves.
  std::vector<std::string> FMade;
  // The characters of the texts set (not built in), and the block the next load fills; neither
  // ever grows under its slots' texts (Append moves them along).
  std::vector<char> FBlock, FNext;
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
