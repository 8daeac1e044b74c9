// The grid drop-down driven as a user does: opening by key and button, choosing by keys and clicks,
// Esc, sorting by a header click, narrowing and type-ahead while typing, grid mode, the grid's
// button events holding the pop-up open, the pop-up's height and its picture.
#include "GridDropDownOver.h"
#include "grid/ProCustomGridDropDown.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/FormOnClock.h"
#include "support/KeyScript.h"

#include "platform/ui/ImageList.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using namespace ProCustomGridDropDown;

class GridDropDownTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    DD = new TCustomProGridDropDown(Form);
    DD->SetParent(Form);
    DD->SetBounds(10, 10, 160, 21);
    DD->Font().SetName("DejaVu Sans");
    for (const char* h : {"Name", "Colour"})
      DD->Columns().Add()->SetHeader(h);
    for (auto row : {std::vector<std::string>{"Cherry", "red"},
                     {"apple", "green"},
                     {"Banana", "yellow"},
                     {"Grape", "blue"},
                     {"APRICOT", "orange"}})
      DD->Items().Add()->Text() = row;
    DD->EndUpdate();
    DD->OnSelect = [this](TObject*) { ++Selects; };
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 260, 60, 21);
    Form->Show();
  }
  TProColGrid& Grid() { return *DD->GetProColGrid(); }
  bool IsOpen() { return DD->DropDownForm()->Visible(); }
  bool OpenByKey() {
    ClockNow.Advance(1000);
    DD->SetFocus();
    Headless::PressKey(*DD, VK_DOWN, ssAlt);
    return IsOpen();
  }
  TPoint CellPoint(int col, int row) {
    const TRect r = Grid().CellRect(col, row);
    return {r.Left + 5, (r.Top + r.Bottom) / 2};
  }
  void ClickCell(int col, int row) {
    Headless::MouseDown(Grid(), CellPoint(col, row));
    Headless::MouseUp(Grid(), CellPoint(col, row));
  }
  // The first column's texts of the shown data rows, top to bottom.
  std::vector<std::string> ShownNames() { return Shown_Names(*DD); }

  TCustomProGridDropDown* DD = nullptr;
  TEdit* Other = nullptr;
  int Selects = 0;
};

TEST_F(GridDropDownTest, OpensByKeyAndButtonAndChoosesByKeysAndClicks) {
  EXPECT_EQ(DD->Version(), "6.0.1.1");
  DD->SetItemIndex(2);
  ASSERT_TRUE(OpenByKey());
  EXPECT_EQ(Grid().Row(), 3) << "the chosen item's row is current";
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Cherry", "apple", "Banana", "Grape", "APRICOT"}));
  // Enter at once keeps the third item, and tells nothing: the item is the one it opened on.
  Headless::PressKey(Grid(), VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 2);
  EXPECT_EQ(DD->Text(), "Banana");
  EXPECT_EQ(Selects, 0);

  // Keys move through the rows; Esc restores the choice of the opening.
  ASSERT_TRUE(OpenByKey());
  Headless::PressKey(Grid(), VK_DOWN);
  Headless::PressKey(Grid(), VK_DOWN);
  EXPECT_EQ(DD->Text(), "APRICOT");
  Headless::PressKey(Grid(), VK_ESCAPE);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 2);
  EXPECT_EQ(DD->Text(), "Banana");

  // The button opens it; a click on a row takes it and closes.
  ClockNow.Advance(1000);
  Headless::Click(*DD->Button()->Button());
  ASSERT_TRUE(IsOpen());
  Selects = 0;
  ClickCell(1, 1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 0);
  EXPECT_EQ(DD->Text(), "Cherry");
  EXPECT_EQ(Selects, 1);

  // Up and End in the grid, then a click elsewhere drops the choice.
  ASSERT_TRUE(OpenByKey());
  Headless::PressKey(Grid(), VK_END);
  EXPECT_EQ(Grid().Row(), 5);
  Headless::PressKey(Grid(), VK_UP);
  ClockNow.Advance(1000);
  Selects = 0;
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 0) << "a click elsewhere drops";
  EXPECT_EQ(DD->Text(), "Cherry");
  EXPECT_EQ(Selects, 0);

  // Keys on the closed edit step through the items.
  DD->SetFocus();
  Headless::PressKey(*DD, VK_DOWN);
  EXPECT_EQ(DD->ItemIndex(), 1);
  Headless::PressKey(*DD, VK_PRIOR);
  EXPECT_EQ(DD->ItemIndex(), 0);
}

