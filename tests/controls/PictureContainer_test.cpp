/*
 * Exercises a picture type that loads BMP, ICO, JPEG and GIF data from bytes, files, streams,
 * resources and URLs, draws it onto a canvas and steps through animated GIF frames. A cache and a
 * named collection inside a container hold and animate such pictures. Test pictures are built in
 * memory from a four-colour palette, so each expected pixel colour follows from how the picture
 * was made. A clock-driven ticker turns elapsed time into 100 ms animation steps. Refused data
 * raises EPictureError or makes DecodePicture report a reason, and the tests check what state each
 * failure leaves.
 */
#include "PictureContainerTestImages.h"
#include "controls/PictureContainer.h"
#include "platform/Clock.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PictureDecode.h"
#include "platform/ui/Resources.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace testimages;

namespace {

// Plain's fifth argument indexes this palette: 0 red, 1 lime, 2 blue, 3 white.
const std::vector<TColor> Palette = {clRed, clLime, clBlue, clWhite};

// Three frames on a 20 x 10 screen: red over all, green 6 x 4 at (5, 2), blue 3 x 3 at (1, 1).
std::string ThreeFrames(int delay1 = 10, int delay2 = 0, int delay3 = 30) {
  // Delays are in hundredths of a second; frames 2 and 3 cover parts of the red first frame.
  return Gif(20, 10, Palette,
             {Plain(0, 0, 20, 10, 0, delay1), Plain(5, 2, 6, 4, 1, delay2), Plain(1, 1, 3, 3, 2, delay3)});
}

std::string OneFrame() {
  // A 4 x 3 picture entirely in blue, the small known-good picture the tests load and compare
  // against.
  return Gif(4, 3, Palette, {Plain(0, 0, 4, 3, 2)});
}

class PictureContainer : public ::testing::Test {
protected:
  // An assertion failure here stops the suite when no GUI application can be set up.
  static void SetUpTestSuite() { ASSERT_TRUE(EnsureGuiApplication()); }

  // The picture drawn on a white w x h bitmap into r.
  static TBitmap Render(const THTMLPicture& p, int w, int h, const TRect& r) {
    // The bitmap starts white, so any pixel the picture does not cover reads clWhite.
    TBitmap b(w, h);
    p.Draw(b.Canvas(), r);
    return b;
  }
};

} // namespace

// Every format the loader takes, and bytes it does not.
TEST_F(PictureContainer, LoadsEachFormat) {
  // Each format is loaded from freshly encoded bytes and drawn at offset (2, 3) in its own size.
  // For the 7 x 5 BMP, the centre pixel (5, 5) is blue, and (9, 8), just past its corner, is
  // white.
  struct TCase {
    const char* Name;
    std::string Bytes;
    int Width, Height;
    TColor Centre;
  };
  const TCase cases[] = {
      {"BMP", Encoded(7, 5, clBlue, "BMP"), 7, 5, clBlue},
      {"ICO", Encoded(16, 16, clLime, "ICO"), 16, 16, clLime},
      {"JPEG", Encoded(16, 8, clWhite, "JPEG"), 16, 8, clWhite},
      {"GIF", OneFrame(), 4, 3, clBlue},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_FALSE(c.Bytes.empty());
    THTMLPicture p;
    int changes = 0;
    // Only changes sent by this picture are counted, and a load must send exactly one.
    p.OnChange = [&](TObject* sender) { changes += sender == &p; };
    p.LoadFromBytes(c.Bytes);
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.Width(), c.Width);
    EXPECT_EQ(p.Height(), c.Height);
    EXPECT_EQ(p.Data(), c.Bytes);
    const TBitmap b = Render(p, 40, 40, Rect(2, 3, 40, 40));
    EXPECT_EQ(b.Pixel(2 + c.Width / 2, 3 + c.Height / 2), c.Centre);
    EXPECT_EQ(b.Pixel(2 + c.Width, 3 + c.Height), clWhite) << "drawn in its own size";
  }

  // Bytes matching no format, including empty input and headers cut short. The GIF string is given
  // its length so exactly seven bytes are used.
  const std::string refused[] = {"", "not a picture", "PNG\x89", std::string("GIF89a\x01", 7), "BM"};
  for (const std::string& bytes : refused) {
    THTMLPicture p;
    // A good picture is loaded first so the test can see what a refused load leaves behind.
    p.LoadFromBytes(OneFrame());
    try {
      p.LoadFromBytes(bytes);
      ADD_FAILURE() << "loaded '" << bytes << "'";
    } catch (const EPictureError& e) {
      EXPECT_STREQ(e.what(), "Could not load image. Invalid format");
    }
    // Mended: a failed load leaves the picture it had (the bytes are refused, nothing is lost).
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(p.Data(), OneFrame());
    EXPECT_EQ(p.Width(), 4);
  }
}

