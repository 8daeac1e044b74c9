// A multi-line text box: the text as lines, scroll bars as asked, read-only and a length limit
// as a one-line box has them, its pop-up menu, OnChange for every change, Ctrl+A selecting all.
#pragma once

#include "platform/ui/ScrollStyle.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>


class TMemo : public TEdit {
public:
  explicit TMemo(TComponent* AOwner);

  // The text split at its line breaks (CR LF, LF or CR); the empty text has no lines.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle style);

protected:
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
  TScrollStyle FScrollBars = ssNone;
};

// Lines of a text (split at CR LF, LF or CR) and back (joined by CR LF).
std::vector<std::string> SplitTextLines(const std::string& text);
std::string JoinTextLines(const std::vector<std::string>& lines);
