// Looking through an open list is not choosing: a combo box of a form tells of its item once, when
// its list closes on another item, and a list opened and left tells nothing. Each row is a list in
// a known state, the keys a person presses, and what the box shows, holds and told at the end. By
// the test driver and through the X server.
#include "BoxOnForm.h"
#include "Person.h"

#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One thing a person (or, for SetTwo, the program) does.
struct TStep {
  std::uint16_t Key = 0; // 0: type Text instead
  TShiftState Shift = 0;
  const char* Text = "";
  bool SetTwo = false; // the program sets item 2
};

constexpr TStep Key(std::uint16_t vk, TShiftState shift = 0) {
  return {vk, shift, "", false};
}
constexpr TStep Typed(const char* text) {
  return {0, 0, text, false};
}
constexpr TStep ProgramSetsTwo() {
  return {0, 0, "", true};
}

struct TLookRow {
  const char* Name;
  TComboBoxStyle Style;
  int Items;         // 0: alpha, beta, gamma, delta; else that many items "item 0", "item 1" ...
  int Start;         // the item the box shows first (-1: none)
  const char* Typed; // typed into the edit part first (before the changes are counted)
  std::vector<TStep> Steps;
  const char* Shown; // the box's text at the end
  int Index;         // its item at the end
  int Changes;       // how many changes it told
};

std::string LookRowName(TLookRow row) {
  return row.Name;
}
void PrintTo(const TLookRow& row, std::ostream* os) {
  *os << row.Name;
}

// The closing roads one by one, a list of 20 paged through 8 rows at a time, what the program sets
// while the list is open, and what an edit part shows over the items.
const TLookRow LookRows[] = {
    {"F4_Esc_TellsNothing", csDropDownList, 0, 1, "", {Key(VK_F4), Key(VK_ESCAPE)}, "beta", 1, 0},
    {"F4_Enter_TellsNothing", csDropDownList, 0, 1, "", {Key(VK_F4), Key(VK_RETURN)}, "beta", 1, 0},
    {"F4_Down_Enter_TellsOnce",
     csDropDownList,
     0,
     1,
     "",
     {Key(VK_F4), Key(VK_DOWN), Key(VK_RETURN)},
     "gamma",
     2,
     1},
    {"SevenMoves_Enter_TellsOnce",
     csDropDownList,
     0,
     1,
     "",
     {Key(VK_F4), Key(VK_DOWN), Key(VK_DOWN), Key(VK_UP), Key(VK_HOME), Key(VK_END), Key(VK_PRIOR),
      Key(VK_NEXT), Key(VK_RETURN)},
     "delta",
     3,
     1},
    {"SevenMoves_Esc_TellsNothing",
     csDropDownList,
     0,
     1,
     "",
     {Key(VK_F4), Key(VK_DOWN), Key(VK_DOWN), Key(VK_UP), Key(VK_HOME), Key(VK_END), Key(VK_PRIOR),
      Key(VK_NEXT), Key(VK_ESCAPE)},
     "beta",
     1,
     0},
    {"PageDown_Enter", csDropDownList, 20, 0, "", {Key(VK_F4), Key(VK_NEXT), Key(VK_RETURN)}, "item 7", 7, 1},
    {"PageDown2_Enter",
     csDropDownList,
     20,
     0,
     "",
     {Key(VK_F4), Key(VK_NEXT), Key(VK_NEXT), Key(VK_RETURN)},
     "item 14",
     14,
     1},
    {"PageDown2_PageUp_Enter",
     csDropDownList,
     20,
     0,
     "",
     {Key(VK_F4), Key(VK_NEXT), Key(VK_NEXT), Key(VK_PRIOR), Key(VK_RETURN)},
     "item 7",
     7,
     1},
    {"PageUp_AtTheTop_Enter",
     csDropDownList,
     20,
     0,
     "",
     {Key(VK_F4), Key(VK_PRIOR), Key(VK_RETURN)},
     "item 0",
     0,
     0},
    {"PageDown3_AtTheEnd_Enter",
     csDropDownList,
     20,
     12,
     "",
     {Key(VK_F4), Key(VK_NEXT), Key(VK_NEXT), Key(VK_NEXT), Key(VK_RETURN)},
     "item 19",
     19,
     1},
    {"ProgramSetsTwo_Enter",
     csDropDownList,
     0,
     0,
     "",
     {Key(VK_F4), ProgramSetsTwo(), Key(VK_RETURN)},
     "gamma",
     2,
     0},
    {"ProgramSetsTwo_Esc",
     csDropDownList,
     0,
     0,
     "",
     {Key(VK_F4), ProgramSetsTwo(), Key(VK_ESCAPE)},
     "gamma",
     2,
     0},
    {"Edit_Typed_F4_Down_Esc",
     csDropDown,
     0,
     -1,
     "xyz",
     {Key(VK_F4), Key(VK_DOWN), Key(VK_ESCAPE)},
     "xyz",
     -1,
     0},
    {"Edit_Typed_F4_Down_Enter",
     csDropDown,
     0,
     -1,
     "xyz",
     {Key(VK_F4), Key(VK_DOWN), Key(VK_RETURN)},
     "alpha",
     0,
     1},
    {"Edit_UpperOverItem_F4_Enter", csDropDown, 0, 0, "ALPHA", {Key(VK_F4), Key(VK_RETURN)}, "alpha", 0, 1},
    {"Edit_UpperOverLast_F4_Down", csDropDown, 0, 3, "DELTA", {Key(VK_F4), Key(VK_DOWN)}, "DELTA", 3, 0},
    // Opening the list changes nothing the box shows or tells, where the edit part completed the
    // typed text to an item too.
    {"Edit_Completed_F4", csDropDown, 0, -1, "gam", {Key(VK_F4)}, "gamma", -1, 0},
    {"Edit_Completed_F4_Esc", csDropDown, 0, -1, "gam", {Key(VK_F4), Key(VK_ESCAPE)}, "gamma", -1, 0},
    // Type-ahead starts afresh at each opening: the "g" of the last opening is no part of this one.
    {"TypeAhead_AfreshAtOpening",
     csDropDownList,
     0,
     1,
     "",
     {Key(VK_F4), Typed("g"), Key(VK_ESCAPE), Key(VK_F4), Typed("d"), Key(VK_RETURN)},
     "delta",
     3,
     1},
    // One letter typed again steps on to the next item it starts, in one opening.
    {"TypeAhead_SameLetterStepsOn",
     csDropDownList,
     20,
     0,
     "",
     {Key(VK_F4), Typed("i"), Typed("i"), Key(VK_RETURN)},
     "item 2",
     2,
     1},
    {"TypeAhead_AfreshAfterAPick",
     csDropDownList,
     0,
     0,
     "",
     {Key(VK_F4), Typed("d"), Key(VK_RETURN), Key(VK_F4), Typed("b"), Key(VK_RETURN)},
     "beta",
     1,
     2},
};

