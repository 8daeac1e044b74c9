// The look file and the print settings section: what they hold, what reads back, and files that
// must leave the grid as it was.
#include "ProGridFixture.h"
#include "platform/ColorNames.h"
#include "platform/IniFiles.h"
#include "platform/Persistent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using namespace std::string_literals;

// Each ASCII byte becomes a two-byte little-endian unit with a zero high byte, so "AB" gives
// 'A','\0','B','\0'.
std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (char c : ascii)
    out += {c, '\0'};
  return out;
}

using TLookFileTest = TProGridTest<TProStringGrid, false>;

// The text is split on CRLF only. Text after the last CRLF is dropped, so "a\r\nb" gives {"a"},
// and an empty string gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find("\r\n", from);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// Standard colours are written by name and any other colour as "$" plus eight hex digits. Names
// are read without regard to letter case, plain decimal is accepted, clLtGray reads as clSilver,
// and an unknown name throws.
TEST(ColorNames, StandardColoursByNameOthersInHex) {
  EXPECT_EQ(ColorToString(clWindow), "clWindow");
  EXPECT_EQ(ColorToString(clNone), "clNone");
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("clwindow"), clWindow);
  EXPECT_EQ(StringToColor("$00123456"), 0x123456u);
  EXPECT_EQ(StringToColor("255"), 255u);
  EXPECT_EQ(StringToColor("clLtGray"), clSilver);
  EXPECT_THROW(StringToColor("clPink"), EConvertError);
}

// Indexes 0, 8 and 14 and the last line pin where these keys sit in the default file; 72 is the
// count of CRLF-ended lines.
TEST_F(TLookFileTest, DefaultLookSavesSeventyTwoLinesColourFirst) {
  TTempDir dir;
  Grid->SetColor(clWindow);
  Grid->SaveVisualProps(dir.File("look.txt"));
  const std::vector<std::string> lines = Lines(dir.Read("look.txt"));
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(lines[0], "Color=clWindow");
  EXPECT_EQ(lines[8], "URLShow=false");
  EXPECT_EQ(lines[14], "Font.Color=" + ColorToString(Grid->Font().Color()));
  EXPECT_EQ(lines.back(), "BackGround.ColorTo=clBtnFace");
}

// After saving, the colours are changed on purpose, so passing shows that the load restored them
// rather than leaving them as they were.
TEST_F(TLookFileTest, GradientColoursComeBackOnTheSameGrid) {
  TTempDir dir;
  Grid->ControlLook().SetFixedGradientFrom(0x010203);
  Grid->ControlLook().SetFixedGradientTo(0x040506);
  Grid->SaveVisualProps(dir.File("look.txt"));
  Grid->ControlLook().SetFixedGradientFrom(clRed);
  Grid->ControlLook().SetFixedGradientTo(clNone);
  Grid->LoadVisualProps(dir.File("look.txt"));
  EXPECT_EQ(Grid->ControlLook().FixedGradientFrom(), 0x010203u);
  EXPECT_EQ(Grid->ControlLook().FixedGradientTo(), 0x040506u);
}

