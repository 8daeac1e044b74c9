// The drop-down edit itself: its size and button, the text rectangle, the label's places, the
// keys with the editor off, the pop-up keys and the version.
#include "DropDownFixture.h"
#include "support/WideCharacters.h"

namespace {

class DropDownEditTest : public TDropDownTest {};

TEST_F(DropDownEditTest, ANewOneIs200By21WithA17PixelButtonAndVersion1214) {
  auto* fresh = new TListDropDown(Form);
  fresh->SetParent(Form);
  EXPECT_EQ(fresh->Width(), 200);
  EXPECT_EQ(fresh->Height(), 21);
  EXPECT_EQ(fresh->DropDownButtonWidth(), 17);
  ASSERT_NE(fresh->Button(), nullptr);
  EXPECT_EQ(fresh->Button()->Width(), 17);
  EXPECT_EQ(fresh->Button()->Button()->Width(), 17) << "the inner button fills the edit button";
  EXPECT_EQ(fresh->Version(), "1.2.1.4");
  // SetVersion is accepted without error, but the version read back does not change.
  fresh->SetVersion("9.9.9.9");
  EXPECT_EQ(fresh->Version(), "1.2.1.4") << "writing the version does nothing";
  EXPECT_EQ(fresh->GetComponentStyle(), tsOffice2007Luna);
  EXPECT_EQ(fresh->LabelMargin(), 4);
  // The edit button keeps its width whatever width it is asked for.
  fresh->Button()->SetBounds(0, 0, 40, 17);
  EXPECT_EQ(fresh->Button()->Width(), 17);
}

// A drop-down whose height cannot grow past 21 pixels (as under a height constraint).
class TLowDropDown : public TListDropDown {
public:
  using TListDropDown::TListDropDown;
  // Counts UpdateButtonLayout calls, so the test can check that layout runs only a bounded number
  // of times.
  int Layouts = 0;
  // Caps every requested height at 21 before the base SetBounds runs, so a font that needs more
  // height cannot raise this edit.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    TListDropDown::SetBounds(ALeft, ATop, AWidth, std::min(AHeight, 21));
  }
  void UpdateButtonLayout() override {
    ++Layouts;
    TListDropDown::UpdateButtonLayout();
  }
};

TEST_F(DropDownEditTest, ALargeFontRaisesTheHeightOnceAndAFixedHeightStillLaysOut) {
  Edit->Font().SetHeight(-30);
  Edit->SetHeight(22); // the first resize
  const int raised = Edit->Height();
  EXPECT_GT(raised, 30);
  Edit->SetHeight(raised);
  EXPECT_EQ(Edit->Height(), raised) << "no second raise";
  // Mended: where the height cannot grow, it lays out once at the height there is.
  auto* low = new TLowDropDown(Form);
  low->SetParent(Form);
  low->Font().SetHeight(-30);
  low->Layouts = 0;
  low->SetBounds(0, 200, 150, 20);
  EXPECT_EQ(low->Height(), 21) << "as high as it can be";
  // At most three layouts: the edit does not keep trying to grow a height that is capped.
  EXPECT_LE(low->Layouts, 3);
  // 150 - 4 for the single border - 17 for the button - 3 = 126.
  EXPECT_EQ(low->EditRect().Right, 150 - 4 - 17 - 3);
  // The button fills the 21-pixel height minus the 4 border pixels.
  EXPECT_EQ(low->Button()->Height(), 21 - 4);
}

// With bsNone, the text rectangle starts at (2, 3) in a 200-wide client area. With bsSingle, it
// starts at (1, 1) and the client area is 196 wide. Either way, Right is the client width minus
// 20.
TEST_F(DropDownEditTest, TextRectangleByBorderStyle) {
  struct TCase {
    TBorderStyle Border;
    TPoint TopLeft;
    int ClientWidth;
  } cases[] = {{bsNone, {2, 3}, 200}, {bsSingle, {1, 1}, 196}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Border);
    Edit->SetBorderStyle(c.Border);
    // SetEditRect recomputes the text rectangle for the border style set just before it.
    Edit->SetEditRect();
    EXPECT_EQ(Edit->EditRect().Left, c.TopLeft.X);
    EXPECT_EQ(Edit->EditRect().Top, c.TopLeft.Y);
    EXPECT_EQ(Edit->EditRect().Right, c.ClientWidth - 17 - 3);
  }
}

