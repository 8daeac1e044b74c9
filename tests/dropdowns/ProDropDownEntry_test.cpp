// Typed entry by edit type: what typing, deleting, pasting and leaving do to the value between
// the prefix and the suffix, and the numeric views of the value.
#include "DropDownFixture.h"

#include "platform/Locale.h"
#include "platform/ui/Clipboard.h"

#include <cmath>
#include <limits>

namespace {

// Fixes '.' as the decimal separator and ',' as the thousand separator, so that expected texts
// such as "1,234.00" hold whatever the machine's locale is. The form is shown before each test.
class DropDownEntryTest : public TDropDownTest {
protected:
  // The separators are set before ShowForm, so the edit is already showing when the tests start
  // and runs under these settings.
  void SetUp() override {
    TDropDownTest::SetUp();
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    SetFormatSettings(fs);
    ShowForm();
  }
  // Restores the format settings before the base teardown, so the fixed separators do not leak
  // into later tests.
  void TearDown() override {
    ResetFormatSettings();
    TDropDownTest::TearDown();
  }
  // Sends a single WM_CHAR straight to the edit through Perform, with no key-down before it. Each
  // character therefore goes through the edit's own character filtering, which is what the tests
  // check.
  void Char(char32_t c) { Edit->Perform(WM_CHAR, static_cast<WPARAM>(c), 0); }
  // Feeds a narrow string one byte at a time. The cast through unsigned char keeps bytes above 127
  // from becoming huge char32_t values through sign extension.
  void Chars(const std::string& s) {
    for (char c : s)
      Char(static_cast<unsigned char>(c));
  }
  // Puts the caret after the whole raw text, prefix and suffix included. Where no prefix or suffix
  // is set, as in the table tests, that is the value's end.
  void CaretAtEnd() { Edit->SetSelStart(static_cast<int>(Edit->RawText().size())); }
};

TEST_F(DropDownEntryTest, TypedCharactersByEditType) {
  // Each row sets the edit type, precision and sign, sets a start text, types with the caret at
  // the end, and compares the value text. For example, the signed numeric row types "--" into
  // "12": the first '-' gives "-12" and the second gives "12" back.
  struct TCase {
    const char* Name;
    TDropDownEditType Type;
    int Precision;
    bool Signed;
    const char* Start; // set by code; the caret then goes to the end
    const char* Typed;
    const char* Expected;
  } cases[] = {
      {"numeric: '-' ignored unsigned", etNumeric, 0, false, "12", "-", "12"},
      {"numeric signed: '-' toggles", etNumeric, 0, true, "12", "-", "-12"},
      {"numeric signed: twice back", etNumeric, 0, true, "12", "--", "12"},
      {"numeric: letters dropped", etNumeric, 0, false, "1", "a2b", "12"},
      {"float: full fraction at the end ignored", etFloat, 2, false, "3.14", "5", "3.14"},
      {"float: precision 0 takes no separator", etFloat, 0, false, "3", ".5", "35"},
      {"money: digits regroup", etMoney, 2, false, "", "1234", "1,234"},
      {"money: 19 digits keep their digits", etMoney, 0, false, "", "1234567890123456789",
       "1,234,567,890,123,456,789"},
      {"range: separators only between numbers", etRange, 0, false, "", "1-,;5", "1-5"},
      {"range: a whole range", etRange, 0, false, "", "1-5,7;9", "1-5,7;9"},
      {"hex: hex digits", etHex, 0, false, "", "1fz", "1f"},
      {"upper case", etUppercase, 0, false, "", "abC", "ABC"},
      {"lower case", etLowerCase, 0, false, "", "AbC", "abc"},
      {"mixed case", etMixedCase, 0, false, "", "john o'neil", "John O'Neil"},
      {"alphanumeric", etAlphaNumeric, 0, false, "", "a1-b_2", "a1b2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Going through etString with precision 0 first gives every row the same neutral starting
    // point, whatever the row before left.
    Edit->SetEditType(etString);
    Edit->SetPrecision(0);
    Edit->SetEditType(c.Type);
    Edit->SetPrecision(c.Precision);
    Edit->SetSigned(c.Signed);
    // An empty start goes through SetTextDirect because SetText on a numeric type turns "" into
    // "0" (see ValueWritesAndReadsByType). With that 0 in place, the typed digits would follow it.
    if (*c.Start)
      Edit->SetText(c.Start);
    else
      Edit->SetTextDirect("");
    CaretAtEnd();
    Chars(c.Typed);
    EXPECT_EQ(Edit->Text(), c.Expected);
  }
}

TEST_F(DropDownEntryTest, FloatFractionAndSeparatorRules) {
  Edit->SetEditType(etFloat);
  Edit->SetPrecision(2);
  Edit->SetText("3.14");
  // Position 2 in "3.14" is just after the point. With precision 2 the fraction is already full,
  // so '9' replaces the '1' instead of being inserted, and the text becomes "3.94".
  Edit->SetSelStart(2); // after the point
  Char('9');
  EXPECT_EQ(Edit->Text(), "3.94") << "a full fraction is overtyped";
  Edit->SetTextDirect("");
  // A point typed into an empty float edit gets a leading 0 and leaves the caret after the point,
  // at position 2.
  Char('.');
  EXPECT_EQ(Edit->Text(), "0.");
  EXPECT_EQ(Edit->SelStart(), 2);
  Edit->SetText("12.50");
  // With the caret at 0 in "12.50", a second point is not inserted. The caret only moves to 3,
  // just after the existing point.
  Edit->SetSelStart(0);
  Char('.');
  EXPECT_EQ(Edit->SelStart(), 3) << "a second point jumps after the first";
}

TEST_F(DropDownEntryTest, MoneyLeavesTheFieldWithItsDecimals) {
  Edit->SetEditType(etMoney);
  Edit->SetPrecision(2);
  Edit->SetTextDirect("");
  Chars("1234");
  EXPECT_EQ(Edit->Text(), "1,234");
  // Clicking the other control takes the focus away from the edit. On leaving, the money value is
  // completed to its precision, so "1,234" becomes "1,234.00".
  Headless::Click(*Other);
  EXPECT_EQ(Edit->Text(), "1,234.00");
  // Up to 15 digits the value formats as before; a 19-digit value written keeps its digits too.
  Edit->SetValueAsFloat(123456789012345.0);
  EXPECT_EQ(Edit->Text(), "123,456,789,012,345.00");
}

TEST_F(DropDownEntryTest, PrefixAndSuffixStayOutOfReach) {
  Edit->SetPrefix("$");
  Edit->SetSuffix(" kg");
  // RawText holds prefix, value and suffix, while Text holds the value alone. In "$12 kg" the
  // value spans raw positions 1 to 3.
  Edit->SetText("12");
  EXPECT_EQ(Edit->RawText(), "$12 kg");
  EXPECT_EQ(Edit->Text(), "12");
  // Position 1 is just after "$". Backspace there would delete into the prefix, so nothing
  // changes.
  Edit->SetSelStart(1);
  Headless::PressKey(*Edit, VK_BACK);
  EXPECT_EQ(Edit->RawText(), "$12 kg") << "Backspace right after the prefix is ignored";
  Edit->SetSelStart(3);
  Headless::PressKey(*Edit, VK_HOME);
  EXPECT_EQ(Edit->SelStart(), 1) << "Home goes to just after the prefix";
  Headless::PressKey(*Edit, VK_END);
  EXPECT_EQ(Edit->SelStart(), 3) << "End goes to the value's end";
  Headless::PressKey(*Edit, VK_RIGHT);
  EXPECT_EQ(Edit->SelStart(), 3) << "Right does not go into the suffix";
  // At position 3 the next character is the suffix's space. Delete is ignored and the raw text
  // stays whole.
  Headless::PressKey(*Edit, VK_DELETE);
  EXPECT_EQ(Edit->RawText(), "$12 kg");
  // SelectAll covers the value only: start 1, length 2, leaving "$" and " kg" unselected.
  Edit->SelectAll();
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 2);
}

TEST_F(DropDownEntryTest, ValueWritesAndReadsByType) {
  Edit->SetEditType(etHex);
  Edit->SetText("ff");
  EXPECT_EQ(Edit->Text(), "FF");
  // The shown "FF" reads back as 255.
  EXPECT_EQ(Edit->ValueAsFloat(), 255);
  // Mended: a value without a whole number in range keeps the one shown.
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan(""), 1e30, -1e30}) {
    Edit->SetValueAsFloat(bad);
    EXPECT_EQ(Edit->Text(), "FF");
  }
  // 4096.7 shows as "1000" because 4096 is 0x1000. The fraction is dropped rather than rounded,
  // since rounding would give 4097, which is "1001".
  Edit->SetValueAsFloat(4096.7);
  EXPECT_EQ(Edit->Text(), "1000");

  Edit->SetEditType(etNumeric);
  Edit->SetText("");
  EXPECT_EQ(Edit->Text(), "0") << "an empty number is 0";
  Edit->SetValueAsInteger(-42);
  EXPECT_EQ(Edit->Text(), "-42");

  Edit->SetEditType(etFloat);
  Edit->SetPrecision(2);
  Edit->SetValueAsFloat(2.5);
  EXPECT_EQ(Edit->Text(), "2.50");
  // With precision -1 the value is formatted like %g, so 2.5 shows without trailing zeros.
  Edit->SetPrecision(-1);
  Edit->SetValueAsFloat(2.5);
  EXPECT_EQ(Edit->Text(), "2.5") << "a negative precision means %g";
  // Mended: precision and length limit are whole ints, 40000 stays 40000.
  Edit->SetLengthLimit(40000);
  EXPECT_EQ(Edit->LengthLimit(), 40000);
  Edit->SetPrecision(40000);
  EXPECT_EQ(Edit->Precision(), 40000);
}

