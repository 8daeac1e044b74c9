// The BACnet client tables window driven headless: the addressing mode, the file, the checks on OK,
// the read grid's hint and the EDE import through its dialogs.
#include "app/ProgramWindowFixture.h"
#include "building_industrial/BACnetAccessLayout.h"
#include "building_industrial/BACnetClientChecks.h"
#include "building_industrial/UBACnetAccess.h"
#include "building_industrial/UImportEDEFile.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <string>
#include <vector>

namespace {

using R = std::vector<std::string>;
namespace Rd = BACnetRead;
namespace Wr = BACnetWrite;

// Enable .. Mnemonic of valid rows (hidden Swap and Convertion included, empty).
const R Read_Row = {"Y",
                    "192.168.0.10",
                    "Analog Input",
                    "1",
                    "Present Value (85)",
                    "4",
                    "N",
                    "",
                    "",
                    "",
                    "1000",
                    "0",
                    "0",
                    "0",
                    "",
                    "",
                    "Temp"};
const R Write_Row = {"Y",
                     "192.168.0.10",
                     "Analog Value",
                     "Real",
                     "2",
                     "Present Value (85)",
                     "0",
                     "4",
                     "N",
                     "",
                     "",
                     "",
                     "N",
                     "N",
                     "1000",
                     "0",
                     "4",
                     "0",
                     "",
                     "",
                     "Set"};

// Each test gets a fresh access window and import dialog. FImportEDEFile points at the fixture's
// import form, and tests inspect that form through Import while it is open.
class BACnetAccess : public TProgramWindowTest {
protected:
  // The base setup runs before either form is created.
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFBACnetAccess>(nullptr));
    Import.reset(NewForm<TFImportEDEFile>(nullptr));
    FImportEDEFile = Import.get();
  }
  // The window is hidden if still visible. FImportEDEFile is cleared before the import form it
  // points at is destroyed, and both forms go before the base teardown.
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    FImportEDEFile = nullptr;
    Import.reset();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Writes ParGen.xml with a Par_Gen root around the given elements; an empty string gives a root
  // without BACnet_Master_Type.
  void ParGen(const std::string& elements) { Dir.Write("ParGen.xml", "<Par_Gen>" + elements + "</Par_Gen>"); }
  // Shows the window and answers its messages; the messages shown.
  R Show(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    if (Form->Visible()) Form->Hide();
    Form->Show();
    return messages.Texts();
  }
  // Presses OK; the messages shown (each answered OK).
  R Ok(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  // Cell index c goes to column c + 1, so the first entry of a row lands in column 1 (Enable).
  static void Put(TProColumnGrid* g, int row, const R& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // Reads columns 1 up to ColCount() + NumHiddenColumns() - 1, so hidden columns are included and
  // the result lines up with what Put writes.
  static R Cells(TProColumnGrid* g, int row) {
    R out;
    for (int c = 1; c < g->ColCount() + g->NumHiddenColumns(); ++c)
      out.push_back(g->Cells(c, row));
    return out;
  }
  std::string Saved() const { return Dir.Read("BACnet_Master_Access.xml"); }

  TOwned<TFBACnetAccess> Form;
  TOwned<TFImportEDEFile> Import;
};

// Each case gives the ParGen.xml content, whether the type warning is expected, the mode read into
// App_BACnet_Type, both address headers, and whether the address columns are visible. Mode 1
// titles them "Slave ID", mode 2 hides them, and "x", a missing element or 0 all give mode 0. Swap
// and Convertion stay hidden in every case.
TEST_F(BACnetAccess, AddressingModeFromParGen) {
  struct TCase {
    const char* Elements;
    bool Missing;
    int Mode;
    const char *Read_Header, *Write_Header;
    bool Shown;
  } cases[] = {
      {"<BACnet_Master_Type>1</BACnet_Master_Type>", false, 1, "Slave ID", "Slave ID", true},
      {"<BACnet_Master_Type>2</BACnet_Master_Type>", false, 2, "IP Address", "IP Address", false},
      {"<BACnet_Master_Type>x</BACnet_Master_Type>", false, 0, "IP Address", "IP Address", true},
      {"", true, 0, "IP Address", "IP Address", true},
      {"<BACnet_Master_Type>0</BACnet_Master_Type>", false, 0, "IP Address", "IP Address", true},
  };
  for (const TCase& c : cases) {
    ParGen(c.Elements);
    // One OK answer is queued only when the element is missing, the one case where the type
    // warning is expected.
    const R messages = Show(c.Missing ? 1 : 0);
    EXPECT_EQ(messages, c.Missing ? R{"Select the BACnet Type in the \"Set Communication\" section"} : R{})
        << c.Elements;
    EXPECT_EQ(Form->App_BACnet_Type, c.Mode) << c.Elements;
    EXPECT_EQ(Form->ACG1->Cells(Rd::Address, 0), c.Read_Header);
    EXPECT_EQ(Form->ACG2->Cells(Wr::Address, 0), c.Write_Header);
    EXPECT_EQ(!Form->ACG1->IsHiddenColumn(Rd::Address), c.Shown) << c.Elements;
    EXPECT_EQ(!Form->ACG2->IsHiddenColumn(Wr::Address), c.Shown) << c.Elements;
    EXPECT_TRUE(Form->ACG1->IsHiddenColumn(Rd::Swap) && Form->ACG1->IsHiddenColumn(Rd::Convertion));
    EXPECT_TRUE(Form->ACG2->IsHiddenColumn(Wr::Swap) && Form->ACG2->IsHiddenColumn(Wr::Convertion));
  }
  // Without ParGen.xml the message is the same.
  std::remove(Dir.File("ParGen.xml").c_str());
  EXPECT_EQ(Show(1).size(), 1u);
}

TEST_F(BACnetAccess, SizeByScreenAndTexts) {
  // 1270 and 1271 sit on either side of the step from a client width of 1000 to 1305.
  EXPECT_EQ(BACnet_Access_Client_Width(1270), 1000);
  EXPECT_EQ(BACnet_Access_Client_Width(1271), 1305);
  EXPECT_EQ(Form->ClientHeight(), BACnetAccess_Client_Height);
  EXPECT_EQ(Form->Btn_Import_CSV->Caption(), "Import EDE");
  EXPECT_EQ(Form->TS_BACnet_Write->Caption(), "BACnet Write");
  EXPECT_EQ(Form->OD_EDE_File->Filter(), "BACnet EDE File (*.csv)|*.csv");
  EXPECT_EQ(Form->ACG2->Cells(Wr::Data_Type, 0), "Data Type");
}

// Row 2 is disabled but holds a garbage object type. OK still passes and the row is saved whole,
// so checks skip disabled rows while saving does not.
TEST_F(BACnetAccess, SavedFileKeepsEveryRowBeforeTheKeyStopAndNoHiddenColumn) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  Put(Form->ACG1, 1, Read_Row);
  R disabled = Read_Row;
  disabled[0] = "N";
  disabled[2] = "garbage";
  Put(Form->ACG1, 2, disabled);
  // Values in the hidden Swap and Convertion columns of row 1 must never reach the file.
  Form->ACG1->SetCells(Rd::Swap, 1, "Y");
  Form->ACG1->SetCells(Rd::Convertion, 1, "None");
  Put(Form->ACG2, 1, Write_Row);
  EXPECT_EQ(Ok(), R{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string saved = Saved();
  // The saved file starts its content with a version comment.
  EXPECT_NE(saved.find("<!--SW_VERSION = 1.001-->"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Object_Type=\"garbage\""), std::string::npos) << "a disabled row is saved whole";
  EXPECT_EQ(saved.find("Swap"), std::string::npos);
  EXPECT_EQ(saved.find("Convertion"), std::string::npos);
  EXPECT_NE(saved.find(
                "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.10\" Object_Type=\"Analog Input\" "
                "Instance=\"1\" Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"N\" "
                "Destination_Network=\"\" Destination_Length=\"\" Destination_Address=\"\" PollTime=\"1000\" "
                "MaxError=\"0\" Position=\"0\" StartBit=\"0\" Mnemonic=\"Temp\" />"),
            std::string::npos)
      << saved;

  // Loaded again: the same cells; attributes of hidden columns in a file are not taken.
  Dir.Write("BACnet_Master_Access.xml",
            "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\" IP_Address_Slave_ID=\"1.1.1.1\" Swap=\"Y\" "
            "Convertion=\"None\"/></BACnet_Read></BACnet_Master_Access>");
  // Show reads the file just written. The Swap and Convertion attributes are dropped, a missing
  // En_Dest becomes "N", and a missing Object_Type stays empty.
  Show();
  EXPECT_EQ(Form->ACG1->Cells(Rd::Swap, 1), "");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Convertion, 1), "");
  EXPECT_EQ(Form->ACG1->Cells(Rd::En_Dest, 1), "N") << "a missing flag is N";
  EXPECT_EQ(Form->ACG1->Cells(Rd::Object_Type, 1), "");
}

