// The DeviceNet byte-offsets window driven headless: the offsets of every slave kept across slave
// switches, checked and stored, the splitter and the picture.
#include "TableWindowCases.h"
#include "app/ComboPick.h"
#include "fieldbus/DeviceNetLayouts.h"
#include "fieldbus/DeviceNetOffsets.h"
#include "fieldbus/UDefOffset.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"

namespace {

// One row of the network file: the slave ID and its input and output byte counts, kept as text.
struct TNetRow {
  std::string ID, In, Out;
};

class DefOffset : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    // A fresh form is built for each test. AfterConstruction runs before any Show.
    Form.reset(new TFDefOffset(nullptr));
    Form->AfterConstruction();
  }
  void TearDown() override {
    // A visible form is hidden before it is released, and the base teardown runs last.
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Writes DNETM_Net.xml with one row per slave. Each mnemonic is "s" followed by the ID. The
  // window reads this file when it is shown.
  void Net(std::initializer_list<TNetRow> rows) {
    std::string text = "<DNET_Net>";
    for (const TNetRow& r : rows)
      text += "<row ID=\"" + r.ID + "\" NB_IN=\"" + r.In + "\" NB_OUT=\"" + r.Out + "\" Mnemonic=\"s" + r.ID +
              "\"/>";
    Dir.Write("DNETM_Net.xml", text + "</DNET_Net>");
  }
  // Shows the window; the boxes it shows on the way.
  TCells Show(int answers = 0) {
    // The responder answers mrOk `answers` times. Hiding first makes each call a new Show, which
    // reads the files again. ProcessMessages lets queued boxes appear before their texts are
    // collected.
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    if (Form->Visible()) Form->Hide();
    Form->Show();
    Application->ProcessMessages();
    return messages.Texts();
  }
  TCells OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    // ModalResult is cleared first, so a later check of it reflects only this click.
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  // Clicks a slave in the list as a user does.
  void Pick(int row) {
    // The click lands 5 pixels inside column 1 of the row. A cell Right of 0 means the row is not
    // in view.
    const TRect r = Form->ACG_DN_Slaves->CellRect(1, row);
    ASSERT_FALSE(r.Right == 0) << "row " << row << " in view";
    Headless::MouseDown(*Form->ACG_DN_Slaves, {r.Left + 5, r.Top + 5});
    Headless::MouseUp(*Form->ACG_DN_Slaves, {r.Left + 5, r.Top + 5});
    ASSERT_EQ(Form->ACG_DN_Slaves->Row(), row);
  }
  // The network file gives the slave list, and DNETM_DefOff.xml then fills each slave's offsets.
  // Offsets therefore pair with slaves by position, not by ID.
  std::vector<TSlave_DN> Saved() {
    std::vector<TSlave_DN> slaves = Read_DN_Network_Text(Dir.Read("DNETM_Net.xml")).Slaves;
    Read_DN_Offsets_Text(Dir.Read("DNETM_DefOff.xml"), slaves);
    return slaves;
  }

  TOwned<TFDefOffset> Form;
};

