// The item selector: layout, selection, look-up, appearance presets and its pictures; and the
// colour picker's list style that shows it, driven by keys, type-ahead and the wheel.
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProItemSelector.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/ControlPicture.h"
#include "support/FormOnClock.h"

#include <utility>

namespace {

// Each test gets a 300 x 250 selector on the fixture's form, with OnItemSelect counted in Selects.
class ItemSelectorTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Sel = new TProCustomItemSelector(Form);
    Sel->SetParent(Form);
    Sel->SetBounds(10, 10, 300, 250);
    // The font is named explicitly, so the caption ink measured later is drawn in a known face.
    Sel->ItemAppearance().Font().SetName("DejaVu Sans");
    Sel->OnItemSelect = [this](TObject*) { ++Selects; };
    Form->Show();
  }
  void AddItems(int n) {
    for (int i = 0; i < n; ++i)
      Sel->Items().Add()->SetCaption("Item " + std::to_string(i));
  }
  // Timers only fire here after the fake clock has been advanced; this is how type-ahead expiry
  // gets triggered.
  void Tick(int ms) {
    ClockNow.Advance(ms);
    Application->ProcessTimers();
  }
  // Cell returns an item's rectangle in the coordinates of the selector's panel, the same space
  // the mouse helpers and ItemAtPos use.
  TRect Cell(int i) { return Sel->Items().Items(i)->Rect(); }

  TProCustomItemSelector* Sel = nullptr;
  int Selects = 0;
};

TEST_F(ItemSelectorTest, LayoutCases) {
  // An empty selector still reports a 100 x 50 panel.
  EXPECT_EQ(Sel->GetPanelSize().cx, 100);
  EXPECT_EQ(Sel->GetPanelSize().cy, 50) << "no items";
  EXPECT_EQ(Sel->GetVisibleItemCount(), 0);

  AddItems(7);
  Sel->SetColumns(3);
  const TRect c = Cell(0);
  const int w = c.Right - c.Left, h = c.Bottom - c.Top;
  EXPECT_EQ(Cell(2).Top, Cell(0).Top);
  EXPECT_EQ(Cell(3).Left, Cell(0).Left) << "rows of 3";
  EXPECT_EQ(Cell(6).Top, Cell(0).Top + 2 * h) << "the seventh on the third row";
  // Besides the cells, the panel is 4 pixels wider and 4 pixels higher than the grid itself.
  EXPECT_EQ(Sel->GetPanelSize().cx, 3 * w + 4);
  // Seven items in three columns need three rows (7 / 3 rounded up).
  EXPECT_EQ(Sel->GetPanelSize().cy, 3 * h + 4);

  // A column count of 0 is rejected and the previous 3 is kept.
  Sel->SetColumns(0);
  EXPECT_EQ(Sel->Columns(), 3) << "0 is ignored";

  // OnItemSize replaces the computed cell size. The cells only take the new size after
  // UpdateSelectorPanel lays them out again.
  Sel->OnItemSize = [](TObject*, TSize& s) { s = {30, 20}; };
  Sel->UpdateSelectorPanel();
  EXPECT_EQ(Cell(4).Right - Cell(4).Left, 30);
  EXPECT_EQ(Cell(4).Bottom - Cell(4).Top, 20);
  // 250 / 20 in integer division gives 12 full rows, and 12 rows times 3 columns gives 36 visible
  // items.
  EXPECT_EQ(Sel->GetVisibleItemCount(), 250 / 20 * 3);
  // A cell height of 0 would divide the row count by zero; the expected result is a visible count
  // of 0.
  Sel->OnItemSize = [](TObject*, TSize& s) { s = {30, 0}; };
  Sel->UpdateSelectorPanel();
  EXPECT_EQ(Sel->GetVisibleItemCount(), 0) << "mended: a cell of no height counts 0, no division by 0";
}