// Mended: the Look's setter resets the gradient colours, so a look file loaded into a grid of
// another Look lost them; the Look is applied first now.
TEST_F(TLookFileTest, SavedLookComesBack) {
  // Every value is moved off its default after SetLook, so each check on the fresh grid can pass
  // only if the file carried that value.
  TTempDir dir;
  Grid->SetLook(glVista);
  Grid->ControlLook().SetFixedGradientFrom(0x112233);
  Grid->ControlLook().SetFixedGradientTo(clNone);
  Grid->ControlLook().SetControlStyle(csFlat);
  Grid->ControlLook().SetCheckSize(21);
  Grid->FixedFont().SetStyle(fsBold | fsStrikeOut);
  Grid->FixedFont().SetSize(13);
  Grid->FixedFont().SetName("Courier New");
  Grid->Balloon().SetTransparency(40);
  Grid->Balloon().SetInitialDelay(250);
  Grid->Balloon().SetReshowDelay(0);
  Grid->Balloon().SetAutoHideDelay(4000);
  Grid->BackGround().SetDisplay(bdGradientVert);
  Grid->SetURLShow(true);
  Grid->SaveVisualProps(dir.File("look.txt"));

  // A separate grid reads the file, so nothing checked below can come from the first grid's state.
  TGridOnForm other(false);
  TProStringGrid& g = *other.Grid;
  g.LoadVisualProps(dir.File("look.txt"));
  EXPECT_EQ(g.ControlLook().FixedGradientFrom(), 0x112233u);
  EXPECT_EQ(g.ControlLook().FixedGradientTo(), clNone);
  EXPECT_EQ(g.ControlLook().ControlStyle(), csFlat);
  EXPECT_EQ(g.ControlLook().CheckSize(), 21);
  EXPECT_EQ(g.Look(), glVista);
  EXPECT_EQ(g.FixedFont().Style(), fsBold | fsStrikeOut);
  EXPECT_EQ(g.FixedFont().Size(), 13);
  EXPECT_EQ(g.FixedFont().Name(), "Courier New");
  EXPECT_EQ(g.Balloon().Transparency(), 40);
  EXPECT_EQ(g.Balloon().InitialDelay(), 250);
  EXPECT_EQ(g.Balloon().ReshowDelay(), 0);
  EXPECT_EQ(g.Balloon().AutoHideDelay(), 4000);
  EXPECT_EQ(g.BackGround().Display(), bdGradientVert);
  EXPECT_TRUE(g.URLShow());
  // Saving the loaded look writes the same file.
  g.SaveVisualProps(dir.File("again.txt"));
  // The comparison is byte for byte, so key order, spelling and encoding must all survive a load
  // and save.
  EXPECT_EQ(dir.Read("again.txt"), dir.Read("look.txt"));
}

// A complete file from the grid, with lines replaced or dropped.
class TLookEditTest : public TLookFileTest {
protected:
  // Each test starts from a complete file of the grid's defaults. The edited files therefore
  // differ from it only in the line a test changes.
  void SetUp() override {
    TLookFileTest::SetUp();
    Grid->SaveVisualProps(Dir.File("look.txt"));
    Base = Lines(Dir.Read("look.txt"));
  }
  // A line is matched when it starts with key plus "=". "Font.Size" therefore never touches
  // "FixedFont.Size". A null value drops the line. Each call overwrites edited.txt and returns its
  // path.
  std::string With(const std::string& key, const char* value) {
    std::string text;
    for (const std::string& line : Base) {
      if (line.rfind(key + "=", 0) == 0) {
        if (value) text += key + "=" + value + "\r\n";
      } else {
        text += line + "\r\n";
      }
    }
    return Dir.Write("edited.txt", text);
  }
  TTempDir Dir;
  std::vector<std::string> Base;
};

TEST_F(TLookEditTest, ValuesAreReadByKind) {
  struct TCase {
    const char* Key;
    const char* Value; // nullptr: the line is left out
    std::function<bool(TProStringGrid&)> Holds;
  };
  // Booleans read true from any letter case of "true", but "1" does not. Style names must match
  // case exactly: "fsbold" yields no style at all. An empty or missing colour gives clNone. Look
  // names ignore case, and a Look that is empty or not loadable ("glCustom") leaves the Look as it
  // was.
  const TCase cases[] = {
      {"URLShow", "TRUE", [](TProStringGrid& g) { return g.URLShow(); }},
      {"URLShow", "true", [](TProStringGrid& g) { return g.URLShow(); }},
      {"URLShow", "True", [](TProStringGrid& g) { return g.URLShow(); }},
      {"URLShow", "1", [](TProStringGrid& g) { return !g.URLShow(); }},
      {"URLShow", nullptr, [](TProStringGrid& g) { return !g.URLShow(); }},
      {"Font.Style", "fsBold,fsItalic",
       [](TProStringGrid& g) { return g.Font().Style() == (fsBold | fsItalic); }},
      {"Font.Style", "", [](TProStringGrid& g) { return g.Font().Style() == 0; }},
      {"Font.Style", "fsbold", [](TProStringGrid& g) { return g.Font().Style() == 0; }},
      {"HintColor", "", [](TProStringGrid& g) { return g.HintColor() == clNone; }},
      {"HintColor", "$000000FF", [](TProStringGrid& g) { return g.HintColor() == clRed; }},
      {"Color", nullptr, [](TProStringGrid& g) { return g.Color() == clNone; }},
      {"Look", "GLSOFT", [](TProStringGrid& g) { return g.Look() == glSoft; }},
      {"Look", "glCustom", [](TProStringGrid& g) { return g.Look() == glVista; }},
      {"Look", "", [](TProStringGrid& g) { return g.Look() == glVista; }},
      {"BackGround.Cells", "bcAll", [](TProStringGrid& g) { return g.BackGround().Cells() == bcAll; }},
  };
  // The file is built from Base, not from the grid, so these setters only give each check a known
  // starting value. URLShow is turned off just before the load, so a true result can come only
  // from the file.
  for (const TCase& c : cases) {
    Grid->SetURLShow(true);
    Grid->Font().SetStyle(fsUnderline);
    Grid->SetLook(glVista);
    const std::string file = With(c.Key, c.Value);
    Grid->SetURLShow(false);
    Grid->LoadVisualProps(file);
    EXPECT_TRUE(c.Holds(*Grid)) << c.Key << "=" << (c.Value ? c.Value : "(missing)");
  }
}

