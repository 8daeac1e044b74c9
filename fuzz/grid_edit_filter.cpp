// The rules of a cell's text editor for a typed character and a pasted text, under every editor
// kind, any valid-character list or set, any text and selection: the selection of the result lies
// in its text, a refused key changes nothing, a kind keeps the characters it admits, a paste keeps
// to the length limit in characters, and a paste of characters each of which typing would take
// (within the limit) is taken. Texts are valid UTF-8 and typed keys ASCII, as the edit hands them
// over (it takes characters beyond ASCII itself).
#include "grid/InplaceEditFilter.h"
#include "support/FuzzSupport.h"

#include "controls/ProUtilNumbers.h"
#include "platform/TextCodec.h"
#include "platform/TextPositions.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Valid(const std::string& text) {
  return Utf32ToUtf8(Utf8ToUtf32(text));
}

int Chars(const std::string& text) {
  return CharCount(text);
}

bool SelectionInText(const TEditState& s) {
  return s.SelStart >= 0 && s.SelLength >= 0 &&
         static_cast<std::size_t>(s.SelStart) + static_cast<std::size_t>(s.SelLength) <= s.Text.size();
}

// The kinds whose paste keeps the text as typing would build it, character by character.
bool TypingKind(TEditorType kind) {
  return kind == edNormal || kind == edPassword || kind == edValidChars;
}

void CheckTyped(const TEditCharRules& rules, const TEditState& before, char key, bool ctrl) {
  bool beep = false;
  const TEditState after = TypeEditChar(rules, before, key, ctrl, beep);
  if (beep) FuzzCheck(after.Text == before.Text, "a refused key leaves the text");
  if (after.Text == before.Text) return;
  FuzzCheck(SelectionInText(after), "the caret of a typed key lies in the text", after.Text);
  if (key == 8) {
    FuzzCheck(after.Text.size() < before.Text.size(), "Backspace only removes");
    return;
  }
  FuzzCheck(after.Text.size() <= before.Text.size() + 1, "a key adds one character at most",
            before.Text + " | " + after.Text + " | " + std::to_string(key) + " " +
                std::string(EnumName(rules.Kind)));
  const char put = after.Text[static_cast<std::size_t>(after.SelStart - 1)];
  const unsigned char u = static_cast<unsigned char>(put);
  switch (rules.Kind) {
  case edNumeric:
    FuzzCheck(std::isdigit(u) || put == '-', "a whole-number cell takes digits and a sign");
    break;
  case edPositiveNumeric:
    FuzzCheck(std::isdigit(u), "a positive whole-number cell takes digits");
    break;
  case edUpperCase:
  case edCapital:
    FuzzCheck(!std::islower(u), "an upper-case cell takes no small letter");
    break;
  case edLowerCase:
    FuzzCheck(!std::isupper(u), "a lower-case cell takes no capital");
    break;
  case edValidChars:
    FuzzCheck(rules.ValidChars.empty() ? rules.ValidCharSet.test(u)
                                       : rules.ValidChars.find(put) != std::string::npos,
              "a cell of valid characters takes only those");
    break;
  default:
    break;
  }
}

void CheckPasted(const TEditCharRules& rules, const TEditState& before, const std::string& pasted,
                 int limit) {
  const std::string text = PastedEditText(rules, pasted);
  FuzzCheck(text.size() <= pasted.size(), "the paste rule adds nothing", text);
  if (rules.One_Line)
    FuzzCheck(text.find_first_of("\r\n\t") == std::string::npos, "one line holds no break and no TAB", text);
  const std::optional<TEditState> out = PasteEditText(rules, before, pasted, limit);
  if (out) {
    FuzzCheck(SelectionInText(*out), "the selection of a paste lies in the text", out->Text);
    if (limit > 0) FuzzCheck(Chars(out->Text) <= limit, "a paste keeps to the length limit", out->Text);
    const int kind = ClassifyNumberText(out->Text);
    if (rules.Kind == edNumeric || rules.Kind == edPositiveNumeric)
      FuzzCheck(kind == 0, "a pasted whole-number cell holds a whole number", out->Text);
    if (rules.Kind == edFloat || rules.Kind == edPositiveFloat)
      FuzzCheck(kind == 0 || kind == 1, "a pasted number cell holds a number", out->Text);
    if (rules.Kind == edPositiveNumeric || rules.Kind == edPositiveFloat)
      FuzzCheck(out->Text.find('-') == std::string::npos, "a positive cell takes no sign", out->Text);
    return;
  }
  if (!TypingKind(rules.Kind)) return;
  // The edit as typing would leave it: every character of it one the filter takes.
  std::string line = pasted;
  if (line.ends_with("\r\n"))
    line.resize(line.size() - 2);
  else if (line.ends_with('\n') || line.ends_with('\r'))
    line.pop_back();
  const int size = static_cast<int>(before.Text.size());
  const int start = std::clamp(before.SelStart, 0, size);
  const int length = std::clamp(before.SelLength, 0, size - start);
  const std::string result = before.Text.substr(0, static_cast<std::size_t>(start)) + line +
                             before.Text.substr(static_cast<std::size_t>(start + length));
  for (const char c : result)
    if (static_cast<unsigned char>(c) < 32 || FilterEditChar(rules, {}, c, false).Action != ecaAccept) return;
  if (limit > 0 && (Chars(line) > limit || Chars(result) > limit)) return;
  FuzzCheck(false, "a paste of characters typing takes is taken", result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  TEditCharRules rules;
  rules.Kind = static_cast<TEditorType>(in.ConsumeIntegralInRange<int>(edNormal, edMaskEditBtn));
  if (in.ConsumeBool()) rules.ValidChars = in.ConsumeRandomLengthString(12);
  for (int i = 0; i < 4; ++i)
    rules.ValidCharSet.set(in.ConsumeIntegral<std::uint8_t>());
  if (in.ConsumeBool()) std::swap(rules.DecimalSeparator, rules.ThousandSeparator);
  rules.One_Line = in.ConsumeBool();
  TEditState state;
  state.Text = Valid(in.ConsumeRandomLengthString(24));
  // The edit's selection in characters, handed over as byte offsets (past the end now and then).
  const int start = in.ConsumeIntegralInRange<int>(-2, 30), length = in.ConsumeIntegralInRange<int>(-2, 30);
  state.SelStart = start < 0 ? start : static_cast<int>(UnitsOfChars(state.Text, start));
  state.SelLength = length < 0 ? length
                               : static_cast<int>(UnitsOfChars(state.Text, std::max(start, 0) + length)) -
                                     std::max(state.SelStart, 0);
  const int limit = in.ConsumeIntegralInRange<int>(-1, 30);
  const bool ctrl = in.ConsumeBool();
  const std::string pasted = Valid(in.ConsumeRandomLengthString(40));
  CheckPasted(rules, state, pasted, limit);
  // Keys typed one after another, each on the text the last one left.
  for (char key : in.ConsumeRemainingBytesAsString()) {
    key &= 0x7F;
    CheckTyped(rules, state, key, ctrl);
    bool beep = false;
    state = TypeEditChar(rules, state, key, ctrl, beep);
  }
  return 0;
}
