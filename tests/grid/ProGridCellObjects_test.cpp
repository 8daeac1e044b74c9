// Indicator, comment, marker and balloon cells; buttons, radio groups, expand cells and cell
// scroll bars; radio button glyphs.
#include "ProGridFixture.h"

#include "controls/ProStyleIFSystem.h"

#include "platform/StringList.h"
#include "platform/ui/Graphics.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ProGridIndicatorsTest = TProGridTest<>;

// A cell holds one graphic at a time: the progress bar replaces the check box, and a Remove call
// for another kind returns false and leaves the graphic as it is.
TEST_F(ProGridIndicatorsTest, AddingReplacesTheGraphicAndRemovingTakesOnlyItsKind) {
  Grid->AddCheckBox(1, 1, true, false);
  Grid->AddProgress(1, 1, clRed, clWhite);
  EXPECT_TRUE(Grid->HasProgress(1, 1));
  EXPECT_FALSE(Grid->HasCheckBox(1, 1));
  const TCellGraphic* g = Grid->GetCellGraphic(1, 1);
  EXPECT_EQ(g->CellColor(), clRed);
  EXPECT_EQ(g->CellColorTo(), clWhite);
  // A fresh progress bar reads 0 and 100 for CellErrFrom and CellErrLen, and CellBoolean is false
  // even though the check box before it was added checked.
  EXPECT_EQ(g->CellErrFrom(), 0);
  EXPECT_EQ(g->CellErrLen(), 100);
  EXPECT_FALSE(g->CellBoolean());
  EXPECT_FALSE(Grid->RemoveRating(1, 1));
  EXPECT_TRUE(Grid->HasProgress(1, 1));
  EXPECT_TRUE(Grid->RemoveProgress(1, 1));
  // Removing the only graphic leaves the cell ctEmpty.
  EXPECT_EQ(Grid->GetCellType(1, 1), ctEmpty);
}

// The alignment is taken when the progress bar is added: left without SetAutoNumAlign, right once
// it is on.
TEST_F(ProGridIndicatorsTest, ProgressTakesTheRightAlignmentOfNumbers) {
  Grid->AddProgress(1, 1, clRed, clWhite);
  EXPECT_EQ(Grid->CellProperties(1, 1)->Alignment(), taLeftJustify);
  Grid->SetAutoNumAlign(true);
  Grid->AddProgress(2, 1, clRed, clWhite);
  EXPECT_EQ(Grid->CellProperties(2, 1)->Alignment(), taRightJustify);
}

TEST_F(ProGridIndicatorsTest, PieShapeAndRatingValues) {
  Grid->SetProgressPie(1, 1, 40); // no pie: nothing
  EXPECT_EQ(Grid->GetCellGraphic(1, 1), nullptr);
  // Once a pie exists, SetProgressPie stores the angle in the graphic's CellAngle.
  Grid->AddProgressPie(1, 1, clBlue, 10);
  Grid->SetProgressPie(1, 1, 40);
  EXPECT_EQ(Grid->GetCellGraphic(1, 1)->CellAngle(), 40);
  Grid->AddShape(2, 1, csCircle, clRed, clBlack, haCenter, vaCenter);
  EXPECT_EQ(Grid->GetShapeColor(2, 1), clRed);
  Grid->SetShapeColor(2, 1, clGreen);
  EXPECT_EQ(Grid->GetShapeColor(2, 1), clGreen);
  Grid->SetCells(3, 1, "text");
  // A text cell without a shape reports clNone as its shape colour.
  EXPECT_EQ(Grid->GetShapeColor(3, 1), clNone);
  Grid->AddRating(3, 1, 5, clRed, clSilver);
  EXPECT_TRUE(Grid->HasRating(3, 1));
  // AddRating takes no alignment; the rating graphic comes out as haFull.
  EXPECT_EQ(Grid->GetCellGraphic(3, 1)->CellHAlign(), haFull);
}