// Slave 3's byte 0 and slave 5's byte 1 both take position 10. Picking slave 5 shows that slave's
// own bytes, which are still None.
TEST_F(DefOffset, AnOutputPositionUsedTwiceIsRefused) {
  Net({{"3", "0", "2"}, {"5", "0", "2"}});
  Show();
  Form->PageControl1->SetActivePage(Form->TabSheet2);
  Form->ACG_ByteOUT->SetCells(1, 1, "10");
  Pick(2);
  EXPECT_EQ(Form->ACG_ByteOUT->Cells(1, 1), "None");
  Form->ACG_ByteOUT->SetCells(1, 2, "10");
  // The message names the slave already recorded at the position and the byte being checked. Byte
  // numbers start at 0, grid rows at 1.
  EXPECT_EQ(OK(1), TCells{"Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
                          "( First ID = 3 Byte = 0, Second ID = 5 Byte = 1)"});
  EXPECT_NE(Form->ModalResult(), mrOk);
  EXPECT_FALSE(Dir.Exists("DNETM_DefOff.xml"));
  // Check_Byte_Offset keeps the result of the refused check. Position 10 holds slave index 0's
  // byte 0. Position 11 was never taken, so its Byte is -1.
  EXPECT_EQ(Form->Check_Byte_Offset[10].Slave, 0) << "position 10 held by slave 3's byte 0";
  EXPECT_EQ(Form->Check_Byte_Offset[10].Byte, 0);
  EXPECT_EQ(Form->Check_Byte_Offset[11].Byte, -1);

  // Two output bytes of one slave at one position name it twice.
  Form->ACG_ByteOUT->SetCells(1, 1, "10");
  EXPECT_EQ(OK(1), TCells{"Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
                          "( First ID = 3 Byte = 0, Second ID = 5 Byte = 0)"});
  Form->ACG_ByteOUT->SetCells(1, 1, "None");
  Pick(1);
  Form->ACG_ByteOUT->SetCells(1, 2, "10");
  // Slave 5's byte 1 still sits at 10 as well. Checking stops at the first clash, which is slave
  // 3's own byte 1.
  EXPECT_EQ(OK(1), TCells{"Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
                          "( First ID = 3 Byte = 0, Second ID = 3 Byte = 1)"});
}

TEST_F(DefOffset, EditsOfEverySlaveAreSavedAndNoneOrEqualInputsPass) {
  // Slave 7 has no bytes at all. Slaves 1 and 2 reuse input position 5 three times, because only
  // output positions are checked for clashes.
  Net({{"1", "2", "2"}, {"2", "1", "2"}, {"7", "0", "0"}});
  Show();
  // The header plus three slaves.
  ASSERT_EQ(Form->ACG_DN_Slaves->RowCount(), 4);
  Form->ACG_ByteIN->SetCells(1, 1, "5");
  Form->ACG_ByteIN->SetCells(2, 1, "in of 1");
  Form->ACG_ByteIN->SetCells(1, 2, "5");
  Form->ACG_ByteOUT->SetCells(1, 1, "None");
  Form->ACG_ByteOUT->SetCells(1, 2, "0");
  Pick(2);
  Form->ACG_ByteIN->SetCells(1, 1, "5");
  Form->ACG_ByteOUT->SetCells(1, 2, "None");
  // 1439 is the last position that is accepted.
  Form->ACG_ByteOUT->SetCells(1, 1, "1439");
  Form->ACG_ByteOUT->SetCells(2, 1, "out of 2");
  Pick(3);
  EXPECT_EQ(Form->ACG_ByteIN->RowCount(), 1) << "no input bytes: the header alone";
  EXPECT_FALSE(Form->ACG_ByteIN->Options() & goEditing) << "nothing to edit";
  ASSERT_EQ(OK(), TCells{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string text = Dir.Read("DNETM_DefOff.xml");
  EXPECT_EQ(text, Golden("DNETM_DefOff.xml", text));
  const std::vector<TSlave_DN> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].SL_ByteIN, (TCells{"5", "5"}));
  EXPECT_EQ(saved[0].SL_ByteIN_M, (TCells{"in of 1", ""}));
  EXPECT_EQ(saved[0].SL_ByteOUT, (TCells{"None", "0"}));
  EXPECT_EQ(saved[1].SL_ByteIN, (TCells{"5"}));
  EXPECT_EQ(saved[1].SL_ByteOUT, (TCells{"1439", "None"}));
  EXPECT_EQ(saved[1].SL_ByteOUT_M, (TCells{"out of 2", ""}));
  // A slave with no input bytes still gets its own, empty, ByteIN element.
  EXPECT_NE(text.find("<ByteIN />"), std::string::npos) << "slave 7 has an empty ByteIN";

  // Shown again: the first slave's stored bytes, and each slave as it was saved.
  Show();
  // A new Show starts on the first slave with the offsets it had stored.
  EXPECT_EQ(Form->ACG_DN_Slaves->Row(), 1);
  EXPECT_EQ(Form->ACG_ByteIN->Cells(2, 1), "in of 1");
  EXPECT_TRUE(Form->ACG_ByteIN->Options() & goEditing) << "editable again with bytes";
  // Column 0 numbers the bytes from 0, so grid row 2 shows byte 1.
  EXPECT_EQ(Form->ACG_ByteIN->Cells(0, 2), "1");
  Pick(2);
  EXPECT_EQ(Form->ACG_ByteOUT->Cells(1, 1), "1439");
}

