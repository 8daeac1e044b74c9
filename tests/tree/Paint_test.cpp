// The tree painted offscreen: rows, lines, buttons and check boxes where hit testing finds them,
// selection and focus colours, the empty-list message, and only the rows in view asked for.
#include "ShownTreeFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "support/PixelTools.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A tree whose content is a block 40 px wide, so selection and focus have an area to show in.
class TPaintTree : public TBaseNodeTree {
public:
  using TBaseNodeTree::TBaseNodeTree;
  // Counts the PaintNodeContent calls; the rows-in-view test resets and reads it.
  int ContentPaints = 0;
  // Counts the InvalidateTree calls; the repaint test resets it before each change.
  int Invalidations = 0;
  // Every node and column reports 40 px, so the selected area runs from the content start at x 22
  // to x 62.
  int GetNodeContentWidth(PVNode, TColumnIndex, TCanvas*) override { return 40; }

protected:
  // Paints nothing itself, so whatever shows in the 40 px block is the tree's own selection and
  // focus drawing.
  void PaintNodeContent(TVTPaintInfo&) override { ++ContentPaints; }
  // Counts first and then forwards, so the tree still invalidates.
  void InvalidateTree() override {
    ++Invalidations;
    TBaseNodeTree::InvalidateTree();
  }
};

// Wraps the shown form with a fixed five-row layout and a hit-test helper.
struct TTreeForm : TShownTree<TPaintTree> {
  // Three top-level nodes; the first has two children and is expanded, the last one collapsed child.
  void Build() {
    Tree->SetRootNodeCount(3);
    PVNode first = Tree->GetFirst();
    // The first root gets two children and is expanded, which puts them in rows 1 and 2.
    Tree->SetChildCount(first, 2);
    Tree->SetExpanded(first, true);
    // The last root is found by walking the siblings. It gets one child but stays collapsed, so
    // row 4 shows a plus while row 3, the middle root, has no button.
    PVNode last = first;
    for (PVNode n = first; n; n = Tree->GetNextSibling(n))
      last = n;
    Tree->SetChildCount(last, 1);
  }
  // Returns the hit information for a client point of the tree.
  THitInfo Hit(int x, int y) {
    THitInfo info;
    Tree->GetHitTestInfoAt(x, y, true, info);
    return info;
  }
};

// Colours are converted to RGB once because pixels read from bitmaps are compared as RGB; the
// default buttons are framed in this colour, as the tree line colour test checks.
const TColor LineRgb = ColorToRGB(clBtnShadow);
const TColor Black = ColorToRGB(clWindowText);
const TColor White = clWhite;

class TreePaintTest : public TUiTest {};

} // namespace

// Rows 0 and 4 have buttons, 0 expanded and 4 collapsed. For row 4, top is 76, the corners are (5,
// 76) and (13, 84) and the centre is (9, 80). The pixel two above the centre, (9, top + 2), tells
// a minus (white, no upright) from a plus (black).
TEST_F(TreePaintTest, ButtonsSitWhereHitTestingFindsThemAndShowTheExpandedState) {
  TTreeForm f;
  f.Build();
  const TBitmap b = f.Shot();
  // Rows of 18 px, indent 18: the button of row r is the 9x9 square at (5, 18r + 4).
  for (int row : {0, 4}) {
    const int top = row * 18 + 4;
    SCOPED_TRACE(row);
    EXPECT_EQ(f.At(b, 5, top), LineRgb);
    EXPECT_EQ(f.At(b, 13, top + 8), LineRgb);
    EXPECT_EQ(f.At(b, 9, top + 4), Black) << "the bar of the button";
    const THitInfo hit = f.Hit(9, top + 4);
    EXPECT_EQ(hit.HitNode, f.Tree->GetNodeAt(9, top + 4));
    EXPECT_TRUE(hit.HitPositions.Has(hiOnItemButton));
  }
  EXPECT_EQ(f.At(b, 9, 4 + 2), White) << "expanded: a minus, no upright";
  EXPECT_EQ(f.At(b, 9, 4 * 18 + 4 + 2), Black) << "collapsed: a plus";
  // A node without children has no button.
  EXPECT_EQ(f.At(b, 5, 18 * 3 + 4), White);
}

