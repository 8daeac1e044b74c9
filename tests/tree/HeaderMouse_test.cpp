/*
 * Drives the tree header with simulated mouse events and checks the results: splitter grab range,
 * width tracking, column drag and drop, cancelling, check and sort clicks, double-click fitting,
 * hover clearing, the column menu, hints, the right-click menu and the drag picture. The fixture
 * shows the header and gives it four 50-pixel columns, so column i's left edge is 50 * i until a
 * test moves it. Points are window coordinates, with the header strip from y 0 to H(). A tracking
 * or dragging test goes through Press, one or more Move calls and then Release, and watches the
 * header's state flags go from pending, to active, to empty.
 */
#include "InputFixture.h"
#include "platform/ui/LayeredWindow.h"
#include "tree/VTHeader.h"
#include "tree/VTHeaderPopup.h"

#include <vector>

namespace {

// A shown header of four columns, 50 pixels each, above the nodes.
class THeaderMouseTest : public TTreeInputTest {
protected:
  void SetUp() override {
    TTreeInputTest::SetUp();
    Header().SetOptions(Header().Options() + TVTHeaderOptions{hoVisible});
    for (int i = 0; i < 4; ++i) {
      TNodeTreeColumn* c = Columns().Add();
      c->SetWidth(50);
      c->SetText("C" + std::to_string(i));
    }
  }
  TVTHeader& Header() { return Tree->Header(); }
  TNodeTreeColumns& Columns() { return Header().Columns(); }
  int H() { return Header().Height(); }
  // A point of the header strip (window coordinates, y from the header's top).
  TPoint InHeader(int x) { return {x, H() / 2}; }
  // Moves before pressing, so the tree sees the pointer at p before the button goes down, as it
  // would with a real mouse.
  void Press(TPoint p) {
    Headless::MouseMove(*Tree, p);
    Headless::MouseDown(*Tree, p);
  }
  void Move(TPoint p) { Headless::MouseMove(*Tree, p); }
  // Pumps messages after the button comes up, so the work that follows the release is done before
  // the test checks anything.
  void Release(TPoint p) {
    Headless::MouseUp(*Tree, p);
    Application->ProcessMessages();
  }
  // Before any reordering, column 1 gives 50 + 25 = 75.
  int Center(TColumnIndex c) { return Columns()[c]->Left() + Columns()[c]->Width() / 2; }
  // Paints the header so the glyph rectangles of its columns are known.
  void PaintHeader() {
    // A scratch bitmap as wide as the tree and as tall as the header; the painted picture itself
    // is thrown away.
    TBitmap b(Tree->Width(), H());
    Columns().PaintHeader(b.Canvas(), TRect{0, 0, Tree->Width(), H()}, 0);
  }
};

TEST_F(THeaderMouseTest, SplitterIsGrabbedFromTwoPixelsBeforeTheEdgeToFourAfter) {
  const int e = 50; // the right edge of column 0
  struct TCase {
    int X;
    bool Grabs;
  } cases[] = {{e - 3, false}, {e - 2, true}, {e, true}, {e + 4, true}, {e + 5, false}};
  for (const auto& k : cases) {
    EXPECT_EQ(Header().FindSplitterColumn(TPoint{k.X, -5}), k.Grabs) << "x " << k.X;
    if (k.Grabs) {
      // A grab also records column 0 as the column being tracked.
      EXPECT_EQ(Columns().TrackIndex(), 0) << "x " << k.X;
    }
  }
}

TEST_F(THeaderMouseTest, DraggingASplitterResizesTheColumn) {
  std::vector<TColumnIndex> after;
  Tree->OnAfterColumnWidthTracking = [&](TVTHeader*, TColumnIndex c) { after.push_back(c); };
  // x 99 is one pixel before column 1's right edge at 100, so this press grabs column 1's
  // splitter.
  Press(InHeader(99));
  EXPECT_TRUE(Header().States().Has(hsColumnWidthTrackPending));
  Move(InHeader(110));
  Move(InHeader(129));
  // The new width is the mouse x minus the column's left edge, 129 - 50 = 79, not the old width
  // plus the 30-pixel move.
  EXPECT_EQ(Columns()[1]->Width(), 79);
  Release(InHeader(129));
  EXPECT_TRUE(Header().States().Empty());
  EXPECT_EQ(after, (std::vector<TColumnIndex>{1}));
  // Column 2 now starts at 50 + 79.
  EXPECT_EQ(Columns()[2]->Left(), 129);
}

// Column 0 is made fixed. Below the header, only its right edge at x 49 can be grabbed, and only
// within the rows: column 1's edge at 99 and points below the last row start no tracking.
TEST_F(THeaderMouseTest, InTheNodeAreaOnlyTheFixedAreasBorderCanBeGrabbed) {
  Build({"a", "b"});
  TVTColumnOptions o = Columns()[0]->Options();
  o.Include(coFixed);
  Columns()[0]->SetOptions(o);
  // The height of the two built rows, used to place the last case below them.
  const int rows = 2 * static_cast<int>(Tree->DefaultNodeHeight());
  struct TCase {
    TPoint At; // window coordinates
    bool Tracks;
  } cases[] = {{{49, H() + 5}, true}, {{99, H() + 5}, false}, {{49, H() + rows + 10}, false}};
  for (const auto& k : cases) {
    Press(k.At);
    // Each case is released before the next press, so no tracking state carries over.
    EXPECT_EQ(Header().States().Has(hsColumnWidthTrackPending), k.Tracks) << k.At.X << ", " << k.At.Y;
    Release(k.At);
  }
}

TEST_F(THeaderMouseTest, ColumnDragStartsOnePixelPastTheThreshold) {
  int asked = 0;
  Tree->OnHeaderDragging = [&](TVTHeader*, TColumnIndex c, bool&) {
    EXPECT_EQ(c, 0);
    ++asked;
  };
  const int threshold = Tree->DragThreshold();
  Press(InHeader(20));
  ASSERT_TRUE(Header().States().Has(hsDragPending));
  // Moving exactly the threshold leaves the drag pending with no picture shown; one more pixel
  // starts it.
  Move(InHeader(20 + threshold));
  EXPECT_TRUE(Header().States().Has(hsDragPending));
  EXPECT_FALSE(Header().DragImageShown());
  Move(InHeader(21 + threshold));
  EXPECT_TRUE(Header().States().Has(hsDragging));
  EXPECT_TRUE(Header().DragImageShown());
  // By the time the drag starts, OnHeaderDragging is expected to have been asked twice, each time
  // about column 0.
  EXPECT_EQ(asked, 2);
  Release(InHeader(21 + threshold));
}

TEST_F(THeaderMouseTest, DroppedColumnTakesThePositionOfTheDropRule) {
  struct TCase {
    TColumnPosition From, Target;
    bool Before;
    TColumnPosition Expected;
  } cases[] = {{0, 3, true, 2}, {0, 3, false, 3}, {3, 1, true, 1}, {3, 1, false, 2}};
  for (const auto& k : cases) {
    // Positions are reset each round, so every case starts from the order 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i)
      Columns()[i]->SetPosition(static_cast<TColumnPosition>(i));
    const TColumnIndex dragged = Columns().ColumnFromPosition(k.From);
    const TColumnIndex target = Columns().ColumnFromPosition(k.Target);
    std::vector<int> oldPositions;
    Tree->OnHeaderDragged = [&](TVTHeader*, TColumnIndex c, int old) {
      EXPECT_EQ(c, dragged);
      oldPositions.push_back(old);
    };
    Press(InHeader(Center(dragged)));
    Move(InHeader(Center(dragged) + 10));
    // 10 pixels into the 50-pixel target is its left part, which means before it; 40 is its right
    // part, which means after it.
    const int x = Columns()[target]->Left() + (k.Before ? 10 : 40);
    Move(InHeader(x));
    EXPECT_EQ(Columns().DropTarget(), target);
    Release(InHeader(x));
    EXPECT_EQ(Columns()[dragged]->Position(), k.Expected)
        << k.From << (k.Before ? " before " : " after ") << k.Target;
    // OnHeaderDragged fires once and reports the position the column had before the drop.
    EXPECT_EQ(oldPositions, (std::vector<int>{static_cast<int>(k.From)}));
    EXPECT_EQ(Columns().DropTarget(), NoColumn);
  }
}

TEST_F(THeaderMouseTest, DragEndsOutsideOrCancelledWithoutMovingTheColumn) {
  int dragged = 0;
  std::vector<TColumnIndex> out;
  Tree->OnHeaderDragged = [&](TVTHeader*, TColumnIndex, int) { ++dragged; };
  Tree->OnHeaderDraggedOut = [&](TVTHeader*, TColumnIndex c, TPoint) { out.push_back(c); };
  Press(InHeader(Center(1)));
  Move(InHeader(Center(1) + 10));
  Move(InHeader(Center(3)));
  // Releasing at x -60 is outside the header: OnHeaderDraggedOut reports column 1 and the column
  // stays at position 1.
  Release(TPoint{-60, H() / 2});
  EXPECT_EQ(out, (std::vector<TColumnIndex>{1}));
  EXPECT_EQ(Columns()[1]->Position(), 1u);

  Press(InHeader(Center(1)));
  Move(InHeader(Center(1) + 10));
  Move(InHeader(Center(3)));
  // Escape during the drag clears every header state and hides the picture, so the release that
  // follows neither drops the column nor counts as dragging it out.
  Key(VK_ESCAPE);
  EXPECT_TRUE(Header().States().Empty());
  EXPECT_FALSE(Header().DragImageShown());
  Release(InHeader(Center(3)));
  EXPECT_EQ(dragged, 0);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(Columns()[1]->Position(), 1u);
}

TEST_F(THeaderMouseTest, ClicksCycleTheCheckOrSortByTheColumn) {
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoShowImages, hoHeaderClickAutoSort});
  Columns()[0]->SetCheckBox(true);
  Columns()[2]->SetDefaultSortDirection(sdDescending);
  // The column's image rectangle is only known once the header has been painted.
  PaintHeader();
  ASSERT_TRUE(Columns()[0]->HasImage());
  const TRect check = Columns()[0]->ImageRect();
  std::vector<TVTHeaderHitInfo> clicks;
  Tree->OnHeaderClick = [&](TVTHeader*, const TVTHeaderHitInfo& hit) { clicks.push_back(hit); };

  // A click on column 0's check box sets its check state and fires one header click, but does not
  // sort.
  Click(TPoint{(check.Left + check.Right) / 2, (check.Top + check.Bottom) / 2});
  EXPECT_EQ(Columns()[0]->CheckState(), csCheckedNormal);
  EXPECT_EQ(Header().SortColumn(), NoColumn) << "a check click does not sort";
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(clicks[0].HitPosition.Has(hhiOnCheckbox));

  Click(InHeader(Center(1)));
  EXPECT_EQ(Header().SortColumn(), 1);
  EXPECT_EQ(Header().SortDirection(), sdAscending);
  // A second click on the sort column reverses the order.
  Click(InHeader(Center(1)));
  EXPECT_EQ(Header().SortDirection(), sdDescending) << "a second click reverses";
  // A column clicked for the first time starts in its own default direction, here descending.
  Click(InHeader(Center(2)));
  EXPECT_EQ(Header().SortColumn(), 2);
  EXPECT_EQ(Header().SortDirection(), sdDescending) << "the column's default direction";
  EXPECT_EQ(clicks.back().Column, 2);
  EXPECT_EQ(clicks.back().HitPosition, TVTHeaderHitPositions{hhiOnColumn});
}

