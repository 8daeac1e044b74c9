// The image picker: filling from a folder, choosing by grid keys, Enter, wheel and type-ahead,
// Esc restoring the opening's choice, and the chosen image centred in the edit.
#include "dropdowns/ProImagePickerDropDown.h"
#include "platform/Clock.h"
#include "platform/FolderListing.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/TempDir.h"
#include "support/FormOnClock.h"

#include <algorithm>

namespace {

std::string BmpOf(TColor color, int w, int h) {
  TBitmap b;
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, color);
  return b.SaveToBytes("BMP");
}

class ImagePickerTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Pick = new TProImagePickerDropDown(Form);
    Pick->SetParent(Form);
    Pick->SetBounds(10, 10, 160, 24);
    Pick->OnSelect = [this](TObject*) { ++Selects; };
    Pick->OnChange = [this](TObject*) { ++Changes; };
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 260, 60, 21);
    Form->Show();
  }
  bool Open() {
    ClockNow.Advance(1000);
    Pick->ShowDropDown();
    return Pick->DropDownForm()->Visible();
  }
  bool IsOpen() { return Pick->DropDownForm()->Visible(); }
  void AddNamed(int n) {
    for (int i = 0; i < n; ++i) {
      TImageItem* item = Pick->Items().Add();
      item->SetCaption(std::string(1, static_cast<char>('A' + i)) + "item");
      item->SetImage(TBitmap());
    }
  }

  TProImagePickerDropDown* Pick = nullptr;
  TEdit* Other = nullptr;
  int Selects = 0, Changes = 0;
};

TEST_F(ImagePickerTest, FolderPatternOrderAndFailures) {
  TTempDir dir;
  // Written in an order unlike the listing's, with names of both cases.
  dir.Write("zeta.BMP", BmpOf(0x0000FF, 8, 8));
  dir.Write("Alpha.bmp", BmpOf(0x00FF00, 8, 8));
  dir.Write("broken.bmp", "BM not a picture");
  dir.Write("notes.txt", "text");
  dir.MakeDir("folder.bmp");
  Pick->AddImagesFromFolder(dir.Path() + "/*.bmp", true);
  ASSERT_EQ(Pick->Items().Count(), 4) << "the sub-folder too; not the text file";
  const struct {
    const char* Caption;
    bool Picture;
  } expected[] = {{"Alpha.bmp", true}, {"", false}, {"", false}, {"zeta.BMP", true}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Pick->Items().Items(i)->Caption(), expected[i].Caption);
    EXPECT_EQ(!Pick->Items().Items(i)->Image().Empty(), expected[i].Picture);
  }
  EXPECT_EQ(Pick->Items().Items(0)->Image().Pixel(3, 3), 0x00FF00u);
  EXPECT_EQ(ListFolderMatching(dir.Path() + "/*.BMP"), ListFolderMatching(dir.Path() + "/*.bmp"));
  EXPECT_TRUE(ListFolderMatching(dir.Path() + "/none/*").empty());

  const struct {
    const char* Name;
    const char* Pattern;
    bool Match;
  } patterns[] = {{"a.bmp", "*.BMP", true}, {"a.bmpx", "*.bmp", false}, {"ab", "a?", true},
                  {"a", "a?", false},       {"x.y.z", "*.z", true},     {"", "*", true}};
  for (const auto& p : patterns)
    EXPECT_EQ(MatchesFilePattern(p.Name, p.Pattern), p.Match) << p.Name << " " << p.Pattern;
}

TEST_F(ImagePickerTest, GridKeysEnterEscAndWheel) {
  AddNamed(10);
  Pick->SetColumns(4);
  Pick->SetItemIndex(5);
  Pick->SetFocus();
  ASSERT_TRUE(Open());
  Headless::PressKey(*Pick, VK_UP);
  EXPECT_EQ(Pick->ItemIndex(), 1);
  Headless::PressKey(*Pick, VK_DOWN);
  Headless::PressKey(*Pick, VK_DOWN);
  EXPECT_EQ(Pick->ItemIndex(), 9);
  Headless::PressKey(*Pick, VK_DOWN);
  EXPECT_EQ(Pick->ItemIndex(), 9) << "13 is no item";
  Headless::PressKey(*Pick, VK_LEFT);
  EXPECT_EQ(Pick->ItemIndex(), 8);
  EXPECT_TRUE(IsOpen());
  Headless::PressKey(*Pick, VK_ESCAPE);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->ItemIndex(), 5) << "Esc restores";

  // Enter with a hot cell takes it and tells once; without one it closes keeping the item it
  // opened on, and tells nothing.
  ASSERT_TRUE(Open());
  const TRect r = Pick->ItemSelector()->Items().Items(2)->Rect();
  Headless::MouseMove(*Pick->ItemSelector()->Panel(), {r.Left + 2, r.Top + 2});
  Selects = 0;
  Headless::PressKey(*Pick, VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->ItemIndex(), 2);
  EXPECT_EQ(Selects, 1);
  ASSERT_TRUE(Open());
  Selects = 0;
  Headless::PressKey(*Pick, VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->ItemIndex(), 2);
  EXPECT_EQ(Selects, 0);

  // Type-ahead selects by caption.
  ASSERT_TRUE(Open());
  Headless::KeyDown(*Form, 'G');
  EXPECT_EQ(Pick->ItemIndex(), 6);
  // A click elsewhere cancels.
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Pick->ItemIndex(), 2);

  // The wheel over the closed edit moves the selection without opening.
  Headless::MouseWheel(*Pick, {3, 3}, -120);
  EXPECT_EQ(Pick->ItemIndex(), 3);
  EXPECT_FALSE(IsOpen());
  ASSERT_TRUE(Open());
  Headless::MouseWheel(*Pick, {3, 3}, -120);
  EXPECT_EQ(Pick->ItemSelector()->ItemHot(), 0) << "open: the hot cell moves";
  EXPECT_EQ(Pick->ItemIndex(), 3);
  Pick->HideDropDown(true);

  // An image index no item has: none chosen, with both events.
  Selects = Changes = 0;
  Pick->SetImageIndex(42);
  EXPECT_EQ(Pick->ItemIndex(), -1);
  EXPECT_EQ(Selects, 1);
  EXPECT_EQ(Changes, 1);

  // Esc after moving from none restores none.
  ASSERT_TRUE(Open());
  Headless::PressKey(*Pick, VK_DOWN);
  EXPECT_EQ(Pick->ItemIndex(), 0);
  Headless::PressKey(*Pick, VK_ESCAPE);
  EXPECT_EQ(Pick->ItemIndex(), -1);
}