// Integer halving gives 9 for indent 18 and 8 for indent 17. Over the 36 px of rows 1 and 2 the
// line pixel sits where x + y is even, so exactly 18 are ink; for indent 17, y 18 gives 26, which
// is ink.
TEST_F(TreePaintTest, DottedLinesRunOnAcrossRowsAtHalfTheIndent) {
  struct TCase {
    int indent, half;
  };
  for (const TCase c : {TCase{18, 9}, TCase{17, 8}}) {
    SCOPED_TRACE(c.indent);
    TTreeForm f;
    f.Tree->SetIndent(c.indent);
    f.Build();
    const TBitmap b = f.Shot();
    // Rows 1 and 2 are the children: the top-level line passes them, dotted on the tree's parity.
    int line = 0, back = 0;
    for (int y = 18; y < 54; ++y) {
      const TColor p = f.At(b, c.half, y);
      const bool expected = (c.half + y) % 2 == 0;
      EXPECT_EQ(p, expected ? LineRgb : White) << "y " << y;
      (p == LineRgb ? line : back)++;
    }
    EXPECT_EQ(line, 18);
    // The child's own connector sits one indent further right.
    EXPECT_EQ(f.At(b, c.indent + c.half, 18 + (c.half + c.indent) % 2 + 0), LineRgb);
  }
}

// Three plain roots: unchecked, checked and mixed. boxTop works out as top + 2, because the 16 px
// image is centred on the row's middle at top + 9, so it starts at top + 1 and its box starts one
// pixel further in. For row 1 the corners are (22, 20) and (34, 32), and the centre sampled and
// hit-tested is (28, 26).
TEST_F(TreePaintTest, CheckBoxesShowTheirStateWhereTheCheckHitLies) {
  TTreeForm f;
  f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() + TVTMiscOptions{toCheckSupport});
  f.Tree->SetRootNodeCount(3);
  PVNode n0 = f.Tree->GetFirst();
  PVNode n1 = f.Tree->GetNext(n0);
  PVNode n2 = f.Tree->GetNext(n1);
  for (PVNode n : {n0, n1, n2})
    f.Tree->SetCheckType(n, ctCheckBox);
  f.Tree->SetCheckState(n1, csCheckedNormal);
  f.Tree->SetCheckState(n2, csMixedNormal);
  const TBitmap b = f.Shot();
  // Indent 18 + margin 4: the 16 px image starts at 21; its 13 px box at 22.
  struct TCase {
    PVNode node;
    TColor centre;
  };
  int row = 0;
  for (const TCase c : {TCase{n0, White}, TCase{n1, Black}, TCase{n2, Black}}) {
    SCOPED_TRACE(row);
    const int top = row++ * 18;
    const int boxTop = top + 9 - 8 + 1;
    EXPECT_EQ(f.At(b, 22, boxTop), LineRgb) << "box corner";
    EXPECT_EQ(f.At(b, 34, boxTop + 12), LineRgb) << "box corner";
    EXPECT_EQ(f.At(b, 28, boxTop + 6), c.centre);
    const THitInfo hit = f.Hit(28, boxTop + 6);
    EXPECT_EQ(hit.HitNode, c.node);
    EXPECT_TRUE(hit.HitPositions.Has(hiOnItemCheckbox));
  }
  // Mixed fills its middle; checked draws a tick that leaves the corner inside the box white.
  EXPECT_EQ(f.At(b, 25, 36 + 2 + 3), Black);
  // (25, 21) is one pixel inside row 1's box corner, which the tick leaves white.
  EXPECT_EQ(f.At(b, 25, 18 + 2 + 1), White);
}

