// Mouse input on a shown tree: check boxes pressed and released, expand buttons, double clicks,
// the pending clear of a multi-selection, the band, wheel panning and the hot node.
#include "InputFixture.h"

#include "platform/ui/PanningWindow.h"
#include "platform/ui/Resources.h"
#include "tree/VTHeader.h"

namespace {

class TreeMouseTest : public TTreeInputTest {
protected:
  // GetNext walks every node, children included, so each node in the tree gets a check box.
  void CheckBoxes() {
    Use(toCheckSupport);
    for (PVNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      Tree->SetCheckType(n, ctCheckBox);
  }
};

} // namespace

TEST_F(TreeMouseTest, CheckReleasedOnTheSameRowChecksItElsewhereOnlyRestoresTheImage) {
  struct TCase {
    const char* name;
    int releaseRow;
    bool onLabel;
    TCheckState expected;
    int checkedEvents;
  };
  for (const TCase& c :
       {TCase{"same box", 0, false, csCheckedNormal, 1}, TCase{"same row", 0, true, csCheckedNormal, 1},
        TCase{"other row", 2, true, csUncheckedNormal, 0}}) {
    SCOPED_TRACE(c.name);
    Build({"a", "b", "c"});
    CheckBoxes();
    int checked = 0;
    Tree->OnChecked = [&](TBaseNodeTree*, PVNode) { ++checked; };
    PVNode node = Top(0);
    const TPoint box = At(node, hiOnItemCheckbox);
    Headless::MouseMove(*Tree, box);
    Headless::MouseDown(*Tree, box);
    // A press on the box only marks it pressed and pending; the check itself is decided on
    // release.
    EXPECT_EQ(node->CheckState, csUncheckedPressed);
    EXPECT_TRUE(Tree->TreeStates().Has(tsMouseCheckPending));
    // The release lands on the same box, on the label of the same row, or on the label of row 2.
    const TPoint release = c.onLabel ? At(Top(c.releaseRow), hiOnItemLabel) : box;
    Headless::MouseMove(*Tree, release);
    Headless::MouseUp(*Tree, release);
    // A release on the pressed row checks the node and fires OnChecked once; a release on another
    // row restores the unchecked image and fires nothing.
    EXPECT_EQ(node->CheckState, c.expected);
    EXPECT_EQ(checked, c.checkedEvents);
    EXPECT_FALSE(Tree->TreeStates().Has(tsMouseCheckPending));
    Tree->OnChecked = nullptr;
  }
}

TEST_F(TreeMouseTest, ACheckPressWhileTheSpaceKeyHoldsACheckDoesNothing) {
  Build({"a", "b"});
  CheckBoxes();
  Tree->SetFocusedNode(Top(0));
  // Space goes to the form and reaches the focused tree, where it starts a key check of Top(0)
  // that stays pending until the key goes up.
  Headless::KeyDown(*Form, VK_SPACE);
  ASSERT_TRUE(Tree->TreeStates().Has(tsKeyCheckPending));
  const TPoint box = At(Top(1), hiOnItemCheckbox);
  Headless::MouseDown(*Tree, box);
  Headless::MouseUp(*Tree, box);
  // The mouse press on another box is ignored while the key check is pending, and the key release
  // still completes the check of Top(0).
  EXPECT_EQ(Top(1)->CheckState, csUncheckedNormal);
  Headless::KeyUp(*Form, VK_SPACE);
  EXPECT_EQ(Top(0)->CheckState, csCheckedNormal);
}

TEST_F(TreeMouseTest, TheExpandButtonTogglesWithoutMovingFocusOrSelection) {
  Build({"a", "b"}, {"b"});
  Tree->SetFocusedNode(Top(0));
  Tree->SetSelected(Top(0), true);
  Click(At(Top(1), hiOnItemButton));
  EXPECT_TRUE(Tree->Expanded(Top(1)));
  EXPECT_EQ(Tree->FocusedNode(), Top(0));
  EXPECT_EQ(Selection(), std::vector<PVNode>{Top(0)});
  Click(At(Top(1), hiOnItemButton));
  EXPECT_FALSE(Tree->Expanded(Top(1)));
}

TEST_F(TreeMouseTest, ADoubleClickOnTheLabelTogglesAndSchedulesNoEdit) {
  Build({"a", "b"}, {"a"});
  Use(toEditable);
  Use(toEditOnDblClick);
  Headless::DoubleClick(*Tree, At(Top(0), hiOnItemLabel));
  EXPECT_TRUE(Tree->Expanded(Top(0)));
  // Even with editing on double click allowed, the toggle wins: neither the edit timer nor a
  // pending edit is left behind.
  EXPECT_FALSE(Tree->TreeTimerRunning(EditTimer));
  EXPECT_FALSE(Tree->TreeStates().Has(tsEditPending));
  // Without the option a double click on the label does not toggle.
  Use(toToggleOnDblClick, false);
  Headless::DoubleClick(*Tree, At(Top(0), hiOnItemLabel));
  EXPECT_TRUE(Tree->Expanded(Top(0)));
}

TEST_F(TreeMouseTest, AClickOnASelectedNodeThatMayBeDraggedKeepsTheSelectionUntilTheRelease) {
  Build({"a", "b", "c"});
  Use(toMultiSelect);
  // Every node may be dragged, so a press on a selected node must not drop the others yet.
  Tree->OnDragAllowed = [](TBaseNodeTree*, PVNode, TColumnIndex, bool& allowed) { allowed = true; };
  Tree->SetSelected(Top(0), true);
  Tree->SetSelected(Top(2), true);
  Tree->SetFocusedNode(Top(0));
  const TPoint p = At(Top(2), hiOnItemLabel);
  Headless::MouseMove(*Tree, p);
  Headless::MouseDown(*Tree, p);
  EXPECT_EQ(Selection().size(), 2u) << "a drag of both may still start";
  EXPECT_EQ(Tree->FocusedNode(), Top(2));
  Headless::MouseUp(*Tree, p);
  // The release without a drag reduces the selection to the node that was clicked.
  EXPECT_EQ(Selection(), std::vector<PVNode>{Top(2)});
}

TEST_F(TreeMouseTest, ShiftClickSelectsTheRangeFromTheAnchorEitherWay) {
  struct TCase {
    const char* Name;
    int Anchor, Target;
    std::vector<int> Selected;
  };
  for (const TCase& c :
       {TCase{"downward", 1, 3, {1, 2, 3}}, TCase{"upward, from below the anchor", 3, 1, {1, 2, 3}},
        TCase{"onto the anchor", 2, 2, {2}}}) {
    SCOPED_TRACE(c.Name);
    Build({"a", "b", "c", "d", "e"});
    Use(toMultiSelect);
    Click(At(Top(c.Anchor), hiOnItemLabel));
    Click(At(Top(c.Target), hiOnItemLabel), mbLeft, ssShift);
    std::vector<PVNode> expected;
    for (int row : c.Selected)
      expected.push_back(Top(row));
    EXPECT_EQ(Selection(), expected);
    EXPECT_EQ(Tree->FocusedNode(), Top(c.Target));
  }
}

TEST_F(TreeMouseTest, APressOnEmptySpaceClearsAndTheBandStartsOnlyPastTheDragThreshold) {
  Build({"a", "b", "c", "d"});
  Use(toMultiSelect);
  Tree->SetSelected(Top(0), true);
  // At x 150 the point lies right of the 60-pixel content of row 0, so the press clears the
  // selection and only prepares a band.
  const TPoint start{150, 8};
  Headless::MouseMove(*Tree, start);
  Headless::MouseDown(*Tree, start);
  EXPECT_TRUE(Selection().empty());
  EXPECT_TRUE(Tree->TreeStates().Has(tsDrawSelPending));
  Headless::MouseMove(*Tree, {147, 11});
  EXPECT_TRUE(Tree->TreeStates().Has(tsDrawSelPending)) << "3 pixels are within the threshold";
  EXPECT_FALSE(Tree->TreeStates().Has(tsDrawSelecting));
  // This move is far past the threshold, starts the band and sweeps from row 0 down to the row at
  // y 60.
  Headless::MouseMove(*Tree, {10, 60});
  EXPECT_TRUE(Tree->TreeStates().Has(tsDrawSelecting));
  EXPECT_EQ(Selection().size(), 4u) << "the band swept rows 0 to 3";
  Headless::MouseUp(*Tree, {10, 60});
  EXPECT_FALSE(Tree->IsMouseSelecting());
  EXPECT_EQ(Selection().size(), 4u);
}

TEST_F(TreeMouseTest, AMiddleClickPansUntilTheNextClickWhichDoesNothingElse) {
  // Forty rows are taller than the 180-pixel tree, so there is something to pan; with content that
  // fits no pan starts.
  std::vector<std::string> names(40, "n");
  Build(names);
  Tree->SetFocusedNode(Top(0));
  const TPoint p{100, 90};
  Headless::MouseMove(*Tree, p);
  Headless::MouseDown(*Tree, p, mbMiddle);
  // Press and release without moving starts the click mode of panning, which lasts until the next
  // click.
  Headless::MouseUp(*Tree, p, mbMiddle);
  EXPECT_TRUE(Tree->TreeStates().Has(tsWheelScrolling));
  ASSERT_NE(Tree->PanningWindow(), nullptr);
  EXPECT_EQ(Tree->PanningCursorName(), "VT_MOVENS");
  // Pointing below the start pans down on every timer step.
  Headless::MouseMove(*Tree, {100, 150});
  EXPECT_EQ(Tree->PanningCursorName(), "VT_MOVES");
  // Each 20 ms timer step moves the content down, so the vertical offset becomes more negative
  // with every step.
  Timers.Advance(20);
  const int afterOne = Tree->OffsetY();
  EXPECT_LT(afterOne, 0);
  Timers.Advance(20);
  EXPECT_LT(Tree->OffsetY(), afterOne);
  // The next click ends the pan and neither focuses nor selects.
  Click(At(Tree->GetNodeAt(10, 100), hiOnItemLabel));
  EXPECT_FALSE(Tree->TreeStates().Has(tsWheelPanning));
  EXPECT_FALSE(Tree->TreeStates().Has(tsWheelScrolling));
  EXPECT_EQ(Tree->PanningWindow(), nullptr);
  EXPECT_EQ(Tree->FocusedNode(), Top(0));
  const int offset = Tree->OffsetY();
  // After the pan has ended, time passing must no longer scroll.
  Timers.Advance(100);
  EXPECT_EQ(Tree->OffsetY(), offset);
}

TEST_F(TreeMouseTest, AMiddlePressMovedPastTheThresholdPansOnlyWhileHeld) {
  std::vector<std::string> names(40, "n");
  Build(names);
  Headless::MouseMove(*Tree, {100, 90});
  Headless::MouseDown(*Tree, {100, 90}, mbMiddle);
  // Moving 30 pixels while the middle button is held starts the held mode of panning, which ends
  // with the release.
  Headless::MouseMove(*Tree, {100, 120});
  EXPECT_TRUE(Tree->TreeStates().Has(tsWheelPanning));
  EXPECT_FALSE(Tree->TreeStates().Has(tsWheelScrolling));
  Headless::MouseUp(*Tree, {100, 120}, mbMiddle);
  EXPECT_FALSE(Tree->TreeStates().Has(tsWheelPanning));
  EXPECT_EQ(Tree->PanningWindow(), nullptr);
}

TEST_F(TreeMouseTest, TheMiddleButtonDoesNotPanWhenTheContentFits) {
  Build({"a", "b"});
  Click({100, 10}, mbMiddle);
  EXPECT_FALSE(Tree->TreeStates().Has(tsWheelPanning));
  EXPECT_EQ(Tree->PanningWindow(), nullptr);
}

TEST_F(TreeMouseTest, ARightClickSelectsOnlyWithRightClickSelect) {
  Build({"a", "b"});
  Tree->SetFocusedNode(Top(0));
  Tree->SetSelected(Top(0), true);
  // Without toRightClickSelect a right click changes neither focus nor selection; with it, the
  // right-clicked node becomes the focused and only selected node.
  Click(At(Top(1), hiOnItemLabel), mbRight);
  EXPECT_EQ(Tree->FocusedNode(), Top(0));
  EXPECT_EQ(Selection(), std::vector<PVNode>{Top(0)});
  Use(toRightClickSelect);
  Click(At(Top(1), hiOnItemLabel), mbRight);
  EXPECT_EQ(Tree->FocusedNode(), Top(1));
  EXPECT_EQ(Selection(), std::vector<PVNode>{Top(1)});
}

TEST_F(TreeMouseTest, TheHotNodeFollowsTheLabelAndGoesWithTheMouse) {
  Build({"a", "b"});
  std::vector<std::pair<PVNode, PVNode>> changes;
  Tree->OnHotChange = [&](TBaseNodeTree*, PVNode o, PVNode n) { changes.push_back({o, n}); };
  Headless::MouseMove(*Tree, At(Top(1), hiOnItemLabel));
  EXPECT_EQ(Tree->HotNode(), Top(1));
  // This point is right of the labels, so no node is hot there.
  Headless::MouseMove(*Tree, {190, 170});
  EXPECT_EQ(Tree->HotNode(), nullptr);
  Headless::MouseMove(*Tree, At(Top(0), hiOnItemLabel));
  Headless::MouseLeave();
  EXPECT_EQ(Tree->HotNode(), nullptr);
  const std::vector<std::pair<PVNode, PVNode>> expected{
      {nullptr, Top(1)}, {Top(1), nullptr}, {nullptr, Top(0)}, {Top(0), nullptr}};
  EXPECT_EQ(changes, expected);
}

TEST_F(TreeMouseTest, AClickOnTheFocusedSelectedLabelStartsAnEditAfterTheDelay) {
  struct TLink : IVTEditLink {
    int* Begun;
    explicit TLink(int* b) : Begun(b) {}
    // The comma operator counts the start of the edit and then returns true.
    bool BeginEdit() override { return ++*Begun, true; }
    bool CancelEdit() override { return true; }
    bool EndEdit() override { return true; }
    bool PrepareEdit(TBaseNodeTree*, PVNode, TColumnIndex) override { return true; }
    TRect GetBounds() override { return {}; }
    void ProcessMessage(TMessage&) override {}
    void SetBounds(TRect) override {}
  };
  int begun = 0;
  Tree->OnCreateEditor = [&](TBaseNodeTree*, PVNode, TColumnIndex, std::shared_ptr<IVTEditLink>& link) {
    link = std::make_shared<TLink>(&begun);
  };
  Build({"a", "b"});
  Use(toEditable);
  Tree->SetEditDelay(500);
  // The first click only focuses and selects; only a click on the label that is already focused
  // and selected arms the edit timer.
  Click(At(Top(0), hiOnItemLabel));
  EXPECT_FALSE(Tree->TreeTimerRunning(EditTimer)) << "the first click only selects";
  Click(At(Top(0), hiOnItemLabel));
  EXPECT_TRUE(Tree->TreeTimerRunning(EditTimer));
  // The edit begins exactly when the 500 ms delay is reached, not a millisecond before, and the
  // timer stops once it fires.
  Timers.Advance(499);
  EXPECT_EQ(begun, 0);
  Timers.Advance(1);
  EXPECT_EQ(begun, 1);
  EXPECT_TRUE(Tree->IsEditing());
  EXPECT_FALSE(Tree->TreeTimerRunning(EditTimer));
}

TEST(PanningWindow, TheShapeIsTheRunsOfPixelsNotOfTheKeyColour) {
  TBitmap b(5, 2);
  const TColor k = RGB(255, 0, 255);
  const TColor pixels[2][5] = {{k, clBlack, clBlack, k, clBlack}, {clWhite, k, k, k, k}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      b.SetPixel(x, y, pixels[y][x]);
  // Each row is split into one-pixel-high runs of pixels that are not the key colour: row 0 (key,
  // black, black, key, black) gives x 1..3 and 4..5, row 1 (white, then key) gives x 0..1.
  const std::vector<TRect> expected{Rect(1, 0, 3, 1), Rect(4, 0, 5, 1), Rect(0, 1, 1, 2)};
  EXPECT_EQ(OpaqueRuns(b, k), expected);
}

TEST(PanningWindow, EveryPanningPictureIsAResourceOfTheProgram) {
  // An empty string means every name was found; a name that is not a resource gives a nonempty
  // message.
  EXPECT_EQ(ValidateResources(TreeResourceNames()), "");
  EXPECT_NE(ValidateResources({"VT_MOVEUP"}), "");
}

TEST_F(TreeMouseTest, TheHotCursorShowsOverAHotNodeWithHotTracking) {
  Build({"a", "b"});
  Use(toHotTrack);
  Tree->SetHotCursor(crHandPoint);
  Headless::MouseMove(*Tree, At(Top(0), hiOnItemLabel));
  // The hand cursor shows only while the hot node is under the mouse; off the nodes the default
  // cursor comes back.
  EXPECT_TRUE(Headless::ShowsCursor(*Tree, crHandPoint));
  Headless::MouseMove(*Tree, {190, 170});
  EXPECT_TRUE(Headless::ShowsCursor(*Tree, crDefault));
}

TEST_F(TreeMouseTest, TheAutoScrollIntervalKeepsToOneToAThousandMilliseconds) {
  struct TCase {
    std::uint32_t Set, Kept;
  } cases[] = {{0, 1}, {1, 1}, {1000, 1000}, {1001, 1000}};
  for (const TCase& c : cases) {
    Tree->SetAutoScrollInterval(c.Set);
    EXPECT_EQ(Tree->AutoScrollInterval(), c.Kept) << c.Set;
  }
  for (const std::uint32_t delay : {0u, 1u, 60000u}) {
    Tree->SetAutoScrollDelay(delay);
    EXPECT_EQ(Tree->AutoScrollDelay(), delay);
  }
}

TEST_F(TreeMouseTest, ABandAtTheEdgeWaitsTheSetDelayAndStepsAtTheSetInterval) {
  struct TCase {
    std::uint32_t Delay, Interval;
  } cases[] = {{300, 50}, {20, 400}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Delay) + " / " + std::to_string(c.Interval));
    Build(std::vector<std::string>(40, "n"));
    Use(toMultiSelect);
    Use(toAutoScroll);
    Tree->SetAutoScrollDelay(c.Delay);
    Tree->SetAutoScrollInterval(c.Interval);
    // One auto-scroll step moves the offset by exactly this vertical increment.
    const int step = Tree->ScrollBarOptions().VerticalIncrement();
    Headless::MouseMove(*Tree, {150, 60});
    Headless::MouseDown(*Tree, {150, 60});
    // The 30-pixel move past the press starts the band, which auto-scroll needs.
    Headless::MouseMove(*Tree, {150, 90});
    ASSERT_TRUE(Tree->TreeStates().Has(tsDrawSelecting));
    // Four pixels above the bottom of the client area lie in the zone that makes the band scroll.
    const int edge = Tree->ClientHeight() - 4;
    Headless::MouseMove(*Tree, {150, edge});
    Timers.Advance(c.Delay - 1);
    EXPECT_EQ(Tree->OffsetY(), 0);
    Timers.Advance(1);
    EXPECT_EQ(Tree->OffsetY(), -step);
    Timers.Advance(c.Interval - 1);
    EXPECT_EQ(Tree->OffsetY(), -step);
    Timers.Advance(1);
    EXPECT_EQ(Tree->OffsetY(), -2 * step);
    Headless::MouseUp(*Tree, {150, edge});
    // Releasing the mouse ends the band and stops the scroll timer.
    EXPECT_FALSE(Tree->TreeTimerRunning(ScrollTimer));
  }
}

