// The clock face: its geometry, what clicks and keys set, the sweeps on the program clock, the
// live clock, the AM/PM roll, and its picture at sample points (never text pixels).
#include "WatchFixture.h"

#include <cstdlib>

namespace {

// Compares colour channel by channel: true only when red, green and blue each lie within the
// tolerance, so a pixel blended by a gradient or by smoothing can still match, but one channel off
// by more fails the whole check.
bool Near(TColor a, TColor b, int tolerance) {
  // Both channel values are cast to int before subtracting, so a smaller first value gives a small
  // negative difference instead of an unsigned value that wraps around.
  auto d = [](unsigned x, unsigned y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
  return d(GetRValue(a), GetRValue(b)) <= tolerance && d(GetGValue(a), GetGValue(b)) <= tolerance &&
         d(GetBValue(a), GetBValue(b)) <= tolerance;
}

// Adds nothing to TWatchTest: each test gets its 180 by 180 watch on its own form, the stepped
// program clock and the click, sweep and picture helpers.
class ProWatchTest : public TWatchTest {};

// Traced from the expectations: size 0 gives a face as wide as the smaller side less 20 (180 - 20
// = 160, from 10 to 170, radius 80); size 101 centres as (180 - 101) / 2 = 39 rounded down, so the
// right edge is 140 and the centre 39 + 101 / 2 = 89.
TEST_F(ProWatchTest, GeometrySizeClampAndTheAutomaticFace) {
  EXPECT_EQ(Watch->Width(), 180);
  EXPECT_EQ(Watch->Style(), wsClassic);
  EXPECT_EQ(Watch->FaceRect(), (TRect{10, 10, 170, 170})) << "Size 0: the smaller side less 20";
  EXPECT_EQ(Watch->Center(), (TPoint{90, 90}));
  EXPECT_EQ(Watch->Radius(), 80);
  Watch->Appearance().SetSize(400);
  EXPECT_EQ(Watch->FaceRect(), (TRect{0, 0, 180, 180})) << "clamped to the client area";
  Watch->Appearance().SetSize(101);
  EXPECT_EQ(Watch->FaceRect(), (TRect{39, 39, 140, 140}));
  EXPECT_EQ(Watch->Center(), (TPoint{89, 89}));
}

// The animation is off so that a click sets the time at once. A point inside the radius picks an
// hour from its angle and keeps the half of the day, while a point in the margin picks a minute
// and keeps the hour.
TEST_F(ProWatchTest, ClicksSetTheHourInsideAndTheMinuteInTheMargin) {
  Watch->SetAnimation(false);
  struct TCase {
    const char* Name;
    double Start;
    TPoint At;
    int Hour, Minute;
  };
  const TCase cases[] = {
      {"the centre before noon is minute 23, hour 5", At(8, 10), {90, 90}, 5, 10},
      {"the centre after noon: hour 17", At(20, 10), {90, 90}, 17, 10},
      {"just left of 12 before noon: 12", At(8, 10), {85, 30}, 12, 10},
      {"just right of 12 before noon: 0", At(8, 10), {95, 30}, 0, 10},
      {"just left of 12 after noon: 0", At(20, 10), {85, 30}, 0, 10},
      {"just right of 12 after noon: 12", At(20, 10), {95, 30}, 12, 10},
      {"3 o'clock inside: hour 3", At(8, 10), {140, 90}, 3, 10},
      {"the margin at 3 o'clock: minute 15", At(8, 10), {176, 90}, 8, 15},
      {"the margin's corner at half past 7: 45 - Round(7.5) = 37", At(8, 10), {3, 177}, 8, 37},
  };
  // Each case sets its own start time, so the half of the day that the hour clicks depend on never
  // carries over from the case before.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Watch->SetTime(c.Start);
    ClickAt(*Watch, c.At);
    EXPECT_EQ(Shown().Hour, c.Hour);
    EXPECT_EQ(Shown().Minute, c.Minute);
  }
  // Asked directly, the exact centre maps to minute 23, and hour 5 in the cases above comes from
  // that same angle.
  EXPECT_EQ(Watch->MinuteAt({90, 90}), 23);
}

// With the animation off, HandleKeyDown leaves the final time in Time() at once. Page keys step
// the hour and keep minutes and seconds, arrows step the minute and carry into the hour, and both
// wrap inside one day. A and P move 12 hours only from the other half of the day.
TEST_F(ProWatchTest, KeysStepTheHandsWithinTheDay) {
  Watch->SetAnimation(false);
  struct TCase {
    const char* Name;
    double Start;
    std::uint16_t Key;
    double Expected;
  };
  const TCase cases[] = {
      {"Page Up at 23 gives 0 at once", At(23, 5, 7), VK_PRIOR, At(0, 5, 7)},
      {"Page Up", At(10, 5), VK_PRIOR, At(11, 5)},
      {"Page Down at 0 gives 23 at once", At(0, 5), VK_NEXT, At(23, 5)},
      {"Home: hour 12", At(3, 5), VK_HOME, At(12, 5)},
      {"End: minute 0", At(3, 20), VK_END, At(3, 0)},
      {"Left at minute 0: minute 59 of the previous hour", At(5, 0, 30), VK_LEFT, At(4, 59, 30)},
      {"Left at 00:00: 23:59 of the same day, never negative", At(0, 0), VK_LEFT, At(23, 59)},
      {"Right", At(5, 10), VK_RIGHT, At(5, 11)},
      {"Right at 59 moves on into the next hour", At(5, 59), VK_RIGHT, At(6, 0)},
      {"Right at 23:59 gives 00:00", At(23, 59), VK_RIGHT, At(0, 0)},
      {"A after noon", At(15, 0), 'A', At(3, 0)},
      {"A before noon does nothing", At(3, 0), 'A', At(3, 0)},
      {"P before noon", At(3, 0), 'P', At(15, 0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Watch->SetTime(c.Start);
    Watch->HandleKeyDown(c.Key);
    // Times are doubles, so they are compared within 1e-9. The second check shows that wrapping
    // below 00:00 gives a time late in the day and never a negative value.
    EXPECT_NEAR(Watch->Time(), c.Expected, 1e-9);
    EXPECT_GE(Watch->Time(), 0);
  }
}

TEST_F(ProWatchTest, SweepsOnTheProgramClock) {
  struct TCase {
    const char* Name;
    double Start;
    int Minute;
    int Factor;
    std::vector<int> FirstSteps;
    double End;
  };
  const TCase cases[] = {
      {"from 45 forward through 59 into the next hour", At(7, 45), 0, 10, {47, 48}, At(8, 0)},
      {"from 15 backward, the hour stays", At(7, 15), 0, 10, {13, 12}, At(7, 0)},
      {"from 25 to 50: Round(2.5) is 2", At(7, 25), 50, 10, {27, 29}, At(7, 50)},
      {"factor 0 counts as 1 (mended)", At(7, 25), 50, 0, {50}, At(7, 50)},
      {"factor -5 counts as 1 (mended)", At(7, 25), 30, -5, {30}, At(7, 30)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Watch->SetAnimationFactor(c.Factor);
    Watch->SetTime(c.Start);
    // Reset after SetTime, so only the OnChange calls of the sweep itself are counted.
    Changes = 0;
    Watch->SetMinute(c.Minute);
    EXPECT_NEAR(Watch->Time(), c.Start, 1e-9) << "nothing moves before the clock does";
    const std::vector<int> seen = Sweep();
    // Asserted rather than expected, so that the loop below never indexes past what the sweep
    // recorded.
    ASSERT_GE(seen.size(), c.FirstSteps.size());
    for (std::size_t i = 0; i < c.FirstSteps.size(); ++i)
      EXPECT_EQ(seen[i], c.FirstSteps[i]) << "step " << i;
    EXPECT_NEAR(Watch->Time(), c.End, 1e-9);
    EXPECT_EQ(Changes, 1) << "OnChange fires once, at the end";
  }
  // An hour sweep from 2 to 11: 9 / 10 rounds to 1, so the first step shows hour 3.
  Watch->SetAnimationFactor(10);
  Watch->SetTime(At(2, 0));
  Watch->SetHour(11);
  const std::vector<int> hours = Sweep(true);
  ASSERT_FALSE(hours.empty());
  EXPECT_EQ(hours.front(), 3);
  EXPECT_EQ(Shown().Hour, 11);
}

// A minute of 60 throws, but an hour of 24 raises no error here. Stepping 50 ms gives any sweep it
// might start the chance to run, and the time must still be 4:04.
TEST_F(ProWatchTest, InvalidValuesAreRefused) {
  Watch->SetTime(At(4, 4));
  try {
    Watch->SetMinute(60);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid time");
  }
  Watch->SetHour(24);
  Step(50);
  EXPECT_NEAR(Watch->Time(), At(4, 4), 1e-9);
}

TEST_F(ProWatchTest, LiveClockFollowsTheProgramClockAndIgnoresInput) {
  // The whole part is a day number and the fraction is 2:30:15. An offset of 60 moves the shown
  // time to 3:30, as the next two checks expect.
  ClockNow.Local = 46000.0 + At(2, 30, 15);
  Watch->Settings().SetTimeOffset(60);
  Watch->Settings().SetAuto(true);
  EXPECT_EQ(Shown().Hour, 3);
  EXPECT_EQ(Shown().Minute, 30);
  const TBitmap with = Picture();
  // the second hand (red) at 15 seconds points to 3 o'clock
  EXPECT_EQ(with.Pixel(150, 90), ColorToRGB(clRed));
  Watch->Settings().SetSecond(false);
  EXPECT_EQ(CountColor(Picture(), ColorToRGB(clRed), TRect{0, 0, 180, 180}), 0) << "Second off hides it";
  // The local clock moves on 15 minutes, and the 100 ms of stepping let the live timer fire and
  // pick up the new time.
  ClockNow.Local += At(0, 15);
  Step(100);
  const TBitmap later = Picture();
  EXPECT_EQ(later.Pixel(50, 90), clBlack) << "at 3:45 the minute hand points to 9";
  // In live mode the click at the centre and Page Up would otherwise change the hour; the hour
  // must stay 3.
  ClickAt(*Watch, TPoint{90, 90});
  Watch->HandleKeyDown(VK_PRIOR);
  EXPECT_EQ(Shown().Hour, 3) << "clicks and keys do nothing in live mode";
}

// FacePaints counts the redraws of the face. Setting a minute, sweeping and the live ticks repaint
// only the hands, so the single face redraw comes from the SetAuto settings change.
TEST_F(ProWatchTest, HandMovesAndTicksRedrawNoFace) {
  Watch->SetTime(At(3, 0));
  Picture();
  const int faces = Watch->FacePaints();
  Watch->SetMinute(5);
  Step(1);
  Picture();
  Sweep();
  Picture();
  Watch->Settings().SetAuto(true);
  Picture();
  const int live = Watch->FacePaints();
  Step(100);
  Picture();
  Step(100);
  Picture();
  EXPECT_EQ(Watch->FacePaints(), live) << "live ticks draw the hands only";
  EXPECT_LE(faces, live);
  EXPECT_EQ(faces + 1, live) << "only the settings change redrew the face";
}

TEST_F(ProWatchTest, TheAMPMBoxRollsOnTheProgramClock) {
  Watch->SetTime(At(9, 0));
  const TRect box = Watch->AMPMRect();
  ASSERT_FALSE(box.IsEmpty());
  // The roll moves one pixel every 10 ms across the box height less 2. The two Step calls below
  // bracket the last pixel: it is still rolling after steps - 1 pixels and stops after one more.
  const int steps = box.Bottom - box.Top - 2;
  Headless::MouseMove(*Watch, {(box.Left + box.Right) / 2, box.Top + 1});
  EXPECT_TRUE(Headless::ShowsCursor(*Watch, crHandPoint)) << "the hand over the AM/PM box";
  Headless::MouseMove(*Watch, {40, 90});
  EXPECT_FALSE(Headless::ShowsCursor(*Watch, crHandPoint));
  // A click at the centre of the box switches 9:00 to 21:00 and starts the roll, because the box
  // has a colour.
  ClickAt(*Watch, TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
  EXPECT_FALSE(Watch->AM());
  EXPECT_EQ(Shown().Hour, 21);
  EXPECT_TRUE(Watch->Rolling());
  Step(10 * (steps - 1));
  EXPECT_TRUE(Watch->Rolling()) << "one pixel per 10 ms";
  Step(10);
  EXPECT_FALSE(Watch->Rolling());
  // A change during a roll completes it first.
  ClickAt(*Watch, TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
  EXPECT_TRUE(Watch->Rolling());
  Watch->SetTime(At(1, 0));
  EXPECT_FALSE(Watch->Rolling());
  // No roll without a box colour; none when a time is set.
  Watch->Appearance().SetAMPMColor(clNone);
  ClickAt(*Watch, TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
  EXPECT_EQ(Shown().Hour, 13);
  EXPECT_FALSE(Watch->Rolling());
  Watch->Appearance().SetAMPMColor(clWhite);
  Watch->SetTime(At(2, 0));
  EXPECT_FALSE(Watch->Rolling());
}

// At 3:00 the hour hand lies along y = 90 to the right and the minute hand points up. x = 10 is
// the face's left edge found in the geometry test, and (3, 3) lies outside the face, in the
// control colour set by the fixture.
TEST_F(ProWatchTest, PictureOfTheDefaultWatch) {
  Watch->SetTime(At(3, 0));
  const TBitmap p = Picture();
  ASSERT_EQ(p.Width(), 180);
  EXPECT_EQ(p.Pixel(120, 90), clBlack) << "hour hand";
  EXPECT_EQ(p.Pixel(90, 45), clBlack) << "minute hand";
  EXPECT_EQ(p.Pixel(90, 90), clBlack) << "centre point";
  EXPECT_EQ(p.Pixel(60, 60), clWhite) << "face";
  EXPECT_EQ(p.Pixel(10, 90), clBlack) << "outline";
  EXPECT_EQ(p.Pixel(3, 3), ColorToRGB(clBtnFace)) << "outside the face: the control's colour";
  // 9:30: the hour hand between 9 and 10, the minute hand down
  Watch->SetTime(At(9, 30));
  const TBitmap q = Picture();
  // 9.5 hours times 30 degrees gives 285 degrees, just above 9 o'clock, which is why (55, 90) at 9
  // itself stays clear.
  EXPECT_EQ(q.Pixel(59, 82), clBlack) << "hour hand at 285 degrees";
  EXPECT_NE(q.Pixel(55, 90), clBlack) << "not at 9 itself";
  EXPECT_EQ(q.Pixel(90, 140), clBlack) << "minute hand down";
  EXPECT_NE(q.Pixel(90, 45), clBlack);
}

TEST_F(ProWatchTest, PictureOfTheMarks) {
  struct TCase {
    TTickMarks Marks;
    bool HourMark, QuarterMark, MinuteMark;
  };
  // the 1 o'clock mark, the 12 o'clock mark, the minute-1 mark (all between 0.9 and 1 of outer)
  const TPoint hourAt{127, 26}, quarterAt{90, 15}, minuteAt{98, 15};
  const TCase cases[] = {
      {tmAll, true, true, true},
      {tmHours, true, true, false},
      {tmQuartHours, false, true, false},
      {tmNone, false, false, false},
  };
  // At 6:30 both hands point down, so none of the three sample points near the top can be covered
  // by a hand.
  Watch->SetTime(At(6, 30));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Marks);
    Watch->Appearance().SetTickMarks(c.Marks);
    const TBitmap p = Picture();
    EXPECT_EQ(p.Pixel(hourAt.X, hourAt.Y) == clBlack, c.HourMark);
    EXPECT_EQ(p.Pixel(quarterAt.X, quarterAt.Y) == clBlack, c.QuarterMark);
    EXPECT_EQ(p.Pixel(minuteAt.X, minuteAt.Y) == clGray, c.MinuteMark);
  }
  // tmHours draws no numbers: the place of the 2 is bare face
  Watch->Appearance().SetTickMarks(tmHours);
  const TBitmap p = Picture();
  // The sample box is 12 by 16 = 192 pixels, and every one of them must be face white, so no digit
  // is drawn there.
  EXPECT_EQ(CountColor(p, clWhite, TRect{126, 50, 138, 66}), 12 * 16);
}

// The filled pointer must cover every pixel from x 100 to 125 on the 3 o'clock line, not just its
// outline.
TEST_F(ProWatchTest, PictureOfPresets) {
  Watch->SetTime(At(3, 0));
  Watch->Appearance().SetPointerStyle(psPointer);
  TBitmap p = Picture();
  for (int x = 100; x <= 125; ++x)
    EXPECT_EQ(p.Pixel(x, 90), clBlack) << "the pointer is filled through x " << x;
  EXPECT_EQ(p.Pixel(90, 45), clBlack);

  Watch->SetStyle(wsBlackWhite);
  p = Picture();
  EXPECT_EQ(p.Pixel(10, 90), clBlack);
  EXPECT_EQ(p.Pixel(13, 90), clBlack) << "an 8-pixel outline";
  EXPECT_NE(p.Pixel(17, 100), clBlack);
  EXPECT_EQ(p.Pixel(3, 3), ColorToRGB(clBtnFace));

  Watch->SetStyle(wsTower);
  p = Picture();
  EXPECT_TRUE(Near(p.Pixel(3, 3), 0xB1F0FE, 6)) << std::hex << p.Pixel(3, 3) << ": the face fills the client";
  EXPECT_TRUE(Near(p.Pixel(176, 176), 0x5BCCE8, 6)) << std::hex << p.Pixel(176, 176);
  // The tower style fills the whole client, so its outline sits on x = 0. The tolerance of 6 lets
  // the gradient blend near the corners still match.
  EXPECT_EQ(p.Pixel(0, 90), clBlack) << "its one-pixel outline on the client";

  // psShortLine and psLineArrow draw the centre point only
  Watch->SetStyle(wsClassic);
  for (TPointerStyle style : {psShortLine, psLineArrow}) {
    Watch->Appearance().SetPointerStyle(style);
    p = Picture();
    EXPECT_EQ(p.Pixel(90, 90), clBlack);
    EXPECT_NE(p.Pixel(120, 90), clBlack);
    EXPECT_NE(p.Pixel(90, 45), clBlack);
  }
}

// The border is turned off so that the corner and edge samples show only the shape's own fill or
// the control colour.
TEST_F(ProWatchTest, PictureOfShapesGradientsDoubledMarksAndThePicture) {
  Watch->SetTime(At(6, 30));
  TWatchAppearance& a = Watch->Appearance();
  a.SetBorderColor(clNone);
  const TColor control = ColorToRGB(clBtnFace);
  // Shapes: the circle and the rounded rectangle clip, the rectangle fills the client.
  struct TShapeCase {
    TWatchShape Shape;
    TColor Corner, Edge;
  };
  // The circle and the rounded rectangle leave the corner (0, 0) in the control colour; only the
  // circle also leaves (2, 90) outside; the rectangle paints both.
  for (const TShapeCase& c :
       {TShapeCase{wsCircle, control, control}, TShapeCase{wsRoundRect, control, clWhite},
        TShapeCase{wsRect, clWhite, clWhite}}) {
    SCOPED_TRACE(c.Shape);
    a.SetShape(c.Shape);
    const TBitmap p = Picture();
    EXPECT_EQ(p.Pixel(0, 0), c.Corner);
    EXPECT_EQ(p.Pixel(2, 90), c.Edge);
    EXPECT_EQ(p.Pixel(60, 60), clWhite);
  }
  // Gradients: radial runs left to right, every other direction top to bottom.
  a.SetShape(wsRect);
  a.SetBackgroundColor(clRed);
  a.SetBackgroundColorTo(clBlue);
  // Red runs to blue. Radial must match at the left and right edges, and every other direction at
  // the top and bottom. The == across checks that the other pair does not match.
  for (TWatchGradient g : {wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward}) {
    SCOPED_TRACE(g);
    a.SetBackgroundGradient(g);
    const TBitmap p = Picture();
    const bool across = g == wgRadial;
    EXPECT_TRUE(Near(p.Pixel(2, 60), clRed, 12) == across) << std::hex << p.Pixel(2, 60);
    EXPECT_TRUE(Near(p.Pixel(177, 60), clBlue, 12) == across) << std::hex << p.Pixel(177, 60);
    EXPECT_TRUE(Near(p.Pixel(60, 2), clRed, 12) == !across) << std::hex << p.Pixel(60, 2);
    EXPECT_TRUE(Near(p.Pixel(60, 177), clBlue, 12) == !across) << std::hex << p.Pixel(60, 177);
  }
  a.SetBackgroundColor(clWhite);
  a.SetBackgroundColorTo(clNone);
  // The quarter marks single or doubled 2 pixels either side of the 12 o'clock axis.
  a.SetShape(wsCircle);
  a.SetTickMarks(tmQuartHours);
  for (THourMarkStyle style : {hmsLine, hmsQuartDblLine}) {
    SCOPED_TRACE(style);
    a.SetHourMarkStyle(style);
    const TBitmap p = Picture();
    const bool doubled = style == hmsQuartDblLine;
    // With a single mark the pixel on the axis is black. With doubled marks the axis stays clear
    // and x 88 and 92 are black.
    EXPECT_EQ(p.Pixel(90, 15) == clBlack, !doubled);
    EXPECT_EQ(p.Pixel(88, 15) == clBlack, doubled);
    EXPECT_EQ(p.Pixel(92, 15) == clBlack, doubled);
  }
  // A picture is drawn at the top-left over the face, its own pixels only.
  TBitmap green;
  green.SetSize(10, 10);
  FillRect(green.Canvas(), TRect{0, 0, 10, 10}, clLime);
  // The rectangle is used so that the face covers the top-left corner, where the 10 by 10 picture
  // lands. (12, 12) lies just past it, on the face.
  a.SetShape(wsRect);
  a.SetPicture(green);
  const TBitmap p = Picture();
  EXPECT_EQ(p.Pixel(5, 5), clLime);
  EXPECT_EQ(p.Pixel(12, 12), clWhite);
  // The AM/PM box's outline in a rectangle or rounded: its corner pixel tells.
  a.SetTickMarks(tmNone);
  const TRect box = Watch->AMPMRect();
  a.SetAMPMFrame(apRect);
  EXPECT_EQ(Picture().Pixel(box.Left, box.Top), clBlack);
  a.SetAMPMFrame(apRoundRect);
  EXPECT_NE(Picture().Pixel(box.Left, box.Top), clBlack);
}

} // namespace
