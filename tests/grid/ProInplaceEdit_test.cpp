#include "controls/ProUtilCellText.h"
#include "grid/GridEditBtn.h"
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"

#include "EditGridFixture.h"
#include "platform/TextPositions.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ProInplaceEditTest : public TEditGridTest {
protected:
  ProInplaceEditTest() : TEditGridTest(SmallEditGrid) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    Grid->OnEditingDone = [this](TObject*) { ++Done; };
    Beeps = 0;
    OldSink = SetBeepSink([this](unsigned) { ++Beeps; });
  }
  void TearDown() override {
    SetBeepSink(OldSink);
    TEditGridTest::TearDown();
  }
  int Done = 0;
  int Beeps = 0;
  TBeepSink OldSink;
};

TEST_F(ProInplaceEditTest, TypingFollowsTheKindAndBeepsOnRefusal) {
  Grid->Columns().Items(1)->SetEditor(edNumeric);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  Headless::TypeText(*e, "1a2");
  EXPECT_EQ(e->Text(), "12");
  EXPECT_EQ(Beeps, 1);
}

TEST_F(ProInplaceEditTest, EditLengthIsAWholeIntLimit) {
  Grid->Columns().Items(2)->SetEditLength(40000);
  TProInplaceEdit* e = Open(2, 1);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->LengthLimit(), 40000) << "no 16-bit wrap to a negative 'no limit'";
  EXPECT_EQ(e->MaxLength(), 40000);
  Grid->HideInplaceEdit();
  Grid->Columns().Items(3)->SetEditLength(3);
  e = Open(3, 1);
  ASSERT_TRUE(e);
  Headless::TypeText(*e, "abcd");
  EXPECT_EQ(e->Text(), "abc");
  Headless::PressKey(*e, VK_BACK);
  EXPECT_EQ(e->Text(), "ab") << "Backspace works in a full edit";
}

TEST_F(ProInplaceEditTest, PasteGoesThroughTheKindFilter) {
  Grid->Columns().Items(1)->SetEditor(edNumeric);
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  Clipboard()->SetAsText("1.5");
  e->PasteFromClipboard();
  EXPECT_EQ(e->Text(), "");
  Clipboard()->SetAsText("15\r\n");
  e->PasteFromClipboard();
  EXPECT_EQ(e->Text(), "15");
}

TEST_F(ProInplaceEditTest, FocusLossCommitsAndAnnouncesTheEnd) {
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  Headless::TypeText(*e, "abc");
  Other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "abc");
  EXPECT_EQ(Done, 1);
  EXPECT_FALSE(Grid->EditMode());
}

TEST_F(ProInplaceEditTest, AltBackspaceHeldSkipsTheCommitButAKeyUpElsewhereDoesNotStickIt) {
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  Headless::TypeText(*e, "abc");
  {
    Headless::THeldKeys alt{VK_MENU};
    Headless::KeyDown(*Form, VK_BACK, ssAlt);
    EXPECT_TRUE(e->AltBack());
    Other->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(Done, 0) << "held: no commit";
    EXPECT_NE(Grid->Cells(1, 1), "abc");
    // The key-up goes to the other control.
    Headless::KeyUp(*Form, VK_BACK, ssAlt);
  }
  EXPECT_TRUE(e->AltBack());
  e->SetFocus();
  Application->ProcessMessages();
  Other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(Done, 1) << "the next focus loss commits";
  EXPECT_FALSE(e->AltBack());
}