TEST_F(GridDropDownTest, TheWheelMovesTheOpenGridsRowAndTheClosedEditsItem) {
  DD->SetItemIndex(1);
  ASSERT_TRUE(OpenByKey());
  Headless::MouseWheel(Grid(), CellPoint(0, 2), -120);
  EXPECT_EQ(Grid().Row(), 5) << "the grid's three lines a notch";
  EXPECT_EQ(DD->ItemIndex(), 1) << "the wheel chooses nothing";
  ClockNow.Advance(1000);
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 1);
  // Over the closed edit the wheel steps through the items.
  Headless::MouseWheel(*DD, {20, 10}, -120);
  EXPECT_EQ(DD->ItemIndex(), 2);
  Headless::MouseWheel(*DD, {20, 10}, 120);
  Headless::MouseWheel(*DD, {20, 10}, 120);
  Headless::MouseWheel(*DD, {20, 10}, 120);
  EXPECT_EQ(DD->ItemIndex(), 0) << "nothing before the first";
}

TEST_F(GridDropDownTest, AFreedImageListIsLetGoOf) {
  auto images = std::make_unique<TImageList>(16, 16);
  DD->SetGridImages(images.get());
  ASSERT_TRUE(OpenByKey());
  EXPECT_EQ(Grid().GridImages(), images.get());
  images.reset();
  EXPECT_EQ(DD->GridImages(), nullptr);
  EXPECT_EQ(Grid().GridImages(), nullptr);
  Headless::PressKey(Grid(), VK_ESCAPE);
  ASSERT_TRUE(OpenByKey());
  Grid().Repaint();
}

TEST_F(GridDropDownTest, AnEditableGridTakesAClickedRowAndStaysOpen) {
  DD->GridEditable = true;
  ASSERT_TRUE(OpenByKey());
  ClickCell(0, 4);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 3);
  EXPECT_EQ(Selects, 0) << "the open grid tells nothing";
  DD->HideDropDown(false);
  EXPECT_EQ(DD->ItemIndex(), 3);
  EXPECT_EQ(Selects, 1) << "kept, the row clicked is told of once";
}

TEST_F(GridDropDownTest, AnEditableGridEditsItsCellsAndKeepsThePopupOpen) {
  DD->SetUseItems(false);
  DD->GridEditable = true;
  DD->RowSelect = false; // cells, not rows, are current
  TProColGrid& g = Grid();
  g.SetColCount(2);
  g.SetRowCount(4);
  for (int r = 1; r < 4; ++r)
    g.SetCells(0, r, "row" + std::to_string(r));
  ASSERT_TRUE(OpenByKey());
  Headless::PressKey(g, VK_DOWN);
  Headless::PressKey(g, VK_RIGHT);
  // A character opens the cell's editor with it; Enter stores it and the pop-up stays.
  Headless::TypeText(g, "x");
  ASSERT_TRUE(g.EditMode());
  EXPECT_EQ(DD->LookupEntry(), "") << "typing into cells looks nothing up";
  Headless::PressKey(*static_cast<TWinControl*>(KeyboardFocusControl()), VK_RETURN);
  EXPECT_FALSE(g.EditMode());
  EXPECT_EQ(g.Cells(1, 2), "x");
  EXPECT_TRUE(IsOpen());
  // Alt+Up closes keeping the row.
  Headless::PressKey(g, VK_UP, ssAlt);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 1);
  EXPECT_EQ(DD->Text(), "row2");
}