// Mode 2 hides the address column, so a blank address does not end the table; the row is checked
// and saved on its Object Type.
TEST_F(BACnetAccess, WithoutAddressesObjectTypeIsTheKey) {
  ParGen("<BACnet_Master_Type>2</BACnet_Master_Type>");
  Show();
  R row = Read_Row;
  row[1] = "";
  Put(Form->ACG1, 1, row);
  EXPECT_EQ(Ok(), R{});
  EXPECT_NE(Saved().find("Object_Type=\"Analog Input\""), std::string::npos) << Saved();
}

// Each case puts good rows in rows 1 and 2 of both grids and breaks one cell of row 2. OK shows
// exactly that case's message once, leaves ModalResult at mrNone, and leaves the existing file as
// it was.
TEST_F(BACnetAccess, OkShowsTheFirstFailureAndWritesNothing) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Dir.Write("BACnet_Master_Access.xml", "<BACnet_Master_Access/>");
  struct TCase {
    int Grid, Col;
    const char* Text;
    std::string Message;
  } cases[] = {
      {0, Rd::Property, "Units (117)",
       "Error in Read, row 2!! Property is not correct. Select one from the list"},
      {1, Wr::Object_Type, "Positive Integer Value",
       "Error in Write, row 2!! Data Type is not correct. Aspected Data Type is Unsigned Int"},
      {1, Wr::NByte, "9", "Error in Write, row 2!! NByte must be between 0 and 4"},
      {0, Rd::D_Len, "M3", "Error in Read, row 2!! Destination Address has too few bytes"},
  };
  for (const TCase& c : cases) {
    Show();
    Put(Form->ACG1, 1, Read_Row);
    Put(Form->ACG2, 1, Write_Row);
    Put(Form->ACG1, 2, Read_Row);
    Put(Form->ACG2, 2, Write_Row);
    // Row 2's object is Binary Input while its Property is set, so "Units (117)" is rejected for
    // this object.
    Form->ACG1->SetCells(Rd::Object_Type, 2, "Binary Input");
    if (c.Col == Rd::D_Len) {
      // Destination routing is switched on with a non-zero network, so the check reaches the M3
      // length against an empty destination address.
      Form->ACG1->SetCells(Rd::En_Dest, 2, "Y");
      Form->ACG1->SetCells(Rd::D_Net, 2, "5");
    }
    (c.Grid == 0 ? Form->ACG1 : Form->ACG2)->SetCells(c.Col, 2, c.Text);
    // Every case except the Property one puts Analog Input back, so only the case's cell can fail.
    // In the write case, "Positive Integer Value" meets the row's Real data type and is refused
    // with Unsigned Int named.
    if (c.Col != Rd::Property) Form->ACG1->SetCells(Rd::Object_Type, 2, "Analog Input");
    EXPECT_EQ(Ok(1), R{c.Message});
    EXPECT_EQ(Form->ModalResult(), mrNone);
    EXPECT_EQ(Saved(), "<BACnet_Master_Access/>");
  }
}

