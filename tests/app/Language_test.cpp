/*
 * Tests the language text table. Load_Lng_File reads STR number = text lines from a UTF-8, UTF-16
 * or Windows-1252 file over the built-in English texts, Lang_Text and Lang_View read entries, and
 * Load_Language picks a file from the LANGUAGE folder by Language_Name, falling back to English.
 * The parameterized cases pin down the line syntax. The other tests check that a load always
 * leaves 6300 texts, that a reference from Lang_Text stays valid across loads and sets, and that a
 * name leading out of the folder counts as missing.
 */
#include "app/UComon.h"
#include "app/ULanguage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Copies the whole table in number order, for comparing it before and after a load.
std::vector<std::string> AllTexts() {
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < Lang_Texts.size(); ++n)
    texts.push_back(Lang_Texts[n]);
  return texts;
}

// UTF-16 bytes with a byte-order mark, for the files a Windows editor saves as "Unicode".
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // The byte order mark comes first: FE FF for big-endian, FF FE for little-endian.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    // Each UTF-16 unit is split into its high and low byte, written high first for big-endian and
    // low first otherwise.
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

// A file's content and the texts it changes; every other text must keep its built-in value.
struct TLngCase {
  const char* Name;
  std::string File;
  std::vector<std::pair<int, std::string>> Changes; // every other text keeps its built-in value
};

const std::vector<TLngCase>& LngCases() {
  // The table holds numbers 0 .. 6299, so STR6299 sets the last text while STR6300 is dropped
  // without error. A value between two pilcrows keeps its outer blanks, text after the closing
  // pilcrow is dropped, and a pilcrow with no opening one ends the value.
  static const std::vector<TLngCase> cases = {
      {"NoBlanks", "STR0012=X", {{12, "X"}}},
      {"BlanksRoundNumberAndEquals", "STR 0012  =  X", {{12, "X"}}},
      {"LowerCasePrefixIgnored", "str12=X", {}},
      {"NumberAboveTableIgnored", "STR6300=X", {}},
      {"NegativeNumberIgnored", "STR-1=X", {}},
      {"NumberWithLetterIgnored", "STR12a=X", {}},
      {"OverlongNumberIgnored", "STR99999999999999999999=X", {}},
      {"MissingNumberIgnored", "STR=X", {}},
      {"LineWithoutEqualsIgnored", "STR12 X", {}},
      {"EmptyValueKeepsText", "STR18=\nSTR18=   ", {}},
      {"OnlyCommentKeepsText", "STR18= /#/ note", {}},
      {"FirstAndLastNumber", "STR0=A\nSTR6299=B", {{0, "A"}, {6299, "B"}}},
      {"ValueMayHoldEquals", "STR12=a = b", {{12, "a = b"}}},
      {"CommentCutAndTrimmed", "STR12=Hello   /#/ note /#/ more", {{12, "Hello"}}},
      {"TrailingBlankDroppedWithoutQuotes",
       "STR0011 = Opened Configuration of the Converter : ",
       {{11, "Opened Configuration of the Converter :"}}},
      {"PilcrowsKeepTrailingBlank",
       "STR0011 = \xC2\xB6Opened Configuration of the Converter : \xC2\xB6",
       {{11, "Opened Configuration of the Converter : "}}},
      {"PilcrowsKeepBlankOnBothSides", "STR306=\xC2\xB6 / \xC2\xB6", {{306, " / "}}},
      {"PilcrowsBeforeComment", "STR0305=\xC2\xB6Page \xC2\xB6 /#/ a note", {{305, "Page "}}},
      {"TextAfterClosingPilcrowDropped", "STR12=\xC2\xB6 a \xC2\xB6 b", {{12, " a "}}},
      {"PilcrowWithoutOpeningOneEndsTheValue", "STR305=Page \xC2\xB6 b", {{305, "Page "}}},
      {"OnlyPilcrowsGiveTheEmptyText", "STR12=\xC2\xB6\xC2\xB6", {{12, ""}}},
      {"LaterLineWins", "STR12=A\nSTR12=B", {{12, "B"}}},
      {"HeadersAndCommentsSkipped", "[Language]\n; translated texts\n\nSTR12=A\n  # end", {{12, "A"}}},
      {"LineEndsCrLfCrAndLf", "  \tSTR12=A\t \r\nSTR13=B\rSTR14=C\n", {{12, "A"}, {13, "B"}, {14, "C"}}},
      {"Utf8WithoutMark",
       "STR12=Gr\xC3\xB6\xC3\x9F"
       "e",
       {{12, "Gr\xC3\xB6\xC3\x9F"
             "e"}}},
      {"Utf8WithMark",
       "\xEF\xBB\xBFSTR12=Gr\xC3\xB6\xC3\x9F"
       "e",
       {{12, "Gr\xC3\xB6\xC3\x9F"
             "e"}}},
      {"Utf16LittleEndian",
       Utf16(u"STR12=Gr\u00F6\u00DFe \u20AC\r\nSTR306=\u00B6 - \u00B6\r\n", false),
       {{12, "Gr\xC3\xB6\xC3\x9F"
             "e \xE2\x82\xAC"},
        {306, " - "}}},
      {"Utf16BigEndian",
       Utf16(u"STR12=Gr\u00F6\u00DFe \u20AC\r\nSTR306=\u00B6 - \u00B6\r\n", true),
       {{12, "Gr\xC3\xB6\xC3\x9F"
             "e \xE2\x82\xAC"},
        {306, " - "}}},
      {"Windows1252WithoutMark",
       "STR12=Gr\xF6\xDF"
       "e \x80\r\nSTR306=\xB6 - \xB6\r\n",
       {{12, "Gr\xC3\xB6\xC3\x9F"
             "e \xE2\x82\xAC"},
        {306, " - "}}},
  };
  return cases;
}

