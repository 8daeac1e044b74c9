// The main window's hidden CAN and DeviceNet steps, as their buttons reach them.
#include "app/MainWindowFixture.h"
#include "fieldbus/UDNet.h"
#include "fieldbus/UDefOffset.h"
#include "fieldbus/UReceiveCAN.h"
#include "fieldbus/UTransmitCAN.h"
#include "platform/ui/Headless.h"

namespace {

class CANDeviceNetSteps : public TShellTest {};

// Each of the four buttons is hidden, yet Btn_Click still reaches its step. With no project set,
// each click shows "Project not Valid", one answered message per click.
TEST_F(CANDeviceNetSteps, ButtonsNeedAConfigurationThenOpenTheirWindows) {
  TFVelmariceFirmWare& f = Start();
  ASSERT_TRUE(FReceiveCAN && FTransmitCAN && FDNet && FDefOffset) << "there from the start";
  const std::vector<TLbButton*> buttons = {f.Btn_CAN_Rec_Frame, f.Btn_CAN_Send_Frame, f.Btn_DNet_Net,
                                           f.Btn_DNet_Offset};
  for (TLbButton* b : buttons) {
    EXPECT_FALSE(b->Visible());
    Messages.Answer(mrOk);
    f.Btn_Click(b);
    EXPECT_EQ(Messages.Last().Text, "Error! Project not Valid");
  }

  Dir.MakeDir("PROJECTS/Plant1");
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  // The DeviceNet file has one node with ID 9. FDefOffset shows that ID later, in its first slave
  // row.
  Dir.Write("PROJECTS/Plant1/DNETM_Net.xml", "<DNET_Net><row ID=\"9\" NB_IN=\"1\" NB_OUT=\"0\"/></DNET_Net>");
  Messages.ClearShown();
  std::vector<std::string> opened;
  for (TLbButton* b : buttons) {
    // The hook runs when the next modal window opens. It records the window's name and cancels it,
    // so opening order can be compared with button order.
    Headless::OnNextModal([&](TForm& form) {
      opened.emplace_back(form.Name());
      form.SetModalResult(mrCancel);
    });
    f.Btn_Click(b);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"FReceiveCAN", "FTransmitCAN", "FDNet", "FDefOffset"}));
  // Once a project is set, none of the four clicks shows any message.
  EXPECT_EQ(Messages.Count(), 0u);
  EXPECT_EQ(FDefOffset->ACG_DN_Slaves->Cells(0, 1), "9") << "the offsets read the configuration's network";
}

} // namespace