// The caption's position is measured from the rendered pixels rather than read from a layout
// value.
TEST_F(ItemSelectorTest, CaptionBottomStartsBelowThePictureOrBox) {
  // The caption's place: measured where the caption's ink starts below the content's top.
  auto captionTop = [&](TSelectorType type, int boxOrPictureHeight) {
    Sel->Items().Clear();
    Sel->SetItemLayout(ilCaptionBottom);
    Sel->SetSelectorType(type);
    TSelectorItem* item = Sel->Items().Add();
    if (type == stImage) {
      TBitmap b;
      b.SetSize(16, boxOrPictureHeight);
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < 16; ++x)
          b.SetPixel(x, y, 0x00FF00);
      item->SetImage(b);
    } else {
      item->SetColor(0x00FF00);
    }
    item->SetCaption("W");
    Sel->UpdateSelectorPanel();
    const TBitmap p = RenderPicture(*Sel->Panel());
    const TRect c = Cell(0);
    // Content, whether a picture or a colour box, starts 4 pixels below the top of the cell.
    const int contentTop = c.Top + 4;
    int ink = -1;
    // The scan starts one row below the content's bottom and skips panel-colour and green pixels.
    // The first row with any other pixel is where the caption's ink starts.
    for (int y = contentTop + boxOrPictureHeight + 1; y < c.Bottom && ink < 0; ++y)
      for (int x = c.Left; x < c.Right; ++x)
        if (p.Pixel(x, y) != ColorToRGB(Sel->Panel()->Color()) && p.Pixel(x, y) != 0x00FF00u) {
          ink = y;
          break;
        }
    // The result counts from the content's top, so results for contents of different heights can
    // be compared.
    return ink - contentTop;
  };
  const int picture = captionTop(stImage, 32);
  const int box = captionTop(stColor, 14);
  EXPECT_GE(picture, 36) << "32 + 4 below the picture's top";
  EXPECT_GE(box, 18) << "14 + 4 below the box's top";
  // Content heights of 32 and 14 differ by 18, so the caption must move by exactly 18.
  EXPECT_EQ(picture - box, 18) << "the caption moves with the content's height";
}

