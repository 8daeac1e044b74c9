// The table-editor base through a window made of column tables only: three pages, an enable column,
// a hidden column, a refilled number-range list, key columns of both kinds and a check-box column
// whose default is ticked while its reset is not.
#include "app/ComboPick.h"
#include "app/GridRowRoutines.h"
#include "app/ProgramWindowFixture.h"
#include "app/TableEditor.h"
#include "platform/TextCodec.h"
#include "platform/Xml.h"
#include "platform/ui/Headless.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Spare numbers of the text table, set by the fixture.
constexpr int T_Prefix = 6290, T_Key = 6291, T_Value = 6292, T_Delete = 6293, T_Pattern = 6294;

// The two fixed items of the Kind combo list. The show test expects a count of 2 in column 4's
// list.
constexpr std::string_view Kinds[] = {"Alpha", "Beta"};

// Grid A's columns, indexed by real column. Column 0 carries the row number and no attribute, so
// it is never written. Key at index 2 is the required key column. Hidden at index 5 is hidden on
// each show. The Cells helper returns indexes 1 to 6 in this order.
constexpr TTableColumn A_Columns[] = {
    {.Caption = "N", .Width = 40, .Reset = TResetValue::RowNumber},
    {.Caption = "Enable",
     .Editor = edDataCheckBox,
     .Width = 50,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "Y",
     .Reset = TResetValue::Yes},
    {.Caption = "Key", .Hint = 6295, .Attribute = "Key", .Check = Int_Range(1, 247, T_Key)},
    {.Caption = "Pos",
     .Editor = edComboList,
     .Attribute = "Pos",
     .Missing = TMissingValue::Default,
     .Default = "0",
     .Combo_Range = {"None", 0, 9}},
    {.Caption = "Kind",
     .Editor = edComboList,
     .Attribute = "Kind",
     .Missing = TMissingValue::Empty,
     .Combo_Fixed = Kinds},
    {.Caption = "Hidden", .Hidden_On_Show = true, .Attribute = "Hidden", .Missing = TMissingValue::Empty},
    {.Caption = "Note", .Hint = 6296, .Attribute = "Note", .Missing = TMissingValue::Empty},
};

// Grid B's columns. Value must lie in 0..10. The failure messages in the check tests end with the
// upper limit 10 after the text "between 0 and ".
constexpr TTableColumn B_Columns[] = {
    {.Caption = "N", .Width = 40, .Reset = TResetValue::RowNumber},
    {.Caption = "Enable",
     .Editor = edDataCheckBox,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "Y",
     .Reset = TResetValue::Yes},
    {.Caption = "Name", .Attribute = "Name"},
    {.Caption = "Value",
     .Attribute = "Value",
     .Missing = TMissingValue::Default,
     .Default = "0",
     .Check = Int_Range(0, 10, T_Value, true)},
};

// Grid C has no enable column and a key at real column 1. Flag gets "Y" for a missing attribute
// but no reset value. The half-row cases therefore count neither a ticked nor a cleared box alone
// as a value.
constexpr TTableColumn C_Columns[] = {
    {.Caption = "N", .Width = 40, .Reset = TResetValue::RowNumber},
    {.Caption = "Name", .Attribute = "Name"},
    {.Caption = "Flag",
     .Editor = edDataCheckBox,
     .Attribute = "Flag",
     .Missing = TMissingValue::Default,
     .Default = "Y"},
};

// Grid A holds 5 data rows, B holds 4 and C holds 3. A grid's RowCount is one more, for the header
// row: 6 and 5 in the tests. A and B stop at different kinds of empty key. Only B's enable test
// upper-cases, so "y" enables a row in B but would not in A.
constexpr TTableGrid Fixture_Grids[] = {
    {.Name = "ACG_A",
     .Page = "TS_A",
     .Section = "Sec_A",
     .Columns = A_Columns,
     .Rows = 5,
     .Key_Column = 2,
     .Key_Stop = TKeyStop::Blank,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Y,
     .Row_Prefix = T_Prefix,
     .Delete_Question = T_Delete},
    {.Name = "ACG_B",
     .Page = "TS_B",
     .Section = "Sec_B",
     .Columns = B_Columns,
     .Rows = 4,
     .Key_Column = 2,
     .Key_Stop = TKeyStop::Empty,
     .Enable_Column = 1,
     .Enable_Test = TEnableTest::Trimmed_Upper_Y,
     .Row_Prefix = T_Prefix,
     .Delete_Question = T_Delete},
    {.Name = "ACG_C",
     .Page = "TS_C",
     .Section = "Sec_C",
     .Columns = C_Columns,
     .Rows = 3,
     .Key_Column = 1,
     .Key_Stop = TKeyStop::Blank,
     .Row_Prefix = T_Prefix,
     .Delete_Question = T_Delete},
};

// The version is written as a comment after the root. The round-trip test finds it as
// "<!--SW_VERSION = 1.002-->".
constexpr TTableLayout Fixture_Layout{
    .Name = "Fixture.xml", .Root = "Fixture", .Version = "1.002", .Grids = Fixture_Grids};

// Each button kind appears once, so Form->Button(kind) finds exactly one button to click.
constexpr TTableButton Fixture_Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 0, "OK", 0},
    {TTableButtonKind::Cancel, "Btn_Cancel", 0, "Cancel", 0},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 0, "Del", 0},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 0, "Ins", 0},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 0, "Copy", 0},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 0, "Paste", 0},
};

// The shape ties the buttons and the file layout to the window that TFFixtureTable builds.
constexpr TTableShape Fixture_Shape{.Name = "FFixture",
                                    .Client_Width = 700,
                                    .Client_Height = 300,
                                    .Buttons = Fixture_Buttons,
                                    .Layout = &Fixture_Layout};

