// The J1939 and NMEA 2000 parameter-group windows driven headless: the rules of their rows in
// order, the running byte totals, the older transmit form, defaults and the files written.
#include "app/ProgramWindowFixture.h"
#include "fieldbus/PgnTables.h"
#include "fieldbus/UReceiveJ1939.h"
#include "fieldbus/UReceiveNMEA.h"
#include "fieldbus/UTransmitJ1939.h"
#include "fieldbus/UTransmitNMEA.h"
#include "platform/Files.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/MessageResponder.h"
#include "support/TestData.h"

#include <map>
#include <string>
#include <vector>

namespace {

using TRow = std::map<int, std::string>; // column -> text; other columns stay empty

// One row-check case. Rows are typed into grid rows 1, 2 and so on, and Message is the only
// message OK may raise.
struct TCheckCase {
  const char* Name;
  std::vector<TRow> Rows;
  std::string Message; // "" when OK saves
};

// The same fixture serves the four parameter-group windows. Each of them exposes the grid sga,
// Btn_OK and Layout(), whose Name is the file the window reads and writes.
template <class TWindow> class PgnWindowTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TWindow(nullptr));
    Form->AfterConstruction();
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Replies are queued before showing because loading a file may raise messages. The texts of the
  // messages shown are returned.
  std::vector<std::string> Show(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    if (Form->Visible()) Form->Hide();
    Form->Show();
    return messages.Texts();
  }
  // One OK reply is queued only when a message is expected. An unanswered message would then show
  // up as an unexpected text.
  std::vector<std::string> OK(bool answered = true) {
    TMessageResponder messages;
    if (answered) messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  // Element r of rows goes to grid row r + 1, and only the columns named in its map are set.
  void Fill(const std::vector<TRow>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (const auto& [col, text] : rows[r])
        Form->sga->SetCells(col, static_cast<int>(r) + 1, text);
  }
  // Each case on a fresh showing: the rows typed, then OK.
  void Run(const TCheckCase* cases, std::size_t count) {
    // Removing the file before each Show makes every case start from an empty grid. It also makes
    // the absence check for refused cases meaningful.
    for (std::size_t i = 0; i < count; ++i) {
      const TCheckCase& c = cases[i];
      SCOPED_TRACE(c.Name);
      std::remove(File().c_str());
      Show();
      Fill(c.Rows);
      const std::vector<std::string> shown = OK(!c.Message.empty());
      if (c.Message.empty()) {
        EXPECT_EQ(shown, std::vector<std::string>{});
        // A save closes the window with mrOk, while a refusal leaves mrNone so the window stays
        // open for correcting.
        EXPECT_EQ(Form->ModalResult(), mrOk);
      } else {
        EXPECT_EQ(shown, std::vector<std::string>{c.Message});
        EXPECT_EQ(Form->ModalResult(), mrNone);
        EXPECT_FALSE(Dir.Exists(std::string(Form->Layout().Name))) << "nothing written";
      }
    }
  }
  // A golden file read into the window and written back by OK unchanged: root, the version comment
  // after it, attribute order and escapes; the grid shows each attribute as it stands.
  void Golden_Round_Trip(int column, int row, const std::string& shown) {
    // The golden file comes from the test data folder under the window's own file name. Loading it
    // must raise no message, the chosen cell must show the attribute decoded, and OK must write
    // back the same bytes.
    const std::string name(Form->Layout().Name);
    std::string golden;
    ASSERT_TRUE(ReadFileBytes(TestDataDir() + "/fieldbus/" + name, golden));
    Dir.Write(name, golden);
    EXPECT_EQ(Show(), std::vector<std::string>{});
    EXPECT_EQ(Form->sga->Cells(column, row), shown);
    EXPECT_EQ(OK(false), std::vector<std::string>{});
    EXPECT_EQ(Dir.Read(name), golden);
  }
  std::string File() const { return Dir.File(std::string(Form->Layout().Name)); }
  TTableSection Saved() {
    const TTableLoad load = Read_Table_File(Form->Layout(), File());
    EXPECT_EQ(load.State, TXmlFileState::Loaded) << load.Error;
    return load.Data.Sections.empty() ? TTableSection{} : load.Data.Sections[0];
  }

  TOwned<TWindow> Form;
};