TEST_F(DefOffset, OffsetsFollowTheSlavesByPosition) {
  // Written for three slaves; the middle one was deleted since, and the last one grew.
  Dir.Write("DNETM_DefOff.xml",
            "<Define_Offset>"
            "<Nodo_DNET><ByteIN><row Offset=\"1\" Mnemonic=\"a\"/></ByteIN><ByteOUT/></Nodo_DNET>"
            "<Nodo_DNET><ByteIN><row Offset=\"2\" Mnemonic=\"b\"/><row Offset=\"3\" "
            "Mnemonic=\"c\"/><row Offset=\"9\"/></ByteIN><ByteOUT/></Nodo_DNET>"
            "<Nodo_DNET><ByteIN><row Offset=\"7\" Mnemonic=\"z\"/></ByteIN></Nodo_DNET>"
            "</Define_Offset>");
  // The second network row, ID 3, takes the second Nodo_DNET. That node's three stored rows fill
  // three of its four bytes. The third Nodo_DNET has no slave, and Show raises no box for it.
  Net({{"1", "1", "0"}, {"3", "4", "1"}});
  EXPECT_EQ(Show(), TCells{});
  Pick(2);
  const TProColumnGrid* in = Form->ACG_ByteIN;
  // Four input bytes plus the header.
  ASSERT_EQ(in->RowCount(), 5);
  EXPECT_EQ(in->Cells(1, 1), "2");
  EXPECT_EQ(in->Cells(2, 2), "c");
  EXPECT_EQ(in->Cells(1, 3), "9") << "a row without Mnemonic";
  EXPECT_EQ(in->Cells(2, 3), "");
  EXPECT_EQ(in->Cells(1, 4), "None") << "a count grown beyond the stored rows";
  EXPECT_EQ(Form->ACG_ByteOUT->Cells(1, 1), "None") << "an empty ByteOUT";

  // A Nodo_DNET without ByteOUT, a row without attributes.
  Dir.Write("DNETM_DefOff.xml",
            "<Define_Offset><Nodo_DNET><ByteIN><row/></ByteIN></Nodo_DNET></Define_Offset>");
  // A row without attributes and a missing ByteOUT both show as None.
  Net({{"1", "1", "1"}});
  Show();
  EXPECT_EQ(Form->ACG_ByteIN->Cells(1, 1), "None");
  EXPECT_EQ(Form->ACG_ByteOUT->Cells(1, 1), "None");
}

TEST_F(DefOffset, InvalidCountsGiveNoBytesAndOneWarning) {
  // Row 1 has an unreadable input count, and row 2 has two counts above 65535. The single warning
  // names only row 1.
  Net({{"1", "abc", "1"}, {"2", "70000", "70000"}, {"0x3F", "1", "1"}});
  EXPECT_EQ(Show(1),
            TCells{"Warning!! The DeviceNet network file has invalid values in row 1. Those bytes are "
                   "not shown"});
  ASSERT_EQ(Form->List_Slaves_DN.size(), 3u);
  EXPECT_EQ(Form->List_Slaves_DN[0].ByteIN, 0);
  // Only the invalid count is zeroed. The valid output count of row 1 is kept.
  EXPECT_EQ(Form->List_Slaves_DN[0].ByteOUT, 1);
  EXPECT_EQ(Form->List_Slaves_DN[1].ByteIN, 0) << "not 70000 cut to 16 bits";
  EXPECT_EQ(Form->List_Slaves_DN[1].ByteOUT, 0);
  EXPECT_EQ(Form->ACG_DN_Slaves->Cells(1, 2), "70000") << "the list shows the file's text";
  EXPECT_EQ(Form->ACG_ByteIN->RowCount(), 1);
  Form->ACG_ByteOUT->SetCells(1, 1, "4");
  Pick(3);
  Form->ACG_ByteOUT->SetCells(1, 1, "4");
  // Slave 1's byte 0 and the byte 0 of the slave written as 0x3F both take position 4.
  EXPECT_EQ(OK(1), TCells{"Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
                          "( First ID = 1 Byte = 0, Second ID = 0x3F Byte = 0)"})
      << "IDs named as the list shows them";
}