// The window under test. It points the table at a temporary file, can switch to a reader without
// row limits, records each row the base reports as loaded, and fixes the upper end of the Pos
// list.
class TFFixtureTable : public TTableEditorForm {
public:
  explicit TFFixtureTable(TComponent* owner) : TTableEditorForm(owner, Fixture_Shape) {}
  // Set by SetUp to a file in the test directory. Table_File returns it, and tests point it
  // elsewhere before showing.
  std::string File;
  int Positions = 4; // the Pos list shows "None", "0" .. Positions - 1
  // A reader of the window's own that hands over every row of the file, however many the grids hold.
  bool Reads_Every_Row = false;
  // The rows the window was told of as loaded: grid, row index.
  std::vector<std::pair<int, int>> Loaded_Rows;

protected:
  const std::string& Table_File() const override { return File; }
  // The base reader is used unless Reads_Every_Row is set. In that case each of the three grids
  // may receive up to 1000 file rows, so the sink gets more rows than a grid holds. ReaderCases
  // then checks that Row_Loaded still reports only indexes below Grid_Rows.
  TTableLoad Read_File(const TTableRowSink& rows) override {
    if (!Reads_Every_Row) return TTableEditorForm::Read_File(rows);
    const int unlimited[] = {1000, 1000, 1000};
    return Read_Table_Rows(Layout(), Table_File(), unlimited, rows);
  }
  // Records (grid, row index) for each row the base reports as loaded.
  void Row_Loaded(int g, const TTableRow& row) override { Loaded_Rows.emplace_back(g, row.Index); }
  // Ignores its arguments. With Positions 4 it returns 3, and the Pos list becomes "None", "0",
  // "1", "2", "3": 5 items. With Positions 7 the list has 8 items.
  int Combo_Range_To(int, int, int) const override { return Positions - 1; }
};

class TableEditorTest : public TProgramWindowTest {
protected:
  // The texts go in before the window is built. The columns' Hint and Check numbers and the grids'
  // Row_Prefix and Delete_Question all look them up by number. File is set after AfterConstruction
  // and before any Show.
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Lang_Texts.Set(T_Prefix, "Error row ");
    Lang_Texts.Set(T_Key, "!! Key must be between 1 and 247");
    Lang_Texts.Set(T_Value, "!! Value must be between 0 and ");
    Lang_Texts.Set(T_Delete, "Delete row ");
    Lang_Texts.Set(6295, "The key");
    Lang_Texts.Set(6296, "A note");
    Form.reset(new TFFixtureTable(nullptr));
    Form->AfterConstruction();
    Form->File = Dir.File("Fixture.xml");
  }
  // The window is hidden before it is destroyed, so a test that ends while the window is shown
  // still tears down through a hide.
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Hiding first makes each call a fresh showing. Tests rely on every Show resetting the grids and
  // reading the file again.
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  TProColumnGrid* A() const { return Form->Grid(0); }
  TProColumnGrid* B() const { return Form->Grid(1); }
  // Writes from real column 1 onward, skipping the row-number column. A shorter vector leaves the
  // later cells as they were.
  static void Row(TProColumnGrid* g, int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // The bound adds the hidden columns, so hidden cells are included. For A, seven real columns
  // with Hidden hidden give ColCount 6. Adding 1 makes the bound 7, so c runs 1 to 6 and returns
  // six cells.
  static std::vector<std::string> Cells(TProColumnGrid* g, int row) {
    std::vector<std::string> out;
    for (int c = 1; c < g->ColCount() + g->NumHiddenColumns(); ++c)
      out.push_back(g->Cells(c, row));
    return out;
  }
  // OK pressed; the messages it shows, answered with OK.
  std::vector<std::string> OK(int messages = 0) {
    // Queues one OK answer per expected message before the click. It returns every text shown, so
    // an unexpected message fails the comparison.
    TMessageResponder responder;
    for (int i = 0; i < messages; ++i)
      responder.Answer(mrOk);
    // Clears any earlier mrOk, so ModalResult afterwards tells whether this click accepted the
    // window.
    Form->SetModalResult(mrNone);
    Form->Button(TTableButtonKind::OK)->Click();
    return responder.Texts();
  }

  TOwned<TFFixtureTable> Form;
};

using R = std::vector<std::string>;

// Shows with no file, so both grids hold the reset table. Row 3 shows only the enable default "Y",
// and the row-number column holds "5" in row 5.
TEST_F(TableEditorTest, ShowResetsBothPagesAndRefillsTheLists) {
  Show();
  EXPECT_EQ(A()->RowCount(), 6);
  EXPECT_EQ(B()->RowCount(), 5);
  EXPECT_TRUE(A()->IsHiddenColumn(5)) << "hidden on show";
  EXPECT_EQ(Cells(A(), 3), (R{"Y", "", "", "", "", ""}));
  EXPECT_EQ(A()->Cells(0, 5), "5");
  const TStringList& pos = A()->Columns().Items(3)->ComboItems();
  ASSERT_EQ(pos.Count(), 5);
  EXPECT_EQ(pos[0], "None");
  EXPECT_EQ(pos[4], "3");
  EXPECT_EQ(A()->Columns().Items(4)->ComboItems().Count(), 2);

  // Leaves stale values and an unhidden column, and widens the Pos range. The second Show must
  // undo the first two and refill the list from the new range.
  Row(A(), 1, {"N", "9", "2", "Beta", "h", "x"});
  A()->UnHideColumn(5);
  Form->Positions = 7;
  Show();
  EXPECT_EQ(Cells(A(), 1), (R{"Y", "", "", "", "", ""})) << "a missing file shows the reset table";
  EXPECT_TRUE(A()->IsHiddenColumn(5));
  EXPECT_EQ(A()->Columns().Items(3)->ComboItems().Count(), 8);
  EXPECT_EQ(Form->Page_Control->ActivePage(), Form->Sheet(0));
}

