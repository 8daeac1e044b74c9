// The BACnet server tables window driven headless: table sizes by ParGen.xml, the checks on OK,
// the unit picker, the write table's length defaults (set by a pick only) and the row tools.
#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "building_industrial/UBACnet_Eng_Unit.h"
#include "grid/GridCombo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <string>
#include <vector>

namespace {

using R = std::vector<std::string>;
namespace S = BACnetServer;

// Each test gets a fresh server tables window and a fresh unit picker. The global FBACnet_Eng_Unit
// points at this picker, which the double-click test expects to open.
class BACnetSlaveSetAccess : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFBACnetSlaveSetAccess>(nullptr));
    Picker.reset(NewForm<TFBACnet_Eng_Unit>(nullptr));
    FBACnet_Eng_Unit = Picker.get();
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    // The global is cleared before the picker it names is destroyed, so it never points at a freed
    // form.
    FBACnet_Eng_Unit = nullptr;
    Picker.reset();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Queues `answers` OK replies for message boxes raised while the form shows, such as load
  // warnings, and returns their texts. Hiding first makes every call a fresh show; the loops below
  // rely on this to read ParGen.xml and the saved file again.
  R Show(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    if (Form->Visible()) Form->Hide();
    Form->Show();
    return messages.Texts();
  }
  R Ok(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    // Starting from mrNone, the modal result after the click comes from this click alone.
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    // Returns the texts of the message boxes the OK click raised; only the first `answers` of them
    // get a queued OK.
    return messages.Texts();
  }
  TProColumnGrid* Read() const { return Form->ACG_BACnet_in_Read; }
  TProColumnGrid* Write() const { return Form->ACG_BACnet_in_Write; }
  // Cells go to columns 1, 2 and on, in the order given. The rows below list Data Type, Eng. Unit,
  // Position, Bit, Length, Swap and Mnemonic.
  static void Put(TProColumnGrid* g, int row, const R& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  std::string Saved() const { return Dir.Read("BACnet_Slave_SetAccess.xml"); }

  TOwned<TFBACnetSlaveSetAccess> Form;
  TOwned<TFBACnet_Eng_Unit> Picker;
};

// Limit 1 gives 1000 rows per table; limit 0 or a missing element gives 2000. RowCount is one
// more, because data rows start at row 1.
TEST_F(BACnetSlaveSetAccess, RowsPerTableByDescriptionLength) {
  for (auto [elements, rows] : {std::pair{"<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", 1000},
                                {"<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>", 2000},
                                {"", 2000}}) {
    Dir.Write("ParGen.xml", std::string("<Par_Gen>") + elements + "</Par_Gen>");
    Show();
    EXPECT_EQ(Read()->RowCount(), rows + 1) << elements;
    EXPECT_EQ(Write()->RowCount(), rows + 1) << elements;
    // Swap is hidden in the grid, yet it is still loaded and saved, as the older-file test shows.
    EXPECT_TRUE(Read()->IsHiddenColumn(S::Swap));
    // 1500 choices match the positions 0 through 1499.
    EXPECT_EQ(Read()->Columns().Items(S::Position)->ComboItems().Count(), 1500);
  }
}