TEST_F(PictureContainer, EdgeCases) {
  struct TCase {
    const char* Name;
    std::function<void()> Check;
  };
  const TCase cases[] = {
      {"a GIF with one frame counts 1 and never steps",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(OneFrame());
         // Frames are numbered from 1. A one-frame GIF never changes on Step and stays at frame 1.
         EXPECT_EQ(p.FrameCount(), 1);
         for (int i = 0; i < 20; ++i)
           EXPECT_FALSE(p.Step());
         EXPECT_EQ(p.Frame(), 1);
       }},
      {"frame 2 of three is what is loaded, with its offset",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(ThreeFrames());
         int frameChanges = 0;
         p.OnFrameChange = [&](TObject*) { ++frameChanges; };
         // SetFrame fires OnFrameChange once. Width and Height become the frame's own 6 x 4, while
         // MaxWidth and MaxHeight keep the 20 x 10 screen. The frame is drawn at the target's
         // origin, not at its offset: (0, 0) and (5, 3) are lime, and (6, 0) is past the six-pixel
         // width, so white.
         p.SetFrame(2);
         EXPECT_EQ(frameChanges, 1);
         EXPECT_EQ(p.Frame(), 2);
         EXPECT_EQ(p.FrameXPos(), 5);
         EXPECT_EQ(p.FrameYPos(), 2);
         EXPECT_EQ(p.FrameXSize(), 6);
         EXPECT_EQ(p.FrameYSize(), 4);
         EXPECT_EQ(p.Width(), 6);
         EXPECT_EQ(p.Height(), 4);
         EXPECT_EQ(p.MaxWidth(), 20);
         EXPECT_EQ(p.MaxHeight(), 10);
         const TBitmap b = Render(p, 30, 30, Rect(0, 0, 30, 30));
         EXPECT_EQ(b.Pixel(0, 0), clLime);
         EXPECT_EQ(b.Pixel(5, 3), clLime);
         EXPECT_EQ(b.Pixel(6, 0), clWhite);
       }},
      {"res://Logo loads the resource named Logo",
       [] {
         ProgramResources().Add("Logo", OneFrame());
         THTMLPicture p;
         p.LoadFromURL("res://Logo");
         // The resource is removed right after the load, so the picture keeps its data by itself;
         // the ID holds the URL.
         ProgramResources().Remove("Logo");
         EXPECT_FALSE(p.Empty());
         EXPECT_EQ(p.ID(), "res://Logo");
         EXPECT_EQ(p.Width(), 4);
       }},
      {"FILE:// alone loads nothing but sets the ID",
       [] {
         THTMLPicture p;
         // An empty file path raises nothing, and the ID is still set to the URL as given.
         p.LoadFromURL("FILE://");
         EXPECT_TRUE(p.Empty());
         EXPECT_EQ(p.ID(), "FILE://");
       }},
      {"a web address stays empty, and a second one starts nothing",
       [] {
         THTMLPicture p;
         // By default a web address starts a background load: ThreadBusy is true, URL is recorded
         // and the ID stays empty. While that load is busy a second address is ignored, and URL
         // keeps the first.
         p.LoadFromURL("http://www.example.com/a.gif");
         EXPECT_TRUE(p.Empty());
         EXPECT_TRUE(p.ThreadBusy());
         EXPECT_EQ(p.URL(), "http://www.example.com/a.gif");
         EXPECT_EQ(p.ID(), "");
         p.LoadFromURL("http://www.example.com/b.gif");
         EXPECT_EQ(p.URL(), "http://www.example.com/a.gif");
         EXPECT_TRUE(p.Empty());
       }},
      {"without asynchronous loading a web address only names the picture",
       [] {
         THTMLPicture p;
         // With asynchronous loading off no thread starts; URL and ID both name the address, and
         // nothing is loaded.
         p.SetAsynch(false);
         p.LoadFromURL("https://x/y.gif");
         EXPECT_EQ(p.URL(), "https://x/y.gif");
         EXPECT_EQ(p.ID(), "https://x/y.gif");
         EXPECT_FALSE(p.ThreadBusy());
         EXPECT_TRUE(p.Empty());
       }},
      {"the container finds Logo when asked for LOGO; the cache heeds letter case",
       [] {
         TPictureContainer container(nullptr);
         container.Items().Add()->SetName("Other");
         TPictureItem* logo = container.Items().Add();
         logo->SetName("Logo");
         // The container matches whole names regardless of case, so "Logos" finds nothing; the
         // cache compares IDs exactly.
         EXPECT_EQ(container.FindPicture("LOGO"), &logo->Picture());
         EXPECT_EQ(container.FindPicture("Logos"), nullptr);
         THTMLPictureCache cache;
         THTMLPicture* p = cache.AddPicture();
         p->SetID("res://Logo");
         EXPECT_EQ(cache.FindPicture("res://Logo"), p);
         EXPECT_EQ(cache.FindPicture("RES://LOGO"), nullptr);
       }},
      {"FrameTime of a frame beyond the last is -1",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(ThreeFrames(7, 8, 9));
         // FrameTime takes frame numbers 1 to FrameCount and returns that frame's delay, so 0 and
         // 4 give -1. For a BMP, FrameCount and FrameTime both give -1.
         EXPECT_EQ(p.FrameTime(1), 7);
         EXPECT_EQ(p.FrameTime(3), 9);
         EXPECT_EQ(p.FrameTime(4), -1);
         EXPECT_EQ(p.FrameTime(0), -1);
         THTMLPicture bmp;
         bmp.LoadFromBytes(Encoded(2, 2, clRed, "BMP"));
         EXPECT_EQ(bmp.FrameTime(1), -1);
         EXPECT_EQ(bmp.FrameCount(), -1);
       }},
      {"next and previous frame wrap around",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(ThreeFrames());
         // FrameNext and FramePrev report neighbours without moving: from frame 1 they give 2 and
         // 3, from frame 3 they give 1 and 2.
         EXPECT_EQ(p.FrameNext(), 2);
         EXPECT_EQ(p.FramePrev(), 3);
         p.SetFrame(3);
         EXPECT_EQ(p.FrameNext(), 1);
         EXPECT_EQ(p.FramePrev(), 2);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Check();
  }
}

