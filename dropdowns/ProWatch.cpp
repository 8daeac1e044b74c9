/*
 * Draws an analogue clock and lets mouse and keys set its time. The time is FTime, or in Auto mode
 * the local clock plus an offset. The face, tick marks, numbers and AM/PM box are painted once
 * into FBKGCache, which is rebuilt when FFaceDirty is set or the size changes. The hands are drawn
 * over a copy of it on each paint. Three timers drive the control: a 100 ms live tick in Auto
 * mode, a 1 ms animation step that sweeps the hour or minute toward its target, and a 10 ms roll
 * that scrolls the AM/PM text. OnChange fires when a set reaches its target.
 */
#include "dropdowns/ProWatch.h"

#include "controls/ProUtilDraw.h"
#include "dropdowns/DropDownPaint.h"
#include "dropdowns/TimeOfDay.h"
#include "platform/Clock.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Regions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double Deg = std::numbers::pi / 180.0;

// The time of day of Value with one part replaced, on Value's own day.
double Compose(double Value, const TTimeOfDay& t) {
  // The whole-day part of Value is kept and the new time of day added, so sets never move the time
  // to another day.
  return std::floor(Value) + EncodeTimeOfDay(t);
}

void SetPen(TCanvas& C, TColor Color, int Width) {
  C.Pen().SetStyle(psSolid);
  C.Pen().SetColor(Color);
  C.Pen().SetWidth(Width);
}

} // namespace

TProWatch::TProWatch(TComponent* AOwner) : TCustomControl(AOwner) {
  // Edits to the appearance or settings objects repaint the face; the destructor removes these
  // handlers.
  FAppearance.OnChange = [this] { FaceChanged(); };
  FSettings.OnChange = [this] { SettingsChanged(); };
  FWatchTimer = new TTimer(this);
  FWatchTimer->SetEnabled(false);
  FWatchTimer->SetInterval(100);
  FWatchTimer->OnTimer = [this](TObject*) { LiveTick(); };
  FAnimationTimer = new TTimer(this);
  FAnimationTimer->SetEnabled(false);
  FAnimationTimer->SetInterval(1);
  FAnimationTimer->OnTimer = [this](TObject*) { AnimationStep(); };
  FRollTimer = new TTimer(this);
  FRollTimer->SetEnabled(false);
  FRollTimer->SetInterval(10);
  FRollTimer->OnTimer = [this](TObject*) { RollStep(); };
  SetBounds(Left(), Top(), 180, 180);
}

TProWatch::~TProWatch() {
  FAppearance.OnChange = nullptr;
  FSettings.OnChange = nullptr;
}

int TProWatch::Round(double Value) const {
  return RoundHalfEven(Value);
}

// ---- properties

void TProWatch::SetTime(double Value) {
  // Any running AM/PM roll is ended first; StoreTime then updates the flag without starting a new
  // one.
  if (Value == FTime) return;
  FinishRoll();
  StoreTime(Value);
}

void TProWatch::StoreTime(double Value) {
  FTime = Value;
  // The flag follows the hour at once, without a roll, because SetAMFromTime raises FInternalSet.
  SetAMFromTime(Value);
  RefreshHands();
}

void TProWatch::SetShowAMPM(bool Value) {
  if (Value == FShowAMPM) return;
  FShowAMPM = Value;
  FaceChanged();
}

void TProWatch::SetShowNumbers(bool Value) {
  if (Value == FShowNumbers) return;
  FShowNumbers = Value;
  FaceChanged();
}

void TProWatch::SetStyle(TWatchStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // ApplyWatchStyle may change the flags as well as the appearance, so all four are read back from
  // it.
  TWatchFlags flags{FShowAMPM, FShowNumbers, FAnimation, FAnimationFactor};
  ApplyWatchStyle(Value, FAppearance, flags, Width(), Height());
  FShowAMPM = flags.ShowAMPM;
  FShowNumbers = flags.ShowNumbers;
  FAnimation = flags.Animation;
  FAnimationFactor = flags.AnimationFactor;
  FaceChanged();
}

