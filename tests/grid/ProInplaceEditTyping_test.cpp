// The text editor while typing: look-up completion, clipboard events, double click, the row and
// column following the text, line breaks with LineFeedOnEnter and a filled mask moving on.
#include "grid/LookupCompletion.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"

#include "EditGridFixture.h"
#include "platform/StringList.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "Zürich" is
// 7 bytes but 6 characters.
int Chars(const std::string& s) {
  int n = 0;
  for (char c : s)
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(LookupCompletion, FirstItemStartingWithTheTypedPartCompletes) {
  TStringList items;
  items.Assign(std::vector<std::string>{"Berlin", "Bern", "bordeaux", "Zürich", "\xF0\x9F\x98\x80 smile"});
  struct TCase {
    const char* text;
    int caret;
    bool caseSensitive;
    const char* completed; // nullptr: no completion
    int index;
  };
  // The first item in list order whose start matches the text up to the caret completes it, and
  // what was typed keeps its case; the case-sensitive "Bo" finds nothing because "bordeaux" starts
  // in lower case.
  const TCase cases[] = {
      {"Ber", 3, false, "Berlin", 0},
      {"bern", 4, false, "bern", 1}, // what was typed keeps its case
      {"bo", 2, true, "bordeaux", 2},
      {"Bo", 2, true, nullptr, -1},
      {"zü", 2, false, "zürich", 3}, // letters beyond ASCII by the locale's case
      {"\xF0\x9F\x98\x80", 1, false, "\xF0\x9F\x98\x80 smile", 4}, // one character past U+FFFF
      {"Bex", 2, false, "Berlin", 0},                              // only the text up to the caret counts
      {"", 0, false, nullptr, -1},
      {"Q", 1, false, nullptr, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = CompleteFromItems(items, c.text, c.caret, c.caseSensitive);
    ASSERT_EQ(r.has_value(), c.completed != nullptr);
    if (!r) continue;
    EXPECT_EQ(r->Text, c.completed);
    EXPECT_EQ(r->Index, c.index);
    EXPECT_EQ(r->SelStart, c.caret);
    // The selection runs from the caret to the end of the completed text, in characters: "Ber"
    // with the caret at 3 gives SelStart 3 and SelLength 3, ending at 6, the length of "Berlin".
    EXPECT_EQ(r->SelStart + r->SelLength, Chars(c.completed));
  }
}

class ProInplaceEditTyping : public TEditGridTest {};

TEST_F(ProInplaceEditTyping, LookupCompletesTypingAndBackspaceStopsIt) {
  Grid->SetLookup(true);
  Grid->LookupItems().Assign(std::vector<std::string>{"Apple", "Apricot"});
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  e->SetText("");
  Headless::TypeText(*e, "a");
  EXPECT_EQ(e->Text(), "apple");
  EXPECT_EQ(e->SelStart(), 1);
  EXPECT_EQ(e->SelLength(), 4) << "the completed part is selected";
  // Typing "p" replaces the selected "pple" and completes "apple" again; "r" then gives "apr",
  // which completes "apricot" with "icot" selected.
  Headless::TypeText(*e, "pr");
  EXPECT_EQ(e->Text(), "apricot");
  EXPECT_EQ(e->SelLength(), 4);
  // Backspace deletes the selected "icot", and the remaining "apr" is not completed again.
  Headless::PressKey(*e, VK_BACK);
  EXPECT_EQ(e->Text(), "apr") << "no completion after Backspace";
  Headless::PressKey(*e, VK_RETURN);
  EXPECT_EQ(Grid->Cells(1, 1), "apr");
}

TEST_F(ProInplaceEditTyping, LookupIsOffWithoutTheSwitchAndHistoryRemembersTexts) {
  Grid->LookupItems().Assign(std::vector<std::string>{"Apple"});
  TProInplaceEdit* e = Open(1, 1);
  e->SetText("");
  Headless::TypeText(*e, "a");
  EXPECT_EQ(e->Text(), "a");
  Grid->SetLookup(true);
  Grid->SetLookupHistory(true);
  e->SetText("");
  Headless::TypeText(*e, "Kiwi");
  // Moving the focus to another control commits the edit; with LookupHistory on, the committed
  // text is added to the list after "Apple", at index 1.
  Other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "Kiwi");
  EXPECT_EQ(Grid->LookupItems().IndexOf("Kiwi"), 1);
  e = Open(2, 1);
  e->SetText("");
  Headless::TypeText(*e, "k");
  EXPECT_EQ(e->Text(), "kiwi") << "the remembered text completes the next edit";
}

TEST_F(ProInplaceEditTyping, ClipboardEventsMayRefuse) {
  Grid->SetCells(1, 1, "hello");
  std::vector<std::string> log;
  bool allow = true;
  Grid->OnClipboardCopy = [&](TObject* Sender, const std::string& Value, bool& Allow) {
    EXPECT_EQ(Sender, Grid->NormalEdit());
    log.push_back("copy " + Value);
    Allow = allow;
  };
  Grid->OnClipboardCut = [&](TObject*, const std::string& Value, bool& Allow) {
    log.push_back("cut " + Value);
    Allow = allow;
  };
  TProInplaceEdit* e = Open(1, 1);
  Clipboard()->SetAsText("before");
  e->SetSelStart(0);
  e->SetSelLength(2);
  // While the handlers refuse, neither the clipboard nor the editor's text changes, but each
  // refused action is still reported with the selected text.
  allow = false;
  e->CopyToClipboard();
  e->CutToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "before");
  EXPECT_EQ(e->Text(), "hello");
  allow = true;
  e->CopyToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "he");
  e->SetSelStart(3);
  e->SetSelLength(2);
  e->CutToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "lo");
  EXPECT_EQ(e->Text(), "hel");
  EXPECT_EQ(log, (std::vector<std::string>{"copy he", "cut he", "copy he", "cut lo"}))
      << "a cut fires its own event only";
}

