// The EtherNet/IP scanner table: the rules of its rows, the byte totals, where the table ends, the
// values a row lacks in the file, and a connection taken from an EDS file.
#include "TableWindowFixture.h"

#include "building_industrial/EtherNetIPLayout.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "building_industrial/UEtherNetIP_Master_Access.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"

namespace {

// Holds its own EDS form and points the global FEtherNEtIP_EDS at it, so the import test drives
// this instance's modal; the form is released before the base TearDown.
class EtherNetIPTest : public TTableWindowTest<TFEtherNetIP_Master_Access> {
protected:
  void SetUp() override {
    TTableWindowTest::SetUp();
    Eds.reset(NewForm<TFEtherNEtIP_EDS>(nullptr));
    FEtherNEtIP_EDS = Eds.get();
  }
  void TearDown() override {
    Eds.reset();
    TTableWindowTest::TearDown();
  }
  // Fills all thirteen columns of a row with values that pass every rule. Input and output default
  // to 10 bytes each, which keeps the byte totals far below their limit.
  void Valid_Row(int row, const std::string& ip, const std::string& in = "10",
                 const std::string& out = "10") {
    Put(0, row,
        {{EIP_Col_Enable, "Y"},
         {EIP_Col_IP, ip},
         {EIP_Col_Start_Input, "0"},
         {EIP_Col_Num_Input, in},
         {EIP_Col_Start_Output, "0"},
         {EIP_Col_Num_Output, out},
         {EIP_Col_Time_Poll, "100"},
         {EIP_Col_Instance_TO, "1"},
         {EIP_Col_Point_TO, "100"},
         {EIP_Col_Instance_OT, "1"},
         {EIP_Col_Point_OT, "101"},
         {EIP_Col_Header_TO, "Default"},
         {EIP_Col_Header_OT, "4"}});
  }
  TOwned<TFEtherNEtIP_EDS> Eds;
};

struct TEipCase {
  std::vector<std::pair<int, std::string>> Cells;
  std::string Message;
};

// Each case starts from a valid row 1, overwrites only the listed cells and expects the exact
// message, empty meaning the row passes. "Default" is matched whatever its case or surrounding
// blanks; "8" is out of range because headers stop at 7. Enable "n" skips every other check of the
// row, while "y" counts as enabled.
TEST_F(EtherNetIPTest, TheRulesOfARow) {
  const TEipCase cases[] = {
      {{}, ""},
      {{{EIP_Col_Header_TO, "default"}}, ""},
      {{{EIP_Col_Header_TO, " Default "}}, ""},
      {{{EIP_Col_Header_TO, "DEFAULT"}}, ""},
      {{{EIP_Col_Header_TO, "7"}}, ""},
      {{{EIP_Col_Header_TO, "8"}},
       "Error row 1!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
      {{{EIP_Col_Header_OT, "x"}},
       "Error row 1!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
      {{{EIP_Col_IP, "1.2.3"}},
       "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {{{EIP_Col_Start_Input, "-1"}}, "Error row 1!! Start Input must be major or equal to 0"},
      {{{EIP_Col_Num_Output, "65536"}}, "Error row 1!! Num Output must be major or equal to 0"},
      {{{EIP_Col_Time_Poll, "0"}}, "Error row 1!! Poll Time must be between 1 and 100000000"},
      {{{EIP_Col_Instance_TO, ""}},
       "Error row 1!! Instance T > O must be between 0 and 65535. Default Value 1"},
      {{{EIP_Col_Point_OT, "70000"}},
       "Error row 1!! Connection Point O > T must be between 0 and 65535. Default Value 101"},
      {{{EIP_Col_Enable, "n"}, {EIP_Col_Time_Poll, "0"}}, ""},
      {{{EIP_Col_Enable, "y"}, {EIP_Col_Time_Poll, "0"}},
       "Error row 1!! Poll Time must be between 1 and 100000000"},
  };
  for (const auto& c : cases) {
    Show();
    Valid_Row(1, "192.168.1.10");
    for (const auto& [col, text] : c.Cells)
      Form->ACG->SetCells(col, 1, text);
    // The first overwritten value is streamed into the failure so the failing case can be told
    // apart.
    EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati), c.Message)
        << (c.Cells.empty() ? "" : c.Cells[0].second);
  }
}

// Row totals: 1000 + 438 = 1438 input bytes passes, 1000 + 439 = 1439 fails; then 1439 output
// bytes fails on its own. With row 2 disabled its 1439 output bytes are no longer counted and the
// check passes.
TEST_F(EtherNetIPTest, TotalsOfTheRowsChecked) {
  Show();
  Valid_Row(1, "10.0.0.1", "1000", "0");
  Valid_Row(2, "10.0.0.2", "438", "0");
  EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati), "");
  Put(0, 2, {{EIP_Col_Num_Input, "439"}});
  EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati),
            "Error!! The Total Number of Input Bytes must be between 0 and 1438");
  Put(0, 2, {{EIP_Col_Num_Input, "0"}, {EIP_Col_Num_Output, "1439"}});
  EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati),
            "Error!! The Total Number of Output Bytes must be between 0 and 1438");
  // A disabled row counts nothing.
  Put(0, 2, {{EIP_Col_Enable, "N"}});
  EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati), "");
}

