/*
 * Checks that the item lists of a list box and a combo box keep each attached object paired with
 * its text through insertion, sorting, deletion and replacement. It also checks that a list filled
 * from a static table of string views reads, after every kind of change, exactly as a list of
 * copied strings would. TTag instances on the test's stack serve as identifiable objects, and
 * TagAt reads their Value back, with -1 standing for no object.
 */
#include "platform/ui/StdCtrls.h"

#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only carries an int so a test can tell which object sits at an index; the items hold pointers to
// these stack values, never copies.
struct TTag : TObject {
  explicit TTag(int v) : Value(v) {}
  int Value;
};

// The static_cast assumes every non-null object stored in these lists is a TTag; a null object
// maps to -1, which the tests read as "no object attached".
int TagAt(const TControlItems& items, int i) {
  auto* tag = static_cast<TTag*>(items.Objects(i));
  return tag ? tag->Value : -1;
}

class ListItemObjectsTest : public TUiTest {};

} // namespace

TEST_F(ListItemObjectsTest, ObjectsFollowTheirItemsThroughChangesAndSorting) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  TTag c(3), a(1), b(2), d(4);
  list->Items().AddObject("Charlie", &c);
  list->Items().AddObject("alpha", &a);
  list->Items().Add("none");
  // Before sorting the order is Bravo, Charlie, alpha, none, so SetSorted has to move every object
  // along with its text.
  list->Items().InsertObject(0, "Bravo", &b);
  list->SetSorted(true); // objects move with their texts
  // The expected order puts "alpha" before "Bravo", so the sort ignores case even though 'B' has
  // the lower byte value.
  EXPECT_EQ(list->Items().ToVector(), (std::vector<std::string>{"alpha", "Bravo", "Charlie", "none"}));
  EXPECT_EQ(TagAt(list->Items(), 0), 1);
  EXPECT_EQ(TagAt(list->Items(), 1), 2);
  EXPECT_EQ(TagAt(list->Items(), 2), 3);
  EXPECT_EQ(TagAt(list->Items(), 3), -1);
  // Removing "alpha" shifts the rest down: Bravo (2) moves to 0 and "none" moves to 2, which is
  // why d is attached at 2 next.
  list->Items().Delete(0);
  list->Items().SetObjects(2, &d);
  EXPECT_EQ(TagAt(list->Items(), 0), 2);
  EXPECT_EQ(TagAt(list->Items(), 2), 4);
  // After the delete only three items remain, so index 3 is one past the end.
  EXPECT_EQ(list->Items().Objects(3), nullptr); // out of range
  list->Items().SetObjects(-1, &a);             // ignored
  // Assign replaces the texts and leaves no object behind at any index.
  list->Items().Assign({"x", "y"});
  EXPECT_EQ(list->Items().Objects(0), nullptr);

  auto* combo = new TComboBox(form.get());
  combo->SetParent(form.get());
  combo->Items().AddObject("9600", &a);
  combo->Items().InsertObject(0, "4800", &b);
  // Inserting "4800" at 0 pushes "9600" to index 1, and its object a (value 1) follows it there.
  EXPECT_EQ(TagAt(combo->Items(), 1), 1);
  combo->Items().Clear();
  EXPECT_EQ(combo->Items().Objects(0), nullptr);
}

// A list given a static table keeps views into it until changed: every change must act on the
// table's texts as if they had been copied in.
TEST_F(ListItemObjectsTest, StaticTextsActAsCopiedItems) {
  // The array is static because AssignStatic keeps views into it, so it must outlive the control.
  static constexpr std::string_view Table[] = {"Instantaneous value", "maximum value", "Minimum value"};
  using Texts = std::vector<std::string>;
  struct TCase {
    const char* Change;
    std::function<void(TControlItems&)> Apply;
    Texts Expected;
  };
  // Each case applies one change, and Expected is the whole item list afterwards; "none" checks
  // that merely attaching an object leaves the texts unchanged.
  const TCase cases[] = {
      {"none", [](TControlItems&) {}, {"Instantaneous value", "maximum value", "Minimum value"}},
      {"set", [](TControlItems& i) { i.SetStrings(1, "x"); }, {"Instantaneous value", "x", "Minimum value"}},
      {"add",
       [](TControlItems& i) { i.Add("y"); },
       {"Instantaneous value", "maximum value", "Minimum value", "y"}},
      {"insert",
       [](TControlItems& i) { i.Insert(0, "z"); },
       {"z", "Instantaneous value", "maximum value", "Minimum value"}},
      {"delete", [](TControlItems& i) { i.Delete(0); }, {"maximum value", "Minimum value"}},
      {"clear", [](TControlItems& i) { i.Clear(); }, {}},
      {"assign", [](TControlItems& i) { i.Assign({"a"}); }, {"a"}},
      {"text", [](TControlItems& i) { i.SetText("p\nq"); }, {"p", "q"}},
  };
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  // Each case gets a fresh combo, freed at the end of the loop, so changes never accumulate across
  // cases.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Change);
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    TTag tag(7);
    combo->Items().AssignStatic(Table);
    combo->Items().SetObjects(2, &tag);
    c.Apply(combo->Items());
    const TControlItems& items = combo->Items();
    // This is an ASSERT so that the loop below never indexes Expected past its end.
    ASSERT_EQ(items.Count(), static_cast<int>(c.Expected.size()));
    for (int i = 0; i < items.Count(); ++i) {
      EXPECT_EQ(items.Strings(i), c.Expected[static_cast<std::size_t>(i)]);
      EXPECT_EQ(items.View(i), c.Expected[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(items.ToVector(), c.Expected);
    // Reading one past the last item yields an empty string rather than failing.
    EXPECT_EQ(items.Strings(items.Count()), "");
    combo->Free();
  }

  // Read through the control as a copied list would be.
  auto* combo = new TComboBox(form.get());
  combo->SetParent(form.get());
  combo->SetStyle(csDropDownList);
  combo->Items().AssignStatic(Table);
  // IndexOf matches without regard to case.
  EXPECT_EQ(combo->Items().IndexOf("MAXIMUM VALUE"), 1);
  // Text ends every item, including the last, with a newline.
  EXPECT_EQ(combo->Items().Text(), "Instantaneous value\nmaximum value\nMinimum value\n");
  // SetText finds the item ignoring case, then shows the item's own spelling.
  combo->SetText("minimum value");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "Minimum value");
  form->Show(); // the widget gets the table's texts
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), "Instantaneous value");
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  static constexpr std::string_view Unsorted[] = {"Volume", "energy", "Power"};
  list->Items().AssignStatic(Unsorted);
  // Sorting a static list reorders it case-insensitively, as a copied list would be reordered.
  list->SetSorted(true);
  EXPECT_EQ(list->Items().ToVector(), (Texts{"energy", "Power", "Volume"}));
}
