// The user at the mouse and keyboard, two ways: through the test driver (headless and on a display)
// and through the X server itself, as a person's hands reach the program. The tests of this
// program run every row both ways; the server's way needs an X display and is skipped without one.
#pragma once

#include "platform/realinput/RealInput.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

enum class TWay { Driver, Server };

inline std::string WayName(TWay way) {
  return way == TWay::Driver ? "ByDriver" : "ByServer";
}

class TPerson {
public:
  explicit TPerson(TWay way) : FWay(way) {}
  TWay Way() const { return FWay; }
  bool ByServer() const { return FWay == TWay::Server; }

  // The mouse at a client point of a control, taken where the screen shows the control when the
  // hand moves (a window manager may have placed a window just shown elsewhere than asked).
  void Move(TControl& c, TPoint at) {
    if (ByServer()) return MoveOnScreen(c, RealInput::OnScreen(c, at));
    Headless::MouseMove(c, at);
    Application->ProcessMessages();
  }
  void Press(TControl& c, TPoint at) {
    if (ByServer()) return PressOnScreen(c, RealInput::OnScreen(c, at));
    Move(c, at);
    Headless::MouseDown(c, at);
    Application->ProcessMessages();
  }
  void Release(TControl& c, TPoint at) {
    if (ByServer()) return ReleaseOnScreen(c, RealInput::OnScreen(c, at));
    Move(c, at);
    Headless::MouseUp(c, at);
    Application->ProcessMessages();
  }
  // The same at a point of the screen, for a control that moves under the mouse (the driver hands
  // the point to the control where it is then).
  void MoveOnScreen(TControl& c, TPoint screen) {
    if (ByServer()) {
      EXPECT_TRUE(RealInput::MoveTo(screen)) << "the move did not arrive";
      return;
    }
    Headless::MouseMove(c, c.ScreenToClient(screen));
    Application->ProcessMessages();
  }
  void PressOnScreen(TControl& c, TPoint screen) {
    MoveOnScreen(c, screen);
    if (ByServer()) {
      EXPECT_TRUE(RealInput::Press()) << "the press did not arrive";
      return;
    }
    Headless::MouseDown(c, c.ScreenToClient(screen));
    Application->ProcessMessages();
  }
  void ReleaseOnScreen(TControl& c, TPoint screen) {
    MoveOnScreen(c, screen);
    if (ByServer()) {
      EXPECT_TRUE(RealInput::Release()) << "the release did not arrive";
      return;
    }
    Headless::MouseUp(c, c.ScreenToClient(screen));
    Application->ProcessMessages();
  }
  void Click(TControl& c, TPoint at) {
    Press(c, at);
    Release(c, at);
  }
  // A click of the right button at a client point.
  void RightClick(TControl& c, TPoint at) {
    if (ByServer()) {
      EXPECT_TRUE(RealInput::Click(RealInput::OnScreen(c, at), mbRight)) << "the click did not arrive";
      return;
    }
    Headless::ContextMenu(c, at);
  }
  // Notches of the wheel at a client point (negative: towards the user), one after another.
  void Wheel(TControl& c, TPoint at, int notches) {
    Move(c, at);
    for (int i = 0; i < std::abs(notches); ++i) {
      if (ByServer())
        EXPECT_TRUE(RealInput::Wheel(notches < 0 ? -1 : 1)) << "the notch did not arrive";
      else
        Headless::MouseWheel(c, at, notches < 0 ? -120 : 120);
    }
  }
  // The notches turned fast: they reach the program together, with one time stamp.
  void QuickWheel(TControl& c, TPoint at, int notches) {
    Move(c, at);
    if (ByServer()) {
      EXPECT_TRUE(RealInput::Wheel(notches)) << "the notches did not arrive";
      return;
    }
    Headless::MouseWheelNotches(c, at, notches);
  }
  // The mouse comes to rest at a client point: the hint that shows then ("" when none does; on a
  // display, none within the bound of a wait after the display's pause).
  std::string RestAt(TControl& c, TPoint at) {
    if (!ByServer()) return Headless::HintAt(c, at);
    Move(c, at);
    RealInput::AwaitHint();
    return Headless::ShownHint();
  }
  // A key into whatever has the keyboard (the form's focused control for the driver). True when
  // it arrived.
  bool Key(TForm& form, std::uint16_t vk, TShiftState shift = 0) {
    if (ByServer()) return RealInput::TypeKey(vk, shift);
    return Headless::PressKey(form, vk, shift);
  }
  bool Type(TForm& form, const std::string& text) {
    if (ByServer()) return RealInput::Type(text);
    return Headless::TypeText(form, text);
  }
  // The form closed by its frame: through the server the close box's request (under a window
  // manager, the manager's close); the driver has no frame, and hands the form the close such a
  // request ends in.
  void CloseByFrame(TForm& form) {
    if (ByServer()) {
      EXPECT_TRUE(RealInput::CloseByFrame(form)) << "the close did not arrive";
      return;
    }
    form.Close();
    Application->ProcessMessages();
  }
  // On a display: waits until the window system shows the form (a pop-up) or made it active.
  void Shown(const TForm& form) {
    if (ByServer()) {
      EXPECT_TRUE(RealInput::AwaitExposed(form)) << "the window did not show";
    }
  }
  void Active(const TForm& form) {
    if (ByServer()) {
      EXPECT_TRUE(RealInput::AwaitActive(form)) << "the window did not become active";
    }
  }
  // On a display: waits until the window system gives the form (a pop-up a person sized) that size
  // and the program has heard of it, whichever way the hands sized it (the driver's drag asks the
  // window system for each size too, and a window manager answers in its own time).
  void Sized(const TForm& form, TSize size) {
    if (RealInput::Available()) {
      EXPECT_TRUE(RealInput::AwaitSize(form, size)) << "the window did not take the size";
    }
  }

private:
  TWay FWay;
};

// A test run both ways: the server's way is skipped where there is no X display.
class TBothWaysTest : public TUiTest, public ::testing::WithParamInterface<TWay> {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    if (GetParam() == TWay::Server && !RealInput::Available())
      GTEST_SKIP() << "input through the X server needs an X display";
  }
  TPerson Hands{GetParam()};
};

struct TWayNames {
  std::string operator()(const ::testing::TestParamInfo<TWay>& info) const { return WayName(info.param); }
};

// A table of rows, each run both ways: the server's way is skipped where there is no X display.
template <class TRow>
class TBothWaysRowsTest : public TUiTest, public ::testing::WithParamInterface<std::tuple<TWay, TRow>> {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    if (Hands.ByServer() && !RealInput::Available())
      GTEST_SKIP() << "input through the X server needs an X display";
  }
  TRow Row() const { return std::get<1>(this->GetParam()); }
  TPerson Hands{std::get<0>(this->GetParam())};
};

// The name of a row run both ways: the row's, then the way's.
template <class TRow> struct TRowAndWayNames {
  std::string (*Name)(TRow);
  std::string operator()(const ::testing::TestParamInfo<std::tuple<TWay, TRow>>& info) const {
    return Name(std::get<1>(info.param)) + "_" + WayName(std::get<0>(info.param));
  }
};