TEST_F(ItemSelectorTest, SelectionAndLookup) {
  Sel->Items().Add()->SetCaption("<b>Apple</b>");
  Sel->Items().Add()->SetCaption("Banana");
  Sel->Items().Add()->SetCaption("Ap");
  struct TCase {
    const char* Typed;
    bool Found;
    int Index;
  };
  // The typed text is matched against the start of each caption with tags stripped, so "APPLE"
  // finds "<b>Apple</b>" as index 0. The first match wins: "AP" gives 0, not "Ap" at 2. Lower-case
  // "ap" finds nothing, and an empty string selects the first item.
  const TCase cases[] = {{"AP", true, 0},       {"ap", false, -1}, {"BAN", true, 1},
                         {"APPLES", false, -1}, {"", true, 0},     {"BANANA", true, 1},
                         {"APPLE", true, 0}, // the whole caption typed
                         {"BANANAS", false, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // The index is cleared before each case, so a failed lookup shows as -1 rather than as the
    // previous case's result.
    Sel->SetItemIndex(-1);
    EXPECT_EQ(Sel->LookupItem(c.Typed), c.Found);
    EXPECT_EQ(Sel->ItemIndex(), c.Index);
  }
  Selects = 0;
  // Setting the index that is already selected still raises OnItemSelect, so two calls give two
  // events.
  Sel->SetItemIndex(1);
  Sel->SetItemIndex(1);
  EXPECT_EQ(Selects, 2) << "reselecting fires again";
  // A click selects; a move makes hot.
  Headless::MouseMove(*Sel->Panel(), {Cell(2).Left + 3, Cell(2).Top + 3});
  EXPECT_EQ(Sel->ItemHot(), 2);
  Headless::MouseDown(*Sel->Panel(), {Cell(0).Left + 3, Cell(0).Top + 3});
  EXPECT_EQ(Sel->ItemIndex(), 0);
}

TEST_F(ItemSelectorTest, StepsStopAtBothEndsAndEveryEdgePixelBelongsToItsItem) {
  AddItems(3);
  Sel->SetColumns(3);
  Sel->UpdateSelectorPanel();
  TCustomItemSelector& panel = *Sel->Panel();
  Sel->SetItemIndex(2);
  // SelectNext and SelectPrevious clamp at the ends instead of wrapping around.
  Sel->SelectNext();
  EXPECT_EQ(Sel->ItemIndex(), 2) << "Next at the last item stays";
  Sel->SelectPrevious();
  EXPECT_EQ(Sel->ItemIndex(), 1);
  Sel->SetItemIndex(0);
  Sel->SelectPrevious();
  EXPECT_EQ(Sel->ItemIndex(), 0) << "Previous at the first item stays";
  Sel->SelectNext();
  EXPECT_EQ(Sel->ItemIndex(), 1);

  // The cell's Left and Top edges are inside the cell, while Right and Bottom are one past its
  // last pixel.
  const TRect r = Cell(1);
  ASSERT_GT(r.Right - r.Left, 2);
  const struct {
    const char* Name;
    TPoint At;
    int Item;
  } cases[] = {
      {"left edge", {r.Left, r.Top + 2}, 1}, {"right edge", {r.Right - 1, r.Top + 2}, 1},
      {"top edge", {r.Left + 2, r.Top}, 1},  {"bottom edge", {r.Left + 2, r.Bottom - 1}, 1},
      {"below", {r.Left + 2, r.Bottom}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(panel.ItemAtPos(c.At.X, c.At.Y), c.Item) << c.Name;
  // Pixels just outside the cell may belong to a neighbouring cell or to none, so the test only
  // checks they are not item 1.
  EXPECT_NE(panel.ItemAtPos(r.Left - 1, r.Top + 2), 1) << "left of the edge";
  EXPECT_NE(panel.ItemAtPos(r.Right, r.Top + 2), 1) << "right of the edge";
}

TEST_F(ItemSelectorTest, AppearancePresetsAndPictures) {
  // Assigning the preset on office overwrites its 0x123456 hot colour (scCustom keeps it, but
  // scOffice2007 then replaces it), so seven receives 0xD7FFFD through Assign.
  TItemAppearance seven, office;
  seven.SetColorStyle(scWindows7);
  EXPECT_EQ(seven.ColorHot, 0xFCEBDCu);
  office.ColorHot = 0x123456;
  office.SetColorStyle(scCustom);
  office.SetColorStyle(scOffice2007);
  seven.Assign(&office);
  EXPECT_EQ(seven.ColorHot, 0xD7FFFDu) << "the Office 2007 preset replaces the copied colours";

  Sel->SetSelectorType(stColor);
  for (TColor c : {0x0000FFu, 0x00FF00u, 0xFF0000u}) {
    TSelectorItem* item = Sel->Items().Add();
    item->SetColor(c);
    item->SetCaption("C");
  }
  Sel->SetItemIndex(0);
  // Item 0 is selected and item 1 is hot, which leaves item 2 as the one plain cell to compare
  // against.
  Headless::MouseMove(*Sel->Panel(), {Cell(1).Left + 2, Cell(1).Bottom - 3});
  TBitmap p = RenderPicture(*Sel->Panel());
  const TColor back = ColorToRGB(Sel->Panel()->Color());
  // The faces: selected and hot differ from the normal cell and from each other.
  const int fx = Cell(0).Right - 5;
  auto mid = [&](int i) { return (Cell(i).Top + Cell(i).Bottom) / 2 - 2; };
  const TColor selFace = p.Pixel(fx, mid(0)), hotFace = p.Pixel(fx, mid(1)), normal = p.Pixel(fx, mid(2));
  EXPECT_EQ(normal, back);
  EXPECT_NE(selFace, back);
  EXPECT_NE(hotFace, back);
  EXPECT_NE(selFace, hotFace);
  // The 14 x 14 colour box: a black pen around the colour.
  const int bx = Cell(2).Left + 4, by = Cell(2).Top + 4;
  EXPECT_EQ(p.Pixel(bx, by), clBlack);
  EXPECT_EQ(p.Pixel(bx + 13, by + 13), clBlack);
  EXPECT_EQ(p.Pixel(bx + 7, by + 7), 0xFF0000u);

  // BorderColorHot: a gradient box with that border.
  Sel->ItemAppearance().BorderColorHot = 0x00FFFF;
  // Without the invalidate, the next render could show the earlier paint instead of the new border
  // colour.
  Sel->Panel()->Invalidate();
  p = RenderPicture(*Sel->Panel());
  // The left and right edge pixels of the hot cell now carry the BorderColorHot colour.
  EXPECT_EQ(p.Pixel(Cell(1).Left, Cell(1).Top + 5), 0x00FFFFu);
  EXPECT_EQ(p.Pixel(Cell(1).Right - 1, Cell(1).Top + 5), 0x00FFFFu);
}

// The colour picker's list style, driven as a user does.
TEST_F(ItemSelectorTest, ColorListStyleKeysTypeAheadAndWheel) {
  auto* pick = new TProColorPickerDropDown(Form);
  pick->SetParent(Form);
  pick->SetBounds(10, 10, 160, 21);
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(10, 260, 60, 21);
  // AddDefaultColors fills the 16 items counted after the list opens.
  pick->AddDefaultColors();
  int selects = 0;
  pick->OnSelect = [&](TObject*) { ++selects; };
  // Item 2 is the choice at opening; Esc later returns to it, with the colour 0x008000.
  pick->SetItemIndex(2);
  pick->SetFocus();
  auto open = [&] {
    ClockNow.Advance(1000);
    pick->ShowDropDown();
    return pick->DropDownForm()->Visible();
  };
  ASSERT_TRUE(open());
  TProCustomItemSelector& list = *pick->ItemSelector();
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.Items().Count(), 16);
  // Arrows, Home, End move without closing.
  const struct {
    std::uint16_t Key;
    int Index;
  } moves[] = {{VK_DOWN, 3}, {VK_UP, 2}, {VK_END, 15}, {VK_HOME, 0}, {VK_UP, 0}};
  for (const auto& m : moves) {
    Headless::PressKey(*pick, m.Key);
    EXPECT_EQ(pick->ItemIndex(), m.Index) << m.Key;
    EXPECT_TRUE(pick->DropDownForm()->Visible());
  }
  // Type-ahead: R then E within 500 ms looks up "RE"; later a new prefix.
  Headless::KeyDown(*Form, 'S');
  // 'S' alone selects Silver at index 8.
  EXPECT_EQ(pick->ItemIndex(), 8) << "Silver";
  Tick(200);
  // At 200 ms 'T' is appended to the search, giving "ST".
  Headless::KeyDown(*Form, 'T');
  EXPECT_EQ(pick->CurSearch(), "ST");
  // At 600 ms the search has been cleared, because the window counts 500 ms from the first key,
  // not from the last.
  Tick(400);
  EXPECT_EQ(pick->CurSearch(), "") << "500 ms from the first key";
  // A new search then begins with "T" and lands on Teal at index 6.
  Headless::KeyDown(*Form, 'T');
  EXPECT_EQ(pick->ItemIndex(), 6) << "Teal";
  // Esc restores the choice of the opening.
  Headless::PressKey(*pick, VK_ESCAPE);
  EXPECT_FALSE(pick->DropDownForm()->Visible());
  EXPECT_EQ(pick->ItemIndex(), 2);
  EXPECT_EQ(pick->SelectedColor(), 0x008000u);

  // A click takes an item and closes. Red lies below the list's visible part: the user first
  // pages down with the scroll bar, which leaves the keyboard with the list.
  ASSERT_TRUE(open());
  // The 16 items overflow the list's height, so it shows a vertical scroll bar.
  ASSERT_TRUE(list.VertScrollBarVisible());
  TScrollBar& bar = *list.VertScrollBar();
  // The press lands near the bottom of the bar, below the thumb, where a press pages the list
  // down.
  const TPoint page{bar.Width() / 2, bar.Height() - bar.Width() - 4};
  Headless::MouseDown(bar, page);
  Headless::MouseUp(bar, page);
  // Clicking the bar must not take focus, so later keys keep going to the list.
  EXPECT_FALSE(bar.Focused());
  EXPECT_TRUE(pick->DropDownForm()->Visible());
  const TRect r = list.Items().Items(9)->Rect();
  // Panel coordinates are converted to list coordinates by adding the panel's Top, which is
  // negative once scrolled.
  ASSERT_GE(r.Top + list.Panel()->Top(), 0) << "Red is in view now";
  ASSERT_LE(r.Bottom + list.Panel()->Top(), list.Height());
  Headless::MouseDown(*list.Panel(), {r.Left + 3, r.Top + 3});
  Headless::MouseUp(*list.Panel(), {r.Left + 3, r.Top + 3});
  EXPECT_FALSE(pick->DropDownForm()->Visible());
  EXPECT_EQ(pick->SelectedColorText(), "Red");

  // The wheel moves the hot item while open; Enter takes it and fires OnSelect.
  ASSERT_TRUE(open());
  // The first notch makes item 0 hot and the second moves it to 1, which Enter then takes as the
  // index.
  Headless::MouseWheel(*pick, {3, 3}, -120);
  EXPECT_EQ(list.ItemHot(), 0);
  Headless::MouseWheel(*pick, {3, 3}, -120);
  selects = 0;
  Headless::PressKey(*pick, VK_RETURN);
  EXPECT_FALSE(pick->DropDownForm()->Visible());
  EXPECT_EQ(pick->ItemIndex(), 1);
  EXPECT_GE(selects, 1);

  // Over the list's scroll bar the wheel does what it does over the items: the hot item moves and
  // the list shows where that leaves it, the bar no further.
  std::pair<int, int> hotAndTop[2];
  for (const bool overBar : {false, true}) {
    SCOPED_TRACE(overBar ? "over the scroll bar" : "over the items");
    ASSERT_TRUE(open());
    ASSERT_NE(list.VertScrollBar(), nullptr);
    TScrollBar& listBar = *list.VertScrollBar();
    if (overBar)
      Headless::MouseWheel(listBar, {listBar.Width() / 2, listBar.Height() / 2}, -120);
    else
      Headless::MouseWheel(*list.Panel(), {5, 5 - list.Panel()->Top()}, -120);
    hotAndTop[overBar] = {list.ItemHot(), list.Panel()->Top()};
    // The bar's position must always mirror how far the panel has been shifted up.
    EXPECT_EQ(listBar.Position(), -list.Panel()->Top());
    Headless::PressKey(*pick, VK_ESCAPE);
  }
  EXPECT_EQ(hotAndTop[1], hotAndTop[0]);
  EXPECT_EQ(hotAndTop[0].first, 0);

  // Closed: Up and Down step the index; a click elsewhere cancels the open list.
  Headless::PressKey(*pick, VK_DOWN);
  EXPECT_EQ(pick->ItemIndex(), 2);
  ASSERT_TRUE(open());
  // End moves the list's choice to 15, but the click elsewhere cancels it and the index stays 2.
  Headless::PressKey(*pick, VK_END);
  Headless::Click(*other);
  EXPECT_FALSE(pick->DropDownForm()->Visible());
  EXPECT_EQ(pick->ItemIndex(), 2);
}

} // namespace