TEST_F(TreeMouseTest, ABandAtTheBottomEdgeScrollsAfterTheAutoScrollDelay) {
  Build(std::vector<std::string>(40, "n"));
  Use(toMultiSelect);
  // No delay is set here, so the band waits for the default delay, which the checks at 999 and
  // 1000 ms pin down.
  auto autoOptions = Tree->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoScroll);
  Tree->TreeOptions().SetAutoOptions(autoOptions);
  Headless::MouseMove(*Tree, {150, 60});
  Headless::MouseDown(*Tree, {150, 60});
  Headless::MouseMove(*Tree, {150, 90});
  ASSERT_TRUE(Tree->TreeStates().Has(tsDrawSelecting));
  const int edge = Tree->ClientHeight() - 4;
  Headless::MouseMove(*Tree, {150, edge});
  EXPECT_TRUE(Tree->TreeStates().Has(tsScrollPending));
  Timers.Advance(999);
  EXPECT_EQ(Tree->OffsetY(), 0);
  Timers.Advance(1);
  EXPECT_TRUE(Tree->TreeStates().Has(tsScrolling));
  EXPECT_LT(Tree->OffsetY(), 0);
  const std::size_t before = Selection().size();
  Timers.Advance(5);
  // The band keeps growing as rows scroll into view, so the selection never shrinks while
  // scrolling.
  EXPECT_GE(Selection().size(), before) << "the band follows the scrolled rows";
  Headless::MouseUp(*Tree, {150, edge});
  EXPECT_FALSE(Tree->TreeStates().Has(tsScrolling));
  EXPECT_FALSE(Tree->TreeTimerRunning(ScrollTimer));
}

