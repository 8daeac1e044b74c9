// The detail drop-down under a person's keyboard and mouse: "xyz" typed, the list opened, items
// looked at with Down, and the list dropped (Esc, a click beside it) gives back the text and the
// item of the opening (none) and tells nothing. By the test driver and through the X server.
#include "FormOnClockRows.h"

#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProDropDownForm.h"
#include "platform/ui/StdCtrls.h"

#include <ostream>
#include <string>

namespace {

struct TDropRow {
  const char* Name;
  bool ByClick; // a click on the form beside the list, else Esc
};

std::string DropRowName(TDropRow row) {
  return row.Name;
}
void PrintTo(const TDropRow& row, std::ostream* os) {
  *os << row.Name;
}

constexpr TDropRow DropRows[] = {{"Esc", false}, {"ClickBeside", true}};

class DetailDropDownDrop : public TFormOnClockRowsTest<TDropRow> {
protected:
  void SetUp() override {
    TFormOnClockRowsTest::SetUp();
    if (IsSkipped()) return;
    Detail = new TProDetailDropDown(Form);
    Detail->SetParent(Form);
    Detail->SetBounds(20, 20, 200, 21);
    for (const char* caption : {"Alpha", "Alphabet", "Beta", "Gamma"})
      Detail->Items().Add()->SetCaption(caption);
    Detail->OnChange = [this](TObject*) { ++Changes; };
    Detail->OnSelect = [this](TObject*) { ++Selects; };
    Beside = new TEdit(Form);
    Beside->SetParent(Form);
    Beside->SetBounds(260, 20, 120, 21);
  }
  bool IsOpen() const { return Detail->DropDownForm()->Visible(); }

  TProDetailDropDown* Detail = nullptr;
  TEdit* Beside = nullptr;
  int Changes = 0, Selects = 0;
};

TEST_P(DetailDropDownDrop, TheTextAndTheItemOfTheOpeningComeBackUntold) {
  Form->Show();
  Hands.Active(*Form);
  Detail->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(Hands.Type(*Form, "xyz"));
  ASSERT_EQ(Detail->Text(), "xyz");
  ASSERT_EQ(Detail->ItemIndex(), -1);
  Changes = Selects = 0;
  ClockNow.Advance(1000);
  EXPECT_TRUE(Hands.Key(*Form, VK_DOWN, ssAlt));
  ASSERT_TRUE(IsOpen()) << "Alt+Down opened no list";
  TForm& popup = *Detail->DropDownForm();
  Hands.Shown(popup);
  EXPECT_TRUE(Hands.Key(popup, VK_DOWN));
  EXPECT_TRUE(Hands.Key(popup, VK_DOWN));
  EXPECT_EQ(Detail->Text(), "Alphabet") << "the list shows what is looked at";
  if (Row().ByClick)
    Hands.Click(*Beside, {10, 10});
  else
    EXPECT_TRUE(Hands.Key(popup, VK_ESCAPE));
  Application->ProcessMessages();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Detail->Text(), "xyz");
  EXPECT_EQ(Detail->ItemIndex(), -1) << "Alphabet was only looked at";
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Selects, 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, DetailDropDownDrop,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(DropRows)),
                         TRowAndWayNames<TDropRow>{DropRowName});

} // namespace