TEST_F(GridDropDownTest, AHeaderClickSortsAndTheChosenItemStaysCurrent) {
  DD->SetSorting(gsSingleColumn);
  DD->SetItemIndex(0); // Cherry
  ASSERT_TRUE(OpenByKey());
  ASSERT_EQ(Grid().Row(), 1);
  ClickCell(0, 0);
  EXPECT_TRUE(IsOpen()) << "a header click is no choice";
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"APRICOT", "Banana", "Cherry", "Grape", "apple"}));
  EXPECT_EQ(Grid().Row(), 3) << "Cherry's row moved; it stays current";
  EXPECT_EQ(DD->ItemIndex(), 0);
  // A row chosen in the sorted grid is the item it shows.
  ClickCell(0, 2);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 2);
  EXPECT_EQ(DD->Text(), "Banana");
  // Opened again, the grid sorts by its column and the chosen item's row is current.
  ASSERT_TRUE(OpenByKey());
  EXPECT_EQ(ShownNames().front(), "APRICOT");
  EXPECT_EQ(Grid().Cells(0, Grid().Row()), "Banana");
  Headless::PressKey(Grid(), VK_RETURN);
  EXPECT_EQ(DD->ItemIndex(), 2) << "Enter at once keeps the chosen item";
  // A second click turns the order.
  ASSERT_TRUE(OpenByKey());
  ClickCell(0, 0);
  EXPECT_EQ(ShownNames().front(), "apple");
  EXPECT_EQ(Grid().Cells(0, Grid().Row()), "Banana");
}

TEST_F(GridDropDownTest, SortingBySeveralColumns) {
  const char* colours[] = {"red", "green", "red", "green", "red"};
  for (int i = 0; i < 5; ++i)
    DD->Items().Items(i)->Text()[1] = colours[i];
  DD->SetSorting(gsMultiColumn);
  DD->SetItemIndex(2); // Banana
  ASSERT_TRUE(OpenByKey());
  EXPECT_TRUE(Grid().SortSettings().IndexShow());
  ClickCell(1, 0);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"apple", "Grape", "Cherry", "Banana", "APRICOT"}));
  {
    Headless::THeldKeys shift({VK_SHIFT});
    ClickCell(0, 0);
  }
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Grape", "apple", "APRICOT", "Banana", "Cherry"}))
      << "by colour, then by name";
  EXPECT_EQ(Grid().Cells(0, Grid().Row()), "Banana");
  EXPECT_EQ(DD->ItemIndex(), 2);
}

TEST_F(GridDropDownTest, NarrowingWhileTypingInTheGrid) {
  DD->SetLookupMethod(lmNarrowDown);
  ASSERT_TRUE(OpenByKey());
  Headless::TypeText(Grid(), "a");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"apple", "Banana", "Grape", "APRICOT"}));
  Headless::TypeText(Grid(), "p");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"apple", "Grape", "APRICOT"})) << "ap in any case";
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_EQ(DD->Text(), "apple");
  EXPECT_EQ(DD->SelStart(), 2) << "the part after the typed characters is selected";
  EXPECT_EQ(DD->SelLength(), 3);
  // Backspace does not widen the filter.
  Headless::PressKey(Grid(), VK_BACK);
  EXPECT_EQ(ShownNames().size(), 3u);
  Headless::PressKey(Grid(), VK_DOWN);
  Headless::PressKey(Grid(), VK_RETURN);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 3);
  EXPECT_EQ(DD->Text(), "Grape");
  // Entering the edit again does.
  Other->SetFocus();
  DD->SetFocus();
  EXPECT_EQ(ShownNames().size(), 5u);
  ASSERT_TRUE(OpenByKey());
  EXPECT_EQ(ShownNames().size(), 5u);
  Headless::TypeText(Grid(), "zz");
  EXPECT_TRUE(ShownNames().empty()) << "no row contains zz; the header stays";
  EXPECT_EQ(Grid().RowCount(), 1);
}

// Typed with the grid open, the characters narrow it, completed or not; Backspace takes back only
// the completion. (Home belongs to the open grid, so typing in front of the text happens with the
// grid closed: TextTypedAfterTheCaretStays.)
TEST_F(GridDropDownTest, NarrowingWhileTypingInTheEdit) {
  DD->SetLookupMethod(lmNarrowDown);
  ASSERT_TRUE(OpenByKey());
  PlayKeys(*DD, "ap");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"apple", "Grape", "APRICOT"}));
  EXPECT_EQ(DD->Text(), "apple");
  EXPECT_EQ(DD->SelStart(), 2);
  EXPECT_EQ(DD->SelLength(), 3);
  PlayKeys(*DD, "\br");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"APRICOT"}) << "Backspace took the completion only";
  EXPECT_EQ(DD->Text(), "APRICOT");
}

