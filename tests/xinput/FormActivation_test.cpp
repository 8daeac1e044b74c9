// A form shown again after it was hidden gets the keyboard from the window system: an X display
// without a window manager refuses the toolkit's request for it once the server took the keyboard
// back from the hidden window; a window manager gives it back while the toolkit still counts the
// window as the one with the keyboard.
#include "Person.h"

#include "platform/ui/StdCtrls.h"
#include "support/ControlPicture.h"

#include <string>

namespace {

class FormActivation : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 300, 200);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 120, 21);
    Form->Show();
    Hands.Active(*Form);
    Edit->SetFocus();
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form.reset();
    TBothWaysTest::TearDown();
  }
  TOwned<TForm> Form;
  TEdit* Edit = nullptr;
};

TEST_P(FormActivation, AFormShownAgainTakesTheKeys) {
  Form->Hide();
  Application->ProcessMessages();
  Form->Show();
  Hands.Active(*Form);
  Edit->SetText("");
  Edit->SetFocus();
  EXPECT_TRUE(Hands.Type(*Form, "ab")) << "the keys did not arrive";
  EXPECT_EQ(Edit->Text(), "ab");
}

// The form shown again is the active window to the program too: its focused list shows the focus
// on its highlighted field.
TEST_P(FormActivation, AFormShownAgainShowsWhereTheKeysGo) {
  auto* list = new TComboBox(Form.get());
  list->SetParent(Form.get());
  list->SetBounds(10, 40, 160, 22);
  list->SetStyle(csDropDownList);
  list->Items().Assign({"AS923", "EU868"});
  list->SetItemIndex(0);
  list->SetFocus();
  Application->ProcessMessages();
  Form->Hide();
  Application->ProcessMessages();
  Form->Show();
  Hands.Active(*Form);
  const TBitmap picture = RenderPicture(*list);
  ASSERT_GT(picture.Width(), 80);
  ASSERT_GT(picture.Height(), 11);
  EXPECT_EQ(ColorToRGB(picture.Pixel(80, 11)), ColorToRGB(clHighlight)) << "the list's field";
}

INSTANTIATE_TEST_SUITE_P(BothWays, FormActivation, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
