// Space on a radio group cell chooses the next item, as a click on it would.
#include "ProGridFixture.h"

#include "platform/StringList.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProGridRadioKey : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Items.Add("One");
    Items.Add("Two");
    Items.Add("Three");
    // The group sits in cell (2,2), the cell the focus is moved to below and the one Index reads.
    Grid->AddRadio(2, 2, 1, 0, &Items);
    // Each click is logged as "column row index", so the first press in an editable case logs "2 2
    // 1".
    Grid->OnRadioClick = [this](TObject*, int c, int r, int idx) {
      Log.push_back(std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(idx));
    };
    Grid->SetFocus();
    Grid->SetCol(2);
    Grid->SetRow(2);
    Application->ProcessMessages();
  }
  int Index() const {
    // -2 is no item index, so a call that leaves idx unset shows up in the result.
    int idx = -2;
    Grid->GetRadioIdx(2, 2, idx);
    return idx;
  }
  TStringList Items; // copied into the group
  std::vector<std::string> Log;
};

TEST_F(ProGridRadioKey, SpaceMovesTheChoiceOnAndWrapsWhenTheCellMayBeEdited) {
  struct TCase {
    const char* Name;
    bool Editing, AlwaysActive;
    std::vector<int> Indexes; // after each of three presses
  };
  const TCase cases[] = {
      {"editable", true, false, {1, 2, 0}},
      {"always active", false, true, {1, 2, 0}},
      {"neither", false, false, {0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts from item 0 with an empty log, so nothing carries over from the case
    // before.
    Grid->SetRadioIdx(2, 2, 0);
    Log.clear();
    Grid->SetOptions(c.Editing ? Grid->Options() | goEditing : Grid->Options() & ~goEditing);
    Grid->ControlLook().SetRadioAlwaysActive(c.AlwaysActive);
    std::vector<int> seen;
    std::vector<std::string> expectLog;
    for (int i = 0; i < 3; ++i) {
      Headless::PressKey(*Grid, VK_SPACE);
      // A press may open the inplace editor; it is hidden so that each press lands on the grid
      // cell itself.
      if (Grid->InplaceEditor() && Grid->InplaceEditor()->Visible()) Grid->HideInplaceEdit();
      seen.push_back(Index());
      // Only an editable or always-active cell fires the click; its third press wraps from item 2
      // back to 0, logging "2 2 0".
      if (c.Editing || c.AlwaysActive) expectLog.push_back("2 2 " + std::to_string(c.Indexes[i]));
    }
    EXPECT_EQ(seen, c.Indexes);
    EXPECT_EQ(Log, expectLog);
  }
}

} // namespace