TEST_F(THeaderMouseTest, DoubleClickOnASplitterFitsOnlyThatColumn) {
  Build({"a", "b"});
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoDblClickResize});
  // x 49 is column 0's splitter, so only column 0 is fitted to its content and column 1 keeps its
  // 50 pixels.
  Headless::DoubleClick(*Tree, InHeader(49));
  Application->ProcessMessages();
  // Column 0 is the main column: indent of a root node, margin and the 60 pixels of content.
  EXPECT_EQ(Columns()[0]->Width(), static_cast<int>(Tree->Indent()) + Tree->Margin() + 60);
  EXPECT_EQ(Columns()[1]->Width(), 50);
}

TEST_F(THeaderMouseTest, HotColumnIsClearedByTheHoverTimerOnceTheMouseLeaves) {
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoHotTrack});
  std::vector<TPoint> moves;
  Tree->OnHeaderMouseMove = [&](TVTHeader*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  Move(InHeader(Center(2)));
  EXPECT_EQ(Columns().HoverIndex(), 2);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Y, H() / 2) << "header coordinates";
  // The mouse leaves for the node area. The hot column stays set after 49 ms and is gone after 51,
  // and the hover timer has stopped by then.
  Move(TPoint{30, H() + 40});
  Timers.Advance(49);
  EXPECT_EQ(Columns().HoverIndex(), 2);
  Timers.Advance(2);
  EXPECT_EQ(Columns().HoverIndex(), NoColumn);
  EXPECT_FALSE(Header().HoverTimerRunning());
}

