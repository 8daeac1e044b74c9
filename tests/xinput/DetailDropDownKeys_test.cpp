// The detail drop-down under a person's mouse and keyboard: its list opened by a click on its
// button has the keyboard, and Down and a letter move the list's choice while it stays open. By the
// test driver and through the X server.
#include "Person.h"

#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProDropDownButtons.h"
#include "dropdowns/ProDropDownForm.h"
#include "platform/Clock.h"

namespace {

class DetailDropDownKeys : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 400, 320);
    Detail = new TProDetailDropDown(Form);
    Detail->SetParent(Form);
    Detail->SetBounds(20, 20, 200, 21);
    for (const char* caption : {"Alpha", "Beta", "Gamma", "Delta"})
      Detail->Items().Add()->SetCaption(caption);
    Detail->SetItemIndex(0);
  }
  void TearDown() override {
    if (Form) Form->Free();
    SetClock(nullptr);
    TBothWaysTest::TearDown();
  }
  bool IsOpen() const { return Detail->DroppedDown() && Detail->DropDownForm()->Visible(); }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
  TProDetailDropDown* Detail = nullptr;
};

TEST_P(DetailDropDownKeys, DownAndALetterMoveTheChoiceOfTheListOpenedByItsButton) {
  Form->Show();
  Hands.Active(*Form);
  Detail->SetFocus();
  Application->ProcessMessages();
  ClockNow.Advance(1000);
  TControl& button = *Detail->Button();
  Hands.Click(button, {button.Width() / 2, button.Height() / 2});
  ASSERT_TRUE(IsOpen()) << "the button opened no list";
  TForm& popup = *Detail->DropDownForm();
  Hands.Shown(popup);
  EXPECT_TRUE(Hands.Key(popup, VK_DOWN));
  EXPECT_EQ(Detail->ItemIndex(), 1);
  EXPECT_EQ(Detail->Text(), "Beta");
  EXPECT_TRUE(Hands.Key(popup, 'D'));
  EXPECT_EQ(Detail->ItemIndex(), 3);
  EXPECT_EQ(Detail->Text(), "Delta");
  EXPECT_TRUE(IsOpen()) << "the keys only move the choice";
  Detail->HideDropDown(true);
  Application->ProcessMessages();
}

INSTANTIATE_TEST_SUITE_P(BothWays, DetailDropDownKeys, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