TEST_F(DropDownEntryTest, LengthLimitStopsDigitsBeforeTheSeparatorOnly) {
  Edit->SetEditType(etFloat);
  Edit->SetPrecision(2);
  Edit->SetLengthLimit(3);
  // With precision 2, "123" gets its two decimals. A limit of 3 still allows "123.00" because it
  // counts only the digits before the separator.
  Edit->SetText("123");
  EXPECT_EQ(Edit->Text(), "123.00");
  // SetTextDirect leaves the text unformatted as "123", so the caret ends right after the third
  // whole digit.
  Edit->SetTextDirect("123");
  CaretAtEnd();
  // A fourth whole digit would exceed the limit of 3 and is dropped. The separator typed next is
  // still accepted.
  Char('4');
  EXPECT_EQ(Edit->Text(), "123");
  Char('.');
  EXPECT_EQ(Edit->Text(), "123.");
  Edit->SetLengthLimit(40000);
  Edit->SetTextDirect("123");
  CaretAtEnd();
  Char('4');
  EXPECT_EQ(Edit->Text(), "1234") << "a large limit stops nothing";
}

// Delete is refused when what stays is still longer than the limit, counted in characters.
TEST_F(DropDownEntryTest, DeleteIsCheckedAgainstTheLengthLimitInCharacters) {
  // The start text is "ab" followed by two wide characters, four characters in all, and positions
  // count characters. Deleting both wide characters leaves 2, which is within a limit of 2.
  // Deleting one leaves 3: that is refused under a limit of 2 and allowed under a limit of 3. With
  // the caret at 3 and no selection, Delete removes the last character, again leaving 3 against a
  // limit of 2, so it is refused.
  const struct {
    const char* Name;
    int Limit, SelStart, SelLength;
    const char* Expected;
  } cases[] = {
      {"both wide characters selected: within the limit", 2, 2, 2, "ab"},
      {"one of them selected: one over the limit", 2, 3, 1, "ab\xE2\x82\xAC\xE2\x82\xAC"},
      {"one of them selected: at a limit of 3", 3, 3, 1, "ab\xE2\x82\xAC"},
      {"the caret before the last: one over the limit", 2, 3, 0, "ab\xE2\x82\xAC\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit->SetLengthLimit(c.Limit);
    // The text is set directly on every row, so each row starts from the same four characters,
    // unformatted.
    Edit->SetTextDirect("ab\xE2\x82\xAC\xE2\x82\xAC");
    Edit->SetSelStart(c.SelStart);
    Edit->SetSelLength(c.SelLength);
    Headless::PressKey(*Edit, VK_DELETE);
    EXPECT_EQ(Edit->Text(), c.Expected);
  }
}

TEST_F(DropDownEntryTest, PastingByType) {
  struct TCase {
    const char* Name;
    TDropDownEditType Type;
    const char* Start;
    const char* Clip;
    const char* Expected;
  } cases[] = {
      {"numeric refuses letters", etNumeric, "12", "ab", "12"},
      {"numeric takes digits", etNumeric, "12", "34", "1234"},
      {"hex never pastes", etHex, "A", "B", "A"},
      {"upper case converts", etUppercase, "", "abc", "ABC"},
  };
  // Every row pastes at the value's end. The numeric row keeps "12" whole when the clipboard holds
  // letters, so the paste is refused as a whole rather than filtered character by character.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit->SetEditType(c.Type);
    Edit->SetText(c.Start);
    CaretAtEnd();
    Clipboard()->SetAsText(c.Clip);
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), c.Expected);
  }
  // With the caret inside the prefix the paste lands at the value's start.
  Edit->SetEditType(etString);
  Edit->SetPrefix("ID:");
  Edit->SetText("42");
  Edit->SetSelStart(1);
  Clipboard()->SetAsText("7");
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->RawText(), "ID:742");
}