TEST_F(THeaderMouseTest, ColumnMenuKeepsTheLastVisibleColumnUnlessHidingAllIsAllowed) {
  // Hides columns 1 to 3, so column 0 is the only visible column left.
  for (int i = 1; i < 4; ++i) {
    TVTColumnOptions o = Columns()[i]->Options();
    o.Exclude(coVisible);
    Columns()[i]->SetOptions(o);
  }
  TVTHeaderPopupMenu menu(nullptr);
  menu.SetPopupComponent(Tree);
  menu.Popup(0, 0);
  ASSERT_EQ(menu.Items()->Count(), 4);
  // The menu lists all four columns. Column 0's item is disabled, because unticking it would hide
  // the last visible column.
  EXPECT_FALSE(menu.Items()->Items(0)->Enabled());
  EXPECT_TRUE(menu.Items()->Items(1)->Enabled());

  std::vector<std::pair<TColumnIndex, bool>> changes;
  menu.OnColumnChange = [&](TBaseNodeTree*, TColumnIndex c, bool visible) {
    changes.push_back({c, visible});
  };
  menu.SetOptions({poAllowHideAll});
  menu.Popup(0, 0);
  ASSERT_TRUE(menu.Items()->Items(0)->Enabled());
  // With poAllowHideAll the item can be clicked: column 0 is hidden, OnColumnChange reports it,
  // and no visible column is left.
  menu.Items()->Items(0)->Click();
  EXPECT_FALSE(Columns()[0]->Has(coVisible));
  EXPECT_EQ(changes, (std::vector<std::pair<TColumnIndex, bool>>{{0, false}}));
  EXPECT_EQ(Columns().GetFirstVisibleColumn(), InvalidColumn);
}