namespace {

// A tree of three 60-pixel columns, the middle one fixed.
class TreeColumnMouseTest : public TTreeInputTest {
protected:
  // The columns lie side by side at x 0..60, 60..120 and 120..180, so x = 60 * column + 30 is the
  // middle of a column; each column click and double click is recorded with its index.
  void SetUp() override {
    TTreeInputTest::SetUp();
    for (int i = 0; i < 3; ++i)
      Tree->Header().Columns().Add()->SetWidth(60);
    TNodeTreeColumn& fixed = *Tree->Header().Columns()[1];
    auto o = fixed.Options();
    o.Include(coFixed);
    fixed.SetOptions(o);
    Build({"a", "b", "c"});
    Tree->OnColumnClick = [this](TBaseNodeTree*, TColumnIndex c, TShiftState) { Clicks.push_back(c); };
    Tree->OnColumnDblClick = [this](TBaseNodeTree*, TColumnIndex c, TShiftState) { DblClicks.push_back(c); };
  }
  int RowMiddle(PVNode n) {
    const TRect r = Tree->GetDisplayRect(n, NoColumn, false);
    return (r.Top + r.Bottom) / 2;
  }
  std::vector<TColumnIndex> Clicks, DblClicks;
};

TEST_F(TreeColumnMouseTest, AClickAndADoubleClickInAColumnFireItsEventsOnce) {
  for (TColumnIndex column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    // For column 2 this gives x 150, the middle of 120..180.
    const TPoint p{column * 60 + 30, RowMiddle(Top(1))};
    Clicks.clear();
    DblClicks.clear();
    Click(p);
    EXPECT_EQ(Clicks, std::vector<TColumnIndex>{column});
    EXPECT_TRUE(DblClicks.empty());
    EXPECT_EQ(Tree->Header().Columns().ClickIndex(), column);
    Clicks.clear();
    Headless::DoubleClick(*Tree, p);
    EXPECT_EQ(DblClicks, std::vector<TColumnIndex>{column});
  }
  // Pressed in one column and released in another: no click.
  Clicks.clear();
  // Pressed in column 0 and released in column 2 on the same row: the click belongs to no column
  // and fires nothing.
  Headless::MouseDown(*Tree, {30, RowMiddle(Top(0))});
  Headless::MouseUp(*Tree, {150, RowMiddle(Top(0))});
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(TreeColumnMouseTest, OutsideEveryColumnNeitherColumnEventFires) {
  struct TCase {
    const char* Name;
    bool Columns;
    int X;
  } cases[] = {{"right of the last column", true, 190}, {"a tree without columns", false, 30}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.Columns) Tree->Header().Columns().Clear();
    const TPoint p{c.X, RowMiddle(Top(1))};
    THitInfo hit;
    Tree->GetHitTestInfoAt(p.X, p.Y, true, hit);
    EXPECT_LT(hit.HitColumn, 0);
    Clicks.clear();
    DblClicks.clear();
    Click(p);
    Headless::DoubleClick(*Tree, p);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_TRUE(DblClicks.empty());
  }
}

TEST_F(TreeColumnMouseTest, TheHotItemIsACellSoAnotherColumnIsAHotChange) {
  Use(toFullRowSelect);
  std::vector<std::pair<PVNode, PVNode>> changes;
  Tree->OnHotChange = [&](TBaseNodeTree*, PVNode o, PVNode n) { changes.push_back({o, n}); };
  const int y = RowMiddle(Top(0));
  Headless::MouseMove(*Tree, {30, y});
  // With full row selection the hot item is a cell, so moving within one column changes nothing
  // while another column of the same node reports a change from that node to itself.
  Headless::MouseMove(*Tree, {40, y});
  ASSERT_EQ(changes.size(), 1u) << "moving inside one cell changes nothing";
  Headless::MouseMove(*Tree, {150, y});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], std::make_pair(Top(0), Top(0)));
  Headless::MouseMove(*Tree, {150, RowMiddle(Top(1))});
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[2], std::make_pair(Top(0), Top(1)));
}