void TProWatch::SetComponentStyle(TZUZStyle AStyle) {
  ApplyWatchComponentStyle(AStyle, FAppearance);
  FaceChanged();
}

void TProWatch::FaceChanged() {
  FFaceDirty = true;
  Invalidate();
}

void TProWatch::SettingsChanged() {
  // The live timer runs only in Auto mode. Turning Auto on copies the current clock into FTime, so
  // the hands start from there.
  FWatchTimer->SetEnabled(FSettings.Auto());
  if (FSettings.Auto()) {
    FTime = ShownTime();
    SetAMFromTime(FTime);
  }
  FaceChanged();
}

void TProWatch::Resize() {
  TCustomControl::Resize();
  // Only the cache is marked stale; Paint also rebuilds it whenever its size differs from the
  // client.
  FFaceDirty = true;
}

double TProWatch::ShownTime() const {
  // TimeOffset counts minutes, and 1440 of them make one day: an offset of 90 adds 0.0625.
  if (FSettings.Auto()) return Clock().LocalNow() + FSettings.TimeOffset() / 1440.0;
  return FTime;
}

// ---- geometry

TRect TProWatch::FaceRect() const {
  const int W = ClientWidth(), H = ClientHeight();
  // A Size of 0 or less gives the smaller client side minus 20, so a 180 by 180 client gets a
  // 160-pixel face at 10,10. A larger Size is cut to the client.
  const int S = FAppearance.Size() > 0 ? std::min({FAppearance.Size(), W, H}) : std::min(W, H) - 20;
  const int left = (W - S) / 2, top = (H - S) / 2;
  return TRect{left, top, left + S, top + S};
}

TPoint TProWatch::Center() const {
  const TRect f = FaceRect();
  return TPoint{f.Left + (f.Right - f.Left) / 2, f.Top + (f.Bottom - f.Top) / 2};
}

int TProWatch::Radius() const {
  const TRect f = FaceRect();
  return (f.Right - f.Left) / 2;
}

TRect TProWatch::AMPMRect() {
  // A hidden box returns a rectangle that no mouse point can fall in.
  if (!FShowAMPM) return TRect{-1, -1, -1, -1};
  TCanvas& C = FBKGCache.Canvas();
  C.Font().Assign(FAppearance.AMPMFont());
  TRect calc{0, 0, 200, 200};
  DrawText(C, "AM", calc, DT_CALCRECT | DT_SINGLELINE);
  const int tw = calc.Right - calc.Left, th = calc.Bottom - calc.Top;
  const int w = tw + 8;
  const TPoint c = Center();
  // The box is as wide as "AM" plus 8 and sits below the centre by a third of the radius minus the
  // text height: radius 80 and text 14 high put its top 22 below the centre.
  const int left = c.X - w / 2, top = c.Y + Round((Radius() - th) / 3.0);
  return TRect{left, top, left + w, top + th};
}

int TProWatch::MinuteAt(TPoint P) const {
  const TPoint c = Center();
  int dy = std::abs(c.Y - P.Y), dx = std::abs(c.X - P.X);
  // Zero distances count as 1, so the ratio below never divides by zero.
  if (dy == 0) dy = 1;
  if (dx == 0) dx = 1;
  // f is the angle from the horizontal through the centre, in 6-degree minute steps, 0 to 15; each
  // quadrant then counts it from 3 or 9 o'clock.
  const int f = Round(std::atan(static_cast<double>(dy) / dx) / Deg / 6);
  int m;
  if (P.X >= c.X && P.Y >= c.Y)
    m = f + 15;
  else if (P.X <= c.X && P.Y >= c.Y)
    m = 45 - f;
  else if (P.X <= c.X && P.Y <= c.Y)
    m = f + 45;
  else
    m = 15 - f;
  // A point straight above the centre gives f 15 and m 60, which comes back as 0.
  return m < 0 || m > 59 ? 0 : m;
}

int TProWatch::HourAt(TPoint P) const {
  // The minute over 5 gives the dial hour: minute 15 gives 3, which is 3 in the AM half and 15 in
  // the PM half.
  int c = Round(MinuteAt(P) / 5.0);
  if (c <= 0) return FAM ? 0 : 12;
  if (!FAM) c += 12;
  return c == 24 ? 0 : c;
}

