// The memo drop-down: what the edit shows of the lines, what the open memo keeps of its keys, and
// what each way of closing keeps.
#include "DropDownFixture.h"

#include "dropdowns/ProMemoDropDown.h"
#include "platform/ui/Menus.h"

namespace {

// Drives a TProMemoDropDown placed on the fixture's form, through both its edit and its pop-up
// memo. Open() moves the shared test clock on, focuses the control and presses F4. Every test that
// types into the memo calls it first. The tests check what the edit shows of the lines with the
// editor off and on, and which ways of closing keep the lines typed in the open memo. They also
// check which keys get out of the memo to OnKeyDown, and that settings made on the drop-down reach
// the memo it opens.
class MemoDropDownTest : public TDropDownTest {
protected:
  void SetUp() override {
    TDropDownTest::SetUp();
    Memo = new TProMemoDropDown(Form);
    Memo->SetName("MemoEdit");
    Memo->SetParent(Form);
    Memo->SetBounds(40, 80, 120, 21);
    Memo->Font().SetName("DejaVu Sans");
    Form->Show();
  }
  void Open() {
    // Each opening happens 1000 ms of test clock later than anything before it, including a close
    // made by the previous loop case.
    ClockNow.Advance(1000);
    Memo->SetFocus();
    Headless::PressKey(*Memo, VK_F4);
    // A failed ASSERT here returns only from Open(). The calling test goes on, so its later checks
    // still run and report.
    ASSERT_TRUE(Memo->DroppedDown());
  }
  TProMemoDropDown* Memo = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(MemoDropDownTest, EditorOffShowsTheFirstLineWithDotsOrCut) {
  Memo->SetEditorEnabled(false);
  Memo->SetMemoText({"ab", "cd"});
  EXPECT_EQ(Memo->RawText(), "ab...");
  Memo->SetMemoText({"ab"});
  EXPECT_EQ(Memo->RawText(), "ab");
  // Sixty W's are wider than the 120-pixel edit. The shown first line is cut to fewer than 60
  // characters and ends in three dots, while MemoText() still holds both full lines.
  const std::string longLine(60, 'W');
  Memo->SetMemoText({longLine, "x"});
  const std::string shown = Memo->RawText();
  ASSERT_GT(shown.size(), 3u);
  EXPECT_LT(shown.size(), longLine.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(Memo->MemoText(), (Lines{longLine, "x"})) << "the value is not cut";
  Memo->SetEditorEnabled(true);
  Memo->SetMemoText({"ab", "cd"});
  EXPECT_EQ(Memo->RawText(), "ab\r\ncd") << "the editor on shows the whole text";
}

TEST_F(MemoDropDownTest, EscLeavesMemoTextF4AndClickElsewhereKeepTheTypedLines) {
  struct TCase {
    const char* Name;
    bool SetAsLines; // MemoText set as lines rather than through Text
    std::function<void(TProMemoDropDown&)> Close;
    bool Kept;
  };
  // Esc throws away what was typed, whether the value came from SetText or from SetMemoText. F4
  // and a click on Other both keep it.
  const TCase cases[] = {
      {"Esc, value set as Text", false, [](TProMemoDropDown& m) { Headless::PressKey(*m.Memo(), VK_ESCAPE); },
       false},
      {"Esc, value set as lines (mended)", true,
       [](TProMemoDropDown& m) { Headless::PressKey(*m.Memo(), VK_ESCAPE); }, false},
      {"F4", true, [](TProMemoDropDown& m) { Headless::PressKey(*m.Memo(), VK_F4); }, true},
      {"a click elsewhere", true, [this](TProMemoDropDown&) { Headless::Click(*Other); }, true},
  };
  // Each case sets the value again first, so the lines kept by one case do not carry into the
  // next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.SetAsLines)
      Memo->SetMemoText({"one", "two"});
    else
      Memo->SetText("one");
    const Lines before = Memo->MemoText();
    Open();
    // The caret goes to the end, so X lands on the last line and Enter starts a new one. From
    // {one, two}, a kept edit gives {one, twoX, Y}.
    Memo->Memo()->SetSelStart(static_cast<int>(Memo->Memo()->Text().size()));
    Headless::TypeText(*Memo->Memo(), "X");
    Headless::PressKey(*Memo->Memo(), VK_RETURN);
    Headless::TypeText(*Memo->Memo(), "Y");
    EXPECT_TRUE(Memo->DroppedDown()) << "Enter stays in the memo";
    c.Close(*Memo);
    EXPECT_FALSE(Memo->DroppedDown());
    Lines expected = before;
    if (c.Kept) {
      expected.back() += "X";
      expected.push_back("Y");
    }
    EXPECT_EQ(Memo->MemoText(), expected);
    // The closed edit must show exactly the kept lines joined, not the text as it was typed.
    EXPECT_EQ(Memo->RawText(), JoinTextLines(expected)) << "the edit shows it";
  }
}

TEST_F(MemoDropDownTest, OnlyEscF4AndAltKeysLeaveTheMemo) {
  std::vector<std::uint16_t> keys;
  Memo->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
  Memo->SetMemoText({"abc"});
  Open();
  // F4 in Open() went through the edit's OnKeyDown, so the list is emptied before the memo's own
  // keys are counted.
  keys.clear();
  for (std::uint16_t key :
       {std::uint16_t('Q'), std::uint16_t(VK_RETURN), std::uint16_t(VK_DOWN), std::uint16_t(VK_TAB)})
    Headless::PressKey(*Memo->Memo(), key);
  EXPECT_TRUE(keys.empty()) << "typing keys stay in the memo: " << testing::PrintToString(keys);
  EXPECT_TRUE(Memo->DroppedDown());
  // Ctrl+A in the open memo selects the memo's whole text instead of leaving for the edit.
  Headless::PressKey(*Memo->Memo(), 'A', ssCtrl);
  EXPECT_EQ(Memo->Memo()->SelLength(), static_cast<int>(Memo->Memo()->Text().size())) << "Ctrl+A selects all";
  Headless::PressKey(*Memo->Memo(), VK_UP, ssAlt);
  EXPECT_FALSE(Memo->DroppedDown()) << "Alt+Up closes";
}

// All settings are made before the pop-up exists. Tabbing in from Other with AutoDrop on opens it,
// and the memo it shows must carry every one of them.
TEST_F(MemoDropDownTest, AutoDropOpensOnEnteringAndSettingsReachTheMemo) {
  Memo->SetAutoDrop(true);
  Memo->SetMemoReadOnly(true);
  Memo->SetMemoScrollBars(ssVertical);
  Memo->SetMaxLength(7);
  auto* menu = new TPopupMenu(Form);
  Memo->SetMemoPopup(menu);
  Other->SetFocus();
  Headless::PressKey(*Other, VK_TAB);
  ASSERT_TRUE(Memo->DroppedDown()) << "entering opens the pop-up";
  EXPECT_TRUE(Memo->Memo()->ReadOnly());
  EXPECT_EQ(Memo->Memo()->MaxLength(), 7);
  EXPECT_EQ(Memo->Memo()->PopupMenu(), menu);
  EXPECT_TRUE(Memo->Memo()->MultiLineScrollBars());
  // Changed while open: the memo already on screen takes the new setting at once.
  Memo->SetMemoReadOnly(false);
  EXPECT_FALSE(Memo->Memo()->ReadOnly()) << "read-only reaches the open memo";
  int changes = 0;
  // The handler is attached after opening, so only the typing counts: one change per character,
  // two for hi.
  Memo->OnMemoChange = [&](TObject*) { ++changes; };
  Headless::TypeText(*Memo->Memo(), "hi");
  EXPECT_EQ(changes, 2);
  // F4 closes and keeps the text. The memo started empty, so the value becomes the single line hi.
  Headless::PressKey(*Memo->Memo(), VK_F4);
  EXPECT_EQ(Memo->MemoText(), (Lines{"hi"}));
}

} // namespace
