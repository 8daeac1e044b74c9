// The main window's hidden CANopen steps, as their buttons reach them.
#include "app/MainWindowFixture.h"
#include "fieldbus/UEds.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"

namespace {

class CANopenSteps : public TShellTest {};

TEST_F(CANopenSteps, ButtonNeedsAConfigurationThenWritesTheChosenSheet) {
  TFVelmariceFirmWare& f = Start();
  EXPECT_FALSE(f.Btn_CANopen_EDS->Visible());
  int asked = 0;
  // The handler counts the dialogs and always chooses the same .eds path inside the project
  // folder.
  const TFileDialogHandler previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
    ++asked;
    r.FileName = Dir.File("PROJECTS/Plant1/Any name.eds");
    return true;
  });
  Messages.Answer(mrOk);
  f.Btn_Click(f.Btn_CANopen_EDS);
  EXPECT_EQ(Messages.Last().Text, "Error! Project not Valid");
  // With no project, the click stops at the message before any file dialog opens.
  EXPECT_EQ(asked, 0);

  Dir.MakeDir("PROJECTS/Plant1");
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  // The project's PDO file has one receive PDO with COB-ID 0x181 and Dimension 1.
  Dir.Write("PROJECTS/Plant1/PDO_CANopen.xml",
            "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\"/></Receive_PDO></PDO_CANopen>");
  Messages.ClearShown();
  f.Btn_Click(f.Btn_CANopen_EDS);
  // The previous handler is put back before the checks, so a failing expectation still leaves it
  // restored.
  SetFileDialogHandler(previous);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Messages.Count(), 0u);
  const std::string sheet = Dir.Read("PROJECTS/Plant1/Any name.eds");
  // The sheet uses CR LF line ends, counts one receive PDO, and writes 0x181 padded to eight hex
  // digits.
  EXPECT_NE(sheet.find("NrOfRXPDO=1\r\n"), std::string::npos);
  EXPECT_NE(sheet.find("DefaultValue=0x00000181\r\n"), std::string::npos);
}

// The table windows open modally on their files, made when first opened like every window.
TEST_F(CANopenSteps, TableButtonsOpenTheirWindows) {
  TFVelmariceFirmWare& f = Start();
  Dir.MakeDir("PROJECTS/Plant1");
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  std::vector<std::string> opened;
  // Each table button opens its modal window in button order. The hook cancels every window, and
  // no message appears.
  for (TLbButton* b : {f.Btn_PDO_CANopen, f.Btn_SDO_Client_CANopen, f.Btn_SDO_Server_CANopen}) {
    Headless::OnNextModal([&](TForm& form) {
      opened.emplace_back(form.Name());
      form.SetModalResult(mrCancel);
    });
    f.Btn_Click(b);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"FSet_PDO_Access", "FSet_SDO_Client_Access",
                                              "FSet_SDO_Server_Access"}));
  EXPECT_EQ(Messages.Count(), 0u);
}

} // namespace
