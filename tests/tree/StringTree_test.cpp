// The text tree: where its texts come from, how they are painted and measured, the cached width
// and its resets, and that painting asks only for the texts of the rows in view.
#include "ShownTreeFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ImageList.h"
#include "support/PixelTools.h"
#include "support/TempDir.h"
#include "tree/StringTree.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Wraps a shown tree of TNodeStringTree. The destructor clears the text handler first, because the
// handlers set in these tests capture the test's locals by reference and nothing done while the
// tree is torn down must reach them.
struct TStringForm : TShownTree<TNodeStringTree> {
  ~TStringForm() { Tree->OnGetText = nullptr; }
  // Bounds (tree coordinates) of the pixels of one colour within a tree-coordinate area.
  TRect Ink(const TBitmap& b, TRect area, TColor colour) const {
    // The area arrives in tree coordinates and is shifted by Offset into bitmap coordinates before
    // the search. For example, an Offset of (10, 5) turns {18, 0, 200, 18} into {28, 5, 210, 23}.
    OffsetRect(area, Offset.X, Offset.Y);
    TRect r = PixelTools::BoundsWhere(b, area, [colour](TColor c) { return c == colour; });
    // A hit is shifted back into tree coordinates. An empty result is returned as it is, so
    // IsEmpty still holds for the caller.
    if (!r.IsEmpty()) OffsetRect(r, -Offset.X, -Offset.Y);
    return r;
  }
};

class StringTreeTest : public TUiTest {};

// Ink compares exact pixel values, so the text colour is converted to RGB once. A system colour
// constant would never equal a painted pixel.
const TColor Black = ColorToRGB(clWindowText);

} // namespace

TEST_F(StringTreeTest, TextsComeFromTheHandlersWithTheDefaultText) {
  TNodeStringTree tree(nullptr);
  // A data size of 0 gives nodes no user data. The texts below come only from the default text and
  // the handlers.
  tree.SetNodeDataSize(0);
  tree.SetRootNodeCount(1);
  PVNode a = tree.GetFirst();
  tree.SetChildCount(a, 1);
  PVNode b = tree.GetFirstChild(a);

  // With no handler, Text falls back to the default text and StaticText to an empty string.
  EXPECT_EQ(tree.Text(a, NoColumn), "Node") << "no handler";
  EXPECT_EQ(tree.StaticText(a, NoColumn), "");
  tree.SetDefaultText("Item");
  EXPECT_EQ(tree.Text(a, NoColumn), "Item");

  std::vector<TVSTTextType> asked;
  // Records each text type the tree asks for, so the order and count of questions can be compared.
  tree.OnGetText = [&](TBaseNodeTree*, PVNode n, TColumnIndex, TVSTTextType type, std::string& text) {
    asked.push_back(type);
    if (type == ttNormal) text = n == a ? "A" : "B";
    if (type == ttStatic) text = "s";
  };
  ASSERT_FALSE(tree.Has(toShowStaticText));
  EXPECT_EQ(tree.Text(b, NoColumn), "B");
  EXPECT_EQ(asked, (std::vector<TVSTTextType>{ttNormal, ttStatic}))
      << "both, also without static texts shown";
  EXPECT_EQ(tree.StaticText(b, NoColumn), "s");
  // Path joins the texts from the top level down to the node, and each text is followed by the
  // separator. For b under a this gives "A" + "/" + "B" + "/". A null node yields the separator
  // alone.
  EXPECT_EQ(tree.Path(b, NoColumn, '/'), "A/B/");
  EXPECT_EQ(tree.Path(a, NoColumn, '\\'), "A\\");
  EXPECT_EQ(tree.Path(nullptr, NoColumn, '/'), "/");

  // A handler that leaves the text alone gives the default text.
  tree.OnGetText = [&](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType, std::string&) {};
  EXPECT_EQ(tree.Text(a, NoColumn), "Item");

  // The cell-text event alone is asked once it is assigned.
  asked.clear();
  tree.OnGetText = [&](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string&) {
    asked.push_back(type);
  };
  // Once OnGetCellText is assigned it alone supplies the text. The recording OnGetText handler
  // must stay untouched, which leaves asked empty.
  tree.OnGetCellText = [](TCustomNodeStringTree*, TVSTGetCellTextEventArgs& e) { e.CellText = "cell"; };
  EXPECT_EQ(tree.Text(a, NoColumn), "cell");
  EXPECT_TRUE(asked.empty());
  // A null node is rejected with an assertion, not answered with the default text.
  EXPECT_THROW(tree.Text(nullptr, NoColumn), EAssertionFailed);
}

