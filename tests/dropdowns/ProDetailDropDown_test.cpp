// The detail drop-down: completion while typing, Enter and Esc, the list's keys, type-ahead and
// wheel, and its rows with notes.
#include "dropdowns/ProDetailDropDown.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/KeyScript.h"
#include "support/FormOnClock.h"

#include <set>
#include <string>
#include <vector>

namespace {

class DetailDropDownTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Detail = new TProDetailDropDown(Form);
    Detail->SetParent(Form);
    Detail->SetBounds(10, 10, 200, 21);
    Detail->Font().SetName("DejaVu Sans");
    for (const char* c : {"Alpha", "Alphabet", "Beta", "Gamma", "Delta"})
      Detail->Items().Add()->SetCaption(c);
    Detail->OnSelect = [this](TObject*) { ++Selects; };
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 260, 60, 21);
    Form->Show();
  }
  bool Open() {
    ClockNow.Advance(1000);
    Detail->ShowDropDown();
    return Detail->DropDownForm()->Visible();
  }
  bool IsOpen() { return Detail->DropDownForm()->Visible(); }

  TProDetailDropDown* Detail = nullptr;
  TEdit* Other = nullptr;
  int Selects = 0;
};

TEST_F(DetailDropDownTest, CompletionWhileTyping) {
  Headless::TypeText(*Detail, "a");
  EXPECT_EQ(Detail->Text(), "alpha") << "the first in the collection; typed letters as typed";
  EXPECT_EQ(Detail->SelStart(), 1);
  EXPECT_EQ(Detail->SelLength(), 4) << "the completed part selected";
  EXPECT_EQ(Detail->ItemIndex(), 0);
  Headless::TypeText(*Detail, "lphab");
  EXPECT_EQ(Detail->Text(), "alphabet");
  EXPECT_EQ(Detail->ItemIndex(), 1);
  // Backspace deletes the selection and does not complete again.
  Headless::PressKey(*Detail, VK_BACK);
  EXPECT_EQ(Detail->Text(), "alphab");
  Headless::TypeText(*Detail, "x");
  EXPECT_EQ(Detail->Text(), "alphabx") << "nothing matches: the text stays as typed";

  // Enter with a caption's text selects it and fires; after a completion of the same item no event.
  Detail->SetItemIndex(-1);
  Selects = 0;
  Detail->SetText("Gamma");
  Headless::PressKey(*Detail, VK_RETURN);
  EXPECT_EQ(Detail->ItemIndex(), 3);
  EXPECT_EQ(Selects, 1);
  Detail->SetText("");
  Selects = 0;
  Headless::TypeText(*Detail, "De");
  EXPECT_EQ(Detail->Text(), "Delta");
  Headless::PressKey(*Detail, VK_RETURN);
  EXPECT_EQ(Detail->ItemIndex(), 4);
  EXPECT_EQ(Selects, 0) << "the completion already chose it";
}

// A letter that leaves no caption to complete replaces the completion it was typed over: the text
// is what was typed, the caret at its end with nothing selected, and the item the last completion
// chose stays chosen (a look-up that finds nothing leaves the choice).
TEST_F(DetailDropDownTest, ALetterNoCaptionStartsWithKeepsTheTypedTextAndNamesNoItem) {
  Headless::TypeText(*Detail, "alphab");
  ASSERT_EQ(Detail->Text(), "alphabet");
  ASSERT_EQ(Detail->ItemIndex(), 1);
  Headless::TypeText(*Detail, "x");
  EXPECT_EQ(Detail->Text(), "alphabx");
  EXPECT_EQ(Detail->SelStart(), 7);
  EXPECT_EQ(Detail->SelLength(), 0);
  EXPECT_EQ(Detail->ItemIndex(), -1) << "the text names no item";
}

// Completion replaces only what it added itself: text the user typed after the caret stays, with
// or without items. Keys as PlayKeys plays them.
TEST_F(DetailDropDownTest, TextTypedAfterTheCaretStays) {
  const struct {
    const char* Name;
    std::vector<std::string> Items;
    const char* Keys;
    const char* Text;
  } cases[] = {
      {"a character typed in front", {"alphabet"}, "xyz^q", "qxyz"},
      {"a matching character typed in front", {"alphabet"}, "xyz^a", "axyz"},
      {"at the end it completes", {"alphabet"}, "al", "alphabet"},
      {"a completion of its own is replaced", {"alphabet", "alpine"}, "alpi", "alpine"},
      {"Backspace inside, no items", {}, "abc$<\b", "ac"},
      {"Backspace inside, with items", {"zeta"}, "abc$<\b", "ac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Detail->Items().Clear();
    for (const std::string& caption : c.Items)
      Detail->Items().Add()->SetCaption(caption);
    Detail->SetText("");
    Detail->SetFocus();
    PlayKeys(*Detail, c.Keys);
    EXPECT_EQ(Detail->Text(), c.Text);
  }
}

TEST_F(DetailDropDownTest, ListKeysTypeAheadWheelAndCancel) {
  Detail->SetItemIndex(1);
  Detail->SetFocus();
  ASSERT_TRUE(Open());
  Headless::PressKey(*Detail, VK_DOWN);
  Headless::PressKey(*Detail, VK_DOWN);
  EXPECT_EQ(Detail->ItemIndex(), 3);
  EXPECT_TRUE(IsOpen());
  Headless::PressKey(*Detail, VK_UP);
  EXPECT_EQ(Detail->Text(), "Beta");
  // Type-ahead in the open list: D, then 600 ms later B starts anew.
  Headless::KeyDown(*Form, 'D');
  EXPECT_EQ(Detail->ItemIndex(), 4);
  ClockNow.Advance(600);
  Application->ProcessTimers();
  Headless::KeyDown(*Form, 'B');
  EXPECT_EQ(Detail->ItemIndex(), 2);
  // Loss of activation cancels to the opening's choice.
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Detail->ItemIndex(), 1);
  EXPECT_EQ(Detail->Text(), "Alphabet");

  // A click on a row takes it.
  ASSERT_TRUE(Open());
  const TRect r = Detail->ItemSelector()->Items().Items(4)->Rect();
  Headless::MouseDown(*Detail->ItemSelector()->Panel(), {r.Left + 5, r.Top + 5});
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Detail->Text(), "Delta");
  // The wheel over the closed edit steps back.
  Headless::MouseWheel(*Detail, {3, 3}, 120);
  EXPECT_EQ(Detail->ItemIndex(), 3);
}

