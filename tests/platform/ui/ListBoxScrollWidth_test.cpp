// A list box's scroll width: the items are laid out at least that wide, and a list narrower than
// that shows a horizontal bar; up to the list's own width it shows none.
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/PixelTools.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using ListBoxScrollWidthTest = TUiTest;

TEST_F(ListBoxScrollWidthTest, TheBarShowsOnceTheScrollWidthPassesTheList) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(40, 40, 300, 200);
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(10, 10, 200, 120);
  form->Show();
  Application->ProcessMessages();
  list->Items().Add("Short");
  Application->ProcessMessages();
  const int shown = list->ItemRect(0).Width(); // as wide as the list shows its items
  ASSERT_GT(shown, 0);
  const std::string wide = "A configuration name far wider than the list that shows it";
  ASSERT_GT(list->ItemWidth(wide), shown);
  list->Items().Insert(0, wide);
  const struct {
    const char* Name;
    int ScrollWidth;
    bool Bar;
  } cases[] = {
      {"as wide as the list", shown, false},
      {"a pixel wider", shown + 1, true},
      {"the wide item's width", list->ItemWidth(wide), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    list->SetScrollWidth(c.ScrollWidth);
    Application->ProcessMessages();
    EXPECT_EQ(!Headless::ScrollBarOf(*list, false).IsEmpty(), c.Bar);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(list->ItemRect(i).Width(), c.ScrollWidth) << "item " << i;
  }
}

// The widest item in a list just as wide as the list says it is: its text whole, with a margin on
// either side. The same item in a far wider list draws the same ink; an item cut short by a
// missing margin draws an ellipsis in place of its last letters, and its ink ends sooner.
TEST_F(ListBoxScrollWidthTest, TheWidestItemShowsWholeBetweenItsMargins) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(40, 40, 900, 200);
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(10, 10, 860, 60);
  const std::string wide = "A configuration name wider than the list: Wolverhampton";
  list->Items().Add(wide);
  form->Show();
  Application->ProcessMessages();
  const int frame = list->Width() - list->ItemRect(0).Width();
  // The item's ink: its dark pixels (the text on its light paper).
  const auto ink = [&](const TRect& item) {
    const TBitmap picture = RenderPicture(*list);
    return PixelTools::BoundsWhere(picture, item, [](TColor c) {
      return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 0x80;
    });
  };
  const TRect roomy = list->ItemRect(0);
  const TRect whole = ink(roomy);
  ASSERT_FALSE(whole.IsEmpty());

  const int width = list->ItemWidth(wide);
  list->SetBounds(10, 10, width + frame, 60);
  list->SetScrollWidth(width);
  Application->ProcessMessages();
  const TRect exact = list->ItemRect(0);
  EXPECT_EQ(exact.Width(), width) << "the item laid out as wide as the list says it is";
  EXPECT_TRUE(Headless::ScrollBarOf(*list, false).IsEmpty()) << "the whole item in view";
  const TRect drawn = ink(exact);
  ASSERT_FALSE(drawn.IsEmpty());
  EXPECT_EQ(drawn.Width(), whole.Width()) << "the whole text, no ellipsis";
  EXPECT_EQ(drawn.Left - exact.Left, whole.Left - roomy.Left) << "the same margin before it";
  EXPECT_GE(exact.Right - drawn.Right, drawn.Left - exact.Left) << "and as wide a margin after it";
}

} // namespace
