// The rich-edit stand-in's RTF reader (code pages, Unicode, offsets, damaged input) and writer.
#include "platform/TextCodec.h"
#include "platform/ui/RichEditText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(RichEditTextRead, SamplesAndTheirPlainTexts) {
  struct TCase {
    std::string Rtf;
    std::string Plain;
  } cases[] = {
      {"{\\rtf1\\ansi caf\\'e9}", "caf\xC3\xA9"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0}", "\xD0\x9F\xD1\x80"},
      {"{\\rtf1\\ansi\\ansicpg99999 \\'e9}", "\xC3\xA9"}, // unknown code page: Windows-1252
      {"{\\rtf1 \\u8364?5}", "\xE2\x82\xAC"
                             "5"},
      {"{\\rtf1\\uc2 \\u8364\\'80\\'80x}", "\xE2\x82\xACx"},
      {"{\\rtf1\\uc0 \\u8364 x}", "\xE2\x82\xACx"},
      {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
      {"{\\rtf1 a\\par b\\line c\\tab d\\par}", "a\r\nb\r\nc\td"},
      {"{\\rtf1 a\\par\\par}", "a\r\n"},
      // Two fonts of one name in different charsets: each run reads in its own code page.
      {"{\\rtf1\\deff0{\\fonttbl{\\f0 Times;}{\\f1\\fcharset0 Arial;}{\\f2\\fcharset204 Arial;}}"
       "\\f1 \\'e9\\f2 \\'cf}",
       "\xC3\xA9\xD0\x9F"},
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}{\\stylesheet{x}}{\\info{\\title t}}"
       "{\\pict 0102}{\\*\\unknown skip}kept}",
       "kept"},
      // Damaged input shows what is readable.
      {"{\\rtf1 open{{{", "open"},
      {"{\\rtf1 close}}}}more", "closemore"},
      {"{\\rtf1 cut\\'4", "cut"},
      {"{\\rtf1 cut\\u", "cut"},
      {"{\\rtf1 cut\\", "cut"},
      {"{\\rtf1 \\u99999999999999? x}", "? x"},
  };
  // The RTF is streamed as the failure message, since the cases carry no names.
  for (const TCase& c : cases)
    EXPECT_EQ(RichTextToPlain(c.Rtf), c.Plain) << c.Rtf;
}

// Two hundred thousand nested groups would exhaust the stack if each group were parsed by a
// recursive call; the empty braces add nothing, and the space before "end" is kept.
TEST(RichEditTextRead, DeepNestingNeitherCrashesNorRecurses) {
  std::string rtf = "{\\rtf1 ";
  rtf += std::string(200000, '{') + "deep" + std::string(200000, '}') + " end}";
  EXPECT_EQ(RichTextToPlain(rtf), "deep end");
}

TEST(RichEditTextRead, OffsetsOfRaisedAndLoweredText) {
  const TRichPlainText t = RichTextRead("{\\rtf1 H{\\dn4 2}O x{\\up4 2}\\up6 a\\plain b}");
  EXPECT_EQ(t.Text, "H2O x2ab");
  EXPECT_EQ(t.Offsets, (std::vector<int>{0, -4, 0, 0, 0, 4, 6, 0}));
}

