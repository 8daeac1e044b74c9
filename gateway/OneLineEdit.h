// A one-line text box that takes a paste as the grid's cell editors do: line breaks and TABs
// become blanks (a single line's closing break is left out) where a plain box would end the paste
// at the first break, and a paste the length limit cannot take is refused whole.
#pragma once

#include "platform/ui/StdCtrls.h"

class TOneLineEdit : public TEdit {
public:
  using TEdit::TEdit;
  void WndProc(TMessage& Message) override;

private:
  void Paste();
};