// A comment needs a cell free of other graphics; setting it again on the same cell only changes
// its text.
TEST_F(ProGridIndicatorsTest, CommentsOnlyWhereThereIsRoom) {
  std::string c;
  Grid->SetComment(1, 1, "new");
  EXPECT_TRUE(Grid->IsComment(1, 1, c));
  EXPECT_EQ(c, "new");
  // The comment graphic keeps its colour in CellIndex, compared here with the control look's
  // CommentColor.
  EXPECT_EQ(static_cast<TColor>(Grid->GetCellGraphic(1, 1)->CellIndex()), Grid->ControlLook().CommentColor());
  Grid->SetComment(1, 1, "changed");
  EXPECT_EQ(Grid->GetComment(1, 1), "changed");
  TBitmap bmp(4, 4);
  Grid->AddBitmap(2, 1, &bmp, false, haLeft, vaTop);
  // The bitmap leaves no room, so SetComment keeps the bitmap and stores no comment text.
  Grid->SetComment(2, 1, "none");
  EXPECT_EQ(Grid->GetBitmap(2, 1), &bmp);
  EXPECT_EQ(Grid->GetComment(2, 1), "");
  // RemoveAllComments takes comments only; the bitmap in column 2 survives it.
  Grid->RemoveAllComments();
  EXPECT_FALSE(Grid->IsComment(1, 1, c));
  EXPECT_EQ(Grid->GetBitmap(2, 1), &bmp);
}

// A marker rides on the graphic already in the cell, and adding or removing it leaves that graphic
// in place.
TEST_F(ProGridIndicatorsTest, MarkersKeepTheGraphicTheyAreOn) {
  Grid->AddProgress(1, 1, clRed, clWhite);
  Grid->AddMarker(1, 1, 3, 4);
  int pos, len;
  Grid->GetMarker(1, 1, pos, len);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(len, 4);
  EXPECT_TRUE(Grid->HasProgress(1, 1));
  Grid->RemoveMarker(1, 1);
  Grid->GetMarker(1, 1, pos, len);
  // Only the sum is checked: after removal position and length together come to 0.
  EXPECT_EQ(pos + len, 0);
  EXPECT_TRUE(Grid->HasProgress(1, 1));
  // On a cell with no graphic the marker brings its own graphic while the cell type stays ctEmpty;
  // removing the marker drops that graphic again.
  Grid->AddMarker(2, 1, 1, 2);
  EXPECT_EQ(Grid->GetCellType(2, 1), ctEmpty);
  EXPECT_NE(Grid->GetCellGraphic(2, 1), nullptr);
  Grid->RemoveMarker(2, 1);
  EXPECT_EQ(Grid->GetCellGraphic(2, 1), nullptr);
}

// A balloon is attached beside a check box, stands as the graphic itself on a bare cell, and is
// dropped where a progress bar leaves no room.
TEST_F(ProGridIndicatorsTest, BalloonsBesideCheckBoxesAndOnBareCells) {
  std::string title, text;
  TBalloonIcon icon = biNone;
  Grid->AddCheckBox(1, 1, true, false);
  Grid->AddBalloon(1, 1, "T", "tip", biWarning);
  EXPECT_TRUE(Grid->HasCheckBox(1, 1));
  // HasBalloon reports only a cell whose graphic is the balloon; the one attached to the check box
  // is read through IsBalloon.
  EXPECT_FALSE(Grid->HasBalloon(1, 1));
  ASSERT_TRUE(Grid->IsBalloon(1, 1, title, text, icon));
  EXPECT_EQ(title, "T");
  EXPECT_EQ(text, "tip");
  EXPECT_EQ(icon, biWarning);
  Grid->AddBalloon(1, 1, "T2", "tip2", biInfo); // replaces the one attached before
  ASSERT_TRUE(Grid->IsBalloon(1, 1, title, text, icon));
  EXPECT_EQ(title, "T2");
  Grid->RemoveBalloon(1, 1);
  EXPECT_TRUE(Grid->HasCheckBox(1, 1));
  EXPECT_FALSE(Grid->IsBalloon(1, 1, title, text, icon));

  // On a bare cell the balloon is the cell's graphic, so HasBalloon is true.
  Grid->AddBalloon(2, 1, "Bare", "cell", biError);
  EXPECT_TRUE(Grid->HasBalloon(2, 1));
  Grid->AddProgress(3, 1, clRed, clWhite);
  // The progress bar stays and no balloon text can be read back.
  Grid->AddBalloon(3, 1, "no", "room", biInfo);
  EXPECT_TRUE(Grid->HasProgress(3, 1));
  EXPECT_FALSE(Grid->IsBalloon(3, 1, title, text, icon));
}

using ProGridCellObjectsTest = TProGridTest<>;