// Ticks of 100 ms against delays of 10, 0 and 30 hundredths: frames follow the delays on the
// tick grid, and a delay of 0 changes on the next tick.
TEST_F(PictureContainer, AnimationFollowsTheDelays) {
  THTMLPicture p;
  p.LoadFromBytes(ThreeFrames(10, 0, 30));
  // The frame expected after each tick: frame 1 holds through ticks 0 and 1. Frame 2, with delay
  // 0, gives way on the very next tick. Frame 3 holds through ticks 3 and 4, and the cycle
  // restarts at tick 5.
  const int frames[] = {1, 1, 2, 3, 3, 1, 2, 3, 3, 1};
  for (int tick = 0; tick < 10; ++tick) {
    const int before = p.Frame();
    // Step must return true exactly on the ticks where the frame number changes.
    EXPECT_EQ(p.Step(), frames[tick] != before) << "tick " << tick;
    EXPECT_EQ(p.Frame(), frames[tick]) << "tick " << tick;
  }
  // The frame shown is the one stepped to.
  EXPECT_EQ(Render(p, 30, 30, Rect(0, 0, 30, 30)).Pixel(0, 0), clRed);
}

TEST_F(PictureContainer, CacheAndCollectionAnimateTheirPictures) {
  THTMLPictureCache cache;
  cache.AddPicture()->LoadFromBytes(OneFrame());
  // The second picture has three frames with zero delay, so it advances on the second call.
  cache.AddPicture()->LoadFromBytes(ThreeFrames(0, 0, 0));
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_FALSE(cache.Animate()); // first tick: -10 < 0
  EXPECT_TRUE(cache.Animate());
  EXPECT_EQ(cache.Items(1)->Frame(), 2);

  auto replacement = std::make_unique<THTMLPicture>();
  replacement->SetID("new");
  // SetItems takes ownership of the new picture and replaces entry 0, which FindPicture then finds
  // by its ID.
  cache.SetItems(0, std::move(replacement));
  EXPECT_EQ(cache.FindPicture("new"), cache.Items(0));
  cache.ClearPictures();
  EXPECT_EQ(cache.Count(), 0);
  // After clearing, Animate has nothing to step and returns false.
  EXPECT_FALSE(cache.Animate());

  TPictureContainer container(nullptr);
  container.Items().Add()->Picture().LoadFromBytes(ThreeFrames(0, 0, 0));
  // The container's collection animates its items the same way (false first, then true) and
  // reports the container as owner.
  EXPECT_FALSE(container.Items().Animate());
  EXPECT_TRUE(container.Items().Animate());
  EXPECT_EQ(container.Items().GetOwner(), &container);
}

