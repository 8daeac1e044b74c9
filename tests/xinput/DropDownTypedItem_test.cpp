// Text typed into a closed drop-down edit that completes from its items: the item the edit names
// afterwards is the one its text names whole, or none. Each row types into an empty edit over the
// items Apple, Banana, Cherry and Date; by the test driver and through the X server.
#include "ListDropDowns.h"
#include "Person.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TKind = TListKind;

const std::vector<std::string> Fruits = {"Apple", "Banana", "Cherry", "Date"};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct TTyping {
  const char* Name;
  const char* Typed;
  bool Backspace;    // then Backspace, taking the completion's selected rest
  const char* Shown; // in small letters
  int Item;
};

const TTyping Typings[] = {
    {"A_CompletesApple", "a", false, "apple", 0},
    {"Ax_NamesNone", "ax", false, "ax", -1},
    {"Ban_CompletesBanana", "ban", false, "banana", 1},
    {"Bx_NamesNone", "bx", false, "bx", -1},
    {"A_Backspace_NamesNone", "a", true, "a", -1},
    {"CherryWhole_NamesCherry", "cherry", false, "cherry", 2},
};

struct TRow {
  TKind Kind;
  TTyping Typing;
};

std::string RowName(TRow row) {
  return ListKindName(row.Kind) + "_" + row.Typing.Name;
}
void PrintTo(const TRow& row, std::ostream* os) {
  *os << RowName(row);
}

std::vector<TRow> Rows() {
  std::vector<TRow> rows;
  for (TKind kind : {TKind::Detail, TKind::MultiColumn, TKind::GridDropDown})
    for (const TTyping& typing : Typings)
      rows.push_back({kind, typing});
  return rows;
}

class DropDownTypedItem : public TBothWaysRowsTest<TRow> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 400, 300);
    DD = Make_List_Drop_Down(Row().Kind, Form.get(), Fruits);
    DD->SetParent(Form.get());
    DD->SetBounds(20, 20, 160, 21);
  }
  void TearDown() override {
    Form.reset();
    SetClock(nullptr);
    TBothWaysRowsTest::TearDown();
  }

  TFakeClock ClockNow;
  TOwned<TForm> Form;
  TProCustomDropDown* DD = nullptr;
  int Item() const { return Chosen_Item(*DD); }
};

TEST_P(DropDownTypedItem, TheItemIsTheOneTheTextNamesOrNone) {
  Form->Show();
  Hands.Active(*Form);
  DD->SetFocus();
  Application->ProcessMessages();
  ASSERT_EQ(DD->Text(), "");
  ASSERT_EQ(Item(), -1);
  EXPECT_TRUE(Hands.Type(*Form, Row().Typing.Typed));
  if (Row().Typing.Backspace) {
    EXPECT_TRUE(Hands.Key(*Form, VK_BACK));
  }
  Application->ProcessMessages();
  EXPECT_FALSE(DD->DroppedDown()) << "typing opened the list";
  // Completion may take the item's case or keep the typed one.
  EXPECT_EQ(Lower(DD->Text()), Row().Typing.Shown);
  EXPECT_EQ(Item(), Row().Typing.Item);
}

INSTANTIATE_TEST_SUITE_P(BothWays, DropDownTypedItem,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Rows())),
                         TRowAndWayNames<TRow>{RowName});

} // namespace
