// Balloon tips (their delays on the program clock, the edit box's balloon) and the program's own
// numbered cursors.
#include "support/UiTestFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeTimers.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// Fixture for balloon tips and cursors. Form gets two edit boxes so a balloon has two places to
// point at and focus has somewhere to move. Timers is an optional so TearDown can reset it after
// the form is gone.
class TipsTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Timers.emplace(5'000'000);
    Form.reset(new TForm(nullptr));
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 150, 21);
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(10, 40, 150, 21);
    Form->Show();
    Application->ProcessMessages();
  }
  // The form, which owns every balloon the tests create, is destroyed before the fake timers are
  // reset.
  void TearDown() override {
    Form.reset();
    Timers.reset();
    TUiTest::TearDown();
  }
  // Moves the fake timers forward by ms. The balloon tests step through their delays with this
  // call.
  void Advance(std::int64_t ms) { Timers->Advance(ms); }
  std::optional<TFakeTimers> Timers;
  TOwned<TForm> Form;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(TipsTest, ABalloonWaitsItsDelaysOnTheProgramClock) {
  auto* balloon = new TBalloonHint(Form.get());
  balloon->SetTitle("Invalid value");
  balloon->SetText("Enter a number from 1 to 255.");
  balloon->SetIcon(bhWarning);
  balloon->SetInitialDelay(500);
  balloon->SetAutoHideDelay(3000);
  balloon->SetReshowDelay(100);
  // Transparency runs from 0 (opaque) to 255 (invisible); a value past either end takes that end.
  for (const auto& [set, kept] : {std::pair{-1, 0}, {0, 0}, {255, 255}, {256, 255}}) {
    balloon->SetTransparency(set);
    EXPECT_EQ(balloon->Transparency(), kept) << set;
  }
  balloon->SetTransparency(150);

  // ShowAt only schedules the balloon; it stays pending for the 500 ms initial delay. 499 ms is
  // not enough, and the 500th millisecond shows it.
  balloon->ShowAt(*Edit, {20, 15});
  EXPECT_TRUE(balloon->Pending());
  EXPECT_FALSE(balloon->Showing());
  Advance(499);
  EXPECT_FALSE(balloon->Showing());
  Advance(1);
  ASSERT_TRUE(balloon->Showing());
  // The anchor is the edit's client point (20,15) converted to screen coordinates.
  EXPECT_EQ(balloon->Anchor(), Edit->ClientToScreen({20, 15}));
  TRect r = balloon->BoundsRect();
  EXPECT_GE(r.Width(), 60);
  EXPECT_EQ(r.Top, balloon->Anchor().Y) << "the tail points up at the place";

  // Moving on from a shown balloon waits only the reshow delay.
  balloon->ShowAt(*Other, {5, 5});
  // The balloon was already showing, so only the 100 ms reshow delay applies here, not the 500 ms
  // initial delay.
  Advance(100);
  EXPECT_TRUE(balloon->Showing());
  Advance(3000);
  EXPECT_FALSE(balloon->Showing()) << "hidden after the auto-hide delay";

  // With both the title and the text empty, ShowAt leaves nothing pending.
  balloon->SetTitle("");
  balloon->SetText("");
  balloon->ShowAt(*Edit, {0, 0});
  EXPECT_FALSE(balloon->Pending()) << "nothing to say, nothing shows";
}

TEST_F(TipsTest, TheEditBoxBalloonGoesWithTheNextKeyOrTheFocus) {
  Edit->SetFocus();
  Edit->SetText("300");
  Edit->ShowBalloonTip("Invalid value", "At most 255.", bhError);
  ASSERT_NE(Edit->BalloonTip(), nullptr);
  EXPECT_TRUE(Edit->BalloonTip()->Showing());
  EXPECT_EQ(Edit->BalloonTip()->Text(), "At most 255.");
  // Backspace is a key the edit itself handles; pressing it hides the balloon.
  Headless::PressKey(*Edit, VK_BACK);
  EXPECT_FALSE(Edit->BalloonTip()->Showing());
  // The balloon is shown again so this half checks only the loss of focus.
  Edit->ShowBalloonTip("Invalid value", "At most 255.", bhError);
  Other->SetFocus();
  EXPECT_FALSE(Edit->BalloonTip()->Showing());
}

// The picture is 16x16: fuchsia overall, with a black bar in columns 6 to 9.
TEST_F(TipsTest, NumberedCursorsOfOurOwn) {
  TBitmap picture(16, 16);
  picture.Canvas().Brush().SetColor(clFuchsia);
  picture.Canvas().FillRect(Rect(0, 0, 16, 16));
  picture.Canvas().Brush().SetColor(clBlack);
  picture.Canvas().FillRect(Rect(6, 0, 10, 16));
  EXPECT_FALSE(Screen->HasCursor(8000));
  Screen->SetCursors(8000, picture, {8, 3});
  EXPECT_TRUE(Screen->HasCursor(8000));
  EXPECT_EQ(Screen->CursorHotSpot(8000), Point(8, 3));
  // The hot spot is kept inside 0..15: x 40 becomes 15 and y -2 becomes 0.
  Screen->SetCursors(8001, picture, {40, -2});
  EXPECT_EQ(Screen->CursorHotSpot(8001), Point(15, 0)) << "the hot spot stays inside the picture";

  Edit->SetCursor(8000);
  EXPECT_TRUE(Headless::ShowsCursor(*Edit, 8000));
  EXPECT_FALSE(Headless::ShowsCursor(*Edit, 8001));
  Edit->SetCursor(crHSplit);
  EXPECT_TRUE(Headless::ShowsCursor(*Edit, crHSplit));
  // 8099 was never registered, so the edit falls back to the arrow.
  Edit->SetCursor(8099);
  EXPECT_TRUE(Headless::ShowsCursor(*Edit, crArrow)) << "a number without a cursor shows the arrow";
  Screen->SetCursors(-5, picture, {0, 0});
  EXPECT_FALSE(Screen->HasCursor(-5)) << "the standard numbers are not ours to replace";
}

} // namespace
