// The program's windows beyond the main one are made when first used: a start-up builds none of
// them, the first use makes each once, and the end drops those never made.
#include "MainWindowFixture.h"

#include "app/UAbout.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"

namespace {

using TWindowsOnFirstUse = TShellTest;

TEST_F(TWindowsOnFirstUse, StartMakesTheMainWindowOnlyAndTheFirstUseMakesEachOtherOnce) {
  const int before = Screen->FormCount();
  TFVelmariceFirmWare& f = Start();
  EXPECT_EQ(Screen->FormCount(), before + 1) << "the main window only";
  EXPECT_TRUE(FNew_Project.Waiting() && FOpenConf.Waiting() && FAbout.Waiting() && FSoftOptions.Waiting());
  // A window not made yet is there, and equal to no pointer.
  EXPECT_TRUE(FAbout);
  EXPECT_FALSE(FAbout == nullptr);
  EXPECT_FALSE(FAbout == static_cast<TForm*>(&f));
  EXPECT_EQ(Screen->FormCount(), before + 1) << "asking made nothing";

  // Clicking Info is the first use: About is made, its creation handler run, and shown.
  int shown = 0;
  for (int click = 0; click < 2; ++click) {
    Headless::OnNextModal([&](TForm& form) {
      ++shown;
      EXPECT_EQ(&form, FAbout.Get());
      EXPECT_EQ(static_cast<TFAbout&>(form).Label9->Caption(), "SWZ9K59");
      form.Close();
    });
    ASSERT_TRUE(Headless::Click(f, "Btn_Info"));
  }
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(FAbout.Made());
  EXPECT_EQ(Screen->FormCount(), before + 2) << "made once";
  EXPECT_TRUE(FSoftOptions.Waiting()) << "the others still wait";

  Destroy_Windows();
  EXPECT_FALSE(FAbout);
  EXPECT_FALSE(FSoftOptions) << "dropped without being made";
  EXPECT_EQ(FSoftOptions.Get(), nullptr);
  EXPECT_EQ(Screen->FormCount(), before);
}

} // namespace