TEST_F(GridDropDownTest, EnterAfterNarrowingPicksTheFirstRowLeftOrNothing) {
  DD->SetLookupMethod(lmNarrowDown);
  struct TCase {
    const char* Typed;
    int Item;    // chosen after Enter
    int Selects; // OnSelect raised
  };
  const TCase cases[] = {
      {"ap", 1, 1}, // apple, the first row left
      {"gr", 3, 1}, // Grape
      {"z", 2, 0},  // no row left: nothing is picked, Banana stays
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    DD->SetItemIndex(2);
    Other->SetFocus();
    Selects = 0;
    ASSERT_TRUE(OpenByKey());
    Headless::TypeText(Grid(), c.Typed);
    Headless::PressKey(Grid(), VK_RETURN);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    ASSERT_GE(c.Item, 0);
    EXPECT_EQ(DD->Text(), DD->Items().Items(c.Item)->Text()[0]);
    EXPECT_EQ(Selects, c.Selects);
  }
}

// Tab does nothing in the open grid: the narrowing, the current row and the choice stay, and a
// click elsewhere then drops that choice, without OnSelect.
// Tab closes the open grid keeping its current row, as Enter does: told once when the row is
// another item than the one the grid opened on.
TEST_F(GridDropDownTest, TabInTheOpenGridKeepsItsRow) {
  const struct {
    const char* Name;
    TLookupMethod Method;
    const char* Typed;
    int Item;
    const char* Text;
  } cases[] = {
      {"not narrowed", lmLookup, "", 2, "Banana"},
      {"narrowed", lmNarrowDown, "gr", 3, "Grape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DD->SetLookupMethod(c.Method);
    DD->SetItemIndex(2);
    Other->SetFocus();
    Selects = 0;
    ASSERT_TRUE(OpenByKey());
    for (const char* p = c.Typed; *p; ++p)
      Headless::TypeText(Grid(), std::string(1, *p));
    Headless::PressKey(Grid(), VK_TAB);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    EXPECT_EQ(DD->Text(), c.Text);
    EXPECT_EQ(Selects, c.Item == 2 ? 0 : 1);
    ClockNow.Advance(1000);
  }
}

TEST_F(GridDropDownTest, TypeAheadInTheGridAndInTheEdit) {
  struct TCase {
    TDropDownStyle Style;
    const char* Typed;
    int Item;          // chosen after typing, -1 unchanged
    const char* Entry; // collected characters
  };
  const TCase cases[] = {
      {dsDropDown, "ap", 1, "ap"},    // apple, found with each character
      {dsDropDownList, "bg", 3, "g"}, // g continues no entry: the look-up restarts with g
      {dsDropDownList, "bx", 2, ""},  // x finds nothing at all
      {dsDropDown, "bx", 2, ""},      // in the grid a miss empties the collected characters
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    DD->SetStyle(c.Style);
    DD->SetItemIndex(0);
    ASSERT_TRUE(OpenByKey());
    // The characters alone, without key up (which empties nothing for a character key).
    for (const char* p = c.Typed; *p; ++p)
      Grid().Perform(WM_CHAR, static_cast<WPARAM>(*p), 0);
    EXPECT_EQ(Grid().Cells(0, Grid().Row()), DD->Items().Items(c.Item)->Text()[0]);
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    EXPECT_EQ(DD->LookupEntry(), c.Entry);
    Headless::PressKey(Grid(), VK_ESCAPE);
  }
  // In the edit a miss keeps the collected characters, so later ones find nothing.
  DD->SetStyle(dsDropDown);
  DD->SetText("");
  DD->SetFocus();
  Headless::TypeText(*DD, "b");
  EXPECT_EQ(DD->Text(), "Banana");
  EXPECT_EQ(DD->ItemIndex(), 2);
  EXPECT_EQ(DD->SelLength(), 5);
  Headless::TypeText(*DD, "x");
  EXPECT_EQ(DD->LookupEntry(), "bx");
  // Typing opens the pop-up with AutoShowDropDown.
  DD->AutoShowDropDown = true;
  Other->SetFocus();
  DD->SetFocus();
  Headless::TypeText(*DD, "g");
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(DD->Text(), "Grape");
}

// Completion in the edit replaces only what it added itself and still holds selected: text the
// user typed after the caret stays, with or without items. Keys as PlayKeys plays them.
TEST_F(GridDropDownTest, TextTypedAfterTheCaretStays) {
  TCustomProGridDropDown* bare = new TCustomProGridDropDown(Form);
  bare->SetParent(Form);
  bare->SetBounds(10, 40, 160, 21);
  bare->Columns().Add()->SetHeader("Name");
  bare->EndUpdate();
  const struct {
    const char* Name;
    bool Items; // Cherry, apple, Banana, Grape, APRICOT; else none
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
      {"Backspace takes a completion still selected", true, "a\b", "a"},
      {"a completion still selected is replaced", true, "apr", "APRICOT"},
      {"a completion still selected goes on a miss", true, "apx", "apx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCustomProGridDropDown& dd = c.Items ? *DD : *bare;
    dd.SetText("");
    dd.SetFocus();
    PlayKeys(dd, c.Keys);
    EXPECT_EQ(dd.Text(), c.Text);
  }
}

TEST_F(GridDropDownTest, GridModeLooksValuesUpInTheApplicationsRows) {
  DD->SetUseItems(false);
  TProColGrid& g = Grid();
  g.SetColCount(2);
  g.SetRowCount(7);
  for (int r = 1; r < 7; ++r) {
    g.SetCells(0, r, "row" + std::to_string(r));
    g.SetCells(1, r, std::to_string(r * 10));
  }
  EXPECT_EQ(DD->RowCount(), 6);
  struct TCase {
    int Value, Item;
    const char* Text;
  };
  const TCase cases[] = {
      {4, 4, "row5"}, // the cell of the lookup column in row V + 1
      {5, 5, "row6"}, // the last data row
      {6, 5, "row6"}, // mended: one past the last data row is no value
      {-1, -1, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    DD->SetItemIndex(c.Value);
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    EXPECT_EQ(DD->Text(), c.Text);
  }
  // Opening finds the text's row; a click takes another.
  DD->SetText("row3");
  ASSERT_TRUE(OpenByKey());
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(DD->Columns().Count(), 2) << "a column for each grid column";
  ClickCell(1, 5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(DD->ItemIndex(), 4);
  EXPECT_EQ(DD->Text(), "row5");
  EXPECT_EQ(DD->GetItemIndex("row2"), 1);
}

TEST_F(GridDropDownTest, AButtonHandlerHoldsThePopupOpenAndReleasesItHoweverItEnds) {
  DD->SetUseItems(false);
  DD->GridEditable = true;
  TProColGrid& g = Grid();
  g.SetColCount(2);
  g.SetRowCount(4);
  for (int r = 1; r < 4; ++r)
    g.SetCells(0, r, "row" + std::to_string(r));
  g.AddButton(1, 2, 30, 16, "...", haRight, vaCenter);
  bool throwing = false;
  int clicks = 0;
  DD->OnGridButtonClick = [&](TObject* Sender, int ACol, int ARow) {
    ++clicks;
    EXPECT_EQ(Sender, &g);
    EXPECT_EQ(ACol, 1);
    EXPECT_EQ(ARow, 2);
    EXPECT_TRUE(DD->DropDownForm()->BlockActivate());
    // A window the handler opens takes the activation; the pop-up stays.
    ClockNow.Advance(1000);
    Headless::Click(*Other);
    if (throwing) throw std::runtime_error("handler failed");
  };
  ASSERT_TRUE(OpenByKey());
  g.Repaint();
  const TRect b = g.GetCellButtonRect(1, 2);
  ASSERT_GT(b.Width(), 0);
  const TPoint on{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  Headless::MouseDown(g, on);
  Headless::MouseUp(g, on);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(DD->DropDownForm()->BlockActivate());
  // The application's handler reports the failure; the block is gone all the same.
  throwing = true;
  Headless::MouseDown(g, on);
  Headless::MouseUp(g, on);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(DD->DropDownForm()->BlockActivate()) << "cleared though the handler threw";
  ClockNow.Advance(1000);
  Headless::Click(*Other);
  EXPECT_FALSE(IsOpen());
}

TEST_F(GridDropDownTest, PopupHeightShowsWholeRows) {
  struct TCase {
    int Requested, RowHeight, Result;
  };
  const TCase cases[] = {{200, 22, 185}, {183, 22, 163}, {200, 0, 200}, {200, -3, 200}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.RowHeight);
    DD->DropDownRowHeight = c.RowHeight;
    int h = c.Requested;
    DD->AdjustDropDownHeight(h);
    EXPECT_EQ(h, c.Result) << (c.RowHeight < 1 ? "mended: a row height below 1 counts as 1" : "");
  }
}

TEST_F(GridDropDownTest, PopupPicture) {
  DD->Bands().SetPrimaryColor(0x00FFFF);
  DD->SetItemIndex(1);
  ASSERT_TRUE(OpenByKey());
  const TBitmap p = RenderPicture(Grid());
  const TRect sel = Grid().CellRect(1, 2), normal = Grid().CellRect(1, 3), header = Grid().CellRect(1, 0);
  const TColor selected = p.Pixel(sel.Right - 6, sel.Top + 4),
               plain = p.Pixel(normal.Right - 6, normal.Top + 4);
  EXPECT_NE(selected, plain) << "the chosen row is highlighted";
  EXPECT_EQ(plain, 0xFFFFFFu) << "the pop-up's colour";
  EXPECT_NE(p.Pixel(header.Right - 6, header.Top + 4), plain) << "the header is set off";
  EXPECT_EQ(sel.Bottom - sel.Top, 22) << "rows of DropDownRowHeight";
  EXPECT_EQ(header.Bottom - header.Top, 25);
}

TEST_F(GridDropDownTest, SettingsAndEventsReachTheGrid) {
  DD->Columns().Items(1)->Color = 0xCCFFCC;
  DD->Columns().Items(1)->Alignment = taRightJustify;
  DD->Bands().SetActive(true);
  DD->Bands().SetPrimaryColor(0x00FFFF);
  DD->SearchFooter().SetVisible(true);
  DD->HoverRow = true;
  std::vector<std::string> log;
  DD->OnGridGetAlignment = [&](TObject*, int ARow, int ACol, TAlignment& HAlign, TVAlignment&) {
    if (ARow == 1 && ACol == 1) log.push_back(HAlign == taRightJustify ? "align right" : "align left");
  };
  DD->OnGridMouseMove = [&](TObject* Sender, TShiftState, int, int) {
    if (Sender == &Grid()) log.push_back("move");
  };
  DD->OnGridKeyDown = [&](TObject*, std::uint16_t& Key, TShiftState) {
    log.push_back("down " + std::to_string(Key));
  };
  DD->OnGridKeyPress = [&](TObject*, WideChar& Key) { log.push_back("press " + std::string(1, char(Key))); };
  ASSERT_TRUE(OpenByKey());
  EXPECT_TRUE(Grid().SearchFooter().Visible());
  EXPECT_TRUE(Grid().Bands().Active());
  EXPECT_TRUE(Grid().HoverRow());
  const TBitmap p = RenderPicture(Grid());
  const TRect coloured = Grid().CellRect(1, 3);
  EXPECT_EQ(p.Pixel(coloured.Left + 3, coloured.Top + 3), 0xCCFFCCu) << "the column's colour";
  Headless::MouseMove(Grid(), CellPoint(0, 2));
  Headless::PressKey(Grid(), VK_DOWN);
  Grid().Perform(WM_CHAR, 'g', 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "align right"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "move"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "down 40"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "press g"), log.end());
  EXPECT_EQ(DD->Text(), "Grape") << "the character looked the item up";
}

} // namespace

namespace {

// Typed into the closed edit, the characters narrow the rows the grid offers to those that hold
// them anywhere in their lookup cell; the first row left completes the text only where it starts
// with the typed characters, so what was typed stays. Opened then, the grid offers those rows, and
// Enter picks the current one: the chosen item where it is left, else the first row left.
TEST_F(GridDropDownTest, TextTypedIntoTheClosedEditNarrowsTheRowsOfferedAndStays) {
  DD->SetLookupMethod(lmNarrowDown);
  const struct {
    const char* Name;
    const char* Typed;
    const char* Text; // after typing
    int SelStart, SelLength;
    std::vector<std::string> Offered;
    int Item; // picked by Enter in the grid
  } cases[] = {
      {"at the start of the first row left", "ap", "apple", 2, 3, {"apple", "Grape", "APRICOT"}, 1},
      {"only inside a row", "an", "an", 2, 0, {"Banana"}, 2},
      {"only inside rows, one character", "r", "r", 1, 0, {"Cherry", "Grape", "APRICOT"}, 0},
      {"only inside a row, after a character found only inside", "ra", "ra", 2, 0, {"Grape"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DD->SetItemIndex(-1);
    DD->SetText("");
    Other->SetFocus();
    DD->SetFocus();
    PlayKeys(*DD, c.Typed);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DD->Text(), c.Text);
    EXPECT_EQ(DD->SelStart(), c.SelStart);
    EXPECT_EQ(DD->SelLength(), c.SelLength);
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(ShownNames(), c.Offered);
    Headless::PressKey(Grid(), VK_RETURN);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    ASSERT_GE(c.Item, 0);
    EXPECT_EQ(DD->Text(), DD->Items().Items(c.Item)->Text()[0]);
  }
}

// The row a key reaches in the open grid is what Enter, F4 and Alt+Up keep; Esc goes back to the
// item chosen when it opened.
TEST_F(GridDropDownTest, TheClosingKeyKeepsTheRowReachedAndEscGoesBack) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    int Item;
  } closers[] = {
      {"Enter", VK_RETURN, 0, 4},
      {"F4", VK_F4, 0, 4},
      {"Alt+Up", VK_UP, ssAlt, 4},
      {"Esc", VK_ESCAPE, 0, 2},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.Name);
    DD->SetItemIndex(2);
    Other->SetFocus();
    ASSERT_TRUE(OpenByKey());
    Headless::PressKey(Grid(), VK_END);
    Headless::PressKey(Grid(), c.Key, c.Shift);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DD->ItemIndex(), c.Item);
  }
}

} // namespace

