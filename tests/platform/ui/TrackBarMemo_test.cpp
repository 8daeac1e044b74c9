// The platform's track bar and memo as a user drives them: keys, the thumb, a click on the
// channel; lines, the length limit, read-only and Ctrl+A.
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Memo.h"
#include "platform/ui/TrackBar.h"

#include "support/UiTestFixture.h"

namespace {

// Form is a raw pointer freed in TearDown. Bar and Memo are created with Form as owner and are not
// freed separately.
class TrackBarMemoTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 400, 300);
    Bar = new TTrackBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(10, 10, 200, 45);
    Bar->OnChange = [this](TObject*) { ++BarChanges; };
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 100, 200, 100);
    Form->Show();
  }
  void TearDown() override {
    Form->Free();
    TUiTest::TearDown();
  }
  TForm* Form = nullptr;
  TTrackBar* Bar = nullptr;
  TMemo* Memo = nullptr;
  int BarChanges = 0;
};

// Max 20, PageSize 5. Trace: Right 0→1, Down 1→2, PageDown 2→7, Left 7→6, PageUp 6→1, PageUp 1→0
// (clamped), End →20, Right stays 20, Home →0, Up stays 0.
TEST_F(TrackBarMemoTest, TrackBarKeysThumbAndChannelWithinTheRange) {
  Bar->SetMax(20);
  Bar->SetPageSize(5);
  Bar->SetFocus();
  struct TCase {
    std::uint16_t Key;
    int Expected;
  };
  const TCase cases[] = {{VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_NEXT, 7},   {VK_LEFT, 6}, {VK_PRIOR, 1},
                         {VK_PRIOR, 0}, {VK_END, 20}, {VK_RIGHT, 20}, {VK_HOME, 0}, {VK_UP, 0}};
  for (const TCase& c : cases) {
    Headless::PressKey(*Bar, c.Key);
    EXPECT_EQ(Bar->Position(), c.Expected) << c.Key;
  }
  // The counter is reset so only the two SetPosition calls are counted. -3 clamps to 0, where the
  // bar already is, so no event fires. 99 clamps to 20, which fires one event.
  BarChanges = 0;
  Bar->SetPosition(-3);
  EXPECT_EQ(Bar->Position(), 0) << "clamped; no change, no event";
  EXPECT_EQ(BarChanges, 0);
  Bar->SetPosition(99);
  EXPECT_EQ(Bar->Position(), 20);
  EXPECT_EQ(BarChanges, 1);
  // Lowering Max from 20 to 10 pulls the position from 20 down to 10.
  Bar->SetMax(10);
  EXPECT_EQ(Bar->Position(), 10) << "a lower Max pulls Position along";
  // The thumb follows a drag; a click on the channel moves a page toward it.
  const TRect thumb = Bar->ThumbRect();
  // y is the thumb's vertical middle. PositionX(n) gives the x of position n, so pressing at
  // PositionX(10) grabs the thumb that stands at 10.
  const int y = (thumb.Top + thumb.Bottom) / 2;
  Headless::MouseDown(*Bar, {Bar->PositionX(10), y});
  Headless::MouseMove(*Bar, {Bar->PositionX(4), y});
  Headless::MouseUp(*Bar, {Bar->PositionX(4), y});
  EXPECT_EQ(Bar->Position(), 4);
  // The thumb now stands at 4, so this press lands on the channel. It moves one page of 5 toward
  // the click: 4 + 5 = 9, not 10.
  Headless::MouseDown(*Bar, {Bar->PositionX(10), y});
  Headless::MouseUp(*Bar, {Bar->PositionX(10), y});
  EXPECT_EQ(Bar->Position(), 9);
}

TEST_F(TrackBarMemoTest, MemoLinesLimitReadOnlyAndSelectAll) {
  int changes = 0;
  Memo->OnChange = [&](TObject*) { ++changes; };
  Memo->SetLines({"one", "two"});
  // Text joins lines with CRLF.
  EXPECT_EQ(Memo->Text(), "one\r\ntwo");
  EXPECT_EQ(Memo->Lines(), (std::vector<std::string>{"one", "two"}));
  // SplitTextLines splits on LF, CR and CRLF alike. A trailing break yields no empty last line,
  // and an empty string yields no lines.
  EXPECT_EQ(SplitTextLines("a\nb\rc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitTextLines("").empty());
  Memo->SetFocus();
  // The caret is placed at the end so Enter appends a third line.
  Memo->SetSelStart(static_cast<int>(Memo->Text().size()));
  Headless::PressKey(*Memo, VK_RETURN);
  Headless::TypeText(*Memo, "x");
  EXPECT_EQ(Memo->Lines(), (std::vector<std::string>{"one", "two", "x"})) << "Enter types a line break";
  EXPECT_GT(changes, 0);
  Headless::PressKey(*Memo, 'A', ssCtrl);
  EXPECT_EQ(Memo->SelStart(), 0);
  EXPECT_EQ(Memo->SelLength(), static_cast<int>(Memo->Text().size()));
  // Clearing the lines first lets the 3-character limit cut "abcdef" to "abc".
  Memo->SetLines({});
  Memo->SetMaxLength(3);
  Headless::TypeText(*Memo, "abcdef");
  EXPECT_EQ(Memo->Text(), "abc");
  Memo->SetReadOnly(true);
  Headless::TypeText(*Memo, "z");
  EXPECT_EQ(Memo->Text(), "abc");
  // Multi-line scroll bars are off by default and on after ssBoth.
  EXPECT_FALSE(Memo->MultiLineScrollBars());
  Memo->SetScrollBars(ssBoth);
  EXPECT_TRUE(Memo->MultiLineScrollBars());
}

} // namespace
