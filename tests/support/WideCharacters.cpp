/*
 * Shared checks that drive a focused edit with one wide character through typing, selecting,
 * pasting and Backspace, comparing text, caret and selection with gtest expectations after each
 * step; caret positions count code points, as given by Chars. TypedAtEnd probes whether an editor
 * takes input at all.
 */
#include "support/WideCharacters.h"

#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

void CheckWideCharacterEditing(TEdit& Editor, const TWideCharacter& C) {
  const int n = C.Chars;
  EXPECT_EQ(Editor.Text(), "a" + C.Text);
  // The caret counts code points, so with the accent (Chars 2) it stands at 3 after "a" plus the
  // character.
  EXPECT_EQ(Editor.SelStart(), 1 + n) << "the caret at the end";
  Headless::TypeText(Editor, "x");
  EXPECT_EQ(Editor.Text(), "a" + C.Text + "x") << "typed behind it";
  EXPECT_EQ(Editor.SelStart(), 2 + n);

  Headless::PressKey(Editor, VK_HOME);
  Headless::PressKey(Editor, VK_RIGHT);
  Headless::PressKey(Editor, VK_RIGHT, ssShift);
  // Home then Right leaves the caret after "a"; Shift+Right must then select all Chars code points
  // of the character.
  EXPECT_EQ(Editor.SelStart(), 1);
  EXPECT_EQ(Editor.SelLength(), n) << "selected whole";
  EXPECT_EQ(Editor.SelText(), C.Text);
  Headless::TypeText(Editor, "y");
  EXPECT_EQ(Editor.Text(), "ayx") << "typed over the selection";
  EXPECT_EQ(Editor.SelStart(), 2);

  Headless::PressKey(Editor, VK_END);
  Clipboard()->SetAsText(C.Text);
  Headless::PressKey(Editor, 'V', ssCtrl);
  // The paste may go through posted messages, so the queue is run before checking.
  Application->ProcessMessages();
  EXPECT_EQ(Editor.Text(), "ayx" + C.Text) << "pasted at the end";
  EXPECT_EQ(Editor.SelStart(), 3 + n);

  Headless::PressKey(Editor, VK_BACK);
  const std::string left = Editor.Text();
  EXPECT_EQ(left, "ayx" + C.AfterBackspace) << "Backspace takes the last character";
  Headless::PressKey(Editor, VK_HOME, ssShift);
  EXPECT_EQ(Editor.SelStart(), 0);
  // With the accent, "ayx" plus the remaining "e" is 4 units, which is 2 + 2.
  EXPECT_EQ(Editor.SelLength(), 2 + n) << "\"ayx\" and what is left of the character";
  EXPECT_EQ(Editor.SelText(), left) << "all selected";
  Headless::PressKey(Editor, VK_END);

  Headless::TypeText(Editor, C.Text);
  EXPECT_EQ(Editor.Text(), left + C.Text) << "typed whole";
  // With the accent, left is "ayxe" (4) plus 2 code points, giving 6, which is 2 + 2 * 2.
  EXPECT_EQ(Editor.SelStart(), 2 + 2 * n);
}

bool TypedAtEnd(TEdit& Editor) {
  const std::string before = Editor.Text();
  Headless::PressKey(Editor, VK_END);
  Headless::TypeText(Editor, "x");
  return Editor.Text() != before;
}
