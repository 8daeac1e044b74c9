// The OPC UA server table driven headless: the type fixing the length, the position rule, the
// file with its missing and surplus rows, the row tools carrying the check boxes, the Type cell
// that changes the row only on a person's pick, and the table shown again after an edit left open.
#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "app/TableFile.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/OpcUaServerTexts.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "grid/GridCombo.h"
#include "platform/ui/Headless.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"

#include <cstdio>

namespace {

using R = std::vector<std::string>;

class OpcUaServerAccess : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFOPC_UA_Server_Access>(nullptr));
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
  void Row(int r, const std::string& type, const std::string& position, bool enabled = true) {
    Form->ASG->SetCheckBoxState(osEnable, r, enabled);
    Form->ASG->SetCells(osType, r, type);
    Form->VarSetLength(type, r);
    Form->ASG->SetCells(osPosition, r, position);
  }
  R OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  bool Read_Only(int r) { return Form->ASG->CellProperties(osLength, r)->ReadOnly(); }
  TOwned<TFOPC_UA_Server_Access> Form;
};

TEST_F(OpcUaServerAccess, TypeFixesTheLength) {
  Show();
  struct Case {
    std::string Type, Length;
    bool Read_Only;
  };
  const Case cases[] = {{"Double", "8", true}, {"String", "10", false}, {"Boolean", "1", true},
                        {"UInt16", "2", true}, {"Float", "4", true},    {"ByteString", "10", false},
                        {"double", "", false}}; // compared exactly: no type
  int r = 1;
  for (const Case& c : cases) {
    Form->ASGComboChange(Form->ASG, osType, r, 0, c.Type);
    EXPECT_EQ(Form->ASG->Cells(osLength, r), c.Length) << c.Type;
    EXPECT_EQ(Read_Only(r), c.Read_Only) << c.Type;
    EXPECT_EQ(Form->ASG->Cells(osReadWrite, r), "Read/Write") << c.Type;
    ++r;
  }
  TEditorType editor = edNormal;
  Form->ASGGetEditorType(Form->ASG, osReadWrite, 1, editor);
  EXPECT_EQ(editor, edComboList);
}

TEST_F(OpcUaServerAccess, PositionRule) {
  struct Case {
    std::string Position;
    bool Enabled;
    std::string Message;
  };
  const Case cases[] = {
      {"1999", true, ""},
      {"2000", true, "Error row 1!! Position Must be Between 0 and 2000"},
      {"-1", true, "Error row 1!! Position Must be Between 0 and 2000"},
      {"x", true, "Error row 1!! Position Must be Between 0 and 2000"},
      {"5000", false, ""},
  };
  for (const Case& c : cases) {
    Show();
    Row(1, "Int32", c.Position, c.Enabled);
    EXPECT_EQ(OK(c.Message.empty() ? 0 : 1), c.Message.empty() ? R{} : R{c.Message}) << c.Position;
  }
  // Rows after the first empty Type are checked, and OK stops rather than drop them unwritten.
  Show();
  Row(1, "Int32", "0");
  Row(3, "Int32", "2500");
  EXPECT_EQ(OK(1), R{"Error row 3!! Position Must be Between 0 and 2000"});
  // The user is led to the faulty cell, ready to type over it.
  EXPECT_EQ(Form->ASG->Row(), 3);
  EXPECT_EQ(Form->ASG->RealColIndex(Form->ASG->Col()), osPosition);
  EXPECT_FALSE(Form->ASG->EditorMode());
  Row(3, "Int32", "5");
  std::remove(FileName_OPC_UA_Server.c_str());
  EXPECT_EQ(OK(1), R{"Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"});
  EXPECT_FALSE(Dir.Exists("OPC_UA_Server.xml"));
  // A translation whose pattern does not take the numbers is shown as it stands.
  Lang_Texts.Set(Txt_OPC_UA_Server_Position, "Wrong %s%s%n");
  Show();
  Row(1, "Int32", "2000");
  EXPECT_EQ(OK(1), R{"Wrong %s%s%n"});
}

TEST_F(OpcUaServerAccess, FileReadAndWritten) {
  std::string rows;
  for (int i = 0; i < 252; ++i)
    rows +=
        "<row Type='Float' Position='" + std::to_string(i) + "' Length='6' Name='v' ReadWrite='Read Only'/>";
  Dir.Write("OPC_UA_Server.xml", "<Other><OPC_UA_Server_Variables><row Enable='N' Type='Float' Position='0' "
                                 "Length='6'/>" +
                                     rows + "</OPC_UA_Server_Variables></Other>");
  {
    TMessageResponder messages{mrOk};
    Show();
    EXPECT_EQ(messages.Last().Text,
              "Warning!! The file " + FileName_OPC_UA_Server +
                  " holds more rows than the table can show (250). The others are not saved");
  }
  bool checked = true;
  Form->ASG->GetCheckBoxState(osEnable, 1, checked);
  EXPECT_FALSE(checked);
  Form->ASG->GetCheckBoxState(osEnable, 2, checked);
  EXPECT_TRUE(checked) << "a row without Enable reads as enabled";
  EXPECT_EQ(Form->ASG->Cells(osLength, 1), "6") << "the file's length stands";
  EXPECT_TRUE(Read_Only(1)) << "read-only as the type says";
  EXPECT_EQ(OK(), R{});
  const std::string text = Dir.Read("OPC_UA_Server.xml");
  EXPECT_TRUE(
      text.starts_with("<OPC_UA_Server>\n\t<OPC_UA_Server_Variables>\n\t\t<row Enable=\"N\" Type=\"Float\" "
                       "Position=\"0\" Length=\"6\" Name=\"\" ReadWrite=\"\" Mnemonic=\"\" />"))
      << text.substr(0, 300);
  EXPECT_NE(text.find("</OPC_UA_Server>\n<!--SW_VERSION = 1.000-->"), std::string::npos);
  EXPECT_EQ(Loaded_Section(Read_Table_File(OPC_UA_Server_Layout, FileName_OPC_UA_Server), 0).Rows(), 250);
}

