// Assign: one tree takes over every setting of another; the nodes are not copied.
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Two trees and a third control on one form, in this tab order.
struct TAssignPair {
  // The form is 400 by 300 and both trees get the same 200 by 150 bounds. The trees and the edit
  // are all created with the form as owner, so the destructor frees only the form.
  TAssignPair() {
    Form = new TForm(nullptr);
    Form->SetClientWidth(400);
    Form->SetClientHeight(300);
    auto make = [this] {
      auto* t = new TBaseNodeTree(Form);
      t->SetParent(Form);
      t->SetBounds(0, 0, 200, 150);
      return t;
    };
    Source = make();
    Copy = make();
    // The edit gives the form a third child, so the TabOrder case can set 2 on the source while
    // the copy stays at another position.
    Other = new TEdit(Form);
    Other->SetParent(Form);
  }
  ~TAssignPair() { Form->Free(); }
  // Copying is deleted because both copies would hold the same form pointer, and both destructors
  // would then call Free on it.
  TAssignPair(const TAssignPair&) = delete;
  TAssignPair& operator=(const TAssignPair&) = delete;
  TForm* Form = nullptr;
  TBaseNodeTree* Source = nullptr;
  TBaseNodeTree* Copy = nullptr;
  TWinControl* Other = nullptr;
};

class TAssignTest : public TUiTest {};

