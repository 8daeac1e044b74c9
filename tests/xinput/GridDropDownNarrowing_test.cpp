// The grid drop-down's look-up under a person's keyboard and mouse, over the rows Cherry, apple,
// Banana and Grape: what the edit shows and which item it names after typing into the open grid or
// into the closed edit, the rows the grid then offers and the row it holds current, and what each
// way of closing the grid leaves for the next opening. By the test driver and through the X server.
#include "Person.h"

#include "dropdowns/ProDropDownForm.h"
#include "grid/ProCustomGridDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ProCustomGridDropDown;

const std::vector<std::string> Fruits = {"Cherry", "apple", "Banana", "Grape"};

// "a|b" as the list of names it joins.
std::vector<std::string> Names(const std::string& joined) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= joined.size()) {
    const std::size_t bar = joined.find('|', from);
    names.push_back(joined.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return names;
}

// A drop-down over the four fruits, filled from its items or (grid mode) from the grid the
// application filled, and an edit beside it, next in the tab order.
class TFruitForm {
public:
  TFruitForm(bool GridMode, TLookupMethod Method) {
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 420, 320);
    DD = new TCustomProGridDropDown(Form.get());
    DD->SetParent(Form.get());
    DD->SetBounds(20, 20, 160, 21);
    DD->Columns().Add()->SetHeader("Fruit");
    DD->SetLookupMethod(Method);
    if (GridMode) {
      DD->SetUseItems(false);
      TProColGrid& g = Grid();
      g.SetColCount(1);
      g.SetRowCount(static_cast<int>(Fruits.size()) + 1);
      for (std::size_t i = 0; i < Fruits.size(); ++i)
        g.SetCells(0, static_cast<int>(i) + 1, Fruits[i]);
    } else {
      for (const std::string& fruit : Fruits)
        DD->Items().Add()->Text() = {fruit};
      DD->EndUpdate();
    }
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetBounds(260, 20, 120, 21);
  }
  ~TFruitForm() {
    if (IsOpen()) DD->HideDropDown(true);
    Form.reset();
    SetClock(nullptr);
  }
  TProColGrid& Grid() const { return *DD->GetProColGrid(); }
  TForm& Popup() const { return *DD->DropDownForm(); }
  bool IsOpen() const { return DD->DropDownForm()->Visible(); }
  // The names of the rows the grid shows, top to bottom.
  std::vector<std::string> Offered() const {
    std::vector<std::string> names;
    for (int r = Grid().FixedRows(); r < Grid().RowCount(); ++r)
      names.push_back(Grid().Cells(0, r));
    return names;
  }
  std::string Current() const {
    return Grid().Row() < Grid().RowCount() ? Grid().Cells(0, Grid().Row()) : "";
  }
  // The text of item `Item` (-1: none).
  static std::string Named(int Item) {
    return Item < 0 ? std::string() : Fruits.at(static_cast<std::size_t>(Item));
  }

  TFakeClock ClockNow;
  TOwned<TForm> Form;
  TCustomProGridDropDown* DD = nullptr;
  TEdit* Next = nullptr;
};

// Rows run both ways on a fruit form shown with the drop-down focused.
template <class TRow> class TFruitRowsTest : public TBothWaysRowsTest<TRow> {
protected:
  void Show(bool GridMode, TLookupMethod Method, int Chosen) {
    F = std::make_unique<TFruitForm>(GridMode, Method);
    F->DD->SetItemIndex(Chosen);
    F->Form->Show();
    this->Hands.Active(*F->Form);
    F->DD->SetFocus();
    Application->ProcessMessages();
  }
  void TearDown() override {
    F.reset();
    TBothWaysRowsTest<TRow>::TearDown();
  }
  // Alt+Down into the form; true when the grid opened.
  bool Open() {
    EXPECT_TRUE(this->Hands.Key(*F->Form, VK_DOWN, ssAlt));
    if (!F->IsOpen()) return false;
    this->Hands.Shown(F->Popup());
    return true;
  }

  std::unique_ptr<TFruitForm> F;
};

// ---- what typing leaves