// Row 2 is disabled and has no IP address, so the check stops there and never reaches the invalid
// address of row 3.
TEST_F(EtherNetIPTest, ABlankAddressEndsCheckAndWriterEnabledOrNot) {
  Show();
  Valid_Row(1, "10.0.0.1");
  Put(0, 2, {{EIP_Col_Enable, "N"}});
  Valid_Row(3, "bad address");
  EXPECT_EQ(Check(&TFEtherNetIP_Master_Access::Controllo_dati), "");
}

// The file has two rows. Row 1 lacks Enable and shows "N", lacks both headers and shows "Default",
// and keeps numbers it lacks blank. Row 3, beyond the file, shows "Y". The grid holds ten data
// rows plus the header row.
TEST_F(EtherNetIPTest, ARowWithoutEnableShowsN) {
  Dir.Write("EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access><row IP_Address=\"10.0.0.1\"/><row "
                                           "Enable=\"Y\"/></EtherNetIP_Master_Access>");
  TMessageResponder none;
  Show();
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Enable, 1), "N");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Header_TO, 1), "Default");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Header_OT, 1), "Default");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Num_Input, 1), "");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Enable, 3), "Y");
  EXPECT_EQ(Form->ACG->RowCount(), 11);
}

// OK writes each row with its attributes in column order, the empty mnemonic included.
TEST_F(EtherNetIPTest, OkWritesRowsUnderTheRoot) {
  Show();
  Valid_Row(1, "10.0.0.1");
  TMessageResponder none;
  Form->Btn_OKClick(Form->Btn_OK);
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string file = Read(FileName_EtherNetIP_Master_Rules);
  EXPECT_NE(file.find("<EtherNetIP_Master_Access>"), std::string::npos) << file;
  EXPECT_NE(
      file.find(
          "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Start_Input=\"0\" Num_Input=\"10\" Start_Output=\"0\" "
          "Num_Output=\"10\" Time_Poll=\"100\" Instance_T_O=\"1\" Connection_Point_T_O=\"100\" "
          "Instance_O_T=\"1\" Connection_Point_O_T=\"101\" Dim_Header_T_O=\"Default\" "
          "Dim_Header_O_T=\"4\" Mnemonic=\"\" />"),
      std::string::npos)
      << file;
}

// The file dialog handler records each request and answers with the current file name; an empty
// name makes it return false, as a cancelled dialog does.
TEST_F(EtherNetIPTest, ImportTakesTheSelectedConnectionIntoTheFirstFreeRow) {
  const std::string eds = Dir.Write("slave.eds", "[Connection Manager]\r\n"
                                                 "Connection1 = 0x04010002, 0x0000030F, , , , , , , , , , , "
                                                 "\"A\", \"\", \"20 04 24 05 2C 65 24 06 2C 64\";\r\n");
  std::string answer = eds;
  std::vector<TFileDialogRequest> asked;
  const TFileDialogHandler previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
    asked.push_back(r);
    r.FileName = answer;
    return !answer.empty();
  });
  Show();
  Valid_Row(1, "10.0.0.1");
  // Row 2 has no IP address but a filled Instance T > O, so it counts as taken; row 3 has only a
  // mnemonic and receives the import.
  Put(0, 2, {{EIP_Col_Instance_TO, "9"}, {EIP_Col_Mnemonic, "kept"}});
  Put(0, 3, {{EIP_Col_Mnemonic, "target"}});
  Headless::OnNextModal([](TForm& f) { Headless::Click(f, "Btn_OK"); });
  Form->Btn_Import_EDSClick(Form->Btn_Import_EDS);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Filter, "EtherNet/IP EDS (*.eds)|*.eds");
  // The imported connection fills only the instance, point and header cells of row 3; its mnemonic
  // stays and its IP address stays blank.
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Instance_OT, 3), "5");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Point_OT, 3), "101");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Instance_TO, 3), "6");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Point_TO, 3), "100");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Header_TO, 3), "Default");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Header_OT, 3), "3");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_Mnemonic, 3), "target");
  EXPECT_EQ(Form->ACG->Cells(EIP_Col_IP, 3), "");

  // No free row: nothing changes.
  for (int row = 1; row <= 10; ++row)
    Put(0, row, {{EIP_Col_Instance_TO, "9"}});
  Headless::OnNextModal([](TForm& f) { Headless::Click(f, "Btn_OK"); });
  Form->Btn_Import_EDSClick(Form->Btn_Import_EDS);
  for (int row = 1; row <= 10; ++row)
    EXPECT_EQ(Form->ACG->Cells(EIP_Col_Instance_TO, row), "9");
  // Cancel in the file dialog: no window.
  answer.clear();
  Form->Btn_Import_EDSClick(Form->Btn_Import_EDS);
  // Restores the handler that was in place before this test.
  SetFileDialogHandler(previous);
}

// Blanks around items are accepted. A well-formed path with fewer items than Count answers 2,
// while an empty item, a three-digit item, non-hex text or the empty string answers 1;
// "20,04,24,01" with Count 4 answers 0.
TEST(EtherNetIPDataPath, ItemsAndCount) {
  const struct {
    const char* Path;
    int Count, Expected;
  } cases[] = {{"20,04,24,01", 4, 0}, {"20, 04 ,24", 4, 2}, {"20,,24", 2, 1},
               {"20,1FF", 2, 1},      {"zz", 1, 1},         {"", 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(Err_Check_Data_Path(c.Path, c.Count), c.Expected) << c.Path;
}

} // namespace
