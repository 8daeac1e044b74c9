// The message box as a display shows it: a long path breaks between its folders, and only a name or
// a folder wider than the box breaks at the box's edge, so all of it shows inside the box.
#include "platform/ui/MessageBoxPicture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "support/TempDir.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Dark pixels: the ink of the text.
bool Inked(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) < 3 * 128;
}

struct TInkSpan {
  int Left = 0;
  int Right = 0; // past the last inked column
  int Width() const { return Right - Left; }
};

struct TShownBox {
  TBitmap Picture;
  TRect Text;
  int Ink = 0;                   // dark pixels inside the text's rectangle
  int InkOutside = 0;            // dark pixels right of it, in its rows
  int Lines = 0;                 // bands of rows with ink
  std::vector<TInkSpan> LineInk; // per band, the columns its ink spans
};

TShownBox Show(const std::string& text) {
  TShownBox shown;
  TTempDir dir;
  const std::string path = dir.File("box.png");
  EXPECT_TRUE(RenderMessageBoxToPng({text, mtError, mbOK}, path, &shown.Text));
  std::string error;
  EXPECT_TRUE(shown.Picture.LoadFromFile(path, &error)) << error;
  const TRect t = shown.Text;
  bool inLine = false;
  for (int y = std::max(0, t.Top); y < std::min(t.Bottom, shown.Picture.Height()); ++y) {
    bool rowInked = false;
    for (int x = 0; x < shown.Picture.Width(); ++x) {
      if (!Inked(shown.Picture.Pixel(x, y))) continue;
      if (x >= t.Left && x < t.Right) {
        ++shown.Ink;
        if (!rowInked && !inLine) shown.LineInk.push_back({x, x + 1});
        TInkSpan& line = shown.LineInk.back();
        line.Left = std::min(line.Left, x);
        line.Right = std::max(line.Right, x + 1);
        rowInked = true;
      } else if (x >= t.Right) {
        ++shown.InkOutside;
      }
    }
    inLine = rowInked;
  }
  shown.Lines = static_cast<int>(shown.LineInk.size());
  return shown;
}

using MessageBoxPicture = TUiTest;

TEST_F(MessageBoxPicture, ALongPathWrapsAtTheEdgeAndShowsWhole) {
  const std::string prefix = "Error!! The folder PROJECTS/";
  const TShownBox longer = Show(prefix + std::string(300, 'L'));
  const TShownBox shorter = Show(prefix + std::string(150, 'L'));
  for (const TShownBox* box : {&longer, &shorter}) {
    ASSERT_GT(box->Picture.Width(), 0);
    ASSERT_GT(box->Text.Width(), 0);
    EXPECT_GE(box->Text.Left, 0);
    EXPECT_LT(box->Text.Right, box->Picture.Width()) << "the text keeps a margin inside the box";
    EXPECT_LT(box->Text.Bottom, box->Picture.Height());
    EXPECT_EQ(box->InkOutside, 0) << "nothing of the text runs past its place";
  }
  EXPECT_LT(longer.Picture.Width(), 1000) << "the box does not grow with the name";
  EXPECT_GE(longer.Lines, 3) << "the name is wrapped";
  EXPECT_GT(longer.Lines, shorter.Lines);
  // Every letter is drawn: twice the letters, about twice their ink.
  const TShownBox none = Show(prefix);
  ASSERT_GT(shorter.Ink, none.Ink);
  const double ratio = static_cast<double>(longer.Ink - none.Ink) / (shorter.Ink - none.Ink);
  EXPECT_GT(ratio, 1.8);
  EXPECT_LT(ratio, 2.2);
}

TEST_F(MessageBoxPicture, AShortTextStaysOnOneLine) {
  const TShownBox box = Show("Error LoRa!! RF Band cannot be empty");
  EXPECT_EQ(box.Lines, 1);
  EXPECT_EQ(box.InkOutside, 0);
}

// The width the box gives a long text, and the advance of one "L" in it, read off pictures.
struct TBoxMeasure {
  int TextWidth = 0;
  double Advance = 0;
  // As many "L" as take that share of the text's width.
  std::string Ls(double share) const {
    return std::string(static_cast<std::size_t>(std::lround(share * TextWidth / Advance)), 'L');
  }
};

