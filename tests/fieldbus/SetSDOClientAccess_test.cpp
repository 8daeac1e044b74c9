// The CANopen SDO client window driven headless: its rules, row tools and texts.
#include "CANopenWindowFixture.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/USet_SDO_Client_Access.h"
#include "support/LoadedTable.h"

namespace {

// Read row: Device ID, Index, SubIndex, N Byte, Poll Time, Add Byte1 to Byte4, Mnemonic. Write
// row: the same up to Poll Time, then On Change in column 6, so the address bytes are columns 7 to
// 10 and the Mnemonic is column 11.
const TCells Valid[2] = {
    {"1", "0x2000", "0", "1", "100", "0", "", "", "", "r"},
    {"1", "0x2000", "0", "1", "100", "N", "0", "", "", "", "w"},
};

class SetSDOClientAccess : public TCANopenWindowTest<TFSet_SDO_Client_Access> {
protected:
  // Only File() is set: the shared base reads and writes this window's table file through it.
  const std::string& File() const override { return FileName_SDO_Client_CANopen; }
};

const std::string Rd = "Error row 1!! [SDO Read] ";
const std::string Wr = "Error row 1!! [SDO Write] ";

// Worked cases: 0x7F is 127 and passes; 65535 is 0xFFFF, the top Index; N Byte 1 checks only Add
// Byte1, so "x", -1 and 99999 in the others are ignored; N Byte 2 checks Byte2 but not Byte3; Poll
// Time 0 passes only in write.
const TRuleCase Rule_Cases[] = {
    {"ID Device 0", 0, {{1, "0"}}, Rd + "Device ID must be between 1 and 127"},
    {"ID Device 127", 0, {{1, "127"}}, ""},
    {"ID Device 0x7F", 0, {{1, "0x7F"}}, ""},
    {"ID Device 128 in write", 1, {{1, "128"}}, Wr + "Device ID must be between 1 and 127"},
    {"Index 0x0FFF", 0, {{2, "0x0FFF"}}, Rd + "Index must be between 0x1000 and 0xFFFF"},
    {"Index 0x1000", 0, {{2, "0x1000"}}, ""},
    {"Index 65535", 0, {{2, "65535"}}, ""},
    {"Index 65536 in write", 1, {{2, "65536"}}, Wr + "Index must be between 0x1000 and 0xFFFF"},
    {"SubIndex 256", 0, {{3, "256"}}, Rd + "SubIndex must be between 0x00 and 0xFF"},
    {"N Byte 3", 0, {{4, "3"}}, Rd + "N Byte must be 1 or 2 or 4"},
    {"N Byte 0 in write", 1, {{4, "0"}}, Wr + "N Byte must be 1 or 2 or 4"},
    {"Poll Time 0 in read", 0, {{5, "0"}}, Rd + "Poll Time must be between 1 and 100000000"},
    {"Poll Time 0 in write", 1, {{5, "0"}}, ""},
    {"Poll Time 100000001 in write", 1, {{5, "100000001"}}, Wr + "Poll Time must be between 0 and 100000000"},
    {"N Byte 1 checks Add Byte1 only", 0, {{6, "1499"}, {7, "x"}, {8, "-1"}, {9, "99999"}}, ""},
    {"N Byte 1 with Add Byte1 1500", 0, {{6, "1500"}}, Rd + "Address Byte1 must be between 0 and 1499"},
    {"N Byte 2 checks Add Byte2", 0, {{4, "2"}, {7, ""}}, Rd + "Address Byte2 must be between 0 and 1499"},
    {"N Byte 2 leaves Add Byte3", 0, {{4, "2"}, {7, "5"}, {8, "x"}}, ""},
    {"N Byte 4 checks Add Byte4",
     0,
     {{4, "4"}, {7, "1"}, {8, "2"}},
     Rd + "Address Byte4 must be between 0 and 1499"},
    {"N Byte 4 in read", 0, {{4, "4"}, {7, "1"}, {8, "2"}, {9, "3"}}, ""},
    {"write N Byte 2 with Add Byte2 1500",
     1,
     {{4, "2"}, {8, "1500"}},
     Wr + "Address Byte2 must be between 0 and 1499"},
    {"write N Byte 4", 1, {{4, "4"}, {8, "1"}, {9, "2"}, {10, "1499"}}, ""},
    {"On Change not checked", 1, {{6, ""}}, ""},
};

TEST_F(SetSDOClientAccess, RulesOfBothTables) {
  Run_Rule_Cases(Rule_Cases, Valid);
}

// The read table is checked first: the write table's bad Device ID is reported only after the read
// row is valid.
TEST_F(SetSDOClientAccess, WriteErrorsOnlyAfterAValidReadTable) {
  Show();
  TCells bad_read = Valid[0], bad_write = Valid[1];
  bad_read[0] = "0";
  bad_write[0] = "0";
  Put(Form->sga, 1, bad_read);
  Put(Form->sgb, 1, bad_write);
  EXPECT_EQ(OK(1), TCells{Rd + "Device ID must be between 1 and 127"});
  Put(Form->sga, 1, Valid[0]);
  EXPECT_EQ(OK(1), TCells{Wr + "Device ID must be between 1 and 127"});
  Put(Form->sgb, 1, Valid[1]);
  EXPECT_EQ(OK(), TCells{});
  const TTableLoad saved = Saved();
  // Section 1 is the write table, and column 6 is On Change, saved as typed.
  EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, 1), 0, 6), "N");
}

