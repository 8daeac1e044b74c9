// Dragging out of the string grid through scripted drags: when a press and a move start a drag,
// what is offered, what a taken move removes, the effect the source keeps, the picture that
// follows the pointer, and the release of a kept selection when no drag started.
#include "ProGridFixture.h"

#include "grid/AsgDD.h"
#include "grid/GridAuxWindows.h"
#include "grid/GridDropSource.h"
#include "platform/Streams.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/LayeredWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A foreign drop target that takes a chosen effect and keeps what it was offered.
class TRecordingTarget : public IDropTarget {
public:
  // ANDed with the offered effects in both DragEnter and DragOver, so the source sees only effects
  // that both sides allow; DROPEFFECT_NONE makes every hover refuse, and the tests expect such a
  // drag to end as a cancel.
  unsigned Take = DROPEFFECT_MOVE;       // shown while over it
  // Set apart from Take so a case can show a move while hovering and then take nothing at the
  // drop; the grid then reports effect 0 to OnOleDragStop.
  unsigned TakeOnDrop = DROPEFFECT_MOVE; // taken at the drop
  // Holds the data object of the last enter or drop; tests reset it before a drag so that a
  // non-null value proves the drag reached this target.
  IDataObjectPtr Data;
  int Drops = 0;

  // Key state and point are ignored; only the data and the effect mask matter to these tests.
  HRESULT DragEnter(const IDataObjectPtr& data, unsigned, TPoint, unsigned& effect) override {
    Data = data;
    effect &= Take;
    return S_OK;
  }
  HRESULT DragOver(unsigned, TPoint, unsigned& effect) override {
    effect &= Take;
    return S_OK;
  }
  HRESULT DragLeave() override { return S_OK; }
  // The data is stored again at the drop, and the drop effect is narrowed by TakeOnDrop rather
  // than Take.
  HRESULT Drop(const IDataObjectPtr& data, unsigned, TPoint, unsigned& effect) override {
    Data = data;
    ++Drops;
    effect &= TakeOnDrop;
    return S_OK;
  }
};

// Fixture: a 6 x 10 grid whose cells read "c,r", an OLE drag source with cells (1,1) to (2,2)
// selected, and a panel below it that is registered as the foreign drop target.
class ProGridOleDrag : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    // Reset here and in TearDown, so a test that turns it on cannot leave it on for the next one.
    SetAcceptDropRTF(false);
    Grid->SetBounds(0, 0, 480, 300);
    Grid->SetColCount(6);
    Grid->SetRowCount(10);
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 10; ++r)
        Grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
    Grid->DragDropSettings().SetOleDropSource(true);
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    Other = new TPanel(Form);
    Other->SetParent(Form);
    // The panel starts at y = 310, just below the grid's 300-pixel height, so scripted moves over
    // it never touch the grid.
    Other->SetBounds(0, 310, 480, 80);
    Target = std::make_shared<TRecordingTarget>();
    // If registration fails, the ASSERT stops SetUp, and no drag test runs against an unregistered
    // target.
    ASSERT_EQ(RegisterDragDrop(Other, Target), S_OK);
    // Every effect the grid reports at the end of a drag is collected here; tests compare the
    // whole vector, so an empty one means no stop event fired.
    Grid->OnOleDragStop = [this](TObject*, int effect) { Stops.push_back(effect); };
    // Focus and pending messages are settled first, so the first scripted press lands on a
    // focused, laid-out grid.
    Grid->SetFocus();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Drops any script that no drag consumed, so it cannot run in the next test's drag.
    Headless::ClearDragScripts();
    SetAcceptDropRTF(false);
    TProGridTest::TearDown();
  }
  // Centre by integer halving, e.g. a cell spanning x 64..128 gives x 96.
  TPoint Mid(int c, int r) const {
    const TRect cr = Grid->CellRect(c, r);
    return {(cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2};
  }
  // Presses at `from`, moves the held mouse to `to` (where a drag may start and run the script)
  // and lets go there.
  void PressMoveRelease(TPoint from, TPoint to) {
    // The drag, if any, starts inside MouseMove and runs its whole script there; MouseUp and
    // ProcessMessages then finish the press that did not become a drag.
    Headless::MouseDown(*Grid, from);
    Headless::MouseMove(*Grid, to);
    Headless::MouseUp(*Grid, to);
    Application->ProcessMessages();
  }
  // Drags cell (1, 1) of the selection onto the other control and drops it there.
  void DragToOther(TPoint from = {}, TPoint at = {20, 20}) {
    // {0, 0} serves as the "not given" marker and means the centre of cell (1, 1), so a press on
    // the grid's top-left pixel cannot be asked for.
    if (from.X == 0 && from.Y == 0) from = Mid(1, 1);
    // Queued before the press; the drag started by the move consumes it, hovers over the panel at
    // `at` in panel coordinates, and drops.
    Headless::OnNextDrag([this, at](Headless::TDragDriver& d) {
      d.MoveOver(*Other, at);
      d.Drop();
    });
    // A 10-pixel move is well past the start threshold checked in the first test, so a press
    // inside the selection starts the drag.
    PressMoveRelease(from, {from.X + 10, from.Y});
  }
  // A started drag consumes the queued script, so zero pending means it ran; this holds only while
  // exactly one script was queued, which is why loops clear the scripts first.
  bool DragStarted() const { return Headless::PendingDragScripts() == 0; }

  // Created in SetUp with Form as its owner; the fixture only keeps the pointer.
  TPanel* Other = nullptr;
  std::shared_ptr<TRecordingTarget> Target;
  std::vector<int> Stops;
};

