// The known-certificate list: its file read and written as the Part says, certificates with LF or
// CR LF kept byte for byte, and the window's load, row tools and OK.
#include "energy_it/UTLS_Server_Known_Cert.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "grid/ProInplaceEdit.h"
#include "platform/ui/Clipboard.h"
#include "support/MessageResponder.h"

namespace {

// Pem_LF and Pem_CRLF hold the same certificate and differ only in line endings, so comparing byte
// for byte shows that neither ending is rewritten into the other.
const std::string Pem_LF =
    "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ2==\n-----END CERTIFICATE-----\n";
const std::string Pem_CRLF =
    "-----BEGIN CERTIFICATE-----\r\nMIIBszCCAVmgAwIBAgIUQ2==\r\n-----END CERTIFICATE-----\r\n";

// In the first case the reader ignores the root element's name. A row with no Enable, or with a
// lowercase 'n', loads as enabled, and only 'N' disables it. A missing Certificate or Mnemonic
// loads as "". The second case shows that an XML declaration and comments before or inside the
// root are skipped.
TEST(TLSKnownCertFile, ReaderAndWriterCases) {
  struct TCase {
    std::string text;
    std::vector<TTLS_Cert_Row> rows;
    // Neither case sets Overflow, so both expect the flag to stay false.
    bool overflow = false;
  } cases[] = {
      {"<Other><row Certificate='A' Mnemonic='m'/><row Enable='n' Certificate='B'/><row Enable='N'/></Other>",
       {{true, "A", "m"}, {true, "B", ""}, {false, "", ""}}},
      {"<?xml version='1.0'?><!--c--><X><!--between--><row Enable='Y' Certificate='A'/></X>",
       {{true, "A", ""}}},
  };
  for (const TCase& c : cases) {
    TTLS_Cert_Load load = Load_TLS_Known_Cert_Text(c.text);
    EXPECT_EQ(load.State, TTLS_Cert_State::Loaded) << c.text;
    EXPECT_EQ(load.Rows, c.rows) << c.text;
    EXPECT_EQ(load.Overflow, c.overflow);
  }
  // Eleven rows is one more than the reader keeps. The load returns the first ten and raises
  // Overflow instead of failing.
  std::string eleven = "<R>";
  for (int i = 0; i < 11; ++i)
    eleven += "<row Certificate='C" + std::to_string(i) + "'/>";
  TTLS_Cert_Load many = Load_TLS_Known_Cert_Text(eleven + "</R>");
  EXPECT_EQ(many.Rows.size(), 10u);
  EXPECT_TRUE(many.Overflow);
  // A document cut off inside a tag comes back Unreadable, not Loaded with partial rows.
  EXPECT_EQ(Load_TLS_Known_Cert_Text("<R><row").State, TTLS_Cert_State::Unreadable);

  // A blank certificate ends the list; disabled rows are written.
  TXmlDocument doc;
  // The " \t " certificate counts as blank, so writing stops there and row "C" after it is left
  // out. Row "A" is written even though it is disabled, as Enable="N". The expected text also
  // fixes the root name, the tab indent and the SW_VERSION comment after the root.
  TLS_Known_Cert_To_Document({{false, "A", "x"}, {true, " \t ", "blank"}, {true, "C", ""}}, doc);
  EXPECT_EQ(doc.SaveToString(),
            "<TLS_Server_Known_Cert>\n\t<row Enable=\"N\" Certificate=\"A\" Mnemonic=\"x\" />\n"
            "</TLS_Server_Known_Cert>\n<!--SW_VERSION = 1.000-->\n");
}

// Writing, reading back and writing again must give equal rows and identical text. This holds for
// the enabled LF row and the disabled CR LF row alike.
TEST(TLSKnownCertFile, CertificatesKeepTheirLineBreaks) {
  const std::vector<TTLS_Cert_Row> rows = {{true, Pem_LF, "lf"}, {false, Pem_CRLF, "crlf"}};
  TXmlDocument doc;
  TLS_Known_Cert_To_Document(rows, doc);
  const std::string text = doc.SaveToString();
  TTLS_Cert_Load back = Load_TLS_Known_Cert_Text(text);
  EXPECT_EQ(back.Rows, rows);
  TXmlDocument again;
  TLS_Known_Cert_To_Document(back.Rows, again);
  EXPECT_EQ(again.SaveToString(), text);
}

// Each test gets a new window from NewForm. TearDown hides the window if it is visible before
// releasing it.
class TLSKnownCertWindow : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFTLS_Server_Known_Cert>(nullptr));
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Show hides the window first so every call is a fresh showing. LoadEditAndSave writes the file
  // and then calls Show, and the grid reflects the file only after that.
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  // Reads the check box in column 1 of row r. The result starts as false.
  bool Checked(int r) {
    bool state = false;
    Form->ASG->GetCheckBoxState(1, r, state);
    return state;
  }
  TOwned<TFTLS_Server_Known_Cert> Form;
};