// The program clock turns into 100 ms ticks; a long pause is not made up for tick by tick.
TEST_F(PictureContainer, TickerCountsWholeStepsOnTheClock) {
  TFakeClock clock;
  // The fake clock stands in for the program clock within this scope, so time moves only through
  // Advance.
  TScopedClock scoped(clock);
  TPictureAnimationTicker ticker;
  int ticks = 0;
  const auto tick = [&] {
    ++ticks;
    return true;
  };
  // Remainders carry over: 100 ms gives one tick, 250 gives two with 50 left, and 50 more
  // completes a third. A 60 s jump runs only MaxCatchUp ticks, and the next 100 ms gives a single
  // tick, so the backlog beyond the cap is dropped.
  const struct {
    int AdvanceMs;
    int Ticks;
  } steps[] = {{0, 0},  {99, 0}, {1, 1}, {250, 2}, {50, 1}, {60000, TPictureAnimationTicker::MaxCatchUp},
               {100, 1}};
  for (const auto& s : steps) {
    clock.Advance(s.AdvanceMs);
    ticks = 0;
    // Run returns true when at least one tick ran.
    EXPECT_EQ(ticker.Run(tick), s.Ticks > 0);
    EXPECT_EQ(ticks, s.Ticks) << "after " << s.AdvanceMs << " ms";
  }
}

TEST_F(PictureContainer, TransparentPixelsLeaveTheBackground) {
  // A 4 x 4 frame filled with index 1 and made interlaced. Index 0 is transparent, and pixel 5 set
  // to it is row 1, column 1 of a four-wide frame.
  TGifFrame f = Plain(0, 0, 4, 4, 1);
  f.Transparent = 0;
  f.Pixels[5] = 0; // (1, 1)
  f.Interlaced = true;
  THTMLPicture p;
  p.LoadFromBytes(Gif(4, 4, {clWhite, RGB(255, 0, 255)}, {f})); // magenta is used: the key must differ
  TBitmap b(10, 10);
  b.Canvas().Brush().SetColor(clNavy);
  b.Canvas().FillRect(Rect(0, 0, 10, 10));
  // Drawn at (2, 2) in its own size over navy. (3, 3) is frame pixel (1, 1) and shows navy, (2, 2)
  // and (5, 5) are magenta, and (6, 6) lies past the frame.
  p.Draw(b.Canvas(), Rect(2, 2, 10, 10));
  EXPECT_EQ(b.Pixel(3, 3), clNavy);
  EXPECT_EQ(b.Pixel(2, 2), RGB(255, 0, 255));
  EXPECT_EQ(b.Pixel(5, 5), RGB(255, 0, 255));
  EXPECT_EQ(b.Pixel(6, 6), clNavy);

  // Stretched into 8 x 8, each frame pixel covers 2 x 2. (7, 7) maps to frame pixel (3, 3),
  // magenta; (2, 2) maps to the transparent (1, 1), navy.
  p.SetStretched(true);
  b.Canvas().FillRect(Rect(0, 0, 10, 10));
  p.Draw(b.Canvas(), Rect(0, 0, 8, 8)); // twice the size
  EXPECT_EQ(b.Pixel(7, 7), RGB(255, 0, 255));
  EXPECT_EQ(b.Pixel(2, 2), clNavy);
}