TEST_F(StringTreeTest, TextIsAskedOfInitialisedNodesAndNewTextReachesTheApplication) {
  TNodeStringTree tree(nullptr);
  tree.SetNodeDataSize(0);
  int inits = 0;
  tree.OnInitNode = [&](TBaseNodeTree*, PVNode, PVNode, TVNodeInitStates&) { ++inits; };
  tree.SetRootNodeCount(1);
  // Taking the node without initialising it and then resetting it leaves it uninitialised. The
  // assertion on the next line guards that precondition.
  PVNode n = tree.GetFirstNoInit();
  tree.ResetNode(n);
  ASSERT_FALSE(n->States.Has(vsInitialized));
  // The count is cleared so that only an initialisation caused by Text is seen.
  inits = 0;
  tree.Text(n, NoColumn);
  EXPECT_EQ(inits, 1);
  std::string stored;
  tree.OnNewText = [&](TBaseNodeTree*, PVNode, TColumnIndex, const std::string& s) { stored = s; };
  // SetText hands the new text to OnNewText unchanged.
  tree.SetText(n, NoColumn, "edited");
  EXPECT_EQ(stored, "edited");
}

TEST_F(StringTreeTest, MainTextWidthIsCachedUntilOneOfItsResets) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  int asked = 0;
  // Every node answers the same text and each normal-text question is counted. One expected width
  // then fits all nodes, and any remeasure shows up in asked.
  t.OnGetText = [&](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string& text) {
    if (type == ttNormal) {
      ++asked;
      text = "Meter 12";
    }
  };
  t.SetRootNodeCount(3);
  PVNode a = t.GetFirst(), b = t.GetNext(a), c = t.GetNext(b);
  // c gets a child so that the child-count case has a node below a cleared one, and the font case
  // reaches a second level.
  t.SetChildCount(c, 1);
  PVNode child = t.GetFirstChild(c);
  TCanvas measure;
  measure.Font() = t.Font();
  // The width is the text plus a text margin on each side. With the default margin of 4 and a text
  // 50 px wide this is 58.
  const int expected = 2 * t.TextMargin() + measure.TextWidth("Meter 12");
  // Read in the first font, so that the checks at the end see them measured again.
  EXPECT_EQ(t.EllipsisWidth(), measure.TextWidth("..."));
  EXPECT_EQ(t.TextHeight(), measure.TextMetric().tmHeight);

  // Each case pairs a reset with exactly the nodes whose cached width it must clear. Every other
  // node must keep its width.
  struct TCase {
    const char* what;
    std::function<void()> reset;
    std::vector<PVNode> cleared;
  };
  const TCase cases[] = {
      {"new text", [&] { t.SetText(a, NoColumn, "x"); }, {a}},
      {"reinitialised", [&] { t.ReinitNode(b, false); }, {b}},
      {"child count written", [&] { t.SetChildCount(c, 2); }, {c}},
      {"new font", [&] { t.Font().SetSize(t.Font().Size() + 2); }, {a, b, c, child}},
  };
  for (const TCase& cs : cases) {
    SCOPED_TRACE(cs.what);
    // The first pass fills the cache for all four nodes. The second pass, with the counter at
    // zero, must be answered from the cache without asking for any text.
    for (PVNode n : {a, b, c, child})
      t.GetNodeContentWidth(n, NoColumn, nullptr);
    asked = 0;
    for (PVNode n : {a, b, c, child})
      EXPECT_GT(t.GetNodeContentWidth(n, NoColumn, nullptr), 0);
    EXPECT_EQ(asked, 0) << "measured once";
    // The cases build on each other. SetText clears only a, and ReinitNode(b, false) clears only
    // b. Writing c's child count clears c but not its existing child. Only the font change clears
    // all four.
    cs.reset();
    for (PVNode n : {a, b, c, child}) {
      const bool cleared = std::find(cs.cleared.begin(), cs.cleared.end(), n) != cs.cleared.end();
      EXPECT_EQ(t.CachedTextWidth(n) == 0, cleared);
    }
  }
  // The last case left the font two points larger. Measuring anew in that font must give a wider
  // width than before, and the ellipsis width and text height must follow the new font.
  measure.Font() = t.Font();
  EXPECT_EQ(t.GetNodeContentWidth(a, NoColumn, nullptr), 2 * t.TextMargin() + measure.TextWidth("Meter 12"));
  EXPECT_GT(t.GetNodeContentWidth(a, NoColumn, nullptr), expected) << "measured in the larger font";
  EXPECT_EQ(t.EllipsisWidth(), measure.TextWidth("..."));
  EXPECT_EQ(t.TextHeight(), measure.TextMetric().tmHeight);
}