TEST_F(THeaderMouseTest, HeaderShowsTheHintOfTheColumnUnderTheMouse) {
  Tree->SetShowHint(true);
  Tree->SetHint("The tree");
  Columns()[1]->SetHint("Flow in l/h");
  // Without hoShowHint, the header shows no hint, not even the tree's own.
  EXPECT_EQ(Headless::HintAt(*Tree, InHeader(Center(1))), "") << "only with hoShowHint";
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoShowHint});
  EXPECT_EQ(Headless::HintAt(*Tree, InHeader(Center(1))), "Flow in l/h");
  // A column without a hint shows an empty hint, not the tree's; the tree's hint only shows below
  // the header.
  EXPECT_EQ(Headless::HintAt(*Tree, InHeader(Center(2))), "") << "a column without a hint shows none";
  EXPECT_EQ(Headless::HintAt(*Tree, TPoint{20, H() + 30}), "The tree");
}

TEST_F(THeaderMouseTest, RightClickOnTheHeaderOpensTheColumnMenuNotTheTreesMenu) {
  TPopupMenu treeMenu(nullptr);
  Tree->SetPopupMenu(&treeMenu);
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoAutoColumnPopupMenu});
  // With hoAutoColumnPopupMenu, a right click on the header opens the column menu, with one item
  // per column, and not the tree's menu.
  Click(InHeader(Center(1)), mbRight);
  EXPECT_EQ(Headless::LastPopupMenu(), Columns().ColumnPopupMenu());
  ASSERT_NE(Columns().ColumnPopupMenu(), nullptr);
  EXPECT_EQ(Columns().ColumnPopupMenu()->Items()->Count(), 4);
  // treeMenu lives on the stack, so the tree is cleared of it before it is destroyed.
  Tree->SetPopupMenu(nullptr);
}

TEST_F(THeaderMouseTest, NodeAreaClicksArriveBelowTheHeader) {
  Build({"a", "b", "c"});
  const int row = static_cast<int>(Tree->DefaultNodeHeight());
  // Below the header strip, y runs on through the rows: H() + row + row / 2 is the middle of the
  // second row.
  Click(TPoint{30, H() + row + row / 2});
  EXPECT_EQ(Tree->FocusedNode(), Top(1));
}

} // namespace

TEST_F(THeaderMouseTest, ADraggedColumnsPictureFollowsTheMouseOnScreenAndGoesWithTheDrop) {
  Header().SetOptions(Header().Options() + TVTHeaderOptions{hoRestrictDrag});
  const int threshold = Tree->DragThreshold();
  Press(InHeader(Center(1)));
  Move(InHeader(Center(1) + threshold + 1));
  ASSERT_TRUE(Header().States().Has(hsDragging));
  TVTDragImage& image = Header().DragImage();
  ASSERT_TRUE(image.Visible());
  const TLayeredWindow* window = image.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  // The column's header cell, 50 pixels wide, as tall as the header.
  EXPECT_EQ(window->ImageWidth(), 50);
  EXPECT_EQ(window->ImageHeight(), H());
  const TRect before = image.GetDragImageRect();
  // The mouse moves 30 pixels right and 12 down; with hoRestrictDrag the picture follows only
  // across, and the window sits at the picture's left.
  Move({Center(1) + threshold + 31, H() / 2 + 12});
  const TRect after = image.GetDragImageRect();
  EXPECT_EQ(after.Left, before.Left + 30);
  EXPECT_EQ(after.Top, before.Top) << "hoRestrictDrag keeps it on the header's line";
  EXPECT_EQ(window->Left(), after.Left);
  Release({Center(1) + threshold + 31, H() / 2});
  // The drop hides the picture and releases its window.
  EXPECT_FALSE(image.Visible());
  EXPECT_EQ(image.Window(), nullptr);
}