TEST_F(ProGridOleDrag, DragStartsOnlyPastThreePixelsFromAPressOnTheSelection) {
  struct Case {
    const char* name;
    TPoint press; // cell
    TPoint move;  // pixels from the press
    bool source;
    bool editing;
    bool starts;
  };
  // Three pixels in either direction, including negative ones, do not start a drag and four do;
  // the last three cases stay put for other reasons even with a 10-pixel move.
  const Case cases[] = {
      {"3 pixels right", {1, 1}, {3, 0}, true, false, false},
      {"3 pixels up and left", {1, 1}, {-3, -3}, true, false, false},
      {"4 pixels right", {1, 1}, {4, 0}, true, false, true},
      {"4 pixels up", {2, 2}, {0, -4}, true, false, true},
      {"press outside the selection", {3, 3}, {10, 0}, true, false, false},
      {"no drop source", {1, 1}, {10, 0}, false, false, false},
      {"editing", {1, 1}, {10, 0}, true, true, false},
  };
  for (const Case& c : cases) {
    // Each case starts with no queued script, so DragStarted reflects this case alone.
    Headless::ClearDragScripts();
    // Only goEditing is toggled; the other options are kept as the fixture left them.
    Grid->SetOptions(c.editing ? Grid->Options() | goEditing : Grid->Options() & ~goEditing);
    Grid->DragDropSettings().SetOleDropSource(c.source);
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    // The script cancels at once, so a started drag changes nothing and the next case starts from
    // the same cells.
    Headless::OnNextDrag([](Headless::TDragDriver& d) { d.Cancel(); });
    const TPoint from = Mid(c.press.X, c.press.Y);
    Headless::MouseDown(*Grid, from);
    Headless::MouseMove(*Grid, {from.X + c.move.X, from.Y + c.move.Y});
    // Checked before MouseUp because the drag starts during the move, not at the release.
    EXPECT_EQ(DragStarted(), c.starts) << c.name;
    Headless::MouseUp(*Grid, {from.X + c.move.X, from.Y + c.move.Y});
    Application->ProcessMessages();
  }
}

TEST_F(ProGridOleDrag, AReleaseWithoutADragSelectsThePressedCell) {
  // A press inside the selection keeps it, in case the move that follows starts a drag; only the
  // release reduces it.
  Headless::MouseDown(*Grid, Mid(2, 2));
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 2})) << "the press keeps the selection";
  Headless::MouseUp(*Grid, Mid(2, 2));
  EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 2, 2}));

  // With row selection the release selects the pressed row across the columns 1..5 that the
  // earlier selection spanned.
  Grid->SetOptions(Grid->Options() | goRowSelect);
  Grid->SetSelection(TGridRect{1, 3, 5, 4});
  Headless::MouseDown(*Grid, Mid(2, 4));
  Headless::MouseUp(*Grid, Mid(2, 4));
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 5, 4}));
}

