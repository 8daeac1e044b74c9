// The windows that read their rows again when shown (ReloadingWindows.h): the list found by what
// the program's windows do when shown is the list the road covers, and the road of each, driven
// headless. The same rows run on a display and through the X server in the real-input tests.
#include "MainWindowFixture.h"
#include "ProgramWindowFixture.h"
#include "ReloadingWindows.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace Reloading;

using TReloadingList = TShellTest;

TEST_F(TReloadingList, EveryWindowThatReadsItsRowsWhenShownHasARoad) {
  Start();
  Project_Path = Dir.MakeDir("PROJECTS/Plant");
  Set_Files();
  std::vector<std::string> found = Windows_Reloading_Grids();
  std::vector<std::string> listed;
  for (const TReloadingWindow& w : Reloading_Windows())
    listed.push_back(w.Name);
  std::sort(found.begin(), found.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(found, listed);
}

// The test driver's hands, as the real-input tests' driver way has them.
struct TDriverHands {
  void Click(TControl& c, TPoint at) {
    Headless::MouseMove(c, at);
    Headless::MouseDown(c, at);
    Headless::MouseUp(c, at);
    Application->ProcessMessages();
  }
  bool Key(TForm& form, std::uint16_t vk, TShiftState shift = 0) {
    return Headless::PressKey(form, vk, shift);
  }
  bool Type(TForm& form, const std::string& text) { return Headless::TypeText(form, text); }
  void Wheel(TControl& c, TPoint at, int notches) {
    Headless::MouseMove(c, at);
    for (int i = 0; i < std::abs(notches); ++i)
      Headless::MouseWheel(c, at, notches < 0 ? -120 : 120);
  }
  void CloseByFrame(TForm& form) {
    form.Close();
    Application->ProcessMessages();
  }
  void Active(const TForm&) {}
};

class TWindowShownAgain : public TProgramWindowTest, public ::testing::WithParamInterface<TReloadRow> {};

TEST_P(TWindowShownAgain, ClosedByItsFrameWithAnEditOpenShowsWhatItReadsAndOkWritesThat) {
  TDriverHands hands;
  Run_Reload_Road(hands, GetParam());
}

struct TReloadRowNames {
  std::string operator()(const ::testing::TestParamInfo<TReloadRow>& param) const {
    return ReloadRowName(param.param);
  }
};

INSTANTIATE_TEST_SUITE_P(Windows, TWindowShownAgain, ::testing::ValuesIn(Reload_Rows()), TReloadRowNames{});

} // namespace
