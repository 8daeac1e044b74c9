/*
 * A paste goes through Paste instead of the box's default handling. The clipboard text is first
 * flattened to one line. As_Typed then passes it through the key handler and the case setting, and
 * it is spliced into the current selection and applied only if it fits MaxLength.
 */
#include "gateway/OneLineEdit.h"

#include "grid/InplaceEditFilter.h"
#include "platform/Collate.h"
#include "platform/TextCodec.h"
#include "platform/TextPositions.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

#include <cctype>

void TOneLineEdit::WndProc(TMessage& Message) {
  if (Message.Msg != WM_PASTE) return TEdit::WndProc(Message);
  if (!ReadOnly()) Paste();
  // A read-only box still takes the message, so nothing is pasted.
  Message.Result = 0;
}

std::string TOneLineEdit::As_Typed(const std::string& Text) {
  std::string kept;
  for (std::size_t i = 0; i < Text.size();) {
    char32_t c = Utf8Next(Text, i);
    // Characters above 0xFFFF do not fit in one WideChar and bypass the key handler.
    if (c <= 0xFFFF && OnKeyPress) {
      auto key = static_cast<WideChar>(c);
      OnKeyPress(this, key);
      if (key == 0) continue;
      c = key;
    }
    AppendUtf8(kept, c);
  }
  if (CharCase() == ecUpperCase) return LocaleUpperCase(kept);
  // Lower case maps only single bytes, leaving multi-byte characters unchanged.
  if (CharCase() == ecLowerCase)
    for (char& ch : kept)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return kept;
}

void TOneLineEdit::Paste() {
  TEditCharRules line;
  line.One_Line = true;
  const std::string pasted = As_Typed(PastedEditText(line, Clipboard()->AsText()));
  const std::optional<TEditState> out =
      PasteEditText(TEditCharRules{}, EditStateOf(Text(), SelStart(), SelLength()), pasted, 0);
  if (!out) return;
  if (const int length = CharCount(out->Text); MaxLength() > 0 && length > MaxLength()) {
    if (OnPasteTooLong) OnPasteTooLong(*this, length);
    return;
  }
  SetText(out->Text);
  const TCharSelection sel = CharSelectionOf(*out);
  SetSelStart(sel.Start);
  SetSelLength(sel.Length);
}