// Plain and bit buttons both count for HasButton, but RemoveBitButton does not take a plain one.
TEST_F(ProGridCellObjectsTest, ButtonsOfBothKinds) {
  Grid->AddButton(1, 1, 60, 20, "Go", haLeft, vaTop);
  // CreateBitButton returns a non-null bitmap for the button's glyph.
  TBitmap* glyph = Grid->CreateBitButton(2, 1, 30, 20, "", haLeft, vaTop);
  ASSERT_NE(glyph, nullptr);
  EXPECT_TRUE(Grid->HasButton(1, 1));
  EXPECT_TRUE(Grid->HasButton(2, 1));
  EXPECT_EQ(Grid->GetButtonText(1, 1), "Go");
  Grid->SetButtonText(1, 1, "Stop");
  EXPECT_EQ(Grid->GetButtonText(1, 1), "Stop");
  Grid->PushButton(1, 1, true);
  // The pushed state is kept in the button graphic's CellBoolean.
  EXPECT_TRUE(Grid->GetCellGraphic(1, 1)->CellBoolean());
  EXPECT_FALSE(Grid->RemoveBitButton(1, 1)) << "a plain button stays";
  EXPECT_TRUE(Grid->HasButton(1, 1));
  EXPECT_TRUE(Grid->RemoveButton(2, 1));
  EXPECT_TRUE(Grid->RemoveButton(1, 1));
  // Once the button is gone its text reads empty.
  EXPECT_EQ(Grid->GetButtonText(1, 1), "");
}

// One advance from a given index and cell text gives the next index and text of the three-item
// group.
TEST_F(ProGridCellObjectsTest, RadioGroupAdvances) {
  TStringList items;
  items.Add("a");
  items.Add("b");
  items.Add("c");
  // From the last item it wraps (2, c to 0, a); with index -2 the index stays -2 and the text
  // moves past the item matching the text (b to c), or to the first item when none matches (zz to
  // a); with -1 and an unknown text the first item is chosen with index 0.
  struct {
    int Index;
    const char* Text;
    int NextIndex;
    const char* NextText;
  } cases[] = {
      {2, "c", 0, "a"}, {0, "a", 1, "b"}, {-2, "b", -2, "c"}, {-1, "x", 0, "a"}, {-2, "zz", -2, "a"}};
  for (const auto& c : cases) {
    // Each pass builds the group anew before the cell text is set, so no case carries over state
    // from the one before.
    Grid->AddRadio(1, 1, 0, c.Index, &items);
    Grid->SetCells(1, 1, c.Text);
    EXPECT_TRUE(Grid->AdvanceRadio(1, 1, false)) << "the choice moved";
    int idx = 99;
    ASSERT_TRUE(Grid->GetRadioIdx(1, 1, idx));
    EXPECT_EQ(idx, c.NextIndex) << c.Index << " " << c.Text;
    EXPECT_EQ(Grid->Cells(1, 1), c.NextText) << c.Index << " " << c.Text;
  }
  // Index -1 empties the cell text.
  EXPECT_TRUE(Grid->SetRadioIdx(1, 1, -1));
  EXPECT_EQ(Grid->Cells(1, 1), "");
  // A cell without a radio group refuses SetRadioIdx.
  EXPECT_FALSE(Grid->SetRadioIdx(2, 1, 0));
  Grid->RemoveRadio(1, 1);
}

// AddRadio copies the caller's items, so the group keeps working after the caller's list has
// changed and been freed.
TEST_F(ProGridCellObjectsTest, RadioGroupKeepsItsItemsWhenTheCallersListGoes) {
  {
    auto items = std::make_unique<TStringList>();
    items->Add("north");
    items->Add("south");
    Grid->AddRadio(1, 1, 0, 0, items.get());
    EXPECT_NE(Grid->GetRadioStrings(1, 1), items.get()) << "the grid holds its own copy";
    items->Add("changed later"); // the group does not follow
  }
  // The kept copy has only the two items present when AddRadio ran.
  TStringList* kept = Grid->GetRadioStrings(1, 1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Count(), 2);
  EXPECT_TRUE(Grid->AdvanceRadio(1, 1, false));
  EXPECT_EQ(Grid->Cells(1, 1), "south");
  // The painted group reads the list the grid kept.
  Grid->Repaint();
}

