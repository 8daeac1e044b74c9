// The CANopen PDO window driven headless: its rules, its file, its row tools and its texts.
#include "CANopenWindowFixture.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/USet_PDO_Access.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/LoadedTable.h"

namespace {

// Receive row: COB-ID, Dimension, Add B1 to B8, TimeOut, Mnemonic. Transmit row: the same up to
// Send Time, then On Change and Mnemonic. Receive uses Dimension 2, so Add B1 and B2 are filled;
// transmit uses Dimension 1, so only Add B1 is.
const TCells Valid[2] = {
    {"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "m"},
    {"0x201", "1", "0", "", "", "", "", "", "", "", "1000", "Y", "t"},
};

// Only File() is set here: it tells the shared CANopen base which table file this window reads and
// writes.
class SetPDOAccess : public TCANopenWindowTest<TFSet_PDO_Access> {
protected:
  const std::string& File() const override { return FileName_PDO_CANopen; }
};

// Every error message starts with the row and the table name; these prefixes cover row 1.
const std::string Rx = "Error row 1!! [Receive PDO] ";
const std::string Tx = "Error row 1!! [Transmit PDO] ";

// Worked cases: 2048 is 0x800, one past 0x7FF; a leading blank passes but a trailing one fails;
// Dimension 2 checks only Add B1 and B2, so "zz" in B3 and -5 in B8 are ignored; Dimension 3 needs
// B3 filled; an empty TimeOut fails like 65536.
const TRuleCase Rule_Cases[] = {
    {"COB-ID 0x181", 0, {}, ""},
    {"COB-ID $181", 0, {{1, "$181"}}, ""},
    {"COB-ID with a leading blank", 0, {{1, " 181"}}, ""},
    {"COB-ID with a trailing blank", 0, {{1, "181 "}}, Rx + "COB-ID must be between 0x000 and 0x7FF"},
    {"COB-ID 2048", 0, {{1, "2048"}}, Rx + "COB-ID must be between 0x000 and 0x7FF"},
    {"COB-ID 0x7FF", 0, {{1, "0x7FF"}}, ""},
    {"Dimension 9", 0, {{2, "9"}}, Rx + "Dimension must be between 1 and 8"},
    {"Dimension 2 checks two bytes only", 0, {{3, "1499"}, {4, "0"}, {5, "zz"}, {10, "-5"}}, ""},
    {"Add B1 1500", 0, {{3, "1500"}}, Rx + "Address Byte1 must be between 0 and 1499"},
    {"Dimension 3 with Add B3 empty", 0, {{2, "3"}}, Rx + "Address Byte3 must be between 0 and 1499"},
    {"TimeOut 65535", 0, {{11, "65535"}}, ""},
    {"TimeOut 0", 0, {{11, "0"}}, ""},
    {"TimeOut 65536", 0, {{11, "65536"}}, Rx + "TimeOut must be between 0 and 65535"},
    {"TimeOut empty", 0, {{11, ""}}, Rx + "TimeOut must be between 0 and 65535"},
    {"transmit COB-ID 0x800", 1, {{1, "0x800"}}, Tx + "COB-ID must be between 0x000 and 0x7FF"},
    {"transmit Dimension 0", 1, {{2, "0"}}, Tx + "Dimension must be between 1 and 8"},
    {"transmit Add B1 -1", 1, {{3, "-1"}}, Tx + "Address Byte1 must be between 0 and 1499"},
    {"transmit Dimension 8",
     1,
     {{2, "8"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "5"}, {9, "6"}, {10, "1499"}},
     ""},
    {"Send Time 100000000", 1, {{11, "100000000"}}, ""},
    {"Send Time 100000001", 1, {{11, "100000001"}}, Tx + "Send Time must be between 0 and 100000000"},
    {"On Change and Mnemonic unchecked", 1, {{12, ""}, {13, "any <text> & \"quotes\""}}, ""},
};

TEST_F(SetPDOAccess, RulesOfBothTables) {
  // The base applies each case to the valid row of its table and checks either the save or the one
  // message.
  Run_Rule_Cases(Rule_Cases, Valid);
}

// The receive table is checked before the transmit table, so a bad transmit row is reported only
// once every receive row passes.
TEST_F(SetPDOAccess, TransmitErrorsOnlyAfterAValidReceiveTable) {
  Show();
  TCells bad_rx = Valid[0], bad_tx = Valid[1];
  // Element 10 is TimeOut; 70000 is above 65535, and the error names row 2.
  bad_rx[10] = "70000";
  // Element 0 is the COB-ID; 4000 is above 0x7FF, which is 2047.
  bad_tx[0] = "4000";
  Put(Form->sga, 1, Valid[0]);
  Put(Form->sga, 2, bad_rx);
  Put(Form->sgb, 1, bad_tx);
  EXPECT_EQ(OK(1), TCells{"Error row 2!! [Receive PDO] TimeOut must be between 0 and 65535"});
  Put(Form->sga, 2, Valid[0]);
  EXPECT_EQ(OK(1), TCells{Tx + "COB-ID must be between 0x000 and 0x7FF"});
  // No attempt got past the checks, so the file was never written.
  EXPECT_FALSE(Dir.Exists("PDO_CANopen.xml"));
}

TEST_F(SetPDOAccess, EmptyTablesSaveTwoEmptySectionsAndRowsBelowABlankKeyAreGone) {
  Show();
  EXPECT_EQ(OK(), TCells{});
  const std::string text = Dir.Read("PDO_CANopen.xml");
  // The saved root is PDO_CANopen, and its version comment reads 1.000, not the 1.001 of the
  // Modbus file.
  EXPECT_EQ(text.rfind("<PDO_CANopen>", 0), 0u);
  EXPECT_NE(text.find("<Receive_PDO"), std::string::npos);
  EXPECT_NE(text.find("<Transmit_PDO"), std::string::npos);
  EXPECT_NE(text.find("<!--SW_VERSION = 1.000-->"), std::string::npos);
  EXPECT_EQ(Loaded_Section(Saved(), 0).Rows(), 0);

  // A blank COB-ID ends the table: a used row below it is not dropped silently but refused.
  Show();
  Put(Form->sga, 1, Valid[0]);
  // A COB-ID of one blank counts as empty, and row 3 still holds values, so the save is refused
  // instead of dropping row 3.
  Put(Form->sga, 2, {" "});
  Put(Form->sga, 3, {"2048", "99"});
  EXPECT_EQ(OK(1), TCells{"Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"});
  // The section still has the 0 rows of the empty save above, so the refused OK wrote nothing.
  EXPECT_EQ(Loaded_Section(Saved(), 0).Rows(), 0) << "the file is unchanged";
}

TEST_F(SetPDOAccess, AHandEditedFileWithoutTimeOutShowsItEmpty) {
  // A leading comment and a root named Any are accepted; the row has no TimeOut.
  Dir.Write("PDO_CANopen.xml", "<!-- by hand --><Any><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\" "
                               "Address_B1=\"0\" Mnemonic=\"m\"/></Receive_PDO></Any>");
  Show();
  EXPECT_EQ(Form->sga->Cells(PDO_Col_COB_ID, 1), "0x181");
  EXPECT_EQ(Form->sga->Cells(PDO_Col_Time, 1), "");
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, 1), "");
  // The empty TimeOut is loaded as shown and refused only when OK is pressed.
  EXPECT_EQ(OK(1), TCells{Rx + "TimeOut must be between 0 and 65535"});
}

