// Node images as painted: the overlay over the normal image, cut and ghosted images blended with
// the tree's colour, each check-image kind with pictures of its own, and a text spanning the empty
// cells after it.
#include "ShownTreeFixture.h"

#include "platform/ui/HeadlessServices.h"
#include "platform/ui/ImageList.h"
#include "support/UiTestFixture.h"
#include "tree/CheckImages.h"
#include "tree/StringTree.h"
#include "tree/VTHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds nothing to TUiTest; it only names the suite.
class TreePaintImagesTest : public TUiTest {};

// Image 0 blue all over; image 1 a red 4 x 4 corner, transparent elsewhere.
std::unique_ptr<TImageList> Pictures() {
  // A 16 x 16 list: index 0 is the solid blue picture, index 1 the corner picture used as the
  // overlay.
  auto list = std::make_unique<TImageList>(16, 16);
  TBitmap blue(16, 16);
  blue.Canvas().Brush().SetColor(clBlue);
  blue.Canvas().FillRect(TRect{0, 0, 16, 16});
  list->Add(blue);
  TBitmap corner(16, 16);
  corner.Canvas().Brush().SetColor(clFuchsia);
  corner.Canvas().FillRect(TRect{0, 0, 16, 16});
  corner.Canvas().Brush().SetColor(clRed);
  corner.Canvas().FillRect(TRect{0, 0, 4, 4});
  // Fuchsia is the mask colour, so everything but the red 4 x 4 corner is transparent and the
  // image beneath shows through the overlay.
  list->AddMasked(corner, clFuchsia);
  return list;
}

} // namespace

// Four rows: n[0] carries the overlay, n[1] is cut, n[2] is ghosted by the handler, n[3] is plain.
// Blending the blue image half with the white tree gives about (128, 128, 255): blue stays 255
// because both sides have full blue, while red and green fall halfway from 255 to 0.
TEST_F(TreePaintImagesTest, AnOverlayLiesOverTheImageAndCutOrGhostedImagesAreBlendedWithTheTreeColour) {
  TShownTree<TBaseNodeTree> f;
  auto list = Pictures();
  f.Tree->SetImages(list.get());
  f.Tree->TreeOptions().SetPaintOptions(f.Tree->TreeOptions().PaintOptions() +
                                        TVTPaintOptions{toGhostedIfUnfocused});
  f.Tree->SetRootNodeCount(4);
  std::vector<PVNode> n;
  for (PVNode p = f.Tree->GetFirst(); p; p = f.Tree->GetNextSibling(p))
    n.push_back(p);
  f.Tree->OnGetImageIndex = [&](TBaseNodeTree*, PVNode node, TVTImageKind kind, TColumnIndex, bool& ghosted,
                                int& index) {
    // Overlay requests return early, so only n[0] gets index 1; every other kind gets image 0, and
    // only n[2] is flagged ghosted.
    if (kind == ikOverlay) {
      if (node == n[0]) index = 1;
      return;
    }
    index = 0;
    ghosted = node == n[2];
  };
  Headless::TClipboardScope clip;
  f.Tree->SetSelected(n[1], true);
  f.Tree->CutToClipboard();
  // Clearing the selection keeps row 1 from being painted selected, so only the cut blending
  // changes its image.
  f.Tree->ClearSelection();
  // Without the cut mark the blending check below would test nothing.
  ASSERT_TRUE(n[1]->States.Has(vsCutOrCopy));
  const TBitmap b = f.Shot();
  // Images at indent 18 + margin 4 - 1 = 21, one pixel below the row's top.
  auto image = [&](int row, int x, int y) { return f.At(b, 21 + x, row * 18 + 1 + y); };
  EXPECT_EQ(image(0, 1, 1), ColorToRGB(clRed)) << "the overlay's corner";
  EXPECT_EQ(image(0, 8, 8), ColorToRGB(clBlue)) << "the image around it";
  EXPECT_EQ(image(3, 1, 1), ColorToRGB(clBlue)) << "no overlay";
  EXPECT_EQ(image(3, 8, 8), ColorToRGB(clBlue));
  // Rows 1 (cut) and 2 (ghosted) are sampled at the middle of the image, clear of any overlay.
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    const TColor c = image(row, 8, 8);
    EXPECT_EQ(GetBValue(c), 255);
    EXPECT_NEAR(GetRValue(c), 128, 8) << "half the tree's white";
    EXPECT_EQ(GetRValue(c), GetGValue(c));
  }
  // Without the option the cut image is plain.
  f.Tree->TreeOptions().SetPaintOptions(f.Tree->TreeOptions().PaintOptions() -
                                        TVTPaintOptions{toUseBlendedImages});
  // (29, 27) is pixel (8, 8) of row 1's image: 21 + 8 across and 18 + 1 + 8 down.
  EXPECT_EQ(f.At(f.Shot(), 21 + 8, 18 + 9), ColorToRGB(clBlue));
}