// Each case runs on a new pair. It sets one property on the source and confirms the source took
// it. It confirms the copy does not hold it yet, calls Assign, and then expects the copy to hold
// it.
TEST_F(TAssignTest, TheCopyTakesEverySettingOfTheSource) {
  TImageList images, stateImages;
  TPopupMenu menu(nullptr);
  TBitmap picture(8, 6);
  // Settings whose default the test does not assume are set to the other value.
  const TAssignPair freshPair;
  // An untouched tree is read for the cases whose default is not assumed. ParentColor and TabStop
  // set the opposite of the fresh value, so they differ from the copy whatever that default is.
  const TBaseNodeTree& fresh = *freshPair.Copy;
  // name labels the failure through SCOPED_TRACE. set changes one setting on a tree. holds is true
  // only when that tree shows the changed value.
  struct TCase {
    const char* name;
    std::function<void(TBaseNodeTree&)> set;
    std::function<bool(TBaseNodeTree&)> holds;
  };
  // Every value here is chosen to differ from what a new tree has. Otherwise the ASSERT_FALSE
  // before Assign would stop the case.
  const TCase cases[] = {
      {"Align", [](auto& t) { t.SetAlign(alRight); }, [](auto& t) { return t.Align() == alRight; }},
      {"Anchors", [](auto& t) { t.SetAnchors(akLeft | akBottom); },
       [](auto& t) { return t.Anchors() == (akLeft | akBottom); }},
      {"AutoScrollDelay", [](auto& t) { t.SetAutoScrollDelay(250); },
       [](auto& t) { return t.AutoScrollDelay() == 250; }},
      {"AutoScrollInterval", [](auto& t) { t.SetAutoScrollInterval(40); },
       [](auto& t) { return t.AutoScrollInterval() == 40; }},
      {"Background", [&](auto& t) { t.SetBackground(picture); },
       [](auto& t) { return t.Background().Width() == 8 && t.Background().Height() == 6; }},
      {"BevelEdges", [](auto& t) { t.SetBevelEdges(beLeft | beTop); },
       [](auto& t) { return t.BevelEdges() == (beLeft | beTop); }},
      {"BevelInner", [](auto& t) { t.SetBevelInner(bvLowered); },
       [](auto& t) { return t.BevelInner() == bvLowered; }},
      {"BevelOuter", [](auto& t) { t.SetBevelOuter(bvNone); },
       [](auto& t) { return t.BevelOuter() == bvNone; }},
      {"BevelKind", [](auto& t) { t.SetBevelKind(bkTile); }, [](auto& t) { return t.BevelKind() == bkTile; }},
      {"BevelWidth", [](auto& t) { t.SetBevelWidth(3); }, [](auto& t) { return t.BevelWidth() == 3; }},
      {"BiDiMode", [](auto& t) { t.SetBiDiMode(bdRightToLeft); },
       [](auto& t) { return t.BiDiMode() == bdRightToLeft; }},
      {"BorderStyle", [](auto& t) { t.SetBorderStyle(bsNone); },
       [](auto& t) { return t.BorderStyle() == bsNone; }},
      {"BorderWidth", [](auto& t) { t.SetBorderWidth(2); }, [](auto& t) { return t.BorderWidth() == 2; }},
      {"ChangeDelay", [](auto& t) { t.SetChangeDelay(70); }, [](auto& t) { return t.ChangeDelay() == 70u; }},
      {"CheckImageKind", [](auto& t) { t.SetCheckImageKind(ckFlat); },
       [](auto& t) { return t.CheckImageKind() == ckFlat; }},
      {"Color", [](auto& t) { t.SetColor(clYellow); }, [](auto& t) { return t.Color() == clYellow; }},
      {"Colors", [](auto& t) { t.Colors().SetColor(vcGridLine, clRed); },
       [](auto& t) { return t.Colors().GetColor(vcGridLine) == clRed; }},
      {"Ctl3D", [](auto& t) { t.SetCtl3D(false); }, [](auto& t) { return !t.Ctl3D(); }},
      {"DefaultNodeHeight", [](auto& t) { t.SetDefaultNodeHeight(24); },
       [](auto& t) { return t.DefaultNodeHeight() == 24u; }},
      {"DefaultPasteMode", [](auto& t) { t.SetDefaultPasteMode(amInsertAfter); },
       [](auto& t) { return t.DefaultPasteMode() == amInsertAfter; }},
      {"DragCursor", [](auto& t) { t.SetDragCursor(crHandPoint); },
       [](auto& t) { return t.DragCursor() == crHandPoint; }},
      {"DragImageKind", [](auto& t) { t.SetDragImageKind(diNoImage); },
       [](auto& t) { return t.DragImageKind() == diNoImage; }},
      {"DragKind", [](auto& t) { t.SetDragKind(dkDock); }, [](auto& t) { return t.DragKind() == dkDock; }},
      {"DragMode", [](auto& t) { t.SetDragMode(dmAutomatic); },
       [](auto& t) { return t.DragMode() == dmAutomatic; }},
      {"Enabled", [](auto& t) { t.SetEnabled(false); }, [](auto& t) { return !t.Enabled(); }},
      {"Font", [](auto& t) { t.Font().SetSize(17); }, [](auto& t) { return t.Font().Size() == 17; }},
      {"Header", [](auto& t) { t.Header().SetHeight(31); },
       [](auto& t) { return t.Header().Height() == 31; }},
      {"hint animation", [](auto& t) { t.SetHintAnimation(hatFade); },
       [](auto& t) { return t.HintAnimation() == hatFade; }},
      {"HintMode", [](auto& t) { t.SetHintMode(hmTooltip); },
       [](auto& t) { return t.HintMode() == hmTooltip; }},
      {"HotCursor", [](auto& t) { t.SetHotCursor(crHandPoint); },
       [](auto& t) { return t.HotCursor() == crHandPoint; }},
      {"Images", [&](auto& t) { t.SetImages(&images); }, [&](auto& t) { return t.Images() == &images; }},
      {"Indent", [](auto& t) { t.SetIndent(25); }, [](auto& t) { return t.Indent() == 25u; }},
      {"Margin", [](auto& t) { t.SetMargin(7); }, [](auto& t) { return t.Margin() == 7; }},
      {"NodeAlignment", [](auto& t) { t.SetNodeAlignment(naFromTop); },
       [](auto& t) { return t.NodeAlignment() == naFromTop; }},
      {"NodeDataSize", [](auto& t) { t.SetNodeDataSize(12); },
       [](auto& t) { return t.NodeDataSize() == 12; }},
      {"TreeOptions",
       [](auto& t) {
         // MiscOptions is taken into a local value with auto. Including toEditable there changes
         // nothing until SetMiscOptions writes the set back.
         auto misc = t.TreeOptions().MiscOptions();
         misc.Include(toEditable);
         t.TreeOptions().SetMiscOptions(misc);
       },
       [](auto& t) { return t.TreeOptions().MiscOptions().Has(toEditable); }},
      {"ParentColor", [&](auto& t) { t.SetParentColor(!fresh.ParentColor()); },
       [&](auto& t) { return t.ParentColor() != fresh.ParentColor(); }},
      {"ParentFont", [](auto& t) { t.SetParentFont(false); }, [](auto& t) { return !t.ParentFont(); }},
      {"ParentShowHint", [](auto& t) { t.SetParentShowHint(false); },
       [](auto& t) { return !t.ParentShowHint(); }},
      {"PopupMenu", [&](auto& t) { t.SetPopupMenu(&menu); }, [&](auto& t) { return t.PopupMenu() == &menu; }},
      {"RootNodeCount", [](auto& t) { t.SetRootNodeCount(5); },
       [](auto& t) { return t.RootNodeCount() == 5u; }},
      {"ScrollBarOptions", [](auto& t) { t.ScrollBarOptions().SetScrollBars(ssVertical); },
       [](auto& t) { return t.ScrollBarOptions().ScrollBars() == ssVertical; }},
      {"ShowHint", [](auto& t) { t.SetShowHint(true); }, [](auto& t) { return t.ShowHint(); }},
      {"StateImages", [&](auto& t) { t.SetStateImages(&stateImages); },
       [&](auto& t) { return t.StateImages() == &stateImages; }},
      {"TabOrder", [](auto& t) { t.SetTabOrder(2); }, [](auto& t) { return t.TabOrder() == 2; }},
      {"TabStop", [&](auto& t) { t.SetTabStop(!fresh.TabStop()); },
       [&](auto& t) { return t.TabStop() != fresh.TabStop(); }},
      {"Visible", [](auto& t) { t.TControl::SetVisible(false); }, [](auto& t) { return !t.Visible(); }},
      {"SelectionCurveRadius", [](auto& t) { t.SetSelectionCurveRadius(5); },
       [](auto& t) { return t.SelectionCurveRadius() == 5u; }},
      {"SelectionBlendFactor", [](auto& t) { t.SetSelectionBlendFactor(60); },
       [](auto& t) { return t.SelectionBlendFactor() == 60; }},
      {"EmptyListMessage", [](auto& t) { t.SetEmptyListMessage("Nothing found"); },
       [](auto& t) { return t.EmptyListMessage() == "Nothing found"; }},
  };
  // A new pair for each case keeps one case's setting from leaking into the next case's check.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAssignPair pair;
    c.set(*pair.Source);
    // Without these two guards the final check could pass for the wrong reason. The setter might
    // have been ignored, or the copy might already have held the value.
    ASSERT_TRUE(c.holds(*pair.Source)) << "the source took the setting";
    ASSERT_FALSE(c.holds(*pair.Copy)) << "the copy has another value before";
    pair.Copy->Assign(*pair.Source);
    // The copy is checked, not the source. This shows Assign pulled the value across.
    EXPECT_TRUE(c.holds(*pair.Copy));
  }
}

