// The multi-column drop-down: completion, the table's choosing keys, clicks, wheel and
// type-ahead, Esc, sizing and stretching, and the table's pictures.
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/KeyScript.h"
#include "support/FormOnClock.h"

namespace {

using namespace ProMultiColumnDropDown;

class MultiColumnTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    MC = new TProMultiColumnDropDown(Form);
    MC->SetParent(Form);
    MC->SetBounds(10, 10, 160, 21);
    MC->Font().SetName("DejaVu Sans");
    for (const char* h : {"Name", "Colour", "Kind"})
      MC->Columns().Add()->SetHeader(h);
    for (auto row : {std::vector<std::string>{"Apple", "red", "fruit"},
                     {"Apricot", "orange", "fruit"},
                     {"Banana", "yellow", "fruit"},
                     {"Carrot", "orange", "root"}})
      MC->Items().Add()->Text() = row;
    MC->EndUpdate();
    MC->OnSelect = [this](TObject*) { ++Selects; };
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 260, 60, 21);
    Form->Show();
  }
  bool Open() {
    ClockNow.Advance(1000);
    MC->ShowDropDown();
    return MC->DropDownForm()->Visible();
  }
  bool IsOpen() { return MC->DropDownForm()->Visible(); }
  TPoint RowPoint(int row) {
    const TRect r = MC->Grid()->CellRect(0, row);
    return {r.Left + 5, (r.Top + r.Bottom) / 2};
  }

  TProMultiColumnDropDown* MC = nullptr;
  TEdit* Other = nullptr;
  int Selects = 0;
};

TEST_F(MultiColumnTest, CompletionInTheEdit) {
  Headless::TypeText(*MC, "a");
  EXPECT_EQ(MC->Text(), "Apple") << "after the key is released the entry's own case";
  EXPECT_EQ(MC->SelStart(), 1);
  EXPECT_EQ(MC->SelLength(), 4);
  EXPECT_EQ(MC->ItemIndex(), 0);
  Headless::TypeText(*MC, "p");
  EXPECT_EQ(MC->Text(), "Apple");
  EXPECT_EQ(MC->SelLength(), 3);
  // MatchCase: nothing completes.
  MC->SetText("");
  MC->MatchCase = true;
  Headless::TypeText(*MC, "ap");
  EXPECT_EQ(MC->Text(), "ap");
  MC->MatchCase = false;
  // An item with fewer lines: empty text.
  MC->Items().Add()->Text() = {};
  MC->SetItemIndex(4);
  EXPECT_EQ(MC->Text(), "");
  MC->SetItemIndex(5);
  EXPECT_EQ(MC->ItemIndex(), 4) << "at the count: ignored";
}

// P goes down before A comes up: the completion made at P is the one the release of A applies,
// so the text is the entry's own "Apple" with what P left to complete selected.
TEST_F(MultiColumnTest, ASecondKeyDownBeforeTheFirstIsUpCompletesFromBothLetters) {
  MC->SetFocus();
  Headless::KeyDown(*Form, 'A');
  Headless::KeyDown(*Form, 'P');
  Headless::KeyUp(*Form, 'A');
  EXPECT_EQ(MC->Text(), "Apple");
  EXPECT_EQ(MC->SelStart(), 2);
  EXPECT_EQ(MC->SelLength(), 3);
  EXPECT_EQ(MC->ItemIndex(), 0);
  Headless::KeyUp(*Form, 'P');
  EXPECT_EQ(MC->Text(), "Apple");
  EXPECT_EQ(MC->SelStart(), 2);
  EXPECT_EQ(MC->SelLength(), 3);
}

