// The SNMP manager table driven headless: its rules as one table, the duplicate and storage
// checks, and its file.
#include "SnmpManagerRows.h"
#include "app/ProgramWindowFixture.h"
#include "app/TableFile.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/USNMPManagerAccess.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"

#include <map>

namespace {

using R = std::vector<std::string>;

// Every case starts from this shared row and changes only the cells it names, so a message can
// come only from the changed cells.
const R& Valid_Row = Snmp_Manager_Valid_Row();

// Each test gets a freshly built form that is released before the base teardown runs, so no grid
// contents or modal result carry over between tests.
class SnmpManagerAccess : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    // The form is created without an owner and finished with AfterConstruction before any test
    // shows it.
    Form.reset(new TFSNMPManagerAccess(nullptr));
    Form->AfterConstruction();
  }
  void TearDown() override {
    // A visible form is hidden before it is released, so it is never destroyed while still shown.
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  void Show() {
    // Hiding first makes every call go through Show again, even when a previous case left the form
    // open.
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  // Writes the cells left to right from column 1, then applies the overrides on top, so an
  // override always wins; for example Put(1, Valid_Row, {{smMode, "Get"}}) writes all 22 cells and
  // then replaces the mode cell.
  void Put(int row, const R& cells, const std::map<int, std::string>& set = {}) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      Form->ACG_SNMP->SetCells(static_cast<int>(c) + 1, row, cells[c]);
    for (const auto& [col, text] : set)
      Form->ACG_SNMP->SetCells(col, row, text);
  }
  // Queues one OK answer per expected message box and clears the modal result, so a value left by
  // an earlier click cannot pass as this click's result. Returns the texts of the messages shown.
  R OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  TOwned<TFSNMPManagerAccess> Form;
};

