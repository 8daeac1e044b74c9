// The narrowing grid drop-down under a person's keyboard: a text with a blank typed into the open
// grid (one character at a time) or into the closed edit before opening (the grid narrows to it at
// once) offers the rows that hold it, and Enter picks the first. By the test driver and through the
// X server.
#include "FormOnClockRows.h"

#include "dropdowns/ProDropDownForm.h"
#include "grid/ProCustomGridDropDown.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ProCustomGridDropDown;

struct TBlankRow {
  const char* Name;
  bool Open; // typed into the open grid, else into the closed edit before opening
  const char* Typed;
  const char* Offered; // the rows left, joined by "|"
};

std::string BlankRowName(TBlankRow row) {
  return row.Name;
}
void PrintTo(const TBlankRow& row, std::ostream* os) {
  *os << row.Name;
}

constexpr TBlankRow BlankRows[] = {
    {"Open_wy", true, "w y", "New York"},
    {"Closed_wy", false, "w y", "New York"},
    {"Open_tp", true, "t & p", "Salt & Pepper"},
    {"Closed_tp", false, "t & p", "Salt & Pepper"},
};

class GridDropDownBlanks : public TFormOnClockRowsTest<TBlankRow> {
protected:
  void SetUp() override {
    TFormOnClockRowsTest::SetUp();
    if (IsSkipped()) return;
    DD = new TCustomProGridDropDown(Form);
    DD->SetParent(Form);
    DD->SetBounds(20, 20, 160, 21);
    DD->Columns().Add()->SetHeader("Place");
    DD->SetLookupMethod(lmNarrowDown);
    // Wyoming holds the text without its blank.
    for (const char* place : {"Newark", "New York", "Wyoming", "Salt & Pepper"})
      DD->Items().Add()->Text() = {place};
    DD->EndUpdate();
  }
  void TearDown() override {
    if (Form && DD->DropDownForm()->Visible()) DD->HideDropDown(true);
    TFormOnClockRowsTest::TearDown();
  }
  TProColGrid& Grid() const { return *DD->GetProColGrid(); }
  bool Open() {
    ClockNow.Advance(1000);
    EXPECT_TRUE(Hands.Key(*Form, VK_DOWN, ssAlt));
    if (!DD->DropDownForm()->Visible()) return false;
    Hands.Shown(*DD->DropDownForm());
    return true;
  }
  std::string Offered() const {
    std::string rows;
    for (int r = Grid().FixedRows(); r < Grid().RowCount(); ++r)
      rows += (rows.empty() ? "" : "|") + Grid().Cells(0, r);
    return rows;
  }

  TCustomProGridDropDown* DD = nullptr;
};

TEST_P(GridDropDownBlanks, TheRowsOfferedHoldTheTextTyped) {
  Form->Show();
  Hands.Active(*Form);
  DD->SetFocus();
  Application->ProcessMessages();
  if (Row().Open) {
    ASSERT_TRUE(Open()) << "Alt+Down opened nothing";
    EXPECT_TRUE(Hands.Type(*DD->DropDownForm(), Row().Typed));
  } else {
    EXPECT_TRUE(Hands.Type(*Form, Row().Typed));
    ASSERT_TRUE(Open()) << "Alt+Down opened nothing";
  }
  EXPECT_EQ(Offered(), Row().Offered);
  EXPECT_TRUE(Hands.Key(*DD->DropDownForm(), VK_RETURN));
  Application->ProcessMessages();
  EXPECT_FALSE(DD->DropDownForm()->Visible());
  EXPECT_EQ(DD->Text(), Row().Offered);
}

INSTANTIATE_TEST_SUITE_P(BothWays, GridDropDownBlanks,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(BlankRows)),
                         TRowAndWayNames<TBlankRow>{BlankRowName});

} // namespace
