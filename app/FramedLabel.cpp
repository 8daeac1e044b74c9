#include "app/FramedLabel.h"

#include "platform/TextPositions.h"

#include <string_view>

namespace {

constexpr std::string_view Ellipsis = "...";

// The first `chars` characters of the text, without the blanks they end in.
std::string Head(std::string_view text, int chars) {
  std::string head(text.substr(0, UnitsOfChars(text, chars)));
  while (!head.empty() && head.back() == ' ')
    head.pop_back();
  return head;
}

} // namespace

void Show_In_Frame(TLabel& label, std::string_view text, int right) {
  const int room = right - label.Left();
  label.SetShowHint(true);
  label.SetCaption(std::string(text));
  if (label.Width() <= room) {
    label.SetHint("");
    return;
  }
  // The most whole characters that fit with the ellipsis after them.
  int fits = 0, over = CharCount(text);
  while (over - fits > 1) {
    const int middle = (fits + over) / 2;
    label.SetCaption(Head(text, middle) + std::string(Ellipsis));
    (label.Width() <= room ? fits : over) = middle;
  }
  label.SetCaption(Head(text, fits) + std::string(Ellipsis));
  label.SetHint(std::string(text));
}