// The cases run in order on one tree, each acting on the state the previous one left: move, press
// and release over row 0's box, then move and press over row 1's. The release checks n0, and the
// final press leaves n1 pressed.
TEST_F(TreePaintTest, CheckBoxesLightUpUnderTheMouseAndShowThePress) {
  TTreeForm f;
  f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() + TVTMiscOptions{toCheckSupport});
  f.Tree->SetRootNodeCount(2);
  PVNode n0 = f.Tree->GetFirst();
  PVNode n1 = f.Tree->GetNext(n0);
  for (PVNode n : {n0, n1})
    f.Tree->SetCheckType(n, ctCheckBox);
  f.Tree->SetCheckState(n1, csCheckedNormal);
  // The 13 px box of row r starts at (22, 18r + 2); (24, 18r + 4) is its face, clear of the tick.
  auto face = [&](const TBitmap& b, int row) { return f.At(b, 24, row * 18 + 4); };
  auto tick = [&](const TBitmap& b, int row) { return f.At(b, 28, row * 18 + 2 + 8); };
  // The hot and pressed faces must differ from white, or the face checks could not tell them from
  // the resting face.
  const TColor hotFace = ColorToRGB(TColor(0xFFF0E0)), pressedFace = ColorToRGB(clBtnFace);
  ASSERT_NE(hotFace, White);
  ASSERT_NE(pressedFace, White);
  struct TCase {
    const char* what;
    std::function<void()> act;
    TColor face0, face1;
    bool tick0, tick1;
  };
  // (28, 8) and (28, 26) are the box centres of rows 0 and 1.
  const TPoint box0{28, 8}, box1{28, 18 + 8};
  const TCase cases[] = {
      {"at rest", [] {}, White, White, false, true},
      {"unchecked and hot", [&] { Headless::MouseMove(*f.Tree, box0); }, hotFace, White, false, true},
      {"unchecked and pressed", [&] { Headless::MouseDown(*f.Tree, box0); }, pressedFace, White, false, true},
      {"released: checked and hot", [&] { Headless::MouseUp(*f.Tree, box0); }, hotFace, White, true, true},
      {"checked and hot", [&] { Headless::MouseMove(*f.Tree, box1); }, White, hotFace, true, true},
      {"checked and pressed", [&] { Headless::MouseDown(*f.Tree, box1); }, White, pressedFace, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    const TBitmap b = f.Shot();
    EXPECT_EQ(face(b, 0), c.face0);
    EXPECT_EQ(face(b, 1), c.face1);
    EXPECT_EQ(tick(b, 0) == Black, c.tick0);
    EXPECT_EQ(tick(b, 1) == Black, c.tick1);
  }
  EXPECT_EQ(n1->CheckState, csCheckedPressed);
}

// With 25 images every index the test expects is in range. shade(i) is the grey i * 10, so each
// sampled colour names the index used: 9 for the unchecked box, 13 for the checked box and 1 for
// the unchecked radio button.
TEST_F(TreePaintTest, CustomCheckImagesComeFromTheirListByTheCheckIndex) {
  TTreeForm f;
  // 25 images of 12 x 12, image i filled with a grey of its own.
  TImageList checks(12, 12);
  auto shade = [](int i) { return TColor(RGB(i * 10, i * 10, i * 10)); };
  for (int i = 0; i < 25; ++i) {
    TBitmap b(12, 12);
    b.Canvas().Brush().SetColor(shade(i));
    b.Canvas().FillRect(TRect{0, 0, 12, 12});
    checks.Add(b);
  }
  f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() + TVTMiscOptions{toCheckSupport});
  f.Tree->SetRootNodeCount(3);
  PVNode n0 = f.Tree->GetFirst();
  PVNode n1 = f.Tree->GetNext(n0);
  PVNode n2 = f.Tree->GetNext(n1);
  f.Tree->SetCheckType(n0, ctCheckBox);
  f.Tree->SetCheckType(n1, ctCheckBox);
  f.Tree->SetCheckType(n2, ctRadioButton);
  f.Tree->SetCheckState(n1, csCheckedNormal);
  f.Tree->SetCheckImageKind(ckCustom);
  // The label's left edge is measured before the list is set; with the list it moves by the 12 px
  // image width plus 2.
  const int labelWithout = f.Tree->GetDisplayRect(n0, NoColumn, true).Left;
  f.Tree->SetCustomCheckImages(&checks);
  EXPECT_EQ(f.Tree->GetDisplayRect(n0, NoColumn, true).Left, labelWithout + 12 + 2) << "room for the images";
  const TBitmap b = f.Shot();
  // The image starts after the indent and margin (18 + 4), centred in the 18 px row.
  struct TCase {
    PVNode node;
    int index;
  };
  int row = 0;
  for (const TCase c : {TCase{n0, 9}, TCase{n1, 13}, TCase{n2, 1}}) {
    SCOPED_TRACE(c.index);
    const int y = row++ * 18 + 9;
    // x 28 is the middle of the 12 px image starting at 22; y is the middle of the row.
    EXPECT_EQ(f.At(b, 22 + 6, y), ColorToRGB(shade(c.index)));
    const THitInfo hit = f.Hit(22 + 6, y);
    EXPECT_EQ(hit.HitNode, c.node);
    EXPECT_TRUE(hit.HitPositions.Has(hiOnItemCheckbox));
  }
  // Removing the list puts the label back where it was.
  f.Tree->SetCustomCheckImages(nullptr);
  EXPECT_EQ(f.Tree->GetDisplayRect(n0, NoColumn, true).Left, labelWithout) << "no list, no check images";
}

