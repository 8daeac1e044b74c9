// The narrowing grid drop-down offers the rows whose lookup cell holds the text typed, as typed:
// blanks and characters the grid's filter conditions read otherwise included, whether the text
// reaches the grid one character at a time (typed into the open grid or the open edit) or at once
// (typed into the closed edit, then opened).
#include "GridDropDownOver.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/FormOnClock.h"
#include "support/KeyScript.h"

#include <string>
#include <vector>

namespace {

using namespace ProCustomGridDropDown;

// "Wyoming" holds "wy": the text without its blank.
const std::vector<std::string> Places = {"Newark", "New York", "Wyoming", "Salt & Pepper", "Tampa"};

class GridDropDownNarrowing : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 260, 60, 21);
    Form->Show();
  }
  // A narrowing drop-down over the places, from its items or from the grid the application fills.
  void Make(bool GridMode) {
    DD = Grid_DropDown_Over(*Form, "Place", Places, GridMode);
    DD->SetLookupMethod(lmNarrowDown);
  }
  TProColGrid& Grid() { return *DD->GetProColGrid(); }
  bool IsOpen() { return DD->DropDownForm()->Visible(); }
  bool Open() {
    ClockNow.Advance(1000);
    Headless::PressKey(*DD, VK_DOWN, ssAlt);
    return IsOpen();
  }
  std::vector<std::string> Offered() { return Shown_Names(*DD); }

  TCustomProGridDropDown* DD = nullptr;
  TEdit* Other = nullptr;
};

enum class TWhere {
  OpenGrid,   // the grid opened, the characters typed into it
  OpenEdit,   // the grid opened, the characters typed into the edit
  ClosedEdit, // the characters typed into the closed edit, then the grid opened
};

TEST_F(GridDropDownNarrowing, TheRowsOfferedHoldTheTextAsTyped) {
  // The rows offered, and the one Enter then picks ("": none): the first row left that starts with
  // the typing (it completed the text), else the first row left.
  const struct {
    const char* Typed;
    std::vector<std::string> Offered;
    const char* Picked;
  } texts[] = {
      {"w y", {"New York"}, "New York"},
      {"W Y", {"New York"}, "New York"}, // in any letter case
      {"ew york", {"New York"}, "New York"},
      {"t & p", {"Salt & Pepper"}, "Salt & Pepper"},
      {"w", {"Newark", "New York", "Wyoming"}, "Wyoming"},
      // A blank typed last narrows no further until more is typed; it completes nothing.
      {"w ", {"Newark", "New York", "Wyoming"}, "Newark"},
      {"w x", {}, ""},
  };
  for (const bool gridMode : {false, true})
    for (const TWhere where : {TWhere::OpenGrid, TWhere::OpenEdit, TWhere::ClosedEdit})
      for (const auto& t : texts) {
        SCOPED_TRACE(std::string(gridMode ? "grid mode, " : "items, ") +
                     (where == TWhere::OpenGrid   ? "open grid"
                      : where == TWhere::OpenEdit ? "open edit"
                                                  : "closed edit") +
                     ", \"" + t.Typed + "\"");
        Make(gridMode);
        DD->SetFocus();
        if (where == TWhere::ClosedEdit) {
          PlayKeys(*DD, t.Typed);
          ASSERT_TRUE(Open());
        } else {
          ASSERT_TRUE(Open());
          if (where == TWhere::OpenGrid)
            Headless::TypeText(Grid(), t.Typed);
          else
            PlayKeys(*DD, t.Typed);
        }
        EXPECT_EQ(Offered(), t.Offered);
        Headless::PressKey(Grid(), VK_RETURN);
        EXPECT_FALSE(IsOpen());
        if (*t.Picked) {
          EXPECT_EQ(DD->Text(), t.Picked);
          EXPECT_GE(DD->ItemIndex(), 0);
        } else {
          EXPECT_EQ(DD->ItemIndex(), -1);
        }
        DD->Free();
        DD = nullptr;
      }
}

} // namespace
