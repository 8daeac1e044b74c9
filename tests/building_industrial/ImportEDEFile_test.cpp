// The EDE import dialog driven headless: its list, the user's choices and the address check.
#include "app/ProgramWindowFixture.h"
#include "building_industrial/UImportEDEFile.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

namespace {

// Two header lines start with '#', then four objects. The k3 line is left out of the list, and
// k4's lowercase "n" is shown as "N".
const char* const Ede = "# mandatory;mandatory\r\n# keyname\r\n"
                        "k1;9;Temp;0;1;Outdoor;;;;N;;;;;62;\r\n"
                        "k2;9;Pump;3;2;Running;;;;Y;;;;;;\r\n"
                        "k3;9;Door;30;3;Skipped;;;;N;;;;;;\r\n"
                        "k4;9;Level;2;4;Tank;;;;n;;;;;;\r\n";

class ImportEDEFile : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Dialog.reset(NewForm<TFImportEDEFile>(nullptr));
    // The file is set before any ShowModal, so the dialog reads it when shown.
    Dialog->EDE_File = Dir.Write("device.csv", Ede);
  }
  void TearDown() override {
    Dialog.reset();
    TProgramWindowTest::TearDown();
  }
  // Clicks the check box of a cell as the user does.
  void Click_Cell(int col, int row) {
    TProColumnGrid& g = *Dialog->ACG;
    const TRect r = g.CellRect(col, row);
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Headless::MouseDown(g, at);
    Headless::MouseUp(g, at);
  }
  TOwned<TFImportEDEFile> Dialog;
};

TEST_F(ImportEDEFile, ListsTheKeptObjectsWithTheirStartingChoices) {
  // Row 0 is the header row, so three kept objects give four rows; the columns hold the list
  // index, the import, read and write choices, then fields taken from the file.
  Headless::OnNextModal([&](TForm& form) {
    TProColumnGrid& g = *Dialog->ACG;
    ASSERT_EQ(g.RowCount(), 4);
    const char* rows[3][9] = {{"1", "Y", "Y", "N", "Temp", "0", "1", "Outdoor", "N"},
                              {"2", "Y", "Y", "Y", "Pump", "3", "2", "Running", "Y"},
                              {"3", "Y", "Y", "N", "Level", "2", "4", "Tank", "N"}};
    for (int r = 1; r <= 3; ++r)
      for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g.Cells(c, r), rows[r - 1][c]) << c << "," << r;
    EXPECT_EQ(g.Cells(5, 0), "Object Type");
    Headless::Click(form, "Btn_Cancel");
  });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Dialog->Caption(), "Import BACnet EDE File");
}

// Row 1 is not commandable, so its write click is refused with one message answered OK and the
// cell stays "N". Row 2 is commandable and its write choice is switched off. The click at column 2
// of row 3 clears that object's read choice.
TEST_F(ImportEDEFile, WriteOnlyForCommandableObjects) {
  TMessageResponder responder({mrOk});
  Headless::OnNextModal([&](TForm& form) {
    Headless::SetText(form, "E_ID_IP", "192.168.1.20");
    Click_Cell(3, 1); // not commandable
    EXPECT_EQ(Dialog->ACG->Cells(3, 1), "N");
    Click_Cell(3, 2); // commandable: may be switched off
    Click_Cell(2, 3);
    Headless::Click(form, "Btn_OK");
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  ASSERT_EQ(responder.Texts(), std::vector<std::string>{"Error line 1!! The Variable is only in read"});
  EXPECT_FALSE(Dialog->List_EDE_Var[0].write);
  EXPECT_FALSE(Dialog->List_EDE_Var[1].write);
  EXPECT_FALSE(Dialog->List_EDE_Var[2].read);
}

// Unselecting all clears the import column and every object's import flag; OK still closes with
// nothing selected.
TEST_F(ImportEDEFile, SelectAllAndUnselectAll) {
  Headless::OnNextModal([&](TForm& form) {
    Headless::Click(form, "Btn_Unselect_All");
    EXPECT_EQ(Dialog->ACG->Cells(1, 3), "N");
    for (const TBACnet_Var& v : Dialog->List_EDE_Var)
      EXPECT_FALSE(v.import);
    Headless::Click(form, "Btn_Select_All");
    EXPECT_TRUE(Dialog->List_EDE_Var[1].import);
    Headless::Click(form, "Btn_Unselect_All");
    Headless::SetText(form, "E_ID_IP", "1.2.3.4");
    Headless::Click(form, "Btn_OK");
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
}

// Mode 0 checks an IP address, mode 1 a slave ID from 0 to 254, mode 2 nothing. A refused OK
// leaves ModalResult at mrNone, so the handler clicks Cancel to end the modal; one OK answer is
// queued only when a message is expected.
TEST_F(ImportEDEFile, TheAddressIsCheckedByTheMode) {
  struct TCase {
    int Mode;
    const char* Address;
    std::string Message; // empty: accepted
  } cases[] = {
      {0, "192.168.0.300", "Error!! IP Address is not correct"},
      {0, "", "Error!! IP Address is not correct"},
      {0, "10.0.0.1", ""},
      {1, "255", "Error!! Slave ID must be between 0 and 254"},
      {1, "254", ""},
      {2, "anything", ""},
  };
  for (const TCase& c : cases) {
    Dialog->App_BACnet_Type = c.Mode;
    TMessageResponder responder;
    if (!c.Message.empty()) responder.Answer(mrOk);
    Headless::OnNextModal([&](TForm& form) {
      Headless::SetText(form, "E_ID_IP", c.Address);
      Headless::Click(form, "Btn_OK");
      if (Dialog->ModalResult() == mrNone) Headless::Click(form, "Btn_Cancel");
    });
    EXPECT_EQ(Dialog->ShowModal(), c.Message.empty() ? mrOk : mrCancel) << c.Address;
    EXPECT_EQ(responder.Texts(), c.Message.empty() ? std::vector<std::string>{} : std::vector{c.Message});
  }
}

// Without the '#' header no object is read: the grid keeps one blank row under the header and the
// list stays empty.
TEST_F(ImportEDEFile, AFileWithoutHeaderGivesAnEmptyList) {
  Dialog->EDE_File = Dir.Write("plain.csv", "k;1;A;0;0\r\n");
  Headless::OnNextModal([&](TForm& form) {
    EXPECT_EQ(Dialog->ACG->RowCount(), 2);
    EXPECT_EQ(Dialog->ACG->Cells(4, 1), "");
    Headless::SetText(form, "E_ID_IP", "1.2.3.4");
    Headless::Click(form, "Btn_OK");
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(Dialog->List_EDE_Var.empty());
}

} // namespace