TBoxMeasure Measure() {
  std::string words = "Error!!";
  for (int i = 0; i < 60; ++i)
    words += " word";
  const TShownBox wide = Show(words);
  const TShownBox letters = Show(std::string(40, 'L'));
  TBoxMeasure m;
  m.TextWidth = wide.Text.Width();
  if (letters.Lines == 1) m.Advance = letters.LineInk.front().Width() / 40.0;
  return m;
}

// Where a text breaks, told by the ink of each line as a share of the text's width: a line holding
// one folder of a path (with its separator) or one name alone is as wide as they are, within a
// tenth; a line filled up to the box's edge, as a folder wider than the box is broken, is Full (90 %
// or more); Any is either. A folder of 65 % of the text's width fits on a line alone, never two.
constexpr double Full = 1;
constexpr double Any = -1;

TEST_F(MessageBoxPicture, ALongPathBreaksBetweenItsFoldersFirst) {
  const TBoxMeasure m = Measure();
  ASSERT_GT(m.TextWidth, 0);
  ASSERT_GT(m.Advance, 0);
  const std::string folder = m.Ls(0.65);
  const std::string prefix = "Error!! The folder is missing: ";
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<double> Lines; // the first lines
    bool AllLines;             // they are every line
  };
  const TCase cases[] = {
      {"folders narrower than the box, each ends its line at its separator",
       prefix + "/" + folder + "/" + folder + "/" + folder + "/" + folder,
       {Any, 0.67, 0.67, 0.67, 0.67},
       true},
      {"a folder wider than the box breaks inside it at the edge, a narrower one still at its separator",
       prefix + "/" + folder + "/" + folder + "/" + m.Ls(2.3),
       {Any, 0.67, Full, Full},
       false},
      {"a path that fits the box moves to the next line whole",
       prefix + "/" + m.Ls(0.3) + "/" + m.Ls(0.4),
       {Any, 0.73},
       true},
      {"a name without separators that fits the box moves to the next line whole",
       "Error!! The name of the device " + m.Ls(0.75),
       {Any, 0.75},
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TShownBox box = Show(c.Text);
    ASSERT_GT(box.Text.Width(), 0);
    EXPECT_EQ(box.InkOutside, 0) << "nothing of the text runs past its place";
    const std::size_t expected = c.Lines.size();
    if (c.AllLines) {
      EXPECT_EQ(box.LineInk.size(), expected);
    } else {
      EXPECT_GT(box.LineInk.size(), expected);
    }
    if (box.LineInk.size() < expected) continue; // told above; the other rows still run
    for (std::size_t i = 0; i < expected; ++i) {
      const double share = static_cast<double>(box.LineInk[i].Width()) / box.Text.Width();
      if (c.Lines[i] == Full) {
        EXPECT_GE(share, 0.9) << "line " << i;
      } else if (c.Lines[i] != Any) {
        EXPECT_NEAR(share, c.Lines[i], 0.1) << "line " << i;
      }
    }
  }
}

// The box gives a long message half the screen's width, at most 500 pixels; a path wider than that
// breaks between its folders however wide the screen is (600 pixels on a screen of 1600), and the
// box keeps that width instead of growing to hold the path on one line.
TEST_F(MessageBoxPicture, APathWiderThanTheBoxBreaksOnAWideScreenToo) {
  const TBoxMeasure m = Measure();
  ASSERT_GT(m.Advance, 0);
  ASSERT_GT(Screen->Width(), 0);
  const int usual = std::min(Screen->Width() / 2, 500);
  const std::string folder(static_cast<std::size_t>(std::lround(0.6 * usual / m.Advance)), 'L');
  const TShownBox box = Show("Error!! The folder is missing: /" + folder + "/" + folder);
  ASSERT_GT(box.Text.Width(), 0);
  EXPECT_EQ(box.InkOutside, 0) << "nothing of the text runs past its place";
  EXPECT_LT(box.Text.Width(), usual) << "the box grew to hold the path";
  ASSERT_EQ(box.LineInk.size(), 3u) << "the path breaks at its separator, its folders on lines of their own";
  for (const TInkSpan& line : box.LineInk)
    EXPECT_LE(line.Width(), box.Text.Width());
  EXPECT_NEAR(box.LineInk[2].Width(), 0.6 * usual, 0.1 * usual) << "the last folder alone";
}

} // namespace
