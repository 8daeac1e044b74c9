// The LoRaWAN rule editor driven headless: load, check, save, row buttons, hints and messages.
#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ULoRa_Set_Access.h"
#include "grid/ProInplaceEdit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/MessageResponder.h"
#include "support/PixelTools.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds the smallest communication settings file the editor reads. ParGen(60, true) gives
// "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size><LoRa_FPort>VARIABLE</LoRa_FPort></Par_Gen>".
// The same builder is used later to compare the file byte for byte.
std::string ParGen(int payload, bool variable) {
  return "<Par_Gen><LoRa_Payload_Size>" + std::to_string(payload) + "</LoRa_Payload_Size><LoRa_FPort>" +
         (variable ? "VARIABLE" : "FIXED") + "</LoRa_FPort></Par_Gen>";
}

// Each test gets a new rule editor, created after the base fixture has been set up and destroyed
// before the base fixture is torn down. Files are written through Dir, and the editor reads them
// when it is shown.
class LoRaSetAccessFormTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFLoRa_Set_Access>(nullptr));
  }
  void TearDown() override {
    // A shown window is hidden first, so it is not destroyed while visible.
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Writes ParGen.xml and nothing else. Fixed mode is the default, in which the FPort columns are
  // hidden.
  void Pars(int payload, bool variable = false) { Dir.Write("ParGen.xml", ParGen(payload, variable)); }
  // Shows the window (its load runs); the caller answers the messages of the show.
  void Show() {
    // Hiding a visible window first makes every call a new show. The tests that change files
    // between shows rely on this.
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  TProColumnGrid* Up() const { return Form->ACG_LoRa_Uplink; }
  TProColumnGrid* Down() const { return Form->ACG_LoRa_Downlink; }
  // cells[0] goes to column 1, because column 0 holds the row number. {"Y", "1", "2"} sets Enable
  // to Y, Start Byte to 1 and Num. Byte to 2 on the given row.
  void Uplink(int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      Up()->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // Reads back what OK wrote, through the same loader the program uses. A state other than Loaded
  // fails the test, but the rules are still returned.
  TLoRaWANSetAccess Saved() {
    TLoRaWANLoad load = Load_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess);
    EXPECT_EQ(load.State, TXmlFileState::Loaded) << load.Error;
    return load.Rules;
  }

  TOwned<TFLoRa_Set_Access> Form;
};

// One try at OK on an uplink table that is otherwise empty.
struct TCheckCase {
  const char* Name;
  int Payload;
  bool Variable;
  std::vector<std::vector<std::string>> Rows; // uplink rows 1 ..: Enable .. Mnemonic
  std::string Error;                          // "" when OK saves
  // Only read when Error is empty.
  std::size_t SavedRules = 0;
};

TEST_F(LoRaSetAccessFormTest, CheckAndSaveOfTheUplinkTable) {
  using R = std::vector<std::string>;
  // Two limits can be read from these cases. Time is checked only when On Timer is Y, and FPort
  // only in variable mode. The Num. Byte limit in the message is two below the payload size: 51
  // gives 49, and 60 gives 58.
  const TCheckCase cases[] = {
      {"a blank start byte above rules that hold values stops OK",
       60,
       false,
       {R{"Y", "1", "2"}, R{"Y", " ", "9"}, R{"Y", "x", "y"}},
       "Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"},
      {"rows after a blank start byte that hold nothing are neither checked nor written",
       60,
       false,
       {R{"Y", "1", "2"}, R{"Y", " ", " "}, R{"N", "", "", "N", "N"}},
       "",
       1},
      {"a tick alone is a value of the rule it stands in",
       60,
       false,
       {R{"Y", "1", "2"}, R{"Y", " "}, R{"Y", "", "", "", "Y"}},
       "Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"},
      {"a last rule with values but no start byte stops OK",
       60,
       false,
       {R{"Y", "1", "2"}, R{"Y", "", "8", "", "", "", "", "", "m"}},
       "Error!! Row 2 has values but no Start Byte. Fill it or delete it"},
      {"the same for a disabled rule",
       60,
       false,
       {R{"Y", "1", "2"}, R{"N", " ", "8"}},
       "Error!! Row 2 has values but no Start Byte. Fill it or delete it"},
      {"a first rule with only a tick and no start byte",
       60,
       false,
       {R{"Y", "", "", "", "", "Y"}},
       "Error!! Row 1 has values but no Start Byte. Fill it or delete it"},
      {"a disabled rule is written as typed", 60, false, {R{"N", "12a", "999", "Q", "", "Y", "1"}}, "", 1},
      {"On Timer N with Time 5", 60, false, {R{"Y", "0", "1", "N", "N", "N", "5"}}, "", 1},
      {"On Timer Y with Time 29",
       60,
       false,
       {R{"Y", "0", "1", "N", "N", "Y", "29"}},
       "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {"On Timer Y with Time 86401",
       60,
       false,
       {R{"Y", "0", "1", "N", "N", "Y", "86401"}},
       "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {"Time 30", 60, false, {R{"Y", "0", "1", "N", "N", "Y", "30"}}, "", 1},
      {"Time 86400", 60, false, {R{"Y", "0", "1", "N", "N", "Y", "86400"}}, "", 1},
      {"payload 51, Num. Byte 49", 51, false, {R{"Y", "0", "49"}}, "", 1},
      {"payload 51, Num. Byte 50",
       51,
       false,
       {R{"Y", "0", "50"}},
       "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
      {"FPort 0 in variable mode",
       60,
       true,
       {R{"Y", "0", "1", "N", "N", "N", "", "0"}},
       "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
      {"FPort 224 in variable mode",
       60,
       true,
       {R{"Y", "0", "1", "N", "N", "N", "", "224"}},
       "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
      {"FPort 1 in variable mode", 60, true, {R{"Y", "0", "1", "N", "N", "N", "", "1"}}, "", 1},
      {"FPort 223 in variable mode", 60, true, {R{"Y", "0", "1", "N", "N", "N", "", "223"}}, "", 1},
      {"FPort 0 in fixed mode is not checked", 60, false, {R{"Y", "0", "1", "N", "N", "N", "", "0"}}, "", 1},
      {"a start byte of 12a",
       60,
       false,
       {R{"Y", "0", "1"}, R{"Y", "12a", "1"}},
       "Error row 2!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
  };
  for (const TCheckCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // Each case starts from a readable rules file with no rules. This is why Saved() returns zero
    // rules after a failed OK.
    Dir.Write("LoRaWAN_SetAccess.xml",
              "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
    Pars(t.Payload, t.Variable);
    Show();
    for (std::size_t r = 0; r < t.Rows.size(); ++r)
      Uplink(static_cast<int>(r) + 1, t.Rows[r]);
    TMessageResponder messages;
    // An answer is queued only when an error message is expected.
    if (!t.Error.empty()) messages.Answer(mrOk);
    Form->Btn_OK->Click();
    // The first row is compared as typed strings, so a disabled rule such as "12a" and "999" must
    // reach the file unchanged.
    if (t.Error.empty()) {
      EXPECT_EQ(Form->ModalResult(), mrOk);
      const TLoRaWANSetAccess saved = Saved();
      ASSERT_EQ(saved.Uplink.size(), t.SavedRules);
      const R& typed = t.Rows[0];
      EXPECT_EQ(saved.Uplink[0].StartByte, typed[1]);
      EXPECT_EQ(saved.Uplink[0].NumByte, typed[2]);
    } else {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{t.Error});
      EXPECT_EQ(Saved().Uplink.size(), 0u) << "the file is not touched";
    }
    // OK leaves mrOk behind. Resetting it keeps the next case from passing on a stale result.
    Form->SetModalResult(mrNone);
  }
}

TEST_F(LoRaSetAccessFormTest, FixedModeKeepsLoadedPortsAndNumbersTheRulesFromZero) {
  Pars(60);
  Dir.Write("LoRaWAN_SetAccess.xml",
            "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte='3' NumByte='4' FPort='77' Mnemonic='m'/>"
            "</LoRaWAN_Uplink><LoRaWAN_Downlink><row Enable='N' StartByte='5' NumByte='6' FPort='0'/>"
            "</LoRaWAN_Downlink></LoRaWAN_Set_Access>");
  Show();
  // 256 rule rows below the header. Column 0 numbers them from 0, so row 1 shows 0 and row 256
  // shows 255.
  EXPECT_EQ(Up()->RowCount(), 257);
  EXPECT_TRUE(Up()->IsHiddenColumn(LoRa_Up_Col_FPort));
  EXPECT_TRUE(Down()->IsHiddenColumn(LoRa_Down_Col_FPort));
  EXPECT_EQ(Up()->Cells(0, 1), "0");
  EXPECT_EQ(Up()->Cells(0, 256), "255");
  EXPECT_EQ(Up()->Cells(LoRa_Col_Enable, 1), "Y") << "a missing Enable reads as Y";
  // Column 4 is On Change, and a value absent from the file reads as N.
  EXPECT_EQ(Up()->Cells(4, 1), "N");
  Form->Btn_OK->Click();
  const TLoRaWANSetAccess saved = Saved();
  ASSERT_EQ(saved.Uplink.size(), 1u);
  // The FPort column is hidden in fixed mode, yet the loaded ports are written back unchanged,
  // including the downlink's 0.
  EXPECT_EQ(saved.Uplink[0].FPort, "77");
  ASSERT_EQ(saved.Downlink.size(), 1u);
  EXPECT_EQ(saved.Downlink[0].FPort, "0");
  EXPECT_EQ(saved.Downlink[0].Enable, "N");
}

// In variable mode the table holds 223 rules, one header row plus 223 rows. A larger file is cut
// to that size with a single warning.
TEST_F(LoRaSetAccessFormTest, MoreRulesThanTheTableWarnOnceAndNoStaleRowsComeBack) {
  std::string xml = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
  for (int i = 0; i < 256; ++i)
    xml += "<row StartByte='" + std::to_string(i) + "' NumByte='1' FPort='5' Mnemonic='r" +
           std::to_string(i) + "'/>";
  xml += "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
  Dir.Write("LoRaWAN_SetAccess.xml", xml);
  Pars(60, true);
  {
    TMessageResponder messages({mrOk});
    Show();
    EXPECT_EQ(
        messages.Texts(),
        std::vector<std::string>{"Warning!! The LoRaWAN Access List holds more rules than the table can show "
                                 "(223). The others are not saved"});
  }
  EXPECT_EQ(Up()->RowCount(), 224);
  // Column 9 is the Mnemonic. Row 223 holds the 223rd rule, named r222 because names count from
  // r0.
  EXPECT_EQ(Up()->Cells(9, 223), "r222");
  // Row 230 lies past the 224 rows, so the 223 saved rules show that nothing of this write was
  // kept.
  Up()->SetCells(LoRa_Col_StartByte, 230, "hidden"); // a write past the rows is not kept
  Form->Btn_OK->Click();
  EXPECT_EQ(Saved().Uplink.size(), 223u);

  Pars(60, false);
  Show();
  EXPECT_EQ(Up()->RowCount(), 257);
  EXPECT_EQ(Up()->Cells(9, 223), "r222");
  // Reopened in fixed mode, rows 224 to 256 are blank apart from the default Enable of Y. Neither
  // the cut rules nor the write at row 230 reappear.
  for (int r = 224; r < 257; ++r) {
    EXPECT_EQ(Up()->Cells(LoRa_Col_StartByte, r), "") << r;
    EXPECT_EQ(Up()->Cells(9, r), "") << r;
    EXPECT_EQ(Up()->Cells(LoRa_Col_Enable, r), "Y") << r;
  }
}

TEST_F(LoRaSetAccessFormTest, RowButtonsHintsAndSelection) {
  Pars(60);
  Show();
  Uplink(1, {"Y", "1", "2"});
  Up()->FocusCell(2, 1);
  Form->Btn_CopyRow->Click();
  // The copy is marked as coming from the uplink table. Pasting it on the Downlink page is then
  // refused, and downlink row 1 stays blank.
  EXPECT_TRUE(Form->Do_Copy_Uplink);
  Form->PC_LoRa->SetActivePage(Form->TS_LoRa_Downlink);
  {
    TMessageResponder messages({mrOk});
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
  }
  EXPECT_EQ(Down()->Cells(LoRa_Col_StartByte, 1), "");

  Down()->FocusCell(1, 3);
  {
    // Delete is answered No, so row 3 stays.
    TMessageResponder messages({mrNo});
    Form->Btn_DelRow->Click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Are you sure to delete the Row number 3"});
  }
  // Every downlink row gets a start byte, which makes the table full. Insert is then refused, and
  // row 3 keeps its value.
  for (int r = 1; r < Down()->RowCount(); ++r)
    Down()->SetCells(LoRa_Col_StartByte, r, std::to_string(r));
  {
    TMessageResponder messages({mrOk});
    Form->Btn_InsRow->Click();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Error!!! The table is full. Delete a row before Insert a new one"});
  }
  EXPECT_EQ(Down()->Cells(LoRa_Col_StartByte, 3), "3");

  // Fixed mode: the Mnemonic column shows where FPort would be, its hint stays the Mnemonic's.
  std::string hint;
  // With the FPort column hidden, the downlink Mnemonic shows at display column 4 and the uplink
  // Mnemonic at display column 8. The same call with 1 instead of 0 gives no hint.
  Form->GridHint(Down(), 0, 4, hint);
  EXPECT_EQ(hint, "Insert a description of the LoRaWAN Downlink Rule");
  Form->GridHint(Up(), 0, 8, hint);
  EXPECT_EQ(hint, "") << "the uplink grid is not on the active page";
  Form->PC_LoRa->SetActivePage(Form->TS_LoRa_Uplink);
  Form->GridHint(Up(), 0, 8, hint);
  EXPECT_EQ(hint, "Insert a description of the LoRaWAN Uplink Rule");
  Form->GridHint(Up(), 1, 8, hint);
  EXPECT_EQ(hint, "");

  // A click on the row-number cell of row 5 selects that whole row, from column 1 to the last
  // column.
  const TRect number = Up()->CellRect(0, 5);
  const TPoint at{(number.Left + number.Right) / 2, (number.Top + number.Bottom) / 2};
  Headless::MouseDown(*Up(), at);
  Headless::MouseUp(*Up(), at);
  EXPECT_EQ(Up()->Selection().Top, 5);
  EXPECT_EQ(Up()->Selection().Bottom, 5);
  EXPECT_EQ(Up()->Selection().Left, 1);
  EXPECT_EQ(Up()->Selection().Right, Up()->ColCount() - 1);
}

TEST_F(LoRaSetAccessFormTest, HeaderHintsShowUnderTheMouseAndColumnsSizeByDragging) {
  Pars(60);
  Show();
  const auto middle = [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };
  EXPECT_EQ(Headless::HintAt(*Up(), middle(Up()->CellRect(2, 0))),
            "Insert the Start Byte of LoRaWAN Uplink Rule");
  EXPECT_EQ(Headless::HintAt(*Up(), middle(Up()->CellRect(2, 3))), "") << "a data cell has no hint";

  // The border between two header cells is dragged to the right.
  const TRect start = Up()->CellRect(2, 0);
  const int before = Up()->ColWidths(2);
  const TPoint border{start.Right, middle(start).Y};
  // The pointer is moved onto the border before the press, as a real mouse would move. The check
  // allows 10 pixels less than the 30 dragged.
  Headless::MouseMove(*Up(), border);
  Headless::MouseDown(*Up(), border);
  Headless::MouseMove(*Up(), {border.X + 30, border.Y});
  Headless::MouseUp(*Up(), {border.X + 30, border.Y});
  EXPECT_GT(Up()->ColWidths(2), before + 20);
}

// However the previous show was left, each show returns to the Uplink page and puts the focus on
// its grid.
TEST_F(LoRaSetAccessFormTest, EveryShowStartsOnTheUplinkGrid) {
  Pars(60);
  Show();
  EXPECT_EQ(Form->ActiveControl(), Up());
  Form->PC_LoRa->SetActivePage(Form->TS_LoRa_Downlink);
  Form->SetActiveControl(Form->Btn_DelRow);
  Show();
  EXPECT_EQ(Form->PC_LoRa->ActivePage(), Form->TS_LoRa_Uplink);
  EXPECT_EQ(Form->ActiveControl(), Up()) << "typed text goes into the rules";
}

TEST_F(LoRaSetAccessFormTest, FilesThatAreMissingOrUnreadable) {
  {
    // Before any file is written, the missing payload size is reported and the window still opens.
    TMessageResponder messages({mrOk});
    Show();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"});
  }
  EXPECT_TRUE(Form->Visible()) << "the window opens all the same";

  Dir.Write("ParGen.xml", "<Par_Gen>");
  Dir.Write("LoRaWAN_SetAccess.xml", "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row");
  // Written before the show, to prove that an unreadable rules file empties the grid instead of
  // keeping old cells.
  Up()->SetCells(LoRa_Col_StartByte, 1, "stale");
  {
    TMessageResponder messages({mrOk, mrOk, mrOk});
    Show();
    // The three messages come in a fixed order: the unreadable settings, then the missing payload
    // size that follows from them, then the unreadable rules.
    ASSERT_EQ(messages.Count(), 3u);
    EXPECT_TRUE(messages.Texts()[0].starts_with("Error!! The Communication Setting cannot be read"));
    EXPECT_TRUE(messages.Texts()[1].starts_with("Warning!! Max Payload Size not Set Up"));
    EXPECT_TRUE(messages.Texts()[2].starts_with("Error!! The LoRaWAN Access List cannot be read"));
  }
  EXPECT_EQ(Up()->Cells(LoRa_Col_StartByte, 1), "");
  EXPECT_EQ(Up()->RowCount(), 257) << "goes on as without ParGen.xml";
}

TEST_F(LoRaSetAccessFormTest, RendersInFixedModeWithoutThePortColumnAndWithItsBoxes) {
  Pars(60);
  Show();
  Uplink(1, {"Y", "0", "4", "Y", "N", "Y", "60", "9", "m"});
  const TBitmap picture = RenderPicture(*Form);
  // The picture covers the form's client area. The pixel test only checks the colour of the title
  // panel.
  EXPECT_EQ(picture.Width(), LoRa_Set_Access_Client_Width);
  EXPECT_EQ(picture.Pixel(890, 5), RGB(248, 247, 237)) << "the title panel";

  EXPECT_EQ(Up()->ColCount(), 9) << "no FPort column";
  const TRect mnemonic = Up()->CellRect(8, 0);
  // In fixed mode the uplink grid has 9 display columns, and the Mnemonic takes the width that the
  // FPort column would have.
  EXPECT_EQ(mnemonic.Right - mnemonic.Left, 280) << "the Mnemonic column takes the FPort's place";
  const TPoint origin = Up()->ClientOrigin(), form = Form->ClientOrigin();
  // Dark ink inside the box at the left of a cell: the tick of a checked box, none in an unchecked one.
  auto ink = [&](int col, int row) {
    TRect r = Up()->CellRect(col, row);
    // Cell rectangles are in grid coordinates, while the picture is in form coordinates. Adding
    // the grid's origin minus the form's origin maps between them. The sample point is 10 pixels
    // right of the cell's left edge, inside the box.
    const int cx = r.Left + 10 + origin.X - form.X, cy = (r.Top + r.Bottom) / 2 + origin.Y - form.Y;
    int dark = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) {
        const TColor c = picture.Pixel(x, y);
        // A pixel counts as dark when its channels sum below 384. Grey 100,100,100 sums to 300 and
        // counts, while white does not.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) ++dark;
      }
    return dark;
  };
  EXPECT_GT(ink(4, 1), 0) << "On Change checked";
  EXPECT_GT(ink(6, 1), 0) << "On Timer checked";
  EXPECT_EQ(ink(5, 1), 0) << "On CMD unchecked";
  EXPECT_EQ(ink(4, 2), 0) << "a cleared row's box";
  // Row 2 was never written, so it shows an empty On Change box and a ticked Enable box, because
  // blank rows read as enabled.
  EXPECT_GT(ink(1, 2), 0) << "a cleared row is enabled";
}

struct TFailingCellCase {
  const char* Name;
  bool From_Downlink;                        // the page shown when OK is pressed
  std::vector<std::string> Up_Row, Down_Row; // row 2 of each grid (row 1 holds a valid rule)
  std::string Message;
  bool On_Downlink; // the page and grid of the failing cell
  int Column;       // its real column
  std::string Old;  // its text, which typing replaces
};

// In every case row 1 of both grids holds a valid rule and row 2 holds the fault. OK is pressed
// from the other page or the same page, and the editor must move to the failing cell with its
// editor closed and its text unchanged.
TEST_F(LoRaSetAccessFormTest, ACheckLeadsToTheFailingCellAndTypingReplacesIt) {
  using R = std::vector<std::string>;
  const TFailingCellCase cases[] = {
      {"an uplink rule's error raised from the Downlink page", true, R{"Y", "0", "221"}, R{},
       "Error row 2!! [LoraWAN Uplink] Number Byte must be between 0 and 58", false, LoRa_Col_NumByte, "221"},
      {"a downlink rule's error raised from the Uplink page", false, R{}, R{"Y", "1537", "1"},
       "Error row 2!! [LoraWAN Downlink] Start Byte must be between 0 and 1536", true, LoRa_Col_StartByte,
       "1537"},
      {"a timer rule's time", true, R{"Y", "0", "1", "N", "N", "Y", "2"}, R{},
       "Error row 2!! [LoraWAN Uplink] Time (s) must be between 30 and 86400", false, 7, "2"},
      {"a rule with values but no start byte: its start byte cell", true, R{"N", "", "5"}, R{},
       "Error!! Row 2 has values but no Start Byte. Fill it or delete it", false, LoRa_Col_StartByte, ""},
  };
  Pars(60);
  for (const TFailingCellCase& t : cases) {
    SCOPED_TRACE(t.Name);
    // With no rules file, OK writes without the replace question that an unreadable file would
    // raise.
    std::remove(FileName_LoRaWAN_SetAccess.c_str());
    Show();
    // Lets the show's pending messages run before the cells are written.
    Application->ProcessMessages();
    Uplink(1, {"Y", "0", "1"});
    Down()->SetCells(LoRa_Col_StartByte, 1, "0");
    Down()->SetCells(LoRa_Col_NumByte, 1, "1");
    Uplink(2, t.Up_Row);
    for (std::size_t c = 0; c < t.Down_Row.size(); ++c)
      Down()->SetCells(static_cast<int>(c) + 1, 2, t.Down_Row[c]);
    Form->PC_LoRa->SetActivePage(t.From_Downlink ? Form->TS_LoRa_Downlink : Form->TS_LoRa_Uplink);
    {
      TMessageResponder messages({mrOk});
      Headless::Click(*Form->Btn_OK);
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{t.Message});
    }
    TProColumnGrid* grid = t.On_Downlink ? Down() : Up();
    EXPECT_EQ(Form->PC_LoRa->ActivePage(), t.On_Downlink ? Form->TS_LoRa_Downlink : Form->TS_LoRa_Uplink);
    EXPECT_EQ(Form->ActiveControl(), grid);
    EXPECT_TRUE(grid->Focused()) << "the keyboard is on the grid, not on OK";
    EXPECT_EQ(grid->Row(), 2);
    // Column holds a real column number, so it is mapped to its display column before comparing.
    EXPECT_EQ(grid->Col(), grid->RealToDisplCol(t.Column));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(t.Column, 2), t.Old);
    // The correction replaces the faulty value; OK then saves it.
    Headless::TypeText(*grid, t.Column == 7 ? "30" : "10");
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->Cells(t.Column, 2), t.Column == 7 ? "30" : "10");
    {
      // No answers are queued, because the corrected table must save without any message.
      TMessageResponder none;
      Form->Btn_OK->Click();
    }
    EXPECT_EQ(Form->ModalResult(), mrOk);
    Form->SetModalResult(mrNone);
  }
}

TEST_F(LoRaSetAccessFormTest, ADamagedRuleFileIsReplacedOnlyAfterAYes) {
  Pars(60);
  const std::string damaged = "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte='1'/>";
  Dir.Write("LoRaWAN_SetAccess.xml", damaged);
  {
    TMessageResponder told({mrOk});
    Show();
  }
  Uplink(1, {"Y", "4", "2"});
  // The question names the file by its full path in FileName_LoRaWAN_SetAccess.
  const std::string question = "The file " + FileName_LoRaWAN_SetAccess +
                               " could not be read when this window opened. Replace it with what the window "
                               "shows?";
  {
    TMessageResponder asked({mrNo});
    Form->Btn_OK->Click();
    EXPECT_EQ(asked.Texts(), std::vector<std::string>{question});
  }
  // A No leaves the window open and the damaged bytes unchanged.
  EXPECT_EQ(Form->ModalResult(), mrNone);
  EXPECT_EQ(Dir.Read("LoRaWAN_SetAccess.xml"), damaged);
  {
    TMessageResponder asked({mrYes});
    Form->Btn_OK->Click();
    // The question is asked again at the next OK, because the earlier No did not clear the damaged
    // state.
    EXPECT_EQ(asked.Texts(), std::vector<std::string>{question}) << "asked again at the next OK";
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const TLoRaWANSetAccess saved = Saved();
  ASSERT_EQ(saved.Uplink.size(), 1u);
  EXPECT_EQ(saved.Uplink[0].StartByte, "4");

  // A missing file is written without a question.
  Form->SetModalResult(mrNone);
  // After the file is removed, the next show finds no file rather than a damaged one, so no
  // question is asked.
  std::remove(FileName_LoRaWAN_SetAccess.c_str());
  Show();
  Uplink(1, {"Y", "5", "2"});
  {
    TMessageResponder none;
    Form->Btn_OK->Click();
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(LoRaSetAccessFormTest, PastedLineBreaksAndTabsInAMnemonicBecomeBlanks) {
  Pars(60);
  Show();
  Application->ProcessMessages();
  Uplink(1, {"Y", "0", "1"});
  // The Mnemonic is the last real column of the uplink grid.
  const int mnemonic = LoRa_Up_Col_Count - 1;
  Up()->SetFocus();
  Up()->MoveCurrentCell(Up()->RealToDisplCol(mnemonic), 1);
  Up()->ShowInplaceEdit();
  Application->ProcessMessages();
  ASSERT_TRUE(Up()->EditorMode());
  TProInplaceEdit* editor = Up()->NormalEdit();
  ASSERT_NE(editor, nullptr);
  Clipboard()->SetAsText("Line1\nLine2\tTab");
  // The editor is still open when OK is pressed, so the pasted text must be committed by OK
  // itself. Each line break and each tab becomes one blank.
  editor->PasteFromClipboard();
  {
    TMessageResponder none;
    Form->Btn_OK->Click();
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const TLoRaWANSetAccess saved = Saved();
  ASSERT_EQ(saved.Uplink.size(), 1u);
  EXPECT_EQ(saved.Uplink[0].Mnemonic, "Line1 Line2 Tab");
}

// Typed through the cell editor as a user types, on either page.
TEST_F(LoRaSetAccessFormTest, ATypedValueLeftOpenIsSavedAndCancelKeepsTheFile) {
  Pars(60);
  for (const bool downlink : {false, true}) {
    SCOPED_TRACE(downlink ? "downlink" : "uplink");
    std::remove(FileName_LoRaWAN_SetAccess.c_str());
    Show();
    Application->ProcessMessages();
    TProColumnGrid* g = downlink ? Down() : Up();
    const int mnemonic = downlink ? LoRa_Down_Col_Count - 1 : LoRa_Up_Col_Count - 1;
    g->SetCells(LoRa_Col_StartByte, 1, "0");
    g->SetCells(LoRa_Col_NumByte, 1, "1");
    // The page is set again on each call, because every show returns to the Uplink page. The
    // ASSERT returns only from the lambda, not from the test.
    auto type = [&](const std::string& text) {
      Form->PC_LoRa->SetActivePage(downlink ? Form->TS_LoRa_Downlink : Form->TS_LoRa_Uplink);
      g->SetFocus();
      g->MoveCurrentCell(g->RealToDisplCol(mnemonic), 1);
      Headless::TypeText(*g, text);
      ASSERT_TRUE(g->EditorMode());
    };
    type("Pump 1");
    {
      TMessageResponder none;
      Form->Btn_OK->Click();
    }
    ASSERT_EQ(Form->ModalResult(), mrOk);
    // Kept to prove that Cancel does not touch the file.
    const std::string saved = Dir.Read("LoRaWAN_SetAccess.xml");
    Show();
    EXPECT_EQ(g->Cells(mnemonic, 1), "Pump 1");
    type("Other");
    // Cancel is pressed with "Other" still in the open editor.
    Form->Btn_Cancel->Click();
    EXPECT_EQ(Dir.Read("LoRaWAN_SetAccess.xml"), saved);
    Show();
    // The typed "Other" is dropped, so the next load shows the saved value.
    EXPECT_EQ(g->Cells(mnemonic, 1), "Pump 1") << "the next show shows the file";
    Form->SetModalResult(mrNone);
  }
}

TEST_F(LoRaSetAccessFormTest, CancelLeavesBothFiles) {
  const std::string rules = "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte='1'/></LoRaWAN_Uplink>"
                            "<LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
  Dir.Write("LoRaWAN_SetAccess.xml", rules);
  Pars(60);
  // The callback runs once the modal loop has started. It edits a cell and cancels from inside the
  // loop, and that is what makes ShowModal return.
  Headless::OnNextModal([this](TForm&) {
    Uplink(1, {"Y", "999"});
    Form->Btn_Cancel->Click();
  });
  EXPECT_EQ(Form->ShowModal(), mrCancel);
  EXPECT_EQ(Dir.Read("LoRaWAN_SetAccess.xml"), rules);
  // Compared with the same builder that wrote the file, so any rewrite of it fails.
  EXPECT_EQ(Dir.Read("ParGen.xml"), ParGen(60, false));
}

} // namespace

// A click behind the text of the current cell opens its editor as the grid's settings say: by
// default the whole text selected (EditSelectAll), so a typed digit replaces it; with caret
// positioning the caret where the click was, so it is appended. Never a caret left at the start.
TEST_F(LoRaSetAccessFormTest, AClickOnTheCurrentCellOpensItsEditorForTyping) {
  const struct {
    const char* Name;
    bool CaretPositioning, SelectAll;
    const char* Stored;
  } cases[] = {
      {"the grid's defaults", false, true, "5"},
      {"caret positioning", true, false, "25"},
  };
  Pars(60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::remove(FileName_LoRaWAN_SetAccess.c_str());
    Show();
    Application->ProcessMessages();
    Uplink(1, {"Y", "2", "1"});
    TProColumnGrid* g = Up();
    // The form is shared by both cases, so both settings are set every time and none is carried
    // over from the previous case.
    g->MouseActions().SetCaretPositioning(c.CaretPositioning);
    g->Navigation().SetEditSelectAll(c.SelectAll);
    g->SetFocus();
    g->MoveCurrentCell(g->RealToDisplCol(LoRa_Col_StartByte), 1);
    const TRect cell = g->CellRect(g->RealToDisplCol(LoRa_Col_StartByte), 1);
    // 4 pixels inside the right edge lies after the text "2". With select-all the typed 5 replaces
    // it and gives 5; with caret positioning the caret lands at the end and gives 25.
    const TPoint behind{cell.Right - 4, (cell.Top + cell.Bottom) / 2};
    Headless::MouseDown(*g, behind);
    Headless::MouseUp(*g, behind);
    Application->ProcessMessages();
    TProInplaceEdit* e = g->NormalEdit();
    ASSERT_TRUE(g->EditorMode() && e && e->Focused());
    Headless::TypeText(*e, "5");
    // Return closes the editor and stores its text in the cell.
    Headless::PressKey(*e, VK_RETURN);
    EXPECT_EQ(g->Cells(LoRa_Col_StartByte, 1), c.Stored);
  }
}