// Only the key's letter case changes here. The test shows keys are matched without regard to case.
TEST_F(TLookEditTest, BalloonBackgroundKeyIgnoresLetterCase) {
  std::string text;
  for (const std::string& line : Base)
    text +=
        (line.rfind("Balloon.BackgroundColor=", 0) == 0 ? "balloon.BACKGROUNDCOLOR=clRed" : line) + "\r\n";
  Grid->LoadVisualProps(Dir.Write("case.txt", text));
  EXPECT_EQ(Grid->Balloon().BackgroundColor(), clRed);
}

// Each balloon delay: -1 (the display's own) up to the largest whole number; a file without the
// line (written before the grid kept the delays) leaves the delay as it is.
TEST_F(TLookEditTest, BalloonDelaysReadWithinTheirRange) {
  using TGet = int (TBalloonSettings::*)() const;
  const std::pair<const char*, TGet> keys[] = {
      {"Balloon.InitialDelay", &TBalloonSettings::InitialDelay},
      {"Balloon.ReshowDelay", &TBalloonSettings::ReshowDelay},
      {"Balloon.AutoHideDelay", &TBalloonSettings::AutoHideDelay},
  };
  // The range is -1 to 2147483647. Values of -2 or 2^31, or text that is not a number, throw. An
  // empty value acts like a missing line and keeps 500.
  const struct {
    const char* Value;       // nullptr: the line is left out
    std::optional<int> Read; // nothing: refused
  } values[] = {
      {"-2", std::nullopt},
      {"-1", -1},
      {"0", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"soon", std::nullopt},
      {nullptr, 500},
      {"", 500},
  };
  // The file is written before the delays are reset to 500. A refused load must throw and leave
  // the delay being checked at 500.
  for (const auto& [key, get] : keys)
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(key) + "=" + (v.Value ? v.Value : "(missing)"));
      const std::string file = With(key, v.Value);
      Grid->Balloon().SetInitialDelay(500);
      Grid->Balloon().SetReshowDelay(500);
      Grid->Balloon().SetAutoHideDelay(500);
      if (!v.Read) {
        EXPECT_ANY_THROW(Grid->LoadVisualProps(file));
        EXPECT_EQ((Grid->Balloon().*get)(), 500);
        continue;
      }
      Grid->LoadVisualProps(file);
      EXPECT_EQ((Grid->Balloon().*get)(), *v.Read);
    }
}

// Mended: the Part applies every key before the bad one; here nothing changes.
TEST_F(TLookEditTest, BadValuesChangeNothing) {
  struct TCase {
    const char* Why;
    std::string File;
  };
  Grid->SetColor(clWindow);
  Grid->SetURLShow(true);
  // A missing FixedFont.Size is an error, unlike a missing balloon delay. Each case breaks one
  // key, from the first font size to the last line of the file.
  const TCase cases[] = {
      {"only a Color line (the Part: fails at Font.Size)", Dir.Write("only.txt", "Color=clRed\r\n")},
      {"size not a number", With("Font.Size", "ten")},
      {"size missing", With("FixedFont.Size", nullptr)},
      {"size of 2^31", With("Font.Size", "2147483648")},
      {"size no font has", With("ActiveCellFont.Size", "2147483647")},
      {"transparency past a byte", With("Balloon.Transparency", "256")},
      {"negative check size", With("ControlLook.CheckSize", "-1")},
      {"last key bad", With("BackGround.Left", "x")},
      {"colour that is no colour", With("BackGround.ColorTo", "clPink")},
  };
  // The lambda runs at once, so "before" is the saved file of the grid's state ahead of every
  // case.
  const std::string before = [&] {
    Grid->SaveVisualProps(Dir.File("before.txt"));
    return Dir.Read("before.txt");
  }();
  // Each load must throw, and saving again must give the same bytes as before. Any key applied
  // before the failure would show up as a difference.
  for (const TCase& c : cases) {
    EXPECT_ANY_THROW(Grid->LoadVisualProps(c.File)) << c.Why;
    Grid->SaveVisualProps(Dir.File("after.txt"));
    EXPECT_EQ(Dir.Read("after.txt"), before) << c.Why;
  }
}