// Completion replaces only what it added itself and still holds selected: text the user typed
// after the caret stays, with or without items. Keys as PlayKeys plays them.
TEST_F(MultiColumnTest, TextTypedAfterTheCaretStays) {
  TProMultiColumnDropDown* bare = new TProMultiColumnDropDown(Form);
  bare->SetParent(Form);
  bare->SetBounds(10, 40, 160, 21);
  bare->Columns().Add()->SetHeader("Name");
  bare->EndUpdate();
  const struct {
    const char* Name;
    bool Items; // Apple, Apricot, Banana, Carrot; else none
    const char* Keys;
    const char* Text;
  } cases[] = {
      {"a character typed in front", true, "xyz^q", "qxyz"},
      {"a character typed in front, no items", false, "xyz^q", "qxyz"},
      {"a matching character typed in front", true, "xyz^a", "axyz"},
      {"a character typed inside", true, "hello<<<x", "hexllo"},
      {"Backspace inside, no items", false, "abc$<\b", "ac"},
      {"Backspace inside, with items", true, "xyz$<\b", "xz"},
      {"a character typed behind text", true, "xyz$a", "xyza"},
      {"Backspace takes a completion still selected", true, "a\b", "A"},
      {"a completion still selected is replaced", true, "apr", "Apricot"},
      {"a completion still selected goes on a miss", true, "apx", "Apx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TProMultiColumnDropDown& dd = c.Items ? *MC : *bare;
    dd.SetText("");
    dd.SetFocus();
    PlayKeys(dd, c.Keys);
    EXPECT_EQ(dd.Text(), c.Text);
  }
}

TEST_F(MultiColumnTest, ChoosingInTheTable) {
  MC->SetItemIndex(1);
  MC->SetFocus();
  ASSERT_TRUE(Open());
  EXPECT_EQ(MC->Grid()->Row(), 2);
  // Keys in the table move; Esc restores the opening's choice.
  Headless::PressKey(*MC->Grid(), VK_DOWN);
  Headless::PressKey(*MC->Grid(), VK_DOWN);
  EXPECT_EQ(MC->Grid()->Row(), 4);
  Headless::PressKey(*MC->Grid(), VK_ESCAPE);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(MC->ItemIndex(), 1);
  EXPECT_EQ(MC->Text(), "Apricot");

  // The wheel moves the row without choosing; a click takes a row and closes.
  ASSERT_TRUE(Open());
  Headless::MouseWheel(*MC->Grid(), RowPoint(2), -120);
  EXPECT_EQ(MC->Grid()->Row(), 3);
  EXPECT_EQ(MC->ItemIndex(), 1);
  Selects = 0;
  Headless::MouseDown(*MC->Grid(), RowPoint(3));
  Headless::MouseUp(*MC->Grid(), RowPoint(3));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(MC->ItemIndex(), 2);
  EXPECT_EQ(MC->Text(), "Banana");
  EXPECT_EQ(Selects, 1);

  // Type-ahead: b picks Banana; x then finds nothing and the characters start over.
  MC->SetItemIndex(0);
  ASSERT_TRUE(Open());
  Headless::TypeText(*MC->Grid(), "c");
  EXPECT_EQ(MC->Grid()->Row(), 4);
  EXPECT_EQ(MC->Text(), "Carrot");
  Headless::TypeText(*MC->Grid(), "x");
  EXPECT_EQ(MC->LookupEntry(), "");
  // Enter takes it; a click elsewhere drops the choice.
  Headless::PressKey(*MC->Grid(), VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(MC->ItemIndex(), 3);
  ASSERT_TRUE(Open());
  Headless::PressKey(*MC->Grid(), VK_UP);
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(MC->ItemIndex(), 3) << "a click elsewhere drops";
  EXPECT_EQ(MC->Text(), "Carrot");

  // Keys on the closed edit.
  MC->SetFocus();
  Headless::PressKey(*MC, VK_UP);
  EXPECT_EQ(MC->ItemIndex(), 2);
  Headless::PressKey(*MC, VK_PRIOR);
  EXPECT_EQ(MC->ItemIndex(), 0);
}

TEST_F(MultiColumnTest, SizingAndStretching) {
  struct TCase {
    int Requested, RowHeight, Result;
  };
  const TCase cases[] = {{200, 22, 181}, {200, 0, 200}, {200, -5, 200}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.RowHeight);
    MC->DropDownRowHeight = c.RowHeight;
    int h = c.Requested;
    MC->AdjustDropDownHeight(h);
    EXPECT_EQ(h, c.Result) << (c.RowHeight < 1 ? "mended: a row height below 1 counts as 1" : "");
  }
  MC->DropDownRowHeight = 22;
  MC->DropDownAutoWidth = false;
  MC->SetDropDownWidth(200);
  ASSERT_TRUE(Open());
  MC->StretchColumns();
  EXPECT_EQ(MC->Grid()->ColWidths(0), 66);
  EXPECT_EQ(MC->Grid()->ColWidths(1), 66);
  EXPECT_EQ(MC->Grid()->ColWidths(2), 67);
}

// An AutoSize column takes the width of its widest text in the column's font, plus 6, at every
// opening (the table then stretches the columns over the list's width): the widths kept from an
// earlier opening never stand in for a text or a font that changed since.
TEST_F(MultiColumnTest, AutoSizeColumnsFollowTheirTextsAndFontAtEveryOpening) {
  TDropDownColumn& col = *MC->Columns().Items(0);
  col.AutoSize = true;
  col.Font.SetName("DejaVu Sans");
  // A second AutoSize column, in a font of its own that stays: its widths are kept apart.
  TDropDownColumn& other = *MC->Columns().Items(1);
  other.AutoSize = true;
  other.Font.SetName("DejaVu Serif");
  other.Font.SetHeight(-16);
  auto widest = [&](int c) {
    TCanvas& canvas = MC->Grid()->Canvas();
    canvas.Font().Assign(MC->Columns().Items(c)->Font);
    int w = 0;
    for (int i = 0; i < MC->Items().Count(); ++i)
      w = std::max(w, canvas.TextWidth(MC->Items().Items(i)->Text()[static_cast<std::size_t>(c)]) + 6);
    return w;
  };
  struct TStep {
    const char* Change;
    std::function<void()> Apply;
  };
  const TStep steps[] = {
      {"first opening", [] {}},
      {"a text made longer", [&] { MC->Items().Items(1)->Text()[0] = "Apricot from a far-away orchard"; }},
      {"a longer item put first, the others moved down",
       [&] {
         MC->Items().Insert(0)->Text() = {"Aubergine from a far-away garden", "purple", "fruit"};
       }},
      {"the first item made short again", [&] { MC->Items().Items(0)->Text()[0] = "Aubergine"; }},
      {"the font made larger", [&] { col.Font.SetHeight(-20); }},
      {"the font made bold", [&] { col.Font.SetStyle(fsBold); }},
      {"another font name", [&] { col.Font.SetName("DejaVu Serif"); }},
      {"the first font again",
       [&] {
         col.Font.SetName("DejaVu Sans");
         col.Font.SetStyle(0);
         col.Font.SetHeight(-11);
       }},
      {"the long text made short", [&] { MC->Items().Items(2)->Text()[0] = "Fig"; }},
  };
  int previous = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Change);
    step.Apply();
    ASSERT_TRUE(Open());
    const int width = col.Width;
    EXPECT_EQ(width, widest(0));
    EXPECT_EQ(other.Width, widest(1));
    EXPECT_NE(width, previous) << "each change moves the widest text's width";
    previous = width;
    MC->HideDropDown(true);
  }
}