// Row 2 of A is disabled, so its key "$F7" is not checked. B's row 2 is also disabled, and its
// blank key does not stop B under the Empty stop. The markup characters, CR LF, padding and
// non-ASCII text must survive a save and a reload.
TEST_F(TableEditorTest, AFileTheWriterMadeLoadsAndSavesByteIdentical) {
  Show();
  Row(A(), 1, {"Y", "1", "3", "Alpha", "", "first"});
  Row(A(), 2, {"N", "$F7", "None", "Beta", "", " padded "});
  Row(A(), 3, {"Y", "7", "0", "", "", "a&b<c>d\"e\r\nf"});
  Row(A(), 4, {"Y", "8", "1", "", "", "Grüße, ½ €"});
  Row(B(), 1, {"y", "first", "10"});
  Row(B(), 2, {"N", " ", "11"}); // only blanks: the Empty key stop goes on
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  // The saved file carries no XML declaration. The second save after a reload must match it byte
  // for byte.
  const std::string first = Dir.Read("Fixture.xml");
  EXPECT_EQ(first.find("<?xml"), std::string::npos);
  EXPECT_NE(first.find("<!--SW_VERSION = 1.002-->"), std::string::npos);

  Show();
  EXPECT_EQ(Cells(A(), 3)[5], "a&b<c>d\"e\r\nf");
  EXPECT_EQ(Cells(A(), 2)[5], " padded ");
  EXPECT_EQ(Cells(A(), 4)[5], "Grüße, ½ €");
  EXPECT_EQ(Cells(B(), 2), (R{"N", " ", "11"}));
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Dir.Read("Fixture.xml"), first);
}

// A_Rows hold the cells of Enable to Note, as Cells returns them. Each Shown text has a FILE
// placeholder that the loop replaces with the file's path.
struct TReadCase {
  const char* Name;
  std::string File;
  std::vector<R> A_Rows; // rows 1 .. of grid A (Enable .. Note)
  std::vector<R> B_Rows;
  std::vector<std::string> Shown; // messages of the show
  bool Own_Reader = false;        // read by the window's own reader, which knows no row limit
};

TEST_F(TableEditorTest, ReaderCases) {
  // A valid file with one row in each of A and B. okA and okB are the cells it must load into.
  const std::string ok =
      "<Fixture><Sec_A><row Enable='N' Key='5' Pos='2' Kind='Alpha' Hidden='h' Note='n'/></Sec_A>"
      "<Sec_B><row Enable='Y' Name='b' Value='3'/></Sec_B></Fixture>";
  const R okA = {"N", "5", "2", "Alpha", "h", "n"};
  const R okB = {"Y", "b", "3"};
  const R resetA = {"Y", "", "", "", "", ""};
  // "another root name" strips the 9 characters of "<Fixture>" and the 10 of "</Fixture>", 19 in
  // all, keeping the two sections. In the required-value case Key has no Missing rule, so rows 1
  // and 3 load with an empty key. B's missing Name adds no second warning. B's reset row shows
  // Value empty, not its file default.
  const TReadCase cases[] = {
      {"declaration, comment and instruction before the root",
       "<?xml version='1.0' encoding='UTF-8'?><!-- c --><?pi x?>" + ok,
       {okA},
       {okB},
       {}},
      {"comments between the rows",
       "<Fixture><Sec_A><!-- a --><row Key='5' Note='n'/><!-- b --><row Key='6'/></Sec_A></Fixture>",
       {{"Y", "5", "0", "", "", "n"}, {"Y", "6", "0", "", "", ""}},
       {},
       {}},
      {"another root name", "<Other>" + ok.substr(9, ok.size() - 19) + "</Other>", {okA}, {okB}, {}},
      {"a missing section loads no rows",
       "<Fixture><Sec_B><row Name='b' Value='3'/></Sec_B></Fixture>",
       {resetA},
       {okB},
       {}},
      {"defaults and empties of missing attributes",
       "<Fixture><Sec_A><row Key='5'/></Sec_A></Fixture>",
       {{"Y", "5", "0", "", "", ""}},
       {},
       {}},
      {"a missing required value: empty cell, reading goes on, one warning",
       "<Fixture><Sec_A><row Note='1'/><row Key='6'/><row Note='3'/></Sec_A><Sec_B><row "
       "Value='1'/></Sec_B></Fixture>",
       {{"Y", "", "0", "", "", "1"}, {"Y", "6", "0", "", "", ""}, {"Y", "", "0", "", "", "3"}},
       {{"Y", "", "1"}},
       {"Warning!! The file FILE lacks values the table needs (first in row 1: Key). They are shown empty"}},
      {"more rows than the grid",
       "<Fixture><Sec_B><row Name='1'/><row Name='2'/><row Name='3'/><row Name='4'/><row "
       "Name='5'/></Sec_B></Fixture>",
       {},
       {{"Y", "1", "0"}, {"Y", "2", "0"}, {"Y", "3", "0"}, {"Y", "4", "0"}},
       {"Warning!! The file FILE holds more rows than the table can show (4). The others are not saved"}},
      {"a reader of its own handing more rows than the grid",
       "<Fixture><Sec_B><row Name='1'/><row Name='2'/><row Name='3'/><row Name='4'/><row "
       "Name='5'/></Sec_B></Fixture>",
       {},
       {{"Y", "1", "0"}, {"Y", "2", "0"}, {"Y", "3", "0"}, {"Y", "4", "0"}},
       {},
       true},
      {"an unparsable file shows the reset table",
       "<Fixture><Sec_A><row Key='5'></Sec_A>",
       {resetA},
       {{"Y", "", ""}},
       {"Error!!! The file FILE cannot be read: "}},
  };
  for (const TReadCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // What an earlier showing left must never show through.
    std::remove(Form->File.c_str());
    Show();
    // Stale values that the next Show must overwrite, whether or not the file fills these rows.
    Row(A(), 1, {"N", "99", "1", "Beta", "old", "old"});
    Row(B(), 1, {"N", "old", "9"});
    Dir.Write("Fixture.xml", t.File);
    // Exactly as many answers as messages are expected. The assertion at 334 catches any extra
    // message.
    TMessageResponder messages;
    for (std::size_t i = 0; i < t.Shown.size(); ++i)
      messages.Answer(mrOk);
    // The own reader is on only for this showing, so later cases use the base reader.
    Form->Reads_Every_Row = t.Own_Reader;
    Form->Loaded_Rows.clear();
    Show();
    Form->Reads_Every_Row = false;
    // Even a reader that hands over every row must only produce loaded rows that fit the grid.
    for (auto [g, row] : Form->Loaded_Rows)
      EXPECT_LT(row, Form->Grid_Rows(g)) << "a row the grid holds, of grid " << g;
    EXPECT_EQ(A()->RowCount(), 6) << "the grid's rows, whatever the file holds";
    EXPECT_EQ(B()->RowCount(), 5) << "the grid's rows, whatever the file holds";
    for (int r = 1; r < B()->RowCount(); ++r)
      EXPECT_EQ(B()->Cells(0, r), std::to_string(r)) << "numbered, loaded or not";
    for (int r = 1; r < A()->RowCount(); ++r)
      EXPECT_EQ(A()->Cells(0, r), std::to_string(r)) << "numbered, loaded or not";
    ASSERT_EQ(messages.Count(), t.Shown.size());
    for (std::size_t i = 0; i < t.Shown.size(); ++i) {
      std::string expected = t.Shown[i];
      // FILE is the placeholder for the path the window read.
      expected.replace(expected.find("FILE"), 4, Form->File);
      // Compares a prefix only, because the read error for an unparsable file ends with the
      // parser's own detail.
      EXPECT_EQ(messages.Texts()[i].substr(0, expected.size()), expected);
    }
    for (std::size_t r = 0; r < t.A_Rows.size(); ++r)
      EXPECT_EQ(Cells(A(), static_cast<int>(r) + 1), t.A_Rows[r]) << "row " << r + 1;
    // A case with no rows for A still expects A's first row to be the reset row, not the stale
    // one.
    if (t.A_Rows.empty()) {
      EXPECT_EQ(Cells(A(), 1), resetA);
    }
    for (std::size_t r = 0; r < t.B_Rows.size(); ++r)
      EXPECT_EQ(Cells(B(), static_cast<int>(r) + 1), t.B_Rows[r]) << "row " << r + 1;
    EXPECT_EQ(Dir.Read("Fixture.xml"), t.File) << "showing writes nothing";
  }
}