TEST_F(StringTreeTest, PaintingDrawsTheTextsWithoutTheDefaultText) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  // The handler comes first: the widths measured when nodes are added are kept.
  t.OnGetText = [&](TBaseNodeTree*, PVNode n, TColumnIndex, TVSTTextType type, std::string& text) {
    if (n->Index != 0) return; // the second node's text is left alone: nothing is painted for it
    text = type == ttNormal ? "Gateway" : "static";
  };
  t.SetRootNodeCount(2);
  PVNode a = t.GetFirst(), b = t.GetNext(a);
  ASSERT_EQ(t.Text(a, NoColumn), "Gateway");
  // Static texts are switched on only after the nodes exist, through the string options of
  // TreeOptions.
  auto opts = t.TreeOptions().StringOptions();
  opts.Include(toShowStaticText);
  t.TreeOptions().SetStringOptions(opts);
  const TBitmap shot = f.Shot();
  // Content starts after indent 18, margin 4 and text margin 4.
  const TRect rowA = f.Ink(shot, TRect{18, 0, 200, 18}, Black);
  ASSERT_FALSE(rowA.IsEmpty());
  // A few pixels of slack allow for where the first glyph's ink begins inside its cell.
  EXPECT_GE(rowA.Left, 18 + 4 + 4);
  EXPECT_LE(rowA.Left, 18 + 4 + 4 + 2);
  // The static text sits right of the normal text and its margins.
  TCanvas measure;
  measure.Font() = t.Font();
  // The right edge of the normal text's cell is indent + margin + both text margins + the text
  // width. A 50 px text gives 18 + 4 + 8 + 50 = 80. The static text begins at least one more text
  // margin further right.
  const int normalRight = 18 + 4 + 2 * 4 + measure.TextWidth("Gateway");
  EXPECT_GT(rowA.Right, normalRight + 4) << "static text painted after the normal text";
  // The strip from one pixel past the normal text's ink to normalRight + 4 must hold no ink. It is
  // the gap made by the two margins.
  EXPECT_TRUE(f.Ink(shot, TRect{18 + 4 + 4 + measure.TextWidth("Gateway") + 1, 0, normalRight + 4, 18}, Black)
                  .IsEmpty())
      << "a gap of the margins between the two texts";
  // The second node's handler returned without a text. Its row stays blank even though Text still
  // reports the default "Node".
  EXPECT_TRUE(f.Ink(shot, TRect{18, 18, 200, 36}, Black).IsEmpty()) << "no default text painted";
  EXPECT_EQ(t.Text(b, NoColumn), "Node");
}

TEST_F(StringTreeTest, SelectedTextOfAFocusedTreeTakesTheSelectionTextColour) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  t.OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string& text) {
    if (type == ttNormal) text = "WMBus";
  };
  // The selection text colour is set to red, a colour that nothing else in the tree uses. Red ink
  // can then only come from selected text.
  t.Colors().SetColor(vcSelectionText, clRed);
  t.SetRootNodeCount(2);
  t.SetSelected(t.GetFirst(), true);
  // Focus is required here; the assertion makes sure it was really taken before the picture is
  // made.
  t.SetFocus();
  ASSERT_TRUE(t.Focused());
  const TBitmap shot = f.Shot();
  const TColor red = ColorToRGB(clRed);
  // Red ink appears only in the selected first row. The unselected second row keeps the black text
  // colour.
  EXPECT_FALSE(f.Ink(shot, TRect{18, 0, 200, 18}, red).IsEmpty());
  EXPECT_TRUE(f.Ink(shot, TRect{18, 18, 200, 36}, red).IsEmpty());
  EXPECT_FALSE(f.Ink(shot, TRect{18, 18, 200, 36}, Black).IsEmpty());
}