// A refused output byte leads the user to its cell, whichever slave and page were shown.
TEST_F(DefOffset, ARefusedPositionLeadsToItsCell) {
  // Slave 5's byte 1 clashes with slave 3's byte 0. The user is left on slave 3 and on the input
  // page before pressing OK.
  Net({{"3", "0", "2"}, {"5", "0", "2"}});
  Show();
  Form->PageControl1->SetActivePage(Form->TabSheet2);
  Form->ACG_ByteOUT->SetCells(1, 1, "10");
  Pick(2);
  Form->ACG_ByteOUT->SetCells(1, 2, "10");
  Pick(1);
  Form->PageControl1->SetActivePage(Form->TabSheet1);
  EXPECT_EQ(OK(1).size(), 1u);
  // The refusal moves the list to slave 5, switches to the output page and focuses byte 1's Offset
  // cell.
  EXPECT_EQ(Form->ACG_DN_Slaves->Row(), 2);
  EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet2);
  EXPECT_TRUE(Form->ACG_ByteOUT->Focused());
  EXPECT_EQ(Form->ACG_ByteOUT->Row(), 2);
  EXPECT_EQ(Form->ACG_ByteOUT->RealColIndex(Form->ACG_ByteOUT->Col()), 1);
  Form->ACG_ByteOUT->SetCells(1, 2, "11"); // a list cell: picked, not typed
  EXPECT_EQ(OK(), TCells{});
  const std::vector<TSlave_DN> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[1].SL_ByteOUT.size(), 2u);
  // Once the refused cell is changed, OK saves the new position for slave 5's byte 1.
  EXPECT_EQ(saved[1].SL_ByteOUT[1], "11");
}

TEST_F(DefOffset, AStoredPositionOutsideTheArrayIsRefused) {
  // Slave 4's stored byte 1 is at 1500, beyond the last position. Byte 0 is None.
  Net({{"4", "0", "2"}});
  Dir.Write("DNETM_DefOff.xml",
            "<Define_Offset><Nodo_DNET><ByteIN/><ByteOUT><row Offset=\"None\" Mnemonic=\"\"/>"
            "<row Offset=\"1500\" Mnemonic=\"\"/></ByteOUT></Nodo_DNET></Define_Offset>");
  Show();
  const std::string before = Dir.Read("DNETM_DefOff.xml");
  EXPECT_EQ(
      OK(1),
      TCells{"Error in ByteOUT! The position of byte 1 of slave ID 4 must be None or between 0 and 1439"});
  // A refused OK does not touch the stored file.
  EXPECT_EQ(Dir.Read("DNETM_DefOff.xml"), before);
  Form->ACG_ByteOUT->SetCells(1, 2, "1439");
  EXPECT_EQ(OK(), TCells{});
}