// A damaged file shows a read error on Show. Cancel then leaves the file alone, and OK asks Yes/No
// before replacing it.
TEST_F(TableEditorTest, AnUnparsableFileIsReplacedOnlyByOKAndAYes) {
  const std::string damaged = "<Fixture><Sec_A><row Key='7'/>";
  Dir.Write("Fixture.xml", damaged);
  {
    // The OK answers the read error shown while the window opens.
    TMessageResponder messages({mrOk});
    Show();
  }
  Form->Button(TTableButtonKind::Cancel)->Click();
  EXPECT_EQ(Dir.Read("Fixture.xml"), damaged);
  {
    TMessageResponder messages({mrOk});
    Show();
  }
  // Cleared so the No case below can show that OK did not accept.
  Form->SetModalResult(mrNone);
  Row(A(), 1, {"Y", "4"});
  const std::string question =
      "The file " + Form->File +
      " could not be read when this window opened. Replace it with what the window shows?";
  {
    TMessageResponder asked({mrNo});
    Form->Button(TTableButtonKind::OK)->Click();
    EXPECT_EQ(asked.Texts(), R{question});
    EXPECT_EQ(asked.Last().Buttons, mbYes | mbNo);
  }
  EXPECT_EQ(Form->ModalResult(), mrNone) << "No keeps the window open";
  EXPECT_EQ(Dir.Read("Fixture.xml"), damaged) << "and the file as it was";
  {
    TMessageResponder asked({mrYes});
    Form->Button(TTableButtonKind::OK)->Click();
    EXPECT_EQ(asked.Texts(), R{question});
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  EXPECT_NE(Dir.Read("Fixture.xml").find("Key=\"4\""), std::string::npos);
  // Replaced once, the file is the window's: a second OK saves without asking again.
  Form->SetModalResult(mrNone);
  Row(A(), 1, {"Y", "3"});
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  EXPECT_NE(Dir.Read("Fixture.xml").find("Key=\"3\""), std::string::npos);

  // A file read whole, or missing, is written without a question.
  Form->SetModalResult(mrNone);
  Show();
  Row(A(), 1, {"Y", "5"});
  EXPECT_EQ(OK(), R{});
  std::remove(Form->File.c_str());
  Show();
  Row(A(), 1, {"Y", "6"});
  EXPECT_EQ(OK(), R{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

// Row2 is written to row 2 of grid Grid after row 1 of every grid holds a valid row. An empty
// Message means OK must save.
struct THalfRowCase {
  const char* Name;
  int Grid;
  R Row2;              // cells of row 2 (row 1 holds a valid row)
  std::string Message; // "" when OK saves
};

// A last row that holds values but no key would vanish at the save.
TEST_F(TableEditorTest, ALastRowWithValuesButNoKeyIsRefused) {
  // In "a disabled row" the key is blanks only, which stops A under Blank, but Pos holds "3". The
  // row would vanish, so it is refused even though it is disabled.
  const THalfRowCase cases[] = {
      {"a note without a key",
       0,
       {"Y", "", "", "", "", "n"},
       "Error!! Row 2 has values but no Key. Fill it or delete it"},
      {"a disabled row", 0, {"N", " ", "3"}, "Error!! Row 2 has values but no Key. Fill it or delete it"},
      {"a choice of a list",
       0,
       {"Y", "", "", "Beta"},
       "Error!! Row 2 has values but no Key. Fill it or delete it"},
      {"an empty key of the other stop kind",
       1,
       {"Y", "", "3"},
       "Error!! Row 2 has values but no Name. Fill it or delete it"},
      {"Enable alone is no value", 0, {"N"}, ""},
      {"blanks are no value", 0, {"Y", "  ", "", "", "", " "}, ""},
      {"Enable alone on the other page", 1, {"N", ""}, ""},
      // The file's default is ticked: a box ticked alone holds what a missing attribute gives.
      {"a box ticked alone that its default ticks", 2, {"", "Y"}, ""},
      {"a box cleared alone", 2, {"", "N"}, ""},
  };
  for (const THalfRowCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // Each case starts from no file, so a refusal can be seen as the file still missing.
    std::remove(Form->File.c_str());
    Show();
    Row(A(), 1, {"Y", "1"});
    Row(B(), 1, {"Y", "b", "1"});
    // Grid C's key is its real column 1, so "c" gives it a valid row.
    Row(Form->Grid(2), 1, {"c"});
    TProColumnGrid* g = Form->Grid(t.Grid);
    Row(g, 2, t.Row2);
    if (t.Message.empty()) {
      EXPECT_EQ(OK(), R{});
      EXPECT_EQ(Form->ModalResult(), mrOk);
      Form->SetModalResult(mrNone);
      continue;
    }
    EXPECT_EQ(OK(1), R{t.Message});
    EXPECT_EQ(Form->ModalResult(), mrNone);
    EXPECT_FALSE(Dir.Exists("Fixture.xml"));
    EXPECT_EQ(Form->Page_Control->ActivePage(), Form->Sheet(t.Grid)) << "on the row's page";
    EXPECT_EQ(g->Row(), 2);
    // Every refusing case is in grid A or B, where the key is real column 2, converted here to its
    // display position.
    EXPECT_EQ(g->Col(), g->RealToDisplCol(2)) << "with its key cell current";
  }
}

// After a failed check the user types the correction at once: the failing cell is current, on
// its page, with the grid focused, and what is typed replaces the faulty value.
TEST_F(TableEditorTest, ACheckLeadsToTheFailingCellAndTypingReplacesIt) {
  // Processing messages lets the shown window take focus before the real click. B's 221 fails, and
  // the check must switch from page A to page B.
  Show();
  Application->ProcessMessages();
  Row(A(), 1, {"Y", "1"});
  Row(B(), 1, {"Y", "b", "221"});
  Form->Page_Control->SetActivePage(Form->Sheet(0));
  {
    TMessageResponder messages({mrOk});
    Headless::Click(*Form->Button(TTableButtonKind::OK));
    EXPECT_EQ(messages.Texts(), R{"Error row 1!! Value must be between 0 and 10"});
  }
  EXPECT_EQ(Form->Page_Control->ActivePage(), Form->Sheet(1));
  EXPECT_EQ(Form->ActiveControl(), B());
  EXPECT_TRUE(B()->Focused());
  EXPECT_EQ(B()->Row(), 1);
  EXPECT_EQ(B()->Col(), 3);
  // If the failing cell's text were not replaced, typing would give "22110" and OK would fail
  // again. An empty reply shows that "10" replaced it.
  Headless::TypeText(*B(), "10");
  EXPECT_EQ(OK(), R{}) << "the open editor's text is the value";
  const TTableLoad load = Read_Table_File(Fixture_Layout, Form->File);
  // The reader gives one section per grid. B's section holds only the row whose Value is now "10".
  ASSERT_EQ(load.Data.Sections.size(), std::size(Fixture_Grids));
  ASSERT_EQ(load.Data.Sections[1].Rows(), 1);
  EXPECT_EQ(load.Data.Sections[1].Cell(0, 3), "10");
}

TEST_F(TableEditorTest, WriterCases) {
  // A row 1 is disabled, so its key 300 is written unchecked. Row 2's blank key ends A after one
  // row. B's blank key in row 1 does not stop it, and its disabled Value 77 is not checked. B's
  // row 3 is empty, which ends B after two rows.
  Show();
  // A: blank after trimming ends the table; B: only a cell without any text does.
  Row(A(), 1, {"N", "300", "", "", "", "disabled rows are written unchecked"});
  Row(A(), 2, {"Y", "  ", "", "", "", ""});
  Row(B(), 1, {"N", " ", "77"});
  Row(B(), 2, {"Y", "x", "2"});
  EXPECT_EQ(OK(), R{});
  const TTableLoad load = Read_Table_File(Fixture_Layout, Form->File);
  ASSERT_EQ(load.State, TXmlFileState::Loaded);
  ASSERT_EQ(Loaded_Section(load, 0).Rows(), 1);
  EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 0), 0, 2), "300");
  ASSERT_EQ(Loaded_Section(load, 1).Rows(), 2) << "every row of B up to its first key without any text";
  EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 1), 0, 2), " ");
  EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 1), 0, 1), "N") << "disabled rows are written";
}