TEST_F(ProGridCellObjectsTest, RadioGroupWithoutItemsStaysAsItIs) {
  // Mended: the next item of an empty list was item 0 of nothing.
  TStringList* items = Grid->CreateRadio(1, 1, 1, 0);
  ASSERT_NE(items, nullptr);
  Grid->SetCells(1, 1, "kept");
  // An empty list gives nothing to move to: the call returns false and the text stays.
  EXPECT_FALSE(Grid->AdvanceRadio(1, 1, true)) << "nothing moved";
  EXPECT_EQ(Grid->Cells(1, 1), "kept");
  int idx = 9;
  Grid->GetRadioIdx(1, 1, idx);
  // The index stays 0.
  EXPECT_EQ(idx, 0);
}

// A click-driven advance (last argument true) asks OnCanEditCell first, and a refusal keeps the
// index at 0.
TEST_F(ProGridCellObjectsTest, RadioGroupClickAsksWhetherTheCellMayChange) {
  TStringList* items = Grid->CreateRadio(1, 1, 0, 0);
  items->Add("a");
  items->Add("b");
  Grid->OnCanEditCell = [](TObject*, int, int, bool& Can) { Can = false; };
  EXPECT_FALSE(Grid->AdvanceRadio(1, 1, true)) << "refused";
  int idx = 9;
  Grid->GetRadioIdx(1, 1, idx);
  EXPECT_EQ(idx, 0);
  // With RadioAlwaysActive on, the same refusal is passed over and the index moves from 0 to 1.
  Grid->ControlLook().SetRadioAlwaysActive(true);
  EXPECT_TRUE(Grid->AdvanceRadio(1, 1, true));
  Grid->GetRadioIdx(1, 1, idx);
  EXPECT_EQ(idx, 1);
}

TEST_F(ProGridCellObjectsTest, ExpandCellsAndScrollBars) {
  // Without an expand cell both heights fall back to DefaultRowHeight.
  EXPECT_EQ(Grid->GetExpandHeight(1, 1, true), Grid->DefaultRowHeight());
  EXPECT_EQ(Grid->GetExpandHeight(1, 1, false), Grid->DefaultRowHeight());
  Grid->SetRowHeights(1, 30);
  Grid->AddExpand(1, 1, 80);
  EXPECT_FALSE(Grid->GetExpandState(1, 1));
  EXPECT_EQ(Grid->GetExpandHeight(1, 1, true), 80);
  // Expanded the height is the AddExpand value of 80; collapsed it is the row height of 30 set
  // before.
  EXPECT_EQ(Grid->GetExpandHeight(1, 1, false), 30);
  EXPECT_TRUE(Grid->ToggleExpand(1, 1));
  EXPECT_TRUE(Grid->GetExpandState(1, 1));
  const TRect cell = Grid->CellRect(1, 1);
  // The expand button is an 11-pixel square 2 pixels in from the cell's top-right corner: Right-13
  // to Right-2 and Top+2 to Top+13.
  EXPECT_EQ(Grid->GetExpandRect(1, 1), Rect(cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13));
  // A cell without an expand gives an empty rectangle and refuses to toggle.
  EXPECT_EQ(Grid->GetExpandRect(2, 1), Rect(0, 0, 0, 0));
  EXPECT_FALSE(Grid->ToggleExpand(2, 1));

  // Without a scroll bar the page size, range and position all read -1.
  EXPECT_EQ(Grid->GetScrollProp(2, 2).PageSize, -1);
  EXPECT_EQ(Grid->GetScrollProp(2, 2).Range, -1);
  EXPECT_EQ(Grid->GetScrollPosition(2, 2), -1);
  Grid->AddScrollBar(2, 2, false);
  // A new bar starts with range 100 and page size 0.
  EXPECT_EQ(Grid->GetScrollProp(2, 2).Range, 100);
  EXPECT_EQ(Grid->GetScrollProp(2, 2).PageSize, 0);
  // The braces give page size, then range, so the range reads back as 50.
  Grid->SetScrollProp(2, 2, {10, 50});
  Grid->SetScrollPosition(2, 2, 7);
  EXPECT_EQ(Grid->GetScrollPosition(2, 2), 7);
  EXPECT_EQ(Grid->GetScrollProp(2, 2).Range, 50);
  EXPECT_FALSE(Grid->HasAutoRangeScrollBar(2, 2));
}