TEST_F(MultiColumnTest, WordwrapRowsTakeTheHeightOfTheirWrappedText) {
  MC->Columns().Items(1)->Wordwrap = true;
  MC->Items().Items(2)->Text()[1] = "yellow and long enough to wrap over three lines";
  MC->Items().Items(3)->Text()[1] = "orange and long enough";
  MC->SetItemIndex(0);
  ASSERT_TRUE(Open());
  const TProColGrid& g = *MC->Grid();
  EXPECT_EQ(g.RowHeights(1), 24) << "one line: the least height, above the default 22";
  EXPECT_GT(g.RowHeights(4), 24);
  EXPECT_GT(g.RowHeights(3), g.RowHeights(4)) << "more lines, a higher row";
  EXPECT_EQ(g.RowHeights(0), 25) << "the header keeps its height";
  // Without a wrapped column the rows keep DropDownRowHeight.
  MC->HideDropDown(true);
  MC->Columns().Items(1)->Wordwrap = false;
  ASSERT_TRUE(Open());
  EXPECT_EQ(MC->Grid()->RowHeights(3), 22);
}

TEST_F(MultiColumnTest, TablePicture) {
  MC->SetComponentStyle(tsOffice2007Luna);
  MC->SetItemIndex(1);
  ASSERT_TRUE(Open());
  const TBitmap p = RenderPicture(*MC->Grid());
  const TRect header = MC->Grid()->CellRect(1, 0);
  // The header gradient: light at the top, darker at the bottom.
  const TColor top = p.Pixel(header.Right - 5, header.Top + 1),
               bottom = p.Pixel(header.Right - 5, header.Bottom - 3);
  EXPECT_NE(top, bottom);
  EXPECT_GT(GetBValue(top) + GetGValue(top), GetBValue(bottom) + GetGValue(bottom));
  // The selected row differs from a normal one; the grid lines in LineColor.
  const TRect sel = MC->Grid()->CellRect(1, 2), normal = MC->Grid()->CellRect(1, 3);
  EXPECT_NE(p.Pixel(sel.Right - 6, sel.Top + 4), p.Pixel(normal.Right - 6, normal.Top + 4));
  EXPECT_EQ(p.Pixel(normal.Right - 6, normal.Top + 4), 0xFFFFFFu);
  EXPECT_EQ(p.Pixel(normal.Right - 6, normal.Bottom - 1), MC->LineColor);
  EXPECT_EQ(p.Pixel(normal.Right - 1, normal.Top + 4), MC->LineColor);
}

} // namespace