TEST_F(TableEditorTest, AFailedSaveKeepsTheWindowAndTheOldFile) {
  Dir.MakeDir("locked");
  // Write returns the path, so the window now reads and saves inside the "locked" directory.
  Form->File = Dir.Write("locked/Fixture.xml", "<Fixture><Sec_A><row Key='9'/></Sec_A></Fixture>");
  const std::string old = Dir.Read("locked/Fixture.xml");
  Show();
  Row(A(), 1, {"Y", "10"});
  Dir.SetReadOnly("locked", true);
  std::vector<std::string> shown;
  // All checks are folded into the returned bool because they run inside RunUnprivileged. The
  // outcome is asserted only after the directory is writable again. Cell (2, 1) holding "10" shows
  // the grid kept the user's edit.
  const bool refused = RunUnprivileged(Dir, [&] {
    TMessageResponder responder({mrOk});
    Form->SetModalResult(mrNone);
    Form->Button(TTableButtonKind::OK)->Click();
    const std::vector<std::string> texts = responder.Texts();
    return Form->ModalResult() == mrNone && texts.size() == 1 &&
           texts[0].rfind("Error!!! The file " + Form->File + " cannot be written: ", 0) == 0 &&
           A()->Cells(2, 1) == "10";
  });
  Dir.SetReadOnly("locked", false);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dir.Read("locked/Fixture.xml"), old);
  // The directory must hold only the original file, with no other entry left by the failed write.
  EXPECT_EQ(Dir.Entries("locked"), std::vector<std::string>{"Fixture.xml"});
}

