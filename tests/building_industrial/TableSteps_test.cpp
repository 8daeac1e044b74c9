// The main window's hidden KNX, EtherNet/IP and S7 steps open their tables; the windows exist from
// the start and take a new language.
#include "app/MainWindowFixture.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "building_industrial/UEtherNetIP_Master_Access.h"
#include "building_industrial/UKNXAccess.h"
#include "building_industrial/US7_Protocol_Set_Access.h"

#include <string>
#include <vector>

namespace {

class TableSteps : public TShellTest {
protected:
  // Runs a step; the window it shows is recorded and closed with Cancel.
  std::vector<std::string> Run(TFVelmariceFirmWare& f, TLbButton* step) {
    std::vector<std::string> shown;
    Headless::OnNextModal([&](TForm& form) {
      shown.emplace_back(form.Name());
      form.SetModalResult(mrCancel);
    });
    f.Btn_Click(step);
    Headless::ClearModalScripts();
    return shown;
  }
};

TEST_F(TableSteps, EachStepShowsItsTable) {
  TFVelmariceFirmWare& f = Start();
  Dir.MakeDir("PROJECTS/Plant1");
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  EXPECT_EQ(Run(f, f.Btn_KNX_Access), std::vector<std::string>{"FKNXAccess"});
  EXPECT_EQ(Run(f, f.Btn_EtherNetIP_Access), std::vector<std::string>{"FEtherNetIP_Master_Access"});
  EXPECT_EQ(Run(f, f.Btn_S7_Protocol_Access), std::vector<std::string>{"FS7_Protocol_Set_Access"});
  EXPECT_FALSE(f.Btn_KNX_Access->Visible());
  EXPECT_FALSE(f.Btn_S7_Protocol_Access->Visible());
}

TEST_F(TableSteps, TheWindowsFollowALanguageChange) {
  Start();
  ASSERT_NE(FKNXAccess, nullptr);
  ASSERT_NE(FEtherNEtIP_EDS, nullptr);
  Lang_Texts[4500] = "KNX Zugriff";
  Lang_Texts[4159] = "EDS importieren";
  Lang_Texts[5914] = "S7 Lesen";
  Lang_Texts[4206] = "Verbindung";
  Set_Lang_Of_Windows();
  EXPECT_EQ(FKNXAccess->Caption(), "KNX Zugriff");
  EXPECT_EQ(FEtherNetIP_Master_Access->Btn_Import_EDS->Caption(), "EDS importieren");
  EXPECT_EQ(FS7_Protocol_Set_Access->TS_S7_Read->Caption(), "S7 Lesen");
  EXPECT_EQ(FEtherNEtIP_EDS->ACG->Columns().Items(0)->Header(), "Verbindung");
}

} // namespace