TEST_F(SetSDOClientAccess, RowToolsAndTexts) {
  EXPECT_EQ(Form->Caption(), "Set SDO Client Access");
  EXPECT_EQ(Form->ClientWidth(), SDO_Client_Client_Width);
  EXPECT_EQ(Form->TS_SDO_Write->Caption(), "SDO Write");
  Show();
  // One header row plus SDO_Client_Rows data rows.
  EXPECT_EQ(Form->sga->RowCount(), SDO_Client_Rows + 1);
  EXPECT_EQ(Form->sgb->Cells(6, 0), "On Change");
  EXPECT_EQ(Form->Hint_SDO_Client_Write[6],
            "Insert the position of array where put the byte 1 of CANopen SDO Request");

  Put(Form->sga, 2, Valid[0]);
  Form->sga->SetRow(2);
  Form->Btn_CopyRow->Click();
  Form->PageControl1->SetActivePage(Form->TS_SDO_Write);
  Form->sgb->SetRow(1);
  {
    TMessageResponder messages({mrOk});
    // The copy came from the read table, so pasting into the write table is refused.
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), TCells{"Error!!! Copy a valid row before Paste it"});
  }
  // A copy in this grid pastes here.
  Put(Form->sgb, 3, Valid[1]);
  Form->sgb->SetRow(3);
  Form->Btn_CopyRow->Click();
  Form->sgb->SetRow(1);
  Form->Btn_PasteRow->Click();
  // A copy taken in the write grid pastes there; column 11 is the write Mnemonic.
  EXPECT_EQ(Form->sgb->Cells(11, 1), "w");

  Put(Form->sgb, SDO_Client_Rows, Valid[1]);
  Form->sgb->SetRow(SDO_Client_Rows);
  {
    TMessageResponder messages({mrYes});
    Form->Btn_DelRow->Click();
    // The last row is 256 in the message, which counts rows from 1.
    EXPECT_EQ(messages.Texts(), TCells{"Are you sure to delete the Row number 256"});
  }
  EXPECT_EQ(Form->sgb->Cells(1, SDO_Client_Rows), "");
  // Deleting the last row empties its cells but keeps its row number in column 0.
  EXPECT_EQ(Form->sgb->Cells(0, SDO_Client_Rows), "256");
}

} // namespace
