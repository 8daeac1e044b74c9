// A combo box's open list: wider than the box when asked, and opening towards the left with the
// right edges lined up when right-aligned, both as predicted while closed and as Qt shows it.
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <functional>

namespace {

class ComboDropDownTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    WasHeadless = Application->Headless();
    Form.reset(new TForm(nullptr));
    Form->SetBounds(100, 100, 400, 300);
    Combo = NewBox(20);
    Combo->SetItemIndex(0);
    Form->Show();
  }
  // A list box of "one", "two" and "three" on the form, at the height given.
  TComboBox* NewBox(int top) {
    auto* box = new TComboBox(Form.get());
    box->SetParent(Form.get());
    box->SetStyle(csDropDownList);
    box->SetBounds(200, top, 120, 21);
    for (const char* item : {"one", "two", "three"})
      box->Items().Add(item);
    return box;
  }
  void TearDown() override {
    Combo->SetDroppedDown(false);
    Application->SetHeadless(WasHeadless);
    Form.reset();
    TUiTest::TearDown();
  }
  int Box_Left() const { return Combo->ClientToScreen({0, 0}).X; }
  int Box_Right() const { return Box_Left() + Combo->Width(); }

  TOwned<TForm> Form;
  TComboBox* Combo = nullptr;
  bool WasHeadless = true;
};

TEST_F(ComboDropDownTest, AWideListOpensUnderTheBoxFromItsLeftOrItsRightEdge) {
  struct TCase {
    const char* Name;
    int Width;  // asked for; 0: none
    bool Right; // right-aligned
    int Left;   // expected, from the box's left edge, when right-aligned
    int Shown;  // expected width
  };
  const TCase cases[] = {{"as wide as the box", 0, false, 0, 120},
                         {"right-aligned, as wide as the box", 0, true, 0, 120},
                         {"wider, from the left", 250, false, 0, 250},
                         {"wider, right-aligned", 250, true, 120 - 250, 250}};
  for (bool real : {false, true}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (real ? ", shown by Qt" : ", predicted"));
      Application->SetHeadless(!real);
      Combo->SetDroppedWidth(c.Width);
      Combo->SetDropDownRightAligned(c.Right);
      Combo->SetDroppedDown(true);
      const TRect list = Combo->DroppedBounds();
      EXPECT_EQ(list.Right - list.Left, c.Shown);
      if (c.Right) {
        EXPECT_EQ(list.Left - Box_Left(), c.Left);
        EXPECT_EQ(list.Right, Box_Right());
      } else {
        EXPECT_NEAR(list.Left, Box_Left(), 2) << "inside the frame of its pop-up";
      }
      EXPECT_GE(list.Top, Combo->ClientToScreen({0, 0}).Y) << "never above the box";
      Combo->SetDroppedDown(false);
    }
  }
}

// A width measured from the items is worked out only when needed, once, and again after the
// items, the font or the drop-down count changed.
TEST_F(ComboDropDownTest, AMeasuredWidthIsWorkedOutWhenFirstNeededAndAfterChanges) {
  int measured = 0;
  Combo->SetDroppedWidthMeasure([&] {
    ++measured;
    std::size_t longest = 0;
    for (int i = 0; i < Combo->Items().Count(); ++i)
      longest = std::max(longest, Combo->Items()[i].size());
    return 150 + 20 * static_cast<int>(longest) + Combo->Font().Size() + Combo->DropDownCount();
  });
  EXPECT_EQ(measured, 0) << "not when set";
  const int size = Combo->Font().Size();
  struct TStep {
    const char* Name;
    std::function<void()> Change;
    int Measures; // expected after the change and two reads
    int Width;
  };
  const TStep steps[] = {
      {"first read", [] {}, 1, 150 + 20 * 5 + size + 8},
      {"nothing changed", [] {}, 1, 150 + 20 * 5 + size + 8},
      {"a longer item", [&] { Combo->Items().Add("seventeen"); }, 2, 150 + 20 * 9 + size + 8},
      {"the font", [&] { Combo->Font().SetSize(size + 4); }, 3, 150 + 20 * 9 + size + 4 + 8},
      {"the drop-down count", [&] { Combo->SetDropDownCount(3); }, 4, 150 + 20 * 9 + size + 4 + 3},
      {"the items cleared", [&] { Combo->Items().Clear(); }, 5, 150 + size + 4 + 3},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Change();
    EXPECT_EQ(Combo->DroppedWidth(), s.Width);
    EXPECT_EQ(Combo->DroppedBounds().Right - Combo->DroppedBounds().Left, s.Width);
    EXPECT_EQ(measured, s.Measures);
  }
  // Opened by Qt, the list takes the width measured.
  Application->SetHeadless(false);
  Combo->Items().Add("three");
  Combo->SetDroppedDown(true);
  const TRect list = Combo->DroppedBounds();
  EXPECT_EQ(list.Right - list.Left, 150 + 20 * 5 + size + 4 + 3);
  EXPECT_EQ(measured, 6);
  Combo->SetDroppedDown(false);
  Combo->SetDroppedWidth(0);
  EXPECT_EQ(Combo->DroppedWidth(), 120) << "a width set replaces the measure";
  EXPECT_EQ(measured, 6);
}

} // namespace