// Runs SetsOnlyWhatTheFileSays once for each case in LngCases.
class LngFileTest : public testing::TestWithParam<TLngCase> {};

TEST_P(LngFileTest, SetsOnlyWhatTheFileSays) {
  const TLngCase& c = GetParam();
  TTempDir dir;
  // The table starts from the built-in texts, so the expected table is those texts plus the case's
  // changes.
  Load_Default_Texts();
  std::vector<std::string> expected = AllTexts();
  for (const auto& [number, text] : c.Changes)
    expected[number] = text;

  ASSERT_TRUE(Load_Lng_File(dir.Write("Test.lng", c.File)));
  // The sizes are compared first, so the loop cannot index past either vector.
  ASSERT_EQ(Lang_Texts.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n)
    EXPECT_EQ(Lang_Texts[n], expected[n]) << "text " << n;
}

// Each case's Name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, LngFileTest, testing::ValuesIn(LngCases()),
                         [](const testing::TestParamInfo<TLngCase>& c) { return c.param.Name; });

TEST(LngFile, UnreadableFileLeavesTheTable) {
  TTempDir dir;
  Load_Default_Texts();
  Lang_Texts[12] = "kept";
  // A missing file makes the load return false and leaves every text, including one set by hand,
  // unchanged.
  EXPECT_FALSE(Load_Lng_File(dir.File("Missing.lng")));
  EXPECT_EQ(Lang_Texts[12], "kept");
  EXPECT_EQ(Lang_Texts.size(), 6300u);
}

TEST(LngFile, AppliedToAnEmptyTableStillGivesAFullTable) {
  TTempDir dir;
  Lang_Texts.clear();
  // Even on an empty table a load ends with all 6300 texts, the unset ones, such as text 18,
  // holding their built-in values.
  ASSERT_TRUE(Load_Lng_File(dir.Write("Test.lng", "STR12=X")));
  ASSERT_EQ(Lang_Texts.size(), 6300u);
  EXPECT_EQ(Lang_Texts[12], "X");
  EXPECT_EQ(Lang_Texts[18], "Error! Project not Valid");
}

TEST(LngFile, SecondFileOnTopKeepsWhatItDoesNotSet) {
  TTempDir dir;
  Lang_Texts.clear(); // the table's room starts empty
  std::string first;
  for (int n = 0; n < 200; ++n)
    first += "STR" + std::to_string(n) + "=Primo testo numero " + std::to_string(n) + "\r\n";
  ASSERT_TRUE(Load_Lng_File(dir.Write("First.lng", first)));
  // A reference is kept to text 5 as the first file set it.
  const std::string& held = Lang_Text(5);
  ASSERT_EQ(held, "Primo testo numero 5");

  // A short file, applied twice: the texts the first one set outnumber what it brings.
  const std::string second = dir.Write("Second.lng", "STR5=Cinque\nSTR300=Trecento");
  for (int load = 1; load <= 2; ++load) {
    ASSERT_TRUE(Load_Lng_File(second));
    // The string read before is the one read now, holding the new text.
    EXPECT_EQ(Lang_Text(5), "Cinque") << "load " << load;
    EXPECT_EQ(&Lang_Text(5), &held);
    EXPECT_EQ(Lang_View(300), "Trecento") << "load " << load;
    for (int n : {0, 4, 6, 199})
      EXPECT_EQ(Lang_View(n), "Primo testo numero " + std::to_string(n)) << "load " << load << ", text " << n;
  }
  // Text 18 came from the first file and the second leaves it alone, so the built-in text does not
  // come back.
  EXPECT_EQ(Lang_Text(18), "Primo testo numero 18");
}

