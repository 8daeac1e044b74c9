// Image lists freed before their tree: the tree lets go of each, so the next paint draws without
// it; a change of a list in use repaints; a tree freed first leaves no link behind.
#include "ShownTreeFixture.h"

#include "platform/ui/ImageList.h"
#include "support/UiTestFixture.h"
#include "tree/VTHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts every InvalidateTree call before passing it on, so a test can tell that a change of an
// image list asked for a repaint.
class TListTree : public TBaseNodeTree {
public:
  using TBaseNodeTree::TBaseNodeTree;
  int Invalidations = 0;

protected:
  void InvalidateTree() override {
    ++Invalidations;
    TBaseNodeTree::InvalidateTree();
  }
};

// Twenty-five solid red 16x16 images, so any image the tree draws leaves red pixels, and the list
// can lose several images to Delete(0) without becoming empty.
std::unique_ptr<TImageList> RedList() {
  auto list = std::make_unique<TImageList>(16, 16);
  for (int i = 0; i < 25; ++i) {
    TBitmap b(16, 16);
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().FillRect(TRect{0, 0, 16, 16});
    list->Add(b);
  }
  return list;
}

class TreeImageListTest : public TUiTest {};

} // namespace

TEST_F(TreeImageListTest, EachListFreedFirstIsLetGoAndTheNextPaintDrawsWithoutIt) {
  using TTree = TListTree;
  struct TCase {
    const char* role;
    std::function<void(TTree&, TImageList*)> assign;
    std::function<bool(TTree&)> released;
  };
  // Each case puts the list in one role or in several, and says how to tell that the tree no
  // longer holds it.
  const TCase cases[] = {
      {"images", [](TTree& t, TImageList* l) { t.SetImages(l); }, [](TTree& t) { return !t.Images(); }},
      {"state images", [](TTree& t, TImageList* l) { t.SetStateImages(l); },
       [](TTree& t) { return !t.StateImages(); }},
      {"custom check images",
       [](TTree& t, TImageList* l) {
         // The custom list only counts with the custom kind; once the list is gone the kind is
         // expected back at ckSystemDefault.
         t.SetCheckImageKind(ckCustom);
         t.SetCustomCheckImages(l);
       },
       [](TTree& t) { return !t.CustomCheckImages() && t.CheckImageKind() == ckSystemDefault; }},
      {"header images",
       [](TTree& t, TImageList* l) {
         // The header draws images only with a column that has an image index and with both
         // hoVisible and hoShowImages, so all three are set before the list.
         t.Header().Columns().Add()->SetImageIndex(0);
         t.Header().SetOptions(t.Header().Options() + TVTHeaderOptions{hoVisible, hoShowImages});
         t.Header().SetImages(l);
       },
       [](TTree& t) { return !t.Header().Images(); }},
      {"one list in every role",
       [](TTree& t, TImageList* l) {
         t.SetImages(l);
         t.SetStateImages(l);
         t.SetCheckImageKind(ckCustom);
         t.SetCustomCheckImages(l);
       },
       [](TTree& t) { return !t.Images() && !t.StateImages() && !t.CustomCheckImages(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.role);
    TShownTree<TTree> f;
    // Check support plus a check box on every top node makes the check images part of the painted
    // rows.
    f.Tree->TreeOptions().SetMiscOptions(f.Tree->TreeOptions().MiscOptions() +
                                         TVTMiscOptions{toCheckSupport});
    // Every node and image kind gets index 0, so normal and state images both draw the red
    // picture.
    f.Tree->OnGetImageIndex = [](TBaseNodeTree*, PVNode, TVTImageKind, TColumnIndex, bool&, int& index) {
      index = 0;
    };
    f.Tree->SetRootNodeCount(3);
    for (PVNode n = f.Tree->GetFirst(); n; n = f.Tree->GetNextSibling(n))
      f.Tree->SetCheckType(n, ctCheckBox);
    auto list = RedList();
    c.assign(*f.Tree, list.get());
    const TBitmap before = f.Shot();
    bool red = false;
    // The same window of pixels is scanned before and after, so red found here and missing
    // afterwards can only come from the freed list.
    for (int x = 0; x < 120 && !red; ++x)
      for (int y = -30; y < 60 && !red; ++y)
        red = f.At(before, x, y) == ColorToRGB(clRed);
    EXPECT_TRUE(red) << "the list is drawn while it lives";
    const int invalidations = f.Tree->Invalidations;
    // Freeing the list must both clear the tree's reference in that role and ask for a repaint.
    list.reset();
    EXPECT_TRUE(c.released(*f.Tree));
    EXPECT_GT(f.Tree->Invalidations, invalidations) << "the tree repaints without the list";
    const TBitmap after = f.Shot();
    for (int x = 0; x < 120; ++x)
      for (int y = -30; y < 60; ++y)
        ASSERT_NE(f.At(after, x, y), ColorToRGB(clRed)) << x << "," << y;
  }
}

TEST_F(TreeImageListTest, AChangedListRepaintsAndAReplacedOneIsNoLongerHeard) {
  TShownTree<TListTree> f;
  auto first = RedList(), second = RedList();
  f.Tree->SetImages(first.get());
  f.Tree->SetStateImages(first.get());
  int before = f.Tree->Invalidations;
  // A new background colour and a deleted image both change the list, and either is expected to
  // reach the tree as a repaint.
  first->SetBkColor(clBlue);
  first->Delete(0);
  EXPECT_GT(f.Tree->Invalidations, before);
  // Still the state images: changes of the list keep reaching the tree.
  f.Tree->SetImages(second.get());
  before = f.Tree->Invalidations;
  first->Delete(0);
  EXPECT_GT(f.Tree->Invalidations, before);
  // Once the first list is in no role at all, its changes must no longer invalidate the tree.
  f.Tree->SetStateImages(nullptr);
  before = f.Tree->Invalidations;
  first->Delete(0);
  EXPECT_EQ(f.Tree->Invalidations, before);
  first.reset();
  // Freeing the replaced list must not touch the role that now holds the second list.
  EXPECT_EQ(f.Tree->Images(), second.get());
}

TEST_F(TreeImageListTest, ATreeFreedBeforeItsListsLeavesNoLinkBehind) {
  auto list = RedList();
  {
    // The tree is freed at the end of this block while the list it used still lives.
    TShownTree<TListTree> f;
    f.Tree->SetImages(list.get());
    f.Tree->SetCustomCheckImages(list.get());
    f.Tree->Header().SetImages(list.get());
  }
  // Under the address sanitizer a link left behind would call into the freed tree here.
  list->Delete(0);
  list.reset();
  SUCCEED();
}
