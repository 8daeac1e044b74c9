// A one-line text box that takes a paste as the grid's cell editors do: one closing line break is
// left out and every other break and TAB becomes a blank, where a plain box would end the paste
// at the first break. The pasted characters pass the box's key handler and letter case as typed
// ones do. A paste the length limit cannot take whole changes nothing and is told to
// OnPasteTooLong, never cut.
#pragma once

#include "platform/ui/StdCtrls.h"

#include <functional>

class TOneLineEdit : public TEdit {
public:
  using TEdit::TEdit;
  void WndProc(TMessage& Message) override;

  // The box and the length in characters its text would have with the paste.
  std::function<void(TOneLineEdit& Box, int Length)> OnPasteTooLong;

private:
  void Paste();
  // The pasted text as typing it would go in: what the key handler keeps, in the box's case.
  std::string As_Typed(const std::string& Text);
};