// The messages are matched exactly, including the capital C in "Cannot Create".
TEST_F(TLookFileTest, FileErrorsNameTheFile) {
  TTempDir dir;
  try {
    Grid->LoadVisualProps(dir.File("none.txt"));
    FAIL();
  } catch (const EProGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.File("none.txt"));
  }
  try {
    Grid->SaveVisualProps(dir.File("no/such/folder/look.txt"));
    FAIL();
  } catch (const EProGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot Create " + dir.File("no/such/folder/look.txt"));
  }
  dir.Write("old.txt", "kept");
  // A name that cannot be written must make the save throw and leave the old file's contents
  // untouched.
  Grid->Font().SetName("\xE4\xB8\xAD"); // no Windows-1252 character
  EXPECT_THROW(Grid->SaveVisualProps(dir.File("old.txt")), EProGridError);
  EXPECT_EQ(dir.Read("old.txt"), "kept");
}

TEST_F(TLookFileTest, FontNamesTheFileCannotHoldAreRefusedAndTheFileKept) {
  TTempDir dir;
  const char* names[] = {
      "\xE4\xB8\xAD", // no Windows-1252 character
      // Mended: these were written and came back as other names.
      "\xC3\x83\xC2\xA9", // "Ã©": C3 A9 in Windows-1252, read back as UTF-8
      "Arial\r\nColor=clRed",
  };
  // Each name gets a fresh old.txt and a fresh grid, so one refusal cannot hide another.
  for (const char* name : names) {
    dir.Write("old.txt", "kept");
    TGridOnForm other(false);
    other.Grid->FixedFont().SetName(name);
    EXPECT_THROW(other.Grid->SaveVisualProps(dir.File("old.txt")), EProGridError) << name;
    EXPECT_EQ(dir.Read("old.txt"), "kept");
  }
}

// The UTF-8 é (C3 A9) goes into the file as the single Windows-1252 byte E9, and reading converts
// it back to the two UTF-8 bytes.
TEST_F(TLookFileTest, FontNameGoesOutInWindows1252AndComesBack) {
  TTempDir dir;
  Grid->Font().SetName("Caf\xC3\xA9"); // Café
  Grid->SaveVisualProps(dir.File("look.txt"));
  EXPECT_NE(dir.Read("look.txt").find("Font.Name=Caf\xE9\r\n"), std::string::npos);
  TGridOnForm other(false);
  other.Grid->LoadVisualProps(dir.File("look.txt"));
  EXPECT_EQ(other.Grid->Font().Name(), "Caf\xC3\xA9");
}

// Every test in this fixture reads and writes the same print.ini inside its own temporary
// directory.
class TPrintFileTest : public TLookFileTest {
protected:
  std::string File() const { return Dir.File("print.ini"); }
  TPrintSettings& P() { return Grid->PrintSettings(); }
  TTempDir Dir;
};

// The file was never written, so the section is empty. The values set first are all replaced by
// the reader's defaults: spacing 20, sizes 100, Centered on, and Arial 10 for all three fonts.
TEST_F(TPrintFileTest, EmptySectionGivesTheReadDefaults) {
  P().SetUseDisplayFont(true);
  P().SetBorders(pbDouble);
  P().SetDate(ppTopLeft);
  Grid->LoadPrintSettings(File(), "Print");
  EXPECT_EQ(P().ColumnSpacing(), 20);
  EXPECT_EQ(P().RowSpacing(), 20);
  EXPECT_EQ(P().TitleSpacing(), 20);
  EXPECT_EQ(P().HeaderSize(), 100);
  EXPECT_EQ(P().FooterSize(), 100);
  EXPECT_EQ(P().LeftSize(), 100);
  EXPECT_EQ(P().RightSize(), 100);
  EXPECT_TRUE(P().Centered());
  EXPECT_FALSE(P().UseDisplayFont());
  EXPECT_FALSE(P().PrintGraphics());
  EXPECT_EQ(P().Borders(), pbNoborder);
  EXPECT_EQ(P().Date(), ppNone);
  EXPECT_EQ(P().PageNumSep(), "");
  EXPECT_EQ(P().DateFormat(), "");
  for (TFont* f : {&P().Font(), &P().HeaderFont(), &P().FooterFont()}) {
    EXPECT_EQ(f->Name(), "Arial");
    EXPECT_EQ(f->Size(), 10);
  }
  // Mended: loading writes nothing, not even an empty file.
  EXPECT_FALSE(Dir.Exists("print.ini"));
}

