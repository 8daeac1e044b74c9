// The CAN receive and transmit frame windows driven headless: their rules, files, defaults of older
// rows, row tools and header hints.
#include "TableWindowCases.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/UReceiveCAN.h"
#include "fieldbus/UTransmitCAN.h"
#include "platform/ui/Headless.h"
#include "support/LoadedTable.h"

namespace {

// Each fixture names the saved file through File(), which the shared table-window helpers use.
class ReceiveCAN : public TTableWindowTest<TFReceiveCAN> {
protected:
  const std::string& File() const override { return FileName_CAN_Rec_Frames; }
};

class TransmitCAN : public TTableWindowTest<TFTransmitCAN> {
protected:
  const std::string& File() const override { return FileName_CAN_Send_Frames; }
};

// A11 and B29 hold the two Type texts exactly as the Type column shows them.
const std::string A11(CAN_Type_11_Bits), B29(CAN_Type_29_Bits);

// Enable, CobID, Type, Dimension, TimeOut, Byte1..Byte8, Mnemonic.
const TCells Receive_Valid = {"Y", "0x181", A11, "2", "100", "0", "1", "", "", "", "", "", "", "m"};

// Columns are 1 Enable, 2 CobID, 3 Type, 4 Dimension, 5 TimeOut, 6 to 13 Byte1 to Byte8, and 14
// Mnemonic. An 11-bit CobID takes decimal, 0x or $ forms up to 2047. A 29-bit CobID, or an empty
// Type, allows up to 0x1FFFFFFF. Bytes are checked only up to Dimension: with Dimension 2, a Byte3
// of 5000 passes. A disabled row is saved unchecked, while a lowercase "y" enables it.
const TRuleCase Receive_Cases[] = {
    {"CobID 2047", 0, {{2, "2047"}}, ""},
    {"CobID 0x7FF", 0, {{2, "0x7FF"}}, ""},
    {"CobID $7FF", 0, {{2, "$7FF"}}, ""},
    {"CobID 2048 in 11 bits", 0, {{2, "2048"}}, "Error row 1!! CobID must be between 0 and 2047"},
    {"CobID 0x1FFFFFFF in 29 bits", 0, {{3, B29}, {2, "0x1FFFFFFF"}}, ""},
    {"CobID 0x20000000 in 29 bits",
     0,
     {{3, B29}, {2, "0x20000000"}},
     "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {"empty Type is 29 bits", 0, {{3, ""}, {2, "0x1FFFFFFF"}}, ""},
    {"empty Type, 0x20000000",
     0,
     {{3, ""}, {2, "0x20000000"}},
     "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {"disabled row with bad values is saved", 0, {{1, "N"}, {2, "99999"}, {4, "0"}}, ""},
    {"y enables", 0, {{1, "y"}, {2, "2048"}}, "Error row 1!! CobID must be between 0 and 2047"},
    {"Dimension 9", 0, {{4, "9"}}, "Error row 1!! Dimension must be between 1 and 8"},
    {"Byte3 beyond Dimension 2 not checked", 0, {{8, "5000"}}, ""},
    {"Byte2 2000", 0, {{7, "2000"}}, "Error row 1!! Byte2 must be between 0 and 1999 or None"},
    {"Byte1 empty and Byte2 None", 0, {{6, ""}, {7, "None"}}, ""},
    {"Byte8 of 8 bytes", 0, {{4, "8"}, {13, "x"}}, "Error row 1!! Byte8 must be between 0 and 1999 or None"},
    {"TimeOut 100000000", 0, {{5, "100000000"}}, ""},
    {"TimeOut 100000001",
     0,
     {{5, "100000001"}},
     "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
};

TEST_F(ReceiveCAN, Rules) {
  Run_Cases(Receive_Cases, Receive_Valid);
}

// OK on an empty table shows nothing and writes a self-closing root followed by the SW_VERSION
// comment.
TEST_F(ReceiveCAN, EmptyTableSavesABareRootAndRowsBelowABlankCobIDAreNotChecked) {
  Show();
  EXPECT_EQ(OK(), TCells{});
  const std::string text = Dir.Read("CAN_Rec_Frames.xml");
  EXPECT_EQ(text.rfind("<Receive_Frames />", 0), 0u) << text;
  EXPECT_NE(text.find("<!--SW_VERSION = 1.000-->"), std::string::npos);

  Show();
  Put(Form->ACG_CAN_Receive, 1, Receive_Valid);
  // Row 3 has a CobID of 99999 and row 2 is blank. Controllo_dati passes without a message because
  // the blank CobID in row 2 ends the table before row 3.
  Put(Form->ACG_CAN_Receive, 3, {"Y", "99999", A11, "0"});
  {
    TMessageResponder none;
    EXPECT_TRUE(Form->Controllo_dati()) << "the table ends at row 2";
  }
  // The used row below the gap is refused rather than dropped; the file stays as it was.
  EXPECT_EQ(OK(1), TCells{"Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"});
  EXPECT_EQ(Dir.Read("CAN_Rec_Frames.xml"), text);
  Show();
  // The next showing reloads the unchanged file, so row 3's typed values are gone.
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_CobID, 3), "") << "gone at the next showing";
}

// Neither the root nor the second element is named as the window writes them, yet both load by
// position.
TEST_F(ReceiveCAN, MissingAttributesAndLongOrDamagedFiles) {
  Dir.Write("CAN_Rec_Frames.xml",
            "<Any><row COBID=\"5\" Dim=\"1\" Byte1=\"\"/><x Enable=\"N\" TimeOut=\"\"/></Any>");
  Show();
  // A missing Enable loads "Y", a missing TimeOut loads "0", and a missing CAN_Type loads "".
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_Enable, 1), "Y");
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Rec_Col_TimeOut, 1), "0");
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_Type, 1), "");
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_Enable, 2), "N");
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Rec_Col_TimeOut, 2), "") << "present and empty stays empty";
  // Row 3 has no file row, yet it still comes enabled.
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_Enable, 3), "Y") << "reset rows are enabled";

  // One row more than the grid holds gives exactly one warning naming 512. The last grid row,
  // CAN_Rows, holds COBID 512 because row i carries i.
  std::string rows;
  for (int i = 0; i < CAN_Rows + 1; ++i)
    rows += "<row COBID=\"" + std::to_string(i + 1) + "\"/>";
  Dir.Write("CAN_Rec_Frames.xml", "<Receive_Frames>" + rows + "</Receive_Frames>");
  {
    TMessageResponder messages({mrOk});
    Show();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_NE(messages.Last().Text.find("holds more rows than the table can show (512)"), std::string::npos);
  }
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_CobID, CAN_Rows), "512");

  // A truncated file gives one error and leaves the grid empty. Showing the window does not
  // rewrite the file.
  Dir.Write("CAN_Rec_Frames.xml", "<Receive_Frames><row");
  {
    TMessageResponder messages({mrOk});
    Show();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().Text.rfind("Error!!! The file ", 0), 0u);
  }
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_CobID, 1), "");
  EXPECT_EQ(Dir.Read("CAN_Rec_Frames.xml"), "<Receive_Frames><row");
}