// Row 2 is left blank and row 3 is filled. OK reports the blank row once and writes no file; row
// 3's garbage object type is never checked.
TEST_F(BACnetAccess, RowsBelowABlankKeyStopOk) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  Put(Form->ACG1, 1, Read_Row);
  R garbage = Read_Row;
  garbage[2] = "garbage";
  Put(Form->ACG1, 3, garbage); // not checked: row 2 ends the table
  const R messages = Ok(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Row 2 is empty"), std::string::npos) << messages[0];
  EXPECT_FALSE(Dir.Exists("BACnet_Master_Access.xml"));
}

TEST_F(BACnetAccess, ReadGridHintsTheBytesOfObjectAndProperty) {
  // No ParGen.xml is written in this test, so one OK answer is queued for the type warning.
  Show(1);
  Put(Form->ACG1, 1, Read_Row);
  Form->ACG1->SetCells(Rd::Object_Type, 2, "Binary Input");
  Form->ACG1->SetCells(Rd::Property, 2, "Present Value (85)");
  std::string hint;
  // Hints come only from the NByte column. "4" is for Analog Input with Present Value, "1" for
  // Binary Input, and "" for an empty row or another column.
  Form->ACG1->OnGridHint(Form->ACG1, 1, Rd::NByte, hint);
  EXPECT_EQ(hint, "4");
  Form->ACG1->OnGridHint(Form->ACG1, 2, Rd::NByte, hint);
  EXPECT_EQ(hint, "1");
  Form->ACG1->OnGridHint(Form->ACG1, 3, Rd::NByte, hint);
  EXPECT_EQ(hint, "");
  Form->ACG1->OnGridHint(Form->ACG1, 1, Rd::Instance, hint);
  EXPECT_EQ(hint, "");
  const TRect cell = Form->ACG1->CellRect(Rd::NByte, 2);
  // The same hint must come from the headless hint lookup at the centre of the NByte cell of row
  // 2.
  EXPECT_EQ(Headless::HintAt(*Form->ACG1, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}), "1");
}