namespace {

// The list opens at the item the box shows: the keys move on from there and Enter takes the item
// reached, in a box with an edit part and in one without.
TEST_F(ComboDropDownTest, TheListOpensAtTheItemShownAndTheKeysMoveOnFromIt) {
  const struct {
    const char* Name;
    TComboBoxStyle Style;
    const char* Shown; // the box's text before it drops
    std::uint16_t Key;
    TShiftState Shift;
    std::uint16_t Move;
    const char* Taken;
  } cases[] = {
      {"edit, F4, Down", csDropDown, "two", VK_F4, 0, VK_DOWN, "three"},
      {"edit, Alt+Down, Up", csDropDown, "two", VK_DOWN, ssAlt, VK_UP, "one"},
      {"edit, the first item, Down", csDropDown, "one", VK_F4, 0, VK_DOWN, "two"},
      {"edit, the last item, Down", csDropDown, "three", VK_F4, 0, VK_DOWN, "three"},
      {"edit, no item, Down", csDropDown, "none", VK_F4, 0, VK_DOWN, "one"},
      {"list, F4, Down", csDropDownList, "two", VK_F4, 0, VK_DOWN, "three"},
      {"list, Alt+Down, Up", csDropDownList, "two", VK_DOWN, ssAlt, VK_UP, "one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Combo->SetStyle(c.Style);
    Combo->SetItemIndex(-1);
    Combo->SetText(c.Shown);
    Combo->SetFocus();
    Headless::PressKey(*Combo, c.Key, c.Shift);
    ASSERT_TRUE(Combo->DroppedDown());
    Headless::PressKey(*Combo, c.Move);
    Headless::PressKey(*Combo, VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), c.Taken);
  }
}

} // namespace

namespace {

// The open list has the keyboard and the mouse: the keys it does not hand to the box move its
// choice, which the box follows (Enter keeps it), and a press anywhere closes it, goes no further
// and drops the choice; a box that goes closes its list. The same on a display, where the list is a window of
// its own, and headless, opened by F4 or by a click on the box. Each row on a box of its own: the list's
// type-ahead goes on from the last letter typed in it a moment before.
TEST_F(ComboDropDownTest, TheOpenListKeepsItsKeysAndAPressClosesIt) {
  auto* other = new TEdit(Form.get());
  other->SetParent(Form.get());
  other->SetBounds(10, 200, 100, 21);
  TComboBox* box = nullptr;
  const struct {
    const char* Name;
    std::function<void()> Act;
    bool Open;         // after the act
    const char* Taken; // the box's text once Enter closes a list still open
  } cases[] = {
      {"a letter", [&] { Headless::TypeText(*Form, "t"); }, true, "three"},
      {"End", [&] { Headless::PressKey(*Form, VK_END); }, true, "three"},
      {"Home", [&] { Headless::PressKey(*Form, VK_HOME); }, true, "one"},
      {"a press on another control", [&] { Headless::Click(*other); }, false, "two"},
      {"End, then a press on another control",
       [&] {
         Headless::PressKey(*Form, VK_END);
         Headless::Click(*other);
       },
       false, "two"},
      {"the box hidden", [&] { box->SetVisible(false); }, false, "two"},
  };
  for (bool byClick : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (byClick ? ", opened by a click" : ", opened by F4"));
      TOwned<TComboBox> owned(NewBox(60));
      box = owned.get();
      box->SetItemIndex(1);
      box->SetFocus();
      if (byClick)
        Headless::Click(*box);
      else
        Headless::PressKey(*box, VK_F4);
      ASSERT_TRUE(box->DroppedDown());
      c.Act();
      EXPECT_EQ(box->DroppedDown(), c.Open);
      EXPECT_EQ(box->Text(), "two") << "looking through the list chooses nothing";
      EXPECT_FALSE(other->Focused()) << "the press reached the control under it";
      if (box->DroppedDown()) Headless::PressKey(*Form, VK_RETURN);
      EXPECT_FALSE(box->DroppedDown());
      EXPECT_EQ(box->Text(), c.Taken);
    }
  }
}

// A box whose edit part shows an item in other letters ("TWO") opens its list on that item; Enter
// keeps it as the item reads, as any pick does, and tells of the change.
TEST_F(ComboDropDownTest, EnterOnTheItemTheListOpenedAtShowsItAsItReads) {
  Combo->SetStyle(csDropDown);
  Combo->SetItemIndex(1);
  Combo->SetText("TWO");
  int changes = 0;
  Combo->OnChange = [&](TObject*) { ++changes; };
  Combo->SetFocus();
  Headless::PressKey(*Combo, VK_F4);
  ASSERT_TRUE(Combo->DroppedDown());
  Headless::PressKey(*Combo, VK_RETURN);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->Text(), "two");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(ComboDropDownTest, AListWithoutItemsDoesNotOpen) {
  Combo->Items().Clear();
  Combo->SetFocus();
  Headless::PressKey(*Combo, VK_F4);
  EXPECT_FALSE(Combo->DroppedDown());
}

} // namespace
