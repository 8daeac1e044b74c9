// The drop-down editors in their cells: a column grid with a column per kind, opened, edited and
// left by keys and the mouse as a user would.
#include "grid/GridDropDownEditors.h"

#include "EditGridFixture.h"
#include "dropdowns/ProDropDownButtons.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProItemSelector.h"
#include "dropdowns/ProWatch.h"
#include "dropdowns/TimeOfDay.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TrackBar.h"
#include "support/ControlPicture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ProMultiColumnDropDown::TDropDownItem;

// Each of columns 1 to 9 edits with one drop-down kind, and every kind's content is filled once in
// SetUp. Log, Cell and Leave come from TEditGridTest.
class DropDownEditorsTest : public TEditGridTest {
protected:
  // The loops from TrackCol to ProGridCol count on these columns being 1 to 9 with no gaps. Kinds
  // is their count, which EachEditorIsMadeOncePerGrid compares with the grid's drop-down children.
  static constexpr int TrackCol = 1, MemoCol = 2, CalcCol = 3, TimeCol = 4, DetailCol = 5, ListCol = 6,
                       ColorCol = 7, ImageCol = 8, ProGridCol = 9;
  static constexpr int Kinds = 9;

  DropDownEditorsTest() : TEditGridTest({700, 220, 10, 6, 300}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    Form->SetClientWidth(720);
    Grid->SetDefaultColWidth(70);
    const std::pair<int, TEditorType> kinds[] = {
        {TrackCol, edTrackbarDropDown},    {MemoCol, edMemoDropDown},
        {CalcCol, edCalculatorDropDown},   {TimeCol, edTimePickerDropDown},
        {DetailCol, edDetailDropDown},     {ListCol, edGridDropDown},
        {ColorCol, edColorPickerDropDown}, {ImageCol, edImagePickerDropDown},
        {ProGridCol, edProGridDropDown}};
    for (auto [col, kind] : kinds)
      Grid->Columns().Items(col)->SetEditor(kind);
    // Each commit appends done. OpenF2 clears Log first, so one edit can be counted exactly once.
    Grid->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
    // A maximum of 100 leaves room above the 12 read from 12 kg, so Right gives 13.
    Grid->TrackbarDropDown()->SetMax(100);
    TProDetailDropDown* detail = Grid->DetailPickerDropDown();
    // Three detail items: Down from Alpha reaches Beta, and two steps reach Gamma.
    for (const char* caption : {"Alpha", "Beta", "Gamma"})
      detail->Items().Add()->SetCaption(caption);
    auto* list = Grid->GridDropDown();
    list->Columns().Add()->SetHeader("Code");
    list->Columns().Add()->SetHeader("Name");
    // The cells hold names, so the lookup column is 1 (Name, counted from 0), not Code. Two Downs
    // from Anna reach Cleo.
    for (auto [code, name] : {std::pair{"A1", "Anna"}, {"B2", "Bert"}, {"C3", "Cleo"}}) {
      TDropDownItem* item = list->Items().Add();
      item->Text() = {code, name};
    }
    list->SetLookupColumn(1);
    auto* table = Grid->ProGridDropDown();
    table->Columns().Add()->SetHeader("City");
    table->Columns().Add()->SetHeader("Land");
    // The table's cells hold the city. One Down from Oslo gives Rome, and two give Kyiv.
    for (auto [city, land] : {std::pair{"Oslo", "NO"}, {"Rome", "IT"}, {"Kyiv", "UA"}})
      table->Items().Add()->Text() = {city, land};
    // Three blank images give the image picker items 0 to 2. The image tests count on exactly
    // three, and index 7 falls outside them.
    for (int i = 0; i < 3; ++i) {
      TBitmap b;
      b.SetSize(16, 16);
      Images.Add(b);
    }
    Grid->SetGridImages(&Images);
  }

public:
  // Opens the cell's editor with F2 and answers the drop-down shown.
  TProCustomDropDown* OpenF2(int ACol, int ARow) {
    Grid->SetFocus();
    Grid->GotoCell(ACol, ARow);
    Log.clear();
    Press(*Grid, VK_F2);
    return Shown();
  }
  TProCustomDropDown* Shown() {
    // DropDownEditor maps the current edit control to its drop-down. Any other control, or none,
    // gives null.
    TProCustomDropDown* dd = Grid->DropDownEditor(Grid->EditControl());
    return dd && dd->Visible() ? dd : nullptr;
  }
  void Press(TWinControl& c, std::uint16_t key, TShiftState shift = 0) {
    // Messages are pumped after each key so its effects land before the next assertion.
    Headless::PressKey(c, key, shift);
    Application->ProcessMessages();
  }
  void Type(TWinControl& c, const std::string& text) {
    Headless::TypeText(c, text);
    Application->ProcessMessages();
  }
  void ClickCell(int ACol, int ARow) {
    const TRect r = Grid->CellRect(ACol, ARow);
    // The click is 30 pixels from the cell's left edge, over its text, so caret positioning can
    // put the caret past the first character.
    const TPoint at{r.Left + 30, r.Top + r.Height() / 2};
    Headless::MouseMove(*Grid, at);
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  TImageList Images;
};

// ---- one edit per kind: opened, changed as a user would, committed with Enter

struct TEditCase {
  const char* Name;
  int Col;
  const char* Start;
  // Edit acts on the opened drop-down as a user would; Expected is the cell text after the Enter
  // that follows.
  std::function<void(DropDownEditorsTest&, TProCustomDropDown&)> Edit;
  const char* Expected;
};

TEST_F(DropDownEditorsTest, EachKindOpensEditsAndEnterWritesItsValue) {
  // Alt+Down opens the pop-up; the ASSERT inside the lambda only returns from the lambda, so a
  // case can go on after a failure.
  auto openPopup = [](DropDownEditorsTest& t, TProCustomDropDown& dd) {
    t.Press(dd, VK_DOWN, ssAlt);
    ASSERT_TRUE(dd.DroppedDown());
  };
  const TEditCase cases[] = {
      {"slider moved", TrackCol, "12 kg",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         // The keys go to the track bar inside the pop-up, not to the edit box.
         t.Press(*static_cast<TGridTrackbarDropDown&>(dd).TrackBar(), VK_RIGHT);
       },
       "13"},
      {"memo lines", MemoCol, "one",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         TMemo& memo = *static_cast<TGridMemoDropDown&>(dd).Memo();
         // Caret after one (position 3): Return breaks the line, two follows, and F4 closes the
         // pop-up. The stored text uses CR LF line ends.
         memo.SetSelStart(3);
         t.Press(memo, VK_RETURN);
         t.Type(memo, "two");
         t.Press(memo, VK_F4);
       },
       "one\r\ntwo"},
      {"pending sum", CalcCol, "12",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) { t.Type(dd, "+30"); }, "42.00"},
      {"face set", TimeCol, "08:20:00",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         auto& time = static_cast<TGridTimepickerDropDown&>(dd);
         time.SetAnimation(false);
         openPopup(t, dd);
         TProWatch& watch = *time.Watch();
         const TPoint c = watch.Center();
         // The first click lies down and left of the centre, about seven o'clock. The second is at
         // the bottom edge, half past. Together they give 07:30:00.
         for (TPoint p : {TPoint{c.X - 20, c.Y + 35}, TPoint{c.X, watch.Height() - 2}}) {
           Headless::MouseMove(watch, p);
           Headless::MouseDown(watch, p);
           Headless::MouseUp(watch, p);
         }
       },
       "07:30:00"},
      {"detail picked", DetailCol, "Alpha",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         t.Press(dd, VK_DOWN);
       },
       "Beta"},
      {"list picked", ListCol, "Anna",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         t.Press(*static_cast<TGridGridDropDown&>(dd).Grid(), VK_DOWN);
         t.Press(*static_cast<TGridGridDropDown&>(dd).Grid(), VK_DOWN);
       },
       "Cleo"},
      {"table picked", ProGridCol, "Oslo",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         TProStringGrid& table = *static_cast<TGridProGridDropDown&>(dd).Grid();
         t.Press(table, VK_DOWN);
         // Enter in the table picks its row and closes the pop-up; the editor stays for its own Enter.
         t.Press(table, VK_RETURN);
         EXPECT_FALSE(dd.DroppedDown());
         EXPECT_TRUE(dd.Visible());
         EXPECT_EQ(dd.Text(), "Rome");
       },
       "Rome"},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetCells(c.Col, 1, c.Start);
    TProCustomDropDown* dd = OpenF2(c.Col, 1);
    ASSERT_NE(dd, nullptr);
    c.Edit(*this, *dd);
    // Without AdvanceOnEnter, Enter closes the editor, writes the cell and reports exactly one
    // done, and the grid stays on the same column.
    Press(*dd, VK_RETURN);
    EXPECT_FALSE(dd->Visible());
    EXPECT_EQ(Grid->Cells(c.Col, 1), c.Expected);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1);
    EXPECT_EQ(Cell().X, c.Col) << "Enter without AdvanceOnEnter stays";
  }
}

