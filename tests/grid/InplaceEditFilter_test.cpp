/*
 * Tests the character filter behind the inplace editors, which works on a TEditState of text,
 * caret and selection length under TEditCharRules. TypeEditChar applies one key and reports
 * whether to beep, while FilterEditChar returns only the decision, an action and a mixed-case
 * flag. PasteEditText returns the state after a paste, or nothing when the paste is refused.
 * PastedEditText handles the line breaks and tabs of a pasted text. The rules carry the editor
 * kind, the valid characters as a list or a set, the separators and the one-line flag, and each
 * case sets them before comparing texts.
 */
#include "grid/InplaceEditFilter.h"

#include <gtest/gtest.h>

namespace {

// Each case gives the editor kind, the text, the caret, the typed key, the expected text and
// whether it beeps.
struct TCharCase {
  TEditorType Kind;
  const char* Text;
  int Caret;
  char Key;
  const char* Result;
  bool Beep;
};

TEST(InplaceEditFilter, TypedCharactersByKind) {
  // Numeric kinds take a "-" only once and only at the start, and beep otherwise. Float refuses a
  // letter or a second separator without a beep. Key 8 is Backspace. A digit typed into edSpinEdit
  // leaves the text unchanged.
  const TCharCase cases[] = {
      {edNormal, "ab", 2, 'x', "abx", false},
      {edPassword, "", 0, '!', "!", false},
      {edNumeric, "12", 2, '3', "123", false},
      {edNumeric, "12", 0, '-', "-12", false},
      {edNumeric, "-12", 0, '-', "-12", true},
      {edNumeric, "12", 1, '-', "12", true},
      {edNumeric, "12", 2, 'a', "12", true},
      {edNumeric, "12", 2, 8, "1", false},
      {edPositiveNumeric, "12", 0, '-', "12", true},
      {edPositiveNumeric, "12", 2, '5', "125", false},
      {edFloat, "1", 1, '.', "1.", false},
      {edFloat, "1.5", 3, '.', "1.5", false},
      {edFloat, "1", 1, ',', "1", false},
      {edFloat, "1", 0, '-', "-1", false},
      {edFloat, "-1", 0, '-', "-1", true},
      {edFloat, "1", 1, 'a', "1", false},
      {edPositiveFloat, "1", 0, '-', "1", false},
      {edCapital, "a", 1, 'b', "aB", false},
      {edUpperCase, "", 0, 'q', "Q", false},
      {edLowerCase, "", 0, 'Q', "q", false},
      {edValidChars, "a", 1, 'b', "ab", false},
      {edValidChars, "a", 1, 'z', "a", true},
      {edSpinEdit, "1", 1, '2', "1", false},
  };
  // ValidChars matter only to the edValidChars cases.
  TEditCharRules rules;
  rules.ValidChars = "ab";
  for (const TCharCase& c : cases) {
    rules.Kind = c.Kind;
    bool beep = false;
    // The selection is empty in every case, so the key goes in at the caret. The false argument is
    // the Ctrl state.
    const TEditState out = TypeEditChar(rules, {c.Text, c.Caret, 0}, c.Key, false, beep);
    EXPECT_EQ(out.Text, c.Result) << EnumName(c.Kind) << " '" << c.Text << "' + " << int(c.Key);
    EXPECT_EQ(beep, c.Beep) << EnumName(c.Kind) << " '" << c.Text << "' + " << int(c.Key);
  }
}

TEST(InplaceEditFilter, FloatSeparatorRulesFollowTheSelectionAndCtrl) {
  TEditCharRules rules;
  rules.Kind = edFloat;
  bool beep = false;
  // The decimal separator replaces the selected one.
  EXPECT_EQ(TypeEditChar(rules, {"1.5", 1, 1}, '.', false, beep).Text, "1.5");
  // A "-" replacing a selected "-".
  EXPECT_EQ(TypeEditChar(rules, {"-1", 0, 1}, '-', false, beep).Text, "-1");
  EXPECT_FALSE(beep);
  // With Ctrl held, a letter passes even in a float editor, so clipboard shortcuts reach the edit.
  EXPECT_EQ(FilterEditChar(rules, {"1", 1, 0}, 'c', true).Action, ecaAccept) << "Ctrl+C reaches the edit";
  // With a comma as the decimal separator, ',' is taken and '.' is refused.
  rules.DecimalSeparator = ',';
  rules.ThousandSeparator = '.';
  EXPECT_EQ(TypeEditChar(rules, {"1", 1, 0}, ',', false, beep).Text, "1,");
  EXPECT_EQ(TypeEditChar(rules, {"1", 1, 0}, '.', false, beep).Text, "1");
  rules.Kind = edMixedCase;
  // edMixedCase reports its case handling through the MixedCase flag of the decision.
  EXPECT_TRUE(FilterEditChar(rules, {"", 0, 0}, 'a', false).MixedCase);
  rules.Kind = edValidChars;
  rules.ValidCharSet.set('x');
  EXPECT_EQ(FilterEditChar(rules, {"", 0, 0}, 'x', false).Action, ecaAccept) << "empty ValidChars: the set";
}

TEST(InplaceEditFilter, PastedTextByKind) {
  struct {
    TEditorType Kind;
    const char* Text;
    const char* Pasted;
    // A Limit of 0 sets no length limit.
    int Limit;
    const char* Result; // nullptr: refused
  } cases[] = {
      {edNormal, "", "abc\r\n", 0, "abc"},
      {edNormal, "", "a\r\nb\r\n", 0, "a\r\nb\r\n"},
      {edNumeric, "", "1.5", 0, nullptr},
      {edNumeric, "", "-15", 0, "-15"},
      {edPositiveNumeric, "", "-15", 0, nullptr},
      {edFloat, "", "1.5", 0, "1.5"},
      {edPositiveFloat, "", "-1.5", 0, nullptr},
      {edUpperCase, "", "ab", 0, "AB"},
      {edLowerCase, "", "AB", 0, "ab"},
      {edCapital, "", "ab", 0, "ab"},
      {edValidChars, "", "abz", 0, nullptr},
      {edNormal, "xy", "abcd", 3, nullptr},
      {edNormal, "xy", "a", 3, "xya"},
      // The limit counts characters, as typing does: the last length taken and the first refused.
      {edNormal, "", "äöü", 3, "äöü"},
      {edNormal, "", "äöü", 2, nullptr},
      {edNormal, "", "ab€", 3, "ab€"},
      {edNormal, "", "ab€", 2, nullptr},
      {edNormal, "ä", "ö€", 3, "äö€"},
      {edNormal, "ä", "ö€", 2, nullptr},
      // A closing line break is no part of the length, whatever its kind.
      {edNormal, "", "ab\r\n", 2, "ab"},
      {edNormal, "", "abc\r\n", 2, nullptr},
      {edNormal, "", "ab\n", 2, "ab"},
      {edNormal, "", "abc\n", 2, nullptr},
      {edNormal, "", "ab\r", 2, "ab"},
      {edNormal, "", "abc\r", 2, nullptr},
  };
  // A paste is taken or refused whole. Any character the kind refuses, or a length past the limit
  // together with the present text, gives no result: "xy" plus "abcd" is 6 against a limit of 3.
  // The case kinds convert the pasted text.
  TEditCharRules rules;
  rules.ValidChars = "ab";
  for (const auto& c : cases) {
    rules.Kind = c.Kind;
    // The caret is at the end of the text and nothing is selected.
    const TEditState at{c.Text, static_cast<int>(std::string(c.Text).size()), 0};
    const auto out = PasteEditText(rules, at, c.Pasted, c.Limit);
    if (!c.Result)
      EXPECT_FALSE(out.has_value()) << EnumName(c.Kind) << " " << c.Pasted;
    else {
      EXPECT_TRUE(out.has_value()) << c.Pasted;
      if (out) {
        EXPECT_EQ(out->Text, c.Result) << EnumName(c.Kind);
      }
    }
  }
  // Pasting over a selection selects what was pasted.
  rules.Kind = edNormal;
  // "bc" is selected and replaced by "XY", which ends up selected from 1 with length 2.
  const auto over = PasteEditText(rules, {"abcd", 1, 2}, "XY", 0);
  ASSERT_TRUE(over);
  EXPECT_EQ(over->Text, "aXYd");
  EXPECT_EQ(over->SelStart, 1);
  EXPECT_EQ(over->SelLength, 2);
}

// The paste rule of an editor of one line and of one of several lines, break by break: one line
// drops its closing break; several lines keep theirs in an editor of lines.
TEST(InplaceEditFilter, PastedLineBreaksAndTabs) {
  const struct {
    const char* Name;
    std::string Pasted, OneLine, Lines;
  } cases[] = {
      {"LF at the end", "ab\n", "ab", "ab"},
      {"CR LF at the end", "ab\r\n", "ab", "ab"},
      {"CR at the end", "ab\r", "ab", "ab"},
      {"two breaks at the end: one is dropped", "ab\r\n\r\n", "ab ", "ab\r\n\r\n"},
      {"LF CR at the end: two breaks", "ab\n\r", "ab ", "ab\n\r"},
      {"two lines, the last one closed", "a\nb\n", "a b", "a\nb\n"},
      {"LF inside", "a\nb", "a b", "a\nb"},
      {"CR LF inside", "a\r\nb", "a b", "a\r\nb"},
      {"CR inside", "a\rb", "a b", "a\rb"},
      {"TAB inside", "a\tb", "a b", "a\tb"},
      {"TAB at the end", "a\t", "a ", "a\t"},
      {"only a break", "\r\n", "", ""},
      {"no break", "ab", "ab", "ab"},
  };
  // Only oneLine sets One_Line; the other rules keep their defaults.
  TEditCharRules oneLine, lines;
  oneLine.One_Line = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // One line drops a single closing break and turns every remaining break or tab into a space,
    // so "ab\r\n\r\n" gives "ab ". Several lines drop a break only when it is the text's one break
    // and at its end.
    EXPECT_EQ(PastedEditText(oneLine, c.Pasted), c.OneLine);
    EXPECT_EQ(PastedEditText(lines, c.Pasted), c.Lines);
  }
}