enum class TWhere {
  Open,      // Alt+Down opens the grid, the characters go to it
  Closed,    // the characters go to the closed edit, then Alt+Down opens the grid
  ClosedTab, // the characters go to the closed edit, then Tab leaves it
};

struct TTypingRow {
  const char* Name;
  bool GridMode;
  TLookupMethod Method;
  int Chosen; // the item chosen before, -1 none
  TWhere Where;
  const char* Typed;
  // The edit after typing: its text, selection and the item it names.
  const char* Text;
  int SelStart, SelLength; // -1: not looked at
  int Item;
  // The open grid: its rows, the current one, and the item Enter then picks.
  const char* Offered;
  const char* Current;
  int Picked;
};

std::string TypingRowName(TTypingRow row) {
  return row.Name;
}
void PrintTo(const TTypingRow& row, std::ostream* os) {
  *os << row.Name;
}

constexpr const char* All = "Cherry|apple|Banana|Grape";

// Narrowing offers the rows holding the typed characters (in any letter case) and completes them
// with the first item starting with them, which the text then names; characters found only inside
// rows stay as typed and name no item, open or closed. Each look-up method, from the items and
// from the application's grid, typed into the open grid and into the closed edit.
constexpr TTypingRow TypingRows[] = {
    {"Narrow_Open_a", false, lmNarrowDown, -1, TWhere::Open, "a", "apple", 1, 4, 1, "apple|Banana|Grape",
     "apple", 1},
    {"Narrow_Open_an", false, lmNarrowDown, -1, TWhere::Open, "an", "an", 2, 0, -1, "Banana", "Banana", 2},
    {"Narrow_Open_an_OverCherry", false, lmNarrowDown, 0, TWhere::Open, "an", "an", 2, 0, -1, "Banana",
     "Banana", 2},
    {"Narrow_Open_r", false, lmNarrowDown, -1, TWhere::Open, "r", "r", 1, 0, -1, "Cherry|Grape", "Cherry", 0},
    {"Narrow_Open_gr_OverGrape", false, lmNarrowDown, 3, TWhere::Open, "gr", "Grape", 2, 3, 3, "Grape",
     "Grape", 3},
    {"Narrow_Closed_an", false, lmNarrowDown, -1, TWhere::Closed, "an", "an", 2, 0, -1, "Banana", "Banana",
     2},
    {"Narrow_Closed_an_OverCherry", false, lmNarrowDown, 0, TWhere::Closed, "an", "an", 2, 0, -1, "Banana",
     "Banana", 2},
    {"Narrow_Closed_an_OverCherry_Tab", false, lmNarrowDown, 0, TWhere::ClosedTab, "an", "an", -1, -1, -1, "",
     "", -1},
    {"Narrow_Closed_ap", false, lmNarrowDown, -1, TWhere::Closed, "ap", "apple", 2, 3, 1, "apple|Grape",
     "apple", 1},
    {"Narrow_Closed_BlankAn", false, lmNarrowDown, -1, TWhere::Closed, " an", " an", 3, 0, -1, "Banana",
     "Banana", 2},
    {"Lookup_Open_ap", false, lmLookup, -1, TWhere::Open, "ap", "apple", 2, 3, 1, All, "apple", 1},
    {"Lookup_Closed_ax", false, lmLookup, -1, TWhere::Closed, "ax", "ax", 2, 0, -1, All, "Cherry", 0},
    {"Lookup_Closed_ax_OverGrape_Tab", false, lmLookup, 3, TWhere::ClosedTab, "ax", "ax", -1, -1, -1, "", "",
     -1},
    {"None_Open_an", false, lmNone, -1, TWhere::Open, "an", "", 0, 0, -1, All, "Cherry", 0},
    {"None_Closed_an", false, lmNone, -1, TWhere::Closed, "an", "an", 2, 0, -1, All, "Cherry", 0},
    {"Grid_Narrow_Open_an", true, lmNarrowDown, -1, TWhere::Open, "an", "an", 2, 0, -1, "Banana", "Banana",
     2},
    {"Grid_Narrow_Closed_ap", true, lmNarrowDown, -1, TWhere::Closed, "ap", "apple", 2, 3, 1, "apple|Grape",
     "apple", 1},
    {"Grid_Narrow_Closed_an", true, lmNarrowDown, -1, TWhere::Closed, "an", "an", 2, 0, -1, "Banana",
     "Banana", 2},
    {"Grid_Lookup_Closed_ap", true, lmLookup, -1, TWhere::Closed, "ap", "apple", 2, 3, 1, All, "apple", 1},
};