// ---- leaving without a change, and Esc after one, keep the cell byte for byte

TEST_F(DropDownEditorsTest, UntouchedOrEscapedEditorsLeaveTheCellAsItWas) {
  // Texts no kind reads as its own value: a unit suffix, extra decimals, letters, mixed line ends,
  // markup, a short time, unknown names and an empty memo. Each must come back byte for byte,
  // whether the editor is left untouched or changed and then ended with Esc.
  const std::pair<int, const char*> cells[] = {
      {TrackCol, "12 kg"},        {CalcCol, "3.14159"},   {CalcCol, "abc"},      {MemoCol, "a\nb\rc"},
      {MemoCol, "<b>x</b>\r\ny"}, {TimeCol, "7:5"},       {DetailCol, "Nobody"}, {ListCol, "Zed"},
      {ColorCol, "my colour"},    {ImageCol, "no image"}, {MemoCol, ""},         {ProGridCol, "Nowhere"},
  };
  // A colour or image event in either pass would count here; none is allowed.
  int selected = 0;
  Grid->OnColorSelected = [&](TObject*, int, int, TColor&, std::string&) { ++selected; };
  Grid->OnImageSelected = [&](TObject*, int, int, int&) { ++selected; };
  for (bool esc : {false, true}) {
    for (auto [col, text] : cells) {
      SCOPED_TRACE(std::string(text) + (esc ? " Esc" : " left"));
      Grid->SetCells(col, 2, text);
      TProCustomDropDown* dd = OpenF2(col, 2);
      ASSERT_NE(dd, nullptr);
      if (esc) {
        // A change first, then Esc.
        Press(*dd, VK_DOWN, ssAlt);
        Press(*dd, VK_DOWN, ssAlt);
        if (dd->EditorEnabled()) Type(*dd, "9");
        Press(*dd, VK_ESCAPE);
        EXPECT_FALSE(dd->Visible());
      } else {
        Leave();
      }
      EXPECT_EQ(Grid->Cells(col, 2), text);
    }
  }
  EXPECT_EQ(selected, 0);
}

