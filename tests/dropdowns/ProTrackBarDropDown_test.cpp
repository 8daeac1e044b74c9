// The track-bar drop-down driven as a user meets it: keys, drags over the edit, the pop-up's thumb.
#include "DropDownFixture.h"

#include "dropdowns/ProTrackBarDropDown.h"
#include "platform/ui/TrackBar.h"
#include "support/ControlPicture.h"

namespace {

// Drives a TProTrackBarDropDown on the fixture's form, counting OnTrackChange and focusing the
// control before each test. A new control has the range 0 to 10 with the editor off. Up lowers the
// position and Down raises it, by Frequency each time; a step that would leave the range is
// refused whole. A mouse drag over the closed edit moves the position one step per PageSize
// pixels, carrying leftover pixels from move to move. The pop-up holds a TTrackBar as wide as the
// edit, placed under it. Its thumb sets the position and text, and a click elsewhere closes and
// keeps them.
class TrackBarDropDownTest : public TDropDownTest {
protected:
  void SetUp() override {
    TDropDownTest::SetUp();
    Track = new TProTrackBarDropDown(Form);
    Track->SetName("Track");
    Track->SetParent(Form);
    Track->SetBounds(40, 80, 120, 21);
    Track->OnTrackChange = [this](TObject*) { ++TrackChanges; };
    Form->Show();
    Track->SetFocus();
  }
  TProTrackBarDropDown* Track = nullptr;
  int TrackChanges = 0;
};

TEST_F(TrackBarDropDownTest, NewControlAndKeysStepByFrequencyWithinTheRange) {
  EXPECT_EQ(Track->Text(), "0");
  EXPECT_EQ(Track->Min(), 0);
  EXPECT_EQ(Track->Max(), 10);
  EXPECT_FALSE(Track->EditorEnabled());
  Headless::PressKey(*Track, VK_UP);
  EXPECT_EQ(Track->Position(), 0) << "Up at Min does nothing";
  for (int expected = 1; expected <= 10; ++expected) {
    Headless::PressKey(*Track, VK_DOWN);
    EXPECT_EQ(Track->Position(), expected);
  }
  Headless::PressKey(*Track, VK_DOWN);
  EXPECT_EQ(Track->Position(), 10) << "Down at Max does nothing";
  // With Frequency 3, Up from 10 gives 7.
  Track->SetFrequency(3);
  Headless::PressKey(*Track, VK_UP);
  EXPECT_EQ(Track->Position(), 7);
  // From 1, Up would give -2. The step is refused whole rather than cut to Min, so the position
  // stays 1.
  Track->SetPosition(1);
  Headless::PressKey(*Track, VK_UP);
  EXPECT_EQ(Track->Position(), 1) << "a step below Min is not taken";
  // A step that ends on Min or Max is taken; one past either is not.
  const struct {
    int From;
    std::uint16_t Key;
    int To;
  } steps[] = {{3, VK_UP, 0}, {2, VK_UP, 2}, {7, VK_DOWN, 10}, {8, VK_DOWN, 8}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.From) + (s.Key == VK_UP ? " Up" : " Down"));
    Track->SetPosition(s.From);
    Headless::PressKey(*Track, s.Key);
    EXPECT_EQ(Track->Position(), s.To);
  }
  // SetPosition, unlike a key step, clamps into the range instead of refusing.
  Track->SetPosition(99);
  EXPECT_EQ(Track->Position(), 10) << "the track bar clamps";
}