// The EDE import through the open dialog and the import dialog.
class BACnetImport : public BACnetAccess {
protected:
  // Runs Import EDE choosing `file` (empty: the open dialog is cancelled); `inside` runs in the
  // import dialog, which closes with `close`.
  void Run_Import(const std::string& file, const std::function<void(TForm&)>& inside,
                  const std::string& close = "Btn_OK") {
    // Records each open request and returns `file` as the chosen name; an empty `file` makes the
    // dialog report a cancel. The previous handler is restored after the click.
    const TFileDialogHandler previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
      Asked.push_back(r);
      r.FileName = file;
      return !file.empty();
    });
    // The import-dialog hook is set up only for an existing file. For a missing file no import
    // dialog opens, and a hook left waiting would catch a later modal form.
    if (!file.empty() && FileExists(file))
      Headless::OnNextModal([&](TForm& form) {
        Headless::SetText(form, "E_ID_IP", "10.0.0.7");
        if (inside) inside(form);
        Headless::Click(form, close);
      });
    Form->Btn_Import_CSV->Click();
    SetFileDialogHandler(previous);
  }
  // Holds every open-dialog request across calls, in order, so a later call can check the initial
  // folder it was given.
  std::vector<TFileDialogRequest> Asked;
};

// Seven header lines, then one line per object: keyname "1_<name>_0", device 1, the name, a type
// number, instance 0, the name again as description, and unit 95. Of the seven objects, only T1,
// B1, L1 and M1 end up as read rows, in that order.
std::string Exported_File() {
  // As the EDE export writes it: seven header lines, then object lines of seven fields.
  std::string text =
      "PROJECT_NAME; Ormida-DIR9I81-P;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
      "TIMESTAMP_OF_LAST_CHANGE;10:30:05 12/12/2026;;;;;;\r\nAUTHOR_OF_LAST_CHANGE;Ormida;;;;;;\r\n"
      "VERSION_OF_LAYOUT;2;;;;;;\r\n# "
      "mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
  const std::pair<const char*, int> objects[] = {{"T1", 0}, {"Door", 30}, {"Text", 40}, {"Clock", 44},
                                                 {"B1", 3}, {"L1", 46},   {"M1", 19}};
  for (auto [name, type] : objects)
    text +=
        std::string("1_") + name + "_0;1;" + name + ";" + std::to_string(type) + ";0;" + name + ";95;\r\n";
  return text;
}

TEST_F(BACnetImport, AnExportedFileLoadsWithoutTheTypesTheClientCannotReach) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  Put(Form->ACG1, 1, Read_Row);
  // Row 1 takes 2 bytes at position 10, so imported rows are placed from position 12 on.
  Form->ACG1->SetCells(Rd::Position, 1, "10");
  Form->ACG1->SetCells(Rd::NByte, 1, "2");
  const std::string file = Dir.Write("ede/device.csv", Exported_File());
  Run_Import(file, [&](TForm&) { EXPECT_EQ(Import->ACG->RowCount(), 5); });
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Filter, "BACnet EDE File (*.csv)|*.csv");
  const R names = {Form->ACG1->Cells(Rd::Object_Type, 2), Form->ACG1->Cells(Rd::Object_Type, 3),
                   Form->ACG1->Cells(Rd::Object_Type, 4), Form->ACG1->Cells(Rd::Object_Type, 5),
                   Form->ACG1->Cells(Rd::Object_Type, 6)};
  // Door, Text and Clock are left out, and row 6 stays empty.
  EXPECT_EQ(names, (R{"Analog Input", "Binary Input", "Large Analog Value", "Multi-State Value", ""}));
  // Positions build up by each row's byte count. Row 2 (Analog Input) is at 10 + 2 = 12 and takes
  // 4, row 3 (Binary Input) is at 16 and takes 1, and row 4 is at 17.
  EXPECT_EQ(Form->ACG1->Cells(Rd::Position, 2), "12");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Position, 3), "16");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Position, 4), "17");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Address, 2), "10.0.0.7");
  // The Mnemonic joins the object name and the description with " - ".
  EXPECT_EQ(Form->ACG1->Cells(Rd::Mnemonic, 2), "T1 - T1");
  // The folder of the chosen file is remembered and used as the open dialog's initial folder.
  EXPECT_EQ(EDE_Import_Dir, Dir.File("ede"));
  EXPECT_EQ(Form->OD_EDE_File->InitialDir(), Dir.File("ede"));
  // The imported rows pass the checks and are saved.
  EXPECT_EQ(Ok(), R{});
}

