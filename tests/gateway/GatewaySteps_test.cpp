// The main window's gateway steps on a configuration whose folder was deleted outside the program
// while it was open: each step says so first, with the same words, and opens nothing.
#include "app/MainWindowFixture.h"
#include "app/UComon.h"
#include "platform/ui/Headless.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using TGatewayStepsTest = TShellTest;

TEST_F(TGatewayStepsTest, AStepOnADeletedConfigurationFolderSaysSoAndOpensNothing) {
  TFVelmariceFirmWare& f = Start();
  Headless::OnNextModal([](TForm& d) {
    Headless::TypeText(d, "E_New_Proj", "Plant1");
    Headless::Click(d, "Btn_OK");
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_New"));
  ASSERT_EQ(Project_Path, Dir.File("PROJECTS/Plant1"));
  std::filesystem::remove_all(Project_Path);
  const std::string missing = "Error!! The folder of the configuration is missing: \"" + Project_Path + "\"";

  // Update Device is the step that said it already; the windows' steps say it the same way.
  for (const char* step : {"Btn_Prm_Gen", "Btn_LoRaWAN_Access", "Btn_CreateBin"}) {
    SCOPED_TRACE(step);
    Messages.ClearShown();
    std::vector<std::string> opened;
    Headless::OnNextModal([&opened](TForm& w) {
      opened.emplace_back(w.Name());
      w.SetModalResult(mrCancel);
    });
    Messages.Answer(mrOk);
    ASSERT_TRUE(Headless::Click(f, step));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{missing});
    if (Messages.Count() > 0) {
      EXPECT_EQ(Messages.Last().Type, mtError);
    }
    EXPECT_EQ(opened, std::vector<std::string>{});
    Headless::ClearModalScripts();
    EXPECT_FALSE(Dir.Exists("PROJECTS/Plant1")) << "the folder is not made again behind the user's back";
  }

  // The configuration stays the open one: with its folder back, the step opens its window.
  Dir.MakeDir("PROJECTS/Plant1");
  Messages.ClearShown();
  std::string opened;
  Headless::OnNextModal([&opened](TForm& w) {
    opened = w.Name();
    w.SetModalResult(mrCancel);
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_Prm_Gen"));
  EXPECT_EQ(opened, "FParGen");
  EXPECT_EQ(Messages.Count(), 0u);
}

} // namespace