// Looking through the open list of a cell's editor tells the grid nothing: Esc leaves the cell as
// it was, told to nobody; Enter tells the grid once of the item kept, and writes it.
TEST_F(DropDownEditorsTest, AnOpenListTellsTheGridOnceOfTheItemKept) {
  const struct {
    const char* Name;
    int Col;
    const char* Start;
    // The item two Downs past Start, which Enter keeps.
    const char* Kept; // two items on
  } cases[] = {
      {"detail list", DetailCol, "Alpha", "Gamma"},
      {"multi-column list", ListCol, "Anna", "Cleo"},
      {"grid list", ProGridCol, "Oslo", "Kyiv"},
  };
  int changes = 0;
  Grid->OnEditChange = [&](TObject*, int, int, const std::string&) { ++changes; };
  for (const auto& c : cases)
    for (bool esc : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (esc ? ", Esc" : ", Enter"));
      Grid->SetCells(c.Col, 2, c.Start);
      TProCustomDropDown* dd = OpenF2(c.Col, 2);
      ASSERT_NE(dd, nullptr);
      ASSERT_EQ(dd->Text(), c.Start);
      // Reset after the open, so loading the cell's text is not counted as a change.
      changes = 0;
      Press(*dd, VK_DOWN, ssAlt);
      ASSERT_TRUE(dd->DroppedDown());
      // The Downs and the closing key go to the pop-up form, so they move the list's choice rather
      // than the edit.
      TForm& popup = *dd->DropDownForm();
      Press(popup, VK_DOWN);
      Press(popup, VK_DOWN);
      EXPECT_EQ(changes, 0) << "told while the list is open";
      Press(popup, esc ? VK_ESCAPE : VK_RETURN);
      EXPECT_FALSE(dd->DroppedDown());
      EXPECT_EQ(dd->Text(), esc ? c.Start : c.Kept);
      EXPECT_EQ(changes, esc ? 0 : 1);
      // The editor ended the way the list was left (the grid list's key ends the list alone).
      if (dd->Visible()) Press(*dd, esc ? VK_ESCAPE : VK_RETURN);
      EXPECT_EQ(Grid->Cells(c.Col, 2), esc ? c.Start : c.Kept);
      EXPECT_EQ(changes, esc ? 0 : 1);
    }
}

TEST_F(DropDownEditorsTest, ALongMemoCellStaysByteForByteWhenUntouched) {
  std::string text;
  // Line ends cycle by i % 3: i 0 takes LF, 1 takes CR and 2 takes CR LF. The loop runs until the
  // text reaches 40000 characters, so no line end may be rewritten when the pop-up is opened and
  // closed.
  for (int i = 0; text.size() < 40000; ++i)
    text += "line " + std::to_string(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
  Grid->SetCells(MemoCol, 1, text);
  TProCustomDropDown* dd = OpenF2(MemoCol, 1);
  ASSERT_NE(dd, nullptr);
  Press(*dd, VK_DOWN, ssAlt);
  Press(*dd, VK_UP, ssAlt);
  Leave();
  EXPECT_EQ(Grid->Cells(MemoCol, 1), text);
}

// ---- the pickers: a pick stores, with its event; nothing else does

TEST_F(DropDownEditorsTest, AColourPickGoesThroughOnColorSelectedIntoTheEditedCell) {
  // A hidden column before the colour column: the colour comes from and goes to the edited cell.
  Grid->SetColors(ColorCol, 1, 0x123456);
  // With column 6 hidden, the colour column shows as column 6. The editor opens there, but the
  // handler must still get the column 7 the cell belongs to.
  Grid->HideColumn(ListCol);
  const int shown = ColorCol - 1;
  std::vector<std::string> events;
  // The handler rewrites Value, and the cell stores that rewritten text, not the colour name.
  Grid->OnColorSelected = [&](TObject*, int ACol, int ARow, TColor& Color, std::string& Value) {
    events.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
    Value = "picked " + Value;
  };
  Grid->SetCells(ColorCol, 1, "old");
  TProCustomDropDown* dd = OpenF2(shown, 1);
  ASSERT_NE(dd, nullptr);
  auto* picker = static_cast<TGridColorDropDown*>(dd);
  EXPECT_EQ(picker->SelectedColor(), TColor(0x123456));
  Press(*dd, VK_DOWN, ssAlt);
  ASSERT_TRUE(dd->DroppedDown());
  // Open, Up and Home are the picker's: the editor stays.
  Press(*dd, VK_HOME);
  Press(*dd, VK_DOWN);
  EXPECT_TRUE(dd->Visible());
  EXPECT_TRUE(dd->DroppedDown());
  // Home, Down, Up, Down ends on the list's second colour. The handler sees it as Maroon, and
  // Colors then holds 0x000080.
  Press(*dd, VK_UP);
  Press(*dd, VK_DOWN);
  EXPECT_TRUE(dd->DroppedDown());
  Press(*dd, VK_RETURN);
  EXPECT_FALSE(dd->Visible());
  EXPECT_EQ(events, std::vector<std::string>{std::to_string(ColorCol) + ",1 Maroon"});
  EXPECT_EQ(Grid->Cells(ColorCol, 1), "picked Maroon");
  EXPECT_EQ(Grid->Colors(ColorCol, 1), TColor(0x000080));
  Grid->UnHideColumn(ListCol);

  // A shape cell takes the colour as its shape's.
  Grid->AddShape(ColorCol, 2, csRectangle, 0x00FF00, clBlack, haCenter, vaCenter);
  const TColor brush = Grid->Colors(ColorCol, 2);
  dd = OpenF2(ColorCol, 2);
  EXPECT_EQ(static_cast<TGridColorDropDown*>(dd)->SelectedColor(), TColor(0x00FF00));
  Press(*dd, VK_DOWN, ssAlt);
  Press(*dd, VK_HOME);
  Press(*dd, VK_RETURN);
  EXPECT_EQ(Grid->GetShapeColor(ColorCol, 2), TColor(0x000000));
  EXPECT_EQ(Grid->Colors(ColorCol, 2), brush) << "the shape took it";

  // Picked, then Esc: nothing stored, no event.
  events.clear();
  Grid->SetCells(ColorCol, 3, "keep");
  dd = OpenF2(ColorCol, 3);
  Press(*dd, VK_DOWN, ssAlt);
  // Home picks, the second Alt+Down closes the list and Esc ends the edit. No event fires, the
  // text stays and no colour is set.
  Press(*dd, VK_HOME);
  Press(*dd, VK_DOWN, ssAlt);
  Press(*dd, VK_ESCAPE);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Grid->Cells(ColorCol, 3), "keep");
  EXPECT_EQ(Grid->Colors(ColorCol, 3), clNone);
}

