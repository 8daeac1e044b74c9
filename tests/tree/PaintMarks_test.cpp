// What the mouse does shows on screen: the band while it is drawn, the drop marks and the drop
// target while nodes are dragged over the tree, and the picture of the dragged nodes the platform
// gets; grid lines, column colours, background pictures and blended selections as painted.
#include "InputFixture.h"

#include "platform/ui/DragDrop.h"
#include "platform/ui/HeadlessServices.h"
#include "support/ControlPicture.h"
#include "tree/DrawingUtils.h"
#include "tree/VTHeader.h"

#include <functional>

namespace {

class TreePaintMarksTest : public TTreeInputTest {
protected:
  // The form's picture and a reader of tree client pixels in it.
  struct TShot {
    TBitmap Picture;
    TPoint Origin;
    TColor At(int x, int y) const { return Picture.Pixel(x + Origin.X, y + Origin.Y); }
  };
  TShot Shot() {
    TShot s{RenderPicture(*Form), {}};
    const TPoint tree = Tree->ClientToScreen(TPoint{0, 0}), form = Form->ClientToScreen(TPoint{0, 0});
    s.Origin = TPoint{tree.X - form.X, tree.Y - form.Y};
    return s;
  }
  void SetUp() override {
    TTreeInputTest::SetUp();
    Tree->SetColor(clWhite);
  }
  // The colour over white at the blend factor, as the row blending mixes it.
  static TColor BlendedOverWhite(TColor colour, int alpha) {
    const TColor c = ColorToRGB(colour);
    auto mix = [alpha](int v) { return (v * alpha + 255 * (256 - alpha)) / 256; };
    return RGB(mix(GetRValue(c)), mix(GetGValue(c)), mix(GetBValue(c)));
  }
  static constexpr TColor White = clWhite;
};

TEST_F(TreePaintMarksTest, TheBandShowsWhileItIsDrawnDottedOrBlendedAndGoesWithTheRelease) {
  struct TCase {
    TVTDrawSelectionMode mode;
    bool blended;
  };
  for (const TCase c : {TCase{smDottedRectangle, false}, TCase{smBlendedRectangle, true}}) {
    SCOPED_TRACE(c.blended);
    Build({"a", "b"});
    Use(toMultiSelect);
    Tree->SetDrawSelectionMode(c.mode);
    // From the empty space right of the first row down below the last node (rows end at 36).
    Headless::MouseMove(*Tree, {150, 8});
    Headless::MouseDown(*Tree, {150, 8});
    Headless::MouseMove(*Tree, {100, 80});
    ASSERT_TRUE(Tree->TreeStates().Has(tsDrawSelecting));
    const TShot during = Shot();
    const TColor inside =
        c.blended ? BlendedOverWhite(Tree->Colors().SelectionRectangleBlendColor(), 128) : White;
    EXPECT_EQ(during.At(125, 20), inside) << "inside the band on a row";
    EXPECT_EQ(during.At(125, 60), inside) << "inside the band below the last node";
    EXPECT_EQ(during.At(170, 20), White) << "outside the band";
    int frame = 0;
    for (int y = 10; y < 78; ++y)
      if (during.At(100, y) != White) ++frame;
    if (c.blended) {
      EXPECT_EQ(during.At(100, 20), ColorToRGB(Tree->Colors().SelectionRectangleBorderColor()));
      EXPECT_EQ(frame, 68) << "a solid frame down the left edge";
    } else {
      EXPECT_GE(frame, 30) << "a dotted frame down the left edge";
      EXPECT_LE(frame, 38);
    }
    Headless::MouseUp(*Tree, {100, 80});
    const TShot after = Shot();
    EXPECT_EQ(after.At(125, 20), White);
    EXPECT_EQ(after.At(100, 20), White);
  }
}

TEST_F(TreePaintMarksTest, DraggedNodesShowDropMarksTheTargetAndTheirPictureAtThePlatform) {
  Build({"a", "b", "c", "d"});
  Use(toMultiSelect);
  Tree->OnDragAllowed = [](TBaseNodeTree*, PVNode, TColumnIndex, bool& allowed) { allowed = true; };
  Tree->OnDragOver = [](TBaseNodeTree*, TObject*, TShiftState, TDragState, TPoint, TDropMode, unsigned&,
                        bool& accept) { accept = true; };
  Tree->SetSelected(Top(0), true);
  Tree->SetSelected(Top(1), true);
  const TColor mark = ColorToRGB(Tree->Colors().DropMarkColor());
  const TColor target = ColorToRGB(Tree->Colors().DropTargetColor());
  const TColor selection = ColorToRGB(Tree->Colors().FocusedSelectionColor());
  // Rows of 18 px: row 3 spans 54 to 72. Right of the content a drop goes above or below.
  struct TStep {
    const char* what;
    TPoint at;
    std::function<void(const TShot&)> check;
  };
  const TPoint label = At(Top(2), hiOnItemLabel);
  const TStep steps[] = {
      {"above row 3",
       {150, 56},
       [&](const TShot& s) {
         EXPECT_EQ(s.At(100, 55), mark);
         EXPECT_EQ(s.At(100, 70), White);
       }},
      {"below row 3",
       {150, 68},
       [&](const TShot& s) {
         EXPECT_EQ(s.At(100, 70), mark);
         EXPECT_EQ(s.At(100, 55), White);
       }},
      {"on the unselected row 2", label,
       [&](const TShot& s) {
         EXPECT_EQ(s.At(label.X + 5, label.Y), target) << "the target is highlighted";
         EXPECT_NE(s.At(100, 55), mark);
         EXPECT_NE(s.At(100, 70), mark);
       }},
  };
  const TBitmap* picture = nullptr;
  TBitmap received;
  TPoint offset;
  Headless::OnNextDrag([&](Headless::TDragDriver& d) {
    if ((picture = d.Picture(&offset))) received = *picture;
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.what);
      d.MoveOver(*Tree, step.at);
      step.check(Shot());
    }
    d.Cancel();
  });
  const TPoint start = At(Top(0), hiOnItemLabel);
  Headless::MouseMove(*Tree, start);
  Headless::MouseDown(*Tree, start);
  Headless::MouseMove(*Tree, {start.X + 20, start.Y + 20});
  ASSERT_EQ(Headless::PendingDragScripts(), 0) << "the drag ran";
  ASSERT_NE(picture, nullptr) << "the tree handed its picture to the platform";
  // The picture is DragWidth x DragHeight around the press, cut at the tree's top; the pointer
  // lies -offset into it. It shows the two selected rows and not the others.
  EXPECT_EQ(received.Width(), 200);
  const TPoint hot{-offset.X, -offset.Y};
  auto inPicture = [&](int x, int y) { return received.Pixel(x - start.X + hot.X, y - start.Y + hot.Y); };
  EXPECT_EQ(inPicture(start.X + 5, 9), selection) << "row 0";
  EXPECT_EQ(inPicture(start.X + 5, 27), selection) << "row 1";
  EXPECT_EQ(inPicture(start.X + 5, 45), White) << "row 2 is not dragged";
  EXPECT_EQ(Tree->DropTargetNode(), nullptr);
}

