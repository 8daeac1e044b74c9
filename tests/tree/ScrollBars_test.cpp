// The tree's platform scroll bars: hidden while the content fits, shown disabled with
// AlwaysVisible, taking their room from the client area, and scrolling the tree when used.
#include "TreeFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"
#include "tree/StringTree.h"

#include <gtest/gtest.h>

namespace {

// Fixture with the tree placed on a shown form, so the tree gets real platform scroll bar
// controls. The form's client is larger than the tree's 200 x 100, so the bars have to fit inside
// the tree's own bounds.
class TreeScrollBarsTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Application->Initialize();
    Form = new TForm(nullptr);
    Form->SetClientWidth(220);
    Form->SetClientHeight(120);
    Tree = new TNodeStringTree(Form);
    Tree->SetParent(Form);
    Tree->SetBorderStyle(bsNone); // Frameless: the sizes below are the client area's.
    Tree->SetBounds(0, 0, 200, 100);
    Tree->SetNodeDataSize(0);
    Form->Show();
    // Lets the messages from showing the form run before any test looks at the bars or the client
    // size.
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The tree was created with Form as its owner, so freeing the form frees the tree as well;
    // Tree is not deleted on its own.
    Form->Free();
    TUiTest::TearDown();
  }
  TForm* Form = nullptr;
  TNodeStringTree* Tree = nullptr;
};

} // namespace

TEST_F(TreeScrollBarsTest, BarsShowWhenNeededOrDisabledWithAlwaysVisible) {
  Tree->SetRootNodeCount(3);
  // Three rows fit in 100 px, so without AlwaysVisible neither bar control exists and the client
  // keeps its full 200 x 100.
  EXPECT_EQ(Tree->VertScrollBarControl(), nullptr);
  EXPECT_EQ(Tree->HorzScrollBarControl(), nullptr);
  EXPECT_EQ(Tree->ClientWidth(), 200);
  EXPECT_EQ(Tree->ClientHeight(), 100);

  Tree->ScrollBarOptions().SetAlwaysVisible(true);
  TScrollBar* v = Tree->VertScrollBarControl();
  TScrollBar* h = Tree->HorzScrollBarControl();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(v->Visible());
  EXPECT_FALSE(v->Enabled()) << "nothing to scroll";
  EXPECT_FALSE(h->Enabled());
  // Each bar takes 17 px: 200 - 17 = 183 and 100 - 17 = 83. The vertical bar starts at x 183 and
  // the horizontal one at y 83, and neither is longer than 183 or 83, so they leave the corner
  // free.
  EXPECT_EQ(Tree->ClientWidth(), 183);
  EXPECT_EQ(Tree->ClientHeight(), 83);
  EXPECT_EQ(v->Left(), 183);
  EXPECT_EQ(v->Height(), 83);
  EXPECT_EQ(h->Top(), 83);
  EXPECT_EQ(h->Width(), 183);

  Tree->ScrollBarOptions().SetAlwaysVisible(false);
  EXPECT_EQ(Tree->VertScrollBarControl(), nullptr);
  // The control v got earlier is only hidden, so the pointer can still be asked for its
  // visibility.
  EXPECT_FALSE(v->Visible()) << "hidden, not disabled, once it is not needed";

  Tree->SetRootNodeCount(20);
  v = Tree->VertScrollBarControl();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Enabled());
  // Max is the content height, 20 rows x 18 px = 360. PageSize is the client height plus one, 101
  // here because there is no horizontal bar.
  EXPECT_EQ(v->Max(), 360);
  EXPECT_EQ(v->PageSize(), Tree->ClientHeight() + 1);
  EXPECT_EQ(Tree->HorzScrollBarControl(), nullptr);

  // With ssHorizontal the vertical bar goes away even though 360 px of rows need it, and the tree
  // takes back the full 200 px of width.
  Tree->ScrollBarOptions().SetScrollBars(ssHorizontal);
  EXPECT_EQ(Tree->VertScrollBarControl(), nullptr);
  EXPECT_EQ(Tree->ClientWidth(), 200);
  Tree->ScrollBarOptions().SetScrollBars(ssNone);
  // ssNone is stronger than AlwaysVisible: neither bar is made.
  Tree->ScrollBarOptions().SetAlwaysVisible(true);
  EXPECT_EQ(Tree->VertScrollBarControl(), nullptr);
  EXPECT_EQ(Tree->HorzScrollBarControl(), nullptr);
}