TEST_F(DropDownEditorsTest, HomeClosesAClosedColourEditorOnly) {
  // All nine kinds on an empty row 4. Home ends only a closed colour editor, and the current cell
  // stays on row 4 either way; the others keep the edit and are ended with Esc.
  for (int col = TrackCol; col <= ProGridCol; ++col) {
    SCOPED_TRACE(col);
    Grid->SetCells(col, 4, "");
    TProCustomDropDown* dd = OpenF2(col, 4);
    ASSERT_NE(dd, nullptr);
    Press(*dd, VK_HOME);
    EXPECT_EQ(dd->Visible(), col != ColorCol);
    EXPECT_EQ(Cell().Y, 4);
    if (dd->Visible()) Press(*dd, VK_ESCAPE);
  }
}

TEST_F(DropDownEditorsTest, EndClosesAnOpenPopupAndTheEditorInPlaceAndMovesTheCaretOfAClosedOne) {
  // Every kind with a pop-up but the colour picker, whose open list takes End as its own.
  for (int col = TrackCol; col <= ProGridCol; ++col) {
    if (col == ColorCol) continue;
    SCOPED_TRACE(col);
    // The open memo and table keep End too: it moves their caret or current cell.
    const bool keptOpen = col == MemoCol || col == ProGridCol;
    Grid->SetCells(col, 3, "");
    TProCustomDropDown* dd = OpenF2(col, 3);
    ASSERT_NE(dd, nullptr);
    Press(*dd, VK_DOWN, ssAlt);
    ASSERT_TRUE(dd->DroppedDown());
    Press(*dd, VK_END);
    EXPECT_EQ(dd->DroppedDown(), keptOpen);
    EXPECT_EQ(dd->Visible(), keptOpen);
    EXPECT_EQ(Cell(), (TGridCoord{col, 3}));
    if (keptOpen) {
      Press(*dd, VK_ESCAPE);
      EXPECT_FALSE(dd->Visible());
    }

    dd = OpenF2(col, 3);
    ASSERT_NE(dd, nullptr);
    Press(*dd, VK_END);
    EXPECT_TRUE(dd->Visible()) << "closed, End is the edit's";
    EXPECT_EQ(Cell(), (TGridCoord{col, 3}));
    Press(*dd, VK_ESCAPE);
  }
}

TEST_F(DropDownEditorsTest, AnImagePickGivesTheIndexToTheCellsImageOrText) {
  std::vector<std::string> events;
  Grid->OnImageSelected = [&](TObject*, int ACol, int ARow, int& Index) {
    events.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + ":" + std::to_string(Index));
  };
  // Row 1 has image 0 beside its text. Row 2 is a data image whose text, 1, is the index.
  Grid->AddImageIdx(ImageCol, 1, 0, haLeft, vaTop);
  Grid->SetCells(ImageCol, 1, "text");
  Grid->AddDataImage(ImageCol, 2, 1, haLeft, vaTop);
  for (int row : {1, 2}) {
    TProCustomDropDown* dd = OpenF2(ImageCol, row);
    ASSERT_NE(dd, nullptr);
    auto* picker = static_cast<TGridImageDropDown*>(dd);
    // Row 1 opens on image 0 and row 2 on image 1.
    EXPECT_EQ(picker->ImageIndex(), row - 1) << "opens on the cell's image";
    Press(*dd, VK_DOWN, ssAlt);
    ASSERT_TRUE(dd->DroppedDown());
    // A click on the third image picks it; Enter ends the edit.
    TControl& panel = *picker->ItemSelector()->Panel();
    // The rect of the third image, index 2, in panel coordinates, clicked two pixels inside its
    // corner.
    const TRect r = picker->ItemSelector()->Items().Items(2)->Rect();
    Headless::MouseMove(panel, {r.Left + 2, r.Top + 2});
    Headless::MouseDown(panel, {r.Left + 2, r.Top + 2});
    Headless::MouseUp(panel, {r.Left + 2, r.Top + 2});
    Application->ProcessMessages();
    EXPECT_FALSE(dd->DroppedDown());
    EXPECT_TRUE(dd->Visible());
    Press(*dd, VK_RETURN);
    EXPECT_FALSE(dd->Visible());
  }
  int index = -1;
  EXPECT_TRUE(Grid->GetImageIdx(ImageCol, 1, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Grid->Cells(ImageCol, 1), "text");
  // Row 1 gets image 2 and keeps its text, while row 2's text becomes the index. Each event names
  // column 8, the row and the index.
  EXPECT_EQ(Grid->Cells(ImageCol, 2), "2");
  EXPECT_EQ(events, (std::vector<std::string>{"8,1:2", "8,2:2"}));

  // Bad contents open with nothing selected and throw nothing.
  Grid->AddImageIdx(ImageCol, 3, 7, haLeft, vaTop);
  Grid->AddDataImage(ImageCol, 4, 0, haLeft, vaTop);
  Grid->SetCells(ImageCol, 4, "abc");
  for (int row : {3, 4}) {
    TProCustomDropDown* dd = OpenF2(ImageCol, row);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(static_cast<TGridImageDropDown*>(dd)->ItemIndex(), -1);
    EXPECT_EQ(dd->Text(), "");
    Leave();
  }
  EXPECT_EQ(Grid->Cells(ImageCol, 4), "abc");
  EXPECT_EQ(events.size(), 2u);
}