TEST_F(ProInplaceEditTest, EncodedWideTextIsEditedDecodedAndWrittenBackEncoded) {
  auto click = [this] {
    const TRect r = Grid->CellRect(3, 2);
    Headless::MouseDown(*Grid, {r.Left + 3, r.Top + 3});
    Headless::MouseUp(*Grid, {r.Left + 3, r.Top + 3});
  };
  struct TCase {
    const char* name;
    std::function<void()> end;
    const char* typed; // nullptr: nothing typed
    const char* stored;
  };
  const TCase cases[] = {
      {"Enter", [this] { Headless::PressKey(*Grid->NormalEdit(), VK_RETURN); }, "!", "Grüße €!"},
      {"focus loss", [this] { Leave(); }, "!", "Grüße €!"},
      {"a click on another cell", click, "!", "Grüße €!"},
      {"Esc", [this] { Headless::PressKey(*Grid->NormalEdit(), VK_ESCAPE); }, "!", "Grüße €"},
      {"Enter, nothing typed", [this] { Headless::PressKey(*Grid->NormalEdit(), VK_RETURN); }, nullptr,
       "Grüße €"},
      {"a click, nothing typed", click, nullptr, "Grüße €"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid->SetCells(1, 1, EncodeWideCellText("Grüße €"));
    Grid->SetModified(false);
    TProInplaceEdit* e = Open(1, 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Text(), "Grüße €") << "shown decoded, without the marker";
    if (c.typed) {
      e->SetSelStart(7);
      e->SetSelLength(0);
      Headless::TypeText(*e, c.typed);
      EXPECT_EQ(e->Text(), "Grüße €!");
    }
    c.end();
    Application->ProcessMessages();
    EXPECT_EQ(Grid->Cells(1, 1), EncodeWideCellText(c.stored)) << "stored encoded, as before";
    EXPECT_EQ(Grid->Modified(), c.typed && std::string(c.stored) != "Grüße €");
    Grid->HideInplaceEdit();
  }
}

TEST_F(ProInplaceEditTest, TheWideTwinSeesTheEditedText) {
  std::vector<std::string> wideAsked;
  Grid->OnCellValidateWide = [&](TObject*, int, int, std::string& Value, bool& Valid) {
    wideAsked.push_back(Value);
    Valid = Value != "nein";
  };
  Grid->SetCells(1, 1, EncodeWideCellText("Grüße"));
  Open(1, 1);
  EXPECT_TRUE(Grid->ValidateCellWide("Grüße")) << "unchanged: not validated";
  EXPECT_TRUE(wideAsked.empty());
  Open(1, 1);
  EXPECT_FALSE(Grid->ValidateCellWide("nein"));
  EXPECT_EQ(Grid->Cells(1, 1), EncodeWideCellText("Grüße")) << "refused: the old text, encoded";
  EXPECT_TRUE(Grid->ValidateCellWide("Grüß Gott"));
  EXPECT_EQ(Grid->Cells(1, 1), EncodeWideCellText("Grüß Gott"));
  EXPECT_EQ(wideAsked, (std::vector<std::string>{"nein", "Grüß Gott"}));
}

} // namespace

namespace {

TEST_F(ProInplaceEditTest, ARightJustifiedCellIsEditedRightAligned) {
  Grid->Columns().Items(3)->SetAlignment(taRightJustify);
  TProInplaceEdit* e = Open(3, 1);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->VAlign());
  EXPECT_EQ(e->Alignment(), taRightJustify);
  Grid->HideInplaceEdit();
  e = Open(1, 1);
  EXPECT_FALSE(e->VAlign()) << "set anew for every cell";
}

} // namespace

