// The closed grid drop-down under the wheel and the keys: a notch or a key that reaches another
// item tells of it once; at either end of the items, and Enter on the item shown, nothing changes
// and nothing is told. From the items and from the grid the application fills.
#include "GridDropDownOver.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/FormOnClock.h"

#include <string>
#include <vector>

namespace {

using namespace ProCustomGridDropDown;

const std::vector<std::string> Fruits = {"Apple", "Banana", "Cherry", "Grape"};

class GridDropDownClosedMoves : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Form->Show();
  }
  // A drop-down list over the fruits, from its items or from the application's grid, telling into
  // Told.
  void Make(bool GridMode) {
    DD = Grid_DropDown_Over(*Form, "Fruit", Fruits, GridMode);
    DD->SetStyle(dsDropDownList);
    DD->OnChange = [this](TObject*) { Told.push_back("change"); };
    DD->OnSelect = [this](TObject*) { Told.push_back("select"); };
  }
  // A key, or a notch of the wheel (+120 away from the user, towards the first item).
  void Take(std::uint16_t Key, int Wheel) {
    if (Key)
      Headless::PressKey(*Form, Key);
    else
      Headless::MouseWheel(*DD, {5, 5}, Wheel);
    Application->ProcessMessages();
  }

  TCustomProGridDropDown* DD = nullptr;
  std::vector<std::string> Told;
};

struct TRoad {
  const char* Name;
  std::uint16_t Key; // 0: a wheel notch
  int Wheel;
};

TEST_F(GridDropDownClosedMoves, AtEitherEndNothingChangesAndNothingIsTold) {
  const TRoad toTheFirst[] = {{"wheel away", 0, 120},
                              {"Up", VK_UP, 0},
                              {"Home", VK_HOME, 0},
                              {"Page Up", VK_PRIOR, 0},
                              {"Enter", VK_RETURN, 0}};
  const TRoad toTheLast[] = {{"wheel towards", 0, -120},
                             {"Down", VK_DOWN, 0},
                             {"End", VK_END, 0},
                             {"Page Down", VK_NEXT, 0},
                             {"Enter", VK_RETURN, 0}};
  const int last = static_cast<int>(Fruits.size()) - 1;
  for (const bool gridMode : {false, true})
    for (const bool first : {true, false})
      for (const TRoad& road : first ? toTheFirst : toTheLast) {
        SCOPED_TRACE(std::string(gridMode ? "grid mode, " : "items, ") + (first ? "first, " : "last, ") +
                     road.Name);
        Make(gridMode);
        DD->SetItemIndex(first ? 0 : last);
        DD->SetFocus();
        const std::string text = DD->Text();
        Told.clear();
        Take(road.Key, road.Wheel);
        EXPECT_FALSE(DD->DropDownForm()->Visible());
        EXPECT_EQ(DD->ItemIndex(), first ? 0 : last);
        EXPECT_EQ(DD->Text(), text);
        EXPECT_TRUE(Told.empty()) << Told.front() << " told";
        DD->Free();
      }
}

TEST_F(GridDropDownClosedMoves, OneStepTellsOnce) {
  const TRoad steps[] = {
      {"wheel away", 0, 120}, {"Up", VK_UP, 0}, {"wheel towards", 0, -120}, {"Down", VK_DOWN, 0}};
  for (const bool gridMode : {false, true})
    for (const TRoad& step : steps) {
      SCOPED_TRACE(std::string(gridMode ? "grid mode, " : "items, ") + step.Name);
      Make(gridMode);
      DD->SetItemIndex(1);
      DD->SetFocus();
      Told.clear();
      Take(step.Key, step.Wheel);
      const bool up = step.Wheel > 0 || step.Key == VK_UP;
      EXPECT_EQ(DD->ItemIndex(), up ? 0 : 2);
      EXPECT_EQ(DD->Text(), Fruits.at(up ? 0 : 2));
      EXPECT_EQ(Told, std::vector<std::string>{"change"});
      DD->Free();
    }
}

} // namespace