// The image editor's pop-up holds every image of the grid's list below and above the bars the
// grid gives it (shown or not): each can be seen and clicked, and Enter writes it.
TEST_F(DropDownEditorsTest, TheImagePopupShowsEveryImageWithOrWithoutTheBars) {
  for (bool bars : {true, false}) {
    SCOPED_TRACE(bars ? "header and footer" : "no bars");
    Grid->ControlLook().DropDownHeader().SetVisible(bars);
    Grid->ControlLook().DropDownFooter().SetVisible(bars);
    Grid->AddImageIdx(ImageCol, 1, 0, haLeft, vaTop);
    TProCustomDropDown* dd = OpenF2(ImageCol, 1);
    ASSERT_NE(dd, nullptr);
    auto* picker = static_cast<TGridImageDropDown*>(dd);
    Press(*dd, VK_DOWN, ssAlt);
    ASSERT_TRUE(dd->DroppedDown());
    TDropDownForm& popup = *dd->DropDownForm();
    TProCustomItemSelector& list = *picker->ItemSelector();
    ASSERT_EQ(list.Items().Count(), 3);
    const int barHeights = bars ? dd->DropDownHeader().Height() + dd->DropDownFooter().Height() : 0;
    // Every image fits without a scroll bar. The pop-up is the panel's height, plus the bars when
    // shown, plus two borders, and never less than 50.
    EXPECT_EQ(popup.Height(),
              std::max(50, list.GetPanelSize().cy + barHeights + 2 * dd->DropDownBorderWidth()));
    EXPECT_FALSE(list.VertScrollBarVisible());
    for (int i = 0; i < 3; ++i) {
      const TRect r = list.Items().Items(i)->Rect();
      // Each item's centre is taken from the panel to the screen and back into the list's own
      // coordinates, then tested against the list's visible client rect.
      const TPoint centre =
          list.ScreenToClient(list.Panel()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
      EXPECT_TRUE(list.ClientRect().Contains(centre)) << "image " << i << " shows in the list";
    }
    TControl& panel = *list.Panel();
    const TRect r = list.Items().Items(2)->Rect();
    Headless::MouseMove(panel, {r.Left + 4, r.Top + 4});
    Headless::MouseDown(panel, {r.Left + 4, r.Top + 4});
    Headless::MouseUp(panel, {r.Left + 4, r.Top + 4});
    Application->ProcessMessages();
    EXPECT_FALSE(dd->DroppedDown());
    Press(*dd, VK_RETURN);
    int index = -1;
    EXPECT_TRUE(Grid->GetImageIdx(ImageCol, 1, index));
    EXPECT_EQ(index, 2);
  }
}

// ---- keys shared by all kinds

TEST_F(DropDownEditorsTest, TabMovesOnWithGoTabsAndIsPostedWithoutThem) {
  Grid->SetOptions(Grid->Options() | goTabs);
  Grid->SetCells(CalcCol, 1, "5");
  TProCustomDropDown* dd = OpenF2(CalcCol, 1);
  Type(*dd, "7");
  // With goTabs, Tab writes the typed 7 and moves one column right. Shift+Tab on the reopened 7
  // moves left and stores it as 7.00.
  Press(*dd, VK_TAB);
  EXPECT_FALSE(dd->Visible());
  EXPECT_EQ(Grid->Cells(CalcCol, 1), "7");
  EXPECT_EQ(Cell().X, CalcCol + 1);
  dd = OpenF2(CalcCol, 1);
  Press(*dd, VK_TAB, ssShift);
  EXPECT_EQ(Cell().X, CalcCol - 1);
  EXPECT_EQ(Grid->Cells(CalcCol, 1), "7.00") << "a closing key stores the value as the calculator shows it";

  Grid->SetOptions(Grid->Options() & ~goTabs);
  std::vector<int> validated, tabs;
  Grid->OnCellValidate = [&](TObject*, int ACol, int, std::string&, bool&) { validated.push_back(ACol); };
  // Without goTabs, the grid's OnKeyDown must get the Tab while Col is still the memo column,
  // after one validation of that column.
  Grid->OnKeyDown = [&](TObject* Sender, std::uint16_t& Key, TShiftState) {
    if (Sender == Grid && Key == VK_TAB) tabs.push_back(Grid->Col());
  };
  dd = OpenF2(MemoCol, 1);
  Type(*dd, "x");
  Press(*dd, VK_TAB);
  EXPECT_EQ(Grid->Cells(MemoCol, 1), "x");
  EXPECT_EQ(validated, std::vector<int>{MemoCol});
  EXPECT_EQ(tabs, std::vector<int>{MemoCol}) << "the grid got the Tab";
}

TEST_F(DropDownEditorsTest, ARefusedValueKeepsTheEditorOpenWithTheHandlersTextSelected) {
  Grid->OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) {
    // rfind with position 0 is a prefix test, so every value that begins with 99 is refused and
    // replaced by 42.
    Valid = Value.rfind("99", 0) != 0;
    if (!Valid) Value = "42";
  };
  for (int col : {TrackCol, MemoCol, CalcCol}) {
    SCOPED_TRACE(col);
    Grid->SetCells(col, 3, "1");
    TProCustomDropDown* dd = OpenF2(col, 3);
    ASSERT_NE(dd, nullptr);
    dd->SelectAll();
    Type(*dd, "99");
    Press(*dd, VK_RETURN);
    EXPECT_TRUE(dd->Visible()) << "refused: the editor stays";
    EXPECT_EQ(dd->Text(), "42");
    // The handler's 42 shows fully selected, both characters, and the grid stays on the cell.
    EXPECT_EQ(dd->SelLength(), 2);
    EXPECT_EQ(Cell(), (TGridCoord{col, 3}));
    Press(*dd, VK_ESCAPE);
  }
}

