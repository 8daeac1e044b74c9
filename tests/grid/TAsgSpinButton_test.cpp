// The pair of spin buttons: layout in both directions, clicks and keys routed to the events, and
// the default glyphs.
#include "grid/TAsgSpinButton.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"
#include "support/UiTestFixture.h"

#include <string>
#include <vector>

namespace {

class AsgSpinButtonTest : public TUiTest {
protected:
  // Builds a 100 by 60 form that owns and parents the spin button. Each event logs "up" or "down"
  // only when the sender is the spin itself, and "up?" or "down?" otherwise, so a wrong sender
  // shows in the log. ProcessMessages after Show lets the form finish its layout before any test
  // reads bounds.
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetBounds(0, 0, 100, 60);
    Spin = new TAsgSpinButton(Form.get());
    Spin->SetParent(Form.get());
    Spin->OnUpClick = [this](TObject* s) { Log.push_back(s == Spin ? "up" : "up?"); };
    Spin->OnDownClick = [this](TObject* s) { Log.push_back(s == Spin ? "down" : "down?"); };
    Form->Show();
    Application->ProcessMessages();
  }
  TOwned<TForm> Form;
  TAsgSpinButton* Spin = nullptr;
  std::vector<std::string> Log;
};

TEST_F(AsgSpinButtonTest, LaysOutBothDirections) {
  EXPECT_EQ(Spin->Width(), 15);
  EXPECT_EQ(Spin->Height(), 25);
  EXPECT_FALSE(Spin->TabStop());
  // The up button covers rows 0 to 12 and the down button starts at 11, so the two share one row
  // of the 25-pixel height.
  EXPECT_EQ(Spin->UpButton()->BoundsRect(), Rect(0, 0, 15, 12));
  EXPECT_EQ(Spin->DownButton()->BoundsRect(), Rect(0, 11, 15, 25));
  // Asking for a width of 10 is below the minimum, so the width is raised to 15.
  Spin->SetBounds(0, 0, 10, 25);
  EXPECT_EQ(Spin->Width(), 15) << "at least 15 wide";
  Spin->SetDirection(spHorizontal);
  EXPECT_EQ(Spin->Width(), 20);
  // Laid out horizontally, the down button takes the left part and the up button lies to its
  // right, with arrows pointing left and right.
  EXPECT_EQ(Spin->DownButton()->BoundsRect(), Rect(0, 0, 10, 25));
  EXPECT_EQ(Spin->UpButton()->BoundsRect(), Rect(11, 0, 21, 25));
  EXPECT_EQ(Spin->UpButton()->ButtonDirection(), bdRight);
  EXPECT_EQ(Spin->DownButton()->ButtonDirection(), bdLeft);
}

TEST_F(AsgSpinButtonTest, ClicksAndKeysReachTheEvents) {
  Headless::Click(*Spin->UpButton());
  Headless::Click(*Spin->DownButton());
  // Arrow keys pressed on the spin itself reach the same OnUpClick and OnDownClick handlers as the
  // mouse.
  Headless::PressKey(*Spin, VK_UP);
  Headless::PressKey(*Spin, VK_DOWN);
  EXPECT_EQ(Log, (std::vector<std::string>{"up", "down", "up", "down"}));
}

TEST_F(AsgSpinButtonTest, NilGlyphRestoresTheDefaultAndItsCount) {
  EXPECT_EQ(Spin->UpButton()->Glyph().Width(), 9);
  EXPECT_EQ(Spin->UpButton()->Glyph().Height(), 6);
  Spin->SetDownNumGlyphs(2);
  Spin->SetUpNumGlyphs(2);
  // A nil glyph puts back the down button's default picture and resets only the down count to 1.
  Spin->SetDownGlyph(nullptr);
  EXPECT_EQ(Spin->DownNumGlyphs(), 1);
  EXPECT_EQ(Spin->UpNumGlyphs(), 2) << "the up button keeps its count";
}

} // namespace