// The value between prefix and suffix after a paste the edit type reformats, or a "-" over the
// whole value: what is typed next goes into the value, never into the suffix.
TEST_F(DropDownEntryTest, TypingAfterReformattedPasteOrSignStaysInTheValue) {
  const struct {
    const char* Name;
    TDropDownEditType Type;
    bool WholeSelected; // else the caret at the value's end
    const char* Clip;   // nothing pasted when empty
    const char* Typed;
    const char* Raw;
  } cases[] = {
      {"float drops leading zeros", etFloat, false, "00024", "5", "$ 245 kg"},
      {"money over a selected 0", etMoney, true, "071", "4", "$ 4 kg"},
      {"sign over the whole value", etNumeric, true, "", "-7", "$ -7 kg"},
      {"sign alone", etNumeric, true, "", "-", "$ - kg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The prefix and suffix are cleared before the type and sign change and set again afterwards.
    // That gives every row the same "$ " and " kg" around a start value of "0".
    Edit->SetPrefix("");
    Edit->SetSuffix("");
    Edit->SetEditType(c.Type);
    Edit->SetSigned(true);
    Edit->SetPrefix("$ ");
    Edit->SetSuffix(" kg");
    // The raw text is now "$ 0 kg". Position 3, set below when the whole value is not selected, is
    // just after the 0, at the value's end.
    Edit->SetText("0");
    if (c.WholeSelected)
      Edit->SelectAll();
    else
      Edit->SetSelStart(3);
    if (*c.Clip) {
      Clipboard()->SetAsText(c.Clip);
      Edit->PasteFromClipboard();
    }
    Chars(c.Typed);
    EXPECT_EQ(Edit->RawText(), c.Raw);
    const std::string raw = c.Raw;
    // The value is the raw text without the 2-character prefix and the 3-character suffix. For
    // example, "$ 245 kg" is 8 long, so substr(2, 3) gives "245".
    EXPECT_EQ(Edit->Text(), raw.substr(2, raw.size() - 5));
    // The caret or selection may end at the suffix's first position (size - 3) but no later.
    // Otherwise the next character typed would land in the suffix.
    EXPECT_LE(Edit->SelStart() + Edit->SelLength(), static_cast<int>(raw.size()) - 3) << "not in the suffix";
  }
}

TEST_F(DropDownEntryTest, LeavingNormalisesEmptyNumbers) {
  Edit->SetEditType(etNumeric);
  Edit->SetTextDirect("");
  // Leaving an empty numeric edit fills in "0".
  Headless::Click(*Other);
  EXPECT_EQ(Edit->Text(), "0");
  // With numeric null values allowed, the empty text survives leaving.
  Edit->SetAllowNumericNullValue(true);
  Edit->SetTextDirect("");
  // The first click already moved the focus to the other control. The edit must be focused again,
  // or the second click would not be an exit from it.
  Edit->SetFocus();
  Headless::Click(*Other);
  EXPECT_EQ(Edit->Text(), "");
}

TEST_F(DropDownEntryTest, EnterAsTabAndEscSelectingTheValue) {
  Edit->SetReturnIsTab(true);
  Edit->SetFocus();
  Headless::PressKey(*Edit, VK_RETURN);
  // Lets queued messages run before the focus is checked.
  Application->ProcessMessages();
  EXPECT_TRUE(Other->Focused()) << "Enter moves on like Tab";
  Edit->SetReturnIsTab(false);
  Edit->SetPrefix("$");
  Edit->SetText("12");
  Edit->SetFocus();
  // The caret is at position 2, inside the value "12" after the "$" prefix. Esc selects the value
  // alone (start 1, length 2) and leaves the edit unmodified.
  Edit->SetSelStart(2);
  Headless::PressKey(*Edit, VK_ESCAPE);
  EXPECT_EQ(Edit->SelStart(), 1) << "Esc selects the value alone";
  EXPECT_EQ(Edit->SelLength(), 2);
  EXPECT_FALSE(Edit->IsModified());
}

} // namespace
