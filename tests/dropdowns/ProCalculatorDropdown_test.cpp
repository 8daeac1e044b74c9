// The calculator: key sequences and the display each leaves, the keyboard with the pop-up open
// and closed, and the keypad's layout and looks.
#include "CalculatorFixture.h"

#include "support/ControlPicture.h"

#include <functional>

namespace {

class CalculatorTest : public TCalculatorTest {};

// The display in the locale with "," as the decimal point and "." between thousands.
std::string Swapped(std::string s) {
  for (char& c : s)
    c = c == '.' ? ',' : c == ',' ? '.' : c;
  return s;
}

struct TKeyCase {
  const char* Keys;
  const char* Display;
  const char* Note;
};

TEST_F(CalculatorTest, KeySequencesLeaveTheirDisplayInBothLocales) {
  const TKeyCase cases[] = {
      {"7", "7", ""},
      {"7 .", "7.", ""},
      {"7 . 5", "7.50", ""},
      {"1", "1", ""},
      {"1 2", "12.00", ""},
      {"5 + 3 * 2 =", "16.00", "left to right"},
      {"9 - 4 =", "5.00", "each of the four operators"},
      {"6 / 4 =", "1.50", ""},
      {"1 / 3 =", "0.33", ""},
      {"1 / 3 = * 3 =", "0.99", "goes on from the display"},
      {"8 / 0 =", "Error", ""},
      {"8 / 0 = 5", "5", "a digit replaces Error"},
      {"8 / 0 + 2 =", "2.00", "Error then add goes on with 0"},
      // Every key that starts a number replaces Error.
      {"8 / 0 = .", "0.", "the point starts a number at 0"},
      {"8 / 0 = . 5", "0.50", ""},
      {"8 / 0 = +/-", "0", "the sign key starts a number at 0"},
      {"8 / 0 = +/- 5", "5", ""},
      {"8 / 0 = MR", "0.00", "memory recall shows the memory"},
      {"0 . 0 1/x 2", "2", "a digit after Error starts a whole number"},
      {"2 0 0 + 1 0 %", "20", ""},
      {"2 0 0 + 1 0 % =", "220.00", ""},
      {"9 sqrt", "3.00", ""},
      {"2 sqrt", "1.41", ""},
      {"0 sqrt", "0.00", "the lowest number with a root"},
      {"5 +/- sqrt", "Error", ""},
      {"4 1/x", "0.25", ""},
      {"0 1/x", "Error", ""},
      {"5 MS C MR", "5.00", ""},
      {"5 MS C 3 M+ MR", "8.00", ""},
      {"5 MS MC C MR", "0.00", "MC clears the memory"},
      {"1 . 5 CE 5", "5", "every clear key returns to integer entry"},
      {"1 . 5 n 5", "5", "the unnamed key clears too"},
      {"5 Back", "0", ""},
      {"1 2 3 Back", "12", ""},
      {"5 + 3 Back", "3", "Back does nothing while an operator is pending"},
  };
  for (const bool comma : {false, true}) {
    TFormatSettings fs;
    if (comma) {
      fs.DecimalSeparator = ',';
      fs.ThousandSeparator = '.';
    }
    SetFormatSettings(fs);
    for (const TKeyCase& c : cases) {
      SCOPED_TRACE(std::string(c.Keys) + (comma ? " (comma)" : " (point)") + " " + c.Note);
      NewCalc();
      Open();
      ClickKeys(c.Keys);
      EXPECT_EQ(Calc->Text(), comma ? Swapped(c.Display) : std::string(c.Display));
    }
  }
}

TEST_F(CalculatorTest, MendedConversionsAndOverflow) {
  struct TCase {
    std::function<void()> Setup;
    const char* Keys;
    const char* Display;
    long double Memory;
    const char* Note;
  };
  const TCase cases[] = {
      {[&] { Calc->SetShowThousandSeparator(true); }, "1 2 3 4 MS C MR", "1,234.00", 1234,
       "mended: MS removes the thousand separators"},
      {[&] { Calc->SetShowThousandSeparator(true); }, "1 2 3 4 M+ M+ MR", "2,468.00", 2468, "mended: M+ too"},
      {[&] { Calc->SetShowThousandSeparator(true); }, "1 2 3 4 + 1 =", "1,235.00", 0, "operators too"},
      {[] {}, "", "Error", 0, "mended: 309 nines"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Note);
    NewCalc();
    c.Setup();
    Open();
    if (*c.Keys == 0)
      for (int i = 0; i < 309; ++i)
        ClickKeys("9");
    else
      ClickKeys(c.Keys);
    EXPECT_EQ(Calc->Text(), c.Display);
    EXPECT_EQ(Calc->Memory(), c.Memory);
  }

  // mended: a display that is no number shows Error and keeps accumulator and memory.
  NewCalc();
  Open();
  ClickKeys("7 MS 2 +");
  Calc->SetTextDirect("12abc");
  for (const char* key : {"MS", "M+", "+", "=", "%"}) {
    SCOPED_TRACE(key);
    Calc->SetTextDirect("12abc");
    ClickKeys(key);
    EXPECT_EQ(Calc->Text(), "Error");
    EXPECT_EQ(Calc->Memory(), 7);
  }

  // mended: an operator's result beyond the range is the overflow: accumulator 0, display 0.00.
  NewCalc();
  Open();
  Calc->SetTextDirect("1e308");
  ClickKeys("* 1 0 =");
  EXPECT_EQ(Calc->Text(), "0.00");
  EXPECT_EQ(Calc->Accumulator(), 0);
}

TEST_F(CalculatorTest, MaxLengthIgnoresDigitsNotOperators) {
  Calc->SetMaxLength(4);
  Open();
  ClickKeys("1");
  EXPECT_EQ(Calc->Text(), "0.00") << "0.00 has four characters already";
  ClickKeys("C 1 2 3");
  EXPECT_EQ(Calc->Text(), "12.00") << "the 3 is ignored at four characters";
  ClickKeys("+ =");
  EXPECT_EQ(Calc->Text(), "24.00") << "add and = still work";
  ClickKeys(". +/-");
  EXPECT_EQ(Calc->Text(), "24.00");
}

TEST_F(CalculatorTest, KeyboardWithThePopupClosedAndOpen) {
  // Closed: the operators work, other characters are dropped.
  Calc->SetFocus();
  Headless::TypeText(*Calc, "7+5");
  Headless::PressKey(*Calc, VK_RETURN);
  EXPECT_EQ(Calc->Text(), "12.00");
  Headless::TypeText(*Calc, "*2=");
  EXPECT_EQ(Calc->Text(), "24.00");
  Headless::TypeText(*Calc, "c");
  EXPECT_EQ(Calc->Text(), "0");
  Headless::TypeText(*Calc, "9x");
  EXPECT_EQ(Calc->Text(), "9") << "a digit replaces 0; a letter is dropped";
  Headless::PressKey(*Calc, VK_BACK);
  EXPECT_EQ(Calc->Text(), "0") << "Backspace on one character";
  Headless::TypeText(*Calc, "8/0=");
  EXPECT_EQ(Calc->Text(), "Error");
  Headless::PressKey(*Calc, VK_DELETE);
  EXPECT_EQ(Calc->Text(), "0") << "Delete turns Error into 0";

  // Open: the keys reach the calculator; Enter works out and closes keeping the value.
  NewCalc();
  Calc->SetFocus();
  Headless::PressKey(*Calc, VK_F4);
  ASSERT_TRUE(Calc->DroppedDown());
  ASSERT_TRUE(Pad().Focused());
  Headless::TypeText(Pad(), "9*3");
  EXPECT_TRUE(Calc->DropDownForm()->Visible());
  Headless::PressKey(Pad(), VK_RETURN);
  EXPECT_FALSE(Calc->DropDownForm()->Visible());
  EXPECT_EQ(Calc->Text(), "27.00");

  // Backspace in the open pop-up on Error shows 0; Esc closes cancelling.
  Calc->SetText("4");
  Open();
  ClickKeys("0 1/x");
  ASSERT_EQ(Calc->Text(), "Error");
  Headless::PressKey(Pad(), VK_BACK);
  EXPECT_EQ(Calc->Text(), "0");
  ClickKeys("6");
  Headless::PressKey(Pad(), VK_ESCAPE);
  EXPECT_FALSE(Calc->DropDownForm()->Visible());
  EXPECT_EQ(Calc->Text(), "4.00") << "Esc restores the value of the opening";
}

// Typed keys, with the pop-up closed (into the edit) and open (into the keypad): a digit or the
// decimal point typed on "Error" replaces it as the keypad's keys do (a keypad digit clicked after
// that point is its first decimal), Backspace clears it, and "-" subtracts without changing the sign.
TEST_F(CalculatorTest, TypedSequencesOnEitherSideOfThePopup) {
  const struct {
    const char* Typed;
    bool Open;
    const char* Expected;
    const char* ThenClicked = ""; // keypad keys clicked after the typing
  } cases[] = {
      {"8/0=", false, "Error"},     {"8/0=7", false, "7"},      {"8/0=7*6=", false, "42.00"},
      {"8/0=", true, "Error"},      {"8/0=7", true, "7"},       {"8/0=7*6=", true, "42.00"},
      {"9-4=", false, "5.00"},      {"9-4=", true, "5.00"},     {"12-20=", true, "-8.00"},
      {"8/0=.", false, "0."},       {"8/0=.5=", false, "0.50"}, {"8/0=.", true, "0."},
      {"8/0=.5=", true, "0.50"},    {"8/0=\b", false, "0"},     {"8/0=\b", true, "0"},
      {"8/0=.", true, "0.50", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + (c.Open ? " open" : " closed") + " " + c.ThenClicked);
    NewCalc();
    Calc->SetFocus();
    if (c.Open) {
      Headless::PressKey(*Calc, VK_F4);
      ASSERT_TRUE(Calc->DropDownForm()->Visible());
    }
    Headless::TypeText(c.Open ? static_cast<TWinControl&>(Pad()) : *Calc, c.Typed);
    ClickKeys(c.ThenClicked);
    EXPECT_EQ(Calc->Text(), c.Expected);
    if (c.Open) Headless::PressKey(Pad(), VK_ESCAPE);
  }
}

TEST_F(CalculatorTest, AClickElsewhereClosesKeepingTheValue) {
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(20, 250, 80, 21);
  Open();
  ClickKeys("4 2");
  Headless::Click(*other);
  EXPECT_FALSE(Calc->DropDownForm()->Visible());
  EXPECT_EQ(Calc->Text(), "42.00") << "CancelOnDeActivate is off for the calculator";
}

TEST_F(CalculatorTest, KeypadLayoutAndLooks) {
  Open();
  ASSERT_EQ(Pad().Buttons().Count(), 28);
  ASSERT_EQ(Pad().Height(), 150);
  const TRect seven = Pad().Buttons().Items(KeyIndex("7"))->GetRect();
  EXPECT_EQ(seven.Bottom - seven.Top, 26) << "(150 - 16 - 4) div 5";
  const TRect eight = Pad().Buttons().Items(KeyIndex("8"))->GetRect();
  EXPECT_EQ(eight.Left, seven.Right - 1) << "keys of a block share their border";
  const TRect mc = Pad().Buttons().Items(KeyIndex("MC"))->GetRect();
  EXPECT_EQ(seven.Left - mc.Right, 4) << "blocks 4 pixels apart";

  TBitmap normal = RenderPicture(Pad());
  ASSERT_GT(normal.Width(), 0);
  const TColor back = Calc->DropDownColor();
  // The gap between MC and 7 and between the top row and the next in the pop-up's colour.
  EXPECT_EQ(normal.Pixel(mc.Right + 1, (mc.Top + mc.Bottom) / 2), back);
  EXPECT_EQ(normal.Pixel(seven.Left - 2, (seven.Top + seven.Bottom) / 2), back);
  EXPECT_EQ(normal.Pixel((seven.Left + seven.Right) / 2, seven.Top - 2), back);

  // A point of the 7's face away from its caption: normal, hot, pressed differ.
  const TPoint face{seven.Left + 3, seven.Bottom - 4};
  const TPoint centre{(seven.Left + seven.Right) / 2, (seven.Top + seven.Bottom) / 2};
  const TColor normalFace = normal.Pixel(face.X, face.Y);
  Headless::MouseMove(Pad(), centre);
  EXPECT_EQ(Pad().ButtonHot(), KeyIndex("7"));
  TBitmap hot = RenderPicture(Pad());
  EXPECT_NE(hot.Pixel(face.X, face.Y), normalFace) << "hot";
  Headless::MouseDown(Pad(), centre);
  TBitmap pressed = RenderPicture(Pad());
  EXPECT_NE(pressed.Pixel(face.X, face.Y), normalFace) << "pressed";
  EXPECT_NE(pressed.Pixel(face.X, face.Y), hot.Pixel(face.X, face.Y));
  // Released outside: no click.
  Headless::MouseUp(Pad(), {1, 1});
  EXPECT_EQ(Pad().ButtonDown(), -1);
  EXPECT_NE(Calc->Text(), "7");
}

// The display's ink: inside the text rectangle, left of the button, wider for a longer text.
TEST_F(CalculatorTest, DisplayInkInsideTheTextRectangle) {
  auto inkSpan = [&](const std::string& text) {
    Calc->SetTextDirect(text);
    const TBitmap p = RenderPicture(*Calc);
    const TColor back = p.Pixel(Calc->EditRect().Right - 2, Calc->Height() / 2);
    int first = -1, last = -1;
    for (int x = 0; x < p.Width(); ++x)
      for (int y = 3; y < p.Height() - 3; ++y)
        if (p.Pixel(x, y) != back && x > 2 && x < Calc->Button()->Left() - 1) {
          if (first < 0) first = x;
          last = x;
        }
    return std::pair{first, last};
  };
  const auto [f1, l1] = inkSpan("5.00");
  const auto [f2, l2] = inkSpan("1,234.00");
  ASSERT_GE(f1, 0);
  EXPECT_GE(f1, Calc->EditRect().Left);
  EXPECT_LT(l2, Calc->Button()->Left());
  EXPECT_GT(l2 - f2, l1 - f1);
}

} // namespace

namespace {

TEST_F(CalculatorTest, AMouseFocusKeepsTheCaretAKeyboardFocusSelectsAll) {
  Calc->SetText("1234.50");
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(20, 200, 60, 21);
  // Entered by the keyboard (Tab, or focus moved in code): everything is selected.
  other->SetFocus();
  Calc->SetFocus();
  EXPECT_EQ(Calc->SelStart(), 0);
  EXPECT_EQ(Calc->SelLength(), static_cast<int>(Calc->Text().size()));
  // Entered by a left press on the edit: nothing is selected; the press places the caret.
  other->SetFocus();
  {
    Headless::THeldKeys press({VK_LBUTTON});
    Calc->SetFocus();
    EXPECT_TRUE(Calc->Focused());
    EXPECT_EQ(Calc->SelLength(), 0);
  }
  other->SetFocus();
  Headless::Click(*Calc);
  EXPECT_EQ(Calc->SelLength(), 0);
  EXPECT_EQ(Calc->SelStart(), static_cast<int>(Calc->Text().size())) << "clicked right of the text";
}

} // namespace
