// The SNMP agent tables driven headless: the numbering of enabled rows, the rules of both tables
// as one table of cases, the unique descriptions and the file the MIB writer reads.
#include "app/ProgramWindowFixture.h"
#include "app/TableFile.h"
#include "energy_it/SnmpTrapLayout.h"
#include "energy_it/UCreate_MIB_File.h"
#include "energy_it/USNMP_Trap_Access.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <map>

namespace {

using R = std::vector<std::string>;

// Enable .. Mnemonic of a valid row of each table.
const R Read_Row = {"Y", "public", "Int", "N",    "N",           "N",    "",
                    "0", "0",      "16",  "temp", "192.168.1.2", "None", "m"};
// Write rows have fewer cells than read rows; this one is a String of 8 bytes.
const R Write_Row = {"Y", "private", "String", "4", "0", "8", "setpoint", "None", "w"};

// Each test gets a fresh window built and released as in the manager tests; Show hides first so
// every call shows the window again.
class SnmpTrapAccess : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TFSNMP_Trap_Access(nullptr));
    Form->AfterConstruction();
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  // Static because it takes the grid to fill. It writes from column 1 and then applies the
  // overrides, so an override always wins.
  static void Put(TProColumnGrid* g, int row, const R& cells, const std::map<int, std::string>& set = {}) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
    for (const auto& [col, text] : set)
      g->SetCells(col, row, text);
  }
  R OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    // Clearing the modal result first keeps an earlier click's result from counting as this one's.
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  TOwned<TFSNMP_Trap_Access> Form;
};

TEST_F(SnmpTrapAccess, UntickingEnableRenumbers) {
  Show();
  TProColumnGrid* g = Form->ACG_SNMP_Read;
  // Column 0 numbers the enabled rows, and even unfilled rows are numbered when the window opens.
  EXPECT_EQ(g->Cells(0, 3), "3");
  for (int r = 1; r <= 3; ++r)
    Put(g, r, Read_Row, {{srDescription, "v" + std::to_string(r)}});
  // The Read sheet is shown and its grid made active so the space key lands on the focused Enable
  // cell.
  Form->PageControl1->SetActivePage(Form->TS_SNMP_Read);
  Form->SetActiveControl(g);
  g->FocusCell(srEnable, 2);
  Headless::PressKey(*g, ' ');
  EXPECT_EQ(g->Cells(srEnable, 2), "N");
  // Unticking row 2 blanks its number and moves every later row down by one, including the
  // unfilled row 4.
  EXPECT_EQ((R{g->Cells(0, 1), g->Cells(0, 2), g->Cells(0, 3), g->Cells(0, 4)}), (R{"1", "", "2", "3"}));
}