TEST_F(TPrintFileTest, SettingsComeBack) {
  P().SetColumnSpacing(7);
  P().SetCentered(false);
  P().SetRepeatFixedRows(true);
  P().SetBorders(pbAroundVertical);
  P().SetBorderStyle(psDot);
  P().SetBorderColor(0x00FF00);
  P().SetPageNr(ppBottomRight);
  P().SetTitleText("Report");
  P().SetPagePrefix("Page ");
  P().SetFitToPage(fpShrink);
  P().SetOrientation(poLandscape);
  P().HeaderFont().SetStyle(fsItalic | fsUnderline);
  P().HeaderFont().SetSize(14);
  P().FooterFont().SetName("Courier New");
  P().TitleLines().SetText("first\r\nsecond\r\n");
  Grid->SavePrintSettings(File(), "Print");
  // Title lines are stored on one line, with each line break written as a literal backslash and n.
  EXPECT_NE(Dir.Read("print.ini").find("TitleLines=first\\nsecond\\n"), std::string::npos);

  TGridOnForm other(false);
  TPrintSettings& q = other.Grid->PrintSettings();
  other.Grid->LoadPrintSettings(File(), "Print");
  EXPECT_EQ(q.ColumnSpacing(), 7);
  EXPECT_FALSE(q.Centered());
  EXPECT_TRUE(q.RepeatFixedRows());
  EXPECT_EQ(q.Borders(), pbAroundVertical);
  EXPECT_EQ(q.BorderStyle(), psDot);
  EXPECT_EQ(q.BorderColor(), 0x00FF00u);
  EXPECT_EQ(q.PageNr(), ppBottomRight);
  EXPECT_EQ(q.TitleText(), "Report");
  EXPECT_EQ(q.FitToPage(), fpShrink);
  EXPECT_EQ(q.Orientation(), poLandscape);
  EXPECT_EQ(q.HeaderFont().Style(), fsItalic | fsUnderline);
  EXPECT_EQ(q.HeaderFont().Size(), 14);
  EXPECT_EQ(q.FooterFont().Name(), "Courier New");
  ASSERT_EQ(q.TitleLines().Count(), 2);
  EXPECT_EQ(q.TitleLines()[1], "second");
  // UseDisplayFont is never set here, so it keeps the value the fixture grid saved, which reads
  // back true.
  EXPECT_TRUE(q.UseDisplayFont());
}