TEST_F(TrackBarDropDownTest, DragAddsOneStepPerPageSizePixelsCarryingTheRest) {
  struct TCase {
    const char* Name;
    int PageSize;
    std::vector<int> Moves; // x of each move after pressing at 10
    int Expected;
  };
  // Pressed at 10, a move to 20 is 10 pixels, which makes 5 steps at PageSize 2. Ten 1-pixel moves
  // each fall short of a step but carry, so together they add the same 5. A PageSize of 0 or -3
  // counts as 1, giving 10 and 5. Moving to 20 and then to 14 is +5 steps and then -6 pixels, or
  // -3 steps, ending at 2.
  const TCase cases[] = {
      {"one 10-pixel move, PageSize 2", 2, {20}, 5},
      {"ten 1-pixel moves, PageSize 2 (mended: the rest carries)",
       2,
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       5},
      {"PageSize 0 counts as 1 (mended)", 0, {20}, 10},
      {"PageSize -3 counts as 1 (mended)", -3, {15}, 5},
      {"back and forth", 2, {20, 14}, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Max 100 keeps every expected position inside the range.
    Track->SetMax(100);
    Track->SetPosition(0);
    Track->SetPageSize(c.PageSize);
    Headless::MouseDown(*Track, {10, 10});
    for (int x : c.Moves)
      Headless::MouseMove(*Track, {x, 10});
    Headless::MouseUp(*Track, {c.Moves.back(), 10});
    EXPECT_EQ(Track->Position(), c.Expected);
    // A move after the release must leave the position alone.
    Headless::MouseMove(*Track, {90, 10});
    EXPECT_EQ(Track->Position(), c.Expected) << "released: no more dragging";
    // Closes any pop-up the press may have opened and moves the clock on, so each case starts
    // closed.
    if (Track->DroppedDown()) Track->HideDropDown(false);
    ClockNow.Advance(1000);
  }
}

TEST_F(TrackBarDropDownTest, ThumbSetsTheTextAndFiresClickElsewhereKeepsIt) {
  Headless::PressKey(*Track, VK_DOWN, ssAlt);
  ASSERT_TRUE(Track->DroppedDown());
  TTrackBar& bar = *Track->TrackBar();
  // The pop-up form takes the edit's width.
  EXPECT_EQ(Track->DropDownForm()->Width(), Track->Width()) << "the track bar takes the edit's width";
  const TRect thumb = bar.ThumbRect();
  const int y = (thumb.Top + thumb.Bottom) / 2;
  // Drags from the pixel of position 0 to that of position 7, along the thumb's vertical middle.
  Headless::MouseDown(bar, {bar.PositionX(0), y});
  Headless::MouseMove(bar, {bar.PositionX(7), y});
  Headless::MouseUp(bar, {bar.PositionX(7), y});
  EXPECT_EQ(bar.Position(), 7);
  EXPECT_EQ(Track->Position(), 7);
  EXPECT_EQ(Track->Text(), "7");
  // The check is at least once, because a drag may fire the event for each position it passes.
  EXPECT_GE(TrackChanges, 1);
  Headless::Click(*Other);
  EXPECT_FALSE(Track->DroppedDown());
  EXPECT_EQ(Track->Text(), "7") << "a click elsewhere keeps the value";
}

TEST_F(TrackBarDropDownTest, PopupStandsUnderTheEditWithTheThumbAtThePosition) {
  Track->SetPosition(10);
  Headless::PressKey(*Track, VK_F4);
  ASSERT_TRUE(Track->DroppedDown());
  TDropDownForm& popup = *Track->DropDownForm();
  // The pop-up's top-left sits on the edit's last pixel row at its left edge, in screen
  // coordinates.
  const TPoint editBottomLeft = Form->ClientToScreen({Track->Left(), Track->Top() + Track->Height() - 1});
  EXPECT_EQ(popup.Left(), editBottomLeft.X);
  EXPECT_EQ(popup.Top(), editBottomLeft.Y);
  const TBitmap p = RenderPicture(popup);
  ASSERT_GT(p.Width(), 0);
  const TRect thumb = Track->TrackBar()->ThumbRect();
  const TPoint origin = Track->TrackBar()->ClientOrigin();
  // The track bar's origin relative to the pop-up, used to find the thumb's centre in the pop-up's
  // picture.
  const TPoint at{origin.X - popup.ClientOrigin().X, origin.Y - popup.ClientOrigin().Y};
  // the thumb stands at the right end, its face in the focus colour or the button face
  const TColor face = p.Pixel(at.X + (thumb.Left + thumb.Right) / 2, at.Y + (thumb.Top + thumb.Bottom) / 2);
  // Either colour is accepted, since the thumb's face depends on whether it has focus.
  EXPECT_TRUE(face == ColorToRGB(clHighlight) || face == ColorToRGB(clBtnFace)) << std::hex << face;
  // Position 10 is Max, so the thumb stands in the right half of the bar.
  EXPECT_GT(thumb.Left, Track->TrackBar()->Width() / 2);
}

} // namespace