TEST_F(ProInplaceEditTyping, DoubleClickInTheEditorReportsTheCell) {
  std::vector<TGridCoord> clicks;
  Grid->OnDblClickCell = [&](TObject* Sender, int ARow, int ACol) {
    EXPECT_EQ(Sender, Grid);
    // The handler receives the row before the column; it stores them as column then row, and the
    // sender is the grid, not its editor.
    clicks.push_back({ACol, ARow});
  };
  TProInplaceEdit* e = Open(2, 3);
  ASSERT_TRUE(e);
  Headless::DoubleClick(*e, {4, 4});
  EXPECT_EQ(clicks, (std::vector<TGridCoord>{{2, 3}}));
}

TEST_F(ProInplaceEditTyping, TheColumnGrowsWithTheTextAndNeverShrinks) {
  Grid->SizeWhileTyping().SetWidth(true);
  const int before = Grid->ColWidths(1);
  TProInplaceEdit* e = Open(1, 1);
  e->SetText("");
  Headless::TypeText(*e, "a much longer text than the column holds");
  const int grown = Grid->ColWidths(1);
  EXPECT_GT(grown, before);
  EXPECT_EQ(Grid->Cells(1, 1), "a much longer text than the column holds") << "the cell follows the typing";
  Headless::PressKey(*e, VK_BACK);
  // Backspace makes the text shorter but leaves the grown width as it was.
  EXPECT_EQ(Grid->ColWidths(1), grown);
  Grid->SizeWhileTyping().SetWidth(false);
  e = Open(2, 1);
  Headless::TypeText(*e, "a much longer text than the column holds");
  // Column 2 is compared with column 1's starting width, which relies on both columns starting
  // equally wide.
  EXPECT_EQ(Grid->ColWidths(2), before);
}

TEST_F(ProInplaceEditTyping, AWrappingRowGrowsWhileTyping) {
  Grid->SetWordWrap(true);
  Grid->SizeWhileTyping().SetHeight(true);
  std::vector<int> sized;
  Grid->OnEndRowSize = [&](TObject*, int ARow) { sized.push_back(ARow); };
  const std::string text = "words that wrap over several lines of this narrow column";
  TProInplaceEdit* e = Open(1, 2);
  e->SetText("");
  Headless::TypeText(*e, text);
  const int typed = Grid->RowHeights(2);
  ASSERT_FALSE(sized.empty());
  EXPECT_EQ(sized.back(), 2);
  EXPECT_EQ(Grid->Cells(1, 2), text) << "measured with the typed text, which the cell follows";
  Headless::PressKey(*e, VK_RETURN);
  // The row is forced to 5 pixels and sized again from the committed text; the result must match
  // the height reached while typing.
  Grid->SetRowHeights(2, 5);
  Grid->AutoSizeRow(2, 0);
  EXPECT_EQ(typed, Grid->RowHeights(2)) << "the height the committed text gets";
}