TEST_F(PictureContainer, FilesStreamsAndResources) {
  TTempDir dir;
  const std::string gif = dir.Write("a.gif", ThreeFrames());
  const std::string bad = dir.Write("bad.gif", "GIF89a garbage");

  THTMLPicture p;
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  p.LoadFromFile(gif);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.FrameCount(), 3);
  // A bad or missing file throws nothing here and leaves the picture empty, width 0.
  p.LoadFromFile(bad);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Width(), 0);
  p.LoadFromURL("file://" + gif);
  EXPECT_FALSE(p.Empty());
  EXPECT_EQ(p.ID(), "file://" + gif);
  p.LoadFromFile(dir.File("missing.gif"));
  EXPECT_TRUE(p.Empty());

  std::istringstream in(ThreeFrames());
  in.seekg(5); // the whole stream counts, wherever it stands
  changes = 0;
  p.LoadFromStream(&in);
  // A null stream sends no change, so only one change is counted. SaveToStream writes back the
  // original bytes.
  p.LoadFromStream(nullptr);
  EXPECT_EQ(changes, 1);
  std::ostringstream out;
  p.SaveToStream(out);
  EXPECT_EQ(out.str(), ThreeFrames());

  THTMLPicture read;
  // ReadData restores stored bytes without firing OnChange.
  read.OnChange = [&](TObject*) { ADD_FAILURE() << "ReadData fires no change"; };
  std::istringstream stored(out.str());
  read.ReadData(stored);
  EXPECT_EQ(read.Data(), ThreeFrames());

  TRawResourceModule module;
  module.Add(7, OneFrame());
  module.Add("PIC", OneFrame());
  THTMLPicture r;
  // Resource names match regardless of case, and a missing name leaves the picture empty; a
  // missing numeric ID throws EResNotFound.
  r.LoadFromResourceName(module, "none");
  EXPECT_TRUE(r.Empty());
  r.LoadFromResourceName(module, "pic");
  EXPECT_FALSE(r.Empty());
  r.LoadFromResourceID(module, 7);
  EXPECT_FALSE(r.Empty());
  EXPECT_THROW(r.LoadFromResourceID(module, 8), EResNotFound);
}

TEST_F(PictureContainer, AssignCopiesTheBytes) {
  THTMLPicture source;
  source.LoadFromBytes(ThreeFrames());
  THTMLPicture p;
  p.LoadFromBytes(OneFrame());
  p.SetFrame(1);
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  // Assign copies the bytes and sends one change, and the frame count follows the new data.
  // Assign(nullptr) clears the bytes and the sizes.
  p.Assign(&source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.Data(), source.Data());
  EXPECT_EQ(p.FrameCount(), 3);
  EXPECT_EQ(p.Frame(), 1);
  p.Assign(nullptr);
  EXPECT_TRUE(p.Empty());
  EXPECT_TRUE(p.Data().empty());
  EXPECT_EQ(p.MaxWidth(), 0);

  TPictureCollection items(nullptr);
  TPictureItem* a = items.Add();
  a->SetName("A");
  a->SetTag(3);
  a->SetPicture(&source);
  // Insert(0) puts a new item first; the item's Assign copies name, tag and picture bytes.
  TPictureItem* b = items.Insert(0);
  b->Assign(*a);
  EXPECT_EQ(items.Items(0), b);
  EXPECT_EQ(b->Name(), "A");
  EXPECT_EQ(b->Tag(), 3);
  EXPECT_EQ(b->Picture().Data(), source.Data());

  // Mended: setting the container's items copies them; the container never shares a collection.
  TPictureContainer container(nullptr);
  container.SetItems(items);
  EXPECT_EQ(container.Items().Count(), 2);
  // "a" finds "A", and the picture returned is a different object from b's, though its bytes
  // match.
  ASSERT_NE(container.FindPicture("a"), nullptr);
  EXPECT_NE(container.FindPicture("a"), &b->Picture());
  EXPECT_EQ(container.FindPicture("a")->Data(), source.Data());
}

