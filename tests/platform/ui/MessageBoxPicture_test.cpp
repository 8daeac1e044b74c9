// The message box as a display shows it: a long path or name without a blank is wrapped at the
// box's edge, so all of it shows inside the box.
#include "platform/ui/MessageBoxPicture.h"

#include "platform/ui/Graphics.h"
#include "support/TempDir.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Dark pixels: the ink of the text.
bool Inked(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) < 3 * 128;
}

struct TShownBox {
  TBitmap Picture;
  TRect Text;
  int Ink = 0;        // dark pixels inside the text's rectangle
  int InkOutside = 0; // dark pixels right of it, in its rows
  int Lines = 0;      // bands of rows with ink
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
        rowInked = true;
      } else if (x >= t.Right) {
        ++shown.InkOutside;
      }
    }
    if (rowInked && !inLine) ++shown.Lines;
    inLine = rowInked;
  }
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

} // namespace