TEST_F(ProInplaceEditTyping, LineFeedOnEnterSwapsEnterAndCtrlEnter) {
  Grid->Navigation().SetLineFeedOnEnter(true);
  Grid->SetWordWrap(true);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  e->SetText("");
  Headless::TypeText(*e, "ab");
  Headless::PressKey(*e, VK_RETURN);
  Headless::TypeText(*e, "cd");
  EXPECT_TRUE(e->Visible()) << "Enter breaks the line";
  EXPECT_EQ(Cell(), (TGridCoord{1, 1}));
  Headless::PressKey(*e, VK_RETURN, ssCtrl);
  Application->ProcessMessages();
  EXPECT_FALSE(Grid->NormalEdit()->Visible()) << "Ctrl+Enter ends the edit";
  const std::string text = Grid->Cells(1, 1);
  // The line break may come out as either CR LF or LF; both forms are accepted.
  EXPECT_TRUE(text == "ab\r\ncd" || text == "ab\ncd") << text;
}

TEST_F(ProInplaceEditTyping, WithoutLineFeedOnEnterEnterEndsTheEdit) {
  TProInplaceEdit* e = Open(1, 1);
  e->SetText("");
  Headless::TypeText(*e, "ab");
  Headless::PressKey(*e, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_FALSE(Grid->NormalEdit()->Visible());
  EXPECT_EQ(Grid->Cells(1, 1), "ab");
}

// A pasted text keeps its line breaks only in an editor of several lines; one line takes blanks.
// One closing line break of any kind is dropped (a line copied on Linux ends in LF, on Windows in
// CR LF), and CR LF is one break: one blank. Pasted over a selection it replaces it and stays
// selected, counted in characters as the user sees them.
TEST_F(ProInplaceEditTyping, APasteIntoOneLineTurnsBreaksAndTabsIntoBlanks) {
  struct TCase {
    const char* Name;
    bool Lines;
    std::string Pasted, Cell;
    std::string Before = "";                    // the cell's text before the paste
    int SelStart = 0, SelLength = 0;            // and its selection, in characters
    // SelStartAfter left at -1 skips the selection checks for that case.
    int SelStartAfter = -1, SelLengthAfter = 0; // -1: the caret after the pasted text, unchecked
  };
  // In the last case "ab" has its first letter selected and a letter of two bytes pasted over it:
  // the result is "éb", and the selection is 0 and 1 in characters, although the letter takes 2
  // bytes.
  const TCase cases[] = {
      {"LF at the end", false, "Z\xC3\xA4hler\n", "Z\xC3\xA4hler"},
      {"CR LF at the end", false, "Z\xC3\xA4hler\r\n", "Z\xC3\xA4hler"},
      {"CR at the end", false, "Z\xC3\xA4hler\r", "Z\xC3\xA4hler"},
      {"only one closing break is dropped", false, "a\n\n", "a "},
      {"LF inside", false, "a\nb", "a b"},
      {"CR LF inside", false, "a\r\nb", "a b"},
      {"CR inside", false, "a\rb", "a b"},
      {"TAB", false, "a\tb", "a b"},
      {"a TAB at the end stays a blank", false, "a\t", "a "},
      {"several lines, the last one closed", false, "Line1\nLine2\tTab\r\n", "Line1 Line2 Tab"},
      {"an editor of lines keeps them", true, "Line1\r\nLine2", "Line1\r\nLine2"},
      {"an editor of lines drops the closing break of one line", true, "Line1\n", "Line1"},
      {"an editor of lines keeps the closing break of several", true, "Line1\r\nLine2\r\n",
       "Line1\r\nLine2\r\n"},
      {"a letter of two bytes over a selected one", false, "\xC3\xA9",
       "\xC3\xA9"
       "b",
       "ab", 0, 1, 0, 1},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Name);
    Grid->SetMultilineCells(t.Lines);
    Grid->SetCells(1, 1, t.Before);
    TProInplaceEdit* e = Open(1, 1);
    ASSERT_TRUE(e);
    e->SetText(t.Before);
    e->SetSelStart(t.SelStart);
    e->SetSelLength(t.SelLength);
    Clipboard()->SetAsText(t.Pasted);
    EXPECT_TRUE(Headless::PressKey(*e, 'V', ssCtrl));
    if (t.SelStartAfter >= 0) {
      EXPECT_EQ(e->SelStart(), t.SelStartAfter);
      EXPECT_EQ(e->SelLength(), t.SelLengthAfter);
      EXPECT_EQ(e->SelText(), t.Pasted) << "what was pasted is selected";
    }
    // The cell is read after Leave, so what is checked is the text the editor commits, not the
    // editor's own text.
    Leave();
    EXPECT_EQ(Grid->Cells(1, 1), t.Cell);
  }
}