// The same selected row is painted three ways. Unfocused, it gets the button face and no focus
// frame along the top line (y 0, x 22 to 62). Unfocused with toPopupMode, it gets the highlight.
// Focused, it gets the highlight, and the frame changes more than ten pixels of the top line. x 70
// lies past the 40 px block.
TEST_F(TreePaintTest, SelectionTakesFocusedOrUnfocusedColoursAndTheFocusRectShows) {
  TTreeForm f;
  f.Build();
  PVNode node = f.Tree->GetFirst();
  f.Tree->SetSelected(node, true);
  f.Tree->SetFocusedNode(node);
  // Another control takes the focus; toPopupMode paints as if focused all the same.
  auto* other = new TPaintTree(f.Form);
  other->SetParent(f.Form);
  other->SetBounds(0, 100, 20, 20);
  other->SetFocus();
  ASSERT_FALSE(f.Tree->Focused());
  // Content starts after indent 18 and margin 4; the block is 40 px wide.
  const TBitmap unfocused = f.Shot();
  EXPECT_EQ(f.At(unfocused, 40, 9), ColorToRGB(clBtnFace));
  int framed = 0;
  for (int x = 22; x < 62; ++x)
    if (f.At(unfocused, x, 0) != ColorToRGB(clBtnFace)) ++framed;
  EXPECT_EQ(framed, 0) << "no focus rectangle without focus";
  auto opts = f.Tree->TreeOptions().PaintOptions();
  opts.Include(toPopupMode);
  f.Tree->TreeOptions().SetPaintOptions(opts);
  const TBitmap popup = f.Shot();
  EXPECT_EQ(f.At(popup, 40, 9), ColorToRGB(clHighlight));
  opts.Exclude(toPopupMode);
  f.Tree->TreeOptions().SetPaintOptions(opts);
  f.Tree->SetFocus();
  ASSERT_TRUE(f.Tree->Focused());
  const TBitmap focused = f.Shot();
  EXPECT_EQ(f.At(focused, 40, 9), ColorToRGB(clHighlight));
  // The focus rectangle is drawn over the selection's edge: its pixels differ from the fill.
  int changed = 0;
  for (int x = 22; x < 62; ++x)
    if (f.At(focused, x, 0) != ColorToRGB(clHighlight)) ++changed;
  EXPECT_GT(changed, 10);
  EXPECT_EQ(f.At(focused, 70, 9), White) << "the selection covers the content only";
}