TEST_F(DropDownEditTest, TheLabelStandsInEachOfItsFifteenPlaces) {
  Edit->SetBounds(100, 100, 200, 21);
  Edit->SetLabelCaption("Name");
  TLabel* label = Edit->Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), Form);
  // W is the label's width and M is the label margin of 4. L, T, Wd and H are the edit's bounds.
  // For lpLeftTop, the label's left is 100 - W - 4.
  const int LW = label->Width(), LH = label->Height(), W = LW, M = 4, L = 100, T = 100, Wd = 200, H = 21;
  struct TCase {
    TLabelPosition Position;
    int Left, Top;
  } cases[] = {
      {lpLeftTop, L - W - M, T},
      {lpLeftCenter, L - W - M, T + (H - LH) / 2},
      {lpLeftBottom, L - W - M, T + H - LH},
      {lpTopLeft, L, T - LH - M},
      {lpBottomLeft, L, T + H + M},
      {lpLeftTopLeft, L - M, T},
      {lpLeftCenterLeft, L - M, T + (H - LH) / 2},
      {lpLeftBottomLeft, L - M, T + H - LH},
      {lpTopCenter, L + (Wd - LW) / 2, T - LH - M},
      {lpBottomCenter, L + (Wd - LW) / 2, T + H + M},
      {lpRightTop, L + Wd + M, T},
      {lpRightCenter, L + Wd + M, T + (H - LH) / 2},
      {lpRighBottom, L + Wd + M, T + H - LH},
      {lpTopRight, L + Wd - LW, T - LH - M},
      {lpBottomRight, L + Wd - LW, T + H + M},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    Edit->SetLabelPosition(c.Position);
    EXPECT_EQ(label->Left(), c.Left);
    EXPECT_EQ(label->Top(), c.Top);
  }
  // It follows the edit and its clicks reach the edit's events.
  Edit->SetLabelPosition(lpLeftTop);
  // With lpLeftTop, the label's top follows the edit's top when the edit moves to 60.
  Edit->SetBounds(150, 60, 200, 21);
  EXPECT_EQ(label->Top(), 60);
  int clicks = 0;
  Edit->OnLabelClick = [&](TObject*) { ++clicks; };
  Form->Show();
  Headless::Click(*label);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DropDownEditTest, WithTheEditorOffKeysDriveOnlyThePopup) {
  ShowForm();
  Edit->SetText("beta");
  // With the editor off, letters and Backspace leave the text alone. F4 toggles the pop-up, and
  // closing with F4 or Enter takes the list's choice, while Esc keeps the old text.
  Edit->SetEditorEnabled(false);
  Headless::PressKey(*Edit, 'Q');
  EXPECT_EQ(Edit->Text(), "beta") << "letters change nothing";
  Headless::PressKey(*Edit, VK_BACK);
  EXPECT_EQ(Edit->Text(), "beta");
  Headless::PressKey(*Edit, VK_F4);
  EXPECT_TRUE(Open()) << "F4 opens";
  // In the fixture's list, index 0 reads "alpha", 1 reads "beta" and 2 reads "gamma", as the text
  // checks here and below show.
  Edit->List()->SetItemIndex(0);
  Headless::PressKey(*Edit, VK_F4);
  EXPECT_FALSE(Open()) << "F4 closes, keeping";
  EXPECT_EQ(Edit->Text(), "alpha");
  ClockNow.Advance(1000);
  Headless::PressKey(*Edit, VK_F4);
  Edit->List()->SetItemIndex(2);
  Headless::PressKey(*Edit, VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->Text(), "gamma") << "Enter keeps";
  Edit->SetText("beta");
  ClockNow.Advance(1000);
  Headless::PressKey(*Edit, VK_F4);
  Edit->List()->SetItemIndex(0);
  Headless::PressKey(*Edit, VK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->Text(), "beta") << "Esc cancels";
}