TEST_F(ProInplaceEditTyping, AFilledMaskMovesOnWithAdvanceAuto) {
  Grid->Columns().Items(1)->SetEditMask("99-99;1;_");
  Grid->Navigation().SetAdvanceAuto(true);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  // The mask takes four digits; three leave it unfilled, and the fourth fills it, which moves the
  // grid to the next column and commits "12-34".
  Headless::TypeText(*e, "123");
  EXPECT_EQ(Cell(), (TGridCoord{1, 1})) << "not yet full";
  Headless::TypeText(*e, "4");
  Application->ProcessMessages();
  EXPECT_EQ(Cell(), (TGridCoord{2, 1}));
  EXPECT_EQ(Grid->Cells(1, 1), "12-34");
  Grid->Navigation().SetAdvanceAuto(false);
  e = Open(1, 2);
  Headless::TypeText(*e, "1234");
  EXPECT_EQ(Cell(), (TGridCoord{1, 2})) << "without AdvanceAuto the edit stays";
}

} // namespace

TEST_F(ProInplaceEditTyping, EditingKeysLeaveNoControlCharacterInTheCell) {
  // Delete comes with the text DEL from the driver, as from an X server.
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  e->SetText("abc");
  e->SetSelStart(1);
  e->SetSelLength(0);
  Headless::PressKey(*e, VK_DELETE);
  EXPECT_EQ(e->Text(), "ac") << "Delete removes the character after the caret";
  struct TKey {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
  };
  // Each key is pressed once in an open editor at 2,2 and once on the grid itself at 3,3 with no
  // editor open.
  const TKey keys[] = {{"Delete", VK_DELETE, 0},
                       {"Ctrl+B", 'B', ssCtrl},
                       {"Ctrl+K", 'K', ssCtrl},
                       {"Ctrl+Q", 'Q', ssCtrl},
                       {"Escape", VK_ESCAPE, 0}};
  for (const TKey& k : keys) {
    SCOPED_TRACE(k.Name);
    // Pressed in the open editor, and on the grid itself with no editor open.
    e = Open(2, 2);
    ASSERT_TRUE(e);
    e->SetText("xy");
    e->SetSelStart(2);
    Headless::PressKey(*e, k.Key, k.Shift);
    // If the key left the editor open, Enter commits it, so anything the key inserted reaches the
    // cell and is checked.
    if (e->Visible()) Headless::PressKey(*e, VK_RETURN);
    Grid->HideInplaceEdit();
    Grid->SetFocus();
    Grid->GotoCell(3, 3);
    Grid->SetCells(3, 3, "z");
    Headless::PressKey(*Grid, k.Key, k.Shift);
    if (Grid->NormalEdit() && Grid->NormalEdit()->Visible())
      Headless::PressKey(*Grid->NormalEdit(), VK_RETURN);
    // Every byte of both cells must be 32 or more and not 127; bytes of UTF-8 letters beyond ASCII
    // pass because they are 128 or more.
    for (const auto& [col, row] : {std::pair{2, 2}, std::pair{3, 3}})
      for (char c : Grid->Cells(col, row))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127)
            << "cell " << col << "," << row << " holds character " << int{static_cast<unsigned char>(c)};
  }
  // The platform drops DEL and Ctrl characters before the grid sees them; the grid's own filter
  // is met by a character message sent to it, with and without range selection and editing.
  for (const bool range : {false, true})
    for (const WPARAM ch : {WPARAM{127}, WPARAM{2}, WPARAM{31}}) {
      SCOPED_TRACE(std::to_string(ch) + (range ? " range select and edit" : ""));
      Grid->MouseActions().SetRangeSelectAndEdit(range);
      Grid->HideInplaceEdit();
      Grid->SetFocus();
      Grid->GotoCell(3, 3);
      Grid->SetCells(3, 3, "z");
      // 127 is DEL, and 2 and 31 lie in the ASCII control range below 32; sent straight to the
      // grid, none of them may open an editor or change the cell's "z".
      Grid->Perform(WM_CHAR, ch, 0);
      Application->ProcessMessages();
      EXPECT_FALSE(Grid->NormalEdit() && Grid->NormalEdit()->Visible()) << "no editor opened";
      EXPECT_EQ(Grid->Cells(3, 3), "z");
    }
}