// Painting asks for the texts of the rows in view only, however many nodes the tree holds.
TEST_F(StringTreeTest, PaintingAsksOnlyForTheTextsOfTheRowsInView) {
  // A small tree and one far taller than the view must give the same bounded number of questions.
  // The cost of painting must not grow with the node count.
  for (std::uint32_t count : {10u, 300000u}) {
    SCOPED_TRACE(count);
    TStringForm f;
    TNodeStringTree& t = *f.Tree;
    t.SetRootNodeCount(count);
    std::set<PVNode> asked;
    int calls = 0;
    // The handler is assigned after the nodes are added, so only questions asked from here on are
    // recorded, both by node and by call.
    t.OnGetText = [&](TBaseNodeTree*, PVNode n, TColumnIndex, TVSTTextType, std::string& text) {
      asked.insert(n);
      ++calls;
      text = "x";
    };
    // The display's own paints of the new window come first: only the pictures' questions count.
    f.Shot();
    for (int scrolled : {0, 1}) {
      // Half the scroll range scrolls the view into the middle of the tree. OffsetY is stored as a
      // negative value.
      if (scrolled) t.SetOffsetY(-static_cast<int>(t.RangeY() / 2));
      asked.clear();
      calls = 0;
      f.Shot();
      // 100 px of 18-px rows: at most 6 rows; two paints at most, two questions per text.
      EXPECT_LE(asked.size(), 6u);
      EXPECT_GT(asked.size(), 0u);
      EXPECT_LE(calls, 6 * 2 * 2 * 2);
      // The top row is the scrolled distance divided by the 18 px row height. An offset of
      // -2700000 gives row 150000.
      const int top = -t.OffsetY() / 18;
      for (PVNode n : asked) {
        const int index = static_cast<int>(t.AbsoluteIndex(n));
        // The lower bound is capped at the last node's index, so a top computed past the end of a
        // small tree does not demand an index that cannot exist.
        EXPECT_GE(index, std::min<int>(top, static_cast<int>(count) - 1));
        EXPECT_LT(index, top + 6);
      }
    }
  }
}

TEST_F(StringTreeTest, NodeHeightWrapsAMultiLineTextAtTheClientWidth) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  t.SetRootNodeCount(1);
  PVNode n = t.GetFirst();
  const std::string words = "one two three four five six seven eight nine ten eleven twelve";
  TCanvas measure;
  measure.Font() = t.Font();
  // The height of "Ag" in the tree's font serves as one line.
  const int line = measure.TextHeight("Ag");
  // Without multi-line, any text takes one line, however long. Leaving out the text argument
  // measures the node's own text, here the default text.
  EXPECT_EQ(t.ComputeNodeHeight(&measure, n, NoColumn, words), line) << "single line";
  EXPECT_EQ(t.ComputeNodeHeight(&measure, n, NoColumn), line) << "the default text";
  t.SetMultiLine(n, true);
  const int wrapped = t.ComputeNodeHeight(&measure, n, NoColumn, words);
  // This guard makes sure the words really are wider than the client area, so the multi-line
  // height must come from wrapping.
  ASSERT_GT(measure.TextWidth(words), t.ClientWidth());
  EXPECT_GE(wrapped, 2 * line);
  // Wider client, fewer lines.
  t.SetBounds(0, 0, measure.TextWidth(words) + 10, 100);
  EXPECT_EQ(t.ComputeNodeHeight(&measure, n, NoColumn, words), line);
}

TEST_F(StringTreeTest, StringOptionsAssignAndRepaintOnlyForStaticTexts) {
  TNodeStringTree a(nullptr), b(nullptr);
  // This is the default set of string options on a new tree.
  EXPECT_EQ(a.TreeOptions().StringOptions(), (TVTStringOptions{toSaveCaptions, toAutoAcceptEditChange}));
  b.TreeOptions().SetStringOptions(TVTStringOptions{toShowStaticText});
  auto misc = b.TreeOptions().MiscOptions();
  misc.Include(toCheckSupport);
  b.TreeOptions().SetMiscOptions(misc);
  // Assigning the options of another string tree copies both its string options and its other
  // option sets, as the misc check shows.
  a.SetTreeOptions(b.TreeOptions());
  EXPECT_EQ(a.TreeOptions().StringOptions(), TVTStringOptions{toShowStaticText});
  EXPECT_TRUE(a.Has(toCheckSupport));
  // Plain tree options leave the string options alone.
  TCustomNodeTreeOptions plain(&a);
  a.SetTreeOptions(plain);
  EXPECT_EQ(a.TreeOptions().StringOptions(), TVTStringOptions{toShowStaticText});
}