TEST(RichEditTextWrite, SevenBitWithOffsetsInHalfPoints) {
  // Ten characters get ten offsets, so offsets count characters, not UTF-8 bytes; the CR LF pair
  // becomes a single \par.
  const std::string rtf = RichTextWrite("x\xC2\xB2 {\\}\t\r\n\xE2\x82\xAC", {0, 4, 0, 0, 0, 0, 0, 0, 0, -4});
  for (char c : rtf)
    EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
  EXPECT_NE(rtf.find("\\up4 \\u178?"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\dn4 \\u8364?"), std::string::npos) << rtf;
  // Braces and backslash are backslash-escaped, the tab becomes \tab and CR LF becomes \par.
  EXPECT_NE(rtf.find("\\{\\\\\\}\\tab \\par "), std::string::npos) << rtf;
}

TEST(RichEditTextWrite, RandomUnicodeTextsWithOffsetsSurviveARoundTrip) {
  // A fixed seed makes every run produce the same 500 texts, so a failure reported for n
  // reproduces.
  std::mt19937 random(20261210);
  std::uniform_int_distribution<int> kind(0, 9), offset(-3, 3), len(0, 40);
  for (int n = 0; n < 500; ++n) {
    std::u32string text;
    std::vector<int> offsets;
    const int count = len(random);
    for (int i = 0; i < count; ++i) {
      char32_t c;
      switch (kind(random)) {
      case 0:
        c = std::uniform_int_distribution<int>(0, 31)(random);
        break;
      case 1:
        c = U"\\{}\r\n\t "[std::uniform_int_distribution<int>(0, 7)(random)];
        break;
      case 2:
        // These characters lie beyond the first plane, so the writer must emit them as pairs.
        c = std::uniform_int_distribution<int>(0x10000, 0x10FFFF)(random);
        break;
      case 3:
        // Both ranges stop short of D800–DFFF, which are not valid Unicode scalar values and have
        // no UTF-8 encoding.
        c = std::uniform_int_distribution<int>(0x80, 0xD7FF)(random);
        break;
      case 4:
        c = std::uniform_int_distribution<int>(0xE000, 0xFFFF)(random);
        break;
      default:
        c = std::uniform_int_distribution<int>(0x20, 0x7E)(random);
        break;
      }
      text += c;
      // Offsets are even values from -6 to 6, one per character.
      offsets.push_back(offset(random) * 2);
    }
    const std::string utf8 = Utf32ToUtf8(text);
    // Text is compared as UTF-8 bytes, and offsets one per character.
    const TRichPlainText back = RichTextRead(RichTextWrite(utf8, offsets));
    ASSERT_EQ(back.Text, utf8) << n;
    ASSERT_EQ(back.Offsets, offsets) << n;
  }
}

TEST(RichEditTextRead, CharacterFormatsFromTheFontAndColourTables) {
  const TRichPlainText t = RichTextRead(
      "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f3\\froman{\\*\\panose 0203} Times New Roman ;}}"
      "{\\colortbl;\\red0\\green128\\blue255;}"
      "a{\\b b\\b0 c}{\\i\\ul d\\ulnone }{\\cf1 e\\cf0 f}{\\f3\\fs30 g\\f0 h}{\\b\\i i\\plain j}}");
  ASSERT_EQ(t.Text, "abcdefghij");
  ASSERT_EQ(t.Formats.size(), 10u);
  EXPECT_EQ(t.Formats[0], TRichCharFormat{});
  EXPECT_TRUE(t.Formats[1].Bold);
  EXPECT_FALSE(t.Formats[2].Bold);
  EXPECT_TRUE(t.Formats[3].Italic && t.Formats[3].Underline);
  // The colour table's first entry is empty, so \cf1 names red 0, green 128, blue 255, stored as
  // 0xBBGGRR: 0xFF8000.
  EXPECT_EQ(t.Formats[4].Color, 0xFF8000) << "blue 255, green 128";
  EXPECT_EQ(t.Formats[5].Color, -1) << "the automatic colour";
  // The \deff0 font never enters Fonts, and the listed name is trimmed of its trailing space and
  // its panose group; Font indexes this vector.
  ASSERT_EQ(t.Fonts, (std::vector<std::string>{"Times New Roman"}));
  EXPECT_EQ(t.Formats[6].Font, 0);
  EXPECT_EQ(t.Formats[6].Size, 30);
  EXPECT_EQ(t.Formats[7].Font, -1) << "the document's default font";
  // Changing the font with \f0 leaves the size from \fs30 in force.
  EXPECT_EQ(t.Formats[7].Size, 30);
  EXPECT_TRUE(t.Formats[8].Bold && t.Formats[8].Italic);
  EXPECT_EQ(t.Formats[9], TRichCharFormat{}) << "\\plain";
}

TEST(RichEditTextWrite, RandomFormatsSurviveARoundTrip) {
  std::mt19937 random(20261212);
  // Size draws 0 to 3 and is scaled by 8 below; color -1 means automatic, and font -1 means the
  // default font.
  std::uniform_int_distribution<int> len(0, 30), bit(0, 1), color(-1, 3), font(-1, 2), size(0, 3);
  const int colours[] = {0x0000FF, 0x00FF00, 0x123456, 0xFFFFFF};
  for (int n = 0; n < 300; ++n) {
    TRichPlainText doc;
    doc.Fonts = {"Courier New", "Times New Roman", "Symbol"};
    const int count = len(random);
    for (int i = 0; i < count; ++i) {
      doc.Text += static_cast<char>("ab\r\n{}\\ x"[std::uniform_int_distribution<int>(0, 9)(random)]);
      doc.Offsets.push_back(bit(random) ? 4 : 0);
      TRichCharFormat f;
      f.Bold = bit(random);
      f.Italic = bit(random);
      f.Underline = bit(random);
      const int c = color(random);
      f.Color = c < 0 ? -1 : colours[c];
      f.Font = font(random);
      f.Size = size(random) * 8;
      doc.Formats.push_back(f);
    }
    const TRichPlainText back = RichTextRead(RichTextWrite(doc));
    ASSERT_EQ(back.Text, doc.Text) << n;
    ASSERT_EQ(back.Offsets, doc.Offsets) << n;
    ASSERT_EQ(back.Formats.size(), doc.Formats.size()) << n;
    for (std::size_t i = 0; i < doc.Formats.size(); ++i) {
      TRichCharFormat a = doc.Formats[i], b = back.Formats[i];
      // The writer may renumber fonts, so formats are compared by font name (empty for the
      // default) and then with both indices zeroed.
      const std::string fa = a.Font >= 0 ? doc.Fonts[static_cast<std::size_t>(a.Font)] : "";
      const std::string fb = b.Font >= 0 ? back.Fonts[static_cast<std::size_t>(b.Font)] : "";
      EXPECT_EQ(fa, fb) << n << " at " << i;
      a.Font = b.Font = 0;
      EXPECT_EQ(a, b) << n << " at " << i;
    }
  }
}

// Font names beyond ASCII or with the characters RTF gives a meaning: read into the name, written
// as 7-bit RTF that reads back the same name after an edit.
TEST(RichEditTextFonts, NamesBeyondAsciiAndWithRtfCharactersKeepTheirName) {
  struct TCase {
    const char* Name;
    std::string Table; // the font table's group of font 1
    std::string Font;
  };
  const TCase cases[] = {
      {"a code-page escape", "{\\f1\\fnil Caf\\'e9 Sans;}", "Caf\xC3\xA9 Sans"},
      {"an 8-bit byte", "{\\f1\\fnil Caf\xE9 Sans;}", "Caf\xC3\xA9 Sans"},
      {"Unicode words", "{\\f1\\fnil \\u24494?\\u36719?\\u38597?\\u40657?;}",
       "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91"},
      {"escaped characters", "{\\f1\\fnil A\\;B\\{C\\}D\\\\E;}", "A;B{C}D\\E"},
      {"a letter beyond the first plane", "{\\f1\\fnil \\u-10179?\\u-8704?;}", "\xF0\x9F\x98\x80"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Font 0 is the default and stays out of Fonts, so font 1 becomes index 0.
    const TRichPlainText read =
        RichTextRead("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}" + c.Table + "}\\f1 x}");
    ASSERT_EQ(read.Text, "x");
    EXPECT_EQ(read.Fonts, std::vector<std::string>{c.Font});
    ASSERT_EQ(read.Formats.size(), 1u);
    EXPECT_EQ(read.Formats[0].Font, 0);
    // Edited: the text changes, the font stays.
    TRichPlainText edited = read;
    edited.Text = "xy";
    edited.Offsets = {0, 0};
    // Offsets and formats are kept one per character of the edited text.
    edited.Formats = {read.Formats[0], read.Formats[0]};
    const std::string written = RichTextWrite(edited);
    // The test ch > 0 also rejects bytes of 0x80 and above where char is signed, since they read
    // as negative.
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char ch) { return ch > 0 && ch < 0x7F; }))
        << written;
    const TRichPlainText back = RichTextRead(written);
    EXPECT_EQ(back.Text, "xy");
    EXPECT_EQ(back.Fonts, std::vector<std::string>{c.Font}) << written;
    ASSERT_EQ(back.Formats.size(), 2u);
    EXPECT_EQ(back.Formats[1].Font, 0);
  }
}

