// A tool tip in the balloon style: a rounded box pointing at a place of its control, with a title
// (an icon before it) and a text. It shows after InitialDelay and stays until hidden, or until
// AutoHideDelay passed on the program clock. A balloon that follows the mouse (SetFollowsMouse)
// points at the foot of the mouse pointer at the place given, and goes when the mouse leaves its
// control or moves onto a child of it, and at a press of a mouse button or a turn of the wheel, as
// the display's tool tips go.
#pragma once

#include "platform/ui/Controls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

class TTimer;
class QWidget;

enum TBalloonIcon { bhNone, bhInfo, bhWarning, bhError };

class TBalloonHint : public TComponent {
public:
  explicit TBalloonHint(TComponent* AOwner);
  ~TBalloonHint() override;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& text) { FText = text; }
  TBalloonIcon Icon() const { return FIcon; }
  void SetIcon(TBalloonIcon icon) { FIcon = icon; }
  // Milliseconds: before the balloon shows after ShowAt, how long it stays (0: until hidden), and
  // before the next one shows when ShowAt comes while one shows (or while the next waits). -1, or
  // any value below it, takes the display's own (below).
  int InitialDelay() const { return FInitialDelay; }
  void SetInitialDelay(int ms) { FInitialDelay = std::max(-1, ms); }
  int AutoHideDelay() const { return FAutoHideDelay; }
  void SetAutoHideDelay(int ms) { FAutoHideDelay = std::max(-1, ms); }
  int ReshowDelay() const { return FReshowDelay; }
  void SetReshowDelay(int ms) { FReshowDelay = std::max(-1, ms); }
  // The display's own delays are those its tool tips keep: the style's wake-up delay before the
  // first (700 ms in the toolkit's styles), 20 ms before the next while one shows, and 10 seconds
  // plus 40 ms for each character of the text past the hundredth before it goes.
  static int DisplayInitialDelay();
  static constexpr int DisplayReshowDelay = 20;
  static int DisplayAutoHideDelay(const std::string& text);
  // 0 (opaque) to 255 (invisible): the window's opacity is (255 - Transparency) / 255.
  int Transparency() const { return FTransparency; }
  void SetTransparency(int transparency);
  double Opacity() const { return (255 - FTransparency) / 255.0; }
  // The opacity the balloon's window has on the screen (1 while none was made).
  double ShownOpacity() const;
  // The text's and the box's colours; clNone (the default) takes the display's tool-tip colours.
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor color) { FTextColor = color; }
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  // See the top of this file; off by default.
  bool FollowsMouse() const { return FFollowsMouse; }
  void SetFollowsMouse(bool follows);

  // Asked when the delay is over, just before the balloon shows: it may set the title, text, icon
  // and place (PointAt) as they are now; false shows nothing. It may free the balloon.
  std::function<bool()> OnBeforeShow;

  // Points the balloon at a client point of the control; it shows after InitialDelay (at once
  // for 0). Nothing shows for a control without a window or for an empty title and text.
  void ShowAt(TControl& control, TPoint clientPoint);
  // Moves the place the balloon will point at (or points at), without waiting anew.
  void PointAt(TControl& control, TPoint clientPoint);
  // Shows a pending balloon now (what the initial delay's end does).
  void ShowNow();
  void Hide();
  bool Showing() const;
  bool Pending() const { return FState == sPending; }
  // From ShowAt until Hide (or the mouse leaving a balloon that follows it): waiting, showing, or
  // gone by itself (its time was up, a press or the wheel took it away).
  bool Engaged() const { return FState != sIdle; }
  // Screen rectangle of the balloon while it shows (empty otherwise); its tail ends at Anchor.
  TRect BoundsRect() const;
  TPoint Anchor() const { return FAnchor; }

  // The window, for rendering; nullptr until first shown.
  QWidget* Widget() const;
  // The balloon as it shows (an empty picture while it does not); the corners outside the rounded
  // box are black.
  TBitmap Picture() const;

private:
  enum TState { sIdle, sPending, sShowing, sSpent };
  void TimerFired();
  void Arm(int ms);
  // Hidden by a press or the wheel: gone until the next ShowAt.
  void Pop();
  std::string FTitle, FText;
  TBalloonIcon FIcon = bhNone;
  int FInitialDelay = 0;
  int FAutoHideDelay = 0;
  int FReshowDelay = 100;
  int FTransparency = 0;
  TColor FTextColor = clNone, FColor = clNone;
  bool FFollowsMouse = false;
  std::uint64_t FControlId = 0;
  TPoint FAnchor;
  TState FState = sIdle;
  // Waiting the reshow delay: moving on again waits it too.
  bool FReshowing = false;
  TTimer* FTimer = nullptr;
  struct TWindow;
  std::unique_ptr<TWindow> FWindow;
  struct TMouseWatch;
  std::unique_ptr<TMouseWatch> FWatch;
  std::shared_ptr<const char> FLife = std::make_shared<const char>();
};