TEST_F(TreeColumnMouseTest, ADoubleClickOnASplitterResetsTheNodeHeightWhenAllowed) {
  Use(toNodeHeightResize);
  // The standard height is what a reset restores; each case first raises the node 20 pixels above
  // it.
  const std::uint32_t standard = Tree->DefaultNodeHeight();
  struct TCase {
    const char* Name;
    bool Option;
    TColumnIndex Column;
    bool Upper; // the next node's upper splitter, else the node's lower one
    bool Allow;
    bool Reset;
  } cases[] = {
      {"lower splitter in the fixed column", true, 1, false, true, true},
      {"upper splitter of the next node", true, 1, true, true, true},
      {"refused by the event", true, 1, false, false, false},
      {"a column not fixed", true, 0, false, true, false},
      {"without the option", false, 1, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Use(toNodeHeightDblClickResize, c.Option);
    PVNode node = Top(0);
    Tree->SetNodeHeight(node, standard + 20);
    PVNode asked = nullptr;
    TColumnIndex askedColumn = -5;
    Tree->OnNodeHeightDblClickResize = [&](TBaseNodeTree*, PVNode n, TColumnIndex col, TShiftState, TPoint,
                                           bool& allowed) {
      asked = n;
      askedColumn = col;
      allowed = c.Allow;
    };
    const TRect r = Tree->GetDisplayRect(node, NoColumn, false);
    // r.Bottom - 2 lies on the node's lower splitter and r.Bottom on the top edge of the next row,
    // its upper splitter; both reach the same node.
    const TPoint p{c.Column * 60 + 30, c.Upper ? r.Bottom : r.Bottom - 2};
    Headless::DoubleClick(*Tree, p);
    Application->ProcessMessages();
    EXPECT_EQ(Tree->NodeHeight(node), c.Reset ? standard : standard + 20);
    if (c.Option && c.Column == 1) {
      EXPECT_EQ(asked, node);
      EXPECT_EQ(askedColumn, 1);
    } else {
      EXPECT_EQ(asked, nullptr);
    }
  }
}

} // namespace
