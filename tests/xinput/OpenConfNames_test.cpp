// The Open Configuration list under a person's hands: a name wider than the list can be read whole
// where the list shows it (a horizontal bar brings its end into view), so two names that begin
// alike never show alike; shown again, the list starts at its beginning however it was left. By
// the test driver and through the X server.
#include "ProgramBothWays.h"

#include "app/UOpenConf.h"
#include "support/ControlPicture.h"

#include <algorithm>
#include <ostream>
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

// How a person leaves the list before the dialog closes: paged to the right to read a long name,
// turned down by the wheel, or both; a name other than the first chosen each time.
struct TLeftList {
  const char* Name;
  bool Sideways;
  bool Down;
};

const TLeftList Left_Lists[] = {
    {"PagedRight", true, false},
    {"TurnedDown", false, true},
    {"PagedRightAndTurnedDown", true, true},
};

std::string LeftListName(TLeftList row) {
  return row.Name;
}
void PrintTo(const TLeftList& row, std::ostream* os) {
  *os << row.Name;
}

using OpenConfShownAgain = TProgramRowsTest<TLeftList>;

// Whether a row of the list's picture shows more than one colour from `left` to `right`: its text
// on its fill.
bool RowShowsText(const TBitmap& picture, const TRect& row, int left, int right) {
  left = std::max(left, 0);
  right = std::min(right, picture.Width());
  if (row.Top < 0 || row.Bottom > picture.Height() || left >= right) return false;
  const TColor fill = picture.Pixel(right - 1, (row.Top + row.Bottom) / 2);
  for (int y = row.Top; y < row.Bottom; ++y)
    for (int x = left; x < right; ++x)
      if (picture.Pixel(x, y) != fill) return true;
  return false;
}

// Thirty short names and one too long for the list. Shown again, the first row stands at the top
// with its left edge in view, chosen as no configuration is open; Home keeps it chosen and its
// short name shows.
TEST_P(OpenConfShownAgain, TheListStartsAtItsLeftEdgeAndFirstRow) {
  Projects_Dir = Dir.MakeDir("PROJECTS");
  for (int i = 0; i < 30; ++i)
    Dir.MakeDir("PROJECTS/Anlage_" + std::to_string(10 + i));
  Dir.MakeDir("PROJECTS/Konfiguration_mit_sehr_langem_Namen_f\xC3\xBCr_die_Station_Nord_Halle_7_Ost");
  TOwned<TFOpenConf> dialog(NewForm<TFOpenConf>(nullptr));
  const auto show = [&] {
    dialog->Show();
    Hands.Active(*dialog);
    Application->ProcessMessages();
  };
  show();
  TListBox* list = dialog->ListBox1;
  ASSERT_EQ(list->Items().Count(), 31);
  ASSERT_EQ(list->ItemIndex(), 0);
  const TRect start = list->ItemRect(0);
  ASSERT_EQ(list->TopIndex(), 0);

  const TRect bar = Headless::ScrollBarOf(*list, false);
  ASSERT_FALSE(bar.IsEmpty()) << "a horizontal bar";
  const TPoint middle{list->ClientWidth() / 2, list->ClientHeight() / 2};
  if (Row().Down) Hands.Wheel(*list, middle, -3);
  const TRect chosen = list->ItemRect(list->TopIndex() + 2);
  Hands.Click(*list, {(chosen.Left + chosen.Right) / 2, (chosen.Top + chosen.Bottom) / 2});
  if (Row().Sideways)
    for (int i = 0; i < 4; ++i)
      Hands.Click(*list, {bar.Right - 24, (bar.Top + bar.Bottom) / 2});
  Application->ProcessMessages();
  ASSERT_GT(list->ItemIndex(), 0);
  if (Row().Down) {
    ASSERT_GT(list->TopIndex(), 0);
  }
  if (Row().Sideways) {
    ASSERT_LT(list->ItemRect(0).Left, start.Left);
  }

  dialog->Hide();
  Application->ProcessMessages();
  show();
  EXPECT_EQ(list->TopIndex(), 0) << "the first row at the top";
  EXPECT_EQ(list->ItemRect(0), start) << "the left edge in view";
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(dialog->Name_Conf, list->Items()[0]);
  EXPECT_TRUE(Hands.Key(*dialog, VK_HOME));
  Application->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 0);
  const TRect first = list->ItemRect(0);
  EXPECT_TRUE(
      RowShowsText(RenderPicture(*list), first, first.Left, first.Left + list->ItemWidth(list->Items()[0])))
      << "the first name shows";
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenConfShownAgain,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Left_Lists)),
                         TRowAndWayNames<TLeftList>{LeftListName});

} // namespace