// 11 rows are one header row plus ten data rows, the same limit the reader keeps.
TEST_F(TLSKnownCertWindow, LoadEditAndSave) {
  EXPECT_EQ(Form->ASG->RowCount(), 11);
  EXPECT_EQ(Form->ASG->RowHeights(1), 60);
  EXPECT_EQ(Form->ASG->Cells(2, 0), "Certificate");
  Dir.Write("TLS_Known_Cert.xml",
            "<TLS_Server_Known_Cert><row Enable='n' Certificate='A' Mnemonic='a'/>"
            "<row Enable='N' Certificate='B'/><row Certificate='C'/></TLS_Server_Known_Cert>");
  Show();
  // Lowercase "n" and a missing Enable both load checked, like the reader's rows. Row 4 has no
  // file row, yet it still starts checked.
  EXPECT_TRUE(Checked(1)) << "\"n\" loads checked";
  EXPECT_FALSE(Checked(2));
  EXPECT_TRUE(Checked(3)) << "no Enable loads checked";
  EXPECT_TRUE(Checked(4)) << "empty rows come checked";
  // Column 2 is the certificate column, so row 3 shows the third file row's "C".
  EXPECT_EQ(Form->ASG->Cells(1 + 1, 3), "C");

  // The certificate as pasted, with its lines; Copy and Paste carry the check box.
  Form->ASG->SetCells(2, 4, Pem_CRLF);
  // Row 2 holds the unchecked "B". Copying it and pasting into row 5 must carry both the empty
  // check box and the text.
  Form->ASG->SetRow(2);
  ASSERT_TRUE(Headless::Click(*Form->Btn_CopyRow));
  Form->ASG->SetRow(5);
  ASSERT_TRUE(Headless::Click(*Form->Btn_PasteRow));
  EXPECT_FALSE(Checked(5));
  EXPECT_EQ(Form->ASG->Cells(2, 5), "B");
  // Clicking OK saves five rows. Row 4 keeps the pasted CR LF certificate exactly, and row 5 is
  // the unchecked copy of "B".
  ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
  EXPECT_EQ(Form->ModalResult(), mrOk);
  TTLS_Cert_Load saved = Load_TLS_Known_Cert(FileName_TLS_Known_Cert);
  ASSERT_EQ(saved.Rows.size(), 5u);
  EXPECT_EQ(saved.Rows[0], (TTLS_Cert_Row{true, "A", "a"}));
  EXPECT_EQ(saved.Rows[3].Certificate, Pem_CRLF);
  EXPECT_EQ(saved.Rows[4], (TTLS_Cert_Row{false, "B", ""}));

  // Delete answered No changes nothing; a blank certificate in row 2 above rows with values stops
  // OK rather than drop them.
  Show();
  // The delete prompt names the selected row. Answering No must leave row 1's "A" in place.
  Form->ASG->SetRow(1);
  {
    TMessageResponder messages{mrNo};
    ASSERT_TRUE(Headless::Click(*Form->Btn_DelRow));
    EXPECT_EQ(messages.Last().Text, "Are you sure to delete the Row number 1");
  }
  EXPECT_EQ(Form->ASG->Cells(2, 1), "A");
  // Three spaces count as blank. Because rows below row 2 still hold values, OK refuses to save.
  Form->ASG->SetCells(2, 2, "   ");
  // The earlier OK left mrOk in place. Resetting it lets the next check see that the refused OK
  // did not set it again.
  Form->SetModalResult(mrNone);
  {
    TMessageResponder messages{mrOk};
    ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
    EXPECT_EQ(messages.Last().Text,
              "Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it");
  }
  EXPECT_EQ(Form->ModalResult(), mrNone);
  // The file still holds the five rows saved by the first OK.
  EXPECT_EQ(Load_TLS_Known_Cert(FileName_TLS_Known_Cert).Rows.size(), 5u) << "the file as it was";
}

TEST_F(TLSKnownCertWindow, UnreadableAndTooLongFilesAreTold) {
  // A truncated file is reported once with a message starting "Error!!! The file ", and the grid
  // stays empty.
  Dir.Write("TLS_Known_Cert.xml", "<R><row Certificate='A'");
  {
    TMessageResponder messages{mrOk};
    Show();
    EXPECT_TRUE(messages.Last().Text.starts_with("Error!!! The file ")) << messages.Last().Text;
  }
  EXPECT_EQ(Form->ASG->Cells(2, 1), "");
  // With eleven rows, the message names the limit of 10. Grid row 10 holds "C9", the tenth file
  // row, and the eleventh is dropped.
  std::string eleven = "<R>";
  for (int i = 0; i < 11; ++i)
    eleven += "<row Certificate='C" + std::to_string(i) + "'/>";
  Dir.Write("TLS_Known_Cert.xml", eleven + "</R>");
  {
    TMessageResponder messages{mrOk};
    Show();
    EXPECT_NE(messages.Last().Text.find("holds more rows than the table can show (10)"), std::string::npos);
  }
  EXPECT_EQ(Form->ASG->Cells(2, 10), "C9");
}

} // namespace

namespace {

// A certificate pasted into the cell's editor keeps its lines, LF or CR LF as it came.
TEST_F(TLSKnownCertWindow, PastedCertificateKeepsItsLineBreaks) {
  // The memory clipboard stands in for the system clipboard while this test runs. The previous
  // backend is put back at the end.
  auto previous = SetClipboardBackend(NewMemoryClipboard());
  Show();
  for (const std::string& pem : {Pem_LF, Pem_CRLF}) {
    // Each loop pass empties the cell first, so the comparison shows only the newly pasted text.
    Form->ASG->SetCells(2, 1, "");
    Form->ASG->SetCol(2);
    Form->ASG->SetRow(1);
    // Double-clicking the middle of the cell opens its editor, as a user would.
    const TRect cell = Form->ASG->CellRect(2, 1);
    ASSERT_TRUE(
        Headless::DoubleClick(*Form->ASG, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
    ASSERT_TRUE(Form->ASG->EditorMode());
    Clipboard()->SetAsText(pem);
    // The paste goes through the cell editor, and Commit_Edits then writes the editor's text into
    // the cell. The cell must equal the PEM with its LF or CR LF intact.
    Form->ASG->NormalEdit()->PasteFromClipboard();
    Form->Commit_Edits();
    EXPECT_EQ(Form->ASG->Cells(2, 1), pem);
  }
  SetClipboardBackend(std::move(previous));
}

} // namespace
