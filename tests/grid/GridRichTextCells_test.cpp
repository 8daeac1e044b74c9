// Rich-text cells: the cell keeps its RTF, the editor shows and edits its plain text.
#include "controls/ProUtilCellText.h"
#include "grid/ProRichEdit.h"
#include "platform/ui/RichEditText.h"

#include "EditorKindsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RichTextCellTest = EditorKindsTest;

TEST_F(RichTextCellTest, SubscriptAndSuperscriptOfTheSelection) {
  // The grid's rich editor is driven directly here, without opening a cell, to test the
  // selection's vertical offset commands.
  TProRichEdit* rich = Grid->RichEdit();
  // The selection covers only the "2".
  rich->LoadRTF("{\\rtf1 x2}");
  rich->SetSelStart(1);
  rich->SetSelLength(1);
  EXPECT_TRUE(rich->IsSelNormal());
  EXPECT_FALSE(rich->IsSelSuperscript());
  // Superscript, subscript and normal exclude each other: each command replaces the selection's
  // previous offset.
  rich->SelSuperscript();
  EXPECT_TRUE(rich->IsSelSuperscript());
  EXPECT_FALSE(rich->IsSelNormal());
  EXPECT_FALSE(rich->IsSelSubscript());
  EXPECT_NE(Grid->RichToString(rich).find("\\up4 2"), std::string::npos) << "40 twips up";
  rich->SelSubscript();
  EXPECT_TRUE(rich->IsSelSubscript());
  rich->SelNormal();
  EXPECT_TRUE(rich->IsSelNormal());
  EXPECT_FALSE(rich->IsSelSuperscript());
}

TEST_F(RichTextCellTest, AnUneditedCellKeepsItsRtfByteForByte) {
  // The RTF has a font table, a bold run and a raised run. Left unedited, it must come back
  // exactly as stored.
  const std::string stored = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b bold\\b0  and \\up4 up\\up0\\par}";
  Grid->SetCells(RichCol, 1, stored);
  Open(RichCol, 1);
  TProRichEdit* rich = Grid->InplaceRichEdit();
  ASSERT_TRUE(rich->Visible());
  // The editor shows only the plain text; control words and groups are dropped.
  EXPECT_EQ(rich->Text(), "bold and up");
  Leave();
  // Leaving without typing writes nothing, so the stored RTF is not regenerated.
  EXPECT_EQ(Grid->Cells(RichCol, 1), stored);

  Open(RichCol, 1);
  // The caret goes to the end so that the "!" joins the last run.
  rich->SetSelStart(static_cast<int>(rich->Text().size()));
  Headless::TypeText(*rich, "!");
  Leave();
  // After an edit the cell is rewritten. RichTextRead parses it into text plus per-character
  // Offsets and Formats, so the checks compare content, not exact RTF.
  const TRichPlainText now = RichTextRead(Grid->Cells(RichCol, 1));
  EXPECT_EQ(now.Text, "bold and up!");
  EXPECT_EQ(now.Offsets[9], 4) << "the offsets are kept";
  EXPECT_TRUE(now.Formats[0].Bold) << "and the other formats";
  EXPECT_FALSE(now.Formats[5].Bold);
}

TEST_F(RichTextCellTest, AnEditedCellKeepsItsBoldItalicColourAndFontRuns) {
  // After the font and colour tables come three runs: bold, italic in colour 1, and font 1 at
  // \fs28.
  const std::string stored =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\froman{\\*\\panose 0202}Times New "
      "Roman;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0 {\\b bold}, {\\i\\cf1 red}, {\\f1\\fs28 times}\\par}";
  Grid->SetCells(RichCol, 1, stored);
  Open(RichCol, 1);
  TProRichEdit* rich = Grid->InplaceRichEdit();
  ASSERT_TRUE(rich->Visible());
  EXPECT_EQ(rich->Text(), "bold, red, times");
  // Typed inside the bold word and at the end: the new characters take their neighbours' runs.
  rich->SetSelStart(2);
  rich->SetSelLength(0);
  // With an empty selection at 2, the "X" goes between "bo" and "ld".
  Headless::TypeText(*rich, "X");
  rich->SetSelStart(static_cast<int>(rich->Text().size()));
  Headless::TypeText(*rich, "!");
  Leave();
  const TRichPlainText now = RichTextRead(Grid->Cells(RichCol, 1));
  ASSERT_EQ(now.Text, "boXld, red, times!");
  ASSERT_EQ(now.Formats.size(), now.Text.size());
  // font(i) looks up a format's font index in the Fonts table; a negative index gives an empty
  // name.
  auto font = [&](int i) {
    return now.Formats[i].Font >= 0 ? now.Fonts[now.Formats[i].Font] : std::string();
  };
  // Indices 0, 2 and 4 in "boXld" are "b", the typed "X" and "d", so the inserted character took
  // the bold run.
  for (int i : {0, 2, 4}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(now.Formats[i].Bold);
    EXPECT_FALSE(now.Formats[i].Italic);
    // Color -1 means no colour from the colour table.
    EXPECT_EQ(now.Formats[i].Color, -1);
  }
  EXPECT_FALSE(now.Formats[5].Bold) << "the comma after the bold word";
  // Indices 7 to 9 are "red", which keeps its italic and its colour.
  for (int i : {7, 8, 9}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(now.Formats[i].Italic);
    // The colour is stored with red in the low byte, so red255 reads back as 0x0000FF.
    EXPECT_EQ(now.Formats[i].Color, 0x0000FF) << "red";
  }
  // Index 12 is the "t" of "times", 16 its "s", and 17 the "!" typed at the end, which took the
  // last run's font and size.
  for (int i : {12, 16, 17}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(font(i), "Times New Roman");
    // Size keeps the \fs value as written.
    EXPECT_EQ(now.Formats[i].Size, 28);
  }
  // The run in the default font \f0 comes back without a font name.
  EXPECT_EQ(font(0), "") << "the default font";
}