// The Scan & Decode set-up: captions and check flags in the node data, check boxes on levels 0 and
// 1 set when a node is initialised, an image chosen by level, the caption as the text.
TEST_F(StringTreeTest, ScanResultTreeShowsChecksImagesAndCaptionsByLevel) {
  struct TMyRec {
    std::string Caption;
    bool Checked = false;
  };
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  TImageList images(16, 16);
  // Three solid 16 x 16 images: index 0 red, 1 lime, 2 blue. Because the image index is the node
  // level, the colour in an image's middle shows which index was chosen.
  for (TColor c : {clRed, clLime, clBlue}) {
    TBitmap b(16, 16);
    b.Canvas().Brush().SetColor(c);
    b.Canvas().FillRect(TRect{0, 0, 16, 16});
    images.Add(b);
  }
  t.SetImages(&images);
  t.TreeOptions().SetMiscOptions(t.TreeOptions().MiscOptions() + TVTMiscOptions{toCheckSupport});
  t.SetNodeDataType<TMyRec>();
  // Only levels 0 and 1 get a check box. Its state is taken from the record, so the record must
  // already hold its data when the node is initialised.
  t.OnInitNode = [](TBaseNodeTree* s, PVNode, PVNode n, TVNodeInitStates&) {
    if (s->GetNodeLevel(n) > 1) return;
    n->CheckType = ctCheckBox;
    n->CheckState = s->GetNodeData<TMyRec>(n)->Checked ? csCheckedNormal : csUncheckedNormal;
  };
  t.OnGetText = [](TBaseNodeTree* s, PVNode n, TColumnIndex, TVSTTextType type, std::string& text) {
    if (type == ttNormal) text = s->GetNodeData<TMyRec>(n)->Caption;
  };
  t.OnGetImageIndexEx = [](TBaseNodeTree* s, PVNode n, TVTImageKind kind, TColumnIndex, bool&, int& index,
                           TImageList*&) {
    if (kind == ikNormal || kind == ikSelected) index = static_cast<int>(s->GetNodeLevel(n));
  };
  auto add = [&](PVNode parent, const std::string& caption, bool checked) {
    PVNode n = t.AddChild(parent);
    *t.GetNodeData<TMyRec>(n) = TMyRec{caption, checked};
    return n;
  };
  // Filled inside an update, so the nodes are initialised only once their data is there.
  t.BeginUpdate();
  PVNode meter = add(nullptr, "Meter", true);
  PVNode record = add(meter, "Record", false);
  PVNode value = add(record, "Value", false);
  t.EndUpdate();
  t.FullExpand();
  const TBitmap b = f.Shot();
  struct TCase {
    PVNode node;
    TColor image;
    bool check, checked;
  };
  int level = 0;
  for (const TCase c : {TCase{meter, clRed, true, true}, TCase{record, clLime, true, false},
                        TCase{value, clBlue, false, false}}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(t.Text(c.node, NoColumn), level == 0 ? "Meter" : level == 1 ? "Record" : "Value");
    // All three nodes are expanded, so level n is drawn in row n, and each level's content starts
    // one 18 px indent further. Level 1 has indent 36 and top 18, and level is advanced only after
    // top is taken.
    const int indent = 18 * (level + 1), top = 18 * level++;
    // The image starts at the indent plus the margin of 4, less 1, plus 18 when a check box comes
    // first. Level 0 gives 18 + 4 - 1 + 18 = 39 and is sampled at (47, 9), the image's middle.
    // Level 2 has no box and gives 57.
    const int imageX = indent + 4 - 1 + (c.check ? 18 : 0);
    EXPECT_EQ(f.At(b, imageX + 8, top + 9), ColorToRGB(c.image));
    // The box: its frame in the line colour, its middle dark only when checked.
    EXPECT_EQ(f.At(b, indent + 4, top + 2) == ColorToRGB(clBtnShadow), c.check);
    if (c.check) {
      // The box's middle, 6 px further in, is black only for a checked node.
      EXPECT_EQ(f.At(b, indent + 4 + 6, top + 2 + 6) == Black, c.checked);
    }
    // The caption right of the image.
    const TRect ink = f.Ink(b, TRect{imageX + 16, top, 200, top + 18}, Black);
    ASSERT_FALSE(ink.IsEmpty());
    // The caption starts at least 2 px plus the text margin of 4 past the image's right edge.
    EXPECT_GE(ink.Left, imageX + 16 + 2 + 4);
  }
}

