/*
 * A multi-line edit box built on the one-line box, plus the conversion between its text and its
 * lines: split at CR LF, LF or CR, and joined with CR LF.
 */
#include "platform/ui/Memo.h"

TMemo::TMemo(TComponent* AOwner) : TEdit(AOwner) {
  SetMultiLine(true);
  // Scroll bars stay off until SetScrollBars asks for them.
  SetMultiLineScrollBars(false);
  SetAutoSelect(false);
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR followed by LF is one break, so "a\r\nb" gives two lines, not three.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // a text ending in a line break has no empty last line
  const char last = text.back();
  if (last != '\r' && last != '\n') lines.push_back(line);
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::vector<std::string> TMemo::Lines() const {
  return SplitTextLines(Text());
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  SetText(JoinTextLines(lines));
}

void TMemo::SetScrollBars(TScrollStyle style) {
  FScrollBars = style;
  SetMultiLineScrollBars(style != ssNone);
}

void TMemo::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TEdit::KeyDown(Key, Shift);
  // Only Ctrl+A with neither Alt nor Shift selects all, and Key is cleared after the base handling
  // has seen it.
  if (Key == 'A' && (Shift & ssCtrl) && !(Shift & (ssAlt | ssShift))) {
    SelectAll();
    Key = 0;
  }
}