// With toHideSelection the selected row is white while the other control has the focus, and
// highlighted again once the tree is focused.
TEST_F(TreePaintTest, HideSelectionPaintsSelectedNodesPlainWhileTheTreeIsUnfocused) {
  TTreeForm f;
  f.Build();
  PVNode node = f.Tree->GetFirst();
  f.Tree->SetSelected(node, true);
  auto opts = f.Tree->TreeOptions().PaintOptions();
  opts.Include(toHideSelection);
  f.Tree->TreeOptions().SetPaintOptions(opts);
  auto* other = new TPaintTree(f.Form);
  other->SetParent(f.Form);
  other->SetBounds(0, 100, 20, 20);
  other->SetFocus();
  ASSERT_FALSE(f.Tree->Focused());
  EXPECT_EQ(f.At(f.Shot(), 40, 9), White) << "unfocused: painted unselected";
  f.Tree->SetFocus();
  EXPECT_EQ(f.At(f.Shot(), 40, 9), ColorToRGB(clHighlight)) << "focused: selected again";
}

// The handler paints only the first row red and sets custom, so the tree draws no button over that
// row and does not erase it. The other rows, including row 4's plus, are painted as usual.
TEST_F(TreePaintTest, ARowDrawnByItsHandlerIsNeitherErasedNorPaintedByTheTree) {
  TTreeForm f;
  f.Build();
  PVNode first = f.Tree->GetFirst();
  f.Tree->OnBeforeItemPaint = [&](TBaseNodeTree*, TCanvas& canvas, PVNode node, const TRect& r,
                                  bool& custom) {
    if (node != first) return;
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(r);
    custom = true;
  };
  const TBitmap b = f.Shot();
  EXPECT_EQ(f.At(b, 9, 4 + 4), clRed) << "no button drawn over the handler's row";
  EXPECT_EQ(f.At(b, 150, 9), clRed) << "not erased";
  EXPECT_EQ(f.At(b, 150, 18 + 9), White) << "the next row as usual";
  EXPECT_EQ(f.At(b, 9, 4 * 18 + 4 + 2), Black) << "its button as usual";
}

// PaintTree draws into a fuchsia bitmap, so any row the tree skips stays fuchsia. With
// poSelectedOnly only row 1 is painted, white at x 100 past its content, and at y 18 to 36 rather
// than moved to the top.
TEST_F(TreePaintTest, SelectedOnlySkipsUnselectedRowsButKeepsTheirPlaces) {
  TTreeForm f;
  f.Build(); // rows: top 0 (expanded), its children 1 and 2, top 3, top 4
  PVNode second = f.Tree->GetNext(f.Tree->GetFirst());
  f.Tree->SetSelected(second, true);
  f.Tree->SetFocusedNode(second);
  TBitmap target(200, 100);
  target.Canvas().Brush().SetColor(clFuchsia);
  target.Canvas().FillRect(TRect{0, 0, 200, 100});
  f.Tree->PaintTree(target.Canvas(), TRect{0, 0, 200, 5 * 18}, TPoint{0, 0},
                    {poBackground, poDrawSelection, poSelectedOnly, poUnbuffered});
  EXPECT_EQ(target.Pixel(100, 9), clFuchsia) << "row 0 skipped";
  EXPECT_EQ(target.Pixel(100, 18 + 9), White) << "the selected row painted in its own place";
  EXPECT_EQ(target.Pixel(100, 2 * 18 + 9), clFuchsia) << "row 2 skipped";
  EXPECT_EQ(target.Pixel(100, 4 * 18 + 9), clFuchsia) << "row 4 skipped";
}

// The ink bounds are searched only inside the tree's client area of the form picture. The message
// must start 2 to 4 px from the left and at least 2 px from the top, in grey text, and must
// disappear once a node exists.
TEST_F(TreePaintTest, EmptyListMessageStartsAtTwoTwo) {
  TTreeForm f;
  f.Tree->SetEmptyListMessage("Nothing found");
  const TBitmap b = f.Shot();
  const TRect area{f.Offset.X, f.Offset.Y, f.Offset.X + f.Tree->ClientWidth(),
                   f.Offset.Y + f.Tree->ClientHeight()};
  const TRect ink = PixelTools::BoundsWhere(b, area, [](TColor c) { return c != clWhite; });
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left - f.Offset.X, 2);
  EXPECT_LE(ink.Left - f.Offset.X, 4);
  EXPECT_GE(ink.Top - f.Offset.Y, 2);
  EXPECT_EQ(CountColor(b, ColorToRGB(clGrayText), area) > 0, true);
  f.Tree->SetRootNodeCount(1);
  const TBitmap filled = f.Shot();
  EXPECT_EQ(CountColor(filled, ColorToRGB(clGrayText), area), 0);
}