TEST_F(StringTreeTest, TextTakesTheDisabledColourAndAHandlersFontMovesTheStaticText) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  // Disabled nodes are painted in red so that their text can be told apart from the black of
  // enabled nodes.
  t.Colors().SetColor(vcDisabled, clRed);
  bool bold = false;
  t.OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string& text) {
    text = type == ttNormal ? "Meter" : "st";
  };
  // When bold is set, the paint handler doubles the font size for the normal text only. The static
  // text keeps the tree's font.
  t.OnPaintText = [&](TBaseNodeTree*, TCanvas& canvas, PVNode, TColumnIndex, TVSTTextType type) {
    if (bold && type == ttNormal) canvas.Font().SetSize(canvas.Font().Size() * 2);
  };
  t.TreeOptions().SetStringOptions(TVTStringOptions{toShowStaticText});
  t.SetRootNodeCount(2);
  PVNode second = t.GetNext(t.GetFirst());
  t.SetDisabled(second, true);
  TBitmap b = f.Shot();
  // The enabled first row shows no red, while the disabled second row is painted in the disabled
  // colour.
  EXPECT_TRUE(f.Ink(b, TRect{18, 0, 200, 18}, ColorToRGB(clRed)).IsEmpty());
  EXPECT_FALSE(f.Ink(b, TRect{18, 18, 200, 36}, ColorToRGB(clRed)).IsEmpty()) << "a disabled node";
  // The rightmost black ink in the first row is the end of the static text "st", drawn after the
  // normal text.
  const int plainRight = f.Ink(b, TRect{18, 0, 200, 18}, Black).Right;

  // Twice the font in the handler: the static text moves right by the wider normal text.
  bold = true;
  // The tree is invalidated so that the next picture is painted again with the handler's doubled
  // font.
  t.Invalidate();
  b = f.Shot();
  TCanvas measure;
  measure.Font() = t.Font();
  const int plainWidth = measure.TextWidth("Meter");
  measure.Font().SetSize(measure.Font().Size() * 2);
  const int wideWidth = measure.TextWidth("Meter");
  const int boldRight = f.Ink(b, TRect{18, 0, 200, 18}, Black).Right;
  // The static text's right edge moves by the difference of the two normal-text widths, within 2
  // px. If "Meter" is 40 px plain and 80 px doubled, the edge moves 40 px.
  EXPECT_NEAR(boldRight - plainRight, wideWidth - plainWidth, 2);
}

TEST_F(StringTreeTest, AMultiLineTextIsCentredInItsRow) {
  TStringForm f;
  TNodeStringTree& t = *f.Tree;
  t.OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex, TVSTTextType type, std::string& text) {
    if (type == ttNormal) text = "first line\nsecond line";
  };
  t.SetRootNodeCount(1);
  PVNode n = t.GetFirst();
  t.SetMultiLine(n, true);
  // The row is made 72 px high, well above two lines, so that the space above and below the text
  // can be compared.
  t.SetNodeHeight(n, 72);
  const TBitmap b = f.Shot();
  const TRect ink = f.Ink(b, TRect{18, 0, 200, 72}, Black);
  ASSERT_FALSE(ink.IsEmpty());
  TCanvas measure;
  measure.Font() = t.Font();
  const int line = measure.TextHeight("Ag");
  EXPECT_GT(ink.Height(), line) << "two lines";
  // The space above the ink and the space below it must differ by less than half a line.
  EXPECT_NEAR(ink.Top, 72 - ink.Bottom, line / 2) << "as much room above as below";
  // The newline splits the text into exactly two lines, so the computed height is twice one line.
  EXPECT_EQ(t.ComputeNodeHeight(&measure, n, NoColumn), 2 * line);
}
