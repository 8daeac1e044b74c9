/*
 * Checks the grid's auxiliary windows and unit-level setup. It covers the HTML hint window's
 * wrapping and its placement inside the work area, the hint window class the grid names, and the
 * scroll control's thumb geometry. It also covers class registration, the cells clipboard format,
 * the custom message ids and cursors, the in-place editor reopening on focus, and which fixed
 * cells take hover for each mode. Most tests use the shared grid fixture, while the unit-start
 * test builds its own grid on a form.
 */
#include "ProGridFixture.h"

#include "grid/GridAuxWindows.h"
#include "grid/ProGridUnit.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Popup.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ProGridAuxWindows = TProGridTest<>;

// The text is grown until it is at least 2000 pixels wide unwrapped, then measured against
// MaxHintWidth; it must fit that width and be at least twice the height of a single line.
// ActivateHint then moves hints placed at the right or bottom edge so they end 2 pixels inside the
// work area.
TEST_F(ProGridAuxWindows, AWideHintWrapsAndStaysOnTheScreen) {
  THTMLHintWindow hint(nullptr);
  std::string text;
  while (hint.CalcHintRect(100000, text, nullptr).Width() < 2000)
    text += "word and <b>more</b> words ";
  const TRect one = hint.CalcHintRect(100000, "line", nullptr);
  const TRect wrapped = hint.CalcHintRect(THTMLHintWindow::MaxHintWidth, text, nullptr);
  EXPECT_LE(wrapped.Width(), THTMLHintWindow::MaxHintWidth);
  EXPECT_GE(wrapped.Height(), 2 * one.Height()) << "wrapped onto lines";

  // The work area holding the screen origin; both hints below are placed against its edges.
  const TRect area = WorkAreaAt({0, 0});
  hint.ActivateHint({area.Right - 30, area.Top + 10, area.Right - 20, area.Top + 20}, "a hint of some width");
  EXPECT_EQ(hint.Left() + hint.Width(), area.Right - 2) << "ends 2 pixels inside the right edge";
  EXPECT_EQ(hint.Width(), hint.CalcHintRect(1008, "a hint of some width", nullptr).Width() + 16);
  hint.ActivateHint({area.Left + 10, area.Bottom - 3, area.Left + 20, area.Bottom}, "low");
  EXPECT_EQ(hint.Top() + hint.Height(), area.Bottom - 2);
}

TEST_F(ProGridAuxWindows, HTMLHintsNameTheGridsHintWindow) {
  // With HTML hints off, the grid names no hint window class of its own.
  EXPECT_FALSE(Grid->HintWindowClass());
  Grid->SetHTMLHint(true);
  ASSERT_TRUE(Grid->HintWindowClass());
  THintWindow* w = Grid->HintWindowClass()();
  EXPECT_NE(dynamic_cast<THTMLHintWindow*>(w), nullptr);
  w->Free();
}

// A bar 6 pixels wide and 200 high sits on the grid's right edge. With 5 rows everything fits, so
// there is no thumb. At 100000 rows the thumb is held at its 20-pixel minimum and starts at an
// offset equal to row 0's height.
TEST_F(ProGridAuxWindows, ScrollThumb) {
  auto* bar = new TScrollControl(Grid);
  bar->SetParent(Grid);
  bar->SetBounds(Grid->ClientWidth() - 6, 0, 6, 200);
  Grid->SetRowCount(5);
  int start = 0, length = 0;
  EXPECT_FALSE(bar->Thumb(start, length)) << "every row shows";
  Grid->SetRowCount(100000);
  ASSERT_TRUE(bar->Thumb(start, length));
  EXPECT_EQ(length, 20) << "never shorter than 20 pixels";
  EXPECT_EQ(start, Grid->RowHeights(0));
  // A top row of RowCount minus VisibleRowCount shows the last full page.
  Grid->SetTopRow(Grid->RowCount() - Grid->VisibleRowCount());
  ASSERT_TRUE(bar->Thumb(start, length));
  EXPECT_EQ(start + length, 200) << "the thumb ends with the bar";
}

// Builds its own grid on a form, since class creation needs only an owner.
TEST(ProGridUnitStart, ClassesIdsAndCursors) {
  TGridOnForm<> place;
  TComponent* made = CreateGridClass("TProStringGrid", place.Form);
  EXPECT_NE(dynamic_cast<TProStringGrid*>(made), nullptr);
  EXPECT_EQ(CreateGridClass("TNoSuchClass", place.Form), nullptr);
  EXPECT_FALSE(RegisterGridClass("TProStringGrid", [](TComponent*) -> TComponent* { return nullptr; }))
      << "a name is registered once";
  EXPECT_NE(GridCellsClipboardFormat(), 0u);
  // Registering the same name again returns the grid's format id, so the format is tied to this
  // name.
  EXPECT_EQ(GridCellsClipboardFormat(), RegisterClipboardFormat("TProStringGrid Cells"));
  EXPECT_EQ(GetClipboardFormatName(GridCellsClipboardFormat()), "TProStringGrid Cells");
  EXPECT_NE(DTPShiftFocusMessage(), GridEditDoneMessage());
  EXPECT_TRUE(NewCommonControls());
  for (TCursor c : {8010, 8011, 8012, 8014})
    EXPECT_TRUE(Screen->HasCursor(c)) << c;
}

// With goEditing and AlwaysEdit set, moving focus to the edit and back to the grid reopens the
// in-place editor on the current cell 2,2.
TEST_F(ProGridAuxWindows, FocusReopensTheEditorWithAlwaysEdit) {
  auto* other = new TPanel(Form);
  other->SetParent(Form);
  auto* edit = new TEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(0, 360, 80, 20);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->Navigation().SetAlwaysEdit(true);
  Grid->MoveCurrentCell(2, 2);
  edit->SetFocus();
  Grid->SetFocus();
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(Grid->InplaceEditor()->Visible());
}

// Cell 0,0 is the corner, 2,0 a column header, 0,2 a row header and 2,2 a normal cell. hfAll
// covers all three fixed kinds, hfFixedRows the corner and column headers, and hfFixedColumns the
// corner and row headers. The normal cell hovers in none of the four modes.
TEST_F(ProGridAuxWindows, HoverFixedCells) {
  struct TCase {
    THoverFixedCells mode;
    bool corner, header, rowHead, normal;
  };
  const TCase cases[] = {{hfNone, false, false, false, false},
                         {hfAll, true, true, true, false},
                         {hfFixedRows, true, true, false, false},
                         {hfFixedColumns, true, false, true, false}};
  for (const TCase& c : cases) {
    Grid->SetHoverFixedCells(c.mode);
    EXPECT_EQ(Grid->IsHoverFixedCell(0, 0), c.corner);
    EXPECT_EQ(Grid->IsHoverFixedCell(2, 0), c.header);
    EXPECT_EQ(Grid->IsHoverFixedCell(0, 2), c.rowHead);
    EXPECT_EQ(Grid->IsHoverFixedCell(2, 2), c.normal);
  }
  // UseVCLStyles stays false after ApplyStyleColors in this setup.
  Grid->ApplyStyleColors();
  EXPECT_FALSE(Grid->UseVCLStyles());
}

} // namespace