TEST_F(ReceiveCAN, GoldenFileReadsBackAsShown) {
  Show();
  Put(Form->ACG_CAN_Receive, 1, Receive_Valid);
  // Row 2 combines several edge cases: disabled, a $ hex 29-bit maximum, Dimension 8, None, the
  // 1999 byte limit, and a Mnemonic full of XML special characters. That Mnemonic must read back
  // unchanged.
  Put(Form->ACG_CAN_Receive, 2,
      {"N", "$1FFFFFFF", B29, "8", "0", "None", "1999", "0", "1", "2", "3", "4", "5", "<&\"quoted\">"});
  ASSERT_EQ(OK(), TCells{});
  EXPECT_EQ(Dir.Read("CAN_Rec_Frames.xml"), Golden("CAN_Rec_Frames.xml", Dir.Read("CAN_Rec_Frames.xml")));
  const TTableLoad saved = Saved();
  Show();
  Expect_Shown(Loaded_Section(saved, 0));
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Rec_Col_Mnemonic, 2), "<&\"quoted\">");
}

TEST_F(ReceiveCAN, PasteBeforeCopyAndByteListsRefilledOnShow) {
  // Row_Clipboard already holds 14 cells from another window. This window still refuses to paste
  // because no Copy was made here, and row 1 stays empty.
  Row_Clipboard.assign(14, "x"); // another window copied a row
  Show();
  Form->ACG_CAN_Receive->SetRow(1);
  {
    TMessageResponder messages({mrOk});
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), TCells{"Error!!! Copy a valid row before Paste it"});
  }
  EXPECT_EQ(Form->ACG_CAN_Receive->Cells(CAN_Col_CobID, 1), "");
  // Column Byte1+7 is Byte8. Its list is "None" followed by 0 to 1999, so 2001 items with item
  // 2000 being "1999".
  const TStringList& items = Form->ACG_CAN_Receive->Columns().Items(CAN_Rec_Col_Byte1 + 7)->ComboItems();
  ASSERT_EQ(items.Count(), 2001);
  EXPECT_EQ(items[0], "None");
  EXPECT_EQ(items[2000], "1999");
}

