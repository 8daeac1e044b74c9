// A press at a control's point that an open pop-up covers lands in the pop-up, as the display hands
// it to the window on top: the grid drop-down's pop-up over an edit box stays open and the edit box
// gets nothing. By the test driver and through the X server.
#include "Person.h"

#include "dropdowns/ProDropDownForm.h"
#include "grid/ProCustomGridDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace ProCustomGridDropDown;

class CoveredControl : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 400, 320);
    DD = new TCustomProGridDropDown(Form.get());
    DD->SetParent(Form.get());
    DD->SetBounds(10, 10, 200, 21);
    // One item: a press on an item picks it (and so closes the pop-up); below it the pop-up only
    // shows the grid's empty room.
    DD->Columns().Add()->SetHeader("Name");
    DD->Items().Add()->Text() = {"Cherry"};
    DD->EndUpdate();
    DD->SetDropDownHeight(150);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 110, 100, 21);
    Form->Show();
    Hands.Active(*Form);
  }
  void TearDown() override {
    Form.reset();
    SetClock(nullptr);
    TBothWaysTest::TearDown();
  }
  TFakeClock ClockNow;
  TOwned<TForm> Form;
  TCustomProGridDropDown* DD = nullptr;
  TEdit* Edit = nullptr;
};

TEST_P(CoveredControl, APressAtAnEditsPointUnderTheOpenPopupLandsInThePopup) {
  DD->SetFocus();
  Application->ProcessMessages();
  ClockNow.Advance(1000);
  DD->ShowDropDown();
  Application->ProcessMessages();
  TDropDownForm* popup = DD->DropDownForm();
  ASSERT_NE(popup, nullptr);
  Hands.Shown(*popup);
  ASSERT_TRUE(popup->Visible());
  const TPoint centre{Edit->Width() / 2, Edit->Height() / 2};
  const TPoint screen = Edit->ClientToScreen(centre);
  const TRect covered = popup->BoundsRect();
  ASSERT_TRUE(covered.Contains(screen)) << "the pop-up covers the edit box's centre";
  Hands.Click(*Edit, centre);
  EXPECT_TRUE(popup->Visible()) << "a press inside the pop-up closed it";
  EXPECT_FALSE(Edit->Focused()) << "the covered edit box took the press";
  DD->HideDropDown(true);
  Application->ProcessMessages();
}

INSTANTIATE_TEST_SUITE_P(BothWays, CoveredControl, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
