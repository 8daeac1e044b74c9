/*
 * Checks the grid's appearance settings against the shared grid fixture. It covers how the
 * always-flags keep a fixed row and column on a one-by-one grid, which setters lead to a repaint,
 * that settings objects are taken by copy, and which dialog codes the grid asks for. The
 * table-driven tests set a value, process the message queue where painting matters, and read the
 * value back from the grid. TearDown restores the global HTML highlight colours, because the
 * grid's highlight setters change those process-wide values and later tests would see them.
 */
#include "grid/ProGrid.h"

#include "ProGridFixture.h"
#include "controls/AsgHTMLEColors.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HeadlessPaint.h"
#include "platform/ui/Messages.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ProGridAppearanceTest : public TProGridTest<> {
protected:
  void TearDown() override {
    SetHTMLHighlightColors(clHighlight, clHighlightText);
    TProGridTest::TearDown();
  }
  // The qualified name calls the TGridCore reader without virtual dispatch, so the test sees the
  // count the base class stores rather than what the grid's override reports.
  int BaseFixedRows() const { return static_cast<const TGridCore*>(Grid)->TGridCore::FixedRows(); }
  int BaseFixedCols() const { return static_cast<const TGridCore*>(Grid)->TGridCore::FixedCols(); }
};

} // namespace

// With the flags on, a fixed row and column requested on a 1-by-1 grid read as 1 while the base
// stores 0, and growing to 5 by 5 brings the stored count up to 1. With the flags off, every read
// gives 0.
TEST_F(ProGridAppearanceTest, FixedRowAndColumnKeptByTheAlwaysFlags) {
  struct Case {
    bool always;
    int readOnOne, baseOnOne, readAfterGrow;
  } cases[] = {
      {true, 1, 0, 1},
      {false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The flags are set before the grid shrinks to one row and column, so the fixed counts
    // requested next meet a grid with no room for them.
    Grid->SetFixedRowAlways(c.always);
    Grid->SetFixedColAlways(c.always);
    Grid->SetRowCount(1);
    Grid->SetColCount(1);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    EXPECT_EQ(BaseFixedRows(), c.baseOnOne);
    EXPECT_EQ(Grid->FixedRows(), c.readOnOne) << c.always;
    EXPECT_EQ(BaseFixedCols(), c.baseOnOne);
    EXPECT_EQ(Grid->FixedCols(), c.readOnOne);
    Grid->SetRowCount(5);
    Grid->SetColCount(5);
    EXPECT_EQ(Grid->FixedRows(), c.readAfterGrow);
    EXPECT_EQ(BaseFixedRows(), c.readAfterGrow);
    EXPECT_EQ(Grid->FixedCols(), c.readAfterGrow);
    // Back to the start for the next case.
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
  }
}

// Each setter runs under a fresh paint observer, and queued messages are processed before
// counting, so only a paint that actually reached the grid counts. Setting a colour to its current
// value, turning hovering on and UpdateXYOffset are expected to cause no repaint.
TEST_F(ProGridAppearanceTest, AppearanceSettersRepaint) {
  TBackGround bg;
  bg.SetLeft(12);
  TFont font;
  font.SetHeight(30);
  struct Case {
    const char* name;
    std::function<void()> set;
    bool repaints;
  } cases[] = {
      {"ActiveCellShow", [&] { Grid->SetActiveCellShow(true); }, true},
      {"ActiveCellColor", [&] { Grid->SetActiveCellColor(0x123456); }, true},
      {"ActiveCellColorTo", [&] { Grid->SetActiveCellColorTo(0x654321); }, true},
      {"ActiveCellColor same", [&] { Grid->SetActiveCellColor(0x123456); }, false},
      {"ShowDesignHelper", [&] { Grid->SetShowDesignHelper(false); }, true},
      {"Hovering", [&] { Grid->SetHovering(true); }, false},
      {"XYOffset",
       [&] {
         Grid->SetXYOffset({3, 4});
       },
       true},
      {"UpdateXYOffset", [&] { Grid->UpdateXYOffset(5, 6); }, false},
      {"BackGround", [&] { Grid->SetBackGround(bg); }, true},
      {"FixedFont", [&] { Grid->SetFixedFont(font); }, true},
      {"ActiveCellFont change", [&] { Grid->ActiveCellFont().SetColor(0x00FF00); }, true},
      {"HighlightColor", [&] { Grid->SetHighlightColor(0x00FFFF); }, true},
      {"ProgressAppearance change", [&] { Grid->ProgressAppearance().SetSteps(5); }, true},
      {"FilterDropDown glyph", [&] { Grid->FilterDropDown().SetGlyph(TBitmap(4, 4)); }, true},
  };
  for (const Case& c : cases) {
    Headless::TPaintObserver seen;
    c.set();
    Application->ProcessMessages();
    EXPECT_EQ(seen.Count(*Grid) > 0, c.repaints) << c.name;
  }
  // X reads 5, not 3, because UpdateXYOffset stores the offset even though it caused no repaint.
  EXPECT_EQ(Grid->XYOffset().X, 5);
  EXPECT_EQ(Grid->BackGround().Left(), 12);
  EXPECT_EQ(Grid->FixedFont().Height(), 30);
  // The grid's highlight setters write the global HTML highlight colours that TearDown resets.
  EXPECT_EQ(HTMLHighlightColor(), TColor(0x00FFFF));
  Grid->SetHighlightTextColor(0x0000FF);
  EXPECT_EQ(HTMLHighlightTextColor(), TColor(0x0000FF));
}

// Clearing the local ShowModified after it was handed over must not reach the grid, which shows
// the grid holds its own copy.
TEST_F(ProGridAppearanceTest, SettingsObjectsAreCopied) {
  TShowModified modified;
  modified.SetEnabled(true);
  TBalloonSettings balloon;
  balloon.SetEnable(true);
  balloon.SetInitialDelay(250);
  balloon.SetReshowDelay(0);
  balloon.SetAutoHideDelay(4000);
  Grid->SetShowModified(modified);
  Grid->SetBalloon(balloon);
  modified.SetEnabled(false);
  EXPECT_TRUE(Grid->ShowModified().Enabled());
  EXPECT_TRUE(Grid->Balloon().Enable());
  EXPECT_EQ(Grid->Balloon().InitialDelay(), 250);
  EXPECT_EQ(Grid->Balloon().ReshowDelay(), 0);
  EXPECT_EQ(Grid->Balloon().AutoHideDelay(), 4000);
}

TEST_F(ProGridAppearanceTest, CharactersWantedWhetherEditingOrNot) {
  for (bool editing : {false, true}) {
    // Only the goEditing bit is toggled, so the other option bits stay as the fixture set them.
    Grid->SetOptions(editing ? Grid->Options() | goEditing : Grid->Options() & ~goEditing);
    EXPECT_TRUE(Grid->DialogCode() & DLGC_WANTCHARS) << editing;
    EXPECT_TRUE(Grid->DialogCode() & DLGC_WANTARROWS);
  }
}