TEST_F(DropDownEditorsTest, EnterAdvancesAndOpensTheNextEditor) {
  // Together these make Enter commit, step to the next column and open that cell's editor with the
  // focus.
  Grid->Navigation().SetAdvanceOnEnter(true);
  Grid->Navigation().SetAdvanceAutoEdit(true);
  Grid->SetCells(TrackCol, 1, "3");
  TProCustomDropDown* dd = OpenF2(TrackCol, 1);
  Press(*dd, VK_RETURN);
  EXPECT_EQ(Cell(), (TGridCoord{MemoCol, 1}));
  TProCustomDropDown* next = Shown();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next, Grid->MemoDropDown());
  EXPECT_TRUE(next->Focused());
}

TEST_F(DropDownEditorsTest, UpInAnOpenMemoMovesItsCaretAndClosedMovesOn) {
  Grid->SetCells(MemoCol, 3, "m");
  TProCustomDropDown* dd = OpenF2(MemoCol, 3);
  ASSERT_NE(dd, nullptr);
  Press(*dd, VK_DOWN, ssAlt);
  ASSERT_TRUE(dd->DroppedDown());
  // Open, Up is the memo's: the caret goes a line up, the pop-up and the editor stay.
  TMemo& memo = *static_cast<TGridMemoDropDown*>(dd)->Memo();
  // After m, Return and then n give two lines. Up takes the caret from after n to after m on the
  // first line, so the x typed next lands there.
  memo.SetSelStart(1);
  Press(memo, VK_RETURN);
  Type(memo, "n");
  Press(memo, VK_UP);
  EXPECT_TRUE(dd->DroppedDown());
  EXPECT_TRUE(dd->Visible());
  Type(memo, "x");
  const std::vector<std::string> lines = memo.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "mx");
  EXPECT_EQ(lines[1], "n");
  // Esc in the memo ends the pop-up and the whole edit: the cell keeps m, and the lines typed are
  // dropped.
  Press(memo, VK_ESCAPE);
  EXPECT_FALSE(dd->Visible());
  EXPECT_EQ(Cell(), (TGridCoord{MemoCol, 3}));
  EXPECT_EQ(Grid->Cells(MemoCol, 3), "m");
  dd = OpenF2(MemoCol, 3);
  // With the pop-up closed, Up ends the edit, moves up one row and stores nothing new.
  Press(*dd, VK_UP);
  EXPECT_FALSE(dd->Visible());
  EXPECT_EQ(Cell(), (TGridCoord{MemoCol, 2}));
  EXPECT_EQ(Grid->Cells(MemoCol, 3), "m");
}

TEST_F(DropDownEditorsTest, EventsNameTheCellAndTheEditor) {
  std::vector<std::string> changes;
  Grid->OnEditChange = [&](TObject* Sender, int ACol, int ARow, const std::string& Text) {
    EXPECT_EQ(Sender, Grid);
    changes.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Text);
  };
  std::vector<TObject*> senders;
  Grid->OnKeyPress = [&](TObject* Sender, WideChar&) { senders.push_back(Sender); };
  Grid->SetCells(CalcCol, 2, "1");
  TProCustomDropDown* dd = OpenF2(CalcCol, 2);
  EXPECT_TRUE(changes.empty()) << "the load is no change";
  // The edit change names the grid as sender and the cell 3,2. The typed 4 replaces the loaded 1,
  // while the key press names the drop-down itself.
  Type(*dd, "4");
  EXPECT_EQ(changes, std::vector<std::string>{"3,2 4"});
  ASSERT_FALSE(senders.empty());
  EXPECT_EQ(senders.back(), dd);
  Press(*dd, VK_ESCAPE);
}