// The writer writes the text itself; it must be what the XML layer would write for the document.
TEST(TableFileText, MatchesTheXmlLayersOutput) {
  const std::string values[] = {"", "plain", "a&b<c>d\"e'f", "\x01\t\r\n\x1f end", "Grüße ½", " blanks "};
  TTableData data;
  for (std::size_t g = 0; g < std::size(Fixture_Grids); ++g) {
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(Fixture_Grids[g]);
    // Only grid A gets rows, six of them. The other sections stay empty but are still written.
    for (std::size_t v = 0; v < std::size(values) && g == 0; ++v) {
      const int r = s.Add_Row();
      // Rotates the values across the columns. Row 3 column 6 gets values[(3 + 6) % 6] =
      // values[3], the control characters. Row 2 column 6 gets values[2], the markup characters.
      // These are the two cells checked after the reread.
      for (int c = 0; c < s.Columns; ++c)
        s.Cell(r, c) = values[(v + static_cast<std::size_t>(c)) % std::size(values)];
    }
  }
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot(Fixture_Layout.Root);
  doc.AddCommentAfterRoot("SW_VERSION = 1.002");
  for (std::size_t g = 0; g < std::size(Fixture_Grids); ++g) {
    TXmlNode section = root.AddChild(Fixture_Grids[g].Section);
    const TTableSection& s = data.Sections[g];
    for (int r = 0; r < s.Rows(); ++r) {
      TXmlNode row = section.AddChild("row");
      for (int c = 0; c < s.Columns; ++c)
        if (!Fixture_Grids[g].Columns[static_cast<std::size_t>(c)].Attribute.empty())
          row.SetAttribute(Fixture_Grids[g].Columns[static_cast<std::size_t>(c)].Attribute, s.Cell(r, c));
    }
  }
  EXPECT_EQ(Table_File_Text(Fixture_Layout, data), doc.SaveToString());
  const TTableLoad back = Read_Table_Text(Fixture_Layout, Table_File_Text(Fixture_Layout, data));
  ASSERT_EQ(back.State, TXmlFileState::Loaded);
  EXPECT_EQ(Loaded_Cell(Loaded_Section(back, 0), 3, 6), data.Sections[0].Cell(3, 6));
  EXPECT_EQ(Loaded_Cell(Loaded_Section(back, 0), 2, 6), data.Sections[0].Cell(2, 6));

  // A cell that is no UTF-8 (a reference to a lone surrogate in a hand-made file, a stray byte
  // put into a cell): the file stays UTF-8, each stray byte one replacement character.
  const TTableLoad surrogate =
      Read_Table_Text(Fixture_Layout, "<Fixture><Sec_A><row Key='&#xD800;ü'/></Sec_A></Fixture>");
  ASSERT_EQ(surrogate.State, TXmlFileState::Loaded);
  ASSERT_EQ(Loaded_Section(surrogate, 0).Rows(), 1);
  const struct {
    const char* Name;
    std::string Cell;
    std::string Written;
  } odd[] = {
      {"a lone surrogate", Loaded_Cell(Loaded_Section(surrogate, 0), 0, 2),
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDü"},
      {"a stray byte",
       "a\x80"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const auto& c : odd) {
    SCOPED_TRACE(c.Name);
    // One section per grid, each with its column count, and a single row in A holding only the
    // key.
    TTableData one;
    for (const TTableGrid& grid : Fixture_Grids)
      one.Sections.emplace_back().Columns = Table_Columns(grid);
    one.Sections[0].Cell(one.Sections[0].Add_Row(), 2) = c.Cell;
    const std::string saved = Table_File_Text(Fixture_Layout, one);
    EXPECT_NE(saved.find("Key=\"" + c.Written + "\""), std::string::npos) << saved;
    EXPECT_TRUE(IsValidUtf8(saved));
    const TTableLoad reread = Read_Table_Text(Fixture_Layout, saved);
    ASSERT_EQ(reread.State, TXmlFileState::Loaded);
    EXPECT_EQ(Loaded_Cell(Loaded_Section(reread, 0), 0, 2), c.Written);
  }
}

// Where each kind of key stop ends a table: a key of blanks only ends it for Blank, not for Empty.
TEST(TableCheck, KeyStopsOfEachKind) {
  struct TCase {
    const char* Key;
    TKeyStop Stop;
    bool Stops;
  };
  // Blank stops on an empty key and a key of blanks. Empty stops only on an empty key. None never
  // stops, even on an empty key.
  const TCase cases[] = {
      {" ", TKeyStop::Blank, true},  {"", TKeyStop::Blank, true}, {"x", TKeyStop::Blank, false},
      {" ", TKeyStop::Empty, false}, {"", TKeyStop::Empty, true}, {"x", TKeyStop::Empty, false},
      {"", TKeyStop::None, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Key + "' stop " + std::to_string(static_cast<int>(c.Stop)));
    // A copy of grid A with only its stop kind changed, so the enable and key columns stay at 1
    // and 2.
    TTableGrid grid = Fixture_Grids[0];
    grid.Key_Stop = c.Stop;
    TTableData data;
    TTableSection& section = data.Sections.emplace_back();
    section.Columns = Table_Columns(grid);
    // Row 0 holds the key under test. Row 1 holds "999", outside the key's 1..247, so reaching it
    // would fail.
    for (const char* key : {c.Key, "999"}) {
      const int r = section.Add_Row();
      section.Cell(r, grid.Enable_Column) = "Y";
      section.Cell(r, grid.Key_Column) = key;
    }
    EXPECT_EQ(Key_Stops(grid, section, 0), c.Stops);
    // The check ends there too; a key that does not stop is checked, and fails, itself.
    const TGridCheck checks[] = {{0, {Column_Rule(grid.Key_Column)}}};
    const TTableGrid grids[] = {grid};
    const TTableLayout layout{.Name = "K.xml", .Root = "K", .Grids = grids};
    // When row 0 stops the table, the check never reaches 999 and reports Row 0. Otherwise row 0
    // is checked and fails as row 1, numbered like the grid.
    EXPECT_EQ(Run_Table_Checks(layout, data, checks).Row, c.Stops ? 0 : 1);
  }
}

// A column an older file carries: read into its cell, never written back.
TEST(TableFileText, ALegacyColumnIsReadAndNeverWritten) {
  static constexpr TTableColumn columns[] = {
      {.Caption = "N", .Reset = TResetValue::RowNumber},
      {.Caption = "Name", .Attribute = "Name"},
      {.Caption = "Old", .Attribute = "Old", .Legacy = true, .Missing = TMissingValue::Empty},
  };
  // The grid names no section. The text puts its row straight under the root, and that row loads.
  static constexpr TTableGrid grids[] = {{.Name = "ACG_L", .Columns = columns, .Rows = 4}};
  static constexpr TTableLayout layout{.Name = "L.xml", .Root = "L", .Version = "1.000", .Grids = grids};
  const TTableLoad load = Read_Table_Text(layout, "<L><row Name='a' Old='kept'/></L>");
  ASSERT_EQ(load.State, TXmlFileState::Loaded);
  ASSERT_EQ(load.Data.Sections.size(), 1u);
  ASSERT_EQ(Loaded_Section(load, 0).Rows(), 1);
  EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 0), 0, 1), "a");
  EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 0), 0, 2), "kept");
  // Only Name reaches the written text. The legacy column's value stays in the data but is not
  // written.
  const std::string written = Table_File_Text(layout, load.Data);
  EXPECT_NE(written.find("Name=\"a\""), std::string::npos);
  EXPECT_EQ(written.find("Old"), std::string::npos);
}

