// The S7 tables: the connections both tables share, the rules of their rows, copying between the
// pages, the delete question and what OK writes.
#include "TableWindowFixture.h"

#include "building_industrial/S7Layout.h"
#include "building_industrial/US7_Protocol_Set_Access.h"

namespace {

// Tests on the S7 window, where Valid_Row fills every column the row check reads with values that
// pass on either page.
class S7Test : public TTableWindowTest<TFS7_Protocol_Set_Access> {
protected:
  // A row that passes on either page; Position and Start Bit sit elsewhere on the write page.
  void Valid_Row(int grid, int row, const std::string& address, const std::string& port = "102") {
    // Position and Start Bit have different column numbers on the read and write pages, so they
    // are taken from that page's column set. All other column indexes are shared between the
    // pages.
    const TS7Columns cols = grid == S7_Read_Grid ? S7_Read_Cols : S7_Write_Cols;
    Put(grid, row,
        {{1, "Y"},
         {S7_Col_Address, address},
         {S7_Col_Port, port},
         {S7_Col_Type, "S71200"},
         {S7_Col_Rack, "0"},
         {S7_Col_Slot, "1"},
         {S7_Col_Data_Type, "Int"},
         {S7_Col_Identifier, "DB"},
         {S7_Col_DB_Number, "1"},
         {S7_Col_Area, "Inputs (I)"},
         {S7_Col_PLC_Add, "0"},
         {S7_Col_PLC_Bit, "0"},
         {S7_Col_Poll_Time, "1000"},
         {cols.Position, "0"},
         {cols.Start_Bit, "0"}});
  }
  // Gives distinct addresses for counting connections. Every caller here passes a number below
  // 100.
  std::string Ip(int n) const { return "192.168.1." + std::to_string(n); }
};

// A connection is a distinct address and port pair counted over the read and write tables
// together. The limit is 10, and the error names the row that would open the eleventh pair.
TEST_F(S7Test, TenConnectionsOverBothTables) {
  Show();
  for (int i = 1; i <= 11; ++i)
    Valid_Row(S7_Read_Grid, i, Ip(i));
  EXPECT_EQ(Check(&TFS7_Protocol_Set_Access::Controllo_dati),
            "Error row 11!! [S7comm Read] Device support 10 connection");

  // One address on two ports counts twice.
  Show();
  for (int i = 1; i <= 9; ++i)
    Valid_Row(S7_Read_Grid, i, Ip(i));
  // Rows 10 and 11 reuse addresses 1 and 2 on port 103, so they make the tenth and eleventh pairs
  // and row 11 fails.
  Valid_Row(S7_Read_Grid, 10, Ip(1), "103");
  Valid_Row(S7_Read_Grid, 11, Ip(2), "103");
  EXPECT_EQ(Check(&TFS7_Protocol_Set_Access::Controllo_dati),
            "Error row 11!! [S7comm Read] Device support 10 connection");

  // Five read connections and six other write ones: the eleventh fails; reused ones pass.
  Show();
  for (int i = 1; i <= 5; ++i)
    Valid_Row(S7_Read_Grid, i, Ip(i));
  // Write row 1 reuses read connection 1 and adds none, which keeps the count at 5. Write rows 2
  // to 7 use addresses 6 to 11, so row 6 is the tenth pair and row 7 the eleventh.
  Valid_Row(S7_Write_Grid, 1, Ip(1));
  for (int i = 2; i <= 7; ++i)
    Valid_Row(S7_Write_Grid, i, Ip(i + 4));
  EXPECT_EQ(Check(&TFS7_Protocol_Set_Access::Controllo_dati),
            "Error row 7!! [S7comm Write] Device support 10 connection");

  // A disabled row takes no slot.
  Show();
  for (int i = 1; i <= 10; ++i)
    Valid_Row(S7_Read_Grid, i, Ip(i));
  Valid_Row(S7_Write_Grid, 1, Ip(99));
  // Setting column 1 to N after filling the row disables it, so its new address is not counted and
  // ten read connections pass.
  Put(S7_Write_Grid, 1, {{1, "N"}});
  EXPECT_EQ(Check(&TFS7_Protocol_Set_Access::Controllo_dati), "");
}

// One row case: the page, the cells written over the valid row, and the message expected, which is
// empty when the check passes.
struct TS7Case {
  int Grid;
  std::vector<std::pair<int, std::string>> Cells;
  std::string Message;
};

// The cases pin the limits and the differences between pages. A zero poll time passes on the write
// page only, slot 31 passes but 32 fails, a blank type counts as empty, and a disabled row is not
// checked even with a bad port.
TEST_F(S7Test, TheRulesOfARow) {
  const std::string R = "Error row 1!! [S7comm Read] ", W = "Error row 1!! [S7comm Write] ";
  const TS7Case cases[] = {
      {S7_Read_Grid, {}, ""},
      {S7_Write_Grid, {}, ""},
      {S7_Write_Grid, {{S7_Col_Poll_Time, "0"}}, ""},
      {S7_Read_Grid, {{S7_Col_Poll_Time, "0"}}, R + "Poll Time must be between 1 and 100000000"},
      {S7_Read_Grid, {{S7_Col_Rack, "4"}}, R + "Rack must be between 0 and 3"},
      {S7_Write_Grid, {{S7_Col_Rack, "4"}}, W + "Rack must be between 0 and 3"},
      {S7_Read_Grid, {{S7_Col_Slot, "31"}}, ""},
      {S7_Read_Grid, {{S7_Col_Slot, "32"}}, R + "Slot must be between 0 and 31"},
      {S7_Read_Grid,
       {{S7_Col_Address, "192.168.1"}},
       R + "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {S7_Write_Grid,
       {{S7_Col_Address, "192.168.1.256"}},
       W + "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {S7_Read_Grid, {{S7_Col_Port, "65536"}}, R + "PLC Port must be between 0 and 65535"},
      {S7_Read_Grid, {{S7_Col_Type, " "}}, R + "PLC Type cannot be empty"},
      {S7_Read_Grid, {{S7_Col_Data_Type, ""}}, R + "Data Type cannot be empty"},
      {S7_Read_Grid, {{S7_Col_Identifier, ""}}, R + "Data Identifier cannot be empty"},
      {S7_Read_Grid, {{S7_Col_DB_Number, "x"}}, R + "DB Number must be between 0 and 65535"},
      {S7_Write_Grid, {{S7_Col_Area, ""}}, W + "PLC Area cannot be empty"},
      {S7_Write_Grid, {{S7_Col_PLC_Add, "-1"}}, W + "PLC Address must be between 0 and 65535"},
      {S7_Write_Grid, {{S7_Col_PLC_Bit, ""}}, W + "PLC Bit cannot be empty"},
      {S7_Read_Grid, {{S7_Read_Cols.Position, "1500"}}, R + "Position must be between 0 and 1499"},
      {S7_Write_Grid, {{S7_Write_Cols.Position, "1500"}}, W + "Position must be between 0 and 1499"},
      {S7_Write_Grid, {{S7_Write_Cols.Start_Bit, ""}}, W + "Start Bit cannot be empty"},
      {S7_Read_Grid, {{1, "N"}, {S7_Col_Port, "x"}}, ""},
  };
  for (const auto& c : cases) {
    // Show runs the window's reader again for each case, so every case starts from what that
    // reader loads before row 1 is rebuilt.
    Show();
    Valid_Row(c.Grid, 1, Ip(1));
    for (const auto& [col, text] : c.Cells)
      Form->Grid(c.Grid)->SetCells(col, 1, text);
    EXPECT_EQ(Check(&TFS7_Protocol_Set_Access::Controllo_dati), c.Message)
        << c.Grid << " " << (c.Cells.empty() ? "" : c.Cells[0].second);
  }
}

// The copied row belongs to the read page. Pasting it on the write page is refused with an error
// box and leaves the target row empty.
TEST_F(S7Test, ARowCopiedOnOnePageIsNotPastedOnTheOther) {
  Show();
  Valid_Row(S7_Read_Grid, 1, Ip(1));
  Form->PageControl1->SetActivePage(Form->TS_S7_Read);
  Form->ACG_S7_Read->SetRow(1);
  Form->Btn_CopyRowClick(Form->Btn_CopyRow);
  Form->PageControl1->SetActivePage(Form->TS_S7_Write);
  Form->ACG_S7_Write->SetRow(1);
  TMessageResponder answers{mrOk};
  Form->Btn_PasteRowClick(Form->Btn_PasteRow);
  EXPECT_EQ(answers.Last().Text, "Error!!! Copy a valid row before Paste it");
  EXPECT_EQ(Form->ACG_S7_Write->Cells(S7_Col_Address, 1), "");
}

// The question carries the number of the selected row, and answering No keeps that row in the
// grid.
TEST_F(S7Test, DeleteAsksWithTheRowNumber) {
  Show();
  Valid_Row(S7_Read_Grid, 1, Ip(1));
  Valid_Row(S7_Read_Grid, 2, Ip(2));
  Form->ACG_S7_Read->SetRow(2);
  TMessageResponder answers{mrNo};
  Form->Btn_DelRowClick(Form->Btn_DelRow);
  EXPECT_EQ(answers.Last().Text, "Are you sure to delete the Row number 2");
  EXPECT_EQ(Form->ACG_S7_Read->Cells(S7_Col_Address, 2), Ip(2));
}

// OK must set mrOk and write both sections and the version comment to FileName_S7_Protocol. The
// attribute run searched for is one row's poll time, flags, position and bit, in that order.
TEST_F(S7Test, OkWritesBothSectionsAndReadingTakesDefaults) {
  Show();
  Valid_Row(S7_Read_Grid, 1, Ip(1));
  Valid_Row(S7_Write_Grid, 1, Ip(2));
  Put(S7_Write_Grid, 1, {{14, "Y"}, {15, "N"}, {20, "w"}});
  TMessageResponder none;
  Form->Btn_OKClick(Form->Btn_OK);
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string file = Read(FileName_S7_Protocol);
  EXPECT_NE(file.find("<S7_Protocol_Read>"), std::string::npos) << file;
  EXPECT_NE(file.find("<!--SW_VERSION = 1.000-->"), std::string::npos);
  EXPECT_NE(file.find("PollTime=\"1000\" OnChange=\"Y\" OnCMD=\"N\" Position=\"0\" Bit=\"0\""),
            std::string::npos);

  // A file is then written with a single write row that holds only an address. On reading it, the
  // missing values take defaults, and the read table stays empty but keeps 513 rows.
  Dir.Write(
      "S7_Protocol.xml",
      "<S7_Protocol><S7_Protocol_Write><row PLC_Address=\"1.2.3.4\"/></S7_Protocol_Write></S7_Protocol>");
  // The window is hidden first, so that Show opens it again and its reader runs on the new file.
  Form->Hide();
  {
    TMessageResponder warned{mrOk}; // the required values the row lacks
    Show();
  }
  EXPECT_EQ(Form->ACG_S7_Write->Cells(1, 1), "Y");
  EXPECT_EQ(Form->ACG_S7_Write->Cells(S7_Col_Rack, 1), "0");
  EXPECT_EQ(Form->ACG_S7_Write->Cells(S7_Col_Slot, 1), "0");
  EXPECT_EQ(Form->ACG_S7_Read->Cells(S7_Col_Address, 1), "");
  EXPECT_EQ(Form->ACG_S7_Read->RowCount(), 513);
}

} // namespace
