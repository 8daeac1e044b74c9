// The CANopen SDO server window driven headless: its rules, the write grid's handlers and texts.
#include "CANopenWindowFixture.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/USet_SDO_Server_Access.h"
#include "platform/ui/Headless.h"

namespace {

// The valid rows of the two tables, the read table's first and the write table's second. The read
// row has N Byte 1 and Address Byte1 0. The write row has N Byte 2 with Address Bytes 0 and 1.
// Columns 6 and 7 are Address Byte3 and Byte4, left empty.
const TCells Valid[2] = {
    {"0x2000", "1", "1", "0", "", "", "", "r"},
    {"0x2000", "2", "2", "0", "1", "", "", "w"},
};

// File() names the file that a refused OK must not create and that a saved OK is read back from.
class SetSDOServerAccess : public TCANopenWindowTest<TFSet_SDO_Server_Access> {
protected:
  const std::string& File() const override { return FileName_SDO_Server_CANopen; }
};

// Every rule case puts its row into row 1, so each refusal names row 1 of the table it tests.
const std::string Rd = "Error row 1!! [SDO in Read] ";
const std::string Wr = "Error row 1!! [SDO in Write] ";

// Each case names a table (0 read, 1 write), the cells it overwrites as 1-based column and text,
// and the message expected ("" when saved). Numbers are read as 0x, $ or decimal: "8192" is 0x2000
// and passes. 0x1FFF (8191) and 0x6000 (24576) fall just outside the range. With N Byte 1 only
// Address Byte1 is checked, so "x" in Bytes 2 to 4 is saved. Raising N Byte to 4 while Byte4 stays
// empty is refused on Byte4.
const TRuleCase Rule_Cases[] = {
    {"Index 0x2000", 0, {}, ""},
    {"Index $5FFF", 0, {{1, "$5FFF"}}, ""},
    {"Index 8192", 1, {{1, "8192"}}, ""},
    {"Index 0x1FFF", 0, {{1, "0x1FFF"}}, Rd + "Index must be between 0x2000 and 0x5FFF"},
    {"Index 0x6000", 0, {{1, "0x6000"}}, Rd + "Index must be between 0x2000 and 0x5FFF"},
    {"Index 0x1FFF in write", 1, {{1, "0x1FFF"}}, Wr + "Index must be between 0x2000 and 0x5FFF"},
    {"Index 0x6000 in write", 1, {{1, "0x6000"}}, Wr + "Index must be between 0x2000 and 0x5FFF"},
    {"SubIndex -1", 0, {{2, "-1"}}, Rd + "SubIndex must be between 0x00 and 0xFF"},
    {"N Byte 3", 0, {{3, "3"}}, Rd + "N Byte must be 1 or 2 or 4"},
    {"N Byte 3 in write", 1, {{3, "3"}}, Wr + "N Byte must be 1 or 2 or 4"},
    {"N Byte 1 checks Add Byte1 only", 0, {{4, "1499"}, {5, "x"}, {6, "x"}, {7, "x"}}, ""},
    {"Add Byte1 1500", 0, {{4, "1500"}}, Rd + "Address Byte1 must be between 0 and 1499"},
    {"N Byte 2 checks two", 1, {{5, "1500"}}, Wr + "Address Byte2 must be between 0 and 1499"},
    {"N Byte 4 checks four", 1, {{3, "4"}, {6, "3"}}, Wr + "Address Byte4 must be between 0 and 1499"},
    {"N Byte 4", 1, {{3, "4"}, {6, "3"}, {7, "4"}}, ""},
};

TEST_F(SetSDOServerAccess, RulesOfBothTables) {
  Run_Rule_Cases(Rule_Cases, Valid);
}

// A pair named twice would be two sub-objects of one name in the EDS: OK refuses it naming both rows
// and leads to the repeat's Index cell; pairs that differ in either number are saved. Numbers compare
// as values.
struct TSameCase {
  // Page is 0 for the read table and 1 for the write table, as the check on the active page shows.
  // Row is the repeat's 1-based grid row.
  const char* Name;
  std::vector<TCells> Read, Write;
  std::string Message; // "" = saved
  int Page = 0;        // the repeat's page and row, current after a refusal
  int Row = 0;
};

// A row that passes every single-row rule: N Byte 1 at address 0 and the last cell empty. Only the
// pair varies from case to case.
TCells Object(const char* index, const char* sub) {
  return {index, sub, "1", "0", "", "", "", ""};
}

// Rows are scanned read table first, then write table, and the later row of the first pair found
// is the repeat. In "twice in read", 8192/0x01 equals 0x2000/1. In "first repeat reported", write
// row 1 (0x2000,2) meets read row 2 before write row 2 meets read row 1.
const TSameCase Same_Cases[] = {
    {"read and write",
     {Object("0x2000", "1")},
     {Object("0x2000", "1")},
     "Error row 1 [SDO in Read] and row 1 [SDO in Write]!! Same Index and SubIndex",
     1,
     1},
    {"twice in read",
     {Object("0x2000", "1"), Object("0x2001", "1"), Object("8192", "0x01")},
     {},
     "Error row 1 [SDO in Read] and row 3 [SDO in Read]!! Same Index and SubIndex",
     0,
     3},
    {"twice in write",
     {},
     {Object("0x2000", "0"), Object("$2000", "0")},
     "Error row 1 [SDO in Write] and row 2 [SDO in Write]!! Same Index and SubIndex",
     1,
     2},
    {"first repeat reported",
     {Object("0x2000", "1"), Object("0x2000", "2")},
     {Object("0x2000", "2"), Object("0x2000", "1")},
     "Error row 2 [SDO in Read] and row 1 [SDO in Write]!! Same Index and SubIndex",
     1,
     1},
    {"other sub-index", {Object("0x2000", "1")}, {Object("0x2000", "2")}, "", 0},
    {"other index", {Object("0x2000", "1")}, {Object("0x2001", "1")}, "", 0},
};

TEST_F(SetSDOServerAccess, SameIndexAndSubIndexRefusedNamingBothRows) {
  for (const TSameCase& t : Same_Cases) {
    SCOPED_TRACE(t.Name);
    // Each case starts from a new showing, so its rows are the only ones typed.
    Show();
    // Grid row 0 holds the headers, so data goes in from row 1.
    for (std::size_t r = 0; r < t.Read.size(); ++r)
      Put(Form->sga, static_cast<int>(r) + 1, t.Read[r]);
    for (std::size_t r = 0; r < t.Write.size(); ++r)
      Put(Form->sgb, static_cast<int>(r) + 1, t.Write[r]);
    // Removing the file first lets the saved file and the FileExists check belong to this case
    // alone.
    std::remove(File().c_str());
    if (t.Message.empty()) {
      EXPECT_EQ(OK(), TCells{});
      EXPECT_EQ(Form->ModalResult(), mrOk);
      const TTableLoad saved = Saved();
      // A saved file holds two sections, the read table and then the write table, each with as
      // many rows as were typed.
      ASSERT_EQ(saved.Data.Sections.size(), 2u);
      EXPECT_EQ(saved.Data.Sections[0].Rows(), static_cast<int>(t.Read.size()));
      EXPECT_EQ(saved.Data.Sections[1].Rows(), static_cast<int>(t.Write.size()));
    } else {
      EXPECT_EQ(OK(1), TCells{t.Message});
      EXPECT_NE(Form->ModalResult(), mrOk);
      EXPECT_FALSE(FileExists(File()));
      // After a refusal the page and cell that hold the repeat are current, so the user lands on
      // its Index.
      EXPECT_EQ(Form->PageControl1->ActivePage(), t.Page == 0 ? Form->TS_SDO_Read : Form->TS_SDO_Write);
      EXPECT_EQ(Form->Grid(t.Page)->Row(), t.Row);
      EXPECT_EQ(Form->Grid(t.Page)->Col(), SDO_Server_Col_Index);
    }
  }
}

TEST_F(SetSDOServerAccess, WriteGridSelectsRowsAndShowsHeaderHints) {
  EXPECT_EQ(Form->Caption(), "Set SDO Server Access");
  // The width is set before the window is first shown.
  EXPECT_EQ(Form->ClientWidth(), SDO_Server_Client_Width);
  Show();
  // The table rows plus the header row.
  EXPECT_EQ(Form->sgb->RowCount(), SDO_Server_Rows + 1);
  Form->PageControl1->SetActivePage(Form->TS_SDO_Write);
  Put(Form->sgb, 4, Valid[1]);
  // CellRect takes column then row. Column 0 of row 4 is the fixed number cell, and pressing it
  // selects the whole row.
  const TRect number = Form->sgb->CellRect(0, 4);
  const TPoint at{number.Left + 5, number.Top + 5};
  Headless::MouseDown(*Form->sgb, at);
  Headless::MouseUp(*Form->sgb, at);
  EXPECT_TRUE(Form->sgb->RowSelect(4));
  // The header of write column 4, Address Byte1, carries the hint for byte 1.
  const TRect header = Form->sgb->CellRect(4, 0);
  EXPECT_EQ(Headless::HintAt(*Form->sgb, {header.Left + 5, header.Top + 5}),
            "Insert the position of array where write the byte 1 of CANopen SDO Request");
  // Data cells carry no hint; only the headers do.
  const TRect data = Form->sgb->CellRect(8, 4);
  EXPECT_EQ(Headless::HintAt(*Form->sgb, {data.Left + 5, data.Top + 5}), "");

  Form->PageControl1->SetActivePage(Form->TS_SDO_Read);
  const TRect readHeader = Form->sga->CellRect(1, 0);
  EXPECT_EQ(Headless::HintAt(*Form->sga, {readHeader.Left + 5, readHeader.Top + 5}),
            "Insert the Index of SDO");
}

} // namespace
