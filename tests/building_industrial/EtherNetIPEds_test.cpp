// The EDS import window shown as the scanner table shows it: the connections of a data sheet in
// the list, and a sheet without any closed after 10 ms of the program clock with text 4215.
#include "app/ProgramWindowFixture.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "platform/ui/Headless.h"
#include "support/FakeTimers.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh EDS form, created after the base SetUp and released before the base
// TearDown, so the form never outlives the program window fixture it was built under.
class EtherNetIPEdsTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFEtherNEtIP_EDS>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Row 0 of the grid is the header row, so Row(1) is the first listed connection; only the first
  // nine columns are read, as many as the expected vectors hold.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int c = 0; c < 9; ++c)
      cells.push_back(Form->ACG->Cells(c, row));
    return cells;
  }
  TFakeTimers Timers{1000};
  TOwned<TFEtherNEtIP_EDS> Form;
};

// The sheet has three entries but the list shows two: the entry labelled "Bad" is left out, and
// the "Listen" entry is shown in row 2 under the name "Connection2", so the name column follows
// list position, not the key in the file.
TEST_F(EtherNetIPEdsTest, TheConnectionsOfTheSheetFillTheList) {
  Form->EDS_FileName = Dir.Write("slave.eds", "[Connection Manager]\r\n"
                                              "Connection1 = 0x04010002, 0x44640405, , , , , , , , , , , "
                                              "\"Owner\", \"Help\", \"20 04 24 01 2C 65 2C 64\";\r\n"
                                              "Connection2 = 0x04010002, 0x0000030F, , , , , , , , , , , "
                                              "\"Bad\", \"\", \"21 04 24 01 2C 65 2C 64\";\r\n"
                                              "Connection3 = 0x04010002, 0x0000430F, , , , , , , , , , , "
                                              "\"Listen\", \"\", \"20 04 25 00 96 01 2C 96 2C 64\";\r\n");
  int result = mrNone;
  // The checks run while the modal loop is open. SetRow(2) picks the second listed connection
  // before OK, so Selected_Connection must return the "Listen" entry with InstanceTO 406 after
  // ShowModal returns mrOk.
  Headless::OnNextModal([&](TForm& f) {
    EXPECT_EQ(Form->ACG->RowCount(), 3);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Connection1", "\"Owner\"", "\"Help\"", "1", "101", "1",
                                                "100", "Default", "Default"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Connection2", "\"Listen\"", "\"\"", "406", "150", "406",
                                                "100", "3", "4"}));
    Form->ACG->SetRow(2);
    Headless::Click(f, "Btn_OK");
  });
  result = Form->ShowModal();
  EXPECT_EQ(result, mrOk);
  ASSERT_NE(Form->Selected_Connection(), nullptr);
  EXPECT_EQ(Form->Selected_Connection()->InstanceTO, 406);
}

TEST_F(EtherNetIPEdsTest, NoConnectionClosesAfterTenMillisecondsWithTheMessage) {
  // An empty content means a file that is never written. A sheet with no connection section and a
  // missing file must both end the same way.
  for (const std::string& content : {std::string("[Params]\r\n"), std::string()}) {
    Form->EDS_FileName = content.empty() ? Dir.File("missing.eds") : Dir.Write("none.eds", content);
    TMessageResponder answers{mrOk};
    bool early = false;
    Headless::OnNextModal([&](TForm&) {
      // At 9 ms no message may have been shown yet; the single extra millisecond must bring
      // exactly one message and end the modal with mrCancel.
      Timers.Advance(9);
      early = answers.Count() != 0;
      Timers.Advance(1);
    });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_FALSE(early);
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(answers.Last().Text, "Error!! No Valid Connection found");
    EXPECT_FALSE(Form->TClose->Enabled());
    EXPECT_EQ(Form->Selected_Connection(), nullptr);
  }
}

// DecodeConnStr answers an empty string for both inputs; only the well-formed one is appended to
// List_Conn, with ConnIndex 1 and ConnPointOT 150.
TEST_F(EtherNetIPEdsTest, DecodeConnStrAppendsValidEntriesAndAnswersEmpty) {
  EXPECT_EQ(
      Form->DecodeConnStr("0x04010002, 0x44640405, , , , , , , , , , , \"a\", \"b\", \"20 04 2C 96 2C 64\";"),
      "");
  EXPECT_EQ(Form->DecodeConnStr("garbage"), "");
  ASSERT_EQ(Form->List_Conn.size(), 1u);
  EXPECT_EQ(Form->List_Conn[0].ConnIndex, 1);
  EXPECT_EQ(Form->List_Conn[0].ConnPointOT, 150);
}

// Reads layout and texts without showing the form: header texts of the first and last grid
// columns, a client width of 1150 and the SW_Code label.
TEST_F(EtherNetIPEdsTest, Texts) {
  EXPECT_EQ(Form->ACG->Columns().Items(0)->Header(), "Connection");
  EXPECT_EQ(Form->ACG->Columns().Items(8)->Header(), "Dim Header T > O");
  EXPECT_EQ(Form->ClientWidth(), 1150);
  EXPECT_EQ(Form->L_SW_Code->Caption(), SW_Code);
}

} // namespace