TEST_F(DropDownEditTest, AltDownOpensAndAltUpClosesKeeping) {
  ShowForm();
  // The optional stays empty until OnDropUp fires, so comparing it with false also proves the
  // event fired.
  std::optional<bool> cancelled;
  Edit->OnDropUp = [&](TObject*, bool c) { cancelled = c; };
  Headless::PressKey(*Edit, VK_DOWN, ssAlt);
  ASSERT_TRUE(Open());
  Edit->List()->SetItemIndex(1);
  // Alt+Up is sent to the list, which has the keyboard while the pop-up is open, and closes it
  // keeping item 1.
  Headless::PressKey(*Edit->List(), VK_UP, ssAlt);
  EXPECT_FALSE(Open());
  EXPECT_EQ(cancelled, std::optional<bool>(false));
  EXPECT_EQ(Edit->Text(), "beta");
  // A key handed on by a host toggles it the same way.
  ClockNow.Advance(1000);
  // HostKeyDown takes the same key and shift state a host passes on, and toggles the pop-up like a
  // real key press.
  Edit->HostKeyDown(VK_DOWN, ssAlt);
  EXPECT_TRUE(Open());
  Edit->HostKeyDown(VK_UP, ssAlt);
  EXPECT_FALSE(Open());
}

TEST_F(DropDownEditTest, AssignCopiesTheDropDownSettingsOnly) {
  auto* other = new TListDropDown(Form);
  other->SetEditType(etFloat);
  other->SetPrecision(3);
  other->SetPrefix("$");
  other->SetDropDownColor(clRed);
  other->SetDropDownButtonWidth(25);
  other->SetEditorEnabled(false);
  other->DropDownFooter().Buttons().Add()->SetCaption("OK");
  // Assign from another drop-down copies its edit type, precision, prefix, pop-up colour, button
  // width, editor switch and footer buttons.
  Edit->Assign(other);
  EXPECT_EQ(Edit->EditType(), etFloat);
  EXPECT_EQ(Edit->Precision(), 3);
  EXPECT_EQ(Edit->Prefix(), "$");
  EXPECT_EQ(Edit->DropDownColor(), clRed);
  EXPECT_EQ(Edit->DropDownButtonWidth(), 25);
  EXPECT_FALSE(Edit->EditorEnabled());
  EXPECT_EQ(Edit->DropDownFooter().Buttons().Count(), 1);
  Edit->Assign(Form); // another kind of source: ignored
  EXPECT_EQ(Edit->Precision(), 3);
}

TEST_F(DropDownEditTest, WideCharactersAreTypedSelectedPastedAndDeletedWhole) {
  ShowForm();
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    Edit->SetText("a" + c.Text);
    Edit->SetFocus();
    Headless::PressKey(*Edit, VK_END);
    CheckWideCharacterEditing(*Edit, c);
    // After the shared editing checks, the text must read "ayx", then the character's
    // AfterBackspace text, then the character itself.
    EXPECT_EQ(Edit->Text(), "ayx" + c.AfterBackspace + c.Text);
  }
}

TEST_F(DropDownEditTest, EndAndHomeKeepToTheValueBetweenAPrefixAndASuffixBeyondAscii) {
  ShowForm();
  Edit->SetPrefix("\xE2\x84\x96 "); // "No " as one sign
  Edit->SetSuffix(" \xE2\x82\xAC");
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    Edit->SetText("a" + c.Text);
    Edit->SetFocus();
    Headless::PressKey(*Edit, VK_END);
    // SelStart counts the two-character prefix, the "a" and the wide character's Chars units. Home
    // stops behind the prefix, at 2. Shift+End then selects the "a", the wide character and the
    // typed "x".
    EXPECT_EQ(Edit->SelStart(), 2 + 1 + c.Chars) << "at the value's end, before the suffix";
    Headless::TypeText(*Edit, "x");
    EXPECT_EQ(Edit->Text(), "a" + c.Text + "x");
    Headless::PressKey(*Edit, VK_HOME);
    EXPECT_EQ(Edit->SelStart(), 2) << "at the value's start, behind the prefix";
    Headless::PressKey(*Edit, VK_END, ssShift);
    EXPECT_EQ(Edit->SelLength(), 2 + c.Chars) << "the value selected";
  }
}

} // namespace
