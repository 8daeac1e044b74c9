/*
 * Decides, by editor kind, what a typed key or a pasted text does to a cell editor's text and
 * selection. FilterEditChar gives the verdict (accept, drop or beep) and the key that goes in.
 * TypeEditChar applies that verdict to a TEditState, replacing the selection or deleting before
 * the caret. PasteEditText first normalises line breaks through PastedEditText, then splices the
 * text in and tests the whole result by length and kind. TEditState counts bytes, while the editor
 * counts characters; EditStateOf and CharSelectionOf convert between the two.
 */
#include "grid/InplaceEditFilter.h"

#include "controls/ProUtilNumbers.h"
#include "controls/ProUtilText.h"
#include "platform/TextPositions.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

// Backspace, Tab, Enter and Esc pass every numeric filter.
bool IsControlKey(char Key) {
  return Key == 8 || Key == 9 || Key == 13 || Key == 27;
}

bool IsDigit(char Key) {
  return Key >= '0' && Key <= '9';
}

// Start is clamped into the text and substr clips the length at the end: "12.5" with SelStart 2
// and SelLength 5 gives ".5".
std::string Selected(const TEditState& S) {
  const auto start = static_cast<std::size_t>(std::clamp(S.SelStart, 0, static_cast<int>(S.Text.size())));
  return S.Text.substr(start, static_cast<std::size_t>(std::max(0, S.SelLength)));
}

// Going through unsigned char keeps bytes above 127 from reaching toupper as negative values.
char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Upper(std::string s) {
  for (char& c : s)
    c = Upper(c);
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s)
    c = Lower(c);
  return s;
}

// A non-empty list decides alone; only an empty list falls back to the byte's bit in the set.
bool InValidChars(const TEditCharRules& R, char Key) {
  if (!R.ValidChars.empty()) return R.ValidChars.find(Key) != std::string::npos;
  return R.ValidCharSet.test(static_cast<unsigned char>(Key));
}

} // namespace

// The end is converted as its own character position and the start subtracted, so a selected
// multi-byte character counts all its bytes. A negative length counts as 0.
TEditState EditStateOf(std::string Text, int SelStart, int SelLength) {
  TEditState s;
  s.Text = std::move(Text);
  s.SelStart = static_cast<int>(UnitsOfChars(s.Text, SelStart));
  s.SelLength = static_cast<int>(UnitsOfChars(s.Text, SelStart + std::max(0, SelLength))) - s.SelStart;
  return s;
}

TCharSelection CharSelectionOf(const TEditState& State) {
  const auto at = [&State](int bytes) {
    return CharsOfUnits(State.Text, static_cast<std::size_t>(std::max(0, bytes)));
  };
  const int start = at(State.SelStart);
  return {start, at(State.SelStart + std::max(0, State.SelLength)) - start};
}

TEditCharResult FilterEditChar(const TEditCharRules& R, const TEditState& S, char Key, bool Ctrl) {
  TEditCharResult res;
  res.Key = Key;
  // This looks at the whole text, including a minus inside the selection.
  const bool hasMinus = S.Text.find('-') != std::string::npos;
  switch (R.Kind) {
  case edNormal:
  case edPassword:
    return res;
  case edNumeric:
    // A minus is accepted only at the very start of a text that has none yet.
    if (IsControlKey(Key) || IsDigit(Key) || (Key == '-' && !hasMinus && S.SelStart == 0)) return res;
    res.Action = ecaBeep;
    return res;
  case edPositiveNumeric:
    if (IsControlKey(Key) || IsDigit(Key)) return res;
    res.Action = ecaBeep;
    return res;
  case edFloat:
  case edPositiveFloat: {
    const bool minusOk = R.Kind == edFloat;
    const bool floatChar =
        IsControlKey(Key) || IsDigit(Key) || Key == ',' || Key == '.' || (minusOk && Key == '-');
    if (!floatChar) {
      // Other characters are dropped silently, except with Ctrl held, when they are accepted so
      // that shortcuts reach the edit.
      if (!Ctrl) res.Action = ecaDrop;
      return res;
    }
    const std::string sel = Selected(S);
    // A second decimal separator is dropped, unless the existing one lies in the selection it
    // replaces: with "1.5" fully selected, '.' is accepted.
    if (Key == R.DecimalSeparator && S.Text.find(R.DecimalSeparator) != std::string::npos &&
        sel.find(R.DecimalSeparator) == std::string::npos) {
      res.Action = ecaDrop;
      return res;
    }
    if (Key == R.ThousandSeparator) {
      res.Action = ecaDrop;
      return res;
    }
    // A minus beeps unless it replaces a selected minus or goes at position 0 of a text without
    // one.
    if (Key == '-' && !(sel.find('-') != std::string::npos || (S.SelStart == 0 && !hasMinus)))
      res.Action = ecaBeep;
    return res;
  }
  case edCapital:
  case edUpperCase:
    res.Key = Upper(Key);
    return res;
  case edLowerCase:
    res.Key = Lower(Key);
    return res;
  case edMixedCase:
    res.MixedCase = true;
    return res;
  case edValidChars:
    if (Key == 8 || Key == 13 || InValidChars(R, Key)) return res;
    res.Action = ecaBeep;
    return res;
  default:
    // Spin, combo, date and other kinds accept no typed character here.
    res.Action = ecaDrop;
    return res;
  }
}