TEST_F(DropDownEditorsTest, OpenedByATypedCharacterAClickOrDirectly) {
  // A typed character opens the editor and is its first input.
  Grid->SetCells(CalcCol, 1, "Error");
  Grid->SetFocus();
  Grid->GotoCell(CalcCol, 1);
  Type(*Grid, "8");
  TProCustomDropDown* dd = Shown();
  ASSERT_NE(dd, nullptr);
  EXPECT_EQ(dd->Text(), "8");
  Press(*dd, VK_RETURN);
  EXPECT_EQ(Grid->Cells(CalcCol, 1), "8.00");

  // DirectComboDrop opens the pop-up at once.
  Grid->MouseActions().SetDirectComboDrop(true);
  for (int col = TrackCol; col <= ProGridCol; ++col) {
    SCOPED_TRACE(col);
    dd = OpenF2(col, 2);
    ASSERT_NE(dd, nullptr);
    EXPECT_TRUE(dd->DroppedDown());
    Press(*dd, VK_ESCAPE);
    EXPECT_FALSE(dd->DroppedDown());
    EXPECT_FALSE(dd->Visible());
  }
  Grid->MouseActions().SetDirectComboDrop(false);

  // Opened by a click: the caret under the mouse in the track bar, memo and calculator editors.
  Grid->MouseActions().SetCaretPositioning(true);
  Grid->MouseActions().SetDirectEdit(true);
  for (int col = TrackCol; col <= ProGridCol; ++col) {
    SCOPED_TRACE(col);
    // Row 3 gets texts each kind can load: names for the two lists, a time for the time column set
    // on the next line, and digits elsewhere.
    Grid->SetCells(col, 3, col == ListCol ? "Bert" : col == DetailCol ? "Gamma" : "123456789");
    if (col == TimeCol) Grid->SetCells(col, 3, "10:11:12");
    ClickCell(col, 3);
    dd = Shown();
    ASSERT_NE(dd, nullptr);
    // Only the track bar, memo and calculator editors put a caret under the click: no selection
    // and a position past the start. Other kinds with an edit box select all their text.
    const bool caret = col == TrackCol || col == MemoCol || col == CalcCol;
    if (caret) {
      EXPECT_EQ(dd->SelLength(), 0);
      EXPECT_GT(dd->SelStart(), 0);
    } else if (dd->EditorEnabled()) {
      EXPECT_EQ(dd->SelLength(), static_cast<int>(dd->Text().size()));
    }
    Press(*dd, VK_ESCAPE);
  }
}

TEST_F(DropDownEditorsTest, AClickOnAnotherCellClosesThePopupCommitsAndMovesThere) {
  // The kind comes from OnGetEditorType as well as from the column.
  Grid->Columns().Items(MemoCol)->SetEditor(edNormal);
  // The column says edNormal, but the handler turns the memo column into a memo drop-down. The
  // editor opened is that one.
  Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& AEditor) {
    if (ACol == MemoCol) AEditor = edMemoDropDown;
  };
  Grid->SetCells(MemoCol, 1, "first");
  TProCustomDropDown* dd = OpenF2(MemoCol, 1);
  ASSERT_EQ(dd, Grid->MemoDropDown());
  Press(*dd, VK_DOWN, ssAlt);
  TMemo& memo = *Grid->MemoDropDown()->Memo();
  EXPECT_TRUE(memo.Focused()) << "working in the pop-up is no exit";
  EXPECT_TRUE(dd->Visible());
  // Position 5 is the end of first, so the click elsewhere must close the pop-up, store first! and
  // move to row 3 of the track column.
  memo.SetSelStart(5);
  Type(memo, "!");
  EXPECT_TRUE(Grid->EditMode());
  ClickCell(TrackCol, 3);
  EXPECT_FALSE(dd->DroppedDown());
  EXPECT_FALSE(dd->Visible());
  EXPECT_EQ(Grid->Cells(MemoCol, 1), "first!");
  EXPECT_EQ(Cell(), (TGridCoord{TrackCol, 3}));
}

// ---- the look