// What the base does for every table file: too many rows warn, a damaged file is reported and
// shows the empty tables, and stays as it was until OK.
TEST_F(SetPDOAccess, LongAndDamagedFiles) {
  std::string rows;
  // One row more than PDO_Rows; the COB-IDs count from 1, so row 30 holds "30".
  for (int i = 0; i < PDO_Rows + 1; ++i)
    rows += "<row COB-ID=\"" + std::to_string(i + 1) + "\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>";
  Dir.Write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>" + rows + "</Receive_PDO></PDO_CANopen>");
  {
    TMessageResponder messages({mrOk});
    Show();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_NE(messages.Last().Text.find("holds more rows than the table can show (30)"), std::string::npos);
  }
  // The first PDO_Rows rows load and the extra one is left out.
  EXPECT_EQ(Form->sga->Cells(PDO_Col_COB_ID, PDO_Rows), "30");

  // A cut-off file, with its tags left open, cannot be read.
  Dir.Write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>");
  {
    TMessageResponder messages({mrOk});
    Show();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().Text.rfind("Error!!! The file ", 0), 0u);
  }
  EXPECT_EQ(Form->sga->Cells(PDO_Col_COB_ID, 1), "");
  // Loading a damaged file never rewrites it; only OK would.
  EXPECT_EQ(Dir.Read("PDO_CANopen.xml"), "<PDO_CANopen><Receive_PDO>");
}