// The output check alone: the last array position taken and the first refused, and a position
// taken twice even where both bytes are byte 0 of their slaves at position 0.
TEST(DefOffsetCheck, OutputPositionsInsideTheArrayAndUsedOnce) {
  // Text holds the expected failure number, where cases with the same kind of failure share one
  // value. First_Slave and Second_Slave are slave indexes.
  struct TCase {
    const char* Name;
    std::vector<TCells> Outputs; // the output positions of each slave
    int Text;                    // 0: passes
    std::size_t First_Slave = 0, Second_Slave = 0;
  };
  // The repeated-position cases expect one Text value and the out-of-range case another. In "the
  // last position twice", slave index 0's byte 1 and slave index 1's byte 0 clash.
  const TCase cases[] = {
      {"position 0", {{"0"}}, 0},
      {"the last position", {{"1439"}}, 0},
      {"the array size", {{"1440"}}, 3927},
      {"None", {{"None"}}, 0},
      {"byte 0 of two slaves at 0", {{"0"}, {"0"}}, 3921, 0, 1},
      {"the last position twice", {{"None", "1439"}, {"1439"}}, 3921, 0, 1},
      {"two slaves at 0 and 1439", {{"0"}, {"1439"}}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TSlave_DN> slaves;
    for (const TCells& outputs : c.Outputs) {
      TSlave_DN& slave = slaves.emplace_back();
      // IDs are 1, 2, … as text, taken from the vector size after each emplace.
      slave.ID_Text = std::to_string(slaves.size());
      slave.SL_ByteOUT = outputs;
      // One empty mnemonic per output byte, so both lists have the same length.
      slave.SL_ByteOUT_M.assign(outputs.size(), {});
    }
    // One owner right after the array: a position past the array lands there, not on the stack.
    struct {
      TCheck_Byte_Offset Check;
      TByte_Offset_Owner Past;
    } arena;
    // The array is reset before each case, so owners left from the previous case cannot create
    // clashes.
    Reset_Array_Check(arena.Check);
    const TDN_Offset_Failure failure = Check_DN_Offsets(slaves, arena.Check);
    EXPECT_EQ(failure.Text, c.Text);
    EXPECT_EQ(arena.Past.Byte, -1) << "nothing written past the array";
    // A passing case names no slaves, so there is nothing more to compare.
    if (c.Text == 0) continue;
    EXPECT_EQ(failure.First_Slave, c.First_Slave);
    EXPECT_EQ(failure.Second_Slave, c.Second_Slave);
  }
}

// The byte counts of the network file: 0 .. 65535, both ends and one past each.
TEST(DefOffsetCheck, ByteCountsOfTheNetworkFile) {
  struct TCase {
    const char* Count;
    bool Valid;
    int Bytes;
  };
  // Both ends of the range, and one value past each end.
  const TCase cases[] = {{"0", true, 0}, {"-1", false, 0}, {"65535", true, 65535}, {"65536", false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    // Each case writes the same count for NB_IN and NB_OUT.
    const TDN_Network net = Read_DN_Network_Text("<DNET_Net><row ID=\"1\" NB_IN=\"" + std::string(c.Count) +
                                                 "\" NB_OUT=\"" + std::string(c.Count) + "\"/></DNET_Net>");
    ASSERT_EQ(net.Slaves.size(), 1u);
    EXPECT_EQ(net.Invalid_Row, c.Valid ? 0 : 1);
    EXPECT_EQ(net.Slaves[0].ByteIN, c.Bytes);
    EXPECT_EQ(net.Slaves[0].ByteOUT, c.Bytes);
    // SL_ByteIN holds one entry per byte: 65535 entries for the top count, and none for a refused
    // one.
    EXPECT_EQ(net.Slaves[0].SL_ByteIN.size(), static_cast<std::size_t>(c.Bytes));
  }
}

TEST_F(DefOffset, AnOpenEditSurvivesASlaveSwitchFromCode) {
  // Each slave has one output byte, and the test edits its mnemonic in column 2.
  Net({{"1", "0", "1"}, {"2", "0", "1"}});
  Show();
  Form->PageControl1->SetActivePage(Form->TabSheet2);
  Application->ProcessMessages();
  TProColumnGrid* out = Form->ACG_ByteOUT;
  out->SetFocus();
  out->GotoCell(2, 1);
  out->ShowInplaceEdit();
  Application->ProcessMessages();
  ASSERT_TRUE(out->EditorMode());
  ASSERT_NE(out->InplaceEditor(), nullptr);
  // The typed text stays in the open in-place editor, not yet in the cell.
  Headless::TypeText(*out->InplaceEditor(), "typed");
  // The switch comes from code, not a click. Slave 1's list must still receive the pending edit
  // before slave 2's cells replace the grid.
  Form->ACG_DN_Slaves->SetRow(2);
  EXPECT_EQ(Form->List_Slaves_DN[0].SL_ByteOUT_M[0], "typed");
  EXPECT_EQ(out->Cells(2, 1), "") << "slave 2 shown";
  Form->ACG_DN_Slaves->SetRow(1);
  // Switching back shows the text kept in slave 1's list.
  EXPECT_EQ(out->Cells(2, 1), "typed");
}

// OK saves the position the keys picked in a combo left open: OK's own click takes no focus from
// it, so its edit has not ended yet.
TEST_F(DefOffset, OKSavesThePositionOfAComboLeftOpen) {
  Net({{"1", "1", "0"}});
  Show();
  Form->PageControl1->SetActivePage(Form->TabSheet1);
  ASSERT_EQ(Form->ACG_ByteIN->Cells(1, 1), "None");
  // The key presses move the combo from None to the next item, "0", and leave the combo open.
  TGridCombo* combo = Pick_Next_Item_By_Keys(*Form->ACG_ByteIN, 1, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), "0");
  EXPECT_EQ(OK(), TCells{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::vector<TSlave_DN> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].SL_ByteIN, TCells{"0"});
}

TEST_F(DefOffset, NoNetworkAndDamagedFiles) {
  // Without any files both lists hold only their header rows.
  Show();
  EXPECT_EQ(Form->ACG_DN_Slaves->RowCount(), 1);
  EXPECT_EQ(Form->ACG_ByteIN->RowCount(), 1);
  ASSERT_EQ(OK(), TCells{});
  // OK with no slaves still writes the empty root and the version comment.
  EXPECT_EQ(Dir.Read("DNETM_DefOff.xml"), "<Define_Offset />\n<!--SW_VERSION = 1.000-->\n");

  Net({{"1", "1", "1"}});
  // The offsets file is cut off before its end, so it cannot be parsed.
  Dir.Write("DNETM_DefOff.xml", "<Define_Offset><Nodo_DNET>");
  const TCells shown = Show(1);
  ASSERT_EQ(shown.size(), 1u);
  // One error box names the damaged file. The grid falls back to None.
  EXPECT_EQ(shown[0].rfind("Error!!! The file ", 0), 0u);
  EXPECT_EQ(Form->ACG_ByteIN->Cells(1, 1), "None");
  EXPECT_EQ(Dir.Read("DNETM_DefOff.xml"), "<Define_Offset><Nodo_DNET>") << "untouched until OK";

  std::string rows;
  // One row more than the list can hold. i % 64 keeps every ID between 0 and 63, so only the row
  // count is at fault.
  for (int i = 0; i < DN_Max_Slaves + 1; ++i)
    rows += "<row ID=\"" + std::to_string(i % 64) + "\" NB_IN=\"1\" NB_OUT=\"0\"/>";
  Dir.Write("DNETM_Net.xml", "<DNET_Net>" + rows + "</DNET_Net>");
  const TCells warned = Show(2);
  ASSERT_EQ(warned.size(), 2u) << "the long network and the damaged offsets";
  EXPECT_NE(warned[0].find("holds more rows than the table can show (64)"), std::string::npos);
  // The list shows DN_Max_Slaves slaves plus the header; the extra row is dropped.
  EXPECT_EQ(Form->ACG_DN_Slaves->RowCount(), DN_Max_Slaves + 1);
}

TEST_F(DefOffset, TextsSplitterAndPicture) {
  EXPECT_EQ(Form->ClientWidth(), DefOffset_Client_Width);
  EXPECT_EQ(Form->ClientHeight(), DefOffset_Client_Height);
  EXPECT_EQ(Form->Caption(), "Define Offset");
  EXPECT_EQ(Form->TabSheet2->Caption(), "Byte Out");
  EXPECT_EQ(Form->Label3->Caption(), "Use \"None\" to not pass the byte from DeviceNet to LoRaWAN");
  EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
  Net({{"1", "2", "2"}, {"2", "2", "2"}});
  Show();
  EXPECT_EQ(Form->ACG_DN_Slaves->Cells(2, 0), "Num Byte Out");
  EXPECT_EQ(Form->ACG_ByteOUT->Cells(1, 0), "Offset");
  const TStringList& items = Form->ACG_ByteIN->Columns().Items(1)->ComboItems();
  // The Offset combo holds 1441 items, and the last one is "1439".
  ASSERT_EQ(items.Count(), 1441);
  EXPECT_EQ(items[1440], "1439");

  // Dragging the splitter down gives the slave list the height.
  const int before = Form->Panel1->Height();
  const int pagesBefore = Form->Panel3->Height();
  // The button comes up where the mouse stopped on the screen (the splitter moved along).
  const TPoint to = Form->Splitter1->ClientToScreen({100, 41});
  Headless::MouseDown(*Form->Splitter1, {100, 1});
  Headless::MouseMove(*Form->Splitter1, {100, 41});
  Headless::MouseUp(*Form->Splitter1, Form->Splitter1->ScreenToClient(to));
  Application->ProcessMessages();
  // The slave list panel grows by the full 40 pixels, and the page panel below loses exactly as
  // much.
  EXPECT_EQ(Form->Panel1->Height(), before + 40);
  EXPECT_EQ(Form->Panel3->Height(), pagesBefore - 40);
  EXPECT_TRUE(Headless::ShowsCursor(*Form->Splitter1, crVSplit));

  Pick(1);
  const TBitmap picture = RenderPicture(*Form);
  ASSERT_EQ(picture.Width(), DefOffset_Client_Width);
  ASSERT_TRUE(Headless::RenderToPng(*Form, Dir.File("DefOffset.png")));
  const TPoint form = Form->ClientOrigin();
  // Converts a point in a control's client area into the picture, whose origin is the form's
  // client origin.
  auto at = [&](TControl& c, int x, int y) {
    const TPoint o = c.ClientOrigin();
    return picture.Pixel(x + o.X - form.X, y + o.Y - form.Y);
  };
  // Samples 4 pixels in from the top-right corner of a list cell, away from the cell's text.
  auto cell = [&](int col, int row) {
    const TRect r = Form->ACG_DN_Slaves->CellRect(col, row);
    return at(*Form->ACG_DN_Slaves, r.Right - 4, r.Top + 4);
  };
  EXPECT_EQ(cell(0, 2), RGB(0xCE, 0xFF, 0xCE)) << "ID column";
  EXPECT_EQ(cell(1, 2), RGB(0xFF, 0xFF, 0xD5)) << "byte counts";
  EXPECT_EQ(cell(2, 2), RGB(0xFF, 0xFF, 0xD5));
  // Row 1 is the picked slave, so its ID cell is drawn as selected rather than in the ID column
  // colour.
  EXPECT_NE(cell(0, 1), RGB(0xCE, 0xFF, 0xCE)) << "the chosen slave's row is selected";
  EXPECT_NE(at(*Form->Splitter1, 100, 1), ColorToRGB(clWindow)) << "the splitter";
  EXPECT_EQ(at(*Form->P_Button, 400, 5), RGB(248, 247, 237)) << "the button row";
  // The tab strip: the pages' tabs lie above the input table and differ from the table below them.
  const TPoint grid = Form->ACG_ByteIN->ClientOrigin();
  const TPoint pages = Form->PageControl1->ClientOrigin();
  ASSERT_GT(grid.Y, pages.Y + 10) << "tabs above the table";
  // Sampled 2 pixels below the top of the page control and 300 pixels right of the grid.
  EXPECT_NE(picture.Pixel(grid.X + 300 - form.X, pages.Y + 2 - form.Y), ColorToRGB(clWindow));
}

} // namespace
