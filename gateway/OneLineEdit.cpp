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
  TEditCharRules rules;
  rules.One_Line = true;
  const std::optional<TEditState> pasted =
      PasteEditText(rules, EditStateOf(Text(), SelStart(), SelLength()), Clipboard()->AsText(), MaxLength());
  if (!pasted) return;
  SetText(pasted->Text);
  const TCharSelection sel = CharSelectionOf(*pasted);
  SetSelStart(sel.Start);
  SetSelLength(sel.Length);
}