TEST_F(SetPDOAccess, RowTools) {
  Show();
  Put(Form->sga, 1, Valid[0]);
  Form->sga->SetRow(1);
  Form->Btn_CopyRow->Click();
  // The copy is marked as coming from the receive table.
  EXPECT_TRUE(Form->Do_Copy_Receive_PDO);
  Form->PageControl1->SetActivePage(Form->TS_Transmit_PDO);
  Form->sgb->SetRow(2);
  {
    TMessageResponder messages({mrOk});
    // A copy from the receive table cannot be pasted into the transmit table, and the target row
    // stays empty.
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), TCells{"Error!!! Copy a valid row before Paste it"});
  }
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, 2), "");

  // Deleting the last row empties it and moves nothing.
  Put(Form->sgb, PDO_Rows - 1, Valid[1]);
  Put(Form->sgb, PDO_Rows, Valid[1]);
  Form->sgb->SetRow(PDO_Rows);
  {
    TMessageResponder messages({mrYes});
    Form->Btn_DelRow->Click();
    // The message counts rows from 1, so the last row is 30.
    EXPECT_EQ(messages.Texts(), TCells{"Are you sure to delete the Row number 30"});
  }
  for (int c = 1; c <= 13; ++c)
    EXPECT_EQ(Form->sgb->Cells(c, PDO_Rows), "") << c;
  // Column 0 holds the row number, which a delete keeps.
  EXPECT_EQ(Form->sgb->Cells(0, PDO_Rows), "30");
  // Deleting the last row leaves the row above it as it was.
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, PDO_Rows - 1), "0x201");

  // Delete answered No changes nothing; Yes moves the rows below up.
  Form->sgb->SetRow(PDO_Rows - 2);
  Put(Form->sgb, PDO_Rows - 2, {"0x300"});
  {
    TMessageResponder messages({mrNo});
    Form->Btn_DelRow->Click();
  }
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, PDO_Rows - 2), "0x300");
  {
    TMessageResponder messages({mrYes});
    // Yes on row 28 moves row 29's 0x201 up into 28 and empties 29; row 30 was already empty.
    Form->Btn_DelRow->Click();
  }
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, PDO_Rows - 2), "0x201");
  EXPECT_EQ(Form->sgb->Cells(PDO_Col_COB_ID, PDO_Rows - 1), "");
}

TEST_F(SetPDOAccess, TextsAndHeaderHints) {
  EXPECT_EQ(Form->ClientWidth(), PDO_Client_Width);
  EXPECT_EQ(Form->ClientHeight(), PDO_Client_Height);
  EXPECT_EQ(Form->Caption(), "Set PDO Access");
  EXPECT_EQ(Form->TS_Receive_PDO->Caption(), "Receive PDO");
  EXPECT_EQ(Form->TS_Transmit_PDO->Caption(), "Transmit PDO");
  EXPECT_EQ(Form->Btn_DelRow->Hint(), "Delete the Selected Row in the table");
  Show();
  // One header row plus PDO_Rows data rows.
  EXPECT_EQ(Form->sga->RowCount(), PDO_Rows + 1);
  EXPECT_EQ(Form->sgb->Cells(12, 0), "On Change");
  // Index 11 is the hint of grid column 12, the On Change header checked above.
  EXPECT_EQ(Form->Hint_PDO_Transmit[11],
            "Enable or Disable the possibility to send the CANopen PDO Frame if a Data "
            "Byte changes");
  const TRect header = Form->sga->CellRect(PDO_Col_Time, 0);
  // The header cell shows its column hint, while a data cell shows none even when it holds a
  // value.
  EXPECT_EQ(Headless::HintAt(*Form->sga, {header.Left + 5, header.Top + 5}),
            "Insert the TimeOut in milliseconds of data for each CANopen PDO frames, insert 0 do disable the "
            "function");
  const TRect data = Form->sga->CellRect(PDO_Col_Time, 1);
  Form->sga->SetCells(PDO_Col_Time, 1, "12345");
  EXPECT_EQ(Headless::HintAt(*Form->sga, {data.Left + 5, data.Top + 5}), "");

  // The transmit page as drawn: background, button row and the column colours of an empty row.
  Form->PageControl1->SetActivePage(Form->TS_Transmit_PDO);
  EXPECT_EQ(Form->Btn_PasteRow->Left(), 16 + 5 * 118);
  const TBitmap picture = RenderPicture(*Form);
  ASSERT_EQ(picture.Width(), PDO_Client_Width);
  EXPECT_EQ(picture.Pixel(PDO_Client_Width - 5, 5), RGB(0xF8, 0xF7, 0xED));
  const TPoint origin = Form->sgb->ClientOrigin(), form = Form->ClientOrigin();
  auto colour = [&](int col) {
    const TRect r = Form->sgb->CellRect(col, 3);
    return picture.Pixel(r.Right - 4 + origin.X - form.X, r.Top + 4 + origin.Y - form.Y);
  };
  EXPECT_EQ(colour(PDO_Col_COB_ID), RGB(0xE0, 0xFA, 0xFE));
  // Add B1 + 7 is Add B8, the last address column.
  EXPECT_EQ(colour(PDO_Col_Add_B1 + 7), RGB(0xFC, 0xD6, 0xF4));
  EXPECT_EQ(colour(PDO_Col_Time), RGB(0xA8, 0xFF, 0xA8));
  EXPECT_EQ(colour(13), RGB(0xFF, 0xFF, 0xFF));

  Lang_Texts.Set(3514, "PDO in Ricezione");
  Lang_Texts.Set(3517, "Identificativo");
  // Set_Lang reads the texts again, so the tab caption and the column header take the new texts.
  Form->Set_Lang();
  EXPECT_EQ(Form->TS_Receive_PDO->Caption(), "PDO in Ricezione");
  EXPECT_EQ(Form->sga->Cells(PDO_Col_COB_ID, 0), "Identificativo");
}

} // namespace