TEST_F(RichTextCellTest, EscKeepsTheCellAndTabOpensTheNextEditor) {
  // The cell holds a hex escape in RTF, which the editor shows as UTF-8 text.
  Grid->SetCells(RichCol, 2, "{\\rtf1 caf\\'e9}");
  Grid->SetOptions(Grid->Options() | goTabs);
  // The next column also uses the rich editor, so Tab must open a rich editor in the new cell.
  Grid->Columns().Items(RichCol + 1)->SetEditor(edRichEdit);
  Open(RichCol, 2);
  TProRichEdit* rich = Grid->InplaceRichEdit();
  EXPECT_EQ(rich->Text(), "caf\xC3\xA9");
  // With goTabs, Tab moves to the next column instead of leaving the grid, and the unedited cell
  // keeps its RTF as stored.
  Press(*rich, VK_TAB);
  EXPECT_EQ(Grid->Col(), RichCol + 1);
  EXPECT_TRUE(Grid->EditMode());
  EXPECT_TRUE(rich->Visible()) << "the next cell's editor opened";
  EXPECT_EQ(Grid->Cells(RichCol, 2), "{\\rtf1 caf\\'e9}");
}

TEST_F(RichTextCellTest, AWideCellStaysWideUnlessACharacterIsRaised) {
  // The wide form keeps no offsets: a raised character turns the cell into RTF.
  Grid->SetOptions(Grid->Options() | goTabs);
  // Collects the texts OnCellValidateWide is asked about in each case.
  std::vector<std::string> asked;
  Grid->OnCellValidateWide = [&](TObject*, int, int, std::string& v, bool&) { asked.push_back(v); };
  enum TEnd { TabAway, FocusLoss };
  struct {
    TEnd End;
    bool Raise;
  } cases[] = {{TabAway, false}, {FocusLoss, false}, {FocusLoss, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.End == TabAway ? "Tab" : "focus loss") + (c.Raise ? ", raised" : ""));
    asked.clear();
    // The wide-encoded cell holds text that looks like RTF, yet it must open as plain text.
    Grid->SetCells(RichCol, 3, EncodeWideCellText("{\\rtf1 x2}"));
    Open(RichCol, 3);
    TProRichEdit* rich = Grid->InplaceRichEdit();
    ASSERT_TRUE(rich->Visible());
    EXPECT_EQ(rich->Text(), "{\\rtf1 x2}") << "wide text is never read as RTF";
    rich->SetSelStart(static_cast<int>(rich->Text().size()));
    Headless::TypeText(*rich, "!");
    // One character is selected and raised.
    if (c.Raise) {
      rich->SetSelStart(1);
      rich->SetSelLength(1);
      rich->SelSuperscript();
    }
    if (c.End == TabAway)
      Press(*rich, VK_TAB);
    else
      Leave();
    const std::string stored = Grid->Cells(RichCol, 3);
    // A raised character needs offsets, so the cell is stored as RTF and checked through its plain
    // text. Without one, the cell stays wide-encoded.
    if (c.Raise) {
      const TRichPlainText now = RichTextRead(stored);
      EXPECT_EQ(now.Text, "{\\rtf1 x2}!");
      EXPECT_EQ(now.Offsets[1], 4);
    } else {
      EXPECT_EQ(stored, EncodeWideCellText("{\\rtf1 x2}!"));
    }
    // OnCellValidateWide is called on Tab only, not on focus loss.
    EXPECT_EQ(asked, c.End == TabAway ? std::vector<std::string>{"{\\rtf1 x2}!"} : std::vector<std::string>{})
        << "asked about the text as edited";
    // Closes the editor so the next case opens afresh.
    Grid->HideInplaceEdit();
  }
}

TEST_F(RichTextCellTest, TypingGrowsTheRowButNotPastTheGrid) {
  Grid->SizeWhileTyping().SetHeight(true);
  Grid->SetRowHeights(1, 20);
  std::vector<int> sized;
  // Records each row whose resize ended.
  Grid->OnEndRowSize = [&](TObject*, int row) { sized.push_back(row); };
  Open(RichCol, 1);
  TProRichEdit* rich = Grid->InplaceRichEdit();
  // Three lines need more than 20 in height, so row 1 grows and is reported once.
  rich->SetText("one\r\ntwo\r\nthree");
  EXPECT_GT(Grid->RowHeights(1), 20);
  EXPECT_EQ(sized, std::vector<int>{1});
  const int grown = Grid->RowHeights(1);
  std::string tall;
  for (int i = 0; i < 40; ++i)
    tall += "line\r\n";
  // Forty lines would pass the client area. The height stays at what it had reached, so the row's
  // bottom stays inside ClientHeight.
  rich->SetText(tall);
  EXPECT_EQ(Grid->RowHeights(1), grown) << "the grid's bottom stops it";
  EXPECT_LE(Grid->CellRect(RichCol, 1).Top + Grid->RowHeights(1), Grid->ClientHeight());
  Leave();
}

} // namespace