TEST_F(ProGridOleDrag, ARefusedDragBecomesARangeSelectionFromThePressedCell) {
  struct Case {
    const char* name;
    bool columnsOnly;
    bool handlerRefuses;
  };
  const Case cases[] = {
      {"columns only, from a normal row", true, false},
      {"OnOleDrag refuses", false, true},
  };
  for (const Case& c : cases) {
    Headless::ClearDragScripts();
    Grid->DragDropSettings().SetOleColumnsOnly(c.columnsOnly);
    std::vector<std::string> asked;
    // The handler gets the row before the column; the entry records column, row and text, so the
    // refused case logs "2 2 2,2".
    Grid->OnOleDrag = [&](TObject*, int r, int col, const std::string& text, bool& allow) {
      asked.push_back(std::to_string(col) + " " + std::to_string(r) + " " + text);
      if (c.handlerRefuses) allow = false;
    };
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    Headless::OnNextDrag([](Headless::TDragDriver& d) { d.Cancel(); });
    Headless::MouseDown(*Grid, Mid(2, 2));
    // The move to the next cell is far past the threshold, yet the drag is refused and the grid
    // falls back to range selecting from the pressed cell (2, 2).
    Headless::MouseMove(*Grid, Mid(3, 2));
    EXPECT_FALSE(DragStarted()) << c.name;
    EXPECT_EQ(Grid->GridState(), gsSelecting) << c.name;
    Headless::MouseMove(*Grid, Mid(4, 3));
    Headless::MouseUp(*Grid, Mid(4, 3));
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 4, 3})) << c.name;
    // With columns only the handler is never asked; it is asked once, for the pressed cell, only
    // in the case where it refuses.
    EXPECT_EQ(asked, c.handlerRefuses ? std::vector<std::string>{"2 2 2,2"} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(ProGridOleDrag, DragOffersTheSelectionTheCellsAndTheColumn) {
  // Copy is taken so no case clears the cells that later cases drag again.
  SetAcceptDropRTF(true);
  Target->Take = Target->TakeOnDrop = DROPEFFECT_COPY;
  // A header press keeps the selection for a drag only without the grid's own column move.
  Grid->SetEnhRowColMove(false);
  struct Case {
    const char* name;
    bool fmt;
    bool header; // press on the header of column 3
    bool text, rtf, cells, col;
  };
  const Case cases[] = {
      {"selection", false, false, true, true, false, false},
      {"selection with the grid's own format", true, false, true, true, true, false},
      {"column by its header", true, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    // The grid's own cell format is offered only with this on and only for a selection drag, not
    // for a header drag.
    Grid->Navigation().SetAllowFmtClipboard(c.fmt);
    Grid->DragDropSettings().SetOleColumnDragDrop(c.header);
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    // Cleared so that ASSERT_TRUE below proves this case's drag reached the target.
    Target->Data.reset();
    DragToOther(c.header ? Mid(3, 0) : Mid(1, 1));
    ASSERT_TRUE(Target->Data) << c.name;
    TEnumFormats offered(Target->Data);
    // The format list always names text and RTF; what counts is what the object renders.
    EXPECT_EQ(Target->Data->QueryGetData(FormatEtc(CF_UNICODETEXT)) == S_OK, c.text) << c.name;
    EXPECT_EQ(Target->Data->QueryGetData(FormatEtc(CF_GRIDRTF())) == S_OK, c.rtf) << c.name;
    EXPECT_EQ(offered.HasGridCells(), c.cells) << c.name;
    EXPECT_EQ(offered.HasCol(), c.col) << c.name;
    if (c.text) {
      // Columns are tab-separated and every row, the last one too, ends in CRLF: row 1 is cells
      // (1,1) and (2,1).
      EXPECT_EQ(offered.Text(), "1,1\t2,1\r\n1,2\t2,2\r\n") << c.name;
      // The RTF rendering is expected to carry the first cell's text only, not the whole block.
      EXPECT_EQ(offered.RTF(), "1,1") << c.name;
    }
    if (c.cells) {
      TMemoryStream expected;
      // The expected bytes come from the grid's own binary save of the same rectangle, so the
      // offered stream must match it byte for byte.
      Grid->SaveRectToBinStream(TGridRect{1, 1, 2, 2}, expected);
      auto stream = offered.Stream();
      ASSERT_TRUE(stream) << c.name;
      EXPECT_EQ(stream->Bytes(), expected.Bytes()) << c.name;
    }
    if (c.col) {
      // The offered column is the one whose header was pressed, 3, not a column of the selection.
      EXPECT_EQ(offered.Col(), 3) << c.name;
    }
  }
}

TEST_F(ProGridOleDrag, ATakenMoveClearsTheDraggedCellsUnlessCopyAlways) {
  struct Case {
    const char* name;
    unsigned shown, taken;
    bool copyAlways;
    bool cleared;
    std::vector<int> stops;
  };
  // A drop that takes nothing still fires the stop event with 0; a drag that never showed an
  // effect counts as cancelled and fires none.
  const Case cases[] = {
      {"move", DROPEFFECT_MOVE, DROPEFFECT_MOVE, false, true, {DROPEFFECT_MOVE}},
      {"copy", DROPEFFECT_COPY, DROPEFFECT_COPY, false, false, {DROPEFFECT_COPY}},
      {"move with OleCopyAlways", DROPEFFECT_MOVE, DROPEFFECT_MOVE, true, false, {DROPEFFECT_MOVE}},
      {"move shown, nothing taken at the drop", DROPEFFECT_MOVE, DROPEFFECT_NONE, false, false, {0}},
      {"nothing shown: cancelled", DROPEFFECT_NONE, DROPEFFECT_MOVE, false, false, {}},
  };
  for (const Case& c : cases) {
    // Restored on each pass because a move case clears these two cells.
    Grid->SetCells(1, 1, "a");
    Grid->SetCells(2, 2, "b");
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    Grid->DragDropSettings().SetOleCopyAlways(c.copyAlways);
    Target->Take = c.shown;
    Target->TakeOnDrop = c.taken;
    Stops.clear();
    DragToOther();
    EXPECT_EQ(Grid->Cells(1, 1).empty(), c.cleared) << c.name;
    EXPECT_EQ(Grid->Cells(2, 2).empty(), c.cleared) << c.name;
    // A cell outside the dragged block is left as it was in every case.
    EXPECT_EQ(Grid->Cells(3, 3), "3,3") << c.name;
    EXPECT_EQ(Stops, c.stops) << c.name;
  }
}

TEST_F(ProGridOleDrag, EscapeCancelsWithoutChangeOrStopEvent) {
  Headless::OnNextDrag([this](Headless::TDragDriver& d) {
    d.MoveOver(*Other, {10, 10});
    d.Cancel();
  });
  // The move to cell (3, 1) starts the drag from the selection; the script hovers over the panel
  // and then cancels.
  PressMoveRelease(Mid(1, 1), Mid(3, 1));
  EXPECT_TRUE(DragStarted());
  EXPECT_EQ(Grid->Cells(1, 1), "1,1");
  EXPECT_TRUE(Stops.empty());
}

TEST_F(ProGridOleDrag, OleRemoveRowsTakesTheDraggedRowsAwayOnAMove) {
  struct Case {
    const char* name;
    bool rowSelect;
    unsigned taken;
    int rows;
    std::string row2; // column 1 of row 2 afterwards
  };
  const Case cases[] = {
      {"rows selected, moved", true, DROPEFFECT_MOVE, 8, "1,4"},
      {"rows selected, copied", true, DROPEFFECT_COPY, 10, "1,2"},
      {"cells selected: cleared, not removed", false, DROPEFFECT_MOVE, 10, ""},
  };
  for (const Case& c : cases) {
    // Row count and column 1 are rebuilt on each pass because the move case deletes two rows.
    Grid->SetRowCount(10);
    for (int r = 1; r < 10; ++r)
      Grid->SetCells(1, r, "1," + std::to_string(r));
    Grid->DragDropSettings().SetOleRemoveRows(true);
    Grid->SetOptions(c.rowSelect ? Grid->Options() | goRowSelect : Grid->Options() & ~goRowSelect);
    // Row select spans columns 1..5, while the cell case covers only columns 1..2 of the same rows
    // 2 and 3.
    Grid->SetSelection(c.rowSelect ? TGridRect{1, 2, 5, 3} : TGridRect{1, 2, 2, 3});
    Target->Take = Target->TakeOnDrop = c.taken;
    DragToOther(Mid(1, 2));
    // Removing rows 2 and 3 leaves 8 rows and moves the former row 4 up to row 2; a copy leaves 10
    // rows, and a cell selection is cleared in place.
    EXPECT_EQ(Grid->RowCount(), c.rows) << c.name;
    EXPECT_EQ(Grid->Cells(1, 2), c.row2) << c.name;
    EXPECT_EQ(Grid->Cells(1, 1), "1,1") << c.name;
  }
}

TEST_F(ProGridOleDrag, AMovedColumnLeavesTheCellsAlone) {
  Grid->DragDropSettings().SetOleColumnDragDrop(true);
  Grid->SetEnhRowColMove(false);
  Grid->SetSelection(TGridRect{3, 1, 3, 9});
  DragToOther(Mid(3, 0));
  // The stop event reports a move, yet the column's cells, header included, remain, unlike a moved
  // cell block.
  EXPECT_EQ(Stops, (std::vector<int>{DROPEFFECT_MOVE}));
  for (int r = 0; r < 10; ++r)
    EXPECT_EQ(Grid->Cells(3, r), "3," + std::to_string(r));
}

TEST_F(ProGridOleDrag, TheDragStartsAndEndsAroundBlockedFocus) {
  std::vector<std::string> log;
  Grid->OnOleDragStart = [&](TObject*, int r, int c) {
    log.push_back("start " + std::to_string(c) + " " + std::to_string(r));
  };
  Grid->OnStartBlockFocus = [&](TObject*) { log.push_back("block"); };
  Grid->OnEndBlockFocus = [&](TObject*) { log.push_back("unblock"); };
  Grid->OnOleDragStop = [&](TObject*, int) { log.push_back("stop"); };
  Headless::OnNextDrag([&](Headless::TDragDriver& d) {
    log.push_back("drag");
    d.MoveOver(*Other, {10, 10});
    d.Drop();
  });
  // The pointer reaches the next cell; the drag is still the pressed cell's.
  const TRect cell = Grid->CellRect(2, 1);
  // The press is 5 px left of cell (2, 1)'s right edge and the move ends 5 px into the next cell;
  // the start event still names (2, 1).
  PressMoveRelease({cell.Right - 5, cell.Top + 5}, {cell.Right + 5, cell.Top + 5});
  // The start event precedes the focus block, and the stop event precedes the unblock, so handlers
  // run while focus is still held.
  EXPECT_EQ(log, (std::vector<std::string>{"start 2 1", "block", "drag", "stop", "unblock"}));
}

TEST_F(ProGridOleDrag, ThePictureFollowsThePointerThreeQuartersOpaqueAndGoesAtTheEnd) {
  TRect during{};
  bool shown = false;
  std::uint8_t opacity = 0, systemOpacity = 0;
  TColor overBlack = clNone, overWhite = clNone, cell = clNone;
  Headless::OnNextDrag([&](Headless::TDragDriver& d) {
    d.MoveOver(*Other, {30, 20});
    d.MoveOver(*Other, {60, 40});
    systemOpacity = d.PictureOpacity();
    // MoveForm is non-null only while the drag runs; the end of the test expects it gone.
    if (TLayeredWindow* f = Grid->MoveForm()) {
      shown = f->Visible();
      // The window rectangle is built from its position and client size, so width and height
      // exclude any frame.
      during = {f->Left(), f->Top(), f->Left() + f->ClientWidth(), f->Top() + f->ClientHeight()};
      opacity = f->Opacity();
      // A pixel inside the first cell, away from its text and lines.
      const TPoint at{3, 3};
      if (const TBitmap* picture = d.Picture()) cell = picture->Pixel(at.X, at.Y);
      // The window's pixel is composed over plain black and plain white backgrounds to measure how
      // much shows through.
      overBlack = f->ComposedPixel(at.X, at.Y, clBlack);
      overWhite = f->ComposedPixel(at.X, at.Y, clWhite);
    }
    d.Drop();
  });
  PressMoveRelease(Mid(1, 1), Mid(3, 1));
  const TPoint pointer = Other->ClientToScreen({60, 40});
  EXPECT_TRUE(shown);
  // The picture sits 4 px right of and below the pointer's last position.
  EXPECT_EQ(during.Left, pointer.X + 4);
  EXPECT_EQ(during.Top, pointer.Y + 4);
  const TRect a = Grid->CellRect(1, 1), b = Grid->CellRect(2, 2);
  // Width spans from the left edge of cell (1, 1) to the right edge of cell (2, 2), i.e. the
  // selected block.
  EXPECT_EQ(during.Right - during.Left, b.Right - a.Left) << "the two selected columns";
  EXPECT_EQ(during.Bottom - during.Top, b.Bottom - a.Top) << "the two selected rows";
  // Three quarters opaque: what lies beneath shows through, in the window and the system's drag.
  EXPECT_EQ(opacity, 192);
  EXPECT_EQ(systemOpacity, 192);
  ASSERT_NE(cell, clNone);
  const auto channel = [](TColor c, int shift) { return static_cast<int>((ColorToRGB(c) >> shift) & 0xFF); };
  for (const int shift : {0, 8, 16}) {
    SCOPED_TRACE(shift);
    // Alpha 192 of 255 scales each channel and lets 63 of white through: a channel of 200 gives
    // 150 over black and 213 over white, within 1.
    EXPECT_NEAR(channel(overBlack, shift), channel(cell, shift) * 192 / 255, 1);
    EXPECT_NEAR(channel(overWhite, shift), channel(cell, shift) * 192 / 255 + 63, 1);
  }
  // The picture window is destroyed once the drag ends, not just hidden.
  EXPECT_EQ(Grid->MoveForm(), nullptr);
}

// With cell pictures off, a header drag shows a button captioned with the header text, and its
// bottom-left corner follows the pointer.
TEST_F(ProGridOleDrag, WithoutShowCellsAColumnDragShowsTheHeaderButton) {
  Grid->DragDropSettings().SetShowCells(false);
  Grid->DragDropSettings().SetOleColumnDragDrop(true);
  Grid->SetEnhRowColMove(false);
  Grid->SetCells(3, 0, "Name");
  std::string caption;
  TPoint bottomLeft{-1, -1};
  bool shown = false;
  Headless::OnNextDrag([&](Headless::TDragDriver& d) {
    d.MoveOver(*Other, {50, 30});
    THeaderDragButton* b = Grid->MoveButton();
    shown = b->Visible();
    caption = b->Caption();
    // The button's corner is taken to screen through its parent when it has one; with no parent,
    // its own coordinates are used as they stand.
    bottomLeft = b->Parent() ? b->Parent()->ClientToScreen({b->Left(), b->Top() + b->Height()})
                             : TPoint{b->Left(), b->Top() + b->Height()};
    d.Drop();
  });
  PressMoveRelease(Mid(3, 0), Mid(4, 0));
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, "Name");
  EXPECT_EQ(bottomLeft, Other->ClientToScreen({50, 30}));
  // After the drag the button stays but is hidden, while the picture window is gone.
  EXPECT_FALSE(Grid->MoveButton()->Visible());
  EXPECT_EQ(Grid->MoveForm(), nullptr);
}

TEST(GridDropSource, CurrentEffectKeepsTheLastMoveOrCopy) {
  struct Case {
    std::vector<unsigned> reported;
    unsigned last;
  };
  // Only a single MOVE or COPY replaces the kept effect; LINK and NONE leave it, and a combined
  // COPY | MOVE counts as neither, so after nothing else it stays 0.
  const Case cases[] = {
      {{}, 0},
      {{DROPEFFECT_MOVE, DROPEFFECT_LINK}, DROPEFFECT_MOVE},
      {{DROPEFFECT_COPY, DROPEFFECT_NONE}, DROPEFFECT_COPY},
      {{DROPEFFECT_LINK}, 0},
      {{DROPEFFECT_MOVE, DROPEFFECT_COPY}, DROPEFFECT_COPY},
      {{DROPEFFECT_COPY | DROPEFFECT_MOVE}, 0},
  };
  for (const Case& c : cases) {
    // A fresh source for each case, so no effect carries over between cases.
    TGridDropSource source(nullptr);
    for (unsigned e : c.reported)
      source.CurrentEffect(e);
    EXPECT_EQ(source.LastEffect(), c.last);
  }
}

} // namespace