TEST_F(TreeScrollBarsTest, AWideTreeTakesBothBarsWhenOneLeavesTooLittleRoom) {
  Tree->OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string& text) {
    if (type == ttNormal) text = "A rather long text for a meter that does not fit";
  };
  // The long text makes a horizontal bar necessary. That bar leaves 83 px of height, which is less
  // than the 90 px of rows, so the vertical bar is needed too.
  Tree->SetRootNodeCount(5); // 90 px: fits 100, not the 83 beside a horizontal bar
  Tree->UpdateRanges();
  // Going to ssNone and then back to ssBoth makes the bars be set up again from the ranges that
  // UpdateRanges just computed.
  Tree->ScrollBarOptions().SetScrollBars(ssNone);
  Tree->ScrollBarOptions().SetScrollBars(ssBoth);
  ASSERT_NE(Tree->HorzScrollBarControl(), nullptr);
  ASSERT_NE(Tree->VertScrollBarControl(), nullptr);
  EXPECT_TRUE(Tree->VertScrollBarControl()->Enabled());
  EXPECT_EQ(Tree->ClientHeight(), 83);
}

TEST_F(TreeScrollBarsTest, UsingTheBarScrollsTheTreeAndScrollingMovesTheBar) {
  Tree->SetRootNodeCount(20);
  TScrollBar* v = Tree->VertScrollBarControl();
  ASSERT_NE(v, nullptr);
  struct TCase {
    unsigned code;
    int pos, offset;
  };
  // The steps add up from the previous position. A line down gives 20. A page down adds the 100 px
  // client, giving 120. The thumb goes to 200, and ENDSCROLL keeps it there. The bottom is 360 -
  // 100 = 260, and the top is 0.
  for (const TCase c :
       {TCase{SB_LINEDOWN, 0, -20}, TCase{SB_PAGEDOWN, 0, -120}, TCase{SB_THUMBTRACK, 200, -200},
        TCase{SB_ENDSCROLL, 0, -200}, TCase{SB_BOTTOM, 0, -260}, TCase{SB_TOP, 0, 0}}) {
    SCOPED_TRACE(c.code);
    // WM_VSCROLL carries the request code in the low word and the thumb position in the high word.
    v->Perform(WM_VSCROLL, static_cast<WPARAM>(c.code) | (static_cast<WPARAM>(c.pos) << 16), 0);
    EXPECT_EQ(Tree->OffsetY(), c.offset);
    EXPECT_EQ(v->Position(), -c.offset);
  }
  EXPECT_FALSE(Tree->TreeStates().Has(tsThumbTracking));
  // The thumb dragged past the end stops at the last full page: Max - Page + 1.
  v->Perform(WM_VSCROLL, static_cast<WPARAM>(SB_THUMBTRACK) | (static_cast<WPARAM>(5000) << 16), 0);
  // With Max 360 and PageSize 101, the limit is 360 - 101 + 1 = 260, the same as the bottom
  // offset.
  EXPECT_EQ(v->Position(), v->Max() - v->PageSize() + 1);
  EXPECT_EQ(Tree->OffsetY(), -v->Position());
  // Ends the tracking that was started by the last THUMBTRACK, then goes back to the top, so the
  // mouse tests start from offset 0.
  v->Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
  v->Perform(WM_VSCROLL, SB_TOP, 0);
  // A click on the bar's lower arrow, as a user makes it.
  Headless::MouseDown(*v, TPoint{8, v->Height() - 6});
  Headless::MouseUp(*v, TPoint{8, v->Height() - 6});
  EXPECT_LT(Tree->OffsetY(), 0);
  EXPECT_EQ(v->Position(), -Tree->OffsetY());
  // The thumb dragged with the mouse: the tree follows it, tracking, until it is let go.
  v->Perform(WM_VSCROLL, SB_TOP, 0);
  // The thumb is found from the bar's own layout. The cursor is moved onto it before the button
  // goes down, and then it is dragged 20 px lower.
  const TRect thumb = Headless::ScrollBarThumb(*v);
  ASSERT_FALSE(thumb.IsEmpty());
  const TPoint from{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
  Headless::MouseMove(*v, from);
  Headless::MouseDown(*v, from);
  Headless::MouseMove(*v, {from.X, from.Y + 20});
  EXPECT_TRUE(Tree->TreeStates().Has(tsThumbTracking));
  EXPECT_LT(Tree->OffsetY(), 0) << "the tree follows the thumb";
  Headless::MouseUp(*v, {from.X, from.Y + 20});
  EXPECT_FALSE(Tree->TreeStates().Has(tsThumbTracking)) << "let go, the tracking ends";
  EXPECT_EQ(v->Position(), -Tree->OffsetY());
  // Scrolling the tree moves the bar.
  Tree->SetOffsetY(-123);
  // Changing the offset directly updates the bar as well: the position is always the offset
  // negated.
  EXPECT_EQ(v->Position(), 123);
}