// ---- painting

void TProWatch::Paint() {
  // In Auto mode the flag follows the clock before drawing, so the cache shows the right half of
  // the day.
  if (FSettings.Auto()) SetAMFromTime(ShownTime());
  if (FFaceDirty || FBKGCache.Width() != ClientWidth() || FBKGCache.Height() != ClientHeight()) BuildCache();
  FWork.SetSize(ClientWidth(), ClientHeight());
  FWork.Canvas().Draw(0, 0, FBKGCache);
  // During a roll the scrolling text is drawn over the cached AM/PM box.
  if (Rolling()) DrawRollFrame(FWork.Canvas());
  DrawHands(FWork.Canvas());
  Canvas().Draw(0, 0, FWork);
}

void TProWatch::BuildCache() {
  // FFacePaints counts cache rebuilds, not paints.
  ++FFacePaints;
  FFaceDirty = false;
  FBKGCache.SetSize(ClientWidth(), ClientHeight());
  TCanvas& C = FBKGCache.Canvas();
  // The erased background: outside the face shape the control's colour shows.
  FillRect(C, ClientRect(), ColorToRGB(Color()));
  DrawBackground(C);
  DrawTickMarks(C);
  DrawNumbers(C);
  DrawAMPM(C);
}

void TProWatch::DrawBackground(TCanvas& C) {
  const TRect client = ClientRect();
  const TRect face = FaceRect();
  const TWatchShape shape = FAppearance.Shape();
  const TRect r = shape == wsCircle ? face : client;
  TRegion clip;
  // The clip is a pixel larger at the left and top and two at the right and bottom, so the border
  // drawn on the shape is not cut off.
  if (shape == wsCircle) clip = CreateEllipticRgn(r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2);
  if (shape == wsRoundRect)
    clip = CreateRoundRectRgn(r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2, 20, 20);
  if (shape != wsRect) C.SelectClipRegion(&clip);
  const TColor from = FAppearance.BackgroundColor(), to = FAppearance.BackgroundColorTo();
  if (from != clNone && to != clNone) {
    DrawGradientBands(C, from, to, FAppearance.BackgroundGradient() == wgRadial, r, 80);
  } else if (from != clNone) {
    FillRect(C, r, ColorToRGB(from));
  }
  if (FAppearance.BorderColor() != clNone && FAppearance.BorderWidth() > 0) {
    SetPen(C, FAppearance.BorderColor(), FAppearance.BorderWidth());
    C.Brush().SetStyle(bsClear);
    if (shape == wsCircle) C.Ellipse(face);
    if (shape == wsRect) C.Rectangle(client);
    if (shape == wsRoundRect) C.RoundRect(client.Left, client.Top, client.Right, client.Bottom, 20, 20);
  }
  C.SelectClipRegion(nullptr);
  if (!FAppearance.Picture().Empty()) {
    TBitmap work;
    work.SetSize(client.Right, client.Bottom);
    FillRect(work.Canvas(), client, clFuchsia);
    work.Canvas().Draw(0, 0, FAppearance.Picture().Bitmap());
    // The picture is drawn over fuchsia, and the colour then found at the bottom-left pixel is
    // made transparent. It is the picture's own colour there, or fuchsia where the picture does
    // not reach.
    const TColor key = work.Pixel(0, client.Bottom - 1);
    TransparentBlt(C, 0, 0, client.Right, client.Bottom, work.Canvas(), 0, 0, client.Right, client.Bottom,
                   key);
  }
}