TEST_F(DropDownEditorsTest, TheEditorCoversTheCellAndItsPopupTakesControlLooksBars) {
  TControlLook& look = Grid->ControlLook();
  look.DropDownHeader().SetColor(0x2040E0);
  look.DropDownHeader().SetColorTo(0x2040E0);
  look.DropDownFooter().SetColor(0x20C040);
  look.DropDownFooter().SetColorTo(0x20C040);
  look.DropDownFooter().Buttons().Add()->SetCaption("Go");
  look.DropDownHeader().Buttons().Add()->SetCaption("H");
  std::vector<std::string> clicks;
  Grid->OnDropDownHeaderButtonClick = [&](TObject*, int ACol, int ARow, int Index) {
    clicks.push_back("header " + std::to_string(ACol) + "," + std::to_string(ARow) + ":" +
                     std::to_string(Index));
  };
  Grid->OnDropDownFooterButtonClick = [&](TObject*, int ACol, int ARow, int Index) {
    clicks.push_back("footer " + std::to_string(ACol) + "," + std::to_string(ARow) + ":" +
                     std::to_string(Index));
  };
  Grid->SetColors(CalcCol, 2, 0x80FFFF);
  TProCustomDropDown* dd = OpenF2(CalcCol, 2);
  ASSERT_NE(dd, nullptr);
  const TRect r = Grid->CellRect(CalcCol, 2);
  // The editor's rect is one pixel short of the cell's on the right and at the bottom.
  EXPECT_EQ(dd->BoundsRect(), (TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1}));
  const TBitmap grid = RenderPicture(*Grid);
  // Two pixels inside the left and bottom edges the grid shows the cell's colour, so the editor
  // draws no border there.
  EXPECT_EQ(grid.Pixel(r.Left, r.Top + 2), TColor(0x80FFFF)) << "no border, the cell's colour";
  EXPECT_EQ(grid.Pixel(r.Left + 2, r.Bottom - 2), TColor(0x80FFFF));

  Press(*dd, VK_DOWN, ssAlt);
  ASSERT_TRUE(dd->DroppedDown());
  TDropDownForm& popup = *dd->DropDownForm();
  const TBitmap p = RenderPicture(popup);
  const int w = popup.Width(), h = popup.Height();
  // Header and footer use a single colour each, so a sample six pixels from the top or the bottom
  // shows it plainly.
  EXPECT_EQ(p.Pixel(w / 2 - 10, 6), TColor(0x2040E0)) << "header";
  EXPECT_EQ(p.Pixel(w / 2 - 10, h - 6), TColor(0x20C040)) << "footer";
  Headless::Click(*popup.Header()->ButtonList().Items(0));
  Headless::Click(*popup.Footer()->ButtonList().Items(0));
  // Each button reports the edited cell 3,2 and its own index, 0.
  EXPECT_EQ(clicks, (std::vector<std::string>{"header 3,2:0", "footer 3,2:0"}));
  Press(*dd, VK_ESCAPE);

  // The colour editor shows the picked colour in its box.
  Grid->SetColors(ColorCol, 2, 0x0000FF);
  dd = OpenF2(ColorCol, 2);
  const TRect c = Grid->CellRect(ColorCol, 2);
  const TBitmap colour = RenderPicture(*Grid);
  EXPECT_EQ(colour.Pixel(c.Left + 6, c.Top + c.Height() / 2), TColor(0x0000FF));
  Press(*dd, VK_ESCAPE);
}

TEST_F(DropDownEditorsTest, EachEditorIsMadeOncePerGrid) {
  // A thousand edits cycle through the nine kinds on rows 1 to 4, alternately ended with Enter and
  // Esc. Afterwards the grid must hold exactly one drop-down child per kind.
  for (int i = 0; i < 1000; ++i) {
    const int col = TrackCol + i % Kinds;
    TProCustomDropDown* dd = OpenF2(col, 1 + i % 4);
    ASSERT_NE(dd, nullptr);
    Press(*dd, i % 2 ? VK_ESCAPE : VK_RETURN);
  }
  int editors = 0;
  for (int i = 0; i < Grid->ControlCount(); ++i)
    if (dynamic_cast<TProCustomDropDown*>(Grid->Controls(i))) ++editors;
  EXPECT_EQ(editors, Kinds);
}

} // namespace

namespace {

// Every editor kind in a column of its own.
class AllEditorKindsTest : public TEditGridTest {
protected:
  // Kinds are numbered from 0 to edMaskEditBtn, and kind k edits column k + 1.
  static constexpr int KindCount = edMaskEditBtn + 1;
  AllEditorKindsTest() : TEditGridTest({700, 220, KindCount + 1, 3, 300}) {}
};

// Also where a display handler shows the cells otherwise: the cell keeps its stored text, never
// the shown one (the button editor's Esc and the grid's own, where a kind shows no control, put
// back the text the edit began with).
TEST_F(AllEditorKindsTest, F2ThenEscLeavesEveryCellAsItWasAndShowsTheKindsControl) {
  Grid->SetDefaultColWidth(40);
  for (int k = 0; k < KindCount; ++k)
    Grid->Columns().Items(k + 1)->SetEditor(static_cast<TEditorType>(k));
  // One text that mixes a unit, CR LF, markup and a long decimal, which few kinds would keep if
  // they rewrote it.
  const std::string text = "12 kg\r\n<b>3.14159</b>";
  for (const bool shown : {false, true})
    for (int k = 0; k < KindCount; ++k) {
      const auto kind = static_cast<TEditorType>(k);
      SCOPED_TRACE(std::string(EnumName(kind)) + (shown ? ", shown in brackets" : ""));
      const int col = k + 1;
      // The display handler is cleared on every pass, so only the second pass shows the cells in
      // brackets.
      Grid->OnGetDisplText = nullptr;
      if (shown)
        Grid->OnGetDisplText = [](TObject*, int, int, std::string& Value) { Value = "[" + Value + "]"; };
      Grid->SetCells(col, 1, text);
      Grid->SetFocus();
      Grid->GotoCell(col, 1);
      Headless::PressKey(*Grid, VK_F2);
      Application->ProcessMessages();
      TWinControl* focus = KeyboardFocusControl();
      // These three kinds show no control on F2, so the focus stays on the grid.
      const bool none = kind == edDataCheckBox || kind == edNone || kind == edCustom;
      EXPECT_EQ(focus != Grid && focus && focus->Visible(), !none) << "its control shows and has the focus";
      // Esc goes to whatever holds the focus, the grid itself for the kinds with no control.
      if (focus) Headless::PressKey(*focus, VK_ESCAPE);
      Application->ProcessMessages();
      Leave();
      // GridCells gives the stored text, which must equal the text as set, with no brackets,
      // whatever was shown.
      EXPECT_EQ(Grid->GridCells(col, 1), text);
    }
  Grid->OnGetDisplText = nullptr;
}

} // namespace
