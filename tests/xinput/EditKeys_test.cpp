// The keys of a one-line edit box, on the New Configuration name box: the edit's own keys work on
// every platform, and the keys an X display alone binds to edit commands (Ctrl+U clears the line,
// Ctrl+K deletes to its end, Ctrl+D deletes, Ctrl+E goes to the end, Ctrl+Shift+Insert pastes)
// do nothing. By the test driver and through the X server.
#include "ProgramBothWays.h"

#include "app/UNew_Project.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

#include <string>
#include <vector>

namespace {

struct TStroke {
  std::uint16_t Vk;
  TShiftState Shift;
};

class EditKeys : public TProgramBothWaysTest {
protected:
  void SetUp() override {
    TProgramBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Dialog.reset(NewForm<TFNew_Project>(nullptr));
    Dialog->Show();
    Hands.Active(*Dialog);
  }
  void TearDown() override {
    if (Dialog && Dialog->Visible()) Dialog->Hide();
    Dialog.reset();
    TProgramBothWaysTest::TearDown();
  }
  // Types `before`, presses the keys and types `after` into the emptied name box; its text then.
  std::string Typed(const std::string& before, const std::vector<TStroke>& keys, const std::string& after) {
    TEdit& box = *Dialog->E_New_Proj;
    box.SetText("");
    box.SetFocus();
    Application->ProcessMessages();
    EXPECT_TRUE(Hands.Type(*Dialog, before));
    for (const TStroke& k : keys)
      EXPECT_TRUE(Hands.Key(*Dialog, k.Vk, k.Shift));
    EXPECT_TRUE(Hands.Type(*Dialog, after));
    return box.Text();
  }

  TOwned<TFNew_Project> Dialog;
};

TEST_P(EditKeys, KeysAnXDisplayAloneBindsDoNothing) {
  const struct {
    const char* Name;
    std::vector<TStroke> Keys;
  } cases[] = {
      {"Ctrl+U (clear the line)", {{'U', ssCtrl}}},
      {"Ctrl+K (delete to the end)", {{VK_HOME, 0}, {'K', ssCtrl}, {VK_END, 0}}},
      {"Ctrl+D (delete)", {{VK_HOME, 0}, {'D', ssCtrl}, {VK_END, 0}}},
      {"Ctrl+E (to the end)", {{VK_HOME, 0}, {'E', ssCtrl}, {VK_END, 0}}},
      {"Ctrl+Shift+Insert (paste)", {{VK_INSERT, ssCtrl | ssShift}}},
      {"Ctrl+Shift+A (deselect)", {{VK_LEFT, ssShift}, {'A', ssCtrl | ssShift}}},
  };
  Clipboard()->SetAsText("Q");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The last case: with the "c" still selected, "xyz" replaces it.
    const bool selects = c.Keys.front().Vk == VK_LEFT;
    EXPECT_EQ(Typed("abc", c.Keys, "xyz"), selects ? "abxyz" : "abcxyz");
  }
}

// No other Ctrl+letter changes the text either (the control characters Ctrl+H, I, J and M and the
// edit's own Ctrl+A, C, V, X, Y and Z aside).
TEST_P(EditKeys, OtherControlLettersDoNothing) {
  for (char letter : std::string("BDEFGKLNOPQRSTUW")) {
    SCOPED_TRACE(std::string("Ctrl+") + letter);
    EXPECT_EQ(Typed("abc", {{VK_HOME, 0}, {static_cast<std::uint16_t>(letter), ssCtrl}}, "x"), "xabc");
  }
}

// The keys the edit takes, the same on every platform.
TEST_P(EditKeys, TheEditsOwnKeysWork) {
  const struct {
    const char* Name;
    std::string Before;
    std::vector<TStroke> Keys;
    std::string After, Result;
  } cases[] = {
      {"Ctrl+Z undoes", "abc", {{'Z', ssCtrl}}, "xyz", "xyz"},
      {"Alt+Backspace undoes", "abc", {{VK_BACK, ssAlt}}, "xyz", "xyz"},
      {"Ctrl+Y redoes", "abc", {{'Z', ssCtrl}, {'Y', ssCtrl}}, "xyz", "abcxyz"},
      {"Ctrl+Shift+Z redoes", "abc", {{'Z', ssCtrl}, {'Z', ssCtrl | ssShift}}, "xyz", "abcxyz"},
      {"Alt+Shift+Backspace redoes", "abc", {{'Z', ssCtrl}, {VK_BACK, ssAlt | ssShift}}, "xyz", "abcxyz"},
      {"Ctrl+A selects all", "abc", {{'A', ssCtrl}}, "xyz", "xyz"},
      {"Ctrl+X cuts, Ctrl+V pastes", "abc", {{'A', ssCtrl}, {'X', ssCtrl}, {'V', ssCtrl}}, "x", "abcx"},
      {"Shift+Delete cuts, Shift+Insert pastes",
       "abc",
       {{'A', ssCtrl}, {VK_DELETE, ssShift}, {VK_INSERT, ssShift}},
       "x",
       "abcx"},
      {"Ctrl+C copies", "abc", {{'A', ssCtrl}, {'C', ssCtrl}, {VK_END, 0}, {'V', ssCtrl}}, "", "abcabc"},
      {"Ctrl+Insert copies",
       "abc",
       {{'A', ssCtrl}, {VK_INSERT, ssCtrl}, {VK_END, 0}, {'V', ssCtrl}},
       "",
       "abcabc"},
      {"Delete", "abc", {{VK_HOME, 0}, {VK_DELETE, 0}}, "x", "xbc"},
      {"Backspace", "abc", {{VK_BACK, 0}}, "x", "abx"},
      {"Home and End", "abc", {{VK_HOME, 0}, {VK_END, 0}}, "x", "abcx"},
      {"Ctrl+Left", "ab cd", {{VK_LEFT, ssCtrl}}, "x", "ab xcd"},
      {"Ctrl+Right", "ab cd", {{VK_HOME, 0}, {VK_RIGHT, ssCtrl}}, "x", "ab xcd"},
      {"Ctrl+Backspace deletes the word before", "ab cd", {{VK_BACK, ssCtrl}}, "x", "ab x"},
      {"Ctrl+Delete deletes the word after", "ab cd", {{VK_HOME, 0}, {VK_DELETE, ssCtrl}}, "x", "xcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Typed(c.Before, c.Keys, c.After), c.Result);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, EditKeys, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