// Each kind gets a fresh tree with two boxes, the second checked. The 16 x 16 picture at x 21 is
// read in both rows; checked must differ from unchecked, and then every pair of kinds must differ,
// 28 pairs for the eight kinds.
TEST_F(TreePaintImagesTest, EveryBuiltInCheckKindHasPicturesOfItsOwn) {
  const TCheckImageKind kinds[] = {ckLightCheck, ckDarkCheck, ckLightTick,  ckDarkTick,
                                   ckFlat,       ckXP,        ckSystemFlat, ckSystemDefault};
  // The checked box of each kind as painted in a tree, side by side with the others.
  std::vector<std::vector<TColor>> boxes;
  for (TCheckImageKind kind : kinds) {
    SCOPED_TRACE(kind);
    TShownTree<TBaseNodeTree> f;
    f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() +
                                         TVTMiscOptions{toCheckSupport});
    f.Tree->SetCheckImageKind(kind);
    // The kind must have a list, and setting the kind must make that list the active one.
    ASSERT_NE(f.Tree->CheckImagesForKind(kind), nullptr);
    EXPECT_EQ(f.Tree->CheckImages(), f.Tree->CheckImagesForKind(kind));
    f.Tree->SetRootNodeCount(2);
    // The first root has no children, so GetNext from it is the second root.
    PVNode checked = f.Tree->GetNext(f.Tree->GetFirst());
    f.Tree->SetCheckType(f.Tree->GetFirst(), ctCheckBox);
    f.Tree->SetCheckType(checked, ctCheckBox);
    f.Tree->SetCheckState(checked, csCheckedNormal);
    const TBitmap b = f.Shot();
    std::vector<TColor> box, unchecked;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        box.push_back(f.At(b, 21 + x, 18 + 1 + y));
        unchecked.push_back(f.At(b, 21 + x, 1 + y));
      }
    EXPECT_NE(box, unchecked) << "checked and unchecked differ";
    boxes.push_back(box);
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_NE(boxes[i], boxes[j]) << kinds[i] << " and " << kinds[j];
  // ckCustom has no list of its own: without custom images no check box is painted.
  TShownTree<TBaseNodeTree> f;
  // Without custom images ckCustom leaves both the kind's list and the active list empty.
  f.Tree->SetCheckImageKind(ckCustom);
  EXPECT_EQ(f.Tree->CheckImagesForKind(ckCustom), nullptr);
  EXPECT_EQ(f.Tree->CheckImages(), nullptr);
}

// Three 60 px columns put column 1 at 60 to 120, and the long text in column 0 would run past its
// 60 px. Without toShowRoot the text starts near the left edge. The samples keep 2 px from each
// column border, and ink in 62 to 118 must appear only with toAutoSpanColumns.
TEST_F(TreePaintImagesTest, ATextSpansTheEmptyCellsAfterItWithAutoSpanColumns) {
  for (bool span : {false, true}) {
    SCOPED_TRACE(span);
    TShownTree<TNodeStringTree> f;
    for (int i = 0; i < 3; ++i)
      f.Tree->Header().Columns().Add()->SetWidth(60);
    f.Tree->Header().SetMainColumn(0);
    f.Tree->Header().SetOptions(f.Tree->Header().Options() + TVTHeaderOptions{hoVisible});
    f.Tree->TreeOptions().SetPaintOptions(f.Tree->TreeOptions().PaintOptions() - TVTPaintOptions{toShowRoot});
    if (span)
      f.Tree->TreeOptions().SetAutoOptions(f.Tree->TreeOptions().AutoOptions() +
                                           TVTAutoOptions{toAutoSpanColumns});
    f.Tree->OnGetText = [](TBaseNodeTree*, PVNode, TColumnIndex column, TVSTTextType type,
                           std::string& text) {
      // Only column 0's normal text is filled; every other column and text type is empty, so the
      // cells after column 0 are empty.
      text = type == ttNormal && column == 0 ? "WWWWWWWWWWWWWWWWWWWW" : "";
    };
    f.Tree->SetRootNodeCount(1);
    const TBitmap b = f.Shot();
    auto inkIn = [&](int from, int to) {
      int ink = 0;
      for (int x = from; x < to; ++x)
        for (int y = 0; y < 18; ++y)
          ink += f.At(b, x, y) == ColorToRGB(clWindowText);
      return ink;
    };
    EXPECT_GT(inkIn(10, 58), 0) << "the text in its own cell";
    EXPECT_EQ(inkIn(62, 118) > 0, span) << "the text over the empty second cell";
    f.Tree->OnGetText = nullptr;
  }
}
