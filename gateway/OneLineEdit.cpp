#include "gateway/OneLineEdit.h"

#include "grid/InplaceEditFilter.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

void TOneLineEdit::WndProc(TMessage& Message) {
  if (Message.Msg != WM_PASTE) return TEdit::WndProc(Message);
  if (!ReadOnly()) Paste();
  Message.Result = 0;
}

void TOneLineEdit::Paste() {
  TEditState state;
  state.Text = Text();
  state.SelStart = TextByteOffset(state.Text, SelStart());
  state.SelLength = TextByteOffset(state.Text, SelStart() + SelLength()) - state.SelStart;
  TEditCharRules rules;
  rules.One_Line = true;
  const std::optional<TEditState> pasted = PasteEditText(rules, state, Clipboard()->AsText(), MaxLength());
  if (!pasted) return;
  SetText(pasted->Text);
  const int start = TextCharCount(pasted->Text, pasted->SelStart);
  SetSelStart(start);
  SetSelLength(TextCharCount(pasted->Text, pasted->SelStart + pasted->SelLength) - start);
}