// A comment line and a blank line come before two object lines with "Y" in the tenth field. Both
// go to the write grid rather than the read grid.
TEST_F(BACnetImport, CommandableObjectsGoToTheWriteTable) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  const std::string file = Dir.Write(
      "d.csv", "# mandatory\r\n\r\nk;1;Pump;3;4;Run;;;;Y;;;;;;\r\nk;1;Valve;1;5;Pos;;;;Y;;;;;;\r\n");
  Run_Import(file, nullptr);
  // Pump becomes a Binary Input with an Enumerated data type, instance 4 and default values
  // elsewhere. Its Mnemonic is built from object name and description.
  EXPECT_EQ(Cells(Form->ACG2, 1), (R{"Y",          "10.0.0.7", "Binary Input",
                                     "Enumerated", "4",        "Present Value (85)",
                                     "0",          "1",        "N",
                                     "",           "",         "",
                                     "N",          "N",        "1000",
                                     "0",          "0",        "0",
                                     "N",          "",         "Pump - Run"}));
  // Valve follows Pump's 1 byte at position 0, so it sits at position 1, and its data type is
  // Real.
  EXPECT_EQ(Form->ACG2->Cells(Wr::Position, 2), "1");
  EXPECT_EQ(Form->ACG2->Cells(Wr::Data_Type, 2), "Real");
  // The Binary Input cannot be written by the client: OK says so.
  const R messages = Ok(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Error in Write, row 1!! Object Type is not correct. Select one from the list");
}

// Btn_Cancel closes the import dialog without adding rows, but the folder is still remembered.
TEST_F(BACnetImport, CancelAddsNothingButRemembersTheFolder) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  const std::string file = Dir.Write("cancelled/d.csv", Exported_File());
  Run_Import(file, nullptr, "Btn_Cancel");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Object_Type, 1), "");
  EXPECT_EQ(EDE_Import_Dir, Dir.File("cancelled"));
  // Unselect All followed by OK adds nothing. This second open request starts in the folder kept
  // from the first.
  Run_Import(file, [](TForm& form) { Headless::Click(form, "Btn_Unselect_All"); });
  EXPECT_EQ(Form->ACG1->Cells(Rd::Object_Type, 1), "") << "Unselect All imports nothing";
  ASSERT_EQ(Asked.size(), 2u);
  EXPECT_EQ(Asked[1].InitialDir, Dir.File("cancelled"));
  // A file that does not exist: no dialog, the folder is still remembered.
  Run_Import(Dir.File("other/none.csv"), nullptr);
  EXPECT_EQ(EDE_Import_Dir, Dir.File("other"));
}

// The file holds 600 read-only objects (tenth field "N"). The read table takes 512, so 600 - 512 =
// 88 are reported left out.
TEST_F(BACnetImport, AFullTableTakesWhatFitsAndSaysHowManyWereLeft) {
  ParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
  Show();
  std::string text = "# mandatory\r\n\r\n";
  for (int i = 0; i < 600; ++i)
    text += "k;1;B" + std::to_string(i) + ";3;" + std::to_string(i) + ";;;;;N;;;;;;\r\n";
  const std::string file = Dir.Write("big.csv", text);
  // The responder is created before the import so the warning raised during it gets its OK.
  TMessageResponder messages({mrOk});
  Run_Import(file, nullptr);
  EXPECT_EQ(messages.Texts(), R{"Warning!! The table is full: 88 objects were not imported"});
  // Row 512 holds object B511, instance 511: rows 1 to 512 take instances 0 to 511 in file order.
  EXPECT_EQ(Form->ACG1->Cells(Rd::Instance, 512), "511");
}

} // namespace

namespace {

// In mode 1, Set_Lang re-titles the read grid from text 1311 for Object Type and text 1310 for the
// address. The write grid's address header stays "Slave ID".
TEST_F(BACnetAccess, ALanguageChangeKeepsTheModesHeaders) {
  ParGen("<BACnet_Master_Type>1</BACnet_Master_Type>");
  Show();
  Lang_Texts.Set(1311, "Objekttyp");
  Lang_Texts.Set(1310, "Stations-Nr.");
  Form->Set_Lang();
  EXPECT_EQ(Form->ACG1->Cells(Rd::Object_Type, 0), "Objekttyp");
  EXPECT_EQ(Form->ACG1->Cells(Rd::Address, 0), "Stations-Nr.");
  EXPECT_EQ(Form->ACG2->Cells(Wr::Address, 0), "Slave ID");
}

} // namespace
