// The Modbus RTU master window driven headless: its rules, its file, its row tools and its look.
#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/USetAccess.h"
#include "grid/GridCombo.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"
#include "support/TestData.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using R = std::vector<std::string>;

// Enable .. Mnemonic of a valid row of each table.
const R Read_Row = {"Y", "1", "Holding Register", "0", "1", "1000", "0", "0", "0", "N", "N", "", "m"};
const R Write_Row = {"Y", "1", "Holding Register", "0", "1", "1000", "N", "N", "0", "0", "0", "N", "N", "w"};

std::string Data_File(const std::string& name) {
  std::ifstream in(TestDataDir() + "/fieldbus/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fixture for the Modbus window tests: each test gets a new window with no owner, and the helpers
// below show it, fill grid rows, press OK and read back the saved table file.
class SetAccessTest : public TProgramWindowTest {
protected:
  // The base set-up runs before the window is built, so the window is created in the state the
  // base prepares.
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TFSetAccess(nullptr));
    // Construction is followed by AfterConstruction before any test touches the window, so each
    // test starts from a fully set-up window.
    Form->AfterConstruction();
  }
  void TearDown() override {
    // A window still shown is hidden before it is destroyed, and the base tear-down runs last,
    // after the window is gone.
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Shows the window and returns the texts of every message box shown meanwhile; answers queues
  // that many Ok replies, for warnings that appear while the file loads.
  R Show(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    // Hiding first makes each call a fresh show, so a test can call Show again to make the window
    // load the file again; the rule loop depends on this for every case.
    if (Form->Visible()) Form->Hide();
    Form->Show();
    return messages.Texts();
  }
  TProColumnGrid* Read() const { return Form->ACG_Modbus_Read; }
  TProColumnGrid* Write() const { return Form->ACG_Modbus_Write; }
  // cells[0] goes to grid column 1, so column 0 is never written; a shorter vector leaves the
  // later columns as they were.
  static void Put(TProColumnGrid* g, int row, const R& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // Columns run from 1 to ColCount() + NumHiddenColumns() - 1, so hidden columns such as Topic are
  // included and the result lines up with Read_Row and Write_Row.
  static R Cells(TProColumnGrid* g, int row) {
    R out;
    for (int c = 1; c < g->ColCount() + g->NumHiddenColumns(); ++c)
      out.push_back(g->Cells(c, row));
    return out;
  }
  // ModalResult is reset first so an mrOk left by an earlier press cannot hide a refused save;
  // returns the message texts, answering that many boxes with Ok.
  R OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  // Reads the saved file back through the window's layout: section 0 is the read table and section
  // 1 the write table.
  TTableLoad Saved() { return Read_Table_File(ModbusM_SetAccess_Layout, FileName_ModbusM_SetAccess); }

  TOwned<TFSetAccess> Form;
};

// One rule case: starts from the valid row of the chosen table, overwrites the listed columns, and
// expects either a save or exactly one error message.
struct TRuleCase {
  const char* Name;
  int Grid;                       // 0 read, 1 write
  // Keys are 1-based grid columns, the same numbers Put uses.
  std::map<int, std::string> Set; // column -> text, over the valid row
  std::string Message;            // "" when OK saves
};

TEST_F(SetAccessTest, RulesOfBothTables) {
  // Worked limits: an input register reads 2 bytes, so at Position 1498 it ends at byte 1499 and
  // fits, while at 1499 it needs byte 1500; 8 coils from bit 0 fill byte 1499 alone, but from bit
  // 1 they spill into byte 1500. $F7 is 247 and passes, 0xF8 is 248 and fails. " y " is trimmed to
  // "y", which is not "Y", so the row counts as disabled and its bad Slave ID is not checked.
  const TRuleCase cases[] = {
      {"a valid read row", 0, {}, ""},
      {"NPoint 125 of a register", 0, {{5, "125"}}, ""},
      {"NPoint 126 of a register",
       0,
       {{5, "126"}},
       "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
      {"a coil read accepts 2000 points", 0, {{3, "Coil Status"}, {5, "2000"}}, ""},
      {"a coil write accepts 1968", 1, {{3, "Coil Status"}, {5, "1968"}}, ""},
      {"a coil write refuses 1969",
       1,
       {{3, "Coil Status"}, {5, "1969"}},
       "Error row 1!! [Modbus Write] NPoint must be between 1 and 1968"},
      {"a register write refuses 124",
       1,
       {{5, "124"}},
       "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
      {"coil status in lower case with a blank is a bit type", 0, {{3, "coil status "}, {5, "2000"}}, ""},
      {"any other type is a register type",
       0,
       {{3, "Register"}, {5, "126"}},
       "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
      {"Slave ID $F7", 0, {{2, "$F7"}}, ""},
      {"Slave ID 0xF8", 0, {{2, "0xF8"}}, "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
      {"Slave ID 12a", 0, {{2, "12a"}}, "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
      {"an empty type",
       0,
       {{3, ""}},
       "Error row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input "
       "Register"},
      {"address 65536",
       1,
       {{4, "65536"}},
       "Error row 1!! [Modbus Write] Address must be between 0 and 65535"},
      {"input register ending at byte 1499", 0, {{3, "Input Register"}, {8, "1498"}}, ""},
      {"input register ending at byte 1500",
       0,
       {{3, "Input Register"}, {8, "1499"}},
       "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
      {"coil at 1499, 8 points from bit 0", 0, {{3, "Coil Status"}, {5, "8"}, {8, "1499"}, {9, "0"}}, ""},
      {"coil at 1499, 8 points from bit 1",
       0,
       {{3, "Coil Status"}, {5, "8"}, {8, "1499"}, {9, "1"}},
       "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
      {"coil without a start bit",
       0,
       {{3, "Coil Status"}, {5, "8"}, {8, "1499"}, {9, ""}},
       "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
      {"position 1500", 0, {{8, "1500"}}, "Error row 1!! [Modbus Read] Position must be between 0 and 1499"},
      {"write position 1500",
       1,
       {{10, "1500"}},
       "Error row 1!! [Modbus Write] Position must be between 0 and 1499"},
      {"write coil without a start bit",
       1,
       {{3, "Coil Status"}, {11, ""}},
       "Error row 1!! [Modbus Write] Bit must be between 0 and 7"},
      {"write registers past the array",
       1,
       {{10, "1499"}},
       "Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
      {"poll time 0 of a read row",
       0,
       {{6, "0"}},
       "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
      {"poll time 0 of a write row", 1, {{6, "0"}}, ""},
      {"max error too big",
       1,
       {{9, "100000001"}},
       "Error row 1!! [Modbus Write] Max Error must be between 0 and 100000000"},
      {"a disabled read row is not checked", 0, {{1, "N"}, {2, "999"}}, ""},
      {"a disabled write row is not checked", 1, {{1, " N"}, {2, "0xF8"}}, ""},
      {"enable is trimmed but not upper-cased", 1, {{1, " y "}, {2, "0xF8"}}, ""},
  };
  for (const TRuleCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // Every case starts from a fresh show, which reloads the file and clears the state left by the
    // previous case.
    Show();
    R row = t.Grid == 0 ? Read_Row : Write_Row;
    // Keys are 1-based columns, so column 5 (NPoint) is element 4 of the row vector.
    for (const auto& [col, text] : t.Set)
      row[static_cast<std::size_t>(col - 1)] = text;
    Put(t.Grid == 0 ? Read() : Write(), 1, row);
    // Removing the file lets a passing case prove OK wrote it and a failing case prove nothing was
    // written.
    std::remove(FileName_ModbusM_SetAccess.c_str());
    if (t.Message.empty()) {
      EXPECT_EQ(OK(), R{});
      EXPECT_EQ(Form->ModalResult(), mrOk);
      // The saved cell must match the typed text: "$F7" and "coil status " stay as written, not
      // converted or trimmed.
      const TTableLoad saved = Saved();
      ASSERT_EQ(Loaded_Section(saved, static_cast<std::size_t>(t.Grid)).Rows(), 1);
      for (const auto& [col, text] : t.Set)
        EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, static_cast<std::size_t>(t.Grid)), 0, col), text)
            << "saved as typed";
    } else {
      // One Ok answer closes the single error box; the window must stay open with mrNone.
      EXPECT_EQ(OK(1), R{t.Message});
      EXPECT_EQ(Form->ModalResult(), mrNone);
      EXPECT_FALSE(Dir.Exists("ModbusM_SetAccess.xml"));
    }
  }
}

// Both saves are compared byte for byte, so any change in tags, tabs, line ends or the version
// comment breaks this test.
TEST_F(SetAccessTest, SavedFileMatchesTheGoldenLayout) {
  Show();
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Dir.Read("ModbusM_SetAccess.xml"),
            "<EtherNetIP_to_Modbus>\n\t<Modbus_Read />\n\t<Modbus_Write />\n</EtherNetIP_to_Modbus>\n"
            "<!--SW_VERSION = 1.001-->\n")
      << "two empty tables save as two empty sections";
  // Row 2 is disabled and mixes hex, a $ prefix and an ampersand in the Mnemonic, so the golden
  // file fixes how such text is written into XML.
  Show();
  Put(Read(), 1, Read_Row);
  Put(Read(), 2, {"N", "$F7", "Coil Status", "0x10", "16", "500", "3", "4", "2", "Y", "N", "", "a&b"});
  Put(Write(), 1, Write_Row);
  EXPECT_EQ(OK(), R{});
  // The expected bytes come from the test data file read in binary, so line ends are compared
  // unchanged.
  EXPECT_EQ(Dir.Read("ModbusM_SetAccess.xml"), Data_File("ModbusM_SetAccess.xml"));
}

TEST_F(SetAccessTest, LoadingDefaultsTopicsAndMissingValues) {
  // The root is named Whatever, the read row has no Enable, Swap or SwapWord, the write row 1 has
  // no OnCMD, and write row 2 holds only Slave_ID.
  Dir.Write(
      "ModbusM_SetAccess.xml",
      "<Whatever><Modbus_Read><row Slave_ID='1' Type='Coil Status' Address='0' NPoint='1' PollTime='1'"
      " MaxError='0' Position='0' Bit='0' Index_Topic='3' Mnemonic='old'/></Modbus_Read>"
      "<Modbus_Write><row Slave_ID='2' Type='Coil Status' Address='0' NPoint='1' PollTime='0' OnChange='Y'"
      " MaxError='0' Position='0' Bit='0' Mnemonic='w'/><row Slave_ID='3'/></Modbus_Write></Whatever>");
  // Missing Enable, Swap, SwapWord and OnCMD fall back to defaults and are not reported; the first
  // missing value reported is write row 2's Type, and Show(1) answers that warning.
  EXPECT_EQ(Show(1), R{"Warning!! The file " + FileName_ModbusM_SetAccess +
                       " lacks values the table needs (first in row 2: Type). They are shown empty"});
  // PollTime '1' loads as 1 and Index_Topic 3 leaves the Topic cell empty, because the topic list
  // is empty.
  EXPECT_EQ(Cells(Read(), 1), (R{"Y", "1", "Coil Status", "0", "1", "1", "0", "0", "0", "N", "N", "", "old"}))
      << "Enable Y, Swap and SwapWord N, the topic empty while no topics exist";
  EXPECT_EQ(Form->ComboItem_Topic[0], 3) << "the loaded position is remembered";
  // Row 2 of the read table loaded no index, so its entry is -1.
  EXPECT_EQ(Form->ComboItem_Topic[1], -1);
  EXPECT_EQ(Cells(Write(), 1)[7], "N") << "a missing OnCMD";
  EXPECT_EQ(Cells(Write(), 2)[1], "3") << "reading goes on after a missing value";
  // After this load the Topic column is hidden while Position stays visible.
  EXPECT_TRUE(Read()->IsHiddenColumn(RTU_Read_Cols.Topic));
  EXPECT_FALSE(Read()->IsHiddenColumn(RTU_Read_Cols.Position));
}

TEST_F(SetAccessTest, TopicsFollowTheRememberedPosition) {
  // Two equal names at indexes 0 and 2 show how the remembered index picks between duplicates.
  Form->List_Publish_Topic = {"a", "b", "a"};
  EXPECT_EQ(Form->Get_Index_From_Topic("a", 2), 2) << "of two equal topics the one chosen";
  // Remembered index 1 holds "b", not "a", so the search falls back to the first "a", at index 0.
  EXPECT_EQ(Form->Get_Index_From_Topic("a", 1), 0);
  EXPECT_EQ(Form->Get_Index_From_Topic("A", -1), -1) << "case-sensitive";
  EXPECT_EQ(Form->Get_Topic_From_Index(1), "b");
  // Indexes past the end or below zero give an empty name instead of failing.
  EXPECT_EQ(Form->Get_Topic_From_Index(3), "");
  EXPECT_EQ(Form->Get_Topic_From_Index(-1), "");

  Show();
  // Picking item 2 in row 1's Topic combo stores 2 in ComboItem_Topic[0], since the array is
  // indexed by row minus one.
  Form->ComboChange(Read(), RTU_Read_Cols.Topic, 1, 2, "a");
  EXPECT_EQ(Form->ComboItem_Topic[0], 2);
  Put(Read(), 1, Read_Row);
  Read()->SetCells(RTU_Read_Cols.Topic, 1, "a");
  EXPECT_EQ(OK(), R{});
  // While the Topic column is hidden, an empty topic is saved even though the cell holds "a".
  EXPECT_EQ(Loaded_Cell(Loaded_Section(Saved(), 0), 0, RTU_Read_Cols.Topic), "")
      << "empty while the column is hidden";
  Show();
  Read()->UnHideColumn(RTU_Read_Cols.Topic);
  Put(Read(), 1, Read_Row);
  // Put wrote an empty Topic, and once the column is shown an empty topic is refused.
  EXPECT_EQ(OK(1), R{"Error row 1!! [Modbus Read] Select a Topic"}) << "checked while shown";
  Read()->SetCells(RTU_Read_Cols.Topic, 1, "a");
  Form->ComboItem_Topic[0] = 2;
  EXPECT_EQ(OK(), R{});
  // The list index is saved, not the name; "2" tells the second "a" apart from the first.
  EXPECT_EQ(Loaded_Cell(Loaded_Section(Saved(), 0), 0, RTU_Read_Cols.Topic), "2");
}

// The window closed by its frame while row 1's Type is in its combo editor; meanwhile another
// window of the same kind saves row 1 changed. Shown again, row 1 shows the file's new values with
// no editor open, and OK writes them as the other window did.
TEST_F(SetAccessTest, ClosedWithAComboEditOpenShowsTheRowAnotherWindowSaved) {
  // The golden file is the starting content, so row 1's Type is a combo cell with a value already
  // in it.
  Dir.Write("ModbusM_SetAccess.xml", Data_File("ModbusM_SetAccess.xml"));
  TProColumnGrid& g = *Read();
  // The callback runs inside the modal loop: it opens row 1's Type combo editor, then closes the
  // window as its frame would, so ShowModal returns mrCancel.
  Headless::OnNextModal([&](TForm& f) {
    EXPECT_TRUE(Down_In_Cell_Combo(f, g, RTU_Read_Cols.Type, 1, false)) << "the edit is open";
    f.Close();
  });
  EXPECT_EQ(Form->ShowModal(), mrCancel);

  // A second window of the same type loads the same file, changes row 1 and saves it, while the
  // first window is hidden with its edit left unfinished.
  TOwned<TFSetAccess> other(NewForm<TFSetAccess>(nullptr));
  other->Show();
  other->ACG_Modbus_Read->SetCells(RTU_Read_Cols.Type, 1, "Input Register");
  other->ACG_Modbus_Read->SetCells(13, 1, "changed"); // the Mnemonic
  // The row is captured before OK, so the check below compares against what the other window
  // showed.
  const R changed = Cells(other->ACG_Modbus_Read, 1);
  other->Btn_OK->Click();
  ASSERT_EQ(other->ModalResult(), mrOk);
  other->Hide();
  const std::string saved = Dir.Read("ModbusM_SetAccess.xml");

  // On the next modal show, the first window must reload row 1 from the file and must not reopen
  // the old combo edit; pressing OK then rewrites the file unchanged.
  Headless::OnNextModal([&](TForm& f) {
    EXPECT_EQ(Cells(Read(), 1), changed) << "row 1 as the file holds it now";
    EXPECT_FALSE(g.EditCombo()->Visible()) << "no editor open";
    Headless::Click(f, "Btn_OK");
  });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_EQ(Dir.Read("ModbusM_SetAccess.xml"), saved);
}

// Of two topics of one name, the one a person took in the Topic cell is saved: taken with the list
// closed or from the open list by F4, and the edit ended by Enter. A pick whose edit the person
// cancels with Esc leaves the topic remembered for the row as it was, and OK saves that one.
// Mended: the cancelled pick stayed remembered, and OK saved the other topic of that name.
TEST_F(SetAccessTest, TheTopicTakenIsSavedAndACancelledPickLeavesTheRememberedOne) {
  // The file row remembers topic index 0, the first of the two "a" topics.
  const std::string row = "<row Enable='Y' Slave_ID='1' Type='Holding Register' Address='0' NPoint='1'"
                          " PollTime='1000' MaxError='0' Position='0' Bit='0' Swap='N' SwapWord='N'"
                          " Index_Topic='0' Mnemonic='m'/>";
  // Open selects the pick through the dropped-down list (F4); End is the key that ends the edit;
  // Saved is the Index_Topic expected in the file.
  const struct {
    bool Open;
    std::uint16_t End;
    const char* Saved;
  } cases[] = {
      {false, VK_ESCAPE, "0"}, {true, VK_ESCAPE, "0"}, {false, VK_RETURN, "2"}, {true, VK_RETURN, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Open ? "list open, " : "list closed, ") +
                 (c.End == VK_ESCAPE ? "Esc" : "Enter"));
    // The file is rewritten on every pass, so each pass starts with index 0 remembered and none is
    // carried over from the pass before.
    Dir.Write("ModbusM_SetAccess.xml", "<EtherNetIP_to_Modbus><Modbus_Read>" + row +
                                           "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
    Form->List_Publish_Topic = {"a", "b", "a"};
    Show();
    TProColumnGrid& g = *Read();
    g.UnHideColumn(RTU_Read_Cols.Topic);
    // The topic list is assigned to the column's combo after Show, so the editor offers a, b, a.
    g.Columns().Items(RTU_Read_Cols.Topic)->ComboItems().Assign(Form->List_Publish_Topic);
    ASSERT_EQ(g.Cells(RTU_Read_Cols.Topic, 1), "a");
    TGridCombo* combo = Pick_Next_Item_By_Keys(g, RTU_Read_Cols.Topic, 1);
    ASSERT_NE(combo, nullptr);
    // With the list open, F4 drops it, Down moves and F4 closes it again; with the list closed,
    // Down alone moves the selection.
    if (c.Open) {
      Headless::PressKey(*combo, VK_F4);
      Headless::PressKey(*combo, VK_DOWN);
      Headless::PressKey(*combo, VK_F4);
    } else {
      Headless::PressKey(*combo, VK_DOWN);
    }
    EXPECT_EQ(combo->ItemIndex(), 2) << "the second topic a taken";
    Headless::PressKey(*combo, c.End);
    // Both items read "a", so the cell text cannot show which one was taken; only the saved index
    // shows it.
    EXPECT_EQ(g.Cells(RTU_Read_Cols.Topic, 1), "a");
    EXPECT_EQ(OK(), R{});
    // Esc must keep the remembered 0 and Enter must store the taken 2.
    EXPECT_EQ(Loaded_Cell(Loaded_Section(Saved(), 0), 0, RTU_Read_Cols.Topic), c.Saved);
    // Hidden so the next pass's Show reloads the file it has just written.
    Form->Hide();
  }
}

TEST_F(SetAccessTest, RowToolsActOnTheActivePage) {
  Show();
  Put(Read(), 1, Read_Row);
  Read()->SetRow(1);
  // A copy on the read page marks the read table as the copy source.
  Form->Btn_CopyRow->Click();
  EXPECT_TRUE(Form->Do_Copy_In_Read);
  Form->PageControl1->SetActivePage(Form->TS_Modbus_Write);
  {
    TMessageResponder messages({mrOk});
    // The copy came from the read table, so pasting on the write page is refused.
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), R{"Error!!! Copy a valid row before Paste it"});
  }
  Put(Write(), 1, Write_Row);
  Put(Write(), 2, Write_Row);
  Write()->SetRow(2);
  {
    TMessageResponder messages({mrYes});
    // Row 2 is the last filled row, so deleting it empties it and has no rows below to move up.
    Form->Btn_DelRow->Click();
    EXPECT_EQ(messages.Texts(), R{"Are you sure to delete the Row number 2"});
  }
  // Column 2 is the Slave ID, emptied by the delete.
  EXPECT_EQ(Write()->Cells(2, 2), "");
  // Only the active page's grid is acted on, so the read grid keeps its Slave ID "1".
  EXPECT_EQ(Read()->Cells(2, 1), "1") << "the other page is untouched";
}

TEST_F(SetAccessTest, TextsHintsAndLook) {
  EXPECT_EQ(Form->Caption(), "Set Modbus Access");
  EXPECT_EQ(Form->ClientWidth(), SetAccess_Client_Width);
  EXPECT_EQ(Form->TS_Modbus_Write->Caption(), "Modbus Write");
  // 16 + 5 * 118 gives a left edge of 606 pixels; the PDO window test checks the same expression.
  EXPECT_EQ(Form->Btn_PasteRow->Left(), 16 + 5 * 118);
  EXPECT_EQ(Form->Btn_PasteRow->Caption(), "Paste Row");
  EXPECT_EQ(Read()->Cells(11, 0), "SwapWord");
  // One hint for each of the 13 read columns, Enable through Mnemonic.
  ASSERT_EQ(Form->Hint_Modbus_Set_Access_Read.size(), 13u);
  Show();
  std::string hint;
  // Topic is grid column 12 but is hidden after the load, so display column 12 falls on column 13,
  // the Mnemonic.
  Form->ACG_Modbus_ReadGridHint(Read(), 0, 12, hint);
  EXPECT_EQ(hint, "Insert the Description of Modbus Rule") << "display column 12 is the Mnemonic";
  // 1500 items, one for each Position from 0 to 1499, the same range the rules accept.
  EXPECT_EQ(Read()->Columns().Items(RTU_Read_Cols.Position)->ComboItems().Count(), 1500);

  Form->PageControl1->SetActivePage(Form->TS_Modbus_Read);
  const TBitmap picture = RenderPicture(*Form);
  ASSERT_EQ(picture.Width(), SetAccess_Client_Width);
  // A point near the top-right corner, inside the window but away from the controls.
  EXPECT_EQ(picture.Pixel(SetAccess_Client_Width - 5, 5), RGB(0xF8, 0xF7, 0xED)) << "the window's background";
  // Both origins are used to turn grid cell coordinates into coordinates in the form's picture.
  const TPoint origin = Read()->ClientOrigin(), form = Form->ClientOrigin();
  // Beside the text, in the upper right corner of an empty row's cells.
  auto colour = [&](int col) {
    // The hidden Topic column shifts display columns, so each real column is mapped first; row 3
    // is empty, so only the fill colour is seen.
    const TRect r = Read()->CellRect(Read()->RealToDisplCol(col), 3);
    // Four pixels in from the right edge and down from the top, clear of text drawn at the left of
    // the cell.
    return picture.Pixel(r.Right - 4 + origin.X - form.X, r.Top + 4 + origin.Y - form.Y);
  };
  EXPECT_EQ(colour(1), RGB(0xFF, 0xD8, 0xB0));
  EXPECT_EQ(colour(2), RGB(0xE0, 0xFA, 0xFE));
  EXPECT_EQ(colour(6), RGB(0xA8, 0xFF, 0xA8));
  EXPECT_EQ(colour(8), RGB(0xFC, 0xD6, 0xF4));
  EXPECT_EQ(colour(11), RGB(0xFF, 0xFF, 0xA8));
}

} // namespace