struct TMessageCase {
  const char* Name;
  TRuleFailure Failure;
  std::string Message;
};

TEST_F(TableEditorTest, CheckMessages) {
  Lang_Texts.Set(T_Pattern, "!! %d of %s");
  // The second field is the limit appended after the text. The fourth, set true, drops the prefix
  // and row, leaving the text alone. The pattern case fills %d with 4 and %s with "Beta".
  const TMessageCase cases[] = {
      {"prefix, row and text", {T_Key}, "Error row 3!! Key must be between 1 and 247"},
      {"limit appended", {T_Value, 10}, "Error row 3!! Value must be between 0 and 10"},
      {"a whole-table text alone", {T_Key, std::nullopt, {}, true}, "!! Key must be between 1 and 247"},
      {"a pattern filled",
       {T_Pattern, std::nullopt, {std::int64_t{4}, std::string("Beta")}},
       "Error row 3!! 4 of Beta"},
      {"a suffix after the limit",
       [] {
         TRuleFailure f{T_Value, 10};
         f.Suffix = T_Delete;
         return f;
       }(),
       "Error row 3!! Value must be between 0 and 10Delete row "},
  };
  for (const TMessageCase& t : cases)
    EXPECT_EQ(Check_Message(T_Prefix, 3, t.Failure), t.Message) << t.Name;
  // A pattern whose placeholders do not match the arguments is shown unchanged, still after the
  // row prefix.
  Lang_Texts.Set(T_Pattern, "%s%s%n");
  EXPECT_EQ(Check_Message(T_Prefix, 3, {T_Pattern, std::nullopt, {std::int64_t{4}}}), "Error row 3%s%s%n")
      << "a translation that does not take the arguments shows as it stands";
}

TEST_F(TableEditorTest, CheckStopsAtTheFirstFailureInTableOrder) {
  Show();
  // Row 1 is disabled, so its out-of-range key is not checked. Row 2 fails first, and B's Value 11
  // is never reported, since A is checked before B.
  Row(A(), 1, {"N", "0"});   // disabled: not checked
  Row(A(), 2, {"Y", "12a"}); // fails
  Row(B(), 1, {"y", "x", "11"});
  EXPECT_EQ(OK(1), R{"Error row 2!! Key must be between 1 and 247"});
  EXPECT_EQ(Form->Last_Failure.Grid, 0);
  EXPECT_EQ(Form->Last_Failure.Column, 2);
  EXPECT_FALSE(Dir.Exists("Fixture.xml"));
  // Once A's row 2 passes, B's row 1 is checked. Its "y" enables it only because B upper-cases
  // before testing.
  Row(A(), 2, {"Y", "$F7"});
  EXPECT_EQ(OK(1), R{"Error row 1!! Value must be between 0 and 10"}) << "enable upper-cased in B";
  EXPECT_EQ(Form->Last_Failure.Grid, 1);
  EXPECT_EQ(Form->Last_Failure.Row, 1);
}

