// A list box's scroll width: the items are laid out at least that wide, and a list narrower than
// that shows a horizontal bar; up to the list's own width it shows none.
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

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

} // namespace