TEST_F(ImagePickerTest, TheChosenImageCentredInTheEdit) {
  TImageItem* item = Pick->Items().Add();
  TBitmap b;
  b.LoadFromBytes(BmpOf(0xFF00FF, 6, 6));
  item->SetImage(b);
  const TBitmap before = RenderPicture(*Pick);
  Pick->SetItemIndex(0);
  const TBitmap p = RenderPicture(*Pick);
  const TRect R = Pick->EditRect();
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  EXPECT_EQ(p.Pixel(cx, cy), 0xFF00FFu);
  EXPECT_EQ(p.Pixel(cx - 3, cy - 3), 0xFF00FFu);
  EXPECT_NE(p.Pixel(cx - 5, cy), 0xFF00FFu);
  EXPECT_NE(before.Pixel(cx, cy), 0xFF00FFu);
}

// Without a set size the pop-up takes its list's panel's size, each side its own: as wide as the
// panel (at least its smallest width, 80) and with the list as high as the panel. A panel of one
// column is tall and narrow, one of four columns wide and low.
TEST_F(ImagePickerTest, ThePopupTakesThePanelsWidthAndTheListItsHeight) {
  AddNamed(4);
  for (const int columns : {1, 4}) {
    SCOPED_TRACE(std::to_string(columns) + " columns");
    Pick->SetColumns(columns);
    ASSERT_TRUE(Open());
    TProCustomItemSelector& list = *Pick->ItemSelector();
    const TSize panel = list.GetPanelSize();
    ASSERT_NE(panel.cx, panel.cy) << "a panel whose sides differ";
    EXPECT_EQ(Pick->DropDownForm()->Width(), std::max(panel.cx, 80));
    EXPECT_EQ(list.Height(), panel.cy);
    Pick->HideDropDown(true);
  }
}

// The pop-up holds the whole image grid below a shown header and above a shown footer: every
// image shows in the rendered pop-up, and a click on one takes it.
TEST_F(ImagePickerTest, ThePopupShowsEveryImageWithOrWithoutItsBars) {
  const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  TImageList images(16, 16);
  for (TColor c : colours) {
    TBitmap b;
    b.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        b.SetPixel(x, y, c);
    images.Add(b);
  }
  Pick->SetImages(&images);
  Pick->AddImagesFromImageList();
  Pick->SetColumns(2);
  const struct {
    bool Header, Footer;
  } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("header ") + (c.Header ? "on" : "off") + ", footer " +
                 (c.Footer ? "on" : "off"));
    Pick->DropDownHeader().SetVisible(c.Header);
    Pick->DropDownFooter().SetVisible(c.Footer);
    Pick->SetItemIndex(-1);
    ASSERT_TRUE(Open());
    TDropDownForm& popup = *Pick->DropDownForm();
    TProCustomItemSelector& list = *Pick->ItemSelector();
    ASSERT_EQ(list.Items().Count(), 4);
    const int bars =
        (c.Header ? Pick->DropDownHeader().Height() : 0) + (c.Footer ? Pick->DropDownFooter().Height() : 0);
    EXPECT_EQ(popup.Height(), list.GetPanelSize().cy + bars + 2 * Pick->DropDownBorderWidth());
    EXPECT_FALSE(list.VertScrollBarVisible());
    const TBitmap picture = RenderPicture(popup);
    for (int i = 0; i < 4; ++i) {
      const TRect r = list.Items().Items(i)->Rect();
      const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
      const TPoint at = popup.ScreenToClient(list.Panel()->ClientToScreen(centre));
      EXPECT_EQ(picture.Pixel(at.X, at.Y), colours[i]) << "image " << i << " at " << at.X << "," << at.Y;
    }
    const TRect r = list.Items().Items(3)->Rect();
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Headless::MouseMove(*list.Panel(), at);
    Headless::MouseDown(*list.Panel(), at);
    Headless::MouseUp(*list.Panel(), at);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Pick->ItemIndex(), 3);
    EXPECT_EQ(Pick->ImageIndex(), 3);
  }
  Pick->SetImages(nullptr);
}

} // namespace
