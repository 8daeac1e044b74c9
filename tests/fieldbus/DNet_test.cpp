// The DeviceNet network table driven headless: its rules, its file and its layout.
#include "TableWindowCases.h"
#include "fieldbus/DeviceNetLayouts.h"
#include "fieldbus/UDNet.h"
#include "support/LoadedTable.h"

namespace {

// Binds the table-window harness to the DeviceNet network form. File names the file that the
// harness saves and then reloads.
class DNet : public TTableWindowTest<TFDNet> {
protected:
  const std::string& File() const override { return FileName_DNETM_Net; }
};

// This row passes every rule. Each case below replaces single cells of it by column number: 1 is
// the ID, 2 the input bytes, 3 the output bytes and 4 the mnemonic.
const TCells DNet_Valid = {"1", "10", "20", "m"};

// Each case gives a name, a row index, the cells it overrides and the message expected on OK,
// where an empty message means accepted. IDs 0 to 63 pass, in hex too, while 64 and a blank are
// refused. Byte counts pass up to 65535 and refuse 65536 or empty.
const TRuleCase DNet_Cases[] = {
    {"ID 63", 0, {{1, "63"}}, ""},
    {"ID 0x3F", 0, {{1, "0x3F"}}, ""},
    {"ID 0", 0, {{1, "0"}}, ""},
    {"ID 64", 0, {{1, "64"}}, "Error in row 1!! ID must be 0 or 63"},
    {"ID of one blank", 0, {{1, " "}}, "Error in row 1!! ID must be 0 or 63"},
    {"Num Byte In 65535", 0, {{2, "65535"}}, ""},
    {"Num Byte In 65536", 0, {{2, "65536"}}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
    {"Num Byte Out empty", 0, {{3, ""}}, "Error in row 1!! Number Byte OUT must be 0 or 65535"},
    {"Mnemonic free", 0, {{4, ""}}, ""},
};

TEST_F(DNet, Rules) {
  Run_Cases(DNet_Cases, DNet_Valid);
}

// Every row takes part in the check, down to the last. The error for the last row names row 64.
TEST_F(DNet, EveryRowUpToTheLastIsCheckedAndEqualIDsAreSaved) {
  Show();
  for (int r = 1; r < DNet_Rows; ++r)
    Put(Form->ASG, r, DNet_Valid);
  // Only three cells are given, and ID 100 is out of range.
  Put(Form->ASG, DNet_Rows, {"100", "0", "0"});
  EXPECT_EQ(OK(1), TCells{"Error in row 64!! ID must be 0 or 63"});
  Put(Form->ASG, DNet_Rows, DNet_Valid);
  ASSERT_EQ(OK(), TCells{});
  const TTableLoad saved = Saved();
  ASSERT_EQ(Loaded_Section(saved, 0).Rows(), DNet_Rows);
  // Index 63 of the loaded section is the last row. It holds ID 1 like all the others, so repeated
  // IDs pass and are saved.
  EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, 0), 63, DNet_Col_ID), "1");
}

TEST_F(DNet, AShorterSaveShowsEmptyRowsAndAMissingAttributeIsAnEmptyCell) {
  Dir.Write("DNETM_Net.xml", "<DNET_Net><row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"a\"/>"
                             "<row ID=\"2\" NB_IN=\"2\" Mnemonic=\"b\"/>"
                             "<row ID=\"3\" NB_IN=\"3\" NB_OUT=\"3\" Mnemonic=\"c\"/></DNET_Net>");
  {
    TMessageResponder none;
    Show();
    EXPECT_EQ(none.Count(), 0u) << "no warning for a missing attribute";
  }
  // Row 2 has no NB_OUT attribute, so its cell is empty while the rest of the row loads.
  EXPECT_EQ(Form->ASG->Cells(DNet_Col_NB_OUT, 2), "");
  EXPECT_EQ(Form->ASG->Cells(DNet_Col_Mnemonic, 2), "b");
  Form->ASG->SetRow(2);
  // The selection stays on row 2. The second delete therefore removes the former row 3, which
  // moved up after the first delete.
  for (int i = 0; i < 2; ++i) {
    TMessageResponder messages({mrYes});
    Form->Btn_DelRow->Click();
    EXPECT_EQ(messages.Texts(), TCells{"Are you sure to delete the Row number 2"});
  }
  ASSERT_EQ(OK(), TCells{});
  EXPECT_EQ(Dir.Read("DNETM_Net.xml"), Golden("DNETM_Net.xml", Dir.Read("DNETM_Net.xml")));
  // After the reload only row 1 holds data. Column 0 of the rows below still carries the row
  // number.
  Show();
  EXPECT_EQ(Form->ASG->Cells(DNet_Col_ID, 1), "1");
  for (int c = 1; c <= 4; ++c)
    EXPECT_EQ(Form->ASG->Cells(c, 2), "") << c;
  EXPECT_EQ(Form->ASG->Cells(0, 2), "2");
}

TEST_F(DNet, LayoutAndTexts) {
  EXPECT_EQ(Form->ClientWidth(), DNet_Client_Width);
  EXPECT_EQ(Form->Caption(), "DeviceNet Network");
  Show();
  // RowCount is the data rows plus the header row.
  EXPECT_EQ(Form->ASG->RowCount(), DNet_Rows + 1);
  EXPECT_EQ(Form->ASG->DefaultRowHeight(), 21);
  EXPECT_FALSE(Form->ASG->Options() & goColSizing) << "fixed widths";
  EXPECT_EQ(Form->ASG->Cells(1, 0), "ID Slave");
  EXPECT_EQ(Form->Hint_DeviceNet,
            (TCells{"Insert the ID of DeviceNet Slave", "Insert the Input Number of Bytes of DeviceNet Slave",
                    "Insert the Output Number of Bytes of DeviceNet Slave",
                    "Insert a description of DeviceNet Slave"}));
}

} // namespace