// An empty Message means OK saves: no message appears and the modal result becomes mrOk. Otherwise
// exactly that one message appears and the result stays mrNone.
TEST_F(SnmpManagerAccess, RowRules) {
  struct Case {
    const char* Name;
    std::map<int, std::string> Set;
    std::string Message; // "" when OK saves
  };
  const std::string v3 = "3";
  const Case cases[] = {
      {"valid", {}, ""},
      {"bad address",
       {{smIP_Address, "192.168.1"}},
       "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"leading dot", {{smOID, ".1.3"}}, "Error row 1!! OID string cannot start with a \".\""},
      {"trailing dot", {{smOID, "1.3."}}, "Error row 1!! OID string cannot finish with a \".\""},
      {"double dot",
       {{smOID, "1..3"}},
       "Error row 1!! OID string cannot contains two or more consecutive \".\""},
      {"letter", {{smOID, "1.3.a"}}, "Error row 1!! OID string can contains only number and \".\""},
      {"empty OID", {{smOID, ""}}, "Error row 1!! OID string can contains only number and \".\""},
      {"129 characters", {{smOID, "1" + std::string(64, '.') + ""}}, ""}, // replaced below
      {"arc too large",
       {{smOID, "1.3.4294967296"}},
       "Error row 1!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
      {"largest arc", {{smOID, "1.3.4294967295"}}, ""},
      {"time needed with On Timer",
       {{smOnTimer, "Y"}, {smTime, ""}},
       "Error row 1!! Time must be between 1 and 100000000 ms"},
      {"time 100000000", {{smOnTimer, "Y"}, {smTime, "100000000"}}, ""},
      {"time unchecked without On Timer", {{smTime, "x"}}, ""},
      {"num bytes 1025", {{smNum_Bytes, "1025"}}, "Error row 1!! Number bytes must be between 0 and 1024"},
      {"no conversion", {{smConversion, " "}}, "Error row 1!! Conversion not selected"},
      {"v3 Auth NoPriv without auth mode",
       {{smVersion, v3}, {smSecurity_Level, "Auth NoPriv"}},
       "Error row 1!! Auth Mode must be selected"},
      {"v3 Auth Priv without priv mode",
       {{smVersion, v3}, {smSecurity_Level, "Auth Priv"}, {smAuth_Mode, "MD5"}},
       "Error row 1!! Priv Mode must be selected"},
      {"v3 empty level needs both",
       {{smVersion, v3}, {smAuth_Mode, "SHA"}},
       "Error row 1!! Priv Mode must be selected"},
      {"v3 NoAuth NoPriv", {{smVersion, v3}, {smSecurity_Level, "NoAuth NoPriv"}}, ""},
      {"v2 never checked for v3 fields", {{smSecurity_Level, "Auth Priv"}}, ""},
      {"disabled row unchecked", {{smEnable, "N"}, {smOID, "x"}}, ""},
  };
  for (const Case& c : cases) {
    Show();
    std::map<int, std::string> set = c.Set;
    std::string message = c.Message;
    // The OID grows as "1", "1.1", "1.1.1" and so on, two characters at a time, so it reaches
    // exactly 129 characters and stays otherwise valid; only its length can be refused.
    if (std::string(c.Name) == "129 characters") {
      std::string oid = "1";
      while (oid.size() < 129)
        oid += ".1";
      set[smOID] = oid.substr(0, 129);
      message = "Error row 1!! OID string is too much length";
    }
    Put(1, Valid_Row, set);
    // One answer is queued only when a message is expected.
    EXPECT_EQ(OK(message.empty() ? 0 : 1), message.empty() ? R{} : R{message}) << c.Name;
    EXPECT_EQ(Form->ModalResult(), message.empty() ? mrOk : mrNone) << c.Name;
  }
}

TEST_F(SnmpManagerAccess, DuplicatesAndStorage) {
  Show();
  // Rows 1 and 2 differ only in Mode, which the duplicate check ignores; disabling row 2 then
  // clears the error.
  Put(1, Valid_Row, {{smMode, "Get"}});
  Put(2, Valid_Row, {{smMode, "Set"}});
  EXPECT_EQ(OK(1), R{"Error in rows 1 and 2!! Same IP Address, Version and OID used"});
  Put(2, Valid_Row, {{smEnable, "N"}});
  EXPECT_EQ(OK(), R{});

  // Every request with a long OID: 512 rows of 100 characters each pass 47104.
  Show();
  for (int r = 1; r <= 512; ++r) {
    // The row number keeps every OID distinct, so the duplicate check never fires. Appending ".1"
    // while two more characters fit ends each OID at 99 or 100 characters; for r = 1 it goes 13,
    // 15, … 99.
    std::string oid = "1.3.6.1.4.1." + std::to_string(r);
    while (oid.size() + 2 <= 100)
      oid += ".1";
    Put(r, Valid_Row, {{smOID, oid}});
  }
  EXPECT_EQ(OK(1),
            R{"Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass"});
}

TEST_F(SnmpManagerAccess, FileRoundTripAndMissingConversion) {
  // The root element name is not checked. The first row has no Conversion or On_Timer attribute,
  // and the second row has no Enable attribute and an empty address.
  Dir.Write("SNMP_Manager.xml", "<Anything><row Enable='Y' IP_Address='10.0.0.1' Version='1' OID='1.3' "
                                "Number_Bytes='2'/><row IP_Address=''/></Anything>");
  Show();
  // Missing attributes load as defaults: Conversion "None", On Timer "N", and Enable "Y".
  EXPECT_EQ(Form->ACG_SNMP->Cells(smConversion, 1), "None");
  EXPECT_EQ(Form->ACG_SNMP->Cells(smOnTimer, 1), "N");
  EXPECT_EQ(Form->ACG_SNMP->Cells(smEnable, 2), "Y");
  EXPECT_EQ(Form->ACG_SNMP->Columns().Items(smPosition)->ComboItems().Count(), 1440);
  std::string hint;
  // Row 0 is the header row, so this asks for the column's hint.
  Form->Table_Grid_Hint(Form->ACG_SNMP, 0, smConversion, hint);
  EXPECT_EQ(hint, "Conversion of the value");
  // Rows from the first blank address on are neither checked nor written.
  EXPECT_EQ(OK(), R{});
  // Reading back through the layout shows the single row that was kept and the default Conversion
  // written out.
  const TTableLoad saved = Read_Table_File(SNMP_Manager_Layout, FileName_SNMP_Manager);
  ASSERT_EQ(Loaded_Section(saved, 0).Rows(), 1);
  EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, 0), 0, smConversion), "None");
  const std::string text = Dir.Read("SNMP_Manager.xml");
  // On save the root becomes SNMP_Manager_Access and the attributes follow the layout's order,
  // with an empty Community_String written rather than left out.
  EXPECT_TRUE(
      text.starts_with("<SNMP_Manager_Access>\n\t<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"1\" "
                       "Community_String=\"\" OID=\"1.3\""))
      << text;
  // The closing tag is followed by a version comment.
  EXPECT_NE(text.find("</SNMP_Manager_Access>\n<!--SW_VERSION = 1.000-->"), std::string::npos) << text;
}

} // namespace
