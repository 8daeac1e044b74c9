// The wheel and the right button over scroll bars, shared by the grid's and the tree's tests
// (their headers cannot meet in one file): a form to put them on, and the checks that the wheel
// over a bar goes as far as over what it scrolls and that notches with one time stamp each count.
#pragma once

#include "ProgramBothWays.h"

#include "platform/ui/StdCtrls.h"

#include <cstdlib>
#include <functional>
#include <vector>

// A point of a control that the mouse goes to.
struct TSpot {
  TControl* Control = nullptr;
  TPoint At;
};

inline TPoint Middle(const TControl& c) {
  return {c.Width() / 2, c.Height() / 2};
}

inline TSpot MiddleOf(TControl* c) {
  return {c, c ? Middle(*c) : TPoint{}};
}

// The arrow at the far end of a bar (down, right).
inline TPoint FarArrow(const TScrollBar& bar) {
  return bar.Kind() == sbVertical ? TPoint{bar.Width() / 2, bar.Height() - 4}
                                  : TPoint{bar.Width() - 4, bar.Height() / 2};
}

// What scrolls: how it goes back to its start, and where it stands (its current row and first
// row, its offset).
struct TScrolled {
  std::function<void()> Home;
  std::function<std::vector<int>()> Place;
};

class TScrollWheelTest : public TProgramBothWaysTest {
protected:
  void SetUp() override {
    TProgramBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form = new TForm(nullptr);
    Form->SetBounds(40, 40, 460, 380);
  }
  void TearDown() override {
    if (Form) Form->Free();
    TProgramBothWaysTest::TearDown();
  }
  void Show(TForm& form) {
    form.Show();
    Hands.Active(form);
    Application->ProcessMessages();
  }

  // Five notches towards the user over the bar go as far as five over the rows.
  void ExpectBarTurnsAsRows(const TScrolled& s, const std::function<TSpot()>& rows,
                            const std::function<TSpot()>& bar) {
    s.Home();
    const std::vector<int> home = s.Place();
    const TSpot r = rows();
    Hands.Wheel(*r.Control, r.At, -5);
    const std::vector<int> turned = s.Place();
    ASSERT_NE(turned, home);
    s.Home();
    const TSpot b = bar();
    ASSERT_NE(b.Control, nullptr);
    Hands.Wheel(*b.Control, b.At, -5);
    EXPECT_EQ(s.Place(), turned);
  }

  // Three notches that reach the program together, with one time stamp, go as far as three one
  // after another.
  void ExpectQuickNotchesCount(const TScrolled& s, TSpot rows) {
    s.Home();
    const std::vector<int> home = s.Place();
    Hands.Wheel(*rows.Control, rows.At, -3);
    const std::vector<int> apart = s.Place();
    ASSERT_NE(apart, home);
    s.Home();
    Hands.QuickWheel(*rows.Control, rows.At, -3);
    EXPECT_EQ(s.Place(), apart);
  }

  TForm* Form = nullptr;
};
