// Images, backgrounds and embedded controls in mini-HTML.
#include "AsgHTMLETestSupport.h"
#include "PictureContainerTestImages.h"
#include "controls/AsgHTMLEObjects.h"
#include "controls/PictureContainer.h"
#include "controls/ProStyleIFSystem.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImageList.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string>

using namespace testimages;

namespace {

// A system without visual styles: controls draw classic.
class TClassicSystem : public TStyleSystem {
public:
  // Reports no active theme, so controls fall back to the classic frame-control drawing that
  // EdgeCases compares against.
  bool ThemeActive() const override { return false; }
};

// Holds an image list of three solid 16 x 16 squares, two named pictures in the container and a
// picture cache. DrawP and MeasureP pass Params, which point at all three.
class AsgHTMLEObjects : public HTMLRenderTest {
protected:
  void SetUp() override {
    HTMLRenderTest::SetUp();
    Images.SetSize(16, 16);
    // The colours go in at indexes 0, 1 and 2 as red, lime and blue, so idx:3 is past the end of
    // the list.
    for (TColor c : {clRed, clLime, clBlue}) {
      TBitmap b(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          b.SetPixel(x, y, c);
      Images.Add(b);
    }
    // A 100 x 40 blue picture for the sizing cases and a 4 x 4 fuchsia one for tiling backgrounds.
    AddPicture("wide", Encoded(100, 40, clBlue, "BMP"));
    AddPicture("tile", Encoded(4, 4, clFuchsia, "BMP"));
    Params.Images = &Images;
    Params.PictureContainer = &Container;
    Params.PictureCache = &Cache;
  }

  void AddPicture(const std::string& name, const std::string& bytes) {
    TPictureItem* item = Container.Items().Add();
    item->SetName(name);
    item->Picture().LoadFromBytes(bytes);
  }

  THTMLDrawResult DrawP(const std::string& text, const TRect& r) { return Draw(text, r, Params); }
  THTMLDrawResult MeasureP(const std::string& text, const TRect& r) { return Measure(text, r, Params); }

  TImageList Images;
  TPictureContainer Container{nullptr};
  THTMLPictureCache Cache;
  THTMLDrawParams Params;
};

// The drawing area most cases use. The expected bounds show that drawn items start at x 1.
const TRect Wide = Rect(0, 0, 300, 150);

} // namespace

// The objects' own edge cases, and the faults mended in them (marked so).
TEST_F(AsgHTMLEObjects, EdgeCases) {
  // Each case has a name for SCOPED_TRACE and a check. All cases share the fixture, so any case
  // that changes Params puts it back before it ends.
  struct TCase {
    const char* Name;
    std::function<void()> Check;
  };
  const TCase cases[] = {
      {"an index past the image list takes no room and draws nothing",
       [&] {
         // idx:3 adds no width, so the line measures just a and b.
         EXPECT_EQ(MeasureP("a<img src=\"idx:3\">b", Wide).XSize, Width("a") + Width("b"));
         DrawP("<img src=\"idx:3\">", Wide);
         EXPECT_TRUE(Ink().IsEmpty());
       }},
      {"an image of the list takes its size and is drawn on the line's bottom",
       [&] {
         // idx is read without case. The line height is the larger of the text height and 16, and
         // the image's top is the line bottom minus 16, placed right after a at x 11 + Width(a).
         const THTMLDrawResult r = DrawP("a<img src=\"IDX:2\">", Rect(10, 10, 300, 150));
         EXPECT_EQ(r.XSize, Width("a") + 16);
         EXPECT_EQ(r.YSize, std::max(Gh(), 16));
         EXPECT_EQ(InkOf(clBlue), Bounds(11 + Width("a"), 10 + r.YSize - 16, 16, 16));
       }},
      {"printing stretches list images by the scale factor",
       [&] {
         Params.Print = true;
         Params.ScaleFactor = 2.0;
         DrawP("<img src=\"idx:0\">", Wide);
         // With Print on and scale 2, the 16 x 16 list image covers 32 x 32. Print is switched off
         // again because later cases share Params.
         EXPECT_EQ(InkOf(clRed), Bounds(1, 0, 32, 32));
         Params.Print = false;
       }},
      {"only WIDTH 50 of a 100 x 40 picture is drawn 50 x 20",
       [&] {
         // WIDTH 50 on the 100 x 40 picture keeps the ratio, so the height is 40 * 50 / 100 = 20.
         DrawP("<img src=\"wide\" width=\"50\">", Wide);
         EXPECT_EQ(InkOf(clBlue), Bounds(1, 0, 50, 20));
       }},
      {"only HEIGHT keeps the aspect ratio too",
       [&] { EXPECT_EQ(MeasureP("<img src=\"WIDE\" height=\"10\">", Wide).XSize, 25); }},
      {"both sizes stretch, none keeps the picture's own",
       [&] {
         // With both sizes given, the picture is stretched to 30 x 30 whatever its ratio. With
         // neither, it keeps its own 100 x 40.
         DrawP("<img src=\"wide\" width=\"30\" height=\"30\">", Wide);
         EXPECT_EQ(InkOf(clBlue), Bounds(1, 0, 30, 30));
         Clear();
         DrawP("<img src=\"wide\">", Wide);
         EXPECT_EQ(InkOf(clBlue), Bounds(1, 0, 100, 40));
       }},
      {"unknown pictures and web addresses take no room",
       [&] {
         // The cache holds one entry after all three measures, and still one after the web address
         // is measured again, so that address is tried only once.
         EXPECT_EQ(MeasureP("<img src=\"nothing\">x", Wide).XSize, Width("x"));
         EXPECT_EQ(MeasureP("<img src=\"http://example.org/p.bmp\">x", Wide).XSize, Width("x"));
         EXPECT_EQ(MeasureP("<img src=\"ssys:99999\">x", Wide).XSize, Width("x")) << "no such system icon";
         EXPECT_EQ(Cache.Count(), 1) << "the address is tried once and kept";
         MeasureP("<img src=\"http://example.org/p.bmp\">", Wide);
         EXPECT_EQ(Cache.Count(), 1);
       }},
      {"mended: a file address keeps the case of its path",
       [&] {
         // The folder and the extension use mixed case, and the picture still loads. Its 6-pixel
         // height stands on the line bottom at Gh() - 6.
         TTempDir dir;
         const std::string path = dir.Write("Mixed/Pic.BMP", Encoded(8, 6, clLime, "BMP"));
         DrawP("<img src=\"file://" + path + "\">", Wide);
         EXPECT_EQ(InkOf(clLime), Bounds(1, Gh() - 6, 8, 6)) << "standing on the line's bottom";
       }},
      {"a CHECK with VALUE true is drawn checked",
       [&] {
         // Draws a 20-wide check control with the given VALUE into a cleared bitmap and returns a
         // copy. Equal bytes for true and TRUE show that the value is compared without regard to
         // case.
         auto picture = [&](const char* value) {
           Clear();
           DrawP(std::string("<control type=\"check\" width=\"20\" value=\"") + value + "\">", Wide);
           return TBitmap(Bitmap);
         };
         const TBitmap lower = picture("true"), upper = picture("TRUE"), unchecked = picture("false");
         EXPECT_EQ(lower.SaveToBytes(), upper.SaveToBytes());
         EXPECT_NE(lower.SaveToBytes(), unchecked.SaveToBytes());
         // The caller's window opens the theme; the box is the same.
         TForm window(nullptr);
         Params.Window = &window;
         EXPECT_EQ(picture("true").SaveToBytes(), lower.SaveToBytes());
         Params.Window = nullptr;
         // Classic look: the flat check box of the frame controls.
         TClassicSystem classic;
         TScopedStyleSystem scope(classic);
         Clear();
         DrawP("<control type=\"check\" width=\"20\" value=\"true\">", Wide);
         TBitmap expected(Bitmap.Width(), Bitmap.Height());
         // The expected box runs from x 3 to 16 and from y 1 to 16, a 13 x 15 area, drawn as a
         // flat, checked button frame control. The drawing must match it byte for byte.
         TRect box = Rect(1 + 2, 16 - 15, 1 + 15, 16);
         DrawFrameControl(expected.Canvas(), box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
         EXPECT_EQ(Bitmap.SaveToBytes(), expected.SaveToBytes());
       }},
      {"a CONTROL without WIDTH leaves the line unchanged",
       [&] {
         // Without WIDTH, or with a negative one, the control adds no width to the line.
         EXPECT_EQ(MeasureP("a<control type=\"edit\" id=\"e\" value=\"v\">b", Wide).XSize,
                   Width("a") + Width("b"));
         EXPECT_EQ(MeasureP("a<control type=\"edit\" width=\"-5\">b", Wide).XSize, Width("a") + Width("b"));
       }},
      {"in hit-test mode the control with the ID is reported wherever the point is; mended: its value "
       "keeps single ampersands",
       [&] {
         // In hit-test mode, the control whose ID equals ControlID is reported even though the
         // point at 200, 200 lies outside it, and nothing is drawn.
         Params.HitTestOnly = true;
         Params.ControlID = "e2";
         Params.X = Params.Y = 200;
         // The value is written with &amp; and must come back as a single &.
         const THTMLDrawResult r = DrawP(
             "ab<control type=\"edit\" id=\"e1\" width=\"40\"><control type=\"combo\" id=\"e2\" width=\"50\" "
             "value=\"x &amp; y\">",
             Wide);
         EXPECT_TRUE(Hit);
         EXPECT_EQ(r.AnchorHRef, "ctrl");
         EXPECT_EQ(r.ControlID, "e2");
         EXPECT_EQ(r.ControlType, "COMBO");
         EXPECT_EQ(r.ControlValue, "x & y");
         // e2 follows ab and the 40-wide e1, so its left edge is 1 + Width(ab) + 40. The control's
         // height is 25.
         EXPECT_EQ(r.ControlRect, Bounds(1 + Width("ab") + 40, 0, 50, 25));
         EXPECT_TRUE(Ink().IsEmpty());
         // Drawing goes by the point only: the ID is no hit there, the control under the point is.
         Params.HitTestOnly = false;
         // Puts the point 20 pixels into e1, which spans 40 pixels after ab, so e1 is reported and
         // e2's ID no longer counts.
         Params.X = 1 + Width("ab") + 20;
         Params.Y = 10;
         const THTMLDrawResult drawn = DrawP("ab<control type=\"edit\" id=\"e1\" width=\"40\"><control "
                                             "type=\"combo\" id=\"e2\" width=\"50\">",
                                             Wide);
         EXPECT_TRUE(Hit);
         EXPECT_EQ(drawn.ControlID, "e1");
         Params.X = Params.Y = 200;
         // With hit-test mode off and the point outside the control, a matching ID alone gives no
         // hit.
         EXPECT_EQ(DrawP("<control type=\"combo\" id=\"e2\" width=\"50\">", Wide).ControlID, "");
         EXPECT_FALSE(Hit);
         // Params goes back to its defaults and the three fixture pointers are set again, because
         // later cases rely on them.
         Params = {};
         Params.Images = &Images;
         Params.PictureContainer = &Container;
         Params.PictureCache = &Cache;
       }},
  };
  // The bitmap is cleared before each case so that ink left by the previous case is not counted.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Clear();
    c.Check();
  }
}

// Check and radio boxes take 16 x 16 whatever WIDTH says. Buttons and combos take WIDTH and a
// height of 23, and an edit given height 40 measures 38. A width past HTMLMaxObjectSize is capped
// at that size, and the line is never lower than Gh().
TEST_F(AsgHTMLEObjects, ControlsSizeTheirLine) {
  const struct {
    const char* Markup;
    int Width;
    int Height;
  } cases[] = {
      {"<control type=\"check\" width=\"80\">", 16, 16},
      {"<control type=\"radio\" width=\"80\">", 16, 16},
      {"<control type=\"button\" width=\"80\">", 80, 23},
      {"<control type=\"combo\" width=\"80\">", 80, 23},
      {"<control type=\"edit\" width=\"80\" height=\"40\">", 80, 38},
      {"<control type=\"edit\" width=\"99999\">", HTMLMaxObjectSize, 23},
  };
  for (const auto& c : cases) {
    const THTMLDrawResult r = MeasureP(c.Markup, Wide);
    EXPECT_EQ(r.XSize, c.Width) << c.Markup;
    EXPECT_EQ(r.YSize, std::max(c.Height, Gh())) << c.Markup;
  }
}

TEST_F(AsgHTMLEObjects, ControlsUnderThePoint) {
  const std::string text =
      "<control type=\"button\" id=\"b\" width=\"60\" value=\"Go\"> <control type=\"edit\" "
      "id=\"e\" width=\"50\" value=\"typed\">";
  // The point at 30, 10 lies inside the 60-wide button, which starts at x 1.
  Params.X = 30;
  Params.Y = 10;
  THTMLDrawResult r = DrawP(text, Wide);
  EXPECT_TRUE(Hit);
  EXPECT_EQ(r.ControlID, "b");
  EXPECT_EQ(r.ControlType, "BUTTON");
  EXPECT_EQ(r.ControlRect, Bounds(1, 0, 60, 25));
  // A copy of the hovered button, kept to compare with the held-down drawing.
  const TBitmap hot(Bitmap);

  Clear();
  Params.MouseDown = true;
  DrawP(text, Wide);
  EXPECT_NE(Bitmap.SaveToBytes(), hot.SaveToBytes()) << "a held button is drawn pressed";

  Clear();
  Params.MouseDown = false;
  // Puts the point 10 pixels into the edit, which starts after the button at 1 + 60 and one space.
  Params.X = 1 + 60 + Width(" ") + 10;
  r = DrawP(text, Wide);
  EXPECT_EQ(r.ControlID, "e");
  EXPECT_EQ(r.ControlValue, "typed");
  EXPECT_EQ(Count(HTMLControlThemedFrame) > 0, true) << "themed fields have their frame colour";

  // x 290 is past both controls, so there is no hit and no control ID.
  Params.X = 290;
  r = DrawP(text, Wide);
  EXPECT_FALSE(Hit);
  EXPECT_EQ(r.ControlID, "");
}

// An image inside an anchor reports the anchor's href and title, with the image's 16 x 16 box as
// the mouse rect.
TEST_F(AsgHTMLEObjects, ImagesInAnchorsAreHit) {
  Params.X = 5;
  Params.Y = 5;
  THTMLDrawResult r = DrawP("<a href=\"pic\" title=\"t\"><img src=\"idx:1\"></a>", Wide);
  EXPECT_TRUE(Hit);
  EXPECT_EQ(r.AnchorHRef, "pic");
  EXPECT_EQ(r.AnchorTitle, "t");
  EXPECT_EQ(r.MouseRect, Bounds(1, 0, 16, 16));
  r = DrawP("<img src=\"idx:1\">", Wide);
  EXPECT_FALSE(Hit) << "an image outside an anchor is no link";
}

TEST_F(AsgHTMLEObjects, ImageAlignmentMovesTheText) {
  // Gives the top of the red x drawn after a 40 x 40 picture under each alignment. Bottom
  // alignment puts the text lowest: top alignment raises it by 40 - Gh() and middle by half of
  // that.
  const auto textTop = [&](const char* align) {
    Clear();
    DrawP(std::string("<img src=\"wide\" width=\"40\" height=\"40\"") + align +
              "><font color=\"clred\">x</font>",
          Wide);
    return InkOf(clRed).Top;
  };
  const int bottom = textTop(""), top = textTop(" align=\"top\""), middle = textTop(" align=\"middle\"");
  EXPECT_EQ(bottom - top, 40 - Gh());
  EXPECT_EQ(bottom - middle, (40 - Gh()) / 2);
}

// Tiles of the 4 x 4 picture cover exactly the 40 x 20 rectangle at 10, 10 and nothing outside it.
TEST_F(AsgHTMLEObjects, BackgroundsFillTheRectangle) {
  const TRect r = Rect(10, 10, 50, 30);
  DrawP("<body background=\"tile\">x", r);
  EXPECT_EQ(InkOf(clFuchsia), r) << "tiles cover the rectangle and stay inside it";

  Clear();
  // An animated picture drawn in its own size: its screen in the background colour, the frame
  // at its place on it.
  const std::string gif = Gif(20, 10, {clRed, clLime}, {Plain(0, 0, 20, 10, 0), Plain(5, 2, 6, 4, 1)});
  AddPicture("anim", gif);
  ASSERT_NE(Container.FindPicture("anim"), nullptr);
  // After SetFrame(2), the picture's 20 x 10 area is drawn in the cream brush colour with the 6 x
  // 4 lime patch at its offset of 5, 2, all standing on the line bottom.
  Container.FindPicture("anim")->SetFrame(2);
  Canvas.Brush().SetColor(clCream);
  DrawP("<img src=\"anim\">", Wide);
  EXPECT_EQ(InkOf(clCream), Bounds(1, Gh() - 10, 20, 10));
  EXPECT_EQ(InkOf(clLime), Bounds(1 + 5, Gh() - 10 + 2, 6, 4));
}

// IsDirectoryPath is true for an existing folder and false for a file. DrawSystemIcon with source
// -1 returns false and resets the size it was given to an empty one.
TEST(AsgHTMLEObjectsSystem, HelpersOfThePlatform) {
  TTempDir dir;
  EXPECT_TRUE(IsDirectoryPath(dir.Path()));
  EXPECT_FALSE(IsDirectoryPath(dir.Write("f.txt", "x")));
  EXPECT_FALSE(IsDirectoryPath(""));
  TCanvas canvas;
  TSize size{5, 5};
  EXPECT_FALSE(DrawSystemIcon(canvas, 0, 0, size, 1.0, false, true, false, "-1"));
  EXPECT_EQ(size, TSize{});
}

// System icons by index, by an existing path and by a name's extension, small and large: each
// takes the list's size in the line and draws something inside that box only.
TEST_F(AsgHTMLEObjects, SystemIconsDrawInTheirBox) {
  TTempDir dir;
  const struct {
    std::string Source;
    int Edge;
  } cases[] = {{"ssys:0", 16},
               {"LSYS:1", 32},
               {"lsys:" + dir.Path(), 32},
               {"ssys:" + dir.Write("notes.txt", "x"), 16},
               {"SSYS:report.pdf", 16}};
  // The ssys prefix gives a 16-pixel edge and lsys a 32-pixel one, in either case. Sources can be
  // an index, an existing folder or file path, or a bare name resolved by its extension.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    const std::string text = "<img src=\"" + c.Source + "\">";
    EXPECT_EQ(MeasureP("a" + text, Wide).XSize, Width("a") + c.Edge);
    Clear();
    DrawP(text, Wide);
    const TRect ink = Ink();
    ASSERT_FALSE(ink.IsEmpty());
    // The ink must lie between x 1 and 1 + Edge and above y Edge, and cover more than a quarter of
    // the box.
    EXPECT_GE(ink.Left, 1);
    EXPECT_LE(ink.Right, 1 + c.Edge);
    EXPECT_LE(ink.Bottom, c.Edge);
    EXPECT_GT(ink.Width() * ink.Height(), c.Edge * c.Edge / 4) << "a real icon, not a speck";
  }
  // Printing stretches the icon by the scale factor.
  Params.Print = true;
  // Printing at scale 2 doubles the small icon's 16 pixels to 32 when measured. The drawn ink is
  // wider than 16 but ends within 32 of the left edge.
  Params.ScaleFactor = 2.0;
  EXPECT_EQ(MeasureP("<img src=\"ssys:0\">", Wide).XSize, 32);
  Clear();
  DrawP("<img src=\"ssys:0\">", Wide);
  EXPECT_GT(Ink().Width(), 16);
  EXPECT_LE(Ink().Right, 1 + 32);
}
