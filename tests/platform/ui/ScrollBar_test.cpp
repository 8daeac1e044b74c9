// The scroll bar as the user works it: each step reports its code, and letting go of the mouse or
// the key ends the scroll (a dragged thumb first reports where it was let go).
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ScrollBarTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetClientWidth(200);
    Form->SetClientHeight(320);
    Bar = new TScrollBar(Form.get());
    Bar->SetKind(sbVertical);
    Bar->SetParent(Form.get());
    Bar->SetBounds(10, 10, 17, 300);
    Bar->SetParams(0, 0, 100);
    Bar->SetLargeChange(10);
    Bar->OnScroll = [this](TObject*, TScrollCode code, int& pos) { Codes.push_back({code, pos}); };
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form.reset();
    TUiTest::TearDown();
  }
  TPoint Middle(const TRect& r) const { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  struct TStep {
    TScrollCode Code;
    int Pos;
  };
  TOwned<TForm> Form;
  TScrollBar* Bar = nullptr;
  std::vector<TStep> Codes;
};

TEST_F(ScrollBarTest, LettingGoEndsTheScrollAndADraggedThumbStandsWhereItWasLetGo) {
  struct TCase {
    const char* Name;
    std::function<void()> Act;
    TScrollCode Step;   // the code of the step itself
    int Position;       // where the bar stands after
    bool Thumb = false; // a dragged thumb: its place reported when let go
    int From = 0;       // where the bar stands before
  };
  const int x = Bar->Width() / 2;
  const TCase cases[] = {
      {"the lower arrow",
       [&] {
         Headless::MouseDown(*Bar, {x, Bar->Height() - 3});
         Headless::MouseUp(*Bar, {x, Bar->Height() - 3});
       },
       scLineDown, 1},
      {"the track below the thumb",
       [&] {
         Headless::MouseDown(*Bar, {x, Bar->Height() - 40});
         Headless::MouseUp(*Bar, {x, Bar->Height() - 40});
       },
       scPageDown, 10},
      {"the thumb dragged past the end",
       [&] {
         const TPoint from = Middle(Headless::ScrollBarThumb(*Bar));
         Headless::MouseDown(*Bar, from);
         Headless::MouseMove(*Bar, {from.X, Bar->Height() / 2});
         Headless::MouseMove(*Bar, {from.X, Bar->Height() + 50});
         Headless::MouseUp(*Bar, {from.X, Bar->Height() + 50});
       },
       scTrack, 100, true},
      {"the thumb dragged past the start",
       [&] {
         const TPoint from = Middle(Headless::ScrollBarThumb(*Bar));
         Headless::MouseDown(*Bar, from);
         Headless::MouseMove(*Bar, {from.X, Bar->Height() / 2});
         Headless::MouseMove(*Bar, {from.X, -50});
         Headless::MouseUp(*Bar, {from.X, -50});
       },
       scTrack, 0, true, 100},
      {"the Down key",
       [&] {
         Bar->SetFocus();
         Headless::PressKey(*Bar, VK_DOWN);
       },
       scLineDown, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bar->SetPosition(c.From);
    Codes.clear();
    c.Act();
    ASSERT_GE(Codes.size(), c.Thumb ? 3u : 2u);
    EXPECT_EQ(Codes.front().Code, c.Step);
    EXPECT_EQ(Codes.back().Code, scEndScroll) << "letting go ends the scroll";
    if (c.Thumb) {
      const TStep& placed = Codes[Codes.size() - 2];
      EXPECT_EQ(placed.Code, scPosition) << "the thumb's place when let go";
      EXPECT_EQ(placed.Pos, c.Position);
    } else {
      EXPECT_EQ(Codes.size(), 2u) << "one step, then the end";
    }
    EXPECT_EQ(Bar->Position(), c.Position);
  }
  // The thumb pressed and let go without dragging reports its unchanged place, then the end.
  Bar->SetPosition(50);
  Codes.clear();
  const TPoint thumb = Middle(Headless::ScrollBarThumb(*Bar));
  Headless::MouseDown(*Bar, thumb);
  Headless::MouseUp(*Bar, thumb);
  ASSERT_EQ(Codes.size(), 2u);
  EXPECT_EQ(Codes[0].Code, scPosition);
  EXPECT_EQ(Codes[0].Pos, 50);
  EXPECT_EQ(Codes[1].Code, scEndScroll);
  EXPECT_EQ(Bar->Position(), 50);
}

} // namespace