TEST_F(TPrintFileTest, StoredValuesAreCheckedByKind) {
  struct TCase {
    const char* Key;
    const char* Value;
    std::function<bool(TPrintSettings&)> Holds;
  };
  // Enumerations are stored as ordinals, and an ordinal out of range leaves the value set
  // beforehand (pbDouble, psDash, fpGrow, landscape). A bad or overflowing number gives the read
  // default. Centered is true only for "Y". The style is a bit set read whole: 5 is bold plus
  // underline, 0 clears the preset bold, and 255 keeps only the low four bits, giving 15.
  const TCase cases[] = {
      {"Borders", "9", [](TPrintSettings& p) { return p.Borders() == pbDouble; }},
      {"Borders", "-1", [](TPrintSettings& p) { return p.Borders() == pbDouble; }},
      {"Date", "7", [](TPrintSettings& p) { return p.Date() == ppNone; }},
      {"Date", "3", [](TPrintSettings& p) { return p.Date() == ppTopCenter; }},
      {"BorderStyle", "7", [](TPrintSettings& p) { return p.BorderStyle() == psDash; }},
      {"FitToPage", "5", [](TPrintSettings& p) { return p.FitToPage() == fpGrow; }},
      {"Orientation", "2", [](TPrintSettings& p) { return p.Orientation() == poLandscape; }},
      {"ColumnSpacing", "x", [](TPrintSettings& p) { return p.ColumnSpacing() == 20; }},
      {"ColumnSpacing", "2147483648", [](TPrintSettings& p) { return p.ColumnSpacing() == 20; }},
      {"FontSize", "2147483647", [](TPrintSettings& p) { return p.Font().Size() == 10; }},
      {"Centered", "y", [](TPrintSettings& p) { return !p.Centered(); }},
      {"Centered", "Y", [](TPrintSettings& p) { return p.Centered(); }},
      // Mended: the stored style is the whole style.
      {"FontStyle", "0", [](TPrintSettings& p) { return p.Font().Style() == 0; }},
      {"FontStyle", "5", [](TPrintSettings& p) { return p.Font().Style() == (fsBold | fsUnderline); }},
      {"FontStyle", "255", [](TPrintSettings& p) { return p.Font().Style() == 15u; }},
  };
  for (const TCase& c : cases) {
    {
      // The block ends the TMemIniFile before the grid reads the file. Clear leaves only the one
      // key under test.
      TMemIniFile ini(File());
      ini.Clear();
      ini.WriteString("Print", c.Key, c.Value);
      ASSERT_TRUE(ini.UpdateFile());
    }
    // These values are set away from the read defaults before each load, so a refused value shows
    // up as the preset value kept.
    P().SetBorders(pbDouble);
    P().SetBorderStyle(psDash);
    P().SetFitToPage(fpGrow);
    P().SetOrientation(poLandscape);
    P().Font().SetStyle(fsBold);
    Grid->LoadPrintSettings(File(), "Print");
    EXPECT_TRUE(c.Holds(P())) << c.Key << "=" << c.Value;
  }
}

// Mended: the INI file dropped the blanks around a text (" of " came back "of").
TEST_F(TPrintFileTest, TextsKeepTheirBlanksAndQuotes) {
  const std::string texts[] = {" of ", "Page ", "\"quoted\"", "\"", " \"x\" ", "plain",
                               // Mended: each came back as another text or not at all.
                               std::string("a\0b", 3), std::string("\0lead", 5), "\ttabs\t",
                               "\xC3\x83\xC2\xA9",         // "Ã©": its Windows-1252 bytes read as UTF-8
                               "\xC3\x8D\xC2\xAD",         // found by fuzzing, as above
                               "\xC3\xAF\xC2\xBB\xC2\xBF", // its Windows-1252 bytes are a byte-order mark
                               "\xE4\xB8\xAD \\ \xC3\xA9"};
  // Each text goes into every text field and into both title lines. It is saved and then read by a
  // fresh grid, so every field must come back exactly.
  for (const std::string& text : texts) {
    P().SetPageNumSep(text);
    P().SetPagePrefix(text);
    P().SetTitleText(text);
    P().Font().SetName(text);
    P().TitleLines().SetText(text + "\r\n" + text);
    Grid->SavePrintSettings(File(), "Print");
    TGridOnForm other(false);
    TPrintSettings& q = other.Grid->PrintSettings();
    other.Grid->LoadPrintSettings(File(), "Print");
    EXPECT_EQ(q.PageNumSep(), text);
    EXPECT_EQ(q.PagePrefix(), text);
    EXPECT_EQ(q.TitleText(), text);
    EXPECT_EQ(q.Font().Name(), text);
    ASSERT_EQ(q.TitleLines().Count(), 2) << text;
    EXPECT_EQ(q.TitleLines()[0], text);
  }
  // A file written elsewhere without quotes reads as before.
  Dir.Write("print.ini", "[Print]\r\nPageNumSep=/\r\n");
  // An unquoted value from another writer is taken as it stands.
  Grid->LoadPrintSettings(File(), "Print");
  EXPECT_EQ(P().PageNumSep(), "/");
}