TEST_F(TreePaintMarksTest, HorizontalGridLinesEndEachRowDotted) {
  Build({"a", "b", "c"});
  Use(toShowHorzGridLines);
  const TColor grid = ColorToRGB(Tree->Colors().GridLineColor());
  const TShot s = Shot();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    int onBottom = 0, above = 0;
    for (int x = 100; x < 140; ++x) {
      onBottom += s.At(x, row * 18 + 17) == grid;
      above += s.At(x, row * 18 + 16) == grid;
    }
    EXPECT_EQ(onBottom, 20) << "every other pixel of the row's last line";
    EXPECT_EQ(above, 0);
  }
  EXPECT_NE(s.At(101, 3 * 18 + 17), grid) << "no line below the last node";
}

// Band lines: each level's band is closed along its left edge and, where the band ends, along the
// row's bottom; an expanded node's bands stay open towards its children.
TEST_F(TreePaintMarksTest, BandLinesCloseEachLevelWhereItsBandEnds) {
  Build({"a", "b"}, {"a"});
  Tree->FullExpand();
  Tree->SetLineMode(lmBands);
  Application->ProcessMessages();
  const TColor grid = ColorToRGB(Tree->Colors().GridLineColor());
  const int indent = static_cast<int>(Tree->Indent());
  const TShot s = Shot();
  const struct {
    const char* Node;
    bool Closed[2]; // the bottom edge of the first and the second level's band
  } rows[] = {{"a", {false, false}}, {"a.1", {false, true}}, {"a.2", {true, true}}, {"b", {true, false}}};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(rows[row].Node);
    const int bottom = row * 18 + 17;
    for (int level = 0; level < 2; ++level) {
      int dots = 0;
      for (int x = level * indent + 2; x < (level + 1) * indent - 2; ++x)
        dots += s.At(x, bottom) == grid;
      if (rows[row].Closed[level])
        EXPECT_GE(dots, (indent - 4) / 2 - 1) << "level " << level;
      else
        EXPECT_EQ(dots, 0) << "level " << level;
    }
    int left = 0;
    for (int y = row * 18; y < row * 18 + 16; ++y)
      left += s.At(0, y) == grid;
    EXPECT_GE(left, 7) << "the outer band's left edge";
  }
}

TEST_F(TreePaintMarksTest, ColumnColoursRunOnBelowTheLastNode) {
  Build({"a", "b"});
  TNodeTreeColumn* first = Tree->Header().Columns().Add();
  first->SetWidth(80);
  TNodeTreeColumn* second = Tree->Header().Columns().Add();
  second->SetWidth(60);
  second->SetOptions(second->Options() - TVTColumnOptions{coParentColor});
  second->SetColor(clYellow);
  Tree->Header().SetMainColumn(0);
  Tree->Header().SetOptions(Tree->Header().Options() + TVTHeaderOptions{hoVisible});
  Application->ProcessMessages();
  const TShot s = Shot();
  EXPECT_EQ(s.At(110, 9), ColorToRGB(clYellow)) << "the column on a row";
  EXPECT_EQ(s.At(110, 100), ColorToRGB(clYellow)) << "below the last node";
  EXPECT_EQ(s.At(40, 100), White) << "the first column keeps the tree's colour";
  EXPECT_EQ(s.At(170, 100), White) << "right of the last column";
}