// 10 and 10000 nodes must give about the same number of content paints, because only the rows in
// the 100 px window are painted; a count that grew with the number of nodes would break the limit.
TEST_F(TreePaintTest, OnlyTheRowsInViewArePainted) {
  for (std::uint32_t count : {10u, 10000u}) {
    TTreeForm f;
    f.Tree->SetRootNodeCount(count);
    // The display's own paints of the new window come first: only the picture's are counted.
    f.Shot();
    f.Tree->ContentPaints = 0;
    f.Shot();
    EXPECT_LE(f.Tree->ContentPaints, 7 * 2) << count; // 100 px of 18-px rows, a paint or two
    EXPECT_GT(f.Tree->ContentPaints, 0);
  }
}

// A lone root's line only leads right. Among several roots, the first leads down and right, a
// middle one up, down and right, and the last up and right. n0 and n1 keep their places when the
// count goes to four and n3 is appended as the new last root.
TEST_F(TreePaintTest, LineImageTable) {
  TTreeForm f;
  f.Tree->SetRootNodeCount(1);
  TLineImage image;
  f.Tree->ComputeLineImage(f.Tree->GetFirst(), image);
  EXPECT_EQ(image, TLineImage{ltRight}) << "a single top-level node";
  f.Tree->SetRootNodeCount(3);
  PVNode n0 = f.Tree->GetFirst(), n1 = f.Tree->GetNext(n0), n2 = f.Tree->GetNext(n1);
  struct TCase {
    PVNode node;
    TLineImage expected;
  };
  f.Tree->SetRootNodeCount(4);
  PVNode n3 = f.Tree->GetNext(n2);
  for (const TCase& c : {TCase{n0, {ltBottomRight}}, TCase{n1, {ltTopDownRight}}, TCase{n3, {ltTopRight}}}) {
    f.Tree->ComputeLineImage(c.node, image);
    EXPECT_EQ(image, c.expected);
  }
  f.Tree->SetChildCount(n3, 1);
  auto opts = f.Tree->TreeOptions().PaintOptions();
  opts.Exclude(toShowRoot);
  f.Tree->TreeOptions().SetPaintOptions(opts);
  f.Tree->ComputeLineImage(f.Tree->GetFirstChild(n3), image);
  EXPECT_EQ(image, TLineImage{ltTopRight}) << "without root lines a level-1 node has one level";
}

// Changing the tree line colour must rebuild the button picture at once: its corner pixel follows
// the new colour, and the picture stays 9 px wide.
TEST_F(TreePaintTest, TreeLineColourRebuildsTheButtons) {
  TTreeForm f;
  EXPECT_EQ(f.Tree->PlusBM().Pixel(0, 0), LineRgb);
  f.Tree->Colors().SetColor(vcTreeLine, clRed);
  EXPECT_EQ(f.Tree->PlusBM().Pixel(0, 0), ColorToRGB(clRed));
  EXPECT_EQ(f.Tree->PlusBM().Width(), 9);
}