TEST_F(TableEditorTest, RowTools) {
  Show();
  Row(A(), 1, {"Y", "1", "", "", "", "a"});
  Row(A(), 2, {"Y", "2", "", "", "", "b"});
  // Copies row 1 of A. Pasting on B's page is refused because the copied row belongs to A.
  A()->SetRow(1);
  Form->Button(TTableButtonKind::Copy_Row)->Click();
  Form->Page_Control->SetActivePage(Form->Sheet(1));
  {
    TMessageResponder messages({mrOk});
    Form->Button(TTableButtonKind::Paste_Row)->Click();
    EXPECT_EQ(messages.Texts(), R{"Error!!! Copy a valid row before Paste it"}) << "copied on the other page";
  }
  Form->Page_Control->SetActivePage(Form->Sheet(0));
  A()->SetRow(3);
  Form->Button(TTableButtonKind::Paste_Row)->Click();
  EXPECT_EQ(Cells(A(), 3), Cells(A(), 1));
  // Showing again drops the copied row, so Paste is refused after reopening.
  Show();
  A()->SetRow(4);
  {
    TMessageResponder messages({mrOk});
    Form->Button(TTableButtonKind::Paste_Row)->Click();
    EXPECT_EQ(messages.Texts(), R{"Error!!! Copy a valid row before Paste it"}) << "after reopening";
  }

  Row(A(), 1, {"Y", "1", "", "", "", "a"});
  Row(A(), 2, {"Y", "2", "", "", "", "b"});
  A()->SetRow(2);
  {
    // Answering No to the delete question leaves row 2 in place.
    TMessageResponder messages({mrNo});
    Form->Button(TTableButtonKind::Delete_Row)->Click();
    EXPECT_EQ(messages.Texts(), R{"Delete row 2"});
  }
  EXPECT_EQ(Cells(A(), 2)[1], "2") << "No changes nothing";

  // Inserting at row 2 shifts b down to row 3 and fills row 2 with the reset values. OK then
  // refuses, because an empty row above a filled one would cut the table short.
  Form->Button(TTableButtonKind::Insert_Row)->Click();
  EXPECT_EQ(Cells(A(), 2), (R{"Y", "", "", "", "", ""}));
  EXPECT_EQ(OK(1), R{"Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"});
  EXPECT_EQ(Form->ModalResult(), mrNone);
  EXPECT_FALSE(Dir.Exists("Fixture.xml"));
  EXPECT_EQ(A()->Row(), 2);
}

// OK saves what an editor left open shows, whatever its kind: the typed text, or the item the keys
// moved a combo to. OK's own click takes no focus from the editor, so the edit has not ended yet.
TEST_F(TableEditorTest, OKSavesWhatAnOpenCellEditorShows) {
  const struct {
    const char* Name;
    int Column; // real
    std::function<void()> Edit;
    const char* Saved;
  } cases[] = {
      {"typed text", 2,
       [this] {
         A()->SetFocus();
         A()->GotoCell(2, 1);
         A()->ShowInplaceEdit();
         Application->ProcessMessages();
         ASSERT_TRUE(A()->EditorMode());
         ASSERT_NE(A()->InplaceEditor(), nullptr);
         Headless::TypeText(*A()->InplaceEditor(), "42");
       },
       "42"},
      {"a combo list's next item", 4, [this] { Pick_Next_Item_By_Keys(*A(), 4, 1); }, "Beta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show();
    Application->ProcessMessages();
    // Row 1 is valid before the edit, so the saved row holds exactly what the open editor shows.
    Row(A(), 1, {"Y", "1", "0", "Alpha"});
    c.Edit();
    EXPECT_EQ(OK(), R{});
    const TTableLoad load = Read_Table_File(Fixture_Layout, Form->File);
    ASSERT_EQ(Loaded_Section(load, 0).Rows(), 1);
    EXPECT_EQ(Loaded_Cell(Loaded_Section(load, 0), 0, c.Column), c.Saved);
  }
}

// Double-clicking resizes a column only in the header row, and only while the option is on. The
// note is made wider than the column so the resize can be seen.
TEST_F(TableEditorTest, HeaderHintsColumnSizingAndRowSelection) {
  Show();
  A()->SetCells(6, 2, "a note much wider than the column it sits in");
  const int narrow = A()->ColWidths(A()->RealToDisplCol(6));
  Opt_Double_Click_Auto_Size = false;
  Form->Table_Dbl_Click_Cell(A(), 0, A()->RealToDisplCol(6));
  EXPECT_EQ(A()->ColWidths(A()->RealToDisplCol(6)), narrow) << "option off";
  Opt_Double_Click_Auto_Size = true;
  Form->Table_Dbl_Click_Cell(A(), 1, A()->RealToDisplCol(6));
  EXPECT_EQ(A()->ColWidths(A()->RealToDisplCol(6)), narrow) << "a data cell never sizes";
  Form->Table_Dbl_Click_Cell(A(), 0, A()->RealToDisplCol(6));
  EXPECT_GT(A()->ColWidths(A()->RealToDisplCol(6)), narrow);

  // A click in column 0 of row 3 selects the whole row, up to the last column.
  Form->Table_Click_Cell(B(), 3, 0);
  EXPECT_EQ(B()->Selection().Top, 3);
  EXPECT_EQ(B()->Selection().Bottom, 3);
  EXPECT_EQ(B()->Selection().Right, B()->ColCount() - 1);

  std::string hint;
  // Hints come from the column's Hint number and appear only in header row 0. Display column 2 is
  // Key. A data row gives an empty hint.
  Form->Table_Grid_Hint(A(), 0, 2, hint);
  EXPECT_EQ(hint, "The key");
  Form->Table_Grid_Hint(A(), 0, 5, hint);
  EXPECT_EQ(hint, "A note") << "display column 5 is Note while Hidden is hidden";
  Form->Table_Grid_Hint(A(), 1, 2, hint);
  EXPECT_EQ(hint, "");
}

} // namespace