void TProWatch::DrawTickMarks(TCanvas& C) {
  const TTickMarks marks = FAppearance.TickMarks();
  if (marks == tmNone) return;
  const TPoint c = Center();
  // Angles start at 3 o'clock and run clockwise, because the y axis points down.
  const double outer = Radius() - FAppearance.BorderWidth() / 2;
  auto mark = [&](double angle, double inner, int dx, int dy) {
    const double ca = std::cos(angle * Deg), sa = std::sin(angle * Deg);
    C.MoveTo(Round(c.X + inner * ca) + dx, Round(c.Y + inner * sa) + dy);
    C.LineTo(Round(c.X + outer * ca) + dx, Round(c.Y + outer * sa) + dy);
  };
  // A mark length of 0 gives hour marks a tenth of the radius long, and minute marks below a
  // twentieth.
  const double hourInner = FAppearance.HourMarkLength() ? outer - FAppearance.HourMarkLength() : outer * 0.9;
  SetPen(C, FAppearance.HourColor(), FAppearance.HourMarkWidth());
  for (int k = 0; k < 4; ++k) {
    const double angle = k * 90.0;
    if (FAppearance.HourMarkStyle() == hmsQuartDblLine) {
      const bool horizontal = k % 2 == 0; // 3 and 9 o'clock
      mark(angle, hourInner, horizontal ? 0 : -2, horizontal ? -2 : 0);
      mark(angle, hourInner, horizontal ? 0 : 2, horizontal ? 2 : 0);
    } else {
      mark(angle, hourInner, 0, 0);
    }
  }
  // Hour marks are added for tmAll and tmHours, skipping the quarters already drawn; minute marks
  // come only with tmAll and skip the hour positions.
  if (marks == tmAll || marks == tmHours)
    for (int k = 0; k < 12; ++k)
      if (k % 3 != 0) mark(k * 30.0, hourInner, 0, 0);
  if (marks != tmAll) return;
  const double minuteInner =
      FAppearance.MinuteMarkLength() ? outer - FAppearance.MinuteMarkLength() : outer * 0.95;
  SetPen(C, FAppearance.MinuteColor(), FAppearance.MinuteMarkWidth());
  for (int k = 0; k < 60; ++k)
    if (k % 5 != 0) mark(k * 6.0, minuteInner, 0, 0);
}

void TProWatch::DrawNumbers(TCanvas& C) {
  const TTickMarks marks = FAppearance.TickMarks();
  // Numbers appear only with tmAll (all twelve) or tmQuartHours (3, 6, 9 and 12).
  if (!FShowNumbers || marks == tmNone || marks == tmHours) return;
  const TPoint c = Center();
  const double outer = Radius() - FAppearance.BorderWidth() / 2;
  // With outer 80 and no mark length, b is 10, r0 is 58 and the numbers sit 63 from the centre; 10
  // and 11 are pulled in by 20% and 15% of the text height.
  const int b = FAppearance.HourMarkLength() ? FAppearance.HourMarkLength() : Round(outer - outer * 0.9) + 2;
  const double r0 = outer - 2 * b - 2;
  C.Font().Assign(FAppearance.HourFont());
  C.Brush().SetStyle(bsClear);
  for (int n = 1; n <= 12; ++n) {
    if (marks == tmQuartHours && n % 3 != 0) continue;
    const std::string text = std::to_string(n);
    const TSize size = GetTextSize(C, text);
    const int d = n == 10 ? Round(size.cy * 0.2) : n == 11 ? Round(size.cy * 0.15) : 0;
    const double rn = r0 - d + b / 2;
    const double theta = n * 30.0 * Deg;
    C.TextOut(c.X + Round(std::sin(theta) * rn) - size.cx / 2,
              c.Y - Round(std::cos(theta) * rn) - size.cy / 2, text);
  }
}