// Backspace takes the whole character before the caret, one byte or four.
TEST(InplaceEditFilter, BackspaceRemovesAWholeCharacter) {
  // The texts end in characters of one, two, three and four bytes, and the last text holds only a
  // two-byte character.
  const struct {
    const char* Text;
    const char* Result;
  } cases[] = {
      {"ab", "a"}, {"a\xC3\xA4", "a"}, {"a\xE2\x82\xAC", "a"}, {"a\xF0\x9F\x98\x80", "a"}, {"\xC3\xA4", ""}};
  const TEditCharRules rules;
  for (const auto& c : cases) {
    bool beep = false;
    const std::string text = c.Text;
    // Backspace (key 8) is pressed with the caret at the end, and the caret lands at the new end.
    const TEditState out = TypeEditChar(rules, {text, static_cast<int>(text.size()), 0}, 8, false, beep);
    EXPECT_EQ(out.Text, c.Result) << c.Text;
    EXPECT_EQ(out.SelStart, static_cast<int>(out.Text.size())) << c.Text;
  }
}

// A grid whose valid characters are given as a set (the list left empty) takes a paste of them as
// it takes them typed.
TEST(InplaceEditFilter, PasteOfValidCharactersFollowsTheSetAsTypingDoes) {
  TEditCharRules rules;
  rules.Kind = edValidChars;
  // The set holds the ten digits, and ValidChars stays empty.
  for (const char c : std::string("0123456789"))
    rules.ValidCharSet.set(static_cast<unsigned char>(c));
  bool beep = false;
  EXPECT_EQ(TypeEditChar(rules, {"", 0, 0}, '7', false, beep).Text, "7");
  const auto digits = PasteEditText(rules, {"1", 1, 0}, "23", 0);
  ASSERT_TRUE(digits.has_value());
  EXPECT_EQ(digits->Text, "123");
  // One character outside the set refuses the whole paste.
  EXPECT_FALSE(PasteEditText(rules, {"1", 1, 0}, "2x", 0).has_value());
}

} // namespace