// The table closed by its frame while row 2's Type is in its combo editor (its list open or
// closed); meanwhile another window saves a file of row 1 alone. Shown again, row 2 shows what a
// row no file holds shows, with no editor open, and OK writes the file as it was saved.
TEST_F(OpcUaServerAccess, ClosedWithAnEditOpenOnARowTheFileNoLongerHolds) {
  Show();
  Row(1, "Float", "0");
  Form->ASG->SetCells(osName, 1, "Level");
  EXPECT_EQ(OK(), R{});
  const std::string row_1_alone = Dir.Read("OPC_UA_Server.xml");
  Show();
  Row(2, "Double", "4");
  Form->ASG->SetCells(osName, 2, "Flow");
  EXPECT_EQ(OK(), R{});
  const std::string both_rows = Dir.Read("OPC_UA_Server.xml");
  Form->Hide();
  TProStringGrid& g = *Form->ASG;
  // Row r as shown from its Enable on, the Length's read-only state last.
  const auto shown = [&g](int r) {
    bool checked = false;
    R cells{g.GetCheckBoxState(osEnable, r, checked) && checked ? "[x]" : "[ ]"};
    for (int c = osType; c <= osMnemonic; ++c)
      cells.push_back(g.Cells(c, r));
    cells.push_back(g.CellProperties(osLength, r)->ReadOnly() ? "read-only" : "");
    return cells;
  };
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "list open" : "list closed");
    Dir.Write("OPC_UA_Server.xml", both_rows);
    Headless::OnNextModal([&](TForm& f) {
      ASSERT_EQ(g.Cells(osName, 2), "Flow");
      EXPECT_TRUE(Down_In_Cell_Combo(f, g, osType, 2, open)) << "the edit is open";
      f.Close();
    });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    Dir.Write("OPC_UA_Server.xml", row_1_alone);
    Headless::OnNextModal([&](TForm& f) {
      EXPECT_FALSE(g.EditCombo()->Visible()) << "no editor open";
      EXPECT_EQ(shown(2), shown(3)) << "row 2 shows what a row no file holds shows";
      EXPECT_EQ(shown(2), (R{"[x]", "", "", "", "", "", "", ""}));
      Headless::Click(f, "Btn_OK");
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Dir.Read("OPC_UA_Server.xml"), row_1_alone);
  }
}

TEST_F(OpcUaServerAccess, RowTools) {
  Show();
  Row(1, "String", "0");
  Form->ASG->SetCells(osLength, 1, "14");
  Form->ASG->SetRow(1);
  Form->Btn_CopyRowClick(nullptr);
  Form->ASG->SetRow(2);
  Form->Btn_PasteRowClick(nullptr);
  EXPECT_EQ(Form->ASG->Cells(osLength, 2), "14") << "the pasted length stays";
  EXPECT_FALSE(Read_Only(2));
  TMessageResponder messages{mrNo, mrYes};
  Form->Btn_DelRowClick(nullptr);
  EXPECT_EQ(Form->ASG->Cells(osType, 2), "String");
  Form->Btn_DelRowClick(nullptr);
  EXPECT_EQ(messages.Texts(),
            (R{"Are you sure to delete the Row number 2", "Are you sure to delete the Row number 2"}));
  EXPECT_EQ(Form->ASG->Cells(osType, 2), "");
}

// Only a pick changes the row. ByteString with the Length a person typed: a wheel notch towards
// the person (ByteString is the list's last item) and Enter. UInt32: Alt+Up opens the list and Esc
// ends the edit. The empty row after them: its editor opened and left by Tab. Each leaves its row
// as it was, and OK writes the file as before, without a word.
TEST_F(OpcUaServerAccess, TheTypeCellChangesTheRowOnlyOnAPick) {
  Show();
  Row(1, "ByteString", "0");
  Form->ASG->SetCells(osLength, 1, "32");
  Row(2, "UInt32", "8");
  EXPECT_EQ(OK(), R{});
  const std::string saved = Dir.Read("OPC_UA_Server.xml");
  Show();
  const TComboCellAct acts[] = {
      {"a notch past the end, Enter", 1,
       [&](TGridCombo& combo) {
         Headless::MouseWheel(combo, {10, combo.Height() / 2}, -120);
         Headless::PressKey(*Form, VK_RETURN);
       }},
      {"an empty row left by Tab", 3, [&](TGridCombo&) { Headless::PressKey(*Form, VK_TAB); }},
      {"Alt+Up, Esc", 2,
       [&](TGridCombo& combo) {
         Headless::PressKey(*Form, VK_UP, ssAlt);
         EXPECT_TRUE(combo.DroppedDown()) << "Alt+Up opens the list";
         EXPECT_EQ(combo.Text(), "UInt32");
         Headless::PressKey(*Form, VK_ESCAPE);
       }},
  };
  Expect_Acts_Change_Nothing(*Form, *Form->ASG, osType, acts);
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Dir.Read("OPC_UA_Server.xml"), saved) << "OK writes the file as before";
}

} // namespace