namespace {

// F2 then Esc leaves a cell as it was, whatever the editor can show of it: a line break in a
// single-line number cell, letters in a number cell, tags, and a cell whose shown text a display
// handler makes included; nothing counts as modified, also where the program marks the grid
// modified whenever the edit's text changes (Esc shows the old text again, which is such a change).
TEST_F(ProInplaceEditTest, EscKeepsACellTheEditorCannotShowWhole) {
  const struct {
    TEditorType Kind;
    const char* Text;
    bool Shown = false; // a display handler shows the text in brackets
  } cases[] = {{edNormal, "a\nb"},          {edNumeric, "\n"},       {edNumeric, "1\n2"},
               {edPositiveNumeric, "a\nb"}, {edFloat, "1.5\n"},      {edNumeric, "12"},
               {edNumeric, "abc"},          {edNormal, "<b>x</b>"},  {edNormal, "<b>a\nb</b>"},
               {edNormal, "a", true},       {edNormal, "a\nb", true}};
  for (const auto& c : cases)
    for (const bool marks : {false, true}) {
      SCOPED_TRACE(std::string(EnumName(c.Kind)) + " " + c.Text + (c.Shown ? ", shown in brackets" : "") +
                   (marks ? ", the program marks changes" : ""));
      Grid->Columns().Items(1)->SetEditor(c.Kind);
      Grid->OnGetDisplText = nullptr;
      if (c.Shown)
        Grid->OnGetDisplText = [](TObject*, int, int, std::string& Value) { Value = "[" + Value + "]"; };
      Grid->OnEditChange = nullptr;
      if (marks)
        Grid->OnEditChange = [this](TObject*, int, int, const std::string&) { Grid->SetModified(true); };
      Grid->SetCells(1, 1, c.Text);
      Grid->SetModified(false);
      Grid->SetFocus();
      Grid->GotoCell(1, 1);
      Headless::PressKey(*Grid, VK_F2);
      Application->ProcessMessages();
      TProInplaceEdit* e = Grid->NormalEdit();
      ASSERT_TRUE(e && e->Visible());
      Headless::PressKey(*e, VK_ESCAPE);
      Application->ProcessMessages();
      Grid->HideInplaceEdit();
      EXPECT_EQ(Grid->GridCells(1, 1), c.Text);
      EXPECT_FALSE(Grid->Modified());
    }
  Grid->OnGetDisplText = nullptr;
  Grid->OnEditChange = nullptr;
}

} // namespace

namespace {

// A key that leaves the cell without the user having changed its text leaves the cell as it was,
// also what the editor cannot show whole: line breaks (shown as CR LF) and tags (left out), and a
// cell that shows as the one edited just before shows although it holds another text. Alt+Down in
// a text editor goes to the next row as Down does.
TEST_F(ProInplaceEditTest, LeavingAnUntouchedEditKeepsTheCell) {
  const struct {
    TEditorType Kind;
    const char* Text;
    std::uint16_t Key;
    TShiftState Shift;
    int Row;                      // the current row after the key
    const char* Before = nullptr; // a cell of the row below, opened and left by Enter just before
  } cases[] = {{edNormal, "a b", VK_RETURN, 0, 1, "a\nb"},
               {edNormal, "a\nb", VK_RETURN, 0, 1, "a b"},
               {edNormal, "x", VK_RETURN, 0, 1, "<b>x</b>"},
               {edNormal, "<b>x</b>", VK_RETURN, 0, 1, "x"},
               {edNumeric, "1\n2", VK_DOWN, ssAlt, 2},
               {edNumeric, "1\n2", VK_DOWN, 0, 2},
               {edNumeric, "1\n2", VK_RETURN, 0, 1},
               {edNumeric, "1\n2", VK_UP, ssAlt, 1},
               {edNormal, "a\nb", VK_DOWN, ssAlt, 2},
               {edFloat, "1.5\n", VK_DOWN, ssAlt, 2},
               {edUpperCase, "\n", VK_RETURN, 0, 1},
               {edNormal, "<b>x</b>", VK_DOWN, ssAlt, 2},
               {edNormal, "<b>x</b>", VK_RETURN, 0, 1},
               {edNormal, "plain", VK_DOWN, ssAlt, 2},
               // Alt+Down in each of the other kinds the text editor serves.
               {edPositiveNumeric, "1\n2", VK_DOWN, ssAlt, 2},
               {edPositiveFloat, "1\n2", VK_DOWN, ssAlt, 2},
               {edCapital, "a\nb", VK_DOWN, ssAlt, 2},
               {edMixedCase, "a\nb", VK_DOWN, ssAlt, 2},
               {edPassword, "a\nb", VK_DOWN, ssAlt, 2},
               {edLowerCase, "A\nB", VK_DOWN, ssAlt, 2},
               {edUpperCase, "a\nb", VK_DOWN, ssAlt, 2},
               {edValidChars, "a\nb", VK_DOWN, ssAlt, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.Kind)) + " \"" + c.Text + "\" key " + std::to_string(c.Key) +
                 (c.Shift & ssAlt ? " with Alt" : ""));
    Grid->Columns().Items(1)->SetEditor(c.Kind);
    Grid->SetCells(1, 1, c.Text);
    if (c.Before) {
      Grid->SetCells(1, 2, c.Before);
      TProInplaceEdit* before = Open(1, 2);
      ASSERT_TRUE(before);
      Headless::PressKey(*before, VK_RETURN);
      Application->ProcessMessages();
      EXPECT_EQ(Grid->Cells(1, 2), c.Before);
    }
    TProInplaceEdit* e = Open(1, 1);
    ASSERT_TRUE(e);
    // The caret on the last line, where Down leaves the cell.
    e->SetSelStart(CharCount(e->Text()));
    e->SetSelLength(0);
    Headless::PressKey(*e, c.Key, c.Shift);
    Application->ProcessMessages();
    EXPECT_EQ(Grid->Row(), c.Row);
    Grid->HideInplaceEdit();
    Leave();
    EXPECT_EQ(Grid->Cells(1, 1), c.Text);
    if (c.Before) {
      EXPECT_EQ(Grid->Cells(1, 2), c.Before);
    }
  }
}