class GridDropDownTyping : public TFruitRowsTest<TTypingRow> {
protected:
  void SetUp() override {
    TFruitRowsTest::SetUp();
    if (!IsSkipped()) Show(Row().GridMode, Row().Method, Row().Chosen);
  }
  // The edit shows the row's text and selection and names its item.
  void ExpectEdit(const char* When) {
    SCOPED_TRACE(When);
    EXPECT_EQ(F->DD->Text(), Row().Text);
    if (Row().SelStart >= 0) {
      EXPECT_EQ(F->DD->SelStart(), Row().SelStart);
      EXPECT_EQ(F->DD->SelLength(), Row().SelLength);
    }
    EXPECT_EQ(F->DD->ItemIndex(), Row().Item);
  }
};

TEST_P(GridDropDownTyping, TheEditTheIndexAndTheRowsSayOneThing) {
  TFruitForm& f = *F;
  if (Row().Where == TWhere::Open) {
    ASSERT_TRUE(Open()) << "Alt+Down opened nothing";
    EXPECT_TRUE(Hands.Type(f.Popup(), Row().Typed));
    ExpectEdit("typed into the open grid");
  } else {
    EXPECT_TRUE(Hands.Type(*f.Form, Row().Typed));
    EXPECT_FALSE(f.IsOpen());
    ExpectEdit("typed into the closed edit");
    if (Row().Where == TWhere::ClosedTab) {
      EXPECT_TRUE(Hands.Key(*f.Form, VK_TAB));
      Application->ProcessMessages();
      EXPECT_TRUE(f.Next->Focused()) << "Tab moves on";
      EXPECT_EQ(f.DD->Text(), Row().Text);
      EXPECT_EQ(f.DD->ItemIndex(), Row().Item) << "the index names the item the text names, or none";
      return;
    }
    ASSERT_TRUE(Open()) << "Alt+Down opened nothing";
    ExpectEdit("opening changes nothing the edit shows");
  }
  EXPECT_EQ(f.Offered(), Names(Row().Offered));
  EXPECT_EQ(f.Current(), Row().Current);
  EXPECT_TRUE(Hands.Key(f.Popup(), VK_RETURN));
  Application->ProcessMessages();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.DD->ItemIndex(), Row().Picked);
  EXPECT_EQ(f.DD->Text(), TFruitForm::Named(Row().Picked));
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridDropDownTyping,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(TypingRows)),
                         TRowAndWayNames<TTypingRow>{TypingRowName});

// ---- the next opening after a close

enum class TCloser { Enter, F4, AltUp, AltDown, ClickOnTheRow, Esc };

struct TCloseRow {
  const char* Name;
  const char* Before; // typed into the closed edit before the grid opens
  const char* Typed;  // typed into the open grid
  TCloser Closer;
  bool AwayAndBack; // then Tab leaves the edit and Shift+Tab comes back
  // The edit once the grid closed, and the next opening's rows and current row.
  const char* Text;
  int Item;
  const char* Offered;
  const char* Current;
};

std::string CloseRowName(TCloseRow row) {
  return row.Name;
}
void PrintTo(const TCloseRow& row, std::ostream* os) {
  *os << row.Name;
}