// Items only looked at in the open list leave nothing behind when it is dropped: the text of the
// opening comes back, the item it named (none for a text naming none), and nothing is told.
TEST_F(DetailDropDownTest, ADroppedListGivesBackTheTextAndTheItemOfTheOpening) {
  int changes = 0;
  Detail->OnChange = [&](TObject*) { ++changes; };
  const struct {
    const char* Name;
    const char* Typed; // nullptr: the item Beta chosen by code
    bool ByClick;      // a click elsewhere drops the list, else Esc
    const char* Text;
    int Item;
  } rows[] = {
      {"xyz typed, Esc", "xyz", false, "xyz", -1},
      {"xyz typed, a click elsewhere", "xyz", true, "xyz", -1},
      {"Beta chosen, Esc", nullptr, false, "Beta", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Detail->SetItemIndex(-1);
    Detail->SetText("");
    Detail->SetFocus();
    if (row.Typed)
      Headless::TypeText(*Form, row.Typed);
    else
      Detail->SetItemIndex(2);
    ASSERT_EQ(Detail->Text(), row.Text);
    ASSERT_EQ(Detail->ItemIndex(), row.Item);
    changes = Selects = 0;
    ClockNow.Advance(1000);
    Headless::PressKey(*Form, VK_DOWN, ssAlt);
    ASSERT_TRUE(IsOpen());
    Headless::PressKey(*Form, VK_DOWN);
    Headless::PressKey(*Form, VK_DOWN);
    ASSERT_NE(Detail->Text(), row.Text) << "Down moves the list's item";
    if (row.ByClick)
      Headless::Click(*Other);
    else
      Headless::PressKey(*Form, VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Detail->Text(), row.Text);
    EXPECT_EQ(Detail->ItemIndex(), row.Item);
    EXPECT_EQ(Selects, 0);
    EXPECT_EQ(changes, 0);
  }
}

TEST_F(DetailDropDownTest, RowsWithNotesAndTheHandler) {
  Detail->SetItemHeight(40);
  Detail->Items().Items(0)->SetNotes("<b>bold</b> notes");
  Detail->NotesFont().SetColor(0x0000FF);
  Detail->CaptionFont().SetName("DejaVu Sans");
  Detail->NotesFont().SetName("DejaVu Sans");
  ASSERT_TRUE(Open());
  TProCustomItemSelector& list = *Detail->ItemSelector();
  const TRect r = list.Items().Items(0)->Rect();
  EXPECT_EQ(r.Bottom - r.Top, 40);
  const TBitmap p = RenderPicture(*list.Panel());
  // Red notes ink only below the caption line.
  TBitmap measure;
  measure.SetSize(10, 10);
  measure.Canvas().Font().Assign(Detail->CaptionFont());
  const int captionLine = r.Top + 2 + measure.Canvas().TextHeight("gh");
  int firstRed = -1;
  for (int y = r.Top; y < r.Bottom && firstRed < 0; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (p.Pixel(x, y) == 0x0000FFu) {
        firstRed = y;
        break;
      }
  EXPECT_GE(firstRed, captionLine) << "the notes start one caption line lower";
  EXPECT_LT(firstRed, r.Bottom);

  // The rows the handler is asked to draw for (a display may paint the open list meanwhile too).
  std::set<int> rows;
  Detail->OnDrawSelectedImage = [&](TObject*, TCanvas&, TRect at) {
    for (int i = 0; i < list.Items().Count(); ++i) {
      const TRect row = list.Items().Items(i)->Rect();
      if (at.Top >= row.Top && at.Top < row.Bottom) rows.insert(i);
    }
  };
  RenderPicture(*list.Panel());
  EXPECT_EQ(static_cast<int>(rows.size()), Detail->Items().Count()) << "every row goes to the handler";
}

} // namespace
