// The Modbus TCP master window driven headless: addresses, ports, its file and its texts.
#include "app/ProgramWindowFixture.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/ModbusMasterRules.h"
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"

#include <map>
#include <string>
#include <vector>

namespace {

using R = std::vector<std::string>;

const R Read_Row = {
    "Y", "192.168.1.125", "502", "1", "Holding Register", "0", "1", "1000", "0", "0", "0", "N", "N", "", "m"};
// Column 12 of the write grid is the position that RulesOfBothTables pushes past its range. A
// write row holds one cell more than a read row.
const R Write_Row = {
    "Y", "192.168.1.125", "502", "1", "Holding Register", "0", "1", "1000", "N", "N", "0", "0", "0", "N", "N",
    "w"};

// Each test gets a fresh form, built and completed with AfterConstruction before any test touches
// its grids.
class ModbusTCPMasterTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TFModbus_TCP_Master_Set_Access(nullptr));
    // AfterConstruction runs after the constructor and before the first Show, so the grids and
    // buttons the tests reach already exist.
    Form->AfterConstruction();
  }
  void TearDown() override {
    // A shown form is hidden before it is released, and both happen before the base fixture tears
    // down.
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Hiding first lets each call run the showing path again, so the form reloads its file. The
  // second Show in SavedReadRowsCarryTopicMinusOne depends on this to read the hand-written file.
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  TProColumnGrid* Read() const { return Form->ACG_Modbus_Read; }
  TProColumnGrid* Write() const { return Form->ACG_Modbus_Write; }
  // Cells go in from column 1, so the first element of a row lands in column 1 and column 0 is
  // left alone. Row 1 is the first data row.
  static void Put(TProColumnGrid* g, int row, const R& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // Queues one OK reply for each expected message box, clears the modal result, then clicks OK. It
  // returns the text of every message shown, so a clean save returns an empty list.
  R OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  TTableLoad Saved() { return Read_Table_File(ModbusTCPM_SetAccess_Layout, FileName_ModbusTCPM_SetAccess); }

  TOwned<TFModbus_TCP_Master_Set_Access> Form;
};

// Each type of each table: a bit type (one point one bit) or a register type, and the points a
// request may hold. Input Status is read only: in a write row it counts as a register.
TEST(ModbusMasterRules, EachTypeOfEachTable) {
  struct TCase {
    const char* Type;
    bool Write;
    bool Bit;
    int Limit;
  };
  // Type names are matched without regard to case or surrounding blanks. Input Status in a write
  // row takes the register limit of 123, not the bit limit.
  const TCase cases[] = {
      {"Coil Status", false, true, 2000},      {"Input Status", false, true, 2000},
      {"Holding Register", false, false, 125}, {"Input Register", false, false, 125},
      {"Coil Status", true, true, 1968},       {"Input Status", true, false, 123},
      {"Holding Register", true, false, 123},  {"Input Register", true, false, 123},
      {" coil STATUS ", true, true, 1968},     {" input status ", false, true, 2000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + (c.Write ? " write" : " read"));
    EXPECT_EQ(Modbus_Bit_Type(c.Type, c.Write), c.Bit);
    EXPECT_EQ(Modbus_NPoint_Limit(c.Type, c.Write), c.Limit);
  }
}

// Check_IP_Address returns true for a refused text. Parts written with "$" or "0x" and blanks
// after a dot pass, while a trailing blank, an empty part, a negative part or a part over 255
// fail.
TEST_F(ModbusTCPMasterTest, CheckIPAddress) {
  const struct {
    const char* Text;
    bool Invalid;
  } cases[] = {
      {"192.168.1.125", false}, {"192.168.1", true},    {"192.168.1.1.5", true},    {"192.168.1.256", true},
      {"192.168.1.1 ", true},   {"$C0.168.1.1", false}, {" 192. 168.1.0x1", false}, {"", true},
      {"1..2.3", true},         {"-1.0.0.0", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Check_IP_Address(c.Text), c.Invalid) << '"' << c.Text << '"';
}

// Grid picks the table (0 read, 1 write). Set maps a 1-based column to the text that replaces the
// base row's cell. An empty Message means OK must save.
struct TRuleCase {
  const char* Name;
  int Grid;
  std::map<int, std::string> Set;
  std::string Message;
};

TEST_F(ModbusTCPMasterTest, RulesOfBothTables) {
  const TRuleCase cases[] = {
      {"valid read row", 0, {}, ""},
      {"$C0.168.1.1", 0, {{2, "$C0.168.1.1"}}, ""},
      {"a trailing blank",
       0,
       {{2, "192.168.1.1 "}},
       "Error row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"a write address with a fifth part",
       1,
       {{2, "192.168.1.1.5"}},
       "Error row 1!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"port 65535", 0, {{3, "65535"}}, ""},
      {"port 65536 read", 0, {{3, "65536"}}, "Error row 1!! [Modbus Read] Port must be between 0 and 65535"},
      {"port 65536 write",
       1,
       {{3, "65536"}},
       "Error row 1!! [Modbus Write] Port must be between 0 and 65535"},
      {"a disabled write row with an invalid address", 1, {{1, "N"}, {2, "300.1.1.1"}}, ""},
      {"read poll time 0",
       0,
       {{8, "0"}},
       "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
      {"read NPoint 125", 0, {{7, "125"}}, ""},
      {"read NPoint 126", 0, {{7, "126"}}, "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
      {"read NPoint 0", 0, {{7, "0"}}, "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
      {"write NPoint 123", 1, {{7, "123"}}, ""},
      {"write NPoint 124", 1, {{7, "124"}}, "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
      {"read coil past the array",
       0,
       {{5, "Coil Status"}, {7, "8"}, {10, "1499"}, {11, "1"}},
       "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
      {"write position 1500",
       1,
       {{12, "1500"}},
       "Error row 1!! [Modbus Write] Position must be between 0 and 1499"},
  };
  // Each case starts from a new showing and a fresh copy of the base row, so no earlier case's
  // cells carry over.
  for (const TRuleCase& t : cases) {
    SCOPED_TRACE(t.Name);
    Show();
    R row = t.Grid == 0 ? Read_Row : Write_Row;
    for (const auto& [col, text] : t.Set)
      row[static_cast<std::size_t>(col - 1)] = text;
    Put(t.Grid == 0 ? Read() : Write(), 1, row);
    // The file is removed first, so a refused case can prove by the file's absence that OK wrote
    // nothing.
    std::remove(FileName_ModbusTCPM_SetAccess.c_str());
    if (t.Message.empty()) {
      EXPECT_EQ(OK(), R{});
      const TTableLoad saved = Saved();
      // The saved file has one section per grid, indexed like Grid. The overridden cells read back
      // exactly as typed, for example the "$"-prefixed address.
      ASSERT_EQ(Loaded_Section(saved, static_cast<std::size_t>(t.Grid)).Rows(), 1);
      for (const auto& [col, text] : t.Set)
        EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, static_cast<std::size_t>(t.Grid)), 0, col), text);
    } else {
      // A refused row raises exactly one message, which is answered with OK, and leaves the file
      // unwritten.
      EXPECT_EQ(OK(1), R{t.Message});
      EXPECT_FALSE(Dir.Exists("ModbusTCPM_SetAccess.xml"));
    }
  }
}

// Rows 1 and 2 are saved and row 3 is not, so the read section holds two rows. Each saved Topic
// cell reads "-1".
TEST_F(ModbusTCPMasterTest, SavedReadRowsCarryTopicMinusOne) {
  Show();
  Put(Read(), 1, Read_Row);
  Put(Read(), 2, Read_Row);
  Put(Read(), 3, {"Y", " "}); // a blank address ends the table
  Put(Write(), 1, Write_Row);
  EXPECT_EQ(OK(), R{});
  const std::string text = Dir.Read("ModbusTCPM_SetAccess.xml");
  // The file must begin with the root element, and the version comment must appear somewhere in
  // it.
  EXPECT_EQ(text.rfind("<PROFINET_Master_to_Modbus_TCP_Master>", 0), 0u);
  EXPECT_NE(text.find("<!--SW_VERSION = 1.005-->"), std::string::npos);
  const TTableLoad saved = Saved();
  ASSERT_EQ(Loaded_Section(saved, 0).Rows(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, 0), i, TCP_Read_Cols.Topic), "-1");
  EXPECT_EQ(Loaded_Section(saved, 1).Rows(), 1);

  // Index_Topic='1' is shown as "t1", the second entry of List_Publish_Topic. The list must be set
  // before the Show that reads the file.
  Form->List_Publish_Topic = {"t0", "t1"};
  Dir.Write("ModbusTCPM_SetAccess.xml",
            "<X><Modbus_Read><row Enable='Y' IP_Address='1.2.3.4' Port='1' Slave_ID='1'"
            " Type='T' Address='0' NPoint='1' PollTime='1' MaxError='0' Position='0'"
            " Bit='0' Index_Topic='1' Mnemonic=''/></Modbus_Read></X>");
  Show();
  EXPECT_EQ(Read()->Cells(TCP_Read_Cols.Topic, 1), "t1");
}

TEST_F(ModbusTCPMasterTest, TextsHintsAndKeys) {
  EXPECT_EQ(Form->ClientWidth(), Modbus_TCP_Master_Client_Width);
  EXPECT_EQ(Form->L_SW_Desc->Caption(), "Set Modbus TCP Master Access");
  Show();
  std::string hint;
  // Header row 0 of each grid gives the same hint, at column 14 of the read grid and column 16 of
  // the write grid.
  Form->ACG_Modbus_WriteGridHint(Read(), 0, 14, hint);
  EXPECT_EQ(hint, "Insert the Description of Modbus Rule") << "the Mnemonic header, text 3182";
  Form->ACG_Modbus_WriteGridHint(Write(), 0, 16, hint);
  EXPECT_EQ(hint, "Insert the Description of Modbus Rule");

  // Lang_Texts entries are looked up by number when Set_Lang runs. The copy button's caption stays
  // in English, but its hint takes text 3167.
  Lang_Texts.Set(3102, "Bene");
  Lang_Texts.Set(3105, "Inserisci Riga");
  Lang_Texts.Set(3167, "Copia");
  Form->Set_Lang();
  EXPECT_EQ(Form->Btn_OK->Caption(), "Bene");
  EXPECT_EQ(Form->Btn_InsRow->Caption(), "Inserisci Riga");
  EXPECT_EQ(Form->Btn_CopyRow->Caption(), "Copy Row") << "in every language";
  EXPECT_EQ(Form->Btn_PasteRow->Caption(), "Paste Row");
  EXPECT_EQ(Form->Btn_CopyRow->Hint(), "Copia");

  // The read grid moves on with Enter like the write grid.
  Opt_Jump_Field_Tables = true;
  // With Opt_Jump_Field_Tables set, Enter (key 13) on column 2 of row 1 is consumed, with the key
  // set to 0, and the focus moves to column 3.
  Read()->GotoCell(2, 1);
  WideChar key = 13;
  Read()->OnKeyPress(Read(), key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Read()->Col(), 3);
}

} // namespace
