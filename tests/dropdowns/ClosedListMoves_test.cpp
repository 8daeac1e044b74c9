// The drop-down edits that show a list, closed: a wheel notch or a key that moves the item tells of
// the move once, and one that cannot move it (at either end of the list) changes nothing and tells
// nothing.
#include "ListKinds.h"

#include "platform/ui/Headless.h"

namespace {

// A road that moves the item of a closed list one way.
struct TRoad {
  const char* Name;
  std::uint16_t Key; // 0: a wheel notch
  int Wheel;         // +120 away from the user (to the first item), -120 towards
};

class ClosedListMoves : public TListKindsTest {
protected:
  void Take(TProCustomDropDown& Edit, const TRoad& Road) {
    if (Road.Key)
      Headless::PressKey(*Form, Road.Key);
    else
      Headless::MouseWheel(Edit, {5, 5}, Road.Wheel);
    Application->ProcessMessages();
  }
};

// Enter, last, takes the item shown.
const TRoad ToTheFirst[] = {{"wheel away", 0, 120},
                            {"Up", VK_UP, 0},
                            {"Home", VK_HOME, 0},
                            {"Page Up", VK_PRIOR, 0},
                            {"Enter", VK_RETURN, 0}};
const TRoad ToTheLast[] = {{"wheel towards", 0, -120},
                           {"Down", VK_DOWN, 0},
                           {"End", VK_END, 0},
                           {"Page Down", VK_NEXT, 0},
                           {"Enter", VK_RETURN, 0}};

// On the first item nothing leads further up, on the last nothing further down, and Enter takes
// the item already shown: the item, the text and the colour stay, and no event fires.
TEST_F(ClosedListMoves, AtEitherEndNothingChangesAndNothingIsTold) {
  for (const TKind& kind : Kinds())
    for (const bool first : {true, false})
      for (const TRoad& road : first ? ToTheFirst : ToTheLast) {
        SCOPED_TRACE(std::string(kind.Name) + (first ? ", first item, " : ", last item, ") + road.Name);
        TProCustomDropDown& dd = *kind.Edit;
        kind.Choose(first ? 0 : kind.Last);
        ASSERT_EQ(kind.Chosen(), first ? 0 : kind.Last);
        dd.SetFocus();
        const std::string text = dd.Text();
        const auto* colours = dynamic_cast<TProColorPickerDropDown*>(&dd);
        const TColor colour = colours ? colours->SelectedColor() : clNone;
        kind.Told->clear();
        Take(dd, road);
        EXPECT_FALSE(dd.DropDownForm()->Visible());
        EXPECT_EQ(kind.Chosen(), first ? 0 : kind.Last);
        EXPECT_EQ(dd.Text(), text);
        if (colours) {
          EXPECT_EQ(colours->SelectedColor(), colour);
        }
        EXPECT_TRUE(kind.Told->empty()) << kind.Told->front() << " told";
      }
}

// One notch or one arrow from the second item reaches its neighbour and tells each event of the
// move once (the colour picker its OnSelect once).
TEST_F(ClosedListMoves, OneStepTellsEachEventOnce) {
  const TRoad steps[] = {ToTheFirst[0], ToTheFirst[1], ToTheLast[0], ToTheLast[1]};
  for (const TKind& kind : Kinds())
    for (const TRoad& step : steps) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + step.Name);
      TProCustomDropDown& dd = *kind.Edit;
      kind.Choose(1);
      dd.SetFocus();
      kind.Told->clear();
      Take(dd, step);
      const bool up = step.Wheel > 0 || step.Key == VK_UP;
      EXPECT_EQ(kind.Chosen(), up ? 0 : 2);
      EXPECT_EQ(*kind.Told, kind.Tells);
    }
}

} // namespace