// The buttons painted next show the last look set, whatever was set between two paints.
TEST_F(TreePaintTest, ButtonsShowTheLastLookSetBeforeThePaint) {
  struct TCase {
    const char* name;
    std::function<void(TPaintTree&)> set;
    TPoint at; // in the expanded first row's button, whose corner is (5, 4)
    TColor expected;
  };
  // Each case builds a fresh tree, changes the look before the first shot and samples one pixel of
  // row 0's button. After two colour changes only the last colour shows, a triangle has no frame
  // corner, and the expanded triangle has ink at (9, 7).
  const TCase cases[] = {
      {"tree line colour twice",
       [](TPaintTree& t) {
         t.Colors().SetColor(vcTreeLine, clRed);
         t.Colors().SetColor(vcTreeLine, clLime);
       },
       {5, 4},
       ColorToRGB(clLime)},
      {"triangles: no frame", [](TPaintTree& t) { t.SetButtonStyle(bsTriangle); }, {5, 4}, White},
      {"triangles: the minus points down",
       [](TPaintTree& t) { t.SetButtonStyle(bsTriangle); },
       {9, 7},
       Black},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTreeForm f;
    f.Build();
    c.set(*f.Tree);
    const TBitmap b = f.Shot();
    EXPECT_EQ(f.At(b, c.at.X, c.at.Y), c.expected);
  }
}

// The Scan & Decode set-up: three levels, check boxes on levels 0 and 1, an image chosen by level.
TEST_F(TreePaintTest, ImagesByLevelAndCheckBoxesOnTwoLevelsLieWhereHitTestingFindsThem) {
  // Three solid 16 px images, red, lime and blue at indexes 0 to 2, are picked by level, so each
  // row's colour shows its level. At level 0 the indent is 18, so imageX is 18 + 3 + 18 = 39,
  // sampled at 47. The leaf at level 2 has no box, so its imageX is 54 + 3 = 57.
  TTreeForm f;
  TImageList images(16, 16);
  for (TColor c : {clRed, clLime, clBlue}) {
    TBitmap b(16, 16);
    b.Canvas().Brush().SetColor(c);
    b.Canvas().FillRect(TRect{0, 0, 16, 16});
    images.Add(b);
  }
  f.Tree->SetImages(&images);
  f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() + TVTMiscOptions{toCheckSupport});
  f.Tree->OnGetImageIndexEx = [](TBaseNodeTree* t, PVNode n, TVTImageKind kind, TColumnIndex, bool&,
                                 int& index, TImageList*&) {
    // Only the normal and selected kinds get an index; other kinds keep what the tree passed in.
    if (kind == ikNormal || kind == ikSelected) index = static_cast<int>(t->GetNodeLevel(n));
  };
  f.Tree->SetRootNodeCount(1);
  PVNode root = f.Tree->GetFirst();
  f.Tree->SetChildCount(root, 1);
  PVNode child = f.Tree->GetFirstChild(root);
  f.Tree->SetChildCount(child, 1);
  PVNode leaf = f.Tree->GetFirstChild(child);
  // Expanding everything puts root, child and leaf in rows 0 to 2.
  f.Tree->FullExpand();
  f.Tree->SetCheckType(root, ctTriStateCheckBox);
  f.Tree->SetCheckType(child, ctTriStateCheckBox);
  const TBitmap b = f.Shot();
  struct TCase {
    PVNode node;
    TColor image;
    bool check;
  };
  int level = 0;
  for (const TCase c : {TCase{root, clRed, true}, TCase{child, clLime, true}, TCase{leaf, clBlue, false}}) {
    SCOPED_TRACE(level);
    const int indent = 18 * (level + 1), top = 18 * level++;
    // Check image at indent + margin - 1, then the node image 18 px further; without a check box
    // the node image takes the check's place.
    const int imageX = indent + 4 - 1 + (c.check ? 18 : 0);
    const int y = top + 9;
    EXPECT_EQ(f.At(b, imageX + 8, y), ColorToRGB(c.image));
    THitInfo hit = f.Hit(imageX + 8, y);
    EXPECT_EQ(hit.HitNode, c.node);
    EXPECT_TRUE(hit.HitPositions.Has(hiOnNormalIcon));
    if (c.check) {
      EXPECT_EQ(f.At(b, indent + 4, top + 2), LineRgb) << "the box's corner";
      hit = f.Hit(indent + 4 + 6, y);
      EXPECT_TRUE(hit.HitPositions.Has(hiOnItemCheckbox));
    }
  }
}