TEST_F(TreePaintMarksTest, ABackgroundPictureIsTiledOrPlacedOnceAndStaysWhileTheNodesScroll) {
  // 4 x 4 quarters of an 8 x 8 picture: red, lime / blue, yellow.
  TBitmap picture(8, 8);
  const TColor quarter[2][2] = {{clRed, clLime}, {clBlue, clYellow}};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      picture.SetPixel(x, y, quarter[y / 4][x / 4]);
  auto expectedTile = [&](int x, int y, int ox, int oy) {
    return ColorToRGB(quarter[(((y + oy) % 8) + 8) % 8 / 4][(((x + ox) % 8) + 8) % 8 / 4]);
  };
  std::vector<std::string> names(30, "n");
  Build(names);
  Tree->SetBackground(picture);
  Use(toShowBackground);
  Tree->SetBackgroundOffsetX(2);
  Tree->SetBackgroundOffsetY(5);
  for (int scroll : {0, -18 * 5 - 3}) {
    SCOPED_TRACE(scroll);
    Tree->SetOffsetY(scroll);
    Application->ProcessMessages();
    const TShot s = Shot();
    for (const TPoint p : {TPoint{150, 3}, TPoint{151, 20}, TPoint{163, 41}, TPoint{175, 77}})
      EXPECT_EQ(s.At(p.X, p.Y), expectedTile(p.X, p.Y, 2, 5)) << p.X << "," << p.Y;
  }
  // Once, at the offsets, in the tree's colour around it; also below the last node.
  Tree->SetOffsetY(0);
  Build({"a"});
  Use(toStaticBackground);
  Tree->SetBackgroundOffsetX(120);
  Tree->SetBackgroundOffsetY(10);
  Application->ProcessMessages();
  const TShot s = Shot();
  EXPECT_EQ(s.At(121, 11), ColorToRGB(clRed)) << "on the row";
  EXPECT_EQ(s.At(126, 16), ColorToRGB(clYellow)) << "below the last node";
  EXPECT_EQ(s.At(130, 11), White);
  EXPECT_EQ(s.At(118, 16), White);
}

TEST_F(TreePaintMarksTest, BlendedSelectionMixesTheSelectionColourIntoTheRow) {
  Build({"a", "b"});
  Tree->SetSelected(Top(0), true);
  Tree->SetFocusedNode(Top(1));
  Tree->SetSelectionBlendFactor(96);
  const TColor plain = ColorToRGB(Tree->Colors().FocusedSelectionColor());
  const TPoint p = At(Top(0), hiOnItemLabel);
  EXPECT_EQ(Shot().At(p.X + 5, p.Y), plain);
  Use(toUseBlendedSelection);
  const TColor blended = BlendedOverWhite(Tree->Colors().FocusedSelectionColor(), 96);
  ASSERT_NE(blended, plain);
  EXPECT_EQ(Shot().At(p.X + 5, p.Y), blended);
}

} // namespace

TEST_F(TreePaintMarksTest, TheMainColumnOnlyKindLeavesTheOtherColumnsOutOfTheDragPicture) {
  Build({"a", "b"});
  for (int i = 0; i < 2; ++i)
    Tree->Header().Columns().Add()->SetWidth(80);
  Tree->Header().SetMainColumn(0);
  Tree->SetSelected(Top(0), true);
  // Every painted cell gets a red mark at its right end.
  Tree->OnAfterCellPaint = [](TBaseNodeTree*, TCanvas& canvas, PVNode, TColumnIndex, const TRect& r) {
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(TRect{r.Right - 10, r.Top, r.Right, r.Bottom});
  };
  struct TCase {
    TVTDragImageKind kind;
    bool second;
  };
  for (const TCase c : {TCase{diComplete, true}, TCase{diMainColumnOnly, false}}) {
    SCOPED_TRACE(c.kind);
    Tree->SetDragImageKind(c.kind);
    // A drag without data: the tree's own picture, 200 wide around (100, 9); the area's top is cut
    // by 166, which the picture keeps above row 0.
    Tree->PrepareDragImage({100, 9}, nullptr);
    const TBitmap& picture = Tree->DragImage().Picture();
    ASSERT_FALSE(picture.Empty());
    const TColor red = ColorToRGB(clRed);
    EXPECT_EQ(picture.Pixel(75, 166 + 9), red) << "the main column";
    EXPECT_EQ(picture.Pixel(155, 166 + 9) == red, c.second) << "the second column";
    Tree->DragImage().EndDrag();
  }
  Tree->OnAfterCellPaint = nullptr;
}