void TProWatch::DrawAMPM(TCanvas& C) {
  if (!FShowAMPM) return;
  TRect r = AMPMRect();
  const TColor fill = FAppearance.AMPMColor(), border = FAppearance.AMPMBorderColor();
  // The box is drawn only when it has a fill or a border; the pen is set back to solid because a
  // missing border cleared it.
  if (fill != clNone || border != clNone) {
    if (fill == clNone) {
      C.Brush().SetStyle(bsClear);
    } else {
      C.Brush().SetStyle(bsSolid);
      C.Brush().SetColor(fill);
    }
    if (border == clNone)
      C.Pen().SetStyle(psClear);
    else
      SetPen(C, border, 1);
    if (FAppearance.AMPMFrame() == apRect)
      C.Rectangle(r);
    else
      C.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 5, 5);
    C.Pen().SetStyle(psSolid);
  }
  C.Font().Assign(FAppearance.AMPMFont());
  C.Brush().SetStyle(bsClear);
  DrawText(C, FAM ? "AM" : "PM", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TProWatch::DrawHands(TCanvas& C) {
  const TTimeOfDay t = DecodeTimeOfDay(ShownTime());
  const double h = t.Hour % 12, m = t.Minute, s = t.Second;
  // Angles run clockwise from 12 o'clock, and the hour hand also moves half a degree a minute:
  // 3:30 puts it at 105 degrees and the minute hand at 180.
  const double th = h * 30 + m / 12 * 6, tm = m * 6, ts = s * 6;
  const TPoint c = Center();
  const double R = Radius();
  const TPointerStyle style = FAppearance.PointerStyle();
  const bool second = FSettings.Auto() && FSettings.Second();
  // A line hand runs from r1 behind the centre to r2 ahead of it.
  auto line = [&](double theta, double r1, double r2, TColor color, int width, int dx, int dy) {
    const double sa = std::sin(theta * Deg), ca = std::cos(theta * Deg);
    SetPen(C, color, width);
    C.MoveTo(Round(c.X - r1 * sa) + dx, Round(c.Y + r1 * ca) + dy);
    C.LineTo(Round(c.X + r2 * sa) + dx, Round(c.Y - r2 * ca) + dy);
  };
  auto pointer = [&](double theta, double length, TColor color, int dx, int dy) {
    auto at = [&](double r, double angle) {
      return TPoint{Round(c.X + r * std::sin(angle * Deg)) + dx, Round(c.Y - r * std::cos(angle * Deg)) + dy};
    };
    // An arrow hand is a four-point shape: a tail 0.1 R behind the centre, two side points 0.05 R
    // across, and the tip at length times R.
    const std::vector<TPoint> points{at(-0.1 * R, theta),
                                     TPoint{Round(c.X - 0.05 * R * std::sin((theta + 90) * Deg)) + dx,
                                            Round(c.Y + 0.05 * R * std::cos((theta + 90) * Deg)) + dy},
                                     at(length * R, theta),
                                     TPoint{Round(c.X - 0.05 * R * std::sin((theta - 90) * Deg)) + dx,
                                            Round(c.Y + 0.05 * R * std::cos((theta - 90) * Deg)) + dy}};
    SetPen(C, color, 1);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(color);
    C.Polygon(points);
  };
  if (style == psLine) {
    if (FAppearance.HourPointerShadow() != clNone)
      line(th, 0.1 * R, 0.46 * R, FAppearance.HourPointerShadow(), FAppearance.HourPointerSize(), -1, 3);
    if (FAppearance.MinutePointerShadow() != clNone)
      line(tm, 0.1 * R, 0.65 * R, FAppearance.MinutePointerShadow(), FAppearance.MinutePointerSize(), 0, 3);
    line(th, 0.1 * R, 0.5 * R, FAppearance.HourPointer(), FAppearance.HourPointerSize(), 0, 0);
    line(tm, 0.1 * R, 0.7 * R, FAppearance.MinutePointer(), FAppearance.MinutePointerSize(), 0, 0);
  } else if (style == psPointer) {
    if (FAppearance.HourPointerShadow() != clNone) pointer(th, 0.5, FAppearance.HourPointerShadow(), 1, 3);
    pointer(th, 0.5, FAppearance.HourPointer(), 0, 0);
    if (FAppearance.MinutePointerShadow() != clNone)
      pointer(tm, 0.7, FAppearance.MinutePointerShadow(), 1, 3);
    pointer(tm, 0.7, FAppearance.MinutePointer(), 0, 0);
  }
  // The short-line and arrow hands have no look of their own: only the centre point shows.
  if (second && (style == psLine || style == psPointer))
    line(ts, 0.2 * R, 0.9 * R, FAppearance.SecondPointer(), FAppearance.SecondPointerSize(), 0, 0);
  DrawCenterPoint(C);
}

void TProWatch::DrawCenterPoint(TCanvas& C) {
  const int s = FAppearance.CenterPointSize();
  if (s <= 0) return;
  const TPoint c = Center();
  // With size 10 the fill is a 10-pixel circle, the outer ring is 2 pixels wide, and the inner
  // ring is 8 across with a 1-pixel pen.
  const int left = Round(c.X - s / 2.0), top = Round(c.Y - s / 2.0);
  const TRect box{left, top, left + s, top + s};
  if (FAppearance.CenterPointColor() != clNone) {
    SetPen(C, FAppearance.CenterPointColor(), 1);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(FAppearance.CenterPointColor());
    C.Ellipse(box);
  }
  int w1 = 0;
  C.Brush().SetStyle(bsClear);
  if (FAppearance.CenterPointOuterBorderColor() != clNone) {
    w1 = Round(s * 0.2);
    SetPen(C, FAppearance.CenterPointOuterBorderColor(), w1);
    C.Ellipse(box);
  }
  if (FAppearance.CenterPointBorderColor() != clNone) {
    const int inner = s - w1;
    const int l = Round(c.X - inner / 2.0), t = Round(c.Y - inner / 2.0);
    SetPen(C, FAppearance.CenterPointBorderColor(), Round(s * 0.1));
    C.Ellipse(TRect{l, t, l + inner, t + inner});
  }
}

// ---- the AM/PM flag and its roll

void TProWatch::SetAMFromTime(double Value) {
  // FInternalSet keeps the flag change from starting a roll: flags set from a time change at once.
  FInternalSet = true;
  SetAMFlag(DecodeTimeOfDay(Value).Hour < 12);
  FInternalSet = false;
}

void TProWatch::SetAMFlag(bool Value) {
  if (Value == FAM) return;
  FinishRoll();
  FAM = Value;
  // A roll runs only for a set that is not internal, with animation on, the box shown and a fill
  // colour to paint the strip with.
  if (FAnimation && FShowAMPM && FAppearance.AMPMColor() != clNone && !FInternalSet) {
    const TRect box = AMPMRect();
    const int w = box.Right - box.Left - 2, h = box.Bottom - box.Top - 2;
    if (w > 0 && h > 0) {
      // The strip holds "AM" in its upper half and "PM" in its lower half, each as high as the box
      // inside its one-pixel border. With a 14-pixel box the roll takes 14 ticks.
      FRollStrip.SetSize(w, 2 * h);
      TCanvas& S = FRollStrip.Canvas();
      FillRect(S, TRect{0, 0, w, 2 * h}, ColorToRGB(FAppearance.AMPMColor()));
      S.Font().Assign(FAppearance.AMPMFont());
      S.Brush().SetStyle(bsClear);
      TRect upper{0, 0, w, h}, lower{0, h, w, 2 * h};
      DrawText(S, "AM", upper, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      DrawText(S, "PM", lower, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      // From the old text's half toward the new one, a pixel a step.
      FRollOffset = FAM ? h : 0;
      FRollDirection = FAM ? -1 : 1;
      FRollStepsLeft = h;
      FRollTimer->SetEnabled(true);
    }
  }
  FaceChanged();
}

void TProWatch::DrawRollFrame(TCanvas& C) {
  const TRect box = AMPMRect();
  const TRect r{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // The window into the strip moves by FRollOffset; the border is drawn again because the copy
  // covers the inside only.
  C.CopyRect(r, FRollStrip.Canvas(), TRect{0, FRollOffset, w, FRollOffset + h});
  if (FAppearance.AMPMBorderColor() != clNone) {
    SetPen(C, FAppearance.AMPMBorderColor(), 1);
    C.Brush().SetStyle(bsClear);
    if (FAppearance.AMPMFrame() == apRect)
      C.Rectangle(box);
    else
      C.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
  }
}

void TProWatch::RollStep() {
  // The last step ends the roll through FinishRoll, which marks the face for a full repaint with
  // the new text in the cache.
  if (FRollStepsLeft <= 0) return FinishRoll();
  FRollOffset += FRollDirection;
  if (--FRollStepsLeft <= 0) return FinishRoll();
  RefreshHands();
}

void TProWatch::FinishRoll() {
  FRollTimer->SetEnabled(false);
  // The timer is always stopped, but the face is repainted only when a roll was still running.
  if (FRollStepsLeft <= 0) return;
  FRollStepsLeft = 0;
  FaceChanged();
}

// ---- setting the hands

bool TProWatch::Animating() const {
  return FAnimationTimer->Enabled();
}

void TProWatch::FireChange() {
  if (OnChange && CanFire()) OnChange(this);
}

void TProWatch::SetHour(int Value) {
  if (Value < 0 || Value > 23) return;
  TTimeOfDay t = DecodeTimeOfDay(ShownTime());
  if (Value == t.Hour) return;
  // Internal sets are the animation's own steps and the atOnce sets. Only user sets record a
  // target and end a roll.
  if (!FAnimation || FInternalCall) {
    // A set by the user without animation is final at once.
    if (!FInternalCall) {
      FCurrentHourTo = Value;
      FinishRoll();
    }
    t.Hour = Value;
    StoreTime(Compose(FTime, t));
    // OnChange fires only on the set that reaches the target, so intermediate animation steps stay
    // silent.
    if (Value == FCurrentHourTo) FireChange();
    return;
  }
  // An animated user set only records the target; AnimationStep moves the hand toward it.
  FCurrentHourTo = Value;
  FHourAnimating = true;
  FAnimationTimer->SetEnabled(true);
}

void TProWatch::SetMinute(int Value) {
  // Unlike SetHour, an out-of-range minute throws instead of being ignored.
  if (Value >= 60 || Value < 0) throw EConvertError("Invalid time");
  TTimeOfDay t = DecodeTimeOfDay(ShownTime());
  if (Value == t.Minute) return;
  if (FAnimation && !FInternalCall) {
    FCurrentMinuteTo = Value;
    FHourAnimating = false;
    // The start minute is kept so that a step onto 0 can tell a forward pass over 12 o'clock.
    FMinuteFrom = t.Minute;
    FAnimationTimer->SetEnabled(true);
    return;
  }
  if (!FAnimation && !FInternalCall) {
    FMinuteFrom = t.Minute;
    FCurrentMinuteTo = Value;
    FinishRoll();
  }
  // A hand passing 12 o'clock forward moves on to the next hour.
  if (Value == 0 && FMinuteFrom > 30) t.Hour = (t.Hour + 1) % 24;
  // From FMinuteFrom 45, a set to minute 0 turns 10:45 into 11:00; from 20 it gives 10:00.
  t.Minute = Value;
  StoreTime(Compose(FTime, t));
  if (Value == FCurrentMinuteTo) FireChange();
}

void TProWatch::AnimationStep() {
  if (!FAnimation) {
    FAnimationTimer->SetEnabled(false);
    return;
  }
  // Below 1 the factor counts as 1: a step is never wider than the distance.
  const double F = std::max(1, FAnimationFactor);
  const TTimeOfDay t = DecodeTimeOfDay(ShownTime());
  FInternalCall = true;
  if (FHourAnimating) {
    const int target = FCurrentHourTo, current = t.Hour;
    // Each tick moves by the remaining distance over the factor, at least 1, so the sweep slows
    // near the end. From 0 to 23 with factor 10 the first step is 2.
    const int step = std::max(1, Round(std::abs(target - current) / F));
    if (current == target) {
      FAnimationTimer->SetEnabled(false);
      SetHour(target);
    } else {
      SetHour(current < target ? current + step : current - step);
    }
  } else {
    const int target = FCurrentMinuteTo, current = t.Minute;
    const bool forwardOver12 = target == 0 && current > 30;
    // Going to 0 from past the half hour, the distance counts forward to 60: from 50 with factor
    // 10 each step is 1, and 59 goes on to 60, which wraps to 0.
    const double distance = forwardOver12 ? (60 - current) / F : std::abs(target - current) / F;
    const int step = std::max(1, Round(distance));
    if (current == target) {
      FAnimationTimer->SetEnabled(false);
      SetMinute(target);
    } else {
      int next = current >= target && !forwardOver12 ? current - step : current + step;
      // The hour only advances on the step onto 0, through the FMinuteFrom rule in SetMinute.
      if (next >= 60) next = 0;
      SetMinute(next);
    }
  }
  FInternalCall = false;
}

void TProWatch::LiveTick() {
  // The live timer keeps the AM/PM flag and the hands in step with the clock.
  SetAMFromTime(ShownTime());
  RefreshHands();
}

// ---- mouse and keys

void TProWatch::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const TRect box = AMPMRect();
  const bool overBox = FShowAMPM && X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom;
  // The hand cursor marks the AM/PM box as clickable.
  SetCursor(overBox ? crHandPoint : crDefault);
}

void TProWatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // A face showing the clock ignores clicks.
  if (FSettings.Auto()) return;
  const TPoint c = Center();
  const double R = Radius();
  const double dx = X - c.X, dy = Y - c.Y;
  // Clicks outside the face circle set the minute from their angle; clicks inside set the hour,
  // unless they hit the AM/PM box.
  const bool inside = R > 0 && dx * dx + dy * dy <= R * R;
  if (!inside) {
    SetMinute(MinuteAt({X, Y}));
    return;
  }
  const TRect box = AMPMRect();
  if (FShowAMPM && X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom) {
    // With animation on, the flag is set first so it rolls; StoreTime then finds it already set
    // and starts no second roll.
    if (FAnimation) SetAMFlag(!FAM);
    const int hour = DecodeTimeOfDay(FTime).Hour;
    FCurrentHourTo = hour < 12 ? hour + 12 : hour - 12;
    FInternalCall = true;
    // The hour moves to the other half of the day at once, and OnChange fires because the value
    // equals FCurrentHourTo.
    SetHour(FCurrentHourTo);
    FInternalCall = false;
    return;
  }
  // A click on the face sweeps the hour hand when animation is on.
  SetHour(HourAt({X, Y}));
}

void TProWatch::HandleKeyDown(std::uint16_t Key) {
  // Keys are ignored while the face shows the clock.
  if (FSettings.Auto()) return;
  const TTimeOfDay t = DecodeTimeOfDay(ShownTime());
  // Sets that happen at once, without a sweep, and are final.
  auto atOnce = [this](int hour) {
    FCurrentHourTo = hour;
    FInternalCall = true;
    SetHour(hour);
    FInternalCall = false;
  };
  switch (Key) {
  case 'A':
    // A and P move the hour into the other half of the day, keeping its dial position.
    if (t.Hour >= 12) SetHour(t.Hour - 12);
    break;
  case 'P':
    if (t.Hour < 12) SetHour(t.Hour + 12);
    break;
  case VK_PRIOR:
    // The wrap from 23 to 0 is set at once, because a sweep would run back through every hour; the
    // wrap from 0 to 23 below is set the same way.
    if (t.Hour == 23)
      atOnce(0);
    else
      SetHour(t.Hour + 1);
    break;
  case VK_NEXT:
    if (t.Hour == 0)
      atOnce(23);
    else
      SetHour(t.Hour - 1);
    break;
  case VK_HOME:
    // Home sets 12 o'clock at once.
    atOnce(12);
    break;
  case VK_END:
    // End sets minute 0, which moves on to the next hour when the minute is past 30.
    SetMinute(0);
    break;
  case VK_LEFT:
    // Left at minute 0 goes back to 59 of the previous hour at once and raises OnChange: 10:00
    // becomes 9:59.
    if (t.Minute == 0) {
      TTimeOfDay back = t;
      back.Hour = (t.Hour + 23) % 24;
      back.Minute = 59;
      FinishRoll();
      StoreTime(Compose(FTime, back));
      FireChange();
    } else {
      SetMinute(t.Minute - 1);
    }
    break;
  case VK_RIGHT:
    // Right at 59 sets 0, which the forward-over-12 rule turns into the next hour: 10:59 becomes
    // 11:00.
    SetMinute(t.Minute == 59 ? 0 : t.Minute + 1);
    break;
  default:
    break;
  }
}