// The text editor's knowledge of the cell it loaded speaks for that cell alone: left untouched on
// "<b>x</b>" (it showed "x"), it does not make "x" pasted into the edit-button editor of the row
// above the text of the cell below.
TEST_F(ProInplaceEditTest, AnUntouchedEditSpeaksForItsOwnCellOnly) {
  Grid->OnGetEditorType = [](TObject*, int, int ARow, TEditorType& AEditor) {
    if (ARow == 1) AEditor = edEditBtn;
  };
  Grid->SetCells(1, 1, "old");
  Grid->SetCells(1, 2, "<b>x</b>");
  TProInplaceEdit* e = Open(1, 2);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->Text(), "x");
  Headless::PressKey(*e, VK_RETURN);
  Application->ProcessMessages();
  ASSERT_EQ(Grid->Cells(1, 2), "<b>x</b>");
  Grid->GotoCell(1, 1);
  Headless::PressKey(*Grid, VK_F2);
  Application->ProcessMessages();
  TGridEditBtn* button = Grid->EditBtn();
  ASSERT_TRUE(button && button->Visible());
  Clipboard()->SetAsText("x");
  Headless::PressKey(*button, 'A', ssCtrl);
  Headless::PressKey(*button, 'V', ssCtrl);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "x") << "the paste is in the cell at once";
  Headless::PressKey(*button, VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Cells(1, 1), "x");
  EXPECT_EQ(Grid->Cells(1, 2), "<b>x</b>");
  Grid->OnGetEditorType = nullptr;
}

// An edit begins with the cell as it is, also when the editor of an earlier edit of the same cell
// still shows (its focus went to the grid) and the program changed the cell since.
TEST_F(ProInplaceEditTest, ANewEditShowsTheCellAsItIsNow) {
  Grid->SetCells(1, 1, "");
  TProInplaceEdit* e = Open(1, 1);
  ASSERT_TRUE(e);
  Grid->SetFocus();
  Application->ProcessMessages();
  Grid->SetCells(1, 1, "6@");
  Headless::PressKey(*Grid, VK_F2);
  Application->ProcessMessages();
  ASSERT_TRUE(e->Visible());
  EXPECT_EQ(e->Text(), "6@");
  Headless::PressKey(*e, VK_DOWN, ssAlt);
  Application->ProcessMessages();
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(Grid->Cells(1, 1), "6@");
}

} // namespace