// The source holds 3 top-level nodes plus 2 children under the first, 5 in all. After Assign the
// copy has 3 top-level nodes and a TotalCount of 3, so the children are not carried over. Indent
// still comes across.
TEST_F(TAssignTest, TheCopyGetsAsManyFreshTopLevelNodesAndAReadOnlyTreeTakesNothing) {
  TAssignPair pair;
  pair.Source->SetRootNodeCount(3);
  pair.Source->SetChildCount(pair.Source->GetFirst(), 2);
  pair.Source->SetIndent(30);
  pair.Copy->Assign(*pair.Source);
  EXPECT_EQ(pair.Copy->RootNodeCount(), 3u);
  EXPECT_EQ(pair.Copy->TotalCount(), 3u);
  EXPECT_EQ(pair.Copy->Indent(), 30u);

  // The read-only flag is set on the receiving tree. After Assign its Indent stays at 18 instead
  // of the source's 30, so nothing was taken.
  TAssignPair readOnly;
  auto misc = readOnly.Copy->TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  readOnly.Copy->TreeOptions().SetMiscOptions(misc);
  readOnly.Source->SetIndent(30);
  readOnly.Copy->Assign(*readOnly.Source);
  EXPECT_EQ(readOnly.Copy->Indent(), 18u);
}

} // namespace