TEST(RichEditTextFonts, AFontsCharsetReadsItsNameAndTheTextInItInItsCodePage) {
  struct TCase {
    int Charset;
    std::string Bytes; // the sample in the charset's code page
    std::string Text;
  };
  const TCase cases[] = {
      {0, "\\'43\\'61\\'66\\'e9", "\x43\x61\x66\xC3\xA9"},                            // Café
      {77, "\\'43\\'61\\'66\\'8e", "\x43\x61\x66\xC3\xA9"},                           // Café
      {128, "\\'93\\'fa\\'96\\'7b", "\xE6\x97\xA5\xE6\x9C\xAC"},                      // 日本
      {129, "\\'c7\\'d1\\'b1\\'b9", "\xED\x95\x9C\xEA\xB5\xAD"},                      // 한국
      {134, "\\'cb\\'ce\\'cc\\'e5", "\xE5\xAE\x8B\xE4\xBD\x93"},                      // 宋体
      {136, "\\'a4\\'a4\\'a4\\'e5", "\xE4\xB8\xAD\xE6\x96\x87"},                      // 中文
      {161, "\\'c1\\'e8\\'de\\'ed\\'e1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"}, // Αθήνα
      {162, "\\'dd\\'7a\\'6d\\'69\\'72", "\xC4\xB0\x7A\x6D\x69\x72"},                 // İzmir
      {163, "\\'d0\\'e0", "\xC4\x90\xC3\xA0"},                                        // Đà
      {177, "\\'f9\\'ec\\'e5\\'ed", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},              // שלום
      {178, "\\'d3\\'e1\\'c7\\'e3", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},              // سلام
      {186, "\\'52\\'ee\\'67\\'61", "\x52\xC4\xAB\x67\x61"},                          // Rīga
      {204, "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // Привет
      {222, "\\'e4\\'b7\\'c2", "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"}, // ไทย
      {238, "\\'a3\\'f3\\'64\\'9f", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},    // Łódź
      {254, "\\'80\\'85", "\xC3\x87\xC3\xA0"},                          // Çà
      {255, "\\'9d\\'72\\'65", "\xC3\x98\x72\x65"},                     // Øre
  };
  for (const TCase& c : cases) {
    const std::string charset = std::to_string(c.Charset);
    SCOPED_TRACE("fcharset" + charset);
    // The document's own code page (866) reads the same bytes otherwise: in font 0 they stay its.
    const std::string inDocumentCodePage = RichTextToPlain("{\\rtf1\\ansicpg866 " + c.Bytes + "}");
    ASSERT_NE(inDocumentCodePage, c.Text);
    const TRichPlainText read =
        RichTextRead("{\\rtf1\\ansi\\ansicpg866\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset" +
                     charset + " " + c.Bytes + ";}}\\f1 " + c.Bytes + "\\f0 " + c.Bytes + "}");
    EXPECT_EQ(read.Fonts, std::vector<std::string>{c.Text});
    EXPECT_EQ(read.Text, c.Text + inDocumentCodePage);
  }
}

TEST(RichEditTextFonts, ACharsetWithoutACodePageLeavesTheDocumentsOwn) {
  struct TCase {
    const char* Name;
    std::string Rtf;
    std::string Font, Text;
  };
  // Charsets 1, 2 and 99, and 130 (which has no decoder), fall back to the document's code page
  // 1251; charset 134 still decodes without any \ansicpg.
  const TCase cases[] = {
      {"GB2312 without a document code page",
       "{\\rtf1{\\fonttbl{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f1 \\'cb\\'ce}",
       "\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B"},
      {"the default charset", "{\\rtf1\\ansicpg1251{\\fonttbl{\\f1\\fcharset1 \\'cf;}}\\f1 \\'cf}",
       "\xD0\x9F", "\xD0\x9F"},
      {"the symbol charset", "{\\rtf1\\ansicpg1251{\\fonttbl{\\f1\\fcharset2 \\'cf;}}\\f1 \\'cf}", "\xD0\x9F",
       "\xD0\x9F"},
      {"Johab, which has no decoder here",
       "{\\rtf1\\ansicpg1251{\\fonttbl{\\f1\\fcharset130 \\'cf;}}\\f1 \\'cf}", "\xD0\x9F", "\xD0\x9F"},
      {"an unknown charset", "{\\rtf1\\ansicpg1251{\\fonttbl{\\f1\\fcharset99 \\'cf;}}\\f1 \\'cf}",
       "\xD0\x9F", "\xD0\x9F"},
      {"the default font's charset before any font word",
       "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 \\'cf;}}\\'cf{\\f0 \\'cf}}", "",
       "\xD0\x9F\xC3\x8F"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRichPlainText read = RichTextRead(c.Rtf);
    // The default font is no font of the formats.
    if (!c.Font.empty()) {
      EXPECT_EQ(read.Fonts, std::vector<std::string>{c.Font});
    }
    // In the last case \deff1 applies charset 204 before any \f word, while \f0 has no charset and
    // no \ansicpg, so its byte reads as Windows-1252.
    EXPECT_EQ(read.Text, c.Text);
  }
}