// Narrowing; nothing chosen. Every closing key, and a click on a row, takes the row current, and
// the next opening offers every row again with it current; Esc gives back the edit of the opening,
// typed text included, and so the rows it narrowed to; a grid narrowed to no row picks nothing.
// Leaving the edit and coming back changes none of it.
constexpr TCloseRow CloseRows[] = {
    {"gr_Enter", "", "gr", TCloser::Enter, false, "Grape", 3, All, "Grape"},
    {"gr_F4", "", "gr", TCloser::F4, false, "Grape", 3, All, "Grape"},
    {"gr_AltUp", "", "gr", TCloser::AltUp, false, "Grape", 3, All, "Grape"},
    {"gr_AltDown", "", "gr", TCloser::AltDown, false, "Grape", 3, All, "Grape"},
    {"gr_ClickOnTheRow", "", "gr", TCloser::ClickOnTheRow, false, "Grape", 3, All, "Grape"},
    {"gr_AltDown_AwayAndBack", "", "gr", TCloser::AltDown, true, "Grape", 3, All, "Grape"},
    {"gr_Esc", "", "gr", TCloser::Esc, false, "", -1, All, "Cherry"},
    {"zz_Enter", "", "zz", TCloser::Enter, false, "", -1, All, "Cherry"},
    {"an_a_Esc", "an", "a", TCloser::Esc, false, "an", -1, "Banana", "Banana"},
    {"an_a_Esc_AwayAndBack", "an", "a", TCloser::Esc, true, "an", -1, "Banana", "Banana"},
    {"an_a_Enter", "an", "a", TCloser::Enter, false, "Banana", 2, All, "Banana"},
    {"an_F4AtOnce", "an", "", TCloser::F4, false, "Banana", 2, All, "Banana"},
};

class GridDropDownReopening : public TFruitRowsTest<TCloseRow> {
protected:
  void SetUp() override {
    TFruitRowsTest::SetUp();
    if (!IsSkipped()) Show(false, lmNarrowDown, -1);
  }
  void Close(TCloser closer) {
    TFruitForm& f = *F;
    switch (closer) {
    case TCloser::Enter:
      EXPECT_TRUE(Hands.Key(f.Popup(), VK_RETURN));
      break;
    case TCloser::F4:
      EXPECT_TRUE(Hands.Key(f.Popup(), VK_F4));
      break;
    case TCloser::AltUp:
      EXPECT_TRUE(Hands.Key(f.Popup(), VK_UP, ssAlt));
      break;
    case TCloser::AltDown:
      EXPECT_TRUE(Hands.Key(f.Popup(), VK_DOWN, ssAlt));
      break;
    case TCloser::ClickOnTheRow: {
      const TRect cell = f.Grid().CellRect(0, f.Grid().Row());
      f.ClockNow.Advance(1000);
      Hands.Click(f.Grid(), {cell.Left + 5, (cell.Top + cell.Bottom) / 2});
      break;
    }
    case TCloser::Esc:
      EXPECT_TRUE(Hands.Key(f.Popup(), VK_ESCAPE));
      break;
    }
    Application->ProcessMessages();
  }
};

TEST_P(GridDropDownReopening, EachOpeningStartsFromTheRowsTheEditNarrowsToNow) {
  TFruitForm& f = *F;
  EXPECT_TRUE(Hands.Type(*f.Form, Row().Before));
  ASSERT_TRUE(Open()) << "Alt+Down opened nothing";
  EXPECT_TRUE(Hands.Type(f.Popup(), Row().Typed));
  Close(Row().Closer);
  ASSERT_FALSE(f.IsOpen());
  // A window manager hands the keyboard back to the form in its own time.
  Hands.Active(*f.Form);
  EXPECT_EQ(f.DD->Text(), Row().Text);
  EXPECT_EQ(f.DD->ItemIndex(), Row().Item);
  if (Row().AwayAndBack) {
    EXPECT_TRUE(Hands.Key(*f.Form, VK_TAB));
    EXPECT_TRUE(f.Next->Focused());
    EXPECT_TRUE(Hands.Key(*f.Form, VK_TAB, ssShift));
    EXPECT_TRUE(f.DD->Focused());
  }
  ASSERT_TRUE(Open()) << "Alt+Down opened nothing the second time";
  EXPECT_EQ(f.Offered(), Names(Row().Offered));
  EXPECT_EQ(f.Current(), Row().Current);
  EXPECT_EQ(f.DD->Text(), Row().Text) << "opening changes nothing the edit shows";
  EXPECT_EQ(f.DD->ItemIndex(), Row().Item);
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridDropDownReopening,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(CloseRows)),
                         TRowAndWayNames<TCloseRow>{CloseRowName});

} // namespace