// Grid 0 is the Read table and grid 1 the Write table; the other grid keeps its valid row
// unchanged. Read Int sizes go up to 64 bits and String sizes up to 16 bytes. A description may
// use mixed case after a lowercase first letter, and the check that descriptions differ compares
// case, so "tEMP" and "temp" are different.
TEST_F(SnmpTrapAccess, RowRules) {
  struct Case {
    const char* Name;
    int Grid;
    std::map<int, std::string> Set;
    std::string Message;
  };
  const std::string allowed = "(allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")";
  const std::string lower = ". First character must be a letter and must be lowercase";
  const Case cases[] = {
      {"valid", 0, {}, ""},
      {"community with a blank",
       0,
       {{srCommunity, "pub lic"}},
       "Error row 1!! [SNMP Read] Community Name is not correct " + allowed},
      {"community with a hyphen",
       1,
       {{swCommunity, "pub-lic"}},
       "Error row 1!! [SNMP Write] Community Name is not correct " + allowed},
      {"no type", 0, {{srType, " "}}, "Error row 1!! [SNMP Read] Type must be selected"},
      {"time with On Timer",
       0,
       {{srOnTimer, "Y"}, {srTime, "0"}},
       "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {"time 1000000000", 0, {{srOnTimer, "Y"}, {srTime, "1000000000"}}, ""},
      {"no position", 0, {{srPosition, ""}}, "Error row 1!! [SNMP Read] Position must be selected"},
      {"no start bit", 1, {{swBit, ""}}, "Error row 1!! [SNMP Write] Start Bit must be selected"},
      {"string start bit 3",
       0,
       {{srType, "String"}, {srBit, "3"}},
       "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String"},
      {"int 64 bits", 0, {{srNumBits, "64"}}, ""},
      {"int 65 bits",
       0,
       {{srNumBits, "65"}},
       "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
      {"string 16 bytes", 0, {{srType, "String"}, {srNumBits, "16"}}, ""},
      {"string 17 bytes",
       0,
       {{srType, "String"}, {srNumBits, "17"}},
       "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
      {"write string 17 bytes",
       1,
       {{swNumBits, "17"}},
       "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
      {"description upper-case",
       0,
       {{srDescription, "Temp"}},
       "Error row 1!! [SNMP Read] Description is not correct " + allowed + lower},
      {"description digit first",
       1,
       {{swDescription, "1temp"}},
       "Error row 1!! [SNMP Write] Descrtiption is not correct " + allowed + lower},
      {"description letters and digits", 0, {{srDescription, "tEmp2"}}, ""},
      {"bad trap address",
       0,
       {{srIP_Address, "1.2.3"}},
       "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"no conversion", 0, {{srConversion, ""}}, "Error row 1!! [SNMP Read] Conversion must be selected"},
      {"no write conversion",
       1,
       {{swConversion, ""}},
       "Error row 1!! [SNMP Write] Conversion must be selected"},
      {"same description on both sheets",
       1,
       {{swDescription, "temp"}},
       "Error!! The Descriptions must be all differents"},
      {"descriptions differ in case", 1, {{swDescription, "tEMP"}}, ""},
      {"disabled row unchecked", 0, {{srEnable, "N"}, {srType, ""}}, ""},
  };
  for (const Case& c : cases) {
    Show();
    // An empty map leaves the grid that a case does not target at its valid row.
    Put(Form->ACG_SNMP_Read, 1, Read_Row, c.Grid == 0 ? c.Set : std::map<int, std::string>{});
    Put(Form->ACG_SNMP_Write, 1, Write_Row, c.Grid == 1 ? c.Set : std::map<int, std::string>{});
    EXPECT_EQ(OK(c.Message.empty() ? 0 : 1), c.Message.empty() ? R{} : R{c.Message}) << c.Name;
  }
}

TEST_F(SnmpTrapAccess, FileFeedsTheMib) {
  // The root name is not checked. The first row has no Enable attribute and the third follows a
  // disabled row.
  Dir.Write("SNMP_Trap.xml",
            "<Other><SNMP_Trap_Read><row Community_Name='public' Type='Int' Position='0' Bit='0' "
            "NumBits='8' Description='a1' IP_Address='10.0.0.1'/><row Enable='N' "
            "Community_Name='public'/><row Community_Name='public' Type='String' Position='1' "
            "Bit='0' NumBits='4' Description='b' IP_Address='10.0.0.1'/></SNMP_Trap_Read></Other>");
  Show();
  TProColumnGrid* g = Form->ACG_SNMP_Read;
  EXPECT_EQ(g->Cells(srConversion, 1), "None") << "a row without Conversion reads None";
  // The first row counts as enabled without an Enable attribute, and the disabled row takes no
  // number.
  EXPECT_EQ((R{g->Cells(0, 1), g->Cells(0, 2), g->Cells(0, 3)}), (R{"1", "", "2"}));
  // The Write sheet, absent from the file, still opens with one numbered row.
  EXPECT_EQ(Form->ACG_SNMP_Write->Cells(0, 1), "1");
  EXPECT_EQ(Form->ACG_SNMP_Write->Cells(srConversion, 1), "");
  EXPECT_EQ(OK(), R{});
  const TTableLoad saved = Read_Table_File(SNMP_Trap_Layout, FileName_SNMP_Trap);
  ASSERT_EQ(saved.Data.Sections.size(), 2u);
  // The Write section is saved with no rows.
  EXPECT_EQ(saved.Data.Sections[0].Rows(), 3) << "disabled rows are written too";
  EXPECT_EQ(saved.Data.Sections[1].Rows(), 0);
  EXPECT_TRUE(Dir.Read("SNMP_Trap.xml")
                  .starts_with("<SNMP_Trap>\n\t<SNMP_Trap_Read>\n\t\t<row Enable=\"Y\" "
                               "Community_Name=\"public\" Type=\"Int\" On_Change=\"N\""));
  // Reads the file just saved back through the MIB reader; only the two enabled rows appear, in
  // order.
  ASSERT_TRUE(Read_MIB_Variables());
  EXPECT_EQ(List_MIB_Read, (R{"a1", "b"}));
  EXPECT_EQ(MIB_Type_Int.Read, (std::vector<bool>{true, false}));
}

} // namespace
