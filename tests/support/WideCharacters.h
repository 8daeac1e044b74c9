// Characters that a text editor must count as the user sees them: one past U+FFFF (two UTF-16
// units, four bytes), a letter with a combining accent (two characters drawn as one) and a CJK
// character (three bytes). Every editor that holds text is driven through the same rows.
#pragma once

#include <string>

class TEdit;

struct TWideCharacter {
  const char* Name;
  std::string Text;           // as typed and pasted
  int Chars;                  // the characters (code points) an editor counts in it
  std::string AfterBackspace; // what one Backspace behind it leaves of it
};

inline const TWideCharacter WideCharacters[] = {
    {"an emoji", "\xF0\x9F\x98\x80", 1, ""},
    {"a combining accent", "e\xCC\x81", 2, "e"},
    {"a CJK character", "\xE4\xB8\xAD", 1, ""},
};

// Drives an editor that holds "a" + the character, focused, with the caret at the end, with the
// user's keys: types "x" behind it, selects it with Shift+Right and types "y" over it, pastes it
// at the end, takes its last character back with Backspace, selects all with Shift+Home and types
// the character at the end; the text, caret and selection are checked after each step. The editor
// is left holding "ayx" + what Backspace left of the character + the character, the caret at the
// end.
void CheckWideCharacterEditing(TEdit& Editor, const TWideCharacter& C);

// Types one character at the end of the editor's text: whether it went in.
bool TypedAtEnd(TEdit& Editor);
