// The Open Configuration list under a person's hands: a name wider than the list can be read whole
// where the list shows it (a horizontal bar brings its end into view), so two names that begin
// alike never show alike. By the test driver and through the X server.
#include "ProgramBothWays.h"

#include "app/UOpenConf.h"
#include "support/ControlPicture.h"

#include <algorithm>
#include <string>

namespace {

using OpenConfNames = TProgramBothWaysTest;

// Whether two rows of the list's picture show the same pixels from `left` to `right`.
bool RowsLookAlike(const TBitmap& picture, const TRect& a, const TRect& b, int left, int right) {
  if (a.Height() != b.Height()) return false;
  left = std::max(left, 0);
  right = std::min(right, picture.Width());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = left; x < right; ++x)
      if (picture.Pixel(x, a.Top + y) != picture.Pixel(x, b.Top + y)) return false;
  return true;
}

// Two names that share their first 52 characters, beside a short one: the person pages the
// list's horizontal bar to its end, and there each long name ends in view and the two rows differ.
TEST_P(OpenConfNames, ALongNameCanBeReadWholeAndTwoNamesNeverShowAlike) {
  const std::string north = "Konfiguration_mit_sehr_langem_Namen_f\xC3\xBCr_die_Station_Nord_Halle_7_Ost";
  const std::string south = "Konfiguration_mit_sehr_langem_Namen_f\xC3\xBCr_die_Station_S\xC3\xBC"
                            "d_Halle_2";
  Projects_Dir = Dir.MakeDir("PROJECTS");
  for (const std::string& name : {std::string("Anlage"), north, south})
    Dir.MakeDir("PROJECTS/" + name);
  TOwned<TFOpenConf> dialog(NewForm<TFOpenConf>(nullptr));
  dialog->Show();
  Hands.Active(*dialog);
  Application->ProcessMessages();
  TListBox* list = dialog->ListBox1;
  const int n = list->Items().IndexOf(north);
  const int s = list->Items().IndexOf(south);
  ASSERT_GE(n, 0);
  ASSERT_GE(s, 0);
  ASSERT_NE(list->ItemIndex(), n);
  ASSERT_NE(list->ItemIndex(), s);

  const TRect bar = Headless::ScrollBarOf(*list, false);
  ASSERT_FALSE(bar.IsEmpty()) << "a horizontal bar";
  // Clicks into the bar's trough before its right arrow page it to its end.
  for (int i = 0; i < 4; ++i)
    Hands.Click(*list, {bar.Right - 24, (bar.Top + bar.Bottom) / 2});
  Application->ProcessMessages();
  for (const int i : {n, s}) {
    SCOPED_TRACE(list->Items()[i]);
    const TRect r = list->ItemRect(i);
    EXPECT_GE(r.Width(), list->ItemWidth(list->Items()[i])) << "the row holds the whole name";
    EXPECT_LE(r.Right, bar.Right) << "and its end is in view";
  }
  const TBitmap picture = RenderPicture(*list);
  EXPECT_FALSE(RowsLookAlike(picture, list->ItemRect(n), list->ItemRect(s), bar.Left, bar.Right));
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenConfNames, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