// Paints the radio glyphs for Num items on a white bitmap with white text, so only glyph ink
// shows; the other DrawRadioButtons arguments stay fixed.
class ProGridRadioGlyphsTest : public TProGridTest<> {
protected:
  TBitmap Draw(int Num, int Index, bool HV, const TStrings* List, TGridControlStyle Style = csWinXP,
               int w = 200, int h = 80) {
    TBitmap b(w, h);
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect(Rect(0, 0, w, h));
    b.Canvas().Font().SetColor(clWhite); // texts out of the way of the glyphs
    Grid->DrawRadioButtons(b.Canvas(), Rect(0, 0, w, h), Num, Index, HV, false, List, false, 1, 1, Style, 1.0,
                           false);
    return b;
  }
};

TEST_F(ProGridRadioGlyphsTest, OnlyTheIndexedItemIsChecked) {
  TStringList items;
  for (const char* s : {"one", "two", "", "four"})
    items.Add(s);
  const TBitmap none = Draw(4, -2, false, &items);
  const TBitmap third = Draw(4, 2, false, &items);
  // Stacked items, each max(16, text height) apart from y = 2 (an item without text centred);
  // only the third glyph changes.
  const int step = std::max(16, Grid->Canvas().TextHeight("gh"));
  // Each glyph's 16-pixel band, across the full width, is compared between index -2 and index 2.
  for (int i = 0; i < 4; ++i) {
    const TRect glyph = Rect(0, 2 + i * step, 200, 2 + i * step + 16);
    bool same = true;
    for (int y = glyph.Top; y < glyph.Bottom; ++y)
      for (int x = glyph.Left; x < glyph.Right; ++x)
        same = same && none.Pixel(x, y) == third.Pixel(x, y);
    EXPECT_EQ(same, i != 2) << "item " << i;
  }
  // Index -1 checks the item equal to the cell text; without a list nothing.
  Grid->SetCells(1, 1, "two");
  // Cell 1,1 reads "two", so index -1 checks that item and the picture differs from the unchecked
  // one.
  EXPECT_FALSE(SamePixels(Draw(4, -1, false, &items), none));
  EXPECT_TRUE(SamePixels(Draw(4, -1, false, nullptr), Draw(4, -2, false, nullptr)));
}

// Side by side, each glyph is placed after the texts before it: a longer first text moves the
// ink's right edge more than 60 pixels further.
TEST_F(ProGridRadioGlyphsTest, SideBySideItemsMakeRoomForEarlierTexts) {
  TStringList shortTexts, longTexts;
  shortTexts.Add("a");
  shortTexts.Add("b");
  longTexts.Add("a long first item");
  longTexts.Add("b");
  const TRect narrow = InkBounds(Draw(2, 1, true, &shortTexts, csWinXP, 300, 20));
  const TRect wide = InkBounds(Draw(2, 1, true, &longTexts, csWinXP, 300, 20));
  EXPECT_GT(wide.Right - narrow.Right, 60);
}

// Each style draws ink when unchecked and a different picture when checked.
TEST_F(ProGridRadioGlyphsTest, EveryStyleDrawsCheckedAndUnchecked) {
  for (TGridControlStyle style : {csClassic, csFlat, csWinXP, csBorland, csZUZ, csTheme}) {
    const TBitmap on = Draw(1, 0, false, nullptr, style, 30, 30);
    const TBitmap off = Draw(1, -2, false, nullptr, style, 30, 30);
    EXPECT_NE(InkBounds(off), TRect()) << style;
    EXPECT_FALSE(SamePixels(on, off)) << style;
  }
}

TEST_F(ProGridRadioGlyphsTest, ThemedStyleWithoutThemesDrawsClassicButtons) {
  // With themes active csTheme and csClassic differ, so the equality below has something to prove.
  ASSERT_FALSE(
      SamePixels(Draw(1, 0, false, nullptr, csTheme, 30, 30), Draw(1, 0, false, nullptr, csClassic, 30, 30)));
  // A style system reporting no active theme, installed for the scope, makes csTheme paint the
  // classic pixels both checked and unchecked.
  struct TNoThemes : TStyleSystem {
    bool ThemeActive() const override { return false; }
  } system;
  TScopedStyleSystem scope(system);
  for (int index : {0, -2})
    EXPECT_TRUE(SamePixels(Draw(1, index, false, nullptr, csTheme, 30, 30),
                           Draw(1, index, false, nullptr, csClassic, 30, 30)));
}

} // namespace