namespace {

// Narrowing completes the typed characters with the first row left that starts with them, in the
// order the open grid shows (sorted by a header click here), and with the first such item in the
// closed edit, as completion there does; the row completed is current and the text names it. Anise
// joins the five fruits, so "an" leaves Banana first and Anise after it.
TEST_F(GridDropDownTest, NarrowingCompletesWithTheFirstRowLeftThatStartsWithTheTyping) {
  DD->Items().Add()->Text() = {"Anise", "brown"};
  DD->EndUpdate();
  DD->SetLookupMethod(lmNarrowDown);
  const struct {
    const char* Name;
    bool Open, Sorted;
    const char* Typed;
    const char* Text;
    int SelStart, SelLength, Item;
  } cases[] = {
      {"open", true, false, "an", "Anise", 2, 3, 5},
      {"closed", false, false, "an", "Anise", 2, 3, 5},
      {"open, sorted", true, true, "a", "APRICOT", 1, 6, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DD->SetSorting(c.Sorted ? gsSingleColumn : gsNone);
    DD->SetItemIndex(-1);
    Other->SetFocus();
    if (c.Open) {
      ASSERT_TRUE(OpenByKey());
      if (c.Sorted) ClickCell(0, 0);
      Headless::TypeText(Grid(), c.Typed);
    } else {
      DD->SetFocus();
      PlayKeys(*DD, c.Typed);
      ASSERT_TRUE(OpenByKey());
    }
    EXPECT_EQ(DD->Text(), c.Text);
    EXPECT_EQ(DD->SelStart(), c.SelStart);
    EXPECT_EQ(DD->SelLength(), c.SelLength);
    EXPECT_EQ(DD->ItemIndex(), c.Item);
    EXPECT_EQ(Grid().Cells(0, Grid().Row()), c.Text) << "the row completed is current";
    Headless::PressKey(Grid(), VK_ESCAPE);
  }
}

} // namespace