// N rows alike.
std::vector<TRow> Rows(std::size_t n, const TRow& row) {
  return std::vector<TRow>(n, row);
}
// A fold expression appends each later vector in turn to the copy of a. For example,
// Join(Rows(179, x), Rows(1, y)) gives 180 rows.
template <class... T> std::vector<TRow> Join(std::vector<TRow> a, const T&... rest) {
  (a.insert(a.end(), rest.begin(), rest.end()), ...);
  return a;
}

// ---- J1939 receive

using ReceiveJ1939 = PgnWindowTest<TFReceiveJ1939>;
namespace JR = J1939_Rec;

// With Start and NByte empty and no transport, a row counts as a whole frame of 8 bytes. That is
// why 180 such rows fill the 1440-byte area exactly and 181 rows exceed it.
TRow JRow(const char* pgn, const char* start = "", const char* bytes = "", const char* tp = "N") {
  return {{JR::DP, "0"}, {JR::PGN, pgn}, {JR::SA, "1"}, {JR::TP, tp}, {JR::Start, start}, {JR::NByte, bytes}};
}

TEST_F(ReceiveJ1939, RowRulesInTheirOrderAndTheByteArea) {
  // Time is checked only when On_Request is "Y": a time of 1 is refused, 2 passes, and a time of 1
  // with On_Request "N" is not checked at all.
  TRow onRequest = JRow("100");
  onRequest[JR::On_Request] = "Y";
  onRequest[JR::Time] = "1";
  TRow requestEvery2 = onRequest;
  requestEvery2[JR::Time] = "2";
  TRow timeUnchecked = onRequest;
  timeUnchecked[JR::On_Request] = "N";
  // Rows are checked top to bottom and OK shows only the first message found. A row with transport
  // passes its own rule up to Start + NByte = 1785 and then counts against the area. For example,
  // 300 + 1140 = 1440 fits, and 179 × 8 + 9 = 1441 does not. A single frame needs both fields,
  // NByte 1..8, Start 0..7 and a sum under 9, so 3 + 6 is refused.
  const TCheckCase cases[] = {
      {"an empty first PGN", {TRow{}}, ""},
      // A last row with values but no PGN would be dropped unseen as well.
      {"an empty first PGN beside a value",
       {TRow{{JR::DP, "9"}}},
       "Error!! Row 1 has values but no PGN. Fill it or delete it"},
      // Rows below an empty PGN would be dropped unseen: OK stops instead.
      {"rows below an empty PGN",
       {TRow{}, JRow("99999")},
       "Error!! Row 1 is empty, but rows below it hold values. Fill it or delete it"},
      {"a blank PGN is no end", {JRow(" ")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
      {"hexadecimal PGNs", {JRow("0xFEF1"), JRow("$FEF1")}, ""},
      {"PGN 65536", {JRow("65536")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
      {"no data page", {TRow{{JR::PGN, "1"}, {JR::SA, "1"}}}, "Error in row 1!! Data Page must be 0 or 1"},
      {"source address 240",
       {TRow{{JR::DP, "1"}, {JR::PGN, "1"}, {JR::SA, "240"}}},
       "Error in row 1!! Source Address must be between 0 and 239"},
      // The row's own rule lets 1785 bytes through; the receive area of 1440 then refuses them.
      {"transport 0 + 1785",
       {JRow("1", "0", "1785", "Y")},
       "Error!! Too many bytes of data, the max number is 1440"},
      {"transport 300 + 1140", {JRow("1", "300", "1140", "Y")}, ""},
      {"transport 0 + 1786",
       {JRow("1", "0", "1786", "Y")},
       "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
      {"transport start 1786",
       {JRow("1", "1786", "0", "Y")},
       "Error in row 1!! Start Byte must be between 0 and 1785"},
      {"one field of a single frame",
       {JRow("1", "3", "")},
       "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
      {"3 + 6",
       {JRow("1", "3", "6")},
       "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
      {"no bytes", {JRow("1", "2", "0")}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
      // Mended: the start byte counts from 0 and is checked before N Byte.
      {"start byte 0 with 8 bytes", {JRow("1", "0", "8")}, ""},
      {"start byte 8", {JRow("1", "8", "1")}, "Error in row 1!! The Start Byte must be between 0 and 7"},
      {"180 whole frames", Rows(180, JRow("1")), ""},
      {"181 whole frames", Rows(181, JRow("1")), "Error!! Too many bytes of data, the max number is 1440"},
      // Mended: a single frame naming its bytes counts them, not 8 more.
      {"180 rows of one byte", Rows(180, JRow("1", "0", "1")), ""},
      {"1440 one-byte rows by transport", Join(Rows(179, JRow("1")), Rows(1, JRow("1", "0", "9", "Y"))),
       "Error!! Too many bytes of data, the max number is 1440"},
      {"on request every millisecond",
       {onRequest},
       "Error in row 1!! Time(ms) must be between 0 and 10000000"},
      {"on request every 2 ms", {requestEvery2}, ""},
      {"time not checked without request", {timeUnchecked}, ""},
  };
  Run(cases, std::size(cases));
}

// Missing attributes take defaults: Time 1000, TP and Delete "N", and Start empty. The hand-made
// root and XML header are not kept: OK writes the window's own root, a fixed attribute order and
// the version comment after the closing root.
TEST_F(ReceiveJ1939, DefaultsOfMissingAttributesAndTheFileWritten) {
  Dir.Write(
      "J1939_Rec_Frames.xml",
      "<?xml version='1.0'?><!-- hand made --><Other><row PGN='$FEF1' DP='0' SA='3'/>"
      "<row PGN='7' DP='1' SA='4' TP='Y' TP_Start='2' TP_NByte='20' OnRequest='Y' OnReq_Time='5'/></Other>");
  EXPECT_EQ(Show(), std::vector<std::string>{});
  EXPECT_EQ(Form->sga->Cells(JR::Time, 1), "1000");
  EXPECT_EQ(Form->sga->Cells(JR::TP, 1), "N");
  EXPECT_EQ(Form->sga->Cells(JR::Delete, 1), "N");
  EXPECT_EQ(Form->sga->Cells(JR::Start, 1), "");
  EXPECT_EQ(OK(false), std::vector<std::string>{});
  const std::string golden = Dir.Read("J1939_Rec_Frames.xml");
  EXPECT_EQ(golden.rfind("<Receive_J1939>", 0), 0u) << golden;
  // Double quotes, the fixed attribute order and the "$FEF1" PGN kept as text show the row is
  // rewritten from the grid, not copied from the source.
  EXPECT_NE(
      golden.find("<row DP=\"0\" PGN=\"$FEF1\" SA=\"3\" TP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"N\" "
                  "OnRequest=\"N\" OnReq_Time=\"1000\" Mnemonic=\"\" />"),
      std::string::npos)
      << golden;
  EXPECT_NE(golden.find("</Receive_J1939>\n<!--SW_VERSION = 1.000-->"), std::string::npos) << golden;
  // Read back, the file shows what was shown.
  Show();
  EXPECT_EQ(Form->sga->Cells(JR::NByte, 2), "20");
  EXPECT_EQ(Form->sga->Cells(JR::Time, 2), "5");
}

TEST_F(ReceiveJ1939, PasteRightAfterOpeningIsRefusedAndHintsFollowTheHeader) {
  Show();
  Form->sga->FocusCell(2, 1);
  {
    // With no row copied since opening, Paste raises one message and changes nothing. Only header
    // row 0 gives a hint, so a data row's hint is empty.
    TMessageResponder messages({mrOk});
    Form->Btn_PasteRow->Click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
  }
  std::string hint;
  Form->GridHint(Form->sga, 0, JR::PGN, hint);
  EXPECT_EQ(hint, "Insert the PGN of J1939 Frame");
  Form->GridHint(Form->sga, 3, JR::PGN, hint);
  EXPECT_EQ(hint, "");
}

TEST_F(ReceiveJ1939, RendersItsColumnColours) {
  Show();
  const TBitmap picture = RenderPicture(*Form);
  const TProColumnGrid& g = *Form->sga;
  const struct {
    int Col;
    TColor Color;
  } columns[] = {{JR::PGN, RGB(0xE0, 0xFA, 0xFE)},
                 {JR::TP, RGB(0xFF, 0xFF, 0xA8)},
                 {JR::Start, RGB(0xCA, 0xFF, 0xCA)},
                 {JR::Delete, RGB(0xFC, 0xD6, 0xF4)},
                 {JR::Time, RGB(0xFF, 0xD8, 0xB0)}};
  for (const auto& c : columns) {
    SCOPED_TRACE(c.Col);
    // The cell rectangle is relative to the grid, so adding the grid's Left and Top gives form
    // coordinates in the rendered picture.
    const TRect cell = g.CellRect(c.Col, 3);
    // The cell's lower right corner, away from any check box or text.
    EXPECT_EQ(picture.Pixel(g.Left() + cell.Right - 3, g.Top() + cell.Bottom - 3), c.Color);
  }
}

// ---- J1939 transmit

using TransmitJ1939 = PgnWindowTest<TFTransmitJ1939>;
namespace JS = J1939_Send;

// A valid transmit row with priority 3, data page 0, source address 1 and 8 bytes.
TRow SRow(const char* pgn, const char* bytes = "8") {
  return {{JS::Priority, "3"}, {JS::DP, "0"}, {JS::PGN, pgn}, {JS::SA, "1"}, {JS::NByte, bytes}};
}

TEST_F(TransmitJ1939, RowRulesInTheirOrderAndTheByteArea) {
  TRow noPriority = SRow("1");
  noPriority.erase(JS::Priority);
  TRow sa255 = SRow("1");
  sa255[JS::SA] = "255";
  TRow timer0 = SRow("1");
  timer0[JS::On_Timer] = "Y";
  timer0[JS::Send_Timer] = "0";
  TRow timer65536 = timer0;
  timer65536[JS::Send_Timer] = "65536";
  TRow noTimer = SRow("1");
  // Unlike the receive window, source address 255 passes here. Num Byte must be 1..512 per row and
  // at most 512 in total, so two rows of 300 (600 bytes) are refused. The timer range 1..65535 is
  // checked only when On_Timer is "Y".
  const TCheckCase cases[] = {
      {"an empty first PGN", {TRow{}}, ""},
      {"no priority", {noPriority}, "Error in row 1!! Priority must be between 0 and 7"},
      {"PGN 0x1FFFF", {SRow("0x1FFFF")}, ""},
      {"PGN 0x20000", {SRow("0x20000")}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
      {"source address 255", {sa255}, ""},
      {"no bytes", {SRow("1", "0")}, "Error in row 1!! Num Byte must be between 0 and 512"},
      {"512 bytes", {SRow("1", "512")}, ""},
      {"two rows of 300",
       {SRow("1", "300"), SRow("2", "300")},
       "Error!! Too many bytes of data, the max number is 512"},
      {"timer 0", {timer0}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
      {"timer 65536", {timer65536}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
      {"no timer without On Timer", {noTimer}, ""},
  };
  Run(cases, std::size(cases));
}

TEST_F(TransmitJ1939, TheOlderFormIsReadAndWrittenInTheNewOne) {
  Dir.Write(
      "J1939_Send_Frames.xml",
      "<Transmit_J1939>"
      "<row Priority='1' DP='0' PGN='1' SA='1' TP_NByte='' T_Type='on timer' SendTimer='100' On_Request='Y'/>"
      "<row Priority='1' DP='0' PGN='2' SA='1' T_Type='ON REQUEST'/>"
      "<row Priority='1' DP='0' PGN='3' SA='1' T_Type='On Data Change'/>"
      "<row Priority='1' DP='0' PGN='4' SA='1' On_Request='Y'/>"
      "</Transmit_J1939>");
  // The older T_Type text is matched without regard to case and sets exactly one of the three
  // flags. When T_Type is present it decides, so row 1's On_Request='Y' reads "N". Only row 4,
  // which has no T_Type, takes On_Request as given.
  Show();
  const struct {
    int Row;
    const char* Request;
    const char* Change;
    const char* Timer;
  } rows[] = {{1, "N", "N", "Y"}, {2, "N", "N", "N"}, {3, "N", "Y", "N"}, {4, "Y", "N", "N"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Row);
    EXPECT_EQ(Form->sga->Cells(JS::On_Request, r.Row), r.Request);
    EXPECT_EQ(Form->sga->Cells(JS::On_Data_Change, r.Row), r.Change);
    EXPECT_EQ(Form->sga->Cells(JS::On_Timer, r.Row), r.Timer);
    EXPECT_EQ(Form->sga->Cells(JS::NByte, r.Row), "8") << "empty or missing N Bytes read 8";
  }
  EXPECT_EQ(OK(false), std::vector<std::string>{});
  const std::string saved = Dir.Read("J1939_Send_Frames.xml");
  // The saved file drops T_Type and writes the three flags, with N Bytes filled in as 8.
  EXPECT_EQ(saved.find("T_Type"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" TP_NByte=\"8\" On_Request=\"N\" "
                       "On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"100\" Mnemonic=\"\" />"),
            std::string::npos)
      << saved;
}

// ---- NMEA 2000 receive

using ReceiveNMEA = PgnWindowTest<TFReceiveNMEA>;
namespace NR = NMEA_Rec;

// Defaults to a whole frame without transport or fast packet. Start and bytes turn it into a
// single-frame slice.
TRow NRow(const char* start = "", const char* bytes = "", const char* tp = "N", const char* fp = "N") {
  return {{NR::PGN, "1"}, {NR::SA, "1"}, {NR::TP, tp}, {NR::FP, fp}, {NR::Start, start}, {NR::NByte, bytes}};
}

TEST_F(ReceiveNMEA, RowRulesInTheirOrderAndTheByteArea) {
  TRow pgn = NRow();
  pgn[NR::PGN] = "0x1FFFF";
  TRow pgnOver = NRow();
  pgnOver[NR::PGN] = "131072";
  TRow sa240 = NRow();
  sa240[NR::SA] = "240";
  // Fast packet allows Start + NByte up to 223. Transport takes precedence, so 0 + 300 passes when
  // both are set. 62 whole frames make 496 bytes and fit in 512, while three transport rows of 200
  // (600 bytes) do not.
  const TCheckCase cases[] = {
      {"PGN 0x1FFFF", {pgn}, ""},
      {"PGN 131072", {pgnOver}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
      {"source address 240", {sa240}, "Error in row 1!! Source Address must be between 0 and 239"},
      {"fast packet 0 + 223", {NRow("0", "223", "N", "Y")}, ""},
      {"fast packet 0 + 224",
       {NRow("0", "224", "N", "Y")},
       "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
      {"transport wins over fast packet", {NRow("0", "300", "Y", "Y")}, ""},
      {"62 whole frames", Rows(62, NRow()), ""},
      {"three transport rows of 200", Rows(3, NRow("0", "200", "Y")),
       "Error!! Too many bytes of data, the max number is 512"},
      {"only N Byte", {NRow("", "3")}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
      {"1 + 0", {NRow("1", "0")}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
      {"2 + 7", {NRow("2", "7")}, "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
      {"start byte 8", {NRow("8", "1")}, "Error in row 1!! The Start Byte must be between 0 and 7"},
      {"0 + 8", {NRow("0", "8")}, ""},
  };
  Run(cases, std::size(cases));
}

// ---- NMEA 2000 transmit

using TransmitNMEA = PgnWindowTest<TFTransmitNMEA>;
namespace NS = NMEA_Send;

TRow TRow_(const char* bytes = "8") {
  return {{NS::Priority, "2"}, {NS::PGN, "1"}, {NS::SA, "1"}, {NS::NByte, bytes}};
}

TEST_F(TransmitNMEA, RowRulesInTheirOrderAndTheByteArea) {
  TRow noPriority = TRow_();
  noPriority.erase(NS::Priority);
  TRow sa240 = TRow_();
  sa240[NS::SA] = "240";
  TRow timer0 = TRow_();
  timer0[NS::On_Timer] = "Y";
  timer0[NS::Send_Timer] = "0";
  // Unlike J1939 transmit, 0 bytes passes here while 513 is refused. The total of two 300-byte
  // rows is still checked against 512.
  const TCheckCase cases[] = {
      {"no priority", {noPriority}, "Error in row 1!! Priority must be between 0 and 7"},
      {"no bytes", {TRow_("0")}, ""},
      {"513 bytes", {TRow_("513")}, "Error in row 1!! Num Byte must be between 0 and 512"},
      {"two rows of 300",
       {TRow_("300"), TRow_("300")},
       "Error!! Too many bytes of data, the max number is 512"},
      {"source address 240", {sa240}, "Error in row 1!! Source Address must be between 0 and 239"},
      {"timer 0", {timer0}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
  };
  Run(cases, std::size(cases));
}

TEST_F(TransmitNMEA, KeepsTheReceiveRootAndReadsAnyRoot) {
  Dir.Write("NMEA_Send_Frames.xml",
            "<Transmit_NMEA><row Priority='1' PGN='5' SA='2' TP_NByte='4'/></Transmit_NMEA>");
  // Any root is read. The missing FP attribute reads "N", and OK writes the file under the root
  // Receive_NMEA_2000.
  Show();
  EXPECT_EQ(Form->sga->Cells(NS::PGN, 1), "5");
  EXPECT_EQ(Form->sga->Cells(NS::FP, 1), "N");
  EXPECT_EQ(OK(false), std::vector<std::string>{});
  EXPECT_EQ(Dir.Read("NMEA_Send_Frames.xml").rfind("<Receive_NMEA_2000>", 0), 0u);
  std::string hint;
  Form->GridHint(Form->sga, 0, NS::Send_Timer, hint);
  EXPECT_EQ(hint, "Insert the Time in Milliseconds between the NMEA 2000 Frames");
}

TEST_F(ReceiveJ1939, GoldenFileRoundTrip) {
  // The Mnemonic is stored escaped in the file and shown decoded in the grid.
  Golden_Round_Trip(JR::Mnemonic, 1, "speed & load");
}
TEST_F(TransmitJ1939, GoldenFileRoundTrip) {
  // A Mnemonic holding angle brackets must survive both reading and writing unchanged.
  Golden_Round_Trip(JS::Mnemonic, 2, "<engine>");
}
TEST_F(ReceiveNMEA, GoldenFileRoundTrip) {
  // A "$"-prefixed PGN is shown as text, not converted.
  Golden_Round_Trip(NR::PGN, 2, "$1F805");
}
TEST_F(TransmitNMEA, GoldenFileRoundTrip) {
  // A send timer at the top of its range reads and writes back unchanged.
  Golden_Round_Trip(NS::Send_Timer, 1, "65535");
}

} // namespace