class OpenListLooking : public TBoxOnForm<TBothWaysRowsTest<TLookRow>> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    Make_Box(Row().Style, {60, 60, 460, 460});
    if (Row().Items == 0) {
      for (const char* s : {"alpha", "beta", "gamma", "delta"})
        Box->Items().Add(s);
    } else {
      for (int i = 0; i < Row().Items; ++i)
        Box->Items().Add("item " + std::to_string(i));
    }
    Box->SetItemIndex(Row().Start);
    Box->OnChange = [this](TObject*) { ++Changes; };
  }
  int Changes = 0;
};

TEST_P(OpenListLooking, TheBoxTellsOfTheItemTakenOnce) {
  Form->Show();
  Hands.Active(*Form);
  Box->SetFocus();
  Application->ProcessMessages();
  if (*Row().Typed) {
    // What an edit part shows over the items, typed by the person; the count starts after it.
    Box->SetText("");
    EXPECT_TRUE(Hands.Type(*Form, Row().Typed));
    Application->ProcessMessages();
    Changes = 0;
  }
  // What the box showed and told when its list last opened.
  int before = -1, told = 0;
  std::string shown;
  for (const TStep& step : Row().Steps) {
    if (!Box->DroppedDown()) {
      before = Box->ItemIndex();
      shown = Box->Text();
      told = Changes;
    }
    if (step.SetTwo) {
      Box->SetItemIndex(2);
      before = 2;
      shown = Box->Text();
    } else if (step.Key) {
      EXPECT_TRUE(Hands.Key(*Form, step.Key, step.Shift));
    } else {
      EXPECT_TRUE(Hands.Type(*Form, step.Text));
    }
    Application->ProcessMessages();
    if (Box->DroppedDown()) {
      EXPECT_EQ(Changes, told) << "nothing is told while the list is open";
      EXPECT_EQ(Box->ItemIndex(), before) << "looking through the list chooses nothing";
      EXPECT_EQ(Box->Text(), shown);
    }
  }
  EXPECT_EQ(Box->Text(), Row().Shown);
  EXPECT_EQ(Box->ItemIndex(), Row().Index);
  EXPECT_EQ(Changes, Row().Changes);
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenListLooking,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(LookRows)),
                         TRowAndWayNames<TLookRow>{LookRowName});

} // namespace