TEST_F(TPrintFileTest, LineBreakInATextIsRefusedAndTheFileKept) {
  struct TCase {
    const char* Why;
    std::function<void(TPrintSettings&)> Set;
  };
  // A backslash followed by n is refused as well, because that pair is how title-line breaks are
  // stored in the file.
  const TCase cases[] = {
      {"a text", [](TPrintSettings& p) { p.SetTitleText("one\r\nOrientation=1"); }},
      // Mended: these came back as more title lines than were saved.
      {"a title line with a CR", [](TPrintSettings& p) { p.TitleLines().Add("one\rtwo"); }},
      {"a title line with an LF", [](TPrintSettings& p) { p.TitleLines().Add("one\ntwo"); }},
      {"a title line with backslash n", [](TPrintSettings& p) { p.TitleLines().Add("C:\\new"); }},
      {"a font name", [](TPrintSettings& p) { p.FooterFont().SetName("Arial\n"); }},
  };
  // The file is rewritten with a known section each round, and a refused save must leave it byte
  // for byte the same.
  for (const TCase& c : cases) {
    Dir.Write("print.ini", "[Print]\r\nTitleText=old\r\n");
    TGridOnForm other(false);
    c.Set(other.Grid->PrintSettings());
    EXPECT_THROW(other.Grid->SavePrintSettings(File(), "Print"), EProGridError) << c.Why;
    EXPECT_EQ(Dir.Read("print.ini"), "[Print]\r\nTitleText=old\r\n") << c.Why;
  }
}

// Files the fuzzer found: each is read, saved, read and saved again, and the two saves and the
// two reads agree.
TEST_F(TPrintFileTest, WhatIsReadSavesAndReadsBackTheSame) {
  struct TCase {
    const char* Why;
    std::string Bytes;
    std::function<bool(TPrintSettings&)> Holds;
  };
  // "Lone CR" shows that a bare CR ends a value just as CRLF does. The UTF-16 case has a
  // byte-order mark, and its last two bytes are one little-endian code unit, read back as the
  // three UTF-8 bytes the check expects.
  const TCase cases[] = {
      // Mended: a file read as Windows-1252 was saved in bytes that read as UTF-8.
      {"Windows-1252 title line", "[Print]\r\xBF\nTitleLines=\xCD\xAD",
       [](TPrintSettings& p) {
         return p.TitleLines().Count() == 1 && p.TitleLines()[0] == "\xC3\x8D\xC2\xAD";
       }},
      {"Windows-1252 font name", "[Print]\r\nFontName=\xC3\xA9\xFF",
       [](TPrintSettings& p) { return p.Font().Name() == "\xC3\x83\xC2\xA9\xC3\xBF"; }},
      {"NUL in a value", "[Print]\r\nTitleText=a\0b\r\nTitleLines=x\0\\n\r\n"s,
       [](TPrintSettings& p) {
         return p.TitleText() == std::string("a\0b", 3) && p.TitleLines()[0] == "x\0"s;
       }},
      {"lone CR ends a value", "[Print]\r\nTitleText=one\rPageNumSep=/\r",
       [](TPrintSettings& p) { return p.TitleText() == "one" && p.PageNumSep() == "/"; }},
      {"UTF-16 text", "\xFF\xFE"s + Utf16Le("[Print]\nTitleText=") + "\x2D\x4E",
       [](TPrintSettings& p) { return p.TitleText() == "\xE4\xB8\xAD"; }},
  };
  // Each file is loaded and checked, then saved to an emptied first.ini. A fresh grid loads that
  // save and is checked again, and its own save must match the first.
  for (const TCase& c : cases) {
    Dir.Write("in.ini", c.Bytes);
    Grid->LoadPrintSettings(Dir.File("in.ini"), "Print");
    EXPECT_TRUE(c.Holds(P())) << c.Why;
    Dir.Write("first.ini", "");
    Grid->SavePrintSettings(Dir.File("first.ini"), "Print");
    TGridOnForm other(false);
    other.Grid->LoadPrintSettings(Dir.File("first.ini"), "Print");
    EXPECT_TRUE(c.Holds(other.Grid->PrintSettings())) << c.Why;
    Dir.Write("second.ini", "");
    other.Grid->SavePrintSettings(Dir.File("second.ini"), "Print");
    EXPECT_EQ(Dir.Read("second.ini"), Dir.Read("first.ini")) << c.Why;
  }
}

TEST_F(TPrintFileTest, OtherSectionsOfTheFileStay) {
  // The file starts with only another section, and saving must keep it while adding the grid's
  // Print section.
  Dir.Write("print.ini", "[Other]\r\nA=1\r\n");
  Grid->SavePrintSettings(File(), "Print");
  TMemIniFile ini(File());
  EXPECT_EQ(ini.ReadString("Other", "A", ""), "1");
  EXPECT_EQ(ini.ReadString("Print", "PageNumSep", ""), "/");
}

} // namespace