// Mended: a picture is sized by what its data can hold, not by its header alone.
TEST_F(PictureContainer, PicturesBiggerThanTheirDataOrTheirScreenAreRefused) {
  // Pairs of hex digits become bytes; a trailing odd digit is ignored.
  auto fromHex = [](std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
  };
  // Reads a stored sample file whole in binary mode; a missing file gives an empty string.
  auto seed = [](const char* name) {
    std::ifstream in(TestDataDir() + "/fuzz/pictures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // 35 bytes: a 1 x 1 screen holding one 65535 x 2047 block.
  const std::string hugeBlock =
      fromHex("47494638396101000100800000000000ffffff2c00000000ffffff070002024c01003b");
  std::string tinyData = hugeBlock; // the same block on a screen it fits, 2000 x 2000
  tinyData.replace(6, 4, fromHex("d007d007"));
  tinyData.replace(24, 4, fromHex("d007d007"));
  const std::string jpeg = Encoded(64, 64, clRed, "JPEG");
  // The start-of-scan marker FF DA is followed by a two-byte big-endian length that counts its own
  // two bytes, so scan + 2 + length is the first byte after the scan header.
  const std::size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  const std::size_t scanHeader =
      scan + 2 + ((std::uint8_t(jpeg[scan + 2]) << 8) | std::uint8_t(jpeg[scan + 3]));
  std::string claimsMore = jpeg.substr(0, scanHeader); // 11000 x 11000, data ends after the scan header
  // In the baseline frame header (FF C0), marker, length and precision take five bytes, so frame +
  // 5 is where height and width begin; those four bytes are overwritten.
  const std::size_t frame = claimsMore.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  claimsMore.replace(frame + 5, 4, fromHex("2af82af8"));

  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Why;
  };
  const TCase cases[] = {
      {"GIF block outside its screen", hugeBlock, "outside its screen"},
      {"GIF frame moved past the screen's edge", Gif(4, 3, Palette, {Plain(2, 0, 4, 3, 1)}),
       "outside its screen"},
      {"GIF block its data cannot fill", tinyData, "far too short"},
      {"BMP of 58 bytes claiming 65556 x 84",
       fromHex("424d3a0000000000000036000000280000001400010054000000010018000000000004000000030b00f9ecf4ff00f"
               "f21f904001a00000000ff00"),
       "far too short"},
      {"JPEG whose data stops after the scan header", jpeg.substr(0, scanHeader), "damaged"},
      {"JPEG claiming 11000 x 11000", claimsMore, "too large"},
      {"JPEG cut in its data", jpeg.substr(0, jpeg.size() - 4), "damaged"},
      {"JPEG of 263 bytes claiming millions of pixels", seed("jpeg_263_bytes_slow.jpg"), "far too short"},
  };
  for (const TCase& c : cases) {
    TBitmap picture;
    std::string error;
    // DecodePicture must return false, with error text containing the case's reason; the text is
    // printed on failure.
    EXPECT_FALSE(DecodePicture(c.Bytes, picture, &error)) << c.Name;
    EXPECT_NE(error.find(c.Why), std::string::npos) << c.Name << ": " << error;
  }
  TBitmap whole;
  EXPECT_TRUE(DecodePicture(jpeg, whole));
  // A block at (1, 1) of 3 x 2 ends at 4 x 3, exactly the screen, while the earlier frame at x = 2
  // of width 4 ends at 6, past the width of 4.
  EXPECT_TRUE(DecodePicture(Gif(4, 3, Palette, {Plain(1, 1, 3, 2, 1)}), whole)) << "a block that fits";
}

// Mended faults: frame scanning stays inside the data, and pictures that cannot be shown are
// refused cleanly.
TEST_F(PictureContainer, DamagedGifsAreRefusedNeverReadPast) {
  // A frame start at the very end whose image descriptor is cut short.
  const std::string cut = OneFrame() + std::string("\x21\xF9\x04\0\x05\0\0\0\x2C\x01", 10);
  struct TCase {
    const char* Name;
    std::function<void()> Check;
  };
  const TCase cases[] = {
      {"a frame whose descriptor is cut short cannot be shown; the frame before stays",
       [&] {
         THTMLPicture p;
         p.LoadFromBytes(cut);
         // The appended frame is counted, giving two. Showing it throws and leaves frame 1 with
         // its width of 4.
         EXPECT_EQ(p.FrameCount(), 2);
         EXPECT_THROW(p.SetFrame(2), EPictureError);
         EXPECT_EQ(p.Frame(), 1);
         EXPECT_EQ(p.Width(), 4);
       }},
      {"stepping onto a frame that cannot be shown keeps the picture and goes on",
       [&] {
         THTMLPicture p;
         p.LoadFromBytes(cut);
         bool changed = false;
         // Stepping ten times over the broken frame keeps the picture loaded, and Step reports a
         // change at least once.
         for (int i = 0; i < 10; ++i)
           changed = p.Step() || changed;
         EXPECT_EQ(p.Width(), 4);
         EXPECT_FALSE(p.Empty());
         EXPECT_TRUE(changed) << "frame 1 comes round again";
       }},
      {"a frame number beyond the last cannot be shown",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(ThreeFrames());
         // SetFrame past the last frame throws and keeps the current frame.
         EXPECT_THROW(p.SetFrame(4), EPictureError);
         EXPECT_EQ(p.Frame(), 1);
       }},
      {"new bytes count their own frames",
       [] {
         THTMLPicture p;
         p.LoadFromBytes(ThreeFrames());
         p.SetFrame(3);
         EXPECT_EQ(p.FrameCount(), 3);
         // New bytes loaded while on frame 3 reset the count to the new data and the frame to 1.
         p.LoadFromBytes(OneFrame());
         EXPECT_EQ(p.FrameCount(), 1);
         EXPECT_EQ(p.Frame(), 1);
         EXPECT_FALSE(p.Step());
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Check();
  }

  // Every cut of an animated GIF, and damaged copies of it: each loads or is refused, and what
  // loads can be animated through all its frames.
  const std::string whole = ThreeFrames();
  std::vector<std::string> samples;
  // The samples are every prefix of the three-frame GIF, from empty up to one byte short, and 300
  // copies with three bytes overwritten at random. The fixed seed 17 gives the same samples on
  // every run.
  for (std::size_t n = 0; n < whole.size(); ++n)
    samples.push_back(whole.substr(0, n));
  std::mt19937 random(17);
  for (int i = 0; i < 300; ++i) {
    std::string damaged = whole;
    for (int k = 0; k < 3; ++k)
      damaged[random() % damaged.size()] = char(random());
    samples.push_back(damaged);
  }
  int loaded = 0;
  for (const std::string& bytes : samples) {
    THTMLPicture p;
    try {
      p.LoadFromBytes(bytes);
    } catch (const EPictureError&) {
      // A refused sample must leave the picture empty. A loaded one is stepped twelve times and
      // set to each frame, and EPictureError from a frame that cannot be shown is passed over.
      EXPECT_TRUE(p.Empty());
      continue;
    }
    ++loaded;
    for (int i = 0; i < 12; ++i)
      p.Step();
    for (int f = 1; f <= p.FrameCount(); ++f) {
      try {
        p.SetFrame(f);
      } catch (const EPictureError&) {
      }
    }
  }
  // At least one sample must load, so the stepping and frame-setting part actually runs.
  EXPECT_GT(loaded, 0);
}