TEST_F(ReceiveCAN, HeaderHintsFollowTheirColumns) {
  EXPECT_EQ(Form->ClientWidth(), ReceiveCAN_Client_Width);
  EXPECT_EQ(Form->Caption(), "Receive CAN Frames Set Access");
  EXPECT_EQ(Form->Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
  Show();
  // There is one hint per column. The three checked follow Lang_Text(3330 + index): TimeOut at 4
  // uses 3334 and Mnemonic at 13 uses 3343.
  ASSERT_EQ(Form->Hint_ReceiveCAN.size(), 14u);
  EXPECT_EQ(Form->Hint_ReceiveCAN[4], Lang_Text(3334)) << "TimeOut";
  EXPECT_EQ(Form->Hint_ReceiveCAN[5], Lang_Text(3335)) << "Byte1";
  EXPECT_EQ(Form->Hint_ReceiveCAN[13], Lang_Text(3343)) << "Mnemonic";
  const TRect header = Form->ACG_CAN_Receive->CellRect(CAN_Rec_Col_TimeOut, 0);
  EXPECT_EQ(
      Headless::HintAt(*Form->ACG_CAN_Receive, {header.Left + 5, header.Top + 5}),
      "Insert the TimeOut in milliseconds of data for each CAN frames, insert 0 do disable the function");
  // A data cell shows no hint, even when it holds text. Only the header row has hints.
  const TRect data = Form->ACG_CAN_Receive->CellRect(CAN_Col_CobID, 1);
  Form->ACG_CAN_Receive->SetCells(CAN_Col_CobID, 1, "123");
  EXPECT_EQ(Headless::HintAt(*Form->ACG_CAN_Receive, {data.Left + 5, data.Top + 5}), "");
}

// Enable, CobID, Type, Dimension, OnChange, OnCMD, OnTimer, Time, Byte1..Byte8, Mnemonic.
const TCells Transmit_Valid = {"Y", "0x201", A11, "1", "Y", "N", "N", "", "0",
                               "",  "",      "",  "",  "",  "",  "",  "t"};

// Columns are 1 Enable, 2 CobID, 3 Type, 4 Dimension, 5 OnChange, 6 OnCMD, 7 OnTimer, 8 Time, 9 to
// 16 Byte1 to Byte8, and 17 Mnemonic. Time is checked only when OnTimer is Y or y: an empty Time
// then fails while 0 passes. Bytes range from 0 to 3399, and a row with no event ticked still
// saves.
const TRuleCase Transmit_Cases[] = {
    {"CobID 0x7FF", 0, {{2, "0x7FF"}}, ""},
    {"CobID 2048", 0, {{2, "2048"}}, "Error row 1!! CobID must be between 0 and 2047"},
    {"29 bits 0x20000000",
     0,
     {{3, B29}, {2, "0x20000000"}},
     "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {"Dimension 0", 0, {{4, "0"}}, "Error row 1!! Dimension must be between 1 and 8"},
    {"no event ticked", 0, {{5, "N"}}, ""},
    {"Time not looked at without OnTimer", 0, {{8, "abc"}}, ""},
    {"OnTimer with Time 0", 0, {{7, "Y"}, {8, "0"}}, ""},
    {"OnTimer with an empty Time",
     0,
     {{7, "Y"}, {8, ""}},
     "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
    {"OnTimer y with Time 100000001",
     0,
     {{7, "y"}, {8, "100000001"}},
     "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
    {"Byte1 3399", 0, {{9, "3399"}}, ""},
    {"Byte1 3400", 0, {{9, "3400"}}, "Error row 1!! Byte1 must be between 0 and 3399 or None"},
    {"Byte2 beyond Dimension 1", 0, {{10, "9999"}}, ""},
    {"disabled", 0, {{1, "N"}, {2, ""}, {4, "x"}}, ""},
};

TEST_F(TransmitCAN, Rules) {
  // A disabled row with no CobID would end the table; give the case one.
  TRuleCase cases[std::size(Transmit_Cases)];
  std::copy(std::begin(Transmit_Cases), std::end(Transmit_Cases), cases);
  // The last entry is the "disabled" case. Passing with 99999, which is out of the 11-bit range,
  // shows that the CobID check is also skipped for disabled rows.
  cases[std::size(cases) - 1].Set[2] = "99999";
  Run_Cases(cases, Transmit_Valid);
}

TEST_F(TransmitCAN, OlderRowsAreCompleted) {
  // Row 1 gets the 11-bit Type, OnChange Y, OnCMD N, OnTimer N and an empty Time. A Time of "0" is
  // filled in only for a missing Time when OnTimer is exactly "Y": row 2 gets it, and row 3 with
  // "y" does not. In row 4 the attributes are present but empty, and they stay as they are.
  Dir.Write("CAN_Send_Frames.xml",
            "<Transmit_Frames>"
            "<row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" "
            "Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"old\"/>"
            "<row COBID=\"2\" OnTimer=\"Y\"/>"
            "<row COBID=\"3\" OnTimer=\"y\"/>"
            "<row COBID=\"4\" CAN_Type=\"\" OnChange=\"N\" OnTimer=\"Y\" Time=\"\"/>"
            "</Transmit_Frames>");
  Show();
  const TProColumnGrid* g = Form->ACG_CAN_Transmit;
  EXPECT_EQ(g->Cells(CAN_Col_Type, 1), A11);
  EXPECT_EQ(g->Cells(CAN_Send_Col_OnChange, 1), "Y");
  EXPECT_EQ(g->Cells(CAN_Send_Col_OnCMD, 1), "N");
  EXPECT_EQ(g->Cells(CAN_Send_Col_OnTimer, 1), "N");
  EXPECT_EQ(g->Cells(CAN_Send_Col_Time, 1), "");
  EXPECT_EQ(g->Cells(CAN_Send_Col_Time, 2), "0") << "a timer row without Time";
  EXPECT_EQ(g->Cells(CAN_Send_Col_Time, 3), "") << "only an OnTimer of exactly Y";
  EXPECT_EQ(g->Cells(CAN_Col_Type, 4), "") << "present attributes stand as they are";
  EXPECT_EQ(g->Cells(CAN_Send_Col_OnChange, 4), "N");
  EXPECT_EQ(g->Cells(CAN_Send_Col_Time, 4), "");
  EXPECT_EQ(g->Cells(CAN_Col_Enable, 2), "Y");
}

TEST_F(TransmitCAN, GoldenFileReadsBackAsShown) {
  Show();
  Put(Form->ACG_CAN_Transmit, 1, Transmit_Valid);
  // Row 2 takes the 29-bit maximum in decimal (536870911 equals 0x1FFFFFFF), ticks OnCMD and
  // OnTimer with Time 1000, and ends Byte8 on the 3399 limit.
  Put(Form->ACG_CAN_Transmit, 2,
      {"Y", "536870911", B29, "8", "N", "Y", "Y", "1000", "0", "1", "2", "3", "4", "5", "6", "3399", "all"});
  ASSERT_EQ(OK(), TCells{});
  EXPECT_EQ(Dir.Read("CAN_Send_Frames.xml"), Golden("CAN_Send_Frames.xml", Dir.Read("CAN_Send_Frames.xml")));
  const TTableLoad saved = Saved();
  Show();
  Expect_Shown(Loaded_Section(saved, 0));
}

TEST_F(TransmitCAN, TextsHintsAndLists) {
  EXPECT_EQ(Form->ClientWidth(), TransmitCAN_Client_Width);
  EXPECT_EQ(Form->Caption(), "Transmit CAN Frames Set Access");
  Show();
  EXPECT_EQ(Form->ACG_CAN_Transmit->Cells(CAN_Send_Col_OnCMD, 0), "OnCMD");
  ASSERT_EQ(Form->Hint_TransmitCAN.size(), 17u);
  EXPECT_EQ(Form->Hint_TransmitCAN[5], "Enable or Disable the possibility to send the CAN Frame by Command");
  EXPECT_EQ(Form->Hint_TransmitCAN[16], "Insert a description of the CAN Frame");
  // Byte1's list is "None" followed by 0 to 3399, so 3401 items with the last being "3399".
  const TStringList& items = Form->ACG_CAN_Transmit->Columns().Items(CAN_Send_Col_Byte1)->ComboItems();
  ASSERT_EQ(items.Count(), 3401);
  EXPECT_EQ(items[3400], "3399");
  // Copy then paste into a used row asks first.
  Put(Form->ACG_CAN_Transmit, 1, Transmit_Valid);
  Put(Form->ACG_CAN_Transmit, 2, {"Y", "7"});
  Form->ACG_CAN_Transmit->SetRow(1);
  Form->Btn_CopyRow->Click();
  Form->ACG_CAN_Transmit->SetRow(2);
  {
    // Row 2 is already used, so pasting asks first. Answering Yes overwrites it, and row 2 takes
    // row 1's Mnemonic "t".
    TMessageResponder messages({mrYes});
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), TCells{"Row Already used. Do you want to overwrite the values?"});
  }
  EXPECT_EQ(Form->ACG_CAN_Transmit->Cells(CAN_Send_Col_Mnemonic, 2), "t");
}

} // namespace