TEST_F(BACnetSlaveSetAccess, TooManyObjectsForLongDescriptions) {
  Dir.Write("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
  Show();
  for (int r = 1; r <= 600; ++r)
    Put(Read(), r, {"Binary Input", "95", "0", "0", "", "", "b"});
  for (int r = 1; r <= 500; ++r)
    Put(Write(), r, {"Binary Value", "95", "0", "0", "", "", "b"});
  // 600 + 500 = 1100 rows against the 1000 that limit 1 allows: OK shows one message and writes no
  // file.
  EXPECT_EQ(Ok(1), R{"Error!! Too many Requests. Max requests 1000"});
  EXPECT_FALSE(Dir.Exists("BACnet_Slave_SetAccess.xml"));
}

TEST_F(BACnetSlaveSetAccess, OkChecksAndSavesBothTables) {
  struct TCase {
    bool Write;
    R Row;
    std::string Message; // empty: saved
  } cases[] = {
      {false,
       {"Analog Input", "95", "1497", "", "4", "", "t"},
       "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
      {false, {"Analog Input", "95", "1496", "", "4", "", "t"}, ""},
      {false, {"Binary Value", "95", "1499", "7", "", "", "t"}, ""},
      {false,
       {"Binary Value", "95", "1499", "", "", "", "t"},
       "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
      {false,
       {"Binary Value", "95", "0", "9", "", "", "t"},
       "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
      {false, {"Integer Value", "95", "0", "", "0", "", "t"}, ""},
      {false,
       {"Analog Value", "70000", "0", "", "4", "", "t"},
       "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
      {false,
       {"Analog Value", "", "0", "", "4", "", "t"},
       "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
      {true,
       {"Analog Out", "95", "1500", "", "4", "", "t"},
       "Error row 1!! [BACnet in Write] Position must be between 0 and 1499"},
      {true,
       {"Access Door", "95", "0", "", "2", "", "t"},
       "Error row 1!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
  };
  for (const TCase& c : cases) {
    // Removing the saved file first makes the Exists check below reflect only this case's OK.
    std::remove(Dir.File("BACnet_Slave_SetAccess.xml").c_str());
    Show();
    Put(c.Write ? Write() : Read(), 1, c.Row);
    // A rejected row raises one message, answered with OK; a valid row raises none.
    const R messages = Ok(c.Message.empty() ? 0 : 1);
    EXPECT_EQ(messages, c.Message.empty() ? R{} : R{c.Message}) << c.Row[0];
    EXPECT_EQ(Dir.Exists("BACnet_Slave_SetAccess.xml"), c.Message.empty()) << c.Row[0];
  }
}

TEST_F(BACnetSlaveSetAccess, SwapFromAnOlderFileIsKeptAndMissingValuesAreReported) {
  Dir.Write(
      "BACnet_Slave_SetAccess.xml",
      "<BACnet_to_Modbus><BACnet_in_Read>"
      "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
      "Mnemonic=\"a\"/>"
      "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Bit=\"\" Length=\"4\" Mnemonic=\"b\"/>"
      "</BACnet_in_Read><BACnet_in_Write>"
      "<row Data_Type=\"Analog Out\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"c\"/>"
      "</BACnet_in_Write></BACnet_to_Modbus>");
  // The write row lacks Eng_Unit, so loading raises one message that names it.
  const R messages = Show(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Eng_Unit"), std::string::npos) << messages[0];
  EXPECT_EQ(Read()->Cells(S::Swap, 1), "Y");
  // The second read row has no Swap attribute and shows N.
  EXPECT_EQ(Read()->Cells(S::Swap, 2), "N");
  // Filling the missing unit lets OK save without messages. The saved first row still carries the
  // Y it was loaded with, although the Swap column is hidden.
  Write()->SetCells(S::Eng_Unit, 1, "98");
  EXPECT_EQ(Ok(), R{});
  EXPECT_NE(Saved().find("Length=\"4\" Swap=\"Y\" Mnemonic=\"a\""), std::string::npos) << Saved();
}

TEST_F(BACnetSlaveSetAccess, AFileOfTwoThousandRowsReadWithOneThousandWarns) {
  std::string rows;
  for (int i = 0; i < 1200; ++i)
    rows += "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"0\" Bit=\"0\" Length=\"\" Swap=\"N\" "
            "Mnemonic=\"m\"/>";
  Dir.Write("BACnet_Slave_SetAccess.xml",
            "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read></BACnet_to_Modbus>");
  Dir.Write("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
  // 1200 stored rows don't fit the 1000 rows that limit 1 allows. A single warning names 1000, and
  // the rows up to row 1000 are still loaded.
  const R messages = Show(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("(1000)"), std::string::npos) << messages[0];
  EXPECT_EQ(Read()->Cells(S::Data_Type, 1000), "Binary Input");
}

TEST_F(BACnetSlaveSetAccess, DoubleClickOnEngUnitOpensThePicker) {
  Show();
  Put(Read(), 1, {"Analog Input", "62", "0", "", "4", "", "t"});
  // The script runs when the picker opens modally. It starts on the cell's unit 62 with its name.
  // Choosing feet-per-meters under Velocity, then Select and OK, puts that unit's number, 77, into
  // the cell.
  Headless::OnNextModal([&](TForm& form) {
    EXPECT_EQ(Picker->E_Selected_EU->Text(), "62");
    EXPECT_EQ(Picker->Label5->Caption(), "-> degrees-Celsius");
    Headless::PickItem(form, "CB_Select_Type", "Velocity");
    Headless::PickItem(form, "CB_Select_Unit", "feet-per-meters");
    Headless::Click(form, "Btn_Select_Eng_Unit");
    Headless::Click(form, "Btn_OK");
  });
  Read()->OnDblClickCell(Read(), 1, S::Eng_Unit);
  EXPECT_EQ(Read()->Cells(S::Eng_Unit, 1), "77");
  Headless::OnNextModal([&](TForm& form) {
    Headless::Click(form, "Btn_Select_Eng_Unit");
    Headless::Click(form, "Btn_Cancel");
  });
  Read()->OnDblClickCell(Read(), 1, S::Eng_Unit);
  EXPECT_EQ(Read()->Cells(S::Eng_Unit, 1), "77") << "Cancel keeps the cell";
}

TEST_F(BACnetSlaveSetAccess, ChoosingAWriteTypeSetsItsLength) {
  Show();
  Application->ProcessMessages();
  for (TProColumnGrid* g : {Read(), Write()}) {
    // The grid's page is brought forward and messages are processed before the grid takes focus
    // and opens its in-place editor.
    Form->PageControl1->SetActivePage(g == Read() ? Form->TS_BACnet_in_Read : Form->TS_BACnet_in_Write);
    Application->ProcessMessages();
    g->SetFocus();
    g->GotoCell(S::Data_Type, 1);
    g->ShowInplaceEdit();
    Application->ProcessMessages();
    TGridCombo* combo = g->EditCombo();
    ASSERT_TRUE(combo && combo->Visible());
    const int at = combo->Items().IndexOf("Large Analog Value");
    ASSERT_GE(at, 0);
    // SelectByUser acts as a person's pick. Only the write table applies a default length, here 8
    // for Large Analog Value, while the read row's Length stays empty.
    combo->SelectByUser(at);
    g->HideInplaceEdit();
  }
  EXPECT_EQ(Read()->Cells(S::Length, 1), "");
  EXPECT_EQ(Write()->Cells(S::Length, 1), "8");
}

// Only a pick sets the Length. Analog Out (the write list's first item) with the Length 2 a person
// typed: a wheel notch away from the person and Enter. Analog Value: Alt+Up opens the list and Esc
// ends the edit. The empty row after them: its editor opened by F2 and left by Tab. Each leaves
// its row as it was, and OK writes the file as before, without a word.
TEST_F(BACnetSlaveSetAccess, TheWriteTypeSetsTheLengthOnlyOnAPick) {
  Show();
  Put(Write(), 1, {"Analog Out", "62", "0", "0", "2", "N", "w"});
  Put(Write(), 2, {"Analog Value", "62", "10", "0", "2", "N", "v"});
  // This first OK saves the two typed rows; its file is the baseline the acts below must leave
  // unchanged.
  EXPECT_EQ(Ok(), R{});
  const std::string saved = Saved();
  // Showing again reloads the saved rows before the acts run on them.
  Show();
  Form->PageControl1->SetActivePage(Form->TS_BACnet_in_Write);
  Application->ProcessMessages();
  const TComboCellAct acts[] = {
      {"a notch past the start, Enter", 1,
       [&](TGridCombo& combo) {
         // A wheel delta of 120 is one notch. Analog Out is the first item, so a notch toward the
         // start has nowhere to go, and the Enter after it must not count as a pick.
         Headless::MouseWheel(combo, {10, combo.Height() / 2}, 120);
         Headless::PressKey(*Form, VK_RETURN);
       }},
      {"Alt+Up, Esc", 2,
       [&](TGridCombo& combo) {
         Headless::PressKey(*Form, VK_UP, ssAlt);
         EXPECT_TRUE(combo.DroppedDown()) << "Alt+Up opens the list";
         EXPECT_EQ(combo.Text(), "Analog Value");
         Headless::PressKey(*Form, VK_ESCAPE);
       }},
      {"an empty row left by Tab", 3, [&](TGridCombo&) { Headless::PressKey(*Form, VK_TAB); }},
  };
  // The acts run on rows 1, 2 and 3 in turn, each on the Data Type combo of its own row.
  Expect_Acts_Change_Nothing(*Form, *Write(), S::Data_Type, acts);
  EXPECT_EQ(Ok(), R{});
  EXPECT_EQ(Saved(), saved) << "OK writes the file as before";
}

TEST_F(BACnetSlaveSetAccess, ARowCopiedInOneTableDoesNotPasteIntoTheOther) {
  Show();
  Put(Read(), 1, {"Analog Input", "62", "0", "", "4", "N", "t"});
  Read()->SetRow(1);
  Form->Btn_CopyRow->Click();
  // Do_Copy_Read records that the copied row came from the read table. Pasting it into the write
  // table is refused with one message and leaves the target row empty.
  EXPECT_TRUE(Form->Do_Copy_Read);
  Form->PageControl1->SetActivePage(Form->TS_BACnet_in_Write);
  Write()->SetRow(1);
  TMessageResponder messages({mrOk});
  Form->Btn_PasteRow->Click();
  EXPECT_EQ(messages.Texts(), R{"Error!!! Copy a valid row before Paste it"});
  EXPECT_EQ(Write()->Cells(S::Data_Type, 1), "");
}

} // namespace