// Each case resets the counter and expects an invalidation only when something changes. The same
// colour, options or message give none, and so does the border colour. Assigning another colour
// set counts once and copies its hot colour.
TEST_F(TreePaintTest, ColourAndOptionSettersRepaintOnlyOnChange) {
  TTreeForm f;
  TPaintTree& t = *f.Tree;
  struct TCase {
    std::function<void()> change;
    int repaints;
    const char* what;
  };
  TVTColors other(&t);
  other.SetColor(vcHot, clRed);
  const TCase cases[] = {
      {[&] { t.Colors().SetColor(vcHot, t.Colors().HotColor()); }, 0, "same colour"},
      {[&] { t.Colors().SetColor(vcHot, clBlue); }, 1, "new colour"},
      {[&] { t.Colors().SetColor(vcBorder, clBlue); }, 0, "the border colour is the frame's"},
      {[&] { t.TreeOptions().SetPaintOptions(t.TreeOptions().PaintOptions()); }, 0, "same options"},
      {[&] { t.SetEmptyListMessage(t.EmptyListMessage()); }, 0, "same message"},
      {[&] { t.Colors().Assign(other); }, 1, "assigned colours"},
  };
  for (const TCase& c : cases) {
    t.Invalidations = 0;
    c.change();
    EXPECT_EQ(t.Invalidations, c.repaints) << c.what;
  }
  EXPECT_EQ(t.Colors().HotColor(), clRed);
  // Inside BeginUpdate the assignment does not invalidate; after EndUpdate the default hot colour,
  // clWindowText, is in place.
  t.BeginUpdate();
  t.Invalidations = 0;
  t.Colors().Assign(TVTColors(&t));
  EXPECT_EQ(t.Invalidations, 0) << "assigned inside an update";
  t.EndUpdate();
  EXPECT_EQ(t.Colors().HotColor(), clWindowText);
  auto opts = t.TreeOptions().PaintOptions();
  opts.Exclude(toShowRoot);
  t.TreeOptions().SetPaintOptions(opts);
  // Including toFixedIndent switches toShowRoot back on, although it was just excluded.
  opts.Include(toFixedIndent);
  t.TreeOptions().SetPaintOptions(opts);
  EXPECT_TRUE(t.TreeOptions().PaintOptions().Has(toShowRoot));
}

// Scrolled by -27, the third node's row top is 9, so its button corner is (5, 13) and the plus's
// upright is at (9, 15). The dotted line's parity follows content coordinates: at x 9 a window y
// of 27 gives 9 + 27 + 27 = 63, which is odd, so that pixel is white.
TEST_F(TreePaintTest, ScrolledTreePaintsFromItsOffsetAndKeepsTheDottedPattern) {
  TTreeForm f;
  f.Tree->SetRootNodeCount(12);
  PVNode withChildren = f.Tree->GetFirst();
  for (int i = 0; i < 2; ++i)
    withChildren = f.Tree->GetNext(withChildren);
  f.Tree->SetChildCount(withChildren, 1); // the third node shows a plus
  f.Tree->SetOffsetY(-27);                // half a row up: rows now start at y = 18k - 27
  ASSERT_EQ(f.Tree->OffsetY(), -27);
  const TBitmap b = f.Shot();
  const int top = 2 * 18 - 27; // the third node's row in the window
  EXPECT_EQ(f.At(b, 5, top + 4), LineRgb) << "the button's corner";
  EXPECT_EQ(f.At(b, 9, top + 4 + 2), Black) << "the plus";
  const THitInfo hit = f.Hit(9, top + 8);
  EXPECT_EQ(hit.HitNode, withChildren);
  EXPECT_TRUE(hit.HitPositions.Has(hiOnItemButton));
  // The top-level line keeps the tree's parity: content y = window y + 27.
  for (int y = top + 18; y < top + 36; ++y)
    EXPECT_EQ(f.At(b, 9, y), (9 + y + 27) % 2 == 0 ? LineRgb : White) << "y " << y;
}