TEST(LangTable, TextReadStaysInPlaceWhileOthersAreMade) {
  Load_Default_Texts();
  const std::string& first = Lang_Text(18);
  // Reading every number and then setting another text must not move the string the first
  // reference points at.
  for (int n = 0; n < Lang_Text_Count; ++n)
    Lang_Text(n);
  Lang_Texts.Set(5, "set");
  EXPECT_EQ(&Lang_Text(18), &first);
  EXPECT_EQ(first, "Error! Project not Valid");
  EXPECT_EQ(Lang_Text(5), "set");
}

TEST(LangTable, ViewReadsAsTheText) {
  Load_Default_Texts();
  Lang_Texts.Set(12, "set");
  Lang_Text(18);
  // Waiting, set, made, empty and spare slots, and numbers outside the table.
  for (int n : {0, 12, 18, 2592, 5000, -1, Lang_Text_Count}) {
    // Each number, whether set, read before, spare or out of range, must read the same through
    // Lang_View as through Lang_Text.
    const std::string viewed(Lang_View(n));
    EXPECT_EQ(viewed, Lang_Text(n)) << "text " << n;
  }
}

// Load_Language with a LANGUAGE folder of its own.
class LoadLanguageTest : public testing::Test {
protected:
  void SetUp() override {
    Reset_Shared_State();
    // Both folders point into the temporary folder, so Load_Language sees only the files each test
    // writes.
    Program_Dir = Dir.Path();
    Language_Dir = Dir.MakeDir("LANGUAGE");
  }
  // The reset keeps the changed folders and language from reaching other tests.
  void TearDown() override { Reset_Shared_State(); }
  TTempDir Dir;
};

TEST_F(LoadLanguageTest, MissingFileLeavesEnglishAndNamesIt) {
  Language_Name = "Deutsch";
  Load_Language();
  // A missing language file sets the name back to English, and with no English file either, the
  // built-in texts stay.
  EXPECT_EQ(Language_Name, "English");
  EXPECT_EQ(Lang_Texts.size(), 6300u);
  EXPECT_EQ(Lang_Text(18), "Error! Project not Valid");
}

TEST_F(LoadLanguageTest, MissingFileFallsBackToEnglishFile) {
  Dir.Write("LANGUAGE/English.lng", "STR0=Start");
  Language_Name = "Deutsch";
  Load_Language();
  EXPECT_EQ(Language_Name, "English");
  EXPECT_EQ(Lang_Text(0), "Start");
}

TEST_F(LoadLanguageTest, EnglishFileThatSetsNothingLeavesBuiltInTexts) {
  Dir.Write("LANGUAGE/English.lng", "; nothing here\r\n");
  Load_Default_Texts();
  const std::vector<std::string> builtIn = AllTexts();
  Load_Language();
  EXPECT_EQ(Language_Name, "English");
  EXPECT_EQ(AllTexts(), builtIn);
}

TEST_F(LoadLanguageTest, ChangingLanguageRebuildsTheWholeTable) {
  Dir.Write("LANGUAGE/Italiano.lng", "STR0=Inizio\nSTR18=Errore! Progetto non valido");
  Dir.Write("LANGUAGE/Deutsch.lng", "STR0=Anfang");
  Language_Name = "Italiano";
  Load_Language();
  EXPECT_EQ(Lang_Text(18), "Errore! Progetto non valido");

  Language_Name = "Deutsch";
  // Loading Deutsch starts again from the built-in texts, so the text 18 set by the Italian file
  // does not remain.
  Load_Language();
  EXPECT_EQ(Language_Name, "Deutsch");
  EXPECT_EQ(Lang_Text(0), "Anfang");
  EXPECT_EQ(Lang_Text(18), "Error! Project not Valid");
}

TEST_F(LoadLanguageTest, NameThatWouldLeaveTheFolderCountsAsMissing) {
  // Files that such names would reach if they were used as paths.
  Dir.Write("Evil.lng", "STR18=outside");
  Dir.Write("LANGUAGE/sub/Evil.lng", "STR18=below");
  // A leading blank, an empty name, .. and names with a path part all count as missing, so English
  // applies and neither Evil file is read.
  for (const char* name : {"../Evil", "sub/Evil", "..", "", " Deutsch"}) {
    Language_Name = name;
    Load_Language();
    EXPECT_EQ(Language_Name, "English") << name;
    EXPECT_EQ(Lang_Text(18), "Error! Project not Valid") << name;
  }
}

} // namespace
