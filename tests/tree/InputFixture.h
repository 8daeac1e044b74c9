// A tree on a shown form, driven through the headless mouse and keys. Its nodes are 60 pixels of
// "text" wide (the base tree draws none), named by a table for incremental search.
#pragma once

#include "platform/ui/Beep.h"
#include "platform/ui/Forms.h"
#include "support/FakeTimers.h"
#include "support/UiTestFixture.h"
#include "tree/NodeTrees.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A base tree with a fixed content width, a name for each node to search by and one tooltip text,
// all set from the tests.
class TInputTree : public TBaseNodeTree {
public:
  using TBaseNodeTree::FCheckNode;
  using TBaseNodeTree::TBaseNodeTree;
  // Returned for every node and column; raising it above the 200-pixel tree width makes the text
  // count as cut.
  int ContentWidth = 60;
  std::map<PVNode, std::string> Texts;
  std::string TooltipText;

  int GetNodeContentWidth(PVNode, TColumnIndex, TCanvas*) override { return ContentWidth; }
  // Returns 0 when the node's name starts with the searched text and 1 otherwise; operator[] adds
  // an empty name for an unnamed node, which matches only an empty search.
  int DoIncrementalSearch(PVNode Node, const std::string& Text) override {
    const std::string& t = Texts[Node];
    return t.compare(0, Text.size(), Text) == 0 ? 0 : 1;
  }
  // The same tooltip text for every node and column; the line break style is left as passed in.
  std::string GetNodeTooltipText(PVNode, TColumnIndex, TVTTooltipLineBreakStyle&) override {
    return TooltipText;
  }
};

class TTreeInputTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // The form's client area is 260x220 and the tree fills 200x180 at its top-left corner; the
    // fixed sizes are what the pixel positions in the tests rely on.
    Form = new TForm(nullptr);
    Form->SetName("FTree");
    Form->SetClientWidth(260);
    Form->SetClientHeight(220);
    Tree = new TInputTree(Form);
    Tree->SetName("Tree");
    Tree->SetParent(Form);
    Tree->SetBounds(0, 0, 200, 180);
    Tree->SetNodeDataSize(0);
    // The form is shown and its messages processed before SetFocus, since a control on a hidden
    // form cannot take the focus.
    Form->Show();
    Application->ProcessMessages();
    Tree->SetFocus();
    // Each beep is counted in Beeps; the sink is removed in TearDown before the form goes.
    SetBeepSink([this](unsigned) { ++Beeps; });
  }
  void TearDown() override {
    SetBeepSink(nullptr);
    // The tree was created with the form as its owner, so freeing the form frees the tree as well.
    Form->Free();
    TUiTest::TearDown();
  }

  // Top-level nodes named by `names`; each node whose name is in `parents` gets two children.
  void Build(const std::vector<std::string>& names, std::vector<std::string> parents = {}) {
    // Clearing both the tree and the names first keeps names of freed nodes from lingering; for
    // example Build({"a", "b"}, {"b"}) gives a, b, b.1 and b.2.
    Tree->Clear();
    Tree->Texts.clear();
    Tree->SetRootNodeCount(static_cast<std::uint32_t>(names.size()));
    std::vector<PVNode> tops;
    // The top nodes are gathered before any children are added, so the list holds the top level
    // only.
    for (PVNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
      tops.push_back(n);
    for (std::size_t i = 0; i < tops.size(); ++i) {
      Tree->Texts[tops[i]] = names[i];
      for (const std::string& p : parents)
        if (p == names[i]) {
          Tree->SetChildCount(tops[i], 2);
          Tree->Texts[tops[i]->FirstChild] = names[i] + ".1";
          Tree->Texts[tops[i]->LastChild] = names[i] + ".2";
        }
    }
  }
  void Use(TVTSelectionOption o, bool on = true) {
    auto s = Tree->TreeOptions().SelectionOptions();
    // The option set is read, changed and written back whole through its setter.
    on ? s.Include(o) : s.Exclude(o);
    Tree->TreeOptions().SetSelectionOptions(s);
  }
  void Use(TVTMiscOption o, bool on = true) {
    auto s = Tree->TreeOptions().MiscOptions();
    on ? s.Include(o) : s.Exclude(o);
    Tree->TreeOptions().SetMiscOptions(s);
  }
  void Use(TVTAutoOption o, bool on = true) {
    auto s = Tree->TreeOptions().AutoOptions();
    on ? s.Include(o) : s.Exclude(o);
    Tree->TreeOptions().SetAutoOptions(s);
  }
  void Use(TVTPaintOption o, bool on = true) {
    auto s = Tree->TreeOptions().PaintOptions();
    on ? s.Include(o) : s.Exclude(o);
    Tree->TreeOptions().SetPaintOptions(s);
  }
  PVNode Top(int i) {
    PVNode n = Tree->GetFirst();
    while (i-- > 0)
      n = Tree->GetNextSibling(n);
    return n;
  }
  // The first client x on the node's row whose hit has the position.
  TPoint At(PVNode node, THitPosition position) {
    // The row's vertical middle is used so the scan cannot hit the row above or below.
    const TRect r = Tree->GetDisplayRect(node, NoColumn, false);
    const int y = (r.Top + r.Bottom) / 2;
    for (int x = 0; x < Tree->ClientWidth(); ++x) {
      THitInfo hit;
      Tree->GetHitTestInfoAt(x, y, true, hit);
      // x + 1 lies one pixel inside the first pixel where the part begins.
      if (hit.HitNode == node && hit.HitPositions.Has(position)) return {x + 1, y};
    }
    ADD_FAILURE() << "no such part on the node's row";
    return {0, y};
  }
  // The move comes first so hover state matches the click; processing messages afterwards lets
  // work posted by the click run before the test checks.
  void Click(TPoint p, TMouseButton button = mbLeft, TShiftState shift = 0) {
    Headless::MouseMove(*Tree, p);
    Headless::MouseDown(*Tree, p, button, shift);
    Headless::MouseUp(*Tree, p, button, shift);
    Application->ProcessMessages();
  }
  void Key(std::uint16_t key, TShiftState shift = 0) { Headless::PressKey(*Tree, key, shift); }
  std::vector<PVNode> Selection() {
    std::vector<PVNode> s;
    for (PVNode n = Tree->GetFirstSelected(); n; n = Tree->GetNextSelected(n))
      s.push_back(n);
    return s;
  }

  TFakeTimers Timers{100000};
  TForm* Form = nullptr;
  TInputTree* Tree = nullptr;
  int Beeps = 0;
};