TEditState TypeEditChar(const TEditCharRules& R, const TEditState& S, char Key, bool Ctrl, bool& Beep) {
  const TEditCharResult f = FilterEditChar(R, S, Key, Ctrl);
  Beep = f.Action == ecaBeep;
  // A refused key, Tab, Enter, Esc, and any Ctrl control code other than Backspace leave the state
  // as it was.
  if (f.Action != ecaAccept || Key == 9 || Key == 13 || Key == 27 || (Ctrl && Key != 8 && f.Key < 32))
    return S;
  TEditState out = S;
  const int size = static_cast<int>(S.Text.size());
  // Clamping keeps the erase and replace calls below inside the text, whatever selection the
  // caller passed.
  const int start = std::clamp(S.SelStart, 0, size);
  const int len = std::clamp(S.SelLength, 0, size - start);
  if (Key == 8) {
    if (len > 0) {
      out.Text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
      out.SelStart = start;
    } else if (start > 0) {
      // The whole character before the caret, however many bytes it takes.
      const int from =
          static_cast<int>(UnitsOfChars(S.Text, CharsOfUnits(S.Text, static_cast<std::size_t>(start)) - 1));
      out.Text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(start - from));
      out.SelStart = from;
    }
    out.SelLength = 0;
    return out;
  }
  if (Ctrl) return S; // Ctrl+letters are commands of the edit, not text
  // The selection is replaced by the single byte of the filtered key, and the caret moves past it.
  out.Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), 1, f.Key);
  out.SelStart = start + 1;
  out.SelLength = 0;
  // The mixed-case rule runs over the whole text, not only the new character.
  if (f.MixedCase) out.Text = ToMixedCase(out.Text);
  return out;
}

std::string PastedEditText(const TEditCharRules& R, std::string Pasted) {
  // One closing line break of any kind is no part of the value: CR LF, LF or CR. An editor of
  // several lines keeps the last line's break of a text of several lines, which it shows as typed.
  const std::size_t closing = Pasted.ends_with("\r\n")                           ? 2
                              : Pasted.ends_with('\n') || Pasted.ends_with('\r') ? 1
                                                                                 : 0;
  const std::string_view before = std::string_view(Pasted).substr(0, Pasted.size() - closing);
  // One closing break is removed for a one-line editor, or when the text before it has no break of
  // its own: "a\nb\n" keeps its break in a multi-line editor.
  if (closing > 0 && (R.One_Line || before.find_first_of("\r\n") == std::string_view::npos))
    Pasted.resize(before.size());
  if (!R.One_Line) return Pasted;
  // Each break inside (CR LF counts as one) and each TAB becomes one blank.
  std::string line;
  line.reserve(Pasted.size());
  for (std::size_t i = 0; i < Pasted.size(); ++i) {
    const char c = Pasted[i];
    // The CR of a CR LF pair is skipped, so the pair yields one blank.
    if (c == '\r' && i + 1 < Pasted.size() && Pasted[i + 1] == '\n') continue;
    line += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  }
  return line;
}

std::optional<TEditState> PasteEditText(const TEditCharRules& R, const TEditState& S, std::string Pasted,
                                        int LengthLimit) {
  // The limit counts characters, as typing does.
  auto tooLong = [LengthLimit](const std::string& text) {
    return LengthLimit > 0 && CharCount(text) > LengthLimit;
  };
  Pasted = PastedEditText(R, std::move(Pasted));
  // The pasted text is tested alone first, then the spliced result is tested again below.
  if (tooLong(Pasted)) return std::nullopt;
  const int size = static_cast<int>(S.Text.size());
  const int start = std::clamp(S.SelStart, 0, size);
  const int len = std::clamp(S.SelLength, 0, size - start);
  TEditState out;
  out.Text = S.Text;
  out.Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), Pasted);
  // A pasted text that replaces a selection stays selected; otherwise the caret is put after it.
  // Both are counted in bytes.
  if (len > 0) {
    out.SelStart = start;
    out.SelLength = static_cast<int>(Pasted.size());
  } else {
    out.SelStart = start + static_cast<int>(Pasted.size());
    out.SelLength = 0;
  }
  if (tooLong(out.Text)) return std::nullopt;
  const bool hasMinus = out.Text.find('-') != std::string::npos;
  const int kind = ClassifyNumberText(out.Text);
  switch (R.Kind) {
  case edNumeric:
  case edPositiveNumeric:
    // Only ClassifyNumberText result 0 passes the whole-number kinds, and 0 or 1 passes the float
    // kinds; any minus refuses the positive kinds.
    if (kind != 0 || (hasMinus && R.Kind != edNumeric)) return std::nullopt;
    break;
  case edFloat:
  case edPositiveFloat:
    if ((kind != 0 && kind != 1) || (hasMinus && R.Kind != edFloat)) return std::nullopt;
    break;
  case edMixedCase:
    out.Text = ToMixedCase(out.Text);
    break;
  case edLowerCase:
    out.Text = Lower(out.Text);
    break;
  case edUpperCase:
    out.Text = Upper(out.Text);
    break;
  case edValidChars:
    // The characters typing takes: the list, or the set when the list is empty.
    for (char c : out.Text)
      if (!InValidChars(R, c)) return std::nullopt;
    break;
  default:
    break;
  }
  return out;
}
